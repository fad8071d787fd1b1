// The PHP syntax check in validations: the real PHP interpreter, and a stand-in for the lines,
// failures and arguments the real one does not show by itself.
#include "CheckerTestUtil.h"
#include "FakeChecker.h"

#include "core/OutsideLinks.h"
#include "external/PhpSyntaxCheck.h"
#include "platform/files/FileStoreW.h"

#include <filesystem>

namespace vtl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Adds nothing to CheckerTest; it gives these tests a suite name of their own. Most of them choose
// an interpreter with usePhp, validate a document with run, and read the matching messages back
// with posted.
class PhpSyntaxCheckTest : public CheckerTest {};

// The ending shared by the hint and the missing path warning, built from the link constant so that
// a changed link needs no change here.
const std::string kVisit = "Visit " + u8(outsidelink::kPhpSyntaxCheckHelp) + " for more information.";

// Needs a real interpreter at /usr/bin/php, and one of PHP 8 or later, whose errors say
// "unexpected token" as expected here.
TEST_F(PhpSyntaxCheckTest, RealPhpReportsEachParseErrorOnceAndCleanCode)
{
    usePhp(u"/usr/bin/php");
    int32_t result = run({.lines = {u"<p>", u"<?php echo \"x\";;", u"$a = ;", u"?></p>"}});
    EXPECT_THAT(posted(result, "[PHP]"),
                ElementsAre("error 3:-1 [PHP] Parse error: syntax error, unexpected token \";\" on line 3"));
    result = run({.lines = {u"<p><?php echo 1; ?></p>"}});
    EXPECT_THAT(posted(result, "[PHP]"), ElementsAre("comment -1:-1 [PHP] No syntax errors detected [2007080301]"));
}

TEST_F(PhpSyntaxCheckTest, TheDocumentIsNeverRun)
{
    usePhp(u"/usr/bin/php");
    TempDir dir;
    const std::string ran = dir.file("ran");
    options().php.commandArgs = u"-d display_errors=on";
    // If PHP ran this page instead of parsing it, touch would create the file that is looked for
    // below.
    const std::u16string page = u"<?php touch(\"" + fromUtf8(ran) + u"\"); ?>";
    const int32_t result = run({.lines = {page}});
    EXPECT_THAT(posted(result, "[PHP]"), ElementsAre("comment -1:-1 [PHP] No syntax errors detected [2007080301]"));
    EXPECT_FALSE(std::filesystem::exists(ran));

    FakeChecker php(u"php");
    usePhp(php.program.getString());
    run({.lines = {page}});
    // The user's arguments do not replace -l, the switch that makes PHP check only; it is put in
    // front of them.
    EXPECT_THAT(php.arguments(), ElementsAre("-l", "-d", "display_errors=on"));
    // Here the user's arguments already hold -l, so they are passed as they stand, without a
    // second one.
    options().php.commandArgs = u"-d x=1 -l";
    run({.lines = {page}});
    EXPECT_THAT(php.arguments(), ElementsAre("-d", "x=1", "-l"));
}

TEST_F(PhpSyntaxCheckTest, LinesAreTypedByTheirBeginningAndPlacedByTheirLineNumber)
{
    FakeChecker php(u"php");
    // PHP's log on standard error repeats what it says on standard output, with "PHP " in front.
    php.script({"out ", "out PHP Warning:  odd thing in - on line 4", "out Warning: no PHP before it on line 2",
                "out PHP Fatal error:  with PHP before it on line 5",
                "out <b>Parse error</b>: syntax error in - on line <b>12</b><br />", "out Errors parsing -", "out    ",
                "out text without a number", "err PHP Warning:  no PHP before it on line 2",
                "err PHP Notice:  only in the log on line 7"});
    usePhp(php.program.getString());
    int32_t result = run({.lines = {u"<p>x"}});
    EXPECT_THAT(posted(result, "[PHP]"),
                UnorderedElementsAre("warning 4:-1 [PHP] PHP Warning:  odd thing on line 4",
                                     "message 2:-1 [PHP] Warning: no PHP before it on line 2",
                                     "message 5:-1 [PHP] PHP Fatal error:  with PHP before it on line 5",
                                     "error 12:-1 [PHP] Parse error: syntax error on line 12",
                                     "message -1:-1 [PHP] (PHP message parse error) text without a number",
                                     "message 7:-1 [PHP] PHP Notice:  only in the log on line 7"));

    php.script({"out No syntax errors detected in -"});
    // Without the improve option PHP's sentence stays whole, with its "in -", and carries no
    // message id, but is still typed as a comment.
    setOption(options(), optflag::kImprovePhpMessages, false);
    result = run({.lines = {u"<p>x"}});
    EXPECT_THAT(posted(result, "[PHP]"), ElementsAre("comment -1:-1 [PHP] No syntax errors detected in -"));
}

TEST_F(PhpSyntaxCheckTest, FailuresAreReported)
{
    FakeChecker php(u"php");
    usePhp(php.program.getString());
    int32_t result = run({.lines = {u"<p>x"}});
    EXPECT_THAT(posted(result, "The PHP output"),
                ElementsAre("error -1:-1 The PHP output file(s) are missing or blank. Is PHP and all its supporting "
                            "files installed correctly?"));

    php.script({"out never read", "sleep 20000"});
    options().php.timeout = 0;
    result = run({.lines = {u"<p>x"}});
    EXPECT_THAT(posted(result, "An error occurred"),
                ElementsAre("error -1:-1 An error occurred trying to run the PHP syntax checker. Error: 2005052004: "
                            "The PHP syntax checker timed out. Therefore, PHP syntax results will not be available. "
                            "The timeout is currently set to 0 seconds."));
    // The line written before the timeout must not be posted: part of a report could be taken for
    // all of it.
    EXPECT_TRUE(posted(result, "[PHP]").empty());
}

// No usePhp before the first runs, so the check is off and only the hint can appear. Its wording
// depends on the extended messages option.
TEST_F(PhpSyntaxCheckTest, WhenOffADocumentWithPhpGetsAHint)
{
    setOption(options(), optflag::kExtendedMessages, false);
    const int32_t result = run({.lines = {u"<p><?php echo 1; ?></p>"}});
    EXPECT_THAT(posted(result, "", 2007080400),
                ElementsAre("comment -1:-1 Try PHP syntax checking. " + kVisit + " [2007080400]"));
    // The hint also leaves a mark in the result's flags, not just a message.
    EXPECT_TRUE(resultObject(result)->resultFlags & 0x20);

    setOption(options(), optflag::kExtendedMessages);
    EXPECT_THAT(
        posted(run({.lines = {u"<?php"}}), "", 2007080400),
        ElementsAre("comment -1:-1 Try PHP syntax checking. This document appears to contain PHP script which "
                    "can be checked for syntax problems if this feature is enabled (it is currently disabled). " +
                    kVisit + " [2007080400]"));
    EXPECT_TRUE(posted(run({.lines = {u"<p>no php"}}), "", 2007080400).empty());

    // On in the options but off for the job: neither the check nor the hint.
    FakeChecker php(u"php");
    usePhp(php.program.getString());
    const int32_t off = run({.jobFlags = VTL_JOB_NO_PHP, .lines = {u"<?php"}});
    EXPECT_TRUE(posted(off, "", 2007080400).empty());
    EXPECT_FALSE(php.ran());
}

// An empty path is reported as a warning and not passed over in silence, since the user did turn
// the check on.
TEST_F(PhpSyntaxCheckTest, OnWithoutAPathGivesAWarning)
{
    usePhp(u"");
    const int32_t result = run({.lines = {u"<?php"}});
    EXPECT_THAT(posted(result, "", 2008061900),
                ElementsAre("warning -1:-1 Cannot do a PHP check because the path to the PHP syntax checker is not "
                            "specified. " +
                            kVisit + " [2008061900]"));
}

TEST_F(PhpSyntaxCheckTest, OnlyDocumentsWithPhpWhenSoAsked)
{
    FakeChecker php(u"php");
    usePhp(php.program.getString());
    setOption(options(), optflag::kPhpOnlyWithPhpBlocks);
    run({.lines = {u"<p>no php"}});
    EXPECT_FALSE(php.ran());
    // The short tag "<?" is enough to count as PHP; "<?php" is not required.
    run({.lines = {u"<p><? echo 1; ?>"}});
    EXPECT_TRUE(php.ran());
}

TEST(PhpReport, TheLogRepeatingTheOutputIsLeftOut)
{
    FileStoreW output, errors, report;
    output.addText(u"\nParse error: syntax error, unexpected token \";\" in Standard input code on line 3", 0);
    // The first line differs from the output's by "PHP " in front and by a second blank after the
    // colon, and still has to be seen as a repeat. The second has no counterpart and is kept with
    // its prefix.
    errors.addText(u"PHP Parse error:  syntax error, unexpected token \";\" in Standard input code on line 3\n"
                   u"PHP Warning:  only here",
                   0);
    collectPhpReport(report, output, errors);
    std::vector<std::string> lines;
    for (int i = 0; i < report.getLineCount(); ++i)
        lines.push_back(u8(report.getLineView(i)));
    EXPECT_THAT(lines,
                ElementsAre("", "Parse error: syntax error, unexpected token \";\" in Standard input code on line 3",
                            "PHP Warning:  only here"));
}

} // namespace
} // namespace vtl::test
