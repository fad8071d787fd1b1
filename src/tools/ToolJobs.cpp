// The one entry of the tool jobs, and the line tools it carries out itself.
#include "tools/ToolJobs.h"

#include "config/ConfiguredValidator.h"
#include "core/HandleValueIds.h"
#include "engine/base/JobClass.h"
#include "messages/ResultClass.h"
#include "tools/LineTools.h"
#include "tools/TemplateTool.h"
#include "tools/ToolSeams.h"

namespace vtl {

namespace {

// Tools options (flag group 1005).
constexpr uint32_t kCombineBlankLines = 0x2;
constexpr uint32_t kDecodeReferencesAfterStrip = 0x4;

void appendOutputLine(ResultClass &result, std::u16string_view line)
{
    result.reportLines.addText(line, 0);
}

int32_t changedNothing(ResultClass &result)
{
    result.setFlag(VTL_RF_FLAGS, VTL_RESULT_UNCHANGED, 1);
    return 1;
}

uint8_t documentHasBom(const JobClass &job)
{
    return (job.jobFlags3 & VTL_JOB_UNICODE_BYTE_ORDER_MARK) ? 1 : 0;
}

// The output keeps the document's encoding: its code page (for a document handed over as text,
// the job's code page when one is set) and its byte-order mark.
void keepDocumentEncoding(const JobClass &job, FileStoreW &output)
{
    int32_t codePage = job.document.codePage;
    if (job.sourceKind != 1 && job.codePage > 0)
        codePage = job.codePage;
    output.codePage = codePage;
    output.writeBom = documentHasBom(job);
}

bool toolsOption(const JobArgsClass &record, uint32_t mask)
{
    return record.config && (record.config->tools.flags & mask);
}

// Appends every document line and runs a line step on the copy just made; the step's status.
template <class Step>
int32_t eachLineOfCopy(const JobClass &job, ResultClass &result, Step step)
{
    FileStoreW &output = result.reportLines;
    for (int i = 0; i < job.document.getLineCount(); ++i) {
        appendOutputLine(result, job.document.getLineView(i));
        StrStoreW *line = output.getLineStore(output.getLineCount() - 1);
        if (!line)
            return -1;
        // A line without room (no block, or the shared read-only empty text) is stepped in a
        // local empty text: the steps write their terminator.
        char16_t empty[1] = {0};
        if (step(line->capacity() != 0 ? line->data() : empty) < 0)
            return -1;
    }
    return 0;
}

int32_t runTagCaseTool(const JobClass &job, ResultClass &result)
{
    if (job.document.getLineCount() == 0)
        return changedNothing(result);
    TagCaseState state;
    state.mode = job.jobType;
    const int32_t status = eachLineOfCopy(job, result, [&](char16_t *text) {
        state.cursor = text;
        return changeTagCaseStep(state);
    });
    if (status < 0)
        return status;
    return state.changed ? 0 : changedNothing(result);
}

int32_t runStripTagsTool(const JobArgsClass &record, const JobClass &job, ResultClass &result)
{
    StripTagsState state;
    eachLineOfCopy(job, result, [&](char16_t *text) {
        state.cursor = text;
        stripHtmlTagsStep(state);
        return 0;
    });
    result.reportLines.recomputeLineLengths();
    if (!state.changed)
        return changedNothing(result);
    if (toolsOption(record, kCombineBlankLines))
        result.setInteger(VTL_RI_SQUEEZE_REPORT, 1);
    if (toolsOption(record, kDecodeReferencesAfterStrip))
        result.setInteger(VTL_RI_DECODE_REPORT, 1);
    return 0;
}

} // namespace

int32_t runToolJob(JobArgsClass *record)
{
    if (!record || !record->job || !record->result)
        return -2;
    JobClass &job = *record->job;
    ResultClass &result = *record->result;
    result.setFlag(VTL_RF_FLAGS, VTL_RESULT_FAILED, 0);
    result.counters = IntStoreW(1, 0);
    keepDocumentEncoding(job, result.reportLines);
    const ToolJobContext context{record, &job, &result};

    switch (job.jobType) {
    case 1:
    case 2: return runTagCaseTool(job, result);
    case 3: return runStripTagsTool(*record, job, result);
    case 4:
        if (!runTemplateTool(record->hostWindow, record, job.document, result.reportLines, job.documentFileName)) {
            result.setFlag(VTL_RF_FLAGS, VTL_RESULT_FAILED, 1);
            return 0;
        }
        return result.reportLines.isEqual(job.document) ? changedNothing(result) : 0;
    case 5:
        for (int i = 0; i < job.document.getLineCount(); ++i)
            appendOutputLine(result, job.document.getLineView(i));
        return 0;
    case 11: runQuoteAttributeValuesTool(context); return 0;
    case 12:
    case 13: {
        const int32_t r = runTidyToolJob(*record);
        // Tidy's output file has a mark of its own choosing; the document written back keeps its.
        result.reportLines.writeBom = documentHasBom(job);
        return r == 1 ? changedNothing(result) : r;
    }
    case 16: applyPathMappingTool(context); return 0;
    default: return -3;
    }
}

} // namespace vtl
