// Host names and mailto: links checked by a host's type-7 jobs against a fake resolver, read back
// through the link exports; DNS threads end with the run.
#include "api/LinkCheckTestUtil.h"
#include "support/ApiTestUtil.h"
#include "support/FakeDnsResolver.h"

#include <string>
#include <vector>

namespace vtl::test {
namespace {

class LinkDnsExportsTest : public AttachedEngine {
protected:
    // A validator that checks without pause, DNS checking on, the given number of DNS threads.
    int32_t validator(int32_t dnsThreads)
    {
        const int32_t handle = newLinkValidator(0);
        EXPECT_EQ(VTLSetFlag(handle, VTL_VF_LINK_CHECKING, 0x10, 1), 0);
        static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator))->linkChecking.numMaxDnsThreads =
            dnsThreads;
        return handle;
    }
    static void run(int32_t handle) { ASSERT_EQ(VTLRunJob(nullptr, handle, newLinkJob(nullptr), 1), 0); }

    void expectLink(const std::u16string &link, int32_t code, const std::string &status, const std::string &message)
    {
        EXPECT_EQ(linkCodeOf(link), code) << u8(link);
        EXPECT_EQ(linkStatusOf(link), status) << u8(link);
        EXPECT_EQ(linkMessageOf(link), message) << u8(link);
    }

    FakeDnsResolver dns;
};

TEST_F(LinkDnsExportsTest, HostNamesAndOtherSchemesAreLookedUp)
{
    dns.withAddress("files.example.net");
    // Look-ups on this thread: an idle DNS thread would hold each run up for its pause.
    const int32_t checker = validator(0);

    const int32_t host = VTLSetString3W(VTL_LINK_ADD_HELD, u"nohost.test");
    ASSERT_GE(host, 0);
    ASSERT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, static_cast<uint32_t>(host), VTL_LINK_HOST_ONLY, 1), 0);
    ASSERT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, static_cast<uint32_t>(host), VTL_LINK_HELD, 0), 0);
    VTLSetString3W(VTL_LINK_ADD, u"ftp://files.example.net/x");
    run(checker);
    expectLink(u"nohost.test", 30, "BAD - DNS", "DNS problem with \"nohost.test\" (9003: DNS name does not exist)");
    expectLink(u"ftp://files.example.net/x", 6, "DNS OK", "DNS only check");

    // A later run answers the same host from memory.
    VTLSetString3W(VTL_LINK_ADD, u"ftp://files.example.net/y");
    run(checker);
    expectLink(u"ftp://files.example.net/y", 6, "DNS OK", "DNS only check");
    EXPECT_EQ(dns.queriesFor("files.example.net"), 1);

    // Neither with DNS checking off nor offline is anything asked.
    const int asked = dns.queries.load();
    ASSERT_EQ(VTLSetFlag(checker, VTL_VF_LINK_CHECKING, 0x10, 0), 0);
    VTLSetString3W(VTL_LINK_ADD, u"gopher://g.example.net/");
    run(checker);
    expectLink(u"gopher://g.example.net/", 1, "[not checked]", "DNS checking disabled");
    ASSERT_EQ(VTLSetFlag(checker, VTL_VF_LINK_CHECKING, 0x10, 1), 0);
    ASSERT_EQ(VTLSetFlag(checker, VTL_VF_HTTP, 0x20000, 1), 0);
    VTLSetString3W(VTL_LINK_ADD, u"telnet://t.example.net");
    run(checker);
    expectLink(u"telnet://t.example.net", 1, "[not checked]", "In offline mode");
    EXPECT_EQ(dns.queries.load(), asked);
}

TEST_F(LinkDnsExportsTest, MailtoLinks)
{
    dns.withMx("mx.example.org");
    dns.withAddress("aonly.example.org");
    // The addresses are checked on DNS threads.
    const int32_t checker = validator(15);
    const std::string fallback =
        "No MX record for \"aonly.example.org\" (had to fall back to A record), 2 addresses in link.";
    const std::u16string noAt = u"mailto:nobody.example.com";
    const std::u16string both[] = {u"mailto:a@mx.example.org,b@aonly.example.org",
                                   u"mailto:b@aonly.example.org,a@mx.example.org"};
    const std::u16string query = u"mailto:x@nx.example.org?subject=hi";
    for (const std::u16string &link : {noAt, both[0], both[1], query})
        VTLSetString3W(VTL_LINK_ADD, link.c_str());
    run(checker);
    expectLink(noAt, 11, "BAD - Syntax",
               "\"nobody.example.com\" has a missing '@' (an '@' character must separate the local and domain parts)");
    for (const std::u16string &link : both)
        expectLink(link, 10, "OK - Syntax and DNS", fallback);
    expectLink(query, 11, "BAD - DNS",
               "ignored '?' and everything after, DNS problem with \"nx.example.org\" (9003: DNS name does not exist)");
    EXPECT_EQ(state().linkArray.dnsThreadCount.load(), 0);

    // With syntax checking off the address is not looked at.
    const int32_t unchecked = validator(0);
    ASSERT_EQ(VTLSetFlag(unchecked, VTL_VF_LINK_CHECKING, 0x8000, 1), 0);
    // Checked afresh: the same link's index, its results dropped, queued again.
    const uint32_t again = static_cast<uint32_t>(VTLSetString3W(VTL_LINK_ADD, noAt.c_str()));
    ASSERT_EQ(VTLSetInteger6(VTL_LINK_RESET, again, 1), 0);
    ASSERT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, again, VTL_LINK_QUEUED, 0), 0);
    ASSERT_EQ(VTLSetFlag6(VTL_LINK_FLAGS, again, VTL_LINK_HELD, 0), 0);
    run(unchecked);
    expectLink(noAt, 10, "OK", "Note: Email address syntax checking is disabled.");
}

TEST_F(LinkDnsExportsTest, LookUpsRunOnDnsThreadsThatEndWithTheRun)
{
    dns.delayMs = 150;
    std::vector<std::u16string> links;
    for (int i = 0; i < 10; ++i) {
        const std::string host = "h" + std::to_string(i) + ".example.net";
        dns.withAddress(host);
        links.push_back(fromUtf8("ftp://" + host + "/"));
        VTLSetString3W(VTL_LINK_ADD, links.back().c_str());
    }
    run(validator(15));
    EXPECT_GT(dns.mostAtOnce.load(), 1);
    EXPECT_EQ(VTLGetInteger3EZ(VTL_EI_RUNNING_LINK_CHECKS), 0);
    EXPECT_EQ(state().linkArray.dnsThreadCount.load(), 0);
    for (const std::u16string &link : links)
        EXPECT_EQ(linkCodeOf(link), 6) << u8(link);

    // Without DNS threads every query is made on the link-check thread, one after the other.
    VTLSetInteger3(VTL_EI_LINK_COUNT, 0);
    dns.mostAtOnce = 0;
    dns.queries = 0;
    for (const std::u16string &link : links)
        VTLSetString3W(VTL_LINK_ADD, link.c_str());
    dns.askingThreads.clear();
    run(validator(0));
    EXPECT_EQ(dns.queries.load(), 10);
    EXPECT_EQ(dns.mostAtOnce.load(), 1);
    EXPECT_EQ(dns.askingThreads.size(), 1u) << "the link-check thread alone";
    for (const std::u16string &link : links)
        EXPECT_EQ(linkCodeOf(link), 6) << u8(link);
}

} // namespace
} // namespace vtl::test
