// The parts of the validator handle that reach its configuration store. The store itself
// comes with the configuration subsystem; until then a validator never has one, and these
// answer as for a handle without a store.
#include "api/ConfigClass.h"

#include "api/EngineGlobalsClass.h"

namespace vtl {

void ConfigClass::ensureCfgStore()
{
    // Made here from the handle and lentString once the store exists.
}

void ConfigClass::dropCfgStore() noexcept
{
    if (!cfgStore)
        return;
    if (currentCfgStore == cfgStore)
        currentCfgStore = nullptr;
    cfgStore = nullptr;
}

bool ConfigClass::cfgStoreInteger(int32_t, int32_t &)
{
    return false;
}

void ConfigClass::addCfgStoreFlags(int32_t)
{
}

const char16_t *ConfigClass::cfgStoreString1()
{
    ensureCfgStore();
    return u"";
}

} // namespace vtl
