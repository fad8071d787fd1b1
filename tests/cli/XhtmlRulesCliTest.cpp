// XHTML5 pages (an XML declaration before the HTML5 DOCTYPE, or a file named .xhtml), custom
// elements and the notes on newer character references, as the vantrel host checks them with the
// shipped configuration and the default options.
#include "CliOutputUtil.h"
#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

const char *const kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const char *const kHtml5Head = "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n"
                               "<head><meta charset=\"utf-8\" /><title>Page</title></head>\n<body>\n";
const char *const kEnd = "\n</body>\n</html>\n";
const char *const kHandedToNsgmls = "[2006072400]";

struct XhtmlCase {
    const char *label;
    const char *extension;
    std::string document;
    int errors;
    int warnings;
    const char *finding; // a text one of the file's lines holds; nullptr: none asked
    const char *absent;  // a text none of them holds; nullptr: none asked
};

std::string xhtmlPage(bool declaration, const std::string &body)
{
    return (declaration ? kXmlDeclaration : "") + std::string(kHtml5Head) + body + kEnd;
}

class XhtmlRulesCliTest : public ::testing::Test {
protected:
    // Checks every document in one run of the host and compares each one's summary and findings.
    void checkAll(const std::vector<XhtmlCase> &cases)
    {
        std::vector<std::string> argv{
            "env",  "VANTREL_HOME=" + dir.file("home"),           "LANG=en_US.UTF-8", "sh",
            "-c",   "exec \"$@\" </dev/null >\"$0\" 2>/dev/null", dir.file("stdout"), VANTREL_BINARY_DIR "/bin/vantrel",
            "check"};
        std::vector<std::string> files;
        for (size_t i = 0; i < cases.size(); ++i) {
            files.push_back(dir.file("page" + std::to_string(i) + "." + cases[i].extension));
            std::ofstream(files.back(), std::ios::binary) << cases[i].document;
            argv.push_back(files.back());
        }
        ProcessOptions options;
        options.timeoutMs = 120000;
        ASSERT_TRUE(runProcess(argv, options).exited);
        const std::string out = cliFileText(dir.file("stdout"));
        for (size_t i = 0; i < cases.size(); ++i) {
            const XhtmlCase &c = cases[i];
            const std::vector<std::string> lines = cliLinesOf(out, files[i]);
            std::string all;
            for (const std::string &line : lines)
                all += line + "\n";
            SCOPED_TRACE(std::string(c.label) + "\n" + c.document + "\n" + all);
            const std::string summary = files[i] + ": " + std::to_string(c.errors) +
                                        (c.errors == 1 ? " error, " : " errors, ") + std::to_string(c.warnings) +
                                        (c.warnings == 1 ? " warning," : " warnings,");
            EXPECT_NE(all.find(summary), std::string::npos);
            if (c.finding) {
                EXPECT_NE(all.find(c.finding), std::string::npos) << c.finding;
            }
            if (c.absent) {
                EXPECT_EQ(all.find(c.absent), std::string::npos) << c.absent;
            }
        }
    }

    TempDir dir;
};

// A page that begins with an XML declaration is read by the engine when its DOCTYPE names html or
// its root is html; any other XML document still goes to the external SGML parser.
TEST_F(XhtmlRulesCliTest, PagesWithAnXmlDeclarationAreCheckedByTheEngine)
{
    const std::string xhtml10 = std::string(kXmlDeclaration) +
                                "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
                                "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head><title>Page</title>"
                                "</head>\n<body>\n<p>A <b>page</b>.</p>\n</body>\n</html>\n";
    const std::string noDoctype = std::string(kXmlDeclaration) +
                                  "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head><title>Page"
                                  "</title></head>\n<body>\n<p>A <foo>page</foo>.</p>\n</body>\n</html>\n";
    const std::string feed = std::string(kXmlDeclaration) + "<rss version=\"2.0\">\n<channel></channel>\n</rss>\n";
    std::vector<XhtmlCase> cases = {
        {"valid XHTML5 page, .html", "html", xhtmlPage(true, "<p>A page.<br />Two lines.</p>"), 0, 0, nullptr,
         kHandedToNsgmls},
        {"valid XHTML5 page, .xhtml", "xhtml", xhtmlPage(true, "<p>A page.</p>"), 0, 0, nullptr, kHandedToNsgmls},
        // An unknown element: not valid, and no phrasing content either.
        {"the engine's own findings", "html", xhtmlPage(true, "<p>A <foo>page</foo>.</p>"), 2, 0,
         "The \"foo\" element is not valid", kHandedToNsgmls},
        {"XHTML 1.0", "html", xhtml10, 0, 0, nullptr, kHandedToNsgmls},
        {"html root without a DOCTYPE", "html", noDoctype, 2, 0, "The \"foo\" element is not valid", kHandedToNsgmls},
    };
    // nsgmls reads it without a document type, where the kernel keeps nsgmls to its own files
    // (elsewhere no document goes to it unasked).
    if (landlockAbi() >= 1)
        cases.push_back({"another XML document", "html", feed, 1, 0, kHandedToNsgmls, nullptr});
    checkAll(cases);
}

// The XML syntax applies to HTML5 pages written in it (an XML declaration, or the .xhtml name),
// and only to them.
TEST_F(XhtmlRulesCliTest, TheXmlSyntaxAppliesToXhtml5PagesOnly)
{
    const std::string br = "<p>One<br>two</p>";
    const std::string upper = "<p><IMG src=\"a.png\" alt=\"A cat\" /></p>";
    const std::string boolean = "<form action=\"go\"><p><input name=\"q\" disabled /></p></form>";
    const char *const unclosed = "[2026121458]";
    const char *const caseError = "does not match (with case-sensitivity)";
    const char *const noValue = "The \"disabled\" attribute for this \"input\" element has a missing value.";
    checkAll({
        {"br not closed, XML declaration", "html", xhtmlPage(true, br), 1, 0,
         "The \"br\" element is empty: in an XHTML document its start tag must be closed with \"/>\" (like <br />). "
         "[2026121458]",
         nullptr},
        {"br not closed, .xhtml", "xhtml", xhtmlPage(false, br), 1, 0, unclosed, nullptr},
        {"br not closed, .html", "html", xhtmlPage(false, br), 0, 0, nullptr, unclosed},
        {"br not closed, .xhtml without a DOCTYPE", "xhtml",
         "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head><title>Page</title></head>\n"
         "<body>\n" +
             br + kEnd,
         1, 0, unclosed, nullptr},
        {"closed empty elements", "xhtml", xhtmlPage(false, "<p>One<br />two</p><hr/>"), 0, 0, nullptr, nullptr},
        {"upper-case name, .xhtml", "xhtml", xhtmlPage(false, upper), 1, 0, caseError, nullptr},
        {"upper-case name, .html", "html", xhtmlPage(false, upper), 0, 0, nullptr, caseError},
        {"attribute without a value, XML declaration", "html", xhtmlPage(true, boolean), 1, 0, noValue, nullptr},
        {"attribute without a value, .html", "html", xhtmlPage(false, boolean), 0, 0, nullptr, noValue},
    });
}

// Valid custom element names and the character references that HTML5 added are valid HTML: no
// warning. Names that are no custom element names are still errors.
TEST_F(XhtmlRulesCliTest, CustomElementsAndNewerReferencesDrawNoWarning)
{
    const char *const html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head><title>Page</title></head>\n<body>\n";
    auto page = [&](const std::string &body) { return html + body + "\n</body>\n</html>\n"; };
    checkAll({
        {"custom elements", "html",
         page("<my-widget>A</my-widget><my-widget>B</my-widget><x-foo-bar title=\"t\">C</x-foo-bar>"), 0, 0, nullptr,
         "custom element"},
        {"custom element in the XML syntax", "xhtml", xhtmlPage(false, "<my-widget>A</my-widget>"), 0, 0, nullptr,
         "custom element"},
        {"no hyphen", "html", page("<mywidget>A</mywidget>"), 1, 0, "The \"mywidget\" element is not valid", nullptr},
        // Their note on older browsers is of the HTML5 compatibility category: not listed by default.
        {"newer references", "html", page("<p>A&NewLine;B &check; &bigstar; &apos;</p>"), 0, 0, nullptr,
         "character reference is a new HTML5 reference"},
        // The attribute programs of the link before it do not run again for the unknown element.
        {"unknown element after a link", "html", page("<p><a href=\"#x\" id=\"x\">go</a></p><mywidget>y</mywidget>"), 1,
         0, "The \"mywidget\" element is not valid", "generated an error while executing"},
    });
}

} // namespace
} // namespace vtl::test
