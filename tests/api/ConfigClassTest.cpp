#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "platform/xml/QzNodeClassW.h"
#include "support/AttachedEngine.h"
#include "vantrel/vtl.h"

#include <fstream>

namespace vtl::test {
namespace {

class ConfigClassTest : public AttachedEngine {
protected:
    ConfigClass &make(int32_t flags = VTL_NEW_VALIDATOR)
    {
        return *static_cast<ConfigClass *>(findHandle(VTLGetNewHandle(flags)));
    }
};

TEST_F(ConfigClassTest, NewHandleHoldsItsDefaults)
{
    ConfigClass &c = make();
    EXPECT_EQ(c.handleType, ValidatorBaseClass::kValidator);
    EXPECT_EQ(c.registryRoot, ConfigClass::kCurrentUserRoot);
    EXPECT_EQ(u8(c.registryKeyPath), "Software\\Tessoro Labs\\Vantrel v4\\Validator DLL");
    const int32_t positions[9] = {-1, -1, -1, -1, -1, -1, 0, 1, -1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(c.editorPositions[i], positions[i]) << i;
    EXPECT_EQ(c.tipFlags, 0x3FFFFFFFu);
    EXPECT_EQ(c.cfgStore, nullptr);
    EXPECT_EQ(c.handleFlags, 0u);
    EXPECT_EQ(c.http.flags, 0x7FFE);
    EXPECT_EQ(u8(c.http.proxyPort), "80");
}

TEST_F(ConfigClassTest, CopyLeavesLinkCheckingToolsAndLocationOfTheTarget)
{
    ConfigClass &source = make();
    ConfigClass &target = make(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
    source.validator.lineLength = 1;
    source.general.outputFile.setString(u"out");
    source.http.proxyHost.setString(u"proxy");
    source.logging.flags = 2;
    source.jsHint.timeout = 3;
    source.jsLint.timeout = 4;
    source.javaScriptLint.programPath.setString(u"jsl");
    source.nsgmls.pubtextFolder.setString(u"pubtext");
    source.php.timeout = 5;
    source.mobile.flags = 6;
    source.security.flags = 7;
    source.searchEngine.keywordMaxWords = 8;
    source.tidy.formTop = 9;
    source.linkChecking.httpTimeout = 10;
    source.tools.flags = 11;
    source.registryKeyPath.setString(u"elsewhere");
    source.registrySubkey.setString(u"sub");
    source.tipFlags = 12;
    source.editorPositions[0] = 13;

    target.copyOptionsFrom(source);
    EXPECT_EQ(target.validator.lineLength, 1);
    EXPECT_EQ(u8(target.general.outputFile), "out");
    EXPECT_EQ(u8(target.http.proxyHost), "proxy");
    EXPECT_EQ(target.logging.flags, 2u);
    EXPECT_EQ(target.jsHint.timeout, 3);
    EXPECT_EQ(target.jsLint.timeout, 4);
    EXPECT_EQ(u8(target.javaScriptLint.programPath), "jsl");
    EXPECT_EQ(u8(target.nsgmls.pubtextFolder), "pubtext");
    EXPECT_EQ(target.php.timeout, 5);
    EXPECT_EQ(target.mobile.flags, 6u);
    EXPECT_EQ(target.security.flags, 7u);
    EXPECT_EQ(target.searchEngine.keywordMaxWords, 8);
    EXPECT_EQ(target.tidy.formTop, 9);

    EXPECT_EQ(target.linkChecking.httpTimeout, 30);
    EXPECT_EQ(target.tools.flags, 0x7FFFu);
    EXPECT_EQ(u8(target.registryKeyPath), "Software\\Tessoro Labs\\Vantrel v4\\Validator DLL");
    EXPECT_EQ(target.registrySubkey.length(), 0);
    EXPECT_EQ(target.tipFlags, 0x3FFFFFFFu);
    EXPECT_EQ(target.editorPositions[0], -1);
    EXPECT_EQ(target.handleFlags, ConfigClass::kNotCurrent);
}

TEST_F(ConfigClassTest, FreeingTheCurrentValidatorClearsTheCurrentPointers)
{
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    ConfigClass &c = *static_cast<ConfigClass *>(findHandle(h));
    SetCurrentConfig(c);
    EXPECT_EQ(currentConfig, &c);
    VTLFreeHandle(h, 0);
    EXPECT_EQ(currentConfig, nullptr);
    EXPECT_EQ(currentCfgStore, nullptr);
}

TEST_F(ConfigClassTest, LoadedTreesBelongToTheHandle)
{
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    ConfigClass &c = *static_cast<ConfigClass *>(findHandle(h));
    EXPECT_EQ(state().getLinkCheckPathMaps(), nullptr);
    c.msgIdCfgTree = new QzNodeClassW;
    c.msgIdCfgSet = c.msgIdCfgTree->addChildElement(u"msgidcfgset", 0);
    EXPECT_EQ(VTLGetIntegerEZ(h, VTL_VI_HAS_MSGID_CONFIGURATION), 1);
    c.linkChecking.configTree = new QzNodeClassW;
    c.linkChecking.pathMapSet = c.linkChecking.configTree->addChildElement(u"pathmapcfgset", 0);
    EXPECT_EQ(state().getLinkCheckPathMaps(), c.linkChecking.pathMapSet);

    // A copy target loads its own message-ID configuration again.
    ConfigClass &target = make(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
    target.msgIdCfgTree = new QzNodeClassW;
    target.msgIdCfgSet = target.msgIdCfgTree;
    target.copyOptionsFrom(c);
    EXPECT_EQ(target.msgIdCfgTree, nullptr);
    EXPECT_EQ(target.msgIdCfgSet, nullptr);
    EXPECT_EQ(target.linkChecking.pathMapSet, nullptr);

    VTLFreeHandle(h, 0);
    EXPECT_EQ(state().getLinkCheckPathMaps(), nullptr);
}

class CheckFileTest : public ConfigClassTest {
protected:
    void SetUp() override
    {
        ConfigClassTest::SetUp();
        // The data folder holds the default files of the test.
        state().dataFolder = fromUtf8(dir.path().string());
    }
    void touch(const std::string &name) { std::ofstream(dir.file(name)) << "x"; }

    TempDir dir;
};

TEST_F(CheckFileTest, ExistingFileNeedsNoFix)
{
    ConfigClass &c = make();
    touch("mine.cfg");
    c.general.defaultConfigurationFileName = fromUtf8(dir.file("mine.cfg"));
    EXPECT_EQ(c.checkFileWritable(ConfigClass::kConfigurationFile), -1);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(CheckFileTest, MissingDefaultAsksNothingButForTheOutputFile)
{
    ConfigClass &c = make();
    c.general.defaultConfigurationFileName.setString(u"/nowhere/a.cfg");
    EXPECT_EQ(c.checkFileWritable(ConfigClass::kConfigurationFile), -2);
    EXPECT_EQ(c.checkFileWritable(7), -2);
    EXPECT_TRUE(notices.notices().empty());

    c.general.outputFile.setString(u"/nowhere/out.txt");
    EXPECT_EQ(c.checkFileWritable(ConfigClass::kOutputFile), 0);
    ASSERT_EQ(notices.notices().size(), 1u);
    const Notice n = notices.notices()[0];
    EXPECT_EQ(u8(n.caption), "Vantrel: Try to Fix?");
    EXPECT_EQ(n.type, 0x10014u);
    EXPECT_EQ(u8(n.text), "Do you want to try to fix this problem?\n\nThe output file \"/nowhere/out.txt\" can't be "
                          "written to.\n\nDo you want to try to fix this by using the default file \"" +
                              dir.file("output.txt") + "\" instead?");
    EXPECT_EQ(u8(c.general.outputFile), "/nowhere/out.txt");
}

TEST_F(CheckFileTest, AnswerDecidesWhetherTheDefaultIsTaken)
{
    const struct {
        int kind;
        const char *file;
        const char *word;
        std::function<StrStoreW &(ConfigClass &)> field;
    } kinds[] = {
        {1, "qorvelV200.cfg", "configuration",
         [](ConfigClass &c) -> StrStoreW & { return c.general.defaultConfigurationFileName; }},
        {2, "msgidcfg.xml", "message ID configuration",
         [](ConfigClass &c) -> StrStoreW & { return c.general.defaultMsgIdConfigurationFileName; }},
        {3, "log.txt", "log", [](ConfigClass &c) -> StrStoreW & { return c.logging.logFile; }},
        {5, "linkcheckercfg.xml", "path map configuration",
         [](ConfigClass &c) -> StrStoreW & { return c.linkChecking.configFileName; }},
    };
    ConfigClass &c = make();
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        touch(k.file);
        k.field(c).setString(u"/nowhere/file");
        notices.clear();
        notices.answerWith(IDNO);
        EXPECT_EQ(c.checkFileWritable(k.kind), 0);
        EXPECT_EQ(u8(k.field(c)), "/nowhere/file");
        ASSERT_EQ(notices.notices().size(), 1u);
        EXPECT_NE(
            u8(notices.notices()[0].text).find(std::string("The ") + k.word + " file \"/nowhere/file\" doesn't exist."),
            std::string::npos);
        notices.answerWith(IDYES);
        EXPECT_EQ(c.checkFileWritable(k.kind), 1);
        EXPECT_EQ(u8(k.field(c)), dir.file(k.file));
        EXPECT_EQ(c.checkFileWritable(k.kind), -1);
    }
}

} // namespace
} // namespace vtl::test
