#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "platform/Idn.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl {
namespace {

using test::u8;

std::string statusText(const ErrorStoreW *status)
{
    StrStoreW out;
    return status ? u8(status->getErrorText(out)) : std::string();
}

TEST(Idn, DomainToAscii)
{
    const std::u16string label63(63, u'a');
    const std::u16string label64(64, u'a');
    // Four labels of 63 and three dots: 255 characters.
    const std::u16string tooLong = label63 + u"." + label63 + u"." + label63 + u"." + label63;
    const std::u16string longest = std::u16string(61, u'a') + u"." + label63 + u"." + label63 + u"." + label63;
    struct Case {
        std::u16string domain;
        bool ok;
        const char16_t *expected; // the ASCII form, or the complaint
    } cases[] = {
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
        {u"a\uE000b.com", false, u"error in domain name"},      // private use is prohibited
        {std::u16string(u"a") + char16_t(0xD800) + u"b.com", false, u"error in domain name"}, // half a character
        {u"\u0221x.com", false, u"error in domain name"},       // unassigned in Unicode 3.2
        {u"a b.com", true, u"a b.com"},                         // left to the host checks
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.domain));
        StrStoreW out(u"old");
        ErrorStoreW *status = nullptr;
        EXPECT_EQ(domainToAscii(out, c.domain.c_str(), false, true, &status), c.ok);
        if (c.ok) {
            EXPECT_EQ(u8(out), u8(c.expected ? std::u16string(c.expected) : c.domain));
            EXPECT_EQ(status, nullptr);
        } else {
            EXPECT_TRUE(out.isEmpty());
            EXPECT_EQ(statusText(status), u8(c.expected));
        }
        delete status;
    }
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
    EXPECT_EQ(statusText(status), "error in domain name; error in domain name");
    delete status;

    // Without a slot the failure is only the result.
    EXPECT_FALSE(domainToAscii(out, u"a..b", false, true, nullptr));
}

} // namespace
} // namespace vtl
