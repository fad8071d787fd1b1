#include "platform/DocumentOpener.h"

#include "core/Utf.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace vtl {

namespace {

constexpr std::chrono::milliseconds kOpenerWait{3000};

std::mutex g_openerMutex;
DocumentOpener g_opener;

// Openers still running when their caller stopped waiting.
std::mutex g_pendingMutex;
std::vector<pid_t> g_pending;

void reapFinished()
{
    std::lock_guard guard(g_pendingMutex);
    std::erase_if(g_pending, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

OpenResult defaultOpener(const OpenRequest &request)
{
    std::vector<std::string> argv{request.program.empty() ? std::string("xdg-open") : toUtf8(request.program),
                                  toUtf8(request.target)};
    return spawnOpener(argv, kOpenerWait);
}

} // namespace

OpenResult spawnOpener(const std::vector<std::string> &argv, std::chrono::milliseconds wait)
{
    reapFinished();
    OpenResult result;
    if (argv.empty() || argv[0].empty()) {
        result.error = EINVAL;
        return result;
    }
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        result.error = rc;
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                result.opened = true;
            } else {
                result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            return result;
        }
        if (r < 0) {
            result.error = errno;
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard guard(g_pendingMutex);
    g_pending.push_back(pid);
    result.opened = true;
    return result;
}

OpenResult openDocument(const OpenRequest &request)
{
    DocumentOpener opener;
    {
        std::lock_guard guard(g_openerMutex);
        opener = g_opener;
    }
    return opener ? opener(request) : defaultOpener(request);
}

DocumentOpener setDocumentOpener(DocumentOpener opener)
{
    std::lock_guard guard(g_openerMutex);
    DocumentOpener previous = std::move(g_opener);
    g_opener = std::move(opener);
    return previous;
}

} // namespace vtl
