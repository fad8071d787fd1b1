// A function of a library opened with dlopen, taken into a typed slot.
#pragma once

#include <dlfcn.h>

namespace vtl {

// False, and the slot null, when the library has no such symbol.
template <class F>
bool bindSymbol(void *library, const char *name, F &slot) noexcept
{
    slot = reinterpret_cast<F>(::dlsym(library, name));
    return slot != nullptr;
}

} // namespace vtl
