// The run time's case-insensitive order of texts, which sorted lists of names and words share.
#pragma once

#include <string_view>

namespace vtl {

// ASCII letters folded to lower case, units compared unsigned, a shorter text first.
int compareTextsNoCase(std::u16string_view a, std::u16string_view b) noexcept;

} // namespace vtl
