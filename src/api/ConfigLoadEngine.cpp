#include "api/ConfigLoadEngine.h"

#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "builtins/ValidatorBuiltins.h"

namespace vtl {

const BuiltinTable *ConfigLoadEngine::validatorBuiltins() const
{
    return &validatorBuiltinTable();
}

OptionSet *ConfigLoadEngine::validatorObject() const
{
    return validator_;
}

int32_t ConfigLoadEngine::optionFlag(int32_t handle, int32_t group, uint32_t mask) const
{
    // Another handle, or a load without a validator, answers as the getter's bad handle (-2).
    if (!validator_ || handle != handleIndex_)
        return -2;
    return validator_->flagValue(group, mask);
}

std::unique_ptr<InterpreterEngine> makeConfigLoadEngine(CfgStore &, int32_t handleIndex)
{
    auto *validator = static_cast<ConfigClass *>(findHandle(handleIndex, ValidatorBaseClass::kValidator));
    return std::make_unique<ConfigLoadEngine>(handleIndex, validator);
}

} // namespace vtl
