#include "messages/MsgEngine.h"

#include "vantrel/vtl.h"

namespace vtl {

bool MsgEngineBase::validatorFlag(int32_t group, uint32_t mask) const
{
    return validatorHandle >= 0 && VTLGetFlag(validatorHandle, group, mask) != 0;
}

int32_t MsgEngineBase::validatorInteger(int32_t id) const
{
    return validatorHandle >= 0 ? VTLGetIntegerEZ(validatorHandle, id) : 0;
}

} // namespace vtl
