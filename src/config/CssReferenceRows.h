// The built-in rows of the CSS reference table, written by scripts/gen/cssReference.mjs into
// config/generated/CssReferenceRows.cpp. Constant data: nothing runs to make it.
#pragma once

#include <cstdint>

namespace vtl {

// How the table makes an entry of a row.
enum class CssRowMaker : uint8_t {
    kLevel = 0,       // the CSS 2.1, CSS3 and CSS4 value texts
    kFunction = 1,    // a function with one syntax record
    kObsolete = 2,    // an obsolete name with one syntax record
    kProprietary = 3, // a non-standard name with its values
    kDirect = 4,      // syntax records (a module each) and whatever texts the row has
};

struct CssReferenceRow {
    const char16_t *name;
    uint32_t flags;
    uint8_t kind;
    uint8_t maker;
    // Index into kCssModuleNames of the first and second syntax record's module; 0 for none.
    uint8_t module1;
    uint8_t module2;
    const char16_t *css21;
    const char16_t *css3;
    const char16_t *css4;
    const char16_t *syntax1;
    const char16_t *syntax2;
    const char16_t *proprietaryValues;
    const char16_t *description;
    const char16_t *note;
};

inline constexpr int kCssReferenceRowCount = 718;
// The rows before the functions, which are added on first use.
inline constexpr int kCssReferenceBuiltInCount = 656;
inline constexpr int kCssModuleNameCount = 24;

// Slot 0 is null ("no module").
extern const char16_t *const kCssModuleNames[kCssModuleNameCount + 1];
extern const CssReferenceRow kCssReferenceRows[kCssReferenceRowCount];

} // namespace vtl
