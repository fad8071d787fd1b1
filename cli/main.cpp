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
#include "Commands.h"
#include "HostCommon.h"

#include <vantrel/vtl.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

using namespace vtl::host;

namespace {

constexpr char kOverview[] =
    "Checks web documents: HTML, CSS, JavaScript, JSON, robots.txt files and cache manifests.\n"
    "\n"
    "Commands:\n"
    "  check          check documents and print their findings, one line each, as\n"
    "                 FILE:LINE:COLUMN: TYPE: TEXT [ID] (the columns as editors count them)\n"
    "  tool           run an editing tool on a document (lowercase, tidy, convert, ...)\n"
    "  options        the options dialog on a local web page\n"
    "  config-editor  the configuration editor on a local web page\n"
    "\n"
    "\"vantrel COMMAND --help\" describes a command and its options; \"vantrel --version\" shows\n"
    "the version.\n";

constexpr char kHelp[] =
    "Checks web documents: HTML, CSS, JavaScript, JSON, robots.txt files and cache manifests.\n"
    "\n"
    "  vantrel check [options] FILE...   check each file; \"-\" reads standard input\n"
    "\n"
    "Options:\n"
    "  --format text|json|xml|csv|report  output form (default text: one line per finding in\n"
    "                                      document order, FILE:LINE:COLUMN: TYPE: TEXT [ID],\n"
    "                                      then FILE: TYPE: TEXT [ID] for the whole document,\n"
    "                                      then a summary line per file; json: an array of\n"
    "                                      reports; xml: one document list; csv: one header and\n"
    "                                      a file column). Columns count as GNU tools and\n"
    "                                      editors count them: from 1, tab stops every 8, wide\n"
    "                                      characters 2, combining marks 0; json and xml give\n"
    "                                      them as \"column\" beside the engine's own place\n"
    "  --type KIND       check every file as html, css, javascript, json, robots or manifest\n"
    "                    (in any case) whatever its name or content says\n"
    "  --options FILE    import an options file (.veo) before the checks; its message ID\n"
    "                    settings (msgidcfgset) add to your own for the run, and it sets the\n"
    "                    limits: <validator maximumerrors=\"N\" maximumwarnings=\"N\"/> (a check\n"
    "                    stops after 20 errors or 30 warnings by default)\n"
    "  --allow-programs  let the options file set programs and their arguments (below)\n"
    "  --config FILE     use this configuration file (.cfg) instead of the default one\n"
    "  --links           also check the links of each file (text format only): a line per\n"
    "                    broken link or warning, then a count per file\n"
    "  --link-time SECONDS\n"
    "                    the most time the link check takes for each file with links\n"
    "                    (default 60); the links it does not reach are named, not checked\n"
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

// "--help" among the arguments of a command, before any "--".
bool asksForHelp(int argc, char **argv)
{
    for (int i = 2; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
        if (std::strcmp(argv[i], "--help") == 0)
            return true;
    return false;
}

int showHelp(const char *help, bool programSettings = false)
{
    std::fputs(kUsage, stdout);
    std::fputs(help, stdout);
    if (programSettings) {
        std::fputs("\n", stdout);
        std::fputs(kProgramSettingsHelp, stdout);
    }
    return kClean;
}

} // namespace

int main(int argc, char **argv)
{
    // A check is what runs once per file: only its start-up is worth the huge pages.
    if (argc >= 2 && std::strcmp(argv[1], "check") == 0)
        startupHeapOnHugePages();
    endProgramsWithHost();
    try {
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::printf("vantrel %s\n", VTLVersion());
            return kClean;
        }
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
            return showHelp(kOverview);
        if (argc >= 2 && std::strcmp(argv[1], "check") == 0)
            return asksForHelp(argc, argv) ? showHelp(kHelp, true) : runCheck(argc, argv);
        if (argc >= 2 && std::strcmp(argv[1], "options") == 0)
            return asksForHelp(argc, argv) ? showHelp(kOptionsHelp) : runOptions(argc, argv);
        if (argc >= 2 && std::strcmp(argv[1], "config-editor") == 0)
            return asksForHelp(argc, argv) ? showHelp(kConfigEditorHelp) : runConfigEditor(argc, argv);
        if (argc >= 2 && std::strcmp(argv[1], "tool") == 0)
            return asksForHelp(argc, argv) ? showHelp(kToolHelp, true) : runTool(argc, argv);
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
