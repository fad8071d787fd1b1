// What kind of thing an element of the document's element tree is in the HTML content models
// (flow, phrasing, interactive, labelable), and whether a name is an acceptable custom element
// name. Tag and attribute names are compared ignoring case.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class QzNodeClassW;
class StrStoreW;

// False with one reason (code 2019052500) added to the status when given.
bool validateCustomElementName(std::u16string_view name, ErrorStoreW *status);

bool isFlowContent(const QzNodeClassW &node);

// How a checker that runs for a document treats names outside the phrasing list: custom element
// names count when its option says so. Without one, "amp-" names count.
enum class CustomElementNames { NoDocument, NotAccepted, Accepted };
bool isPhrasingContent(const QzNodeClassW &node, CustomElementNames custom);

// Out flag bit 1: interactive only through a tabindex attribute. attribute gets the name of the
// attribute that made the element interactive (empty when none did).
constexpr uint8_t kInteractiveByTabindex = 0x2;
bool isInteractiveContent(const QzNodeClassW &node, uint8_t *outFlags, StrStoreW *attribute);
// The interactive elements that the lenient placement check accepts inside others.
bool isToleratedInteractiveContent(const QzNodeClassW &node);
// Option bit 1: the caller knows the name is in the labelable list.
bool isLabelableElement(const QzNodeClassW &node, uint32_t option);

} // namespace vtl
