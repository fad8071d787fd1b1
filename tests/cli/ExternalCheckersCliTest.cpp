// The vantrel host with the outside checkers switched on by an options file, as a user does:
// nsgmls and PHP found where Debian puts them, the catalogues the build ships; the JavaScript
// checkers the build ships.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "platform/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

class ExternalCheckersCli : public ::testing::Test {
protected:
    std::string write(const std::string &name, const std::string &text)
    {
        std::ofstream(dir.file(name), std::ios::binary) << text;
        return dir.file(name);
    }

    // What "vantrel check" prints for the arguments, standard error included.
    std::string check(const std::vector<std::string> &arguments)
    {
        const std::string out = dir.file("out");
        std::vector<std::string> command = {"env", "VANTREL_HOME=" + dir.file("home"), "sh", "-c",
                                            "exec \"$@\" </dev/null >\"$0\" 2>&1", out,
                                            VANTREL_BINARY_DIR "/bin/vantrel", "check"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        ProcessOptions run;
        run.timeoutMs = 120000;
        runProcess(command, run);
        return cliFileText(out);
    }

    TempDir dir;
};

TEST_F(ExternalCheckersCli, AnOptionsFileAllowedToNameProgramsTurnsOnNsgmlsAndPhp)
{
    const std::string options =
        write("on.veo", "<vtlvalengineoptionsexport><nsgmls nsgmlsflags=\"1073676289\"/><php exepath=\"/usr/bin/php\" "
                        "phpflags=\"1073676289\"/></vtlvalengineoptionsexport>\n");
    const std::string html = write("page.html", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                                "\"http://www.w3.org/TR/html4/strict.dtd\">\n"
                                                "<html><head><title>t</title></head>\n"
                                                "<body><p><blink>x</blink></p>\n</body></html>\n");
    const std::string php = write("page.php", "<p>\n<?php echo \"x\";;\n$a = ;\n?></p>\n");
    const std::string text = check({"--options", options, "--allow-programs", html, php});
    EXPECT_THAT(cliLinesOf(text, html),
                ::testing::IsSupersetOf({html + ":3:16: error: [nsgmls] element \"BLINK\" undefined",
                                         html + ": comment: [nsgmls] Arguments used for nsgmls: \"-c" VANTREL_BINARY_DIR
                                                "/share/vantrel/SP/pubtext/vtlHTML401.soc\" -s -butf-8 -E20 [2006102500]"}))
        << text;
    EXPECT_THAT(cliLinesOf(text, php),
                ::testing::Contains(php + ":3:0: error: [PHP] Parse error: syntax error, unexpected token \";\" on line 3"))
        << text;
}

TEST_F(ExternalCheckersCli, AnOptionsFileTurnsOnHtmlTidy)
{
    const std::string options =
        write("tidy.veo", "<vtlvalengineoptionsexport><tidy tidyflags=\"268369921\"/></vtlvalengineoptionsexport>\n");
    const std::string html = write("t.html", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n"
                                             "<html><head><title>t</title></head><body>\n"
                                             "<table><tr><td>x</td></tr></table>\n"
                                             "<p>a <b>b</p>\n</body></html>\n");
    const std::string text = check({"--options", options, html});
    const std::vector<std::string> lines = cliLinesOf(text, html);
    EXPECT_THAT(lines, ::testing::Contains(html + ":4:6: warning: [HTML Tidy] missing </b> before </p>")) << text;
    const std::string table = html + ":3:1: warning: [HTML Tidy] <table> lacks \"summary\" attribute Note: For layout "
                                     "tables, the \"summary\" attribute should not be used or should be empty "
                                     "(summary=\"\"), but don't use \"summary\" in HTML5 documents. For more "
                                     "information visit https://";
    EXPECT_THAT(lines, ::testing::Contains(::testing::AllOf(::testing::StartsWith(table),
                                                            ::testing::EndsWith(" [2011080900]"))))
        << text;
    // Without the options file Tidy stays off.
    EXPECT_THAT(check({html}), ::testing::Not(::testing::HasSubstr("[HTML Tidy]")));
}

TEST_F(ExternalCheckersCli, JavaScriptIsLintedByJSHintOrByTheChosenChecker)
{
    const std::string script = write("t.js", "x = 1\nswitch (x) { case 1: break; };\n");
    std::string text = check({script});
    EXPECT_THAT(cliLinesOf(text, script),
                ::testing::IsSupersetOf({script + ":1:6: error: [JSHint] Problem: Missing semicolon.",
                                         script + ":2:30: warning: [JSHint] Warning: Unnecessary semicolon. [2016011200]"}))
        << text;
    const std::string options = write("jsl.veo", "<vtlvalengineoptionsexport><jshint jshintflags=\"65534\"/><javascript "
                                                 "jsflags=\"1073676288\"/></vtlvalengineoptionsexport>\n");
    text = check({"--options", options, script});
    EXPECT_THAT(cliLinesOf(text, script),
                ::testing::IsSupersetOf({script + ":1:6: warning: [JavaScript Lint] lint warning: missing semicolon "
                                                  "[2008061000]",
                                         script + ": comment: [JavaScript Lint] 0 error(s), 3 warning(s) [2008082300]"}))
        << text;
    EXPECT_EQ(text.find("[JSHint]"), std::string::npos) << text;
}

} // namespace
} // namespace vtl::test
