/*
 * Checks the variable table of the interpreter: records sit in buckets chosen by first letter and
 * sorted by name, with a cache in front that is reached by a name's hash slot or by a number given
 * to the name. The tests fill a table through one way in and read it back through the others,
 * since all of them must agree on the same record. Much of the work goes into what must stop being
 * found: records removed, emptied with their table, or left by a table already destroyed. The
 * later tests cover handles, which encode a bucket and a position, and bulk operations such as
 * copying and compacting.
 */
#include "ValueTestUtil.h"

#include "core/Hash.h"
#include "language/QzProgramStore.h"
#include "language/SymbolValueStoreW.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vtl::StrStoreW;
using vtl::SymbolRecord;
using vtl::SymbolValueStoreW;
using vtl::VariableStore;
using vtl::test::render;
using vtl::test::u8;

namespace {

// The names of a bucket in order.
std::string bucketNames(const SymbolValueStoreW &table, int bucket)
{
    std::string out;
    const auto &list = table.bucket(bucket);
    // The separator comes before every name but the first, so a bucket holding just the empty name
    // prints the same as an empty bucket. A test that must tell them apart has to look at inarray
    // too.
    for (int32_t i = 0; i < list.inarray; ++i)
        out += (i ? " " : "") + u8(list.items[i]->nameView());
    return out;
}

// Upper and lower case share a bucket (x and X are both in 23, counting a as 0), but the order
// inside it is by code unit: X is 0x58 and x is 0x78, and a name comes before its own extensions.
// Names that start with a digit, an underscore or an accented letter go to bucket 25, sorted as
// 0x39, 0x5F, 0xE9.
TEST(SymbolValueStoreW, NamesGoToTheirFirstLetterBucketInCodeUnitOrder)
{
    SymbolValueStoreW table;
    SymbolRecord *x = table.findOrAdd(u"x");
    table.findOrAdd(u"X");
    table.findOrAdd(u"_tmp");
    table.findOrAdd(u"9lives");
    table.findOrAdd(u"\u00e9t\u00e9");
    table.findOrAdd(u"xa");
    EXPECT_EQ(bucketNames(table, 23), "X x xa");
    EXPECT_EQ(bucketNames(table, 25), "9lives _tmp \u00e9t\u00e9");
    EXPECT_FALSE(x->value.isDefined());
    // The bucket holds pointers, so the record keeps its address although the later insertion of X
    // moved it from position 0 to 1.
    EXPECT_EQ(table.findOrAdd(u"x"), x);
    EXPECT_EQ(table.find(u"x"), x);
    EXPECT_EQ(table.size(), 6u);
    EXPECT_EQ(table.find(u"y"), nullptr);
    // For a null name a lookup simply finds nothing, while adding throws because there is no name
    // to store. The cast gives the argument the pointer type, so that overload is the one under
    // test.
    EXPECT_EQ(table.find(static_cast<const char16_t *>(nullptr)), nullptr);
    EXPECT_THROW(table.findOrAdd(static_cast<const char16_t *>(nullptr)), vtl::Exception);
}

TEST(SymbolValueStoreW, LongNamesAndGivenLengths)
{
    SymbolValueStoreW table;
    const char16_t *longName = u"sixteen_chars_xy";
    table.findOrAdd(longName)->value.setInt(16);
    EXPECT_EQ(render(table.find(longName)->value), "16");
    // The given length wins over the terminator: 16 of the 17 characters are read, which leaves
    // out the final z and gives the stored name.
    EXPECT_EQ(table.find(u"sixteen_chars_xyz", 16), table.find(longName));
    EXPECT_EQ(table.findOrAdd(StrStoreW(u"sixteen_chars_xy")), table.find(longName));
    // A string without text is the empty name, in the last bucket.
    SymbolRecord *empty = table.findOrAdd(StrStoreW(StrStoreW::Capacity{0}));
    EXPECT_EQ(table.find(u""), empty);
    EXPECT_EQ(bucketNames(table, 25), "");
    EXPECT_EQ(table.bucket(25).inarray, 1);
}

// Two names that share a cache slot.
std::pair<std::u16string, std::u16string> collidingNames()
{
    // One entry per slot, where an empty string means the slot is still unused; this works because
    // each generated name starts with v and so is never empty.
    std::vector<std::u16string> seen(SymbolValueStoreW::kCacheSlots);
    // The loop needs no end condition: with kCacheSlots slots, at the latest the name numbered
    // kCacheSlots must land in a slot that is already taken.
    for (int i = 0;; ++i) {
        std::u16string name = u"v";
        for (char c : std::to_string(i))
            name += char16_t(c);
        std::u16string &other = seen[SymbolValueStoreW::cacheSlotOf(name)];
        if (!other.empty())
            return {other, name};
        other = name;
    }
}

TEST(SymbolValueStoreW, CacheSlotIsLookup3OfTheUtf16Bytes)
{
    const std::u16string name = u"counter";
    // hashlittle takes its length in bytes, so the 7 code units of the name count as 14. The mask
    // keeps the low 11 bits, giving slots 0 to 2047.
    EXPECT_EQ(SymbolValueStoreW::cacheSlotOf(name), vtl::hashlittle(name.data(), 14, 0) & 0x7FF);
}

TEST(SymbolValueStoreW, RemovedNamesAreGoneEvenFromTheCache)
{
    SymbolValueStoreW table;
    const auto [first, second] = collidingNames();
    table.findOrAdd(first.c_str())->value.setInt(1);
    table.findOrAdd(second.c_str())->value.setInt(2);
    // The order of these two lookups matters: the one for the first name comes last, so that name
    // holds the shared slot when it is removed. A removal that forgot the cache would then still
    // find it.
    ASSERT_NE(table.find(second), nullptr);
    ASSERT_NE(table.find(first), nullptr); // now cached in the shared slot
    EXPECT_EQ(table.removeValue(first), 1);
    EXPECT_EQ(table.find(first), nullptr);
    // The second name has lost the slot to the first, so this lookup has to succeed through the
    // bucket.
    EXPECT_EQ(render(table.find(second)->value), "2");
    // The result is 1 for a name already removed and for one never added, so it can't be used to
    // learn whether anything was there.
    EXPECT_EQ(table.removeValue(first), 1);
    EXPECT_EQ(table.removeValue(u"never"), 1);
}

// A token's slot only saves hashing: a wrong one misses the cache but finds the same record,
// and removing the record empties whatever slot it was cached under.
TEST(SymbolValueStoreW, TokenSlotsAreOnlyAHint)
{
    SymbolValueStoreW table;
    vtl::ProgramToken token;
    token.text = u"width";
    const uint32_t right = SymbolValueStoreW::cacheSlotOf(u"width");
    // The right slot, its neighbour (the modulo wraps the last slot to 0) and the marker for no
    // slot at all must behave alike.
    for (const uint32_t slot : {right, (right + 1) % SymbolValueStoreW::kCacheSlots, vtl::ProgramToken::kNoNameSlot}) {
        token.nameSlot = slot;
        SymbolRecord *added = table.findOrAddByToken(token);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(table.find(u"width"), added);
        EXPECT_EQ(table.findByToken(token), added);
        EXPECT_EQ(table.findInSlot(u"width", slot), added);
        EXPECT_EQ(table.size(), 1u);
        // Removing the record also leaves the table empty for the next round, so each slot value
        // is tried on a record that is newly added.
        table.removeValue(u"width");
        EXPECT_EQ(table.findByToken(token), nullptr);
        // In the second round the record was cached under this neighbouring slot, so clearing just
        // the slot that belongs to the name would leave a stale pointer here.
        EXPECT_EQ(table.findInSlot(u"width", (right + 1) % SymbolValueStoreW::kCacheSlots), nullptr);
    }
}

// A name's number finds its own record in each table, whoever made the record, and no longer
// once the record is removed or the table emptied.
TEST(SymbolValueStoreW, NameNumbersFindTheirRecordUntilItGoes)
{
    const uint32_t width = SymbolValueStoreW::nameIdOf(u"width");
    const uint32_t height = SymbolValueStoreW::nameIdOf(u"height");
    ASSERT_TRUE(SymbolValueStoreW::isNameId(width));
    EXPECT_NE(width, height);
    EXPECT_EQ(SymbolValueStoreW::nameIdOf(u"width"), width);
    // findInSlot takes a cache slot, a name number or the no-slot marker through the same
    // parameter, so neither of the other two may pass for a number.
    EXPECT_FALSE(SymbolValueStoreW::isNameId(vtl::ProgramToken::kNoNameSlot));
    EXPECT_FALSE(SymbolValueStoreW::isNameId(SymbolValueStoreW::cacheSlotOf(u"width")));

    SymbolValueStoreW table, other;
    EXPECT_EQ(table.findInSlot(u"width", width), nullptr);
    SymbolRecord *byName = table.findOrAdd(u"width");
    // The record was made by name alone, without its number, and the number must still lead to it.
    EXPECT_EQ(table.findInSlot(u"width", width), byName);
    EXPECT_EQ(table.findOrAddInSlot(u"width", width), byName);
    SymbolRecord *tall = table.findOrAddInSlot(u"height", height);
    EXPECT_EQ(table.find(u"height"), tall);
    EXPECT_EQ(table.findInSlot(u"height", height), tall);
    EXPECT_EQ(table.size(), 2u);
    // Another table's records are its own.
    EXPECT_EQ(other.findInSlot(u"width", width), nullptr);
    // The same number now stands for a record in each of two tables, and using it in one must not
    // redirect it in the other.
    SymbolRecord *otherWidth = other.findOrAddInSlot(u"width", width);
    EXPECT_NE(otherWidth, byName);
    EXPECT_EQ(table.findInSlot(u"width", width), byName);

    table.removeValue(u"width");
    EXPECT_EQ(table.findInSlot(u"width", width), nullptr);
    EXPECT_EQ(table.findInSlot(u"height", height), tall);
    SymbolRecord *again = table.findOrAddInSlot(u"width", width);
    EXPECT_EQ(table.find(u"width"), again);
    table.destroyBuckets();
    EXPECT_EQ(table.findInSlot(u"width", width), nullptr);
    EXPECT_EQ(table.findInSlot(u"height", height), nullptr);
    EXPECT_EQ(table.size(), 0u);
    // A copy of another table's record is found by its number in the copy's table.
    table.addAll(other);
    EXPECT_EQ(table.findInSlot(u"width", width), table.find(u"width"));
    EXPECT_NE(table.find(u"width"), otherWidth);
}

// The slots of a table that went serve the next table (an engine's table is made for every job):
// no record of the old table, freed with it, is found there, by name, by slot or by number.
TEST(SymbolValueStoreW, ANewTableFindsNothingOfTheOneBefore)
{
    const uint32_t number = SymbolValueStoreW::nameIdOf(u"carried");
    const uint32_t slot = SymbolValueStoreW::cacheSlotOf(u"carried");
    // Each round's table is destroyed at the end of the body, so rounds 1 and 2 start right after
    // a table that had these same names cached. The lookups before any insertion are the ones that
    // would catch a leftover.
    for (int round = 0; round < 3; ++round) {
        auto table = std::make_unique<SymbolValueStoreW>();
        EXPECT_EQ(table->find(u"carried"), nullptr) << round;
        EXPECT_EQ(table->findInSlot(u"carried", slot), nullptr) << round;
        EXPECT_EQ(table->findInSlot(u"carried", number), nullptr) << round;
        table->findOrAddInSlot(u"carried", number)->value.setInt(round);
        table->findOrAdd(u"carried2")->value.setInt(round);
        // Looking the names up once more puts them in use by every route before the table is
        // emptied or destroyed.
        ASSERT_NE(table->find(u"carried2"), nullptr);
        ASSERT_EQ(table->findInSlot(u"carried", number), table->find(u"carried"));
        // Emptied and filled again in its own life, as a rebound interpreter's table is.
        if (round == 1) {
            table->destroyBuckets();
            EXPECT_EQ(table->findInSlot(u"carried", number), nullptr);
            EXPECT_EQ(table->find(u"carried2"), nullptr);
            table->setIntValue(u"carried2", 7);
            EXPECT_EQ(render(table->find(u"carried2")->value), "7");
        }
    }
    // A table of very many variables leaves its records' room behind, not kept for the next.
    {
        SymbolValueStoreW many;
        for (int i = 0; i < 5000; ++i) {
            std::u16string name = u"v";
            for (const char digit : std::to_string(i))
                name += char16_t(digit);
            many.setIntValue(name.c_str(), i);
        }
        ASSERT_EQ(many.size(), 5000u);
    }
    {
        const SymbolValueStoreW after;
        EXPECT_EQ(after.size(), 0u);
        // All 5000 names began with v and shared one bucket, so its array had room for at least
        // 5000. A limit of 4096 shows that array was not handed on to this table.
        EXPECT_LE(after.bucket(SymbolValueStoreW::bucketOf(u"v")).allocated, 4096u);
    }
    // Two tables alive at once have slots of their own.
    SymbolValueStoreW one, two;
    SymbolRecord *mine = one.findOrAddInSlot(u"carried", number);
    EXPECT_EQ(two.findInSlot(u"carried", number), nullptr);
    EXPECT_EQ(two.find(u"carried"), nullptr);
    EXPECT_EQ(one.findInSlot(u"carried", number), mine);
}

// Records that go (removed, emptied with the table, or with a table that went) serve again as
// new ones: nothing of their old name, value or number stays.
TEST(SymbolValueStoreW, RecordsThatGoComeBackAsNew)
{
    const uint32_t number = SymbolValueStoreW::nameIdOf(u"numbered");
    // Leaves three kinds of state that a reused record could carry over: a string, an array and a
    // name number.
    auto fill = [&](SymbolValueStoreW &table) {
        table.findOrAdd(u"text")->value.setString(u"some text");
        table.findOrAdd(u"list")->value = vtl::test::arrayOf({vtl::test::str(u"x")});
        table.findOrAddInSlot(u"numbered", number)->value.setInt(5);
    };
    auto expectNew = [](SymbolRecord *record, std::u16string_view name) {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->nameView(), name);
        EXPECT_EQ(record->value.type(), vtl::VariableStore::kUndefined);
        EXPECT_EQ(record->value.stringSlot(), nullptr);
        // This value marks a record without a name number, as expected for names that were added
        // by name alone.
        EXPECT_EQ(record->nameId, 0xFFFFFFFFu);
    };
    {
        SymbolValueStoreW table;
        fill(table);
        table.removeValue(u"text");
        expectNew(table.findOrAdd(u"fresh"), u"fresh");
        table.destroyBuckets();
        // The emptied table held three records (fresh, list and numbered), so three new names are
        // added to give each of them a chance to be reused.
        for (const char16_t *name : {u"a", u"b", u"c"})
            expectNew(table.findOrAdd(name), name);
        fill(table);
    }
    SymbolValueStoreW next;
    for (const char16_t *name : {u"d", u"e", u"f", u"g"})
        expectNew(next.findOrAdd(name), name);
    EXPECT_TRUE(next.hasNoValue(u"numbered"));
    EXPECT_EQ(next.findInSlot(u"numbered", number), nullptr);
}

TEST(SymbolValueStoreW, DestroyAndCopyAll)
{
    SymbolValueStoreW source;
    source.setIntValue(u"a", 1);
    source.findOrAdd(u"b")->value = vtl::test::arrayOf({vtl::test::str(u"x")});
    SymbolValueStoreW table;
    table.setIntValue(u"a", 9);
    table.setIntValue(u"c", 3);
    // Looks c up before the table is emptied, so that the check after destroyBuckets would notice
    // a cached pointer left behind.
    table.find(u"c");
    table.destroyBuckets();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.find(u"c"), nullptr);
    // Gives a another value than the source has, to show that addAll overwrites a variable that
    // already exists: 9 becomes 1.
    table.setIntValue(u"a", 9);
    table.addAll(source);
    EXPECT_EQ(render(table.find(u"a")->value), "1");
    EXPECT_EQ(render(table.find(u"b")->value), "[\"x\"]");
    // Copies, not shares.
    table.find(u"b")->value.setInt(0);
    EXPECT_EQ(render(source.find(u"b")->value), "[\"x\"]");
}

// No value means missing, undefined, an empty string, a numeric zero or an empty array. The text 0
// does count as a value, unlike the number, and so does a set without elements.
TEST(SymbolValueStoreW, HasNoValue)
{
    SymbolValueStoreW table;
    table.findOrAdd(u"empty")->value.setString(u"");
    table.findOrAdd(u"zero")->value.setDouble(0.0);
    table.findOrAdd(u"int0")->value.setInt(0);
    table.findOrAdd(u"digit")->value.setString(u"0");
    table.findOrAdd(u"set")->value.setType(VariableStore::kSetNoCase);
    table.findOrAdd(u"arr")->value.setType(VariableStore::kArray);
    table.findOrAdd(u"undef");
    for (const char16_t *name : {u"empty", u"zero", u"int0", u"arr", u"undef", u"missing"})
        EXPECT_TRUE(table.hasNoValue(name)) << u8(name);
    for (const char16_t *name : {u"digit", u"set"})
        EXPECT_FALSE(table.hasNoValue(name)) << u8(name);
}

TEST(SymbolValueStoreW, HandlesNamePositionsInABucket)
{
    SymbolValueStoreW table;
    table.setIntValue(u"ca", 1);
    table.setIntValue(u"cb", 2);
    table.setIntValue(u"cc", 3);
    // A handle is the bucket in the bits from 24 up and the position below: bucket 2 for c and
    // position 2 for the third name give 0x2000002.
    EXPECT_EQ(table.getHandle(u"cc"), 0x2000002);
    EXPECT_EQ(table.getHandle(u"zz"), -1);
    EXPECT_EQ(table.getHandle(nullptr), -1);
    // c0 sorts before ca and pushes the others up by one, so the handle that meant cc now reaches
    // cb. A handle is good only until the bucket's names change.
    table.setIntValue(u"c0", 0);
    EXPECT_EQ(render(table.recordByHandle(0x2000002)->value), "2");
    int bucket = 0;
    int32_t position = 0;
    EXPECT_FALSE(table.findIndex(u"cd", bucket, position));
    EXPECT_EQ(position, SymbolValueStoreW::kNotFound);
    EXPECT_TRUE(table.findIndex(u"cc", bucket, position));
    EXPECT_EQ(bucket, 2);
    EXPECT_EQ(position, 3);
}

TEST(SymbolValueStoreW, HostReadsArraysByHandle)
{
    SymbolValueStoreW table;
    table.findOrAdd(u"list")->value =
        vtl::test::arrayOf({vtl::test::str(u"12"), vtl::test::dbl(3.9), vtl::test::integer(7), VariableStore()});
    // Asking for element 6 makes the array grow to 7 elements, which leaves gaps such as index 5
    // that hold nothing.
    table.findOrAdd(u"list")->value.getArrayElement(6);
    table.setIntValue(u"one", 5);
    table.findOrAdd(u"none");
    const int32_t list = table.getHandle(u"list");
    int32_t out = -1;
    const int32_t expected[] = {12, 3, 7, 0};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(table.getArrayIntByHandle(out, list, i), 1);
        EXPECT_EQ(out, expected[i]);
    }
    out = -1;
    EXPECT_EQ(table.getArrayIntByHandle(out, list, 5), 0); // an empty slot
    EXPECT_EQ(table.getArrayIntByHandle(out, list, 70), 0);
    // A failed read leaves the output as it was, so callers must go by the return value.
    EXPECT_EQ(out, -1);
    EXPECT_EQ(table.getArrayLengthByHandle(list), 7);
    EXPECT_EQ(table.getArrayLengthByHandle(table.getHandle(u"one")), 0);
    // Bucket 26 lies past the last one, 25. Such a handle gives -1, which keeps it apart from the
    // 0 of a variable that is no array.
    EXPECT_EQ(table.getArrayLengthByHandle(26 << 24), -1);
    // A plain variable can be read as if it were its own element 0, but not at index 1. An
    // undefined variable fails even at 0, unlike an undefined element inside an array.
    EXPECT_EQ(table.getArrayIntByHandle(out, table.getHandle(u"one"), 0), 1);
    EXPECT_EQ(out, 5);
    EXPECT_EQ(table.getArrayIntByHandle(out, table.getHandle(u"one"), 1), 0);
    EXPECT_EQ(table.getArrayIntByHandle(out, table.getHandle(u"none"), 0), 0);
}

TEST(SymbolValueStoreW, AddValueClassAssignsOrInserts)
{
    SymbolValueStoreW table;
    SymbolRecord record;
    record.name.setString(u"n");
    record.value.setInt(4);
    table.addValueClass(record);
    record.value.setInt(5);
    // The second call must assign into this same record, so pointers held elsewhere stay good and
    // the size stays 1.
    SymbolRecord *kept = table.find(u"n");
    table.addValueClass(record);
    EXPECT_EQ(table.find(u"n"), kept);
    EXPECT_EQ(render(kept->value), "5");
    EXPECT_EQ(table.size(), 1u);
}

// The text ALT matches the element Alt despite its case in the first call, and the integer element
// 7 is matched by the text 7.
TEST(SymbolValueStoreW, FindInArrayVariable)
{
    SymbolValueStoreW table;
    table.findOrAdd(u"a")->value = vtl::test::arrayOf({vtl::test::str(u"Alt"), vtl::test::integer(7)});
    const StrStoreW alt(u"ALT"), seven(u"7");
    EXPECT_EQ(table.findInArrayVariable(u"a", &alt, 0), 0);
    EXPECT_EQ(table.findInArrayVariable(u"a", &alt, 1), -1);
    EXPECT_EQ(table.findInArrayVariable(u"a", &seven, 1), 1);
    EXPECT_EQ(table.findInArrayVariable(u"missing", &alt, 0), -1);
    // Searching in a variable that doesn't exist must not create it.
    EXPECT_EQ(table.find(u"missing"), nullptr);
}

TEST(SymbolValueStoreW, CompactKeepsEveryVariable)
{
    SymbolValueStoreW table;
    for (int i = 0; i < 40; ++i) {
        std::u16string name = u"k";
        for (char c : std::to_string(i))
            name += char16_t(c);
        table.findOrAdd(name.c_str())->value.setString(u"value");
    }
    table.compact();
    // All 40 names start with k and so share bucket 10, whose array shrinks to exactly that many
    // entries.
    EXPECT_EQ(table.bucket(10).allocated, 40u);
    EXPECT_EQ(u8(table.find(u"k39")->value.slot()), "value");
    // The string is cut down as well, to its 5 characters and one more.
    EXPECT_EQ(table.find(u"k39")->value.slot().capacity(), 6u);
}

} // namespace
