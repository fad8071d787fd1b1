// The rules of HTML 4.01 and XHTML 1.x that the shipped configuration states per document type:
// each document is checked by the vantrel host, and what it draws is compared per family.
#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test::legacyrules {
namespace {

// X10T_XML: XHTML 1.0 Transitional behind an XML declaration.
enum Family { H4S, H4T, H4F, X10S, X10T, X10F, X11, HTML5, X10T_XML };

// Everything of a document up to its body: the DOCTYPE, and the html and head elements.
std::string frameOf(Family family)
{
    static const char *const kDocTypes[] = {
        "HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\"",
        "HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\"",
        "HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html4/frameset.dtd\"",
        "html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"",
        "html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"",
        "html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd\"",
        "html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\"",
        "html",
    };
    if (family == X10T_XML)
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + frameOf(X10T);
    const bool xhtml = family >= X10S && family <= X11;
    const char *lang = family == X11 ? " xml:lang=\"en\"" : xhtml ? " lang=\"en\" xml:lang=\"en\"" : " lang=\"en\"";
    return std::string("<!DOCTYPE ") + kDocTypes[family] + ">\n<html" +
           (xhtml ? " xmlns=\"http://www.w3.org/1999/xhtml\"" : "") + lang + "><head><title>Test</title></head>\n";
}

struct LegacyCase {
    Family family;
    std::string rest;    // the document after its head
    int errors;          // located errors it must draw
    const char *finding; // a text its findings hold; nullptr: none asked
};

class LegacyRulesCliTest : public ::testing::Test {
protected:
    // All documents in one run of the host; each one's located errors and findings compared.
    void expectFindings(const std::vector<LegacyCase> &cases)
    {
        std::vector<std::string> argv{"env",
                                      "VANTREL_HOME=" + dir.file("home"),
                                      "sh",
                                      "-c",
                                      "exec \"$@\" </dev/null >\"$0\" 2>/dev/null",
                                      dir.file("stdout"),
                                      VANTREL_BINARY_DIR "/bin/vantrel",
                                      "check"};
        std::vector<std::string> files;
        for (size_t i = 0; i < cases.size(); ++i) {
            files.push_back(dir.file("legacy" + std::to_string(i) + ".html"));
            std::ofstream(files.back(), std::ios::binary) << frameOf(cases[i].family) << cases[i].rest << "\n";
            argv.push_back(files.back());
        }
        ProcessOptions options;
        options.timeoutMs = 120000;
        ASSERT_TRUE(runProcess(argv, options).exited);
        const std::string out = readFile(dir.file("stdout"));
        for (size_t i = 0; i < cases.size(); ++i) {
            std::string shown;
            int errors = 0;
            std::istringstream lines(out);
            for (std::string line; std::getline(lines, line);) {
                if (line.compare(0, files[i].size() + 1, files[i] + ":") != 0)
                    continue;
                shown += line + "\n";
                const std::string rest = line.substr(files[i].size() + 1);
                // A located error reads "<line>:<column>: error: ". The HTML5 content models
                // (2026121400) are not counted: whether they run here is not these rules' concern.
                const size_t kind = rest.find(": error: ");
                errors += kind != std::string::npos && rest.find_first_not_of("0123456789:") == kind + 1 &&
                                  rest.find("[2026121400]") == std::string::npos
                              ? 1
                              : 0;
            }
            const LegacyCase &c = cases[i];
            EXPECT_EQ(errors, c.errors) << frameOf(c.family) << c.rest << "\n" << shown;
            if (c.finding) {
                EXPECT_NE(shown.find(c.finding), std::string::npos) << frameOf(c.family) << c.rest << "\n" << shown;
            }
        }
    }

    TempDir dir;
};

std::string body(const std::string &content)
{
    return "<body>" + content + "</body></html>";
}

TEST_F(LegacyRulesCliTest, ValidDocumentsOfEachFamilyDrawNoError)
{
    const std::string frames = "<frameset cols=\"50%,50%\"><frame src=\"a.html\"%s><frame src=\"b.html\"%s>"
                               "<noframes><body><p>No frames.</p></body></noframes></frameset></html>";
    auto frameset = [&](const char *end) {
        std::string text = frames;
        for (size_t at; (at = text.find("%s")) != std::string::npos;)
            text.replace(at, 2, end);
        return text;
    };
    expectFindings({
        {H4S,
         body("<h1>Title</h1><p>Text <a href=\"a.html\">link</a> <img src=\"a.png\" alt=\"A\"></p>"
              "<ul><li>one</li></ul><table summary=\"s\"><tr><td>cell</td></tr></table>"
              "<form action=\"f\"><p><input type=\"text\" name=\"q\"></p></form>"
              "<script type=\"text/javascript\"></script>"),
         0, nullptr},
        {H4T, body("Text <center>c</center> <font color=\"red\">f</font> <a href=\"a.html\" target=\"_top\">t</a>"), 0,
         nullptr},
        {H4F, frameset(""), 0, nullptr},
        {X10S, body("<div><p>Text<br /></p><dl><dt>t</dt><dd>d</dd></dl></div>"), 0, nullptr},
        {X10T, body("Text <u>u</u> <iframe src=\"a.html\"></iframe>"), 0, nullptr},
        {X10F, frameset(" /"), 0, nullptr},
        {X11, body("<div>Text <a href=\"a.html\">a</a><ruby><rb>A</rb><rt>a</rt></ruby></div>"), 0, nullptr},
    });
}

TEST_F(LegacyRulesCliTest, ElementsTheDocumentTypeDoesNotDefine)
{
    expectFindings({
        // Strict: text directly in body and "center" are errors; Transitional allows both.
        {H4S, body("Text"), 2, "Text cannot be directly contained in \"body\"."},
        // The engine's strict check speaks where the DOCTYPE says "strict", and the HTML5 checks on
        // the elements HTML5 brought (errors in strict types, warnings in the others).
        {H4S, body("<center><p>c</p></center>"), 1,
         "error: [76] The \"center\" element should not be used in a strict HTML 4.0/4.01 document. Style sheets "
         "should be used instead of this element. Note that you may want to consider using a different DOCTYPE"},
        {H4T, body("Text <center>c</center>"), 0, nullptr},
        {X10S, body("<div><u>u</u></div>"), 1,
         "error: [83] The \"u\" element should not be used in a strict XHTML 1.0"},
        {X10T, body("<section><p>s</p></section>"), 0,
         "warning: The HTML5 element \"section\" was used but this does not appear to be an HTML5 document. This "
         "message is displayed only once. [2009092401]"},
        {X10S, body("<div><section><p>s</p></section></div>"), 1, "[2014041800]"},
        // An XML declaration keeps the page with the engine's own checks.
        {X10T_XML, body("<section><p>s</p></section>"), 0, "[2009092401]"},
        {H4T, body("<p><video src=\"v.webm\"></video></p>"), 0, "[2009092401]"},
        // The frameset types hold a frameset in place of the body.
        {H4F, body("<p>x</p>"), 1,
         "The \"body\" element is not allowed here (as a child of the \"html\" element). The \"html\" element must "
         "contain only the following child elements: \"frameset\" and \"head\". [2026121461]"},
        {H4T, "<frameset cols=\"100%\"><frame src=\"a.html\"></frameset></html>", 2, "[2026121460]"},
        {X11, body("<div><iframe src=\"a.html\"></iframe></div>"), 1,
         "error: [74] The \"iframe\" element should not be used in an XHTML 1.1 document. Note that you may want"},
        {X10T, body("<p><ruby><rb>A</rb><rt>a</rt></ruby></p>"), 3, "the \"ruby\" element cannot be used"},
        {HTML5, body("<section><p>s</p></section>"), 0, nullptr},
    });
}

TEST_F(LegacyRulesCliTest, TableCellsOutsideATableInEveryFamily)
{
    std::vector<LegacyCase> cases;
    for (Family family : {H4S, H4T, H4F, X10S, X10T, X10F, X11, HTML5}) {
        // A frameset type also reports the body it does not allow.
        const int errors = family == H4F || family == X10F ? 2 : 1;
        cases.push_back({family, body("<div><td>x</td></div>"), errors,
                         "The \"td\" element (which has a parent of \"div\")"});
    }
    expectFindings(cases);
}

TEST_F(LegacyRulesCliTest, ContentModelsAndExclusions)
{
    expectFindings({
        {H4T, body("<dl><p>x</p></dl>"), 2,
         "The \"p\" element is not allowed here (as a child of the \"dl\" element). The \"dl\" element must contain "
         "only the following child elements: \"dd\" and \"dt\". [2026121461]"},
        {H4T, body("<ul></ul>"), 1, "The \"ul\" element must contain at least one \"li\" child element. [2026121462]"},
        {X10T, body("<dl></dl>"), 1,
         "The \"dl\" element must contain at least one of the following child elements: \"dd\" and \"dt\". "
         "[2026121462]"},
        {H4S, body("<table><tr><td>x</td></tr></table><table></table>"), 1, "[2026121462]"},
        {X10S, body("<pre>a <img src=\"a.png\" alt=\"a\" /></pre>"), 1,
         "the \"img\" element cannot be used at any depth inside \"pre\" elements. [2026121466]"},
        {H4T, body("<pre><font size=\"2\">a</font></pre>"), 1, "[2026121466]"},
        {X11, body("<pre>a <span><sub>b</sub></span></pre>"), 1,
         "the \"sub\" element cannot be used at any depth inside \"pre\" elements. [2026121466]"},
        {H4S, body("<pre>a <b>b</b></pre>"), 0, nullptr},
        // XHTML is case-sensitive: an upper-case tag name draws the case message.
        {X10T, body("<p>a<BR /></p>"), 1, "does not match (with case-sensitivity) \"br\""},
    });
}

TEST_F(LegacyRulesCliTest, AttributesPerDocumentType)
{
    expectFindings({
        {H4T, body("<script></script>"), 1, "The \"script\" element requires the \"type\" attribute. [2026121463]"},
        {X10S, body("<form><p>f</p></form>"), 1, "requires the \"action\" attribute. [2026121463]"},
        {HTML5, body("<script></script><form><p>f</p></form>"), 0, nullptr},
        {H4S, body("<p><a href=\"a.html\" target=\"_blank\">a</a></p>"), 1,
         "error: [81] The \"target\" attribute may not be used with the \"a\" element in a strict HTML 4.0/4.01 "
         "document. Note: There is no standards-based substitute for the \"target\" attribute for this document "
         "type."},
        {H4T, body("<p><a href=\"a.html\" target=\"_blank\">a</a></p>"), 0, nullptr},
        {X11, body("<p><a name=\"n\">a</a></p>"), 1,
         "[80] The following attributes may not be used with the \"a\" element in an XHTML 1.1 document: \"name\" and "
         "\"target\". This message is displayed only once. [2007092002]"},
        {X10T, body("<p><input type=\"text\" name=\"a\" placeholder=\"p\" /></p>"), 0,
         "warning: [129] The HTML5 \"placeholder\" attribute for \"input\" was used but this does not appear to be an "
         "HTML5 document. Perhaps the document type should be changed to HTML5? This message is displayed only once. "
         "[2009092501]"},
        // The input types of HTML5 are checkStringEx 27's; the DTD's list does not refuse them.
        {H4T, body("<p><input type=\"email\" name=\"a\"></p>"), 0, nullptr},
        // Reported by the value list of the configuration too.
        {H4T, body("<p><input type=\"emial\" name=\"a\"></p>"), 2,
         "The \"type\" attribute has an invalid value \"emial\". The expected value is one of the following: \"text\", "
         "\"password\", \"checkbox\", \"radio\", \"submit\", \"reset\", \"file\", \"hidden\", \"image\", \"button\", "},
        {HTML5, body("<p><input type=\"email\" name=\"a\" placeholder=\"p\"></p>"), 0, nullptr},
        // Global attributes of HTML5 that these types do not have, in either letter case.
        {H4T, body("<P HIDDEN>a</P>"), 0, "warning: [129] The HTML5 global \"HIDDEN\" attribute was used"},
        {H4S, body("<p>a<br lang=\"en\"></p>"), 0, "[129] The HTML5 global \"lang\" attribute was used"},
        // An attribute that only some of these types define on the element keeps their rule.
        {H4S, body("<p>a<br clear=\"all\"></p>"), 1, "[84] You've used the \"clear\" attribute."},
        {X11, body("<p>a<br clear=\"all\" /></p>"), 1,
         "the \"clear\" attribute cannot be used on the \"br\" element: this document type does not define it. "
         "[2026121464]"},
        {H4S, body("<p lang=\"en\">a<br class=\"c\"></p>"), 0, nullptr},
        {X10S, body("<p dir=\"auto\">a</p>"), 0,
         "warning: The HTML5 value \"auto\" for the global \"dir\" attribute was used but this does not appear to be an "
         "HTML5 document. This message is displayed only once. [2009100803]"},
        {X10S, body("<p dir=\"up\">a</p>"), 2,
         "The \"dir\" attribute has an invalid value \"up\". The expected value is one of the following: \"ltr\", "
         "\"rtl\", or \"auto\". [2026121465]"},
    });
}

} // namespace
} // namespace vtl::test::legacyrules
