#include "api/ConfigLoadEngine.h"

#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "builtins/ValidatorBuiltins.h"
#include "vantrel/vtl.h"

namespace vtl {

const BuiltinTable *ConfigLoadEngine::validatorBuiltins() const
{
    return &validatorBuiltinTable();
}

int32_t ConfigLoadEngine::optionFlag(int32_t handle, int32_t group, uint32_t mask) const
{
    return VTLGetFlag(handle, group, mask);
}

std::unique_ptr<InterpreterEngine> makeConfigLoadEngine(CfgStore &, int32_t handleIndex)
{
    auto *validator = static_cast<ConfigClass *>(findHandle(handleIndex, ValidatorBaseClass::kValidator));
    return std::make_unique<ConfigLoadEngine>(handleIndex, validator);
}

} // namespace vtl
