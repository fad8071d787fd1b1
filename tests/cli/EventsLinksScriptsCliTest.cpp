// Event handlers and access keys, link texts, body colours and script content as the shipped
// configuration checks them through the vantrel host, with the default options and with the
// accessibility checks on. The findings are read from the JSON report.
#include "CliOutputUtil.h"
#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {
// Checks what the host reports on event handlers, access keys, link texts, body colours and
// scripts, first by id and then by type, number, category or text. Each test sends its pages as
// one batch and reads the findings by page index. Runs with the accessibility checks start from a
// Words value, which check turns into an options file; a null pointer means the default options.
// Most lookups go through one, which also fails the test when an id turns up twice, so a repeated
// finding can't hide.
constexpr char kStrictHtml401[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
constexpr char kHtml4Transitional[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">";
constexpr char kStrictXhtml10[] = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                  "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";
constexpr char kXhtml11[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" \"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">";

// The option words of an options file; the defaults as the shipped options have them.
struct Words {
    // The constants below are single bits to be set in or cleared from these two words, so a test
    // changes one setting and keeps the other defaults.
    uint32_t validator2 = 0x3F8D8000u;
    uint32_t validator3 = 0xFFF7u;
};
// This bit isn't in the default validator2, so the accessibility checks are off until a test sets
// it.
constexpr uint32_t kAccessibility = 0x100000u;
constexpr uint32_t kWcag10 = 0x200000u;
// Already part of the default 0x3F8D8000, so setting it again changes nothing; kWcag10 is the bit
// that makes the difference.
constexpr uint32_t kWcag10Priority3 = 0x2000000u;
// Belongs to validator3, unlike the three bits above it. The default 0xFFF7 has it set.
constexpr uint32_t kWcag21Names = 0x200u;

// Holds the temporary directory and the helpers for building pages, options and lookups. The
// static helpers don't touch the directory; check, optionsFile and write do.
class EventsLinksScriptsCliTest : public ::testing::Test {
protected:
    // The findings of each page, all pages checked by one run of the host; without words the
    // default options.
    std::vector<std::vector<CliFinding>> check(const std::vector<std::string> &pages, const Words *words = nullptr)
    {
        // The words are read during the call and the pointer isn't kept, so a local variable of
        // the test is enough.
        return cliCheckPagesJson(dir, pages, words ? optionsFile(*words) : std::string());
    }

    // Accessibility checks on, WCAG 2 named "WCAG 2.0".
    static Words accessibility()
    {
        // Starts from the defaults and returns a copy the caller may change further, as the colour
        // test does. The result is 0x3F9D8000 for validator2 and 0xFDF7 for validator3.
        Words words;
        words.validator2 |= kAccessibility;
        words.validator3 &= ~kWcag21Names;
        return words;
    }

    std::string optionsFile(const Words &words)
    {
        // Both words are written as decimal numbers, 0xFDF7 as 65015. The file name is fixed, so a
        // later call in the same test replaces the earlier options.
        return write("options.veo",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<vtlvalengineoptionsexport versionexport=\"20.0000\">\n<validator validatorflags2=\"" +
                         std::to_string(words.validator2) + "\" validatorflags3=\"" + std::to_string(words.validator3) +
                         "\" />\n</vtlvalengineoptionsexport>\n");
    }

    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        // The stream lives for this statement alone, and closing it puts the text on disk before
        // the path is used.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The optional head text comes after the title, which is where the script test places its
    // script elements.
    static std::string page(const std::string &doctype, const std::string &body, const std::string &head = "")
    {
        return doctype + "<html><head><title>t</title>" + head + "</head><body>" + body + "</body></html>";
    }

    // The one finding with the id; an empty one (and a failure) unless there is exactly one.
    static CliFinding one(const std::vector<CliFinding> &all, long long id)
    {
        const std::vector<CliFinding> found = cliFindingsWithId(all, id);
        // Records the failure and goes on, since an ASSERT macro can't be used in a function with
        // a return value. The id is printed because many calls share this line.
        EXPECT_EQ(found.size(), 1u) << id;
        // An empty finding lets the caller read its fields without indexing an empty list; the
        // comparisons that follow then fail too, instead of crashing the test.
        return found.size() == 1 ? found[0] : CliFinding{};
    }

    TempDir dir;
};

TEST_F(EventsLinksScriptsCliTest, AccessKeysAndStrictAttributes)
{
    // Kept in a variable because the first page is checked a second time with other options.
    const std::vector<std::string> pages = {
        page("<!DOCTYPE html>", "<p><a href=\"x\" accesskey=\"s\">a</a> <a href=\"x\" accesskey=\"s\">b</a> "
                                "<a href=\"x\" accesskey=\"s\">c</a></p>"),
        page(kXhtml11, "<table><tr><td accesskey=\"x\">a</td><th accesskey=\"y\">b</th></tr></table>"),
        page(kStrictHtml401, "<p onmouseenter=\"f()\">x</p>"),
        page(kStrictXhtml10, "<p onmouseleave=\"f()\"><tt accesskey=\"t\">x</tt></p>"),
    };
    const auto found = check(pages);
    // The key s is on three links and so is reused twice, yet one finding is expected. With the
    // default options its category is empty.
    const CliFinding reused = one(found[0], 2003020301);
    EXPECT_EQ(reused.type, "WARNING");
    EXPECT_EQ(reused.category, "");
    EXPECT_EQ(reused.text, "The accesskey \"s\" has already been used. Various problems may occur with usability "
                           "and/or some user agents if the same accesskey is used more than once. To prevent these "
                           "possible issues, accesskeys should be used only once. Note that Vantrel treats accesskeys "
                           "as if they are not case-sensitive (like Firefox and Opera) but some user agents treat them "
                           "as case-sensitive (like IE).");

    // Both td and th carry an access key. The finding names td, the first of them, and the closing
    // sentence checked below says why th adds none.
    const CliFinding note = one(found[1], 2003012400);
    EXPECT_EQ(note.type, "ERROR");
    EXPECT_EQ(note.number, 80);
    EXPECT_TRUE(note.text.starts_with("The \"accesskey\" attribute may not be used with the \"td\" element in an XHTML "
                                      "1.1 document. Even though \"accesskey\" is not a standard HTML or XHTML "
                                      "attribute for the \"td\" element, consider still using it for accessibility "
                                      "reasons. You may want to disable"))
        << note.text;
    EXPECT_TRUE(note.text.ends_with(" This message is displayed only once.")) << note.text;

    // Strict HTML 4.01 gives this id the number 81; the strict XHTML page below gets the same id
    // with 82.
    const CliFinding enter = one(found[2], 2002071611);
    EXPECT_EQ(enter.number, 81);
    EXPECT_EQ(enter.text, "The \"onmouseenter\" attribute may not be used in a strict HTML 4.0/4.01 document. "
                          "Consider using \"onmouseover\" instead.");
    EXPECT_EQ(enter.category, "HTML 4.0 Compatibility");

    // One finding for one fault: the document-type rules of the configuration stand down.
    EXPECT_EQ(one(found[3], 2002071611).number, 82);
    // The last page has two separate faults, the handler on p and the access key on tt inside it,
    // and each must give one finding.
    EXPECT_EQ(one(found[3], 2003012400).number, 82);
    EXPECT_TRUE(cliFindingsWithId(found[3], 2026121464).empty());

    const Words access = accessibility();
    // The same page with accessibility on reports the reuse under another id and with a category.
    // The list returned by check ends with this statement, but one returns a copy, so the finding
    // stays valid.
    const CliFinding accessible = one(check({pages[0]}, &access)[0], 2003020300);
    EXPECT_EQ(accessible.category, "General Accessibility");
}

TEST_F(EventsLinksScriptsCliTest, RedundantHandlersAndLinkTexts)
{
    const Words access = accessibility();
    // The pages come in contrasts: an input with and without the second handler, four links to one
    // address, and two links of the same text to different addresses, first without and then with
    // titles.
    const auto found = check(
        {
            page("<!DOCTYPE html>", "<form action=\"a\"><p><input onblur=\"f()\"></p></form>"),
            page("<!DOCTYPE html>", "<form action=\"a\"><p><input onblur=\"f()\" onmouseout=\"g()\"></p></form>"),
            page("<!DOCTYPE html>", "<p><a href=\"a.html\">Click here!</a> <a href=\"a.html\">Click here!</a> "
                                    "<a href=\"a.html\">Click here!</a> <a href=\"a.html\">Click here!</a></p>"),
            page("<!DOCTYPE html>", "<p><a href=\"a.html\">Home</a> <a href=\"b.html\">Home</a></p>"),
            page("<!DOCTYPE html>",
                 "<p><a href=\"a.html\" title=\"One\">Home</a> <a href=\"b.html\" title=\"Two\">Home</a></p>"),
        },
        &access);
    // onblur alone asks for a mouse counterpart. The level stands in this category, since
    // accessibility clears no other bit of the defaults than the one for the WCAG name.
    const CliFinding redundant = one(found[0], 2012060604);
    EXPECT_EQ(redundant.category, "WCAG 2.0 (Level A)");
    EXPECT_TRUE(redundant.text.starts_with(
        "Consider using redundant mouse and event handlers [A, 2.1.1; SCR2] [AAA, 2.1.3; SCR2]. For example, "
        "\"onblur\" could have a redundant \"onmouseout\" handler and \"onfocus\" could have a redundant "
        "\"onmouseover\" handler. Visit "))
        << redundant.text;
    // With onmouseout beside onblur the pair is complete and the advice must go.
    EXPECT_TRUE(cliFindingsWithId(found[1], 2012060604).empty());

    // Four links say "Click here!", and each of the two ids stops at three. The text below
    // confirms that limit for the SEO message.
    EXPECT_EQ(cliFindingsWithId(found[2], 2018040203).size(), 3u);
    const std::vector<CliFinding> seo = cliFindingsWithId(found[2], 2018040202);
    ASSERT_EQ(seo.size(), 3u);
    EXPECT_EQ(seo[0].text, "Link text is important for SEO and should probably be more descriptive than simply "
                           "\"Click here!\". Furthermore, poor link text may also cause accessibility issues. This "
                           "message for \"Click here!\" is displayed up to 3 times.");
    // All four links lead to a.html, so repeating the text is no conflict between resources.
    EXPECT_TRUE(cliFindingsWithId(found[2], 2012031402).empty());

    // The second Home leads to b.html, and the message quotes the address of the first, a.html,
    // which helps to find the earlier link.
    const CliFinding same = one(found[3], 2012031402);
    EXPECT_EQ(same.type, "ERROR");
    EXPECT_EQ(same.category, "WCAG 2.0 (Level A)");
    EXPECT_TRUE(same.text.starts_with("The link text \"Home\" has already been used to link to a different resource ("))
        << same.text;
    // The document's own file URL resolves the address.
    EXPECT_NE(same.text.find("(file:///"), std::string::npos) << same.text;
    // The directory differs from run to run, so the start and the end of the address are checked
    // and the part between is left open.
    EXPECT_NE(same.text.find("/a.html). If more than one link"), std::string::npos) << same.text;
    EXPECT_TRUE(same.text.ends_with("[A, 1.1.1; H30] [A, 2.4.4; H30] [AAA, 2.4.9; H30].")) << same.text;
    // Different titles tell the two links apart, although their texts and addresses are those of
    // the page before.
    EXPECT_TRUE(cliFindingsWithId(found[4], 2012031402).empty());
}

TEST_F(EventsLinksScriptsCliTest, BodyColours)
{
    // Adds the WCAG 1.0 checks to the accessibility words, as the colour difference finding
    // belongs to [P3, 2.2].
    Words words = accessibility();
    words.validator2 |= kWcag10 | kWcag10Priority3;
    const auto found = check({"<!DOCTYPE html><html><head><title>t</title></head><body bgcolor=\"#FFFFFF\" "
                              "text=\"#777777\" link=\"#000000\" alink=\"#000000\" vlink=\"#000000\"><p>x</p>"
                              "</body></html>"},
                             &words);
    // White is 255 and the grey 119 in each channel: 136 apart, and 408 over three channels, under
    // 500. The three link colours are black, 765 from white, so they must not add a finding, which
    // one would notice.
    EXPECT_TRUE(
        one(found[0], 2009081203)
            .text.starts_with(
                "The color difference between the background color (#FFFFFF) and \"text\" color  (#777777) is 408. This is "
                "below the recommended value of 500 [P3, 2.2]."));
    EXPECT_TRUE(cliFindingsWithId(found[0], 2009081202).empty());
    const std::vector<CliFinding> contrast = cliFindingsWithId(found[0], 2009082707);
    const std::vector<CliFinding> withAaa = cliFindingsWithId(found[0], 2009082708);
    // The contrast finding may come under either of two ids. The first list is taken unless it's
    // empty, and just one finding must be in the list chosen.
    const std::vector<CliFinding> any = contrast.empty() ? withAaa : contrast;
    ASSERT_EQ(any.size(), 1u);
    // White has luminance 1 and the grey about 0.184, so the ratio is 1.05 to 0.234, or 4.48, just
    // short of 4.5.
    EXPECT_TRUE(any[0].text.starts_with("The contrast ratio between the foreground color (#777777) and the background "
                                        "color (#FFFFFF) is 4.48:1. This is below the recommended minimum of 4.5:1 to "
                                        "conform with level AA [AA, 1.4.3]. Contrast ratio is OK"))
        << any[0].text;
}

TEST_F(EventsLinksScriptsCliTest, ScriptContent)
{
    // The same question put to four cases: a plain script, a data block, a script inside a comment
    // under XHTML, and HTML5.
    const auto found = check({
        page(kHtml4Transitional, "<p>x</p>", "<script type=\"text/javascript\">var a = 1;</script>"),
        page(kHtml4Transitional, "<p>x</p>", "<script type=\"application/ld+json\">{}</script>"),
        page(kStrictXhtml10, "<p>x</p>", "<script type=\"text/javascript\"><!-- var a = 1; --></script>"),
        page("<!DOCTYPE html>", "<p>x</p>", "<script>var a = 1;</script>"),
    });
    // The underscore is there because inline is a C++ keyword.
    const CliFinding inline_ = one(found[0], 2011020801);
    EXPECT_EQ(inline_.type, "MESSAGE");
    EXPECT_EQ(inline_.category, "Good Style");
    EXPECT_TRUE(
        inline_.text.starts_with("If possible, avoid inline scripts and use the \"src\" attribute to keep script "
                                 "content in separate files."))
        << inline_.text;
    // The first page gets two findings for one script, on keeping it inline and on the missing
    // comment around it.
    EXPECT_TRUE(
        one(found[0], 2002080602)
            .text.starts_with(
                "It is recommended (and common practice for HTML (not XHTML) documents) that text contained in a \"script\" "
                "element be enclosed in a comment (<!-- ... -->)"));

    // JSON-LD is data and not program code, so the advice to move it to a file must not appear,
    // while the advice on enclosing it in a comment still comes once.
    EXPECT_TRUE(cliFindingsWithId(found[1], 2011020801).empty());
    EXPECT_EQ(cliFindingsWithId(found[1], 2002080602).size(), 1u);

    // Under XHTML the advice is the reverse of that for HTML 4: an XML parser takes the comment as
    // a real one, and the script in it would be lost.
    EXPECT_TRUE(one(found[2], 2003021402)
                    .text.starts_with("In XHTML documents (that are correctly treated as XHTML), "
                                      "style and script content must NOT be in a comment"));
    EXPECT_EQ(one(found[2], 2003021402).type, "WARNING");

    // Plain HTML5 leaves inline scripts alone.
    EXPECT_TRUE(cliFindingsWithId(found[3], 2011020801).empty());
    // The advice to enclose the script in a comment is likewise for the older document types, so
    // neither of the first page's two ids may appear here.
    EXPECT_TRUE(cliFindingsWithId(found[3], 2002080602).empty());
}

} // namespace
} // namespace vtl::test
