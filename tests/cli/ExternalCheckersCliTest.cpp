// The vantrel host with the outside checkers switched on by an options file, as a user does:
// nsgmls and PHP found where Debian puts them, the catalogues the build ships.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "platform/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace vtl::test {
namespace {

TEST(ExternalCheckersCli, AnOptionsFileTurnsOnNsgmlsAndPhp)
{
    TempDir dir;
    const auto write = [&](const std::string &name, const std::string &text) {
        std::ofstream(dir.file(name), std::ios::binary) << text;
        return dir.file(name);
    };
    const std::string options =
        write("on.veo", "<vtlvalengineoptionsexport><nsgmls nsgmlsflags=\"1073676289\"/><php exepath=\"/usr/bin/php\" "
                        "phpflags=\"1073676289\"/></vtlvalengineoptionsexport>\n");
    const std::string html = write("page.html", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                                "\"http://www.w3.org/TR/html4/strict.dtd\">\n"
                                                "<html><head><title>t</title></head>\n"
                                                "<body><p><blink>x</blink></p>\n</body></html>\n");
    const std::string php = write("page.php", "<p>\n<?php echo \"x\";;\n$a = ;\n?></p>\n");
    const std::string out = dir.file("out");
    ProcessOptions run;
    run.timeoutMs = 120000;
    runProcess({"env", "VANTREL_HOME=" + dir.file("home"), "sh", "-c", "exec \"$@\" </dev/null >\"$0\" 2>&1", out,
                VANTREL_BINARY_DIR "/bin/vantrel", "check", "--options", options, html, php},
               run);
    const std::string text = cliFileText(out);
    EXPECT_THAT(cliLinesOf(text, html),
                ::testing::IsSupersetOf({html + ":3:16: error: [nsgmls] element \"BLINK\" undefined",
                                         html + ": comment: [nsgmls] Arguments used for nsgmls: \"-c" VANTREL_BINARY_DIR
                                                "/share/vantrel/SP/pubtext/vtlHTML401.soc\" -s -butf-8 -E20 [2006102500]"}))
        << text;
    EXPECT_THAT(cliLinesOf(text, php),
                ::testing::Contains(php + ":3:0: error: [PHP] Parse error: syntax error, unexpected token \";\" on line 3"))
        << text;
}

} // namespace
} // namespace vtl::test
