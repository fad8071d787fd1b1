// The word sets that the checkers share: filled by the first test that reads them, read-only
// afterwards, emptied when the library is detached. Each test takes a wide text and gives false
// for none.
#pragma once

#include <string_view>

namespace vtl {

// Fills every set now; a second call before releaseWordSets, or one after a test filled them,
// raises "2018081400".
void buildWordSets();
// Empties the sets (library detach), so that a later attach may fill them again.
void releaseWordSets() noexcept;

// The text, lower-cased, is a known top-level domain (the ASCII form of internationalised ones).
bool isKnownTopLevelDomain(std::u16string_view text);
// The text, lower-cased, is a known CSS property or descriptor name (vendor-prefixed ones as listed).
bool isCssPropertyName(std::u16string_view text);
// The text, lower-cased, is a known name of a "meta" element (the list's names lower-cased too).
bool isKnownMetaName(std::u16string_view text);
// The text is a DOM property, method, event-handler or node-constant name, in its exact case.
bool isDomPropertyName(std::u16string_view text);

} // namespace vtl
