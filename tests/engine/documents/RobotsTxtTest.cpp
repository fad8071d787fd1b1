// robots.txt documents.
#include "engine/EngineTestUtil.h"

#include "core/Utf.h"

#include <algorithm>
#include <string>

namespace vtl::test {
namespace {

using RobotsTxtTest = EngineTest;

// The checker's findings, the detection note and the sitemap tip left out.
std::string robotsFindings(int32_t result)
{
    // The two ids bound the range to list. The detection note, 2015031903, lies just below it; the
    // sitemap tip, 2015031912, lies inside and has to be named as an exception. Without that,
    // documents that lack a sitemap line would list the tip as well.
    return vtl::test::lineFindings(result, 2015031904, 2015032007, {2015031912});
}

TEST_F(RobotsTxtTest, LineAndRecordProblems)
{
    // Expected findings are written as id@line, with "w" after a warning. One line may earn two:
    // "Disallow:" is reported for its missing value and again because the value does not start
    // with "/". "Disallow: # none" gives the same pair, as the comment is not part of the value.
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> lines;
        const char *expected;
    } cases[] = {
        {"disallow without value", {u"User-agent: *", u"Disallow:"}, "2015031908@2 2015031913@2"},
        {"value that is only a comment", {u"User-agent: *", u"Disallow: # none"}, "2015031908@2 2015031913@2"},
        {"allow without slash", {u"User-agent: *", u"Allow: x"}, "2015031913@2"},
        {"member before any user agent", {u"Disallow: /x"}, "2015031909@1 2015031910@1"},
        {"user agent after members", {u"User-agent: a", u"Disallow: /", u"User-agent: b", u"Allow: /"}, "2015032004@3"},
        {"same agent in another case",
         {u"User-agent: Bot", u"Disallow: /", u"", u"User-agent: bot", u"Disallow: /"},
         "2015032006@4"},
        {"two records for all agents",
         {u"User-agent: *", u"Disallow: /", u"", u"User-agent: *", u"Disallow: /"},
         "2015032001@4"},
        {"blank line after user agents only",
         {u"User-agent: a", u"", u"User-agent: b", u"Disallow: /"},
         "2015032005@2w"},
        {"last record without members", {u"User-agent: a", u"Disallow: /", u"", u"User-agent: b"}, "2015031911@4"},
        {"useragent written together", {u"useragent: x", u"User-agent: *", u"Disallow: /"}, "2015032007@1"},
        {"unknown field", {u"User-agent: *", u"Disallow: /", u"Noindex: /x"}, "2015031907@3"},
        {"no colon", {u"User-agent *"}, "2015031905@1 2015031910@1"},
        {"no field name", {u":x", u"User-agent: *", u"Disallow: /"}, "2015031906@1"},
        {"white space before the name and the colon",
         {u"  User-agent : *", u"Disallow: /"},
         "2015031904@1w 2015031916@1w"},
        {"crawl delay not an integer", {u"User-agent: *", u"Crawl-delay: 1.5", u"Crawl-delay: 10 # s"}, "2015032002@2"},
        {"host twice", {u"Host: a.example", u"HOST: b.example", u"User-agent: *", u"Disallow: /"}, "2015032003@2"},
        {"comments and blank lines only", {u"# nothing here", u""}, "2015031910@2"},
        {"well formed", {u"# rules", u"User-agent: *", u"Disallow: /private  # keep out", u"Crawl-delay: 5"}, ""},
    };
    for (const auto &c : cases) {
        const int32_t result = run({.type = 20, .lines = c.lines});
        EXPECT_EQ(robotsFindings(result), c.expected) << c.what;
        // Checked for each case, the well-formed one included, because robotsFindings leaves this
        // note out and an empty result alone would not show that the robots.txt reader ran.
        EXPECT_EQ(findingWithId(result, 2015031903).text, "Robots.txt file detected.") << c.what;
    }
}

TEST_F(RobotsTxtTest, MessageTextsAndLocations)
{
    const int32_t result = run({.type = 20,
                                .lines = {u"  Noindex: /", u"Disallow:", u"user-AGENT: a", u"allow: /",
                                          u"User-agent: b", u"User-agent: c"}});
    EXPECT_EQ(findingWithId(result, 2015031907).text,
              "Unrecognized field name \"Noindex\". Recognized field names for robots.txt files are: \"allow\", "
              "\"crawl-delay\", \"disallow\", \"host\", \"sitemap\", and \"user-agent\". Note that field names are "
              "case-insensitive.");
    EXPECT_EQ(findingWithId(result, 2015031909).text,
              "No \"user-agent\" fields have been specified for this record. Specify one or more \"user-agent\" "
              "fields before any of these fields: \"allow\", \"disallow\", and \"crawl-delay\". NOTE: Use "
              "\"user-agent: *\" to specify all user agents. Use blank lines only to delimit multiple records.");
    EXPECT_EQ(findingWithId(result, 2015031913).text, "The value for a \"Disallow\" field must start with \"/\".");
    EXPECT_EQ(findingWithId(result, 2015031908).text, "Missing value for \"Disallow\".");
    EXPECT_EQ(findingWithId(result, 2015032004).text,
              "Cannot use \"user-AGENT\" here. Consider grouping this line with a preceding \"user-AGENT\" line or "
              "add a blank line before this line to start a new record.");
    EXPECT_EQ(findingWithId(result, 2015031911).text,
              "Missing one or more member fields after the last \"user-agent\" field. Expected one or more of these "
              "group-member fields: \"allow\", \"disallow\", or \"crawl-delay\".");
    EXPECT_EQ(findingWithId(result, 2015031911).line, 6);

    // The leading white space is reported over the whole line, the rest from the first non-blank.
    const ListedFinding leading = findingWithId(result, 2015031904);
    EXPECT_EQ(leading.type, msgtype::kWarning);
    EXPECT_EQ(leading.column, 1);
    // The line is two spaces and ten more characters, so the warning covers 12 from column 1,
    // while the unknown field is marked from column 3 with length 10.
    EXPECT_EQ(leading.length, 12);
    const ListedFinding unknown = findingWithId(result, 2015031907);
    EXPECT_EQ(unknown.column, 3);
    EXPECT_EQ(unknown.length, 10);

    const ListedFinding tip = findingWithId(result, 2015031912);
    EXPECT_EQ(tip.type, msgtype::kComment);
    EXPECT_EQ(tip.text, "Tip: No \"sitemap\" line was used. If you have a sitemap then it is recommended that you "
                        "specify its absolute URL in your robots.txt file like this: sitemap: [absoluteURL]");
    // The tip is about something absent from the file, so it has no line and -1 is expected.
    EXPECT_EQ(tip.line, -1);
}

TEST_F(RobotsTxtTest, SitemapsBecomeLinks)
{
    // Three sitemap lines with three outcomes: an absolute URL is added as a link, a path is
    // refused as not absolute, and a URL with an unclosed bracket cannot be parsed. Only the first
    // may reach the links array.
    const int32_t result = run({.type = 20,
                                .lines = {u"User-agent: *", u"Disallow: /", u"Sitemap:  https://a.example/s.xml # main",
                                          u"sitemap: /local.xml", u"Sitemap: http://[bad"}});
    ValEngineClass &engine = *engineOf(result);
    EXPECT_EQ(strings(engine, u"links"), "https://a.example/s.xml");
    EXPECT_EQ(strings(engine, u"linkstypes"), "robots.txt sitemap");
    // Index 0 is the only link, and the links_ arrays share that index.
    EXPECT_EQ(engine.findVariable(u"links_flags")->getArrayItem(0)->readInt(), 0x20);
    EXPECT_EQ(engine.findVariable(u"links_line")->getArrayItem(0)->readInt(), 3);
    // "Sitemap:" takes 8 columns and two spaces follow, so the URL begins at column 11. The
    // comment after it is not part of the link.
    EXPECT_EQ(engine.findVariable(u"links_char")->getArrayItem(0)->readInt(), 11);
    EXPECT_EQ(findingWithId(result, 2015031915).text, "The value for \"sitemap\" must be an absolute URL.");
    EXPECT_EQ(findingWithId(result, 2015031915).line, 4);
    EXPECT_EQ(findingWithId(result, 2015031914).text,
              "Cannot properly parse the URL \"http://[bad\". The value for \"Sitemap\" must be a valid absolute URL.");
    // A sitemap line was used, so the tip to add one must not appear.
    EXPECT_EQ(countWithId(result, 2015031912), 0);
}

TEST_F(RobotsTxtTest, FoundByItsFileName)
{
    // No type is given and the name has directories before it, so the last part of the path must
    // be enough to find the kind. The lines repeat the first case of LineAndRecordProblems, which
    // makes the findings comparable.
    const int32_t result = run({.fileName = u"/srv/www/robots.txt", .lines = {u"User-agent: *", u"Disallow:"}});
    EXPECT_EQ(engineOf(result)->docKind, dockind::kRobotsTxt);
    EXPECT_EQ(robotsFindings(result), "2015031908@2 2015031913@2");
}

TEST_F(RobotsTxtTest, ManyUserAgentsRunFast)
{
    // The document is passed as one string with line breaks, and the reported line number counts
    // those breaks.
    std::u16string text;
    for (int i = 0; i < 9745; ++i)
        text += u"User-agent: bot" + std::u16string(fromUtf8(std::to_string(i))) + u"\n";
    // Names compare without regard to case: the last one is a repeat.
    text += u"User-agent: BOT17\nDisallow: /\n";
    double ms = 0;
    const int32_t result = timedRun({.type = 20, .lines = {text}}, ms);
    EXPECT_EQ(robotsFindings(result), "2015032006@9746");
    // Comparing each name with all earlier ones would take about 47 million comparisons (9745 *
    // 9744 / 2). The time limit is there to catch a search that grows in this way.
    EXPECT_LT(ms, kShapedRunMs);
}

} // namespace
} // namespace vtl::test
