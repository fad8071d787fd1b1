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

TEST(RegExCache, MakesMachineCodeOnlyForAnExpressionAskedForOften)
{
    const std::u16string pattern = u"^(?:ab|cd)+[0-9]?$";
    vtl::RegEx direct;
    ASSERT_TRUE(direct.compile(pattern, vtl::RegEx::kManySearches));
    const bool machineCode = direct.isMachineCode(); // false where PCRE2 has no JIT
    const std::vector<std::u16string> subjects = {u"ab", u"abcd7", u"abc", u"", u"cdcdab", u"x", u"ab12"};

    vtl::RegExCache cache;
    std::vector<std::shared_ptr<const vtl::RegEx>> handed;
    for (uint32_t i = 1; i <= vtl::RegExCache::kLookupsBeforeMachineCode + 3; ++i) {
        handed.push_back(cache.compiled(pattern, vtl::RegEx::kManySearches));
        EXPECT_EQ(handed.back()->isMachineCode(), machineCode && i >= vtl::RegExCache::kLookupsBeforeMachineCode) << i;
    }
    // The same answers from the first and the last, and from the one made for few searches.
    const auto few = cache.compiled(pattern, 0);
    for (const auto &subject : subjects) {
        EXPECT_EQ(handed.front()->search(subject), direct.search(subject));
        EXPECT_EQ(handed.back()->search(subject), direct.search(subject));
        EXPECT_EQ(few->search(subject), direct.search(subject));
    }
    EXPECT_EQ(cache.size(), 1u);

    // Asked for without kManySearches, an entry stays interpreted however often it is asked for.
    for (uint32_t i = 0; i <= vtl::RegExCache::kLookupsBeforeMachineCode; ++i)
        EXPECT_FALSE(cache.compiled(u"q+", 0)->isMachineCode());
}

} // namespace
