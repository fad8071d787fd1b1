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

// The rows' texts, each ended by a zero: the rows hold offsets into this block, where pointers
// would be written by the dynamic loader into private pages at every load.
extern const char16_t kCssReferenceTexts[];
// The offset of a text the row does not have.
inline constexpr uint32_t kCssNoText = UINT32_MAX;

// The text at an offset of a row; null for kCssNoText.
inline const char16_t *cssReferenceText(uint32_t at) noexcept
{
    return at == kCssNoText ? nullptr : kCssReferenceTexts + at;
}

// The texts of a row are offsets, read with cssReferenceText.
struct CssReferenceRow {
    uint32_t name;
    uint32_t flags;
    uint8_t kind;
    uint8_t maker;
    // Index into kCssModuleNames of the first and second syntax record's module; 0 for none.
    uint8_t module1;
    uint8_t module2;
    uint32_t css21;
    uint32_t css3;
    uint32_t css4;
    uint32_t syntax1;
    uint32_t syntax2;
    uint32_t proprietaryValues;
    uint32_t description;
    uint32_t note;
};

inline constexpr int kCssReferenceRowCount = 718;
// The rows before the functions, which are added on first use.
inline constexpr int kCssReferenceBuiltInCount = 656;
inline constexpr int kCssModuleNameCount = 24;

// Slot 0 is null ("no module").
extern const char16_t *const kCssModuleNames[kCssModuleNameCount + 1];
extern const CssReferenceRow kCssReferenceRows[kCssReferenceRowCount];

} // namespace vtl
