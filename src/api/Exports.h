// Internal functions of the exported families that the engine calls but the host does not.
#pragma once

#include <cstdint>

namespace vtl {

class ConfigClass;

// Operation bit 1 copies the options of the source validator into the target validator;
// 0 done (or nothing asked), -1 when either handle is not a validator.
int32_t VTLHandleOperation(int32_t source, int32_t target, uint32_t operation) noexcept;

// A private copy of a validator's options for one job: a new validator handle that never
// becomes the default validator, holding the source's options. The handle and its object, or
// a reported failure code (the object then null). A failed copy is reported; the handle stays.
int32_t makeWorkingOptions(const ConfigClass &source, ConfigClass *&copy) noexcept;
// Frees a handle as VTLFreeHandle does.
void releaseHandle(int32_t handle) noexcept;

} // namespace vtl
