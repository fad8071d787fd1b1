// Two text tests of the attribute-value checks that the compiled-in checks share: whether a
// crawler name addresses Google's crawler, and whether a script writes into the document.
#pragma once

#include <string_view>

namespace vtl {

// "googlebot", a name beginning with "googlebot-", "mediapartners-google", "adsbot-google" or
// "mediapartners", all ignoring case.
bool isGoogleCrawlerName(std::u16string_view name) noexcept;

// The script uses "document." and calls document.write() or document.writeln().
bool hasDocumentWrite(std::u16string_view script) noexcept;

} // namespace vtl
