// The vantrel command-line host. It drives the library through the C interface only.
//
//   vantrel check [options] FILE...   checks each file ("-" reads standard input)
//   vantrel --help | --version
//
// Exit status: 0 no file has errors, 1 a file has errors, 2 a file could not be checked or the
// arguments were bad.
#include <vantrel/vtl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kClean = 0;
constexpr int kHasErrors = 1;
constexpr int kFailed = 2;

constexpr char kUsage[] =
    "usage: vantrel check [options] FILE...\n"
    "       vantrel --help | --version\n";

constexpr char kHelp[] =
    "Checks web documents: HTML, CSS, JavaScript, JSON, robots.txt files and cache manifests.\n"
    "\n"
    "  vantrel check [options] FILE...   check each file; \"-\" reads standard input\n"
    "\n"
    "Options:\n"
    "  --format text|json|xml|csv|report  output form (default text: one line per finding,\n"
    "                                      FILE:LINE:COLUMN: TYPE: TEXT [ID], 0 where unknown,\n"
    "                                      then a summary line per file)\n"
    "  --type KIND       check as html, css, javascript, json, robots or manifest whatever the\n"
    "                    file name says\n"
    "  --options FILE    import an options file (.veo) before each check\n"
    "  --config FILE     use this configuration file (.cfg) instead of the default one\n"
    "  --help            show this help\n"
    "  --version         show the version\n"
    "\n"
    "Exit status: 0 no errors, 1 errors found, 2 a file could not be checked or bad arguments.\n";

enum class Format { Text, Json, Xml, Csv, Report };

struct Options {
    Format format = Format::Text;
    int32_t jobType = VTL_JOB_VALIDATE;
    bool typeForced = false;
    std::string optionsFile;
    std::string configFile;
    std::vector<std::string> files;
};

// --- UTF-8 and UTF-16

std::u16string fromUtf8(std::string_view bytes)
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
        if (!ok) {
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

bool parseType(std::string_view name, int32_t &jobType)
{
    static constexpr struct {
        std::string_view name;
        int32_t type;
    } kTypes[] = {{"html", VTL_JOB_VALIDATE},
                  {"css", VTL_JOB_CHECK_STYLE_SHEET},
                  {"javascript", VTL_JOB_LINT_JAVASCRIPT},
                  {"js", VTL_JOB_LINT_JAVASCRIPT},
                  {"json", VTL_JOB_CHECK_JSON},
                  {"robots", VTL_JOB_CHECK_ROBOTS_TXT},
                  {"manifest", VTL_JOB_CHECK_CACHE_MANIFEST}};
    for (const auto &t : kTypes)
        if (name == t.name) {
            jobType = t.type;
            return true;
        }
    return false;
}

// 0 when the arguments of "check" were read; otherwise the exit status.
int parseCheckArguments(int argc, char **argv, Options &options)
{
    bool onlyFiles = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
            options.files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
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
        const bool takesValue = name == "--format" || name == "--type" || name == "--options" || name == "--config";
        if (!takesValue)
            return badArguments("unknown option '" + std::string(arg) + "'");
        if (!hasValue) {
            if (i + 1 >= argc)
                return badArguments("option '" + std::string(name) + "' needs a value");
            value = argv[++i];
        }
        if (name == "--format") {
            if (!parseFormat(value, options.format))
                return badArguments("unknown format '" + value + "' (text, json, xml, csv or report)");
        } else if (name == "--type") {
            if (!parseType(value, options.jobType))
                return badArguments("unknown document type '" + value +
                                    "' (html, css, javascript, json, robots or manifest)");
            options.typeForced = true;
        } else if (value.empty()) {
            return badArguments("option '" + std::string(name) + "' needs a file name");
        } else if (name == "--options") {
            options.optionsFile = value;
        } else {
            options.configFile = value;
        }
    }
    if (options.files.empty())
        return badArguments("no file to check");
    return 0;
}

// --- Files

bool readStream(std::FILE *in, std::string &out)
{
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        out.append(buffer, n);
    return !std::ferror(in);
}

// A readable regular file; otherwise false with the reason.
bool isReadableFile(const std::string &path, std::string &reason)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    // Reading a directory fails where opening it did not.
    char probe;
    const bool readable = std::fread(&probe, 1, 1, file) == 1 || !std::ferror(file);
    std::fclose(file);
    if (!readable)
        reason = "cannot be read (is it a folder?)";
    return readable;
}

// --- Checking

struct Host {
    const Options &options;
    int32_t validator = -1;
    bool firstJsonReport = true;
};

// The validator with the configuration to use; -1 after a message on stderr.
int32_t makeValidator(const Options &options)
{
    int32_t flags = VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_NOT_DEFAULT;
    if (options.configFile.empty())
        flags |= VTL_NEW_LOAD_CONFIGURATION;
    const int32_t validator = VTLGetNewHandle(flags);
    if (validator < 0) {
        std::fprintf(stderr, "vantrel: the %s could not be loaded (code %d)\n",
                     options.configFile.empty() ? "default configuration" : "options", validator);
        return -1;
    }
    if (options.configFile.empty())
        return validator;
    std::string reason;
    if (!isReadableFile(options.configFile, reason)) {
        std::fprintf(stderr, "vantrel: configuration file '%s': %s\n", options.configFile.c_str(), reason.c_str());
        return -1;
    }
    const std::u16string path = fromUtf8(options.configFile);
    if (VTLSetStringW(validator, VTL_VS_CONFIGURATION_FILE, path.c_str()) < 0 ||
        VTLHTMLConfiguration(nullptr, validator, VTL_CFG_LOAD) < 0) {
        std::fprintf(stderr, "vantrel: configuration file '%s' could not be loaded\n", options.configFile.c_str());
        return -1;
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

// One line per finding: line breaks in a text become spaces.
std::string oneLine(const char16_t *text)
{
    std::string line = toUtf8(text);
    for (char &c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}

std::string plural(int32_t count, const char *word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

void printFindings(const std::string &name, int32_t result)
{
    const int32_t count = VTLGetIntegerEZ(result, VTL_RI_MESSAGE_COUNT);
    for (int32_t n = 1; n <= count; ++n) {
        const int32_t line = VTLGetInteger2EZ(result, VTL_RX_MESSAGE_LINE, n);
        const int32_t column = VTLGetInteger2EZ(result, VTL_RX_MESSAGE_CHAR, n);
        const int32_t id = VTLGetInteger2EZ(result, VTL_RX_MESSAGE_ID, n);
        std::string out = name + ":" + std::to_string(line > 0 ? line : 0) + ":" +
                          std::to_string(line > 0 && column > 0 ? column : 0) + ": " +
                          typeName(VTLGetInteger2EZ(result, VTL_RX_MESSAGE_TYPE, n)) + ": " +
                          oneLine(VTLGetString2W(result, VTL_RX_MESSAGE_TEXT, n));
        if (id >= 0)
            out += " [" + std::to_string(id) + "]";
        std::printf("%s\n", out.c_str());
    }
    std::printf("%s: %s, %s, %s, %s\n", name.c_str(), plural(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), "error").c_str(),
                plural(VTLGetIntegerEZ(result, VTL_RI_WARNING_COUNT), "warning").c_str(),
                plural(VTLGetIntegerEZ(result, VTL_RI_COMMENT_COUNT), "comment").c_str(),
                plural(VTLGetIntegerEZ(result, VTL_RI_MESSAGE_TYPE_COUNT), "message").c_str());
}

// Lines of an indexed text value: a count, or up to the first null.
void printLines(int32_t result, int32_t id, int32_t count)
{
    for (int32_t i = 0; count < 0 || i < count; ++i) {
        const char16_t *line = VTLGetString2W(result, id, i);
        if (!line)
            break;
        std::printf("%s\n", toUtf8(line).c_str());
    }
}

void printOutput(Host &host, const std::string &name, int32_t result)
{
    switch (host.options.format) {
    case Format::Text: printFindings(name, result); break;
    case Format::Json:
        // Several files make one array of reports.
        if (host.options.files.size() > 1)
            std::printf("%s\n", host.firstJsonReport ? "[" : ",");
        host.firstJsonReport = false;
        printLines(result, VTL_RX_REPORT_LINE, VTLGetIntegerEZ(result, VTL_RI_REPORT_LINE_COUNT));
        break;
    case Format::Report:
        printLines(result, VTL_RX_REPORT_LINE, VTLGetIntegerEZ(result, VTL_RI_REPORT_LINE_COUNT));
        break;
    case Format::Xml: printLines(result, VTL_RX_XML_LINE, -1); break;
    case Format::Csv: printLines(result, VTL_RX_CSV_LINE, -1); break;
    }
}

// Checks one file; its exit status.
int checkFile(Host &host, const std::string &file)
{
    const Options &options = host.options;
    const bool fromStdin = file == "-";
    const std::string name = fromStdin ? "<stdin>" : file;
    std::string bytes;
    if (fromStdin) {
        if (!readStream(stdin, bytes)) {
            std::fprintf(stderr, "vantrel: %s: cannot read standard input\n", name.c_str());
            return kFailed;
        }
    } else if (std::string reason; !isReadableFile(file, reason)) {
        std::fprintf(stderr, "vantrel: %s: %s\n", name.c_str(), reason.c_str());
        return kFailed;
    }

    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    if (job < 0) {
        std::fprintf(stderr, "vantrel: %s: no job could be made\n", name.c_str());
        return kFailed;
    }
    VTLSetInteger(job, VTL_JI_JOB_TYPE, options.jobType);
    if (options.format == Format::Json) {
        VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_REPORT_FOR_PROGRAMS, 1);
        VTLSetFlag(job, VTL_JF_FLAGS2, VTL_JOB_JSON_REPORT, 1);
    }
    if (!options.optionsFile.empty())
        VTLSetStringW(job, VTL_JS_OPTIONS_FILE, fromUtf8(options.optionsFile).c_str());
    if (fromStdin) {
        // Without a file name the content tells the kind.
        if (!options.typeForced)
            VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_EXAMINE_CONTENT, 1);
        if (!bytes.empty())
            VTLSetStringW(job, VTL_JS_APPEND_TEXT, fromUtf8(bytes).c_str());
    } else {
        VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(file).c_str());
        VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
    }

    const int32_t result = VTLRunJob(nullptr, host.validator, job, 0);
    int status = kClean;
    if (result < 0) {
        const std::string why = toUtf8(VTLGetStringW(job, VTL_JS_ERROR_TEXT));
        std::fprintf(stderr, "vantrel: %s: could not be checked (code %d)%s%s\n", name.c_str(), result,
                     why.empty() ? "" : ": ", why.c_str());
        status = kFailed;
    } else {
        printOutput(host, name, result);
        if (VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT) > 0)
            status = kHasErrors;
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
    if (!options.optionsFile.empty()) {
        std::string reason;
        if (!isReadableFile(options.optionsFile, reason)) {
            std::fprintf(stderr, "vantrel: options file '%s': %s\n", options.optionsFile.c_str(), reason.c_str());
            return kFailed;
        }
    }
    Host host{options};
    host.validator = makeValidator(options);
    if (host.validator < 0)
        return kFailed;
    int status = kClean;
    for (const std::string &file : options.files) {
        const int one = checkFile(host, file);
        if (one > status)
            status = one;
    }
    if (options.format == Format::Json && options.files.size() > 1 && !host.firstJsonReport)
        std::printf("]\n");
    VTLFreeHandle(host.validator, 0);
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::printf("vantrel %s\n", VTLVersion());
            return kClean;
        }
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return kClean;
        }
        if (argc >= 2 && std::strcmp(argv[1], "check") == 0) {
            for (int i = 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
                if (std::strcmp(argv[i], "--help") == 0) {
                    std::fputs(kUsage, stdout);
                    std::fputs(kHelp, stdout);
                    return kClean;
                }
            return runCheck(argc, argv);
        }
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
