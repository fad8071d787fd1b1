// Checks 37 and 43 (links of meta refreshes and option values) and 52 (links that open new
// windows) run from the programs of a small configuration through VTLRunJob: the links table,
// the variables and the findings read back.
#include "rules/AttributeCheckJobTestUtil.h"

#include "options/OptionFlags.h"
#include "rules/NativeCheckSupport.h"

#include <algorithm>
#include <iterator>

namespace vtl::test {
namespace {

// Runs the link checks in whole jobs: each test hangs runProgram on a tag or a program slot,
// checks a body with runBody and reads the engine behind the result. Checks 37 and 43 are judged
// by rows, which joins four parallel array variables into one text, and 37 also by textVariable
// for its address variable. NewWindowTest builds on the same fixture for check 52 and reads
// findings instead, through posts. Programs and options have to be in place before runBody. The
// expected places begin with 3, the line on which the body stands in the checked page.
class LinkChecksTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because tag() adds to the configuration that it prepares.
        // These elements get no program here; the bodies below only need them to be known.
        AttributeCheckJobTest::SetUp();
        tag(u"title");
        tag(u"select");
        tag(u"svg");
        tag(u"math");
        tag(u"span");
    }

    // The rows of the links table as "link|kind|line:column" (no place: "-"), separated by " ; ".
    static std::string rows(int32_t result)
    {
        ValEngineClass &engine = *engineOf(result);
        // Gives null when the variable is missing or is not an array, so a column that was never
        // filled shows as an empty text or "-" and does not stop the test.
        auto item = [&engine](std::u16string_view column, uint32_t row) -> const VariableStore * {
            VariableStore *array = engine.findVariable(column);
            return array && array->isArray() ? array->getArrayItem(static_cast<int32_t>(row)) : nullptr;
        };
        auto text = [](const VariableStore *v) {
            return v && v->isString() && v->stringSlot() ? u8(*v->stringSlot()) : "";
        };
        auto number = [](const VariableStore *v) { return v && v->isInt() ? std::to_string(v->intValue()) : "-"; };
        VariableStore *links = engine.findVariable(u"links");
        std::string out;
        // The links array alone sets the number of rows; the other three are read at the same
        // index. A missing table and an empty one both give "", which is how the tests see that no
        // link was added.
        for (uint32_t i = 0; links && links->isArray() && i < links->array()->count(); ++i)
            out += (out.empty() ? "" : " ; ") + text(item(u"links", i)) + "|" + text(item(u"linkstypes", i)) + "|" +
                   number(item(u"links_line", i)) + ":" + number(item(u"links_char", i));
        return out;
    }

    static std::string textVariable(int32_t result, std::u16string_view name)
    {
        // Keeps a variable that was emptied ("") apart from one that does not exist ("missing");
        // the tests of check 37 rely on this difference.
        const StrStoreW *text = engineOf(result)->variableText(name);
        return text ? u8(*text) : "missing";
    }

    // The column (from 1) at which the part first stands in the line.
    static int32_t columnOf(std::u16string_view line, std::u16string_view part)
    {
        const size_t at = line.find(part);
        EXPECT_NE(at, std::u16string_view::npos) << u8(part);
        // A part that is not found fails the test but does not end it: the cast makes npos -1, so
        // column 0 comes back, which no real place has. For "target" in "<a href=c target=main>"
        // the index is 10 and the column 11.
        return static_cast<int32_t>(at) + 1;
    }
};

// --- 37: meta refresh

TEST_F(LinkChecksTest, MetaRefreshAddsItsTargetAsALink)
{
    tag(u"meta", u"runProgram(37);", 2);
    const struct {
        std::u16string_view meta;
        // The address, or empty when nothing is added.
        std::u16string_view address;
    } cases[] = {
        {u"<meta http-equiv=Refresh content=\"5; URL=next.html\">", u"next.html"},
        // Quotes and the white space around and inside them do not belong to the address.
        {u"<meta http-equiv=refresh content=\"5; URL='next.html'\">", u"next.html"},
        {u"<meta http-equiv=REFRESH content='0;url= \" a.html \" '>", u"a.html"},
        // Quotes that do not match stay.
        {u"<meta http-equiv=refresh content=\"0;url='a.html\">", u"'a.html"},
        {u"<meta name=refresh content=\"0; url=b.html\">", u"b.html"},
        {u"<meta http-equiv=refresh content=\"0;url=a&amp;b.html\">", u"a&b.html"},
        // Only http-equiv is looked at when it is there.
        {u"<meta http-equiv=content-type name=refresh content=\"0; url=c.html\">", u""},
        {u"<meta http-equiv=refresh content=\"30\">", u""},
        {u"<meta http-equiv=refresh>", u""},
        {u"<meta name=description content=\"url=d.html\">", u""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.meta));
        const int32_t result = runBody(c.meta);
        // The variable holds the address with its entities decoded and its matching quotes
        // removed. It is expected to be "" and not "missing" when no address is found, so the
        // check has to assign it in each run.
        EXPECT_EQ(textVariable(result, u"runprogram37url"), u8(c.address));
        if (c.address.empty()) {
            EXPECT_EQ(rows(result), "");
            continue;
        }
        // The link stands where its address begins in the value.
        const std::u16string_view written = c.address == u"a&b.html" ? u"a&amp;b.html" : c.address;
        // The place is searched in the source as written, so the decoded "a&b.html" has to be
        // looked up as "a&amp;b.html". In the first case 41 characters stand before next.html,
        // which gives "3:42".
        const std::string place = "3:" + std::to_string(columnOf(c.meta, written));
        EXPECT_EQ(rows(result), u8(c.address) + "|meta refresh|" + place);
    }
}

TEST_F(LinkChecksTest, MetaRefreshEmptiesItsAddressOnEveryRun)
{
    tag(u"meta", u"runProgram(37);", 2);
    // Check 37 runs for both elements. The second has no address and empties the variable, while
    // the link added by the first stays in the table.
    const int32_t result = runBody(u"<meta http-equiv=refresh content=\"0;url=a.html\"><meta charset=utf-8>");
    EXPECT_EQ(textVariable(result, u"runprogram37url"), "");
    EXPECT_EQ(rows(result),
              "a.html|meta refresh|3:" +
                  std::to_string(columnOf(u"<meta http-equiv=refresh content=\"0;url=a.html\">", u"a.html")));
}

TEST_F(LinkChecksTest, MetaRefreshOutsideTagProgramsStopsTheProgram)
{
    // Slot 7 is not a tag program, so there are no attributes to read. The variable starts as
    // "old" to show that it is emptied before the check is refused.
    giveProgram(7, u"$runprogram37url = \"old\"; runProgram(37); $after = 1;");
    const int32_t result = runBody(u"text");
    EXPECT_EQ(textVariable(result, u"runprogram37url"), "");
    // The assignment after the call was never reached, so the refusal ends the whole program and
    // not just the call.
    EXPECT_EQ(engineOf(result)->findVariable(u"after"), nullptr);
    EXPECT_NE(findingsWith(result, "in this program type: getAttIndex()"), "");
}

// --- 43: option values

TEST_F(LinkChecksTest, OptionValuesThatAreAbsoluteAddressesBecomeLinks)
{
    tag(u"option", u"runProgram(43);");
    // The link keeps its letters as written, but loses the white space around it and all from
    // "~window:" on, in either case. Relative addresses, scripts and values with nothing before
    // "~window:" add no row.
    const struct {
        std::u16string_view value;
        std::string link;
    } cases[] = {
        {u"http://example.com/a.html~window:main", "http://example.com/a.html"},
        {u"  https://example.com/  ", "https://example.com/"},
        {u"MAILTO:someone@example.com", "MAILTO:someone@example.com"},
        {u"ftp://f.example/x ~WINDOW:top", "ftp://f.example/x"},
        {u"gopher://g.example/", "gopher://g.example/"},
        {u"/page.html", ""},
        {u"~window:main", ""},
        {u"javascript:go()", ""},
        {u"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.value));
        const int32_t result =
            runBody(u"<select><option value=\"" + std::u16string(c.value) + u"\">x</option></select>");
        // Check 43 stores no line or column with its links, so both numbers read as "-", unlike
        // the rows of check 37.
        EXPECT_EQ(rows(result), c.link.empty() ? "" : c.link + "|option value|-:-");
    }
    // An option without a value adds nothing.
    EXPECT_EQ(rows(runBody(u"<select><option>http://example.com/</option></select>")), "");
}

// --- 52: links that open new windows

class NewWindowTest : public LinkChecksTest {
protected:
    void SetUp() override
    {
        LinkChecksTest::SetUp();
        // The tree keeps the attributes of "a" for the walk at the end of the document.
        tag(u"a", u"runProgram(21);");
        // Check 52 runs once from this program and not once for each link, so it depends on the
        // attributes that the program of "a" has kept by then.
        giveProgram(6, u"runProgram(52);");
        // This option is set once and no test of the class changes it; wcag10 and wcag20Aaa switch
        // other bits beside it.
        option(1021, 0x100000);
    }

    void wcag10(bool on)
    {
        // The older forms need both bits. The last test clears the second one alone to show that
        // the first is not enough.
        option(1021, 0x200000, on);
        option(1021, 0x1000000, on);
    }

    void wcag20Aaa(bool on)
    {
        option(1035, 0x1, on);
        option(1035, 0x8, on);
    }

    // The findings of check 52 as "id@column", by column, then id (the store orders the findings
    // of one place by type).
    static std::string posts(int32_t result)
    {
        // Only the three ids of check 52 are taken, so other findings about the same body cannot
        // disturb the comparison.
        std::vector<ListedFinding> found = withIds(result, {2006082500, 2006082501, 2009090103});
        // Lines are not compared, which is enough because each body is a single line. With both
        // forms on one link the lower id comes first: "2006082501@4 2009090103@4".
        std::stable_sort(found.begin(), found.end(), [](const ListedFinding &a, const ListedFinding &b) {
            return a.column != b.column ? a.column < b.column : a.id < b.id;
        });
        std::string out;
        for (const ListedFinding &f : found)
            out += (out.empty() ? "" : " ") + std::to_string(f.id) + "@" + std::to_string(f.column);
        return out;
    }
};

TEST_F(NewWindowTest, InformedAndUninformedLinks)
{
    const std::u16string_view informed = u"<a href=a target=_blank title=\"Opens in a New Window\">A</a>";
    const std::u16string_view german = u"<a href=b target=x><span>im neues Fenster</span></a>";
    const std::u16string_view plain = u"<a href=c target=main>C</a>";
    const std::u16string_view untargeted = u"<a href=d>D</a>";
    const int32_t at = columnOf(informed, u"target");
    // Id 2006082500 acknowledges a link that informs, and two such links still give it once. The
    // other two ids warn about a link that does not inform, in the older and the WCAG 2 form. The
    // WCAG 2 form has no acknowledgement: with it alone, the informed link is silent and only the
    // plain one is posted, at 59 + 11 = column 70. Links inside svg and math are passed over.
    const struct {
        bool wcag10;
        bool wcag20;
        std::u16string body;
        std::string posts;
    } cases[] = {
        {true, false, std::u16string(informed) + std::u16string(informed), "2006082500@" + std::to_string(at)},
        {true, false, std::u16string(german), "2006082500@" + std::to_string(columnOf(german, u"target"))},
        // A title that does not inform leaves the text to tell.
        {true, false, u"<a target=t title=Home>new window</a>", "2006082500@4"},
        {true, false, std::u16string(plain), "2006082501@" + std::to_string(columnOf(plain, u"target"))},
        {true, true, std::u16string(plain),
         "2006082501@" + std::to_string(columnOf(plain, u"target")) + " 2009090103@" +
             std::to_string(columnOf(plain, u"target"))},
        {false, true, std::u16string(informed) + std::u16string(plain),
         "2009090103@" + std::to_string(informed.size() + columnOf(plain, u"target"))},
        {true, true, std::u16string(untargeted), ""},
        {true, true, u"<svg><a href=e target=x>E</a></svg><math><a target=y>F</a></math>", ""},
        {false, false, std::u16string(plain), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        // Both switches are written in each case, also when off, so that no case inherits the
        // options of the one before it.
        wcag10(c.wcag10);
        wcag20Aaa(c.wcag20);
        EXPECT_EQ(posts(runBody(c.body)), c.posts);
    }
}

TEST_F(NewWindowTest, ThreeUninformedLinksAreReportedEachInBothForms)
{
    wcag10(true);
    wcag20Aaa(true);
    // Four links have a target and none informs; the third link has only an href and must neither
    // be posted nor counted.
    const int32_t result = runBody(u"<a target=one>1</a><a target=two>2</a><a href=x>x</a><a target=three>3</a>"
                                   u"<a target=four>4</a>");
    const std::vector<ListedFinding> older = withIds(result, {2006082501});
    const std::vector<ListedFinding> newer = withIds(result, {2009090103});
    // These have to be assertions that end the test, since the elements are read by index below.
    ASSERT_EQ(older.size(), 3u);
    ASSERT_EQ(newer.size(), 3u);
    const std::string opening =
        "Until user agents allow users to turn off spawned windows, do not cause pop-ups or other windows to appear "
        "and do not change the current window without informing the user [P2, 10.1]. Avoid using target=\"";
    // The address comes from the constant of the checks themselves, so this test fixes the page
    // name H83.html and the wording but not the base address.
    const std::string visit =
        "Visit " + u8(std::u16string_view(native::kWcag20TechniquesUrl)) + "H83.html for more information. ";
    EXPECT_EQ(older[0].text, opening +
                                 "one\" because opening a new window can be confusing and disorienting to the user. If "
                                 "a new window must be opened, then this should be indicated by using something like "
                                 "\"(opens new window)\" in the link text. " +
                                 visit + "This message is displayed up to 3 times.");
    EXPECT_EQ(older[0].type, msgtype::kWarning);
    EXPECT_EQ(older[0].line, 3);
    EXPECT_EQ(
        newer[0].text,
        "Changes of context should be initiated only by user request and should be expected by the user in order "
        "to avoid confusion [AAA, 3.2.5; H83]. The link text should indicate when a new window will be opened "
        "(such as when using the \"target\" attribute). For example, use something like \"(opens new window)\" in "
        "the link text to avoid confusing and disorienting the user when a new window suddenly appears. " +
            visit + "This message is displayed up to 3 times.");
    EXPECT_EQ(newer[0].type, msgtype::kWarning);
    // Each quotes its own link's target; the fourth link with a target gets nothing.
    EXPECT_NE(older[1].text.find("target=\"two\""), std::string::npos);
    EXPECT_NE(older[2].text.find("target=\"three\""), std::string::npos);
    // The first two links are 19 characters each and the one without a target 15, so the targets
    // stand at 4, 19 + 4 = 23 and 19 + 19 + 15 + 4 = 57.
    EXPECT_EQ(posts(result), "2006082501@4 2009090103@4 2006082501@23 2009090103@23 2006082501@57 2009090103@57");
    EXPECT_EQ(categoryOf(result, 2006082501), "WCAG 1.0 (Priority 2)");
    EXPECT_EQ(categoryOf(result, 2009090103), "WCAG 2.1 (Level AAA)");
    // The counter goes up once for each uninformed link, not once for each form, and goes on past
    // the limit of three messages: four links give 4, though six findings were posted.
    EXPECT_EQ(intVariable(result, u"targetattspawnaccessibilitywarn_msgcount"), 4);
}

TEST_F(NewWindowTest, AcknowledgementText)
{
    wcag10(true);
    const int32_t result = runBody(u"<a target=_top title=\"new window\">x</a>");
    const std::vector<ListedFinding> found = withIds(result, {2006082500});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text,
              "Until user agents allow users to turn off spawned windows, do not cause pop-ups or other windows to "
              "appear and do not change the current window without informing the user [P2, 10.1]. Avoid using "
              "target=\"_top\" because opening a new window can be confusing and disorienting to the user. The text "
              "\"new window\" was found to inform the user about the new window (good). This message is displayed only "
              "once.");
    // The acknowledgement is a plain message, while the two other forms are warnings.
    EXPECT_EQ(found[0].type, msgtype::kMessage);
}

TEST_F(NewWindowTest, PriorityTwoOffDropsTheOlderFormsButTheCheckStillCounts)
{
    wcag10(true);
    // Has to follow wcag10(true), which would turn this bit on again.
    option(1021, 0x1000000, false);
    const int32_t result = runBody(u"<a target=x>x</a>");
    EXPECT_EQ(posts(result), "");
    // The count is kept although nothing is posted, so it cannot be read as the number of messages
    // shown.
    EXPECT_EQ(intVariable(result, u"targetattspawnaccessibilitywarn_msgcount"), 1);
}

} // namespace
} // namespace vtl::test
