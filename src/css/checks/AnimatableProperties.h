// The property names that can be animated (generated from mdn-data).
#pragma once

#include <string_view>

namespace vtl {

// The name in lower case.
bool isAnimatablePropertyName(std::u16string_view lowerCaseName) noexcept;

} // namespace vtl
