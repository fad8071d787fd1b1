// What a strict document type forbids: elements (8) and attributes (16) that a strict DOCTYPE
// forbids, with the results and messages of documents whose DOCTYPE varies; runProgram 512 and 1024
// from start-tag programs: elements and attributes that strict, XHTML 1.1 and XHTML Basic document
// types do not allow, once per name, with their advice and ids.
#include "rules/AttributeCheckJobTestUtil.h"
#include "config/ConfiguredValidator.h"
#include "rules/DocTypeLinesTestUtil.h"
#include "support/TestUtil.h"

#include <fstream>
#include <string>

namespace vtl::test {

namespace {

using namespace doctypeline;

// Closes the [74], [76] and [101] texts below, which are compared in full, so a change to this
// advice in the validator has to be made here too.
constexpr char kLenient[] =
    "Note that you may want to consider using a different DOCTYPE declaration that is more lenient and allows more "
    "elements, such as an HTML5 or HTML 4.01 transitional DOCTYPE. For example, you may want to use the HTML5 "
    "DOCTYPE: <!DOCTYPE html>.";

// Each tag named in SetUp gets a start-tag program that calls runProgram(512, 1024), so one run of
// a body makes both the element and the attribute check. The tests differ in the DOCTYPE and body
// they pass, and in the flags they switch.
class StrictDocTypesTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        // The editor's note of getValueString(7) stays out of the texts.
        option(1001, 0x200, false);
        // title is given no program here, unlike the tags below, so neither check is started for
        // it by this set-up.
        tag(u"title");
        for (const char16_t *name : {u"font", u"iframe", u"embed", u"style", u"span", u"a", u"b", u"section", u"form",
                                     u"frame", u"script", u"table", u"td", u"tr"})
            tag(name, u"runProgram(512, 1024);");
        tag(u"img", u"runProgram(512, 1024);", 2);
    }

    // The findings of the two checks (or of the attribute check alone) as "id:t", in store order.
    static std::string posts(int32_t result, bool attributesOnly = false)
    {
        // Both checks open their texts with a bracketed number, and the filter relies on that. An
        // empty result therefore means that no numbered message was given; a finding with other
        // text, such as a refused call, does not show up here. The attribute check is told apart
        // by its three numbers 80, 81 and 82.
        return idTypes(result, [attributesOnly](const ListedFinding &f) {
            const std::string_view text = f.text;
            return attributesOnly ? text.starts_with("[80]") || text.starts_with("[81]") || text.starts_with("[82]")
                                  : text.starts_with("[");
        });
    }
};

TEST_F(StrictDocTypesTest, ElementsByDocumentType)
{
    // The last column lists "id:t" pairs separated by a space, with -1 for a message that has no
    // id of its own. In the first row the two "font" tags count once and "FONT" counts again,
    // because the name is remembered as written: three tags, two messages. In the XHTML 1.1 row
    // span and b pass and section alone is named, while XHTML Basic 1.0 lets span pass but names b
    // and style.
    const struct {
        const char *name;
        std::u16string_view doctype;
        std::u16string_view body;
        std::string posts;
    } cases[] = {
        {"strict HTML 4: once per name as written", kHtml4Strict, u"<font>a</font><font>b</font><FONT>c</FONT>",
         "2002071608:e 2002071608:e"},
        {"transitional", kHtml4Transitional, u"<font>a</font>", ""},
        {"no DOCTYPE", kNone, u"<font>a</font>", ""},
        {"strict without the word", kHtml4StrictUnmarked, u"<font>a</font>", ""},
        {"strict XHTML 1.0: iframe has an id", kXhtml10Strict, u"<iframe src=\"a\"></iframe><embed src=\"a\">",
         "2007092000:e -1:e"},
        {"XHTML 1.1", kXhtml11, u"<span>a</span><section>b</section><b>c</b>", "2002071607:e"},
        {"XHTML Basic 1.0", kXhtmlBasic10, u"<span><b>a</b></span><style></style>", "2002071606:e 2002071606:e"},
        {"XHTML Basic 1.1", kXhtmlBasic11, u"<span><b>a</b></span><style></style><a href=\"x\">a</a>", ""},
        {"XHTML Basic of no version", kXhtmlBasicUnversioned, u"<section>a</section>", ""},
    };
    // Each row is a run of its own. The memory of names already reported belongs to the result of
    // a run, so a row can use "font" again without being silenced by an earlier one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(posts(runBody(c.body, c.doctype)), c.posts);
    }

    // The result is kept in a variable because its marker is read again at the end of the test,
    // after several other runs.
    const int32_t strict = runBody(u"<font>a</font>", kHtml4Strict);
    EXPECT_EQ(firstTextWith(strict, "[76]"), "[76] The \"font\" element should not be used in a strict HTML 4.0/4.01 "
                                             "document. Style sheets should be used instead of this element. " +
                                                 std::string(kLenient));
    EXPECT_EQ(categoryOf(strict, 2002071608), "HTML 4.0 Compatibility");
    // The advice depends on the element: style is pointed to the link element, b gets the general
    // style sheet sentence plus a CSS property, and section, further down, gets no advice between
    // the statement and the lenient DOCTYPE note.
    EXPECT_EQ(
        firstTextWith(runBody(u"<style></style>", kXhtmlBasic10), "[101]"),
        "[101] The \"style\" element should not be used in an XHTML Basic 1.0 document. Use external style sheets "
        "instead. Use the \"link\" element to include them. " +
            std::string(kLenient));
    EXPECT_EQ(firstTextWith(runBody(u"<b>a</b>", kXhtmlBasic10), "[101]"),
              "[101] The \"b\" element should not be used in an XHTML Basic 1.0 document. Style sheets should be used "
              "instead of this element. Consider the CSS \"font-weight: bold\" instead. " +
                  std::string(kLenient));
    EXPECT_EQ(firstTextWith(runBody(u"<section>a</section>", kXhtml11), "[74]"),
              "[74] The \"section\" element should not be used in an XHTML 1.1 document. " + std::string(kLenient));

    // Outside a tag program the tag name is refused: nothing is said, not even for an XHTML Basic
    // document, where the empty name is in no list.
    giveProgram(7, u"runProgram(512);");
    const int32_t refused = runBody(u"text", kXhtmlBasic10);
    // On its own this would also pass if the program had never run. The next check, that the text
    // with the refusal's number is present, shows that the call was made and turned down.
    EXPECT_EQ(posts(refused), "");
    EXPECT_NE(firstTextWith(refused, "2013070200"), "missing");
    // Takes the refused program away again, so that the run below is judged by the tag programs
    // alone.
    giveProgram(7, u"");

    // With the numbered message off, nothing is said and no marker is made.
    programFlag(76, false);
    const int32_t off = runBody(u"<font>a</font>", kHtml4Strict);
    EXPECT_EQ(posts(off), "");
    // A variable that was never made reads as -1000. The same name read from the earlier strict
    // run gives 1, which proves that the name is spelled correctly and that the marker is missing
    // here because message 76 was off.
    EXPECT_EQ(intVariable(off, u"fonthtml4strictnotallowedmsgdisplayed"), -1000);
    EXPECT_EQ(intVariable(strict, u"fonthtml4strictnotallowedmsgdisplayed"), 1);
}

TEST_F(StrictDocTypesTest, AttributesByDocumentType)
{
    // Rows come in pairs that differ in the DOCTYPE: a name on "a" passes in strict XHTML 1.0 but
    // not in XHTML 1.1, a name on "form" passes in strict HTML 4 but not in strict XHTML 1.0, and
    // frame is looked at in XHTML 1.1 but not in strict XHTML 1.0. In the first row the two "img"
    // tags share one message and "IMG" gets the second.
    const struct {
        const char *name;
        std::u16string_view doctype;
        std::u16string_view body;
        std::string posts;
    } cases[] = {
        {"strict HTML 4, once per name as written", kHtml4Strict,
         u"<img src=\"a\" border=\"0\" alt=\"\"><img src=\"a\" border=\"0\" alt=\"\"><IMG src=\"a\" hspace=\"1\" alt=\"\">",
         "-1:e -1:e"},
        {"a and target in strict XHTML 1.0", kXhtml10Strict, u"<a href=\"x\" target=\"_blank\">a</a>", "2009111802:e"},
        {"a with a name in strict XHTML 1.0", kXhtml10Strict, u"<a name=\"x\">a</a>", ""},
        {"a with a name in XHTML 1.1", kXhtml11, u"<a name=\"x\">a</a>", "2007092002:e"},
        {"form with a name in strict HTML 4", kHtml4Strict, u"<form name=\"f\" action=\"a\"></form>", ""},
        {"form with a name in strict XHTML 1.0", kXhtml10Strict, u"<form name=\"f\" action=\"a\"></form>",
         "2007092007:e"},
        {"frame only in XHTML 1.1", kXhtml10Strict, u"<frame name=\"f\">", ""},
        {"frame in XHTML 1.1", kXhtml11, u"<frame name=\"f\">", "-1:e"},
        {"transitional", kHtml4Transitional, u"<img src=\"a\" border=\"0\" alt=\"\">", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The tag programs run the element check as well, so passing true keeps its messages out
        // of the comparison; the expected column speaks of attributes alone.
        EXPECT_EQ(posts(runBody(c.body, c.doctype), true), c.posts);
    }

    const int32_t img = runBody(u"<img src=\"a\" border=\"0\" alt=\"\">", kHtml4Strict);
    // The text lists the attributes barred for img, not just the border that was found: one
    // message covers the element, which is why it ends by saying that it is displayed only once.
    const std::string text = firstTextWith(img, "[81]");
    EXPECT_TRUE(text.starts_with("[81] The following attributes may not be used with the \"img\" element in a strict "
                                 "HTML 4.0/4.01 document: \"align\", \"border\", \"hspace\", and \"vspace\"."))
        << text;
    EXPECT_TRUE(text.ends_with(" This message is displayed only once.")) << text;
    EXPECT_GT(text.size(), 160u) << "no CSS advice: " << text;
    EXPECT_EQ(categoryOfText(img, "[81]"), "HTML 4.0 Compatibility");
    const std::vector<ListedFinding> at = withIds(img, {-1});
    bool located = false;
    // The id -1 is not enough to pick out this message, so text and column are tested together. In
    // <img src="a" border="0" alt=""> the tag name starts at column 2, src at 6 and border at 14,
    // so the finding points at the offending attribute and not at the tag.
    for (const ListedFinding &f : at)
        located = located || (f.text.starts_with("[81]") && f.column == 14);
    EXPECT_TRUE(located) << "at the border attribute";
    // The same tag under XHTML 1.1 is reported with number 80 instead of 81, and the list gains
    // "name", which the strict HTML 4 list does not have.
    EXPECT_NE(firstTextWith(runBody(u"<img src=\"a\" border=\"0\" alt=\"\">", kXhtml11), "[80]")
                  .find("in an XHTML 1.1 document: \"align\", \"border\", \"name\", \"hspace\", and \"vspace\"."),
              std::string::npos);
    // The attribute is written in capitals on purpose: the first sentence names it in lower case,
    // while the advice repeats it as it stands in the document.
    EXPECT_EQ(firstTextWith(runBody(u"<script type=\"text/javascript\" LANGUAGE=\"js\"></script>", kXhtml11), "[80]"),
              "[80] The \"language\" attribute may not be used with the \"script\" element in an XHTML 1.1 document. "
              "Instead of the \"LANGUAGE\" attribute, the \"type\" attribute should be used. Example: "
              "type=\"text/javascript\". This message is displayed only once.");
    EXPECT_EQ(firstTextWith(runBody(u"<a href=\"x\" target=\"_blank\">a</a>", kXhtml10Strict), "[82]"),
              "[82] The \"target\" attribute may not be used with the \"a\" element in a strict XHTML 1.0 document. "
              "Note: There is no standards-based substitute for the \"target\" attribute for this document type. If "
              "this functionality is required then consider using a document type that supports it (such as XHTML 1.0 "
              "transitional, HTML 4.0 transitional, or HTML5). This message is displayed only once.");
    EXPECT_EQ(categoryOf(runBody(u"<a href=\"x\" target=\"_blank\">a</a>", kXhtml10Strict), 2009111802),
              "XHTML 1.0 Compatibility");
}

// A message that is suppressed by its id must not use up the one display allowed per name. If the
// marker were set anyway, switching the id back on during a run would leave the element silent.
TEST_F(StrictDocTypesTest, MessageIdSwitchedOffLeavesTheElementToBeLookedAtAgain)
{
    ConfiguredValidator &config = *validatorObject(validator);
    TempDir dir;
    config.general.defaultMsgIdConfigurationFileName = fromUtf8(dir.file("msgidcfg.xml"));
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before loadMsgIdCfg reads it. A named stream still open at that point could
    // leave the file empty on disk.
    std::ofstream(dir.file("msgidcfg.xml"))
        << "<?xml version=\"1.0\"?>\n<msgidcfgset><msgidcfg id=\"2009111801\" disable=\"true\" /></msgidcfgset>\n";
    // No file name is passed, so the default name set above is the one that leads to the file just
    // written. ASSERT stops the test here, since the expectations below would mean nothing without
    // the loaded entry.
    ASSERT_EQ(config.loadMsgIdCfg(nullptr), 0);
    setOption(config, optflag::kMessageIdOverride);
    // Two links with a target give two chances for the message. Neither produces it, and the
    // marker is still unmade afterwards.
    const int32_t result = runBody(u"<a href=\"x\" target=\"t\">a</a><a href=\"y\" target=\"t\">b</a>", kHtml4Strict);
    EXPECT_EQ(posts(result), "");
    EXPECT_EQ(intVariable(result, u"ahtml4strictnotallowedattmsgdisplayed"), -1000);
    // Enabling the same id through the interface undoes the entry from the file, and the next run
    // reports the link. This shows that the silence above came from the id and not from the
    // document.
    ASSERT_EQ(VTLSetInteger2(validator, VTL_VI2_MESSAGE_ENABLED, 2009111801, 1), 0);
    EXPECT_EQ(posts(runBody(u"<a href=\"x\" target=\"t\">a</a>", kHtml4Strict)), "2009111801:e");
}

} // namespace

namespace {

// The id given by runProgram(8) for an element; the constant after it is the one given by
// runProgram(16) for an attribute. Both are warnings about the use of one tag or attribute, unlike
// the once per name messages tested above.
constexpr int32_t kElement = 2002071600;
constexpr int32_t kAttribute = 2002071601;
constexpr char16_t kStrict401[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
constexpr char16_t kTransitional401[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">";
constexpr char16_t kStrictXhtml[] = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                    u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";
// A strict DOCTYPE that is neither HTML 4 nor XHTML. It leads to the middle result 1, for which no
// message is given.
constexpr char16_t kStrictHtml2[] = u"<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML Strict//EN\">";
// Ends both the [77] and the [84] text while the extended messages are off. With them on, a
// further sentence follows it after a space.
constexpr char kDoctypeTail[] = "For example, you may want to use the HTML 4.01 transitional DOCTYPE: <!DOCTYPE HTML "
                                "PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                                "\"http://www.w3.org/TR/html4/loose.dtd\">.";

// Unlike the fixture above, no tag gets a program in SetUp. Each test attaches its own, because
// the point here is the value that runProgram returns, which the program stores in $r for the test
// to read.
class StrictDoctypeCheckTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        option(1001, 0x200, false);
    }

    // $r of the center element's start-tag program.
    int32_t runCenter(std::u16string_view doctype)
    {
        tag(u"center", u"$r = runProgram(8);", 0);
        return runBody(u"<center>c</center>", doctype);
    }
};

TEST_F(StrictDoctypeCheckTest, ElementResultsByDoctype)
{
    // The three results side by side: 2 when the element is reported, 0 when the DOCTYPE does not
    // stand in its way, and 1 for the strict HTML 2 DOCTYPE, where the value differs from 0 yet
    // the list of ids stays empty.
    const struct {
        const char16_t *doctype;
        int32_t result;
        const char *ids;
    } cases[] = {
        {kStrict401, 2, "2002071600"}, {kStrictXhtml, 2, "2002071600"}, {kTransitional401, 0, ""},
        {u"<!DOCTYPE html>", 0, ""},   {kStrictHtml2, 1, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.doctype)));
        const int32_t result = runCenter(c.doctype);
        EXPECT_EQ(intVariable(result, u"r"), c.result);
        EXPECT_EQ(idList(result, {kElement}), c.ids);
        // GoogleTest sets the fixture up once per test, not per row, so each row rebuilds it by
        // hand; otherwise runCenter would add the center tag again to the same validator. The
        // order leaves a prepared fixture after the last row for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(StrictDoctypeCheckTest, ElementMessage)
{
    const int32_t result = runCenter(kStrict401);
    const std::vector<ListedFinding> found = withIds(result, {kElement});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].type, msgtype::kWarning);
    EXPECT_EQ(found[0].text,
              std::string("[77] You've used the \"center\" element. This element cannot be used because this document "
                          "uses a strict DOCTYPE that doesn't allow this element. Consider eliminating this element "
                          "and using CSS instead (if appropriate) or using a different DOCTYPE declaration that allows "
                          "this element, such as a transitional instead of a strict DOCTYPE. ") +
                  kDoctypeTail);
    // At the tag's name.
    EXPECT_EQ(found[0].line, 3);
    // Column 1 holds the angle bracket, so the name of a tag that opens its line stands at column
    // 2.
    EXPECT_EQ(found[0].column, 2);
    EXPECT_EQ(categoryOf(result, kElement), "none");
}

TEST_F(StrictDoctypeCheckTest, ExtendedMessagesAddTheEditorSentence)
{
    // Overrides the value chosen in SetUp, and has to come before the run. The search string joins
    // the tail and the start of the editor sentence, so it also checks that nothing comes between
    // them.
    option(1001, 0x200, true);
    const std::vector<ListedFinding> found = withIds(runCenter(kStrict401), {kElement});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].text.find(std::string(kDoctypeTail) + " If you're using Vantrel's integrated editor"),
              std::string::npos)
        << found[0].text;
}

TEST_F(StrictDoctypeCheckTest, ProgramFlagsSwitchThemOff)
{
    programFlag(77, false);
    const int32_t result = runCenter(kStrict401);
    // With message 77 off the program gets 0, the same value as under a DOCTYPE that allows the
    // element, so a program cannot tell the two cases apart by $r.
    EXPECT_EQ(intVariable(result, u"r"), 0);
    EXPECT_EQ(idList(result, {kElement}), "");
}

TEST_F(StrictDoctypeCheckTest, AttributeInStrictDocument)
{
    // The program hangs on the align attribute of p and not on the tag, since runProgram(16) needs
    // an attribute program; the last test of this fixture shows the refusal elsewhere.
    attribute(tag(u"p", u"", 1), u"align", u"$r = runProgram(16);");
    const int32_t result = runBody(u"<p align=\"center\">x</p>", kStrict401);
    EXPECT_EQ(intVariable(result, u"r"), 2);
    const std::vector<ListedFinding> found = withIds(result, {kAttribute});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text,
              std::string("[84] You've used the \"align\" attribute. This attribute cannot be used with the \"p\" "
                          "element because this document uses a strict DOCTYPE that doesn't allow this attribute. "
                          "Consider eliminating this element and using CSS instead (if appropriate) or using a "
                          "different DOCTYPE declaration that allows this attribute, such as a transitional instead "
                          "of a strict DOCTYPE. ") +
                  kDoctypeTail);
    // At the attribute's name.
    EXPECT_EQ(found[0].line, 3);
    // In <p align="center"> the bracket, the name and a space take columns 1 to 3, so align begins
    // at 4.
    EXPECT_EQ(found[0].column, 4);
}

// Four set-ups in one test: an allowing DOCTYPE, message 84 switched off, and each of the two
// calls made from the wrong kind of program. The fixture is rebuilt between them so that flags and
// programs of one part do not reach the next.
TEST_F(StrictDoctypeCheckTest, AttributeResultsAndRefusals)
{
    attribute(tag(u"p", u"", 1), u"align", u"$r = runProgram(16);");
    int32_t result = runBody(u"<p align=\"center\">x</p>", kTransitional401);
    EXPECT_EQ(intVariable(result, u"r"), 0);
    TearDown();
    SetUp();
    programFlag(84, false);
    attribute(tag(u"p", u"", 1), u"align", u"$r = runProgram(16);");
    result = runBody(u"<p align=\"center\">x</p>", kStrict401);
    EXPECT_EQ(intVariable(result, u"r"), 0);
    EXPECT_EQ(idList(result, {kAttribute}), "");

    // From a start-tag program: refused with -1, and the program stops there.
    TearDown();
    SetUp();
    // The second statement is a probe: had the program gone on after the refusal, $r would be 5.
    // Reading -1 shows both the value of the refused call and the stop.
    tag(u"p", u"$r = runProgram(16); $r = 5;", 1);
    result = runBody(u"<p align=\"center\">x</p>", kStrict401);
    EXPECT_EQ(intVariable(result, u"r"), -1);
    EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: runProgram(16)"), "");
    TearDown();
    SetUp();
    // The opposite mix-up: the element check is called from an attribute program. It is refused in
    // the same way and leaves no element finding.
    attribute(tag(u"p", u"", 1), u"align", u"$r = runProgram(8);");
    result = runBody(u"<p align=\"center\">x</p>", kStrict401);
    EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: runProgram(8)"), "");
    EXPECT_EQ(idList(result, {kElement}), "");
}

} // namespace

} // namespace vtl::test
