// The engine-wide flags, integers and texts, and the exports that open the engine's windows or
// store a validator's options.
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "support/ApiTestUtil.h"
#include "support/EngineSetup.h"
#include "support/JobTestUtil.h"
#include "support/PrivateHome.h"
#include "vantrel/vtl.h"

namespace vtl::test {
namespace {

using EngineValuesTest = PrivateHome;

// The report shared by get and set calls that are given an identifier they do not support.
constexpr char kBadValueId[] = "bad value identifier parameter passed to function";

TEST_F(EngineValuesTest, VersionTexts)
{
    // The version 20.0000 written as a whole number, with its four decimals.
    EXPECT_EQ(VTLGetInteger3EZ(16000), 200000);
    EXPECT_EQ(u8(VTLGetString3W(17000)), "20.0000");
    EXPECT_EQ(u8(VTLGetString3W(17001)), "2020");
    EXPECT_EQ(std::string(VTLGetString3(17001)), "2020");
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(EngineValuesTest, FlagWords)
{
    EXPECT_EQ(VTLGetFlag2(26001, 0xFFFFFFFFu), 0);
    // The second argument is a mask and the third says whether to set or clear it, so this sets
    // 0x2 and 0x4 together.
    EXPECT_EQ(VTLSetFlag2(26002, 0x6, 1), 0);
    EXPECT_EQ(VTLGetFlag2(26002, 0x2), 1);
    EXPECT_EQ(VTLGetFlag2(26002, 0x8), 0);
    // One set bit of the mask is enough: 0xC covers 0x8, which is clear, and 0x4, which is set.
    EXPECT_EQ(VTLGetFlag2(26002, 0xC), 1);
    EXPECT_EQ(VTLSetFlag2(26002, 0x2, 0), 0);
    // Clearing 0x2 must leave its neighbour 0x4 alone.
    EXPECT_EQ(state().hostFlagWord.load() & 0x6, 0x4u);

    // Bits 1 and 2 of 26000 together: no stop is asked for, but both are set.
    EXPECT_EQ(VTLSetFlag2(26000, 0x3, 1), 0);
    EXPECT_EQ(state().engineFlagWord.load() & 0x3, 0x3u);
    EXPECT_EQ(VTLSetFlag2(26000, 0x3, 0), 0);
    EXPECT_EQ(VTLGetFlag2(26000, 0x3), 0);
    EXPECT_TRUE(notices.notices().empty());

    // Word 26001 could be read above but cannot be set, so the same identifier fails here.
    EXPECT_EQ(VTLSetFlag2(26001, 1, 1), -3);
    expectOneReport(notices, "VTLSetFlag2", kBadValueId);
    notices.clear();
    EXPECT_EQ(VTLGetFlag2(26003, 1), -3);
    expectOneReport(notices, "VTLGetFlag2", kBadValueId);
}

TEST_F(EngineValuesTest, IntegersAndTheirFailures)
{
    EXPECT_EQ(VTLGetInteger3EZ(16002), 0);
    EXPECT_EQ(VTLGetInteger3EZ(16007), 0); // no check runs: at once
    EXPECT_EQ(VTLSetInteger3(16008, 1234), 0);
    EXPECT_EQ(VTLGetInteger3EZ(16008), 1234);
    // Either answer is accepted, so the test does not depend on the machine it runs on.
    const int32_t tls = VTLGetInteger3EZ(16011);
    EXPECT_TRUE(tls == 0 || tls == 1);
    EXPECT_TRUE(notices.notices().empty());

    const struct {
        const char *what;
        int32_t code;
        // Lambdas without captures convert to plain function pointers, which lets each row carry
        // its own call.
        int32_t (*call)();
        const char *function;
        const char *text;
    } cases[] = {
        {"null pointer", -4, [] { return VTLGetInteger3(16000, nullptr); }, "VTLGetInteger3",
         "value pointer is nullptr"},
        {"unknown get", -3, [] { return VTLGetInteger3EZ(16003); }, "VTLGetInteger3", kBadValueId},
        {"read only", -3, [] { return VTLSetInteger3(16000, 1); }, "VTLSetInteger3", kBadValueId},
        {"cache entries", -4, [] { return VTLSetInteger3(16001, 5); }, "VTLSetInteger3",
         "can only set VTLLINKCACHENUMENTRIES to 0"},
    };
    for (const auto &c : cases) {
        // expectOneReport expects a single notice, so those of the row before must be gone. The
        // report names the function without its EZ ending.
        notices.clear();
        EXPECT_EQ(c.call(), c.code) << c.what;
        expectOneReport(notices, c.function, c.text);
    }
    // The refused reset with value 5 must not have set this flag; a successful reset does, as the
    // next test shows.
    EXPECT_EQ(VTLGetFlag2(26000, 0x200), 0);
}

TEST_F(EngineValuesTest, TheLinkCacheIsResetOnlyWhileNoCheckRuns)
{
    // Raising the counter by hand imitates a running check without starting a thread.
    state().runningLinkChecks = 1;
    EXPECT_EQ(VTLSetInteger3(16001, 0), -5);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_NE(u8(notices.notices()[0].text)
                  .find("The link cache cannot be reset while a link check is currently "
                        "running."),
              std::string::npos);
    EXPECT_EQ(VTLGetFlag2(26000, 0x200), 0);
    EXPECT_EQ(VTLGetInteger3EZ(16002), 1);
    // Back to 0, or the reset below would be refused as well.
    state().runningLinkChecks = 0;

    notices.clear();
    // With no check running the reset succeeds, sets flag 0x200 and leaves the cache reporting 0
    // entries.
    EXPECT_EQ(VTLSetInteger3(16001, 0), 0);
    EXPECT_EQ(VTLGetFlag2(26000, 0x200), 1);
    EXPECT_EQ(VTLGetInteger3EZ(16001), 0);
    EXPECT_EQ(VTLGetInteger3EZ(16012), 0);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(EngineValuesTest, WritingTheOptionsToTheSettingsStore)
{
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    setMaximumErrors(*validatorObject(h), 77);
    EXPECT_EQ(VTLWriteToRegistry(nullptr, h, 0), h);
    EXPECT_TRUE(notices.notices().empty());
    EXPECT_EQ(stored(keyOf(u"Validator"), u"MaximumErrors"), "77");

    // With flag 1 a successful write is also announced; with 0 it was silent.
    EXPECT_EQ(VTLWriteToRegistry(nullptr, h, 1), h);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Success");

    // A handle that is not the default one is never written.
    notices.clear();
    const int32_t own = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
    setMaximumErrors(*validatorObject(own), 5);
    EXPECT_EQ(VTLWriteToRegistry(nullptr, own, 1), own);
    EXPECT_TRUE(notices.notices().empty());
    // The stored value is still 77 and not 5, although the call returned the handle as if it had
    // succeeded.
    EXPECT_EQ(stored(keyOf(u"Validator"), u"MaximumErrors"), "77");

    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    // A job handle is valid in itself but is not a validator, so it counts as a bad handle.
    EXPECT_EQ(VTLWriteToRegistry(nullptr, job, 0), -1);
    expectOneReport(notices, "VTLWriteToRegistry", "bad handle");

    // A settings store that cannot be written: the failure is shown whatever the flags.
    notices.clear();
    // A directory put in place of the settings file makes writing fail whatever rights the user
    // has.
    std::filesystem::remove(settingsFile());
    std::filesystem::create_directories(settingsFile());
    EXPECT_EQ(VTLWriteToRegistry(nullptr, h, 0), -2);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Error Saving Options To Registry");
}

TEST_F(EngineValuesTest, TheEditorAndTheOptionsDialogHaveNoWindowHere)
{
    const int32_t h = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    // The editor turns down a job handle silently, whereas the options dialog below reports it.
    EXPECT_EQ(VTLOpenConfigurationEditor(nullptr, job, 0), -1);
    EXPECT_TRUE(notices.notices().empty());
    // The validator becomes current even though the editor cannot be shown.
    EXPECT_EQ(VTLOpenConfigurationEditor(nullptr, h, 0), -2);
    EXPECT_EQ(currentConfig, validatorObject(h));
    EXPECT_TRUE(notices.notices().empty());

    EXPECT_EQ(VTLOpenValidatorOptions(nullptr, job, 0), -1);
    expectOneReport(notices, "VTLOpenValidatorOptions", "bad handle");

    notices.clear();
    state().runningLinkChecks = 1;
    // While a check is running, flag 0x20 asks for the link-checking page, so the call stops with
    // 3 and a notice.
    EXPECT_EQ(VTLOpenValidatorOptions(nullptr, h, 0x20), 3);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Options Not Available Now");
    // Without the link-checking page the dialog is not refused.
    notices.clear();
    // This call gets past that refusal and fails only for want of a window, which gives -3 and no
    // notice.
    EXPECT_EQ(VTLOpenValidatorOptions(nullptr, h, 0x10), -3);
    state().runningLinkChecks = 0;
    EXPECT_EQ(VTLOpenValidatorOptions(nullptr, h, 0x20), -3);
    EXPECT_TRUE(notices.notices().empty());
}

} // namespace
} // namespace vtl::test
