// Deleting items with the upkeep of every reference to them, and cleaning a configuration of
// user-made items in undefined categories and of attributes and values that nothing reaches.
#include "config/CfgStore.h"

#include "core/Memory.h"
#include "platform/forms/Notifier.h"

#include <cstring>
#include <string>
#include <vector>

namespace vtl {

namespace {

// The two sentences on what is removed match the two stages of cleanConfiguration:
// deleteUndefinedCats for the undefined categories, then the two searches for unassigned
// attributes and values. A change to either stage has to be reflected here, since the user agrees
// to the deletion on this text alone.
constexpr const char16_t *kCleanQuestion =
    u"This function will remove all nonbuilt-in tag names, attributes, attribute values, and entities that are "
    u"assigned to an undefined category. It will also remove all nonbuilt-in attributes and attribute values that "
    u"are not assigned to any tag name or attribute.\n\n"
    u"This function is useful when you wish to permanently remove a category from the configuration and then "
    u"minimize the configuration's size and maximize its performance by eliminating unnecessary entries.\n\n"
    u"Are you sure you wish to clean the configuration?";

// Marks of the searches for unreferenced IDs: -1 no item, 0 unreferenced, 1 referenced.
class IdMarks {
public:
    // Each ID starts as "no item", so an ID that appears only in a reference list and belongs to
    // no item is not reported as unreferenced.
    IdMarks() : marks_(CfgStore::kFlagTableSize, int8_t(-1)) {}
    void set(int32_t id, int8_t mark)
    {
        // IDs outside the table are dropped here and are absent from the result list, so the
        // cleaning leaves items with such IDs alone.
        if (id >= 0 && id < CfgStore::kFlagTableSize)
            marks_[size_t(id)] = mark;
    }
    // True when the mark rose.
    bool reference(int32_t id)
    {
        // An ID already at 1 returns false, which lets the group passes of
        // findUnassignedAttributes stop. A mark of -1 rises as well as a 0, and neither then
        // counts as unreferenced.
        if (id < 0 || id >= CfgStore::kFlagTableSize || marks_[size_t(id)] == 1)
            return false;
        marks_[size_t(id)] = 1;
        return true;
    }
    bool isReferenced(int32_t id) const { return id >= 0 && id < CfgStore::kFlagTableSize && marks_[size_t(id)] == 1; }
    IntStoreW &appendUnreferenced(IntStoreW &list) const
    {
        // IDs are added in ascending order, each at most once.
        for (int32_t id = 0; id < CfgStore::kFlagTableSize; ++id) {
            if (marks_[size_t(id)] == 0)
                list.add(id, nullptr);
        }
        return list;
    }

private:
    std::vector<int8_t> marks_;
};

void referenceAll(IdMarks &marks, const IntStoreW &ids)
{
    for (uint32_t i = 0; i < ids.count(); ++i)
        marks.reference(ids.items()[i]);
}

} // namespace

// Returns true only when the cleaning ran to its end; a refused question and a failed deletion
// both give false. Deletions made before a failure stay in effect.
bool CfgStore::cleanConfiguration(void *window)
{
    if (showConfigDialog(window, kCleanQuestion, u"Vantrel: Clean Configuration?", 0x10024, u"Clean configuration?") !=
        IDYES)
        return false;

    // One counter for each table except the last, which the cleaning does not touch. The later
    // loops add to the same counters, so the final message covers both stages.
    int32_t deleted[kTables - 1];
    // Undefined categories go first: deleteTag also takes the deleted items out of the lists that
    // name them, so the searches below see only the references that remain.
    for (int t = 0; t < kTables - 1; ++t)
        deleted[t] = deleteUndefinedCats(t);

    bool failed = false;
    IntStoreW unassigned;
    findUnassignedAttributes(unassigned);
    // The list holds IDs, not positions, because each deletion moves the items behind it one
    // position down while IDs stay the same.
    for (uint32_t i = 0; i < unassigned.count(); ++i) {
        const int32_t id = unassigned.items()[i];
        const int32_t type = getItemType(kAttributes, kById, id);
        // User-made attributes (type 0) and groups pass. Other types below kGroupType are kept
        // even when nothing refers to them, as is an ID without an item, whose type is -1.
        if (type != 0 && type < kGroupType)
            continue;
        if (!deleteTag(kAttributes, kById, id)) {
            failed = true;
            break;
        }
        ++deleted[kAttributes];
    }
    // The values are cleaned also after a failure among the attributes.
    findUnassignedAttributeValues(unassigned);
    // This search has to follow the attribute deletions. A value listed only by an attribute that
    // was just removed has lost its last reference and is found now, in the same run.
    for (uint32_t i = 0; i < unassigned.count(); ++i) {
        const int32_t id = unassigned.items()[i];
        if (getItemType(kAttributeValues, kById, id) != 0)
            continue;
        if (!deleteTag(kAttributeValues, kById, id)) {
            failed = true;
            break;
        }
        ++deleted[kAttributeValues];
    }
    if (failed) {
        showConfigDialog(window, u"A serious error has occurred and the cleaning has failed.",
                         u"Vantrel: Cleaning Results", 0x10010, u"Error!");
        return false;
    }
    StrStoreW counts;
    counts << deleted[kTagNames] << u" tag names deleted, " << deleted[kAttributes] << u" attributes deleted, "
           << deleted[kAttributeValues] << u" attribute values deleted, and " << deleted[kEntities]
           << u" entities deleted.";
    showConfigDialog(window, counts.view(), u"Vantrel: Cleaning Results", 0x10040, u"Success!");
    return true;
}

// Returns the number of items deleted. Only user-made items (type 0) qualify, and a deletion that
// fails throws instead of returning a partial count.
int32_t CfgStore::deleteUndefinedCats(int table)
{
    if (static_cast<unsigned>(table) >= kTables)
        return 0;
    int32_t count = 0;
    for (int32_t p = 0; p < itemCount[table];) {
        const TagStoreW *item = items[table][p];
        if (item && item->itemType == 0 && isUndefinedCategory(item->category)) {
            // The position is not advanced after a deletion, since the next item has moved into
            // it: with items at 4 and 5 both due, deleting 4 puts the second one at 4, where the
            // next round tests it.
            if (!deleteTag(table, kByPosition, p))
                throw Exception(u"CfgStore::deleteUndefinedCats(): deleteTag() failed");
            ++count;
        } else {
            ++p;
        }
    }
    return count;
}

IntStoreW &CfgStore::findUnassignedAttributes(IntStoreW &list)
{
    // List 3 of each tag is rebuilt first, because the marking below reads it directly and would
    // otherwise work from an outdated or unbuilt list.
    for (int32_t p = 0; p < itemCount[kTagNames]; ++p)
        buildTagAttributeList(p, false);
    list = IntStoreW();
    // Existing attributes must be set to 0 before any reference is marked, as set() would
    // overwrite a 1.
    IdMarks marks;
    for (int32_t p = 0; p < itemCount[kAttributes]; ++p) {
        if (const TagStoreW *attribute = items[kAttributes][p])
            marks.set(attribute->itemId, 0);
    }
    for (int32_t p = 0; p < itemCount[kTagNames]; ++p) {
        if (const TagStoreW *tag = items[kTagNames][p]) {
            // Both lists count: list 3 is the one built above, and list 2 is the tag's own list,
            // which may name a group directly.
            referenceAll(marks, tag->intList[3]);
            referenceAll(marks, tag->intList[2]);
        }
    }
    // Marks only rise, so the passes end, cycles of groups included.
    for (bool changed = true; changed;) {
        changed = false;
        for (int32_t p = 0; p < itemCount[kAttributes]; ++p) {
            const TagStoreW *group = items[kAttributes][p];
            if (!group || group->itemType != kGroupType || !marks.isReferenced(group->itemId))
                continue;
            const IntStoreW &members = group->intList[0];
            for (uint32_t i = 0; i < members.count(); ++i)
                changed |= marks.reference(members.items()[i]);
        }
    }
    return marks.appendUnreferenced(list);
}

IntStoreW &CfgStore::findUnassignedAttributeValues(IntStoreW &list)
{
    list = IntStoreW();
    IdMarks marks;
    for (int32_t p = 0; p < itemCount[kAttributeValues]; ++p) {
        if (const TagStoreW *value = items[kAttributeValues][p])
            marks.set(value->itemId, 0);
    }
    for (int32_t p = 0; p < itemCount[kAttributes]; ++p) {
        const TagStoreW *attribute = items[kAttributes][p];
        // List 0 of a group holds attribute IDs, not value IDs, so reading it here would keep
        // unrelated values that happen to have the same numbers.
        if (attribute && attribute->itemType != kGroupType)
            referenceAll(marks, attribute->intList[0]);
    }
    return marks.appendUnreferenced(list);
}

// Removes one item and repairs what depended on its position or ID. Returns false, with nothing
// changed, when the key leads to no position.
bool CfgStore::deleteTag(int table, int keyMode, int32_t key)
{
    const int32_t position = positionOf(table, keyMode, key);
    if (position < 0)
        return false;
    TagStoreW **slots = items[table];
    // The ID is read before the item is destroyed, as the reference clean-up below still needs it.
    // An empty slot gives -1.
    const int32_t id = slots[position] ? slots[position]->itemId : -1;
    destroyItem(slots[position]);
    const int32_t count = itemCount[table] - 1;
    std::memmove(slots + position, slots + position + 1, size_t(count - position) * sizeof(TagStoreW *));

    int32_t *entries = idMap[table].items();
    // The map holds positions by ID, so entries behind the gap drop by one and the deleted one
    // becomes -1. With position 3 deleted, entries 2, 3, 5 become 2, -1, 4.
    for (uint32_t i = 0; i < idMap[table].count(); ++i) {
        if (entries[i] > position)
            --entries[i];
        else if (entries[i] == position)
            entries[i] = -1;
    }
    // The count has to be lowered before removeReferences, which walks the tables up to itemCount
    // and would otherwise reach the stale last slot.
    itemCount[table] = count;

    // Cached attribute sets point at attribute items, and a freed tag ID may be given again.
    if (table == kAttributes)
        clearTagAttributeSets();
    else if (table == kTagNames)
        dropTagAttributeSet(id);
    removeReferences(table, id);

    if (count == 0) {
        mem::release(items[table]);
        // An empty table is a null array with count 0, so the reallocation is not asked for zero
        // bytes. If shrinking fails, the old array stays in use with room to spare.
        items[table] = nullptr;
    } else if (void *smaller = mem::reallocate(items[table], size_t(count) * sizeof(TagStoreW *))) {
        items[table] = static_cast<TagStoreW **>(smaller);
    }
    markChanged();
    return true;
}

void CfgStore::removeReferences(int table, int32_t id)
{
    // Which lists may hold an ID depends on the table: tag IDs stand in lists 0 and 1 of tags,
    // attribute IDs in list 2 of tags and list 0 of groups, value IDs in list 0 of plain
    // attributes.
    switch (table) {
    case kTagNames:
        for (int32_t p = 0; p < itemCount[kTagNames]; ++p) {
            removeItemListValue(kTagNames, kByPosition, p, 0, id, nullptr);
            removeItemListValue(kTagNames, kByPosition, p, 1, id, nullptr);
        }
        break;
    case kAttributes:
        for (int32_t p = 0; p < itemCount[kTagNames]; ++p)
            removeItemListValue(kTagNames, kByPosition, p, 2, id, nullptr);
        for (int32_t p = 0; p < itemCount[kAttributes]; ++p) {
            if (items[kAttributes][p] && items[kAttributes][p]->itemType == kGroupType)
                removeItemListValue(kAttributes, kByPosition, p, 0, id, nullptr);
        }
        break;
    case kAttributeValues:
        for (int32_t p = 0; p < itemCount[kAttributes]; ++p) {
            if (items[kAttributes][p] && items[kAttributes][p]->itemType != kGroupType)
                removeItemListValue(kAttributes, kByPosition, p, 0, id, nullptr);
        }
        break;
    case kCategories:
        // flagNumbers and flagTable describe the same active categories and have to change
        // together; only IDs within the table have an entry there.
        if (flagNumbers.removeFirst(id) && id >= 0 && id < kFlagTableSize)
            flagTable[id] = 0;
        // Built-in items fall back to "(all)", user-made ones to "(undefined)".
        for (int t = 0; t < kTables; ++t) {
            for (int32_t p = 0; p < itemCount[t]; ++p) {
                TagStoreW *item = items[t][p];
                if (item && item->category == id)
                    item->category = item->itemType != 0 ? 0 : 1;
            }
        }
        break;
    default: break;
    }
}

bool CfgStore::isUndefinedCategory(int32_t categoryId) const
{
    // A category ID outside the map names no category, so none of type 2.
    if (categoryId < 0 || static_cast<uint32_t>(categoryId) >= idMap[kCategories].count())
        return false;
    // The range test above comes first because getItemType would otherwise pass an ID beyond the
    // map to its checked access.
    return getItemType(kCategories, kById, categoryId) == kUndefinedCategoryType;
}

} // namespace vtl
