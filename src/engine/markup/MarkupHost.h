// What the markup checks (tags, the element tree, text, comments, references and the document's
// own declarations) reach of the rest of the engine of their job. The engine implements it; the
// checks see nothing else of the engine.
//
// The members keep the engine's names and signatures, so that the engine's own function is the
// implementation.
#pragma once

#include "core/StrStoreEx.h"
#include "options/OptionFlags.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <optional>

namespace vtl {

class AttNodeClass;
class CfgStore;
class DocumentWordsStore;
class ErrorStoreW;
class FileStoreW;
class HtmlTokenClass;
class HtmlTokenizer;
class IntStoreW;
class InterpreterW;
class MsgStoreW;
class OptionSet;
class QzNodeClassW;
class ResultClass;
class StrStoreEx;
class StrStoreW;
class StructureStoreW;
class VariableStore;
struct EventHookSlot;
struct LocationRecord;
struct MsgArgs;

class TokenRecordHost;

class QzProgramStore;
class ResultClass;
class StrStoreEx;
class MarkupHost {
public:
    // --- Start tags and their programs
    // Posting, through the catalogues and the post core (the others are declared below).
    virtual void printMessage(MsgArgs &args) = 0;
    // A finding through the post core; the post core's result.
    virtual int32_t postMessage(ErrorStoreW *status, uint32_t options, int32_t msgId, uint32_t typeBits,
                                std::u16string_view category, const StrStoreW &text,
                                const LocationRecord *location) = 0;

    // The job's result; null without a job.
    virtual ResultClass *resultObject() const = 0;

    // The interpreter and the configuration's hooks.
    virtual VariableStore *findVariable(std::u16string_view name) = 0;
    virtual int32_t findUserFunction(std::u16string_view name) const = 0;
    virtual int32_t findTagIndex(std::u16string_view name) = 0;
    // The compiled-in check of that number.
    virtual void runCompiledCheck(int32_t number) = 0;

    // The tokenizer: whether the text at p starts an attribute the configuration knows.
    virtual bool looksLikeAttributeStart(const char16_t *p, const char16_t *lower, const char16_t **outPos) = 0;

    // The attribute checks of the start tag.
    // The attribute items the attribute pass found in the current tag, in its order.
    virtual IntStoreW &attributeWorkIdList() = 0;
    virtual void matchAttributeDefinitions() = 0;
    virtual void checkAttributeList() = 0;
    virtual void attributeNameLocation(AttNodeClass &node, LocationRecord &out) = 0;
    virtual void runItemMessagePrograms(int table, int32_t property, int slot, const IntStoreW &ids,
                                        IntStoreW *onceOnly) = 0;
    // The classes the document uses.
    virtual VariableStore &usedClassNameSet() = 0;

    // --- End tags and the element tree
    // The token being processed: the engine's record, or a synthetic tag's while one is open.
    virtual HtmlTokenClass *currentToken() const = 0;
    // Also used here, declared once in another section: the configuration, the interpreter and
    // its error, option, documentCounter, the posting members, runUserFunction, the
    // document-type flags, the word store and spellCheckText, and parseTagNodes.
    virtual void printError(MsgArgs &args) = 0;

    // --- The element tree and implied tags
    // What the token records made here ask of the document.
    virtual TokenRecordHost *tokenOwner() = 0;
    virtual CfgStore *configurationStore() const = 0;
    virtual uint32_t engineState() const = 0;
    virtual int32_t documentLineCount() const = 0;
    virtual std::optional<std::u16string_view> documentLine(int32_t index) const = 0;
    virtual void runUserFunction(ErrorStoreW *errorObject, const StrStoreW &name, int32_t startIndex, int flags) = 0;
    virtual void setStringVariable(std::u16string_view name, std::u16string_view text) = 0;
    virtual bool dispatchToken(bool &stop) = 0;
    virtual uint32_t docTypeFlags() const = 0;
    // The words waiting for spelling and the switches of their pass.
    virtual DocumentWordsStore &documentWords() = 0;
    virtual int32_t spellCheckText(const StrStoreW &text, uint32_t mode) = 0;

    // --- Text, comments and the document's end

    // The token being processed, and where a configuration program that failed left its error
    // text.
    virtual HtmlTokenClass &tokenRecord() const = 0;
    virtual StrStoreW &errorText() = 0;
    // Null before the job has one.
    virtual InterpreterW *interpreterObject() const = 0;
    virtual ErrorStoreW &programErrorStore() = 0;
    // The configuration's program of a kind, built on first use; null when it has none.
    virtual const QzProgramStore *buildProgram(int kind) = 0;
    virtual int32_t lookUpHook(EventHookSlot &slot) = 0;
    virtual VariableStore *findOrAddVariable(std::u16string_view name) = 0;
    virtual bool option(OptionFlag flag) const = 0;
    virtual bool jobFlag(int32_t word, uint32_t mask) const = 0;
    // The result's document counter; raises for a result without it.
    virtual int32_t &resultCounter(int32_t index) = 0;
    virtual void setEngineStateBits(uint32_t bits) = 0;
    // The job's message store, or null.
    virtual MsgStoreW *store() const noexcept = 0;
    virtual int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category,
                               const StrStoreW &text, const LocationRecord *location) = 0;
    virtual int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                                       const LocationRecord *location = nullptr) = 0;
    virtual void printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                                  int32_t int1, int32_t int2, const char16_t *str3) = 0;
    // The tokenizer, whose scan mode follows the raw-text state.
    virtual HtmlTokenizer &htmlTokenizer() = 0;
    // The working options; null before the job has them.
    virtual OptionSet *validatorObject() const = 0;
    virtual bool hasHttpHeaders() const = 0;
    virtual bool messageLimitReached() const = 0;
    virtual void printProgramMessage(int32_t number, const char16_t *text, int32_t msgId) = 0;
    // Calls an event directly through the interpreter (call flags 1: quiet).
    virtual void callEvent(const char16_t *name, uint32_t callFlags = 0x1) = 0;
    // The document's closing steps: the style sheets, the reports, the summary and the outside
    // checkers.
    virtual void checkParsedStyles() = 0;
    virtual void reportMisspelledWords() = 0;
    virtual void reportRepeatedWords() = 0;
    virtual void reportKeywordDensity() = 0;
    virtual void printValidationSummary(uint32_t summaryFlags) = 0;
    virtual void startEndOfDocumentCheckers() = 0;

    // --- Character references, entities, the DOCTYPE and the XML declaration
    virtual void setOption(OptionFlag flag, bool on) = 0;
    // The catalogues' own flags of the document: polyglot, and XHTML or XML.
    virtual void setPolyglotFlag(bool on) = 0;
    virtual void setXhtmlFlag(bool on) = 0;
    virtual void getValueString(StrStoreW &out, int32_t number) = 0;
    // The text of a rule-language variable; null when it does not exist.
    virtual const StrStoreW *variableText(std::u16string_view name) = 0;
    virtual void printWarning(uint8_t flags, int32_t number, LocationRecord *location, const char16_t *str1,
                              const char16_t *str2, int32_t int1, int32_t int2) = 0;
    // Gated notes are posted only while this holds.
    virtual bool isCheckNumberClear() const = 0;
    // The location of the current token; where a caller gives none.
    virtual const LocationRecord &currentLocationRecord() const = 0;
    // The result's document counter (5: XML declarations).
    virtual int32_t documentCounter(int32_t index) const = 0;
    virtual bool isPolyglotDocument() const = 0;
    // CatalogueEngine's flags (kStandardsCompliantCheck).
    virtual uint32_t engineFlagsWord() const = 0;
    // The job's document; null without a job.
    virtual FileStoreW *jobDocument() const = 0;
    // The message ID when the engine-wide flags give extra message IDs, else -1.
    virtual int32_t msgIdIfEnabled(int32_t msgId) const = 0;

protected:
    ~MarkupHost() = default;
};

} // namespace vtl
