// The link array: one record per URL, the pending queue, the count of links done, the hand-back of
// unfinished work, and the HTTP client pool with its watchdog.
#include "linkcheck/LinkCheckFixture.h"
#include "support/TestUtil.h"

namespace vtl::test {
namespace {

using LinksArrayTest = LinkCheckFixture;

// A client that stays busy until the test says otherwise, and counts its aborts.
struct FakeClient : LinkHttpClient {
    // The pool asks this before it reuses a slot. The client reports busy until a test sets the
    // field by hand.
    bool isIdle() const override { return idle; }
    void abort() override { ++aborts; }
    bool idle = false;
    int aborts = 0;
};

// The fake time in milliseconds: a step of 31000 passes a time-out of 30 s. It sits at namespace
// scope so that the lambda given to tickFunction can read it without a capture.
uint64_t g_fakeNow = 0;

TEST_F(LinksArrayTest, OneRecordPerUrl)
{
    EXPECT_EQ(add(u"http://Example.COM/a?x=1#top"), 0);
    // Index 0 again means that the case of the host, the query and the fragment make no difference
    // to which record a URL belongs to. The case of the path does, as the next line shows.
    EXPECT_EQ(add(u"http://example.com/a"), 0) << "the same URL once normalised";
    EXPECT_EQ(add(u"http://example.com/A"), 1) << "paths keep their case";
    EXPECT_EQ(array.countLinks(), 2);
    EXPECT_EQ(array.pendingQueue.count(), 2) << "the second record was dropped, not queued";

    std::shared_lock lock(array.arrayLock);
    const LinkClass *first = array.findLink(u"http://example.com/a#other");
    ASSERT_NE(first, nullptr);
    // The record keeps the spelling of the first add, since the later URL with the same key was
    // dropped.
    EXPECT_EQ(u8(first->sourceText()), "http://Example.COM/a?x=1#top");
    EXPECT_EQ(array.findLink(u"http://example.com/b"), nullptr);
    EXPECT_EQ(array.findLink(u""), nullptr);
    EXPECT_EQ(array.getLinkAt(1), array.findLink(u"http://example.com/A"));
    EXPECT_EQ(array.getLinkAt(2), nullptr);

    // addLink takes the address of a pointer, so a null link has to be passed through a variable.
    LinkClass *none = nullptr;
    try {
        array.addLink(&none);
        FAIL() << "a null link was taken";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2012120756: Exception: link is nullptr");
    }
}

TEST_F(LinksArrayTest, QueueingAndTheCountOfLinksDone)
{
    add(u"news:a");
    add(u"news:b");
    add(u"news:held", linkflag::kHeld);
    EXPECT_EQ(array.pendingQueue.count(), 2) << "a held link waits";
    LinkClass *held = array.getLinkAt(2);
    // Queueing a held link does nothing, not even setting kQueued. Once kHeld is cleared, the
    // first call queues it and the second finds it queued already: 2 + 1 = 3.
    array.queueLink(held, false);
    EXPECT_FALSE(held->hasFlags(linkflag::kQueued));
    held->clearFlags(linkflag::kHeld);
    array.queueLink(held, false);
    array.queueLink(held, false);
    EXPECT_EQ(array.pendingQueue.count(), 3) << "queued once";

    std::shared_lock lock(array.arrayLock);
    EXPECT_EQ(array.countLinksDone(), 0);
    LinkClass *taken = array.takeNextLink();
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->hasFlags(linkflag::kTaken));
    array.takeNextLink();
    EXPECT_EQ(array.countLinksDone(), 2);
    // Handed back while the run still counts it done: the count does not go down.
    array.queueLink(taken, true);
    EXPECT_EQ(array.countLinksDone(), 2);
    // The exclusive lock is taken further down on this same thread, which would wait for itself if
    // the shared lock were still held.
    lock.unlock();

    array.dnsHostsFailed.add(u"gone.example", StringArrayStore::kAppend);
    // The same link goes into both DNS queues, so clearLinkCache has an entry to remove from each
    // of them besides the pending queue.
    array.mailCheckQueue.append(taken);
    array.hostCheckQueue.append(new DnsCheckItem{132, taken, StrStoreW(u"h")});
    std::unique_lock exclusive(array.arrayLock);
    array.clearLinkCache();
    EXPECT_EQ(array.countLinks(), 0);
    EXPECT_EQ(array.dnsHostsFailed.inarray, 0) << "the hosts looked up go with the links";
    EXPECT_EQ(array.pendingQueue.count(), 0);
    EXPECT_EQ(array.countQueuedDnsWork(0), 0) << "no queue keeps pointing at a link that went";
    EXPECT_EQ(array.countLinksDone(), 0);
}

TEST_F(LinksArrayTest, DnsWorkIsHandedBackToThePendingQueue)
{
    add(u"mailto:a@b.example");
    add(u"ftp://h.example/");
    LinkClass *mail = array.takeNextLink();
    LinkClass *ftp = array.takeNextLink();
    array.mailCheckQueue.append(mail);
    array.hostCheckQueue.append(new DnsCheckItem{5, ftp, StrStoreW(u"h.example")});
    EXPECT_EQ(array.countQueuedDnsWork(0), 2);
    // Both links have left the pending queue, so it is the two DNS entries that keep the check
    // from being idle.
    EXPECT_FALSE(array.isLinkCheckIdle());

    LinkCheckArgsClass args(array);
    array.setRunningCheck(&args);
    array.handOffDnsQueues(3);
    // args is a local, while the array belongs to the fixture and lives longer, so its pointer has
    // to be taken back before args goes out of scope.
    array.setRunningCheck(nullptr);
    EXPECT_EQ(args.dnsItemsHandedBack.load(), 2);
    EXPECT_EQ(array.countQueuedDnsWork(0), 0);
    EXPECT_EQ(array.pendingQueue.count(), 2);
    EXPECT_TRUE(array.pendingQueue.contains(mail));
    EXPECT_TRUE(array.pendingQueue.contains(ftp));
    // Two links are pending again and the check still counts as idle: waiting links do not make it
    // busy, outstanding DNS work does.
    EXPECT_TRUE(array.isLinkCheckIdle());
}

TEST_F(LinksArrayTest, ThePoolHandsOutFreshClientsAndTheWatchdogAbortsSlowOnes)
{
    g_fakeNow = 1000000;
    array.tickFunction = [] { return g_fakeNow; };
    array.httpClientFactory = []() -> std::unique_ptr<LinkHttpClient> { return std::make_unique<FakeClient>(); };
    // The downcast holds because the factory above makes nothing but FakeClient. The argument 2 is
    // the limit on the pool, so a third request finds no slot.
    auto *first = static_cast<FakeClient *>(array.getAvailableHttpCli(2));
    auto *second = static_cast<FakeClient *>(array.getAvailableHttpCli(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(array.getAvailableHttpCli(2), nullptr) << "both slots busy";
    EXPECT_EQ(array.httpClientsInUse.load(), 2);
    HttpCliSlotClass *slot = first->slot;
    EXPECT_EQ(slot->slotFlags, 0u) << "no longer fresh";

    // A finished slot with an idle client is replaced by a new client.
    slot->slotFlags |= HttpCliSlotClass::kSlotFinished;
    first->idle = true;
    // The new client takes the place of the first one, so neither first nor slot may be used after
    // this call.
    auto *third = static_cast<FakeClient *>(array.getAvailableHttpCli(2));
    ASSERT_NE(third, nullptr);
    ASSERT_NE(third->slot, nullptr);
    third->slot->slotFlags |= HttpCliSlotClass::kSlotFinished;
    third->idle = true;

    // The time-out is 30 s: aborted once after it, discarded after 65 s.
    add(u"http://h/slow");
    LinkClass *link = array.takeNextLink();
    second->slot->link = link;
    // The second client started at 1000000. It is checked at 31 s (aborted and marked), at 41 s
    // (the mark prevents another abort) and at 71 s (past 65 s, discarded).
    g_fakeNow += 31000;
    array.abortHttp_Timeouts(30);
    EXPECT_EQ(second->aborts, 1);
    EXPECT_TRUE(second->slot->slotFlags & HttpCliSlotClass::kSlotTimedOut);
    g_fakeNow += 10000;
    array.abortHttp_Timeouts(30);
    EXPECT_EQ(second->aborts, 1) << "aborted once";
    const size_t before = array.httpClientSlots.size();
    g_fakeNow += 30000;
    array.abortHttp_Timeouts(30);
    // Discarding empties the entry and keeps the vector's length, so a loop over the slots has to
    // skip null pointers.
    EXPECT_EQ(array.httpClientSlots.size(), before);
    int live = 0;
    for (const auto &s : array.httpClientSlots)
        live += s != nullptr;
    EXPECT_EQ(live, 1) << "the timed-out slot is gone";

    // A stop hands the link of a running request back and aborts it.
    auto *busy = static_cast<FakeClient *>(array.getAvailableHttpCli(2));
    ASSERT_NE(busy, nullptr);
    busy->slot->link = link;
    array.requeueActiveRequests();
    EXPECT_EQ(busy->aborts, 1);
    EXPECT_TRUE(busy->slot->slotFlags & HttpCliSlotClass::kSlotRequeued);
    EXPECT_TRUE(array.pendingQueue.contains(link));
    // kSlotRequeued makes the second call pass over the slot. Otherwise the client would be
    // aborted again.
    array.requeueActiveRequests();
    EXPECT_EQ(busy->aborts, 1) << "once";
    EXPECT_EQ(array.pendingQueue.count(), 1);
}

} // namespace
} // namespace vtl::test
