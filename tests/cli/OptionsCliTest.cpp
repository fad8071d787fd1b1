// "vantrel options --script": the options dialog driven through the page protocol by a script,
// what OK stores for the next run, and the exit status of OK, Cancel, an unanswered dialog and a
// failed expectation.
#include "platform/process/ProcessRunner.h"
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Drives the options dialog of the program from outside and checks its exit status, its output and
// what a later run finds stored. Most tests hand a list of steps to the fixture's options(), which
// returns an OptionsRun; the last one starts the program itself and talks to its page over HTTP.
// Runs within one test share a home directory, so a second run sees what the first one saved. The
// exit status is 0 for OK, 1 for Cancel and 2 for a script that fails.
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
        // Help opens through an opener of the test's own, which notes what it was given.
        std::filesystem::create_directories(dir.file("bin"));
        // The opener appends its first argument to a log named after itself, bin/xdg-open.log, so
        // a test can tell whether it was started at all.
        std::ofstream(dir.file("bin/xdg-open"), std::ios::binary) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >>\"$0.log\"\n";
        std::filesystem::permissions(dir.file("bin/xdg-open"), std::filesystem::perms::owner_all);
        const char *path = std::getenv("PATH");
        // The test's bin directory comes first in PATH, so its xdg-open hides the system's. sh
        // takes the argument after the command text as $0, here the directory to change to; that
        // is why steps.txt, stdout and stderr can be relative names.
        const std::vector<std::string> argv{"env",
                                            "VANTREL_HOME=" + dir.file("home"),
                                            "PATH=" + dir.file("bin") + ":" + (path ? path : "/usr/bin:/bin"),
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
        // A run ended by a signal is given as 128 plus the signal number, as a shell does, so it
        // cannot pass for one of the statuses 0 to 2.
        return {ended.exited ? ended.exitCode : 128 + ended.signal, cliFileText(dir.file("stdout")),
                cliFileText(dir.file("stderr"))};
    }

    TempDir dir;
};

TEST_F(OptionsCliTest, OkStoresWhatTheScriptSetAndCancelDoesNot)
{
    // No limit of 0: it is stored as 1.
    OptionsRun run = options("page Message Output\nset MaxErrorsEdit 0\nclick OKBtn\n");
    EXPECT_EQ(run.status, 0) << run.err;
    run = options("page Message Output\nexpect MaxErrorsEdit text 1\nset MaxErrorsEdit 9\nclick CancelBtn\n");
    EXPECT_EQ(run.status, 1) << run.err;
    // The third run still finds 1, so the 9 set before Cancel was not stored.
    run = options("page Message Output\nexpect MaxErrorsEdit text 1\nclick OKBtn\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

// More Spelling Options chooses the British dictionary in place of the American one: the next
// check spells "colour" and "grey" right.
TEST_F(OptionsCliTest, TheSpellingSetupChoosesTheDictionaryOfTheNextCheck)
{
    std::ofstream(dir.file("doc.html"), std::ios::binary)
        << "<!DOCTYPE html>\n<html lang=\"en\"><head><title>t</title></head><body><p>The colour of the sky is "
           "grey.</p></body></html>\n";
    // Runs a fresh check at each call and returns the finding from its heading to the end of the
    // line, or an empty string when there is no such finding.
    const auto misspelled = [this] {
        const CliResult check = cliRunVantrel(dir, {"check", "doc.html"});
        const size_t at = check.out.find("Possibly misspelled words");
        return at == std::string::npos ? std::string() : check.out.substr(at, check.out.find('\n', at) - at);
    };
    EXPECT_NE(misspelled().find("colour (1x), grey (1x)"), std::string::npos) << misspelled();
    // The first OKBtn answers the spelling setup, the second the options dialog beneath it; the
    // choice is stored only when both are accepted.
    const OptionsRun run = options("page Spell Checking\nclick MoreSpellingOptionsBtn\ncheck AmericanEnglishBox off\n"
                                   "check BritishEnglishBox on\nclick OKBtn\nclick OKBtn\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(misspelled(), "");
}

TEST_F(OptionsCliTest, UnansweredDialogAndFailedExpectationFail)
{
    // The message names the whole failed step, so that a script's author can find it; the text
    // found follows.
    OptionsRun run = options("page Message Output\nexpect MaxErrorsEdit text 12345\nclick OKBtn\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'expect MaxErrorsEdit text 12345': text is"), std::string::npos) << run.err;

    run = options("page No Such Page\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no page \"No Such Page\""), std::string::npos) << run.err;

    // The dialog comes after OK: the run fails and the settings stay as they were.
    run = options("page Message Output\nset MaxErrorsEdit 5\npage Config File\nset DefaultHTMLConfigEdit other.cfg\n"
                  "click OKBtn\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "dialog: Vantrel: Reload Configuration? | Do you want to reload the configuration now?\n");
    // 20 is what the dialog shows in a home where nothing was stored, so neither the 5 nor
    // other.cfg outlived the failed run.
    run = options("page Message Output\nexpect MaxErrorsEdit text 20\npage Config File\n"
                  "expect DefaultHTMLConfigEdit text " +
                  dir.file("home/data/qorvelV200.cfg") + "\nclick CancelBtn\n");
    EXPECT_EQ(run.status, 1) << run.err;
}

TEST_F(OptionsCliTest, AnsweredDialogIsPrintedWithItsAnswer)
{
    // The answer step stands after the click that raises the dialog, and names the dialog by its
    // title.
    const OptionsRun run = options("page Config File\nset DefaultHTMLConfigEdit other.cfg\nclick OKBtn\n"
                                   "answer Vantrel: Reload Configuration? No\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "dialog: Vantrel: Reload Configuration? | Do you want to reload the configuration now? -> No\n");
}

// A list view's row is chosen by its first column, as a tab control's tab by its text.
TEST_F(OptionsCliTest, AMessageIdRowIsChosenByItsId)
{
    std::filesystem::create_directories(dir.file("home/data"));
    // The settings are written before the program starts. The second entry is the disabled one, so
    // choosing its id must select row 1, counted from 0, and show the box checked.
    std::ofstream(dir.file("home/data/msgidcfg.xml"), std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<msgidcfgset><msgidcfg id=\"2009091800\"/>"
           "<msgidcfg id=\"2017111800\" disable=\"true\"/></msgidcfgset>\n";
    OptionsRun run =
        options("page Message ID\nchoose MessageIDListView 2017111800\nexpect MessageIDListView selected 1\n"
                "expect DisableMsgIDRowCheckBox checked on\nclick CancelBtn\n");
    EXPECT_EQ(run.status, 1) << run.err;
    run = options("page Message ID\nchoose MessageIDListView 1999\nclick CancelBtn\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("'choose MessageIDListView 1999': no such item"), std::string::npos) << run.err;
}

TEST_F(OptionsCliTest, APopupStepOpensAFlagsHelpThroughItsMenu)
{
    OptionsRun run =
        options("page Flags\npopup ProgramFlagsScrollBoxFlag12\nclick WhatDoesFlagDoTBItem\nclick CancelBtn\n");
    EXPECT_EQ(run.status, 1) << run.err;
    // Help opens in the page's browser, anchor and all; nothing runs on this machine.
    EXPECT_TRUE(std::regex_search(
        run.out, std::regex(R"(^open: https://\S+/index\.html\?configuration_flag_descriptions\.htm#flag12\n$)")))
        << run.out;
    // The opener would have left its log here; no file means it was not run.
    EXPECT_FALSE(std::filesystem::exists(dir.file("bin/xdg-open.log")));

    // The label has no popup menu: the step is refused.
    run = options("page Flags\npopup FlagsLabel\nclick CancelBtn\n");
    EXPECT_EQ(run.status, 2);
    // 409 is the HTTP status Conflict, with which the page protocol turns the step down.
    EXPECT_NE(run.err.find("'popup FlagsLabel' refused (409"), std::string::npos) << run.err;
}

TEST_F(OptionsCliTest, PrintsTheAddressAndEndsWithThePage)
{
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    SpawnOptions spawn;
    spawn.standardStreams[1] = out[1];
    spawn.environment = {"VANTREL_HOME=" + dir.file("home")};
    const int pid = spawnProcess({VANTREL_BINARY_DIR "/bin/vantrel", "options", "--page=HTML Tidy"}, spawn);
    // The parent's copy of the write end must go, or the reading loop at the end would never see
    // the end of the output.
    close(out[1]);
    ASSERT_GT(pid, 0);
    std::string printed;
    char c;
    // Reads one byte at a time to stop right after the newline; whatever follows stays in the pipe
    // for the last check.
    while (printed.find('\n') == std::string::npos && read(out[0], &c, 1) == 1)
        printed += c;
    ASSERT_FALSE(printed.empty());
    printed.pop_back();
    EXPECT_TRUE(std::regex_match(printed, std::regex(R"(^http://127\.0\.0\.1:[0-9]+/\?t=[0-9a-f]{64}$)"))) << printed;
    const std::string token = printed.substr(printed.size() - 64);
    httplib::Client client("127.0.0.1", std::stoi(printed.substr(17)));
    client.set_read_timeout(std::chrono::seconds(30));
    EXPECT_EQ(client.Get("/?t=" + token)->status, 200);
    // The page itself takes the token in its address; the later requests carry it in this header.
    const httplib::Headers headers{{"X-Vantrel-Token", token}};
    const httplib::Result state = client.Get("/state?since=0", headers);
    ASSERT_TRUE(state);
    // The page was asked for by its title, "HTML Tidy", and the state names it by its component,
    // TidySheet.
    EXPECT_NE(state->body.find(R"("activePage":"TidySheet")"), std::string::npos);
    EXPECT_EQ(client.Post("/event", headers, R"({"action":"close"})", "application/json")->status, 200);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "closed as Cancel";
    std::string rest;
    // The program has ended by now, so this reads up to the end of the pipe and shows that the
    // address was all it printed.
    while (read(out[0], &c, 1) == 1)
        rest += c;
    close(out[0]);
    EXPECT_EQ(rest, "");
}

} // namespace
} // namespace vtl::test
