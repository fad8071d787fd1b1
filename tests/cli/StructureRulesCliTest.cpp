// Where elements may stand, as the shipped configuration says it: required parents and ancestors,
// elements kept out of certain ancestors, metadata in the head and attributes that another one's
// value requires. Each document is checked by the vantrel host, as a user runs it.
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
namespace structure_cli {

const char *const kPage5 = "<!DOCTYPE html><html lang=\"en\"><head><title>Test</title></head><body>";
const char *const kPage401 =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">"
    "<html lang=\"en\"><head><title>Test</title></head><body>";
const char *const kPageEnd = "</body></html>";

struct Row {
    std::string document;
    int errors;          // errors the document must draw
    const char *finding; // a text one of its findings holds; nullptr: none asked
};

std::string fileText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The findings of one document (its lines of the run's output) and its error count.
struct Findings {
    std::string text;
    int errors = 0;
};

class StructureRulesCliTest : public ::testing::Test {
protected:
    // Checks every document in one run of the host.
    void expectRows(const std::vector<Row> &rows)
    {
        std::vector<std::string> argv{
            "env",  "VANTREL_HOME=" + dir.file("home"),           "LANG=en_US.UTF-8", "sh",
            "-c",   "exec \"$@\" </dev/null >\"$0\" 2>/dev/null", dir.file("stdout"), VANTREL_BINARY_DIR "/bin/vantrel",
            "check"};
        std::vector<std::string> files;
        for (size_t i = 0; i < rows.size(); ++i) {
            files.push_back(dir.file("page" + std::to_string(i) + ".html"));
            std::ofstream(files.back(), std::ios::binary) << rows[i].document;
            argv.push_back(files.back());
        }
        ProcessOptions options;
        options.timeoutMs = 120000;
        ASSERT_TRUE(runProcess(argv, options).exited);
        const std::string out = fileText(dir.file("stdout"));
        // A rule attached where its built-ins cannot run reports that its program failed.
        EXPECT_EQ(out.find("generated an error while executing"), std::string::npos) << out;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Findings found = findingsOf(out, files[i]);
            EXPECT_EQ(found.errors, rows[i].errors) << rows[i].document << "\n" << found.text;
            if (rows[i].finding) {
                EXPECT_NE(found.text.find(rows[i].finding), std::string::npos) << rows[i].document << "\n"
                                                                               << found.text;
            }
        }
    }

    static Findings findingsOf(const std::string &out, const std::string &file)
    {
        Findings found;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            if (line.compare(0, file.size() + 1, file + ":") != 0)
                continue;
            found.text += line + "\n";
            if (line.find(": error: ") != std::string::npos)
                ++found.errors;
        }
        return found;
    }

    TempDir dir;
};

std::string page5(const std::string &body)
{
    return kPage5 + body + kPageEnd;
}
std::string page401(const std::string &body)
{
    return kPage401 + body + kPageEnd;
}

TEST_F(StructureRulesCliTest, ElementsStandOnlyWhereTheirParentsAllowThem)
{
    expectRows({
        // End tags left out and an implied "tbody" keep cells in their rows.
        {page5("<table><tr><td>One<td>Two<tr><td>Three</table>"), 0, nullptr},
        {page5("<div><td>One</td></div>"), 1,
         "error: The \"td\" element (which has a parent of \"div\") cannot be used here. It is not contained in an "
         "element that allows its use. This element may be contained in \"tr\" and \"template\"."},
        // A misplaced element is reported once; its attributes are not checked as well.
        {page5("<div><li class=\"a\" foo=\"1\">One</li></div>"), 1, "The \"li\" element (which has a parent of"},
        {page5("<template><tr><td>One</td></tr><li>Two</li></template>"), 0, nullptr},
        {page5("<p>Text</p><title>Title</title>"), 1, "The \"title\" element (which has a parent of \"body\")"},
        {page5("<svg xmlns=\"http://www.w3.org/2000/svg\"><title>Circle</title></svg>"), 0, nullptr},
        // html, head and body left out: the head is still open when the cells come.
        {"<!DOCTYPE html><title>Test</title><p>Text<div><table><tr><td>One</table></div>", 0, nullptr},
        // A fragment gets its sections implied, which is no error; checked as a page, it lacks its DOCTYPE
        // and its title.
        {"<li>One</li><li>Two</li>", 2, "Not a complete document. Assuming this HTML belongs in a <ul> ... </ul>"},
    });
}

TEST_F(StructureRulesCliTest, ElementsKeptOutOfAncestorsAreReportedOnce)
{
    expectRows({
        {page5("<article><div><main>Text</main></div></article>"), 1,
         "error: The \"main\" element must not be a descendant of the \"article\" element. [2026121440]"},
        {page5("<main><article><p>Text</p></article></main>"), 0, nullptr},
        {page5("<form action=\"a.html\"><p><form action=\"b.html\"></form></form>"), 1,
         "The \"form\" tag is nested in another \"form\" tag"},
        {page5("<table><caption><table><tr><td>One</td></tr></table></caption><tr><td>Two</td></tr></table>"), 1,
         "The \"table\" element must not be a descendant of the \"caption\" element."},
    });
}

TEST_F(StructureRulesCliTest, ConditionalRequirements)
{
    expectRows({
        {page5("<div><meta http-equiv=\"refresh\" content=\"5\"></div>"), 1,
         "A \"meta\" element with the \"http-equiv\" attribute must be contained in the \"head\" element. "
         "[2026121443]"},
        {page5("<div itemscope><meta itemprop=\"name\" content=\"Text\"></div>"), 0, nullptr},
        {page5("<map name=\"m\"><area shape=\"default\" href=\"a.html\" alt=\"A\"></map>"), 0, nullptr},
        {page5("<map name=\"m\"><area href=\"a.html\" alt=\"A\"></map>"), 1,
         "The \"area\" element requires the \"coords\" attribute. [2026121441]"},
        {page5("<map name=\"m\"><area shape=\"poly\" href=\"a.html\" alt=\"A\"></map>"), 1,
         "Because of the value of the \"shape\" attribute, this \"area\" tag requires the \"coords\" attribute."},
        {page5("<textarea wrap=\"hard\" name=\"t\"></textarea>"), 1,
         "Because of the value of the \"wrap\" attribute, this \"textarea\" tag requires the \"cols\" attribute."},
        {page5("<dl><dd>One</dd></dl>"), 1,
         "Name-value groups must start with one or more names (\"dt\" elements). \"dd\" is not allowed here."},
        {page5("<dl><div><dt>Term</dt><dd>Meaning</dd></div><div><dt>Word</dt></div></dl>"), 1,
         "Name-value groups must end with one or more \"dd\" elements but none were found. This group was started "
         "with the \"dt\" element in line 1."},
    });
}

TEST_F(StructureRulesCliTest, OlderDocumentTypesKeepTheirOwnPlaces)
{
    expectRows({
        {page401("<dir><li>One</li></dir>"), 0, nullptr},
        {page401("<applet code=\"a.class\" width=\"10\" height=\"10\"><param name=\"a\" value=\"b\"></applet>"), 0,
         nullptr},
        // Rules of HTML5 only: terms and descriptions in any order, areas without coordinates.
        {page401("<dl><dd>One</dd></dl>"), 0, nullptr},
        {page401("<map name=\"m\"><area href=\"a.html\" alt=\"A\"></map>"), 0, nullptr},
        // Contexts that hold in every document type.
        {page401("<div><td>One</td></div>"), 1, "The \"td\" element (which has a parent of \"div\")"},
        {page401("<div><meta name=\"a\" content=\"b\"></div>"), 1, "[2026121443]"},
    });
}

} // namespace structure_cli
} // namespace vtl::test
