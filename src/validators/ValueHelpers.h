// Small text helpers that the value validators share.
#pragma once

#include <string_view>

namespace vtl {

// The text holds a template placeholder: "{name}" or "«name»", the name of letters, digits and
// "_" after an optional "#" (it may be empty). "{ImageRoot...}" alone is none: the scan goes on
// after it.
bool hasTemplatePlaceholder(std::u16string_view text);

} // namespace vtl
