// What the end-of-document reports, the word tallies and the links table read of, and post to,
// the engine of their job. The engine implements it; the reports see nothing else of the engine,
// so a test can drive them with a host of its own.
//
// The members keep the engine's names and signatures where the engine has a member of that
// name; where the engine keeps a field, the host gives an accessor of it.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "options/OptionFlags.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class AttNodeClass;
class ConfiguredValidator;
class EngineContext;
class ErrorStoreW;
class InterpreterW;
class JobClass;
class MsgEngineBase;
class MsgStoreW;
class OptionSet;
class QzNodeClassW;
class QzProgramStore;
class ResultClass;
class StringArrayStore;
class StructureStoreW;
class VariableStore;
class VariableStringSet;
struct LinksTableClass;

class ReportHost {
public:
    // runUserFunction flags of the report hooks: quiet, and the hook's variables kept.
    static constexpr int kReportHookFlags = 0x1 | 0x2;

    // --- Posting
    // Through the post core: post option word, message ID, type bits, category number (0 none),
    // text and location (null: none given).
    virtual int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category,
                               const StrStoreW &text, const LocationRecord *location) = 0;
    // The same in the category the message ID names.
    virtual int32_t addMessageNamedCat(uint32_t options, int32_t msgId, uint32_t typeBits, const StrStoreW &text,
                                       const LocationRecord *location = nullptr) = 0;
    virtual void printErrorSimple(int32_t number, LocationRecord *location, const char16_t *str1, const char16_t *str2,
                                  int32_t int1, int32_t int2, const char16_t *str3) = 0;
    // The repeat counter of a message: the new count.
    virtual int32_t incrementMsgCount(std::u16string_view name) = 0;
    virtual void getCategoryName(StrStoreW &out, int32_t category) = 0;
    virtual void getValueString(StrStoreW &out, int32_t number) = 0;
    // The job's message store, or null.
    virtual MsgStoreW *store() const noexcept = 0;
    virtual bool messageLimitReached() const = 0;
    // The engine-wide flag word (CatalogueEngine::kExtraMessageIds).
    virtual uint32_t engineWideFlags() const = 0;
    // The engine as the report writers take it.
    virtual MsgEngineBase &messageEngine() = 0;
    // Flags the element-tree print takes (ResultElementTree::k...).
    virtual void addStructurePrintFlags(uint32_t flags) = 0;

    // --- Options and the job
    virtual bool option(int32_t group, uint32_t mask) const = 0;
    virtual bool option(OptionFlag flag) const = 0;
    // The working options and the configuration in use; null without them.
    virtual OptionSet *validatorObject() const = 0;
    virtual ConfiguredValidator *configuredValidator() const = 0;
    virtual bool jobFlag(int32_t word, uint32_t mask) const = 0;
    virtual const char16_t *jobString(int32_t id) const = 0;
    virtual int32_t jobInteger(int32_t id) const = 0;
    virtual int32_t validatorInteger(int32_t id) const = 0;
    // The job, its result and its engine context (the spelling service); null where there is none.
    virtual const JobClass *jobObject() const = 0;
    virtual ResultClass *resultObject() const = 0;
    virtual EngineContext *jobContext() const = 0;

    // --- The state of the check
    // The engine's state word (enginestate::).
    virtual uint32_t engineState() const = 0;
    virtual void setEngineStateBits(uint32_t bits) = 0;
    virtual void clearEngineStateBits(uint32_t bits) = 0;
    // The engine's flag word (CatalogueEngine::kStandardsCompliantCheck) and the document-type flags.
    virtual uint32_t engineFlagsWord() const = 0;
    virtual uint32_t docTypeFlags() const = 0;
    // Open sections whose text is not spell-checked.
    virtual int32_t ignoredSpellingSections() const = 0;
    // Server-side placeholders found so far; modes of the test: 1 anywhere, 2 at the start, 4 at
    // the end, 8 the whole text.
    virtual int32_t placeholdersFound() const = 0;
    virtual bool hasServerSidePlaceholder(const StrStoreW *text, int mode) const = 0;
    // An attribute node of the current token; null without one.
    virtual AttNodeClass *tokenAttribute(int32_t index) const = 0;
    // No checker read the document.
    virtual bool noCheckerHasRead() const = 0;
    // IE conditional comments: how many, how many are still open, where the first one stands.
    virtual int32_t conditionalComments() const = 0;
    virtual int32_t unendedConditionalComments() const = 0;
    virtual const LocationRecord *firstConditionalComment() const = 0;
    // The result's element tree; null before the result has made one.
    virtual StructureStoreW *structure() const = 0;
    virtual QzNodeClassW *lastAddedElementNode() const = 0;
    // The type selectors (0), classes (1) and ids (2) that the inline CSS declares; null when
    // there are none. Where the rule declaring a name stands; false when unknown.
    virtual const VariableStringSet *declaredInlineCssNames(int kind) const = 0;
    virtual bool declaredInlineCssLocation(int kind, std::u16string_view name, LocationRecord &out) const = 0;
    // The class names and ids the document's attributes used.
    virtual VariableStore &usedClassNameSet() = 0;
    virtual VariableStore &usedIdSet() = 0;
    // The result's document counter; raises for a result without it.
    virtual int32_t &resultCounter(int32_t index) = 0;
    // Words of vtlignorewords comments; null when none were given.
    virtual const StringArrayStore *spellIgnoreWordList() const = 0;
    // The dictionary lists saved for the elements that changed them; the first is the
    // validation's own.
    virtual std::unique_ptr<PointerArrayManagerT<StringArrayStore>> &spellIgnoreListStack() = 0;
    // The links table's columns and index, and the located "#" links kept for the references.
    virtual LinksTableClass &linksTableState() = 0;
    virtual PointerArrayManagerT<StrStoreEx> &fragmentLinkList() = 0;
    // The attribute records that name ids or maps.
    virtual bool hasIdReferences() const = 0;
    virtual bool hasMapReferences() const = 0;

    // --- The interpreter
    // Null before the job has one.
    virtual InterpreterW *interpreterObject() const = 0;
    virtual ErrorStoreW &programErrorStore() = 0;
    // The hook's index; negative when the configuration does not define it.
    virtual int32_t findUserFunction(std::u16string_view name) const = 0;
    virtual void runUserFunction(ErrorStoreW *errorObject, const StrStoreW &name, int32_t startIndex, int flags) = 0;
    virtual VariableStore *findVariable(std::u16string_view name) = 0;
    virtual VariableStore *findOrAddVariable(std::u16string_view name) = 0;
    virtual void setStringVariable(std::u16string_view name, std::u16string_view text) = 0;
    // The configuration's program of a kind; null when it has none.
    virtual const QzProgramStore *buildProgram(int kind) = 0;

    // --- The engine's steps the summary takes
    virtual void joinExternalCheckers() = 0;
    virtual void checkIdReferences() = 0;
    virtual void checkMapReferences() = 0;
    virtual void runCompiledCheck(int32_t number) = 0;

protected:
    ~ReportHost() = default;
};

} // namespace vtl
