// The run on its own thread: its watchdog, and its end when outstanding work never completes.
#include "linkcheck/LinkCheckFixture.h"
#include "linkcheck/TVTLLinkCheckThread.h"
#include "support/TestUtil.h"

#include <chrono>
#include <thread>

namespace vtl::test {
namespace {

using LinkCheckThreadTest = LinkCheckFixture;

std::atomic<int> g_hangingAborts{0};

// A clock a hundred times as fast as the real one: the run's time limits pass within its first
// wait.
uint64_t fastClock()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) * 100;
}

// Whether the count of running checks falls to 0 within 20 s.
bool runEnds(const std::atomic<int32_t> &running)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (running.load() != 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return running.load() == 0;
}

// A request that never completes, not even when aborted.
struct HangingClient : LinkHttpClient {
    bool isIdle() const override { return false; }
    void abort() override { ++g_hangingAborts; }
};

TEST_F(LinkCheckThreadTest, ARunWhoseRequestNeverCompletesIsAbortedAndGivenUp)
{
    g_hangingAborts = 0;
    array.tickFunction = &fastClock;
    array.httpClientFactory = []() -> std::unique_ptr<LinkHttpClient> { return std::make_unique<HangingClient>(); };
    ASSERT_NE(array.getAvailableHttpCli(1), nullptr);
    array.httpRequestsInFlight = 1;

    std::unique_ptr<LinkCheckArgsClass> args = makeLinkCheckArgs(array, nullptr, -1, false);
    args->httpTimeoutSeconds = 1;
    array.setRunningCheck(args.get());
    running = 1;
    args->prepareRun();
    array.startRun(std::move(args));

    ASSERT_TRUE(runEnds(running)) << "the run ended although its request never did";
    EXPECT_EQ(array.getRunningCheck(), nullptr);
    EXPECT_EQ(g_hangingAborts.load(), 1) << "the watchdog aborts a request once";
    EXPECT_EQ(array.httpRequestsInFlight.load(), 0);
    EXPECT_EQ(array.httpClientsInUse.load(), 0);
    EXPECT_TRUE(array.httpClientSlots.empty());
}

TEST_F(LinkCheckThreadTest, TheEventLoopRunsTasksInOrderAndTheWatchdogWhenDue)
{
    LinkCheckEventLoop loop;
    std::vector<int> seen;
    uint64_t clock = 0;
    int ticks = 0;
    loop.setWatchdog([&] { ++ticks; }, 1500, [&] { return clock; });
    loop.post([&] { seen.push_back(1); });
    loop.post([&] { seen.push_back(2); });
    loop.pumpAll();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(ticks, 0);
    clock = 1499;
    EXPECT_FALSE(loop.pumpMessages());
    clock = 1500;
    EXPECT_TRUE(loop.pumpMessages());
    EXPECT_EQ(ticks, 1);

    // A wait ends early when a task arrives from another thread.
    const auto start = std::chrono::steady_clock::now();
    std::thread poster([&] { loop.post([&] { seen.push_back(3); }); });
    loop.waitForEvents(10000);
    poster.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    loop.pumpAll();
    EXPECT_EQ(seen.back(), 3);

    // A pause ends at the stop its waker asks for.
    std::atomic<bool> stop{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop = true;
        loop.wake();
    });
    const auto paused = std::chrono::steady_clock::now();
    loop.pause(30000, [&] { return stop.load(); });
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - paused, std::chrono::seconds(5));
}

} // namespace
} // namespace vtl::test
