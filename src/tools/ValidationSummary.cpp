// The close of a validation whose results went to a file: the counts, the offer to open the
// results in the output viewer, and the clean-up of a clean document's results file.
#include "tools/ToolJobs.h"

#include "config/ConfiguredValidator.h"
#include "core/HandleValueIds.h"
#include "engine/base/JobClass.h"
#include "messages/ResultClass.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/OsUtil.h"
#include "platform/forms/MessageDialog.h"

namespace vtl {

namespace {

// General options (flag group 1003).
constexpr uint32_t kNeverViewerWithValFiles = 0x2;
// Opens the viewer without asking, unless the job makes its own choice.
constexpr uint32_t kAlwaysOpenViewer = 0x4;
constexpr uint32_t kNoViewWhenClean = 0x8;
constexpr uint32_t kViewerMaximised = 0x10;

// An integer the result cannot give counts as 0, so the texts still have a number to show.
int32_t resultInteger(ResultClass &result, int32_t id)
{
    int32_t value = 0;
    return result.getInteger(id, value) < 0 ? 0 : value;
}

int showSummaryDialog(void *hostWindow, const StrStoreW &text, const char16_t *caption, uint32_t style,
                      const char16_t *heading)
{
    MessageDialogOptions options;
    options.setOwnerWindow(hostWindow);
    return ShowMessageDialog(nullptr, text.getString(), caption, style, heading, &options);
}

} // namespace

// The branches are tried in order and the first that fits wins. Each one that opens the viewer
// returns at once, so the results file is not deleted while the viewer needs it; the others fall
// through to the deletion at the end.
void showValidationSummary(JobArgsClass &record)
{
    if (!record.job || !record.config || !record.result)
        return;
    const JobClass &job = *record.job;
    const ConfiguredValidator &validator = *record.config;
    ResultClass &result = *record.result;
    const uint32_t jobFlags = job.jobFlags;
    const uint32_t general = validator.general.flags;

    const bool suppressViewer = jobFlags & VTL_JOB_NO_VIEWER;
    // A job's "choice" bit says that the job decides and the general option is ignored. With
    // VTL_JOB_VIEWER_ALWAYS_CHOICE set and VTL_JOB_VIEWER_ALWAYS clear, for example, the result is
    // false even when general holds 0x4.
    const bool alwaysOpen =
        (jobFlags & VTL_JOB_VIEWER_ALWAYS_CHOICE) ? (jobFlags & VTL_JOB_VIEWER_ALWAYS) : (general & kAlwaysOpenViewer);
    const bool neverWithValFiles = (jobFlags & VTL_JOB_NO_VIEWER_FOR_VAL_CHOICE)
                                       ? (jobFlags & VTL_JOB_NO_VIEWER_FOR_VAL)
                                       : (general & kNeverViewerWithValFiles);
    const bool noViewWhenClean = general & kNoViewWhenClean;
    // This flag, not the two counts, decides below whether the document is clean; the counts only
    // go into the texts.
    const bool hasMessages = result.getFlag(VTL_RF_HAS_ERRORS_OR_WARNINGS, 1) == 1;
    const int32_t errors = resultInteger(result, VTL_RI_ERROR_COUNT);
    const int32_t warnings = resultInteger(result, VTL_RI_WARNING_COUNT);

    auto openViewer = [&] {
        startApplication(record.hostWindow, 0, job.outputFileName, validator.general.outputViewer,
                         (general & kViewerMaximised) ? 1 : 0);
    };

    if (neverWithValFiles && job.wantsValFile(&validator)) {
        // One of these flags is enough to drop the dialog; the clean-up below is still reached.
        if (!(jobFlags & (VTL_JOB_REPORT_FOR_PROGRAMS | VTL_JOB_EXAMINE_CONTENT | VTL_JOB_QUIET_SUMMARY |
                          VTL_JOB_NO_SUMMARY_DIALOG))) {
            StrStoreW text(u"The validation check of \"");
            text << job.documentFileName << u"\" is complete. This document contains " << errors << u" error(s) and "
                 << warnings << u" warning(s). The output file \"" << job.outputFileName
                 << u"\" was created with the validation results.";
            showSummaryDialog(record.hostWindow, text, u"Vantrel: Validation Check Complete", kInformationStyle,
                              u"Validation complete.");
        }
    } else if (alwaysOpen || suppressViewer) {
        // The job's ban on the viewer wins over alwaysOpen: nothing is opened or asked, and
        // control goes on to the clean-up.
        if (!suppressViewer) {
            openViewer();
            return;
        }
    } else if (hasMessages && noViewWhenClean) {
        openViewer();
        return;
    } else if (noViewWhenClean && !hasMessages &&
               (jobFlags & (VTL_JOB_QUIET_SUMMARY | VTL_JOB_EXAMINE_CONTENT | VTL_JOB_REPORT_FOR_PROGRAMS))) {
        // Quietly to the clean-up.
    } else {
        // Reached when option 0x8 is off, or when it is on, the document is clean and none of the
        // three flags above is set.
        StrStoreW text(u"Validated: \"");
        text << job.documentFileName << u"\"\n\nThis document contains " << errors << u" "
             << pluralize(u"error", errors) << u" and " << warnings << u" " << pluralize(u"warning", warnings) << u".";
        // Only the answer No leads on to the clean-up; any other return value opens the viewer.
        if (showSummaryDialog(record.hostWindow, text, u"Vantrel: Open Viewer?", kQuestionStyle,
                              u"Do you want to open the viewer with the results?") != IDNO) {
            openViewer();
            return;
        }
    }
    // Results that hold nothing go unless the host keeps them.
    if (!hasMessages && noViewWhenClean && !(jobFlags & VTL_JOB_REPORT_FOR_PROGRAMS))
        deleteFileWithRetries(job.outputFileName.getString());
}

} // namespace vtl
