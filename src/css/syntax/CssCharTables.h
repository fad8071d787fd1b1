// The character classes the CSS parser reads by: CSS white space, quotation marks, and tables of
// the delimiters that end a token or a name.
#pragma once

#include "core/CharClass.h"

#include <array>
#include <string_view>

namespace vtl::csschar {

// TAB, LF, FF, CR and SPACE.
constexpr bool isSpace(char16_t c) noexcept
{
    return cc::isHtmlSpace(c);
}
constexpr bool isQuote(char16_t c) noexcept
{
    return c == u'"' || c == u'\'';
}

// A table of the characters below 256 that are given, and NUL; nothing from U+0100 on is in it.
using CharTable = std::array<bool, 256>;
constexpr CharTable makeTable(std::u16string_view chars)
{
    CharTable table{};
    for (const char16_t c : chars)
        table[c] = true;
    table[0] = true;
    return table;
}
constexpr bool inTable(const CharTable &table, char16_t c) noexcept
{
    return c < 256 && table[c];
}

// Whether the text at p (ended by a 0 unit) begins with the prefix; it stops at the first
// difference, so the rest of a sheet is never measured.
constexpr bool startsWith(const char16_t *p, std::u16string_view prefix, bool ignoreCase) noexcept
{
    for (const char16_t c : prefix) {
        if (*p == 0 || (ignoreCase ? !cc::equalIgnoreCase(*p, c) : *p != c))
            return false;
        ++p;
    }
    return true;
}

} // namespace vtl::csschar
