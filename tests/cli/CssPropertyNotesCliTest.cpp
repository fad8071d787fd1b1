// The CSS property notes as a user meets them: HTML documents checked by the vantrel host with the
// shipped configuration, whose meta program tells the CSS checks about a viewport meta tag, with
// the default options and with the mobile advice cleared.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "platform/process/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Checks how notes on CSS properties change with the page, the options and the configuration, by
// running the host and searching its output for message texts and ids. check runs over HTML pages
// with the shipped configuration and an optional options file; checkWith runs over one style sheet
// with a given configuration, which configurationWith can build from the shipped sources plus one
// line. Both runs write the same stdout file, so its text is read into a string before the next
// run replaces it.
class CssPropertyNotesCliTest : public ::testing::Test {
protected:
    // The output of one run over the pages (name, text), with an options file when one is given.
    std::string check(const std::vector<std::pair<std::string, std::string>> &pages, const std::string &options = "")
    {
        // The stdout path becomes $0 of the shell script, and the host with its arguments becomes
        // "$@". Arguments appended later to this list therefore reach the host, not the shell.
        std::vector<std::string> argv{
            "env",  "VANTREL_HOME=" + dir.file("home"),           "LANG=en_US.UTF-8", "sh",
            "-c",   "exec \"$@\" </dev/null >\"$0\" 2>/dev/null", dir.file("stdout"), VANTREL_BINARY_DIR "/bin/vantrel",
            "check"};
        // The options go in before the pages, so the option and its file directly follow "check".
        if (!options.empty())
            argv.insert(argv.end(), {"--options", write("options.veo", options)});
        for (const auto &[name, text] : pages)
            argv.push_back(write(name, text));
        ProcessOptions run;
        run.timeoutMs = 120000;
        const ProcessResult result = runProcess(argv, run);
        // Only a normal exit is asked for, not a status of 0, because findings can make the status
        // non-zero.
        EXPECT_TRUE(result.exited);
        return cliFileText(dir.file("stdout"));
    }
    // Takes the page's name, not its path, and finds the path through the same directory that
    // write used. The path stays at the front of each line, so the tests search for message texts
    // rather than for a line that starts with a place.
    std::string findings(const std::string &out, const std::string &name)
    {
        std::string text;
        for (const std::string &line : cliLinesOf(out, dir.file(name)))
            text += line + "\n";
        return text;
    }
    // Replaces a file of the same name, so a second run may write its pages again. The stream is
    // closed before the path is returned, so the file is complete when a process reads it.
    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The shipped configuration built again with a line added to one of its programs.
    std::string configurationWith(const std::string &name, const std::string &program, const std::string &line)
    {
        namespace fs = std::filesystem;
        // Works on a copy, so the source tree is not changed. The copy does not overwrite existing
        // files and throws when it meets one, so each call within a test needs a name of its own.
        const fs::path source = dir.file(name + "-source");
        fs::copy(VANTREL_SOURCE_DIR "/data/config", source, fs::copy_options::recursive);
        // The newline before the added line keeps it apart from the program's last line if that
        // has no newline at its end. The statement closes the file, so the build below reads the
        // longer program.
        std::ofstream(source / "programs" / program, std::ios::binary | std::ios::app) << "\n" << line << "\n";
        const std::string built = dir.file(name + ".cfg");
        ProcessOptions run;
        run.timeoutMs = 60000;
        const ProcessResult made =
            runProcess({VANTREL_BINARY_DIR "/bin/vantrel-mkconfig", source.string(), built}, run);
        // Unlike a check run, the build must also end with status 0, as a failed build would leave
        // no usable configuration for checkWith.
        EXPECT_TRUE(made.exited && made.exitCode == 0);
        return built;
    }
    // Writes the sheet, runs the host with the given configuration file and returns only the lines
    // for that sheet. The configuration is a path, either the shipped one or one from
    // configurationWith.
    std::string checkWith(const std::string &configuration, const std::string &name, const std::string &sheet)
    {
        const std::string path = write(name, sheet);
        std::vector<std::string> argv{"env",
                                      "VANTREL_HOME=" + dir.file("home"),
                                      "LANG=en_US.UTF-8",
                                      "sh",
                                      "-c",
                                      "exec \"$@\" </dev/null >\"$0\" 2>/dev/null",
                                      dir.file("stdout"),
                                      VANTREL_BINARY_DIR "/bin/vantrel",
                                      "check",
                                      "--config",
                                      configuration,
                                      path};
        ProcessOptions run;
        run.timeoutMs = 120000;
        EXPECT_TRUE(runProcess(argv, run).exited);
        return findings(cliFileText(dir.file("stdout")), name);
    }
    // head goes in before the style element on the same line, so a longer head moves the columns
    // of the styles. The tests using it search for texts and ids, which do not depend on that.
    static std::string page(const std::string &head, const std::string &style)
    {
        return "<!DOCTYPE html>\n<html lang=\"en\"><head><title>Notes</title>" + head + "<style>" + style +
               "</style></head>\n<body><p>x</p></body></html>\n";
    }

    TempDir dir;
};

// Runs two pages that differ only in the viewport meta tag and have the same declaration, in one
// run.
TEST_F(CssPropertyNotesCliTest, TextSizeAdjustFollowsTheViewportMetaTag)
{
    const std::string out = check(
        {{"meta.html", page("<meta name=\"viewport\" content=\"width=device-width\">", "p{text-size-adjust:100%}")},
         {"plain.html", page("", "p{text-size-adjust:100%}")}});
    const std::string withMeta = findings(out, "meta.html");
    EXPECT_NE(withMeta.find("warning: Because the \"text-size-adjust\" property was used, it is recommended that the "
                            "following missing properties be added (typically with the same value) for improved "
                            "compatibility: \"-moz-text-size-adjust\" and \"-webkit-text-size-adjust\"."),
              std::string::npos)
        << withMeta;
    EXPECT_NE(withMeta.find("[2013091202]"), std::string::npos) << withMeta;
    // The searched text runs from "compatibility:" to the full stop after the second name, so a
    // third property in the list would break the match.
    const std::string plain = findings(out, "plain.html");
    // No -ms- form: no browser of today needs it.
    EXPECT_NE(plain.find("for improved compatibility: \"-moz-text-size-adjust\" and \"-webkit-text-size-adjust\"."),
              std::string::npos)
        << plain;
}

// Runs the same pages twice, first with the default options and then with one flag cleared:
// 0x3FFF0000 without 0x10000 is 0x3FFE0000, written to the options file in decimal as 1073610752.
// The findings of the first run are taken before out is assigned again.
TEST_F(CssPropertyNotesCliTest, HiddenContentAndFlexboxNotes)
{
    const std::vector<std::pair<std::string, std::string>> pages{{"hidden.html", page("", "p{visibility:hidden}")},
                                                                 {"flex.html", page("", "p{flex-wrap:wrap}")}};
    std::string out = check(pages);
    // The one declaration draws two notes, on downloading and on search engines. Both ids are
    // needed here, so that the second run can show one gone and the other kept.
    const std::string hidden = findings(out, "hidden.html");
    EXPECT_NE(hidden.find("Using \"display: none\" or \"visibility: hidden\" to hide content still causes the "
                          "downloading"),
              std::string::npos)
        << hidden;
    EXPECT_NE(hidden.find("[2013090414]"), std::string::npos) << hidden;
    EXPECT_NE(hidden.find("Using \"display: none\" or \"visibility: hidden\" to hide text may be considered spamming"),
              std::string::npos)
        << hidden;
    EXPECT_NE(hidden.find("[2010052500]"), std::string::npos) << hidden;
    // Every browser of today has flexbox: no note on old browsers.
    const std::string flex = findings(out, "flex.html");
    EXPECT_EQ(flex.find("[2014091212]"), std::string::npos) << flex;
    EXPECT_EQ(flex.find("[2017101805]"), std::string::npos) << flex;

    // The mobile advice cleared (its other flags as the defaults have them): only the
    // search-engine note is left.
    out = check(pages, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<vtlvalengineoptionsexport versionexport=\"20.0000\">\n"
                       "<mobile mobileflags=\"" +
                           std::to_string(0x3FFF0000u & ~0x10000u) + "\" />\n</vtlvalengineoptionsexport>\n");
    // Reads from the new output; the older string hidden still holds the findings of the first
    // run.
    const std::string noMobile = findings(out, "hidden.html");
    EXPECT_EQ(noMobile.find("[2013090414]"), std::string::npos) << noMobile;
    EXPECT_NE(noMobile.find("[2010052500]"), std::string::npos) << noMobile;
}

// Compares the shipped configuration with two that each have one added line, over the same sheets,
// so a difference in the findings comes from that line. Each run has its own sheet name, and the
// two built configurations have their own names too.
TEST_F(CssPropertyNotesCliTest, ConfigurationsWithTheHookAndInStandardsCompliantMode)
{
    const std::string shipped = VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg";
    const std::string unknown = "p{colour:red}\n";
    // Shows first that the unknown property is reported without the hook; otherwise the silence
    // expected below would prove nothing.
    EXPECT_NE(checkWith(shipped, "a.css", unknown).find("is not a recognized style property"), std::string::npos);
    // The added function sets $oucpm_msgflags to 0, and with it the finding on "colour" must
    // disappear altogether, not just change its level.
    const std::string hook =
        configurationWith("hook", "functions.zava", "function onUnknownCSSPropertyMessage() { $oucpm_msgflags = 0; }");
    const std::string quiet = checkWith(hook, "b.css", unknown);
    EXPECT_EQ(quiet.find("colour"), std::string::npos) << quiet;

    // One proprietary and one experimental property, whose notes are expected to change from the
    // usual configuration to the one in standards mode.
    const std::string sheet = "p{-moz-box-sizing:border-box}\nq{offset-block-start:1px}\n";
    const std::string usual = checkWith(shipped, "c.css", sheet);
    EXPECT_NE(usual.find("[611] Found the proprietary Mozilla/Firefox property \"-moz-box-sizing\"."),
              std::string::npos)
        << usual;
    EXPECT_NE(usual.find("message: The \"offset-block-*\" and \"offset-inline-*\" properties are considered "
                         "experimental properties."),
              std::string::npos)
        << usual;
    const std::string standards = configurationWith("standards", "start-validation.zava", "setValueInt(6, 1);");
    const std::string strict = checkWith(standards, "d.css", sheet);
    // In this mode the text follows "error: " directly, without the "[611]" that stands before it
    // in the usual run, and the id [2013020501] must be there.
    EXPECT_NE(strict.find("error: Found the proprietary"), std::string::npos) << strict;
    EXPECT_NE(strict.find("[2013020501]"), std::string::npos) << strict;
    // The same sentence as in the usual run, where it was a message; only its level is now an
    // error.
    EXPECT_NE(strict.find("error: The \"offset-block-*\" and \"offset-inline-*\" properties are considered "
                          "experimental properties."),
              std::string::npos)
        << strict;
}

} // namespace
} // namespace vtl::test
