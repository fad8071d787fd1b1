#include "core/Exception.h"
#include "validators/WordSets.h"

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

} // namespace
} // namespace vtl::test
