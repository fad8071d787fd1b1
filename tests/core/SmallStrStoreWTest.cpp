/*
 * Pins down how SmallStrStoreW stores and edits text: up to 15 units live inside the object,
 * longer text lives in a heap block, and edits have to keep the length, the spare room and the
 * terminator consistent. Many tests watch the block size, the spare count and the buffer pointer
 * besides the text, since growth and reuse do not show in the contents. The later tests feed
 * binary records to load through a temporary file, and then compare loadShort with load on records
 * held in memory.
 */
#include "core/BinaryIO.h"
#include "core/Memory.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using vtl::SmallStrStoreW;
using vtl::StrStoreW;
using vtl::test::u8;

namespace {

std::u16string units(size_t n, char16_t c = u'x')
{
    return std::u16string(n, c);
}

// Gives a string in heap mode when n is above 15, and its callers pass at least 18. One text
// append allocates exactly, so the block holds n + 1 units and spare() starts at 0.
SmallStrStoreW heapString(size_t n)
{
    SmallStrStoreW s;
    std::u16string text = units(n);
    s.append(text.c_str(), uint32_t(n));
    return s;
}

// The block size follows from the invariant: length + spare + 1.
uint32_t blockUnits(const SmallStrStoreW &s)
{
    return uint32_t(s.length()) + s.spare() + 1;
}

} // namespace

TEST(SmallStrStoreW, SingleAppendsStayInlineThenDouble)
{
    SmallStrStoreW s;
    for (int i = 0; i < 15; ++i)
        s.appendChar(u'a');
    EXPECT_TRUE(s.isInline());
    // The sixteenth unit no longer fits inline. The new block has 31 units: 16 of text, 14 spare
    // and the terminator.
    s.appendChar(u'b');
    EXPECT_FALSE(s.isInline());
    EXPECT_EQ(blockUnits(s), 31u);
    EXPECT_EQ(s.spare(), 14u);
    const char16_t *block = s.getString();
    for (int i = 0; i < 14; ++i)
        s.appendChar(u'c');
    EXPECT_EQ(s.getString(), block);
    EXPECT_EQ(s.spare(), 0u);
    // The block is full at 30 units plus the terminator, so it doubles from 31 to 62, leaving 62 -
    // 31 - 1 = 30 spare.
    s.appendChar(u'd');
    EXPECT_EQ(blockUnits(s), 62u);
    EXPECT_EQ(s.spare(), 30u);
    EXPECT_EQ(s.view(), units(15, u'a') + u'b' + units(14, u'c') + u'd');
    EXPECT_EQ(s.getString()[s.length()], 0);
}

TEST(SmallStrStoreW, TextAppendsAndAssignmentsGrowExactly)
{
    SmallStrStoreW s = heapString(20);
    EXPECT_EQ(blockUnits(s), 21u);
    EXPECT_EQ(s.spare(), 0u);
    s.appendChar(u'y');
    EXPECT_EQ(blockUnits(s), 42u);

    SmallStrStoreW t = heapString(20);
    const char16_t *block = t.getString();
    // Shorter text reuses the block: of its 20 usable units 3 are taken and 17 go to spare. Even
    // the empty text does not bring the string back inline.
    t.setString(u"abc");
    EXPECT_EQ(t.getString(), block);
    EXPECT_EQ(t.spare(), 17u);
    EXPECT_EQ(t, u"abc");
    t.setString(u"");
    EXPECT_EQ(t.spare(), 20u);
    EXPECT_FALSE(t.isInline());

    SmallStrStoreW u;
    u.assignChars(u"0123456789abcdefghij", 20);
    EXPECT_EQ(u.spare(), 0u);
    // A length of -1 means up to the terminator: 23 units here, so the block grows to exactly 24.
    // A null pointer empties the string even with a length of 5.
    u.setStringAndStringLength(u"0123456789abcdefghijKLM", -1);
    EXPECT_EQ(blockUnits(u), 24u);
    u.setStringAndStringLength(nullptr, 5);
    EXPECT_TRUE(u.isEmpty());
}

TEST(SmallStrStoreW, SetStringFromToCoversBothEnds)
{
    const char16_t *text = u"hello world";
    SmallStrStoreW s;
    // The end pointer is inclusive: text + 10 is the final 'd'. A null end leaves the old text
    // alone, while an end before the start empties it.
    s.setStringFromTo(text + 6, text + 10);
    EXPECT_EQ(s, u"world");
    s.setStringFromTo(text, nullptr);
    EXPECT_EQ(s, u"world");
    s.setStringFromTo(text + 3, text + 2);
    EXPECT_TRUE(s.isEmpty());
    s.setString(u"abc");
    // The source range lies in the string's own buffer, so its units must not be overwritten
    // before they are moved.
    s.setStringFromTo(s.getString() + 1, s.getString() + 2);
    EXPECT_EQ(s, u"bc");
}

TEST(SmallStrStoreW, CopiesFollowTheSourceMode)
{
    SmallStrStoreW small;
    small.setString(u"tag");
    SmallStrStoreW smallCopy(small);
    EXPECT_TRUE(smallCopy.isInline());
    EXPECT_EQ(smallCopy, u"tag");

    // A heap string keeps heap mode in its copy even when it is short.
    SmallStrStoreW big = heapString(30);
    big.setString(u"ab");
    SmallStrStoreW bigCopy(big);
    EXPECT_FALSE(bigCopy.isInline());
    EXPECT_EQ(bigCopy.spare(), 0u);
    EXPECT_EQ(blockUnits(bigCopy), 3u);

    SmallStrStoreW target = heapString(40);
    target = small;
    EXPECT_TRUE(target.isInline());
    EXPECT_EQ(target, u"tag");
    target = heapString(18);
    EXPECT_EQ(blockUnits(target), 19u);
    target = target;
    EXPECT_EQ(target.length(), 18);
}

TEST(SmallStrStoreW, ReservingAndShrinking)
{
    SmallStrStoreW s = heapString(20);
    s.setString(u"abc");
    s.shrinkToFit();
    EXPECT_TRUE(s.isInline());
    EXPECT_EQ(s, u"abc");

    SmallStrStoreW r;
    r.clearAndReserve(100);
    EXPECT_EQ(blockUnits(r), 101u);
    EXPECT_EQ(r.spare(), 100u);
    r.setString(u"xyz");
    r.clearAndReserve(50); // fits: the block is kept
    EXPECT_EQ(blockUnits(r), 101u);
    EXPECT_TRUE(r.isEmpty());
    // Ten units fit inline, so the block is given up, unlike the request for 50 above, which needs
    // a block.
    r.clearAndReserve(10);
    EXPECT_TRUE(r.isInline());

    SmallStrStoreW longText = heapString(40);
    // Character 0 matches the terminator, so nothing is cut here. The 30 units set next reuse the
    // 41-unit block and leave 10 spare, which gives shrinkToFit something to return.
    longText.truncateAtChar(0);
    longText.setStringAndStringLength(units(30).c_str(), 30);
    ASSERT_EQ(longText.spare(), 10u);
    {
        // Shrinking needs a new, smaller block. When that allocation fails the string keeps the
        // old one and no error escapes; the scope ends before the retry, which then succeeds.
        vtl::mem::FailureScope fail(1);
        longText.shrinkToFit();
    }
    EXPECT_EQ(longText.spare(), 10u);
    longText.shrinkToFit();
    EXPECT_EQ(blockUnits(longText), 31u);
    EXPECT_EQ(longText.view(), units(30));
}

TEST(SmallStrStoreW, NumberConstructorsStayInline)
{
    struct Case {
        SmallStrStoreW s;
        std::u16string expected;
    };
    const Case cases[] = {
        {SmallStrStoreW(std::numeric_limits<int32_t>::min()), u"-2147483648"},
        {SmallStrStoreW(int32_t(0)), u"0"},
        {SmallStrStoreW(int32_t(-7)), u"-7"},
        {SmallStrStoreW(std::numeric_limits<uint32_t>::max()), u"4294967295"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(c.s.isInline());
        EXPECT_EQ(c.s.view(), c.expected);
    }
}

TEST(SmallStrStoreW, Trimming)
{
    struct Case {
        std::u16string text;
        int mode;
        std::u16string expected;
    };
    // Mode 0 trims both ends and mode 1 the leading end, so text that is blank throughout becomes
    // empty in either mode.
    const Case cases[] = {
        {u"  ab  ", 0, u"ab"},
        {u"  ab  ", 1, u"ab  "},
        {u"   ", 0, u""},
        {u"   ", 1, u""},
        {u"ab \t\r\n", 0, u"ab"},
        {u"ab  ", 1, u"ab  "},
        {u"\u00a0ab", 0, u"\u00a0ab"}, // no-break space is not run-time white space
        {u"\u3000ab\u2003", 0, u"ab"},
        {u"", 0, u""},
    };
    for (const Case &c : cases) {
        SmallStrStoreW s;
        s.setString(c.text.c_str());
        s.trimWhitespace(c.mode);
        EXPECT_EQ(s.view(), c.expected) << u8(c.text) << " mode " << c.mode;
    }

    // Removing leading white space rebuilds the text, back inline when short.
    SmallStrStoreW heap = heapString(20);
    heap.setString(u"   abc");
    heap.trimWhitespace(0);
    EXPECT_TRUE(heap.isInline());
    EXPECT_EQ(heap, u"abc");

    SmallStrStoreW longText;
    std::u16string padded = u" " + units(20) + u" ";
    longText.setString(padded.c_str());
    longText.trimWhitespace(0);
    EXPECT_EQ(longText.view(), units(20));
    EXPECT_EQ(blockUnits(longText), 21u);

    // Only trailing white space: cut in place, the units go to spare.
    SmallStrStoreW trailing;
    std::u16string tail = units(20) + u"   ";
    trailing.setString(tail.c_str());
    trailing.trimWhitespace(0);
    EXPECT_EQ(trailing.spare(), 3u);
}

TEST(SmallStrStoreW, CuttingAtCharacters)
{
    SmallStrStoreW s;
    s.setString(u"a.b.c");
    EXPECT_EQ(s.truncateAtChar(u'x'), -1);
    EXPECT_EQ(s, u"a.b.c");
    EXPECT_EQ(s.truncateAtChar(0), 5);
    EXPECT_EQ(s.truncateAtChar(u'.'), 1);
    EXPECT_EQ(s, u"a");

    SmallStrStoreW t;
    t.setString(u"path/");
    EXPECT_EQ(t.removeTrailingChar(u'/'), 1);
    EXPECT_EQ(t.removeTrailingChar(u'/'), 0);
    EXPECT_EQ(t, u"path");
    SmallStrStoreW none;
    EXPECT_EQ(none.removeTrailingChar(0), 0);

    SmallStrStoreW heap = heapString(20);
    heap.truncateAtChar(u'x');
    EXPECT_EQ(heap.spare(), 20u);
}

TEST(SmallStrStoreW, JoiningAppends)
{
    struct Case {
        std::u16string start, other, expected;
    };
    // A separator is added between two non-empty texts unless the first already ends in ", ". A
    // bare comma does not count, so "," and "b" give ",, b".
    const Case cases[] = {
        {u"a, ", u"b", u"a, b"}, {u"a", u"b", u"a, b"}, {u",", u"b", u",, b"}, {u"", u"b", u"b"}, {u"a", u"", u"a"},
    };
    for (const Case &c : cases) {
        SmallStrStoreW s, other;
        s.setString(c.start.c_str());
        other.setString(c.other.c_str());
        s.appendCommaSeparated(other);
        EXPECT_EQ(s.view(), c.expected) << u8(c.start) << " + " << u8(c.other);
    }
    SmallStrStoreW self;
    self.setString(u"x");
    self.appendCommaSeparated(self);
    EXPECT_EQ(self, u"x, x");

    SmallStrStoreW words;
    words.appendWithSpace(StrStoreW(u"one"));
    words.appendWithSpace(StrStoreW(u"two"));
    words.appendWithSpace(StrStoreW(u""));
    // With the space already there, the next call must not add another; the empty word before it
    // must not have left one either.
    words.appendChar(u' ');
    words.appendWithSpace(StrStoreW(u"three"));
    EXPECT_EQ(words, u"one two three");

    SmallStrStoreW dashes;
    dashes.appendRepeated(u'-', 20);
    dashes.appendRepeated(u'+', 0);
    EXPECT_EQ(dashes.view(), units(20, u'-'));
}

TEST(SmallStrStoreW, AppendingItsOwnTextAcrossAReallocation)
{
    SmallStrStoreW s;
    s.setString(u"abcdefghij");
    // The source pointer refers to the inline buffer, and 20 units need a block, so the old text
    // has to stay readable until it is copied.
    s.append(s.getString(), uint32_t(s.length()));
    EXPECT_EQ(s, u"abcdefghijabcdefghij");
}

TEST(SmallStrStoreW, FailedAllocationRaisesAndKeepsTheText)
{
    SmallStrStoreW s;
    s.setString(u"keep");
    std::u16string longText = units(40);
    vtl::mem::FailureScope fail(1);
    EXPECT_THROW(s.setString(longText.c_str()), vtl::EOutOfMemoryError);
    EXPECT_EQ(s, u"keep");
}

class SmallStrStoreWLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = std::tmpfile();
        ASSERT_NE(file_, nullptr);
    }
    void TearDown() override { std::fclose(file_); }

    // Writes from the start of the file without truncating it, so the tail of a longer earlier
    // record can remain after the new one. The last rewind lets load start at the first word.
    void write(std::initializer_list<uint32_t> words, const std::u16string &text)
    {
        std::rewind(file_);
        for (uint32_t w : words)
            std::fwrite(&w, 4, 1, file_);
        std::fwrite(text.data(), 2, text.size(), file_);
        std::fflush(file_);
        std::rewind(file_);
    }

    std::FILE *file_ = nullptr;
};

TEST_F(SmallStrStoreWLoad, ReadsTheWideRecord)
{
    SmallStrStoreW s;
    write({2, 3}, u"abc");
    // The first flag applies the 500000-unit limit, and the second says that a format word, 2 for
    // wide text, comes before the length.
    ASSERT_TRUE(s.load(file_, true, true));
    EXPECT_EQ(s, u"abc");
    EXPECT_TRUE(s.isInline());

    std::u16string longText = units(40, u'q');
    write({40}, longText);
    ASSERT_TRUE(s.load(file_, true, false));
    EXPECT_EQ(s.view(), longText);
    EXPECT_EQ(s.spare(), 0u);

    write({2, 0}, u"");
    ASSERT_TRUE(s.load(file_, true, true));
    EXPECT_TRUE(s.isEmpty());
}

TEST_F(SmallStrStoreWLoad, RefusesBadRecords)
{
    SmallStrStoreW s;
    s.setString(u"old");
    write({1, 3}, u"abc"); // 8-bit records are not read here
    EXPECT_FALSE(s.load(file_, true, true));
    EXPECT_EQ(s, u"old");

    write({2, 500001}, u"");
    EXPECT_FALSE(s.load(file_, true, true));
    EXPECT_EQ(s, u"old");

    // Two units, and one left over from the first record, are there for a length of five. Unlike
    // the refusals above, this failure costs the old text and leaves the string empty.
    write({2, 5}, u"ab"); // short
    EXPECT_FALSE(s.load(file_, false, true));
    EXPECT_TRUE(s.isEmpty());
}

TEST_F(SmallStrStoreWLoad, LimitAppliesOnlyWhenAsked)
{
    std::u16string big = units(500001, u'z');
    write({500001}, big);
    SmallStrStoreW s;
    ASSERT_TRUE(s.load(file_, false, false));
    EXPECT_EQ(s.length(), 500001);
    write({500000}, big);
    ASSERT_TRUE(s.load(file_, true, false));
    EXPECT_EQ(s.length(), 500000);
}

namespace {

// A record as the file holds it: little-endian words, then little-endian units.
std::string recordBytes(std::initializer_list<uint32_t> words, std::u16string_view text)
{
    std::string out;
    for (uint32_t w : words)
        for (int k = 0; k < 4; ++k)
            out += char((w >> (8 * k)) & 0xFF);
    for (char16_t c : text) {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
    return out;
}

} // namespace

TEST(SmallStrStoreW, LoadShortLeavesWhatLoadLeaves)
{
    struct Case {
        const char *what;
        std::string bytes;
        bool taken;
    };
    const std::u16string fifteen = units(15, u'f'), sixteen = units(16, u's');
    // loadShort takes complete wide records of up to 15 units. In the case with bytes after it, 22
    // bytes less 8 of head and 6 of text leave 8 for the reader.
    const std::vector<Case> cases = {
        {"empty", recordBytes({2, 0}, u""), true},
        {"one unit", recordBytes({2, 1}, u"\u00e9"), true},
        {"fifteen units", recordBytes({2, 15}, fifteen), true},
        {"with bytes after it", recordBytes({2, 3, 7, 0}, u"abc"), true},
        {"sixteen units", recordBytes({2, 16}, sixteen), false},
        {"an 8-bit record", recordBytes({1, 3}, u"ab"), false},
        {"cut short", recordBytes({2, 5}, u"ab"), false},
        {"cut in its head", recordBytes({2}, u""), false},
    };
    for (const Case &c : cases) {
        // Each starting with an inline text, with a block and with nothing.
        for (const std::u16string &before : {std::u16string(u"old"), units(40, u'q'), std::u16string()}) {
            SmallStrStoreW fast, slow;
            fast.setStringAndStringLength(before.data(), int(before.size()));
            slow.setStringAndStringLength(before.data(), int(before.size()));
            vtl::bin::Reader fastReader(c.bytes.data(), c.bytes.size()), slowReader(c.bytes.data(), c.bytes.size());
            const bool taken = fast.loadShort(fastReader);
            EXPECT_EQ(taken, c.taken) << c.what;
            // A refusal must leave string and reader as they were, so that load can still take the
            // same record from its start.
            if (!taken) {
                EXPECT_EQ(fast.view(), before) << c.what;
                EXPECT_EQ(fastReader.remaining(), (long long)c.bytes.size()) << c.what;
                continue;
            }
            EXPECT_TRUE(slow.load(slowReader, true, true)) << c.what;
            EXPECT_EQ(u8(fast.view()), u8(slow.view())) << c.what;
            EXPECT_EQ(fast.getString()[fast.length()], 0) << c.what;
            // Mode and spare room count too: the short way has to end in the very state load
            // leaves, also when the string held a block before.
            EXPECT_EQ(fast.isInline(), slow.isInline()) << c.what;
            EXPECT_EQ(fast.spare(), slow.spare()) << c.what;
            EXPECT_EQ(fastReader.remaining(), slowReader.remaining()) << c.what;
        }
    }
}
