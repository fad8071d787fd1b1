// The attribute checks: a start tag's attributes against the definitions of its element, each
// value against its allowed values, and the messages of the attribute list; colour names and
// quotation marks in values, the decoding of character references in values, the base URL of
// the document's relative URL values, and the references to ids and image maps that are judged
// once the whole document is read. The engine owns one and starts it afresh for each document.
#pragma once

#include "core/IntStoreW.h"
#include "core/StrStoreEx.h"
#include "core/PointerArrayManagerT.h"
#include "engine/attributes/AttributeHost.h"
#include "engine/base/DocTypeFlags.h"
#include "platform/text/CharacterReferences.h"
#include "platform/url/UrlStoreW.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace vtl {

class AttNodeClass;
class CfgStore;
class ErrorStoreW;
class HtmlTokenClass;
class IdTargetLookup;
class TagStoreW;
struct AttributeSetSummary;
struct TagAttributeSet;
struct ValEngineDocumentState;
struct NameValueRecordW;
struct UndecodedReference;
using UndecodedReferenceList = PointerArrayManagerT<UndecodedReference>;

// Options of decodeCharRefs and its relatives. kNbspAsSpace, kAllowedOnly and kRefuseCapitalX go
// to the decoder of one reference as they are, kXmlNamesOnly as its charref::kXmlNamesOnly.
namespace decodeopt {
constexpr uint32_t kCountUnknown = 0x02; // answer the count of unknown references
constexpr uint32_t kMakeList = 0x04;     // make the list of unknown references when there is none
constexpr uint32_t kNbspAsSpace = charref::kNbspAsSpace;
constexpr uint32_t kCountDecoded = 0x10; // answer the count of decoded references
constexpr uint32_t kXmlNamesOnly = 0x20;
constexpr uint32_t kAllowedOnly = charref::kAllowedOnly;
constexpr uint32_t kRefuseCapitalX = charref::kRefuseCapitalX;
} // namespace decodeopt

// The engine's fields that the attribute pass reads at every attribute, bound once by the
// engine: a read is a load, not a call through the host.
struct AttributeFields {
    // The slot of the token being processed: implied tags put a token of their own in it while
    // they are processed.
    const std::unique_ptr<HtmlTokenClass> *token = nullptr;
    CfgStore *const *cfg = nullptr;
    ValEngineDocumentState *document = nullptr;
    const uint32_t *docTypeFlags = nullptr;
    const uint32_t *engineFlags = nullptr;
    StrStoreW *currentAttValue = nullptr;
    // The attribute items the attribute pass found in the current tag, in its order.
    IntStoreW *attributeWorkIds = nullptr;
    const IntStoreW *ruleCategoryIds = nullptr;
    const IntStoreW *ruleItemIds = nullptr;
    ErrorStoreW *programError = nullptr;
    StrStoreW *errorTextBuffer = nullptr;
};

// What the unknown-attribute advice offers for one list of tag IDs: the active definitions of
// them all in ID order, once per name ignoring case (the later ID kept), each with its name
// classes; and the advice texts made from them, by the unknown name's classes and the option of
// extended texts, for the skipped categories they were made with. The key holds the count of tag
// IDs, each ID and whether the rule checks exclude categories from it, then the categories they
// exclude if they do.
struct AttributeAdviceList {
    std::vector<int32_t> key;
    std::vector<int32_t> ids;
    std::vector<uint32_t> classes;
    // The distinct values of classes, which is all the summary of classes reads.
    std::vector<uint32_t> classSets;
    std::vector<int32_t> textsSkipping;
    std::vector<std::pair<uint32_t, StrStoreW>> texts;
    // The next list whose first tag ID is the same; -1 for none.
    int32_t next = -1;
};

// Mode 0: an entry whose name (or, column >= 0, program text) a later entry repeats goes; mode 1:
// entries of the excluded categories go. Lists of fewer than two entries stay.
void filterAttributeIdList(CfgStore &cfg, int table, int column, IntStoreW &list, int mode);

class AttributeChecker {
public:
    // Mode bits of checkIdReference.
    static constexpr uint32_t kIdRefLinkFragment = 0x1;

    explicit AttributeChecker(AttributeHost &host) noexcept : host_(host) {}
    AttributeChecker(const AttributeChecker &) = delete;
    AttributeChecker &operator=(const AttributeChecker &) = delete;

    // The fields the attribute pass reads; before it runs.
    void bind(const AttributeFields &fields) noexcept { fields_ = fields; }

    // Forgets what the last document left.
    void resetDocument() { state_ = DocumentState{}; }
    // The configuration may have changed since the last document.
    void forgetAttributeSetSummaries() { attributeSetSummaries_.clear(); }

    // --- The attributes of a start tag (AttributeChecker_attdefs.cpp, _attvalues.cpp, _attlist.cpp,
    // _attmessage.cpp, _unknownatts.cpp, _inactiveatts.cpp)
    // The start tag's attributes against the definitions of its tag items.
    void matchAttributeDefinitions();
    // The configured messages of the listed items whose property is 1; once-only IDs are
    // skipped and recorded.
    void runItemMessagePrograms(int table, int32_t property, int slot, const IntStoreW &ids, IntStoreW *onceOnly);
    // The pass over the current start tag's attributes, then the checks of the whole list.
    void checkAttributeList();
    // Sets the node's accepted mark (skipValueCheck), flags, error list and detail text.
    void validateAttributeValue(AttNodeClass &node, int32_t index, int32_t definitionId);
    // Reports each recorded number once and empties the node's error list.
    void reportRecordedAttributeErrors(AttNodeClass &node);
    void reportUnmatchedAttribute(AttNodeClass &node, int32_t index);
    void checkUnknownAttribute(AttNodeClass &node, int32_t index);
    // Each ID once, no type without a description of its own.
    void pruneAllowedValues(IntStoreW &list);
    // The name as written (flag 0x800: the alternative name), the whole name.
    static void attributeNameLocation(AttNodeClass &node, LocationRecord &out);

    // --- The base URL (AttributeChecker_baseurl.cpp)
    // The URL that the document's relative URL values resolve against: the first "base" element's
    // href when it parsed, else the document's address (the host's, the file's URL, or a stand-in).
    const UrlStoreW *valueUrlBase();
    // The document's address alone, which a "base" element's href resolves against.
    const UrlStoreW *documentAddressBase();
    // The href of a "base" element: the first one of the document becomes the base of what follows.
    void takeBaseElementHref(std::u16string_view href);

    // --- Colour names and quotation marks (AttributeChecker_attcolours.cpp)
    // Result bits: 1 basic, 2 X11 (CSS3), 8 CSS4 only. Mode: 1 HTML, 2 CSS (neither: classify
    // only), 4 a system colour was found, 8 test for a deprecated system colour.
    void checkColorName(const StrStoreW &name, StrStoreEx *source, const char16_t *at, uint32_t *result, uint32_t mode);
    void checkInvalidQuotationCharacters(AttNodeClass &node);

    // --- Decoded attribute values (AttributeChecker_decode.cpp)
    // Options: the decodeopt bits.
    int decodeCharRefs(StrStoreEx &source, StrStoreEx &target, UndecodedReferenceList **list, uint32_t options);
    // locations: the source's located form, for the locations of unknown references.
    int decodeCharRefsPlain(const StrStoreW &source, StrStoreW &target, UndecodedReferenceList **list,
                            uint8_t *outFlags, uint32_t options, StrStoreEx *locations = nullptr);
    int decodeCharRefsInPlace(StrStoreW &text, uint32_t options);

    // --- References without a target (AttributeChecker_idrefs.cpp)
    // Lists an attribute record whose value names ids (or, "href", a fragment); once each.
    void addIdReference(NameValueRecordW &record);
    bool hasIdReferences() const noexcept { return !state_.idReferences.empty(); }
    const std::vector<NameValueRecordW *> &idReferences() const noexcept { return state_.idReferences; }
    // Attribute records whose values name image maps.
    std::vector<NameValueRecordW *> &mapReferences() noexcept { return state_.mapReferences; }
    bool hasNoMapReferences() const noexcept { return state_.mapReferences.empty(); }
    void checkIdReferences();
    // record or fragmentLink (or neither) names the reference; targets answers whether the
    // document declares the id.
    void checkIdReference(NameValueRecordW *record, StrStoreEx *fragmentLink, std::u16string_view id,
                          IdTargetLookup &targets, uint32_t mode);
    void checkMapReferences();

private:
    static constexpr uint32_t kHtml5FamilyFlags = doctype::kHtml5OrNone;

    // --- Steps of the attribute list (AttributeChecker_attlist.cpp, _attmessage.cpp,
    // _unknownatts.cpp, _inactiveatts.cpp)
    // A message that a configuration hook may rewrite or cancel: flags bit 0 posts it.
    struct HookedMessage {
        StrStoreW text;
        StrStoreW prepend;
        StrStoreW append;
        StrStoreW category;
        int32_t flags = 1;
        int32_t id = -1;
        int32_t type = 16;
    };
    // How a hook's variables are read back: an integer category names a message category
    // (else a number is the category's text); a number may be the prefix. And whether an empty
    // message text keeps the space before the appended text.
    static constexpr uint32_t kHookCategoryNumber = 0x1;
    static constexpr uint32_t kHookNumericPrepend = 0x2;
    static constexpr uint32_t kHookSpaceNeedsText = 0x4;
    // The value when it has one with locations, else the name; none without either.
    static void attributeMessageLocation(AttNodeClass &node, LocationRecord &out);
    // The invalid-value message of an attribute whose value no allowed value took.
    void checkAttributeValues(AttNodeClass &node, int32_t index);
    void checkInactiveAttribute(AttNodeClass &node, int32_t index);
    // True when the hook (or, without it, the document type) takes a [name] attribute as handled.
    bool runUnknownAttributeSBHook(AttNodeClass &node, int32_t index);
    // 1 plus the later attributes of the same name (ignoring case), which are marked.
    int32_t countDuplicateAttributes(int32_t index);
    // Fills the hook's variables (prefix + "msgtext" ...) from the message, runs the user
    // function when the configuration defines it and reads them back; then makes the text
    // prepend + text + (a space) + append. False: no message is due.
    bool runMessageHook(std::u16string_view prefix, std::u16string_view function, HookedMessage &message,
                        uint32_t rules);
    void postHookedMessage(const HookedMessage &message, const LocationRecord &where);
    // A message about the attribute at the index: the hook sees its name (prefix + "attname")
    // as the current attribute; posted at the name.
    void postAttributeNameMessage(AttNodeClass &node, int32_t index, std::u16string_view prefix,
                                  std::u16string_view function, HookedMessage &message, uint32_t rules);
    // Appends to out what the current tag's element accepts instead of the unknown attribute.
    void checkAttributeName(CfgStore &cfg, AttNodeClass &node, StrStoreW &out);
    // The advice list of the current tag's IDs, kept with the configuration.
    AttributeAdviceList &adviceList(CfgStore &cfg);
    void gatherAdviceList(CfgStore &cfg, AttributeAdviceList &list) const;
    // The advice the list gives a name of these prefix classes (a data- name has its own).
    void adviseFromList(CfgStore &cfg, AttributeAdviceList &list, uint32_t nameClasses, StrStoreW &out);

    // --- Steps of the definitions and values (AttributeChecker_attdefs.cpp, _attvalues.cpp)
    // What the trial of the allowed values leaves for the checks after it.
    struct ValueTrial {
        int32_t lastValueId = -1;
        bool noValueAllowed = false;
        bool mediaType = false;
        bool mediaQueries = false;
        bool json = false;
    };
    void checkUnknownElementAttributes();
    // True when it added the attribute and gave its message.
    bool checkRequiredAttribute(TagStoreW &definition, bool active);
    // The definition's category is switched on (an undefined one warns and is off).
    bool isDefinitionActive(const TagStoreW &item);
    void matchNodeToDefinition(AttNodeClass &node, int32_t index, TagStoreW &definition, bool active);
    // The error number the quoting rule gives the node's quotes, or -1.
    int32_t checkValueQuoting(AttNodeClass &node, int32_t rule);
    void runAttributeValuePrograms();
    bool isCategoryUsable(int32_t categoryId, const char16_t *itemName);
    // The value's first character (two for an empty quoted value), else its stored location.
    static void attributeValueLocation(AttNodeClass &node, LocationRecord &out);
    bool isValidBooleanValue(AttNodeClass &node);
    // Flag kMathMLNoUnit: a number without a unit.
    static bool isValidMathMLLength(const StrStoreW &text, uint32_t *flags);
    void addMathMLNoUnitNote(AttNodeClass &node);
    void checkAttributeValueAsCssProperty(AttNodeClass &node, std::u16string_view property, int32_t valueId);
    // Detail flags 0x2f mark a problem with an accepted media type.
    static bool mediaTypeAccepts(const StrStoreW &text, uint32_t &detailFlags);
    void postConfiguredItemMessages(int table, int column, const IntStoreW &ids);
    // Steps of the value validation.
    bool validateAttributeValueSteps(AttNodeClass &node, int32_t definitionId);
    void checkValueNormalization(AttNodeClass &node);
    bool applyValueModifiers(AttNodeClass &node, int32_t definitionId, const IntStoreW &allowed, ValueTrial &trial);
    void tryAllowedValue(AttNodeClass &node, int32_t valueId, ValueTrial &trial);
    void tryLiteralValue(AttNodeClass &node, TagStoreW &item);
    bool valueTypeAccepts(AttNodeClass &node, TagStoreW &item, ValueTrial &trial);
    bool hexColourAccepts(AttNodeClass &node, TagStoreW &item, uint32_t flags);
    void runDeferredValueChecks(AttNodeClass &node, ValueTrial &trial);
    void acceptLastResorts(AttNodeClass &node, const ValueTrial &trial);
    int32_t quotingErrorOfMatch(AttNodeClass &node, int32_t valueId);
    int32_t unquotedValueError(AttNodeClass &node);
    void noticeNewerValueTypes();
    const AttributeSetSummary &summarizeAttributeSet(int32_t tagId, TagAttributeSet &set);

    // The bound fields, as the engine names them.
    HtmlTokenClass *token() const noexcept { return fields_.token->get(); }
    CfgStore *cfg() const noexcept { return *fields_.cfg; }
    ValEngineDocumentState &doc() const noexcept { return *fields_.document; }
    uint32_t docTypeFlagsWord() const noexcept { return *fields_.docTypeFlags; }
    uint32_t engineFlags() const noexcept { return *fields_.engineFlags; }
    bool option(OptionFlag flag) const { return host_.option(flag); }
    // A hook's variable, made when missing and given that type and value.
    void setHookText(std::u16string_view name, std::u16string_view text);
    void setHookInt(std::u16string_view name, int32_t value);

    void recordUndecodedReference(const char16_t *text, const char16_t *ampersand, const LocationRecord &location,
                                  UndecodedReferenceList **list, uint32_t options);

    struct DocumentState {
        // The base of the document's relative URL values (valueUrlBase): the document's address,
        // worked out on first use, and the href of the first "base" element that has one.
        std::unique_ptr<UrlStoreW> documentAddressUrl;
        const UrlStoreW *documentAddress = nullptr;
        std::unique_ptr<UrlStoreW> baseElementUrl;
        bool baseElementSeen = false;
        // Attribute records of element-tree nodes (the tree owns them) whose values name ids or
        // maps.
        std::vector<NameValueRecordW *> idReferences;
        // The same records by address in open-addressed slots (null: free), at most half full: a
        // record is listed once without a hashed node of its own.
        std::vector<const NameValueRecordW *> idReferencesHeld;
        std::vector<NameValueRecordW *> mapReferences;
    };

    AttributeHost &host_;
    AttributeFields fields_;
    DocumentState state_;
    // Per tag item (by ID), the attribute set whose summary this document has taken: the summary
    // is checked against the configuration on first use in a document and then kept for it, as
    // the sets do not change while it is checked.
    std::vector<const TagAttributeSet *> attributeSetSummaries_;
    // The value items that took the current attribute's value; the numbers one allowed value
    // recorded, before they replace the node's.
    IntStoreW matchedValueIds_;
    IntStoreW pendingValueErrors_;
    // Per attribute item (by ID), which modifying value types its allowed values hold, as
    // applyValueModifiers reads them; 0 not yet looked at. Holds for valueModifierKindsAt_.
    std::vector<uint8_t> valueModifierKinds_;
    uint64_t valueModifierKindsAt_ = 0;
    // The key of the current tag's advice list, made in place.
    std::vector<int32_t> adviceKey_;
};

} // namespace vtl
