/*
 * Runs cookies through the exported C functions: set them, ask for them by URL, and clear them.
 * The helper cookiesFor turns the returned object into plain text and frees it, so the tests
 * compare strings only.
 */
#include "api/ServicesFixture.h"
#include "vantrel/vtl.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl {
namespace {

using test::u8;

// The cookie text for a URL, "(null)" when the export gives no object.
std::string cookiesFor(const char16_t *url)
{
    VTLObject *object = VTLGetCookies(url);
    if (!object)
        return "(null)";
    EXPECT_EQ(object->kind, 1);
    const char16_t *text = static_cast<const char16_t *>(object->data);
    // The length counts characters without the closing null, which is checked separately below.
    std::string out = u8(std::u16string_view(text, static_cast<size_t>(object->length)));
    EXPECT_EQ(text[object->length], u'\0');
    EXPECT_EQ(VTLFreeObject(object), 0);
    return out;
}

class Cookies : public test::ServicesFixture {};

TEST_F(Cookies, ComeBackOnlyForMatchingUrls)
{
    VTLSetCookie(u"sid=abc; Domain=example.com; Path=/shop", u"https://www.example.com/shop/list");
    VTLSetCookie(u"lang=en", u"https://www.example.com/shop/list");
    struct Case {
        const char16_t *url;
        const char *cookies;
    } cases[] = {
        {u"https://www.example.com/shop/list?page=2", "sid=abc; lang=en"}, // equal paths: older first,
        {u"http://cdn.example.com/shop/", "sid=abc"},
        {u"https://www.example.com/shopping", "(null)"},
        {u"https://www.example.com/", "(null)"},
        {u"https://example.org/shop/", "(null)"},
        {nullptr, "(null)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url ? u8(c.url) : "null");
        EXPECT_EQ(cookiesFor(c.url), c.cookies);
    }
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(Cookies, NullArgumentsAndClearing)
{
    const char16_t *url = u"http://example.com/";
    VTLSetCookie(u"a=1", nullptr); // no URL: nothing
    VTLSetCookie(nullptr, url);    // no header, not "*": nothing
    EXPECT_EQ(cookiesFor(url), "(null)");
    VTLSetCookie(u"a=1", url);
    // A null header clears only when the URL is exactly "*", so a=1 must survive this call.
    VTLSetCookie(nullptr, u"http://other.example/");
    EXPECT_EQ(cookiesFor(url), "a=1");
    VTLSetCookie(u"b=2", u"*"); // a header with "*" is no clearing
    EXPECT_EQ(cookiesFor(url), "a=1");
    VTLSetCookie(nullptr, u"*");
    EXPECT_EQ(cookiesFor(url), "(null)");
    EXPECT_EQ(cookiesFor(u"http://other.example/"), "(null)");
}

} // namespace
} // namespace vtl
