// The markup token the HTML engine is working on, and the parsed tag inside it: node 0 the tag
// name, nodes 1 and up the attributes in the order written. The engine makes one record and
// reuses it for every token; nodes keep their storage from tag to tag.
#pragma once

#include "core/Exception.h"
#include "core/IntStoreW.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "engine/html/HtmlScanToken.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class QzNodeClassW;
class StructureStoreW;
class StyleSelectorGroup;
struct OptionFlag;

// A tag asked for a node beyond the last one a tag may have.
class TooManyTagDis_Exception : public Exception {
public:
    using Exception::Exception;
    const char16_t *className() const noexcept override { return u"TooManyTagDis_Exception"; }
};

// A character reference of a value that could not be decoded and whose name is unknown.
struct UndecodedReference {
    LocationRecord location;
    StrStoreW text;
};
using UndecodedReferenceList = PointerArrayManagerT<UndecodedReference>;

// What the token record asks of the document it was read in: a value is decoded when it is
// first read, by the document's rules; an element's role may depend on where it stands in the
// element tree; a tag with too many attributes stops the reading. The engine implements it, so
// the record holds no engine.
class TokenRecordHost {
public:
    // The result's element tree; null before the result has made one.
    virtual const StructureStoreW *elementTree() const = 0;
    // The decoding options the document adds to every value's (no capital X in a hexadecimal
    // reference under XHTML or XML syntax, only XML's names under XML syntax).
    virtual uint32_t valueDecodingRules() const = 0;
    virtual int decodeCharRefs(StrStoreEx &source, StrStoreEx &target, UndecodedReferenceList **list,
                               uint32_t options) = 0;
    virtual int decodeCharRefsPlain(const StrStoreW &source, StrStoreW &target, UndecodedReferenceList **list,
                                    uint8_t *outFlags, uint32_t options, StrStoreEx *locations) = 0;
    virtual int decodeCharRefsInPlace(StrStoreW &text, uint32_t options) = 0;
    // Whether the value holds a server-side placeholder; none is looked for in a document that
    // has shown none.
    virtual bool holdsServerSidePlaceholder(const StrStoreW &value) const = 0;
    virtual bool option(OptionFlag flag) const = 0;
    // Too many attributes: the document is read no further.
    virtual void stopReading() = 0;

protected:
    ~TokenRecordHost() = default;
};

class AttNodeClass {
public:
    // Bits of nodeFlags.
    static constexpr uint32_t kValueAsWritten = 0x1;
    static constexpr uint32_t kNameRewritten = 0x800;
    // Left alone by the name-case check (a program's setValidated).
    static constexpr uint32_t kNameCaseExcluded = 0x4;
    // A name with a namespace prefix; a custom data- attribute.
    static constexpr uint32_t kPrefixedName = 0x8;
    static constexpr uint32_t kCustomData = 0x10;
    // Ignored by the later checks: no name, setValidated, or its invalid-value message is out.
    static constexpr uint32_t kIgnored = 0x20;
    // A later occurrence of a name already counted as a duplicate.
    static constexpr uint32_t kDuplicateName = 0x2000;
    // Bits of nodeFlags set by the attribute checks.
    // Also: a more specific message about the attribute was recorded or posted.
    static constexpr uint32_t kQuotingErrorOnMatch = 0x40;
    static constexpr uint32_t kValueErrorRecorded = 0x80;
    static constexpr uint32_t kExactCaseName = 0x100;
    static constexpr uint32_t kMatchedActive = 0x200;
    static constexpr uint32_t kWhitespaceOnlyValue = 0x400;
    static constexpr uint32_t kNegativeValue = 0x1000;
    // status before the value check.
    static constexpr int32_t kUnchecked = 85;
    // Matched only definitions of switched-off categories.
    static constexpr int32_t kInactive = 81;

    AttNodeClass(TokenRecordHost *owner, int32_t index) : host(owner), nodeIndex(index) {}
    AttNodeClass(const AttNodeClass &) = delete;
    AttNodeClass &operator=(const AttNodeClass &) = delete;

    const StrStoreEx &getName() const noexcept { return name; }
    // Before the node receives the next tag's name.
    void resetForTag();

    // --- Values and marks (AttNodeClass_values.cpp)
    // valueText from valueAsWritten, references decoded; the located copy is made again on demand.
    void setValueText();
    // The value decoded with the location of every character; rebuilt when valueText changed.
    const StrStoreEx &getDecodedValue();
    void setNodeFlags(uint32_t mask, bool on);
    // The kMark bits; never cleared.
    void setNodeMarks(uint32_t marks);
    // Marks a program sets on a node (setValidated()).
    static constexpr uint32_t kMarkChecked = 0x1;          // the name counts as validated
    static constexpr uint32_t kMarkSkipValueCheck = 0x2;   // the value is not checked
    static constexpr uint32_t kMarkNameCaseExcluded = 0x4; // sets kNameCaseExcluded
    static constexpr uint32_t kMarkIgnored = 0x8;          // sets kIgnored
    static constexpr uint32_t kAllMarks = 0xF;
    // The value holds a server-side placeholder; the value check is then skipped.
    bool isPlaceholderValue();
    // With the AngularJS option: x-ng-, data-ng- and ng: names as their ng- form.
    void normalizeAngularName();

    bool checkTrail = false;
    int32_t quoteKind = 0;
    int32_t status = kUnchecked;
    // Numbers recorded about the value, reported with the attribute list.
    IntStoreW errorList;
    // The allowed values tried, sorted; the active definitions matched.
    IntStoreW triedValues;
    IntStoreW definitionIds;
    // The text some recorded numbers name (the configured literal, a CSS unit).
    StrStoreW detailText;
    int32_t badReferenceCount = 0;
    TokenRecordHost *host = nullptr;
    int32_t nodeIndex = 0;
    StrStoreEx name;
    std::unique_ptr<StrStoreEx> nameAsWritten;
    StrStoreEx valueAsWritten;
    StrStoreEx decodedValue;
    StrStoreW valueText;
    uint32_t nodeFlags = 0;
    std::unique_ptr<UndecodedReferenceList> undecodedReferences;
    int32_t placeholderState = -1;
    // The accepted mark: the value needs no (further) validation.
    bool skipValueCheck = false;
    bool reported = false;
    bool hasValue = false;
    // Matched against an active definition; appended for a missing required attribute.
    bool checked = false;
    bool added = false;
};

class AttNodeListClass {
public:
    // A tag keeps at most this many attributes: nodes run from 0 to kMaxNode.
    static constexpr int32_t kMaxNode = 1000;
    // Bits of tagFlags.
    static constexpr uint32_t kNameHasColon = 0x1;
    static constexpr uint32_t kTelerikName = 0x2;
    static constexpr uint32_t kEmptyElementSlash = 0x40;
    static constexpr uint32_t kClosesNothing = 0x100;
    static constexpr uint32_t kStyleChecked = 0x200;

    explicit AttNodeListClass(TokenRecordHost *owner);
    AttNodeListClass(const AttNodeListClass &) = delete;
    AttNodeListClass &operator=(const AttNodeListClass &) = delete;

    // Node n, made when its slot is missing; never null.
    AttNodeClass *getAt(int32_t n);
    // A fresh node in slot n; past kMaxNode it stops the check and raises
    // TooManyTagDis_Exception.
    AttNodeClass *createNodeAt(int32_t n);
    // Stores the node (taken over) in slot n, destroying one already there; beyond the array
    // only with grow. True when stored.
    bool setAt(AttNodeClass *node, int32_t n, bool grow, uint32_t flags);
    // The number (1 to nodeCount - 1) of the first attribute of that name, ignoring case; 0
    // when none.
    int32_t findAttByName(std::u16string_view attributeName) const;
    void resetForTag();
    // The node of an attribute in use for this tag, or null.
    const AttNodeClass *attribute(int32_t n) const noexcept;

    // --- WAI-ARIA role of the element (AriaRoles.cpp)
    // The role its role attribute names, else its implicit role; 0 for none. Kept in roleCache.
    int32_t elementRole();
    // The role HTML gives the element itself; -1 for none.
    int32_t implicitRole() const;

    PointerArrayManagerT<AttNodeClass> nodes;
    uint32_t nodeCount = 0;
    uint32_t checkedCount = 0;
    TokenRecordHost *host = nullptr;
    StrStoreEx scanItem;
    StrStoreEx source;
    int32_t sourceKind = 0;
    uint32_t sourceFlags = 0;
    uint32_t tagFlags = 0;
    // The inline-style check's declarations of this tag; not owned here.
    StyleSelectorGroup *inlineStyleGroup = nullptr;
    int32_t roleCache = -1;
    AttNodeClass *tagNameNode = nullptr;
};

// The kinds, the text and the scan's part of flags are the tokenizer's record.
class HtmlTokenClass : public HtmlScanToken {
public:
    // Bits of flags beside the scan's.
    static constexpr uint32_t kFromIgnoreComment = 0x4;
    static constexpr uint32_t kHasLang = 0x8;
    static constexpr uint32_t kImpliedStartTag = 0x10;

    explicit HtmlTokenClass(TokenRecordHost *owner) : attributes(owner) {}
    HtmlTokenClass(const HtmlTokenClass &) = delete;
    HtmlTokenClass &operator=(const HtmlTokenClass &) = delete;

    // The per-job reset: lists and texts emptied, no element kind, the nodes given the host.
    void resetForJob(TokenRecordHost *owner);
    // Before a tag is parsed afresh.
    void resetForTag();
    // Back to the state of a token just made for the host and given resetForJob; false (and
    // the token to be dropped) when it holds what only a new one is sure to lose: attribute
    // nodes past the tag name, or texts with attached entries.
    bool resetAsNew(TokenRecordHost *owner);
    void markImpliedStartTag() noexcept { flags |= kImpliedStartTag; }

    IntStoreW tagIds;
    IntStoreW exactCaseTagIds;
    // The items the context rules rejected, in the order of rejection.
    IntStoreW rejectedTagIds;
    IntStoreW attrIndexListA;
    IntStoreW attrIndexListB;
    IntStoreW attrIndexListC;
    IntStoreW attrIndexListD;
    QzNodeClassW *closedElement = nullptr;
    QzNodeClassW *elementNode = nullptr;
    const char16_t *markupCursor = nullptr;
    int32_t dispatchedKind = kMarkup;
    bool stopTag = false;
    bool elementFlagA = false;
    bool notAllowedHere = false;
    int8_t elementKind = -1;
    bool unknownElement = false;
    IntStoreW impliedStack;
    AttNodeListClass attributes;
};

} // namespace vtl
