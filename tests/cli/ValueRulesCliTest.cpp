// Attribute value rules of the shipped configuration that the corpus cannot show one document at a
// time: obsolete attributes by document type, how often one of them is reported, and comments.
#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Checks small pages that each hold a few attribute values and counts how many output lines of a
// page hold a given piece of message text. A test hands its pages to one run of the program, gets
// the lines back sorted by page number, and compares exact counts. Zero counts matter as much as
// the others: they show that a rule stays quiet for another document type or a value that merely
// looks similar. Message IDs in brackets serve to count a rule's findings whatever their wording.
const char *const kObsoleteId = "[2026121450]";

// One run of the host over the pages; the output lines of each page, by page number.
class ValueRulesCliTest : public ::testing::Test {
protected:
    // Writes page N as pageN.html, checks them in one run and hands out the output by the file
    // name each line starts with. The name is cut off, so a kept line starts with ":", followed by
    // its place or by a space and the message type. Lines that start with no page name are
    // dropped, and standard error is discarded.
    std::map<size_t, std::vector<std::string>> checkPages(const std::vector<std::string> &pages)
    {
        const std::string out = dir.file("out.txt");
        // LANG is set here because the tests compare English texts. After the command text, the
        // shell takes the output file as "$0" and the program with its arguments as "$@", so no
        // path has to be quoted for the shell.
        std::vector<std::string> argv{"env",
                                      "VANTREL_HOME=" + dir.file("home"),
                                      "LANG=en_US.UTF-8",
                                      "sh",
                                      "-c",
                                      "exec \"$@\" </dev/null >\"$0\" 2>/dev/null",
                                      out,
                                      VANTREL_BINARY_DIR "/bin/vantrel",
                                      "check"};
        std::vector<std::string> names;
        for (size_t i = 0; i < pages.size(); ++i) {
            names.push_back(dir.file("page" + std::to_string(i) + ".html"));
            // The stream is a temporary that closes at the end of this statement, so the page is
            // complete on disk before the program starts.
            std::ofstream(names.back(), std::ios::binary) << pages[i];
            argv.push_back(names.back());
        }
        ProcessOptions options;
        options.timeoutMs = 120000;
        // The exit code itself is not compared, since most pages here have errors on purpose; a
        // run that did not end by itself fails.
        EXPECT_TRUE(runProcess(argv, options).exited);
        std::ifstream in(out, std::ios::binary);
        std::map<size_t, std::vector<std::string>> byPage;
        for (std::string line; std::getline(in, line);) {
            for (size_t i = 0; i < names.size(); ++i)
                if (line.rfind(names[i] + ":", 0) == 0)
                    byPage[i].push_back(line.substr(names[i].size()));
        }
        return byPage;
    }

    // Counts lines, not occurrences: a line that holds the text twice adds one.
    static int countHolding(const std::vector<std::string> &lines, const std::string &text)
    {
        int count = 0;
        for (const std::string &line : lines)
            count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    TempDir dir;
};

TEST_F(ValueRulesCliTest, ObsoleteAttributesAreReportedOnlyInHtml5)
{
    // Two obsolete attributes, "align" on the paragraph and "bgcolor" on the table. The totals in
    // the rows cover both, which is why the checks for a single attribute below halve them: 2 / 2
    // gives one line, 0 / 2 none.
    const std::string body = "<p align=\"center\">Text</p><table bgcolor=\"red\"><tr><td>One</td></tr></table>";
    struct Row {
        std::string prologue;
        int engine; // the engine's obsolete-attribute warnings, with what replaces them (HTML5 documents)
        int config; // the configuration's obsolete-attribute warnings
        int errors = 0;
    };
    const std::vector<Row> rows = {
        {"<!DOCTYPE html><html lang=\"en\"><head><title>Test</title></head><body>", 2, 0},
        // Without a DOCTYPE the page is read as HTML5, by the configuration's own rule; the missing
        // DOCTYPE is its one error.
        {"<html lang=\"en\"><head><title>Test</title></head><body>", 0, 2, 1},
        {"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">"
         "<html lang=\"en\"><head><title>Test</title></head><body>",
         0, 0},
        {"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
         "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\"><html xmlns=\"http://www.w3.org/1999/xhtml\" "
         "lang=\"en\"><head><title>Test</title></head><body>",
         0, 0},
    };
    std::vector<std::string> pages;
    for (const Row &row : rows)
        pages.push_back(row.prologue + body + "</body></html>");
    // Not const, because the lookup by page number has to be able to add an empty list for a page
    // that drew no lines.
    auto lines = checkPages(pages);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(countHolding(lines[i], kObsoleteId), rows[i].config) << pages[i];
        EXPECT_EQ(countHolding(lines[i], ": warning: The \"align\" attribute for the \"p\" element is obsolete"),
                  rows[i].config / 2)
            << pages[i];
        // Obsolete attributes are warnings, as the Nu HTML checker gives them; a page is not wrong for them.
        EXPECT_EQ(countHolding(lines[i], ": error: "), rows[i].errors) << pages[i];
        EXPECT_EQ(countHolding(lines[i], ": warning: Instead of the \"align\" attribute"), rows[i].engine / 2)
            << pages[i];
        EXPECT_EQ(countHolding(lines[i], ": warning: Instead of the \"bgcolor\" attribute"), rows[i].engine / 2)
            << pages[i];
        // A rule that failed while running would also report nothing, so this count keeps the
        // zeros above meaningful.
        EXPECT_EQ(countHolding(lines[i], "generated an error while executing"), 0) << pages[i];
    }
}

TEST_F(ValueRulesCliTest, AnObsoleteAttributeIsReportedFiveTimesPerElementInEachPage)
{
    std::string rows;
    // Forty cells of each kind, well past the five reports that are expected for each element.
    for (int i = 0; i < 40; ++i)
        rows += "<tr><td valign=\"top\">One</td><th valign=\"top\">Two</th></tr>";
    const std::string page = "<!DOCTYPE html><html lang=\"en\"><head><title>Test</title></head><body><table>" + rows +
                             "</table></body></html>";
    // The same page twice: the count starts again for the second.
    auto lines = checkPages({page, page});
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(countHolding(lines[i], "This \"td\" tag uses one or more entirely obsolete"), 5);
        EXPECT_EQ(countHolding(lines[i], "This \"th\" tag uses one or more entirely obsolete"), 5);
        // Ten is five for "td" plus five for "th": the limit is kept for each element name, not
        // for the attribute over the page.
        EXPECT_EQ(countHolding(lines[i], ": warning: Instead of valign=\"top\""), 10);
        EXPECT_EQ(countHolding(lines[i], ": error: "), 0);
    }
}

TEST_F(ValueRulesCliTest, LinksToADefaultDocumentDrawOneCommentForTheDocument)
{
    const std::string head = "<!DOCTYPE html><html lang=\"en\"><head><title>Test</title></head><body>";
    // In the first page "DOCS/INDEX.HTM" and "index.html" count, whatever their case, which gives
    // the 2 in the message; "myindex.html" only ends like a default document, and the last one
    // belongs to a "link" element. The second page has a single link and gets the singular
    // wording.
    auto lines = checkPages({head + "<p><a href=\"DOCS/INDEX.HTM\">Docs</a> <a href=\"index.html\">Home</a> "
                                    "<a href=\"myindex.html\">Mine</a> <link rel=\"next\" href=\"b/index.html\"></p>"
                                    "</body></html>",
                             head + "<p><a href=\"index.html\">Home</a></p></body></html>",
                             head + "<p><a href=\"myindex.html\">Mine</a></p></body></html>"});
    // Only links of "a" and "area" count, and each page has its own count.
    EXPECT_EQ(countHolding(lines[0], ": comment: 2 links name the default document of their folder, as "
                                     "\"DOCS/INDEX.HTM\" names \"index.htm\"; on a web server the shorter "
                                     "\"DOCS/\" gives the same page. [2026122223]"),
              1);
    EXPECT_EQ(countHolding(lines[0], "[2026122223]"), 1);
    EXPECT_EQ(countHolding(lines[1], ": comment: The link \"index.html\" names the default document \"index.html\" "
                                     "of its folder; on a web server the shorter \"./\" gives the same page. "
                                     "[2026122223]"),
              1);
    EXPECT_EQ(countHolding(lines[2], "[2026122223]"), 0);
}

// Token lists: the HTML5 link types stand aside for the older document types' own check; one
// finding per kind of fault, with the whole text.
TEST_F(ValueRulesCliTest, TokenListsAreCheckedTokenByToken)
{
    // Each list mixes good and bad parts: "foo" beside "stylesheet", "allow-script" beside
    // "allow-forms", "tel" after "email". The text starts inside the head, so that the same
    // content can follow either DOCTYPE.
    const std::string body = "<link rel=\"stylesheet foo\" href=\"a.css\"></head><body><p><iframe src=\"f.html\" "
                             "title=\"Frame\" sandbox=\"allow-forms allow-script\"></iframe> <input type=\"file\" "
                             "name=\"f\" accept=\"text/*\"> <input type=\"email\" name=\"e\" "
                             "autocomplete=\"email tel\"></p></body></html>";
    auto lines = checkPages({"<!DOCTYPE html><html lang=\"en\"><head><title>Test</title>" + body,
                             "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                             "\"http://www.w3.org/TR/html4/loose.dtd\"><html lang=\"en\"><head><title>Test</title>" +
                                 body});
    EXPECT_EQ(countHolding(lines[0], ": error: The \"rel\" attribute for the \"link\" element has unrecognized link "
                                     "types: \"foo\". [2026122230]"),
              1);
    EXPECT_EQ(countHolding(lines[0], "has unrecognized keywords: \"allow-script\". The expected value"), 1);
    EXPECT_EQ(countHolding(lines[0], ": error: The \"accept\" attribute for the \"input\" element has invalid file "
                                     "types: \"text/*\"."),
              1);
    EXPECT_EQ(countHolding(lines[0], ": error: The \"autocomplete\" attribute for the \"input\" element has a "
                                     "problem: too many autofill tokens starting with token \"tel\". [2026122236]"),
              1);
    // On the HTML 4.01 page the HTML5 finding is absent and another ID reports the link type once,
    // so the fault is not reported twice.
    EXPECT_EQ(countHolding(lines[1], "[2026122230]"), 0);
    EXPECT_EQ(countHolding(lines[1], "[2026122210]"), 1);
    for (const auto &page : lines)
        EXPECT_EQ(countHolding(page.second, "generated an error while executing"), 0);
}

// Structured contents: meta properties, integrity hashes and patterns, each finding with its
// details; the viewport's message type follows its findings.
TEST_F(ValueRulesCliTest, StructuredContentsNameTheirProblems)
{
    const std::string head = "<!DOCTYPE html><html lang=\"en\"><head><title>Test</title>";
    // The property name is read up to the "=", so it keeps its trailing space. "abc" has three
    // characters, where base64 comes in groups of four. The pattern "(abc" lacks its closing
    // bracket, which is noticed at its end, offset 4. The two viewport findings share an ID but
    // differ in type, a warning here and an error on the second page.
    auto lines = checkPages({head + "<meta name=\"viewport\" content=\"width = device-width\">"
                                    "<script src=\"a.js\" integrity=\"sha256-abc\"></script></head><body><form "
                                    "action=\"s.html\"><p><input name=\"a\" pattern=\"(abc\"></p></form></body></html>",
                             head + "<meta name=\"viewport\" content=\"minimal-ui=yes\"></head><body><p>Text</p>"
                                    "</body></html>"});
    EXPECT_EQ(countHolding(lines[0], ": warning: The content of the \"viewport\" meta element has problems: "
                                     "unrecognized property \"width \" (Note: do not use spaces around '='). "
                                     "[2026122240]"),
              1);
    EXPECT_EQ(countHolding(lines[0], ": error: The \"integrity\" attribute for the \"script\" element has problems: "
                                     "\"abc\" is not a valid base64 encoding. [2026122243]"),
              1);
    EXPECT_EQ(countHolding(lines[0], ": error: The \"pattern\" attribute for the \"input\" element is not a valid "
                                     "regular expression: Error in regular expression at offset 4: "),
              1);
    EXPECT_EQ(countHolding(lines[1], ": error: The content of the \"viewport\" meta element has problems: obsolete "
                                     "property \"minimal-ui\" must not have a value. [2026122240]"),
              1);
    for (const auto &page : lines)
        EXPECT_EQ(countHolding(page.second, "generated an error while executing"), 0);
}

TEST_F(ValueRulesCliTest, ValidatorsExplainDatesLinksAndPolicies)
{
    const std::string head = "<!DOCTYPE html><html lang=\"en\"><head><title>Test</title>";
    // The values fail late rather than at once: 2023 is no leap year, so its February ends at 28;
    // the telephone number is good up to the space; and the "%" that ends the data has no two
    // hexadecimal digits after it.
    auto lines = checkPages({head + "</head><body><p><ins datetime=\"2023-02-29\">New</ins></p></body></html>",
                             head + "</head><body><p><a href=\"tel:+44 20\">Call</a> "
                                    "<a href=\"mailto:a@b.,x@y.invalidtld?subject=Hi\">Mail</a> "
                                    "<q cite=\"data:text/plain,100%\">Quote</q></p></body></html>",
                             head + "<meta http-equiv=\"Content-Security-Policy\" content=\"frame-ancestors 'none'\">"
                                    "</head><body><p>Text</p></body></html>"});
    EXPECT_EQ(countHolding(lines[0], ": error: The \"datetime\" attribute for the \"ins\" element has an invalid value "
                                     "\"2023-02-29\": bad day (must be between 1 and 28 inclusive)."),
              1);
    EXPECT_EQ(countHolding(lines[1], ": error: The \"tel:\" link has a problem: extra characters \" 20\" after the "
                                     "telephone number. [2018012514]"),
              1);
    // A "data:" URL that does not decode, here in a cite: the checker's sentence ends the message
    // with its own full stop, not one more.
    EXPECT_EQ(countHolding(lines[1],
                           ": error: The \"cite\" attribute for the \"q\" element has a \"data:\" URL that is "
                           "not valid: Check the percent-encoding of the data. [2026122226]"),
              1);
    // One message per address; a mailto: URL is valid whatever its addresses, so each is a warning.
    EXPECT_EQ(countHolding(lines[1], ": warning: The \"mailto:\" link has a problem with its address: \"a@b.\" has"),
              1);
    EXPECT_EQ(countHolding(lines[1], ": warning: The \"mailto:\" link has a problem with its address: "
                                     "\"x@y.invalidtld\" has an unrecognized top-level domain. [2026122251]"),
              1);
    EXPECT_EQ(countHolding(lines[2], ": warning: Possible problem(s) detected with the \"Content-Security-Policy\" "
                                     "value: directive \"frame-ancestors\" ignored (not supported) when set with a "
                                     "meta tag. [2026122254]"),
              1);
    // Goes by page number and not over the map, so that a failure names its page.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(countHolding(lines[i], "generated an error while executing"), 0) << i;
}

} // namespace
} // namespace vtl::test
