// Texts as the CSS checker gets them from a document: with the location of every character.
#pragma once

#include "core/StrStoreEx.h"

#include <cstdint>
#include <string_view>

namespace vtl::test {

// A text located on the line from column 1, as the checker gets a document's lines.
inline StrStoreEx locatedText(std::u16string_view text, int32_t line = 1)
{
    StrStoreEx out;
    if (!text.empty())
        out.appendWithLocation(text.data(), text.data() + text.size() - 1, LocationRecord(-1, line, 1));
    else
        out.setLocationAt(new LocationRecord(-1, line, 1), 0);
    return out;
}

} // namespace vtl::test
