// Runs external programs with an argument vector, never through a shell, so no text given to a
// program can change what runs. The child gets the caller's environment and current folder, its
// own process group, default signal handling and no descriptor beyond stdin, stdout and stderr.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

struct ProcessOptions {
    // Wait for the program to end; otherwise it runs on and is reaped later.
    bool wait = true;
    // With wait: milliseconds after which the program (its whole process group) is killed;
    // -1 waits without limit.
    int32_t timeoutMs = -1;
    // At the time-out the program is left running (and reaped later) instead of killed.
    bool detachOnTimeout = false;
    // The program's current folder; empty: the caller's.
    std::string workingDirectory;
};

struct ProcessResult {
    bool started = false;
    // errno of a failed start (ENOENT for a program that does not exist).
    int error = 0;
    // The program ended by itself with exitCode, or was ended by signal.
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    bool timedOut = false;
    int pid = -1;
};

// argv[0] names the program; without a "/" it is looked up on PATH.
ProcessResult runProcess(const std::vector<std::string> &argv, const ProcessOptions &options = {});

// The path of the first executable regular file of that name in the folders of PATH, as a
// program without a "/" is looked up; empty when there is none. Relative folders are skipped.
std::string findProgramOnPath(std::string_view name);

// The Landlock ABI of the running kernel; 0 where it offers none (too old, or switched off).
int landlockAbi() noexcept;
// Test seam: the ABI is taken as at most this (0: no Landlock); -1 gives the kernel's own back.
void limitLandlockAbiForTesting(int abi) noexcept;

// A file-system sandbox the kernel enforces (Landlock): a program started in one opens only the
// files and folders named here, with the rights named here, and so does everything it starts.
// No privileges are needed. The rule set is made before a fork; the child only restricts itself.
class FileSystemSandbox {
public:
    // What a rule allows beneath its path (or on its file).
    static constexpr uint32_t kRead = 0x1;
    static constexpr uint32_t kExecute = 0x2;
    // Make, write, rename and remove files and folders; reading comes with it.
    static constexpr uint32_t kWrite = 0x4;

    FileSystemSandbox() = default;
    FileSystemSandbox(const FileSystemSandbox &) = delete;
    FileSystemSandbox &operator=(const FileSystemSandbox &) = delete;
    ~FileSystemSandbox();

    // A path that does not exist when the rule set is made, or that is not named from the root,
    // is left out; a link is followed.
    FileSystemSandbox &allow(std::string path, uint32_t access);
    // The program (looked up on PATH without a "/") to read and run, and for a script, the
    // interpreter of its "#!" line and, where that is env, the program env starts.
    FileSystemSandbox &allowProgram(const std::string &program);

    // Makes the rule set, handling every file-system right the kernel's ABI knows; false where
    // the kernel offers no Landlock or refuses a rule (then no program may be started in it).
    bool prepare();
    bool prepared() const noexcept { return ruleset_ >= 0; }

    // In the child between fork and exec (system calls only): sets no_new_privs and restricts
    // the process to the rule set; false when the kernel refuses.
    bool apply() const noexcept;

    struct Rule {
        std::string path;
        uint32_t access;
    };
    const std::vector<Rule> &rules() const noexcept { return rules_; }

private:
    std::vector<Rule> rules_;
    int ruleset_ = -1;
};

// What a program started by spawnProcess gets besides its arguments.
struct SpawnOptions {
    // The program's current folder; empty: the caller's.
    std::string workingDirectory;
    // Descriptors that become the program's standard input, output and error; -1 passes the
    // caller's own.
    int standardStreams[3] = {-1, -1, -1};
    // "NAME=value" entries for the program's environment only; the rest is the caller's.
    std::vector<std::string> environment;
    // The program dies with the host: the kernel ends it when the thread that started it ends,
    // and its process group is among those endRunningProgramGroups ends until the caller says
    // with programGroupEnded that it is over. A keeper process of the host's ends the group too
    // when the host is killed outright (SIGKILL), which ends no handler of its own.
    bool endWithHost = false;
    // The program reaches no network: it gets a system-call filter that refuses it every socket,
    // or where the system allows no filter, a network namespace of its own (without a user
    // namespace where the host may make one, else inside one). Where the system allows neither,
    // it runs as it is, or with noNetworkRequired it is not started (kNotIsolated).
    bool noNetwork = false;
    bool noNetworkRequired = false;
    // A prepared sandbox that the program and all it starts are kept in; where the kernel refuses
    // it in the child, the program is not started (kNotSandboxed).
    const FileSystemSandbox *sandbox = nullptr;
};

// spawnProcess's error (as -kNotIsolated) for a program that had to be kept off the network on a
// system that allows no way to: no errno has this value.
constexpr int kNotIsolated = 0x10000;
// spawnProcess's error (as -kNotSandboxed) for a program whose sandbox the kernel refused.
constexpr int kNotSandboxed = 0x10001;

// A system-call filter (seccomp) that makes some calls fail with an error number, made before a
// fork and installed in the child, which needs only system calls for it. Calls of another
// architecture than the host's fail with ENOSYS.
class SyscallRefusals {
public:
    // The call fails with the error; with arg0 >= 0 only when its first argument has that value.
    SyscallRefusals &refuse(long syscall, int error, long arg0 = -1);
    // Sets no_new_privs (so that no setuid program gains rights) and installs the filter; false
    // when the system refuses either, or knows no filters for this architecture.
    bool install() const noexcept;

private:
    // A classic BPF instruction, as the kernel reads it.
    struct Instruction {
        uint16_t code;
        uint8_t jt;
        uint8_t jf;
        uint32_t k;
    };
    struct Rule {
        long syscall;
        long arg0;
        int error;
    };
    std::vector<Rule> rules_;
    // Made whenever a rule comes, so that install() allocates nothing.
    std::vector<Instruction> program_;
};

// Starts the program (argv[0], looked up on PATH without a "/") in a process group of its own
// and returns at once: its process id, or -errno when it could not be started. The caller
// reaps it, or hands it to reapLater.
int spawnProcess(const std::vector<std::string> &argv, const SpawnOptions &options);
// The runner reaps the program whenever it has ended (looked at as other programs start).
void reapLater(int pid);
// The process group of a program started with endWithHost is no longer to be ended.
void programGroupEnded(int pid) noexcept;
// Kills the process groups of the programs started with endWithHost that have not ended. Safe
// in a signal handler; runs by itself at exit.
void endRunningProgramGroups() noexcept;

// The host's watch for interruptions (what ends the programs and removes the run's files when the
// host is interrupted, see endRunningProgramGroups and pendingremoval::removeAll) is needed from
// the first program started or file to be removed on; most runs have neither. The hook is called
// once, before the first of them; set when one was already needed, it is called at once. Null
// takes it back.
void setInterruptionWatchHook(void (*hook)()) noexcept;
// Calls the hook, the first time.
void interruptionWatchNeeded() noexcept;

// Splits a command text into words at run-time white space; the quote characters (double and
// single quotes unless told) group and are dropped, with no other escapes and no expansion of
// any kind.
std::vector<std::u16string> splitCommandWords(std::u16string_view text, std::u16string_view quotes = u"\"'");

// Splits argument text into words as a POSIX shell does, without running one and with no
// expansion: words end at white space; single quotes keep everything up to the next one;
// double quotes keep everything but a backslash before $ ` " \ or a line end; a backslash
// outside quotes keeps the next character (and with a line end, drops both). A quote left open
// runs to the end of the text.
std::vector<std::u16string> splitArgumentWords(std::u16string_view text);

} // namespace vtl
