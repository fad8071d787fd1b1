// The fixed lists behind the word sets (WordSets.h).
#pragma once

#include <cstddef>
#include <string_view>

namespace vtl::wordlists {

extern const std::u16string_view kTopLevelDomains[];
extern const size_t kTopLevelDomainCount;
extern const std::u16string_view kCssPropertyNames[];
extern const size_t kCssPropertyNameCount;

} // namespace vtl::wordlists
