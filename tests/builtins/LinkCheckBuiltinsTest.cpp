// runLinkCheckProgramForTags in the link-check program of Extract Links jobs: the first call of
// a validation chooses the tags the program runs for from then on.
#include "TagProgramJobTestUtil.h"

namespace vtl::test {
namespace {

constexpr int32_t kExtractLinks = 8;

class LinkCheckBuiltinsTest : public TagProgramJobTest {
protected:
    // The tags the program ran for, as their names joined by ",".
    std::string runFor(std::u16string_view filter, std::u16string_view document)
    {
        giveProgram(8, u"$n++; if ($n == 1) { $seen = \"\"; } $seen = $seen + CurrentTagName + \",\"; " +
                           std::u16string(filter));
        const int32_t result = run({.type = kExtractLinks, .lines = {document}});
        last = result;
        const StrStoreW *seen = engineOf(result)->variableText(u"seen");
        return seen ? u8(*seen) : "";
    }

    int32_t last = -1;
};

TEST_F(LinkCheckBuiltinsTest, TheFirstCallChoosesTheTags)
{
    const struct {
        const char16_t *filter;
        const char *seen;
    } cases[] = {
        {u"", "p,a,img,b,A,"},
        {u"runLinkCheckProgramForTags(\"a\", \"IMG\");", "p,a,img,A,"},
        // Later calls are not even evaluated.
        {u"runLinkCheckProgramForTags(\"a\"); runLinkCheckProgramForTags(noSuchFunction());", "p,a,A,"},
        {u"runLinkCheckProgramForTags(\"\");", "p,"},
        {u"runLinkCheckProgramForTags();", "p,"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(runFor(c.filter, u"<p><a href=x>y</a><img src=i><b>z</b><A href=q>r</A>"), c.seen)
            << u8(std::u16string(c.filter));
        EXPECT_EQ(findingsWith(last, "link check program"), "") << u8(std::u16string(c.filter));
    }
}

TEST_F(LinkCheckBuiltinsTest, ErrorsKeepTheNamesReadSoFar)
{
    // The second name fails: the list holds "a" for the rest of the validation.
    EXPECT_EQ(runFor(u"runLinkCheckProgramForTags(\"a\", noSuchFunction());", u"<p><a href=x>y</a><b>z</b>"), "p,a,");
    EXPECT_NE(findingsWith(last, "The link check program generated an error"), "");

    EXPECT_EQ(runFor(u"runLinkCheckProgramForTags(\"a\" \"b\");", u"<p><a href=x>y</a><b>z</b>"), "p,a,");
    EXPECT_NE(findingsWith(last, "misplaced or missing right parenthesis where token 'b' found for "
                                 "runLinkCheckProgramForTags()"),
              "");
}

TEST_F(LinkCheckBuiltinsTest, OnlyInTheLinkCheckProgram)
{
    tag(u"a", u"runLinkCheckProgramForTags(\"a\");");
    const int32_t result = run({.lines = {u"<p><a href=x>y</a></p>"}});
    EXPECT_NE(findingsWith(result, "cannot do this or use this function in this program type: "
                                   "runLinkCheckProgramForTags()"),
              "");
    EXPECT_EQ(engineOf(result)->linkCheckTagList(false), nullptr);
}

} // namespace
} // namespace vtl::test
