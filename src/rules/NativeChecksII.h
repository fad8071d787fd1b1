// The second series of compiled-in checks and the routines the first series borrows from it.
// None is built yet: each is a stand-in with the answer of a check that finds nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class InterpreterW;
class StrStoreW;

// Runs check N of the second series after the dispatcher's gates; its result (0 for now).
int32_t runNativeCheckII(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t mode);

// aria-* attributes the element's role does not support: 1 when it posted, else 0.
int32_t checkAriaRoleAttributes(InterpreterW &in, ErrorStoreW *error);
// The layout of an amp-* element; writes the layout keyword number into layoutType when the
// value is one (left as it is otherwise).
void checkAMPCustomElement(InterpreterW &in, ErrorStoreW *error, int32_t &layoutType);
// Records one accesskey (a code point: a surrogate pair is one key) as used and reports it when
// it was used before.
void checkAccessKeyReuse(InterpreterW &in, ErrorStoreW *error, char32_t key);
// Too little brightness or colour difference (WCAG 1.0) between the background and the colour
// of the current tag's attribute.
void checkColorBrightness(InterpreterW &in, ErrorStoreW *error, uint32_t backgroundRgb,
                          std::u16string_view attributeName);
// The same with the WCAG 2 contrast ratio.
void checkColorContrast(InterpreterW &in, ErrorStoreW *error, uint32_t backgroundRgb,
                        std::u16string_view attributeName);
// The syntax of an id value of attribute attributeIndex; false when it posted an error.
bool checkIdValue(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex);

} // namespace vtl
