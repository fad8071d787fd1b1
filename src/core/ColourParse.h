// Colour names and written colours of documents: the #rgb and #rrggbb forms and the named colours
// of CSS, read into 0xRRGGBB; and the name lists the colour checks classify a keyword by.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

// 0xRRGGBB for "#rgb", "#rrggbb" (leading white space and extra '#' allowed) or a CSS colour
// name (any case); -1 for anything else, a null or an empty text.
int32_t parseColorToRGB(const char16_t *text) noexcept;

// The 16 colour names of HTML 4.01, any case.
bool isBasicColourName(std::u16string_view name) noexcept;
// The 147 colour keywords of CSS3 (rebeccapurple is not one), any case.
bool isColorKeyword(std::u16string_view name) noexcept;
// The names that are colours only since CSS4 (rebeccapurple), any case.
bool isCss4OnlyColourName(std::u16string_view name) noexcept;
// The preferred mixed-case spelling of a CSS2 system colour; null for any other name.
const char16_t *findSystemColourName(std::u16string_view name) noexcept;

} // namespace vtl
