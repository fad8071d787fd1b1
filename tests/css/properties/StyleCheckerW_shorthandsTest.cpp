// The composite values of the classic properties, the shorthands with parts in any order, the
// background layers, border-image, column-rule, outline and cursor values and the validators with
// steps of their own, seen through the findings of whole style sheets.
#include "css/CssTestUtil.h"

#include "language/VariableStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Reads small style sheets and compares the findings the validator reports with expected ids,
// places and texts. Most tests hand a table of sheets to expectLocated, which reads them one at a
// time through check and compares the whole list from located(); others use count and textOf for
// single ids, or call checker directly after prepareSheet. An expected entry is
// id@line:column+length with one-based columns, sometimes ending in w or m. The strings list w
// entries first, then plain ones, then m entries, by position within each group. Flags set in the
// middle of a test still apply to the sheets it reads afterwards.
class ShorthandsTest : public CssIdTest {
protected:
    void check(std::u16string_view sheet) { readSheet({sheet}); }

    // One row of a table for expectLocated. In "p{border:1px}" the property name starts at column
    // 3 and the value at column 10, so a finding on the name ends in @1:3+6 and one on the value
    // in @1:10+3.
    struct Located {
        std::u16string_view sheet;
        // The complete list for the sheet, so an empty string demands that nothing at all is
        // reported.
        const char *findings;
    };
    void expectLocated(std::initializer_list<Located> cases)
    {
        // The rows share one fixture, yet each comparison sees just the findings of its own sheet.
        // Messages shown once per document therefore come again in the next row, as 2009111106
        // does in the border table.
        for (const Located &c : cases) {
            // Puts the sheet's text into the failure output, since all rows fail at the same
            // source line.
            SCOPED_TRACE(u8(StrStoreW(c.sheet)));
            check(c.sheet);
            // The whole string is compared, so an extra finding or a changed order fails just like
            // a lacking one. EXPECT rather than ASSERT lets the later rows run after a mismatch.
            EXPECT_EQ(located(), c.findings);
        }
    }
};

// The texts the checks write themselves, verbatim.
TEST_F(ShorthandsTest, TextsOfTheShorthandFindings)
{
    // Pairs a sheet with one id and the full text expected for it. Other findings of the same
    // sheet are ignored here; the tests with located() cover them. The text "missing" is what
    // textOf gives when no finding has the id, which is how the last row proves an absence.
    const struct {
        std::u16string_view sheet;
        int32_t id;
        const char *text;
    } cases[] = {
        {u"p{border:1px}", 1020715164,
         "The <border-style> value for the \"border\" property was omitted. This will result in no border being "
         "applied because the default of <border-style> is \"none\"."},
        {u"p{border-spacing:1px 2px 3px}", 403,
         "The value for the \"border-spacing\" property is invalid. CSS 2.1 allows this value to be: \"<length> "
         "<length>? | inherit\". This property is not valid in CSS1."},
        {u"p{azimuth:30deg left}", 2019070546,
         "The value being set with \"left\" has already been set by \"30deg\" which appears earlier."},
        {u"p{background:red, blue}", 2019070601,
         "The \"background\" property may not define more layers after a layer that contains a <background-color> "
         "value. The <background-color> has been defined as \"red\"."},
        {u"p{background:/ cover}", 2019070603,
         "The \"background\" property appears to specify <bg-size> in the wrong place; it should only come after "
         "<bg-position>. Note: <bg-size> is allowed by CSS3 but not by CSS1 and CSS 2.1."},
        {u"p{outline:red red}", 2019070546,
         "The value being set with \"red\" has already been set by \"red\" which appears earlier."},
        {u"p{outline:thin inherit}", 388,
         "The value \"inherit\" is not valid here. This value should normally appear by itself with no other value "
         "preceding or following it."},
        {u"p{border-image:url(a.png) 30 /}", 2019070544,
         "The \"border-image\" property is missing <border-image-width> and/or \"/ <border-image-outset>\". The "
         "missing value(s) must immediately follow the '/' character or the '/' character must be removed."},
        {u"p{border-image:url(a.png) 30 / 10px / x}", 2019070542,
         "The \"border-image\" property is missing a <border-image-outset> value. A valid <border-image-outset> value "
         "must immediately follow the '/' character."},
        {u"p{border-image:url(a.png) url(b.png)}", 2019070546,
         "The <border-image-source> value being set with \"url(b.png)\" has already been set by \"url(a.png)\" which "
         "appears earlier."},
        {u"p{column-rule:1px solid red solid}", 2019070546,
         "The <column-rule-style>(<border-style>) value being set with \"solid\" has already been set by \"solid\" "
         "which appears earlier."},
        {u"p{background:padding-box content-box border-box}", 2019070546,
         "The <box> value being set with \"border-box\" has already been set by \"content-box\" which appears "
         "earlier."},
        {u"p{cursor:hand}", 2002072403,
         "[600] The \"hand\" generic cursor value is not a standard CSS cursor value and is Internet Explorer 4.0+ "
         "specific. The standards-compliant \"pointer\" value is recommended instead. Other major browsers are "
         "unlikely to support this value."},
        {u"p{cursor:url(a.cur) 3, auto}", 2019070545,
         "The \"cursor\" property has a missing or invalid <y> coordinate of the optional <x> and <y> hotspot "
         "coordinates. Note: These optional cursor hotspot coordinates (left/top relative) are supported by CSS3 "
         "and represent the precise position that is being pointed to."},
        {u"p{display:HIDDEN}", 2010052000, "Should this be \"display: none\" or \"visibility: hidden\"?"},
        {u"p{clear:all}", 1020715163, "Should this be \"clear: both\"?"},
        {u"p{columns:12em foo}", 390,
         "This part of the property value is invalid: \"foo\". It should be removed or corrected."},
        {u"a{outline:none}", 2014022000,
         "Removing the outline (which is often used as a visual focus indicator) from elements like \"a\" is "
         "harmful for accessibility. If the outline must be removed, then be sure to provide alternative styling "
         "(like a background color, a custom outline, etc) to restore the loss of accessibility. This message is "
         "displayed only once."},
        // Every browser of today clips to the text unprefixed: no note.
        {u"p{background-clip:text}", 2018101102, "missing"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        check(c.sheet);
        // Compares the full wording, including the property names, quoted tokens and type names
        // that the message fills in from the sheet.
        EXPECT_EQ(textOf(c.id), c.text);
    }
    check(u"p{filter:alpha(opacity = 50)}");
    // The expected prefix is exactly 88 characters long, so the two numbers must change together
    // if the wording does. The rest of the message is left open.
    EXPECT_EQ(textOf(2014070801).substr(0, 88),
              "This \"filter\" CSS property looks like it uses the obsolete Internet Explorer syntax that");
    // 323 is the error that "color:foo" gets in BoxSidesAndSingleTokenKinds. The old filter syntax
    // must be answered by its own message and not by this one as well.
    EXPECT_EQ(count(323), 0);
}

TEST_F(ShorthandsTest, BorderAndItsSides)
{
    // In "border:1px 2px" the second width is reported at column 14, while the omitted-style
    // message covers the value from column 10 for 7 characters. The "border" rows all carry
    // 2009111106 on the property name; the "border-top" and "border-left" rows do not. For
    // border-top the value starts at column 14, and the fourth token, "blue", lies 14 characters
    // further on, hence 390@1:28+4.
    expectLocated({
        {u"p{border:1px}", "2009111106@1:3+6m 1020715164@1:10+3m"},
        // A width that reads as zero, or a style, and no omitted-style message.
        {u"p{border:0}", "2009111106@1:3+6m"},
        {u"p{border:thin}", "2009111106@1:3+6m"},
        {u"p{border:red solid 2px}", "2009111106@1:3+6m"},
        {u"p{border:inherit}", "2009111106@1:3+6m"},
        {u"p{border:red}", "2009111106@1:3+6m 1020715164@1:10+3m"},
        {u"p{border:1px 2px}", "2019070546@1:14+3 2009111106@1:3+6m 1020715164@1:10+7m"},
        // A CSS-wide keyword after a part: 388 there and the whole value invalid.
        {u"p{border:1px inherit}", "-1@1:10+11 388@1:14+7 2009111106@1:3+6m"},
        {u"p{border:1px foo solid}", "-1@1:10+13 -1@1:14+3 2009111106@1:3+6m"},
        // A side reads three tokens; the fourth is leftover text.
        {u"p{border-top:1px solid red blue}", "-1@1:14+18 390@1:28+4"},
        {u"p{border-left:solid 1px}", ""},
    });
}

TEST_F(ShorthandsTest, BoxSidesAndSingleTokenKinds)
{
    // Surplus tokens give two findings, one on the whole value and 390 on the first token too
    // many. With five margins the value starts at column 10 and four tokens with their spaces take
    // 16 characters, so 390 falls on column 26. border-spacing takes two lengths, so there the
    // third is the surplus one. Negative lengths get 465 on the token alone, without a finding on
    // the whole value.
    expectLocated({
        {u"p{border-spacing:1px}", ""},
        {u"p{border-spacing:1px 2px 3px}", "403@1:18+11 390@1:26+3"},
        {u"p{margin:1px inherit}", "-1@1:10+11 388@1:14+7"},
        {u"p{margin:1px 2px 3px 4px 5px}", "-1@1:10+19 390@1:26+3"},
        {u"p{margin:auto 10%}", ""},
        {u"p{padding:1px -2px}", "465@1:15+4"},
        {u"p{border-width:inherit}", ""},
        {u"p{border-width:thin 2px thick 0}", ""},
        {u"p{border-style:solid dotted foo}", "-1@1:16+16 390@1:29+3"},
        {u"p{border-color:red blue}", ""},
        {u"p{font-size:-1px}", "465@1:13+4"},
        {u"p{font-size:larger}", ""},
        {u"p{page-break-after:always}", ""},
        {u"p{line-height:normal}", ""},
        {u"p{top:auto}", ""},
        {u"p{color:foo}", "323@1:9+3 1020715167@1:3+5m"},
    });
}

TEST_F(ShorthandsTest, AzimuthAndOutline)
{
    // The azimuth rows share two warnings on the property name, whatever the value, so what
    // differs between them is the plain error. For outline the place of "inherit" decides the
    // second finding: after another part it gets 388 itself, but in front it ends the value and
    // the token behind it is leftover text with 390. "hidden" is refused as an outline style
    // although border styles include it.
    expectLocated({
        {u"p{azimuth:left behind}", "2014101309@1:3+7w 2014101310@1:3+7w"},
        {u"p{azimuth:behind far-left}", "2014101309@1:3+7w 2014101310@1:3+7w"},
        // Either part excludes the other: no error 402 for it.
        {u"p{azimuth:30deg left}", "2014101309@1:3+7w 2014101310@1:3+7w 2019070546@1:17+4"},
        {u"p{azimuth:left left}", "2014101309@1:3+7w 2014101310@1:3+7w 2019070546@1:16+4"},
        {u"p{outline:red red}", "2019070546@1:15+3"},
        {u"p{outline:thin inherit}", "407@1:11+12 388@1:16+7"},
        {u"p{outline:inherit thin}", "407@1:11+12 390@1:19+4"},
        {u"p{outline:red dotted 2px}", ""},
        {u"p{outline:hidden}", "407@1:11+6 -1@1:11+6"},
    });
}

TEST_F(ShorthandsTest, BackgroundLayers)
{
    // A background colour closes the list of layers, so in "red, blue" the error covers the rest
    // from the comma on: column 17, 6 characters. In "left top / 10px 20px / auto" the first slash
    // follows a position and is accepted; the second, at column 35, follows a size and is in the
    // wrong place. "foo" shows the same entry twice, once for the token and once for the whole
    // value, which happen to cover the same text. A trailing comma in the longhands is reported on
    // the comma as well as on the value.
    expectLocated({
        {u"p{background:red, blue}", "2019070601@1:17+6"},
        {u"p{background:,red}", "2014021901@1:14+1"},
        {u"p{background:no-repeat fixed red}", ""},
        {u"p{background:red red}", "2019070546@1:18+3"},
        {u"p{background:foo}", "-1@1:14+3 -1@1:14+3"},
        {u"p{background:/ cover}", "2019070603@1:14+7"},
        // A size only right after a position; the token after a wrong "/" is not checked again.
        {u"p{background:center / red}", "2019070602@1:14+6"},
        {u"p{background:center cover}", "-1@1:14+12 -1@1:21+5"},
        {u"p{background:left top / 10px 20px / auto}", "2019070603@1:35+6"},
        {u"p{background:center / 10px cover}", "-1@1:14+19 -1@1:28+5"},
        // A value with var() is the page's to know: only the notes on var() itself.
        {u"p{background:transparent var(--img) center/1em auto no-repeat}", ""},
        {u"p{background-position:center}", ""},
        {u"p{background-position:centre}", "-1@1:23+6 2012111500@1:23+6"},
        {u"p{background-position:left top,}", "-1@1:23+9 -1@1:31+1"},
        {u"p{background-repeat:space round}", ""},
        {u"p{background-repeat:repeat-x repeat-y}", "-1@1:21+17 390@1:30+8"},
        {u"p{background-attachment:scroll, local}", ""},
        {u"p{background-size:10px auto, cover}", ""},
        {u"p{background-size:10px -5px}", "465@1:24+4"},
        {u"p{background-origin:border-box,}", "-1@1:21+11 -1@1:31+1"},
        {u"p{background-origin:border-box, content-box}", ""},
    });
}

TEST_F(ShorthandsTest, LayerNotesFollowTheirProgramFlagsOncePerDocument)
{
    // Two rules repeat the same image list, so the sheet also shows whether a note is made per
    // declaration or once. The other two rules carry the newer repeat and attachment keywords.
    const std::u16string_view sheet = u"p{background-image:none, none} q{background-image:none, none} "
                                      u"u{background-repeat:round} s{background-attachment:local, fixed}";
    check(sheet);
    // Without the two flags set below, none of these four notes may appear.
    EXPECT_EQ(count(2009110201) + count(2009110301) + count(2009110302) + count(2009110303), 0);
    // Both flags stay on for the remaining checks of this test, so the later absences are not
    // merely the result of notes being switched off.
    VTLSetFlag(validator, 1007, 606, 1);
    VTLSetFlag(validator, 1007, 610, 1);
    check(sheet);
    // Multiple images, "round", "local", the CSS3 positions and sizes are in every browser of today:
    // the notes that some may not support them are not made; the style note on repeated images is.
    EXPECT_EQ(located(), "2009110202@1:3+16m 2009110202@1:34+16m");
    // The same features are tried inside the shorthand, which parses its layers itself. The
    // findings are printed on failure because a sum of counts does not tell which id turned up.
    check(u"p{background:round url(a.png)} q{background:url(a.png), red} u{background:center / cover}");
    EXPECT_EQ(count(2009110301) + count(2009110902) + count(2009110901), 0) << located();
    check(u"p{background-position:left top} q{background-position:right 10px top 5px}"
          u" u{background-position:left top, right bottom} s{background-position:left, right}");
    // Two-value, four-value and layered positions must all pass without any finding while the
    // flags are on.
    EXPECT_EQ(located(), "");
}

TEST_F(ShorthandsTest, BorderImageAndColumnRule)
{
    // The width between the slashes may be left out if an outset follows, so "30 / / 2" passes,
    // but a slash with nothing behind it is an error placed on that slash. The id tells which
    // slash it was: 2019070544 for the first, at column 24, and 2019070543 for the second, at
    // column 31. If the second slash is followed by something unusable such as "x", the slash gets
    // 2019070542, the token its own finding and the whole value 485. Unlike border, column-rule
    // may omit the style without a message.
    expectLocated({
        {u"p{border-image:none 30 / / 2}", ""},
        {u"p{border-image:none 30 /}", "2019070544@1:24+1"},
        {u"p{border-image:none 30 / 10px /}", "2019070543@1:31+1"},
        {u"p{border-image:none 30 / 10px / x}", "485@1:16+18 2019070542@1:31+1 -1@1:33+1"},
        // Keywords are ASCII case-insensitive.
        {u"p{border-image:none 30 FILL}", ""},
        {u"p{border-image:none 30 fill stretch}", ""},
        {u"p{border-image:inherit}", ""},
        {u"p{border-image:none inherit}", "485@1:16+12 388@1:21+7"},
        {u"p{column-rule:1px solid red solid}", "2019070546@1:29+5"},
        {u"p{column-rule:transparent thick}", ""},
        {u"p{column-rule:inherit}", ""},
        {u"p{column-rule:1px inherit}", "-1@1:15+11 388@1:19+7"},
    });
}

TEST_F(ShorthandsTest, MissingOutsetHasNoIdWithoutTheFlag)
{
    // Clears the flag bit under which the finding has its own number. The call takes no validator,
    // unlike VTLSetFlag.
    VTLSetFlag2(26000, 0x2000, 0);
    check(u"p{border-image:none 30 /}");
    // The error is still reported, but under -1. Since many findings share that id, its wording
    // has to identify it.
    EXPECT_NE(textOf(-1).find("is missing <border-image-width>"), std::string::npos);
    // The numbered form must be gone, so that the error is not reported twice.
    EXPECT_EQ(count(2019070544), 0);
}

TEST_F(ShorthandsTest, Cursors)
{
    // A vendor prefix is not enough to pass: "-moz-grab" is known, while "-moz-foo" gets 442. A
    // url() list without a closing keyword gets both 443 and 442 on the whole value, and so does
    // one where the comma before "auto" is lacking. Two numbers after the url() are its hotspot
    // and need no comma in front.
    expectLocated({
        {u"p{cursor:pointer}", ""},
        {u"p{cursor:hand}", "2002072403@1:10+4m"},
        {u"p{cursor:-moz-grab}", ""},
        {u"p{cursor:-moz-foo}", "442@1:10+8"},
        {u"p{cursor:grab}", ""},
        {u"p{cursor:count-up}", "2002072404@1:10+8w"},
        {u"p{cursor:inherit}", ""},
        // The url() list must end with a keyword, after a comma.
        {u"p{cursor:url('a.cur')}", "443@1:10+12 442@1:10+12"},
        {u"p{cursor:url('a.cur') auto}", "443@1:10+17 442@1:10+17"},
        {u"p{cursor:url('a.cur') 3 4, auto}", ""},
    });
    // The custom-cursor note once while the interpreter's variables live; the keyword notes once.
    VTLSetFlag(validator, 1007, 610, 1);
    // "cell" is in every browser of today; "copy" is not in iOS Safari, which draws no cursor.
    check(u"p{cursor:url('a.cur'), auto} q{cursor:url('b.cur'), cell} r{cursor:cell} s{cursor:hand} t{cursor:hand}");
    // The sheet uses url() cursors twice with flag 610 on, and still this id must stay away.
    EXPECT_EQ(count(2002072405), 0);
    EXPECT_EQ(count(2009111903), 0);
    // "hand" occurs in two rules of the sheet, but its note is made once.
    EXPECT_EQ(count(2002072403), 1);
    // The state of the custom-cursor note is kept as an interpreter variable, so it is read
    // through engine and not from the findings.
    EXPECT_EQ(variableText(*engine, u"cursorcssuriusedmsg"), "1");
    check(u"r{cursor:copy}");
    // Shows that the zero for the same id above came from the keyword "cell" and not from a note
    // that is switched off.
    EXPECT_EQ(count(2009111903), 1);
}

TEST_F(ShorthandsTest, OtherValidators)
{
    // Where a property takes a set of parts, a repeated or surplus part is leftover text with 390:
    // the second "ordinal" at column 32, the second swash() at column 36, the fifth slice number
    // at column 30. In "columns" the width and the count may come in either order, but "auto 12em"
    // already uses both places, so the "3" at column 21 is left over. The rows with an -ms-
    // property carry 2012012306 on the name whether the value is good or bad. Unprefixed
    // "content-zooming" gets one warning on its name and its value is not judged.
    expectLocated({
        {u"p{columns:auto}", ""},
        {u"p{columns:12em 3}", ""},
        {u"p{columns:3 12em}", ""},
        {u"p{columns:auto 12em 3}", "390@1:21+1"},
        {u"p{column-width:0}", "504@1:16+1"},
        {u"p{column-count:auto}", ""},
        {u"p{border-image-slice:10% 20 fill}", ""},
        {u"p{border-image-slice:10% 20 FILL}", ""},
        {u"p{border-image-slice:1 2 3 4 5}", "390@1:30+1"},
        {u"p{font-variant-numeric:ordinal slashed-zero lining-nums}", ""},
        {u"p{font-variant-numeric:ordinal ordinal}", "390@1:32+7"},
        {u"p{hanging-punctuation:\"first\" last}", "2017101806@1:3+19m"},
        {u"p{box-sizing:\"border-box\"}", ""},
        {u"p{font-language-override:\"abc\"}", ""},
        // Any string is the property's value; what it names is the font's business.
        {u"p{font-language-override:\"ab\"}", ""},
        {u"p{font-language-override:\"normal\"}", ""},
        {u"p{font-language-override:abc}", "2011101911@1:26+3"},
        {u"p{cue-after:none loud}", "2014101309@1:3+9w 2014101314@1:3+9w 390@1:18+4"},
        // Function names are ASCII case-insensitive.
        {u"p{filter:Blur(2px)}", ""},
        {u"p{filter:none}", ""},
        {u"p{outline-style:hidden}", "500@1:17+6"},
        {u"p{outline-style:auto}", ""},
        {u"p{break-inside:avoid-page}", ""},
        // Rows of the keyword table: the list test takes one token, the rest is leftover text.
        {u"p{-ms-block-progression:tb}", "2012012306@1:3+21m"},
        {u"p{-ms-block-progression:tb lr}", "390@1:28+2 2012012306@1:3+21m"},
        {u"p{-ms-block-progression:foo}", "-1@1:25+3 2012012306@1:3+21m"},
        {u"p{font-variant-caps:foo}", "2011101709@1:21+3"},
        {u"p{-ms-content-zooming:none} q{content-zooming:anything at all}", "2013112106@1:31+15w 2012012306@1:3+19m"},
        {u"p{-ms-content-zooming:foo}", "-1@1:23+3 2012012306@1:3+19m"},
        {u"p{-ms-content-zoom-snap:mandatory snapInterval(0%, 100%)}", "2012012306@1:3+21m"},
        {u"p{-ms-grid-column-span:a}", "-1@1:24+1 2012012306@1:3+20m"},
        {u"p{float:foo}", "2009121105@1:9+3"},
        {u"p{background-blend-mode:multiply, screen}", ""},
        {u"p{background-blend-mode:foo}", "-1@1:25+3"},
        {u"p{grid-auto-columns:1fr minmax(10px, auto)}", ""},
        {u"p{grid-auto-columns:foo}", "-1@1:21+3"},
        {u"p{-moz-background-clip:padding} q{-moz-background-clip:text}",
         "2018101100@1:3+20w 2018101100@1:35+20w -1@1:56+4 2009111101@1:3+20m"},
        {u"p{flex-wrap:wrap foo}", "390@1:18+3"},
        {u"p{font-variant-alternates:swash(x) swash(y)}", "390@1:36+8"},
    });
    // The support warning of font-synthesis comes whatever the value, once.
    check(u"p{font-synthesis:foo} q{font-synthesis:weight style}");
    // The bad value in the first rule is the sole finding; "weight style" in the second is
    // accepted.
    EXPECT_EQ(located(), "2011101701@1:18+3");
}

TEST_F(ShorthandsTest, AccessibilityAdviceOnFloatsOutlinesAndBackgroundImages)
{
    // Holds three floats that move content plus one "none", an outline removed once by a zero
    // width and once by "none" under :focus, and one background image. The counts below follow
    // from this mix, so changing a rule here changes them.
    const std::u16string_view sheet = u"p{float:left} q{float:none} r{float:right} s{float:left} a{outline:0} "
                                      u"a:focus{outline:none} t{background-image:none}";
    check(sheet);
    EXPECT_EQ(count(2012030701), 0);
    // Two rules remove an outline, yet the general advice comes once.
    EXPECT_EQ(count(2014022000), 1);
    EXPECT_EQ(count(2018112104) + count(2018112105), 0);
    // These two flags turn on the further accessibility advice; the sheet is then read again
    // unchanged, so any difference comes from them.
    VTLSetFlag(validator, 1021, 0x100000, 1);
    VTLSetFlag(validator, 1035, 0x1, 1);
    check(sheet);
    // Three times; the zero outline width of a and the :focus rule's own advice.
    EXPECT_EQ(count(2012030701), 3);
    // Comes from "outline:0" alone, since the :focus rule is answered by 2019043001 in the next
    // line.
    EXPECT_EQ(count(2014022001), 1);
    EXPECT_EQ(count(2019043001), 1);
    // Even "background-image:none" draws this advice.
    EXPECT_EQ(count(2018112104), 1);
    // With the flags on, the outline advice has another id and a text that names the guideline and
    // allows five repeats instead of one. Just this closing part is searched for, and the full
    // text is printed if it is not found.
    EXPECT_NE(textOf(2014022001)
                  .find("restore the loss of accessibility. [AA, 2.4.7]. This message is displayed up "
                        "to 5 times."),
              std::string::npos)
        << textOf(2014022001);
    EXPECT_NE(textOf(2012030701)
                  .find("[A, 1.3.2; C27] [A, 2.4.3; C27]. The visual order should match the source "
                        "order. Visit "),
              std::string::npos);
    EXPECT_EQ(textOf(2018112104),
              "Assistive technology cannot parse background images. If a background image contains information that "
              "is critical to understanding the page's overall purpose then it is better to provide the information "
              "semantically in the document [A, 1.1.1]. This message is displayed up to 3 times.");
}

TEST_F(ShorthandsTest, OutlineAutoDrawsNoNote)
{
    // Every browser of today has outline-style auto: no note that some may not.
    VTLSetFlag(validator, 1007, 610, 1);
    // Covers "auto" both beside a colour and alone, because the shorthand must recognise it as a
    // style in either case.
    check(u"p{outline:red auto} q{outline:auto}");
    EXPECT_EQ(located(), "");
}

TEST_F(ShorthandsTest, NumbersNoCallerPassesRaiseTheirCodes)
{
    // An empty sheet is enough here: the test calls checker directly and brings its own
    // declaration.
    prepareSheet({u""});
    StyleObject declaration(engine);
    // "color: red" is a valid pair, so whatever is thrown below is due to the number passed and
    // not to the value.
    declaration.setPropertyName(u"color");
    declaration.setValueFromToken(locatedText(u"red"));
    // Each number must raise its own code as the exception's text. Another type of exception is
    // not caught here and would fail the test.
    for (const auto &[number, code] : {std::pair{351, "2018091901"}, std::pair{600, "2018101101"}}) {
        try {
            checker->checkCompositeValue(declaration, number, 0);
            // Reached when the call returns normally, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << number;
        } catch (const Exception &e) {
            EXPECT_EQ(std::string(e.what()), code);
        }
    }
    // A number without any check behind it is not an error: the call returns 0 and does not throw.
    EXPECT_EQ(checker->checkCompositeValue(declaration, 12345, 0), 0);
    // Here just the fact that it throws is fixed, not the code.
    EXPECT_THROW(checker->checkStyleObjectAux(declaration, 1, 0), std::exception);
}

// A presentation attribute's value is judged quietly.
TEST_F(ShorthandsTest, PresentationAttributesAreQuiet)
{
    prepareSheet({u""});
    // Acceptance does not simply mirror the findings of a sheet. "red, blue" is accepted although
    // a sheet reports 2019070601 for it, and "Blur(2px)" is refused although a sheet takes it
    // without a finding. The url() cursor without a closing keyword is refused in both.
    const struct {
        std::u16string_view property;
        std::u16string_view value;
        bool accepted;
    } cases[] = {
        {u"font-size", u"12zz", false},    {u"font-size", u"12px", true},           {u"cursor", u"hand", true},
        {u"cursor", u"url(a.cur)", false}, {u"filter", u"alpha(opacity=50)", true}, {u"filter", u"Blur(2px)", false},
        {u"border", u"1px", true},         {u"background", u"red, blue", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.value)));
        // The property name and the value are passed separately, as an attribute supplies them,
        // without a declaration around them.
        EXPECT_EQ(checker->acceptsPropertyValue(c.property, locatedText(c.value)), c.accepted);
    }
    // Checked once after the loop, so it covers the refused values as well as the accepted ones:
    // the answer is the return value alone and no message is written.
    EXPECT_EQ(allTexts(), "");
}

} // namespace
} // namespace vtl::test
