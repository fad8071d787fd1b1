// The arguments of one link-check run, and of the link filters applied outside a run: where
// progress goes, the filters, limits and time-outs copied from the validator's options, the job
// the run owns, and the counters of the run.
#pragma once

#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "linkcheck/LocalNameIndex.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace vtl {

class ConfiguredValidator;
class HttpCurlTransport;
class LinkHttpEvents;
class LinksArrayControlClass;
class QzProgramStore;
class TVTLLinkCheckThread;

class LinkCheckArgsClass {
public:
    // Bits of runFlags.
    static constexpr uint32_t kStop = 0x1;
    static constexpr uint32_t kAbortAndRequeue = 0x2;
    static constexpr uint32_t kHoldsValidatorLock = 0x4;
    static constexpr uint32_t kStale = 0x8;
    // Bounds of what the options may ask for.
    static constexpr uint32_t kMaxWaitBetweenLinksMs = 60000;
    static constexpr int32_t kMaxHttpTimeoutSeconds = 3600;
    static constexpr int32_t kMaxHttpClients = 100;

    explicit LinkCheckArgsClass(LinksArrayControlClass &array) noexcept;
    // Frees the job handle, then lets go of the validator's lock (when held) and the job's.
    ~LinkCheckArgsClass();
    LinkCheckArgsClass(const LinkCheckArgsClass &) = delete;
    LinkCheckArgsClass &operator=(const LinkCheckArgsClass &) = delete;

    // Copies the validator's options (locking its handle when asked); another validator attached
    // before is let go.
    void attachValidator(ConfiguredValidator *validator, bool lock);
    // Reads the window and message number from the job's first two lines and locks the job.
    void attachJob(int32_t jobHandle);
    // At the start of a run: clears the stop flag, sizes the HTTP pool, empties the DNS queues
    // and forgets the hosts that failed, so that links found bad can be checked again.
    void prepareRun();
    // At the end of a run: destroys the HTTP clients.
    void releaseResources();
    LinksArrayControlClass &linkArray() const noexcept { return array_; }

    uint32_t window = 0;
    uint32_t messageNumber = 0;
    std::unique_ptr<StringArrayStore> excludeFilters;
    std::unique_ptr<StringArrayStore> alwaysBadFilters;
    std::unique_ptr<StringArrayStore> alwaysGoodFilters;
    int32_t progressMinStep = 2;
    // Set as the run's thread is made, which may be while the host stops the run.
    std::atomic<TVTLLinkCheckThread *> thread{nullptr};
    std::atomic<uint32_t> runFlags{0};
    int32_t checkOptions = 0; // the link-checking group's flags2 (LinkCheckingConfigClass::kNoMediaTypeCheck)
    int32_t httpClientPoolSize = -1;
    bool recheckBadLinks = false;
    bool dnsCheckEnabled = false;
    bool offline = false;
    // Option 1033 mask 8.
    bool httpsCheckEnabled = false;
    // Option 1033 mask 2: the letter case of local files and folders, looked for in the folders'
    // entries as the run first read them.
    bool localCaseCheckEnabled = false;
    LocalNameIndex localNames;
    std::atomic<int32_t> dnsItemsHandedBack{0};
    int32_t maxDnsThreads = -1;
    uint32_t waitBetweenLinks = 0;
    // The configuration's program of kind 9 (not owned) and its link-checked hook.
    QzProgramStore *linkCheckProgram = nullptr;
    StrStoreW hookName{u"onLinkChecked_HTTP"};
    int32_t hookIndex = -2;
    std::atomic<int32_t> linksTaken{0};
    int32_t fastResponseMs = -1;
    int32_t slowResponseMs = -1;
    ConfiguredValidator *validator = nullptr;
    int32_t validatorHandle = -1;
    // Owned by the run: freed with the arguments.
    int32_t jobHandle = -1;
    int32_t httpTimeoutSeconds = 30;
    // The pool size the options ask for (HTTPMaxSimultaneousLinkChecks), within 1 and 100.
    int32_t httpMaxClients = 15;
    // The run's HTTP transport and the handler of its clients' events, made at the first web link.
    std::shared_ptr<HttpCurlTransport> httpTransport;
    std::unique_ptr<LinkHttpEvents> httpEvents;

    LinksArrayControlClass &array() const noexcept { return array_; }

private:
    void releaseValidator() noexcept;
    void releaseJob() noexcept;

    LinksArrayControlClass &array_;
};

// The arguments of a run (or, without a job, of the filters outside a run) for the validator.
std::unique_ptr<LinkCheckArgsClass> makeLinkCheckArgs(LinksArrayControlClass &array, ConfiguredValidator *validator,
                                                      int32_t jobHandle, bool lockValidator);

} // namespace vtl
