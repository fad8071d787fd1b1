// The font-family list and its names: spelling, quoting, duplicates, commas, and the names the
// @font-face rules declare.
#include "CssTestUtil.h"

#include "language/InterpreterW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vtl::test {
namespace {

class StyleCheckerWFontsTest : public CssTest {};

TEST_F(StyleCheckerWFontsTest, FamilyListFindings)
{
    const struct {
        std::u16string_view sheet;
        std::string located;
    } cases[] = {
        {u"p{font-family:Arial, Arial}", "120@1:22+5w"},
        {u"p{font-family:Arial, Helvetica, sans-serif}", ""},
        {u"p{font-family:ariel}", "121@1:15+5w"},
        {u"p{font-family:arielle}", ""},
        {u"p{font-family:\"serif\"}", "130@1:16+5w"},
        {u"p{font-family:3Dfont}", "440@1:15+6"},
        {u"p{font-family:-apple-system, serif}", ""},
        {u"p{font-family:bold}", "409@1:15+4"},
        {u"p{font-family:Arial, \"\"}", "409@1:15+9 433@1:20+1"},
        {u"p{font-family:\"Times, Courier\"}", "2003070800@1:16+14"},
        {u"p{font-family:\" Arial\"}", "457@1:16+6"},
        {u"p{font-family:inherit}", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.sheet));
        readSheet({c.sheet});
        EXPECT_EQ(located(), c.located);
    }
}

TEST_F(StyleCheckerWFontsTest, MessageTexts)
{
    readSheet({u"p{font-family:Arial, Arial} q{font-family:ariel} r{font-family:bold}"});
    EXPECT_EQ(textOf(120), "The font family name \"Arial\" was specified more than once.");
    EXPECT_EQ(textOf(121),
              "Is the font name \"arial\" misspelled as \"ariel\"? The correct spelling is \"arial\". This is a common "
              "mistake.");
    EXPECT_EQ(textOf(409).substr(0, 52), "The value for the \"font-family\" property is invalid.");
}

TEST_F(StyleCheckerWFontsTest, UnquotedNameWithSpacesIsNotedUpToThreeTimes)
{
    readSheet({u"a{font-family:Times New Roman} b{font-family:Courier New} c{font-family:Comic Sans} "
               u"d{font-family:Lucida Console}"});
    EXPECT_EQ(count(2011101806), 3);
    EXPECT_EQ(textOf(2011101806),
              "The font family name \"Times New Roman\" contains one or more space characters. It's recommended that "
              "font family names that contain space characters be enclosed in quotation marks. This message is "
              "displayed up to 3 times.");
}

TEST_F(StyleCheckerWFontsTest, TrailingCommaGoesToTheLeftoverCheck)
{
    readSheet({u"p{font-family:Arial,}"});
    EXPECT_NE(allTexts().find("\",\""), std::string::npos) << allTexts();
    EXPECT_EQ(count(433), 0);
}

TEST_F(StyleCheckerWFontsTest, FontFaceFamilyCountsAsDownloaded)
{
    readSheet({u"@font-face{font-family:\"My Font\"; src:url(a.woff)}"});
    ASSERT_TRUE(engine->interpreter);
    EXPECT_TRUE(engine->interpreter->seenFontNames.contains(u"my font"));
    EXPECT_FALSE(engine->interpreter->seenFontNames.contains(u"inherit"));
}

TEST_F(StyleCheckerWFontsTest, SizeKeywordMisspellings)
{
    readSheet({u"p{font-size:bigger} q{font-size:big}"});
    EXPECT_EQ(textOf(448), "Should this be \"larger\" instead of \"bigger\"?");
    EXPECT_EQ(count(448), 2);
}

TEST_F(StyleCheckerWFontsTest, FontShorthand)
{
    const struct {
        std::u16string_view sheet;
        std::vector<int32_t> errors;
    } cases[] = {
        {u"p{font:italic}", {411, 412, 410}},
        {u"p{font:italic bold 12px/1.5 Arial}", {}},
        {u"p{font:caption}", {}},
        {u"p{font:12px/ Arial}", {410}},
        {u"p{font:12px/}", {412, 410}},
        {u"p{font:bold bold 12px Arial}", {410}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.sheet));
        readSheet({c.sheet});
        for (int32_t number : {410, 411, 412}) {
            const bool expected = std::find(c.errors.begin(), c.errors.end(), number) != c.errors.end();
            EXPECT_EQ(count(number), expected ? 1 : 0) << number << "\n" << allTexts();
        }
    }
    readSheet({u"p{font:italic}"});
    EXPECT_EQ(textOf(411), "The value for the \"font\" property appears to be missing a required 'font-size' value. "
                           "This value must appear before the 'font-family' value.");
    readSheet({u"p{font:normal 12px serif}"});
    EXPECT_EQ(count(2014011001), 1);
    EXPECT_EQ(count(410), 0);
}

TEST_F(StyleCheckerWFontsTest, FontFaceKeywordDescriptors)
{
    readSheet({u"@font-face{font-family:a;src:url(a.woff);font-weight:bolder}"});
    EXPECT_EQ(allTexts().substr(0, 139),
              "The \"font-weight\" descriptor has an invalid value \"bolder\". This descriptor must have one of the "
              "following values: \"normal\", \"bold\", \"100\",") << allTexts();
    readSheet({u"@font-face{font-display:swap; font-style:italic; font-stretch:condensed; font-size:bogus}"});
    EXPECT_EQ(allTexts().find("invalid"), std::string::npos) << allTexts();
    readSheet({u"@font-face{font-display:sometimes}"});
    EXPECT_NE(allTexts().find("\"sometimes\""), std::string::npos) << allTexts();
}

} // namespace
} // namespace vtl::test
