// The advice checks of the shipped configuration (accessibility, search engines, scripts, tables,
// obsolete elements), run through the vantrel host with the default options and with the
// accessibility guidelines switched on.
#include "platform/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

std::string contentOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AdviceChecksCliTest : public ::testing::Test {
protected:
    // The findings for an HTML5 document made of the head's extra markup and the body.
    std::string check(const std::string &head, const std::string &body, bool accessibility)
    {
        const std::string page = write("page.html", "<!DOCTYPE html><html lang=en><head><title>Page</title>" + head +
                                                        "</head><body>" + body + "</body></html>");
        const std::string out = dir.file("stdout"), err = dir.file("stderr");
        std::vector<std::string> argv{"env", "VANTREL_HOME=" + dir.file("home"), "sh", "-c",
                                      "exec 2>\"$1\"; shift; exec \"$@\" </dev/null >\"$0\"", out, err,
                                      VANTREL_BINARY_DIR "/bin/vantrel", "check"};
        if (accessibility)
            argv.insert(argv.end(), {"--options", accessibilityOptions()});
        argv.push_back(page);
        ProcessOptions options;
        options.timeoutMs = 120000;
        const ProcessResult ended = runProcess(argv, options);
        EXPECT_TRUE(ended.exited) << body;
        EXPECT_EQ(contentOf(err), "") << body;
        return contentOf(out);
    }

    // Accessibility checks with WCAG 1.0 (all priorities) and WCAG 2 (levels A to AAA) on, the
    // other flags of the two words as the defaults have them.
    std::string accessibilityOptions()
    {
        const uint32_t validator2 = 0x3F8D8000u | 0x100000u | 0x200000u | 0x800000u | 0x1000000u | 0x2000000u;
        const uint32_t validator3 = 0xFFF7u | 0x1u | 0x2u | 0x4u | 0x8u;
        return write("accessibility.veo", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<vtlvalengineoptionsexport versionexport=\"20.0000\">\n"
                                          "<validator validatorflags2=\"" +
                                              std::to_string(validator2) + "\" validatorflags3=\"" +
                                              std::to_string(validator3) +
                                              "\" />\n</vtlvalengineoptionsexport>\n");
    }

    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TempDir dir;
};

struct Case {
    const char *head;
    const char *body;
    bool accessibility;
    const char *finding; // a message id in brackets, or a piece of the text
    bool found;
};

TEST_F(AdviceChecksCliTest, TagAndAttributeProgramsPostTheirFindings)
{
    const Case cases[] = {
        // Elements obsolete in HTML5 are errors.
        {"", "<center>a</center>", false, "error: The \"center\" element is entirely obsolete in HTML5. It must not "
                                          "be used in HTML5 documents.",
         true},
        {"", "<font>a</font>", false, "error: The \"font\" element is entirely obsolete in HTML5.", true},
        // A heading that skips a level.
        {"", "<h1>a</h1><h3>b</h3>", false, "message: [7] A heading level was skipped", true},
        {"", "<h1>a</h1><h2>b</h2><h3>c</h3>", false, "[2003013000]", false},
        // Robots directives for all crawlers and for Google's.
        {"<meta name=robots content=\"index, noindex\">", "<p>a</p>", false,
         "\"index\" and \"noindex\" were both specified (these are conflicting directives). [2026121480]", true},
        {"<meta name=robots content=\"noindex, nofollow\">", "<p>a</p>", false, "[2026121480]", false},
        {"<meta name=googlebot content=index>", "<p>a</p>", false,
         "\"index\" is not a recognized directive for googlebot. [2026121481]", true},
        // Header-cell references: th ids are recorded as the table is read.
        {"", "<table><tr><th id=h>a</th></tr><tr><td headers=h>b</td></tr></table>", false, "[2003013004]", false},
        {"", "<table><tr><th id=h>a</th></tr><tr><td headers=\"h x\">b</td></tr></table>", false,
         "The table header cell name \"x\" referenced", true},
        {"", "<p accesskey=ab>a</p>", false, "[2012012500]", true},
        {"", "<form><input name=submit></form>", false, "[2004011606]", true},
        {"", "<map name=m><area coords=\"0,0,10\" href=a alt=a></map>", false, "[2003013002]", true},
        {"", "<table width=100px><tr><td>a</td></tr></table>", false, "[2003120400]", true},
        {"", "<img src=a.png alt=a width=50% height=20>", false, "[2008121800]", true},
        {"", "<p title=\"a <b> c\">a</p>", false, "[2008121501]", true},
        {"", "<a href=x></a>", false, "The \"a\" element contains no link text.", true},
        {"", "<a href=x>a</a>", false, "[2003111301]", false},
        // Reused tabindex values and empty elements are valid HTML: only accessibility advice.
        {"", "<p tabindex=1>a</p><p tabindex=1>b</p>", false, "[2004071200]", false},
        {"", "<p tabindex=1>a</p><p tabindex=1>b</p>", true, "[2004071200]", true},
        {"", "<p></p>", false, "[2003111300]", false},
        {"", "<p></p>", true, "[2003111300]", true},
        // Form controls and their labels, read from the element tree at the end of the document.
        {"", "<label for=q>Q</label><input id=q>", true, "[2009082601]", false},
        {"", "<label for=q>Q</label><input id=z>", true, "[2009082601]", true},
        // Alt text.
        {"", "<img src=a.png alt=\"Click here to enlarge\">", true, "[2003012300]", true},
        {"", "<img src=a.png alt=image>", true, "[2003012201]", true},
        {"", "<img src=a.png alt=\"A view of the harbour\">", true, "alt text", false},
        // Scripts, mouse handlers, frames and style sheets.
        {"", "<p onmouseover=\"f()\">a</p>", true, "[2012030800]", true},
        {"", "<p onmouseover=\"f()\" onfocus=\"f()\">a</p>", true, "[2012030800]", false},
        {"", "<iframe src=a title=top></iframe>", true, "[2003012703]", true},
        {"<style>p { color: red }</style>", "<p>a</p>", true, "[2003012800]", true},
        // Links read from the element tree: new windows, image links repeating the text link.
        {"", "<p><a href=y target=_blank>b</a></p>", true, "[2009090103]", true},
        {"", "<p><a href=z><img src=a.png alt=Home></a><a href=z>Home</a></p>", true, "[2010031200]", true},
        {"", "<p><a href=x></a></p>", true, "[2012031500]", true},
    };
    for (const Case &c : cases) {
        const std::string out = check(c.head, c.body, c.accessibility);
        EXPECT_EQ(out.find(c.finding) != std::string::npos, c.found)
            << c.head << c.body << (c.accessibility ? " (accessibility)" : "") << "\n" << out;
    }
}

// Every program the configuration attaches runs in a program type that allows its checks: a
// check run from the wrong kind of program stops its program with an error.
TEST_F(AdviceChecksCliTest, NoAttachedProgramFails)
{
    const std::string head = "<meta name=robots content=noindex><meta http-equiv=refresh content=\"5; url=b.html\">"
                             "<link rel=stylesheet href=s.css><style>p { color: red }</style><script>f()</script>";
    const std::string body =
        "<h1 id=top tabindex=0 accesskey=t title=Top>Top</h1><h2>Sub</h2>"
        "<p onclick=\"f()\" onmouseout=\"g()\"><b>b</b> <i>i</i> <small>s</small> <u>u</u> <s>s</s></p>"
        "<ul><li> item </li></ul><ol><li>one</li></ol>"
        "<table summary=\"s\"><caption>c</caption><colgroup><col></colgroup><thead><tr><th id=c1>h</th></tr></thead>"
        "<tbody><tr><td headers=c1>d</td></tr></tbody><tfoot><tr><td></td></tr></tfoot></table>"
        "<p><a href=a.html name=n1>a</a> <a href=\"javascript:f()\"><img src=i.png alt=\"\"></a></p>"
        "<map name=m><area shape=rect coords=\"0,0,5,5\" href=a.html alt=a></map>"
        "<form action=f><label for=q>Q</label><input id=q name=q><select name=s><option value=\"http://x.example/\">x"
        "</option></select><textarea name=t></textarea></form>"
        "<object data=o.svg type=\"image/svg+xml\"></object><iframe src=f.html title=Frame></iframe>"
        "<center>c</center><font>f</font><big>b</big><tt>t</tt><marquee>m</marquee>";
    for (bool accessibility : {false, true}) {
        const std::string out = check(head, body, accessibility);
        EXPECT_EQ(out.find("generated an error while executing"), std::string::npos) << out;
        EXPECT_NE(out.find("[2018102500]"), std::string::npos) << out;
    }
}

} // namespace
} // namespace vtl::test
