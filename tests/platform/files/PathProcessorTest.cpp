/*
 * Runs the path and URL helpers over tables of inputs and compares result codes and output text.
 * Resolving a link against a base comes first, followed by the dot segment removal, the tests for
 * schemes, drives and folders, and the functions that cut out names, hosts and extensions. Output
 * strings mostly start as "old", so a function that forgets to set or clear its output fails the
 * comparison. Several checks pass the output's own text as input, which the helpers have to allow.
 */
#include "platform/files/PathProcessor.h"

#include "core/Exception.h"
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl {
namespace {

using test::u8;
using namespace pathopt;

// One link to resolve: output is what base and link give together under the options, and is empty
// wherever result is negative.
struct ResolveCase {
    const char16_t *base;
    const char16_t *link;
    uint32_t options;
    int result;
    const char16_t *output;
};

TEST(PathProcessor, ResolvesLinksAgainstUrlsAndPaths)
{
    const ResolveCase cases[] = {
        {u"http://h/a/b.html", u"c.html", kSlash | kBaseIsDocument, 0, u"http://h/a/c.html"},
        {u"http://h/a/b.html", u"  c.html\t", kSlash | kBaseIsDocument, 0, u"http://h/a/c.html"},
        {u"http://h/a/b.html", u"../c.html", kSlash | kBaseIsDocument, 0, u"http://h/c.html"},
        {u"http://h/a/b.html", u"../../c.html", kSlash | kBaseIsDocument, -1, u""},
        {u"http://h/a/b.html", u"/x", kSlash | kBaseIsDocument, 0, u"http://h/x"},
        {u"http://h/a/b/c.html", u"/x/y", kSlash | kBaseIsDocument, 0, u"http://h/x/y"},
        {u"http://h/a/b.html", u"./x/./y", kSlash | kBaseIsDocument, 0, u"http://h/a/x/y"},
        {u"http://h/a/b.html", u"x/../../y", kSlash | kBaseIsDocument, 0, u"http://h/y"},
        {u"http://h/a/b.html", u"x/../../../y", kSlash | kBaseIsDocument, -3, u""},
        {u"http://h/a/b.html?q=1", u"#f", kSlash | kBaseIsDocument | kFragmentOnBase, 0, u"http://h/a/b.html?q=1#f"},
        {u"http://h/a/b.html", u"#f", kSlash | kBaseIsDocument, 0, u"http://h/a/#f"},
        {u"http://h/a/b.html?q=1", u"c.html", kSlash | kBaseIsDocument, 0, u"http://h/a/c.html"},
        {u"http://h/a/", u"c.html", kSlash | kBaseIsDocument, 0, u"http://h/a/c.html"},
        {u"http://h", u"c.html", kSlash | kBaseIsDocument, 0, u"http://h/c.html"},
        {u"http://h/a", u"c.html", kSlash, 0, u"http://h/a/c.html"},
        {u"http://h/a/./b/../", u"c", kSlash, 0, u"http://h/a/c"},
        {u"http://h/a/", u"//cdn/x", kSlash, 0, u"http://cdn/x"},
        {u"http://h/a/", u"//cdn", kSlash, 0, u"http://cdn/"},
        {u"http://h/a/", u"//cdn/a/../../x", kSlash, -3, u""},
        {u"c:\\dir\\p.htm", u"//srv/x", kModeFromBase, 0, u"file://srv/x"},
        {u"c:\\dir\\page.htm", u"img/a.gif", kModeFromBase | kBaseIsDocument | kLinkToBackslash, 0,
         u"c:\\dir\\img\\a.gif"},
        {u"c:\\dir\\sub\\page.htm", u"..\\a.gif", kModeFromBase | kBaseIsDocument, 0, u"c:\\dir\\a.gif"},
        {u"c:\\dir\\page.htm", u"\\top\\a.gif", kBackslash | kBaseIsDocument, 0, u"c:\\top\\a.gif"},
        {u"c:\\page.htm", u"..\\a.gif", kBackslash | kBaseIsDocument, -1, u""},
        {u"base", u"a.html", kModeFromBase, 0, u"base\\a.html"},
        {u"http://h/a/", u"http://k/x/../y", kSlash, 0, u"http://k/y"},
        {u"c:\\dir\\", u"http://k/x/../y", kBackslash, 0, u"http://k/x/../y"},
        {u"http://h/", u"http://h/../x", kSlash, -3, u""},
        {u"[can't compute; base URL not available]", u"a.html", kSlash | kKeepUnresolved, 0,
         u"[can't compute; base URL not available]"},
        {u"http://h/a/", u"mailto:x@y", kSlash | kKeepUnresolved, 0, u"mailto:x@y"},
    };
    for (const ResolveCase &c : cases) {
        SCOPED_TRACE(u8(c.base) + " + " + u8(c.link));
        StrStoreW out(u"old");
        EXPECT_EQ(resolveRelativeLink(out, c.base, c.link, c.options), c.result);
        EXPECT_EQ(u8(out), u8(c.output));
    }
}

TEST(PathProcessor, ResolvingNeedsASeparatorMode)
{
    StrStoreW out;
    try {
        // None of the separator modes is given, and that is reported by an exception instead of a
        // result code, as a mistake of the caller and not of the link.
        resolveRelativeLink(out, u"http://h/", u"a.html", kBaseIsDocument);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2012121100: flag 1 or 2 is required");
    }
    StrStoreW dummy;
    int status = 0;
    try {
        // Mode 1 stands for backslash and 2 for slash in the table further down; 3 would mean both
        // at once and is refused.
        removeDotSegmentsText(dummy, u"/a/../b", 3, &status);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2012121102");
    }
}

TEST(PathProcessor, OutputMayBeTheBase)
{
    StrStoreW text(u"http://h/a/b.html");
    // The base pointer leads into the string that receives the result, so the base has to be read
    // completely before that string changes.
    EXPECT_EQ(resolveRelativeLink(text, text.getString(), u"c.html", kSlash | kBaseIsDocument), 0);
    EXPECT_EQ(u8(text), "http://h/a/c.html");
}

TEST(PathProcessor, RemovesDotSegments)
{
    // A ".." counts only between two separators, which is why a leading "../x" and a name such as
    // "..b" stay. Each one removes the part before it: /a/b/../../c becomes /a/../c and then /c.
    // When the part before it is the host or the drive, the status is -2 and the output is empty.
    // Null input is no error and gives empty text with status 0.
    struct Case {
        const char16_t *text;
        int mode;
        int status;
        const char16_t *output;
    } const cases[] = {
        {u"http://h/a/b/../../c", 2, 0, u"http://h/c"},
        {u"http://h/a/./b", 2, 0, u"http://h/a/b"},
        {u"http://h/a/..", 2, 0, u"http://h/a/.."}, // a trailing "/.." stays
        {u"http://h/a/.", 2, 0, u"http://h/a/."},
        {u"http://h/../x", 2, -2, u""}, // never cuts into the host
        {u"../x", 2, 0, u"../x"},
        {u"/a/..b/c", 2, 0, u"/a/..b/c"},
        {u"c:\\a\\..\\b\\.\\c", 1, 0, u"c:\\b\\c"},
        {u"c:\\..\\b", 1, -2, u""},
        {u"c:/a/../b", 1, 0, u"c:/a/../b"}, // the other separator is left alone
        {nullptr, 2, 0, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text ? c.text : u"(null)"));
        StrStoreW out(u"old");
        // Not a status the function gives in these cases, so both 0 and -2 must really have been
        // stored.
        int status = 99;
        removeDotSegmentsText(out, c.text, c.mode, &status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(u8(out), u8(c.output));
    }
}

TEST(PathProcessor, TellsSchemesDrivesFoldersAndLocalFiles)
{
    EXPECT_TRUE(hasUrlScheme(u"http://h/"));
    EXPECT_TRUE(hasUrlScheme(u"  mailto:x "));
    // What counts is a colon before the first slash or backslash, so a drive letter passes as a
    // scheme too. Code that must tell the two apart has to ask isDriveLetterPath as well.
    EXPECT_TRUE(hasUrlScheme(u"c:\\x"));
    EXPECT_FALSE(hasUrlScheme(u"a/b:c"));
    EXPECT_FALSE(hasUrlScheme(u"a\\b:c"));
    EXPECT_FALSE(hasUrlScheme(u"page.html"));
    EXPECT_FALSE(hasUrlScheme(nullptr));

    // The options are bits: 0x1 accepts c:\x but not c:x, and 0x2 accepts a letter and colon with
    // no separator after them. With no bit set nothing matches.
    EXPECT_TRUE(isDriveLetterPath(u"c:\\x", 0x1));
    EXPECT_FALSE(isDriveLetterPath(u"c:x", 0x1));
    EXPECT_TRUE(isDriveLetterPath(u"c:x", 0x2));
    EXPECT_TRUE(isDriveLetterPath(u"\u00E9:", 0x2)); // any letter, not only ASCII
    EXPECT_FALSE(isDriveLetterPath(u"1:\\", 0x1));
    EXPECT_FALSE(isDriveLetterPath(u"c:\\", 0));
    EXPECT_FALSE(isDriveLetterPath(u"", 0x3));
    EXPECT_FALSE(isDriveLetterPath(nullptr, 0x3));

    EXPECT_TRUE(isFolderPath(u"c:\\dir\\"));
    EXPECT_TRUE(isFolderPath(u"c:\\dir\\?x\\y"));
    EXPECT_FALSE(isFolderPath(u"c:\\dir?x\\"));
    EXPECT_FALSE(isFolderPath(u""));

    // Needs a drive or a \\server start and must not be a folder, so a path with just a leading
    // backslash is not enough.
    EXPECT_TRUE(isLocalFilePath(u"c:\\x.htm"));
    EXPECT_TRUE(isLocalFilePath(u"\\\\srv\\s\\x.htm"));
    EXPECT_FALSE(isLocalFilePath(u"c:\\dir\\"));
    EXPECT_FALSE(isLocalFilePath(u"http://h/"));
    EXPECT_FALSE(isLocalFilePath(u"\\x.htm"));
    EXPECT_FALSE(isLocalFilePath(nullptr));
}

TEST(PathProcessor, CutsQueriesAndFragments)
{
    StrStoreW out(u"old");
    // The cut is at the first "?", so a second one in the query goes with it.
    removeQueryString(out, u"a.php?x=1?y");
    EXPECT_EQ(u8(out), "a.php");
    removeQueryString(out, u"a.php");
    EXPECT_EQ(u8(out), "a.php");
    removeQueryString(out, nullptr);
    EXPECT_EQ(u8(out), "");

    StrStoreW self(u"p?q");
    // Input and output are the same string here, as in OutputMayBeTheBase.
    removeQueryString(self, self.getString());
    EXPECT_EQ(u8(self), "p");

    // Unlike the query, the fragment is cut at the last "#", so a#b#c keeps "a#b".
    copyWithoutFragment(out, u"a#b#c");
    EXPECT_EQ(u8(out), "a#b");
    copyWithoutFragment(out, u"abc");
    EXPECT_EQ(u8(out), "abc");
    copyWithoutFragment(out, nullptr);
    EXPECT_EQ(u8(out), "");
}

TEST(PathProcessor, ExtractsFileNames)
{
    struct Case {
        const char16_t *text;
        uint8_t urlStyle;
        int result;
        const char16_t *output;
    } const cases[] = {
        {u"c:\\d\\f.txt", 0, 1, u"f.txt"},           {u"c:f.txt", 0, 1, u"f.txt"}, {u"name.txt", 0, 0, u"name.txt"},
        {u"http://h/a/f.txt", 0, 1, u"//h/a/f.txt"}, // path style: only ":" and "\" separate
        {u"http://h/a/f.txt", 1, 1, u"f.txt"},       {u"http://h/a/", 1, 1, u""},  {nullptr, 1, 0, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text ? c.text : u"(null)"));
        StrStoreW out(u"old");
        EXPECT_EQ(extractFileName(out, c.text, c.urlStyle), c.result);
        EXPECT_EQ(u8(out), u8(c.output));
    }

    // The query is cut first, and a fragment behind it goes too, even with options 0. Bit 0x2 cuts
    // the fragment as well: b.html#t?q becomes b.html#t and then b.html. A URL ending in "/"
    // yields the last folder with its slash, "a/".
    struct UrlCase {
        const char16_t *text;
        uint32_t options;
        const char16_t *output;
    } const urlCases[] = {
        {u"http://h/a/b.html?x=1", 0, u"b.html"},
        {u"http://h/a/", 0, u"a/"},
        {u"http://h/a/b.html#top", 0x2, u"b.html"},
        {u"http://h/a/b.html#top", 0, u"b.html#top"},
        {u"http://h/a/b.html#t?q", 0x2, u"b.html"},
        {u"http://h/a/#top", 0x2, u""},
        {u"page.php?a=1.2#x.y", 0, u"page.php"},
        {u"page.html", 0x2, u"page.html"},
        {u"", 0x2, u""},
        {nullptr, 0, u""},
    };
    for (const UrlCase &c : urlCases) {
        SCOPED_TRACE(u8(c.text ? c.text : u"(null)"));
        StrStoreW out(u"old");
        extractUrlFileName(out, c.text, c.options);
        EXPECT_EQ(u8(out), u8(c.output));
    }
}

TEST(PathProcessor, ExtractsHostsAndFtpParts)
{
    struct Case {
        // The extractors share one signature, so a single table can drive them all.
        void (*extract)(StrStoreW &, const char16_t *, uint32_t);
        const char16_t *text;
        uint32_t options;
        const char16_t *output;
    } const cases[] = {
        {extractFtpUrlPart, u"ftp://user@h:21/pub/f.txt", 0x1, u"h"},
        {extractFtpUrlPart, u"FTP://h/pub", 0x1, u"h"},
        {extractFtpUrlPart, u"ftp://user@h:21/pub/f.txt", 0x20, u"f.txt"},
        {extractFtpUrlPart, u"ftp://user@h:21/pub/f.txt", 0x30, u"f.txt"},
        {extractFtpUrlPart, u"ftp://user@h:21/pub/f.txt", 0x10, u"user@h:21/pub"},
        {extractFtpUrlPart, u"ftp://h", 0x10, u""},
        {extractFtpUrlPart, u"f.txt", 0x20, u""},
        {extractGopherHost, u"gopher://g.example:70/1", 0x1, u"g.example"},
        {extractGopherHost, u"gopher://g.example:70/1", 0, u""},
        {extractMmsHost, u"MMS:///m.example/x", 0x1, u"m.example"},
        {extractRtspHost, u"rtsp://r.example", 0x1, u"r.example"},
        {extractTelnetHost, u"t.example:23", 0x1, u"t.example"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text) + " / " + std::to_string(c.options));
        StrStoreW out(u"old");
        c.extract(out, c.text, c.options);
        EXPECT_EQ(u8(out), u8(c.output));
    }
}

TEST(PathProcessor, FindsFileExtensions)
{
    // The extension is what follows the last dot, and without flags that dot may belong to a
    // folder: dir.d/file gives "d/file". Bit 2 stops at both separators. Bit 4 treats the source
    // as a URL and leaves out query and fragment. Bit 8 skips a language suffix if another
    // extension precedes it, so index.html.en gives "html" but index.en keeps "en"; "xx" is not
    // taken for a language. Flags 12 combine bits 4 and 8.
    struct Case {
        const char16_t *source;
        uint32_t flags;
        const char *extension;
    } const cases[] = {
        {u"archive.tar.gz", 0, "gz"},
        {u"readme", 0, ""},
        {u"dir.d/file", 0, "d/file"},
        {u"dir.d/file", 2, ""},
        {u"dir.d\\file", 2, ""},
        {u"dir.d/file", 1, "d/file"}, // bit 1 stops only at "\"
        {u"dir.d\\file", 3, ""},
        {u"http://h/a.b/page.php?a=1.2#x.y", 4, "php"},
        {u"http://h/a.b/page#x.y", 4, ""},
        {u"index.html.en", 8, "html"},
        {u"index.en", 8, "en"},
        {u"index.html.EN", 8, "html"},
        {u"index.html.pt-br", 8, "html"},
        {u"index.html.xx", 8, "xx"},
        {u"http://h/index.html.fr", 12, "html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.source) + " / " + std::to_string(c.flags));
        StrStoreW s(u"old");
        EXPECT_EQ(u8(setFileExtensionOf(s, StrStoreW(c.source), c.flags)), c.extension);
    }
    // Source and target are one object, so the extension must be taken out before the old text is
    // overwritten.
    StrStoreW self(u"a.txt");
    EXPECT_EQ(u8(setFileExtensionOf(self, self, 0)), "txt");
}

} // namespace
} // namespace vtl
