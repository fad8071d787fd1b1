// Helpers every command of the vantrel host shares: exit statuses, UTF-8 and UTF-16, reading the
// arguments, text shown to the user, opening documents, making the validator and showing the
// engine's windows. The host reaches the library through vtl.h only.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class OptionsScript;

namespace vtl::host {

constexpr int kClean = 0;
constexpr int kHasErrors = 1;
constexpr int kFailed = 2;

// The commands' usage lines, shown before every help text and after bad arguments.
extern const char kUsage[];

// --- UTF-8 and UTF-16

// What a decoding replaced: bytes that are not UTF-8, and NUL bytes (which would end the text
// handed to the library); each became U+FFFD.
struct Replaced {
    size_t badBytes = 0;
    size_t firstBad = 0;
    size_t nulBytes = 0;
    size_t firstNul = 0;
};

std::u16string fromUtf8(std::string_view bytes, Replaced *replaced = nullptr);
// A file name for the library: its bytes kept whatever they are, so that any file can be named.
std::u16string pathFromBytes(std::string_view bytes);
std::string toUtf8(const char16_t *text);

// --- Arguments

// Says why the arguments are bad, then the usage, on stderr; the exit status for bad arguments.
int badArguments(const std::string &why);

struct NamedType {
    std::string_view name;
    int32_t type;
};

// The type of a name in a table; false when the table has no such name.
template <size_t N>
bool lookUpName(std::string_view name, const NamedType (&table)[N], int32_t &type)
{
    for (const NamedType &entry : table)
        if (name == entry.name) {
            type = entry.type;
            return true;
        }
    return false;
}

// Reads the arguments from `first` on: files ("-" among them, and everything after "--"),
// switches, and options with a value ("--name value" or "--name=value"). Each option goes to
// onOption(name, value), which returns 0 or an exit status. 0, or the exit status.
template <class OnOption>
int readArguments(int argc, char **argv, int first, std::initializer_list<std::string_view> switches,
                  std::initializer_list<std::string_view> valued, std::vector<std::string> &files, OnOption onOption)
{
    auto among = [](std::string_view name, std::initializer_list<std::string_view> list) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    bool onlyFiles = false;
    for (int i = first; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
            files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        if (among(arg, switches)) {
            if (const int status = onOption(arg, std::string()))
                return status;
            continue;
        }
        std::string_view name = arg;
        std::string value;
        bool hasValue = false;
        if (const size_t eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        if (!among(name, valued))
            return badArguments("unknown option '" + std::string(arg) + "'");
        if (!hasValue) {
            if (i + 1 >= argc)
                return badArguments("option '" + std::string(name) + "' needs a value");
            value = argv[++i];
        }
        if (const int status = onOption(name, value))
            return status;
    }
    return 0;
}

// The file an option names, which must not be empty.
int takeFileName(std::string_view option, const std::string &value, std::string &file);

// --- Text that reaches the terminal or another program

// Control characters of a document (escape sequences among them) and its bidirectional format
// characters are shown as \uXXXX, so that they neither act on a terminal, nor reorder a line,
// nor make XML ill-formed; with keepTab a tab stays as it is (JSON strings allow no raw tab).
std::string escapeControls(std::string_view text, bool keepTab = true);
// One line per finding: line breaks in a text become spaces.
std::string oneLine(const char16_t *text);

// --- Documents

// A document to check: a regular file the library loads by name, or the bytes of a stream.
struct Document {
    std::string name; // as the user gave it; "<stdin>" for "-"
    bool stream = false;
    std::string bytes; // of a stream
};

// Opens the argument once: a regular file is left to the library, standard input and a pipe with
// a writer are read here as a stream (never reopened or sought), anything else is refused. False
// after a message.
bool openDocument(const std::string &argument, Document &document);
// Hands a stream's bytes to the job as text; what the decoding replaced is told on stderr.
void setStreamText(int32_t job, const Document &document, const std::string &shown);
// What VTLRunJob gives for a job whose document could not be loaded.
constexpr int32_t kDocumentNotLoaded = -11;
// Why the job's document could not be loaded, in one line on stderr without the engine's numbers:
// "refused: not a text document: ..." for bytes that are no text.
void tellDocumentNotLoaded(const std::string &shown, int32_t job);
// The path from the root, without "." and ".." segments: the path maps match documents by their
// full paths.
std::string fullPath(const std::string &path);
// The address of a file: --base-url (followed by the file's path relative to the current folder
// when it ends in "/"), else its own file: URL.
std::string fileAddress(const std::string &baseUrl, const std::string &argument);

// --- The validator

// What a validator is made from: a configuration file (else the default one) and an options file
// to import.
struct ValidatorFiles {
    const std::string &configFile;
    const std::string &optionsFile;
    // The validator becomes the default one, whose link-checker configuration holds the path maps.
    bool asDefault = false;
    // The options file may set programs and their arguments (--allow-programs).
    bool allowPrograms = false;
};

// The validator with the configuration and options to use; -1 after a message on stderr.
int32_t makeValidator(const ValidatorFiles &options);

// The help's paragraph on the settings of an options file that name programs.
extern const char kProgramSettingsHelp[];

// --- Ending

// From here on an interrupted host (SIGINT, SIGTERM, SIGHUP) first has the library end the outside
// programs it waits for, which run in process groups of their own, and remove the run's
// temporary folder and the files it had not finished writing, then ends as the signal asks.
// Signals that the host was started to ignore stay ignored. The thread that does it is started
// when the library first needs it; until then the signals end the host as they would without.
void endProgramsWithHost();

// --- The heap

// At the start of the host: the heap the engine fills with its configuration grows in steps of
// megabytes marked for huge pages where the system offers them. A fresh page costs a page fault
// when first written, and thousands of them were most of the time a check took to start.
void startupHeapOnHugePages();
// Once the engine has started: the heap's untouched room goes back to small pages, so that what a
// document takes is counted to the page.
void startupHeapDone();

// --- The engine's windows

// Runs call() while the engine's windows are served on the local page: its address is printed, or
// the script is played against it. call returns what the page says once the windows closed
// (whether the settings were saved...). pageLeft: the user closed the page, and the windows ended
// as their Cancel. False when the server could not start.
bool withWindowServer(OptionsScript *script, const std::function<std::string()> &call, bool *pageLeft = nullptr);
// The steps of --script FILE, printing the dialogs met on standard output (none without a file);
// false after a message on stderr.
bool loadScript(const std::string &scriptFile, std::unique_ptr<OptionsScript> &script);
// A script of the steps in text, printing to out; null (after a message on stderr) when the
// windows cannot be served.
std::unique_ptr<OptionsScript> makeScript(const std::string &text, std::FILE *out);

} // namespace vtl::host
