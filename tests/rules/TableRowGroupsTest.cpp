// The row walk of a table's row groups, seen through the table check that runs it: the column
// slots of each row (in the check's summary), shortened rowspans and empty rows.
#include "rules/TableJobTestUtil.h"

namespace vtl::test {
namespace {

class TableRowGroupsTest : public TableColumnsTest {
protected:
    // The column list of the summary, or "" when there is none.
    static std::string columnList(int32_t result)
    {
        const std::vector<ListedFinding> summary = withIds(result, {2005011200});
        // More than one summary gives "several", which equals no expected list, so a table that is
        // summarised twice fails its case.
        if (summary.size() != 1)
            return summary.empty() ? "" : "several";
        const std::string &text = summary[0].text;
        const std::string head = "(starting with the first row): ";
        const size_t at = text.find(head);
        // Without the lead-in the whole text is returned, so a reworded message appears in the
        // failure output.
        return at == std::string::npos ? text : text.substr(at + head.size());
    }
};

TEST_F(TableRowGroupsTest, ColumnSlotsOfRows)
{
    struct Case {
        const char *name;
        std::initializer_list<std::u16string_view> document;
        std::string columns;
    };
    const Case cases[] = {
        {"rowspan 0 on the first of three rows covers all three",
         {kOpen, u"<table><tbody><tr><td rowspan=0>a</td><td>b</td></tr>", u"<tr><td>c</td></tr>",
          u"<tr><td>d</td><td>e</td></tr></tbody></table>", kClose},
         "2 (line 2), 2 (line 3), 3 (line 4)."},
        {"a rowspan ends with its group",
         {kOpen, u"<table><thead><tr><td rowspan=0>a</td></tr></thead>", u"<tbody><tr><td>c</td></tr>",
          u"<tr><td>d</td><td>e</td></tr></tbody></table>", kClose},
         "1 (line 2), 1 (line 3), 2 (line 4)."},
        {"colspan 2000 and a colspan that is no number count one slot",
         {kOpen, u"<table><tbody><tr><td colspan=2000>a</td><td colspan=-3>b</td></tr>",
          u"<tr><td colspan=1000>c</td></tr></tbody></table>", kClose},
         "2 (line 2), 1000 (line 3)."},
        {"colspan 0 counts one slot and marks the rows its cell covers",
         {kOpen, u"<table><tbody><tr><td colspan=0 rowspan=2>a</td><td>b</td></tr>", u"<tr><td>c</td></tr>",
          u"<tr><td>d</td></tr>", u"<tr><td>e</td><td>f</td></tr></tbody></table>", kClose},
         "NA, NA, 1 (line 4), 2 (line 5)."},
        {"after colspan 0 the later cells of the row mark the rows they cover",
         {kOpen, u"<table><tbody><tr><td colspan=0>a</td><td rowspan=2>b</td></tr>", u"<tr><td>c</td></tr>",
          u"<tr><td>d</td><td>e</td></tr>", u"<tr><td>f</td></tr></tbody></table>", kClose},
         "NA, NA, 2 (line 4), 1 (line 5)."},
        {"rowspans above the limit are cut to the group",
         {kOpen, u"<table><tbody><tr><td rowspan=70000>a</td><td>b</td></tr>",
          u"<tr><td>c</td><td>d</td></tr></tbody></table>", kClose},
         "2 (line 2), 3 (line 3)."},
        {"text and comments between cells are passed over",
         {kOpen, u"<table><tbody><tr> <td>a</td><!-- x --><td>b</td></tr>", u"<tr><td>c</td></tr></tbody></table>",
          kClose},
         "2 (line 2), 1 (line 3)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(columnList(run({.lines = c.document})), c.columns);
    }
}

TEST_F(TableRowGroupsTest, RowspanPastTheGroupIsShortened)
{
    // Row 3 has two cells of its own and the cell spanning from row 2: as wide as the others.
    const int32_t result = run({.lines = {kOpen, u"<table><tbody><tr><td>a</td><td>b</td><td>x</td></tr>",
                                          u"<tr><td rowspan=5>c</td><td>d</td><td>x</td></tr>",
                                          u"<tr><td>e</td><td>f</td></tr></tbody></table>", kClose}});
    // The cell sits in row 2 of 3, so it can cover rows 2 and 3 and the maximum is 2. Column 17 is
    // the attribute's value. kIds also holds the summary's id, so this equality proves as well
    // that no uneven columns were reported.
    EXPECT_EQ(seen(result, kIds), (Seen{"2019100405 1 3:17 The maximum value for a \"rowspan\" attribute here is 2."}));
}

TEST_F(TableRowGroupsTest, RowspanMessageNamesTheGroupWithExtendedMessages)
{
    // SetUp cleared this bit, so it has to be set before the jobs run; the message then goes on
    // after its first sentence.
    option(1001, 0x200, true);
    struct Case {
        const char *name;
        std::initializer_list<std::u16string_view> document;
        std::string text;
    };
    const std::string head = "The maximum value for a \"ROWSPAN\" attribute here is 1. Tables cells must not span past "
                             "the end of thier row group.";
    // Both cells stand in the only row of their group, hence the maximum of 1 in the shared head.
    // The attribute name is quoted in the capitals the document uses.
    const Case cases[] = {
        {"a written group",
         {kOpen, u"<table>", u"<tfoot><tr><td ROWSPAN=3>a</td></tr></tfoot></table>", kClose},
         head + " This row group is established by a \"tfoot\" element in line 3."},
        {"a group the parser supplied",
         {kOpen, u"<table><tr><td ROWSPAN=3>a</td></tr></table>", kClose},
         head + " This row group is established by an implicit \"tbody\" element."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ListedFinding> found = withIds(run({.lines = c.document}), {2019100405});
        // The assertion must precede found[0], which would be out of range on an empty list.
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, c.text);
        EXPECT_EQ(found[0].type, msgtype::kError);
    }
}

TEST_F(TableRowGroupsTest, FiveEmptyRowsReportedPerTable)
{
    const int32_t result = run({.lines = {kOpen, u"<table><thead><tr></tr><tr></tr></thead>",
                                          u"<tbody><tr></tr><tr></tr><tr></tr><tr></tr><tr></tr></tbody></table>",
                                          u"<table><tbody><tr></tr></tbody></table>", kClose}});
    const std::vector<ListedFinding> empty = withIds(result, {2019100306});
    ASSERT_EQ(empty.size(), 6u);
    EXPECT_EQ(empty[0].text, "This table row contains 0 cells. Should this empty table row be here? This message is "
                             "displayed up to 5 times for this table.");
    EXPECT_EQ(empty[0].type, msgtype::kWarning);
    // The limit counts across row groups: two rows of the thead and three of the tbody make five.
    // The third tbody row starts at column 26, and the finding points at the tag name one further
    // on.
    EXPECT_EQ(empty[4].line, 3);
    EXPECT_EQ(empty[4].column, 27);
    // The sixth row of the first table is silent; the second table has its own five.
    EXPECT_EQ(empty[5].line, 4);
}

} // namespace
} // namespace vtl::test
