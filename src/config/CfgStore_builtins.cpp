// Adding items in name order, the built-in entries of a new configuration, and the upgrade of
// the contents of older configuration files.
#include "config/CfgStore.h"

#include "config/CfgNameOrder.h"
#include "core/Memory.h"

#include <cstring>
#include <memory>

namespace vtl {

namespace {

// One row of the fixed tables below. addBuiltIn turns it into a NewItemRecord, so nothing reaches
// a store except through addItem.
struct BuiltInItem {
    int32_t id; // -1: the next free ID
    // Must be a terminated, non-null text, because setName takes its length from the terminator
    // and copies at most kMaxName characters.
    const char16_t *name;
    int32_t type;
    int32_t prop0;
    int32_t prop1;
};

// These rows ask for IDs 0 and 1 outright, so they belong in a table that has just been cleared.
constexpr BuiltInItem kBuiltInTagNames[] = {{0, u"(everywhere)", 1, -1, -1}, {1, u"(first tag)", 2, -1, -1}};
constexpr BuiltInItem kBuiltInCategories[] = {{0, u"(all)", 1, -1, -1}, {1, u"(undefined)", 2, -1, -1}};
constexpr BuiltInItem kBuiltInAttributes[] = {{0, u"(ignore all)", 1, 4, -1}};

// Value types: property 0 the allowed quotation, property 1 the case rule. A new configuration
// gets the rows it has, in this order and with their IDs (-1: the next free ID); the upgrade of an
// older file adds the rows of its versions, in this order, each under the next free ID.
enum ValueTypeOrigin : uint8_t {
    kFirst,         // in every file
    kAfterVersion5, // appeared after file version 5: the upgrade's first value-type step adds it
    kAfterVersion7, // appeared after version 7: the upgrade's second value-type step adds it
};
// Adds to a built-in row the two facts that decide when it is used: resetToBuiltIns looks only at
// inNewConfiguration, upgradeFrom only at origin.
struct ValueTypeRow {
    BuiltInItem item;
    ValueTypeOrigin origin;
    // False for types 39 to 61: those rows enter a store only through the last step of
    // upgradeFrom.
    bool inNewConfiguration;
};
// Order matters. Rows with a fixed ID must come before the -1 rows, which take the lowest free ID
// when their turn comes: after 0 to 28 are used, "(media query list)" gets 29 and "(MIME type)"
// gets 40. A row put in between shifts the IDs of the -1 rows after it.
constexpr ValueTypeRow kValueTypes[] = {
    {{0, u"(neg integer)", 2, 0, 6}, kFirst, true},
    {{1, u"(percent)", 7, 1, 6}, kFirst, true},
    {{2, u"(zero)", 3, 1, 6}, kFirst, true},
    {{3, u"(integer offset)", 6, 0, 6}, kFirst, true},
    {{4, u"(pos integer)", 1, 1, 6}, kFirst, true},
    {{5, u"(six digit HEX)", 5, 1, 6}, kFirst, true},
    {{6, u"(string)", 4, 0, 6}, kFirst, true},
    {{7, u"(no value)", 8, 1, 6}, kFirst, true},
    {{8, u"(ignore value)", 9, 1, 6}, kFirst, true},
    {{9, u"(string 2)", 4, 1, 6}, kFirst, true},
    {{10, u"(null string)", 10, 0, 6}, kFirst, true},
    {{11, u"(alphanum string)", 11, 1, 6}, kFirst, true},
    {{12, u"(int offset -6 to +6)", 15, 0, 6}, kFirst, true},
    {{13, u"(16 color names)", 12, 1, 6}, kFirst, true},
    {{14, u"(integers 1 to 7)", 14, 1, 6}, kFirst, true},
    {{15, u"(Netscape color names)", 13, 1, 6}, kFirst, true},
    {{16, u"(string 3)", 4, 9, 6}, kFirst, true},
    {{17, u"(string 4)", 4, 7, 6}, kFirst, true},
    {{18, u"(CF six digit HEX)", 16, 0, 6}, kFirst, true},
    {{19, u"(Cold Fusion variable)", 17, 0, 6}, kFirst, true},
    {{20, u"(single character)", 18, 0, 6}, kFirst, true},
    {{21, u"(single alphanum wchar_t)", 19, 1, 6}, kFirst, true},
    {{22, u"(relative width)", 20, 0, 6}, kFirst, true},
    {{23, u"(UI color names)", 21, 1, 6}, kFirst, true},
    {{24, u"(URI/URL)", 22, 9, 6}, kAfterVersion5, true},
    {{25, u"(boolean-html5)", 23, 7, 5}, kAfterVersion7, true},
    {{26, u"(float-html5)", 24, 7, 6}, kAfterVersion7, true},
    {{27, u"(float-pos-html5)", 25, 7, 6}, kAfterVersion7, true},
    {{28, u"(float-non-neg-html5)", 26, 7, 6}, kAfterVersion7, true},
    {{-1, u"(media query list)", 27, 7, 6}, kAfterVersion7, true},
    {{-1, u"(int-non-neg-html5)", 28, 7, 6}, kAfterVersion7, true},
    {{-1, u"(int-html5)", 29, 7, 6}, kAfterVersion7, true},
    {{-1, u"(JavaScript code)", 30, 7, 6}, kAfterVersion7, true},
    {{-1, u"(int-pos-html5)", 31, 7, 6}, kAfterVersion7, true},
    {{-1, u"(ID ref-single)", 32, 7, 6}, kAfterVersion7, true},
    {{-1, u"(ID ref-multi)", 33, 7, 6}, kAfterVersion7, true},
    {{-1, u"(NOT whitespace)", 34, 7, 6}, kAfterVersion7, true},
    {{-1, u"(MathML-color)", 35, 7, 6}, kAfterVersion7, true},
    {{-1, u"(MathML-length)", 36, 7, 6}, kAfterVersion7, true},
    {{-1, u"(script code)", 37, 7, 6}, kAfterVersion7, true},
    {{-1, u"(MIME type)", 38, 7, 6}, kAfterVersion7, true},
    {{-1, u"(URI/URL-non-empty)", 39, 7, 6}, kAfterVersion7, false},
    {{-1, u"(exp-AngularJS)", 40, 7, 6}, kAfterVersion7, false},
    {{-1, u"(color-rgb())", 41, 7, 6}, kAfterVersion7, false},
    {{-1, u"(JSON)", 42, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<angle>)", 46, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<clip>)", 53, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<clip-path>)", 52, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<color>)", 48, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<cursor>)", 54, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<filter>)", 55, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<font-family>)", 56, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<font-size>)", 57, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<font-variant>)", 47, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<length>)", 43, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<percentage>)", 44, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<transform>)", 58, 7, 6}, kAfterVersion7, false},
    {{-1, u"(CSS-<url>)", 49, 7, 6}, kAfterVersion7, false},
    {{-1, u"(list of <number>s)", 59, 7, 6}, kAfterVersion7, false},
    {{-1, u"(NOT negative)", 45, 7, 6}, kAfterVersion7, false},
    {{-1, u"(SVG2-<paint-order>)", 50, 7, 6}, kAfterVersion7, false},
    {{-1, u"(<number-opt-number>)", 51, 7, 6}, kAfterVersion7, false},
    {{-1, u"(feature policy)", 60, 7, 6}, kAfterVersion7, false},
    {{-1, u"(content security policy)", 61, 7, 6}, kAfterVersion7, false},
};

// ID and type are separate numbers here: the set with ID 0 has type 2, and the one with type 1 has
// ID 2.
constexpr BuiltInItem kEntitySets[] = {
    {0, u"(HTML 2.0 entities)", 2, -1, -1},
    {1, u"(math, greek entities)", 3, -1, -1},
    {2, u"(numeric entities)", 1, -1, -1},
    {3, u"(special entities)", 4, -1, -1},
};

// Properties 2 and 3 are not set, so they keep what a fresh NewItemRecord holds. The ID that
// addItem picks is not passed back.
void addBuiltIn(CfgStore &store, int table, const BuiltInItem &entry, int32_t category)
{
    NewItemRecord record;
    record.setName(entry.name);
    record.requestedId = entry.id;
    record.category = category;
    record.type = entry.type;
    record.props[0] = entry.prop0;
    record.props[1] = entry.prop1;
    record.props[4] = 0;
    store.addItem(table, record);
}

// The array length N is deduced from the argument, so a table can gain rows without a count being
// kept in step.
template <size_t N>
void addBuiltIns(CfgStore &store, int table, const BuiltInItem (&entries)[N], int32_t category)
{
    for (const BuiltInItem &entry : entries)
        addBuiltIn(store, table, entry, category);
}

} // namespace

// Longer text is cut to kMaxName characters. The terminator then lands at index kMaxName at the
// latest, so the name array needs one element more than kMaxName.
void NewItemRecord::setName(std::u16string_view text) noexcept
{
    const size_t n = text.size() < size_t(kMaxName) ? text.size() : size_t(kMaxName);
    std::memcpy(name, text.data(), n * sizeof(char16_t));
    name[n] = 0;
}

// Resets the requested ID to -1, so a caller that wants a fixed ID must assign it after this call.
// The name and property 4 are left as they were.
void NewItemRecord::set(int32_t newCategory, int32_t newType, int32_t p0, int32_t p1, int32_t p2, int32_t p3) noexcept
{
    requestedId = -1;
    category = newCategory;
    type = newType;
    props[0] = p0;
    props[1] = p1;
    props[2] = p2;
    props[3] = p3;
}

// Creates an item, gives it an ID and inserts it into the table at its sorted place, then updates
// the map from ID to position. Returns the ID, or -1 for a bad table number or when the table
// cannot grow.
int32_t CfgStore::addItem(int table, const NewItemRecord &record)
{
    // The cast turns a negative table number into a very large one, so a single comparison rejects
    // both ends of the range.
    if (static_cast<unsigned>(table) >= kTables)
        return -1;
    auto item = std::make_unique<TagStoreW>();
    size_t nameLength = 0;
    // Stops at kMaxName even if the record's name has no terminator before that.
    while (nameLength < size_t(NewItemRecord::kMaxName) && record.name[nameLength])
        ++nameLength;
    item->name.setStringAndStringLength(record.name, static_cast<int>(nameLength));
    item->category = record.category;
    item->itemType = record.type;
    for (int i = 0; i < 5; ++i)
        item->setInt(i, record.props[i]);

    // Indexed by item ID; the value is the item's position in items[table], or -1 when the ID is
    // free.
    IntStoreW &map = idMap[table];
    // A negative ID would corrupt the map; it is chosen like -1.
    int32_t id = record.requestedId >= 0 ? record.requestedId : -1;
    if (id < 0) {
        // The lowest gap is reused first: a map of 0, -1, 1 yields ID 1. Without a gap, as in 0,
        // 1, the ID is the old count, 2, and one entry is appended for it.
        for (uint32_t i = 0; i < map.count() && id < 0; ++i) {
            if (map.items()[i] == -1)
                id = static_cast<int32_t>(i);
        }
        if (id < 0) {
            id = static_cast<int32_t>(map.count());
            map.add(-1, nullptr);
        }
    }

    // Everything that allocates happens before the table changes, so a failure leaves it whole.
    if (map.count() < uint32_t(id) + 1) {
        map.qzrealloc_exact_aux(uint32_t(id) + 4);
        // Only a requested ID past the end gets here. With 2 entries and ID 5, four entries of -1
        // are added; IDs 2 to 4 stay free for later items.
        while (map.count() < uint32_t(id) + 1)
            map.add(-1, nullptr);
    }
    item->itemId = id;
    item->ensureProgramTexts();
    const int32_t count = itemCount[table];
    void *block = mem::reallocate(items[table], (size_t(count) + 1) * sizeof(TagStoreW *));
    // The new item is still owned by the unique_ptr and is freed here. Its map entry has not been
    // set yet, so a newly added one still reads as free.
    if (!block)
        return -1;
    TagStoreW **slots = items[table] = static_cast<TagStoreW **>(block);

    // Before the first item that orders after the new one: by name, then by ID.
    const std::u16string_view newName = item->name.view();
    // Binary search that relies on the table already being sorted by name and then ID. For two
    // items of the same name with IDs 2 and 9, a new ID 5 first moves hi to 1, then lo to 1, and
    // so lands between them.
    int32_t lo = 0, hi = count;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        const int c = compareItemNames(slots[mid]->name.view(), newName);
        if (c > 0 || (c == 0 && slots[mid]->itemId > id))
            hi = mid;
        else
            lo = mid + 1;
    }
    const int32_t position = lo;
    // The ranges overlap, hence memmove. When the new item goes last, zero bytes are moved.
    std::memmove(slots + position + 1, slots + position, size_t(count - position) * sizeof(TagStoreW *));
    // From here the table owns the item.
    slots[position] = item.release();
    itemCount[table] = count + 1;

    int32_t *entries = map.items();
    // Items behind the insertion point moved up by one, so their map entries must follow. With
    // position 1 and count 3, entries 1 and 2 become 2 and 3, while 0 and the free marker -1 stay.
    for (uint32_t i = 0; i < map.count(); ++i) {
        // Only real positions move; a bad one read from a damaged file stays as it is.
        if (entries[i] >= position && entries[i] < count)
            ++entries[i];
    }
    // Set after the loop, which would otherwise raise this entry too whenever the item is not the
    // last.
    entries[id] = position;
    markChanged();
    return id;
}

int32_t CfgStore::resetToBuiltIns()
{
    // Comes first so that the fixed IDs of the built-in rows are free again.
    clear(0, true);
    addBuiltIns(*this, kTagNames, kBuiltInTagNames, 0);
    // Categories get -1 as their own category; the other tables get 0, the ID that "(all)" has in
    // the category table.
    addBuiltIns(*this, kCategories, kBuiltInCategories, -1);
    addBuiltIns(*this, kAttributes, kBuiltInAttributes, 0);
    for (const ValueTypeRow &row : kValueTypes)
        if (row.inNewConfiguration)
            addBuiltIn(*this, kAttributeValues, row.item, 0);
    addBuiltIns(*this, kEntities, kEntitySets, 0);
    // Must stay last: each addItem calls markChanged, and a fresh configuration is meant to count
    // as unchanged.
    unchanged = 1;
    return 0;
}

// Works on items already loaded. Call it once per load, since value types are added without
// looking for an existing one of the same name.
void CfgStore::upgradeFrom(int32_t version)
{
    // Each step is entered by the versions named and runs every later step as well.
    const bool stepA = version == 1;
    // Version 3 runs steps C to F, version 7 runs E and F, version 8 only F; a number such as 9
    // runs none.
    const bool stepB = version >= 1 && version <= 2;
    const bool stepC = version >= 1 && version <= 3;
    const bool stepD = version >= 1 && version <= 5;
    const bool stepE = stepD || version == 7;
    const bool stepF = stepE || version == 8;

    // Applies a change to each non-null item of a table. The change must leave name and ID alone,
    // because neither the sort order nor the ID map is rebuilt afterwards.
    auto forEach = [this](int table, auto &&change) {
        for (int32_t p = 0; p < itemCount[table]; ++p) {
            if (TagStoreW *item = items[table][p])
                change(*item);
        }
        markChanged();
    };
    // Steps A to C set different fields of a tag name: integers 2 and 3, then 4 and 5, then 6,
    // with texts 0, 1 and 2. A version 3 file therefore keeps its integers 2 to 5 as loaded.
    if (stepA) {
        forEach(kTagNames, [](TagStoreW &item) {
            item.setInt(2, 0);
            item.setInt(3, 0);
            item.setStringStore(nullptr, 0);
        });
        forEach(kAttributes, [](TagStoreW &item) {
            item.setStringStore(nullptr, 0);
            item.setStringStore(nullptr, 1);
            item.setInt(1, 0);
            item.setInt(2, 0);
            item.setInt(3, 0);
        });
        setConfigString(0, u"Originally a version 1 configuration");
    }
    if (stepB) {
        forEach(kTagNames, [](TagStoreW &item) {
            item.setInt(4, 0);
            item.setInt(5, 0);
            item.setStringStore(nullptr, 1);
        });
        setConfigString(1, u"1");
    }
    if (stepC) {
        forEach(kTagNames, [](TagStoreW &item) {
            item.setInt(6, 0);
            item.setStringStore(nullptr, 2);
        });
        forEach(kAttributes, [](TagStoreW &item) {
            item.setInt(4, 0);
            item.setStringStore(nullptr, 2);
        });
    }
    // Runs before the new value types are added, so it touches only those that came with the file.
    if (stepD) {
        forEach(kAttributeValues, [](TagStoreW &item) {
            item.setInt(2, 0);
            item.setStringStore(nullptr, 0);
        });
    }
    // The URI type before the later ones.
    for (const ValueTypeOrigin origin : {kAfterVersion5, kAfterVersion7}) {
        // Version 8 skips the first pass and adds only the kAfterVersion7 rows. Rows marked kFirst
        // match neither pass.
        if (!(origin == kAfterVersion5 ? stepE : stepF))
            continue;
        for (const ValueTypeRow &row : kValueTypes) {
            if (row.origin != origin)
                continue;
            BuiltInItem added = row.item;
            // The row's fixed ID may already belong to another item in the file, and addItem would
            // point that map entry at the new one. With IDs 0 to 23 in use, "(URI/URL)" gets 24
            // and "(boolean-html5)" 25; with more in use, both move up.
            added.id = -1;
            addBuiltIn(*this, kAttributeValues, added, 0);
        }
    }
}

} // namespace vtl
