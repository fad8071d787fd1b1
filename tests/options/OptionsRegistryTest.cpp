// The options of a validator handle in the settings store.
#include "api/ConfigClass.h"
#include "options/OptionFieldsTestUtil.h"
#include "options/OptionsRegistry.h"
#include "platform/forms/TQzTipForm.h"
#include "support/PrivateHome.h"
#include "vantrel/vtl.h"

#include <functional>
#include <map>
#include <sys/stat.h>

namespace vtl::test {
namespace {

// Every field that the settings store keeps, once for filling and once for reading back.
#define PERSISTED_FIELDS(X) \
    X(logging.flags) \
    X(logging.logFile) \
    X(tools.timeFormat) \
    X(tools.dateFormat) \
    X(tools.flags) \
    X(tools.convertToolFileType) \
    X(general.flags) \
    X(general.ufSecurityFlags) \
    X(general.defaultConfigurationFileName) \
    X(general.userFunctionsFileName1) \
    X(general.userFunctionsFileName2) \
    X(general.defaultMsgIdConfigurationFileName) \
    X(general.outputViewer) \
    X(general.outputFile) \
    X(general.lastImportConfigFile) \
    X(general.lastExportConfigFile) \
    X(validator.entityFlags) \
    X(validator.outputFlags) \
    X(validator.validatorFlags) \
    X(validator.validatorFlags2) \
    X(validator.validatorFlags3) \
    X(validator.doctypeHtml5) \
    X(validator.styleCheckerFlags) \
    X(validator.programFlags) \
    X(validator.programFlags2) \
    X(validator.programFlags3) \
    X(validator.programFlags4) \
    X(validator.programFlags5) \
    X(validator.programFlags6) \
    X(validator.programFlags500) \
    X(validator.cssCheckerFlags) \
    X(validator.cssCheckerFlags2) \
    X(validator.jsonCheckerFlags) \
    X(validator.maxMisspelledWordsInMessage) \
    X(validator.repeatedWordsAllow) \
    X(validator.errorsOrWarningsSound) \
    X(validator.noErrorsOrWarningsSound) \
    X(validator.lineLength) \
    X(validator.maximumErrors) \
    X(validator.maximumWarnings) \
    X(tipFlags) \
    X(optionsFormPosition) \
    X(linkChecking.flags) \
    X(linkChecking.redirLinksType) \
    X(linkChecking.httpTimeout) \
    X(linkChecking.linkCheckWaitTime) \
    X(linkChecking.numMaxHttpLinkChecks) \
    X(linkChecking.numMaxDnsThreads) \
    X(linkChecking.excludeFilter) \
    X(linkChecking.alwaysBadFilter) \
    X(linkChecking.alwaysGoodFilter) \
    X(linkChecking.responseTimeFast) \
    X(linkChecking.responseTimeSlow) \
    X(linkChecking.configFileName) \
    X(http.flags) \
    X(http.proxyHost) \
    X(http.proxyPort) \
    X(http.proxyUsername) \
    X(http.proxyPassword) \
    X(javaScriptLint.programPath) \
    X(javaScriptLint.commandArgs) \
    X(javaScriptLint.activeProfile) \
    X(javaScriptLint.flags) \
    X(javaScriptLint.timeout) \
    X(nsgmls.programPath) \
    X(nsgmls.pubtextFolder) \
    X(nsgmls.commandArgs) \
    X(nsgmls.activeProfile) \
    X(nsgmls.flags) \
    X(nsgmls.timeout) \
    X(jsHint.commandArgs) \
    X(jsHint.flags) \
    X(jsHint.timeout) \
    X(jsLint.commandArgs) \
    X(jsLint.flags) \
    X(jsLint.timeout) \
    X(php.programPath) \
    X(php.commandArgs) \
    X(php.flags) \
    X(php.timeout) \
    X(mobile.flags) \
    X(security.flags) \
    X(searchEngine.keywordExcludeList) \
    X(searchEngine.flags) \
    X(searchEngine.keywordMaxWords) \
    X(tidy.tidyPath) \
    X(tidy.profilesPath) \
    X(tidy.activeProfile) \
    X(tidy.toolActiveProfile) \
    X(tidy.toolForceOutput) \
    X(tidy.toolDoctype) \
    X(tidy.toolLastSaveAsDir) \
    X(tidy.flags) \
    X(tidy.timeout) \
    X(tidy.formTop) \
    X(tidy.formLeft) \
    X(tidy.formWidth) \
    X(tidy.formHeight) \
    X(tidy.toolIndent) \
    X(tidy.toolWrap)

void fillAll(ConfigClass &c)
{
    int n = 0;
#define FILL(f) fillOne(c.f, ++n);
    PERSISTED_FIELDS(FILL)
#undef FILL
    // Values that the read would mend.
    c.validator.outputFlags |= 0x01000000;
    c.validator.validatorFlags2 &= ~0x10u;
    c.linkChecking.numMaxDnsThreads = 33;
    int32_t seconds = 30;
    for (int32_t *timeout : {&c.javaScriptLint.timeout, &c.nsgmls.timeout, &c.jsHint.timeout, &c.jsLint.timeout,
                             &c.php.timeout, &c.tidy.timeout})
        *timeout = ++seconds;
}

std::map<std::string, std::string> persisted(ConfigClass &c)
{
    std::map<std::string, std::string> values;
#define DUMP(f) values[#f] = textOf(c.f);
    PERSISTED_FIELDS(DUMP)
#undef DUMP
    return values;
}

class OptionsRegistryTest : public PrivateHome {};

TEST_F(OptionsRegistryTest, EveryOptionComesBackFromTheStore)
{
    ConfigClass written;
    fillAll(written);
    written.registrySubkey.setString(u"Host A");
    state().hostFlagWord = 0x1234;
    tipFormPlacement().setString(u"10,20");
    ASSERT_EQ(WriteToRegistry(&written), 0);

    state().hostFlagWord = 0;
    tipFormPlacement().clear();
    ConfigClass fresh;
    const std::map<std::string, std::string> defaults = persisted(fresh);
    ConfigClass read;
    read.registrySubkey.setString(u"Host A");
    ASSERT_EQ(ReadFromRegistry(read), 0);
    const std::map<std::string, std::string> expected = persisted(written);
    const std::map<std::string, std::string> actual = persisted(read);
    for (const auto &[name, value] : expected) {
        EXPECT_EQ(actual.at(name), value) << name;
        EXPECT_NE(defaults.at(name), value) << name << " was not filled";
    }
    EXPECT_EQ(state().hostFlagWord.load(), 0x1234u);
    EXPECT_EQ(u8(tipFormPlacement()), "10,20");
}

TEST_F(OptionsRegistryTest, ProxyCredentialsAreStoredScrambledInAPrivateFile)
{
    ConfigClass c;
    c.http.proxyUsername.setString(u"alice");
    c.http.proxyPassword.setString(u"s3cret-pass");
    ASSERT_EQ(WriteToRegistry(&c), 0);
    for (const char16_t *name : {u"HTTPProxyUsername", u"HTTPProxyPassword"}) {
        const std::string value = stored(keyOf(u"Network"), name);
        EXPECT_EQ(value.rfind("{s:", 0), 0u) << value;
    }
    std::ifstream in(settingsFile());
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file.find("s3cret-pass"), std::string::npos);
    EXPECT_EQ(file.find("alice"), std::string::npos);
    struct stat st;
    ASSERT_EQ(::stat(settingsFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(notices.notices().empty());

    ConfigClass back;
    ReadFromRegistry(back);
    EXPECT_EQ(u8(back.http.proxyUsername), "alice");
    EXPECT_EQ(u8(back.http.proxyPassword), "s3cret-pass");
}

TEST_F(OptionsRegistryTest, AFirstReadWritesTheDefaultsButKeepsPathsOut)
{
    ConfigClass c;
    ASSERT_EQ(ReadFromRegistry(c), 0);
    EXPECT_EQ(stored(u"Software\\Tessoro Labs\\Vantrel v4", u"Version"), "2020");
    const struct {
        const char16_t *section;
        const char16_t *name;
        const char *value;
    } cases[] = {
        {u"Validator", u"EntityFlags40", "1073610767"},
        {u"Validator", u"OutputFlags40", "1038092139"},
        {u"Link Checking", u"DNSMaxSimultaneousThreads", "15"},
        {u"Search Engine", u"KeywordMaxWords", "20"},
        {u"Tools", u"DefaultTimeFormat", "hh':'mm':'ss tt"},
        {u"Interface", u"TipFlagsDLL", "1073741823"},
        {u"Network", u"HTTPProxyPort", "80"},
        {u"General", u"OutputViewer", "xdg-open"},
        // Kept out until the handle is written.
        {u"General", u"DefaultConfigurationFileNameV200", "(absent)"},
        {u"Logging", u"LogFileV200", "(absent)"},
        {u"JavaScript", u"JavaScriptLintPathV200", "(absent)"},
        {u"Tidy", u"TidyPathV200", "(absent)"},
        {u"Network", u"HTTPProxyPassword", "(absent)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stored(keyOf(c.section), c.name), c.value) << u8(c.section) << "/" << u8(c.name);
    // The profiles path is put in place at once.
    EXPECT_EQ(stored(keyOf(u"Tidy"), u"TidyProfilesPathV200"), dataFolder() + "/tidyprofiles.xml");
    EXPECT_EQ(u8(c.tidy.profilesPath), dataFolder() + "/tidyprofiles.xml");
    EXPECT_EQ(u8(c.general.defaultConfigurationFileName), dataFolder() + "/qorvelV200.cfg");
    EXPECT_EQ(u8(c.linkChecking.configFileName), dataFolder() + "/linkcheckercfg.xml");
    EXPECT_FALSE(c.tidy.tidyPath.isEmpty());
    EXPECT_FALSE(c.nsgmls.programPath.isEmpty());
}

TEST_F(OptionsRegistryTest, TheReadMendsStoredValues)
{
    const struct {
        const char16_t *section;
        const char16_t *name;
        std::function<void()> store;
        std::function<std::string(ConfigClass &)> field;
        const char *expected;
    } cases[] = {
        {u"Link Checking", u"DNSMaxSimultaneousThreads",
         [] { storeInt(keyOf(u"Link Checking"), u"DNSMaxSimultaneousThreads", 80); },
         [](ConfigClass &c) { return textOf(c.linkChecking.numMaxDnsThreads); }, "50"},
        {u"Link Checking", u"DNSMaxSimultaneousThreads",
         [] { storeInt(keyOf(u"Link Checking"), u"DNSMaxSimultaneousThreads", -3); },
         [](ConfigClass &c) { return textOf(c.linkChecking.numMaxDnsThreads); }, "0"},
        {u"Validator", u"OutputFlags40", [] { storeInt(keyOf(u"Validator"), u"OutputFlags40", 0x5); },
         [](ConfigClass &c) { return textOf(c.validator.outputFlags); }, "16777221"},
        {u"Validator", u"ValidatorFlags250", [] { storeInt(keyOf(u"Validator"), u"ValidatorFlags250", 0x31); },
         [](ConfigClass &c) { return textOf(c.validator.validatorFlags2); }, "33"},
        {u"Validator", u"MaximumErrors", [] { storeText(keyOf(u"Validator"), u"MaximumErrors", u"25"); },
         [](ConfigClass &c) { return textOf(c.validator.maximumErrors); }, "25"},
        {u"Validator", u"MaximumErrors", [] { storeText(keyOf(u"Validator"), u"MaximumErrors", u"many"); },
         [](ConfigClass &c) { return textOf(c.validator.maximumErrors); }, "20"},
        {u"JavaScript", u"GeneralArguments",
         [] { storeText(keyOf(u"JavaScript"), u"GeneralArguments", u"-a -process x -process y"); },
         [](ConfigClass &c) { return textOf(c.javaScriptLint.commandArgs); }, "-a --process x --process y"},
        {u"JavaScript", u"GeneralArguments",
         [] { storeText(keyOf(u"JavaScript"), u"GeneralArguments", u"-a -process"); },
         [](ConfigClass &c) { return textOf(c.javaScriptLint.commandArgs); }, "-a -process"},
        {u"Nsgmls", u"pubtextFolderV200", [] { storeText(keyOf(u"Nsgmls"), u"pubtextFolderV200", u"C:\\sp\\"); },
         [](ConfigClass &c) { return textOf(c.nsgmls.pubtextFolder); }, "C:\\sp"},
        {u"Nsgmls", u"pubtextFolderV200", [] { storeText(keyOf(u"Nsgmls"), u"pubtextFolderV200", u"C:\\sp\\\\"); },
         [](ConfigClass &c) { return textOf(c.nsgmls.pubtextFolder); }, "C:\\sp\\"},
        {u"Nsgmls", u"pubtextFolderV200",
         [] { storeText(keyOf(u"Nsgmls"), u"pubtextFolderV200", u"/usr/share/sgml/"); },
         [](ConfigClass &c) { return textOf(c.nsgmls.pubtextFolder); }, "/usr/share/sgml"},
        {u"General", u"DefaultConfigurationFileNameV200",
         [] { storeText(keyOf(u"General"), u"DefaultConfigurationFileNameV200", u"\\mine.cfg"); },
         [](ConfigClass &c) { return textOf(c.general.defaultConfigurationFileName); }, "<data>/mine.cfg"},
        {u"General", u"DefaultConfigurationFileNameV200",
         [] { storeText(keyOf(u"General"), u"DefaultConfigurationFileNameV200", u"\\\\server\\mine.cfg"); },
         [](ConfigClass &c) { return textOf(c.general.defaultConfigurationFileName); }, "\\\\server\\mine.cfg"},
        {u"Tidy", u"FormTop", [] { storeText(keyOf(u"Tidy"), u"FormTop", u"-40"); },
         [](ConfigClass &c) { return textOf(c.tidy.formTop); }, "-40"},
        // A time-out no file may lift.
        {u"PHP", u"TimeoutSeconds", [] { storeInt(keyOf(u"PHP"), u"TimeoutSeconds", -1); },
         [](ConfigClass &c) { return textOf(c.php.timeout); }, "1"},
        {u"Tidy", u"TimeoutSeconds", [] { storeInt(keyOf(u"Tidy"), u"TimeoutSeconds", 86400); },
         [](ConfigClass &c) { return textOf(c.tidy.timeout); }, "600"},
        {u"JSHint", u"TimeoutSeconds", [] { storeInt(keyOf(u"JSHint"), u"TimeoutSeconds", 0); },
         [](ConfigClass &c) { return textOf(c.jsHint.timeout); }, "1"},
        {u"Nsgmls", u"TimeoutSeconds", [] { storeInt(keyOf(u"Nsgmls"), u"TimeoutSeconds", 45); },
         [](ConfigClass &c) { return textOf(c.nsgmls.timeout); }, "45"},
    };
    for (const auto &c : cases) {
        c.store();
        const std::string before = stored(keyOf(c.section), c.name);
        ConfigClass config;
        ReadFromRegistry(config);
        std::string expected = c.expected;
        if (expected.rfind("<data>", 0) == 0)
            expected = dataFolder() + expected.substr(6);
        EXPECT_EQ(c.field(config), expected) << u8(c.name) << " stored as " << before;
        // The store keeps what it had.
        EXPECT_EQ(stored(keyOf(c.section), c.name), before) << u8(c.name);
    }
}

TEST_F(OptionsRegistryTest, AClampedValueIsStoredMendedOnlyByAWrite)
{
    storeInt(keyOf(u"Link Checking"), u"DNSMaxSimultaneousThreads", 80);
    ConfigClass c;
    ReadFromRegistry(c);
    EXPECT_EQ(stored(keyOf(u"Link Checking"), u"DNSMaxSimultaneousThreads"), "80");
    ASSERT_EQ(WriteToRegistry(&c), 0);
    EXPECT_EQ(stored(keyOf(u"Link Checking"), u"DNSMaxSimultaneousThreads"), "50");
}

TEST_F(OptionsRegistryTest, MissingValuesComeFromTheDefaultProfileAndAreCopied)
{
    writeDefaultProfile({{"Software\\Tessoro Labs\\Vantrel v4\\Validator DLL\\Validator", "LineLength", "dword", "77"},
                         {"Software\\Tessoro Labs\\Vantrel v4\\Validator DLL\\Tools", "DefaultDateFormat", "string",
                          "yyyy-MM-dd"}});
    storeInt(keyOf(u"Validator"), u"MaximumWarnings", 9);
    ConfigClass c;
    ReadFromRegistry(c);
    EXPECT_EQ(c.validator.lineLength, 77);
    EXPECT_EQ(u8(c.tools.dateFormat), "yyyy-MM-dd");
    EXPECT_EQ(c.validator.maximumWarnings, 9);
    EXPECT_EQ(stored(keyOf(u"Validator"), u"LineLength"), "77");
    EXPECT_EQ(stored(keyOf(u"Tools"), u"DefaultDateFormat"), "yyyy-MM-dd");
}

TEST_F(OptionsRegistryTest, AStoreThatCannotBeWrittenFailsTheWriteButNotTheOptions)
{
    // A folder where the settings file should be: nothing can be read or written.
    std::filesystem::remove(settingsFile());
    std::filesystem::create_directories(settingsFile());
    ConfigClass c;
    EXPECT_EQ(ReadFromRegistry(c), -1);
    EXPECT_EQ(u8(c.tidy.profilesPath), dataFolder() + "/tidyprofiles.xml");
    EXPECT_EQ(c.validator.maximumErrors, 20);
    EXPECT_EQ(WriteToRegistry(&c), -1);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(OptionsRegistryTest, OptionsThatDidNotChangeLeaveTheStoreFileAlone)
{
    auto identity = [&] {
        struct stat info {};
        EXPECT_EQ(::stat(settingsFile().c_str(), &info), 0);
        return std::pair(info.st_ino, info.st_mtim.tv_nsec + info.st_mtim.tv_sec * 1000000000LL);
    };
    ConfigClass first;
    ASSERT_EQ(ReadFromRegistry(first), 0);
    first.http.proxyUsername.setString(u"user");
    first.http.proxyPassword.setString(u"secret");
    ASSERT_EQ(WriteToRegistry(&first), 0);
    const auto written = identity();

    // Each change replaces the file; reading again and writing the same options do not.
    ConfigClass again;
    ASSERT_EQ(ReadFromRegistry(again), 0);
    ASSERT_EQ(WriteToRegistry(&again), 0);
    EXPECT_EQ(identity(), written);
    EXPECT_EQ(u8(again.http.proxyPassword), "secret");

    again.validator.maximumErrors = 7;
    ASSERT_EQ(WriteToRegistry(&again), 0);
    EXPECT_NE(identity(), written);
    EXPECT_EQ(stored(keyOf(u"Validator"), u"MaximumErrors"), "7");
}

TEST_F(OptionsRegistryTest, AStoreThatCanBeReadButNotWrittenStillGivesTheOptions)
{
    storeInt(keyOf(u"Validator"), u"MaximumErrors", 33);
    // The lock file every change takes cannot be made: no change can be stored.
    std::filesystem::remove(dir.file("home/registry.lock"));
    std::filesystem::create_directory(dir.file("home/registry.lock"));
    ConfigClass c;
    EXPECT_EQ(ReadFromRegistry(c), 0);
    EXPECT_EQ(c.validator.maximumErrors, 33);
    EXPECT_EQ(stored(u"Software\\Tessoro Labs\\Vantrel v4", u"Version"), "(absent)");
    c.validator.maximumErrors = 34;
    EXPECT_EQ(WriteToRegistry(&c), -1);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(OptionsRegistryTest, AHandleThatIsNotCurrentIsNeverWritten)
{
    ConfigClass c;
    c.handleFlags |= ConfigClass::kNotCurrent;
    EXPECT_EQ(WriteToRegistry(&c), 1);
    EXPECT_EQ(WriteToRegistry(nullptr), 1);
    EXPECT_EQ(stored(keyOf(u"Validator"), u"EntityFlags40"), "(absent)");
}

TEST_F(OptionsRegistryTest, EachHostKeepsItsOwnDialogPositionButTheTipPositionIsShared)
{
    ConfigClass a, b;
    a.registrySubkey.setString(u"A");
    b.registrySubkey.setString(u"B");
    a.optionsFormPosition.setString(u"1,1");
    b.optionsFormPosition.setString(u"2,2");
    tipFormPlacement().setString(u"tip");
    WriteToRegistry(&a);
    WriteToRegistry(&b);
    EXPECT_EQ(stored(keyOf(u"Interface\\A"), u"EngineOptionsFormPosition"), "1,1");
    EXPECT_EQ(stored(keyOf(u"Interface\\B"), u"EngineOptionsFormPosition"), "2,2");
    EXPECT_EQ(stored(keyOf(u"Interface"), u"EngineOptionsFormPosition"), "(absent)");
    EXPECT_EQ(stored(keyOf(u"Interface"), u"TipFormPosition"), "tip");
}

TEST_F(OptionsRegistryTest, WriteToRegistry2WritesTheThreeFileNamesOnly)
{
    ConfigClass c;
    c.general.defaultConfigurationFileName.setString(u"/x/a.cfg");
    c.general.userFunctionsFileName2.setString(u"/x/uf2");
    WriteToRegistry2(c, kOpenGeneralKey);
    EXPECT_EQ(stored(keyOf(u"General"), u"DefaultConfigurationFileNameV200"), "(absent)");
    WriteToRegistry2(c, kWriteFileNames | kOpenGeneralKey);
    EXPECT_EQ(stored(keyOf(u"General"), u"DefaultConfigurationFileNameV200"), "/x/a.cfg");
    EXPECT_EQ(stored(keyOf(u"General"), u"UserFunctionsConfigFile"), "");
    EXPECT_EQ(stored(keyOf(u"General"), u"UserFunctions2ConfigFile"), "/x/uf2");
    EXPECT_EQ(stored(keyOf(u"General"), u"Flags40"), "(absent)");
}

TEST_F(OptionsRegistryTest, TheProgramsExportFileNameIsWrittenWhenThereIsOne)
{
    ConfigClass c;
    WriteToRegistry(&c);
    EXPECT_EQ(stored(keyOf(u"General"), u"ConfigProgramExportFileNameV200"), "(absent)");
    programsExportFileName().setString(u"/x/programs.xml");
    WriteToRegistry(&c);
    programsExportFileName().clear();
    EXPECT_EQ(stored(keyOf(u"General"), u"ConfigProgramExportFileNameV200"), "/x/programs.xml");
}

TEST_F(OptionsRegistryTest, ANewHandleWithFlag8ReadsTheStore)
{
    storeInt(keyOf(u"Mobile"), u"Flags", 0x77);
    const int32_t handle = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(VTLGetFlag(handle, VTL_VF_MOBILE, 0x77), 1);
    EXPECT_EQ(VTLGetFlag(handle, VTL_VF_MOBILE, 0x100), 0);
    VTLFreeHandle(handle, 0);
}

TEST_F(OptionsRegistryTest, ASingleBackslashNamesAFileOfTheDataFolder)
{
    const struct {
        const char16_t *path;
        std::string expected;
    } cases[] = {
        {u"\\a.cfg", "<data>/a.cfg"},
        {u"\\\\server\\a.cfg", "\\\\server\\a.cfg"},
        {u"c:\\a.cfg", "c:\\a.cfg"},
        {u"/etc/a.cfg", "/etc/a.cfg"},
        {u"", ""},
    };
    for (const auto &c : cases) {
        StrStoreW path(c.path);
        resolveDataFolderPath(path);
        std::string expected = c.expected;
        if (expected.rfind("<data>", 0) == 0)
            expected = dataFolder() + expected.substr(6);
        EXPECT_EQ(u8(path), expected) << u8(c.path);
    }
}

} // namespace
} // namespace vtl::test
