// WAI-ARIA in the shipped configuration: the values of role and of the aria-* states and
// properties, and the states a role requires, checked by the vantrel host as a user runs it.
#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Feeds small HTML bodies to the vantrel binary and compares the errors it prints with a table of
// expected ones. A test hands its AriaCase rows to expectFindings, which has checkDocuments wrap
// the bodies in a page, write them to the fixture's folder and run the host once for the batch.
// The output is split by file name, so results line up with the rows by index. The last test skips
// the table and reads the raw JSON report, since the category it looks for is checked there.
struct AriaCase {
    std::string body;
    int errors;          // errors the document must draw; it never draws a warning
    const char *finding; // a text one of its errors holds; nullptr: none asked
};

// googletest builds a new fixture for each test, so pages, output and home of one test can't reach
// another. Within a test, a second call of checkDocuments would overwrite the earlier pages and
// output.
class AriaRulesCliTest : public ::testing::Test {
protected:
    // Checks every document in one run of the host; gives each document's output lines, joined.
    std::vector<std::string> checkDocuments(const std::vector<std::string> &bodies, const char *format = "text")
    {
        // With sh -c, the first argument after the script becomes $0 and the rest "$@". So the
        // output file is $0, and the binary with its arguments is what exec runs. Keep that order:
        // an argument put before the output file would become the redirect target. exec replaces
        // the shell, so the process that is waited for is the host itself.
        std::vector<std::string> argv{"env",
                                      "VANTREL_HOME=" + dir.file("home"),
                                      "LANG=en_US.UTF-8",
                                      "sh",
                                      "-c",
                                      "exec \"$@\" </dev/null >\"$0\" 2>/dev/null",
                                      dir.file("out"),
                                      VANTREL_BINARY_DIR "/bin/vantrel",
                                      "check",
                                      "--format",
                                      format};
        for (size_t i = 0; i < bodies.size(); ++i) {
            argv.push_back(dir.file("aria" + std::to_string(i) + ".html"));
            std::ofstream(argv.back(), std::ios::binary)
                << "<!DOCTYPE html><html lang=\"en\"><head><title>Test</title></head><body>" << bodies[i]
                << "</body></html>";
        }
        ProcessOptions options;
        options.timeoutMs = 120000;
        // Asks for a normal exit and leaves the exit code unchecked, as most batches hold
        // documents with errors on purpose. EXPECT lets the run go on, so the output read below
        // still shows up in later failures.
        EXPECT_TRUE(runProcess(argv, options).exited);
        std::ifstream in(dir.file("out"), std::ios::binary);
        const std::string out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Other formats are not split by line: the result is then one element with the whole
        // report, however many bodies were given.
        if (std::string(format) != "text")
            return {out};
        // Sized up front so that a document without findings keeps an empty string at its own
        // index instead of moving the later ones.
        std::vector<std::string> perDocument(bodies.size());
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            for (size_t i = 0; i < bodies.size(); ++i) {
                // Cutting the path and its colon leaves the position first:
                // "<folder>/aria0.html:1:80: error: ..." becomes "1:80: error: ...". Lines that
                // start with none of the paths are dropped.
                const std::string prefix = dir.file("aria" + std::to_string(i) + ".html") + ":";
                if (line.compare(0, prefix.size(), prefix) == 0)
                    perDocument[i] += line.substr(prefix.size()) + "\n";
            }
        }
        return perDocument;
    }

    // Puts the whole table through one host process, as starting one per row would be slower. A
    // failed expectation prints the row's body and its output, which is how to find the row, since
    // the index isn't shown.
    void expectFindings(const std::vector<AriaCase> &cases)
    {
        std::vector<std::string> bodies;
        for (const AriaCase &c : cases)
            bodies.push_back(c.body);
        const std::vector<std::string> outputs = checkDocuments(bodies);
        // Guards the indexing below. ASSERT returns from this helper alone; the calling test
        // carries on.
        ASSERT_EQ(outputs.size(), cases.size());
        for (size_t i = 0; i < cases.size(); ++i) {
            const std::string &shown = outputs[i];
            // The blanks and the colon belong to the severity label of a text line, so a plain
            // "error" inside a message isn't counted.
            EXPECT_EQ(countOf(shown, " error: "), cases[i].errors) << cases[i].body << "\n" << shown;
            EXPECT_EQ(countOf(shown, " warning: "), 0) << cases[i].body << "\n" << shown;
            // The null test must come first, as std::string::find can't take a null pointer. The
            // text is sought in the joined lines of the document, so it may span the position and
            // the severity too.
            if (cases[i].finding) {
                EXPECT_NE(shown.find(cases[i].finding), std::string::npos) << cases[i].body << "\n" << shown;
            }
        }
    }

    // Counts matches that don't overlap, going on after the end of the last one. The sought text
    // must not be empty: the search would then stay at the same place and not end.
    static int countOf(const std::string &text, const std::string &what)
    {
        int count = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
            ++count;
        return count;
    }

    TempDir dir;
};

// Covers both sides of the rule: misspelt, abstract, listed and empty roles draw one error, while
// known roles pass, "BUTTON" in capitals among them.
TEST_F(AriaRulesCliTest, RoleTakesOneRoleThatIsNoAbstractOne)
{
    // The first row also fixes the position. The body starts at column 70 and "<div role=" takes
    // ten characters, so the unquoted value starts at column 80.
    expectFindings({
        {"<div role=buton>Text</div>", 1,
         "1:80: error: The \"role\" attribute for this \"div\" element has an invalid value \"buton\". The expected "
         "value is one of the following: \"alert\", \"alertdialog\", \"application\""},
        // The landmarks, dpub and graphics roles that real pages use.
        {"<div role=\"navigation\"><a href=\"a.html\">Home</a></div><div role=\"search\">Find</div>"
         "<div role=\"main\">Text</div><div role=\"banner\">Top</div><div role=\"contentinfo\">End</div>"
         "<aside role=\"note\">Note</aside>",
         0, nullptr},
        {"<p>Text<a href=\"#n\" id=\"r\" role=\"doc-noteref\">1</a></p>"
         "<aside id=\"n\" role=\"doc-footnote\"><a href=\"#r\" role=\"doc-backlink\">Back</a></aside>"
         "<svg role=\"graphics-document\" aria-label=\"Dot\"><circle r=\"1\"></circle></svg>",
         0, nullptr},
        {"<div role=\"BUTTON\" tabindex=\"0\">Go</div>", 0, nullptr},
        // Abstract roles are no values, nor a list of fallback roles, nor the empty text.
        {"<div role=\"widget\">Text</div>", 1, "invalid value \"widget\""},
        {"<div role=\"landmark\">Text</div>", 1, "invalid value \"landmark\""},
        {"<div role=\"switch checkbox\">Text</div>", 1, "invalid value \"switch checkbox\""},
        {"<div role=\"\">Text</div>", 1,
         "The \"role\" attribute for this \"div\" element has an empty or missing value."},
        {"<svg><circle r=\"1\" role=\"picture\"></circle></svg>", 1, "invalid value \"picture\""},
        // Other attributes share the literals; they are no roles and run no role check.
        {"<form action=\"f\" method=\"dialog\"><p><input type=\"search\" name=\"q\" aria-label=\"Find\"> "
         "<input type=\"button\" value=\"Go\"> <button type=\"button\" aria-haspopup=\"menu\">Menu</button></p></form>",
         0, nullptr},
    });
}

// Similar values show where the types differ. "a b" fails for aria-activedescendant, which takes
// one id, but passes for aria-labelledby. "all text" fails for aria-relevant where "text
// additions" passes. An empty aria-controls is an error, an empty aria-label is not.
TEST_F(AriaRulesCliTest, StatesAndPropertiesTakeTheValuesOfTheirTypes)
{
    // The paragraphs with the ids a and b give the references a target, so that the value itself
    // is what a row tests.
    expectFindings({
        {"<div aria-hidden=\"maybe\">Text</div>", 1,
         "error: The \"aria-hidden\" attribute for this \"div\" element has an invalid value \"maybe\". The expected "
         "value is one of the following: \"true\", \"false\", or \"undefined\"."},
        {"<div role=\"heading\" aria-level=\"x\">Text</div>", 1,
         "error: The \"aria-level\" attribute for this \"div\" element has an invalid value \"x\". The expected value "
         "is an integer"},
        {"<p id=\"a\">A</p><div aria-controls=\"\">Text</div>", 1,
         "error: The \"aria-controls\" attribute for this \"div\" element has an empty or missing value."},
        {"<div role=\"progressbar\" aria-valuenow=\"half\">Text</div>", 1, "invalid value \"half\""},
        {"<div role=\"checkbox\" tabindex=\"0\" aria-checked=\"yes\">Text</div>", 1, "invalid value \"yes\""},
        {"<div aria-live=\"polite\" aria-relevant=\"all text\">Text</div>", 1, "invalid value \"all text\""},
        {"<p id=\"a\">A</p><p id=\"b\">B</p><div role=\"listbox\" tabindex=\"0\" aria-activedescendant=\"a b\">Text</div>",
         1, "invalid value \"a b\""},
        // Good values of each type.
        {"<p id=\"a\">A</p><p id=\"b\">B</p>"
         "<div role=\"checkbox\" tabindex=\"0\" aria-checked=\"mixed\" aria-labelledby=\"a b\" aria-controls=\"a\" "
         "aria-hidden=\"undefined\" aria-live=\"polite\" aria-relevant=\"text additions\">Text</div>"
         "<div role=\"heading\" aria-level=\"2\">Text</div>"
         "<div role=\"progressbar\" aria-valuenow=\"1.5\" aria-valuemin=\"0\" aria-valuemax=\"2\">Text</div>"
         "<div role=\"button\" tabindex=\"0\" aria-label=\"\" aria-keyshortcuts=\"Alt+S\">Text</div>",
         0, nullptr},
    });
}

// WAI-ARIA 1.2's required states and properties, one error for each one missing; an element whose
// own semantics supply the state needs no attribute for it.
TEST_F(AriaRulesCliTest, RolesRequireTheirStatesUnlessTheElementSuppliesThem)
{
    // The bare combobox lacks two attributes and draws two errors; the passing row shows the pair,
    // aria-controls and aria-expanded. The scrollbar row gives aria-controls, which leaves
    // aria-valuenow as its one error.
    expectFindings({
        {"<div role=\"combobox\">Pick</div>", 2,
         "error: The \"div\" element with role=\"combobox\" must have the \"aria-controls\" attribute: WAI-ARIA "
         "requires it for the role, and the element does not supply it itself. [2026121973]"},
        {"<div role=\"listbox\" aria-label=\"List\"><div role=\"option\">One</div></div>", 1,
         "role=\"option\" must have the \"aria-selected\" attribute"},
        {"<p id=\"x\">Text</p><div role=\"scrollbar\" aria-controls=\"x\">Scroll</div>", 1,
         "role=\"scrollbar\" must have the \"aria-valuenow\" attribute"},
        {"<div role=\"meter\" aria-label=\"Level\">Half</div>", 1, "role=\"meter\" must have the \"aria-valuenow\""},
        // Given as attributes, or supplied by a checkbox, a heading, a range, a meter, a select, a
        // suggestion list and an option.
        {"<p id=\"x\">Text</p><div role=\"combobox\" aria-controls=\"x\" aria-expanded=\"false\">Pick</div>"
         "<p><input type=\"checkbox\" role=\"switch\" name=\"a\" aria-label=\"A\"></p><h2 role=\"heading\">Title</h2>"
         "<p><input type=\"range\" role=\"slider\" name=\"v\" aria-label=\"Volume\"></p>"
         "<meter role=\"meter\" value=\"0.5\">Half</meter>"
         "<p><select role=\"combobox\" name=\"s\" aria-label=\"S\"><option role=\"option\">One</option></select>"
         "<input type=\"text\" list=\"l\" role=\"combobox\" name=\"q\" aria-label=\"Q\"><datalist id=\"l\">"
         "<option value=\"a\"></option></datalist></p>",
         0, nullptr},
    });
}

// Checks the category, which the text rows above don't look at, so it needs the JSON report.
TEST_F(AriaRulesCliTest, BadStateAndPropertyValuesAreWaiAriaFindings)
{
    const std::string out = checkDocuments({"<div aria-hidden=\"maybe\">Text</div>"}, "json").front();
    // JSON escapes the quotes inside the message, so the sought text holds a backslash before each
    // one.
    const size_t message = out.find("The \\\"aria-hidden\\\" attribute");
    ASSERT_NE(message, std::string::npos) << out;
    // Searches backwards from the message to the nearest error type, which is taken as the start
    // of its record. The category is then sought between the two, so the test relies on the report
    // writing type and category ahead of the message text.
    const size_t record = out.rfind("\"messagetype\":\"ERROR\"", message);
    ASSERT_NE(record, std::string::npos) << out;
    EXPECT_NE(out.substr(record, message - record).find("\"messagecategory\":\"WAI-ARIA\""), std::string::npos) << out;
}

} // namespace
} // namespace vtl::test
