// The pool of HTTP clients: one fresh client per request, handed out from the first free slot,
// aborted by the watchdog when the request takes too long, and discarded when even the abort
// does not end it.
#include "linkcheck/LinksArrayControlClass.h"

#include "core/Exception.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "linkcheck/LinkClass.h"
#include "platform/forms/Notifier.h"

#include <chrono>

namespace vtl {

namespace {

constexpr char16_t kErrorCaption[] = u"Vantrel: Error";

void showPoolError(const char16_t *prefix, const std::exception &e)
{
    StrStoreW text(prefix);
    text.appendException(e);
    notify(text.view(), kErrorCaption, MB_OK | MB_ICONERROR | kSetForeground);
}

// A finished slot may still hold a busy client, so this flag alone does not make the slot free;
// callers also ask the client whether it is idle.
bool isFinished(const HttpCliSlotClass &slot) noexcept
{
    return slot.slotFlags & HttpCliSlotClass::kSlotFinished;
}

} // namespace

// The pool only grows: an n at or below the present size, zero or negative changes nothing. The
// new entries are null, which getAvailableHttpCli() takes as free.
void LinksArrayControlClass::sizeHttpPool(int32_t n)
{
    std::lock_guard lock(httpPoolMutex);
    if (n > 0 && httpClientSlots.size() < static_cast<size_t>(n))
        httpClientSlots.resize(static_cast<size_t>(n));
}

// Takes no lock itself, since the caller already holds httpPoolMutex and a second lock on the same
// thread would hang. The counters are left alone, so the caller resets them.
void LinksArrayControlClass::clearHttpClients()
{
    httpClientSlots.clear();
}

// The first free slot gets a newly made HttpCliSlotClass with its own client; an old client is
// never handed out again. Each null return leaves httpClientsInUse unchanged.
LinkHttpClient *LinksArrayControlClass::getAvailableHttpCli(int32_t poolSize)
{
    HttpCliSlotClass *fresh = nullptr;
    {
        std::lock_guard lock(httpPoolMutex);
        try {
            if (poolSize > 0 && httpClientSlots.size() < static_cast<size_t>(poolSize))
                httpClientSlots.resize(static_cast<size_t>(poolSize));
            const uint64_t tick = now();
            for (int32_t i = 0; i < poolSize && !fresh; ++i) {
                std::unique_ptr<HttpCliSlotClass> &slot = httpClientSlots[static_cast<size_t>(i)];
                bool free = !slot;
                if (slot && isFinished(*slot)) {
                    // With a start at tick 90000 and now at 400000 the age is 310 s, over the 300
                    // s limit, so the finished slot is free even though its client still reports
                    // work.
                    const float age = static_cast<float>(tick - slot->startTick) / 1000.0f;
                    free = !slot->client || slot->client->isIdle() || age > kStaleSlotSeconds;
                }
                if (!free)
                    continue;
                if (!httpClientFactory)
                    return nullptr;
                auto made = std::make_unique<HttpCliSlotClass>();
                made->client = httpClientFactory();
                if (!made->client)
                    return nullptr;
                // The back pointer names the heap object, so it stays valid when the unique_ptr
                // moves into the vector and when the vector grows.
                made->client->slot = made.get();
                // startTick is still 0 here. While this flag is set, the watchdog and
                // requeueActiveRequests() pass over the slot and compute no age from that zero.
                made->slotFlags = HttpCliSlotClass::kSlotFresh;
                slot = std::move(made);
                fresh = slot.get();
            }
        } catch (const std::exception &e) {
            showPoolError(u"LinksArrayControlClass::getAvailableHttpCli(): Exception 2011033005: ", e);
            return nullptr;
        }
    }
    if (!fresh)
        return nullptr;
    fresh->slotFlags &= ~HttpCliSlotClass::kSlotFresh;
    fresh->startTick = now();
    httpClientsInUse.fetch_add(1);
    return fresh->client.get();
}

// Works in two stages. With a limit of 30 s, a request is marked and aborted once older than 30 s,
// and its slot is dropped once older than 65 s (2 * 30 + 5). A request first seen at 70 s is only
// aborted, because dropping needs the mark of an earlier pass.
void LinksArrayControlClass::abortHttp_Timeouts(int32_t timeoutSeconds)
{
    // Waits at most 200 ms for the pool, so that a busy mutex does not hold up the run's event
    // loop; a later tick tries again.
    std::unique_lock lock(httpPoolMutex, std::defer_lock);
    if (!lock.try_lock_for(std::chrono::milliseconds(200)))
        return;
    try {
        const float limit = static_cast<float>(timeoutSeconds);
        const uint64_t tick = now();
        for (std::unique_ptr<HttpCliSlotClass> &slot : httpClientSlots) {
            if (!slot || (slot->slotFlags & HttpCliSlotClass::kSlotFresh))
                continue;
            const float elapsed = static_cast<float>(tick - slot->startTick) / 1000.0f;
            const bool active =
                !isFinished(*slot) || (slot->client && !slot->client->isIdle() && elapsed <= kStaleSlotSeconds);
            if (!active || elapsed <= limit)
                continue;
            // A requeued slot has had its abort already, so it counts like a timed-out one: no
            // second abort, only the drop.
            const bool handedBack =
                slot->slotFlags & (HttpCliSlotClass::kSlotTimedOut | HttpCliSlotClass::kSlotRequeued);
            if (elapsed > 2 * limit + 5 && handedBack) {
                slot.reset();
            } else if (slot->client && !handedBack) {
                slot->slotFlags |= HttpCliSlotClass::kSlotTimedOut;
                slot->timedOutAfter = elapsed;
                slot->client->abort();
            }
        }
    } catch (const std::exception &e) {
        showPoolError(u"2011033004 in LinksArrayControlClass::abortHttp_Timeouts(): ", e);
    }
}

void LinksArrayControlClass::onWatchdogTimer()
{
    if (LinkCheckArgsClass *args = getRunningCheck())
        abortHttp_Timeouts(args->httpTimeoutSeconds);
}

void LinksArrayControlClass::requeueActiveRequests()
{
    std::lock_guard lock(httpPoolMutex);
    try {
        // The shared pointer keeps these filter arguments alive through the loop, even if
        // setFilterArgs() replaces them meanwhile.
        const std::shared_ptr<LinkCheckArgsClass> filters = getFilterArgs();
        const uint64_t tick = now();
        for (std::unique_ptr<HttpCliSlotClass> &slot : httpClientSlots) {
            if (!slot || (slot->slotFlags & HttpCliSlotClass::kSlotFresh))
                continue;
            if (isFinished(*slot)) {
                const float age = static_cast<float>(tick - slot->startTick) / 1000.0f;
                if (!(slot->client && !slot->client->isIdle() && age <= kStaleSlotSeconds))
                    continue;
            }
            if ((slot->slotFlags & (HttpCliSlotClass::kSlotTimedOut | HttpCliSlotClass::kSlotRequeued)) ||
                !slot->client)
                continue;
            // Marked before the link goes back, so a second call or a watchdog tick neither queues
            // this request's link again nor repeats the abort.
            slot->slotFlags |= HttpCliSlotClass::kSlotRequeued;
            handBack(slot->link, filters.get());
            slot->client->abort();
        }
    } catch (const std::exception &e) {
        showPoolError(u"2011040800: ", e);
    }
}

} // namespace vtl
