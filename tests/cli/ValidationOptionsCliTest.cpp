// The validation pages of "vantrel options --script": a box unchecked there changes what the next
// "vantrel check" reports, and the accessibility prompts reach the script as dialogs.
#include "platform/process/ProcessRunner.h"
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Drives the options pages from a text of steps and judges the outcome by exit status, captured
// output and what later runs do. Each test has a folder of its own that holds the steps, the two
// output files and the program's home, so a setting stored by one run is met by the next run of
// the same test. The options run has to succeed before the check whose report should change.
class ValidationOptionsCliTest : public ::testing::Test {
protected:
    // The exit status of "vantrel options --script" with the steps; its output in "stdout".
    int runOptionsScript(const std::string &steps)
    {
        std::ofstream(dir.file("steps.txt"), std::ios::binary) << steps;
        // The shell takes the first argument after its command text as "$0", here the folder to
        // change to, and the rest as "$@", the command itself. The change of folder lets
        // steps.txt, stdout and stderr be plain relative names.
        const std::vector<std::string> argv{"env",
                                            "VANTREL_HOME=" + dir.file("home"),
                                            "sh",
                                            "-c",
                                            "cd \"$0\" && exec \"$@\" </dev/null >stdout 2>stderr",
                                            dir.path().string(),
                                            VANTREL_BINARY_DIR "/bin/vantrel",
                                            "options",
                                            "--script",
                                            "steps.txt"};
        ProcessOptions processOptions;
        processOptions.timeoutMs = 60000;
        const ProcessResult ended = runProcess(argv, processOptions);
        // A run ended by a signal gives 128 plus its number, such as 137 for SIGKILL, which cannot
        // pass for the 0 or 1 expected below.
        return ended.exited ? ended.exitCode : 128 + ended.signal;
    }

    TempDir dir;
};

TEST_F(ValidationOptionsCliTest, UncheckedWarningsLeaveTheNextCheckWithoutWarnings)
{
    const std::string page =
        "<!DOCTYPE html><html lang=\"en\"><head><title>x</title></head><body><p>one two two</p></body></html>";
    auto hasLine = [](const std::vector<std::string> &lines, const std::string &line) {
        for (const std::string &l : lines)
            if (l == line)
                return true;
        return false;
    };
    // This run shows that the page draws a warning by default; without it the later zero would
    // prove nothing. The space before the number keeps "11 warnings" from matching.
    std::vector<std::string> lines = cliCheckPagesText(dir, {page}, "")[0];
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(" 1 warning"), std::string::npos) << lines.back();

    ASSERT_EQ(runOptionsScript("page Message Output\ncheck ShowWarnings off\nclick OKBtn\n"), 0)
        << cliFileText(dir.file("stderr"));
    lines = cliCheckPagesText(dir, {page}, "")[0];
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(" 0 warnings"), std::string::npos) << lines.back();
    EXPECT_TRUE(hasLine(lines, ": comment: Congratulations! No errors or warnings were found. [2007111220]"));
}

TEST_F(ValidationOptionsCliTest, Section508PromptsAreDialogsOfTheScript)
{
    // The first prompt is answered No and the second Yes, and general accessibility checking is
    // still expected to be on afterwards.
    EXPECT_EQ(runOptionsScript("page Section 508\ncheck CheckSection508 on\n"
                               "answer Vantrel: Enable Accessibility Checking? No\n"
                               "answer Vantrel: Enable WCAG 2.0 Level A and Level AA Checkpoints? Yes\n"
                               "expect EnableAccessibilityChecking checked on\n"
                               "page Flags\nexpect ProgramFlagsScrollBoxFlag7 text 7 - Style messages (including "
                               "heading tag order)\nclick OKBtn\n"),
              0)
        << cliFileText(dir.file("stderr"));
    // The whole output is compared, so a third dialog, a missing one or another order fails too.
    EXPECT_EQ(cliFileText(dir.file("stdout")),
              "dialog: Vantrel: Enable Accessibility Checking? | This option requires general accessibility checking "
              "to be enabled. Enable it now? -> No\n"
              "dialog: Vantrel: Enable WCAG 2.0 Level A and Level AA Checkpoints? | Do you want to enable WCAG 2.0 "
              "Level A and Level AA checkpoints now? -> Yes\n");
    // Stored: the next run opens with the box checked and asks nothing.
    EXPECT_EQ(runOptionsScript("page Section 508\nexpect CheckSection508 checked on\nclick CancelBtn\n"), 1);
}

} // namespace
} // namespace vtl::test
