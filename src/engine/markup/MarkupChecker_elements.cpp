// The element decision of a start tag: which configured items of the tag name are active, which
// of them the context rules accept where the tag stands, and what follows for the tag (its
// message-when-used programs and end kind, or the report of an unknown, inactive or misplaced
// element).
#include "engine/markup/MarkupChecker.h"

#include "config/CfgStore.h"
#include "config/TagStoreW.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/markup/ElementDecision.h"
#include "engine/base/StructureStoreW.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/xml/QzNodeClassW.h"

#include <array>

namespace vtl {

namespace {

constexpr int kReportUnknown = 0x1;
constexpr int kStartAfresh = 0x2;

// What the context rules found against the tag, for the context check when every item fails.
struct ContextVerdict {
    bool forbidden = false;
    bool hasContainer = false;
    StrStoreW container{StrStoreW::Capacity{0}};
    bool nestedSame = false;
};

// The nearest open element of that name: the current node, then its ancestors.
QzNodeClassW *findOpenElement(QzNodeClassW *current, const SmallStrStoreW &name)
{
    if (!current)
        return nullptr;
    return current->findAncestorByName(name.getString(), 0);
}

// The tag item of an ID found once, for its type and name; null for an ID that names none, also
// one beyond the ID map.
const TagStoreW *readableItem(const CfgStore &cfg, int32_t id)
{
    if (id < 0 || static_cast<uint32_t>(id) >= cfg.idMap[CfgStore::kTagNames].count())
        return nullptr;
    return cfg.itemAt(CfgStore::kTagNames, CfgStore::kById, id);
}

void replaceFirst(IntStoreW &list, int32_t value)
{
    for (uint32_t i = 0; i < list.count(); ++i)
        if (list.items()[i] == value) {
            list.items()[i] = -1;
            return;
        }
}

void removeNotSet(IntStoreW &list)
{
    list.removeAll(-1);
}

// One list of a tag item, found once and read in place; past its end it reads -1, as the
// store's item-by-item reader does.
class ItemListReader {
public:
    ItemListReader(const CfgStore &cfg, int32_t id, int list)
    {
        if (const TagStoreW *item = cfg.itemAt(CfgStore::kTagNames, CfgStore::kById, id)) {
            values_ = item->intList[list].items();
            count_ = item->intList[list].count();
        }
    }
    int32_t operator[](int32_t index) const noexcept
    {
        return static_cast<uint32_t>(index) < count_ ? values_[index] : -1;
    }

private:
    const int32_t *values_ = nullptr;
    uint32_t count_ = 0;
};

// Keeps the last entry of each configured name.
void keepLastOfEachName(CfgStore &cfg, IntStoreW &list)
{
    IntStoreW kept;
    for (uint32_t i = 0; i < list.count(); ++i) {
        const std::u16string_view name = cfg.name(CfgStore::kTagNames, CfgStore::kById, list.items()[i]).view();
        bool later = false;
        for (uint32_t j = i + 1; j < list.count() && !later; ++j)
            later = cc::equalsNoCase(cfg.name(CfgStore::kTagNames, CfgStore::kById, list.items()[j]).view(), name);
        if (!later)
            kept.add(list.items()[i], nullptr);
    }
    list = std::move(kept);
}

// Accepts or rejects one item by its context lists; the verdict gathers what the rejections
// say. True when accepted.
bool acceptsContext(MarkupChecker &engine, int32_t id, const StrStoreW &tagName, ContextVerdict &verdict)
{
    CfgStore &cfg = *engine.cfg;
    constexpr int kValid = 0, kInvalid = 1;
    // Nothing below changes the configuration: the lists stay where they are.
    const ItemListReader valid(cfg, id, kValid);
    const ItemListReader invalid(cfg, id, kInvalid);
    for (int32_t i = 0;; ++i) {
        const int32_t a = valid[i];
        const int32_t b = invalid[i];
        if (a != -1 && engine.matchesContextMarker(a))
            return true;
        if (b != -1 && engine.matchesContextMarker(b)) {
            verdict.forbidden = true;
            return false;
        }
        if (a == -1 && b == -1)
            break;
    }

    QzNodeClassW *current = engine.getCurrentStructureNode();
    QzNodeClassW *deepestForbidden = nullptr;
    for (int32_t i = 0;; ++i) {
        const int32_t entry = invalid[i];
        if (entry == -1)
            break;
        const TagStoreW *item = readableItem(cfg, entry);
        if (!item || item->itemType != 0)
            continue;
        const SmallStrStoreW &name = item->name;
        QzNodeClassW *found = findOpenElement(current, name);
        if (!found || (deepestForbidden && !deepestForbidden->isLastDescendant(found)))
            continue;
        deepestForbidden = found;
        verdict.hasContainer = true;
        verdict.container = StrStoreW(name.view());
        verdict.nestedSame = verdict.nestedSame ? false : cc::equalsNoCase(name.view(), tagName.view());
    }

    QzNodeClassW *deepestAllowed = nullptr;
    for (int32_t i = 0;; ++i) {
        const int32_t entry = valid[i];
        if (entry == -1)
            break;
        const TagStoreW *item = readableItem(cfg, entry);
        if (!item || item->itemType != 0)
            continue;
        QzNodeClassW *found = findOpenElement(current, item->name);
        if (!found)
            continue;
        if (!deepestForbidden)
            return true;
        if (!deepestAllowed || deepestAllowed->isLastDescendant(found))
            deepestAllowed = found;
    }

    if (deepestForbidden) {
        // The element may stand inside a forbidden one only through an allowed one inside that.
        const bool forbiddenInsideAllowed = !deepestAllowed || deepestAllowed->isLastDescendant(deepestForbidden);
        if (forbiddenInsideAllowed)
            verdict.forbidden = true;
        return !forbiddenInsideAllowed;
    }
    return false;
}

// An item of the SVG or MathML families, known by its category's name.
bool isForeignItem(const CfgStore &cfg, int32_t id)
{
    const TagStoreW *item = cfg.itemAt(CfgStore::kTagNames, CfgStore::kById, id);
    if (!item)
        return false;
    const std::u16string_view category = cfg.name(CfgStore::kCategories, CfgStore::kById, item->category).view();
    return cc::containsNoCase(category, u"SVG") || cc::containsNoCase(category, u"MathML");
}

// A name that HTML shares with SVG or MathML ("font", "image", "script", "a") means the element
// of the content it stands in: the items of the other family are left out when that has any.
void keepItemsOfContentFamily(const CfgStore &cfg, bool foreign, IntStoreW &ids, IntStoreW &exactIds)
{
    // One item, named again at most by the exact list, is kept whatever its family.
    if (ids.count() == 1) {
        const int32_t only = ids.items()[0];
        bool same = only >= 0;
        for (uint32_t k = 0; k < exactIds.count() && same; ++k)
            same = exactIds.items()[k] == only;
        if (same)
            return;
    }
    // A name has few items, and the lists share them: each is looked up once.
    struct Known {
        int32_t id;
        bool foreign;
    };
    std::array<Known, 8> known{};
    size_t knownCount = 0;
    auto isForeign = [&](int32_t id) {
        for (size_t i = 0; i < knownCount; ++i)
            if (known[i].id == id)
                return known[i].foreign;
        const bool answer = isForeignItem(cfg, id);
        if (knownCount < known.size())
            known[knownCount++] = {id, answer};
        return answer;
    };
    bool any = false;
    for (uint32_t k = 0; k < ids.count() && !any; ++k)
        any = isForeign(ids.items()[k]) == foreign;
    if (!any)
        return;
    for (IntStoreW *list : {&ids, &exactIds}) {
        for (uint32_t k = 0; k < list->count(); ++k)
            if (isForeign(list->items()[k]) != foreign)
                list->items()[k] = -1;
        removeNotSet(*list);
    }
}

} // namespace

LocationRecord writtenTagNameLocation(MarkupChecker &engine)
{
    AttNodeClass &node = *engine.token->attributes.getAt(0);
    StrStoreEx &name =
        (node.nodeFlags & AttNodeClass::kNameRewritten) && node.nameAsWritten ? *node.nameAsWritten : node.name;
    LocationRecord at;
    name.getLocation(at, 0, 0);
    if (at.lineNum >= 0)
        at.charLength = name.isEmpty() ? -1 : name.length();
    return at;
}

void MarkupChecker::checkStartTagElement(bool repeat)
{
    try {
        HtmlTokenClass &tok = *token;
        tok.rejectedTagIds.clear();
        tok.elementFlagA = false;
        StrStoreEx &tagName = tok.attributes.getAt(0)->name;
        if (serverSidePlaceholderCount != 0 && hasServerSidePlaceholder(&tagName, 4))
            removeServerSidePlaceholders(tagName);

        int32_t position = -1;
        findElementDefinitions(position, tok.tagIds, &tok.exactCaseTagIds, tagName,
                               repeat ? kReportUnknown : kReportUnknown | kStartAfresh);
        if (position == -1)
            return;
        tok.unknownElement = false;
        if (tok.tagIds.count() == 0) {
            reportInactiveElement();
            return;
        }
        // "svg" and "math" open the foreign content and keep the items of every family.
        if (!cc::equalsNoCase(tagName.view(), u"svg") && !cc::equalsNoCase(tagName.view(), u"math"))
            keepItemsOfContentFamily(*cfg, structureInForeignContent(), tok.tagIds, tok.exactCaseTagIds);

        ContextVerdict verdict;
        if (!option(optflag::kTagRangeAlwaysValid)) {
            for (uint32_t k = 0; k < tok.tagIds.count(); ++k) {
                const int32_t id = tok.tagIds.items()[k];
                if (acceptsContext(*this, id, tagName, verdict))
                    continue;
                tok.rejectedTagIds.add(id, nullptr);
                if (tok.exactCaseTagIds.count() > 0)
                    replaceFirst(tok.exactCaseTagIds, id);
                tok.tagIds.items()[k] = -1;
            }
        }

        removeNotSet(tok.tagIds);
        removeNotSet(tok.exactCaseTagIds);
        acceptedTagPositions.clear();
        for (uint32_t k = 0; k < tok.tagIds.count(); ++k)
            acceptedTagPositions.add(cfg->positionOf(CfgStore::kTagNames, CfgStore::kById, tok.tagIds.items()[k]),
                                     nullptr);

        if (tok.tagIds.count() > 0) {
            runItemMessagePrograms(CfgStore::kTagNames, 2, 0, tok.tagIds, &oncePerDocumentTagIds);
            applyEndTagRequirement();
            return;
        }
        checkStartTagContext(repeat, verdict.forbidden, verdict.nestedSame ? &tagName : nullptr,
                             verdict.hasContainer ? verdict.container.getString() : nullptr);
    } catch (...) {
        rethrowGuarded(u"2011041133");
    }
}

void MarkupChecker::findElementDefinitions(int32_t &position, IntStoreW &tagIds, IntStoreW *exactIds,
                                           const StrStoreW &name, int mode)
{
    if (mode & kStartAfresh)
        acceptedTagPositions.clear();
    position = -1;
    if (cfg)
        cfg->collectActiveTagIds(position, tagIds, exactIds, name, (mode & kStartAfresh) != 0);
    if (!(mode & kReportUnknown) || position != -1)
        return;

    HtmlTokenClass &tok = *token;
    tok.notAllowedHere = true;
    tok.elementKind = 1;
    tok.unknownElement = true;
    if (serverSidePlaceholderCount != 0 && hasServerSidePlaceholder(&name, 2)) {
        tok.elementKind = 2;
        return;
    }

    const std::u16string_view text = name.view();
    bool wanted = true;
    if (option(optflag::kIgnoreTagsWithColons) && text.find(u':') != std::u16string_view::npos) {
        tok.attributes.tagFlags |= AttNodeListClass::kNameHasColon;
        wanted = false;
    } else if (option(optflag::kIgnoreTagsInAsp)) {
        QzNodeClassW *current = getCurrentStructureNode();
        const StructureStoreW *tree = structure();
        for (QzNodeClassW *n = current; n && n != tree && wanted; n = n->parent) {
            const NameValueRecordW *tag = n->isElement() ? n->getElementName() : nullptr;
            if (tag && (cc::startsWithNoCase(tag->name.view(), u"asp:") ||
                        cc::startsWithNoCase(tag->name.view(), u"telerik:"))) {
                tok.attributes.tagFlags |= AttNodeListClass::kTelerikName;
                wanted = false;
            }
        }
    }
    if (tok.flags & HtmlTokenClass::kImpliedStartTag)
        wanted = false;

    const LocationRecord where = writtenTagNameLocation(*this);
    uint32_t flags = wanted ? 1 : 0;
    checkUnknownElement(name.getString(), &where, flags, -1, 16, 0);
}

bool MarkupChecker::matchesContextMarker(int32_t itemId)
{
    try {
        // One look-up of the item for its type.
        const TagStoreW *item = cfg ? cfg->itemAt(CfgStore::kTagNames, CfgStore::kById, itemId) : nullptr;
        if (!item)
            return false;
        switch (item->itemType) {
        case 1: return true;
        case 2: return tagsMetSoFar() == 0 || option(optflag::kFirstTagAnywhere);
        default: return false;
        }
    } catch (...) {
        rethrowGuarded(u"2011041152");
    }
}

void MarkupChecker::collectContextLists(const IntStoreW &ids, IntStoreW &allowed, IntStoreW &forbidden, bool clear)
{
    try {
        if (clear) {
            allowed.clear();
            forbidden.clear();
        }
        if (!cfg)
            return;
        for (uint32_t k = 0; k < ids.count(); ++k) {
            const int32_t id = ids.items()[k];
            const ItemListReader valid(*cfg, id, 0);
            const ItemListReader invalid(*cfg, id, 1);
            for (int32_t i = 0;; ++i) {
                const int32_t a = valid[i];
                const int32_t b = invalid[i];
                if (a == -1 && b == -1)
                    break;
                if (a != -1)
                    allowed.add(a, nullptr);
                if (b != -1)
                    forbidden.add(b, nullptr);
            }
        }
        keepLastOfEachName(*cfg, allowed);
        keepLastOfEachName(*cfg, forbidden);
    } catch (...) {
        rethrowGuarded(u"2011041134");
    }
}

void MarkupChecker::warnUndefinedCategory(const TagStoreW &item)
{
    try {
        if (!cfg)
            return;
        const TagStoreW *category = cfg->itemAt(CfgStore::kCategories, CfgStore::kById, item.category);
        if (category && category->itemType == CfgStore::kUndefinedCategoryType)
            printWarning(0, warnnum::kAssignedUndefinedCategoryConfigurationBeingTreated, nullptr,
                         item.name.getString(), nullptr, 0, 0);
    } catch (...) {
        rethrowGuarded(u"2011041154");
    }
}

} // namespace vtl
