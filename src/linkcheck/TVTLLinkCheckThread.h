// The thread of a link-check run and the event loop it pumps. The loop runs, on the run's own
// thread, the tasks posted to it and the 1500 ms watchdog tick; a transport plugs its own waiting
// and completions in as an event source.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace vtl {

class LinkCheckArgsClass;
class LinkClass;
class LinksArrayControlClass;

// Waiting and completions of a transport (the HTTP requests of a run).
class LinkEventSource {
public:
    virtual ~LinkEventSource() = default;
    // Returns when an event is ready, when woken, or after ms at the latest.
    virtual void wait(uint32_t ms) = 0;
    // Ends a wait early; any thread.
    virtual void wake() noexcept = 0;
    // Handles one ready event; false when there is none.
    virtual bool dispatchOne() = 0;
};

class LinkCheckEventLoop {
public:
    using Task = std::function<void()>;
    // The longest single wait of the run.
    static constexpr uint32_t kMaxWaitMs = 500;

    // Queues a task for the loop's thread and wakes it; any thread.
    void post(Task task);
    // Ends a wait or a pause early; any thread.
    void wake() noexcept;
    // Runs one task, one event of the source, or the watchdog when it is due; false when there
    // was nothing.
    bool pumpMessages();
    void pumpAll();
    // Waits for at most min(ms, 500) ms, less when something arrives or the loop is woken.
    void waitForEvents(uint32_t ms);
    // Sleeps without pumping for ms, or until stop() becomes true after a wake.
    void pause(uint32_t ms, const std::function<bool()> &stop);

    // The watchdog: tick runs from the pump every periodMs of now().
    void setWatchdog(std::function<void()> tick, uint32_t periodMs, std::function<uint64_t()> now);
    void clearWatchdog();
    void setEventSource(LinkEventSource *source) noexcept { source_ = source; }

private:
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<Task> tasks_;
    bool woken_ = false;
    LinkEventSource *source_ = nullptr;
    std::function<void()> watchdog_;
    std::function<uint64_t()> now_;
    uint32_t watchdogPeriod_ = 0;
    uint64_t lastWatchdog_ = 0;
};

class TVTLLinkCheckThread {
public:
    static constexpr uint32_t kWatchdogMs = 1500;

    // The thread owns the arguments of its run until the run ends.
    TVTLLinkCheckThread(LinksArrayControlClass &array, std::unique_ptr<LinkCheckArgsClass> args);
    // Joins.
    ~TVTLLinkCheckThread();
    TVTLLinkCheckThread(const TVTLLinkCheckThread &) = delete;
    TVTLLinkCheckThread &operator=(const TVTLLinkCheckThread &) = delete;

    // Raises when the thread cannot be made.
    void start();
    void join() noexcept;
    void wake() noexcept { events.wake(); }
    bool pumpMessages() { return events.pumpMessages(); }
    // When the host asked for it, hands the DNS work and the requests in flight back to the
    // pending queue.
    void requeueIfAsked();

    LinkCheckEventLoop events;

private:
    void execute() noexcept;
    void runLinkCheck();
    void requeueLinksForRun();
    LinkClass *nextLinkToCheck();
    void endRun() noexcept;

    LinksArrayControlClass &array_;
    std::unique_ptr<LinkCheckArgsClass> args_;
    std::thread thread_;
};

// Posts the run's progress to the host: flags 1 or 4 reset what was posted, so the next rise is
// posted; flags 0 post when at least 750 ms passed and the percentage rose by more than the
// run's minimum step.
void postLinkCheckProgress(LinksArrayControlClass &array, const LinkCheckArgsClass &args, uint32_t flags);

} // namespace vtl
