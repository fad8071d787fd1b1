// HTML Tidy over the document of a validation, on a worker thread of its own, and the running of
// HTML Tidy as an editing tool with a profile and the tool options.
#pragma once

#include <cstdint>

namespace vtl {

class ExternalCheckHost;
class StrStoreW;
struct JobArgsClass;

void startHtmlTidyCheck(ExternalCheckHost &host);
void importHtmlTidyMessages(ExternalCheckHost &host);

// runHtmlTidyWithProfile flags: the call comes from the tool window (the output goes to the
// job's HTML output file).
constexpr uint32_t kTidyFromWindow = 0x10;

// Runs HTML Tidy over the job's document with the tool profile and options: 0 ran, -1 the run
// failed (the error dialog was shown), -3 the job has no input file (nothing shown). The output
// code page becomes -1 or 65001 when the profile was found; the names and the command line are
// handed back when asked for.
int32_t runHtmlTidyWithProfile(void *ownerWindow, JobArgsClass &args, StrStoreW *outputFileName,
                               int32_t *outputCodePage, StrStoreW *messageFileName, StrStoreW *commandLine,
                               uint32_t flags);

} // namespace vtl
