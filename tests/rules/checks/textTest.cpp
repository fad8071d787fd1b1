// Checks 41, 42 and 51 as a user meets them: documents through VTLRunJob with a small
// configuration whose start-tag and end-tag programs call runProgram; findings and variables
// read back.
#include "builtins/ConfiguredProgramsTestUtil.h"

#include "messages/MsgClass.h"
#include "options/OptionFlags.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// A document address the image addresses resolve against.
constexpr char16_t kPageUrl[] = u"http://example.com/site/page.html";

// Shared base for the three checks. It adds the tag names the documents need, runs a document into
// the inherited result and reads findings back by id; the derived fixtures only choose which tags
// call runProgram.
class TextChecksTest : public ConfiguredProgramsTest {
protected:
    // Derived fixtures call this first, because they attach programs to tags such as input, a,
    // span and td that are added here.
    void SetUp() override
    {
        ConfiguredProgramsTest::SetUp();
        // The new tags borrow the category of p, which the base configuration already has.
        const int32_t category = tagItem(u"p")->category;
        static constexpr struct {
            const char16_t *name;
            // The value is 0 for elements that need an end tag, 1 for td and tr, whose end tag
            // HTML lets an author omit, and 2 for input, which has none.
            int32_t endKind;
        } kTags[] = {{u"a", 0},  {u"b", 0},     {u"span", 0}, {u"td", 1},
                     {u"tr", 1}, {u"input", 2}, {u"svg", 0},  {u"h2", 0}};
        for (const auto &tag : kTags) {
            NewItemRecord item;
            item.setName(tag.name);
            item.set(category, 0, tag.endKind, -1, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
        // Off so that the short wordings are the default; BothEdgesAndTheExtendedWording turns it
        // on for one run.
        option(optflag::kExtendedMessages, false);
        // Search-engine advice, on by default, stays out of the findings.
        option(optflag::kSearchEngineAdvice, false);
    }

    // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test goes
    // on with the option unset.
    void option(OptionFlag flag, bool on = true)
    {
        ASSERT_EQ(VTLSetFlag(validator, flag.group, flag.mask, on ? 1 : 0), 0);
    }

    // Here n is passed as a plain number, not as a bit mask. The messages tied to these flags show
    // the same number in brackets, as in "[118]".
    void programFlag(int32_t n, bool on) { VTLSetFlag(validator, 1007, static_cast<uint32_t>(n), on ? 1 : 0); }

    // A body of one or two lines in an HTML5 document at the address (the body begins on line 2).
    void checkBody(std::u16string_view first, std::u16string_view second = {}, const char16_t *fileName = kPageUrl)
    {
        constexpr std::u16string_view head = u"<!DOCTYPE html><html><head><title>t</title></head><body>";
        constexpr std::u16string_view tail = u"</body></html>";
        result = second.empty() ? run({.fileName = fileName, .lines = {head, first, tail}})
                                : run({.fileName = fileName, .lines = {head, first, second, tail}});
    }

    // The findings with one of the ids as "id@line:column", in store order.
    std::string placed(std::initializer_list<int32_t> ids) const
    {
        // An empty result means that none of the ids was posted, which is how the tests assert
        // silence.
        std::string out;
        for (const PostedMessage &m : posted())
            if (std::find(ids.begin(), ids.end(), m.id) != ids.end())
                out += (out.empty() ? "" : " ") + std::to_string(m.id) + "@" + std::to_string(m.line) + ":" +
                       std::to_string(m.column);
        return out;
    }
};

// --- 41: image size attributes and spacer images

constexpr int32_t kPercentMix = 2008121800;
// Three ids for one finding, chosen by the guidelines that are on. Tests that compare all three at
// once also prove that a spacer is reported in one form only.
constexpr int32_t kSpacerWcag20 = 2010042801;
constexpr int32_t kSpacerOlder = 2010042802;
constexpr int32_t kSpacerMobile = 2013090607;

// The check runs from four start tags on purpose: table shows that the percentage test is not
// limited to images, and p that the spacer test is.
class ImageSizeTest : public TextChecksTest {
protected:
    void SetUp() override
    {
        TextChecksTest::SetUp();
        for (const char16_t *tag : {u"img", u"input", u"table", u"p"})
            onStartTag(tag, u"runProgram(41);");
        // Mobile advice has a spacer message of its own, so it stays off until a test asks for it.
        option(optflag::kMobileAdvice, false);
    }

    // Level A is turned on in both cases, so the argument alone decides between the WCAG 2 form
    // and the older one. A test that turns level A off must do so after this call.
    void accessibility(bool wcag20)
    {
        option(optflag::kAccessibility);
        option(optflag::kWcag20, wcag20);
        option(optflag::kWcag20LevelA);
    }
};

// The finding is placed at the value of the percentage attribute, whichever of the two comes
// first. In "<img src=a.png width=50%" the value starts at column 22; in the second row width
// follows height, and its value, after the quote, is at 36.
TEST_F(ImageSizeTest, ExactlyOnePercentageAttributeIsReportedAtItsValue)
{
    const struct {
        const char16_t *tag;
        std::string found;
    } cases[] = {
        {u"<img src=a.png width=50% height=100 alt=x>", "2008121800@2:22"},
        {u"<img src=a.png height=\"100\" width=\"50%\" alt=x>", "2008121800@2:36"},
        {u"<img src=a.png width=50% height=20% alt=x>", ""},
        {u"<img src=a.png width=50 height=20 alt=x>", ""},
        // One of the two missing: nothing to compare.
        {u"<img src=a.png width=50% alt=x>", ""},
        // Not only images.
        {u"<table width=\"100%\" height=400><tr><td>x</table>", "2008121800@2:15"},
    };
    for (const auto &c : cases) {
        checkBody(c.tag);
        EXPECT_EQ(placed({kPercentMix}), c.found) << u8(std::u16string_view(c.tag));
    }
    // Attribute names match in any case, but the text repeats them as the document spells them,
    // with the percentage one named first.
    checkBody(u"<img src=a.png HEIGHT=10% Width=30 alt=x>");
    const PostedMessage m = withId(kPercentMix);
    EXPECT_EQ(m.text, "The \"HEIGHT\" attribute is a percent, but the \"Width\" attribute is not. This is uncommon and "
                      "may not be wanted.");
    EXPECT_EQ(m.type, msgtype::kWarning);
    EXPECT_EQ(m.category, "");
}

// A spacer is recognised by its file name or by its alt text, and one of the two is enough. The
// name 1.gif matches but 11.gif does not, and MySpacer.png shows that the word may be part of a
// longer name. Written sizes excuse the image only when both are 1, so 1 by 2 is still reported.
TEST_F(ImageSizeTest, SpacerImagesByAddressFileNameOrAltText)
{
    accessibility(false);
    const struct {
        const char16_t *tag;
        bool spacer;
    } cases[] = {
        {u"<img src=\"images/1x1.gif\" alt=\"\">", true},
        {u"<img src=\"images/1.gif\" alt=\"\">", true},
        {u"<img src=\"/img/MySpacer.png\" alt=\"\">", true},
        {u"<input type=image src=\"spacer.gif\" alt=go>", true},
        {u"<img src=\"dot.gif\" alt=\"Spacer\">", true},
        {u"<img src=\"dot.gif\" alt=\"spacer IMAGE\">", true},
        {u"<img src=\"dot.gif\" alt=\"space\">", true},
        // The file name test is case-sensitive and the alt test takes the whole text.
        {u"<img src=\"images/1X1.gif\" alt=\"\">", false},
        {u"<img src=\"images/11.gif\" alt=\"\">", false},
        {u"<img src=\"dot.gif\" alt=\"a spacer\">", false},
        // Written at 1 by 1, a spacer is taken as meant.
        {u"<img src=\"images/1x1.gif\" width=1 height=1 alt=\"\">", false},
        {u"<img src=\"images/1x1.gif\" width=1 height=2 alt=\"\">", true},
        // Not an image tag, or no address to look at.
        {u"<p src=\"spacer.gif\">x</p>", false},
        {u"<img src=\"\" alt=\"spacer\">", false},
        {u"<img alt=\"spacer\">", false},
    };
    for (const auto &c : cases) {
        checkBody(c.tag);
        // The number of findings is compared, not just their presence, so a spacer posted twice
        // would fail as well. The collected texts are printed to help with a failure.
        EXPECT_EQ(allWithId(kSpacerOlder).size(), c.spacer ? 1u : 0u) << u8(std::u16string_view(c.tag)) << "\n"
                                                                      << allTexts();
    }
}

TEST_F(ImageSizeTest, SpacerMessagesByTheGuidelinesThatAreOn)
{
    const std::string start = "This image appears to be a spacer image (\"images/1x1.gif\"). ";
    const std::string access = start + "Avoid using spacer images. Instead, use CSS margin, padding, and positioning "
                                       "properties. If this is not a spacer image, then please ignore this message.";
    const std::string link = "Visit https://www.w3.org/TR/WCAG20-TECHS/C18.html for more information.";

    accessibility(false);
    checkBody(u"<p>", u"<img src=\"images/1x1.gif\" alt=\"\">");
    EXPECT_EQ(placed({kSpacerWcag20, kSpacerOlder, kSpacerMobile}), "2010042802@3:11");
    PostedMessage m = withId(kSpacerOlder);
    EXPECT_EQ(m.text, access + " " + link);
    EXPECT_EQ(m.type, msgtype::kWarning);
    EXPECT_EQ(m.category, "General Accessibility");

    accessibility(true);
    checkBody(u"<p>", u"<img src=\"images/1x1.gif\" alt=\"\">");
    EXPECT_EQ(placed({kSpacerWcag20, kSpacerOlder, kSpacerMobile}), "2010042801@3:11");
    m = withId(kSpacerWcag20);
    // The citation goes between the advice and the link, so the shared parts are kept in separate
    // strings.
    EXPECT_EQ(m.text, access + " [A, 1.1.1; C18]. " + link);
    EXPECT_EQ(m.category, "WCAG 2.1 (Level A)");

    // Without level A the WCAG 2 form is not taken.
    option(optflag::kWcag20LevelA, false);
    checkBody(u"<p>", u"<img src=\"images/1x1.gif\" alt=\"\">");
    EXPECT_EQ(placed({kSpacerWcag20, kSpacerOlder, kSpacerMobile}), "2010042802@3:11");

    // The WCAG 2 option is still on from the step above, yet with accessibility off only the
    // mobile form appears.
    option(optflag::kAccessibility, false);
    option(optflag::kMobileAdvice);
    checkBody(u"<p>", u"<img src=\"images/1x1.gif\" alt=\"\">");
    EXPECT_EQ(placed({kSpacerWcag20, kSpacerOlder, kSpacerMobile}), "2013090607@3:11");
    m = withId(kSpacerMobile);
    EXPECT_EQ(m.text, start + "Using spacer images for positioning does not work well on a variety of screens. "
                              "Instead, use CSS margin, padding, and positioning properties. If this is not a spacer "
                              "image, then please ignore this message.");
    EXPECT_EQ(m.type, msgtype::kWarning);

    // Neither guideline: no spacer message at all.
    option(optflag::kMobileAdvice, false);
    checkBody(u"<p>", u"<img src=\"images/1x1.gif\" alt=\"\">");
    EXPECT_EQ(placed({kSpacerWcag20, kSpacerOlder, kSpacerMobile}), "");
}

// A link check measured the image; the advice compares the attributes with that size.
TEST_F(ImageSizeTest, SizesMeasuredByALinkCheckAreCompared)
{
    TempDir dir;
    // The array has 33 elements but only 24 initializers, so the language fills the last nine with
    // zeros. There is no image data after the header, which is enough for the size to be read.
    const unsigned char png[33] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                   'I',  'H', 'D', 'R', 0,    0,    2,    0x80, 0, 0, 1, 0xE0};
    // The stream is a temporary, so it is closed and its data written out at the end of this
    // statement, before the link check opens the file.
    std::ofstream(dir.file("photo.png"), std::ios::binary).write(reinterpret_cast<const char *>(png), sizeof png);
    const std::u16string address = fromUtf8("file://" + dir.file("photo.png"));
    VTLSetString3W(VTL_LINK_ADD, address.c_str());
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_CHECK_LINKS);
    // Fatal checks, because without a finished job and a stored width of 640 the comparison below
    // would have nothing to work with.
    ASSERT_EQ(VTLRunJob(nullptr, validator, job, 1), 0);
    ASSERT_EQ(VTLGetInteger5EZW(VTL_LINK_IMAGE_WIDTH, address.c_str()), 640);

    programFlag(117, true);
    checkBody(u"<img src=\"" + address + u"\" width=\"10\" height=\"480\" alt=\"x\">");
    const PostedMessage m = withId(2007092600);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text and leaves the rest open.
    EXPECT_EQ(m.text.rfind("[117] The value for the \"width\" attribute is \"10\" but the actual image width is "
                           "\"640\".",
                           0),
              0u)
        << m.text;
}

// Four kinds of address must get through resolution and still reach the file name test: a relative
// one, one with a space, one with a parent step and a query, and an absolute file address. For
// "../1.png?v=2" the name tested is 1.png, without the query.
TEST_F(ImageSizeTest, RelativeAddressesAndAddressesWithSpacesAreChecked)
{
    accessibility(false);
    for (const char16_t *src : {u"images/1x1.gif", u"my images/1x1.gif", u"../1.png?v=2", u"file:///c:/1x1.gif"}) {
        const std::u16string tag = u"<img src=\"" + std::u16string(src) + u"\" alt=\"\">";
        checkBody(tag);
        EXPECT_EQ(placed({kSpacerOlder}), "2010042802@2:11") << u8(std::u16string_view(src));
    }
}

// The address has 53 characters. The message keeps its last 37 behind three dots, 40 in all, so
// that the file name, the part that matters here, stays visible.
TEST_F(ImageSizeTest, LongAddressIsShownByItsEnd)
{
    accessibility(false);
    checkBody(u"<img src=\"http://images.example.com/layout/parts/top/spacer.gif\" alt=\"\">");
    const std::string text = withId(kSpacerOlder).text;
    // Cuts the text just after the first ")." to compare the opening sentence alone. If that were
    // missing, npos + 2 would wrap round to 1 and the comparison would fail on a single character.
    EXPECT_EQ(text.substr(0, text.find(").") + 2),
              "This image appears to be a spacer image (\"...ample.com/layout/parts/top/spacer.gif\").");
}

// This fixes the order inside the check: percentages first, then resolving the address, then the
// spacer test. The second document has both triggers but reports only the percentage, at column
// 33.
TEST_F(ImageSizeTest, AddressThatDoesNotResolveEndsTheCheckBeforeTheSpacerTest)
{
    accessibility(false);
    // A document without an address: nothing to resolve against.
    checkBody(u"<img src=\"images/1x1.gif\" alt=\"\">", {}, u"");
    EXPECT_EQ(placed({kSpacerOlder}), "");
    // The percent test does not need the address.
    checkBody(u"<img src=\"images/1x1.gif\" width=5% height=3 alt=\"\">", {}, u"");
    EXPECT_EQ(placed({kSpacerOlder, kPercentMix}), "2008121800@2:33");
}

// A refused call also ends the program that made it, so the assignment after it is not reached.
// The value -999 is what intVariable returns for a variable that was not set.
TEST_F(ImageSizeTest, OutsideTagProgramsTheCheckIsRefused)
{
    onText(u"runProgram(41); $after = 1;");
    checkBody(u"<p>x</p>");
    EXPECT_EQ(intVariable(u"after"), -999);
}

// --- 42: white space at the start or end of element text

constexpr int32_t kLinkBegins = 2007111201;
// The ids come in pairs for links, other elements and titles, where the end id is the begin id
// plus 10. Text with white space at both edges is reported under the begin id.
constexpr int32_t kLinkEnds = 2007111211;
constexpr int32_t kTextBegins = 2007111200;
constexpr int32_t kTextEnds = 2007111210;
constexpr int32_t kTitleBegins = 2007111202;
constexpr int32_t kTitleEnds = 2007111212;

// The check needs the complete text of an element, so it is called from end tags. Its findings are
// still placed where the text begins.
class EdgeWhitespaceTest : public TextChecksTest {
protected:
    void SetUp() override
    {
        TextChecksTest::SetUp();
        for (const char16_t *tag : {u"a", u"span", u"td", u"title"})
            onEndTag(tag, u"runProgram(42);");
    }

    std::string whitespaceFindings() const
    {
        return placed({kLinkBegins, kLinkEnds, kTextBegins, kTextEnds, kTitleBegins, kTitleEnds});
    }
};

// The tag name and the id are both part of the counter's name, so links and other elements are
// counted apart. Column 14 is the space right after "<p><a href=x>".
TEST_F(EdgeWhitespaceTest, LinkTextBeginningWithASpace)
{
    checkBody(u"<p><a href=x> Home</a></p>");
    EXPECT_EQ(whitespaceFindings(), "2007111201@2:14");
    const PostedMessage m = withId(kLinkBegins);
    EXPECT_EQ(m.text, "[118] The link text of the \"a\" element begins with whitespace. This may not be wanted. This "
                      "message is displayed up to 10 times.");
    EXPECT_EQ(m.type, msgtype::kMessage);
    EXPECT_EQ(m.category, "Extra Whitespace");
    EXPECT_EQ(intVariable(u"beginswithwhitespacea2007111201_msgcount"), 1);
}

// The column is the start of the text even when the white space is at its end: "Home " is reported
// at 14, not at the trailing space. Text made up of white space alone is not reported at all.
TEST_F(EdgeWhitespaceTest, WhichEdgeAndWhichElement)
{
    const struct {
        const char16_t *first;
        std::string found;
        // Last in the struct with a default, so rows that need one line can leave it out.
        const char16_t *second = u"";
    } cases[] = {
        {u"<p><a href=x>Home </a></p>", "2007111211@2:14"},
        {u"<p><a href=x>Home</a></p>", ""},
        {u"<p><a href=x></a></p>", ""},
        // The image tests: an image first ends the check, an image last drops the end; white
        // space around the image is passed over.
        {u"<p><a href=x>", "", u"<img src=a.png alt=Home></a></p>"},
        {u"<p><a href=x> <img src=a.png alt=Home></a></p>", ""},
        {u"<p><a href=x> <b>x</b><img src=a.png alt=Home></a></p>", "2007111201@2:14"},
        {u"<p><a href=x><img src=a.png alt=Home>", "", u"</a></p>"},
        // Only the source's indentation around an icon: no text to speak of.
        {u"<p><a href=x aria-label=Print>", "", u"  <i class=\"fa fa-print\"></i>\n</a></p>"},
        {u"<p><span> </span></p>", ""},
        {u"<p><a href=x><span><img src=a.png alt=Home></span> Home</a></p>", ""},
        {u"<p><a href=x>Home <img src=a.png alt=x></a></p>", ""},
        {u"<p><a href=x> Home <img src=a.png alt=x></a></p>", "2007111201@2:14"},
        // Block-level content in a link, but not inside foreign content.
        {u"<a href=x> <div>Home</div></a>", ""},
        {u"<a href=x> <span><h2>Home</h2></span></a>", ""},
        {u"<a href=x> <svg><p>Home</p></svg></a>", "2007111201@2:11"},
        // Other elements.
        {u"<p><span> x</span></p>", "2007111200@2:10"},
        {u"<p><span>x </span></p>", "2007111210@2:10"},
        {u"<table><tr><td>&#32;x</td></table>", "2007111200@2:16"},
        {u"<table><tr><td>&amp;x</td></table>", ""},
        // References decoded at either end, and only there matter.
        {u"<p><span>x&#32;</span></p>", "2007111210@2:10"},
        {u"<p><span>x&#9;y&amp;</span></p>", ""},
        {u"<p><span>a&#32;b;</span></p>", ""},
        {u"<p><span>&amp;&#32;</span></p>", "2007111210@2:10"},
    };
    for (const auto &c : cases) {
        checkBody(c.first, c.second);
        EXPECT_EQ(whitespaceFindings(), c.found) << u8(std::u16string_view(c.first)) << "\n" << allTexts();
    }
}

// The text after the long one must be neither cut nor padded with leftovers. The spans with z and
// w have no white space, so a finding there would come from an earlier element's text. Adding 1
// turns the zero-based index of "y " into a column.
TEST_F(EdgeWhitespaceTest, ALongTextAndShortOnesAfterIt)
{
    // Each element's own text is read, however long the one before it was.
    const std::u16string line =
        u"<p><span> " + std::u16string(5000, u'x') + u"</span><span>y </span><span>z</span><span>w</span></p>";
    checkBody(line);
    EXPECT_EQ(whitespaceFindings(), "2007111200@2:10 2007111210@2:" + std::to_string(line.find(u"y ") + 1));
}

TEST_F(EdgeWhitespaceTest, BothEdgesAndTheExtendedWording)
{
    // White space at both edges gives one text under the begin id, and a separate counter ending
    // in "_andends" is used. The plain counter remains unset, hence -999.
    checkBody(u"<p><a href=x> Home </a></p>");
    EXPECT_EQ(withId(kLinkBegins).text,
              "[118] The link text of the \"a\" element begins and ends with whitespace. This may not be wanted. This "
              "message is displayed up to 10 times.");
    EXPECT_EQ(intVariable(u"beginswithwhitespacea2007111201_msgcount_andends"), 1);
    EXPECT_EQ(intVariable(u"beginswithwhitespacea2007111201_msgcount"), -999);

    // An image at the end: the text only begins with white space.
    checkBody(u"<p><a href=x> Home <img src=a.png alt=x></a></p>");
    // The 62 characters reach just past the full stop after "whitespace", so the "begins and ends"
    // wording could not pass.
    EXPECT_EQ(withId(kLinkBegins).text.substr(0, 62),
              "[118] The link text of the \"a\" element begins with whitespace.");
    EXPECT_EQ(intVariable(u"beginswithwhitespacea2007111201_msgcount"), 1);

    // For elements other than links the limit in the text is 5, not 10.
    option(optflag::kExtendedMessages);
    checkBody(u"<p><span> x</span></p>");
    EXPECT_EQ(withId(kTextBegins).text,
              "[118] The text content of the \"span\" element begins with whitespace. While technically allowable, "
              "this whitespace may not be wanted. Note: Newlines (line breaks) are considered whitespace. This "
              "message is displayed up to 5 times.");
}

// The document is written out here because checkBody has a fixed title. The text of the title
// starts at column 35, after 34 characters of markup. Titles get the longer wording even though
// extended messages are off.
TEST_F(EdgeWhitespaceTest, TitleTextGetsItsOwnIds)
{
    result = run({.lines = {u"<!DOCTYPE html><html><head><title> Page</title></head><body><p>x</p></body></html>"}});
    EXPECT_EQ(whitespaceFindings(), "2007111202@1:35");
    EXPECT_EQ(withId(kTitleBegins).text.substr(0, 69),
              "[118] The text content of the \"title\" element begins with whitespace.");
    result = run({.lines = {u"<!DOCTYPE html><html><head><title>Page </title></head><body><p>x</p></body></html>"}});
    EXPECT_EQ(whitespaceFindings(), "2007111212@1:35");
    EXPECT_EQ(withId(kTitleEnds).text,
              "[118] The text content of the \"title\" element ends with whitespace. While technically allowable, this "
              "whitespace may not be wanted. Note: Newlines (line breaks) are considered whitespace. This message is "
              "displayed up to 5 times.");
}

// Six lower-case spans and one SPAN begin with a space. The counters use the name as written,
// giving 6 and 1, but the list stops at five for the id. The SPAN is first by its own counter and
// is still not listed, so the limit does not rest on that counter. The span ending in a space has
// another id and is not affected.
TEST_F(EdgeWhitespaceTest, RepeatLimitsPerTagNameAndId)
{
    checkBody(u"<p><span> 1</span><span> 2</span><span> 3</span><span> 4</span><span> 5</span><span> 6</span>"
              u"<span>7 </span><SPAN> 8</SPAN></p>");
    // The text says "up to 5 times": five of the kind are listed, whatever the tag's case; the
    // counters still count every element.
    EXPECT_EQ(allWithId(kTextBegins).size(), 5u) << allTexts();
    EXPECT_EQ(allWithId(kTextEnds).size(), 1u);
    EXPECT_EQ(intVariable(u"beginswithwhitespacespan2007111200_msgcount"), 6);
    EXPECT_EQ(intVariable(u"beginswithwhitespaceSPAN2007111200_msgcount"), 1);

    std::u16string links = u"<p>";
    // One link more than the limit of ten.
    for (int i = 0; i < 11; ++i)
        links += u"<a href=x> x</a>";
    checkBody(links + u"</p>");
    EXPECT_EQ(allWithId(kLinkBegins).size(), 10u);
}

TEST_F(EdgeWhitespaceTest, ProgramFlag118SwitchesTheCheckOff)
{
    programFlag(118, false);
    checkBody(u"<p><a href=x> Home</a><span> x</span></p>");
    EXPECT_EQ(whitespaceFindings(), "");
    // The counter was not even created, so the flag stops the check before it counts anything.
    EXPECT_EQ(intVariable(u"beginswithwhitespacea2007111201_msgcount"), -999);
}

// A start-tag program runs before the element's text is known. The refused call ends the program,
// and $after is not set.
TEST_F(EdgeWhitespaceTest, OutsideEndTagProgramsTheCheckIsRefused)
{
    onStartTag(u"p", u"runProgram(42); $after = 1;");
    checkBody(u"<p> x</p>");
    EXPECT_EQ(intVariable(u"after"), -999);
}

// --- 51: colour attributes of the body element

constexpr int32_t kPartialWcag20 = 2011032202;
// Both ids stand for the same finding; the WCAG 2 form is an error, the older one a warning.
constexpr int32_t kPartialOlder = 2011032203;

class BodyColoursTest : public TextChecksTest {
protected:
    void SetUp() override
    {
        TextChecksTest::SetUp();
        onStartTag(u"body", u"runProgram(51);");
    }

    void bodyTag(std::u16string_view tag)
    {
        result =
            run({.lines = {u"<!DOCTYPE html><html><head><title>t</title></head>", tag, u"<p>x</p></body></html>"}});
    }

    // Both forms share this text, and the WCAG 2 form adds its citation and link after it.
    static constexpr char kText[] =
        "At least one color attribute was used. If one color attribute is used, then all color attributes should be "
        "used in order to avoid possible contrast problems and conflicts with default user color settings. The color "
        "attributes for the \"body\" element are: \"alink\", \"bgcolor\", \"link\", \"text\", and \"vlink\".";
};

// Only a mixture is reported: all five attributes, or none of them, pass. The finding stands at
// the name of the last colour attribute in source order, so in "<body bgcolor=white text=black>"
// it is at column 21, and with the two swapped it is at 18, where bgcolor begins.
TEST_F(BodyColoursTest, SomeColoursOnlyAreReportedAtTheLastOne)
{
    option(optflag::kAccessibility);
    option(optflag::kWcag20);
    option(optflag::kWcag20LevelAA);
    const struct {
        const char16_t *tag;
        std::string found;
    } cases[] = {
        {u"<body bgcolor=white text=black>", "2011032202@2:21"},
        {u"<body TEXT=black bgcolor=white>", "2011032202@2:18"},
        {u"<body vlink=red>", "2011032202@2:7"},
        {u"<body bgcolor=white text=black link=blue alink=red vlink=purple>", ""},
        {u"<body class=x>", ""},
    };
    for (const auto &c : cases) {
        bodyTag(c.tag);
        EXPECT_EQ(placed({kPartialWcag20, kPartialOlder}), c.found) << u8(std::u16string_view(c.tag));
    }
    bodyTag(u"<body bgcolor=white text=black>");
    const PostedMessage m = withId(kPartialWcag20);
    EXPECT_EQ(m.text, std::string(kText) +
                          " [AA, 1.4.3; F24]. Visit https://www.w3.org/TR/WCAG20-TECHS/F24.html for more information.");
    EXPECT_EQ(m.type, msgtype::kError);
    EXPECT_EQ(m.category, "WCAG 2.1 (Level AA)");

    // Accessibility stays on, so the finding changes its form and severity and does not vanish.
    option(optflag::kWcag20, false);
    bodyTag(u"<body bgcolor=white text=black>");
    EXPECT_EQ(placed({kPartialWcag20, kPartialOlder}), "2011032203@2:21");
    const PostedMessage older = withId(kPartialOlder);
    EXPECT_EQ(older.text, kText);
    EXPECT_EQ(older.type, msgtype::kWarning);
    EXPECT_EQ(older.category, "General Accessibility");
}

// The colour is stored as one number with red in the highest byte. In the short form each digit is
// doubled, so "#0a0" becomes 0x00AA00. Colour names match in any case, and "&#35;" is decoded to
// "#" before the value is read. An unknown name or a missing bgcolor leaves the variable unset,
// which reads as -999.
TEST_F(BodyColoursTest, BackgroundColourIsRecordedWhateverTheOptions)
{
    const struct {
        const char16_t *tag;
        int32_t value;
    } cases[] = {
        {u"<body bgcolor=\"#ffffff\">", 0xFFFFFF}, {u"<body bgcolor=\"#0a0\">", 0x00AA00},
        {u"<body BGCOLOR=Red>", 0xFF0000},         {u"<body bgcolor=\"&#35;102030\">", 0x102030},
        {u"<body bgcolor=nocolour>", -999},        {u"<body text=black>", -999},
    };
    for (const auto &c : cases) {
        bodyTag(c.tag);
        EXPECT_EQ(intVariable(u"bodybgcolorvalue"), c.value) << u8(std::u16string_view(c.tag));
        // These tags have a single colour attribute and would be reported with accessibility on,
        // so the empty result shows that recording and reporting are independent.
        EXPECT_EQ(placed({kPartialWcag20, kPartialOlder}), "") << "accessibility checks are off";
    }
}

} // namespace
} // namespace vtl::test
