/*
 * Steps through CSS escapes and identifiers one code unit at a time, relying on the terminating
 * zero to stop each loop instead of a length. The consume functions work on a copy of the cursor
 * and store it back only on success, so a caller can try another reading after false.
 */
#include "validators/CssEscapes.h"

#include "core/CharClass.h"

#include <cstdint>

namespace vtl {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

constexpr bool isCssSpace(char16_t c) noexcept
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

int hexValue(char16_t c) noexcept
{
    if (cc::isAsciiDigit(c))
        return c - u'0';
    // Expects a hex digit: F is lowered to f, then 5 + 10 = 15.
    return cc::asciiLower(c) - u'a' + 10;
}

} // namespace

char16_t parseCssHexEscape(const char16_t *backslash, const char16_t **end) noexcept
{
    const char16_t *p = backslash + 1;
    char16_t result;
    if (cc::isHexDigit(*p)) {
        uint32_t value = 0;
        for (int i = 0; i < 6 && cc::isHexDigit(*p); ++i, ++p)
            value = value * 16 + static_cast<uint32_t>(hexValue(*p));
        if (isCssSpace(*p))
            ++p;
        // The digits 26 give 0x26, an ampersand; 1F600 does not fit one unit and gives U+FFFD.
        result = (value == 0 || value > 0xFFFF) ? kReplacement : static_cast<char16_t>(value);
    } else if (*p) {
        result = *p++;
    } else {
        result = kReplacement;
    }
    if (end)
        *end = p;
    return result;
}

bool consumeCssHexEscape(const char16_t **cursor) noexcept
{
    const char16_t *p = *cursor;
    if (*p != u'\\' || !cc::isHexDigit(p[1]))
        return false;
    ++p;
    for (int i = 0; i < 6 && cc::isHexDigit(*p); ++i)
        ++p;
    // CR LF is tried first, or the single-space test would take the CR and leave the LF.
    if (p[0] == u'\r' && p[1] == u'\n')
        p += 2;
    else if (isCssSpace(*p))
        ++p;
    *cursor = p;
    return true;
}

bool consumeCssEscape(const char16_t **cursor) noexcept
{
    const char16_t *p = *cursor;
    if (*p != u'\\')
        return false;
    if (consumeCssHexEscape(cursor))
        return true;
    const char16_t next = p[1];
    // Refusing the zero keeps the cursor from passing the end of the text.
    if (next == 0 || next == u'\n' || next == u'\f' || next == u'\r')
        return false;
    *cursor = p + 2;
    return true;
}

bool consumeCssIdentifier(const char16_t **cursor) noexcept
{
    const char16_t *p = *cursor;
    if (*p == u'-')
        ++p;
    // A digit cannot start the name, even after the hyphen: -1a fails.
    if (cc::isAsciiLetter(*p) || *p == u'_')
        ++p;
    else if (!consumeCssEscape(&p))
        return false;
    for (;;) {
        const char16_t c = *p;
        if (cc::isAlnum(c) || c == u'_' || c == u'-' || c >= 238)
            ++p;
        else if (!consumeCssEscape(&p))
            break;
    }
    *cursor = p;
    return true;
}

} // namespace vtl
