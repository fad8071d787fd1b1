// Documents valid by today's standards, or flawed only in a way that must not stop their check,
// through the vantrel host as a user runs it: the exit status, what the reports say, and the
// script checker's edition.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "platform/process/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

class ValidDocumentsCli : public ::testing::Test {
protected:
    std::string write(const std::string &name, const std::string &text)
    {
        std::ofstream(dir.file(name), std::ios::binary) << text;
        return dir.file(name);
    }

    // Runs "vantrel check" with the arguments; its output (standard error included) in out.
    int check(const std::vector<std::string> &arguments, std::string &out)
    {
        const std::string file = dir.file("out");
        std::vector<std::string> command = {
            "env", "VANTREL_HOME=" + dir.file("home"), "sh",   "-c", "exec \"$@\" </dev/null >\"$0\" 2>&1",
            file,  VANTREL_BINARY_DIR "/bin/vantrel",  "check"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        ProcessOptions run;
        run.timeoutMs = 120000;
        const ProcessResult result = runProcess(command, run);
        out = cliFileText(file);
        return result.exited ? result.exitCode : -1;
    }

    TempDir dir;
};

TEST_F(ValidDocumentsCli, StoppingAfterTooManyWarningsIsNoErrorAndComesLast)
{
    // More warnings than the default limit of 30 (a link type that no one defined, in HTML 4.01),
    // and no error.
    std::string page =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
        "<html lang=\"en\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
        "<title>Notes</title></head><body>\n";
    for (int i = 0; i < 40; ++i)
        page += "<p><a rel=\"sidenote\" href=\"#n" + std::to_string(i) + "\" id=\"n" + std::to_string(i) +
                "\">Note</a></p>\n";
    page += "</body></html>\n";
    const std::string html = write("warnings.html", page);
    std::string out;
    EXPECT_EQ(check({html}, out), 0) << out;
    // The stop is a whole-document comment after every finding, and counts as no error or warning.
    const std::vector<std::string> lines = cliLinesOf(out, html);
    ASSERT_GE(lines.size(), 2u) << out;
    EXPECT_THAT(lines[lines.size() - 2],
                ::testing::StartsWith(html + ": comment: Terminating validation due to too many warnings."))
        << out;
    EXPECT_THAT(out, ::testing::HasSubstr("'maximumwarnings' setting of an options file")) << out;
    EXPECT_THAT(out, ::testing::HasSubstr(html + ": 0 errors, 30 warnings")) << out;
}

TEST_F(ValidDocumentsCli, AByteThatIsNotUtf8IsReportedAndTheRestChecked)
{
    // No declared encoding, one 0xFD byte on line 3, and an image without its text after it.
    const std::string html =
        write("latin.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>Caf\xc3\xa9</title></head>\n"
                            "<body><p>Caf\xfd and tea</p>\n<img src=\"tea.png\"></body></html>\n");
    std::string out;
    EXPECT_EQ(check({html}, out), 1) << out;
    const std::vector<std::string> lines = cliLinesOf(out, html);
    EXPECT_THAT(lines, ::testing::Contains(::testing::StartsWith(
                           html + ":3:13: error: Malformed byte sequence: 0xFD. The document is read as UTF-8")))
        << out;
    EXPECT_THAT(lines, ::testing::Contains(::testing::EndsWith("[2026123001]"))) << out;
    // The rest of the page is checked: the image on line 4 draws its finding.
    EXPECT_THAT(lines, ::testing::Contains(::testing::StartsWith(html + ":4:"))) << out;
    EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("could not be checked"))) << out;
}

TEST_F(ValidDocumentsCli, EveryReportFormKeepsTheBracketOfTheSource)
{
    const std::string script = write("t.js", "var x = 1\nx += 1;\n");
    const char *const forms[] = {"text", "json", "xml", "csv"};
    for (const char *form : forms) {
        std::string out;
        check({"--format", form, script}, out);
        EXPECT_THAT(out, ::testing::HasSubstr("[JSHint] Problem: Missing semicolon.")) << form << "\n" << out;
        EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("\"JSHint] "))) << form << "\n" << out;
    }
}

TEST_F(ValidDocumentsCli, JSHintReadsTodaysScriptsUnlessTheUsersOptionsChooseAnEdition)
{
    const std::string script =
        write("modern.js", "const doubled = [1, 2].map((v) => v * 2);\nlet first = doubled?.[0] ?? 0;\nfirst += 1;\n");
    std::string out;
    EXPECT_EQ(check({script}, out), 0) << out;
    EXPECT_THAT(out, ::testing::HasSubstr(script + ": 0 errors")) << out;
    EXPECT_THAT(out, ::testing::Not(::testing::HasSubstr("esversion"))) << out;

    const std::string options = write("es5.veo", "<vtlvalengineoptionsexport><jshint jshintoptions=\"--esversion=5\"/>"
                                                 "</vtlvalengineoptionsexport>\n");
    EXPECT_EQ(check({"--allow-programs", "--options", options, script}, out), 1) << out;
    EXPECT_THAT(out, ::testing::HasSubstr("'const' is available in ES6 (use 'esversion: 6')")) << out;
}

} // namespace
} // namespace vtl::test
