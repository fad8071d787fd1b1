/*
 * Checks the parsing of hex colours and colour names into 0xRRGGBB, and the separate name lists,
 * which ignore case.
 */
#include "core/ColourParse.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

using namespace vtl;
using vtl::test::u8;

TEST(ColourParse, ParseColorToRGB)
{
    struct Case {
        const char16_t *text;
        int32_t expected;
    };
    // Three digits are doubled, so #abc becomes 0xAABBCC. Leading spaces are skipped but a
    // trailing one fails. The error value -1 cannot be mistaken for a colour, since these end at
    // 0xFFFFFF.
    const Case cases[] = {
        {u"#f00", 0xFF0000},
        {u"#F0F8FF", 0xF0F8FF},
        {u"  #abc", 0xAABBCC},
        {u"##abc", 0xAABBCC},
        {u"#abcd", -1},
        {u"#ab", -1},
        {u"#abc ", -1},
        {u"#12345g", -1},
        {u"red", 0xFF0000},
        {u" Red", 0xFF0000},
        {u"RebeccaPurple", 0x663399},
        {u"red ", -1},
        {u"transparent", -1},
        {u"currentcolor", -1},
        {u"", -1},
        {nullptr, -1},
        {u"f00", -1},
        {u"grey", 0x808080},
        {u"#", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseColorToRGB(c.text), c.expected) << (c.text ? u8(c.text) : "null");
}

TEST(ColourParse, NameLists)
{
    EXPECT_TRUE(isBasicColourName(u"Fuchsia"));
    EXPECT_FALSE(isBasicColourName(u"orange"));
    EXPECT_TRUE(isColorKeyword(u"LightGoldenRodYellow"));
    // The keyword list leaves this name to the CSS 4 list, although parseColorToRGB() accepts it.
    EXPECT_FALSE(isColorKeyword(u"RebeccaPurple"));
    EXPECT_TRUE(isCss4OnlyColourName(u"REBECCAPURPLE"));
    EXPECT_FALSE(isCss4OnlyColourName(u"purple"));
    ASSERT_NE(findSystemColourName(u"buttonface"), nullptr);
    // The result has the table's spelling, not the caller's.
    EXPECT_EQ(u8(findSystemColourName(u"buttonface")), "ButtonFace");
    EXPECT_EQ(findSystemColourName(u"ButtonFace2"), nullptr);
}
