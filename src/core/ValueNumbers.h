// Readers for the numbers and placeholders of attribute values that several checkers share: one
// decimal number, a list of numbers, and the template placeholders of templated documents.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

// Options of parseNumberAsDouble.
namespace numread {
constexpr uint32_t kWholeText = 0x1;
constexpr uint32_t kTrailingSpace = 0x2;
} // namespace numread

// 1 when a decimal number was read (with kWholeText: and the text ends there), else 0. A '-' is
// accepted, a '+' is not; an exponent may follow. `end` gets the first character not consumed.
int parseNumberAsDouble(double *value, const char16_t *text, uint32_t options, const char16_t **end = nullptr);

// The count of the numbers read, separated by white space and/or one ','. The cursor is left on
// the first character not read (on a trailing ',' that no number follows).
int parseNumberList(const char16_t *&cursor);

// A name between "{" and "}" or "«" and "»" (an optional '#' first); "{ImageRoot}" is passed over.
bool hasTemplatePlaceholder(std::u16string_view text) noexcept;

} // namespace vtl
