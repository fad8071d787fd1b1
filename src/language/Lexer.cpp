#include "language/Lexer.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/StrStoreEx.h"
#include "language/QzProgramStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace vtl {

namespace {

// Operator and punctuation spellings, the longer before the shorter of the same start: the
// first row that the text continues with is the token. The signs' doubled forms exist only in
// program mode.
struct Spelling {
    std::u16string_view text;
    bool programModeOnly;
};

constexpr Spelling kSpellings[] = {
    {u"#", false},  {u"$", false},   {u"(", false},  {u")", false},   {u",", false},  {u":", false},   {u";", false},
    {u"@", false},  {u"[", false},   {u"]", false},  {u"{", false},   {u"}", false},  {u"!==", false}, {u"!=", false},
    {u"!", false},  {u"%=", false},  {u"%", false},  {u"*=", false},  {u"*", false},  {u"^=", false},  {u"^", false},
    {u"&&", false}, {u"&=", false},  {u"&", false},  {u"||", false},  {u"|=", false}, {u"|", false},   {u"+=", false},
    {u"++", true},  {u"+", false},   {u"-=", false}, {u"--", true},   {u"-", false},  {u".", false},   {u"/=", false},
    {u"/", false},  {u"<<=", false}, {u"<<", false}, {u"<=", false},  {u"<>", false}, {u"<", false},   {u"===", false},
    {u"==", false}, {u"=>", false},  {u"=", false},  {u">>=", false}, {u">>", false}, {u">=", false},  {u">", false},
};

constexpr int32_t kMissingQuoteCode = 98012904;
constexpr int32_t kUnknownCharacterCode = 98012905;
constexpr int32_t kOpenCommentCode = 98081601;

// Only these four; VT, FF and other spaces are not white space in a program.
constexpr bool isLexSpace(char16_t c) noexcept
{
    return c == 9 || c == 10 || c == 13 || c == 32;
}
// ASCII, nearly every unit of a program, is decided here without the character tables.
bool isWordStart(char16_t c) noexcept
{
    return c < 0x80 ? c == u'_' || cc::isAsciiLetter(c) : cc::isLetter(c);
}
bool isWordPart(char16_t c) noexcept
{
    return c < 0x80 ? c == u'_' || cc::isAlnum(c) : cc::isLetter(c) || cc::isDigit(c);
}

bool continuesWith(const char16_t *at, std::u16string_view text) noexcept
{
    for (size_t i = 0; i < text.size(); ++i)
        if (at[i] != text[i]) // the terminator never equals a spelling unit
            return false;
    return true;
}

// Index after a decimal number whose first unit (a digit or ".") is already taken.
uint32_t scanDecimal(const char16_t *t, uint32_t q) noexcept
{
    bool exponent = false;
    for (;;) {
        while (cc::isDigit(t[q]) || t[q] == u'.')
            ++q;
        if (!exponent && (t[q] == u'e' || t[q] == u'E')) {
            exponent = true;
            ++q;
            if (t[q] == u'+' || t[q] == u'-')
                ++q;
            continue;
        }
        return q;
    }
}

// Backslash escapes of a literal's content. In single quotes only \\ and \' are resolved;
// any other pair, and a final backslash, stays as written.
void resolveEscapes(std::u16string &text, bool doubleQuoted)
{
    StrStoreW resolved{std::u16string_view(text)};
    resolved.unescapeBackslashes(doubleQuoted ? 0 : 1);
    text = resolved.toU16();
}

class Lexer {
public:
    Lexer(const StrStoreW &source, uint32_t cursor, ErrorStoreW &error, uint32_t mode)
        : source_(source),
          t_(source.getString()),
          p_(cursor),
          error_(error),
          programMode_(mode & QzProgramStore::kProgramMode)
    {
        const uint32_t length = static_cast<uint32_t>(source.length());
        if (p_ > length)
            p_ = length;
    }

    // Reads one token; false after recording an error. end() is then where reading stopped.
    bool read()
    {
        if (!skipSpaceAndComments())
            return false;
        start_ = p_;
        const char16_t c = t_[p_];
        if (isWordStart(c)) {
            end_ = p_ + 1;
            while (isWordPart(t_[end_]))
                ++end_;
        } else if (cc::isDigit(c)) {
            if (c == u'0' && (t_[p_ + 1] == u'x' || t_[p_ + 1] == u'X')) {
                end_ = p_ + 2;
                while (cc::isHexDigit(t_[end_]))
                    ++end_;
            } else {
                end_ = scanDecimal(t_, p_ + 1);
            }
        } else if (c == 0) {
            end_ = p_;
        } else if (c == u'"' || c == u'\'') {
            return readLiteral(c);
        } else if ((c == u'+' || c == u'-') && !programMode_ && cc::isDigit(t_[p_ + 1])) {
            // Outside programs a sign begins a number: "+5" is one token.
            end_ = scanDecimal(t_, p_ + 2);
        } else if (c == u'.' && cc::isDigit(t_[p_ + 1])) {
            end_ = scanDecimal(t_, p_ + 1);
        } else if (const Spelling *s = spellingAt(p_)) {
            end_ = p_ + static_cast<uint32_t>(s->text.size());
        } else {
            end_ = p_ + 1;
            StrStoreW excerpt;
            source_.getExcerptAround(excerpt, static_cast<int>(p_), 1);
            StrStoreW text(u"cannot determine token type in source \"");
            text += excerpt;
            text += u"\"";
            error_.set(kUnknownCharacterCode, text);
            return false;
        }
        textBegin_ = t_ + start_;
        textEnd_ = t_ + end_;
        return true;
    }

    // Where the stored cursor goes: after the token and the white space that follows it.
    uint32_t cursorAfter() const noexcept
    {
        uint32_t q = end_;
        while (isLexSpace(t_[q]))
            ++q;
        return q;
    }
    uint32_t flags() const noexcept { return flags_ | (t_[cursorAfter()] == 0 ? lexflag::kLast : 0); }
    uint32_t start() const noexcept { return start_; }
    // The token's characters: a literal's content with its escapes resolved.
    std::u16string_view text() const noexcept
    {
        if (escaped_)
            return escapedText_;
        return std::u16string_view(textBegin_, static_cast<size_t>(textEnd_ - textBegin_));
    }

private:
    bool skipSpaceAndComments()
    {
        for (;;) {
            while (isLexSpace(t_[p_]))
                ++p_;
            if (t_[p_] != u'/')
                return true;
            if (t_[p_ + 1] == u'/') {
                uint32_t q = p_ + 2;
                while (t_[q] && t_[q] != u'\n' && t_[q] != u'\r')
                    ++q;
                p_ = t_[q] ? q + 1 : q;
            } else if (t_[p_ + 1] == u'*') {
                uint32_t q = p_ + 2;
                while (t_[q] && !(t_[q] == u'*' && t_[q + 1] == u'/'))
                    ++q;
                if (!t_[q]) {
                    start_ = p_;
                    end_ = q;
                    error_.set(kOpenCommentCode, u"cannot find the end of a comment; looking for '*/'");
                    return false;
                }
                p_ = q + 2;
            } else {
                return true;
            }
        }
    }

    const Spelling *spellingAt(uint32_t p) const noexcept
    {
        const char16_t first = t_[p];
        for (const Spelling &s : kSpellings)
            if (s.text[0] == first && (programMode_ || !s.programModeOnly) && continuesWith(t_ + p, s.text))
                return &s;
        return nullptr;
    }

    bool readLiteral(char16_t quote)
    {
        flags_ = lexflag::kQuoted | (quote == u'"' ? lexflag::kDoubleQuoted : 0);
        uint32_t q = p_ + 1;
        bool escapes = false;
        // A backslash keeps whatever follows inside, line breaks included, but never the end.
        while (t_[q] && t_[q] != quote) {
            if (t_[q] == u'\\') {
                escapes = true;
                if (!t_[q + 1]) {
                    ++q;
                    break;
                }
                q += 2;
            } else {
                ++q;
            }
        }
        if (t_[q] != quote) {
            end_ = q;
            error_.set(kMissingQuoteCode, u"missing closing quotation mark for a string");
            return false;
        }
        end_ = q + 1;
        textBegin_ = t_ + p_ + 1;
        textEnd_ = t_ + q;
        if (escapes) {
            escapedText_.assign(textBegin_, textEnd_);
            resolveEscapes(escapedText_, quote == u'"');
            escaped_ = true;
        }
        return true;
    }

    const StrStoreW &source_;
    const char16_t *t_;
    uint32_t p_;
    ErrorStoreW &error_;
    bool programMode_;
    uint32_t start_ = 0;
    uint32_t end_ = 0;
    uint32_t flags_ = 0;
    const char16_t *textBegin_ = nullptr;
    const char16_t *textEnd_ = nullptr;
    bool escaped_ = false;
    std::u16string escapedText_;
};

} // namespace

namespace {

// Reads one token and hands its characters to take; false as lexToken. The error object holds
// no error on entry.
template <class Take>
bool lexWith(Take &&take, uint32_t *outFlags, const StrStoreW &source, uint32_t &cursor, uint32_t &flagWord,
             ErrorStoreW &error, uint32_t mode, int32_t *tokenStart)
{
    try {
        Lexer lexer(source, cursor, error, mode);
        const bool ok = lexer.read();
        cursor = lexer.cursorAfter();
        const uint32_t flags = lexer.flags();
        if (outFlags)
            *outFlags = flags;
        flagWord = flags;
        if (tokenStart)
            *tokenStart = static_cast<int32_t>(lexer.start());
        if (!ok)
            return false;
        take(lexer.text());
        return true;
    } catch (const std::exception &e) {
        throw Exception(u"2011041183: " + exceptionMessage(e));
    }
}

} // namespace

bool lexToken(StrStoreW &output, uint32_t *outFlags, const StrStoreW &source, uint32_t &cursor, uint32_t &flagWord,
              ErrorStoreW &error, uint32_t mode, int32_t *tokenStart)
{
    if (error.hasError()) {
        output.clear();
        if (outFlags)
            *outFlags = 0;
        flagWord = 0;
        return false;
    }
    return lexWith(
        [&output](std::u16string_view text) {
            output.setStringAndStringLength(text.data(), static_cast<int>(text.size()));
        },
        outFlags, source, cursor, flagWord, error, mode, tokenStart);
}

std::unique_ptr<ProgramToken> lexProgramToken(const StrStoreW &source, uint32_t &cursor, uint32_t &flagWord,
                                              ErrorStoreW &error, uint32_t mode, int32_t *tokenStart)
{
    if (error.hasError()) {
        flagWord = 0;
        return nullptr;
    }
    std::unique_ptr<ProgramToken> token;
    uint32_t flags = 0;
    if (!lexWith([&token](std::u16string_view text) { token = std::make_unique<ProgramToken>(text); }, &flags, source,
                 cursor, flagWord, error, mode, tokenStart))
        return nullptr;
    token->lexFlags = flags;
    return token;
}

ProgramToken *lexProgramToken(GrowingBlocks &blocks, const StrStoreW &source, uint32_t &cursor, uint32_t &flagWord,
                              ErrorStoreW &error, uint32_t mode, int32_t *tokenStart)
{
    if (error.hasError()) {
        flagWord = 0;
        return nullptr;
    }
    ProgramToken *token = nullptr;
    uint32_t flags = 0;
    if (!lexWith([&](std::u16string_view text) { token = ProgramToken::placeIn(blocks, text); }, &flags, source, cursor,
                 flagWord, error, mode, tokenStart))
        return nullptr;
    token->lexFlags = flags;
    return token;
}

// The located string's `flags` word says whether its start location is valid, so the lexer's
// flags go to the word kept beside the cursor for its readers.
bool QzProgramStore::readToken(StrStoreW &output, uint32_t *outFlags, StrStoreEx &source, ErrorStoreW &error,
                               uint32_t mode)
{
    uint32_t flagWord = static_cast<uint32_t>(source.mark);
    const bool ok = lexToken(output, outFlags, source, source.cursor, flagWord, error, mode);
    source.mark = static_cast<int32_t>(flagWord);
    return ok;
}

} // namespace vtl
