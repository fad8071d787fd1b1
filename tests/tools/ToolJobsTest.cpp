// The tool-job dispatcher and the line tools: tag case, removing tags and the line-end copy.
#include "api/HandleTable.h"
#include "tools/ToolJobs.h"
#include "ToolTestUtil.h"

#include <algorithm>
#include <chrono>

namespace vtl::test {
namespace {

using ToolJobsTest = ToolJobFixture;
using Lines = std::vector<std::string>;

TEST_F(ToolJobsTest, TagCaseChangesTagsOnly)
{
    const struct {
        int32_t type;
        std::initializer_list<std::u16string_view> in;
        Lines out;
    } cases[] = {
        {1, {u"<A HREF=\"Page.HTML\">Text</A>"}, {"<a href=\"Page.HTML\">Text</a>"}},
        {2, {u"<img src=logo.gif alt='Logo'>"}, {"<IMG SRC=LOGO.GIF ALT='Logo'>"}},
        // A block inside a tag keeps its case; the rest of the tag changes.
        {1, {u"<INPUT <?PHP ECHO $X ?> NAME=A>"}, {"<input <?PHP ECHO $X ?> name=a>"}},
        // A tag over two lines changes on both.
        {1, {u"<DIV", u"CLASS=X>Y"}, {"<div", "class=x>Y"}},
        // A quote inside an unquoted value opens a stretch in which ">" ends nothing.
        {1, {u"<A B=X'Y>Z'C>D"}, {"<a b=x'Y>Z'c>D"}},
        // Only ASCII letters change.
        {1, {u"<DÉ X=É>"}, {"<dÉ x=É>"}},
    };
    for (const auto &c : cases) {
        const int32_t result = run(c.type, c.in);
        ASSERT_GE(result, 0);
        EXPECT_EQ(output(result), c.out);
        EXPECT_FALSE(unchanged(result));
    }
}

TEST_F(ToolJobsTest, TagCaseLeavesCommentsDeclarationsAndBlocks)
{
    const struct {
        int32_t type;
        std::u16string_view line;
    } cases[] = {{1, u"<!-- <B> <i> -->"}, {2, u"<!-- <B> <i> -->"},  {1, u"<!DOCTYPE html>"},
                 {2, u"<!doctype html>"},  {1, u"<?php ECHO $X; ?>"}, {2, u"<% Response.Write %>"},
                 {1, u"<p>TEXT</p>"},      {2, u"<P>text</P>"}};
    for (const auto &c : cases) {
        const int32_t result = run(c.type, {c.line});
        ASSERT_GE(result, 0);
        EXPECT_EQ(output(result), Lines{u8(c.line)});
        EXPECT_TRUE(unchanged(result)) << u8(c.line);
    }
    EXPECT_TRUE(unchanged(run(1, {})));
}

TEST_F(ToolJobsTest, RemoveTagsKeepsTheText)
{
    const struct {
        std::initializer_list<std::u16string_view> in;
        Lines out;
        bool changed;
    } cases[] = {
        {{u"<p>Hello <b>World</b></p>"}, {"Hello World"}, true},
        {{u"x <!-- c --> y"}, {"x  y"}, true},
        {{u"<a title=\"a>b\">x"}, {"x"}, true},
        {{u"a > b"}, {"a > b"}, false},
        // An unfinished last tag is cut; it alone removes nothing.
        {{u"text <a"}, {"text "}, false},
        // A tag over three lines leaves its middle line empty.
        {{u"a<b", u"c=1", u"d>e"}, {"a", "", "e"}, true},
        {{u"<!-- a", u"b --> c"}, {"", " c"}, true},
    };
    for (const auto &c : cases) {
        const int32_t result = run(3, c.in);
        ASSERT_GE(result, 0);
        EXPECT_EQ(output(result), c.out);
        EXPECT_EQ(unchanged(result), !c.changed);
    }
}

// A page written on one line costs its length: each unit moves once, however many tags go. A
// removal that moved the rest of the line made eight times the tags cost sixty-four times the
// processor time; the best of three runs keeps a loaded machine's noise out of the ratio.
TEST_F(ToolJobsTest, RemoveTagsOnOneLongLineCostsItsLength)
{
    constexpr int kTags = 4000;
    auto cost = [&](int tags) {
        std::u16string line;
        for (int i = 0; i < tags; ++i)
            line += u"<b>x</b>";
        double best = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            job = newTextJob(3, {line});
            const auto start = threadTime();
            const int32_t result = VTLRunJob(nullptr, validator(), job, 0);
            best = std::min(best, std::chrono::duration<double>(threadTime() - start).count());
            EXPECT_EQ(output(result), Lines{std::string(size_t(tags), 'x')});
        }
        return best;
    };
    cost(kTags / 4);
    const double small = cost(kTags);
    const double large = cost(8 * kTags);
    EXPECT_LT(large, 24 * small) << small << " s against " << large << " s";
}

TEST_F(ToolJobsTest, RemoveTagsThenCombinesBlankLinesAndDecodesReferences)
{
    EXPECT_EQ(output(run(3, {u"<b>a</b>", u"", u"  ", u"b", u"", u""})), (Lines{"a", "", "b"}));
    // No two blank lines meet: even the last blank line stays.
    EXPECT_EQ(output(run(3, {u"<b>a</b>", u"", u"b", u""})), (Lines{"a", "", "b", ""}));
    EXPECT_EQ(output(run(3, {u"<b>&amp;&lt;</b>"})), Lines{"&<"});

    setOption(options(), {VTL_VF_TOOLS, 0x2 | 0x4}, false);
    EXPECT_EQ(output(run(3, {u"<b>&amp;</b>", u"", u""})), (Lines{"&amp;", "", ""}));
}

TEST_F(ToolJobsTest, ConvertCopiesEveryLine)
{
    int32_t result = run(5, {u"<B>a", u"", u"b"});
    EXPECT_EQ(output(result), (Lines{"<B>a", "", "b"}));
    EXPECT_FALSE(unchanged(result));
    result = run(5, {});
    ASSERT_GE(result, 0);
    EXPECT_EQ(output(result), Lines{});
    EXPECT_FALSE(unchanged(result));
}

TEST_F(ToolJobsTest, DispatcherResultsAndCounter)
{
    const int32_t result = VTLGetNewHandle(VTL_NEW_RESULT);
    const int32_t caseJob = newTextJob(2, {u"<P>"});
    JobArgsClass record = jobArgsForHandles(validator(), caseJob, result, nullptr);
    setResultFlags(result, VTL_RESULT_FAILED);
    EXPECT_EQ(runToolJob(&record), 1);
    EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_FAILED), 0);
    EXPECT_TRUE(unchanged(result));
    // The change counter is one element, 0.
    int32_t value = -2;
    EXPECT_EQ(VTLGetInteger2(result, VTL_RX_COUNTER, 0, &value), 0);
    EXPECT_EQ(value, 0);
    VTLGetInteger2(result, VTL_RX_COUNTER, 1, &value);
    EXPECT_EQ(value, -1);

    EXPECT_EQ(runToolJob(nullptr), -2);
    VTLSetInteger(caseJob, VTL_JI_JOB_TYPE, 6);
    EXPECT_EQ(runToolJob(&record), -3);
}

TEST_F(ToolJobsTest, ToolsNotBuiltYetAreRefused)
{
    validator();
    job = newTextJob(12, {u"<p>x"});
    const int32_t before = VTLGetNumberOfHandles(0);
    EXPECT_EQ(VTLRunJob(nullptr, validator(), job, 0), -5);
    EXPECT_NE(u8(VTLGetStringW(job, VTL_JS_ERROR_TEXT)).find("is not available"), std::string::npos);
    EXPECT_EQ(VTLGetNumberOfHandles(0), before) << "the result handle is freed";
}

} // namespace
} // namespace vtl::test
