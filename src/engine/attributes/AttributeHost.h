// What the attribute checks reach of the engine of their job: posting findings, the options and
// the document's state, the markup checks they share, the interpreter's variables and hooks, and
// the links table. The engine implements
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

class AttNodeClass;
class ErrorStoreW;
class InterpreterW;
class ResultClass;
class StructureStoreW;
struct MsgArgs;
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
    // The same under a category named by its text; the post core's result.
    virtual int32_t postMessage(ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                                std::u16string_view category, const StrStoreW &text,
                                const LocationRecord *location) = 0;
    // Catalogue entries: an error, a warning, a message with its arguments, a program message.
    virtual void printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                                  int32_t int1, int32_t int2, const char16_t *str3) = 0;
    virtual void printWarning(uint8_t flags, int32_t number, LocationRecord *location, const char16_t *str1,
                              const char16_t *str2, int32_t int1, int32_t int2) = 0;
    virtual void printMessage(MsgArgs &args) = 0;
    virtual void printProgramMessage(int32_t number, const char16_t *text, int32_t msgId) = 0;
    virtual void getCategoryName(StrStoreW &out, int32_t category) = 0;

    // --- Options and the document
    virtual bool option(OptionFlag flag) const = 0;
    virtual uint32_t docTypeFlags() const = 0;
    // A job string by number; false when the job has none.
    virtual bool jobString(int32_t id, StrStoreW &out) const = 0;
    // The URL of the job's document file; null without a job.
    virtual UrlStoreW *jobDocumentUrl() const = 0;
    // The result's element tree; null before the result has made one.
    virtual StructureStoreW *structure() const = 0;
    virtual bool jobFlag(int32_t word, uint32_t mask) const = 0;
    // Null before the job has one.
    virtual ResultClass *resultObject() const = 0;
    virtual int32_t &resultCounter(int32_t index) = 0;
    // The category is on whatever the configuration's flags say; warningMode as the engine's.
    virtual bool isCategoryAlwaysOn(int32_t categoryId, const char16_t *itemName, int warningMode) = 0;

    // --- The markup checks they share
    // An XHTML document, or one with an XML declaration.
    virtual bool inXmlSyntax() const = 0;
    virtual bool isInsideMathOrSvg() = 0;
    // Mode as the placeholder checks take it.
    virtual bool hasServerSidePlaceholder(const StrStoreW *text, int mode) const = 0;
    virtual void tagNameLocation(LocationRecord &out) = 0;
    virtual void checkNamespacePrefix(AttNodeClass &node, bool attribute) = 0;
    // The CSS property reference's answer (vendor prefixes allowed).
    virtual bool isStylePropertyName(std::u16string_view name) const = 0;
    virtual bool addVendorPrefixedName(const StrStoreW &name, int kind) = 0;
    // The style-sheet checker's verdict on a CSS-typed value: a property's value for a
    // presentation attribute (property given), else a value type.
    virtual bool styleCheckerAcceptsAttributeValue(AttNodeClass &node, int32_t valueType,
                                                   std::u16string_view property) = 0;
    virtual bool checkEmbeddedJSON(StrStoreEx &text) = 0;

    // --- Character references
    // An '&' of an HTML5 document that starts no reference; end gets its last unit.
    virtual bool isLiteralAmpersand(const char16_t *ampersand, const char16_t **end) const = 0;
    // The name between '&' and ';' is one the document may use.
    virtual bool isKnownEntityName(std::u16string_view name) = 0;

    // --- The interpreter
    // Null before the job has one.
    virtual InterpreterW *interpreterObject() const = 0;
    virtual VariableStore *findVariable(std::u16string_view name) = 0;
    virtual VariableStore *findOrAddVariable(std::u16string_view name) = 0;
    // The index of a user function of the configuration; negative when it has none.
    virtual int32_t findUserFunction(std::u16string_view name) const = 0;
    // Flags: the hook flags of the style checks' host.
    virtual void runUserFunction(ErrorStoreW *errorObject, const StrStoreW &name, int32_t startIndex, int flags) = 0;
    virtual void runCompiledCheck(int32_t number) = 0;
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
