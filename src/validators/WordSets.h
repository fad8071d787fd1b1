// The word sets that the checkers share: filled once while the library is attached, read-only
// afterwards, emptied when it is detached. Each test takes a wide text and gives false for none.
#pragma once

#include <string_view>

namespace vtl {

// Fills every set; a second call before releaseWordSets raises "2018081400".
void buildWordSets();
// Empties the sets (library detach), so that a later attach may fill them again.
void releaseWordSets() noexcept;

// The text, lower-cased, is a known top-level domain (the ASCII form of internationalised ones).
bool isKnownTopLevelDomain(std::u16string_view text);
// The text, lower-cased, is a known CSS property or descriptor name (vendor-prefixed ones as listed).
bool isCssPropertyName(std::u16string_view text);

} // namespace vtl
