// Look-ups in the short fixed lists of names that the value checks keep as static arrays.
#pragma once

#include "core/CharClass.h"

#include <cstddef>
#include <string_view>

namespace vtl {

// The entry equal to the name ignoring ASCII case, or null.
template <size_t N>
constexpr const std::u16string_view *findNameNoCase(const std::u16string_view (&list)[N],
                                                    std::u16string_view name) noexcept
{
    for (const std::u16string_view &entry : list)
        if (cc::equalsNoCase(entry, name))
            return &entry;
    return nullptr;
}

template <size_t N>
constexpr bool inListNoCase(const std::u16string_view (&list)[N], std::u16string_view name) noexcept
{
    return findNameNoCase(list, name) != nullptr;
}

} // namespace vtl
