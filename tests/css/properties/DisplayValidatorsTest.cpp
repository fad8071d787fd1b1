// The display value and its notes, template strings, font feature and variation settings and
// unicode ranges.
#include "css/CssTestUtil.h"

#include "css/CssCheckFunctions.h"
#include "css/CssCheckRegistry.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <utility>

namespace vtl::test {
namespace {

// Checks how display values, font feature and variation settings and unicode ranges are judged.
// Display cases run a whole sheet and then look at the messages by id, text and position; the
// others hand one declaration straight to a validator and compare how many tokens it took. Each
// case starts from a fresh read, so counts cover only the latest sheet or declaration.
class DisplayValuesTest : public CssTest {
protected:
    // Callables in the pack go on to checkSheet(), which lets a test change engine state ahead of
    // the check, as the prefix case below does.
    template <class... Before>
    void check(std::u16string_view sheet, Before &&...before)
    {
        checkSheet(sheet, std::forward<Before>(before)...);
    }
    // The declaration read and given to the validator; the tokens it took.
    int take(std::u16string_view text, PropertyValueValidator validator)
    {
        StyleObject &d = readDeclaration(text);
        const bool answer = validator(d);
        // -1 marks a refusal, so it can't be mistaken for a token count. The cursor isn't examined
        // on refusal.
        return answer ? int(d.tokenCursor) : -1;
    }
};

TEST_F(DisplayValuesTest, OldFlexboxIsReportedOnceUnlessErrorsArePromoted)
{
    // Two declarations use the old value but one message is expected, placed at the first: column
    // 14 is where its box starts, with length 3.
    check(u"p { display: box } q { display: box }");
    EXPECT_EQ(count(2016110400), 1) << allTexts();
    EXPECT_EQ(textOf(2016110400),
              "The \"box\" value for the \"display\" property is from an old 2009 flexbox syntax. While some browsers "
              "may still (somewhat) support the old syntax, any support could be removed in the future. If possible, "
              "use (or update to) the new syntax. Visit https://css-tricks.com/old-flexbox-and-new-flexbox/ for more "
              "information. This message is displayed only once.");
    EXPECT_NE(located().find("2016110400@1:14+3w"), std::string::npos) << located();
    // The value is valid: no invalid-value message.
    EXPECT_EQ(count(2009121100), 0) << allTexts();

    // With this state bit set, the limit is lifted: the two -ms-flexbox values give two messages,
    // and their text must lose the "only once" sentence.
    check(u"p { display: -webkit-box } q { display: -ms-flexbox } b { display: -ms-flexbox }",
          [&] { engine->stateWord |= enginestate::kVendorPrefixesNotSilent; });
    EXPECT_EQ(count(2016110414), 1) << allTexts();
    EXPECT_EQ(count(2017102337), 2) << allTexts();
    EXPECT_EQ(textOf(2017102337).find("only once"), std::string::npos) << allTexts();
}

TEST_F(DisplayValuesTest, RubyMarkerAndCompactNotes)
{
    check(u"p { display: ruby-text } q { display: ruby } a { display: marker } b { display: compact }");
    // The [610] note only under its program flag.
    EXPECT_EQ(count(2009111705), checker->programFlag(610) ? 1 : 0) << allTexts();
    // The text can only be compared when the note was posted, so this follows the same flag as the
    // count above.
    if (checker->programFlag(610)) {
        EXPECT_TRUE(textOf(2009111705).starts_with("[610] The \"ruby\" values for the \"display\" property are "))
            << allTexts();
    }
    EXPECT_EQ(count(2009121102), 1) << allTexts();
    EXPECT_EQ(count(2014091703), 1) << allTexts();
    // Without accessibility checking, no ruby markup advice.
    EXPECT_EQ(count(2014091701), 0) << allTexts();
}

TEST_F(DisplayValuesTest, TemplateStrings)
{
    // Two columns in the first row against three in the second. The reported column 20 is the a of
    // "abc", just inside the quote at column 19.
    check(u"p { display: \"aa\" \"abc\" }");
    EXPECT_EQ(count(2010043002), 1) << allTexts();
    EXPECT_EQ(textOf(2010043002),
              "This template <string> has 3 columns but the first template <string> has 2 columns. If this is "
              "wanted, then we recommend padding the missing columns with '.' to avoid this message. Note: "
              "Technically this is not an error as rows with fewer columns than other rows are implicitly padded "
              "with the '.' character.");
    EXPECT_NE(located().find("2010043002@1:20+3w"), std::string::npos) << located();
    EXPECT_EQ(count(2009121100), 0) << allTexts();

    check(u"p { display: \"a1\" }");
    EXPECT_EQ(count(2010043003), 1) << allTexts();

    // inline followed by a template; a missing and a bad row height; column widths against columns.
    check(u"p { display: inline \"ab\" \"cd\" / 10px 1px 2px 3px } q { display: \"ab\" / }"
          u" a { display: \"ab\" / red } b { display: \"abc\" 10px }");
    // In the first declaration 10px after the slash is the row height, which leaves 1px 2px 3px as
    // three widths for two columns.
    EXPECT_EQ(count(2010050300), 1) << allTexts();
    EXPECT_EQ(count(2010043000), 1) << allTexts();
    EXPECT_EQ(count(2010043001), 1) << allTexts();
    // No slash precedes 10px here, so it counts as a column width: one width against the three
    // columns of "abc".
    EXPECT_EQ(count(2010050307), 1) << allTexts();
    EXPECT_TRUE(textOf(2010050307)
                    .starts_with("This template specifies only 1 column widths but the maximum "
                                 "number of columns is 3."))
        << allTexts();
    EXPECT_EQ(count(2009121100), 0) << allTexts();

    // Not a display value at all.
    check(u"p { display: blocky }");
    // Either id is accepted, but exactly one message must come.
    EXPECT_EQ(count(2009121100) + count(2009121101), 1) << allTexts();
}

TEST_F(DisplayValuesTest, FontFeatureTags)
{
    // The four tokens are "liga", on, the comma and "xyzw". An unknown tag of four characters is
    // still taken and only draws a warning.
    StyleObject &d = readDeclaration(u"font-feature-settings: \"liga\" on, \"xyzw\"");
    EXPECT_TRUE(matchFontFeatureTagList(d));
    EXPECT_EQ(d.tokenCursor, 4u);
    EXPECT_EQ(count(2018090402), 1) << allTexts();
    EXPECT_EQ(textOf(2018090402),
              "The OpenType feature tag \"xyzw\" is not a recognized feature tag. Ensure that this feature tag is "
              "correct. Visit https://learn.microsoft.com/typography/opentype/spec/featurelist for a list of "
              "features.");

    // A taken value of -1 means refused. "cv00" has the right length but is not a known tag, so it
    // is taken with a warning; "ligat" has five characters and is refused without one. After
    // "kern", red is no setting and stays unread, giving 1.
    const struct {
        const char16_t *text;
        int taken;
        int warnings;
    } cases[] = {
        {u"font-feature-settings: \"cv01\" 2", 2, 0},
        {u"font-feature-settings: \"cv00\"", 1, 1},
        {u"font-feature-settings: \"ligat\"", -1, 0},
        {u"font-feature-settings: liga", -1, 0},
        {u"font-feature-settings: normal", 1, 0},
        // A comma with nothing after it is left for the leftover check.
        {u"font-feature-settings: \"smcp\" off,", 2, 0},
        {u"font-feature-settings: \"kern\" red", 1, 0},
    };
    for (const auto &c : cases) {
        // take() must run before the count below, which reads the messages of this declaration.
        EXPECT_EQ(take(c.text, matchFontFeatureTagList), c.taken) << u8(StrStoreW(c.text));
        EXPECT_EQ(count(2018090402), c.warnings) << u8(StrStoreW(c.text));
    }
    EXPECT_EQ(findRegisteredValidator(u"font-feature-settings"), &matchFontFeatureTagList);
}

TEST_F(DisplayValuesTest, VariationSettingsAndUnicodeRanges)
{
    EXPECT_EQ(take(u"font-variation-settings: \"wght\" 400, \"wdth\" 75.5", matchFontVariationSettingsValue), 5);
    EXPECT_EQ(take(u"font-variation-settings: \"wght\"", matchFontVariationSettingsValue), -1);
    // The second pair lacks its number, so the cursor stands after the first pair, before the
    // comma: 2 tokens, not 4.
    EXPECT_EQ(take(u"font-variation-settings: \"wght\" 4, \"wdth\"", matchFontVariationSettingsValue), 2);

    const struct {
        const char16_t *text;
        bool valid;
    } ranges[] = {
        {u"unicode-range: U+0025-00FF", true}, {u"unicode-range: u+4??", true},
        {u"unicode-range: u+10FFFF", true},    {u"unicode-range: u+00FF-0025", false},
        {u"unicode-range: u+110000", false},   {u"unicode-range: u+4?\?-50", false},
        {u"unicode-range: \"u+41\"", false},   {u"unicode-range: 0041", false},
    };
    for (const auto &r : ranges)
        EXPECT_EQ(take(r.text, matchUnicodeRangeItem), r.valid ? 1 : -1) << u8(StrStoreW(r.text));
    // Comparing addresses proves that the name leads to this very function, not just to one with
    // equal answers.
    EXPECT_EQ(findItemCheck(u"matchUnicodeRangeItem"), &matchUnicodeRangeItem);
}

} // namespace
} // namespace vtl::test
