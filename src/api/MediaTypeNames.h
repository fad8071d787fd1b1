// Media types named by fixed lists: the JavaScript types, and the types whose documents are read
// as text. The host's questions about media types and the validator's name questions share them.
#pragma once

#include <string_view>

namespace vtl {

// One of the sixteen JavaScript media types, ignoring case.
bool isJavaScriptMediaTypeName(std::u16string_view type);
// Not empty, and either outside the binary families (application/, audio/, image/, multipart/,
// text/vbscript, video/) or a JavaScript type, an XML type ("+xml") or text/xml,
// application/xml or application/json.
bool isReadableMediaTypeName(std::u16string_view type);

} // namespace vtl
