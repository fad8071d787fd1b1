/*
 * Runs real programs through runProcess and spawnProcess and checks what comes back and what is
 * left behind: exit codes, start errors, process groups ended on a time-out or with the host,
 * network isolation and Landlock file rules. runProcess returns a result record and waits unless
 * told not to; spawnProcess returns a pid or a negated error and leaves the reaping to the test.
 * What a child has to tell beyond its status goes through files in a temporary folder, and the
 * ends of processes that are not the test's own children are read from /proc. The last two tests
 * only split text into words and start nothing.
 */
#include "platform/process/ProcessRunner.h"

#include "platform/files/PendingRemovals.h"
#include "platform/process/LandlockLimit.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vtl {
namespace {

using test::readFile;
using test::u8;

// Each EXPECT_EXIT case counts in a process of its own, so it starts from 0 there.
int g_watchCalls = 0;

void countWatch()
{
    ++g_watchCalls;
}

// Once a process: each case runs in a fresh one.
TEST(ProcessRunner, TheInterruptionWatchIsAskedForOnceBeforeTheFirstProgramOrRunFile)
{
    // The threadsafe style runs the test binary again for each case instead of only forking, so
    // the once-a-process state is unused each time. The first case packs three counts into its
    // exit code: 11 is 0 calls before the program, 1 after it and still 1 after the run file.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Remembering a file is enough to ask for the watch. It is forgotten at once, so nothing stays
    // registered, and the path need not exist.
    auto rememberFile = [] { pendingremoval::forget(pendingremoval::remember("/nonexistent/run-file", false)); };
    // Set first: called at the first program, not again for a run file.
    EXPECT_EXIT(
        {
            setInterruptionWatchHook(countWatch);
            const int before = g_watchCalls;
            runProcess({"true"});
            const int atProgram = g_watchCalls;
            rememberFile();
            std::exit(before * 100 + atProgram * 10 + g_watchCalls);
        },
        ::testing::ExitedWithCode(11), "");
    // Called at the first run file.
    EXPECT_EXIT(
        {
            setInterruptionWatchHook(countWatch);
            rememberFile();
            std::exit(g_watchCalls);
        },
        ::testing::ExitedWithCode(1), "");
    // Set when one was already needed: called at once.
    EXPECT_EXIT(
        {
            rememberFile();
            setInterruptionWatchHook(countWatch);
            std::exit(g_watchCalls);
        },
        ::testing::ExitedWithCode(1), "");
    // Taken back: not called.
    EXPECT_EXIT(
        {
            setInterruptionWatchHook(countWatch);
            setInterruptionWatchHook(nullptr);
            rememberFile();
            std::exit(g_watchCalls);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(ProcessRunner, ReportsExitCodes)
{
    // A status other than 0 is no start failure: started and exited are true for these as well.
    // 255 is the highest status a POSIX exit can carry.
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
    // A path, a name sought on PATH and an empty name all end in ENOENT with started false, which
    // tells a missing program from one that ran and failed.
    for (const char *program : {"/nonexistent/program", "vantrel-no-such-program", ""}) {
        SCOPED_TRACE(program);
        const ProcessResult r = runProcess({program});
        EXPECT_FALSE(r.started);
        EXPECT_EQ(r.error, ENOENT);
    }
    // Without any words there is no program name. Only started is checked, so the error value is
    // not fixed here.
    EXPECT_FALSE(runProcess({}).started);
}

TEST(ProcessRunner, PassesArgumentsAsTheyStand)
{
    test::TempDir dir;
    const std::string out = dir.file("args");
    // With sh -c the first word after the script is $0, here the output file, and the rest are $@.
    // printf repeats its format for each of them, so the empty argument shows as two bars in a
    // row. Had a shell seen the words, "$(touch x)" and "*" would have been expanded.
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
    // The shell puts a sleep in the background, writes its pid to the file and waits, so at the
    // time-out both a child and a grandchild are alive.
    const ProcessResult r = runProcess({"/bin/sh", "-c", "sleep 30 & echo $! > \"$0\"; wait", pidFile}, options);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r.started);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.exited);
    EXPECT_EQ(r.signal, SIGKILL);
    EXPECT_GE(elapsed, std::chrono::milliseconds(300));
    // Far below the 30 seconds of the sleep, so the call cannot have waited for it.
    EXPECT_LT(elapsed, std::chrono::seconds(10));

    // The background sleep was killed with its parent: gone, or a zombie waiting for init.
    const std::string grandchild = readFile(pidFile);
    // stoi throws on an empty text, so the test stops here if the pid was never written.
    ASSERT_FALSE(grandchild.empty());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string state;
    do {
        const std::string stat = readFile("/proc/" + std::to_string(std::stoi(grandchild)) + "/stat");
        // The program name stands in parentheses and may hold some itself, so the last one is
        // sought; the state letter is two characters on. In "42 (sleep) Z 1" the parenthesis is at
        // 9 and the letter at 11. The file of a process that is gone reads as empty and has none.
        const size_t close = stat.rfind(')');
        state = close == std::string::npos ? "gone" : stat.substr(close + 2, 1);
    } while (state != "gone" && state != "Z" && std::chrono::steady_clock::now() < deadline);
    EXPECT_TRUE(state == "gone" || state == "Z") << state;

    // A limit that is not reached leaves no trace in the result.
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
    // Nobody has awaited the end yet, so exited stays false although the start succeeded.
    EXPECT_FALSE(r.exited);
    // Half the length of the sleep, so returning within it shows that the call did not wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // Signal 0 sends nothing and only checks that the process exists.
    EXPECT_EQ(kill(r.pid, 0), 0); // still running
    kill(r.pid, SIGKILL);
}

TEST(ProcessRunner, ChildGetsNoOtherDescriptors)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0); // without close-on-exec
    // A fixed number that the shell command can look for. A copy made by dup2 does not carry
    // close-on-exec, so a plain fork and exec would hand it down.
    ASSERT_EQ(dup2(fds[0], 50), 50);
    const ProcessResult r = runProcess({"/bin/sh", "-c", "[ -e /proc/self/fd/50 ]"});
    close(50);
    close(fds[0]);
    close(fds[1]);
    ASSERT_TRUE(r.exited);
    // The shell's test succeeds if the descriptor exists, so 1 means that the child did not get
    // it.
    EXPECT_EQ(r.exitCode, 1);
}

// Whether the process is gone (or a zombie) within the time.
bool endsWithin(int pid, std::chrono::milliseconds time)
{
    // The state is read before the clock, so even a very short time gets one look. A zombie counts
    // as ended because it stays listed until its parent reaps it. Tests also use the false result,
    // to show that a process was left alone.
    const auto deadline = std::chrono::steady_clock::now() + time;
    for (;;) {
        const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = stat.rfind(')');
        if (close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Waits up to 10 seconds for the line that the shell's echo writes. The newline marks the number
// as complete, so a file seen half-written is not taken early. Gives -1 if the file stays empty.
int readPid(const std::string &file)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string text;
    while ((text = readFile(file)).find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return text.empty() ? -1 : std::stoi(text);
}

TEST(ProcessRunner, ProgramsThatEndWithTheHostAreEndedWithWhatTheyStarted)
{
    test::TempDir dir;
    SpawnOptions options;
    options.endWithHost = true;
    const int pid = spawnProcess({"/bin/sh", "-c", "sleep 30 & echo $! > \"$0\"; wait", dir.file("pid")}, options);
    ASSERT_GT(pid, 0);
    const int grandchild = readPid(dir.file("pid"));
    ASSERT_GT(grandchild, 0);

    // As the host does when it is interrupted.
    endRunningProgramGroups();
    int status = 0;
    // The program is this process's child, so the test reaps it and reads from the status that
    // SIGKILL ended it.
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_TRUE(endsWithin(grandchild, std::chrono::seconds(2)));
    // Once reaped, the pid may be given to another process. The group has to be reported as ended,
    // or a later endRunningProgramGroups could hit a stranger.
    programGroupEnded(pid);

    // Once its caller says that it ended, a group is no longer touched.
    const int other = spawnProcess({"/bin/sleep", "30"}, options);
    ASSERT_GT(other, 0);
    programGroupEnded(other);
    endRunningProgramGroups();
    // The sleep is in fact still running: programGroupEnded takes its caller's word, so a report
    // made too early leaves a program that is no longer ended with the host.
    EXPECT_FALSE(endsWithin(other, std::chrono::milliseconds(200)));
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);

    // Started without the option, a program is left to run.
    const int free = spawnProcess({"/bin/sleep", "30"}, SpawnOptions{});
    ASSERT_GT(free, 0);
    endRunningProgramGroups();
    EXPECT_FALSE(endsWithin(free, std::chrono::milliseconds(200)));
    // The test ends the survivor itself, so that no sleep outlives it.
    kill(free, SIGKILL);
    waitpid(free, nullptr, 0);
}

TEST(ProcessRunner, AProgramThatEndsWithTheHostDiesWithTheThreadThatStartedIt)
{
    SpawnOptions options;
    options.endWithHost = true;
    int pid = -1;
    // The thread is gone when join returns, while the process lives on. A program started with
    // endWithHost from a short-lived thread is therefore lost with that thread.
    std::thread([&] { pid = spawnProcess({"/bin/sleep", "30"}, options); }).join();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(endsWithin(pid, std::chrono::seconds(2)));
    programGroupEnded(pid);
    waitpid(pid, nullptr, 0);
}

// A host killed outright runs no handler of its own; its keeper ends the programs it started
// and what they started in their process groups.
TEST(ProcessRunner, ProgramsEndWithAHostKilledOutright)
{
    test::TempDir dir;
    const std::string pidFile = dir.file("pid");
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // The shell replaces itself with the second sleep, so the spawned pid stays valid while the
    // first sleep runs on as its child.
    const std::vector<std::string> argv{"/bin/sh", "-c", "sleep 30 & echo $! > \"$0\"; exec sleep 30", pidFile};
    // The forked child plays the host: it starts the program, sends the pid through the pipe and
    // pauses until it is killed.
    const pid_t host = ::fork();
    ASSERT_GE(host, 0);
    if (host == 0) {
        SpawnOptions options;
        options.endWithHost = true;
        const int checker = spawnProcess(argv, options);
        (void)!::write(report[1], &checker, sizeof checker);
        for (;;)
            ::pause();
    }
    ::close(report[1]);
    int checker = -1;
    // Blocks until the host has started the program. This side's write end is closed first, so a
    // host that dies before starting anything gives end of file instead of a hang.
    ASSERT_EQ(::read(report[0], &checker, sizeof checker), static_cast<ssize_t>(sizeof checker));
    ::close(report[0]);
    ASSERT_GT(checker, 0);
    const int grandchild = readPid(pidFile);
    ASSERT_GT(grandchild, 0);
    // Shows that the grandchild is alive while the host is; otherwise its end further down would
    // prove nothing.
    EXPECT_FALSE(endsWithin(grandchild, std::chrono::milliseconds(100)));

    ::kill(host, SIGKILL);
    ::waitpid(host, nullptr, 0);
    // The checker is the host's child and not this process's, so waitpid cannot be used for it.
    EXPECT_TRUE(endsWithin(checker, std::chrono::seconds(2)));
    EXPECT_TRUE(endsWithin(grandchild, std::chrono::seconds(2)));
}

// A program kept off the network connects nowhere, 127.0.0.1 included; the same program
// without it does, so the listener shows what it would have received.
TEST(ProcessRunner, AProgramKeptOffTheNetworkReachesNoAddress)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr *>(&address), size), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    // The port was left at 0, so the kernel picked a free one at bind; this reads it back for the
    // command below.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size), 0);
    // Bash itself treats /dev/tcp/host/port as a connection to open, which a plain sh need not do.
    const std::string connect = "exec 3<>/dev/tcp/127.0.0.1/" + std::to_string(ntohs(address.sin_port));
    // Looks for a queued connection without waiting and takes it off, so the next round starts
    // empty. No delay is needed: the program has ended by then, and a connection it completed is
    // already in the queue.
    const auto connected = [&] {
        pollfd waiting{listener, POLLIN, 0};
        if (::poll(&waiting, 1, 0) != 1)
            return false;
        ::close(::accept(listener, nullptr, nullptr));
        return true;
    };
    // The second round is the control: it shows that the listener can be reached, so the silence
    // in the first one means something.
    for (const bool off : {true, false}) {
        SCOPED_TRACE(off ? "kept off the network" : "free");
        SpawnOptions options;
        options.noNetwork = off;
        options.noNetworkRequired = off;
        const int pid = spawnProcess({"/bin/bash", "-c", connect}, options);
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_EQ(WIFEXITED(status) && WEXITSTATUS(status) == 0, !off);
        EXPECT_EQ(connected(), !off);
    }
    ::close(listener);

    // Which way took effect here: a filter that refuses sockets, or else a network namespace of
    // its own.
    test::TempDir dir;
    SpawnOptions options;
    options.noNetwork = true;
    const std::string out = dir.file("out");
    // The program reports on itself, first its Seccomp line and then the name of its network
    // namespace.
    const int pid = spawnProcess(
        {"/bin/sh", "-c", "grep Seccomp: /proc/self/status > \"$0\"; readlink /proc/self/ns/net >> \"$0\"", out},
        options);
    ASSERT_GT(pid, 0);
    ::waitpid(pid, nullptr, 0);
    const std::string seen = readFile(out);
    char own[128] = {};
    // readlink writes no closing zero. The buffer is zeroed and one byte is held back, so own
    // stays a proper string.
    ASSERT_GT(::readlink("/proc/self/ns/net", own, sizeof own - 1), 0);
    const bool filtered = seen.find("Seccomp:\t2") != std::string::npos;
    const bool ownNamespace = seen.find(own) == std::string::npos;
    // Mode 2 is seccomp's filter mode, and a namespace name other than this process's means one of
    // its own. Exactly one of the two must hold, so the inequality serves as an exclusive or.
    EXPECT_TRUE(filtered != ownNamespace) << seen;
    std::printf("network isolation here: %s\n", filtered ? "filter" : "network namespace");
}

TEST(ProcessRunner, ReportsWhyAProgramCannotStart)
{
    test::TempDir dir;
    // A file created this way has no execute bit, so it exists and still fails with EACCES.
    std::ofstream(dir.file("not-executable")) << "#!/bin/sh\n";
    struct Case {
        std::vector<std::string> argv;
        std::string folder;
        int error;
    } const cases[] = {
        {{"/bin/true"}, dir.file("no-such-folder"), ENOENT},
        {{dir.file("not-executable")}, "", EACCES},
        {{"/nonexistent/program"}, "", ENOENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argv[0] + " in " + c.folder);
        SpawnOptions options;
        options.workingDirectory = c.folder;
        // The errno value comes back negated in place of a pid. A missing working folder and a
        // missing program both give -ENOENT, so the value alone does not tell them apart.
        EXPECT_EQ(spawnProcess(c.argv, options), -c.error);
    }
}

// The loader, the libraries and the programs a shell started in a sandbox needs.
void allowShell(FileSystemSandbox &sandbox)
{
    // Not every system has all of these folders. A rule for a missing one does no harm, as the
    // no-such-folder rule in the next test shows.
    for (const char *folder : {"/lib", "/lib64", "/usr/lib", "/usr/lib64", "/bin", "/usr/bin"})
        sandbox.allow(folder, FileSystemSandbox::kRead | FileSystemSandbox::kExecute);
    sandbox.allow("/etc/ld.so.cache", FileSystemSandbox::kRead);
}

// The shell command in the sandbox: its exit status and standard error.
std::pair<int, std::string> runInSandbox(const FileSystemSandbox &sandbox, const std::string &command,
                                         const std::string &errors)
{
    SpawnOptions options;
    options.sandbox = &sandbox;
    // Opened here, outside the sandbox: Landlock checks a file when it is opened, so the command
    // can write its errors although no rule names this path. Truncating drops the messages of the
    // run before.
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    options.standardStreams[2] = err;
    const int pid = spawnProcess({"/bin/sh", "-c", command}, options);
    ::close(err);
    int status = -1;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    // -1 stands for a command that did not start or was ended by a signal; no exit status has that
    // value.
    return {pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(errors)};
}

// At every ABI the kernel knows, a program in a sandbox reads what a rule allows it to and
// nothing else, writes only its folder, and so does every program it starts.
TEST(FileSystemSandbox, KeepsAProgramToItsRules)
{
    if (landlockAbi() < 1)
        GTEST_SKIP() << "this kernel offers no Landlock";
    test::TempDir dir;
    std::filesystem::create_directories(dir.file("allowed"));
    std::filesystem::create_directories(dir.file("work"));
    std::ofstream(dir.file("allowed/a.txt")) << "open";
    std::ofstream(dir.file("secret.txt")) << "TOPSECRET";
    const std::string errors = dir.file("errors");
    // The limit of a round is gone before the condition is checked again, so landlockAbi gives the
    // kernel's own ABI there and not the one just tried.
    for (int abi = 1; abi <= landlockAbi(); ++abi) {
        SCOPED_TRACE(abi);
        const test::LandlockLimit limit(abi);
        FileSystemSandbox sandbox;
        allowShell(sandbox);
        sandbox.allow(dir.file("allowed"), FileSystemSandbox::kRead)
            .allow(dir.file("work"), FileSystemSandbox::kWrite)
            .allow(dir.file("no-such-folder"), FileSystemSandbox::kRead);
        ASSERT_TRUE(sandbox.prepare());
        const std::string work = dir.file("work");
        // The round before left this file, and its old text would hide a write that failed.
        std::filesystem::remove_all(work + "/out");
        // The redirection creates a file and mv renames it, so kWrite has to cover both. cat and
        // mv are programs of their own, which shows that the rules pass on to what the shell
        // starts.
        auto [status, said] = runInSandbox(sandbox,
                                           "cat '" + dir.file("allowed/a.txt") + "' > '" + work + "/new' && mv '" +
                                               work + "/new' '" + work + "/out'",
                                           errors);
        EXPECT_EQ(status, 0) << said;
        EXPECT_EQ(readFile(work + "/out"), "open");

        std::tie(status, said) = runInSandbox(sandbox, "cat '" + dir.file("secret.txt") + "'", errors);
        EXPECT_NE(status, 0);
        // A status other than 0 could also come from a missing file, so the message is checked
        // too.
        EXPECT_NE(said.find("Permission denied"), std::string::npos) << said;
        EXPECT_EQ(said.find("TOPSECRET"), std::string::npos);

        // The first path is under no rule, the second in a folder that may only be read.
        for (const std::string &outside : {dir.file("outside"), dir.file("allowed/new")}) {
            std::tie(status, said) = runInSandbox(sandbox, "echo x > '" + outside + "'", errors);
            EXPECT_NE(status, 0) << outside;
            EXPECT_FALSE(std::filesystem::exists(outside));
        }
        // Removing a file changes its folder, so the right to read is not enough.
        std::tie(status, said) = runInSandbox(sandbox, "rm '" + dir.file("allowed/a.txt") + "'", errors);
        EXPECT_NE(status, 0);
        EXPECT_TRUE(std::filesystem::exists(dir.file("allowed/a.txt")));
    }
}

// Where the kernel offers no Landlock no rule set is made, and a program that was to run in one
// is not started.
TEST(FileSystemSandbox, WithoutLandlockAProgramToBeSandboxedIsNotStarted)
{
    // With the limit at 0 the test runs the same way on kernels that do offer Landlock.
    const test::LandlockLimit limit(0);
    EXPECT_EQ(landlockAbi(), 0);
    FileSystemSandbox sandbox;
    allowShell(sandbox);
    EXPECT_FALSE(sandbox.prepare());
    test::TempDir dir;
    SpawnOptions options;
    options.sandbox = &sandbox;
    // The sandbox is passed on although prepare failed. The start is refused instead of going
    // ahead without rules, and the file that touch would have made shows that the shell never ran.
    EXPECT_EQ(spawnProcess({"/bin/sh", "-c", "touch \"$0\"", dir.file("ran")}, options), -kNotSandboxed);
    EXPECT_FALSE(std::filesystem::exists(dir.file("ran")));
}

// A script's interpreter, and the program env starts for it, may run with the script; without
// them the kernel refuses the start.
TEST(FileSystemSandbox, AProgramBringsTheInterpretersOfItsScript)
{
    if (landlockAbi() < 1)
        GTEST_SKIP() << "this kernel offers no Landlock";
    test::TempDir dir;
    const std::string script = dir.file("script");
    // Two interpreters are involved: the kernel starts env for the first line, and env looks up sh
    // on PATH.
    std::ofstream(script) << "#!/usr/bin/env sh\necho ran > \"$1\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    std::filesystem::create_directories(dir.file("work"));
    const std::string out = dir.file("work/out");
    for (const bool interpreters : {true, false}) {
        SCOPED_TRACE(interpreters);
        FileSystemSandbox sandbox;
        // Unlike in allowShell, the bin folders get no rule, so env and sh can run only if
        // allowProgram brings them.
        for (const char *folder : {"/lib", "/lib64", "/usr/lib", "/usr/lib64"})
            sandbox.allow(folder, FileSystemSandbox::kRead | FileSystemSandbox::kExecute);
        sandbox.allow("/etc/ld.so.cache", FileSystemSandbox::kRead).allow(dir.file("work"), FileSystemSandbox::kWrite);
        if (interpreters)
            sandbox.allowProgram(script);
        else
            sandbox.allow(script, FileSystemSandbox::kRead | FileSystemSandbox::kExecute);
        ASSERT_TRUE(sandbox.prepare());
        SpawnOptions options;
        options.sandbox = &sandbox;
        const int pid = spawnProcess({script, out}, options);
        if (interpreters) {
            ASSERT_GT(pid, 0);
            ::waitpid(pid, nullptr, 0);
            EXPECT_EQ(readFile(out), "ran\n");
        } else {
            // The script itself may be executed, but env may not, so the start fails as a whole
            // and no pid comes back.
            EXPECT_EQ(pid, -EACCES);
        }
    }
}

TEST(ProcessRunner, SplitsArgumentWordsAsAShellDoes)
{
    // Quotes and backslashes are resolved and nothing is expanded, so $HOME and backquotes stay as
    // text. Pieces that touch form one word: 'it'\''s' gives it's. Inside double quotes a
    // backslash before x stays, while one before a quote or a dollar sign goes. An empty pair of
    // quotes is a word of its own, and an open quote runs to the end.
    struct Case {
        const char16_t *text;
        std::vector<std::u16string> words;
    } const cases[] = {
        {u"", {}},
        {u" \t\n ", {}},
        {u"-E20  -f x", {u"-E20", u"-f", u"x"}},
        {u"-d \"error_log=/tmp/a b\"", {u"-d", u"error_log=/tmp/a b"}},
        {u"'a b' 'it'\\''s'", {u"a b", u"it's"}},
        {u"\"say \\\"hi\\\" \\$HOME \\x\"", {u"say \"hi\" $HOME \\x"}},
        {u"a\\ b c\\\\d", {u"a b", u"c\\d"}},
        {u"'' \"\" x", {u"", u"", u"x"}},
        {u"pre\"mid dle\"'post'", {u"premid dlepost"}},
        {u"line\\\nbreak \"in\\\nside\"", {u"linebreak", u"inside"}},
        {u"$(rm -rf /) `id` ; | * ~ $HOME", {u"$(rm", u"-rf", u"/)", u"`id`", u";", u"|", u"*", u"~", u"$HOME"}},
        {u"\"open to the end", {u"open to the end"}},
        {u"'open to the end", {u"open to the end"}},
        {u"trailing\\", {u"trailing\\"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        EXPECT_EQ(splitArgumentWords(c.text), c.words);
    }
}

TEST(ProcessRunner, SplitsCommandWords)
{
    // Quotes group and touching pieces join here too, so 'it''s' gives its. No case holds a
    // backslash, so this table does not settle how one is treated.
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
