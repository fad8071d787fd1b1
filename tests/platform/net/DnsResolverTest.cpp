// The resolver layer: the installed resolver answers, the system's resolves what needs no DNS
// server (an address written as numbers), and the status texts.
#include "platform/net/DnsResolver.h"
#include "support/FakeDnsResolver.h"
#include "support/TestUtil.h"

namespace vtl::test {
namespace {

TEST(DnsResolverTest, TheInstalledResolverAnswersUntilItGoes)
{
    const int32_t before = lookUpDns(u"mx.example.org", DnsRecordKind::MX);
    {
        FakeDnsResolver fake;
        fake.withMx("mx.example.org");
        fake.withAddress("a.example.org");
        EXPECT_EQ(lookUpDns(u"mx.example.org", DnsRecordKind::MX), dnsstatus::kOk);
        EXPECT_EQ(lookUpDns(u"a.example.org", DnsRecordKind::MX), dnsstatus::kNoRecords);
        EXPECT_EQ(lookUpDns(u"a.example.org", DnsRecordKind::A), dnsstatus::kOk);
        EXPECT_EQ(lookUpDns(u"other.example.org", DnsRecordKind::A), dnsstatus::kNameError);
        EXPECT_EQ(fake.queries.load(), 4);
    }
    EXPECT_EQ(lookUpDns(u"mx.example.org", DnsRecordKind::MX), before) << "the resolver before it is back";
}

TEST(DnsResolverTest, TheSystemResolverWithoutAServer)
{
    DnsResolver &system = systemDnsResolver();
    EXPECT_EQ(system.lookUp(u"127.0.0.1", DnsRecordKind::A), dnsstatus::kOk);
    // A name that no DNS name can be is refused before any query.
    EXPECT_EQ(system.lookUp(std::u16string_view(u"a\0b.example", 11), DnsRecordKind::A), dnsstatus::kNameError);
    EXPECT_EQ(system.lookUp(u"", DnsRecordKind::MX), dnsstatus::kNameError);
}

TEST(DnsResolverTest, StatusTexts)
{
    EXPECT_EQ(u8(dnsStatusText(dnsstatus::kNameError)), "DNS name does not exist");
    for (int32_t status : {dnsstatus::kTimeout, dnsstatus::kFormatError, dnsstatus::kServerFailure, dnsstatus::kRefused,
                           dnsstatus::kNoRecords}) {
        const char16_t *text = dnsStatusText(status);
        ASSERT_NE(text, nullptr) << status;
        EXPECT_NE(std::u16string_view(text).back(), u'.') << status;
    }
    EXPECT_EQ(dnsStatusText(0), nullptr);
    EXPECT_EQ(dnsStatusText(12345), nullptr);
}

} // namespace
} // namespace vtl::test
