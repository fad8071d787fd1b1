#include "core/TextColumns.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace vtl {

namespace {

// Units between two kept columns of a line.
constexpr size_t kMarkSpacing = 256;

int32_t advance(int32_t column, char32_t c) noexcept
{
    if (c == U'\t')
        return (column - 1) / kTabStopWidth * kTabStopWidth + kTabStopWidth + 1;
    return column + displayWidth(c);
}

// The code point at i (a pair as one, a lone surrogate as itself); i moves past it.
char32_t nextCodePoint(std::u16string_view line, size_t &i) noexcept
{
    UChar32 c = 0;
    U16_NEXT(line.data(), i, line.size(), c);
    return static_cast<char32_t>(c);
}

// The column from `column` at unit `from` to unit `to` (from 0); a pair that `to` splits counts
// as after it.
int32_t walk(std::u16string_view line, size_t from, size_t to, int32_t column) noexcept
{
    for (size_t i = from; i < to && i < line.size();) {
        size_t next = i;
        const char32_t c = nextCodePoint(line, next);
        if (next > to)
            break;
        column = advance(column, c);
        i = next;
    }
    return column;
}

} // namespace

int32_t displayWidth(char32_t c) noexcept
{
    if (c < 0x20 || c == 0x7F)
        return 2;
    if (c < 0x7F)
        return 1;
    if (c < 0xA0)
        return 4;
    if (c == 0xAD)
        return 1;
    const int8_t category = u_charType(static_cast<UChar32>(c));
    if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK || category == U_FORMAT_CHAR)
        return 0;
    if (c >= 0x1160 && c <= 0x11FF)
        return 0;
    const int32_t width = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
    return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 2 : 1;
}

int32_t displayColumn(std::u16string_view line, int32_t unit) noexcept
{
    if (unit < 1)
        return 1;
    const size_t to = static_cast<size_t>(unit) - 1;
    const int32_t column = walk(line, 0, to, 1);
    return to > line.size() ? column + static_cast<int32_t>(to - line.size()) : column;
}

int32_t DisplayColumns::columnOf(int32_t lineNumber, std::u16string_view line, int32_t unit)
{
    if (unit < 1)
        return 1;
    if (line.size() <= kMarkSpacing)
        return displayColumn(line, unit);
    if (lineNumber != lineNumber_ || marks_.empty()) {
        // One pass over the line, a mark at the first character boundary of every stretch.
        lineNumber_ = lineNumber;
        marks_.clear();
        marks_.push_back({0, 1});
        int32_t column = 1;
        for (size_t i = 0; i < line.size();) {
            column = advance(column, nextCodePoint(line, i));
            if (i / kMarkSpacing != marks_.back().unit / kMarkSpacing)
                marks_.push_back({i, column});
        }
    }
    const size_t to = static_cast<size_t>(unit) - 1;
    const auto after =
        std::upper_bound(marks_.begin(), marks_.end(), to, [](size_t u, const Mark &m) { return u < m.unit; });
    const Mark &from = *(after - 1);
    const int32_t column = walk(line, from.unit, to, from.column);
    return to > line.size() ? column + static_cast<int32_t>(to - line.size()) : column;
}

} // namespace vtl
