/*
 * Starts an outside program with its streams on files, follows it to its end or its time limit,
 * and reports the outcome as a runresult code plus an error text. ProgramArguments keeps two forms
 * of the arguments: the words the program receives and the text shown to people. runProgram opens
 * the files, prepares a sandbox if asked, spawns the program, then alternates between emptying its
 * pipes and asking whether it has ended. Local owners close the descriptors on return and remove
 * the private folder unless the program may still use it. The other functions choose sandbox
 * settings and make temporary files.
 */
#include "external/ExternalProgram.h"

#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "core/Utf.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/ExternalCheckers.h"
#include "messages/ResultClass.h"
#include "platform/files/FileStoreW.h"
#include "platform/process/ProcessRunner.h"
#include "platform/settings/EngineContext.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef P_PIDFD
// Linux's waitid id type for a process descriptor, for C library headers that define no such
// macro.
#define P_PIDFD 3
#endif

namespace vtl {

namespace {

// These codes go into the ErrorStoreW and are separate from the runresult codes that runProgram
// returns. openTextCopy shares the input file's code.
constexpr int32_t kInputFileFailed = 2005052000;
constexpr int32_t kOutputFileFailed = 2005052001;
constexpr int32_t kMessageFileFailed = 2005052002;
// Shared by three outcomes: not started, not sandboxed and not isolated. A caller tells them apart
// by the runresult code.
constexpr int32_t kStartFailed = 2005052003;
constexpr int32_t kTimeOutCode = 2005052004;
constexpr int32_t kExitStatusUnreadable = 2006070600;
constexpr int32_t kWatchRefused = 2006070601;

// A stream keeps this much of what the program writes; the rest is read and dropped.
constexpr size_t kKeptBytes = size_t(64) << 20;
// The length of one round in runProgram, which adds 0.1f to its elapsed seconds for each; change
// both together.
constexpr auto kPoll = std::chrono::milliseconds(100);

bool isNamed(const char16_t *file)
{
    return file && *file;
}

// A file the program writes: a fresh one, owned by this user alone, never through a link. An
// old file of the name goes first. Failed attempts are repeated, 6 in all, 500 ms apart.
int createOutputFile(const char16_t *name)
{
    // The sixth attempt returns without sleeping, so a lasting failure costs five pauses, 2.5
    // seconds, and errno still tells why the last open failed.
    const std::string path = toUtf8(name);
    for (int attempt = 1;; ++attempt) {
        ::unlink(path.c_str());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || attempt == 6)
            return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

void setFileError(ErrorStoreW &errors, int32_t code, const char16_t *what, const char16_t *name)
{
    // Building the text may change errno, so it is saved first and put back just before
    // appendLastErrorText needs it.
    const int saved = errno;
    StrStoreW text(what);
    text << u"\"" << name << u"\"";
    errno = saved;
    text.appendLastErrorText();
    errors.set(code, text);
}

// One stream of the program, read from its pipe into its file.
struct Drain {
    // Owns the read end of the pipe, while `file` is borrowed from the FileDescriptor in
    // runProgram, which closes it.
    FileDescriptor pipe;
    int file = -1;
    size_t kept = 0;

    // Reads what the pipe holds now; false once the program's end of it is closed.
    bool readAvailable()
    {
        char buffer[65536];
        for (;;) {
            // The read end is non-blocking: an empty pipe gives EAGAIN and the loop ends with
            // true. An interrupted read also gives true, and the next poll comes back for the
            // data. Other errors count as closed.
            const ssize_t n = ::read(pipe.get(), buffer, sizeof buffer);
            if (n == 0)
                return false;
            if (n < 0)
                return errno == EINTR || errno == EAGAIN;
            // Reading goes on after the limit so that the program never blocks on a full pipe.
            // With 4 bytes left below 64 MiB and 10 just read, 4 are written and 6 dropped; from
            // then on `keep` is 0.
            size_t keep = std::min(static_cast<size_t>(n), kKeptBytes - kept);
            kept += keep;
            for (const char *p = buffer; keep > 0;) {
                const ssize_t w = ::write(file, p, keep);
                if (w < 0 && errno == EINTR)
                    continue;
                // A failed write, such as on a full disk, gives up the rest of this block but not
                // the stream, which must still be emptied.
                if (w <= 0)
                    break;
                p += w;
                keep -= static_cast<size_t>(w);
            }
        }
    }
};

// Moves what the program writes into its files until the time has passed.
void drainFor(Drain *drains, size_t count, std::chrono::steady_clock::duration time)
{
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + time;
    for (;;) {
        pollfd fds[2];
        // Closed pipes are left out, so an index in fds need not be the index in drains: with
        // drains[0] closed, fds[0] belongs to drains[1]. This array leads back to the right one.
        // Both arrays hold two entries, so count may not exceed 2.
        Drain *open[2];
        nfds_t n = 0;
        for (size_t i = 0; i < count; ++i)
            if (drains[i].pipe.get() >= 0) {
                fds[n] = {drains[i].pipe.get(), POLLIN, 0};
                open[n++] = &drains[i];
            }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
        if (left <= 0)
            return;
        // With both pipes closed the round still lasts its full time; otherwise runProgram would
        // spin and its count of elapsed time would run ahead of the clock.
        if (n == 0) {
            std::this_thread::sleep_until(deadline);
            return;
        }
        // A time-out or an interrupted poll goes back to the top, where the remaining time is
        // worked out anew.
        if (::poll(fds, n, static_cast<int>(left)) <= 0)
            continue;
        // Tests for any event, not just POLLIN: when the program closes its end, poll may report
        // only a hang-up, and the read must then see the end of the stream.
        for (nfds_t i = 0; i < n; ++i)
            if (fds[i].revents && !open[i]->readAvailable())
                open[i]->pipe.reset();
    }
}

constinit std::mutex g_testFoldersMutex;
constinit std::vector<std::string> g_testFolders;

// The files every sandboxed program reads besides its own: the loader's cache, the system's
// libraries (and the packages' modules beneath them) and programs (which a wrapper script may
// start, in the same sandbox), the locale data and OpenSSL's settings.
void allowSystemFiles(FileSystemSandbox &sandbox)
{
    for (const char *folder : {"/lib", "/lib32", "/lib64", "/usr/lib", "/usr/lib32", "/usr/lib64", "/usr/local/lib",
                               "/bin", "/usr/bin", "/usr/local/bin"})
        sandbox.allow(folder, FileSystemSandbox::kRead | FileSystemSandbox::kExecute);
    sandbox.allow("/etc/ld.so.cache", FileSystemSandbox::kRead);
    sandbox.allow("/usr/share/locale", FileSystemSandbox::kRead);
    sandbox.allow("/etc/locale.alias", FileSystemSandbox::kRead);
    // OpenSSL's settings: Node.js does not start without them.
    sandbox.allow("/etc/ssl/openssl.cnf", FileSystemSandbox::kRead);
    sandbox.allow("/dev/null", FileSystemSandbox::kWrite);
    // Checks run on their own threads, so the list is locked while it is read.
    std::lock_guard lock(g_testFoldersMutex);
    for (const std::string &folder : g_testFolders)
        sandbox.allow(folder, FileSystemSandbox::kWrite);
}

// The folder a sandboxed program may write: made for one run in the engine's private folder,
// and removed with all it holds when the run is over.
class PrivateFolder {
public:
    PrivateFolder()
    {
        const EngineContext *state = engineContext();
        const char *tmp = std::getenv("TMPDIR");
        // The engine's temporary folder comes first, then a non-empty TMPDIR, then /tmp.
        std::string pattern = state && state->temporaryFolder().isNotEmpty() ? toUtf8(state->temporaryFolder().view())
                              : tmp && *tmp                                  ? tmp
                                                                             : "/tmp";
        pattern += "/run-XXXXXX";
        // mkdtemp replaces the six X characters in place and creates the folder for this user
        // alone. On failure path_ stays empty, which runProgram takes as a reason not to start the
        // program.
        if (::mkdtemp(pattern.data()))
            path_ = std::move(pattern);
    }
    // A copy would remove the same folder a second time, possibly while the program still uses it.
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;
    ~PrivateFolder()
    {
        if (!path_.empty() && !kept_) {
            // The error code keeps a file that cannot be removed from raising an exception inside
            // a destructor.
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    const std::string &path() const noexcept { return path_; }
    // A program not waited for may still use it.
    void keep() noexcept { kept_ = true; }

private:
    std::string path_;
    bool kept_ = false;
};

// Used for a refusal before the start, when the folder or the rules could not be made, and for one
// that spawnProcess reports.
int32_t notSandboxed(ErrorStoreW &errors, const StrStoreW &commandLine)
{
    StrStoreW text(u"The program could not be kept to its own files, so it was not started: ");
    text << commandLine;
    errors.set(kStartFailed, text);
    return runresult::kNotSandboxed;
}

// What the ended program left in its pipes.
void drainRest(Drain *drains, size_t count)
{
    // One pass per pipe is enough, because readAvailable reads until the pipe is empty. It does
    // not wait for the end of the stream, so a process that still holds the pipe open cannot stall
    // the host.
    for (size_t i = 0; i < count; ++i)
        if (drains[i].pipe.get() >= 0)
            drains[i].readAvailable();
}

} // namespace

// Closes the descriptor held so far, then takes ownership of the new one. It must not be given the
// descriptor it already holds, which would be closed and then kept.
void FileDescriptor::reset(int fd) noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

ProgramArguments &ProgramArguments::addText(std::u16string_view text)
{
    // The shown text keeps the user's quotes while the words lose them: -q "a b" is shown as typed
    // but passed as the two words -q and a b.
    shown_ += text;
    for (std::u16string &word : splitArgumentWords(text))
        words_.push_back(std::move(word));
    return *this;
}

ProgramArguments &ProgramArguments::addTextReplacing(std::u16string_view text, std::u16string_view placeholder,
                                                     std::u16string_view replacement)
{
    const auto replaced = [&](std::u16string word) {
        // The search resumes after the inserted text, so a replacement that contains the
        // placeholder is not expanded again: with placeholder %f and replacement a%fb, x%f becomes
        // xa%fb and the search goes on from 5, its end. An empty placeholder would match
        // everywhere and is therefore ignored.
        for (size_t at = 0; !placeholder.empty() && (at = word.find(placeholder, at)) != std::u16string::npos;
             at += replacement.size())
            word.replace(at, placeholder.size(), replacement);
        return word;
    };
    shown_ += replaced(std::u16string(text));
    // Splitting comes before replacing, so a path with blanks or quotes put in for the placeholder
    // cannot break up into several arguments.
    for (std::u16string &word : splitArgumentWords(text))
        words_.push_back(replaced(std::move(word)));
    return *this;
}

ProgramArguments &ProgramArguments::addWord(std::u16string_view word, std::u16string_view shown)
{
    // No blank is added before the shown form; a caller that wants one includes it in `shown`.
    shown_ += shown;
    words_.emplace_back(word);
    return *this;
}

ProgramArguments &ProgramArguments::prependWord(std::u16string_view word)
{
    // Built anew because the word goes in front: lint.js before -e x gives lint.js -e x, and with
    // nothing shown yet there is no trailing blank.
    StrStoreW shown(word);
    if (shown_.isNotEmpty())
        shown << u" " << shown_;
    shown_ = std::move(shown);
    words_.emplace(words_.begin(), word);
    return *this;
}

StrStoreW timeoutText(uint32_t flags, int32_t timeoutSeconds)
{
    StrStoreW text;
    // If several of these flags are set, the first in this order decides the text. With none of
    // them and a limit of 30, the result is: The command timed out. The timeout is currently set
    // to 30 seconds.
    if (flags & runflag::kTidyTimeoutText)
        text = u"HTML Tidy timed out. Therefore, HTML Tidy results will not be available.";
    else if (flags & runflag::kPhpTimeoutText)
        text = u"The PHP syntax checker timed out. Therefore, PHP syntax results will not be available.";
    else if (flags & runflag::kLinterTimeoutText)
        text = u"The JavaScript linter timed out. Therefore, the JavaScript linter results will not be available.";
    else if (flags & runflag::kJSLintTimeoutText)
        text = u"JSLint timed out. Therefore, JSLint results will not be available.";
    else
        text = u"The command timed out.";
    text << u" The timeout is currently set to " << timeoutSeconds << u" seconds.";
    return text;
}

namespace {

// A negative result comes with a text in errors; kEnded leaves errors alone. With kWait, kEnded
// means that the program has ended, whatever its exit status; without it, only that the program
// was started.
int32_t runProgram(ErrorStoreW &errors, const ProgramArguments &arguments, const StrStoreW &programPath,
                   const ExternalRun &run)
{
    // The files, in their order; the first that fails ends the run.
    FileDescriptor input, output, message;
    if (run.inputDescriptor >= 0) {
        // The duplicate can be closed here while the caller keeps its own descriptor. Both share
        // one file position, so the seek to the start also moves the caller's; it is needed
        // because openTextCopy leaves the position at the end of what it wrote.
        input.reset(::fcntl(run.inputDescriptor, F_DUPFD_CLOEXEC, 0));
        if (input.get() < 0 || ::lseek(input.get(), 0, SEEK_SET) != 0) {
            setFileError(errors, kInputFileFailed, u"can't open inputfile ", u"(the document's copy)");
            return runresult::kNoInputFile;
        }
    } else if (isNamed(run.inputFile)) {
        input.reset(::open(toUtf8(run.inputFile).c_str(), O_RDONLY | O_CLOEXEC));
        if (input.get() < 0) {
            setFileError(errors, kInputFileFailed, u"can't open inputfile ", run.inputFile);
            return runresult::kNoInputFile;
        }
    }
    if (isNamed(run.outputFile)) {
        output.reset(createOutputFile(run.outputFile));
        if (output.get() < 0) {
            setFileError(errors, kOutputFileFailed, u"can't open outputfile ", run.outputFile);
            return runresult::kNoOutputFile;
        }
    }
    if (isNamed(run.messageFile)) {
        message.reset(createOutputFile(run.messageFile));
        if (message.get() < 0) {
            setFileError(errors, kMessageFileFailed, u"can't open error/message file ", run.messageFile);
            return runresult::kNoMessageFile;
        }
    }

    // For display and error texts only. The program gets argv, built further down from the
    // separate words, so the quoting here has no influence on what it receives.
    StrStoreW commandLine(u"\"");
    commandLine << programPath << u"\"";
    if (arguments.shownText().isNotEmpty())
        commandLine << u" " << arguments.shownText();
    if (run.commandLineOut)
        *run.commandLineOut = commandLine;

    // The last segment is dropped to turn a program path into its folder: /usr/bin/tidy leads to
    // /usr/bin. A workingFolder given without kExactWorkingFolder is shortened the same way.
    StrStoreW folder(run.workingFolder ? *run.workingFolder : programPath);
    if (!(run.flags & runflag::kExactWorkingFolder))
        folder.removeLastPathSegment(2);

    // Once one stream is named, the others read and write nothing rather than the host's own.
    const bool wait = run.flags & runflag::kWait;
    SpawnOptions spawn;
    spawn.workingDirectory = toUtf8(folder.view());
    spawn.environment = run.environment;
    // A checker the host waits for ends with the host.
    spawn.endWithHost = wait;
    // Requiring isolation implies asking for it, so a caller may set noNetworkRequired alone.
    spawn.noNetwork = run.noNetwork || run.noNetworkRequired;
    spawn.noNetworkRequired = run.noNetworkRequired;
    // The spawn options only point to the sandbox, so it has to live until spawnProcess returns.
    // The private folder lives to the end of this function, past the program's end.
    FileSystemSandbox sandbox;
    std::optional<PrivateFolder> privateFolder;
    if (run.sandboxed) {
        privateFolder.emplace();
        allowSystemFiles(sandbox);
        sandbox.allowProgram(toUtf8(programPath.view()));
        for (const std::string &path : run.readable)
            sandbox.allow(path, FileSystemSandbox::kRead);
        if (!privateFolder->path().empty()) {
            sandbox.allow(privateFolder->path(), FileSystemSandbox::kWrite);
            // Points the program's temporary files at the one folder made for it; elsewhere the
            // rules would refuse them.
            spawn.environment.push_back("TMPDIR=" + privateFolder->path());
        }
        // Both failures end the run before anything is started, so a run that asked for a sandbox
        // does not go on without one.
        if (privateFolder->path().empty() || !sandbox.prepare())
            return notSandboxed(errors, commandLine);
        spawn.sandbox = &sandbox;
        if (!wait)
            privateFolder->keep();
    }
    // Stays -1 when no stream is named, and then all three standard streams are passed on as -1.
    FileDescriptor nothing;
    if (input.get() >= 0 || output.get() >= 0 || message.get() >= 0)
        nothing.reset(::open("/dev/null", O_RDWR | O_CLOEXEC));
    Drain drains[2];
    FileDescriptor childEnds[2];
    // Index 0 is standard output and index 1 standard error, hence the i + 1 for the stream's
    // number.
    const FileDescriptor *files[2] = {&output, &message};
    spawn.standardStreams[0] = input.get() >= 0 ? input.get() : nothing.get();
    for (int i = 0; i < 2; ++i) {
        int &stream = spawn.standardStreams[i + 1];
        stream = nothing.get();
        if (files[i]->get() < 0)
            continue;
        stream = files[i]->get();
        int ends[2];
        // Waited for, the program writes through a pipe that is emptied into its file as it goes.
        if (wait && ::pipe2(ends, O_CLOEXEC) == 0) {
            // Only the host's end is made non-blocking; the program's end keeps ordinary blocking
            // writes. Should pipe2 fail, the stream remains the file itself and the program writes
            // to it directly.
            drains[i].pipe.reset(ends[0]);
            childEnds[i].reset(ends[1]);
            ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
            drains[i].file = files[i]->get();
            stream = ends[1];
        }
    }

    std::vector<std::string> argv;
    argv.reserve(arguments.words().size() + 1);
    argv.push_back(toUtf8(programPath.view()));
    for (const std::u16string &word : arguments.words())
        argv.push_back(toUtf8(word));
    const int pid = spawnProcess(argv, spawn);
    // The host must give up its copies of the write ends, or the pipes would never report their
    // end: a reader sees it only when the last writer has closed.
    childEnds[0].reset();
    childEnds[1].reset();
    // The two special refusals are negative as well, so they are tested before the general case,
    // where -pid is a system error number.
    if (pid == -kNotSandboxed)
        return notSandboxed(errors, commandLine);
    if (pid == -kNotIsolated) {
        StrStoreW text(u"The program could not be kept off the network, so it was not started: ");
        text << commandLine;
        errors.set(kStartFailed, text);
        return runresult::kNotIsolated;
    }
    if (pid < 0) {
        // Named as this system tells why: "No such file or directory", "Permission denied".
        StrStoreW why;
        why.getErrorString(-pid);
        StrStoreW text(u"The program could not be started: ");
        text << commandLine << u" (" << why << u", error " << -pid << u")";
        errors.set(kStartFailed, text);
        return runresult::kNotStarted;
    }

    // A process descriptor goes on meaning this one process, even if its number is later given to
    // another.
    const FileDescriptor watch(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
    if (watch.get() < 0) {
        StrStoreW why;
        why.getErrorString(errno);
        StrStoreW text(u"The program was started but cannot be followed (");
        text << why << u")";
        text << u"; Command line: \"" << commandLine << u"\", Current folder: \"" << folder << u"\"";
        errors.set(kWatchRefused, text);
        // The program is running by now and is not stopped here; reapLater takes over the child.
        reapLater(pid);
        return runresult::kNotWatched;
    }
    if (!wait) {
        reapLater(pid);
        return runresult::kEnded;
    }

    // The limit counts polls in single precision, as the time-out always has.
    float elapsed = 0.0f;
    const float limit = static_cast<float>(run.timeoutSeconds);
    for (;;) {
        drainFor(drains, 2, kPoll);
        elapsed += 0.1f;
        // Has to be zeroed each time: with WNOHANG, waitid also succeeds when nothing has ended,
        // and si_pid of 0 is then the only sign of it.
        siginfo_t info{};
        // Not reaped yet: while the program is a zombie its process group cannot be another's.
        if (::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(watch.get()), &info,
                     WEXITED | WNOHANG | WNOWAIT) != 0) {
            if (errno == EINTR)
                continue;
            errors.set(kExitStatusUnreadable, u"GetExitCodeProcess() failed");
            reapLater(pid);
            return runresult::kNotWatched;
        }
        const bool ended = info.si_pid != 0;
        // An end seen in the same round wins over the time-out. A limit of 0 is passed after the
        // first round, since 0.1 > 0, while a negative limit never is.
        const bool timedOut = !ended && run.timeoutSeconds >= 0 && elapsed > limit;
        if (!ended && !timedOut)
            continue;
        // What the program started and left running goes with it.
        ::kill(-pid, SIGKILL);
        programGroupEnded(pid);
        // Output written after the last round may still wait in the pipes. It is fetched after the
        // kill, when the program's group has been told to stop writing.
        drainRest(drains, 2);
        if (ended) {
            // Collects the zombie that WNOWAIT left behind. The null pointer drops the exit
            // status, and an interrupted call is repeated.
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            return runresult::kEnded;
        }
        // A killed process may take a while to disappear, so the host does not block on it here.
        reapLater(pid);
        errors.set(kTimeOutCode, timeoutText(run.flags, run.timeoutSeconds));
        return runresult::kTimedOut;
    }
}

} // namespace

int32_t runExternalProgram(ErrorStoreW &errors, const ProgramArguments &arguments, const StrStoreW &programPath,
                           const ExternalRun &run)
{
    try {
        return runProgram(errors, arguments, programPath, run);
    } catch (...) {
        // Has to leave by an exception, since no value is returned after it.
        rethrowGuarded(u"2011041118");
    }
}

bool checkerSandboxAvailable() noexcept
{
    // Landlock's interface versions count from 1; a lower value means that the kernel offers none.
    return landlockAbi() >= 1;
}

// Does not ask whether a sandbox exists; the caller tests checkerSandboxAvailable() first, as
// startHtmlTidyCheck does.
void warnNotSandboxed(ExternalCheckHost &host, std::u16string_view checker)
{
    StrStoreW text;
    text << checker << u" runs without a file-system sandbox: this system's kernel offers no Landlock, so " << checker
         << u" can read every file that you can, whatever the document makes it open.";
    host.addMessageNamedCat(postbits::kCondition | postbits::kForced, -1, findingtype::kWarning, text);
}

void useCheckerSandbox(ExternalRun &run, std::vector<std::string> readable)
{
    // Without kernel support the run stays unsandboxed instead of being refused with
    // kNotSandboxed, which is why the user is warned separately.
    run.sandboxed = checkerSandboxAvailable();
    if (run.sandboxed)
        run.readable = std::move(readable);
}

std::vector<std::string> shippedScriptFolders()
{
    const EngineContext *state = engineContext();
    // The folders are found from the engine's context; without it there are none to allow.
    if (!state)
        return {};
    const std::string shared = toUtf8(state->environment.programFolder.view()) + "/share/vantrel";
    // A rule on the link is a rule on the folder it names.
    return {shared, shared + "/node_modules"};
}

void allowFolderInSandboxesForTesting(const std::string &folder)
{
    std::lock_guard lock(g_testFoldersMutex);
    g_testFolders.push_back(folder);
}

void takeBackFolderFromSandboxesForTesting(const std::string &folder)
{
    std::lock_guard lock(g_testFoldersMutex);
    // Removes each entry equal to this text, so one call undoes repeated additions. The path must
    // be spelled as it was when added.
    std::erase(g_testFolders, folder);
}

int openTextCopy(FileStoreW &document, int32_t codePage, bool byteOrderMark, ErrorStoreW &errors)
{
    const EngineContext *state = engineContext();
    const std::string folder =
        state && state->temporaryFolder().isNotEmpty() ? toUtf8(state->temporaryFolder().view()) : "/tmp";
    // O_TMPFILE makes a file that has no name from the start, so it vanishes with its last
    // descriptor and needs no clean-up.
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A file system without unnamed files: a named one, unlinked at once.
        std::string name = folder + "/~qmx_copy-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.c_str());
    }
    // fclose closes the descriptor it was given, so the stream gets a duplicate and fd stays open
    // for the caller.
    const int writer = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    std::FILE *file = writer >= 0 ? ::fdopen(writer, "wb") : nullptr;
    if (!file) {
        setFileError(errors, kInputFileFailed, u"can't create a copy of the document in ", fromUtf8(folder).c_str());
        if (writer >= 0)
            ::close(writer);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    const bool written = document.writeFileEx(file, codePage, byteOrderMark ? 1 : 0, nullptr, 0) == 0;
    // fclose comes first in the test so that the stream is closed even after a failed write. Its
    // own result counts too, because buffered text may reach the disk only then.
    if (std::fclose(file) != 0 || !written) {
        StrStoreW text(u"can't write a copy of the document");
        if (StrStoreW why; document.status().hasError())
            text << u": " << document.status().getErrorText(why);
        errors.set(kInputFileFailed, text);
        ::close(fd);
        return -1;
    }
    return fd;
}

const char16_t *makeTempFileName(ResultClass &owner, TempFileTag tag)
{
    std::unique_ptr<StrStoreW> &slot = owner.tempNameSlot(tag);
    if (!slot)
        slot = std::make_unique<StrStoreW>(StrStoreW::Capacity{64});
    // The name is made once; later calls return the same text, which belongs to the slot and is
    // good only until the slot changes. The number is the result object's address, so two results
    // alive at once get different names in a shared folder.
    if (slot->isEmpty()) {
        *slot << owner.temporaryFolder() << u"/~qmx_" << tempFileTagName(tag);
        *slot << std::u16string_view(fromUtf8(std::to_string(reinterpret_cast<uintptr_t>(&owner)))) << u".tmp";
    }
    return slot->getString();
}

} // namespace vtl
