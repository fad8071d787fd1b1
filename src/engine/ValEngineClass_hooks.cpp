// Events of the configuration and its programs built on first use, and what the engine answers
// the message store and the interpreter: job values, the document, variables and options.
#include "engine/ValEngineClass.h"

#include "config/CfgStore.h"
#include "language/BuiltinServices.h"
#include "language/InterpreterW.h"
#include "language/SymbolValueStoreW.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/settings/EngineContext.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

namespace {

// The program type under which an event runs, by what the engine is processing.
int32_t programTypeOfContext(int32_t context, int32_t current) noexcept
{
    // Contexts 7 and 8 share the comment type, and 2 and 9 the start-tag type. Context 6, set by
    // endHtmlDocument, gives the end-of-validation type. A value outside 1 to 9 leaves the current
    // type in place.
    switch (context) {
    case 1: return progtype::kStartOfValidation;
    case 2:
    case 9: return progtype::kStartTag;
    case 3: return progtype::kEndTag;
    case 4: return progtype::kAttribute;
    case 5: return progtype::kAttributeValue;
    case 6: return progtype::kEndOfValidation;
    case 7:
    case 8: return progtype::kComment;
    default: return current;
    }
}

} // namespace

// --- Events

void ValEngineClass::runUserFunction(ErrorStoreW *errorObject, const StrStoreW &name, int32_t startIndex, int flags)
{
    // With a null errorObject the shared programError takes the error. The store is reset before
    // the call, so an error left there by an earlier run is not reported again under this
    // function's name.
    ErrorStoreW &error = errorObject ? *errorObject : programError;
    error.set(0, u"");
    // The context flag is used up here: it picks the program type from eventContext and adds
    // kHookKeep, then is masked out before the interpreter gets the flags.
    if (flags & kHookTypeFromContext) {
        flags |= kHookKeep;
        interpreter->programType = programTypeOfContext(eventContext, interpreter->programType);
    }
    // The function's return value lands here and is dropped.
    VariableStore discarded;
    interpreter->callUserFunction(discarded, error, name, startIndex,
                                  static_cast<uint32_t>(flags & ~kHookTypeFromContext));
    if (error.hasError()) {
        // The text passes through the shared errorTextBuffer, replacing what was there. The error
        // itself stays set, so the overload with a HookErrorSlot can still read it after this
        // message is posted.
        error.getErrorText(errorTextBuffer);
        printErrorSimple(errnum::kFunctionGeneratedErrorWhileExecuting, nullptr, name.getString(),
                         errorTextBuffer.getString(), 0, 0, nullptr);
    }
}

// The program type is left as the caller set it: endHtmlDocument, for example, sets
// kEndOfValidation before it fires "onEndingValidation".
void ValEngineClass::callEvent(const char16_t *name, uint32_t callFlags)
{
    VariableStore discarded;
    const StrStoreW eventName(name);
    interpreter->callUserFunction(discarded, programError, eventName, -1, callFlags);
    if (programError.hasError()) {
        programError.getErrorText(errorTextBuffer);
        printErrorSimple(errnum::kFunctionGeneratedErrorWhileExecuting, nullptr, name, errorTextBuffer.getString(), 0,
                         0, nullptr);
    }
}

int32_t ValEngineClass::lookUpHook(EventHookSlot &slot)
{
    // -2 marks a slot that was not looked up yet. A failed search stores -1, so a missing function
    // is remembered too and the search by name is not repeated.
    if (slot.index == -2)
        slot.index = findUserFunction(slot.name);
    return slot.index;
}

int32_t ValEngineClass::findUserFunction(std::u16string_view name) const
{
    const QzProgramStore *functions = interpreter ? interpreter->userFunctions : nullptr;
    // Callers test the result for >= 0, since 0 is a valid position; without an interpreter or a
    // function table the answer is -1.
    return functions ? functions->findFunction(name, 0) : -1;
}

void ValEngineClass::runUserFunction(std::u16string_view name, int32_t index, int mode, HookErrorSlot &slot)
{
    // A local store keeps this error apart from programError. The slot is written on failure
    // alone, so after a successful run it still holds what it held before.
    ErrorStoreW error;
    runUserFunction(&error, StrStoreW(name), index, mode);
    if (error.hasError()) {
        slot.isSet = true;
        error.getErrorText(slot.text);
    }
}

// The configuration's "onMessageID_" functions, indexed by message ID when its user functions
// were built.
bool ValEngineClass::hasMessageIdHooks() const
{
    const PointerArrayManagerT<NumberHookEntry> *index = cfg ? cfg->numberHooks[0].get() : nullptr;
    return index && index->inarray > 0;
}

bool ValEngineClass::hasMessageIdHook(int32_t id) const
{
    return cfg && cfg->findIdHookFunction(1, id) != nullptr;
}

void ValEngineClass::runMessageIdHook(int32_t id, HookErrorSlot &error)
{
    // An ID without a hook is a quiet no-op that leaves the error slot as it was.
    const NumberHookEntry *hook = cfg ? cfg->findIdHookFunction(1, id) : nullptr;
    if (!hook)
        return;
    // A copy: the hook may rebuild the configuration's programs and their index.
    const StrStoreW name(hook->functionName);
    runUserFunction(name.view(), -1, kHookRunMode, error);
}

VariableStore *ValEngineClass::findOrAddVariable(std::u16string_view name)
{
    // A null result means there is no interpreter. Otherwise the pointer leads into the symbol's
    // own record, so callers change the variable in place, as reportUnescapedGreaterThan does with
    // its counter.
    if (!interpreter)
        return nullptr;
    // Found by its view first: callers look up the same few names for each row they add.
    if (SymbolRecord *record = interpreter->symbols.find(name))
        return &record->value;
    return &interpreter->symbols.findOrAddInSlot(name, ProgramToken::kNoNameSlot)->value;
}

VariableStore *ValEngineClass::findVariable(std::u16string_view name)
{
    // Unlike findOrAddVariable this adds nothing, so null tells an unset variable from an empty
    // one.
    SymbolRecord *record = interpreter ? interpreter->symbols.find(name) : nullptr;
    return record ? &record->value : nullptr;
}

// --- Job and document values

bool ValEngineClass::jobFlag(int32_t word, uint32_t mask) const
{
    const JobClass *job = jobArgs.job;
    if (!job)
        return false;
    // The word picks one of the three flag words. A mask with several bits is met when one of them
    // is set; an unknown word answers false.
    switch (word) {
    case VTL_JF_FLAGS: return job->jobFlags & mask;
    case VTL_JF_FLAGS2: return job->jobFlags2 & mask;
    case VTL_JF_FLAGS3: return job->jobFlags3 & mask;
    default: return false;
    }
}

const char16_t *ValEngineClass::jobString(int32_t id) const
{
    return jobArgs.job ? jobArgs.job->getString(id) : nullptr;
}

bool ValEngineClass::jobString(int32_t id, StrStoreW &out) const
{
    const char16_t *text = jobString(id);
    // On false, out keeps its former text, so a caller can preset a default.
    if (!text)
        return false;
    out = text;
    return true;
}

int32_t ValEngineClass::jobInteger(int32_t id) const
{
    // -2 stands for no job. With a job, -1 is the starting value and comes back when getInteger
    // writes nothing.
    if (!jobArgs.job)
        return -2;
    int32_t value = -1;
    jobArgs.job->getInteger(id, value);
    return value;
}

uint32_t ValEngineClass::jobFlagWord() const
{
    return jobArgs.job ? jobArgs.job->jobFlags2 : 0;
}

int32_t ValEngineClass::documentLineCount() const
{
    const FileStoreW *document = jobDocument();
    return document ? document->getLineCount() : 0;
}

std::optional<std::u16string_view> ValEngineClass::documentLine(int32_t index) const
{
    const FileStoreW *document = jobDocument();
    // Indexes count from 0: with 10 lines, 0 to 9 are valid and 10 gives nullopt. An empty line
    // gives an empty view instead, so the two cases can be told apart. The view does not own its
    // text.
    if (!document || index < 0 || index >= document->getLineCount())
        return std::nullopt;
    return document->getLineView(index);
}

int64_t ValEngineClass::documentTextLength() const
{
    const FileStoreW *document = jobDocument();
    return document ? document->getTextLength(0) : 0;
}

const SymbolValueStoreW *ValEngineClass::storedVariables() const
{
    return jobArgs.job ? jobArgs.job->customFormat.get() : nullptr;
}

const BuiltinTable *ValEngineClass::validatorBuiltins() const
{
    return builtinServices().validatorBuiltins;
}

// --- The configuration's items for the catalogues

void ValEngineClass::formatItemLabel(StrStoreW &out, int table, int32_t id)
{
    // Without a configuration the label is emptied, so a caller reusing its buffer does not show
    // an earlier label.
    if (cfg)
        cfg->getItemLabel(out, table, CfgStore::kById, id);
    else
        out.clear();
}

int32_t ValEngineClass::findTagIndex(std::u16string_view name)
{
    return cfg ? cfg->findTagIndex(name) : -1;
}

// --- Options and state for the interpreter

int32_t ValEngineClass::optionFlag(int32_t handle, int32_t group, uint32_t mask) const
{
    // A negative handle is answered with 0, apart from the -2 for a handle that is not the working
    // options.
    if (handle < 0)
        return 0;
    // Rule programs reach the working options by their handle; another one answers as the
    // getter's bad handle (-2).
    return handle == optionsHandle && options ? options->flagValue(group, mask) : -2;
}

uint32_t ValEngineClass::validatorOptionWord() const
{
    return options ? options->validator.validatorFlags : 0;
}

bool ValEngineClass::hasSpellChecker() const
{
    // The host's callbacks, in either character form, come from the job's globals, the built-in
    // checker from the engine context. Either source may be absent, and one is enough.
    const EngineContext *state = jobArgs.globals;
    EngineContext *context = engineContext();
    return (state && (state->hostSpellCallbackAnsi || state->hostSpellCallbackWide)) ||
           (context && context->spellChecker() != nullptr);
}

uint32_t ValEngineClass::messageStoreFlags() const
{
    const MsgStoreW *messages = messageStore();
    return messages ? messages->storeFlags : 0;
}

bool ValEngineClass::messageLimitReached() const
{
    // Both limits count alike here, which ends the token loop of validateHtml.
    // startEndOfDocumentCheckers tests them separately because they affect its sequence
    // differently.
    const MsgStoreW *messages = messageStore();
    return messages && (messages->errorLimitReached || messages->warningLimitReached);
}

int32_t ValEngineClass::documentCounter(int32_t index) const
{
    if (!jobArgs.result)
        return 0;
    // The index goes straight into the counters, so it must be one of ResultClass's counter
    // numbers; 0 is also the answer when there is no result.
    return jobArgs.result->counters[index];
}

QzNodeClassW *ValEngineClass::currentElementNode(bool lastChild) const
{
    return getStructureNode(lastChild ? kLastChild : 0);
}

// The configuration's program of a kind, built on first use.
const QzProgramStore *ValEngineClass::buildProgram(int kind)
{
    // Valid kinds run from 0 to kProgramKinds - 1; others give null, as does a missing
    // configuration.
    if (!cfg || kind < 0 || kind >= CfgStore::kProgramKinds)
        return nullptr;
    return cfg->buildProgram(kind);
}

} // namespace vtl
