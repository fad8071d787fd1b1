// Starting a link-check job, and what the link checker asks of the handles and the current
// configuration.
#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "api/EngineServices.h"
#include "api/ErrorReport.h"
#include "api/HandleTable.h"
#include "api/LinkChecking.h"
#include "engine/base/JobClass.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "linkcheck/TVTLLinkCheckThread.h"
#include "platform/net/CookieJar.h"
#include "vantrel/vtl.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace vtl {

namespace {

// A second start waits at most this long for linkStartLock and is then refused, so the host's call
// is not held up by another one.
constexpr auto kStartLockWait = std::chrono::milliseconds(250);
constexpr auto kWaitStep = std::chrono::milliseconds(100);
// Job flag 2000: the host's own validation mode.
constexpr uint32_t kJobSetsValidationMode = 0x80000;
constexpr int32_t kTemporaryRedirectsGood = 64;

// The static_cast relies on findHandle being asked for the kJob kind. Callers test the result for
// null before they use it.
JobClass *jobObject(int32_t handle) noexcept
{
    return static_cast<JobClass *>(findHandle(handle, ValidatorBaseClass::kJob));
}

void releaseJob(int32_t jobHandle)
{
    if (HandleTable *table = handleTable())
        table->release(jobHandle);
}

} // namespace

// --- LinkCheckHost

void EngineGlobalsClass::lockHandle(int32_t handle) noexcept
{
    // The status is dropped, since this noexcept callback has no way to hand one back.
    guardExport(u"VTLHandle", -1, [&] { return changeHandleLock(handle, VTL_LOCK); });
}

void EngineGlobalsClass::unlockHandle(int32_t handle) noexcept
{
    guardExport(u"VTLHandle", -1, [&] { return changeHandleLock(handle, VTL_UNLOCK); });
}

void EngineGlobalsClass::freeHandle(int32_t handle) noexcept
{
    try {
        releaseJob(handle);
    } catch (...) {
        // A handle that cannot be freed stays for the unload.
    }
}

// Copies the line into out. For an unknown job, a negative line or a line without text it returns
// false and leaves out as it was.
bool EngineGlobalsClass::jobLine(int32_t jobHandle, int32_t line, StrStoreW &out)
{
    JobClass *job = jobObject(jobHandle);
    const StrStoreW *text = job && line >= 0 ? job->document.getLineStore(line) : nullptr;
    if (!text)
        return false;
    out = *text;
    return true;
}

// A missing job gives 0, which the caller cannot tell from a job with no flags set.
uint32_t EngineGlobalsClass::jobFlags(int32_t jobHandle)
{
    JobClass *job = jobObject(jobHandle);
    return job ? job->jobFlags : 0;
}

// Without a current configuration both outputs keep the caller's values. With flags 0x41 the test
// of bit 64 makes temporaryIsGood true, with 0x3F false.
bool EngineGlobalsClass::redirectVerdictOptions(bool &temporaryIsGood, int32_t &redirectType) noexcept
{
    const ConfigClass *config = currentConfig;
    if (!config)
        return false;
    temporaryIsGood = (config->linkChecking.flags & kTemporaryRedirectsGood) != 0;
    redirectType = config->linkChecking.redirLinksType;
    return true;
}

std::u16string EngineGlobalsClass::cookiesForUrl(std::u16string_view url)
{
    return cookieJar().getCookies(url);
}

// --- Starting, waiting and stopping

int32_t waitForLinkChecks(EngineGlobalsClass &state)
{
    // The count is polled, so the return can come up to one kWaitStep after the last check ended.
    int32_t running = state.runningLinkChecks.load();
    while (running >= 1) {
        // No window messages to dispatch here; the wait only sleeps.
        std::this_thread::sleep_for(kWaitStep);
        running = state.runningLinkChecks.load();
    }
    return running;
}

void stopLinkChecksForUnload(EngineGlobalsClass &state) noexcept
{
    // The stop flag goes up before the join. The join itself is called even when no check is
    // recorded.
    if (state.linkArray.getRunningCheck())
        state.engineFlagWord.fetch_or(EngineGlobalsClass::kStopLinkCheck);
    state.linkArray.stopAndJoinRun();
}

int32_t startLinkCheckJob(ConfigClass &validator, int32_t jobHandle, uint32_t flags)
{
    EngineGlobalsClass &state = *engine();
    LinksArrayControlClass &array = state.linkArray;
    // A quick refusal without the lock. The same test is repeated once the lock is held, because
    // another start may have raised the count in between.
    if (state.runningLinkChecks.load() > 0) {
        releaseJob(jobHandle);
        return 1;
    }
    std::unique_lock start(state.linkStartLock, std::defer_lock);
    if (!start.try_lock_for(kStartLockWait)) {
        // Nothing starts: the job goes as a refused one does.
        releaseJob(jobHandle);
        return 1;
    }
    JobClass *job = jobObject(jobHandle);
    if (!job) {
        releaseJob(jobHandle);
        return -1;
    }
    if (state.runningLinkChecks.load() > 0) {
        releaseJob(jobHandle);
        return 1;
    }
    // A stop request left from an earlier run must be gone before this one is recorded and
    // started.
    state.engineFlagWord.fetch_and(~EngineGlobalsClass::kStopLinkCheck);
    if (array.getRunningCheck())
        throw Exception(u"2011033100 - VTLRunJobCheckLinks(): not nullptr");
    std::unique_ptr<LinkCheckArgsClass> args = makeLinkCheckArgs(array, &validator, jobHandle, true);
    // The plain pointer is needed because args is moved away into startRun below, while the array
    // records the run by address.
    LinkCheckArgsClass *running = args.get();
    array.setRunningCheck(running);
    postLinkCheckProgress(array, *running, 1);
    state.runningLinkChecks.fetch_add(1);
    bool threadFailed = false;
    try {
        running->prepareRun();
        if ((job->jobFlags & kJobSetsValidationMode) && state.isMainThread())
            validator.setInteger(VTL_VI_RESERVED_4004, 2);
        // Set just before the thread is made, so the handler can tell a failed thread start from
        // an error in the preparation, which is rethrown unchanged.
        threadFailed = true;
        array.startRun(std::move(args));
    } catch (...) {
        // The run never began: nothing is left recorded as running, and its job goes.
        array.setRunningCheck(nullptr);
        // The array's pointer is cleared first, so it does not outlast the arguments freed here.
        args.reset();
        state.runningLinkChecks = 0;
        if (threadFailed)
            throw Exception(u"VTLRunJobCheckLinks(): can't create link checking thread");
        throw;
    }
    // The wait happens with linkStartLock still held, as start lives until the return. Other
    // starts meanwhile are turned away by the first count test.
    if (flags & 1)
        waitForLinkChecks(state);
    return 0;
}

} // namespace vtl
