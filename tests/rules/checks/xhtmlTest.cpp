// The checks of the current start tag against the document type, run from a configuration's
// start-tag and attribute programs: XHTML-removed attributes (25), HTML 4.01 deprecated
// attributes (67), self-nesting (8192), "name" in XHTML 1.0 (65536), elements directly in "body"
// (131072) and Internet Explorer UI colour names (262144).
#include "builtins/TagProgramJobTestUtil.h"

#include "engine/base/JobClass.h"

namespace vtl::test {
namespace {

// Runs small pages under a chosen document type and compares which findings appear, where, and
// with what text. The document type is passed as a number instead of being derived from a DOCTYPE
// line, so one page can be tried under several types. Tests attach programs to tags or attributes
// and set message flags first, then call document(), whose result goes through ours() to drop
// unrelated findings and through places() to become a short string. Two tables hold the cases that
// need only places, while separate tests compare full message texts.
constexpr uint32_t kHtml401Transitional = 0x18114;
constexpr uint32_t kHtml401StrictFlags = 0x18112;
constexpr uint32_t kXhtml10StrictFlags = 0xA2;
constexpr uint32_t kXhtml10TransitionalFlags = 0xA4;
constexpr uint32_t kXhtml11Flags = 0x60;
constexpr uint32_t kNoDoctype = 0x400;

// Shared helpers for the tests below. document() runs a page, ours() selects the relevant findings
// and places() condenses them for comparison.
class XhtmlChecksTest : public TagProgramJobTest {
protected:
    // The document (without a DOCTYPE declaration) checked as that document type.
    int32_t document(uint32_t docType, std::initializer_list<std::u16string_view> lines)
    {
        // The program needs the number as text, and its decimal digits are widened one by one to
        // char16_t: 0x400 becomes "1024", giving setValueInt(8, 1024);.
        const std::string number = std::to_string(docType);
        // This replaces whatever program was in slot 5, so a test using document() can't keep one
        // of its own there. Other slots are left alone.
        giveProgram(5, u"setValueInt(8, " + std::u16string(number.begin(), number.end()) + u");");
        const int32_t job = newJob({.lines = lines});
        // The type is preset on the job as well as set by the program, and this has to happen
        // before VTLRunJob starts the job. Keep both on the same value, or the page would run
        // under two different types.
        presetDocType(job, docType);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        // A negative result fails the test but does not stop it, so the caller still receives the
        // number.
        EXPECT_GE(result, 0);
        return result;
    }

    // The number is the one shown in brackets at the start of a message, such as 9 for "[9] The
    // ...". The setting lives in the validator and holds for later runs, so call this before
    // document().
    void programFlag(int32_t n, bool on) { VTLSetFlag(validator, 1007, static_cast<uint32_t>(n), on ? 1 : 0); }

    // The findings of these checks, in store order.
    static std::vector<ListedFinding> ours(int32_t result)
    {
        std::vector<ListedFinding> out;
        // Some of these findings carry no id of their own and can only be recognised by their
        // text. If the wording of such a message changes, it silently drops out here, and cases
        // that expect no finding would still pass.
        for (const ListedFinding &f : findings(result))
            if (f.id == 2003121903 || f.id == 2003121904 || f.id == 2002080801 || f.id == 2009102800 ||
                f.text.starts_with("[9] The \"") ||
                f.text.find("\" tag is nested in another \"") != std::string::npos ||
                f.text.find("\" element is not allowed here. In ") != std::string::npos)
                out.push_back(f);
        return out;
    }

    // The findings of these checks as "id@line:column" (0 for no id), in store order.
    static std::string places(int32_t result)
    {
        std::string out;
        // Findings without an id have a negative number, printed as 0. An entry such as "0@2:12"
        // therefore tells the place but not which check spoke; the program of the row does that.
        for (const ListedFinding &f : ours(result))
            out += (out.empty() ? "" : " ") + std::to_string(f.id < 0 ? 0 : f.id) + "@" + std::to_string(f.line) + ":" +
                   std::to_string(f.column);
        return out;
    }
};

// One row of the table: the program is given to all the tags, and the body is checked under the
// document type.
struct TagCase {
    const char *name;
    const char16_t *program;
    uint32_t docType;
    const char16_t *body;
    // Attribute findings stand at the first attribute concerned: in <img src=a border=0
    // align=left> that is border, at column 12, and align adds no second entry. Nesting and
    // container findings stand at the tag name, just after the "<": in <b><span><b> the inner b
    // starts at 10 and is reported at 11. An empty string means that the check must stay silent.
    const char *places;
};

// Tags script, table, img, applet, object, div, span and b all run the program.
const TagCase kTagCases[] = {
    {"25 script event", u"runProgram(25);", kXhtml10StrictFlags, u"<script type=t for=w event=e></script>",
     "2003121903@2:16"},
    {"25 capital SCRIPT is not looked at", u"runProgram(25);", kXhtml10StrictFlags, u"<SCRIPT event=e></SCRIPT>", ""},
    {"25 not in HTML", u"runProgram(25);", kHtml401Transitional, u"<script event=e></script>", ""},
    {"25 table datapagesize", u"runProgram(25);", kXhtml11Flags, u"<table DataPageSize=2></table>", "2003121904@2:8"},
    {"67 img in HTML 4.01 Transitional", u"runProgram(67);", kHtml401Transitional, u"<img src=a border=0 align=left>",
     "0@2:12"},
    {"67 without a DOCTYPE", u"runProgram(67);", kNoDoctype, u"<applet vspace=1></applet>", "0@2:9"},
    {"67 not in HTML 4.01 Strict", u"runProgram(67);", kHtml401StrictFlags, u"<img align=left>", ""},
    {"67 not in XHTML", u"runProgram(67);", kXhtml10TransitionalFlags, u"<img align=left>", ""},
    {"67 div has no row", u"runProgram(67);", kHtml401Transitional, u"<div align=left></div>", ""},
    // The text says three times: three of the kind, whatever the tag and attribute.
    {"67 three times of the kind", u"runProgram(67);", kHtml401Transitional,
     u"<img align=a><img align=b><img align=c><img align=d><img ALIGN=e><object align=f></object>",
     "0@2:6 0@2:19 0@2:32"},
    {"8192 nested in itself", u"runProgram(8192);", kNoDoctype, u"<b><span><b>x</b></span></b>", "0@2:11"},
    {"8192 siblings", u"runProgram(8192);", kNoDoctype, u"<b>x</b><b>y</b>", ""},
    {"65536 name without id", u"runProgram(65536);", kXhtml10TransitionalFlags, u"<img name=n><img name=m>",
     "2002080801@2:6"},
    {"65536 name and id", u"runProgram(65536);", kXhtml10TransitionalFlags, u"<img name=n id=n><img name=m>",
     "2002080801@2:23"},
    {"65536 not for div", u"runProgram(65536);", kXhtml10TransitionalFlags, u"<div name=n></div>", ""},
    {"65536 not in XHTML 1.1", u"runProgram(65536);", kXhtml11Flags, u"<img name=n>", ""},
    {"131072 in XHTML 1.0 Strict", u"runProgram(131072);", kXhtml10StrictFlags, u"<span>x</span><div><b>y</b></div>",
     "0@2:2 0@2:16"},
    {"131072 not in XHTML 1.0 Transitional", u"runProgram(131072);", kXhtml10TransitionalFlags, u"<span>x</span>", ""},
};

// Combines the helpers of the fixture with a table row, which GetParam() returns.
class XhtmlTagCasesTest : public XhtmlChecksTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(XhtmlTagCasesTest, FindingsAndPlaces)
{
    // The tags are registered anew for each row because the program differs from row to row.
    const TagCase &c = GetParam();
    SCOPED_TRACE(c.name);
    for (const char16_t *name : {u"script", u"table", u"object", u"applet", u"div", u"span", u"b"})
        tag(name, c.program);
    tag(u"img", c.program, 2);
    // The row's body is the second line of the page, which is why the places in the table begin
    // with 2.
    const int32_t result = document(c.docType, {u"<html><body>", c.body, u"</body></html>"});
    EXPECT_EQ(places(result), c.places);
}

// Each row becomes a test of its own, so a new case needs only a new row.
INSTANTIATE_TEST_SUITE_P(Table, XhtmlTagCasesTest, ::testing::ValuesIn(kTagCases));

TEST_F(XhtmlChecksTest, Texts)
{
    // Both checks can share one program because they apply to different document types: 67 speaks
    // in the HTML 4.01 Transitional page below and 65536 in the XHTML 1.0 one.
    tag(u"img", u"runProgram(67, 65536);", 2);
    tag(u"script", u"runProgram(25);");
    tag(u"span", u"runProgram(8192, 131072);");
    std::vector<ListedFinding> list =
        ours(document(kHtml401Transitional, {u"<html><body>", u"<img border=0 align=left>", u"</body></html>"}));
    // border and align are both deprecated, yet the element gives a single finding. Stopping here
    // on a wrong count protects the list[0] accesses.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].type, msgtype::kMessage);
    // Only the start and the end are compared; the advice about the single attributes in between
    // is not pinned down by this test.
    EXPECT_TRUE(list[0].text.starts_with(
        "[9] The \"img\" element contains one or more deprecated attributes. The HTML 4.01 deprecated "
        "attributes for \"img\" include: \"align\", \"border\", \"hspace\", and \"vspace\". Consider not using "
        "deprecated HTML 4.01 attributes for better future compatibility. Instead of the \"align\" attribute"))
        << list[0].text;
    EXPECT_TRUE(list[0].text.ends_with(". This message is displayed up to 3 times.")) << list[0].text;

    list = ours(document(kXhtml10StrictFlags, {u"<html><body>", u"<img name=n /><script for=x></script>",
                                               u"<span><span>x</span></span>", u"</body></html>"}));
    // Collected only so that a wrong count below prints the messages that did arrive.
    std::string texts;
    for (const ListedFinding &f : list)
        texts += f.text + "\n";
    ASSERT_EQ(list.size(), 4u) << texts;
    // The store puts the errors of a line before its messages.
    EXPECT_EQ(list[0].type, msgtype::kError);
    EXPECT_EQ(list[0].text, "The \"event\" and \"for\" attributes for the \"script\" element are valid HTML 4.01 "
                            "attributes but are not valid in XHTML documents. These attributes have been removed in "
                            "XHTML.");
    EXPECT_EQ(list[1].text,
              "[9] The \"name\" attribute for the \"a\", \"applet\", \"form\", \"frame\", \"iframe\", \"img\", and "
              "\"map\" elements is deprecated in XHTML 1.0 and has been removed in XHTML 1.1. Consider using the "
              "\"id\" attribute instead (although you may want to continue to use the \"name\" attribute for backward "
              "compatibility).");
    EXPECT_EQ(list[2].text,
              "The \"span\" element is not allowed here. In a strict XHTML 1.0 document, the \"span\" element must be "
              "contained in an appropriate container, like a block or inline element. Examples of block elements are "
              "\"p\", \"h1\", \"h2\", \"div\", \"ol\", \"ul\", and \"table\". Examples of inline elements are \"a\", "
              "\"b\", \"i\", \"strong\", \"em\", and \"span\".");
    EXPECT_EQ(list[3].type, msgtype::kError);
    EXPECT_EQ(list[3].text, "The \"span\" tag is nested in another \"span\" tag and cannot be nested. Does the "
                            "previous \"span\" start tag have an end tag?");
    // Both spans are on the third line of the page, so the line alone does not tell the inner one
    // from the outer.
    EXPECT_EQ(list[3].line, 3);
}

TEST_F(XhtmlChecksTest, DeprecationMessagesNeedProgramFlag9)
{
    // Both checks issue their message under number 9, so this one flag silences them. Two pages
    // are needed because each check speaks in only one of these document types, and a single page
    // would leave the other check untested.
    programFlag(9, false);
    tag(u"img", u"runProgram(67, 65536);", 2);
    EXPECT_EQ(places(document(kHtml401Transitional, {u"<html><body>", u"<img align=left>", u"</body></html>"})), "");
    EXPECT_EQ(places(document(kXhtml10StrictFlags, {u"<html><body>", u"<img name=n>", u"</body></html>"})), "");
}

TEST_F(XhtmlChecksTest, NestingChecksInATextProgramRecordTheTagNameError)
{
    // Slot 7 runs for text, where there is no current tag. document() overwrites only slot 5, so
    // this program is still in place when the page runs.
    giveProgram(7, u"runProgram(8192);");
    EXPECT_EQ(findingsWith(document(kNoDoctype, {u"<html><body>text</body></html>"}), "getTagName"),
              "The text validation tag name program generated an error while executing: 2013070200: cannot do this or "
              "use this function in this program type: getTagName()");
}

// One row of the colour table; the document type is the same for all rows and therefore not part
// of it.
struct ColourCase {
    const char16_t *body;
    const char *places;
};

// Names match regardless of case but only as a whole, so ButtonFace2 is no match. The column is
// that of the value, after an opening quote if there is one: the second div of the last row starts
// at 28, its quote is at 41 and InfoText at 42. In the first row Window is not reported, because
// the note has already been given for buttonface.
const ColourCase kColourCases[] = {
    {u"<div bgcolor=buttonface>x</div><div bgcolor=Window>y</div>", "2009102800@2:14"},
    {u"<div bgcolor=ButtonFace2>x</div>", ""},
    {u"<div bgcolor>x</div>", ""},
    {u"<div bgcolor=\"#fff\">x</div><div bgcolor=\"InfoText\">y</div>", "2009102800@2:42"},
};

class ColourCasesTest : public XhtmlChecksTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourCasesTest, OncePerDocument)
{
    const ColourCase &c = GetParam();
    SCOPED_TRACE(u8(std::u16string(c.body)));
    // Check 262144 looks at an attribute value, so it hangs on the attribute; tag() returns the id
    // under which the attribute is added.
    attribute(tag(u"div"), u"bgcolor", u"runProgram(262144);");
    EXPECT_EQ(places(document(kNoDoctype, {u"<html><body>", c.body, u"</body></html>"})), c.places);
}

INSTANTIATE_TEST_SUITE_P(Table, ColourCasesTest, ::testing::ValuesIn(kColourCases));

TEST_F(XhtmlChecksTest, ColourNoteNeedsProgramFlag1)
{
    // The colour note carries number 1, so switching that flag off must silence it even for a name
    // that matches.
    programFlag(1, false);
    attribute(tag(u"div"), u"bgcolor", u"runProgram(262144);");
    EXPECT_EQ(places(document(kNoDoctype, {u"<html><body>", u"<div bgcolor=Menu>x</div>", u"</body></html>"})), "");
}

TEST_F(XhtmlChecksTest, ColourText)
{
    const int32_t div = tag(u"div");
    // The attribute is spelled BGColor both here and in the page, and the message is expected to
    // quote it that way. The test therefore does not show which of the two spellings the message
    // takes.
    attribute(div, u"BGColor", u"runProgram(262144);");
    const std::vector<ListedFinding> list =
        ours(document(kNoDoctype, {u"<html><body>", u"<div BGColor=threedface>x</div>", u"</body></html>"}));
    // The text comparison below needs exactly one finding, so a wrong count ends the test here.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].type, msgtype::kWarning);
    EXPECT_EQ(list[0].text,
              "[1] The \"threedface\" color name and the other system/user interface (UI) color names are not "
              "standard HTML/XHTML color names and are only supported by Internet Explorer 4.0+ when used with "
              "certain attributes such as the \"BGColor\" attribute. Other browsers such as Firefox and Opera do not "
              "support these color names with this attribute. However, these colors may be supported in CSS property "
              "values like the \"color\" CSS property. This is the case with Firefox, Internet Explorer 4.0+, "
              "Netscape 6.0+, and Opera 6.0+. Note: CSS2 system colors are deprecated in CSS3.");
}

} // namespace
} // namespace vtl::test
