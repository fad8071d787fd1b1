/*
 * Tests the text form of an integer list: a leading 1, the count, then the values, with a comma
 * after every number. Lists are written into a string store and read back, and malformed texts
 * must be refused with -1. Two helpers convert between vectors and the list type so that whole
 * lists can be compared.
 */
#include "core/IntListText.h"

#include "core/IntStoreW.h"
#include "core/LocatedTestUtil.h"

#include <gtest/gtest.h>

#include <vector>

namespace vtl::test {
namespace {

IntStoreW listOf(const std::vector<int32_t> &values)
{
    IntStoreW list;
    for (int32_t v : values)
        list.add(v, nullptr);
    return list;
}

std::vector<int32_t> valuesOf(const IntStoreW &list)
{
    return std::vector<int32_t>(list.items(), list.items() + list.count());
}

TEST(IntListText, WritesAndReadsBack)
{
    struct Case {
        std::vector<int32_t> values;
        std::u16string text;
    };
    const Case cases[] = {
        {{}, u"1,0,"},
        {{10, -5, 300}, u"1,3,10,-5,300,"},
        {{INT32_MIN, INT32_MAX}, u"1,2,-2147483648,2147483647,"},
    };
    for (const Case &c : cases) {
        // The store starts with old text, locations, a cursor and an attached string, because
        // writing a list has to discard all of them.
        StrStoreEx s = located(u"old text", {{0, at(3, 3)}, {2, at(4, 1)}});
        s.cursor = 2;
        attach(s, 0, u"gone");
        EXPECT_TRUE(s.setIntListText(listOf(c.values)));
        EXPECT_EQ(u8(s), u8(c.text));
        EXPECT_FALSE(s.hasLocationData());
        EXPECT_EQ(s.cursor, 0u);
        EXPECT_EQ(s.getAttachedString(0), nullptr);

        // The destination starts with five values, more than any case has, so leftovers would be
        // noticed.
        IntStoreW read = listOf({7, 7, 7, 7, 7});
        EXPECT_EQ(parseIntListText(s, read), static_cast<int>(c.values.size()));
        EXPECT_EQ(valuesOf(read), c.values);
    }
}

TEST(IntListText, ReadsOnlyTheTextForm)
{
    struct Case {
        std::u16string text;
        int result;
        std::vector<int32_t> values; // what the destination holds afterwards
    };
    // Blanks after a comma are accepted. A refused text still leaves the values read so far:
    // "1,2,7,8" lacks the last comma, so 7 is kept and 8 is not, while "1,3,7,8," promises three
    // values and leaves both it has. A wrong leading number or a negative count leaves the list
    // empty.
    const Case cases[] = {
        {u"1, 2, 7, 8,", 2, {7, 8}}, {u"1,0,", 0, {}},
        {u"2,1,5,", -1, {}},         {u"1,2,7,8", -1, {7}},
        {u"1,2,7,8,x", -1, {7, 8}},  {u"1,3,7,8,", -1, {7, 8}},
        {u"1,-1,", -1, {}},          {u"1,1,7,,", -1, {7}},
        {u"1;0,", -1, {}},           {u"", -1, {}},
    };
    for (const Case &c : cases) {
        IntStoreW read = listOf({9, 9, 9});
        const uint32_t capacity = read.capacity();
        EXPECT_EQ(parseIntListText(StrStoreW(c.text), read), c.result) << u8(c.text);
        EXPECT_EQ(valuesOf(read), c.values) << u8(c.text);
        // Old values are dropped without giving up the storage, even when the text is refused.
        EXPECT_GE(read.capacity(), capacity) << "the buffer stays";
    }
}

} // namespace
} // namespace vtl::test
