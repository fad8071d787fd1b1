// The vantrel host with the outside checkers switched on by an options file, as a user does:
// nsgmls and PHP found where Debian puts them, the catalogues the build ships; the JavaScript
// checkers the build ships.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "platform/process/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
        std::vector<std::string> command = {
            "env", "VANTREL_HOME=" + dir.file("home"), "sh",   "-c", "exec \"$@\" </dev/null >\"$0\" 2>&1",
            out,   VANTREL_BINARY_DIR "/bin/vantrel",  "check"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        ProcessOptions run;
        run.timeoutMs = 120000;
        runProcess(command, run);
        return cliFileText(out);
    }

    // As check, on a system that refuses these calls as such systems do.
    std::string checkRefusing(const SyscallRefusals &refusals, const std::vector<std::string> &arguments)
    {
        const std::string out = dir.file("out");
        std::vector<std::string> command = {"/usr/bin/env",
                                            "VANTREL_HOME=" + dir.file("home"),
                                            "sh",
                                            "-c",
                                            "exec \"$@\" </dev/null >\"$0\" 2>&1",
                                            out,
                                            VANTREL_BINARY_DIR "/bin/vantrel",
                                            "check"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &word : command)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (refusals.install())
                ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 127);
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
    EXPECT_THAT(
        cliLinesOf(text, html),
        ::testing::IsSupersetOf({html + ":3:16: error: [nsgmls] element \"BLINK\" undefined",
                                 html + ": comment: [nsgmls] Arguments used for nsgmls: \"-c" VANTREL_BINARY_DIR
                                        "/share/vantrel/SP/pubtext/vtlHTML401.soc\" -s -butf-8 -E20 [2006102500]"}))
        << text;
    EXPECT_THAT(cliLinesOf(text, php),
                ::testing::Contains(php +
                                    ":3: error: [PHP] Parse error: syntax error, unexpected token \";\" on line 3"))
        << text;
}

// A document type that Vantrel's own engine does not check goes to nsgmls by itself. One
// without an internal subset is checked; one whose internal subset would have nsgmls read a file
// of the user's is not, with a warning that says why, and the file's text appears nowhere. An
// options file that turns nsgmls on (which needs no --allow-programs) gets the same.
TEST_F(ExternalCheckersCli, UnknownXmlDocumentTypesGoToNsgmlsWhenThatReadsNothingElse)
{
    if (landlockAbi() < 1)
        GTEST_SKIP() << "this kernel offers no Landlock: no document type goes to nsgmls unasked";
    const std::string secret = write("secret.txt", "TOPSECRET-129");
    const std::string plain = write("plain.svg", "<?xml version=\"1.0\"?>\n"
                                                 "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                                                 "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
                                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\">"
                                                 "<blink/></svg>\n");
    const std::string hostile =
        write("hostile.html", "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY % f SYSTEM \"" + secret +
                                  "\">\n<!ENTITY % g \"<!ENTITY &#37; h SYSTEM '/nonexistent/%f;'>\">\n%g; %h;\n]>\n"
                                  "<svg/>\n");
    const std::string page =
        write("page.html", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" [\n<!ENTITY % f SYSTEM \"" + secret +
                               "\">\n%f;\n]>\n<title>t</title>\n");
    const std::string options =
        write("on.veo",
              "<vtlvalengineoptionsexport><nsgmls nsgmlsflags=\"1073676289\"/></vtlvalengineoptionsexport>\n");
    const std::string text = check({plain, hostile});
    const std::string html = check({"--options", options, page});
    for (const std::string &out : {text, html}) {
        EXPECT_EQ(out.find("TOPSECRET"), std::string::npos) << out;
        EXPECT_EQ(out.find("[nsgmls] cannot open"), std::string::npos) << out;
    }
    EXPECT_THAT(cliLinesOf(text, plain),
                ::testing::Contains(plain + ":3:69: error: [nsgmls] element \"blink\" undefined"))
        << text;
    EXPECT_THAT(cliLinesOf(text, hostile),
                ::testing::Contains(hostile + ": warning: nsgmls was not run on this document: its internal subset "
                                              "declares the external entity \"f\"; nsgmls reads no file but the "
                                              "document and the SGML catalogues that come with Vantrel."))
        << text;
    EXPECT_THAT(cliLinesOf(html, page),
                ::testing::Contains(::testing::StartsWith(page + ": warning: nsgmls was not run on this document: its "
                                                                 "internal subset declares the external entity \"f\"")))
        << html;
}

// Where the system allows nsgmls no filter, a network namespace of its own keeps it off the
// network; where it allows neither, a document with an internal subset is not given to nsgmls
// at all, and one without still is.
TEST_F(ExternalCheckersCli, WhereNothingKeepsNsgmlsOffTheNetworkInternalSubsetsAreNotGivenToIt)
{
    if (landlockAbi() < 1)
        GTEST_SKIP() << "this kernel offers no Landlock: no document type goes to nsgmls unasked";
    const std::string plain = write("plain.svg", "<?xml version=\"1.0\"?>\n"
                                                 "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                                                 "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n"
                                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\">"
                                                 "<blink/></svg>\n");
    const std::string subset = write("subset.svg", "<?xml version=\"1.0\"?>\n"
                                                   "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                                                   "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [\n"
                                                   "<!ENTITY ns \"http://www.w3.org/2000/svg\">\n]>\n"
                                                   "<svg xmlns=\"&ns;\" width=\"1\" height=\"1\"><blink/></svg>\n");
    SyscallRefusals noFilter;
    noFilter.refuse(SYS_seccomp, EINVAL).refuse(SYS_prctl, EINVAL, PR_SET_SECCOMP);
    SyscallRefusals nothing;
    nothing.refuse(SYS_unshare, EPERM).refuse(SYS_seccomp, EINVAL).refuse(SYS_prctl, EINVAL, PR_SET_SECCOMP);
    for (const SyscallRefusals *refusals : {&noFilter, &nothing}) {
        const bool isolates = refusals == &noFilter;
        SCOPED_TRACE(isolates ? "no filter" : "nothing");
        const std::string text = checkRefusing(*refusals, {plain, subset});
        EXPECT_THAT(cliLinesOf(text, plain),
                    ::testing::Contains(plain + ":3:69: error: [nsgmls] element \"blink\" undefined"))
            << text;
        const auto checked = ::testing::Contains(subset + ":5:47: error: [nsgmls] element \"blink\" undefined");
        const auto refused = ::testing::Contains(subset + ": warning: nsgmls was not run on this document: it has an "
                                                          "internal subset, and this system allows no way to keep "
                                                          "nsgmls off the network.");
        if (isolates) {
            EXPECT_THAT(cliLinesOf(text, subset), checked) << text;
        } else {
            EXPECT_THAT(cliLinesOf(text, subset), refused) << text;
            EXPECT_THAT(cliLinesOf(text, subset), ::testing::Not(checked)) << text;
        }
    }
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
    EXPECT_THAT(
        cliLinesOf(text, script),
        ::testing::IsSupersetOf({script + ":1:6: error: [JSHint] Problem: Missing semicolon.",
                                 script + ":2:30: warning: [JSHint] Warning: Unnecessary semicolon. [2016011200]"}))
        << text;
    const std::string options =
        write("jsl.veo", "<vtlvalengineoptionsexport><jshint jshintflags=\"65534\"/><javascript "
                         "jsflags=\"1073676288\"/></vtlvalengineoptionsexport>\n");
    text = check({"--options", options, script});
    EXPECT_THAT(
        cliLinesOf(text, script),
        ::testing::IsSupersetOf({script + ":1:6: warning: [JavaScript Lint] lint warning: missing semicolon "
                                          "[2008061000]",
                                 script + ": comment: [JavaScript Lint] 0 error(s), 3 warning(s) [2008082300]"}))
        << text;
    EXPECT_EQ(text.find("[JSHint]"), std::string::npos) << text;
}

} // namespace
} // namespace vtl::test
