// The colour functions: which arguments make a colour, the colour kept for the contrast checks,
// the errors at their places and the notes with their limits.
#include "css/CssTestUtil.h"

#include "css/checks/PropertyChecks.h"
#include "css/syntax/StyleFunctionCheck.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Runs the colour-function check on single function texts and compares its silent verdict, the
// colour left in checker->lastColorRgb and the located findings. check() goes over each text
// twice, first silently and then reporting, and takes the verdict from the first pass and the
// colour and findings from the second. Messages stay in the store after it returns, so a test can
// read their wording until the next check() prepares a new sheet. Tests that need several calls in
// one validation, or the entry that takes a function token, prepare the sheet themselves.
class ColourFunctionsTest : public CssIdTest {
protected:
    struct Outcome {
        // The silent answer: whether the arguments make a colour.
        bool valid = false;
        // The value 0xRRGGBB when the colour is known, -1 when the arguments are accepted but the
        // colour cannot be told, as with var(), and -2 when the check wrote nothing.
        int32_t rgb = -2;
        // The findings of the reporting check, in the store's order (by place).
        std::string found;
    };

    // Each text is checked in a fresh validation, so that the notes' counters start at 0.
    Outcome check(std::u16string_view text, uint32_t extra = 0)
    {
        prepareSheet({u"p{}"});
        Outcome out;
        // The name is everything before the first parenthesis, in the text's own case, so "RGBA("
        // reaches the check in capitals.
        const std::u16string_view name = text.substr(0, text.find(u'('));
        StrStoreEx silent = locatedText(text);
        // The silent pass has to come first: after the reporting pass the store could hold
        // findings, and the test for an empty store below would prove nothing about silence.
        out.valid = checkStyleFunctionText(engine, nullptr, &silent, name, nullptr, nullptr, nullptr, nullptr,
                                           0x220 | fnrequest::kSilent | extra);
        EXPECT_EQ(located(), "") << "silent";
        // Reset between the passes, so that a colour read afterwards can only come from the
        // reporting one.
        checker->lastColorRgb = -2;
        StrStoreEx reported = locatedText(text);
        checkStyleFunctionText(engine, nullptr, &reported, name, nullptr, nullptr, nullptr, nullptr, 0x220 | extra);
        out.rgb = checker->lastColorRgb;
        out.found = located();
        return out;
    }
};

TEST_F(ColourFunctionsTest, ArgumentsColoursAndFindings)
{
    // Percentages are rounded and plain numbers cut: 50% of 255 is 127.5 and gives 0x80, while the
    // number 127.5 gives 0x7F. A component out of range makes the function invalid, yet the colour
    // is still kept with the value clamped: 300 becomes 0xFF and -5 becomes 0. Even calc(255) or
    // an alpha of calc(0.5) leaves the colour at -1, since the check does not work the expression
    // out.
    const struct {
        const char16_t *text;
        bool valid;
        int32_t rgb; // -2: left as it was
        // Each finding reads number@line:column+length, with a letter after some of them. For
        // rgb(255,0%,0) the place is 1:5+8: the arguments start at column 5, after the four
        // characters "rgb(", and are eight characters long.
        const char *found;
    } cases[] = {
        {u"rgb(255,0,0)", true, 0xFF0000, ""},
        {u"rgb( 255 , 0 , 0 )", true, 0xFF0000, ""},
        {u"rgb(255 0 0)", true, 0xFF0000, ""},
        {u"rgb(100%,0%,0%)", true, 0xFF0000, ""},
        {u"rgb(50%,20%,0%)", true, 0x803300, ""},
        {u"rgb(255 0 0 / 0.5)", true, 0xFF0000, ""},
        {u"rgba(255,0,0,.5)", true, 0xFF0000, ""},
        {u"rgb(255,0%,0)", false, -2, "2019070618@1:5+8"},
        {u"rgb(300,0,0)", false, 0xFF0000, "2019091010@1:5+3"},
        {u"rgb(-5,0,0)", false, 0x000000, "2019091010@1:5+2"},
        {u"rgb(150%,0%,0%)", false, 0xFF0000, "2019091011@1:5+4"},
        {u"rgb(127.5,0,0)", true, 0x7F0000, ""},
        {u"rgb(255,0,0,)", false, -2, "2019070618@1:5+8 390@1:12+1"},
        {u"rgb(255 0,0)", false, -2, "2019091600@1:5+7 2019091200@1:10+1"},
        {u"rgb(255 0 0 /)", false, -2, "2019091600@1:5+9 2019091301@1:13+1"},
        {u"rgb(255 0 0 x)", false, -2, "2019091600@1:5+9 2019091300@1:13+1"},
        {u"rgb(255,0,0,1.5)", false, -2, "2019070618@1:5+11"},
        {u"rgb(255,0,0,150%)", false, -2, "2019070618@1:5+12"},
        {u"rgb(1,2,3,0.5,4)", false, -2, "2019070618@1:5+11 390@1:15+1"},
        {u"rgb()", false, -2, "2019070618@1:1+5"},
        {u"rgba(255,0,0)", true, 0xFF0000, "2019091007@1:1+13w"},
        {u"rgba(255,0,0,1)", true, 0xFF0000, "2016053101@1:14+1m"},
        {u"rgba(1,2)", false, -2, "2019090901@1:6+3"},
        {u"rgb(calc(255),0%,0)", true, -1, ""},
        // A component, the alpha too, given by var() or env() is the page's to know.
        {u"RGBA(10, 88, 202, var(--opacity, 1))", true, -1, ""},
        {u"rgb(10 88 202 / var(--opacity))", true, -1, ""},
        {u"rgb(10 88 202 / calc(0.5))", true, -1, ""},
        {u"rgba(10, env(--g), 202, 1)", true, -1, "2019052204@1:14+3w 2016053101@1:25+1m"},
        {u"rgba(10, 88, 202, 1, var(--x))", false, -2, "390@1:22+8 2016053101@1:19+1m"},
        {u"hsl(120,100%,50%)", true, 0x00FF00, ""},
        {u"hsl(120deg 100% 50%)", true, 0x00FF00, ""},
        {u"hsl(0.5turn,100%,50%)", true, 0x00FFFF, ""},
        {u"hsl(120,100,50%)", false, -2, "2019091000@1:5+11"},
        {u"hsl(120%,100%,50%)", false, -2, "2019091000@1:5+13"},
        {u"hsla(120,100%,50%)", true, 0x00FF00, "2019091004@1:1+18w"},
        {u"hsl(120,100%,50%,0.5)", true, 0x00FF00, "2019091003@1:18+3m"},
        {u"hsla(120,100%,50%,1)", true, 0x00FF00, "2016053102@1:19+1m"},
        {u"hsl(120 100% 50% /)", false, -2, "2019091602@1:5+14 2019091301@1:18+1"},
        {u"hsl(calc(120),100%,50%)", true, -1, ""},
        {u"hsla(120, 100%, 50%, var(--a))", true, -1, ""},
        {u"hsl(120 100% 50% / var(--a))", true, -1, ""},
        {u"hsla(120,100%,50%,50%)", true, 0x00FF00, "2019091008@1:19+3m"},
        {u"hsl()", false, -2, "2019091000@1:1+5"},
        {u"device-cmyk(0,0,0,1)", true, -2, "2016100500@1:1+20w"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        const Outcome o = check(c.text);
        EXPECT_EQ(o.valid, c.valid);
        EXPECT_EQ(o.rgb, c.rgb);
        EXPECT_EQ(o.found, c.found);
    }
}

TEST_F(ColourFunctionsTest, MessageTexts)
{
    // The wording has to quote the number as it was written, 300, and not the clamped 255.
    check(u"rgb(300,0,0)");
    EXPECT_EQ(textOf(2019091010),
              "Expected an integer value in the range of 0 to 255 (inclusive) here but found out-of-range number 300.");
    check(u"rgb(255 0 0 / 0.5)");
    EXPECT_EQ(textOf(2019090900), "missing");
    check(u"rgb(255,0%,0)");
    EXPECT_TRUE(textOf(2019070618).ends_with(" Most modern browsers also accept a fourth optional alpha value."))
        << textOf(2019070618);
    // The three-digit form can be offered because both digits of each pair are equal: FF, 00, 00
    // shorten to F00.
    check(u"rgba(255,0,0,1)");
    EXPECT_EQ(textOf(2016053101),
              "The rgba() color value has an alpha channel value of 1 (fully opaque). When the alpha value is 1 and "
              "transparency is not needed, it is recommended that rgb(255,0,0), #FF0000, or #F00 be used instead for "
              "improved backward compatibility, smaller file size, and better readability. This message is displayed "
              "up to 3 times.");
    // The three angles below equal 270, 90 and 0 degrees: -90 + 360, 100 grad times 0.9, and one
    // full turn. None of these numbers may be offered as a replacement.
    check(u"hsl(-90deg,100%,50%)");
    EXPECT_EQ(textOf(2019091601).find("For example, use \"270\" instead of \"-90deg\"."), std::string::npos)
        << textOf(2019091601);
    check(u"hsl(100grad,100%,50%)");
    EXPECT_EQ(textOf(2019091601).find("use \"90\" instead of \"100grad\""), std::string::npos);
    check(u"hsl(1turn,100%,50%)");
    EXPECT_EQ(textOf(2019091601).find("use \"0\" instead of \"1turn\""), std::string::npos);
}

TEST_F(ColourFunctionsTest, NotesAreLimitedPerValidation)
{
    // The sheet is prepared once, outside the loop, so the four calls share one validation and its
    // counters. Calling check() instead would start afresh each time.
    prepareSheet({u"p{}"});
    for (int i = 0; i < 4; ++i) {
        StrStoreEx text = locatedText(u"rgb(255 0 0 / 0.5)");
        checkStyleFunctionText(engine, nullptr, &text, u"rgb", nullptr, nullptr, nullptr, nullptr, 0x220);
    }
    EXPECT_EQ(count(2019090900), 0);
    EXPECT_EQ(count(2019091201), 0);
}

TEST_F(ColourFunctionsTest, CompatibilityNotesFollowProgramFlags)
{
    EXPECT_EQ(check(u"rgba(255,0,0,0.5)").found, "") << "flag 610 is off by default";
    // The flag is set on the validator and outlasts the new sheet that check() prepares, so the
    // same text now yields a finding.
    VTLSetFlag(validator, 1007, 610, 1);
    EXPECT_EQ(check(u"rgba(255,0,0,0.5)").found, "2009100101@1:1+17m");
    check(u"hsl(120,100%,50%)");
    EXPECT_NE(textOf(2009102900)
                  .find("Consider using rgb(0,255,0), #00FF00, or #0F0 instead. This message is "
                        "displayed only once."),
              std::string::npos)
        << textOf(2009102900);
    check(u"hsla(120,100%,50%,0.5)");
    EXPECT_EQ(textOf(2009102900).find("Consider"), std::string::npos) << "an alpha below 1: no suggestion";
    // With flag 614 off the finding disappears that the big table expects for this same text under
    // the default flags.
    VTLSetFlag(validator, 1007, 614, 0);
    EXPECT_EQ(check(u"device-cmyk(0,0,0,1)").found, "");
}

TEST_F(ColourFunctionsTest, PlainMessagesHaveNoCategoryAndVarNeedsNoSyntaxError)
{
    // The extra bit goes into both passes, but the silent one stores nothing, so the single
    // message below comes from the reporting pass.
    check(u"rgb(300,0,0)", fnrequest::kPlainMessages);
    const MsgStoreW &messages = *engine->store();
    // Has to stop the test on failure, because the next line reads the first message.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.at(0)->categoryText().empty());
    // Only the absence of the syntax error is required here; other findings about var() may
    // appear.
    EXPECT_EQ(check(u"rgb(var(--r),0,0)").found.find("2019070618"), std::string::npos);
}

TEST_F(ColourFunctionsTest, TheDispatcherEntryReadsAFunctionToken)
{
    prepareSheet({u"p{}"});
    StyleObject outer(engine);
    StyleTokenW token(locatedText(u"hsl(120,100%,50%)"));
    StyleFunctionContext context(engine);
    // The context holds plain pointers to the declaration object and the token, so both have to
    // outlive the calls below.
    context.outer = &outer;
    context.functionToken = &token;
    checker->lastColorRgb = -2;
    // The token is an hsl() function, so asking for rgb is declined and the colour stays
    // untouched. The return value tells whether the token was taken, not whether its arguments
    // make a colour.
    EXPECT_FALSE(checker->checkStyleColorFunctionToken(context, u"rgb", 0));
    EXPECT_EQ(checker->lastColorRgb, -2);
    EXPECT_TRUE(checker->checkStyleColorFunctionToken(context, u"hsl", 0));
    EXPECT_EQ(checker->lastColorRgb, 0x00FF00);
    StyleTokenW bad(locatedText(u"rgb(1,2)"));
    context.functionToken = &bad;
    EXPECT_TRUE(checker->checkStyleColorFunctionToken(context, u"rgb", 0)) << "its findings are messages";
    EXPECT_EQ(located(), "2019070618@1:5+3");
}

} // namespace
} // namespace vtl::test
