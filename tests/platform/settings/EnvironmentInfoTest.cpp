/*
 * Checks how EnvironmentInfo derives its folders, its registry wrapper, the UI font, the tick
 * source and the JavaScript tool paths from environment variables, stored settings and the place
 * of the running module. The fixture first points HOME and the settings home into a temporary
 * folder, so what initialize() stores lands there, and the scope object puts the environment back
 * afterwards. The folder tests call initialize() and then read the public fields. The tool test
 * skips it and sets programFolder by hand, because the tool lookups start from that field.
 */
#include "platform/settings/EnvironmentInfo.h"

#include "core/Utf.h"
#include "platform/settings/EnvironmentScope.h"
#include "platform/settings/RegistrySettings.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace vtl {
namespace {

using test::u8;
namespace fs = std::filesystem;

TEST(EnvironmentInfo, ProgramFolderIsAboveTheModulesFolder)
{
    // A module inside a bin or lib folder belongs to the folder above it, and a platform folder
    // below lib is skipped too: /usr/lib/x86_64-linux-gnu/libvantrel.so.0 gives /usr. A module
    // outside such a folder keeps its own, as /opt/tool shows.
    struct Case {
        const char *module;
        const char *folder;
    } const cases[] = {
        {"/opt/vantrel/lib/libvantrel.so.0", "/opt/vantrel"},
        {"/opt/vantrel/lib64/libvantrel.so", "/opt/vantrel"},
        {"/usr/lib/x86_64-linux-gnu/libvantrel.so.0", "/usr"},
        {"/work/build/bin/vantrel", "/work/build"},
        {"/opt/tool/libvantrel.so", "/opt/tool"},
        {"/lib/libvantrel.so", ""}, // the root folder, without its "/"
        {"/libvantrel.so", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(programFolderFromModulePath(c.module), c.folder) << c.module;

    // These tests run from the build tree's bin/.
    char build[PATH_MAX];
    // realpath() resolves links and dots, so both sides name the folder the same way. It returns
    // null on failure, and the assertion then stops the test before the buffer is read.
    ASSERT_TRUE(realpath(VANTREL_BINARY_DIR, build));
    EXPECT_EQ(programFolderOfModule(), build);
}

class EnvironmentInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These folders are named but not made, which lets a test see whether the code under test
        // made them.
        env.set("HOME", dir.file("home"));
        env.set("VANTREL_HOME", dir.file("vantrel"));
        setRegistryDefaultProfileFile(dir.file("etc/registry.xml"));
    }
    // The profile path is set by a free function and not by a variable, so env cannot restore it.
    // Without this call the next test would inherit a path inside this test's folder.
    void TearDown() override { setRegistryDefaultProfileFile(""); }

    // Members go in reverse order: the environment is restored first, then the temporary folder it
    // pointed into goes.
    test::TempDir dir;
    test::EnvironmentScope env;
};

TEST_F(EnvironmentInfoTest, FindsTheFoldersUnderTheSettingsHome)
{
    EnvironmentInfo info;
    info.initialize();
    EXPECT_TRUE(info.hasDataFolder);
    EXPECT_EQ(u8(info.appDataFolder), dir.file("vantrel"));
    EXPECT_EQ(u8(info.dataFolder), dir.file("vantrel") + "/data");
    EXPECT_FALSE(fs::exists(dir.file("vantrel/data"))); // found, not made
    char build[PATH_MAX];
    ASSERT_TRUE(realpath(VANTREL_BINARY_DIR, build));
    EXPECT_EQ(u8(info.programFolder), build);

    // The product key is made on the first run; the engine's wrapper reads with the fallback.
    ASSERT_NE(info.registry(), nullptr);
    // Masking compares this one flag and ignores others, such as kFallbackActive, that may be set
    // beside it.
    EXPECT_EQ(info.registry()->flags() & RegistrySettings::kFallbackEnabled, RegistrySettings::kFallbackEnabled);
    Registry check;
    // Opening for reading makes no key, so success means that initialize() had stored it.
    EXPECT_TRUE(check.openKeyReadOnly(EnvironmentInfo::kProductKey));
    EXPECT_FALSE(fs::exists(dir.file("home")));
}

TEST_F(EnvironmentInfoTest, FollowsTheXdgFoldersWithoutASettingsHome)
{
    env.unset("VANTREL_HOME");
    env.set("XDG_DATA_HOME", dir.file("data-home"));
    env.set("XDG_CONFIG_HOME", dir.file("config-home"));
    EnvironmentInfo info;
    info.initialize();
    EXPECT_TRUE(info.hasDataFolder);
    EXPECT_EQ(u8(info.appDataFolder), dir.file("data-home"));
    // The product's folder is added below XDG_DATA_HOME here, whereas with a settings home it is
    // that folder's "data".
    EXPECT_EQ(u8(info.dataFolder), dir.file("data-home") + "/vantrel");
    EXPECT_TRUE(fs::exists(dir.file("config-home/vantrel/registry.xml")));

    env.unset("XDG_DATA_HOME");
    // A relative XDG path does not count, so the settings go to .config under HOME, and the data
    // folder falls back to .local/share.
    env.set("XDG_CONFIG_HOME", "relative/ignored");
    EnvironmentInfo homeOnly;
    homeOnly.initialize();
    EXPECT_EQ(u8(homeOnly.dataFolder), dir.file("home") + "/.local/share/vantrel");
    EXPECT_TRUE(fs::exists(dir.file("home/.config/vantrel/registry.xml")));
}

TEST_F(EnvironmentInfoTest, TheDataFolderCanBeSwitchedOff)
{
    {
        // The value has to be stored before initialize() looks for it. NONE in place of a path
        // clears both folders, while the registry stays available.
        RegistrySettings settings(false);
        ASSERT_TRUE(settings.openKey(EnvironmentInfo::kProductKey, true));
        ASSERT_TRUE(settings.writeText(EnvironmentInfo::kAppDataFolderValue, u"NONE", 0));
    }
    EnvironmentInfo info;
    info.initialize();
    EXPECT_FALSE(info.hasDataFolder);
    EXPECT_TRUE(info.dataFolder.isEmpty());
    EXPECT_TRUE(info.appDataFolder.isEmpty());
    EXPECT_NE(info.registry(), nullptr);
}

TEST_F(EnvironmentInfoTest, NeverWineAndItsConsequences)
{
    EnvironmentInfo info;
    // -1 means not yet looked for; isWine() fills in the answer and keeps it in the field.
    EXPECT_EQ(info.wineState, -1);
    EXPECT_FALSE(info.isWine());
    EXPECT_EQ(info.wineState, 0);
    EXPECT_EQ(u8(info.getUIFontName().view()), "Segoe UI");
    StrStoreW formFont(u"MS Sans Serif");
    info.applyUIFont(&formFont);
    EXPECT_EQ(u8(formFont), "Segoe UI");
    info.applyUIFont(nullptr);
    EXPECT_EQ(info.getUpdateCheckFlags(), 2688u);
}

TEST_F(EnvironmentInfoTest, TicksCountMilliseconds)
{
    EnvironmentInfo info;
    ASSERT_NE(info.tickCountFunction, nullptr);
    // The two readings come through different entry points, so they must count from the same
    // origin for the difference to mean anything.
    const uint64_t first = info.tickCountFunction();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const uint64_t second = getTickCount64();
    EXPECT_GE(second - first, 60u);
    // The bound leaves room for a busy machine yet catches a finer unit: 60 ms counted in
    // microseconds would be 60000.
    EXPECT_LT(second - first, 5000u);
}

// An output stream makes neither parent folders nor execute permission, so both are added around
// it. The stream is a temporary, closed before chmod() runs.
void makeProgram(const std::string &path)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), 0755);
}

TEST_F(EnvironmentInfoTest, FindsTheJavaScriptTools)
{
    const std::string program = dir.file("program");
    const std::string own = program + "/share/vantrel/node_modules/.bin";
    const std::string onPath = dir.file("path-bin");
    makeProgram(onPath + "/nodejs");
    fs::create_directories(own);
    std::ofstream(own + "/node") << "not executable";
    // The search has to pass a relative entry and a folder that was never made before it reaches
    // the match, which carries the alternative name nodejs.
    env.set("PATH", "relative:" + dir.file("empty") + ":" + onPath);

    EnvironmentInfo info;
    info.programFolder = std::u16string_view(fromUtf8(program));
    EXPECT_EQ(u8(info.getNodeJsFolder()), onPath); // only executable programs count
    const StrStoreW &node = info.getNodeExePath();
    EXPECT_EQ(u8(node), onPath + "/nodejs");
    // Equal addresses show that the path is kept and handed out by reference, not built again per
    // call.
    EXPECT_EQ(&info.getNodeExePath(), &node);
    // The wrappers are the program's own.
    EXPECT_EQ(u8(info.getJSHintFolder()), program + "/share/vantrel/JSHint");
    EXPECT_EQ(u8(info.getJSLintFolder()), program + "/share/vantrel/JSLint");

    // Made once, from the program folder as it was then.
    info.programFolder = u"/elsewhere";
    EXPECT_EQ(u8(info.getJSHintFolder()), program + "/share/vantrel/JSHint");

    makeProgram(own + "/node");
    EnvironmentInfo owned;
    owned.programFolder = std::u16string_view(fromUtf8(program));
    EXPECT_EQ(u8(owned.getNodeExePath()), own + "/node"); // the program's own copy first

    env.set("PATH", dir.file("empty"));
    EnvironmentInfo missing;
    missing.programFolder = std::u16string_view(fromUtf8(dir.file("other")));
    // With no program found, the path in the program's own folder is still returned, so a path
    // that is not empty does not prove that the file exists.
    EXPECT_EQ(u8(missing.getNodeExePath()), dir.file("other") + "/share/vantrel/node_modules/.bin/node");
}

} // namespace
} // namespace vtl
