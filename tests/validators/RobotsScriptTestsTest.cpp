#include "validators/RobotsScriptTests.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vtl {
namespace {

TEST(RobotsScriptTests, GoogleCrawlerNames)
{
    const struct {
        std::u16string_view name;
        bool google;
    } cases[] = {
        {u"googlebot", true},
        {u"GoogleBot", true},
        {u"googlebot-news", true},
        {u"Googlebot-Image", true},
        {u"mediapartners-google", true},
        {u"AdsBot-Google", true},
        {u"mediapartners", true},
        {u"googlebot-", true},
        {u"googlebots", false},
        {u"adsbot-google-mobile", false},
        {u"bingbot", false},
        {u"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isGoogleCrawlerName(c.name), c.google) << test::u8(c.name);
}

TEST(RobotsScriptTests, DocumentWriteNeedsTheObjectAndACall)
{
    const struct {
        std::u16string_view script;
        bool writes;
    } cases[] = {
        {u"document.write('x')", true},
        {u"a(); document.writeln(b)", true},
        {u"document.write ('x')", false},
        {u"document.title = 'x'", false},
        {u"Document.Write('x')", false},
        {u"write('x')", false},
        {u"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hasDocumentWrite(c.script), c.writes) << test::u8(c.script);
}

} // namespace
} // namespace vtl
