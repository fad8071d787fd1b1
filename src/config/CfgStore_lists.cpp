// Item lists with the caches that depend on them, the resolved attribute lists of tag names,
// the reports of items in undefined categories and the wording of attribute values.
#include "config/CfgStore.h"

#include "platform/forms/Notifier.h"

#include <exception>
#include <string>
#include <vector>

namespace vtl {

namespace {

// Supplies the plural noun for the category report. A table other than these two gives an empty
// string, never null, so the result can go straight into a std::u16string.
const char16_t *kindWord(int table) noexcept
{
    switch (table) {
    case CfgStore::kAttributes: return u"attributes";
    case CfgStore::kAttributeValues: return u"attribute values";
    default: return u"";
    }
}

// The wording of the value types that have one fixed text and no flag; null for the others.
const char16_t *fixedValueWording(int32_t type) noexcept
{
    // Types 0, 5, 34 and 45 have no case here on purpose: describeValue treats them itself after
    // this function returns null. A type given a case here never reaches that second switch, so a
    // type that must set a flag belongs there.
    switch (type) {
    case 1: return u"a positive (1 or greater) integer";
    case 2: return u"a negative integer";
    case 3: return u"\"0\" (zero)";
    case 4: return u"a string";
    case 6: return u"an integer offset";
    case 7: return u"a percent";
    case 8: return u"no value";
    case 10: return u"a null (empty) string";
    case 11: return u"an alphanumeric string";
    case 12: return u"one of the 16 basic color names";
    case 13: return u"an HTML5/CSS3 color name";
    case 14: return u"an integer from 1 to 7";
    case 15: return u"an integer offset from -6 to +6";
    case 18: return u"a single character";
    case 19: return u"a single alphanumeric character";
    case 20: return u"a relative width in the form i*";
    case 21: return u"a system/UI color";
    case 22: return u"a URL";
    case 23: return u"a boolean";
    case 24: return u"a floating point number";
    case 25: return u"a positive floating point number";
    case 26: return u"a non-negative (0 or greater) floating point number";
    case 27: return u"a media query list";
    case 28: return u"a non-negative (0 or greater) integer";
    case 29: return u"an integer (positive, zero, or negative)";
    case 30: return u"JavaScript code";
    case 31: return u"a positive (1 or greater) integer";
    case 32: return u"a single ID reference";
    case 33: return u"a list of space-separated ID references";
    case 35: return u"a color (in the form #RRGGBB, #RGB, or HTML4 color name)";
    case 36: return u"a MathML length";
    case 37: return u"script code";
    case 38: return u"a valid Internet media type (MIME type)";
    case 39: return u"a non-empty URL";
    case 40: return u"an Angular expression";
    case 41: return u"a color in the form rgb(0-255,0-255,0-255)";
    case 42: return u"a JSON string";
    case 43: return u"a CSS <length>";
    case 44: return u"a CSS <percentage>";
    case 46: return u"a CSS <angle>";
    case 47: return u"a CSS <font-variant> value";
    case 48: return u"a CSS <color>";
    case 49: return u"a CSS <url>";
    case 50: return u"an SVG <paint-order> value";
    case 51: return u"a <number-optional-number> value";
    case 52: return u"a CSS <clip-path>";
    case 53: return u"a CSS <clip> value";
    case 54: return u"a CSS <cursor> value";
    case 55: return u"a CSS <filter> value";
    case 56: return u"a CSS <font-family> value";
    case 57: return u"a CSS <font-size> value";
    case 58: return u"a CSS <transform> value";
    case 59: return u"a list of <number>s separated by spaces and/or commas";
    case 60: return u"a feature policy";
    case 61: return u"a Content Security Policy";
    default: return nullptr;
    }
}

// Bits that the describing methods report back beside the text. This one is set by an item named
// exactly "body" in mode 0 or by a value of type 5.
constexpr uint32_t kBodyOrHexColour = 1;
// Set by a value of type 45, and turned into a closing sentence by describeValueType in mode 2.
constexpr uint32_t kNotNegative = 2;

} // namespace

// Appends one line to the report and leaves what the text already holds. The line starts with GOOD
// when no item is found and with CHECK, followed by the item names, otherwise.
void CfgStore::checkUndefinedCategories(StrStoreW &text, int table) const
{
    IntStoreW ids;
    collectItemsWithUndefinedCategory(ids, table);
    const std::u16string kind(kindWord(table));
    if (ids.count() == 0) {
        text << u"GOOD: There are no " << kind << u" with undefined categories.";
        return;
    }
    std::u16string capitalised(kind);
    // The noun opens the sentence after "CHECK: ", so "attributes" becomes "Attributes". Only a to
    // z are shifted, by the ASCII distance of 32 (97 to 65), and an empty noun is left alone.
    if (!capitalised.empty() && capitalised[0] >= u'a' && capitalised[0] <= u'z')
        capitalised[0] = char16_t(capitalised[0] - 32);
    StrStoreW labels;
    formatItemNameList(labels, table, ids, 1);
    text << u"CHECK: " << capitalised << u" with undefined categories: " << labels;
}

void CfgStore::showUndefinedCategoryItems(void *window, int table, std::u16string_view caption,
                                          std::u16string_view nothingFound) const
{
    IntStoreW ids;
    collectItemsWithUndefinedCategory(ids, table);
    StrStoreW labels;
    formatItemNameList(labels, table, ids, 0);
    // The view points into labels, which therefore has to live until the dialog call returns. The
    // id count picks the text, so the caller's wording appears exactly when nothing was found.
    showConfigDialog(window, ids.count() ? labels.view() : nothingFound, caption, 0x10040, u"");
}

void CfgStore::showItemsWithEmptyList(void *window, int table, int list, std::u16string_view caption,
                                      std::u16string_view nothingFound)
{
    IntStoreW ids = collectItemsWithEmptyList(table, list);
    StrStoreW labels;
    formatItemNameList(labels, table, ids, 0);
    showConfigDialog(window, ids.count() ? labels.view() : nothingFound, caption, 0x10040, u"");
}

// Adds one text per id, in id order. Mode 0 quotes the item's name from the given table; modes 1
// and 2 take the wording from describeValue, which looks the ids up as attribute values whatever
// table is passed. Flags may be null; otherwise they are cleared first and then gathered over all
// ids.
void CfgStore::collectValueDescriptions(int table, const IntStoreW &ids, StringArrayStore &texts, int mode,
                                        uint32_t *flags) const
{
    try {
        if (flags)
            *flags = 0;
        if (mode == 0) {
            for (uint32_t i = 0; i < ids.count(); ++i) {
                const SmallStrStoreW &itemName = name(table, kById, ids.items()[i]);
                StrStoreW quoted;
                quoted << u'"' << itemName.view() << u'"';
                texts.add(quoted, StringArrayStore::kAppend);
                if (flags && !(*flags & kBodyOrHexColour) && itemName.view() == u"body")
                    *flags |= kBodyOrHexColour;
            }
        } else if (mode == 1 || mode == 2) {
            StrStoreW wording;
            for (uint32_t i = 0; i < ids.count(); ++i) {
                describeValue(wording, ids.items()[i], flags);
                texts.add(wording, StringArrayStore::kAppend);
            }
        } else {
            throw Exception(u"2016031000");
        }
    } catch (const std::exception &) {
        rethrowGuarded(u"2011041137");
    }
}

// Appends the descriptions to the text as one list joined with "and" or "or". Only mode 2 makes a
// sentence of it, with a full stop and, if needed, the remark about negative values.
void CfgStore::describeValueType(int table, const IntStoreW &ids, StrStoreW &text, int mode, bool useAnd,
                                 uint32_t *flags) const
{
    // Mode 2 needs the bits even when the caller did not ask for them, so they are then gathered
    // in a local variable.
    uint32_t local = 0;
    uint32_t &bits = flags ? *flags : local;
    StringArrayStore texts;
    collectValueDescriptions(table, ids, texts, mode, &bits);
    texts.joinAsList(text, StringArrayStore::kListUnquoted | StringArrayStore::kListAppend |
                               (useAnd ? StringArrayStore::kListAnd : StringArrayStore::kListOr));
    if (mode != 2)
        return;
    text.appendChar(u'.');
    if (bits & kNotNegative) {
        if (!text.endsWithChar(u' '))
            text.appendChar(u' ');
        text.appendText(u"The value must not be negative.");
    }
}

// Replaces the text with the wording for one value and returns the same object. Flags are only
// added to, never cleared, so that a caller can gather them over several values; the caller has to
// set them to zero first.
StrStoreW &CfgStore::describeValue(StrStoreW &text, int32_t valueId, uint32_t *flags) const
{
    try {
        text.clear();
        const int32_t type = getItemType(kAttributeValues, kById, valueId);
        if (const char16_t *fixed = fixedValueWording(type)) {
            text = fixed;
            return text;
        }
        switch (type) {
        case 0: text << u'"' << name(kAttributeValues, kById, valueId).view() << u'"'; break;
        // Type 34 leaves the text empty and sets no flag.
        case 34: break;
        // Type 45 has no wording of its own: the text stays empty and only the flag carries its
        // meaning to the caller.
        case 45:
            if (flags)
                *flags |= kNotNegative;
            break;
        case 5:
            text = u"a color in the form #RRGGBB";
            if (flags)
                *flags |= kBodyOrHexColour;
            break;
        // A type known to neither switch, 9 for example, gives a visible message with its number
        // instead of an empty text.
        default: text << u"[ERROR 2018061500 (" << type << u"): please report to Tessoro Labs LLC]"; break;
        }
    } catch (const std::exception &) {
        rethrowGuarded(u"2011041138");
    }
    return text;
}

bool CfgStore::itemListContains(int table, int keyMode, int32_t key, int list, int32_t value) const
{
    const TagStoreW *item = itemAt(table, keyMode, key);
    // The cast lets one comparison refuse both ends of the range: a list of -1 becomes the largest
    // unsigned value and fails the test just as one equal to kLists does.
    return item && static_cast<unsigned>(list) < TagStoreW::kLists && item->intList[list].contains(value, nullptr);
}

// Has to run after a change to an item's list. Integer 5 of a tag says whether its resolved list
// (list 3) is current; buildTagAttributeList sets it to 1 and this method resets it to 0, so the
// list is rebuilt at the next request. Changes to other lists only mark the store as changed.
void CfgStore::listChanged(int table, TagStoreW &item, int list)
{
    markChanged();
    if (table == kTagNames && list == 2) {
        // The tag's resolved list and its attribute set are out of date.
        item.setInt(5, 0);
        markChanged();
        dropTagAttributeSet(item.itemId);
    } else if (table == kAttributes && list == 0 && item.itemType == kGroupType) {
        // Any tag may reach the group, directly or through other groups.
        for (int32_t p = 0; p < itemCount[kTagNames]; ++p) {
            if (items[kTagNames][p])
                items[kTagNames][p]->setInt(5, 0);
            markChanged();
        }
        clearTagAttributeSets();
    }
}

// Returns false only for a missing item or a list number out of range. The outcome of the add
// itself is not looked at, so the dependent caches are dropped on every call that gets that far.
bool CfgStore::addItemListValue(int table, int keyMode, int32_t key, int list, int32_t value, IdCompare compare)
{
    TagStoreW *item = itemAt(table, keyMode, key);
    if (!item || static_cast<unsigned>(list) >= TagStoreW::kLists)
        return false;
    item->intList[list].add(value, compare);
    listChanged(table, *item, list);
    return true;
}

bool CfgStore::removeItemListValue(int table, int keyMode, int32_t key, int list, int32_t value, IdCompare compare)
{
    TagStoreW *item = itemAt(table, keyMode, key);
    if (!item || static_cast<unsigned>(list) >= TagStoreW::kLists)
        return false;
    // When nothing was removed the lists are as before, so the caches are kept and the store is
    // not marked as changed.
    if (!item->intList[list].remove(value, compare))
        return false;
    listChanged(table, *item, list);
    return true;
}

// Hands out the stored list itself, not a copy. An edit through this reference does not pass
// through listChanged, unlike addItemListValue and removeItemListValue.
IntStoreW &CfgStore::getItemList(int table, int keyMode, int32_t key, int list)
{
    // A position outside the table is refused like a missing item rather than read.
    TagStoreW *item = itemAt(table, keyMode, key);
    if (!item || static_cast<unsigned>(list) >= TagStoreW::kLists)
        throw Exception(u"2017072000");
    return item->intList[list];
}

namespace {

// One pointer per thread, so stores ordering their lists on different threads do not disturb each
// other.
thread_local const CfgStore *t_orderingStore = nullptr;

// Makes a store the ordering store for one scope; scopes nest.
class OrderingScope {
public:
    // Remembers the store that was set before, so an inner scope for store B inside one for store
    // A gives A back at its end, also when an exception leaves the scope.
    explicit OrderingScope(const CfgStore *store) noexcept : previous_(t_orderingStore) { t_orderingStore = store; }
    ~OrderingScope() { t_orderingStore = previous_; }
    OrderingScope(const OrderingScope &) = delete;
    OrderingScope &operator=(const OrderingScope &) = delete;

private:
    const CfgStore *previous_;
};

} // namespace

// Null on a thread that is not inside an OrderingScope.
const CfgStore *CfgStore::orderingStore() noexcept
{
    return t_orderingStore;
}

// Resolves a tag's assigned attributes (list 2) into a flat list without groups or duplicates
// (list 3). The position is an index into the tag table, not an id. Without force a list marked as
// current is kept and true is returned at once; false means there is no tag at that position.
bool CfgStore::buildTagAttributeList(int32_t position, bool force)
{
    if (position < 0 || position >= itemCount[kTagNames] || !items[kTagNames][position])
        return false;
    TagStoreW *tag = items[kTagNames][position];
    if (!force && tag->getInt(5) != 0)
        return true;
    // Must stand before the adds below, which pass idCompare_: until this method returns,
    // orderingStore() gives this store on this thread.
    OrderingScope ordering(this);
    IntStoreW result;
    result.qzrealloc_exact_aux(100);
    // Shared by all groups of this tag, so a group assigned directly and also reached through
    // another one is expanded only once.
    IntStoreW expanded;
    const IntStoreW &assigned = tag->intList[2];
    for (uint32_t i = 0; i < assigned.count(); ++i) {
        const int32_t id = assigned.items()[i];
        if (getItemType(kAttributes, kById, id) == kGroupType)
            expandAttributeGroup(result, expanded, id);
        else if (!result.contains(id, nullptr))
            result.add(id, idCompare_);
    }
    // The tag is touched only once the result is complete. If a lookup throws earlier, the old
    // list and its mark stay as they were.
    tag->setList(3, result);
    tag->setInt(5, 1);
    dropTagAttributeSet(tag->itemId);
    return true;
}

bool CfgStore::expandAttributeGroup(IntStoreW &result, IntStoreW &expanded, int32_t groupId)
{
    // Groups met on the way wait on a list of their own instead of on the call stack, so deep
    // nesting in a configuration file cannot exhaust it; each group is expanded once.
    std::vector<int32_t> pending{groupId};
    while (!pending.empty()) {
        const int32_t group = pending.back();
        pending.pop_back();
        // Checked when a group is taken off, since it may have been pushed several times before.
        // This also ends cycles: if A holds B and B holds A, the second A is skipped here.
        if (expanded.contains(group, nullptr))
            continue;
        expanded.add(group, nullptr);
        const IntStoreW &members = getItemList(kAttributes, kById, group, 0);
        // Pushed in reverse so that the members are taken in list order.
        for (uint32_t i = members.count(); i-- > 0;) {
            const int32_t member = members.items()[i];
            if (getItemType(kAttributes, kById, member) == kGroupType)
                pending.push_back(member);
        }
        // Plain members go in before any nested group is opened. For a group holding 1, group G,
        // 2, where G holds 3, the adds come in the order 1, 2, 3.
        for (uint32_t i = 0; i < members.count(); ++i) {
            const int32_t member = members.items()[i];
            if (getItemType(kAttributes, kById, member) != kGroupType && !result.contains(member, nullptr))
                result.add(member, idCompare_);
        }
    }
    return true;
}

// Stores the category id as given. A key without an item is ignored, and the store is then not
// marked as changed.
void CfgStore::setItemCategory(int table, int keyMode, int32_t key, int32_t categoryId)
{
    TagStoreW *item = itemAt(table, keyMode, key);
    if (!item)
        return;
    item->category = categoryId;
    markChanged();
}

} // namespace vtl
