#include "core/CharClass.h"

#include <cstdint>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>

namespace vtl::cc {

bool isLetter(char16_t c) noexcept
{
    return u_isalpha(c);
}

bool isSpace(char16_t c) noexcept
{
    if (c <= 0xFF)
        return (c >= 0x09 && c <= 0x0D) || c == 0x20;
    return u_isUWhiteSpace(c);
}

bool isDigit(char16_t c) noexcept
{
    if (c <= 0xFF)
        return isAsciiDigit(c);
    return u_isdigit(c);
}

bool isPrintable(char16_t c) noexcept
{
    if (c <= 0xFF)
        return c >= 0x20 && c <= 0x7E;
    uint32_t mask = U_GET_GC_MASK(c);
    if (mask & U_GC_CC_MASK)
        return false;
    // The platform's punctuation class also holds the symbols.
    return u_isalpha(c) || u_isdigit(c) || (mask & (U_GC_P_MASK | U_GC_S_MASK)) || u_isblank(c);
}

// Surrogate units and mappings that would leave the BMP stay as they are.
char16_t toUpper(char16_t c) noexcept
{
    if (c < 0x80)
        return asciiUpper(c);
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    UChar32 u = u_toupper(c);
    return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

char32_t toUpperCodePoint(char32_t c) noexcept
{
    if (c <= 0xFFFF)
        return toUpper(static_cast<char16_t>(c));
    return c > 0x10FFFF ? c : static_cast<char32_t>(u_toupper(static_cast<UChar32>(c)));
}

char16_t toLower(char16_t c) noexcept
{
    if (c < 0x80)
        return asciiLower(c);
    if (c >= 0xD800 && c <= 0xDFFF)
        return c;
    UChar32 u = u_tolower(c);
    return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

std::u16string asciiLowered(std::u16string_view text)
{
    std::u16string out(text);
    for (char16_t &c : out)
        c = asciiLower(c);
    return out;
}

std::u16string_view trimmed(std::u16string_view text) noexcept
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Plain ASCII is NFC by construction.
bool isNfc(std::u16string_view text) noexcept
{
    bool ascii = true;
    for (const char16_t c : text)
        ascii = ascii && c < 0x80;
    if (ascii)
        return true;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2 *nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status) || !nfc)
        return true;
    const UBool normalized = unorm2_isNormalized(nfc, reinterpret_cast<const UChar *>(text.data()),
                                                 static_cast<int32_t>(text.size()), &status);
    return U_FAILURE(status) || normalized;
}

} // namespace vtl::cc
