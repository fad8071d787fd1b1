// Attach and detach when the loader maps and unmaps the shared library. Nothing refers to this
// file, so programs that link the engine's static archive (the tests) attach on their own.
//
// The load constructor may run before or after the other objects' static initialisers, as the
// link order decides; what attach and detach use is therefore constant-initialised or made on
// first use. The unload destructor runs before the library's static destructors when the host
// unloads the library (dlclose), and when a program linked with it exits (before those of the
// objects made at load, at least). When a program that loaded it with dlopen exits without
// unloading it, the destructor runs after them all: the exit handler registered at load has run
// by then and tells detach to free nothing.
#include "api/DllEntryPoint.h"
#include "api/ErrorReport.h"

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>

namespace {

constinit std::atomic<bool> g_processEnding{false};

void noteProcessEnd()
{
    g_processEnding.store(true);
}

void *ownBase() noexcept
{
    Dl_info info{};
    return ::dladdr(reinterpret_cast<void *>(&ownBase), &info) ? info.dli_fbase : nullptr;
}

__attribute__((constructor)) void onLibraryLoad()
{
    try {
        vtl::DllEntryPoint(ownBase(), vtl::DLL_PROCESS_ATTACH, nullptr);
    } catch (const std::exception &e) {
        vtl::reportException(-1, u"DllEntryPoint", &e);
    } catch (...) {
        vtl::reportException(-1, u"DllEntryPoint", nullptr);
    }
    // Runs with the static destructors of this load, at exit or unload, whichever comes first.
    std::atexit(noteProcessEnd);
}

__attribute__((destructor)) void onLibraryUnload()
{
    try {
        void *ending = g_processEnding.load() ? reinterpret_cast<void *>(1) : nullptr;
        vtl::DllEntryPoint(ownBase(), vtl::DLL_PROCESS_DETACH, ending);
    } catch (...) {
        // Unloading goes on regardless.
    }
}

} // namespace
