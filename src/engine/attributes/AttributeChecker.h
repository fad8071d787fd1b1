// The attribute checks' own state and the checks that work on it alone: colour names and
// quotation marks in values, the decoding of character references in values, the base URL of the document's relative URL values, and the
// references to ids and image maps that are judged once the whole document is read. The engine owns one and starts it afresh for each document.
#pragma once

#include "core/StrStoreEx.h"
#include "core/PointerArrayManagerT.h"
#include "engine/attributes/AttributeHost.h"
#include "platform/text/CharacterReferences.h"
#include "platform/url/UrlStoreW.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vtl {

class AttNodeClass;
class IdTargetLookup;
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

class AttributeChecker {
public:
    // Mode bits of checkIdReference.
    static constexpr uint32_t kIdRefLinkFragment = 0x1;

    explicit AttributeChecker(AttributeHost &host) noexcept : host_(host) {}
    AttributeChecker(const AttributeChecker &) = delete;
    AttributeChecker &operator=(const AttributeChecker &) = delete;

    // Forgets what the last document left.
    void resetDocument() { state_ = DocumentState{}; }

    // --- The base URL (ValEngineClass_baseurl.cpp)
    // The URL that the document's relative URL values resolve against: the first "base" element's
    // href when it parsed, else the document's address (the host's, the file's URL, or a stand-in).
    const UrlStoreW *valueUrlBase();
    // The document's address alone, which a "base" element's href resolves against.
    const UrlStoreW *documentAddressBase();
    // The href of a "base" element: the first one of the document becomes the base of what follows.
    void takeBaseElementHref(std::u16string_view href);

    // --- Colour names and quotation marks (ValEngineClass_attcolours.cpp)
    // Result bits: 1 basic, 2 X11 (CSS3), 8 CSS4 only. Mode: 1 HTML, 2 CSS (neither: classify
    // only), 4 a system colour was found, 8 test for a deprecated system colour.
    void checkColorName(const StrStoreW &name, StrStoreEx *source, const char16_t *at, uint32_t *result, uint32_t mode);
    void checkInvalidQuotationCharacters(AttNodeClass &node);

    // --- Decoded attribute values (ValEngineClass_decode.cpp)
    // Options: the decodeopt bits.
    int decodeCharRefs(StrStoreEx &source, StrStoreEx &target, UndecodedReferenceList **list, uint32_t options);
    // locations: the source's located form, for the locations of unknown references.
    int decodeCharRefsPlain(const StrStoreW &source, StrStoreW &target, UndecodedReferenceList **list,
                            uint8_t *outFlags, uint32_t options, StrStoreEx *locations = nullptr);
    int decodeCharRefsInPlace(StrStoreW &text, uint32_t options);

    // --- References without a target (ValEngineClass_idrefs.cpp)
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
    DocumentState state_;
};

} // namespace vtl
