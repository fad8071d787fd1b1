// Ids as the shipped configuration checks them, seen through the vantrel host: values, repeats
// across HTML, SVG and MathML with the place of the first use, and in-page links to ids and
// anchor names.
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

const std::string kIdPage = "<!DOCTYPE html><html lang=\"en\"><head><title>Test</title></head><body>\n";
const std::string kIdHtml401Page = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                   "\"http://www.w3.org/TR/html4/strict.dtd\"><html lang=\"en\"><head><title>Test"
                                   "</title></head><body>\n";

struct IdRow {
    std::string body;
    std::string page;
    // Each finding about ids (its text names an ID or the "id" attribute) that the document draws as an error or a
    // warning, as "LINE:COLUMN: TYPE: TEXT", by the start of its text; in store order.
    std::vector<std::string> findings;
};

class IdRulesCliTest : public ::testing::Test {
protected:
    // The errors and warnings about ids of each document, one run of the host for all of them.
    std::vector<std::vector<std::string>> check(const std::vector<IdRow> &rows)
    {
        std::vector<std::string> argv{
            "env",  "VANTREL_HOME=" + dir.file("home"),           "LANG=en_US.UTF-8", "sh",
            "-c",   "exec \"$@\" </dev/null >\"$0\" 2>/dev/null", dir.file("out"),    VANTREL_BINARY_DIR "/bin/vantrel",
            "check"};
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string file = dir.file("id" + std::to_string(i) + ".html");
            std::ofstream(file, std::ios::binary) << rows[i].page << rows[i].body << "\n</body></html>\n";
            argv.push_back(file);
        }
        ProcessOptions options;
        options.timeoutMs = 120000;
        EXPECT_TRUE(runProcess(argv, options).exited);
        std::ifstream in(dir.file("out"), std::ios::binary);
        std::istringstream out{std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
        std::vector<std::vector<std::string>> found(rows.size());
        for (std::string line; std::getline(out, line);) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const std::string prefix = dir.file("id" + std::to_string(i) + ".html") + ":";
                if (line.rfind(prefix, 0) != 0)
                    continue;
                const std::string rest = line.substr(prefix.size());
                const bool finding =
                    rest.find(": error: ") != std::string::npos || rest.find(": warning: ") != std::string::npos;
                // The obsolete-attribute warning of an anchor's name mentions "id" too, but is not about ids.
                const bool obsoleteName = rest.find("[2026121450]") != std::string::npos;
                if (finding && !obsoleteName &&
                    (rest.find("ID") != std::string::npos || rest.find("\"id\"") != std::string::npos))
                    found[i].push_back(rest);
            }
        }
        return found;
    }

    void expectRows(const std::vector<IdRow> &rows)
    {
        const std::vector<std::vector<std::string>> found = check(rows);
        for (size_t i = 0; i < rows.size(); ++i) {
            std::string shown;
            for (const std::string &line : found[i])
                shown += line + "\n";
            ASSERT_EQ(found[i].size(), rows[i].findings.size()) << rows[i].body << "\n" << shown;
            for (size_t f = 0; f < found[i].size(); ++f)
                EXPECT_EQ(found[i][f].rfind(rows[i].findings[f], 0), 0u) << rows[i].body << "\n" << shown;
        }
    }

    TempDir dir;
};

TEST_F(IdRulesCliTest, RepeatedIds)
{
    expectRows({
        {"<p id=\"a\">One</p>\n<p id=\"a\">Two</p>",
         kIdPage,
         {"3:8: error: The ID \"a\" is already used in a \"p\" tag that starts in line 2. An ID must be unique in the "
          "document: give this element another ID or remove it. [2026121410]"}},
        {"<p id=\"a\">One</p><p id=\"a\">Two</p><p id=\"a\">Three</p>",
         kIdPage,
         {"2:25: error: The ID \"a\" is already used in a \"p\" tag", "2:42: error: The ID \"a\" is already used in a "
                                                                      "\"p\" tag that starts in line 2"}},
        // Another letter case is another id.
        {"<p id=\"Intro\">One</p><p id=\"intro\">Two</p>", kIdPage, {}},
        // One set of ids for HTML, SVG and MathML; the elements of both HTML and SVG count once.
        {"<svg><title id=\"t\">Dot</title><a id=\"d\"><circle r=\"1\"/></a></svg><p id=\"d\">One</p>",
         kIdPage,
         {"2:73: error: The ID \"d\" is already used in an \"a\" tag that starts in line 2."}},
        {"<math><mi id=\"x\">x</mi></math><p id=\"x\">One</p>",
         kIdPage,
         {"2:38: error: The ID \"x\" is already used in a \"mi\" tag"}},
        // An anchor name is taken like an id, unless it is the element's own id.
        {"<p><a name=\"n\">One</a></p><h2 id=\"n\">Two</h2>",
         kIdPage,
         {"2:35: error: The ID \"n\" is already used in an \"a\" tag that starts in line 2."}},
        {"<p><a name=\"n\" id=\"n\">One</a> <a id=\"m\" name=\"m\">Two</a></p>", kIdPage, {}},
        {"<p id=\"a\">One</p>\n<p id=\"a\">Two</p>", kIdHtml401Page, {"3:8: error: The ID \"a\" is already used"}},
    });
}

TEST_F(IdRulesCliTest, IdValues)
{
    expectRows({
        {"<p id=\"\">One</p>",
         kIdPage,
         {"2:7: error: An \"id\" attribute value must not be empty or only white space: an ID must be at least one "
          "character and contain no space characters. [2026121411]"}},
        {"<p id=\" \">One</p><p id>Two</p>", kIdPage, {"2:8: error: An \"id\"", "2:21: error: An \"id\""}},
        {"<p id=\"a b\">One</p>",
         kIdPage,
         {"2:8: error: The \"a b\" ID value is an invalid HTML5 ID. HTML5 requires IDs to be at least one character "
          "and contain no space characters."}},
        {"<svg><circle id=\"a b\" r=\"1\"/></svg>",
         kIdPage,
         {"2:18: error: The \"a b\" ID value must be at least one character and contain no space characters."}},
        // Valid HTML5 ids.
        {"<p id=\"1st\">One</p><p id=\"\xC3\xA9t\xC3\xA9\">Two</p><p id=\"x_y-z\">Three</p>", kIdPage, {}},
        // Valid, but troublesome in scripts and style sheets: a message, neither error nor warning.
        {"<p id=\"a.b\">One</p><p id=\"fn:1\">Two</p>", kIdPage, {}},
        {"<p id=\"1st\">One</p>", kIdHtml401Page, {"2:8: warning: HTML 4.01 (but not HTML5) requires that \"id\""}},
    });
}

TEST_F(IdRulesCliTest, InPageLinksFindIdsAndAnchorNames)
{
    expectRows({
        {"<h2 id=\"part\">Part</h2><p><a name=\"old\">Old</a> <a href=\"#part\">Part</a> <a href=\"#old\">Old</a></p>",
         kIdPage,
         {}},
        {"<h2 id=\"Part\">Part</h2><p><a href=\"#part\">Part</a></p>",
         kIdPage,
         {"2:36: warning: Bad reference. Does this document contain an element with an ID of \"part\"?"}},
    });
}

} // namespace
} // namespace vtl::test
