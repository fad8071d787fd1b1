// What a compiled-in check, a core of the validator built-ins or an attribute-value check may
// read and change of the engine that checks the document: the current tag and location, the
// document type and state words, the job, the message store and the per-document tables the
// checks keep. The dispatcher makes the view from the engine bound to the interpreter and hands it
// to each check, and the cores and value checks make it the same way; a view of no engine stands
// for a check run without one.
#pragma once

#include "core/IntStoreW.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "engine/base/StyleCheckHost.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vtl {

class ArrayTextIndex;
class AttNodeClass;
class CfgStore;
class ErrorStoreW;
class FileStoreW;
class HtmlTokenClass;
class HtmlTokenizer;
class IntStoreW;
class InterpreterEngine;
class InterpreterW;
class MsgStoreW;
class OptionSet;
class QzNodeClassW;
class StrStoreW;
class StringArrayStore;
class StructureStoreW;
class StyleSheetChecker;
class UrlStoreW;
class ValEngineClass;
template <class T>
class PointerArrayManagerT;
struct AddLinkArgsClass;
struct JobArgsClass;
struct LinksTableClass;
struct LinkTargetIndex;
struct LocationRecord;
struct NameValueRecordW;

// What the value checks and the cores of the built-ins keep of a document beside the engine's
// own state: the engine owns one, the view hands its parts out.
struct ProgramCheckState {
    // Where the last attribute-value check placed its finding (location number 7).
    LocationRecord valueCheckLocation;
    // The active categories the programs saved, innermost last.
    std::unique_ptr<PointerArrayManagerT<IntStoreW>> activeCategoryStack;
    // The text of the element an end-tag program asks for, gathered here; kept between elements
    // for its room.
    StrStoreEx collectedElementText;
};

class CheckView {
public:
    // Flags of getStructureNode and the origins of implyEndTag.
    static constexpr uint32_t kLastChild = 0x10;
    static constexpr int kOriginStartTag = 0x1;
    static constexpr int kOriginEndTag = 0x2;

    CheckView() noexcept = default;
    explicit CheckView(ValEngineClass *engine) noexcept : engine_(engine) {}
    // The view of the document's engine the interpreter is bound to; of none while none is.
    static CheckView of(const InterpreterW &in) noexcept;

    // An engine is bound: every member below needs one.
    explicit operator bool() const noexcept { return engine_ != nullptr; }
    // Bound, and the engine checks a document (a configuration load checks none).
    bool checksDocument() const;

    // --- The document type and the state words
    uint32_t docTypeFlags() const;
    // The DocTypeFlags word itself, for the checks that set bits without the change event.
    uint32_t &docTypeFlagsWord() const;
    void setDocTypeFlags(uint32_t flags, bool fireEvent) const;
    bool isStrictDocType() const;
    bool isXhtmlDocument() const;
    bool xmlMode() const;
    bool polyglot() const;
    int32_t docKind() const;
    StrStoreW &docTypeText() const;
    // CatalogueEngine's engineFlags.
    uint32_t &engineFlags() const;
    // The engine flag word the programs set (enginestate:: bits).
    uint32_t &stateWord() const;
    int32_t &checkNumber() const;
    int32_t &gtMessageProgramNumber() const;
    int32_t &xhtmlMessageNumber() const;
    int32_t &httpsState() const;
    int32_t httpsFlag() const;
    bool isHttpsDocument() const;
    bool isCheckNumberClear() const;
    void appendCheckNumberPrefix(StrStoreW &text) const;
    StrStoreW &warning109Advice() const;

    // --- The current tag and where findings go
    int32_t currentAttIndex() const;
    const StrStoreW *currentAttributeName() const;
    StrStoreW &currentAttName() const;
    StrStoreW &currentAttValue() const;
    const StrStoreW *currentTagName() const;
    LocationRecord &currentLocation() const;
    LocationRecord &tokenLocation() const;
    LocationRecord &valueCheckLocation() const;
    std::array<std::unique_ptr<LocationRecord>, 4> &extraLocations() const;
    QzNodeClassW *lastAddedElementNode() const;
    void copyAttributesToTagNode() const;
    // The token record and the tokenizer that fills it.
    HtmlTokenClass *token() const;
    HtmlTokenizer &tokenizer() const;
    // The node a tree walk stands on; the element the last end tag closed.
    QzNodeClassW *walkNode() const;
    QzNodeClassW *lastClosedElement() const;
    QzNodeClassW *getStructureNode(uint32_t flags) const;
    QzNodeClassW *getCurrentStructureNode() const;
    void implyEndTag(const StrStoreEx *locationSource, int origin) const;
    StrStoreEx &collectedElementText() const;
    static bool isElementNamed(const QzNodeClassW *node, std::u16string_view name) noexcept;
    static int32_t resolveAttIndexArg(const InterpreterEngine &tag, const VariableStore &value);

    // --- The engine's programs
    InterpreterW &interpreter() const;
    // The engine's own status, under which tag and attribute programs run.
    ErrorStoreW &programError() const;
    const StrStoreW *variableText(std::u16string_view name) const;

    // --- The job and its messages
    JobArgsClass &jobArgs() const;
    bool jobFlag(int32_t word, uint32_t mask) const;
    int32_t jobInteger(int32_t id) const;
    const char16_t *jobString(int32_t id) const;
    bool jobString(int32_t id, StrStoreW &out) const;
    FileStoreW *jobDocument() const;
    bool hasHttpHeaders() const;
    int32_t documentCounter(int32_t index) const;
    int32_t documentLineCount() const;
    std::optional<std::u16string_view> documentLine(int32_t index) const;
    std::u16string_view markupText() const;
    const UrlStoreW *documentAddressBase() const;
    const UrlStoreW *valueUrlBase() const;
    void takeBaseElementHref(std::u16string_view href) const;
    bool option(int32_t group, uint32_t mask) const;
    bool option(OptionFlag flag) const;
    // The engine's working copy of the options.
    OptionSet *options() const;
    CfgStore *configurationStore() const;
    MsgStoreW *store() const;
    int32_t msgIdIfEnabled(int32_t msgId) const;
    bool &accessibilityMessagesOnly() const;
    IntStoreW &ruleCategoryIds() const;
    IntStoreW &ruleItemIds() const;
    // The active categories the programs saved, innermost last.
    std::unique_ptr<PointerArrayManagerT<IntStoreW>> &activeCategoryStack() const;

    // --- The document's tree, links and tables
    StructureStoreW *structure() const;
    StyleSheetChecker &styleChecker() const;
    // The texts the programs keep for the style checks.
    StringArrayStore &styleProgramStrings() const;
    // The vendor-prefixed names the document used, of a kind (0 to 4).
    int vendorPrefixCount(int kind) const;
    void vendorPrefixNames(StringArrayStore &out, int kind) const;
    bool inlineStyleDeclares(std::u16string_view property) const;
    void checkInlineStyleAttribute(uint32_t flags) const;
    void parseStyleElement(StrStoreEx &styles, bool ampRuntime) const;
    bool styleColourTest(const StrStoreW &text, int32_t form) const;
    bool checkEmbeddedJSON(StrStoreEx &text) const;
    int addLink(AddLinkArgsClass &args) const;
    int addLinkValue(AddLinkArgsClass &args) const;
    // The class and id names the document uses.
    VariableStore &usedIds() const;
    void addUsedClassNames(std::u16string_view classes) const;
    LinksTableClass *linksColumns() const;
    void addIdReference(NameValueRecordW &record) const;
    std::vector<NameValueRecordW *> &mapReferences() const;
    LinkTargetIndex &linkTargets() const;
    LinkTargetIndex &usedIdIndex() const;
    std::array<uint8_t, 256> &accessKeysUsed() const;
    ArrayTextIndex &accessKeysUsedAbove255() const;
    ArrayTextIndex &linkTextsRecorded() const;

    // --- The engine's services to the checks
    int32_t serverSidePlaceholderCount() const;
    bool hasServerSidePlaceholder(const StrStoreW *text, int mode) const;
    StyleCheckHost::PlaceholderSet enabledPlaceholders() const;
    bool isStylePropertyName(std::u16string_view name) const;
    int decodeCharRefsInPlace(StrStoreW &text, uint32_t options) const;
    StrStoreW &getClassIdText(StrStoreW &out, QzNodeClassW *element, uint32_t flags) const;
    // The engine's spelling check of text with no character references decoded.
    int32_t spellCheckUndecoded(const StrStoreW &text) const;
    int32_t spellCheckText(const StrStoreW &text, uint32_t mode) const;
    void resetSpellDictionaries() const;
    bool addSpellDictionary(std::u16string_view name) const;
    void restoreEnglishSpellDictionaries() const;
    int32_t mediaTypeClass(int32_t id, const StrStoreW &mediaType) const;
    // The syntax of the event-handler script in the attribute node.
    void checkScriptSyntax(AttNodeClass &node) const;
    // The type names a scripting language (without an engine, by the fixed list alone).
    bool isScriptMediaType(const StrStoreW &type) const;

private:
    ValEngineClass *engine_ = nullptr;
};

} // namespace vtl
