// The numbered texts and places that rule programs and the engine's own checks ask the
// interpreter for: value strings (getValueString), locations (getLocation) and the CSS and
// replacement advice for presentational attributes and obsolete elements.
//
// They read the engine the interpreter is bound to; without one, the texts that need the
// document are empty. None of them fails outward.
#pragma once

#include "core/DocTypeFlags.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class ErrorStoreW;
class InterpreterW;

// --- Value strings (ValueStrings.cpp)
// Writes the text of value number N. Most numbers replace the output; 25, 47 and 53 append to
// it. Program-type misuse sets error 2013070200 on `error`; an exception inside leaves the
// output empty.
void getValueString(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int32_t number);

// --- Document-type names and the DOCTYPE judgement (DocTypeNames.cpp)
// Value numbers 14, 15 and 19.
void appendDocTypeName(InterpreterW &in, StrStoreW &out, int32_t number);
// Value number 8.
void judgeDocType(InterpreterW &in, ErrorStoreW &error, StrStoreW &out);

// --- Advice texts of the value strings (AdviceTexts.cpp)
// The "Instead of the ..." example for presentational attribute kind 1 to 10 (bgcolor,
// background, text, alink, link, vlink, hspace, vspace, border, frameborder). A negative index
// looks the attribute up in the current tag. Flag 2 appends instead of replacing.
void getPresentationalAttributeExample(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int kind, int32_t index,
                                       uint32_t flags);
// Value numbers 16, 18, 28, 29, 31, 34, 42, 44, 45, 47, 48, 49 and 50.
void getAdviceText(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, int32_t number);

// --- Locations (ValueLocations.cpp)
// Location type 2 to 14 at that index; -1s for any other type or a place that does not exist.
// Reports no errors.
void getLocation(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, int32_t type, int32_t index);

// --- Advice for obsolete attributes and elements (ObsoleteAdvice.cpp)
// The advice for every listed presentational attribute of the current start tag, in list order;
// filter (names ended by an empty one) limits the names; firstIndex gets the tag index of the
// first attribute that gave advice.
void getCSSAdviceForTagAttributes(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, const char16_t *const *filter,
                                  int32_t *firstIndex);
// The advice for one attribute; tag and value may be null. Flag 1 keeps "consider using the" in
// HTML5 documents.
void getCSSAdviceForAttribute(InterpreterW &in, ErrorStoreW &error, StrStoreW &out, std::u16string_view name,
                              const StrStoreW *tag, const StrStoreW *value, uint32_t flags);
// The replacement advice for an obsolete element. msgId, when given and -1, receives the
// advice's message id; flag kKeygenMenuitemAdvice enables the keygen and menuitem advice.
void getObsoleteElementAdvice(InterpreterW &in, StrStoreW &out, std::u16string_view name, int32_t *msgId,
                              uint32_t flags);
constexpr uint32_t kKeygenMenuitemAdvice = 0x1;

// --- What the value-string files share
namespace valuestrings {
// The text of a variable, read without making it: a string's text, a number's decimal text;
// null for other values and for a missing variable.
const StrStoreW *variableText(InterpreterW &in, std::u16string_view name);
// An HTML5 DOCTYPE without the HTML 5.1 and 5.2 mode bits.
constexpr bool isHtml5Doctype(uint32_t docTypeFlags) noexcept
{
    return (docTypeFlags & doctype::kAnyHtml5) == doctype::kHtml5;
}
} // namespace valuestrings

} // namespace vtl
