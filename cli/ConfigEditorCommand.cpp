// "vantrel config-editor": the configuration editor of the default validator on the local page, or a
// script.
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

// The statuses promised at the end are kClean (0) and kFailed (2), the two runConfigEditor
// returns; the two options must match the names it passes to readArguments.
const char kConfigEditorHelp[] =
    "Opens the configuration editor of the default validator on a local web page: prints the\n"
    "page's address (open it in a browser) and waits. The editor changes the loaded configuration\n"
    "(tag names, attributes, attribute values, categories, entities, programs and notes); Save\n"
    "Config and Save Config As write it to a file, Set As Default makes that file the default\n"
    "configuration of the next check. After Close, changes not yet saved are offered for saving;\n"
    "Cancel there opens the editor again; Esc is Close. The editor closes without saving after\n"
    "10 minutes without a user action, or within a minute after its page was closed.\n"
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

// "config-editor": the configuration editor of the default validator, shown on a local web page, or
// driven over that page's protocol by a script. After Close, unsaved changes are offered for saving;
// Cancel there (or a save that did not happen) opens the editor again.
int runConfigEditor(int argc, char **argv)
{
    std::string configFile, scriptFile;
    std::vector<std::string> extra;
    // Reading starts at argument 2, past the program and command names. Both options take a value
    // and there are no switches; anything that is not an option lands in extra.
    const int bad = readArguments(argc, argv, 2, {}, {"--config", "--script"}, extra,
                                  [&](std::string_view name, const std::string &value) {
                                      // Only the two listed names reach this callback, so whatever
                                      // is not --config is --script. A repeated option overwrites
                                      // the earlier file name; an empty one ends the command with
                                      // a usage message.
                                      return takeFileName(name, value, name == "--config" ? configFile : scriptFile);
                                  });
    if (bad)
        return bad;
    if (!extra.empty())
        return badArguments("unexpected argument '" + escapeControls(extra.front()) + "'");
    // Stays null without --script, which loadScript counts as success, so each later use tests the
    // pointer first.
    std::unique_ptr<OptionsScript> script;
    if (!loadScript(scriptFile, script))
        return kFailed;
    // ValidatorFiles holds references, so the empty name is a variable that outlives the call;
    // being empty, it skips the options import.
    const std::string noOptions;
    const int32_t validator = makeValidator({configFile, noOptions, true});
    if (validator < 0)
        return kFailed;
    // Starts as a failure: only an editor call that returned 0 can lead to a clean exit.
    int32_t edited = -1, offered = 0;
    bool pageLeft = false;
    const bool served = withWindowServer(
        script.get(),
        [&]() -> std::string {
            for (;;) {
                edited = VTLOpenConfigurationEditor(nullptr, validator, 0);
                // Left without a user action (or not shown): nobody is there to answer.
                if (edited != 0)
                    return "The configuration editor closed without a user action; changes not saved are lost.";
                offered = VTLHTMLConfiguration(nullptr, validator, VTL_CFG_OFFER_SAVE);
                // Results 1 and -4 go round again, unless the script is closing, which would
                // otherwise loop without end. A closing script with -4 therefore leaves offered
                // negative and the command exits with 2, while with 1 the script's own result
                // decides.
                if ((offered != 1 && offered != -4) || (script && script->closing()))
                    return offered < 0 ? "The configuration could not be saved." : "The configuration editor closed.";
            }
        },
        &pageLeft);
    // Freed once the windows are done and before the first return below, so no outcome leaks the
    // handle.
    VTLFreeHandle(validator, 0);
    if (!served)
        return kFailed;
    // Tested before the general case, which -2 would also match, to name the closed page as the
    // cause. A page left after the editor returned 0 is judged by offered instead.
    if (pageLeft && edited == -2) {
        std::fprintf(stderr, "vantrel: the page was closed: the configuration editor ends without saving; "
                             "changes not saved are lost\n");
        return kFailed;
    }
    if (edited != 0) {
        std::fprintf(stderr, "vantrel: the configuration editor %s (code %d); changes not saved are lost\n",
                     edited == -2 ? "closed without a user action" : "failed", edited);
        return kFailed;
    }
    // Reached only with edited at 0, so a negative code here comes from the save offer.
    if (offered < 0) {
        std::fprintf(stderr, "vantrel: the configuration could not be saved (code %d)\n", offered);
        return kFailed;
    }
    return script && script->failed() ? kFailed : kClean;
}

} // namespace vtl::host
