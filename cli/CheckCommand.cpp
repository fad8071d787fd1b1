// "vantrel check": checks each file and prints its findings in the chosen form; with --links, the
// link report follows.
#include "Commands.h"
#include "HostCommon.h"
#include "LinkReport.h"

#include <vantrel/vtl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vtl::host {
namespace {

enum class Format { Text, Json, Xml, Csv, Report };

struct Options {
    Format format = Format::Text;
    int32_t jobType = VTL_JOB_VALIDATE;
    bool typeForced = false;
    std::string optionsFile;
    bool allowPrograms = false;
    std::string configFile;
    bool links = false;
    int32_t linkSeconds = kLinkSecondsPerFile;
    std::string baseUrl;
    std::string headersFile;
    // The text of the headers file, handed to every job.
    std::u16string headers;
    std::vector<std::string> files;
};

bool parseFormat(std::string_view name, Format &format)
{
    static constexpr struct {
        std::string_view name;
        Format format;
    } kFormats[] = {{"text", Format::Text},
                    {"json", Format::Json},
                    {"xml", Format::Xml},
                    {"csv", Format::Csv},
                    {"report", Format::Report}};
    for (const auto &f : kFormats)
        if (name == f.name) {
            format = f.format;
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
    // "--type CSS" as well as "--type css".
    std::string lowered(name);
    for (char &c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lookUpName(lowered, kTypes, jobType);
}

// 0 when the arguments of "check" were read; otherwise the exit status.
int parseCheckArguments(int argc, char **argv, Options &options)
{
    const int status = readArguments(
        argc, argv, 2, {"--links", "--allow-programs"},
        {"--format", "--type", "--options", "--config", "--base-url", "--headers", "--link-time"}, options.files,
        [&](std::string_view name, const std::string &value) {
            if (name == "--links") {
                options.links = true;
            } else if (name == "--link-time") {
                int32_t seconds = 0;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
                if (error != std::errc() || end != value.data() + value.size() || seconds < 1 || seconds > 86400)
                    return badArguments("--link-time needs a number of seconds from 1 to 86400");
                options.linkSeconds = seconds;
            } else if (name == "--allow-programs") {
                options.allowPrograms = true;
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
    if (options.allowPrograms && options.optionsFile.empty())
        return badArguments("--allow-programs belongs to --options");
    return 0;
}

std::string csvField(const std::string &text)
{
    std::string out = "\"";
    // As the library's fields: a spreadsheet takes a field that begins so for a formula.
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos)
        out += '\'';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

struct Host {
    const Options &options;
    int32_t validator = -1;
    std::vector<CheckedLinks> links{};
    bool anyReport = false; // json: a report was written; xml: the list was opened
    bool csvHeader = false;
};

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

std::string plural(int32_t count, const char *word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// The place of a finding in the GNU form: "LINE:COLUMN:" with the column as editors count it,
// "LINE:" without a column, nothing for the whole document.
std::string placeOf(int32_t result, int32_t line, int32_t unit)
{
    if (line <= 0)
        return std::string();
    const int32_t column = unit > 0 ? VTLGetInteger7EZ(result, VTL_RP_DISPLAY_COLUMN, line, unit) : -1;
    return std::to_string(line) + ":" + (column > 0 ? std::to_string(column) + ":" : "");
}

// The findings in the text form, in the library's document order (VTL_JOB_EDITOR_FORMS): printed
// as they are read, or held for the link report of the file.
void printFindings(const std::string &name, int32_t result, bool checked, FileFindings *held)
{
    const int32_t count = VTLGetIntegerEZ(result, VTL_RI_MESSAGE_COUNT);
    for (int32_t n = 1; n <= count; ++n) {
        const int32_t line = VTLGetInteger2EZ(result, VTL_RX_MESSAGE_LINE, n);
        const int32_t unit = VTLGetInteger2EZ(result, VTL_RX_MESSAGE_CHAR, n);
        const int32_t id = VTLGetInteger2EZ(result, VTL_RX_MESSAGE_ID, n);
        std::string out = name + ":" + placeOf(result, line, unit) + " " +
                          typeName(VTLGetInteger2EZ(result, VTL_RX_MESSAGE_TYPE, n)) + ": " +
                          oneLine(VTLGetString2W(result, VTL_RX_MESSAGE_TEXT, n));
        if (id >= 0)
            out += " [" + std::to_string(id) + "]";
        if (!held)
            std::printf("%s\n", out.c_str());
        else if (line > 0)
            held->located.push_back({line, unit, std::move(out)});
        else
            held->whole.push_back(std::move(out));
    }
    std::string summary = name + ": not checked";
    if (checked)
        summary = name + ": " + plural(VTLGetIntegerEZ(result, VTL_RI_ERROR_COUNT), "error") + ", " +
                  plural(VTLGetIntegerEZ(result, VTL_RI_WARNING_COUNT), "warning") + ", " +
                  plural(VTLGetIntegerEZ(result, VTL_RI_COMMENT_COUNT), "comment") + ", " +
                  plural(VTLGetIntegerEZ(result, VTL_RI_MESSAGE_TYPE_COUNT), "message");
    if (held)
        held->summary = std::move(summary);
    else
        std::printf("%s\n", summary.c_str());
}

bool startsWith(std::string_view line, std::string_view part)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line.starts_with(part);
}

// Each line of an indexed text value, up to the first null, as it is read: the library writes
// the forms as they are read, so that no form is held whole on either side.
template <class OnLine>
void forEachLine(int32_t result, int32_t id, OnLine onLine)
{
    for (int32_t i = 0;; ++i) {
        const char16_t *line = VTLGetString2W(result, id, i);
        if (!line)
            break;
        onLine(toUtf8(line));
    }
}

// The text as a JSON string, "/" escaped as the library's report escapes it.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\' || c == '/') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string xmlAttributeValue(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The line with the quoted value after `lead` replaced by `value` (escaped for it); the line as
// it is when it has no such value.
std::string withValueAfter(const std::string &line, std::string_view lead, std::string_view value)
{
    const size_t at = line.find(lead);
    if (at == std::string::npos)
        return line;
    const size_t from = at + lead.size();
    const size_t end = line.find('"', from);
    if (end == std::string::npos)
        return line;
    return line.substr(0, from) + std::string(value) + line.substr(end);
}

// The documents of every file go into one document list.
void printXml(Host &host, const std::string &name, int32_t result)
{
    forEachLine(result, VTL_RX_XML_LINE, [&](const std::string &line) {
        if (startsWith(line, "<?xml") || startsWith(line, "</documentlist>"))
            return;
        if (startsWith(line, "<documentlist")) {
            if (!host.anyReport)
                std::printf("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n%s\n", escapeControls(line).c_str());
            host.anyReport = true;
            return;
        }
        // The file as the command line names it.
        const std::string shown = startsWith(line, "<document location=\"")
                                      ? withValueAfter(line, "location=\"", xmlAttributeValue(name))
                                      : line;
        std::printf("%s\n", escapeControls(shown).c_str());
    });
}

// One header for every file, with the file in a first column. A quoted field may span lines;
// only the first line of a record gets the file.
void printCsv(Host &host, const std::string &name, int32_t result)
{
    bool inQuotes = false;
    bool first = true;
    forEachLine(result, VTL_RX_CSV_LINE, [&](const std::string &raw) {
        const std::string line = escapeControls(raw);
        const bool header = first && startsWith(line, "linenum,");
        first = false;
        if (header) {
            if (!host.csvHeader)
                std::printf("file,%s\n", line.c_str());
            host.csvHeader = true;
            return;
        }
        if (!inQuotes)
            std::printf("%s,", csvField(name).c_str());
        std::printf("%s\n", line.c_str());
        for (const char c : line)
            if (c == '"')
                inQuotes = !inQuotes;
    });
}

// A form the library writes as report lines, each line printed as it is read, the file named as
// the command line names it.
void printReportLines(const std::string &name, const std::string &fullName, int32_t result, bool json)
{
    const std::string checking = "Checking \"" + fullName + "\" (";
    bool named = false;
    forEachLine(result, VTL_RX_REPORT_LINE, [&](const std::string &line) {
        if (!named && json && line.starts_with("\"filename\":")) {
            named = true;
            std::printf("\"filename\":%s,\n", escapeControls(jsonString(name), false).c_str());
        } else if (!named && !json && line.starts_with(checking)) {
            named = true;
            std::printf("%s\n", escapeControls("Checking \"" + name + "\" (" + line.substr(checking.size())).c_str());
        } else {
            std::printf("%s\n", escapeControls(line, !json).c_str());
        }
    });
}

void printOutput(Host &host, const std::string &name, const std::string &fullName, int32_t result, bool checked,
                 FileFindings *held)
{
    switch (host.options.format) {
    case Format::Text: printFindings(name, result, checked, held); break;
    case Format::Json:
        // Always an array of reports, whatever the number of files.
        std::printf("%s\n", host.anyReport ? "," : "");
        host.anyReport = true;
        printReportLines(name, fullName, result, true);
        break;
    case Format::Report: printReportLines(name, fullName, result, false); break;
    case Format::Xml: printXml(host, name, result); break;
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

// The job flag that makes the links table record where each link stands.
constexpr uint32_t kJobLinkLocations = 0x40;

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
    struct stat info {};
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
    // Findings in document order with editors' columns, the forms written as they are read.
    VTLSetFlag(job, VTL_JF_FLAGS3, VTL_JOB_EDITOR_FORMS, 1);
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
    const std::u16string fileName = pathFromBytes(fullPath(argument));
    // As the report names the file, which the host names as the command line does.
    const std::string fullName = toUtf8(fileName.c_str());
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
    if (result == kDocumentNotLoaded) {
        tellDocumentNotLoaded(name, job);
        status = kFailed;
    } else if (result < 0) {
        const std::string why = oneLine(VTLGetStringW(job, VTL_JS_ERROR_TEXT));
        std::fprintf(stderr, "vantrel: %s: could not be checked (code %d)%s%s\n", name.c_str(), result,
                     why.empty() ? "" : ": ", why.c_str());
        status = kFailed;
    } else {
        // Only a document that a checker read can be clean.
        const bool checked = VTLGetIntegerEZ(result, VTL_RI_DOCUMENT_CHECKED) == 1;
        // With --links, the text waits for the file's links, which go among its findings.
        FileFindings *held = nullptr;
        if (host.options.links) {
            host.links.push_back(CheckedLinks{name, {}, {}});
            held = &host.links.back().findings;
        }
        printOutput(host, name, fullName, result, checked, held);
        std::fflush(stdout);
        if (host.options.links && checked)
            collectLinks(host.links.back(), options.baseUrl, argument, result);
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

} // namespace

int runCheck(int argc, char **argv)
{
    Options options;
    if (const int bad = parseCheckArguments(argc, argv, options))
        return bad;
    if (!options.headersFile.empty() && !readHeadersFile(options))
        return kFailed;
    Host host{options};
    host.validator = makeValidator({options.configFile, options.optionsFile, false, options.allowPrograms});
    if (host.validator < 0)
        return kFailed;
    startupHeapDone();
    openOutput(host);
    int status = kClean;
    for (const std::string &file : options.files) {
        const int one = checkFile(host, file);
        if (one > status)
            status = one;
    }
    if (options.links) {
        const int links = checkCollectedLinks(host.validator, host.links, options.linkSeconds);
        if (links > status)
            status = links;
    }
    closeOutput(host);
    // The process ends with the command: the validator and its configuration go with it, as the
    // library leaves its own memory at exit, without being taken apart piece by piece.
    return status;
}

} // namespace vtl::host
