// Custom element names and the kinds of content an element is.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class QzNodeClassW;
class StrStoreW;

// False with one text (code 2019052500) in the status when the name is no custom element name.
bool validateCustomElementName(std::u16string_view name, ErrorStoreW *status);
bool isFlowContent(QzNodeClassW *node);
// Which custom element names are phrasing content: none or the valid ones, as the engine's
// option says, or, where no engine decides, those starting "amp-".
enum class CustomElementNames : uint8_t { kNone, kValid, kAmp };
bool isPhrasingContent(QzNodeClassW *node, CustomElementNames customNames);
// The element names of flow and of phrasing content, by name alone (no attribute or ancestor
// conditions); exact case unless ignoreCase.
bool isFlowElementName(std::u16string_view name, bool ignoreCase);
bool isPhrasingElementName(std::u16string_view name, bool ignoreCase);
// Flags bit 1 and the attribute name when a tabindex made the node interactive.
bool isInteractiveContent(QzNodeClassW *node, uint32_t &flags, StrStoreW &attributeName);
bool isToleratedInteractiveContent(QzNodeClassW *node);
// Option kKnownLabelable: the name is known to be in the labelable list.
bool isLabelableElement(QzNodeClassW *node, uint32_t option);
constexpr uint32_t kKnownLabelable = 0x1;

} // namespace vtl
