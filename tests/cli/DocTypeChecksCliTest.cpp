// The engine's checks by document type through the vantrel host and the shipped configuration:
// elements and attributes that strict and XHTML 1.1 types forbid, features of newer HTML versions,
// attributes obsolete in HTML5 and, with WCAG 2 checks on, presentational attributes. The findings
// are read from the JSON report, which keeps the numbered message's number apart from its text.
#include "CliOutputUtil.h"
#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Sends small pages with different document type declarations through the host and checks which
// findings come back, by their id. The tests build pages with the page helper or by hand, hand
// them to check as one batch, and get a list of findings for each page in the same order.
// Presentational attributes need an options file, which the fixture writes into its temporary
// directory when check is called with its flag set. Several tests also assert that an id is
// absent, so that one fault isn't reported by two rules.
constexpr char kHtml4Strict[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
constexpr char kXhtml10Strict[] = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                  "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";
constexpr char kXhtml10Transitional[] = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                                        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">";

using DocTypeFinding = CliFinding;

class DocTypeChecksCliTest : public ::testing::Test {
protected:
    // The findings of each page, all pages checked by one run of the host.
    std::vector<std::vector<DocTypeFinding>> check(const std::vector<std::string> &pages, bool accessibility = false)
    {
        // An empty string in place of a path leaves the default options in force.
        return cliCheckPagesJson(dir, pages, accessibility ? accessibilityOptions() : std::string());
    }

    // The tests read the result by position, fonts[0] before fonts[1], so the findings must stay
    // in the order reported.
    static std::vector<DocTypeFinding> withId(const std::vector<DocTypeFinding> &all, long long id)
    {
        return cliFindingsWithId(all, id);
    }

    // WCAG 2 checks on at every level, named as WCAG 2.0 without the level in the category; the
    // other flags of the two words as the defaults have them.
    std::string accessibilityOptions()
    {
        // The bits 0x800000, 0x1000000 and 0x2000000 are already in the default value, so the word
        // gains 0x100000 and 0x200000 and becomes 0x3FBD8000.
        const uint32_t validator2 = 0x3F8D8000u | 0x100000u | 0x200000u | 0x800000u | 0x1000000u | 0x2000000u;
        // The brackets are needed because & binds tighter than |. Setting 0xF first gives 0xFFFF,
        // and taking out 0x210 leaves 0xFDEF, written below as 65007.
        const uint32_t validator3 = (0xFFF7u | 0xFu) & ~(0x10u | 0x200u);
        return write("options.veo",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<vtlvalengineoptionsexport versionexport=\"20.0000\">\n<validator validatorflags2=\"" +
                         std::to_string(validator2) + "\" validatorflags3=\"" + std::to_string(validator3) +
                         "\" />\n</vtlvalengineoptionsexport>\n");
    }

    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        // The unnamed stream is closed when the statement ends, so the options are on disk before
        // the path is handed to the host.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Puts the whole page on one line. The doctype may be any text that precedes the html tag.
    static std::string page(const std::string &doctype, const std::string &body)
    {
        return doctype + "<html><head><title>t</title></head><body>" + body + "</body></html>";
    }

    // Shared by all runs of one test, and new for each test because googletest builds the fixture
    // anew.
    TempDir dir;
};

TEST_F(DocTypeChecksCliTest, StrictAndXhtmlTypes)
{
    const auto found = check({
        page(kHtml4Strict, "<div><font>x</font><font>y</font><FONT>z</FONT></div>"),
        page(kXhtml10Strict, "<p><a href=\"x\" target=\"_blank\">a</a></p>"),
    });

    // Three font elements give two findings: the second lower-case one adds none, while the
    // upper-case one is reported separately and quoted as it is spelled.
    const std::vector<DocTypeFinding> fonts = withId(found[0], 2002071608);
    // A wrong count must end the test, since fonts[0] and fonts[1] are read below.
    ASSERT_EQ(fonts.size(), 2u);
    for (const DocTypeFinding &f : fonts) {
        EXPECT_EQ(f.type, "ERROR");
        EXPECT_EQ(f.category, "HTML 4.0 Compatibility");
        EXPECT_EQ(f.number, 76);
    }
    EXPECT_TRUE(fonts[0].text.starts_with(
        "The \"font\" element should not be used in a strict HTML 4.0/4.01 document. Style sheets should be used "
        "instead of this element. Note that you may want to consider using a different DOCTYPE declaration that is "
        "more lenient"))
        << fonts[0].text;
    EXPECT_TRUE(fonts[1].text.starts_with("The \"FONT\" element")) << fonts[1].text;
    // The configuration's rule of the DTD and its older strict check stand down.
    for (const DocTypeFinding &f : found[0])
        EXPECT_TRUE(f.id != 2026121460 && f.number != 77) << f.text;

    // The same kind of fault under strict XHTML has its own id and the number 82, where the font
    // element in strict HTML had 76.
    const std::vector<DocTypeFinding> target = withId(found[1], 2009111802);
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0].type, "ERROR");
    EXPECT_EQ(target[0].number, 82);
    // Compared in full rather than by its start, so the closing sentence on the display limit is
    // checked as well.
    EXPECT_EQ(target[0].text,
              "The \"target\" attribute may not be used with the \"a\" element in a strict XHTML 1.0 document. Note: "
              "There is no standards-based substitute for the \"target\" attribute for this document type. If this "
              "functionality is required then consider using a document type that supports it (such as XHTML 1.0 "
              "transitional, HTML 4.0 transitional, or HTML5). This message is displayed only once.");
    // The target attribute must give one finding, not a second one from another rule with this id.
    for (const DocTypeFinding &f : found[1])
        EXPECT_NE(f.id, 2026121464) << f.text;
}

TEST_F(DocTypeChecksCliTest, NewerHtmlVersions)
{
    // The first and last page have no doctype, so the host has to settle the version from what
    // they contain. The first also lacks its closing tags.
    const auto found = check({
        "<html><head><title>t</title></head><body><article>a</article><article>b</article>",
        page(kHtml4Strict, "<div><section>a</section><section>b</section></div>"),
        page(kXhtml10Transitional, "<div><section>a</section></div>"),
        "<html><head><title>t</title></head><body><form action=\"a\"><p><input name=\"q\" placeholder=\"x\"></p>"
        "</form></body></html>",
    });

    // Two article elements lead to one assumption about the document, and so to one message.
    const std::vector<DocTypeFinding> assumed = withId(found[0], 2009092400);
    ASSERT_EQ(assumed.size(), 1u);
    EXPECT_EQ(assumed[0].type, "MESSAGE");
    EXPECT_EQ(assumed[0].text, "Assuming this is an HTML5 document because the HTML5 element \"article\" was used.");

    // With a strict doctype nothing is assumed: the HTML5 element becomes an error, given once
    // although section is used twice.
    const std::vector<DocTypeFinding> strict = withId(found[1], 2014041800);
    ASSERT_EQ(strict.size(), 1u);
    EXPECT_EQ(strict[0].type, "ERROR");
    EXPECT_EQ(strict[0].text, "The HTML5 element \"section\" was used but this does not appear to be an HTML5 "
                              "document. This message is displayed only once.");
    // The general rule must not report the section element a second time.
    for (const DocTypeFinding &f : found[1])
        EXPECT_NE(f.id, 2026121460) << f.text;
    // A transitional doctype gives another id and a warning in place of the error.
    const std::vector<DocTypeFinding> transitional = withId(found[2], 2009092401);
    ASSERT_EQ(transitional.size(), 1u);
    EXPECT_EQ(transitional[0].type, "WARNING");

    // An attribute can settle the version as an element does, and the message then names both the
    // attribute and its element.
    const std::vector<DocTypeFinding> attribute = withId(found[3], 2009092500);
    ASSERT_EQ(attribute.size(), 1u);
    EXPECT_EQ(attribute[0].text, "Assuming this is an HTML5 document because the HTML5 \"placeholder\" attribute for "
                                 "\"input\" was used.");
    // The note that an HTML5 attribute was used is of a category every HTML5 page has: not listed.
    bool noted = false;
    // The loop gathers the answer and the check comes after it, so a failure is reported once and
    // not for each finding.
    for (const DocTypeFinding &f : found[3])
        noted = noted || f.number == 123;
    EXPECT_FALSE(noted);
}

TEST_F(DocTypeChecksCliTest, ObsoleteAndPresentationalAttributes)
{
    // Six cells, one above the limit of five that the test expects for align. Each has valign too,
    // to show that it gets no finding of its own.
    std::string cells;
    for (int i = 0; i < 6; ++i)
        cells += "<tr><td align=\"left\" valign=\"top\">x</td></tr>";
    // Four images with the same border attribute, where three findings are expected.
    const std::string images = "<p><img src=\"a.png\" alt=\"\" border=\"0\"><img src=\"a.png\" alt=\"\" border=\"0\">"
                               "<img src=\"a.png\" alt=\"\" border=\"0\"><img src=\"a.png\" alt=\"\" border=\"0\"></p>";
    // Built by hand because page offers no way to put attributes on the html tag.
    const auto found = check({
        "<!DOCTYPE html><html version=\"x\" lang=\"en\"><head><title>t</title></head><body><table>" + cells +
            "</table></body></html>",
    });

    const std::vector<DocTypeFinding> version = withId(found[0], 2018022010);
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0].type, "WARNING");
    EXPECT_EQ(version[0].category, "Obsolete");
    EXPECT_EQ(
        version[0].text,
        "Omit the \"version\" attribute (it is obsolete and unnecessary). More: This \"html\" tag uses the entirely "
        "obsolete (in HTML5) attribute \"version\", which must not be used in HTML5 documents. This message is "
        "displayed up to 5 times.");
    // These findings are recognised by their text, not by an id, so they are counted in a loop
    // over everything found on the page.
    int align = 0;
    for (const DocTypeFinding &f : found[0]) {
        // The missing opening quote is no obstacle: "align" alone can't match, as the piece starts
        // with a v.
        EXPECT_EQ(f.text.find("valign\" attribute"), std::string::npos) << f.text;
        if (f.text.find("The HTML5 obsolete attributes for \"td\" include: \"abbr\", \"align\", \"axis\",") !=
            std::string::npos) {
            EXPECT_EQ(f.type, "WARNING");
            EXPECT_TRUE(f.text.starts_with("Instead of the \"align\" attribute")) << f.text;
            ++align;
        }
    }
    // Six cells were written, and the sixth must stay silent.
    EXPECT_EQ(align, 5);

    // A second run in the same directory, this time with an options file. The findings of the
    // first are already in memory, so it doesn't disturb them.
    const auto accessible = check({page("<!DOCTYPE html>", images)}, true);
    const std::vector<DocTypeFinding> presentational = withId(accessible[0], 2012031601);
    ASSERT_EQ(presentational.size(), 3u);
    for (const DocTypeFinding &f : presentational) {
        EXPECT_EQ(f.type, "WARNING");
        EXPECT_EQ(f.category, "WCAG 2.0");
        // The level stands here in the text, as [A, 1.3.1; G140], while the category above is the
        // bare name. The comparison ends at "Visit " because the message goes on after it.
        EXPECT_TRUE(
            f.text.starts_with("This \"img\" tag uses one or more presentational attributes. Use CSS to separate "
                               "structure from presentation [A, 1.3.1; G140]. Visit "))
            << f.text;
        EXPECT_NE(f.text.find("The presentational attributes for \"img\" include: \"align\", \"border\", \"hspace\", "
                              "and \"vspace\"."),
                  std::string::npos)
            << f.text;
    }
}

} // namespace
} // namespace vtl::test
