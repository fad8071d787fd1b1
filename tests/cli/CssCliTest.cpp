// Style sheets, style elements and style attributes as a user checks them with the vantrel host
// and the shipped configuration.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "platform/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

class CssCliTest : public ::testing::Test {
protected:
    struct Run {
        int status = -1;
        std::string out;
    };
    // One run of the host over the files (name, content); the output lines of each go to its
    // entry of lines.
    Run check(const std::vector<std::pair<std::string, std::string>> &files, std::vector<std::string> &paths)
    {
        std::vector<std::string> argv{"env", "VANTREL_HOME=" + dir.file("home"), "LANG=en_US.UTF-8", "sh", "-c",
                                      "exec \"$@\" </dev/null >\"$0\" 2>/dev/null", dir.file("stdout"),
                                      VANTREL_BINARY_DIR "/bin/vantrel", "check"};
        paths.clear();
        for (const auto &[name, content] : files) {
            paths.push_back(dir.file(name));
            std::ofstream(paths.back(), std::ios::binary) << content;
            argv.push_back(paths.back());
        }
        ProcessOptions options;
        options.timeoutMs = 120000;
        const ProcessResult result = runProcess(argv, options);
        return {result.exited ? result.exitCode : -1, cliFileText(dir.file("stdout"))};
    }
    static std::string linesOf(const std::string &out, const std::string &path)
    {
        std::string text;
        for (const std::string &line : cliLinesOf(out, path))
            text += line.substr(path.size()) + "\n";
        return text;
    }

    TempDir dir;
};

TEST_F(CssCliTest, EmptyBlocksOfACleanSheet)
{
    std::vector<std::string> paths;
    const Run run = check({{"a.css", "h1 {}\nh1 {}\nh1 {}\nh1 {}\nh1 {}\nh1 {}\n"}}, paths);
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string lines = linesOf(run.out, paths[0]);
    EXPECT_NE(lines.find(": comment: CSS document detected. [2002072600]"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("not checked"), std::string::npos) << lines;
    EXPECT_NE(lines.find(":1:4: warning: This block is empty. This message is displayed up to 5 times. [2014102701]"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find(":5:4: warning"), std::string::npos) << lines;
    EXPECT_EQ(lines.find(":6:4: warning"), std::string::npos) << lines;
    EXPECT_NE(lines.find("0 errors, 5 warnings"), std::string::npos) << lines;
}

TEST_F(CssCliTest, SheetsAndHtmlStylesGiveTheirFindings)
{
    std::vector<std::string> paths;
    const Run run = check(
        {
            {"b.css", "{color: red}\n"},
            {"c.css", "p { color: red !important; margin: 0 !important }\n"},
            {"d.css", "p { color red; margin: 0 }\n"},
            {"e.css", "p { color=red }\n"},
            {"f.css", "a: {}\n.a {}\n"},
            {"g.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>Styles</title>\n<style>\nh1 {}\n</style>"
                       "</head>\n<body><p style=\"color red\">x</p>\n</body></html>\n"},
        },
        paths);
    EXPECT_EQ(run.status, 1) << run.out;
    const struct {
        const char *finding;
        int count;
    } expected[][3] = {
        {{":1:2: error: Cannot find the selector for this CSS declaration block. A selector must precede a CSS "
          "declaration block, like in \"h1 {color: red;}\". \"h1\" is the selector and \"{color: red;}\" is the CSS "
          "declaration block. [2014100211]",
          1}},
        {{"The \"!important\" phrase is valid in CSS1 and CSS 2.1", 1},
         {"This message is displayed only once. [2002081406]", 1},
         {": message: The use of \"!important\" is considered bad practice", 1}},
        {{":1:14: error: Bad CSS declaration; cannot find the colon separating the property name from its value. "
          "Should there be a colon and value here? [2014100700]",
          1},
         {"1 error,", 1}},
        {{"Was the '=' character used instead of the ':' character? [2015052100]", 1}},
        {{":1:2: error: This selector is missing a pseudo-class or a pseudo-element after the colon.", 1},
         {"It's recommended that \"*.a\" be used instead of \".a\" so that the universal selector (*) is explicit "
          "instead of implied. Using explicit universal selectors can decrease confusion and improve readability. "
          "This message is displayed up to 3 times. [2010011200]",
          1}},
        {{":4:4: warning: This block is empty. This message is displayed up to 5 times. [2014102701]", 1},
         {":6:17: error: Bad CSS declaration; cannot find the colon separating the property name from its value. "
          "[2014100700]",
          1}},
    };
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string lines = linesOf(run.out, paths[i]);
        for (const auto &e : expected[i]) {
            if (!e.finding)
                continue;
            int count = 0;
            for (size_t at = lines.find(e.finding); at != std::string::npos; at = lines.find(e.finding, at + 1))
                ++count;
            EXPECT_EQ(count, e.count) << e.finding << "\n" << lines;
        }
    }
}

} // namespace
} // namespace vtl::test
