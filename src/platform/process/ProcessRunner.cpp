#include "platform/process/ProcessRunner.h"

#include "core/CharClass.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/close_range.h>
#include <linux/filter.h>
#include <linux/landlock.h>
#include <linux/seccomp.h>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <stddef.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

// The same numbers on every architecture.
#ifndef SYS_landlock_create_ruleset
#define SYS_landlock_create_ruleset 444
#endif
#ifndef SYS_landlock_add_rule
#define SYS_landlock_add_rule 445
#endif
#ifndef SYS_landlock_restrict_self
#define SYS_landlock_restrict_self 446
#endif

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
                                       const bool gone = r == pid || (r < 0 && errno == ECHILD);
                                       if (gone)
                                           programGroupEnded(pid);
                                       return gone;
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

// The process groups of the programs that end with the host; 0 marks a free slot. Lock-free, so
// that a signal handler may read it.
constexpr size_t kGroupSlots = 256;
constinit std::atomic<pid_t> g_groups[kGroupSlots] = {};
constinit std::atomic<bool> g_endAtExit{false};

// The keeper: a small process of the host's that ends the registered process groups when the
// host ends, killed too. The host holds one end of a socket pair and sends it each group as it
// starts (+pid) and ends (-pid), one message each; once the keeper reads the end, every holder of
// the host's end is gone, and it kills the groups still registered. It sits in a session of its
// own, so that what ends the host's process group does not end it first.
constexpr size_t kKeeperSlots = 1024;
constinit std::mutex g_keeperMutex;
constinit std::atomic<int> g_keeperSocket{-1};
// The process whose keeper it is: a host that forks gets a keeper of its own.
constinit std::atomic<pid_t> g_keeperOwner{0};

[[noreturn]] void runKeeper(int socket) noexcept
{
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction action {};
        action.sa_handler = sig == SIGCHLD ? SIG_DFL : SIG_IGN;
        ::sigaction(sig, &action, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::setsid();
    ::prctl(PR_SET_NAME, "vantrel-keeper");
    // Nothing of the host's stays open here: its end of the pair least of all.
    if (socket > 0)
        ::syscall(SYS_close_range, 0u, static_cast<unsigned>(socket - 1), 0u);
    ::syscall(SYS_close_range, static_cast<unsigned>(socket + 1), ~0u, 0u);
    pid_t groups[kKeeperSlots] = {};
    for (;;) {
        int32_t message = 0;
        const ssize_t n = ::read(socket, &message, sizeof message);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (n != static_cast<ssize_t>(sizeof message) || message == 0)
            continue;
        const pid_t group = message > 0 ? message : -message;
        for (pid_t &slot : groups) {
            if (message > 0 ? slot == 0 : slot == group) {
                slot = message > 0 ? group : 0;
                break;
            }
        }
    }
    for (const pid_t group : groups)
        if (group > 0)
            ::kill(-group, SIGKILL);
    ::_exit(0);
}

// Tells the keeper of this process, started at the first group, of a group; nothing when no
// keeper could be had (the kernel still ends each program with the thread that waits for it).
void tellKeeper(int32_t message) noexcept
{
    int socket = g_keeperSocket.load();
    if (g_keeperOwner.load() != ::getpid() && message > 0) {
        std::lock_guard lock(g_keeperMutex);
        if (g_keeperOwner.load() != ::getpid()) {
            // A keeper inherited from the process this one was forked from is not this one's.
            if (const int inherited = g_keeperSocket.exchange(-1); inherited >= 0)
                ::close(inherited);
            g_keeperOwner.store(::getpid());
            int pair[2];
            if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) == 0) {
                sigset_t all, previous;
                sigfillset(&all);
                pthread_sigmask(SIG_SETMASK, &all, &previous);
                const pid_t keeper = ::fork();
                if (keeper == 0)
                    runKeeper(pair[1]);
                pthread_sigmask(SIG_SETMASK, &previous, nullptr);
                ::close(pair[1]);
                if (keeper > 0)
                    g_keeperSocket.store(pair[0]);
                else
                    ::close(pair[0]);
            }
        }
        socket = g_keeperSocket.load();
    }
    if (socket >= 0 && g_keeperOwner.load() == ::getpid())
        (void)::send(socket, &message, sizeof message, MSG_NOSIGNAL);
}

constinit std::mutex g_watchMutex;
using WatchHook = void (*)();
constinit WatchHook g_watchHook = nullptr;
constinit bool g_watchWanted = false;
constinit std::atomic<bool> g_watchStarted{false};

void rememberGroup(pid_t pid) noexcept
{
    if (!g_endAtExit.exchange(true))
        std::atexit(endRunningProgramGroups);
    tellKeeper(static_cast<int32_t>(pid));
    for (std::atomic<pid_t> &slot : g_groups) {
        pid_t free = 0;
        if (slot.compare_exchange_strong(free, pid))
            return;
    }
    // All slots taken: the kernel still ends the program with the thread that waits for it.
}

// The filter of a program kept off the network: it gets no socket of any kind (a name look-up
// through a local daemon is a way out too), nor an io_uring, which could make one.
const SyscallRefusals &socketRefusals()
{
    static const SyscallRefusals refusals = [] {
        SyscallRefusals r;
        r.refuse(SYS_socket, EACCES).refuse(SYS_socketpair, EACCES);
#ifdef SYS_io_uring_setup
        r.refuse(SYS_io_uring_setup, EACCES);
#endif
        return r;
    }();
    return refusals;
}

// Descriptors from 3 up are closed by exec, the report pipe among them.
void closeOthersOnExec() noexcept
{
    if (::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    const long limit = std::min(::sysconf(_SC_OPEN_MAX), 65536L);
    for (int fd = 3; fd < limit; ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// The child between fork and exec: system calls only. Never returns.
[[noreturn]] void startChild(const char *program, char *const *args, char *const *env, const char *folder,
                             const SpawnOptions &options, pid_t parent, int report) noexcept
{
    int error = 0;
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        ::sigaction(sig, &action, nullptr); // refused for SIGKILL, SIGSTOP and the C library's own
    }
    if (options.endWithHost) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) // the host ended before the request was made
            ::_exit(127);
    }
    ::setpgid(0, 0);
    for (int stream = 0; stream < 3 && !error; ++stream) {
        const int fd = options.standardStreams[stream];
        if (fd < 0)
            continue;
        if (fd == stream ? ::fcntl(fd, F_SETFD, 0) != 0 : ::dup2(fd, stream) < 0)
            error = errno;
    }
    // Descriptors the host holds open (documents, sockets) stay out of the child.
    closeOthersOnExec();
    if (!error && options.sandbox && !options.sandbox->apply())
        error = kNotSandboxed;
    if (!error && options.noNetwork) {
        // The filter first: it refuses every socket, a local one too (a name server daemon is a
        // way out that a network namespace leaves open), and costs nothing, where a namespace
        // costs a tenth of a second. Without it, a network namespace of its own: without a user
        // namespace where the host may make one (so a privileged host keeps its rights on
        // files), else inside one.
        const bool isolated =
            socketRefusals().install() || ::unshare(CLONE_NEWNET) == 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0;
        if (!isolated && options.noNetworkRequired)
            error = kNotIsolated;
    }
    if (!error && folder && ::chdir(folder) != 0)
        error = errno;
    if (!error) {
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(program, args, env);
        error = errno;
    }
    ssize_t written;
    do {
        written = ::write(report, &error, sizeof error);
    } while (written < 0 && errno == EINTR);
    ::_exit(127);
}

} // namespace

void setInterruptionWatchHook(void (*hook)()) noexcept
{
    std::lock_guard lock(g_watchMutex);
    g_watchHook = hook;
    if (hook && g_watchWanted) {
        g_watchHook = nullptr;
        g_watchStarted.store(true);
        hook();
    }
}

void interruptionWatchNeeded() noexcept
{
    if (g_watchStarted.load())
        return;
    // Held while the hook runs: whoever needs the watch next waits until it is there.
    std::lock_guard lock(g_watchMutex);
    g_watchWanted = true;
    if (const WatchHook hook = g_watchHook) {
        g_watchHook = nullptr;
        g_watchStarted.store(true);
        hook();
    }
}

int spawnProcess(const std::vector<std::string> &argv, const SpawnOptions &options)
{
    if (argv.empty() || argv[0].empty())
        return -ENOENT;
    interruptionWatchNeeded();
    reapFinished();

    // Everything the child needs is made here: between fork and exec it only makes system calls.
    const std::string program = argv[0].find('/') == std::string::npos ? findProgramOnPath(argv[0]) : argv[0];
    if (program.empty())
        return -ENOENT;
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
            const bool replaced =
                std::any_of(options.environment.begin(), options.environment.end(), [&](const std::string &own) {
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
    char **env = environment.empty() ? environ : environment.data();
    const char *folder = options.workingDirectory.empty() ? nullptr : options.workingDirectory.c_str();

    if (options.noNetwork)
        (void)socketRefusals(); // made here: the child only installs it
    // The child tells why it could not start through this pipe, which exec closes.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return -errno;
    // No signal handler of the host may run in the child before it has the default ones.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0)
        startChild(program.c_str(), args.data(), env, folder, options, parent, report[1]);
    const int forkError = errno;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return -forkError;
    }
    // Registered at once, so that a host ending now ends the program too.
    if (options.endWithHost)
        rememberGroup(pid);
    int childError = 0;
    ssize_t n;
    while ((n = ::read(report[0], &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof childError)) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        programGroupEnded(pid);
        return -(childError ? childError : ENOEXEC);
    }
    return pid;
}

std::string findProgramOnPath(std::string_view name)
{
    const char *path = std::getenv("PATH");
    if (!path)
        path = "/bin:/usr/bin"; // as exec looks a name up without PATH
    if (name.empty() || name.find('/') != std::string_view::npos)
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

void programGroupEnded(int pid) noexcept
{
    if (pid <= 0)
        return;
    for (std::atomic<pid_t> &slot : g_groups) {
        pid_t expected = pid;
        if (slot.compare_exchange_strong(expected, 0)) {
            tellKeeper(-static_cast<int32_t>(pid));
            return;
        }
    }
}

void endRunningProgramGroups() noexcept
{
    for (std::atomic<pid_t> &slot : g_groups)
        if (const pid_t pid = slot.load(); pid > 0)
            ::kill(-pid, SIGKILL);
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

SyscallRefusals &SyscallRefusals::refuse(long syscall, int error, long arg0)
{
    static_assert(sizeof(Instruction) == sizeof(sock_filter) && offsetof(Instruction, k) == offsetof(sock_filter, k));
    rules_.push_back({syscall, arg0, error});
    // Each rule: load the call's number; not this call: on to the next rule; (with an argument:
    // load it, not this value: on); refuse.
    const auto statement = [](uint16_t code, uint32_t k) { return Instruction{code, 0, 0, k}; };
    const auto jumpIfNot = [](uint32_t k, uint8_t skip) { return Instruction{BPF_JMP | BPF_JEQ | BPF_K, 0, skip, k}; };
    const uint32_t kNumber = offsetof(seccomp_data, nr);
    const uint32_t kArch = offsetof(seccomp_data, arch);
    // The low half of the first argument: the values compared are small.
    const uint32_t kArg0 = offsetof(seccomp_data, args);
    program_.clear();
#if defined(__x86_64__)
    constexpr uint32_t kHostArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr uint32_t kHostArch = AUDIT_ARCH_AARCH64;
#else
    constexpr uint32_t kHostArch = 0;
#endif
    if (kHostArch == 0)
        return *this;
    const Instruction kForeign = statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS);
    program_.push_back(statement(BPF_LD | BPF_W | BPF_ABS, kArch));
    program_.push_back(Instruction{BPF_JMP | BPF_JEQ | BPF_K, 1, 0, kHostArch});
    program_.push_back(kForeign);
#if defined(__x86_64__)
    // The x32 calls of the same architecture.
    program_.push_back(statement(BPF_LD | BPF_W | BPF_ABS, kNumber));
    program_.push_back(Instruction{BPF_JMP | BPF_JGE | BPF_K, 0, 1, 0x40000000u});
    program_.push_back(kForeign);
#endif
    for (const Rule &rule : rules_) {
        const bool withArgument = rule.arg0 >= 0;
        program_.push_back(statement(BPF_LD | BPF_W | BPF_ABS, kNumber));
        program_.push_back(jumpIfNot(static_cast<uint32_t>(rule.syscall), withArgument ? 3 : 1));
        if (withArgument) {
            program_.push_back(statement(BPF_LD | BPF_W | BPF_ABS, kArg0));
            program_.push_back(jumpIfNot(static_cast<uint32_t>(rule.arg0), 1));
        }
        const uint32_t error = static_cast<uint32_t>(rule.error) & SECCOMP_RET_DATA;
        program_.push_back(statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | error));
    }
    program_.push_back(statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    return *this;
}

bool SyscallRefusals::install() const noexcept
{
    if (program_.empty() || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    sock_fprog filter{};
    filter.len = static_cast<unsigned short>(program_.size());
    filter.filter = reinterpret_cast<sock_filter *>(const_cast<Instruction *>(program_.data()));
    return ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0 ||
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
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

std::vector<std::u16string> splitArgumentWords(std::u16string_view text)
{
    std::vector<std::u16string> words;
    std::u16string word;
    bool inWord = false;
    for (size_t i = 0; i < text.size();) {
        const char16_t c = text[i++];
        if (c == u'\'') {
            const size_t close = std::min(text.find(u'\'', i), text.size());
            word.append(text.substr(i, close - i));
            i = close + 1;
            inWord = true;
        } else if (c == u'"') {
            for (; i < text.size() && text[i] != u'"'; ++i) {
                const bool escape = text[i] == u'\\' && i + 1 < text.size() &&
                                    std::u16string_view(u"$`\"\\\n").find(text[i + 1]) != std::u16string_view::npos;
                if (escape && text[++i] == u'\n')
                    continue;
                word += text[i];
            }
            ++i;
            inWord = true;
        } else if (c == u'\\' && i < text.size()) {
            if (text[i] != u'\n') {
                word += text[i];
                inWord = true;
            }
            ++i;
        } else if (std::u16string_view(u" \t\n\r\v\f").find(c) != std::u16string_view::npos) {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

// --- The file-system sandbox

namespace {

// Rights of later ABIs than the system's header may know.
constexpr uint64_t kRefer = 1ULL << 13;    // ABI 2
constexpr uint64_t kTruncate = 1ULL << 14; // ABI 3
constexpr uint64_t kIoctlDev = 1ULL << 15; // ABI 5

constexpr uint64_t kAbi1Rights =
    LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE |
    LANDLOCK_ACCESS_FS_READ_DIR | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
    LANDLOCK_ACCESS_FS_MAKE_CHAR | LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
    LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK |
    LANDLOCK_ACCESS_FS_MAKE_SYM;
// The rights a rule on a file (not a folder) may carry.
constexpr uint64_t kFileRights =
    LANDLOCK_ACCESS_FS_EXECUTE | LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_READ_FILE | kTruncate | kIoctlDev;

// Every file-system right the ABI knows: all are refused but where a rule allows them.
uint64_t handledRights(int abi)
{
    uint64_t rights = abi >= 1 ? kAbi1Rights : 0;
    if (abi >= 2)
        rights |= kRefer;
    if (abi >= 3)
        rights |= kTruncate;
    if (abi >= 5)
        rights |= kIoctlDev;
    return rights;
}

uint64_t ruleRights(uint32_t access)
{
    uint64_t rights = 0;
    if (access & (FileSystemSandbox::kRead | FileSystemSandbox::kWrite))
        rights |= LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;
    if (access & FileSystemSandbox::kExecute)
        rights |= LANDLOCK_ACCESS_FS_EXECUTE;
    if (access & FileSystemSandbox::kWrite)
        rights |= LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR | LANDLOCK_ACCESS_FS_REMOVE_FILE |
                  LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SYM |
                  LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_SOCK | kRefer | kTruncate;
    return rights;
}

// -2: not asked yet.
constinit std::atomic<int> g_kernelAbi{-2};
constinit std::atomic<int> g_abiLimit{-1};

} // namespace

int landlockAbi() noexcept
{
    int abi = g_kernelAbi.load();
    if (abi == -2) {
        const long answer = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
        abi = answer > 0 ? static_cast<int>(answer) : 0;
        g_kernelAbi.store(abi);
    }
    const int limit = g_abiLimit.load();
    return limit >= 0 ? std::min(abi, limit) : abi;
}

void limitLandlockAbiForTesting(int abi) noexcept
{
    g_abiLimit.store(abi);
}

FileSystemSandbox::~FileSystemSandbox()
{
    if (ruleset_ >= 0)
        ::close(ruleset_);
}

FileSystemSandbox &FileSystemSandbox::allow(std::string path, uint32_t access)
{
    // A relative path would name a file of the host's current folder.
    if (path.starts_with('/'))
        rules_.push_back({std::move(path), access});
    return *this;
}

FileSystemSandbox &FileSystemSandbox::allowProgram(const std::string &program)
{
    std::string path = program.find('/') == std::string::npos ? findProgramOnPath(program) : program;
    // A script's interpreter may itself be a script, as far as the kernel follows (4 deep).
    for (int depth = 0; depth < 5 && !path.empty(); ++depth) {
        allow(path, kRead | kExecute);
        char head[256];
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t n = fd >= 0 ? ::read(fd, head, sizeof head) : -1;
        if (fd >= 0)
            ::close(fd);
        std::string_view line(head, n > 0 ? static_cast<size_t>(n) : 0);
        if (!line.starts_with("#!"))
            break;
        const size_t end = line.find('\n');
        line = line.substr(2, end == std::string_view::npos ? end : end - 2);
        const auto word = [&line] {
            const size_t start = std::min(line.find_first_not_of(" \t"), line.size());
            const size_t stop = std::min(line.find_first_of(" \t", start), line.size());
            const std::string_view w = line.substr(start, stop - start);
            line.remove_prefix(stop);
            return std::string(w);
        };
        path = word();
        if (path.size() >= 4 && std::string_view(path).substr(path.size() - 4) == "/env") {
            allow(path, kRead | kExecute);
            std::string name = word();
            while (name.starts_with("-"))
                name = word();
            path = name.empty() || name.find('/') != std::string::npos ? name : findProgramOnPath(name);
        }
    }
    return *this;
}

bool FileSystemSandbox::prepare()
{
    if (ruleset_ >= 0)
        return true;
    const int abi = landlockAbi();
    if (abi < 1)
        return false;
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = handledRights(abi);
    const int ruleset = static_cast<int>(::syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0));
    if (ruleset < 0)
        return false;
    for (const Rule &rule : rules_) {
        const int fd = ::open(rule.path.c_str(), O_PATH | O_CLOEXEC);
        if (fd < 0)
            continue; // nothing there to reach
        struct stat info {};
        uint64_t rights = ruleRights(rule.access) & attributes.handled_access_fs;
        if (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode))
            rights &= kFileRights;
        landlock_path_beneath_attr beneath{};
        beneath.allowed_access = rights;
        beneath.parent_fd = fd;
        const bool added =
            rights == 0 || ::syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0) == 0;
        ::close(fd);
        if (!added) {
            ::close(ruleset);
            return false;
        }
    }
    ruleset_ = ruleset;
    return true;
}

bool FileSystemSandbox::apply() const noexcept
{
    return ruleset_ >= 0 && ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_landlock_restrict_self, ruleset_, 0) == 0;
}

} // namespace vtl
