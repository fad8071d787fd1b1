/*
 * Runs tables of short UTF-16 texts through the attribute value predicates and compares each
 * verdict with the one expected. The table rows carry a text, the flags for the call where the
 * predicate takes any, and the result. Every loop uses EXPECT_EQ, so a failing row prints its own
 * text and the rows after it still run.
 */
#include "engine/values/AttValuePredicates.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

using namespace vtl;
using vtl::test::u8;

namespace {

struct Case {
    const char16_t *text;
    uint32_t flags;
    bool expected;
};

} // namespace

TEST(AttValuePredicates, NameTokens)
{
    const Case cases[] = {
        {u"a:b_c-1.2", 0, true}, {u"a b", 0, false},          {u"", 0, false},    {u"a", 1, true},
        {u"ab", 1, false},       {u"\u00e9t\u00e9", 0, true}, {u"a/b", 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isNameTokenText(c.text, c.flags), c.expected) << u8(c.text);
}

TEST(AttValuePredicates, UnquotedValues)
{
    // A vertical tab passes where a tab fails, so the predicate has its own set of spaces and must
    // not be replaced by a general whitespace test.
    const Case cases[] = {
        {u"a=b", 0, false}, {u"a`b", 0, false}, {u"a\vb", 0, true}, {u"", 0, false},   {u"a'", 0, false},
        {u"a>", 0, false},  {u"x/", 0, true},   {u"x", 1, true},    {u"xy", 1, false}, {u"a\tb", 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isValidUnquotedAttributeValue(c.text, c.flags), c.expected) << u8(c.text);
}

TEST(AttValuePredicates, SignedIntegersAndRelativeLengths)
{
    // The number must be nonzero, leading zeros aside: -007 passes and +0 fails. With flag 1 the
    // value is limited as well, not the digit count: -06 passes, while +7 and +12 fail.
    const Case signedCases[] = {
        {u"+3", 0, true},  {u"-007", 0, true}, {u"+0", 0, false},  {u"5", 0, false},   {u"+", 0, false},
        {u"+7", 1, false}, {u"-06", 1, true},  {u"+12", 1, false}, {u"+3x", 0, false},
    };
    for (const Case &c : signedCases)
        EXPECT_EQ(isExplicitlySignedInteger(c.text, c.flags), c.expected) << u8(c.text);
    // A lone asterisk needs no number, but a number that is given must not be zero.
    const Case relative[] = {
        {u"*", 0, true}, {u"2*", 0, true}, {u"02*", 0, true}, {u"0*", 0, false}, {u"2", 0, false}, {u"a*", 0, false},
    };
    for (const Case &c : relative)
        EXPECT_EQ(isRelativeLengthText(c.text), c.expected) << u8(c.text);
}

TEST(AttValuePredicates, HashDelimitedNames)
{
    EXPECT_TRUE(isHashDelimitedName(u"#myvar#"));
    EXPECT_FALSE(isHashDelimitedName(u"#1var#"));
    EXPECT_FALSE(isHashDelimitedName(u"#var"));
    EXPECT_FALSE(isHashDelimitedName(u"##"));
}

TEST(AttValuePredicates, MathMLLengths)
{
    struct MathCase {
        const char16_t *text;
        bool expected;
        bool noUnit;
    };
    const MathCase cases[] = {
        {u"1.5em", true, false},   {u"-.5ex", true, false},         {u"10%", true, false},
        {u"3", true, true},        {u"3 em", false, false},         {u".", false, false},
        {u"2h", false, false},     {u"thinmathspace", true, false}, {u"ThinMathSpace", false, false},
        {u"1.5emx", false, false},
    };
    for (const MathCase &c : cases) {
        // Cleared for each row, so a no-unit bit set for "3" cannot leak into the next one.
        uint32_t out = 0;
        EXPECT_EQ(isMathMLLengthText(c.text, &out), c.expected) << u8(c.text);
        EXPECT_EQ((out & kMathMLNoUnit) != 0, c.noUnit) << u8(c.text);
    }
}
