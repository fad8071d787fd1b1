// Attach and detach when the loader maps and unmaps the shared library. Nothing refers to this
// file, so programs that link the engine's static archive (the tests) attach on their own.
#include "api/DllEntryPoint.h"
#include "api/ErrorReport.h"

#include <dlfcn.h>
#include <exception>

namespace {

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
}

__attribute__((destructor)) void onLibraryUnload()
{
    try {
        vtl::DllEntryPoint(ownBase(), vtl::DLL_PROCESS_DETACH, nullptr);
    } catch (...) {
        // Unloading goes on regardless.
    }
}

} // namespace
