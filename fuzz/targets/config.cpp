// The binary configuration file, loaded into a validator's store as `vantrel check --config`
// loads it: the tables, the upgrade of older versions, and the load events its programs hold.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "core/StrStoreW.h"
#include "core/Utf.h"

VANTREL_FUZZ_TARGET(config)
{
    vtl::fuzz::startEngine();
    const std::string path = vtl::fuzz::writeInput("fuzz.cfg", data, size);
    vtl::ConfigClass validator;
    validator.ensureCfgStore();
    int32_t output = 0;
    validator.cfgStore->loadFile(vtl::fromUtf8(path), vtl::StrStoreW(), vtl::StrStoreW(), validator.handleIndex,
                                 output);
    return 0;
}
