// What a message quotes of an input. Findings name what they are about, and that may be megabytes
// long: an input of up to kQuotedWhole units is quoted as it is, a longer one by its first
// kQuotedHead units and "...", kQuotedWhole units in all. Messages that quote input take it
// through here.
#pragma once

#include <cstddef>
#include <string_view>

namespace vtl {

class StrStoreW;

inline constexpr size_t kQuotedWhole = 128;
inline constexpr size_t kQuotedHead = kQuotedWhole - 3;

// The part of the text a message quotes; cut tells whether "..." must follow it. A cut never
// parts a surrogate pair.
std::u16string_view quotedPart(std::u16string_view text, bool &cut) noexcept;
// Appends what a message quotes of the text.
StrStoreW &appendExcerpt(StrStoreW &out, std::u16string_view text);

} // namespace vtl
