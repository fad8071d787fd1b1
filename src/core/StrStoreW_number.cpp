#include "core/CharClass.h"
#include "core/StrStoreW.h"

namespace vtl {

namespace {

uint32_t hexValue(const char16_t *p, int count) noexcept
{
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        char16_t c = p[i];
        uint32_t digit = cc::isAsciiDigit(c) ? c - u'0' : cc::asciiLower(c) - u'a' + 10;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

bool StrStoreW::isUnicodeRangeHex(uint32_t flags) const noexcept
{
    if (!buffer_)
        return false;
    const char16_t *text = buffer_;
    int digits = 0;
    while (cc::isHexDigit(text[digits]))
        ++digits;
    if (!text[digits]) {
        if (digits >= 1 && digits <= 5)
            return true;
        // One above the highest code point.
        return digits == 6 && hexValue(text, digits) < 0x110000;
    }
    if (!(flags & 1))
        return false;
    int wildcards = 0;
    while (text[digits + wildcards] == u'?')
        ++wildcards;
    if (text[digits + wildcards] || wildcards > 5 || digits + wildcards > 6)
        return false;
    // Five wildcards span 0x100000 code points: only a lead of 0 or 1 starts inside Unicode.
    if (wildcards == 5)
        return hexValue(text, digits) < 2;
    return true;
}

} // namespace vtl
