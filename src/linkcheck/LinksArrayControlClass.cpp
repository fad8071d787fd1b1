// The link array: its records, index and queues, the running check and the filters outside a run.
#include "linkcheck/LinksArrayControlClass.h"

#include "linkcheck/HttpCurlClient.h"

#include "config/ConfiguredValidator.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "linkcheck/LinkClass.h"
#include "linkcheck/TVTLLinkCheckThread.h"
#include "platform/files/PathProcessor.h"

#include <chrono>

namespace vtl {

namespace {

constinit std::atomic<LinksArrayControlClass *> g_linkArray{nullptr};

} // namespace

LinksArrayControlClass *linkArray() noexcept
{
    return g_linkArray.load(std::memory_order_acquire);
}

void setLinkArray(LinksArrayControlClass *array) noexcept
{
    g_linkArray.store(array, std::memory_order_release);
}

LinksArrayControlClass::LinksArrayControlClass(std::atomic<int32_t> &runningChecks)
    : httpClientFactory([]() -> std::unique_ptr<LinkHttpClient> { return std::make_unique<HttpCurlClient>(); }),
      runningLinkChecks(runningChecks)
{
}

LinksArrayControlClass::~LinksArrayControlClass()
{
    stopAndJoinRun();
    joinDnsThreads();
    {
        std::lock_guard lock(linkIndexMutex_);
        linkIndex_.clear();
    }
    {
        std::lock_guard lock(filterArgsMutex_);
        filterArgs_.reset();
    }
    pendingQueue.clear();
    mailCheckQueue.clear();
    hostCheckQueue.clear();
    httpClientSlots.clear();
    links_.clear();
}

uint64_t LinksArrayControlClass::now() const noexcept
{
    if (tickFunction)
        return tickFunction();
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// --- Records

int32_t LinksArrayControlClass::addLink(LinkClass **link)
{
    try {
        if (!link || !*link)
            throw Exception(u"link is nullptr");
        std::lock_guard lock(linkIndexMutex_);
        const auto found = linkIndex_.find((*link)->url.view());
        if (found != linkIndex_.end()) {
            delete *link;
            *link = nullptr;
            return found->second;
        }
        const int32_t index = links_.inarray;
        const auto entry = linkIndex_.emplace((*link)->url.view(), index).first;
        try {
            links_.append(*link);
        } catch (...) {
            linkIndex_.erase(entry);
            throw;
        }
        return index;
    } catch (const std::exception &) {
        rethrowGuarded(u"2012120756");
    }
}

LinkClass *LinksArrayControlClass::lookUpUrl(const StrStoreW &url) const
{
    std::lock_guard lock(linkIndexMutex_);
    const auto found = linkIndex_.find(url.view());
    return found == linkIndex_.end() ? nullptr : links_.at(static_cast<uint32_t>(found->second));
}

LinkClass *LinksArrayControlClass::findByNormalisedText(const char16_t *text, uint32_t setFlags) const
{
    if (!text || !*text)
        return nullptr;
    LinkClass probe;
    probe.SetString_NoCS(text, setFlags);
    return lookUpUrl(probe.url);
}

LinkClass *LinksArrayControlClass::findLink(const char16_t *text) const
{
    return findByNormalisedText(text, 0);
}

LinkClass *LinksArrayControlClass::findLinkNoDecode(const char16_t *text) const
{
    return findByNormalisedText(text, LinkClass::kNoDecode);
}

LinkClass *LinksArrayControlClass::findLinkIgnoringQuery(const char16_t *text, uint32_t flags) const
{
    StrStoreW stripped(text ? text : u"");
    if (flags & 1) {
        copyWithoutFragment(stripped, stripped.getString());
        removeQueryString(stripped, stripped.getString());
    }
    std::shared_lock lock(arrayLock);
    return findLink(stripped.getString());
}

LinkClass *LinksArrayControlClass::getLinkAt(uint32_t index) const
{
    std::shared_lock lock(arrayLock);
    return index < static_cast<uint32_t>(links_.inarray) ? links_.at(index) : nullptr;
}

int32_t LinksArrayControlClass::countLinks() const
{
    return links_.inarray;
}

int32_t LinksArrayControlClass::countLinksDone()
{
    const int32_t done =
        countLinks() - pendingQueue.count() - mailCheckQueue.count() - hostCheckQueue.count() - httpClientsInUse.load();
    int32_t high = doneHighWater_.load();
    while (done > high && !doneHighWater_.compare_exchange_weak(high, done)) {
    }
    return done > high ? done : high;
}

void LinksArrayControlClass::clearLinkCache()
{
    doneHighWater_ = 0;
    {
        std::lock_guard lock(linkIndexMutex_);
        linkIndex_.clear();
    }
    pendingQueue.clear();
    // Nothing may keep pointing at the records that go.
    mailCheckQueue.clear();
    hostCheckQueue.clear();
    links_.clear();
    std::lock_guard lock(dnsHostListsMutex);
    dnsHostsWithMx.clear();
    dnsHostsResolved.clear();
    dnsHostsFailed.clear();
}

// --- Queues

void LinksArrayControlClass::queueLink(LinkClass *link, bool force)
{
    if (!link)
        return;
    if (force)
        link->clearFlags(linkflag::kQueued);
    else if (link->hasFlags(linkflag::kQueued | linkflag::kHeld))
        return;
    link->setFlags(linkflag::kQueued);
    const std::shared_ptr<LinkCheckArgsClass> filters = getFilterArgs();
    LinkClass::filterLink(nullptr, link, filters.get());
    if (!link->hasFlags(linkflag::kSettled))
        pendingQueue.append(link);
}

LinkClass *LinksArrayControlClass::takeNextLink()
{
    LinkClass *link = pendingQueue.takeFront();
    if (link) {
        link->setFlags(linkflag::kTaken);
        if (LinkCheckArgsClass *args = getRunningCheck())
            args->linksTaken.fetch_add(1);
    }
    return link;
}

int32_t LinksArrayControlClass::countQueuedDnsWork(uint32_t flags)
{
    int32_t count = mailCheckQueue.count() + hostCheckQueue.count();
    if (flags & 1) {
        std::shared_lock lock(arrayLock);
        if (LinkCheckArgsClass *args = getRunningCheck())
            count += args->dnsItemsHandedBack.load();
    }
    return count;
}

void LinksArrayControlClass::handBack(LinkClass *link, const LinkCheckArgsClass *filters)
{
    if (!link || pendingQueue.contains(link))
        return;
    link->setFlags(linkflag::kQueued);
    LinkClass::filterLink(nullptr, link, filters);
    if (!link->hasFlags(linkflag::kSettled))
        pendingQueue.append(link);
}

void LinksArrayControlClass::handOffDnsQueues(uint32_t flags)
{
    const int32_t count = (flags & 1) ? mailCheckQueue.count() + hostCheckQueue.count() : 0;
    if (flags & 2) {
        const std::shared_ptr<LinkCheckArgsClass> filters = getFilterArgs();
        for (LinkClass *link : mailCheckQueue.takeAll())
            handBack(link, filters.get());
        for (DnsCheckItem *item : hostCheckQueue.takeAll()) {
            std::unique_ptr<DnsCheckItem> owned(item);
            handBack(item->link, filters.get());
        }
    } else {
        mailCheckQueue.clear();
        hostCheckQueue.clear();
    }
    if (flags & 1)
        if (LinkCheckArgsClass *args = getRunningCheck())
            args->dnsItemsHandedBack = count;
}

// --- The running check

void LinksArrayControlClass::setRunningCheck(LinkCheckArgsClass *args)
{
    std::unique_lock lock(arrayLock);
    runningCheck_.store(args, std::memory_order_release);
}

void LinksArrayControlClass::requeueLinksForRun(bool offlineOnes, bool badOnes)
{
    std::unique_lock lock(arrayLock);
    const uint32_t count = static_cast<uint32_t>(links_.inarray);
    for (uint32_t i = 0; i < count; ++i) {
        LinkClass *link = links_.at(i);
        if (!link)
            continue;
        bool requeue = false;
        if (offlineOnes && link->hasFlags(linkflag::kOffline)) {
            link->clearFlags(linkflag::kOffline);
            requeue = true;
        } else if (badOnes && link->getResultCategory() == linkverdict::kBad) {
            requeue = true;
        }
        if (requeue && !pendingQueue.contains(link))
            queueLink(link, true);
    }
}

void LinksArrayControlClass::stopLinkCheck()
{
    {
        std::unique_lock lock(arrayLock);
        LinkCheckArgsClass *args = getRunningCheck();
        if (!args || (args->runFlags.load() & LinkCheckArgsClass::kStop))
            return;
        args->runFlags.fetch_or(LinkCheckArgsClass::kStop | LinkCheckArgsClass::kAbortAndRequeue);
        if (TVTLLinkCheckThread *thread = args->thread.load())
            thread->wake();
    }
    // Idle DNS threads see the stop at once rather than after their pause.
    wakeDnsThreads();
}

void LinksArrayControlClass::startRun(std::unique_ptr<LinkCheckArgsClass> args)
{
    std::lock_guard lock(runThreadMutex_);
    if (runThread_) {
        runThread_->join();
        runThread_.reset();
    }
    auto thread = std::make_unique<TVTLLinkCheckThread>(*this, std::move(args));
    thread->start();
    runThread_ = std::move(thread);
}

void LinksArrayControlClass::stopAndJoinRun() noexcept
{
    try {
        stopLinkCheck();
    } catch (...) {
        // The join below ends it all the same once the run sees its stop flag.
    }
    std::lock_guard lock(runThreadMutex_);
    if (runThread_) {
        runThread_->join();
        runThread_.reset();
    }
}

bool LinksArrayControlClass::isLinkCheckIdle()
{
    return httpRequestsInFlight.load() == 0 && dnsThreadCount.load() == 0 && countQueuedDnsWork(0) == 0;
}

// --- Filters outside a run

void LinksArrayControlClass::setFilterArgs(ConfiguredValidator *validator)
{
    std::shared_ptr<LinkCheckArgsClass> made;
    {
        std::lock_guard lock(filterArgsMutex_);
        if (filterArgs_ && filterArgs_->validator == validator && validator &&
            !(filterArgs_->runFlags.load() & LinkCheckArgsClass::kStale))
            return;
    }
    if (validator)
        made = makeLinkCheckArgs(*this, validator, -1, false);
    std::lock_guard lock(filterArgsMutex_);
    filterArgs_ = std::move(made);
}

void LinksArrayControlClass::dropFilterArgsOf(const ConfiguredValidator *validator) noexcept
{
    std::lock_guard lock(filterArgsMutex_);
    if (filterArgs_ && filterArgs_->validator == validator)
        filterArgs_.reset();
}

std::shared_ptr<LinkCheckArgsClass> LinksArrayControlClass::getFilterArgs() const
{
    std::lock_guard lock(filterArgsMutex_);
    return filterArgs_;
}

} // namespace vtl
