#include "core/TextColumns.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vtl::test {
namespace {

TEST(TextColumnsTest, WidthsOfCharacters)
{
    const struct {
        char32_t c;
        int32_t width;
    } cases[] = {
        {U'a', 1},      {U'\u00e9', 1}, {U'\u4e2d', 2}, {U'\uff21', 2}, {U'\U0001F600', 2}, {U'\u0301', 0},
        {U'\u20dd', 0}, {U'\u200b', 0}, {U'\u200d', 0}, {U'\u202e', 0}, {U'\u00ad', 1},     {U'\u1161', 0},
        {U'\u1100', 2}, {U'\u03b1', 1}, {U'\x01', 2},   {U'\x7f', 2},   {U'\u0085', 4},     {U'\U00020000', 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(displayWidth(c.c), c.width) << std::hex << static_cast<uint32_t>(c.c);
}

TEST(TextColumnsTest, ColumnsOfPlacesInALine)
{
    const struct {
        std::u16string line;
        int32_t unit;
        int32_t column;
    } cases[] = {
        {u"<p>", 1, 1},
        {u"<p>", 3, 3},
        // Tab stops every 8 columns, wherever the tab stands.
        {u"\t<p>", 2, 9},
        {u"ab\tx", 4, 9},
        {u"abcdefgh\tx", 10, 17},
        {u"\t\tx", 3, 17},
        // Wide characters take two columns, combining marks none.
        {u"\u65e5\u672c<b>", 3, 5},
        {u"e\u0301<b>", 3, 2},
        {u"\u65e5\t<b>", 3, 9},
        // A pair is one character; a place inside it is the pair's.
        {u"\U0001F600<b>", 3, 3},
        {u"\U0001F600<b>", 2, 1},
        {u"a\U0001F600", 2, 2},
        // Past the end, a column a unit.
        {u"ab", 5, 5},
        {u"", 1, 1},
        {u"abc", 0, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(displayColumn(c.line, c.unit), c.column) << c.unit;
}

// The kept columns of a long line give the columns a walk from its start gives, for places asked
// in any order and on lines asked in turn.
TEST(TextColumnsTest, ManyPlacesOfLongLinesAgreeWithAWalkFromTheStart)
{
    std::mt19937 random(7);
    const std::u16string pieces[] = {u"a", u"\t", u"\u4e2d", u"e\u0301", u"\U0001F600", u" <p>", u"\u200b"};
    std::u16string first, second;
    while (first.size() < 5000)
        first += pieces[random() % std::size(pieces)];
    while (second.size() < 700)
        second += pieces[random() % std::size(pieces)];
    DisplayColumns columns;
    for (int i = 0; i < 2000; ++i) {
        const bool onFirst = i % 97 != 0;
        const std::u16string &line = onFirst ? first : second;
        const int32_t unit = static_cast<int32_t>(random() % (line.size() + 3)) + 1;
        ASSERT_EQ(columns.columnOf(onFirst ? 1 : 2, line, unit), displayColumn(line, unit)) << i << " " << unit;
    }
}

} // namespace
} // namespace vtl::test
