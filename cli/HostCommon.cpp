// Helpers every command of the host shares: text conversion, arguments, documents, the validator
// and the engine's windows.
#include "HostCommon.h"

#include "OptionsScript.h"
#include "WebModule.h"

#include <vantrel/vtl.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace vtl::host {

const char kUsage[] = "usage: vantrel check [options] FILE...\n"
                      "       vantrel tool NAME [options] FILE\n"
                      "       vantrel options [--page NAME] [--config FILE] [--options FILE] [--script FILE]\n"
                      "       vantrel config-editor [--config FILE] [--script FILE]\n"
                      "       vantrel --help | --version\n";

// --- UTF-8 and UTF-16

namespace {

// UTF-8 to UTF-16; keepBadBytes writes a byte of no character as the lone surrogate U+DC80 to
// U+DCFF, which the library turns back into the byte where it names a file.
std::u16string decodeUtf8(std::string_view bytes, Replaced *replaced, bool keepBadBytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    size_t i = 0;
    if (!keepBadBytes && bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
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
            out.push_back(keepBadBytes && b >= 0x80 ? static_cast<char16_t>(0xDC00 + b) : u'\uFFFD');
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

} // namespace

std::u16string fromUtf8(std::string_view bytes, Replaced *replaced)
{
    return decodeUtf8(bytes, replaced, false);
}

std::u16string pathFromBytes(std::string_view bytes)
{
    return decodeUtf8(bytes, nullptr, true);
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

int takeFileName(std::string_view option, const std::string &value, std::string &file)
{
    if (value.empty())
        return badArguments("option '" + std::string(option) + "' needs a file name");
    file = value;
    return 0;
}

// --- Text that reaches the terminal or another program

std::string escapeControls(std::string_view text, bool keepTab)
{
    // The library's escaping, which its own notices on stderr get too: one rule for all output.
    if (text.size() > size_t(INT32_MAX) / 6 - 1)
        text = text.substr(0, size_t(INT32_MAX) / 6 - 1);
    std::string out(text.size() * 6 + 1, '\0');
    const int32_t length =
        VTLEscapeControls(text.data(), static_cast<int32_t>(text.size()), keepTab ? VTL_ESCAPE_KEEP_TAB : 0, out.data(),
                          static_cast<int32_t>(out.size()));
    out.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return out;
}

std::string oneLine(const char16_t *text)
{
    std::string line = toUtf8(text);
    for (char &c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return escapeControls(line);
}

// --- Reading documents

namespace {

// Streams (standard input, pipes, devices) are read up to this size; more is refused, so that
// an endless device cannot exhaust memory.
constexpr size_t kMaxStreamBytes = size_t(64) << 20;
// The bytes of a stream looked at for NUL bytes, as the library looks at a file's.
constexpr size_t kTextSniffBytes = 8192;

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

// A readable regular file; otherwise false with the reason.
bool isReadableFile(const std::string &path, std::string &reason)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    if (!regular)
        reason = "is not a regular file";
    return regular;
}

} // namespace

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
            struct stat info {};
            if (error == ENXIO && ::stat(argument.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
                std::fprintf(stderr, "vantrel: %s: refused: a socket, not a file\n", shown.c_str());
            else
                std::fprintf(stderr, "vantrel: %s: %s\n", shown.c_str(), std::strerror(error));
            return false;
        }
    }
    struct stat info {};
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
    // A stream is read as UTF-8, in which a NUL byte is no text: near the start it makes the bytes
    // a program, an archive or an image, as the library says of such files.
    if (std::memchr(document.bytes.data(), 0, std::min(document.bytes.size(), kTextSniffBytes))) {
        std::fprintf(stderr, "vantrel: %s: refused: not a text document: NUL bytes among its first kilobytes\n",
                     shown.c_str());
        return false;
    }
    return true;
}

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

namespace {

// The last reason of an error text that nests them ("CODE: what failed - details: CODE: why"),
// without its code.
std::string innermostReason(std::string text)
{
    if (const size_t details = text.rfind("details: "); details != std::string::npos)
        text.erase(0, details + 9);
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits > 0 && text.compare(digits, 2, ": ") == 0)
        text.erase(0, digits + 2);
    return text;
}

} // namespace

void tellDocumentNotLoaded(const std::string &shown, int32_t job)
{
    const std::string why = innermostReason(oneLine(VTLGetStringW(job, VTL_JS_ERROR_TEXT)));
    if (why.starts_with("not a text document"))
        std::fprintf(stderr, "vantrel: %s: refused: %s\n", shown.c_str(), why.c_str());
    else
        std::fprintf(stderr, "vantrel: %s: could not be read%s%s\n", shown.c_str(), why.empty() ? "" : ": ",
                     why.c_str());
}

std::string fullPath(const std::string &path)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

// --- Addresses

namespace {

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

} // namespace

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

// --- The validator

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
        // Loaded as the alternate file: the default file stays the user's stored choice, which
        // Set As Default compares with and the settings keep. By its full path, which stays
        // right from any folder once stored.
        const std::u16string path = pathFromBytes(fullPath(options.configFile));
        if (VTLSetStringW(validator, VTL_VS_ALTERNATE_CONFIGURATION_FILE, path.c_str()) < 0 ||
            VTLHTMLConfiguration(nullptr, validator, VTL_CFG_LOAD_ALTERNATE) < 0)
            return fail("configuration file", options.configFile, "could not be loaded");
    }
    // Once for every file, and a bad file stops the command.
    if (!options.optionsFile.empty()) {
        if (!isReadableFile(options.optionsFile, reason))
            return fail("options file", options.optionsFile, reason);
        // A message-ID configuration in the file adds to the user's.
        const int32_t import =
            options.allowPrograms ? VTL_VS_IMPORT_OPTIONS_WITH_PROGRAMS : VTL_VS_IMPORT_OPTIONS_FOR_RUN;
        if (VTLSetStringW(validator, import, pathFromBytes(options.optionsFile).c_str()) < 0)
            return fail("options file", options.optionsFile, "could not be imported (not a validator options export)");
    }
    return validator;
}

const char kProgramSettingsHelp[] =
    "Settings that name a program, add to its command line or name a file to write:\n"
    "the PHP program (php exepath), the arguments of nsgmls, PHP and JavaScript Lint\n"
    "(commandargs), the JSHint and JSLint options (jshintoptions, jslintoptions), the DOCTYPE of\n"
    "the HTML Tidy tool (tooldoctype), the output viewer and output file (general outputviewer,\n"
    "outputfile) and the message ID and link checker configuration files (general\n"
    "defaultmsgidconfigurationfilename, linkchecking defaultlinkcheckerconfigurationfilename). The\n"
    "other program paths are set only in \"vantrel options\". An options file sets these only with\n"
    "--allow-programs; without it the file's other settings apply and a line on standard error\n"
    "names each one left out. Arguments are split into words as a shell would (quotes and\n"
    "backslashes), but no shell runs them.\n";

// --- Ending

namespace {

// The write end of the pipe to the thread that ends the run; -1 until the library needs it.
constinit std::atomic<int> g_signalPipe{-1};

void onEndingSignal(int signal)
{
    const int saved = errno;
    const int pipe = g_signalPipe.load();
    if (pipe < 0) {
        // Nothing to end or remove: the signal's own action, as without the handler.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        errno = saved;
        return;
    }
    const unsigned char number = static_cast<unsigned char>(signal);
    ssize_t written;
    do {
        written = ::write(pipe, &number, 1);
    } while (written < 0 && errno == EINTR);
    errno = saved;
}

// Called by the library before its first outside program or run file.
void startEndingThread()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return;
    try {
        // The programs are ended outside the handler, where the library may be called.
        std::thread([reader = ends[0]] {
            unsigned char number = 0;
            while (::read(reader, &number, 1) < 0 && errno == EINTR) {
            }
            if (number == 0)
                return;
            VTLSetInteger3(VTL_EI_END_PROGRAMS, 0);
            // Nothing of the run is left behind: its temporary folder, a file half written.
            VTLSetInteger3(VTL_EI_REMOVE_RUN_FILES, 0);
            std::signal(number, SIG_DFL);
            ::raise(number);
        }).detach();
    } catch (...) {
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    g_signalPipe.store(ends[1]);
}

} // namespace

void endProgramsWithHost()
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {
        }, previous{};
        if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
    // Most checks start no program and write no temporary file: the thread comes when one does.
    VTLSetPointer(VTL_PTR_INTERRUPTION_WATCH, reinterpret_cast<void *>(&startEndingThread));
}

// --- The heap

namespace {

constexpr uintptr_t kHugePage = uintptr_t(2) << 20;

// The blocks that fill the heap up to its huge pages; kept, so that the compiler keeps the calls.
void *volatile g_heapFiller[33];

// Where the heap's free room at its end starts and where it ends.
uintptr_t heapEnd()
{
    return reinterpret_cast<uintptr_t>(::sbrk(0));
}
uintptr_t heapRoomStart()
{
    return heapEnd() - ::mallinfo2().keepcost;
}

} // namespace

void startupHeapOnHugePages()
{
    constexpr size_t kStep = size_t(8) << 20;
    // Blocks just below the size that malloc maps apart.
    constexpr size_t kBlock = 120 * 1024;
    ::mallopt(M_TOP_PAD, static_cast<int>(kStep));
    // Blocks until one makes the heap grow by a step.
    const uintptr_t before = heapEnd();
    void *probes[32];
    int count = 0;
    while (count < 32 && heapEnd() == before && (probes[count] = std::malloc(kBlock)))
        ++count;
    for (int i = 0; i < count; ++i)
        std::free(probes[i]);
    // The free room at the heap's end starts within a huge page that is partly written already,
    // which can only take small pages: that part is filled with blocks kept to the end, so that
    // the blocks made next start on the huge pages marked.
    const uintptr_t end = heapEnd();
    const size_t room = ::mallinfo2().keepcost;
    if (room < kStep / 2 || room > end)
        return;
    const uintptr_t from = (end - room + kHugePage - 1) & ~(kHugePage - 1);
    if (from >= end || ::madvise(reinterpret_cast<void *>(from), end - from, MADV_HUGEPAGE) != 0)
        return;
    for (int i = 0; i < 32 && heapRoomStart() + kBlock <= from; ++i)
        g_heapFiller[i] = std::malloc(kBlock);
    const uintptr_t top = heapRoomStart();
    if (from > top + 32)
        g_heapFiller[32] = std::malloc(from - top - 8);
}

void startupHeapDone()
{
    // What the documents take is counted to the page again: a huge page not yet written would
    // come whole for a few bytes of a small document.
    const uintptr_t end = heapEnd();
    const uintptr_t from = (heapRoomStart() + kHugePage - 1) & ~(kHugePage - 1);
    if (from < end)
        (void)::madvise(reinterpret_cast<void *>(from), end - from, MADV_NOHUGEPAGE);
}

// --- The engine's windows

namespace {

// The module beside the engine's library, loaded on first use; null (after a message) when it
// cannot be.
const WebModuleCalls *webModule()
{
    static const WebModuleCalls *const calls = []() -> const WebModuleCalls * {
        Dl_info library{};
        std::string path = kWebModuleFile;
        if (::dladdr(reinterpret_cast<void *>(&VTLVersion), &library) && library.dli_fname) {
            const std::string engine = library.dli_fname;
            const size_t slash = engine.rfind('/');
            if (slash != std::string::npos)
                path = engine.substr(0, slash + 1) + kWebModuleFile;
        }
        void *module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        using Entry = const WebModuleCalls *(*)();
        auto entry = module ? reinterpret_cast<Entry>(::dlsym(module, kWebModuleEntry)) : nullptr;
        if (!entry) {
            const char *why = ::dlerror();
            std::fprintf(stderr, "vantrel: the page of the windows cannot be served: %s\n", why ? why : path.c_str());
            return nullptr;
        }
        return entry();
    }();
    return calls;
}

} // namespace

bool withWindowServer(OptionsScript *script, const std::function<std::string()> &call, bool *pageLeft)
{
    const WebModuleCalls *module = webModule();
    return module && module->serveWindows(script, call, pageLeft);
}

std::unique_ptr<OptionsScript> makeScript(const std::string &text, std::FILE *out)
{
    const WebModuleCalls *module = webModule();
    return std::unique_ptr<OptionsScript>(module ? module->makeScript(text, out) : nullptr);
}

namespace {

std::string readScript(const std::string &file, bool &ok)
{
    std::ifstream in(file, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    if (ok)
        text << in.rdbuf();
    return text.str();
}

} // namespace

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
    script = makeScript(text, stdout);
    return script != nullptr;
}

} // namespace vtl::host
