// Small tests on an attribute value's text that the value types of the attribute check share.
// None posts anything; each answers one question about the text.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

// Bit 1 of the flags: the text must be exactly one character long.
constexpr uint32_t kSingleCharacter = 0x1;
// Output bit of isMathMLLengthText: a number without a unit.
constexpr uint32_t kMathMLNoUnit = 0x1;

// Letters, decimal digits, '-', '.', ':' and '_'; not empty.
bool isNameTokenText(std::u16string_view text, uint32_t flags) noexcept;
// Not empty, and none of the characters that end an unquoted value.
bool isValidUnquotedAttributeValue(std::u16string_view text, uint32_t flags) noexcept;
// '#', a letter, ..., '#' (a ColdFusion variable).
bool isHashDelimitedName(std::u16string_view text) noexcept;
// '+' or '-' and digits, not all zeros; with kSingleCharacter the number is below 7.
bool isExplicitlySignedInteger(std::u16string_view text, uint32_t flags) noexcept;
// "*", or digits that are not all zeros followed by '*'.
bool isRelativeLengthText(std::u16string_view text) noexcept;
// A named MathML space, or a number with an optional unit (kMathMLNoUnit when it has none).
bool isMathMLLengthText(std::u16string_view text, uint32_t *outFlags) noexcept;

} // namespace vtl
