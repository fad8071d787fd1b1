// A host's link check: the job of type 7, its progress, what the exports allow while it runs,
// stopping it, and how every run ends.
#include "api/LinkCheckTestUtil.h"
#include "linkcheck/LinkClass.h"
#include "support/ApiTestUtil.h"

#include <future>
#include <stdexcept>

namespace vtl::test {
namespace {

// Runs link-check jobs through the exported calls, as a host would, and compares what the exports
// return with the engine's own link array. A test makes a validator with a chosen pause, queues
// news links, and starts a job that either blocks until the check ends (last argument 1) or goes
// on in the background (0). The taken flag on the links measures how far a run has come. Progress
// calls land in a process-wide recorder, which set-up empties so that calls from an earlier test
// are not counted. State is read as final after the run has been waited for.
class LinkCheckRunTest : public AttachedEngine {
protected:
    void SetUp() override
    {
        AttachedEngine::SetUp();
        ProgressRecorder::install();
    }

    LinkClass *linkAt(uint32_t index) { return state().linkArray.getLinkAt(index); }
    int32_t takenCount()
    {
        int32_t taken = 0;
        // The count stops at the first index without a link, so it relies on the array answering
        // null past its end.
        for (uint32_t i = 0; linkAt(i); ++i)
            taken += linkAt(i)->hasFlags(linkflag::kTaken);
        return taken;
    }
};

TEST_F(LinkCheckRunTest, ARunWithProgressAndWhatTheExportsAllowMeanwhile)
{
    // Ten links with a pause of 300 ms each keep the run alive for about three seconds, which is
    // the time the calls below need to meet a running check.
    const int32_t validator = newLinkValidator(300);
    addNewsLinks(10);
    const int32_t job = newLinkJob(u"7\n1025");
    // Flag 1: the call returns when the check has ended.
    auto run = std::async(std::launch::async, [&] { return VTLRunJob(nullptr, validator, job, 1); });
    // Without this wait the add below could come before the check has started and be accepted.
    ASSERT_TRUE(waitFor([] { return VTLGetInteger3EZ(VTL_EI_RUNNING_LINK_CHECKS) == 1; }));

    EXPECT_EQ(VTLSetString3W(VTL_LINK_ADD, u"news:late"), -3);
    expectOneReport(notices, "VTLSetString3W",
                    "cannot add a link while link check is running unless \"EX\" commands are used");
    const int32_t held = VTLSetString3W(VTL_LINK_ADD_HELD, u"news:held");
    // Indexes start at 0, so the ten news links hold 0 to 9 and the held link gets 10.
    EXPECT_EQ(held, 10);
    LinkClass *heldLink = linkAt(static_cast<uint32_t>(held));
    // Clearing the held bit together with another bit does not queue the link; a call that names
    // the held bit alone does. Releasing a held link therefore takes a call of its own.
    EXPECT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, held, VTL_LINK_HELD | VTL_LINK_HAS_CREDENTIALS, 0), 0);
    EXPECT_FALSE(heldLink->hasFlags(linkflag::kQueued | linkflag::kHeld)) << "only the held bit alone queues";
    EXPECT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, held, VTL_LINK_HELD, 0), 0);
    EXPECT_TRUE(heldLink->hasFlags(linkflag::kQueued));

    const int32_t second = newLinkJob(u"7\n1025");
    // One check runs at a time. The refused start returns 1 and still consumes its job, so the
    // caller must not use that handle again.
    EXPECT_EQ(VTLRunJob(nullptr, validator, second, 0), 1);
    EXPECT_EQ(findHandle(second), nullptr) << "the refused job is released";

    notices.clear();
    EXPECT_EQ(VTLSetInteger3(VTL_EI_LINK_COUNT, 0), -5);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_NE(
        u8(notices.notices()[0].text).find("The link cache cannot be reset while a link check is currently running."),
        std::string::npos);

    // Waits for the blocking call on the other thread to return; the counts below would still be
    // moving otherwise.
    EXPECT_EQ(run.get(), 0);
    EXPECT_EQ(VTLGetInteger3EZ(VTL_EI_RUNNING_LINK_CHECKS), 0);
    EXPECT_EQ(findHandle(job), nullptr) << "the run freed its job";
    EXPECT_EQ(state().linkArray.getRunningCheck(), nullptr);
    EXPECT_EQ(takenCount(), 11) << "the released link was taken by the same run";
    EXPECT_EQ(VTLGetInteger3EZ(VTL_EI_LINK_PROGRESS), 11);

    const auto calls = ProgressRecorder::snapshot();
    ASSERT_GE(calls.size(), 2u);
    uint32_t previous = 0;
    // The last call is left out because it carries 101, the end mark, while the earlier ones must
    // rise strictly and stay at or below 99.
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
        EXPECT_EQ(calls[i].window, 7u);
        EXPECT_EQ(calls[i].message, 1025u);
        EXPECT_GT(calls[i].percent, previous);
        EXPECT_LE(calls[i].percent, 99u);
        EXPECT_EQ(calls[i].text, "-LinkCheckMessage " + std::to_string(calls[i].percent));
        previous = calls[i].percent;
    }
    EXPECT_EQ(calls.back().window, 7u);
    EXPECT_EQ(calls.back().percent, 101u);
    EXPECT_EQ(calls.back().text, "-LinkCheckMessage 101");

    // A job of one line names no message: no calls at all.
    ProgressRecorder::clear();
    // A new link gives this run something to take, so the empty recorder is not just the result of
    // an empty queue.
    VTLSetString3W(VTL_LINK_ADD, u"news:one-more");
    EXPECT_EQ(VTLRunJob(nullptr, newLinkValidator(0), newLinkJob(u"7"), 1), 0);
    EXPECT_TRUE(ProgressRecorder::snapshot().empty());
}

TEST_F(LinkCheckRunTest, AStoppedRunLeavesTheRestForTheNext)
{
    const int32_t validator = newLinkValidator(300);
    addNewsLinks(10);
    ASSERT_EQ(VTLRunJob(nullptr, validator, newLinkJob(u"7\n1025"), 0), 0);
    // Two taken links prove that the run is under way, with enough pauses left to stop it before
    // the tenth.
    ASSERT_TRUE(waitFor([this] { return takenCount() >= 2; }));
    EXPECT_EQ(VTLSetFlag2(VTL_EF_ENGINE, EngineGlobalsClass::kStopLinkCheck, 1), 0);
    // The stop flag is a request, so the test waits for the run to end before it counts. With 3
    // links taken, for example, 7 must still be pending.
    EXPECT_EQ(VTLGetInteger3EZ(VTL_EI_WAIT_FOR_LINK_CHECKS), 0);
    const auto calls = ProgressRecorder::snapshot();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().percent, 101u);
    const int32_t taken = takenCount();
    EXPECT_LT(taken, 10);
    EXPECT_EQ(state().linkArray.pendingQueue.count(), 10 - taken);

    // The next run clears the stop request and takes the untaken links.
    static_cast<ConfigClass *>(findHandle(validator, ValidatorBaseClass::kValidator))->linkChecking.linkCheckWaitTime =
        0;
    EXPECT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);
    EXPECT_EQ(takenCount(), 10);
    EXPECT_EQ(state().linkArray.pendingQueue.count(), 0);
    EXPECT_EQ(VTLGetFlag2(VTL_EF_ENGINE, EngineGlobalsClass::kStopLinkCheck), 0);
}

TEST_F(LinkCheckRunTest, BadAndOfflineLinksAreCheckedAgainWhenAsked)
{
    const int32_t validator = newLinkValidator(0);
    addNewsLinks(3);
    // This run takes the three links and so empties the queue; what the later runs take has to
    // come from rechecking.
    EXPECT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);
    // Link 0 was found bad, link 1 offline.
    linkAt(0)->setResult(5, u"404 - Not Found");
    linkAt(1)->setFlags(linkflag::kOffline);
    for (uint32_t i = 0; i < 3; ++i)
        linkAt(i)->clearFlags(linkflag::kTaken);

    // Job flag 0x10000 leaves bad links alone; offline ones wait for offline mode to end.
    const int32_t noRecheck = newLinkJob(nullptr);
    VTLSetFlag(noRecheck, VTL_JF_FLAGS, 0x10000, 1);
    EXPECT_EQ(VTLRunJob(nullptr, validator, noRecheck, 1), 0);
    EXPECT_EQ(takenCount(), 0);

    // Switching offline mode on and off again is what makes link 1 eligible. Link 2 is neither bad
    // nor offline and stays untaken.
    VTLSetFlag(validator, VTL_VF_HTTP, 0x20000, 1);
    VTLSetFlag(validator, VTL_VF_HTTP, 0x20000, 0);
    EXPECT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);
    EXPECT_TRUE(linkAt(0)->hasFlags(linkflag::kTaken));
    EXPECT_TRUE(linkAt(1)->hasFlags(linkflag::kTaken));
    EXPECT_FALSE(linkAt(1)->hasFlags(linkflag::kOffline));
    EXPECT_FALSE(linkAt(2)->hasFlags(linkflag::kTaken));
}

// A host callback that fails on the first progress it is given, as a faulty host might.
void failingCallback(uint32_t, uint32_t, uint32_t percent, const char16_t *)
{
    // The closing call with 101 is let through, so the failure comes from a progress call in the
    // middle of the run.
    if (percent != 101)
        throw std::runtime_error("host failed");
}

TEST_F(LinkCheckRunTest, EveryRunEndsAlsoAfterAFailureAndAStartThatCannotWait)
{
    VTLSetPointer(VTL_PTR_LINK_PROGRESS, reinterpret_cast<void *>(&failingCallback));
    const int32_t validator = newLinkValidator(0);
    addNewsLinks(2);
    // The exception from the callback does not reach the caller: the export returns 0, the running
    // count drops to 0 and the failure appears as a notice.
    EXPECT_EQ(VTLRunJob(nullptr, validator, newLinkJob(u"7\n1025"), 1), 0);
    EXPECT_EQ(VTLGetInteger3EZ(VTL_EI_RUNNING_LINK_CHECKS), 0);
    EXPECT_EQ(state().linkArray.getRunningCheck(), nullptr);
    const auto shown = notices.notices();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(u8(shown[0].caption), "Link Checker Exception in DLL");
    EXPECT_EQ(u8(shown[0].text).rfind("2012111600 (v20.0000): ", 0), 0u) << u8(shown[0].text);

    // A start that cannot have the start lock in time starts nothing and releases its job.
    notices.clear();
    std::promise<void> locked, release;
    std::thread holder([&] {
        std::lock_guard hold(state().linkStartLock);
        locked.set_value();
        release.get_future().wait();
    });
    // The start must not be tried before the holder thread owns the lock, or it would succeed.
    locked.get_future().wait();
    const int32_t job = newLinkJob(nullptr);
    EXPECT_EQ(VTLRunJob(nullptr, validator, job, 0), 1);
    EXPECT_EQ(findHandle(job), nullptr);
    EXPECT_EQ(VTLGetInteger3EZ(VTL_EI_RUNNING_LINK_CHECKS), 0);
    release.set_value();
    holder.join();
    EXPECT_EQ(VTLRunJob(nullptr, validator, newLinkJob(nullptr), 1), 0);
    // The failing callback is still installed, but a job without text names no message, so it is
    // not called and adds no notice.
    EXPECT_TRUE(notices.notices().empty());
}

} // namespace
} // namespace vtl::test
