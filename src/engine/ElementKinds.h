// What kind of content an element of the element tree is, in the sense of the HTML content
// models: flow, phrasing, interactive, tolerated inside interactive content, labelable.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class QzNodeClassW;
class ValEngineClass;

// Bit of isInteractiveContent's flags: only a tabindex attribute made the node interactive.
inline constexpr uint32_t kInteractiveByTabindex = 0x1;

bool isFlowContent(QzNodeClassW &node);
// With an engine, a valid custom element name counts when the engine checks custom elements;
// without one, "amp-" names count.
bool isPhrasingContent(QzNodeClassW &node, const ValEngineClass *engine = nullptr);
// flags gets kInteractiveByTabindex and attribute the name of the attribute that decided, when
// an attribute did.
bool isInteractiveContent(QzNodeClassW &node, uint32_t *flags = nullptr, StrStoreW *attribute = nullptr);
bool isToleratedInteractiveContent(QzNodeClassW &node);
// Option bit 1: the caller knows the name is in the labelable list.
bool isLabelableElement(QzNodeClassW &node, uint32_t option = 0);

} // namespace vtl
