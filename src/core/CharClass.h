// Character classes and case, fixed once for the whole engine. Case maps one UTF-16 unit to
// one UTF-16 unit (simple mappings), so lengths never change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vtl::cc {

// A unit for which the platform's letter test is true (ICU alphabetic).
bool isLetter(char16_t c) noexcept;
// HTML white space: TAB, LF, FF, CR, SPACE (no VT).
constexpr bool isHtmlSpace(char16_t c) noexcept
{
    return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}
// Run-time white space: U+0009..U+000D and U+0020 up to U+00FF; the platform's space class above.
bool isSpace(char16_t c) noexcept;
// 0-9 up to U+00FF; the platform's digit class above.
bool isDigit(char16_t c) noexcept;
constexpr bool isAsciiDigit(char16_t c) noexcept
{
    return c >= u'0' && c <= u'9';
}
constexpr bool isAsciiLetter(char16_t c) noexcept
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}
// A-Z, a-z and 0-9 only.
constexpr bool isAlnum(char16_t c) noexcept
{
    return isAsciiLetter(c) || isAsciiDigit(c);
}
constexpr bool isHexDigit(char16_t c) noexcept
{
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

char16_t toUpper(char16_t c) noexcept;
// A whole code point (a supplementary one too), mapped to one code point.
char32_t toUpperCodePoint(char32_t c) noexcept;
char16_t toLower(char16_t c) noexcept;

constexpr char16_t asciiLower(char16_t c) noexcept
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}
constexpr char16_t asciiUpper(char16_t c) noexcept
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
}
// A copy with only the ASCII letters folded to lower case: the key of the case-insensitive
// compares below in hashed sets and maps.
std::u16string asciiLowered(std::u16string_view text);
// Equality with only the ASCII letters folded.
constexpr bool equalIgnoreCase(char16_t a, char16_t b) noexcept
{
    return asciiLower(a) == asciiLower(b);
}
// The same over n units of two texts.
constexpr bool equalIgnoreCaseN(const char16_t *a, const char16_t *b, size_t n) noexcept
{
    for (size_t i = 0; i < n; ++i)
        if (!equalIgnoreCase(a[i], b[i]))
            return false;
    return true;
}
// The one case-insensitive equality and prefix test of texts: only the ASCII letters folded.
constexpr bool equalsNoCase(std::u16string_view a, std::u16string_view b) noexcept
{
    return a.size() == b.size() && equalIgnoreCaseN(a.data(), b.data(), a.size());
}
constexpr bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) noexcept
{
    return text.size() >= prefix.size() && equalIgnoreCaseN(text.data(), prefix.data(), prefix.size());
}
// Position of part in text ignoring ASCII case, or npos.
constexpr size_t findNoCase(std::u16string_view text, std::u16string_view part) noexcept
{
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (equalIgnoreCaseN(text.data() + i, part.data(), part.size()))
            return i;
    return std::u16string_view::npos;
}
constexpr bool containsNoCase(std::u16string_view text, std::u16string_view part) noexcept
{
    return findNoCase(text, part) != std::u16string_view::npos;
}
// The hash and equality of texts compared as equalsNoCase compares them, for hashed sets of views.
struct NoCaseTextHash {
    size_t operator()(std::u16string_view text) const noexcept
    {
        uint64_t hash = 14695981039346656037ull;
        for (const char16_t c : text)
            hash = (hash ^ asciiLower(c)) * 1099511628211ull;
        return size_t(hash);
    }
};
struct NoCaseTextEqual {
    bool operator()(std::u16string_view a, std::u16string_view b) const noexcept { return equalsNoCase(a, b); }
};

// The print class that message excerpts keep: U+0020..U+007E up to U+00FF (no controls, nothing
// of U+0080..U+00FF); above, letters, digits, punctuation and symbols, and blanks, never controls.
bool isPrintable(char16_t c) noexcept;

// The text without the isSpace characters at both ends.
std::u16string_view trimmed(std::u16string_view text) noexcept;

// Whether the text is in Unicode Normalization Form C; true when ICU cannot tell.
bool isNfc(std::u16string_view text) noexcept;

} // namespace vtl::cc
