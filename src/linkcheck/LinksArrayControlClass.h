// The engine-wide container of the link checker: every link the host handed over, in the order
// they came, with an index by URL; the queue of links waiting to be checked; the queues and host
// lists of the DNS checks; the running check's arguments and its thread; and the pool of HTTP
// clients with the watchdog that aborts requests that take too long.
//
// Lock order: the engine's add-links mutex, then arrayLock, then the index mutex; arrayLock before
// a queue's mutex and before textLock; httpPoolMutex before the pending queue's mutex.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "linkcheck/LinkQueueClass.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vtl {

class ConfiguredValidator;
class LinkCheckArgsClass;
class LinkCheckHost;
class LinkClass;
class TVTLLinkCheckThread;
class HttpCliSlotClass;

// A host look-up waiting for a DNS thread.
struct DnsCheckItem {
    int32_t schemeMark = 0;
    LinkClass *link = nullptr; // not owned
    StrStoreW host;
};

// One HTTP client of the pool as the pool sees it; the transport implements it.
class LinkHttpClient {
public:
    virtual ~LinkHttpClient() = default;
    // No request under way.
    virtual bool isIdle() const = 0;
    // Ends the request under way; its completion then reports the abort.
    virtual void abort() = 0;

    // The slot that holds the client.
    HttpCliSlotClass *slot = nullptr;
};

// Makes the client of a new slot.
using LinkHttpClientFactory = std::unique_ptr<LinkHttpClient> (*)();

class HttpCliSlotClass {
public:
    static constexpr uint32_t kSlotFresh = 0x1;
    static constexpr uint32_t kSlotTimedOut = 0x2;
    static constexpr uint32_t kSlotRequeued = 0x4;
    static constexpr uint32_t kSlotHandled = 0x8;
    static constexpr uint32_t kSlotFinished = 0x10;

    std::unique_ptr<LinkHttpClient> client;
    uint64_t startTick = 0;
    float timedOutAfter = 0;
    uint32_t slotFlags = 0;
    // Texts the request keeps for its life.
    std::unique_ptr<StrStoreW> texts[3];
    LinkClass *link = nullptr; // not owned
};

// The host's progress callback: the window and message number of the job, the percentage (0-99,
// and 101 at the end) and "-LinkCheckMessage " with the same number. Called on the link-check
// thread; it must return quickly.
using LinkProgressCallback = void (*)(uint32_t window, uint32_t message, uint32_t percent, const char16_t *text);

class LinksArrayControlClass {
public:
    // Seconds after which a finished slot whose client is still busy counts as free.
    static constexpr float kStaleSlotSeconds = 300.0f;

    // runningChecks: the engine's count of running link checks, which the end of a run lowers.
    explicit LinksArrayControlClass(std::atomic<int32_t> &runningChecks);
    // Stops and joins a run that still goes, then frees every record.
    ~LinksArrayControlClass();
    LinksArrayControlClass(const LinksArrayControlClass &) = delete;
    LinksArrayControlClass &operator=(const LinksArrayControlClass &) = delete;

    // --- Records (the caller holds arrayLock as each says)
    // Exclusive: appends the link, or destroys it (the pointer set null) when a record with its
    // URL exists; the record's index either way.
    int32_t addLink(LinkClass **link);
    // Shared: the record of the text normalised as a new link's would be (flags 0), or with
    // character references left as they are; null for a null or empty text.
    LinkClass *findLink(const char16_t *text) const;
    LinkClass *findLinkNoDecode(const char16_t *text) const;
    // Takes arrayLock shared itself; flag 1 drops the text's fragment and query first.
    LinkClass *findLinkIgnoringQuery(const char16_t *text, uint32_t flags) const;
    // Takes arrayLock shared itself; null past the last record.
    LinkClass *getLinkAt(uint32_t index) const;
    // Shared: the number of records, and of those done (never less than reported before, until
    // the cache is cleared).
    int32_t countLinks() const;
    int32_t countLinksDone();
    // Exclusive, no check running: forgets every record and the hosts looked up.
    void clearLinkCache();

    // --- Queues
    // Puts the link on the pending queue, unless (without force) it is held or queued already;
    // the filters applied to links outside a run may settle it instead.
    void queueLink(LinkClass *link, bool force);
    // The front of the pending queue, marked taken and counted for the running check.
    LinkClass *takeNextLink();
    // Items of both DNS queues; flag 1 adds the running check's items handed back.
    int32_t countQueuedDnsWork(uint32_t flags);
    // Flag 1 counts the items for the running check first; flag 2 hands their links back to the
    // pending queue, else the queues are only emptied.
    void handOffDnsQueues(uint32_t flags);

    // --- The host lists of the DNS checks (each call takes dnsHostListsMutex alone)
    // Whether the list holds the host, ignoring case.
    bool hasDnsHost(StringArrayStore &list, const StrStoreW &host);
    // Appends the host and removes any earlier entry equal to it, ignoring case.
    void addDnsHost(StringArrayStore &list, const StrStoreW &host);
    // At the start of a run: the hosts that failed are asked again.
    void forgetFailedDnsHosts();

    // --- DNS threads
    // Starts one more DNS thread serving the run; it counts in dnsThreadCount from now until its
    // loop ends. Raises when the thread cannot be made.
    void startDnsThread(LinkCheckArgsClass &args);
    // The idle pause of a DNS thread: at most ms, less when the run stops or ends.
    void waitForDnsWork(uint32_t ms);
    // Ends the idle pauses early; the threads then test whether the run stops.
    void wakeDnsThreads() noexcept;
    // Wakes the DNS threads and waits until each has ended. The run calls it once it no longer
    // counts as running, before its arguments go.
    void joinDnsThreads() noexcept;

    // --- The running check
    void setRunningCheck(LinkCheckArgsClass *args);
    // The end of a run that could not take arrayLock still lets go of its arguments.
    void forgetRunningCheck() noexcept { runningCheck_.store(nullptr, std::memory_order_release); }
    // The first step of a run: under arrayLock, the links marked offline (offlineOnes) and those
    // whose verdict is bad (badOnes) go back on the pending queue.
    void requeueLinksForRun(bool offlineOnes, bool badOnes);
    LinkCheckArgsClass *getRunningCheck() const noexcept { return runningCheck_.load(std::memory_order_acquire); }
    // Asks a running check to stop and hand its unfinished work back.
    void stopLinkCheck();
    // Makes the thread of the run (joining the thread of the previous one) and starts it; the
    // run owns the arguments from then on. Raises when the thread cannot be made.
    void startRun(std::unique_ptr<LinkCheckArgsClass> args);
    // Stops a running check and waits for its thread to end.
    void stopAndJoinRun() noexcept;
    // No HTTP request in flight, no DNS thread and no queued DNS work.
    bool isLinkCheckIdle();

    // --- Filters for links queued outside a run (4016)
    // Made anew for the validator unless they exist for it and are not stale.
    void setFilterArgs(ConfiguredValidator *validator);
    // A validator that goes: its filter arguments go with it.
    void dropFilterArgsOf(const ConfiguredValidator *validator) noexcept;
    std::shared_ptr<LinkCheckArgsClass> getFilterArgs() const;

    // --- The HTTP client pool (the link-check thread)
    // A fresh client in a free slot of the first poolSize slots, counted in use; null when all
    // are busy or no client can be made.
    LinkHttpClient *getAvailableHttpCli(int32_t poolSize);
    // Aborts requests older than the time-out and discards slots far past it.
    void abortHttp_Timeouts(int32_t timeoutSeconds);
    // The 1500 ms watchdog of a run.
    void onWatchdogTimer();
    // Hands the links of running requests back to the pending queue and aborts them.
    void requeueActiveRequests();
    // Queues a link taken out of other work, unless it is pending already.
    void handBack(LinkClass *link, const LinkCheckArgsClass *filters);
    // The caller holds httpPoolMutex.
    void clearHttpClients();
    // Makes the pool hold n slots.
    void sizeHttpPool(int32_t n);

    // Milliseconds of a steady clock, or of tickFunction when one is set.
    uint64_t now() const noexcept;

    std::atomic<int32_t> dnsThreadCount{0};
    mutable std::shared_mutex arrayLock;
    mutable std::shared_mutex textLock;
    std::mutex dnsHostListsMutex;
    StringArrayStore dnsHostsWithMx{-1};
    StringArrayStore dnsHostsResolved{-1};
    StringArrayStore dnsHostsFailed{-1};
    LinkQueueClass<LinkClass> mailCheckQueue{false};
    LinkQueueClass<DnsCheckItem> hostCheckQueue{true};
    std::vector<std::unique_ptr<HttpCliSlotClass>> httpClientSlots;
    std::atomic<int32_t> httpClientsInUse{0};
    // Requests sent and not yet completed.
    std::atomic<int32_t> httpRequestsInFlight{0};
    std::timed_mutex httpPoolMutex;
    LinkQueueClass<LinkClass> pendingQueue{false};
    // Bit 1: the next run requeues the links marked offline.
    std::atomic<uint32_t> offlineRecheckRequest{0};
    std::atomic<LinkProgressCallback> progressCallback{nullptr};
    // Makes the clients of the pool: libcurl's unless a test puts its own.
    LinkHttpClientFactory httpClientFactory = nullptr;
    // For tests with their own servers: a CA file trusted instead of the system's, connections to
    // loopback addresses only, and an address taken for a public one.
    std::string httpTrustedCaFile;
    bool httpLoopbackOnly = false;
    std::string httpAddressTakenAsPublic;
    uint64_t (*tickFunction)() = nullptr;
    LinkCheckHost *host = nullptr;
    std::atomic<int32_t> &runningLinkChecks;

private:
    LinkClass *findByNormalisedText(const char16_t *text, uint32_t setFlags) const;
    LinkClass *lookUpUrl(const StrStoreW &url) const;

    PointerArrayManagerT<LinkClass> links_;
    std::map<std::u16string_view, int32_t> linkIndex_;
    mutable std::mutex linkIndexMutex_;
    std::atomic<LinkCheckArgsClass *> runningCheck_{nullptr};
    std::shared_ptr<LinkCheckArgsClass> filterArgs_;
    mutable std::mutex filterArgsMutex_;
    std::atomic<int32_t> doneHighWater_{0};
    std::unique_ptr<TVTLLinkCheckThread> runThread_;
    std::mutex runThreadMutex_;

    struct DnsWorker {
        std::thread thread;
        std::atomic<bool> finished{false};
    };
    // Joins the workers whose loop has ended; the caller holds dnsWorkersMutex_.
    void reapFinishedDnsWorkers();

    std::vector<std::unique_ptr<DnsWorker>> dnsWorkers_;
    std::mutex dnsWorkersMutex_;
    std::mutex dnsIdleMutex_;
    std::condition_variable dnsIdle_;
    uint64_t dnsWakeCount_ = 0;
};

// True when no run goes on or the running one was told to stop; read without arrayLock.
bool isLinkCheckStopping(const LinksArrayControlClass &array) noexcept;

// The engine's link array; null outside attach and detach.
LinksArrayControlClass *linkArray() noexcept;
void setLinkArray(LinksArrayControlClass *array) noexcept;

} // namespace vtl
