// Strings whose text lies in a block they do not own (a tree's block store).
#include "core/LocatedTestUtil.h"

#include "core/Memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace vtl::test {
namespace {

// A block source whose pieces are separate heap blocks, freed when the store goes: a string
// that freed a piece itself would make that a double free. gone() fills every piece with a
// mark first, as a store that is cleared and used again would.
class PieceStore final : public BlockSource {
public:
    ~PieceStore() { gone(); }
    void *take(size_t bytes, size_t alignment) override
    {
        EXPECT_LE(alignment, alignof(std::max_align_t));
        void *piece = std::malloc(bytes ? bytes : 1);
        pieces_.push_back({piece, bytes});
        taken += bytes;
        return piece;
    }
    void gone()
    {
        forgetSharedTexts();
        for (auto &[piece, bytes] : pieces_) {
            std::memset(piece, 0x5a, bytes);
            std::free(piece);
        }
        pieces_.clear();
    }
    size_t pieces() const { return pieces_.size(); }
    bool holds(const void *p) const
    {
        for (const auto &[piece, bytes] : pieces_)
            if (p >= piece && p < static_cast<const char *>(piece) + bytes)
                return true;
        return false;
    }

    size_t taken = 0;

private:
    std::vector<std::pair<void *, size_t>> pieces_;
};

StrStoreW placed(PieceStore &store, std::u16string_view text)
{
    StrStoreW s(StrStoreW::Capacity{0});
    s.placeIn(store, text.data(), static_cast<uint32_t>(text.size()));
    return s;
}

TEST(StrStoreWPlaced, TakesAnExactBlockAndNeverFreesIt)
{
    PieceStore store;
    {
        StrStoreW s(StrStoreW::Capacity{0});
        s.placeIn(store, u"value", 5);
        EXPECT_EQ(s.view(), u"value");
        EXPECT_FALSE(s.ownsBlock());
        EXPECT_EQ(s.capacity(), 6u);
        EXPECT_EQ(store.taken, 6 * sizeof(char16_t));
        EXPECT_TRUE(store.holds(s.getString()));
        // An empty text takes nothing.
        StrStoreW empty(u"had a block");
        empty.placeIn(store, u"", 0);
        EXPECT_EQ(empty.view(), u"");
        EXPECT_EQ(empty.data(), nullptr);
        EXPECT_TRUE(empty.ownsBlock());
        EXPECT_EQ(store.pieces(), 1u);
        // The string ends: the store's piece stays for the store to free.
    }
    // A block on the stack: freeing it would abort.
    char16_t block[8];
    StrStoreW s(u"old heap text");
    s.placeInBlock(block, 8, s.getString(), 3);
    EXPECT_EQ(s.view(), u"old");
    EXPECT_EQ(s.data(), block);
}

TEST(StrStoreWPlaced, EditsStayInTheBlockWhileTheyFit)
{
    PieceStore store;
    char16_t block[16];
    StrStoreW s(StrStoreW::Capacity{0});
    s.placeInBlock(block, 16, u"abc", 3);
    s.appendText(u"def");
    s.appendChar(u'g');
    s = u"xyz";
    s.clear();
    EXPECT_EQ(s.data(), block);
    EXPECT_FALSE(s.ownsBlock());
    EXPECT_EQ(s.capacity(), 16u);
    s.setString(u"0123456789");
    s.shrinkToFit();
    EXPECT_EQ(s.data(), block) << "a placed block is not shrunk";
    s.adoptBuffer(s.data(), 4);
    EXPECT_EQ(s.view(), u"0123");
    EXPECT_FALSE(s.ownsBlock());
    s.reserve(12);
    EXPECT_EQ(s.data(), block);
    // A short text in a big placed block keeps the block (the heap cannot take it back).
    std::vector<char16_t> big(4000);
    StrStoreW b(StrStoreW::Capacity{0});
    b.placeInBlock(big.data(), 4000, u"long", 4);
    b = u"short";
    EXPECT_EQ(b.data(), big.data());
    EXPECT_EQ(b.capacity(), 4000u);
    // Emptied by a shrink: no block at all.
    b.clear();
    b.shrinkToFit();
    EXPECT_EQ(b.data(), nullptr);
    EXPECT_TRUE(b.ownsBlock());
}

// Every way of growing past the block moves the text to a heap block of the string's own, and
// the text lives on when the store goes.
TEST(StrStoreWPlaced, GrowthMovesTheTextOut)
{
    struct Case {
        const char *name;
        void (*grow)(StrStoreW &);
        std::u16string_view expected;
    };
    const Case cases[] = {
        {"append", [](StrStoreW &s) { s.appendText(u"-and-more"); }, u"abc-and-more"},
        {"append char", [](StrStoreW &s) { s.appendChar(u'!'); }, u"abc!"},
        {"assign", [](StrStoreW &s) { s.setString(u"a longer text"); }, u"a longer text"},
        {"assign view", [](StrStoreW &s) { s = std::u16string_view(u"wxyz"); }, u"wxyz"},
        {"assign string", [](StrStoreW &s) { s = StrStoreW(u"from another"); }, u"from another"},
        {"reserve", [](StrStoreW &s) { s.reserve(40); }, u"abc"},
        {"set length", [](StrStoreW &s) { s.setStringLength(6, u"q"); }, u"qqqqq"},
        {"insert", [](StrStoreW &s) { s.insert(u"12", 1); }, u"a12bc"},
        {"replace", [](StrStoreW &s) { s.replaceAll(u"b", u"BBB"); }, u"aBBBc"},
        {"prepend", [](StrStoreW &s) { s.prepend(u">>"); }, u">>abc"},
    };
    for (const Case &c : cases) {
        PieceStore store;
        StrStoreW s = placed(store, u"abc");
        ASSERT_FALSE(s.ownsBlock()) << c.name;
        c.grow(s);
        store.gone();
        EXPECT_EQ(s.view(), c.expected) << c.name;
        EXPECT_TRUE(s.ownsBlock()) << c.name;
        EXPECT_LT(s.capacity(), 1000u) << c.name;
    }
}

TEST(StrStoreWPlaced, CopiesAndMovesNeverCarryTheBlockOut)
{
    PieceStore store;
    StrStoreW tree = placed(store, u"tree text");
    StrStoreW copied(tree);
    StrStoreW copiedByPointer(&tree, 0);
    StrStoreW copiedExact(&tree, StrStoreW::kExactCapacity);
    StrStoreW assigned(u"x");
    assigned = tree;
    StrStoreW moved(std::move(tree));
    StrStoreW tree2 = placed(store, u"second");
    StrStoreW moveAssigned(u"a text that had its own block");
    moveAssigned = std::move(tree2);
    StrStoreW tree3 = placed(store, u"");
    StrStoreW emptyMoved(u"was here");
    emptyMoved = std::move(tree3);

    // Moved-from strings are empty, as after any move.
    EXPECT_EQ(tree.view(), u"");
    EXPECT_EQ(tree2.view(), u"");
    EXPECT_EQ(copiedByPointer.capacity(), 10u) << "the placed capacity, without its mark";
    store.gone();
    const std::pair<const StrStoreW *, std::u16string_view> expected[] = {
        {&copied, u"tree text"},   {&copiedByPointer, u"tree text"}, {&copiedExact, u"tree text"},
        {&assigned, u"tree text"}, {&moved, u"tree text"},           {&moveAssigned, u"second"},
        {&emptyMoved, u""},
    };
    for (const auto &[s, text] : expected) {
        EXPECT_EQ(s->view(), text);
        EXPECT_TRUE(s->ownsBlock());
    }
}

TEST(StrStoreWPlaced, RefusedMoveOutKeepsTheStringWhole)
{
    PieceStore store;
    StrStoreW s = placed(store, u"abc");
    {
        mem::FailureScope fail(1);
        EXPECT_THROW(s.appendText(u"defghijklmnop"), EOutOfMemoryError);
    }
    EXPECT_EQ(s.view(), u"abc");
    EXPECT_FALSE(s.ownsBlock());
    s.appendText(u"def");
    EXPECT_EQ(s.view(), u"abcdef");
}

// --- Shared blocks

// Places enough texts for the store to begin sharing.
void warmUp(PieceStore &store)
{
    StrStoreW s(StrStoreW::Capacity{0});
    for (int i = 0; i < 300; ++i) {
        const std::u16string text = u"warm-up " + std::u16string(1, char16_t(u'a' + i % 26)) + char16_t(u'a' + i / 26);
        s.placeShared(store, text.data(), uint32_t(text.size()));
    }
}

TEST(StrStoreWShared, EqualShortTextsShareOneBlock)
{
    PieceStore store;
    StrStoreW early(StrStoreW::Capacity{0});
    early.placeShared(store, u"td", 2);
    EXPECT_FALSE(early.sharesBlock()) << "a store that placed few texts does not share yet";
    warmUp(store);
    StrStoreW a(StrStoreW::Capacity{0}), b(StrStoreW::Capacity{0}), c(StrStoreW::Capacity{0});
    a.placeShared(store, u"class", 5);
    b.placeShared(store, u"class", 5);
    c.placeShared(store, u"clasS", 5);
    EXPECT_TRUE(a.sharesBlock());
    EXPECT_FALSE(a.ownsBlock());
    EXPECT_EQ(a.getString(), b.getString());
    EXPECT_NE(a.getString(), c.getString());
    EXPECT_EQ(b.view(), u"class");
    EXPECT_EQ(c.view(), u"clasS");
    EXPECT_EQ(a.capacity(), 6u);
    // Long texts and empty ones are placed as placeIn places them.
    const std::u16string longText(40, u'x');
    StrStoreW d(StrStoreW::Capacity{0}), e(StrStoreW::Capacity{0});
    d.placeShared(store, longText.data(), uint32_t(longText.size()));
    e.placeShared(store, longText.data(), uint32_t(longText.size()));
    EXPECT_FALSE(d.sharesBlock());
    EXPECT_NE(d.getString(), e.getString());
    StrStoreW empty(u"had text");
    empty.placeShared(store, u"", 0);
    EXPECT_EQ(empty.view(), u"");
    EXPECT_EQ(empty.data(), nullptr);
    // A copy into the store shares the text and keeps its own locations.
    const StrStoreEx first = located(u"c0", {{0, at(3, 9)}});
    const StrStoreEx second = located(u"c0", {{0, at(4, 2)}});
    StrStoreEx firstCopy(first, store), secondCopy(second, store);
    EXPECT_EQ(firstCopy.getString(), secondCopy.getString());
    EXPECT_EQ(lookup(firstCopy, 1, 0), at(3, 10));
    EXPECT_EQ(lookup(secondCopy, 1, 0), at(4, 3));
}

// Every change of a string that shares its block leaves the block, and the other strings
// that share it keep their text.
TEST(StrStoreWShared, ChangesNeverReachTheSharedBlock)
{
    struct Case {
        const char *name;
        void (*change)(StrStoreW &);
        std::u16string_view expected;
    };
    const Case cases[] = {
        {"clear", [](StrStoreW &s) { s.clear(); }, u""},
        {"assign shorter", [](StrStoreW &s) { s = u"x"; }, u"x"},
        {"assign view", [](StrStoreW &s) { s = std::u16string_view(u"ab"); }, u"ab"},
        {"assign string", [](StrStoreW &s) { s = StrStoreW(u"cd"); }, u"cd"},
        {"assign own tail", [](StrStoreW &s) { s.setString(s.getString() + 2); }, u"ass"},
        {"write through data", [](StrStoreW &s) { s.data()[0] = u'g'; }, u"glass"},
        {"replace char", [](StrStoreW &s) { s.replaceChar(u's', u'z'); }, u"clazz"},
        {"capitalize", [](StrStoreW &s) { s.capitalize(0); }, u"Class"},
        {"trim right", [](StrStoreW &s) { s.removeTrailingChar(u's'); }, u"clas"},
        {"truncate", [](StrStoreW &s) { s.truncateAtChar(u'a'); }, u"cl"},
        {"delete range", [](StrStoreW &s) { s.deleteRange(1, 3); }, u"css"},
        {"cut in place", [](StrStoreW &s) { s.getSubStringFromTo(s, 1, 3); }, u"las"},
        {"replace", [](StrStoreW &s) { s.replaceAll(u"ss", u"p"); }, u"clap"},
        {"append nothing", [](StrStoreW &s) { s.appendText(u""); }, u"class"},
        {"append", [](StrStoreW &s) { s.appendChar(u'!'); }, u"class!"},
        {"set length", [](StrStoreW &s) { s.setStringLength(3, u"q"); }, u"qq"},
        {"keep digits", [](StrStoreW &s) { s.keepDigits(); }, u""},
        {"move assign", [](StrStoreW &s) { s = StrStoreW(u"moved in"); }, u"moved in"},
    };
    for (const Case &c : cases) {
        PieceStore store;
        warmUp(store);
        StrStoreW changed(StrStoreW::Capacity{0}), other(StrStoreW::Capacity{0});
        changed.placeShared(store, u"class", 5);
        other.placeShared(store, u"class", 5);
        ASSERT_TRUE(changed.sharesBlock()) << c.name;
        const char16_t *block = other.getString();
        c.change(changed);
        EXPECT_EQ(changed.view(), c.expected) << c.name;
        EXPECT_EQ(other.view(), u"class") << c.name;
        EXPECT_EQ(other.getString(), block) << c.name;
        // The shared text placed again still finds the untouched block.
        StrStoreW again(StrStoreW::Capacity{0});
        again.placeShared(store, u"class", 5);
        EXPECT_EQ(again.getString(), block) << c.name;
        if (!changed.sharesBlock()) {
            store.gone();
            EXPECT_EQ(changed.view(), c.expected) << c.name << ": a text that left the block outlives the store";
        }
    }
}

// At every length that is shared: equal texts share one block whatever lies past their end, and
// a text that differs from another in one unit, wherever it lies, never takes that one's block.
TEST(StrStoreWShared, EveryUnitAndNothingPastTheEndDecides)
{
    PieceStore store;
    warmUp(store);
    for (const uint32_t length : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 12u, 13u, 31u, 32u}) {
        const std::u16string base(length, u'a');
        const std::u16string first = base + u"wxyz", second = base + u"pqrs";
        StrStoreW a(StrStoreW::Capacity{0}), b(StrStoreW::Capacity{0});
        a.placeShared(store, first.data(), length);
        b.placeShared(store, second.data(), length);
        EXPECT_TRUE(b.sharesBlock()) << length;
        EXPECT_EQ(a.getString(), b.getString()) << length;
        // Hundreds of variants per position: many fall in the slot another variant holds.
        StrStoreW s(StrStoreW::Capacity{0});
        for (uint32_t at = 0; at < length; ++at) {
            for (int unit = 0; unit < 300; ++unit) {
                std::u16string text = base;
                text[at] = char16_t(u'b' + unit);
                s.placeShared(store, text.data(), length);
                ASSERT_EQ(s.view(), text) << "length " << length << ", unit " << at;
            }
        }
    }
}

TEST(StrStoreWShared, AStoreThatGaveItsRoomBackSharesNothingOld)
{
    PieceStore store;
    warmUp(store);
    StrStoreW a(StrStoreW::Capacity{0});
    a.placeShared(store, u"title", 5);
    store.gone();
    StrStoreW b(StrStoreW::Capacity{0});
    b.placeShared(store, u"title", 5);
    EXPECT_EQ(b.view(), u"title");
    EXPECT_TRUE(store.holds(b.getString()));
    EXPECT_FALSE(b.sharesBlock()) << "sharing starts over with the store";
}

// A text a record keeps: into the store when there is one (shared once the store shares), else
// into a block of its size; a located text keeps its locations either way.
TEST(StrStoreWShared, SettledTextsGoToTheStoreOrToTheirSize)
{
    PieceStore store;
    warmUp(store);
    StrStoreEx a = located(u"margin", {{0, at(2, 5)}});
    StrStoreEx b = located(u"margin", {{0, at(9, 1)}});
    a.reserve(200);
    a.settle(&store);
    b.settle(&store);
    EXPECT_TRUE(store.holds(a.getString()));
    EXPECT_EQ(a.getString(), b.getString());
    EXPECT_EQ(lookup(a, 2, 0), at(2, 7));
    EXPECT_EQ(lookup(b, 2, 0), at(9, 3));
    b.appendText(u"-top");
    EXPECT_EQ(a.view(), u"margin");
    EXPECT_EQ(b.view(), u"margin-top");

    StrStoreW alone(u"padding");
    alone.reserve(200);
    alone.settle(nullptr);
    EXPECT_TRUE(alone.ownsBlock());
    EXPECT_EQ(alone.capacity(), 8u);
    EXPECT_EQ(alone.view(), u"padding");
    StrStoreW empty(u"");
    empty.settle(&store);
    EXPECT_EQ(empty.view(), u"");
    EXPECT_FALSE(store.holds(empty.getString()));
}

// --- Located strings copied into a store

StrStoreEx multiLine()
{
    StrStoreEx s = located(u"first\nsecond\nthird", {{0, at(4, 7)}, {6, at(5, 1)}, {13, at(6, 1)}});
    s.cursor = 3;
    s.mark = 2;
    return s;
}

TEST(StrStoreExPlaced, CopyIntoAStoreHoldsTextAndEntriesThere)
{
    PieceStore store;
    const StrStoreEx source = multiLine();
    auto *copy = new StrStoreEx(source, store);
    EXPECT_EQ(copy->view(), source.view());
    EXPECT_FALSE(copy->ownsBlock());
    ASSERT_NE(copy->charLocations, nullptr);
    EXPECT_TRUE(copy->charLocations->isInStore());
    EXPECT_TRUE(store.holds(copy->charLocations));
    EXPECT_EQ(copy->charLocations->size(), 2u);
    EXPECT_EQ(copy->charLocations->capacity(), 2u);
    EXPECT_EQ(copy->cursor, 3u);
    EXPECT_EQ(copy->mark, 2);
    EXPECT_EQ(lookup(*copy, 0, 0), at(4, 7));
    EXPECT_EQ(lookup(*copy, 9, 0), at(5, 4));
    EXPECT_EQ(lookup(*copy, 14, 0), at(6, 2));
    // The text, the table and its entries: three pieces, and nothing of the heap.
    EXPECT_EQ(store.pieces(), 3u);
    delete copy;

    // Without locations no table is made; attachments go to the heap.
    StrStoreEx plain{StrStoreW(u"plain")};
    attach(plain, 1, u"attached");
    StrStoreEx plainCopy(plain, store);
    EXPECT_EQ(plainCopy.charLocations, nullptr);
    // Copies squeeze the list, as every copy of a located string does.
    ASSERT_NE(plainCopy.getAttachedString(0), nullptr);
    EXPECT_FALSE(store.holds(plainCopy.getAttachedString(0)));
    EXPECT_EQ(std::u16string_view(plainCopy.getAttachedString(0)), u"attached");
}

TEST(StrStoreExPlaced, EditsMoveEntriesOutAndEndingNeverFrees)
{
    PieceStore store;
    StrStoreEx source = multiLine();
    // A new entry does not fit the exact room: the entries move to the heap, the table stays.
    StrStoreEx grown(source, store);
    grown.setLocationAt(at(9, 9), 3);
    EXPECT_TRUE(grown.charLocations->isInStore());
    EXPECT_FALSE(store.holds(grown.charLocations->begin()));
    EXPECT_EQ(grown.charLocations->size(), 3u);
    EXPECT_EQ(lookup(grown, 4, 0), at(9, 10));
    EXPECT_EQ(lookup(grown, 14, 0), at(6, 2));
    // A replaced entry stays where it is.
    StrStoreEx replaced(source, store);
    const LocationTable::Entry *room = replaced.charLocations->begin();
    replaced.setLocationAt(at(7, 7), 6);
    EXPECT_EQ(replaced.charLocations->begin(), room);
    EXPECT_EQ(lookup(replaced, 7, 0), at(7, 8));
    // A far lookup stores its answer as an entry.
    const std::u16string line(600, u'x');
    StrStoreEx longLine;
    longLine.appendWithLocation(line.data(), line.data() + line.size() - 1, at(2, 1));
    longLine.appendWithLocation(u"y", u"y", at(3, 1));
    StrStoreEx far(longLine, store);
    EXPECT_EQ(lookup(far, 500, 0), at(2, 501));
    EXPECT_EQ(far.charLocations->size(), 2u);
    // Assignment, clearing and appending a located text.
    StrStoreEx assigned(source, store);
    assigned = located(u"ab\ncd", {{0, at(1, 1)}, {3, at(2, 1)}, {4, at(2, 2)}, {5, at(2, 3)}});
    EXPECT_EQ(assigned.charLocations->size(), 3u);
    EXPECT_EQ(lookup(assigned, 5, 0), at(2, 3));
    StrStoreEx cleared(source, store);
    cleared.clear(false);
    EXPECT_EQ(cleared.charLocations, nullptr);
    EXPECT_EQ(cleared.view(), u"");
    StrStoreEx appended(source, store);
    appended.append(located(u"+", {{0, at(8, 8)}}));
    EXPECT_EQ(appended.view(), u"first\nsecond\nthird+");
    EXPECT_EQ(lookup(appended, 18, 0), at(8, 8));
    EXPECT_EQ(lookup(appended, 9, 0), at(5, 4));
}

TEST(StrStoreExPlaced, CopiesAndMovesOutLiveOnWhenTheStoreGoes)
{
    PieceStore store;
    const StrStoreEx source = multiLine();
    StrStoreEx inStore(source, store);
    StrStoreEx copied(inStore);
    StrStoreEx assigned = located(u"z", {{0, at(1, 1)}});
    assigned = inStore;
    StrStoreEx moved;
    moved.moveFrom(inStore);
    EXPECT_EQ(inStore.view(), u"");
    EXPECT_EQ(inStore.charLocations, nullptr);
    store.gone();
    for (StrStoreEx *s : {&copied, &assigned, &moved}) {
        EXPECT_EQ(s->view(), source.view());
        EXPECT_TRUE(s->ownsBlock());
        ASSERT_NE(s->charLocations, nullptr);
        EXPECT_FALSE(s->charLocations->isInStore());
        EXPECT_EQ(lookup(*s, 9, 0), at(5, 4));
        EXPECT_EQ(lookup(*s, 14, 0), at(6, 2));
        s->setLocationAt(at(1, 1), 2);
        EXPECT_EQ(s->charLocations->size(), 3u);
    }
}

} // namespace
} // namespace vtl::test
