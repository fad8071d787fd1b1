/*
 * Checks colour arithmetic, conversion from HSL, hex parsing, text formatting and the CSS name
 * table. Colours are 0xRRGGBB numbers, and the tests that set the top byte expect it to be
 * ignored. Formatting is driven by a ColorTextRequest: the caller fills in colour, flags and
 * optional HSL values, and the text is written into the request itself. Parsing reports success by
 * its return value but may already have written some channels when it fails.
 */
#include "core/Colour.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vtl::ColorTextRequest;
using vtl::StrStoreW;
using vtl::test::u8;

TEST(Colour, BrightnessDifferenceContrast)
{
    // The channels are weighted: 255 × 0.299 gives 76.245 for red, and 255 × 0.114 gives 29.07 for
    // blue.
    EXPECT_FLOAT_EQ(vtl::colorBrightness(0xFFFFFF), 255.0f);
    EXPECT_FLOAT_EQ(vtl::colorBrightness(0xFF0000), 76.245f);
    EXPECT_FLOAT_EQ(vtl::colorBrightness(0x0000FF), 29.07f);
    EXPECT_FLOAT_EQ(vtl::colorBrightness(0xAB000000), 0.0f); // the top byte is ignored

    // The difference is the sum over the three channels: 3 × 255 is 765, and 0x20 + 0 + 0x20 is
    // 64.
    EXPECT_EQ(vtl::colorDifference(0x000000, 0xFFFFFF), 765);
    EXPECT_EQ(vtl::colorDifference(0x102030, 0x302010), 64);
    EXPECT_EQ(vtl::colorDifference(0xFF123456, 0x123456), 0);

    // White on black is (1 + 0.05) / (0 + 0.05) = 21, whichever colour comes first.
    EXPECT_NEAR(vtl::colorContrastRatio(0x000000, 0xFFFFFF), 21.0f, 1e-4);
    EXPECT_NEAR(vtl::colorContrastRatio(0xFFFFFF, 0x000000), 21.0f, 1e-4);
    EXPECT_FLOAT_EQ(vtl::colorContrastRatio(0x336699, 0x336699), 1.0f);
    const float grey = vtl::colorContrastRatio(0xFFFFFF, 0x777777);
    EXPECT_NEAR(grey, 4.48f, 0.01f);
    // This grey falls just short of 4.5, the WCAG minimum for normal text, so the ratio must not
    // be rounded up to it.
    EXPECT_LT(grey, 4.5f);
    // Dark channels take the linear branch.
    EXPECT_NEAR(vtl::colorContrastRatio(0x000000, 0x0A0A0A), (0.05f + 10 / 255.0f / 12.92f) / 0.05f, 1e-4);
}

TEST(Colour, HslToRgb)
{
    struct Case {
        double h, s, l;
        uint32_t expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Hues wrap around the circle: 480 acts as 120 and -120 as 240, while an infinite hue acts as
    // 0. Lightness outside 0 to 1 is clamped to black or white. For hue 30 at lightness 0.75 green
    // is 191.25 and blue 127.5, which round to 0xBF and 0x80.
    const Case cases[] = {
        {0, 1, 0.5, 0xFF0000},   {120, 1, 0.5, 0x00FF00}, {480, 1, 0.5, 0x00FF00}, {-120, 1, 0.5, 0x0000FF},
        {240, 1, 0.5, 0x0000FF}, {37, 0.4, 1, 0xFFFFFF},  {200, 1, 0, 0x000000},   {0, 0, 0.5, 0x808080},
        {300, 1, 0.5, 0xFF00FF}, {30, 1, 0.75, 0xFFBF80}, {720, 1, 0.5, 0xFF0000}, {1e300, 0, 1, 0xFFFFFF},
        {inf, 1, 0.5, 0xFF0000}, {0, 1, 1.5, 0xFFFFFF},   {0, 1, -0.5, 0x000000},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vtl::hslToRgb(c.h, c.s, c.l), c.expected) << c.h << " " << c.s << " " << c.l;
}

TEST(Colour, ParseHexDigits)
{
    struct Case {
        const char16_t *text;
        int count;
        bool ok;
        int32_t r, g, b;
        double alpha;
    };
    // Short forms double each digit, so the alpha digit 8 becomes 0x88, which is 136 / 255. A
    // count of 5 is refused before anything is written.
    const Case cases[] = {
        {u"f00", 3, true, 255, 0, 0, 1.0},
        {u"F008", 4, true, 255, 0, 0, 136 / 255.0},
        {u"12345678", 6, true, 0x12, 0x34, 0x56, 1.0}, // only the first six are read
        {u"123456cc", 8, true, 0x12, 0x34, 0x56, 0xcc / 255.0},
        {u"aBc", 3, true, 0xaa, 0xbb, 0xcc, 1.0},
        {u"12345g", 6, false, 0x12, 0x34, -1, -1}, // red and green were written
        {u"1g2", 3, false, 0x11, -1, -1, -1},
        {u"12", 3, false, 0x11, 0x22, -1, -1}, // the terminator ends it
        {u"123456", 5, false, -1, -1, -1, -1},
        {u"1234", 8, false, 0x12, 0x34, -1, -1},
        {nullptr, 3, false, -1, -1, -1, -1},
    };
    for (const Case &c : cases) {
        // The -1 values reveal which outputs a failed call has already written. For "1g2" red is
        // 0x11 and the rest stay at -1, so a caller must not use them after a false result.
        int32_t r = -1, g = -1, b = -1;
        double alpha = -1;
        EXPECT_EQ(vtl::parseHexColorDigits(c.text, c.count, r, g, b, alpha), c.ok) << (c.text ? u8(c.text) : "null");
        EXPECT_EQ(r, c.r) << (c.text ? u8(c.text) : "null");
        EXPECT_EQ(g, c.g) << (c.text ? u8(c.text) : "null");
        EXPECT_EQ(b, c.b) << (c.text ? u8(c.text) : "null");
        EXPECT_DOUBLE_EQ(alpha, c.alpha) << (c.text ? u8(c.text) : "null");
    }
}

TEST(Colour, FormatText)
{
    struct Case {
        uint32_t colour;
        int32_t flags;
        const char *expected;
    };
    // Flag 0x02 prefers the short form and falls back to six digits, while 0x20 gives an empty
    // text when there is no short form. 0x123456 has none because its digit pairs are unequal.
    // 0x04 adds the long form to the short one and changes nothing alone. 0x08 asks for the list
    // and wins over 0x20.
    const Case cases[] = {
        {0xFF0000, 0x00, "#FF0000"},
        {0xFF0000, 0x01, "#ff0000"},
        {0xFF0000, 0x02, "#F00"},
        {0xFF0000, 0x03, "#f00"},
        {0xFF0000, 0x06, "#F00 or #FF0000"},
        {0xAABBCC, 0x07, "#abc or #aabbcc"},
        {0xFF0000, 0x04, "#FF0000"},
        {0xFF0000, 0x10, "rgb(255,0,0)"},
        {0xFF0000, 0x20, "#F00"},
        {0xFF0000, 0x21, "#f00"},
        {0xFF0000, 0x08, "rgb(255,0,0), #FF0000, or #F00"},
        {0xFF0000, 0x09, "rgb(255,0,0), #FF0000, or #F00"}, // the list ignores the case flag
        {0x123456, 0x20, ""},
        {0x123456, 0x02, "#123456"},
        {0x123456, 0x06, "#123456"},
        {0x123456, 0x08, "rgb(18,52,86) or #123456"},
        {0x123456, 0x80, ""}, // no hsl values
        {0x00000A, 0x01, "#00000a"},
        {0xFF00FF00, 0x00, "#00FF00"},
        {0x000000, 0x28, "rgb(0,0,0), #000000, or #000"},
        {0xFF0000, 0x48, "rgb(255,0,0), #FF0000, or #F00"}, // hasHsl is false
    };
    for (const Case &c : cases) {
        ColorTextRequest request;
        request.colour = c.colour;
        request.flags = c.flags;
        // Old text must be replaced even where the expected result is empty.
        request.text = u"stale";
        EXPECT_EQ(&vtl::formatColorText(request), &request.text);
        EXPECT_EQ(u8(request.text), c.expected) << std::hex << c.colour << " flags " << c.flags;
    }
}

TEST(Colour, FormatHsl)
{
    struct Case {
        double h, s, l;
        int32_t flags;
        const char *expected;
    };
    // Flag 0x40 puts the HSL form at the head of the list, and 0x80 gives it alone. The values are
    // printed as supplied and not worked out from the colour, which is why hue 12.5 can stand
    // beside 0xFF0000.
    const Case cases[] = {
        {0, 100, 50, 0x48, "hsl(0,100%,50%), rgb(255,0,0), #FF0000, or #F00"},
        {0, 100, 50, 0x80, "hsl(0,100%,50%)"},
        {12.5, 33.49, -0.5, 0x80, "hsl(13,33%,-1%)"}, // halves away from zero
        {0, 100, 50, 0x08, "rgb(255,0,0), #FF0000, or #F00"},
    };
    for (const Case &c : cases) {
        ColorTextRequest request;
        request.colour = 0xFF0000;
        request.flags = c.flags;
        request.hue = c.h;
        request.saturation = c.s;
        request.lightness = c.l;
        request.hasHsl = true;
        EXPECT_EQ(u8(vtl::formatColorText(request)), c.expected) << "flags " << c.flags;
    }

    StrStoreW out(u"old");
    EXPECT_EQ(&vtl::setColorHexText(out, 0xabcdef), &out);
    EXPECT_EQ(u8(out), "#ABCDEF");
}

TEST(Colour, CssColourNamesLookUpIgnoringCase)
{
    const auto all = vtl::cssColourNames();
    ASSERT_EQ(all.size(), 148u);
    EXPECT_EQ(all.front().name, std::u16string_view(u"aliceblue"));
    EXPECT_EQ(all.back().name, std::u16string_view(u"yellowgreen"));
    // The strict comparison proves ascending order and also that no name occurs twice.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].name, all[i].name) << "table out of order at " << i;

    struct Case {
        const char16_t *name;
        const char16_t *hex; // null: not a colour name
        uint32_t value;
    };
    // "re" and "redx" show that neither a prefix nor a longer word matches, and "zzz" sorts after
    // the last name.
    const Case cases[] = {
        {u"RebeccaPurple", u"#663399", 0x663399},
        {u"rebeccapurple", u"#663399", 0x663399},
        {u"ALICEBLUE", u"#F0F8FF", 0xF0F8FF},
        {u"YellowGreen", u"#9ACD32", 0x9ACD32},
        {u"grey", u"#808080", 0x808080},
        {u"darkslategrey", u"#2F4F4F", 0x2F4F4F},
        {u"red", u"#FF0000", 0xFF0000},
        {u"redx", nullptr, 0},
        {u"re", nullptr, 0},
        {u"", nullptr, 0},
        {u"transparent", nullptr, 0},
        {u"zzz", nullptr, 0},
    };
    for (const Case &c : cases) {
        const vtl::ColourName *row = vtl::findCssColourName(c.name);
        // A missing name ends this round here, since the checks below read through the pointer.
        if (!c.hex) {
            EXPECT_EQ(row, nullptr) << u8(StrStoreW(c.name));
            continue;
        }
        ASSERT_NE(row, nullptr) << u8(StrStoreW(c.name));
        EXPECT_EQ(row->hex, std::u16string_view(c.hex));
        EXPECT_EQ(row->value, c.value);
    }
}
