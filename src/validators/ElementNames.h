// Element-name predicates that checks of different layers share.
#pragma once

#include <string_view>

namespace vtl {

// One of the 83 element names of XHTML 1.1, compared case-sensitively.
bool isXhtml11ElementName(std::u16string_view name) noexcept;

} // namespace vtl
