#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "platform/url/UrlHost.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl {
namespace {

using test::u8;

std::string hostStatusText(const ErrorStoreW *status)
{
    StrStoreW out;
    return status ? u8(status->getErrorText(out)) : std::string();
}

TEST(UrlHost, ParseUrlHost)
{
    struct Case {
        const char16_t *text;
        bool ok;
        const char16_t *expected; // the host, or the complaint
    } cases[] = {
        {u"", false, u"host is missing"},
        {u"[::1", false, u"host starts with '[' but has missing ']'"},
        {u"[", false, u"host starts with '[' but has missing ']'"},
        {u"[::1]", true, u"[::1]"},
        {u"[0:0:0:0:0:0:0:1]", true, u"[::1]"},
        {u"[1:2:3:4:5:6:7:8:9]", false, u"IPv6 address has too many pieces"},
        {u"[:1]", false, u"IPv6 address starts with \":\" instead of \"::\""},
        {u"[1::2::3]", false, u"IPv6 address has invalid ':' character"},
        {u"[1:]", false, u"IPv6 address has invalid ':' at end"},
        {u"[12345::]", false, u"IPv6 address has invalid character"},
        {u"[1:2]", false, u"IPv6 address does not have 8 pieces"},
        {u"[]", false, u"IPv6 address does not have 8 pieces"},
        {u"[::ffff:1.2.3.4]", true, u"[::ffff:102:304]"},
        {u"[::1.2.3]", false, u"IPv4 part of IPv6 address does not have enough dots"},
        {u"[::1.2x]", false, u"IPv4 part of IPv6 address does not have enough dots"},
        {u"[::1.2.3.04]", false, u"an IPv4 part of IPv6 address has a leading zero or is greater than 255"},
        {u"[::1.2.3.256]", false, u"an IPv4 part of IPv6 address has a leading zero or is greater than 255"},
        {u"[::1.2.3.4.5]", false, u"parse error in IPv4 part of IPv6 address"},
        {u"[::1.2.3.x]", false, u"IPv6 address has invalid character where ASCII digit expected"},
        {u"[::.1]", false, u"IPv6 address has invalid '.' character"},
        {u"[1:2:3:4:5:6:7:1.2.3.4]", false, u"IPv6 address has too many pieces"},
        {u"[1:2:3:4:5:6:1.2.3.4]", true, u"[1:2:3:4:5:6:102:304]"},
        {u"[ABCD:0:0:1::]", true, u"[abcd:0:0:1::]"},
        {u"a%zzb", false, u"host contains bad % encoding(s)"},
        // The characters beside an escape keep their values.
        {u"%41\u0101", true, u"xn--a-oha"},
        {u"%41\u00FC", true, u"xn--a-eha"},
        {u"\u4F8B\u3048%2Ejp", true, u"xn--r8jz45g.jp"},
        {u"%FC", false, u"error in domain name"}, // the lone byte FC is no UTF-8
        {u"%41b.Example", true, u"ab.example"},
        {u"b\u00FCcher.example", true, u"xn--bcher-kva.example"},
        {u"\U0001F4A9", true, u"xn--ls8h"},
        {u"%F0%9F%92%A9.la", true, u"xn--ls8h.la"},
        {u"a+b", true, u"a+b"},
        {u"a b", false, u"host contains invalid character"},
        {u"a%20b", false, u"host contains invalid character"},
        {u"a%2fb", false, u"host contains invalid character"},
        {u"a..b", false, u"domain contains a label of 0 length (perhaps an invalid '..' sequence)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        StrStoreW out(u"old");
        ErrorStoreW *status = nullptr;
        EXPECT_EQ(parseUrlHost(out, c.text, &status), c.ok);
        if (c.ok) {
            EXPECT_EQ(u8(out), u8(c.expected));
            EXPECT_EQ(status, nullptr);
        } else {
            EXPECT_TRUE(out.isEmpty());
            EXPECT_EQ(hostStatusText(status), u8(c.expected));
        }
        delete status;
    }
}

TEST(UrlHost, SerializeIPv6Address)
{
    struct Case {
        uint32_t pieces[8];
        const char16_t *expected;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, u"::"},
        {{1, 0, 0, 0, 0, 0, 0, 0}, u"1::"},
        {{0, 0, 0, 0, 0, 0, 0, 1}, u"::1"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, u"1:2:3:4:5:6:7:8"},
        {{1, 0, 2, 0, 3, 0, 4, 0}, u"1:0:2:0:3:0:4:0"},
        {{1, 0, 0, 2, 0, 0, 0, 3}, u"1:0:0:2::3"},   // the longer run
        {{1, 0, 0, 2, 0, 0, 3, 4}, u"1::2:0:0:3:4"}, // the first of two equal runs
        {{0xABCD, 0x0EF, 0, 0, 0, 0, 0xFFFF, 0}, u"abcd:ef::ffff:0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.expected));
        StrStoreW out(u"old");
        EXPECT_EQ(u8(serializeIPv6Address(out, c.pieces, 0)), u8(c.expected));
        EXPECT_EQ(u8(serializeIPv6Address(out, c.pieces, kIPv6Brackets)), "[" + u8(c.expected) + "]");
    }
}

TEST(UrlHost, ParseIPv6WithoutSlotAndAppendHost)
{
    uint32_t pieces[8];
    EXPECT_TRUE(parseIPv6Address(pieces, u"1::2", -1, nullptr));
    EXPECT_EQ(pieces[0], 1u);
    EXPECT_EQ(pieces[7], 2u);
    EXPECT_FALSE(parseIPv6Address(pieces, u"1::2::", -1, nullptr));
    // The count limits the text.
    EXPECT_TRUE(parseIPv6Address(pieces, u"::1]", 3, nullptr));
    EXPECT_FALSE(parseIPv6Address(pieces, nullptr, -1, nullptr));

    StrStoreW out(u"x");
    const StrStoreW bare(u"0:0:0:0:0:0:0:1"), bracketed(u"[::1]"), name(u"h.example");
    EXPECT_EQ(u8(appendUrlHost(out, &bare, 0)), "[::1]");
    EXPECT_EQ(u8(appendUrlHost(out, &bracketed, kHostAppend)), "[::1][::1]");
    EXPECT_EQ(u8(appendUrlHost(out, &name, 0)), "h.example");
    EXPECT_EQ(u8(appendUrlHost(out, nullptr, kHostAppend)), "h.example");
    EXPECT_EQ(u8(appendUrlHost(out, nullptr, 0)), "");
}

} // namespace
} // namespace vtl
