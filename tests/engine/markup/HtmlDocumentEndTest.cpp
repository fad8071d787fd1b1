// The end of an HTML document: document-wide steps, onEndingValidation, the start of the external
// checkers, the summary, the report for programs and the validation log.
#include "engine/HtmlDocumentTestUtil.h"

#include "core/Utf.h"
#include "messages/ResultClass.h"
#include "platform/files/FileStoreW.h"
#include "platform/forms/Notifier.h"

#include <atomic>
#include <chrono>

namespace vtl::test {
namespace {

// Replaces the engine's four checker starts with recorders, so a test can read from one string
// which checkers ran and in what order without launching them. The recorders capture nothing and
// reach their state through static members, which outlive a single test. A test that reads
// `started` therefore has to call recordStarts first.
class HtmlDocumentEndTest : public HtmlDocumentTest {
protected:
    // The checker starts as letters in the order they ran: p PHP, t HTML Tidy, n nsgmls, j the
    // JavaScript linters. The start named by limitAfter reaches the limit named by limit.
    static inline std::string started;
    // Zero matches none of the four letters, so by default no start reaches a limit.
    static inline char limitAfter = 0;
    // 'w' sets the warning limit and 'e' the error limit; any other value, such as the 's' used
    // below, sets the stop bit in the engine's state word.
    static inline char limit = 0;

    // The letter is appended before the comparison, so the checker that reaches the limit appears
    // in `started` itself. With limitAfter 't' the expected string is "pt", not "p".
    static void record(ValEngineClass &engine, char name)
    {
        started += name;
        if (name != limitAfter)
            return;
        if (limit == 'w')
            engine.store()->warningLimitReached = 1;
        else if (limit == 'e')
            engine.store()->errorLimitReached = 1;
        else
            engine.stateWord |= enginestate::kStop;
    }

    // Clears the record left by an earlier engine and installs the recorders on this one. It has
    // to run after the engine is opened and before endHtmlDocument, which goes through these
    // starts.
    static void recordStarts(ValEngineClass &engine, char after = 0, char what = 0)
    {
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
        // Static because the worker writes it without a capture and the caller keeps the reference
        // after this function returns. A second call resets it, so the worker of the previous call
        // must have been joined by then.
        static std::atomic<bool> finished;
        finished = false;
        engine.phpCheck = std::make_unique<PhpCheckRecord>();
        // A worker that found no input file: its import posts nothing.
        engine.phpCheck->importStatus = PhpCheckRecord::kNoInputFile;
        // The delay makes it likely that the worker is still running when endHtmlDocument is
        // called. `finished` then reads true because the engine waited for the thread, not because
        // the thread happened to be quick.
        engine.phpCheck->worker = std::thread([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
        return finished;
    }

    // The last line of the result's report.
    static std::string lastReportLine(int32_t result)
    {
        // Stays 0 if the call fails, so an empty report, a failed call and a missing line all give
        // "none" instead of an index of -1.
        int32_t lines = 0;
        EXPECT_EQ(VTLGetInteger(result, VTL_RI_REPORT_LINE_COUNT, &lines), 0);
        const StrStoreW *line = lines > 0 ? resultObject(result)->reportLines.getLineStore(lines - 1) : nullptr;
        return line ? u8(*line) : "none";
    }
};

TEST_F(HtmlDocumentEndTest, StoppedChecksStartNoCheckerAndJoinEarlyThreads)
{
    // Each case sets exactly one of the three conditions, which shows that any one of them is
    // enough to keep all four checkers from starting.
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
        // Set after feeding and just before the end, so the document itself is read without a
        // limit and only the closing sequence meets the condition.
        engine.store()->errorLimitReached = c.errorLimit;
        engine.store()->warningLimitReached = c.warningLimit;
        if (c.stop)
            engine.stateWord |= enginestate::kStop;
        engine.endHtmlDocument();
        // An empty record means no checker started, yet the summary must still be written and the
        // early thread joined: the stop skips the starts, not the cleanup.
        EXPECT_EQ(started, "") << c.name;
        EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten) << c.name;
        EXPECT_TRUE(engine.stateWord & enginestate::kCheckersJoined) << c.name;
        EXPECT_TRUE(finished) << c.name;
        // A std::thread destroyed while still joinable terminates the process, so the join has to
        // happen before the engine lets go of its PHP check.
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
    // With no limit reached, the four starts run in this fixed order, each exactly once.
    EXPECT_EQ(started, "ptnj");
    EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(engine.phpCheck->worker.joinable());
    EXPECT_EQ(engine.eventContext, 6);
}

TEST_F(HtmlDocumentEndTest, LimitsAreReadAgainAfterEachStart)
{
    // Trace of {'t', 'w', "pt"}: p is recorded and matches nothing, t is recorded and sets the
    // warning limit, and n and j must then not start. A limit read just once before the first
    // start would give "ptnj". For 'j' the limit comes after the last start, so nothing is left to
    // suppress.
    const struct {
        char after;
        char what;
        const char *started;
    } cases[] = {
        {'p', 'w', "p"},  {'t', 'w', "pt"},  {'n', 'w', "ptn"}, {'j', 'w', "ptnj"}, {'p', 'e', "p"},
        {'t', 'e', "pt"}, {'n', 'e', "ptn"}, {'p', 's', "p"},   {'t', 's', "pt"},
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
    // The hook increments a variable that starts out unset, so the value 1 shows that it ran
    // exactly once.
    giveProgram(9, u"function onEndingValidation() { $ending++; }");
    ValEngineClass &engine = open({u"<p>x"});
    feed(engine);
    engine.endHtmlDocument();
    EXPECT_EQ(intVariable(engine, u"ending"), 1);
    EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten);

    // The division by zero makes the hook fail at run time. The failure has to surface as finding
    // 460 naming the function, without ending the closing sequence.
    giveProgram(9, u"function onEndingValidation() { $x = 1 / 0; }");
    ValEngineClass &failing = open({u"<p>x"});
    feed(failing);
    recordStarts(failing);
    failing.endHtmlDocument();
    // An assertion rather than an expectation, because the next line dereferences the finding.
    ASSERT_NE(withId(failing, 460), nullptr);
    EXPECT_NE(u8(withId(failing, 460)->text).find("onEndingValidation"), std::string::npos);
    // The sequence goes on to the checkers.
    EXPECT_EQ(started, "ptnj");
}

TEST_F(HtmlDocumentEndTest, DocumentEndingInsideRawText)
{
    ValEngineClass &engine = open({u"<p>", u"a", u"b", u"c"});
    feed(engine);
    // The raw-text state is set by hand after feeding, so the four lines are read as ordinary
    // markup and the end of the document alone deals with the unclosed element.
    engine.inRawText = true;
    engine.rawTextEndName = u"script";
    engine.rawTextStartLine = 1;
    engine.endHtmlDocument();
    EXPECT_EQ(counter(engine, 2), engine.tokenizer.line().lineNum - 1);
    EXPECT_GT(counter(engine, 2), 0);
}

TEST_F(HtmlDocumentEndTest, ReportForPrograms)
{
    // Both cases share the same jobFlags; bit 0x8 of jobFlags2 alone changes the form of the
    // report, and its closing line tells the two forms apart.
    const struct {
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
        // A report appended a second time would end with the same line and pass the checks above,
        // so the line count is compared across two requests as well.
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
    // The folders are never created inside the temporary directory, so opening the log file fails.
    VTLSetStringW(validator, 7008, fromUtf8(dir.file("missing/folder/log.txt")).c_str());
    // Headless: no handler answers, the notice goes to stderr.
    const NoticeHandler capturing = setNoticeHandler({});
    testing::internal::CaptureStderr();
    const int32_t result = run({.lines = {u"<p>x"}});
    const std::string err = testing::internal::GetCapturedStderr();
    // The fixture's handler is put back before the checks, so the later run reports its notices as
    // usual.
    setNoticeHandler(capturing);
    EXPECT_NE(err.find("Vantrel: Error Opening Log File: An error occurred while attempting to write to the log "
                       "file. The log entries will not be written.\n"),
              std::string::npos)
        << err;
    // The validation itself is not affected.
    const int32_t plain = [&] {
        // Takes back bit 0x8, one of the two set above, so that this run of the same document can
        // serve as the baseline.
        VTLSetFlag(validator, 1006, 0x8, 0);
        return run({.lines = {u"<p>x"}});
    }();
    // The start values differ on purpose: if both calls failed to fill them in, the comparison
    // would fail instead of passing on equal defaults.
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
    // The html, body and p elements are still open when the text ends, so the hook runs three
    // times.
    EXPECT_EQ(intVariable(engine, u"closed"), 3);
    QzNodeClassW *html = engine.structure()->findChildElement(u"html", 0);
    ASSERT_NE(html, nullptr);
    QzNodeClassW *body = html->findChildElement(u"body", 0);
    ASSERT_NE(body, nullptr);
    QzNodeClassW *p = body->findChildElement(u"p", 0);
    ASSERT_NE(p, nullptr);
    // The mask covers two bits: 0x100 must be set and 0x200 clear on all three nodes.
    for (const QzNodeClassW *node : {p, body, html})
        EXPECT_EQ(node->flags & 0x300, 0x100u);

    // Not after an XML declaration.
    const int32_t xml =
        run({.jobFlags2 = 0x10, .lines = {u"<?xml version=\"1.0\"?>", kHtml401Doctype, u"<html><body><p>x"}});
    // The value is -1 and not 0 because the hook never ran, so its variable was never created.
    EXPECT_EQ(intVariable(*engineOf(xml), u"closed"), -1);
}

TEST_F(HtmlDocumentEndRunTest, ErrorLimitStopsTheEnd)
{
    giveProgram(9,
                u"function onEndTagImpliedFromDocEnd() { $closed++; }\nfunction onEndingValidation() { $ending++; }");
    VTLSetInteger(validator, VTL_VI_MAXIMUM_ERRORS, 1);
    // Two runs of text where no element is open: the second error reaches the limit.
    const int32_t result = run({.lines = {kHtml401Doctype, u"a<!-- -->b<html><body><p>x", u"c"}});
    ValEngineClass &engine = *engineOf(result);
    EXPECT_TRUE(engine.store()->errorLimitReached);
    // Past the limit the open elements are not closed through the hook, but onEndingValidation
    // still runs once and the summary is still written.
    EXPECT_EQ(intVariable(engine, u"closed"), -1);
    EXPECT_EQ(intVariable(engine, u"ending"), 1);
    EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten);
}

// The page-wide checks that the configuration asks for with its markers: a page without its
// DOCTYPE or title, and microdata properties that no item reaches.
class PageChecksTest : public HtmlDocumentEndRunTest {
protected:
    static constexpr int32_t kNoDoctype = 2027021308;
    static constexpr int32_t kUnreachedProperty = 2027021309;

    // Counts by exact text instead of by id, so a change to the wording of this message has to be
    // made here too; otherwise the cases that expect one finding would see none.
    static int titles(int32_t result)
    {
        int n = 0;
        for (const ListedFinding &f : findings(result))
            n += f.text == "The \"title\" element must be used at least once in this \"head\" section.";
        return n;
    }
};

TEST_F(PageChecksTest, APageWithoutItsDoctypeOrTitleSaysSo)
{
    // The two findings are independent. A DOCTYPE with just a comment lacks a title, while a page
    // with a written or implied head gets no title finding from the page check, since the head
    // reports its own. A title inside svg does not count as the page's title.
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> lines;
        uint32_t jobFlags2;
        int doctype, title;
    } cases[] = {
        {"a fragment", {u"<p>Text</p>"}, 0, 1, 1},
        // Text implies a head, which reports its own title when it ends.
        {"text alone", {u"Some text"}, 0, 1, 0},
        {"a DOCTYPE and a comment", {u"<!DOCTYPE html>", u"<!-- drawn by script -->"}, 0, 0, 1},
        {"a comment alone", {u"<!-- drawn by script -->"}, 0, 1, 1},
        {"a page with its title", {u"<!DOCTYPE html><title>T</title><p>x"}, 0, 0, 0},
        {"a title in svg only", {u"<!DOCTYPE html><svg><title>T</title></svg>"}, 0, 0, 1},
        {"a page with a head: the head reports its title",
         {u"<html><head></head><body><p>x</p></body></html>"},
         0,
         1,
         0},
        {"white space alone", {u"   "}, 0, 0, 0},
        {"a part of a page, as its host says", {u"<p>Text</p>"}, VTL_JOB_PARTIAL_DOCUMENT, 0, 0},
        {"the XML syntax",
         {u"<?xml version=\"1.0\"?>", u"<html xmlns=\"http://www.w3.org/1999/xhtml\"><p>x</p></html>"},
         0x10,
         0,
         0},
    };
    for (const auto &c : cases) {
        giveProgram(5, u"$documentpreamblecheck = 1;");
        const int32_t result = run({.jobFlags2 = c.jobFlags2, .lines = c.lines});
        EXPECT_EQ(countWithId(result, kNoDoctype), c.doctype) << c.what;
        EXPECT_EQ(titles(result), c.title) << c.what;
    }
    // An empty program removes the marker set in the loop; the same fragment that gave both
    // findings above must now give neither.
    giveProgram(5, u"");
    const int32_t unasked = run({.lines = {u"<p>Text</p>"}});
    EXPECT_EQ(countWithId(unasked, kNoDoctype) + titles(unasked), 0) << "the configuration did not ask";

    giveProgram(5, u"$documentpreamblecheck = 1;");
    const int32_t fragment = run({.lines = {u"", u"  <p>Text</p>"}});
    const ListedFinding where = findingWithId(fragment, kNoDoctype);
    EXPECT_EQ(where.type, msgtype::kError);
    EXPECT_EQ(where.line, 2);
    EXPECT_EQ(where.column, 4) << "at the first element, where the head is implied";
}

TEST_F(PageChecksTest, MicrodataPropertiesMustBelongToAnItem)
{
    // A property is reached through an enclosing itemscope or through an itemref on an element
    // that has itemscope, whether it stands before or after the property. An itemref may list
    // several ids: "y x" reaches x. It also covers descendants, as with the p inside section y.
    // Without itemscope the itemref reaches nothing, which gives one finding.
    const struct {
        const char *what;
        std::u16string_view body;
        int unreached;
    } cases[] = {
        {"inside an item", u"<div itemscope><p itemprop=\"name\">A</p></div>", 0},
        {"deep inside an item", u"<div itemscope><section><p><b itemprop=\"name\">A</b></p></section></div>", 0},
        {"no item", u"<div><p itemprop=\"name\">A</p></div>", 1},
        {"each of them", u"<p itemprop=\"a\">A</p><p itemprop=\"b\">B</p>", 2},
        {"named by a later itemref", u"<div itemscope itemref=\"x\"></div><p id=\"x\" itemprop=\"a\">A</p>", 0},
        {"named by an earlier itemref", u"<p id=\"x\" itemprop=\"a\">A</p><div itemscope itemref=\"y x\"></div>", 0},
        {"an ancestor named by itemref",
         u"<div itemscope itemref=\"y\"></div><section id=\"y\"><p itemprop=\"a\">A</p></section>", 0},
        {"itemref without itemscope", u"<div itemref=\"x\"></div><p id=\"x\" itemprop=\"a\">A</p>", 1},
        {"an item that is a property",
         u"<div itemscope><div itemprop=\"b\" itemscope><p itemprop=\"c\">C</p></div></div>", 0},
        {"a template's content", u"<template><p itemprop=\"a\">A</p></template>", 0},
    };
    for (const auto &c : cases) {
        giveProgram(5, u"setValueInt(6, 131072); $itempropattused = 1;");
        const int32_t result = run({.lines = {u"<!DOCTYPE html>", c.body}});
        EXPECT_EQ(countWithId(result, kUnreachedProperty), c.unreached) << c.what;
    }
    giveProgram(5, u"setValueInt(6, 131072); $itempropattused = 1;");
    // The marker is set here, so the zero comes from the older document type and not from a check
    // that was never asked for.
    const int32_t older = run({.lines = {kHtml401Doctype, u"<p itemprop=\"a\">A</p>"}});
    EXPECT_EQ(countWithId(older, kUnreachedProperty), 0) << "microdata is HTML5's";
    // Keeps the setValueInt call and drops just $itempropattused, which shows that this variable
    // is what turns the check on.
    giveProgram(5, u"setValueInt(6, 131072);");
    EXPECT_EQ(countWithId(run({.lines = {u"<!DOCTYPE html>", u"<p itemprop=\"a\">A</p>"}}), kUnreachedProperty), 0)
        << "without the marker";
}

} // namespace
} // namespace vtl::test
