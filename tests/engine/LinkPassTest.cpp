// Extract Links and Spell Check jobs: the light pass that runs the link-check program for each
// tag and, for spelling, checks text runs and comments.
#include "HtmlDocumentTestUtil.h"

namespace vtl::test {
namespace {

constexpr int32_t kExtractLinks = 8;
constexpr int32_t kSpellCheck = 9;
// The message ID under which a job's misspelled words are listed; the tests count or look up the
// finding by it.
constexpr int32_t kMisspelled = 2004012800;
constexpr int kLinkCheckProgram = 8;

class LinkPassTest : public HtmlDocumentRunTest {
protected:
    // A program that never ran leaves $tags undefined, which reads as 0 here. The cases below that
    // expect 0 rely on this.
    static int32_t tags(int32_t result)
    {
        const VariableStore *v = engineOf(result)->findVariable(u"tags");
        return v && v->isInt() ? v->intValue() : 0;
    }

    static int errors317(int32_t result)
    {
        int n = 0;
        for (const ListedFinding &f : findings(result))
            n += f.text.starts_with("The link check program generated an error while executing: ");
        return n;
    }
};

TEST_F(LinkPassTest, EveryTagRunsTheLinkCheckProgram)
{
    giveProgram(kLinkCheckProgram, u"$tags++;");
    // Two start tags, one end tag and one comment: only the start tags count, so $tags is 2. The
    // unknown word blorf is there to tell the two job types apart.
    const std::u16string_view document = u"<a href=\"a.html\">blorf</a><img src=\"b.png\"><!--c-->";
    const int32_t links = run({.type = kExtractLinks, .lines = {document}});
    EXPECT_EQ(tags(links), 2);
    EXPECT_EQ(countWithId(links, kMisspelled), 0);
    EXPECT_TRUE(resultObject(links)->documentChecked);

    const int32_t spelling = run({.type = kSpellCheck, .lines = {document}});
    EXPECT_EQ(tags(spelling), 2);
    EXPECT_EQ(countWithId(spelling, kMisspelled), 1);

    // A single hash still counts as a tag while the double-hash block does not, and a line break
    // between the name and the closing bracket does not hide the tag.
    const struct {
        const char *what;
        std::u16string_view line;
        int32_t tags;
    } cases[] = {
        {"end tag", u"</p>", 0},
        {"comment and DOCTYPE", u"<!DOCTYPE html><!-- x -->", 0},
        {"processing instruction", u"<?xml version=\"1.0\"?>", 0},
        {"server-side block", u"<##x##>", 0},
        {"single hash", u"<#x>", 1},
        {"white space before the name", u"<p\n>", 1},
        {"empty markup", u"<>", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tags(run({.type = kExtractLinks, .lines = {c.line}})), c.tags) << c.what;
}

// The counter is raised before the division fails, so it shows that the program started again for
// the next tag. The tags a, img and p give 3 runs and 3 separate errors.
TEST_F(LinkPassTest, AFailingProgramIsReportedForEachTag)
{
    giveProgram(kLinkCheckProgram, u"$tags++; $x = 1 / 0;");
    const int32_t result = run({.type = kExtractLinks, .lines = {u"<a href=\"a.html\">x</a><img src=\"b.png\"><p>"}});
    EXPECT_EQ(tags(result), 3);
    EXPECT_EQ(errors317(result), 3);
}

// The options are set on the validator, so both jobs see them; the Extract Links job must still
// list no spelling finding and count no words.
TEST_F(LinkPassTest, ExtractLinksJobsIgnoreTheSpellingOptions)
{
    VTLSetFlag(validator, 1000, 0x4000000, 1);
    VTLSetFlag(validator, 1035, 0x20, 1);
    const int32_t result = run({.type = kExtractLinks, .lines = {u"<p>blorf blorf <!-- qwzx --></p>"}});
    for (const ListedFinding &f : findings(result))
        EXPECT_FALSE(f.text.starts_with("Possibly")) << f.text;
    EXPECT_EQ(resultObject(result)->spellWordCounts[0], 0);

    // A Spell Check job checks comments in comment mode.
    const int32_t spelling = run({.type = kSpellCheck, .lines = {u"<p>blorf blorf <!-- qwzx --></p>"}});
    // The word blorf twice and qwzx once make 3 words, of which 2 are different. The comment's
    // word is part of the same total.
    EXPECT_NE(findingWithId(spelling, kMisspelled).text.find("(3, 2 unique)"), std::string::npos)
        << findingWithId(spelling, kMisspelled).text;
    EXPECT_EQ(resultObject(spelling)->spellWordCounts[1], 1);
    EXPECT_EQ(countWithId(spelling, 2010101800), 1);
}

} // namespace
} // namespace vtl::test
