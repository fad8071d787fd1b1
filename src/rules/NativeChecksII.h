// The second series of compiled-in checks and the routines the first series borrows from it.
// Built: the id-value check with its two warnings, runProgram 90 (NativeChecksII_ids.cpp) and the
// role check runProgram 102 (NativeChecksII_roles.cpp). The others are stand-ins with the answer
// of a check that finds nothing.
#pragma once

#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class InterpreterW;
class StrStoreW;

// Runs check N of the second series after the dispatcher's gates; its result (0 for every check
// built so far).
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

// --- Id values (NativeChecksII_ids.cpp)

// The syntax of an id value of attribute attributeIndex of the current tag, by the rules of the
// document's HTML version; false when it posted an error (a warning still accepts the value).
bool checkIdValue(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex);
// Warns (up to 3 times a document) about an id holding '.' or ':'.
void reportIdPeriodsOrColons(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value, int32_t attributeIndex);
// Warns (up to 3 times a document) about an id whose first character is no ASCII letter.
void reportIdNotStartingWithLetter(InterpreterW &in, ErrorStoreW *error, const StrStoreW &value,
                                   int32_t attributeIndex);
// runProgram 90: whether the id in "value" was used before, with either letter case
// ("idattusednocase") and exactly ("idattused"), and where ("idattused_extrainfo").
void process_runProgramAux90(InterpreterW &in);

// --- WAI-ARIA roles (NativeChecksII_roles.cpp)

// runProgram 102: the role in "roletype" and "rolename" is one the current element allows; with
// accessibility checks on, also a warning for a role that repeats the element's implicit one.
void process_runProgramAux102(InterpreterW &in, ErrorStoreW *error);

} // namespace vtl
