#include "support/TestUtil.h"
#include "platform/url/UrlStoreW.h"
#include "validators/LinkValues.h"
#include "validators/MediaTypes.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(LinkValuesTest, DefaultDocuments)
{
    const struct {
        const char16_t *link;
        bool found;
        const char *name;
        const char *recommended;
    } cases[] = {
        {u"index.html", true, "index.html", "./"},
        {u"DOCS/INDEX.HTM", true, "index.htm", "DOCS/"},
        {u"http://x.org/a/default.htm", true, "default.htm", "http://x.org/a/"},
        {u"myindex.html", false, "", ""},
        {u"docs/index.html?x=1", false, "", ""},
    };
    for (const auto &c : cases) {
        StrStoreW name;
        StrStoreW recommended;
        EXPECT_EQ(findDefaultDocumentName(c.link, name, recommended), c.found) << u8(c.link);
        EXPECT_EQ(u8(name), c.name) << u8(c.link);
        EXPECT_EQ(u8(recommended), c.recommended) << u8(c.link);
    }
}

TEST(LinkValuesTest, LinkShapes)
{
    EXPECT_TRUE(isFragmentOnlyLink(u"  #top"));
    EXPECT_FALSE(isFragmentOnlyLink(u"a#top"));

    EXPECT_TRUE(hasSemicolonSeparatedAddresses(u"mailto:a@x.org;b@y.org"));
    EXPECT_FALSE(hasSemicolonSeparatedAddresses(u"mailto:a@x.org,b@y.org"));
    EXPECT_FALSE(hasSemicolonSeparatedAddresses(u"mailto:a@x;b@y.org"));
    // The pair after the query does not count; a later pair before it does.
    EXPECT_FALSE(hasSemicolonSeparatedAddresses(u"mailto:a@x.org?cc=b;c@y.org"));
    EXPECT_TRUE(hasSemicolonSeparatedAddresses(u"mailto:a@x,b@y.org;c@z.org"));

    EXPECT_FALSE(hasBackslashInLink(u"C:\\site\\a.html"));
    EXPECT_TRUE(hasBackslashInLink(u"images\\a.gif"));
    EXPECT_FALSE(hasBackslashInLink(u"javascript:x('\\n')"));
    EXPECT_FALSE(hasBackslashInLink(u"images/a.gif"));

    const struct {
        const char16_t *link;
        bool doubled;
    } slashes[] = {
        {u"http://x.org/a//b.html", true},
        {u"http://x.org/go?to=http://y.org/", false},
        {u"http://x.org/http://y.org//z", true},
        {u"http://x.org/http://y.org/z", false},
        {u"file:///c:/a//b.html", true},
        {u"file:///c:/a/b.html", false},
        {u"//cdn.x.org/a.js", false},
        {u"a/b#x//y", false},
        {u"javascript:a('//')", false},
    };
    for (const auto &c : slashes)
        EXPECT_EQ(hasDoubledSlashInPath(c.link), c.doubled) << u8(c.link);
}

TEST(LinkValuesTest, UrlDemands)
{
    const struct {
        const char16_t *link;
        uint32_t demands;
        bool valid;
        const char *details;
    } cases[] = {
        {u"ftp://x/", urldemand::kHttpOrHttps, false, "not http or https"},
        // The query test comes before the https test.
        {u"http://x/?q", urldemand::kNoQuery | urldemand::kHttps, false, "contains a query string"},
        {u"https://x/#a", urldemand::kNoFragment, false, "contains a fragment identifier"},
        {u"http://x/", urldemand::kHttps, false, "not https"},
        {u"https://x.org/a?", urldemand::kHttpOrHttps | urldemand::kNoQuery | urldemand::kHttps, true, ""},
        {u" http://x.org/ ", urldemand::kTrim | urldemand::kHttpOrHttps, true, ""},
        // User info: a character outside the URL code points is an invalid character; any user info
        // at all makes the URL invalid, an emoji one too. Elsewhere an emoji is a URL code point.
        {u"http://foo:\U0001F4A9@example.com", 0, false, "it includes credentials (a user name or password)"},
        {u"ftp://anonymous@ftp.example.com/", 0, false, "it includes credentials (a user name or password)"},
        {u"http://a<b@example.com", 0, false, "invalid character"},
        {u"http://foo:\U0001FFFE@example.com", 0, false, "invalid character"},
        {u"http://example.com/\U0001F4A9?\U0001F4A9#\U0001F4A9", 0, true, ""},
        {u"mailto:webmaster@example.com", 0, true, ""},
    };
    for (const auto &c : cases) {
        StrStoreW details;
        EXPECT_EQ(checkUrlDemands(c.link, c.demands, details), c.valid) << u8(c.link);
        EXPECT_EQ(u8(details), c.details) << u8(c.link);
    }
    // A text that does not parse gives the parser's complaint.
    StrStoreW details;
    EXPECT_FALSE(checkUrlDemands(u"http://[x/", 0, details));
    EXPECT_FALSE(details.isEmpty());

    // Each complaint once, in the order they arose, however often the parser made it.
    EXPECT_FALSE(checkUrlDemands(u"http://h/a|b<c|d?e\"f^#g#h", 0, details));
    EXPECT_EQ(u8(details), "invalid URL character in path; invalid '<' character in path; "
                           "invalid URL character(s) in query; invalid URL character(s) in fragment");

    // A relative URL resolves against the base given.
    UrlStoreW base;
    ASSERT_TRUE(base.parse(u"https://example.com/docs/", nullptr));
    EXPECT_FALSE(checkUrlDemands(u"../a.html", 0, details));
    EXPECT_TRUE(checkUrlDemands(u"../a.html", 0, details, &base));
    EXPECT_FALSE(checkUrlDemands(u"../a.html#x", urldemand::kNoFragment, details, &base));
    EXPECT_EQ(u8(details), "contains a fragment identifier");
    EXPECT_TRUE(checkUrlDemands(u"a@b.html", 0, details, &base));
    EXPECT_FALSE(checkUrlDemands(u"//user:pass@cdn.example.com/a.js", 0, details, &base));
    EXPECT_EQ(u8(details), "it includes credentials (a user name or password)");
}

TEST(LinkValuesTest, MediaTypeQuestions)
{
    EXPECT_EQ(answerMediaTypeQuestion(mediatypeid::kImage, u"Image/PNG"), 1);
    EXPECT_EQ(answerMediaTypeQuestion(mediatypeid::kImage, u"image/jpg"), 0);
    EXPECT_EQ(answerMediaTypeQuestion(mediatypeid::kImage, u"image/"), 0);
    EXPECT_EQ(answerMediaTypeQuestion(mediatypeid::kVideo, u"video/mp4; codecs=\"avc1.42E01E\""), 1);
    EXPECT_EQ(answerMediaTypeQuestion(mediatypeid::kVideo, u"audio/ogg"), 0);
    EXPECT_EQ(answerMediaTypeQuestion(mediatypeid::kAudio, u"application/x-shockwave-flash"), 1);
    EXPECT_EQ(answerMediaTypeQuestion(mediatypeid::kImage, u"application/x-shockwave-flash"), 0);
    EXPECT_EQ(answerMediaTypeQuestion(mediatypeid::kJavaScript, u"TEXT/JavaScript1.5"), 1);
    EXPECT_EQ(answerMediaTypeQuestion(mediatypeid::kJavaScript, u"module"), 0);
    EXPECT_EQ(answerMediaTypeQuestion(25010, u"text/css"), -1);
    EXPECT_FALSE(isKnownMediaType(u""));
    EXPECT_FALSE(isKnownMediaType(u"texture/x"));
    EXPECT_TRUE(isKnownMediaType(u"text/html; charset=utf-8"));
}

} // namespace
} // namespace vtl::test
