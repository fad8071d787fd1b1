// What the composite, shorthand and cursor checks share: reading a value token by token into the
// checker's current token, putting a token back, and keeping the text a part covered.
#pragma once

#include "core/CharClass.h"
#include "core/StrStoreEx.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleTokenW.h"
#include "options/OptionFlags.h"

#include <string_view>

namespace vtl {
class StyleCheckContext;
class StyleCheckerW;
class StyleCheckHost;
} // namespace vtl

namespace vtl::parts {

// The leftover check after a value or a shorthand's parts.
constexpr uint32_t kRemainderFlags = 0x1 | 0x2 | 0x4 | 0x8;

bool optionOn(const StyleCheckHost &engine, int32_t group, uint32_t mask);
inline bool optionOn(const StyleCheckHost &engine, OptionFlag flag)
{
    return optionOn(engine, flag.group, flag.mask);
}
// Error 388 at the token: a CSS-wide keyword after other values. Nothing while quiet.
void reportCssWideNotAlone(StyleCheckContext &checker, const StyleObject &declaration, const StyleTokenW &token);
// The invalid-value message at the token (flags of printCSSInvalidValueMessage), or at the value
// with no token. Nothing while quiet.
void reportInvalidValue(StyleCheckContext &checker, StyleObject &declaration, const StyleTokenW *token, uint32_t flags);
// Every part slot emptied.
void clearPartSlots(StyleCheckerW &checker);

inline bool isQuiet(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

inline bool isBlank(char16_t c)
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ';
}

// The index of the token's first character (its quote for a quoted one) in the text it was read
// from.
inline uint32_t tokenStart(const StyleTokenW &token, const StrStoreEx &source)
{
    const char16_t *const base = source.getString();
    const uint32_t length = uint32_t(source.length());
    uint32_t at = token.rewindIndex > 0 ? uint32_t(token.rewindIndex) : 0;
    if (token.sourcePosition && base && token.sourcePosition >= base && token.sourcePosition <= base + length)
        at = uint32_t(token.sourcePosition - base) - (token.isQuoted() && token.sourcePosition > base ? 1 : 0);
    while (at < length && isBlank(base[at]))
        ++at;
    return at;
}

// Puts the token back: the next read gives it again.
inline void putBack(StrStoreEx &source, const StyleTokenW &token)
{
    source.cursor = token.rewindIndex > 0 ? uint32_t(token.rewindIndex) : 0;
}

// The unquoted single character c.
inline bool isChar(const StyleTokenW &token, char16_t c)
{
    return !token.isQuoted() && token.length() == 1 && token[0] == c;
}

// The unquoted keyword, any case.
inline bool isWord(const StyleTokenW &token, std::u16string_view word)
{
    return !token.isQuoted() && cc::equalsNoCase(token.view(), word);
}

inline bool isOneOf(const StyleTokenW &token, const char16_t *const *words)
{
    for (; words && **words; ++words)
        if (isWord(token, *words))
            return true;
    return false;
}

// The token's text without one pair of enclosing quotes: a quoted keyword read as a plain token.
inline std::u16string_view withoutQuotes(const StyleTokenW &token)
{
    const std::u16string_view text = token.view();
    if (!token.isQuoted() && text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
        text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

// The text from start to the character before the source's cursor, without the blanks at its end.
inline StrStoreW partText(const StrStoreEx &source, uint32_t start)
{
    const char16_t *const base = source.getString();
    uint32_t end = source.cursor < uint32_t(source.length()) ? source.cursor : uint32_t(source.length());
    while (end > start && isBlank(base[end - 1]))
        --end;
    return end > start ? StrStoreW(std::u16string_view(base + start, end - start)) : StrStoreW();
}

} // namespace vtl::parts
