// The selectors of a document's style sheets. A StyleSelectorGroup is the selector group of one
// rule set (or of a style attribute, or of the selector-list argument of :is() and its kin); a
// StyleSelector is one complex selector of it, the text between two commas; a
// StyleSelectorSimple is one compound selector, the text between two combinators, split into its
// type selector, classes, ids, attribute selectors, pseudo-classes and pseudo-elements.
//
// The selector parser fills them; the declaration parser attaches the rule's declarations to its
// group; everything later only reads them through the fields and queries here. The group also
// collects what the later rule checks need: the pseudo-elements used, the colours recognised,
// whether its checks have run.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "css/syntax/StyleTokenW.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class StyleObject;
class StyleSelector;
class StyleSelectorGroup;
class StyleSelectorSimple;

template <>
struct PointerArrayItemRelease<StyleSelectorSimple> {
    static void release(StyleSelectorSimple *item) noexcept;
};
template <>
struct PointerArrayItemRelease<StyleSelector> {
    static void release(StyleSelector *item) noexcept;
};
template <>
struct PointerArrayItemRelease<StyleSelectorGroup> {
    static void release(StyleSelectorGroup *item) noexcept;
};

// Ends a record as the type it was made as: in place when it lies in a store, else deleted.
template <class T>
void endRecord(T *item, bool inStore) noexcept
{
    if (inStore)
        item->~T();
    else
        delete item;
}

// A list's slots, once it is complete: into the store when one is given (the list moves them out
// again if it grows), else a heap block of its length. A sheet keeps several lists for every rule.
// A long list's block is only cut to its length: a copy would hold its slots twice for a while.
template <class T>
void settleSlots(PointerArrayManagerT<T> &list, BlockSource *store)
{
    constexpr int32_t kLongList = 4096;
    if (!store || list.sparse || list.itemsPlaced() || list.inarray <= 0 || list.inarray > kLongList) {
        list.shrinkArrayLength();
        return;
    }
    const auto count = uint32_t(list.inarray);
    list.placeItems(static_cast<T **>(store->take(size_t(count) * sizeof(T *), alignof(T *))), count);
}

// A class of a compound selector: what its checks read, no more. Sheets name classes by the
// thousand, each in a compound selector of its own. One whose escapes changed its text is made as
// a StyleClassNameWritten, which keeps the text as written too (make).
struct StyleClassName {
    static constexpr uint8_t kQuoted = 0x01;
    static constexpr uint8_t kRepeatReported = 0x02;
    // It is a StyleClassNameWritten.
    static constexpr uint8_t kWritten = 0x04;

    StyleClassName() = default;
    StyleClassName(const StyleClassName &) = delete;
    StyleClassName &operator=(const StyleClassName &) = delete;
    // From the name token, its escapes resolved (resolved); in the store when one is given (its
    // text too), else on the heap. Ended by end().
    static StyleClassName *make(const StyleTokenW &resolved, BlockSource *store);
    // Takes the name and quotes of the token (resolved) and its place, the text into the store
    // when one is given; the text as written is make's.
    void fill(const StyleTokenW &resolved, const LocationRecord &place, BlockSource *store);
    // Ends one made by make, as what it was made.
    static void end(StyleClassName *name, bool inStore) noexcept;
    std::u16string_view view() const noexcept { return name.view(); }
    const char16_t *getString() const noexcept { return name.getString(); }
    bool isQuoted() const noexcept { return marks & kQuoted; }
    const StrStoreW &writtenForm() const noexcept;

    StrStoreW name = StrStoreW(StrStoreW::Capacity{0});
    LocationRecord where;
    uint8_t marks = 0;
};

// A class whose text as written differs from its name.
struct StyleClassNameWritten : StyleClassName {
    std::unique_ptr<StrStoreW> asWritten;
};

inline const StrStoreW &StyleClassName::writtenForm() const noexcept
{
    return (marks & kWritten) ? *static_cast<const StyleClassNameWritten *>(this)->asWritten : name;
}

template <>
struct PointerArrayItemRelease<StyleClassName> {
    static void release(StyleClassName *item) noexcept { StyleClassName::end(item, false); }
};

// One attribute selector: [prefix|name op value].
struct StyleAttributeSelector {
    static constexpr uint8_t kNamespaceBar = 0x02;

    // The name after the namespace bar, escapes resolved.
    StyleTokenW name;
    std::unique_ptr<StrStoreEx> namespacePrefix;
    // Without its quotes when it was quoted.
    std::unique_ptr<StrStoreEx> value;
    // "=", "~=" ... as read; null for [att].
    std::unique_ptr<StrStoreEx> operatorText;
    // The lexer's result flags of the value: 0x2 quoted, 0x4 in double quotes.
    uint32_t valueFlags = 0;
    uint8_t flags = 0;

    // Takes the name, splitting a namespace prefix off at the first '|'.
    void setName(const StyleTokenW &token);
};

// The parts a compound selector seldom has, in a record of their own made when the first is set:
// a sheet keeps a compound selector for every one it read, most with a type or a class alone.
struct StyleSelectorRareParts {
    std::unique_ptr<StrStoreEx> namespacePrefix;
    std::unique_ptr<PointerArrayManagerT<StyleTokenW>> ids;
    // Without their colons, with their arguments ("not(.a)").
    std::unique_ptr<PointerArrayManagerT<StyleTokenW>> pseudoClasses;
    std::unique_ptr<PointerArrayManagerT<StyleTokenW>> pseudoElements;
    std::unique_ptr<PointerArrayManagerT<StyleAttributeSelector>> attributes;
    std::unique_ptr<PointerArrayManagerT<StyleSelectorSimple>> negations;
    // For a :not() argument, the compound selector whose :not() it is.
    StyleSelectorSimple *enclosing = nullptr;
    // Where the compound selector stands. Its text is read once, as the parts are made from it;
    // only a compound selector with pseudo-names can have the one message that needs the place.
    LocationRecord location;
    // The type selector as written, when it held an escape.
    std::unique_ptr<StrStoreW> typeAsWritten;
    // How many pseudo-elements the pseudo-name checks found.
    int32_t pseudoElementCount = 0;
};

class StyleSelectorSimple {
public:
    // Bits of flags.
    static constexpr uint16_t kInvalid = 0x01;
    static constexpr uint16_t kNamespaceBar = 0x02;
    static constexpr uint16_t kNoTypeSelector = 0x04;
    static constexpr uint16_t kNegation = 0x08;
    // It holds the nesting selector '&'.
    static constexpr uint16_t kNestingSelector = 0x10;
    // The type selector was quoted.
    static constexpr uint16_t kQuotedType = 0x20;
    // It was made in the sheet's store (make): ended in place, its room going with the store. The
    // first compound of a rule's selector has it too: its parts lie in the store.
    static constexpr uint16_t kInStore = 0x8000;
    // Marks of the selector whose first compound selector it is (see StyleSelector).
    static constexpr uint16_t kSelectorPlaced = 0x4000;
    static constexpr uint16_t kSelectorInStore = 0x2000;
    static constexpr uint16_t kSelectorHasFirst = 0x1000;
    static constexpr uint16_t kSelectorChain = 0x0800;

    StyleSelectorSimple() = default;
    StyleSelectorSimple(const StyleSelectorSimple &) = delete;
    ~StyleSelectorSimple();
    // One in the store when one is given (a sheet keeps one for every compound selector it
    // read), else on the heap; the list it goes into ends it either way.
    static StyleSelectorSimple *make(BlockSource *store);
    StyleSelectorSimple &operator=(const StyleSelectorSimple &) = delete;

    // Takes the type selector, escapes resolved, splitting a namespace prefix off at the first '|';
    // its text goes into the store when one is given (for a compound selector of the store).
    void setTypeSelector(const StyleTokenW *token, BlockSource *store = nullptr);
    // The type selector, escapes resolved (empty for none), and where it was written. The token it
    // was read as is not kept: a sheet keeps a compound selector for every one it read.
    const StrStoreW &typeSelector() const noexcept { return (flags & kLeadClass) ? noName() : lead_.name; }
    LocationRecord typeLocation() const noexcept
    {
        return (flags & kLeadClass) ? typeSpotBefore(lead_.where) : lead_.where;
    }
    bool typeIsQuoted() const noexcept { return flags & kQuotedType; }
    const StrStoreW *typeAsWritten() const noexcept { return rare_ ? rare_->typeAsWritten.get() : nullptr; }
    // The index of the new attribute selector.
    int32_t addAttributeSelector(const StyleTokenW &name);
    // A :not() argument made from this compound selector's pseudo-class.
    void addNegation(StyleSelectorSimple *argument);
    // Marks it and every enclosing compound selector invalid.
    void markInvalid() noexcept;

    const StyleClassName *findClass(const StrStoreW &name) const;
    const StyleTokenW *findId(const StrStoreW &name) const;
    // The type selector names an element the configuration knows only as SVG (that of the
    // group's first declaration).
    bool isSvgOnlyElement(const StyleSelectorGroup &group) const;
    bool isInvalid() const noexcept { return flags & kInvalid; }

    // Texts into the store when one is given (see StrStoreW::settle), lists to their length.
    void shrinkToFit(BlockSource *store = nullptr);
    // Appends a token to one of the lists, made on first use; the copy.
    static StyleTokenW &appendToken(std::unique_ptr<PointerArrayManagerT<StyleTokenW>> &list, const StyleTokenW &token);
    // Appends a class (the token as read): the first is held alone, a list is made for the second.
    // Both go into the store when one is given (for a compound selector of the store, which ends
    // them), else on the heap.
    void addClass(const StyleTokenW &token, BlockSource *store);
    int32_t classCount() const noexcept { return ((flags & kLeadClass) ? 1 : 0) + laterClassCount(); }
    // Null past the end.
    StyleClassName *classAt(int32_t index) const noexcept
    {
        if (flags & kLeadClass) {
            if (index == 0)
                return &lead_;
            --index;
        }
        if (flags & kOneClass)
            return index == 0 ? classes_.one : nullptr;
        return classes_.many && index >= 0 ? classes_.many->at(uint32_t(index)) : nullptr;
    }

    // The seldom parts (see StyleSelectorRareParts); null while none is set.
    StrStoreEx *namespacePrefix() const noexcept { return rare_ ? rare_->namespacePrefix.get() : nullptr; }
    PointerArrayManagerT<StyleTokenW> *ids() const noexcept { return rare_ ? rare_->ids.get() : nullptr; }
    PointerArrayManagerT<StyleTokenW> *pseudoClasses() const noexcept
    {
        return rare_ ? rare_->pseudoClasses.get() : nullptr;
    }
    PointerArrayManagerT<StyleTokenW> *pseudoElements() const noexcept
    {
        return rare_ ? rare_->pseudoElements.get() : nullptr;
    }
    PointerArrayManagerT<StyleAttributeSelector> *attributes() const noexcept
    {
        return rare_ ? rare_->attributes.get() : nullptr;
    }
    PointerArrayManagerT<StyleSelectorSimple> *negations() const noexcept
    {
        return rare_ ? rare_->negations.get() : nullptr;
    }
    StyleSelectorSimple *enclosing() const noexcept { return rare_ ? rare_->enclosing : nullptr; }
    LocationRecord location() const noexcept { return rare_ ? rare_->location : LocationRecord(); }
    int32_t pseudoElementCount() const noexcept { return rare_ ? rare_->pseudoElementCount : 0; }
    // The record of the seldom parts, made on first use.
    StyleSelectorRareParts &rareParts();
    bool hasRareParts() const noexcept { return rare_ != nullptr; }

private:
    // The type selector (its text, where it was written); or, with kLeadClass, the first class of
    // a compound selector without one, where the empty type selector stood just before it (a
    // sheet names classes by the thousand, most alone in their compound selector). Its record's
    // spare room holds flags.
    [[no_unique_address]] mutable StyleClassName lead_;

public:
    uint16_t flags = 0;

private:
    // Bits of flags: the classes and their list lie in the store; classes_ holds one class alone;
    // lead_ is the first class.
    static constexpr uint16_t kClassesInStore = 0x40;
    static constexpr uint16_t kOneClass = 0x100;
    static constexpr uint16_t kLeadClass = 0x200;
    std::unique_ptr<StyleSelectorRareParts> rare_;
    union {
        StyleClassName *one;
        PointerArrayManagerT<StyleClassName> *many = nullptr;
    } classes_;

    static const StrStoreW &noName() noexcept;
    // Where an empty type selector stands, just before the class at that place.
    static LocationRecord typeSpotBefore(const LocationRecord &classWhere) noexcept
    {
        return LocationRecord(-1, classWhere.lineNum, classWhere.charNum - 1);
    }
    // The classes after lead_.
    int32_t laterClassCount() const noexcept
    {
        return (flags & kOneClass) ? 1 : classes_.many ? classes_.many->inarray : 0;
    }
};

// A compound selector of the store is ended in place; all others are deleted.
inline void PointerArrayItemRelease<StyleSelectorSimple>::release(StyleSelectorSimple *item) noexcept
{
    if (item && (item->flags & StyleSelectorSimple::kInStore))
        item->~StyleSelectorSimple();
    else
        delete item;
}

// A complex selector: its compound selectors in order. The first lies in the selector's own
// record (a sheet keeps a selector for every one it read, most of them of one compound selector);
// one that has more is made as a StyleSelectorChain, whose list holds the later ones.
class StyleSelector {
public:
    StyleSelector() = default;
    StyleSelector(const StyleSelector &) = delete;
    // One in the store when one is given (a sheet keeps one for every selector it read), else on
    // the heap; the list it goes into ends it either way. A chain has room for compound selectors
    // after the first. A placed one (a chain too) keeps where its text stood: only a selector in
    // a block that holds no rules needs it, for its one message.
    static StyleSelector *make(BlockSource *store, bool chain, bool placed = false);
    StyleSelector &operator=(const StyleSelector &) = delete;
    // Where its text stood; unknown unless it was made placed.
    LocationRecord location() const noexcept;
    // For a placed one.
    void setLocation(const LocationRecord &where) noexcept;
    bool isPlaced() const noexcept { return first_.flags & StyleSelectorSimple::kSelectorPlaced; }
    bool isChain() const noexcept { return first_.flags & StyleSelectorSimple::kSelectorChain; }
    bool isInStore() const noexcept { return first_.flags & StyleSelectorSimple::kSelectorInStore; }

    int32_t compoundCount() const noexcept;
    // Null past the end.
    StyleSelectorSimple *compound(int32_t index) const noexcept;
    // A new compound selector at the end, made in the store when one is given (where the
    // selector's own record lies), else on the heap; the selector ends it. Only a chain takes a
    // second.
    StyleSelectorSimple *addCompound(BlockSource *store);

    // The subject (last compound selector) is that element, "*" or has no type selector.
    bool subjectIsElement(std::u16string_view name) const;
    // The subject's type selector is one of the names (a list that ends with an empty text).
    bool subjectIsOneOf(const char16_t *const *names) const;
    bool subjectIsSvgOnly(const StyleSelectorGroup &group) const;
    const StyleClassName *findClass(const StrStoreW &name) const;
    const StyleTokenW *findId(const StrStoreW &name) const;
    StyleSelectorSimple *findCompoundOfElement(const StrStoreW &name) const;
    bool hasInvalidCompound() const;
    bool usesPseudoClass(std::u16string_view name) const;
    // Texts into the store when one is given (see StrStoreW::settle), lists to their length.
    void shrinkToFit(BlockSource *store = nullptr);

protected:
    // A chain's list, null for any other.
    PointerArrayManagerT<StyleSelectorSimple> *more() const noexcept;

private:
    // The text itself is read once, as the compound selectors are made from it. The selector's
    // own marks are bits of the first one's flags, which leave them room.
    mutable StyleSelectorSimple first_;

    StyleSelectorSimple *subject() const noexcept { return compound(compoundCount() - 1); }
};

// A selector of more than one compound selector.
struct StyleSelectorChain : StyleSelector {
    StyleSelectorChain() = default;
    ~StyleSelectorChain();
    // The compound selectors after the first, made for the second.
    PointerArrayManagerT<StyleSelectorSimple> *later = nullptr;
};

// A selector that keeps where its text stood.
struct StyleSelectorPlaced : StyleSelectorChain {
    LocationRecord place;
};

inline PointerArrayManagerT<StyleSelectorSimple> *StyleSelector::more() const noexcept
{
    return isChain() ? static_cast<const StyleSelectorChain *>(this)->later : nullptr;
}

inline int32_t StyleSelector::compoundCount() const noexcept
{
    const PointerArrayManagerT<StyleSelectorSimple> *list = more();
    return ((first_.flags & StyleSelectorSimple::kSelectorHasFirst) ? 1 : 0) + (list ? list->inarray : 0);
}

inline LocationRecord StyleSelector::location() const noexcept
{
    return isPlaced() ? static_cast<const StyleSelectorPlaced *>(this)->place : LocationRecord();
}

inline void StyleSelector::setLocation(const LocationRecord &where) noexcept
{
    if (isPlaced())
        static_cast<StyleSelectorPlaced *>(this)->place = where;
}

// A selector of the store is ended in place; all others are deleted, each as what it was made.
inline void PointerArrayItemRelease<StyleSelector>::release(StyleSelector *item) noexcept
{
    if (!item)
        return;
    if (item->isPlaced())
        endRecord(static_cast<StyleSelectorPlaced *>(item), item->isInStore());
    else if (item->isChain())
        endRecord(static_cast<StyleSelectorChain *>(item), item->isInStore());
    else
        endRecord(item, item->isInStore());
}

class StyleSelectorGroup {
public:
    // Bits of status.
    static constexpr uint8_t kChecked = 0x01;
    static constexpr uint8_t kStyleAttribute = 0x20;
    // It was made as a StyleAttributeGroup (make).
    static constexpr uint8_t kAttributeRecord = 0x40;
    // It was made in the sheet's store (make): ended in place, its room going with the store.
    static constexpr uint8_t kInStore = 0x80;
    // Bits of flags: the pseudo-elements (and :visited) the selectors use.
    static constexpr uint8_t kQuietAttrNames = 0x01; // attr() names not reported; nothing sets it yet
    static constexpr uint8_t kUsesFirstLetter = 0x02;
    static constexpr uint8_t kUsesFirstLine = 0x04;
    static constexpr uint8_t kUsesVisited = 0x08;
    static constexpr uint8_t kUsesSelection = 0x10;
    static constexpr uint8_t kUsesAfter = 0x20;
    static constexpr uint8_t kUsesBefore = 0x40;
    static constexpr uint8_t kUsesFootnoteCall = 0x80;
    // Bits of flags2.
    static constexpr uint8_t kUsesFootnoteMarker = 0x01;
    static constexpr uint8_t kSelectorListArgument = 0x02;
    // A rule nested in another's block: its selectors are relative to that rule's.
    static constexpr uint8_t kNestedRule = 0x04;
    // The declarations that stand directly in a group rule nested in a rule (or in @scope): no
    // selectors of its own, it stands for the enclosing rule's.
    static constexpr uint8_t kNestedDeclarations = 0x08;
    static constexpr uint8_t kAmpRuntime = 0x01;

    StyleSelectorGroup();
    StyleSelectorGroup(const StyleSelectorGroup &) = delete;
    // One in the store when one is given (a sheet keeps one for every rule), else on the heap;
    // the list it goes into ends it either way. That of a style attribute has room for the name
    // of the element that carries it.
    static StyleSelectorGroup *make(BlockSource *store, bool ofStyleAttribute = false);
    StyleSelectorGroup &operator=(const StyleSelectorGroup &) = delete;
    ~StyleSelectorGroup();

    void addDeclaration(StyleObject *declaration);
    // Index of the first declaration of that property (ignoring case), -1 for none.
    int32_t findProperty(std::u16string_view name) const;
    // The same, declarations whose name carried an IE-hack prefix passed over.
    int32_t findPropertyIgnoringHacks(std::u16string_view name) const;
    // 1 for the element of a style attribute's group, else the index of the first selector
    // whose subject is the element; -1 for none.
    int32_t targetsElement(const StrStoreW &element) const;
    bool allSubjectsAreOneOf(const char16_t *const *names) const;
    bool allSubjectsAreSvg() const;
    const StyleClassName *findClass(const StrStoreW &name) const;
    const StyleTokenW *findId(const StrStoreW &name) const;
    StyleSelectorSimple *findCompoundOfElement(const StrStoreW &name) const;
    int32_t countInvalidSelectors() const;
    int32_t findSelectorUsingPseudoClass(std::u16string_view name) const;
    bool isStyleAttribute() const noexcept { return status & kStyleAttribute; }
    // For a style attribute's group, the element that carries it; null for any other.
    const StrStoreEx *inlineElementName() const noexcept;
    // Only a group made for a style attribute keeps it.
    void setInlineElementName(const StrStoreEx &name);
    StyleObject *firstDeclaration() const noexcept
    {
        return declarations.inarray > 0 ? declarations.items[0] : nullptr;
    }
    // The colour location, made on first use.
    LocationRecord &colourLocationRecord();
    // Texts into the store when one is given (see StrStoreW::settle), lists to their length.
    void shrinkToFit(BlockSource *store = nullptr);

    // The selector text as written; empty for a style attribute.
    StrStoreEx text = StrStoreEx::unallocated();
    PointerArrayManagerT<StyleSelector> selectors;
    // Not owned: the document's declaration list owns them.
    PointerArrayManagerT<StyleObject> declarations;
    // Where the colour recorded last was written; unknown until one is.
    LocationRecord colourLocation;
    uint8_t status = 0;
    uint8_t flags = 0;
    uint8_t flags2 = 0;
    uint8_t ampRuntime = 0;
    int32_t foregroundColour = -1;
    int32_t backgroundColour = -1;
    uint8_t contextKind = 0;
    // How many selector-list arguments deep the group was made (0 for a rule's own).
    uint8_t argumentDepth = 0;
};

// The group of a style attribute: a sheet's rules have no element name.
struct StyleAttributeGroup : StyleSelectorGroup {
    StrStoreEx elementName;
};

inline const StrStoreEx *StyleSelectorGroup::inlineElementName() const noexcept
{
    return (status & kAttributeRecord) ? &static_cast<const StyleAttributeGroup *>(this)->elementName : nullptr;
}

// Makes a group the one in hand while it is read or checked, and gives the slot back its former
// one after.
class SelectorGroupInHand {
public:
    SelectorGroupInHand(StyleSelectorGroup *&slot, StyleSelectorGroup &group) noexcept : slot_(slot), former_(slot)
    {
        slot = &group;
    }
    ~SelectorGroupInHand() { slot_ = former_; }
    SelectorGroupInHand(const SelectorGroupInHand &) = delete;
    SelectorGroupInHand &operator=(const SelectorGroupInHand &) = delete;

private:
    StyleSelectorGroup *&slot_;
    StyleSelectorGroup *former_;
};

// A group of the store is ended in place; all others are deleted, each as what it was made.
inline void PointerArrayItemRelease<StyleSelectorGroup>::release(StyleSelectorGroup *item) noexcept
{
    if (!item)
        return;
    const bool inStore = item->status & StyleSelectorGroup::kInStore;
    if (item->status & StyleSelectorGroup::kAttributeRecord)
        endRecord(static_cast<StyleAttributeGroup *>(item), inStore);
    else
        endRecord(item, inStore);
}

} // namespace vtl
