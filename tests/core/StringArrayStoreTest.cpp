/*
 * Checks StringArrayStore, a growing array of text entries, and SharedStringPool, which pairs such
 * a store with a mutex. Most tests fill a store through arrayStore, run one operation and compare
 * the slots with a joined text from entries. The add options decide the place, uniqueness,
 * replacement and clean-up of a new entry, and the maximum count is applied after that. In the
 * pool tests a lookup returns a pointer to the entry itself, so equal pointers prove that a text
 * was stored once, also when several threads add at the same time.
 */
#include "core/Memory.h"
#include "core/StringArrayStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

using vtl::SharedStringPool;
using vtl::StringArrayItem;
using vtl::StringArrayStore;
using vtl::StrStoreW;
using vtl::test::u8;

namespace {

// "a|b|c", with "(null)" for an empty slot.
std::string entries(const StringArrayStore &store)
{
    // A store without entries and one holding a single empty entry both give "", so a test that
    // must tell them apart has to look at inarray as well.
    std::string out;
    for (int32_t i = 0; i < store.inarray; ++i) {
        if (i)
            out += '|';
        out += store.items[i] ? u8(store.items[i]->text) : "(null)";
    }
    return out;
}

// The three options keep the given order, let empty texts in and ignore the maximum, so a test can
// start with more entries than the maximum permits.
StringArrayStore arrayStore(std::initializer_list<const char16_t *> texts, int32_t maximum = -1)
{
    StringArrayStore store(maximum);
    for (const char16_t *t : texts)
        store.add(t, StringArrayStore::kAppend | StringArrayStore::kAcceptEmpty | StringArrayStore::kNoMaximum);
    return store;
}

} // namespace

TEST(StringArrayStore, AddOptions)
{
    struct Case {
        std::initializer_list<const char16_t *> before;
        const char16_t *text;
        uint32_t options;
        bool result;
        const char *after;
    };
    // Bit 0x20 appends, otherwise the entry goes to the front. For an empty text 0x200 adds an
    // entry, while 0x100 only reports success. 0x80 refuses a text already there; 0x2 removes
    // equal entries first; 0x10 with it keeps the old entry's spelling but moves it. 0x4 makes
    // these comparisons heed case, and 0x8 compares only up to "(". With 0x3A "f(1)" finds "F(2)",
    // which moves behind "g": "g|F(2)". 0x400 trims and 0x1000 collapses.
    const Case cases[] = {
        {{u"b"}, u"a", 0x20, true, "b|a"},
        {{u"b"}, u"a", 0, true, "a|b"},
        {{u"b"}, u"a", 1, true, "a|b"}, // bit 1 means nothing
        {{u"b"}, u"", 0x20, false, "b"},
        {{u"b"}, u"", 0x120, true, "b"},
        {{u"b"}, u"", 0x220, true, "b|"},
        {{u"abc"}, u"Abc", 0xA0, false, "abc"},
        {{u"abc"}, u"Abc", 0xA4, true, "abc|Abc"},
        {{u"abc"}, u"abc", 0xA4, false, "abc"},
        // Uniqueness looks at the text as given, before trimming.
        {{u"a"}, u" a ", 0x4A0, true, "a|a"},
        {{u"x", u"y", u"X"}, u"X", 0x22, true, "y|X"},
        {{u"x", u"y", u"X"}, u"X", 0x26, true, "x|y|X"},
        {{u"y", u"x"}, u"X", 0x32, true, "y|x"},
        {{u"y", u"x"}, u"X", 0x2, true, "X|y"}, // at the front; an entry after it goes
        {{u"f(2)", u"g"}, u"f(1)", 0x2A, true, "g|f(1)"},
        {{u"f(2)", u"g"}, u"f(1)", 0x22, true, "f(2)|g|f(1)"},
        {{u"f(2)", u"(x"}, u"(y", 0x2A, true, "f(2)|(x|(y"}, // "(" first: whole texts compared
        {{u"F(2)", u"g"}, u"f(1)", 0x3A, true, "g|F(2)"},
        {{}, u"  a  b ", 0x420, true, "a  b"},
        {{}, u"a  \t b", 0x1020, true, "a b"},
        {{}, u" a  b ", 0x1420, true, "a b"},
    };
    for (const Case &c : cases) {
        StringArrayStore store = arrayStore(c.before);
        EXPECT_EQ(store.add(c.text, c.options), c.result) << u8(c.text) << " options " << std::hex << c.options;
        EXPECT_EQ(entries(store), c.after) << u8(c.text) << " options " << std::hex << c.options;
    }
}

TEST(StringArrayStore, AddKindsAndIndexes)
{
    StringArrayStore store;
    int32_t index = 7;
    // A refused text sets the index to -1, so the 7 from before does not survive.
    EXPECT_FALSE(store.add(nullptr, 1, &index, 0x20));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(store.add(nullptr, 3, &index, 0x20)); // null comes before the kind test
    try {
        // With a text present, an unknown kind is an error for the caller, not a quiet false.
        store.add(u"a", 3, &index, 0x20);
        FAIL() << "no exception";
    } catch (const vtl::Exception &e) {
        EXPECT_EQ(u8(e.message()), "2015123100");
    }

    // Kind 1 is a plain char16_t text, kind 2 a pointer to a StrStoreW. The index tells where the
    // entry went.
    EXPECT_TRUE(store.add(u"a", 1, &index, 0x20));
    EXPECT_EQ(index, 0);
    StrStoreW b(u"b");
    EXPECT_TRUE(store.add(&b, 2, &index, 0x20));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(u8(b), "b"); // copied
    // Without 0x20 the entry goes to the front and moves the others up by one, so indexes given
    // out earlier no longer fit.
    EXPECT_TRUE(store.add(u"c", 1, &index, 0));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(entries(store), "c|a|b");

    // Taking over the buffer leaves the given string empty and without a block.
    StrStoreW d(u"dd");
    // Kept to prove below that the entry holds this very block and not a copy of it. Bit 0x800
    // asks for that takeover.
    const char16_t *block = d.getString();
    EXPECT_TRUE(store.add(&d, 2, &index, 0x820));
    EXPECT_EQ(d.capacity(), 0u);
    EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(store.items[3]->text.getString(), block);
    // The const overload copies whatever the options say.
    const StrStoreW e(u"e");
    EXPECT_TRUE(store.add(e, 0x820));
    EXPECT_EQ(u8(e), "e");
    EXPECT_EQ(entries(store), "c|a|b|dd|e");

    // The entry's text has an exact block.
    EXPECT_EQ(store.items[0]->text.capacity(), 2u);
}

TEST(StringArrayStore, MaximumCount)
{
    // The maximum is enforced after the insertion by dropping entries from the end. Appending "c"
    // to the full store a|b drops "c" itself, while adding it in front pushes out "b". The result
    // is true both times, so true does not mean that the text is still in the store.
    StringArrayStore atEnd = arrayStore({u"a", u"b"}, 2);
    EXPECT_TRUE(atEnd.add(u"c", 0x20));
    EXPECT_EQ(entries(atEnd), "a|b");
    StringArrayStore atFront = arrayStore({u"a", u"b"}, 2);
    EXPECT_TRUE(atFront.add(u"c", 0));
    EXPECT_EQ(entries(atFront), "c|a");
    // Bit 0x40, set in 0x60, switches the maximum off for this call.
    StringArrayStore unlimited = arrayStore({u"a", u"b"}, 2);
    EXPECT_TRUE(unlimited.add(u"c", 0x60));
    EXPECT_EQ(entries(unlimited), "a|b|c");
    // With a maximum of 0 the next ordinary add empties the store, including the entry that
    // arrayStore had put in regardless.
    StringArrayStore none = arrayStore({u"a"}, 0);
    EXPECT_TRUE(none.add(u"b", 0));
    EXPECT_EQ(entries(none), "");
}

TEST(StringArrayStore, GrowthFailureReachesTheCaller)
{
    StringArrayStore store;
    // The entry's text is the first allocation, the slot buffer the second.
    vtl::mem::FailureScope failing(1, 1);
    try {
        store.add(u"a", 0x20);
        FAIL() << "no exception";
    } catch (const vtl::Exception &e) {
        // Searching backwards from position 0 can only match at the start, so this checks the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(u8(e.message()).rfind("20120817124: EOutOfMemoryError: ", 0), 0u) << u8(e.message());
    }
    // An entry may be counted only once it has a slot; otherwise the failed growth would leave a
    // count with nothing behind it.
    EXPECT_EQ(store.inarray, 0);
}

TEST(StringArrayStore, Contains)
{
    // After the hole is made the slots are: null, "Ab", "" and "bc".
    StringArrayStore store = arrayStore({u"x", u"Ab", u"", u"bc"});
    store.setAt(nullptr, 0, false, StringArrayStore::kKeepDense); // a hole is skipped
    struct Case {
        const char16_t *text;
        uint32_t options;
        int expected;
    };
    // Bit 1 heeds case, bit 2 looks for an entry inside the given text, and bit 4 returns the
    // index, or -1 for none. Without bit 4 the answer is just 1 or 0, so a 0 means not found there
    // but the first slot with bit 4. "zbc" with 7 contains "bc" and gives 3. The empty entry
    // matches only an empty text in a whole comparison; it does not count as contained in "xyz".
    const Case cases[] = {
        {u"abcd", 0x6, 1}, {u"xyz", 0x6, -1}, {u"xyz", 0, 0},   {u"AB", 0, 1},  {u"AB", 1, 0},
        {u"AB", 4, 1},     {u"BC", 5, -1},    {u"zbc", 7, 3},   {u"zab", 3, 0}, {u"", 4, 2},
        {u"", 6, -1},      {nullptr, 0, 0},   {nullptr, 4, -1}, {u"x", 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(store.contains(c.text, c.options), c.expected)
            << (c.text ? u8(c.text) : "(null)") << " options " << c.options;
        if (c.text) {
            EXPECT_EQ(store.contains(StrStoreW(c.text), c.options), c.expected) << u8(c.text);
        }
    }
}

TEST(StringArrayStore, AddingFromTables)
{
    // The empty text in the middle and the null at the end are two different ends: some functions
    // stop at the first, others only at the second.
    const char16_t *const table[] = {u"one", u"two", u"", u"four", nullptr};

    StringArrayStore list;
    list.addList(table);
    EXPECT_EQ(entries(list), "one|two");
    list.addList(nullptr);
    EXPECT_EQ(vtl::countStrings(table), 2);
    EXPECT_EQ(vtl::countStrings(nullptr), 0);

    // The picks end with -1. The last argument is the number given to the first table entry:
    // counted from 1, picks 2 and 1 mean table[1] and table[0].
    const int32_t picks[] = {2, 1, -1};
    StringArrayStore fromOne;
    fromOne.addSelected(table, picks, 1);
    EXPECT_EQ(entries(fromOne), "two|one");
    StringArrayStore fromZero;
    fromZero.addSelected(table, picks, 0);
    EXPECT_EQ(entries(fromZero), "two"); // table[2] is empty and adds nothing
    EXPECT_EQ(fromZero.inarray, 1);
    const int32_t before[] = {0, -1};
    fromOne.addSelected(table, before, 1); // index 0 counted from 1 lies before the table
    fromOne.addSelected(nullptr, picks, 1);
    EXPECT_EQ(entries(fromOne), "two|one");

    // With 0 as the last argument the walk ends at the empty text; with 1 it steps over it and
    // ends at the null. The middle argument is the index to start from.
    StringArrayStore upToEmpty;
    upToEmpty.addFromTable(table, 1, 0);
    EXPECT_EQ(entries(upToEmpty), "two");
    StringArrayStore upToNull;
    upToNull.addFromTable(table, 0, 1);
    EXPECT_EQ(entries(upToNull), "one|two|four");

    // The null and the empty string are both passed over, so four elements add only two entries.
    vtl::PointerArrayManagerT<StrStoreW> strings;
    strings.append(new StrStoreW(u"p"));
    strings.append(nullptr);
    strings.append(new StrStoreW(u""));
    strings.append(new StrStoreW(u"q"));
    StringArrayStore appended = arrayStore({u"o"});
    EXPECT_EQ(&appended.appendStrings(strings), &appended);
    EXPECT_EQ(entries(appended), "o|p|q");

    appended.setAt(nullptr, 1, false, StringArrayStore::kKeepDense);
    // The store is its own source here, so only the entries present at the start may be walked;
    // following the growing count would never end. A hole yields the bare prefix "x-".
    appended.addPrefixed(appended, StrStoreW(u"x-"));
    EXPECT_EQ(entries(appended), "o|(null)|q|x-o|x-|x-q");
}

TEST(StringArrayStore, Queries)
{
    // The entries serve as the patterns and the argument as the text. The lowest matching index is
    // returned, so "ximgx" gives 0 although the entries at 2 and 4 fit as well.
    StringArrayStore store = arrayStore({u"Img", u"*.png", u"IMG", u"data-*", u"img"});
    EXPECT_EQ(store.countEqualNoCase(u"img"), 3);
    EXPECT_EQ(store.countEqualNoCase(u"im"), 0);
    EXPECT_EQ(store.countEqualNoCase(nullptr), 0);

    int32_t index = 9;
    EXPECT_TRUE(store.matchesAnyPattern(StrStoreW(u"DATA-ID"), &index));
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(store.matchesAnyPattern(StrStoreW(u"logo.PNG"), &index));
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(store.matchesAnyPattern(StrStoreW(u"ximgx"), &index)); // no "*": a sub-text
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(store.matchesAnyPattern(StrStoreW(u"gif"), &index));
    EXPECT_EQ(index, -1);
    // A caller that does not need the index may pass null.
    EXPECT_TRUE(store.matchesAnyPattern(StrStoreW(u"img"), nullptr));
}

TEST(StringArrayStore, Duplicates)
{
    // The first of several equal entries stays, with its spelling, and the later ones are closed
    // up: "b" and "A" go, which leaves "a|B|c" without a gap.
    StringArrayStore mixed = arrayStore({u"a", u"B", u"b", u"A", u"c"});
    EXPECT_EQ(mixed.removeDuplicates(false), 2);
    EXPECT_EQ(entries(mixed), "a|B|c");
    EXPECT_FALSE(mixed.sparse);
    EXPECT_EQ(mixed.at(3), nullptr);

    StringArrayStore sensitive = arrayStore({u"a", u"B", u"b", u"A", u"c"});
    EXPECT_EQ(sensitive.removeDuplicates(true), 0);
    EXPECT_EQ(entries(sensitive), "a|B|b|A|c");

    // The hole at 1 is closed up too but not counted: of x, null, x, x, y two entries are removed,
    // and the last "y" stays because the other one is already gone.
    StringArrayStore holes = arrayStore({u"x", u"y", u"x", u"x", u"y"});
    holes.setAt(nullptr, 1, false, StringArrayStore::kKeepDense);
    EXPECT_EQ(holes.removeDuplicates(true), 2);
    EXPECT_EQ(entries(holes), "x|y");

    StringArrayStore single = arrayStore({u"a"});
    EXPECT_EQ(single.removeDuplicates(false), 0);

    // The target is cleared first, so "old" disappears. Each repeated text is listed once however
    // often it occurs, and the one that appears first in the source comes last.
    StringArrayStore repeated = arrayStore({u"a", u"b", u"a", u"b", u"a"});
    StringArrayStore found = arrayStore({u"old"});
    repeated.collectDuplicates(found, true);
    EXPECT_EQ(entries(found), "b|a");
    // Ignoring case, each pair is listed in the spelling met first, hence "B" and "a" rather than
    // "b" and "A".
    StringArrayStore cased = arrayStore({u"a", u"B", u"A", u"b"});
    cased.collectDuplicates(found, false);
    EXPECT_EQ(entries(found), "B|a");
    // Clearing takes place even when there is nothing to report.
    cased.collectDuplicates(found, true);
    EXPECT_EQ(entries(found), "");
}

TEST(StringArrayStore, CopiesAndItems)
{
    StringArrayStore source = arrayStore({u"a", u"bb"}, 5);
    // Gives one entry a number list, so the copy below has both an entry with numbers and one
    // without.
    source.items[1]->numbers = new vtl::IntStoreW(2, 7);

    StringArrayStore copy(source);
    EXPECT_EQ(copy.maximumCount, 5);
    EXPECT_EQ(entries(copy), "a|bb");
    ASSERT_NE(copy.items[1]->numbers, nullptr);
    // The list has to be duplicated: a shared pointer value would let a change through one store
    // show in the other.
    EXPECT_NE(copy.items[1]->numbers, source.items[1]->numbers);
    EXPECT_EQ(copy.items[1]->numbers->count(), 2u);
    EXPECT_EQ((*copy.items[1]->numbers)[1], 7);
    EXPECT_EQ(copy.items[0]->numbers, nullptr);
    EXPECT_EQ(copy.items[1]->text.capacity(), 3u);

    StringArrayStore target(-1);
    target.add(u"old", 0x20);
    // Unlike the copy constructor, copyFrom leaves the target's own maximum alone; it replaces the
    // entries that were there.
    target.copyFrom(source, 0);
    EXPECT_EQ(target.maximumCount, -1);
    EXPECT_EQ(entries(target), "a|bb");
    target.copyFrom(source, 1);
    EXPECT_EQ(target.at(1), nullptr);

    EXPECT_TRUE(StringArrayStore::sharedEmpty().isEmpty());
    EXPECT_EQ(&StringArrayStore::sharedEmpty(), &StringArrayStore::sharedEmpty());
}

TEST(StringArrayStore, SharedPool)
{
    // The expected counts below grow by one for each text that is new to the pool, and comparison
    // heeds case.
    SharedStringPool pool;
    const StringArrayItem *first = StringArrayStore::findOrAddLockedText(pool, u"[not checked]");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(u8(first->text), "[not checked]");
    EXPECT_EQ(StringArrayStore::findOrAddLockedText(pool, u"[not checked]"), first);
    EXPECT_EQ(StringArrayStore::findOrAddLocked(pool, StrStoreW(u"[not checked]")), first);
    EXPECT_EQ(pool.store.inarray, 1);

    const StringArrayItem *upper = StringArrayStore::findOrAddLockedText(pool, u"[NOT CHECKED]");
    EXPECT_NE(upper, first);
    // A store without a block and u"" lead to the same entry, so the pool holds one empty text. A
    // null text gives null and adds nothing, which keeps the count at 3.
    const StringArrayItem *empty = StringArrayStore::findOrAddLocked(pool, StrStoreW(StrStoreW::Capacity{0}));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->text.isEmpty());
    EXPECT_EQ(StringArrayStore::findOrAddLockedText(pool, u""), empty);
    EXPECT_EQ(StringArrayStore::findOrAddLockedText(pool, nullptr), nullptr);
    EXPECT_EQ(pool.store.inarray, 3);

    EXPECT_EQ(StringArrayStore::findLocked(pool, StrStoreW(u"[NOT CHECKED]")), upper);
    // A plain find needs the whole text and does not add it when it is missing.
    EXPECT_EQ(StringArrayStore::findLockedText(pool, u"[not"), nullptr);
    EXPECT_EQ(StringArrayStore::findLockedText(pool, nullptr), nullptr);

    // Entries do not move when the slot buffer grows.
    for (int i = 0; i < 100; ++i)
        StringArrayStore::findOrAddLockedText(pool, StrStoreW(int32_t(i)).getString());
    // A pointer handed out earlier must stay good while the pool grows, as callers keep it instead
    // of an index.
    EXPECT_EQ(u8(first->text), "[not checked]");
    EXPECT_EQ(StringArrayStore::findOrAddLockedText(pool, u"[not checked]"), first);

    StringArrayStore::clearLocked(pool);
    EXPECT_EQ(pool.store.inarray, 0);
    EXPECT_EQ(pool.store.items, nullptr);
    EXPECT_EQ(pool.store.allocated, 0u);
    // Taking the mutex succeeds only if the calls before, clearLocked among them, have released
    // it.
    EXPECT_TRUE(pool.mutex.try_lock());
    pool.mutex.unlock();
}

// Lookups go through an index of the entries: entries put into the store directly are found
// too, the first of two equal entries is the answer, and a cleared pool forgets them all.
TEST(StringArrayStore, PoolLookupsFollowTheStore)
{
    SharedStringPool pool;
    const StringArrayItem *a = StringArrayStore::findOrAddLockedText(pool, u"a");
    // Neither call asks for uniqueness, so the store becomes a, b, b behind the pool's back, and
    // the lookup has to answer with slot 1.
    ASSERT_TRUE(pool.store.add(u"b", StringArrayStore::kAppend));
    ASSERT_TRUE(pool.store.add(u"b", StringArrayStore::kAppend));
    EXPECT_EQ(StringArrayStore::findOrAddLockedText(pool, u"b"), pool.store.at(1));
    EXPECT_EQ(StringArrayStore::findOrAddLocked(pool, StrStoreW(u"a")), a);
    EXPECT_EQ(pool.store.inarray, 3);

    StringArrayStore::clearLocked(pool);
    // After the clearing "c" takes slot 0, so an index that still remembered the old "a" would
    // lead to a wrong entry. The new "a" brings the count to 2.
    ASSERT_TRUE(pool.store.add(u"c", StringArrayStore::kAppend));
    const StringArrayItem *again = StringArrayStore::findOrAddLockedText(pool, u"a");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(u8(again->text), "a");
    EXPECT_EQ(StringArrayStore::findOrAddLockedText(pool, u"c"), pool.store.at(0));
    EXPECT_EQ(pool.store.inarray, 2);
}

TEST(StringArrayStore, PoolIsSharedBetweenThreads)
{
    SharedStringPool pool;
    constexpr int kThreads = 4, kTexts = 200;
    // Sized before the threads start: each thread appends only to its own inner vector, and the
    // outer one never reallocates, so no lock is needed for the results.
    std::vector<std::vector<const StringArrayItem *>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the threads run.
        threads.emplace_back([&pool, &seen, t] {
            for (int i = 0; i < kTexts; ++i) {
                // Each thread walks the texts in its own order.
                const int n = (i * (t + 1) * 7) % kTexts;
                const StrStoreW text{int32_t(n)};
                seen[t].push_back(StringArrayStore::findOrAddLocked(pool, text));
            }
        });
    }
    for (std::thread &th : threads)
        th.join();
    // Read only after the joins. Thread 0 steps by 7, which shares no factor with 200, and so
    // visits each number once. Thread 1 steps by 14 and is back at 0 after 100 texts (1400 % 200),
    // so it asks for its texts twice. A count of exactly 200 means that none was lost or stored
    // twice.
    EXPECT_EQ(pool.store.inarray, kTexts);
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kTexts; ++i) {
            const int n = (i * (t + 1) * 7) % kTexts;
            // Repeats the thread's own formula, so position i is compared with the text that was
            // asked for at that step.
            EXPECT_EQ(seen[t][i], StringArrayStore::findLocked(pool, StrStoreW(int32_t(n))));
        }
    }
}
