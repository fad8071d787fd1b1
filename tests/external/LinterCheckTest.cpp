// JSHint and JSLint in validations of JavaScript documents: the real linters under Node.js, and a
// stand-in Node.js for the report lines, failures and command lines the real ones do not show.
#include "CheckerTestUtil.h"
#include "FakeChecker.h"
#include "platform/settings/EnvironmentScope.h"

#include "core/OutsideLinks.h"
#include "external/LinterCheck.h"

#include <filesystem>

namespace vtl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Tests that call fakeNode control each report line. The others run the real linters, so their
// expected texts hold for the editions installed with the program, such as the JSLint edition
// named in one of them.
class LinterCheckTest : public CheckerTest {
protected:
    // The linters chosen: JSHint (1042 mask 1), JSLint (1037 mask 1); JavaScript Lint off.
    void choose(bool jsHint, bool jsLint)
    {
        setOption(options(), optflag::kJSHint, jsHint);
        setOption(options(), optflag::kJSLint, jsLint);
        // Kept off so that the Node.js linters are alone in the result. Choosing neither of them
        // does not mean that none runs: JSHint then steps in.
        setOption(options(), optflag::kJavaScriptLint, false);
    }

    // Node.js is the stand-in from now on (the engine finds it on PATH), printing these lines.
    FakeChecker &fakeNode(std::initializer_list<std::string> commands)
    {
        // The fake program is made and put on PATH once; later calls in the same test just give it
        // new lines. The reference returned stays good until the fixture is destroyed.
        if (!node) {
            node = std::make_unique<FakeChecker>(u"node");
            env.set("PATH", node->dir.path().string());
        }
        node->script(commands);
        return *node;
    }

    int32_t lint(std::initializer_list<std::u16string_view> lines)
    {
        // The .js name makes this a JavaScript document, the kind JSHint and JSLint read.
        return run({.fileName = u"t.js", .lines = lines});
    }

    // The findings of the linter with their highlighted lengths.
    static std::vector<std::string> withLengths(int32_t result, const std::string &label)
    {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start, so the label is tested as a prefix
        // and not searched for further on in the text.
        for (const ListedFinding &f : findings(result))
            if (f.text.rfind(label, 0) == 0)
                out.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) + "+" + std::to_string(f.length) +
                              " " + f.text);
        return out;
    }

    EnvironmentScope env;
    // Empty until fakeNode is called, which leaves PATH as it was for tests that want the real
    // Node.js.
    std::unique_ptr<FakeChecker> node;
};

TEST_F(LinterCheckTest, JSHintIsTheLinterWhenNoneIsChosen)
{
    choose(false, false);
    // The first semicolon of "var a = 1;;" is at column 10 and the needless one at column 11,
    // highlighted with length 1.
    int32_t result = lint({u"var a = 1;;"});
    EXPECT_THAT(posted(result, "[JSHint]"),
                ElementsAre("warning 1:11 [JSHint] Warning: Unnecessary semicolon. [2016011200]"));
    EXPECT_THAT(withLengths(result, "[JSHint]"), ElementsAre("1:11+1 [JSHint] Warning: Unnecessary semicolon."));
    // A document without findings still gets a comment, so that silence cannot be taken for a
    // linter that did not run.
    result = lint({u"var x = 1;"});
    EXPECT_THAT(posted(result, "[JSHint]"), ElementsAre("comment -1:-1 [JSHint] No messages. [2015091101]"));
    EXPECT_TRUE(resultObject(result)->documentChecked);
}

TEST_F(LinterCheckTest, JSLintAloneReportsItsEditionAndRewritesWhatItKnows)
{
    choose(false, true);
    // In the second line "for" begins at column 1 and "++" at column 21, the two places expected
    // below. The call of document.write gives no finding with the options in force.
    const int32_t result = lint({u"var i;", u"for (i = 0; i < 3; i++) {", u"    document.write(\"x\");", u"}"});
    const std::string forNote =
        " JSLint recommends avoiding 'for' loops and instead using every(), forEach(), map(), etc.";
    EXPECT_THAT(
        posted(result, "[JSLint]"),
        UnorderedElementsAre("comment -1:-1 [JSLint] JSLint edition 2018-11-28 [2015091702]",
                             "warning 2:1 [JSLint] Warning: Unexpected 'for'." + forNote + " [2015111303]",
                             ::testing::StartsWith("warning 2:21 [JSLint] Recommendation: Expected '+= 1' and instead "
                                                   "saw '++'. JSLint discourages")));
    // The length of 3 covers the word "for" in the document; the note added to the message has no
    // part in it.
    EXPECT_THAT(withLengths(result, "[JSLint] Warning"),
                ElementsAre("2:1+3 [JSLint] Warning: Unexpected 'for'." + forNote));
    EXPECT_TRUE(posted(result, "[JSHint]").empty());
}

TEST_F(LinterCheckTest, ANodeThatCannotStartGivesOneError)
{
    choose(true, false);
    TempDir empty;
    // The empty folder becomes the whole PATH, so no Node.js can be found, not even a real one
    // installed on the machine.
    env.set("PATH", empty.path().string());
    const int32_t result = lint({u"var a = 1;;"});
    const std::vector<std::string> lines = posted(result, "[JSHint]");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::StartsWith("error -1:-1 [JSHint] An error occurred trying to run JSHint. Error: "
                                                "2005052003: The program could not be started: "));
    // The size asserted above also makes sure that there is a first finding to look at. The check
    // relies on the error being listed first.
    EXPECT_TRUE(findings(result)[0].forced);
}

TEST_F(LinterCheckTest, TheErrorOutputIsReadWhenTheReportIsEmpty)
{
    choose(true, false);
    // Nothing goes to the standard output here, so the error output is read in its place. Its line
    // beginning with "Error:" becomes an error, the other one is dropped, and the comment for an
    // empty report is still added.
    fakeNode({"err Error: Cannot read file x", "err some other line"});
    const int32_t result = lint({u"x"});
    EXPECT_THAT(posted(result, "[JSHint]"), ElementsAre("error -1:-1 [JSHint] Error: Cannot read file x",
                                                        "comment -1:-1 [JSHint] No messages. [2015091101]"));
}

TEST_F(LinterCheckTest, ReportLinesAreReadByTheirHead)
{
    choose(true, false);
    fakeNode({"out error, line 3, char 5:X", "out no colon here", "out ", "out error, line 0, char 5:Y",
              "out comment, line 2, char -3:a comment", "out other, line 1:odd head",
              "out error, line 1, char 11:Expected 'x' and saw 'bar'.", "out Input Error, line 1, char 1:bad input",
              "out error, line 1, char 11:Use '===' to compare with 'null'."});
    // The text matters for the lengths: "bar" begins at 1:11, so the message that quotes 'bar' for
    // that place gets length 3. The message about '===' names the same place, where no such
    // operator stands, and gets none.
    const int32_t result = lint({u"var foo = bar;", u"", u"    x = 1;"});
    EXPECT_THAT(withLengths(result, "[JSHint]"),
                UnorderedElementsAre("3:5+-1 [JSHint] Problem: X",
                                     "-1:-1+-1 [JSHint] (JSHint message parse error) no colon here",
                                     "-1:5+-1 [JSHint] Problem: Y", "-1:-1+-1 [JSHint] a comment",
                                     "1:-1+-1 [JSHint] (JSHint message parse error) other, line 1:odd head",
                                     "1:11+3 [JSHint] Problem: Expected 'x' and saw 'bar'.",
                                     "1:1+-1 [JSHint] Input Error: bad input",
                                     "1:11+-1 [JSHint] Recommendation: Use '===' to compare with 'null'."));
    EXPECT_THAT(posted(result, "[JSHint] Problem: X"), ElementsAre("error 3:5 [JSHint] Problem: X"));
    // Both lines that could not be parsed are expected, but the kind is checked on the first
    // alone.
    EXPECT_THAT(posted(result, "[JSHint] (JSHint"), ElementsAre(::testing::StartsWith("message "), ::testing::_));
}

TEST_F(LinterCheckTest, JSHintRewritesTheMessagesItKnowsOnlyWhenAskedTo)
{
    choose(true, false);
    // The same lines serve both runs of this test, with the rewriting first on and then off. The
    // one without a char part, "implied global", must keep its line and have no column, 3:-1.
    fakeNode({"out error, line 1, char 5:Forgotten 'debugger' statement?",
              "out error, line 1, char 7:Use '===' to compare with 'null'.",
              "out error, line 2, char 1:document.write can be a form of eval.",
              "out comment, line 1, char 1:unused variable: a", "out comment, line 3:implied global: b",
              "out error, line 1, char 1:['x'] is better written in dot notation."});
    const std::vector<std::u16string_view> page = {u"a = b == null;", u"document.write(1);", u"b = 2;"};
    // The lines are passed one by one because the parameter is an initializer list, which a vector
    // does not convert to.
    int32_t result = run({.fileName = u"t.js", .lines = {page[0], page[1], page[2]}});
    EXPECT_THAT(
        posted(result, "[JSHint]"),
        UnorderedElementsAre("warning 1:5 [JSHint] Warning: Forgotten 'debugger' statement? Note: You can disable this "
                             "message with /*jshint -W087 */. [2016010700]",
                             "warning 1:7 [JSHint] Recommendation: Use '===' to compare with 'null'. [2015122201]",
                             "warning 2:1 [JSHint] Warning: document.write can be a form of eval. Visit " +
                                 u8(outsidelink::kDocumentWriteHelp) + " for more information. [2015110201]",
                             "warning 1:1 [JSHint] unused variable: a [2015103000]",
                             "warning 3:-1 [JSHint] implied global: b [2015110200]",
                             "warning 1:1 [JSHint] Recommendation: ['x'] is better written in dot notation. This "
                             "message highlights an unnecessarily verbose and potentially confusing piece of code, but "
                             "the code will still work. [2015121000]"));
    // Two findings start with "Recommendation", hence Contains. The length is 2 because "=="
    // stands at column 7 of "a = b == null;", although the message itself quotes the longer '==='.
    EXPECT_THAT(withLengths(result, "[JSHint] Rec"), ::testing::Contains(::testing::StartsWith("1:7+2 ")));
    // 14 is the length of "document.write", highlighted from the start of the second line.
    EXPECT_THAT(withLengths(result, "[JSHint] Warning: document"), ElementsAre(::testing::StartsWith("2:1+14 ")));

    // Without rewriting, the message about '===' goes back to an error headed "Problem:" with no
    // id, and the unused variable to a comment without a place. The highlight of length 2 must
    // stay, as it does not depend on this option.
    setOption(options(), optflag::kImproveJSHintMessages, false);
    result = run({.fileName = u"t.js", .lines = {page[0], page[1], page[2]}});
    EXPECT_THAT(posted(result, "[JSHint] Problem: Use"),
                ElementsAre("error 1:7 [JSHint] Problem: Use '===' to compare with 'null'."));
    EXPECT_THAT(withLengths(result, "[JSHint] Problem: Use"), ElementsAre(::testing::StartsWith("1:7+2 ")));
    EXPECT_THAT(posted(result, "[JSHint] unused"), ElementsAre("comment -1:-1 [JSHint] unused variable: a"));
}

TEST_F(LinterCheckTest, JSLintStoppingExplainsItselfWhenAskedTo)
{
    choose(false, true);
    setOption(options(), optflag::kExtendedMessages);
    const std::string stopped = "error -1:-1 [JSLint] Problem: JSLint was unable to finish. JSLint really didn't like "
                                "something and decided to stop. Check the other JSLint messages for clues (or try "
                                "JSHint).";
    // Expected only when nothing else explains the stop. In the first run the other line is a mere
    // comment, so the hint is there; in the second a warning is listed too, and the hint is left
    // out.
    const std::string visible = " Also, consider making sure that warning messages are visible (and not hidden or "
                                "disabled).";
    fakeNode({"out error:JSLint was unable to finish.", "out comment:no WARNINGS here"});
    int32_t result = lint({u"x"});
    EXPECT_THAT(posted(result, "[JSLint]"), ElementsAre(stopped + visible + " [2015091701]",
                                                        "comment -1:-1 [JSLint] no WARNINGS here [2015091700]"));
    // JSLint's heads have no commas, unlike those of JSHint, and a blank follows the colon that
    // must not end up in the message. The second line has no position at all and is placed at
    // -1:-1.
    fakeNode({"out error line 1 char 1: Empty block.", "out error:JSLint was unable to finish."});
    result = lint({u"{}"});
    EXPECT_THAT(posted(result, "[JSLint]"),
                UnorderedElementsAre("warning 1:1 [JSLint] Warning: Empty block. [2014030700]",
                                     stopped + " [2015091701]"));
    // Three outcomes for known and unknown messages: "Missing 'new'" is explained but stays an
    // error, "Undeclared" passes through without an id, and "Bad property name" becomes a warning.
    fakeNode({"out error line 1 char 1: Missing 'new'.", "out error line 1 char 1: Undeclared 'x'",
              "out error line 1 char 1: Bad property name 'y'."});
    result = lint({u"x"});
    EXPECT_THAT(
        posted(result, "[JSLint]"),
        UnorderedElementsAre("error 1:1 [JSLint] Problem: Missing 'new'. JSLint enforces the convention that "
                             "constructor functions begin with an uppercase letter and therefore expects 'new' before "
                             "these functions. [2015041500]",
                             "error 1:1 [JSLint] Problem: Undeclared 'x'",
                             "warning 1:1 [JSLint] Warning: Bad property name 'y'. [2016011100]"));
}

TEST_F(LinterCheckTest, MessagesAllHiddenGiveTheNotShownComment)
{
    choose(true, false);
    // The report calls its line an error, but the rewriting makes an unnecessary semicolon a
    // warning, so this option hides it. The closing comment then has other words and another id
    // than that of a clean document.
    setOption(options(), optflag::kShowWarnings, false);
    fakeNode({"out error, line 1, char 11:Unnecessary semicolon."});
    const int32_t result = lint({u"var a = 1;;"});
    EXPECT_THAT(posted(result, "[JSHint]"),
                ElementsAre("comment -1:-1 [JSHint] No messages (some generated but not shown due to settings). "
                            "[2015120702]"));
}

// A document of a file reaches the linter as the engine's copy of its text, by its full path,
// never as the user's file.
TEST_F(LinterCheckTest, TheLintersRunInTheirFoldersOnTheEnginesCopy)
{
    choose(false, true);
    FakeChecker &fake = fakeNode({});
    TempDir dir;
    const std::string page = dir.file("a b.js");
    std::ofstream(page) << "var a;\n";
    // The job gets a relative name on purpose: the folder checked below shows that the linter
    // still receives a full path, and one to the copy.
    const std::u16string name = fromUtf8(std::filesystem::relative(page).string());
    const int32_t job = newJob({.fileName = name.c_str(), .lines = {}});
    VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
    ASSERT_GE(VTLRunJob(nullptr, validator, job, 0), 0);
    const std::vector<std::string> arguments = fake.arguments();
    // Guards end() - 1 and back() below: seven fixed words and the path of the copy.
    ASSERT_EQ(arguments.size(), 8u);
    EXPECT_THAT(std::vector(arguments.begin(), arguments.end() - 1),
                ElementsAre("wrapper.js", "--browser=true", "--devel=true", "--white=true", "--this=true",
                            "--single=true", "--fudge=true"));
    EXPECT_EQ(std::filesystem::path(arguments.back()).parent_path().string(), u8(state().temporaryFolder()));
    EXPECT_EQ(fake.lastArgumentFile(), "var a;\r\n");
    // wrapper.js is passed by its bare name, which Node.js resolves against the current folder, so
    // the linter has to be started in its own.
    EXPECT_EQ(fake.recorded("cwd:"), VANTREL_BINARY_DIR "/share/vantrel/JSLint");
}

TEST(LinterArguments, TheUsersOptionsJoinTheLintersOwn)
{
    // JSHint gets --indent=1 unless the user gives an indent in upper or lower case, and
    // --esversion=11 unless an edition is chosen through --esversion, --es3 or --esnext. JSLint
    // compares case, so --FUDGE=false does not keep --fudge=true away. A trailing blank of the
    // user is trimmed for JSHint and kept for JSLint, hence two blanks in one row.
    struct Case {
        const LinterProfile *profile;
        const char16_t *user;
        const char *arguments;
    } const cases[] = {
        {&kJSHintProfile, u"", "wrapper.js --format=\"error, line {l}, char {c}:{m}\" --indent=1 --esversion=11"},
        {&kJSHintProfile, u"--browser=true",
         "wrapper.js --format=\"error, line {l}, char {c}:{m}\" --browser=true --indent=1 --esversion=11"},
        {&kJSHintProfile, u"--a=1 ",
         "wrapper.js --format=\"error, line {l}, char {c}:{m}\" --a=1 --indent=1 --esversion=11"},
        {&kJSHintProfile, u"--INDENT=4",
         "wrapper.js --format=\"error, line {l}, char {c}:{m}\" --INDENT=4 --esversion=11"},
        // An edition the user's options choose wins.
        {&kJSHintProfile, u"--esversion=5",
         "wrapper.js --format=\"error, line {l}, char {c}:{m}\" --esversion=5 --indent=1"},
        {&kJSHintProfile, u"--es3=true", "wrapper.js --format=\"error, line {l}, char {c}:{m}\" --es3=true --indent=1"},
        {&kJSHintProfile, u"--esnext", "wrapper.js --format=\"error, line {l}, char {c}:{m}\" --esnext --indent=1"},
        {&kJSLintProfile, u"", "wrapper.js --fudge=true"},
        {&kJSLintProfile, u"--white=true ", "wrapper.js --white=true  --fudge=true"},
        {&kJSLintProfile, u"--fudge=false", "wrapper.js --fudge=false"},
        {&kJSLintProfile, u"--FUDGE=false", "wrapper.js --FUDGE=false --fudge=true"},
    };
    for (const Case &c : cases) {
        // addOptions appends to the text it is given, so each case starts from a fresh command
        // line.
        StrStoreW text(u"wrapper.js");
        c.profile->addOptions(text, StrStoreW(c.user));
        EXPECT_EQ(u8(text), c.arguments) << u8(c.user);
    }
}

TEST_F(LinterCheckTest, AStartedLinterStartsNoSecondTime)
{
    choose(true, false);
    fakeNode({});
    RecordingCheckHost host;
    attach(host, {.fileName = u"t.js", .lines = {u"x"}});
    startLinterCheck(host, kJSHintProfile);
    // Ends the test before the pointer is followed below.
    ASSERT_NE(host.jsHint, nullptr);
    EXPECT_EQ(host.jsLint, nullptr);
    EXPECT_TRUE(host.state & enginestate::kJsHintStarted);
    // The address is kept to compare after the second start: a new record in its place would mean
    // that the linter had been started twice.
    CheckerRunRecord *first = host.jsHint.get();
    startLinterCheck(host, kJSHintProfile);
    EXPECT_EQ(host.jsHint.get(), first);
    // The run goes on in a thread of its own; its result may be read only after that thread has
    // been joined.
    first->worker.join();
    EXPECT_EQ(first->runResult, 0);
    EXPECT_THAT(u8(first->arguments), ::testing::StartsWith("wrapper.js --format="));
}

} // namespace
} // namespace vtl::test
