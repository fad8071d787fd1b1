// The library's entry point: the only place where the engine state and the handle table are
// made and destroyed. The loader calls it through the library's constructor and destructor.
#pragma once

#include <cstdint>

namespace vtl {

enum : uint32_t {
    DLL_PROCESS_DETACH = 0,
    DLL_PROCESS_ATTACH = 1,
    DLL_THREAD_ATTACH = 2,
    DLL_THREAD_DETACH = 3,
};

// Process attach: 1 when the state was built, 0 (nothing done) when it exists already.
// Thread notifications: 1. Process detach: stops and waits for link checks, frees every
// handle and the state; 1. Other reasons: 0.
// A process detach with reserved not null says that the process is ending, when the library's
// static objects may be gone already: only the private temporary folder is removed, and the
// memory is left to the system.
int DllEntryPoint(void *instance, uint32_t reason, void *reserved);

// The instance given at attach.
void *moduleInstance() noexcept;

// Whether an exit handler of watchProcessEnd (or one given noteProcessEnd) has run: the process
// is ending. A library linked at start-up runs its unload destructor at exit before the handlers
// registered while it loaded, but after those registered once the host's main has begun, so the
// first handle registers one.
bool processEnding() noexcept;
void noteProcessEnd() noexcept;
void watchProcessEnd() noexcept;

} // namespace vtl
