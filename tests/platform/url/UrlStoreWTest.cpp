#include "core/ErrorStoreW.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"
#include "platform/url/UrlStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace vtl {
namespace {

using test::u8;

#if defined(__SANITIZE_ADDRESS__)
constexpr double kSanitizedSlowdown = 10; // the sanitized build is not optimised
#else
constexpr double kSanitizedSlowdown = 1;
#endif

std::string complaints(const UrlStoreW &url)
{
    StrStoreW out;
    return url.status ? u8(url.status->getErrorText(out)) : std::string();
}

std::string serialized(const UrlStoreW &url, uint32_t options = 0)
{
    StrStoreW out;
    return u8(url.serialize(out, options, nullptr));
}

std::vector<std::string> segments(const UrlStoreW &url)
{
    std::vector<std::string> out;
    if (url.path)
        for (int32_t i = 0; i < url.path->inarray; ++i)
            out.push_back(u8(*url.path->at(static_cast<uint32_t>(i))));
    return out;
}

// Parses a base and then the text against it (no base for a null base text).
struct Parsed {
    UrlStoreW base;
    UrlStoreW url;
    bool ok;
    Parsed(const char16_t *text, const char16_t *baseText)
    {
        if (baseText)
            base.parse(baseText, nullptr);
        ok = url.parse(text, baseText ? &base : nullptr);
    }
};

TEST(UrlStoreW, ParseAndSerialize)
{
    struct Case {
        const char16_t *text;
        const char16_t *base;
        bool ok;
        const char *serialized;
        const char *complaints;
    } cases[] = {
        {u"HTTP://h:080/a/./b/../c?x y#f g", nullptr, true, "http://h/a/c?x%20y#f g",
         "invalid space character(s) in query (encode space characters as %20 or '+'); "
         "invalid URL character(s) in fragment"},
        {u"c:/dir/file.htm", nullptr, true, "c:/dir/file.htm", ""},
        {u"/x", nullptr, false, "", "base URL not available so can't compute URL"},
        {u"/x", u"mailto:x", false, "", "base URL is not a relative scheme so can't compute URL"},
        {u"../../x", u"http://h/a/b/c", true, "http://h/x", ""},
        {u"../x", u"http://h/a/b/c", true, "http://h/a/x", ""},
        {u"?q", u"http://h/a/b/c", true, "http://h/a/b/c?q", ""},
        {u"", u"http://h/a?q#f", true, "http://h/a?q", ""},
        {u"#g", u"http://h/a?q#f", true, "http://h/a?q#g", ""},
        {u"//o/p", u"https://h:8443/a", true, "https://o/p", ""},
        {u"/p", u"https://h:8443/a", true, "https://h:8443/p", ""},
        {u"\\p", u"http://h/a", true, "http://h/p", "invalid backslash ('\\') character (should be '/')"},
        {u"http:host/p", nullptr, true, "http://host/p", "missing first '/' in authority"},
        {u"http:host/p", u"http://a/b/", true, "http://a/b/host/p", "missing //"},
        {u"http:/host/p", nullptr, true, "http://host/p", "missing second '/' in authority"},
        {u"http:///h", nullptr, true, "http://h/", "encountered bad '/' or '\\' character in authority"},
        {u"http://a@b@h/", nullptr, true, "http://a%40b@h/", "extra '@' in authority"},
        {u"http://u v:p:w@h/", nullptr, true, "http://u%20v:p:w@h/", "invalid character"},
        {u"http://u%zz@h/", nullptr, true, "http://u%zz@h/", "bad '%' encoding sequence in authority"},
        {u"http://:@h/", nullptr, true, "http://:@h/", ""},
        {u"http://", nullptr, false, "", "host is missing"},
        {u"http://h:/", nullptr, true, "http://h/", ""},
        {u"http://h:12a/", nullptr, false, "", "invalid character in port; fatal error"},
        {u"http://h:0080/", nullptr, true, "http://h/", ""},
        {u"http://h:00/", nullptr, true, "http://h:0/", ""},
        {u"https://h:443", nullptr, true, "https://h/", ""},
        {u"ftp://h:80/", nullptr, true, "ftp://h:80/", ""},
        {u"http://h/a b", nullptr, true, "http://h/a%20b",
         "invalid space character(s) in path (use %20 for a space character)"},
        {u"http://h/a b c", nullptr, true, "http://h/a%20b%20c",
         "invalid space character(s) in path (use %20 for a space character)"},
        {u"http://h/a<b>", nullptr, true, "http://h/a%3Cb%3E",
         "invalid '<' character in path; invalid '>' character in path"},
        {u"http://h/a\"^", nullptr, true, "http://h/a%22^",
         "invalid URL character in path; invalid URL character in path"},
        {u"http://h/%zz", nullptr, true, "http://h/%zz", "bad '%' encoding sequence in path"},
        {u"http://h/~u", nullptr, true, "http://h/%7Eu", ""},
        {u"http://h/?~", nullptr, true, "http://h/?~", ""},
        {u"http://h/a\\b", nullptr, true, "http://h/a/b", "invalid backslash ('\\') character in path (should be '/')"},
        {u"http://h\\a", nullptr, true, "http://h/a",
         "invalid '\\' character at start of relative path (should be '/')"},
        {u"http://h/a\tb\n", nullptr, true, "http://h/ab",
         "invalid TAB, LF, or CR character in path; invalid TAB, LF, or CR character in path"},
        {u"http://h/a/%2E%2e/x", nullptr, true, "http://h/x", ""},
        {u"http://h/a/b/..", nullptr, true, "http://h/a/", ""},
        {u"http://h/a/%2e", nullptr, true, "http://h/a/", ""},
        {u"http://h/a?b#c?d", nullptr, true, "http://h/a?b#c?d", ""},
        {u"http://h/?a\"<>`\u00E9#x", nullptr, true, "http://h/?a%22%3C%3E%60%C3%A9#x",
         "invalid URL character(s) in query"},
        {u"http://h/?%x", nullptr, true, "http://h/?%x", "bad '%' encoding sequence in query"},
        {u"http://h/#a\u00E9~", nullptr, true, "http://h/#a%C3%A9%7E", ""},
        {u"http://h/#a<b>c", nullptr, true, "http://h/#a<b>c", "invalid URL character(s) in fragment"},
        {u"http://h/#a\tb\tc", nullptr, true, "http://h/#abc", "invalid TAB, LF, or CR character(s) in fragment"},
        // A character outside the BMP is one code point, not two surrogates; a lone surrogate
        // and a noncharacter are still no URL code points.
        {u"http://h/\U0001F600", nullptr, true, "http://h/%F0%9F%98%80", ""},
        {u"http://example.com/?\U0001F4A9#\U0001F4A9", nullptr, true, "http://example.com/?%F0%9F%92%A9#%F0%9F%92%A9",
         ""},
        {u"/\U0001F4A9", u"http://example.com/a", true, "http://example.com/%F0%9F%92%A9", ""},
        {u"mailto:\U0001F4A9@example.com", nullptr, true, "mailto:%F0%9F%92%A9@example.com", ""},
        {u"http://\U0001F4A9:\U0001F4A9@h/", nullptr, true, "http://%F0%9F%92%A9:%F0%9F%92%A9@h/", ""},
        {u"http://h/a\xD83D"
         u"b",
         nullptr, true, "http://h/a%EF%BF%BDb", "invalid URL character in path"},
        {u"http://h/#a\xDE00", nullptr, true, "http://h/#a%EF%BF%BD", "invalid URL character(s) in fragment"},
        {u"http://h/\U0001FFFE", nullptr, true, "http://h/%F0%9F%BF%BE",
         "invalid URL character in path; invalid URL character in path"},
        {u"http://h/?\U0010FFFF", nullptr, true, "http://h/?%F4%8F%BF%BF", "invalid URL character(s) in query"},
        // Hosts by today's rules: an emoji is a name, so is one with "_".
        {u"http://\U0001F4A9", nullptr, true, "http://xn--ls8h/", ""},
        {u"https://\U0001F4A9.la/x", nullptr, true, "https://xn--ls8h.la/x", ""},
        {u"http://exa_mple.com/", nullptr, true, "http://exa_mple.com/", ""},
        // ws and wss are special, gopher is not.
        {u"ws://h:80/x", nullptr, true, "ws://h/x", ""},
        {u"wss:h/x", nullptr, true, "wss://h/x", "missing first '/' in authority"},
        {u"gopher://h:70/x", nullptr, true, "gopher://h:70/x", ""},
        {u"x", u"gopher://h/a", false, "", "base URL is not a relative scheme so can't compute URL"},
        {u"http://[::1]:8080/", nullptr, true, "http://[::1]:8080/", ""},
        {u"http://[1:2]/", nullptr, false, "", "IPv6 address does not have 8 pieces"},
        {u"http://b\u00FCcher.example/", nullptr, true, "http://xn--bcher-kva.example/", ""},
        {u"http://h\t.example/", nullptr, true, "http://h.example/", "invalid TAB, LF, or CR character in hostname"},
        {u"file:///C|/x", nullptr, true, "file:///C:/x", "invalid URL character in path"},
        {u"file://C|/x", nullptr, true, "file:///C:/x", ""},
        {u"file://server/share/x", nullptr, true, "file://server/share/x", ""},
        {u"file:x", nullptr, true, "file:///x", ""},
        {u"c:\\dir\\file.htm", u"http://h/", true, "file:///c:/dir/file.htm", ""},
        {u"\\\\server\\share\\x", nullptr, true, "file://server/share/x", ""},
        {u"data:text/plain,abc", u"http://h/", true, "", ""},
        {u"mailto:a b?subject=x y", nullptr, true, "mailto:a b?subject=x%20y",
         "invalid space character(s) in scheme data section (use %20 for a space character); "
         "invalid space character(s) in query (encode space characters as %20)"},
        {u"mailto:<a><b>", nullptr, true, "mailto:<a><b>", "invalid '<' character in scheme data section"},
        {u"mailto:a\"b%", nullptr, true, "mailto:a\"b%",
         "invalid character(s) in scheme data section; bad '%' encoding sequence in scheme data section"},
        {u"mailto:a\tb\u00E9", nullptr, true, "mailto:ab%C3%A9", "invalid character(s) in scheme data section"},
        {u"z39.50s://h/", nullptr, true, "z39.50s://h/", ""},
        {u"javascript:x()", u"http://h/", true, "javascript:x()", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text) + " against " + (c.base ? u8(c.base) : "no base"));
        Parsed p(c.text, c.base);
        EXPECT_EQ(p.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(serialized(p.url), c.serialized);
        }
        EXPECT_EQ(complaints(p.url), c.complaints);
    }
}

TEST(UrlStoreW, RecordParts)
{
    UrlStoreW url;
    ASSERT_TRUE(url.parse(u"HTTP://User:Pa%20ss@Example.COM:8080/a//b?q=1#frag", nullptr));
    EXPECT_EQ(u8(*url.scheme), "http");
    EXPECT_EQ(url.flags & (UrlStoreW::kRelativeScheme | UrlStoreW::kUpperCaseScheme),
              UrlStoreW::kRelativeScheme | UrlStoreW::kUpperCaseScheme);
    EXPECT_EQ(url.flags & UrlStoreW::kSeenAt, UrlStoreW::kSeenAt);
    EXPECT_EQ(u8(*url.username), "User");
    EXPECT_EQ(u8(*url.password), "Pa%20ss");
    EXPECT_EQ(u8(*url.host), "example.com"); // nameprep folds case
    EXPECT_EQ(url.hostLower, url.host);
    EXPECT_EQ(u8(url.port->view()), "8080");
    EXPECT_EQ(segments(url), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(u8(*url.query), "q=1");
    EXPECT_EQ(u8(*url.fragment), "frag");
    EXPECT_EQ(url.status, nullptr);
    EXPECT_EQ(serialized(url, UrlStoreW::kNoFragment), "http://User:Pa%20ss@example.com:8080/a//b?q=1");
    EXPECT_EQ(serialized(url, UrlStoreW::kNoFragment | UrlStoreW::kNoQuery),
              "http://User:Pa%20ss@example.com:8080/a//b");

    // Absent and empty differ.
    ASSERT_TRUE(url.parse(u"http://h/?#", nullptr));
    EXPECT_EQ(serialized(url), "http://h/?#");
    ASSERT_TRUE(url.parse(u"http://h", nullptr));
    EXPECT_EQ(url.query, nullptr);
    EXPECT_EQ(url.fragment, nullptr);
    EXPECT_EQ(segments(url), (std::vector<std::string>{""}));
    EXPECT_EQ(serialized(url), "http://h/");

    // A record is reused: nothing of the previous parse is left.
    ASSERT_TRUE(url.parse(u"mailto:x", nullptr));
    EXPECT_EQ(serialized(url), "mailto:x");
    EXPECT_FALSE(url.hasRelativeScheme());
    EXPECT_EQ(url.defaultPort(), nullptr);
    EXPECT_EQ(url.flags, 0u);

    // Equal schemes share one pooled string.
    UrlStoreW other;
    ASSERT_TRUE(other.parse(u"MAILTO:y", nullptr));
    EXPECT_EQ(other.scheme, url.scheme);
    EXPECT_EQ(other.flags, UrlStoreW::kUpperCaseScheme);

    EXPECT_FALSE(url.parse(nullptr, nullptr));
    EXPECT_EQ(url.scheme, nullptr);
}

TEST(UrlStoreW, DataUrlAndDefaultPorts)
{
    UrlStoreW url;
    ASSERT_TRUE(url.parse(u"DATA:text/plain,a b<", nullptr));
    EXPECT_EQ(u8(*url.scheme), "data");
    EXPECT_EQ(url.status, nullptr);
    StrStoreW out(u"previous");
    uint32_t flagWord = 7;
    EXPECT_TRUE(url.serialize(out, 0, &flagWord).isEmpty());
    EXPECT_EQ(flagWord, UrlStoreW::kDataUrl);
    ASSERT_TRUE(url.parse(u"http://h/", nullptr));
    url.serialize(out, 0, &flagWord);
    EXPECT_EQ(flagWord, 0u);

    struct Case {
        const char16_t *text;
        const char16_t *port;
    } cases[] = {
        {u"http://h/", u"80"},     {u"https://h/", u"443"}, {u"ftp://h/", u"21"},  {u"file:///x", nullptr},
        {u"gopher://h/", nullptr}, {u"ws://h/", u"80"},     {u"wss://h/", u"443"}, {u"news:x", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        ASSERT_TRUE(url.parse(c.text, nullptr));
        EXPECT_EQ(url.hasRelativeScheme(), c.port != nullptr || url.schemeIs(u"file"));
        if (c.port)
            EXPECT_EQ(u8(url.defaultPort()), u8(c.port));
        else
            EXPECT_EQ(url.defaultPort(), nullptr);
    }
}

TEST(UrlStoreW, WhatMayParseWithoutABase)
{
    // Whatever is ruled out must fail to parse; what is not may or may not parse.
    const struct {
        const char16_t *text;
        bool may;
    } cases[] = {
        {u"e17.html", false},
        {u"/a/b?c#d", false},
        {u"../x", false},
        {u"http//example.com", false},
        {u"", false},
        {u"caf\u00e9.html", false},
        {u"http://example.com/", true},
        {u"mailto:a@b", true},
        {u"data:,x", true},
        {u"a:", true},
        {u"1:x", true},
        {u"C:\\dir\\f.html", true},
        {u"\\\\server\\share", true},
    };
    for (const auto &c : cases) {
        const std::string what = u8(std::u16string_view(c.text));
        EXPECT_EQ(UrlStoreW::mayParseWithoutBase(c.text), c.may) << what;
        UrlStoreW url;
        if (!c.may) {
            EXPECT_FALSE(url.parse(c.text, nullptr)) << what;
        }
    }
    EXPECT_FALSE(UrlStoreW::mayParseWithoutBase(nullptr));
    UrlStoreW url;
    EXPECT_TRUE(url.parse(u"\\\\server\\share", nullptr)) << "a share path has no colon yet parses";
}

TEST(UrlStoreW, BaseWithComplaintsStillResolves)
{
    // A base that only drew complaints is a usable base.
    UrlStoreW base;
    ASSERT_TRUE(base.parse(u"http://h/a b/c?x y", nullptr));
    ASSERT_NE(base.status, nullptr);
    UrlStoreW url;
    ASSERT_TRUE(url.parse(u"d", &base));
    EXPECT_EQ(serialized(url), "http://h/a%20b/d");
    EXPECT_EQ(url.status, nullptr);

    // A base that could not be parsed is none.
    ASSERT_FALSE(base.parse(u"http://h:1x/", nullptr));
    EXPECT_FALSE(url.parse(u"d", &base));
    EXPECT_EQ(complaints(url), "base URL not available so can't compute URL");
}

TEST(UrlStoreW, LongUrlsFullOfComplaintsParseInLinearTime)
{
    // Every complaint once rebuilt the whole text: 8,000 of them took seconds, so 32,000 would take
    // minutes; a bound well above the linear time keeps a loaded machine from failing the test.
    const struct {
        const char16_t *unit;
        const char *complaint;
    } cases[] = {
        {u"%zz", "bad '%' encoding sequence in path"},
        {u"\\", "invalid backslash ('\\') character in path (should be '/')"},
    };
    for (const auto &c : cases) {
        std::u16string text = u"http://example.com/";
        for (int i = 0; i < 32000; ++i)
            text += c.unit;
        UrlStoreW url;
        const std::clock_t start = std::clock(); // processor time: a busy machine stretches the wall time
        EXPECT_TRUE(url.parse(text.c_str(), nullptr));
        const double ms = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
        const std::string all = complaints(url);
        size_t count = 0;
        for (size_t at = all.find(c.complaint); at != std::string::npos; at = all.find(c.complaint, at + 1))
            ++count;
        EXPECT_EQ(count, 32000u) << c.complaint;
        EXPECT_LT(ms, 400.0 * kSanitizedSlowdown) << c.complaint;
    }
}

TEST(UrlStoreW, RelativeLinkDoesNotClaimCapitalScheme)
{
    UrlStoreW base;
    ASSERT_TRUE(base.parse(u"http://h/", nullptr));
    UrlStoreW url;
    ASSERT_TRUE(url.parse(u"Images/A.png", &base));
    EXPECT_EQ(serialized(url), "http://h/Images/A.png");
    EXPECT_EQ(url.flags & UrlStoreW::kUpperCaseScheme, 0u);
}

TEST(UrlStoreW, Setters)
{
    UrlStoreW url;
    const StrStoreW mixed(u"WWW.Example.com");
    url.setHost(&mixed);
    ASSERT_NE(url.hostLower, url.host);
    EXPECT_EQ(u8(*url.hostLower), "www.example.com");
    EXPECT_EQ(url.hostLower->capacity(), 16u);
    EXPECT_EQ(u8(*url.host), "WWW.Example.com");
    const StrStoreW lower(u"h");
    url.setHost(&lower);
    EXPECT_EQ(url.hostLower, url.host);
    url.setHost(&mixed);
    url.setHost(nullptr);
    EXPECT_EQ(url.host, nullptr);
    EXPECT_EQ(url.hostLower, nullptr);

    url.appendPathSegment(u"a");
    url.appendPathSegmentStr(StrStoreW(u"bc"));
    EXPECT_EQ(url.path->at(1)->capacity(), 3u);
    UrlStoreW copy;
    copy.setPath(url.path);
    url.appendPathSegment(u"d");
    EXPECT_EQ(segments(copy), (std::vector<std::string>{"a", "bc"}));
    copy.setPath(nullptr);
    EXPECT_EQ(copy.path, nullptr);

    const StrStoreW q(u"q");
    url.setQuery(&q);
    EXPECT_EQ(u8(*url.query), "q");
    url.setQuery(nullptr);
    EXPECT_EQ(url.query, nullptr);
    url.setPort(StrStoreW(u"81"));
    EXPECT_EQ(u8(url.port->view()), "81");

    // The host written as stored or lower-cased.
    ASSERT_TRUE(url.parse(u"http://h/p", nullptr));
    url.setHost(&mixed);
    EXPECT_EQ(serialized(url), "http://www.example.com/p");
    EXPECT_EQ(serialized(url, UrlStoreW::kHostAsStored), "http://WWW.Example.com/p");

    url.shrinkToFit();
    EXPECT_EQ(url.path->allocated, 1u);
    EXPECT_EQ(url.host->capacity(), 16u);
    EXPECT_EQ(serialized(url), "http://www.example.com/p");
}

TEST(UrlStoreW, PercentEncodeSetsAndCodePoints)
{
    struct Case {
        char16_t c;
        const char *simple;
        const char *byDefault;
    } cases[] = {
        {u'a', "a", "a"},
        {u' ', " ", "%20"},
        {u'"', "\"", "%22"},
        {u'#', "#", "%23"},
        {u'<', "<", "%3C"},
        {u'>', ">", "%3E"},
        {u'?', "?", "%3F"},
        {u'`', "`", "%60"},
        {u'}', "}", "}"},
        {u'~', "%7E", "%7E"},
        {0x7F, "%7F", "%7F"},
        {0x1F, "%1F", "%1F"},
        {0xE9, "%C3%A9", "%C3%A9"},
        {0x20AC, "%E2%82%AC", "%E2%82%AC"},
        {0xD83D, "%EF%BF%BD", "%EF%BF%BD"}, // half a character
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.c));
        StrStoreW simple, byDefault;
        appendUrlPercentEncoded(c.c, simple, 1);
        appendUrlPercentEncoded(c.c, byDefault, 0);
        EXPECT_EQ(u8(simple), c.simple);
        EXPECT_EQ(u8(byDefault), c.byDefault);
    }
    StrStoreW out;
    appendPercentEscapedByte(out, 0x0A);
    EXPECT_EQ(u8(out), "%0A");

    for (char16_t c : std::u16string_view(u"!$&'()*+,-./:;=?@_~\u00A0\uD7FF\uE000\uFDCF\uFDF0\uFFFD"))
        EXPECT_TRUE(isUrlCodePoint(c)) << int(c);
    for (char16_t c : std::u16string_view(u"a0 \"#%<>[]^`{|}\u007F\u009F\uFDD0\uFFFE"))
        EXPECT_FALSE(isUrlCodePoint(c)) << int(c);
    EXPECT_FALSE(isUrlCodePoint(char16_t(0xD800)));
    EXPECT_FALSE(isUrlCodePoint(char16_t(0xDFFF)));

    // Either half of a pair stands for the pair's code point.
    struct PairCase {
        std::u16string text;
        size_t index;
        bool codePoint;
    } pairs[] = {
        {u"\U0001F4A9", 0, true},
        {u"\U0001F4A9", 1, true},
        {u"\U00010000", 1, true},
        {u"\U0010FFFD", 0, true},
        {u"\U0001FFFE", 0, false},
        {u"\U0001FFFF", 1, false},
        {u"\U0010FFFF", 0, false},
        {u"a\xD83D", 1, false},
        {u"\xDCA9"
         u"a",
         0, false},
        {u"\xD83D\xD83D", 0, false},
        {u"~", 0, true},
        {u"^", 0, false},
    };
    for (const PairCase &c : pairs)
        EXPECT_EQ(isUrlCodePointAt(c.text.c_str(), c.index, c.text.size()), c.codePoint)
            << u8(c.text) << " at " << c.index;
}

} // namespace
} // namespace vtl
