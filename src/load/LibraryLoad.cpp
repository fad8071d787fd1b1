// Attach and detach when the loader maps and unmaps the shared library: the attach installs the
// services of every folder, the dialog layer's last, so this sits above them all. It goes into
// the shared libraries only; programs that link the engine's objects (the tests) attach on their
// own.
//
// The load constructor may run before or after the other objects' static initialisers, as the
// link order decides; what attach and detach use is therefore constant-initialised or made on
// first use. The unload destructor runs before the library's static destructors when the host
// unloads the library (dlclose), and when a program linked with it exits (before those of the
// objects made at load, at least). When a program that loaded it with dlopen exits without
// unloading it, the destructor runs after them all: the exit handler registered at load has run
// by then and tells detach to free nothing. A program linked with it gets the same from the
// handler its first handle registers (watchProcessEnd), which runs before the destructor.
#include "api/DllEntryPoint.h"
#include "api/ErrorReport.h"
#include "ui/UiServices.h"

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>
#include <link.h>
#include <unicode/ucnv.h>

namespace {

void *ownBase() noexcept
{
    Dl_info info{};
    return ::dladdr(reinterpret_cast<void *>(&ownBase), &info) ? info.dli_fbase : nullptr;
}

struct ObjectSearch {
    uintptr_t address;
    const char *file;
};

int findObjectHolding(dl_phdr_info *info, size_t, void *data) noexcept
{
    auto *search = static_cast<ObjectSearch *>(data);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[i];
        const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (segment.p_type == PT_LOAD && search->address - start < segment.p_memsz) {
            search->file = info->dlpi_name;
            return 1;
        }
    }
    return 0;
}

// Marks the library that holds the function to stay loaded for the life of the process. Found by
// its segments: dladdr would also search its symbols for the nearest one, and ICU's thousands
// cost more than the rest of the attach.
void keepLoaded(void *function) noexcept
{
    ObjectSearch search{reinterpret_cast<uintptr_t>(function), nullptr};
    if (::dl_iterate_phdr(findObjectHolding, &search) && search.file && *search.file)
        ::dlopen(search.file, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

__attribute__((constructor)) void onLibraryLoad()
{
    // ICU keeps its caches until it is told that nothing in the process uses it any more, which
    // a library cannot know; unloaded with this library, ICU would lose them at every unload.
    // Its collation and dates library, loaded when first needed, is kept by its own loader.
    keepLoaded(reinterpret_cast<void *>(&ucnv_open));
    try {
        vtl::DllEntryPoint(ownBase(), vtl::DLL_PROCESS_ATTACH, nullptr);
        vtl::installUiServices();
    } catch (const std::exception &e) {
        vtl::reportException(-1, u"DllEntryPoint", &e);
    } catch (...) {
        vtl::reportException(-1, u"DllEntryPoint", nullptr);
    }
    // Runs with the static destructors of this load, at exit or unload, whichever comes first.
    std::atexit(vtl::noteProcessEnd);
}

__attribute__((destructor)) void onLibraryUnload()
{
    try {
        void *ending = vtl::processEnding() ? reinterpret_cast<void *>(1) : nullptr;
        vtl::DllEntryPoint(ownBase(), vtl::DLL_PROCESS_DETACH, ending);
    } catch (...) {
        // Unloading goes on regardless.
    }
}

} // namespace
