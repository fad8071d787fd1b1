// The order of item names in a configuration table: the user-locale comparison that ignores
// case, fixed to one collator (root locale, secondary strength) so that a table sorted on one
// machine is sorted on every other.
#pragma once

#include <string_view>

namespace vtl {

// Negative when a orders before b, 0 when the collator takes them as equal, positive after.
int compareItemNames(std::u16string_view a, std::u16string_view b) noexcept;

} // namespace vtl
