// The vantrel command-line host. It drives the library through the C interface only.
//
//   vantrel check [options] FILE...   checks each file ("-" reads standard input)
//   vantrel tool NAME [options] FILE  runs an editing tool on the file
//   vantrel options [options]         the options dialog on a local web page, or a script
//   vantrel config-editor [options]   the configuration editor on a local web page, or a script
//   vantrel --help | --version
//
// Exit status of check: 0 no file has errors, 1 a file has errors, 2 a file could not be checked
// or the arguments were bad. Of tool: 0 the tool ran, 2 it failed or the arguments were bad.
#include "OptionsScript.h"
#include "WindowServer.h"

#include <vantrel/vtl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <initializer_list>
#include <memory>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kClean = 0;
constexpr int kHasErrors = 1;
constexpr int kFailed = 2;

constexpr char kUsage[] =
    "usage: vantrel check [options] FILE...\n"
    "       vantrel tool NAME [options] FILE\n"
    "       vantrel options [--page NAME] [--config FILE] [--options FILE] [--script FILE]\n"
    "       vantrel config-editor [--config FILE] [--script FILE]\n"
    "       vantrel --help | --version\n";

constexpr char kOptionsHelp[] =
    "Opens the options dialog of the default validator on a local web page: prints the page's\n"
    "address (open it in a browser) and waits; OK writes the settings that the next check uses.\n"
    "The page closes as Cancel after 10 minutes without a user action.\n"
    "\n"
    "  vantrel options [options]\n"
    "\n"
    "Options:\n"
    "  --page NAME       open on this page: HTTP Proxy, Tools, HTML Tidy, Link Checking,\n"
    "                    Message ID, Path Mapping, Flags, CSS Flags or Spell Checking\n"
    "  --config FILE     load this configuration instead of the default one\n"
    "  --options FILE    import the validator options exported to FILE first\n"
    "  --script FILE     play the user's steps of FILE, one a line, over the page's protocol\n"
    "                    instead of waiting for a browser:\n"
    "                    page TEXT, set NAME TEXT, check NAME on|off, click NAME,\n"
    "                    choose NAME ITEM, dblclick NAME, popup NAME, key NAME KEY,\n"
    "                    file PATH|cancel,\n"
    "                    answer CAPTION BUTTON [INPUT], expect NAME PROPERTY VALUE;\n"
    "                    each dialog met is printed as \"dialog: CAPTION | HEADING -> ANSWER\"\n"
    "\n"
    "Options take the form --name VALUE or --name=VALUE.\n"
    "\n"
    "Exit status: 0 after OK, 1 after Cancel, 2 on failure (a dialog the script does not\n"
    "answer, an expectation not met; the settings are then left as they were).\n";

constexpr char kConfigEditorHelp[] =
    "Opens the configuration editor of the default validator on a local web page: prints the\n"
    "page's address (open it in a browser) and waits. The editor changes the loaded configuration\n"
    "(tag names, attributes, attribute values, categories, entities, programs and notes); Save\n"
    "Config and Save Config As write it to a file, Set As Default makes that file the default\n"
    "configuration of the next check. After Close, changes not yet saved are offered for saving;\n"
    "Cancel there opens the editor again. The editor closes without saving after 10 minutes\n"
    "without a user action.\n"
    "\n"
    "  vantrel config-editor [options]\n"
    "\n"
    "Options:\n"
    "  --config FILE     edit this configuration file instead of the default one\n"
    "  --script FILE     play the user's steps of FILE over the page's protocol instead of\n"
    "                    waiting for a browser, as \"vantrel options --help\" describes (a tab\n"
    "                    is chosen with \"choose TabControl1 TEXT\"); each dialog met is\n"
    "                    printed as \"dialog: CAPTION | HEADING -> ANSWER\"\n"
    "\n"
    "Options take the form --name VALUE or --name=VALUE.\n"
    "\n"
    "Exit status: 0 after Close, 2 on failure (a dialog the script does not answer, an\n"
    "expectation not met, a save that failed, the editor left without a user action).\n";

constexpr char kToolHelp[] =
    "Runs an editing tool on a document and prints the result, writes it to another file, or\n"
    "replaces the file.\n"
    "\n"
    "  vantrel tool NAME [options] FILE   \"-\" reads standard input\n"
    "\n"
    "Tools (NAME):\n"
    "  lowercase      tag and attribute names and unquoted values in lower case\n"
    "  uppercase      the same in upper case\n"
    "  remove-tags    removes tags and comments, keeping the text\n"
    "  template       applies the document's templates\n"
    "  convert        writes the document with other line ends (see --line-ends)\n"
    "  quote-values   puts every attribute value in quotes\n"
    "  tidy           runs HTML Tidy on the document (--window: with its window)\n"
    "  path-map       rewrites src, href and url() links with the path maps of the link\n"
    "                 checker's configuration\n"
    "\n"
    "Options:\n"
    "  --output FILE     write the result to FILE (an old FILE is kept as FILE.bak when the\n"
    "                    tools options keep backups)\n"
    "  --in-place        replace FILE itself, keeping the old one the same way\n"
    "                    (without either, the result goes to standard output)\n"
    "  --line-ends crlf|lf|cr  the line ends of the written file\n"
    "  --window          tidy only: with the HTML Tidy window on a local web page (its\n"
    "                    address is printed first)\n"
    "  --script FILE     with --window: play the user's steps of FILE in the window, as\n"
    "                    \"vantrel options --script\" does (dialogs met go to standard error)\n"
    "  --options FILE    import an options file (.veo) first\n"
    "  --config FILE     use this configuration file (.cfg) instead of the default one\n"
    "  --help            show this help\n"
    "\n"
    "A tool that finds nothing to change says so on standard error and writes no file.\n"
    "Dialogs the tools show are printed on standard error.\n"
    "\n"
    "Exit status: 0 the tool ran, 2 it failed, its output could not be written, or bad\n"
    "arguments.\n";

constexpr char kHelp[] =
    "Checks web documents: HTML, CSS, JavaScript, JSON, robots.txt files and cache manifests.\n"
    "\n"
    "  vantrel check [options] FILE...   check each file; \"-\" reads standard input\n"
    "\n"
    "Options:\n"
    "  --format text|json|xml|csv|report  output form (default text: one line per finding,\n"
    "                                      FILE:LINE:COLUMN: TYPE: TEXT [ID], or FILE: TYPE: TEXT\n"
    "                                      [ID] for the whole document, then a summary line per\n"
    "                                      file; json: an array of reports; xml: one document\n"
    "                                      list; csv: one header and a file column)\n"
    "  --type KIND       check every file as html, css, javascript, json, robots or manifest\n"
    "                    whatever its name or content says\n"
    "  --options FILE    import an options file (.veo) before the checks\n"
    "  --config FILE     use this configuration file (.cfg) instead of the default one\n"
    "  --links           also check the links of each file (text format only): a line per\n"
    "                    broken link or warning, then a count per file\n"
    "  --base-url URL    the address of the files: a URL ending in \"/\" is followed by each\n"
    "                    file's path relative to the current folder; their links resolve\n"
    "                    against it (without it, each file's own file: URL), and an https:\n"
    "                    address counts as a page requested over HTTPS\n"
    "  --headers FILE    the HTTP response headers of every file, as \"curl -sI URL\" prints\n"
    "                    them (UTF-8, at most 1 MiB): they are checked before each document\n"
    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "  vantrel tool NAME [options] FILE  runs an editing tool; \"vantrel tool --help\" lists them\n"
    "  vantrel options                   the options dialog in a browser (\"vantrel options --help\")\n"
    "  vantrel config-editor             the configuration editor in a browser\n"
    "                                    (\"vantrel config-editor --help\")\n"
    "\n"
    "A file without a byte-order mark or a declared charset is read as UTF-8. Standard input,\n"
    "pipes and devices are read up to 64 MiB.\n"
    "\n"
    "Exit status: 0 no errors, 1 errors found (or a broken link), 2 a file could not be\n"
    "checked (also a document that no checker read) or bad arguments.\n";

enum class Format { Text, Json, Xml, Csv, Report };

struct Options {
    Format format = Format::Text;
    int32_t jobType = VTL_JOB_VALIDATE;
    bool typeForced = false;
    std::string optionsFile;
    std::string configFile;
    bool links = false;
    std::string baseUrl;
    std::string headersFile;
    // The text of the headers file, handed to every job.
    std::u16string headers;
    std::vector<std::string> files;
};

// --- UTF-8 and UTF-16

// What a decoding replaced: bytes that are not UTF-8, and NUL bytes (which would end the text
// handed to the library); each became U+FFFD.
struct Replaced {
    size_t badBytes = 0;
    size_t firstBad = 0;
    size_t nulBytes = 0;
    size_t firstNul = 0;
};

std::u16string fromUtf8(std::string_view bytes, Replaced *replaced = nullptr)
{
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        i = 3;
    while (i < bytes.size()) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < bytes.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
                   cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok || cp == 0) {
            if (replaced && cp == 0 && ok) {
                if (replaced->nulBytes++ == 0)
                    replaced->firstNul = i;
            } else if (replaced && replaced->badBytes++ == 0) {
                replaced->firstBad = i;
            }
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string toUtf8(const char16_t *text)
{
    std::string out;
    if (!text)
        return out;
    for (const char16_t *p = text; *p; ++p) {
        uint32_t cp = *p;
        if (cp >= 0xD800 && cp <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// --- Arguments

int badArguments(const std::string &why)
{
    std::fprintf(stderr, "vantrel: %s\n%s", why.c_str(), kUsage);
    return kFailed;
}

bool parseFormat(std::string_view name, Format &format)
{
    static constexpr struct {
        std::string_view name;
        Format format;
    } kFormats[] = {{"text", Format::Text}, {"json", Format::Json}, {"xml", Format::Xml},
                    {"csv", Format::Csv},   {"report", Format::Report}};
    for (const auto &f : kFormats)
        if (name == f.name) {
            format = f.format;
            return true;
        }
    return false;
}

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

bool parseType(std::string_view name, int32_t &jobType)
{
    static constexpr NamedType kTypes[] = {{"html", VTL_JOB_VALIDATE},
                                           {"css", VTL_JOB_CHECK_STYLE_SHEET},
                                           {"javascript", VTL_JOB_LINT_JAVASCRIPT},
                                           {"js", VTL_JOB_LINT_JAVASCRIPT},
                                           {"json", VTL_JOB_CHECK_JSON},
                                           {"robots", VTL_JOB_CHECK_ROBOTS_TXT},
                                           {"manifest", VTL_JOB_CHECK_CACHE_MANIFEST}};
    return lookUpName(name, kTypes, jobType);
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
int takeFileName(std::string_view option, const std::string &value, std::string &file)
{
    if (value.empty())
        return badArguments("option '" + std::string(option) + "' needs a file name");
    file = value;
    return 0;
}

// 0 when the arguments of "check" were read; otherwise the exit status.
int parseCheckArguments(int argc, char **argv, Options &options)
{
    const int status = readArguments(
        argc, argv, 2, {"--links"}, {"--format", "--type", "--options", "--config", "--base-url", "--headers"},
        options.files,
        [&](std::string_view name, const std::string &value) {
            if (name == "--links") {
                options.links = true;
            } else if (name == "--base-url") {
                if (value.empty())
                    return badArguments("--base-url needs an address");
                options.baseUrl = value;
            } else if (name == "--format") {
                if (!parseFormat(value, options.format))
                    return badArguments("unknown format '" + value + "' (text, json, xml, csv or report)");
            } else if (name == "--type") {
                if (!parseType(value, options.jobType))
                    return badArguments("unknown document type '" + value +
                                        "' (html, css, javascript, json, robots or manifest)");
                options.typeForced = true;
            } else if (name == "--headers") {
                if (value == "-")
                    return badArguments("--headers needs a file, not standard input");
                return takeFileName(name, value, options.headersFile);
            } else {
                return takeFileName(name, value, name == "--options" ? options.optionsFile : options.configFile);
            }
            return 0;
        });
    if (status)
        return status;
    if (options.files.empty())
        return badArguments("no file to check");
    if (options.links && options.format != Format::Text)
        return badArguments("--links needs the text format");
    return 0;
}

// --- Text that reaches the terminal or another program

// Control characters of a document (escape sequences among them) are shown as \uXXXX, so that
// they neither act on a terminal nor make XML ill-formed; with keepTab a tab stays as it is
// (JSON strings allow no raw tab).
std::string escapeControls(std::string_view text, bool keepTab = true)
{
    std::string out;
    out.reserve(text.size());
    auto escape = [&](unsigned code) {
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
        out += buffer;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if ((c < 0x20 && !(c == '\t' && keepTab)) || c == 0x7F) {
            escape(c);
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            escape(next); // C1 controls, CSI among them
            ++i;
        } else if (c == 0xEF && next == 0xBF && i + 2 < text.size() &&
                   (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            escape(0xFFFE + (static_cast<unsigned char>(text[i + 2]) & 1u)); // not characters in XML
            i += 2;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

std::string csvField(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

// --- Reading documents

// Streams (standard input, pipes, devices) are read up to this size; more is refused, so that
// an endless device cannot exhaust memory.
constexpr size_t kMaxStreamBytes = size_t(64) << 20;

enum class ReadOutcome { Read, Failed, TooLarge };

ReadOutcome readStream(int fd, std::string &out)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return ReadOutcome::Read;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ReadOutcome::Failed;
        }
        if (out.size() + static_cast<size_t>(n) > kMaxStreamBytes)
            return ReadOutcome::TooLarge;
        out.append(buffer, static_cast<size_t>(n));
    }
}

// A document to check: a regular file the library loads by name, or the bytes of a stream.
struct Document {
    std::string name;  // as the user gave it; "<stdin>" for "-"
    bool stream = false;
    std::string bytes; // of a stream
};

// Why a named file that is neither a regular file nor a folder is not read, or null when it is
// a pipe with a writer (whose first bytes may already be in `bytes`). A FIFO nobody writes to
// would wait forever, a device may never end, and a socket cannot be read as a file.
const char *refusalOfSpecialFile(int fd, const struct stat &info, std::string &bytes)
{
    if (S_ISSOCK(info.st_mode))
        return "refused: a socket, not a file";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "refused: a device, not a file";
    if (!S_ISFIFO(info.st_mode))
        return "refused: not a regular file";
    // Opened without blocking: end of file means no writer, "try again" a writer yet to write. A
    // writer started beside us (`producer > f & vantrel check f`) gets a moment to open its end.
    char buffer[4096];
    ssize_t n = 0;
    for (int wait = 0; wait < 20; ++wait) {
        do
            n = ::read(fd, buffer, sizeof buffer);
        while (n < 0 && errno == EINTR);
        if (n != 0)
            break;
        ::usleep(10000);
    }
    if (n == 0)
        return "refused: a named pipe with no writer";
    if (n < 0 && errno != EAGAIN)
        return "refused: the pipe cannot be read";
    if (n > 0)
        bytes.append(buffer, static_cast<size_t>(n));
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0)
        return "refused: the pipe cannot be read";
    return nullptr;
}

// Opens the argument once: a regular file is left to the library, standard input and a pipe with
// a writer are read here as a stream (never reopened or sought), anything else is refused. False
// after a message.
bool openDocument(const std::string &argument, Document &document)
{
    const bool fromStdin = argument == "-";
    document.name = fromStdin ? "<stdin>" : argument;
    const std::string shown = escapeControls(document.name);
    int fd = 0;
    if (!fromStdin) {
        fd = ::open(argument.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            const int error = errno;
            struct stat info{};
            if (error == ENXIO && ::stat(argument.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
                std::fprintf(stderr, "vantrel: %s: refused: a socket, not a file\n", shown.c_str());
            else
                std::fprintf(stderr, "vantrel: %s: %s\n", shown.c_str(), std::strerror(error));
            return false;
        }
    }
    struct stat info{};
    const bool known = ::fstat(fd, &info) == 0;
    if (!fromStdin) {
        if (known && (S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))) {
            ::close(fd);
            if (S_ISDIR(info.st_mode)) {
                std::fprintf(stderr, "vantrel: %s: is a folder\n", shown.c_str());
                return false;
            }
            return true;
        }
        const char *refused = known ? refusalOfSpecialFile(fd, info, document.bytes) : "cannot be examined";
        if (refused) {
            ::close(fd);
            std::fprintf(stderr, "vantrel: %s: %s\n", shown.c_str(), refused);
            return false;
        }
    }
    document.stream = true;
    const ReadOutcome outcome = readStream(fd, document.bytes);
    const int error = errno;
    if (!fromStdin)
        ::close(fd);
    if (outcome == ReadOutcome::Failed) {
        std::fprintf(stderr, "vantrel: %s: cannot be read: %s\n", shown.c_str(), std::strerror(error));
        return false;
    }
    if (outcome == ReadOutcome::TooLarge) {
        std::fprintf(stderr, "vantrel: %s: refused: more than %zu MiB (an endless device?)\n", shown.c_str(),
                     kMaxStreamBytes >> 20);
        return false;
    }
    return true;
}

// A readable regular file; otherwise false with the reason.
bool isReadableFile(const std::string &path, std::string &reason)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info{};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular)
        reason = "is not a regular file";
    return regular;
}

// --- Checking

// One link of a checked file, where the file writes it.
struct LinkUse {
    std::u16string url;
    int32_t line = 0;
    int32_t column = 0;
};

struct CheckedLinks {
    std::string name;
    std::vector<LinkUse> uses;
};

struct Host {
    const Options &options;
    int32_t validator = -1;
    std::vector<CheckedLinks> links{};
    bool anyReport = false; // json: a report was written; xml: the list was opened
    bool csvHeader = false;
};

// What a validator is made from: a configuration file (else the default one) and an options file
// to import.
struct ValidatorFiles {
    const std::string &configFile;
    const std::string &optionsFile;
    // The validator becomes the default one, whose link-checker configuration holds the path maps.
    bool asDefault = false;
};

// The validator with the configuration and options to use; -1 after a message on stderr.
int32_t makeValidator(const ValidatorFiles &options)
{
    int32_t flags = VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS;
    if (!options.asDefault)
        flags |= VTL_NEW_NOT_DEFAULT;
    if (options.configFile.empty())
        flags |= VTL_NEW_LOAD_CONFIGURATION;
    const int32_t validator = VTLGetNewHandle(flags);
    if (validator < 0) {
        std::fprintf(stderr, "vantrel: the %s could not be loaded (code %d)\n",
                     options.configFile.empty() ? "default configuration" : "options", validator);
        return -1;
    }
    auto fail = [&](const char *what, const std::string &file, const std::string &why) {
        std::fprintf(stderr, "vantrel: %s '%s': %s\n", what, escapeControls(file).c_str(), why.c_str());
        VTLFreeHandle(validator, 0);
        return -1;
    };
    std::string reason;
    if (!options.configFile.empty()) {
        if (!isReadableFile(options.configFile, reason))
            return fail("configuration file", options.configFile, reason);
        const std::u16string path = fromUtf8(options.configFile);
        if (VTLSetStringW(validator, VTL_VS_CONFIGURATION_FILE, path.c_str()) < 0 ||
            VTLHTMLConfiguration(nullptr, validator, VTL_CFG_LOAD) < 0)
            return fail("configuration file", options.configFile, "could not be loaded");
    }
    // Once for every file, and a bad file stops the command.
    if (!options.optionsFile.empty()) {
        if (!isReadableFile(options.optionsFile, reason))
            return fail("options file", options.optionsFile, reason);
        if (VTLSetStringW(validator, VTL_VS_IMPORT_OPTIONS_SILENT, fromUtf8(options.optionsFile).c_str()) < 0)
            return fail("options file", options.optionsFile, "could not be imported (not a validator options export)");
    }
    return validator;
}

const char *typeName(int32_t type)
{
    switch (type) {
    case 1: return "error";
    case 2: return "warning";
    case 3: return "comment";
    case 4: return "message";
    default: return "finding";
    }
}

// The kind of a document as the engine decided it.
const char *kindName(int32_t kind)
{
    switch (kind) {
    case VTL_JOB_VALIDATE: return "HTML";
    case VTL_JOB_CHECK_STYLE_SHEET: return "CSS";
    case VTL_JOB_LINT_JAVASCRIPT: return "JavaScript";
    case VTL_JOB_CHECK_JSON: return "JSON";
    case VTL_JOB_CHECK_ROBOTS_TXT: return "robots.txt";
    case VTL_JOB_CHECK_CACHE_MANIFEST: return "cache manifest";
    case VTL_JOB_EXTRACT_LINKS_TEXT_LIST: return "link list";
    default: return "unknown";
    }
}

// One line per finding: line breaks in a text become spaces.
std::string oneLine(const char16_t *text)
{
    std::string line = toUtf8(text);
    for (char &c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return escapeControls(line);
}

std::string plural(int32_t count, const char *word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

void printFindings(const std::string &name, int32_t result, bool checked)
{
    const int32_t count = VTLGetIntegerEZ(result, VTL_RI_MESSAGE_COUNT);
    for (int32_t n = 1; n <= count; ++n) {
        const int32_t line = VTLGetInteger2EZ(result, VTL_RX_MESSAGE_LINE, n);
        const int32_t column = VTLGetInteger2EZ(result, VTL_RX_MESSAGE_CHAR, n);
        const int32_t id = VTLGetInteger2EZ(result, VTL_RX_MESSAGE_ID, n);
        // A finding on the whole document has no place to name.
        std::string out = name + ":";
        if (line > 0)
            out += std::to_string(line) + ":" + std::to_string(column > 0 ? column : 0) + ":";
        out += std::string(" ") + typeName(VTLGetInteger2EZ(result, VTL_RX_MESSAGE_TYPE, n)) + ": " +
               oneLine(VTLGetString2W(result, VTL_RX_MESSAGE_TEXT, n));
        if (id >= 0)
            out += " [" + std::to_string(id) + "]";
        std::printf("%s\n", out.c_str());
    }
    if (!checked) {
        std::printf("%s: not checked\n", name.c_str());
        return;
    }
    std::printf("%s: %s, %s, %s, %s\n", name.c_str(),
                plural(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), "error").c_str(),
                plural(VTLGetIntegerEZ(result, VTL_RI_WARNING_COUNT), "warning").c_str(),
                plural(VTLGetIntegerEZ(result, VTL_RI_COMMENT_COUNT), "comment").c_str(),
                plural(VTLGetIntegerEZ(result, VTL_RI_MESSAGE_TYPE_COUNT), "message").c_str());
}

// The lines of an indexed text value: a count, or up to the first null.
std::vector<std::string> linesOf(int32_t result, int32_t id, int32_t count)
{
    std::vector<std::string> lines;
    for (int32_t i = 0; count < 0 || i < count; ++i) {
        const char16_t *line = VTLGetString2W(result, id, i);
        if (!line)
            break;
        lines.push_back(toUtf8(line));
    }
    return lines;
}

std::vector<std::string> reportLines(int32_t result)
{
    return linesOf(result, VTL_RX_REPORT_LINE, VTLGetIntegerEZ(result, VTL_RI_REPORT_LINE_COUNT));
}

bool startsWith(std::string_view line, std::string_view part)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line.starts_with(part);
}

// The documents of every file go into one document list.
void printXml(Host &host, int32_t result)
{
    for (const std::string &line : linesOf(result, VTL_RX_XML_LINE, -1)) {
        if (startsWith(line, "<?xml") || startsWith(line, "</documentlist>"))
            continue;
        if (startsWith(line, "<documentlist")) {
            if (!host.anyReport)
                std::printf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n%s\n", escapeControls(line).c_str());
            host.anyReport = true;
            continue;
        }
        std::printf("%s\n", escapeControls(line).c_str());
    }
}

// One header for every file, with the file in a first column. A quoted field may span lines;
// only the first line of a record gets the file.
void printCsv(Host &host, const std::string &name, int32_t result)
{
    const std::vector<std::string> lines = linesOf(result, VTL_RX_CSV_LINE, -1);
    bool inQuotes = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string line = escapeControls(lines[i]);
        if (i == 0 && startsWith(line, "linenum,")) {
            if (!host.csvHeader)
                std::printf("file,%s\n", line.c_str());
            host.csvHeader = true;
            continue;
        }
        if (!inQuotes)
            std::printf("%s,", csvField(name).c_str());
        std::printf("%s\n", line.c_str());
        for (const char c : line)
            if (c == '"')
                inQuotes = !inQuotes;
    }
}

void printOutput(Host &host, const std::string &name, int32_t result, bool checked)
{
    switch (host.options.format) {
    case Format::Text: printFindings(name, result, checked); break;
    case Format::Json:
        // Always an array of reports, whatever the number of files.
        std::printf("%s\n", host.anyReport ? "," : "");
        host.anyReport = true;
        for (const std::string &line : reportLines(result))
            std::printf("%s\n", escapeControls(line, false).c_str());
        break;
    case Format::Report:
        for (const std::string &line : reportLines(result))
            std::printf("%s\n", escapeControls(line).c_str());
        break;
    case Format::Xml: printXml(host, result); break;
    case Format::Csv: printCsv(host, name, result); break;
    }
}

void openOutput(const Host &host)
{
    if (host.options.format == Format::Json)
        std::printf("[");
}

void closeOutput(const Host &host)
{
    switch (host.options.format) {
    case Format::Json: std::printf("]\n"); break;
    case Format::Xml:
        if (host.anyReport)
            std::printf("</documentlist>\n");
        else
            std::printf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<documentlist/>\n");
        break;
    default: break;
    }
}

// Hands a stream's bytes to the job as text; what the decoding replaced is told on stderr.
void setStreamText(int32_t job, const Document &document, const std::string &shown)
{
    Replaced replaced;
    const std::u16string text = fromUtf8(document.bytes, &replaced);
    if (replaced.badBytes > 0)
        std::fprintf(stderr, "vantrel: %s: %zu byte(s) that are not UTF-8 shown as U+FFFD (the first at byte %zu)\n",
                     shown.c_str(), replaced.badBytes, replaced.firstBad);
    if (replaced.nulBytes > 0)
        std::fprintf(stderr, "vantrel: %s: %zu NUL byte(s) shown as U+FFFD (the first at byte %zu)\n", shown.c_str(),
                     replaced.nulBytes, replaced.firstNul);
    if (!text.empty())
        VTLSetStringW(job, VTL_JS_APPEND_TEXT, text.c_str());
}

// The path from the root, without "." and ".." segments: the path maps match documents by their
// full paths.
std::string fullPath(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

// --- Links

// Values of a result that the public header leaves to numbers: its base for links, and the
// variables a validation left in it.
constexpr int32_t kResultDocumentUrl = 9004;
constexpr int32_t kVariableText = 20000;
constexpr int32_t kVariableHandle = 23000;
constexpr int32_t kVariableInteger = 45000;
constexpr uint32_t kJobLinkLocations = 0x40;

// A path as a URL path: the characters that would end or change it are escaped.
std::string urlPath(const std::string &path)
{
    std::string url;
    for (const char c : path) {
        if (c == ' ' || c == '%' || c == '#' || c == '?') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            url += escaped;
        } else {
            url += c;
        }
    }
    return url;
}

// The file's path relative to the current folder; empty when it lies outside that folder.
std::string pathInCurrentFolder(const std::string &argument)
{
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error)
        return std::string();
    const std::filesystem::path relative = std::filesystem::path(fullPath(argument)).lexically_relative(here);
    if (relative.empty() || *relative.begin() == "..")
        return std::string();
    return relative.generic_string();
}

// The address of a file: --base-url (followed by the file's path relative to the current folder
// when it ends in "/"), else its own file: URL.
std::string fileAddress(const std::string &baseUrl, const std::string &argument)
{
    if (!baseUrl.empty()) {
        if (!baseUrl.ends_with('/') || argument == "-")
            return baseUrl;
        const std::string path = pathInCurrentFolder(argument);
        return path.empty() ? baseUrl : baseUrl + urlPath(path);
    }
    if (argument == "-")
        return std::string();
    return "file://" + urlPath(fullPath(argument));
}

bool isHttpsAddress(std::string_view address)
{
    constexpr std::string_view kScheme = "https:";
    if (address.size() < kScheme.size())
        return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != kScheme[i])
            return false;
    return true;
}

// Resolves the links the validation found against the file's address and adds each to the
// engine's link list; the uses are kept for the report.
void collectLinks(Host &host, const std::string &argument, const std::string &name, int32_t result)
{
    CheckedLinks file{name, {}};
    const std::string base = fileAddress(host.options.baseUrl, argument);
    if (!base.empty())
        VTLSetStringW(result, kResultDocumentUrl, fromUtf8(base).c_str());
    // Read first: resolving may add variables, which moves the handles.
    std::vector<LinkUse> found;
    const int32_t links = VTLGetInteger4EZW(result, kVariableHandle, u"links");
    const int32_t lines = VTLGetInteger4EZW(result, kVariableHandle, u"links_line");
    const int32_t columns = VTLGetInteger4EZW(result, kVariableHandle, u"links_char");
    for (int32_t i = 0; links >= 0; ++i) {
        const char16_t *text = VTLGetString4W(result, kVariableText, links, i);
        if (!text)
            break;
        found.push_back({text, VTLGetInteger7EZ(result, kVariableInteger, lines, i),
                         VTLGetInteger7EZ(result, kVariableInteger, columns, i)});
    }
    for (LinkUse &use : found) {
        // A link into the document itself is the id check's.
        if (use.url.starts_with(u'#'))
            continue;
        const char16_t *resolved = VTLGetString8W(result, VTL_RESOLVE_DOCUMENT_LINK, use.url.c_str());
        if (!resolved || !*resolved)
            continue;
        use.url = resolved;
        VTLSetString3W(VTL_LINK_ADD_NO_DECODE, use.url.c_str());
        file.uses.push_back(std::move(use));
    }
    host.links.push_back(std::move(file));
}

void showLinkProgress(uint32_t, uint32_t, uint32_t percent, const char16_t *)
{
    if (percent <= 100)
        std::fprintf(stderr, "\rvantrel: checking links: %u%%", percent);
    else
        std::fprintf(stderr, "\r\033[K");
    std::fflush(stderr);
}

// Checks every collected link in one run, then reports them file by file; kHasErrors when a
// link is broken.
int checkCollectedLinks(Host &host)
{
    if (host.links.empty())
        return kClean;
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    VTLSetPointer(VTL_PTR_LINK_PROGRESS, terminal ? reinterpret_cast<void *>(&showLinkProgress) : nullptr);
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    if (job < 0) {
        std::fprintf(stderr, "vantrel: no link-check job could be made\n");
        return kFailed;
    }
    VTLSetInteger(job, VTL_JI_JOB_TYPE, VTL_JOB_CHECK_LINKS);
    // The window and message lines: the progress goes to the callback above.
    VTLSetStringW(job, VTL_JS_APPEND_TEXT, u"1\n1");
    // Warnings (redirects among them) are shown, not counted as good.
    VTLSetFlag2(VTL_EF_ENGINE, 0x8, 1);
    const int32_t run = VTLRunJob(nullptr, host.validator, job, 1);
    VTLSetPointer(VTL_PTR_LINK_PROGRESS, nullptr);
    if (run < 0) {
        std::fprintf(stderr, "vantrel: the links could not be checked (code %d)\n", run);
        return kFailed;
    }
    int status = kClean;
    for (const CheckedLinks &file : host.links) {
        std::vector<std::u16string> seen;
        int counts[5] = {};
        for (const LinkUse &use : file.uses) {
            const int32_t verdict = VTLGetInteger5EZW(VTL_LINK_VERDICT_OF, use.url.c_str());
            if (std::find(seen.begin(), seen.end(), use.url) == seen.end()) {
                seen.push_back(use.url);
                ++counts[verdict >= 1 && verdict <= 4 ? verdict : 1];
            }
            if (verdict != 3 && verdict != 4)
                continue;
            const std::string statusText = oneLine(VTLGetString5W(VTL_LINK_STATUS, use.url.c_str()));
            const std::string message = oneLine(VTLGetString5W(VTL_LINK_MESSAGE, use.url.c_str()));
            std::printf("%s:%d:%d: %s: link \"%s\": %s%s%s\n", file.name.c_str(), use.line, use.column,
                        verdict == 3 ? "error" : "warning", escapeControls(toUtf8(use.url.c_str())).c_str(),
                        statusText.c_str(), message.empty() ? "" : "; ", message.c_str());
        }
        std::printf("%s: %zu %s: %d good, %d %s, %d broken, %d not checked\n", file.name.c_str(), seen.size(),
                    seen.size() == 1 ? "link" : "links", counts[2], counts[4], counts[4] == 1 ? "warning" : "warnings",
                    counts[3], counts[1]);
        if (counts[3] > 0)
            status = kHasErrors;
    }
    std::fflush(stdout);
    return status;
}

// The headers file is read once for all the files: at most this size.
constexpr size_t kMaxHeadersBytes = size_t(1) << 20;

// Reads the headers file into the options; false after a line on stderr.
bool readHeadersFile(Options &options)
{
    const std::string shown = escapeControls(options.headersFile);
    auto fail = [&](const std::string &why) {
        std::fprintf(stderr, "vantrel: headers file '%s': %s\n", shown.c_str(), why.c_str());
        return false;
    };
    const int fd = ::open(options.headersFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return fail(std::strerror(errno));
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("is not a regular file");
    }
    std::string bytes;
    bool tooLarge = static_cast<uint64_t>(info.st_size) > kMaxHeadersBytes;
    if (!tooLarge) {
        bytes.resize(kMaxHeadersBytes + 1);
        size_t size = 0;
        // One byte past the limit tells a file that grew since it was measured.
        while (size < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                const int error = errno;
                ::close(fd);
                return fail(std::string("cannot be read: ") + std::strerror(error));
            }
            if (n == 0)
                break;
            size += static_cast<size_t>(n);
        }
        bytes.resize(size);
        tooLarge = size > kMaxHeadersBytes;
    }
    ::close(fd);
    if (tooLarge)
        return fail("refused: more than 1 MiB");
    options.headers = fromUtf8(bytes);
    return true;
}

// Checks one file; its exit status.
int checkFile(Host &host, const std::string &argument)
{
    const Options &options = host.options;
    Document document;
    if (!openDocument(argument, document))
        return kFailed;
    const std::string name = escapeControls(document.name);

    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    if (job < 0) {
        std::fprintf(stderr, "vantrel: %s: no job could be made\n", name.c_str());
        return kFailed;
    }
    VTLSetInteger(job, VTL_JI_JOB_TYPE, options.jobType);
    // A forced HTML type must also beat the file name's extension.
    if (options.typeForced && options.jobType == VTL_JOB_VALIDATE)
        VTLSetStringW(job, VTL_JS_MEDIA_TYPE, u"text/html");
    // What the web uses where nothing else says; a byte-order mark or a declared charset wins.
    VTLSetFlag(job, VTL_JF_FLAGS3, VTL_JOB_DEFAULT_UTF8, 1);
    // The links table then records where each link stands.
    if (options.links)
        VTLSetFlag(job, VTL_JF_FLAGS2, kJobLinkLocations, 1);
    if (options.format == Format::Json) {
        VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_REPORT_FOR_PROGRAMS, 1);
        VTLSetFlag(job, VTL_JF_FLAGS2, VTL_JOB_JSON_REPORT, 1);
    }
    if (!options.headers.empty())
        VTLSetStringW(job, VTL_JS_HTTP_HEADERS, options.headers.c_str());
    const std::string address = fileAddress(options.baseUrl, argument);
    if (!options.baseUrl.empty() && isHttpsAddress(address))
        VTLSetFlag(job, VTL_JF_FLAGS3, VTL_JOB_HTTPS_REQUESTED, 1);
    // The document's relative URL values are read against its address.
    if (!address.empty())
        VTLSetString8W(job, VTL_JOB_VARIABLE, u"documentaddress", fromUtf8(address).c_str());
    // The full path: the document's relative links resolve against its file URL.
    const std::u16string fileName = fromUtf8(fullPath(argument));
    if (document.stream) {
        // The name still tells the kind where it has an extension; otherwise the content does.
        if (argument != "-")
            VTLSetStringW(job, VTL_JS_FILE_NAME, fileName.c_str());
        if (!options.typeForced)
            VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_EXAMINE_CONTENT, 1);
        setStreamText(job, document, name);
    } else {
        VTLSetStringW(job, VTL_JS_FILE_NAME, fileName.c_str());
        VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
    }

    const int32_t result = VTLRunJob(nullptr, host.validator, job, 0);
    int status = kClean;
    if (result < 0) {
        const std::string why = oneLine(VTLGetStringW(job, VTL_JS_ERROR_TEXT));
        std::fprintf(stderr, "vantrel: %s: could not be checked (code %d)%s%s\n", name.c_str(), result,
                     why.empty() ? "" : ": ", why.c_str());
        status = kFailed;
    } else {
        // Only a document that a checker read can be clean.
        const bool checked = VTLGetIntegerEZ(result, VTL_RI_DOCUMENT_CHECKED) == 1;
        printOutput(host, name, result, checked);
        std::fflush(stdout);
        if (host.options.links && checked)
            collectLinks(host, argument, name, result);
        if (!checked) {
            std::fprintf(stderr, "vantrel: %s: not checked: no checker read this %s document\n", name.c_str(),
                         kindName(VTLGetIntegerEZ(result, VTL_RI_DOCUMENT_KIND)));
            status = kFailed;
        } else if (VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT) > 0) {
            status = kHasErrors;
        }
        VTLFreeHandle(result, 0);
    }
    VTLFreeHandle(job, 0);
    std::fflush(stdout);
    return status;
}

int runCheck(int argc, char **argv)
{
    Options options;
    if (const int bad = parseCheckArguments(argc, argv, options))
        return bad;
    if (!options.headersFile.empty() && !readHeadersFile(options))
        return kFailed;
    Host host{options};
    host.validator = makeValidator({options.configFile, options.optionsFile});
    if (host.validator < 0)
        return kFailed;
    openOutput(host);
    int status = kClean;
    for (const std::string &file : options.files) {
        const int one = checkFile(host, file);
        if (one > status)
            status = one;
    }
    if (options.links) {
        const int links = checkCollectedLinks(host);
        if (links > status)
            status = links;
    }
    closeOutput(host);
    VTLFreeHandle(host.validator, 0);
    return status;
}

// --- Tools

struct ToolOptions {
    int32_t jobType = 0;
    std::string optionsFile;
    std::string configFile;
    std::string outputFile;
    bool inPlace = false;
    bool window = false;
    int32_t lineEnding = 0; // 0: the job's own
    std::string file;
    std::string scriptFile;
};

bool parseToolName(std::string_view name, int32_t &jobType)
{
    static constexpr NamedType kTools[] = {{"lowercase", VTL_JOB_LOWERCASE_TAGS},
                                           {"uppercase", VTL_JOB_UPPERCASE_TAGS},
                                           {"remove-tags", VTL_JOB_REMOVE_TAGS},
                                           {"template", VTL_JOB_TEMPLATE},
                                           {"convert", VTL_JOB_CONVERT_LINE_ENDS},
                                           {"quote-values", VTL_JOB_QUOTE_ATTRIBUTE_VALUES},
                                           {"tidy", VTL_JOB_TIDY},
                                           {"path-map", VTL_JOB_APPLY_PATH_MAPPING}};
    return lookUpName(name, kTools, jobType);
}

bool parseLineEnding(std::string_view name, int32_t &ending)
{
    // The job's line endings: 2 LF, 3 CR, anything else (1 here) CR LF.
    static constexpr NamedType kEndings[] = {{"crlf", 1}, {"lf", 2}, {"cr", 3}};
    return lookUpName(name, kEndings, ending);
}

// 0 when the arguments of "tool" were read; otherwise the exit status.
int parseToolArguments(int argc, char **argv, ToolOptions &options)
{
    if (argc < 3)
        return badArguments("no tool named");
    if (!parseToolName(argv[2], options.jobType))
        return badArguments("unknown tool '" + std::string(argv[2]) +
                            "' (lowercase, uppercase, remove-tags, template, convert, quote-values, tidy or path-map)");
    std::vector<std::string> files;
    const int status = readArguments(
        argc, argv, 3, {"--in-place", "--window"}, {"--output", "--line-ends", "--options", "--config", "--script"}, files,
        [&](std::string_view name, const std::string &value) {
            if (name == "--in-place")
                options.inPlace = true;
            else if (name == "--window")
                options.window = true;
            else if (name == "--line-ends") {
                if (!parseLineEnding(value, options.lineEnding))
                    return badArguments("unknown line ends '" + value + "' (crlf, lf or cr)");
            } else {
                return takeFileName(name, value,
                                    name == "--output"    ? options.outputFile
                                    : name == "--options" ? options.optionsFile
                                    : name == "--script"  ? options.scriptFile
                                                          : options.configFile);
            }
            return 0;
        });
    if (status)
        return status;
    if (files.size() != 1)
        return badArguments(files.empty() ? "no file to work on" : "a tool works on one file");
    options.file = files.front();
    if (options.inPlace && !options.outputFile.empty())
        return badArguments("--output and --in-place exclude each other");
    if (options.inPlace && options.file == "-")
        return badArguments("--in-place needs a file, not standard input");
    if (options.window) {
        if (options.jobType != VTL_JOB_TIDY)
            return badArguments("--window belongs to the tidy tool");
        options.jobType = VTL_JOB_TIDY_WITH_WINDOW;
    } else if (!options.scriptFile.empty()) {
        return badArguments("--script belongs to --window");
    }
    return 0;
}

// Sets up the job of a tool: its document, where the result goes and its line ends.
void prepareToolJob(int32_t job, const ToolOptions &options, const Document &document, const std::string &shown)
{
    const std::u16string fileName = fromUtf8(fullPath(options.file));
    VTLSetInteger(job, VTL_JI_JOB_TYPE, options.jobType);
    if (options.lineEnding)
        VTLSetInteger(job, VTL_JI_LINE_ENDING, options.lineEnding);
    VTLSetFlag(job, VTL_JF_FLAGS3, VTL_JOB_DEFAULT_UTF8, 1);
    if (document.stream) {
        // A named stream keeps its name, against which links are resolved.
        if (options.file != "-")
            VTLSetStringW(job, VTL_JS_FILE_NAME, fileName.c_str());
        // Text handed over is written back as UTF-8.
        VTLSetInteger(job, VTL_JI_CODE_PAGE, 65001);
        setStreamText(job, document, shown);
    } else {
        VTLSetStringW(job, VTL_JS_FILE_NAME, fileName.c_str());
        if (options.inPlace)
            VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB, 1);
        else
            VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
    }
    if (!options.outputFile.empty()) {
        VTLSetStringW(job, VTL_JS_OUTPUT_FILE, fromUtf8(options.outputFile).c_str());
        VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_WRITE_OUTPUT, 1);
    } else if (!options.inPlace) {
        VTLSetFlag(job, VTL_JF_FLAGS2, VTL_JOB_TO_STANDARD_OUTPUT, 1);
    }
}

// Runs call() while the engine's windows are served on the local page: its address is printed, or
// the script is played against it. False when the server could not start.
bool withWindowServer(OptionsScript *script, const std::function<void()> &call)
{
    WindowServer server;
    std::string why;
    if (!server.start(why)) {
        std::fprintf(stderr, "vantrel: %s\n", why.c_str());
        return false;
    }
    std::thread player;
    if (script) {
        player = std::thread([&] { script->run(server.port(), server.token()); });
    } else {
        std::printf("%s\n", server.address().c_str());
        std::fflush(stdout);
    }
    VTLWindowService service = server.service();
    VTLSetPointer(VTL_PTR_WINDOW_SERVICE, &service);
    call();
    VTLSetPointer(VTL_PTR_WINDOW_SERVICE, nullptr);
    server.finish();
    if (player.joinable())
        player.join();
    server.stop();
    return true;
}

int runTool(int argc, char **argv)
{
    ToolOptions options;
    if (const int bad = parseToolArguments(argc, argv, options))
        return bad;
    Document document;
    if (!openDocument(options.file, document))
        return kFailed;
    if (options.inPlace && document.stream)
        return badArguments("--in-place needs a regular file");
    const std::string name = escapeControls(document.name);
    // The window's steps, played through the window service instead of a user.
    std::unique_ptr<OptionsScript> script;
    if (!options.scriptFile.empty()) {
        std::ifstream in(options.scriptFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "vantrel: script '%s': cannot be read\n", escapeControls(options.scriptFile).c_str());
            return kFailed;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = std::make_unique<OptionsScript>(text.str(), stderr);
    }
    const int32_t validator = makeValidator({options.configFile, options.optionsFile, true});
    if (validator < 0)
        return kFailed;
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    if (job < 0) {
        std::fprintf(stderr, "vantrel: %s: no job could be made\n", name.c_str());
        VTLFreeHandle(validator, 0);
        return kFailed;
    }
    prepareToolJob(job, options, document, name);

    int32_t result = -1;
    const auto runJob = [&] { result = VTLRunJob(nullptr, validator, job, 0); };
    if (options.window) {
        if (!withWindowServer(script.get(), runJob)) {
            VTLFreeHandle(job, 0);
            VTLFreeHandle(validator, 0);
            return kFailed;
        }
    } else {
        runJob();
    }
    std::fflush(stdout);
    int status = script && script->failed() ? kFailed : kClean;
    if (result < 0) {
        const std::string why = oneLine(VTLGetStringW(job, VTL_JS_ERROR_TEXT));
        std::fprintf(stderr, "vantrel: %s: the tool failed (code %d)%s%s\n", name.c_str(), result,
                     why.empty() ? "" : ": ", why.c_str());
        status = kFailed;
    } else {
        if (VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_FAILED) == 1) {
            std::fprintf(stderr, "vantrel: %s: the tool failed\n", name.c_str());
            status = kFailed;
        } else if (VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_OUTPUT_NOT_WRITTEN) == 1) {
            std::fprintf(stderr, "vantrel: %s: the output file was not written\n", name.c_str());
            status = kFailed;
        } else if (VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED) == 1) {
            std::fprintf(stderr, "%s: nothing to change\n", name.c_str());
        }
        VTLFreeHandle(result, 0);
    }
    VTLFreeHandle(job, 0);
    VTLFreeHandle(validator, 0);
    return status;
}

// "--help" among the arguments of a command, before any "--".
bool asksForHelp(int argc, char **argv)
{
    for (int i = 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], "--help") == 0)
            return true;
    return false;
}

int showHelp(const char *help)
{
    std::fputs(kUsage, stdout);
    std::fputs(help, stdout);
    return kClean;
}

} // namespace

// The start pages "options --page" names, with the flag of VTLOpenValidatorOptions for each.
struct StartPage {
    const char *name;
    uint32_t flag;
};
constexpr StartPage kStartPages[] = {
    {"HTTP Proxy", 0x2},        {"Tools", 0x8},        {"HTML Tidy", 0x10},
    {"Link Checking", 0x20},    {"Message ID", 0x40},  {"Path Mapping", 0x80},
    {"Flags", 0x100},           {"CSS Flags", 0x200},  {"Spell Checking", 0x400},
};

std::string readScript(const std::string &file, bool &ok)
{
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    if (ok)
        text << in.rdbuf();
    return text.str();
}

// The steps of --script FILE, printing the dialogs met on standard output (none without a file);
// false after a message on stderr.
bool loadScript(const std::string &scriptFile, std::unique_ptr<OptionsScript> &script)
{
    if (scriptFile.empty())
        return true;
    bool read = false;
    const std::string text = readScript(scriptFile, read);
    if (!read) {
        std::fprintf(stderr, "vantrel: script '%s': cannot be read\n", escapeControls(scriptFile).c_str());
        return false;
    }
    script = std::make_unique<OptionsScript>(text, stdout);
    return true;
}

// "options": the options dialog of the default validator, shown on a local web page, or driven
// over that page's protocol by a script.
int runOptions(int argc, char **argv)
{
    std::string configFile, optionsFile, scriptFile;
    uint32_t pageFlag = 0;
    std::vector<std::string> extra;
    const int bad = readArguments(argc, argv, 2, {}, {"--config", "--options", "--script", "--page"}, extra,
                                  [&](std::string_view name, const std::string &value) {
                                      if (name == "--page") {
                                          for (const StartPage &page : kStartPages)
                                              if (value == page.name)
                                                  return pageFlag = page.flag, 0;
                                          return badArguments("unknown page '" + escapeControls(value) +
                                                              "'; vantrel options --help lists the pages");
                                      }
                                      std::string &file = name == "--config"    ? configFile
                                                          : name == "--options" ? optionsFile
                                                                                : scriptFile;
                                      return takeFileName(name, value, file);
                                  });
    if (bad)
        return bad;
    if (!extra.empty())
        return badArguments("unexpected argument '" + escapeControls(extra.front()) + "'");
    std::unique_ptr<OptionsScript> script;
    if (!loadScript(scriptFile, script))
        return kFailed;
    const int32_t validator = makeValidator({configFile, optionsFile, true});
    if (validator < 0)
        return kFailed;
    // A script that fails after OK keeps the settings as they were: they are written only once the
    // whole script went as written.
    const uint32_t writeAfterOk = script ? 0 : 0x1;
    int32_t result = -1;
    if (!withWindowServer(script.get(),
                          [&] { result = VTLOpenValidatorOptions(nullptr, validator, writeAfterOk | pageFlag); })) {
        VTLFreeHandle(validator, 0);
        return kFailed;
    }
    const bool scriptFailed = script && script->failed();
    if (script && !scriptFailed && result == 0 && VTLWriteToRegistry(nullptr, validator, 0) < 0)
        result = -2;
    VTLFreeHandle(validator, 0);
    if (result < 0) {
        std::fprintf(stderr, "vantrel: the options dialog failed (code %d)\n", result);
        return kFailed;
    }
    if (scriptFailed)
        return kFailed;
    return result == 2 ? kHasErrors : kClean;
}

// "config-editor": the configuration editor of the default validator, shown on a local web page, or
// driven over that page's protocol by a script. After Close, unsaved changes are offered for saving;
// Cancel there (or a save that did not happen) opens the editor again.
int runConfigEditor(int argc, char **argv)
{
    std::string configFile, scriptFile;
    std::vector<std::string> extra;
    const int bad = readArguments(argc, argv, 2, {}, {"--config", "--script"}, extra,
                                  [&](std::string_view name, const std::string &value) {
                                      return takeFileName(name, value, name == "--config" ? configFile : scriptFile);
                                  });
    if (bad)
        return bad;
    if (!extra.empty())
        return badArguments("unexpected argument '" + escapeControls(extra.front()) + "'");
    std::unique_ptr<OptionsScript> script;
    if (!loadScript(scriptFile, script))
        return kFailed;
    const std::string noOptions;
    const int32_t validator = makeValidator({configFile, noOptions, true});
    if (validator < 0)
        return kFailed;
    int32_t edited = -1, offered = 0;
    const bool served = withWindowServer(script.get(), [&] {
        for (;;) {
            edited = VTLOpenConfigurationEditor(nullptr, validator, 0);
            // Left without a user action (or not shown): nobody is there to answer.
            if (edited != 0)
                return;
            offered = VTLHTMLConfiguration(nullptr, validator, VTL_CFG_OFFER_SAVE);
            if ((offered != 1 && offered != -4) || (script && script->closing()))
                return;
        }
    });
    VTLFreeHandle(validator, 0);
    if (!served)
        return kFailed;
    if (edited != 0) {
        std::fprintf(stderr, "vantrel: the configuration editor %s (code %d); changes not saved are lost\n",
                     edited == -2 ? "closed without a user action" : "failed", edited);
        return kFailed;
    }
    if (offered < 0) {
        std::fprintf(stderr, "vantrel: the configuration could not be saved (code %d)\n", offered);
        return kFailed;
    }
    return script && script->failed() ? kFailed : kClean;
}

int main(int argc, char **argv)
{
    try {
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::printf("vantrel %s\n", VTLVersion());
            return kClean;
        }
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
            return showHelp(kHelp);
        if (argc >= 2 && std::strcmp(argv[1], "check") == 0)
            return asksForHelp(argc, argv) ? showHelp(kHelp) : runCheck(argc, argv);
        if (argc >= 2 && std::strcmp(argv[1], "options") == 0)
            return asksForHelp(argc, argv) ? showHelp(kOptionsHelp) : runOptions(argc, argv);
        if (argc >= 2 && std::strcmp(argv[1], "config-editor") == 0)
            return asksForHelp(argc, argv) ? showHelp(kConfigEditorHelp) : runConfigEditor(argc, argv);
        if (argc >= 2 && std::strcmp(argv[1], "tool") == 0)
            return asksForHelp(argc, argv) ? showHelp(kToolHelp) : runTool(argc, argv);
        if (argc < 2)
            return badArguments("no command given");
        return badArguments("unknown command '" + std::string(argv[1]) + "'");
    } catch (const std::exception &e) {
        std::fprintf(stderr, "vantrel: %s\n", e.what());
        return kFailed;
    } catch (...) {
        std::fprintf(stderr, "vantrel: unexpected failure\n");
        return kFailed;
    }
}
