/*
 * Copies a validator's options into the arguments of one link-check run and ties the run to
 * handles that the host locks and frees. makeLinkCheckArgs attaches the validator first and the
 * job second, because the job may overrule an option just copied. prepareRun resets the shared
 * link array for a new run, and releaseResources takes the HTTP side down at its end. The handles
 * are let go by the destructor, or earlier when another validator or job is attached.
 */
#include "linkcheck/LinkCheckArgsClass.h"

#include "config/CfgStore.h"
#include "config/ConfiguredValidator.h"
#include "language/QzProgramStore.h"
#include "linkcheck/HttpCurlClient.h"
#include "linkcheck/LinkCheckHost.h"
#include "linkcheck/LinksArrayControlClass.h"
#include "linkcheck/TVTLLinkCheckThread.h"
#include "vantrel/vtl.h"

#include <algorithm>
#include <mutex>

namespace vtl {

namespace {

// Masks of the link-checking option group, except kOfflineMode, which is looked up in the HTTP
// group.
constexpr uint32_t kFiltersOn = 0x4;
constexpr uint32_t kLocalCaseOn = 0x2;
constexpr uint32_t kHttpsOn = 0x8;
constexpr uint32_t kDnsOn = 0x10;
constexpr uint32_t kRecheckBad = 0x20;
constexpr uint32_t kOfflineMode = 0x20000;
// Job flag 2000: do not recheck the links found bad.
constexpr uint32_t kNoBadRecheck = 0x10000;

// A job line as a decimal number; false when the line is missing or no number.
bool lineNumber(LinkCheckHost *host, int32_t job, int32_t line, uint32_t &value)
{
    StrStoreW text;
    if (!host || !host->jobLine(job, line, text))
        return false;
    // Blanks before the number would otherwise stop the digit loop at once.
    text.trimWhitespace(0);
    const std::u16string_view v = text.view();
    uint32_t n = 0;
    for (size_t i = 0; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i)
        n = n * 10 + static_cast<uint32_t>(v[i] - u'0');
    value = n;
    return true;
}

// Empty pieces are dropped, so "a;;b" gives two filters. The list made replaces the one held
// before.
void splitFilter(std::unique_ptr<StringArrayStore> &list, const StrStoreW &text)
{
    StringArrayStore *made = nullptr;
    StringArrayStore::splitInto(&made, text, u';', StringArrayStore::kSplitSkipEmpty);
    list.reset(made);
}

} // namespace

LinkCheckArgsClass::LinkCheckArgsClass(LinksArrayControlClass &array) noexcept : array_(array) {}

LinkCheckArgsClass::~LinkCheckArgsClass()
{
    // The job is freed first; its last lock goes after the validator's, and the free happens then.
    const int32_t job = jobHandle;
    if (job >= 0 && array_.host)
        array_.host->freeHandle(job);
    releaseValidator();
    if (job >= 0 && array_.host)
        array_.host->unlockHandle(job);
}

void LinkCheckArgsClass::releaseValidator() noexcept
{
    // The flag records whether this object took the lock, so a validator attached without one is
    // never unlocked here.
    if ((runFlags.load() & kHoldsValidatorLock) && array_.host)
        array_.host->unlockHandle(validatorHandle);
    runFlags.fetch_and(~kHoldsValidatorLock);
    validator = nullptr;
    validatorHandle = -1;
}

void LinkCheckArgsClass::releaseJob() noexcept
{
    if (jobHandle < 0)
        return;
    if (array_.host) {
        // The lock from attachJob is still held, so this call only marks the job and the unlock
        // after it lets the freeing happen.
        array_.host->freeHandle(jobHandle);
        array_.host->unlockHandle(jobHandle);
    }
    jobHandle = -1;
}

void LinkCheckArgsClass::attachValidator(ConfiguredValidator *newValidator, bool lock)
{
    // The old validator goes first, while validatorHandle still names the handle to unlock. A null
    // validator ends here and leaves the options copied earlier as they are.
    releaseValidator();
    if (!newValidator)
        return;
    validator = newValidator;
    validatorHandle = newValidator->handleIndex;
    if (lock && array_.host) {
        array_.host->lockHandle(validatorHandle);
        runFlags.fetch_or(kHoldsValidatorLock);
    }
    const LinkCheckingConfigClass &options = newValidator->linkChecking;
    recheckBadLinks = (options.flags & kRecheckBad) != 0;
    dnsCheckEnabled = newValidator->flagValue(VTL_VF_LINK_CHECKING, kDnsOn) == 1;
    httpsCheckEnabled = newValidator->flagValue(VTL_VF_LINK_CHECKING, kHttpsOn) == 1;
    localCaseCheckEnabled = newValidator->flagValue(VTL_VF_LINK_CHECKING, kLocalCaseOn) == 1;
    offline = newValidator->flagValue(VTL_VF_HTTP, kOfflineMode) == 1;
    maxDnsThreads = std::clamp(options.numMaxDnsThreads, 0, 50);
    checkOptions = static_cast<int32_t>(options.flags2);
    if (CfgStore *store = newValidator->cfgStore) {
        linkCheckProgram = store->buildProgram(9);
        // hookIndex keeps its earlier value, -2 at first, when there is no store or no program.
        if (linkCheckProgram)
            hookIndex = linkCheckProgram->findFunction(hookName.view(), 0);
    }
    if (options.flags & kFiltersOn) {
        splitFilter(excludeFilters, options.excludeFilter);
        splitFilter(alwaysBadFilters, options.alwaysBadFilter);
        splitFilter(alwaysGoodFilters, options.alwaysGoodFilter);
    } else {
        // Filters from a validator attached before must not outlive a switch to one that has them
        // off.
        excludeFilters.reset();
        alwaysBadFilters.reset();
        alwaysGoodFilters.reset();
    }
    // Negative waits become 0 before the cast, which would turn -1 into a huge unsigned number;
    // 90000 is cut to 60000.
    waitBetweenLinks = std::min(static_cast<uint32_t>(std::max(options.linkCheckWaitTime, 0)), kMaxWaitBetweenLinksMs);
    fastResponseMs = options.responseTimeFast;
    slowResponseMs = options.responseTimeSlow;
    httpTimeoutSeconds = std::clamp(options.httpTimeout, 1, kMaxHttpTimeoutSeconds);
    httpMaxClients = std::clamp(options.numMaxHttpLinkChecks, 1, kMaxHttpClients);
}

void LinkCheckArgsClass::attachJob(int32_t newJob)
{
    releaseJob();
    if (newJob < 0)
        return;
    LinkCheckHost *host = array_.host;
    lineNumber(host, newJob, 0, window);
    lineNumber(host, newJob, 1, messageNumber);
    if (host) {
        host->lockHandle(newJob);
        // This can only switch rechecking off, and attachValidator sets the option anew, so the
        // job has to be attached after the validator.
        if (host->jobFlags(newJob) & kNoBadRecheck)
            recheckBadLinks = false;
    }
    jobHandle = newJob;
}

void LinkCheckArgsClass::prepareRun()
{
    // Only the stop bit is cleared; the validator lock bit must survive for releaseValidator.
    runFlags.fetch_and(~kStop);
    httpClientPoolSize = httpMaxClients;
    array_.httpClientsInUse = 0;
    array_.sizeHttpPool(httpClientPoolSize);
    array_.handOffDnsQueues(0);
    array_.forgetFailedDnsHosts();
    localNames.clear();
}

void LinkCheckArgsClass::releaseResources()
{
    {
        // The pool lock covers the clients and their count together, and is released before the
        // transport is taken down.
        std::lock_guard lock(array_.httpPoolMutex);
        array_.clearHttpClients();
        array_.httpClientsInUse = 0;
    }
    // The clients went first: each takes its transfer out of the transport as it goes.
    if (TVTLLinkCheckThread *run = thread.load())
        run->events.setEventSource(nullptr);
    httpEvents.reset();
    httpTransport.reset();
}

std::unique_ptr<LinkCheckArgsClass> makeLinkCheckArgs(LinksArrayControlClass &array, ConfiguredValidator *validator,
                                                      int32_t jobHandle, bool lockValidator)
{
    auto args = std::make_unique<LinkCheckArgsClass>(array);
    args->attachValidator(validator, lockValidator);
    args->attachJob(jobHandle);
    return args;
}

} // namespace vtl
