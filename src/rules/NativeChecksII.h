// The second series of compiled-in checks and the routines the first series borrows from it.
// Built: the id-value check with its two warnings, runProgram 90 (NativeChecksII_ids.cpp), the
// role check runProgram 102 (NativeChecksII_roles.cpp), obsolete and presentational attributes
// (NativeChecksII_obsolete.cpp), features of newer HTML versions (NativeChecksII_versions.cpp) and
// what strict, XHTML 1.1 and XHTML Basic document types forbid (NativeChecksII_strict.cpp). The
// others are stand-ins with the answer of a check that finds nothing.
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

// --- Obsolete and presentational attributes (NativeChecksII_obsolete.cpp)

// The first of runProgram 61: the first attribute of the current tag that HTML5 made obsolete
// (in an HTML document; numbered message 122 outside the HTML5 family), with what replaces it.
void process_runProgramAux61(InterpreterW &in, ErrorStoreW *error);
// The attribute names of an embed tag that have a namespace prefix or capitals (the obsolete
// ones aside), one message for each kind.
void checkEmbedAttributeNames(InterpreterW &in, ErrorStoreW *error);
// The second of runProgram 61: with WCAG 2 checks on, the first presentational attribute of the
// tag and the CSS that replaces it, up to 3 times a document.
void checkWCAG20PresentationalAttributes(InterpreterW &in, ErrorStoreW *error);

// --- Features of newer HTML versions (NativeChecksII_versions.cpp)

// Elements: HTML5 (62), 5.1 (68), 5.2 (113) and 5.3 (118). Each runs runProgram 512 first.
void process_runProgramAux62(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux68(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux113(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux118(InterpreterW &in, ErrorStoreW *error);
// The current attribute: HTML5 (63), 5.1 (69), 5.2 (110) and 5.3 (115, 119).
void process_runProgramAux63(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux69(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux110(InterpreterW &in, ErrorStoreW *error);
void process_runProgramAux119(InterpreterW &in, ErrorStoreW *error);
// "(or expected to be HTML 5.3) " for the current attribute, unless HTML 5.3 has it for certain;
// null after an error, outside attribute programs (error 2013070200) or without an attribute.
const char16_t *getHtml53AttributeNote(InterpreterW &in, ErrorStoreW *error);
// The current attribute's value: HTML5 (65), 5.1 (96, 97), 5.2 (111, 112) and 5.3 (116, 117);
// mode bit 1 adds the numbered compatibility message.
void process_runProgramAux65(InterpreterW &in, ErrorStoreW *error, int32_t mode);
void process_runProgramAux97(InterpreterW &in, ErrorStoreW *error, int32_t mode);
void process_runProgramAux112(InterpreterW &in, ErrorStoreW *error, int32_t mode);
void process_runProgramAux117(InterpreterW &in, ErrorStoreW *error, int32_t mode);

// --- What strict, XHTML 1.1 and XHTML Basic document types forbid (NativeChecksII_strict.cpp)

// runProgram 512: an element the declared document type does not allow, once per name.
void process_runProgramAux512(InterpreterW &in, ErrorStoreW *error);
// runProgram 1024: the element's attributes that a strict or XHTML 1.1 document type does not
// allow, listed once per element name.
void process_runProgramAux1024(InterpreterW &in, ErrorStoreW *error);
// Mode 1: advice becomes a space, what replaces the element (flag 1 adds the XHTML Basic advice
// on style and script elements) and the note on more lenient DOCTYPEs; -1 without advice.
int32_t getDocTypeLeniencyAdvice(InterpreterW &in, ErrorStoreW *error, std::u16string_view tag, StrStoreW *advice,
                                 int32_t mode, uint32_t flags);

} // namespace vtl
