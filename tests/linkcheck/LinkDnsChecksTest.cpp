// Host and e-mail links: the verdict of a look-up, the memory of hosts, the DNS threads and the
// check of the addresses of a mailto: link, against a fake resolver.
#include "core/Exception.h"
#include "linkcheck/LinkCheckFixture.h"
#include "support/FakeDnsResolver.h"
#include "support/TestUtil.h"

#include <chrono>
#include <thread>

namespace vtl::test {
namespace {

// Drives host and mailto: links through the DNS checks with a fake resolver and compares result
// code, status text and message. The fixture switches DNS checking on with a maximum of 0 threads,
// so a verdict is there as soon as the call returns; only the thread test raises the maximum. One
// args object holds the options for the links of a test, so a step that changes them also governs
// later steps. The resolver's query counts show whether an answer came from memory.
struct DnsOutcome {
    int32_t code;
    std::string status, message;
};

class LinkDnsChecksTest : public LinkCheckFixture {
protected:
    void SetUp() override
    {
        LinkCheckFixture::SetUp();
        args.dnsCheckEnabled = true;
        args.maxDnsThreads = 0;
    }
    // The array must forget args, which dies with the fixture. The threads are joined before the
    // queues are cleared, so none of them is still taking items while they are emptied, and the
    // base class goes last because the array is used until then.
    void TearDown() override
    {
        array.setRunningCheck(nullptr);
        array.joinDnsThreads();
        array.hostCheckQueue.clear();
        array.mailCheckQueue.clear();
        LinkCheckFixture::TearDown();
    }
    static DnsOutcome outcomeOf(const LinkClass &link)
    {
        StrStoreW status, message;
        link.getStatusTextLocked(status);
        link.getStringLocked(message, LinkClass::kMessage);
        return {link.getResultCode(), u8(status), u8(message)};
    }
    DnsOutcome checkLink(const char16_t *text)
    {
        auto link = makeLink(text);
        link->checkLink(args);
        return outcomeOf(*link);
    }
    DnsOutcome checkMail(const char16_t *text)
    {
        auto link = makeLink(text);
        link->checkEmailAddresses(args);
        return outcomeOf(*link);
    }
    static void expectOutcome(const DnsOutcome &got, const DnsOutcome &want, const std::string &what)
    {
        EXPECT_EQ(got.code, want.code) << what;
        EXPECT_EQ(got.status, want.status) << what;
        EXPECT_EQ(got.message, want.message) << what;
    }

    FakeDnsResolver dns;
    LinkCheckArgsClass args{array};
};

TEST_F(LinkDnsChecksTest, StatusTextsKeepTheirForm)
{
    const struct {
        int32_t status;
        const char *text;
    } cases[] = {
        {9003, "9003: DNS name does not exist"},
        {1460, "1460: The DNS query timed out"},
        {9501, "9501: No records of the kind asked for"},
        {-7, "-7"},
        {0, "0"},
    };
    for (const auto &c : cases) {
        // The old content must be replaced, not extended: status 0 has to give "0" and not "old0".
        StrStoreW text(u"old");
        EXPECT_EQ(u8(describeDnsStatus(text, c.status)), c.text) << c.status;
    }
}

// Sets the flags a look-up would leave and calls setDNSResult itself, so no query is made. The
// options and an empty host outrank the flags: the offline row has kDnsFailed set and still gets
// code 1, and the empty host is bad although kDnsResolved is set.
TEST_F(LinkDnsChecksTest, VerdictsOfALookUp)
{
    const struct {
        uint32_t flags;
        const char16_t *host;
        bool offline, dnsOn;
        int32_t mark;
        DnsOutcome want;
    } cases[] = {
        {linkflag::kDnsFailed,
         u"h.example",
         false,
         true,
         dnsmark::kBareHost,
         {30, "BAD - DNS", "DNS problem with \"h.example\" (9003: DNS name does not exist)"}},
        {linkflag::kDnsResolved, u"h.example", false, true, dnsmark::kFtp, {6, "DNS OK", "DNS only check"}},
        // Several kind bits: the first in the table's order wins.
        {linkflag::kDnsResolved,
         u"h.example",
         false,
         true,
         dnsmark::kRtsp | dnsmark::kTelnet,
         {16, "DNS OK", "DNS only check"}},
        {linkflag::kDnsResolved, u"", false, true, dnsmark::kGopher, {15, "BAD - hostname", "Can't get hostname."}},
        {linkflag::kDnsFailed, u"h.example", true, true, dnsmark::kMms, {1, "[not checked]", "In offline mode"}},
        {linkflag::kDnsFailed,
         u"h.example",
         false,
         false,
         dnsmark::kMms,
         {1, "[not checked]", "DNS checking disabled"}},
        {linkflag::kDnsTimedOut,
         u"h.example",
         false,
         true,
         dnsmark::kRtsp,
         {1, "[not checked]", "DNS timeout checking \"h.example\""}},
        {0, u"h.example", false, true, dnsmark::kRtsp, {1, "[not checked]", ""}},
    };
    for (const auto &c : cases) {
        auto link = makeLink(u"ftp://h.example/");
        // A leftover message shows that the verdict replaces it; the row without flags expects an
        // empty message.
        link->setStringLocked(u"earlier", LinkClass::kMessage);
        link->setFlags(c.flags);
        link->dnsStatus = 9003;
        args.offline = c.offline;
        args.dnsCheckEnabled = c.dnsOn;
        link->setDNSResult(&args, StrStoreW(c.host), c.mark);
        const std::string what = u8(c.host) + " " + std::to_string(c.mark);
        expectOutcome(outcomeOf(*link), c.want, what);
        // Says something only for the row that wants 30, since the second half is false for the
        // others. There kDnsFailed must be gone once the failure is reported.
        EXPECT_FALSE(link->hasFlags(linkflag::kDnsFailed) && c.want.code == 30) << "reported, then cleared";
        EXPECT_EQ(link->hasFlags(linkflag::kOffline), c.offline) << what;
    }

    // A mark without a kind bit is refused before the link changes.
    auto link = makeLink(u"ftp://h.example/");
    link->setFlags(linkflag::kDnsFailed);
    args.offline = false;
    args.dnsCheckEnabled = true;
    try {
        link->setDNSResult(&args, StrStoreW(u"h.example"), dnsmark::kMayQueue | dnsmark::kMailExchanger);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2012110506: Exception: 2012110507");
    }
    // The first row of the table showed the flag cleared with its report, so finding it still set
    // here proves the throw came first.
    EXPECT_TRUE(link->hasFlags(linkflag::kDnsFailed));
    expectOutcome(outcomeOf(*link), {1, "[not checked]", ""}, "no kind bit");
}

TEST_F(LinkDnsChecksTest, HostsAreRememberedAndFailuresAskedAgainNextRun)
{
    dns.withAddress("files.example.net");
    const DnsOutcome good{6, "DNS OK", "DNS only check"};
    expectOutcome(checkLink(u"ftp://files.example.net/a"), good, "first");
    // The host differs only in case and the path is another one; the count stays at 1, so the
    // memory goes by host without regard to case.
    expectOutcome(checkLink(u"ftp://FILES.example.net/b"), good, "second, from memory");
    EXPECT_EQ(dns.queriesFor("files.example.net"), 1);

    expectOutcome(checkLink(u"gopher://gone.example/"),
                  {15, "BAD - DNS", "DNS problem with \"gone.example\" (9003: DNS name does not exist)"}, "gone");
    checkLink(u"gopher://gone.example/x");
    EXPECT_EQ(dns.queriesFor("gone.example"), 1) << "failed hosts are remembered within a run";
    // Forgets failed hosts but not resolved ones: gone.example goes from 1 query to 2, while
    // files.example.net stays at 1 below.
    args.prepareRun();
    checkLink(u"gopher://gone.example/y");
    EXPECT_EQ(dns.queriesFor("gone.example"), 2) << "a new run asks again";
    checkLink(u"ftp://files.example.net/c");
    EXPECT_EQ(dns.queriesFor("files.example.net"), 1) << "hosts that resolved are kept";

    // Offline and with DNS checking off nothing is asked at all.
    args.offline = true;
    auto offline = makeLink(u"telnet://t.example.net");
    offline->checkLink(args);
    expectOutcome(outcomeOf(*offline), {1, "[not checked]", "In offline mode"}, "offline");
    EXPECT_TRUE(offline->hasFlags(linkflag::kOffline));
    args.offline = false;
    args.dnsCheckEnabled = false;
    expectOutcome(checkLink(u"gopher://g.example.net/"), {1, "[not checked]", "DNS checking disabled"}, "disabled");
    EXPECT_EQ(dns.queriesFor("t.example.net") + dns.queriesFor("g.example.net"), 0);

    // A mail-exchanger look-up consults only the hosts whose mail exchanger answered.
    args.dnsCheckEnabled = true;
    auto mail = makeLink(u"mailto:x@files.example.net");
    // The host is remembered from its address look-up, yet that does not count here: the one
    // earlier query is joined by one for MX and, as no mail exchanger is known, one for A, which
    // makes 3.
    mail->lookUpHost(&args, StrStoreW(u"files.example.net"), nullptr, dnsmark::kMailExchanger);
    EXPECT_EQ(dns.queriesFor("files.example.net"), 3) << "MX, then A";
    EXPECT_TRUE(mail->hasFlags(linkflag::kMxFallbackToA | linkflag::kDnsResolved));
}

TEST_F(LinkDnsChecksTest, ThreadsAreStartedForABacklogAndEndWhenIdle)
{
    std::vector<std::unique_ptr<LinkClass>> links;
    // Each item points to its link, so links must keep it alive until the item is done. The host
    // asked about is the one in the item, not the one in the URL.
    const auto queue = [&](const char16_t *host) {
        links.push_back(makeLink(u"ftp://x/"));
        array.hostCheckQueue.append(new DnsCheckItem{dnsmark::kFtp, links.back().get(), StrStoreW(host)});
    };
    args.maxDnsThreads = 2;
    queue(u"a.example");
    try {
        // There is an item and room for two threads, but the array has not been given a running
        // check yet; that is what the exception is about, although args is passed.
        LinkClass::createNewDNSThread(args);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2012120748: Exception: LinkClass::createNewDNSThread(): args is nullptr");
    }
    array.hostCheckQueue.clear();
    links.clear();

    // Each query takes 300 ms, which keeps a thread busy and the items behind it waiting while the
    // thread counts are compared.
    dns.delayMs = 300;
    array.setRunningCheck(&args);
    LinkClass::createNewDNSThread(args);
    EXPECT_EQ(array.dnsThreadCount.load(), 0) << "nothing queued";
    queue(u"a.example");
    LinkClass::createNewDNSThread(args);
    EXPECT_EQ(array.dnsThreadCount.load(), 1) << "a backlog with no thread";
    // The first item must have left the queue before more are added, or three would be waiting
    // where two are meant.
    ASSERT_TRUE(waitFor([&] { return dns.queries.load() == 1; }));
    queue(u"b.example");
    queue(u"c.example");
    LinkClass::createNewDNSThread(args);
    EXPECT_EQ(array.dnsThreadCount.load(), 1) << "two waiting while one thread runs";
    queue(u"d.example");
    LinkClass::createNewDNSThread(args);
    // With d there are b, c and d behind the one running thread, and three waiting is what it
    // takes for a second.
    EXPECT_EQ(array.dnsThreadCount.load(), 2) << "three waiting";
    queue(u"e.example");
    queue(u"f.example");
    queue(u"g.example");
    LinkClass::createNewDNSThread(args);
    EXPECT_EQ(array.dnsThreadCount.load(), 2) << "never beyond the maximum";

    // Every item gets its verdict on a thread; the threads end about 2 s after the last.
    ASSERT_TRUE(waitFor([&] { return array.countQueuedDnsWork(0) == 0; }));
    ASSERT_TRUE(waitFor([&] { return dns.queries.load() == 7; }));
    const auto lastQuery = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] { return array.dnsThreadCount.load() == 0; }, std::chrono::milliseconds(6000)));
    // Measured from the moment the seventh query was seen; 1500 ms leaves slack below the idle
    // time of about 2 s.
    EXPECT_GE(std::chrono::steady_clock::now() - lastQuery, std::chrono::milliseconds(1500));
    // Read only after the thread count is 0, when the threads are done with the links. The
    // resolver knows none of the hosts, so the ftp kind gives its failure code 7.
    for (const auto &link : links) {
        EXPECT_EQ(link->getResultCode(), 7);
        EXPECT_TRUE(link->hasFlags(linkflag::kDnsDone));
    }
    EXPECT_EQ(dns.mostAtOnce.load(), 2);
}

TEST_F(LinkDnsChecksTest, AddressesOfMailtoLinks)
{
    dns.withMx("mx.example.org");
    dns.withAddress("aonly.example.org");
    constexpr char kNoAt[] = "has a missing '@' (an '@' character must separate the local and domain parts)";
    const struct {
        const char16_t *link;
        // Code 10 is for links without a fault, 11 for those with one. Findings are joined with ",
        // " in the order of the addresses, and a good link with two addresses ends with their
        // number; the bad link with two addresses carries none.
        DnsOutcome want;
    } cases[] = {
        {u"mailto:a@mx.example.org", {10, "OK - Syntax and DNS", ""}},
        {u"  MAILTO:a@mx.example.org,b@mx.example.org", {10, "OK - Syntax and DNS", "2 addresses in link."}},
        // Each address's own look-up decides its finding, whatever the order.
        {u"mailto:a@mx.example.org,b@aonly.example.org",
         {10, "OK - Syntax and DNS",
          "No MX record for \"aonly.example.org\" (had to fall back to A record), 2 addresses in link."}},
        {u"mailto:b@aonly.example.org,a@mx.example.org",
         {10, "OK - Syntax and DNS",
          "No MX record for \"aonly.example.org\" (had to fall back to A record), 2 addresses in link."}},
        {u"mailto:x@nx.example.org?subject=hi",
         {11, "BAD - DNS",
          "ignored '?' and everything after, DNS problem with \"nx.example.org\" (9003: DNS name does not exist)"}},
        {u"mailto:nobody.example.com", {11, "BAD - Syntax", std::string("\"nobody.example.com\" ") + kNoAt}},
        {u"mailto:nobody,x@nx.example.org",
         {11, "BAD - Syntax, DNS",
          std::string("\"nobody\" ") + kNoAt +
              ", DNS problem with \"nx.example.org\" (9003: DNS name does not exist)"}},
        {u"mailto:x%40mx.example.org", {10, "OK - Syntax and DNS", "Decoded: x@mx.example.org"}},
        {u"mailto:x%40mx.example.org+",
         {11, "BAD - Syntax",
          "Decoded: x@mx.example.org , \"x@mx.example.org \" "
          "has a domain part that contains one or more invalid characters"}},
        {u"mailto:a@mx.example.org,", {11, "BAD - Syntax", std::string("\"\" ") + kNoAt}},
        // A comma that begins the rest does not split it.
        {u"mailto:,a@mx.example.org", {11, "BAD - Syntax", ""}},
        {u"news:a@mx.example.org", {1, "[not checked]", ""}},
    };
    for (const auto &c : cases) {
        const DnsOutcome got = checkMail(c.link);
        // Only the start of this message is compared, not the table's empty text: the quoted
        // address begins with the comma, so the whole rest was taken as one address.
        if (std::u16string_view(c.link) == u"mailto:,a@mx.example.org") {
            EXPECT_EQ(got.code, 11);
            EXPECT_EQ(got.message.rfind("\",a@mx.example.org\" ", 0), 0u) << got.message;
            continue;
        }
        expectOutcome(got, c.want, u8(c.link));
    }
    EXPECT_EQ(dns.queriesFor("mx.example.org"), 1) << "a mail exchanger that answered is remembered";

    // Without look-ups only the syntax counts, and nothing is asked.
    const int asked = dns.queries.load();
    args.offline = true;
    expectOutcome(checkMail(u"mailto:a@elsewhere.org"), {10, "OK - Syntax only", ""}, "offline");
    args.offline = false;
    args.dnsCheckEnabled = false;
    expectOutcome(checkMail(u"mailto:a@elsewhere.org,b@elsewhere.org"),
                  {10, "OK - Syntax only", "2 addresses in link."}, "DNS off");
    EXPECT_EQ(dns.queries.load(), asked);
}

} // namespace
} // namespace vtl::test
