// The readers of robots.txt files, cache manifests, JSON and text lists of links, each driven alone
// through a recording host: their findings, where they stand, and the links they add.
#include "engine/documents/RecordingDocumentHost.h"

#include "engine/documents/JsonCheckState.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

std::string linksOf(const RecordingDocumentHost &host)
{
    std::string out;
    for (const RecordingDocumentHost::Link &link : host.links) {
        if (!out.empty())
            out += " | ";
        out +=
            link.type + " " + link.link + "@" + std::to_string(link.at.lineNum) + ":" + std::to_string(link.at.charNum);
    }
    return out;
}

TEST(RobotsTxtReaderTest, FindingsStandOnTheirLinesAndSitemapsBecomeLinks)
{
    RecordingDocumentHost host{u"  User-agent: *", u"Disallow: /", u"Sitemap: https://example.com/map.xml",
                               u"Sitemap: /map.xml"};
    readRobotsTxt(host.document, host, host);
    // The leading blanks are marked with the line; the relative sitemap from its first letter.
    EXPECT_EQ(host.summary(), "2015031904@1:1+15w 2015031915@4:1+17");
    EXPECT_EQ(linksOf(host), "robots.txt sitemap https://example.com/map.xml@3:10");
    EXPECT_EQ(host.links[0].flags, 0x20u);
    // The reader leaves the status to the sink's owner.
    for (const auto &p : host.posted)
        EXPECT_FALSE(p.withStatus) << p.id;
}

TEST(RobotsTxtReaderTest, WholeFileFindingsAndTheEntry)
{
    RecordingDocumentHost valid{u"User-agent: *", u"Disallow: /x"};
    readRobotsTxt(valid.document, valid, valid);
    // Only the sitemap tip, which has no place.
    EXPECT_EQ(valid.summary(), "2015031912c");
    EXPECT_EQ(valid.posted[0].text.rfind("Tip: No \"sitemap\" line was used.", 0), 0u);

    RecordingDocumentHost empty;
    checkRobotsTxt(empty);
    // No line to stand on: the missing user agent is posted at none.
    EXPECT_EQ(empty.summary(), "2015031910@-1:-1+-1 2015031912c");
    EXPECT_EQ(empty.programMessages, std::vector<std::string>{"2015031903 Robots.txt file detected."});
    EXPECT_EQ(empty.summaries, std::vector<uint32_t>{9});
}

TEST(CacheManifestReaderTest, TheEntryChecksTheFirstLineAndAddsTheEntries)
{
    RecordingDocumentHost host{u"CACHE MANIFEST extra", u"a.png", u"FALLBACK:", u"/  /offline.html", u"NETWORK:", u"*"};
    host.fileName = u"https://example.com/m.appcache";
    checkCacheManifest(host);
    EXPECT_EQ(host.summary(), "2014071100@1:1+20w");
    EXPECT_EQ(linksOf(host), "APPCACHE CACHE a.png@2:1 | APPCACHE FALLBACK /offline.html@4:4");
    EXPECT_EQ(host.programMessages, std::vector<std::string>{"2014071004 Cache manifest file detected."});
    EXPECT_EQ(host.summaries, std::vector<uint32_t>{9});

    RecordingDocumentHost wrong{u"CACHE", u"a.png"};
    checkCacheManifest(wrong);
    EXPECT_EQ(wrong.summary(), "2014071002@1:1+5");
    EXPECT_TRUE(wrong.links.empty());
    EXPECT_TRUE(wrong.programMessages.empty());
    EXPECT_EQ(wrong.summaries, std::vector<uint32_t>{9});
}

TEST(CacheManifestReaderTest, TheFileNameIsTheBaseOfTheEntries)
{
    const struct {
        const char16_t *fileName;
        const char *expected;
    } cases[] = {
        // Against the manifest's address "./a.png" is "a.png" again, and the scheme must match.
        {u"https://example.com/m.appcache", "2014071102@3:1+7w 2014071106@4:1+24"},
        // Without one, entries are compared as written and no scheme is fixed.
        {nullptr, ""},
        {u"", ""},
    };
    for (const auto &c : cases) {
        RecordingDocumentHost host{u"CACHE MANIFEST", u"a.png", u"./a.png", u"http://example.com/b.png"};
        readCacheManifest(host.document, c.fileName, host, host);
        EXPECT_EQ(host.summary(), c.expected) << (c.fileName ? u8(c.fileName) : "null");
        EXPECT_EQ(host.links.size(), 3u);
    }
}

TEST(LinkListReaderTest, ListsAndTextsAddTheirLinks)
{
    RecordingDocumentHost list{u"VTLJOBTYPELINKCHECKTEXTLIST", u"https://a.example/", u"someone@example.com", u"plain"};
    checkLinkList(list);
    EXPECT_EQ(linksOf(list), "LINK LIST https://a.example/@2:1 | LINK LIST mailto:someone@example.com@3:1 | "
                             "LINK LIST plain@4:1");
    ASSERT_EQ(list.posted.size(), 1u);
    EXPECT_EQ(list.posted[0].text, "This document appears to be a text list of links to check. 3 links added; 0 "
                                   "lines not added; 1 line prepended with \"mailto:\".");
    EXPECT_EQ(list.compiledChecks, std::vector<int32_t>{64});

    RecordingDocumentHost text{u"see http://a.example/x, and https://b.example."};
    checkTextForLinks(text);
    // The punctuation after an address is not part of it.
    EXPECT_EQ(linksOf(text), "link in text http://a.example/x@1:5 | link in text https://b.example@1:29");
    EXPECT_EQ(text.summary(), "2013081201c");
}

TEST(JsonReaderTest, FindingsCarryTheCheckersOwnStatus)
{
    RecordingDocumentHost host{u"{\"a\": [1,", u"  2,]}"};
    checkJsonDocument(host);
    EXPECT_EQ(host.summary(), "2014072104@2:5+1");
    ASSERT_EQ(host.posted.size(), 1u);
    EXPECT_TRUE(host.posted[0].withStatus);
    // Without a message store nothing counts as listed.
    JsonCheckState state(host, &host.document, nullptr);
    state.check();
    EXPECT_EQ(state.postedFlags, 0u);

    RecordingDocumentHost empty{u"  ", u""};
    checkJsonDocument(empty);
    EXPECT_EQ(empty.programMessages, std::vector<std::string>{"2014071801 JSON document is empty."});
    // The value it expected is marked where the input ends.
    EXPECT_EQ(empty.summary(), "2014072100@2:1+1");
}

TEST(LineFindingTest, MarksTheLineFromItsFirstLetterOrWhole)
{
    RecordingDocumentHost host{u" \tx y", u"", u"  "};
    postLineFinding(host, &host.document, 0, 1, StrStoreW(u"a"), 0);
    postLineFinding(host, &host.document, 0, 2, StrStoreW(u"b"), linefinding::kWhole | linefinding::kWarning);
    postLineFinding(host, &host.document, 1, 3, StrStoreW(u"c"), linefinding::kComment);
    postLineFinding(host, &host.document, 2, 4, StrStoreW(u"d"), 0);
    postLineFinding(host, &host.document, 3, 5, StrStoreW(u"e"), 0);
    postLineFinding(host, nullptr, 0, 6, StrStoreW(u"f"), 0);
    // An empty rest of a line has no length; a line past the end, or no lines, no place.
    EXPECT_EQ(host.summary(), "1@1:3+3 2@1:1+5w 3@2:1+-1c 4@3:3+-1 5@-1:-1+-1 6@-1:-1+-1");
}

} // namespace
} // namespace vtl::test
