// What the interpreter asks of the validation engine it is bound to: the programs and
// variables it binds to, option flags, the facts behind the read-only variables and predicates
// of the language, and the handlers of the validator built-ins.
//
// The engine implements it. Every default here is the answer of an interpreter that has no
// engine, so a partial implementation stays well defined.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class BuiltinTable;
class CfgStore;
class ErrorStoreW;
class OptionSet;
class QzNodeClassW;
class QzProgramStore;
class StrStoreW;
class StringArrayStore;
class SymbolValueStoreW;
struct NameValueRecordW;

// The element a parent-tag query looks at.
struct EngineElementFacts {
    bool exists = false;
    bool isElement = false;
    // Null or empty for a node without a name.
    const StrStoreW *name = nullptr;
    int32_t nameLine = -1;
    bool requiresExplicitEndTag = false;
    bool implied = false;
};

// One node of the current tag's attribute list.
struct EngineAttributeFacts {
    const StrStoreW *name = nullptr;
    // The value as written.
    const StrStoreW *value = nullptr;
    bool hasEqual = false;
    bool hasValue = false;
    // 1 or 2 for a quoted value.
    int32_t quoteKind = 0;
};

class InterpreterEngine {
public:
    virtual ~InterpreterEngine() = default;

    // --- Binding
    virtual int32_t validatorHandle() const { return -1; }
    // The options of that validator; null without one.
    virtual OptionSet *validatorObject() const { return nullptr; }
    // The configuration's program of user functions (built on first need), or null.
    virtual const QzProgramStore *userFunctionsProgram() { return nullptr; }
    // The variables stored with the job, copied into a fresh interpreter once; null when none.
    virtual const SymbolValueStoreW *storedVariables() const { return nullptr; }
    // The handlers of the validator built-ins; null when the engine has none. The same table for
    // the engine's whole life: the interpreter asks once per engine it is bound to.
    virtual const BuiltinTable *validatorBuiltins() const { return nullptr; }
    // The configuration store of the job's validator; null when there is none.
    virtual CfgStore *configurationStore() const { return nullptr; }
    // False for an engine that stands in while no document is checked (the load events of a
    // configuration): the compiled-in checks of documents then do nothing.
    virtual bool checksDocument() const { return true; }

    // --- Options and job values, as the exported getters give them
    // The option getter by handle, group and mask (the whole word for mask 0), as the flag
    // getter answers it; an engine answers for its own validator handle.
    virtual int32_t optionFlag(int32_t handle, int32_t group, uint32_t mask) const
    {
        (void)handle, (void)group, (void)mask;
        return 0;
    }
    // The first option flag word of the validator object.
    virtual uint32_t validatorOptionWord() const { return 0; }
    // A job integer; -2 (a bad handle) without a job.
    virtual int32_t jobInteger(int32_t id) const
    {
        (void)id;
        return -2;
    }
    // A job string; false for none.
    virtual bool jobString(int32_t id, StrStoreW &out) const
    {
        (void)id, (void)out;
        return false;
    }
    // Bit 5 running in the main editor, bit 9 a partial document.
    virtual uint32_t jobFlagWord() const { return 0; }
    virtual bool isRootJob() const { return true; }

    // --- The document and the engine's state
    // Characters of all the document's lines with their line ends; 0 without a document.
    virtual int64_t documentTextLength() const { return 0; }
    virtual uint32_t docTypeFlags() const { return 0; }
    virtual bool isXhtmlDocument() const { return false; }
    virtual bool isPolyglotDocument() const { return false; }
    virtual bool hasHttpHeaders() const { return false; }
    // Bit 0 standards-compliant check, bit 22 web application.
    virtual uint32_t modeWord() const { return 0; }
    // Bit 0 set by abortValidation.
    virtual uint8_t abortByte() const { return 0; }
    // -1 until known.
    virtual int32_t httpsFlag() const { return -1; }
    virtual bool isHttpsDocument() { return false; }
    virtual bool isCheckNumberClear() const { return true; }
    virtual bool hasSpellChecker() const { return false; }
    // The message store's flag word (bit 0 merges repeats) and its limit marks.
    virtual uint32_t messageStoreFlags() const { return 0; }
    virtual bool messageLimitReached() const { return false; }
    // A document counter of the result; an index beyond the list raises the list's bad-index
    // exception.
    virtual int32_t documentCounter(int32_t index) const
    {
        (void)index;
        return 0;
    }

    // --- The current tag and attribute
    virtual int32_t currentAttributeIndex() const { return -1; }
    virtual const StrStoreW *currentAttributeName() const { return nullptr; }
    // Nodes of the current tag's attribute list: node 0 the tag, then the attributes.
    virtual int32_t attributeNodeCount() const { return 0; }
    virtual bool attributeAt(int32_t index, EngineAttributeFacts &out) const
    {
        (void)index, (void)out;
        return false;
    }
    // Node 0's name, the node made when missing.
    virtual const StrStoreW *currentTagName() { return nullptr; }
    // The current tag token's flags; of them the language reads one bit.
    virtual uint32_t currentTagFlags() const { return 0; }
    static constexpr uint32_t kImpliedStartTag = 0x10; // the start tag was not written but implied
    // -1 without a configuration record; an index beyond the configuration's index map raises.
    virtual int32_t currentTagCategory() const { return -1; }

    // --- The element tree
    // The tree's current node, or its last child (null when it has none).
    virtual QzNodeClassW *currentElementNode(bool lastChild) const
    {
        (void)lastChild;
        return nullptr;
    }
    // The tree's current node, or the parent of the tree's current element.
    virtual EngineElementFacts parentElement(bool currentNode) const
    {
        (void)currentNode;
        return {};
    }
    virtual bool isInsideMathOrSvg() const { return false; }
    virtual bool isInSvg() const { return false; }
    // Copies the current start tag's attributes onto its element-tree node, once per node.
    virtual void copyAttributesToTagNode() {}
    // The attribute's index in the start tag of the element the current end tag closes; 0 when none.
    virtual int32_t closedStartTagAttributeIndex(std::u16string_view name) const
    {
        (void)name;
        return 0;
    }
    // Whether the start tag has the attribute; the core of hasAttForStartTag.
    virtual bool hasAttStartTag(ErrorStoreW &error, std::u16string_view name)
    {
        (void)error, (void)name;
        return false;
    }
    // The element node the tree added last (the current start tag's own); null when none.
    virtual QzNodeClassW *lastAddedElementNode() const { return nullptr; }

    // --- Lists kept for the end of the document
    // An attribute record of an element node whose value names ids; listed once.
    virtual void addIdReference(NameValueRecordW &record) { (void)record; }
    // The tag names the link-check pass runs its program for; made empty when missing and
    // create is set. Null: the program runs for every tag.
    virtual StringArrayStore *linkCheckTagList(bool create)
    {
        (void)create;
        return nullptr;
    }
};

} // namespace vtl
