/*
 * Exercises a configuration store that keeps its items in six tables, each sorted by name, with a
 * map from item ID to current position beside each table. Most tests build a fresh store, empty or
 * holding the built-in entries, add items through a helper, then check return values, positions
 * and the store's bookkeeping. That bookkeeping recurs throughout: a flag that drops to 0 on a
 * change, a change counter, and name caches that must be forgotten when a table changes. Positions
 * shift as items come and go while IDs stay, so the tests hold on to IDs and look positions up
 * again. Later tests cover data derived from the tables, such as resolved attribute lists,
 * attribute sets and active tag IDs, which has to be built before it is read and rebuilt after it
 * is cleared.
 */
#include "config/CfgNameOrder.h"
#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"
#include "core/Memory.h"
#include "core/Utf.h"
#include "platform/forms/Notifier.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vtl;
using namespace vtl::test;

namespace {

// The label is written into a local text and converted before that text goes out of scope, so
// callers can compare a plain string.
std::string label(const CfgStore &store, int table, int mode, int32_t key)
{
    StrStoreW text;
    return u8(store.getItemLabel(text, table, mode, key));
}

} // namespace

// The string set beforehand must be gone after the reset, which shows that a reset also clears
// state outside the tables. A reset counts as a clean state: unchanged is 1 afterwards although 65
// table positions or fewer were just filled.
TEST(CfgStoreBuiltIns, AResetHoldsTheBuiltInEntries)
{
    auto store = newStore();
    store->setConfigString(0, u"old");
    EXPECT_EQ(store->resetToBuiltIns(), 0);
    EXPECT_EQ(store->unchanged, 1);
    EXPECT_EQ(u8(store->configString[0]), "");
    // Indexed by table number; the last table has no built-in entries.
    const int32_t counts[] = {2, 1, 41, 2, 4, 0};
    for (int t = 0; t < CfgStore::kTables; ++t)
        EXPECT_EQ(store->itemCount[t], counts[t]) << t;

    EXPECT_EQ(store->findTagIndex(u"(everywhere)"), 0);
    EXPECT_EQ(store->findTagIndex(u"(first tag)"), 1);
    EXPECT_EQ(store->getItemType(T2, ById, 24), 22);
    EXPECT_FALSE(store->hasUserTagNames());

    // Every table is in name order; the value types added without an ID got 29 to 40.
    for (int t = 0; t < CfgStore::kTables; ++t) {
        // The comparison is strict, so two built-in entries of one table with equal names would
        // fail too. Starting at 1 lets tables with no item or a single item pass without a
        // comparison.
        for (int32_t p = 1; p < store->itemCount[t]; ++p)
            EXPECT_LT(compareItemNames(store->items[t][p - 1]->name.view(), store->items[t][p]->name.view()), 0);
    }
    // Names in position order, so comparing two iterators into this list compares table positions.
    const std::vector<std::string> values = namesOf(*store, T2);
    auto before = [&](const std::string &a, const std::string &b) {
        return std::find(values.begin(), values.end(), a) < std::find(values.begin(), values.end(), b);
    };
    EXPECT_TRUE(before("(16 color names)", "(alphanum string)"));
    EXPECT_TRUE(before("(int-html5)", "(int-non-neg-html5)"));
    // A name search gives a position, so the ID has to be fetched by position. The 41 value types
    // take IDs 0 to 40, and the twelve added without an ID fill the end of that range.
    EXPECT_EQ(store->getItemId(T2, ByPos, store->findFirstByName(T2, u"(media query list)")), 29);
    EXPECT_EQ(store->getItemId(T2, ByPos, store->findFirstByName(T2, u"(MIME type)")), 40);
    EXPECT_EQ(u8(store->name(T2, ById, 21).view()), "(single alphanum wchar_t)");

    struct Expect {
        int table;
        int32_t id;
        const char *name;
        int32_t type, category, prop0, prop1, prop4;
    } expected[] = {
        {T0, 1, "(first tag)", 2, 0, -1, -1, 0},        {T3, 0, "(all)", 1, -1, -1, -1, 0},
        {T3, 1, "(undefined)", 2, -1, -1, -1, 0},       {T1, 0, "(ignore all)", 1, 0, 4, -1, 0},
        {T2, 16, "(string 3)", 4, 0, 9, 6, 0},          {T2, 25, "(boolean-html5)", 23, 0, 7, 5, 0},
        {T4, 2, "(numeric entities)", 1, 0, -1, -1, 0},
    };
    // Properties that were not set read as -1, and property 2 is unset in each of these entries.
    // Property 4 reads 0 here, so it cannot be tested for "unset" in the same way.
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(u8(store->name(e.table, ById, e.id).view()), e.name);
        EXPECT_EQ(store->getItemType(e.table, ById, e.id), e.type);
        EXPECT_EQ(store->itemAt(e.table, ById, e.id)->category, e.category);
        EXPECT_EQ(store->getTagInt(e.table, ById, e.id, 0), e.prop0);
        EXPECT_EQ(store->getTagInt(e.table, ById, e.id, 1), e.prop1);
        EXPECT_EQ(store->getTagInt(e.table, ById, e.id, 2), -1);
        EXPECT_EQ(store->getTagInt(e.table, ById, e.id, 4), e.prop4);
    }
}

TEST(CfgStoreBuiltIns, AddItemChoosesIdsAndKeepsTheMapInStep)
{
    // A request for ID -1 receives the lowest free ID, whether the hole came from a deletion or
    // from an explicit ID further up. With 0 to 3 added and 2 and 0 deleted, three requests get 0,
    // 2 and then 4. With only 0 and 5 present they get 1, 2 and 3.
    struct Case {
        std::vector<int32_t> explicitIds; // added first, named "n<ID>"
        std::vector<int32_t> deleted;     // then deleted by ID
        std::vector<int32_t> chosen;      // IDs that three -1 requests receive
    } cases[] = {
        {{0, 1, 2}, {}, {3, 4, 5}},
        {{0, 1, 2, 3}, {1}, {1, 4, 5}},
        {{0, 1, 2, 3}, {2, 0}, {0, 2, 4}},
        {{0, 5}, {}, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        auto store = newStore();
        // The name is built from a single character, so this works for IDs 0 to 9.
        for (int32_t id : c.explicitIds)
            ASSERT_EQ(addNamed(*store, T1, u"n" + std::u16string(1, char16_t(u'0' + id)), 0, 0, id), id);
        for (int32_t id : c.deleted)
            ASSERT_TRUE(store->deleteTag(T1, ById, id));
        std::vector<int32_t> chosen;
        for (const char16_t *name : {u"x", u"y", u"z"})
            chosen.push_back(addNamed(*store, T1, name));
        EXPECT_EQ(chosen, c.chosen);
        // Every map entry names the position of the item that has that ID.
        const IntStoreW &map = store->idMap[T1];
        // Positions and IDs drift apart once an ID is reused. In the second case the items end up
        // as n0, n2, n3, x, y, z, and x has taken ID 1, so IDs 0 to 5 must map to positions 0, 3,
        // 1, 2, 4 and 5.
        for (uint32_t id = 0; id < map.count(); ++id) {
            const int32_t p = map.items()[id];
            // A negative entry marks an ID without an item and has no position to check.
            if (p >= 0) {
                EXPECT_EQ(store->items[T1][p]->itemId, int32_t(id));
            }
        }
        EXPECT_EQ(store->unchanged, 0);
    }
}

TEST(CfgStoreBuiltIns, AnAddThatRunsOutOfMemoryLeavesTheTableAsItWas)
{
    // Whichever allocation fails, the table keeps its items and a consistent map; a refused
    // table array is answered with -1, any other refusal with the out-of-memory exception.
    bool sawMinusOne = false;
    // Each pass moves the refused allocation one further along, using a new store so that the
    // outcome of one failure cannot affect the next. The loop ends with the first pass in which
    // the add gets through.
    for (int skip = 0;; ++skip) {
        auto store = newStore();
        addNamed(*store, T1, u"zz");
        store->unchanged = 1;
        // Neither a valid ID nor the -1 of a refused add, so an exception, which leaves it at -2,
        // can be told from a returned -1.
        int32_t id = -2;
        try {
            // The refusal ends with the try block, so the checks and the second add below can
            // allocate normally.
            mem::FailureScope refuse(1, skip);
            id = addNamed(*store, T1, u"b");
        } catch (const EOutOfMemoryError &) {
        }
        if (id >= 0) {
            EXPECT_EQ(namesOf(*store, T1), (std::vector<std::string>{"b", "zz"}));
            break;
        }
        // Only some of the failing allocations lead to -1, so the result is gathered over all
        // passes and checked after the loop.
        sawMinusOne |= id == -1;
        EXPECT_EQ(namesOf(*store, T1), std::vector<std::string>{"zz"}) << skip;
        // "zz" must still be found at position 0 under ID 0. If "b" had been half inserted, "zz"
        // would have moved to position 1, because "b" sorts before it.
        EXPECT_EQ(store->idMap[T1][0], 0) << skip;
        EXPECT_EQ(store->unchanged, 1) << skip;
        // The ID that was to be given stays free for the next item; a negative request is
        // treated as -1.
        EXPECT_EQ(addNamed(*store, T1, u"b", 0, 0, -7), 1) << skip;
        EXPECT_EQ(store->findFirstByName(T1, u"b"), 0) << skip;
        // Bounds the loop in case the add keeps failing for a reason other than the refused
        // allocation.
        ASSERT_LT(skip, 50);
    }
    EXPECT_TRUE(sawMinusOne);
}

// Names that differ only in case count as equal, and the ID then decides the order. "TD" is added
// first but has ID 12, so "td" with ID 7 comes before it: a, b, td, TD take positions 0 to 3, and
// each spelling is answered with 2.
TEST(CfgStoreBuiltIns, EqualNamesOrderByIdAndLookupsAnswerTheFirst)
{
    auto store = newStore();
    addNamed(*store, T0, u"b");
    addNamed(*store, T0, u"TD", 1, 0, 12);
    addNamed(*store, T0, u"td", 1, 0, 7);
    addNamed(*store, T0, u"a");
    EXPECT_EQ(namesOf(*store, T0), (std::vector<std::string>{"a", "b", "td", "TD"}));
    for (const char16_t *spelling : {u"td", u"TD", u"Td"}) {
        EXPECT_EQ(store->findTagIndex(spelling), 2);
        EXPECT_EQ(store->findFirstByName(T0, spelling), 2);
    }
    // The cache is keyed by the spelling as it was asked, not by a folded form, so three spellings
    // of one name make three entries.
    EXPECT_EQ(store->nameCaches[CfgStore::kTagNames].size(), 3u);
    // A second lookup is answered from the cache.
    store->nameCaches[CfgStore::kTagNames][u"td"] = 99;
    // The planted 99 is no position in this table, so getting it back proves that no search was
    // made.
    EXPECT_EQ(store->findTagIndex(u"td"), 99);

    EXPECT_EQ(store->findTagIndex(u"video"), -1);
    // A miss is remembered as -1. The add that follows must therefore drop the cache, or "video"
    // would stay unknown; the planted 99 for "td" has to vanish with it.
    EXPECT_EQ(store->nameCaches[CfgStore::kTagNames].at(u"video"), -1);
    addNamed(*store, T0, u"video");
    EXPECT_EQ(store->findTagIndex(u"video"), 4);
    EXPECT_EQ(store->findTagIndex(u"td"), 2);
}

TEST(CfgStoreItems, NameLookupsOfEveryTableAnswerAsTheSearchDoesAfterEachChange)
{
    // Each table keeps the answers of its own names: a cached answer must be the one the search
    // gives, for spellings that differ in case, that only the collator takes as equal (a soft
    // hyphen is ignorable) and that name nothing, and must follow every change of the tables.
    auto store = newStore();
    // The ID is kept because later adds and deletes move the item's position.
    const int32_t hrefId = addNamed(*store, T1, u"href");
    addNamed(*store, T1, u"HREF");
    addNamed(*store, T1, u"alt");
    addNamed(*store, T4, u"amp");
    addNamed(*store, T4, u"AMP");
    addNamed(*store, T0, u"td");
    // Longer than any name kept: it is searched for each time.
    const std::u16string longName(60, u'd');
    addNamed(*store, T1, longName);
    struct Case {
        int table;
        std::u16string name;
    };
    const std::vector<Case> cases = {
        {T1, u"href"},  {T1, u"HREF"},
        {T1, u"hReF"},  {T1, u"hr\u00ADef"},
        {T1, u"alt"},   {T1, u"src"},
        {T4, u"amp"},   {T4, u"Amp"},
        {T4, u"lt"},    {T0, u"td"},
        {T0, u"TD"},    {T0, u"href"},
        {T1, longName}, {T1, std::u16string(60, u'D')},
    };
    // Emptying the caches first forces a real search, which makes this answer the reference for
    // the cached ones.
    auto searched = [&](const Case &c) {
        store->forgetNames();
        return store->findFirstByName(c.table, c.name);
    };
    // Gathers the searched answers, empties the caches again, since the last search left its own
    // answer behind, and then asks everything twice. Round 0 fills the caches and round 1 reads
    // them. Asking all cases in one go also shows up an answer that leaks from one table or
    // spelling to another.
    auto expectCachedAsSearched = [&](const char *stage) {
        std::vector<int32_t> expected;
        for (const Case &c : cases)
            expected.push_back(searched(c));
        store->forgetNames();
        for (int round = 0; round < 2; ++round)
            for (size_t i = 0; i < cases.size(); ++i)
                EXPECT_EQ(store->findFirstByName(cases[i].table, cases[i].name), expected[i])
                    << stage << " " << u8(cases[i].name) << " round " << round;
        return expected;
    };
    const std::vector<int32_t> before = expectCachedAsSearched("loaded");
    // Indexes follow the case list: 0, 2 and 3 are spellings of "href" in T1, 5 is "src", 8 is
    // "lt", and 11 is "href" asked of the tag table, where no such item exists.
    EXPECT_EQ(before[0], before[2]);
    EXPECT_EQ(before[0], before[3]);
    EXPECT_EQ(before[5], -1);
    EXPECT_EQ(before[8], -1);
    EXPECT_EQ(before[11], -1);
    // The same name in another table is another question.
    EXPECT_NE(before[9], -1);
    EXPECT_NE(before[12], -1);
    EXPECT_EQ(before[12], before[13]);

    // Answers cached before a change are not given after it.
    const uint64_t count = store->changeCount;
    addNamed(*store, T1, u"src");
    addNamed(*store, T4, u"lt");
    EXPECT_GT(store->changeCount, count);
    const std::vector<int32_t> added = expectCachedAsSearched("added");
    EXPECT_NE(added[5], -1);
    EXPECT_NE(added[8], -1);
    // With the first of the two equal names gone, the same spellings must lead to the remaining
    // "HREF" rather than to the old position or to nothing.
    ASSERT_TRUE(store->deleteTag(T1, ById, hrefId));
    const std::vector<int32_t> deleted = expectCachedAsSearched("deleted");
    EXPECT_NE(deleted[0], -1);
    EXPECT_EQ(u8(store->name(T1, ByPos, deleted[2]).view()), "HREF");
    // Clearing has to drop the cached answers as well, otherwise names of removed items would
    // still give positions.
    store->clear(0, true);
    for (const Case &c : cases)
        EXPECT_EQ(store->findFirstByName(c.table, c.name), -1) << u8(c.name);
}

TEST(CfgStoreItems, TheTagNameCacheStaysBoundedAndRight)
{
    // Names that lead nowhere are kept too; a flood of them must neither grow the cache without
    // end nor cost a known name its answer.
    auto store = newStore();
    addNamed(*store, T0, u"b");
    addNamed(*store, T0, u"td");
    constexpr int kNames = 20000;
    for (int i = 0; i < kNames; ++i) {
        const std::u16string name = u"x-" + fromUtf8(std::to_string(i));
        ASSERT_EQ(store->findTagIndex(name), -1) << i;
        // Asking for a known name at 21 points during the flood checks it at different fill
        // levels, including after entries have been dropped to stay within the bound.
        if (i % 997 == 0) {
            ASSERT_EQ(store->findTagIndex(u"TD"), 1) << i;
        }
    }
    // Checks that there is a bound without fixing its size, so the limit can be tuned without
    // touching this test.
    EXPECT_LT(store->nameCaches[CfgStore::kTagNames].size(), size_t(kNames));
    EXPECT_EQ(store->findTagIndex(u"b"), 0);
    EXPECT_EQ(store->findTagIndex(u"td"), 1);
}

TEST(CfgStoreItems, KeysThatNameNoItemGiveEachAccessorsOwnAnswer)
{
    // The built-in attribute has ID 0, so "gone" gets 1 and "kept" gets 2. Deleting "gone" leaves
    // a hole inside the map, which is answered quietly, whereas an ID at or beyond the map's end
    // raises. The two items left have positions 0 and 1, so position 3 is past the end.
    auto store = builtInStore();
    const int32_t gap = addNamed(*store, T1, u"gone");
    addNamed(*store, T1, u"kept");
    ASSERT_TRUE(store->deleteTag(T1, ById, gap)); // its map entry is -1 now
    store->unchanged = 1;
    const int32_t beyond = static_cast<int32_t>(store->idMap[T1].count());

    struct Key {
        const char *what;
        int table, mode;
        int32_t key;
        bool raises; // mode 0 with an ID at or beyond the map
    } keys[] = {
        {"mode 0, ID of no item", T1, ById, gap, false},
        {"mode 0, beyond the map", T1, ById, beyond, true},
        {"mode 1, past the end", T1, ByPos, 3, false},
        {"mode 1, -1", T1, ByPos, -1, false},
        {"mode 2", T1, 2, 0, false},
        {"table 6", 6, ById, 0, false},
    };
    const std::string bad = "int &IntStoreW::operator[]: bad index";
    for (const Key &k : keys) {
        SCOPED_TRACE(k.what);
        // Turns a returned value and a raised message into the same kind of string, so one
        // comparison covers both outcomes.
        auto answer = [&](const std::function<std::string()> &f) {
            try {
                return f();
            } catch (const Exception &e) {
                return u8(e.message());
            }
        };
        const std::string none = k.raises ? bad : "";
        EXPECT_EQ(answer([&] { return std::to_string(store->getTagInt(k.table, k.mode, k.key, 0)); }),
                  k.raises ? bad : "-1");
        EXPECT_EQ(answer([&] { return std::to_string(store->setTagInt(k.table, k.mode, k.key, 0, 1)); }),
                  k.raises ? bad : "0");
        EXPECT_EQ(answer([&] { return std::string(store->getTagString(k.table, k.mode, k.key, 0) ? "text" : "null"); }),
                  k.raises ? bad : "null");
        EXPECT_EQ(answer([&] { return std::to_string(store->SetTagStringStore(k.table, k.mode, k.key, 0, u"x")); }),
                  k.raises ? bad : "0");
        // The brackets show that an empty name was returned, as opposed to an exception with an
        // empty message.
        EXPECT_EQ(answer([&] { return "[" + u8(store->name(k.table, k.mode, k.key).view()) + "]"; }),
                  k.raises ? bad : "[]");
        EXPECT_EQ(answer([&] { return std::to_string(store->getItemType(k.table, k.mode, k.key)); }),
                  k.raises ? bad : "-1");
        EXPECT_EQ(answer([&] { return std::to_string(store->getItemListCount(k.table, k.mode, k.key, 0)); }),
                  k.raises ? bad : "-1");
        // Refused setters must not mark the store as changed.
        EXPECT_EQ(store->unchanged, 1);
    }

    // Negative keys: the getters answer before the map is read; getItemId reads mode 2 by position.
    EXPECT_EQ(store->getTagInt(T1, ById, -1, 0), -1);
    EXPECT_EQ(store->getTagString(T1, ById, -1, 0), nullptr);
    EXPECT_EQ(store->getItemType(T1, ById, -1), -1);
    // Unlike the getters above, getItemId and setTagInt go to the map with a negative ID and
    // raise. By position, -1 is answered with -1.
    EXPECT_EQ(messageOf([&] { store->getItemId(T1, ById, -1); }), bad);
    EXPECT_EQ(messageOf([&] { store->setTagInt(T1, ById, -1, 0, 1); }), bad);
    EXPECT_EQ(store->getItemId(T1, ByPos, -1), -1);
    EXPECT_EQ(store->getItemId(T1, 2, 0), store->getItemId(T1, ByPos, 0));
    // The item exists, but slot 4 lies past its last text slot. Reading such a slot gives null,
    // while writing to it raises.
    EXPECT_EQ(store->getTagString(T1, ById, 0, 4), nullptr);
}

TEST(CfgStoreItems, SettersMarkTheStoreChangedOnlyWhenTheyChangeSomething)
{
    auto store = builtInStore();
    const int32_t id = addNamed(*store, T0, u"p");
    store->unchanged = 1;
    // The value -1 is refused, and so is a property number out of range; both return 0 and leave
    // the store unmarked.
    EXPECT_EQ(store->setTagInt(T0, ById, id, 3, -1), 0);
    EXPECT_EQ(store->setTagInt(T0, ById, id, 50, 1), 0);
    EXPECT_EQ(store->unchanged, 1);
    EXPECT_EQ(store->setTagInt(T0, ById, id, 3, 0), 1);
    EXPECT_EQ(store->unchanged, 0);
    store->unchanged = 1;
    // Writing the value that is already there still marks the store as changed, because setTagInt
    // does not compare old and new.
    EXPECT_EQ(store->setTagInt(T0, ById, id, 3, 0), 1);
    EXPECT_EQ(store->unchanged, 0);
    EXPECT_EQ(store->getTagInt(T0, ById, id, 3), 0);

    store->unchanged = 1;
    // An empty text for a slot of a new item is accepted with 1 but does not count as a change,
    // unlike the text with content that follows.
    EXPECT_EQ(store->SetTagStringStore(T0, ById, id, 1, u""), 1);
    EXPECT_EQ(store->unchanged, 1);
    EXPECT_EQ(store->SetTagStringStore(T0, ById, id, 1, u"$a=1;"), 1);
    EXPECT_EQ(store->unchanged, 0);
    EXPECT_EQ(u8(store->getTagString(T0, ById, id, 1)), "$a=1;");
}

// What is derived from the store holds while its change count stays: a refused change leaves
// the count, every change and a clear move it on.
TEST(CfgStoreItems, TheChangeCountMovesWithEveryChange)
{
    auto store = builtInStore();
    const int32_t id = addNamed(*store, T0, u"p");
    struct Step {
        const char *what;
        bool moves;
        std::function<void()> run;
    };
    // The steps run in this order on one store, so each starts from what the earlier ones left.
    // Clearing comes last because it removes the item the others work on.
    const Step steps[] = {
        {"refused property", false, [&] { store->setTagInt(T0, ById, id, 3, -1); }},
        {"property", true, [&] { store->setTagInt(T0, ById, id, 3, 2); }},
        {"category", true, [&] { store->setItemCategory(T0, ById, id, 0); }},
        {"list", true, [&] { store->addItemListValue(T0, ById, id, 2, 5, nullptr); }},
        {"item", true, [&] { addNamed(*store, T1, u"title"); }},
        {"clear", true, [&] { store->clear(0, true); }},
    };
    for (const Step &step : steps) {
        const uint64_t before = store->changeCount;
        step.run();
        // Only the direction is checked: one change may raise the count by more than one, so users
        // of the count should test for a difference and not for a step of one.
        EXPECT_EQ(store->changeCount > before, step.moves) << step.what;
    }
}

TEST(CfgStoreItems, SetTagStringStoreReportsAMissingTextOrABadSlot)
{
    // Has to exist before the first call that reports something, so that both notices are
    // collected.
    NoticeCapture capture;
    auto store = builtInStore();
    const int32_t id = addNamed(*store, T0, u"p");
    store->SetTagStringStore(T0, ById, id, 2, u"end");
    store->unchanged = 1;
    // A null text is reported, yet the call returns 1 and the slot that held "end" reads as empty
    // afterwards; unchanged keeps its value. A bad slot is reported with the same notice and
    // raises as well, which makes two notices in all.
    EXPECT_EQ(store->SetTagStringStore(T0, ById, id, 2, nullptr), 1);
    EXPECT_EQ(u8(store->getTagString(T0, ById, id, 2)), "");
    EXPECT_EQ(store->unchanged, 1);
    EXPECT_EQ(messageOf([&] { store->SetTagStringStore(T0, ById, id, 4, u"x"); }),
              "TagStoreW::setStringStore(): index too big");
    const auto notices = capture.notices();
    ASSERT_EQ(notices.size(), 2u);
    for (const Notice &n : notices) {
        EXPECT_EQ(u8(n.caption), "Vantrel Error");
        EXPECT_EQ(u8(n.text), "Error!\n\nVantrel CfgStore class error in function or function call for "
                              "SetTagStringStore(): TagStoreW::getStringStore() failed");
        EXPECT_EQ(n.type, 0x10010u);
    }
    // The code passed in comes back unchanged, so a caller can report and return in one statement.
    // The call stands after the count because it is not one of the two expected notices.
    EXPECT_EQ(store->reportError(-9, u"f", u"m"), -9);
}

TEST(CfgStoreItems, NameRaisesForAValidPositionWithoutItem)
{
    auto store = newStore();
    addNamed(*store, T4, u"amp");
    // The item is set aside while its place is null and put back afterwards, so the table is whole
    // again before the store is destroyed.
    TagStoreW *held = store->items[T4][0];
    store->items[T4][0] = nullptr;
    EXPECT_EQ(messageOf([&] { store->name(T4, ByPos, 0); }), "CfgStore::name(): 2011032201");
    store->items[T4][0] = held;
}

TEST(CfgStoreItems, ListsOfTagNamesAreBroughtUpToDateBeforeTheyAreRead)
{
    auto store = builtInStore();
    const int32_t href = addNamed(*store, T1, u"href");
    const int32_t alt = addNamed(*store, T1, u"alt");
    const int32_t tag = addNamed(*store, T0, u"img");
    store->addItemListValue(T0, ById, tag, 2, href, nullptr);
    store->addItemListValue(T0, ById, tag, 2, alt, nullptr);
    // Property 5 tells whether list 3 has been resolved. It is 0 until list 3 is first read; that
    // read builds the list from list 2, orders it and sets the property to 1. Here list 2 holds
    // href, alt in the order they were added, and list 3 comes out as alt, href.
    EXPECT_EQ(store->getTagInt(T0, ById, tag, 5), 0);
    EXPECT_EQ(store->getItemListCount(T0, ById, tag, 3), 2);
    EXPECT_EQ(store->getItemListValue(T0, ById, tag, 3, 0), alt); // by the attributes' positions
    EXPECT_EQ(store->getItemListValue(T0, ById, tag, 3, 1), href);
    // An index past the end or below zero is answered with -1 and does not raise.
    EXPECT_EQ(store->getItemListValue(T0, ById, tag, 3, 2), -1);
    EXPECT_EQ(store->getItemListValue(T0, ById, tag, 3, -1), -1);
    EXPECT_EQ(store->getTagInt(T0, ById, tag, 5), 1);
    // Another list is read as it stands.
    EXPECT_EQ(store->getItemListCount(T0, ById, tag, 2), 2);
}

TEST(CfgStoreItems, TagCategoryContainsLooksAtEveryItemOfTheName)
{
    auto store = builtInStore();
    const int32_t html4 = addNamed(*store, T3, u"HTML 4 tags", 0);
    const int32_t mobile = addNamed(*store, T3, u"Mobile", 0);
    addNamed(*store, T0, u"p", html4);
    addNamed(*store, T0, u"P", mobile);
    addNamed(*store, T0, u"q", mobile);
    // With position -1 the name is looked up and each item of that name is tried; the text may be
    // any part of the category name but must match in case. The table holds the two built-ins,
    // then "p" at 2 and "P" at 3. Starting from 3 passes over "p", so "HTML" is no longer found
    // there while "Mob" still is.
    struct Case {
        const char16_t *tag, *text;
        int32_t position;
        bool expected;
    } cases[] = {
        {u"p", u"Mob", -1, true}, {u"p", u"HTML", -1, true},     {u"p", u"mob", -1, false}, {u"p", u"Print", -1, false},
        {u"", u"Mob", -1, false}, {u"video", u"Mob", -1, false}, {u"p", u"Mob", 3, true},   {u"p", u"HTML", 3, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(store->tagCategoryContains(StrStoreW(c.tag), c.text, c.position), c.expected)
            << u8(c.tag) << " " << u8(c.text) << " " << c.position;
}

TEST(CfgStoreItems, KnownAttributeNames)
{
    auto store = builtInStore();
    addNamed(*store, T1, u"href");
    addNamed(*store, T1, u"data-");
    // Ordinary names match regardless of case. An item named "data-" makes every name with that
    // prefix known, whereas the two "submit-" names are known although no such item was added;
    // "submit" alone is not.
    struct Case {
        const char16_t *name;
        bool known;
    } cases[] = {
        {u"HREF", true},           {u"data-x", true},       {u"DATA-toggle", true}, {u"data-", true},
        {u"submit-SUCCESS", true}, {u"submit-error", true}, {u"submit", false},     {u"", false},
        {u"src", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(store->isKnownAttributeName(StrStoreW(c.name)), c.known) << u8(c.name);
    // Without the "data-" item the prefix means nothing, not even for the name itself.
    auto bare = builtInStore();
    EXPECT_FALSE(bare->isKnownAttributeName(StrStoreW(u"data-")));
}

TEST(CfgStoreItems, ListContainsNameComparesWholeNamesExactly)
{
    auto store = builtInStore();
    const int32_t href = addNamed(*store, T1, u"href");
    const int32_t lang = addNamed(*store, T1, u"lang");
    const IntStoreW ids = intList({lang, href});
    EXPECT_TRUE(store->listContainsName(T1, ids, u"href", 4));
    // The last argument is the length to read, so "hreflang" with 4 is compared as "href". The
    // whole stored name must match: "hre" with 3 fails although it is a prefix, and the comparison
    // is exact in case.
    EXPECT_TRUE(store->listContainsName(T1, ids, u"hreflang", 4));
    EXPECT_FALSE(store->listContainsName(T1, ids, u"HREF", 4));
    EXPECT_FALSE(store->listContainsName(T1, ids, u"hre", 3));
    EXPECT_FALSE(store->listContainsName(T1, intList({}), u"href", 4));
    EXPECT_EQ(messageOf([&] { store->listContainsName(T1, intList({500}), u"href", 4); }),
              "int &IntStoreW::operator[]: bad index");
}

TEST(CfgStoreItems, AttributeSetsAreBuiltOnceFromTheResolvedList)
{
    auto store = builtInStore();
    const int32_t href = addNamed(*store, T1, u"href");
    const int32_t alt = addNamed(*store, T1, u"alt");
    const int32_t title = addNamed(*store, T1, u"title");
    // An item of the group type stands for the attributes in its list 0. A tag that lists "core"
    // therefore gets "title" in its attribute set and not "core" itself.
    const int32_t core = addNamed(*store, T1, u"core", 1, CfgStore::kGroupType);
    // Property 0 with the value 3 is what makes "alt" a required attribute; it shows up below as a
    // flag on the set for "img".
    store->setTagInt(T1, ById, alt, 0, 3);
    store->addItemListValue(T1, ById, core, 0, title, nullptr);
    const int32_t a = addNamed(*store, T0, u"a");
    const int32_t img = addNamed(*store, T0, u"img");
    const int32_t br = addNamed(*store, T0, u"br");
    store->addItemListValue(T0, ById, a, 2, href, nullptr);
    store->addItemListValue(T0, ById, a, 2, core, nullptr);
    store->addItemListValue(T0, ById, img, 2, alt, nullptr);
    store->addItemListValue(T0, ById, img, 2, 0, nullptr); // "(ignore all)"

    TagAttributeSet *set = store->getTagAttributeSet(a);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->count(), 2u);
    EXPECT_EQ(u8(set->attributes.items[0]->name.view()), "href");
    EXPECT_EQ(u8(set->attributes.items[1]->name.view()), "title");
    EXPECT_EQ(set->flags, 0);
    EXPECT_EQ(set->empty, 0);
    // The same pointer comes back, so the set is kept after the first build.
    EXPECT_EQ(store->getTagAttributeSet(a), set);

    EXPECT_EQ(store->getTagAttributeSet(img)->flags, TagAttributeSet::kHasIgnoreAll | TagAttributeSet::kHasRequired);
    // A tag without attributes still gets a set, one marked as empty, and not a null pointer.
    TagAttributeSet *none = store->getTagAttributeSet(br);
    EXPECT_EQ(none->count(), 0u);
    EXPECT_EQ(none->empty, 1);

    // An ID that names no attribute is passed over; an ID beyond the map raises.
    const int32_t gone = addNamed(*store, T1, u"gone");
    store->deleteTag(T1, ById, gone);
    // Writes the resolved list directly, which takes a position and not an ID. Property 5 must
    // then be set to 1, or the list would be rebuilt from list 2 and lose these values, and the
    // kept sets must be cleared, or the old empty set for "br" would be returned. Of the two IDs,
    // only "alt" still has an item, so the count is 1.
    store->items[T0][store->findTagIndex(u"br")]->intList[3] = intList({alt, gone});
    store->setTagInt(T0, ById, br, 5, 1);
    store->clearTagAttributeSets();
    EXPECT_EQ(store->getTagAttributeSet(br)->count(), 1u);
    store->items[T0][store->findTagIndex(u"br")]->intList[3] = intList({alt, 900});
    store->clearTagAttributeSets();
    EXPECT_EQ(messageOf([&] { store->getTagAttributeSet(br); }), "int &IntStoreW::operator[]: bad index");
    EXPECT_EQ(messageOf([&] { store->getTagAttributeSet(900); }), "int &IntStoreW::operator[]: bad index");
}

TEST(CfgStoreItems, FlagsAreCategoryIdsKeptInCategoryOrder)
{
    auto store = builtInStore();
    // "Zeta" is added first and so has the lower ID. The expected order of 0, alpha, zeta is thus
    // by name and cannot come from sorting the IDs.
    const int32_t zeta = addNamed(*store, T3, u"Zeta", 0);
    const int32_t alpha = addNamed(*store, T3, u"Alpha", 0);
    const int32_t gone = addNamed(*store, T3, u"Gone", 0);
    store->deleteTag(T3, ById, gone);
    store->unchanged = 1;

    EXPECT_TRUE(store->setFlag(zeta, &compareCategoryIds));
    EXPECT_TRUE(store->setFlag(alpha, &compareCategoryIds));
    EXPECT_TRUE(store->setFlag(0, &compareCategoryIds));
    EXPECT_EQ(values(store->flagNumbers), (std::vector<int32_t>{0, alpha, zeta}));
    EXPECT_EQ(store->unchanged, 0);
    store->unchanged = 1;
    // Setting a flag that is already set succeeds, but adds no duplicate and is not a change.
    EXPECT_TRUE(store->setFlag(zeta, &compareCategoryIds));
    EXPECT_EQ(store->unchanged, 1);
    EXPECT_EQ(store->flagNumbers.count(), 3u);
    // A deleted category inside the map is refused with false; an ID beyond the map raises
    // instead.
    EXPECT_FALSE(store->setFlag(gone, &compareCategoryIds));
    EXPECT_EQ(messageOf([&] { store->setFlag(9000, &compareCategoryIds); }), "int &IntStoreW::operator[]: bad index");

    EXPECT_TRUE(store->clearFlag(alpha, &compareCategoryIds));
    EXPECT_FALSE(store->isFlagSet(alpha));
    EXPECT_TRUE(store->isFlagSet(zeta));
    EXPECT_EQ(store->unchanged, 0);
    store->unchanged = 1;
    // False here means there was nothing to clear, and the store stays unmarked.
    EXPECT_FALSE(store->clearFlag(alpha, &compareCategoryIds));
    EXPECT_EQ(store->unchanged, 1);
}

TEST(CfgStoreItems, NumberedTexts)
{
    CfgStore store(nullptr, nullptr);
    // Two number ranges share one array: 1 to 180 go to slots 0 to 179, and 600 to 659 follow at
    // 180 to 239. So 659 becomes 659 - 420 = 239. Numbers on either side of the ranges are ignored
    // when set and read as null.
    struct Case {
        int32_t number;
        int slot; // -1: not stored
    } cases[] = {{1, 0}, {180, 179}, {600, 180}, {659, 239}, {0, -1}, {181, -1}, {599, -1}, {660, -1}, {-5, -1}};
    for (const Case &c : cases) {
        const std::u16string text = u"flag " + std::u16string(1, char16_t(u'A' + (c.number & 15)));
        store.setNumberedText(c.number, text.c_str());
        const StrStoreW *read = store.getNumberedText(c.number);
        if (c.slot < 0) {
            EXPECT_EQ(read, nullptr) << c.number;
            continue;
        }
        ASSERT_NE(read, nullptr) << c.number;
        EXPECT_EQ(read, store.numberedTexts.at(uint32_t(c.slot))) << c.number;
        EXPECT_EQ(u8(*read), u8(text));
    }
    // A number within range that was not set also reads as null, so null alone does not tell a bad
    // number from an empty slot.
    EXPECT_EQ(store.getNumberedText(2), nullptr);
    store.setNumberedText(1, u"again");
    EXPECT_EQ(u8(*store.getNumberedText(1)), "again");
    // Storing numbered texts does not mark the store as changed.
    EXPECT_EQ(store.unchanged, 1);
}

TEST(CfgStoreItems, CollectionsForTheEditorsReports)
{
    auto store = builtInStore();
    const int32_t user = addNamed(*store, T3, u"User", 0);
    const int32_t href = addNamed(*store, T1, u"href", user);
    const int32_t lost = addNamed(*store, T1, u"lost", 1);
    const int32_t group = addNamed(*store, T1, u"grp", 1, CfgStore::kGroupType);
    const int32_t a = addNamed(*store, T0, u"a", user);
    const int32_t b = addNamed(*store, T0, u"b", 1);
    store->addItemListValue(T0, ById, a, 2, href, nullptr);
    store->addItemListValue(T0, ById, b, 2, href, nullptr);
    store->addItemListValue(T0, ById, b, 2, href, nullptr);
    store->addItemListValue(T1, ById, group, 0, href, nullptr);

    // The tag and group collectors add to the list they are given and skip IDs already in it. "b"
    // is there beforehand and lists href twice, yet appears once, ahead of "a".
    IntStoreW list = intList({b});
    EXPECT_EQ(values(store->collectTagsWithAttribute(href, list)), (std::vector<int32_t>{b, a}));
    IntStoreW groups;
    EXPECT_EQ(values(store->collectGroupsWithAttribute(href, groups)), std::vector<int32_t>{group});
    // "lost" is in no group; the group shown is the one left from the call before.
    EXPECT_EQ(values(store->collectGroupsWithAttribute(lost, groups)), std::vector<int32_t>{group});

    // This collector empties its list first, so 42 disappears. Category 1 is the built-in
    // "(undefined)". The group has that category too but is left out, so only "lost" remains.
    IntStoreW undefined = intList({42});
    EXPECT_EQ(values(store->collectItemsWithUndefinedCategory(undefined, T1)), std::vector<int32_t>{lost});
    EXPECT_EQ(values(store->collectItemsWithUndefinedCategory(undefined, T0)), std::vector<int32_t>{b});

    // In table order: "(everywhere)", "(first tag)", then "a" and "b" which have attributes.
    EXPECT_EQ(values(store->collectItemsWithEmptyList(T0, 2)), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(values(store->collectItemsWithEmptyList(T0, 3)), (std::vector<int32_t>{0, 1}));
    // Asking about list 3 resolves the lists on the way, which the property now shows.
    EXPECT_EQ(store->getTagInt(T0, ById, a, 5), 1);
}

TEST(CfgStoreItems, LabelsAndTheirIds)
{
    auto store = newStore();
    addNamed(*store, T1, u"core", 0, CfgStore::kGroupType, 12);
    addNamed(*store, T1, u"href", 0, 0, 3);
    addNamed(*store, T0, u"table", 0, 0, 7);
    addNamed(*store, T0, u"wide", 0, 100, 9); // type 100 is a group only among attributes
    // The ID is padded to four characters, sign included, which is why a key without an item gives
    // an empty name and -001.
    EXPECT_EQ(label(*store, T1, ById, 12), "core (0012) GROUP");
    EXPECT_EQ(label(*store, T0, ById, 7), "table (0007)");
    EXPECT_EQ(label(*store, T0, ById, 9), "wide (0009)");
    EXPECT_EQ(label(*store, T0, ByPos, 5), " (-001)");

    StrStoreW text(u"old");
    // The text's old content is replaced, and the last argument decides between a comma with a
    // space and a space alone. An empty list gives an empty text.
    EXPECT_EQ(u8(store->formatItemNameList(text, T1, intList({3, 12}), 1)), "href (0003), core (0012) GROUP");
    EXPECT_EQ(u8(store->formatItemNameList(text, T1, intList({3, 12}), 0)), "href (0003) core (0012) GROUP");
    EXPECT_EQ(u8(store->formatItemNameList(text, T1, intList({}), 1)), "");

    char16_t buffer[64];
    EXPECT_EQ(u8(store->formatItemLabel(buffer, 64, T1, ById, 12)), "core (0012) GROUP");
    EXPECT_EQ(CfgStore::parseItemLabelId(buffer), 12);
    // The size includes the terminator, so 6 leaves room for five characters of the label.
    EXPECT_EQ(u8(store->formatItemLabel(buffer, 6, T1, ById, 12)), "core ");

    // The number is read after the last opening parenthesis, so "f(x) (0007)" gives 7. A
    // parenthesis at the very start does not count, and text that is no number reads as 0. The
    // answer -1 can mean either that no ID was found or that the label really held -001.
    struct Case {
        const char16_t *text;
        int32_t id;
    } cases[] = {
        {u"table (0042)", 42},   {u"core (0005) GROUP", 5}, {u"f(x) (0007)", 7}, {u" (-001)", -1},
        {u"no parenthesis", -1}, {u"(0003)", -1},           {u"name (abc)", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CfgStore::parseItemLabelId(c.text), c.id) << u8(c.text);
}

TEST(CfgStoreItems, FileNameText)
{
    auto store = newStore();
    // Flag 1 cuts the path, after a backslash or after a drive's colon; flag 2 keeps it. Without a
    // file the flags choose the wording instead: a full sentence for 0, nothing for 1 and a short
    // text for 3.
    struct Case {
        const char16_t *fileName;
        uint32_t flags;
        const char *expected;
    } cases[] = {
        {nullptr, 0, "(no configuration file loaded)"},
        {nullptr, 1, ""},
        {nullptr, 3, "no filename"},
        {u"C:\\data\\qorvelV200.cfg", 1, "qorvelV200.cfg"},
        {u"C:qorvel.cfg", 1, "qorvel.cfg"},
        {u"plain.cfg", 1, "plain.cfg"},
        {u"C:\\data\\qorvelV200.cfg", 2, "C:\\data\\qorvelV200.cfg"},
    };
    for (const Case &c : cases) {
        // A store without a file holds the kNoFileName marker, so the null of the table is
        // translated here.
        store->fileName = c.fileName ? c.fileName : CfgStore::kNoFileName;
        StrStoreW text(u"old");
        EXPECT_EQ(u8(store->getFileNameText(text, c.flags)), c.expected) << c.flags;
    }
}

TEST(CfgStoreItems, HookLookupsTakeTheFirstMatchingEntry)
{
    auto store = newStore();
    auto tagHook = [](std::u16string_view tag, std::u16string_view function) {
        auto *entry = new TagHookEntry(StrStoreW(tag));
        StrStoreW name(function);
        entry->setAttachedString(0, &name);
        return entry;
    };
    // Hook kinds are numbered from 1 but stored from index 0, so kind 1 is found in tagHooks[0].
    // Kind 2 has no array, kind 4 has an empty one, and 0 and 5 lie outside; all four are answered
    // with null.
    store->tagHooks[0] = std::make_unique<PointerArrayManagerT<TagHookEntry>>();
    store->tagHooks[0]->append(tagHook(u"td", u"onStartTag_td"));
    store->tagHooks[0]->append(tagHook(u"TD", u"onStartTag_TD"));
    store->tagHooks[0]->append(tagHook(u"", u"onStartTag_"));
    store->tagHooks[3] = std::make_unique<PointerArrayManagerT<TagHookEntry>>();
    store->numberHooks[0] = std::make_unique<PointerArrayManagerT<NumberHookEntry>>();
    store->numberHooks[0]->append(new NumberHookEntry{StrStoreW(u"onMessageID_2013070200"), 2013070200});
    store->numberHooks[0]->append(new NumberHookEntry{StrStoreW(u"onMessageID_02013070200"), 2013070200});

    // Tag names match regardless of case, and the first of the two equal entries wins. The empty
    // name finds its own entry and does not act as a wildcard, and "t" shows that a prefix is not
    // enough.
    const StrStoreW *found = store->findTagHookFunction(1, StrStoreW(u"Td"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(u8(*found), "onStartTag_td");
    EXPECT_EQ(u8(*store->findTagHookFunction(1, StrStoreW(u""))), "onStartTag_");
    EXPECT_EQ(store->findTagHookFunction(1, StrStoreW(u"t")), nullptr);
    EXPECT_EQ(store->findTagHookFunction(2, StrStoreW(u"td")), nullptr);
    EXPECT_EQ(store->findTagHookFunction(4, StrStoreW(u"td")), nullptr);
    EXPECT_EQ(store->findTagHookFunction(5, StrStoreW(u"td")), nullptr);
    EXPECT_EQ(store->findTagHookFunction(0, StrStoreW(u"td")), nullptr);

    // Both entries carry the same number and differ in the function name, so the order of adding
    // decides.
    const NumberHookEntry *hook = store->findIdHookFunction(1, 2013070200);
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(u8(hook->functionName), "onMessageID_2013070200");
    EXPECT_EQ(store->findIdHookFunction(1, 7), nullptr);
    EXPECT_EQ(store->findIdHookFunction(2, 2013070200), nullptr);
    EXPECT_EQ(store->findIdHookFunction(4, 2013070200), nullptr);
}

TEST(CfgStoreItems, ActiveTagIdsOfOneName)
{
    auto store = builtInStore();
    const int32_t off = addNamed(*store, T3, u"Off", 0);
    const int32_t on = addNamed(*store, T3, u"On", 0);
    // Items of category 0 are active without a flag, others only while their category's flag is
    // set. Of the three spellings below, "Span" is therefore left out because "Off" is not set.
    store->setFlag(on, &compareCategoryIds);
    const int32_t inactive = addNamed(*store, T0, u"Span", off);
    const int32_t always = addNamed(*store, T0, u"span", 0);
    const int32_t flagged = addNamed(*store, T0, u"SPAN", on);
    addNamed(*store, T0, u"table", 0);

    IntStoreW ids = intList({99}), exact = intList({98});
    int32_t position = -7;
    // With true as the last argument both lists are emptied first, so 99 and 98 vanish. The
    // position ends up just behind the last item of the name, which is where "table" stands, and
    // not on a match.
    store->collectActiveTagIds(position, ids, &exact, StrStoreW(u"span"), true);
    EXPECT_EQ(values(ids), (std::vector<int32_t>{always, flagged}));
    EXPECT_EQ(values(exact), std::vector<int32_t>{always});
    EXPECT_EQ(position, store->findTagIndex(u"table"));

    // With false the IDs are appended, which doubles the list, and the exact-case list may be left
    // out with null.
    store->collectActiveTagIds(position, ids, nullptr, StrStoreW(u"sPAN"), false);
    EXPECT_EQ(values(ids), (std::vector<int32_t>{always, flagged, always, flagged}));
    store->collectActiveTagIds(position, ids, &exact, StrStoreW(u"video"), true);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(ids.count(), 0u);
    (void)inactive;

    // Each spelling, asked twice into lists that held the previous answer: the exact-case list
    // follows the spelling, the other list does not.
    struct Case {
        const char16_t *spelling;
        std::vector<int32_t> exactIds;
    } cases[] = {
        {u"span", {always}}, {u"SPAN", {flagged}}, {u"Span", {}}, {u"sPAN", {}}, {u"span", {always}},
    };
    for (const Case &c : cases) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(u8(c.spelling) + " round " + std::to_string(round));
            store->collectActiveTagIds(position, ids, &exact, StrStoreW(c.spelling), true);
            EXPECT_EQ(values(ids), (std::vector<int32_t>{always, flagged}));
            EXPECT_EQ(values(exact), c.exactIds);
            EXPECT_EQ(position, store->findTagIndex(u"table"));
        }
    }
}

TEST(CfgStoreItems, TagNameLookupReadsOnlyTheViewItIsGiven)
{
    auto store = builtInStore();
    addNamed(*store, T0, u"td", 0);
    addNamed(*store, T0, u"tdx", 0);
    const std::u16string text = u"tdx";
    const int32_t td = store->findTagIndex(u"td");
    const int32_t tdx = store->findTagIndex(u"tdx");
    ASSERT_GE(td, 0);
    ASSERT_NE(td, tdx);
    // A view that stops inside a longer text finds the shorter name, before and after it is cached.
    for (int round = 0; round < 2; ++round) {
        // The two views are "td" and "dx" inside "tdx". Reading past the view's end would find
        // "tdx" for the first one.
        EXPECT_EQ(store->findTagIndex(std::u16string_view(text).substr(0, 2)), td) << round;
        EXPECT_EQ(store->findTagIndex(std::u16string_view(text).substr(1, 2)), -1) << round;
    }
    // The missing name was kept under exactly the two characters of the view.
    EXPECT_EQ(store->nameCaches[CfgStore::kTagNames].count(u"dx"), 1u);
    EXPECT_EQ(store->findTagIndex(text), tdx);
}

TEST(CfgStoreItems, ProgramTextsListEntriesAndTheOptionWord)
{
    auto store = builtInStore();
    const int32_t tag = addNamed(*store, T0, u"p");
    store->SetTagStringStore(T0, ById, tag, 1, u"a b c");
    QzProgramStore *program = store->getTagProgram(T0, ById, tag, 1);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->count, 3);
    // The program is built once from the text and then kept. A key without an item gives null, but
    // a slot that is too high raises.
    EXPECT_EQ(store->getTagProgram(T0, ById, tag, 1), program);
    EXPECT_EQ(store->getTagProgram(T0, ById, -1, 1), nullptr);
    EXPECT_EQ(store->getTagProgram(T0, ByPos, 99, 1), nullptr);
    EXPECT_EQ(messageOf([&] { store->getTagProgram(T0, ById, tag, 4); }), "TagStoreW::getProgram(): index too big");

    StrStoreW *text = store->getTagStringStore(T0, ById, tag, 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(u8(*text), "a b c");
    // The text getter differs from the program getter here: the same bad slot gives null.
    EXPECT_EQ(store->getTagStringStore(T0, ById, tag, 4), nullptr);
    EXPECT_EQ(store->getTagStringStore(T0, ById, -2, 1), nullptr);

    store->setListValue(1, u"Strict");
    // Entry 0 has a text without being set in this test, and indexes outside the two entries are
    // answered with null.
    EXPECT_EQ(u8(store->getListEntryText(0)), "Full");
    EXPECT_EQ(u8(store->getListEntryText(1)), "Strict");
    EXPECT_EQ(store->getListEntryText(2), nullptr);
    EXPECT_EQ(store->getListEntryText(-1), nullptr);

    // Bits given for word 2 add up over the calls, 0x5 and 0x2 making 0x7, while those for word 1
    // must not show in optionWord.
    store->addConfigFlags(2, 0x5);
    store->addConfigFlags(1, 0x100);
    store->addConfigFlags(2, 0x2);
    EXPECT_EQ(store->optionWord, 0x7u);
}
