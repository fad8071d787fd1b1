/*
 * Checks the way from proxy text to a client's proxy fields. The table tests call the parsing
 * functions directly: one host and port, the list entry that fits a URL's scheme, the environment
 * variables turned into such a list, and the hosts that go direct. The ProxySetUp tests run the
 * whole chain through applySystemProxySettings, which also draws on the settings behind an options
 * handle. That chain reads process-wide state, the environment and the installed options source,
 * so both are prepared before each of these tests.
 */
#include "platform/net/HttpClientSettings.h"

#include "platform/settings/EnvironmentScope.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vtl {
namespace {

using test::u8;

// Both spellings of each name, since POSIX environment names are case-sensitive and a variable set
// on the test machine would change the expected lists.
const char *const kProxyVariables[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ftp_proxy",
                                       "FTP_PROXY",  "all_proxy",  "ALL_PROXY",   "no_proxy",    "NO_PROXY"};

// A clean proxy environment for one test.
class ProxyEnvironment : public test::EnvironmentScope {
public:
    ProxyEnvironment()
    {
        for (const char *name : kProxyVariables)
            unset(name);
    }
};

TEST(HttpClientSettings, StartsWithDefaultsAndCopiesEveryField)
{
    HttpClientSettings s;
    // 0x7FFE has bit 0x4 set and bit 0x1 clear. In the ProxySetUp tests 0x4 selects the system
    // proxy and 0x1 the options' own.
    EXPECT_EQ(s.flags, 0x7FFE);
    EXPECT_EQ(u8(s.proxyPort), "80");
    EXPECT_TRUE(s.proxyHost.isEmpty());
    EXPECT_TRUE(s.proxyUsername.isEmpty());
    EXPECT_TRUE(s.proxyPassword.isEmpty());
    EXPECT_EQ(u8(s.userAgent), u8(HttpClientSettings::kDefaultUserAgent));

    // Every value differs from its default, so a field the assignment missed would show in the
    // copy.
    s.proxyHost = u"p";
    s.proxyPort = u"3128";
    s.proxyUsername = u"u";
    s.proxyPassword = u"pw";
    s.userAgent = u"agent";
    s.flags = 0x1;
    HttpClientSettings copy;
    copy = s;
    EXPECT_EQ(copy.flags, 0x1);
    EXPECT_EQ(u8(copy.proxyHost), "p");
    EXPECT_EQ(u8(copy.proxyPort), "3128");
    EXPECT_EQ(u8(copy.proxyUsername), "u");
    EXPECT_EQ(u8(copy.proxyPassword), "pw");
    EXPECT_EQ(u8(copy.userAgent), "agent");

    // On a used object this is no full clear: port 3128 goes back to 80 while host and password
    // survive.
    s.setDefaults();
    EXPECT_EQ(s.flags, 0x7FFE);
    EXPECT_EQ(u8(s.proxyPort), "80");
    EXPECT_EQ(u8(s.userAgent), u8(HttpClientSettings::kDefaultUserAgent));
    EXPECT_EQ(u8(s.proxyHost), "p"); // the rest stays
    EXPECT_EQ(u8(s.proxyPassword), "pw");
}

TEST(HttpClientSettings, ChoosesTheProxyForTheScheme)
{
    // With result 0 the entry keeps an empty host and port -1. With result 1 a port of -1 means
    // that the chosen entry named none.
    struct Case {
        const char16_t *list;
        const char16_t *url;
        int result;
        const char *host;
        int port;
    } const cases[] = {
        {u"proxy:8080", u"mailto:x", 1, "proxy", 8080},
        {u"http=p1:80;https=p2:443", u"https://h/", 1, "p2", 443},
        {u"http=p1:80;https=p2:443", u"HTTP://h/", 1, "p1", 80},
        {u"http=p1:80;https=p2:443", u"", 1, "p1", 80},
        {u"http=p1:80;https=p2:443", u"ftp://h/", 0, "", -1},
        {u"http=p1:80;p3:3128", u"ftp://h/", 1, "p3", 3128},
        {u"http=p1:80;;  p3:3128 ;", u"ftp://h/", 1, "p3", 3128},
        {u"http=p1:80", u"mailto:x", 0, "", -1},
        {u"proxy", u"http://h/", 1, "proxy", -1},
        {u"HTTP=p1:81", u"http://h/", 1, "p1", 81},
        {u"https=p2", u"https://h/", 1, "p2", -1},
        {u"http=:80;p3:1", u"http://h/", 1, "p3", 1},
    };
    // For an ftp URL, "http=p1:80;https=p2:443" has no fitting entry, while "http=p1:80;p3:3128"
    // falls back to p3, the entry without a scheme. An empty URL is treated as http, and an entry
    // with an empty host is passed over, so "http=:80;p3:1" gives p3.
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.list) + " for " + u8(c.url));
        ProxyEntry entry;
        EXPECT_EQ(chooseProxyForUrl(entry, StrStoreW(c.list), StrStoreW(c.url)), c.result);
        EXPECT_EQ(u8(entry.host), c.host);
        EXPECT_EQ(entry.port, c.port);
    }
}

TEST(HttpClientSettings, ReadsHostAndPort)
{
    // A semicolon ends the entry before a port is sought, so "h;i:83" is host h with port -1. A
    // colon with nothing behind it gives port 0 instead. An empty host, or one with an equals
    // sign, is refused.
    struct Case {
        const char16_t *text;
        int result;
        const char *host;
        int port;
    } const cases[] = {
        {u"h:8080", 1, "h", 8080}, {u"h: 81;x", 1, "h", 81}, {u"h:+82", 1, "h", 82},
        {u"h;i:83", 1, "h", -1},   {u"h", 1, "h", -1},       {u"h:", 1, "h", 0},
        {u"a=b:1", 0, "", -1},     {u":80", 0, "", -1},      {u"", 0, "", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        ProxyEntry entry;
        EXPECT_EQ(parseProxyHostPort(entry, c.text), c.result);
        EXPECT_EQ(u8(entry.host), c.host);
        EXPECT_EQ(entry.port, c.port);
    }
    ProxyEntry entry;
    EXPECT_EQ(parseProxyHostPort(entry, nullptr), 0);
}

TEST(HttpClientSettings, MapsTheProxyEnvironmentToAList)
{
    // Scheme and credentials are dropped from each value. Where the port is missing, the https
    // entry gets 443 and the ftp entry 1080. ALL_PROXY counts in upper case but HTTP_PROXY does
    // not; under CGI a request's Proxy header arrives under that name. An empty variable counts as
    // unset, and a bracketed IPv6 host yields no entry.
    struct Case {
        std::map<std::string, std::string> variables;
        const char *list;
    } const cases[] = {
        {{}, ""},
        {{{"http_proxy", "http://p1:80/"}}, "http=p1:80"},
        {{{"http_proxy", "http://user:secret@p1:8080"}, {"https_proxy", "p2:443"}}, "http=p1:8080;https=p2:443"},
        {{{"HTTP_PROXY", "http://ignored:1"}, {"ALL_PROXY", "socks5://p3:3128"}}, "p3:3128"},
        {{{"ftp_proxy", "http://f"}, {"https_proxy", "https://s"}}, "https=s:443;ftp=f:1080"},
        {{{"http_proxy", "http://[::1]:3128"}}, ""},
        {{{"http_proxy", ""}, {"all_proxy", " p4:99 "}}, "p4:99"},
    };
    for (const Case &c : cases) {
        // Made anew for each case, so that no variable of the case before is still set.
        ProxyEnvironment env;
        std::string trace;
        for (const auto &[name, value] : c.variables) {
            env.set(name, value);
            trace += name + "=" + value + " ";
        }
        SCOPED_TRACE(trace);
        SystemProxySettings settings;
        readSystemProxySettings(settings);
        EXPECT_EQ(u8(settings.server), c.list);
        EXPECT_EQ(settings.enabled, *c.list != 0);
    }
}

TEST(HttpClientSettings, NoProxyHostsGoDirect)
{
    struct Case {
        const char16_t *bypass;
        const char16_t *url;
        bool bypassed;
    } const cases[] = {
        {u"*", u"http://any/", true},
        {u"example.com", u"http://example.com/", true},
        {u"example.com", u"http://www.EXAMPLE.com:8080/x", true},
        {u".example.com", u"https://a.example.com", true},
        {u"example.com", u"http://badexample.com/", false},
        {u"localhost, 127.0.0.1:8080", u"http://127.0.0.1/", true},
        {u"localhost,127.0.0.1", u"http://user@localhost:81/", true},
        {u"[::1]", u"http://[::1]:80/", true},
        {u"other", u"http://example.com/", false},
        {u"", u"http://example.com/", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.bypass) + " / " + u8(c.url));
        EXPECT_EQ(isProxyBypassed(StrStoreW(c.bypass), StrStoreW(c.url)), c.bypassed);
    }
}

// An options handle as the exported getters would serve it.
// The settings of one validator, handle 7.
class FakeOptions : public ProxyOptionsSource {
public:
    bool httpSettings(int32_t handle, HttpClientSettings &out) const override
    {
        if (handle != 7)
            return false;
        out = settings;
        return true;
    }
    // Copied out at each call, so a test may change it between two runs.
    HttpClientSettings settings;
};

// A complete options proxy is on offer in every test, so flags, handle and environment alone
// decide whether the client gets it.
class ProxySetUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakeOptions.settings.proxyHost = u"opt-host";
        fakeOptions.settings.proxyPort = u"3128";
        fakeOptions.settings.proxyUsername = u"user";
        fakeOptions.settings.proxyPassword = u"secret";
        setProxyOptionsSource(&fakeOptions);
    }
    // The installed pointer leads into this fixture, which is destroyed next, so it must be taken
    // back here.
    void TearDown() override { setProxyOptionsSource(nullptr); }

    // Runs the set-up for a URL on a client that still holds an earlier proxy.
    HttpClientProxy run(const char16_t *url, int32_t handle = 7)
    {
        HttpClientProxy client;
        client.url = url;
        // Stale values tell a cleared field from one that was merely skipped.
        client.proxy = u"stale";
        client.proxyPort = u"1";
        client.proxyUsername = u"stale";
        client.proxyPassword = u"stale";
        applySystemProxySettings(&client, handle);
        return client;
    }

    ProxyEnvironment env;
    FakeOptions fakeOptions;
};

TEST_F(ProxySetUp, TakesTheSystemProxyForTheUrlsScheme)
{
    env.set("http_proxy", "http://p1:80");
    env.set("all_proxy", "p3:3128");
    fakeOptions.settings.flags = 0x7FFE; // system proxy, not the options' own
    // The ftp URL has no variable of its own and gets the all_proxy host, while http gets p1. The
    // options' user name and password do not go along to a system proxy.
    HttpClientProxy client = run(u"ftp://h/");
    EXPECT_EQ(u8(client.proxy), "p3");
    EXPECT_EQ(u8(client.proxyPort), "3128");
    EXPECT_EQ(u8(client.proxyUsername), "");
    EXPECT_EQ(u8(client.proxyPassword), "");
    client = run(u"http://h/");
    EXPECT_EQ(u8(client.proxy), "p1");
    EXPECT_EQ(u8(client.proxyPort), "80");

    env.set("no_proxy", "h");
    client = run(u"http://h/");
    EXPECT_EQ(u8(client.proxy), "");
    EXPECT_EQ(u8(client.proxyPort), "");
}

TEST_F(ProxySetUp, WithoutASystemProxyTheClientGoesDirect)
{
    fakeOptions.settings.flags = 0x5; // the system proxy wins over the options' own
    // Both bits are set but the environment names no proxy: opt-host does not step in as a
    // fallback.
    HttpClientProxy client = run(u"http://h/");
    EXPECT_EQ(u8(client.proxy), "");
    EXPECT_EQ(u8(client.proxyPort), "");
    EXPECT_EQ(u8(client.proxyUsername), "");
}

TEST_F(ProxySetUp, TakesTheOptionsProxyAsItStands)
{
    env.set("http_proxy", "http://p1:80");
    fakeOptions.settings.flags = 0x1;
    HttpClientProxy client = run(u"http://h/");
    EXPECT_EQ(u8(client.proxy), "opt-host");
    EXPECT_EQ(u8(client.proxyPort), "3128");
    EXPECT_EQ(u8(client.proxyUsername), "user");
    EXPECT_EQ(u8(client.proxyPassword), "secret");

    // The client starts with a stale password, so the empty one has to be written over it.
    fakeOptions.settings.proxyPassword.clear();
    client = run(u"http://h/");
    EXPECT_EQ(u8(client.proxyPassword), "");
}

TEST_F(ProxySetUp, LeavesTheClientWithoutProxyOtherwise)
{
    // With a system proxy and an options proxy both on offer, an empty result can come only from
    // the flags or the handle.
    env.set("http_proxy", "http://p1:80");
    struct Case {
        int32_t flags;
        int32_t handle;
    } const cases[] = {
        {0x0, 7},    // neither bit
        {0x7FFA, 7}, // other bits only
        {0x5, -1},   // a negative handle
        {0x5, 8},    // a handle that is no validator's
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " / " + std::to_string(c.handle));
        fakeOptions.settings.flags = c.flags;
        const HttpClientProxy client = run(u"http://h/", c.handle);
        EXPECT_EQ(u8(client.proxy), "");
        EXPECT_EQ(u8(client.proxyPort), "");
        EXPECT_EQ(u8(client.proxyUsername), "");
        EXPECT_EQ(u8(client.proxyPassword), "");
    }
    applySystemProxySettings(nullptr, 7); // nothing to do, nothing to crash
}

} // namespace
} // namespace vtl
