// setValueInt, setValueString and setValueStringEx: what a rule program stores by number in the
// engine (check numbers, document-type flags, the mode word, the names the document uses), in
// the job and options, in the message store's filters and in the configuration.
#include "engine/cores/BuiltinCores.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/HandleValueIds.h"
#include "core/StringArrayStore.h"
#include "engine/base/CheckView.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/JobClass.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "messages/CatalogueEngine.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "options/OptionSet.h"

namespace vtl {

namespace {

// The configuration a program works on: the one being loaded in a configuration-load program,
// else the engine's.
CfgStore *programConfiguration(const InterpreterW &in) noexcept
{
    if (in.programType & progtype::kConfigurationLoad)
        return in.configStore;
    return in.engine ? in.engine->configurationStore() : nullptr;
}

// Value number 1: the flag word before the change; 0 when there is no configuration to change.
int32_t addConfigurationFlags(InterpreterW &in, CheckView engine, int32_t value)
{
    CfgStore *store = nullptr;
    if (engine)
        store = engine.configurationStore();
    else if (in.programType & progtype::kConfigurationLoad)
        store = in.configStore;
    if (!store)
        return 0;
    const auto before = static_cast<int32_t>(store->optionWord);
    store->addConfigFlags(2, static_cast<uint32_t>(value));
    return before;
}

// The numbers that change the engine, its job or its options.
int32_t setEngineValue(const CheckView &engine, int32_t number, int32_t value)
{
    JobClass *job = engine.jobArgs().job;
    switch (number) {
    case 2: engine.gtMessageProgramNumber() = value; break;
    case 3: engine.setDocTypeFlags(engine.docTypeFlagsWord() | static_cast<uint32_t>(value), true); break;
    case 4: engine.xhtmlMessageNumber() = value; break;
    case 6:
        engine.stateWord() |= static_cast<uint32_t>(value);
        // The catalogues read standards-compliant mode from their own word.
        if (value & enginestate::kStandardsCompliantMode)
            engine.engineFlags() |= CatalogueEngine::kStandardsCompliantCheck;
        break;
    case 7: engine.checkNumber() = value; break;
    case 8: engine.setDocTypeFlags(static_cast<uint32_t>(value), true); break;
    case 9:
        if (value >= -1 && value <= 1)
            engine.httpsState() = value;
        break;
    case 10:
        if (job)
            job->setFlag(VTL_JF_FLAGS, 0x40000000, value != 0 ? 1 : 0);
        break;
    case 20: {
        if (!job)
            return 0;
        int32_t before = 0;
        job->getInteger(VTL_JI_CONFIG_INDEX, before);
        job->setInteger(VTL_JI_CONFIG_INDEX, value);
        return before;
    }
    case 30:
        if (engine.options())
            engine.options()->validator.maximumErrors = value;
        break;
    case 31:
        if (engine.options())
            engine.options()->validator.maximumWarnings = value;
        break;
    default: return -1;
    }
    return 0;
}

bool isEngineValueNumber(int32_t number) noexcept
{
    return (number >= 2 && number <= 10 && number != 5) || number == 20 || number == 30 || number == 31;
}

// Adds the text at the front of a message-store filter list.
void addFilterEntry(const CheckView &engine, StringArrayStore MsgStoreW::*list, const StrStoreW &text)
{
    if (MsgStoreW *messages = engine.store())
        (messages->*list).add(text, 0);
}

// The configuration's string lists and special programs, by the number setListValue gives
// them; 0 for the numbers that are no such list.
int configurationList(int32_t number) noexcept
{
    switch (number) {
    case 2: return 1;
    case 3: return 2;
    case 4:
    case 5:
    case 6:
    case 7: return number - 1;
    case 9: return 7;
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19: return number;
    case 22: return 20;
    default: return 0;
    }
}

void setKeywordExclusions(CfgStore &store, int32_t number, const StrStoreW &text)
{
    if (number == 20) {
        store.engineListText = text;
        return;
    }
    if (store.engineListText.isNotEmpty())
        store.engineListText << u",";
    store.engineListText << text;
}

// The separating space goes in only where neither side has one.
void appendToMessageText(MsgClass &message, const StrStoreW &text)
{
    const std::u16string_view own = message.text.view();
    const std::u16string_view added = text.view();
    if (!own.empty() && !added.empty() && own.back() != u' ' && added.front() != u' ')
        message.text << u" ";
    message.text << text;
}

} // namespace

int32_t setValueInt(InterpreterW &in, int32_t number, int32_t value)
{
    const CheckView engine = CheckView::of(in);
    switch (number) {
    case 1: return addConfigurationFlags(in, engine, value);
    case 5:
        if (MsgStoreW *messages = engine ? engine.store() : nullptr)
            messages->groupMasks.add(value, nullptr);
        return 0;
    case 50:
        if (CfgStore *store = programConfiguration(in); store && !store->skippedCategories.contains(value, nullptr))
            store->skippedCategories.add(value, nullptr);
        return 0;
    default: break;
    }
    if (!isEngineValueNumber(number))
        return -1;
    return engine ? setEngineValue(engine, number, value) : 0;
}

void addUsedClassOrId(InterpreterW &in, int32_t number, std::u16string_view text)
{
    const CheckView engine = CheckView::of(in);
    if (!engine)
        return;
    if (number == 23) {
        engine.addUsedClassNames(text);
        return;
    }
    if (number != 24)
        return;
    while (!text.empty() && cc::isHtmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cc::isHtmlSpace(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return;
    if (!engine.usedIds().isStringSet())
        engine.usedIds().setType(VariableStore::kSetCase);
    engine.usedIds().addStringToSet(text);
}

void setValueString(InterpreterW &in, int32_t number, const StrStoreW &text)
{
    const CheckView engine = CheckView::of(in);
    switch (number) {
    case 1:
        if (engine)
            engine.warning109Advice() = text;
        return;
    case 8:
        if (engine)
            addFilterEntry(engine, &MsgStoreW::categoryNames, text);
        return;
    case 12:
        if (engine)
            engine.styleProgramStrings().add(text, StringArrayStore::kAppend | StringArrayStore::kUnique);
        return;
    case 16:
        if (engine)
            addFilterEntry(engine, &MsgStoreW::categoryParts, text);
        return;
    case 20:
    case 21:
        if (CfgStore *store = programConfiguration(in))
            setKeywordExclusions(*store, number, text);
        return;
    case 23:
    case 24: addUsedClassOrId(in, number, text.view()); return;
    default: break;
    }
    const int list = configurationList(number);
    CfgStore *store = list ? programConfiguration(in) : nullptr;
    if (store)
        store->setListValue(list, text.getString());
}

void setValueStringEx(InterpreterW &in, int32_t number, int32_t a, int32_t b, const StrStoreW &text)
{
    if (number == 2) {
        const CheckView engine = CheckView::of(in);
        MsgStoreW *messages = engine ? engine.store() : nullptr;
        for (int32_t i = 0; messages && i < messages->count(); ++i)
            if (MsgClass *message = messages->at(i); message->msgId == b)
                appendToMessageText(*message, text);
        return;
    }
    CfgStore *store = programConfiguration(in);
    if (!store)
        return;
    if (number == 3) {
        // Flag 180 has a slot but no description to set.
        if ((a >= 1 && a <= 179) || (a >= 600 && a <= 659))
            store->setNumberedText(a, text.getString());
        return;
    }
    if (number != 1 || a != 1)
        return;
    // An id beyond the table's map names no item.
    const IntStoreW &ids = store->idMap[CfgStore::kAttributeValues];
    if (b < 0 || static_cast<uint32_t>(b) >= ids.count())
        return;
    // A changed text marks the store changed, which clears its name cache.
    store->SetTagStringStore(CfgStore::kAttributeValues, CfgStore::kById, b, 0, text.getString());
}

} // namespace vtl
