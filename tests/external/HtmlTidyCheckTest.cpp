// HTML Tidy over the validated document: the real Tidy, and a stand-in for the report lines,
// failures and arguments the real one does not show by itself.
#include "CheckerTestUtil.h"
#include "FakeChecker.h"

#include "core/OutsideLinks.h"

namespace vtl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class HtmlTidyCheckTest : public CheckerTest {
protected:
    // Tidy on, run from the program given, with a profiles file of the test's own.
    void useTidy(const char16_t *program, const std::string &defaultArgs = "-q")
    {
        setOption(options(), optflag::kTidyMessages);
        options().tidy.tidyPath = program;
        const std::string path = profiles.file("tidyprofiles.xml");
        std::ofstream(path) << "<?xml version=\"1.0\"?>\n<tidyprofiles>\n <profile name=\"Default\" args=\""
                            << defaultArgs << "\" hint=\"h\" />\n</tidyprofiles>\n";
        options().tidy.profilesPath = fromUtf8(path);
        options().tidy.profilesLoaded = false;
    }

    TempDir profiles;
};

const std::string kTableNote = " Note: For layout tables, the \"summary\" attribute should not be used or should be "
                               "empty (summary=\"\"), but don't use \"summary\" in HTML5 documents. For more "
                               "information visit " +
                               u8(outsidelink::kTablesHelp) + " [2011080900]";

TEST_F(HtmlTidyCheckTest, RealTidyReportsWithItsLocationsAndTheTableNote)
{
    useTidy(u"/usr/bin/tidy");
    const int32_t result = run(
        {.lines = {u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">",
                   u"<html><head><title>t</title></head><body>", u"<table><tr><td>x</td></tr></table>",
                   u"<p>a <b>b</p>", u"</body></html>"}});
    EXPECT_THAT(posted(result, "[HTML Tidy]"),
                UnorderedElementsAre("warning 4:6 [HTML Tidy] missing </b> before </p>",
                                     "warning 3:1 [HTML Tidy] <table> lacks \"summary\" attribute" + kTableNote));
}

TEST_F(HtmlTidyCheckTest, ReportLinesAreTypedPlacedAndRecognised)
{
    FakeChecker tidy(u"tidy");
    tidy.script({"err Info: Document content looks like HTML5", "err LINE 12 COLUMN 5 - ERROR: x",
                 "err line 0 column 3 - Warning: at no line", "err line 2 column 1 - Access: other kind",
                 "err line 1 column 1 - Warning: <picture> is not recognized!", "err No warnings or errors were found.",
                 "err 3 warnings, 0 errors", "err Tidy found 4 warnings and 0 errors!", "err Error: broken",
                 "err line 4 column 2 - Warning: nested q elements, possible typo.", "err ",
                 "err line 9 column 9 - Warning: after the empty line"});
    useTidy(tidy.program.getString());
    int32_t result = run({.lines = {u"<p>x"}});
    EXPECT_THAT(
        posted(result, "[HTML Tidy]"),
        UnorderedElementsAre("message -1:-1 [HTML Tidy] Document content looks like HTML5 [2015021700]",
                             "error 12:5 [HTML Tidy] x", "warning -1:3 [HTML Tidy] at no line",
                             "message 2:1 [HTML Tidy] Access: other kind",
                             "message 1:1 [HTML Tidy] <picture> is not recognized! [2014102901]",
                             "message -1:-1 [HTML Tidy] No warnings or errors were found. [2017031605]",
                             "message -1:-1 [HTML Tidy] 3 warnings, 0 errors",
                             "message -1:-1 [HTML Tidy] (Tidy message parse error) Tidy found 4 warnings and 0 errors!",
                             "error -1:-1 [HTML Tidy] broken",
                             "warning 4:2 [HTML Tidy] nested q elements, possible typo. [2010021600]"));

    // Without recognition: no ids, no note, the types as the lines give them.
    tidy.script({"err line 3 column 1 - Warning: <table> lacks \"summary\" attribute",
                 "err line 1 column 1 - Warning: <picture> is not recognized!",
                 "err No warnings or errors were found."});
    setOption(options(), {VTL_VF_TIDY, 0x8000000}, false);
    result = run({.lines = {u"<p>x"}});
    EXPECT_THAT(posted(result, "[HTML Tidy]"),
                UnorderedElementsAre("warning 3:1 [HTML Tidy] <table> lacks \"summary\" attribute",
                                     "warning 1:1 [HTML Tidy] <picture> is not recognized!",
                                     "message -1:-1 [HTML Tidy] No warnings or errors were found."));
}

TEST_F(HtmlTidyCheckTest, ServerSideScriptIsLeftAloneUnlessAServerProcessedIt)
{
    FakeChecker tidy(u"tidy");
    useTidy(tidy.program.getString());
    const std::string skip = "message -1:-1 Not checking this document with HTML Tidy because this document appears to "
                             "have server-side script content and was not processed through a web server.";
    setOption(options(), optflag::kExtendedMessages, false);
    int32_t result = run({.lines = {u"<p><?php echo 1; ?></p>"}});
    EXPECT_THAT(posted(result, "", 2016052700), ElementsAre(skip + " [2016052700]"));
    EXPECT_FALSE(tidy.ran());

    setOption(options(), optflag::kExtendedMessages);
    result = run({.lines = {u"<p><?php echo 1; ?></p>"}});
    EXPECT_THAT(posted(result, "", 2016052700),
                ElementsAre(skip +
                            " Checking such documents with HTML Tidy can often result in many false and unhelpful "
                            "error messages. To force checking with HTML Tidy, do an 'HTML Tidy messages only' "
                            "validation. [2016052700]"));

    // With the server's response headers the document is what the server sent: Tidy reads it whole.
    result = run({.lines = {u"<p><?php echo 1; ?></p>", u"<p>end"}, .headers = {u"HTTP/1.1 200 OK"}});
    EXPECT_THAT(posted(result, "", 2016052700), IsEmpty());
    ASSERT_TRUE(tidy.ran());
    EXPECT_THAT(tidy.stdinText(), HasSubstr("<p>end"));
}

TEST_F(HtmlTidyCheckTest, AMissingProfileRunsTidyBare)
{
    FakeChecker tidy(u"tidy");
    useTidy(tidy.program.getString(), "-q --wrap 0");
    options().tidy.activeProfile = u"Nope";
    const int32_t result = run({.lines = {u"<p>x"}});
    EXPECT_THAT(posted(result, "Cannot find"),
                ElementsAre("error -1:-1 Cannot find the active HTML Tidy profile \"Nope\". Therefore, no arguments "
                            "will be used when calling HTML Tidy. Please make sure that a valid HTML Tidy profile is "
                            "selected in the 'HTML Tidy' page of the Validator Engine Options."));
    EXPECT_THAT(tidy.arguments(), IsEmpty());

    options().tidy.activeProfile = u"Default";
    run({.lines = {u"<p>x"}});
    EXPECT_THAT(tidy.arguments(), ElementsAre("-q", "--wrap", "0"));
}

TEST_F(HtmlTidyCheckTest, AFailedRunIsOneForcedErrorAndNothingElse)
{
    FakeChecker tidy(u"tidy");
    tidy.script({"err line 1 column 1 - Warning: never read", "sleep 20000"});
    useTidy(tidy.program.getString());
    options().tidy.timeout = 0;
    int32_t result = run({.lines = {u"<p>x"}});
    EXPECT_THAT(
        posted(result, "An error occurred"),
        ElementsAre("error -1:-1 An error occurred trying to run HTML Tidy. Error: 2005052004: HTML Tidy timed "
                    "out. Therefore, HTML Tidy results will not be available. The timeout is currently set to 0 "
                    "seconds."));
    EXPECT_THAT(posted(result, "[HTML Tidy]"), IsEmpty());

    options().tidy.timeout = 20;
    options().tidy.tidyPath = u"/nonexistent/tidy";
    result = run({.lines = {u"<p>x"}});
    const std::vector<std::string> failed = posted(result, "An error occurred");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].rfind("error -1:-1 An error occurred trying to run HTML Tidy. Error: 2005052003: ", 0), 0u)
        << failed[0];
}

TEST_F(HtmlTidyCheckTest, OnlyHtmlDocumentsWithTidyOnAreChecked)
{
    FakeChecker tidy(u"tidy");
    useTidy(tidy.program.getString());
    setOption(options(), optflag::kTidyMessages, false);
    run({.lines = {u"<p>x"}});
    EXPECT_FALSE(tidy.ran());
    setOption(options(), optflag::kTidyMessages);
    run({.type = 10, .lines = {u"p { color: red }"}});
    EXPECT_FALSE(tidy.ran());
    run({.lines = {u"<p>x"}});
    EXPECT_TRUE(tidy.ran());
}

} // namespace
} // namespace vtl::test
