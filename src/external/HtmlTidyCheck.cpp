/*
 * Runs HTML Tidy on a thread of its own and turns its report into findings. startHtmlTidyCheck
 * decides on the engine's thread whether the check applies, fills a CheckerRunRecord and starts
 * the worker. The worker runs the program and loads its messages into the record, without touching
 * the host. importHtmlTidyMessages later reads each line, assigns known messages an id and posts
 * them. The record is shared without a lock, so the worker must have finished before the import
 * begins.
 */
#include "external/HtmlTidyCheck.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/HandleValueIds.h"
#include "core/NumberSyntax.h"
#include "core/OutsideLinks.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/JobClass.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/ExternalCheckers.h"
#include "external/ExternalProgram.h"
#include "messages/ResultClass.h"
#include "options/OptionFlags.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/OsUtil.h"

#include <functional>
#include <memory>
#include <thread>

namespace vtl {

namespace {

// Tidy `Flags`: known Tidy messages get their ids and notes.
constexpr uint32_t kTidyRecognition = 0x8000000;

// The start may post at a PHP instruction; its messages are about the document as a whole.
const LocationRecord kNoPlace;

// kWait blocks the worker until Tidy ends, which is what allows the report to be loaded right
// after the run.
constexpr uint32_t kTidyRunFlags = runflag::kHidden | runflag::kWait | runflag::kTidyTimeoutText;

bool limitReachedOrStopped(const ExternalCheckHost &host)
{
    // A host without a message store has no limits to reach, so only the stop flag counts then.
    const MsgStoreW *messages = host.store();
    return (messages && (messages->warningLimitReached || messages->errorLimitReached)) ||
           (host.stateWord() & enginestate::kStop);
}

// The worker: Tidy reads the job's input file; its messages go into the record. Its output,
// the cleaned-up document, is not wanted.
void runTidyOverDocument(CheckerRunRecord &record, JobClass &job, ResultClass &result)
{
    // Starts from a clean error state, since the import shows whatever text is found here when the
    // run has failed.
    record.runErrors = ErrorStoreW();
    const StrStoreW inputFile(job.getInputFileName(true, 0));
    if (inputFile.isEmpty()) {
        record.importStatus = CheckerRunRecord::kReportUnreadable;
        return;
    }
    std::unique_ptr<StrStoreW> &messageSlot = result.tempNameSlot(TempFileTag::TidyMsg);
    ExternalRun run;
    run.inputFile = inputFile.getString();
    run.outputFile = result.tidyOutputName.getString();
    run.messageFile = messageSlot ? messageSlot->getString() : nullptr;
    run.timeoutSeconds = record.timeoutSeconds;
    run.flags = kTidyRunFlags;
    // The input needs no rule of its own, because runExternalProgram opens it in this process and
    // hands Tidy the open file.
    useCheckerSandbox(run, {"/etc/tidy.conf"});
    // optionText holds the path of the Tidy program, put there by startHtmlTidyCheck.
    record.runResult =
        runExternalProgram(record.runErrors, ProgramArguments(record.arguments.view()), record.optionText, run);
    // Tidy exits with a non-zero status when it merely has warnings or errors to report. As the
    // status is not looked at, such a run still counts as ended and its messages are loaded.
    if (record.runResult >= 0 && record.importStatus >= 0)
        record.report.loadFile(run.messageFile, "rb", -1, FileStoreW::kLoadCollapseCrCrLf | FileStoreW::kLoadRetryOpen);
    // Must follow the load: run.messageFile points into this slot's text. Both files are deleted
    // after a failed run as well.
    deleteTempFileString(messageSlot);
    if (result.tidyOutputName.isNotEmpty()) {
        deleteFileWithRetries(result.tidyOutputName.getString());
        result.tidyOutputName.clear();
    }
}

// An exception that left the thread would end the process: it becomes a failed run.
void runHtmlTidy(CheckerRunRecord &record, JobClass &job, ResultClass &result)
{
    try {
        runTidyOverDocument(record, job, result);
    } catch (const std::exception &e) {
        StrStoreW text;
        text.appendException(e);
        record.runErrors.set(ErrorStoreW::kTextOnlyCode, text);
        // A negative result leads the import to post the text from runErrors instead of reading a
        // report.
        record.runResult = -1;
    } catch (...) {
        record.runErrors.set(ErrorStoreW::kTextOnlyCode, u"Exception: unknown exception");
        record.runResult = -1;
    }
}

// One of Tidy's message lines as the import reads it.
struct TidyLine {
    uint32_t type = findingtype::kMessage;
    LocationRecord location;
    // The text after the line's head; absent for a line that could not be read.
    std::u16string_view text;
    bool parsed = true;
};

std::u16string_view skipSpace(std::u16string_view s)
{
    size_t i = 0;
    while (i < s.size() && cc::isHtmlSpace(s[i]))
        ++i;
    return s.substr(i);
}

// The decimal number at the start (white space before it allowed); -1 when there is none or it
// is not positive. `s` moves past it.
int32_t readNumber(std::u16string_view &s)
{
    // White space is skipped even if no digit follows, so `s` may move although the result is -1.
    s = skipSpace(s);
    size_t i = 0;
    int64_t value = 0;
    while (i < s.size() && cc::isDigit(s[i])) {
        // Growth stops once the value is beyond INT32_MAX, so no run of digits can overflow the
        // 64-bit value, yet the remaining digits are still consumed. For 99999999999 the value
        // stops at 9999999999 and the result is -1; 12 gives 12 and 0 gives -1.
        if (value <= INT32_MAX)
            value = value * 10 + (s[i] - u'0');
        ++i;
    }
    s = s.substr(i);
    return i > 0 && value > 0 && value <= INT32_MAX ? static_cast<int32_t>(value) : -1;
}

TidyLine readTidyLine(std::u16string_view line)
{
    TidyLine out;
    if (cc::startsWithNoCase(line, u"Info: ")) {
        out.text = line.substr(6);
        return out;
    }
    if (cc::startsWithNoCase(line, u"Error: ")) {
        out.type = findingtype::kError;
        out.text = line.substr(7);
        return out;
    }
    // Summary lines, which open with a count or with No, are kept whole as plain messages.
    if ((!line.empty() && cc::isDigit(line[0])) || cc::startsWithNoCase(line, u"No ")) {
        out.text = line;
        return out;
    }
    std::u16string_view s = skipSpace(line);
    if (cc::startsWithNoCase(s, u"line ")) {
        s = s.substr(5);
        out.location.lineNum = readNumber(s);
    }
    s = skipSpace(s);
    if (cc::startsWithNoCase(s, u"column ")) {
        s = s.substr(7);
        out.location.charNum = readNumber(s);
    }
    // The blank before the dash is still there because readNumber stops right after the digits.
    // Without this separator the line counts as unread, and the location is cleared so that a
    // half-read position is not reported.
    if (!s.starts_with(u" - ")) {
        out.location = LocationRecord();
        out.parsed = false;
        return out;
    }
    s = skipSpace(s.substr(3));
    // The severity word sets the type and is cut off. A line with neither word stays a plain
    // message with its text whole.
    if (cc::startsWithNoCase(s, u"Warning: ")) {
        out.type = findingtype::kWarning;
        s = s.substr(9);
    } else if (cc::startsWithNoCase(s, u"Error: ")) {
        out.type = findingtype::kError;
        s = s.substr(7);
    }
    out.text = s;
    return out;
}

// The message id of a known Tidy message; the table note may be added and the type changed.
int32_t recognise(StrStoreW &message, const TidyLine &line, uint32_t &type)
{
    const std::u16string_view m = message.view();
    if (cc::containsNoCase(m, u"nested q elements"))
        return 2010021600;
    if (cc::containsNoCase(m, u"<table> lacks ") && cc::containsNoCase(m, u"\"summary\"") &&
        cc::containsNoCase(m, u" attribute")) {
        // Appending can move the message's buffer and leave `m` dangling, so this branch returns
        // without using `m` again.
        message << u" Note: For layout tables, the \"summary\" attribute should not be used or should be empty "
                   u"(summary=\"\"), but don't use \"summary\" in HTML5 documents. For more information visit "
                << outsidelink::kTablesHelp;
        return 2011080900;
    }
    // Complaints about these newer elements are lowered to plain messages, whatever severity Tidy
    // gave them.
    static constexpr struct {
        std::u16string_view part;
        int32_t id;
    } kAsMessages[] = {{u"<picture> is not recognized!", 2014102901},
                       {u"<picture> is not approved by W3C", 2014102902}};
    for (const auto &row : kAsMessages)
        if (cc::containsNoCase(m, row.part)) {
            type = findingtype::kMessage;
            return row.id;
        }
    if (cc::containsNoCase(m, u"<source> proprietary attribute ") && cc::containsNoCase(m, u"\"srcset\"")) {
        type = findingtype::kMessage;
        return 2014102903;
    }
    // The remaining tests compare Tidy's own text exactly, and a line that could not be read has
    // none.
    if (!line.parsed)
        return -1;
    if (line.text == u"Document content looks like HTML5")
        return 2015021700;
    if (line.text == u"No warnings or errors were found.")
        return 2017031605;
    return -1;
}

} // namespace

void startHtmlTidyCheck(ExternalCheckHost &host)
{
    try {
        if (host.stateWord() & enginestate::kTidyStarted)
            return;
        // Set before the conditions are tested, so a check that was turned down is not considered
        // again on a later call.
        host.setStateBits(enginestate::kTidyStarted);
        if (!(host.stateWord() & enginestate::kTidyRequested) || (host.stateWord() & enginestate::kNsgmlsOnly) ||
            host.docKind() != dockind::kHtml || limitReachedOrStopped(host))
            return;
        JobClass *job = host.job();
        ResultClass *result = host.result();
        if (!job || !result || !host.options())
            return;
        TidyConfigClass &settings = host.options()->tidy;
        // A script's source is not the page a browser would get, so Tidy's messages would mislead.
        // Header lines show that the document came from a web server, and the check then goes
        // ahead; it also does when kNotOwnChecks is set.
        if (!(host.stateWord() & enginestate::kNotOwnChecks) && (settings.flags & optflag::kTidyMessages.mask) &&
            (host.serverSidePlaceholderCount() != 0 || (host.stateWord() & enginestate::kPhpSeen)) &&
            !host.hasHttpHeaderLines()) {
            StrStoreW text(u"Not checking this document with HTML Tidy because this document appears to have "
                           u"server-side script content and was not processed through a web server.");
            if (host.option(optflag::kExtendedMessages))
                text << u" Checking such documents with HTML Tidy can often result in many false and unhelpful error "
                        u"messages. To force checking with HTML Tidy, do an 'HTML Tidy messages only' validation.";
            host.addMessageNamedCat(postbits::kCondition, 2016052700, findingtype::kMessage, text, &kNoPlace);
            return;
        }
        // Done before the thread starts, because the worker asks the job for its input file.
        job->setInputFileEncoding(job->codePage, (job->jobFlags3 & VTL_JOB_UNICODE_BYTE_ORDER_MARK) != 0);
        // The thread holds a reference to the record, so an existing one must not be replaced; a
        // second record is treated as an error.
        if (host.tidyRecord())
            throw Exception(u"2017100401");
        host.tidyRecord() = std::make_unique<CheckerRunRecord>();
        CheckerRunRecord &record = *host.tidyRecord();
        record.optionText = settings.tidyPath;
        record.timeoutSeconds = settings.timeout;
        // An empty profile name is not looked up. An empty or unknown one leaves `arguments` null:
        // an error is posted, but Tidy still runs, with no arguments.
        const int32_t profile =
            settings.activeProfile.isEmpty() ? -1 : settings.findProfile(settings.activeProfile.getString());
        const char16_t *arguments =
            profile >= 0 ? settings.getProfileString(profile, TidyConfigClass::kProfileArgs) : nullptr;
        if (arguments) {
            record.arguments = arguments;
        } else {
            StrStoreW text(u"Cannot find the active HTML Tidy profile \"");
            text << settings.activeProfile
                 << u"\". Therefore, no arguments will be used when calling HTML Tidy. Please make sure that a valid "
                    u"HTML Tidy profile is selected in the 'HTML Tidy' page of the Validator Engine Options.";
            host.addMessageNamedCat(postbits::kCondition, host.msgIdIfEnabled(2019070522), findingtype::kError, text,
                                    &kNoPlace);
        }
        // Named here, on the engine's thread, which alone makes the result's temporary folder.
        makeTempFileName(*result, TempFileTag::TidyMsg);
        result->getTidyOutputFileName(StrStoreW());
        // Posted from here because the worker is not given the host.
        if (!checkerSandboxAvailable())
            warnNotSandboxed(host, u"HTML Tidy");
        // The last step, since the worker may read the record at once. std::ref passes the objects
        // themselves instead of copies, so record, job and result must all outlive the thread.
        record.worker = std::thread(runHtmlTidy, std::ref(record), std::ref(*job), std::ref(*result));
    } catch (...) {
        rethrowGuarded(u"2011041113");
    }
}

void importHtmlTidyMessages(ExternalCheckHost &host)
{
    try {
        // No record means that the check was not started, which is not an error here.
        if (!host.tidyRecord())
            return;
        CheckerRunRecord &record = *host.tidyRecord();
        // The report was not loaded for such a run, so this error stands in for Tidy's messages.
        if (record.runResult < 0) {
            StrStoreW text(u"An error occurred trying to run HTML Tidy.");
            if (record.runErrors.hasError())
                text << u" Error: " << record.runErrors.getErrorText(host.errorTextBuffer());
            host.addMessageNamedCat(postbits::kCondition | postbits::kForced, host.msgIdIfEnabled(2019070523),
                                    findingtype::kError, text, &kNoPlace);
            record.importStatus = CheckerRunRecord::kRunFailed;
        }
        // The limits and the stop flag are tested once, before the loop, and not again for each
        // line.
        if (record.importStatus < 0 || limitReachedOrStopped(host))
            return;
        const bool recognition = host.options() && (host.options()->tidy.flags & kTidyRecognition);
        const FileStoreW &report = record.report;
        for (int i = 0; i < report.getLineCount(); ++i) {
            const std::u16string_view raw = report.getLineView(i);
            // The first empty line ends the import; whatever Tidy wrote after it is not posted.
            if (raw.empty())
                break;
            const TidyLine line = readTidyLine(raw);
            StrStoreW message(u"[HTML Tidy] ");
            uint32_t type = line.type;
            if (line.parsed)
                message << line.text;
            else
                message << u"(Tidy message parse error) " << raw;
            host.messageLocation() = line.location;
            // With recognition off, each line gets -1 and keeps its own type, and the note about
            // table summaries is not added.
            const int32_t msgId = recognition ? recognise(message, line, type) : -1;
            host.addMessageNamedCat(postbits::kCondition | postbits::kTidy, msgId, type, message,
                                    &host.messageLocation());
        }
    } catch (...) {
        rethrowGuarded(u"2017100400");
    }
}

} // namespace vtl
