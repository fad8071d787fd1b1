// Application cache manifests.
#include "engine/EngineTestUtil.h"

#include "core/Utf.h"
#include "language/VariableArray.h"

#include <algorithm>
#include <string>

namespace vtl::test {
namespace {

using CacheManifestTest = EngineTest;

// The checker's findings, the detection note left out.
std::string manifestFindings(int32_t result)
{
    return vtl::test::lineFindings(result, 2014071002, 2014071108, {2014071004});
}

TEST_F(CacheManifestTest, WrongFirstLineStopsTheCheck)
{
    const std::initializer_list<std::u16string_view> firstLines[] = {
        {u"CACHE MANIFESTX", u"FOO:", u"a#b"},
        {u"cache manifest", u"index.html"},
        {u" CACHE MANIFEST"},
    };
    for (const auto &lines : firstLines) {
        const int32_t result = run({.type = 18, .lines = lines});
        const std::string what = u8(*lines.begin());
        EXPECT_EQ(manifestFindings(result), "2014071002@1") << what;
        const ListedFinding f = findingWithId(result, 2014071002);
        EXPECT_EQ(f.type, msgtype::kError);
        EXPECT_EQ(f.text, "CACHE MANIFEST must be the first line of cache manifest files but it was not found or the "
                          "syntax is incorrect. Assuming this is NOT a cache manifest file and aborting parsing it as "
                          "such.");
        // Nothing else of the checker: no note, no other error or warning, no link.
        EXPECT_EQ(countWithId(result, 2014071004), 0) << what;
        // These counts cover the messages of the whole result, not just the ids that
        // manifestFindings keeps.
        EXPECT_EQ(resultObject(result)->messages->errorCount, 1) << what;
        EXPECT_EQ(resultObject(result)->messages->warningCount, 0) << what;
        // The word missing stands for a variable that was not made, so index.html in the second
        // case did not become a link.
        EXPECT_EQ(strings(*engineOf(result), u"links"), "missing") << what;
    }
}

TEST_F(CacheManifestTest, FirstLineVariants)
{
    const int32_t plain = run({.type = 18, .lines = {u"CACHE MANIFEST"}});
    EXPECT_EQ(findingWithId(plain, 2014071004).text, "Cache manifest file detected.");
    EXPECT_EQ(manifestFindings(plain), "");

    // A tab after the keyword is accepted without a warning. More text after a blank, as in the
    // next case, is accepted too but draws 2014071100.
    const int32_t tab = run({.type = 18, .lines = {u"CACHE MANIFEST\t"}});
    EXPECT_EQ(manifestFindings(tab), "");

    const int32_t comment = run({.type = 18, .lines = {u"CACHE MANIFEST # v1"}});
    EXPECT_EQ(countWithId(comment, 2014071004), 1);
    EXPECT_EQ(manifestFindings(comment), "2014071100@1w");
    EXPECT_EQ(findingWithId(comment, 2014071100).text,
              "The CACHE MANIFEST line contains extra text. While this is technically allowed here, it is not "
              "recommended.");
}

TEST_F(CacheManifestTest, SectionsAndTheirEntries)
{
    const int32_t result = run({.type = 18,
                                .lines = {u"CACHE MANIFEST",
                                          u"index.html",
                                          u"  # a comment",
                                          u"a#b",
                                          u"index.html",
                                          u"BOGUS:",
                                          u"x.html",
                                          u"NETWORK:",
                                          u"*",
                                          u"*",
                                          u"net#x",
                                          u"FALLBACK:",
                                          u"/ \t/offline.html",
                                          u"nofallback",
                                          u"f#1 /x",
                                          u"SETTINGS:",
                                          u"prefer-online",
                                          u"fast",
                                          u"CACHE:",
                                          u"  style.css  "}});
    EXPECT_EQ(manifestFindings(result), "2014071007@4 2014071102@5w 2014071006@6w 2014071003@7w 2014071103@10w "
                                        "2014071009@11 2014071005@14 2014071008@15 2014071101@18w");
    EXPECT_EQ(findingWithId(result, 2014071006).text,
              "This line ends in a colon but the section name \"BOGUS\" is not recognized.");
    EXPECT_EQ(findingWithId(result, 2014071003).text,
              "This line does not appear to be in valid or recognized section. Ignoring this line.");
    EXPECT_EQ(findingWithId(result, 2014071007).text,
              "This URL appears to contain a fragment identifier but this isn't allowed in URLs in manifests (it "
              "contains the '#' number sign character).");
    EXPECT_EQ(findingWithId(result, 2014071008).text,
              "This line appears to contain a fragment identifier in at least one of the URLs but this isn't allowed "
              "in URLs in manifests (it contains the '#' number sign character).");
    EXPECT_EQ(findingWithId(result, 2014071005).text,
              "This FALLBACK line does not appear to be in a valid format. Each line in a FALLBACK section must "
              "contain two URIs separated by one or more space and/or tab characters.");
    EXPECT_EQ(findingWithId(result, 2014071101).text,
              "This setting line is not a recognized as a valid setting. Ensure that it is correct.");
    EXPECT_EQ(findingWithId(result, 2014071103).text, "This NETWORK line was already specified.");
    EXPECT_EQ(findingWithId(result, 2014071102).text, "This URL was already specified.");

    ValEngineClass &engine = *engineOf(result);
    EXPECT_EQ(strings(engine, u"links"), "index.html,a#b,index.html,/offline.html,/x,style.css");
    EXPECT_EQ(strings(engine, u"linkstypes"),
              "APPCACHE CACHE,APPCACHE CACHE,APPCACHE CACHE,APPCACHE FALLBACK,APPCACHE FALLBACK,APPCACHE CACHE");
    // The links arrays run in parallel: one index gives the URL, its type, line, column and flags.
    const VariableStore *lines = engine.findVariable(u"links_line");
    const VariableStore *chars = engine.findVariable(u"links_char");
    EXPECT_EQ(lines->getArrayItem(3)->readInt(), 13);
    EXPECT_EQ(chars->getArrayItem(3)->readInt(), 4);
    EXPECT_EQ(lines->getArrayItem(5)->readInt(), 20);
    // A CACHE entry is placed at the start of its line: style.css has two blanks in front, yet the
    // column is 1.
    EXPECT_EQ(chars->getArrayItem(5)->readInt(), 1);
    EXPECT_EQ(engine.findVariable(u"links_flags")->getArrayItem(0)->readInt(), 0x20);
}

TEST_F(CacheManifestTest, ManifestUrlNormalisesEntriesAndFixesTheScheme)
{
    const int32_t result =
        run({.type = 18,
             .fileName = u"https://example.com/app/m.appcache",
             .lines = {u"CACHE MANIFEST", u"page.html", u"https://example.com/app/page.html#top",
                       u"http://other.example/x.js", u"FALLBACK:", u"/a /off1.html",
                       u"https://example.com/a /off2.html", u"NETWORK:", u"http://other.example/api", u"/api"}});
    EXPECT_EQ(manifestFindings(result), "2014071007@3 2014071102@3w 2014071106@4 2014071104@7 2014071108@9");
    EXPECT_EQ(findingWithId(result, 2014071106).text,
              "This URL's scheme (http) does not match the manifest's URL scheme (https) when it must match (or it "
              "will be ignored).");
    EXPECT_EQ(findingWithId(result, 2014071104).text,
              "This FALLBACK line contains a fallback namespace (the first URL) that was already specified.");

    // A manifest of a local file accepts every scheme.
    const int32_t local =
        run({.type = 18,
             .fileName = u"file:///srv/m.appcache",
             .lines = {u"CACHE MANIFEST", u"http://a.example/x", u"NETWORK:", u"https://b.example/"}});
    // The http entry stands under CACHE and the https one under NETWORK, so both scheme checks are
    // seen to stay quiet.
    EXPECT_EQ(manifestFindings(local), "");
}

TEST_F(CacheManifestTest, WithoutABaseRepeatsAreWholeLines)
{
    // No file name: nothing parses, so entries and fallback lines compare as written (spaces
    // and tabs around them left out), and a namespace with another fallback is no repeat.
    const int32_t result = run({.type = 18,
                                .lines = {u"CACHE MANIFEST", u"a.html", u"\ta.html ", u"A.html", u"FALLBACK:", u"/a /x",
                                          u"/a /y", u" /a /x", u"NETWORK:", u"a.html", u"\ta.html"}});
    EXPECT_EQ(manifestFindings(result), "2014071102@3w 2014071104@8 2014071103@11w");
}

TEST_F(CacheManifestTest, LongSectionNamesAreLeftOutOfTheText)
{
    // A name of 80 characters is still quoted in the message. With 81 it is dropped whole, not cut
    // short, and the finding keeps its id.
    const std::u16string name(81, u'X');
    const int32_t result = run({.type = 18, .lines = {u"CACHE MANIFEST", name + u":"}});
    EXPECT_EQ(findingWithId(result, 2014071006).text,
              "This line ends in a colon but the section name is not recognized.");
    const std::u16string shorter(80, u'Y');
    const int32_t fits = run({.type = 18, .lines = {u"CACHE MANIFEST", shorter + u":"}});
    EXPECT_EQ(findingWithId(fits, 2014071006).text,
              "This line ends in a colon but the section name \"" + u8(shorter) + "\" is not recognized.");
}

TEST_F(CacheManifestTest, FoundByExtensionAndMediaType)
{
    // No type is given, so the kind has to be found from the extension here, and from the media
    // type in the next case, which has no file name.
    EXPECT_EQ(engineOf(run({.fileName = u"offline.appcache", .lines = {u"CACHE MANIFEST"}}))->docKind,
              dockind::kCacheManifest);
    EXPECT_EQ(engineOf(run({.mediaType = u"text/cache-manifest", .lines = {u"CACHE MANIFEST"}}))->docKind,
              dockind::kCacheManifest);
}

// A manifest's lines joined into one text.
std::u16string manifestText(std::initializer_list<std::u16string_view> lines)
{
    // The last line gets its line feed too, and the result can be handed to a run as a single
    // string.
    std::u16string text;
    for (std::u16string_view line : lines)
        (text += line) += u'\n';
    return text;
}

TEST_F(CacheManifestTest, ShapesThatOnceCostSecondsRunFast)
{
    std::u16string escapes = u"http://example.com/";
    std::u16string backslashes = u"http://example.com/a";
    // The letters zz are not hexadecimal digits, so each of the 8,000 escapes is invalid and the
    // path grows by 24,000 characters. The other URL ends in 8,000 backslashes in a row.
    for (int i = 0; i < 8000; ++i) {
        escapes += u"%zz";
        backslashes += u"\\";
    }
    // 80,000 entries of one section, the last a repeat of one far back.
    auto entries = [](const char16_t *section) {
        std::u16string text = u"CACHE MANIFEST\n";
        (text += section) += u"\n";
        for (int i = 0; i < 80000; ++i)
            text += u"e" + std::u16string(fromUtf8(std::to_string(i))) + u".html\n";
        return text + u"e17.html\n";
    };
    // The CACHE case has to stay last, since the checks after the loop read the links of whichever
    // run came last.
    const struct {
        const char *what;
        std::u16string text;
        const char *expected;
    } cases[] = {
        // Each URL twice: the second is a repeat.
        {"invalid escapes", manifestText({u"CACHE MANIFEST", escapes, escapes}), "2014071102@3w"},
        {"backslashes in the path", manifestText({u"CACHE MANIFEST", backslashes, backslashes}), "2014071102@3w"},
        {"many network entries", entries(u"NETWORK:"), "2014071103@80003w"},
        // Every CACHE entry also becomes a row of the links table, which waits packed until read.
        {"many cache entries", entries(u"CACHE:"), "2014071102@80003w"},
    };
    int32_t result = -1;
    for (const auto &c : cases) {
        double ms = 0;
        // The whole manifest goes in as one item that carries its own line breaks, and timedRun
        // writes the measured time into ms.
        result = timedRun({.type = 18, .lines = {c.text}}, ms);
        // The findings are compared along with the time, so a run that is fast because it stopped
        // early does not pass.
        EXPECT_EQ(manifestFindings(result), c.expected) << c.what;
        EXPECT_LT(ms, kShapedRunMs) << c.what;
    }
    // The rows of the last, read after the run, are those of the entries.
    ValEngineClass &engine = *engineOf(result);
    const VariableStore *links = engine.findVariable(u"links");
    ASSERT_TRUE(links && links->isArray());
    // The 80,000 entries and the repeat, which becomes a row as well. The ASSERT forms end the
    // test here, before rows are read from a missing or shorter array.
    ASSERT_EQ(links->array()->count(), 80001u);
    for (const int32_t row : {0, 41234, 80000}) {
        const std::string what = "row " + std::to_string(row);
        // Row 80000 is the repeat, so it holds e17.html and not the e80000.html that the pattern
        // would give.
        const std::string link = row == 80000 ? "e17.html" : "e" + std::to_string(row) + ".html";
        EXPECT_EQ(u8(*links->getArrayItem(row)->stringSlot()), link) << what;
        EXPECT_EQ(u8(*engine.findVariable(u"linkstypes")->getArrayItem(row)->stringSlot()), "APPCACHE CACHE") << what;
        EXPECT_EQ(engine.findVariable(u"links_flags")->getArrayItem(row)->readInt(), 0x20) << what;
        EXPECT_EQ(engine.findVariable(u"links_line")->getArrayItem(row)->readInt(), row + 3) << what;
        EXPECT_EQ(engine.findVariable(u"links_char")->getArrayItem(row)->readInt(), 1) << what;
    }
}

} // namespace
} // namespace vtl::test
