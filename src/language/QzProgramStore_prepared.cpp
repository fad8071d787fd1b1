// The prepared form of a tokenized program: its tokens as fixed records, their texts in one pool,
// the integer arguments in another. Taking it back costs a pass over the records, where
// tokenizing costs hundreds of instructions a token: the texts are placed with one copy of their
// pool and the tokens in one block, and each name is numbered once however often it occurs. The
// bytes may come from a file anyone could have written, so nothing in them is used before it is
// checked.
#include "core/IntStoreW.h"
#include "language/GrowingBlocks.h"
#include "language/QzProgramStore.h"
#include "language/SymbolValueStoreW.h"

#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

namespace vtl {

namespace {

struct ImageHead {
    uint32_t tokenCount;
    uint32_t subCount;
    uint32_t intCount;
    uint32_t textUnits;
};

// One token; sub-tokens follow the program's tokens in the same table.
struct TokenRecord {
    int32_t kind;
    int32_t value;
    uint32_t opFlags;
    uint32_t lexFlags;
    int32_t sourceOffset;
    uint32_t textStart;
    uint32_t textLength;
    int32_t sub; // index among the sub-tokens, -1 for none
    uint32_t intsStart;
    uint32_t intsCount;
    double number;
    char16_t firstChar;
    char16_t rawFirstChar;
    // Not read back: they are found again from the records as the tokens are made.
    uint8_t operandClass;
    uint8_t nextEnds;
    uint8_t callMark;
    uint8_t constant;
    uint8_t bits;
    uint8_t unused[3];
    // A named token's name among the program's names, numbered in the order they first occur.
    uint32_t name;
};
static_assert(sizeof(TokenRecord) == 64);

// TokenRecord::bits.
constexpr uint8_t kNamed = 0x1;
constexpr uint8_t kHasArgs = 0x2;
constexpr uint8_t kHasInts = 0x4;
constexpr uint8_t kKnownBits = kNamed | kHasArgs | kHasInts;

constexpr uint32_t kKnownOpFlags = 0x7F;
constexpr uint32_t kKnownLexFlags = lexflag::kQuoted | lexflag::kLast | lexflag::kDoubleQuoted;

constexpr size_t padded(size_t n) noexcept
{
    return (n + 7) & ~size_t(7);
}

// A text of the pool ends with a 0 unit, so that its token can take it where the pool is placed.
void fillRecord(TokenRecord &r, const ProgramToken &t, std::u16string &texts, std::vector<int32_t> &ints)
{
    std::memset(&r, 0, sizeof r);
    r.kind = t.kind;
    r.value = t.value;
    r.opFlags = t.opFlags;
    r.lexFlags = t.lexFlags;
    r.sourceOffset = t.sourceOffset;
    r.textStart = uint32_t(texts.size());
    r.textLength = uint32_t(t.text.length());
    if (r.textLength) {
        texts.append(t.text.view());
        texts.push_back(u'\0');
    }
    r.sub = -1;
    r.firstChar = t.firstChar;
    r.rawFirstChar = t.rawFirstChar;
    r.operandClass = t.operand;
    r.nextEnds = t.nextEnds;
    r.callMark = t.callMark;
    r.constant = t.constant;
    r.bits = t.nameSlot != ProgramToken::kNoNameSlot ? kNamed : 0;
    if (t.args) {
        r.bits |= kHasArgs;
        r.number = t.args->number;
        if (t.args->ints) {
            r.bits |= kHasInts;
            r.intsStart = uint32_t(ints.size());
            r.intsCount = t.args->ints->count();
            ints.insert(ints.end(), t.args->ints->items(), t.args->ints->items() + r.intsCount);
        }
    }
}

// The kinds of tokens are two runs of numbers: the words, signs and statements, then the
// read-only variables and the validator built-ins.
static_assert(tk::kWord == 1 && tk::kSimpleAssign + 1 == tk::kFirstStatementKind);
constexpr uint32_t kLowKinds = uint32_t(tk::kLastStatementKind - tk::kWord + 1);
constexpr uint32_t kHighKinds = uint32_t(tk::kLastValidatorKind - tk::kFirstReadOnlyKind + 1);

// Whether a record's fields can stand for a token of a source of `sourceUnits` units, with the
// pools' sizes given. A text lies in the pool after the text of the record before (`textFrom` on)
// and ends with a 0 unit: no two tokens share room, and each can be read as a string of its own
// where the pool is placed. Sums are taken in 64 bits, where no two fields of 32 overflow.
inline bool fieldsFit(const TokenRecord &r, const ImageHead &head, const char16_t *texts, uint32_t &textFrom,
                      uint32_t sourceUnits) noexcept
{
    const uint32_t kind = uint32_t(r.kind);
    if (kind - uint32_t(tk::kWord) >= kLowKinds && kind - uint32_t(tk::kFirstReadOnlyKind) >= kHighKinds)
        return false;
    // The flags, and the byte fields that hold 0 or 1, in one test.
    if ((r.opFlags & ~kKnownOpFlags) | (r.lexFlags & ~kKnownLexFlags) | (r.bits & ~kKnownBits) |
        ((r.callMark | r.constant) & ~1u))
        return false;
    const uint64_t textEnd = uint64_t(r.textStart) + r.textLength;
    if (textEnd > head.textUnits || uint32_t(r.sourceOffset) > sourceUnits)
        return false;
    if (r.textLength) {
        if (r.textStart < textFrom || textEnd == head.textUnits || texts[textEnd] != 0)
            return false;
        textFrom = uint32_t(textEnd) + 1;
    }
    return !(r.bits & kHasInts) || ((r.bits & kHasArgs) && uint64_t(r.intsStart) + r.intsCount <= head.intCount);
}

// Whether record i can stand for a token of a program of `count` tokens: its fields fit, and its
// literal, folded arguments and link are as tokenize leaves them. A link leads forward, to the
// bracket that closes the one linked or the block that ends a chain.
inline bool tokenFits(const TokenRecord *records, int32_t i, const ImageHead &head, const char16_t *texts,
                      uint32_t &textFrom, int32_t count, uint32_t sourceUnits) noexcept
{
    const TokenRecord &r = records[i];
    if (!fieldsFit(r, head, texts, textFrom, sourceUnits))
        return false;
    const uint32_t flags = r.opFlags;
    // A token holds a literal exactly when its flags say its argument is one.
    if ((flags & opflag::kStringArg) ? r.sub < 0 : r.sub != -1)
        return false;
    // Folded integer arguments are there when the flag says so.
    if ((flags & (opflag::kArgsFolded | opflag::kStringArg)) == opflag::kArgsFolded &&
        (!(r.bits & kHasInts) || r.intsCount == 0))
        return false;
    if (!(flags & opflag::kLinked))
        return r.kind != tk::kLeftParen && r.kind != tk::kLeftBrace && r.kind != tk::kw_elseif;
    if (r.value <= i || r.value >= count)
        return false;
    const int32_t target = records[r.value].kind;
    return r.kind == tk::kLeftParen ? target == tk::kRightParen : target == tk::kRightBrace;
}

// Sub-tokens are literals that hang from one token and have none of their own.
bool subTokenFits(const TokenRecord &r, const ImageHead &head, const char16_t *texts, uint32_t &textFrom,
                  uint32_t sourceUnits) noexcept
{
    return fieldsFit(r, head, texts, textFrom, sourceUnits) && r.sub == -1 && r.kind == tk::kString &&
           !(r.opFlags & opflag::kLinked);
}

// A token holds a literal when its record has a sub-token.
bool holdsLiteral(const TokenRecord &r) noexcept
{
    return r.sub >= 0;
}

bool sameText(const TokenRecord &a, const TokenRecord &b, const char16_t *texts) noexcept
{
    return a.textLength == b.textLength &&
           std::memcmp(texts + a.textStart, texts + b.textStart, a.textLength * sizeof(char16_t)) == 0;
}

} // namespace

bool QzProgramStore::writePrepared(std::string &out) const
{
    if (hasError() || !tokens || count <= 0 || count > kMaxTokens)
        return false;
    std::vector<TokenRecord> records(static_cast<size_t>(count));
    std::vector<TokenRecord> subs;
    std::u16string texts;
    std::vector<int32_t> ints;
    std::unordered_map<std::u16string_view, uint32_t> names;
    for (int32_t i = 0; i < count; ++i) {
        const ProgramToken *t = tokenAt(i);
        if (!t)
            return false;
        fillRecord(records[size_t(i)], *t, texts, ints);
        if (t->nameSlot != ProgramToken::kNoNameSlot)
            records[size_t(i)].name = names.try_emplace(t->text.view(), uint32_t(names.size())).first->second;
        if (t->subToken) {
            if (t->subToken->subToken)
                return false;
            records[size_t(i)].sub = int32_t(subs.size());
            subs.emplace_back();
            fillRecord(subs.back(), *t->subToken, texts, ints);
        }
    }
    if (texts.size() > std::numeric_limits<uint32_t>::max() / 2 || ints.size() > std::numeric_limits<uint32_t>::max())
        return false;
    const ImageHead head{uint32_t(count), uint32_t(subs.size()), uint32_t(ints.size()), uint32_t(texts.size())};
    const size_t start = out.size();
    out.resize(start + padded(sizeof head), '\0');
    std::memcpy(out.data() + start, &head, sizeof head);
    out.append(reinterpret_cast<const char *>(records.data()), records.size() * sizeof(TokenRecord));
    out.append(reinterpret_cast<const char *>(subs.data()), subs.size() * sizeof(TokenRecord));
    out.append(reinterpret_cast<const char *>(ints.data()), ints.size() * sizeof(int32_t));
    out.resize(padded(out.size()), '\0');
    out.append(reinterpret_cast<const char *>(texts.data()), texts.size() * sizeof(char16_t));
    out.resize(padded(out.size()), '\0');
    return true;
}

bool QzProgramStore::readPrepared(const unsigned char *bytes, size_t size, const StrStoreW &text, uint32_t flags)
{
    startTokens();
    ImageHead head;
    if (!bytes || text.isEmpty() || reinterpret_cast<uintptr_t>(bytes) % 8 != 0 || size < sizeof head)
        return false;
    std::memcpy(&head, bytes, sizeof head);
    // The counts are bounded before anything is multiplied by them.
    if (head.tokenCount == 0 || head.tokenCount > uint32_t(kMaxTokens) || head.subCount > head.tokenCount ||
        head.intCount > uint32_t(kMaxTokens) * 64u || head.textUnits > uint32_t(1) << 30)
        return false;
    const size_t recordsAt = padded(sizeof head);
    const size_t intsAt = recordsAt + size_t(head.tokenCount + head.subCount) * sizeof(TokenRecord);
    const size_t textAt = padded(intsAt + size_t(head.intCount) * sizeof(int32_t));
    const size_t end = padded(textAt + size_t(head.textUnits) * sizeof(char16_t));
    if (end != size)
        return false;
    const auto *records = reinterpret_cast<const TokenRecord *>(bytes + recordsAt);
    const TokenRecord *subs = records + head.tokenCount;
    const auto *ints = reinterpret_cast<const int32_t *>(bytes + intsAt);
    const auto *texts = reinterpret_cast<const char16_t *>(bytes + textAt);
    const int32_t n = int32_t(head.tokenCount);
    const uint32_t sourceUnits = uint32_t(text.length());
    // Sub-tokens in the order of the tokens that hold them, each held once; texts in the same order.
    uint32_t textFrom = 0, subsTaken = 0;
    // The record where each name first occurs: a later one spells it the same.
    std::vector<int32_t> firstOfName;
    // Where the `function` keywords stand, for the function table.
    const bool withFunctions = flags & kBuildFunctionTable;
    std::vector<int32_t> keywords;
    for (int32_t i = 0; i < n; ++i) {
        const TokenRecord &r = records[i];
        if (!tokenFits(records, i, head, texts, textFrom, n, sourceUnits))
            return false;
        if (withFunctions && r.kind == tk::kw_function && !(r.lexFlags & lexflag::kQuoted) && i + 1 < n)
            keywords.push_back(i);
        if (r.bits & kNamed) {
            if (r.name == firstOfName.size())
                firstOfName.push_back(i);
            else if (r.name > firstOfName.size() || !sameText(records[firstOfName[r.name]], r, texts))
                return false;
        }
        if (r.sub >= 0) {
            if (uint32_t(r.sub) != subsTaken || !subTokenFits(subs[r.sub], head, texts, textFrom, sourceUnits))
                return false;
            ++subsTaken;
        }
    }
    if (subsTaken != head.subCount)
        return false;

    source = new StrStoreW(text);
    ownership |= kOwnsSource;
    // The texts are placed as the pool holds them, with their 0 units; the tokens in one block.
    char16_t *placedTexts = nullptr;
    if (head.textUnits > 0) {
        placedTexts = static_cast<char16_t *>(tokenBlocks->take(head.textUnits * sizeof(char16_t), alignof(char16_t)));
        std::memcpy(placedTexts, texts, head.textUnits * sizeof(char16_t));
    }
    // The tokens first, in their order, then the sub-tokens.
    auto *const placed = static_cast<ProgramToken *>(
        tokenBlocks->take(size_t(head.tokenCount + head.subCount) * sizeof(ProgramToken), alignof(ProgramToken)));
    ProgramToken *subRoom = placed + n;
    auto make = [&](const TokenRecord &r, ProgramToken *where) {
        auto *t = new (where) ProgramToken(StrStoreW::InPlace{placedTexts + r.textStart, r.textLength});
        t->placed = 1;
        t->kind = r.kind;
        t->value = r.value;
        t->opFlags = r.opFlags;
        t->lexFlags = r.lexFlags;
        t->sourceOffset = r.sourceOffset;
        t->firstChar = r.firstChar;
        t->rawFirstChar = r.rawFirstChar;
        t->callMark = r.callMark;
        t->constant = r.constant;
        return t;
    };
    auto addArgs = [&](ProgramToken &t, const TokenRecord &r) {
        t.args = std::make_unique<ProgramTokenArgs>();
        t.args->number = r.number;
        if (r.bits & kHasInts) {
            t.args->ints = std::make_unique<IntStoreW>();
            for (uint32_t k = 0; k < r.intsCount; ++k)
                t.args->ints->add(ints[r.intsStart + k], nullptr);
        }
    };
    tokens->reserve(uint32_t(n));
    for (int32_t i = 0; i < n; ++i) {
        const TokenRecord &r = records[i];
        // Held by the array at once: what is made after it may raise.
        ProgramToken *t = make(r, placed + i);
        tokens->append(t);
        if (r.sub >= 0) {
            const TokenRecord &s = subs[r.sub];
            t->subToken.reset(make(s, subRoom++));
            if (s.bits & kHasArgs)
                addArgs(*t->subToken, s);
        }
        if (r.bits & kHasArgs)
            addArgs(*t, r);
        // The operand classes as classifyOperands finds them, from the records at hand: a
        // token's nextEnds is known when the one after it is read.
        if (i > 0)
            placed[i - 1].nextEnds = continuesExpression(r) ? 0 : 1;
        if (const uint8_t alone = operandOfKind(r.kind); alone != operand::kByKind) {
            t->operand = alone;
        } else if (r.kind == tk::kSigil && i + 3 < n &&
                   comparesToConstant(records[i + 1], records[i + 2], records[i + 3])) {
            t->operand = operand::kComparedToConstant;
            if (i > 0 && records[i - 1].kind == tk::kLeftParen && records[i + 3].kind == tk::kRightParen)
                placed[i - 1].operand = operand::kGroupComparedToConstant;
        }
    }
    placed[n - 1].nextEnds = 1;
    count = n;
    // Names get their numbers in the order tokenize gives them: the function table's first, and
    // a name the table numbered is not looked up again.
    constexpr uint32_t kUnnumbered = 0;
    static_assert(SymbolValueStoreW::kFirstNameId > kUnnumbered);
    std::vector<uint32_t> nameIds(firstOfName.size(), kUnnumbered);
    if (withFunctions) {
        std::vector<uint32_t> numbers(keywords.size());
        makeFunctionTable(keywords.data(), int32_t(keywords.size()), numbers.data());
        for (size_t k = 0; k < keywords.size(); ++k)
            if (const TokenRecord &r = records[keywords[k] + 1]; r.bits & kNamed)
                nameIds[r.name] = numbers[k];
    }
    for (int32_t i = 0; i < n; ++i)
        if (const TokenRecord &r = records[i]; r.bits & kNamed) {
            uint32_t &id = nameIds[r.name];
            if (id == kUnnumbered)
                id = SymbolValueStoreW::nameIdOf(placed[i].text.view());
            placed[i].nameSlot = id;
        }
    return true;
}

} // namespace vtl
