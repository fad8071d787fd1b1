// Why an attribute is not accepted: the message for an attribute the configuration knows but
// has switched off here, the [name] binding hook, the advice listing what the element accepts,
// and the message texts the configuration attaches to tags and attributes.
#include "engine/attributes/AttributeChecker.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/CharClass.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/base/HookVariables.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/reports/WordReports.h"
#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace {

// Classes of attribute names that the advice summarises or leaves out.
namespace attclass {
// Each class is one bit, so sets of classes combine and compare as plain integers. No prefix in
// the table below begins another, nor any fixed name, so a name gets at most one bit.
constexpr uint32_t kOn = 0x1;
constexpr uint32_t kPerElement = 0x2; // listed by a per-element table: none yet, so no name has it
constexpr uint32_t kFixedNames = 0x4;
constexpr uint32_t kAria = 0x8;
constexpr uint32_t kItem = 0x10;
constexpr uint32_t kStroke = 0x20;
constexpr uint32_t kNg = 0x40;
constexpr uint32_t kFont = 0x80;
constexpr uint32_t kColor = 0x100;
} // namespace attclass

// The name classes that have a prefix, in the order the advice summarises them.
struct NameClass {
    uint32_t bit;
    std::u16string_view prefix;
    // Text that stands for all names of the class in the advice; an empty phrase adds nothing to
    // the joined names.
    std::u16string_view phrase;
    // Whether the class counts as one entry of the advice.
    bool counted;
};
// Prefixes must be non-empty and in lower case: gatherAdviceList compares their first character
// with the lowered first letter of a name. A class that is not counted still has its phrase
// printed, but cannot by itself cause advice to be given.
constexpr std::array<NameClass, 7> kPrefixClasses = {{
    {attclass::kAria, u"aria-", u"\"aria-*\" attributes", true},
    {attclass::kColor, u"color", u"\"color*\" attributes", false},
    {attclass::kFont, u"font-", u"\"font-*\" attributes", false},
    {attclass::kItem, u"item", u"\"item*\" attributes", true},
    {attclass::kOn, u"on", u"\"on\" attributes (like event handlers)", true},
    {attclass::kStroke, u"stroke-", u"\"stroke-*\" attributes", true},
    {attclass::kNg, u"ng-", u"", true},
}};

// These names are left out of the advice whatever the unknown name is. gatherAdviceList asks only
// for names starting with "x" or "d", so a name added here with another first letter needs that
// test widened too.
bool isFixedName(std::u16string_view name)
{
    return cc::equalsNoCase(name, u"xmlns") || cc::equalsNoCase(name, u"xmlns:xlink") ||
           cc::startsWithNoCase(name, u"xlink:") || cc::startsWithNoCase(name, u"data-");
}

// The prefix classes a name starts with.
uint32_t prefixClassesOf(std::u16string_view name)
{
    uint32_t classes = 0;
    for (const NameClass &c : kPrefixClasses)
        if (cc::startsWithNoCase(name, c.prefix))
            classes |= c.bit;
    return classes;
}

// A category without an item is off.
bool isCategoryOn(const CfgStore &cfg, int32_t category)
{
    // A negative category counts as off. An item of the always-active type is on even when its
    // flag is not set.
    const TagStoreW *item = category >= 0 ? cfg.itemAt(CfgStore::kCategories, CfgStore::kById, category) : nullptr;
    return item && (cfg.isFlagSet(category) || item->itemType == CfgStore::kAlwaysActiveCategoryType);
}

int32_t tagCategoryOf(const CfgStore &cfg, int32_t tagId)
{
    // A negative or unknown tag ID gives -1, which callers look up in the rule categories like any
    // other category.
    const TagStoreW *tag = tagId >= 0 ? cfg.itemAt(CfgStore::kTagNames, CfgStore::kById, tagId) : nullptr;
    return tag ? tag->category : -1;
}

// The advice lists of one configuration, made again whenever it changes. An element's lists
// are hundreds of names long and the same for each of its unknown attributes.
class AttributeAdviceLists final : public CfgDerived {
public:
    // Tag ID lists are few per element name; a bound all the same.
    static constexpr size_t kMaxLists = 4096;
    uint64_t madeAt = 0;
    std::vector<std::unique_ptr<AttributeAdviceList>> lists;
    // By first tag ID + 1 (0 for none), the last list made with it; -1 for none.
    std::vector<int32_t> lastWithFirst;

    void clear()
    {
        // Both go together, because lastWithFirst holds positions in lists and would point at
        // nothing once the lists are gone.
        lists.clear();
        lastWithFirst.clear();
    }
};

// The key of an advice text beside the name's prefix classes.
constexpr uint32_t kExtendedText = 0x80000000;

constexpr char16_t kDataAdvice[] =
    u" If this is an HTML5 custom data attribute, then its name should start with \"data-\", have at least one "
    u"character after the hyphen, be XML compatible, and contain no colon (:) and no uppercase ASCII letters (A-Z).";

} // namespace

// Thins a list of item IDs in place and keeps the order of those that stay. Mode 1 drops items of
// skipped categories and keeps IDs without an item; any other mode drops repeated texts, comparing
// item names when the column is negative and that column's text otherwise.
void filterAttributeIdList(CfgStore &cfg, int table, int column, IntStoreW &list, int mode)
{
    const uint32_t count = list.count();
    // A list of none or one is left as it is in either mode, so a single ID is not tested against
    // the skipped categories.
    if (count < 2)
        return;
    // An element's whole list is hundreds of names: no allocation per name.
    std::vector<bool> keep(count, true);
    int32_t *ids = list.items();
    if (mode == 1) {
        for (uint32_t i = 0; i < count; ++i)
            if (const TagStoreW *item = cfg.itemAt(table, CfgStore::kById, ids[i]))
                keep[i] = !cfg.skippedCategories.contains(item->category, nullptr);
    } else {
        // From the end: an entry goes when a later one has its key (ASCII case folded). The
        // keys met are found through an open-addressed table of their positions.
        std::vector<std::u16string_view> keys(count);
        // An ID without text in the column keeps an empty key, so all such IDs count as repeats of
        // one another and only the last stays. The keys are views: the configuration's texts must
        // stay in place until the scan below ends.
        for (uint32_t i = 0; i < count; ++i) {
            if (column < 0)
                keys[i] = cfg.name(table, CfgStore::kById, ids[i]).view();
            else if (const char16_t *text = cfg.getTagString(table, CfgStore::kById, ids[i], column))
                keys[i] = text;
        }
        // A power of two lets a mask replace the modulo, and twice the count leaves at least half
        // of the slots free, so each probe ends at a match or a free slot. Five IDs give 16 slots.
        size_t slotCount = 4;
        while (slotCount < 2 * size_t(count))
            slotCount *= 2;
        std::vector<uint32_t> slots(slotCount, 0); // position + 1; 0 is free
        // With the keys "ID", "class", "id" the scan takes "id" and "class", then finds "ID" equal
        // to the later "id" and drops it.
        for (uint32_t i = count; i-- > 0;) {
            for (size_t at = FoldedWordHash()(keys[i]) & (slotCount - 1);; at = (at + 1) & (slotCount - 1)) {
                if (slots[at] == 0) {
                    slots[at] = i + 1;
                    break;
                }
                if (cc::equalsNoCase(keys[slots[at] - 1], keys[i])) {
                    keep[i] = false;
                    break;
                }
            }
        }
    }
    // The write position never passes the read position, so no ID is overwritten before it has
    // been read.
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
        if (keep[i])
            ids[kept++] = ids[i];
    list.truncate(kept);
}

// Finds the advice list for the current element in the configuration's cache, or gathers and
// stores it. Lists are held by pointer, so storing another does not move them, but a later call
// may clear the cache: use the reference only until then.
AttributeAdviceList &AttributeChecker::adviceList(CfgStore &cfg)
{
    const IntStoreW &tagIds = token()->tagIds;
    const IntStoreW &ruleCategories = *fields_.ruleCategoryIds;
    std::vector<int32_t> &key = adviceKey_;
    key.clear();
    key.reserve(1 + 2 * size_t(tagIds.count()) + fields_.ruleItemIds->count());
    // The tag count leads so that the pairs and the rule items after them cannot be confused. Tags
    // 12 and 15, with only 15 under a rule listing items 7 and 9, give 2, 12, 0, 15, 1, 7, 9.
    key.push_back(static_cast<int32_t>(tagIds.count()));
    bool ruled = false;
    for (uint32_t t = 0; t < tagIds.count(); ++t) {
        const int32_t tagId = tagIds.items()[t];
        // The rule checks exclude categories only from tags of the categories they list.
        const bool excluding =
            ruleCategories.count() != 0 && ruleCategories.contains(tagCategoryOf(cfg, tagId), nullptr);
        key.push_back(tagId);
        key.push_back(excluding ? 1 : 0);
        ruled = ruled || excluding;
    }
    // The rule items matter only when some tag is subject to them. Leaving them out otherwise lets
    // elements under different rules share one list.
    if (ruled)
        key.insert(key.end(), fields_.ruleItemIds->items(),
                   fields_.ruleItemIds->items() + fields_.ruleItemIds->count());

    // The cast below relies on this being the type stored in attributeAdvice; nothing checks it at
    // run time.
    if (!cfg.attributeAdvice)
        cfg.attributeAdvice = std::make_unique<AttributeAdviceLists>();
    auto &made = static_cast<AttributeAdviceLists &>(*cfg.attributeAdvice);
    if (made.madeAt != cfg.changeCount) {
        made.clear();
        made.madeAt = cfg.changeCount;
    }
    // Tag ID 12 uses slot 13. No tags and a negative first ID share slot 0, and the full key
    // comparison tells them apart.
    const size_t slot = tagIds.count() == 0 ? 0 : static_cast<size_t>(std::max(tagIds.items()[0], -1) + 1);
    // Walks from the newest list with this first tag to the oldest, through each list's link to
    // the one made before it.
    for (int32_t at = slot < made.lastWithFirst.size() ? made.lastWithFirst[slot] : -1; at >= 0;
         at = made.lists[at]->next)
        if (made.lists[at]->key == key)
            return *made.lists[at];

    // The new list stays outside the cache while it is gathered, so clearing the cache below does
    // not destroy it.
    auto list = std::make_unique<AttributeAdviceList>();
    list->key = key;
    gatherAdviceList(cfg, *list);
    // Reading the tags' sets may have changed the store.
    if (made.madeAt != cfg.changeCount || made.lists.size() >= AttributeAdviceLists::kMaxLists) {
        made.clear();
        made.madeAt = cfg.changeCount;
    }
    // This must follow the possible clear above, which empties the heads; new slots start at -1,
    // the end of a chain.
    if (slot >= made.lastWithFirst.size())
        made.lastWithFirst.resize(slot + 1, -1);
    // The old head becomes the next link before it is replaced, and the position is taken before
    // push_back, when the size is still the index the list will get.
    list->next = made.lastWithFirst[slot];
    made.lastWithFirst[slot] = static_cast<int32_t>(made.lists.size());
    made.lists.push_back(std::move(list));
    return *made.lists.back();
}

// Fills a list in three steps: the IDs allowed for the element's tags, then one ID per name, then
// the name classes. The rule tests here must match what adviceList puts into the key, or elements
// with different answers would share a list.
void AttributeChecker::gatherAdviceList(CfgStore &cfg, AttributeAdviceList &list) const
{
    // Every definition of the element, in id order and once each.
    const IntStoreW &tagIds = token()->tagIds;
    std::vector<int32_t> &candidates = list.ids;
    for (uint32_t t = 0; t < tagIds.count(); ++t) {
        const int32_t tagId = tagIds.items()[t];
        const int32_t tagCategory = tagCategoryOf(cfg, tagId);
        TagAttributeSet *set = cfg.getTagAttributeSet(tagId);
        for (uint32_t d = 0; set && d < set->count(); ++d) {
            const TagStoreW &definition = *set->attributes.at(d);
            if (!isCategoryOn(cfg, definition.category))
                continue;
            // A definition is left out only when three things hold: its category differs from the
            // tag's, the rules list the tag's category, and they list the definition's category as
            // an item. Attributes of the tag's own category therefore survive any rule.
            if (definition.category == tagCategory || !fields_.ruleCategoryIds->contains(tagCategory, nullptr) ||
                !fields_.ruleItemIds->contains(definition.category, nullptr))
                candidates.push_back(definition.itemId);
        }
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    IntStoreW valid;
    if (!candidates.empty())
        valid.qzrealloc_exact_aux(static_cast<uint32_t>(candidates.size()));
    for (const int32_t id : candidates)
        valid.add(id, nullptr);
    // Different IDs can carry the same name. The IDs are ascending here and the filter keeps the
    // last, so the highest ID of each name stays.
    filterAttributeIdList(cfg, CfgStore::kAttributes, -1, valid, 0);
    candidates.assign(valid.items(), valid.items() + valid.count());

    // Classes run parallel to the IDs, so they are worked out only after the last change to the ID
    // list.
    list.classes.assign(candidates.size(), 0);
    for (size_t i = 0; i < candidates.size(); ++i) {
        const std::u16string_view candidate = cfg.name(CfgStore::kAttributes, CfgStore::kById, candidates[i]).view();
        uint32_t &classes = list.classes[i];
        const char16_t first = candidate.empty() ? 0 : cc::asciiLower(candidate.front());
        for (const NameClass &c : kPrefixClasses)
            if (c.prefix.front() == first && cc::startsWithNoCase(candidate, c.prefix))
                classes |= c.bit;
        if ((first == u'x' || first == u'd') && isFixedName(candidate))
            classes |= attclass::kFixedNames;
        // Records each distinct combination once, including 0 for names without a class, so that
        // adviseFromList can tell which classes occur without going through hundreds of names.
        if (std::find(list.classSets.begin(), list.classSets.end(), classes) == list.classSets.end())
            list.classSets.push_back(classes);
    }
}

// Appends the advice for an unknown attribute. The empty list is tested first, so an element
// without attributes gets that sentence even for a "data-" name; a "data-" name that fails the
// document type test below gets the ordinary advice.
void AttributeChecker::checkAttributeName(CfgStore &cfg, AttNodeClass &node, StrStoreW &out)
{
    const std::u16string_view name = node.name.view();
    AttributeAdviceList &list = adviceList(cfg);
    if (list.ids.empty()) {
        out << u" This element cannot have any attributes.";
        return;
    }
    if (cc::startsWithNoCase(name, u"data-")) {
        const uint32_t types = docTypeFlagsWord();
        if ((types & doctype::kAnyHtml5) == doctype::kHtml5 || (types & doctype::kNoDoctype) ||
            !(engineFlags() & CatalogueEngine::kStandardsCompliantCheck)) {
            out << kDataAdvice;
            for (const char16_t c : name)
                if (c >= u'A' && c <= u'Z') {
                    out << u" This attribute name contains uppercase ASCII letters; use lowercase instead.";
                    break;
                }
            return;
        }
    }
    // The text depends on the name only through its classes: it is made once per list for them.
    const std::span<const int32_t> skipping(cfg.skippedCategories.items(), cfg.skippedCategories.count());
    // The texts leave out skipped categories but the lists do not, so a change in the skipped
    // categories discards the texts alone.
    if (!std::ranges::equal(list.textsSkipping, skipping)) {
        list.texts.clear();
        list.textsSkipping.assign(skipping.begin(), skipping.end());
    }
    // The top bit is clear of all class bits, so both share one number: an unknown "onfoo" with
    // extended messages on gives 0x80000001.
    const uint32_t key = prefixClassesOf(name) | (option(optflag::kExtendedMessages) ? kExtendedText : 0);
    // An empty text is kept as well, so a list that yields no advice is not worked through again
    // for the same key.
    for (const auto &[madeFor, text] : list.texts)
        if (madeFor == key) {
            out << text.view();
            return;
        }
    StrStoreW text;
    adviseFromList(cfg, list, key & ~kExtendedText, text);
    out << text.view();
    list.texts.emplace_back(key, std::move(text));
}

// Writes the advice from a gathered list. Classes the unknown name belongs to are spelled out name
// by name, the others shrink to a phrase: for "aria-foo" the "aria-" names are listed singly while
// event handlers become one entry.
void AttributeChecker::adviseFromList(CfgStore &cfg, AttributeAdviceList &list, uint32_t nameClasses, StrStoreW &out)
{
    // The classes go in their order, each leaving out the names of the classes before it; which
    // names a class has is read from the distinct sets of classes.
    uint32_t summarised = 0;
    // Holds the classes whose names are not listed singly; a class goes in even when the element
    // has no name of it.
    uint32_t removing = 0;
    for (const NameClass &c : kPrefixClasses) {
        if (nameClasses & c.bit)
            continue;
        for (const uint32_t classes : list.classSets)
            if ((classes & c.bit) && !(classes & removing)) {
                summarised |= c.bit;
                break;
            }
        removing |= c.bit;
    }
    removing |= attclass::kPerElement | attclass::kFixedNames;
    IntStoreW validIds;
    for (size_t i = 0; i < list.ids.size(); ++i)
        if (!(list.classes[i] & removing))
            validIds.add(list.ids[i], nullptr);
    // Only the names listed singly are filtered by skipped category; the class phrases were
    // settled before this from the whole list.
    filterAttributeIdList(cfg, CfgStore::kAttributes, -1, validIds, 1);

    uint32_t entries = validIds.count();
    for (const NameClass &c : kPrefixClasses)
        if (c.counted && (summarised & c.bit))
            ++entries;
    if (entries == 0)
        return;
    const bool extended = option(optflag::kExtendedMessages);
    if (entries == 1)
        out << u" A valid attribute for this element is ";
    else if (extended)
        out << u" Some valid attributes for this element are: ";
    else if (entries > 5)
        return;
    // Views of the configuration's names, joined as "a, b, and c" ("a and b" for two): no copy
    // of each name for a list made only to be joined.
    std::vector<std::u16string_view> names;
    names.reserve(validIds.count() + kPrefixClasses.size());
    for (uint32_t i = 0; i < validIds.count(); ++i)
        if (const std::u16string_view valid =
                cfg.name(CfgStore::kAttributes, CfgStore::kById, validIds.items()[i]).view();
            !valid.empty())
            names.push_back(valid);
    for (const NameClass &c : kPrefixClasses)
        if (!c.phrase.empty() && (summarised & c.bit))
            names.push_back(c.phrase);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names.size() >= 2 && i + 1 == names.size())
            out << u"and ";
        out << names[i];
        if (i + 1 != names.size())
            out << (names.size() == 2 ? u" " : u", ");
    }
    out.appendChar(u'.');
}

void AttributeChecker::checkInactiveAttribute(AttNodeClass &node, int32_t index)
{
    const StrStoreW name(node.name.view());
    if (name.isEmpty() || (doc().serverSidePlaceholderCount != 0 && host_.hasServerSidePlaceholder(&name, 1)))
        return;
    HookedMessage message;
    message.text << u"The \"" << name.view() << u"\" attribute is not valid here.";
    StrStoreW &why = message.append;
    // The test looks anywhere in the name, so "data-ng-app" gets this hint too, and it does not
    // need extended messages. The first reason that fits wins; if none does, the appended text
    // stays empty.
    if (cc::containsNoCase(name.view(), u"ng-") && !option(optflag::kAngularJs))
        why = u"This could be because AngularJS support is not enabled in the Validator Engine Options.";
    else if (option(optflag::kExtendedMessages) && (engineFlags() & CatalogueEngine::kStandardsCompliantCheck))
        why << u"This could be because \"" << name.view()
            << u"\" is not standards compliant for this document type (standards compliant mode is on).";
    else if (option(optflag::kExtendedMessages) && (docTypeFlagsWord() & kHtml5FamilyFlags))
        why << u"This could be because \"" << name.view() << u"\" is a proprietary (non-HTML5) attribute.";
    else if (option(optflag::kExtendedMessages))
        why << u"This could be because \"" << name.view() << u"\" is not valid for this document type.";
    postAttributeNameMessage(node, index, u"oiam_", u"onInactiveAttributeMessage", message,
                             kHookCategoryNumber | kHookNumericPrepend);
}

// Lets a user function decide about a name in square brackets; true means the attribute counts as
// handled. AMP documents start from true, which is also the answer when no such function is
// defined.
bool AttributeChecker::runUnknownAttributeSBHook(AttNodeClass &node, int32_t index)
{
    const std::u16string_view name = node.name.view();
    // The length test keeps a lone bracket from serving as both ends and keeps the size - 2 below
    // from wrapping. "[]" passes, with an empty inner name.
    if (name.size() < 2 || name.front() != u'[' || name.back() != u']')
        return false;
    const bool preset = (docTypeFlagsWord() & doctype::kAmp) != 0;
    if (host_.findUserFunction(u"onUnknownAttribute_SB") < 0)
        return preset;
    // The function reads its input from variables, so they are set before it runs. For "[value]",
    // 7 characters long, the inner name is the 5 characters "value".
    setHookText(u"ouasb_attname2", name.substr(1, name.size() - 2));
    setHookInt(u"ouasb_handled", preset ? 1 : 0);
    doc().currentAttName = StrStoreW(name);
    doc().currentAttIndex = index;
    host_.runUserFunction(nullptr, StrStoreW(u"onUnknownAttribute_SB"), -1,
                          StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);
    // The variable is looked up again after the run rather than held across it. A function that
    // leaves it alone returns the preset.
    return hookvar::readInt(host_.findVariable(u"ouasb_handled")) != 0;
}

void AttributeChecker::postConfiguredItemMessages(int table, int column, const IntStoreW &ids)
{
    if (!cfg())
        return;
    AttNodeListClass &nodes = token()->attributes;
    // Node 0 carries the tag's name, so real attributes start at 1; that is why the lookup below
    // accepts only positions above 0.
    const StrStoreW tag(nodes.getAt(0)->name.view());
    for (uint32_t i = 0; i < ids.count(); ++i) {
        const int32_t id = ids.items()[i];
        const char16_t *program = cfg()->getTagString(table, CfgStore::kById, id, column);
        if (!program || !*program)
            continue;
        StrStoreW text(program);
        LocationRecord where;
        AttNodeClass *node = nullptr;
        StrStoreW attribute;
        if (table == CfgStore::kAttributes) {
            attribute = StrStoreW(cfg()->name(CfgStore::kAttributes, CfgStore::kById, id).view());
            if (const int32_t at = nodes.findAttByName(attribute.view()); at > 0) {
                node = nodes.getAt(at);
                // The spelling in the document replaces the configured one in the message. When
                // the attribute is not found, the configured name stays and the location remains
                // unset.
                attribute = StrStoreW(node->name.view());
                if (node->hasValue)
                    node->valueAsWritten.getLocation(where, 0, 1);
                else
                    attributeNameLocation(*node, where);
            }
        } else {
            host_.tagNameLocation(where);
        }
        uint32_t type = findingtype::kMessage;
        // The marker is matched with case and is 10 characters long: "MSG_ERROR:Do not use" is
        // posted as the error "Do not use". Texts without it are plain messages.
        if (text.view().starts_with(u"MSG_ERROR:")) {
            text = StrStoreW(text.view().substr(10));
            type = findingtype::kError;
            if (node)
                node->nodeFlags |= AttNodeClass::kQuotingErrorOnMatch;
        }
        if (text.view().find(u'%') != std::u16string_view::npos) {
            text.replaceAll(u"%AttName%", attribute.getString());
            text.replaceAll(u"%TagName%", tag.getString());
        }
        host_.postMessage(fields_.programError, postbits::kCondition, -1, type, {}, text, &where);
    }
}

void AttributeChecker::setHookText(std::u16string_view name, std::u16string_view text)
{
    // The variable is created when it does not exist yet; if none can be had, the value is dropped
    // silently and the hook runs without it.
    if (VariableStore *value = host_.findOrAddVariable(name))
        value->setString(text);
}

void AttributeChecker::setHookInt(std::u16string_view name, int32_t value)
{
    if (VariableStore *variable = host_.findOrAddVariable(name))
        variable->setInt(value);
}

} // namespace vtl
