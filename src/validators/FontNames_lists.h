// The fixed lists behind the font-name sets (FontNames.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace vtl::wordlists {

extern const std::u16string_view kCursiveFontNames[];
extern const size_t kCursiveFontNameCount;
extern const std::u16string_view kOtherKnownFontNames[];
extern const size_t kOtherKnownFontNameCount;
extern const std::u16string_view kSerifFontNames[];
extern const size_t kSerifFontNameCount;
extern const std::u16string_view kSansSerifFontNames[];
extern const size_t kSansSerifFontNameCount;

} // namespace vtl::wordlists
