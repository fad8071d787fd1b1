// Style sheets, style elements and style attributes as a user checks them with the vantrel host
// and the shipped configuration.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "platform/process/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Runs the host binary over small documents written to a temporary directory and looks for exact
// texts and places in what it prints. check writes the files, runs the host once over them
// together and returns the exit status with the whole output; linesOf then cuts out the lines of
// one file, so a test makes one run and judges it file by file. Files are known by index: paths[i]
// belongs to the i-th pair given to check, so a document added in the middle shifts the indexes
// after it. The checks are EXPECTs, so one failure still lets the later ones report.
class CssCliTest : public ::testing::Test {
protected:
    // status is -1 when the host did not end by a normal exit, which differs from the 0 and 1 that
    // the tests expect. out holds the output for all files of the run, not yet split.
    struct Run {
        int status = -1;
        std::string out;
    };
    // One run of the host over the files (name, content); the output lines of each go to its
    // entry of lines.
    Run check(const std::vector<std::pair<std::string, std::string>> &files, std::vector<std::string> &paths)
    {
        // The shell takes the argument after its script as $0, here the path of the stdout file,
        // and the rest as "$@", here the host and its arguments. So no path has to be quoted
        // inside the script. exec puts the host in the place of the shell, which makes the exit
        // status the host's own.
        std::vector<std::string> argv{
            "env",  "VANTREL_HOME=" + dir.file("home"),           "LANG=en_US.UTF-8", "sh",
            "-c",   "exec \"$@\" </dev/null >\"$0\" 2>/dev/null", dir.file("stdout"), VANTREL_BINARY_DIR "/bin/vantrel",
            "check"};
        // Emptied first, so that paths[i] matches files[i] even when the caller passes a vector it
        // has used before.
        paths.clear();
        for (const auto &[name, content] : files) {
            paths.push_back(dir.file(name));
            // The unnamed stream is closed at the end of this statement, so the content is written
            // out before the host starts. Binary mode keeps the newlines as given, and the
            // expected line and column numbers rest on them.
            std::ofstream(paths.back(), std::ios::binary) << content;
            argv.push_back(paths.back());
        }
        // The two minutes are for the whole run, not for one file.
        ProcessOptions options;
        options.timeoutMs = 120000;
        const ProcessResult result = runProcess(argv, options);
        // The output is returned even when the host did not exit normally, so that a failing
        // status check can print what was written until then.
        return {result.exited ? result.exitCode : -1, cliFileText(dir.file("stdout"))};
    }
    // Drops the path from the front of each line, so that the text starts with the place:
    // "PATH:1:4: warning" becomes ":1:4: warning". The leading colon matters in the searches:
    // ":1:4:" does not match inside ":11:4:".
    static std::string linesOf(const std::string &out, const std::string &path)
    {
        std::string text;
        for (const std::string &line : cliLinesOf(out, path))
            text += line.substr(path.size()) + "\n";
        return text;
    }

    // The test framework makes a new fixture object for each test, so the documents, the stdout
    // file and the host's home directory are not shared between tests.
    TempDir dir;
};

TEST_F(CssCliTest, EmptyBlocksOfACleanSheet)
{
    std::vector<std::string> paths;
    const Run run = check({{"a.css", "h1 {}\nh1 {}\nh1 {}\nh1 {}\nh1 {}\nh1 {}\n"}}, paths);
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string lines = linesOf(run.out, paths[0]);
    EXPECT_NE(lines.find(": comment: CSS document detected. [2002072600]"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("not checked"), std::string::npos) << lines;
    EXPECT_NE(lines.find(":1:4: warning: This block is empty. This message is displayed up to 5 times. [2014102701]"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find(":5:4: warning"), std::string::npos) << lines;
    EXPECT_EQ(lines.find(":6:4: warning"), std::string::npos) << lines;
    EXPECT_NE(lines.find("0 errors, 5 warnings"), std::string::npos) << lines;
}

// Each file has its row in the table of expected findings, and both are read with the same index,
// so a new file needs its row at the same position. Findings are counted, not just looked for: a
// count of 0 demands that the text is absent, and a count of 1 also refuses a duplicate. With
// errors drawn, the exit status is 1.
TEST_F(CssCliTest, SheetsAndHtmlStylesGiveTheirFindings)
{
    std::vector<std::string> paths;
    const Run run = check(
        {
            {"b.css", "{color: red}\n"},
            {"c.css", "p { color: red !important; margin: 0 !important }\n"},
            {"d.css", "p { color red; margin: 0 }\n"},
            {"e.css", "p { color=red }\n"},
            {"f.css", "a: {}\n.a {}\n"},
            {"g.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>Styles</title>\n<style>\nh1 {}\n</style>"
                       "</head>\n<body><p style=\"color red\">x</p>\n</body></html>\n"},
        },
        paths);
    EXPECT_EQ(run.status, 1) << run.out;
    const struct {
        const char *finding;
        int count;
    } expected[][3] = {
        {{":1:2: error: Cannot find the selector for this CSS declaration block. A selector must precede a CSS "
          "declaration block, like in \"h1 {color: red;}\". \"h1\" is the selector and \"{color: red;}\" is the CSS "
          "declaration block. [2014100211]",
          1}},
        // No note on IE 3 and Netscape 4 without "!important"; the advice on its use stays.
        {{"The \"!important\" phrase is valid in CSS1 and CSS 2.1", 0},
         {"[2002081406]", 0},
         {": message: The use of \"!important\" is considered bad practice", 1}},
        {{":1:14: error: Bad CSS declaration; cannot find the colon separating the property name from its value. "
          "Should there be a colon and value here? [2014100700]",
          1},
         {"1 error,", 1}},
        {{"Was the '=' character used instead of the ':' character? [2015052100]", 1}},
        {{":1:2: error: This selector is missing a pseudo-class or a pseudo-element after the colon.", 1},
         {"It's recommended that \"*.a\" be used instead of \".a\" so that the universal selector (*) is explicit "
          "instead of implied. Using explicit universal selectors can decrease confusion and improve readability. "
          "This message is displayed up to 3 times. [2010011200]",
          1}},
        {{":4:4: warning: This block is empty. This message is displayed up to 5 times. [2014102701]", 1},
         {":6:17: error: Bad CSS declaration; cannot find the colon separating the property name from its value. "
          "[2014100700]",
          1}},
    };
    // The loop runs over the files, so the table must have at least as many rows as check was
    // given documents.
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string lines = linesOf(run.out, paths[i]);
        for (const auto &e : expected[i]) {
            if (!e.finding)
                continue;
            int count = 0;
            // Each search starts one character after the last hit and ends at npos. A text that
            // does not occur leaves the count at 0, which is what two entries for c.css ask for.
            for (size_t at = lines.find(e.finding); at != std::string::npos; at = lines.find(e.finding, at + 1))
                ++count;
            EXPECT_EQ(count, e.count) << e.finding << "\n" << lines;
        }
    }
}

// The property table, the value recognisers and the colour attributes of SVG, one file each.
TEST_F(CssCliTest, ValueTypesThroughThePropertyTable)
{
    std::vector<std::string> paths;
    const Run run = check(
        {
            {"clear.css", "p{clear:foo}\n"},
            {"margin.css", "p{margin-top:5}\nq{margin-top:0}\nb{margin-top:10px}\ns{margin-top:10 px}\n"},
            {"cap.css", "p{margin-top:3cap}\nq{margin-top:3CAP}\nr{margin-top:3q}\n"},
            {"rgba.css", "p{flood-color:#ff000080}\nq{flood-color:#ff0000ff}\n"},
            {"hexo.css", "p{flood-color:#f0o}\n"},
            {"turn.css", "p{glyph-orientation-horizontal:0.25turn}\nq{glyph-orientation-horizontal:-0.5turn}\n"},
            {"ignore.css", "p{margin-top:1px /*vtlignore*/ junk /*/vtlignore*/}\n"},
            {"open.css", "p{margin-top:1px /*vtlignore*/ junk }\n"},
            {"svg.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>SVG</title></head><body>\n"
                         "<svg><stop stop-color=\"#f0o\"></stop>\n<stop stop-color=\"red\"></stop></svg>\n"
                         "</body></html>\n"},
            {"svgcss.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>SVG</title></head><body>\n"
                            "<svg><text font-size=\"12zz\">a</text>\n<text font-size=\"12px\" cursor=\"hand\" "
                            "filter=\"none\">b</text>\n<text cursor=\"url(a.cur)\">c</text>\n"
                            "<text font-family=\"bold\" font-variant=\"fancy\">d</text>\n"
                            "<text font-family=\"Arial, serif\" font-variant=\"small-caps\">e</text></svg>\n"
                            "</body></html>\n"},
        },
        paths);
    // In "p{clear:foo}" the value follows eight characters, hence column 9. The message must list
    // the allowed keywords in just this order.
    const std::string clear = linesOf(run.out, paths[0]);
    EXPECT_NE(clear.find(":1:9: error: The \"clear\" property has an invalid value \"foo\". This property must have "
                         "one of the following values: \"none\", \"left\", \"right\", or \"both\"."),
              std::string::npos)
        << clear;

    // The bare 5 draws two errors at the same place, 1:14: this one lists what the property
    // accepts, the next one names the missing unit.
    const std::string margin = linesOf(run.out, paths[1]);
    EXPECT_NE(margin.find(":1:14: error: The \"margin-top\" property has an invalid value \"5\". This property must "
                          "have one of the following values: \"auto\", a valid length, or a valid percent."),
              std::string::npos)
        << margin;
    EXPECT_NE(margin.find(":1:14: error: The \"margin-top\" property value contains a number but has no label to "
                          "specify the unit of length"),
              std::string::npos)
        << margin;
    EXPECT_EQ(margin.find(":2:"), std::string::npos) << margin;
    EXPECT_EQ(margin.find(":3:"), std::string::npos) << margin;
    // The newline at the end of the searched text proves that the message stops there, with no id
    // in brackets after it.
    EXPECT_NE(margin.find(":4:14: error: The \"margin-top\" property value contains one or more spaces between the "
                          "number and the label. There should be no spaces in this length value.\n"),
              std::string::npos)
        << margin;

    const std::string cap = linesOf(run.out, paths[2]);
    // The units are standard and in every browser of today: no note on old browsers; the Q unit's
    // note (only Firefox) is no longer true and is gone.
    EXPECT_EQ(cap.find("[2018092000]"), std::string::npos) << cap;
    EXPECT_EQ(cap.find(":3:14:"), std::string::npos) << cap;
    EXPECT_EQ(cap.find("[2016101808]"), std::string::npos) << cap;

    const std::string rgba = linesOf(run.out, paths[3]);
    // Every browser of today has the alpha hexadecimal notations: no warning that they may not be.
    EXPECT_EQ(rgba.find("[2016060100]"), std::string::npos) << rgba;
    // Checks the summary and not just the id, so another error or warning on the eight-digit
    // colours would fail the test too.
    EXPECT_NE(rgba.find(": 0 errors, 0 warnings"), std::string::npos) << rgba;

    const std::string hexo = linesOf(run.out, paths[4]);
    // The value #f0o draws the general error on the colour and, below, a special one for the
    // letter O in place of a zero. The special one stands at the start of the value, column 15,
    // not at the letter itself.
    EXPECT_NE(hexo.find("This property must have the following value: a valid color."), std::string::npos) << hexo;
    EXPECT_NE(hexo.find(":1:15: error: The \"flood-color\" hexadecimal property value contains the letter 'O' which "
                        "has been used instead of the number zero.\n"),
              std::string::npos)
        << hexo;

    const std::string turn = linesOf(run.out, paths[5]);
    EXPECT_EQ(turn.find("\"turn\" angle unit was used"), std::string::npos) << turn;

    // The text between the opening and the closing vtlignore comment is left out of the check, so
    // "junk" draws nothing. The next file has the opening comment only, and there "junk" is
    // reported as an invalid part of the value.
    EXPECT_NE(linesOf(run.out, paths[6]).find(": 0 errors, 0 warnings"), std::string::npos)
        << linesOf(run.out, paths[6]);
    EXPECT_NE(linesOf(run.out, paths[7])
                  .find("error: This part of the property value is invalid: \"junk\". It "
                        "should be removed or corrected."),
              std::string::npos)
        << linesOf(run.out, paths[7]);

    const std::string svg = linesOf(run.out, paths[8]);
    EXPECT_NE(svg.find(":3:24: error: The \"stop-color\" attribute for this \"stop\" element has an invalid value "
                       "\"#f0o\"."),
              std::string::npos)
        << svg;
    EXPECT_EQ(svg.find(":4:"), std::string::npos) << svg;

    // Presentation attributes whose value is a property's value: the attribute error, no CSS finding.
    const std::string svgCss = linesOf(run.out, paths[9]);
    EXPECT_NE(svgCss.find(":3:"), std::string::npos) << svgCss;
    EXPECT_NE(svgCss.find("\"font-size\" attribute for this \"text\" element has an invalid value \"12zz\"."),
              std::string::npos)
        << svgCss;
    EXPECT_EQ(svgCss.find(":4:"), std::string::npos) << svgCss;
    EXPECT_NE(svgCss.find(":5:"), std::string::npos) << svgCss;
    for (const char *attribute : {"font-family\" attribute for this \"text\" element has an invalid value \"bold\".",
                                  "font-variant\" attribute for this \"text\" element has an invalid value \"fancy\"."})
        EXPECT_NE(svgCss.find(attribute), std::string::npos) << svgCss;
    EXPECT_EQ(svgCss.find(":7:"), std::string::npos) << svgCss;
    // The word "property" belongs to the wording of the CSS findings, so its absence from all
    // lines of this file shows that the values were reported as attribute errors only.
    EXPECT_EQ(svgCss.find("property"), std::string::npos) << svgCss;
}

// The box, grid and flex validators as a user sees them, and the SVG clip attributes judged by the
// clip and clip-path properties.
TEST_F(CssCliTest, BoxGridAndFlexValues)
{
    std::vector<std::string> paths;
    const Run run = check(
        {
            {"box.css", "p{justify-items:auto}\np{grid-area:a /}\np{grid-column:a /}\np{flex-grow:.5}\n"
                        "p{flex-grow:1px}\np{writing-mode:tb-rl}\np{align-content:space-evenly}\np{content:\"x\"}\n"
                        "p::before{content:\"x\"}\np{place-content:center}\n"},
            {"clip.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>SVG</title></head><body>\n"
                          "<svg><rect width=\"1\" height=\"1\" clip=\"rect(1px, 2px, 3px, 4px)\" clip-path=\"none\"/>\n"
                          "<rect width=\"1\" height=\"1\" clip=\"inherit\"/>\n"
                          "<rect width=\"1\" height=\"1\" clip=\"round\"/></svg>\n</body></html>\n"},
        },
        paths);
    // Each rule of box.css has a line of its own, so the line number in a finding tells which
    // value it is about: 1 for justify-items, up to 10 for place-content.
    const std::string box = linesOf(run.out, paths[0]);
    EXPECT_NE(box.find(":1:17: error: Use \"legacy\" instead of \"auto\". \"justify-items: auto\" has been renamed "
                       "to \"justify-items: legacy\". [2019021800]"),
              std::string::npos)
        << box;
    // The same value draws two errors at the same place: the hint on the new name above, and this
    // general one.
    EXPECT_NE(box.find(":1:17: error: The value for the \"justify-items\" property is invalid."), std::string::npos)
        << box;
    // Column 15 is the slash in "p{grid-area:a /}", so the finding points at the slash that has
    // nothing after it.
    EXPECT_NE(box.find(":2:15: error: Missing a valid <grid-line> value after '/'. <grid-line> = \"auto | "
                       "<custom-ident> | [ <integer> && <custom-ident>? ] | [ span && [ <integer> || <custom-ident> ] "
                       "]\" [2018091709]"),
              std::string::npos)
        << box;
    // The grammar text is the same as in the finding above, but the id is another one, so this
    // needs a second finding and cannot be met by the first.
    EXPECT_NE(box.find("<custom-ident> ] ]\". [2018091711]"), std::string::npos) << box;
    // A number without a leading zero is valid for flex-grow, so .5 draws no error, while the 1px
    // on the next line must draw one.
    EXPECT_EQ(box.find(":4:13: error"), std::string::npos) << box;
    EXPECT_NE(box.find(":5:13: error:"), std::string::npos) << box;
    EXPECT_NE(box.find(":6:16: warning: The \"tb-rl\" value for the \"writing-mode\" property is deprecated"),
              std::string::npos)
        << box;
    // Every browser of today has space-evenly: no warning that Edge lacks it.
    EXPECT_EQ(box.find(":7:17: warning: The \"space-evenly\" value for the \"align-content\" property"),
              std::string::npos)
        << box;
    EXPECT_NE(box.find(":8:3: warning: The \"content\" CSS property is normally used with the \"::before\" and "
                       "\"::after\" pseudo-elements but these pseudo-elements were not used here. This message is "
                       "displayed up to 3 times. [2014102001]"),
              std::string::npos)
        << box;
    EXPECT_EQ(box.find(":9:19:"), std::string::npos) << box;
    EXPECT_EQ(box.find(":10:17: error"), std::string::npos) << box;
    EXPECT_EQ(box.find("[2014102001]", box.find(":9:")), std::string::npos) << box;

    const std::string clip = linesOf(run.out, paths[1]);
    EXPECT_EQ(clip.find(":3:"), std::string::npos) << clip;
    EXPECT_EQ(clip.find(":4:"), std::string::npos) << clip;
    EXPECT_NE(clip.find("\"clip\" attribute for this \"rect\" element has an invalid value \"round\"."),
              std::string::npos)
        << clip;
}

// Puts many media attributes in one page and tells their findings apart by line. The page is built
// from a list, so the order of that list fixes the line numbers expected below.
TEST_F(CssCliTest, MediaAttributesAreMediaQueryLists)
{
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><title>T</title>\n";
    // Two lines come before the first link, so the i-th value, counted from 0, stands on line i +
    // 3: "scren" on 3, "and screen" on 11. The text before each value is 43 characters long, so a
    // value starts at column 44. A fault inside it adds its offset: "(min-width: " has 12
    // characters, which puts the 10 at column 56.
    for (const char *media :
         {"scren", "(min-width: 10)", "(min-width: -10px)", "screen print",
          "screen and (color) or (monochrome) or (grid)", "(device-width: 500px)", "(device-width: 500px)",
          "(prefers-reduced-motion: none)", "and screen", "screen and (min-width: 600px), print"})
        page += std::string("<link rel=\"stylesheet\" href=\"a.css\" media=\"") + media + "\">\n";
    // Ten thousand open brackets go far past the nesting limit of 256. The run must still end and
    // report the limit once, not once for each further level.
    page += "<style media=\"" + std::string(10000, '(') + "\">p{}</style>\n";
    page += "</head><body><p>x</p></body></html>\n";
    std::vector<std::string> paths;
    const Run run = check({{"a.html", page}}, paths);
    const std::string lines = linesOf(run.out, paths[0]);
    const auto has = [&](const std::string &text) { return lines.find(text) != std::string::npos; };
    // Counts the hits, for messages that must come exactly once or not at all; has only tells
    // whether a text is there.
    const auto countOf = [&](const std::string &text) {
        int n = 0;
        for (size_t at = lines.find(text); at != std::string::npos; at = lines.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_TRUE(has(":3:44: error: Bad or unknown media type \"scren\". Some valid media types are (CSS4): \"all\", "
                    "\"print\", \"screen\", and \"speech\". Some recognized media types that are deprecated (and "
                    "should not be used anymore) are: \"aural\", \"braille\", \"embossed\", \"handheld\", "
                    "\"projection\", \"tty\", \"tv\". Note: Unknown media types evaluate to false. Effectively, they "
                    "are treated identically to known media types that do not match the media type of the device. "
                    "[2019022601]"))
        << lines;
    EXPECT_TRUE(has(":4:56: error: The \"min-width\" media feature has an invalid value \"10\". The value may be a "
                    "non-negative length (with a valid length unit). Note: Browsers should ignore media queries that "
                    "contain one or more unknown media feature values.\n"))
        << lines;
    // Every browser of today has media queries: no note on old ones.
    EXPECT_EQ(countOf("message: A CSS3 media query was used."), 0) << lines;
    // A negative length is a value, the wrong one for the feature.
    EXPECT_TRUE(has(":5:56: error: The \"min-width\" media feature has an invalid value \"-10px\".")) << lines;
    // After "screen " the second word is at 44 + 7 = 51, and the finding points at it, not at the
    // start of the list.
    EXPECT_TRUE(has(":6:51: error: This part of the <media-query-list> is invalid: \"print\". Is there a missing "
                    "comma? [2019022500]"))
        << lines;
    // Every "or" after the media type is refused.
    for (const char *place : {":7:63: ", ":7:79: "})
        EXPECT_TRUE(has(std::string(place) + "error: Expected \"and\" instead of \"or\" here. The \"or\" operator "
                                             "is not allowed here (in <media-condition-without-or>). [2019022504]"))
            << lines;
    EXPECT_EQ(countOf("warning: The \"device-width\" media feature is deprecated in Media Queries Level 4 and should "
                      "not be used if possible. Any current support for this deprecated media feature could be "
                      "removed in the future. Use the \"width\" media feature instead (to query the width of the "
                      "viewport). This message is displayed only once. [2016101002]"),
              1)
        << lines;
    EXPECT_TRUE(has("error: The \"prefers-reduced-motion\" media feature has an invalid value \"none\". The expected "
                    "value (when one is used) is \"no-preference\" or \"reduce\". Note: Browsers should ignore media "
                    "queries that contain one or more unknown media feature values. [2017021000]"))
        << lines;
    // Every browser of today has prefers-reduced-motion: no warning that Chrome lacks it.
    EXPECT_EQ(countOf("[2019012401]"), 0) << lines;
    // Refused values: the list's own error and the attribute's invalid value; the rest are valid.
    EXPECT_TRUE(has(":11:44: error: Invalid <media-query-list>. Expected a valid comma-separated list of "
                    "<media-query>'s.\n"))
        << lines;
    EXPECT_EQ(countOf("has an invalid value \"and screen\""), 1) << lines;
    // Only "and screen" makes the link's attribute invalid. The other values with findings, such
    // as "scren" or "screen print", are reported by the media query check alone, without this
    // second error.
    EXPECT_EQ(countOf("\" attribute for this \"link\" element has an invalid value"), 1) << lines;
    EXPECT_EQ(countOf("This condition is nested more than 256 levels deep. It was not checked further."), 1) << lines;
}

} // namespace
} // namespace vtl::test
