// The parts of the validator handle that reach its configuration store.
#include "api/ConfigClass.h"

#include "api/ConfigLoadEngine.h"
#include "api/EngineGlobalsClass.h"
#include "config/CfgStore.h"
#include "vantrel/vtl.h"

namespace vtl {

int compareAttributeIds(int32_t a, int32_t b)
{
    // The store that is ordering its own lists wins over the current one, so a store that is
    // not current never orders by another store's IDs.
    const CfgStore *store = CfgStore::orderingStore();
    if (!store)
        store = currentCfgStore;
    if (!store)
        throw Exception(u"int &IntStoreW::operator[]: bad index");
    const IntStoreW &map = store->idMap[CfgStore::kAttributes];
    return map[a] - map[b];
}

void ConfigClass::ensureCfgStore()
{
    if (cfgStore)
        return;
    // The load events of every store run for the handle that loads it.
    CfgStore::setLoadEngineMaker(&makeConfigLoadEngine);
    cfgStore = new CfgStore(&compareAttributeIds, &lentString);
}

void ConfigClass::dropCfgStore() noexcept
{
    if (!cfgStore)
        return;
    if (currentCfgStore == cfgStore)
        currentCfgStore = nullptr;
    delete cfgStore;
    cfgStore = nullptr;
}

bool ConfigClass::cfgStoreInteger(int32_t id, int32_t &value)
{
    if (!cfgStore)
        return false;
    if (id == VTL_VI_CONFIGURATION_OPTIONS)
        value = static_cast<int32_t>(cfgStore->optionWord);
    else
        value = static_cast<int32_t>(cfgStore->programList1.inarray);
    return true;
}

void ConfigClass::addCfgStoreFlags(int32_t value)
{
    if (cfgStore)
        cfgStore->addConfigFlags(2, static_cast<uint32_t>(value));
}

const char16_t *ConfigClass::cfgStoreString1()
{
    ensureCfgStore();
    return cfgStore->configString[1].getString();
}

} // namespace vtl
