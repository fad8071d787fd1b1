#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "platform/url/Idn.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtl {
namespace {

using test::u8;

std::string idnStatusText(const ErrorStoreW *status)
{
    StrStoreW out;
    return status ? u8(status->getErrorText(out)) : std::string();
}

struct IdnCase {
    std::u16string domain;
    bool ok;
    const char16_t *expected; // the ASCII form (null: the domain itself), or the complaint
};

// Each case through the conversion: its ASCII form and no complaint, or one complaint and an
// empty output.
template <typename Convert>
void expectConversions(const std::vector<IdnCase> &cases, Convert convert)
{
    for (const IdnCase &c : cases) {
        SCOPED_TRACE(u8(c.domain));
        StrStoreW out(u"old");
        ErrorStoreW *status = nullptr;
        EXPECT_EQ(convert(out, c.domain.c_str(), &status), c.ok);
        if (c.ok) {
            EXPECT_EQ(u8(out), u8(c.expected ? std::u16string(c.expected) : c.domain));
            EXPECT_EQ(status, nullptr);
        } else {
            EXPECT_TRUE(out.isEmpty());
            EXPECT_EQ(idnStatusText(status), u8(c.expected));
        }
        delete status;
    }
}

TEST(Idn, DomainToAscii)
{
    const std::u16string label63(63, u'a');
    const std::u16string label64(64, u'a');
    // Four labels of 63 and three dots: 255 characters.
    const std::u16string tooLong = label63 + u"." + label63 + u"." + label63 + u"." + label63;
    const std::u16string longest = std::u16string(61, u'a') + u"." + label63 + u"." + label63 + u"." + label63;
    expectConversions(
        {
            {u"b\u00FCcher.example", true, u"xn--bcher-kva.example"},
            {u"EXAMPLE.com", true, u"example.com"},
            {u"M\u00FCnchen.DE", true, u"xn--mnchen-3ya.de"},
            {u"\u4F8B\u3048.\u30C6\u30B9\u30C8", true, u"xn--r8jz45g.xn--zckzah"},
            // Ideographic and fullwidth full stops separate labels as "." does.
            {u"\u4F8B\u3048\u3002\u30C6\u30B9\u30C8", true, u"xn--r8jz45g.xn--zckzah"},
            {u"\u4F8B\u3048\uFF0E\u30C6\u30B9\u30C8", true, u"xn--r8jz45g.xn--zckzah"},
            // A right-to-left label beside a left-to-right one: the bidi rule holds per label.
            {u"\u0645\u062B\u0627\u0644.example", true, u"xn--mgbh0fb.example"},
            {u"\u0645\u062B\u0627\u0644a.example", false, u"error in domain name"},
            // Nameprep passes, but the ASCII form would be longer than a label may be.
            {std::u16string(60, u'\u00FC') + u".com", false, u"punycode conversion of a label failed"},
            {u"a..b", false, u"domain contains a label of 0 length (perhaps an invalid '..' sequence)"},
            {u".a", false, u"domain contains a label of 0 length (perhaps an invalid '..' sequence)"},
            {label63 + u".com", true, nullptr},
            {label64 + u".com", false, u"domain contains a label greater than 63 characters"},
            {longest, true, nullptr},
            {tooLong, false, u"domain length (excluding root label and its dot) exceeds 253 characters"},
            // The root label of a fully qualified name is allowed and not counted.
            {u"example.com.", true, u"example.com."},
            {longest + u".", true, nullptr},
            {u"a\uE000b.com", false, u"error in domain name"}, // private use is prohibited
            {std::u16string(u"a") + char16_t(0xD800) + u"b.com", false, u"error in domain name"}, // half a character
            {u"\u0221x.com", false, u"error in domain name"}, // unassigned in Unicode 3.2
            {u"a b.com", true, u"a b.com"},                   // left to the host checks
        },
        [](StrStoreW &out, const char16_t *domain, ErrorStoreW **status) {
            return domainToAscii(out, domain, false, true, status);
        });
}

TEST(Idn, LengthsUncheckedAndStd3Rules)
{
    StrStoreW out;
    ErrorStoreW *status = nullptr;
    EXPECT_TRUE(domainToAscii(out, u"a..b", false, false, &status));
    EXPECT_EQ(u8(out), "a..b");
    EXPECT_TRUE(domainToAscii(out, u"a_b.com", false, true, &status));
    EXPECT_EQ(status, nullptr);

    EXPECT_FALSE(domainToAscii(out, u"a_b.com", true, true, &status));
    EXPECT_FALSE(domainToAscii(out, u"-ab.com", true, true, &status));
    EXPECT_TRUE(domainToAscii(out, u"a-b.B\u00FCcher.com", true, true, &status));
    EXPECT_EQ(u8(out), "a-b.xn--bcher-kva.com");
    // A second complaint is joined to the first.
    EXPECT_EQ(idnStatusText(status), "error in domain name; error in domain name");
    delete status;

    // Without a slot the failure is only the result.
    EXPECT_FALSE(domainToAscii(out, u"a..b", false, true, nullptr));
}

// URL hosts follow today's URL Standard (UTS #46, nontransitional) where IDNA 2003 refuses or
// maps differently.
TEST(Idn, UrlDomainToAscii)
{
    expectConversions(
        {
            {u"\U0001F4A9", true, u"xn--ls8h"}, // unassigned in Unicode 3.2
            {u"\U0001F4A9.LA", true, u"xn--ls8h.la"},
            {u"fa\u00DF.de", true, u"xn--fa-hia.de"}, // kept, not mapped to "ss"
            {u"B\u00FCcher.Example", true, u"xn--bcher-kva.example"},
            {u"\u4F8B\u3048\u3002\u30C6\u30B9\u30C8", true, u"xn--r8jz45g.xn--zckzah"},
            {u"EXAMPLE.com", true, u"example.com"},
            {u"exa_mple.com", true, u"exa_mple.com"},
            {u"-a-.com", true, u"-a-.com"},                                         // hyphens are the caller's
            {u"\u0645\u062B\u0627\u0644a.example", false, u"error in domain name"}, // bidi rule
            {u"a\uE000b.com", false, u"error in domain name"},
            {std::u16string(u"a") + char16_t(0xD800) + u"b.com", false, u"error in domain name"},
            {u"a..b", false, u"domain contains a label of 0 length (perhaps an invalid '..' sequence)"},
            {std::u16string(64, u'a') + u".com", false, u"domain contains a label greater than 63 characters"},
            {std::u16string(64, u'\u00FC') + u".com", false, u"domain contains a label greater than 63 characters"},
        },
        &urlDomainToAscii);
}

} // namespace
} // namespace vtl
