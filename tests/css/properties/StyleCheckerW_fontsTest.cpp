// The font-family list and its names: spelling, quoting, duplicates, commas, and the names the
// @font-face rules declare.
#include "css/CssTestUtil.h"

#include "language/InterpreterW.h"
#include "options/OptionFlags.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vtl::test {
namespace {

class StyleCheckerWFontsTest : public CssTest {};

TEST_F(StyleCheckerWFontsTest, FamilyListFindings)
{
    // An expected entry reads number@line:column+length, with w for a warning and m for a message
    // at the end. In the first row the value starts at column 15, after the 14 characters of
    // "p{font-family:", so 1020715165 covers the 12 characters of "Arial, Arial" and 120 marks the
    // second Arial at column 22. The quoted serif is marked at column 16, inside its quotes, while
    // an unknown quoted name such as " Arial" is marked with them, 8 characters in all.
    const struct {
        std::u16string_view sheet;
        std::string located;
    } cases[] = {
        // With the findings of the configuration's font checks on the whole list (2008122901 and
        // 2006051202: fonts that may be missing; 1020715165: no generic family last).
        {u"p{font-family:Arial, Arial}", "1020715165@1:15+12w 120@1:22+5w"},
        {u"p{font-family:Arial, Helvetica, sans-serif}", ""},
        {u"p{font-family:ariel}", "2008122901@1:15+5w 121@1:15+5w"},
        {u"p{font-family:arielle}", "2008122901@1:15+7w"},
        {u"p{font-family:\"serif\"}", "130@1:16+5w"},
        {u"p{font-family:3Dfont}", "2008122901@1:15+6w 440@1:15+6"},
        {u"p{font-family:-apple-system, serif}", "2006051202@1:15+20m"},
        // Names that the grammar takes are no errors, however unlikely.
        {u"p{font-family:bold}", ""},
        {u"p{font-family:Arial, \"\"}", "1020715165@1:15+9w"},
        {u"p{font-family:\"Times, Courier\"}", "2008122901@1:15+16w"},
        {u"p{font-family:\" Arial\"}", "2008122901@1:15+8w"},
        {u"p{font-family:12px}", "2008122901@1:15+4w 440@1:15+4"},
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
    readSheet({u"p{font-family:Arial, Arial} q{font-family:ariel} r{font-family:Arial,}"});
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
    // Four names qualify and three are reported, so the limit is what stops Lucida Console. The
    // text below is that of the first one, Times New Roman.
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
    // The declared "My Font" is found under its lower-case form without quotes, so a lookup has to
    // fold case first.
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
    // The vector lists which of 410, 411 and 412 must appear; its order does not matter. With 411
    // for a missing size, italic alone lacks size and family and gets all three, while "12px/" has
    // its size and so gets 412 and 410.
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
    // bolder is a valid value of the font-weight property but not of the descriptor, which has no
    // inherited weight to be bolder than.
    readSheet({u"@font-face{font-family:a;src:url(a.woff);font-weight:bolder}"});
    EXPECT_EQ(allTexts().substr(0, 139),
              "The \"font-weight\" descriptor has an invalid value \"bolder\". This descriptor must have one of the "
              "following values: \"normal\", \"bold\", \"100\",")
        << allTexts();
    // This rule lacks a family and a source, so it has messages; the test asks just that none of
    // them contains the word invalid.
    readSheet({u"@font-face{font-display:swap; font-style:italic; font-stretch:condensed; font-size:bogus}"});
    EXPECT_EQ(allTexts().find("invalid"), std::string::npos) << allTexts();
    readSheet({u"@font-face{font-display:sometimes}"});
    EXPECT_NE(allTexts().find("\"sometimes\""), std::string::npos) << allTexts();
}

// The descriptors of today: ranges of weight, stretch and oblique angles (variable fonts), tech()
// and format keywords in src, and the metric overrides, each with its grammar; what the grammar
// refuses is still an error.
TEST_F(StyleCheckerWFontsTest, FontFaceDescriptorsOfToday)
{
    // Each entry is put behind a family and a source that are already complete, so that a missing
    // required descriptor cannot add an error of its own. Entries that repeat src or font-family
    // stay free of errors too.
    for (const std::u16string_view descriptors :
         {u"font-weight:100 900", u"font-weight:bold 900", u"font-stretch:75% 125%", u"font-stretch:condensed expanded",
          u"font-style:oblique 0deg 20deg", u"font-style:oblique 10deg",
          u"src:url(a.woff2) format(\"woff2\") tech(variations), url(a.woff) format(woff), local(Open Sans)",
          u"src:url(a.ttf) format(truetype) tech(color-COLRv1, features-opentype)", u"size-adjust:90%",
          u"ascent-override:90%", u"descent-override:normal", u"line-gap-override:0%",
          u"font-family:Open Sans Variable"}) {
        SCOPED_TRACE(u8(descriptors));
        readSheet({u"@font-face{font-family:a;src:url(a.woff);" + std::u16string(descriptors) + u"}"});
        EXPECT_EQ(locatedErrors(), "") << allTexts();
    }
    // Each entry breaks its grammar in one place: three weights where a range has two, a length
    // where a percentage belongs, an unknown technology, or a keyword the descriptor does not
    // take.
    for (const std::u16string_view descriptors :
         {u"font-weight:100 900 950", u"font-stretch:10px", u"size-adjust:10px", u"ascent-override:auto",
          u"src:url(a.woff) tech(bogus)", u"line-gap-override:inherit"}) {
        SCOPED_TRACE(u8(descriptors));
        readSheet({u"@font-face{font-family:a;src:url(a.woff);" + std::u16string(descriptors) + u"}"});
        EXPECT_NE(locatedErrors(), "") << allTexts();
    }
    readSheet({u"@font-face{font-family:a;src:url(a.woff);size-adjust:10px}"});
    EXPECT_EQ(allTexts().find("The value \"10px\" for the \"size-adjust\" descriptor of @font-face is invalid. Its "
                              "syntax is: <percentage>."),
              0u)
        << allTexts();
}

TEST_F(StyleCheckerWFontsTest, ConfigurationFontChecksOnTheList)
{
    auto sheet = [&](std::u16string_view text, bool extended) {
        prepareSheet({text});
        setEngineOption(*engine, 1001, optflag::kExtendedMessages.mask, extended);
        checker->checkStyleSheet();
    };
    // Fonts that may be missing: unknown ones as a warning, known ones as a message with what the
    // configuration knows of them; each font once a document.
    sheet(u"p{font-family:Foo, serif} q{font-family:Foo, serif}", true);
    EXPECT_EQ(located(), "2008122901@1:15+10w");
    EXPECT_EQ(textOf(2008122901), "The following font may not be available on a significant number of browsers: "
                                  "\"Foo\". Not recognized at all (check spelling): \"Foo\". If the font(s) are "
                                  "downloaded, then this should be OK.");
    sheet(u"p{font-family:Consolas, Foo, monospace}", false);
    EXPECT_TRUE(textOf(2008122901)
                    .starts_with("The following fonts may not be available on a significant number of "
                                 "browsers: \"Consolas\", \"Foo\". Not recognized at all (check "
                                 "spelling): \"Foo\". Consolas is a monospace"))
        << allTexts();
    sheet(u"p{font-family:Consolas, monospace}", false);
    EXPECT_EQ(located(), "2006051202@1:15+19m");
    // A name written again is warned of where it stands and named once in the list's findings.
    sheet(u"p{font-family:Foo, foo, Bar, serif}", false);
    // The list is 20 characters from column 15, and the second foo starts at 15 + 5 = 20; names
    // are compared without regard to case.
    EXPECT_EQ(located(), "2006051902@1:15+20w 2008122901@1:15+20w 120@1:20+3w");
    EXPECT_TRUE(textOf(2008122901)
                    .starts_with("The following fonts may not be available on a significant number of "
                                 "browsers: \"Foo\", \"Bar\"."))
        << allTexts();
    // A web-safe font beside them silences the check; a font of an @font-face rule is available.
    sheet(u"p{font-family:Consolas, Arial, sans-serif}", false);
    EXPECT_EQ(located(), "");
    sheet(u"@font-face{font-family:Foo; src:url(a.woff)} p{font-family:Foo, serif}", false);
    EXPECT_EQ(count(2008122901) + count(2006051202), 0) << allTexts();
    // The font shorthand's family list is checked alike.
    sheet(u"p{font:12px Foo, serif}", false);
    // The span is the whole shorthand value from column 8, size included: "12px Foo, serif" has 15
    // characters.
    EXPECT_EQ(located(), "2008122901@1:8+15w");

    // Typefaces of several families, at the value.
    sheet(u"p{font-family:Georgia, Webdings, Foo}", false);
    EXPECT_NE(located().find("2006051902@1:15+22w"), std::string::npos) << located();
    EXPECT_TRUE(textOf(2006051902).starts_with("Typefaces from more than one family were given.")) << allTexts();
    // A var() stands for names unknown here, its fallback's commas included.
    sheet(u"p{font-family:var(--a, var(--b, var(--c))), Foo, var(--d), serif}", false);
    // The commas inside the nested var() calls must not split the list, or pieces of the fallback
    // would be reported as font names.
    EXPECT_EQ(count(2016052304), 0) << allTexts();
    EXPECT_TRUE(textOf(2008122901)
                    .starts_with("The following font may not be available on a significant number of "
                                 "browsers: \"Foo\". Not recognized at all (check spelling): \"Foo\"."))
        << allTexts();
    // Generic families are never unrecognised typefaces.
    sheet(u"p{font-family:Foo, Bar, system-ui, ui-rounded}", false);
    EXPECT_EQ(textOf(2006051902), "The following typefaces were not recognized (check spelling): \"Foo\", \"Bar\".")
        << allTexts();
}

TEST_F(StyleCheckerWFontsTest, GenericFamilyLastAndCommonLookAndFeel)
{
    // Group 1001 controls the longer message texts and bit 0x20 of group 1021 the Common Look and
    // Feel check, which is off unless a call asks for it.
    auto sheet = [&](std::u16string_view text, bool extended, bool clf = false) {
        prepareSheet({text});
        setEngineOption(*engine, 1001, optflag::kExtendedMessages.mask, extended);
        setEngineOption(*engine, 1021, 0x20, clf);
        checker->checkStyleSheet();
    };
    sheet(u"p{font-family:Georgia} q{font-family:Georgia, serif} s{font-family:Times, Georgia}", false);
    // The middle rule ends in serif and is not reported. The third rule starts at column 54, so
    // its value starts at 54 + 14 = 68.
    EXPECT_EQ(located(), "1020715165@1:15+7w 1020715165@1:68+14w");
    EXPECT_EQ(textOf(1020715165), "A generic font family name should usually be specified as the last font family "
                                  "name. This message is displayed up to 10 times.");
    sheet(u"p{font-family:Georgia}", true);
    EXPECT_EQ(textOf(1020715165), "A generic font family name should usually be specified as the last font family "
                                  "name. If the preceding font family names are not available then the browser "
                                  "should fall back to the generic font family name. The generic font family names "
                                  "are serif, sans-serif, cursive, fantasy, and monospace. Be sure not to use quotes "
                                  "around generic font family names. This message is displayed up to 10 times.");
    sheet(u"p{font-family:Courier, fixed}", true);
    // A last name of fixed replaces number 1020715165 by 2017021600, and the long explanation is
    // absent even with the extended option on.
    EXPECT_EQ(located(), "2017021600@1:15+14w");
    EXPECT_EQ(textOf(2017021600), "A generic font family name should usually be specified as the last font family "
                                  "name. Note: \"fixed\" should probably be \"monospace\" (without the quotes). This "
                                  "message is displayed up to 10 times.");
    // Ten times a document.
    std::u16string many;
    // Eleven rules, one more than the limit, are needed to show that the count stops at ten.
    for (int i = 0; i < 11; ++i)
        many += u"p{font-family:Georgia} ";
    sheet(many, false);
    EXPECT_EQ(count(1020715165), 10);

    // Common Look and Feel: only with its option, from the first name to the end of the list.
    sheet(u"p{font-family:Verdana, sans-serif}", false);
    EXPECT_EQ(count(2009081004), 0);
    sheet(u"p{font-family: Verdana, sans-serif }", false, true);
    // The spaces at both ends of the value are outside the span, which starts at column 16 and has
    // 19 characters.
    EXPECT_EQ(located(), "2009081004@1:16+19m");
}

TEST_F(StyleCheckerWFontsTest, FontShorthandCss3Note)
{
    // An empty sheet provides an engine and a checker without findings of its own, so that
    // checkFontShorthand can be called directly.
    prepareSheet({u""});
    // Builds one font declaration by hand and passes it to the check, with the CSS3 flag set as
    // the caller says. The result and flags handed to the check are dropped; what matters is the
    // messages, which add up over calls until the next prepareSheet.
    auto font = [&](std::u16string_view value, bool css3) {
        StyleObject declaration(engine);
        declaration.setPropertyName(u"font");
        declaration.setValueFromToken(locatedText(value));
        if (css3)
            declaration.flags |= declflag::kCss3Value;
        int32_t result = 0;
        uint32_t flags = 0;
        checker->checkFontShorthand(result, flags, declaration, 0, 0);
    };
    setEngineOption(*engine, 1007, 610, true);
    font(u"12px serif", false);
    font(u"12px", true);
    EXPECT_EQ(count(2009111806), 0) << allTexts();
    // Every browser of today reads the CSS3 font shorthand: no note that some may not.
    for (int i = 0; i < 4; ++i)
        font(u"bold 12px serif", true);
    EXPECT_EQ(count(2009111806), 0);
    // A fresh document clears the earlier messages before the same check is tried with the option
    // off.
    prepareSheet({u""});
    setEngineOption(*engine, 1007, 610, false);
    font(u"bold 12px serif", true);
    EXPECT_EQ(count(2009111806), 0);
}

} // namespace
} // namespace vtl::test
