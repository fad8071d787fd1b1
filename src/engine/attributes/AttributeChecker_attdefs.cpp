// The attributes of a start tag against the attribute definitions of the element's tag items:
// which definitions are active, which attributes match them (each then has its value checked),
// which attributes only match switched-off definitions, and which required or recommended
// attributes are missing. An unknown element gets the XML-syntax checks of its attributes.
#include "engine/attributes/AttributeChecker.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/CharClass.h"
#include "core/TextSearch.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/html/HtmlTokenClass.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"

#include <algorithm>
#include <array>
#include <bit>

namespace vtl {

namespace {

// Attribute definition properties.
constexpr int kRequirement = 0;
constexpr int32_t kRequired = 3;
constexpr int kRecommendation = 1;

// A summary bit beside the name key and kCategoryMayWarn: the definition is required or
// recommended, so the missing-attribute check may have something to say about it.
constexpr uint8_t kMayBeMissing = 0x40;

// Attribute statuses.
constexpr int32_t kInactiveStatus = 81;

// Where a message about a node's name stands: the name as written.
void nameLocation(AttNodeClass &node, LocationRecord &out)
{
    StrStoreEx &written =
        (node.nodeFlags & AttNodeClass::kNameRewritten) && node.nameAsWritten ? *node.nameAsWritten : node.name;
    written.getLocation(out, 0, 0);
    if (out.charLength < 0 && out.lineNum >= 0)
        out.charLength = static_cast<int32_t>(written.length());
}

// A name's key, 0-63, from its length and its first and last units with ASCII case folded as
// the name compare folds it: two names with different keys are not equal ignoring case. Length
// alone put a tag's common attributes in the same few groups as dozens of definitions.
uint8_t nameKey(std::u16string_view name) noexcept
{
    if (name.empty())
        return 0;
    return static_cast<uint8_t>((name.size() + 5u * cc::asciiLower(name.front()) + 11u * cc::asciiLower(name.back())) &
                                63);
}

// A second key, 0-63, from the units after the first and before the last: names of one first
// key seldom share it, and a definition's name must have the keys of an attribute's name in
// both to be compared with it.
uint8_t secondNameKey(std::u16string_view name) noexcept
{
    const size_t n = name.size();
    if (n < 2)
        return static_cast<uint8_t>(n);
    return static_cast<uint8_t>((7u * cc::asciiLower(name[1]) + 3u * cc::asciiLower(name[n - 2]) + n) & 63);
}

uint64_t keyBit(uint8_t key) noexcept
{
    return uint64_t(1) << (key & 63);
}

// Node i of the tag's list; below the node count it exists, so no call makes it.
AttNodeClass &nodeAt(AttNodeListClass &nodes, uint32_t i)
{
    AttNodeClass *node = nodes.nodes.at(i);
    return node ? *node : *nodes.getAt(static_cast<int32_t>(i));
}

// The first and the second keys of the tag's attribute names, a bit for each.
struct NameKeys {
    uint64_t first = 0;
    uint64_t second = 0;
};

NameKeys attributeNameKeys(AttNodeListClass &nodes)
{
    NameKeys keys;
    for (uint32_t i = 1; i < nodes.nodeCount; ++i) {
        const std::u16string_view name = nodeAt(nodes, i).name.view();
        keys.first |= keyBit(nameKey(name));
        keys.second |= keyBit(secondNameKey(name));
    }
    return keys;
}

} // namespace

bool AttributeChecker::isDefinitionActive(const TagStoreW &item)
{
    if (item.category < 0)
        return false;
    if (cfg()->isFlagSet(item.category))
        return true;
    return host_.isCategoryAlwaysOn(item.category, item.name.getString(), 0);
}

const AttributeSetSummary &AttributeChecker::summarizeAttributeSet(int32_t tagId, TagAttributeSet &set)
{
    // Only a non-empty set is summarized, and only an existing tag item (ID 0 and up) has one.
    const auto slot = static_cast<size_t>(tagId);
    if (slot >= attributeSetSummaries_.size())
        attributeSetSummaries_.resize(slot + 1, nullptr);
    AttributeSetSummary &summary = set.summary;
    const bool whole = summary.definitions.size() == set.count();
    if (attributeSetSummaries_[slot] == &set && whole)
        return summary;
    attributeSetSummaries_[slot] = &set;
    // Made by an earlier document under the same configuration: it would come out the same.
    if (whole && summary.madeAt == cfg()->changeCount)
        return summary;
    summary.madeAt = cfg()->changeCount;
    summary.definitions.assign(set.count(), 0);
    summary.secondKeys.assign(set.count(), 0);
    const uint32_t categories = cfg()->idMap[CfgStore::kCategories].count();
    const bool mayMiss = set.flags & TagAttributeSet::kHasRequired;
    // Neighbouring definitions mostly share a category: its answer is kept for the next one.
    int32_t lastCategory = -1;
    bool lastMayWarn = false;
    for (uint32_t d = 0; d < set.count(); ++d) {
        TagStoreW &definition = *set.attributes.at(d);
        uint8_t info = nameKey(definition.name.view());
        summary.secondKeys[d] = secondNameKey(definition.name.view());
        const int32_t category = definition.category;
        if (category >= 0 && static_cast<uint32_t>(category) < categories) {
            if (category != lastCategory) {
                const TagStoreW *item = cfg()->itemAt(CfgStore::kCategories, CfgStore::kById, category);
                lastCategory = category;
                lastMayWarn = item && item->itemType == CfgStore::kUndefinedCategoryType;
            }
            if (lastMayWarn)
                info |= AttributeSetSummary::kCategoryMayWarn;
        }
        // The bit is read only for a set flagged as holding a required or recommended
        // definition. The set holds the attribute items themselves: no look-up by ID again.
        if (mayMiss && (definition.getInt(kRequirement) == kRequired || definition.getInt(kRecommendation) == 1))
            info |= kMayBeMissing;
        summary.definitions[d] = info;
    }
    // Counting sort of the indexes by group; each group stays ascending.
    auto groupOf = [](uint8_t info) { return info & 63; };
    summary.groupStart.fill(0);
    for (const uint8_t info : summary.definitions) {
        ++summary.groupStart[groupOf(info) + 1];
        if (info & AttributeSetSummary::kCategoryMayWarn)
            ++summary.groupStart[AttributeSetSummary::kWarnGroup + 1];
    }
    for (uint32_t g = 1; g < summary.groupStart.size(); ++g)
        summary.groupStart[g] += summary.groupStart[g - 1];
    summary.grouped.assign(summary.groupStart.back(), 0);
    std::array<uint32_t, AttributeSetSummary::kWarnGroup + 1> fill;
    std::copy(summary.groupStart.begin(), summary.groupStart.end() - 1, fill.begin());
    for (uint32_t d = 0; d < set.count(); ++d) {
        const uint8_t info = summary.definitions[d];
        summary.grouped[fill[groupOf(info)]++] = d;
        if (info & AttributeSetSummary::kCategoryMayWarn)
            summary.grouped[fill[AttributeSetSummary::kWarnGroup]++] = d;
    }
    return summary;
}

namespace {

// The definitions a name of one of these keys may match, whose category may warn, or (with
// withMissing) that may be missing, as a bit per definition; only sets of up to kWords * 64
// definitions have one.
class CandidateBits {
public:
    static constexpr uint32_t kWords = 16;

    static bool fits(const AttributeSetSummary &summary) noexcept { return summary.definitions.size() <= kWords * 64; }

    void fill(const AttributeSetSummary &summary, uint64_t keys, bool withMissing) noexcept
    {
        words_ = static_cast<uint32_t>((summary.definitions.size() + 63) / 64);
        std::fill_n(bits_.begin(), words_, uint64_t(0));
        if (withMissing)
            for (uint32_t d = 0; d < summary.definitions.size(); ++d)
                if (summary.definitions[d] & kMayBeMissing)
                    bits_[d / 64] |= uint64_t(1) << (d % 64);
        addGroup(summary, AttributeSetSummary::kWarnGroup);
        for (uint64_t rest = keys; rest != 0; rest &= rest - 1)
            addGroup(summary, static_cast<uint32_t>(std::countr_zero(rest)));
    }

    // The first candidate at or after `from`; `none` when there is none.
    uint32_t next(uint32_t from, uint32_t none) const noexcept
    {
        uint32_t word = from / 64;
        if (word >= words_)
            return none;
        uint64_t bits = bits_[word] & (~uint64_t(0) << (from % 64));
        for (;;) {
            if (bits != 0)
                return word * 64 + static_cast<uint32_t>(std::countr_zero(bits));
            if (++word >= words_)
                return none;
            bits = bits_[word];
        }
    }

private:
    void addGroup(const AttributeSetSummary &summary, uint32_t group) noexcept
    {
        for (uint32_t i = summary.groupStart[group]; i < summary.groupStart[group + 1]; ++i) {
            const uint32_t d = summary.grouped[i];
            bits_[d / 64] |= uint64_t(1) << (d % 64);
        }
    }

    std::array<uint64_t, kWords> bits_;
    uint32_t words_ = 0;
};

// The first index at or after `from` in one group of the summary, or `none`.
uint32_t firstInGroup(const AttributeSetSummary &summary, uint32_t group, uint32_t from, uint32_t none)
{
    const auto begin = summary.grouped.begin() + summary.groupStart[group];
    const auto end = summary.grouped.begin() + summary.groupStart[group + 1];
    const auto found = std::lower_bound(begin, end, from);
    return found == end ? none : *found;
}

// As CandidateBits::next, for a set too big for the bits.
uint32_t nextCandidate(const AttributeSetSummary &summary, uint64_t keys, uint32_t from)
{
    const auto count = static_cast<uint32_t>(summary.definitions.size());
    uint32_t next = firstInGroup(summary, AttributeSetSummary::kWarnGroup, from, count);
    for (uint64_t bits = keys; bits != 0; bits &= bits - 1)
        next = std::min(next, firstInGroup(summary, static_cast<uint32_t>(std::countr_zero(bits)), from, count));
    return next;
}

} // namespace

void AttributeChecker::matchAttributeDefinitions()
{
    HtmlTokenClass &tok = *token();
    // Emptied for an unknown element too: the attribute programs that follow read these lists,
    // and those of the tag before must not run again for this one.
    tok.attrIndexListA.clear();
    fields_.attributeWorkIds->clear();
    if (tok.unknownElement) {
        checkUnknownElementAttributes();
        return;
    }
    if (!cfg() || tok.tagIds.count() == 0)
        return;
    AttNodeListClass &nodes = tok.attributes;
    // Copied: a value program may change the token's lists.
    const IntListCopy tagIds(tok.tagIds);
    for (uint32_t t = 0; t < tagIds.count() && !tok.stopTag; ++t) {
        TagAttributeSet *set = cfg()->getTagAttributeSet(tagIds.items()[t]);
        if (!set || set->count() == 0 || (nodes.nodeCount < 2 && !(set->flags & TagAttributeSet::kHasRequired)))
            continue;
        // A set holds a hundred definitions or more and a tag a few attributes: only a
        // definition whose name has the key of some attribute's is compared with them. The
        // keys are taken again after anything that may have changed the attributes.
        NameKeys nameKeys = attributeNameKeys(nodes);
        uint64_t &keys = nameKeys.first;
        const bool anyRequired = set->flags & TagAttributeSet::kHasRequired;
        const AttributeSetSummary &summarized = summarizeAttributeSet(tagIds.items()[t], *set);
        const uint8_t *summary = summarized.definitions.data();
        const uint8_t *secondKeys = summarized.secondKeys.data();
        // Only the candidates are visited: a definition that no name may match, whose category
        // cannot warn and that cannot be missing has nothing to do. The keys may change, and the
        // candidates with them.
        const uint32_t count = set->count();
        const bool useBits = CandidateBits::fits(summarized);
        CandidateBits candidates;
        uint64_t candidateKeys = keys;
        if (useBits)
            candidates.fill(summarized, keys, anyRequired);
        auto nextFrom = [&](uint32_t from) {
            if (!useBits)
                return anyRequired ? from : nextCandidate(summarized, keys, from);
            if (keys != candidateKeys) {
                candidateKeys = keys;
                candidates.fill(summarized, keys, anyRequired);
            }
            return candidates.next(from, count);
        };
        for (uint32_t d = nextFrom(0); d < set->count(); d = nextFrom(d + 1)) {
            const bool named = (keys & keyBit(summary[d])) && (nameKeys.second & keyBit(secondKeys[d]));
            if (!named && !anyRequired) {
                // Nothing here needs to know whether the definition is active, only the warning
                // about an undefined category that working it out may give.
                if (summary[d] & AttributeSetSummary::kCategoryMayWarn)
                    isDefinitionActive(*set->attributes.at(d));
                continue;
            }
            TagStoreW &definition = *set->attributes.at(d);
            const bool active = isDefinitionActive(definition);
            if (named) {
                for (uint32_t i = 1; i < nodes.nodeCount; ++i) {
                    AttNodeClass &node = nodeAt(nodes, i);
                    if (!cc::equalsNoCase(node.name.view(), definition.name.view()))
                        continue;
                    matchNodeToDefinition(node, static_cast<int32_t>(i), definition, active);
                    nameKeys = attributeNameKeys(nodes);
                }
            }
            // Nothing changes the attributes unless a message was given.
            if (anyRequired && checkRequiredAttribute(definition, active))
                nameKeys = attributeNameKeys(nodes);
        }
    }
}

void AttributeChecker::matchNodeToDefinition(AttNodeClass &node, int32_t index, TagStoreW &definition, bool active)
{
    HtmlTokenClass &tok = *token();
    const int32_t id = definition.itemId;
    if (active && !node.added) {
        tok.attrIndexListA.add(id, nullptr);
        node.definitionIds.add(id, nullptr);
        if (!fields_.attributeWorkIds->contains(id, nullptr))
            fields_.attributeWorkIds->add(id, nullptr);
        if (node.name.view() == definition.name.view())
            node.nodeFlags |= AttNodeClass::kExactCaseName;
    }
    if (node.checked && node.skipValueCheck)
        return;
    if (!active) {
        if (node.checked)
            return;
        // A category "disabled by default" leaves the attribute unknown rather than inactive.
        const TagStoreW *category = definition.category >= 0
                                        ? cfg()->itemAt(CfgStore::kCategories, CfgStore::kById, definition.category)
                                        : nullptr;
        if (!category || StrStoreW(category->name.view()).find(u"disabled by default", textsearch::kIgnoreCase) < 0)
            node.status = kInactiveStatus;
        return;
    }
    node.checked = true;
    node.nodeFlags |= AttNodeClass::kMatchedActive;
    if (!node.skipValueCheck) {
        validateAttributeValue(node, index, id);
    } else if (doc().serverSidePlaceholderCount == 0) {
        node.placeholderState = 0;
    } else if (node.placeholderState == -1) {
        node.placeholderState = node.hasValue && host_.hasServerSidePlaceholder(&node.valueText, 1) ? 1 : 0;
    }
    if (!node.skipValueCheck && !(node.nodeFlags & AttNodeClass::kValueErrorRecorded))
        tok.attrIndexListD.add(id, nullptr);
}

bool AttributeChecker::checkRequiredAttribute(TagStoreW &definition, bool active)
{
    bool reported = false;
    AttNodeListClass &nodes = token()->attributes;
    auto present = [&] { return nodes.findAttByName(definition.name.view()) > 0; };
    auto report = [&](int32_t number) {
        reported = true;
        AttNodeClass &added = *nodes.getAt(static_cast<int32_t>(nodes.nodeCount));
        added.resetForTag();
        added.name = StrStoreEx(StrStoreW(definition.name.view()));
        added.valueAsWritten.clear(true);
        added.valueText.clear();
        added.checked = added.skipValueCheck = added.added = true;
        ++nodes.nodeCount;
        AttNodeClass &tagName = *nodes.getAt(0);
        LocationRecord where;
        nameLocation(tagName, where);
        const StrStoreW tag(tagName.name.view());
        if (number == 79)
            host_.printErrorSimple(errnum::kTagMissingRequiredAttribute, &where, tag.getString(),
                                   definition.name.getString(), 0, 0, nullptr);
        else
            host_.printWarning(0, warnnum::kTagMissingAttributeAttributeShouldProbably, &where, tag.getString(),
                               definition.name.getString(), 0, 0);
    };
    // Today's HTML lets an image whose content is not known go without alt text when it has a
    // title to go by.
    auto titledImage = [&] {
        if (!(docTypeFlagsWord() & kHtml5FamilyFlags) || !cc::equalsNoCase(definition.name.view(), u"alt") ||
            !cc::equalsNoCase(nodes.getAt(0)->name.view(), u"img"))
            return false;
        const AttNodeClass *title = nodes.attribute(nodes.findAttByName(u"title"));
        return title && !title->valueText.view().empty();
    };
    if (cfg()->getTagInt(CfgStore::kAttributes, CfgStore::kById, definition.itemId, kRequirement) == kRequired &&
        active && !present() && !titledImage())
        report(79);
    if (cfg()->getTagInt(CfgStore::kAttributes, CfgStore::kById, definition.itemId, kRecommendation) == 1 &&
        option(optflag::kMissingAttributeWarnings) && active && !present())
        report(107);
    return reported;
}

void AttributeChecker::checkUnknownElementAttributes()
{
    if (!host_.inXmlSyntax())
        return;
    AttNodeListClass &nodes = token()->attributes;
    for (uint32_t i = 1; i < nodes.checkedCount && i < nodes.nodeCount; ++i) {
        AttNodeClass &node = *nodes.getAt(static_cast<int32_t>(i));
        if (node.placeholderState == -1) {
            if (node.hasValue && doc().serverSidePlaceholderCount != 0 &&
                host_.hasServerSidePlaceholder(&node.valueText, 1)) {
                node.placeholderState = 1;
                node.skipValueCheck = true;
                continue;
            }
            node.placeholderState = 0;
        } else if (node.placeholderState == 1) {
            continue;
        }
        LocationRecord where;
        if (!node.hasValue) {
            nameLocation(node, where);
            host_.printErrorSimple(errnum::kAttributeDoesNotHaveValue, &where, node.name.getString(), nullptr, 0, 0,
                                   nullptr);
        } else if (node.quoteKind != 1 && node.quoteKind != 2) {
            attributeValueLocation(node, where);
            host_.printErrorSimple(errnum::kAttributeValueAttributeNotSingleDouble, &where, node.valueText.getString(),
                                   node.name.getString(), 0, 0, nullptr);
        }
    }
}

void AttributeChecker::runItemMessagePrograms(int table, int32_t property, int slot, const IntStoreW &ids,
                                              IntStoreW *onceOnly)
{
    IntStoreW listed;
    if (!cfg())
        return;
    const uint32_t count = ids.count();
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t id = ids.items()[i];
        if (cfg()->getTagInt(table, CfgStore::kById, id, property) != 1)
            continue;
        const char16_t *text = cfg()->getTagString(table, CfgStore::kById, id, slot);
        if (!text)
            return;
        if (!*text)
            continue;
        if (onceOnly) {
            if (onceOnly->contains(id, nullptr))
                continue;
            onceOnly->add(id, nullptr);
        }
        listed.add(id, nullptr);
    }
    if (listed.count() > 0)
        postConfiguredItemMessages(table, slot, listed);
}

} // namespace vtl
