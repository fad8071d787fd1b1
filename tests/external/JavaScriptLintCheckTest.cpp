// JavaScript Lint in validations (our program on acorn, and a stand-in for report lines it never
// writes), and the launch that decides which JavaScript checkers read a document.
#include "CheckerTestUtil.h"
#include "FakeChecker.h"
#include "platform/settings/EnvironmentScope.h"

#include "external/JavaScriptLintCheck.h"

#include <algorithm>
#include <filesystem>

namespace vtl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

// The u prefix on the first literal makes the whole concatenation a char16_t string, so the narrow
// literals of VANTREL_BINARY_DIR and "/bin/jsl" join at compile time with no conversion at run
// time.
const char16_t *const kJavaScriptLintPath = u"" VANTREL_BINARY_DIR "/bin/jsl";

// Each test names the program to run and then reads the findings through posted(). The expected
// strings give the kind, line:column, the text with its label and, where ids are on, the message
// id in brackets; -1 means that the finding has no line or no column.
class JavaScriptLintCheckTest : public CheckerTest {
protected:
    // JavaScript Lint chosen (with ids and lint warnings shown), JSHint not, run from the program.
    void useJavaScriptLint(const char16_t *program)
    {
        setOption(options(), optflag::kJSHint, false);
        // Writes the whole option word, the on-request choice included. Tests that clear single
        // options of JavaScript Lint must therefore do it after this call, because a later call
        // turns them on again.
        setOptionWord(options(), VTL_VF_JAVASCRIPT_LINT, 0x3FFF0000);
        options().javaScriptLint.programPath = program;
    }

    // A document given as its own file.
    int32_t runFile(const std::string &path, const std::string &bytes = "x = 1\n")
    {
        // The qualifier is needed: this method hides the one of the base class, and an unqualified
        // call would come back here without end.
        return CheckerTest::runFile(path, bytes);
    }
};

TEST_F(JavaScriptLintCheckTest, ReadsAJavaScriptDocumentAlone)
{
    useJavaScriptLint(kJavaScriptLintPath);
    // Columns count from 1. "x = 1" has five characters, so the semicolon is missed at column 6,
    // one past the end of the line; the switch without a default case is reported where it begins,
    // 2:1.
    int32_t result = run({.fileName = u"t.js", .lines = {u"x = 1", u"switch (x) { case 1: break; }"}});
    EXPECT_THAT(posted(result, "[JavaScript Lint]"),
                ElementsAre("warning 1:6 [JavaScript Lint] lint warning: missing semicolon [2008061000]",
                            "warning 2:1 [JavaScript Lint] lint warning: missing default case in switch statement "
                            "[2008082302]",
                            "comment -1:-1 [JavaScript Lint] 0 error(s), 2 warning(s) [2008082300]"));
    EXPECT_TRUE(posted(result, "[JSHint]").empty());
    EXPECT_TRUE(posted(result, "[JSLint]").empty());
    // Set by a run that worked. ARunThatFailsGivesOneError expects the opposite when the program
    // cannot start.
    EXPECT_TRUE(resultObject(result)->documentChecked);

    // Hiding the lint warnings leaves the program's own summary alone, so it still counts 2
    // warnings. A comment of the engine then accounts for the two that are gone.
    setOption(options(), optflag::kJavaScriptLintWarnings, false);
    result = run({.fileName = u"t.js", .lines = {u"x = 1", u"switch (x) { case 1: break; }"}});
    EXPECT_THAT(posted(result, "[JavaScript Lint]"),
                ElementsAre("comment -1:-1 [JavaScript Lint] 0 error(s), 2 warning(s) [2008082300]",
                            "comment -1:-1 [JavaScript Lint] 2 lint warnings were not shown because the option to "
                            "show JavaScript lint warnings is not enabled. [2007081403]"));
}

TEST_F(JavaScriptLintCheckTest, ReadsTheScriptsOfAnHtmlPageAtTheirPlaces)
{
    useJavaScriptLint(kJavaScriptLintPath);
    // Left on, this option would hold the program back from a page unless the engine state also
    // asked for it, as the on-request cases of TheLaunchChoosesTheCheckers show.
    setOption(options(), optflag::kJavaScriptLintOnRequest, false);
    const int32_t result =
        run({.lines = {u"<!DOCTYPE html><title>t</title>", u"<p>x</p><script>", u"var b = 1", u"</script>"}});
    EXPECT_THAT(posted(result, "[JavaScript Lint]"),
                ElementsAre("warning 3:10 [JavaScript Lint] lint warning: missing semicolon [2008061000]",
                            "comment -1:-1 [JavaScript Lint] 0 error(s), 1 warning(s) [2008082300]"));
}

TEST_F(JavaScriptLintCheckTest, ReportLinesByTheirFormAndIds)
{
    FakeChecker jsl(u"jsl");
    useJavaScriptLint(jsl.program.getString());
    const std::string page = jsl.dir.file("page.js");
    // The program names the document by the engine's copy, its last argument.
    jsl.script({"out JavaScript Lint 0.3.0 (JavaScript-C 1.5 2004-09-24)", "out Developed by Somebody", "out %ARGNAME%",
                "out ", "out %ARG%(0:5):warning: odd", "out %ARG%(x):lint warning: no number",
                "out %ARG% no parenthesis", "out /other/file.js(1:1):lint warning: use of label",
                "out /other/file.js(2:1):SyntaxError: x", "out %ARGUPPER%(3:1):SYNTAXERROR: Unexpected token",
                "out %ARG%(4:1):lint warning: parseInt missing radix parameter", "out %ARG%(0):can't open file",
                "out %ARG%(6:1):lint warning: not in the table",
                "out %ARG%(5:2)::: html error: script tag should be empty if a src attribute is specified",
                "out %ARG%(7:1):warning: function f does not always return a value", "out %ARG%(8:1):Something else",
                "out 1 error(s), 5 warning(s)"});
    // The tail common to both forms of the comment on other documents; the words before it change
    // between "2 messages were" and "1 message was".
    const std::string other = " for another document. JavaScript Lint will sometimes try to check other linked "
                              "JavaScript documents and Vantrel filters these messages out.";
    // The kind follows the words after the position: "lint warning" and "warning" give a warning,
    // SYNTAXERROR and "html error" an error, other text a message. The report line with %ARGUPPER%
    // and the capitals of SYNTAXERROR must still count as an error of this document.
    int32_t result = runFile(page);
    // Read after the run, which records the arguments, and before the next one, which replaces
    // them. The expected texts need this path because a report line that cannot be taken apart is
    // shown whole, path included.
    const std::string copy = jsl.arguments().back();
    // Ten characters are compared, the length of "~qmx_jobin"; the rest of the name is left open.
    EXPECT_EQ(std::filesystem::path(copy).filename().string().substr(0, 10), "~qmx_jobin");
    EXPECT_THAT(posted(result, "[JavaScript Lint]"),
                UnorderedElementsAre(
                    "comment -1:-1 [JavaScript Lint] JavaScript Lint 0.3.0 (JavaScript-C 1.5 2004-09-24) "
                    "[2007081302]",
                    "comment -1:-1 [JavaScript Lint] Developed by Somebody [2007081301]",
                    "warning -1:5 [JavaScript Lint] warning: odd",
                    "message -1:-1 [JavaScript Lint] (JavaScript lint message parse error) " + copy +
                        "(x):lint warning: no number",
                    "message -1:-1 [JavaScript Lint] (JavaScript lint message parse error) " + copy + " no parenthesis",
                    "error 3:1 [JavaScript Lint] SYNTAXERROR: Unexpected token",
                    "warning 4:1 [JavaScript Lint] lint warning: parseInt missing radix parameter - "
                    "parseInt(string, radix) [2007081401]",
                    "error -1:-1 [JavaScript Lint] " + copy + "(0):can't open file",
                    "warning 6:1 [JavaScript Lint] lint warning: not in the table",
                    "error 5:2 [JavaScript Lint] html error: script tag should be empty if a src attribute is "
                    "specified [2008092400]",
                    "warning 7:1 [JavaScript Lint] warning: function f does not always return a value "
                    "[2008082306]",
                    "message 8:1 [JavaScript Lint] Something else",
                    "comment -1:-1 [JavaScript Lint] 1 error(s), 5 warning(s) [2008082300]",
                    "comment -1:-1 [JavaScript Lint] 2 messages were not shown because they were" + other +
                        " [2007082000]"));

    // Without ids the summary loses its bracketed number, but the two comments about messages not
    // shown keep theirs.
    setOption(options(), optflag::kJavaScriptLintIds, false);
    setOption(options(), optflag::kJavaScriptLintWarnings, false);
    // The warning for /other/file.js could count as hidden for two reasons. It is counted once, as
    // a message for another document, so the comment on hidden lint warnings says 1 and not 2.
    jsl.script({"out %ARG%(4:1):lint warning: parseInt missing radix parameter", "out /other/file.js(1:1):warning: x",
                "out 0 error(s), 1 warning(s)"});
    result = runFile(page);
    EXPECT_THAT(posted(result, "[JavaScript Lint]"),
                ElementsAre("comment -1:-1 [JavaScript Lint] 0 error(s), 1 warning(s)",
                            "comment -1:-1 [JavaScript Lint] 1 lint warning was not shown because the option to show "
                            "JavaScript lint warnings is not enabled. [2007081403]",
                            "comment -1:-1 [JavaScript Lint] 1 message was not shown because it was" + other +
                                " [2007082000]"));
}

// The user's path, however odd, never reaches the program: the engine's copy of the text does.
TEST_F(JavaScriptLintCheckTest, TheProgramReadsTheEnginesCopyOfAFile)
{
    FakeChecker jsl(u"jsl");
    useJavaScriptLint(jsl.program.getString());
    // Blanks and parentheses are the awkward case for a report that puts the position in
    // parentheses right after the path. The folder must exist before the page is written, since
    // opening a file for writing creates no folder.
    std::filesystem::create_directory(jsl.dir.file("a (b)"));
    const std::string page = jsl.dir.file("a (b)/pa ge.js");
    jsl.script({"out %ARG%(1:6):lint warning: missing semicolon"});
    const int32_t result = runFile(page);
    const std::vector<std::string> arguments = jsl.arguments();
    // Stops the test here if the program got no arguments; end() - 1 and back() below are
    // undefined on an empty vector.
    ASSERT_FALSE(arguments.empty());
    // The output format makes the program write path(line:column):prefix: message, the form that
    // the scripted report lines of these tests copy. The last word is left out because it is the
    // path of the copy, checked on its own below.
    EXPECT_THAT(std::vector(arguments.begin(), arguments.end() - 1),
                ElementsAre("-nologo", "-nofilelisting", "-nocontext", "-output-format",
                            "__FILE__(__LINE__:__COL__):__ERROR_PREFIX__: __ERROR_MSG__", "--process"));
    EXPECT_EQ(std::filesystem::path(arguments.back()).parent_path().string(), u8(state().temporaryFolder()));
    // The copy is not the file byte for byte: the "\n" that runFile wrote comes out as "\r\n", the
    // line end the engine gives its copy.
    EXPECT_EQ(jsl.lastArgumentFile(), "x = 1\r\n");
    // A job run again loads its file again, and its new text makes a new copy.
    const std::u16string name = fromUtf8(page);
    const int32_t job = newJob({.fileName = name.c_str(), .lines = {}});
    // With source kind 1 the text comes from the file named in the job, which is why the job was
    // made without lines.
    VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
    for (const std::string text : {"a = 1\n", "b = 2\n"}) {
        // The unnamed stream is destroyed at the end of this statement, so the new text is flushed
        // and the file closed before the job reads it.
        std::ofstream(page) << text;
        EXPECT_GE(VTLRunJob(nullptr, validator, job, 0), 0);
        // The first five characters are the text without its "\n": "a = 1\n" must arrive as "a =
        // 1\r\n". Finding the old text here would mean that the copy of the earlier run was used
        // again.
        EXPECT_EQ(jsl.lastArgumentFile(), text.substr(0, 5) + "\r\n");
    }
    // This is the result of the first run, read after two more runs to show that they did not
    // change it.
    EXPECT_THAT(posted(result, "[JavaScript Lint]"),
                ElementsAre("warning 1:6 [JavaScript Lint] lint warning: missing semicolon [2008061000]"));
}

TEST_F(JavaScriptLintCheckTest, ARunThatFailsGivesOneError)
{
    FakeChecker jsl(u"jsl");
    // Adding to the path of a program that exists gives a name in the same folder that no file
    // has, so the start itself fails.
    StrStoreW missing(jsl.program);
    missing << u".missing";
    useJavaScriptLint(missing.getString());
    int32_t result = run({.fileName = u"t.js", .lines = {u"x"}});
    // Searched by its first words because this error carries no [JavaScript Lint] label; the
    // search by label further down must find nothing.
    std::vector<std::string> lines = posted(result, "An error occurred");
    ASSERT_EQ(lines.size(), 1u);
    // Compared only up to the code, since the words after it give the reason for the failed start.
    EXPECT_THAT(lines[0],
                StartsWith("error -1:-1 An error occurred trying to run JavaScript Lint. Error: 2005052003: "));
    EXPECT_THAT(posted(result, "[JavaScript Lint]"), IsEmpty());
    EXPECT_FALSE(resultObject(result)->documentChecked);

    useJavaScriptLint(jsl.program.getString());
    jsl.script({"out never read", "sleep 20000"});
    // With no time allowed, the sleeping program cannot finish first, so the run ends by its
    // timeout. Code 2005052004 tells this from the failed start above, 2005052003.
    options().javaScriptLint.timeout = 0;
    result = run({.fileName = u"t.js", .lines = {u"x"}});
    EXPECT_THAT(posted(result, "An error occurred"),
                ElementsAre("error -1:-1 An error occurred trying to run JavaScript Lint. Error: 2005052004: The "
                            "JavaScript linter timed out. Therefore, the JavaScript linter results will not be "
                            "available. The timeout is currently set to 0 seconds."));
}

// Which checkers the launch starts, for each kind of document, choice and engine state.
TEST_F(JavaScriptLintCheckTest, TheLaunchChoosesTheCheckers)
{
    FakeChecker jsl(u"jsl");
    FakeChecker node(u"node");
    EnvironmentScope env;
    // JSHint and JSLint run under Node.js, which is looked up on PATH, so this puts the fake one
    // in their way. JavaScript Lint is found by its configured path instead.
    env.set("PATH", node.dir.path().string());
    // Bits of the chosen column of this table, with no meaning to the engine.
    constexpr uint32_t H = 0x1, L = 0x2, J = 0x4;
    // For a page with JavaScript Lint chosen, state 0 starts nothing, 0x800 or 0x8000 starts it,
    // and 0x2000 beside 0x800 stops it again. With onRequest set, 0x800 alone is not enough; it
    // takes 0x1000 or 0x20 beside it. A script with nothing chosen falls back to JSHint.
    struct Case {
        const char *what;
        bool script;
        uint32_t chosen;
        uint32_t state;
        bool onRequest;
        const char *started; // JSHint, JSLint, JavaScript Lint
    } const cases[] = {
        {"script, none chosen", true, 0, 0, false, "H"},
        {"script, JavaScript Lint", true, J, 0, false, "J"},
        {"script, JSLint", true, L, 0, false, "L"},
        {"script, JSLint and JavaScript Lint", true, L | J, 0, false, "LJ"},
        {"script, all", true, H | L | J, 0, false, "HLJ"},
        {"page, all", false, H | L | J, 0x800, false, "J"},
        {"page, asked for by no one", false, J, 0, false, ""},
        {"page, asked for by a program", false, J, 0x8000, false, "J"},
        {"page, nsgmls mode", false, J, 0x800 | 0x2000, false, ""},
        {"page, only on request", false, J, 0x800, true, ""},
        {"page, on request, requested", false, J, 0x800 | 0x1000, true, "J"},
        {"page, on request, not own checks", false, J, 0x800 | 0x20, true, "J"},
        // The one-checker modes set the whole-document mode on a page too: JSHint and JSLint read a
        // script alone.
        {"page, one-checker mode", false, H | L | J, enginestate::kLintWholeDocument, false, "J"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The record outlives a case. Left in place, it would make jsl.ran() true in the next case
        // even if the program had not started.
        std::filesystem::remove(u8(jsl.program) + ".record");
        // Turns JavaScript Lint and its on-request option on again for each case, so the lines
        // below have only to clear what the case does not want.
        useJavaScriptLint(jsl.program.getString());
        setOption(options(), optflag::kJSHint, c.chosen & H);
        setOption(options(), optflag::kJSLint, c.chosen & L);
        if (!(c.chosen & J))
            setOption(options(), optflag::kJavaScriptLint, false);
        if (!c.onRequest)
            setOption(options(), optflag::kJavaScriptLintOnRequest, false);
        RecordingCheckHost host;
        attach(host, {.fileName = c.script ? u"t.js" : u"t.html", .lines = {u"x"}});
        host.kind = c.script ? dockind::kJavaScript : dockind::kHtml;
        // Set after attach and right before the launch, so that the launch decides on the values
        // of the table. A script also gets the whole-document mode, which a page has just in the
        // one-checker case.
        host.state = c.state | (c.script ? enginestate::kLintWholeDocument : 0);
        startJavaScriptLinters(host);
        std::string started;
        if (host.jsHint)
            started += "H";
        if (host.jsLint)
            started += "L";
        // JSHint and JSLint are recognised by the run records they leave on the host, JavaScript
        // Lint by the file its fake program writes. This counts on that program having run by the
        // time startJavaScriptLinters returns.
        if (jsl.ran())
            started += "J";
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(host.javaScriptLintRead, jsl.ran());
    }
}

// With the shipped configuration, where the script element's program asks for JavaScript Lint
// (engine flag 0x1000): on request only, a page runs it when it has a script; the nsgmls mode
// runs no JavaScript checker.
TEST_F(JavaScriptLintCheckTest, AScriptElementAsksForJavaScriptLint)
{
    // Takes the place of the validator from the fixture and must come first, because the options
    // set below are meant for this one.
    validator = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
    ASSERT_GE(validator, 0);
    FakeChecker jsl(u"jsl");
    FakeChecker nsgmls(u"onsgmls");
    FakeChecker node(u"node");
    EnvironmentScope env;
    env.set("PATH", node.dir.path().string());
    useJavaScriptLint(jsl.program.getString());
    setOption(options(), optflag::kJavaScriptLintOnRequest);
    options().nsgmls.programPath = nsgmls.program.getString();
    // The mode becomes the job's configuration index. At -1 the script element decides whether
    // JavaScript Lint runs; at 8 onsgmls runs instead, even though the page has a script.
    const struct {
        const char *what;
        bool script;
        int32_t mode;
        bool lintRan;
        bool nsgmlsRan;
    } cases[] = {
        {"page with a script", true, -1, true, false},
        {"page without one", false, -1, false, false},
        {"nsgmls mode", true, 8, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const FakeChecker *fake : {&jsl, &nsgmls})
            std::filesystem::remove(u8(fake->program) + ".record");
        // The two pages differ in their third line alone, so a difference in what runs at the same
        // mode can come only from the script element.
        const int32_t job =
            newTextJob(VTL_JOB_VALIDATE, {u"<!DOCTYPE html>", u"<html lang=\"en\"><head><title>t</title></head><body>",
                                          c.script ? u"<script>var a = 1</script>" : u"<p>x</p>", u"</body></html>"});
        VTLSetInteger(job, VTL_JI_CONFIG_INDEX, c.mode);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        ASSERT_GE(result, 0);
        EXPECT_EQ(jsl.ran(), c.lintRan);
        EXPECT_EQ(nsgmls.ran(), c.nsgmlsRan);
        // These two read JavaScript documents alone, so a page must leave both without a check,
        // whether it has a script or not.
        EXPECT_FALSE(engineOf(result)->jsHintCheck);
        EXPECT_FALSE(engineOf(result)->jsLintCheck);
    }
}

} // namespace
} // namespace vtl::test
