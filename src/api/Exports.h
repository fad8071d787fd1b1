// Internal functions of the exported families that the engine calls but the host does not.
#pragma once

#include <cstdint>

namespace vtl {

// Operation bit 1 copies the options of the source validator into the target validator;
// 0 done (or nothing asked), -1 when either handle is not a validator.
int32_t VTLHandleOperation(int32_t source, int32_t target, uint32_t operation) noexcept;

} // namespace vtl
