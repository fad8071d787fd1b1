/*
 * Feeds Set-Cookie values and URLs to a cookie jar and checks which cookies come back, in which
 * order and for how long, after testing the URL and date parsing alone. The time is an argument of
 * each setting and reading, so expiry is reached by adding seconds to kNow and not by waiting.
 * Reading is not neutral: getCookies drops expired cookies and marks the ones it returns as used,
 * so an earlier query can change a later result.
 */
#include "platform/net/CookieJar.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace vtl {
namespace {

using test::u8;

constexpr int64_t kNow = 1'600'000'000; // 2020-09-13

TEST(CookieUrl, SplitsSchemeHostAndPath)
{
    // Scheme and host come out in lower case; user, port, IPv6 brackets, the final dot, query and
    // fragment are dropped, and a missing path becomes /.
    struct Case {
        const char16_t *url;
        bool ok;
        const char16_t *scheme, *host, *path;
    } cases[] = {
        {u"http://Example.COM/a/b?q=1#f", true, u"http", u"example.com", u"/a/b"},
        {u"HTTPS://user:pw@www.example.com:8443", true, u"https", u"www.example.com", u"/"},
        {u"https://example.com?x", true, u"https", u"example.com", u"/"},
        {u"http://[::1]:80/x", true, u"http", u"::1", u"/x"},
        {u"http://example.com./p/", true, u"http", u"example.com", u"/p/"},
        {u"ftp://example.com/", false, u"", u"", u""},
        {u"file:///tmp/a.html", false, u"", u"", u""},
        {u"http:///path", false, u"", u"", u""},
        {u"example.com/path", false, u"", u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.url));
        CookieUrl u;
        ASSERT_EQ(splitCookieUrl(c.url, u), c.ok);
        EXPECT_EQ(u8(u.scheme), u8(c.scheme));
        EXPECT_EQ(u8(u.host), u8(c.host));
        EXPECT_EQ(u8(u.path), u8(c.path));
    }
}

TEST(CookieDate, ReadsTheFormsServersSend)
{
    // The first three rows are one instant in the three date layouts of HTTP. The 29th of February
    // 2012 exists, the 30th in 2020 does not; hour 24, the year 1600 and a missing time are
    // refused.
    struct Case {
        const char16_t *text;
        bool ok;
        int64_t seconds;
    } cases[] = {
        {u"Sun, 06 Nov 1994 08:49:37 GMT", true, 784111777},
        {u"Sunday, 06-Nov-94 08:49:37 GMT", true, 784111777},
        {u"Sun Nov  6 08:49:37 1994", true, 784111777},
        {u"Thu, 01 Jan 1970 00:00:00 GMT", true, 0},
        {u"Wed, 29 Feb 2012 23:59:59 GMT", true, 1330559999},
        {u"01 Jan 30 00:00:00", true, 1893456000}, // two-digit years below 70 are 20xx
        {u"Fri, 30 Feb 2020 10:00:00 GMT", false, 0},
        {u"Mon, 01 Jan 1600 00:00:00 GMT", false, 0},
        {u"Mon, 01 Jan 2001 24:00:00 GMT", false, 0},
        {u"Mon, 01 Jan 2001", false, 0},
        {u"tomorrow", false, 0},
        {u"", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        // Starts at a value no row expects, so the 1970 row, whose result is 0, shows that t was
        // really set.
        int64_t t = -1;
        ASSERT_EQ(parseCookieDate(c.text, t), c.ok);
        if (c.ok) {
            EXPECT_EQ(t, c.seconds);
        }
    }
}

// A jar holding a domain cookie and two host-only cookies with paths, to query by URL.
class CookieJarMatching : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running on a half-filled jar.
    void SetUp() override
    {
        ASSERT_TRUE(jar.setCookie(u"site=1; Domain=.example.com; Path=/", u"http://www.example.com/index.html", kNow));
        ASSERT_TRUE(jar.setCookie(u"docs=2; Path=/docs", u"http://www.example.com/", kNow));
        // Without a Path the directory of the URL is taken, here /docs/api.
        ASSERT_TRUE(jar.setCookie(u"deep=3", u"http://www.example.com/docs/api/page.html", kNow));
        ASSERT_TRUE(jar.setCookie(u"key=4; Secure", u"https://www.example.com/", kNow));
    }
    CookieJar jar;
};

TEST_F(CookieJarMatching, ComeBackOnlyForMatchingUrls)
{
    // Longer paths come first; site and key, both with path /, keep the order in which they were
    // set.
    struct Case {
        const char16_t *url;
        const char16_t *header;
    } cases[] = {
        {u"http://www.example.com/", u"site=1"},
        {u"http://example.com/docs/", u"site=1"}, // domain cookie covers the parent
        {u"http://a.b.example.com/", u"site=1"},  // and every sub-domain
        {u"http://www.example.com/docs", u"docs=2; site=1"},
        {u"http://www.example.com/docs/x", u"docs=2; site=1"},
        {u"http://www.example.com/docsx", u"site=1"},                     // a path prefix must end at "/"
        {u"http://www.example.com/docs/api/", u"deep=3; docs=2; site=1"}, // longest path first
        {u"http://www.example.com/docs/api?x=1", u"deep=3; docs=2; site=1"},
        {u"http://WWW.EXAMPLE.COM:8080/docs/api/#top", u"deep=3; docs=2; site=1"},
        {u"http://other.example.com/docs", u"site=1"},   // host-only cookies stay on their host
        {u"https://www.example.com/", u"site=1; key=4"}, // secure only over https
        {u"http://example.org/", u""},
        {u"http://notexample.com/", u""},
        {u"ftp://www.example.com/", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.url));
        EXPECT_EQ(u8(jar.getCookies(c.url, kNow)), u8(c.header));
    }
}

TEST_F(CookieJarMatching, ClearingEmptiesTheJar)
{
    jar.clearAllCookies();
    EXPECT_TRUE(jar.cookies().empty());
    // Over https and below /docs/api this URL would have matched all four cookies.
    EXPECT_EQ(u8(jar.getCookies(u"https://www.example.com/docs/api/", kNow)), "");
}

TEST(CookieJar, RefusesWhatRfc6265Ignores)
{
    const char16_t *url = u"http://www.example.com/";
    const char16_t *headers[] = {
        u"novalue",                         // no "="
        u"=value",                          // no name
        u"a=1; Domain=example.org",         // domain does not cover the host
        u"a=1; Domain=com",                 // a bare top-level domain
        u"a=1; Domain=sub.www.example.com", // a domain below the host
        u"a=b\nSet-Cookie: c=d",            // control characters
    };
    CookieJar jar;
    for (const char16_t *h : headers) {
        SCOPED_TRACE(u8(h));
        EXPECT_FALSE(jar.setCookie(h, url, kNow));
    }
    // The cookie itself is good here; the URL gets it refused. In the next check the URL is good
    // and the value of 5000 characters is too long.
    EXPECT_FALSE(jar.setCookie(u"a=1", u"not a url", kNow));
    EXPECT_FALSE(jar.setCookie(std::u16string(u"a=") + std::u16string(5000, u'x'), url, kNow));
    EXPECT_TRUE(jar.cookies().empty());
}

TEST(CookieJar, DomainAttributeEqualToAnIpOrHostStaysHostOnly)
{
    CookieJar jar;
    // localhost has no dot, like the refused com above, but it equals the host and is accepted.
    ASSERT_TRUE(jar.setCookie(u"a=1; Domain=localhost", u"http://localhost/", kNow));
    ASSERT_TRUE(jar.setCookie(u"b=2; Domain=10.0.0.1", u"http://10.0.0.1/", kNow));
    EXPECT_FALSE(jar.setCookie(u"c=3; Domain=0.0.1", u"http://10.0.0.1/", kNow)); // no domain match for IPs
    EXPECT_EQ(u8(jar.getCookies(u"http://localhost/x", kNow)), "a=1");
    EXPECT_EQ(u8(jar.getCookies(u"http://10.0.0.1/", kNow)), "b=2");
    for (const CookieJar::Cookie &c : jar.cookies())
        EXPECT_TRUE(c.hostOnly);
}

TEST(CookieJar, ExpiryFollowsMaxAgeBeforeExpires)
{
    CookieJar jar;
    const char16_t *url = u"http://example.com/";
    ASSERT_TRUE(jar.setCookie(u"session=s", url, kNow));
    // Max-Age wins: with Expires alone this cookie would last until 2100. It is still sent at 59
    // seconds and gone at exactly 60.
    ASSERT_TRUE(jar.setCookie(u"short=1; Max-Age=60; Expires=Fri, 01 Jan 2100 00:00:00 GMT", url, kNow));
    ASSERT_TRUE(jar.setCookie(u"dated=2; Expires=Sun, 13 Sep 2020 12:30:00 GMT", url, kNow)); // kNow + 200 s
    ASSERT_TRUE(jar.setCookie(u"badage=3; Max-Age=soon", url, kNow));                         // ignored attribute

    // The times have to rise from line to line, since a query removes what has expired by then.
    EXPECT_EQ(u8(jar.getCookies(url, kNow + 59)), "session=s; short=1; dated=2; badage=3");
    EXPECT_EQ(u8(jar.getCookies(url, kNow + 60)), "session=s; dated=2; badage=3");
    // kNow is 12:26:40, so 12:30:00 is 200 seconds on, and the cookie is gone at that very second.
    EXPECT_EQ(u8(jar.getCookies(url, kNow + 200)), "session=s; badage=3");
    EXPECT_EQ(jar.cookies().size(), 2u); // expired cookies are dropped, not just hidden
}

TEST(CookieJar, ANewCookieReplacesItsNamesakeAndAPastExpiryDeletes)
{
    CookieJar jar;
    const char16_t *url = u"http://example.com/";
    ASSERT_TRUE(jar.setCookie(u"a=1", url, kNow));
    ASSERT_TRUE(jar.setCookie(u"b=2", url, kNow + 1));
    ASSERT_TRUE(jar.setCookie(u"a=3", url, kNow + 2)); // keeps its creation time, so stays first
    EXPECT_EQ(u8(jar.getCookies(url, kNow + 3)), "a=3; b=2");
    ASSERT_TRUE(jar.setCookie(u"a=1; Path=/other", url, kNow + 3)); // another path: another cookie
    EXPECT_EQ(jar.cookies().size(), 3u);

    // Path / is the default here, so only the cookies a and b at / are deleted; the a at /other
    // survives. A deletion counts as accepted and returns true.
    EXPECT_TRUE(jar.setCookie(u"a=gone; Max-Age=0", url, kNow + 4));
    EXPECT_TRUE(jar.setCookie(u"b=gone; Expires=Thu, 01 Jan 1970 00:00:00 GMT", url, kNow + 4));
    EXPECT_EQ(u8(jar.getCookies(url, kNow + 5)), "");
    EXPECT_EQ(u8(jar.getCookies(u"http://example.com/other", kNow + 5)), "a=1");
}

TEST(CookieJar, AttributesAreCaseInsensitiveAndDefaultPathComesFromTheUrl)
{
    CookieJar jar;
    // Blanks around names, values and attributes are trimmed, and attribute names may be in either
    // case.
    ASSERT_TRUE(jar.setCookie(u" id = 7 ; PATH=/app ; secure; HttpOnly ; DOMAIN=Example.Com",
                              u"https://shop.example.com/app/cart", kNow));
    ASSERT_TRUE(jar.setCookie(u"cart=9", u"https://shop.example.com/app/cart/view", kNow));
    ASSERT_TRUE(jar.setCookie(u"rel=1; Path=relative", u"https://shop.example.com/app/x", kNow));
    const std::vector<CookieJar::Cookie> cookies = jar.cookies();
    // Must be an ASSERT, as the checks below index the list, which is in the order of setting.
    ASSERT_EQ(cookies.size(), 3u);
    EXPECT_EQ(u8(cookies[0].name), "id");
    EXPECT_EQ(u8(cookies[0].value), "7");
    EXPECT_EQ(u8(cookies[0].domain), "example.com");
    EXPECT_FALSE(cookies[0].hostOnly);
    EXPECT_TRUE(cookies[0].secure);
    EXPECT_TRUE(cookies[0].httpOnly);
    EXPECT_EQ(u8(cookies[1].path), "/app/cart");
    EXPECT_EQ(u8(cookies[2].path), "/app"); // a path attribute not starting with "/" is ignored
}

TEST(CookieJar, LeastRecentlyUsedGoFirstBeyondTheDomainLimit)
{
    CookieJar jar;
    const char16_t *url = u"http://example.com/";
    // Fills the domain to its limit with one creation time, so that later only last use and order
    // tell the cookies apart.
    for (size_t i = 0; i < CookieJar::kMaxCookiesPerDomain; ++i)
        ASSERT_TRUE(jar.setCookie(u"c" + std::u16string(StrStoreW(static_cast<int32_t>(i)).view()) + u"=v", url, kNow));
    jar.getCookies(url, kNow + 1);                          // every cookie used once more...
    ASSERT_TRUE(jar.setCookie(u"c0=again", url, kNow + 2)); // ...and c0 replaced later
    // One over the limit: c0 was touched at + 2, the others at + 1, so c1, the first of those, has
    // to go.
    ASSERT_TRUE(jar.setCookie(u"extra=1", url, kNow + 3));
    const std::vector<CookieJar::Cookie> cookies = jar.cookies();
    EXPECT_EQ(cookies.size(), CookieJar::kMaxCookiesPerDomain);
    auto has = [&](const std::u16string &name) {
        return std::any_of(cookies.begin(), cookies.end(), [&](const auto &c) { return c.name == name; });
    };
    EXPECT_TRUE(has(u"c0"));
    EXPECT_FALSE(has(u"c1")); // the least recently used, oldest first
    EXPECT_TRUE(has(u"extra"));
}

TEST(CookieJar, SetAndGetFromTwoThreads)
{
    CookieJar jar;
    // The writer replaces the same cookie again and again, so the reading loop may find nothing
    // before the first write and some w= value after it.
    std::thread writer([&] {
        for (int i = 0; i < 500; ++i)
            jar.setCookie(u"w=" + std::u16string(StrStoreW(static_cast<int32_t>(i)).view()), u"http://example.com/",
                          kNow);
    });
    for (int i = 0; i < 500; ++i) {
        std::u16string header = jar.getCookies(u"http://example.com/", kNow);
        EXPECT_TRUE(header.empty() || header.starts_with(u"w=")) << u8(header);
    }
    // Joined before the last query, so that the final write, 499, is in; the thread uses the local
    // jar and must end before it.
    writer.join();
    EXPECT_EQ(u8(jar.getCookies(u"http://example.com/", kNow)), "w=499");
}

} // namespace
} // namespace vtl
