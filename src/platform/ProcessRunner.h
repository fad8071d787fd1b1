// Runs external programs: posix_spawn with an argument vector, never a shell, so no text
// given to a program can change what runs. The child gets the caller's environment and
// current folder, its own process group, and no descriptor beyond stdin, stdout and stderr.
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

// Splits a command text into words at run-time white space; double and single quotes group
// (and are dropped), with no other escapes and no expansion of any kind.
std::vector<std::u16string> splitCommandWords(std::u16string_view text);

} // namespace vtl
