// What a compiled-in check may read and change of the engine that checks the document: the
// current tag and location, the document type and state words, the job, the message store and the
// per-document tables the checks keep. The dispatcher makes the view from the engine bound to the
// interpreter and hands it to each check; a view of no engine stands for a check run without one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vtl {

class ArrayTextIndex;
class AttNodeClass;
class CfgStore;
class ErrorStoreW;
class IntStoreW;
class InterpreterW;
class MsgStoreW;
class OptionSet;
class QzNodeClassW;
class StrStoreW;
class StructureStoreW;
class StyleSheetChecker;
class ValEngineClass;
struct AddLinkArgsClass;
struct JobArgsClass;
struct LinksTableClass;
struct LinkTargetIndex;
struct LocationRecord;
struct NameValueRecordW;

class CheckView {
public:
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
    // CatalogueEngine's engineFlags.
    uint32_t engineFlags() const;
    // The engine flag word the programs set (enginestate:: bits).
    uint32_t &stateWord() const;

    // --- The current tag and where findings go
    int32_t currentAttIndex() const;
    const StrStoreW *currentAttributeName() const;
    LocationRecord &currentLocation() const;
    LocationRecord &tokenLocation() const;
    QzNodeClassW *lastAddedElementNode() const;
    void copyAttributesToTagNode() const;

    // --- The engine's programs
    InterpreterW &interpreter() const;
    // The engine's own status, under which tag and attribute programs run.
    ErrorStoreW &programError() const;
    const StrStoreW *variableText(std::u16string_view name) const;

    // --- The job and its messages
    JobArgsClass &jobArgs() const;
    bool jobFlag(int32_t word, uint32_t mask) const;
    int32_t jobInteger(int32_t id) const;
    // The engine's working copy of the options.
    OptionSet *options() const;
    CfgStore *configurationStore() const;
    MsgStoreW *store() const;
    int32_t msgIdIfEnabled(int32_t msgId) const;
    bool &accessibilityMessagesOnly() const;
    IntStoreW &ruleCategoryIds() const;
    IntStoreW &ruleItemIds() const;

    // --- The document's tree, links and tables
    StructureStoreW *structure() const;
    StyleSheetChecker &styleChecker() const;
    int addLink(AddLinkArgsClass &args) const;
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
    bool isStylePropertyName(std::u16string_view name) const;
    int decodeCharRefsInPlace(StrStoreW &text, uint32_t options) const;
    StrStoreW &getClassIdText(StrStoreW &out, QzNodeClassW *element, uint32_t flags) const;
    // The engine's spelling check of text with no character references decoded.
    int32_t spellCheckUndecoded(const StrStoreW &text) const;
    // The syntax of the event-handler script in the attribute node.
    void checkScriptSyntax(AttNodeClass &node) const;
    // The type names a scripting language (without an engine, by the fixed list alone).
    bool isScriptMediaType(const StrStoreW &type) const;

private:
    ValEngineClass *engine_ = nullptr;
};

} // namespace vtl
