// The checks of whole rules and of the sheet as a user meets them: style sheets checked by the
// vantrel host with the shipped configuration, with the default options and with the
// accessibility options set in an options file.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "platform/process/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vtl::test {
namespace {

// Runs the vantrel host once over a set of small style sheets and searches its text output for the
// messages each sheet must or must not get. The check method writes the sheets into the fixture's
// temporary directory, starts the host through env and sh with output sent to a file there, and
// cuts that output up by sheet path. Its result has one string per sheet in the order given, so a
// test reads lines[0] for its first sheet. One test switches further checks on through an options
// file; the other runs without one and puts eight sheets into a single run.
class CssRuleChecksCliTest : public ::testing::Test {
protected:
    // One run over the sheets (name, text); the output lines of each sheet, by name.
    std::vector<std::string> check(const std::vector<std::pair<std::string, std::string>> &sheets,
                                   const std::string &options = "")
    {
        // The shell takes the word after its script as $0, here the path of the stdout file, and
        // the rest, from the vantrel binary on, as "$@". The order of these words therefore
        // matters: a word put in before the stdout path would become the redirect target. Standard
        // input is empty and standard error is dropped, so the tests see standard output alone.
        std::vector<std::string> argv{"env",
                                      "VANTREL_HOME=" + dir.file("home"),
                                      "LANG=en_US.UTF-8",
                                      "sh",
                                      "-c",
                                      "exec \"$@\" </dev/null >\"$0\" 2>/dev/null",
                                      dir.file("stdout"),
                                      VANTREL_BINARY_DIR "/bin/vantrel",
                                      "check",
                                      "--type",
                                      "css"};
        // The options must go in before the sheet paths are appended. With an empty string neither
        // the flag nor a file is made.
        if (!options.empty())
            argv.insert(argv.end(), {"--options", write("options.veo", options)});
        // The paths are kept exactly as they go on the command line, because the output is later
        // searched by the same spelling.
        std::vector<std::string> paths;
        // emplace_back returns the stored string and push_back copies it into argv. Sheet names
        // within one call must differ, or the later text overwrites the earlier file.
        for (const auto &[name, text] : sheets)
            argv.push_back(paths.emplace_back(write(name, text)));
        ProcessOptions run;
        // Two minutes for the whole run, not for each sheet.
        run.timeoutMs = 120000;
        // An ASSERT macro can't be used in a function that returns a value, so a failed run is
        // recorded and the method goes on. The exit code isn't looked at.
        EXPECT_TRUE(runProcess(argv, run).exited);
        const std::string out = cliFileText(dir.file("stdout"));
        std::vector<std::string> lines;
        // A sheet without output still adds an empty string, which keeps the result as long as the
        // list of sheets and the tests' fixed indexes valid.
        for (const std::string &path : paths) {
            std::string text;
            // Cutting off the path leaves lines that begin with ":line:column:", so the expected
            // texts don't depend on where the temporary directory lies.
            for (const std::string &line : cliLinesOf(out, path))
                text += line.substr(path.size()) + "\n";
            lines.push_back(text);
        }
        return lines;
    }
    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        // Binary mode keeps the line ends as written, which the expected line and column numbers
        // rely on. The unnamed stream closes at the end of the statement, so the file is complete
        // before the host starts.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static bool has(const std::string &lines, const std::string &piece)
    {
        return lines.find(piece) != std::string::npos;
    }

    // googletest builds a new fixture for each test, so sheets, options and output of one test
    // don't reach another. The names home, stdout and options.veo are taken by check.
    TempDir dir;
};

// The second word gains nothing from 0x5, as those bits are already in 0xFFF7, and the first
// becomes 0x3FBD8000. Both are written to the file as decimal numbers.
TEST_F(CssRuleChecksCliTest, ContrastWithTheAccessibilityOptions)
{
    // WCAG 1.0 (all priorities) and WCAG 2.0 level AA on.
    const std::string options = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<vtlvalengineoptionsexport versionexport=\"20.0000\">\n"
                                "<validator validatorflags2=\"" +
                                std::to_string(0x3F8D8000u | 0x100000u | 0x200000u | 0x2000000u) +
                                "\" validatorflags3=\"" + std::to_string(0xFFF7u | 0x5u) +
                                "\" />\n</vtlvalengineoptionsexport>\n";
    const auto lines = check({{"low.css", "p{color:#777;background-color:#888}\n"},
                              {"high.css", "p{color:#000;background-color:#fff}\n"}},
                             options);
    // The greys are 119 and 136 in each channel, so their brightness differs by 17. Column 31 is
    // the value of background-color, the later of the two declarations.
    EXPECT_TRUE(has(lines[0], ":1:31: warning: Low brightness contrast: The brightness difference between the "
                              "background color (#888888) and the foreground color (#777777) is 17. This is below the "
                              "recommended value of 125 [P3, 2.2]."))
        << lines[0];
    EXPECT_TRUE(has(lines[0], "[2009081200]")) << lines[0];
    // The colour difference adds up the three channels: 3 times 17 is 51.
    EXPECT_TRUE(has(lines[0], "is 51. This is below the recommended value of 500")) << lines[0];
    EXPECT_TRUE(has(lines[0], "warning: Low contrast: The contrast ratio between the foreground color (#777777) and "
                              "the background color (#888888) is 1.26:1."))
        << lines[0];
    EXPECT_TRUE(has(lines[0], "It's also below the minimum 3:1 for large-scale text.")) << lines[0];
    EXPECT_TRUE(has(lines[0], "[2009082609]")) << lines[0];
    // Black on white differs by 255 in brightness and by 765 in colour, with a ratio of 21:1, so
    // no contrast message may appear in any wording that holds this word.
    EXPECT_FALSE(has(lines[1], "contrast")) << lines[1];
}

TEST_F(CssRuleChecksCliTest, RuleAndSheetChecksWithTheDefaultOptions)
{
    // Six equal rules, one on each line, so the line number in a message is the number of the
    // rule. Six is one more than the limit of five that the message states.
    std::string six;
    for (int i = 0; i < 6; ++i)
        six += "p{background-color:#fff}\n";
    const auto lines = check({
        {"pairing.css", six},
        {"repeat.css", "p{color:red;COLOR:blue}\nq{background:url(a.png);background:linear-gradient(red,blue)}\n"},
        {"font.css", "p{font-weight:bold;font:12px serif}\nq{font:12px serif;font-weight:bold}\n"
                     "r{font:12px serif;font-stretch:condensed}\n"},
        {"fontface.css", "@font-face{src:url(a.woff)}\n@font-face{}\n"},
        {"sheet.css", "p{scrollbar-face-color:red}\nq{behavior:none}\n"},
        {"viewportzoom.css", "@viewport{zoom:1}\n"},
        {"page.css", "@page{color:red}\n@page{flex:1}\n@page{size:A4}\np::first-line{margin-left:1px;color:red}\n"},
        {"viewport.css", "@viewport{min-zoom:0}\n@-ms-viewport{width:100px 200px}\n@viewport{width:100px 200px}\n"},
    });
    const std::string &pairing = lines[0];
    EXPECT_TRUE(has(pairing, ":1:3: message: When a background color is defined, consider also defining a foreground "
                             "color (by using the \"color\" property). This helps to avoid conflict with user-defined "
                             "style sheets and to improve accessibility. This message is displayed up to 5 times. "
                             "[1020715166]"))
        << pairing;
    EXPECT_TRUE(has(pairing, ":5:3: message: When a background color")) << pairing;
    // The sixth rule has the same fault, so silence here shows the limit at work.
    EXPECT_FALSE(has(pairing, ":6:3: message: When a background color")) << pairing;

    // Property names match without regard to case, yet the message quotes the name as the sheet
    // spells it. Column 13 is the second declaration.
    const std::string &repeat = lines[1];
    EXPECT_TRUE(has(repeat,
                    ":1:13: message: [612] The \"COLOR\" property has already been defined in this style rule."))
        << repeat;
    EXPECT_TRUE(has(repeat, "This message is displayed up to 3 times. [1020715168]")) << repeat;
    EXPECT_FALSE(has(repeat, "[2011122803]")) << repeat;
    EXPECT_FALSE(has(repeat, ":2:3: message: [612]")) << repeat;

    const std::string &font = lines[2];
    EXPECT_TRUE(has(font, ":1:3: warning: The \"font-weight\" property occurs before the \"font\" shorthand property."))
        << font;
    EXPECT_TRUE(has(font, "[2012020209]")) << font;
    EXPECT_TRUE(has(font, "[2009112700]")) << font;
    EXPECT_FALSE(has(font, ":3:19: message: The \"font-stretch\" property occurs after")) << font;

    const std::string &fontFace = lines[3];
    EXPECT_TRUE(has(fontFace, ":1:1: error: The \"@font-face\" rule is missing the required \"font-family\" "
                              "descriptor. [2009120200]"))
        << fontFace;
    EXPECT_TRUE(has(fontFace, ":2:1: error: The \"@font-face\" rule is missing the required \"src\" descriptor. The "
                              "\"src\" descriptor is required whether the font is downloadable or locally installed. "
                              "[2009120201]"))
        << fontFace;
    // The first rule has a src, so it may be faulted for the family name alone.
    EXPECT_FALSE(has(fontFace, ":1:1: error: The \"@font-face\" rule is missing the required \"src\"")) << fontFace;

    const std::string &sheet = lines[4];
    EXPECT_TRUE(has(sheet, ":1:3: message: Changing scrollbar colors is not recommended (and only works with IE)."))
        << sheet;
    // The notes whose only subject is Internet Explorer are not made.
    EXPECT_FALSE(has(sheet, "[1020715176]")) << sheet;
    EXPECT_FALSE(has(sheet, "[600] The \"behavior\" CSS property")) << sheet;
    // zoom is standard and supported everywhere: the note that only IE supports it is gone.
    EXPECT_FALSE(has(lines[5], "[1020715185]")) << lines[5];

    const std::string &page = lines[6];
    EXPECT_TRUE(has(page, ":1:7: message: In @page at-rules, only the CSS 2.1 margin properties are valid in CSS 2.1"))
        << page;
    EXPECT_TRUE(has(page, ":2:7: message: In @page at-rules")) << page;
    EXPECT_TRUE(has(page, "error: The \"flex\" property is not valid here.")) << page;
    EXPECT_FALSE(has(page, ":3:7: message: In @page")) << page;
    EXPECT_FALSE(has(page, ":3:7: error")) << page;
    EXPECT_TRUE(has(page, ":4:15: warning: The \"margin-left\" property was used inside a declaration block of a CSS "
                          "ruleset that contains a selector using the \"::first-line\" pseudo-element."))
        << page;
    EXPECT_FALSE(has(page, "The \"color\" property was used inside")) << page;

    const std::string &viewport = lines[7];
    EXPECT_TRUE(has(viewport, ":1:20: error: The \"min-zoom\" property cannot have a zero value.")) << viewport;
    EXPECT_TRUE(has(viewport, ":2:27: error: This part of the property value is invalid: \"200px\".")) << viewport;
    EXPECT_FALSE(has(viewport, ":3:")) << viewport;
}

} // namespace
} // namespace vtl::test
