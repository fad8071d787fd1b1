/*
 * Tests joining texts into an English enumeration such as "a, b, or c", from a list of string
 * objects and from a plain table of pointers. Flags choose the final word, the quote marks and
 * whether the number of items is returned. The last test covers the helpers that fill such a list,
 * which the first test also uses to build its input.
 */
#include "core/EnglishList.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <vector>

using vtl::PointerArrayManagerT;
using vtl::StrStoreW;
using vtl::test::u8;

TEST(EnglishList, JoinsWithCommasAndAFinalWord)
{
    struct Case {
        std::vector<const char16_t *> items; // nullptr: an empty slot
        uint32_t flags;
        const char *expected;
        int result;
    };
    // The result is 0 unless kEnglishCount is set. Empty texts and empty slots keep their place
    // between the commas and are counted, so a, null, c gives 3. Two items are joined without a
    // comma.
    const Case cases[] = {
        {{u"a", u"b", u"c"}, 0, "a, b, or c", 0},
        {{u"a", u"b", u"c"}, vtl::kEnglishAnd, "a, b, and c", 0},
        {{u"a", u"b"}, 0, "a or b", 0},
        {{u"a", u"b"}, vtl::kEnglishAnd, "a and b", 0},
        {{u"a"}, vtl::kEnglishCount, "a", 1},
        {{}, 0, "", 0},
        {{}, vtl::kEnglishCount, "", 0},
        {{u"a", u"", u"c"}, 0, "a, , or c", 0},
        {{u"a", nullptr, u"c"}, vtl::kEnglishCount, "a, , or c", 3},
        {{u"one", u"two", u"three", u"four"}, vtl::kEnglishCount | vtl::kEnglishAnd, "one, two, three, and four", 4},
    };
    for (const Case &c : cases) {
        PointerArrayManagerT<StrStoreW> list;
        for (const char16_t *item : c.items) {
            // addStringToList skips a null text, so an empty slot has to be appended directly.
            if (item)
                vtl::addStringToList(list, item, 0);
            else
                list.append(nullptr);
        }
        StrStoreW dest(u"previous");
        EXPECT_EQ(vtl::joinListAsEnglish(list, dest, c.flags), c.result) << c.expected;
        EXPECT_EQ(u8(dest), c.expected);
    }
}

TEST(EnglishList, TablesAreQuotedAndEndAtTheFirstEmptyEntry)
{
    struct Case {
        std::vector<const char16_t *> table;
        uint32_t flags;
        const char *expected;
        int result;
    };
    // Unlike a list, a table ends at a null or an empty text: in the third row "z" is never
    // reached and the result is 1.
    const Case cases[] = {
        {{u"x", u"y", u"z", nullptr}, 3, "\"x\", \"y\", and \"z\"", 3},
        {{u"x", u"y", u"z", u""}, 0, "\"x\", \"y\", or \"z\"", 0},
        {{u"x", u"", u"z", nullptr}, 1, "\"x\"", 1},
        {{nullptr}, 1, "", 0},
    };
    for (const Case &c : cases) {
        StrStoreW dest(u"previous");
        EXPECT_EQ(vtl::joinTableAsEnglish(c.table.data(), dest, c.flags), c.result) << c.expected;
        EXPECT_EQ(u8(dest), c.expected);
    }
    StrStoreW dest(u"previous");
    EXPECT_EQ(vtl::joinTableAsEnglish(nullptr, dest, 1), 0);
    EXPECT_EQ(u8(dest), "");
}

TEST(EnglishList, MakingItems)
{
    PointerArrayManagerT<StrStoreW> list;
    vtl::addStringToList(list, nullptr, vtl::kEnglishQuote);
    vtl::addStringsToList(list, nullptr, vtl::kEnglishQuote);
    // A null text or a null table adds nothing, not even an empty slot.
    EXPECT_EQ(list.inarray, 0);

    vtl::addStringToList(list, u"", vtl::kEnglishQuote);
    vtl::addStringToList(list, u"", 0);
    vtl::addStringToList(list, u"word", vtl::kEnglishQuote);
    vtl::addStringToList(list, u"word", 0);
    const char16_t *table[] = {u"p", u"q", nullptr};
    vtl::addStringsToList(list, table, 0);
    vtl::addStringsToList(list, table, vtl::kEnglishQuote);

    const std::vector<std::string> texts = {"\"\"", "", "\"word\"", "word", "p", "q", "\"p\"", "\"q\""};
    // The loop below indexes the list by the expected texts, so a wrong count must stop the test
    // here.
    ASSERT_EQ(list.inarray, int(texts.size()));
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(u8(*list.items[i]), texts[i]) << i;
    // Unquoted items are made to measure; a quoted text gets room for its marks.
    EXPECT_EQ(list.items[2]->capacity(), 7u);
    // Four letters and the terminator make 5; the quoted form above needs two marks more, which
    // makes 7.
    EXPECT_EQ(list.items[3]->capacity(), 5u);
    EXPECT_EQ(list.items[4]->capacity(), 2u);
}
