// The checks that read the element tree at an end tag or at the end of the document (progress
// and meter numbers, description-list groups, figure captions, header cells, equal siblings, id
// references), and those that the start tag of an anchor and a class attribute run, each from
// the programs of a small configuration run as a job.
#include "rules/TableJobTestUtil.h"

#include "engine/ValEngineClass.h"
#include "language/VariableArray.h"
#include "messages/MsgClass.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Runs one-line pages as jobs against a small configuration and compares the findings, script
// variables and engine state they leave. A test first registers tags and hangs a numbered program
// on a start tag, an end tag or an attribute, then runs a page, and last reads the result through
// its handle. Configuration has to be complete before the run it is meant for, and changes made
// between two runs of a test show in the second. The derived fixtures add the programs that
// collect ids, flags and anchor facts, which the reference checks then use.
class TreeChecksJobTest : public TableColumnsTest {
protected:
    void SetUp() override
    {
        // The base has to go first: it registers the table tag whose end-tag program is set again
        // below, and endProgram fails for a name that is not registered.
        TableColumnsTest::SetUp();
        for (const char16_t *name : {u"title", u"dt", u"dd", u"div", u"span", u"script", u"template", u"figcaption",
                                     u"ul", u"svg", u"select", u"b"})
            tag(name);
        tag(u"img", u"", 2);
        // This takes the place of the base's runProgram(34) in the same string field, so tables in
        // these tests run program 87 instead of the row walk.
        endProgram(u"table", u"runProgram(87);");
    }

    // A tag whose end tag runs the program.
    void endTag(std::u16string_view name, std::u16string_view program)
    {
        // Registering comes first because endProgram looks up the tag's position by name and
        // asserts that it exists.
        tag(name);
        endProgram(name, program);
    }

    int32_t runPage(std::u16string_view body) { return run({.lines = {kOpen, body, kClose}}); }

    // The findings whose text begins with one of the heads, as "id t line:column text" (t: e, w,
    // c or m), in store order.
    static std::vector<std::string> textsBeginning(int32_t result, std::initializer_list<std::string> heads)
    {
        std::vector<std::string> out;
        // Findings are picked by how their text begins because some messages carry the id -1,
        // which does not tell them apart.
        for (const ListedFinding &f : findings(result))
            for (const std::string &head : heads)
                if (f.text.compare(0, head.size(), head) == 0) {
                    out.push_back(std::to_string(f.id) + " " + "?ewcm"[f.type & 7] + " " + std::to_string(f.line) +
                                  ":" + std::to_string(f.column) + " " + f.text);
                    // A finding that fits several heads is listed once.
                    break;
                }
        return out;
    }

    static std::string textVariable(int32_t result, std::u16string_view name)
    {
        // An absent variable, one that is not a string and one without a string slot all give
        // "missing", which keeps them distinct from a variable that holds an empty string.
        VariableStore *v = engineOf(result)->findVariable(name);
        return v && v->isString() && v->stringSlot() ? u8(*v->stringSlot()) : "missing";
    }
};

using Texts = std::vector<std::string>;

TEST_F(TreeChecksJobTest, ProgressAndMeterNumbers)
{
    endTag(u"progress", u"runProgram(73);");
    endTag(u"meter", u"runProgram(74);");
    const std::string valueText = "The value of the \"value\" attribute must be ";
    // An unusable max such as "ten" falls back to 1.0, so a value of 5 is too large, whereas an
    // unusable value such as "five" brings no range finding. Limits themselves are allowed: in the
    // last case value 1 equals max 1 and is only below min 2. There min exceeds max, so optimum
    // 1.5 breaks both bounds and gives two findings at column 34.
    const struct {
        std::u16string_view body;
        Texts found;
    } cases[] = {
        {u"<progress value=\"5\"></progress>",
         {"-1 e 2:11 " + valueText +
          "equal to or less than 1.0 because the \"max\" attribute is omitted (or has an invalid value)."}},
        {u"<progress value=\"5\" max=\"10\"></progress>", {}},
        {u"<progress value=\"12\" MAX=\"10\"></progress>",
         {"-1 e 2:11 " + valueText + "equal to or less than the value of the \"MAX\" attribute."}},
        {u"<progress value=\"5\" max=\"ten\"></progress>",
         {"-1 e 2:11 " + valueText +
          "equal to or less than 1.0 because the \"max\" attribute is omitted (or has an invalid value)."}},
        {u"<progress value=\"five\"></progress>", {}},
        {u"<meter low=\"0.8\" high=\"0.2\"></meter>",
         {"-1 e 2:2 The \"meter\" element must have a \"value\" attribute. The value attribute specifies the current "
          "value that the meter/gauge indicates and must be a valid floating-point number.",
          "-1 e 2:8 The value of the \"low\" attribute (0.80) must be less than or equal to the value of the \"high\" "
          "attribute (0.20)."}},
        {u"<meter value=\"-1\"></meter>",
         {"-1 e 2:8 " + valueText +
          "greater than or equal to 0 (the default for \"min\") because the \"min\" attribute is omitted (or has an "
          "invalid value)."}},
        {u"<meter value=\"-1\" min=\"-5\"></meter>", {}},
        // A number followed by text counts as the number.
        {u"<meter value=\"3px\" max=\"2\"></meter>",
         {"-1 e 2:8 " + valueText + "equal to or less than the value of the \"max\" attribute."}},
        {u"<meter value=\"1\" min=\"2\" max=\"1\" optimum=\"1.5\"></meter>",
         {"-1 e 2:8 " + valueText + "equal to or greater than the value of the \"min\" attribute.",
          "-1 e 2:34 The value of the \"optimum\" attribute must be greater than or equal to the \"min\" value (2.00).",
          "-1 e 2:34 The value of the \"optimum\" attribute must be less than or equal to the \"max\" value (1.00)."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        // Findings at one place may be stored in either order.
        Texts found = textsBeginning(runPage(c.body), {"The value of", "The \"meter\""});
        // A copy is needed because the case table is const and the expected texts are sorted too.
        Texts expected = c.found;
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
}

TEST_F(TreeChecksJobTest, DescriptionListGroups)
{
    endTag(u"dl", u"runProgram(82);");
    // The "other content" case puts a p in the list, so that tag has to be known to the
    // configuration.
    tag(u"p");
    // The -1 lets the finding about a p that is not allowed through, as that message has no id of
    // its own.
    const std::vector<int32_t> ids = {2019061702, 2019061703, 2019061704, 2019061705, 2019061706,
                                      2019061707, 2019061708, 2019061709, -1};
    // Names compare with case: after "a" and "A" only the third dt, a second "a", is a repetition.
    // A dt after a dd opens a new group directly in the dl but is misplaced inside a div, since a
    // div holds one group. A div with only a dd gets two findings, one for the div at column 17
    // and one for the dd at column 22.
    const struct {
        const char *name;
        std::u16string_view body;
        Texts found;
    } cases[] = {
        {"two plain groups", u"<dl><dt>a</dt><dd>1</dd><dt>b</dt><dd>2</dd></dl>", {}},
        {"several names and values in a group, script between",
         u"<dl><dt>a</dt><dt>b</dt><script></script><dd>1</dd><dd>2</dd><template></template></dl>",
         {}},
        {"a description first",
         u"<dl><dd>x</dd></dl>",
         {"2019061707 1 2:6 Name-value groups must start with one or more names (\"dt\" elements). \"dd\" is not "
          "allowed here. Is there a missing \"dt\" element?"}},
        {"a name last",
         u"<dl><dt>a</dt><dd>1</dd><dt>b</dt></dl>",
         {"2019061705 1 2:26 Name-value groups must end with one or more \"dd\" elements but none were found. This "
          "group was started with the \"dt\" element in line 2."}},
        {"a repeated name",
         u"<dl><dt>a</dt><dd>1</dd><dt>A</dt><dd>2</dd><dt>a</dt><dd>3</dd></dl>",
         {"2019061706 2 2:46 The \"dt\" element contains a name (\"a\") that has already been used. Within a single "
          "\"dl\" element, there should not be more than one \"dt\" element for each name."}},
        {"two groups in one div",
         u"<dl><div><dt>a</dt><dd>1</dd><dt>b</dt><dd>2</dd></div></dl>",
         {"2019061709 1 2:31 This \"dt\" element appears to be misplaced. All \"dt\" elements must appear before "
          "any \"dd\" elements in a name-value group."}},
        {"a div after plain groups",
         u"<dl><dt>a</dt><dd>1</dd><div><dt>b</dt><dd>2</dd></div></dl>",
         {"2019061703 1 2:31 The \"dt\" element is in a \"div\" element unlike one or more previous \"dt\" elements. "
          "All name-value groups must be in \"div\" elements or none of them must be."}},
        {"a plain group after a div",
         u"<dl><div><dt>a</dt><dd>1</dd></div><dt>b</dt><dd>2</dd></dl>",
         {"2019061702 1 2:37 The \"dt\" element is not in a \"div\" element like one or more previous \"dt\" "
          "elements. All name-value groups must be in \"div\" elements or none of them must be."}},
        {"an empty div and one with a description only",
         u"<dl><div></div><div><dd>1</dd></div></dl>",
         {"2019061708 1 2:6 This \"div\" element does not contain the required name-value group. No child \"dt\" "
          "element was found.",
          "2019061708 1 2:17 This \"div\" element does not contain the required name-value group. No child \"dt\" "
          "element was found.",
          "2019061707 1 2:22 Name-value groups must start with one or more names (\"dt\" elements). \"dd\" is not "
          "allowed here. Is there a missing \"dt\" element?"}},
        {"other content",
         u"<dl><p>x</p> text <dt>a</dt><dd>1</dd></dl>",
         {"-1 1 2:6 The \"p\" element is not allowed here.",
          "2019061704 1 2:14 Text is not allowed here. Text in a \"dl\" list should normally be contained only in "
          "\"dt\" and \"dd\" elements."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Texts found = seen(runPage(c.body), ids);
        // The keyword summary has no id either.
        std::erase_if(found, [](const std::string &f) { return f.starts_with("-1 3 "); });
        // No sorting here, so the order in which the findings are stored is part of what is
        // checked.
        EXPECT_EQ(found, c.found);
    }

    // With the bit set the same page gives the same sentence followed by "More:" and the rules for
    // the whole list. The full text is compared, so the short form would fail.
    option(1001, 0x200, true);
    EXPECT_EQ(firstTextWith(runPage(u"<dl><dd>x</dd></dl>"), "Is there a missing"),
              "Name-value groups must start with one or more names (\"dt\" elements). \"dd\" is not allowed here. Is "
              "there a missing \"dt\" element? More: The \"dl\" element must contain zero or more name-value groups. "
              "Each group must consist of one or more \"dt\" elements followed by one or more \"dd\" elements. Groups "
              "may be wrapped in a \"div\" element (all groups or none). Script-supporting elements may be "
              "intermixed with the groups. Note: The \"dl\" element is inappropriate for marking up dialogue.");
}

TEST_F(TreeChecksJobTest, FigureCaptions)
{
    endTag(u"figure", u"runProgram(83);");
    const std::vector<int32_t> ids = {2011090803, 2011090804, 2011090805};
    // Text does not count as a child when the caption's position is judged, so a caption after
    // "text " is still first. With two captions only the second is reported, as use #2, even
    // though it is the last child.
    const struct {
        const char *name;
        std::u16string_view body;
        Texts found;
    } cases[] = {
        {"caption last", u"<figure><img src=a.png><figcaption>c</figcaption></figure>", {}},
        {"text before a first caption", u"<figure>text <figcaption>c</figcaption><img src=a.png></figure>", {}},
        {"caption in the middle",
         u"<figure><img src=a.png><figcaption>c</figcaption><img src=b.png></figure>",
         {"2011090805 1 2:25 The \"figcaption\" element, if used, must be the first or last child contained in the "
          "\"figure\" element but this is not the first or last child."}},
        {"two captions",
         u"<figure><figcaption>c</figcaption><img src=a.png><figcaption>d</figcaption></figure>",
         {"2011090804 1 2:51 The \"figcaption\" element can only be used once per figure, and it must be the first "
          "or last child contained in the \"figure\" element. This is \"figcaption\" use #2, but \"figcaption\" "
          "should only be used once per figure."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seen(runPage(c.body), ids), c.found);
    }

    // Four figures lack a caption but the message stops after three. The first figure takes 32
    // characters and each empty one 17, so the tag names are at columns 2, 34 and 51, and the
    // fourth at 68 stays silent.
    const int32_t result = runPage(u"<figure><img src=a.png></figure><figure></figure><figure></figure>"
                                   u"<figure></figure>");
    const std::string advice =
        "2011090803 4 2:{} The \"figure\" element does not contain an optional \"figcaption\" element. The "
        "\"figcaption\" element can be used as the first or last child of a \"figure\" element to provide a caption "
        "or legend. This message is displayed up to 3 times.";
    // Works on a copy, so the "{}" placeholder stays in advice for the next call.
    auto at = [&advice](const char *column) {
        std::string text = advice;
        return text.replace(text.find("{}"), 2, column);
    };
    EXPECT_EQ(seen(result, ids), (Texts{at("2"), at("34"), at("51")}));
    EXPECT_EQ(categoryOf(result, 2011090803), "Good Style");
}

// No program is attached here because SetUp already runs 87 at the table end tag. By then all rows
// have been read, which is why a header cell below the cell that names it is accepted.
TEST_F(TreeChecksJobTest, HeaderCellsNameTheirTablesHeaders)
{
    const std::vector<int32_t> ids = {2003013004};
    const std::string notAssigned = " referenced by the \"headers\" attribute has not been assigned to a header cell "
                                    "(\"th\") in this table. ";
    // Each reported case lacks the name "h2", so the advice with id="h2" can be shared by all of
    // them.
    const std::string tail = "Perhaps the cell name is misspelled (note that it is case-sensitive)? Is the cell name "
                             "assigned to a table header cell using id=\"h2\"? The \"headers\" attribute helps "
                             "non-visual user agents render tables, often by speaking header information before "
                             "cell data.";
    // The ids offered are trimmed and listed once, so "h1" and " h1 " appear as a single "h1".
    // Case counts, so H2 is offered but does not satisfy h2. The list reads "a" and "b" for two
    // ids and takes commas from three on.
    const struct {
        const char *name;
        std::u16string_view body;
        Texts found;
    } cases[] = {
        {"one name of two unknown",
         u"<table><tr><th id=h1>A</th></tr><tr><td headers=\"h1 h2\">x</td></tr></table>",
         {"2003013004 1 2:50 The table header cell name \"h2\"" + notAssigned +
          "The valid header IDs for this table include: \"h1\". " + tail}},
        {"a header cell further down", u"<table><tr><td headers=h2>x</td></tr><tr><th id=h2>A</th></tr></table>", {}},
        {"ids differ in case, one written twice",
         u"<table><tr><th id=h1>A</th><th id=\" h1 \">B</th><th id=H2>C</th></tr><tr><td headers=h2>x</td></tr>"
         u"</table>",
         {"2003013004 1 2:85 The table header cell name \"h2\"" + notAssigned +
          "The valid header IDs for this table include: \"h1\" and \"H2\". " + tail}},
        {"three ids",
         u"<table><tr><th id=a>A</th><th id=b>B</th><th id=c>C</th><td headers=h2>x</td></tr></table>",
         {"2003013004 1 2:69 The table header cell name \"h2\"" + notAssigned +
          "The valid header IDs for this table include: \"a\", \"b\", and \"c\". " + tail}},
        {"no header ids",
         u"<table><tr><th>A</th><td headers=h2>x</td></tr></table>",
         {"2003013004 1 2:34 The table header cell name \"h2\"" + notAssigned +
          "This table does not appear to specify any IDs that can be used in the \"headers\" attribute. " + tail}},
        // The nested table's cells name its own header cells, not the outer table's.
        {"a nested table",
         u"<table><tr><th id=h2>A</th><td><table><tr><th id=in>B</th><td headers=in>y</td></tr></table>"
         u"</td><td headers=h2>z</td></tr></table>",
         {}},
        {"a nested table's cell names the outer header",
         u"<table><tr><th id=h2>A</th><td><table><tr><td headers=h2>y</td></tr></table></td></tr></table>",
         {"2003013004 1 2:55 The table header cell name \"h2\"" + notAssigned +
          "This table does not appear to specify any IDs that can be used in the \"headers\" attribute. " + tail}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seen(runPage(c.body), ids), c.found);
    }
}

TEST_F(TreeChecksJobTest, ClassValues)
{
    // The program belongs to the class attribute of p, so it runs where that attribute is met and
    // not at an end tag.
    attribute(tag(u"p"), u"class", u"runProgram(86);");
    const std::vector<int32_t> ids = {2012013102, 2012020200};
    // A colon alone is not enough: "a:b" and ":color" pass, while a property name before the colon
    // is reported even with a vendor prefix and spaces around it. Blank and empty values share one
    // id but differ in text and place, column 11 inside the quotes against column 10 at the
    // opening quote.
    const struct {
        std::u16string_view body;
        Texts found;
    } cases[] = {
        {u"<p class=\"a b\">x</p>", {}},
        {u"<p class=\"color:red\">x</p>",
         {"2012013102 2 2:11 It appears that style declaration(s) may be contained in the value of the \"class\" "
          "attribute. Perhaps this \"class\" attribute should be \"style\" instead? Style declarations should not be "
          "in \"class\" attributes."}},
        {u"<p class=\" -webkit-transform : none\">x</p>",
         {"2012013102 2 2:11 It appears that style declaration(s) may be contained in the value of the \"class\" "
          "attribute. Perhaps this \"class\" attribute should be \"style\" instead? Style declarations should not be "
          "in \"class\" attributes."}},
        {u"<p class=\"a:b\">x</p><p class=\":color\">y</p>", {}},
        {u"<p class=\"   \">x</p>",
         {"2012020200 4 2:11 The value for the \"class\" attribute contains only whitespace. This message is "
          "displayed up to 5 times."}},
        {u"<p class=\"\">x</p>",
         {"2012020200 4 2:10 The value for the \"class\" attribute is empty. This message is displayed up to 5 "
          "times."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        EXPECT_EQ(seen(runPage(c.body), ids), c.found);
    }

    const int32_t result = runPage(u"<p class>1</p><p class>2</p><p class>3</p><p class>4</p><p class>5</p>"
                                   u"<p class>6</p><p class=\"a b a\">7</p>");
    // Six attributes have no value and the limit is five. The count below still reaches 7, because
    // it includes the silent sixth and the one with names.
    EXPECT_EQ(seen(result, ids).size(), 5u);
    EXPECT_EQ(intVariable(result, u"classattusedcount"), 7);
    // The value "a b a" is split at the spaces and its names are kept as a set, so the repeated
    // "a" is no separate entry.
    const VariableStore &used = engineOf(result)->usedClassNames;
    EXPECT_TRUE(used.setContains(u"a") && used.setContains(u"b"));
}

TEST_F(TreeChecksJobTest, EqualSiblings)
{
    tag(u"li");
    // Each li end tag overwrites $found, so the value read after the job is the one for the last
    // li.
    endProgram(u"li", u"$found = runProgram(89);");
    const int32_t same =
        run({.lines = {kOpen, u"<ul>", u"<li class=\"a\">x</li>", u"<li class=\"a\">x</li></ul>", kClose}});
    EXPECT_EQ(intVariable(same, u"found"), 1);
    VariableStore *rp89 = engineOf(same)->findVariable(u"rp89");
    ASSERT_TRUE(rp89 && rp89->isArray());
    VariableStore key;
    key.setString(std::u16string_view(u"line"));
    const VariableStore *line = rp89->getElementByKey(key, 0);
    // The pointer is asserted before it is read, as a missing key would otherwise be dereferenced.
    ASSERT_TRUE(line);
    EXPECT_EQ(line->readInt(), 3);

    const int32_t differ = runPage(u"<ul><li class=\"a\">x</li><li class=\"b\">x</li></ul>");
    EXPECT_EQ(intVariable(differ, u"found"), 0);
}

// Splits the reference checks in two steps: programs on the tags and attributes only gather ids
// and set flags while the page is read, and program 71 judges the references afterwards. That
// order lets a label name an input that comes later in the page.
class IdReferenceJobTest : public TreeChecksJobTest {
protected:
    void SetUp() override
    {
        TreeChecksJobTest::SetUp();
        // Only input and textarea get program 70 and the form flag. A select is registered without
        // either, and its form=h in the "forms" case brings no finding.
        for (const char16_t *name : {u"input", u"textarea"})
            attribute(tag(name, u"runProgram(70);"), u"form", u"$formattused = 1;");
        attribute(tag(u"label"), u"for", u"$labelforattused = 1;");
        // The id is added only when the attribute is there, so a datalist without one leaves no
        // entry that a reference could match. Forms do the same with their own array, which keeps
        // the two kinds of target apart.
        tag(u"datalist", u"if (hasAtt('id')) { addValue('datalistidarray', getAttValue('id'), 1); }");
        tag(u"form", u"if (hasAtt('id')) { addValue('formidarray', getAttValue('id'), 1); }");
        attribute(tag(u"button"), u"menu", u"$menuattused = 1;");
        giveProgram(6, u"runProgram(71);");
    }

    // This hides the kIds inherited from TableColumnsTest, so the tests of this fixture filter by
    // the reference ids and not by those of the table checks.
    inline static const std::vector<int32_t> kIds = {2013082908, 2009102200, 2009101402,
                                                     2009102100, 2011031700, 2011031701};
};

TEST_F(IdReferenceJobTest, ReferencesNameElementsOfTheirKind)
{
    // A reference must match the id exactly, case included, and must name an element of the right
    // kind. The column is that of the value, for example 13 for usr in <label for="usr">.
    const struct {
        const char *name;
        std::u16string_view body;
        Texts found;
    } cases[] = {
        {"a label names an input that is not there",
         u"<label for=\"usr\">Name</label><input id=\"user\">",
         {"2009101402 1 2:13 Bad reference. The \"usr\" ID reference for this \"label\" tag appears to reference a "
          "nonexistent labelable element. Note: IDs are treated as being case-sensitive and \"input\" elements with "
          "type=\"hidden\" are not labelable."}},
        {"an input further down", u"<label for=\"user\">Name</label><input id=\"user\">", {}},
        {"ids compare with case",
         u"<label for=\"User\">Name</label><input id=\"user\">",
         {"2009101402 1 2:13 Bad reference. The \"User\" ID reference for this \"label\" tag appears to reference a "
          "nonexistent labelable element. Note: IDs are treated as being case-sensitive and \"input\" elements with "
          "type=\"hidden\" are not labelable."}},
        {"forms",
         u"<form id=f></form><input form=f><textarea form=g></textarea><select form=h></select>",
         {"2009102100 1 2:48 Bad reference. The \"g\" ID reference for this \"textarea\" tag appears to reference a "
          "nonexistent form. Note: IDs are treated as being case-sensitive."}},
        // Pass 1 has no menu list: every menu reference is bad, but not inside svg.
        {"menus",
         u"<button menu=m>b</button><svg><button menu=n>c</button></svg>",
         {"2013082908 1 2:14 Bad reference. The \"m\" ID reference for this \"button\" tag appears to reference a "
          "nonexistent \"menu\" element. Note: IDs are treated as being case-sensitive."}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(seen(runPage(c.body), kIds), c.found);
    }
}

TEST_F(IdReferenceJobTest, ListsNameDatalists)
{
    attribute(tag(u"input"), u"list", u"$listattused = 1;");
    // The second input writes d as the character reference &#100;, which is decoded before the
    // comparison, so only e is unknown. The texts are cut to 60 characters, enough to include the
    // id.
    EXPECT_EQ(seen(runPage(u"<datalist id=d></datalist><input list=d><input list=\"&#100;\"><input list=e>"), kIds, 60),
              (Texts{"2009102200 1 2:74 Bad reference. The \"e\" ID reference for this \"input\" tag app"}));
}

TEST_F(IdReferenceJobTest, BadLabelReferenceIsAnAccessibilityFailureToo)
{
    accessibility(true);
    const int32_t wcag20 = runPage(u"<label for=\"usr\">Name</label>");
    // One bad reference gives two findings: the ordinary one, and an accessibility one whose id
    // depends on bit 0x1 of option 1035. Clearing the bit below exchanges only the second id.
    EXPECT_EQ(idList(wcag20, {2009101402, 2011031700, 2011031701}), "2009101402 2011031700");
    EXPECT_NE(firstTextWith(wcag20, "[A, 1.3.1; F17, F62] [A, 4.1.1; F17, F62]. Visit "), "missing");
    option(1035, 0x1, false);
    EXPECT_EQ(idList(runPage(u"<label for=\"usr\">Name</label>"), {2009101402, 2011031700, 2011031701}),
              "2009101402 2011031701");
}

TEST_F(IdReferenceJobTest, KnownIdIgnoringCase)
{
    // The result of program 80 is overwritten at once by $idattused, so the test reads the
    // variable the program leaves and not what it returns.
    tag(u"b", u"$value = getAttValue('title'); $known = runProgram(80); $known = $idattused;");
    const int32_t none = runPage(u"<b title=Main>x</b>");
    EXPECT_EQ(intVariable(none, u"known"), 0);
    // The setValueInt call from SetUp is repeated because this source is given for the same slot,
    // and the element tree setting has to stay in force.
    giveProgram(5, u"setValueInt(6, 131072); $idattusedarray[] = 'main'; $idattusedarray[] = 'Other';");
    const int32_t some = runPage(u"<b title=MAIN>x</b>");
    EXPECT_EQ(intVariable(some, u"known"), 1);
    // The array holds "main", so "mai" shows that a whole id has to match and not just its
    // beginning.
    const int32_t missing = runPage(u"<b title=mai>x</b>");
    EXPECT_EQ(intVariable(missing, u"known"), 0);
}

TEST_F(IdReferenceJobTest, ManyLabelsAndNamesTakeLinearTime)
{
    endTag(u"dl", u"runProgram(82);");
    auto number = [](int i) {
        const std::string digits = std::to_string(i);
        return std::u16string(digits.begin(), digits.end());
    };
    // All ids and dt names differ and each label has its input. Every lookup therefore runs
    // without a finding that could end a check early or add the cost of messages.
    auto page = [&number](int n) {
        std::u16string body;
        for (int i = 0; i < n; ++i) {
            const std::u16string id = u"i" + number(i);
            body += u"<label for=\"" + id + u"\">x</label><input id=\"" + id + u"\">";
        }
        body += u"<dl>";
        for (int i = 0; i < n; ++i)
            body += u"<dt>n" + number(i) + u"</dt><dd>x</dd>";
        return body + u"</dl>";
    };
    // The best of three runs, so that a busy machine's pause in one run is not taken for cost.
    auto timed = [&](int n) {
        // The page is built before the clock starts, so string building is not part of the
        // measured time.
        const std::u16string body = page(n);
        double best = 0;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const int32_t result = runPage(body);
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            EXPECT_TRUE(seen(result, {2009101402, 2019061706}).empty());
            // The first run sets the value, as the initial 0 would otherwise win every comparison.
            best = run == 0 ? spent : std::min(best, spent);
        }
        return best;
    };
    const double small = timed(2000);
    const double large = timed(20000);
    // Ten times the input may take 12 times as long plus 0.05 s for noise. If the small page takes
    // 0.1 s the limit is 1.25 s, while quadratic work would need about 10 s.
    EXPECT_LT(large, 12 * small + 0.05) << small << " s for 2,000, " << large << " s for 20,000";
}

// Runs program 79 at each anchor's start tag and gathers the ids of h2 elements in idattusedarray,
// so links to fragments have targets to be looked up in.
class AnchorJobTest : public TreeChecksJobTest {
protected:
    void SetUp() override
    {
        TreeChecksJobTest::SetUp();
        tag(u"a", u"runProgram(79);");
        tag(u"h2", u"addValue('idattusedarray', getAttValue('id'), 1);");
    }
};

TEST_F(AnchorJobTest, PublishesTheAnchorsAttributesAndFacts)
{
    const int32_t named = runPage(u"<a name=x accesskey=k onclick=\"f()\">x</a>");
    // Positions count from 1 in the order the attributes are written, which leaves 0 to mean that
    // the anchor has no such attribute, as for href below.
    EXPECT_EQ(intVariable(named, u"nameindex"), 1);
    EXPECT_EQ(intVariable(named, u"accesskeyindex"), 2);
    EXPECT_EQ(intVariable(named, u"onclickindex"), 3);
    EXPECT_EQ(intVariable(named, u"hrefindex"), 0);
    EXPECT_EQ(intVariable(named, u"mailtohref"), 0);
    EXPECT_EQ(intVariable(named, u"aaccesskeyused"), 1);
    // An anchor without href still sets the variable, to an empty string; an unset one would read
    // "missing".
    EXPECT_EQ(textVariable(named, u"hrefvalue"), "");
    EXPECT_EQ(links(named), "");

    const int32_t mail = runPage(u"<a id=m href=\"MAILTO:me@example.com\">x</a><a href=\"\">y</a>");
    // Counters add up over the page while mailtohref describes only the latest anchor, so it is 0
    // again after the second one. The scheme is recognised in capitals, and the empty href is not
    // listed among the links.
    EXPECT_EQ(intVariable(mail, u"atagused"), 2);
    EXPECT_EQ(intVariable(mail, u"mailtotip_msgcount"), 1);
    EXPECT_EQ(intVariable(mail, u"mailtohref"), 0) << "the last anchor's href is empty";
    EXPECT_EQ(links(mail), "MAILTO:me@example.com|0|a href|");
}

TEST_F(AnchorJobTest, ListsLinksToFragmentsOfThePage)
{
    // "#caf%C3%A9" names the id "café": the end-of-document check decodes the fragment.
    const int32_t result = runPage(u"<a href=\"#nowhere\">x</a><a href=\"page.html#gone\">y</a>"
                                   u"<a href=\"#caf%C3%A9\">z</a><h2 id=\"caf\u00e9\">C</h2>");
    EXPECT_EQ(intVariable(result, u"p84_attindex"), 1);
    // A warning: today's HTML lets a fragment name no element.
    EXPECT_EQ(seen(result, {2014060400}, 78),
              (Texts{"2014060400 2 2:10 Bad reference. Does this document contain an element with an ID of "
                     "\"nowhere\"?"}));
}

TEST_F(AnchorJobTest, NofollowCountsWhileSearchEngineAdviceIsOn)
{
    const std::u16string_view body = u"<a href=\"a.html\" rel=\"external NOFOLLOW\">x</a>";
    // The same page is run with the bit off and on, so the change from -1000 to 1 comes from the
    // option alone. NOFOLLOW is found as one word among several and without regard to case.
    EXPECT_EQ(intVariable(runPage(body), u"atagusedwithrelnofollow"), -1000);
    option(1034, 0x20000, true);
    EXPECT_EQ(intVariable(runPage(body), u"atagusedwithrelnofollow"), 1);
}

} // namespace
} // namespace vtl::test
