#include "language/RegExCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(RegExCache, TellsApartPatternsThatDifferInOneUnitOrInLength)
{
    // Differences in the first, a middle and the last unit, beyond a multiple of four units,
    // and in length alone (a trailing NUL among them).
    const std::vector<std::u16string> patterns = {
        u"abcd",
        u"xbcd",
        u"abcx",
        u"abcde",
        u"abcdx",
        u"abcdefgh",
        u"abcdefgx",
        u"abcdefghi",
        u"abcdefghj",
        u"abc",
        u"ab",
        u"a",
        std::u16string(u"a\0", 2),
        u"",
    };
    vtl::RegExCache cache;
    std::vector<std::shared_ptr<const vtl::RegEx>> first;
    for (const auto &pattern : patterns)
        first.push_back(cache.compiled(u"^" + pattern + u"$", 0));
    ASSERT_EQ(cache.size(), patterns.size());
    for (size_t i = 0; i < patterns.size(); ++i) {
        const auto again = cache.compiled(u"^" + patterns[i] + u"$", vtl::RegEx::kManySearches);
        EXPECT_EQ(again, first[i]) << i;
        for (size_t j = 0; j < patterns.size(); ++j)
            EXPECT_EQ(again->search(patterns[j]), i == j) << i << " " << j;
    }
    EXPECT_EQ(cache.size(), patterns.size());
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
