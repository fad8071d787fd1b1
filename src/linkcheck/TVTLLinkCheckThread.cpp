// The link-check run: it takes links first in, first out from the pending queue, hands each to
// the check of its scheme, lets the transports and the DNS threads work while it pumps its events,
// posts progress to the host, and ends when everything is done, when it is told to stop, or when
// nothing has happened for too long. Whatever happens, its end clears the running check and
// lowers the engine's count of running checks.
#include "linkcheck/TVTLLinkCheckThread.h"

#include "core/Exception.h"
#include "core/StrStoreW.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "linkcheck/LinkClass.h"
#include "linkcheck/LinksArrayControlClass.h"
#include "platform/settings/EngineContext.h"
#include "platform/forms/Notifier.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace vtl {

namespace {

constexpr char16_t kExceptionCaption[] = u"Link Checker Exception in DLL";
constexpr char16_t kReportRequest[] =
    u"Please report this problem, with what you were doing when it occurred, to support@vantrel.org.";
constexpr char16_t kProgressPrefix[] = u"-LinkCheckMessage ";
constexpr uint32_t kFinalPercent = 101;
constexpr uint32_t kProgressIntervalMs = 750;
constexpr auto kEndPause = std::chrono::milliseconds(250);

// What the progress poster remembers between runs.
constinit std::atomic<uint32_t> g_lastProgressAttempt{0};
// Five below zero, so that with a minimum step of up to 4 even 0 percent counts as a rise and is
// posted.
constinit std::atomic<int32_t> g_lastPostedPercent{-5};
constinit std::atomic<bool> g_progressReset{false};

// The prefix ends in an open "(v"; the engine version and the closing parenthesis are added here,
// so a new prefix must end the same way.
void showRunException(const char16_t *prefix, const std::exception &e) noexcept
{
    try {
        StrStoreW text(prefix);
        text << kEngineVersion << u"): ";
        text.appendException(e);
        text << u".\n\n" << kReportRequest;
        notify(text.view(), kExceptionCaption, MB_OK | MB_ICONERROR | kSetForeground);
    } catch (...) {
        // Nothing more can be said.
    }
}

// Does nothing unless the job has a window and a message number and a callback is set. The text
// lives only for the length of the call, so the callback must copy what it wants to keep.
void sendProgress(const LinksArrayControlClass &array, const LinkCheckArgsClass &args, uint32_t percent)
{
    if (!args.window || !args.messageNumber)
        return;
    const LinkProgressCallback callback = array.progressCallback.load();
    if (!callback)
        return;
    StrStoreW text(kProgressPrefix);
    text << static_cast<int>(percent);
    callback(args.window, args.messageNumber, percent, text.getString());
}

} // namespace

// --- The event loop

void LinkCheckEventLoop::post(Task task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        woken_ = true;
    }
    // Both are woken because the thread may sleep in either place: waitForEvents() waits in the
    // source when there is one, while pause() always waits on the condition variable.
    wakeUp_.notify_all();
    if (source_)
        source_->wake();
}

void LinkCheckEventLoop::wake() noexcept
{
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wakeUp_.notify_all();
    if (source_)
        source_->wake();
}

// Does one piece of work per call and returns whether there was any. Posted tasks come first, then
// the source, then the watchdog, so a steady flow of the first two delays the watchdog.
bool LinkCheckEventLoop::pumpMessages()
{
    Task task;
    {
        std::lock_guard lock(mutex_);
        if (!tasks_.empty()) {
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
    }
    if (task) {
        // Runs without mutex_, so the task may itself post or wake. It has left the queue already;
        // if it throws, it is not run again and the tasks behind it stay queued.
        task();
        return true;
    }
    if (source_ && source_->dispatchOne())
        return true;
    if (watchdog_ && now_) {
        const uint64_t tick = now_();
        if (tick - lastWatchdog_ >= watchdogPeriod_) {
            // Noted before the call, so that a tick that throws or pumps events itself does not
            // fire again at once. With a period of 1500 ms and a last tick at 10000, the next is
            // due from 11500 on.
            lastWatchdog_ = tick;
            watchdog_();
            return true;
        }
    }
    return false;
}

void LinkCheckEventLoop::pumpAll()
{
    while (pumpMessages()) {
    }
}

void LinkCheckEventLoop::waitForEvents(uint32_t ms)
{
    if (ms > kMaxWaitMs)
        ms = kMaxWaitMs;
    if (source_) {
        {
            std::lock_guard lock(mutex_);
            // Work or a wake that came before the wait ends it at once; otherwise a task posted
            // just before would lie until the source woke or the time ran out.
            if (!tasks_.empty() || woken_) {
                woken_ = false;
                return;
            }
        }
        source_->wait(ms);
        return;
    }
    std::unique_lock lock(mutex_);
    wakeUp_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return woken_ || !tasks_.empty(); });
    woken_ = false;
}

// Waits out the time without running tasks; those posted meanwhile stay queued for the next pump.
// Each wake has stop tested once, and the wait goes on unless it returns true. stop runs with
// mutex_ held, so it must be short and must not post to this loop.
void LinkCheckEventLoop::pause(uint32_t ms, const std::function<bool()> &stop)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock lock(mutex_);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!wakeUp_.wait_until(lock, deadline, [this] { return woken_; }))
            return;
        woken_ = false;
        if (stop && stop())
            return;
    }
}

void LinkCheckEventLoop::setWatchdog(std::function<void()> tick, uint32_t periodMs, std::function<uint64_t()> now)
{
    watchdog_ = std::move(tick);
    now_ = std::move(now);
    watchdogPeriod_ = periodMs;
    // Counting from now puts the first tick a full period after the start.
    lastWatchdog_ = now_ ? now_() : 0;
}

void LinkCheckEventLoop::clearWatchdog()
{
    watchdog_ = nullptr;
    now_ = nullptr;
}

// --- Progress

void postLinkCheckProgress(LinksArrayControlClass &array, const LinkCheckArgsClass &args, uint32_t flags)
{
    // Either of these flags makes the call a pure reset: nothing is sent.
    if (flags & (1 | 4)) {
        // The next rise is posted whatever the time since the last post.
        g_lastPostedPercent = -5;
        g_progressReset = true;
        return;
    }
    const uint32_t tick = static_cast<uint32_t>(array.now());
    const uint32_t last = g_lastProgressAttempt.load();
    // The 32-bit tick wraps after about 49.7 days. Taking the distance either way avoids a
    // negative value: from 4294967000 to 500 it is huge, so the post is let through rather than
    // held back.
    const uint32_t since = tick >= last ? tick - last : last - tick;
    const bool reset = g_progressReset.exchange(false);
    if (since < kProgressIntervalMs && !reset)
        return;
    // The time of the attempt counts, not of the post: a rise refused below for being too small is
    // looked at again only after another 750 ms, unless a reset comes.
    g_lastProgressAttempt = tick;
    const uint32_t taken = static_cast<uint32_t>(args.linksTaken.load());
    const uint32_t sum = taken + static_cast<uint32_t>(array.pendingQueue.count());
    // With 30 links taken and 90 pending this gives 3000 / 120 = 25. With nothing pending it would
    // be 100, which is held at 99 because the end of the run has its own number.
    uint32_t percent = sum == 0 ? 99 : taken * 100 / sum;
    if (percent >= 100)
        percent = 99;
    // After a post of 25 with a minimum step of 2, 27 is held back and 28 goes out. When new links
    // lower the percentage, nothing is posted until it passes the last posted value by more than
    // the step.
    if (static_cast<int32_t>(percent) - g_lastPostedPercent.load() <= args.progressMinStep)
        return;
    g_lastPostedPercent = static_cast<int32_t>(percent);
    sendProgress(array, args, percent);
}

// --- The thread

TVTLLinkCheckThread::TVTLLinkCheckThread(LinksArrayControlClass &array, std::unique_ptr<LinkCheckArgsClass> args)
    : array_(array), args_(std::move(args))
{
    args_->thread = this;
}

TVTLLinkCheckThread::~TVTLLinkCheckThread()
{
    join();
}

void TVTLLinkCheckThread::start()
{
    thread_ = std::thread([this] { execute(); });
}

void TVTLLinkCheckThread::join() noexcept
{
    // A thread that joined itself would raise an error, which would end the process in this
    // noexcept method.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void TVTLLinkCheckThread::execute() noexcept
{
    // A lower priority than the host's threads.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), ::getpriority(PRIO_PROCESS, 0) + 1);
    try {
        // The watchdog is called from pumpMessages(), so it runs on this thread and only while
        // events are pumped; a long check of one link delays it.
        events.setWatchdog([this] { array_.onWatchdogTimer(); }, kWatchdogMs, [this] { return array_.now(); });
        runLinkCheck();
    } catch (const std::exception &e) {
        showRunException(u"2012111600 (v", e);
    } catch (...) {
        // The end below still runs.
    }
    endRun();
}

void TVTLLinkCheckThread::requeueLinksForRun()
{
    const bool offlineOnes = (array_.offlineRecheckRequest.load() & 1) != 0;
    const bool badOnes = args_->recheckBadLinks;
    if (!offlineOnes && !badOnes)
        return;
    // The request serves one run: without clearing the bit the next run would requeue the offline
    // links again. Other bits stay.
    array_.offlineRecheckRequest.fetch_and(~1u);
    array_.requeueLinksForRun(offlineOnes, badOnes);
}

void TVTLLinkCheckThread::requeueIfAsked()
{
    LinkCheckArgsClass &args = *args_;
    if (!(args.runFlags.load() & LinkCheckArgsClass::kAbortAndRequeue))
        return;
    // Cleared before the work, so that a request made during the hand-off is kept for the next
    // call.
    args.runFlags.fetch_and(~LinkCheckArgsClass::kAbortAndRequeue);
    array_.handOffDnsQueues(3);
    array_.requeueActiveRequests();
    // Lets completions that are already waiting be handled before the next link is taken.
    events.pumpAll();
}

// Null means that the queue is empty or that the run was told to stop. Requeueing comes before the
// stop test, so a stop that also asks for a requeue still hands its work back.
LinkClass *TVTLLinkCheckThread::nextLinkToCheck()
{
    LinkCheckArgsClass &args = *args_;
    requeueIfAsked();
    if (args.runFlags.load() & LinkCheckArgsClass::kStop)
        return nullptr;
    LinkClass *link = array_.takeNextLink();
    postLinkCheckProgress(array_, args, 0);
    // The link is already taken, so it is returned even when a stop cuts the pause short.
    if (link && args.waitBetweenLinks)
        events.pause(args.waitBetweenLinks,
                     [&args] { return (args.runFlags.load() & LinkCheckArgsClass::kStop) != 0; });
    return link;
}

// Alternates between two phases: it dispatches links until none is left, then pumps events and
// asks for new links about once a second. A new link leads back to dispatching; the wait ends the
// run when the array is idle or the give-up time has passed.
void TVTLLinkCheckThread::runLinkCheck()
{
    LinkCheckArgsClass &args = *args_;
    try {
        requeueLinksForRun();
        // With a time-out of 30 s this is 95000 ms, which leaves the watchdog time to abort
        // requests at 30 s and drop their slots at 65 s first.
        const uint64_t giveUpMs = static_cast<uint64_t>(args.httpTimeoutSeconds) * 3000 + 5000;
        LinkClass *link = nextLinkToCheck();
        uint64_t roundStart = array_.now();
        for (;;) {
            try {
                while (link) {
                    link->checkLink(args);
                    link = nextLinkToCheck();
                }
                LinkClass::createNewDNSThread(args);
            } catch (const std::exception &) {
                rethrowGuarded(u"2012120752");
            }
            // Set anew after each batch of links, so the give-up time runs from the last dispatch
            // and not from the start of the run.
            const uint64_t lastDispatch = array_.now();
            for (;;) {
                try {
                    // Idleness is tested before the first wait, so a run with nothing outstanding
                    // ends without delay. If dispatching took a second or more, this round makes a
                    // single pass.
                    do {
                        if (array_.isLinkCheckIdle())
                            return;
                        events.waitForEvents(LinkCheckEventLoop::kMaxWaitMs);
                        try {
                            events.pumpAll();
                        } catch (const std::exception &) {
                            rethrowGuarded(u"2012120755");
                        }
                    } while (array_.now() - roundStart < 1000);
                } catch (const std::exception &) {
                    rethrowGuarded(u"2012120752");
                }
                try {
                    roundStart = array_.now();
                    postLinkCheckProgress(array_, args, 0);
                    link = nextLinkToCheck();
                    if (link)
                        break;
                    if (array_.now() - lastDispatch <= giveUpMs)
                        continue;
                    // Nothing was dispatched for too long although work is outstanding.
                    {
                        std::lock_guard lock(array_.httpPoolMutex);
                        // Destroying the clients does not lower the counters, so both are set to
                        // zero by hand.
                        array_.clearHttpClients();
                        array_.httpClientsInUse = 0;
                    }
                    array_.httpRequestsInFlight = 0;
                    return;
                } catch (const std::exception &e) {
                    // An error in this block is shown and the wait goes on.
                    showRunException(u"Exception 2012111603 (v", e);
                }
            }
        }
    } catch (const std::exception &e) {
        showRunException(u"2012111600 (v", e);
    }
}

// Each stage has its own try block, so a failure in one does not skip those after it.
void TVTLLinkCheckThread::endRun() noexcept
{
    try {
        try {
            // Sent directly, past the 750 ms interval and the minimum step, which could otherwise
            // swallow the closing message.
            sendProgress(array_, *args_, kFinalPercent);
        } catch (const std::exception &) {
            rethrowGuarded(u"2012120753");
        }
    } catch (const std::exception &e) {
        showRunException(u"2012111600 (v", e);
    }
    try {
        try {
            args_->releaseResources();
            events.clearWatchdog();
            // Gives late posts time to arrive, so that the pump after it runs them while the
            // arguments still exist.
            std::this_thread::sleep_for(kEndPause);
            events.pumpAll();
        } catch (const std::exception &) {
            rethrowGuarded(u"2012120754");
        }
    } catch (const std::exception &e) {
        showRunException(u"2012111600 (v", e);
    }
    try {
        array_.setRunningCheck(nullptr);
        events.pumpAll();
    } catch (...) {
        // The record of the running check is cleared below regardless.
    }
    // The comparison leaves the record alone when it no longer names this run's arguments.
    if (array_.getRunningCheck() == args_.get())
        array_.forgetRunningCheck();
    // The DNS threads use the arguments and the links: none may outlive the run.
    array_.joinDnsThreads();
    // The arguments go before the count falls, so whoever sees the lower count finds them already
    // destroyed.
    args_.reset();
    array_.runningLinkChecks.fetch_sub(1);
}

} // namespace vtl
