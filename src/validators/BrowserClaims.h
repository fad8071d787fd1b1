// The findings that make a claim about browsers, by message id: which feature each one is about
// and what it claims. A claim is made only where the browsers of today bear it out
// (BrowserSupport.h); a note whose only subjects are retired browsers (Internet Explorer, legacy
// Edge, Netscape, Presto Opera, Opera Mini) or old releases of today's is not made at all.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl::browsers {

// Whether the finding of this id and text may be posted: true for every id that makes no claim.
bool claimHoldsToday(int32_t msgId, std::u16string_view text) noexcept;

// The feature key of a claim's row with "{}" replaced by the subject the text quotes first, "{2}"
// by the second (its name in lower case, without leading colons or "@" and without an argument
// list); empty when it does not fit or the text quotes too little. Exposed for the tests.
std::u16string_view claimKey(char16_t (&buffer)[128], std::u16string_view pattern, std::u16string_view text) noexcept;

// Every key of the claims table that names no row of the support table (for the tests).
int missingClaimKeys(void (*report)(int32_t msgId, std::u16string_view key)) noexcept;

} // namespace vtl::browsers
