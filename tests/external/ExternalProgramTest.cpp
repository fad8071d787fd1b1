// The runner of the outside checkers, with a stand-in checker: files, arguments, the time-out
// and the failures it reports.
#include "external/ExternalProgram.h"

#include "CheckerTestUtil.h"
#include "FakeChecker.h"
#include "core/ErrorStoreW.h"
#include "messages/ResultClass.h"
#include "platform/process/ProcessRunner.h"
#include "platform/settings/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

namespace vtl::test {
namespace {

class ExternalProgramTest : public ::testing::Test {
protected:
    FakeChecker checker{u"checker"};
    ErrorStoreW errors;

    int32_t runWith(const ProgramArguments &arguments, ExternalRun run)
    {
        return runExternalProgram(errors, arguments, checker.program, run);
    }

    // A run with its output in a file, so that the checker reads nothing of the test's own input.
    ExternalRun quietRun()
    {
        ExternalRun run;
        run.outputFile = outputName.getString();
        run.timeoutSeconds = 30;
        return run;
    }

    const StrStoreW outputName{fromUtf8(checker.dir.file("out.txt"))};
};

TEST_F(ExternalProgramTest, StreamsGoToTheirFilesAndTheExitStatusIsNotLookedAt)
{
    checker.script({"out report line", "err message line", "exit 3"});
    const std::string input = checker.write("in.txt", "the document\n");
    // An old file of the name goes, also when it is a link to somewhere else.
    const std::string elsewhere = checker.write("elsewhere", "keep");
    const std::string output = checker.dir.file("out.txt");
    std::filesystem::create_symlink(elsewhere, output);
    const StrStoreW inputName(fromUtf8(input)), outputName(fromUtf8(output)),
        messageName(fromUtf8(checker.dir.file("err.txt")));
    ExternalRun run;
    run.inputFile = inputName.getString();
    run.outputFile = outputName.getString();
    run.messageFile = messageName.getString();
    run.timeoutSeconds = 5;
    EXPECT_EQ(runWith(ProgramArguments(), run), runresult::kEnded);
    EXPECT_FALSE(errors.hasError());
    EXPECT_EQ(checker.stdinText(), "the document\n");
    EXPECT_EQ(checker.read("out.txt"), "report line\n");
    EXPECT_EQ(checker.read("err.txt"), "message line\n");
    EXPECT_EQ(checker.read("elsewhere"), "keep");
    struct stat info {};
    ASSERT_EQ(::lstat(output.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ExternalProgramTest, ArgumentsAreSplitAsAShellWouldWithoutOne)
{
    struct Case {
        const char16_t *text;
        std::vector<std::string> args;
    } const cases[] = {
        {u"", {}},
        {u"-s  -E20", {"-s", "-E20"}},
        {u"-d \"a b\" x\"y z\"", {"-d", "a b", "xy z"}},
        {u"'a b' $(x) ; a\\ b", {"a b", "$(x)", ";", "a b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        StrStoreW commandLine;
        ExternalRun run = quietRun();
        run.commandLineOut = &commandLine;
        ASSERT_EQ(runWith(ProgramArguments(c.text), run), runresult::kEnded);
        EXPECT_EQ(checker.arguments(), c.args);
        const std::string shown =
            *c.text ? "\"" + u8(checker.program) + "\" " + u8(c.text) : "\"" + u8(checker.program) + "\"";
        EXPECT_EQ(u8(commandLine), shown);
    }
}

TEST_F(ExternalProgramTest, AWordOfACheckStaysOneWordAndTheProgramRunsInItsFolder)
{
    ProgramArguments arguments(u"-x");
    arguments.addWord(u"/tmp/a \"b\" c", u" <path>");
    arguments.prependWord(u"-l");
    StrStoreW commandLine;
    ExternalRun run = quietRun();
    run.commandLineOut = &commandLine;
    run.environment = {"SP_ENCODING=euc-kr"};
    ASSERT_EQ(runWith(arguments, run), runresult::kEnded);
    EXPECT_EQ(checker.arguments(), (std::vector<std::string>{"-l", "-x", "/tmp/a \"b\" c"}));
    EXPECT_EQ(u8(commandLine), "\"" + u8(checker.program) + "\" -l -x <path>");
    EXPECT_EQ(checker.recorded("cwd:"), std::filesystem::canonical(checker.dir.path()).string());
    EXPECT_EQ(checker.recorded("SP_ENCODING="), "euc-kr");
    EXPECT_EQ(std::getenv("SP_ENCODING"), nullptr) << "the host's own environment is left alone";
}

TEST_F(ExternalProgramTest, ATimeOutKillsTheProgramAfterThePollsItAllows)
{
    checker.script({"out started", "sleep 20000"});
    const StrStoreW output(fromUtf8(checker.dir.file("out.txt")));
    ExternalRun run;
    run.outputFile = output.getString();
    run.timeoutSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runWith(ProgramArguments(), run), runresult::kTimedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(errors.code(), 2005052004);
    EXPECT_EQ(u8(*errors.text()), "The command timed out. The timeout is currently set to 1 seconds.");
    // What it wrote before it was killed stays.
    EXPECT_EQ(checker.read("out.txt"), "started\n");

    // A time-out of 0 ends it at the first poll.
    run.timeoutSeconds = 0;
    EXPECT_EQ(runWith(ProgramArguments(), run), runresult::kTimedOut);
    EXPECT_EQ(u8(*errors.text()), "The command timed out. The timeout is currently set to 0 seconds.");
}

// The pid a shell of the test wrote to the file, once it is there.
int pidFrom(const std::string &file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(file);
        int pid = 0;
        if (in >> pid && pid > 0)
            return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

bool goneWithin(int pid, std::chrono::milliseconds time)
{
    const auto deadline = std::chrono::steady_clock::now() + time;
    for (;;) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t close = stat.rfind(')');
        if (close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TEST_F(ExternalProgramTest, NothingAProgramStartedOutlivesItsRun)
{
    const std::string pidFile = checker.dir.file("pid");
    const StrStoreW shell(u"/bin/sh");
    ProgramArguments arguments;
    arguments.addWord(u"-c", u"-c").addWord(u"sleep 30 & echo $! > \"$0\"", u" <script>");
    arguments.addWord(fromUtf8(pidFile), u" <pid>");
    EXPECT_EQ(runExternalProgram(errors, arguments, shell, quietRun()), runresult::kEnded);
    const int left = pidFrom(pidFile);
    ASSERT_GT(left, 0);
    EXPECT_TRUE(goneWithin(left, std::chrono::seconds(2)));
}

TEST_F(ExternalProgramTest, ACheckerEndsWithTheHost)
{
    const std::string pidFile = checker.dir.file("pid");
    const StrStoreW shell(u"/bin/sh");
    ProgramArguments arguments;
    arguments.addWord(u"-c", u"-c").addWord(u"sleep 30 & echo $! > \"$0\"; wait", u" <script>");
    arguments.addWord(fromUtf8(pidFile), u" <pid>");
    int32_t outcome = -100;
    std::thread run([&] { outcome = runExternalProgram(errors, arguments, shell, quietRun()); });
    const int slow = pidFrom(pidFile);
    ASSERT_GT(slow, 0);
    // What the host does when it is interrupted.
    const auto start = std::chrono::steady_clock::now();
    endRunningProgramGroups();
    run.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(outcome, runresult::kEnded);
    EXPECT_TRUE(goneWithin(slow, std::chrono::seconds(2)));
}

// Kept off the network, nsgmls fetches nothing even for a document that names a DTD by address
// (the check gives it no such document; this is what stands behind that).
TEST_F(ExternalProgramTest, NsgmlsKeptOffTheNetworkFetchesNothing)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), size), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size), 0);
    const std::string document =
        checker.write("fetch.xml", "<!DOCTYPE x SYSTEM \"http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) +
                                       "/x.dtd\">\n<x/>\n");
    const StrStoreW messages(fromUtf8(checker.dir.file("messages.txt")));
    ExternalRun run = quietRun();
    run.messageFile = messages.getString();
    run.noNetwork = run.noNetworkRequired = true;
    ProgramArguments arguments;
    arguments.addWord(fromUtf8(document), u"<document>");
    EXPECT_EQ(runExternalProgram(errors, arguments, StrStoreW(u"/usr/bin/onsgmls"), run), runresult::kEnded);
    pollfd waiting{listener, POLLIN, 0};
    EXPECT_EQ(::poll(&waiting, 1, 0), 0) << "nsgmls reached the listener";
    // It ran, and could not have its DTD: no socket, or no route to the address.
    const std::string said = checker.read("messages.txt");
    EXPECT_TRUE(said.find("cannot create socket") != std::string::npos ||
                said.find("error connecting") != std::string::npos)
        << said;
    ::close(listener);
}

TEST_F(ExternalProgramTest, TimeOutTextsFollowTheFlags)
{
    struct Case {
        uint32_t flags;
        const char *text;
    } const cases[] = {
        {runflag::kTidyTimeoutText | runflag::kPhpTimeoutText,
         "HTML Tidy timed out. Therefore, HTML Tidy results will not be available. The timeout is currently set to 7 seconds."},
        {runflag::kPhpTimeoutText,
         "The PHP syntax checker timed out. Therefore, PHP syntax results will not be available. The timeout is "
         "currently set to 7 seconds."},
        {runflag::kLinterTimeoutText | runflag::kJSLintTimeoutText,
         "The JavaScript linter timed out. Therefore, the JavaScript linter results will not be available. The "
         "timeout is currently set to 7 seconds."},
        {runflag::kJSLintTimeoutText,
         "JSLint timed out. Therefore, JSLint results will not be available. The timeout is currently set to 7 seconds."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(u8(timeoutText(c.flags, 7)), c.text);
}

TEST_F(ExternalProgramTest, FailuresNameTheFileOrCommandAndStartNothing)
{
    const StrStoreW missing(fromUtf8(checker.dir.file("no such input")));
    const StrStoreW output(fromUtf8(checker.dir.file("out.txt")));
    const StrStoreW message(fromUtf8(checker.dir.file("err.txt")));
    ExternalRun run;
    run.inputFile = missing.getString();
    run.outputFile = output.getString();
    run.messageFile = message.getString();
    EXPECT_EQ(runWith(ProgramArguments(), run), runresult::kNoInputFile);
    EXPECT_EQ(errors.code(), 2005052000);
    EXPECT_EQ(u8(*errors.text()).rfind("can't open inputfile \"" + u8(missing) + "\"; GetLastError() returned 2: ", 0),
              0u);
    EXPECT_FALSE(std::filesystem::exists(u8(output)));
    EXPECT_FALSE(std::filesystem::exists(u8(message)));
    EXPECT_FALSE(checker.ran());

    errors = ErrorStoreW();
    const StrStoreW nowhere(u"/nonexistent/folder/checker");
    EXPECT_EQ(runExternalProgram(errors, ProgramArguments(u"-a"), nowhere, ExternalRun()), runresult::kNotStarted);
    EXPECT_EQ(errors.code(), 2005052003);
    EXPECT_EQ(
        u8(*errors.text()),
        "The program could not be started: \"/nonexistent/folder/checker\" -a (No such file or directory, error 2)");
}

TEST_F(ExternalProgramTest, AMessageFileThatCannotBeMadeLeavesTheOutputFileEmpty)
{
    const StrStoreW output(fromUtf8(checker.dir.file("out.txt")));
    const StrStoreW message(fromUtf8(checker.dir.file("missing/err.txt")));
    ExternalRun run;
    run.outputFile = output.getString();
    run.messageFile = message.getString();
    EXPECT_EQ(runWith(ProgramArguments(), run), runresult::kNoMessageFile);
    EXPECT_EQ(errors.code(), 2005052002);
    EXPECT_EQ(u8(*errors.text()).rfind("can't open error/message file \"" + u8(message) + "\"", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(u8(output)));
    EXPECT_EQ(checker.read("out.txt"), "");
    EXPECT_FALSE(checker.ran());
}

// In its sandbox a program reads its own files and those it is given, and writes only a folder
// made for its run (its TMPDIR), which goes with the run.
TEST_F(ExternalProgramTest, ASandboxedProgramReadsWhatItIsGivenAndWritesOnlyItsFolder)
{
    if (!checkerSandboxAvailable())
        GTEST_SKIP() << "this kernel offers no Landlock";
    TempDir dir;
    const std::string secret = dir.file("secret"), given = dir.file("given"), outside = dir.file("outside");
    std::ofstream(secret) << "TOPSECRET\n";
    std::ofstream(given) << "GIVEN\n";
    const StrStoreW messages(fromUtf8(checker.dir.file("messages.txt")));
    ExternalRun run = quietRun();
    run.messageFile = messages.getString();
    run.sandboxed = true;
    run.readable = {given};
    ProgramArguments arguments(u"-c");
    arguments.addWord(u"cat \"$1\"; cat \"$2\"; echo made > \"$TMPDIR/made\" && cat \"$TMPDIR/made\"; echo x > \"$3\"; "
                      u"echo \"$TMPDIR\"",
                      u"<script>");
    for (const std::string &word : {std::string("sh"), secret, given, outside})
        arguments.addWord(fromUtf8(word), fromUtf8(word));
    EXPECT_EQ(runExternalProgram(errors, arguments, StrStoreW(u"/bin/sh"), run), runresult::kEnded);
    const std::string out = checker.read("out.txt");
    EXPECT_EQ(out.substr(0, out.rfind('\n', out.size() - 2) + 1), "GIVEN\nmade\n");
    const std::string folder = out.substr(out.rfind('\n', out.size() - 2) + 1);
    EXPECT_NE(folder, "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.substr(0, folder.size() - 1))) << "the run's folder goes with it";
    EXPECT_FALSE(std::filesystem::exists(outside));
    const std::string said = checker.read("messages.txt");
    EXPECT_NE(said.find(secret + ": Permission denied"), std::string::npos) << said;
}

class UnsandboxedCheckerTest : public CheckerTest {};

// Where the kernel offers no Landlock, every checker turned on runs as before, with one warning
// that it is not sandboxed.
TEST_F(UnsandboxedCheckerTest, EachCheckerTurnedOnRunsWithOneWarning)
{
    const LandlockLimit none(0);
    FakeChecker program(u"checker");
    FakeChecker node(u"node");
    EnvironmentScope env;
    env.set("PATH", node.dir.path().string());
    OptionSet &o = options();
    const auto allOff = [&o] {
        setOption(o, optflag::kTidyMessages, false);
        setOption(o, optflag::kPhpMessages, false);
        setOption(o, optflag::kJSHint, false);
        setOption(o, optflag::kJSLint, false);
        setOption(o, optflag::kJavaScriptLint, false);
    };
    const struct {
        const char *name;
        std::function<void()> turnOn;
        const FakeChecker *runs;
        const char16_t *fileName;
        std::u16string_view text;
    } cases[] = {
        {"HTML Tidy",
         [&] {
             setOption(o, optflag::kTidyMessages);
             o.tidy.tidyPath = program.program;
         },
         &program, u"t.html", u"<!DOCTYPE html><title>t</title><p>x"},
        {"The PHP syntax checker", [&] { usePhp(program.program.getString()); }, &program, u"t.html",
         u"<!DOCTYPE html><title>t</title><p><?php echo 1; ?></p>"},
        {"JSHint", [&] { setOption(o, optflag::kJSHint); }, &node, u"t.js", u"x = 1;"},
        {"JSLint", [&] { setOption(o, optflag::kJSLint); }, &node, u"t.js", u"x = 1;"},
        {"JavaScript Lint",
         [&] {
             setOptionWord(o, VTL_VF_JAVASCRIPT_LINT, 0x3FFF0000);
             o.javaScriptLint.programPath = program.program;
         },
         &program, u"t.js", u"x = 1;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        allOff();
        c.turnOn();
        for (const FakeChecker *fake : {&program, &node})
            std::filesystem::remove(u8(fake->program) + ".record");
        const int32_t result = run({.fileName = c.fileName, .lines = {c.text}});
        EXPECT_TRUE(c.runs->ran());
        EXPECT_THAT(posted(result, std::string(c.name) + " runs without a file-system sandbox"),
                    ::testing::ElementsAre(::testing::StartsWith("warning -1:-1 ")));
    }
}

TEST(TempFileName, IsMadeOncePerTagOfTheResult)
{
    ResultClass result;
    const std::string number = std::to_string(reinterpret_cast<uintptr_t>(&result));
    const std::string name = u8(makeTempFileName(result, TempFileTag::NsgmlsMsg));
    EXPECT_EQ(name, u8(result.temporaryFolder()) + "/~qmx_nsgmlsmsg" + number + ".tmp");
    EXPECT_EQ(makeTempFileName(result, TempFileTag::NsgmlsMsg),
              result.tempNameSlot(TempFileTag::NsgmlsMsg)->getString());
    EXPECT_EQ(u8(makeTempFileName(result, TempFileTag::PhpErr)),
              u8(result.temporaryFolder()) + "/~qmx_phperr" + number + ".tmp");
}

} // namespace
} // namespace vtl::test
