// The kind of a document, the Content-Type header, the set-up's refusals, the HTTP stage, the
// DOCTYPE support test and the spelling preparation.
#include "EngineTestUtil.h"
#include "platform/process/ProcessRunner.h"

namespace vtl::test {
namespace {

using DocumentKindTest = EngineTest;

// One row of the detection table: a job, and the kind its run must settle on. The text in what is
// printed when an expectation fails, since rows carry no other name.
struct KindCase {
    const char *what;
    JobSpec job;
    int32_t kind;
};

// Every row goes through a complete VTLRunJob by way of run, so the kind is read from the engine
// after the job has ended, not from the detection step alone.
TEST_F(DocumentKindTest, KindFromJobTypeMediaTypeExtensionAndContent)
{
    // Several rows come in pairs that differ in one field. The line "body { color: red }" is a
    // style sheet with jobFlags 0x2 and HTML without it; a link is a link list at the start of the
    // line and HTML after one blank. In the row of ten links, two plain words follow the tenth
    // link and the result is still a link list, so lines after the tenth do not count. A script
    // gives kJavaScript by its extension, but kSpellCheck when the job type is 9.
    const KindCase cases[] = {
        {"json extension", {.fileName = u"/d/data.json", .lines = {u"{}"}}, dockind::kJson},
        {"robots.txt", {.fileName = u"/d/robots.txt", .lines = {u"User-agent: *"}}, dockind::kRobotsTxt},
        {"other txt", {.fileName = u"/d/notes.txt", .lines = {u"hello"}}, dockind::kHtml},
        {"JavaScript media type", {.mediaType = u"application/javascript", .lines = {u"var a;"}}, dockind::kHtml},
        {"js extension", {.fileName = u"/d/app.js", .lines = {u"var a;"}}, dockind::kJavaScript},
        {"css extension", {.fileName = u"/d/x.CSS", .lines = {u"p {}"}}, dockind::kStyleSheet},
        {"css media type", {.mediaType = u"text/css", .lines = {u"p {}"}}, dockind::kStyleSheet},
        {"links of a style sheet", {.type = 8, .fileName = u"/d/x.css", .lines = {u"p {}"}}, dockind::kStyleSheet},
        {"spelling of a script", {.type = 9, .fileName = u"/d/app.js", .lines = {u"var a;"}}, dockind::kSpellCheck},
        {"link-list marker", {.lines = {u"VTLJOBTYPELINKCHECKTEXTLIST"}}, dockind::kLinkList},
        {"lines of links", {.lines = {u"http://a.example/", u"https://b.example/", u""}}, dockind::kLinkList},
        {"indented link", {.lines = {u" http://a.example/"}}, dockind::kHtml},
        {"ten links looked at",
         {.lines = {u"http://1", u"http://2", u"http://3", u"http://4", u"http://5", u"http://6", u"http://7",
                    u"http://8", u"http://9", u"http://10", u"word", u"word"}},
         dockind::kLinkList},
        {"random-links marker", {.lines = {u"VTLJOBTYPELINKCHECKTEXTRANDOM", u"x"}}, dockind::kRandomTextLinks},
        {"cache manifest media type",
         {.mediaType = u"text/cache-manifest", .lines = {u"CACHE MANIFEST"}},
         dockind::kCacheManifest},
        {"appcache extension",
         {.fileName = u"/d/offline.appcache", .lines = {u"CACHE MANIFEST"}},
         dockind::kCacheManifest},
        {"json media type", {.mediaType = u"text/json", .lines = {u"{}"}}, dockind::kJson},
        {"robots.txt served as text",
         {.fileName = u"/d/robots.txt", .mediaType = u"text/plain", .lines = {u"x"}},
         dockind::kRobotsTxt},
        {"content examined: style", {.jobFlags = 0x2, .lines = {u"body { color: red }"}}, dockind::kStyleSheet},
        {"content examined: json", {.jobFlags = 0x2, .lines = {u"{\"a\": 1}"}}, dockind::kJson},
        {"content examined: script", {.jobFlags2 = 0x200, .lines = {u"function f() {}"}}, dockind::kJavaScript},
        {"content not examined", {.lines = {u"body { color: red }"}}, dockind::kHtml},
        {"checking a style sheet", {.type = 10, .lines = {u"whatever"}}, dockind::kStyleSheet},
    };
    // The rows share one validator, and each run makes its own job and result, so a row's kind
    // cannot come from the job before it.
    for (const KindCase &c : cases) {
        const int32_t result = run(c.job);
        // The next two lines dereference the engine, so a result without one has to end the test
        // here instead of crashing it.
        ASSERT_NE(engineOf(result), nullptr) << c.what;
        // The engine keeps the kind in two fields, docKind and documentKind, and after a run both
        // must hold the same value.
        EXPECT_EQ(engineOf(result)->docKind, c.kind) << c.what;
        EXPECT_EQ(engineOf(result)->documentKind, c.kind) << c.what;
    }
}

// A host may call a document clean only when a checker read it; kinds whose checker is still
// missing, and documents the set-up refuses, say that none did.
TEST_F(DocumentKindTest, ResultTellsWhetherACheckerReadTheDocument)
{
    // The checked column is 1 when a checker read the document and 0 when none did. The last row
    // shows that the two answers are independent: an empty .json file is still reported as JSON,
    // but with checked 0.
    const struct {
        const char *what;
        JobSpec job;
        int32_t kind;
        int32_t checked;
    } cases[] = {
        {"json", {.fileName = u"/d/a.json", .lines = {u"[1]"}}, dockind::kJson, 1},
        {"robots.txt",
         {.fileName = u"/d/robots.txt", .lines = {u"User-agent: *", u"Disallow: /"}},
         dockind::kRobotsTxt,
         1},
        {"cache manifest", {.fileName = u"/d/a.appcache", .lines = {u"CACHE MANIFEST"}}, dockind::kCacheManifest, 1},
        {"html", {.fileName = u"/d/a.html", .lines = {u"<p>x"}}, dockind::kHtml, 1},
        {"style sheet", {.fileName = u"/d/a.css", .lines = {u"p {}"}}, dockind::kStyleSheet, 1},
        {"script", {.fileName = u"/d/a.js", .lines = {u"var a;"}}, dockind::kJavaScript, 1},
        {"empty json", {.fileName = u"/d/e.json", .lines = {}}, dockind::kJson, 0},
    };
    for (const auto &c : cases) {
        const int32_t result = run(c.job);
        // Both values are read through the public API by result handle, as a host would read them,
        // and not from the engine's fields.
        EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_DOCUMENT_CHECKED), c.checked) << c.what;
        EXPECT_EQ(VTLGetIntegerEZ(result, VTL_RI_DOCUMENT_KIND), c.kind) << c.what;
        // Nothing congratulates on a document that no checker read.
        EXPECT_EQ(countWithId(result, 2007111220) + countWithId(result, 2017111800), c.checked) << c.what;
    }
}

// The same marker line gives kLinkList in the first test, where the option has its default. With
// the option cleared, the line is ordinary text and the document falls back to HTML.
TEST_F(DocumentKindTest, LinkListsNeedTheOption)
{
    // SetUp makes a new validator for each test, so the cleared flag does not need to be restored.
    VTLSetFlag(validator, 1021, 0x20000000, 0);
    EXPECT_EQ(engineOf(run({.lines = {u"VTLJOBTYPELINKCHECKTEXTLIST"}}))->docKind, dockind::kHtml);
}

// Covers the findings that detection itself posts: the two notes to spell-check jobs on documents
// without spelling support, and the question about a manifest served under another media type.
TEST_F(DocumentKindTest, NotesOfTheDetection)
{
    // Job type 9 asks for spell checking. The kind still comes from the file name, and the note
    // names it: JavaScript for app.js, CSS for a.css.
    const int32_t script = run({.type = 9, .fileName = u"/d/app.js", .lines = {u"var a;"}});
    EXPECT_EQ(findingWithId(script, 2008060500).text,
              "JavaScript document detected; spell checking is currently not supported for JavaScript documents.");
    const int32_t style = run({.type = 9, .fileName = u"/d/a.css", .lines = {u"p {}"}});
    EXPECT_EQ(findingWithId(style, 2004072600).text,
              "CSS document detected; spell checking is currently not supported for CSS documents.");

    const int32_t manifest = run({.mediaType = u"text/html", .lines = {u"CACHE MANIFEST", u"a.css"}});
    const ListedFinding f = findingWithId(manifest, 2014071107);
    EXPECT_EQ(f.type, msgtype::kError);
    EXPECT_EQ(f.line, 1);
    EXPECT_EQ(f.column, 1);
    EXPECT_EQ(f.length, 14);
    EXPECT_EQ(f.text, "Is this a cache manifest file? If so, it was served as \"text/html\" when it should have been "
                      "served as \"text/cache-manifest\".");
    // Two blanks before the marker are enough to suppress the question, so the line has to begin
    // with it.
    EXPECT_EQ(countWithId(run({.mediaType = u"text/html", .lines = {u"  CACHE MANIFEST"}}), 2014071107), 0);
    EXPECT_EQ(countWithId(run({.lines = {u"CACHE MANIFEST"}}), 2014071107), 0) << "only with a media type";
}

// Calls postLineFinding directly on a prepared engine, without running the job, so the findings
// looked up here come from the calls in the loop.
TEST_F(DocumentKindTest, LineMessagesAreLocatedOnTheirLine)
{
    // The first line has a blank and a tab before its text, the second is empty and the third is
    // plain. Together they separate the start of the line from the start of its text.
    ValEngineClass &engine = prepare(newTextJob(6, {u" \tabc", u"", u"xyz"}));
    // The index counts lines from 0, while the stored line counts from 1. For " \tabc", flags 0
    // point at the text, column 3 and length 3; flag 2 takes the whole line, column 1 and length
    // 5. Flag 1 makes a warning and flag 4 a comment. An empty line has column 1 and length -1,
    // and index 7, past the last line, leaves line, column and length at -1.
    const struct {
        int32_t index;
        uint32_t flags;
        int32_t type, line, column, length;
    } cases[] = {
        {0, 0, msgtype::kError, 1, 3, 3},      {0, 2, msgtype::kError, 1, 1, 5},
        {1, 1, msgtype::kWarning, 2, 1, -1},   {2, 4, msgtype::kComment, -1, -1, -1}, // comments carry no location
        {7, 1, msgtype::kWarning, -1, -1, -1},
    };
    // Each row posts under its own id, 1000 plus its index, so findingWithId picks out exactly
    // that row's finding from a store that keeps growing.
    for (size_t i = 0; i < std::size(cases); ++i) {
        postLineFinding(engine.findings(), engine.jobDocument(), cases[i].index, 1000 + static_cast<int32_t>(i),
                        StrStoreW(u"m"), cases[i].flags);
        const ListedFinding f = findingWithId(engine.jobArgs.resultHandle, 1000 + static_cast<int32_t>(i));
        EXPECT_EQ(f.type, cases[i].type) << i;
        EXPECT_EQ(f.line, cases[i].line) << i;
        EXPECT_EQ(f.column, cases[i].column) << i;
        EXPECT_EQ(f.length, cases[i].length) << i;
    }
}

// --- The Content-Type header

using ContentTypeTest = EngineTest;

// Prepares an engine for each set of headers, calls readContentTypeHeaders itself, and then
// compares the three rule-language variables and the media type kept in the job.
TEST_F(ContentTypeTest, HeaderVariablesAndMediaType)
{
    // A null pointer means that the variable must not exist, an empty string that it exists and is
    // empty. With a blank before the colon the header is not recognised and nothing is set, while
    // "Content-Type:" sets all three variables, two of them empty. With two Content-Type headers
    // the variables follow the last one, latin1 and text/html, but the job's media type follows
    // the first, text/css.
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> headers;
        const char *contentType, *mimeType, *charset, *media;
    } cases[] = {
        {"lower case, no space",
         {u"content-type:text/html;charset=utf-8"},
         "content-type:text/html;charset=utf-8",
         "text/html",
         "utf-8",
         "text/html"},
        {"space before the colon", {u"Content-Type : text/html"}, nullptr, nullptr, nullptr, ""},
        {"quoted charset",
         {u"  Content-Type: text/html; charset=\"utf-8\""},
         "Content-Type: text/html; charset=\"utf-8\"",
         "text/html",
         "utf-8",
         "text/html"},
        {"no charset",
         {u"Content-Type: text/html; level=1"},
         "Content-Type: text/html; level=1",
         "text/html",
         "",
         "text/html"},
        {"two headers",
         {u"Content-Type: text/css", u"Server: x", u"Content-Type: text/html; charset=latin1"},
         "Content-Type: text/html; charset=latin1",
         "text/html",
         "latin1",
         "text/css"},
        {"empty value", {u"Content-Type:"}, "Content-Type:", "", "", ""},
    };
    for (const auto &c : cases) {
        ValEngineClass &engine = prepare(newJob({.lines = {u"x"}, .headers = c.headers}));
        engine.readContentTypeHeaders();
        // Turns an absent variable into the word "missing", so that absent and empty give
        // different strings in the comparisons below.
        auto variable = [&](const char16_t *name) {
            const StrStoreW *t = engine.variableText(name);
            return t ? u8(*t) : std::string("missing");
        };
        EXPECT_EQ(variable(u"httpheadercontenttype"), c.contentType ? c.contentType : "missing") << c.what;
        EXPECT_EQ(variable(u"httpheadermimetype"), c.mimeType ? c.mimeType : "missing") << c.what;
        EXPECT_EQ(variable(u"httpheadercharset"), c.charset ? c.charset : "missing") << c.what;
        // newJob sets an empty media type for these rows, so a value found here was taken from the
        // headers.
        EXPECT_EQ(u8(engine.jobArgs.job->shortText.view()), c.media) << c.what;
    }
}

// Compares the header findings of complete runs, each one present exactly once or not at all.
TEST_F(ContentTypeTest, FindingsAboutTheHeader)
{
    // The ids are the watched findings a row must produce; an empty list means none of them. A
    // header that is absent and one with an empty value both give the same two findings.
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> headers;
        std::initializer_list<int32_t> ids;
    } cases[] = {
        {"complete", {u"Content-Type: text/html; charset=utf-8"}, {}},
        {"no charset", {u"Content-Type: text/html"}, {2011021400}},
        {"no Content-Type", {u"Server: x"}, {2011021400, 2011021700}},
        {"empty Content-Type", {u"Content-Type:"}, {2011021400, 2011021700}},
        {"obsolete JavaScript type", {u"Content-Type: text/javascript; charset=utf-8"}, {2012090700}},
        {"experimental JavaScript type", {u"Content-Type: application/x-javascript; charset=utf-8"}, {2012090701}},
    };
    // Each row is tested against this whole list, so a watched finding that the row does not name
    // fails it too. The last id, the abort for a non-HTML type, is in no row and must therefore
    // stay out even where no type was given.
    const std::initializer_list<int32_t> watched = {2011021400, 2011021700, 2012090700, 2012090701, 2016040100};
    for (const auto &c : cases) {
        const int32_t result = run({.lines = {u"<p>x"}, .headers = c.headers});
        for (int32_t id : watched) {
            const bool wanted = std::find(c.ids.begin(), c.ids.end(), id) != c.ids.end();
            EXPECT_EQ(countWithId(result, id), wanted ? 1 : 0) << c.what << " " << id;
        }
    }
    const ListedFinding noCharset =
        findingWithId(run({.lines = {u"<p>x"}, .headers = {u"Content-Type: text/html"}}), 2011021400);
    EXPECT_EQ(noCharset.type, msgtype::kComment);
    // Calling rfind with position 0 tests for a prefix: it returns 0 when the text begins with
    // these words. What follows "Note: " is left unchecked.
    EXPECT_EQ(noCharset.text.rfind("A document charset (encoding) was not provided in the HTTP headers for this "
                                   "document. It is recommended that a charset be specified in the HTTP headers. The "
                                   "\"Content-Type\" HTTP header that was given was \"Content-Type: text/html\" with "
                                   "no charset. Note: ",
                                   0),
              0u)
        << noCharset.text;
    // A style sheet job, type 10, gets its own id for the missing charset, again as a comment.
    EXPECT_EQ(
        findingWithId(run({.type = 10, .lines = {u"p {}"}, .headers = {u"Content-Type: text/css"}}), 2011021702).type,
        msgtype::kComment);
}

// The document has an HTML DOCTYPE but the header says text/plain. The run must post a forced
// error, stop, and still write its summary.
TEST_F(ContentTypeTest, HtmlServedAsAnotherTypeIsAborted)
{
    // The DOCTYPE stands on the second line after an empty one, so the test also shows that the
    // look for HTML goes past an empty first line.
    const int32_t result =
        run({.lines = {u"", u"<!DOCTYPE html>", u"<p>x"}, .headers = {u"Content-Type: text/plain; charset=utf-8"}});
    const ListedFinding f = findingWithId(result, 2016040100);
    EXPECT_EQ(f.type, msgtype::kError);
    EXPECT_TRUE(f.forced);
    EXPECT_EQ(f.text, "Aborting validation because this document looks like HTML but was served with the non-HTML "
                      "Internet media type (MIME type) \"text/plain\". HTML documents should be delivered with "
                      "\"text/html\" (and XHTML with \"application/xhtml+xml\").");
    ValEngineClass &engine = *engineOf(result);
    // The stop bit and the summary bit are tested separately, because an aborted run must leave
    // both set.
    EXPECT_TRUE(engine.stateWord & enginestate::kStop);
    EXPECT_TRUE(engine.stateWord & enginestate::kSummaryWritten);

    // The counterpart: the same DOCTYPE served as text/html does not bring the abort.
    EXPECT_EQ(countWithId(run({.lines = {u"<!DOCTYPE html>"}, .headers = {u"Content-Type: text/html; charset=utf-8"}}),
                          2016040100),
              0);
}

// --- Set-up

using SetUpTest = EngineTest;

// Runs documents that set-up turns away next to near misses that it must accept, and looks at
// findings, their texts and the state word.
TEST_F(SetUpTest, RefusedDocuments)
{
    // A null text is not compared. The message export is recognised with this exact case and the
    // opening quote; changing either lets the document through. The VBScript refusal rests on the
    // extension, whatever its case, and quotes it as written, "VBS"; a media type given with the
    // job takes precedence over it. When the refused type came from a header, the message also
    // quotes that header.
    const struct {
        const char *what;
        JobSpec job;
        int32_t id; // 0: not refused
        const char *text;
    } cases[] = {
        {"message export", {.lines = {u"Validator message export for \"page.html\""}}, 2016020200, nullptr},
        {"export in lower case", {.lines = {u"validator message export for \"page.html\""}}, 0, nullptr},
        {"export without quote", {.lines = {u"Validator message export for page.html"}}, 0, nullptr},
        {"csv header alone", {.lines = {u"linenum,charnum"}}, 0, nullptr},
        {"empty JSON", {.type = 19, .lines = {}}, 2008071000, "Source document is empty."},
        {"media type not checked",
         {.mediaType = u"image/png", .lines = {u"x"}},
         2008061800,
         "Cannot check documents of type \"image/png\"."},
        {"media type from the header",
         {.lines = {u"x"}, .headers = {u"Content-Type: application/pdf"}},
         2008061800,
         "Cannot check documents of type \"application/pdf\". The \"Content-Type\" HTTP header that was given was "
         "\"Content-Type: application/pdf\"."},
        {"VBScript",
         {.fileName = u"/d/a.VBS", .lines = {u"x"}},
         2011030802,
         "Cannot check VBScript documents (\"VBS\" file extension)."},
        {"VBScript with a media type",
         {.fileName = u"/d/a.vbs", .mediaType = u"text/html", .lines = {u"x"}},
         0,
         nullptr},
        {"svg is readable", {.mediaType = u"image/svg+xml", .lines = {u"<svg/>"}}, 0, nullptr},
    };
    // Each row is checked against every refusal id, so a document refused for the wrong reason
    // fails as well as one not refused.
    const std::initializer_list<int32_t> refusals = {2016020200, 2008071000, 2008061800, 2011030802};
    for (const auto &c : cases) {
        const int32_t result = run(c.job);
        ValEngineClass &engine = *engineOf(result);
        for (int32_t id : refusals)
            EXPECT_EQ(countWithId(result, id), id == c.id ? 1 : 0) << c.what << " " << id;
        if (c.text) {
            EXPECT_EQ(findingWithId(result, c.id).text, c.text) << c.what;
        }
        // A refusal writes the summary at once; an HTML document that is read, at its end.
        EXPECT_EQ(engine.stateWord & enginestate::kSummaryWritten, enginestate::kSummaryWritten) << c.what;
        EXPECT_EQ(countWithId(result, 2014071800), 0) << "no JSON check after a refusal";
    }
}

// Uses a user function as a probe: it leaves a trace in $log when the end of the validation is
// reached.
TEST_F(SetUpTest, RefusedDocumentsSkipTheFinish)
{
    // The function creates $log by appending to it, so "missing" means that it did not run. An
    // empty document is refused and gives "missing"; a document that is read gives "ended".
    giveProgram(9, u"function onEndedValidation() { $log[] = \"ended\"; }");
    EXPECT_EQ(strings(*engineOf(run({.lines = {}})), u"log"), "missing");
    EXPECT_EQ(strings(*engineOf(run({.lines = {u"<p>x"}})), u"log"), "ended");
}

// The mode needs three things at once: the validator's option, a .cfm or .cfml extension in any
// case, and a job without HTTP headers. The first and third rows differ only in their header.
TEST_F(SetUpTest, ColdFusionMode)
{
    const struct {
        const char16_t *fileName;
        std::initializer_list<std::u16string_view> headers;
        bool mode;
    } cases[] = {{u"/d/a.cfm", {}, true},
                 {u"/d/a.CFML", {}, true},
                 {u"/d/a.cfm", {u"Server: x"}, false},
                 {u"/d/a.html", {}, false}};
    // Set once for all rows, so the differences between them come from the file name and the
    // headers.
    VTLSetFlag(validator, 1000, 0x200000, 1);
    for (const auto &c : cases) {
        const int32_t result = run({.fileName = c.fileName, .lines = {u"<p>x"}, .headers = c.headers});
        EXPECT_EQ(engineOf(result)->option(optflag::kColdFusion), c.mode) << u8(c.fileName);
    }
    // Two of the runs ended with the engine's option off, yet the validator's flag is still on: a
    // job changes the options of its own engine, not the validator's.
    EXPECT_EQ(VTLGetFlag(validator, 1000, 0x200000), 1);
}

// --- HTTP stage

TEST_F(SetUpTest, StateWordFromOptionsAndJobFlags)
{
    // Turns on the four options behind the request bits, so that a bit found clear further down
    // was cleared by a job flag and not by its option.
    for (const auto &[group, mask] : {std::pair{1032, 0x10000u}, {1030, 1u}, {1031, 1u}, {1029, 1u}})
        VTLSetFlag(validator, group, mask, 1);
    // Used as a mask, so that other bits the run leaves in the state word do not disturb the
    // comparison.
    const uint32_t requested = enginestate::kJavaScriptCheckerRequested | enginestate::kNsgmlsRequested |
                               enginestate::kPhpRequested | enginestate::kTidyRequested;
    EXPECT_EQ(engineOf(run({.lines = {u"<p>x"}}))->stateWord & requested, requested);
    // Each job flag withdraws one request for that job. For 0x400000 the expected value is the
    // mask without kTidyRequested, which also proves that the other three requests remain.
    const struct {
        uint32_t jobFlag, cleared;
    } cases[] = {{0x10000000, enginestate::kJavaScriptCheckerRequested},
                 {0x4000000, enginestate::kNsgmlsRequested},
                 {0x8000000, enginestate::kPhpRequested},
                 {0x400000, enginestate::kTidyRequested}};
    for (const auto &c : cases)
        EXPECT_EQ(engineOf(run({.jobFlags = c.jobFlag, .lines = {u"<p>x"}}))->stateWord & requested,
                  requested & ~c.cleared)
            << std::hex << c.jobFlag;
}

// --- DOCTYPE support and spelling

using DocTypeSupportTest = EngineTest;

// Asks isDocTypeSupported on engines that are prepared but not run. True means that the engine's
// own checks can handle the document.
TEST_F(DocTypeSupportTest, OwnChecksOrNsgmls)
{
    // The lists work in opposite directions. An SGML DOCTYPE that matches its list is unsupported,
    // while an XML document is supported only if something in it matches a keep list. Matching
    // ignores case and leading blanks, and a DOCTYPE may continue on the next line, but one that
    // begins inside a line is passed over. In the style sheet row the xsl:stylesheet line decides
    // before the later svg line, which would have matched.
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> lines;
        bool useLists;
        bool supported;
    } cases[] = {
        {"plain HTML5", {u"<!DOCTYPE html>", u"<p>x"}, true, true},
        {"unsupported DOCTYPE", {u"  <!doctype HTML PUBLIC", u"  \"-//W3C//DTD HTML 3.2 Final//EN\">"}, true, false},
        {"DOCTYPE inside a line", {u"<p>x <!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">"}, true, true},
        {"XML without lists", {u"<?xml version=\"1.0\"?>", u"<svg/>"}, false, false},
        {"XML with a line start", {u"<?xml version=\"1.0\"?>", u"  <SVG xmlns=\"x\">"}, true, true},
        {"XML with a DOCTYPE", {u"<?xml version=\"1.0\"?>", u"<!DOCTYPE math SYSTEM \"mathml.dtd\">"}, true, true},
        {"XML style sheet", {u"<?xml version=\"1.0\"?>", u"<xsl:stylesheet version=\"1.0\">", u"<svg>"}, true, false},
        {"XML with nothing listed", {u"<?xml version=\"1.0\"?>", u"<other/>"}, true, false},
    };
    for (const auto &c : cases) {
        // The lists belong to the validator's configuration, which all rows share, so the entries
        // of the row before must be removed. Otherwise the row without lists would find them, and
        // its svg element would count as supported.
        store().sgmlDoctypeList.clear();
        store().xmlDoctypeKeepList.clear();
        store().xmlLineKeepList.clear();
        if (c.useLists) {
            store().sgmlDoctypeList.add(u"html 3.2", 0);
            store().xmlDoctypeKeepList.add(u"MathML", 0);
            store().xmlLineKeepList.add(u"<svg", 0);
        }
        ValEngineClass &engine = prepare(newTextJob(6, c.lines));
        EXPECT_EQ(engine.isDocTypeSupported(), c.supported) << c.what;
    }
}

// Follows an unsupported DOCTYPE through a complete run: the state bits, the finding, and spelling
// turned off.
TEST_F(DocTypeSupportTest, UnsupportedDocumentsGoToNsgmlsWithoutSpelling)
{
    if (landlockAbi() < 1)
        GTEST_SKIP() << "this kernel offers no Landlock: no document type goes to nsgmls unasked";
    // The entry that makes the DOCTYPE below unsupported; the same lines are then run a second
    // time with a job flag that skips the test.
    store().sgmlDoctypeList.add(u"HTML 3.2", 0);
    const std::initializer_list<std::u16string_view> lines = {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">",
                                                              u"<p>x"};
    const int32_t result = run({.lines = lines});
    ValEngineClass &engine = *engineOf(result);
    // The three bits belong together: own checks off, nsgmls requested, and nsgmls alone in
    // charge. Comparing with the whole mask fails if one of them is absent.
    const uint32_t nsgmls = enginestate::kNotOwnChecks | enginestate::kNsgmlsRequested | enginestate::kNsgmlsOnly;
    EXPECT_EQ(engine.stateWord & nsgmls, nsgmls);
    EXPECT_EQ(countWithId(result, 2006072400), 1);
    EXPECT_EQ(findingWithId(result, 2006072400).text,
              "This document type is not supported by Vantrel's own validation engine so nsgmls is being used for "
              "validation (if a DTD is available) or for parsing (if no DTD).");
    EXPECT_FALSE(engine.spellingOn);
    // With spelling off, the list of misspelled words is not created at all, so code that reads it
    // has to expect null.
    EXPECT_EQ(engine.reports.words.misspelledWords, nullptr);

    // The job may skip the test.
    const int32_t skipped = run({.jobFlags2 = 0x10, .lines = lines});
    // With jobFlags2 0x10 the same lines bring no finding and keep spelling on, so both effects
    // above come from the DOCTYPE test.
    EXPECT_EQ(countWithId(skipped, 2006072400), 0);
    EXPECT_TRUE(engineOf(skipped)->spellingOn);
}

// A job of type 9 must check spelling even when the validator's options say otherwise, and must do
// so without changing the validator.
TEST_F(DocTypeSupportTest, SpellCheckJobsTurnSpellingOn)
{
    // With these three options off, an ordinary HTML job runs without spelling. That is the state
    // the spell-check job has to override.
    for (const auto &[group, mask] : {std::pair{1000, 0x2000000u}, {1000, 0x8000000u}, {1035, 0x40u}})
        VTLSetFlag(validator, group, mask, 0);
    EXPECT_FALSE(engineOf(run({.lines = {u"<p>x"}}))->spellingOn);
    ValEngineClass &engine = *engineOf(run({.type = 9, .lines = {u"<p>x"}}));
    EXPECT_TRUE(engine.spellingOn);
    // The job's engine has each option on, while the validator still reports 0 for it.
    for (const auto &[group, mask] : {std::pair{1000, 0x2000000u}, {1000, 0x8000000u}, {1035, 0x40u}}) {
        EXPECT_TRUE(engine.option(group, mask)) << group << "/" << std::hex << mask;
        EXPECT_EQ(VTLGetFlag(validator, group, mask), 0);
    }
    // The list exists although no misspelled word was found: null stands for spelling off, an
    // empty list for nothing found.
    ASSERT_NE(engine.reports.words.misspelledWords, nullptr);
    EXPECT_EQ(engine.reports.words.misspelledCount, 0);
}

// The list of repeated words depends on its own option: created and empty when the option is on,
// null when it is off.
TEST_F(DocTypeSupportTest, RepeatedWordsListFollowsItsOption)
{
    VTLSetFlag(validator, 1035, 0x20, 1);
    ValEngineClass &with = *engineOf(run({.lines = {u"<p>x"}}));
    // Makes sure that spelling is on first, since a null list could otherwise be due to that and
    // not to the option under test.
    ASSERT_TRUE(with.spellingOn);
    EXPECT_NE(with.reports.words.repeatedWords, nullptr);
    EXPECT_EQ(with.reports.words.repeatedCount, 0);
    VTLSetFlag(validator, 1035, 0x20, 0);
    EXPECT_EQ(engineOf(run({.lines = {u"<p>x"}}))->reports.words.repeatedWords, nullptr);
}

} // namespace
} // namespace vtl::test
