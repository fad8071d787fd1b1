#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "platform/url/UrlConvert.h"
#include "platform/url/UrlStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl {
namespace {

using test::u8;

TEST(UrlConvert, PathToFileUrl)
{
    struct Case {
        const char16_t *path;
        const char16_t *url; // null: not convertible
    } cases[] = {
        {u"c:\\dir\\file.htm", u"file:///c:/dir/file.htm"},
        {u"C:/dir/a b#1%.htm", u"file:///C:/dir/a%20b%231%25.htm"},
        {u"c:\\", u"file:///c:/"},
        {u"\\\\server\\share\\x.htm", u"file://server/share/x.htm"},
        {u"/home/u/a b?.htm", u"file:///home/u/a%20b%3F.htm"},
        {u"/home/u/b\u00FCcher\\x", u"file:///home/u/b\u00FCcher%5Cx"},
        {u"/", u"file:///"},
        {u"file:///c:/x", u"file:///c:/x"},
        {u"dir\\file.htm", nullptr},
        {u"c:file.htm", nullptr},
        {u"//host/x", nullptr},
        {u"\\\\", nullptr},
        {u"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.path ? c.path : u"(null)"));
        StrStoreW out(u"previous");
        EXPECT_EQ(pathToFileUrl(out, c.path), c.url != nullptr);
        EXPECT_EQ(u8(out), u8(c.url ? c.url : u""));
    }
}

TEST(UrlConvert, FileUrlToPath)
{
    struct Case {
        const char16_t *url;
        const char16_t *path; // null: refused, the text stays
    } cases[] = {
        {u"file:///c:/dir/file.htm", u"c:\\dir\\file.htm"},
        {u"FILE:///C|/a%20b.htm#top", u"C:\\a b.htm"},
        {u"file:c:/x", u"c:\\x"},
        {u"file://server/share/a%23b", u"\\\\server\\share\\a#b"},
        {u"file:///home/u/b%C3%BCcher%5Cx?q", u"/home/u/b\u00FCcher\\x"},
        {u"file://localhost/home/u/x", u"/home/u/x"},
        {u"file:///home/u/\u00FC", u"/home/u/\u00FC"},
        {u"file:///x%00y", nullptr},
        {u"file:relative", nullptr},
        {u"http://h/x", nullptr},
        {u"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.url));
        StrStoreW s(c.url);
        EXPECT_EQ(fileUrlToPath(s), c.path != nullptr);
        EXPECT_EQ(u8(s), u8(c.path ? c.path : c.url));
    }
    // A path survives the round trip.
    for (const char16_t *path : {u"c:\\dir\\a b#%.htm", u"\\\\srv\\s\\x y", u"/tmp/a b/%41#?\u00E9"}) {
        SCOPED_TRACE(u8(path));
        StrStoreW s;
        ASSERT_TRUE(pathToFileUrl(s, path));
        ASSERT_TRUE(fileUrlToPath(s));
        EXPECT_EQ(u8(s), u8(path));
    }
}

TEST(UrlConvert, FindHttpUrlInText)
{
    struct Case {
        const char16_t *text;
        int start;
        int begin;
        const char *address;
    } cases[] = {
        {u"see http://h/a/b. and more", 0, 4, "http://h/a/b"},
        {u"(see https://h/x?y=1#f#g)", 0, 5, "https://h/x?y=1#f"},
        {u"go to HTTP://H/%41%zz", 0, 6, "HTTP://H/%41"},
        {u"at https://h/a), then", 0, 3, "https://h/a)"}, // one character at most is left out
        {u"at https://h/a;", 0, 3, "https://h/a"},
        {u"http://a http://b", 1, 9, "http://b"},
        {u"https://s then http://t", 0, 0, "https://s"},
        {u"x http://h/\u00E9t\u00E9 y", 0, 2, "http://h/\u00E9t\u00E9"},
        {u"no address here", 0, -1, nullptr},
        {u"http://h", 20, -1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        const StrStoreW text(c.text);
        const char16_t *last = nullptr;
        EXPECT_EQ(findHttpUrlInText(text, c.start, &last), c.begin);
        if (c.begin >= 0) {
            ASSERT_NE(last, nullptr);
            EXPECT_EQ(u8(std::u16string_view(text.getString() + c.begin,
                                             size_t(last - text.getString() - c.begin + 1))),
                      c.address);
        }
    }
}

TEST(UrlConvert, StartsWithKnownScheme)
{
    struct Case {
        const char16_t *text;
        bool known;
    } cases[] = {
        {u"HTTPS:x", true},   {u"Ftp:x", true},     {u"http:", true},   {u"file:///", true}, {u"wss:", true},
        {u"mailto:x", false}, {u"gopher:x", false}, {u"h323:x", false}, {u":x", false},      {u"1http:x", false},
        {u"http", false},     {u"https//x", false}, {u"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        EXPECT_EQ(startsWithKnownScheme(StrStoreW(c.text)), c.known);
    }
}

TEST(UrlConvert, ReleaseSchemePool)
{
    UrlStoreW url;
    ASSERT_TRUE(url.parse(u"gopher://h/", nullptr));
    EXPECT_GT(urlSchemePool().store.inarray, 0);
    releaseUrlUnitStringList();
    EXPECT_EQ(urlSchemePool().store.inarray, 0);
    EXPECT_EQ(urlSchemePool().store.items, nullptr);
    // The pool fills again on the next parse.
    UrlStoreW again;
    ASSERT_TRUE(again.parse(u"gopher://h/", nullptr));
    EXPECT_EQ(urlSchemePool().store.inarray, 1);
    EXPECT_EQ(u8(*again.scheme), "gopher");
}

} // namespace
} // namespace vtl
