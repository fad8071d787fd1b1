// The advice checks of the shipped configuration (accessibility, search engines, scripts, tables,
// obsolete elements), run through the vantrel host with the default options and with the
// accessibility guidelines switched on.
#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

size_t countOf(const std::string &text, const std::string &part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

enum class Options { kDefault, kAccessibility, kClf };

class AdviceChecksCliTest : public ::testing::Test {
protected:
    // The findings for an HTML5 document made of the head's extra markup and the body.
    std::string check(const std::string &head, const std::string &body, Options set)
    {
        return checkPage("<!DOCTYPE html><html lang=en><head><title>Page</title>" + head + "</head><body>" + body +
                             "</body></html>",
                         set);
    }

    std::string checkPage(const std::string &text, Options set)
    {
        const std::string page = write("page.html", text);
        const std::string out = dir.file("stdout"), err = dir.file("stderr");
        std::vector<std::string> argv{"env",
                                      "VANTREL_HOME=" + dir.file("home"),
                                      "sh",
                                      "-c",
                                      "exec 2>\"$1\"; shift; exec \"$@\" </dev/null >\"$0\"",
                                      out,
                                      err,
                                      VANTREL_BINARY_DIR "/bin/vantrel",
                                      "check"};
        if (set != Options::kDefault)
            argv.insert(argv.end(), {"--options", optionsFile(set)});
        argv.push_back(page);
        ProcessOptions options;
        options.timeoutMs = 120000;
        const ProcessResult ended = runProcess(argv, options);
        EXPECT_TRUE(ended.exited) << text;
        EXPECT_EQ(readFile(err), "") << text;
        return readFile(out);
    }

    // Accessibility: the checks with WCAG 1.0 (all priorities) and WCAG 2 (levels A to AAA) on;
    // Common Look and Feel: its checks on. The other flags of the two words as the defaults have
    // them.
    std::string optionsFile(Options set)
    {
        const uint32_t defaults2 = 0x3F8D8000u, defaults3 = 0xFFF7u;
        const uint32_t validator2 = set == Options::kClf
                                        ? defaults2 | 0x20u
                                        : defaults2 | 0x100000u | 0x200000u | 0x800000u | 0x1000000u | 0x2000000u;
        const uint32_t validator3 = set == Options::kClf ? defaults3 : defaults3 | 0xFu;
        return write("options.veo", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<vtlvalengineoptionsexport versionexport=\"20.0000\">\n"
                                    "<validator validatorflags2=\"" +
                                        std::to_string(validator2) + "\" validatorflags3=\"" +
                                        std::to_string(validator3) + "\" />\n</vtlvalengineoptionsexport>\n");
    }

    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    TempDir dir;
};

constexpr Options kDefault = Options::kDefault;
constexpr Options kAccess = Options::kAccessibility;

struct Case {
    const char *head;
    const char *body;
    Options options;
    const char *finding; // a message id in brackets, or a piece of the text
    bool found;
};

TEST_F(AdviceChecksCliTest, TagAndAttributeProgramsPostTheirFindings)
{
    const Case cases[] = {
        // Elements obsolete in HTML5 are errors.
        {"", "<center>a</center>", kDefault,
         "error: The \"center\" element is entirely obsolete in HTML5. It must not be used in HTML5 documents.", true},
        {"", "<font>a</font>", kDefault, "error: The \"font\" element is entirely obsolete in HTML5.", true},
        // A heading that skips a level.
        {"", "<h1>a</h1><h3>b</h3>", kDefault, "error: [7] A heading level was skipped", true},
        {"", "<h1>a</h1><h2>b</h2><h3>c</h3>", kDefault, "[2003013000]", false},
        // Robots directives for all crawlers and for Google's.
        {"<meta name=robots content=\"index, noindex\">", "<p>a</p>", kDefault,
         "\"index\" and \"noindex\" were both specified (these are conflicting directives). [2026121480]", true},
        {"<meta name=robots content=\"noindex, nofollow\">", "<p>a</p>", kDefault, "[2026121480]", false},
        {"<meta name=googlebot content=index>", "<p>a</p>", kDefault,
         "\"index\" is not a recognized directive for googlebot. [2026121481]", true},
        // Header-cell references: th ids are recorded as the table is read.
        {"", "<table><tr><th id=h>a</th></tr><tr><td headers=h>b</td></tr></table>", kDefault, "[2003013004]", false},
        {"", "<table><tr><th id=h>a</th></tr><tr><td headers=\"h x\">b</td></tr></table>", kDefault,
         "The table header cell name \"x\" referenced", true},
        {"", "<p accesskey=ab>a</p>", kDefault, "[2012012500]", true},
        {"", "<form><input name=submit></form>", kDefault, "[2004011606]", true},
        {"", "<map name=m><area coords=\"0,0,10\" href=a alt=a></map>", kDefault, "[2003013002]", true},
        {"", "<table width=100px><tr><td>a</td></tr></table>", kDefault, "[2003120400]", true},
        {"", "<img src=a.png alt=a width=50% height=20>", kDefault, "[2008121800]", true},
        {"", "<p title=\"a <b> c\">a</p>", kDefault, "[2008121501]", true},
        {"", "<a href=x></a>", kDefault, "The \"a\" element contains no link text.", true},
        {"", "<a href=x>a</a>", kDefault, "[2003111301]", false},
        // aria-* attributes the role does not support, WAI-ARIA 1.1 ones, and where none may stand.
        {"", "<div role=button aria-checked=true>x</div>", kAccess,
         "error: The \"aria-checked\" attribute is not supported by this element's \"button\" WAI-ARIA role.", true},
        {"", "<div role=button aria-checked=true>x</div>", kDefault, "[2015100126]", false},
        {"", "<div role=button aria-pressed=true>x</div>", kAccess, "[2015100126]", false},
        {"", "<div role=row aria-rowindex=2>x</div>", kAccess,
         "message: The \"aria-rowcount\", \"aria-rowindex\", and \"aria-rowspan\" attributes are WAI-ARIA 1.1", true},
        {"", "<img src=a.png alt=\"\" aria-label=x>", kAccess,
         "error: \"aria*\" attributes must not be used with \"img\" elements with alt=\"\".", true},
        {"", "<img src=a.png alt=a aria-label=x>", kAccess, "must not be used", false},
        {"", "<input type=hidden aria-label=x>", kAccess,
         "\"aria*\" attributes must not be used with \"input\" elements with type=\"hidden\".", true},
        // Reused tabindex values and empty elements are valid HTML: only accessibility advice.
        {"", "<p tabindex=1>a</p><p tabindex=1>b</p>", kDefault, "[2004071200]", false},
        {"", "<p tabindex=1>a</p><p tabindex=1>b</p>", kAccess, "[2004071200]", true},
        {"", "<p></p>", kDefault, "[2003111300]", false},
        {"", "<p></p>", kAccess, "[2003111300]", true},
        // Form controls and their labels, read from the element tree at the end of the document.
        {"", "<label for=q>Q</label><input id=q>", kAccess, "[2009082601]", false},
        {"", "<label for=q>Q</label><input id=z>", kAccess, "[2009082601]", true},
        // Two hyphens inside a comment: the message points at them.
        {"", "<!-- a -- b --><p>a</p>", kDefault,
         ":1:75: message: The document is not mappable to XML 1.0 due to two or more consecutive hyphens in a "
         "comment. This message is displayed up to 3 times. [2019061405]",
         true},
        // A face list's typefaces beyond the Common Look and Feel fonts, with its checks on.
        {"", "<font face=\"Verdana, Foo\">a</font>", Options::kClf, "[2009081004]", true},
        {"", "<font face=\"Verdana, Foo\">a</font>", kDefault, "[2009081004]", false},
        // Alt text.
        {"", "<img src=a.png alt=\"Click here to enlarge\">", kAccess, "[2003012300]", true},
        {"", "<img src=a.png alt=image>", kAccess, "[2003012201]", true},
        {"", "<img src=a.png alt=\"A view of the harbour\">", kAccess, "alt text", false},
        // Each alt check runs once, however many records attach alt programs.
        {"", "<img src=a.png alt=\" \"><img src=b.png alt=c.gif>", kAccess, "[2010040601]", true},
        // Scripts, mouse handlers, frames and style sheets.
        {"", "<p onmouseover=\"f()\">a</p>", kAccess, "[2012030800]", true},
        {"", "<p onmouseover=\"f()\" onfocus=\"f()\">a</p>", kAccess, "[2012030800]", false},
        {"", "<iframe src=a title=top></iframe>", kAccess, "[2003012703]", true},
        {"<style>p { color: red }</style>", "<p>a</p>", kAccess, "[2003012800]", true},
        // Links read from the element tree: new windows, image links repeating the text link.
        {"", "<p><a href=y target=_blank>b</a></p>", kAccess, "[2009090103]", true},
        {"", "<p><a href=z><img src=a.png alt=Home></a><a href=z>Home</a></p>", kAccess, "[2010031200]", true},
        {"", "<p><a href=x></a></p>", kAccess, "[2012031500]", true},
    };
    for (const Case &c : cases) {
        const std::string out = check(c.head, c.body, c.options);
        EXPECT_LE(countOf(out, c.finding), 1u) << c.body << "\n" << out;
        EXPECT_EQ(out.find(c.finding) != std::string::npos, c.found)
            << c.head << c.body << " options " << int(c.options) << "\n"
            << out;
    }
}

// The Common Look and Feel checks read the page kind from the letters of the title and find the
// notices among the letters of the link texts.
TEST_F(AdviceChecksCliTest, CommonLookAndFeelReadsTheTitleAndTheLinkTexts)
{
    const std::string contact =
        checkPage("<!DOCTYPE html><html lang=en><head><title>Contact  Us</title></head><body><h1>a</h1></body></html>",
                  Options::kClf);
    EXPECT_NE(contact.find("this document is a \"Contact Us\" page"), std::string::npos) << contact;

    const std::string welcome =
        checkPage("<!DOCTYPE html><html lang=en><head><title>Home</title></head><body><h1>a</h1>"
                  "<p><a href=a>Important Notices</a> <a href=b>Avis importants</a></p>"
                  "</body></html>",
                  Options::kClf);
    EXPECT_NE(welcome.find("Assuming this page is a \"Welcome Page\""), std::string::npos) << welcome;
    EXPECT_EQ(welcome.find("\"Important Notices\" or \"Avis importants\" link was not found"), std::string::npos)
        << welcome;
    // Without the notices the page is an ordinary one that lacks them.
    const std::string plain = checkPage("<!DOCTYPE html><html lang=en><head><title>Home</title></head><body><h1>a</h1>"
                                        "<p><a href=a>Notices</a></p></body></html>",
                                        Options::kClf);
    EXPECT_EQ(plain.find("Welcome Page"), std::string::npos) << plain;
    EXPECT_NE(plain.find("link was not found"), std::string::npos) << plain;
}

// A strict HTML 4.01 DOCTYPE forbids the transitional elements and attributes, each reported once;
// HTML5 leaves them to the obsolete-element and obsolete-attribute checks.
TEST_F(AdviceChecksCliTest, StrictDoctypeForbidsTransitionalElementsAndAttributes)
{
    const std::string body = "<html><head><title>x</title></head><body><center>a</center><p align=center>b</p>"
                             "<br clear=all></body></html>";
    const std::string strict = checkPage("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                                         "\"http://www.w3.org/TR/html4/strict.dtd\">" +
                                             body,
                                         Options::kDefault);
    EXPECT_NE(strict.find("[76] The \"center\" element should not be used in a strict HTML 4.0/4.01 document."),
              std::string::npos)
        << strict;
    EXPECT_NE(strict.find("[81] The \"align\" attribute may not be used with the \"p\" element"), std::string::npos)
        << strict;
    // The engine's list has no say on br: the configuration's own check speaks.
    EXPECT_NE(strict.find("[84] You've used the \"clear\" attribute."), std::string::npos) << strict;
    for (const char *older :
         {"[77]", "[84] You've used the \"align\"", "[2026121460]", "the \"align\" attribute cannot"})
        EXPECT_EQ(strict.find(older), std::string::npos) << older << "\n" << strict;
    const std::string html5 = checkPage("<!DOCTYPE html>" + body, Options::kDefault);
    for (const char *older : {"[76]", "[77]", "[81]", "[84]"})
        EXPECT_EQ(html5.find(older), std::string::npos) << older << "\n" << html5;
}

// aria-* attributes as the accessibility option shows them: the role's supported ones named, the
// WAI-ARIA 1.1 note up to three times, one error for a tag that may have none, at its first one.
TEST_F(AdviceChecksCliTest, AriaAttributesTheRoleDoesNotTake)
{
    const std::string button = check("", "<div role=\"button\" aria-checked=\"true\">x</div>", kAccess);
    EXPECT_NE(
        button.find(":1:87: error: The \"aria-checked\" attribute is not supported by this element's \"button\" "
                    "WAI-ARIA role. In addition to any supported global \"aria-*\" attributes, the \"button\" role "
                    "also supports the following attribute(s): \"aria-expanded\" and \"aria-pressed\". Visit "),
        std::string::npos)
        << button;
    EXPECT_NE(button.find(" for more information. [2015100126]"), std::string::npos) << button;

    const std::string none = check("", "<span role=\"presentation\" aria-expanded=\"false\">x</span>", kAccess);
    EXPECT_NE(none.find("WAI-ARIA role. The \"presentation\" role does not support any \"aria-*\" attributes (except "
                        "for any global attributes that may apply)."),
              std::string::npos)
        << none;
    EXPECT_EQ(countOf(none, "[2015100142]"), 1u) << none;

    const std::string row = "<div role=\"row\" aria-rowindex=\"2\">x</div>";
    const std::string rows = check("", row + row + row + row, kAccess);
    EXPECT_EQ(countOf(rows, "message: The \"aria-rowcount\", \"aria-rowindex\", and \"aria-rowspan\" attributes are "
                            "WAI-ARIA 1.1 attributes and are not WAI-ARIA 1.0 compatible. This message is displayed up "
                            "to 3 times. [2017031601]"),
              3u)
        << rows;
    EXPECT_EQ(rows.find("aria-rowindex\" attribute is not supported"), std::string::npos) << rows;

    const std::string image = check("", "<img src=\"a.png\" alt=\"\" aria-label=\"x\" aria-hidden=\"true\">", kAccess);
    EXPECT_EQ(countOf(image, "\"aria*\" attributes must not be used"), 1u) << image;
    EXPECT_NE(image.find(":1:92: error: \"aria*\" attributes must not be used with \"img\" elements with alt=\"\". All "
                         "\"aria*\" attributes should be removed.\n"),
              std::string::npos)
        << image;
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
    for (Options set : {Options::kDefault, Options::kAccessibility, Options::kClf}) {
        const std::string out = check(head, body, set);
        EXPECT_EQ(out.find("generated an error while executing"), std::string::npos) << out;
        EXPECT_NE(out.find("[2018102500]"), std::string::npos) << out;
    }
}

} // namespace
} // namespace vtl::test
