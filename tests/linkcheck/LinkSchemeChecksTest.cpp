// The checks of links that need no network: javascript: forms, file: URL syntax and tel: links.
#include "linkcheck/LinkCheckFixture.h"
#include "support/TestUtil.h"

#include <filesystem>
#include <fstream>

namespace vtl::test {
namespace {

// Runs javascript:, file:, data: and tel: links, local paths and media type expectations through
// checks that need no network and compares code, status and message. check() goes through the
// dispatch of checkLink, local() calls the file check itself, and the media type test calls its
// check on a link filled by hand. The file tests work on real folders in a TempDir. What a run has
// read of a folder stays in args.localNames, which a test must clear before a search by case sees
// later changes.
class LinkSchemeChecksTest : public LinkCheckFixture {
protected:
    struct Outcome {
        int32_t code;
        std::string status, message;
        // Lets EXPECT_EQ compare whole outcomes and print them through the operator below. Such
        // calls wrap Outcome{...} in parentheses, because the macro would split its arguments at
        // the commas in the braces.
        bool operator==(const Outcome &) const = default;
        friend std::ostream &operator<<(std::ostream &os, const Outcome &o)
        {
            return os << o.code << " \"" << o.status << "\" \"" << o.message << "\"";
        }
    };
    // The local file check in mode 1, as the dispatch runs it for a path.
    Outcome local(const std::string &path)
    {
        auto link = makeLink(u"http://unused.example/");
        link->checkLocalFile(StrStoreW(fromUtf8(path)), args, 1);
        StrStoreW status, message;
        link->getStatusTextLocked(status);
        link->getStringLocked(message, LinkClass::kMessage);
        return {link->getResultCode(), u8(status), u8(message)};
    }
    Outcome check(const char16_t *text, uint32_t flags = 0)
    {
        auto link = makeLink(text, flags);
        link->checkLink(args);
        StrStoreW status, message;
        link->getStatusTextLocked(status);
        link->getStringLocked(message, LinkClass::kMessage);
        return {link->getResultCode(), u8(status), u8(message)};
    }
    // The texts are bare pointers, some into temporary strings made in the call. Those live until
    // the call's full expression ends, so the loop may read them but nothing may keep them.
    void expectAll(std::initializer_list<std::pair<Outcome, const char16_t *>> cases, uint32_t flags = 0)
    {
        for (const auto &[expected, text] : cases) {
            const Outcome got = check(text, flags);
            EXPECT_EQ(got.code, expected.code) << u8(text);
            EXPECT_EQ(got.status, expected.status) << u8(text);
            EXPECT_EQ(got.message, expected.message) << u8(text);
        }
    }

    LinkCheckArgsClass args{array};
};

// A script that matches a known form but for its case gets 13, an unknown one stays at 1.
// "Window.print();" loses its semicolon, differs from window.print() only in the W, and the
// message names the right form.
TEST_F(LinkSchemeChecksTest, JavaScriptKnownFormsAndTheirCase)
{
    expectAll({
        {{12, "OK", ""}, u"javascript:history.back()"},
        {{12, "OK", ""}, u"javascript:history.back();"},
        {{12, "OK", ""}, u"  javascript:window.print()   "},
        {{12, "OK", ""}, u"javascript:history.forward()"},
        {{13, "BAD - Case", "Should be history.back(); JavaScript is case sensitive."}, u"JavaScript:History.Back()"},
        {{13, "BAD - Case", "Should be window.print(); JavaScript is case sensitive."}, u"javascript:Window.print();"},
        // Only one ";" goes, and a blank after the colon is part of the script.
        {{1, "[not checked]", ""}, u"javascript:history.back();;"},
        {{1, "[not checked]", ""}, u"javascript: history.back()"},
        {{1, "[not checked]", ""}, u"javascript:void(0)"},
    });
}

TEST_F(LinkSchemeChecksTest, HandWrittenFileUrlFaults)
{
    expectAll(
        {
            {{23, "Bad Format", "Does not start correctly with file://"}, u"file:c:/page.htm"},
            {{23, "Bad Format", "Vertical bar incorrectly used in place of colon?"}, u"file:///c|/page.htm"},
            {{23, "Bad Format", "Use forward slashes (not backslashes) to delimit paths."}, u"file:///c:\\page.htm"},
            // The bar is looked for first; the query goes before the tests.
            {{23, "Bad Format", "Vertical bar incorrectly used in place of colon?"}, u"file:///c|\\page.htm"},
        },
        LinkClass::kVerbatim);
    // A single '#' begins the fragment and is no fault, as "#top" shows; with two of them one must
    // belong to the filename. The bar in "x=a|b" raises nothing, since it went with the query, and
    // the message writes the drive path with backslashes.
    expectAll(
        {
            {{23, "Bad Format", "The '#' character should be percent-encoded (%23) when it's part of the filename."},
             u"file:///c:/a#b#c"},
            // Query and fragment go before the tests; a drive path names nothing here, not even
            // relative to the working folder.
            {{23, "File Not Found", "File: c:\\page.htm"}, u"file:///c:/page.htm?x=a|b#top"},
        },
        LinkClass::kVerbatim);
}

TEST_F(LinkSchemeChecksTest, FileUrlsOfOtherHostsAreNotProbed)
{
    expectAll(
        {
            {{1, "[not checked]", "Network paths are not checked."}, u"file://server/share/a.htm"},
            {{1, "[not checked]", "Network paths are not checked."}, u"file://server/share/"},
        },
        LinkClass::kVerbatim);
}

TEST_F(LinkSchemeChecksTest, LocalFilesAndFolders)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "site");
    std::ofstream(dir.file("site/index.html")) << "<p>hello</p>";
    const std::string root = dir.path().string();
    // root begins with a slash, so the URL gets three and an empty host. The expected outcomes
    // also need a file system that tells Index.html from index.html.
    const std::u16string site = fromUtf8("file://" + root + "/site/");
    const std::u16string index = site + u"index.html";
    const std::u16string wrongCase = site + u"Index.html";

    auto link = makeLink(index.c_str());
    link->checkLink(args);
    EXPECT_EQ(link->getResultCode(), 22);
    // The 12 bytes of "<p>hello</p>": 3 + 5 + 4.
    EXPECT_EQ(link->getContentLengthLocked(), 12);
    // While the case check is off, a name in the wrong case is plainly not found. A URL with a
    // slash at the end is checked as a folder, so index.html/ fails although the file is there.
    expectAll({
        {{22, "File Exists", "File: " + root + "/site/index.html"}, index.c_str()},
        {{23, "File Not Found", "File: " + root + "/site/Index.html"}, wrongCase.c_str()},
        {{23, "File Not Found", "File: " + root + "/site/none.html"}, (site + u"none.html").c_str()},
        {{8, "Directory Exists", ""}, site.c_str()},
        {{9, "Directory Not Found", ""}, fromUtf8("file://" + root + "/Site/").c_str()},
        {{9, "Directory Not Found", ""}, (index + u"/").c_str()},
    });
    // A local path is checked in its own codes, without the path in the message.
    EXPECT_EQ(local(root + "/site/index.html"), (Outcome{2, "File Exists", ""}));
    EXPECT_EQ(local(root + "/site/missing.html"), (Outcome{3, "File Not Found", ""}));
    args.localCaseCheckEnabled = true;
    expectAll({
        {{23, "Incorrect Case", "File: " + root + "/site/Index.html"}, wrongCase.c_str()},
        {{22, "File Exists", "File: " + root + "/site/index.html"}, index.c_str()},
        {{9, "Incorrect Case", ""}, fromUtf8("file://" + root + "/SITE/").c_str()},
    });
    EXPECT_EQ(local(root + "/site/missing.html"), (Outcome{3, "File Not Found", ""}));
    EXPECT_EQ(local(root + "/Site/INDEX.html"), (Outcome{3, "Incorrect Case", ""}));
    // A run reads a folder once: what comes later is seen by the next run.
    std::ofstream(dir.file("site/Later.html")) << "";
    EXPECT_EQ(local(root + "/site/later.html"), (Outcome{3, "File Not Found", ""}));
    // Later.html came after the folder had been read, so it was missing above; with the names
    // dropped the folder is read anew and the same path gives "Incorrect Case".
    args.localNames.clear();
    EXPECT_EQ(local(root + "/site/later.html"), (Outcome{3, "Incorrect Case", ""}));
    // Two entries that differ only in case: no single match, so simply not found.
    std::ofstream(dir.file("site/A.html")) << "";
    std::ofstream(dir.file("site/a.HTML")) << "";
    args.localNames.clear();
    EXPECT_EQ(local(root + "/site/a.html"), (Outcome{3, "File Not Found", ""}));
    EXPECT_EQ(local(root + "/site/B.HTML"), (Outcome{3, "File Not Found", ""}));
    // Twins above the page's folder, or more entries there than a folder is searched for, do not
    // matter where the path names them as they are.
    std::filesystem::create_directories(dir.path() / "twin/site");
    std::filesystem::create_directory(dir.path() / "Twin");
    std::ofstream(dir.file("twin/site/index.html")) << "";
    args.localNames.clear();
    // "twin" is there as written, so its neighbour "Twin" does not matter and only the file name
    // is searched for. "TWIN" in the next line matches both and gives no single answer.
    EXPECT_EQ(local(root + "/twin/site/Index.html"), (Outcome{3, "Incorrect Case", ""}));
    EXPECT_EQ(local(root + "/TWIN/site/Index.html"), (Outcome{3, "File Not Found", ""}));
    std::filesystem::create_directory(dir.path() / "crowd");
    // The <= writes kMaxEntries + 1 files, so this folder is over the limit even without the site
    // folder added below.
    for (int i = 0; i <= LocalNameIndex::kMaxEntries; ++i)
        std::ofstream(dir.file("crowd/f" + std::to_string(i))) << "";
    std::filesystem::create_directories(dir.path() / "crowd/site");
    std::ofstream(dir.file("crowd/site/index.html")) << "";
    args.localNames.clear();
    EXPECT_EQ(local(root + "/crowd/site/Index.html"), (Outcome{3, "Incorrect Case", ""}));
    // Site would have to be searched for among the entries of crowd, which are too many, so the
    // result is "not found" and not "Incorrect Case".
    EXPECT_EQ(local(root + "/crowd/Site/index.html"), (Outcome{3, "File Not Found", ""}));
}

// Every broken link once read every folder from the root down to its own to look for its name
// in another case: 2,000 of them in a folder of 8,000 files took 21 s.
TEST_F(LinkSchemeChecksTest, BrokenLinksInLargeFoldersCostTheirNumber)
{
    args.localCaseCheckEnabled = true;
    TempDir dir;
    const std::string root = dir.path().string();
    // Makes four files for each link and asks with F instead of f, so every link needs the search
    // by case. The names are cleared and the clock starts after the files are written, so the time
    // covers reading the folder but not filling it.
    auto secondsFor = [&](const std::string &folder, int links) {
        std::filesystem::create_directory(dir.path() / folder);
        for (int i = 0; i < 4 * links; ++i)
            std::ofstream(dir.file(folder + "/f" + std::to_string(i) + ".html")) << "";
        args.localNames.clear();
        const auto start = threadTime();
        for (int i = 0; i < links; ++i)
            EXPECT_EQ(local(root + "/" + folder + "/F" + std::to_string(i) + ".html").status, "Incorrect Case");
        return std::chrono::duration<double>(threadTime() - start).count();
    };
    const double small = secondsFor("small", 250);
    const double large = secondsFor("large", 2000);
    // Links and files both grow eightfold, 250 to 2,000 and 1,000 to 8,000. Reading the folder
    // once costs about 8 times as much, reading it for every link about 64 times; 24 lies between,
    // and 0.01 s covers jitter when the first time is tiny.
    EXPECT_LT(large, 24 * small + 0.01) << small << " s against " << large << " s";
}

TEST_F(LinkSchemeChecksTest, LocalImagesAndTheirExtension)
{
    TempDir dir;
    unsigned char png[33] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                             'I',  'H', 'D', 'R', 0,    0,    2,    0x80, 0, 0, 1, 0xE0};
    // Both files hold the same bytes, so a complaint about the extension can only come from the
    // name. Binary mode keeps line-end bytes from being translated.
    for (const char *name : {"photo.gif", "photo.png"})
        std::ofstream(dir.file(name), std::ios::binary).write(reinterpret_cast<const char *>(png), sizeof png);
    const std::string root = dir.path().string();
    expectAll({
        {{23, "Incorrect File Extension", "PNG: 640x480 (WxH)., File: " + root + "/photo.gif"},
         fromUtf8("file://" + root + "/photo.gif").c_str()},
    });
    EXPECT_EQ(local(root + "/photo.png"), (Outcome{2, "File Exists", "PNG: 640x480 (WxH)."}));
    auto link = makeLink(fromUtf8(root + "/photo.png").c_str());
    link->checkLink(args);
    EXPECT_EQ(link->hasImageDimensionsLocked(), 1);
    EXPECT_EQ(link->getImageWidthLocked(), 640);
    EXPECT_EQ(link->getImageHeightLocked(), 480);
}

constexpr const char16_t *kOnePixelPng =
    u"iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

TEST_F(LinkSchemeChecksTest, DataUrls)
{
    const std::string reminder = " (expected syntax is data:[<mediatype>][;charset=<charset>][;base64],<data>).";
    // The scheme may be in capitals, as DATA: shows, but BASE64 is refused. What may follow a
    // semicolon depends on the place: charset= or base64 after the media type, only base64 after
    // the charset, and the message names what was possible.
    expectAll({
        {{24, "OK", ""}, u"DATA:,abc"},
        {{24, "OK", ""}, u"data:text/plain;charset=KOI8-R;base64,QUJD"},
        {{23, "Bad Percent-encoding", "Check the percent-encoding of the data."}, u"data:,A%2"},
        {{23, "Bad charset", "Charset \"utf8\" not recognized (should this be \"utf-8\" instead?)."},
         u"data:text/plain;charset=utf8,x"},
        {{23, "Bad charset", "Charset \"latin\" not recognized."}, u"data:text/plain;charset=latin,x"},
        {{23, "Missing charset", "Missing character set parameter after \"charset=\"."}, u"data:text/plain;charset=,x"},
        {{23, "Bad Format", "Found semicolon (';') not followed by 'base64'" + reminder}, u"data:;charset=utf-8,x"},
        {{23, "Bad Format", "Found semicolon (';') not followed by 'charset=' or 'base64'" + reminder},
         u"data:text/plain;BASE64,QQ=="},
        {{23, "Bad Format", "Missing comma (',') before <data> part" + reminder}, u"data:text/plain;base64;x,QQ=="},
        {{23, "Bad Base64 Encoding",
          "Found error in base64 encoding: base64 string length is 3 but it must be a multiple of 4."},
         u"data:image/png;base64,AAA"},
        {{23, "Bad Percent-encoding", "Make sure all percent-encoded characters are valid base64 characters."},
         u"data:image/png;base64,QQ%3F="},
    });
    // The base64 itself is well formed, so the fault lies in the decoded bytes. Only the start of
    // the message is compared; the position and what follows are left open.
    const Outcome utf8 = check(u"data:text/plain;charset=utf-8;base64,/w==");
    EXPECT_EQ(utf8.code, 23);
    EXPECT_EQ(utf8.status, "Bad UTF-8 Encoding");
    EXPECT_EQ(utf8.message.rfind("Found error in utf-8 encoding (after base64 decode): Found bad byte(s) at position ",
                                 0),
              0u)
        << utf8.message;
    EXPECT_EQ(check(u"data:text/plain;charset=utf-8;base64,QUJD").code, 24);
}

TEST_F(LinkSchemeChecksTest, DataUrlImagesAndExpectedTypes)
{
    auto gif = makeLink((std::u16string(u"data:image/gif;base64,") + kOnePixelPng).c_str());
    gif->checkLink(args);
    StrStoreW text;
    gif->getStatusTextLocked(text);
    EXPECT_EQ(gif->getResultCode(), 23);
    EXPECT_EQ(u8(text), "Bad Media Type");
    gif->getStringLocked(text, LinkClass::kMessage);
    EXPECT_EQ(u8(text), "PNG: 1x1 (WxH).");
    // The size is read from the data and stored even though the declared type is wrong.
    EXPECT_EQ(gif->hasImageDimensionsLocked(), 1);
    EXPECT_EQ(gif->getImageWidthLocked(), 1);
    EXPECT_EQ(gif->getImageHeightLocked(), 1);
    expectAll({{{24, "OK", "PNG: 1x1 (WxH)."}, (std::u16string(u"data:image/png;base64,") + kOnePixelPng).c_str()}});

    auto css = makeLink(u"data:text/plain,x");
    css->setFlags(linkflag::kExpectCss);
    css->checkLink(args);
    css->getStatusTextLocked(text);
    // 25 rather than 23: the data: URL itself is in order and just does not have the type the flag
    // asks for.
    EXPECT_EQ(css->getResultCode(), 25);
    EXPECT_EQ(u8(text), "Bad Media Type");
    css->getStringLocked(text, LinkClass::kMessage);
    EXPECT_EQ(u8(text), "Expected a CSS media type like \"text/css\" but got \"text/plain\" instead (link was "
                        "specified to contain CSS).");
}

TEST_F(LinkSchemeChecksTest, ExpectedMediaTypes)
{
    const struct {
        const char16_t *url;
        const char16_t *type;
        // A flag makes a mismatch an error: text/plain gives level 2. The .js ending of a URL
        // alone only gives "Check Media Type" at level 1.
        uint32_t flags;
        int32_t options;
        int32_t level;
        // An empty status means no finding. A finding is put before the old message, with a full
        // stop and a blank between.
        std::string status, message;
    } cases[] = {
        {u"http://a.example/app.appcache", u"text/plain", 0, 1, 2, "Bad Media Type",
         "Expected media type \"text/cache-manifest\" but got \"text/plain\" instead. old"},
        {u"http://a.example/m", u"TEXT/CACHE-MANIFEST; charset=utf-8", 0, 1, 1, "", "old"},
        {u"http://a.example/s", u"application/x-javascript", linkflag::kExpectJavaScript, 0, 1, "", "old"},
        {u"http://a.example/s", u"text/plain", linkflag::kExpectJavaScript, 0, 2, "Bad Media Type",
         "Expected a JavaScript media type like \"application/javascript\" but got \"text/plain\" instead (link "
         "was used as a JavaScript source). old"},
        {u"http://a.example/c", u"text/css;charset=utf-8", linkflag::kExpectCss, 0, 1, "", "old"},
        {u"http://a.example/x.js", u"text/html", 0, 0, 1, "Check Media Type",
         "Expected a JavaScript media type like \"application/javascript\" but got \"text/html\" instead. old"},
        {u"http://a.example/page", u"text/html", 0, 0, 1, "", "old"},
    };
    for (const auto &c : cases) {
        auto link = makeLink(c.url);
        link->setFlags(c.flags);
        link->linkOptions = c.options;
        link->setStringLocked(c.type, LinkClass::kContentType);
        link->setStringLocked(u"old", LinkClass::kMessage);
        // Goes in as 1 for each row and is raised to 2 by a mismatch that counts as an error.
        int32_t level = 1;
        StrStoreW status;
        link->checkExpectedMediaType(level, status);
        StrStoreW message;
        link->getStringLocked(message, LinkClass::kMessage);
        EXPECT_EQ(level, c.level) << u8(c.type);
        EXPECT_EQ(u8(status), c.status) << u8(c.type);
        EXPECT_EQ(u8(message), c.message) << u8(c.type);
    }
    // Without expectations the classifier speaks: obsolete is only a warning, empty is wrong.
    auto obsolete = makeLink(u"http://a.example/s");
    obsolete->setStringLocked(u"text/javascript", LinkClass::kContentType);
    int32_t level = 1;
    StrStoreW status;
    obsolete->checkExpectedMediaType(level, status);
    EXPECT_EQ(level, 1);
    EXPECT_EQ(u8(status), "Obsolete Media Type");
    auto empty = makeLink(u"http://a.example/s");
    // level and status carry over from the obsolete type, where level was still 1, so the 2 comes
    // from this call; the link has no content type set.
    empty->checkExpectedMediaType(level, status);
    EXPECT_EQ(level, 2);
    EXPECT_EQ(u8(status), "Bad Media Type");
}

TEST_F(LinkSchemeChecksTest, TelLinks)
{
    // Blanks around the link do not count. A number may earn remarks and still be good: 555ABC has
    // decimal digits, so it gets 26 with two remarks joined by "; ".
    expectAll({
        {{27, "Parse Error", "missing telephone number after tel:"}, u"tel:"},
        {{26, "OK", ""}, u"  tel:+1-201-555-0123  "},
        // Letters that could be hex digits make no number without a decimal digit among them.
        {{27, "Parse Error", "missing required digit(s)"}, u"tel:abc"},
        {{26, "OK", "not international (no '+' with an international call prefix); contains hexadecimal phone digits"},
         u"tel:555ABC"},
    });
}

} // namespace
} // namespace vtl::test
