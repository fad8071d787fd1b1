/*
 * Checks two text scans: one finds repeated and empty entries in a comma-separated list, the other
 * finds a run of hyphens inside a comment. Both are driven by tables of inputs with the expected
 * counts or positions.
 */
#include "support/TestUtil.h"
#include "validators/TextForms.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(TextFormsTest, ListRepeatsAndEmptyEntries)
{
    // In "a, b, A, ,b," the blank entry and the one after the last comma give 2 empties. A repeat
    // is listed in its second spelling: "html css", "HTML CSS", "html css" yields "HTML CSS".
    const struct {
        const char16_t *text;
        bool counted;
        int32_t repeated;
        int32_t empty;
        const char *list;
    } cases[] = {
        {u"a, b, A, ,b,", true, 2, 2, "\"A\" (2x), \"b\" (2x)"},
        // White space runs inside an entry collapse before entries are compared.
        {u"html  css,HTML\tCSS, html css", true, 1, 0, "\"HTML CSS\" (3x)"},
        {u"a,,b", true, 0, 1, ""},
        {u"a, b, ", true, 0, 1, ""},
        {u" \t", false, 0, 0, ""},
        {u"", false, 0, 0, ""},
    };
    for (const auto &c : cases) {
        ListRepeats repeats;
        EXPECT_EQ(findListRepeats(c.text, repeats), c.counted) << u8(c.text);
        EXPECT_EQ(repeats.repeated, c.repeated) << u8(c.text);
        EXPECT_EQ(repeats.empty, c.empty) << u8(c.text);
        EXPECT_EQ(u8(repeats.text), c.list) << u8(c.text);
    }
}

TEST(TextFormsTest, CommentHyphenRuns)
{
    // The hyphens of the opening "!--" do not count. In "!---- x" they fill offsets 1 and 2,
    // leaving a run of 2 at offset 3; "!--- x" leaves a single hyphen, which is not a run.
    const struct {
        const char16_t *comment;
        bool found;
        size_t start;
        size_t length;
    } cases[] = {
        {u" !-- a ---- b --", true, 7, 4},
        {u"!--- x", false, 0, 0},
        {u"!---- x", true, 3, 2},
        {u"!-- a -", false, 0, 0},
    };
    for (const auto &c : cases) {
        size_t start = 0, length = 0;
        EXPECT_EQ(findCommentHyphenRun(c.comment, start, length), c.found) << u8(c.comment);
        if (c.found) {
            EXPECT_EQ(start, c.start) << u8(c.comment);
            EXPECT_EQ(length, c.length) << u8(c.comment);
        }
    }
}

} // namespace
} // namespace vtl::test
