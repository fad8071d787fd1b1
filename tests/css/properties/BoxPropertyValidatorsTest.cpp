// The validators of the box-alignment, overflow, writing-mode, grid, flex, content and box
// properties, seen through the findings of whole style sheets.
#include "css/CssTestUtil.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vtl::test {
namespace {

// One row for runCases. The string is compared whole, so the order and the repeats of findings
// count, not just their presence.
struct SheetCase {
    std::u16string_view sheet;
    // The findings' ids or catalogue numbers in order; "" for none.
    const char *ids;
};

// Each check() starts the findings over, so an assertion speaks of the last sheet read. The grid
// test relies on this: it expects a count of 0 for an id that the sheet before had reported.
class BoxPropertiesTest : public CssTest {
protected:
    void check(std::initializer_list<std::u16string_view> lines) { readSheet(lines); }
    // The ids of the validators' own findings and the catalogue numbers of the value errors (the
    // invalid-value message is -1), in the store's order; the property notes of the switch's rows
    // are left out.
    std::string ids() const
    {
        // Ids of a million and more are dropped unless they stand in this list. A note with a new
        // id has to be added here, or the cases that expect "" go on passing although the note is
        // given.
        static constexpr int32_t kOwn[] = {2019021400, 2019021402, 2019021403, 2019021405, 2019021406, 2019021500,
                                           2019021501, 2019021503, 2019021504, 2018122100, 2018122101, 2018122102,
                                           2018122103, 2018122104, 2019021800, 2019021303, 2019021411, 2014092204,
                                           2014092205, 2018061800, 2018061801, 2018061802, 2018061803, 2019061100,
                                           2018091709, 2018091711, 2018091402, 2018091401, 2014102001};
        std::string out;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            // A finding without a positive id is known by its catalogue number. Such numbers lie
            // below a million and pass the filter unlisted: 390 is kept for its size, 2019021400
            // for being in kOwn.
            const int32_t id = m.msgId > 0 ? m.msgId : m.msgNumber;
            if (id < 1000000 || std::find(std::begin(kOwn), std::end(kOwn), id) != std::end(kOwn))
                out += (out.empty() ? "" : " ") + std::to_string(id);
        }
        return out;
    }
    // The sheet goes into the trace and the full message texts into the failure output, since the
    // ids alone would not tell which row failed or why.
    void runCases(std::initializer_list<SheetCase> cases)
    {
        for (const SheetCase &c : cases) {
            SCOPED_TRACE(u8(StrStoreW(c.sheet)));
            check({c.sheet});
            EXPECT_EQ(ids(), c.ids) << allTexts();
        }
    }
};

TEST_F(BoxPropertiesTest, AlignmentSupportNotesLookOnlyAtTheAcceptedWords)
{
    // The note on safe and unsafe has its own id for each property: 2019021402 for align-content,
    // 2019021503 for align-items, 2019021504 for align-self and 2018122102 for justify-content.
    // The word may stand before or after left in justify-content, and justify-self gives no such
    // note.
    runCases({
        // The quick keywords get no note.
        {u"p{align-content:stretch}", ""},
        {u"p{align-content:flex-start}", ""},
        // Only the words start and end count for the start/end note.
        {u"p{align-content:safe center}", "2019021402"},
        {u"p{align-content:unsafe end}", "2019021402"},
        {u"p{align-content:space-evenly}", ""},
        {u"p{align-items:self-start}", ""},
        {u"p{align-items:safe start}", "2019021503"},
        {u"p{align-self:unsafe self-end}", "2019021504"},
        {u"p{align-self:normal}", ""},
        {u"p{justify-content:left safe}", "2018122102"},
        {u"p{justify-content:safe left}", "2018122102"},
        {u"p{justify-content:stretch}", ""},
        {u"p{justify-content:space-evenly}", ""},
        {u"p{justify-content:end}", ""},
        {u"p{justify-self:safe left}", ""},
        {u"p{justify-self:auto}", ""},
    });
    check({u"p{align-content:space-evenly}"});
    // textOf answers "missing" when the last sheet gave no finding with that id, so this asserts
    // absence.
    EXPECT_EQ(textOf(2019021400), "missing");
    // The cut to 19 characters does not loosen the check: the start is empty only when the whole
    // list is.
    EXPECT_EQ(located().substr(0, 19), "");
    check({u"p{justify-content:safe left}"});
    EXPECT_EQ(textOf(2018122104), "missing");
    // Counted per document, the fourth one is not shown.
    check({u"a{align-content:space-evenly} b{align-content:space-evenly} i{align-content:space-evenly} "
           u"q{align-content:space-evenly}"});
    EXPECT_EQ(count(2019021400), 0);
}

// Some of these words are good in a sister property: left passes in justify-content but not in
// align-content, and auto in justify-self but not in align-items. Each property needs its own word
// list. The others fail by shape: safe without a position, legacy alone in justify-self, and a
// quoted keyword, which is a string and not a word.
TEST_F(BoxPropertiesTest, AlignmentValuesThatAreRefused)
{
    for (const std::u16string_view sheet :
         {u"p{justify-content:safe}", u"p{align-content:left}", u"p{align-items:auto}", u"p{align-self:left}",
          u"p{justify-self:legacy}", u"p{align-content:\"center\"}"}) {
        SCOPED_TRACE(u8(StrStoreW(sheet)));
        check({sheet});
        // The invalid-value message passes the filter in ids(), so a refused value cannot leave
        // the string empty.
        EXPECT_FALSE(ids().empty());
        EXPECT_NE(allTexts().find("is invalid"), std::string::npos) << allTexts();
    }
    // A second value that is not one is left to the leftover check.
    check({u"p{align-content:center foo}"});
    EXPECT_EQ(ids(), "390");
}

TEST_F(BoxPropertiesTest, JustifyItemsAutoIsRenamedAndLegacyTakesASide)
{
    check({u"p{justify-items:auto}"});
    EXPECT_EQ(textOf(2019021800), "Use \"legacy\" instead of \"auto\". \"justify-items: auto\" has been renamed to "
                                  "\"justify-items: legacy\".");
    // The place is that of the value, not the property: "p{justify-items:" fills 16 columns, so
    // the four letters of auto start at column 17.
    EXPECT_NE(located().find("2019021800@1:17+4"), std::string::npos) << located();
    // And the value is invalid.
    EXPECT_EQ(count(2019021800), 1);
    EXPECT_NE(allTexts().find("is invalid"), std::string::npos) << allTexts();

    // legacy may stand alone or on either side of left or right, and a side is also good without
    // it.
    runCases({
        {u"p{justify-items:legacy left}", ""},
        {u"p{justify-items:right legacy}", ""},
        {u"p{justify-items:legacy}", ""},
        {u"p{justify-items:safe self-end}", ""},
        {u"p{justify-items:stretch}", ""},
    });
    check({u"p{justify-items:left}"});
    EXPECT_EQ(ids(), "");
    // The first legacy is a complete value by itself. The second is no side, so it stays behind as
    // leftover text and gives 390 instead of making the value invalid.
    check({u"p{justify-items:legacy legacy}"});
    EXPECT_EQ(ids(), "390");
}

TEST_F(BoxPropertiesTest, PlaceValuesNeedBothHalves)
{
    // A single word has to serve for both the align and the justify half; with two words the first
    // goes to align and the second to justify.
    runCases({
        {u"p{place-content:center}", ""},
        {u"p{place-content:center start}", ""},
        {u"p{place-items:center stretch}", ""},
    });
    // align-content refuses legacy first: no single-value error.
    check({u"p{place-content:legacy}"});
    EXPECT_EQ(count(2019021303), 0);
    EXPECT_NE(allTexts().find("is invalid"), std::string::npos) << allTexts();
    // An invalid second value is leftover text.
    check({u"p{place-content:center foo}"});
    EXPECT_EQ(ids(), "390");
}

TEST_F(BoxPropertiesTest, WritingModeDeprecatedAndExperimentalValues)
{
    // Both rules use the old value, but the note is shown once per document. Comparing the whole
    // of located() proves that q added nothing. "p{writing-mode:" takes 15 columns, which puts the
    // value at 16.
    check({u"p{writing-mode:tb-rl} q{writing-mode:tb-rl}"});
    EXPECT_EQ(textOf(2018061802),
              "The \"tb-rl\" value for the \"writing-mode\" property is deprecated (except for SVG1 documents). For "
              "CSS, use the \"vertical-rl\" value instead of \"tb-rl\". This message is displayed only once.");
    EXPECT_EQ(located(), "2018061802@1:16+5w");
    // The old values are split over three ids by their replacement: 2018061800 for lr, lr-tb and
    // rl, 2018061801 for tb, and 2018061802 for tb-rl.
    check({u"p{writing-mode:lr}"});
    EXPECT_EQ(textOf(2018061800),
              "The \"lr\", \"lr-tb\", and \"rl\" values for the \"writing-mode\" property are deprecated (except for "
              "SVG1 documents). For CSS, use the \"horizontal-tb\" value instead of \"lr\", \"lr-tb\", and \"rl\". "
              "This message is displayed only once.");
    runCases({
        // The -ms- form takes the old values without a note, and not the new ones.
        {u"p{-ms-writing-mode:tb-rl}", ""},
        {u"p{writing-mode:tb}", "2018061801"},
        {u"p{writing-mode:sideways-lr}", "2018061803"},
        {u"p{writing-mode:vertical-lr}", ""},
    });
    check({u"p{-ms-writing-mode:vertical-lr}"});
    EXPECT_NE(allTexts().find("is invalid"), std::string::npos) << allTexts();
    // Both sideways values share one id and one text that names them together, so the text is the
    // same whichever of them was written.
    check({u"p{writing-mode:sideways-rl}"});
    EXPECT_EQ(textOf(2018061803), "The \"sideways-rl\" and \"sideways-lr\" values for the \"writing-mode\" property "
                                  "are experimental CSS4 values. Only Firefox 43+ currently supports these values. "
                                  "This message is displayed up to 3 times.");
}

TEST_F(BoxPropertiesTest, OverflowMozValues)
{
    // -moz-scrollbars-none has its own id because it is answered with overflow: hidden, while the
    // horizontal and vertical forms share one that points to overflow-x and overflow-y.
    check({u"p{overflow:-moz-scrollbars-none}"});
    EXPECT_EQ(textOf(2014092204), "The \"-moz-scrollbars-none\" value is obsolete and not guaranteed to work. Use "
                                  "\"overflow: hidden\" instead. This message is displayed up to 3 times.");
    check({u"p{overflow:-moz-scrollbars-vertical}"});
    EXPECT_EQ(textOf(2014092205), "The \"-moz-scrollbars-horizontal\" and \"-moz-scrollbars-vertical\" values are "
                                  "deprecated. The \"overflow-x\" and \"overflow-y\" properties are recommended "
                                  "instead. This message is displayed up to 3 times.");
    // Besides the note, the value leaves an option on the declaration. declaration(0) is that of
    // the sheet just read, the vertical form.
    EXPECT_EQ(declaration(0).options & declopt::kOverflowScroll, declopt::kOverflowScroll);
}

TEST_F(BoxPropertiesTest, OverflowTakesOneOrTwoOverflowXValues)
{
    // Two values are CSS3; a second word that is no overflow value is leftover text.
    check({u"p{overflow:hidden scroll}"});
    EXPECT_EQ(ids(), "");
    EXPECT_TRUE(declaration(0).flags & declflag::kCss3Value);
    check({u"p{overflow:hidden foo}"});
    EXPECT_EQ(ids(), "390");
    // The CSS3 flag depends on a second value being accepted, not on a second word being present:
    // "hidden foo" leaves it clear just as the single auto does.
    EXPECT_FALSE(declaration(0).flags & declflag::kCss3Value);
    check({u"p{overflow:auto}"});
    EXPECT_EQ(ids(), "");
    EXPECT_FALSE(declaration(0).flags & declflag::kCss3Value);
    check({u"p{overflow:foo}"});
    EXPECT_NE(allTexts().find("invalid"), std::string::npos) << allTexts();
}

TEST_F(BoxPropertiesTest, GridSlashWithoutALine)
{
    // The slash promises another line, so a missing one gets a message of its own instead of the
    // general leftover error. It points at the slash: "p{grid-area:a " is 14 columns long, hence
    // column 15.
    check({u"p{grid-area:a /}"});
    EXPECT_EQ(textOf(2018091709),
              "Missing a valid <grid-line> value after '/'. <grid-line> = \"auto | <custom-ident> | [ <integer> && "
              "<custom-ident>? ] | [ span && [ <integer> || <custom-ident> ] ]\"");
    EXPECT_NE(located().find("2018091709@1:15+1"), std::string::npos) << located();
    // The two-line properties report the same lack under another id, and the text differs just in
    // its final full stop. The count below makes sure that the grid-area message is not given as
    // well.
    check({u"p{grid-column:a /}"});
    EXPECT_EQ(textOf(2018091711),
              "Missing a valid <grid-line> value after '/'. <grid-line> = \"auto | <custom-ident> | [ <integer> && "
              "<custom-ident>? ] | [ span && [ <integer> || <custom-ident> ] ]\".");
    EXPECT_EQ(count(2018091709), 0);
    // grid-area takes up to four lines and grid-row two, so the fifth or the third gives 390. For
    // the -ms- form the number has to be above zero: 0 gives 504 and -1 gives 465, two separate
    // errors.
    runCases({
        {u"p{grid-area:a / b / c / d}", ""},
        {u"p{grid-row:a / b}", ""},
        // Past four lines the rest is leftover text.
        {u"p{grid-area:a / b / c / d / e}", "390"},
        {u"p{grid-row:a / b / c}", "390"},
        // With -ms- one positive integer.
        {u"p{-ms-grid-row:2}", ""},
        // Zero and negative numbers are reported.
        {u"p{-ms-grid-row:0}", "504"},
        {u"p{-ms-grid-row:-1}", "465"},
    });
    // A name is a good line for grid-row but not for the -ms- form, which takes an integer.
    check({u"p{-ms-grid-row:a}"});
    EXPECT_NE(allTexts().find("is invalid"), std::string::npos) << allTexts();
    // A slash without columns after it is reported in grid-template too, again with its own id and
    // the grammar of the part that is lacking.
    check({u"p{grid-template:100px /}"});
    EXPECT_EQ(textOf(2018091402), "Missing a valid <'grid-template-columns'> value after '/'. "
                                  "<'grid-template-columns'> = \"none | <track-list> | <auto-track-list>\".");
}

TEST_F(BoxPropertiesTest, GridTemplateSubgridNoteAndOtherGridValues)
{
    // Four uses over both properties, and none brings the subgrid note; count and textOf agree
    // that it is absent.
    check({u"a{grid-template-columns:subgrid} b{grid-template-rows:subgrid} i{grid-template-rows:subgrid} "
           u"q{grid-template-columns:subgrid}"});
    EXPECT_EQ(count(2019061100), 0);
    EXPECT_EQ(textOf(2019061100), "missing");
    // grid-auto-flow combines one direction with dense, in either order. row and column are
    // alternatives for the same place, so the second of them is leftover text.
    runCases({
        {u"p{grid-template-columns:none}", ""},
        {u"p{grid-template:none}", ""},
        {u"p{grid-template-areas:none}", ""},
        {u"p{grid-auto-flow:dense row}", ""},
        {u"p{grid-auto-flow:column}", ""},
        {u"p{grid-auto-flow:row column}", "390"},
    });
}

TEST_F(BoxPropertiesTest, FlexFactorsAreNonNegativeNumbers)
{
    // flex-flow works the same way: a direction and a wrap word in either order, each place filled
    // once. The second row finds its place taken and gives 390.
    runCases({
        {u"p{flex-grow:.5}", ""},
        {u"p{flex-shrink:2}", ""},
        {u"p{flex:none}", ""},
        {u"p{flex:1}", ""},
        {u"p{flex-flow:wrap row}", ""},
        {u"p{flex-flow:row-reverse}", ""},
        {u"p{flex-flow:row row}", "390"},
        {u"p{flex-basis:content}", ""},
    });
    // A flex factor has to be a bare number: a unit, quotes or a keyword each make the value
    // invalid.
    for (const std::u16string_view sheet : {u"p{flex-grow:1px}", u"p{flex-shrink:\"1\"}", u"p{flex-grow:auto}"}) {
        SCOPED_TRACE(u8(StrStoreW(sheet)));
        check({sheet});
        EXPECT_NE(allTexts().find("is invalid"), std::string::npos) << allTexts();
    }
    // A negative factor is a number of the right kind but out of range, so it is reported as 465
    // and not as an invalid value.
    check({u"p{flex-grow:-1}"});
    EXPECT_EQ(ids(), "465");
}

TEST_F(BoxPropertiesTest, OrderBookmarkLevelGapsRadiiAndContainment)
{
    // The 390 rows mark where each reader stops: gap after two sizes, a corner radius after two,
    // contain at a repeated word, and box-reflect when a length comes before the direction. What
    // was read up to there counts as a good value, and just the rest is reported.
    runCases({
        {u"p{order:-1}", ""},
        // A sign before an integer is CSS.
        {u"p{order:+1}", ""},
        {u"p{-webkit-box-ordinal-group:3}", ""},
        {u"p{bookmark-level:1}", ""},
        {u"p{bookmark-level:none}", ""},
        {u"p{gap:1px 2%}", ""},
        {u"p{column-gap:normal}", ""},
        {u"p{row-gap:1em}", ""},
        {u"p{gap:1px 2px 3px}", "390"},
        {u"p{border-radius:1px 2px / 3px}", ""},
        {u"p{border-radius:1px 2px 3px 4px / 1% 2% 3% 4%}", ""},
        // A slash without a second run is left over.
        {u"p{border-radius:1px / x}", "390"},
        {u"p{border-top-left-radius:1px 2px}", ""},
        {u"p{border-bottom-right-radius:1px 2px 3px}", "390"},
        {u"p{contain:size layout paint style}", ""},
        {u"p{contain:strict}", ""},
        {u"p{contain:size size}", "390"},
        {u"p{clip:auto}", ""},
        {u"p{clip:rect(1px, 2px, 3px, 4px)}", ""},
        {u"p{box-reflect:below 2px}", ""},
        {u"p{box-reflect:2px below}", "390"},
    });
    // Here nothing usable is read, so the whole value is invalid. order wants an integer, which
    // rules out 1.5 and 1px; bookmark-level wants one above zero, so 0 fails where 1 passes; and
    // none in contain cannot be joined with size.
    for (const std::u16string_view sheet : {u"p{order:1.5}", u"p{order:1px}", u"p{bookmark-level:0}",
                                            u"p{bookmark-level:2x}", u"p{clip:foo}", u"p{contain:none size}"}) {
        SCOPED_TRACE(u8(StrStoreW(sheet)));
        check({sheet});
        EXPECT_NE(allTexts().find("is invalid"), std::string::npos) << allTexts();
    }
    // A gap shares the error number for negative values with the flex factors.
    check({u"p{column-gap:-1px}"});
    EXPECT_EQ(ids(), "465");
    // The minimum and maximum sizes and the radii are never negative.
    for (const std::u16string_view sheet :
         {u"p{max-height:-1px}", u"p{min-height:-2%}", u"p{border-radius:-4px}", u"p{border-radius:0 0 -5px 5px}",
          u"p{border-radius:1px / 2px -1%}", u"p{border-top-left-radius:2px -2px}"}) {
        SCOPED_TRACE(u8(StrStoreW(sheet)));
        check({sheet});
        // Exactly one 465 is expected wherever the negative value stands: third of four radii, or
        // second after the slash. The good 5px behind -5px must not add a leftover error, so
        // reading has to go on past the bad value.
        EXPECT_EQ(ids(), "465");
    }
}

TEST_F(BoxPropertiesTest, ContentNoteOutsideBeforeAndAfter)
{
    // The complaint is about where the property is used, so the place is that of its name: column
    // 3, right after "p{", and 7 letters long.
    check({u"p{content:\"x\"}"});
    EXPECT_EQ(textOf(2014102001),
              "The \"content\" CSS property is normally used with the \"::before\" and \"::after\" pseudo-elements "
              "but these pseudo-elements were not used here. This message is displayed up to 3 times.");
    // No sheet-level note on old browsers' content follows it.
    EXPECT_EQ(located(), "2014102001@1:3+7w");
    // The old single-colon form :after counts like the double-colon one, and ::footnote-call is
    // spared the note as well.
    runCases({
        {u"p::before{content:\"x\"}", ""},
        {u"p:after{content:none}", ""},
        {u"p::footnote-call{content:normal}", ""},
    });
    // Four rules qualify, but the note is shown up to three times per document, so the fourth adds
    // none to the count.
    check({u"a{content:none} b{content:none} i{content:none} q{content:none}"});
    EXPECT_EQ(count(2014102001), 3);
}

TEST_F(BoxPropertiesTest, MicrosoftContentZoomLimits)
{
    runCases({
        {u"p{-ms-content-zoom-limit:50% 200%}", ""},
        {u"p{-ms-content-zoom-limit-min:50%}", ""},
        // Without the prefix the value is not looked at.
        {u"p{content-zoom-limit:anything at all}", ""},
    });
    // A zoom limit is a percentage: 50% passes above, and the same number with a length unit is
    // refused.
    check({u"p{-ms-content-zoom-limit:50px}"});
    EXPECT_NE(allTexts().find("is invalid"), std::string::npos) << allTexts();
}

} // namespace
} // namespace vtl::test
