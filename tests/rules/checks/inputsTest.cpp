// runProgram 66 and 76 (alt text that repeats the title; image source links), 16384 (percent
// sizes), 72 and 92 (input attributes by type; max below min), 77 and 78 (layout tables;
// insecure style sheets and scripts) and 100 (framework attribute names), run by the programs of
// a test configuration.
#include "rules/AttributeCheckJobTestUtil.h"

#include "core/StrStoreW.h"
#include "language/VariableArray.h"
#include "rules/NativeChecks.h"
#include "support/TestUtil.h"
#include "validators/DateTimeStrings.h"

#include <string>

namespace vtl::test {
namespace {

// Runs numbered native checks from the tag and attribute programs of one shared configuration and
// examines what each document leaves behind. SetUp() registers the elements, and a test then
// changes flags or adds an element before it runs a body. Some checks post findings, which are
// picked out by id or by text; others leave their answer in script variables, which are read from
// the engine after the run. Since one element can run several checks, the tests look at the ids or
// variables they are about and ignore the rest.
class ImageAndInputChecksTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        option(1001, 0x200, false);
        tag(u"title");
        tag(u"img", u"runProgram(66, 76, 16384);", 2);
        tag(u"area", u"runProgram(66);", 2);
        tag(u"p", u"runProgram(16384);");
        // "inputtype" has to be set before the checks run, because 72 and 92 depend on it. It
        // starts at 4, the value used when there is no "type" attribute, and is replaced by the
        // result of looking up the trimmed type text.
        tag(u"input",
            u"$inputtype = 4; if (hasAtt('type')) { $inputtype = checkStringEx(3, 27, trim(getAttValue('type'))); } "
            u"runProgram(76, 72, 92);",
            2);
        // "inputtype" as a program may set it otherwise: no type, a text, or not at all.
        tag(u"x-notype", u"$inputtype = 0; runProgram(72);", 2);
        // The type is given as text here, to show that check 92 accepts '22' as well as a number.
        tag(u"x-texttype", u"$inputtype = '22'; runProgram(92);", 2);
        tag(u"x-unset", u"runProgram(72);", 2);
        tag(u"table", u"runProgram(77);");
        tag(u"link", u"runProgram(78);", 2);
        tag(u"script", u"runProgram(78);");
        // The id of "div" is kept because attributes are attached to an element by its id.
        tags[u"div"] = tag(u"div");
        attribute(tags[u"div"], u"ng-app", u"runProgram(100);");
        attribute(tags[u"div"], u"DATA-ng-app", u"runProgram(100);");
        // The same check as on the attributes above, but in a start-tag program, where it is
        // expected to do nothing.
        tag(u"x-start", u"runProgram(100);");
    }

    // Joins the "linkscomments" array with " ; ". An entry without text becomes an empty piece
    // instead of being skipped, so the pieces stay in step with the entries of links(). If the
    // variable is missing or is not an array, the result is "".
    static std::string comments(int32_t result)
    {
        VariableStore *column = engineOf(result)->findVariable(u"linkscomments");
        std::string out;
        for (uint32_t i = 0; column && column->isArray() && i < column->array()->count(); ++i) {
            const VariableStore *v = column->getArrayItem(static_cast<int32_t>(i));
            out += (i ? " ; " : "") + (v && v->isString() && v->stringSlot() ? u8(*v->stringSlot()) : std::string());
        }
        return out;
    }

    std::map<std::u16string, int32_t> tags;
};

TEST_F(ImageAndInputChecksTest, AltTextSameAsTitle)
{
    // The comparison ignores case and outer spaces, so "Logo" and "  logo " are the same, and the
    // message quotes the alt text. The second image differs by a word and is not reported.
    int32_t result = runBody(u"<img alt=\"Logo\" title=\"  logo \"><img alt=\"Logo\" title=\"Logo two\">");
    std::vector<ListedFinding> found = withIds(result, {2010051701});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "The alt text is the same as the title text (\"Logo\"). The alt text and title text serve "
                             "different functions and should not be the same. This message is displayed up to 10 "
                             "times.");
    EXPECT_EQ(found[0].type, 2);
    EXPECT_EQ(found[0].column, 11) << "at the alt value";

    // Quoted text is limited to 40 characters: 60 letters become 37 and three dots, while exactly
    // 40 are shown whole.
    const std::u16string sixty(60, u'a');
    const std::u16string forty(40, u'b');
    result = runBody(u"<img alt=\"" + sixty + u"\" title=\"" + sixty + u"\"><area alt=\"" + forty + u"\" title=\"" +
                     forty + u"\">");
    found = withIds(result, {2010051701});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].text.find("(\"" + std::string(37, 'a') + "...\")"), std::string::npos);
    EXPECT_NE(found[1].text.find("(\"" + std::string(40, 'b') + "\")"), std::string::npos);

    std::u16string eleven;
    // Eleven matches are one more than the limit of ten messages.
    for (int i = 0; i < 11; ++i)
        eleven += u"<img alt=\"x\" title=\"X\">";
    EXPECT_EQ(withIds(runBody(eleven), {2010051701}).size(), 10u);

    // With accessibility on, the same match is posted under 2010051700 and in the accessibility
    // category.
    accessibility();
    result = runBody(u"<img alt=\"x\" title=\"x\">");
    EXPECT_EQ(withIds(result, {2010051700}).size(), 1u);
    EXPECT_EQ(categoryOf(result, 2010051700), "General Accessibility");
}

TEST_F(ImageAndInputChecksTest, ImageSourceLinks)
{
    int32_t result = runBody(u"<img src=\"a.png\" alt=\"x\" height=\"1\" style=\"width: 3px\"><img src=\"b.png\" alt>"
                             u"<input type=\"submit\" src=\"c.png\"><input type=\"IMAGE\" src=\"d.png\" width=\"2\">"
                             u"<IMG src=\"\" alt=\"y\">");
    // An empty source gives no link, so five elements make four entries. A source on a submit
    // button is still listed.
    EXPECT_EQ(links(result), "a.png|544|img src| ; b.png|544|img src| ; c.png|544|input src| ; d.png|544|input src|");
    // A width in the style counts as present, while an "alt" without a value counts as missing.
    // The third piece is empty because the submit button gets no remark; the image button does.
    EXPECT_EQ(comments(result), "Alt text is \"x\", height and width present. ; Missing alt attribute, missing height "
                                "and width. ;  ; Missing alt attribute, missing height.");

    result = run({.fileName = u"https://example.com/", .lines = {u"<img src=\"http://e.com/a.png\" alt=\"x\">"}});
    EXPECT_EQ(withIds(result, {2014090801}).size(), 1u);
}

TEST_F(ImageAndInputChecksTest, PercentWidthAndHeight)
{
    // One tag gives one finding, even with two percent sizes. It is placed at the value of
    // whichever size attribute comes first in the tag: with width 100 before height 50% that is
    // column 13, the width, although the height is the percentage. The column is not read where no
    // finding is expected.
    const struct {
        std::u16string_view body;
        size_t posts;
        int32_t column;
    } cases[] = {
        {u"<img width=\"50%\">", 1, 13},
        {u"<img height=\"50%\">", 1, 14},
        {u"<img width=\"100\" height=\"50%\">", 1, 13},
        {u"<img height=\"50%\" width=\"100\">", 1, 14},
        {u"<img width=\"50%\" height=\"50%\">", 1, 13},
        {u"<img width=\" 50% \">", 1, 13},
        {u"<p width=\"10%\">x</p>", 1, 11},
        {u"<img width=\"50\" height=\"20\"><img alt=\"x\">", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.body));
        const std::vector<ListedFinding> found = withIds(runBody(c.body), {2002080300});
        // Stops the test on a wrong count, so that found[0] below exists.
        ASSERT_EQ(found.size(), c.posts);
        if (c.posts) {
            EXPECT_EQ(found[0].column, c.column);
            EXPECT_EQ(found[0].type, 4);
        }
    }
    programFlag(5, false);
    EXPECT_EQ(withIds(runBody(u"<img width=\"50%\">"), {2002080300}).size(), 0u);
}

TEST_F(ImageAndInputChecksTest, InputAttributesTheTypeIgnores)
{
    int32_t result = runBody(u"<input type=\"text\" checked>");
    std::vector<ListedFinding> found = withIds(result, {2018022703});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "The \"checked\" attribute does not apply when type=\"text\". This attribute applies to "
                             "the following input types: \"checkbox\" and \"radio\". The \"checked\" attribute applies "
                             "only to checkboxes and radio buttons. Remove this \"checked\" attribute or change the "
                             "input type to a type that allows it.");
    EXPECT_EQ(found[0].type, 1);
    // "checked" has no value here, so the place is the attribute name, at column 20.
    EXPECT_EQ(found[0].column, 20);

    // The second argument replaces the doctype. Under HTML 4.01 the misplaced attribute is a
    // warning, where the cases below get errors.
    result = runBody(u"<input src=\"a.png\">", u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">");
    EXPECT_EQ(
        firstTextWith(result, "does not apply"),
        "The \"src\" attribute does not apply for text type inputs (this control defaults to a text control "
        "because the type is not specified with the \"type\" attribute). This attribute applies only when "
        "type=\"image\". The \"alt\", \"height\", and \"src\" attributes apply only to image buttons. Remove this "
        "attribute or change the input type to type=\"image\".");
    // This message has the id -1, which does not identify it, so it is found by its wording.
    EXPECT_EQ(idTypes(result,
                      [](const ListedFinding &f) { return f.text.find("does not apply") != std::string::npos; }),
              "-1:w");

    // Each entry is an id and a type letter. An unknown type such as "bogus" is not judged at all.
    // Without a type the input counts as text, so "size" and "maxlength" apply and "alt" alone is
    // reported. A color input accepts "list" and "autocomplete", which leaves "readonly" as its
    // one error.
    const struct {
        std::u16string_view input;
        const char *posts;
    } cases[] = {
        {u"<input type=\"file\" value=\"x\">", "2018022702:e"},
        {u"<input type=\"text\" value=\"x\">", ""},
        {u"<input type=\"text\" alt=\"x\">", "2011090207:e"},
        {u"<input alt=\"x\" size=\"2\" maxlength=\"4\">", "2011090207:e"},
        {u"<input type=\"bogus\" size=\"2\">", ""},
        {u"<x-notype alt=\"x\" size=\"2\"></x-notype>", "2011090203:e -1:e"},
        {u"<input type=\"radio\" accept=\"x\" autocapitalize=\"on\" size=\"3\">", "2018022704:e 2018022701:e -1:e"},
        {u"<input type=\"image\" alt=\"x\" src=\"a.png\" height=\"1\" formaction=\"/\">", ""},
        {u"<input type=\"color\" list=\"l\" autocomplete=\"on\" readonly>", "-1:e"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.input));
        EXPECT_EQ(idTypes(runBody(c.input),
                          [](const ListedFinding &f) { return f.text.find("does not apply") != std::string::npos; }),
                  c.posts);
    }

    // The numbers-only control: a counted warning for maxlength and size, five a document.
    std::u16string inputs;
    // Three inputs with two attributes each would make six warnings, one more than the limit of
    // five.
    for (int i = 0; i < 3; ++i)
        inputs += u"<input type=\"number\" maxlength=\"3\" SIZE=\"4\">";
    result = runBody(inputs);
    found = withIds(result, {2018022604});
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0].type, 2);
    EXPECT_EQ(found[0].text,
              "The \"maxlength\" and \"size\" attributes do not apply when type=\"number\" and shouldn't "
              "normally be used. However, these attributes may be used to help legacy user agents that "
              "do not support type=\"number\" to still render the text control with a useful width. "
              "This message is displayed up to 5 times.");

    // Without "inputtype" the check does nothing.
    EXPECT_EQ(firstTextWith(runBody(u"<x-unset checked src=\"a\"></x-unset>"), "does not apply"), "missing");
}

TEST_F(ImageAndInputChecksTest, MaxBelowMin)
{
    // The values are compared by type, not as text: for a number 5 is below 10, although "5" sorts
    // after "10". A zone offset is applied, so 11:00+02:00 is 09:00Z and lies before 10:00Z.
    // Missing seconds count as zero, which puts 10:00 below 10:00:01, and the year outweighs the
    // week. Equal values are allowed, and a value that cannot be read, or a type without a range,
    // gives nothing.
    const struct {
        std::u16string_view type;
        std::u16string_view max;
        std::u16string_view min;
        size_t posts;
    } cases[] = {
        {u"date", u"2020-01-01", u"2020-02-01", 1},
        {u"date", u"2020-01-01", u"2020-01-01", 0},
        {u"date", u" 2020-01-01 ", u"2020-02-01", 1},
        {u"datetime", u"2020-01-01T10:00Z", u"2020-01-01T11:00+02:00", 0},
        {u"datetime", u"2020-01-01T10:00Z", u"2020-01-01T11:00Z", 1},
        {u"month", u"2020-01", u"2020-03", 1},
        {u"week", u"2020-W05", u"2020-W10", 1},
        {u"week", u"2021-W05", u"2020-W10", 0},
        {u"time", u"10:00", u"10:00:01", 1},
        {u"datetime-local", u"2020-01-01T10:00", u"2020-01-01T09:00", 0},
        {u"number", u"5", u"10", 1},
        {u"range", u"5", u"10", 1},
        {u"number", u"abc", u"10", 0},
        {u"text", u"5", u"10", 0},
    };
    for (const auto &c : cases) {
        const std::u16string input = u"<input type=\"" + std::u16string(c.type) + u"\" max=\"" + std::u16string(c.max) +
                                     u"\" min=\"" + std::u16string(c.min) + u"\">";
        SCOPED_TRACE(u8(input));
        EXPECT_EQ(withIds(runBody(input), {2013080702}).size(), c.posts);
    }
    const std::vector<ListedFinding> found =
        withIds(runBody(u"<x-texttype MAX=\"5\" min=\"10\"></x-texttype>"), {2013080702});
    ASSERT_EQ(found.size(), 1u);
    // The message repeats the attribute names as the document writes them, here "MAX" in capitals.
    EXPECT_EQ(found[0].text, "The \"MAX\" value is less than the \"min\" value. This is not allowed.");
    EXPECT_EQ(found[0].column, 18);

    DateTimeParts early;
    DateTimeParts late;
    // The two values differ in nothing but the fraction, so this shows that it takes part in the
    // comparison.
    late.fraction = 0.5;
    EXPECT_TRUE(isEarlierDateTime(early, late));
    // The fraction is cleared so that the year alone speaks for "late", while the month speaks
    // against it; the year must decide.
    late.fraction = 0;
    late.year = 1;
    early.month = 12;
    EXPECT_TRUE(isEarlierDateTime(early, late));
    EXPECT_FALSE(isEarlierDateTime(late, early));
}

TEST_F(ImageAndInputChecksTest, LayoutTables)
{
    // The border is trimmed but compared as text, so "00" is not zero. Cell spacing and cell
    // padding must both be zero. In the id, "layout" is found anywhere and in any case, and a
    // German word in the summary counts as well. Of the two roles tried, "presentation" counts and
    // "none" does not.
    const struct {
        std::u16string_view table;
        int32_t layout;
    } cases[] = {
        {u"<table border=\" 0 \">", 1},
        {u"<table border=\"00\">", 0},
        {u"<table cellspacing=\"0\">", 0},
        {u"<table cellspacing=\"0\" cellpadding=\" 0\">", 1},
        {u"<table id=\"pageLAYOUTgrid\">", 1},
        {u"<table summary=\"Seitengestaltung\">", 1},
        {u"<table role=\"presentation\">", 1},
        {u"<table role=\"none\">", 0},
        {u"<table>", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.table));
        EXPECT_EQ(intVariable(runBody(std::u16string(c.table) + u"<tr><td>x</td></tr></table>"), u"islayouttable"),
                  c.layout);
    }
}

TEST_F(ImageAndInputChecksTest, InsecureStyleSheetsAndScripts)
{
    // The page itself is served over https, and the count covers the ids of both style sheets and
    // scripts, so one helper serves both elements.
    auto insecure = [this](std::u16string_view line) {
        return withIds(run({.fileName = u"https://example.com/", .lines = {line}}), {2014090802, 2014090804}).size();
    };
    // "rel" must be the single word "stylesheet", in any case; a second word or another relation
    // gives nothing. For scripts ftp is reported just as http is for style sheets.
    EXPECT_EQ(insecure(u"<link rel=\"StyleSheet\" href=\"http://e.com/a.css\">"), 1u);
    EXPECT_EQ(insecure(u"<link rel=\"stylesheet alternate\" href=\"http://e.com/a.css\">"), 0u);
    EXPECT_EQ(insecure(u"<link rel=\"icon\" href=\"http://e.com/a.png\">"), 0u);
    EXPECT_EQ(insecure(u"<script src=\"ftp://e.com/a.js\"></script>"), 1u);
    EXPECT_EQ(insecure(u"<script src=\"https://e.com/a.js\"></script>"), 0u);
    programFlag(126, false);
    EXPECT_EQ(insecure(u"<script src=\"ftp://e.com/a.js\"></script>"), 0u);
}

// No standard defines a framework's attributes: the bare name is an error in every mode, and its
// "data-" form is the advice.
TEST_F(ImageAndInputChecksTest, FrameworkAttributeNames)
{
    int32_t result = runBody(u"<div ng-app>x</div>");
    EXPECT_EQ(withIds(result, {2014052104}).size(), 1u) << "also without standards-compliant mode";
    EXPECT_EQ(intVariable(result, u"numAngularJSattusedcount"), 1);

    // Added after the first run, so that the same attribute is tried with and without the mode
    // this program sets.
    tag(u"body", u"setValueInt(6, 1);");
    result = runBody(u"<div ng-app>x</div><div DATA-ng-app>y</div>");
    const std::vector<ListedFinding> found = withIds(result, {2014052104});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, "For standards compliance, this attribute name should begin with \"data-\". For example, "
                             "use the attribute name \"data-ng-app\" instead.");
    EXPECT_EQ(found[0].type, 1);
    EXPECT_EQ(found[0].column, 6);
    // The "data-" form is counted but not reported, hence two uses and one finding. The count
    // starts afresh with each document; otherwise the use in the first run would make it three.
    EXPECT_EQ(intVariable(result, u"numAngularJSattusedcount"), 2);

    // From a start-tag program: nothing, not even the count.
    result = runBody(u"<x-start>x</x-start>");
    EXPECT_EQ(intVariable(result, u"numAngularJSattusedcount"), -1000);
}

} // namespace
} // namespace vtl::test
