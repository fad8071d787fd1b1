/*
 * Checks the integer list IntStoreW, the snapshot IntListCopy, the pool IntListPool and two free
 * search functions against plain std::vector values. Helpers build a list with add, read it back
 * as a vector, turn a raised exception into text and feed record bytes to load through a file or a
 * pipe. Capacities are compared as exact numbers, so a change to the growth rule breaks these
 * tests even when the contents stay right. The records share one layout: the word 1, the element
 * count, then one word per element, each four bytes with the low byte first.
 */
#include "core/BinaryIO.h"
#include "core/Exception.h"
#include "core/IntStoreW.h"
#include "core/Memory.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <unistd.h>
#include <vector>

using vtl::IntStoreW;
using vtl::test::u8;

namespace {

// Three-way comparison with the searched or added value first. Comparing instead of subtracting
// keeps the sign right for extreme values, where value - element could overflow.
int ascending(int32_t value, int32_t element)
{
    return value < element ? -1 : value > element ? 1 : 0;
}

// Adding with a null comparison appends, so the order given is kept, duplicates included. The
// capacity is what one-by-one adds leave behind, not the slack of the filling constructor.
IntStoreW intStore(std::initializer_list<int32_t> values)
{
    IntStoreW a;
    for (int32_t v : values)
        a.add(v, nullptr);
    return a;
}

std::vector<int32_t> contents(const IntStoreW &a)
{
    return std::vector<int32_t>(a.items(), a.items() + a.count());
}

// Puts the class name before the message, so a different exception type is noticed too. Exceptions
// not derived from vtl::Exception pass through.
std::string errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vtl::Exception &e) {
        return u8(e.className()) + ": " + u8(e.message());
    }
    return "no exception";
}

std::vector<unsigned char> le(std::initializer_list<uint32_t> words)
{
    std::vector<unsigned char> out;
    // Shifting by 0, 8, 16 and 24 gives the low byte first whatever the host's byte order:
    // 0x12345678 becomes 78 56 34 12.
    for (uint32_t w : words)
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<unsigned char>(w >> (8 * k)));
    return out;
}

// Loads `bytes` into `a` through a regular file.
bool loadBytes(IntStoreW &a, const std::vector<unsigned char> &bytes)
{
    vtl::test::TempDir dir;
    const std::string path = dir.file("record.bin");
    // The ofstream is a temporary, so it is flushed and closed at the end of this statement,
    // before fopen reads the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    std::FILE *f = std::fopen(path.c_str(), "rb");
    bool ok = a.load(f);
    std::fclose(f);
    return ok;
}

// Loads `bytes` through a pipe, a stream that cannot tell its size.
bool loadPiped(IntStoreW &a, const std::vector<unsigned char> &bytes)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe");
    // Nobody reads yet, so the bytes must fit the pipe's buffer, or write would block forever.
    // Keep the records passed here small.
    EXPECT_EQ(write(fds[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
    // With the write end closed, a load that runs out of data sees the end of the stream instead
    // of waiting for more.
    close(fds[1]);
    // The stream takes over the read end, so fclose closes it as well.
    std::FILE *f = fdopen(fds[0], "rb");
    bool ok = a.load(f);
    std::fclose(f);
    return ok;
}

} // namespace

TEST(IntStoreW, ConstructionAndCopies)
{
    // The filling constructor leaves room for three more elements: 3 gives a capacity of 6, and
    // the ten of big below give 13.
    IntStoreW filled(3, 7);
    EXPECT_EQ(contents(filled), (std::vector<int32_t>{7, 7, 7}));
    EXPECT_EQ(filled.capacity(), 6u);
    for (int n : {0, -4}) {
        IntStoreW none(n, 7);
        EXPECT_EQ(none.count(), 0u);
        EXPECT_EQ(none.items(), nullptr);
    }

    // Copy construction allocates for the count, 3, and drops the slack; the assignment to small
    // below goes by the source's capacity, 6.
    IntStoreW copy(filled);
    EXPECT_EQ(contents(copy), contents(filled));
    EXPECT_EQ(copy.capacity(), 3u);
    IntStoreW emptyCopy{IntStoreW()};
    EXPECT_EQ(emptyCopy.items(), nullptr);

    // Assignment grows only to the source's capacity, and only when short of it.
    IntStoreW big(10, 1), small;
    small = filled;
    EXPECT_EQ(small.capacity(), 6u);
    EXPECT_EQ(contents(small), contents(filled));
    big = filled;
    EXPECT_EQ(big.capacity(), 13u);
    EXPECT_EQ(contents(big), contents(filled));
    IntStoreW &self = big;
    // An assignment that emptied its target first would lose the elements here.
    big = self;
    EXPECT_EQ(contents(big), contents(filled));

    IntStoreW target(2, 5);
    // The block passes over with its capacity of 6, and the source is reset to null and zeros so
    // that the block has one owner. Moving a list into itself must skip that reset, hence the
    // count of 3 at the end.
    target.moveFrom(filled);
    EXPECT_EQ(contents(target), (std::vector<int32_t>{7, 7, 7}));
    EXPECT_EQ(target.capacity(), 6u);
    EXPECT_EQ(filled.items(), nullptr);
    EXPECT_EQ(filled.count(), 0u);
    EXPECT_EQ(filled.capacity(), 0u);
    target.moveFrom(target);
    EXPECT_EQ(target.count(), 3u);
}

TEST(IntStoreW, ClearKeepsTheBuffer)
{
    IntStoreW a = intStore({4, 5, 6});
    const int32_t *buffer = a.items();
    const uint32_t capacity = a.capacity();
    a.clear();
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(a.capacity(), capacity);
    a.add(9, nullptr);
    EXPECT_EQ(a.items(), buffer);
    EXPECT_EQ(contents(a), (std::vector<int32_t>{9}));
}

// A copy taken before the list changes keeps the old elements, short (inline) or long.
TEST(IntListCopy, StaysAsTakenWhileTheListChanges)
{
    // The elements are multiples of 3 from 0 up, so the -1 written over the list later cannot pass
    // for an old one.
    for (int32_t n : {0, 1, 16, 17, 40}) {
        IntStoreW list;
        std::vector<int32_t> expected;
        for (int32_t i = 0; i < n; ++i) {
            list.add(i * 3, nullptr);
            expected.push_back(i * 3);
        }
        const vtl::IntListCopy copy(list);
        EXPECT_EQ(std::vector<int32_t>(copy.items(), copy.items() + copy.count()), expected) << n;
        // Overwritten, emptied and regrown past its old capacity.
        for (uint32_t i = 0; i < list.count(); ++i)
            list.items()[i] = -1;
        list.clear();
        for (int32_t i = 0; i < 100; ++i)
            list.add(1000 + i, nullptr);
        // Trimming may move the block once more, which would expose a copy that still points into
        // the list.
        list.shrinkToFit();
        EXPECT_EQ(std::vector<int32_t>(copy.items(), copy.items() + copy.count()), expected) << n;
    }
}

TEST(IntStoreW, GrowthIsExactThenGeometric)
{
    IntStoreW four = intStore({1, 2, 3, 4});
    EXPECT_EQ(four.capacity(), 4u);
    // Four adds fill the capacity of 4 exactly; the fifth finds no room and brings it to 8.
    four.add(5, nullptr);
    EXPECT_EQ(four.capacity(), 8u);

    // A long list grows by half its length: built one element at a time, it is copied a
    // bounded number of times instead of once every four elements.
    IntStoreW hundred(100, 7);
    // Cuts the constructor's slack, so the next add meets a full list of 100 and has to grow: 100
    // + 50 = 150.
    hundred.qzrealloc_exact_aux(100);
    hundred.add(8, nullptr);
    EXPECT_EQ(hundred.capacity(), 150u);
    // The append needs 101 + 60 = 161 places, more than the 150 there are. Here the half is taken
    // from the new count: 161 + 80 = 241.
    hundred.append(IntStoreW(60, 9));
    EXPECT_EQ(hundred.capacity(), 241u);
    EXPECT_EQ(hundred.count(), 161u);
    EXPECT_EQ(hundred[100], 8);
    EXPECT_EQ(hundred[160], 9);

    IntStoreW five(5, 0);
    five.qzrealloc_exact_aux(5);
    five.append(intStore({8, 9}));
    EXPECT_EQ(five.capacity(), 10u);
    EXPECT_EQ(contents(five), (std::vector<int32_t>{0, 0, 0, 0, 0, 8, 9}));

    IntStoreW twice = intStore({1, 2, 3});
    // Source and target are the same list: the number to copy is the 3 from before the append, and
    // if the block is reallocated the elements must not be read from the old one.
    twice.append(twice);
    EXPECT_EQ(contents(twice), (std::vector<int32_t>{1, 2, 3, 1, 2, 3}));

    // An explicit reallocation below the count drops the elements that no longer fit.
    twice.qzrealloc_exact_aux(2);
    EXPECT_EQ(contents(twice), (std::vector<int32_t>{1, 2}));
    twice.qzrealloc_exact_aux(0);
    EXPECT_EQ(twice.items(), nullptr);
    EXPECT_EQ(twice.count(), 0u);

    IntStoreW slack(3, 1);
    // Takes the capacity from 6 to 3. Once removeAll has emptied the list, the second call gives
    // up the block altogether.
    slack.shrinkToFit();
    EXPECT_EQ(slack.capacity(), 3u);
    slack.removeAll(1);
    slack.shrinkToFit();
    EXPECT_EQ(slack.items(), nullptr);
    EXPECT_EQ(slack.capacity(), 0u);
}

TEST(IntStoreW, RefusedAllocationsKeepTheArray)
{
    IntStoreW full = intStore({1, 2, 3, 4});
    {
        // The scope ends with the inner block, so the add further down can grow the list again. A
        // refused growth has to raise before the old block is given up, which the checks after it
        // confirm.
        vtl::mem::FailureScope fail(1);
        EXPECT_EQ(errorOf([&] { full.add(5, nullptr); }),
                  "Exception: IntStoreW::qzrealloc_exact_aux(): can't allocate memory");
    }
    EXPECT_EQ(contents(full), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(full.capacity(), 4u);
    {
        vtl::mem::FailureScope fail(1);
        EXPECT_EQ(errorOf([&] { IntStoreW copy(full); }), "EOutOfMemoryError: IntStoreW::IntStoreW(const IntStoreW &)");
    }
    full.add(5, nullptr);
    {
        vtl::mem::FailureScope fail(1);
        // Shrinking can be skipped without harm, so a refusal raises nothing: the capacity stays 8
        // and the five elements remain.
        full.shrinkToFit();
    }
    EXPECT_EQ(full.capacity(), 8u);
    EXPECT_EQ(contents(full), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST(IntStoreW, OrderedInsertionAndLookup)
{
    struct Case {
        int32_t value;
        std::vector<int32_t> expected;
    };
    // The values go into the middle, before the first element, after the last, and next to equal
    // ones, which are kept side by side and not merged.
    const Case cases[] = {
        {4, {1, 3, 3, 4, 5}}, {0, {0, 1, 3, 3, 5}}, {9, {1, 3, 3, 5, 9}}, {3, {1, 3, 3, 3, 5}}, {1, {1, 1, 3, 3, 5}},
    };
    for (const Case &c : cases) {
        IntStoreW a = intStore({1, 3, 3, 5});
        a.add(c.value, ascending);
        EXPECT_EQ(contents(a), c.expected) << c.value;
    }

    IntStoreW empty;
    EXPECT_FALSE(empty.contains(1, ascending));
    EXPECT_FALSE(empty.remove(1, ascending));
    empty.add(6, ascending);
    EXPECT_EQ(contents(empty), (std::vector<int32_t>{6}));

    IntStoreW a = intStore({1, 3, 5});
    // 9 lies past the last element and 2 falls in a gap, so the search fails in two different
    // places.
    EXPECT_FALSE(a.remove(9, ascending));
    EXPECT_FALSE(a.remove(2, ascending));
    EXPECT_TRUE(a.remove(3, ascending));
    EXPECT_EQ(contents(a), (std::vector<int32_t>{1, 5}));
}

TEST(IntStoreW, OrderedOperationsAgreeWithASortedModel)
{
    // The fixed seed makes a failing step repeatable.
    std::mt19937 rng(11);
    IntStoreW a;
    std::vector<int32_t> model;
    for (int step = 0; step < 2000; ++step) {
        // Forty possible values, -20 to 19, over 2000 steps make duplicates and hits frequent. The
        // cast comes first because the generator's result is unsigned and would wrap below zero.
        const int32_t v = static_cast<int32_t>(rng() % 40) - 20;
        switch (rng() % 3) {
        case 0:
            a.add(v, ascending);
            model.insert(std::upper_bound(model.begin(), model.end(), v), v);
            break;
        case 1: {
            // Equal integers cannot be told apart, so it does not matter which of several the list
            // drops; the model erases the first.
            auto it = std::find(model.begin(), model.end(), v);
            EXPECT_EQ(a.remove(v, ascending), it != model.end()) << v;
            if (it != model.end())
                model.erase(it);
            break;
        }
        default: EXPECT_EQ(a.contains(v, ascending), std::binary_search(model.begin(), model.end(), v)) << v;
        }
        ASSERT_EQ(contents(a), model) << "step " << step;
    }
}

TEST(IntStoreW, PlainListOperations)
{
    IntStoreW a = intStore({2, 1, 2, 2, 3, 2});
    EXPECT_TRUE(a.contains(3, nullptr));
    EXPECT_FALSE(a.contains(7, nullptr));
    EXPECT_EQ(a.removeAll(7), 0);
    EXPECT_EQ(contents(a), (std::vector<int32_t>{2, 1, 2, 2, 3, 2}));
    // Just the first 2 becomes 9. removeFirst(2) then takes the one after the 1, and remove with a
    // null comparison finds the 9 without relying on any order, which leaves 1, 2, 3, 2.
    EXPECT_TRUE(a.replaceValue(2, 9));
    EXPECT_EQ(contents(a), (std::vector<int32_t>{9, 1, 2, 2, 3, 2}));
    EXPECT_FALSE(a.replaceValue(8, 0));
    EXPECT_TRUE(a.removeFirst(2));
    EXPECT_TRUE(a.remove(9, nullptr));
    EXPECT_EQ(contents(a), (std::vector<int32_t>{1, 2, 3, 2}));
    EXPECT_FALSE(a.removeFirst(7));

    IntStoreW b = intStore({2, 1, 2, 2, 3, 2});
    EXPECT_EQ(b.removeAll(2), 4);
    EXPECT_EQ(contents(b), (std::vector<int32_t>{1, 3}));
}

TEST(IntStoreW, IndexingChecksTheCount)
{
    IntStoreW a = intStore({4, 5});
    a[1] = 6;
    EXPECT_EQ(a[1], 6);
    const IntStoreW &constant = a;
    // The bound is the count, not the capacity: with two elements, index 2 is already refused. The
    // const operator raises the same text as the writable one.
    for (int bad : {-1, 2, 100}) {
        EXPECT_EQ(errorOf([&] { a[bad] = 0; }), "Exception: int &IntStoreW::operator[]: bad index") << bad;
        EXPECT_EQ(errorOf([&] { (void)constant[bad]; }), "Exception: int &IntStoreW::operator[]: bad index") << bad;
    }
}

TEST(IntStoreW, FreeListSearches)
{
    // isIntInList stops at the -1, so it finds neither -1 itself nor the 9 behind it;
    // findIntInArray goes by the length passed and finds them at 3 and 4. The 0 does not end the
    // list, since the 7 after it is found.
    const int32_t list[] = {4, 0, 7, -1, 9};
    struct Case {
        int32_t value;
        bool inList;
        int index;
    };
    for (Case c : {Case{4, true, 0}, Case{7, true, 2}, Case{-1, false, 3}, Case{9, false, 4}, Case{5, false, -1}}) {
        EXPECT_EQ(vtl::isIntInList(c.value, list), c.inList) << c.value;
        EXPECT_EQ(vtl::findIntInArray(list, 5, c.value), c.index) << c.value;
    }
    EXPECT_FALSE(vtl::isIntInList(4, nullptr));
    EXPECT_EQ(vtl::findIntInArray(list, 0, 4), -1);
    EXPECT_EQ(vtl::findIntInArray(nullptr, 3, 4), -1);
}

TEST(IntStoreW, BinaryRecordRoundTrip)
{
    vtl::test::TempDir dir;
    const std::string path = dir.file("ints.bin");
    // The empty list still writes eight bytes, the word 1 and a count of 0. In the other, -2 must
    // survive as 0xFFFFFFFE, and 0x12345678 has four different bytes, so a wrong byte order shows.
    for (const IntStoreW &source : {IntStoreW(), intStore({1, -2, 0x12345678})}) {
        std::FILE *out = std::fopen(path.c_str(), "wb");
        EXPECT_TRUE(source.save(out));
        std::fclose(out);

        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<unsigned char> expected = le({1, source.count()});
        for (uint32_t i = 0; i < source.count(); ++i) {
            auto word = le({uint32_t(source.items()[i])});
            expected.insert(expected.end(), word.begin(), word.end());
        }
        EXPECT_EQ(bytes, expected);

        // Five old elements, more than either source has, would show through if load did not
        // replace the contents.
        IntStoreW loaded = intStore({9, 9, 9, 9, 9});
        EXPECT_TRUE(loadBytes(loaded, bytes));
        EXPECT_EQ(contents(loaded), contents(source));
        IntStoreW piped;
        EXPECT_TRUE(loadPiped(piped, bytes));
        EXPECT_EQ(contents(piped), contents(source));
        EXPECT_EQ(piped.capacity(), source.count());
    }
    EXPECT_FALSE(IntStoreW().save(nullptr));
}

TEST(IntStoreW, DamagedRecordsFail)
{
    struct Case {
        const char *name;
        std::vector<unsigned char> bytes;
        std::vector<int32_t> after; // {9}: left unchanged
    };
    // Where the record breaks decides what is left. A wrong version or a head that ends early
    // leaves the 9 in place; once version and count have been read, a failure leaves the list
    // empty. "data cut short" announces 3 elements and holds 2.
    const Case cases[] = {
        {"version 2", le({2, 1, 5}), {9}},
        {"no count", le({1}), {9}},
        {"short version", {1, 0}, {9}},
        {"data cut short", le({1, 3, 5, 6}), {}},
        {"count beyond the file", le({1, 0x7FFFFFFF, 5}), {}},
        {"negative count", le({1, 0xFFFFFFFF}), {}},
    };
    for (const Case &c : cases) {
        IntStoreW fromFile = intStore({9}), fromPipe = intStore({9});
        {
            // A false count must not lead to an allocation for it.
            vtl::mem::FailureScope fail(c.name == std::string("count beyond the file") ? 1 : 0);
            EXPECT_FALSE(loadBytes(fromFile, c.bytes)) << c.name;
        }
        EXPECT_EQ(contents(fromFile), c.after) << c.name;
        EXPECT_FALSE(loadPiped(fromPipe, c.bytes)) << c.name;
        EXPECT_EQ(contents(fromPipe), c.after) << c.name;
    }
}

TEST(IntListPool, PlacedListsReadAndChangeAsListsOfTheirOwn)
{
    // Records read over memory into a pool: each list holds what a plain load gives it, and
    // whatever changes it afterwards works as it does on a list with a block of its own.
    std::vector<unsigned char> bytes;
    const std::vector<std::vector<int32_t>> lists = {{7, 8, 9}, {}, {-1}, std::vector<int32_t>(5000, 3), {4, 5}};
    for (const auto &list : lists) {
        const auto head = le({1, uint32_t(list.size())});
        bytes.insert(bytes.end(), head.begin(), head.end());
        for (int32_t v : list) {
            const auto word = le({uint32_t(v)});
            bytes.insert(bytes.end(), word.begin(), word.end());
        }
    }
    // Declared before the lists and so destroyed after them, because their elements may lie in it.
    vtl::IntListPool pool;
    std::vector<IntStoreW> placed(lists.size());
    vtl::bin::Reader reader(bytes.data(), bytes.size());
    // One reader runs through the records in turn, so each load has to stop exactly at the end of
    // its own.
    for (IntStoreW &list : placed)
        ASSERT_TRUE(list.load(reader, &pool));
    for (size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(contents(placed[i]), lists[i]) << i;
    EXPECT_FALSE(pool.isEmpty());
    // Short lists are placed (no room of their own); the long one has a block of its own.
    EXPECT_EQ(placed[0].capacity(), 0u);
    EXPECT_EQ(placed[3].capacity(), 5000u);

    // Three elements with a capacity of 0 lie in the pool, where the list cannot grow; add has to
    // move them to a block of its own first.
    placed[0].add(10, nullptr);
    EXPECT_EQ(contents(placed[0]), (std::vector<int32_t>{7, 8, 9, 10}));
    EXPECT_GE(placed[0].capacity(), 4u);
    placed[4].append(placed[4]);
    EXPECT_EQ(contents(placed[4]), (std::vector<int32_t>{4, 5, 4, 5}));
    EXPECT_TRUE(placed[2].removeFirst(-1));
    EXPECT_EQ(placed[2].count(), 0u);
    // A list assigned to a placed one gets room of its own, not the placed list's one element.
    placed[2] = intStore({5, 6, 7});
    EXPECT_EQ(contents(placed[2]), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_GE(placed[2].capacity(), 3u);
    IntStoreW fromPlaced = intStore({1});
    fromPlaced = placed[4];
    EXPECT_EQ(contents(fromPlaced), contents(placed[4]));
    IntStoreW stillPlaced, taken;
    // 20 bytes are exactly the first record: 8 for the head and 3 * 4 for 7, 8 and 9.
    vtl::bin::Reader first(bytes.data(), 20);
    ASSERT_TRUE(stillPlaced.load(first, &pool));
    taken.moveFrom(stillPlaced);
    EXPECT_EQ(contents(taken), (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(stillPlaced.count(), 0u);
    placed[0].shrinkToFit();
    placed[4].qzrealloc_exact_aux(1);
    EXPECT_EQ(contents(placed[4]), (std::vector<int32_t>{4}));
    // Lists that outlive the pool are those that left it.
    std::vector<IntStoreW> kept;
    // push_back copies the list, and the copy has a block of its own, so it survives the clear and
    // the release.
    kept.push_back(placed[0]);
    placed.clear();
    taken = IntStoreW();
    // Must come after placed and taken have let go of their elements, or they would point into
    // released memory.
    pool.release();
    EXPECT_TRUE(pool.isEmpty());
    EXPECT_EQ(contents(kept[0]), (std::vector<int32_t>{7, 8, 9, 10}));

    // Without a pool, every list has a block of its own.
    IntStoreW own;
    vtl::bin::Reader again(bytes.data(), bytes.size());
    ASSERT_TRUE(own.load(again, nullptr));
    EXPECT_EQ(own.capacity(), 3u);
}

TEST(IntListPool, ListsFromBytesAtHandAreReadAsFromAFile)
{
    // The bytes at hand are read in one step; the same bytes from a file go the general way.
    struct Case {
        const char *what;
        std::vector<unsigned char> bytes;
    };
    // The count in the head is the full one even when bytes are cut. For {1, 2, 3} and a cut of 6,
    // 8 + 12 - 6 = 14 bytes remain; with the extra byte, 7 follow the head where 12 are announced.
    auto record = [](uint32_t version, std::vector<int32_t> words, size_t cut = 0) {
        std::vector<unsigned char> out = le({version, uint32_t(words.size())});
        for (int32_t v : words) {
            const auto word = le({uint32_t(v)});
            out.insert(out.end(), word.begin(), word.end());
        }
        out.resize(out.size() - cut);
        out.push_back(0x5A); // a byte of the next record
        return out;
    };
    const std::vector<Case> cases = {
        {"empty", record(1, {})},
        {"three", record(1, {7, -8, 9})},
        {"longer than the pool takes", record(1, std::vector<int32_t>(2000, 4))},
        {"another version", record(2, {1})},
        {"cut short", record(1, {1, 2, 3}, 6)},
        {"cut in its head", std::vector<unsigned char>{1, 0, 0}},
    };
    for (const Case &c : cases) {
        // Each into a list without room, one with room enough and one with too little.
        for (const std::vector<int32_t> &before :
             {std::vector<int32_t>{}, std::vector<int32_t>(3000, 1), std::vector<int32_t>{5}}) {
            // Separate pools, so that one load cannot influence the other.
            vtl::IntListPool pool, filePool;
            IntStoreW fast, slow;
            for (int32_t v : before) {
                fast.add(v, nullptr);
                slow.add(v, nullptr);
            }
            // Makes the room exact: 0, 3000 or 1 elements. The record of 2000 then fits the second
            // list but not the third.
            fast.shrinkToFit();
            slow.shrinkToFit();
            vtl::bin::Reader memory(c.bytes.data(), c.bytes.size());
            std::FILE *file = std::tmpfile();
            ASSERT_NE(file, nullptr);
            std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
            // A FILE needs repositioning between writing and reading, and the load has to start at
            // byte 0.
            std::rewind(file);
            vtl::bin::Reader stream(file);
            const bool fastOk = fast.load(memory, &pool);
            EXPECT_EQ(fastOk, slow.load(stream, &filePool)) << c.what;
            EXPECT_EQ(contents(fast), contents(slow)) << c.what;
            // The capacities would differ if one way placed the elements in the pool and the other
            // gave them a block.
            EXPECT_EQ(fast.capacity(), slow.capacity()) << c.what;
            // After a record that fails, where a reader stands is its own affair.
            if (fastOk) {
                EXPECT_EQ(memory.remaining(), stream.remaining()) << c.what;
            }
            std::fclose(file);
        }
    }
}
