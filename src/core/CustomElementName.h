// Whether a name may name a custom element: a lower-case ASCII letter first, at least one hyphen,
// only the characters a custom element name may hold, and none of the reserved names.
#pragma once

#include <string_view>

namespace vtl {

class ErrorStoreW;

// True when the name is acceptable. Otherwise false, and when a status is given, the first
// failing rule's reason is added to it (text-only code).
bool validateCustomElementName(std::u16string_view name, ErrorStoreW *status = nullptr);

} // namespace vtl
