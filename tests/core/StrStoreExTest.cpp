/*
 * Checks how StrStoreEx maps positions in its text back to lines and columns of a source, and what
 * becomes of that map as the string is appended to, copied, moved, cleared or shrunk. Index 0 has
 * its place in startLocation; further places sit in the charLocations table, and a lookup counts
 * columns forward from the nearest entry at or before the index. Far lookups may add entries to
 * that table, so even reading can change the string. Attachments, further strings that belong to
 * the main one, follow rules of their own, which the copy, move and clear tests pin down.
 */
#include "core/LocatedTestUtil.h"

#include "core/Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// --- Lookups by index, every mode

struct LookupCase {
    const char *name;
    std::u16string text;
    // A list of index and place. The entry for index 0 is the start location; a list may leave it
    // out, and positions before its first entry then have no known place.
    std::vector<LocEntry> entries;
    int index;
    int mode;
    LocationRecord expected;
};

class LookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, GivesTheSourceLocation)
{
    const LookupCase &c = GetParam();
    StrStoreEx s = located(c.text, c.entries);
    EXPECT_EQ(lookup(s, c.index, c.mode), c.expected);
}

// "ab  " from line 3, column 10, with a stored length of 7.
const std::vector<LocEntry> kAbBlanks = {{0, at(3, 10, 7)}};
// "abc\ndef": the second source line starts at index 4.
const std::vector<LocEntry> kTwoLines = {{0, at(1, 1)}, {4, at(2, 1)}};

// Mode 0 moves the column and keeps the stored length, so index 1 of text at column 10 gives 11.
// Mode 1 gives the units left on the source line without trailing blanks or break, mode 2 the same
// with them. For index 5 of "abc\ndef" the second line starts at 4, hence column 2 and length 7 -
// 5 = 2. Mode 4 skips leading blanks first. Mode 3 without a start location takes the first entry
// with a line: index 2 of 6 units gives length 4, or 2 when index 4 begins another line.
INSTANTIATE_TEST_SUITE_P(
    Modes, LookupTest,
    testing::Values(
        LookupCase{"Mode0MovesColumnKeepsLength", u"ab  ", kAbBlanks, 1, 0, at(3, 11, 7)},
        LookupCase{"Mode1StopsBeforeTrailingBlanks", u"ab  ", kAbBlanks, 0, 1, at(3, 10, 2)},
        LookupCase{"Mode2KeepsTrailingBlanks", u"ab  ", kAbBlanks, 0, 2, at(3, 10, 4)},
        LookupCase{"IndexEqualToLengthIsJustAfter", u"ab  ", kAbBlanks, 4, 0, at(3, 14, 7)},
        LookupCase{"UnknownModeIsMode0", u"ab  ", kAbBlanks, 2, 9, at(3, 12, 7)},
        LookupCase{"Mode1RunEndsAtNextLine", u"abc\ndef", kTwoLines, 0, 1, at(1, 1, 3)},
        LookupCase{"Mode2RunIncludesTheBreak", u"abc\ndef", kTwoLines, 0, 2, at(1, 1, 4)},
        LookupCase{"Mode1OnSecondLine", u"abc\ndef", kTwoLines, 5, 1, at(2, 2, 2)},
        // Entries of the same line do not end the run; lines out of order are still followed.
        LookupCase{"Mode1RunPassesEntriesOfItsLine",
                   u"a&b&c\ndef",
                   {{0, at(1, 1)}, {1, at(1, 2)}, {2, at(1, 7)}, {3, at(1, 8)}, {4, at(1, 9)}, {5, at(2, 1)}},
                   0,
                   1,
                   at(1, 1, 5)},
        LookupCase{"Mode1RunEndsAtAnEarlierLine",
                   u"abcdefgh",
                   {{0, at(2, 1)}, {2, at(2, 5)}, {4, at(1, 1)}, {6, at(2, 9)}},
                   0,
                   1,
                   at(2, 1, 4)},
        LookupCase{"Mode1AtLengthHasNoLength", u"abc\ndef", kTwoLines, 7, 1, at(2, 4, -1)},
        // A decoded reference: the columns jump, the line does not.
        LookupCase{"DecodedTextLengthIsCharactersLeft",
                   u"a&b",
                   {{0, at(1, 5)}, {1, at(1, 6)}, {2, at(1, 11)}},
                   0,
                   1,
                   at(1, 5, 3)},
        LookupCase{"UnknownColumnStaysUnknown", u"abcd", {{0, at(2, -1, 5)}}, 3, 0, at(2, -1, 5)},
        LookupCase{"SingleCharacterHasLengthOne", u"x", {{0, at(4, 2, 9)}}, 0, 1, at(4, 2, 1)},
        LookupCase{"Mode4SkipsLeadingBlanks", u"   x", {{0, at(1, 1)}}, 0, 4, at(1, 4, 1)},
        LookupCase{"Mode4OnBlanksAloneIsMode2", u"   ", {{0, at(1, 1)}}, 0, 4, at(1, 1, 3)},
        // Mode 3 without a start location: the first entry with a line, measured to the end.
        LookupCase{"Mode3FindsFirstKnownLine", u"abcdef", {{2, at(4, 7)}}, 0, 3, at(4, 7, 4)},
        LookupCase{"Mode3EndOnOtherLineIsMode2There", u"abcdef", {{2, at(4, 7)}, {4, at(5, 1)}}, 0, 3, at(4, 7, 2)},
        LookupCase{
            "Mode3UnknownStartEntryStopsSearch", u"abcdef", {{0, at(-1, -1)}, {2, at(4, 7)}}, 0, 3, at(-1, -1, 2)},
        LookupCase{"Mode3OnEmptyTextGivesStart", u"", {{0, at(6, 2, 9)}}, 0, 3, at(6, 2, 9)},
        LookupCase{"NoStartLocationBeforeFirstEntry", u"abcdef", {{3, at(2, 2)}}, 1, 0, at(-1, -1, -1)},
        // Columns count UTF-16 units: a surrogate pair takes two.
        LookupCase{"SurrogatePairTakesTwoColumns", u"a\U0001F600b", {{0, at(2, 3)}}, 3, 0, at(2, 6)},
        LookupCase{"SurrogatePairLengthInUnits", u"a\U0001F600b", {{0, at(2, 3)}}, 1, 1, at(2, 4, 3)},
        LookupCase{"SurrogatePairsAcrossLines",
                   u"\U0001F600\n\U0001F600x",
                   {{0, at(1, 1)}, {3, at(2, 1)}},
                   5,
                   1,
                   at(2, 3, 1)}),
    [](const testing::TestParamInfo<LookupCase> &info) { return info.param.name; });

TEST(StrStoreExLookup, WithoutLocationDataEveryIndexIsUnknown)
{
    StrStoreEx s;
    s.setString(u"abc");
    EXPECT_FALSE(s.hasLocationData());
    // The missing data takes precedence over the range check: 1000 and -1 give the unknown record
    // here, whereas the next test gets an exception for indexes out of range.
    for (int index : {0, 3, 4, 1000, -1})
        for (int mode = 0; mode <= 4; ++mode)
            EXPECT_EQ(lookup(s, index, mode), LocationRecord()) << index << " " << mode;
}

TEST(StrStoreExLookup, IndexBeyondLengthIsWrappedError)
{
    StrStoreEx s = located(u"abc", {{0, at(1, 1)}});
    EXPECT_EQ(messageOf([&] { lookup(s, 4, 1); }),
              "20110411116: Exception: 9806043: StrStoreEx::getLocation(): (index<0) || (index>=size()), "
              "string is abc, index is 4");
    // The index is printed as an unsigned 32-bit number, so -1 appears as 4294967295. Index 3,
    // equal to the length, is still accepted, so 4 is the first one refused.
    EXPECT_EQ(messageOf([&] { lookup(s, -1, 0); }),
              "20110411116: Exception: 9806043: StrStoreEx::getLocation(): (index<0) || (index>=size()), "
              "string is abc, index is 4294967295");
}

TEST(StrStoreExLookup, PointerFormChecksThePointer)
{
    StrStoreEx s = located(u"abc", {{0, at(2, 7)}});
    StrStoreW other(u"xyz");
    LocationRecord r;
    // The pointer to the terminator is accepted as the place just after the text: column 7 + 3 =
    // 10. A null or foreign pointer is refused, and its message carries no outer wrapper.
    s.getLocation(r, s.getString() + 3, 0);
    EXPECT_EQ(r, at(2, 10));
    s.getLocation(r, s.getString() + 1, 1);
    EXPECT_EQ(r, at(2, 8, 2));
    EXPECT_EQ(messageOf([&] { s.getLocation(r, static_cast<const char16_t *>(nullptr), 0); }),
              "9806044: StrStoreEx::getLocation(const wchar_t *): ptr is NULL");
    EXPECT_EQ(messageOf([&] { s.getLocation(r, other.getString(), 0); }),
              "9806045: StrStoreEx::getLocation(const wchar_t *): (ptr<string) || (ptr>(string+size()-1)), "
              "ptr is xyz, string is abc, stringlength is 3");
}

// Copies keep what the lines' order allows: the run of a copy ends where the original's does.
TEST(StrStoreExLookup, CopiesEndRunsWhereTheOriginalDoes)
{
    // Hands out separate heap blocks and frees them together at its end. A request for 0 bytes
    // asks for 1, since malloc(0) may return null.
    class Pieces final : public BlockSource {
    public:
        ~Pieces()
        {
            for (void *p : pieces_)
                std::free(p);
        }
        void *take(size_t bytes, size_t) override { return pieces_.emplace_back(std::malloc(bytes ? bytes : 1)); }

    private:
        std::vector<void *> pieces_;
    };
    // In the first list the line number falls back at index 4, so the run from 0 is 4 units long;
    // in the second the lines rise and it is 6. A copy has to end its runs correctly in both
    // cases.
    for (const std::vector<LocEntry> &entries :
         {std::vector<LocEntry>{{0, at(2, 1)}, {2, at(2, 5)}, {4, at(1, 1)}, {6, at(2, 9)}},
          std::vector<LocEntry>{{0, at(1, 1)}, {2, at(1, 5)}, {4, at(1, 9)}, {6, at(3, 1)}}}) {
        StrStoreEx s = located(u"abcdefgh", entries);
        const LocationRecord expected = lookup(s, 0, 1);
        StrStoreEx copied(s);
        StrStoreEx assigned;
        assigned = s;
        // Declared before placed, so that placed is destroyed first and its blocks outlive it.
        Pieces store;
        StrStoreEx placed(s, store);
        EXPECT_EQ(lookup(copied, 0, 1), expected);
        EXPECT_EQ(lookup(assigned, 0, 1), expected);
        EXPECT_EQ(lookup(placed, 0, 1), expected);
    }
}

// A long line of many entries (a value of many layers, references decoded in a long line): its
// run was found by walking every entry after the one asked for, and locating every entry cost
// the square of their count.
TEST(StrStoreExLookup, RunsOfALongLineCostTheirLength)
{
    auto secondsToLocateAll = [](uint32_t entries) {
        StrStoreEx s;
        s.setString(std::u16string(size_t(entries) * 2, u'x').c_str());
        // Each entry covers two units but its column is three on from the last, so no entry
        // follows from the one before. The whole text still counts as one line.
        for (uint32_t k = 0; k < entries; ++k)
            s.setLocationAt(LocationRecord(-1, 1, int32_t(3 * k + 1)), 2 * k);
        double best = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto start = threadTime();
            int64_t total = 0;
            for (uint32_t k = 0; k < entries; ++k)
                total += lookup(s, int(2 * k), 2).charLength;
            // The lookup at 2k has 2 * entries - 2k units left, and these sum to entries *
            // (entries + 1). For 1000 entries that is 1001000.
            EXPECT_EQ(total, int64_t(entries) * (int64_t(entries) + 1));
            best = std::min(best, std::chrono::duration<double>(threadTime() - start).count());
        }
        return best;
    };
    secondsToLocateAll(1000);
    const double small = secondsToLocateAll(4000);
    const double large = secondsToLocateAll(32000);
    // Eight times the entries cost about 8 times the time when each lookup is cheap, and about 64
    // times when each walks the rest. The factor 24 lies between the two, and 0.002 s absorbs
    // noise when the small run is very short.
    EXPECT_LT(large, 24 * small + 0.002) << small << " s against " << large << " s";
}

// --- The lookup cache

struct CacheCase {
    const char *name;
    int32_t startColumn;
    std::vector<int> lookups;          // mode 1 lookups, in order
    std::vector<uint32_t> cachedAfter; // indexes holding an entry afterwards
};

class LookupCacheTest : public testing::TestWithParam<CacheCase> {};

TEST_P(LookupCacheTest, FarLookupsStoreEntriesThatGiveTheSameAnswers)
{
    const CacheCase &c = GetParam();
    StrStoreEx s = located(std::u16string(1000, u'x'), {{0, at(7, c.startColumn, 1000)}});
    for (int index : c.lookups) {
        LocationRecord r = lookup(s, index, 1);
        EXPECT_EQ(r.lineNum, 7);
        EXPECT_EQ(r.charNum, c.startColumn >= 1 ? c.startColumn + index : c.startColumn) << index;
        EXPECT_EQ(r.charLength, 1000 - index) << index;
    }
    std::vector<uint32_t> cached;
    if (s.charLocations)
        for (const LocationTable::Entry &entry : *s.charLocations)
            cached.push_back(entry.index);
    EXPECT_EQ(cached, c.cachedAfter);
    for (uint32_t i : cached) {
        // The stored entry keeps the start location's length of 1000 and not the shorter length
        // that was answered, because a later mode 0 lookup returns the stored one.
        EXPECT_EQ(s.charLocations->at(i)->charNum, c.startColumn + int32_t(i));
        EXPECT_EQ(s.charLocations->at(i)->charLength, 1000) << "the entry's own length is kept";
    }
    if (!cached.empty()) {
        EXPECT_EQ(s.charLocations->slotCount(), cached.back() + 1);
    }
}

// A lookup stores its answer when it lies 256 units or more from the entry it counts from. 255
// stores nothing; after 600 is stored, 700 is 100 away and 900 is 300 away, so the latter adds an
// entry.
INSTANTIATE_TEST_SUITE_P(Distances, LookupCacheTest,
                         testing::Values(CacheCase{"NearLookupStoresNothing", 5, {255}, {}},
                                         CacheCase{"FarLookupStoresItsAnswer", 5, {256}, {256}},
                                         CacheCase{"LaterLookupWalksToTheCachedEntry", 5, {600, 700}, {600}},
                                         CacheCase{"FarFromTheCachedEntryStoresAgain", 5, {600, 900}, {600, 900}},
                                         CacheCase{"UnknownColumnIsNeverCached", -1, {600}, {}}),
                         [](const testing::TestParamInfo<CacheCase> &info) { return info.param.name; });

TEST(StrStoreExLookup, FailedCacheStoreIsWrapped)
{
    StrStoreEx s = located(std::u16string(400, u'x'), {{0, at(1, 1)}});
    std::string message;
    {
        // Index 300 is far enough from 0 to be stored, and that is the allocation which fails. The
        // same lookup after the scope must succeed.
        mem::FailureScope failing(1);
        message = messageOf([&] { lookup(s, 300, 0); });
    }
    EXPECT_EQ(message.rfind("20110411116: Exception: 20120817129: ", 0), 0u) << message;
    EXPECT_EQ(lookup(s, 300, 0), at(1, 301)) << "the string stays usable";
}

// --- Start location

TEST(StrStoreExStartLocation, LengthDefaultsToTheText)
{
    struct Case {
        std::u16string text;
        std::vector<LocEntry> entries;
        LocationRecord expected;
    };
    // A stored length of -1 or 0 counts as missing and is replaced by the text's length, 4; a
    // stored 3 stays. Empty text gives -1, and an entry for another line cuts the length to the 2
    // units before the break.
    const Case cases[] = {
        {u"abcd", {{0, at(2, 5)}}, at(2, 5, 4)},
        {u"abcd", {{0, at(2, 5, 0)}}, at(2, 5, 4)},
        {u"abcd", {{0, at(2, 5, 3)}}, at(2, 5, 3)},
        {u"", {{0, at(2, 5)}}, at(2, 5, -1)},
        // With entries: the mode 1 lookup of index 0.
        {u"ab\ncd ", {{0, at(2, 5)}, {3, at(3, 1)}}, at(2, 5, 2)},
        {u"abcd", {}, LocationRecord()},
    };
    for (const Case &c : cases) {
        StrStoreEx s = located(c.text, c.entries);
        LocationRecord r;
        s.getStartLocation(r);
        EXPECT_EQ(r, c.expected) << u8(c.text);
    }
}

// --- Storing entries and appending

TEST(StrStoreExStore, NullRecordsClearOrRemove)
{
    StrStoreEx s = located(u"abcdef", {{0, at(1, 1)}, {3, at(2, 1)}});
    s.setLocationAt(nullptr, 3);
    EXPECT_EQ(lookup(s, 4, 0), at(1, 5)) << "index 3 no longer starts a line";
    // Clearing index 0 empties the start record but leaves its flag set, so the flag alone does
    // not prove that a place is known.
    s.setLocationAt(nullptr, 0);
    EXPECT_TRUE(s.flags & StrStoreEx::kStartLocationValid);
    EXPECT_EQ(lookup(s, 4, 0), LocationRecord());
}

TEST(StrStoreExAppend, WithLocationStartsOrAddsAnEntry)
{
    const char16_t *piece = u"abXcd";
    StrStoreEx s;
    // Both pointers are inclusive, so this appends "ab". The first piece fills the start location
    // and needs no table; the second begins at index 2, with a column jump from 9 to 12, and
    // becomes a table entry.
    s.appendWithLocation(piece, piece + 1, at(4, 8));
    EXPECT_TRUE(s.flags & StrStoreEx::kStartLocationValid);
    EXPECT_EQ(s.charLocations, nullptr);
    s.appendWithLocation(piece + 3, piece + 4, at(4, 12));
    EXPECT_EQ(s.view(), u"abcd");
    EXPECT_EQ(lookup(s, 1, 0), at(4, 9));
    EXPECT_EQ(lookup(s, 2, 0), at(4, 12));
    EXPECT_EQ(lookup(s, 3, 1), at(4, 13, 1));

    // Nothing for a null start, a reversed range or a range starting at a terminator.
    s.appendWithLocation(nullptr, piece, at(9, 9));
    s.appendWithLocation(piece + 2, piece + 1, at(9, 9));
    s.appendWithLocation(piece + 5, piece + 5, at(9, 9));
    EXPECT_EQ(s.view(), u"abcd");
    EXPECT_EQ(s.charLocations->slotCount(), 3u);
}

TEST(StrStoreExAppend, LocatedStringBringsItsEntries)
{
    StrStoreEx two = located(u"xy", {{0, at(2, 5)}});

    StrStoreEx empty;
    empty.append(two);
    EXPECT_EQ(empty.startLocation, at(2, 5));
    EXPECT_EQ(empty.charLocations, nullptr);

    StrStoreEx s = located(u"ab", {{0, at(1, 1)}});
    s.append(two);
    EXPECT_EQ(s.view(), u"abxy");
    EXPECT_EQ(lookup(s, 1, 0), at(1, 2));
    EXPECT_EQ(lookup(s, 3, 0), at(2, 6));

    // The other's entries move with it; those at or beyond its length stay behind.
    StrStoreEx lines = located(u"c\nd", {{0, at(7, 3)}, {2, at(8, 1)}, {3, at(9, 9)}});
    // The old length is 4, so the start goes to 4 and index 2 to 6. The entry at 3 equals the
    // appended length and is left out, though a copy would keep it.
    s.append(lines);
    EXPECT_EQ(lookup(s, 6, 0), at(8, 1));
    EXPECT_EQ(s.charLocations->at(7), nullptr);

    // Appending itself doubles text and entries.
    StrStoreEx self = located(u"ab", {{0, at(3, 4)}});
    // Source and target are the same object, so its old length and entries must be settled before
    // they grow.
    self.append(self);
    EXPECT_EQ(self.view(), u"abab");
    EXPECT_EQ(lookup(self, 3, 0), at(3, 5));
}

TEST(StrStoreExAppend, PlainTextDropsLocations)
{
    struct Case {
        const char *name;
        void (*append)(StrStoreEx &);
        std::u16string text;
        bool locatedAfter;
    };
    // Text without a place makes the whole string unlocated, even when a single character is
    // added. An append that adds nothing leaves the locations alone.
    const Case cases[] = {
        {"char", [](StrStoreEx &s) { s.appendChar(u'!'); }, u"ab!", false},
        {"zero char", [](StrStoreEx &s) { s.appendChar(0); }, u"ab", true},
        {"int", [](StrStoreEx &s) { s.appendInt(-42); }, u"ab-42", false},
        {"plain string", [](StrStoreEx &s) { s.append(StrStoreW(u"cd")); }, u"abcd", false},
        {"unlocated string", [](StrStoreEx &s) { s.append(StrStoreEx(StrStoreW(u"cd"))); }, u"abcd", false},
        {"empty located string", [](StrStoreEx &s) { s.append(StrStoreEx()); }, u"ab", true},
    };
    for (const Case &c : cases) {
        StrStoreEx s = located(u"ab", {{0, at(1, 1)}, {1, at(2, 1)}});
        s.cursor = 1;
        attach(s, 0, u"kept");
        c.append(s);
        EXPECT_EQ(s.view(), c.text) << c.name;
        EXPECT_EQ(s.hasLocationData(), c.locatedAfter) << c.name;
        EXPECT_EQ(lookup(s, 1, 0), c.locatedAfter ? at(2, 1) : LocationRecord()) << c.name;
        EXPECT_EQ(s.cursor, 1u) << c.name;
        EXPECT_EQ(std::u16string_view(s.getAttachedString(0)), u"kept") << c.name;
    }
}

// A value over many long lines keeps one entry a line, whatever the lines' length, and reads
// every place back.
TEST(StrStoreExLines, LongLinesCostOneEntryEach)
{
    constexpr int kLines = 200;
    constexpr int kWidth = 500;
    const std::u16string line(kWidth, u'x');
    StrStoreEx s;
    // The first line becomes the start location, so 200 lines leave 199 table entries. The pieces
    // hold no line breaks; the places given with them tell where a line starts.
    for (int i = 0; i < kLines; ++i)
        s.appendWithLocation(line.data(), line.data() + kWidth - 1, at(i + 1, 3));
    ASSERT_NE(s.charLocations, nullptr);
    EXPECT_EQ(s.charLocations->size(), uint32_t(kLines - 1));
    EXPECT_LE(s.charLocations->capacity(), uint32_t(2 * kLines));
    StrStoreEx copy(s);
    for (const int index : {0, 1, kWidth - 1, kWidth, 77 * kWidth + 321, kLines * kWidth - 1})
        EXPECT_EQ(lookup(s, index, 0), at(index / kWidth + 1, 3 + index % kWidth)) << index;
    EXPECT_EQ(lookup(s, 5 * kWidth + 10, 2), at(6, 13, kWidth - 10));
    EXPECT_EQ(copy.charLocations->size(), uint32_t(kLines - 1));
    EXPECT_EQ(lookup(copy, 150 * kWidth + 7, 0), at(151, 10));
}

// --- Copies, moves, clearing, shrinking

TEST(StrStoreExCopy, KeepsEntriesUpToTheLength)
{
    // The text is 5 units long: the entry at 5, just after it, is copied and the one at 8 is not.
    // That leaves two table entries of the source's three.
    StrStoreEx s = located(u"abcde", {{0, at(1, 1)}, {3, at(2, 1)}, {5, at(3, 1)}, {8, at(4, 1)}});
    s.mark = 6;
    s.cursor = 2;
    StrStoreEx viaConstructor(s);
    StrStoreEx viaPointer(&s, StrStoreW::kExactCapacity);
    StrStoreEx viaAssignment = located(u"zz", {{4, at(9, 9)}});
    viaAssignment = s;
    for (StrStoreEx *copy : {&viaConstructor, &viaPointer, &viaAssignment}) {
        EXPECT_EQ(copy->view(), u"abcde");
        ASSERT_NE(copy->charLocations, nullptr);
        EXPECT_NE(copy->charLocations->at(3), nullptr);
        EXPECT_NE(copy->charLocations->at(5), nullptr);
        EXPECT_EQ(copy->charLocations->at(8), nullptr);
        EXPECT_NE(copy->charLocations->at(3), s.charLocations->at(3)) << "entries are cloned";
        EXPECT_EQ(copy->charLocations->capacity(), 2u) << "copied to size";
        EXPECT_EQ(lookup(*copy, 4, 0), at(2, 2));
        EXPECT_EQ(copy->mark, 6);
        EXPECT_EQ(copy->cursor, 2u);
    }
    EXPECT_EQ(viaPointer.capacity(), 6u);
}

TEST(StrStoreExCopy, AssignmentTakesTheSourceState)
{
    StrStoreEx target = located(u"old", {{0, at(5, 5)}, {2, at(6, 1)}});
    attach(target, 0, u"old attachment");
    StrStoreEx plain(StrStoreW(u"new"));
    target = plain;
    EXPECT_EQ(target.view(), u"new");
    EXPECT_FALSE(target.hasLocationData());
    EXPECT_EQ(target.attachments(), nullptr);

    StrStoreEx withAttachment = located(u"abc", {{0, at(1, 1)}});
    // Slot 0 stays empty here, so the copy moves the string from slot 1 to slot 0. Slot numbers
    // therefore need not survive a copy.
    attach(withAttachment, 1, u"one");
    target = withAttachment;
    EXPECT_EQ(target.getAttachedString(1), nullptr) << "copies are dense";
    EXPECT_EQ(std::u16string_view(target.getAttachedString(0)), u"one");

    target = target;
    EXPECT_EQ(target.view(), u"abc");
    EXPECT_EQ(std::u16string_view(target.getAttachedString(0)), u"one");
}

TEST(StrStoreExCopy, AttachmentsAreSqueezedIntoDenseLists)
{
    StrStoreEx s(StrStoreW(u"name"));
    const StrStoreW zero(u"zero"), two(u"two");
    // Slot 1 becomes a gap, which reads as null just like slot 5 beyond the list. In the copy, the
    // string from slot 2 moves up to slot 1.
    s.setAttachedString(0, &zero);
    s.setAttachedString(2, &two);
    EXPECT_EQ(s.getAttachedString(1), nullptr);
    EXPECT_EQ(s.getAttachedString(5), nullptr);
    StrStoreEx copy(s);
    EXPECT_EQ(std::u16string_view(copy.getAttachedString(0)), u"zero");
    EXPECT_EQ(std::u16string_view(copy.getAttachedString(1)), u"two");
    EXPECT_EQ(copy.getAttachedString(2), nullptr);

    s.setAttachedString(0, &two);
    EXPECT_EQ(std::u16string_view(s.getAttachedString(0)), u"two") << "replaced";
    const StrStoreW empty(u"");
    // Storing empty text reads back as null too, so this getter cannot tell it from an unused
    // slot.
    s.setAttachedString(0, &empty);
    EXPECT_EQ(s.getAttachedString(0), nullptr) << "an empty copy has no block";
}

TEST(StrStoreExCopy, SubStringsTravelWithTheirOwner)
{
    StrStoreEx s = located(u"outer", {{0, at(1, 1)}});
    s.ensureAttachments().subStrings = new PointerArrayManagerT<StrStoreEx>();
    // The attachments take over the list and the inner string; nothing here deletes them.
    s.attachments()->subStrings->append(new StrStoreEx(located(u"inner", {{0, at(3, 4)}})));
    StrStoreEx copy(s);
    ASSERT_NE(copy.attachments(), nullptr);
    ASSERT_EQ(copy.attachments()->subStrings->inarray, 1);
    StrStoreEx &inner = *copy.attachments()->subStrings->items[0];
    EXPECT_NE(&inner, s.attachments()->subStrings->items[0]);
    EXPECT_EQ(inner.view(), u"inner");
    EXPECT_EQ(lookup(inner, 2, 0), at(3, 6));
    EXPECT_EQ(copy.attachments()->attachedStrings, nullptr);

    // Taking the text of an own sub-string, which goes with the old attachments.
    StrStoreEx assigned(s), moved(s);
    // Releasing the old attachments first would destroy the source, so its text and places must be
    // taken before that. The inner string has no attachments, hence the null afterwards.
    assigned = *assigned.attachments()->subStrings->items[0];
    moved.moveFrom(*moved.attachments()->subStrings->items[0]);
    for (StrStoreEx *taker : {&assigned, &moved}) {
        EXPECT_EQ(taker->view(), u"inner");
        EXPECT_EQ(lookup(*taker, 2, 0), at(3, 6));
        EXPECT_EQ(taker->attachments(), nullptr);
    }
}

TEST(StrStoreExCopy, FailedCopyLeavesNothingBehind)
{
    StrStoreEx s = located(u"abcdef", {{0, at(1, 1)}, {3, at(2, 1)}});
    attach(s, 0, u"x");
    // Every allocation after the text block fails in turn; nothing may leak.
    for (int skip = 1; skip <= 3; ++skip) {
        // Lets skip allocations through and then fails one. If the copy needs no more than that,
        // it completes and must hold the whole text; otherwise the exception is expected and
        // swallowed.
        mem::FailureScope failing(1, skip);
        try {
            StrStoreEx copy(s);
            EXPECT_EQ(copy.view(), u"abcdef");
        } catch (const Exception &) {
        }
    }
}

TEST(StrStoreExMove, TakesEverythingAndReleasesTheOld)
{
    StrStoreEx from = located(u"abc", {{0, at(2, 2)}, {2, at(3, 1)}});
    from.cursor = 2;
    from.mark = 1;
    StrStoreEx to = located(u"old", {{0, at(9, 9)}, {1, at(9, 12)}});
    attach(to, 0, u"old attachment");
    to.moveFrom(from);
    EXPECT_EQ(to.view(), u"abc");
    EXPECT_EQ(lookup(to, 2, 0), at(3, 1));
    EXPECT_EQ(to.attachments(), nullptr);
    EXPECT_EQ(to.cursor, 2u);
    EXPECT_EQ(to.mark, 1);
    // The source gives up its block and table and is left as an empty string without storage.
    EXPECT_EQ(from.data(), nullptr);
    EXPECT_EQ(from.length(), 0);
    EXPECT_EQ(from.charLocations, nullptr);

    // A source without entries leaves none of the old ones behind.
    StrStoreEx plain(StrStoreW(u"xyz"));
    to.moveFrom(plain);
    EXPECT_FALSE(to.hasLocationData());
    to.moveFrom(to);
    EXPECT_EQ(to.view(), u"xyz");
}

TEST(StrStoreExMove, AttachmentsGoWithTheirStringWhateverItsFlagsOrPlace)
{
    StrStoreEx from = located(u"abc", {{0, at(2, 2)}});
    attach(from, 0, u"kept");
    // Callers set and clear their own bits of the flag word.
    from.flags &= ~StrStoreEx::kStartLocationValid;
    from.flags |= StrStoreEx::kStartLocationValid;
    from.dropLocations();
    EXPECT_EQ(std::u16string_view(from.getAttachedString(0)), u"kept");

    StrStoreEx to(StrStoreW(u"old"));
    to.moveFrom(from);
    EXPECT_EQ(from.attachments(), nullptr);
    EXPECT_FALSE(from.hasAttachments());
    ASSERT_TRUE(to.hasAttachments());
    EXPECT_EQ(std::u16string_view(to.getAttachedString(0)), u"kept");
    // The emptied source can take attachments again, and the two strings must not share them.
    attach(from, 0, u"own");
    EXPECT_EQ(std::u16string_view(to.getAttachedString(0)), u"kept");
    EXPECT_EQ(std::u16string_view(from.getAttachedString(0)), u"own");

    // Assigning a string without attachments frees them; a string made where one ended has none.
    to = StrStoreEx(StrStoreW(u"plain"));
    EXPECT_EQ(to.attachments(), nullptr);
    // Raw storage lets a second string be built at the very address where the first ended, so the
    // destructor calls are explicit. Attachments left over from the first would show up in the
    // second.
    alignas(StrStoreEx) unsigned char room[sizeof(StrStoreEx)];
    auto *first = ::new (room) StrStoreEx(StrStoreW(u"first"));
    attach(*first, 0, u"gone");
    first->~StrStoreEx();
    auto *second = ::new (room) StrStoreEx(StrStoreW(u"second"));
    EXPECT_EQ(second->attachments(), nullptr);
    EXPECT_EQ(second->getAttachedString(0), nullptr);
    second->~StrStoreEx();
}

TEST(StrStoreExClear, FlagDecidesAboutAttachments)
{
    for (bool withAttachments : {false, true}) {
        StrStoreEx s = located(u"abc", {{0, at(1, 1)}, {2, at(1, 5)}});
        attach(s, 1, u"kept");
        s.cursor = 3;
        s.mark = 2;
        s.clear(withAttachments);
        EXPECT_TRUE(s.isEmpty());
        EXPECT_NE(s.data(), nullptr) << "the block stays";
        EXPECT_FALSE(s.hasLocationData());
        EXPECT_EQ(s.cursor, 0u);
        EXPECT_EQ(s.mark, 0);
        ASSERT_NE(s.attachments(), nullptr);
        ASSERT_NE(s.attachments()->attachedStrings, nullptr);
        // Either way the attachment list itself remains. With true, slot 1 reads as null
        // afterwards; with false it still gives the old string.
        if (withAttachments)
            EXPECT_EQ(s.getAttachedString(1), nullptr);
        else
            EXPECT_EQ(std::u16string_view(s.getAttachedString(1)), u"kept");
    }
}

TEST(StrStoreExShrink, TextAndAttachmentsGiveBackRoom)
{
    StrStoreEx s = located(u"abc", {{0, at(1, 1)}});
    attach(s, 0, u"xy");
    // Reserving 50 gives the attached string spare room. After shrinking it holds 2 units and the
    // terminator, so shrinkToFit reaches into attachments as well.
    s.attachments()->attachedStrings->items[0]->reserve(50);
    s.shrinkToFit();
    EXPECT_EQ(s.capacity(), 4u);
    EXPECT_EQ(s.attachments()->attachedStrings->items[0]->capacity(), 3u);
    EXPECT_TRUE(s.hasLocationData());

    StrStoreEx empty;
    // A string without a block must not gain one by shrinking.
    empty.shrinkToFit();
    EXPECT_EQ(empty.data(), nullptr);
}

} // namespace
} // namespace vtl::test
