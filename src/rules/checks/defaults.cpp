// Checks 256, 257 and 258: a configuration's load events install the built-in default programs,
// the recognised DOCTYPE declarations and the descriptions of the program flags.
#include "rules/NativeChecks.h"

#include "config/CfgStore.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "options/OptionSet.h"
#include "rules/RunProgram.h"

namespace vtl {

namespace {

// The store of the value programs and flag descriptions: the interpreter's own while a
// configuration loads, else the store of the engine it runs for.
CfgStore *loadOrEngineStore(const InterpreterW &in) noexcept
{
    if (in.programType & progtype::kConfigurationLoad)
        return in.configStore;
    return in.engine ? in.engine->configurationStore() : nullptr;
}

bool groupWanted(int32_t flag, const void *validator)
{
    return !validator || static_cast<const OptionSet *>(validator)->validator.isProgramFlagSet(flag);
}

} // namespace

void installLoadDefaults(InterpreterW &interpreter, int32_t number)
{
    if (CfgStore *values = loadOrEngineStore(interpreter))
        values->installValuePrograms();
    CfgStore *own = interpreter.configStore;
    if (!own)
        return;
    own->installDefaultPrograms(number == 256);
    own->appendDoctypeLists(&groupWanted, interpreter.validatorObject);
}

void installFlagDescriptionTexts(InterpreterW &interpreter)
{
    if (CfgStore *store = loadOrEngineStore(interpreter))
        store->installFlagDescriptions();
}

} // namespace vtl
