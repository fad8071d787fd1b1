#include "language/Vocabulary.h"

#include "core/CharClass.h"
#include "core/NumberSyntax.h"

#include <array>
#include <bitset>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <unordered_map>

namespace vtl {

namespace {

struct WordRow {
    std::u16string_view name;
    int32_t kind;
};

#define VTL_ZAVA_ROW(n, name) {u"" #name, n},
#define VTL_ZAVA_SPELLING_ROW(primary, second) {u"" #second, tk::kw_##primary},
constexpr WordRow kWords[] = {VTL_ZAVA_STATEMENTS_AND_BUILTINS(VTL_ZAVA_ROW) VTL_ZAVA_READONLY_VARIABLES(VTL_ZAVA_ROW)
                                  VTL_ZAVA_VALIDATOR_BUILTINS(VTL_ZAVA_ROW)
                                      VTL_ZAVA_SECOND_SPELLINGS(VTL_ZAVA_SPELLING_ROW)};
#undef VTL_ZAVA_ROW
#undef VTL_ZAVA_SPELLING_ROW

struct ConstantRow {
    std::u16string_view name;
    int32_t value;
};

// The single letters are lower case only: a lone T or F is a plain word.
constexpr ConstantRow kNamedConstants[] = {
    {u"TRUE", 1},
    {u"true", 1},
    {u"t", 1},
    {u"FALSE", 0},
    {u"false", 0},
    {u"f", 0},
    {u"MSG_WARNING", 8},
    {u"MSG_ERROR", 16},
    {u"MSG_COMMENT", 32},
    {u"MSG_MESSAGE", 64},
    {u"MSGBOX_INFORMATION", 1},
    {u"MSGBOX_ERROR", 2},
    {u"MSGBOX_WARNING", 4},
    {u"MSGBOX_YESNOQUESTION", 128},
    {u"RETURN_LISTINDEX", 1},
    {u"RETURN_ATTINDEX", 2},
    {u"RETURN_NOTUSED", 4},
    {u"RETURN_FIRSTATTINDEX", 8},
    {u"SET_ATTRIBUTE", 1},
    {u"SET_ATTVALUE", 2},
    {u"SET_ATTANDATTVALUE", 3},
    {u"SET_NOCASECHECK", 4},
    {u"SET_NOVALUEREQUIRED", 8},
};

constexpr uint32_t kCmp = 0x04; // comparison
constexpr uint32_t kLog = 0x08; // logical

// Every spelling the lexer can produce for an operator or punctuation character.
constexpr OperatorSpelling kOperators[] = {
    {u"=", tk::kAssign, 0, false},
    {u"&=", tk::kAndAssign, 0, false},
    {u"<<=", tk::kShiftLeftAssign, kCmp, false},
    {u"|=", tk::kOrAssign, 0, false},
    {u">>=", tk::kShiftRightAssign, kCmp, false},
    {u"^=", tk::kXorAssign, 0, false},
    {u"/=", tk::kDivideAssign, 0, false},
    {u"-=", tk::kMinusAssign, 0, false},
    {u"%=", tk::kModuloAssign, 0, false},
    {u"*=", tk::kTimesAssign, 0, false},
    {u"+=", tk::kPlusAssign, 0, false},
    {u"*", tk::kTimes, 0, true},
    {u"&", tk::kBitAnd, 0, true},
    {u"<<", tk::kShiftLeft, kCmp, true},
    {u"|", tk::kBitOr, 0, true},
    {u">>", tk::kShiftRight, kCmp, true},
    {u"^", tk::kBitXor, 0, true},
    {u",", tk::kComma, 0, false},
    {u"--", tk::kDecrement, 0, false},
    {u"==", tk::kEquals, kCmp, true},
    {u"=>", tk::kArrow, 0, false},
    {u"!", tk::kNot, kLog, false},
    {u"/", tk::kDivide, 0, true},
    {u">", tk::kGreater, kCmp, true},
    {u">=", tk::kGreaterOrEqual, kCmp, true},
    {u"===", tk::kIdentical, 0, true},
    // A binary operator like its opposite "===", so that both strict comparisons evaluate.
    {u"!==", tk::kNotIdentical, kCmp, true},
    {u"++", tk::kIncrement, 0, false},
    {u"!=", tk::kNotEquals, kCmp, true},
    {u"<>", tk::kNotEquals, kCmp, true},
    {u"{", tk::kLeftBrace, 0, false},
    {u"(", tk::kLeftParen, 0, false},
    {u"[", tk::kLeftBracket, 0, false},
    {u"<", tk::kLess, kCmp, true},
    {u"<=", tk::kLessOrEqual, kCmp, true},
    {u"&&", tk::kLogicalAnd, kLog, true},
    {u"||", tk::kLogicalOr, kLog, true},
    {u"-", tk::kMinus, 0, true},
    {u"%", tk::kModulo, 0, true},
    {u".", tk::kDot, 0, false},
    {u"+", tk::kPlus, 0, true},
    {u"}", tk::kRightBrace, 0, false},
    {u")", tk::kRightParen, 0, false},
    {u"]", tk::kRightBracket, 0, false},
    {u";", tk::kSemicolon, 0, false},
    {u"$", tk::kSigil, 0, false},
    {u"#", tk::kSigil, 0, false},
};

const std::unordered_map<std::u16string_view, VocabularyWord> &wordIndex()
{
    static const auto index = [] {
        std::unordered_map<std::u16string_view, VocabularyWord> m;
        m.reserve(std::size(kWords) + std::size(kNamedConstants));
        for (const WordRow &row : kWords)
            m.emplace(row.name, VocabularyWord{row.kind, 0, false});
        for (const ConstantRow &row : kNamedConstants)
            m.emplace(row.name, VocabularyWord{tk::kInteger, row.value, true});
        return m;
    }();
    return index;
}

// The operator rows by their first unit, in table order: each spelling is one to three ASCII
// units, and a few rows share a first unit.
struct OperatorIndex {
    std::array<uint8_t, 128> first{};
    std::array<uint8_t, 128> count{};
    std::array<const OperatorSpelling *, std::size(kOperators)> rows{};
};

const OperatorIndex &operatorIndex()
{
    static const auto index = [] {
        static_assert(std::size(kOperators) < 256);
        OperatorIndex built;
        size_t next = 0;
        for (char16_t c = 0; c < 128; ++c) {
            built.first[c] = static_cast<uint8_t>(next);
            for (const OperatorSpelling &row : kOperators)
                if (row.text.front() == c)
                    built.rows[next++] = &row;
            built.count[c] = static_cast<uint8_t>(next - built.first[c]);
        }
        return built;
    }();
    return index;
}

bool allAsciiDigits(const char16_t *p) noexcept
{
    for (; *p; ++p)
        if (!cc::isAsciiDigit(*p))
            return false;
    return true;
}

// Stands for wcstol(text, nullptr, 16) with a 32-bit long: saturates at the limits.
int32_t hexToLong(const char16_t *p) noexcept
{
    int64_t value = 0;
    for (; cc::isHexDigit(*p); ++p) {
        const int digit = cc::isAsciiDigit(*p) ? *p - u'0' : (cc::asciiLower(*p) - u'a' + 10);
        value = value * 16 + digit;
        if (value > INT32_MAX)
            return INT32_MAX;
    }
    return static_cast<int32_t>(value);
}

} // namespace

const VocabularyWord *findVocabularyWord(std::u16string_view word) noexcept
{
    const auto &index = wordIndex();
    auto it = index.find(word);
    return it == index.end() ? nullptr : &it->second;
}

const OperatorSpelling *findOperatorSpelling(std::u16string_view text) noexcept
{
    // Every token of every program loaded is asked about: found among the few rows of its first
    // unit, not hashed.
    if (text.empty() || text.size() > 3 || text.front() >= 128)
        return nullptr;
    const OperatorIndex &index = operatorIndex();
    const size_t first = index.first[text.front()];
    for (size_t i = first; i < first + index.count[text.front()]; ++i)
        if (index.rows[i]->text == text)
            return index.rows[i];
    return nullptr;
}

bool isBinaryOperatorKind(int32_t kind) noexcept
{
    static const auto binaryKinds = [] {
        std::bitset<64> kinds;
        for (const OperatorSpelling &row : kOperators)
            if (row.binary)
                kinds.set(static_cast<size_t>(row.kind));
        return kinds;
    }();
    return kind >= 0 && kind < 64 && binaryKinds.test(static_cast<size_t>(kind));
}

double wideToDouble(const char16_t *text) noexcept
{
    // The run time's conversion in the "C" locale: it stops at the first unit that does not
    // belong to a number, so only the ASCII prefix can matter.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string ascii;
    for (const char16_t *p = text; p && *p && *p < 0x80; ++p)
        ascii.push_back(static_cast<char>(*p));
    return strtod_l(ascii.c_str(), nullptr, cLocale);
}

NumberJudgement judgeNumber(const char16_t *text) noexcept
{
    NumberJudgement result{tk::kWord, 0, 0.0};
    const char16_t c = text ? text[0] : 0;
    if (c >= u'1' && c <= u'9') {
        if (allAsciiDigits(text + 1)) {
            result.kind = tk::kInteger;
            result.value = wideToLong(text, nullptr);
        } else {
            result.kind = tk::kFloat;
            result.number = wideToDouble(text);
        }
    } else if (c == u'0') {
        if (text[1] == u'x' || text[1] == u'X') {
            result.kind = tk::kInteger;
            result.value = hexToLong(text + 2);
        } else if (allAsciiDigits(text + 1)) {
            // A leading 0 does not make the number octal.
            result.kind = tk::kInteger;
            result.value = wideToLong(text, nullptr);
        } else if (checkNumberSyntax(text + 1, numsyntax::kPointAllowed, nullptr)) {
            result.kind = tk::kFloat;
            result.number = wideToDouble(text);
        }
    }
    return result;
}

} // namespace vtl
