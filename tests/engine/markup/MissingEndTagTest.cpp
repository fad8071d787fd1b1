// Elements whose end tags never came, reported at the end of the document: required end tags
// always (69), optional and forbidden ones on request (312, 311), the element whose content was
// still being skipped (91), and the letter case of end tags (315, 461).
#include "engine/markup/EndTagTestUtil.h"

#include <algorithm>

namespace vtl::test {
namespace {

constexpr char16_t kXhtml10DocType[] = u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                                       u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">";

// Most tests here run a whole document as a job through errors() and compare message texts.
// ImpliedAndInvalidElementsArePassedOver instead builds the open elements by hand and calls the
// engine's check directly.
class MissingEndTagTest : public EndTagTest {
protected:
    void SetUp() override
    {
        EndTagTest::SetUp();
        const int32_t category = addAlwaysActiveCategory();
        // An element whose content is skipped up to its end tag, and two ColdFusion tags.
        for (auto [name, endKind, skip] : {std::tuple{u"script", 0, 1}, {u"cfset", 1, 0}, {u"cfif", 0, 0}}) {
            NewItemRecord item;
            item.setName(name);
            // An endKind of 0 goes with the message that demands an end tag, as for script and
            // cfif. An endKind of 1, on cfset, goes with the message that accepts either the
            // shorthand slash or an end tag.
            item.set(category, 0, endKind, skip, -1, -1);
            store().addItem(CfgStore::kTagNames, item);
        }
    }

    // The errors of a run, in store order.
    // A ".cfm" file is a ColdFusion page.
    std::vector<ListedFinding> errors(std::initializer_list<std::u16string_view> lines, uint32_t docType = kHtml401,
                                      const char16_t *fileName = u"")
    {
        const int32_t job = newJob({.fileName = fileName, .lines = lines});
        presetDocType(job, docType);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        // This has to be an EXPECT, because the ASSERT macros return without a value and this
        // function returns a vector.
        EXPECT_GE(result, 0);
        std::vector<ListedFinding> out;
        // Findings of other types are dropped, so an empty expected list in a case means no
        // errors, not an empty store.
        for (const ListedFinding &f : findings(result))
            if (f.type == msgtype::kError)
                out.push_back(f);
        return out;
    }

    static std::vector<std::string> texts(const std::vector<ListedFinding> &found)
    {
        std::vector<std::string> out;
        for (const ListedFinding &f : found)
            out.push_back(f.text);
        return out;
    }

    // Each of the three flags is written on every call, on or off, because the cases of a test
    // share one validator. For example, options(0x40000) sets that flag and clears 0x10000 and
    // 0x80000, whatever the case before left.
    void options(uint32_t on)
    {
        for (uint32_t mask : {0x10000u, 0x40000u, 0x80000u})
            VTLSetFlag(validator, 1000, mask, (on & mask) ? 1 : 0);
    }
};

// The text ends with the longer list of causes, unlike the one for "p", whose end tag is optional
// and whose message stops at "was not found".
constexpr char kDivMissing[] = "The \"div\" element must have an end tag (</div>) but the end tag was not found, is "
                               "misplaced, misspelled, or was not seen due to other errors.";

// Runs each line with its options and compares the full list of error texts, so an extra error
// fails a case as surely as a missing one. The cfset pair differs only in the file name: the error
// disappears in page.cfm, while cfif is still reported there.
TEST_F(MissingEndTagTest, EachOpenElementByItsEndTagAndTheOptions)
{
    struct Case {
        const char16_t *line;
        uint32_t options;
        std::vector<std::string> errors;
        // The default lets most rows leave the file name out; only the two ColdFusion page rows
        // set it.
        const char16_t *fileName = u"";
    };
    const Case cases[] = {
        {u"<div>x", 0, {kDivMissing}},
        {u"<div>x</div>", 0, {}},
        {u"<p>x", 0, {}},
        {u"<p>x", 0x40000, {"The \"p\" element must have an end tag (</p>) but the end tag was not found."}},
        {u"<p>x</p>", 0x40000, {}},
        {u"<br>", 0, {}},
        {u"<br>",
         0x40000,
         {"The \"br\" tag must be closed by adding a slash to the end of the tag (<br ... />) (empty element "
          "shorthand)."}},
        {u"<br />", 0x40000 | 0x10000, {}},
        {u"<cfset>",
         0x40000,
         {"The \"cfset\" element must use empty element shorthand by adding a slash to the end of "
          "the tag (<cfset ... />) or must have an end tag (</cfset>)."}},
        {u"<cfset>", 0x40000, {}, u"page.cfm"},
        {u"<cfif>",
         0x40000,
         {"The \"cfif\" element must have an end tag (</cfif>) but the end tag was not found, is misplaced, misspelled, "
          "or was not seen due to other errors."},
         u"page.cfm"},
    };
    for (const Case &c : cases) {
        // The options appear in decimal in a failure trace, so 0x40000 reads as 262144.
        SCOPED_TRACE(u8(c.line) + " options " + std::to_string(c.options) + " " + u8(c.fileName));
        options(c.options);
        EXPECT_EQ(texts(errors({c.line}, kHtml401, c.fileName)), c.errors);
    }
}

TEST_F(MissingEndTagTest, ErrorStandsAtTheStartTagWithItsLine)
{
    const std::vector<ListedFinding> found = errors({u"<div>", u"  <div>x</div>"});
    // An ASSERT stops the test here, since the lines below index into the vector.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text, kDivMissing);
    EXPECT_EQ(found[0].line, 1);
    EXPECT_EQ(found[0].column, 2);
}

TEST_F(MissingEndTagTest, ImpliedAndInvalidElementsArePassedOver)
{
    prepared(kHtml401);
    QzNodeClassW *implied = impliedStart(u"div");
    QzNodeClassW *invalid = start(u"div");
    invalid->addExtraFlags(0x10);
    // An ordinary open element beside the two exempt ones shows that the check did run and that
    // their silence is not just an empty result.
    start(u"span", 0, 3, 4);
    engine->checkMissingEndTags();
    // Confirms what the case rests on: the first div really carries the implied flag.
    EXPECT_TRUE(implied->flags & QzNodeClassW::kImplied);
    EXPECT_EQ(texts(findings(engine->jobArgs.resultHandle)),
              std::vector<std::string>{"The \"span\" element must have an end tag (</span>) "
                                       "but the end tag was not found, is misplaced, "
                                       "misspelled, or was not seen due to other errors."});
    // The check walks the open elements through walkNode and must leave it null when done.
    EXPECT_EQ(engine->walkNode, nullptr);
}

TEST_F(MissingEndTagTest, DocumentEndingWhileContentIsSkippedStandsAtTheLastLineRead)
{
    // The store lists findings by line: 91, posted first, stands at the line the document ended on.
    const std::vector<ListedFinding> found = errors({u"<div>", u"<script>", u"x"});
    // Two open elements give three errors, because script is reported twice: once for its missing
    // end tag and once for the content skipped up to the end of the document.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text, kDivMissing);
    EXPECT_EQ(found[1].text, "The \"script\" element must have an end tag (</script>) but the end tag was not found, "
                             "is misplaced, misspelled, or was not seen due to other errors.");
    EXPECT_EQ(found[2].text, "Reached the end of the document before finding the end tag for \"script\" in line 2. "
                             "All text after this tag was ignored.");
    EXPECT_EQ(found[2].line, 3);
}

// The start tag is lowercase in every case, so only the end tag can cause an error. XHTML reports
// </DIV> as a mismatch without any option; HTML accepts it until 0x80000 is set, and then objects
// to the capitals instead of the mismatch.
TEST_F(MissingEndTagTest, EndTagCaseIsComparedInXhtmlAndCheckedForCapitalsInHtml)
{
    struct Case {
        const char16_t *line;
        bool xhtml;
        uint32_t options;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {u"<div>x</DIV>",
         true,
         0,
         {"The </DIV> end tag does not match the case of the start tag. The start tag was <div>."}},
        {u"<div>x</div>", true, 0, {}},
        {u"<div>x</DIV>", false, 0, {}},
        {u"<div>x</DIV>",
         false,
         0x80000,
         {"\"DIV\" contains uppercase characters. All HTML start tags, end tags, and attribute names must be in "
          "lowercase."}},
        {u"<div>x</div>", false, 0x80000, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.line) + (c.xhtml ? " XHTML" : " HTML"));
        options(c.options);
        const std::vector<std::string> found = texts(c.xhtml ? errors({kXhtml10DocType, c.line}) : errors({c.line}));
        // A note on letter case may follow; it belongs to the value strings.
        ASSERT_EQ(found.size(), c.errors.size());
        // Only the expected length is compared. A found text shorter than that still fails,
        // because substr then returns it whole.
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(found[i].substr(0, c.errors[i].size()), c.errors[i]);
    }
}

} // namespace
} // namespace vtl::test
