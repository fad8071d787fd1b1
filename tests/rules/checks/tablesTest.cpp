// runProgram(34) from the table's end-tag program and runProgram(24) from start-tag programs,
// on whole documents run as jobs.
#include "rules/TableJobTestUtil.h"

namespace vtl::test {
namespace {

TEST_F(TableColumnsTest, ShortLastRowOfABodyGroup)
{
    const int32_t result = run({.lines = {kOpen, u"<table><tbody>", u"<tr><td>a</td><td>b</td><td>c</td></tr>",
                                          u"<tr><td>a</td><td>b</td><td>c</td></tr>", u"<tr><td>a</td><td>b</td></tr>",
                                          u"</tbody></table>", kClose}});
    // The store lists by place: the summary at the table comes first.
    EXPECT_EQ(
        seen(result, kIds),
        (Seen{"2005011200 2 2:2 This table doesn't appear to have the same number of columns in each of its 3 "
              "rows. Number of columns in each row (starting with the first row): 3 (line 3), 3 (line 4), 2 "
              "(line 5).",
              "2019100305 2 5:2 This table row (row 3) is only 2 columns wide, which is less than the number of "
              "columns in row 1 (which is 3 columns). This message is displayed up to 10 times for this table."}));
    EXPECT_EQ(categoryOf(result, 2019100305), "none");
}

TEST_F(TableColumnsTest, RowModels)
{
    struct Case {
        const char *name;
        // An initializer_list does not own its strings; it refers to an array that lives as long
        // as the case table below. Going through the cases by reference within this test is fine,
        // but a Case kept beyond it would point at nothing.
        std::initializer_list<std::u16string_view> document;
        Seen expected;
    };
    // Widths are counted in columns, not cells. In the colspan and rowspan row the first tr is 2 +
    // 1 = 3 wide, and the second has two cells plus the one carried down, again 3, so nothing is
    // said. Row numbers run on across thead and tbody, while a nested table does not add to the
    // row around it. A row with a colspan of 0 shows as NA and is passed over as reference, so row
    // 3 is compared with row 2.
    const Case cases[] = {
        {"rows of one cell each",
         {kOpen, u"<table><tbody><tr><td>a</td></tr>", u"<tr><td>b</td></tr></tbody></table>", kClose},
         {}},
        {"a row wider than the first, one column against two without an s",
         {kOpen, u"<table><tbody><tr><td>a</td></tr>", u"<tr><td>a</td><td>b</td></tr></tbody></table>", kClose},
         {"2005011200 2 2:2 This table doesn't appear to have the same number of columns in each of its 2 rows. "
          "Number of columns in each row (starting with the first row): 1 (line 2), 2 (line 3).",
          "2019100305 2 3:2 This table row (row 2) is 2 columns wide, which is more than the number of columns in "
          "row 1 (which is 1 column). This message is displayed up to 10 times for this table."}},
        {"colspan counts its columns, rowspan carries cells into the rows below",
         {kOpen, u"<table><tbody><tr><td colspan=2>a</td><td rowspan=2>b</td></tr>",
          u"<tr><td>c</td><td>d</td></tr></tbody></table>", kClose},
         {}},
        {"the groups of a table make one model",
         {kOpen, u"<table><thead><tr><th>a</th><th>b</th></tr></thead>", u"<tbody><tr><td>c</td></tr></tbody></table>",
          kClose},
         {"2005011200 2 2:2 This table doesn't appear to have the same number of columns in each of its 2 rows. "
          "Number of columns in each row (starting with the first row): 2 (line 2), 1 (line 3).",
          "2019100305 2 3:9 This table row (row 2) is only 1 column wide, which is less than the number of columns "
          "in row 1 (which is 2 columns). This message is displayed up to 10 times for this table."}},
        {"a first row with colspan 0 is NA and the second row is the reference",
         {kOpen, u"<table><tbody><tr><td colspan=0>a</td></tr>", u"<tr><td>a</td><td>b</td></tr>",
          u"<tr><td>c</td></tr></tbody></table>", kClose},
         {"2005011200 2 2:2 This table doesn't appear to have the same number of columns in each of its 3 rows. "
          "Number of columns in each row (starting with the first row): NA, 2 (line 3), 1 (line 4).",
          "2019100305 2 4:2 This table row (row 3) is only 1 column wide, which is less than the number of columns "
          "in row 2 (which is 2 columns). This message is displayed up to 10 times for this table."}},
        {"every row marked: no comparison",
         {kOpen, u"<table><tbody><tr><td colspan=0 rowspan=0>a</td></tr>", u"<tr><td>a</td><td>b</td></tr></tbody>",
          u"</table>", kClose},
         {}},
        {"a table in a cell is its own table",
         {kOpen, u"<table><tbody><tr><td><table><tbody><tr><td>x</td><td>y</td></tr></tbody></table></td></tr>",
          u"<tr><td>a</td></tr></tbody></table>", kClose},
         {}},
        // The parser supplies the tbody of rows written directly in the table.
        {"rows written directly in the table",
         {kOpen, u"<table><tr><td>a</td></tr>", u"<tr><td>a</td><td>b</td></tr></table>", kClose},
         {"2005011200 2 2:2 This table doesn't appear to have the same number of columns in each of its 2 rows. "
          "Number of columns in each row (starting with the first row): 1 (line 2), 2 (line 3).",
          "2019100305 2 3:2 This table row (row 2) is 2 columns wide, which is more than the number of columns in "
          "row 1 (which is 1 column). This message is displayed up to 10 times for this table."}},
        // After the html end tag no tbody is supplied: the rows stand in the table itself.
        {"rows directly inside the table in the element tree",
         {kOpen, u"</body></html><table><tr><td>a</td></tr>", u"<tr><td>a</td><td>b</td></tr></table>"},
         {}},
        {"a row group after the html end tag is checked",
         {kOpen, u"</body></html><table><tbody><tr><td>a</td></tr>", u"<tr><td>a</td><td>b</td></tr></tbody></table>"},
         {"2005011200 2 2:16 This table doesn't appear to have the same number of columns in each of its 2 rows. "
          "Number of columns in each row (starting with the first row): 1 (line 2), 2 (line 3).",
          "2019100305 2 3:2 This table row (row 2) is 2 columns wide, which is more than the number of columns in "
          "row 1 (which is 1 column). This message is displayed up to 10 times for this table."}},
    };
    // The comparison covers the ids in kIds and the order of the findings, so a case with an empty
    // list demands that neither the summary nor a row message appears.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t result = run({.lines = c.document});
        EXPECT_EQ(seen(result, kIds), c.expected);
    }
}

TEST_F(TableColumnsTest, TenRowMessagesPerTableThenTheSummary)
{
    const int32_t result =
        run({.lines = {kOpen, u"<table><tbody><tr><td>a</td><td>b</td></tr>",
                       u"<tr><td>a</td></tr><tr><td>a</td></tr><tr><td>a</td></tr><tr><td>a</td></tr>"
                       u"<tr><td>a</td></tr><tr><td>a</td></tr><tr><td>a</td></tr><tr><td>a</td></tr>"
                       u"<tr><td>a</td></tr><tr><td>a</td></tr><tr><td>a</td></tr><tr><td>a</td></tr>",
                       u"</tbody></table>",
                       u"<table><tbody><tr><td>a</td></tr><tr><td>a</td><td>b</td></tr></tbody></table>", kClose}});
    const std::vector<ListedFinding> rows = withIds(result, {2019100305});
    ASSERT_EQ(rows.size(), 11u);
    // Index 9 is the tenth message of the first table. Row 1 is the reference and gets none, so
    // the tenth falls on row 11.
    EXPECT_NE(rows[9].text.find("(row 11)"), std::string::npos);
    // The second table has ten of its own.
    EXPECT_EQ(rows[10].line, 5);
    // The limit of ten applies to the row messages; each table still gets its one summary.
    EXPECT_EQ(withIds(result, {2005011200}).size(), 2u);
}

TEST_F(TableColumnsTest, SummaryNoteWithExtendedMessages)
{
    // The other tests of this fixture expect the summary to end after the list of rows, so the
    // option is turned on here for the note that follows the list.
    option(1001, 0x200, true);
    const int32_t result = run({.lines = {kOpen, u"<table><tbody><tr><td>a</td></tr>",
                                          u"<tr><td>a</td><td>b</td></tr></tbody></table>", kClose}});
    const std::vector<ListedFinding> summary = withIds(result, {2005011200});
    ASSERT_EQ(summary.size(), 1u);
    EXPECT_NE(summary[0].text.find("(line 3). Note that for the purposes of this message, a table cell with a "
                                   "\"colspan\" or \"rowspan\" value greater than 1 is considered to be multiple "
                                   "cells."),
              std::string::npos)
        << summary[0].text;
}

// The table is uneven, one column against two, and would be reported if it were checked. The call
// sits in the end-tag program of the div instead, and the table's own end program is replaced by
// one that does nothing of the kind. When the div closes, the table inside it is not picked up.
TEST_F(TableColumnsTest, OnlyTheTableJustClosedIsChecked)
{
    tag(u"div");
    endProgram(u"div", u"runProgram(34);");
    endProgram(u"table", u"$x = 1;");
    const int32_t result =
        run({.lines = {kOpen, u"<div><table><tbody><tr><td>a</td></tr><tr><td>a</td><td>b</td></tr></tbody></table>",
                       u"</div>", kClose}});
    EXPECT_TRUE(seen(result, kIds).empty());
}

// --- 24

class CssUnitTest : public AttributeCheckJobTest {
protected:
    // Every tag used by the tests gets a start-tag program with the unit check, so the cases below
    // differ in attributes and values and not in set-up.
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        for (const char16_t *name : {u"table", u"hr", u"frame", u"div", u"iframe"})
            tag(name, u"runProgram(24);");
        tag(u"img", u"runProgram(24);", 2);
    }
};

TEST_F(CssUnitTest, TableWidthAndBorderInPixels)
{
    const int32_t result = runBody(u"<table width=100px border=1px><tr><td>a</td></tr></table>");
    EXPECT_EQ(
        seen(result, {2003120400}),
        (Seen{"2003120400 1 3:14 Attribute values for the \"width\" attribute of the \"table\" element should not "
              "contain CSS length units like \"px\". CSS length units should only be used in CSS syntax, not "
              "HTML/XHTML syntax.",
              "2003120400 1 3:27 Attribute values for the \"border\" attribute of the \"table\" element should not "
              "contain CSS length units like \"px\". CSS length units should only be used in CSS syntax, not "
              "HTML/XHTML syntax."}));
    EXPECT_EQ(categoryOf(result, 2003120400), "none");
}

TEST_F(CssUnitTest, Values)
{
    struct Case {
        const char16_t *body;
        std::string quoted; // the units quoted, in order
    };
    // Digits may be missing, as in "em", and blanks may stand around the number, but a decimal
    // point or a minus sign ends the match, so 1.5em and -5px give nothing. Two letters after the
    // digits decide: 12pxx counts as px, while 12p and 12qq do not count. The character reference
    // &#112; is read as p before the check. On frame the two margin attributes are reported but
    // width is not.
    const Case cases[] = {
        {u"<div width=50%>x</div>", ""},
        {u"<div width=1.5em>x</div>", ""},
        {u"<div width=\"10 PX\">x</div>", "PX"},
        {u"<div width=\" 10pt \">x</div>", "pt"},
        {u"<div height=em>x</div>", "em"},
        {u"<div width=12pxx>x</div>", "px"},
        {u"<div width=12p>x</div>", ""},
        {u"<div width=12qq>x</div>", ""},
        {u"<div width=-5px>x</div>", ""},
        {u"<div width=&#112;x>x</div>", "px"},
        {u"<DIV WIDTH=3cm HEIGHT=4mm>x</DIV>", "cm,mm"},
        {u"<img src=a.png vspace=2pc hspace=1in height=1ex width=2em>", "pc,in,ex,em"},
        {u"<hr height=2px width=3px>", "px"},
        {u"<frame width=2px marginwidth=1px marginheight=2pt>", "px,pt"},
        {u"<iframe marginheight=1px src=a></iframe>", "px"},
        {u"<table cellpadding=1px cellspacing=2px><tr><td>a</td></tr></table>", "px,px"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.body)));
        const int32_t result = runBody(c.body);
        std::string quoted;
        for (const ListedFinding &f : withIds(result, {2003120400})) {
            // 12 is the length of the searched text including its opening quote, so the position
            // lands on the first letter of the unit. Two characters are then taken, which suits
            // the cases because each unit in them has two letters.
            const size_t at = f.text.find("units like \"") + 12;
            quoted += (quoted.empty() ? "" : ",") + f.text.substr(at, 2);
        }
        EXPECT_EQ(quoted, c.quoted);
    }
}

// A row may reach past the columns of its table's col and colgroup elements; its cells there
// belong to no column element, which the check notes.
TEST_F(TableColumnsTest, RowsPastTheColumnMarkup)
{
    // The width set by the markup is the sum of the spans: a col with span 2 and a colgroup with
    // span 2 make 4, which a row of 3 + 1 columns just fills. A colgroup that has col children
    // counts those, so span 5 with one col gives 1, and an unreadable span counts as 1 too.
    // Without markup there is no limit to pass, and a row that stays short of it is not reported
    // by this message.
    const struct {
        const char *name;
        std::u16string_view table;
        Seen expected;
    } cases[] = {
        {"a colgroup of two, three cells",
         u"<table><colgroup span=\"2\"></colgroup><tbody><tr><td>a</td><td>b</td><td>c</td></tr></tbody></table>",
         {"2027021307 2 2:46 This table row (row 1) is 3 columns wide, which is more than the 2 columns that the "
          "table's \"col\" and \"colgroup\" elements establish: its cells past them belong to no column element. This "
          "message is displayed up to 10 times for this table."}},
        {"spans of col and colgroup count",
         u"<table><colgroup><col span=\"2\"></colgroup><colgroup span=\"2\"></colgroup><tbody>"
         u"<tr><td colspan=\"3\">a</td><td>b</td></tr></tbody></table>",
         {}},
        {"a colgroup with col children counts those, not its span",
         u"<table><colgroup span=\"5\"><col></colgroup><tbody><tr><td>a</td><td>b</td></tr></tbody></table>",
         {"2027021307 2 2:51 This table row (row 1) is 2 columns wide, which is more than the 1 column that the "
          "table's \"col\" and \"colgroup\" elements establish: its cells past them belong to no column element. This "
          "message is displayed up to 10 times for this table."}},
        {"a span that is no number is 1",
         u"<table><colgroup span=\"x\"></colgroup><tbody><tr><td>a</td><td>b</td></tr></tbody></table>",
         {"2027021307 2 2:46 This table row (row 1) is 2 columns wide, which is more than the 1 column that the "
          "table's \"col\" and \"colgroup\" elements establish: its cells past them belong to no column element. This "
          "message is displayed up to 10 times for this table."}},
        {"no column markup", u"<table><tbody><tr><td>a</td><td>b</td><td>c</td></tr></tbody></table>", {}},
        {"fewer cells than columns",
         u"<table><colgroup span=\"4\"></colgroup><tbody><tr><td>a</td></tr></tbody></table>",
         {}},
    };
    for (const auto &c : cases) {
        const int32_t result = run({.lines = {kOpen, c.table, kClose}});
        // Just this one id is looked up. The same tables can earn other findings, such as the one
        // for columns without cells in the test below, and these are not part of the comparison.
        EXPECT_EQ(seen(result, {2027021307}), c.expected) << c.name;
    }
}

// A column of the column markup in which no cell begins is a table model error in HTML5: cells
// take the first slot of their row that no cell from above covers, and row spans end with their
// row group.
TEST_F(TableColumnsTest, ColumnsOfTheMarkupWithoutCells)
{
    // Stands in for kOpen in the last case, whose table is the same as in the first one. Since the
    // DOCTYPE is what differs, the empty result shows that the rule is not applied to HTML 4.01.
    constexpr std::u16string_view kHtml401 =
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">"
        u"<html><head><title>t</title></head><body>";
    // What counts is where a cell begins, so a cell with colspan 2 leaves its second column empty.
    // For rowspan 0, cell a covers column 1 to the end of its tbody; in the next tbody c begins in
    // column 1 and d in 3. If a reached further, c would move to column 2 and d to 4, and column 3
    // would be reported. A missing rowspan must likewise count as 1, or c, d and e would be pushed
    // to the right.
    const struct {
        const char *name;
        std::u16string_view open;
        std::u16string_view table;
        Seen expected;
    } cases[] = {
        {"a colgroup of four, one cell",
         kOpen,
         u"<table><colgroup span=\"4\"></colgroup><tbody><tr><td>a</td></tr></tbody></table>",
         {"2026121978 1 2:9 Table columns 2 to 4 established by this \"colgroup\" element have no cells beginning "
          "in them. A table must not have a column in which no cell begins."}},
        {"a cell spanning two columns begins in the first",
         kOpen,
         u"<table><colgroup></colgroup><colgroup></colgroup><tbody><tr><td colspan=\"2\">a</td></tr></tbody></table>",
         {"2026121978 1 2:30 Table column 2 established by this \"colgroup\" element has no cells beginning in it. A "
          "table must not have a column in which no cell begins."}},
        {"a cell below one that spans rows moves right",
         kOpen,
         u"<table><colgroup span=\"2\"></colgroup><tbody><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr>"
         u"</tbody></table>",
         {}},
        {"a missing rowspan is one row",
         kOpen,
         u"<table><colgroup span=\"3\"></colgroup><tbody><tr><td>a</td><td colspan=\"2\">b</td></tr>"
         u"<tr><td>c</td><td>d</td><td>e</td></tr></tbody></table>",
         {}},
        {"rowspan 0 ends with its row group",
         kOpen,
         u"<table><colgroup span=\"3\"></colgroup><tbody><tr><td rowspan=\"0\">a</td><td colspan=\"2\">b</td></tr>"
         u"</tbody>"
         u"<tbody><tr><td colspan=\"2\">c</td><td>d</td></tr></tbody></table>",
         {}},
        {"older documents keep their rules",
         kHtml401,
         u"<table><colgroup span=\"4\"></colgroup><tbody><tr><td>a</td></tr></tbody></table>",
         {}},
    };
    for (const auto &c : cases) {
        const int32_t result = run({.lines = {c.open, c.table, kClose}});
        // The finding is placed at the colgroup that sets up the empty columns, not at the table:
        // 2:9 for one right after the table tag and 2:30 for a second one behind an empty
        // colgroup. Neighbouring empty columns of one colgroup are joined into a range, as in 2 to
        // 4.
        EXPECT_EQ(seen(result, {2026121978}), c.expected) << c.name;
    }
}

TEST_F(CssUnitTest, NamesAsWrittenAndTheUnitVariable)
{
    const int32_t result = runBody(u"<DIV Width=\"3Em\">x</DIV>");
    const std::vector<ListedFinding> found = withIds(result, {2003120400});
    ASSERT_EQ(found.size(), 1u);
    const std::string head = "Attribute values for the \"Width\" attribute of the \"DIV\" element should";
    // The comparison covers just the head of the text, where attribute and element must keep the
    // capitals of the document even though both are matched without regard to case.
    EXPECT_EQ(found[0].text.substr(0, head.size()), head);
    // The check leaves the unit it found in a script variable, which is read from the engine of
    // this run. It holds "Em" as written, not a lower case form, and the pointer is tested first
    // because the lookup gives null for a variable that was not made.
    const VariableStore *unit = engineOf(result)->findVariable(u"checkstringex14unit");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(u8(unit->stringSlot()->view()), "Em");
}

TEST_F(CssUnitTest, ServerSidePlaceholdersAreSkipped)
{
    VTLSetFlag(validator, 1000, 0x4000, 1);
    // The value ends in px but contains a PHP block, so what the browser will receive is not known
    // from the source, and no finding is expected.
    const int32_t result = runBody(u"<div width=\"<?php echo 1 ?>px\">x</div>");
    EXPECT_TRUE(withIds(result, {2003120400}).empty());
}

TEST_F(CssUnitTest, RefusedOutsideTagPrograms)
{
    giveProgram(5, u"runProgram(24); $after = 1;");
    const int32_t result = runBody(u"<div width=2px>x</div>");
    // The refusal ends the program that made the call, not the run: the div's own start-tag
    // program still reports the 2px value, once.
    EXPECT_TRUE(withIds(result, {2003120400}).size() == 1);
    // -1000 means that the variable was never made, so the statement after the refused call was
    // not reached.
    EXPECT_EQ(intVariable(result, u"after"), -1000);
}

} // namespace
} // namespace vtl::test
