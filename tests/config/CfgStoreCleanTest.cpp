/*
 * Checks the removal of items from a store: cleanConfiguration, which asks first and then deletes
 * what has no use, the searches for unassigned items, and deleteTag. Items refer to each other by
 * ID through their integer lists, and an ID map per table turns an ID into a position, so a
 * deletion has to mend lists, maps, flags and cached attribute sets together. The tests build
 * small webs of tags, attributes, groups and values and then look at each of these places. The
 * same number can be an ID in two tables, and several tests provoke that on purpose.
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

// The search gives a position, with a negative number for a name it does not find.
bool has(const CfgStore &store, int table, std::u16string_view name)
{
    return store.findFirstByName(table, name) >= 0;
}

} // namespace

TEST(CfgStoreClean, DecliningChangesNothing)
{
    NoticeCapture capture; // headless: the question is answered No
    auto store = builtInStore();
    // Category 1 is the undefined one, so this tag would be deleted if the answer were Yes.
    addNamed(*store, T0, u"font", 1);
    store->unchanged = 1;
    EXPECT_FALSE(store->cleanConfiguration(nullptr));
    EXPECT_TRUE(has(*store, T0, u"font"));
    EXPECT_EQ(store->unchanged, 1);
    const auto notices = capture.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(u8(notices[0].caption), "Vantrel: Clean Configuration?");
    EXPECT_EQ(notices[0].type, 0x10024u);
    // Only the start and the end of the question are compared; the explanation between them may
    // change freely.
    EXPECT_EQ(u8(notices[0].text).substr(0, 23), "Clean configuration?\n\nT");
    EXPECT_NE(u8(notices[0].text)
                  .find("eliminating unnecessary entries.\n\nAre you sure you wish to clean the "
                        "configuration?"),
              std::string::npos);
}

TEST(CfgStoreClean, ABuiltInConfigurationHasNothingToClean)
{
    NoticeCapture capture;
    capture.answerWith(IDYES);
    auto store = builtInStore();
    EXPECT_TRUE(store->cleanConfiguration(nullptr));
    const auto notices = capture.notices();
    // The first notice is the question, the second the result.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(u8(notices[1].caption), "Vantrel: Cleaning Results");
    EXPECT_EQ(u8(notices[1].text), "Success!\n\n0 tag names deleted, 0 attributes deleted, 0 attribute values "
                                   "deleted, and 0 entities deleted.");
    EXPECT_EQ(notices[1].type, 0x10040u);
    // No attribute uses these 41 values, yet they stay: being unassigned does not remove a
    // built-in item.
    EXPECT_EQ(store->itemCount[T2], 41);
    EXPECT_EQ(store->unchanged, 1);
}

TEST(CfgStoreClean, RemovesWhatCanNoLongerTakeEffect)
{
    NoticeCapture capture;
    capture.answerWith(IDYES);
    auto store = builtInStore();
    const int32_t html = addNamed(*store, T3, u"HTML", 0);
    // A user category in the undefined category: removed, its items move to "(undefined)".
    const int32_t old = addNamed(*store, T3, u"Old", 1);
    addNamed(*store, T0, u"font", 1);
    // This tag starts in the old category. It reaches the undefined one only after the tag names
    // were cleaned, so this run keeps it.
    const int32_t blink = addNamed(*store, T0, u"blink", old);
    const int32_t p = addNamed(*store, T0, u"p", html);
    addNamed(*store, T4, u"nbsp", old);
    addNamed(*store, T4, u"amp", html);
    // Type 5 makes this a built-in item, which is moved to category 0 and not to the undefined
    // category.
    const int32_t builtInMoved = addNamed(*store, T4, u"(legacy set)", old, 5);

    // These attributes differ in what keeps them. bgcolor is assigned but undefined, so it goes;
    // lonely has a category but no user, so it goes; deep is reached only through p, g1 and g2, so
    // it stays.
    const int32_t bgcolor = addNamed(*store, T1, u"bgcolor", 1);
    const int32_t align = addNamed(*store, T1, u"align", html);
    const int32_t lonely = addNamed(*store, T1, u"lonely", html);
    const int32_t deep = addNamed(*store, T1, u"deep", html);
    const int32_t g1 = addNamed(*store, T1, u"g1", html, CfgStore::kGroupType);
    // This group is in the undefined category like unusedGroup, but g1 refers to it, and that is
    // enough to keep it.
    const int32_t g2 = addNamed(*store, T1, u"g2", 1, CfgStore::kGroupType);
    addNamed(*store, T1, u"unusedGroup", 1, CfgStore::kGroupType);
    for (int32_t a : {bgcolor, align, g1})
        store->addItemListValue(T0, ById, p, 2, a, nullptr);
    store->addItemListValue(T1, ById, g1, 0, g2, nullptr);
    store->addItemListValue(T1, ById, g2, 0, deep, nullptr);

    const int32_t left = addNamed(*store, T2, u"left", html);
    addNamed(*store, T2, u"auto", html);
    store->addItemListValue(T1, ById, align, 0, left, nullptr);
    // A value whose ID equals a group member's attribute ID.
    const int32_t twin = addNamed(*store, T2, u"twin", html, 0, deep);
    store->addItemListValue(T1, ById, lonely, 0, twin, nullptr);
    store->setFlag(old, &compareCategoryIds);

    EXPECT_TRUE(store->cleanConfiguration(nullptr));
    const auto notices = capture.notices();
    ASSERT_EQ(notices.size(), 2u);
    // The counts are font; bgcolor, lonely and unusedGroup; auto and twin; and nbsp.
    EXPECT_EQ(u8(notices[1].text), "Success!\n\n1 tag names deleted, 3 attributes deleted, 2 attribute values "
                                   "deleted, and 1 entities deleted.");

    EXPECT_FALSE(has(*store, T3, u"Old"));
    EXPECT_FALSE(store->isFlagSet(old));
    // Deleting the category took its flag along. Otherwise a later category given the same ID
    // would appear flagged.
    EXPECT_EQ(store->flagNumbers.count(), 0u);
    EXPECT_FALSE(has(*store, T0, u"font"));
    EXPECT_TRUE(has(*store, T0, u"blink")); // moved to "(undefined)" after table 0 was cleaned
    EXPECT_EQ(store->itemAt(T0, ById, blink)->category, 1);
    EXPECT_FALSE(has(*store, T4, u"nbsp")); // moved, then cleaned with table 4
    EXPECT_TRUE(has(*store, T4, u"amp"));
    EXPECT_EQ(store->itemAt(T4, ById, builtInMoved)->category, 0);

    EXPECT_FALSE(has(*store, T1, u"bgcolor"));
    EXPECT_FALSE(has(*store, T1, u"lonely"));
    EXPECT_FALSE(has(*store, T1, u"unusedGroup"));
    for (const char16_t *kept : {u"align", u"deep", u"g1", u"g2", u"(ignore all)"})
        EXPECT_TRUE(has(*store, T1, kept)) << u8(kept);
    // Only the deleted bgcolor left the list; the others keep their order.
    EXPECT_EQ(values(store->getItemList(T0, ById, p, 2)), (std::vector<int32_t>{align, g1}));
    // Deleting the value twin did not take the attribute with the same number out of the group.
    EXPECT_EQ(values(store->getItemList(T1, ById, g2, 0)), std::vector<int32_t>{deep});

    EXPECT_TRUE(has(*store, T2, u"left"));
    EXPECT_FALSE(has(*store, T2, u"auto"));
    EXPECT_FALSE(has(*store, T2, u"twin"));
    EXPECT_EQ(store->itemCount[T2], 41 + 1);
    EXPECT_EQ(store->unchanged, 0);
}

TEST(CfgStoreClean, UnassignedSearchesListIdsInAscendingOrder)
{
    auto store = builtInStore();
    // z is added before y, so the expected order z, y follows the IDs and not the names.
    const int32_t z = addNamed(*store, T1, u"z");
    const int32_t y = addNamed(*store, T1, u"y");
    const int32_t used = addNamed(*store, T1, u"used");
    const int32_t tag = addNamed(*store, T0, u"t");
    store->addItemListValue(T0, ById, tag, 2, used, nullptr);
    store->addItemListValue(T1, ById, used, 0, 3, nullptr);
    store->addItemListValue(T1, ById, used, 0, 20000, nullptr); // outside the marks: ignored
    // The 99 put in beforehand must be gone from the result, as the search starts its list afresh.
    IntStoreW list = intList({99});
    EXPECT_EQ(values(store->findUnassignedAttributes(list)), (std::vector<int32_t>{0, z, y}));
    std::vector<int32_t> valuesLeft;
    // The built-in values have the IDs 0 to 40 and only 3 is assigned. The search names built-in
    // items too; it is cleaning that spares them.
    for (int32_t id = 0; id <= 40; ++id) {
        if (id != 3)
            valuesLeft.push_back(id);
    }
    EXPECT_EQ(values(store->findUnassignedAttributeValues(list)), valuesLeft);
}

TEST(CfgStoreClean, DeleteTagMovesTheLaterItemsDownAndFreesTheId)
{
    auto store = newStore();
    for (const char16_t *name : {u"a", u"b", u"c", u"d"})
        addNamed(*store, T4, name);
    const int32_t c = store->getItemId(T4, ByPos, 2);
    const size_t mapLength = store->idMap[T4].count();
    store->unchanged = 1;
    ASSERT_TRUE(store->deleteTag(T4, ByPos, 1));
    EXPECT_EQ(namesOf(*store, T4), (std::vector<std::string>{"a", "c", "d"}));
    // c moved from position 2 to 1 and its map entry moved with it, while the freed ID 1 now maps
    // to -1. The map keeps its length, so the other IDs stay valid.
    EXPECT_EQ(store->idMap[T4][c], 1);
    EXPECT_EQ(store->idMap[T4][1], -1);
    EXPECT_EQ(store->idMap[T4].count(), mapLength);
    EXPECT_EQ(store->unchanged, 0);

    // These return false: a freed ID, a position equal to the count of 3, an unknown way of
    // addressing, and a table that does not exist.
    EXPECT_FALSE(store->deleteTag(T4, ById, 1));
    EXPECT_FALSE(store->deleteTag(T4, ByPos, 3));
    EXPECT_FALSE(store->deleteTag(T4, 2, 0));
    EXPECT_FALSE(store->deleteTag(6, ByPos, 0));
    // An ID beyond the end of the map raises instead of returning false, so a caller must not pass
    // unchecked IDs.
    EXPECT_EQ(messageOf([&] { store->deleteTag(T4, ById, 50); }), "int &IntStoreW::operator[]: bad index");
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_TRUE(store->deleteTag(T4, ByPos, 0));
    EXPECT_EQ(store->itemCount[T4], 0);
    // Deleting the last item gives up the table's array as well.
    EXPECT_EQ(store->items[T4], nullptr);
}

TEST(CfgStoreClean, DeleteTagRemovesEveryReferenceToTheItem)
{
    auto store = builtInStore();
    const int32_t li = addNamed(*store, T0, u"li");
    const int32_t ul = addNamed(*store, T0, u"ul");
    const int32_t href = addNamed(*store, T1, u"href");
    const int32_t plain = addNamed(*store, T1, u"plain");
    const int32_t group = addNamed(*store, T1, u"grp", 1, CfgStore::kGroupType);
    // The value is given the ID of href, so that deleting it can be told apart from deleting the
    // attribute.
    const int32_t value = addNamed(*store, T2, u"v", 1, 0, href);
    store->addItemListValue(T0, ById, ul, 0, li, nullptr);
    store->addItemListValue(T0, ById, ul, 1, li, nullptr);
    store->addItemListValue(T0, ById, ul, 1, li, nullptr);
    store->addItemListValue(T0, ById, ul, 2, href, nullptr);
    store->addItemListValue(T1, ById, group, 0, href, nullptr);
    store->addItemListValue(T1, ById, plain, 0, value, nullptr);
    store->addItemListValue(T0, ById, li, 2, plain, nullptr);
    // Fills the cached sets first; without them the later checks could not show that a deletion
    // drops stale ones.
    store->getTagAttributeSet(ul);
    ASSERT_EQ(store->getTagAttributeSet(li)->count(), 1u);

    ASSERT_TRUE(store->deleteTag(T2, ById, value));
    EXPECT_EQ(store->getItemListCount(T1, ById, plain, 0), 0);
    // The group's list holds attribute IDs, so the entry with the deleted value's number stays.
    EXPECT_EQ(values(store->getItemList(T1, ById, group, 0)), std::vector<int32_t>{href});

    ASSERT_TRUE(store->deleteTag(T0, ById, li));
    EXPECT_EQ(store->getItemListCount(T0, ById, ul, 0), 0);
    EXPECT_EQ(values(store->getItemList(T0, ById, ul, 1)), std::vector<int32_t>{li}); // the first one only
    // A new tag that receives the freed ID does not inherit the old tag's attribute set.
    const int32_t reused = addNamed(*store, T0, u"dl");
    EXPECT_EQ(reused, li);
    EXPECT_EQ(store->getTagAttributeSet(reused)->count(), 0u);

    ASSERT_TRUE(store->deleteTag(T1, ById, href));
    // The deletion reaches the tag's list, the group's members and the cached set of ul, which was
    // filled before.
    EXPECT_EQ(store->getItemListCount(T0, ById, ul, 2), 0);
    EXPECT_EQ(store->getItemListCount(T1, ById, group, 0), 0);
    EXPECT_EQ(store->getTagAttributeSet(ul)->count(), 0u);
}

TEST(CfgStoreClean, DeletingAnAttributeDropsEveryCachedSetThatMayHoldIt)
{
    // A resolved list read from a file may name an attribute that neither the tag nor a group
    // assigns; the tag's cached set then points at it too.
    auto store = builtInStore();
    const int32_t stray = addNamed(*store, T1, u"stray");
    const int32_t tag = addNamed(*store, T0, u"t");
    TagStoreW *item = store->itemAt(T0, ById, tag);
    // List 3 is the tag's resolved attribute list and property 5 marks it as built, so the set is
    // taken from this list as it stands.
    item->intList[3] = intList({stray});
    item->setInt(5, 1);
    ASSERT_EQ(store->getTagAttributeSet(tag)->count(), 1u);
    ASSERT_TRUE(store->deleteTag(T1, ById, stray));
    // The slot is checked before the set is asked for again, because asking fills it anew.
    EXPECT_EQ(store->tagAttributeSets.at(uint32_t(tag)), nullptr);
    EXPECT_EQ(store->getTagAttributeSet(tag)->count(), 0u);
}
