#include "platform/ProcessRunner.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace vtl {
namespace {

using test::u8;

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ProcessRunner, ReportsExitCodes)
{
    struct Case {
        std::vector<std::string> argv;
        int exitCode;
    } const cases[] = {
        {{"/bin/true"}, 0},
        {{"/bin/false"}, 1},
        {{"false"}, 1}, // looked up on PATH
        {{"/bin/sh", "-c", "exit 7"}, 7},
        {{"/bin/sh", "-c", "exit 255"}, 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argv.back());
        const ProcessResult r = runProcess(c.argv);
        EXPECT_TRUE(r.started);
        EXPECT_TRUE(r.exited);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.exitCode, c.exitCode);
    }
}

TEST(ProcessRunner, ReportsProgramsThatCannotStart)
{
    for (const char *program : {"/nonexistent/program", "vantrel-no-such-program", ""}) {
        SCOPED_TRACE(program);
        const ProcessResult r = runProcess({program});
        EXPECT_FALSE(r.started);
        EXPECT_EQ(r.error, ENOENT);
    }
    EXPECT_FALSE(runProcess({}).started);
}

TEST(ProcessRunner, PassesArgumentsAsTheyStand)
{
    test::TempDir dir;
    const std::string out = dir.file("args");
    const ProcessResult r = runProcess({"/bin/sh", "-c", "printf '%s|' \"$@\" > \"$0\"", out, "a b", "$(touch x)",
                                        "'q'", "", "; rm -rf /", "*"});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(readFile(out), "a b|$(touch x)|'q'||; rm -rf /|*|");
}

TEST(ProcessRunner, ATimeOutEndsTheProgramAndWhatItStarted)
{
    test::TempDir dir;
    const std::string pidFile = dir.file("pid");
    ProcessOptions options;
    options.timeoutMs = 300;
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult r =
        runProcess({"/bin/sh", "-c", "sleep 30 & echo $! > \"$0\"; wait", pidFile}, options);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_GE(elapsed, std::chrono::milliseconds(300));
    EXPECT_LT(elapsed, std::chrono::seconds(10));

    // The background sleep was killed with its parent: gone, or a zombie waiting for init.
    const std::string grandchild = readFile(pidFile);
    ASSERT_FALSE(grandchild.empty());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string state;
    do {
        const std::string stat = readFile("/proc/" + std::to_string(std::stoi(grandchild)) + "/stat");
        const size_t close = stat.rfind(')');
        state = close == std::string::npos ? "gone" : stat.substr(close + 2, 1);
    } while (state != "gone" && state != "Z" && std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(state == "gone" || state == "Z") << state;

    options.timeoutMs = 5000;
    const ProcessResult quick = runProcess({"/bin/sleep", "0.1"}, options);
    EXPECT_TRUE(quick.exited);
    EXPECT_FALSE(quick.timedOut);
    EXPECT_EQ(quick.exitCode, 0);
}

TEST(ProcessRunner, RunsOnWithoutWaiting)
{
    ProcessOptions options;
    options.wait = false;
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult r = runProcess({"/bin/sleep", "2"}, options);
    EXPECT_TRUE(r.started);
    EXPECT_GT(r.pid, 0);
    EXPECT_FALSE(r.exited);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(kill(r.pid, 0), 0); // still running
    kill(r.pid, SIGKILL);
}

TEST(ProcessRunner, ChildGetsNoOtherDescriptors)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0); // without close-on-exec
    ASSERT_EQ(dup2(fds[0], 50), 50);
    const ProcessResult r = runProcess({"/bin/sh", "-c", "[ -e /proc/self/fd/50 ]"});
    close(50);
    close(fds[0]);
    close(fds[1]);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 1);
}

TEST(ProcessRunner, SplitsCommandWords)
{
    struct Case {
        const char16_t *text;
        std::vector<std::u16string> words;
    } const cases[] = {
        {u"", {}},
        {u"  ", {}},
        {u"--wrap 72  -q", {u"--wrap", u"72", u"-q"}},
        {u"\"/opt/My App/tidy\" -f \"a b.txt\"", {u"/opt/My App/tidy", u"-f", u"a b.txt"}},
        {u"'it''s' x\"y z\"", {u"its", u"xy z"}},
        {u"\"unclosed words", {u"unclosed words"}},
        {u"$(x) ; |", {u"$(x)", u";", u"|"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        EXPECT_EQ(splitCommandWords(c.text), c.words);
    }
}

} // namespace
} // namespace vtl
