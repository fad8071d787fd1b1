// "vantrel options": the options dialog of the default validator on the local page, or a script.
#include "Commands.h"
#include "HostCommon.h"
#include "OptionsScript.h"

#include <vantrel/vtl.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vtl::host {

// The step list describes what OptionsScript accepts and the page names repeat kStartPages, so a
// change to either has to be made here too. An unknown --page sends the user to this text.
const char kOptionsHelp[] =
    "Opens the options dialog of the default validator on a local web page: prints the page's\n"
    "address (open it in a browser) and waits; OK writes the settings that the next check uses.\n"
    "The dialog closes as Cancel after 10 minutes without a user action (the page warns a\n"
    "minute before), or within a minute after its page was closed. OK and Save Now store only\n"
    "what the dialog changed, over what the settings hold then.\n"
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

namespace {

// The start pages "options --page" names, with the flag of VTLOpenValidatorOptions for each.
struct StartPage {
    // Compared with the --page value exactly, so case and spaces count: "tools" does not find
    // "Tools".
    const char *name;
    // Combined with the write-after-OK bit 0x1 in one argument, so a page must not use that bit.
    uint32_t flag;
};
constexpr StartPage kStartPages[] = {
    {"HTTP Proxy", 0x2},    {"Tools", 0x8},   {"HTML Tidy", 0x10},  {"Link Checking", 0x20},   {"Message ID", 0x40},
    {"Path Mapping", 0x80}, {"Flags", 0x100}, {"CSS Flags", 0x200}, {"Spell Checking", 0x400},
};

} // namespace

// "options": the options dialog of the default validator, shown on a local web page, or driven
// over that page's protocol by a script.
int runOptions(int argc, char **argv)
{
    std::string configFile, optionsFile, scriptFile;
    // Stays 0 without --page, so the call then carries no page flag.
    uint32_t pageFlag = 0;
    std::vector<std::string> extra;
    // The handler returns 0 for an option it has taken. A bad value gives a nonzero status, which
    // ends the command before any validator exists.
    const int bad = readArguments(argc, argv, 2, {}, {"--config", "--options", "--script", "--page"}, extra,
                                  [&](std::string_view name, const std::string &value) {
                                      if (name == "--page") {
                                          // The comma expression stores the flag and then returns
                                          // 0: "--page Tools" leaves 0x8 in pageFlag.
                                          for (const StartPage &page : kStartPages)
                                              if (value == page.name)
                                                  return pageFlag = page.flag, 0;
                                          return badArguments("unknown page '" + escapeControls(value) +
                                                              "'; vantrel options --help lists the pages");
                                      }
                                      // --page has returned by now, so of the names listed above
                                      // only --script is left for the last arm.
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
    // Loaded before the validator is made, so this failure has no handle to free. From here on, a
    // null script means that a browser drives the dialog.
    if (!loadScript(scriptFile, script))
        return kFailed;
    const int32_t validator = makeValidator({configFile, optionsFile, true});
    if (validator < 0)
        return kFailed;
    // A script that fails after OK keeps the settings as they were: they are written only once the
    // whole script went as written.
    const uint32_t writeAfterOk = script ? 0 : 0x1;
    // Starts as a failure, so a run in which the dialog was never opened cannot pass for OK.
    int32_t result = -1;
    bool pageLeft = false;
    const auto showDialog = [&]() -> std::string {
        // For the Tools page this is 0x1 | 0x8 = 0x9 with a browser and 0x8 with a script, whose
        // settings are written further down.
        result = VTLOpenValidatorOptions(nullptr, validator, writeAfterOk | pageFlag);
        if (result == 0)
            return script ? "The options dialog closed with OK."
                          : "The options dialog closed with OK: the settings were saved.";
        if (result == 2)
            return "The options dialog closed with Cancel: its changes since the last Save Now were not saved "
                   "(the spelling options keep what their own OK stored).";
        return "The options dialog failed.";
    };
    if (!withWindowServer(script.get(), showDialog, &pageLeft)) {
        // This return skips the common release below, so the handle is freed here.
        VTLFreeHandle(validator, 0);
        return kFailed;
    }
    if (pageLeft && result == 2)
        std::fprintf(stderr, "vantrel: the page was closed: the options dialog ends as Cancel; changes since the "
                             "last save were not saved\n");
    // The dialog may have closed with OK although a step failed, so the script's own state is
    // asked besides the result.
    const bool scriptFailed = script && script->failed();
    // The write needs the validator and so comes before its release. A failed write becomes -2,
    // which takes the failure path below and shows up in its message.
    if (script && !scriptFailed && result == 0 && VTLWriteToRegistry(nullptr, validator, 0) < 0)
        result = -2;
    VTLFreeHandle(validator, 0);
    // Tested before scriptFailed, so that the dialog's code is printed even when the script failed
    // as well.
    if (result < 0) {
        std::fprintf(stderr, "vantrel: the options dialog failed (code %d)\n", result);
        return kFailed;
    }
    if (scriptFailed)
        return kFailed;
    // Cancel is a normal end with its own status, also for a script that closes the dialog that
    // way.
    return result == 2 ? kHasErrors : kClean;
}

} // namespace vtl::host
