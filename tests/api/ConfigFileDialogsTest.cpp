#include "api/ConfigClass.h"
#include "api/ConfigFileDialogs.h"
#include "api/EngineGlobalsClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "core/Exception.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "support/ApiTestUtil.h"
#include "support/PrivateHome.h"
#include "vantrel/vtl.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

std::string bytesOfFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ConfigFileOperations : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        ASSERT_GE(h, 0);
        config().ensureCfgStore();
        SetCurrentConfig(config());
    }
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(h)); }
    CfgStore &store() { return *config().cfgStore; }

    // A saved configuration of the built-in entries with the given end program.
    std::string writeFile(const std::string &name, const char16_t *endProgram)
    {
        const int32_t other = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
        auto &c = *static_cast<ConfigClass *>(findHandle(other));
        c.ensureCfgStore();
        c.cfgStore->resetToBuiltIns();
        c.cfgStore->setConfigString(2, endProgram);
        const std::string path = dir.file(name);
        EXPECT_TRUE(c.cfgStore->saveFile(fromUtf8(path)));
        VTLFreeHandle(other, 0);
        SetCurrentConfig(config());
        return path;
    }
    // The end program of a configuration file, read into another validator.
    std::string endProgramOf(const std::string &path)
    {
        const int32_t other = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
        auto &c = *static_cast<ConfigClass *>(findHandle(other));
        c.ensureCfgStore();
        int32_t output = 0;
        const bool loaded = c.cfgStore->loadFile(fromUtf8(path), StrStoreW(), StrStoreW(), other, output) >= 0;
        const std::string text = loaded ? u8(c.cfgStore->configString[2]) : "(not loaded)";
        VTLFreeHandle(other, 0);
        SetCurrentConfig(config());
        return text;
    }
    // Loads the file into the fixture's validator, unchanged afterwards.
    void load(const std::string &path)
    {
        ASSERT_EQ(VTLSetStringW(h, VTL_VS_CONFIGURATION_FILE, fromUtf8(path).c_str()), 0);
        ASSERT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_LOAD | VTL_CFG_NO_OPTION_FILES), h);
        ASSERT_EQ(store().unchanged, 1);
    }
    static std::vector<std::string> captionsOf(const ScriptedBackEnd &script)
    {
        std::vector<std::string> out;
        for (const auto &d : script.dialogs())
            out.push_back(u8(d.request.caption));
        return out;
    }

    int32_t h = -1;
};

using Captions = std::vector<std::string>;

TEST_F(ConfigFileOperations, AnOlderFormatIsSavedOnlyWhenTheUserAgrees)
{
    const std::string path = writeFile("old.cfg", u"$old = 1;");
    load(path);
    store().fileVersion = 8;
    store().setConfigString(2, u"$new = 1;");
    const std::string before = bytesOfFile(path);

    ScriptedBackEnd no;
    no.answer(u"Vantrel: Update and Save Configuration File?", IDNO).answer(u"Vantrel: Not Saved", IDOK);
    {
        FormsBackEndScope scope(no);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE), -7);
    }
    EXPECT_EQ(no.problems(), "");
    EXPECT_EQ(u8(no.dialogs()[0].request.heading), "Update configuration file format?");
    EXPECT_EQ(u8(no.dialogs()[1].request.heading), "The configuration was not saved.");
    EXPECT_EQ(bytesOfFile(path), before);
    EXPECT_EQ(store().unchanged, 0);

    ScriptedBackEnd yes;
    yes.answer(u"Vantrel: Update and Save Configuration File?", IDYES).answer(u"Vantrel: Success", IDOK);
    {
        FormsBackEndScope scope(yes);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE), h);
    }
    EXPECT_EQ(yes.problems(), "");
    EXPECT_EQ(u8(yes.dialogs()[1].request.heading), "The configuration has been successfully saved.");
    EXPECT_EQ(store().fileVersion, CfgStore::kFileVersion);
    EXPECT_NE(bytesOfFile(path), before);

    // Version 10 now: the next save does not ask.
    ScriptedBackEnd again;
    again.answer(u"Vantrel: Success", IDOK);
    FormsBackEndScope scope(again);
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE), h);
    EXPECT_EQ(again.problems(), "");
}

TEST_F(ConfigFileOperations, AFailedSaveKeepsTheOldFileAndALinkKeepsItsTarget)
{
    const std::string target = writeFile("target.cfg", u"$target = 1;");
    const std::string link = dir.file("link.cfg");
    std::filesystem::create_symlink(target, link);
    load(link);
    store().setConfigString(2, u"$through = 1;");
    {
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Success", IDOK);
        FormsBackEndScope scope(script);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE), h);
        EXPECT_EQ(script.problems(), "");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(endProgramOf(target), "$through = 1;");

    // A path that is no regular file is refused with the prompt; the store stays unsaved.
    const std::string folder = dir.file("folder.cfg");
    std::filesystem::create_directories(folder);
    store().setConfigString(2, u"$lost = 1;");
    ScriptedBackEnd script;
    script.answer(u"Vantrel: Error Opening Configuration", IDOK);
    FormsBackEndScope scope(script);
    EXPECT_FALSE(saveConfigurationFile(nullptr, StrStoreW(fromUtf8(folder)), true));
    EXPECT_EQ(script.problems(), "");
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Can't save.");
    EXPECT_EQ(u8(script.dialogs()[0].request.text), "There was an error opening the configuration file \"" + folder +
                                                        "\". The configuration could not be saved.");
    EXPECT_EQ(store().unchanged, 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(ConfigFileOperations, SaveAsChoosesAFileAndOffersItAsTheDefault)
{
    // Cancelled: -8 for save-as, -6 for a save that has no file yet.
    for (uint32_t mode : {uint32_t(VTL_CFG_SAVE_AS), uint32_t(VTL_CFG_SAVE)}) {
        ScriptedBackEnd script;
        script.cancelChooser();
        FormsBackEndScope scope(script);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, mode), mode == VTL_CFG_SAVE_AS ? -8 : -6);
        EXPECT_EQ(script.problems(), "");
        EXPECT_EQ(u8(script.choosers()[0]), "Specify Configuration File and Click Save");
    }

    // A folder with a dot and a last part without one gets ".cfg".
    std::filesystem::create_directories(dir.file("a.b"));
    ScriptedBackEnd script;
    script.choose(fromUtf8(dir.file("a.b/cfg")))
        .answer(u"Vantrel: Success", IDOK)
        .answer(u"Vantrel: Change Default Configuration File?", IDYES);
    {
        FormsBackEndScope scope(script);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE_AS), h);
    }
    EXPECT_EQ(script.problems(), "");
    const std::string saved = dir.file("a.b/cfg.cfg");
    EXPECT_TRUE(std::filesystem::is_regular_file(saved));
    EXPECT_EQ(u8(store().fileName), saved);
    EXPECT_EQ(u8(config().general.defaultConfigurationFileName), saved);
    const DialogRequest &question = script.dialogs()[1].request;
    EXPECT_EQ(u8(question.footer), "If 'Yes', then this configuration file will be automatically loaded and used to "
                                   "validate documents when Vantrel is started.");
    EXPECT_EQ(question.footerIcon, DialogIcon::Information);

    // The default itself, in other letter case: no question.
    std::string upper = saved;
    upper.replace(upper.size() - 3, 3, "CFG");
    ScriptedBackEnd same;
    same.choose(fromUtf8(upper)).answer(u"Vantrel: Success", IDOK);
    FormsBackEndScope scope(same);
    EXPECT_TRUE(saveConfigurationFileAs(nullptr));
    EXPECT_EQ(same.problems(), "");
}

// A file that exists is replaced only when the user says so; No brings the chooser back.
TEST_F(ConfigFileOperations, SaveAsAsksBeforeItReplacesAFile)
{
    const std::string notes = dir.file("notes.cfg");
    std::ofstream(notes) << "my notes\n";
    ScriptedBackEnd script;
    script.choose(fromUtf8(notes)).answer(u"Vantrel: Replace File?", IDNO).cancelChooser();
    {
        FormsBackEndScope scope(script);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE_AS), -8);
    }
    EXPECT_EQ(script.problems(), "");
    EXPECT_EQ(bytesOfFile(notes), "my notes\n");
    EXPECT_EQ(script.choosers().size(), 2u);

    ScriptedBackEnd yes;
    yes.choose(fromUtf8(notes))
        .answer(u"Vantrel: Replace File?", IDYES)
        .answer(u"Vantrel: Success", IDOK)
        .answer(u"Vantrel: Change Default Configuration File?", IDNO);
    {
        FormsBackEndScope scope(yes);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_SAVE_AS), h);
    }
    EXPECT_EQ(yes.problems(), "");
    EXPECT_NE(bytesOfFile(notes), "my notes\n");
    EXPECT_EQ(endProgramOf(notes), u8(store().configString[2]));
}

TEST_F(ConfigFileOperations, TheQuestionsBeforeChangesAreLost)
{
    const std::string first = writeFile("first.cfg", u"$first = 1;");
    const std::string second = writeFile("second.cfg", u"$second = 1;");
    load(first);
    store().setConfigString(2, u"$changed = 1;");

    // Load: No keeps everything; a reset asks in its own words.
    {
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Load Configuration?", IDNO).answer(u"Vantrel: Reset Configuration?", IDCANCEL);
        FormsBackEndScope scope(script);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_CHOOSE_AND_LOAD), h);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_RESET), h);
        EXPECT_EQ(script.problems(), "");
        EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Load new configuration and lose changes?");
        EXPECT_EQ(u8(script.dialogs()[1].request.heading), "Reset configuration and lose changes?");
        EXPECT_EQ(u8(store().configString[2]), "$changed = 1;");
    }
    // Yes, then a chosen file: loaded and reported.
    {
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Load Configuration?", IDYES)
            .choose(fromUtf8(second))
            .answer(u"Vantrel: Success", IDOK);
        FormsBackEndScope scope(script);
        EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_CHOOSE_AND_LOAD), h);
        EXPECT_EQ(script.problems(), "");
        EXPECT_EQ(u8(script.choosers()[0]), "Specify Configuration File and Click Open");
        EXPECT_EQ(u8(store().configString[2]), "$second = 1;");
    }
    // Autosave with a known file saves the changes instead of asking.
    store().setConfigString(2, u"$autosaved = 1;");
    ASSERT_EQ(VTLSetFlag(h, VTL_VF_GENERAL, 0x20, 1), 0);
    {
        ScriptedBackEnd script;
        FormsBackEndScope scope(script);
        EXPECT_TRUE(confirmDiscardConfigurationChanges(nullptr, 0));
        EXPECT_EQ(script.problems(), "");
    }
    EXPECT_EQ(endProgramOf(second), "$autosaved = 1;");
    try {
        confirmDiscardConfigurationChanges(nullptr, 2);
        ADD_FAILURE() << "mode 2 was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2012121103");
    }
}

TEST_F(ConfigFileOperations, OpeningAFileThatIsMissingOrNoConfiguration)
{
    // Without the dialog the default file is opened; a missing one is reported, twice for a name
    // beginning with a backslash.
    for (const std::string &name : {std::string("\\missing.cfg"), dir.file("missing.cfg")}) {
        config().general.defaultConfigurationFileName = StrStoreW(fromUtf8(name));
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Error Opening Configuration", IDOK);
        if (name[0] == '\\')
            script.answer(u"Vantrel: Possible Cause", IDOK);
        FormsBackEndScope scope(script);
        EXPECT_EQ(openConfigurationFile(nullptr, false, true), -1);
        EXPECT_EQ(script.problems(), "") << name;
        EXPECT_EQ(u8(script.dialogs()[0].request.text), "There was an error opening the configuration file \"" + name +
                                                            "\". The configuration could not be loaded.");
    }

    // An empty default opens the chooser; cancelled gives 1.
    config().general.defaultConfigurationFileName.clear();
    {
        ScriptedBackEnd script;
        script.cancelChooser();
        FormsBackEndScope scope(script);
        EXPECT_EQ(openConfigurationFile(nullptr, false, true), 1);
        EXPECT_EQ(script.problems(), "");
    }

    // A file that is no configuration: reported, then the built-in entries with their report.
    const std::string junk = dir.file("junk.cfg");
    std::ofstream(junk) << "not a configuration";
    store().setConfigString(2, u"$kept = 1;");
    ScriptedBackEnd script;
    script.answer(u"Vantrel: Load Configuration?", IDYES)
        .choose(fromUtf8(junk))
        .answer(u"Vantrel: Corrupt Configuration File", IDOK)
        .answer(u"Vantrel: Configuration Reset", IDOK);
    FormsBackEndScope scope(script);
    EXPECT_EQ(VTLHTMLConfiguration(nullptr, h, VTL_CFG_CHOOSE_AND_LOAD), -5);
    EXPECT_EQ(script.problems(), "");
    EXPECT_EQ(u8(script.dialogs()[1].request.heading), "Can't load configuration file.");
    EXPECT_EQ(u8(store().configString[2]), "");
    EXPECT_GT(store().itemCount[CfgStore::kTagNames], 0);
}

TEST_F(ConfigFileOperations, SetAsDefault)
{
    ScriptedBackEnd none;
    none.answer(u"Vantrel: Filename Not Available", IDOK);
    {
        FormsBackEndScope scope(none);
        setConfigurationAsDefault(nullptr);
    }
    EXPECT_EQ(none.problems(), "");
    EXPECT_EQ(u8(none.dialogs()[0].request.text),
              "No filename is available. You must first save or load a configuration to or from a file.");

    const std::string path = writeFile("default.cfg", u"");
    load(path);
    config().general.defaultConfigurationFileName = StrStoreW(fromUtf8(dir.file("other.cfg")));
    ScriptedBackEnd script;
    script.answer(u"Vantrel: Set Default Configuration File?", IDNO)
        .answer(u"Vantrel: Set Default Configuration File?", IDYES)
        .answer(u"Vantrel: Already Set As Default", IDOK);
    FormsBackEndScope scope(script);
    setConfigurationAsDefault(nullptr);
    EXPECT_EQ(u8(config().general.defaultConfigurationFileName), dir.file("other.cfg"));
    setConfigurationAsDefault(nullptr);
    EXPECT_EQ(u8(config().general.defaultConfigurationFileName), path);
    EXPECT_EQ(stored(keyOf(u"General"), u"DefaultConfigurationFileNameV200"), path);
    setConfigurationAsDefault(nullptr);
    EXPECT_EQ(script.problems(), "");
    EXPECT_EQ(u8(script.dialogs()[0].request.text),
              "Do you want to set the default configuration file to \"" + path + "\"?");
}

TEST(ConfigFileExtension, IsTheLastPartsAfterItsLastDot)
{
    const struct {
        std::u16string path;
        size_t index;
    } cases[] = {
        {u"a.cfg", 2}, {u"a.b/cfg", 0}, {u"dir/x.", 6}, {u"noext", 0}, {u"", 0}, {u"a.b\\c", 2}, {u"/x/.cfg", 4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(findFileExtension(c.path), c.index) << u8(c.path);
}

} // namespace
} // namespace vtl::test
