#include "core/IcuI18nLibrary.h"

#include "core/DynamicSymbol.h"

#include <dlfcn.h>

// ICU's functions carry its version in their names (ucol_open is a macro for ucol_open_72): the
// text of the expanded macro is the symbol to look up.
#define VTL_ICU_TEXT(x) #x
#define VTL_ICU_SYMBOL(name) VTL_ICU_TEXT(name)

namespace vtl {

namespace {

const IcuI18nLibrary *loadIcuI18n() noexcept
{
    static IcuI18nLibrary table;
    // The library of the headers we were built with; never closed, so the handle is not kept.
    void *library =
        ::dlopen("libicui18n.so." VTL_ICU_SYMBOL(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        return nullptr;
    IcuI18nLibrary &t = table;
    const bool complete = bindSymbol(library, VTL_ICU_SYMBOL(ucol_open), t.ucolOpen) &&
                          bindSymbol(library, VTL_ICU_SYMBOL(ucol_setStrength), t.ucolSetStrength) &&
                          bindSymbol(library, VTL_ICU_SYMBOL(ucol_strcoll), t.ucolStrcoll) &&
                          bindSymbol(library, VTL_ICU_SYMBOL(ucol_close), t.ucolClose) &&
                          bindSymbol(library, VTL_ICU_SYMBOL(udat_open), t.udatOpen) &&
                          bindSymbol(library, VTL_ICU_SYMBOL(udat_close), t.udatClose) &&
                          bindSymbol(library, VTL_ICU_SYMBOL(udat_toPattern), t.udatToPattern) &&
                          bindSymbol(library, VTL_ICU_SYMBOL(udat_countSymbols), t.udatCountSymbols) &&
                          bindSymbol(library, VTL_ICU_SYMBOL(udat_getSymbols), t.udatGetSymbols) &&
                          bindSymbol(library, VTL_ICU_SYMBOL(udat_format), t.udatFormat);
    return complete ? &table : nullptr;
}

} // namespace

const IcuI18nLibrary *icuI18nLibrary() noexcept
{
    static const IcuI18nLibrary *const loaded = loadIcuI18n();
    return loaded;
}

} // namespace vtl
