/*
 * Carries out the two HTML Tidy jobs. Job 13 runs HTML Tidy at once and loads the file it wrote
 * into the result's report lines, which become the processed document. Job 12 is handed to the
 * installed window runner, and without one it is refused with an error in the job's status.
 */
#include "config/ConfiguredValidator.h"
#include "core/HandleValueIds.h"
#include "engine/base/JobClass.h"
#include "external/HtmlTidyCheck.h"
#include "messages/ResultClass.h"
#include "platform/files/FileStoreW.h"
#include "tools/ToolSeams.h"

#include <atomic>

namespace vtl {

namespace {

constinit std::atomic<TidyToolWindowRunner> g_windowRunner{nullptr};

// Job 13: HTML Tidy's output becomes the processed document.
int32_t runTidyWithoutWindow(JobArgsClass &args)
{
    ResultClass &result = *args.result;
    StrStoreW outputName;
    int32_t codePage = -1;
    if (runHtmlTidyWithProfile(nullptr, args, &outputName, &codePage, nullptr, nullptr, 8) < 0) {
        result.setFlag(VTL_RF_FLAGS, VTL_RESULT_FAILED, 1);
        return kToolNotAvailable;
    }
    const int32_t loaded = result.reportLines.loadFile(outputName.getString(), "rb", codePage,
                                                       FileStoreW::kLoadSniffCharset | FileStoreW::kLoadDefaultUtf8);
    if (loaded != 1)
        result.setFlag(VTL_RF_FLAGS, VTL_RESULT_FAILED, 1);
    // Output without lines gives 1, which runToolJob turns into the unchanged flag.
    return result.reportLines.getLineCount() > 0 ? 0 : 1;
}

} // namespace

int32_t runTidyToolJob(JobArgsClass &args)
{
    if (!args.job || !args.result || !args.config)
        return -2;
    switch (args.job->jobType) {
    case 13: return runTidyWithoutWindow(args);
    case 12:
        // The pointer is loaded once, so the one tested is the one called even if another thread
        // installs a runner meanwhile.
        if (const TidyToolWindowRunner runner = g_windowRunner.load())
            return runner(args);
        args.job->errorStatus.addError(ErrorStoreW::kTextOnlyCode, u"the HTML Tidy tool window is not available");
        return kToolNotAvailable;
    default: return -3;
    }
}

void setTidyToolWindowRunner(TidyToolWindowRunner runner) noexcept
{
    g_windowRunner.store(runner);
}

} // namespace vtl
