// The commands main() dispatches to, each with its help text. Each returns its exit status.
#pragma once

namespace vtl::host {

// "check"'s help is the host's general help, which main holds.
int runCheck(int argc, char **argv);

extern const char kToolHelp[];
int runTool(int argc, char **argv);

extern const char kOptionsHelp[];
int runOptions(int argc, char **argv);

extern const char kConfigEditorHelp[];
int runConfigEditor(int argc, char **argv);

} // namespace vtl::host
