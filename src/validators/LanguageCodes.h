// Language codes of lang, hreflang and similar attributes: the two-letter codes of ISO 639-1 and
// the three-letter identifiers of ISO 639-3, and the advice for a code that is none of them.
#pragma once

#include "core/StrStoreW.h"

#include <string_view>

namespace vtl {

// Whole text, ignoring ASCII case.
bool isTwoLetterLanguageCode(std::u16string_view code) noexcept;
bool isThreeLetterLanguageCode(std::u16string_view code) noexcept;

// "x-" and "i-" forms, or a known code alone or followed by "-" and something more (what follows
// is not examined). A text that fails gets its advice in advice when one is given.
bool isLanguageCodeAcceptable(std::u16string_view text, StrStoreW *advice);

} // namespace vtl
