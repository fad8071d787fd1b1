// "vantrel tool": runs an editing tool on one document; tidy may show its window on the local page.
#include "Commands.h"
#include "HostCommon.h"
#include "OptionsScript.h"

#include <vantrel/vtl.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vtl::host {

// The tool names stand here, in the table of parseToolName and in the message list of
// parseToolArguments; a tool added to one has to be added to all three by hand.
const char kToolHelp[] = "Runs an editing tool on a document and prints the result, writes it to another file, or\n"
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
                         "  --line-ends crlf|lf|cr  the line ends of the written file (without it, those of the\n"
                         "                    document; convert writes the tools option's, Unix by default)\n"
                         "  --window          tidy only: with the HTML Tidy window on a local web page (its\n"
                         "                    address is printed first)\n"
                         "  --script FILE     with --window: play the user's steps of FILE in the window, as\n"
                         "                    \"vantrel options --script\" does (dialogs met go to standard error)\n"
                         "  --options FILE    import an options file (.veo) first\n"
                         "  --allow-programs  let the options file set programs and their arguments (below)\n"
                         "  --config FILE     use this configuration file (.cfg) instead of the default one\n"
                         "  --help            show this help\n"
                         "\n"
                         "A tool that finds nothing to change says so on standard error and writes no file. A\n"
                         "written document keeps its byte-order mark, or the lack of one.\n"
                         "Dialogs the tools show are printed on standard error.\n"
                         "\n"
                         "Exit status: 0 the tool ran, 1 the HTML Tidy window was cancelled (its Cancel, Esc,\n"
                         "closing its page, or 10 minutes without a user action), 2 it failed, its output could\n"
                         "not be written, or bad arguments.\n";

namespace {

// What the arguments come to; an empty string means the option was not given. Once
// parseToolArguments returns 0, inPlace and outputFile are not both set, allowPrograms comes with
// an optionsFile and a scriptFile comes with window. runTool and prepareToolJob rely on that.
struct ToolOptions {
    int32_t jobType = 0;
    std::string optionsFile;
    bool allowPrograms = false;
    std::string configFile;
    std::string outputFile;
    bool inPlace = false;
    bool window = false;
    int32_t lineEnding = 0; // 0: the job's own
    std::string file;
    std::string scriptFile;
};

// False leads to the "unknown tool" message. "tidy" gives the job without a window; the variant
// with one has no name of its own, since parseToolArguments picks it from --window.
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

// No name maps to 0, so 0 in ToolOptions can go on meaning that --line-ends was not given.
bool parseLineEnding(std::string_view name, int32_t &ending)
{
    // The job's line endings: 2 LF, 3 CR, anything else (1 here) CR LF.
    static constexpr NamedType kEndings[] = {{"crlf", 1}, {"lf", 2}, {"cr", 3}};
    return lookUpName(name, kEndings, ending);
}

// 0 when the arguments of "tool" were read; otherwise the exit status.
int parseToolArguments(int argc, char **argv, ToolOptions &options)
{
    constexpr const char *kTools =
        "lowercase, uppercase, remove-tags, template, convert, quote-values, tidy or path-map";
    if (argc < 3 || argv[2][0] == '-')
        return badArguments(std::string("which tool? Name one: ") + kTools +
                            " (\"vantrel tool --help\" describes them)");
    if (!parseToolName(argv[2], options.jobType))
        return badArguments("unknown tool '" + std::string(argv[2]) + "' (" + kTools + ")");
    std::vector<std::string> files;
    // Reading starts at index 3, after the program, "tool" and the tool's name. The first list
    // holds the options without a value, the second those with one. The handler returns 0 for an
    // option it took.
    const int status =
        readArguments(argc, argv, 3, {"--in-place", "--window", "--allow-programs"},
                      {"--output", "--line-ends", "--options", "--config", "--script"}, files,
                      [&](std::string_view name, const std::string &value) {
                          if (name == "--in-place")
                              options.inPlace = true;
                          else if (name == "--allow-programs")
                              options.allowPrograms = true;
                          else if (name == "--window")
                              options.window = true;
                          else if (name == "--line-ends") {
                              if (!parseLineEnding(value, options.lineEnding))
                                  return badArguments("unknown line ends '" + value + "' (crlf, lf or cr)");
                          } else {
                              // --config has no test of its own: a name not matched before it
                              // lands in configFile. An option added to the lists needs a branch
                              // here, or its value would overwrite the configuration file's name.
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
    // The checks on pairs of options wait until the arguments are all read, so their order on the
    // command line makes no difference.
    if (options.inPlace && !options.outputFile.empty())
        return badArguments("--output and --in-place exclude each other");
    if (options.allowPrograms && options.optionsFile.empty())
        return badArguments("--allow-programs belongs to --options");
    if (options.inPlace && options.file == "-")
        return badArguments("--in-place needs a file, not standard input");
    if (options.window) {
        // The test comes before the job type is changed, because afterwards the type is no longer
        // VTL_JOB_TIDY.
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
    const std::u16string fileName = pathFromBytes(fullPath(options.file));
    VTLSetInteger(job, VTL_JI_JOB_TYPE, options.jobType);
    // Zero is not written to the job, which then keeps its own setting.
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
        // Only a regular file gets here in place, since runTool has turned streams away. The job
        // then replaces the document itself, so no other destination is set further down.
        if (options.inPlace)
            VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB, 1);
        else
            VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
    }
    // Three ways out: --output names a file and turns writing on, --in-place was settled above,
    // and with neither the result goes to standard output. "vantrel tool tidy a.html" sets only
    // VTL_JOB_TO_STANDARD_OUTPUT.
    if (!options.outputFile.empty()) {
        VTLSetStringW(job, VTL_JS_OUTPUT_FILE, pathFromBytes(options.outputFile).c_str());
        VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_WRITE_OUTPUT, 1);
    } else if (!options.inPlace) {
        VTLSetFlag(job, VTL_JF_FLAGS2, VTL_JOB_TO_STANDARD_OUTPUT, 1);
    }
}

} // namespace

// The arguments, the document and the script come before the engine's handles, so a failure there
// has no handle to free; later returns free the validator and, once made, the job. The job runs
// directly or inside withWindowServer, both times through runJob, which leaves its outcome in
// result. The messages and the exit status are worked out from that value, its flags and the
// script's outcome.
int runTool(int argc, char **argv)
{
    ToolOptions options;
    if (const int bad = parseToolArguments(argc, argv, options))
        return bad;
    Document document;
    if (!openDocument(options.file, document))
        return kFailed;
    // "-" was refused with the arguments; this catches a stream given by name, such as a pipe,
    // which is known only once the document is opened.
    if (options.inPlace && document.stream)
        return badArguments("--in-place needs a regular file");
    // The messages below print this name on standard error, so control characters in it are
    // escaped before they can reach a terminal.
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
        // The script reports to standard error because standard output may carry the tidied
        // document.
        script = makeScript(text.str(), stderr);
        if (!script)
            return kFailed;
    }
    const int32_t validator = makeValidator({options.configFile, options.optionsFile, true, options.allowPrograms});
    if (validator < 0)
        return kFailed;
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    if (job < 0) {
        std::fprintf(stderr, "vantrel: %s: no job could be made\n", name.c_str());
        VTLFreeHandle(validator, 0);
        return kFailed;
    }
    prepareToolJob(job, options, document, name);

    // Negative until the job has run, so that a run that never took place could not pass for a
    // result handle.
    int32_t result = -1;
    // A value of 0 or more is a result handle, queried with VTLGetFlag and freed at the end; a
    // negative one is an error code.
    const auto runJob = [&] { result = VTLRunJob(nullptr, validator, job, 0); };
    // What the window's page says once it closed.
    const auto runWindow = [&]() -> std::string {
        // This runs inside serveWindows, which hands the returned text to the page as its closing
        // words. The exit status is not decided here: the same flags are read again below.
        runJob();
        if (result < 0 || VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_FAILED) == 1)
            return "HTML Tidy failed.";
        if (VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_WINDOW_CANCELLED) == 1)
            return "The HTML Tidy window closed with Cancel: nothing was written.";
        if (VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED) == 1)
            return "The HTML Tidy window closed with OK: HTML Tidy gave no output, so nothing was written.";
        if (!options.outputFile.empty() || options.inPlace)
            return "The HTML Tidy window closed with OK: the tidied document was written to " +
                   escapeControls(options.inPlace ? document.name : options.outputFile) + ".";
        return "The HTML Tidy window closed with OK: the tidied document went to the standard output.";
    };
    // Tells a window that ended because its page was closed from one the user cancelled. Both
    // carry the same result flag and exit status; only the message differs.
    bool pageLeft = false;
    if (options.window) {
        // serveWindows returns false only before it calls runWindow, so there is no result handle
        // to free here.
        if (!withWindowServer(script.get(), runWindow, &pageLeft)) {
            VTLFreeHandle(job, 0);
            VTLFreeHandle(validator, 0);
            return kFailed;
        }
    } else {
        runJob();
    }
    // Buffered output goes out before the messages on standard error, so the two keep their order
    // on one terminal.
    std::fflush(stdout);
    // A failed script counts even when the tool itself ran well. The branches below can raise this
    // status but do not lower it.
    int status = script && script->failed() ? kFailed : kClean;
    // This code has a message of its own, so it is tested ahead of the general negative case. Both
    // branches pass the job handle on for their message, which is why it is freed only after them.
    if (result == kDocumentNotLoaded) {
        tellDocumentNotLoaded(name, job);
        status = kFailed;
    } else if (result < 0) {
        // The colon is printed only with a text to follow: code -3 without one gives "the tool
        // failed (code -3)".
        const std::string why = oneLine(VTLGetStringW(job, VTL_JS_ERROR_TEXT));
        std::fprintf(stderr, "vantrel: %s: the tool failed (code %d)%s%s\n", name.c_str(), result,
                     why.empty() ? "" : ": ", why.c_str());
        status = kFailed;
    } else {
        // The first flag found set decides, failures ahead of a cancel and a cancel ahead of
        // "nothing to change".
        if (VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_FAILED) == 1) {
            std::fprintf(stderr, "vantrel: %s: the tool failed\n", name.c_str());
            status = kFailed;
        } else if (VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_OUTPUT_NOT_WRITTEN) == 1) {
            std::fprintf(stderr, "vantrel: %s: the output file was not written\n", name.c_str());
            status = kFailed;
        } else if (VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_WINDOW_CANCELLED) == 1) {
            // Cancel is not "nothing to change": the user turned the output down.
            std::fprintf(stderr, "vantrel: %s: %s; nothing was written\n", name.c_str(),
                         pageLeft ? "the page was closed: the HTML Tidy window ends as Cancel"
                                  : "the HTML Tidy window was cancelled");
            // A failed script has already set kFailed, and a cancel, which gives the milder
            // kHasErrors, must not hide that.
            if (status == kClean)
                status = kHasErrors;
        } else if (VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED) == 1) {
            // The status is left alone: finding nothing to change counts as a run that went well.
            std::fprintf(stderr, "%s: nothing to change\n", name.c_str());
        }
        VTLFreeHandle(result, 0);
    }
    VTLFreeHandle(job, 0);
    VTLFreeHandle(validator, 0);
    return status;
}

} // namespace vtl::host
