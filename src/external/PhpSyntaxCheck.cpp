/*
 * Runs PHP's lint over the document in two stages. The start function decides on the engine's
 * thread whether a check is wanted, fills a record that the host owns and hands it to a worker
 * thread. The worker runs the program, merges its two output files into the record's report and
 * leaves its status there. The import function later turns that report into messages. No lock
 * guards the record, so the worker must have been joined before the import reads it.
 */
#include "external/PhpSyntaxCheck.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/NumberSyntax.h"
#include "core/OutsideLinks.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/JobClass.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/ExternalCheckers.h"
#include "external/ExternalProgram.h"
#include "messages/MessageCategories.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_set>

namespace vtl {

namespace {

// Result flag word 3000: the hint that PHP could be checked was given.
constexpr uint32_t kResultPhpHintGiven = 0x20;

StrStoreW visitSentence()
{
    StrStoreW text(u"Visit ");
    text << outsidelink::kPhpSyntaxCheckHelp << u" for more information.";
    return text;
}

bool limitReachedOrStopped(const ExternalCheckHost &host)
{
    // A host without a message store counts as having reached no limit; the stop bit alone decides
    // then.
    const MsgStoreW *messages = host.store();
    return (messages && (messages->warningLimitReached || messages->errorLimitReached)) ||
           (host.stateWord() & enginestate::kStop);
}

// The line as compared with PHP's log: runs of white space as one blank, none at the ends.
std::u16string comparable(std::u16string_view line)
{
    StrStoreW text(line);
    text.collapseWhitespace(0);
    text.trim();
    return text.toU16();
}

// The worker: PHP lints the job's input file; its output goes into the record.
void runPhpSyntaxCheck(PhpCheckRecord &record, JobClass &job, ResultClass &result)
{
    // An exception leaving a thread's function would end the whole process. Every failure
    // therefore becomes a negative runResult with its text in runErrors, which
    // importPhpSyntaxMessages reports.
    try {
        const StrStoreW inputFile(job.getInputFileName(true, 0));
        if (inputFile.isEmpty()) {
            record.importStatus = PhpCheckRecord::kNoInputFile;
            return;
        }
        // References to the result's own slots: startPhpSyntaxCheck filled them before this thread
        // began, and the deletes at the end act on them.
        std::unique_ptr<StrStoreW> &outputSlot = result.tempNameSlot(TempFileTag::PhpMsg);
        std::unique_ptr<StrStoreW> &errorSlot = result.tempNameSlot(TempFileTag::PhpErr);
        // Without "-l" PHP would run the document: it is always there.
        ProgramArguments arguments(record.arguments.view());
        // Whole words are compared, so a combined form such as "-nl" does not count and "-l" is
        // still put in front.
        const std::vector<std::u16string> &words = arguments.words();
        if (std::find(words.begin(), words.end(), u"-l") == words.end())
            arguments.prependWord(u"-l");
        record.runErrors = ErrorStoreW();
        ExternalRun run;
        run.inputFile = inputFile.getString();
        run.outputFile = outputSlot ? outputSlot->getString() : nullptr;
        run.messageFile = errorSlot ? errorSlot->getString() : nullptr;
        run.timeoutSeconds = record.timeoutSeconds;
        // The run has to be waited for, because the output files are read as soon as it returns.
        run.flags = runflag::kHidden | runflag::kWait | runflag::kPhpTimeoutText;
        // PHP's settings and the modules they load (beneath the libraries).
        useCheckerSandbox(run, {"/etc/php"});
        record.runResult = runExternalProgram(record.runErrors, arguments, record.programPath, run);
        // After a failed run the report is left alone; the import tests runResult first and so
        // never takes that case for missing output.
        if (record.runResult >= 0 && record.importStatus >= 0) {
            FileStoreW output, errors;
            output.loadFile(run.outputFile, "rb", -1, FileStoreW::kLoadRetryOpen);
            errors.loadFile(run.messageFile, "rb", -1, FileStoreW::kLoadRetryOpen);
            collectPhpReport(record.report, output, errors);
        }
        deleteTempFileString(outputSlot);
        deleteTempFileString(errorSlot);
    } catch (const std::exception &e) {
        StrStoreW text;
        text.appendException(e);
        record.runErrors.set(0, text);
        record.runResult = -1;
    } catch (...) {
        record.runErrors.set(0, u"Exception: unknown exception");
        record.runResult = -1;
    }
}

} // namespace

void collectPhpReport(FileStoreW &report, const FileStoreW &output, const FileStoreW &errors)
{
    report.clear(0);
    report.appendLines(output);
    std::unordered_set<std::u16string> said;
    for (int i = 0; i < output.getLineCount(); ++i)
        said.insert(comparable(output.getLineView(i)));
    for (int i = 0; i < errors.getLineCount(); ++i) {
        const std::u16string_view line = errors.getLineView(i);
        if (line.starts_with(u"PHP ") && said.contains(comparable(line.substr(4))))
            continue;
        report.addText(line, 0);
    }
    // A line break tag is the sign that PHP wrote HTML. Without one, a "<b>" stays, since it may
    // belong to the message itself. A line that held nothing but the tag becomes empty and is
    // passed over by the import.
    if (report.getLineCount() > 0 && report.replaceInLines(u"<br />", u"") > 0) {
        report.replaceInLines(u"<b>", u"");
        report.replaceInLines(u"</b>", u"");
    }
}

void startPhpSyntaxCheck(ExternalCheckHost &host)
{
    try {
        if (host.stateWord() & enginestate::kPhpStarted)
            return;
        // Set before the other tests, so that a later call returns at once even when this one
        // decides against a check or only gives the hint.
        host.setStateBits(enginestate::kPhpStarted);
        if (host.docKind() != dockind::kHtml || limitReachedOrStopped(host))
            return;
        // This branch never starts a worker. At most it posts the hint, and only when PHP was seen
        // while the message option is off.
        if (!(host.stateWord() & enginestate::kPhpRequested)) {
            // Switched off for this job only, or no PHP seen: nothing to suggest.
            if (host.option(optflag::kPhpMessages) || !(host.stateWord() & enginestate::kPhpSeen))
                return;
            StrStoreW hint(u"Try PHP syntax checking.");
            if (host.option(optflag::kExtendedMessages))
                hint.appendWithSpace(u"This document appears to contain PHP script which can be checked for syntax "
                                     u"problems if this feature is enabled (it is currently disabled).");
            hint.appendWithSpace(visitSentence().getString());
            host.addMessage(postbits::kCondition, 2007080400, findingtype::kComment, msgcat::kTips, hint, nullptr);
            if (host.result())
                host.result()->resultFlags |= kResultPhpHintGiven;
            return;
        }
        // Either bit is enough to go on: PHP seen in the document, or kNotOwnChecks.
        if (host.option(optflag::kPhpOnlyWithPhpBlocks) &&
            !(host.stateWord() & (enginestate::kPhpSeen | enginestate::kNotOwnChecks)))
            return;
        if (host.stateWord() & enginestate::kNsgmlsOnly)
            return;
        // An existing record may still have a worker writing into it, so it is not replaced.
        if (host.phpRecord())
            throw Exception(u"2017100301");
        JobClass *job = host.job();
        ResultClass *result = host.result();
        // Leaving before the record is made lets the import return at once, as it does nothing
        // without a record.
        if (!job || !result || !host.options())
            return;
        host.phpRecord() = std::make_unique<PhpCheckRecord>();
        PhpCheckRecord &record = *host.phpRecord();
        const CheckerConfigClass &settings = host.options()->php;
        record.programPath = settings.programPath;
        // The record stays behind without a thread here, so whoever joins the worker must test
        // joinable() first.
        if (record.programPath.isEmpty()) {
            StrStoreW warning(u"Cannot do a PHP check because the path to the PHP syntax checker is not specified. ");
            warning << visitSentence();
            host.addMessageNamedCat(postbits::kCondition, 2008061900, findingtype::kWarning, warning);
            record.importStatus = PhpCheckRecord::kNoProgramPath;
            return;
        }
        // The worker takes its arguments and time limit from the record, not from the options.
        record.arguments = settings.commandArgs;
        record.timeoutSeconds = settings.timeout;
        // Named here, on the engine's thread, which alone makes the result's temporary folder.
        makeTempFileName(*result, TempFileTag::PhpMsg);
        makeTempFileName(*result, TempFileTag::PhpErr);
        if (!checkerSandboxAvailable())
            warnNotSandboxed(host, u"The PHP syntax checker");
        // The thread gets references only, so the record, the job and the result must outlive it.
        // Whatever the worker reads from the record has to be set above this line.
        record.worker = std::thread(runPhpSyntaxCheck, std::ref(record), std::ref(*job), std::ref(*result));
    } catch (...) {
        rethrowGuarded(u"2011041115");
    }
}

void importPhpSyntaxMessages(ExternalCheckHost &host)
{
    try {
        if (!host.phpRecord())
            return;
        PhpCheckRecord &record = *host.phpRecord();
        // Tested ahead of the limits and the stop bit, so that a failed run is still passed to the
        // host when either would end the import.
        if (record.runResult < 0) {
            StrStoreW text(u"An error occurred trying to run the PHP syntax checker.");
            if (record.runErrors.hasError()) {
                text << u" Error: ";
                text << record.runErrors.getErrorText(host.errorTextBuffer());
            }
            host.addMessageNamedCat(postbits::kCondition | postbits::kForced, host.msgIdIfEnabled(2019070527),
                                    findingtype::kError, text);
            record.importStatus = PhpCheckRecord::kRunFailed;
            return;
        }
        if (record.importStatus < 0 || limitReachedOrStopped(host))
            return;
        FileStoreW &report = record.report;
        // PHP's lint prints a line even for a faultless document, so an empty report points to the
        // installation and not to the document.
        if (report.getLineCount() == 0) {
            host.addMessageNamedCat(postbits::kCondition, host.msgIdIfEnabled(2019070528), findingtype::kError,
                                    StrStoreW(u"The PHP output file(s) are missing or blank. Is PHP and all its "
                                              u"supporting files installed correctly?"));
            record.importStatus = PhpCheckRecord::kOutputMissing;
            return;
        }
        const bool improve = host.option(optflag::kImprovePhpMessages);
        for (int i = 0; i < report.getLineCount(); ++i) {
            StrStoreW line(report.getLineView(i));
            line.trimWhitespace(0);
            // This view and the offsets found in it refer to the line, which must stay unchanged
            // while they are used; edits go to the separate message copy.
            const std::u16string_view t = line.view();
            if (t.empty() || cc::startsWithNoCase(t, u"Errors parsing "))
                continue;
            StrStoreW message(line);
            // The location object belongs to the host and is shared by all lines; without the
            // reset a line with no number would inherit the place of the one before.
            host.messageLocation() = LocationRecord();
            uint32_t type = findingtype::kMessage;
            // The start of the line decides the type; one that matches no prefix, such as
            // "Deprecated: ...", stays a plain message.
            const bool clean = cc::startsWithNoCase(t, u"No syntax errors detected");
            if (clean)
                type = findingtype::kComment;
            else if (cc::startsWithNoCase(t, u"PHP Warning:"))
                type = findingtype::kWarning;
            else if (cc::startsWithNoCase(t, u"Parse error:") || cc::startsWithNoCase(t, u"PHP Parse error:") ||
                     cc::startsWithNoCase(t, u"Fatal error:"))
                type = findingtype::kError;
            if (!clean) {
                constexpr std::u16string_view kOnLine = u"on line ";
                const size_t found = cc::findNoCase(t, kOnLine);
                const size_t digit = found + kOnLine.size();
                if (found != std::u16string_view::npos && digit < t.size() && cc::isDigit(t[digit])) {
                    const int32_t number = parseIntegerSkipSpace(line.getString() + digit, nullptr);
                    if (number > 0)
                        host.messageLocation().lineNum = number;
                } else {
                    // A line with no readable place is still posted with the type chosen above,
                    // but marked and without a location.
                    message = u"(PHP message parse error) ";
                    message << line;
                }
            }
            int32_t msgId = -1;
            if (improve) {
                // PHP names its standard input "-" (PHP 5 and 7) or "Standard input code" (PHP 8).
                message.replace(u" in -", u"", false, 0);
                message.replace(u" in Standard input code", u"", false, 0);
                if (cc::containsNoCase(message.view(), u"No syntax errors detected"))
                    msgId = 2007080301;
            }
            StrStoreW text(u"[PHP] ");
            text << message;
            host.addMessageNamedCat(postbits::kCondition | postbits::kPhp, msgId, type, text, &host.messageLocation());
        }
    } catch (...) {
        rethrowGuarded(u"2011041116");
    }
}

} // namespace vtl
