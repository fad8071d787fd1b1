/*
 * Checks that text keeps the line and column it came from while ranges are copied, cut in place,
 * trimmed or have delimited blocks replaced. A string is built with sparse entries, each giving
 * the location of one unit; later units count on from the nearest entry before them. After an
 * operation the tests look up the units one by one and compare them with the columns of the source
 * text. They also pin down what happens to the cursor, mark and attachments, and the exact wrapped
 * messages of failing calls.
 */
#include "core/LocatedTestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Line and column of every unit, in order (-1s for units without a location).
std::vector<LocationRecord> columnsOf(StrStoreEx &s)
{
    std::vector<LocationRecord> out;
    for (int i = 0; i < s.length(); ++i) {
        // Looks up a single position with length 0; only line and column are then carried over, so
        // the comparison doesn't depend on the other fields of the record.
        LocationRecord r = lookup(s, i, 0);
        out.push_back(at(r.lineNum, r.charNum));
    }
    return out;
}

// --- Copying a range into another string

struct RangeCase {
    const char *name;
    std::u16string text;
    std::vector<LocEntry> entries;
    int start; // -1: null pointer
    // The end is inclusive: start 3 and end 5 take the three units "def".
    int end;   // -1: null pointer
    // 3 trims both ends by run-time white space; 7 trims both ends by HTML white space, which
    // leaves a vertical tab in place.
    uint32_t options;
    std::u16string expectedText;
    std::vector<LocationRecord> expectedColumns; // of the copy; for an empty copy its start location
};

class RangeCopyTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeCopyTest, CopyKeepsTheSourceLocations)
{
    const RangeCase &c = GetParam();
    StrStoreEx source = located(c.text, c.entries);
    StrStoreEx dest = located(u"previous", {{0, at(9, 9)}, {3, at(9, 1)}});
    const char16_t *s = source.getString();
    source.getStringWithLoc(dest, c.start < 0 ? nullptr : s + c.start, c.end < 0 ? nullptr : s + c.end, c.options);
    EXPECT_EQ(u8(dest.view()), u8(c.expectedText));
    // An empty copy has no unit to look up, so its place in the source is kept in startLocation,
    // which counts only when the flag is set.
    if (dest.isEmpty()) {
        ASSERT_TRUE(dest.flags & StrStoreEx::kStartLocationValid);
        EXPECT_EQ(std::vector<LocationRecord>{at(dest.startLocation.lineNum, dest.startLocation.charNum)},
                  c.expectedColumns);
    } else {
        EXPECT_EQ(columnsOf(dest), c.expectedColumns);
    }
}

// One entry covers the whole text: unit i lies at column 4 + i.
const std::vector<LocEntry> kLine2Col4 = {{0, at(2, 4)}};

INSTANTIATE_TEST_SUITE_P(
    Ranges, RangeCopyTest,
    testing::Values(
        RangeCase{"MiddleOfOneLine", u"abcdefgh", kLine2Col4, 3, 5, 0, u"def", {at(2, 7), at(2, 8), at(2, 9)}},
        RangeCase{
            "LeadingBlanksTrimmed", u"   abc", {{0, at(1, 1)}}, -1, -1, 3, u"abc", {at(1, 4), at(1, 5), at(1, 6)}},
        RangeCase{"BlanksOnlyGiveEmptyAtFirstUnit", u"x   y", kLine2Col4, 1, 3, 3, u"", {at(2, 5)}},
        RangeCase{"EndBeforeStartGivesEmpty", u"abc", kLine2Col4, 2, 1, 0, u"", {at(2, 5)}},
        RangeCase{"EndAtTerminatorEndsAtLastUnit", u"abc", kLine2Col4, 1, 3, 0, u"bc", {at(2, 5), at(2, 6)}},
        RangeCase{"EntriesInsideMove",
                  u"ab\ncd",
                  {{0, at(1, 1)}, {3, at(2, 1)}},
                  1,
                  4,
                  0,
                  u"b\ncd",
                  {at(1, 2), at(1, 3), at(2, 1), at(2, 2)}},
        RangeCase{
            "EntriesOutsideStay", u"ab\ncd", {{0, at(1, 1)}, {3, at(2, 1)}}, 0, 1, 0, u"ab", {at(1, 1), at(1, 2)}},
        // Vertical tab is run-time white space but not HTML white space.
        RangeCase{"RunTimeSpaceTrimsVT", u"\vab\v", kLine2Col4, -1, -1, 3, u"ab", {at(2, 5), at(2, 6)}},
        RangeCase{
            "HtmlSpaceKeepsVT", u"\vab\v ", kLine2Col4, -1, -1, 7, u"\vab\v", {at(2, 4), at(2, 5), at(2, 6), at(2, 7)}},
        RangeCase{"SurrogatePairKeepsUnitColumns",
                  u"x\U0001F600yz",
                  kLine2Col4,
                  1,
                  3,
                  0,
                  u"\U0001F600y",
                  {at(2, 5), at(2, 6), at(2, 7)}}),
    [](const testing::TestParamInfo<RangeCase> &info) { return info.param.name; });

TEST(StrStoreExRange, CursorFollowsOnlyACopyFromTheStart)
{
    StrStoreEx source = located(u"abcdef", kLine2Col4);
    source.cursor = 4;
    StrStoreEx whole, tail;
    attach(whole, 0, u"dropped");
    // The cursor is carried over only if the copy starts at the first unit and still reaches it.
    // Here all six units are copied and cursor 4 fits; a copy from unit 1 gets 0, and so does the
    // three-unit copy below.
    source.getStringWithLoc(whole, nullptr, nullptr, 0);
    source.getStringWithLoc(tail, source.getString() + 1, nullptr, 0);
    EXPECT_EQ(whole.cursor, 4u);
    EXPECT_EQ(tail.cursor, 0u);
    EXPECT_EQ(whole.getAttachedString(0), nullptr) << "the destination's attachments are emptied";

    StrStoreEx shortCopy;
    source.getStringWithLoc(shortCopy, nullptr, source.getString() + 2, 0);
    EXPECT_EQ(shortCopy.cursor, 0u) << "the cursor would lie beyond the copy";
}

TEST(StrStoreExRange, ChecksAreWrappedAndLeaveTheDestinationCleared)
{
    StrStoreEx source = located(u"abc", kLine2Col4);
    StrStoreEx plain(StrStoreW(u"abc"));
    const char16_t *s = source.getString();
    // The message contains the address of the bad end, which differs from run to run, so the
    // expected text is built with the same helper.
    StrStoreW beyond(StrStoreW::Capacity{0});
    appendPointerText(beyond, s + 4);

    struct Case {
        StrStoreEx *from;
        const char16_t *start;
        const char16_t *end;
        std::string message;
    };
    // Start 2 with end 0 is one unit too far back, as only an end of start - 1 may precede the
    // start. An end at s + 4 lies one past the terminator at index 3, which is the last position
    // accepted.
    const Case cases[] = {
        {&source, s + 2, s, "20110411119: Exception: 9806047: StrStoreEx::getStringWithLoc(): end<(start-1)"},
        {&plain, plain.getString(), plain.getString() + 1,
         "20110411119: Exception: 9806048: StrStoreEx::getStringWithLoc(): no loc data, start is abc, "
         "string is abc, stringlength is 3"},
        {&source, s, s + 4,
         "20110411119: Exception: 2006112701: StrStoreEx::getStringWithLoc(): end (" + u8(beyond) +
             ") not in string, start is abc, string is abc, stringlength is 3"},
    };
    for (const Case &c : cases) {
        StrStoreEx dest = located(u"previous", {{0, at(1, 1)}});
        EXPECT_EQ(messageOf([&] { c.from->getStringWithLoc(dest, c.start, c.end, 0); }), c.message);
        // The old text and locations are gone even though the call failed, so a caller can't take
        // them for a result.
        EXPECT_TRUE(dest.isEmpty());
        EXPECT_FALSE(dest.hasLocationData());
    }
}

TEST(StrStoreExRange, StartInAnotherTextIsReported)
{
    // Whichever block lies higher is the source, so that the start lies before it.
    StrStoreEx a = located(u"abc", kLine2Col4);
    StrStoreEx b = located(u"zz", kLine2Col4);
    // The built-in < gives no dependable order for pointers into different blocks; std::less does.
    const bool aHigher = std::less<const char16_t *>()(b.getString(), a.getString());
    StrStoreEx &source = aHigher ? a : b;
    StrStoreEx &other = aHigher ? b : a;
    StrStoreEx dest;
    // Using one pointer for both start and end satisfies the order check, so the report concerns
    // the start.
    EXPECT_EQ(messageOf([&] { source.getStringWithLoc(dest, other.getString(), other.getString(), 0); }),
              "20110411119: Exception: 2006112700: StrStoreEx::getStringWithLoc(): start not in string, start is " +
                  u8(other) + ", string is " + u8(source) + ", stringlength is " + std::to_string(source.length()));
}

// An empty source without locations is no error, unlike a text such as "abc" without them. The
// destination gets no start location either, whereas an empty range of a located text does.
TEST(StrStoreExRange, EmptySourceClearsTheDestination)
{
    StrStoreEx empty;
    StrStoreEx dest = located(u"previous", {{0, at(1, 1)}});
    empty.getStringWithLoc(dest, nullptr, nullptr, 3);
    EXPECT_TRUE(dest.isEmpty());
    EXPECT_FALSE(dest.hasLocationData());
}

TEST(StrStoreExRange, PointerText)
{
    StrStoreW out(u"at ");
    appendPointerText(out, nullptr);
    EXPECT_EQ(out.view(), u"at ptr:nullptr");
    int object = 0;
    out.clear();
    // The address is written as a decimal number.
    appendPointerText(out, &object);
    EXPECT_EQ(u8(out), "ptr:" + std::to_string(reinterpret_cast<uintptr_t>(&object)));
}

// --- Cutting in place

TEST(StrStoreExCut, FromTheFirstUnitKeepsWhatIsLeft)
{
    StrStoreEx s = located(u"ab\ncd  ", {{0, at(1, 1)}, {3, at(2, 1)}, {5, at(2, 3)}});
    attach(s, 0, u"kept");
    s.cursor = 6;
    s.mark = 3;
    // Source and destination are the same object, and the cut starts at its first unit, so only
    // the tail goes: the length falls from 7 to 5 and the string's own data stays. The cursor at 6
    // is pulled back to 5, while the mark at 3 still fits.
    s.getStringWithLoc(s, nullptr, nullptr, StrStoreEx::kTrimEnd);
    EXPECT_EQ(s.view(), u"ab\ncd");
    EXPECT_EQ(columnsOf(s), (std::vector<LocationRecord>{at(1, 1), at(1, 2), at(1, 3), at(2, 1), at(2, 2)}));
    EXPECT_EQ(s.charLocations->at(5), nullptr) << "entries at or beyond the new length go";
    EXPECT_NE(s.charLocations->at(3), nullptr) << "entries below the new length stay";
    EXPECT_EQ(std::u16string_view(s.getAttachedString(0)), u"kept");
    EXPECT_EQ(s.cursor, 5u) << "kept within the text";
    EXPECT_EQ(s.mark, 3);

    // An end at or after the last unit changes nothing.
    s.getStringWithLoc(s, s.getString(), s.getString() + 5, 0);
    EXPECT_EQ(s.view(), u"ab\ncd");
}

TEST(StrStoreExCut, FromALaterUnitStartsAfresh)
{
    StrStoreEx s = located(u"  ab\ncd", {{0, at(1, 1)}, {5, at(2, 1)}});
    attach(s, 0, u"dropped");
    s.cursor = 3;
    s.mark = 2;
    // Trimming two leading blanks makes unit 2 the new first unit. The entry at 5 moves to 3 and
    // the first unit gets column 3. Cursor, mark and attachments belonged to the old text and are
    // reset, even though the cursor at 3 would still fit.
    s.getStringWithLoc(s, nullptr, nullptr, StrStoreEx::kTrimStart | StrStoreEx::kTrimEnd);
    EXPECT_EQ(s.view(), u"ab\ncd");
    EXPECT_EQ(columnsOf(s), (std::vector<LocationRecord>{at(1, 3), at(1, 4), at(1, 5), at(2, 1), at(2, 2)}));
    EXPECT_EQ(s.attachments(), nullptr);
    EXPECT_EQ(s.cursor, 0u);
    EXPECT_EQ(s.mark, 0);
}

TEST(StrStoreExCut, FailureThroughTheTemporaryIsWrappedTwice)
{
    StrStoreEx plain(StrStoreW(u"abc"));
    // A cut from a later unit first copies the range into a temporary by the same method. That
    // inner call wraps the error once and the outer call wraps it again, hence the repeated
    // prefix.
    EXPECT_EQ(messageOf([&] { plain.getStringWithLoc(plain, plain.getString() + 1, nullptr, 0); }),
              "20110411119: Exception: 20110411119: Exception: 9806048: StrStoreEx::getStringWithLoc(): no loc "
              "data, start is bc, string is abc, stringlength is 3");
}

// --- Whole-string lookup

TEST(StrStoreExTrimmedLocation, DropsSurroundingWhiteSpace)
{
    struct Case {
        std::u16string text;
        std::vector<LocEntry> entries;
        LocationRecord expected;
    };
    const Case cases[] = {
        {u"  ab  ", {{0, at(1, 1)}}, at(1, 3, 2)},
        {u"   ", {{0, at(1, 1)}}, at(1, 1, 3)},
        {u"", {{0, at(1, 1)}}, LocationRecord()},
        {u"", {}, LocationRecord()},
        {u" a\nb ", {{0, at(4, 2)}, {3, at(5, 1)}}, at(4, 3, 1)},
        {u"\t\U0001F600 ", {{0, at(2, 1)}}, at(2, 2, 2)},
    };
    for (const Case &c : cases) {
        StrStoreEx s = located(c.text, c.entries);
        LocationRecord r;
        s.getTrimmedLocation(r);
        EXPECT_EQ(r, c.expected) << u8(c.text);
    }

    StrStoreEx plain(StrStoreW(u"ab"));
    LocationRecord r;
    // The lookup for the whole string needs location data and fails without it.
    EXPECT_EQ(messageOf([&] { plain.getLocation(r); }),
              "20110411117: Exception: 2004020900: StrStoreEx::getLocation(): no loc data, string is ab");
}

// --- Replacing delimited blocks

struct BlockCase {
    const char *name;
    std::u16string text;
    const char16_t *open;
    const char16_t *close;
    const char16_t *replacement;
    // Added to 1, which each case sets: 2 leaves empty blocks alone, 4 leaves an XML declaration
    // alone, and 8 replaces a block only if its content starts with a letter and the name ends in
    // an accepted way, as in "ab.c1" or "f_[0](x)" but not "ab-c".
    uint32_t options;
    int expectedCount;
    std::u16string expectedText;
    std::vector<int32_t> expectedColumns; // line 1 throughout; -1: no location
};

class BlockTest : public testing::TestWithParam<BlockCase> {};

TEST_P(BlockTest, ReplacesBlocksAndKeepsTheRestLocated)
{
    const BlockCase &c = GetParam();
    StrStoreEx s = located(c.text, {{0, at(1, 1)}});
    // Set so that the reset after a replacement can be seen.
    s.cursor = 2;
    attach(s, 0, u"x");
    // A length of -1 means the text runs to its terminator.
    const int count = s.replaceDelimitedBlocks(c.open, -1, c.close, -1, c.replacement, -1, c.options);
    EXPECT_EQ(count, c.expectedCount);
    EXPECT_EQ(u8(s.view()), u8(c.expectedText));
    // Cases without columns check only the count and the text.
    if (c.expectedColumns.empty())
        return;
    std::vector<LocationRecord> expected;
    for (int32_t column : c.expectedColumns)
        expected.push_back(column < 0 ? LocationRecord() : at(1, column));
    EXPECT_EQ(columnsOf(s), expected);
    EXPECT_EQ(s.cursor, 0u);
    EXPECT_EQ(s.attachments(), nullptr);
}

// In "x<%a%>y<%bb%>z" the blocks open at columns 2 and 8. The first unit of a replacement
// continues the text before it and so gets the opening's column; its other units have none, and y
// and z keep columns 7 and 14. A block at the very start has nothing before it, so its whole
// replacement is without a location. An opening without a closing stays as it is, and the count
// covers only replaced blocks. The spelling ?\? keeps the characters from being read as a
// trigraph.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockTest,
    testing::Values(
        BlockCase{"MarkersKeepTheirOpeningColumn",
                  u"x<%a%>y<%bb%>z",
                  u"<%",
                  u"%>",
                  u"!ASP!",
                  1,
                  2,
                  u"x!ASP!y!ASP!z",
                  {1, 2, -1, -1, -1, -1, 7, 8, -1, -1, -1, -1, 14}},
        BlockCase{"EmptyReplacementKeepsLaterColumns", u"x<%a%>yz", u"<%", u"%>", u"", 1, 1, u"xyz", {1, 7, 8}},
        BlockCase{"OneUnitReplacementContinuesThePrefix", u"ab<%c%>d", u"<%", u"%>", u"#", 1, 1, u"ab#d", {1, 2, 3, 8}},
        BlockCase{"BlockAtTheStartHasNoLocation",
                  u"<%a%>b",
                  u"<%",
                  u"%>",
                  u"!ASP!",
                  1,
                  1,
                  u"!ASP!b",
                  {-1, -1, -1, -1, -1, 6}},
        BlockCase{"SurrogatePairsAroundABlock",
                  u"\U0001F600<%x%>\U0001F600",
                  u"<%",
                  u"%>",
                  u"!ASP!",
                  1,
                  1,
                  u"\U0001F600!ASP!\U0001F600",
                  {1, 2, 3, -1, -1, -1, -1, 8, 9}},
        BlockCase{"UnclosedBlockEndsTheWork", u"<%a%>b<%c", u"<%", u"%>", u"!", 1, 1, u"!b<%c", {}},
        BlockCase{"ReplacementIsNotSearchedAgain", u"<%a%>b", u"<%", u"%>", u"<%%>", 1, 1, u"<%%>b", {}},
        BlockCase{"EmptyBlockSkipped", u"a<?\?>b<?x?>c", u"<?", u"?>", u"!PHP!", 1 | 2, 1, u"a<?\?>b!PHP!c", {}},
        BlockCase{"EmptyBlockReplacedWithoutTheOption", u"a<?\?>b", u"<?", u"?>", u"!PHP!", 1, 1, u"a!PHP!b", {}},
        BlockCase{
            "XmlDeclarationSkipped", u"<?xml v?>a<?php x?>", u"<?", u"?>", u"!PHP!", 1 | 4, 1, u"<?xml v?>a!PHP!", {}},
        BlockCase{"ExpressionWithNameAndHash", u"a#ab.c1#b", u"#", u"#", u"!X!", 1 | 8, 1, u"a!X!b", {}},
        BlockCase{"ExpressionWithParenthesis", u"#f_[0](x)#", u"#", u"#", u"!X!", 1 | 8, 1, u"!X!", {}},
        BlockCase{"ExpressionMustStartWithALetter", u"#1ab#", u"#", u"#", u"!X!", 1 | 8, 0, u"#1ab#", {}},
        BlockCase{"ExpressionNameMustEndWell", u"#ab-c#", u"#", u"#", u"!X!", 1 | 8, 0, u"#ab-c#", {}},
        BlockCase{"CaseIsExact", u"<?PHP x?>", u"<?php", u"?>", u"!", 1, 0, u"<?PHP x?>", {}}),
    [](const testing::TestParamInfo<BlockCase> &info) { return info.param.name; });

// The opening search steps over several units at a time: a block at any offset of a longer
// text, after runs of near misses and with the opening's first unit last, is still found.
TEST(StrStoreExBlocks, FoundAtEveryOffset)
{
    const std::u16string filler = u"abcdefghijklmnopqrstuvwxyz0123";
    for (size_t k = 0; k <= filler.size(); ++k) {
        const std::u16string before = filler.substr(0, k), after = filler.substr(k);
        // No location data here: replacing works without it, unlike copying a range.
        StrStoreEx s(StrStoreW(before + u"<%z%>" + after));
        EXPECT_EQ(s.replaceDelimitedBlocks(u"<%", 2, u"%>", 2, u"!", 1, 1), 1) << k;
        EXPECT_EQ(u8(s.view()), u8(before + u"!" + after)) << k;
    }
    // Only the last < of the run is followed by %, so it belongs to the opening and the result has
    // one < fewer before the replacement.
    StrStoreEx misses(StrStoreW(u"<<<<<<<<<<<<<<<<<<<%a%><<<<<<<<<<<<<<<<<"));
    EXPECT_EQ(misses.replaceDelimitedBlocks(u"<%", 2, u"%>", 2, u"!", 1, 1), 1);
    EXPECT_EQ(u8(misses.view()), u8(u"<<<<<<<<<<<<<<<<<<!<<<<<<<<<<<<<<<<<"));
    StrStoreEx last(StrStoreW(u"abcdefghijklmnop<"));
    EXPECT_EQ(last.replaceDelimitedBlocks(u"<%", 2, u"%>", 2, u"!", 1, 1), 0);
    EXPECT_EQ(u8(last.view()), "abcdefghijklmnop<");
}

TEST(StrStoreExBlocks, NothingToDo)
{
    StrStoreEx s = located(u"<%a%>", {{0, at(1, 1)}});
    EXPECT_EQ(s.replaceDelimitedBlocks(nullptr, 2, u"%>", 2, u"!", 1, 1), 0);
    EXPECT_EQ(s.replaceDelimitedBlocks(u"<%", 2, nullptr, 2, u"!", 1, 1), 0);
    // A null replacement means no work at all, while an empty one removes the blocks. Null or
    // zero-length markers also give 0 and leave the text alone.
    EXPECT_EQ(s.replaceDelimitedBlocks(u"<%", 2, u"%>", 2, nullptr, 1, 1), 0);
    EXPECT_EQ(s.replaceDelimitedBlocks(u"<%", 0, u"%>", 2, u"!", 1, 1), 0);
    EXPECT_EQ(s.replaceDelimitedBlocks(u"<%", 2, u"%>", 0, u"!", 1, 1), 0);
    EXPECT_EQ(s.view(), u"<%a%>");
    StrStoreEx empty;
    EXPECT_EQ(empty.replaceDelimitedBlocks(u"<%", 2, u"%>", 2, u"!", 1, 1), 0);
}

TEST(StrStoreExBlocks, LinesAfterTheBlockKeepTheirLocations)
{
    StrStoreEx s = located(u"a<%\n%>b\ncd", {{0, at(3, 5)}, {4, at(4, 1)}, {8, at(5, 1)}});
    EXPECT_EQ(s.replaceDelimitedBlocks(u"<%", 2, u"%>", 2, u"!ASP!", 5, 1), 1);
    EXPECT_EQ(s.view(), u"a!ASP!b\ncd");
    EXPECT_EQ(lookup(s, 6, 0), at(4, 3));
    EXPECT_EQ(lookup(s, 8, 0), at(5, 1));
    EXPECT_EQ(lookup(s, 9, 1), at(5, 2, 1));
}

} // namespace
} // namespace vtl::test
