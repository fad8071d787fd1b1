/*
 * Checks that startsWithLinkScheme ignores case, needs the colon and looks only at the very start:
 * "Gopher:" passes alone, while "http" and " http:" fail.
 */
#include "platform/url/LinkSchemes.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(LinkSchemesTest, BeginningsThatMakeALink)
{
    for (const char16_t *text : {u"http://a", u"HTTPS:x", u"mailto:a@b", u"Gopher:", u"telnet:", u"rtsp:", u"mms:"})
        EXPECT_TRUE(startsWithLinkScheme(text)) << u8(text);
    for (const char16_t *text : {u"", u"http", u" http:", u"file:///a", u"news:a", u"tel:1"})
        EXPECT_FALSE(startsWithLinkScheme(text)) << u8(text);
}

} // namespace
} // namespace vtl::test
