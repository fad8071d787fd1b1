#include "platform/ProcessRunner.h"

#include "core/CharClass.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <mutex>
#include <string_view>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace vtl {

namespace {

// Programs started without waiting; collected whenever another one starts.
constinit std::mutex g_runningMutex;
constinit std::vector<pid_t> g_running;

void reapFinished()
{
    std::lock_guard lock(g_runningMutex);
    g_running.erase(std::remove_if(g_running.begin(), g_running.end(),
                                   [](pid_t pid) {
                                       const pid_t r = waitpid(pid, nullptr, WNOHANG);
                                       return r == pid || (r < 0 && errno == ECHILD);
                                   }),
                    g_running.end());
}

void rememberRunning(pid_t pid)
{
    std::lock_guard lock(g_runningMutex);
    g_running.push_back(pid);
}

void takeStatus(ProcessResult &result, int status)
{
    if (WIFEXITED(status)) {
        result.exited = true;
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
}

// Waits for the child; true when it ended (or was reaped by someone else).
bool waitFor(pid_t pid, int32_t timeoutMs, ProcessResult &result)
{
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, timeoutMs < 0 ? 0 : WNOHANG);
        if (r == pid) {
            takeStatus(result, status);
            return true;
        }
        if (r < 0 && errno != EINTR)
            return true; // ECHILD: the host reaps its children itself; the exit code is lost
        if (r == 0) {
            if (clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
        }
    }
}

} // namespace

int spawnProcess(const std::vector<std::string> &argv, const SpawnOptions &options)
{
    if (argv.empty() || argv[0].empty())
        return -ENOENT;
    reapFinished();

    std::vector<char *> args;
    args.reserve(argv.size() + 1);
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);

    // The caller's environment, less the names the program gets values of its own for.
    std::vector<char *> environment;
    if (!options.environment.empty()) {
        for (char **e = environ; e && *e; ++e) {
            const std::string_view entry(*e);
            const std::string_view name = entry.substr(0, entry.find('='));
            const bool replaced = std::any_of(options.environment.begin(), options.environment.end(),
                                              [&](const std::string &own) {
                                                  return own.size() > name.size() && own[name.size()] == '=' &&
                                                         own.compare(0, name.size(), name) == 0;
                                              });
            if (!replaced)
                environment.push_back(*e);
        }
        for (const std::string &own : options.environment)
            environment.push_back(const_cast<char *>(own.c_str()));
        environment.push_back(nullptr);
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    for (int stream = 0; stream < 3; ++stream)
        if (options.standardStreams[stream] >= 0)
            posix_spawn_file_actions_adddup2(&actions, options.standardStreams[stream], stream);
    // Descriptors the host holds open (documents, sockets) stay out of the child.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!options.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
    // Its own process group, so that a time-out ends whatever it started, and default signals.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    char **env = environment.empty() ? environ : environment.data();
    const bool search = argv[0].find('/') == std::string::npos;
    const int rc = search ? posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env)
                          : posix_spawn(&pid, args[0], &actions, &attributes, args.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return rc != 0 ? -rc : pid;
}

std::string findProgramOnPath(std::string_view name)
{
    const char *path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string_view::npos)
        return {};
    std::string_view folders(path);
    while (!folders.empty()) {
        const size_t colon = folders.find(':');
        const std::string_view folder = folders.substr(0, colon);
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        // An empty or relative entry would name a file of the current folder.
        if (folder.empty() || folder.front() != '/')
            continue;
        std::string candidate(folder);
        candidate += '/';
        candidate += name;
        struct stat info {};
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

void reapLater(int pid)
{
    if (pid > 0)
        rememberRunning(pid);
}

ProcessResult runProcess(const std::vector<std::string> &argv, const ProcessOptions &options)
{
    ProcessResult result;
    SpawnOptions spawn;
    spawn.workingDirectory = options.workingDirectory;
    const int pid = spawnProcess(argv, spawn);
    if (pid < 0) {
        result.error = -pid;
        return result;
    }
    result.started = true;
    result.pid = pid;
    if (!options.wait) {
        rememberRunning(pid);
        return result;
    }
    if (!waitFor(pid, options.timeoutMs, result)) {
        result.timedOut = true;
        if (options.detachOnTimeout) {
            rememberRunning(pid);
            return result;
        }
        kill(-pid, SIGKILL);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        takeStatus(result, status);
        result.exited = false;
    }
    return result;
}

std::vector<std::u16string> splitCommandWords(std::u16string_view text, std::u16string_view quotes)
{
    std::vector<std::u16string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && cc::isSpace(text[i]))
            ++i;
        if (i == text.size())
            break;
        std::u16string word;
        while (i < text.size() && !cc::isSpace(text[i])) {
            const char16_t c = text[i++];
            if (quotes.find(c) != std::u16string_view::npos) {
                const size_t close = text.find(c, i);
                const size_t end = close == std::u16string_view::npos ? text.size() : close;
                word.append(text.substr(i, end - i));
                i = close == std::u16string_view::npos ? end : end + 1;
            } else {
                word += c;
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

} // namespace vtl
