// Helpers shared by the renderers, the exports and the reports.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

// Flags of StrStoreW::setHtmlEscaped used here.
namespace escape {
// & < > and the double quote.
constexpr uint32_t kQuotes = 0;
// & < > only.
constexpr uint32_t kPlain = 0x4;
// & < and the double quote: attribute values of the XML writer.
constexpr uint32_t kXmlAttribute = 0x2 | 0x8;
} // namespace escape

// The text with every line end (CR, LF, CR LF, LF CR) replaced by one space.
std::u16string toSingleLine(std::u16string_view text);

// XML text laid out as the node-tree writer does at depth 0: a new line indented one space per
// level (nothing before the first element), and attributes with escaped values.
void xmlStartLine(StrStoreW &xml, int depth);
void xmlAttribute(StrStoreW &xml, std::u16string_view name, std::u16string_view value);
void xmlAttribute(StrStoreW &xml, std::u16string_view name, int32_t value);

} // namespace vtl
