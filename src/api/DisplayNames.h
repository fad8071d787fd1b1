// The display names that the engine gives the host for message types, message sources and job
// types.
#pragma once

#include <cstdint>
#include <string>

namespace vtl {

// "Error", "Warning", "Comment", "Message", "Default" for 1 to 5; null for any other number.
const char16_t *messageTypeName(int32_t type) noexcept;
// "[CSS]" for bit 0x1, then "[ACCESSIBILITY]" for bit 0x2; empty for neither.
std::u16string messagePrefixes(uint32_t bits);
// The name of a job type; "(not available or unknown jobtype)" for a number that names none.
const char16_t *jobTypeName(int32_t jobType) noexcept;
// The source that the first group bit found names (CSS, Accessibility, JavaScript Lint, HTML
// Tidy, PHP, Nsgmls, JSLint, XML, JSHint, in that order); empty for none of them.
const char16_t *messageSourceName(uint32_t groupBits) noexcept;

} // namespace vtl
