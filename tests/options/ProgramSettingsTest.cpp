// The program-wide settings at attach and the seeding of the user's data folder.
#include "support/PrivateHome.h"
#include "options/ProgramSettings.h"

#include <ctime>
#include <functional>
#include <set>

namespace vtl::test {
namespace {

constexpr char16_t kProductKey[] = u"Software\\Tessoro Labs\\Vantrel v4";

std::string contentOf(const std::string &path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ProgramSettingsTest : public PrivateHome {
protected:
    std::string programFolder() { return u8(state().environment.programFolder); }
    std::string shipped() { return programFolder() + "/share/vantrel"; }
};

TEST_F(ProgramSettingsTest, TheFirstAttachSeedsTheDataFolderAndRecordsIt)
{
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder() + "/Dictionary"));
    EXPECT_EQ(contentOf(dataFolder() + "/tidyprofiles.xml"), contentOf(shipped() + "/tidyprofiles.xml"));
    EXPECT_FALSE(contentOf(dataFolder() + "/tidyprofiles.xml").empty());
    const struct {
        const char16_t *name;
        std::string value;
    } cases[] = {
        {u"FirstTimeAfterInstallDLLV200", "0"},
        {u"LastUpdateFilesVersion_ovkV200", "200000"},
        {u"InstallDirV200", programFolder()},
        {u"HTMLHelpFileV200", programFolder() + "/Documentation/vtlvalidator.chm"},
        {u"ValidatorEngineDLLV200", "vtlvalidatorV200.dll"},
        {u"EditorEXEFullPath", programFolder() + "/vtl200.exe"},
        {u"ValidatorEXE", "zudadodururareri.vir"},
        {u"InstallDirV200-x64", "(absent)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(stored(kProductKey, c.name), c.value) << u8(c.name);
    EXPECT_EQ(state().hostFlagWord & 1u, 0u);
    EXPECT_EQ(u8(helpFilePath()), programFolder() + "/Documentation/vtlvalidator.chm");
    EXPECT_EQ(u8(state().documentationFolder), programFolder() + "/Documentation");
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(ProgramSettingsTest, StoredValuesAreKeptAndAnUpdateIsMarked)
{
    storeText(kProductKey, u"HTMLHelpFileV200", u"/opt/help.chm");
    storeText(kProductKey, u"EditorEXE", u"myeditor");
    storeInt(kProductKey, u"LastUpdateFilesVersion_ovkV200", 150000);
    attach();
    EXPECT_EQ(u8(helpFilePath()), "/opt/help.chm");
    EXPECT_EQ(stored(kProductKey, u"EditorEXE"), "myeditor");
    EXPECT_EQ(stored(kProductKey, u"LastUpdateFilesVersion_ovkV200"), "200000");
    EXPECT_EQ(state().hostFlagWord & 1u, 1u);

    // Without a data folder of its own the user has nothing to refresh.
    storeInt(kProductKey, u"LastUpdateFilesVersion_ovkV200", 150000);
    storeText(kProductKey, u"AppDataFolder", u"none");
    attach();
    EXPECT_FALSE(state().environment.hasDataFolder);
    EXPECT_EQ(dataFolder(), shipped());
    EXPECT_EQ(stored(kProductKey, u"LastUpdateFilesVersion_ovkV200"), "150000");
    EXPECT_EQ(state().hostFlagWord & 1u, 0u);
}

TEST_F(ProgramSettingsTest, TheUsersCopiesAreRefreshedWhenTheShippedFilesChange)
{
    const std::string install = dir.file("install"), share = install + "/share/vantrel";
    std::filesystem::create_directories(share);
    std::ofstream(share + "/batchreporttemplate.css") << "body {}";
    std::ofstream(share + "/qorvelV200.cfg") << "build 1";
    std::ofstream(dataFolder() + "/qorvelV200.cfg") << "copy of an earlier build";
    std::ofstream(dataFolder() + "/linkcheckercfg.xml") << "the user's own";
    auto attachTo = [&] {
        state().environment.programFolder = fromUtf8(install);
        state().hostFlagWord = 0;
        ReadMainProgramConfigFromRegistry();
        return state().hostFlagWord & 1u;
    };
    const struct {
        const char *shipped;  // null: as it is
        const char *userCopy; // null: as it is
        uint32_t refreshed;
        const char *afterwards, *backup;
    } steps[] = {
        {nullptr, nullptr, 1, "build 1", "copy of an earlier build"},
        // The same build again leaves the user's edits alone; the next one replaces them.
        {nullptr, "edited", 0, "edited", "copy of an earlier build"},
        {"build 2", nullptr, 1, "build 2", "edited"},
    };
    for (const auto &step : steps) {
        if (step.shipped)
            std::ofstream(share + "/qorvelV200.cfg") << step.shipped;
        if (step.userCopy)
            std::ofstream(dataFolder() + "/qorvelV200.cfg") << step.userCopy;
        EXPECT_EQ(attachTo(), step.refreshed) << step.afterwards;
        EXPECT_EQ(contentOf(dataFolder() + "/qorvelV200.cfg"), step.afterwards);
        EXPECT_EQ(contentOf(dataFolder() + "/qorvelV200.cfg.bak"), step.backup);
        EXPECT_EQ(contentOf(dataFolder() + "/batchreporttemplate.css"), "body {}");
        EXPECT_EQ(contentOf(dataFolder() + "/linkcheckercfg.xml"), "the user's own");
        EXPECT_EQ(stored(kProductKey, u"LastUpdateFilesVersion_ovkV200"), "200000");
    }
}

TEST_F(ProgramSettingsTest, AnEarlierVersionsFilesAreTakenWithoutOverwriting)
{
    const std::string old = dir.file("old");
    std::filesystem::create_directories(old);
    std::ofstream(old + "/scratchpad1.txt") << "old notes";
    std::ofstream(old + "/userinsertercfg.txt") << "old inserter";
    std::ofstream(dataFolder() + "/scratchpad1.txt") << "current notes";
    storeText(kProductKey, u"InstallDirV170", fromUtf8(dir.file("older")));
    storeText(kProductKey, u"InstallDirV180", fromUtf8(old + "/"));
    ASSERT_TRUE(importPreviousVersionData());
    EXPECT_EQ(contentOf(dataFolder() + "/scratchpad1.txt"), "current notes");
    EXPECT_EQ(contentOf(dataFolder() + "/userinsertercfg.txt"), "old inserter");
}

TEST_F(ProgramSettingsTest, UserDataFilesAreCopiedByGroup)
{
    const std::string from = dir.file("from"), to = dir.file("to");
    std::filesystem::create_directories(from);
    std::filesystem::create_directories(to);
    const char *names[] = {"cssinsertercfg.txt", "javascriptinsertercfg.txt", "phpinsertercfg.txt",
                           "taginsertercfg.txt", "userinsertercfg.txt",       "batchreporttemplate.css",
                           "qorvelV200.cfg",     "linkcheckercfg.xml"};
    for (const char *name : names)
        std::ofstream(from + "/" + name) << "new " << name;
    std::ofstream(to + "/qorvelV200.cfg") << "mine";
    const struct {
        uint32_t groups;
        uint32_t options;
        std::vector<std::string> present;
    } cases[] = {
        {kInserterFiles | kNotUserInserter,
         4,
         {"cssinsertercfg.txt", "javascriptinsertercfg.txt", "phpinsertercfg.txt", "taginsertercfg.txt"}},
        {kInserterFiles, 4, {"userinsertercfg.txt"}},
        {kLinkCheckerFile, 4, {"linkcheckercfg.xml"}},
        {kReportAndConfiguration, 1, {"batchreporttemplate.css", "qorvelV200.cfg", "qorvelV200.cfg.bak"}},
    };
    std::set<std::string> expected{"qorvelV200.cfg"};
    for (const auto &c : cases) {
        copyUserDataFiles(StrStoreW(fromUtf8(from)), StrStoreW(fromUtf8(to)), c.groups, c.options);
        expected.insert(c.present.begin(), c.present.end());
        std::set<std::string> actual;
        for (const auto &entry : std::filesystem::directory_iterator(to))
            actual.insert(entry.path().filename().string());
        EXPECT_EQ(actual, expected) << c.groups;
    }
    EXPECT_EQ(contentOf(to + "/qorvelV200.cfg"), "new qorvelV200.cfg");
    EXPECT_EQ(contentOf(to + "/qorvelV200.cfg.bak"), "mine");
}

TEST_F(ProgramSettingsTest, ADataFolderThatCannotBeMadeIsShownAndTriedAgain)
{
    std::ofstream(dir.file("blocker")) << "a file where a folder should be";
    env.unset("VANTREL_HOME");
    env.set("HOME", dir.file("home2"));
    env.set("XDG_CONFIG_HOME", dir.file("config"));
    env.set("XDG_DATA_HOME", dir.file("blocker"));
    notices.clear();
    attach();
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Program Error");
    EXPECT_EQ(u8(notices.notices()[0].text),
              "Error!\n\nA serious error has occurred trying to create the directory \"" + dir.file("blocker") +
                  "/vantrel\". Files cannot be copied.");
    EXPECT_EQ(stored(kProductKey, u"FirstTimeAfterInstallDLLV200"), "1");
    // Meanwhile the shipped files serve, as they do without a data folder of the user's own.
    EXPECT_FALSE(state().environment.hasDataFolder);
    EXPECT_EQ(dataFolder(), shipped());
}

// The digest stored in the settings decides whether the user's copies are refreshed: its value
// for the same files must not change between versions (these were taken from an earlier build).
TEST(ProgramSettingsDigest, TheDigestOfTheShippedFilesKeepsItsValue)
{
    struct Case {
        const char *what;
        bool styleSheet;
        int configuration; // 0 missing, 1 empty, 2 150,000 bytes, 3 a folder
        const char *digest;
    } cases[] = {
        {"three blocks of 64 KB, the last one short", true, 2, "8ee7357bec4ef513"},
        {"a missing file", true, 0, "344bf7802d40f086"},
        {"a folder in the file's place", true, 3, "f45bea01a5dbf96e"},
        {"empty files", false, 1, "e0d84c35228e148d"},
    };
    for (const Case &c : cases) {
        TempDir folder;
        std::ofstream(folder.file("batchreporttemplate.css")) << (c.styleSheet ? "body{}\n" : "");
        const std::string configuration = folder.file("qorvelV200.cfg");
        if (c.configuration == 1)
            std::ofstream{configuration};
        if (c.configuration == 2) {
            std::string bytes(150000, '\0');
            for (size_t i = 0; i < bytes.size(); ++i)
                bytes[i] = static_cast<char>((i * 7 + 3) & 0xff);
            std::ofstream(configuration, std::ios::binary) << bytes;
        }
        if (c.configuration == 3)
            std::filesystem::create_directory(configuration);
        const StrStoreW path(fromUtf8(folder.path().string()));
        EXPECT_EQ(u8(userDataFilesDigest(path, kReportAndConfiguration)), c.digest) << c.what;
    }
}

// The stamp stands in for the digest while the files stay as they were: it changes with every
// write that a later build's files make, and it is withheld while a file is too fresh for its
// times to tell one write from the next.
TEST(ProgramSettingsStamp, TheStampChangesWithTheFilesAndWaitsUntilTheyAreSettled)
{
    TempDir folder;
    const std::string configuration = folder.file("qorvelV200.cfg");
    const StrStoreW path(fromUtf8(folder.path().string()));
    std::ofstream(folder.file("batchreporttemplate.css")) << "body{}\n";
    std::ofstream(configuration) << "build 1";
    const int64_t later = (int64_t(std::time(nullptr)) + 60) * 1'000'000'000;
    const StrStoreW first = userDataFilesStamp(path, kReportAndConfiguration, later);
    ASSERT_TRUE(first.isNotEmpty());
    EXPECT_EQ(u8(userDataFilesStamp(path, kReportAndConfiguration, later)), u8(first));
    // Just written: its times cannot yet be told from those of a write a moment later.
    EXPECT_TRUE(userDataFilesStamp(path, kReportAndConfiguration, later - 59'000'000'000).isEmpty());

    const struct {
        const char *what;
        std::function<void()> change;
    } changes[] = {
        {"a longer file", [&] { std::ofstream(configuration) << "build 10"; }},
        {"a file put in its place",
         [&] {
             std::ofstream(configuration + ".new") << "build 10";
             std::filesystem::rename(configuration + ".new", configuration);
         }},
        {"a file that went", [&] { std::filesystem::remove(configuration); }},
        {"a file that came back", [&] { std::ofstream(configuration) << "build 10"; }},
    };
    StrStoreW before = first;
    for (const auto &c : changes) {
        c.change();
        const StrStoreW now = userDataFilesStamp(path, kReportAndConfiguration, later);
        EXPECT_TRUE(now.isNotEmpty()) << c.what;
        EXPECT_NE(u8(now), u8(before)) << c.what;
        before = now;
    }
}

} // namespace
} // namespace vtl::test
