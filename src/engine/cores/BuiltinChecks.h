// The cores of the validator built-ins that check texts and what closed elements contain:
// checkString(), checkJSON() and its structured data, checkTagContents() with its table, button
// and picture checks. They run on the interpreter of a job's engine; the built-ins' wrappers and
// the engine's own checks call them.
#pragma once

#include "engine/base/MsgPost.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

class CheckView;
class ErrorStoreW;
class InterpreterW;
class QzNodeClassW;
class StrStoreW;
class VariableStore;

// --- checkString(): each bit of the word selects a test of the text; 0 or 1 (bit 0x8000: the
// number of misspelled words). Details go to "checkstring..." variables.
int32_t checkString(InterpreterW &in, ErrorStoreW *error, int32_t checkWord, const StrStoreW &text);

// A script media type: a JavaScript type of the engine's list, "text/javascript;e4x=1" or
// "text/vbscript", ignoring case.
bool isScriptMediaType(CheckView engine, const StrStoreW &text);

// --- checkJSON(): the content of the element the current end tag closes as JSON; flag bit 0
// also checks it as structured data. End-tag programs only.
void checkJSON(InterpreterW &in, ErrorStoreW &error, uint32_t flags);
// The members of a parsed object (each value a pair of value and location); depth 0 is the
// document's top value, which must name the vocabulary's context.
void checkStructuredData(InterpreterW &in, ErrorStoreW &error, const VariableStore &value, int depth);

// --- checkTagContents(): what the element closed last (the last child of the element tree's
// current node) contains, by content-model kind; -1 when there is no such element.
int32_t checkContentModel(InterpreterW &in, ErrorStoreW &error, int32_t kind, int32_t flags, int32_t extra);
// Kind 10: a table's children in their order; 1 passed, 0 reported, -1 no table.
int32_t checkTableStructure(InterpreterW &in, ErrorStoreW &error);
// Kind 11: a button's visible text against its aria-label; 1 passed or not applicable, 0 reported.
int32_t checkButtonAccessibleName(InterpreterW &in, ErrorStoreW &error);
// Kind 12: the source children of a picture; flag 1 posts. 1 passed, 0 failed, -1 no picture.
int32_t checkPictureSources(InterpreterW &in, ErrorStoreW &error, int32_t flags);
// One error about a child of a table, with the detail text after its first sentence.
void reportTableChild(InterpreterW &in, ErrorStoreW &error, QzNodeClassW &child, const char16_t *detail, int32_t msgId);

// What the content checks share (BuiltinContentModel.cpp).
namespace contentmodel {
// The element closed last: the last child of the element tree's current node when it is an
// element; null otherwise.
QzNodeClassW *closedElement(InterpreterW &in);
std::u16string_view nameOf(const QzNodeClassW &node);
// An element of that name, ignoring case.
bool isNamed(const QzNodeClassW *node, std::u16string_view name);
bool isHtml5Family(CheckView engine);
// Flag bit of the content checks (and of kind 12): post what they find, not only answer.
constexpr int32_t kPostFindings = 0x1;
// One post at the node's location (posted unless other options are given); the post core's
// answer.
int32_t postAt(InterpreterW &in, ErrorStoreW &error, const QzNodeClassW &node, int32_t msgId, uint32_t type,
               int32_t category, const std::u16string &text, uint32_t options = postbits::kCondition);
// The name in double quotes.
std::u16string quoted(std::u16string_view name);
// The decoded value of the attribute, white space trimmed; empty when the element lacks it.
std::u16string trimmedAttribute(const QzNodeClassW &node, const char16_t *name);
} // namespace contentmodel

} // namespace vtl
