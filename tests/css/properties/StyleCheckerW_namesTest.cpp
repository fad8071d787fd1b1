// Names that are no property where they stand: the error, its hints and spelling suggestions,
// and the configuration's onUnknownCSSPropertyMessage hook.
#include "css/CssTestUtil.h"

#include "config/CfgStore.h"
#include "messages/CatalogueEngine.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Checks what is reported for a name that is no property where it stands, and which correction is
// offered for a mistaken value. The helper check prepares a sheet, may turn on the standards mode,
// and runs the checker; the tests then search the message texts. Tests of the configuration hook
// call withHook first, which puts a script function into the configuration and compiles it, and
// then check, so that the next run finds it. One test goes past the messages and calls
// suggestValueKeyword on the stored declaration.
class StyleCheckerWNamesTest : public CssTest {
protected:
    // The flag is set after prepareSheet because each prepared sheet starts without it: a later
    // call with standards left false does not see it.
    void check(std::u16string_view sheet, bool standards = false)
    {
        prepareSheet({sheet});
        if (standards)
            engine->engineFlags |= CatalogueEngine::kStandardsCompliantCheck;
        checker->checkStyleSheet();
    }

    void withHook(std::u16string_view body)
    {
        // The script source is written to slot 5 and its compiled form is slot 9. The old program
        // has to be dropped before buildProgram, or the function of an earlier withHook call could
        // stay in use. The assertion returns from this helper alone, so after a script error the
        // calling test goes on, already marked as failed.
        store().configString[5] =
            std::u16string(u"function onUnknownCSSPropertyMessage() { ") + std::u16string(body) + u" }";
        store().compiledProgram[9].reset();
        ASSERT_FALSE(store().buildProgram(9)->hasError());
    }
};

TEST_F(StyleCheckerWNamesTest, UnknownNamesGetOneSuggestion)
{
    struct Case {
        const char16_t *sheet;
        const char *text;
    };
    // Suggestions come from more than the name's spelling: bogus with the value bold is answered
    // with font-weight, and align, which may mean two things, gets two names. The word before
    // stands for a pseudo-element, and qqqqqq, with nothing close, gets the plain question.
    const Case cases[] = {
        {u"p{colour:red}", "The \"colour\" property is not a recognized style property. Should this property be "
                           "\"color\"?"},
        {u"p{font-color:red}", "The \"font-color\" property is not a recognized style property. Should this property "
                               "be \"color\"?"},
        {u"p{bogus:bold}", "The \"bogus\" property is not a recognized style property. Should this property be "
                           "\"font-weight\"?"},
        {u"p{moz-box-sizing:x}", "The \"moz-box-sizing\" property is not a recognized style property. Should this "
                                 "property be \"-moz-box-sizing\"?"},
        {u"p{align:left}", "The \"align\" property is not a recognized style property. Should this property be "
                           "\"float\" or \"text-align\"?"},
        {u"p{border-radious:2px}", "The \"border-radious\" property is not a recognized style property. Should "
                                   "this property be \"border-radius\"?"},
        {u"p{before:1}", "The \"before\" property is not a recognized style property. Should the ::before "
                         "pseudo-element be used instead?"},
        {u"p{qqqqqq:1}", "The \"qqqqqq\" property is not a recognized style property. Is it misspelled?"},
        // The closest name by the units it shares; units beyond 255 count for neither, and case tells
        // units apart.
        {u"p{paddding-lefft:1px}", "The \"paddding-lefft\" property is not a recognized style property. Should "
                                   "this property be \"padding-left\"?"},
        {u"p{mragin:0}", "The \"mragin\" property is not a recognized style property. Should this property be "
                         "\"margin\"?"},
        {u"p{wid\u20ACth:1px}", "The \"wid\u20ACth\" property is not a recognized style property. Should this "
                                "property be \"width\"?"},
        // A better score does not win over a name with more of its parts in the typed one:
        // "overflow-y" and "grid-rows" share more units, but "overflow" and "grid-row" are found whole.
        {u"p{overflowy:hidden}", "The \"overflowy\" property is not a recognized style property. Should this "
                                 "property be \"overflow\"?"},
        {u"p{grid-rowws:1}", "The \"grid-rowws\" property is not a recognized style property. Should this "
                             "property be \"grid-row\"?"},
        {u"p{TEXT-ALIGNN:left}", "The \"TEXT-ALIGNN\" property is not a recognized style property. Is it "
                                 "misspelled?"},
        {u"p{color!important:red}", "The \"color!important\" property is not a recognized style property. Is "
                                    "\"!important\" misplaced or is there a misplaced semicolon before "
                                    "\"!important\"? The \"!important\" declaration must be placed at the end of the "
                                    "property value, immediately before the semicolon, or it will have no effect "
                                    "(although space characters before the semicolon are allowed)."},
        {u"p{color red:blue}",
         "The \"color red\" property is not a recognized style property. Is there a missing colon "
         "after \"color\"?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        check(c.sheet);
        EXPECT_NE(allTexts().find(c.text), std::string::npos) << allTexts();
    }
}

TEST_F(StyleCheckerWNamesTest, IeHackHintNeedsStandardsMode)
{
    check(u"p{_colr:red}", true);
    EXPECT_NE(allTexts().find("Is this an IE hack?"), std::string::npos) << allTexts();
    // The same sheet without the flag must lose the hint; the default argument leaves standards
    // mode off.
    check(u"p{_colr:red}");
    EXPECT_EQ(allTexts().find("Is this an IE hack?"), std::string::npos) << allTexts();
}

TEST_F(StyleCheckerWNamesTest, EmptyNameAndMisplacedProperty)
{
    check(u"p{ : red }");
    EXPECT_NE(allTexts().find("Expected a style property here. Check syntax.\n"), std::string::npos) << allTexts();
    // The line break at the end of the expected text shows that no spelling suggestion follows.
    check(u"p{src:url(a.woff)}");
    EXPECT_NE(allTexts().find("The \"src\" property is not valid here. This property should only be used in an "
                              "@font-face rule.\n"),
              std::string::npos)
        << allTexts();
}

TEST_F(StyleCheckerWNamesTest, HookRewritesOrDropsTheMessage)
{
    withHook(u"$oucpm_msgflags = 0;");
    check(u"p{colour:red}");
    EXPECT_EQ(allTexts().find("colour"), std::string::npos) << allTexts();

    withHook(u"$oucpm_msgtext = $oucpm_property; $oucpm_msgid = 77;");
    check(u"p{colour:red}");
    EXPECT_EQ(textOf(77), "colour");

    // A number is no text, so the message stays but its text is empty.
    withHook(u"$oucpm_msgtext = 5;");
    check(u"p{colour:red}");
    EXPECT_EQ(allTexts().find("colour"), std::string::npos) << allTexts();
    // allTexts ends each message with a line break, so an empty one shows as two breaks in a row.
    // The break put in front makes this hold even when the empty message is the first.
    EXPECT_NE(("\n" + allTexts()).find("\n\n"), std::string::npos) << allTexts();
}

TEST_F(StyleCheckerWNamesTest, CommonValueMistakesGetACorrection)
{
    // An empty suggestion stands for no correction. The property decides as much as the value:
    // none becomes auto for min-height, transparent for border-color and 0 for padding, but gets
    // nothing for color; a quoted auto is a string and is left alone.
    const struct {
        const char16_t *sheet;
        const char *suggestion;
    } cases[] = {
        {u"p{display:-MS-FLEX}", "-ms-flexbox"},
        {u"p{display:-moz-flex}", "-moz-box"},
        {u"p{max-width:auto}", "none"},
        {u"p{max-width:'auto'}", ""},
        {u"p{min-height:none}", "auto"},
        {u"p{border-color:none}", "transparent"},
        {u"p{color:none}", ""},
        {u"p{-webkit-animation-timing-function:step(4)}", "steps(...)"},
        {u"p{box-shadow:000}", "none"},
        {u"p{-webkit-background-clip:content-box}", "content"},
        {u"p{background-color:norepeat}", "no-repeat"},
        {u"p{word-break:break-word}", "break-all"},
        {u"p{padding:none}", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        check(c.sheet);
        ASSERT_EQ(checker->stylesarray->inarray, 1);
        // The old content lets the test see that a call without a suggestion empties the output
        // instead of leaving it as it was.
        StrStoreW out(u"stale");
        const bool found = checker->suggestValueKeyword(*checker->stylesarray->items[0], out);
        EXPECT_EQ(found, *c.suggestion != 0);
        EXPECT_EQ(u8(out), c.suggestion);
    }
}

TEST_F(StyleCheckerWNamesTest, InvalidValueMessageLeadsWithTheCorrection)
{
    check(u"p{margin-top:none}");
    // The correction stands before the sentence on the invalid value and the list of allowed
    // values, in a single message text.
    EXPECT_NE(allTexts().find("Should this be \"0\" instead of \"none\"? The \"margin-top\" property has an invalid "
                              "value \"none\". This property must have one of the following values: \"auto\", a valid "
                              "length, or a valid percent."),
              std::string::npos)
        << allTexts();
}

} // namespace
} // namespace vtl::test
