// Whole jobs: the url() values of style attributes in the links table and the insecure-content
// warning, and attribute values of the url() and rgb() types read as those CSS functions.
#include "engine/AttributeTestUtil.h"

#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

constexpr int32_t kExtractLinksJob = 8;
constexpr int32_t kInsecureId = 2014091000;

// Runs complete jobs through the VTL functions and looks only at what they leave in the result:
// columns of the links table and listed findings. The element and attributes added in SetUp() let
// a test put a url() or rgb() value straight into an attribute.
class CssFunctionJobTest : public AttributeTest {
protected:
    void SetUp() override
    {
        // The base class has to set up first, because the additions below go into its tag table
        // and use its helpers.
        AttributeTest::SetUp();
        tags[u"x"] = item(CfgStore::kTagNames, u"x", always, 0, 1);
        allow(attribute(u"x", u"u", always), u"(CSS-<url>)", 49);
        allow(attribute(u"x", u"c", always), u"(color-rgb())", 41);
    }

    // Creates a job from the lines, runs it on the fixture's validator and returns the result
    // handle that the helpers below take. The default type 6 serves the attribute tests; 8
    // extracts links and 10 reads a style sheet.
    int32_t runJob(std::initializer_list<std::u16string_view> lines, int32_t type = 6,
                   const char16_t *address = nullptr)
    {
        const int32_t job = newJob({.type = type, .lines = lines});
        // The address belongs to the job, so it must be set before the run.
        if (address)
            VTLSetStringW(job, 8004, address);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        // A negative value is a failure, not a handle; the expectation reports it and lets the
        // test go on.
        EXPECT_GE(result, 0);
        return result;
    }

    static std::string column(int32_t result, std::u16string_view name) { return strings(*engineOf(result), name); }

    // The texts of the findings that begin with the prefix.
    static std::vector<ListedFinding> startingWith(int32_t result, std::string_view prefix)
    {
        std::vector<ListedFinding> out;
        for (const ListedFinding &f : findings(result))
            if (f.text.starts_with(prefix))
                out.push_back(f);
        return out;
    }

    // Gives the category of the first message with this id. "none" means that no message has the
    // id, which differs from "", a message that is there but has no category text.
    static std::string categoryOf(int32_t result, int32_t id)
    {
        const MsgStoreW &messages = *resultObject(result)->messages;
        for (int32_t i = 0; i < messages.count(); ++i)
            if (messages.at(i)->msgId == id)
                return u8(messages.at(i)->categoryText());
        return "none";
    }
};

TEST_F(CssFunctionJobTest, ExtractLinksRecordsStyleAttributeUrls)
{
    // Spaces inside an unquoted url() are dropped, so "a b.png" is recorded as "ab.png". Two url()
    // values in one attribute give two links, joined here by a comma. "missing" is what the column
    // reads when nothing was recorded, as for the quote that is never closed.
    const struct {
        const char16_t *line;
        const char *links;
    } cases[] = {
        {u"<p style=\"background: url(a.png)\">", "a.png"},    {u"<p style=\"background: url( 'a.png' )\">", "a.png"},
        {u"<p style=\"background: URL(a b.png)\">", "ab.png"}, {u"<p style=\"background: url(x)&lt;url(y)\">", "x,y"},
        {u"<p style=\"background: url('c.png)\">", "missing"}, {u"<p style=\"color: red\">", "missing"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.line)));
        const int32_t result = runJob({c.line}, kExtractLinksJob);
        EXPECT_EQ(column(result, u"links"), c.links);
    }
    EXPECT_EQ(column(runJob({u"<p style=\"background: url(a.png)\">"}, kExtractLinksJob), u"linkstypes"), "CSS url()");
}

TEST_F(CssFunctionJobTest, InsecureUrlsOnAnHttpsPage)
{
    std::vector<std::u16string> lines;
    // Six links, i1.png to i6.png, one more than the message's limit of five.
    for (int n = 1; n <= 6; ++n)
        lines.push_back(u"<p style=\"background:url(http://example.org/i" + std::u16string(1, char16_t(u'0' + n)) +
                        u".png)\">");
    // The lines are built at run time and cannot be passed as an initializer list, so the job
    // starts empty and each line is appended. It is a lambda because the same page is run again
    // with the message turned off.
    auto runPage = [&] {
        const int32_t job = newJob({.type = kExtractLinksJob, .lines = {}});
        for (const std::u16string &line : lines)
            VTLSetStringW(job, VTL_JS_APPEND_TEXT, line.c_str());
        // The https address is what makes the http links on the page worth a warning.
        VTLSetStringW(job, 8004, u"https://example.org/");
        return VTLRunJob(nullptr, validator, job, 0);
    };
    const int32_t result = runPage();
    const std::vector<ListedFinding> warnings = startingWith(result, "[126] The content link");
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_EQ(warnings[0].id, kInsecureId);
    EXPECT_EQ(warnings[0].type, msgtype::kWarning);
    EXPECT_EQ(categoryOf(result, kInsecureId), "Security");
    EXPECT_EQ(warnings[0].text,
              "[126] The content link \"http://example.org/i1.png\" is not secure but this document was (or is "
              "presumed to be) securely requested with HTTPS. This may cause some browsers and user agents to display "
              "a security warning question about only viewing content that was delivered securely with HTTPS. Some "
              "browsers may not even load this content at all. Consider delivering this content using HTTPS. This "
              "message is displayed up to 5 times.");
    // Only the last one allowed says so: the fifth warning, at index 4.
    EXPECT_TRUE(warnings[4].text.ends_with("This is the last time this message will be displayed."));
    EXPECT_EQ(warnings[0].line, 1);

    // Turning message 126 off on the validator also affects later jobs run with it, so this stays
    // at the end of the test.
    VTLSetFlag(validator, 1007, 126, 0);
    EXPECT_TRUE(startingWith(runPage(), "[126]").empty());
}

TEST_F(CssFunctionJobTest, UrlAttributeValues)
{
    int32_t result = runJob({u"<x u=\"url (a.png)\">"});
    EXPECT_EQ(startingWith(result, "One or more spaces were found between \"url\" and the '(' character. These spaces "
                                   "are not allowed.")
                  .size(),
              1u);

    // One bad value gives two findings: the missing parenthesis and the refusal of the attribute
    // value as a whole.
    result = runJob({u"<x u=\"url a.png\">"});
    const std::vector<ListedFinding> missing =
        startingWith(result, "Cannot find the start parenthesis for url(). The start parenthesis must immediately "
                             "follow \"url\". Note that there must be no spaces between \"url\" and the start "
                             "parenthesis.");
    EXPECT_EQ(missing.size(), 1u);
    EXPECT_EQ(
        startingWith(result, "The \"u\" attribute for this \"x\" element has an invalid value \"url a.png\".").size(),
        1u)
        << "the value is refused";

    result = runJob({u"<x u=\"url('a.png' x)\">"});
    EXPECT_EQ(startingWith(result, "The quoted value for \"url\" contains the extra text \"x\" between the quoted "
                                   "value and the right parenthesis. This extra text is not allowed (but optional "
                                   "whitespace is allowed).")
                  .size(),
              1u);

    result = runJob({u"<x u=\"url(a b.png)\">"});
    const std::vector<ListedFinding> legacy =
        startingWith(result, "Using the legacy (no quotation marks) <url> syntax");
    ASSERT_EQ(legacy.size(), 1u);
    EXPECT_EQ(legacy[0].id, 2015052701);
    EXPECT_EQ(legacy[0].line, 1);
    // Columns count from 1 in the source line: <x u=" fills 1 to 6, url( 7 to 10, the letter a is
    // 11 and the space 12.
    EXPECT_EQ(legacy[0].column, 12) << "on the space";
    EXPECT_EQ(legacy[0].length, 1);

    result = runJob({u"<x u=\"url(p1.png)\">", u"<x u=\"url(p2.png)\">", u"<x u=\"url(p3.png)\">",
                     u"<x u=\"url(p4.png)\">", u"<x u=\"url(#top)\">"});
    const std::vector<ListedFinding> advice = startingWith(result, "It is recommended that URLs be enclosed");
    ASSERT_EQ(advice.size(), 3u);
    EXPECT_EQ(advice[0].id, 2016053100);
    EXPECT_EQ(categoryOf(result, 2016053100), "Legacy");
    EXPECT_EQ(advice[0].text, "It is recommended that URLs be enclosed in single or double quotes. Unquoted URLs are "
                              "technically allowed, but only for legacy reasons. This message is displayed up to 3 "
                              "times.");
    EXPECT_EQ(advice[2].line, 3);
}

TEST_F(CssFunctionJobTest, RgbAttributeValues)
{
    const std::string outOfRange =
        "Expected an integer value in the range of 0 to 255 (inclusive) here but found out-of-range number 300.";
    int32_t result = runJob({u"<x c=\"rgb(300,0,0)\">"});
    std::vector<ListedFinding> found = startingWith(result, outOfRange);
    ASSERT_EQ(found.size(), 1u);
    // With the default settings the finding carries no number of its own, hence id -1 and an empty
    // category.
    EXPECT_EQ(found[0].id, -1);
    EXPECT_EQ(categoryOf(result, -1), "");
    EXPECT_TRUE(startingWith(result, "The CSS3 syntax").empty()) << "clamped: no syntax error follows";
    // This flag gives the same finding its own id. The call takes no validator, so the flag is set
    // back right after the run, before a check that could throw and leave it on for other tests.
    VTLSetFlag2(26000, 0x2000, 1);
    result = runJob({u"<x c=\"rgb(300,0,0)\">"});
    VTLSetFlag2(26000, 0x2000, 0);
    EXPECT_EQ(startingWith(result, outOfRange).at(0).id, 2019091010);

    // The first separator decides the form: the space after 255 calls for spaces, so the later
    // comma is the error. With rgb( ending at column 10, 255 is 11 to 13 and the comma 16.
    result = runJob({u"<x c=\"rgb(255 0,0)\">"});
    const auto comma = startingWith(result, "Found a comma where space-separated values are expected. Do not mix "
                                            "comma-separated and space-separated values.");
    ASSERT_EQ(comma.size(), 1u);
    EXPECT_EQ(comma[0].column, 16) << "at the comma";
    EXPECT_EQ(
        startingWith(result, "The CSS4 syntax for both rgb() and rgba() is \"rgb(\" or \"rgba(\" followed by").size(),
        1u);

    result = runJob({u"<x c=\"rgb(255 0 0 / 0.5)\">"});
    // rgb() with an alpha value and space separation are standard and in every browser of today:
    // no note on old browsers, and no advice to write rgba() or commas instead.
    EXPECT_TRUE(startingWith(result, "The rgb() (instead of rgba())").empty());
    // Type 0 is what findingWithId() gives when the result has no such finding.
    EXPECT_EQ(findingWithId(result, 2019090900).type, 0);
    EXPECT_EQ(findingWithId(result, 2019091201).type, 0);
}

// A style-sheet job: the argument checks of var() and the gradients, and the experimental
// background-clip value, as a document's findings.
TEST_F(CssFunctionJobTest, StyleSheetJobFunctionArgumentsAndBoxValues)
{
    const int32_t result =
        runJob({u"p { color: var(main) }", u"p { color: var(--) }", u"p { color: var(--main red) }",
                u"p { filter: hue-rotate(90deg) }", u"p { background-image: conic-gradient(red, blue 50%, 75%) }",
                u"p { background-image: radial-gradient(red) }",
                u"p { background-image: radial-gradient(circle at center, red, blue) }",
                u"p { background-image: -webkit-radial-gradient(center, circle cover, red, blue) }",
                u"p { background-clip: text, padding-box }", u"p { background-clip: text, padding-box }"},
               10);
    // Collects errors as id@line:column in one string, so an extra or a lost one fails the
    // comparison. 2018101102 is let in whatever its type, because it would show up as a note and
    // not as an error.
    std::string found;
    for (const ListedFinding &f : findings(result))
        if (f.type == msgtype::kError || f.id == 2018101102)
            found += (found.empty() ? "" : " ") + std::to_string(f.id) + "@" + std::to_string(f.line) + ":" +
                     std::to_string(f.column);
    // A gradient of one colour stop is one of today (CSS Images 4).
    EXPECT_EQ(found, "2016052303@1:16 2016052305@2:16 2016052304@3:23 2018041900@5:38");
    EXPECT_EQ(findingWithId(result, 2016052304).text, "Error found in var() notation: ',' or ')' expected here.");
    EXPECT_EQ(findingWithId(result, 2018041900).text,
              "The angular color stop list in the value for conic-gradient() ends with an <angular-color-hint> but "
              "that is not allowed. This message is displayed up to 3 times.");
    // Clipping to the text is in every browser of today: no note.
    EXPECT_EQ(findingWithId(result, 2018101102).type, 0);
}

} // namespace
} // namespace vtl::test
