// References that can only be judged once the whole document is read: fragments of links, the
// id lists of attributes such as "for", "headers" and "aria-labelledby", and image-map names.
// Each one without a target is reported, and its row of the links table is marked so that the
// host does not send it to the link checker.
#include "engine/attributes/AttributeChecker.h"

#include "core/CharClass.h"
#include "core/ProbeSlots.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/MsgPost.h"
#include "language/InterpreterW.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"
#include "messages/MessageCategories.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vtl {

namespace {

constexpr int32_t kAttributeReferenceId = 2014060400;
constexpr int32_t kFragmentLinkId = 2018062501;
constexpr int32_t kMapReferenceId = 2019070535;
constexpr uint32_t kAriaAccessibilityOptions = postbits::kAccessibilityPost;
constexpr uint32_t kExtraMessageIds = 0x2000;
constexpr uint32_t kMapLinkFlag = 0x100;
// urlDecode: "+" stays a plus sign.
constexpr uint32_t kPlusIsOrdinary = StrStoreW::kUrlPlusIsPlain;

bool isHtmlSpace(char16_t c) noexcept
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r';
}

// A fragment that a page's script reads rather than a place in it: a hash-router path ("#/2/1"),
// a hashbang ("#!/inbox") or a text directive ("#:~:text=word"). None names an element.
bool isScriptOrTextFragment(std::u16string_view fragment) noexcept
{
    return fragment.starts_with(u'/') || fragment.starts_with(u'!') || fragment.starts_with(u":~:");
}

// The text after the first "#"; empty when there is none.
std::u16string_view fragmentOf(std::u16string_view text) noexcept
{
    const size_t hash = text.find(u'#');
    return hash == std::u16string_view::npos ? std::u16string_view() : text.substr(hash + 1);
}

// Where an attribute record's value stands: the whole value as written, else the record's own
// location (nothing when its line is unknown).
LocationRecord recordValueLocation(NameValueRecordW &record)
{
    LocationRecord where;
    if (record.rawValue && record.rawValue->hasLocationData())
        record.rawValue->getLocation(where, 0, 2);
    else if (record.location().lineNum >= 0)
        where = record.location();
    return where;
}

// The id sets runProgram 90 keeps count while both are there and still the variables of
// their names: a program may have undefined one, which frees it.
bool idSetsAlive(InterpreterW &in)
{
    static constexpr std::u16string_view kNames[] = {u"idattusedarraycase", u"idattusedarraynocase"};
    for (size_t i = 0; i < std::size(kNames); ++i) {
        const SymbolRecord *record = in.symbols.find(kNames[i]);
        if (!in.cachedVariables[i] || !record || &record->value != in.cachedVariables[i])
            return false;
    }
    return true;
}

} // namespace

// The ids a document declares, asked once per reference at its end. A set answers through its
// own order; an array, and a set that keeps case when asked ignoring case, would need a search
// per reference, so they are read once into an index. The variables are found and read again
// whenever a program or user function has run since (a hook of a posted message may change
// or undefine them).
class IdTargetLookup {
public:
    explicit IdTargetLookup(AttributeHost &engine) : engine_(engine) {}

    // True when the id is declared exactly as written.
    bool declared(std::u16string_view id)
    {
        refresh();
        if (!exact_)
            return false;
        if (const VariableStringSet *set = exact_->stringSet())
            return set->contains(id);
        if (!exact_->isArray())
            return false;
        const TextIndex &index = indexOf(*exact_);
        return index.usable ? index.exact.contains(std::u16string(id)) : exact_->findArrayValue(id, 0, 1) >= 0;
    }

    // The member of the set or the element of the array that equals the id ignoring case, as
    // stored: the first in the set's order or the array's.
    const StrStoreW *matchIgnoringCase(std::u16string_view id)
    {
        refresh();
        if (!anyCase_)
            return nullptr;
        const VariableStringSet *set = anyCase_->stringSet();
        if (set && set->ignoresCase())
            return set->find(id);
        if (!set && !anyCase_->isArray())
            return nullptr;
        const TextIndex &index = indexOf(*anyCase_);
        if (!index.usable) {
            const VariableStore *element = anyCase_->getArrayItem(anyCase_->findArrayValue(id, 0, 0));
            return element ? element->stringSlot() : nullptr;
        }
        const auto hit = index.folded.find(cc::asciiLowered(id));
        if (hit == index.folded.end())
            return nullptr;
        if (set)
            return hit->second.member;
        const VariableStore *element = anyCase_->getArrayItem(hit->second.position);
        return element ? element->stringSlot() : nullptr;
    }

private:
    struct TextIndex {
        const VariableStore *of = nullptr;
        // False for an array with elements other than texts: their text is searched for instead.
        bool usable = true;
        std::unordered_set<std::u16string> exact;
        union Target {
            const StrStoreW *member;
            int32_t position;
        };
        std::unordered_map<std::u16string, Target> folded;
    };

    void refresh()
    {
        InterpreterW *in = engine_.interpreterObject();
        const uint64_t starts = in ? in->codeStarts : 0;
        if (read_ && starts == codeStarts_)
            return;
        read_ = true;
        codeStarts_ = starts;
        indexes_[0] = TextIndex();
        indexes_[1] = TextIndex();
        if (in && idSetsAlive(*in)) {
            exact_ = in->cachedVariables[0];
            anyCase_ = in->cachedVariables[1];
        } else {
            exact_ = anyCase_ = engine_.findVariable(u"idattusedarray");
        }
    }

    const TextIndex &indexOf(const VariableStore &collection)
    {
        for (const TextIndex &index : indexes_)
            if (index.of == &collection)
                return index;
        TextIndex &index = indexes_[indexes_[0].of ? 1 : 0];
        index = TextIndex();
        index.of = &collection;
        if (const VariableStringSet *set = collection.stringSet()) {
            // Asked only ignoring case: a set answers exact questions itself.
            for (const StrStoreW &member : *set)
                index.folded.try_emplace(cc::asciiLowered(member.view()), TextIndex::Target{.member = &member});
            return index;
        }
        const VariableArray *a = collection.array();
        for (uint32_t i = 0; a && i < a->count(); ++i) {
            const VariableStore *element = a->at(i);
            if (!element)
                continue;
            if (!element->isString()) {
                index.usable = false;
                index.exact.clear();
                index.folded.clear();
                break;
            }
            const StrStoreW *slot = element->stringSlot();
            const std::u16string_view text = slot ? slot->view() : std::u16string_view();
            index.exact.emplace(text);
            index.folded.try_emplace(cc::asciiLowered(text), TextIndex::Target{.position = static_cast<int32_t>(i)});
        }
        return index;
    }

    AttributeHost &engine_;
    bool read_ = false;
    uint64_t codeStarts_ = 0;
    const VariableStore *exact_ = nullptr;
    const VariableStore *anyCase_ = nullptr;
    std::array<TextIndex, 2> indexes_;
};

namespace {

// The slot that holds the record, or the free slot where it would go.
const NameValueRecordW *&heldSlot(std::vector<const NameValueRecordW *> &slots, const NameValueRecordW *record)
{
    const size_t hash = static_cast<size_t>((reinterpret_cast<uintptr_t>(record) >> 3) * 0x9E3779B97F4A7C15ull >> 20);
    return probeSlot(slots, hash, [record](const NameValueRecordW *held) { return held == record; });
}

} // namespace

void AttributeChecker::addIdReference(NameValueRecordW &record)
{
    std::vector<NameValueRecordW *> &idReferences = state_.idReferences;
    std::vector<const NameValueRecordW *> &idReferencesHeld = state_.idReferencesHeld;
    if ((idReferences.size() + 1) * 2 > idReferencesHeld.size()) {
        idReferencesHeld.assign(std::max<size_t>(64, idReferencesHeld.size() * 2), nullptr);
        for (const NameValueRecordW *held : idReferences)
            heldSlot(idReferencesHeld, held) = held;
    }
    const NameValueRecordW *&slot = heldSlot(idReferencesHeld, &record);
    if (slot)
        return;
    slot = &record;
    idReferences.push_back(&record);
}

void AttributeChecker::checkIdReferences()
{
    std::vector<NameValueRecordW *> &idReferences = state_.idReferences;
    PointerArrayManagerT<StrStoreEx> &fragmentLinks = host_.fragmentLinkList();
    IdTargetLookup targets(host_);
    // Rows of the links table are marked in a batch; a fresh index starts it.
    struct RowBatch {
        LinksTableClass::RowIndex &index;
        explicit RowBatch(LinksTableClass::RowIndex &rows) : index(rows)
        {
            index = LinksTableClass::RowIndex();
            index.batch = true;
        }
        ~RowBatch() { index.batch = false; }
    } rowBatch(host_.linkRowIndex());
    // By index: a hook run by a message may list more references.
    for (size_t i = 0; i < idReferences.size(); ++i) {
        NameValueRecordW &record = *idReferences[i];
        const StrStoreW *value = record.value();
        if (!value)
            continue;
        if (record.name.length() == 4 && cc::equalsNoCase(record.name.view(), u"href")) {
            const StrStoreW id(fragmentOf(value->view()));
            if (id.isNotEmpty())
                checkIdReference(&record, nullptr, id.view(), targets, kIdRefLinkFragment);
            continue;
        }
        const StrStoreW words(value->view());
        const std::u16string_view text = words.view();
        for (size_t at = 0; at < text.size();) {
            while (at < text.size() && isHtmlSpace(text[at]))
                ++at;
            size_t end = at;
            while (end < text.size() && !isHtmlSpace(text[end]))
                ++end;
            if (end > at)
                checkIdReference(&record, nullptr, text.substr(at, end - at), targets, 0);
            at = end;
        }
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(fragmentLinks.inarray); ++i) {
        StrStoreEx *link = fragmentLinks.at(i);
        const StrStoreW id(link ? fragmentOf(link->view()) : std::u16string_view());
        if (id.isNotEmpty())
            checkIdReference(nullptr, link, id.view(), targets, kIdRefLinkFragment);
    }
}

void AttributeChecker::checkIdReference(NameValueRecordW *record, StrStoreEx *fragmentLink, std::u16string_view id,
                                        IdTargetLookup &targets, uint32_t mode)
{
    if (targets.declared(id))
        return;
    const bool linkFragment = mode & kIdRefLinkFragment;
    // A fragment is percent-encoded UTF-8: "#caf%C3%A9" is the id "café".
    if (linkFragment && id.find(u'%') != std::u16string_view::npos) {
        StrStoreW decoded(id);
        decoded.urlDecode(kPlusIsOrdinary);
        if (decoded.view() != id && targets.declared(decoded.view()))
            return;
    }
    const StrStoreW idText(id);

    const bool html5Family = host_.docTypeFlags() & doctype::kHtml5OrNone;
    if (linkFragment && html5Family && isScriptOrTextFragment(id))
        return;
    int32_t category = 0;
    uint32_t options = postbits::kCondition;
    const bool aria = record && cc::startsWithNoCase(record->name.view(), u"aria-");
    if (aria) {
        category = msgcat::kWaiAria;
        options = host_.option(optflag::kAccessibility) ? kAriaAccessibilityOptions : postbits::kCondition;
    } else if (record && linkFragment && html5Family && id == u"top") {
        // HTML5 documents have "#top" without an element of that id.
        return;
    }
    // Today's HTML lets a fragment name no element (the page scrolls nowhere), and ARIA has user
    // agents ignore an id that no element has yet (script often adds a menu or popup later):
    // both are advice there. The references that HTML itself requires ("for", "form",
    // "itemref", "popovertarget") stay errors.
    const uint32_t type = html5Family && (linkFragment || aria) ? findingtype::kWarning : findingtype::kError;

    StrStoreW text;
    if (linkFragment || !record) {
        text << u"Bad reference. Does this document contain an element with an ID of \"" << id << u"\"?";
        if (linkFragment && record && host_.option(optflag::kExtendedMessages)) {
            text << u" This link should be removed or it should link to a location in the document that is "
                    u"specified by ";
            if (!html5Family)
                text << u"<a name=\"" << id << u"\"> ... </a> or ";
            text << u"the attribute id=\"" << id << u"\".";
        }
    } else {
        text << u"Bad reference. The value for the \"" << record->name << u"\" attribute appears to reference a "
             << u"nonexistent element with an ID of \"" << id << u"\".";
    }
    if (const StrStoreW *match = targets.matchIgnoringCase(id))
        text << u" Note: A case-insensitive match with \"" << *match
             << u"\" was found, but IDs should match case-sensitively.";

    LocationRecord where;
    if (record) {
        where = recordValueLocation(*record);
    } else if (fragmentLink) {
        fragmentLink->getStartLocation(where);
        if (where.charLength <= 0)
            where.charLength = fragmentLink->isEmpty() ? -1 : fragmentLink->length();
    }
    host_.addMessage(options, record ? kAttributeReferenceId : kFragmentLinkId, type, category, text, &where);

    AddLinkArgsClass update;
    update.link = &idText;
    update.statusText = u"not found in document";
    update.flags = AddLinkArgsClass::kUpdate | AddLinkArgsClass::kUpdateFragment;
    host_.addLink(update);
}

void AttributeChecker::checkMapReferences()
{
    std::vector<NameValueRecordW *> &mapReferences = state_.mapReferences;
    const VariableStore *names = host_.findVariable(u"mapnameset");
    if (names && names->type() != VariableStore::kSetNoCase)
        return;
    for (size_t i = 0; i < mapReferences.size(); ++i) {
        NameValueRecordW &record = *mapReferences[i];
        const StrStoreW *value = record.value();
        const StrStoreW name(value ? fragmentOf(value->view()) : std::u16string_view());
        if (name.isEmpty() || (names && names->stringSet()->contains(name.view())))
            continue;
        StrStoreW text(u"This map reference appears to specify a nonexistent map with the name \"");
        text << name << u"\". This map reference should be removed or it should link to a map in the document "
             << u"with name=\"" << name << u"\".";
        const LocationRecord where = recordValueLocation(record);
        host_.addMessageNamedCat(postbits::kCondition,
                                 (host_.engineWideFlags() & kExtraMessageIds) ? kMapReferenceId : -1,
                                 findingtype::kError, text, &where);

        AddLinkArgsClass update;
        update.link = &name;
        update.statusText = u"map not found";
        update.flags = AddLinkArgsClass::kUpdate | AddLinkArgsClass::kUpdateFragment | kMapLinkFlag;
        host_.addLink(update);
    }
}

} // namespace vtl
