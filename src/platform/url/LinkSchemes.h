// The URL schemes that make a text a link where links are recognised by their beginning alone:
// lines of a link list, option values of documents, programs' scheme tests.
#pragma once

#include <string_view>

namespace vtl {

// http:, https:, mailto:, ftp:, mms:, rtsp:, telnet: and gopher:, ended by an empty text.
extern const char16_t *const kLinkSchemes[];

// The text begins with one of the schemes, ignoring case (white space before it counts).
bool startsWithLinkScheme(std::u16string_view text) noexcept;

} // namespace vtl
