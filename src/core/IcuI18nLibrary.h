// ICU's internationalisation library (collation and dates), loaded on first use rather than
// linked: linked, its relocations and pages cost every start of every host, and a plain check
// needs neither. The table holds the C functions the engine calls; the library stays loaded for
// the life of the process, as ICU's caches expect.
#pragma once

#include <unicode/ucol.h>
#include <unicode/udat.h>

namespace vtl {

struct IcuI18nLibrary {
    decltype(&::ucol_open) ucolOpen;
    decltype(&::ucol_setStrength) ucolSetStrength;
    decltype(&::ucol_strcoll) ucolStrcoll;
    decltype(&::ucol_close) ucolClose;
    decltype(&::udat_open) udatOpen;
    decltype(&::udat_close) udatClose;
    decltype(&::udat_toPattern) udatToPattern;
    decltype(&::udat_countSymbols) udatCountSymbols;
    decltype(&::udat_getSymbols) udatGetSymbols;
    decltype(&::udat_format) udatFormat;
};

// The functions, or null when the library or one of them cannot be found. Loaded once.
const IcuI18nLibrary *icuI18nLibrary() noexcept;

} // namespace vtl
