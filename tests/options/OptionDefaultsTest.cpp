// Defaults, resets and copies of the option groups.
#include "options/AdviceOptions.h"
#include "options/CheckerOptions.h"
#include "options/GeneralOptions.h"
#include "options/LinkCheckingConfigClass.h"
#include "options/TidyConfigClass.h"
#include "options/ValidatorConfigClass.h"
#include "support/AttachedEngine.h"

#include <cstdio>
#include <string>

namespace vtl::test {
namespace {

using OptionGroupsTest = AttachedEngine;

// Upper-case digits without padding, so zero reads "0x0". The longest result is "0x", eight digits
// and the terminator, 11 characters, which fits the buffer.
std::string hex(uint32_t v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%X", v);
    return buffer;
}
std::string dec(int32_t v)
{
    return std::to_string(v);
}

// Both sides are text, so one table can hold flag words, numbers and strings. The name is printed
// on a mismatch, which identifies the row where many share the same value.
struct Row {
    const char *name;
    std::string actual;
    std::string expected;
};

void expectRows(std::initializer_list<Row> rows)
{
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists every
    // default that differs.
    for (const Row &r : rows)
        EXPECT_EQ(r.actual, r.expected) << r.name;
}

TEST_F(OptionGroupsTest, EveryGroupStartsWithItsDefaults)
{
    // Several default file names are built from the data folder of the attached engine, so the
    // expected paths are put together from the same state rather than written out.
    const std::string data = u8(state().dataFolder) + "/";
    const ValidatorConfigClass v;
    const ToolsConfigClass tools;
    const GeneralConfigClass general;
    const LoggingConfigClass logging;
    // One class serves all five checkers, and the kind given to the constructor selects the
    // defaults. The two kinds kJSHintChecker and kJSLintChecker, for example, start with different
    // arguments and with flags 0xFFFF and 0x3FFF0000.
    const CheckerConfigClass jsHint(kJSHintChecker);
    const CheckerConfigClass jsLint(kJSLintChecker);
    const CheckerConfigClass jsl(kJavaScriptLintChecker);
    const CheckerConfigClass nsgmls(kNsgmlsChecker);
    const CheckerConfigClass php(kPhpChecker);
    const MobileConfigClass mobile;
    const SecurityConfigClass security;
    const SearchEngineConfigClass se;
    const TidyConfigClass tidy;
    const LinkCheckingConfigClass lc;
    // The objects are only constructed, never reset, so the table pins what the constructors set.
    // The long keyword list is checked by its length and its end: of 452 characters, substr(437)
    // leaves the last 15, "click,link,more". The three link filters are joined, so a single empty
    // result proves all of them empty. A new default needs its row changed here.
    expectRows({
        {"entityFlags", hex(v.entityFlags), "0x3FFE000F"},
        {"outputFlags", hex(v.outputFlags), "0x3DE0076B"},
        {"lineLength", dec(v.lineLength), "60"},
        {"maximumErrors", dec(v.maximumErrors), "20"},
        {"maximumWarnings", dec(v.maximumWarnings), "30"},
        {"validatorFlags", hex(v.validatorFlags), "0x3B01EB17"},
        {"validatorFlags2", hex(v.validatorFlags2), "0x3F8D8000"},
        {"validatorFlags3", hex(v.validatorFlags3), "0xFFF7"},
        {"styleCheckerFlags", hex(v.styleCheckerFlags), "0x3FFF8001"},
        {"maxMisspelledWordsInMessage", dec(v.maxMisspelledWordsInMessage), "50"},
        {"repeatedWordsAllow", u8(v.repeatedWordsAllow), ""},
        {"programFlags500", hex(v.programFlags500), "0x7FFFFFFF"},
        {"programFlags", hex(v.programFlags), "0x7FFFFFFF"},
        {"programFlags2", hex(v.programFlags2), "0x7FFFFFFF"},
        {"programFlags3", hex(v.programFlags3), "0x7FFFFFFF"},
        {"programFlags4", hex(v.programFlags4), "0x7FFFFFFF"},
        {"programFlags5", hex(v.programFlags5), "0x7FFFFFFF"},
        {"programFlags6", hex(v.programFlags6), "0x7FFFFFFF"},
        {"cssCheckerFlags", hex(v.cssCheckerFlags), "0xFFFB9F"},
        {"cssCheckerFlags2", hex(v.cssCheckerFlags2), "0x7FFFFFFF"},
        {"cssCheckerFlags3", hex(v.cssCheckerFlags3), "0x7FFFFFFF"},
        {"cssCheckerFlags4", hex(v.cssCheckerFlags4), "0x7FFFFFFF"},
        {"cssCheckerFlags5", hex(v.cssCheckerFlags5), "0x7FFFFFFF"},
        {"cssCheckerFlags6", hex(v.cssCheckerFlags6), "0x7FFFFFFF"},
        {"jsonCheckerFlags", hex(v.jsonCheckerFlags), "0xFFFF"},
        {"doctypeHtml5", hex(v.doctypeHtml5), "0x0"},
        {"errorsOrWarningsSound", u8(v.errorsOrWarningsSound), ""},
        {"noErrorsOrWarningsSound", u8(v.noErrorsOrWarningsSound), ""},

        {"tools.dateFormat", u8(tools.dateFormat), "ddd',' MMM dd yyyy"},
        {"tools.timeFormat", u8(tools.timeFormat), "hh':'mm':'ss tt"},
        {"tools.convertToolFileType", dec(tools.convertToolFileType), "3"},
        {"tools.flags", hex(tools.flags), "0x7FFF"},

        {"general.flags", hex(general.flags), "0x3FFC0045"},
        {"general.defaultConfigurationFileName", u8(general.defaultConfigurationFileName), data + "qorvelV200.cfg"},
        {"general.outputViewer", u8(general.outputViewer), "xdg-open"},
        {"general.outputFile", u8(general.outputFile), data + "output.txt"},
        {"general.alternateConfigurationFileName", u8(general.alternateConfigurationFileName), ""},
        {"general.autoLoadConfigurationFileName", u8(general.autoLoadConfigurationFileName), ""},
        {"general.defaultMsgIdConfigurationFileName", u8(general.defaultMsgIdConfigurationFileName),
         data + "msgidcfg.xml"},
        {"general.lastImportConfigFile", u8(general.lastImportConfigFile), ""},
        {"general.lastExportConfigFile", u8(general.lastExportConfigFile), ""},
        {"general.userFunctionsFileName1", u8(general.userFunctionsFileName1), ""},
        {"general.userFunctionsFileName2", u8(general.userFunctionsFileName2), ""},
        {"general.ufSecurityFlags", hex(general.ufSecurityFlags), "0x0"},

        {"logging.flags", hex(logging.flags), "0x1FFF4"},
        {"logging.logFile", u8(logging.logFile), data + "log.txt"},

        {"jsHint.commandArgs", u8(jsHint.commandArgs), "--browser=true --devel=true --esversion=11"},
        {"jsHint.flags", hex(jsHint.flags), "0xFFFF"},
        {"jsHint.timeout", dec(jsHint.timeout), "20"},
        {"jsLint.commandArgs", u8(jsLint.commandArgs),
         "--browser=true --devel=true --white=true --this=true --single=true"},
        {"jsLint.flags", hex(jsLint.flags), "0x3FFF0000"},
        {"jsLint.timeout", dec(jsLint.timeout), "20"},
        {"jsl.programPath", u8(jsl.programPath), ""},
        {"jsl.commandArgs", u8(jsl.commandArgs),
         "-nologo -nofilelisting -nocontext -output-format \"__FILE__(__LINE__:__COL__):__ERROR_PREFIX__: "
         "__ERROR_MSG__\" --process \"%FILE%\""},
        {"jsl.activeProfile", u8(jsl.activeProfile), "Default"},
        {"jsl.flags", hex(jsl.flags), "0x3FFE0000"},
        {"jsl.timeout", dec(jsl.timeout), "20"},
        {"nsgmls.programPath", u8(nsgmls.programPath), ""},
        {"nsgmls.commandArgs", u8(nsgmls.commandArgs), "-E20"},
        {"nsgmls.pubtextFolder", u8(nsgmls.pubtextFolder), ""},
        {"nsgmls.flags", hex(nsgmls.flags), "0x3FFF0000"},
        {"nsgmls.timeout", dec(nsgmls.timeout), "20"},
        {"nsgmls.activeProfile", u8(nsgmls.activeProfile), "Default"},
        {"php.programPath", u8(php.programPath), ""},
        {"php.commandArgs", u8(php.commandArgs), "-l -d display_errors=on"},
        {"php.flags", hex(php.flags), "0x3FFF0000"},
        {"php.timeout", dec(php.timeout), "20"},

        {"mobile.flags", hex(mobile.flags), "0x3FFF0000"},
        {"security.flags", hex(security.flags), "0x3FFF0000"},
        {"se.keywordExcludeList length", dec(se.keywordExcludeList.length()), "452"},
        {"se.keywordExcludeList end", u8(se.keywordExcludeList).substr(437), "click,link,more"},
        {"se.flags", hex(se.flags), "0x3FFF0000"},
        {"se.keywordMaxWords", dec(se.keywordMaxWords), "20"},

        {"tidy.tidyPath", u8(tidy.tidyPath), ""},
        {"tidy.profilesPath", u8(tidy.profilesPath), ""},
        {"tidy.toolActiveProfile", u8(tidy.toolActiveProfile), "Default"},
        {"tidy.activeProfile", u8(tidy.activeProfile), "Default"},
        {"tidy.flags", hex(tidy.flags), "0xFFF0000"},
        {"tidy.timeout", dec(tidy.timeout), "20"},
        {"tidy.window",
         dec(tidy.formTop) + "," + dec(tidy.formLeft) + "," + dec(tidy.formWidth) + "," + dec(tidy.formHeight),
         "10,10,700,500"},
        {"tidy.toolIndent", dec(tidy.toolIndent), "2"},
        {"tidy.toolWrap", dec(tidy.toolWrap), "128"},
        {"tidy.toolForceOutput", u8(tidy.toolForceOutput), "-"},
        {"tidy.toolDoctype", u8(tidy.toolDoctype), "auto"},
        {"tidy.toolLastSaveAsDir", u8(tidy.toolLastSaveAsDir), ""},
        {"tidy.profilesLoaded", dec(tidy.profilesLoaded), "0"},

        {"lc.filters", u8(lc.excludeFilter) + u8(lc.alwaysBadFilter) + u8(lc.alwaysGoodFilter), ""},
        {"lc.configFileName", u8(lc.configFileName), data + "linkcheckercfg.xml"},
        {"lc.linkCheckWaitTime", dec(lc.linkCheckWaitTime), "0"},
        {"lc.flags", hex(lc.flags), "0x7FFF"},
        {"lc.flags2", hex(lc.flags2), "0x0"},
        {"lc.httpTimeout", dec(lc.httpTimeout), "30"},
        {"lc.numMaxDnsThreads", dec(lc.numMaxDnsThreads), "15"},
        {"lc.numMaxHttpLinkChecks", dec(lc.numMaxHttpLinkChecks), "15"},
        {"lc.redirLinksType", dec(lc.redirLinksType), "2"},
        {"lc.responseTimeFast", dec(lc.responseTimeFast), "1000"},
        {"lc.responseTimeSlow", dec(lc.responseTimeSlow), "3000"},
    });
}

TEST_F(OptionGroupsTest, DefaultFileNamesByKind)
{
    const std::string data = u8(state().dataFolder) + "/";
    // The output starts with text so that both calls must replace it. Kind 3 gives the output file
    // in the data folder. Kind 4 has no default name and empties the string rather than leaving
    // the earlier result in it.
    StrStoreW out(u"old");
    GeneralConfigClass::defaultFileName(out, 3);
    EXPECT_EQ(u8(out), data + "output.txt");
    GeneralConfigClass::defaultFileName(out, 4);
    EXPECT_EQ(out.length(), 0);

    GeneralConfigClass general;
    general.defaultConfigurationFileName.setString(u"a");
    general.defaultMsgIdConfigurationFileName.setString(u"b");
    // Only the name of the given kind is restored. After this call the message-ID file is back at
    // its default while the other name is still "a", and the second call then restores that one.
    general.setDefaultFileNames(GeneralConfigClass::kDefaultMsgIdConfiguration);
    EXPECT_EQ(u8(general.defaultConfigurationFileName), "a");
    EXPECT_EQ(u8(general.defaultMsgIdConfigurationFileName), data + "msgidcfg.xml");
    general.setDefaultFileNames(GeneralConfigClass::kDefaultConfiguration);
    EXPECT_EQ(u8(general.defaultConfigurationFileName), data + "qorvelV200.cfg");
}

TEST_F(OptionGroupsTest, LineBreakOfTheConversionTool)
{
    // Types 0 and 1 give a carriage return with a line feed, 2 a lone carriage return and 3, the
    // default of the group, a lone line feed. Type 4 gets the same pair as 0 and 1, so a value
    // past the others still yields a usable line break.
    const struct {
        int32_t type;
        const char *lineBreak;
    } cases[] = {{0, "\r\n"}, {1, "\r\n"}, {2, "\r"}, {3, "\n"}, {4, "\r\n"}};
    ToolsConfigClass tools;
    for (const auto &c : cases) {
        tools.convertToolFileType = c.type;
        EXPECT_EQ(u8(tools.lineBreak()), c.lineBreak) << c.type;
    }
}

TEST_F(OptionGroupsTest, CheckerResetsKeepTheProgramPaths)
{
    // Each object gets a program path or an option that differs from its default, so a reset that
    // does too much or too little shows up. The paths describe the machine rather than the
    // checking, and have to outlive the reset.
    CheckerConfigClass jsl(kJavaScriptLintChecker);
    CheckerConfigClass nsgmls(kNsgmlsChecker);
    CheckerConfigClass php(kPhpChecker);
    CheckerConfigClass jsHint(kJSHintChecker);
    jsl.programPath.setString(u"jsl");
    jsl.timeout = 1;
    nsgmls.programPath.setString(u"nsgmls");
    nsgmls.pubtextFolder.setString(u"pub");
    nsgmls.commandArgs.setString(u"-x");
    php.programPath.setString(u"php");
    php.flags = 1;
    jsHint.commandArgs.setString(u"--x");
    // Bits these groups do not know change nothing.
    for (uint32_t bits : {1u, 8u}) {
        jsl.reset(bits);
        nsgmls.reset(bits);
        php.reset(bits);
        jsHint.reset(bits);
    }
    // After bits 1 and 8 the changed values must still stand: the timeout is 1 and not 20, and the
    // flags are 1 and not 0x3FFF0000.
    EXPECT_EQ(jsl.timeout, 1);
    EXPECT_EQ(u8(nsgmls.commandArgs), "-x");
    EXPECT_EQ(php.flags, 1u);
    EXPECT_EQ(u8(jsHint.commandArgs), "--x");

    // Bit 4 is the one these groups act on. Arguments, flags and timeout return to the defaults of
    // the object's own kind, so the JSHint object gets its own argument list back and the nsgmls
    // object "-E20". Program paths and the pubtext folder are kept.
    jsl.reset(4);
    nsgmls.reset(4);
    php.reset(4);
    jsHint.reset(4);
    EXPECT_EQ(jsl.timeout, 20);
    EXPECT_EQ(u8(nsgmls.commandArgs), "-E20");
    EXPECT_EQ(php.flags, 0x3FFF0000u);
    EXPECT_EQ(u8(jsHint.commandArgs), "--browser=true --devel=true --esversion=11");
    EXPECT_EQ(u8(jsl.programPath), "jsl");
    EXPECT_EQ(u8(nsgmls.programPath), "nsgmls");
    EXPECT_EQ(u8(nsgmls.pubtextFolder), "pub");
    EXPECT_EQ(u8(php.programPath), "php");
}

TEST_F(OptionGroupsTest, TidyResetKeepsTheWindowUnderTheDialogsReset)
{
    TidyConfigClass tidy;
    tidy.formTop = 1;
    tidy.formWidth = 2;
    tidy.activeProfile.setString(u"Strict");
    tidy.toolActiveProfile.setString(u"Other");
    tidy.toolWrap = 3;
    tidy.profilesLoaded = true;
    // Bit 4 restores the tool options and both profile names but leaves the window and the loaded
    // mark. It has to be tried before bit 2, which also puts the window back: in the other order
    // no changed window would be left to prove that bit 4 spares it.
    tidy.reset(4);
    EXPECT_EQ(tidy.formTop, 1);
    EXPECT_EQ(tidy.formWidth, 2);
    EXPECT_TRUE(tidy.profilesLoaded);
    EXPECT_EQ(u8(tidy.activeProfile), "Default");
    EXPECT_EQ(u8(tidy.toolActiveProfile), "Default");
    EXPECT_EQ(tidy.toolWrap, 128);
    // Bit 2 covers what the first reset kept: the window goes back to 10 and 700, and the profiles
    // no longer count as loaded.
    tidy.reset(2);
    EXPECT_EQ(tidy.formTop, 10);
    EXPECT_EQ(tidy.formWidth, 700);
    EXPECT_FALSE(tidy.profilesLoaded);
}

TEST_F(OptionGroupsTest, LinkCheckingResetBits)
{
    LinkCheckingConfigClass lc;
    lc.excludeFilter.setString(u"ex");
    lc.alwaysBadFilter.setString(u"bad");
    lc.alwaysGoodFilter.setString(u"good");
    lc.configFileName.setString(u"mine.xml");
    lc.httpTimeout = 1;
    lc.flags2 = 5;
    // Bit 2 clears the exclude and always-bad filters and restores numbers and flags, but the
    // always-good filter and the configuration file name stay. Code that needs all three filters
    // empty can't rely on this reset alone.
    lc.reset(2);
    EXPECT_EQ(lc.excludeFilter.length(), 0);
    EXPECT_EQ(lc.alwaysBadFilter.length(), 0);
    EXPECT_EQ(u8(lc.alwaysGoodFilter), "good");
    EXPECT_EQ(u8(lc.configFileName), "mine.xml");
    EXPECT_EQ(lc.httpTimeout, 30);
    EXPECT_EQ(lc.flags2, 0u);
    // The timeout is changed again because the first reset had put it back to 30. Only then can
    // the check after bit 4 tell that this bit leaves it alone.
    lc.httpTimeout = 1;
    // Bit 4 means something else here than in the checker groups: it restores the configuration
    // file name and not the options.
    lc.reset(4);
    EXPECT_EQ(lc.httpTimeout, 1);
    EXPECT_EQ(u8(lc.configFileName), u8(state().dataFolder) + "/linkcheckercfg.xml");
}

TEST_F(OptionGroupsTest, AdviceResets)
{
    MobileConfigClass mobile;
    SecurityConfigClass security;
    SearchEngineConfigClass se;
    mobile.flags = security.flags = se.flags = 1;
    se.keywordExcludeList.setString(u"x");
    se.keywordMaxWords = 2;
    // Each group is first given a bit it does not act on, 1 or 8, and has to keep its flags of 1.
    mobile.reset(1);
    security.reset(8);
    se.reset(1);
    EXPECT_EQ(mobile.flags, 1u);
    EXPECT_EQ(security.flags, 1u);
    EXPECT_EQ(se.flags, 1u);
    // The acting bit differs between the groups: mobile is restored with 2, security and the
    // search engine group with 4. The search engine group also gets back its word limit and its
    // keyword list, which had been cut to "x".
    mobile.reset(2);
    security.reset(4);
    se.reset(4);
    EXPECT_EQ(mobile.flags, 0x3FFF0000u);
    EXPECT_EQ(security.flags, 0x3FFF0000u);
    EXPECT_EQ(se.flags, 0x3FFF0000u);
    EXPECT_EQ(se.keywordMaxWords, 20);
    EXPECT_EQ(u8(se.keywordExcludeList).substr(0, 10), "a,i,of,to,");
}

TEST_F(OptionGroupsTest, LinkCheckingCopyKeepsTheTargetsFileName)
{
    LinkCheckingConfigClass source, target;
    source.configFileName.setString(u"theirs.xml");
    source.alwaysGoodFilter.setString(u"good");
    source.responseTimeSlow = 9;
    source.flags2 = 3;
    target.configFileName.setString(u"mine.xml");
    // Both objects exist already, so this runs the assignment operator; an initializer in the
    // declaration would run the copy constructor instead. The assignment takes over filters,
    // numbers and flags but skips configFileName, so each object goes on loading and saving its
    // own file.
    target = source;
    EXPECT_EQ(u8(target.configFileName), "mine.xml");
    EXPECT_EQ(u8(target.alwaysGoodFilter), "good");
    EXPECT_EQ(target.responseTimeSlow, 9);
    EXPECT_EQ(target.flags2, 3u);
}

TEST_F(OptionGroupsTest, TidyCopyTakesEveryField)
{
    TidyConfigClass source, target;
    source.tidyPath.setString(u"tidy");
    source.formHeight = 4;
    source.toolLastSaveAsDir.setString(u"dir");
    source.profilesLoaded = true;
    auto *profile = new StrStoreEx;
    // A profile is a string, its name, with further strings attached under keys for its arguments
    // and its hint. A copy that took only the name would lose both, so they are compared
    // separately below.
    profile->setString(u"Strict");
    const StrStoreW args(u"-asxhtml"), hint(u"XHTML output");
    profile->setAttachedString(TidyConfigClass::kProfileArguments, &args);
    profile->setAttachedString(TidyConfigClass::kProfileHint, &hint);
    source.profiles.append(profile);
    // A null entry is legal in the list. The copy has to keep it in its place, so the count stays
    // 2 and the loop that copies must not read through it.
    source.profiles.append(nullptr);
    // The target starts with an entry of its own. A count of 2 rather than 3 after the assignment
    // shows that the old list is dropped before the new one comes in.
    target.profiles.append(new StrStoreEx);
    target = source;
    EXPECT_EQ(u8(target.tidyPath), "tidy");
    EXPECT_EQ(target.formHeight, 4);
    EXPECT_EQ(u8(target.toolLastSaveAsDir), "dir");
    EXPECT_TRUE(target.profilesLoaded);
    ASSERT_EQ(target.profiles.inarray, 2);
    const StrStoreEx *copy = target.profiles.items[0];
    // The entry has to be a new object with equal text. With a shared pointer, emptying or
    // changing one list would reach into the other.
    ASSERT_NE(copy, profile);
    EXPECT_EQ(u8(*copy), "Strict");
    EXPECT_EQ(u8(copy->getAttachedString(TidyConfigClass::kProfileArguments)), "-asxhtml");
    EXPECT_EQ(u8(copy->getAttachedString(TidyConfigClass::kProfileHint)), "XHTML output");
    EXPECT_EQ(target.profiles.items[1], nullptr);

    // The two reset bits differ for the profile list as they do for the window: bit 4 keeps the
    // entries, bit 2 empties the list.
    target.reset(4);
    EXPECT_EQ(target.profiles.inarray, 2);
    target.reset(2);
    EXPECT_EQ(target.profiles.inarray, 0);
}

} // namespace
} // namespace vtl::test
