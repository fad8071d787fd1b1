#include "core/Exception.h"
#include "validators/WordSets.h"
#include "validators/WordSets_lists.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(WordSetsTest, TopLevelDomainsAfterBuildOnly)
{
    releaseWordSets();
    EXPECT_FALSE(isKnownTopLevelDomain(u"com"));
    buildWordSets();
    for (const char16_t *known : {u"com", u"COM", u"Org", u"zw", u"aaa", u"zuerich", u"xn--p1ai", u"museum"})
        EXPECT_TRUE(isKnownTopLevelDomain(known));
    for (const char16_t *unknown : {u"", u"html", u"zz", u"co m", u"comx", u".com"})
        EXPECT_FALSE(isKnownTopLevelDomain(unknown));
    // Filled once: a second build is refused until the sets are released.
    EXPECT_THROW(buildWordSets(), Exception);
    releaseWordSets();
    EXPECT_FALSE(isKnownTopLevelDomain(u"com"));
    EXPECT_NO_THROW(buildWordSets());
    releaseWordSets();
}

TEST(WordSetsTest, CssPropertyNames)
{
    releaseWordSets();
    buildWordSets();
    EXPECT_EQ(wordlists::kCssPropertyNameCount, 388u);
    for (size_t i = 0; i < wordlists::kCssPropertyNameCount; ++i)
        EXPECT_TRUE(isCssPropertyName(wordlists::kCssPropertyNames[i])) << i;
    for (const char16_t *known : {u"color", u"COLOR", u"Z-Index", u"accelerator", u"unicode-range", u"zoom"})
        EXPECT_TRUE(isCssPropertyName(known));
    for (const char16_t *unknown : {u"", u"colour", u"color ", u"-webkit-colour", u"z"})
        EXPECT_FALSE(isCssPropertyName(unknown));
    releaseWordSets();
    EXPECT_FALSE(isCssPropertyName(u"color"));
}

} // namespace
} // namespace vtl::test
