// Arithmetic on colour values and the texts that suggest other spellings of a colour.
//
// A colour value is 0xRRGGBB (red in bits 16-23, green 8-15, blue 0-7); the top byte is ignored.
// Colour names and the full CSS syntax are recognised by the checkers, which pass values here.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vtl {

// One named colour of CSS.
struct ColourName {
    std::u16string_view name; // lower case, as CSS lists it
    std::u16string_view hex;  // "#RRGGBB", upper-case digits
    uint32_t value;           // 0xRRGGBB
};

// Asks for one colour text; the flags choose the form.
struct ColorTextRequest {
    static constexpr int32_t kLowerCase = 0x01;
    static constexpr int32_t kShortHex = 0x02;       // "#F00" when the colour allows it
    static constexpr int32_t kShortOrLongHex = 0x04; // with kShortHex: "#F00 or #FF0000"
    static constexpr int32_t kAllForms = 0x08;       // hsl (kWithHsl), rgb, long and short hex as a list
    static constexpr int32_t kRgb = 0x10;
    static constexpr int32_t kOnlyShortHex = 0x20; // nothing when the colour does not allow it
    static constexpr int32_t kWithHsl = 0x40;
    static constexpr int32_t kHsl = 0x80; // nothing without hasHsl

    int32_t flags = 0;
    uint32_t colour = 0;
    StrStoreW text;
    double hue = 0;        // degrees
    double saturation = 0; // percent
    double lightness = 0;  // percent
    bool hasHsl = false;
};

// (R * 299 + G * 587 + B * 114) / 1000, from 0 to 255.
float colorBrightness(uint32_t colour) noexcept;
// Sum of the channel differences, from 0 to 765.
int colorDifference(uint32_t first, uint32_t second) noexcept;
// The WCAG 2 contrast ratio, from 1 to 21.
float colorContrastRatio(uint32_t first, uint32_t second) noexcept;
// CSS hsl(): hue in degrees, saturation and lightness from 0 to 1.
uint32_t hslToRgb(double hue, double saturation, double lightness) noexcept;
// The digits after "#": count 3, 4, 6 or 8. False at the first unit that is not a hex digit;
// channels already read keep their values. Alpha is 1.0 without an alpha digit.
bool parseHexColorDigits(const char16_t *text, int count, int32_t &red, int32_t &green, int32_t &blue,
                         double &alpha) noexcept;
// Writes the colour text into the request's text and returns it.
StrStoreW &formatColorText(ColorTextRequest &request);
// The six-digit upper-case form "#RRGGBB".
StrStoreW &setColorHexText(StrStoreW &output, uint32_t colour);

// The 148 named colours of CSS Color 4 ("grey" spellings included), alphabetical.
std::span<const ColourName> cssColourNames() noexcept;
// The named colour that equals the name ignoring ASCII case; null when there is none.
const ColourName *findCssColourName(std::u16string_view name) noexcept;

} // namespace vtl
