// Item accessors by table, key mode and key; name lookups; active categories; numbered texts;
// collections and labels for the editor's reports; hook lookups; program access.
#include "config/CfgStore.h"

#include "config/CfgNameOrder.h"
#include "core/NumberSyntax.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace vtl {

namespace {

// Slot of a numbered text, or -1.
int numberedSlot(int32_t number) noexcept
{
    // The two number ranges are packed into 240 slots without a gap: 1 to 180 take slots 0 to 179,
    // and 600 to 659 take 180 to 239, for example 600 - 420 = 180.
    if (number >= 1 && number <= 180)
        return number - 1;
    if (number >= 600 && number <= 659)
        return number - 420;
    return -1;
}

StrStoreW &appendPaddedId(StrStoreW &text, int32_t id)
{
    // The longest result, -2147483648, needs 11 characters and a terminator, so 16 are enough.
    // Four digits are a minimum, not a limit: 7 gives 0007 and 12345 stays whole.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", static_cast<int>(id));
    text.appendA(digits, -1);
    return text;
}

// The names findFirstByName keeps at most for one table: they are kept from one document to the
// next, and a process that checks page after page of made-up names must not keep every one.
constexpr size_t kMaxCachedNames = 4096;
// Nor a name longer than any an item has: a document asks about the rest of a long text as a
// name, where copying it for the cache would cost what the search never does.
constexpr size_t kMaxCachedNameLength = 48;

// Returns whether the ID was added. The collect methods that append to a caller's list use it, so
// several calls can fill one list without repeating an ID.
bool appendIfAbsent(IntStoreW &list, int32_t id)
{
    if (list.contains(id, nullptr))
        return false;
    list.add(id, nullptr);
    return true;
}

} // namespace

// Turns a key into a position within the table, or -1. The accessors here rely on it for their
// range checks, but the slot at a valid position may still be empty, so a caller that reads items
// directly has to test the pointer.
int32_t CfgStore::positionOf(int table, int keyMode, int32_t key) const
{
    if (static_cast<unsigned>(table) >= kTables)
        return -1;
    int32_t position;
    if (keyMode == kById) {
        // Read the map directly when the ID is in range; the checked access keeps its error
        // for the others.
        const IntStoreW &map = idMap[table];
        // The cast turns a negative key into a very large number, so one comparison covers both
        // ends of the range.
        position = static_cast<uint32_t>(key) < map.count() ? map.items()[key] : map[key];
    } else if (keyMode == kByPosition) {
        position = key;
    } else {
        return -1;
    }
    // This also catches the -1 that deleteTag leaves in the map for a deleted ID, and a map entry
    // that points past the end of the table.
    if (position < 0 || position >= itemCount[table])
        return -1;
    return position;
}

// Null stands for both a key that leads nowhere and an empty slot, so callers need only one test.
TagStoreW *CfgStore::itemAt(int table, int keyMode, int32_t key) const
{
    const int32_t position = positionOf(table, keyMode, key);
    return position < 0 ? nullptr : items[table][position];
}

int32_t CfgStore::getTagInt(int table, int keyMode, int32_t key, int property)
{
    // A negative key is answered here, before it can reach the checked map access in positionOf.
    // The -1 for a missing item cannot be told apart from a stored -1.
    if (key < 0)
        return -1;
    TagStoreW *item = itemAt(table, keyMode, key);
    return item ? item->getInt(property) : -1;
}

// Returns 1 when the item accepted the value and 0 otherwise; only an accepted value marks the
// configuration as changed.
int32_t CfgStore::setTagInt(int table, int keyMode, int32_t key, int property, int32_t value)
{
    TagStoreW *item = itemAt(table, keyMode, key);
    if (!item || !item->setInt(property, value))
        return 0;
    markChanged();
    return 1;
}

const char16_t *CfgStore::getTagString(int table, int keyMode, int32_t key, int slot) const
{
    if (key < 0 || static_cast<unsigned>(slot) >= TagStoreW::kTextSlots)
        return nullptr;
    TagStoreW *item = itemAt(table, keyMode, key);
    return item ? item->programText[slot].getString() : nullptr;
}

int32_t CfgStore::SetTagStringStore(int table, int keyMode, int32_t key, int slot, const char16_t *text)
{
    TagStoreW *item = itemAt(table, keyMode, key);
    if (!item)
        return 0;
    if (static_cast<unsigned>(slot) < TagStoreW::kTextSlots && text) {
        // Writing the text that is already there does not mark the configuration as changed. The
        // comparison has to come before setStringStore replaces the old text.
        if (!(item->programText[slot] == text))
            markChanged();
    } else {
        // A slot out of range or a null text is reported to the user, and the result still comes
        // from setStringStore below.
        reportError(0, u"SetTagStringStore", u"TagStoreW::getStringStore() failed");
    }
    return item->setStringStore(text, slot) ? 1 : 0;
}

int32_t CfgStore::getItemId(int table, int keyMode, int32_t key) const
{
    // Key modes other than kById are read as kByPosition here, unlike in positionOf, which rejects
    // modes it does not know.
    TagStoreW *item = itemAt(table, keyMode == kById ? kById : kByPosition, key);
    return item ? item->itemId : -1;
}

// Returns -1 for a missing item. User-made items have type 0, so callers that test for 0 do not
// mistake a missing item for one of them.
int32_t CfgStore::getItemType(int table, int keyMode, int32_t key) const
{
    if (key < 0)
        return -1;
    TagStoreW *item = itemAt(table, keyMode, key);
    return item ? item->itemType : -1;
}

// A key without a position gives the shared empty name, so the result can be used without a test.
// An empty slot inside the table is treated as an error and throws.
const SmallStrStoreW &CfgStore::name(int table, int keyMode, int32_t key) const
{
    const int32_t position = positionOf(table, keyMode, key);
    if (position < 0)
        return emptyName;
    if (!items[table][position])
        throw Exception(u"CfgStore::name(): 2011032201");
    return items[table][position]->name;
}

// Returns -1 when the item or the list does not exist, as distinct from 0 for an empty list.
int32_t CfgStore::getItemListCount(int table, int keyMode, int32_t key, int list)
{
    const int32_t position = positionOf(table, keyMode, key);
    if (position < 0 || !items[table][position] || static_cast<unsigned>(list) >= TagStoreW::kLists)
        return -1;
    TagStoreW *item = items[table][position];
    // List 3 of a tag is derived and built on first use; property 5 is 0 until then. Reading it
    // without this step would show an unbuilt list as empty.
    if (table == kTagNames && list == 3 && item->getInt(5) == 0)
        buildTagAttributeList(position, false);
    return static_cast<int32_t>(item->intList[list].count());
}

int32_t CfgStore::getItemListValue(int table, int keyMode, int32_t key, int list, int32_t index)
{
    const int32_t position = positionOf(table, keyMode, key);
    if (position < 0 || !items[table][position] || static_cast<unsigned>(list) >= TagStoreW::kLists)
        return -1;
    TagStoreW *item = items[table][position];
    // The same build on demand as in getItemListCount, so a caller may ask for a value without
    // asking for the count first.
    if (table == kTagNames && list == 3 && item->getInt(5) == 0)
        buildTagAttributeList(position, false);
    const IntStoreW &values = item->intList[list];
    // The cast sends negative indexes to the -1 result together with those past the end.
    return static_cast<uint32_t>(index) < values.count() ? values.items()[index] : -1;
}

// Binary search that needs the table sorted in the order of compareItemNames. Among several items
// with an equal name it may return any of them, which is why findFirstByName passes the hit on to
// firstOfRun. The table number is not checked here.
int32_t CfgStore::findEqualName(int table, std::u16string_view itemName) const
{
    int32_t lo = 0, hi = itemCount[table] - 1;
    while (lo <= hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const TagStoreW *item = items[table][mid];
        // An empty slot counts as standing before the wanted name, so the search goes on to its
        // right.
        const int c = item ? compareItemNames(itemName, item->name.view()) : 1;
        if (c == 0)
            return mid;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

// Goes from any hit to the first item of the run of equal names. If positions 10 to 12 share a
// name and the search hit 11, the result is 10. The slot at found must hold an item, which a hit
// of findEqualName guarantees.
int32_t CfgStore::firstOfRun(int table, int32_t found) const
{
    int32_t position = idMap[table][items[table][found]->itemId];
    // A map that does not agree with the items (a damaged file) must not send the walk outside.
    if (position < 0 || position >= itemCount[table] || !items[table][position])
        position = found;
    // Neighbours are compared without regard to case, so spellings that differ only in case belong
    // to one run.
    while (position >= 1 && items[table][position - 1] &&
           cc::equalsNoCase(items[table][position - 1]->name.view(), items[table][position]->name.view()))
        --position;
    return position;
}

int32_t CfgStore::findTagIndex(std::u16string_view tagName)
{
    return findFirstByName(kTagNames, tagName);
}

// Returns the first position of the name, or -1. Although const, it writes to the name cache. A
// cached position is an index into items[table], so it holds only as long as no item of the table
// is moved or renamed.
int32_t CfgStore::findFirstByName(int table, std::u16string_view itemName) const
{
    if (static_cast<unsigned>(table) >= kTables)
        return -1;
    NameCache &cache = nameCaches[table];
    const bool cached = itemName.size() <= kMaxCachedNameLength;
    // The lookup works on the view and copies nothing; a string is made only when a new name is
    // stored below.
    if (auto hit = cached ? cache.find(itemName) : cache.end(); hit != cache.end())
        return hit->second;
    const int32_t found = findEqualName(table, itemName);
    const int32_t position = found < 0 ? -1 : firstOfRun(table, found);
    if (!cached)
        return position;
    // A full cache is emptied at once instead of losing single entries: with 4096 names held, the
    // next new one becomes the only entry.
    if (cache.size() >= kMaxCachedNames)
        cache.clear();
    // Misses are stored too, as -1, so a name that keeps being asked for without being in the
    // table is searched for once.
    cache.emplace(std::u16string(itemName), position);
    return position;
}

// True when a tag of this name belongs to a category whose name contains the text. One name may
// stand in the table several times under different categories, so the whole run of equal names is
// tried.
bool CfgStore::tagCategoryContains(const StrStoreW &tagName, std::u16string_view text, int32_t position)
{
    if (tagName.isEmpty())
        return false;
    // Only -1 asks for a search by name; other negative positions end in false.
    if (position == -1)
        position = findTagIndex(tagName.view());
    if (position < 0)
        return false;
    // The item at the position given is taken as it is; the following ones must share its name.
    for (bool first = true; position < itemCount[kTagNames]; ++position, first = false) {
        const TagStoreW *item = items[kTagNames][position];
        if (!item || (!first && !cc::equalsNoCase(item->name.view(), tagName.view())))
            return false;
        // An empty text is contained in every name, so it gives true at the first item.
        if (name(kCategories, kById, item->category).view().find(text) != std::u16string_view::npos)
            return true;
    }
    return false;
}

bool CfgStore::isKnownAttributeName(const StrStoreW &attributeName) const
{
    const std::u16string_view text = attributeName.view();
    if (text.empty())
        return false;
    // At least one character must follow the prefix: data-x has six and passes, while data- alone
    // has five and is looked up in the table like other names.
    if (text.size() > 5 && cc::equalsNoCase(text.substr(0, 5), u"data-"))
        return true;
    if (findFirstByName(kAttributes, text) >= 0)
        return true;
    // These two names are accepted even when the attribute table has no entry for them.
    return attributeName.equalsNoCase(u"submit-error") || attributeName.equalsNoCase(u"submit-success");
}

// The comparison is exact, case included, unlike the lookups by name. Null text is accepted with
// length 0 and then stands for an empty name; IDs that lead to no item are skipped.
bool CfgStore::listContainsName(int table, const IntStoreW &ids, const char16_t *text, int length) const
{
    if (static_cast<unsigned>(table) >= kTables || length < 0 || (!text && length > 0))
        return false;
    const std::u16string_view wanted(text ? text : u"", static_cast<size_t>(length));
    for (uint32_t i = 0; i < ids.count(); ++i) {
        const TagStoreW *item = itemAt(table, kById, ids.items()[i]);
        if (item && item->name.view() == wanted)
            return true;
    }
    return false;
}

bool CfgStore::hasUserTagNames() const noexcept
{
    for (int32_t p = 0; p < itemCount[kTagNames]; ++p) {
        if (items[kTagNames][p] && items[kTagNames][p]->itemType == 0)
            return true;
    }
    return false;
}

void CfgStore::dropTagAttributeSet(int32_t tagId)
{
    // deleteTag passes -1 when the deleted slot was empty. Without this test the cast would turn
    // it into a huge index.
    if (tagId >= 0)
        tagAttributeSets.setAt(nullptr, static_cast<uint32_t>(tagId), false, 0);
}

// Builds the set on first request and keeps it by tag ID. The cache owns the set, so the pointer
// must not be used after dropTagAttributeSet or clearTagAttributeSets has run.
TagAttributeSet *CfgStore::getTagAttributeSet(int32_t tagId)
{
    if (tagId >= 0) {
        if (TagAttributeSet *cached = tagAttributeSets.at(static_cast<uint32_t>(tagId)))
            return cached;
    }
    const int32_t position = positionOf(kTagNames, kById, tagId);
    TagStoreW *tag = position < 0 ? nullptr : items[kTagNames][position];
    // The set is filled from list 3, so that list has to be built before it is read below.
    if (tag && tag->getInt(5) == 0)
        buildTagAttributeList(position, false);

    auto made = std::make_unique<TagAttributeSet>();
    TagAttributeSet *set = made.get();
    // Ownership passes to the cache here. The unique_ptr lets go only afterwards, so a throw
    // inside setAt still frees the set.
    tagAttributeSets.setAt(set, static_cast<uint32_t>(tagId), true, 0);
    made.release();
    // For an ID that leads to no tag the set stays empty and is cached as such, so the caller gets
    // an object to read instead of null.
    if (!tag)
        return set;
    const IntStoreW &attributes = tag->intList[3];
    for (uint32_t i = 0; i < attributes.count(); ++i) {
        // An ID that names no attribute is passed over.
        TagStoreW *attribute = itemAt(kAttributes, kById, attributes.items()[i]);
        if (!attribute)
            continue;
        set->attributes.append(attribute);
        // Cleared only once an attribute was really appended: a list made up of unknown IDs still
        // leaves the set marked as empty.
        set->empty = 0;
        if (attribute->itemType == 1)
            set->flags |= TagAttributeSet::kHasIgnoreAll;
        if (attribute->getInt(0) == 3 || attribute->getInt(1) == 1)
            set->flags |= TagAttributeSet::kHasRequired;
    }
    return set;
}

// True means the category is active on return, whether or not this call made it so. flagTable
// answers quickly for IDs within its size; flagNumbers is the full list and the only record of
// larger IDs.
bool CfgStore::setFlag(int32_t categoryId, IdCompare compare)
{
    const bool active = (categoryId >= 0 && categoryId < kFlagTableSize) ? flagTable[categoryId] != 0
                                                                         : flagNumbers.contains(categoryId, nullptr);
    // An active category is not added again, so the list gets no duplicate and the configuration
    // is not marked as changed.
    if (active)
        return true;
    // Only a category that exists can be made active.
    if (positionOf(kCategories, kById, categoryId) < 0)
        return false;
    flagNumbers.add(categoryId, compare);
    if (categoryId < kFlagTableSize)
        flagTable[categoryId] = 1;
    markChanged();
    return true;
}

// The list decides: if the ID is not in it, the result is false and neither the table nor the
// changed mark is touched.
bool CfgStore::clearFlag(int32_t categoryId, IdCompare compare)
{
    if (!flagNumbers.remove(categoryId, compare))
        return false;
    if (categoryId >= 0 && categoryId < kFlagTableSize)
        flagTable[categoryId] = 0;
    markChanged();
    return true;
}

const StrStoreW *CfgStore::getNumberedText(int32_t number) const noexcept
{
    const int slot = numberedSlot(number);
    // Null covers both a number outside the two ranges and a number whose text has not been set.
    return slot < 0 ? nullptr : numberedTexts.at(static_cast<uint32_t>(slot));
}

void CfgStore::setNumberedText(int32_t number, const char16_t *text)
{
    const int slot = numberedSlot(number);
    if (slot < 0)
        return;
    // An existing text is overwritten in its own object, so a pointer that getNumberedText gave
    // out earlier still leads to the current text of that number.
    if (StrStoreW *held = numberedTexts.at(static_cast<uint32_t>(slot))) {
        held->setString(text);
        return;
    }
    auto created = std::make_unique<StrStoreW>(text ? text : u"", StrStoreW::kExactCapacity);
    // As with the attribute sets, the array takes ownership first and the unique_ptr releases
    // afterwards, so nothing leaks if setAt throws.
    numberedTexts.setAt(created.get(), static_cast<uint32_t>(slot), true, 0);
    created.release();
}

// Looks only at list 2, so a tag that has the attribute through a group is not found by this ID;
// collectGroupsWithAttribute gives the groups to ask about in turn. Results are appended, so the
// answers of several calls can be merged.
IntStoreW &CfgStore::collectTagsWithAttribute(int32_t attributeId, IntStoreW &list) const
{
    for (int32_t p = 0; p < itemCount[kTagNames]; ++p) {
        const TagStoreW *tag = items[kTagNames][p];
        if (tag && tag->intList[2].contains(attributeId, nullptr))
            appendIfAbsent(list, tag->itemId);
    }
    return list;
}

// Finds only groups that name the ID directly. A group holding such a group takes another call
// with the inner group's ID. The list is appended to, not replaced.
IntStoreW &CfgStore::collectGroupsWithAttribute(int32_t attributeId, IntStoreW &list) const
{
    for (int32_t p = 0; p < itemCount[kAttributes]; ++p) {
        const TagStoreW *group = items[kAttributes][p];
        if (group && group->itemType == kGroupType && group->intList[0].contains(attributeId, nullptr))
            appendIfAbsent(list, group->itemId);
    }
    return list;
}

IntStoreW &CfgStore::collectItemsWithUndefinedCategory(IntStoreW &list, int table) const
{
    // Unlike the two collectors above, this one replaces the content of the list, even when the
    // table number is invalid.
    list = IntStoreW();
    if (static_cast<unsigned>(table) >= kTables)
        return list;
    for (int32_t p = 0; p < itemCount[table]; ++p) {
        const TagStoreW *item = items[table][p];
        // Attribute groups are left out whatever category they carry.
        if (!item || (table == kAttributes && item->itemType == kGroupType))
            continue;
        if (isUndefinedCategory(item->category))
            list.add(item->itemId, nullptr);
    }
    return list;
}

IntStoreW CfgStore::collectItemsWithEmptyList(int table, int list)
{
    IntStoreW result;
    if (static_cast<unsigned>(table) >= kTables || static_cast<unsigned>(list) >= TagStoreW::kLists)
        return result;
    for (int32_t p = 0; p < itemCount[table]; ++p) {
        TagStoreW *item = items[table][p];
        if (!item)
            continue;
        // Without the build, each tag whose list 3 was not asked for yet could be reported as
        // having no attributes.
        if (table == kTagNames && list == 3 && item->getInt(5) == 0)
            buildTagAttributeList(p, false);
        if (item->intList[list].count() == 0)
            result.add(item->itemId, nullptr);
    }
    return result;
}

// Writes the name and the padded ID, as in "width (0042)", with " GROUP" after it for an attribute
// group. A missing item gives an empty name and the ID -1, which the padding turns into " (-001)".
// parseItemLabelId depends on this form.
StrStoreW &CfgStore::getItemLabel(StrStoreW &text, int table, int keyMode, int32_t key) const
{
    const TagStoreW *item = itemAt(table, keyMode, key);
    text.clear();
    text.appendN(item ? item->name.getString() : u"", item ? item->name.length() : 0);
    text.appendText(u" (");
    appendPaddedId(text, item ? item->itemId : -1);
    text.appendText(item && table == kAttributes && item->itemType == kGroupType ? u") GROUP" : u")");
    return text;
}

StrStoreW &CfgStore::formatItemNameList(StrStoreW &text, int table, const IntStoreW &ids, uint32_t flags) const
{
    text.clear();
    StrStoreW label;
    for (uint32_t i = 0; i < ids.count(); ++i) {
        if (i != 0)
            text.appendText((flags & 1) ? u", " : u" ");
        // The same label object serves each round, because getItemLabel empties it before writing.
        text += getItemLabel(label, table, kById, ids.items()[i]);
    }
    return text;
}

// Bit 1 of flags asks for the last part of the path only; without it the stored name is returned
// as it is and bit 2 has no effect.
StrStoreW &CfgStore::getFileNameText(StrStoreW &text, uint32_t flags) const
{
    if (!(flags & 1)) {
        text = fileName;
        return text;
    }
    if (fileName == kNoFileName) {
        text = (flags & 2) ? u"no filename" : u"";
        return text;
    }
    const std::u16string_view path = fileName.view();
    // Both kinds of slash and the colon end a folder or drive part: dir/a.cfg and C:a.cfg both
    // give a.cfg. A path without any of them is returned whole.
    const size_t cut = path.find_last_of(u":\\/");
    text = cut == std::u16string_view::npos ? path : path.substr(cut + 1);
    return text;
}

// Families are numbered from 1, so family 1 uses index 0. A family without hooks has a null index
// and gives null.
const StrStoreW *CfgStore::findTagHookFunction(int family, const StrStoreW &tagName) const
{
    if (family < 1 || family > kTagHookFamilies || !tagHooks[family - 1])
        return nullptr;
    const PointerArrayManagerT<TagHookEntry> &index = *tagHooks[family - 1];
    for (int32_t i = 0; i < index.inarray; ++i) {
        const TagHookEntry *entry = index.at(static_cast<uint32_t>(i));
        if (!entry || !cc::equalsNoCase(entry->view(), tagName.view()))
            continue;
        const StrStoreExAttachments *attached = entry->attachments();
        // The first entry with the name decides. If it carries no attached strings the search ends
        // with null, even if a later entry has the same name.
        if (!attached || !attached->attachedStrings)
            return nullptr;
        return attached->attachedStrings->at(0);
    }
    return nullptr;
}

// Works like findTagHookFunction with a number as the key, but returns the entry itself; the first
// entry with the number wins.
const NumberHookEntry *CfgStore::findIdHookFunction(int family, int32_t number) const
{
    if (family < 1 || family > kNumberHookFamilies || !numberHooks[family - 1])
        return nullptr;
    const PointerArrayManagerT<NumberHookEntry> &index = *numberHooks[family - 1];
    for (int32_t i = 0; i < index.inarray; ++i) {
        const NumberHookEntry *entry = index.at(static_cast<uint32_t>(i));
        if (entry && entry->number == number)
            return entry;
    }
    return nullptr;
}

// Walks the run of equal names and collects the IDs whose category is active, in table order. On
// return position is -1 for an unknown name, otherwise the place where the walk stopped: a run at
// 20 to 22 leaves 23. exactIds may be null; it gets the subset spelled exactly like tagName, case
// included.
void CfgStore::collectActiveTagIds(int32_t &position, IntStoreW &ids, IntStoreW *exactIds, const StrStoreW &tagName,
                                   bool clearFirst)
{
    // Emptied in place: the buffers are kept for the next tag.
    if (clearFirst) {
        ids.clear();
        if (exactIds)
            exactIds->clear();
    }
    const std::u16string_view wanted = tagName.view();
    position = findTagIndex(wanted);
    if (position < 0)
        return;
    const int32_t end = itemCount[kTagNames];
    for (; position < end; ++position) {
        const TagStoreW *item = items[kTagNames][position];
        if (!item)
            return;
        // Names are mostly written as the table spells them: the exact compare settles those.
        const std::u16string_view itemName = item->name.view();
        const bool exact = itemName == wanted;
        // The run has ended: equal names stand side by side, so nothing further down can match.
        if (!exact && !cc::equalsNoCase(itemName, wanted))
            return;
        // A category counts as active when its flag is set or when its type makes it active
        // regardless of flags. Inactive items are skipped, but the walk goes on, as the next item
        // of the same name may belong to another category.
        const bool active =
            isFlagSet(item->category) || getItemType(kCategories, kById, item->category) == kAlwaysActiveCategoryType;
        if (!active)
            continue;
        ids.add(item->itemId, nullptr);
        if (exactIds && exact)
            exactIds->add(item->itemId, nullptr);
    }
}

char16_t *CfgStore::formatItemLabel(char16_t *buffer, size_t capacity, int table, int keyMode, int32_t key) const
{
    // Capacity 0 has to be turned away here, because capacity - 1 below would wrap around to a
    // huge number.
    if (!buffer || capacity == 0)
        return buffer;
    StrStoreW label;
    getItemLabel(label, table, keyMode, key);
    // A label that does not fit is cut so that the terminator still has room: "abc (0007)" in a
    // buffer of 8 becomes "abc (00".
    const size_t n = size_t(label.length()) < capacity - 1 ? size_t(label.length()) : capacity - 1;
    std::memcpy(buffer, label.getString(), n * sizeof(char16_t));
    buffer[n] = 0;
    return buffer;
}

int32_t CfgStore::parseItemLabelId(std::u16string_view label) noexcept
{
    // The last parenthesis is taken because a name may contain one itself: in "a(b) (0012)" the
    // search lands on 0012. An item without a name still has a space in front, so a parenthesis at
    // index 0 is no label from getItemLabel.
    const size_t open = label.find_last_of(u'(');
    if (open == std::u16string_view::npos || open == 0)
        return -1;
    // The number ends at the first unit that is no digit; the closing parenthesis always follows.
    std::u16string digits(label.substr(open + 1));
    return wideToLong(digits.c_str(), nullptr);
}

// Null for a negative key or a missing item; the slot is passed on to itemProgram unchecked.
QzProgramStore *CfgStore::getTagProgram(int table, int keyMode, int32_t key, int slot)
{
    if (key < 0)
        return nullptr;
    TagStoreW *item = itemAt(table, keyMode, key);
    return item ? itemProgram(*item, slot) : nullptr;
}

// Gives direct access to the item's text. This method does not call markChanged, so a caller that
// writes through the pointer has to record the change itself, which SetTagStringStore does on its
// own.
StrStoreW *CfgStore::getTagStringStore(int table, int keyMode, int32_t key, int slot)
{
    if (key < 0 || static_cast<unsigned>(slot) >= TagStoreW::kTextSlots)
        return nullptr;
    TagStoreW *item = itemAt(table, keyMode, key);
    return item ? &item->programText[slot] : nullptr;
}

void CfgStore::addConfigFlags(int mode, uint32_t bits) noexcept
{
    // Modes other than 2 are ignored, and bits can only be added here, not taken away.
    if (mode == 2)
        optionWord |= bits;
}

// Null marks an index outside the list, while an empty slot inside it gives an empty text, so a
// caller can tell the end of the list from a gap.
const char16_t *CfgStore::getListEntryText(int32_t index) const noexcept
{
    if (index < 0 || index >= programList1.inarray)
        return nullptr;
    const StringArrayItem *entry = programList1.at(static_cast<uint32_t>(index));
    return entry ? entry->text.getString() : u"";
}

// Shows the message and hands back the result it was given, so a caller can report and return in
// one statement. The result has no influence on the dialog.
int32_t CfgStore::reportError(int32_t result, std::u16string_view function, std::u16string_view message) const
{
    std::u16string text(u"Vantrel CfgStore class error in function or function call for ");
    text.append(function).append(u"(): ").append(message);
    showConfigDialog(nullptr, text, u"Vantrel Error", 0x10010, u"Error!");
    return result;
}

} // namespace vtl
