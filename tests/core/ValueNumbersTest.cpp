/*
 * Pins down three readers of UTF-16 text: one turns a text into a double, one counts the numbers
 * of a list and moves the caller's cursor, and one looks for template placeholders. The rows also
 * fix what is left behind when reading stops early.
 */
#include "core/ValueNumbers.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

using namespace vtl;
using vtl::test::u8;

TEST(ValueNumbers, ParseNumberAsDouble)
{
    struct Case {
        const char16_t *text;
        // Bit 0x1 refuses characters after the number, and 0x2 with it lets white space through.
        // An integer too large is clamped: 99999999999 reads as 2147483647.
        uint32_t options;
        int result;
        double value;
    };
    const Case cases[] = {
        {u"-1.5e2", 1, 1, -150},
        {u"+1", 1, 0, 0},
        {u"5.", 1, 1, 5},
        {u"5.x", 1, 0, 5},
        {u"5e", 1, 1, 5},
        {u" 7 ", 1, 0, 7},
        {u" 7 ", 3, 1, 7},
        {u"7 ", 0, 1, 7},
        {u".25", 3, 1, 0.25},
        {u".x", 0, 0, 0},
        {u"-", 0, 0, 0},
        {u"", 0, 0, 0},
        {nullptr, 0, 0, 0},
        {u"\x01"
         u"5",
         0, 0, 0},
        {u"2E-1", 1, 1, 0.2},
        {u"3e+", 1, 1, 3},
        {u"4ex", 1, 0, 4},
        {u"99999999999", 1, 1, 2147483647.0},
        {u"0.5", 3, 1, 0.5},
    };
    for (const Case &c : cases) {
        // Starting from -1 shows that a value is written on failure too, even for null text.
        double value = -1;
        EXPECT_EQ(parseNumberAsDouble(&value, c.text, c.options), c.result) << (c.text ? u8(c.text) : "null");
        EXPECT_DOUBLE_EQ(value, c.value) << (c.text ? u8(c.text) : "null");
    }
}

TEST(ValueNumbers, ParseNumberListCountsAndLeavesTheCursor)
{
    struct Case {
        const char16_t *text;
        int count;
        size_t cursor; // offset the cursor is left at
    };
    // A comma is passed only when a number follows: "1,2," leaves the cursor at 3, on the last
    // comma, while the space ending "1 2 " is passed.
    const Case cases[] = {
        {u"1, 2 3", 3, 6}, {u"1 2 ", 2, 4}, {u"1,2,", 2, 3}, {u"1x", 1, 1},
        {u"1 ,2", 2, 4},   {u"x", 0, 0},    {u"", 0, 0},     {u"1,,2", 1, 1},
    };
    for (const Case &c : cases) {
        const char16_t *cursor = c.text;
        EXPECT_EQ(parseNumberList(cursor), c.count) << u8(c.text);
        EXPECT_EQ(static_cast<size_t>(cursor - c.text), c.cursor) << u8(c.text);
    }
}

TEST(ValueNumbers, TemplatePlaceholders)
{
    struct Case {
        const char16_t *text;
        bool found;
    };
    // ImageRoot does not count, in either case of its letters.
    const Case cases[] = {
        {u"{ImageRoot}/a.png and {#name}", true},
        {u"{a b} then {c}", false},
        {u"x{ImageRoot}y", false},
        {u"{}", true},
        {u"{#}", true},
        {u"\u00ABname\u00BB", true},
        {u"\u00ABname}", false},
        {u"no marks", false},
        {u"{imageroot}{n_1}", true},
        {u"{unclosed", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hasTemplatePlaceholder(c.text), c.found) << u8(c.text);
}
