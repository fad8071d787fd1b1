// VTLRunJob: checks the job and its validator, applies an options file, hands a link-check job
// to the link checker, and for every other job makes a result handle, loads the document, runs
// the tool or the check, writes the requested result files and standard-output copies, and
// returns the result handle.
#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/Exports.h"
#include "api/HandleTable.h"
#include "api/LinkChecking.h"
#include "config/CfgStore.h"
#include "core/CodePage.h"
#include "core/Utf.h"
#include "engine/base/JobClass.h"
#include "engine/ValEngineClass.h"
#include "messages/Reports.h"
#include "messages/ResultClass.h"
#include "options/OptionsExport.h"
#include "platform/forms/Notifier.h"
#include "tools/ToolJobs.h"
#include "vantrel/vtl.h"

#include <cstdio>
#include <memory>
#include <mutex>

using namespace vtl;

namespace {

constexpr char16_t kFunction[] = u"VTLRunJob";
constexpr char16_t kNoTagNamesText[] =
    u"Cannot perform the validation because there are no user defined tag names in the configuration.\n\nIs a "
    u"valid configuration loaded?\n\nMake sure that the configuration file (with a full path) is specified in the "
    u"'Config File' page of the Validator Engine Options.";

bool isCheckingJobType(int32_t type) noexcept
{
    switch (type) {
    case VTL_JOB_VALIDATE:
    case VTL_JOB_EXTRACT_LINKS:
    case VTL_JOB_SPELL_CHECK:
    case VTL_JOB_CHECK_STYLE_SHEET:
    case VTL_JOB_LINT_JAVASCRIPT:
    case VTL_JOB_EXTRACT_LINKS_TEXT_LIST:
    case VTL_JOB_CHECK_CACHE_MANIFEST:
    case VTL_JOB_CHECK_JSON:
    case VTL_JOB_CHECK_ROBOTS_TXT: return true;
    default: return false;
    }
}

// The byte-order mark at the start of a file: 1 UTF-8, 2 UTF-16 big-endian, 4 UTF-16
// little-endian, 0 none.
int32_t byteOrderMarkOf(const StrStoreW &path)
{
    std::FILE *file = std::fopen(toPathBytes(path.view()).c_str(), "rb");
    if (!file)
        return 0;
    unsigned char bytes[3] = {0, 0, 0};
    const size_t n = std::fread(bytes, 1, 3, file);
    std::fclose(file);
    if (n == 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        return 1;
    if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        return 2;
    if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        return 4;
    return 0;
}

// Loads the file named by string 8000 into the job's document; false with the reason in the
// job's error status.
bool loadJobDocument(JobClass &job)
{
    if (job.documentKind <= 40)
        job.document.documentKindHint = job.documentKind;
    // A new load is a new document.
    job.javaScriptDocument = false;
    job.dropInputCopy();
    int32_t loaded = FileStoreW::kLoadFailed;
    // A program, an archive or an image is refused, not read as text in some encoding.
    uint32_t loadFlags = FileStoreW::kLoadSniffCharset | FileStoreW::kLoadRefuseNonText;
    // A byte that is not UTF-8 is reported where it stands, and the rest is checked, as a browser
    // reads the page; JSON, which must be UTF-8, is refused as before.
    const StrStoreW *extension = job.getExtension();
    if (job.documentKind != dockind::kJson && !(extension && extension->equalsNoCase(u"json")))
        loadFlags |= FileStoreW::kLoadReplaceMalformed;
    if (job.jobFlags3 & VTL_JOB_DEFAULT_UTF8)
        loadFlags |= FileStoreW::kLoadDefaultUtf8;
    if (job.documentFileName.isNotEmpty())
        loaded = job.document.loadFile(job.documentFileName.getString(), "rb", job.codePage, loadFlags);
    if (loaded == FileStoreW::kLoadFailed) {
        StrStoreW text;
        if (job.documentFileName.isEmpty()) {
            text = u"can't load the job source document because the filename is empty (not given)";
        } else {
            text = u"error loading the job source document - ";
            if (job.document.errorStatus && job.document.errorStatus->hasError()) {
                text << u"details: ";
                ErrorStoreW::appendTo(text, *job.document.errorStatus);
            } else {
                text << u"does the document exist?";
            }
        }
        job.errorStatus.addError(2008052801, text.getString());
        job.document.clear(1);
        return false;
    }
    if (const int32_t mark = byteOrderMarkOf(job.documentFileName))
        job.setInteger(VTL_JI_BYTE_ORDER_MARK, mark);
    else
        job.jobFlags3 |= VTL_JOB_NO_BYTE_ORDER_MARK;
    if (isUnicodeCodePage(job.document.codePage))
        job.jobFlags |= VTL_JOB_UNICODE_CODE_PAGE;
    else
        job.jobFlags &= ~VTL_JOB_UNICODE_CODE_PAGE;
    return true;
}

// Writes lines to standard output with line feeds, in a code page (UTF-8 for 0 or none), and
// flushes.
void writeToStandardOutput(FileStoreW &lines, int32_t codePage)
{
    const int32_t cp = codePage <= 0 ? CP_UTF8 : codePage;
    lines.writeFileEx(stdout, cp, 0, u"\n", 0);
    std::fflush(stdout);
}

// Runs the check of a checking job; the return value so far, or a negative code. -19 also frees
// the result handle.
int32_t runCheck(JobArgsClass &record, int32_t resultHandle)
{
    JobClass &job = *record.job;
    ResultClass &result = *record.result;
    auto owned = std::make_unique<ValEngineClass>();
    ValEngineClass *engine = owned.get();
    engine->jobArgs = record;
    // The result owns the engine from here; an engine it held before goes.
    result.attachEngine(std::move(owned));
    job.linkEngine(engine);
    if (engine->Initialize(ValEngineClass::kPerJobReset) < 0)
        return reportDllError(-7, kFunction, u"ValEngineClass::Initialize() failed");
    if (job.jobType != VTL_JOB_EXTRACT_LINKS && job.jobType != VTL_JOB_SPELL_CHECK &&
        !(engine->cfg && engine->cfg->hasUserTagNames())) {
        if (!(record.globals && (record.globals->engineFlagWord & EngineGlobalsClass::kNoDialogs)))
            showMessageDialog(kNoTagNamesText, u"Vantrel: Cannot Validate", kErrorStyle, u"Can't validate.");
        job.errorStatus.addError(2008052806,
                                 u"no user defined tag names in configuration - is a valid configuration loaded?");
        freeHandle(resultHandle);
        return -19;
    }
    const int outcome = engine->run();
    engine->afterRun();
    if (engine->cfg)
        engine->cfg->writePreparedItemsAfterJob();
    if (engine->internalError.hasError()) {
        StrStoreW text;
        reportDllError(0, kFunction, engine->internalError.getErrorText(text).getString());
    }
    return outcome < 0 ? -7 : resultHandle;
}

// The output steps after a successful run; the return value, or -13.
int32_t writeOutputs(JobArgsClass &record, int32_t resultHandle)
{
    JobClass &job = *record.job;
    ResultClass &result = *record.result;
    ConfiguredValidator *validator = record.config;
    // Mask 2: the job failed or its output file could not be written.
    const bool failed = result.getFlag(VTL_RF_HAS_ERRORS_OR_WARNINGS, 2) != 0;
    const bool toStdout = job.jobFlags2 & VTL_JOB_TO_STANDARD_OUTPUT;
    const bool fileJob = job.jobFlags & VTL_JOB_FILE_JOB;
    const bool tool = isToolJobType(job.jobType);
    if (failed)
        return resultHandle;

    if (fileJob && !(toStdout || (job.jobFlags & VTL_JOB_WRITE_OUTPUT))) {
        job.setResultFileNames(validator, JobClass::kSetOutputFile | JobClass::kOnlyWhenEmpty);
        if (job.setFlag(VTL_JF_FLAGS, VTL_JOB_WRITE_OUTPUT, 1) < 0) {
            job.errorStatus.addError(2008052807, u"VTLSetFlag() failed");
            return -13;
        }
    }
    const bool writeOutput = job.jobFlags & VTL_JOB_WRITE_OUTPUT;
    ValEngineClass *engine = static_cast<ValEngineClass *>(result.getEngine());
    if (writeOutput || toStdout) {
        int mode = 1;
        if (fileJob && !tool) {
            mode = 2;
            if (engine && engine->optionsHandle >= 0 && job.wantsXmlResults(validator)) {
                job.setResultFileNames(validator, JobClass::kXmlFileName);
                if (toStdout || job.xmlResultFileName.isNotEmpty()) {
                    result.initialize(ResultClass::kMakeXml | ResultClass::kWriteXml);
                    if (result.xmlLines) {
                        if (writeOutput && job.xmlResultFileName.isNotEmpty())
                            result.xmlLines->saveFile(job.xmlResultFileName, nullptr, 0);
                        if (toStdout)
                            writeToStandardOutput(*result.xmlLines, result.xmlLines->codePage);
                    }
                }
            }
        }
        if (toStdout && tool) {
            // A tool's document goes out as a written file would: its line ends (or those asked
            // for) and its byte-order mark.
            result.reportLines.writeToFile(stdout, job.getLineEnd(validator), 0);
            std::fflush(stdout);
        } else if (toStdout) {
            if (engine)
                writeReport(*engine);
            writeToStandardOutput(result.reportLines, job.document.codePage);
        }
        if (writeOutput && (!tool || !(result.resultFlags & VTL_RESULT_UNCHANGED))) {
            int written = writeToolOutput(&record, mode);
            if (written < 0 && validator && job.outputFileName.equalsNoCase(validator->general.outputFile) &&
                validator->checkFileWritable(ConfigClass::kOutputFile) >= 1) {
                job.outputFileName = validator->general.outputFile;
                written = writeToolOutput(&record, mode);
            }
            if (written < 0 && result.setFlag(VTL_RF_FLAGS, VTL_RESULT_OUTPUT_NOT_WRITTEN, 1) < 0) {
                job.errorStatus.addError(2008052808, u"VTLSetFlag() failed");
                return -13;
            }
        }
    }
    // Output that could not be written is no result to offer.
    if (fileJob &&
        (job.jobType == VTL_JOB_VALIDATE || job.jobType == VTL_JOB_CHECK_STYLE_SHEET ||
         job.jobType == VTL_JOB_LINT_JAVASCRIPT) &&
        result.getFlag(VTL_RF_HAS_ERRORS_OR_WARNINGS, 2) == 0)
        showValidationSummary(record);
    return resultHandle;
}

} // namespace

VTL_API int32_t VTLRunJob(void *window, int32_t validatorHandle, int32_t jobHandle, uint32_t flags)
{
    return guardExport(kFunction, -7, [&]() -> int32_t {
        auto *job = static_cast<JobClass *>(findHandle(jobHandle, ValidatorBaseClass::kJob));
        if (!job)
            return reportDllError(-1, kFunction, kBadHandleText);
        job->errorStatus.set(0, u"");
        auto *validator = static_cast<ConfigClass *>(findHandle(validatorHandle, ValidatorBaseClass::kValidator));
        if (!validator) {
            if (job->jobType == VTL_JOB_CHECK_LINKS)
                handleTable()->release(jobHandle);
            return reportDllError(-2, kFunction, kBadHandleText);
        }
        if (validator->configEditorOpen)
            return reportDllError(-2, kFunction, u"The configuration editor of this validator is open.");
        if (job->optionsFileName.isNotEmpty())
            ImportEngineOptionsFile(nullptr, job->optionsFileName.getString(), validator, 0);
        EngineGlobalsClass *state = engine();
        if (job->jobType == VTL_JOB_CHECK_LINKS) {
            state->linkCheckConfig = validator;
            return startLinkCheckJob(*validator, jobHandle, flags);
        }

        const int32_t resultHandle = makeNewHandle(VTL_NEW_RESULT);
        if (resultHandle < 0)
            return -4;
        if (!findHandle(resultHandle, ValidatorBaseClass::kResult))
            return -6;
        std::unique_lock<std::mutex> jobLock(state->jobLock, std::defer_lock);
        if (job->jobType != VTL_JOB_TIDY_WITH_WINDOW)
            jobLock.lock();
        int32_t outcome = resultHandle;
        try {
            SetCurrentConfig(*validator);
            JobArgsClass record = jobArgsForHandles(validatorHandle, jobHandle, resultHandle, window);
            if (job->jobFlags & VTL_JOB_FILE_JOB) {
                if (job->setInteger(VTL_JI_SOURCE_KIND, 1) < 0) {
                    job->errorStatus.addError(2008052805, u"VTLSetInteger() failed");
                    outcome = -12;
                }
            }
            if (job->sourceKind == 1 && outcome >= 0 && !loadJobDocument(*job))
                outcome = -11;
            if (outcome >= 0) {
                if (isToolJobType(job->jobType)) {
                    if (runToolJob(&record) < 0)
                        outcome = -5;
                } else if (isCheckingJobType(job->jobType)) {
                    outcome = runCheck(record, resultHandle);
                    if (outcome == -19)
                        return -19;
                } else {
                    outcome = reportDllError(-3, kFunction, u"bad job type");
                }
            }
            if (outcome >= 0)
                outcome = writeOutputs(record, resultHandle);
        } catch (...) {
            freeHandle(resultHandle);
            throw;
        }
        if (outcome < 0)
            freeHandle(resultHandle);
        return outcome;
    });
}
