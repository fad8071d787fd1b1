// "vantrel options --script": the options dialog driven through the page protocol by a script,
// what OK stores for the next run, and the exit status of OK, Cancel, an unanswered dialog and a
// failed expectation.
#include "platform/ProcessRunner.h"
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

struct OptionsRun {
    int status = -1;
    std::string out, err;
};

class OptionsCliTest : public ::testing::Test {
protected:
    // Runs "vantrel options --script" with the steps, in a home of the test's own.
    OptionsRun options(const std::string &steps)
    {
        std::ofstream(dir.file("steps.txt"), std::ios::binary) << steps;
        const std::vector<std::string> argv{"env", "VANTREL_HOME=" + dir.file("home"), "sh", "-c",
                                            "cd \"$0\" && exec \"$@\" </dev/null >stdout 2>stderr",
                                            dir.path().string(), VANTREL_BINARY_DIR "/bin/vantrel", "options",
                                            "--script", "steps.txt"};
        ProcessOptions processOptions;
        processOptions.timeoutMs = 60000;
        const ProcessResult ended = runProcess(argv, processOptions);
        return {ended.exited ? ended.exitCode : 128 + ended.signal, cliFileText(dir.file("stdout")),
                cliFileText(dir.file("stderr"))};
    }

    TempDir dir;
};

TEST_F(OptionsCliTest, OkStoresWhatTheScriptSetAndCancelDoesNot)
{
    OptionsRun run = options("page Message Output\nset MaxErrorsEdit 7\nclick OKBtn\n");
    EXPECT_EQ(run.status, 0) << run.err;
    run = options("page Message Output\nexpect MaxErrorsEdit text 7\nset MaxErrorsEdit 9\nclick CancelBtn\n");
    EXPECT_EQ(run.status, 1) << run.err;
    run = options("page Message Output\nexpect MaxErrorsEdit text 7\nclick OKBtn\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(OptionsCliTest, UnansweredDialogAndFailedExpectationFail)
{
    OptionsRun run = options("page Message Output\nexpect MaxErrorsEdit text 12345\nclick OKBtn\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'expect MaxErrorsEdit text 12345': text is"), std::string::npos) << run.err;

    run = options("page No Such Page\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no page \"No Such Page\""), std::string::npos) << run.err;

    run = options("page Config File\nset DefaultHTMLConfigEdit other.cfg\nclick OKBtn\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "dialog: Vantrel: Reload Configuration? | Do you want to reload the configuration now?\n");
}

TEST_F(OptionsCliTest, AnsweredDialogIsPrintedWithItsAnswer)
{
    const OptionsRun run = options("page Config File\nset DefaultHTMLConfigEdit other.cfg\nclick OKBtn\n"
                                   "answer Vantrel: Reload Configuration? No\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "dialog: Vantrel: Reload Configuration? | Do you want to reload the configuration now? -> No\n");
}

} // namespace
} // namespace vtl::test
