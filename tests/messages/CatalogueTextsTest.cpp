// The generated table of catalogue texts and rows.
#include "CatalogueTestUtil.h"
#include "messages/CatalogueText.h"
#include "messages/generated/CatalogueTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vtl::test {
namespace {

using namespace catalogue;

// Keeps the table's order, so for a sorted table front() and back() of the result are the smallest
// and largest number kept. The filter is a plain function pointer: a lambda passed here cannot
// capture anything.
std::vector<int32_t> numbersOf(const Row *rows, size_t count, bool (*keep)(const Row &))
{
    std::vector<int32_t> out;
    for (size_t i = 0; i < count; ++i)
        if (keep(rows[i]))
            out.push_back(rows[i].number);
    return out;
}

// Splits the two numbering styles of the tables: 2010050303 counts as date-coded, while 525 does
// not.
bool isDateCoded(const Row &r)
{
    return r.number > 1000000000;
}

TEST(CatalogueTextsTest, RowsAreSortedAndUnique)
{
    const std::pair<const Row *, size_t> tables[] = {
        {kErrorRows, kErrorRowCount}, {kWarningRows, kWarningRowCount}, {kMessageRows, kMessageRowCount}};
    for (auto [rows, n] : tables)
        for (size_t i = 1; i < n; ++i)
            EXPECT_LT(rows[i - 1].number, rows[i].number);
}

TEST(CatalogueTextsTest, ErrorRowsCoverBothGroups)
{
    // Markup and style rows are mixed in one sorted table and their ranges overlap (50 to 464
    // against 233 to 525), so they are separated by the kCss flag and not by number.
    auto markup =
        numbersOf(kErrorRows, kErrorRowCount, [](const Row &r) { return !isDateCoded(r) && !(r.flags & kCss); });
    auto style =
        numbersOf(kErrorRows, kErrorRowCount, [](const Row &r) { return !isDateCoded(r) && (r.flags & kCss); });
    EXPECT_EQ(markup.size(), 65u);
    EXPECT_EQ(style.size(), 98u);
    EXPECT_EQ(markup.size() + style.size(), 163u);
    EXPECT_EQ(markup.front(), 50);
    EXPECT_EQ(markup.back(), 464);
    EXPECT_EQ(style.front(), 233);
    EXPECT_EQ(style.back(), 525);
    EXPECT_EQ(numbersOf(kErrorRows, kErrorRowCount, isDateCoded),
              (std::vector<int32_t>{2010050303, 2012020700, 2013030601, 2013031500, 2013031800, 2018041903}));
}

TEST(CatalogueTextsTest, WarningAndMessageRows)
{
    auto warnings = numbersOf(kWarningRows, kWarningRowCount, [](const Row &) { return true; });
    EXPECT_EQ(warnings.size(), 37u);
    // The 26 rows from 61 to 135 and the 10 date-coded ones leave exactly one other row among the
    // 37. Adding a warning means adjusting the total and the count of its group.
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(), [](int32_t n) { return n >= 61 && n <= 135; }), 26);
    EXPECT_EQ(numbersOf(kWarningRows, kWarningRowCount, isDateCoded).size(), 10u);
    EXPECT_EQ(kMessageRowCount, 19u);
    EXPECT_EQ(numbersOf(kMessageRows, kMessageRowCount, isDateCoded).size(), 10u);
}

TEST(CatalogueTextsTest, PiecesAreWellFormed)
{
    for (size_t i = 0; i < kTextCount; ++i) {
        const Text &t = kTexts[i];
        // A text without pieces would produce an empty message.
        EXPECT_GT(t.count, 0u) << i;
        for (uint16_t k = 0; k < t.count; ++k) {
            const Piece &p = kPieces[t.first + k];
            if (p.slot == Slot::Literal) {
                // This must stop the test on null, since the next line builds a string_view from
                // the pointer and reads up to the terminator. Comparing that size with the stored
                // length then catches a wrong length as well as a null character inside the
                // literal.
                ASSERT_NE(p.text(), nullptr) << i;
                EXPECT_EQ(std::u16string_view(p.text()).size(), p.length) << i;
            } else {
                EXPECT_EQ(p.text(), nullptr) << i;
            }
        }
    }
    // The list ends with an empty string and the loop relies on it; without that entry it would
    // read past the end. With 94 names the last one is at index 93.
    size_t n = 0;
    while (*kEndTagList[n])
        ++n;
    EXPECT_EQ(n, 94u);
    EXPECT_EQ(std::u16string(kEndTagList[0]), u"a");
    EXPECT_EQ(std::u16string(kEndTagList[93]), u"time");
}

TEST(CatalogueTextsTest, RowDetails)
{
    struct Case {
        const Row *rows;
        size_t count;
        int32_t number;
        int32_t msgId;
        int32_t type;
        int32_t category;
        uint16_t flags;
        int32_t sameAs;
    };
    // The chosen rows cover a msgId equal to the number (106), one that differs from it (447) and
    // -1 (52). Flags are compared as a whole, so an additional flag on a row fails the case too.
    const Case cases[] = {
        {kErrorRows, kErrorRowCount, 52, -1, 1, 0, kParsingNote, 0},
        {kErrorRows, kErrorRowCount, 314, 2003031705, 1, 0, kParsingNote | kWholeText, 0},
        {kErrorRows, kErrorRowCount, 447, 2003070800, 1, 16, kCss, 0},
        {kErrorRows, kErrorRowCount, 405, -1, 1, 0, kCss, 328},
        {kErrorRows, kErrorRowCount, 2013030601, -1, 1, 0, 0, 77},
        {kWarningRows, kWarningRowCount, 106, 106, 2, 0, kCurrentLocation | kOncePerName, 0},
        {kWarningRows, kWarningRowCount, 2012020201, 2004060300, 2, 59, kCss, 0},
        {kMessageRows, kMessageRowCount, 108, -1, 2, 45, 0, 0},
        {kMessageRows, kMessageRowCount, 122, 2009112700, 4, 0, kMultipleDefinitions | kCss, 0},
        {kMessageRows, kMessageRowCount, 2013050900, -1, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const Row *r = findCatalogueRow(c.rows, c.count, c.number);
        ASSERT_NE(r, nullptr) << c.number;
        EXPECT_EQ(r->msgId, c.msgId) << c.number;
        EXPECT_EQ(r->type, c.type) << c.number;
        EXPECT_EQ(r->category, c.category) << c.number;
        EXPECT_EQ(r->flags, c.flags) << c.number;
        EXPECT_EQ(r->sameAs, c.sameAs) << c.number;
    }
    // Numbers 50 and 52 both have rows, so 51 checks that a gap inside the table yields null
    // instead of a neighbouring row.
    EXPECT_EQ(findCatalogueRow(kErrorRows, kErrorRowCount, 51), nullptr);
}

// Every row of every catalogue gives its own text, never the internal-error one and never an empty one.
TEST_F(CatalogueTest, EveryRowBuildsItsText)
{
    engine->flags[1021] = 0x100000;
    for (size_t i = 0; i < kErrorRowCount; ++i) {
        const int32_t number = kErrorRows[i].number;
        // Emptying the store before each row makes the count of 1 below belong to that row alone.
        clear();
        // Row 85 is expected to throw with these arguments instead of adding a record, so the
        // checks below do not apply to it.
        if (number == 85) {
            EXPECT_THROW(error(number, u"a", u"b", 1, 1), Exception);
            continue;
        }
        error(number, u"first", u"second", 1, 1);
        ASSERT_EQ(count(), 1) << number;
        EXPECT_GT(msg().text.length(), 4) << number;
        // An unknown number yields a text with these words, so finding them would mean that a row
        // in the table has no handling of its own.
        EXPECT_EQ(text().find("Internal error for"), std::string::npos) << number;
        EXPECT_EQ(msg().msgNumber, number);
    }
    for (size_t i = 0; i < kWarningRowCount; ++i) {
        const int32_t number = kWarningRows[i].number;
        clear();
        warning(number, u"first", u"second", 1);
        // These two add nothing to the store here. Row 112 depends on charRefCheck, which is not
        // set, and row 129 posts through addMessage(), which the fake collects in posts.
        if (number == 112 || number == 129) {
            EXPECT_EQ(count(), 0) << number;
            continue;
        }
        ASSERT_EQ(count(), 1) << number;
        EXPECT_EQ(msg().type, msgtype::kWarning) << number;
        EXPECT_GT(msg().text.length(), 4) << number;
    }
    // The type is not compared in this loop because message rows do not share one: RowDetails
    // lists types 1, 2 and 4 among them.
    for (size_t i = 0; i < kMessageRowCount; ++i) {
        const int32_t number = kMessageRows[i].number;
        clear();
        message(number, u"first", u"second");
        ASSERT_EQ(count(), 1) << number;
        EXPECT_GT(msg().text.length(), 4) << number;
        EXPECT_EQ(text().find("Internal error for"), std::string::npos) << number;
    }
}

} // namespace
} // namespace vtl::test
