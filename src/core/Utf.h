// Conversions between UTF-16 and UTF-8 (file names, host text, stderr).
#pragma once

#include <string>
#include <string_view>

namespace vtl {

// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD.
std::u16string fromUtf8(std::string_view text);
// The length toUtf8 gives the text, in bytes.
int utf8Length(std::u16string_view text) noexcept;

} // namespace vtl
