/*
 * Runs the JavaScript Lint program on the document and turns the lines of its report into messages
 * posted to the host. runJavaScriptLintCheck builds the command, waits for the program, loads its
 * report from a temporary file and hands it to importJavaScriptLintReport. There a line is
 * recognized as banner or totals, or split by readPlace into place and text, after which
 * messageType picks its type and lookUpId its id. Lines held back are counted and summed up at the
 * end. The host's location record is shared by the lines, so it is reset before each one is read.
 */
#include "external/JavaScriptLintCheck.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/NumberSyntax.h"
#include "core/Utf.h"
#include "engine/base/JobClass.h"
#include "engine/base/MsgPost.h"
#include "engine/documents/ExternalCheckers.h"
#include "external/ExternalProgram.h"
#include "external/LinterCheck.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"
#include "platform/files/PathProcessor.h"

namespace vtl {

namespace {

constexpr char16_t kLabel[] = u"[JavaScript Lint] ";
constexpr uint32_t kPost = postbits::kCondition | postbits::kJavaScriptLint;

struct LintWarningId {
    std::u16string_view text;
    int32_t msgId;
};

// Texts are compared whole and without regard to case, so a row has to carry the full wording
// after the place, prefix included. A lint warning without a row here gets -1.
constexpr LintWarningId kLintWarningIds[] = {
    {u"lint warning: block statements containing block statements should use curly braces to resolve ambiguity",
     2007081402},
    {u"lint warning: comparisons against null, 0, true, false, or an empty string allowing implicit type "
     u"conversion (use === or !==)",
     2007081500},
    {u"lint warning: empty statement or extra semicolon", 2008082301},
    {u"lint warning: increment (++) and decrement (--) operators used as part of greater statement", 2008082303},
    {u"lint warning: missing default case in switch statement", 2008082302},
    {u"lint warning: missing semicolon", 2008061000},
    {u"lint warning: the else statement could be matched with one of multiple if statements (use curly braces to "
     u"indicate intent)",
     2007090700},
    {u"lint warning: use of the void type may be unnecessary (void is always undefined)", 2008061006},
    {u"lint warning: with statement hides undeclared variables; use temporary variable instead", 2008082304},
    {u"lint warning: use of label", 2014043002},
};

bool endsWithNoCase(std::u16string_view text, std::u16string_view ending)
{
    // The length is tested first, since for a text shorter than the ending the subtraction would
    // wrap around and substr would throw.
    return text.size() >= ending.size() && cc::equalsNoCase(text.substr(text.size() - ending.size()), ending);
}

// The id of a line with the message-id option on; the text may gain the parseInt reminder.
int32_t lookUpId(std::u16string_view line, StrStoreW &message)
{
    const std::u16string_view text = message.view();
    if (cc::startsWithNoCase(line, u"Developed by"))
        return 2007081301;
    if (cc::startsWithNoCase(line, u"JavaScript Lint"))
        return 2007081302;
    // Searched in the whole line and ahead of the prefix tests, so it wins whatever the text
    // begins with.
    if (cc::containsNoCase(line, u"parseInt missing radix parameter")) {
        // The append may move the message's buffer and leave text pointing at old memory, so text
        // must not be read after it; the return right below sees to that.
        message << u" - parseInt(string, radix)";
        return 2007081401;
    }
    if (cc::startsWithNoCase(text, u"lint warning: ")) {
        for (const LintWarningId &row : kLintWarningIds)
            if (cc::equalsNoCase(text, row.text))
                return row.msgId;
        return -1;
    }
    if (cc::startsWithNoCase(text, u"warning: ")) {
        if (cc::equalsNoCase(text, u"warning: test for equality (==) mistyped as assignment (=)?"))
            return 2008082305;
        // Only the ending is compared, so the words before it may vary, as in "warning: function f
        // does not always return a value".
        return endsWithNoCase(text, u" does not always return a value") ? 2008082306 : -1;
    }
    if (cc::startsWithNoCase(text, u"html error: "))
        return cc::equalsNoCase(text, u"html error: script tag should be empty if a src attribute is specified")
                   ? 2008092400
                   : -1;
    // Text with none of these prefixes, a syntax error for one, has no id.
    return -1;
}

// What a report line about a place is: its type, or 0 for a lint warning that is only counted.
uint32_t messageType(std::u16string_view text, bool showLintWarnings)
{
    // The caller tests for 0 before it posts; it must not be passed on as a type.
    if (cc::startsWithNoCase(text, u"lint warning"))
        return showLintWarnings ? findingtype::kWarning : 0;
    if (cc::startsWithNoCase(text, u"warning"))
        return findingtype::kWarning;
    if (cc::startsWithNoCase(text, u"SyntaxError") || cc::startsWithNoCase(text, u"can't open file") ||
        cc::startsWithNoCase(text, u"html error"))
        return findingtype::kError;
    // An unknown beginning is still shown, as a plain message, rather than dropped.
    return findingtype::kMessage;
}

// The place and text of a line "FILE(LINE:COL):PREFIX: MESSAGE". False when it does not have
// that form; otherFile is set for a line about another file.
bool readPlace(std::u16string_view line, std::u16string_view inputFile, LocationRecord &location, StrStoreW &text,
               bool &otherFile)
{
    // The input file's path may hold "(" itself.
    size_t open =
        line.size() > inputFile.size() && cc::startsWithNoCase(line, inputFile) && line[inputFile.size()] == u'('
            ? inputFile.size()
            : line.find(u'(');
    // For the input file /tmp/a(1).js and a line "/tmp/a(1).js(12:5): ...", open is 12, the
    // parenthesis after the name. A plain search would stop at 6 and the line would pass for one
    // about another file.
    if (open == std::u16string_view::npos)
        return false;
    // Whatever stands before the parenthesis is taken for a file name. The result is true with
    // location and text left as they were, so the caller must look at otherFile before using them.
    if (!cc::equalsNoCase(line.substr(0, open), inputFile)) {
        otherFile = true;
        return true;
    }
    size_t i = open + 1;
    // Without a digit this is no place; false makes the caller post the whole line with a parse
    // error notice.
    if (i >= line.size() || !cc::isDigit(line[i]))
        return false;
    // The parser takes a null-terminated string, which a view does not promise, so the tail is
    // copied and the distance read is added to i.
    const std::u16string rest(line.substr(i));
    const char16_t *end = nullptr;
    const int32_t lineNumber = parseIntegerSkipSpace(rest.c_str(), &end);
    i += static_cast<size_t>(end - rest.c_str());
    // Only a positive number is a place; for 0 the field keeps the value it had on entry.
    if (lineNumber > 0)
        location.lineNum = lineNumber;
    // The column is optional. In "(12:5): lint warning" it is 5; in "(12): lint warning" the test
    // fails on the closing parenthesis and charNum stays as it was.
    if (i + 1 < line.size() && line[i] == u':' && cc::isDigit(line[i + 1])) {
        const std::u16string columnText(line.substr(i + 1));
        const int32_t column = parseIntegerSkipSpace(columnText.c_str(), &end);
        i += 1 + static_cast<size_t>(end - columnText.c_str());
        if (column > 0)
            location.charNum = column;
    }
    if (i < line.size() && line[i] == u')')
        ++i;
    // Colons and blanks are skipped loosely, so the text starts at the message itself even when a
    // separator is missing or doubled.
    while (i < line.size() && line[i] == u':')
        ++i;
    while (i < line.size() &&
           (line[i] == u'\t' || line[i] == u'\n' || line[i] == u'\f' || line[i] == u'\r' || line[i] == u' '))
        ++i;
    text = line.substr(i);
    return true;
}

void postFailure(ExternalCheckHost &host, const ErrorStoreW &status)
{
    StrStoreW text(u"An error occurred trying to run JavaScript Lint.");
    // When status holds no error, the first sentence is posted alone.
    if (status.hasError())
        text << u" Error: " << status.getErrorText(host.errorTextBuffer());
    host.addMessageNamedCat(postbits::kCondition | postbits::kForced, host.msgIdIfEnabled(2019070506),
                            findingtype::kError, text);
}

// The texts are pieces of one sentence: one brings its own "1", while many follows the number and
// so starts with a blank. Three hidden lint warnings give "3 lint warnings were not shown because
// ...".
void closingComment(ExternalCheckHost &host, int count, std::u16string_view one, std::u16string_view many,
                    std::u16string_view rest, int32_t msgId)
{
    if (count <= 0)
        return;
    StrStoreW text(kLabel);
    if (count == 1)
        text << one;
    else
        text << count << many;
    text << rest;
    host.addMessageNamedCat(kPost, msgId, findingtype::kComment, text);
}

} // namespace

void importJavaScriptLintReport(ExternalCheckHost &host, const FileStoreW &report, const StrStoreW &inputFile)
{
    const bool showLintWarnings = host.option(optflag::kJavaScriptLintWarnings);
    const bool ids = host.option(optflag::kJavaScriptLintIds);
    StrStoreW bareName;
    extractFileName(bareName, inputFile.getString(), 1);
    int hiddenLintWarnings = 0;
    int otherFiles = 0;
    // A reference to the host's own record, so readPlace writes the place straight into it.
    LocationRecord &location = host.messageLocation();
    for (int i = 0; i < report.getLineCount(); ++i) {
        StrStoreW trimmed(report.getLineView(i));
        trimmed.trimWhitespace(0);
        const std::u16string_view line = trimmed.view();
        if (line.empty() || cc::equalsNoCase(line, bareName.view()))
            continue;
        // Without the reset, a line with no place would inherit the one before it.
        location = LocationRecord();
        StrStoreW message(line);
        uint32_t type = findingtype::kMessage;
        int32_t msgId = -1;
        bool lookUp = ids;
        if (cc::startsWithNoCase(line, u"Developed by") || cc::startsWithNoCase(line, u"JavaScript Lint")) {
            type = findingtype::kComment;
        } else if (cc::isDigit(line.front()) && line.find(u"error(s), ") != std::u16string_view::npos &&
                   line.ends_with(u" warning(s)")) {
            // The totals line, such as "0 error(s), 3 warning(s)".
            type = findingtype::kComment;
            msgId = ids ? 2008082300 : -1;
            // lookUpId does not know the totals line and would overwrite the id with -1.
            lookUp = false;
        } else {
            bool otherFile = false;
            if (!readPlace(line, inputFile.view(), location, message, otherFile)) {
                // The whole line is kept behind the notice, so nothing the program said is lost.
                message = u"(JavaScript lint message parse error) ";
                message << line;
                location = LocationRecord();
            } else if (otherFile) {
                ++otherFiles;
                continue;
            } else {
                type = messageType(message.view(), showLintWarnings);
                if (type == 0) {
                    ++hiddenLintWarnings;
                    continue;
                }
                // readPlace has cut the file name off, and this message needs it, so the text goes
                // back to the full line.
                if (cc::startsWithNoCase(message.view(), u"can't open file"))
                    message = line;
            }
        }
        // Done once message has its text, because the prefix tests in lookUpId read message and
        // not line.
        if (lookUp)
            msgId = lookUpId(line, message);
        StrStoreW text(kLabel);
        text << message;
        host.addMessageNamedCat(kPost, msgId, type, text, &location);
    }
    closingComment(host, hiddenLintWarnings, u"1 lint warning was", u" lint warnings were",
                   u" not shown because the option to show JavaScript lint warnings is not enabled.", 2007081403);
    closingComment(host, otherFiles, u"1 message was not shown because it was",
                   u" messages were not shown because they were",
                   u" for another document. JavaScript Lint will sometimes try to check other linked JavaScript "
                   u"documents and Vantrel filters these messages out.",
                   2007082000);
}

void runJavaScriptLintCheck(ExternalCheckHost &host)
{
    try {
        JobClass *job = host.job();
        ResultClass *result = host.result();
        if (!job || !result || !host.options())
            return;
        const CheckerConfigClass &settings = host.options()->javaScriptLint;
        const char16_t *reportFile = makeTempFileName(*result, TempFileTag::JsMsg);
        // The program runs in its own folder, so the document's path goes from the root; it stays
        // one word whatever it holds.
        const StrStoreW inputFile(absoluteFilePath(
            job->getInputFileName(true, job->javaScriptDocument ? JobClass::kJavaScriptExtension : 0).view()));
        ProgramArguments arguments;
        arguments.addTextReplacing(settings.commandArgs.view(), u"%FILE%", inputFile.view());
        ErrorStoreW status;
        ExternalRun run;
        run.outputFile = reportFile;
        run.timeoutSeconds = settings.timeout;
        run.flags = runflag::kHidden | runflag::kWait | runflag::kLinterTimeoutText;
        std::vector<std::string> readable = shippedScriptFolders();
        readable.push_back(toUtf8(inputFile.view()));
        useCheckerSandbox(run, std::move(readable));
        // useCheckerSandbox has to come first, as this reads the flag of the run it prepared.
        if (!run.sandboxed)
            warnNotSandboxed(host, u"JavaScript Lint");
        // After a failed run no report is loaded and setJavaScriptLintRead is not reached.
        if (runExternalProgram(status, arguments, settings.programPath, run) < 0) {
            postFailure(host, status);
            return;
        }
        host.setJavaScriptLintRead();
        // The program writes UTF-8, as file names are here.
        FileStoreW report;
        report.loadFile(reportFile, "rb", -1,
                        FileStoreW::kLoadRetryOpen | FileStoreW::kLoadSniffCharset | FileStoreW::kLoadDefaultUtf8);
        // The lines are in memory by now, so the file can go before they are imported.
        deleteTempFileString(result->tempNameSlot(TempFileTag::JsMsg));
        // This must be the same path the program was given: readPlace compares it with the start
        // of the lines, and another spelling would make them count as lines about another file.
        importJavaScriptLintReport(host, report, inputFile);
    } catch (...) {
        rethrowGuarded(u"2011041112");
    }
}

} // namespace vtl
