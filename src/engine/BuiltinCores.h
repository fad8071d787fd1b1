// The cores behind the validator built-ins of the rule language, and what they share: the tag,
// its attributes and their locations; where a tag or text stands in the element tree; the style
// checks. Each takes the interpreter and reaches the engine it is bound to; without an engine
// (or a document) each gives its empty answer. The built-in wrappers that read the arguments
// from a program, and the compiled-in checks, call these.
//
// A refusal is a date-coded error on the error object, which stops the calling program; every
// core that takes an error object gives its empty answer at once when that already holds one.
#pragma once

#include "core/StrStoreEx.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class AttNodeListClass;
class ErrorStoreW;
class InterpreterW;
class QzNodeClassW;
class QzProgramStore;
class StrStoreW;
class StringArrayStore;
class StructureStoreW;
class ValEngineClass;
class VariableStore;

namespace builtincore {
constexpr int32_t kWrongProgramTypeCode = 2013070200;
// Program types in which a current tag exists: start tag, end tag, attribute, link check,
// attribute value.
constexpr int32_t kTagPrograms = 0x531;
// Start tag, attribute, attribute value: the tag being processed is a start tag.
constexpr int32_t kStartTagPrograms = 0x421;
// The tag programs, text and comment programs.
constexpr int32_t kTagAndTextPrograms = 0xC35;
} // namespace builtincore

// --- Support shared by the cores (BuiltinSupport.cpp)

// The engine the interpreter is bound to, when that is a document's engine.
ValEngineClass *boundEngine(const InterpreterW &in) noexcept;
// The job's element tree, or null.
StructureStoreW *elementTree(const InterpreterW &in) noexcept;
// The current tag's node list (node 0 the tag name), or null without an engine.
AttNodeListClass *currentTagNodes(const InterpreterW &in) noexcept;

// False when the error object holds an error; false with error 2013070200 "cannot do this or use
// this function in this program type: %s" (the built-in's name, like "getTagName()") when the
// running program's type is outside the mask.
bool checkProgramType(InterpreterW &in, ErrorStoreW &error, int32_t allowedTypes, const char16_t *builtinName);

// The element in which the current item stands: in text, end-tag and nested-event programs the
// tree's current node, otherwise the parent of the node of the tag being processed.
QzNodeClassW *getContextElement(const InterpreterW &in) noexcept;
// Option 1001 mask 512 (extended messages) is on; false without an engine.
bool isExtendedMessagesEnabled(const InterpreterW &in);
// The last entry of the node's children; null when it has none.
QzNodeClassW *getLastChild(const QzNodeClassW *node) noexcept;

// The rule-language variable (made when missing) becomes the integer.
void setIntValue(InterpreterW &in, std::u16string_view name, int32_t value);
// The variable (made when missing) becomes a copy of the text; nothing happens without a text.
void setStringValue(InterpreterW &in, std::u16string_view name, const StrStoreW *text);

// Where a finding that a core adds straight to the store stands: in a text program the text
// without its surrounding white space, otherwise the start of the current tag's name.
void directMessageLocation(InterpreterW &in, LocationRecord &out);
// Adds an error (warning false) or warning straight to the job's store, numbered one above its
// count of that type, without message number or id; the post core's filters do not apply. The
// store's answer, or 0 without a store.
int32_t addDirectMessage(InterpreterW &in, bool warning, const StrStoreW &text);

// --- The tag, its attributes and their locations (BuiltinAttributes.cpp)

// Allowed in kTagPrograms. The texts returned belong to the tag or to the interpreter and last
// until the next tag; the empty answer is an empty text (or the location -1, -1, -1).
const StrStoreW &getTagName(InterpreterW &in, ErrorStoreW &error);
// The first attribute (1 to count - 1) of that name, ignoring case; 0 for none.
int32_t getAttIndex(InterpreterW &in, ErrorStoreW &error, std::u16string_view name);
// Index at or above the node count: error 98081603.
const StrStoreW &getAttName(InterpreterW &in, ErrorStoreW &error, int32_t index);
// Index at or above the node count: error 2011083003 and out emptied.
void getAttNameCopy(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index);
// The decoded value; index at or above the node count: error 98081603.
const StrStoreW &getAttValue(InterpreterW &in, ErrorStoreW &error, int32_t index);
// Flags: 1 the decoded value, 2 the value as written, 8 no error for an index out of range. In
// an attribute value program index -1 is the value being validated.
const StrStoreW &getAttValueEx(InterpreterW &in, ErrorStoreW &error, int32_t index, uint32_t flags);
// As getAttValueEx into out; flag 4 trims white space at both ends.
void getAttValueCopy(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index, uint32_t flags);
// The attribute named or numbered by a rule-language value. Flags as getAttValueCopy, and 0x10:
// the nearest element from the current one upward that has an attribute of that name.
void getAttValueArg(InterpreterW &in, StrStoreW &out, const VariableStore &attribute, ErrorStoreW &error,
                    uint32_t flags);
// In an end-tag program the value of attribute index of the start tag it closes; otherwise the
// current tag's. Index 0 gives an empty text; flag 4 trims.
void getAttValueForStartTag(InterpreterW &in, StrStoreW &out, ErrorStoreW &error, int32_t index, uint32_t flags);
// Kinds: 0 the attribute's name, 1 its value, 2 and 3 the same of the start tag an end tag
// closes. Errors go to the program (with the statement's source) when one is given.
void getAttLocation(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, const VariableStore &attribute,
                    int kind, QzProgramStore *program);
void getAttLocationByIndex(InterpreterW &in, LocationRecord &out, ErrorStoreW &error, int32_t index, int kind,
                           QzProgramStore *program);
// The current element's path in the tree, with "/@" and the attribute's name in attribute and
// attribute value programs; undefined without an element.
void getCurrentNodePath(InterpreterW &in, VariableStore &out);
// The notes on the fonts of the list that have one (Consolas, Gabriola, Tahoma), separated by
// spaces; out is emptied first. The number of entries looked at.
int32_t getFontNotes(StrStoreW &out, const StringArrayStore &fonts);

// --- Where a tag stands (BuiltinTagLocation.cpp)

// Tests 1 to 6 of the current start tag's position; flags 1 post, 2 the "track" rule of test 1.
// 1 where the test wants it, 0 not, -1 for another test number, a missing node or a refusal.
int32_t checkTagLocation(InterpreterW &in, ErrorStoreW &error, int32_t test, uint32_t flags);
// Whether a section holds one of the names (or any element); names come from the array (ending
// at a null or empty entry) or else the store. singleName, when given, is the only name looked
// for. 0 refused or no section, 1 not found, i + 1 for the i-th name found.
int32_t checkTagUsed(InterpreterW &in, ErrorStoreW &error, uint32_t flags, int32_t skipCount,
                     const char16_t *const *names, const StringArrayStore *store, const char16_t *singleName);
// In a WAI-ARIA document: the node or an ancestor has an "aria-label" attribute.
bool hasAriaLabelAncestor(const InterpreterW &in, const QzNodeClassW *node);
// The next name of the array (or else the store) at the position, which advances; null at the
// end, and with error 100122601 when there is neither.
const char16_t *nextListName(ErrorStoreW &error, int32_t &position, const char16_t *const *names,
                             const StringArrayStore *store);
// The innermost open element of that name (ignoring case) from the current node upward;
// without flag 1 the search starts above the node of the tag being processed.
QzNodeClassW *findOpenElement(const StructureStoreW &tree, std::u16string_view name, uint32_t flags);

// --- Ranges and text placement (BuiltinRanges.cpp)

// names: X, then the containers Y1, Y2, ... (ending at a null or empty entry). 0 refused or no
// X open; 1 no container open inside X; i + 1 for the i-th. Flags 1 post, 2 the current tag's
// own element is not X.
int32_t checkRange(InterpreterW &in, ErrorStoreW &error, uint32_t flags, const char16_t *const *names);
// In a text program with flag 2: the position of the first name with an open element, or 0;
// flag 1 posts.
int32_t checkTextInSection(InterpreterW &in, uint32_t flags, const char16_t *const *names);
// The current tag's name in kTagPrograms; null after a refusal.
const StrStoreW *getCurrentTagName(InterpreterW &in, ErrorStoreW &error);

// --- Style checks (BuiltinStyle.cpp)

// With option 1022 mask 1: flags 1 or 4 check the current tag's style attribute; 2, in an
// end-tag program, the style element it closes.
void checkStyle(InterpreterW &in, ErrorStoreW &error, uint32_t flags);

// --- Engine values by number and setting them (EngineValueInt.cpp, BuiltinSetValue.cpp)

// The integer of value number N (getValueInt); -1 for a number it does not know. Numbers 21, 23,
// 25, 41 and 44 refuse other program types with 2013070200. Without a document engine the
// numbers that read one give a fixed neutral value.
int32_t getValueInt(InterpreterW &in, ErrorStoreW &error, int32_t number);
// The UTF-8 bytes before the engine's current position, exact up to 1024 (value number 85).
int32_t getCurrentByteOffset(const ValEngineClass &engine);
// Stores the value under number N (setValueInt): the store's result, -1 for an unknown N.
int32_t setValueInt(InterpreterW &in, int32_t number, int32_t value);
// Stores the text under number N (setValueString) in the engine, its message store or the
// configuration; an N outside 1 to 24 stores nothing.
void setValueString(InterpreterW &in, int32_t number, const StrStoreW &text);
// Value numbers 23 (class names, split at white space) and 24 (one id, trimmed): the names
// the document's class and id attributes use, for the end-of-document report of unused ones.
void addUsedClassOrId(InterpreterW &in, int32_t number, std::u16string_view text);
// setValueStringEx: 1 with a = 1 the program of attribute-value item b; 2 appends the text to
// the stored messages of id b; 3 the description of program flag a. Nothing otherwise.
void setValueStringEx(InterpreterW &in, int32_t number, int32_t a, int32_t b, const StrStoreW &text);

} // namespace vtl
