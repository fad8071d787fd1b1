#include "messages/MsgEngine.h"

#include "options/OptionSet.h"

namespace vtl {

namespace {

// What the handle getters answer for a handle number that names no validator.
constexpr int32_t kBadHandle = -2;

} // namespace

bool MsgEngineBase::validatorFlag(int32_t group, uint32_t mask) const
{
    if (validatorHandle < 0)
        return false;
    // Without options the getter's bad-handle code answers, which reads as set.
    return !validatorOptions || validatorOptions->flagValue(group, mask) != 0;
}

int32_t MsgEngineBase::validatorInteger(int32_t id) const
{
    if (validatorHandle < 0)
        return 0;
    if (!validatorOptions)
        return kBadHandle;
    int32_t value = -1;
    return validatorOptions->integerValue(id, value) ? value : OptionSet::kBadFlagId;
}

} // namespace vtl
