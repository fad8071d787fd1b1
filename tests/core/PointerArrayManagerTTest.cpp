/*
 * Exercises PointerArrayManagerT, a growable array of pointers that can own its items, through its
 * public fields as well as its methods. Deletion is observed rather than assumed: items write
 * their value to a log vector as they die, so a test can check which items were released, in what
 * order and how often. Two modes run through the tests. A dense list is walked up to `inarray`,
 * while a sparse table, filled by index, is walked over all `allocated` slots. Allocation failures
 * are forced with FailureScope, and exceptions are turned into text so that type and message are
 * compared together.
 */
#include "core/Memory.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

using vtl::PointerArrayManagerT;
using vtl::test::u8;

namespace {

// An item that logs its value when it is deleted.
struct Item {
    int value;
    // Null means the item dies silently. Copying an Item copies this pointer too, so a clone made
    // with `new Item{*item}` logs to the same vector as its source.
    std::vector<int> *released = nullptr;
    ~Item()
    {
        if (released)
            released->push_back(value);
    }
};

using Array = PointerArrayManagerT<Item>;

// The two overloads let the single generic comparison below accept either a bare int, as the
// searches pass, or an Item, as insertSorted passes.
int keyValue(const int *key)
{
    return *key;
}
int keyValue(const Item *key)
{
    return key->value;
}

// Negative means the key sorts before the item, zero means equal. The result is a plain
// difference, so test values must stay small enough for it not to overflow.
const auto byValue = [](const auto *key, const Item *item) { return keyValue(key) - item->value; };

// A list of items with the given values, logging deletions into `log`.
void fill(Array &a, std::initializer_list<int> values, std::vector<int> *log)
{
    for (int v : values)
        a.append(new Item{v, log});
}

// Follows walkLength, so it shows a dense list up to its count and a sparse table over its whole
// buffer. Empty slots appear as -1, which is why no test item should use that value.
std::vector<int> values(const Array &a)
{
    std::vector<int> out;
    for (uint32_t i = 0; i < a.walkLength(); ++i)
        out.push_back(a.items[i] ? a.items[i]->value : -1);
    return out;
}

// Checks up to `allocated`, not up to the count, because unused slots must hold null: a sparse
// walk visits them too.
bool slotsNullFrom(const Array &a, uint32_t from)
{
    for (uint32_t i = from; i < a.allocated; ++i) {
        if (a.items[i])
            return false;
    }
    return true;
}

// Reduces the outcome to one string of exception kind and message. The EOutOfMemoryError handler
// stands first so that its name is kept even if the type derives from Exception, and a call that
// fails to throw shows up as an ordinary mismatch.
std::string failureText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vtl::EOutOfMemoryError &e) {
        return "EOutOfMemoryError " + u8(e.message());
    } catch (const vtl::Exception &e) {
        return "Exception " + u8(e.message());
    }
    return "no exception";
}

} // namespace

TEST(PointerArrayManagerT, ANewArrayIsAnEmptyOwningList)
{
    Array a;
    EXPECT_EQ(a.items, nullptr);
    EXPECT_EQ(a.allocated, 0u);
    EXPECT_EQ(a.inarray, 0);
    EXPECT_TRUE(a.owns);
    EXPECT_FALSE(a.sparse);
    EXPECT_EQ(a.at(0), nullptr);
}

TEST(PointerArrayManagerT, AppendGrowsByTheOneAndAHalfRule)
{
    // Pairs of append number and resulting capacity. A full array grows to floor((count + 11) *
    // 1.5): the first append gives 11 * 1.5 = 16, the 17th finds 16 items and gives 27 * 1.5 = 40,
    // the 41st gives 51 * 1.5 = 76.
    const std::vector<std::pair<int, uint32_t>> growthAt = {{1, 16},   {16, 16},   {17, 40},   {40, 40},   {41, 76},
                                                            {77, 130}, {131, 211}, {212, 333}, {334, 516}, {517, 790}};
    // The log is declared before the array here and in the other tests, because locals are
    // destroyed in reverse order and the array's items still write to the log as they are deleted.
    std::vector<int> log;
    Array a;
    size_t next = 0;
    for (int n = 1; n <= 517; ++n) {
        EXPECT_EQ(a.append(new Item{n, &log}), n - 1);
        if (next < growthAt.size() && growthAt[next].first == n) {
            EXPECT_EQ(a.allocated, growthAt[next].second) << "after append " << n;
            ++next;
        }
    }
    EXPECT_EQ(a.inarray, 517);
    EXPECT_TRUE(slotsNullFrom(a, 517));
    EXPECT_EQ(a.items[516]->value, 517);
}

TEST(PointerArrayManagerT, ReserveOnlyGrowsAndNullsNewSlots)
{
    std::vector<int> log;
    Array a;
    a.reserve(0);
    EXPECT_EQ(a.items, nullptr);
    // Unlike append, reserve takes exactly the size asked for, with no margin: 5 gives 5 slots,
    // and 9 further down gives 9.
    a.reserve(5);
    EXPECT_EQ(a.allocated, 5u);
    EXPECT_TRUE(slotsNullFrom(a, 0));
    fill(a, {1, 2}, &log);
    for (uint32_t request : {0u, 3u, 5u}) {
        a.reserve(request);
        EXPECT_EQ(a.allocated, 5u) << request;
    }
    a.reserve(9);
    EXPECT_EQ(a.allocated, 9u);
    EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
    EXPECT_TRUE(slotsNullFrom(a, 2));
}

TEST(PointerArrayManagerT, InsertAtShiftsAndKeepsGrowthAheadOfTheCount)
{
    std::vector<int> log;
    Array a;
    a.insertAt(0, new Item{2, &log});
    EXPECT_EQ(a.allocated, 16u);
    a.insertAt(0, new Item{0, &log});
    a.insertAt(1, new Item{1, &log});
    a.insertAt(3, new Item{3, &log});
    EXPECT_EQ(values(a), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(slotsNullFrom(a, 4));
    // Room for at least floor((count + 11) * 1.5) before every insertion, gained by doubling: a
    // long run of insertions reallocates a few times, not once per insertion.
    int growths = 0;
    for (int i = 4; i < 2000; ++i) {
        const uint64_t before = a.inarray;
        const uint32_t room = a.allocated;
        a.insertAt(0, new Item{i, &log});
        EXPECT_GE(a.allocated, (before + 11) * 3 / 2) << "insertion " << i;
        if (a.allocated != room) {
            ++growths;
            EXPECT_EQ(a.allocated, 2 * room) << "insertion " << i;
        }
    }
    // Doubling from 16 reaches 4096 in eight steps, which covers the (1999 + 11) * 3 / 2 = 3015
    // slots needed by the last insertion; 2048 would not.
    EXPECT_LE(growths, 8);
    EXPECT_EQ(a.items[0]->value, 1999);
    // The loop always inserts at the front, so its first item, 4, ends behind the 1995 later ones,
    // and the original 0 to 3 fill indexes 1996 to 1999.
    EXPECT_EQ(a.items[1995]->value, 4);
    EXPECT_EQ(a.items[1999]->value, 3);
    // An index beyond the end is refused before anything changes.
    auto stray = std::make_unique<Item>(Item{99});
    // The unique_ptr keeps ownership of the stray item, which is right only because the refused
    // call does not store it.
    EXPECT_EQ(failureText([&] { a.insertAt(a.inarray + 1, stray.get()); }),
              "Exception PointerArrayManagerT<T>::insertAt(): bad index");
    EXPECT_EQ(a.inarray, 2000);
}

TEST(PointerArrayManagerT, SortedPositionsOnASmallList)
{
    Array empty;
    int key = 5;
    EXPECT_EQ(empty.findSortedPosition(&key, byValue), 0);
    EXPECT_EQ(empty.findSorted(&key, byValue), Array::kNotFound);
    // A null key yields -1, distinct from 0, which is a valid position in an empty list.
    EXPECT_EQ(empty.findSortedPosition(static_cast<const int *>(nullptr), byValue), -1);

    std::vector<int> log;
    Array a;
    fill(a, {10, 20, 30}, &log);
    struct Case {
        int key, position, found;
    };
    const Case cases[] = {
        {5, 0, Array::kNotFound},  {10, 0, 0}, {15, 1, Array::kNotFound}, {20, 1, 1},
        {25, 2, Array::kNotFound}, {30, 2, 2}, {35, 3, Array::kNotFound},
    };
    // The position is where the key would be inserted, so it exists even when the key does not: 15
    // gives position 1, between 10 and 20, while findSorted reports it as not found.
    for (const Case &c : cases) {
        EXPECT_EQ(a.findSortedPosition(&c.key, byValue), c.position) << c.key;
        EXPECT_EQ(a.findSorted(&c.key, byValue), c.found) << c.key;
    }
    EXPECT_EQ(a.findSortedPosition(static_cast<const int *>(nullptr), byValue), -1);
    EXPECT_EQ(a.findSorted(static_cast<const int *>(nullptr), byValue), Array::kNotFound);
}

TEST(PointerArrayManagerT, SortedSearchMatchesALowerBoundOnEverySize)
{
    // Odd keys fall between the even items, so the answer must be the lower bound; even keys
    // must be found where they stand.
    for (int n = 0; n <= 40; ++n) {
        Array a;
        for (int i = 0; i < n; ++i)
            a.append(new Item{2 * i + 2});
        for (int key = 0; key <= 2 * n + 3; ++key) {
            // The items are 2, 4, ..., 2n, so the lower bound follows from arithmetic. Key 4 gives
            // 3 / 2 = 1, where 4 stands; key 5 gives 4 / 2 = 2, where 6 stands. The max covers key
            // 0 and the min covers keys above 2n.
            const int expected = std::min(n, std::max(0, (key - 1) / 2));
            EXPECT_EQ(a.findSortedPosition(&key, byValue), expected) << "n " << n << " key " << key;
            const bool present = key % 2 == 0 && key >= 2 && key <= 2 * n;
            EXPECT_EQ(a.findSorted(&key, byValue), present ? expected : Array::kNotFound)
                << "n " << n << " key " << key;
        }
    }
}

TEST(PointerArrayManagerT, InsertSortedKeepsOrderWithRepeats)
{
    std::mt19937 rng(7);
    Array a;
    std::vector<int> expected;
    for (int i = 0; i < 300; ++i) {
        // Only 25 distinct values over 300 insertions guarantee many repeats, and the fixed seed
        // keeps the run reproducible.
        int v = static_cast<int>(rng() % 25);
        Item *item = new Item{v};
        int p = a.insertSorted(item, byValue);
        ASSERT_GE(p, 0);
        // The returned position must hold this very pointer. The final comparison looks at values
        // alone, so it does not fix the order among equal items.
        EXPECT_EQ(a.items[p], item);
        expected.insert(std::upper_bound(expected.begin(), expected.end(), v), v);
    }
    EXPECT_EQ(values(a), expected);
    EXPECT_EQ(a.insertSorted(nullptr, byValue), -1);
    EXPECT_EQ(a.inarray, 300);
}

TEST(PointerArrayManagerT, SetAtFillsATableByIndex)
{
    std::vector<int> log;
    Array a;
    a.reserve(4);
    // The third argument allows growth. Index 9 needs 10 slots, more than half again of the
    // present 4. The count stays 0, since only the sparse mark makes the walk reach such an entry.
    EXPECT_TRUE(a.setAt(new Item{9, &log}, 9, true, 0));
    EXPECT_EQ(a.allocated, 10u);
    EXPECT_EQ(a.inarray, 0);
    EXPECT_TRUE(a.sparse);
    for (uint32_t i = 0; i < 9; ++i)
        EXPECT_EQ(a.items[i], nullptr) << i;
    EXPECT_EQ(a.items[9]->value, 9);

    // Replacing deletes the old item when owning; storing the same item again does not.
    Item *same = new Item{90, &log};
    EXPECT_TRUE(a.setAt(same, 9, false, 0));
    EXPECT_EQ(log, (std::vector<int>{9}));
    EXPECT_TRUE(a.setAt(same, 9, false, 0));
    EXPECT_EQ(log, (std::vector<int>{9}));

    // The walk covers every slot of a table.
    EXPECT_EQ(a.walkLength(), 10u);
    a.clear();
    EXPECT_EQ(log, (std::vector<int>{9, 90}));

    // Filled by rising indexes, it grows by half at least: a few reallocations, not one a slot.
    Array rising;
    int growths = 0;
    for (uint32_t i = 0; i < 100000; ++i) {
        const uint32_t before = rising.allocated;
        rising.setAt(nullptr, i, true, 0);
        growths += rising.allocated != before;
    }
    // Growing by half from one slot passes 100000 in roughly 30 steps. The last growth starts
    // below 100000 slots, so the result stays under 150000.
    EXPECT_LE(growths, 40);
    EXPECT_LT(rising.allocated, 150000u);
}

TEST(PointerArrayManagerT, SetAtRefusalsStillMarkTheArraySparse)
{
    struct Case {
        uint32_t flags;
        bool sparseAfter;
    };
    for (Case c : {Case{0, true}, Case{Array::kKeepDense, false}}) {
        for (bool noDelete : {false, true}) {
            Array a;
            a.reserve(4);
            Item item{1};
            // Index 20 lies outside the 4 slots and growth is not allowed, so both variants
            // refuse. The item lives on the stack, so an owning array must not keep it.
            bool stored = noDelete ? a.setAtNoDelete(&item, 20, false, c.flags) : a.setAt(&item, 20, false, c.flags);
            EXPECT_FALSE(stored);
            EXPECT_EQ(a.sparse, c.sparseAfter) << c.flags;
            EXPECT_EQ(a.allocated, 4u);
        }
    }
}

TEST(PointerArrayManagerT, SetAtNoDeleteDetachesAnEntry)
{
    std::vector<int> log;
    Array a;
    fill(a, {1, 2, 3}, &log);
    // Ownership passes to the unique_ptr first, and the slot is then emptied without a delete.
    // With setAt the item would be deleted here and once more by the unique_ptr.
    std::unique_ptr<Item> taken(a.items[1]);
    EXPECT_TRUE(a.setAtNoDelete(nullptr, 1, true, Array::kKeepDense));
    EXPECT_FALSE(a.sparse);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(a.inarray, 3);
    a.clear();
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

TEST(PointerArrayManagerT, RemoveAtClosesTheGap)
{
    std::vector<int> log;
    Array a;
    fill(a, {1, 2, 3, 4}, &log);
    EXPECT_FALSE(a.removeAt(4));
    // The largest index must also be refused: adding one to it in 32 bits would wrap to 0 and
    // could pass a bounds check.
    EXPECT_FALSE(a.removeAt(UINT32_MAX));
    Item *first = a.items[0];
    EXPECT_TRUE(a.removeAt(3));
    EXPECT_EQ(a.items[0], first);
    EXPECT_EQ(a.items[3], nullptr);
    EXPECT_TRUE(a.removeAt(1));
    EXPECT_EQ(values(a), (std::vector<int>{1, 3}));
    EXPECT_TRUE(slotsNullFrom(a, 2));
    EXPECT_EQ(log, (std::vector<int>{4, 2}));

    // Without ownership, removal only closes the gap, so the test must delete the item itself.
    // Ownership is switched back on afterwards so that the remaining item, 3, is released with the
    // array.
    a.owns = false;
    Item *kept = a.items[0];
    EXPECT_TRUE(a.removeAt(0));
    EXPECT_EQ(log, (std::vector<int>{4, 2}));
    EXPECT_EQ(a.items[0]->value, 3);
    delete kept;
    a.owns = true;
}

TEST(PointerArrayManagerT, TruncateRemovesFromTheTop)
{
    std::vector<int> log;
    Array a;
    fill(a, {1, 2, 3, 4, 5}, &log);
    EXPECT_EQ(a.truncate(5), 0);
    EXPECT_EQ(a.truncate(9), 0);
    EXPECT_EQ(a.truncate(2), 3);
    EXPECT_EQ(log, (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(a.truncate(0), 2);
    EXPECT_EQ(a.inarray, 0);

    // A table's walk reaches slots above the count, which removal refuses.
    Array table;
    fill(table, {1, 2}, &log);
    table.setAt(new Item{7, &log}, 5, true, 0);
    log.clear();
    // The sparse walk starts at the top of the buffer, above the count of 2, where the removal is
    // refused. The result is -1 instead of a number of removed items, and nothing has been deleted
    // by then.
    EXPECT_EQ(table.truncate(0), -1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(table.inarray, 2);
}

TEST(PointerArrayManagerT, ClearFamiliesReleaseOwnedItemsAndKeepTheBuffer)
{
    Array never;
    never.sparse = true;
    never.inarray = 3; // no buffer: only the fields are reset
    never.clear();
    EXPECT_EQ(never.inarray, 0);
    EXPECT_FALSE(never.sparse);

    std::vector<int> log;
    Array a;
    fill(a, {1, 2, 3, 4}, &log);
    // This deletes item 2 and leaves a hole within the count. kKeepDense keeps the array a list,
    // and the later clears must step over the null.
    a.setAt(nullptr, 1, false, Array::kKeepDense);
    log.clear();
    a.clearFrom(2);
    EXPECT_EQ(log, (std::vector<int>{3, 4}));
    // clearFrom empties slots but leaves the count alone, unlike truncate.
    EXPECT_EQ(a.inarray, 4);
    a.clearFrom(4);
    a.clearFrom(UINT32_MAX);
    EXPECT_EQ(log.size(), 2u);
    a.clear();
    EXPECT_EQ(log, (std::vector<int>{3, 4, 1}));
    EXPECT_EQ(a.allocated, 16u);
    EXPECT_TRUE(slotsNullFrom(a, 0));

    Array borrowed;
    borrowed.owns = false;
    // A stack item must never be deleted by the array, hence `owns` is false. The log staying at
    // three entries proves that detaching merely nulled the slot.
    Item local{5, &log};
    borrowed.append(&local);
    borrowed.clearDetaching();
    EXPECT_EQ(borrowed.items[0], nullptr);
    EXPECT_EQ(log.size(), 3u);
}

namespace {

// Records whether its slot was already empty when it was deleted.
struct Probe {
    PointerArrayManagerT<Probe> *home;
    uint32_t index;
    std::vector<bool> *slotWasNull;
    // Reads the array while it is being cleared, so the array and its buffer must outlive the
    // items. After plain clear the slot still points at the dying item; after clearDetaching it is
    // already null.
    ~Probe() { slotWasNull->push_back(home->items[index] == nullptr); }
};

} // namespace

TEST(PointerArrayManagerT, ClearDetachingNullsEachSlotBeforeDeleting)
{
    for (bool detaching : {false, true}) {
        std::vector<bool> seen;
        PointerArrayManagerT<Probe> table;
        for (uint32_t i : {0u, 3u, 6u})
            table.setAt(new Probe{&table, i, &seen}, i, true, 0);
        if (detaching)
            table.clearDetaching();
        else
            table.clear();
        EXPECT_EQ(seen, std::vector<bool>(3, detaching));
        EXPECT_FALSE(table.sparse);
        // Index 0 gives 1 slot and index 3 gives 4. Half again of 4 is 6, too few for index 6, so
        // the size becomes 7, and clearing keeps it.
        EXPECT_EQ(table.allocated, 7u);
    }
}

TEST(PointerArrayManagerT, ShrinkArrayLength)
{
    std::vector<int> log;
    Array table;
    table.setAt(new Item{1, &log}, 3, true, 0);
    // A sparse table refuses to shrink: its count is 0, so cutting to the count would drop the
    // entry in slot 3.
    EXPECT_FALSE(table.shrinkArrayLength());
    EXPECT_EQ(table.allocated, 4u);

    Array a;
    fill(a, {1, 2, 3}, &log);
    EXPECT_TRUE(a.shrinkArrayLength());
    EXPECT_EQ(a.allocated, 3u);
    EXPECT_EQ(values(a), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(a.shrinkArrayLength());

    Array emptied;
    emptied.reserve(8);
    EXPECT_TRUE(emptied.shrinkArrayLength());
    EXPECT_EQ(emptied.items, nullptr);
    EXPECT_EQ(emptied.allocated, 0u);

    Array broken;
    broken.reserve(2);
    broken.inarray = 3;
    EXPECT_EQ(failureText([&] { broken.shrinkArrayLength(); }),
              "Exception PointerArrayManagerT<T>::shrinkArrayLength(): allocated<inarray");
    EXPECT_EQ(broken.allocated, 2u);
    // Restores a consistent count before the array is destroyed, so that no walk covers three
    // slots of a two-slot buffer.
    broken.inarray = 0;

    // A refused reallocation leaves the array empty and what it owned released.
    Array big;
    fill(big, {7, 8}, &log);
    log.clear();
    {
        vtl::mem::FailureScope fail(1);
        EXPECT_EQ(failureText([&] { big.shrinkArrayLength(); }),
                  "EOutOfMemoryError PointerArrayManagerT<T>::shrinkArrayLength()");
    }
    EXPECT_EQ(big.items, nullptr);
    EXPECT_EQ(big.allocated, 0u);
    EXPECT_EQ(big.inarray, 0);
    EXPECT_EQ(log, (std::vector<int>{7, 8}));
}

// Slots placed in a block the array does not own: it fills the block, never frees it (a block
// on the stack here, which a release would corrupt), and moves to the heap to grow.
TEST(PointerArrayManagerT, PlacedSlotsStayTheOwnersAndMoveToTheHeapToGrow)
{
    // Three ways to need a fifth slot when the block of four is full. Each ends with item 5 in
    // last place, so the checks below serve them all.
    const std::vector<std::pair<const char *, std::function<void(Array &, std::vector<int> *)>>> growths = {
        {"append",
         [](Array &a, std::vector<int> *log) {
             a.append(new Item{5, log});
         }},
        {"insertAt",
         [](Array &a, std::vector<int> *log) {
             a.insertAt(4, new Item{5, log});
         }},
        {"reserve",
         [](Array &a, std::vector<int> *log) {
             a.reserve(6);
             a.append(new Item{5, log});
         }},
    };
    for (const auto &[name, grow] : growths) {
        SCOPED_TRACE(name);
        std::vector<int> log;
        // The last slot starts with a pointer that is no Item. It must be nulled by placeItems and
        // never followed, which the check from slot 2 onwards confirms.
        Item *block[4] = {nullptr, nullptr, nullptr, reinterpret_cast<Item *>(&log)};
        {
            Array a;
            fill(a, {1, 2}, &log);
            a.placeItems(block, 4);
            EXPECT_TRUE(a.itemsPlaced());
            EXPECT_EQ(a.items, block);
            EXPECT_EQ(a.allocated, 4u);
            EXPECT_EQ(values(a), (std::vector<int>{1, 2}));
            EXPECT_TRUE(slotsNullFrom(a, 2));
            EXPECT_FALSE(a.shrinkArrayLength());
            {
                // Within the block nothing is taken from the heap.
                vtl::mem::FailureScope fail(100);
                // fill still creates its items with plain `new`, which the scope does not affect;
                // only an allocation by the array itself would fail here.
                fill(a, {3, 4}, &log);
            }
            EXPECT_EQ(block[3]->value, 4);
            grow(a, &log);
            EXPECT_FALSE(a.itemsPlaced());
            EXPECT_NE(a.items, block);
            EXPECT_EQ(values(a), (std::vector<int>{1, 2, 3, 4, 5}));
            EXPECT_TRUE(slotsNullFrom(a, 5));
            EXPECT_TRUE(a.shrinkArrayLength());
        }
        // Each item appears once, so the move from heap to block and back to heap neither lost an
        // item nor released one twice.
        EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
    }

    // Cleared or ended while placed: the items go, the block stays as it was.
    std::vector<int> log;
    Item *block[2] = {};
    {
        Array a;
        a.placeItems(block, 2);
        fill(a, {7, 8}, &log);
        a.clear();
        EXPECT_EQ(a.items, block);
        EXPECT_EQ(log, (std::vector<int>{7, 8}));
        fill(a, {9}, &log);
    }
    EXPECT_EQ(log, (std::vector<int>{7, 8, 9}));
}

TEST(PointerArrayManagerT, CopyFromClonesUpToTheLimit)
{
    std::vector<int> log;
    Array source;
    for (uint32_t i = 0; i < 10; ++i)
        source.setAt(new Item{int(i), &log}, i, true, 0);
    // Set by hand so that count and content differ: ten slots are filled but the count says 2. The
    // copy must take over this count even though the limit lets it clone three items.
    source.inarray = 2;
    source.owns = true;

    Array copy;
    fill(copy, {100, 101, 102, 103, 104}, &log);
    copy.reserve(20);
    log.clear();
    copy.copyFrom(
        source,
        [&](const Item *item) {
            return new Item{item->value + 1000, &log};
        },
        3);
    EXPECT_EQ(log, (std::vector<int>{100, 101, 102, 103, 104}));
    EXPECT_EQ(copy.inarray, 2);
    EXPECT_TRUE(copy.owns);
    EXPECT_TRUE(copy.sparse);
    EXPECT_EQ(copy.allocated, 20u);
    for (uint32_t i = 0; i < 3; ++i) {
        ASSERT_NE(copy.items[i], nullptr);
        EXPECT_NE(copy.items[i], source.items[i]);
        EXPECT_EQ(copy.items[i]->value, int(1000 + i));
    }
    EXPECT_TRUE(slotsNullFrom(copy, 3));

    // A dense, borrowing source without a clone function shares its items.
    Array borrowed;
    borrowed.owns = false;
    // `source` is declared earlier and therefore outlives both arrays that merely borrow its item.
    borrowed.append(source.items[4]);
    Array shared;
    shared.setAt(nullptr, 2, true, 0);
    // A limit of 0 means no limit, as the one item is still copied. Taking over `owns` as false
    // matters here, since otherwise the shared item would be deleted twice.
    shared.copyFrom(borrowed, nullptr, 0);
    EXPECT_FALSE(shared.sparse);
    EXPECT_FALSE(shared.owns);
    EXPECT_EQ(shared.inarray, 1);
    EXPECT_EQ(shared.items[0], source.items[4]);

    // Copying an array onto itself keeps it.
    copy.copyFrom(
        copy, [](const Item *item) { return new Item{*item}; }, 0);
    EXPECT_EQ(copy.items[0]->value, 1000);
}

TEST(PointerArrayManagerT, FailedGrowthLeavesTheArrayEmptyAndNamesEachGuard)
{
    const std::string reserveText =
        "20120817124: EOutOfMemoryError: PointerArrayManagerT<T>::reserve(): failed to allocate memory, expandto: ";
    struct Case {
        const char *name;
        std::function<void(Array &, Item *)> grow;
        std::string expected;
    };
    // Plain growth reports reserve's own text, while the setAt variants wrap it once more under
    // their own number. They ask for index + 1 slots, so 1233 gives 1234, and UINT32_MAX gives
    // 4294967296, a sum that would wrap to 0 in 32 bits.
    const Case cases[] = {
        {"reserve", [](Array &a, Item *) { a.reserve(1234); }, "Exception " + reserveText + "1234"},
        {"append", [](Array &a, Item *item) { a.append(item); }, "Exception " + reserveText + "18"},
        {"insertAt", [](Array &a, Item *item) { a.insertAt(0, item); }, "Exception " + reserveText + "18"},
        {"insertSorted", [](Array &a, Item *item) { a.insertSorted(item, byValue); },
         "Exception " + reserveText + "18"},
        {"setAt", [](Array &a, Item *item) { a.setAt(item, 1233, true, 0); },
         "Exception 20120817129: Exception: " + reserveText + "1234"},
        {"setAtNoDelete", [](Array &a, Item *item) { a.setAtNoDelete(item, 1233, true, 0); },
         "Exception 2012082000: Exception: " + reserveText + "1234"},
        {"setAt beyond 32 bits", [](Array &a, Item *item) { a.setAt(item, UINT32_MAX, true, 0); },
         "Exception 20120817129: Exception: " + reserveText + "4294967296"},
    };
    for (const Case &c : cases) {
        std::vector<int> log;
        Array a;
        // One item in an exactly full buffer: the next growth asks for (1 + 11) * 1.5 = 18.
        a.append(new Item{1, &log});
        a.shrinkArrayLength();
        // The caller keeps the new item when growth fails; an array that released it as well would
        // cause a double delete.
        std::unique_ptr<Item> item(new Item{2});
        {
            vtl::mem::FailureScope fail(1);
            EXPECT_EQ(failureText([&] { c.grow(a, item.get()); }), c.expected) << c.name;
        }
        EXPECT_EQ(a.items, nullptr) << c.name;
        EXPECT_EQ(a.allocated, 0u) << c.name;
        EXPECT_EQ(a.inarray, 0) << c.name;
        // The item already in the array is released although the array ends up without a buffer,
        // so a failed growth leaks nothing it owned.
        EXPECT_EQ(log, std::vector<int>{1}) << c.name;
    }

    Array target;
    Array source;
    source.append(new Item{1});
    // Starts only after the source has been filled, because append needs an allocation too. The
    // copy then asks for 1 slot, the source's count, not its larger capacity.
    vtl::mem::FailureScope fail(1);
    EXPECT_EQ(failureText([&] {
                  target.copyFrom(
                      source, [](const Item *i) { return new Item{*i}; }, 0);
              }),
              "Exception 20120817126: Exception: " + reserveText + "1");
}

TEST(PointerArrayManagerT, AComparisonThatThrowsIsWrappedByTheSearchGuards)
{
    Array a;
    fill(a, {1, 2, 3}, nullptr);
    const auto boom = [](const int *, const Item *) -> int { throw vtl::EOutOfMemoryError(u"boom"); };
    int key = 2;
    EXPECT_EQ(failureText([&] { a.findSortedPosition(&key, boom); }), "Exception 20120817123: EOutOfMemoryError: boom");
    // findSorted works through findSortedPosition, so the message carries both guards, the outer
    // one first.
    EXPECT_EQ(failureText([&] { a.findSorted(&key, boom); }),
              "Exception 20120817128: Exception: 20120817123: EOutOfMemoryError: boom");
}

namespace {

// A word and its count, as the word lists keep them.
struct WordCount {
    // Must stay the first member: the library's comparisons know nothing of WordCount and read the
    // string at the item's address, which is also why a bare StrStoreW can stand in for an item at
    // the end of the test below.
    vtl::StrStoreW word;
    int32_t count;
};

std::vector<std::string> words(const PointerArrayManagerT<WordCount> &a)
{
    std::vector<std::string> out;
    for (uint32_t i = 0; i < a.walkLength(); ++i)
        out.push_back(u8(a.items[i]->word));
    return out;
}

} // namespace

TEST(PointerArrayManagerT, NoCaseComparisonsOrderWordListsByLowerCase)
{
    PointerArrayManagerT<WordCount> list;
    for (const char16_t *w : {u"beta", u"Alpha", u"_under", u"ALPHAbet", u"Zed", u"alp"}) {
        auto *item = new WordCount{vtl::StrStoreW(w), 0};
        // insertSorted alone would accept repeats, so uniqueness depends on this search coming
        // first. An item that is not inserted still belongs to the caller and is deleted here.
        if (list.findSorted(item, vtl::compareItemsNoCase) == decltype(list)::kNotFound)
            list.insertSorted(item, vtl::compareItemsNoCase);
        else
            delete item;
    }
    // '_' (0x5F) sorts before the letters once they are folded to lower case.
    const std::vector<std::string> ordered = {"_under", "alp", "Alpha", "ALPHAbet", "beta", "Zed"};
    // Folding to upper case would move "_under" to the end, because 'Z' is 0x5A. A shorter word
    // comes before a longer one that begins with it, as with "alp", "Alpha" and "ALPHAbet".
    EXPECT_EQ(words(list), ordered);
    EXPECT_EQ(list.findSorted(u"ZED", vtl::compareTextToItemNoCase), 5);
    EXPECT_EQ(list.findSorted(u"alpha", vtl::compareTextToItemNoCase), 2);
    EXPECT_EQ(list.findSorted(u"alphab", vtl::compareTextToItemNoCase), decltype(list)::kNotFound);

    // An item that folds equal is found, not added again.
    auto dup = std::make_unique<WordCount>(WordCount{vtl::StrStoreW(u"BETA"), 0});
    EXPECT_EQ(list.findSorted(dup.get(), vtl::compareItemsNoCase), 4);

    std::reverse(list.items, list.items + list.inarray);
    // qsort passes the addresses of slots, not the items, so it needs a comparison of its own that
    // follows one more pointer. Reversing first makes sure there is something to sort.
    std::qsort(list.items, list.walkLength(), sizeof(WordCount *), vtl::compareSlotsNoCase);
    EXPECT_EQ(words(list), ordered);

    // Null text sorts before an item, two nulls are equal, and a string created with no capacity
    // equals empty text.
    EXPECT_LT(vtl::compareTextToItemNoCase(nullptr, list.items[0]), 0);
    EXPECT_EQ(vtl::compareItemsNoCase(nullptr, nullptr), 0);
    vtl::StrStoreW noBlock(vtl::StrStoreW::Capacity{0});
    EXPECT_EQ(vtl::compareTextToItemNoCase(u"", &noBlock), 0);
}
