/*
 * Drives the library's entry point by hand to check what attaching and detaching do to the engine
 * state, the handles, running threads and the temporary folder. The fixture supplies an attached
 * engine, so a test that needs a fresh one detaches first and then attaches again. Handles and
 * pointers obtained before an ordinary detach are dead afterwards. Settings read from the
 * environment have to be in place before the attach that reads them.
 */
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "config/CfgStore.h"
#include "api/LinkCheckTestUtil.h"
#include "support/ApiTestUtil.h"
#include "vantrel/vtl.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace vtl::test {
namespace {

using EntryPointTest = AttachedEngine;

TEST_F(EntryPointTest, SecondAttachAndThreadNotificationsChangeNothing)
{
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    VTLSetInteger(h, VTL_VI_LINE_LENGTH, 12);
    EngineGlobalsClass *before = engine();
    // An engine already exists, so this attach answers 0 and must leave it in place; the line
    // length read back at the end shows that the handle kept its value.
    EXPECT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 0);
    EXPECT_EQ(DllEntryPoint(nullptr, DLL_THREAD_ATTACH, nullptr), 1);
    EXPECT_EQ(DllEntryPoint(nullptr, DLL_THREAD_DETACH, nullptr), 1);
    // 7 is none of the process or thread notifications, and gives 0.
    EXPECT_EQ(DllEntryPoint(nullptr, 7, nullptr), 0);
    EXPECT_EQ(engine(), before);
    EXPECT_EQ(VTLGetIntegerEZ(h, VTL_VI_LINE_LENGTH), 12);
}

TEST_F(EntryPointTest, DetachFreesEveryHandleLockedOrNot)
{
    for (int i = 0; i < 3; ++i)
        VTLGetNewHandle(VTL_NEW_VALIDATOR);
    // Handles are numbered from 0, so the loop made 0, 1 and 2. Detach therefore meets one plain
    // handle, one locked one, and one that was locked and then asked to be freed.
    VTLHandle(1, VTL_LOCK);
    VTLHandle(2, VTL_LOCK);
    VTLFreeHandle(2, 0);
    EXPECT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr), 1);
    EXPECT_EQ(engine(), nullptr);
    EXPECT_EQ(handleTable(), nullptr);
    // Exports after detach find no handle rather than a freed one.
    EXPECT_EQ(VTLGetNumberOfHandles(0), 0);
    EXPECT_EQ(VTLFreeHandle(1, 0), 1);
    ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    EXPECT_EQ(VTLGetNumberOfHandles(0), 0);
    // Numbering starts again at 0, so nothing of the old table was carried over.
    EXPECT_EQ(VTLGetNewHandle(VTL_NEW_VALIDATOR), 0);
}

TEST_F(EntryPointTest, DetachWithTwoStoresAliveFreesTheirSharedModuleNames)
{
    // These entries belong to the stores of the two validators, so they may be read only until the
    // detach below.
    const CssReferenceEntry *entries[2] = {};
    for (const CssReferenceEntry *&entry : entries) {
        auto *validator = static_cast<ConfigClass *>(findHandle(VTLGetNewHandle(VTL_NEW_VALIDATOR)));
        ASSERT_NE(validator, nullptr);
        validator->ensureCfgStore();
        entry = validator->cfgStore->cssReference().find(u"align-self", cssref::kStyleRule, 0);
        ASSERT_NE(entry, nullptr);
    }
    ASSERT_NE(entries[0]->syntaxAt(0)->module, nullptr);
    // The pointers themselves are compared: both stores refer to one copy of the module name,
    // which detach must free just once.
    EXPECT_EQ(entries[0]->syntaxAt(0)->module, entries[1]->syntaxAt(0)->module);
    // Under AddressSanitizer a store or pool freed twice, or left behind, fails the run.
    EXPECT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr), 1);
    ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    auto *again = static_cast<ConfigClass *>(findHandle(VTLGetNewHandle(VTL_NEW_VALIDATOR)));
    ASSERT_NE(again, nullptr);
    again->ensureCfgStore();
    const CssReferenceEntry *entry = again->cfgStore->cssReference().find(u"align-self", cssref::kStyleRule, 0);
    ASSERT_NE(entry, nullptr);
    // The name has to be built anew after the attach; a pointer left from the freed stores would
    // show up here.
    EXPECT_EQ(entry->syntaxAt(0)->module->view(), u"CSS Box Alignment Module Level 3");
}

TEST_F(EntryPointTest, DetachStopsARunningLinkCheckAndJoinsItsThread)
{
    // Also when flag word 26000 asks not to wait: the thread may not outlive the library.
    for (const uint32_t noWait : {0u, uint32_t(EngineGlobalsClass::kNoLinkCheckWaitAtDetach)}) {
        ProgressRecorder::install();
        const int32_t validator = newLinkValidator(300);
        addNewsLinks(10);
        ASSERT_EQ(VTLRunJob(nullptr, validator, newLinkJob(u"7\n1025"), 0), 0);
        // Detaching before the first progress call could miss the running check, so the test waits
        // until one has arrived.
        ASSERT_TRUE(waitFor([] { return ProgressRecorder::snapshot().size() >= 1; }));
        // In the first round this adds 0 and changes nothing; in the second it sets the no-wait
        // bit.
        state().engineFlagWord |= noWait;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr), 1);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2000)) << "stopped, not run out";
        // Taken after the detach, so a last call of 101 percent proves that the run finished
        // before the entry point returned.
        const auto calls = ProgressRecorder::snapshot();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().percent, 101u) << "the run ended before the detach returned";
        EXPECT_TRUE(notices.notices().empty());
        // The next round needs an attached engine to make its validator and job.
        ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    }
}

TEST_F(EntryPointTest, TemporaryFolderIsPrivateAndGoesWithTheState)
{
    const std::filesystem::path folder(u8(state().temporaryFolder()));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    const auto perms = std::filesystem::status(folder).permissions();
    // The mask covers reading, writing and searching for group and others, so only the owner's
    // bits may be set.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(EntryPointTest, TemporaryFolderIsMadeWhenFirstAskedFor)
{
    const char *saved = std::getenv("TMPDIR");
    // Copied because the pointer from getenv may stop being valid once setenv changes the
    // variable.
    const std::string keep = saved ? saved : "";
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char base[] = "/tmp/vantrel-entry-XXXXXX";
    ASSERT_NE(::mkdtemp(base), nullptr);
    DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
    setenv("TMPDIR", base, 1);
    ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    // The variable is put back before the folder is asked for. That the folder still appears under
    // base shows that its parent was fixed at attach.
    if (saved)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
    // Attaching alone has created nothing yet; the first call of temporaryFolder() does.
    EXPECT_TRUE(std::filesystem::is_empty(base));
    EXPECT_FALSE(state().ownsTemporaryFolder());
    const std::filesystem::path folder(u8(state().temporaryFolder()));
    EXPECT_EQ(folder.parent_path().string(), base);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(state().ownsTemporaryFolder());
    EXPECT_EQ(u8(state().temporaryFolder()), folder.string()) << "made once";
    DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(base));
    ASSERT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr), 1);
    // remove() deletes a directory only when it is empty, which the check above has just
    // established.
    std::filesystem::remove(base);
}

TEST_F(EntryPointTest, DetachAtProcessEndOnlyRemovesTheTemporaryFolder)
{
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    VTLSetInteger(h, VTL_VI_LINE_LENGTH, 12);
    const std::filesystem::path folder(u8(state().temporaryFolder()));
    // Only the address matters: a non-null third argument tells a process detach that the process
    // itself is ending.
    int ending = 1;
    EXPECT_EQ(DllEntryPoint(nullptr, DLL_PROCESS_DETACH, &ending), 1);
    EXPECT_FALSE(std::filesystem::exists(folder));
    // The memory is left to the system: the state and the handles are as they were.
    ASSERT_NE(engine(), nullptr);
    EXPECT_EQ(VTLGetIntegerEZ(h, VTL_VI_LINE_LENGTH), 12);
}

// A library linked at start-up runs its unload destructor at exit before the handlers registered
// while it loaded: the handler the first handle registers must run before those, so that the
// destructor sees a process that is ending.
void exitWithEndingSeen()
{
    // _Exit runs no further handlers, so the status set here is final: 3 when the ending was
    // already marked, 4 when it was not.
    std::_Exit(processEnding() ? 3 : 4);
}

TEST_F(EntryPointTest, FirstHandleMarksTheProcessEndBeforeEarlierExitHandlers)
{
    // A fresh process: the parent's earlier tests made handles, which registered already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers run in reverse order of registration. exitWithEndingSeen is registered first
    // and the first handle adds its own after it, so that one runs earlier and status 3 results.
    EXPECT_EXIT(
        {
            std::atexit(exitWithEndingSeen);
            EXPECT_FALSE(processEnding());
            VTLGetNewHandle(VTL_NEW_JOB);
            std::exit(processEnding() ? 5 : 0);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST_F(EntryPointTest, MissingTemporaryFolderIsToldOnceAndAttachSucceeds)
{
    const char *saved = std::getenv("TMPDIR");
    const std::string keep = saved ? saved : "";
    DllEntryPoint(nullptr, DLL_PROCESS_DETACH, nullptr);
    setenv("TMPDIR", "/nonexistent-vantrel-tmp/", 1);
    const int attached = DllEntryPoint(nullptr, DLL_PROCESS_ATTACH, nullptr);
    // Restored before any assertion, because a failing ASSERT would leave the test with the
    // variable still changed.
    if (saved)
        setenv("TMPDIR", keep.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_EQ(attached, 1);
    const auto shown = notices.notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(u8(shown[0].caption), "Vantrel: Temporary Folder Does Not Exist");
    EXPECT_EQ(u8(shown[0].text), "The temporary folder \"/nonexistent-vantrel-tmp\" does not exist.\n\n"
                                 "This may cause miscellaneous problems and should be fixed.");
    EXPECT_EQ(shown[0].type, 0x10010u);
    // The missing folder is still the one reported, without the trailing slash that TMPDIR had,
    // and the attach is not refused.
    EXPECT_EQ(u8(state().temporaryFolder()), "/nonexistent-vantrel-tmp");
}

TEST_F(EntryPointTest, DataFolderFollowsTheEngineHome)
{
    const char *home = std::getenv("VANTREL_HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(u8(state().dataFolder), std::string(home) + "/data");
    StrStoreW path;
    EXPECT_EQ(u8(dataFolderFile(path, u"log.txt")), std::string(home) + "/data/log.txt");
}

} // namespace
} // namespace vtl::test
