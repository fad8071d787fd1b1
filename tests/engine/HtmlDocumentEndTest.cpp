// The end of an HTML document: document-wide steps, onEndingValidation, the start of the external
// checkers, the summary, the report for programs and the validation log.
#include "HtmlDocumentTestUtil.h"

#include "core/Utf.h"
#include "messages/ResultClass.h"
#include "platform/FileStoreW.h"
#include "platform/Notifier.h"

#include <atomic>
#include <chrono>

namespace vtl::test {
namespace {

// Exercises the end step of an HTML check. Most tests open a document, feed its tokens through the
// handlers, set the state they need and call endHtmlDocument directly; the report, log-file and
// whole-document tests go through the job runner instead. The engine's list of checker starts is
// swapped for lambdas that append letters to a shared string, so order and number of starts
// compare as text. That string belongs to the class, not to an engine, so recordStarts must run
// after open and before endHtmlDocument for each document whose starts are compared.
class HtmlDocumentEndTest : public HtmlDocumentTest {
protected:
    // The checker starts as letters in the order they ran: p PHP, t HTML Tidy, n nsgmls, j the
    // JavaScript linters. The start named by limitAfter reaches the limit named by limit.
    static inline std::string started;
    // Static because the recording lambdas capture nothing. Zero matches none of the letters, so
    // by default no start reaches a limit.
    static inline char limitAfter = 0;
    static inline char limit = 0;

    static void record(ValEngineClass &engine, char name)
    {
        started += name;
        // The letter is added before this test, so the start that reaches the limit still shows in
        // the string.
        if (name != limitAfter)
            return;
        // 'w' and 'e' set the store's flags; any other value, such as the 's' of the tables, sets
        // the engine's stop bit.
        if (limit == 'w')
            engine.store()->warningLimitReached = 1;
        else if (limit == 'e')
            engine.store()->errorLimitReached = 1;
        else
            engine.stateWord |= enginestate::kStop;
    }

    static void recordStarts(ValEngineClass &engine, char after = 0, char what = 0)
    {
        // Without this the letters of the previous case would stay in front of the new ones.
        started.clear();
        limitAfter = after;
        limit = what;
        engine.endOfDocumentStarts = {
            [](ValEngineClass &e) { record(e, 'p'); },
            [](ValEngineClass &e) { record(e, 't'); },
            [](ValEngineClass &e) { record(e, 'n'); },
            [](ValEngineClass &e) { record(e, 'j'); },
        };
    }

    // A checker thread started while the document was read, as a PHP block starts one.
    static std::atomic<bool> &startEarlyChecker(ValEngineClass &engine)
    {
        // Static so that it outlives this call: the worker writes to it later, from its own
        // thread. Resetting it for the next case relies on the previous worker having been joined.
        static std::atomic<bool> finished;
        finished = false;
        engine.phpCheck = std::make_unique<PhpCheckRecord>();
        // A worker that found no input file: its import posts nothing.
        engine.phpCheck->importStatus = PhpCheckRecord::kNoInputFile;
        engine.phpCheck->worker = std::thread([] {
            // The delay makes it likely that the worker is still running when the document ends,
            // so a true flag afterwards shows that the end waited for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
        return finished;
    }

    // The last line of the result's report.
    static std::string lastReportLine(int32_t result)
    {
        int32_t lines = 0;
        EXPECT_EQ(VTLGetInteger(result, VTL_RI_REPORT_LINE_COUNT, &lines), 0);
        // Line indexes start at zero, so the last line is count - 1; an empty report gives "none"
        // instead of a lookup at -1.
        const StrStoreW *line = lines > 0 ? resultObject(result)->reportLines.getLineStore(lines - 1) : nullptr;
        return line ? u8(*line) : "none";
    }
};

TEST_F(HtmlDocumentEndTest, StoppedChecksStartNoCheckerAndJoinEarlyThreads)
{
    const struct {
        const char *name;
        bool errorLimit;
        bool warningLimit;
        bool stop;
    } cases[] = {
        {"error limit", true, false, false},
        {"warning limit", false, true, false},
        {"stop bit", false, false, true},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({u"<p>x"});
        feed(engine);
        recordStarts(engine);
        std::atomic<bool> &finished = startEarlyChecker(engine);
        // Set only after feed, so the document has been read to its end and just the end step
        // meets the limit. Each case sets one of the three conditions, which shows that each is
        // enough alone.
        engine.store()->errorLimitReached = c.errorLimit;
        engine.store()->warningLimitReached = c.warningLimit;
        if (c.stop)
            engine.stateWord |= enginestate::kStop;
        engine.endHtmlDocument();
        EXPECT_EQ(started, "") << c.name;
        // A stopped check skips the new starts but still writes its summary and joins the thread
        // that was already running.
        EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten) << c.name;
        EXPECT_TRUE(engine.stateWord & enginestate::kCheckersJoined) << c.name;
        EXPECT_TRUE(finished) << c.name;
        EXPECT_FALSE(engine.phpCheck->worker.joinable()) << c.name;
    }
}

TEST_F(HtmlDocumentEndTest, CompleteCheckStartsTheCheckersAndWritesTheSummary)
{
    ValEngineClass &engine = open({u"<p>x"});
    feed(engine);
    recordStarts(engine);
    std::atomic<bool> &finished = startEarlyChecker(engine);
    engine.endHtmlDocument();
    EXPECT_EQ(started, "ptnj");
    EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(engine.phpCheck->worker.joinable());
    EXPECT_EQ(engine.eventContext, 6);
}

TEST_F(HtmlDocumentEndTest, LimitsAreReadAgainAfterEachStart)
{
    const struct {
        char after;
        char what;
        // With {'t', 'w'}, p runs, then t runs and sets the warning flag, so n and j are not
        // started: "pt". A limit reached in j comes too late to hold anything back, hence "ptnj".
        const char *started;
    } cases[] = {
        {'p', 'w', "p"}, {'t', 'w', "pt"}, {'n', 'w', "ptn"}, {'j', 'w', "ptnj"},
        {'p', 'e', "p"}, {'t', 'e', "pt"}, {'n', 'e', "ptn"},
        {'p', 's', "p"}, {'t', 's', "pt"},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = open({u"<p>x"});
        feed(engine);
        recordStarts(engine, c.after, c.what);
        engine.endHtmlDocument();
        EXPECT_EQ(started, c.started) << c.after << c.what;
        EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten);
    }
}

TEST_F(HtmlDocumentEndTest, EndingValidationEvent)
{
    giveProgram(9, u"function onEndingValidation() { $ending++; }");
    ValEngineClass &engine = open({u"<p>x"});
    feed(engine);
    engine.endHtmlDocument();
    // The count starts from an unset variable, so 1 means exactly one call; intVariable would give
    // -1 if the function had not run.
    EXPECT_EQ(intVariable(engine, u"ending"), 1);
    EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten);

    giveProgram(9, u"function onEndingValidation() { $x = 1 / 0; }");
    ValEngineClass &failing = open({u"<p>x"});
    feed(failing);
    recordStarts(failing);
    failing.endHtmlDocument();
    // Stops the test here if the finding is missing, because the next line dereferences it.
    ASSERT_NE(withId(failing, 460), nullptr);
    EXPECT_NE(u8(withId(failing, 460)->text).find("onEndingValidation"), std::string::npos);
    // The sequence goes on to the checkers.
    EXPECT_EQ(started, "ptnj");
}

TEST_F(HtmlDocumentEndTest, DocumentEndingInsideRawText)
{
    ValEngineClass &engine = open({u"<p>", u"a", u"b", u"c"});
    feed(engine);
    engine.inRawText = true;
    engine.rawTextEndName = u"script";
    engine.rawTextStartLine = 1;
    engine.endHtmlDocument();
    // The counter grows by the current line less the start line, which is 1 here. The check below
    // rules out a match of zero with zero.
    EXPECT_EQ(counter(engine, 2), engine.lineLocation.lineNum - 1);
    EXPECT_GT(counter(engine, 2), 0);
}

TEST_F(HtmlDocumentEndTest, ReportForPrograms)
{
    const struct {
        // Bit 0x8 selects the form of the report that closes with a brace instead of
        // ENDOFFILE=YES.
        uint32_t jobFlags2;
        const char *last;
    } cases[] = {
        {0, "ENDOFFILE=YES"},
        {0x8, "}"},
    };
    for (const auto &c : cases) {
        const int32_t result = run({.jobFlags = 0x1, .jobFlags2 = c.jobFlags2, .lines = {u"<p>x"}});
        EXPECT_EQ(lastReportLine(result), c.last);
        // Asked again, the report is not written twice.
        EXPECT_EQ(lastReportLine(result), c.last);
        int32_t lines = 0;
        VTLGetInteger(result, VTL_RI_REPORT_LINE_COUNT, &lines);
        int32_t again = 0;
        VTLGetInteger(result, VTL_RI_REPORT_LINE_COUNT, &again);
        EXPECT_EQ(lines, again);
    }
}

TEST_F(HtmlDocumentEndTest, UnwritableLogFile)
{
    TempDir dir;
    VTLSetFlag(validator, 1006, 0x8 | 0x1, 1);
    // The folders in this path are never created, so opening the log file fails.
    VTLSetStringW(validator, 7008, fromUtf8(dir.file("missing/folder/log.txt")).c_str());
    // Headless: no handler answers, the notice goes to stderr.
    const NoticeHandler capturing = setNoticeHandler({});
    testing::internal::CaptureStderr();
    const int32_t result = run({.lines = {u"<p>x"}});
    const std::string err = testing::internal::GetCapturedStderr();
    // The handler is global to the process, so the previous one is put back before anything can
    // fail the test.
    setNoticeHandler(capturing);
    EXPECT_NE(err.find("Vantrel: Error Opening Log File: An error occurred while attempting to write to the log "
                       "file. The log entries will not be written.\n"),
              std::string::npos)
        << err;
    // The validation itself is not affected.
    const int32_t plain = [&] {
        // Clears just the 0x8 bit, giving a second run of the same document without the log to
        // compare with.
        VTLSetFlag(validator, 1006, 0x8, 0);
        return run({.lines = {u"<p>x"}});
    }();
    // Different start values, so two failed queries cannot pass as equal counts.
    int32_t errors = -1, expected = -2;
    VTLGetInteger(result, VTL_RI_ERROR_COUNT, &errors);
    VTLGetInteger(plain, VTL_RI_ERROR_COUNT, &expected);
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(resultObject(result)->messages->count(), resultObject(plain)->messages->count());
}

// --- Whole documents

class HtmlDocumentEndRunTest : public HtmlDocumentRunTest {
protected:
    static constexpr std::u16string_view kHtml401Doctype =
        u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
};

TEST_F(HtmlDocumentEndRunTest, ElementsLeftOpenAreClosed)
{
    giveProgram(9, u"function onEndTagImpliedFromDocEnd() { $closed++; }");
    const int32_t result = run({.lines = {kHtml401Doctype, u"<html><body><p>x"}});
    ValEngineClass &engine = *engineOf(result);
    // One call each for p, body and html, which the document never closes.
    EXPECT_EQ(intVariable(engine, u"closed"), 3);
    QzNodeClassW *html = engine.structure()->findChildElement(u"html", 0);
    ASSERT_NE(html, nullptr);
    QzNodeClassW *body = html->findChildElement(u"body", 0);
    ASSERT_NE(body, nullptr);
    QzNodeClassW *p = body->findChildElement(u"p", 0);
    ASSERT_NE(p, nullptr);
    // Of the two bits in 0x300 only 0x100 may be set on an element closed by the end of the
    // document.
    for (const QzNodeClassW *node : {p, body, html})
        EXPECT_EQ(node->flags & 0x300, 0x100u);

    // Not after an XML declaration.
    const int32_t xml = run({.jobFlags2 = 0x10, .lines = {u"<?xml version=\"1.0\"?>", kHtml401Doctype, u"<html><body><p>x"}});
    // -1 means the variable was never created, so the function did not run for this document.
    EXPECT_EQ(intVariable(*engineOf(xml), u"closed"), -1);
}

TEST_F(HtmlDocumentEndRunTest, ErrorLimitStopsTheEnd)
{
    giveProgram(9, u"function onEndTagImpliedFromDocEnd() { $closed++; }\nfunction onEndingValidation() { $ending++; }");
    // With a maximum of 1, the first error is still accepted and the second one sets the limit
    // flag.
    VTLSetInteger(validator, VTL_VI_MAXIMUM_ERRORS, 1);
    // Two runs of text where no element is open: the second error reaches the limit.
    const int32_t result = run({.lines = {kHtml401Doctype, u"a<!-- -->b<html><body><p>x", u"c"}});
    ValEngineClass &engine = *engineOf(result);
    EXPECT_TRUE(engine.store()->errorLimitReached);
    EXPECT_EQ(intVariable(engine, u"closed"), -1);
    // The error limit holds back the implied end tags but not onEndingValidation, which still runs
    // once.
    EXPECT_EQ(intVariable(engine, u"ending"), 1);
    EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten);
}

} // namespace
} // namespace vtl::test
