// The compiled-in checks as the shipped configuration attaches them to tags, attributes, text and
// the ends of a document: each document is checked by the vantrel host, as a user runs it.
#include "CliOutputUtil.h"
#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

const char *const kHtml5 = "<!DOCTYPE html><html lang=\"en\"><head><title>Test</title></head><body>";
const char *const kShippedHtml4Strict =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">"
    "<html lang=\"en\"><head><title>Test</title></head><body>";
const char *const kShippedXhtml10Strict =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"><html xmlns=\"http://www.w3.org/1999/xhtml\" "
    "lang=\"en\"><head><title>Test</title>";

struct ShippedCase {
    std::string document;
    int errors;          // located errors the document must draw
    int warnings;        // located warnings
    const char *finding; // a text one of its findings holds ("!" first: that none holds); nullptr: none asked
};

int countLocated(const std::vector<std::string> &lines, const std::string &file, const char *kind)
{
    const std::regex located(std::regex_replace(file, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                             ":[0-9]+(:[0-9]+)?: " + kind + ": ");
    int count = 0;
    for (const std::string &line : lines)
        count += std::regex_search(line, located) ? 1 : 0;
    return count;
}

class ShippedChecksCliTest : public ::testing::Test {
protected:
    // Checks every document in one run of the host and compares each one's findings.
    void checkAll(const std::vector<ShippedCase> &cases)
    {
        std::vector<std::string> argv{
            "env",  "VANTREL_HOME=" + dir.file("home"),           "LANG=en_US.UTF-8", "sh",
            "-c",   "exec \"$@\" </dev/null >\"$0\" 2>/dev/null", dir.file("stdout"), VANTREL_BINARY_DIR "/bin/vantrel",
            "check"};
        std::vector<std::string> files;
        for (size_t i = 0; i < cases.size(); ++i) {
            files.push_back(dir.file("doc" + std::to_string(i) + ".html"));
            std::ofstream(files.back(), std::ios::binary) << cases[i].document;
            argv.push_back(files.back());
        }
        ProcessOptions options;
        options.timeoutMs = 120000;
        ASSERT_TRUE(runProcess(argv, options).exited);
        const std::string out = cliFileText(dir.file("stdout"));
        for (size_t i = 0; i < cases.size(); ++i) {
            const ShippedCase &c = cases[i];
            const std::vector<std::string> lines = cliLinesOf(out, files[i]);
            std::string shown;
            for (const std::string &line : lines)
                shown += line + "\n";
            EXPECT_EQ(countLocated(lines, files[i], "error"), c.errors) << c.document << "\n" << shown;
            EXPECT_EQ(countLocated(lines, files[i], "warning"), c.warnings) << c.document << "\n" << shown;
            if (c.finding && *c.finding == '!') {
                EXPECT_EQ(shown.find(c.finding + 1), std::string::npos) << c.document << "\n" << shown;
            } else if (c.finding) {
                EXPECT_NE(shown.find(c.finding), std::string::npos) << c.document << "\n" << shown;
            }
        }
    }

    TempDir dir;
};

TEST_F(ShippedChecksCliTest, IdAndMapReferencesAreCheckedAtTheDocumentEnd)
{
    const std::string h = kHtml5;
    checkAll({
        {h + "<p><a href=\"#here\">in</a> <a href=\"other.html#elsewhere\">out</a> <a href=\"#top\">top</a></p>"
             "<h2 id=\"here\">Here</h2>",
         0, 0, nullptr},
        {h + "<p><a href=\"#%C3%A9t%C3%A9\">Summer</a> <a href=\"#old\">Old</a></p><h2 id=\"\xC3\xA9t\xC3\xA9\">Summer</h2>"
             "<p><a name=\"old\">Old</a></p>",
         0, 1, "warning: The \"name\" attribute for the \"a\" element is obsolete in HTML5."},
        // HTML lets a fragment name no element: advice.
        {h + "<p><a href=\"#nowhere\">in</a></p>", 0, 1,
         "warning: Bad reference. Does this document contain an element with an ID of \"nowhere\"?"},
        {h + "<p><a href=\"#Intro\">in</a></p><h2 id=\"intro\">Intro</h2>", 0, 1,
         "Note: A case-insensitive match with \"intro\" was found, but IDs should match case-sensitively."},
        {h + "<p><label for=\"given\">Name</label> <input id=\"given\"></p>", 0, 0, nullptr},
        {h + "<p><label for=\"nope\">Name</label></p>", 1, 0,
         "Bad reference. The \"nope\" ID reference for this \"label\" tag appears to reference a nonexistent "
         "labelable element."},
        // ARIA ignores an id no element has; a name on a "div" needs a role that takes one.
        {h + "<p id=\"a\">Label</p><div role=\"group\" aria-labelledby=\"a b\">Box</div>", 0, 1,
         "the \"aria-labelledby\" attribute appears to reference a nonexistent element with an ID of \"b\"."},
        {h + "<svg><circle id=\"dot\" r=\"1\"></circle></svg><p><a href=\"#dot\">dot</a></p>", 0, 0, nullptr},
        {h + "<p><img usemap=\"#m\" src=\"a.png\" alt=\"Map\"></p><map name=\"m\"></map>", 0, 0, nullptr},
        {h + "<p><img usemap=\"#q\" src=\"a.png\" alt=\"Map\"></p><map name=\"m\"></map>", 1, 0,
         "This map reference appears to specify a nonexistent map with the name \"q\"."},
    });
}

TEST_F(ShippedChecksCliTest, TagProgramsRunTheirChecks)
{
    const std::string h = kHtml5;
    checkAll({
        {"<!DOCTYPE html><html lang=\"en\"><head></head><body><p>Text</p></body></html>", 1, 0,
         "error: The \"title\" element must be used at least once in this \"head\" section."},
        {h + "<form action=\"a\"><form action=\"b\"></form></form>", 1, 0,
         "error: The \"form\" tag is nested in another \"form\" tag and cannot be nested."},
        {h + "<p><img src=\"picture.bmp\" alt=\"A view of the harbour\"></p>", 0, 1, "warning: [5] BMP is a bitmap"},
        // The attribute itself is obsolete in HTML5 as well: a warning of its own.
        {h + "<table bgcolor=\"ButtonFace\"><tr><td>Cell</td></tr></table>", 0, 2,
         "warning: [1] The \"ButtonFace\" color name"},
        {h + "<h2></h2><p>Text</p>", 0, 1, "warning: This \"h2\" heading element contains no detectable text."},
        // The content model reports it; the older checks stay quiet in HTML5.
        {h + "<span><div>Block</div></span>", 1, 0, "error: The \"div\" element cannot be used here (in \"span\")"},
        {h + "<ul><li>Item</li><script></script></ul><p>Text <span lang=\"fr\">bonjour</span></p>", 0, 0, nullptr},
        // Omitted head and body tags: the text is in the body, not in the head.
        {"<!DOCTYPE html><title>Test</title><section>Text</section>", 0, 0, nullptr},
        // Links of every kind pass through their attribute programs without an error.
        {"<!DOCTYPE html><html lang=\"en\"><head><title>Links</title><link rel=\"stylesheet\" href=\"a.css\">"
         "<script src=\"a.js\"></script></head><body><video poster=\"p.jpg\" src=\"v.mp4\"></video>"
         "<blockquote cite=\"https://example.com/\"><p>Quote</p></blockquote><object data=\"a.svg\"></object>"
         "<form action=\"send\"><p><input type=\"image\" src=\"go.jpg\" alt=\"Go\"></p></form>"
         "<iframe src=\"f.html\" title=\"Frame\"></iframe><audio src=\"a.ogg\"></audio></body></html>",
         0, 0, nullptr},
        // The class and id come from the element tree; with them an empty element is a hook of
        // style sheets, scripts or links, and only the empty heading is noted.
        {h + "<h1 class=\"x\" id=\"y\"></h1><p>Text <b class=\"x\" id=\"z\"></b></p>", 0, 1,
         "warning: This \"h1\" heading element (with class=\"x\", id=\"y\") contains no detectable text"},
        {h + "<p>Text <b class=\"x\" id=\"y\"></b> <b></b></p>", 0, 0, "message: This \"b\" element contains no text"},
    });
}

// The checks that read the element tree at an end tag or at the document's end, and those of
// anchors and class values, as the shipped configuration runs them.
TEST_F(ShippedChecksCliTest, ElementTreeChecksRunAtTheirTags)
{
    const std::string h = kHtml5;
    const std::string figure = "<figure><img src=\"a.png\" alt=\"x\"></figure>";
    const std::string noCaption =
        "message: The \"figure\" element does not contain an optional \"figcaption\" element. The \"figcaption\" "
        "element can be used as the first or last child of a \"figure\" element to provide a caption or legend. This "
        "message is displayed up to 3 times. [2011090803]";
    checkAll({
        {h + "<p><progress value=\"5\"></progress></p>", 1, 0,
         "error: The value of the \"value\" attribute must be equal to or less than 1.0 because the \"max\" "
         "attribute is omitted (or has an invalid value).\n"},
        {h + "<p><progress value=\"5\" max=\"10\"></progress></p>", 0, 0, nullptr},
        {h + "<p><meter low=\"0.8\" high=\"0.2\"></meter></p>", 2, 0,
         "error: The value of the \"low\" attribute (0.80) must be less than or equal to the value of the \"high\" "
         "attribute (0.20).\n"},
        {h + "<p><meter low=\"0.8\" high=\"0.2\"></meter></p>", 2, 0,
         "error: The \"meter\" element must have a \"value\" attribute. The value attribute specifies the current "
         "value that the meter/gauge indicates and must be a valid floating-point number.\n"},
        {h + "<p><label for=\"usr\">Name</label><input id=\"user\"></p>", 1, 0,
         "error: Bad reference. The \"usr\" ID reference for this \"label\" tag appears to reference a nonexistent "
         "labelable element. Note: IDs are treated as being case-sensitive and \"input\" elements with "
         "type=\"hidden\" are not labelable. [2009101402]"},
        {h + "<p><label for=\"user\">Name</label></p><p><input id=\"user\"></p>", 0, 0, nullptr},
        {h + "<p><a href=\"#nowhere\">x</a></p>", 0, 1,
         "warning: Bad reference. Does this document contain an element with an ID of \"nowhere\"?"},
        {h + "<p><a href=\"#caf%C3%A9\">x</a></p><h2 id=\"caf\xC3\xA9\">C</h2>", 0, 0, nullptr},
        {h + "<dl><dd>x</dd></dl>", 1, 0,
         "error: Name-value groups must start with one or more names (\"dt\" elements). \"dd\" is not allowed "
         "here. Is there a missing \"dt\" element? More: The \"dl\" element must contain zero or more name-value "
         "groups."},
        {h + "<dl><dt>a</dt><dd>1</dd><dt>a</dt><dd>2</dd></dl>", 0, 1,
         ":1:95: warning: The \"dt\" element contains a name (\"a\") that has already been used. Within a single "
         "\"dl\" element, there should not be more than one \"dt\" element for each name. [2019061706]"},
        {h + figure + figure + figure + figure, 0, 0, noCaption.c_str()},
        {h + "<p class=\"color:red\">x</p>", 0, 1,
         "warning: It appears that style declaration(s) may be contained in the value of the \"class\" attribute. "
         "Perhaps this \"class\" attribute should be \"style\" instead? Style declarations should not be in "
         "\"class\" attributes. [2012013102]"},
        {h + "<p class=\"a:b\">x</p>", 0, 0, nullptr},
        {h + "<table><tr><th id=\"h1\">A</th></tr><tr><td headers=\"h1 h2\">x</td></tr></table>", 1, 0,
         "error: The table header cell name \"h2\" referenced by the \"headers\" attribute has not been assigned "
         "to a header cell (\"th\") in this table. The valid header IDs for this table include: \"h1\". Perhaps "
         "the cell name is misspelled"},
        {h + "<table><tr><td headers=\"h1\">x</td></tr><tr><th id=\"h1\">A</th></tr></table>", 0, 0, nullptr},
    });
    // Three of the four figures are reported.
    const std::string page = h + figure + figure + figure + figure;
    std::ofstream(dir.file("figures.html"), std::ios::binary) << page;
    ProcessOptions options;
    options.timeoutMs = 120000;
    ASSERT_TRUE(runProcess({"env", "VANTREL_HOME=" + dir.file("home"), "sh", "-c", "exec \"$@\" >\"$0\" 2>/dev/null",
                            dir.file("figures.txt"), VANTREL_BINARY_DIR "/bin/vantrel", "check",
                            dir.file("figures.html")},
                           options)
                    .exited);
    const std::string out = cliFileText(dir.file("figures.txt"));
    size_t count = 0;
    for (size_t at = out.find(noCaption); at != std::string::npos; at = out.find(noCaption, at + 1))
        ++count;
    EXPECT_EQ(count, 3u) << out;
}

TEST_F(ShippedChecksCliTest, TheSpellCheckerFollowsTheLanguageOfTheText)
{
    const char *const words = "<title>Spelling</title><p>Colour neighbour";
    checkAll({
        {std::string("<!DOCTYPE html><html lang=\"en-US\">") + words + "</p>", 0, 0,
         "warning: Possibly misspelled words (2, 2 unique): Colour (1x), neighbour (1x)."},
        {std::string("<!DOCTYPE html><html lang=\"en-GB\">") + words + "</p>", 0, 0, "!misspelled"},
        {std::string("<!DOCTYPE html><html lang=\"en-AU\">") + words + "</p>", 0, 0, "!misspelled"},
        {std::string("<!DOCTYPE html><html lang=\"en-GB\">") + words + " <span lang=\"en-US\">colour</span></p>", 0, 0,
         "Possibly misspelled word (1, 1 unique): colour (1x)."},
        {std::string("<!DOCTYPE html><html lang=\"en\">") + words + " <span lang=\"de\">Strasse</span></p>", 0, 0,
         "warning: Possibly misspelled words (2, 2 unique): Colour (1x), neighbour (1x)."},
    });
}

// Markup of real pages that HTML allows and the Nu HTML checker takes without an error.
TEST_F(ShippedChecksCliTest, MarkupThatHtmlAllowsDrawsNoError)
{
    const std::string h = kHtml5, xhtml = kShippedXhtml10Strict;
    checkAll({
        // RDFa on any element, with term, CURIE and IRI lists and prefix pairs.
        {"<!DOCTYPE html><html lang=\"en\" prefix=\"og: https://ogp.me/ns#\"><head><title>Test</title>"
         "<meta property=\"og:title\" content=\"Test\"></head><body><div vocab=\"https://schema.org/\" "
         "typeof=\"Person\"><p><span property=\"name\">Jane</span> <span rel=\"knows\" resource=\"#bob\">Bob</span> "
         "<span property=\"schema:birthDate http://schema.org/birthDate\" datatype=\"xsd:date\">today</span> "
         "<a href=\"b.html\" rel=\"external nofollow\">Jane's page</a></p></div></body></html>",
         0, 0, nullptr},
        {h + "<p><span property=\"1st\">Jane</span></p>", 1, 0,
         "The \"property\" attribute for the \"span\" element has an invalid value \"1st\"."},
        // Elements of SVG named like obsolete HTML ones, and a script that closes itself.
        {h + "<svg width=\"10\" height=\"10\"><font horiz-adv-x=\"1\"><font-face font-family=\"x\"/>"
             "<missing-glyph/></font><image href=\"a.png\" width=\"1\" height=\"1\"/><script href=\"a.js\"/>"
             "<style type=\"text/x-other\">rect { fill: red; }</style><rect width=\"1\" height=\"1\"/></svg><p>Text</p>"
             "<script>let a = 1;</script>",
         0, 0, nullptr},
        // Paragraphs end where a term or a description begins.
        {h + "<dl><dt><p>Term</p><p>More</dt><dd>Description</dd></dl><dl><dt><p>One<p>Two<dd>Three</dl>", 0, 0,
         nullptr},
        // A cell that spans columns counts as that many.
        {h + "<table><tr><th colspan=\"2\">Head</th></tr><tr><td>a</td><td>b</td></tr></table>", 0, 0, nullptr},
        // An empty element of XHTML closed by its end tag.
        {xhtml + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></meta></head><body>"
                 "<p>a<br></br>b</p></body></html>",
         0, 2, "!2026121458"},
        {xhtml + "</head><body><p>a<br>b</p></body></html>", 1, 0,
         "The \"br\" element is empty: in an XHTML document its start tag must be closed with \"/>\""},
        // An AngularJS directive written as a data attribute; its bare name, which no standard
        // defines, is an error with that advice.
        {h + "<p data-ng-click=\"open()\" data-ng-bind=\"name\">Text</p>", 0, 0, nullptr},
        {h + "<p data-ng-click=\"open()\" ng-bind=\"name\">Text</p>", 1, 0,
         "use the attribute name \"data-ng-bind\" instead"},
    });
}

// Faults the checker sees, each at its line.
TEST_F(ShippedChecksCliTest, FaultsStandAtTheirLines)
{
    checkAll({
        // Text in a head that "</head>" ends; text ends a head whose end tag is left out.
        {"<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>Test</title>\nStray words\n</head>\n<body><p>Text</p>"
         "</body></html>",
         1, 0,
         ":4:1: error: Text is not allowed here. Because the text is contained in a \"head\" element, it must also be "
         "contained in a \"title\" element."},
        {"<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>Test</title>\nWords\n<p>Text</p></html>", 0, 0, nullptr},
        // An end tag inside an attribute value, found in the attributes the element tree keeps.
        {"<!DOCTYPE html>\n<html lang=\"en\"><head><title>Test</title></head><body>\n<div title=\"</div>\">Text", 1, 1,
         "Note: The end tag may be misplaced in the \"div\" element's value for the \"title\" attribute, which "
         "starts in line 3 at character 13 (is there a quoting error?)."},
        // A "<" that opens no tag is text: nothing after it is lost.
        {"<!DOCTYPE html>\n<html lang=\"en\"><head><title>Test</title></head><body>\n<pre>if x<0 then\nstop</pre>"
         "\n<p>Text</p></body></html>",
         1, 0, ":3:10: error: Found the character '<'"},
    });
}

// The sample page of the README's quick start shows an error, a warning and an accessibility
// comment.
TEST_F(ShippedChecksCliTest, SamplePageShowsWhatTheReadmeSays)
{
    std::ifstream in(VANTREL_SOURCE_DIR "/data/samples/example.html", std::ios::binary);
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(page.empty());
    checkAll({{page, 1, 1, "comment: This document uses accesskeys."}});
}

TEST_F(ShippedChecksCliTest, OlderDocumentTypesGetTheirOwnChecks)
{
    const std::string strict = kShippedHtml4Strict, xhtml = kShippedXhtml10Strict;
    checkAll({
        {strict + "<p><a href=\"x.html\"><span>Contact</span></a></p>", 0, 0, nullptr},
        {strict + "<div><a href=\"x.html\"><div>Block</div></a></div>", 0, 1,
         "warning: [56] The \"div\" element is contained in a \"a\" element"},
        // The content models of HTML5 stay out of the older document types: one error each.
        {strict + "<ul>Text<li>Item</li></ul>", 1, 1, "warning: Text was found in an \"ul\" element."},
        {strict + "<ul><li>Item</li><p>Text</p></ul>", 1, 0,
         "error: The \"ul\" element must contain either 0 or more \"li\" elements OR flow content, not a mix."},
        {xhtml + "<script type=\"text/javascript\" event=\"onload\"></script></head><body><p>Text</p></body></html>", 2,
         0, "The \"event\" and \"for\" attributes for the \"script\" element are valid HTML 4.01 attributes"},
    });
}

} // namespace
} // namespace vtl::test
