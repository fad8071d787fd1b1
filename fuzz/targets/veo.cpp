// The options export file (.veo), imported into a validator's options as `vantrel check
// --options` does.
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "api/ConfigClass.h"
#include "core/Utf.h"
#include "options/OptionsExport.h"

VANTREL_FUZZ_TARGET(veo)
{
    vtl::fuzz::startEngine();
    const std::string path = vtl::fuzz::writeInput("options.veo", data, size);
    vtl::ConfigClass options;
    vtl::ImportEngineOptionsFile(nullptr, vtl::fromUtf8(path).c_str(), &options,
                                 vtl::kImportSilent | vtl::kImportKeepMsgIdCfg);
    return 0;
}
