// Internal functions of the exported families that the host does not call.
#pragma once

#include <cstdint>

namespace vtl {

// Operation bit 1 copies the options of the source validator into the target validator;
// 0 done (or nothing asked), -1 when either handle is not a validator.
int32_t handleOperation(int32_t source, int32_t target, uint32_t operation) noexcept;

// What VTLGetNewHandle does, for the library's own new handles: the handle, or the reported
// failure's code.
int32_t makeNewHandle(int32_t flags) noexcept;
// What VTLFreeHandle does for one handle.
int32_t freeHandle(int32_t handle) noexcept;
// What VTLHTMLConfiguration does: its mode bits run on a validator handle, failures reported
// under the export's name.
int32_t runHandleConfiguration(void *window, int32_t handle, uint32_t flags) noexcept;

// Lets the folders below reach validator handles through their services: making and freeing
// a job's working options, and the HTTP settings that the proxy set-up of a request reads.
void installValidatorHandleServices() noexcept;
// Frees the working copy of options kept for the next job; the engine does so as it goes.
void releaseSpareWorkingOptions() noexcept;

} // namespace vtl
