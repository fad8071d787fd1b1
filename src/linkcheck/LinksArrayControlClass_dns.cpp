// The DNS side of the link array: the memory of hosts already looked up, and the DNS threads that
// take e-mail links and host look-ups off the link-check thread. The threads live within a run:
// its end wakes them and waits for each, so none touches the run's arguments or a link after.
#include "linkcheck/LinksArrayControlClass.h"

#include "core/Exception.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "linkcheck/LinkClass.h"
#include "platform/forms/Notifier.h"

#include <chrono>

namespace vtl {

namespace {

// How long an idle DNS thread waits for work before it ends.
constexpr uint32_t kDnsIdleMs = 2000;

// The body of one DNS thread: one e-mail link and one host look-up per pass, until the run stops
// or a pause finds nothing queued.
void serveDnsQueues(LinksArrayControlClass &array, LinkCheckArgsClass &args)
{
    for (;;) {
        if (isLinkCheckStopping(array))
            return;
        bool worked = false;
        if (LinkClass *link = array.mailCheckQueue.takeFront()) {
            worked = true;
            link->checkEmailAddresses(args);
        }
        if (isLinkCheckStopping(array))
            return;
        if (DnsCheckItem *taken = array.hostCheckQueue.takeFront()) {
            const std::unique_ptr<DnsCheckItem> item(taken);
            worked = true;
            if (!item->link)
                throw Exception(u"2012110505: link is nullptr");
            item->link->queryDNS(item->host, item->schemeMark);
            item->link->setDNSResult(&args, item->host, item->schemeMark);
        }
        if (isLinkCheckStopping(array))
            return;
        if (worked)
            continue;
        array.waitForDnsWork(kDnsIdleMs);
        if (array.countQueuedDnsWork(0) == 0)
            return;
    }
}

void runDnsThread(LinksArrayControlClass &array, LinkCheckArgsClass &args) noexcept
{
    try {
        serveDnsQueues(array, args);
    } catch (const std::exception &e) {
        try {
            StrStoreW text(u"2011032400: ");
            text.appendException(e);
            notify(text.view(), u"LinkClassDNSThread::Execute() Exception", MB_ICONERROR | kSetForeground);
        } catch (...) {
            // Nothing more can be said; the thread still ends counted out.
        }
    } catch (...) {
        // The thread ends counted out all the same.
    }
    array.dnsThreadCount.fetch_sub(1);
}

} // namespace

bool isLinkCheckStopping(const LinksArrayControlClass &array) noexcept
{
    const LinkCheckArgsClass *args = array.getRunningCheck();
    return !args || (args->runFlags.load() & LinkCheckArgsClass::kStop);
}

// --- The memory of hosts

bool LinksArrayControlClass::hasDnsHost(StringArrayStore &list, const StrStoreW &host)
{
    std::lock_guard lock(dnsHostListsMutex);
    return list.contains(host, 0) != 0;
}

void LinksArrayControlClass::addDnsHost(StringArrayStore &list, const StrStoreW &host)
{
    std::lock_guard lock(dnsHostListsMutex);
    list.add(host, StringArrayStore::kAppend | StringArrayStore::kRemoveEqual);
}

void LinksArrayControlClass::forgetFailedDnsHosts()
{
    std::lock_guard lock(dnsHostListsMutex);
    dnsHostsFailed.clear();
}

// --- DNS threads

void LinksArrayControlClass::reapFinishedDnsWorkers()
{
    for (auto it = dnsWorkers_.begin(); it != dnsWorkers_.end();) {
        if ((*it)->finished.load()) {
            (*it)->thread.join();
            it = dnsWorkers_.erase(it);
        } else {
            ++it;
        }
    }
}

void LinksArrayControlClass::startDnsThread(LinkCheckArgsClass &args)
{
    std::lock_guard lock(dnsWorkersMutex_);
    reapFinishedDnsWorkers();
    auto worker = std::make_unique<DnsWorker>();
    DnsWorker *started = worker.get();
    // Counted before it runs, so that the next call sees it and the bound holds.
    dnsThreadCount.fetch_add(1);
    try {
        started->thread = std::thread([this, &args, started] {
            runDnsThread(*this, args);
            started->finished = true;
        });
    } catch (const std::system_error &) {
        dnsThreadCount.fetch_sub(1);
        throw Exception(u"LinkClass::createNewDNSThread(): could not create new DNS thread");
    }
    dnsWorkers_.push_back(std::move(worker));
}

void LinksArrayControlClass::waitForDnsWork(uint32_t ms)
{
    std::unique_lock lock(dnsIdleMutex_);
    const uint64_t seen = dnsWakeCount_;
    dnsIdle_.wait_for(lock, std::chrono::milliseconds(ms),
                      [&] { return dnsWakeCount_ != seen || isLinkCheckStopping(*this); });
}

void LinksArrayControlClass::wakeDnsThreads() noexcept
{
    {
        std::lock_guard lock(dnsIdleMutex_);
        ++dnsWakeCount_;
    }
    dnsIdle_.notify_all();
}

void LinksArrayControlClass::joinDnsThreads() noexcept
{
    wakeDnsThreads();
    std::vector<std::unique_ptr<DnsWorker>> workers;
    {
        std::lock_guard lock(dnsWorkersMutex_);
        workers.swap(dnsWorkers_);
    }
    for (const std::unique_ptr<DnsWorker> &worker : workers) {
        if (!worker->thread.joinable())
            continue;
        if (worker->thread.get_id() == std::this_thread::get_id())
            worker->thread.detach();
        else
            worker->thread.join();
    }
}

} // namespace vtl
