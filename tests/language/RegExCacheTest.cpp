#include "language/RegExCache.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RegExCache, KeepsOneExpressionPerPatternAndOptions)
{
    vtl::RegExCache cache;
    const auto plain = cache.compiled(u"^a", 0);
    EXPECT_EQ(cache.compiled(u"^a", 0), plain);
    const auto caseless = cache.compiled(u"^a", vtl::RegEx::kIgnoreCase);
    EXPECT_NE(caseless, plain);
    EXPECT_FALSE(plain->search(u"Ab"));
    EXPECT_TRUE(caseless->search(u"Ab"));
    // A pattern that does not compile is kept as such.
    EXPECT_FALSE(cache.compiled(u"(", 0)->isCompiled());
    EXPECT_FALSE(cache.compiled(u"(", 0)->isCompiled());
    EXPECT_EQ(cache.size(), 3u);
}

TEST(RegExCache, StartsAfreshWhenFull)
{
    vtl::RegExCache cache;
    for (size_t i = 0; i < vtl::RegExCache::kMaxPatterns; ++i)
        cache.compiled(u"x" + std::u16string(i, u'y'), 0);
    EXPECT_EQ(cache.size(), vtl::RegExCache::kMaxPatterns);
    const auto first = cache.compiled(u"x", 0);
    const auto more = cache.compiled(u"z+", 0);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(more->search(u"azz"));
    // An expression handed out before stays usable after the start afresh.
    EXPECT_TRUE(first->search(u"axe"));
}

} // namespace
