// How every outside checker runs: one call with the argument text, the three standard streams
// on files, a time-out that kills the program, and each failure as a dated error status. The
// files are named per job and tag in the job's private temporary folder.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class ErrorStoreW;
class ExternalCheckHost;
class FileStoreW;
class ResultClass;
enum class TempFileTag;

// An open file descriptor, closed with its owner.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor() { reset(); }
    int get() const noexcept { return fd_; }
    void reset(int fd = -1) noexcept;

private:
    int fd_ = -1;
};

namespace runflag {
constexpr uint32_t kHidden = 0x4;
constexpr uint32_t kWait = 0x8;
// The text of a time-out; without one of these, the generic one.
constexpr uint32_t kTidyTimeoutText = 0x20;
constexpr uint32_t kPhpTimeoutText = 0x40;
constexpr uint32_t kLinterTimeoutText = 0x80;
constexpr uint32_t kJSLintTimeoutText = 0x200;
// The working folder as given; otherwise it loses its last segment.
constexpr uint32_t kExactWorkingFolder = 0x400;
} // namespace runflag

namespace runresult {
constexpr int32_t kEnded = 0;
constexpr int32_t kNotStarted = -1;
constexpr int32_t kNoInputFile = -2;
constexpr int32_t kNoOutputFile = -3;
constexpr int32_t kNoMessageFile = -4;
constexpr int32_t kTimedOut = -5;
constexpr int32_t kNotWatched = -6;
// The program had to be kept off the network, and the system allows no way to.
constexpr int32_t kNotIsolated = -7;
// The program had to run in a file-system sandbox, and none could be made.
constexpr int32_t kNotSandboxed = -8;
} // namespace runresult

// A program's arguments: text the user wrote, split into words at white space with double quotes
// grouping (and dropped), and words a check adds that are never split, such as a path. The
// command line shows both as the check writes them.
class ProgramArguments {
public:
    ProgramArguments() = default;
    explicit ProgramArguments(std::u16string_view text) { addText(text); }
    ProgramArguments &addText(std::u16string_view text);
    // Text whose words each have every placeholder replaced after the split, so that the
    // replacement stays inside its word whatever it holds.
    ProgramArguments &addTextReplacing(std::u16string_view text, std::u16string_view placeholder,
                                       std::u16string_view replacement);
    // One word, shown in the command line as `shown`.
    ProgramArguments &addWord(std::u16string_view word, std::u16string_view shown);
    // Puts a word in front of the others, shown before the text with a blank.
    ProgramArguments &prependWord(std::u16string_view word);

    const StrStoreW &shownText() const noexcept { return shown_; }
    const std::vector<std::u16string> &words() const noexcept { return words_; }

private:
    StrStoreW shown_;
    std::vector<std::u16string> words_;
};

// What runExternalProgram is given beside its arguments.
struct ExternalRun {
    // The program's standard input, output and error; null or empty: not redirected.
    const char16_t *inputFile = nullptr;
    // Instead of inputFile, an open file (made by openTextCopy) that is read from its start.
    int inputDescriptor = -1;
    const char16_t *outputFile = nullptr;
    const char16_t *messageFile = nullptr;
    // Negative: no limit.
    int32_t timeoutSeconds = -1;
    // Receives the command line once the files are open.
    StrStoreW *commandLineOut = nullptr;
    // Null: the program's folder.
    const StrStoreW *workingFolder = nullptr;
    uint32_t flags = runflag::kHidden | runflag::kWait;
    // "NAME=value" entries for the program's environment only.
    std::vector<std::string> environment;
    // The program reaches no network where the system allows (SpawnOptions); with
    // noNetworkRequired it is not started where it does not.
    bool noNetwork = false;
    bool noNetworkRequired = false;
    // The program runs in a file-system sandbox: it may read and run itself and the system's
    // libraries, read the locale data and the readable paths, and write only a private folder
    // made for the run (its TMPDIR, removed after it). Where no sandbox can be made it is not
    // started (kNotSandboxed): the caller asks checkerSandboxAvailable() first.
    bool sandboxed = false;
    std::vector<std::string> readable;
};

// The kernel offers the file-system sandbox the outside checkers run in.
bool checkerSandboxAvailable() noexcept;
// The one warning of a checker that runs without it.
void warnNotSandboxed(ExternalCheckHost &host, std::u16string_view checker);
// Keeps the run in the sandbox where the kernel offers one, reading these paths besides.
void useCheckerSandbox(ExternalRun &run, std::vector<std::string> readable);
// The shipped data folder (share/vantrel of the install) and the Node.js packages it links to,
// which the JavaScript checkers read.
std::vector<std::string> shippedScriptFolders();
// Test seam: a folder that every sandbox also lets its program write (a stand-in checker's
// records), until it is taken back.
void allowFolderInSandboxesForTesting(const std::string &folder);
void takeBackFolderFromSandboxesForTesting(const std::string &folder);

// The document's text in the code page (with a byte-order mark or not), in an unnamed file of
// the engine's private folder that no other process can open by name; the open descriptor, read
// from its start, or -1 with the reason in errors.
int openTextCopy(FileStoreW &document, int32_t codePage, bool byteOrderMark, ErrorStoreW &errors);

// Runs the program and returns a runresult code; a failure sets errors (untouched on success).
// The program's exit status is never looked at. Standard output and error pass through pipes
// into their files while the program runs; each file keeps its first 64 MiB.
int32_t runExternalProgram(ErrorStoreW &errors, const ProgramArguments &arguments, const StrStoreW &programPath,
                           const ExternalRun &run);

// The time-out text of the run flags for a time-out of that many seconds.
StrStoreW timeoutText(uint32_t flags, int32_t timeoutSeconds);

// The name of the job's temporary file for the tag, made once in the result's slot for it: the
// temporary folder, "/~qmx_", the tag, the result's number and ".tmp". A slot that holds a name
// keeps it.
const char16_t *makeTempFileName(ResultClass &owner, TempFileTag tag);

} // namespace vtl
