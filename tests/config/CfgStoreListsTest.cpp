/*
 * Exercises a configuration store through small in-memory fixtures: the English wording of
 * attribute values, the reports on undefined categories, and the lists of attributes resolved for
 * each tag. Each test starts from a fresh built-in store, adds named items to the tables T0
 * (tags), T1 (attributes) or T2 (values), and links them by id through numbered item lists. A
 * tag's list 2 holds the attributes and groups assigned to it, list 3 holds the resolved result,
 * and integer 5 is 1 while that result is current. The list tests change links or members and then
 * check which of the derived data was dropped, kept or rebuilt.
 */
#include "config/CfgStore.h"
#include "config/ConfigTestUtil.h"
#include "platform/forms/Notifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vtl;
using namespace vtl::test;

namespace {

// A value item of the given type (named after it) in a reset store.
int32_t valueOfType(CfgStore &store, int32_t type)
{
    // The two letters keep the names distinct for every type used here: type 5 gives "typeFa",
    // while type 31 gives "typeFb" because 31 % 26 is 5 and 31 / 26 is 1.
    return addNamed(store, T2,
                    u"type" + std::u16string(1, char16_t(u'A' + type % 26)) +
                        std::u16string(1, char16_t(u'a' + type / 26)),
                    0, type);
}

std::string describe(const CfgStore &store, int32_t id, uint32_t *flags = nullptr)
{
    // The old content has to vanish: the expected wordings do not contain it, so describeValue
    // must replace the text and not append to it, even when the wording is empty.
    StrStoreW text(u"old");
    return u8(store.describeValue(text, id, flags));
}

std::string describeType(const CfgStore &store, const IntStoreW &ids, int mode, bool useAnd, uint32_t *flags = nullptr)
{
    // Starts empty because describeValueType appends to the text it is given, unlike
    // describeValue.
    StrStoreW text;
    store.describeValueType(T2, ids, text, mode, useAnd, flags);
    return u8(text);
}

} // namespace

TEST(CfgStoreValues, EachValueTypeHasItsWording)
{
    auto store = builtInStore();
    struct Case {
        int32_t type;
        const char *wording;
        uint32_t flags;
    } cases[] = {
        {1, "a positive (1 or greater) integer", 0},
        {3, "\"0\" (zero)", 0},
        {5, "a color in the form #RRGGBB", 1},
        {13, "an HTML5/CSS3 color name", 0},
        {21, "a system/UI color", 0},
        {31, "a positive (1 or greater) integer", 0},
        {34, "", 0},
        {45, "", 2},
        {51, "a <number-optional-number> value", 0},
        {59, "a list of <number>s separated by spaces and/or commas", 0},
        {61, "a Content Security Policy", 0},
        {9, "[ERROR 2018061500 (9): please report to Tessoro Labs LLC]", 0},
        {16, "[ERROR 2018061500 (16): please report to Tessoro Labs LLC]", 0},
        {17, "[ERROR 2018061500 (17): please report to Tessoro Labs LLC]", 0},
        {62, "[ERROR 2018061500 (62): please report to Tessoro Labs LLC]", 0},
    };
    // Each case is described twice, with and without a place for the flags, since the flags
    // argument may be null and must not influence the wording. Types without a wording of their
    // own give the numbered error text as a normal result, not as an exception.
    for (const Case &c : cases) {
        const int32_t id = valueOfType(*store, c.type);
        uint32_t flags = 0;
        EXPECT_EQ(describe(*store, id, &flags), c.wording) << c.type;
        EXPECT_EQ(flags, c.flags) << c.type;
        EXPECT_EQ(describe(*store, id), c.wording) << c.type;
    }
    // Type 0 is a literal: its description is the item's own name in quotes.
    const int32_t literal = addNamed(*store, T2, u"auto", 0, 0);
    EXPECT_EQ(describe(*store, literal), "\"auto\"");
    // A deleted id is still within the range of known ids, so it is described as type -1 and does
    // not raise. An id beyond that range, such as 5000 below, fails on the index itself.
    const int32_t gone = addNamed(*store, T2, u"gone", 0, 0);
    store->deleteTag(T2, ById, gone);
    EXPECT_EQ(describe(*store, gone), "[ERROR 2018061500 (-1): please report to Tessoro Labs LLC]");
    EXPECT_EQ(messageOf([&] { describe(*store, 5000); }),
              "2011041138: Exception: int &IntStoreW::operator[]: bad index");
}

TEST(CfgStoreValues, DescriptionsJoinAsOneEnglishList)
{
    auto store = builtInStore();
    // These numbers, and hex below, are ids of items the built-in store already holds, not value
    // types: id 4 is described with the same words as type 1 in the test above.
    const int32_t str = 6;  // "(string)"
    const int32_t pos = 4;  // "(pos integer)"
    const int32_t zero = 2; // "(zero)"
    // Types 45 and 34 have no wording, so neither becomes a list entry. Type 45 raises flag 2
    // instead, which mode 2 turns into a separate sentence; type 34 leaves no trace.
    const int32_t notNegative = valueOfType(*store, 45);
    const int32_t notSpace = valueOfType(*store, 34);
    const int32_t hex = 5;
    const int32_t autoValue = addNamed(*store, T2, u"auto", 0, 0);
    struct Case {
        std::vector<int32_t> ids;
        int mode;
        bool useAnd;
        const char *expected;
    } cases[] = {
        {{str}, 1, false, "a string"},
        {{str, autoValue}, 1, false, "a string or \"auto\""},
        {{str, pos, autoValue}, 1, false, "a string, a positive (1 or greater) integer, or \"auto\""},
        {{str, pos}, 1, true, "a string and a positive (1 or greater) integer"},
        {{notSpace, autoValue}, 1, false, "\"auto\""},
        {{zero, str}, 2, false, "\"0\" (zero) or a string."},
        {{notNegative}, 2, false, ". The value must not be negative."},
        {{pos, notNegative}, 2, true, "a positive (1 or greater) integer. The value must not be negative."},
        {{hex}, 2, false, "a color in the form #RRGGBB."},
        {{}, 2, false, "."},
    };
    // Mode 1 gives the bare list, and mode 2 closes it with a period and then adds the sentence
    // about negative values if it applies. The period comes even without entries, hence "." for no
    // ids and ". The value must not be negative." for type 45 alone. Two entries are joined by the
    // word only, three or more also by commas, including one before the last "or".
    for (const Case &c : cases) {
        IntStoreW ids;
        // With no comparison the ids stay in the order given, and the wording follows that order:
        // {6, 4, auto} starts with the string although 4 is the smaller id.
        for (int32_t id : c.ids)
            ids.add(id, nullptr);
        EXPECT_EQ(describeType(*store, ids, c.mode, c.useAnd), c.expected);
    }
    // Text already present is kept, so a caller can put its own lead-in before the list.
    StrStoreW text(u"Allowed: ");
    store->describeValueType(T2, intList({str}), text, 1, false, nullptr);
    EXPECT_EQ(u8(text), "Allowed: a string");
}

TEST(CfgStoreValues, CollectedNamesAreQuotedAndModesAreChecked)
{
    auto store = builtInStore();
    const int32_t body = addNamed(*store, T0, u"body");
    const int32_t head = addNamed(*store, T0, u"head");
    const int32_t bodyUpper = addNamed(*store, T0, u"BODY");
    StringArrayStore texts;
    // Starts with bits the call never reports, so the 0 expected afterwards proves that the flags
    // are overwritten and not merged into the old value.
    uint32_t flags = 0xF0;
    store->collectValueDescriptions(T0, intList({head, bodyUpper}), texts, 0, &flags);
    EXPECT_EQ(flags, 0u);
    // Only the exact lower-case "body" raises flag 1; "BODY" in the first call did not. The same
    // text store is passed again, so the entries of both calls pile up and "head" appears twice.
    store->collectValueDescriptions(T0, intList({head, body}), texts, 0, &flags);
    EXPECT_EQ(flags, 1u);
    StrStoreW joined;
    // The quotes are part of the collected entries, as the join itself is asked to add none.
    EXPECT_EQ(u8(texts.joinAsList(joined, StringArrayStore::kListUnquoted)), "\"head\", \"BODY\", \"head\", \"body\"");

    // An unknown mode raises. In the next check the failure comes from describing a single value,
    // so its message already carries that step's prefix and gets the collecting step's prefix in
    // front of it.
    EXPECT_EQ(messageOf([&] { store->collectValueDescriptions(T2, intList({1}), texts, 3, nullptr); }),
              "2011041137: Exception: 2016031000");
    EXPECT_EQ(messageOf([&] { store->collectValueDescriptions(T2, intList({4000}), texts, 1, nullptr); }),
              "2011041137: Exception: 2011041138: Exception: int &IntStoreW::operator[]: bad index");
}

TEST(CfgStoreLists, UndefinedCategoryReportsAndDialogs)
{
    NoticeCapture capture;
    auto store = builtInStore();
    // The report is appended, so the leading "> " survives here, and the text must be cleared
    // before each later check.
    StrStoreW text(u"> ");
    store->checkUndefinedCategories(text, T1);
    EXPECT_EQ(u8(text), "> GOOD: There are no attributes with undefined categories.");
    text.clear();
    store->checkUndefinedCategories(text, T2);
    EXPECT_EQ(u8(text), "GOOD: There are no attribute values with undefined categories.");

    // A group with category 1 is not reported, while the ordinary attributes added below with the
    // same category are.
    addNamed(*store, T1, u"grp", 1, CfgStore::kGroupType);
    EXPECT_EQ((text.clear(), store->checkUndefinedCategories(text, T1), u8(text)),
              "GOOD: There are no attributes with undefined categories.");
    const int32_t lost = addNamed(*store, T1, u"lost", 1);
    const int32_t stray = addNamed(*store, T1, u"stray", 1);
    text.clear();
    store->checkUndefinedCategories(text, T1);
    // Ids are padded to four digits. The literal "000" fits only while the ids have one digit, so
    // adding many attributes before these two would break the expected text.
    EXPECT_EQ(u8(text), "CHECK: Attributes with undefined categories: lost (" + std::string("000") +
                            std::to_string(lost) + "), stray (000" + std::to_string(stray) + ")");

    store->showUndefinedCategoryItems(nullptr, T1, u"Vantrel: Undefined", u"None found.");
    store->showUndefinedCategoryItems(nullptr, T2, u"Vantrel: Undefined", u"None found.");
    // With one attribute assigned, img has a non-empty list 2 and must be missing from the third
    // notice, which leaves the two built-in tags.
    const int32_t img = addNamed(*store, T0, u"img", 0);
    store->addItemListValue(T0, ById, img, 2, lost, nullptr);
    store->showItemsWithEmptyList(nullptr, T0, 2, u"Vantrel: No attributes", u"All have some.");
    const auto notices = capture.notices();
    // Stops the test on a wrong count, since the lines below index three notices.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(u8(notices[0].caption), "Vantrel: Undefined");
    // The dialog separates the items with spaces, where the text report uses commas.
    EXPECT_EQ(u8(notices[0].text), "lost (000" + std::to_string(lost) + ") stray (000" + std::to_string(stray) + ")");
    EXPECT_EQ(notices[0].type, 0x10040u);
    EXPECT_EQ(u8(notices[1].text), "None found.");
    EXPECT_EQ(u8(notices[2].text), "(everywhere) (0000) (first tag) (0001)");
}

TEST(CfgStoreLists, ResolvedAttributeListsExpandGroupsOnceInAttributeOrder)
{
    auto store = builtInStore();
    const int32_t title = addNamed(*store, T1, u"title");
    const int32_t id = addNamed(*store, T1, u"id");
    const int32_t lang = addNamed(*store, T1, u"lang");
    const int32_t href = addNamed(*store, T1, u"href");
    const int32_t core = addNamed(*store, T1, u"core", 1, CfgStore::kGroupType);
    const int32_t i18n = addNamed(*store, T1, u"i18n", 1, CfgStore::kGroupType);
    const int32_t all = addNamed(*store, T1, u"all", 1, CfgStore::kGroupType);
    // core -> title, id, i18n; i18n -> lang, all; all -> core (a cycle through three groups).
    for (int32_t member : {title, id, i18n})
        store->addItemListValue(T1, ById, core, 0, member, nullptr);
    for (int32_t member : {lang, all})
        store->addItemListValue(T1, ById, i18n, 0, member, nullptr);
    store->addItemListValue(T1, ById, all, 0, core, nullptr);

    // The tag reaches title twice, directly and through core, and names both core and all, which
    // lead to each other. The walk gives title and href, then title and id from core, then lang
    // from i18n; all leads back to core, which is already expanded. Each attribute is kept once.
    const int32_t a = addNamed(*store, T0, u"a");
    for (int32_t assigned : {title, href, core, all})
        store->addItemListValue(T0, ById, a, 2, assigned, nullptr);
    // No force is needed, because the list has not been built yet.
    EXPECT_TRUE(store->buildTagAttributeList(store->findTagIndex(u"a"), false));
    // In the order of the attributes' names: href, id, lang, title.
    EXPECT_EQ(values(store->items[T0][store->findTagIndex(u"a")]->intList[3]),
              (std::vector<int32_t>{href, id, lang, title}));
    EXPECT_EQ(store->getTagInt(T0, ById, a, 5), 1);

    IntStoreW result, expanded;
    // Starting inside the cycle still ends: i18n leads to all, all to core, and core back to i18n,
    // which is already in the expanded list. That list records groups in visiting order, while the
    // result is in name order. No group contains href, so it is missing.
    EXPECT_TRUE(store->expandAttributeGroup(result, expanded, i18n));
    EXPECT_EQ(values(result), (std::vector<int32_t>{id, lang, title}));
    EXPECT_EQ(values(expanded), (std::vector<int32_t>{i18n, all, core}));

    // Positions just outside the table on either side are refused with false, even when forced.
    EXPECT_FALSE(store->buildTagAttributeList(-1, true));
    EXPECT_FALSE(store->buildTagAttributeList(store->itemCount[T0], true));
    // Without force a built list stays as it is.
    store->items[T0][store->findTagIndex(u"a")]->intList[3] = intList({77});
    EXPECT_TRUE(store->buildTagAttributeList(store->findTagIndex(u"a"), false));
    EXPECT_EQ(values(store->items[T0][store->findTagIndex(u"a")]->intList[3]), std::vector<int32_t>{77});
    // Forcing replaces the planted 77 with the four real attributes.
    EXPECT_TRUE(store->buildAllTagAttributeLists(true));
    EXPECT_EQ(store->getItemListCount(T0, ById, a, 3), 4);
}

TEST(CfgStoreLists, ListChangesKeepTheDependentCachesInStep)
{
    auto store = builtInStore();
    const int32_t href = addNamed(*store, T1, u"href");
    const int32_t alt = addNamed(*store, T1, u"alt");
    const int32_t group = addNamed(*store, T1, u"grp", 1, CfgStore::kGroupType);
    const int32_t a = addNamed(*store, T0, u"a");
    const int32_t img = addNamed(*store, T0, u"img");
    store->addItemListValue(T0, ById, a, 2, href, nullptr);
    store->addItemListValue(T0, ById, img, 2, group, nullptr);
    store->buildAllTagAttributeLists(true);
    // Asking for a set stores it in the cache under the tag's id. Both tags need one here so that
    // the later checks can tell a dropped set from one that was never made. The pointer is kept
    // only to compare identity while the set remains cached.
    TagAttributeSet *setA = store->getTagAttributeSet(a);
    store->getTagAttributeSet(img);
    // Plants a visible state, the marker at 1 and a cached name, so that a real change shows by
    // setting the marker to 0 and emptying the cache.
    store->unchanged = 1;
    store->nameCaches[CfgStore::kTagNames][u"x"] = 1;

    // A value the list does not hold: nothing changes.
    EXPECT_FALSE(store->removeItemListValue(T0, ById, a, 2, alt, nullptr));
    EXPECT_EQ(store->unchanged, 1);
    EXPECT_EQ(store->getTagInt(T0, ById, a, 5), 1);
    EXPECT_EQ(store->tagAttributeSets.at(uint32_t(a)), setA);
    EXPECT_FALSE(store->nameCaches[CfgStore::kTagNames].empty());

    // A tag's own list: only that tag.
    EXPECT_TRUE(store->addItemListValue(T0, ById, a, 2, alt, nullptr));
    EXPECT_EQ(store->unchanged, 0);
    EXPECT_TRUE(store->nameCaches[CfgStore::kTagNames].empty());
    EXPECT_EQ(store->getTagInt(T0, ById, a, 5), 0);
    EXPECT_EQ(store->tagAttributeSets.at(uint32_t(a)), nullptr);
    EXPECT_EQ(store->getTagInt(T0, ById, img, 5), 1);
    EXPECT_NE(store->tagAttributeSets.at(uint32_t(img)), nullptr);
    // The new set holds href and alt. Asking for it also fills the cache entry again, which the
    // group check below needs in order to see it dropped.
    EXPECT_EQ(store->getTagAttributeSet(a)->count(), 2u);

    // A group's members: every tag, and every cached set.
    EXPECT_TRUE(store->addItemListValue(T1, ById, group, 0, href, nullptr));
    // Tag a does not use the group, yet it is marked out of date too, as is the built-in tag 0: a
    // change to a group's members does not work out which tags it reaches.
    EXPECT_EQ(store->getTagInt(T0, ById, a, 5), 0);
    EXPECT_EQ(store->getTagInt(T0, ById, img, 5), 0);
    EXPECT_EQ(store->getTagInt(T0, ById, 0, 5), 0);
    EXPECT_EQ(store->tagAttributeSets.at(uint32_t(a)), nullptr);
    EXPECT_EQ(store->tagAttributeSets.at(uint32_t(img)), nullptr);
    EXPECT_EQ(store->getTagAttributeSet(img)->count(), 1u);

    // An ordinary attribute's list touches no tag.
    store->buildAllTagAttributeLists(true);
    EXPECT_TRUE(store->addItemListValue(T1, ById, href, 0, 6, nullptr));
    EXPECT_EQ(store->getTagInt(T0, ById, a, 5), 1);
    EXPECT_TRUE(store->itemListContains(T1, ById, href, 0, 6));
    EXPECT_FALSE(store->itemListContains(T1, ById, href, 1, 6));
    // Number 5 is no list: the search answers false, and adding to it at the end of this test
    // returns false as well, without an exception.
    EXPECT_FALSE(store->itemListContains(T1, ById, href, 5, 6));

    // With a comparison the value goes into sorted place; repeats are kept.
    const int32_t value = addNamed(*store, T1, u"v");
    // Returns a negative, zero or positive result. Adding 5, 1, 3, 3 gives {5}, {1, 5}, {1, 3, 5}
    // and {1, 3, 3, 5}.
    auto ascending = [](int32_t x, int32_t y) { return x < y ? -1 : x > y ? 1 : 0; };
    for (int32_t v : {5, 1, 3, 3})
        store->addItemListValue(T1, ById, value, 4, v, ascending);
    EXPECT_EQ(values(store->getItemList(T1, ById, value, 4)), (std::vector<int32_t>{1, 3, 3, 5}));
    // Removes one of the two equal values, not both.
    EXPECT_TRUE(store->removeItemListValue(T1, ById, value, 4, 3, ascending));
    EXPECT_EQ(values(store->getItemList(T1, ById, value, 4)), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_FALSE(store->addItemListValue(T1, ById, value, 5, 1, nullptr));
}

TEST(CfgStoreLists, EveryJobFindsAllListsInStepWithTheStore)
{
    // Each job asks for every list: after any change of the store between two jobs, each tag's
    // list is what a build from scratch makes.
    auto store = builtInStore();
    const int32_t href = addNamed(*store, T1, u"href");
    const int32_t alt = addNamed(*store, T1, u"alt");
    const int32_t group = addNamed(*store, T1, u"grp", 1, CfgStore::kGroupType);
    const int32_t a = addNamed(*store, T0, u"a");
    const int32_t img = addNamed(*store, T0, u"img");
    store->addItemListValue(T0, ById, a, 2, href, nullptr);
    store->addItemListValue(T0, ById, img, 2, group, nullptr);
    ASSERT_TRUE(store->buildAllTagAttributeLists(false));
    // Reads the resolved list as it is stored, without building it, so a stale list would show.
    auto resolved = [&](int32_t tag) { return values(store->getItemList(T0, ById, tag, 3)); };
    EXPECT_EQ(resolved(a), std::vector<int32_t>{href});
    EXPECT_EQ(resolved(img), std::vector<int32_t>{});

    // Declared outside the table because the last change creates this tag, and the checks after
    // the loop need its id. The changes capture it by reference.
    int32_t b = -1;
    // The cases build on each other and must run in this order: each expects the lists left by all
    // changes up to its own. Once the first adds alt and the third removes href, a holds only alt
    // in every later case.
    const struct {
        const char *change;
        std::function<void()> apply;
        std::vector<int32_t> a, img;
    } cases[] = {
        {"a tag's own list grows", [&] { store->addItemListValue(T0, ById, a, 2, alt, nullptr); }, {alt, href}, {}},
        {"a group gains a member",
         [&] { store->addItemListValue(T1, ById, group, 0, href, nullptr); },
         {alt, href},
         {href}},
        {"a tag's own list shrinks", [&] { store->removeItemListValue(T0, ById, a, 2, href, nullptr); }, {alt}, {href}},
        {"a list marked out of date",
         [&] {
             // The wrong entry shows whether the list was really made again. Writing it directly
             // does not mark the list, so integer 5 is set to 0 by hand.
             store->items[T0][store->findTagIndex(u"img")]->intList[3] = intList({77});
             store->setTagInt(T0, ById, img, 5, 0);
         },
         {alt},
         {href}},
        {"a new tag",
         [&] {
             b = addNamed(*store, T0, u"b");
             store->addItemListValue(T0, ById, b, 2, group, nullptr);
         },
         {alt},
         {href}},
    };
    for (const auto &c : cases) {
        c.apply();
        // Runs unforced, so only the marks left by the change can cause a list to be rebuilt.
        ASSERT_TRUE(store->buildAllTagAttributeLists(false)) << c.change;
        EXPECT_EQ(resolved(a), c.a) << c.change;
        EXPECT_EQ(resolved(img), c.img) << c.change;
        for (int32_t tag : {a, img})
            EXPECT_EQ(store->getTagInt(T0, ById, tag, 5), 1) << c.change;
    }
    EXPECT_EQ(resolved(b), std::vector<int32_t>{href});
    EXPECT_EQ(store->getTagInt(T0, ById, b, 5), 1);

    // Forced, every list is made again, changed or not.
    store->items[T0][store->findTagIndex(u"a")]->intList[3] = intList({77});
    ASSERT_TRUE(store->buildAllTagAttributeLists(true));
    EXPECT_EQ(resolved(a), std::vector<int32_t>{alt});
}

TEST(CfgStoreLists, GetItemListRaisesForAKeyWithoutItem)
{
    auto store = builtInStore();
    // Once this attribute is deleted, only the built-in one at position 0 remains. That makes
    // position 1 the first one past the end, and the deleted id a key without an item.
    const int32_t gone = addNamed(*store, T1, u"gone");
    store->deleteTag(T1, ById, gone);
    EXPECT_EQ(messageOf([&] { store->getItemList(T1, ById, gone, 0); }), "2017072000");
    EXPECT_EQ(messageOf([&] { store->getItemList(T1, ByPos, -1, 0); }), "2017072000");
    EXPECT_EQ(messageOf([&] { store->getItemList(T1, ByPos, 1, 0); }), "2017072000");
    // A key kind of 2 raises even with key 0, which finds an item when used as an id in the next
    // check.
    EXPECT_EQ(messageOf([&] { store->getItemList(T1, 2, 0, 0); }), "2017072000");
    EXPECT_EQ(messageOf([&] { store->getItemList(T1, ById, 0, 0); }), "no exception");
}

TEST(CfgStoreLists, SetItemCategoryTakesAnyId)
{
    auto store = builtInStore();
    store->unchanged = 1;
    // The category is stored without a check that an item with id 4242 exists, and the marker
    // drops to 0 as for other changes.
    store->setItemCategory(T1, ById, 0, 4242);
    EXPECT_EQ(store->itemAt(T1, ById, 0)->category, 4242);
    EXPECT_EQ(store->unchanged, 0);
    store->unchanged = 1;
    // No attribute stands at position 5, so nothing is changed and the marker stays at 1. Unlike
    // getItemList, this call does not raise for a missing item.
    store->setItemCategory(T1, ByPos, 5, 1);
    EXPECT_EQ(store->unchanged, 1);
}
