/*
 * Runs a JavaScript linter under Node.js on a worker thread and later turns its report into
 * messages; a LinterProfile supplies what differs between the linters. startLinterCheck fills a
 * CheckerRunRecord in the host's slot and starts the worker, runLinter stores the outcome and the
 * report there, and importLinterMessages reads them back. No lock is taken around the record, so
 * the worker must have been joined before the import. Each non-empty report line goes through
 * importLine, which splits it, may rewrite it from the profile's tables and posts it, while
 * running counts decide on notes and on the closing comment.
 */
#include "external/LinterCheck.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/Utf.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/JobClass.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/ExternalCheckers.h"
#include "external/ExternalProgram.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"
#include "platform/settings/EngineContext.h"
#include "platform/files/FileStoreW.h"
#include "platform/files/PathProcessor.h"

#include <functional>
#include <thread>

namespace vtl {

namespace {

// The worker: the linter reads the job's input file; its standard output goes into the record.
void runLinter(CheckerRunRecord &record, const LinterProfile &profile, JobClass &job, ResultClass &result)
{
    // An exception that left a thread's function would end the whole process, so both handlers
    // below turn it into a failed run in the record, which importLinterMessages then reports.
    try {
        // The linter runs in its own folder, so the document's path goes from the root.
        const StrStoreW inputFile(absoluteFilePath(job.getInputFileName(true, 0).view()));
        // The script is named without a folder, so it is found only because the run's working
        // folder is the linter's own.
        StrStoreW text(u"wrapper.js");
        profile.addOptions(text, record.userOptions);
        StrStoreW quoted(u"\"");
        quoted << inputFile << u"\"";
        ProgramArguments arguments(text.view());
        arguments.addText(u" ").addWord(inputFile.view(), quoted.view());
        record.arguments = arguments.shownText();
        record.runErrors = ErrorStoreW();
        // startLinterCheck made both names before it started this thread; here the slots are only
        // looked up.
        std::unique_ptr<StrStoreW> &reportSlot = result.tempNameSlot(profile.reportTag);
        std::unique_ptr<StrStoreW> &errorSlot = result.tempNameSlot(profile.errorTag);
        ExternalRun run;
        run.outputFile = reportSlot ? reportSlot->getString() : nullptr;
        run.messageFile = errorSlot ? errorSlot->getString() : nullptr;
        run.timeoutSeconds = record.timeoutSeconds;
        run.workingFolder = &record.workingFolder;
        run.flags = profile.runFlags;
        // The wrappers and their packages, and the document's copy, which it reads by name.
        std::vector<std::string> readable = shippedScriptFolders();
        readable.push_back(toUtf8(inputFile.view()));
        useCheckerSandbox(run, std::move(readable));
        record.runResult = runExternalProgram(record.runErrors, arguments, record.programPath, run);
        // The report is loaded here on the worker, so the import finds its lines in memory. After
        // a failed run it stays empty.
        if (record.runResult >= 0)
            record.report.loadFile(run.outputFile, "rb", 65001, FileStoreW::kLoadRetryOpen);
        // Only the report file goes now. The error file has to stay until the import, which reads
        // it when the report has no lines.
        deleteTempFileString(reportSlot);
    } catch (const std::exception &e) {
        StrStoreW text(profile.workerCode);
        text << u": ";
        text.appendException(e);
        // The text begins with the profile's worker code, so the posted failure tells which
        // linter's worker it came from.
        record.runErrors.set(ErrorStoreW::kTextOnlyCode, text);
        record.runResult = -1;
    } catch (...) {
        StrStoreW text(profile.workerCode);
        text << u": Exception: unknown exception";
        record.runErrors.set(ErrorStoreW::kTextOnlyCode, text);
        record.runResult = -1;
    }
}

bool limitReachedOrStopped(const ExternalCheckHost &host)
{
    // The store may be missing; then only the stop bit counts.
    const MsgStoreW *messages = host.store();
    return (messages && (messages->warningLimitReached || messages->errorLimitReached)) ||
           (host.stateWord() & enginestate::kStop);
}

// The number right after the keyword in the head; -1 when there is none or it is not positive.
int32_t numberAfter(std::u16string_view head, std::u16string_view keyword)
{
    const size_t at = cc::findNoCase(head, keyword);
    if (at == std::u16string_view::npos)
        return -1;
    size_t i = at + keyword.size();
    const bool negative = i < head.size() && head[i] == u'-';
    if (negative)
        ++i;
    int64_t value = 0;
    bool digits = false;
    // The loop stops as soon as the value passes INT32_MAX, so the 64-bit value cannot overflow
    // however many digits follow. For 99999999999 it stops at 9999999999, and the result is -1.
    for (; i < head.size() && cc::isDigit(head[i]) && value <= INT32_MAX; ++i, digits = true)
        value = value * 10 + (head[i] - u'0');
    return digits && !negative && value > 0 && value <= INT32_MAX ? static_cast<int32_t>(value) : -1;
}

bool matches(const LinterRewriteRow &row, std::u16string_view text)
{
    switch (row.match) {
    case LinterRewriteRow::Match::Whole: return text == row.text;
    case LinterRewriteRow::Match::Begins: return text.starts_with(row.text);
    case LinterRewriteRow::Match::BeginsAndEnds:
        // The length test keeps beginning and ending from sharing characters: with the text
        // "Missing '" and the ending "'", the line "Missing '" has 9 characters where 10 are
        // needed and does not match.
        return text.size() >= row.text.size() + row.ending.size() && text.starts_with(row.text) &&
               text.ends_with(row.ending);
    case LinterRewriteRow::Match::ContainsNoCase: return cc::containsNoCase(text, row.text);
    }
    return false;
}

// The first matching row wins, so in a table a narrow row has to stand before a wider one that
// would also match. The pointer leads into the caller's table; null means no row.
const LinterRewriteRow *findRow(std::span<const LinterRewriteRow> rows, std::u16string_view text)
{
    for (const LinterRewriteRow &row : rows)
        if (matches(row, text))
            return &row;
    return nullptr;
}

// One report line as it is posted.
struct LinterMessage {
    uint32_t type = findingtype::kMessage;
    // A view, so it may only point at text that outlives the message, such as a literal or a row
    // of the profile's tables.
    std::u16string_view prefix;
    StrStoreW text;
    StrStoreW note;
    int32_t msgId = -1;
};

// What the import counts over the report.
struct LinterImportCounts {
    int processed = 0;
    int kept = 0;
    int keptWarnings = 0;
};

void applyRow(const ExternalCheckHost &host, const LinterRewriteRow &row, const LinterImportCounts &counts,
              LinterMessage &message)
{
    // Id, type and prefix are set before the test for explanatory sentences, so turning those off
    // costs a message its note and nothing else.
    message.msgId = row.msgId;
    if (row.warning)
        message.type = findingtype::kWarning;
    if (!row.prefix.empty())
        message.prefix = row.prefix;
    if (row.explanatory && !host.option(optflag::kExtendedMessages))
        return;
    // A page to visit takes the place of the row's note; a row with both shows only the page.
    if (!row.visit.empty())
        message.note << u"Visit " << row.visit << u" for more information.";
    else
        message.note << row.note;
    // The current line is not yet counted, so the first kept warning of a report still gets these
    // words and later ones do not.
    if (!row.noteBeforeAnyWarning.empty() && counts.keptWarnings == 0)
        joinWithBlank(message.note, StrStoreW(row.noteBeforeAnyWarning));
}

// Posts one non-empty report line; the post core's answer, the type it was posted with in type.
int32_t importLine(ExternalCheckHost &host, const LinterProfile &profile, bool improve,
                   const LinterImportCounts &counts, std::u16string_view line, uint32_t &type)
{
    LocationRecord &location = host.messageLocation();
    location = LocationRecord();
    LinterMessage message;
    const size_t colon = line.find(u':');
    if (colon == std::u16string_view::npos) {
        message.text << profile.parseErrorText << line;
    } else {
        const std::u16string_view head = line.substr(0, colon);
        message.text = line.substr(colon + 1);
        message.text.trimWhitespace(0);
        location.charNum = numberAfter(head, u"char ");
        location.lineNum = numberAfter(head, u"line ");
        // The searches heed case, so "Input Error" does not contain "error" and needs a branch of
        // its own.
        if (head.find(u"Input Error") != std::u16string_view::npos) {
            message.type = findingtype::kError;
            message.prefix = u"Input Error: ";
        } else if (head.find(u"error") != std::u16string_view::npos) {
            message.type = findingtype::kError;
            message.prefix = u"Problem: ";
        } else if (head.find(u"comment") != std::u16string_view::npos) {
            message.type = findingtype::kComment;
        } else {
            // The colon belonged to something other than a known head, so the whole line is posted
            // as a plain message. A line or column number found in the head is kept.
            message.text = profile.parseErrorText;
            message.text << line;
        }
    }

    const LinterRewriteRow *row = nullptr;
    if (improve) {
        // The view stays valid through the searches and applyRow, because neither changes
        // message.text.
        const std::u16string_view text = message.text.view();
        // Whole texts are tried first, so an exact wording beats a looser pattern.
        row = findRow(profile.wholeTexts, text);
        if (!row)
            row = findRow(message.type == findingtype::kComment && !profile.commentTests.empty() ? profile.commentTests
                                                                                                 : profile.tests,
                          text);
        if (row)
            applyRow(host, *row, counts, message);
    }
    // A row's fixed length wins. Otherwise the search gets the raw report line, whose quoted
    // tokens are as the linter wrote them, whatever the row has changed.
    if (row && row->length > 0)
        location.charLength = row->length;
    else if (location.charLength <= 0)
        setLengthFromQuotedToken(host, location, line, 0);
    // A row can turn an error into a warning without naming a prefix; the default for errors would
    // then contradict the type. Another prefix set by the row is left alone.
    if (message.type == findingtype::kWarning && message.prefix == u"Problem: ")
        message.prefix = u"Warning: ";

    StrStoreW text(profile.label);
    text << message.prefix << message.text;
    if (message.note.isNotEmpty())
        text << u" " << message.note;
    // The caller needs the type after rewriting in order to count kept warnings.
    type = message.type;
    return host.addMessageNamedCat(postbits::kCondition | profile.group, message.msgId, message.type, text, &location);
}

} // namespace

void joinWithBlank(StrStoreW &text, const StrStoreW &words)
{
    // Leaving early keeps a trailing blank off the text, and front() below needs at least one
    // character.
    if (words.isEmpty())
        return;
    const std::u16string_view before = text.view();
    // "a" and "b" give "a b", and so do "a " and "b". Blanks on both sides are both kept.
    if (!before.empty() && before.back() != u' ' && words.view().front() != u' ')
        text << u" ";
    text << words;
}

void startLinterCheck(ExternalCheckHost &host, const LinterProfile &profile)
{
    try {
        if (host.stateWord() & profile.startedBit)
            return;
        // Set before the checks below, so a start that finds something missing is not tried again.
        host.setStateBits(profile.startedBit);
        JobClass *job = host.job();
        ResultClass *result = host.result();
        EngineContext *context = engineContext();
        if (!job || !result || !host.options() || !context)
            return;
        // A copy written for the linters is UTF-8, which is how they read it.
        job->setInputFileEncoding(65001, false);
        std::unique_ptr<CheckerRunRecord> &slot = host.linterRecord(profile.linter);
        // A filled slot may belong to a worker that still holds a reference to its record, so it
        // must not be replaced.
        if (slot)
            throw Exception(profile.slotFilledText);
        slot = std::make_unique<CheckerRunRecord>();
        CheckerRunRecord &record = *slot;
        const CheckerConfigClass &settings = host.options()->*profile.options;
        // runLinter is handed neither options nor context: program, folder, arguments and time-out
        // reach it through the record, which therefore has to be complete before the thread
        // starts.
        record.programPath = context->environment.getNodeExePath();
        record.workingFolder = (context->environment.*profile.folder)();
        record.userOptions = settings.commandArgs;
        record.timeoutSeconds = settings.timeout;
        // Named here, on the engine's thread, which alone makes the result's temporary folder.
        makeTempFileName(*result, profile.reportTag);
        makeTempFileName(*result, profile.errorTag);
        // Posted here because the worker has no access to the host.
        if (!checkerSandboxAvailable()) {
            // "[JSHint] ": the name in the brackets.
            const std::u16string_view label(profile.label);
            // For "[JSHint] " the bracket is found at 7, so 6 characters from index 1 on give
            // "JSHint".
            warnNotSandboxed(host, label.substr(1, label.find(u']') - 1));
        }
        // Started last, when the worker's input is in place. The thread gets references, so
        // record, profile, job and result must all outlive it.
        record.worker = std::thread(runLinter, std::ref(record), std::cref(profile), std::ref(*job), std::ref(*result));
    } catch (...) {
        rethrowGuarded(profile.startCode);
    }
}

void importLinterMessages(ExternalCheckHost &host, const LinterProfile &profile)
{
    try {
        std::unique_ptr<CheckerRunRecord> &slot = host.linterRecord(profile.linter);
        ResultClass *result = host.result();
        // No record means the linter was not started, and nothing is posted.
        if (!slot || !result)
            return;
        CheckerRunRecord &record = *slot;
        const uint32_t failurePost = postbits::kCondition | postbits::kForced | profile.group;
        if (record.runResult < 0) {
            StrStoreW text(profile.runFailureText);
            if (record.runErrors.hasError())
                text << u" Error: " << record.runErrors.getErrorText(host.errorTextBuffer());
            host.addMessageNamedCat(failurePost, host.msgIdIfEnabled(profile.runFailureId), findingtype::kError, text);
            // A negative status skips the reading of the report and error file below, and later
            // ends the import before the line loop.
            record.importStatus = CheckerRunRecord::kRunFailed;
        }
        std::unique_ptr<StrStoreW> &errorSlot = result->tempNameSlot(profile.errorTag);
        if (record.importStatus >= 0) {
            // An empty report alone does not tell a clean script from a linter that broke down, so
            // the error file is looked at.
            if (record.report.getLineCount() == 0 && errorSlot)
                importLinterErrorFile(host, errorSlot->getString(), profile.label, profile.group);
            if (const ErrorStoreW &status = record.report.status(); status.hasError()) {
                StrStoreW text(profile.reportFailureText);
                text << status.getErrorText(host.errorTextBuffer());
                host.addMessageNamedCat(failurePost, host.msgIdIfEnabled(profile.reportFailureId), findingtype::kError,
                                        text);
                record.importStatus = CheckerRunRecord::kReportUnreadable;
            }
        }
        // Deleted ahead of the return below, so the file also goes when the run failed or a limit
        // was reached.
        deleteTempFileString(errorSlot);
        if (limitReachedOrStopped(host) || record.importStatus < 0)
            return;

        const bool improve = host.option(profile.improve);
        LinterImportCounts counts;
        const FileStoreW &report = record.report;
        for (int i = 0; i < report.getLineCount(); ++i) {
            const std::u16string_view line = report.getLineView(i);
            if (line.empty())
                continue;
            uint32_t type = 0;
            const int32_t answer = importLine(host, profile, improve, counts, line, type);
            // Raised after importLine, which must see the counts of the earlier lines only.
            ++counts.processed;
            // Neither put aside by the store nor refused by the post core.
            if (!(answer & (MsgStoreW::kRejected | postbits::kIgnoredAnswer))) {
                ++counts.kept;
                if (type == findingtype::kWarning)
                    ++counts.keptWarnings;
            }
        }
        // Tells a report without lines from one whose lines were all held back, so the user gets a
        // comment in both cases.
        if (counts.processed == 0 || counts.kept == 0) {
            const bool none = counts.processed == 0;
            host.addMessageNamedCat(postbits::kCondition | profile.group,
                                    none ? profile.noMessagesId : profile.notShownId, findingtype::kComment,
                                    StrStoreW(none ? profile.noMessagesText : profile.notShownText));
        }
    } catch (...) {
        rethrowGuarded(profile.importCode);
    }
}

void setLengthFromQuotedToken(const ExternalCheckHost &host, LocationRecord &location, std::u16string_view line,
                              size_t start)
{
    // Both numbers count from 1, and a missing one is below that.
    if (location.lineNum < 1 || location.charNum < 1)
        return;
    const FileStoreW *document = host.jobDocument();
    if (!document || location.lineNum > document->getLineCount())
        return;
    const std::u16string_view text = document->getLineView(location.lineNum - 1);
    const size_t column = static_cast<size_t>(location.charNum) - 1;
    // With this test the rest of the line has at least one character, which at.front() below
    // relies on.
    if (text.size() < static_cast<size_t>(location.charNum))
        return;
    const std::u16string_view at = text.substr(column);
    // Each try moves past a closing apostrophe, so the search ends within the line.
    while (start < line.size()) {
        const size_t open = line.find(u'\'', start);
        if (open == std::u16string_view::npos)
            return;
        const size_t close = line.find(u'\'', open + 1);
        if (close == std::u16string_view::npos)
            return;
        // A closing apostrophe has to be followed by the line's end, a blank, a period or a
        // bracket. Anything else suggests an apostrophe inside a word, and pairing the later ones
        // would be guesswork, so the search gives up.
        const char16_t after = close + 1 < line.size() ? line[close + 1] : u'\0';
        if (after != u'\0' && after != u' ' && after != u'.' && after != u']')
            return;
        const std::u16string_view token = line.substr(open + 1, close - open - 1);
        if (at.starts_with(token)) {
            // With the token 'foo' and "foobar" in the document the length is 3. An empty token
            // matches any place, so it sets -1 instead of a length.
            location.charLength = token.empty() ? -1 : static_cast<int32_t>(token.size());
            return;
        }
        // The document has a string in apostrophes here, so the token is compared together with
        // its own: 'abc' gives 5.
        if (at.front() == u'\'') {
            const std::u16string_view quoted = line.substr(open, close - open + 1);
            if (at.starts_with(quoted)) {
                location.charLength = static_cast<int32_t>(quoted.size());
                return;
            }
        } else if (token == u"===" && cc::containsNoCase(line, u"Use '==='") && at.starts_with(u"==")) {
            // The message names the operator to use while the document holds the shorter one. For
            // "Use '===' to compare with 'null'." at "== null", the two characters present are
            // marked.
            location.charLength = 2;
            return;
        }
        start = close + 1;
    }
}

void importLinterErrorFile(ExternalCheckHost &host, const char16_t *path, const char16_t *label, uint32_t group)
{
    FileStoreW lines;
    lines.loadFile(path, "rb", 65001, FileStoreW::kLoadRetryOpen);
    for (int i = 0; i < lines.getLineCount(); ++i) {
        const std::u16string_view line = lines.getLineView(i);
        // The test is on the start of the line, so stack lines, which Node.js prints indented
        // below an error, are passed over, and so is a line beginning with "TypeError: ".
        if (!cc::startsWithNoCase(line, u"Error: "))
            continue;
        StrStoreW text(label);
        text << line;
        host.addMessageNamedCat(postbits::kCondition | group, host.msgIdIfEnabled(2019070512), findingtype::kError,
                                text);
    }
}

} // namespace vtl
