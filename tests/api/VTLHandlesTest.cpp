#include "api/ConfigClass.h"
#include "api/Exports.h"
#include "api/HandleTable.h"
#include "core/Memory.h"
#include "config/CfgStore.h"
#include "platform/net/HttpClientSettings.h"
#include "support/ApiTestUtil.h"
#include "support/PrivateHome.h"
#include "vantrel/vtl.h"

#include <chrono>
#include <fstream>

namespace vtl::test {
namespace {

using HandlesTest = AttachedEngine;

constexpr int32_t kValidator = VTL_NEW_VALIDATOR;

TEST_F(HandlesTest, NewHandlesTakeTheLowestFreeSlot)
{
    EXPECT_EQ(VTLGetNewHandle(kValidator), 0);
    EXPECT_EQ(VTLGetNewHandle(kValidator), 1);
    EXPECT_EQ(VTLGetNewHandle(kValidator | VTL_NEW_JOB), 2); // the validator bit wins
    EXPECT_EQ(VTLFreeHandle(1, 0), 1);
    EXPECT_EQ(VTLGetNumberOfHandles(0), 2);
    EXPECT_EQ(VTLGetNewHandle(kValidator), 1);
    EXPECT_EQ(VTLGetNewHandle(kValidator), 3);
    EXPECT_EQ(VTLGetNumberOfHandles(0), 4);
    EXPECT_EQ(handleTable()->capacity(), 4u);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(HandlesTest, NoKindBitIsReportedAsNoMemory)
{
    for (int32_t flags : std::initializer_list<int32_t>{0, VTL_NEW_READ_OPTIONS}) {
        notices.clear();
        EXPECT_EQ(VTLGetNewHandle(flags), -2);
        expectOneReport(notices, "VTLGetNewHandle", "could not allocate needed memory");
    }
    EXPECT_EQ(VTLGetNumberOfHandles(0), 0);
}

using HandlesOwnHomeTest = PrivateHome;

TEST_F(HandlesOwnHomeTest, ConfigurationIsLoadedOnlyTogetherWithTheOptions)
{
    // A configuration file of the user's own that is damaged, so a load fails and shows (a damaged
    // copy of the shipped file would give way to the shipped one).
    const std::string damaged = dataFolder() + "/damaged.cfg";
    std::ofstream(damaged, std::ios::trunc) << "not a configuration";
    storeText(keyOf(u"General"), u"DefaultConfigurationFileNameV200", fromUtf8(damaged));
    EXPECT_EQ(VTLGetNewHandle(kValidator | VTL_NEW_LOAD_CONFIGURATION), 0);
    EXPECT_TRUE(notices.notices().empty());

    EXPECT_EQ(VTLGetNewHandle(kValidator | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION), -5);
    expectOneReport(notices, "VTLGetNewHandle", "VTLHTMLConfiguration() failed loading configuration file");
    // The failed handle is gone and its slot is free again.
    EXPECT_EQ(VTLGetNumberOfHandles(0), 1);
    EXPECT_EQ(VTLGetNewHandle(kValidator | VTL_NEW_READ_OPTIONS), 1);
}

TEST_F(HandlesOwnHomeTest, ANewHandleLoadsTheShippedConfiguration)
{
    const int32_t h = VTLGetNewHandle(kValidator | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
    ASSERT_EQ(h, 0);
    EXPECT_TRUE(notices.notices().empty());
    auto *config = static_cast<ConfigClass *>(findHandle(h, ValidatorBaseClass::kValidator));
    ASSERT_NE(config, nullptr);
    ASSERT_NE(config->cfgStore, nullptr);
    EXPECT_EQ(config->cfgStore->fileLoaded, 1);
}

TEST_F(HandlesTest, InvalidNumbersComeBackUnchangedWithoutReport)
{
    ASSERT_EQ(VTLGetNewHandle(kValidator), 0);
    for (int32_t number : std::initializer_list<int32_t>{-5, 1, 1000}) {
        EXPECT_EQ(VTLFreeHandle(number, 0), number);
        EXPECT_EQ(VTLHandle(number, VTL_LOCK | VTL_UNLOCK), number);
    }
    EXPECT_TRUE(notices.notices().empty());
    EXPECT_EQ(VTLGetNumberOfHandles(0), 1);
}

TEST_F(HandlesTest, LockedHandleIsFreedByItsLastUnlock)
{
    const int32_t h = VTLGetNewHandle(kValidator);
    EXPECT_EQ(VTLHandle(h, VTL_LOCK), h);
    EXPECT_EQ(VTLHandle(h, VTL_LOCK), h);
    EXPECT_EQ(VTLFreeHandle(h, 0), h);
    // Still usable while locked.
    EXPECT_EQ(VTLSetInteger(h, VTL_VI_LINE_LENGTH, 77), 0);
    EXPECT_EQ(VTLGetIntegerEZ(h, VTL_VI_LINE_LENGTH), 77);
    EXPECT_EQ(VTLHandle(h, VTL_UNLOCK), h);
    EXPECT_EQ(VTLGetNumberOfHandles(0), 1);
    EXPECT_EQ(VTLHandle(h, VTL_UNLOCK), h);
    EXPECT_EQ(VTLGetNumberOfHandles(0), 0);
    EXPECT_EQ(VTLHandle(h, VTL_UNLOCK), h);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(HandlesTest, LockAndUnlockInOneCallLeavesTheHandleAsItWas)
{
    const int32_t h = VTLGetNewHandle(kValidator);
    EXPECT_EQ(VTLHandle(h, VTL_LOCK | VTL_UNLOCK), h);
    EXPECT_EQ(findHandle(h)->lockCount, 0);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(HandlesTest, UnlockingAnUnlockedHandleReportsOnce)
{
    const int32_t h = VTLGetNewHandle(kValidator);
    EXPECT_EQ(VTLHandle(h, VTL_UNLOCK), -1);
    expectOneReport(notices, "VTLHandle", "tried to unlock handle that isn't locked");
    EXPECT_EQ(findHandle(h)->lockCount, 0);
    // The count stayed at 0: one lock and one unlock balance without a report.
    notices.clear();
    EXPECT_EQ(VTLHandle(h, VTL_LOCK), h);
    EXPECT_EQ(VTLHandle(h, VTL_UNLOCK), h);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(HandlesTest, FreeAllFreesUnlockedAndMarksLockedHandles)
{
    for (int i = 0; i < 3; ++i)
        VTLGetNewHandle(kValidator);
    VTLHandle(1, VTL_LOCK);
    EXPECT_EQ(VTLFreeHandle(12345, VTL_FREE_ALL), 0);
    EXPECT_EQ(VTLGetNumberOfHandles(0), 1);
    EXPECT_TRUE(findHandle(1)->pendingFree);
    EXPECT_EQ(VTLHandle(1, VTL_UNLOCK), 1);
    EXPECT_EQ(VTLGetNumberOfHandles(0), 0);
}

TEST_F(HandlesTest, HostObjects)
{
    EXPECT_EQ(VTLCreateObject(2), nullptr);
    EXPECT_EQ(VTLFreeObject(nullptr), 10000);
    VTLObject *object = VTLCreateObject(1);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->kind, 1);
    EXPECT_EQ(object->data, nullptr);
    EXPECT_EQ(object->length, 0);
    object->kind = 3;
    EXPECT_EQ(VTLFreeObject(object), -1);
    object->kind = 1;
    object->data = mem::allocate(8);
    EXPECT_EQ(VTLFreeObject(object), 0);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(HandlesTest, AnObjectTheLibraryDidNotMakeOrFreedAlreadyIsRefused)
{
    // Laid out as an object of kind 1, but the host's own memory: free() must never see it.
    VTLObject own{1, nullptr, 0};
    EXPECT_EQ(VTLFreeObject(&own), -1);
    expectOneReport(notices, "VTLFreeObject", "the object was not made by VTLCreateObject, or was freed already");
    notices.clear();

    VTLObject *made = VTLCreateObject(1);
    VTLObject *other = VTLCreateObject(1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(VTLFreeObject(made), 0);
    EXPECT_TRUE(notices.notices().empty());
    // A second free of the same pointer (still holding kind 1 in freed memory) is refused.
    EXPECT_EQ(VTLFreeObject(made), -1);
    expectOneReport(notices, "VTLFreeObject", "the object was not made by VTLCreateObject, or was freed already");
    EXPECT_EQ(VTLFreeObject(other), 0);
}

// The lowest empty slot is found without a scan over the table: 200,000 handles cost little
// more than 200,000 times one (a scan each time took seconds: 100,000 handles took 7.6 s).
TEST(HandleTableCost, MakingAndCountingHandlesStaysLinear)
{
    struct Light final : ValidatorBaseClass {
        Light() : ValidatorBaseClass(kJob) {}
        int32_t getFlag(int32_t, uint32_t) override { return 0; }
        int32_t setFlag(int32_t, uint32_t, uint32_t) override { return 0; }
        int32_t getInteger(int32_t, int32_t &) override { return 0; }
        int32_t setInteger(int32_t, int32_t) override { return 0; }
        const char16_t *getString(int32_t) override { return nullptr; }
        int32_t setString(int32_t, const char16_t *) override { return 0; }
    };
    HandleTable table;
    constexpr int32_t kCount = 200000;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(table.place(new Light), i);
        ASSERT_EQ(table.count(), i + 1);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    // Emptied slots are taken again lowest first.
    for (const int32_t handle : {4, 1, 150000, 3})
        EXPECT_TRUE(table.release(handle));
    EXPECT_EQ(table.count(), kCount - 4);
    for (const int32_t expected : {1, 3, 4, 150000, kCount})
        EXPECT_EQ(table.place(new Light), expected);
}

TEST_F(HandlesTest, FirstValidatorWithoutNotDefaultBecomesTheDefault)
{
    const int32_t aside = VTLGetNewHandle(kValidator | VTL_NEW_NOT_DEFAULT);
    EXPECT_EQ(state().firstConfigIndex, -1);
    EXPECT_EQ(state().linkCheckConfig, nullptr);
    EXPECT_TRUE(static_cast<ConfigClass *>(findHandle(aside))->handleFlags & ConfigClass::kNotCurrent);

    const int32_t first = VTLGetNewHandle(kValidator);
    const int32_t second = VTLGetNewHandle(kValidator);
    EXPECT_EQ(state().firstConfigIndex, first);
    EXPECT_EQ(state().linkCheckConfig, findHandle(first));
    EXPECT_EQ(static_cast<ConfigClass *>(findHandle(first))->handleFlags, 0u);

    VTLFreeHandle(first, 0);
    EXPECT_EQ(state().firstConfigIndex, -1);
    EXPECT_EQ(state().linkCheckConfig, nullptr);
    const int32_t next = VTLGetNewHandle(kValidator);
    EXPECT_EQ(state().firstConfigIndex, next);
    EXPECT_NE(next, second);
}

TEST_F(HandlesTest, FreeingTheLinkCheckValidatorClearsOnlyThatRecord)
{
    const int32_t first = VTLGetNewHandle(kValidator);
    const int32_t other = VTLGetNewHandle(kValidator);
    state().linkCheckConfig = static_cast<ConfigClass *>(findHandle(other));
    VTLFreeHandle(other, 0);
    EXPECT_EQ(state().linkCheckConfig, nullptr);
    EXPECT_EQ(state().firstConfigIndex, first);
}

TEST_F(HandlesTest, HandleOperationCopiesOptionsBetweenValidators)
{
    const int32_t source = VTLGetNewHandle(kValidator);
    const int32_t target = VTLGetNewHandle(kValidator);
    VTLSetInteger(source, VTL_VI_LINE_LENGTH, 99);
    EXPECT_EQ(handleOperation(source, target, 0), 0);
    EXPECT_EQ(VTLGetIntegerEZ(target, VTL_VI_LINE_LENGTH), 60);
    EXPECT_EQ(handleOperation(source, target, 1), 0);
    EXPECT_EQ(VTLGetIntegerEZ(target, VTL_VI_LINE_LENGTH), 99);
    EXPECT_TRUE(notices.notices().empty());

    EXPECT_EQ(handleOperation(source, 7, 1), -1);
    expectOneReport(notices, "VTLHandleOperation", "bad handle");
}

TEST_F(HandlesTest, WorkingOptionsAreAPrivateValidatorHandleWithTheSourcesOptions)
{
    const int32_t source = VTLGetNewHandle(kValidator);
    VTLSetInteger(source, VTL_VI_LINE_LENGTH, 99);
    ValidatorHandleService *service = validatorHandleService();
    ASSERT_NE(service, nullptr);

    ConfiguredValidator *copy = nullptr;
    const int32_t working = service->makeWorkingOptions(*static_cast<ConfigClass *>(findHandle(source)), copy);
    ASSERT_GE(working, 0);
    EXPECT_EQ(copy, findHandle(working, ValidatorBaseClass::kValidator));
    EXPECT_EQ(VTLGetIntegerEZ(working, VTL_VI_LINE_LENGTH), 99);
    EXPECT_TRUE(copy->handleFlags & ValidatorOptions::kNotCurrent);
    EXPECT_EQ(state().firstConfigIndex, source);

    service->releaseHandle(working);
    EXPECT_EQ(findHandle(working), nullptr);
    EXPECT_EQ(VTLGetNumberOfHandles(0), 1);
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(HandlesTest, TheProxySetUpReadsTheValidatorsOwnProxy)
{
    const int32_t validator = VTLGetNewHandle(kValidator);
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    VTLSetFlag(validator, VTL_VF_HTTP_WORD, 0, HttpClientSettings::kUseOptionsProxy);
    VTLSetStringW(validator, VTL_VS_PROXY_HOST, u"proxy.example");
    VTLSetStringW(validator, VTL_VS_PROXY_PORT, u"3128");
    VTLSetStringW(validator, VTL_VS_PROXY_USER_NAME, u"user");
    VTLSetStringW(validator, VTL_VS_PROXY_PASSWORD, u"secret");

    auto proxyFor = [](int32_t handle) {
        HttpClientProxy client;
        client.url = u"http://h/";
        applySystemProxySettings(&client, handle);
        return u8(client.proxy) + " " + u8(client.proxyPort) + " " + u8(client.proxyUsername) + " " +
               u8(client.proxyPassword);
    };
    EXPECT_EQ(proxyFor(validator), "proxy.example 3128 user secret");
    // Handles of other kinds, and freed ones, have no proxy of their own.
    EXPECT_EQ(proxyFor(job), "   ");
    VTLFreeHandle(validator, 0);
    EXPECT_EQ(proxyFor(validator), "   ");
    EXPECT_TRUE(notices.notices().empty());
}

} // namespace
} // namespace vtl::test
