/*
 * Checks how a StrStoreEx reads forward through its text by moving its cursor: matching one
 * expected unit, skipping white space, testing what is left, and taking or skipping lines. Most
 * tests build a string, set the cursor by hand, make one call and compare both the result and the
 * cursor, because several calls move the cursor even when they report failure. Two notions of
 * white space are kept apart, the run-time one and the HTML one, and vertical tab tells them
 * apart. The line tests work either from break characters or from location entries.
 */
#include "core/LocatedTestUtil.h"

#include "core/Memory.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl::test {
namespace {

// Builds a text without location entries. The cursor is stored unchecked, so a case may place it
// beyond the end.
StrStoreEx textAt(std::u16string_view text, uint32_t cursor)
{
    StrStoreEx s = located(text, {});
    s.cursor = cursor;
    return s;
}

TEST(StrStoreExCursor, ExpectChar)
{
    struct Case {
        std::u16string text;
        uint32_t cursor;
        char16_t c;
        uint32_t options;
        bool result;
        uint32_t cursorAfter;
    };
    // With options 0, blanks are skipped on both sides of the match: in "  , x" the cursor passes
    // units 0 and 1, takes the comma at 2, passes the blank at 3 and stops at 4. A failed match
    // keeps the leading skip, so "  x" ends at 2.
    const Case cases[] = {
        {u"  , x", 0, u',', 0, true, 4},
        {u"  , x", 0, u',', StrStoreEx::kNoSkipAfter, true, 3},
        {u"  , x", 0, u',', StrStoreEx::kNoSkipBefore, false, 0},
        {u"  , x", 2, u',', StrStoreEx::kNoSkipBefore, true, 4},
        {u"  x", 0, u',', 0, false, 2},
        {u"\v\u00A0,", 0, u',', 0, false, 1}, // no-break space is not run-time white space
        {u"a,", 2, u',', 0, false, 2},
        {u"a", 1, 0, 0, false, 1}, // the terminator is never consumed
        {u"", 0, u',', 0, false, 0},
    };
    for (const Case &c : cases) {
        StrStoreEx s = textAt(c.text, c.cursor);
        EXPECT_EQ(s.expectChar(c.c, c.options), c.result) << u8(c.text) << " " << c.options;
        EXPECT_EQ(s.cursor, c.cursorAfter) << u8(c.text) << " " << c.options;
    }
    StrStoreEx s = textAt(u"  x", 0);
    // A failed search still passes the blanks, so the next call starts on the x and consumes it.
    EXPECT_FALSE(s.skipSpacesToChar(u','));
    EXPECT_EQ(s.cursor, 2u);
    EXPECT_TRUE(s.skipSpacesToChar(u'x'));
    EXPECT_EQ(s.cursor, 3u);
}

TEST(StrStoreExCursor, LookAheadLeavesTheCursor)
{
    StrStoreEx s = textAt(u" :", 0);
    EXPECT_TRUE(s.nextNonSpaceIs(u':'));
    // Blanks are passed before the comparison, so asking for a blank fails even though one comes
    // next.
    EXPECT_FALSE(s.nextNonSpaceIs(u' '));
    EXPECT_EQ(s.cursor, 0u);
    EXPECT_FALSE(textAt(u"", 0).nextNonSpaceIs(u':'));
}

TEST(StrStoreExCursor, SkipWhitespaceUsesTheHtmlSet)
{
    struct Case {
        std::u16string text;
        bool moved;
        uint32_t cursorAfter;
    };
    const Case cases[] = {
        {u"\t\n\f\r x", true, 5}, {u"\u00A0x", false, 0}, {u"\vx", false, 0}, {u"   ", true, 3}, {u"", false, 0},
    };
    for (const Case &c : cases) {
        StrStoreEx s = textAt(c.text, 0);
        EXPECT_EQ(s.skipWhitespace(), c.moved) << u8(c.text);
        EXPECT_EQ(s.cursor, c.cursorAfter) << u8(c.text);
    }
}

TEST(StrStoreExCursor, RestTests)
{
    struct Case {
        std::u16string text;
        uint32_t cursor;
        bool blank;
        bool htmlSpace;
    };
    const Case cases[] =
        {
            {u"\t\n ", 0, true, true}, {u"\t\n x", 0, false, false}, {u"x\v", 1, true, false},
            {u"ab ", 1, false, false}, {u"ab", 2, true, true},       {u"", 0, true, true},
            {u"ab", 7, true, true}, // a cursor left beyond a shortened text reads as the end
        };
    for (const Case &c : cases) {
        StrStoreEx s = textAt(c.text, c.cursor);
        EXPECT_EQ(s.restIsBlank(), c.blank) << u8(c.text) << " " << c.cursor;
        EXPECT_EQ(s.restIsHtmlSpace(), c.htmlSpace) << u8(c.text) << " " << c.cursor;
    }
    // Zero capacity leaves the string without a buffer, so the tests of the rest must cope with a
    // null data pointer.
    StrStoreEx noBlock(StrStoreW(StrStoreW::Capacity{0}));
    ASSERT_EQ(noBlock.data(), nullptr);
    EXPECT_TRUE(noBlock.restIsBlank());
    EXPECT_TRUE(noBlock.restIsHtmlSpace());
}

TEST(StrStoreExCursor, GetNextLineTakesEachBreakKind)
{
    StrStoreEx s = textAt(u"a\r\nb\rc\n\nd", 0);
    // The old text and the odd kind make it visible whether a call really writes its outputs.
    StrStoreW line(u"old");
    int32_t kind = 99;
    struct Step {
        std::u16string line;
        int32_t kind;
        uint32_t cursor;
    };
    const Step steps[] = {
        {u"a", StrStoreEx::kBreakCRLF, 3}, {u"b", StrStoreEx::kBreakCR, 5}, {u"c", StrStoreEx::kBreakLF, 7},
        {u"", StrStoreEx::kBreakLF, 8},    {u"d", StrStoreEx::kBreakLF, 9}, // a last line without a break leaves the kind alone
    };
    for (const Step &step : steps) {
        ASSERT_TRUE(s.getNextLine(line, &kind));
        EXPECT_EQ(u8(line), u8(step.line));
        EXPECT_EQ(kind, step.kind);
        EXPECT_EQ(s.cursor, step.cursor);
    }
    // At the end of the text the call fails and empties the line; the kind pointer may be null.
    EXPECT_FALSE(s.getNextLine(line, nullptr));
    EXPECT_TRUE(line.isEmpty());

    StrStoreEx lone = textAt(u"x\r", 0);
    EXPECT_TRUE(lone.getNextLine(line, nullptr));
    EXPECT_EQ(line.view(), u"x");
    EXPECT_EQ(lone.cursor, 2u);
}

TEST(StrStoreExCursor, GetNextLineFailureKeepsTheCursor)
{
    StrStoreEx s = textAt(std::u16string(100, u'x') + u"\ny", 0);
    // The line has no buffer, so taking 100 units must allocate. The cursor may move only once
    // that copy has succeeded, or the line would be lost to a later attempt.
    StrStoreW line(StrStoreW::Capacity{0});
    std::string message;
    {
        mem::FailureScope failing(1);
        message = messageOf([&] { s.getNextLine(line, nullptr); });
    }
    EXPECT_EQ(message.rfind("20110411118: EOutOfMemoryError: ", 0), 0u) << message;
    EXPECT_EQ(s.cursor, 0u);
}

TEST(StrStoreExCursor, SkipToNextLineFollowsTheEntries)
{
    struct Case {
        std::u16string text;
        std::vector<LocEntry> entries;
        uint32_t cursor;
        bool result;
        uint32_t cursorAfter;
    };
    const std::u16string twelve = u"abcdefghijkl";
    const Case cases[] = {
        {twelve, {{0, at(5, 1)}}, 3, true, 12},
        {twelve, {{0, at(5, 1)}, {10, at(6, 1)}}, 3, true, 10},
        {twelve, {{0, at(5, 1)}, {6, at(5, 20)}, {10, at(6, 1)}}, 3, true, 10}, // same line, other column
        {twelve, {{0, at(5, 1)}, {10, at(6, 1)}}, 10, true, 12},
        {twelve, {}, 3, false, 3},
        {twelve, {{0, at(-1, -1)}}, 3, false, 3},
        {u"", {{0, at(5, 1)}}, 0, false, 0},
    };
    for (const Case &c : cases) {
        StrStoreEx s = located(c.text, c.entries);
        s.cursor = c.cursor;
        EXPECT_EQ(s.skipToNextLine(), c.result) << c.cursor;
        EXPECT_EQ(s.cursor, c.cursorAfter) << c.cursor;
    }
}

} // namespace
} // namespace vtl::test
