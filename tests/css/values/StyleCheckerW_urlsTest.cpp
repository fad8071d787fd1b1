// The url() tokenizer of style attributes, the insecure-content warning and the links of a style
// attribute, on a host of their own: what the checker asks of its engine and what it posts.
#include "css/RecordingStyleHost.h"

#include "css/LocatedText.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Runs the checker against a host that records what it is given: findings, links and message
// counters. The helpers pass a text to one checker function, and the tests read the result from
// the token list or the host. The host is new for each test but accumulates within one, so loops
// clear what they are about to count.
class UrlScanTest : public ::testing::Test {
protected:
    // The tokens as "text" joined by " ", quoted ones in [brackets].
    std::string tokens(std::u16string_view text)
    {
        StrStoreEx located = locatedText(text);
        // A start other than 0 makes the restoring visible. The expected tokens still begin with
        // the first word, so the scan does not depend on it.
        located.cursor = 2;
        PointerArrayManagerT<StyleTokenW> list;
        host.checker.splitUrlScanTokens(list, located);
        EXPECT_EQ(located.cursor, 2u) << "the cursor is given back";
        std::string out;
        for (int32_t i = 0; i < list.inarray; ++i) {
            const StyleTokenW &t = *list.items[i];
            const std::string word = u8(StrStoreW(t.view()));
            out += (i ? " " : "") + (t.isQuoted() ? "[" + word + "]" : word);
        }
        return out;
    }
    void checkUrl(std::u16string_view url, int32_t line = 1)
    {
        StrStoreEx where = locatedText(u"(", line);
        host.checker.checkInsecureContentUrl(host.programErrorStore(), StrStoreW(url), where);
    }
    int count(int32_t id) const
    {
        int n = 0;
        for (const auto &f : host.findings)
            n += f.id == id;
        return n;
    }

    RecordingStyleHost host;
};

TEST_F(UrlScanTest, Tokens)
{
    const struct {
        const char16_t *text;
        const char *expected;
    } cases[] = {
        {u"background: url(a.png)", "background : url ( a . png )"},
        {u"url( 'a b' )x", "url ( [a b] ) x"},
        {u"a/* c */b */ *= ~|= 1.5.2", "a b */ *= ~|= 1.5.2"},
        {u"x:\"y\"'z", "x : [y]"},
        {u"#a\\b$c", "# a \\ b $ c"},
        {u"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tokens(c.text), c.expected) << u8(StrStoreW(c.text));
}

TEST_F(UrlScanTest, InsecureUrls)
{
    host.https = 1;
    const struct {
        const char16_t *url;
        bool reported;
    } cases[] = {
        {u" \tHTTP://a.example/x.png", true},
        {u"ftp://a.example/f", true},
        {u"https://a.example/", false},
        {u"data:image/png,x", false},
        {u"x.png", false},
    };
    for (const auto &c : cases) {
        host.findings.clear();
        // The limit on repeats runs on the host's counters, so they are cleared along with the
        // findings.
        host.counts.clear();
        checkUrl(c.url);
        EXPECT_EQ(count(2014091000), c.reported ? 1 : 0) << u8(StrStoreW(c.url));
    }
    host.findings.clear();
    host.counts.clear();
    checkUrl(u"http://example.org/a   very/long/path/that/goes/on/and/on/and/on/x.png", 4);
    ASSERT_EQ(host.findings.size(), 1u);
    // The run of blanks shrinks to one, then the address is cut to 57 characters and "..." is
    // added, 60 in all.
    EXPECT_NE(host.findings[0].text.find("\"http://example.org/a very/long/path/that/goes/on/and/on/a...\""),
              std::string::npos)
        << host.findings[0].text;
    EXPECT_EQ(host.located(), "2014091000@4:1+1w");
    // The host counts the reports: the fifth says it is the last, the sixth is not posted.
    for (int i = 0; i < 5; ++i)
        checkUrl(u"http://x");
    // The long address and the five calls make six reports: the counter reaches 6, but only five
    // findings are posted.
    EXPECT_EQ(count(2014091000), 5);
    EXPECT_EQ(host.counts[u"insecurecontentonsecurepagecss_msgcount"], 6);
    EXPECT_TRUE(host.findings.back().text.ends_with("This is the last time this message will be displayed."));
}

TEST_F(UrlScanTest, HttpsFromTheHost)
{
    // Known plain HTTP; unknown, which the host works out either way.
    const struct {
        int32_t https;
        bool httpsDocument;
        int expected;
    } cases[] = {{0, true, 0}, {-1, false, 0}, {-1, true, 1}, {1, false, 1}};
    // Counters are not cleared here; the two reports expected stay below the limit.
    for (const auto &c : cases) {
        host.findings.clear();
        host.https = c.https;
        host.httpsDocument = c.httpsDocument;
        checkUrl(u"http://x/");
        EXPECT_EQ(count(2014091000), c.expected) << c.https << " " << c.httpsDocument;
    }
}

TEST_F(UrlScanTest, StyleAttributeLinks)
{
    host.https = 1;
    // The links come out without quotes or padding, in the order of the text. Column 36 is the
    // second "(".
    host.checker.collectUrlLinks(locatedText(u"background: url(a.png); cursor: url( 'http://b.example/c.cur' ), auto"));
    EXPECT_EQ(host.links, (std::vector<std::string>{"a.png", "http://b.example/c.cur"}));
    EXPECT_EQ(host.located(), "2014091000@1:36+1w") << "the insecure one, at its parenthesis";
    host.links.clear();
    // Inside quotes, url(x) is part of one string token and so no link.
    host.checker.collectUrlLinks(locatedText(u"color: red; content: 'url(x)'"));
    EXPECT_TRUE(host.links.empty());
}

} // namespace
} // namespace vtl::test
