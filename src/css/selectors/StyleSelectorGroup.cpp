/*
 * Builds, searches and releases the tree that a rule's selector text is read into: a group holds
 * selectors, a selector its compound selectors, and a compound selector its type, classes and less
 * common parts. The reader fills it from the top down through the make and add functions, and
 * shrinkToFit then settles texts and slot arrays from the same top. Records lie either on the heap
 * or in a block store, and flag bits remember which, because a record in the store may be
 * destroyed but not deleted. Searches run down the same levels and return the first match, or null
 * or -1.
 */
#include "css/syntax/StyleSelectorGroup.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"

namespace vtl {

namespace {

// Splits "prefix|rest" at the first '|': the prefix (with its locations) goes to the slot, the
// token keeps the rest. False, the slot emptied, when there is no '|'.
bool splitNamespacePrefix(StyleTokenW &token, std::unique_ptr<StrStoreEx> &prefix)
{
    // For "svg|rect" the bar is at 3: the prefix takes characters 0 to 2 and the rest 4 to 7, both
    // ends included. For "|a" the prefix is there but empty, which is not the same as having none.
    const int bar = token.find(u"|", 0);
    if (bar < 0) {
        prefix.reset();
        return false;
    }
    if (!prefix)
        prefix = std::make_unique<StrStoreEx>();
    const char16_t *s = token.getString();
    StrStoreEx rest;
    // Location data is carried into both halves so that a message about the prefix or the name can
    // point at its own place; without such data the plain text is enough.
    if (token.hasLocationData()) {
        token.getStringWithLoc(*prefix, s, s + bar - 1, 0);
        token.getStringWithLoc(rest, s + bar + 1, s + token.length() - 1, 0);
    } else {
        prefix->clear(false);
        prefix->StrStoreW::operator=(std::u16string_view(s, size_t(bar)));
        rest.StrStoreW::operator=(token.view().substr(size_t(bar) + 1));
    }
    // The text is about to change, so what was derived from the old one is dropped. The rest is
    // built in a separate string first because s points into the token, which the assignment
    // overwrites.
    token.vendorPrefixKind = vendorkind::kNotComputed;
    token.asWritten.reset();
    token.StrStoreEx::operator=(rest);
    token.cursor = 0;
    return true;
}

// Most lists of a rule hold one or two items: the first block is that small, later ones grow as
// every list does.
constexpr uint32_t kFirstSlots = 2;

// A null list counts as an empty one, and empty slots are passed over, so callers can hand in a
// part that was never made.
template <class T, class F>
bool anyOf(const PointerArrayManagerT<T> *list, F &&test)
{
    if (!list)
        return false;
    for (int32_t i = 0; i < list->inarray; ++i)
        if (const T *item = list->items[i]; item && test(*item))
            return true;
    return false;
}

// Compares exactly, capitals included, and returns the first match or null.
template <class T>
const T *findToken(const PointerArrayManagerT<T> *list, const StrStoreW &name)
{
    if (!list)
        return nullptr;
    for (int32_t i = 0; i < list->inarray; ++i)
        if (const T *token = list->items[i]; token && token->view() == name.view())
            return token;
    return nullptr;
}

} // namespace

// --- StyleAttributeSelector

void StyleAttributeSelector::setName(const StyleTokenW &token)
{
    name = token;
    name.resolveEscapes();
    // The flag keeps "[|a]" apart from "[a]": the first has an empty prefix, the second none.
    if (splitNamespacePrefix(name, namespacePrefix))
        flags |= kNamespaceBar;
}

// --- StyleClassName

StyleClassName *StyleClassName::make(const StyleTokenW &resolved, BlockSource *store)
{
    // A name that was written with escapes also keeps its original text, in a larger record. Other
    // names do without that field.
    const bool written = resolved.asWritten != nullptr;
    StyleClassName *made = nullptr;
    if (written) {
        auto *full = store ? ::new (store->take(sizeof(StyleClassNameWritten), alignof(StyleClassNameWritten)))
                                 StyleClassNameWritten()
                           : new StyleClassNameWritten();
        made = full;
        // The mark must be set before anything below can throw, because end() reads it to know
        // which type it has to destroy.
        made->marks |= kWritten;
    } else {
        made = store ? ::new (store->take(sizeof(StyleClassName), alignof(StyleClassName))) StyleClassName()
                     : new StyleClassName();
    }
    try {
        if (written)
            static_cast<StyleClassNameWritten *>(made)->asWritten =
                std::make_unique<StrStoreW>(resolved.asWritten->view());
        made->fill(resolved, StyleCheckerW::locationOfToken(resolved), store);
    } catch (...) {
        // Whether the record lies in the store is told by the same pointer that decided it above.
        end(made, store != nullptr);
        throw;
    }
    return made;
}

// Serves both a record made on its own and the lead_ record inside a compound selector. With a
// store the text is placed there; an empty name needs no room and takes the plain assignment.
void StyleClassName::fill(const StyleTokenW &resolved, const LocationRecord &place, BlockSource *store)
{
    if (store && resolved.isNotEmpty())
        name.placeShared(*store, resolved.getString(), uint32_t(resolved.length()));
    else
        name = resolved.view();
    where = place;
    if (resolved.isQuoted())
        marks |= kQuoted;
}

// Releases a name made by make(); null is ignored. The record has to be cast back to its real type
// first, or the text as written would not be released with it.
void StyleClassName::end(StyleClassName *name, bool inStore) noexcept
{
    if (!name)
        return;
    if (name->marks & kWritten)
        endRecord(static_cast<StyleClassNameWritten *>(name), inStore);
    else
        endRecord(name, inStore);
}

// --- StyleSelectorSimple

StyleSelectorSimple::~StyleSelectorSimple()
{
    // kOneClass tells which member of classes_ is in use, so it has to be read before either is
    // touched. A class held in lead_ goes with that member and needs nothing here.
    const bool inStore = flags & kClassesInStore;
    if (flags & kOneClass) {
        StyleClassName::end(classes_.one, inStore);
        return;
    }
    PointerArrayManagerT<StyleClassName> *many = classes_.many;
    if (!many)
        return;
    // On the heap the list owns its classes and deleting it is enough. In the store it does not:
    // the names are ended one by one, then the list is destroyed in place and its memory left to
    // the store.
    if (!inStore) {
        delete many;
        return;
    }
    for (int32_t i = 0; i < many->inarray; ++i)
        StyleClassName::end(many->items[i], true);
    many->~PointerArrayManagerT<StyleClassName>();
}

StyleSelectorSimple *StyleSelectorSimple::make(BlockSource *store)
{
    if (!store)
        return new StyleSelectorSimple();
    auto *made = ::new (store->take(sizeof(StyleSelectorSimple), alignof(StyleSelectorSimple))) StyleSelectorSimple();
    // The flag is what parseCompoundSteps later looks at to decide whether type and class names go
    // to the store as well.
    made->flags |= kInStore;
    return made;
}

// Stores the type selector with escapes resolved and any namespace prefix cut off. "svg|rect"
// gives the type "rect", the prefix "svg" and kNamespaceBar; an empty token gives kNoTypeSelector
// and keeps its location, which addClass needs.
void StyleSelectorSimple::setTypeSelector(const StyleTokenW *token, BlockSource *store)
{
    if (!token)
        throw Exception(u"StyleSelectorSimple::setTypeSelector(): ts is NULL");
    // Works on a copy, so the caller's token keeps its text and its prefix.
    StyleTokenW type(*token);
    type.resolveEscapes();
    // The record of the seldom parts is made only for a prefix.
    const bool bar = type.find(u"|", 0) >= 0;
    // An existing record is split too even without a bar, because the split then empties a prefix
    // slot that may hold an older one. With neither bar nor record nothing is created.
    if ((bar || rare_) && splitNamespacePrefix(type, rareParts().namespacePrefix))
        flags |= kNamespaceBar;
    else if (type.isEmpty())
        flags |= kNoTypeSelector;
    if (type.isQuoted())
        flags |= kQuotedType;
    // Straight into the store: a selector of many compound selectors would otherwise hold a block
    // for each until it settles.
    if (type.isNotEmpty() && store)
        lead_.name.placeShared(*store, type.getString(), uint32_t(type.length()));
    else if (type.isNotEmpty())
        lead_.name = type.view();
    lead_.where = StyleCheckerW::locationOfToken(type);
    // Reached only when the escapes changed the text and no prefix was cut off, since the split
    // drops the text as written.
    if (type.asWritten)
        rareParts().typeAsWritten = std::make_unique<StrStoreW>(type.asWritten->view());
}

// Creates the record on first use, so calling it merely to look would allocate. Ask hasRareParts()
// first, or use the accessors of the single parts.
StyleSelectorRareParts &StyleSelectorSimple::rareParts()
{
    if (!rare_)
        rare_ = std::make_unique<StyleSelectorRareParts>();
    return *rare_;
}

// Returns the index of the new record in the attribute list. The unique_ptr lets go only after the
// append, so a throw on the way frees the record.
int32_t StyleSelectorSimple::addAttributeSelector(const StyleTokenW &name)
{
    auto &attributes = rareParts().attributes;
    if (!attributes)
        attributes = std::make_unique<PointerArrayManagerT<StyleAttributeSelector>>();
    auto record = std::make_unique<StyleAttributeSelector>();
    record->setName(name);
    const int32_t index = attributes->append(record.get());
    record.release();
    return index;
}

// Takes over the argument, whether the append succeeds or throws; null is ignored. The link back
// to this compound selector lets markInvalid() climb outwards, and kNegation silences the advice
// about an implied universal selector.
void StyleSelectorSimple::addNegation(StyleSelectorSimple *argument)
{
    if (!argument)
        return;
    std::unique_ptr<StyleSelectorSimple> owned(argument);
    auto &negations = rareParts().negations;
    if (!negations)
        negations = std::make_unique<PointerArrayManagerT<StyleSelectorSimple>>();
    negations->append(argument);
    owned.release();
    argument->flags |= kNegation;
    argument->rareParts().enclosing = this;
}

// An error inside a negation spoils what surrounds it: with ".a:not(...)" a fault in the argument
// marks the argument and then ".a".
void StyleSelectorSimple::markInvalid() noexcept
{
    for (StyleSelectorSimple *s = this; s; s = s->enclosing())
        s->flags |= kInvalid;
}

// Returns the copy that the list now holds. The list keeps pointers, so the reference stays good
// when the slot array grows.
StyleTokenW &StyleSelectorSimple::appendToken(std::unique_ptr<PointerArrayManagerT<StyleTokenW>> &list,
                                              const StyleTokenW &token)
{
    if (!list) {
        list = std::make_unique<PointerArrayManagerT<StyleTokenW>>();
        list->reserve(kFirstSlots);
    }
    auto copy = std::make_unique<StyleTokenW>(token);
    StyleTokenW &added = *copy;
    list->append(copy.get());
    copy.release();
    return added;
}

// Built once, on the first call, and the same object each time, so a reference to it may be kept
// for as long as the program runs.
const StrStoreW &StyleSelectorSimple::noName() noexcept
{
    static const StrStoreW none(StrStoreW::Capacity{0});
    return none;
}

// Classes live in up to three places: one in lead_, a single later one in classes_.one, more in
// classes_.many. In ".a.b.c" the "a" can go to lead_, "b" becomes the single one and "c" makes the
// list. In "div.a.b" the type fills lead_, so "a" is the single one and "b" makes the list.
void StyleSelectorSimple::addClass(const StyleTokenW &token, BlockSource *store)
{
    StyleTokenW resolved(token);
    resolved.resolveEscapes();
    // The first class takes the type selector's room when there is none and its place tells
    // where that stood; one with a text as written has a record of its own.
    if (classCount() == 0 && (flags & kNoTypeSelector) && !(flags & kNamespaceBar) && lead_.name.isEmpty() &&
        !resolved.asWritten && lead_.where.isKnown()) {
        const LocationRecord where = StyleCheckerW::locationOfToken(resolved);
        // The place of the missing type is not stored once the class moves in, so it must be
        // possible to work it out again from the class's own place. If the two differ, the class
        // gets a record of its own.
        if (typeSpotBefore(where) == lead_.where) {
            lead_.fill(resolved, where, store);
            flags |= kLeadClass;
            return;
        }
    }
    // Where the later classes lie is settled by the first of them.
    if (laterClassCount() == 0 && store)
        flags |= kClassesInStore;
    else if (!(flags & kClassesInStore))
        store = nullptr;
    StyleClassName *added = StyleClassName::make(resolved, store);
    if (laterClassCount() == 0) {
        classes_.one = added;
        flags |= kOneClass;
        return;
    }
    if (flags & kOneClass) {
        // The second later class turns the single pointer into a list. classes_.one and kOneClass
        // stay untouched until the list has its room, so a failure leaves the earlier class where
        // it was.
        PointerArrayManagerT<StyleClassName> *many = nullptr;
        if (store) {
            many = ::new (store->take(sizeof(PointerArrayManagerT<StyleClassName>),
                                      alignof(PointerArrayManagerT<StyleClassName>)))
                PointerArrayManagerT<StyleClassName>();
        } else {
            many = new PointerArrayManagerT<StyleClassName>();
        }
        // Room for the first and the new one before either moves in.
        many->owns = false;
        try {
            // Four slots, enough for the first class and the new one, so neither of the two
            // appends below has to grow the array.
            many->reserve(kFirstSlots * 2);
        } catch (...) {
            if (store)
                many->~PointerArrayManagerT<StyleClassName>();
            else
                delete many;
            StyleClassName::end(added, store != nullptr);
            throw;
        }
        // A list in the store must not delete its items, which are not heap objects; the
        // destructor of the compound selector ends them instead.
        many->owns = !store;
        many->append(classes_.one);
        classes_.many = many;
        flags &= ~kOneClass;
    }
    try {
        classes_.many->append(added);
    } catch (...) {
        // Only the new class is released: those already in the list stay with it.
        StyleClassName::end(added, store != nullptr);
        throw;
    }
}

// Goes through classCount() and classAt(), so the class in lead_ is searched as well. The
// comparison is exact, ".Menu" and ".menu" being different names here.
const StyleClassName *StyleSelectorSimple::findClass(const StrStoreW &name) const
{
    for (int32_t i = 0, n = classCount(); i < n; ++i)
        if (const StyleClassName *c = classAt(i); c && c->view() == name.view())
            return c;
    return nullptr;
}

const StyleTokenW *StyleSelectorSimple::findId(const StrStoreW &name) const
{
    return findToken(ids(), name);
}

// The configuration is reached through the group's first declaration, so a group without one gives
// false. The type must be a known tag listed under "SVG" and not under "HTML"; a tag found in both
// gives false.
bool StyleSelectorSimple::isSvgOnlyElement(const StyleSelectorGroup &group) const
{
    const StyleObject *declaration = group.firstDeclaration();
    const StyleCheckHost *engine = declaration ? declaration->host : nullptr;
    CfgStore *cfg = engine ? engine->configurationStore() : nullptr;
    const StrStoreW &type = typeSelector();
    if (!cfg || type.isEmpty())
        return false;
    const int32_t position = cfg->findFirstByName(CfgStore::kTagNames, type.view());
    if (position < 0)
        return false;
    return cfg->tagCategoryContains(type, u"SVG", position) && !cfg->tagCategoryContains(type, u"HTML", position);
}

// Settles texts first and the slot array of each list after them, and follows the negations down
// to any depth.
void StyleSelectorSimple::shrinkToFit(BlockSource *store)
{
    lead_.name.settle(store);
    // With a class in lead_ its text has just been settled above, so the loop begins with the
    // second class.
    for (int32_t i = (flags & kLeadClass) ? 1 : 0, n = classCount(); i < n; ++i)
        if (StyleClassName *c = classAt(i))
            c->name.settle(store);
    // With kOneClass set there is a single pointer and no slot array; reading it as a list would
    // be wrong.
    if (!(flags & kOneClass) && classes_.many)
        settleSlots(*classes_.many, store);
    for (auto *list : {ids(), pseudoClasses(), pseudoElements()}) {
        if (!list)
            continue;
        for (int32_t i = 0; i < list->inarray; ++i)
            if (list->items[i])
                list->items[i]->settle(store);
        settleSlots(*list, store);
    }
    if (PointerArrayManagerT<StyleAttributeSelector> *attributes = this->attributes()) {
        for (int32_t i = 0; i < attributes->inarray; ++i) {
            StyleAttributeSelector *a = attributes->items[i];
            if (!a)
                continue;
            a->name.settle(store);
            for (StrStoreEx *part : {a->namespacePrefix.get(), a->value.get(), a->operatorText.get()})
                if (part)
                    part->settle(store);
        }
        settleSlots(*attributes, store);
    }
    if (PointerArrayManagerT<StyleSelectorSimple> *negations = this->negations()) {
        for (int32_t i = 0; i < negations->inarray; ++i)
            if (negations->items[i])
                negations->items[i]->shrinkToFit(store);
        settleSlots(*negations, store);
    }
    if (StrStoreEx *prefix = namespacePrefix())
        prefix->settle(store);
}

// --- StyleSelector

StyleSelectorChain::~StyleSelectorChain()
{
    // The list exists only from the second compound selector on. In the store its destructor alone
    // is run, since the memory is not the heap's to take back.
    if (!later)
        return;
    if (isInStore())
        later->~PointerArrayManagerT<StyleSelectorSimple>();
    else
        delete later;
}

// Index 0 is the compound selector held inside the selector itself and the others follow in the
// list, so index 2 is slot 1 there. A negative index gives null, which lets callers ask for count
// - 1 without testing for an empty selector.
StyleSelectorSimple *StyleSelector::compound(int32_t index) const noexcept
{
    if (index < 0)
        return nullptr;
    if (first_.flags & StyleSelectorSimple::kSelectorHasFirst) {
        if (index == 0)
            return &first_;
        --index;
    }
    const PointerArrayManagerT<StyleSelectorSimple> *list = more();
    return list ? list->at(uint32_t(index)) : nullptr;
}

StyleSelectorSimple *StyleSelector::addCompound(BlockSource *store)
{
    if (!(first_.flags & StyleSelectorSimple::kSelectorHasFirst)) {
        // The bits are added, not assigned, because first_.flags also carries what make() noted
        // about the selector: where it lies and whether it is a chain.
        first_.flags |= StyleSelectorSimple::kSelectorHasFirst | (store ? StyleSelectorSimple::kInStore : 0);
        return &first_;
    }
    // A later compound selector must lie where its selector does, as the list's memory is released
    // according to the selector's flag.
    if (isInStore() != (store != nullptr))
        throw Exception(u"StyleSelector::addCompound(): not where the selector lies");
    // Guards the cast below: a selector made without room has no such list, and the cast would
    // reach beyond its memory.
    if (!isChain())
        throw Exception(u"StyleSelector::addCompound(): a selector of one compound selector");
    PointerArrayManagerT<StyleSelectorSimple> *&list = static_cast<StyleSelectorChain *>(this)->later;
    if (!list) {
        if (store)
            list = ::new (store->take(sizeof(PointerArrayManagerT<StyleSelectorSimple>),
                                      alignof(PointerArrayManagerT<StyleSelectorSimple>)))
                PointerArrayManagerT<StyleSelectorSimple>();
        else
            list = new PointerArrayManagerT<StyleSelectorSimple>();
        list->reserve(2);
    }
    StyleSelectorSimple *made = StyleSelectorSimple::make(store);
    try {
        list->append(made);
    } catch (...) {
        // The new record is not in the list yet, so it is released here; the list itself stays
        // with the selector.
        PointerArrayItemRelease<StyleSelectorSimple>::release(made);
        throw;
    }
    return made;
}

// Asks whether the subject could be the named element, so for "div" the subjects "div", "DIV", "*"
// and ".a" all give true and "span" gives false. A quoted type does not match by its text.
bool StyleSelector::subjectIsElement(std::u16string_view name) const
{
    const StyleSelectorSimple *subject = this->subject();
    if (!subject)
        return false;
    const std::u16string_view type = subject->typeSelector().view();
    if (!subject->typeIsQuoted() && (cc::equalsNoCase(type, name) || type == u"*"))
        return true;
    return subject->flags & StyleSelectorSimple::kNoTypeSelector;
}

// The array ends with an empty string, not with a null pointer. A subject without a type matches
// none of the names, unlike in subjectIsElement().
bool StyleSelector::subjectIsOneOf(const char16_t *const *names) const
{
    if (!names || !**names)
        return false;
    const StyleSelectorSimple *subject = this->subject();
    if (!subject || subject->typeIsQuoted())
        return false;
    for (; **names; ++names)
        if (cc::equalsNoCase(subject->typeSelector().view(), *names))
            return true;
    return false;
}

bool StyleSelector::subjectIsSvgOnly(const StyleSelectorGroup &group) const
{
    const StyleSelectorSimple *subject = this->subject();
    return subject && subject->isSvgOnlyElement(group);
}

const StyleClassName *StyleSelector::findClass(const StrStoreW &name) const
{
    for (int32_t i = 0, n = compoundCount(); i < n; ++i)
        if (const StyleSelectorSimple *s = compound(i))
            if (const StyleClassName *found = s->findClass(name))
                return found;
    return nullptr;
}

const StyleTokenW *StyleSelector::findId(const StrStoreW &name) const
{
    for (int32_t i = 0, n = compoundCount(); i < n; ++i)
        if (const StyleSelectorSimple *s = compound(i))
            if (const StyleTokenW *found = s->findId(name))
                return found;
    return nullptr;
}

// Looks at each compound selector, not just the subject, and ignores case. For "ul li" both "ul"
// and "LI" are found.
StyleSelectorSimple *StyleSelector::findCompoundOfElement(const StrStoreW &name) const
{
    for (int32_t i = 0, n = compoundCount(); i < n; ++i)
        if (StyleSelectorSimple *s = compound(i); s && cc::equalsNoCase(s->typeSelector().view(), name.view()))
            return s;
    return nullptr;
}

bool StyleSelector::hasInvalidCompound() const
{
    for (int32_t i = 0, n = compoundCount(); i < n; ++i)
        if (const StyleSelectorSimple *s = compound(i); s && s->isInvalid())
            return true;
    return false;
}

// The name is given without its colon, as the reader stores it. Pseudo-classes inside a negation's
// argument are not searched.
bool StyleSelector::usesPseudoClass(std::u16string_view name) const
{
    for (int32_t i = 0, n = compoundCount(); i < n; ++i)
        if (const StyleSelectorSimple *s = compound(i);
            s && anyOf(s->pseudoClasses(), [&](const StyleTokenW &t) { return cc::equalsNoCase(t.view(), name); }))
            return true;
    return false;
}

// Picks the smallest record that will do. A placed one comes first in the choice because it also
// has room for further compound selectors, which is why kSelectorChain is set for it even when
// chain is false.
StyleSelector *StyleSelector::make(BlockSource *store, bool chain, bool placed)
{
    StyleSelector *made = nullptr;
    if (!store)
        made = placed ? new StyleSelectorPlaced() : chain ? new StyleSelectorChain() : new StyleSelector();
    else if (placed)
        made = ::new (store->take(sizeof(StyleSelectorPlaced), alignof(StyleSelectorPlaced))) StyleSelectorPlaced();
    else if (chain)
        made = ::new (store->take(sizeof(StyleSelectorChain), alignof(StyleSelectorChain))) StyleSelectorChain();
    else
        made = ::new (store->take(sizeof(StyleSelector), alignof(StyleSelector))) StyleSelector();
    // The selector's own bits are kept in the flags of its first compound selector, and
    // addCompound() and the destructor depend on them.
    made->first_.flags |= (store ? StyleSelectorSimple::kSelectorInStore : 0) |
                          (placed ? StyleSelectorSimple::kSelectorPlaced : 0) |
                          (chain || placed ? StyleSelectorSimple::kSelectorChain : 0);
    return made;
}

void StyleSelector::shrinkToFit(BlockSource *store)
{
    if (first_.flags & StyleSelectorSimple::kSelectorHasFirst)
        first_.shrinkToFit(store);
    PointerArrayManagerT<StyleSelectorSimple> *list = more();
    if (!list)
        return;
    for (int32_t i = 0; i < list->inarray; ++i)
        if (list->items[i])
            list->items[i]->shrinkToFit(store);
    settleSlots(*list, store);
}

// --- StyleSelectorGroup

StyleSelectorGroup::StyleSelectorGroup()
{
    // The group only refers to its declarations and does not release them, so they must outlive
    // its use of them.
    declarations.owns = false;
}

StyleSelectorGroup::~StyleSelectorGroup() = default;

StyleSelectorGroup *StyleSelectorGroup::make(BlockSource *store, bool ofStyleAttribute)
{
    StyleSelectorGroup *made = nullptr;
    if (!store)
        made = ofStyleAttribute ? new StyleAttributeGroup() : new StyleSelectorGroup();
    else if (ofStyleAttribute)
        made = ::new (store->take(sizeof(StyleAttributeGroup), alignof(StyleAttributeGroup))) StyleAttributeGroup();
    else
        made = ::new (store->take(sizeof(StyleSelectorGroup), alignof(StyleSelectorGroup))) StyleSelectorGroup();
    // kAttributeRecord notes the larger type that was really made; setInlineElementName() relies
    // on it before its cast.
    made->status |= (store ? kInStore : 0) | (ofStyleAttribute ? kAttributeRecord | kStyleAttribute : 0);
    return made;
}

void StyleSelectorGroup::setInlineElementName(const StrStoreEx &name)
{
    if (!(status & kAttributeRecord))
        throw Exception(u"StyleSelectorGroup::setInlineElementName(): not a style attribute's group");
    static_cast<StyleAttributeGroup *>(this)->elementName = name;
}

// The small first block is reserved before the first declaration; later ones use whatever growth
// the list has.
void StyleSelectorGroup::addDeclaration(StyleObject *declaration)
{
    if (declarations.allocated == 0)
        declarations.reserve(kFirstSlots);
    declarations.append(declaration);
}

// Returns the index of the first match, ignoring case, so a property declared twice is found at
// its earlier place. -1 means it is absent.
int32_t StyleSelectorGroup::findProperty(std::u16string_view name) const
{
    for (int32_t i = 0; i < declarations.inarray; ++i)
        if (const StyleObject *d = declarations.items[i]; d && cc::equalsNoCase(d->nameText(), name))
            return i;
    return -1;
}

// Passes over declarations flagged as name hacks, so its result may be a later index than
// findProperty() gives, or -1 where that finds one.
int32_t StyleSelectorGroup::findPropertyIgnoringHacks(std::u16string_view name) const
{
    for (int32_t i = 0; i < declarations.inarray; ++i)
        if (const StyleObject *d = declarations.items[i];
            d && !(d->flags & declflag::kNameHack) && cc::equalsNoCase(d->nameText(), name))
            return i;
    return -1;
}

// Compare the result with -1: a match in the first selector gives 0. For a style attribute's
// element the answer is 1, which is then no index into selectors.
int32_t StyleSelectorGroup::targetsElement(const StrStoreW &element) const
{
    if (const StrStoreEx *elementName = inlineElementName();
        elementName && cc::equalsNoCase(elementName->view(), element.view()))
        return 1;
    for (int32_t i = 0; i < selectors.inarray; ++i)
        if (const StyleSelector *s = selectors.items[i]; s && s->subjectIsElement(element.view()))
            return i;
    return -1;
}

// One subject outside the names is enough for false. A group without selectors gives true, so a
// caller to whom that matters has to test for it.
bool StyleSelectorGroup::allSubjectsAreOneOf(const char16_t *const *names) const
{
    for (int32_t i = 0; i < selectors.inarray; ++i)
        if (const StyleSelector *s = selectors.items[i]; s && !s->subjectIsOneOf(names))
            return false;
    return true;
}

// Each answer needs the host of the group's first declaration: with selectors but no declarations
// the result is false.
bool StyleSelectorGroup::allSubjectsAreSvg() const
{
    for (int32_t i = 0; i < selectors.inarray; ++i)
        if (const StyleSelector *s = selectors.items[i]; s && !s->subjectIsSvgOnly(*this))
            return false;
    return true;
}

// Goes through the selectors in order and each one's compound selectors within it, so the earliest
// use of the class in the text is returned.
const StyleClassName *StyleSelectorGroup::findClass(const StrStoreW &name) const
{
    for (int32_t i = 0; i < selectors.inarray; ++i)
        if (const StyleSelector *s = selectors.items[i])
            if (const StyleClassName *found = s->findClass(name))
                return found;
    return nullptr;
}

const StyleTokenW *StyleSelectorGroup::findId(const StrStoreW &name) const
{
    for (int32_t i = 0; i < selectors.inarray; ++i)
        if (const StyleSelector *s = selectors.items[i])
            if (const StyleTokenW *found = s->findId(name))
                return found;
    return nullptr;
}

StyleSelectorSimple *StyleSelectorGroup::findCompoundOfElement(const StrStoreW &name) const
{
    for (int32_t i = 0; i < selectors.inarray; ++i)
        if (const StyleSelector *s = selectors.items[i])
            if (StyleSelectorSimple *found = s->findCompoundOfElement(name))
                return found;
    return nullptr;
}

// Counts selectors, not errors: one with two invalid compound selectors adds 1.
int32_t StyleSelectorGroup::countInvalidSelectors() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < selectors.inarray; ++i)
        if (const StyleSelector *s = selectors.items[i]; s && s->hasInvalidCompound())
            ++count;
    return count;
}

int32_t StyleSelectorGroup::findSelectorUsingPseudoClass(std::u16string_view name) const
{
    for (int32_t i = 0; i < selectors.inarray; ++i)
        if (const StyleSelector *s = selectors.items[i]; s && s->usesPseudoClass(name))
            return i;
    return -1;
}

LocationRecord &StyleSelectorGroup::colourLocationRecord()
{
    return colourLocation;
}

// addSelectorGroup() settled the text and the selectors' slots before any declaration was added;
// this pass goes over those again and takes in the declarations. The slot arrays follow the items
// they hold.
void StyleSelectorGroup::shrinkToFit(BlockSource *store)
{
    for (int32_t i = 0; i < selectors.inarray; ++i)
        if (selectors.items[i])
            selectors.items[i]->shrinkToFit(store);
    settleSlots(selectors, store);
    text.settle(store);
    if (StyleObject *first = firstDeclaration())
        first->shrinkToFit(store);
    for (int32_t i = 0; i < declarations.inarray; ++i)
        if (declarations.items[i])
            declarations.items[i]->shrinkToFit(store);
    settleSlots(declarations, store);
}

} // namespace vtl
