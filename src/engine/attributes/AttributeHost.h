// What the attribute checks reach of the engine of their job: posting findings, the options and
// the document's state, the interpreter's variables and the links table. The engine implements
// it; the checks see nothing else of the engine, and a test can drive them with a host of its own.
//
// The members keep the engine's names and signatures; where the engine keeps a field, the host
// gives an accessor of it.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "engine/base/LinkRecords.h"
#include "options/OptionFlags.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class InterpreterW;
class StructureStoreW;
class UrlStoreW;
class VariableStore;

class AttributeHost {
public:
    // --- Posting
    // Through the post core: post option word, message ID, type bits (8 warning, 16 error),
    // category number (0 none), text and location (null: none given).
    virtual int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category,
                               const StrStoreW &text, const LocationRecord *location) = 0;
    // The same under the category the engine names for the finding.
    virtual int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                                       const LocationRecord *location) = 0;
    // The engine-wide flag word (bit 0x2000: extra message IDs).
    virtual uint32_t engineWideFlags() const = 0;
    // Gated notes are posted only while this holds; the prefix names the gate's check.
    virtual bool isCheckNumberClear() const = 0;
    virtual void appendCheckNumberPrefix(StrStoreW &text) const = 0;
    // The repeat counter of a message: the new count.
    virtual int32_t incrementMsgCount(std::u16string_view name) = 0;
    // The engine's numbered value texts.
    virtual void getValueString(StrStoreW &out, int32_t number) = 0;

    // --- Options and the document
    virtual bool option(OptionFlag flag) const = 0;
    virtual uint32_t docTypeFlags() const = 0;
    // A job string by number; false when the job has none.
    virtual bool jobString(int32_t id, StrStoreW &out) const = 0;
    // The URL of the job's document file; null without a job.
    virtual UrlStoreW *jobDocumentUrl() const = 0;
    // The result's element tree; null before the result has made one.
    virtual StructureStoreW *structure() const = 0;

    // --- Character references
    // An '&' of an HTML5 document that starts no reference; end gets its last unit.
    virtual bool isLiteralAmpersand(const char16_t *ampersand, const char16_t **end) const = 0;
    // The name between '&' and ';' is one the document may use.
    virtual bool isKnownEntityName(std::u16string_view name) = 0;

    // --- The interpreter
    // Null before the job has one.
    virtual InterpreterW *interpreterObject() const = 0;
    virtual VariableStore *findVariable(std::u16string_view name) = 0;
    // The text of a rule-language variable; null when it does not exist.
    virtual const StrStoreW *variableText(std::u16string_view name) = 0;
    virtual void setStringVariable(std::u16string_view name, std::u16string_view text) = 0;

    // --- The links table
    virtual int addLink(AddLinkArgsClass &args) = 0;
    // The row index of the links table, which the updates at the end of a document read.
    virtual LinksTableClass::RowIndex &linkRowIndex() = 0;
    // Located copies of the "#" links kept for the document-end check of fragments.
    virtual PointerArrayManagerT<StrStoreEx> &fragmentLinkList() = 0;

protected:
    ~AttributeHost() = default;
};

} // namespace vtl
