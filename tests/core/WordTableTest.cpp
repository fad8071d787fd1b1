// The packed word lists: every word comes back as written, in order, empty ones too.
#include "core/WordTable.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

constexpr std::u16string_view kWords[] = {u"serif", u"", u"x", u"\u00e9t\u00e9", u"sans serif"};
// Both sizes are computed from kWords, so a word can be added without counting by hand.
constexpr PackedWords<std::size(kWords), unitsOf(kWords)> kPacked(kWords);
constinit const WordTable kTable = kPacked.table();

TEST(WordTableTest, WordsComeBackAsWrittenInOrder)
{
    // Lengths are UTF-16 units, 19 in all; the space in "sans serif" counts.
    static_assert(unitsOf(kWords) == 5 + 0 + 1 + 3 + 10);
    static_assert(kPacked.table().size() == 5);
    static_assert(kPacked.table()[4] == u"sans serif");
    ASSERT_EQ(kTable.size(), std::size(kWords));
    // Iterating and indexing are checked apart, since the empty word at index 1 could be lost in
    // one and not the other.
    std::vector<std::u16string> seen;
    for (std::u16string_view word : kTable)
        seen.emplace_back(word);
    ASSERT_EQ(seen.size(), std::size(kWords));
    for (size_t i = 0; i < std::size(kWords); ++i) {
        EXPECT_EQ(kTable[i], kWords[i]) << i;
        EXPECT_EQ(seen[i], kWords[i]) << i;
    }
}

} // namespace
} // namespace vtl::test
