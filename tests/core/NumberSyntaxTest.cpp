/*
 * Checks the functions that recognise and read numbers in UTF-16 text: general syntax, units,
 * percentages, zeros, HTML integers and hexadecimal ranges. Each test is a table of texts, flags
 * and exact results. Flags mean something different from one function to the next, so a value
 * cannot be carried over between tables. Outputs are often preset to odd values such as 99 or
 * 1234, which shows whether a call writes them or leaves them alone.
 */
#include "core/NumberSyntax.h"
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

using namespace vtl;
using vtl::test::u8;

TEST(NumberSyntax, CheckNumberSyntaxCodes)
{
    struct Case {
        const char16_t *text;
        uint16_t flags;
        int expected;
    };
    // With 0x100 set, 0 means valid and negative codes name the problem; without it, 1 means valid
    // and 0 invalid. Other bits add rules: 0x01 and 0x02 allow leading and trailing space, 0x04
    // allows a minus and 0x08 demands one, 0x10 allows a decimal point and 0x20 demands one, 0x40
    // takes a "%" and 0x80 demands it. 0x200 returns 1 for a percentage above 100, so "100%" gives
    // 0 and "100.5%" gives 1.
    const Case cases[] = {
        {u"12.5", 0x110, 0},   {u"1.2.3", 0x110, -3},       {u"12px", 0x110, -7}, {u"", 0x110, -8},
        {nullptr, 0x110, -9},  {u"-1.5", 0x114, 0},         {u"1-2", 0x114, -2},  {u"--1", 0x114, -2},
        {u".-1", 0x114, -2},   {u"+1", 0x114, -7},          {u"-.5", 0x114, 0},   {u"5.", 0x114, 0},
        {u"-1", 0x110, -7}, // a "-" that is not allowed is other text
        {u"   7", 0x101, 0},   {u"\t\n\f\r 7", 0x101, 0},   {u"\v7", 0x101, -7}, // VT is not HTML white space
        {u"7 ", 0x101, -7},    {u"7 ", 0x103, 0},           {u"50%", 0x1C0, 0},   {u"50", 0x1C0, -6},
        {u"50% ", 0x1C2, 0},   {u"50%", 0x100, -7},         {u"150%", 0x3C0, 1},  {u"100%", 0x3C0, 0},
        {u"100.5%", 0x3D0, 1}, {u"150", 0x340, 0}, // no "%" taken: no percentage test
        {u"", 0x120, -5},      {u".", 0x120, -8},           {u"5", 0x120, -5},    {u"5", 0x108, -4},
        {u"-5", 0x108, 0},     {u"\u0663\u0664", 0x100, 0}, // the digit class goes beyond ASCII
        {u"12", 0x000, 1},     {u"1.2", 0x000, 0},          {nullptr, 0x000, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(checkNumberSyntax(c.text, c.flags, nullptr), c.expected)
            << (c.text ? u8(c.text) : "null") << " flags 0x" << std::hex << c.flags;
}

TEST(NumberSyntax, CheckNumberSyntaxEndOutput)
{
    const char16_t *text = u"2.5s";
    const char16_t *end = nullptr;
    // 0x400 lets other text follow the number, and the end is set to where that text begins:
    // offset 3, the "s".
    EXPECT_EQ(checkNumberSyntax(text, 0x410, &end), 1);
    EXPECT_EQ(end, text + 3);

    const char16_t *trailing = u" 3% x";
    // 0x543 combines 0x400, 0x100, 0x40, 0x02 and 0x01. Space, digit, "%" and space are taken, so
    // the end is at offset 4, the "x".
    EXPECT_EQ(checkNumberSyntax(trailing, 0x543, &end), 0);
    EXPECT_EQ(end, trailing + 4);

    // Preset to a real address, so the null written on failure can be seen. A null text is the
    // exception: there the end is left as it was.
    end = text;
    EXPECT_EQ(checkNumberSyntax(u"1.2.3", 0x010, &end), 0);
    EXPECT_EQ(end, nullptr);
    end = text;
    EXPECT_EQ(checkNumberSyntax(u"x", 0x000, &end), 0);
    EXPECT_EQ(end, nullptr);
    end = text;
    checkNumberSyntax(nullptr, 0x100, &end);
    EXPECT_EQ(end, text);
}

TEST(NumberSyntax, NumberWithUnit)
{
    struct Case {
        const char16_t *text;
        uint32_t flags;
        bool expected;
        uint32_t status;
        std::u16string unit;
    };
    // Status bit 1 reports leading zeros, 2 accompanies the 7 accepted under flag 1, and 4 reports
    // a unit. Flag 2 turns leading zeros into a failure: "010" passes with flags 0 but not with 6.
    // Flag 4 makes the unit known to the caller, yet "10px" still returns false. A text of zeros
    // alone is refused.
    const Case cases[] = {
        {u"7", 3, true, 2, u""},        {u"007", 3, false, 3, u""},   {u"8", 3, false, 0, u""},
        {u"0", 3, false, 0, u""},       {u"000", 0, false, 0, u""},   {u"10px", 6, false, 4, u"px"},
        {u"010PT", 6, false, 4, u"PT"}, {u"10", 6, true, 0, u""},     {u"010", 6, false, 1, u""},
        {u"010", 0, true, 1, u""},      {u"10pxx", 6, false, 0, u""}, {u"10px", 0, false, 0, u""},
        {u"10%", 4, false, 0, u""},     {u"-1", 0, false, 0, u""},    {u"", 0, false, 0, u""},
        {nullptr, 0, false, 0, u""},
    };
    for (const Case &c : cases) {
        // Both outputs start with stale values, since they have to be reset even for null or
        // refused text.
        uint32_t status = 99;
        StrStoreW unit(u"old");
        EXPECT_EQ(parseNumberWithUnit(c.text, &status, c.flags, &unit), c.expected)
            << (c.text ? u8(c.text) : "null") << " flags " << c.flags;
        EXPECT_EQ(status, c.status) << (c.text ? u8(c.text) : "null");
        EXPECT_EQ(unit.view(), c.unit) << (c.text ? u8(c.text) : "null");
    }
    EXPECT_TRUE(parseNumberWithUnit(u"12", nullptr, 0, nullptr));
}

TEST(NumberSyntax, PercentageText)
{
    struct Case {
        const char16_t *text;
        uint32_t flags;
        bool expected;
        uint32_t status;
    };
    // Status 1 marks a fraction, which is accepted only with flag 1 but reported either way.
    // "1000%" is valid with status 2, while "0050%" gets 0, so leading zeros do not count towards
    // it.
    const Case cases[] = {
        {u"50%", 0, true, 0},   {u"0%", 0, true, 0},   {u"1000%", 0, true, 2}, {u"0050%", 0, true, 0},
        {u"1.5%", 0, false, 1}, {u"1.5%", 1, true, 1}, {u".5%", 1, true, 1},   {u"-5%", 1, false, 0},
        {u"%", 0, false, 0},    {u"50", 0, false, 0},  {u"5 %", 1, false, 0},  {u"", 0, false, 0},
        {nullptr, 0, false, 0},
    };
    for (const Case &c : cases) {
        uint32_t status = 99;
        EXPECT_EQ(isPercentageText(c.text, &status, c.flags), c.expected) << (c.text ? u8(c.text) : "null");
        EXPECT_EQ(status, c.status) << (c.text ? u8(c.text) : "null");
    }
}

TEST(NumberSyntax, ZeroTexts)
{
    struct Case {
        const char16_t *text;
        uint32_t flags;
        bool zeroText, zeroNumber;
    };
    // The same flags work in opposite directions. For isZeroText they widen what passes: 1 admits
    // several zeros and 2 a sign. For isZeroNumberText they narrow it. So "-0" gives false and
    // true with flags 0, but true and false with flags 2. Without flags isZeroNumberText also
    // takes empty and blank text as zero; null is refused by both.
    const Case cases[] = {
        {u"0", 0, true, true},     {u"00", 0, false, true},    {u"00", 1, true, true},     {u"-0", 0, false, true},
        {u"-0", 2, true, false},   {u"+000", 3, true, false},  {u"-0.00", 0, false, true}, {u"0.01", 0, false, false},
        {u"  ", 0, false, true},   {u"", 0, false, true},      {u".", 1, false, true},     {u" 0 ", 0, false, true},
        {u"000", 2, false, true},  {u"0.0", 2, false, false},  {u"0", 3, true, false},     {u"0", 4, true, false},
        {u"0px", 1, false, false}, {nullptr, 1, false, false},
    };
    for (const Case &c : cases) {
        std::string label = (c.text ? u8(c.text) : "null") + " flags " + std::to_string(c.flags);
        EXPECT_EQ(isZeroText(c.text, c.flags), c.zeroText) << label;
        EXPECT_EQ(isZeroNumberText(c.text, c.flags), c.zeroNumber) << label;
    }
}

TEST(NumberSyntax, HtmlIntegers)
{
    struct Case {
        const char16_t *text;
        bool expected;
        int32_t value;
        uint32_t status;
    };
    // Status adds 1 for a plus, 2 for text after the number and 4 for a minus, so "  -12abc" gives
    // 6. Too large a number is cut to 2147483647 before the sign is applied, which makes the
    // lowest result -2147483647. On failure the value keeps its 1234 and the status is 0.
    const Case cases[] = {
        {u"  -12abc", true, -12, 6},
        {u"+5", true, 5, 1},
        {u"\t\n42", true, 42, 0},
        {u"-x", false, 1234, 0},
        {u"", false, 1234, 0},
        {u"   ", false, 1234, 0},
        {u"\u0663", false, 1234, 0}, // only ASCII digits count here
        {u"99999999999", true, 2147483647, 0},
        {u"-99999999999", true, -2147483647, 4},
        {nullptr, false, 1234, 0},
    };
    for (const Case &c : cases) {
        int32_t value = 1234;
        uint32_t status = 99;
        EXPECT_EQ(parseHtmlInteger(&value, c.text, &status), c.expected) << (c.text ? u8(c.text) : "null");
        EXPECT_EQ(value, c.value) << (c.text ? u8(c.text) : "null");
        EXPECT_EQ(status, c.status) << (c.text ? u8(c.text) : "null");
    }
}

TEST(NumberSyntax, HtmlNonNegativeIntegers)
{
    struct Case {
        const char16_t *text;
        bool plain; // without status and end outputs
        bool withStatus;
        uint32_t status;
        int32_t value;
    };
    // A plus or trailing text is refused when the caller passes no output that could report it:
    // "12px" and "+12" fail without a status and pass with one.
    const Case cases[] = {
        {u"12", true, true, 0, 12},
        {u"12px", false, true, 2, 12},
        {u"+12", false, true, 1, 12},
        {u" 7", true, true, 0, 7},
        {u"-1", false, false, 0, -1},
        {u"", false, false, 0, -1},
        {u"99999999999", true, true, 0, 2147483647},
        {nullptr, false, false, 0, -1},
    };
    for (const Case &c : cases) {
        std::string label = c.text ? u8(c.text) : "null";
        int32_t value = -1;
        EXPECT_EQ(parseHtmlNonNegativeInteger(&value, c.text, nullptr, nullptr), c.plain) << label;
        // Reset, so that the value checked below comes from the second call.
        value = -1;
        uint32_t status = 99;
        EXPECT_EQ(parseHtmlNonNegativeInteger(&value, c.text, &status, nullptr), c.withStatus) << label;
        EXPECT_EQ(status, c.status) << label;
        EXPECT_EQ(value, c.value) << label;
    }

    const char16_t *text = u"10s";
    const char16_t *end = nullptr;
    // The end output alone is enough to allow trailing text, but not a plus, as the second call
    // shows. The value pointer may be null.
    EXPECT_TRUE(parseHtmlNonNegativeInteger(nullptr, text, nullptr, &end));
    EXPECT_EQ(end, text + 2);
    EXPECT_FALSE(parseHtmlNonNegativeInteger(nullptr, u"+1", nullptr, &end));
}

TEST(NumberSyntax, IntegerSkippingSpace)
{
    struct Case {
        const char16_t *text;
        int32_t value;
        int endOffset;
    };
    // More kinds of space are skipped here than in HTML syntax, among them VT and U+3000. A lone
    // "+" is consumed though no digit follows, so the end is at 1. Out-of-range numbers stop at
    // the limits of int32_t, with the end still after the last digit.
    const Case cases[] = {
        {u"  42:7", 42, 4},
        {u"\v-3x", -3, 3},
        {u"+", 0, 1},
        {u"abc", 0, 0},
        {u"\u3000 8", 8, 3},
        {u"2147483648", 2147483647, 10},
        {u"-2147483648", -2147483647 - 1, 11},
        {u"-9999999999", -2147483647 - 1, 11},
    };
    for (const Case &c : cases) {
        const char16_t *end = nullptr;
        EXPECT_EQ(parseIntegerSkipSpace(c.text, &end), c.value) << u8(c.text);
        EXPECT_EQ(end - c.text, c.endOffset) << u8(c.text);
        EXPECT_EQ(parseIntegerSkipSpace(c.text, nullptr), c.value) << u8(c.text);
    }
    EXPECT_EQ(parseIntegerSkipSpace(nullptr, nullptr), 0);

    const char16_t *text = u" x";
    const char16_t *end = nullptr;
    EXPECT_EQ(wideToLong(text, &end), 0);
    EXPECT_EQ(end, text); // nothing read: the end stays at the start
}

TEST(NumberSyntax, UnicodeRangeHex)
{
    struct Case {
        const char16_t *text;
        uint32_t flags;
        bool expected;
    };
    const Case cases[] = {
        {u"10FFFF", 0, true},  {u"10ffff", 0, true},   {u"110000", 0, false}, {u"1234567", 0, false},
        {u"0", 0, true},       {u"fffff", 0, true},    {u"", 0, false},       {u"4??", 0, false},
        {u"1?????", 1, true},  {u"?????", 1, true},    {u"2?????", 1, false}, {u"4??", 1, true},
        {u"??????", 1, false}, {u"12345??", 1, false}, {u"1?2", 1, false},    {u"12g", 1, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrStoreW(c.text).isUnicodeRangeHex(c.flags), c.expected) << u8(c.text) << " flags " << c.flags;
    // A string created with capacity 0 has no characters to look at and has to be refused like an
    // empty one.
    StrStoreW noBlock(StrStoreW::Capacity{0});
    EXPECT_FALSE(noBlock.isUnicodeRangeHex(1));
}
