// The notes that go with a property: vendor variants and companions, obsolete, useless and
// renamed forms, browser support, CSS3 and new properties, doubtful standing, and the advice.
#include "css/CssTestUtil.h"

#include "messages/CatalogueEngine.h"
#include "options/OptionSet.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class StyleCheckerWPropertyNotesTest : public CssTest {
protected:
    template <class... Args>
    void check(std::u16string_view sheet, Args &&...args)
    {
        checkSheet(sheet, std::forward<Args>(args)...);
    }
    bool has(int32_t id, const std::string &start) const { return textOf(id).starts_with(start); }
};

TEST_F(StyleCheckerWPropertyNotesTest, HiddenContentGetsMobileAndSearchEngineAdvice)
{
    check(u"p{visibility:hidden}");
    EXPECT_TRUE(has(2013090414, "Using \"display: none\" or \"visibility: hidden\" to hide content still causes the "
                                "downloading"))
        << allTexts();
    EXPECT_TRUE(has(2010052500, "Using \"display: none\" or \"visibility: hidden\" to hide text may be considered "
                                "spamming"))
        << allTexts();
    EXPECT_TRUE(textOf(2010052500).ends_with("This message is displayed only once.")) << allTexts();
    // At the value.
    EXPECT_NE(located().find("2013090414@1:14+6m"), std::string::npos) << located();

    check(u"p{visibility:hidden}", [&] { setOption(1040, 0x10000, false); });
    EXPECT_EQ(count(2013090414), 0) << allTexts();
    EXPECT_EQ(count(2010052500), 1) << allTexts();

    check(u"p{display:NONE} q{display:none}", [&] { setOption(1034, 0x20000, false); });
    EXPECT_EQ(count(2013090414), 1) << allTexts();
    EXPECT_EQ(count(2010052500), 0) << allTexts();

    check(u"p{display:none block} q{visibility:visible}");
    EXPECT_EQ(count(2013090414) + count(2010052500), 0) << allTexts();
}

TEST_F(StyleCheckerWPropertyNotesTest, FlexboxPropertiesGetTheCompatibilityAndCss3Notes)
{
    // Every browser of today has flexbox: neither note on old browsers is made.
    check(u"p{flex-wrap:wrap}");
    EXPECT_EQ(count(2014091212) + count(2017101805), 0) << allTexts();

    // One note a family; flex-grow gets the shorthand advice too.
    check(u"p{flex-wrap:wrap; order:1} q{flex-grow:1}");
    EXPECT_EQ(count(2014091212), 0);
    EXPECT_EQ(count(2017101805), 0);
    EXPECT_TRUE(has(2015070600, "Consider using the \"flex\" shorthand property")) << allTexts();

    // Program flag 615 cleared: no CSS3 note, the compatibility note stays.
    check(u"p{flex-wrap:wrap}", [&] { setProgramFlag(*engine, 615, false); });
    EXPECT_EQ(count(2017101805), 0) << allTexts();
    EXPECT_EQ(count(2014091212), 0) << allTexts();
}

TEST_F(StyleCheckerWPropertyNotesTest, Css3NoteWording)
{
    // With the longer explanations: the plural support sentence between subject and note.
    // The column note belongs to program flag 605, off by default.
    auto flag605 = [&](bool extended) {
        setProgramFlag(*engine, 605, true);
        setOption(1001, 0x200, extended);
    };
    check(u"p{column-count:2}", [&] { flag605(true); });
    EXPECT_FALSE(has(2009112409, "[605] The \"column\" properties are new CSS3 properties. Some browsers (especially "
                                 "older ones) may not support these properties, or may have only partial support for "
                                 "them, or may require a vendor prefix (like -moz- or -webkit-). For example, the "
                                 "column properties"))
        << allTexts();
    check(u"p{column-count:2}", [&] { flag605(false); });
    EXPECT_FALSE(has(2009112409, "[605] The \"column\" properties are new CSS3 properties. Browser support may be "
                                 "limited. For example"))
        << allTexts();

    // overflow-wrap: its own note beside word-wrap and alone, a message either way (it is standard).
    check(u"p{overflow-wrap:normal; word-wrap:normal} q{overflow-wrap:normal}");
    EXPECT_EQ(located().find("2017013105@1:3+13m"), std::string::npos) << located();
    EXPECT_EQ(located().find("2017013106@1:45+13m"), std::string::npos) << located();
    // text-wrap is standard: no note calls it obsolete or dropped.
    check(u"p{text-wrap:balance}", [&] { flag605(true); });
    EXPECT_EQ(count(2017101913), 0) << allTexts();
    EXPECT_EQ(allTexts().find("obsolete"), std::string::npos) << allTexts();

    // A prefixed name gets none; speech properties are obsolete.
    check(u"p{-webkit-column-count:2} q{voice-rate:fast}", [&] { flag605(true); });
    EXPECT_EQ(count(2009112409), 0) << allTexts();
    EXPECT_TRUE(has(2017101800, "The \"voice-*\" speech properties are obsolete CSS3 properties. At the time"))
        << allTexts();
    // Without program flag 605 the default row gives nothing.
    check(u"p{column-count:2}");
    EXPECT_EQ(count(2009112409), 0) << allTexts();
}

TEST_F(StyleCheckerWPropertyNotesTest, NewPropertyNotes)
{
    check(u"p{scrollbar-width:thin} q{scroll-snap-stop:always} r{scroll-snap-stop:normal}");
    // The standard sentence, then the browser-support link and the closing sentence; the notes
    // that are no longer true (only Firefox, only Chrome) are gone, and none is a warning.
    EXPECT_EQ(count(2018110500), 0) << allTexts();
    EXPECT_EQ(count(2020010500), 1);
    EXPECT_EQ(allTexts().find("only supported by"), std::string::npos) << allTexts();
    EXPECT_EQ(located().find("2018110500@1:3+15m"), std::string::npos) << located();
    check(u"p{caret-color:auto}");
    EXPECT_EQ(count(2017020103), 0) << allTexts();
}

TEST_F(StyleCheckerWPropertyNotesTest, VendorVariantsOfOneRule)
{
    check(u"p{animation:x 1s}");
    EXPECT_EQ(textOf(2018092500), "missing");
    // Both forms present, or one rule with the property twice.
    check(u"p{-webkit-animation:x 1s; animation:x 1s} q{animation:x 1s; animation:y 2s}");
    EXPECT_EQ(count(2018092500), 0) << allTexts();
    EXPECT_EQ(located().find("2018092500@1:45+9m"), std::string::npos) << located();
    // Up to 3 times a name and id.
    check(u"a{animation:x 1s} b{animation:x 1s} c{animation:x 1s} d{animation:x 1s}");
    EXPECT_EQ(count(2018092500), 0);
}

TEST_F(StyleCheckerWPropertyNotesTest, TextSizeAdjustAsksForTheFormsTheViewportNeeds)
{
    const std::string closing = " This message is displayed up to 3 times.";
    check(u"p{text-size-adjust:100%}", [&] { engine->findOrAddVariable(u"metaviewportused")->setInt(1); });
    const std::string with = textOf(2013091202);
    EXPECT_NE(with.find("the following missing properties be added (typically with the same value) for improved "
                        "compatibility: \"-moz-text-size-adjust\" and \"-webkit-text-size-adjust\"."),
              std::string::npos)
        << allTexts();
    EXPECT_TRUE(with.ends_with("ignores the value of the -ms-text-size-adjust property." + closing)) << with;
    EXPECT_NE(located().find("2013091202@1:3+16w"), std::string::npos) << located();
    // The experimental note of the property as mobile advice.
    EXPECT_EQ(count(2013091203), 1) << allTexts();

    // No -ms- form: no browser of today needs it, while Safari and Firefox for Android need theirs.
    check(u"p{text-size-adjust:100%}");
    EXPECT_NE(textOf(2013091202).find("compatibility: \"-moz-text-size-adjust\" and \"-webkit-text-size-adjust\"."),
              std::string::npos)
        << allTexts();

    // Without the mobile advice: the id of the row and the compatibility category.
    check(u"p{text-size-adjust:100%}", [&] { setOption(1040, 0x10000, false); });
    EXPECT_EQ(count(2013091202), 0);
    EXPECT_EQ(count(2013091200), 1) << allTexts();
    EXPECT_EQ(count(2013091104), 1) << allTexts();
}

TEST_F(StyleCheckerWPropertyNotesTest, ObsoleteUselessAndRenamedForms)
{
    check(u"p{-moz-transition:all 1s}");
    EXPECT_EQ(textOf(2017102313), "The \"-moz-transition\" vendor prefixed property is now considered obsolete and/or "
                                  "useless. This property has been unprefixed since Firefox (Gecko) 16. It is "
                                  "recommended that this property be removed. This message is displayed up to 3 "
                                  "times.");

    // No effect: one absent form names it unquoted; in standards-compliant mode also an error.
    check(u"p{box-reflect:below}", true);
    EXPECT_EQ(textOf(2016050605), "Should this \"box-reflect\" property be -webkit-box-reflect instead? The "
                                  "\"box-reflect\" property is not known to have any effect in any browser. This "
                                  "message is displayed up to 5 times.");
    EXPECT_NE(allTexts().find("The \"box-reflect\" property is not standards-compliant."), std::string::npos)
        << allTexts();
    // With the effective form present in the rule: it is named instead.
    check(u"p{box-reflect:below; -webkit-box-reflect:below}");
    EXPECT_TRUE(textOf(2016050605)
                    .starts_with("The \"box-reflect\" property is not known to have any effect in any "
                                 "browser. Should this property be \"-webkit-box-reflect\"?"))
        << allTexts();

    // Renamed: the new name, no general sentence even with the longer explanations.
    check(u"p{motion-path:none}", [&] { setOption(1001, 0x200, true); });
    EXPECT_EQ(textOf(2018111309), "The \"motion-path\" property is obsolete. The \"motion-path\" property has been "
                                  "renamed to \"offset-path\". This message is displayed only once.");
    check(u"p{motion-path:none}", true);
    EXPECT_EQ(count(2018111310), 1) << allTexts();
}

TEST_F(StyleCheckerWPropertyNotesTest, DoubtfulStanding)
{
    check(u"p{clip:auto} q{clip:auto}");
    EXPECT_EQ(count(2016051910), 1);
    EXPECT_TRUE(has(2016051910, "The \"clip\" property is deprecated. If possible, use the \"clip-path\" property "
                                "instead"))
        << allTexts();
    check(u"p{clip:auto}", true);
    EXPECT_EQ(count(2016051911), 1) << allTexts();

    // An old flexbox property: a warning, in standards-compliant mode an error with the second id.
    check(u"p{box-orient:horizontal}");
    EXPECT_TRUE(has(2015070702, "This is a property from an old 2009 flexbox syntax")) << allTexts();
    check(u"p{box-orient:horizontal}", true);
    EXPECT_EQ(count(2015070701), 1) << allTexts();

    check(u"p{background-repeat-x:round} q{font-smooth:never}");
    EXPECT_GE(count(2018111205), 1);
    EXPECT_TRUE(has(2018111205, "The \"background-repeat-x\" and \"background-repeat-y\" properties are non-standard"))
        << allTexts();
    EXPECT_TRUE(has(2016020302, "The font-smoothing properties")) << allTexts();
}

TEST_F(StyleCheckerWPropertyNotesTest, CompanionsOfARuleAreJudgedOnce)
{
    // The older syntaxes' names are no advice while every browser of today has "flex".
    check(u"p{-webkit-box-flex:1; flex:1}");
    EXPECT_EQ(count(2018092001), 0) << allTexts();
}

TEST_F(StyleCheckerWPropertyNotesTest, AmpDocumentsBanSomeProperties)
{
    check(u"p{behavior:url(a.htc)} q{filter:none}", [&] { engine->docTypeFlagsWord |= 0x1000000; });
    EXPECT_EQ(textOf(2016072802), "The \"behavior\" CSS property is permanently banned in AMP documents. Do not use "
                                  "this property in AMP documents.");
    EXPECT_EQ(count(2016072803), 0);
    check(u"p{behavior:url(a.htc)}");
    EXPECT_EQ(count(2016072802), 0);
}

TEST_F(StyleCheckerWPropertyNotesTest, AllAndMaxWidth)
{
    check(u"p{all:inherit} q{all:red}");
    EXPECT_EQ(count(2014091603), 0);
    EXPECT_NE(allTexts().find("The value for the \"all\" shorthand property is invalid."), std::string::npos)
        << allTexts();

    check(u"img{max-width:100%} div{max-width:100%}");
    EXPECT_EQ(count(2018041100), 1);
    check(u"img{max-width:100%; height:auto}");
    EXPECT_EQ(count(2018041100), 0);
}

TEST_F(StyleCheckerWPropertyNotesTest, AccessibilityAdvice)
{
    auto accessibility = [&](bool on) {
        setOption(1021, 0x100000, on);
        setOption(1035, 0x1 | 0x4 | 0x8, on);
    };
    check(u"p{animation-name:x} q{animation-name:y}", [&] { accessibility(true); });
    EXPECT_EQ(count(2013032200), 1) << allTexts();
    check(u"p{animation-name:x}", [&] { accessibility(false); });
    EXPECT_EQ(count(2013032200), 0) << allTexts();

    // Absolute units: not for a rule of images only, and only with the AA advice.
    check(u"p{color:red} img{color:red}", [&] { accessibility(true); });
    checker->reportAbsoluteUnitSize(declaration(1));
    EXPECT_EQ(count(2012031600), 0);
    checker->reportAbsoluteUnitSize(declaration(0));
    EXPECT_EQ(count(2012031600), 1);
    EXPECT_NE(located().find("2012031600@1:9+3m"), std::string::npos) << located();

    // The focus outline advice: without accessibility checking the caller gives its own message.
    check(u"p{color:red}", [&] { accessibility(false); });
    const int32_t posted = engine->store()->count();
    EXPECT_FALSE(checker->reportFocusOutlineRemoval(declaration(0).nameToken()));
    EXPECT_EQ(engine->store()->count(), posted);
    accessibility(true);
    EXPECT_TRUE(checker->reportFocusOutlineRemoval(declaration(0).nameToken()));
    EXPECT_TRUE(has(2019043001, "Removing the outline here")) << allTexts();
    EXPECT_NE(textOf(2019043001).find("[AA, 2.4.7] [AA, 1.4.11]. This message is displayed up to 5 times."),
              std::string::npos)
        << allTexts();
    StyleTokenW keyword;
    keyword.setString(u"fixed");
    checker->reportPositionReadingOrder(declaration(0), keyword);
    EXPECT_TRUE(textOf(2018042501).ends_with("[AAA, 1.4.8]. This message is displayed up to 3 times.")) << allTexts();
}

TEST_F(StyleCheckerWPropertyNotesTest, VarAndEnvNotesOnceADeclaration)
{
    prepareSheet({u"p{mask-type:env(a) env(b) var(--c)}"});
    checker->checkStyleSheet();
    StyleObject &d = declaration(0);
    StyleTokenW env = d.valueToken();
    // The value check noted the first env() already.
    d.flags &= ~declflag::kEnvNoteGiven;
    const int before = count(2019052202);
    EXPECT_TRUE(checker->reportEnvFunction(d, env));
    EXPECT_TRUE(checker->reportEnvFunction(d, env));
    EXPECT_EQ(count(2019052202), before);
    checker->reportVarFunction(d, env);
    checker->reportVarFunction(d, env);
    EXPECT_EQ(count(2017053100), 0);
    // A token the checker made (no locations) gives no note.
    d.flags &= ~declflag::kEnvNoteGiven;
    StyleTokenW made;
    made.setString(u"env(a)");
    EXPECT_TRUE(checker->reportEnvFunction(d, made));
    EXPECT_EQ(count(2019052202), before);
}

} // namespace
} // namespace vtl::test
