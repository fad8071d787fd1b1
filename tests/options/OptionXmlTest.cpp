// The elements of an options file that the option groups read and write.
#include "options/AdviceOptions.h"
#include "options/CheckerOptions.h"
#include "options/GeneralOptions.h"
#include "options/LinkCheckingConfigClass.h"
#include "options/TidyConfigClass.h"
#include "options/ValidatorConfigClass.h"
#include "platform/xml/QzNodeClassW.h"
#include "support/AttachedEngine.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vtl::test {
namespace {

using Attributes = std::vector<std::pair<const char16_t *, const char16_t *>>;

// Builds option elements in memory and hands them to the groups, so no file is involved. The
// elements hang under root, which lives as long as the fixture, so the references that element
// returns stay valid for the whole test.
class OptionXmlTest : public AttachedEngine {
protected:
    // A new element of the name with the attributes, in a tree that the test owns.
    QzNodeClassW &element(const char16_t *name, const Attributes &attributes = {})
    {
        QzNodeClassW *e = root.addChildElement(name, 0);
        for (const auto &[n, v] : attributes)
            e->addAttribute(n, v);
        return *e;
    }

    // An attribute that is missing and one that is empty must be told apart, since some exports
    // write empty values and others leave the attribute out.
    static std::string attribute(const QzNodeClassW &e, const char16_t *name)
    {
        const char16_t *text = e.getAttributeText(name, 1);
        return text ? u8(text) : "(absent)";
    }

    // Attribute names in order, joined by spaces.
    static std::string names(const QzNodeClassW &e)
    {
        std::string out;
        // Record 0 is the element's own name, so the attributes start at 1. For an element with
        // two attributes a and b the result is "a b", without a leading space.
        for (int32_t i = 1; i < e.element()->recordCount(); ++i)
            out += (i > 1 ? " " : "") + u8(e.element()->record(i)->name);
        return out;
    }

    QzNodeClassW root;
};

TEST_F(OptionXmlTest, NumbersAreTakenOnlyWhenAllDigits)
{
    // The default indent is 2, so 2 in a row means that the text was refused: a sign, a letter or
    // a space is enough for that. Text of digits only that exceeds the 32-bit signed range is not
    // refused but gives 0, as 2147483648 does, one above the largest value.
    const struct {
        const char16_t *value;
        int32_t indent;
    } cases[] = {
        {u"45", 45},        {u"-5", 2},          {u"20s", 2}, {u" 7", 2}, {u"2147483647", 2147483647},
        {u"2147483648", 0}, {u"99999999999", 0},
    };
    for (const auto &c : cases) {
        TidyConfigClass tidy;
        tidy.importXml(element(u"tidy", {{u"toolindent", c.value}}));
        EXPECT_EQ(tidy.toolIndent, c.indent) << u8(c.value);
    }
}

TEST_F(OptionXmlTest, FlagWordWithBit31ComesBackAsWritten)
{
    MobileConfigClass mobile;
    // 0x80000001 is 2147483649 in decimal. Written as a signed number it would come out negative,
    // and the digits-only reading would then refuse it.
    mobile.flags = 0x80000001u;
    QzNodeClassW &e = element(u"mobile");
    mobile.exportXml(e);
    EXPECT_EQ(attribute(e, u"mobileflags"), "2147483649");
    MobileConfigClass other;
    other.importXml(e);
    EXPECT_EQ(other.flags, 0x80000001u);

    // A word beyond 32 bits is no flag word: the flags stay.
    const struct {
        const char16_t *value;
        uint32_t flags;
    } cases[] = {{u"4294967295", 0xFFFFFFFFu}, {u"4294967296", 5}, {u"99999999999999999999", 5}, {u"-1", 5}};
    for (const auto &c : cases) {
        SecurityConfigClass security;
        // The starting value 5 reveals a refused text. The largest word, 4294967295, is taken; one
        // more leaves 5 standing. This differs from the plain numbers above, where a value out of
        // range becomes 0.
        security.flags = 5;
        security.importXml(element(u"security", {{u"securityflags", c.value}}));
        EXPECT_EQ(security.flags, c.flags) << u8(c.value);
    }
}

TEST_F(OptionXmlTest, ResetToDefaultComesFirst)
{
    MobileConfigClass mobile;
    mobile.flags = 5;
    // The mere presence of the attribute triggers the reset: the cases in this test use an empty
    // value, "yes" and "1", and all of them work.
    mobile.importXml(element(u"mobile", {{u"resettodefault", u""}}));
    EXPECT_EQ(mobile.flags, 0x3FFF0000u);

    SearchEngineConfigClass se;
    se.keywordExcludeList.setString(u"x");
    se.flags = 3;
    // The reset has to run before the other attributes are read. The flags go from 3 to the
    // default and then to 9; in the reverse order the 9 would be lost.
    se.importXml(element(u"searchengine", {{u"resettodefault", u"yes"}, {u"seflags", u"9"}}));
    EXPECT_EQ(se.flags, 9u);
    EXPECT_EQ(se.keywordExcludeList.length(), 452);

    TidyConfigClass tidy;
    auto *profile = new StrStoreEx;
    profile->setString(u"Strict");
    tidy.profiles.append(profile);
    tidy.profilesLoaded = true;
    tidy.formTop = 99;
    tidy.timeout = 1;
    // This reset matches neither bit 2 nor bit 4 of the group's reset method. It restores the
    // window position and the timeout, yet keeps the profile list and the loaded mark, which bit 2
    // would clear.
    tidy.importXml(element(u"tidy", {{u"resettodefault", u"1"}}));
    EXPECT_EQ(tidy.profiles.inarray, 1);
    EXPECT_TRUE(tidy.profilesLoaded);
    EXPECT_EQ(tidy.formTop, 10);
    EXPECT_EQ(tidy.timeout, 20);

    LinkCheckingConfigClass lc;
    lc.alwaysGoodFilter.setString(u"good");
    lc.excludeFilter.setString(u"ex");
    // The always-good filter survives here too, as it does under bit 2 of the group's reset.
    lc.importXml(element(u"linkchecking", {{u"resettodefault", u""}}));
    EXPECT_EQ(u8(lc.alwaysGoodFilter), "good");
    EXPECT_EQ(lc.excludeFilter.length(), 0);
}

TEST_F(OptionXmlTest, JSLintReadsTheOlderFlagsNameOnlyAsFallback)
{
    // The newer name wins wherever it stands, as the second row lists it last and still gives 7.
    // When its value is no number, as with "x", the older name is used after all.
    const struct {
        Attributes attributes;
        uint32_t flags;
    } cases[] = {
        {{{u"jslineflags", u"5"}}, 5},
        {{{u"jslineflags", u"5"}, {u"jslintflags", u"7"}}, 7},
        {{{u"jslintflags", u"x"}, {u"jslineflags", u"5"}}, 5},
    };
    for (const auto &c : cases) {
        CheckerConfigClass jsLint(kJSLintChecker);
        jsLint.importXml(element(u"jslint", c.attributes));
        EXPECT_EQ(jsLint.flags, c.flags);
    }
}

TEST_F(OptionXmlTest, PhpPathFromTheFileOnlyIntoAnEmptyField)
{
    CheckerConfigClass php(kPhpChecker);
    php.importXml(element(u"php", {{u"exepath", u"/usr/bin/php"}}));
    EXPECT_EQ(u8(php.programPath), "/usr/bin/php");
    // The same object is imported twice. The path set by the first import is kept, so a file can't
    // redirect a program that is already chosen. The empty argument text, by contrast, is taken
    // and clears the default arguments.
    php.importXml(element(u"php", {{u"exepath", u"/opt/php"}, {u"commandargs", u""}}));
    EXPECT_EQ(u8(php.programPath), "/usr/bin/php");
    EXPECT_EQ(php.commandArgs.length(), 0);
}

TEST_F(OptionXmlTest, GeneralAutoLoadAndChangedFileNames)
{
    GeneralConfigClass general;
    general.autoLoadConfigurationFileName.setString(u"old.cfg");
    const std::string current = u8(general.defaultConfigurationFileName);
    // Starts at -1 so that a 0 afterwards proves that the import wrote to it.
    int changed = -1;
    // The file name equals the current one, so nothing counts as changed, although the output file
    // does get a new name. The auto-load name is cleared because the element has no autoloadconfig
    // attribute. The converted text is a temporary that lives until the call has returned.
    general.importXml(element(u"general", {{u"defaultconfigurationfilename", fromUtf8(current).c_str()},
                                           {u"outputfile", u"out.txt"}}),
                      &changed);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(general.autoLoadConfigurationFileName.length(), 0);
    EXPECT_EQ(u8(general.outputFile), "out.txt");

    // With autoloadconfig present, whatever its value, the auto-load name is taken from the
    // default configuration name that comes in the same element.
    general.importXml(element(u"general", {{u"autoloadconfig", u""}, {u"defaultconfigurationfilename", u"new.cfg"}}),
                      &changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(u8(general.autoLoadConfigurationFileName), "new.cfg");

    // The security flags of user functions never come from a file.
    general.importXml(element(u"general", {{u"userfunctionsfilename2", u"uf.txt"}, {u"ufsecurityflags", u"3"}}),
                      &changed);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(general.ufSecurityFlags, 0u);
    // The change marker is optional: a caller that doesn't need it passes null.
    general.importXml(element(u"general", {{u"userfunctionsfilename2", u"uf.txt"}}), nullptr);
}

TEST_F(OptionXmlTest, GeneralExportsOnlyWhatItIsAskedFor)
{
    GeneralConfigClass general;
    general.defaultConfigurationFileName.setString(u"a.cfg");
    general.userFunctionsFileName1.setString(u"u1");
    const struct {
        uint32_t flags;
        const char *names;
    } cases[] = {
        {0, ""},
        {1, "defaultconfigurationfilename"},
        {7, "autoloadconfig defaultconfigurationfilename userfunctionsfilename1 userfunctionsfilename2"},
        {4, "userfunctionsfilename1 userfunctionsfilename2"},
    };
    // The flags choose the attributes: 1 the default configuration name, 4 the two user function
    // files, and 7 adds autoloadconfig to these. Each case needs a new element, because an export
    // adds to what is already there.
    for (const auto &c : cases) {
        QzNodeClassW &e = element(u"general");
        general.exportXml(e, c.flags);
        EXPECT_EQ(names(e), c.names) << c.flags;
    }
    QzNodeClassW &e = element(u"general");
    general.exportXml(e, 7);
    // The attribute serves as a mark and has its own name as value. The second user function file
    // is empty here and is still written, as an empty text.
    EXPECT_EQ(attribute(e, u"autoloadconfig"), "autoloadconfig");
    EXPECT_EQ(attribute(e, u"userfunctionsfilename2"), "");
}

TEST_F(OptionXmlTest, ExportsWriteTheirAttributesInOrder)
{
    const struct {
        const char16_t *name;
        // Takes the element and exports a freshly constructed group into it, so the names listed
        // are those written for default values.
        std::function<void(QzNodeClassW &)> write;
        const char *names;
    } cases[] = {
        {u"jshint", [](QzNodeClassW &e) { CheckerConfigClass(kJSHintChecker).exportXml(e); },
         "jshintoptions jshintflags timeout"},
        {u"jslint", [](QzNodeClassW &e) { CheckerConfigClass(kJSLintChecker).exportXml(e); },
         "jslintoptions jslintflags timeout"},
        {u"javascript", [](QzNodeClassW &e) { CheckerConfigClass(kJavaScriptLintChecker).exportXml(e); },
         "commandargs jsflags timeout"},
        {u"nsgmls", [](QzNodeClassW &e) { CheckerConfigClass(kNsgmlsChecker).exportXml(e); },
         "commandargs nsgmlsflags timeout"},
        {u"php", [](QzNodeClassW &e) { CheckerConfigClass(kPhpChecker).exportXml(e); },
         "commandargs exepath phpflags timeout"},
        {u"security", [](QzNodeClassW &e) { SecurityConfigClass().exportXml(e); }, "securityflags"},
        {u"searchengine", [](QzNodeClassW &e) { SearchEngineConfigClass().exportXml(e); },
         "seflags keywordexcludelist keywordmaxwords"},
        {u"tidy", [](QzNodeClassW &e) { TidyConfigClass().exportXml(e); },
         "tidyflags timeout tooldoctype toolforceoutput toolindent toolwrap"},
        {u"linkchecking", [](QzNodeClassW &e) { LinkCheckingConfigClass().exportXml(e); },
         "flags linkcheckexcludefilter linkcheckalwaysbadfilter linkcheckalwaysgoodfilter linkcheckwaittime "
         "httptimeout nummaxdnsthreads nummaxhttplinkchecks redirlinkstype responsetime_fast responsetime_slow"},
        {u"validator", [](QzNodeClassW &e) { ValidatorConfigClass().exportXml(e); },
         "csscheckerflagsV180 csscheckerflags2 entityflags jsoncheckerflags maximumerrors maximumwarnings outputflags "
         "programflags "
         "programflags2 programflags3 programflags4 programflags5 programflags500 programflags6 stylecheckerflags "
         "validatorflags validatorflags2 validatorflags3 doctype_html5 repeatedwordsallow"},
    };
    // The order is part of the check. Fields missing from a list are not saved: php writes its
    // program path as exepath, while the JavaScript Lint and nsgmls groups leave theirs out, and
    // tidy leaves out its window and profile names.
    for (const auto &c : cases) {
        QzNodeClassW &e = element(c.name);
        c.write(e);
        EXPECT_EQ(names(e), c.names) << u8(c.name);
        // Writing again replaces the values instead of adding attributes.
        c.write(e);
        EXPECT_EQ(names(e), c.names) << u8(c.name);
    }
}

TEST_F(OptionXmlTest, GroupsComeBackFromTheirExport)
{
    TidyConfigClass tidy;
    tidy.flags = 0xAB;
    tidy.toolDoctype.setString(u"strict");
    // Goes into the file as a negative number, which the import refuses, so the new object keeps
    // its default of 2.
    tidy.toolIndent = -1;
    tidy.activeProfile.setString(u"Mine");
    QzNodeClassW &t = element(u"tidy");
    tidy.exportXml(t);
    TidyConfigClass tidyBack;
    tidyBack.importXml(t);
    EXPECT_EQ(tidyBack.flags, 0xABu);
    EXPECT_EQ(u8(tidyBack.toolDoctype), "strict");
    // Negative numbers are written but do not pass the digits-only reading.
    EXPECT_EQ(tidyBack.toolIndent, 2);
    EXPECT_EQ(u8(tidyBack.activeProfile), "Default");

    LinkCheckingConfigClass lc;
    lc.excludeFilter.setString(u"*.pdf");
    lc.linkCheckWaitTime = 250;
    lc.responseTimeSlow = 4000;
    lc.configFileName.setString(u"elsewhere.xml");
    QzNodeClassW &l = element(u"linkchecking");
    lc.exportXml(l);
    // The configuration file name is left out of the export but is accepted by the import below
    // when an element has it.
    EXPECT_EQ(attribute(l, u"defaultlinkcheckerconfigurationfilename"), "(absent)");
    LinkCheckingConfigClass lcBack;
    lcBack.importXml(l);
    EXPECT_EQ(u8(lcBack.excludeFilter), "*.pdf");
    EXPECT_EQ(lcBack.linkCheckWaitTime, 250);
    EXPECT_EQ(lcBack.responseTimeSlow, 4000);
    lcBack.importXml(element(u"linkchecking", {{u"defaultlinkcheckerconfigurationfilename", u"x.xml"}}));
    EXPECT_EQ(u8(lcBack.configFileName), "x.xml");
}

TEST_F(OptionXmlTest, ValidatorRoundTripRestoresWhatTheExportWrites)
{
    ValidatorConfigClass v;
    // Each field gets a value of its own, so two similarly named words that were swapped in the
    // export or the import would be noticed.
    v.programFlags3 = 0x123;
    v.programFlags500 = 0x456;
    v.cssCheckerFlags2 = 0x789;
    v.styleCheckerFlags = 0xABC;
    v.maximumErrors = 5;
    v.maximumWarnings = 6;
    v.jsonCheckerFlags = 7;
    v.lineLength = 70; // not written
    v.doctypeHtml5 = 3;
    v.setRepeatedWordsAllow(u"very,the");
    QzNodeClassW &e = element(u"validator");
    v.exportXml(e);
    ValidatorConfigClass back;
    back.importXml(e);
    EXPECT_EQ(back.programFlags3, 0x123u);
    EXPECT_EQ(back.programFlags500, 0x456u);
    EXPECT_EQ(back.cssCheckerFlags2, 0x789u);
    EXPECT_EQ(back.styleCheckerFlags, 0xABCu);
    EXPECT_EQ(back.doctypeHtml5, 3u);
    // The list was given as "very,the", so the match ignores case.
    EXPECT_TRUE(back.isRepeatedWordAllowed(StrStoreW(u"VERY")));
    EXPECT_EQ(back.maximumErrors, 5);
    EXPECT_EQ(back.maximumWarnings, 6);
    EXPECT_EQ(back.jsonCheckerFlags, 7u);
    EXPECT_EQ(back.lineLength, 60);
}

TEST_F(OptionXmlTest, ValidatorSpecialAttributes)
{
    // This attribute is read more loosely than the others. Leading digits count and the rest is
    // dropped, so "2x" gives 2 and "x2" gives 0. A space and a sign are accepted, which turns "
    // -1" into 0xFFFFFFFF. 4294967296, one more than 32 bits can hold, gives 0.
    const struct {
        const char16_t *value;
        uint32_t doctype;
    } cases[] = {{u"2x", 2},        {u"x2", 0}, {u" -1", 0xFFFFFFFFu}, {u"", 0}, {u"3000000000", 3000000000u},
                 {u"4294967296", 0}};
    for (const auto &c : cases) {
        ValidatorConfigClass v;
        // A start value that no row expects shows that the field is written in every case, even
        // for an empty text.
        v.doctypeHtml5 = 9;
        v.importXml(element(u"validator", {{u"doctype_html5", c.value}}));
        EXPECT_EQ(v.doctypeHtml5, c.doctype) << u8(c.value);
    }

    ValidatorConfigClass v;
    v.setRepeatedWordsAllow(u"old");
    // Asked before the import on purpose: an answer or a word list kept from the old text would
    // make the check after the import fail.
    EXPECT_TRUE(v.isRepeatedWordAllowed(StrStoreW(u"old")));
    v.errorsOrWarningsSound.setString(u"keep.wav");
    v.importXml(element(u"validator", {{u"repeatedwordsallow", u"new"},
                                       {u"linelength", u"80"},
                                       {u"maximumerrors", u"3"},
                                       {u"jsoncheckerflags", u"1"}}));
    EXPECT_FALSE(v.isRepeatedWordAllowed(StrStoreW(u"old")));
    EXPECT_TRUE(v.isRepeatedWordAllowed(StrStoreW(u"new")));
    // The line length is read from a file although the export does not write it.
    EXPECT_EQ(v.lineLength, 80);
    EXPECT_EQ(v.maximumErrors, 3);
    EXPECT_EQ(v.jsonCheckerFlags, 1u);

    // The maxima of errors and warnings are written signed and read back signed; anything else
    // keeps them.
    const struct {
        const char16_t *value;
        int32_t maximum;
    } maxima[] = {{u"-7", -7}, {u"-2147483648", INT32_MIN}, {u"", 0}, {u"-", 9}, {u"--7", 9}, {u"7-", 9}, {u"+7", 9},
                  {u" -7", 9}};
    for (const auto &c : maxima) {
        ValidatorConfigClass m;
        m.maximumErrors = 9;
        m.maximumWarnings = 9;
        m.importXml(element(u"validator", {{u"maximumerrors", c.value}}));
        EXPECT_EQ(m.maximumErrors, c.maximum) << u8(c.value);
        EXPECT_EQ(m.maximumWarnings, 9);
        // Put back to 9 because the first import may have changed it; the last check of the loop
        // relies on it to show that reading one maximum doesn't touch the other.
        m.maximumErrors = 9;
        m.importXml(element(u"validator", {{u"maximumwarnings", c.value}}));
        EXPECT_EQ(m.maximumWarnings, c.maximum) << u8(c.value);
        EXPECT_EQ(m.maximumErrors, 9);
    }
    // Looks at the object from before the loop: its import had no sound attribute, so the file
    // name set earlier must still be there.
    EXPECT_EQ(u8(v.errorsOrWarningsSound), "keep.wav");
    v.importXml(element(u"validator", {{u"noerrorsorwarningssound", u"ok.wav"}}));
    EXPECT_EQ(u8(v.noErrorsOrWarningsSound), "ok.wav");
}

} // namespace
} // namespace vtl::test
