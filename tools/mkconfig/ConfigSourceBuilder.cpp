// Turning a ConfigSource into the items of a CfgStore.
#include "ConfigSource.h"

#include "config/CfgStore.h"
#include "core/Utf.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

namespace vtl::mkconfig {

namespace {

constexpr int32_t kEverywhereId = 0; // the built-in "(everywhere)" tag name
constexpr int32_t kFirstTagId = 1;   // the built-in "(first tag)" tag name
constexpr int32_t kAllCategoryId = 0;
constexpr int32_t kUndefinedCategoryId = 1;
// These two go into property 0 of an attribute item: 3 when one of its records says it is
// required, otherwise 4.
constexpr int32_t kNotRequired = 4;
constexpr int32_t kRequired = 3;
// Property 0 of a value item whose record gives no quote rule; kCaseInsensitive is likewise the
// default for property 1.
constexpr int32_t kAnyQuote = 7;
constexpr int32_t kCaseInsensitive = 6;
// The highest type number a value record may give; addValue refuses 62 and above.
constexpr int32_t kLastValueType = 61;
// The values list of an attribute for which no record, group or family gives one. The leading
// parenthesis means valueIds only looks it up and never creates it, so the name has to be among
// the built-in values.
constexpr const char *kDefaultValue = "(ignore value)";

// compareBuildCategoryIds is handed to the store as a plain function pointer and gets only two
// IDs, so it finds the store through this variable. Being per thread, it lets builds on different
// threads run without seeing each other's store.
thread_local const CfgStore *t_buildingStore = nullptr;

// Sets the store for the length of a build and puts the earlier one back on every way out, so a
// build started inside another does not leave the outer one without its store.
struct BuildingScope {
    explicit BuildingScope(const CfgStore &store) : previous(t_buildingStore) { t_buildingStore = &store; }
    ~BuildingScope() { t_buildingStore = previous; }
    const CfgStore *previous;
};

// Changes only A to Z. The bytes of non-ASCII UTF-8 characters pass through unchanged, so names
// that differ in the case of such letters stay different.
std::string lowerAscii(std::string text)
{
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Program texts end their lines as the programs file and the editor do (CR LF), so that a
// programs export of the shipped file reads back as the same texts.
std::string withCrLf(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // The look back is at the input, not the output, so a line end that is CR LF already stays
        // as it is: "a\nb" becomes "a\r\nb", "a\r\nb" is unchanged, and "\n\n" becomes "\r\n\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// The program texts of an item, by text slot; an empty text leaves its slot and switch alone.
using ProgramSlots = std::array<std::string, 3>;

// What makes two attribute items the same item.
using AttributeKey = std::tuple<std::string, int32_t, std::vector<int32_t>, bool, bool, ProgramSlots>;

// Text slots and the properties that switch them on: tag names run slot 0 (the message
// program) under property 2, slot 1 at the start tag under 4 and slot 2 at the end tag under 6;
// attributes slot 0 under 2, slot 1 (invalid value) under 3 and slot 2 under 4; values slot 0
// under 2.
constexpr std::array<int, 3> kTagProgramSwitches = {2, 4, 6};
constexpr std::array<int, 3> kAttributeProgramSwitches = {2, 3, 4};
constexpr int kValueProgramSwitch = 2;

// Does one build: run() calls the steps in order, and the maps below carry what one step found to
// the next. They hold pointers to records inside the source, so the source must outlive the
// builder and its vectors must not change meanwhile. A mistake is recorded and the work goes on
// with the next record, so one run can report many.
class StoreBuilder {
public:
    StoreBuilder(const ConfigSource &source, CfgStore &store, Errors &errors)
        : source_(source), store_(store), errors_(errors)
    {
    }

    bool run()
    {
        // Only errors added by this run count for the result; any that the caller's list held
        // before do not make it fail.
        const size_t before = errors_.size();
        BuildingScope scope(store_);
        store_.resetToBuiltIns();
        // The built-in values are indexed by name first, so that values lists can refer to them
        // and addValues can tell when a record repeats one.
        for (int32_t p = 0; p < store_.itemCount[CfgStore::kAttributeValues]; ++p) {
            const TagStoreW *item = store_.itemAtPosition(CfgStore::kAttributeValues, p);
            valueIds_[toUtf8(item->name.view())] = item->itemId;
        }
        // The order matters. Every later record names a category, so categories come first.
        // Attribute records are checked against the element names and group keys, so both are
        // indexed before them. The groups' and elements' lists are then resolved from those
        // records, and checkUnused can only judge once every use has been noted.
        addCategories();
        addValues();
        indexElements();
        addGroups();
        indexAttributeRecords();
        fillGroups();
        addElements();
        checkSharedNames();
        addEntities();
        setStrings();
        checkUnused();
        // Runs after the attribute lists of groups and tags have been set, and also when there
        // were errors; the result of run() tells the caller whether the store is complete.
        store_.buildAllTagAttributeLists(true);
        return errors_.size() == before;
    }

private:
    void error(const Where &where, const std::string &message) { errors_.push_back({where, message}); }

    // Callers pass -1 as the ID when they need no particular one, and must go on with the ID
    // returned. The five props are the item's integer properties 0 to 4.
    int32_t addItem(int table, const std::string &name, int32_t id, int32_t category, int32_t type,
                    std::array<int32_t, 5> props)
    {
        NewItemRecord record;
        record.setName(fromUtf8(name));
        record.requestedId = id;
        record.category = category;
        record.type = type;
        for (int i = 0; i < 5; ++i)
            record.props[i] = props[i];
        return store_.addItem(table, record);
    }

    // The ID must belong to an existing item, since the result is dereferenced without a test.
    // Callers pass IDs that addItem returned or that the ID map shows as taken.
    TagStoreW &item(int table, int32_t id) { return *store_.itemAt(table, CfgStore::kById, id); }

    void setPrograms(int table, int32_t id, const ProgramSlots &programs, const std::array<int, 3> &switches)
    {
        for (size_t slot = 0; slot < programs.size(); ++slot)
            setProgram(table, id, int(slot), programs[slot], switches[slot]);
    }

    void setProgram(int table, int32_t id, int slot, const std::string &program, int switchProperty)
    {
        if (program.empty())
            return;
        // Text and switch are set together, so a program's switch is turned on only when its slot
        // has a text.
        TagStoreW &target = item(table, id);
        target.setStringStore(fromUtf8(withCrLf(program)).c_str(), slot);
        target.setInt(switchProperty, 1);
    }

    void setList(int table, int32_t id, int list, const std::vector<int32_t> &ids)
    {
        IntStoreW values;
        for (int32_t v : ids)
            values.add(v, nullptr);
        item(table, id).setList(list, values);
    }

    // ---- Categories

    void addCategories()
    {
        // The two built-in categories get records of their own so that findCategory can return
        // them like any other. They are static because categories_ keeps their addresses. Having
        // no family and no obsolete category, they cannot hold elements with attributes or items
        // marked obsolete.
        static const CategorySource kAll{{}, kAllCategoryId, "all", "(all)", true, {}, {}, {}};
        static const CategorySource kUndefined{{}, kUndefinedCategoryId, "undefined", "(undefined)", false, {}, {}, {}};
        categories_["all"] = &kAll;
        categories_["undefined"] = &kUndefined;
        std::set<int32_t> ids = {kAllCategoryId, kUndefinedCategoryId};
        std::set<std::string> names = {"(all)", "(undefined)"};
        for (const CategorySource &category : source_.categories) {
            // 0 and 1 belong to the built-in categories, and the size of the flag table is the
            // upper bound, itself excluded.
            if (category.id < 2 || category.id >= CfgStore::kFlagTableSize) {
                error(category.where, "category IDs run from 2 to 9998");
                continue;
            }
            if (!ids.insert(category.id).second) {
                error(category.where, "the category ID " + std::to_string(category.id) + " is given twice");
                continue;
            }
            if (!categories_.emplace(category.key, &category).second) {
                error(category.where, "the category key \"" + category.key + "\" is given twice");
                continue;
            }
            // Names are compared without regard to ASCII case, so "Html" and "HTML" clash. Unlike
            // the checks above, this one does not skip the category: its key stays usable, and
            // records that refer to it do not cause further errors.
            if (!names.insert(lowerAscii(category.name)).second)
                error(category.where, "the category name \"" + category.name + "\" is given twice");
            addItem(CfgStore::kCategories, category.name, category.id, -1, 0, {-1, -1, -1, -1, -1});
        }
        // A second pass, because an obsolete category may be described after the one that names
        // it, and because the flag list is ordered by category positions, which are settled only
        // when all categories have been added.
        for (const CategorySource &category : source_.categories) {
            auto accepted = categories_.find(category.key);
            // A rejected record can share its key with an accepted one, so the address is compared
            // as well as the key.
            if (accepted == categories_.end() || accepted->second != &category)
                continue;
            if (category.active)
                store_.setFlag(category.id, &compareBuildCategoryIds);
            if (!category.obsolete.empty()) {
                const CategorySource *target = findCategory(category.obsolete, category.where);
                // An obsolete element is filed under the obsolete category and its attributes are
                // looked up by that category's family. With another family, the attribute records
                // written for the element's section would not be found.
                if (target && target->family != category.family)
                    error(category.where, "the obsolete category of \"" + category.key + "\" has another family");
            }
        }
    }

    const CategorySource *findCategory(const std::string &key, const Where &where)
    {
        // Each failed lookup adds an error and gives null, so callers only have to skip the item
        // and need not report it again.
        auto found = categories_.find(key);
        if (found == categories_.end()) {
            error(where, "no category has the key \"" + key + "\"");
            return nullptr;
        }
        return found->second;
    }

    // The category an item marked obsolete moves to.
    const CategorySource *obsoleteOf(const CategorySource &category, const Where &where)
    {
        // Moves one step only: the obsolete category's own obsolete field is not followed.
        if (category.obsolete.empty()) {
            error(where, "the category \"" + category.key + "\" has no obsolete category");
            return nullptr;
        }
        return findCategory(category.obsolete, where);
    }

    // ---- Values

    void addValues()
    {
        std::set<int32_t> pinned;
        for (const ValueSource &value : source_.values) {
            // A name in parentheses is a value type, anything else a literal value. The name must
            // not be empty, as its first character is read without a test.
            if (value.id && value.name.front() == '(')
                error(value.where, "a value type takes no ID");
            else if (value.id && !pinned.insert(*value.id).second)
                error(value.where, "the value ID " + std::to_string(*value.id) + " is given twice");
            // When several records have one name, the last is the one valueIds uses for the text.
            valueRecords_[value.name] = &value;
        }
        // Built-in entries that sit on a pinned ID move to a free one first.
        for (int32_t id : pinned) {
            // The map can be shorter than the pinned ID, so its length is tested before the entry;
            // a negative entry means that the ID is free.
            if (store_.idMap[CfgStore::kAttributeValues].count() <= uint32_t(id) ||
                store_.idMap[CfgStore::kAttributeValues][id] < 0)
                continue;
            // Everything needed is copied out before deleteTag, since the reference must not be
            // used once the item is gone.
            TagStoreW &occupant = item(CfgStore::kAttributeValues, id);
            const std::string name = toUtf8(occupant.name.view());
            const std::array<int32_t, 5> props = {occupant.getInt(0), occupant.getInt(1), occupant.getInt(2),
                                                  occupant.getInt(3), occupant.getInt(4)};
            const int32_t type = occupant.itemType;
            const int32_t category = occupant.category;
            store_.deleteTag(CfgStore::kAttributeValues, CfgStore::kById, id);
            int32_t freeId = 0;
            // Takes the lowest ID that is neither pinned nor taken. With 5 and 6 pinned and 0 to 7
            // taken, the entry on 5 moves to 8 and then the one on 6 to 9; the 5 just freed is
            // passed over because it is pinned. A moved entry therefore never has to move again.
            while (pinned.count(freeId) || (uint32_t(freeId) < store_.idMap[CfgStore::kAttributeValues].count() &&
                                            store_.idMap[CfgStore::kAttributeValues][freeId] >= 0))
                ++freeId;
            // Values lists find the entry by name, so the index must give its new ID.
            valueIds_[name] = addItem(CfgStore::kAttributeValues, name, freeId, category, type, props);
        }
        // Values with a fixed ID are added before those without, so that no freely chosen ID can
        // take a pinned one.
        for (const ValueSource &value : source_.values) {
            if (value.id && value.name.front() != '(')
                addValue(value, *value.id);
        }
        // A record with neither ID nor type adds nothing here when its name is a plain text:
        // valueIds creates the item when an attribute first lists it, and checkUnused reports it
        // if none does.
        for (const ValueSource &value : source_.values) {
            if (value.id)
                continue;
            const bool typeName = value.name.front() == '(';
            if (valueIds_.count(value.name)) {
                error(value.where, "\"" + value.name + "\" is a value type of every configuration already");
            } else if (value.type) {
                if (!typeName)
                    error(value.where, "a value type's name is written in parentheses");
                else
                    addValue(value, -1);
            } else if (typeName) {
                error(value.where, "\"" + value.name + "\" is no value type; a new one needs type=<n>");
            }
        }
    }

    int32_t addValue(const ValueSource &value, int32_t id)
    {
        const int32_t type = value.type.value_or(0);
        // Returns -1 without adding an item. An unknown category is milder: it is reported, and
        // the value is added under "all".
        if (type > kLastValueType) {
            error(value.where, "value types run from 1 to " + std::to_string(kLastValueType));
            return -1;
        }
        int32_t category = kAllCategoryId;
        if (value.category) {
            const CategorySource *found = findCategory(*value.category, value.where);
            category = found ? found->id : kAllCategoryId;
        }
        const int32_t newId =
            addItem(CfgStore::kAttributeValues, value.name, id, category, type,
                    {value.quote.value_or(kAnyQuote), value.caseRule.value_or(kCaseInsensitive), 0, -1, -1});
        setProgram(CfgStore::kAttributeValues, newId, 0, value.program, kValueProgramSwitch);
        valueIds_[value.name] = newId;
        return newId;
    }

    // The value items a values list names; literal texts get an item on first use.
    std::vector<int32_t> valueIds(const std::vector<std::string> &values, const Where &where)
    {
        // The IDs keep the order of the list. An unknown value type is reported and left out, and
        // the rest of the list still counts.
        std::vector<int32_t> ids;
        for (const std::string &text : values) {
            auto found = valueIds_.find(text);
            if (found == valueIds_.end()) {
                if (text.front() == '(') {
                    error(where, "no value type is named \"" + text + "\"");
                    continue;
                }
                // A text without a record of its own gets the defaults of addValue: type 0,
                // category "all", quote rule 7 and case rule 6.
                ValueSource literal;
                literal.name = text;
                auto record = valueRecords_.find(text);
                // addValue has already put a successful result into valueIds_ when emplace runs,
                // so emplace then just finds that entry.
                found = valueIds_.emplace(text, addValue(record != valueRecords_.end() ? *record->second : literal, -1))
                            .first;
            }
            // Noted on every use, not only when the item is created, because pinned values exist
            // before any attribute lists them.
            usedValues_.insert(text);
            ids.push_back(found->second);
        }
        return ids;
    }

    // ---- Groups and attributes

    void indexElements()
    {
        // Dropped elements are left out, so an attribute record that names one is reported unless
        // another element of that name remains in the family.
        for (const ElementSource &element : source_.elements) {
            if (element.drop)
                continue;
            const CategorySource *category = elementCategory(element);
            if (category && !category->family.empty())
                targets_[category->family].insert(element.name);
        }
    }

    const CategorySource *elementCategory(const ElementSource &element)
    {
        // Both indexElements and addElements ask for the category. A null result is remembered
        // too, so a wrong category is reported once and not twice.
        auto cached = elementCategories_.find(&element);
        if (cached != elementCategories_.end())
            return cached->second;
        const CategorySource *category = findCategory(element.category, element.where);
        if (category && element.obsolete)
            category = obsoleteOf(*category, element.where);
        elementCategories_[&element] = category;
        return category;
    }

    void addGroups()
    {
        // Groups are added without members. Once all of them have IDs, fillGroups can resolve
        // nested groups whatever their order in the files.
        for (const GroupSource &group : source_.groups) {
            if (group.key.front() != '(' || group.key.back() != ')') {
                error(group.where, "a group key is written in parentheses");
                continue;
            }
            const CategorySource *category = findCategory(group.category, group.where);
            if (!category)
                continue;
            groups_[group.key] = &group;
            groupIds_[group.key] =
                addItem(CfgStore::kAttributes, group.key, -1, category->id, CfgStore::kGroupType, {-1, -1, -1, -1, -1});
            targets_[group.family].insert(group.key);
        }
        // Checked after the loop, since a category may name any group of the source.
        for (const auto &[key, category] : categories_) {
            if (!category->globals.empty() && !groupIds_.count(category->globals))
                error(category->where, "no attribute group has the key \"" + category->globals + "\"");
        }
    }

    void indexAttributeRecords()
    {
        for (const AttributeSource &attribute : source_.attributes) {
            // A family counts as known when an element or a group belongs to it or when it has
            // default values.
            if (!targets_.count(attribute.family) && !source_.familyDefaults.count(attribute.family)) {
                error(attribute.where, "no category has the family \"" + attribute.family + "\"");
                continue;
            }
            // Records without targets apply to the whole family and are kept apart from those for
            // named targets, because attribute() ranks them lower.
            if (attribute.forTargets.empty()) {
                if (!addRecord(generic_[std::make_pair(attribute.family, attribute.name)], attribute))
                    error(attribute.where, "\"" + attribute.name + "\" is described twice for all elements");
                continue;
            }
            for (const std::string &target : attribute.forTargets) {
                if (!targets_[attribute.family].count(target))
                    error(attribute.where, "\"" + target + "\" is no element or group of [" + attribute.family + "]");
                else if (!addRecord(specific_[std::make_tuple(attribute.family, attribute.name, target)], attribute))
                    error(attribute.where, "\"" + attribute.name + "\" of \"" + target + "\" is described twice");
            }
        }
    }

    // A record of another file amends the earlier ones and comes first; twice in one file is a
    // mistake.
    static bool addRecord(std::vector<const AttributeSource *> &records, const AttributeSource &attribute)
    {
        // Putting the newer record in front gives it precedence: after a generated file and then
        // the hand-written one, the list is hand-written, generated. attribute() takes values from
        // the first record that has any, so the hand-written ones win.
        for (const AttributeSource *earlier : records) {
            if (earlier->where.file == attribute.where.file)
                return false;
        }
        records.insert(records.begin(), &attribute);
        return true;
    }

    // The attribute item (or group) that `name` means for `target` (an element or group) of
    // `category`. `member` comes from a group's own line, `group` is that group.
    int32_t attribute(const std::string &name, const std::string &family, const std::string &target,
                      const CategorySource &category, const AttributeFields *member, const GroupSource *group,
                      const Where &where)
    {
        const std::optional<std::vector<std::string>> *groupValues = group ? &group->values : nullptr;
        // A name in parentheses stands for a whole group, and its ID is returned before any record
        // is looked at.
        if (name.front() == '(') {
            auto group = groupIds_.find(name);
            if (group == groupIds_.end()) {
                error(where, "no attribute group has the key \"" + name + "\"");
                return -1;
            }
            return group->second;
        }
        // Collects the records from the most to the least specific: the group member's own line,
        // those for this target, then those for the whole family. The loops below depend on this
        // order.
        std::vector<const AttributeFields *> sources;
        if (member)
            sources.push_back(member);
        if (auto found = specific_.find(std::make_tuple(family, name, target)); found != specific_.end()) {
            for (const AttributeSource *record : found->second) {
                sources.push_back(&record->fields);
                // Kept with the target, because one record can name several and checkUnused wants
                // each of them to have the attribute.
                usedSpecific_.insert({record, target});
            }
        }
        if (auto found = generic_.find(std::make_pair(family, name)); found != generic_.end()) {
            for (const AttributeSource *record : found->second) {
                sources.push_back(&record->fields);
                usedGeneric_.insert(record);
            }
        }

        const CategorySource *itemCategory = &category;
        const std::vector<std::string> *values = nullptr;
        const Where *valuesWhere = &where;
        bool obsolete = false, required = false, recommended = false;
        for (const AttributeFields *fields : sources) {
            // Once a record has moved the item to another category, the less specific ones no
            // longer change it.
            if (fields->category && itemCategory == &category)
                itemCategory = findCategory(*fields->category, fields->where);
            if (fields->values && !values) {
                values = &*fields->values;
                // Errors about a value then point to the record that listed it and not to the
                // place that used the attribute.
                valuesWhere = &fields->where;
            }
            // The three flags add up over all records: a specific record cannot switch off what a
            // general one has set.
            obsolete = obsolete || fields->obsolete;
            required = required || fields->required;
            recommended = recommended || fields->recommended;
            if (!itemCategory)
                return -1;
        }
        // Done after the loop, so that the obsolete category is that of the category the records
        // chose, not of the element's own.
        if (obsolete && !(itemCategory = obsoleteOf(*itemCategory, where)))
            return -1;
        static const std::vector<std::string> kFallback = {kDefaultValue};
        // The values come from the first of these that has a list: the records, the group, the
        // family's defaults, and last the built-in default value.
        if (!values && groupValues && *groupValues)
            values = &**groupValues;
        if (!values) {
            auto defaults = source_.familyDefaults.find(family);
            values = defaults != source_.familyDefaults.end() ? &defaults->second : &kFallback;
        }

        // The most general record's programs run first: the group's before all.
        ProgramSlots programs;
        // A group has only an attribute program, so just slot 2 starts out filled.
        if (group)
            programs[2] = group->program;
        // Goes through the records backwards, from general to specific. With the group program
        // "G", a family-wide "A" and a target's own "B", slot 2 becomes "G\nA\nB". The line break
        // is added only between two texts that are not empty.
        for (auto fields = sources.rbegin(); fields != sources.rend(); ++fields) {
            const std::array<const std::string *, 3> texts = {&(*fields)->messageProgram,
                                                              &(*fields)->invalidValueProgram, &(*fields)->program};
            for (size_t slot = 0; slot < texts.size(); ++slot) {
                if (!texts[slot]->empty() && !programs[slot].empty())
                    programs[slot] += '\n';
                programs[slot] += *texts[slot];
            }
        }

        // Equal results share one item: if two elements use an attribute with the same category,
        // values, flags and programs, both lists get the same ID. The order of the values counts,
        // so the same values in another order make a second item.
        AttributeKey key{name, itemCategory->id, valueIds(*values, *valuesWhere), required, recommended, programs};
        auto found = attributeIds_.find(key);
        if (found != attributeIds_.end())
            return found->second;
        // Properties 2 and 3 start at 0, and setPrograms below turns on those whose slot has a
        // text, so it has to follow addItem.
        const int32_t id = addItem(CfgStore::kAttributes, name, -1, itemCategory->id, 0,
                                   {required ? kRequired : kNotRequired, recommended ? 1 : 0, 0, 0, -1});
        setList(CfgStore::kAttributes, id, 0, std::get<2>(key));
        setPrograms(CfgStore::kAttributes, id, programs, kAttributeProgramSwitches);
        // The key is moved from here, so this must stay after setList, which still reads the value
        // IDs out of it.
        attributeIds_.emplace(std::move(key), id);
        return id;
    }

    void fillGroups()
    {
        for (const GroupSource &group : source_.groups) {
            // groups_ holds one record per key, so a record whose key now belongs to another one
            // is passed over.
            auto self = groups_.find(group.key);
            if (self == groups_.end() || self->second != &group)
                continue;
            const CategorySource *category = findCategory(group.category, group.where);
            if (!category)
                continue;
            std::vector<int32_t> members;
            for (const GroupMember &member : group.members) {
                const bool nested = member.name.front() == '(';
                const AttributeFields &f = member.fields;
                // attribute() returns a nested group's ID straight away, so fields given on such a
                // line would have no effect; they are reported instead.
                if (nested && (f.values || f.category || f.obsolete || f.required || f.recommended ||
                               !f.program.empty() || !f.messageProgram.empty() || !f.invalidValueProgram.empty()))
                    error(member.where, "a nested group takes no fields");
                if (nested && member.name == group.key) {
                    error(member.where, "a group cannot hold itself");
                    continue;
                }
                const int32_t id =
                    attribute(member.name, group.family, group.key, *category, &member.fields, &group, member.where);
                // Drops failed lookups and repeats; a member listed twice keeps its first place.
                if (id >= 0 && std::find(members.begin(), members.end(), id) == members.end())
                    members.push_back(id);
            }
            setList(CfgStore::kAttributes, groupIds_[group.key], 0, members);
        }
    }

    // ---- Elements

    void addElements()
    {
        // Elements are made in one pass and their lists filled in a second, because "in" and
        // "notIn" may name elements that come later in the source.
        struct Made {
            const ElementSource *element;
            const CategorySource *category;
            int32_t id;
        };
        std::vector<Made> made;
        for (const ElementSource &element : source_.elements) {
            if (element.drop)
                continue;
            const CategorySource *category = elementCategory(element);
            if (!category)
                continue;
            // An element that says nothing about its end tag is stored like one that requires it.
            const int32_t end = element.end < 0 ? 0 : element.end;
            const int32_t id =
                addItem(CfgStore::kTagNames, element.name, -1, category->id, 0, {end, element.raw ? 1 : 0, 0, 0, -1});
            // The order follows the text slots: message, start tag, end tag.
            setPrograms(CfgStore::kTagNames, id, {element.messageProgram, element.startProgram, element.endProgram},
                        kTagProgramSwitches);
            made.push_back({&element, category, id});
            // emplace keeps the first item of a name, and that is the one contexts refer to when
            // several categories describe the element.
            tagIds_.emplace(lowerAscii(element.name), id);
            sharedNames_[lowerAscii(element.name)].push_back(&element);
        }
        for (const Made &m : made) {
            const ElementSource &element = *m.element;
            // Without "in" the element is allowed everywhere; without "notIn" its list of
            // exclusions is empty.
            setList(CfgStore::kTagNames, m.id, 0,
                    element.in.empty() ? std::vector<int32_t>{kEverywhereId} : contextIds(element.in));
            setList(CfgStore::kTagNames, m.id, 1, contextIds(element.notIn));

            std::vector<int32_t> attributes;
            // The category's global group goes in first, then the element's own attributes. An
            // element that also names the global group itself still gets it once.
            auto addAttribute = [&](int32_t id) {
                if (id >= 0 && std::find(attributes.begin(), attributes.end(), id) == attributes.end())
                    attributes.push_back(id);
            };
            if (!m.category->globals.empty()) {
                auto globals = groupIds_.find(m.category->globals);
                if (globals != groupIds_.end())
                    addAttribute(globals->second);
            }
            // Attribute records are filed by family, so without one there is nothing to look the
            // names up in. Only the first attribute is reported, as the cause is the same for the
            // rest.
            if (!element.attributes.empty() && m.category->family.empty()) {
                error(element.attributes.front().where,
                      "the category \"" + m.category->key + "\" has no attribute family");
                continue;
            }
            for (const NameRef &ref : element.attributes)
                addAttribute(attribute(ref.name, m.category->family, element.name, *m.category, nullptr, nullptr,
                                       ref.where));
            setList(CfgStore::kTagNames, m.id, 2, attributes);
        }
    }

    std::vector<int32_t> contextIds(const std::vector<NameRef> &refs)
    {
        std::vector<int32_t> ids;
        // The two built-in names must match exactly, while element names match in any ASCII case.
        // Unknown names are reported and left out.
        for (const auto &[name, where] : refs) {
            if (name == "(everywhere)") {
                ids.push_back(kEverywhereId);
            } else if (name == "(first tag)") {
                ids.push_back(kFirstTagId);
            } else if (auto found = tagIds_.find(lowerAscii(name)); found != tagIds_.end()) {
                ids.push_back(found->second);
            } else {
                error(where, "no element is named \"" + name + "\"");
            }
        }
        return ids;
    }

    // Items of one name are all applied to a start tag; differing end tags or raw content would
    // have the checker warn at every use.
    void checkSharedNames()
    {
        for (const auto &[name, elements] : sharedNames_) {
            const ElementSource &first = *elements.front();
            for (const ElementSource *other : elements) {
                // An unset end tag counts as required here as well, so -1 and 0 agree, while -1
                // and 1 are an error.
                if (std::max(other->end, 0) != std::max(first.end, 0) || other->raw != first.raw)
                    error(other->where, "\"" + other->name + "\" ends differently from \"" + first.name + "\" of [" +
                                            first.category + "] (" + first.where.file + ":" +
                                            std::to_string(first.where.line) + ")");
            }
        }
    }

    // ---- Entities, strings, leftovers

    void addEntities()
    {
        for (const EntitySource &entity : source_.entities) {
            if (const CategorySource *category = findCategory(entity.category, entity.where))
                addItem(CfgStore::kEntities, entity.name, -1, category->id, 0, {-1, -1, -1, -1, -1});
        }
    }

    void setStrings()
    {
        // Strings 0 and 1 are the notes and the version and are stored as given. The programs name
        // their own index and get CR LF line ends.
        store_.setConfigString(0, fromUtf8(source_.notes).c_str());
        store_.setConfigString(1, fromUtf8(source_.version).c_str());
        for (const ProgramSource &program : source_.programs)
            store_.setConfigString(program.stringIndex, fromUtf8(withCrLf(program.text)).c_str());
    }

    // Records that nothing used are mistakes: a misspelt element, or an attribute it lacks.
    void checkUnused()
    {
        for (const ValueSource &value : source_.values) {
            // Value types are exempt: a configuration may define one that no attribute lists yet.
            if (!value.type && !usedValues_.count(value.name))
                error(value.where, "no attribute allows the value \"" + value.name + "\"");
        }
        // A record for two targets is reported for the one that lacks the attribute, even if the
        // other has it. For family-wide records below, a single use is enough.
        for (const auto &[key, records] : specific_) {
            const std::string &target = std::get<2>(key);
            for (const AttributeSource *attribute : records) {
                if (!usedSpecific_.count({attribute, target}))
                    error(attribute->where, "\"" + target + "\" has no attribute \"" + attribute->name + "\"");
            }
        }
        for (const auto &[key, records] : generic_) {
            for (const AttributeSource *attribute : records) {
                if (!usedGeneric_.count(attribute))
                    error(attribute->where,
                          "no element of [" + attribute->family + "] has the attribute \"" + attribute->name + "\"");
            }
        }
    }

    const ConfigSource &source_;
    CfgStore &store_;
    Errors &errors_;

    std::map<std::string, const CategorySource *> categories_;
    std::map<const ElementSource *, const CategorySource *> elementCategories_;
    std::map<std::string, int32_t> valueIds_;
    std::map<std::string, const ValueSource *> valueRecords_;
    std::set<std::string> usedValues_;
    std::map<std::string, const GroupSource *> groups_;
    std::map<std::string, int32_t> groupIds_;
    // Per family: the element names and group keys that "for" may name.
    std::map<std::string, std::set<std::string>> targets_;
    // The records of one attribute, the latest file's first.
    std::map<std::tuple<std::string, std::string, std::string>, std::vector<const AttributeSource *>> specific_;
    std::map<std::pair<std::string, std::string>, std::vector<const AttributeSource *>> generic_;
    std::set<std::pair<const AttributeSource *, std::string>> usedSpecific_;
    std::set<const AttributeSource *> usedGeneric_;
    // Attribute items made so far, by everything that tells them apart, so that attribute() can
    // return an existing one.
    std::map<AttributeKey, int32_t> attributeIds_;
    // Lower-case name -> the first tag-name item of that name.
    std::map<std::string, int32_t> tagIds_;
    // All elements of one lower-case name in reading order; the first is the one the others are
    // compared with.
    std::map<std::string, std::vector<const ElementSource *>> sharedNames_;
};

} // namespace

int compareBuildCategoryIds(int32_t a, int32_t b)
{
    // With no build running on this thread there are no positions to go by, so the IDs are
    // compared as numbers.
    if (!t_buildingStore)
        return a < b ? -1 : a > b;
    // The map gives the position for an ID, so both IDs must be categories of the store. If ID 40
    // is at position 2 and ID 7 at position 5, the result is -3 and 40 comes first.
    const IntStoreW &map = t_buildingStore->idMap[CfgStore::kCategories];
    return map[a] - map[b];
}

bool buildConfigStore(const ConfigSource &source, CfgStore &store, Errors &errors)
{
    // A new builder for each call, so no index or record of use carries over from one build to the
    // next.
    return StoreBuilder(source, store, errors).run();
}

} // namespace vtl::mkconfig
