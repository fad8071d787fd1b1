// The statements and general built-ins of the rule language: the install functions through
// which each family joins the built-in table, and the routines of those families that other
// subsystems call as well.
#pragma once

#include <cstdint>

namespace vtl {

class BuiltinTable;
class ErrorStoreW;
class InterpreterW;
class QzProgramStore;
class StrStoreW;
class VariableStore;

// --- Install functions, one per family (called by installLanguageBuiltins).
void installStatementBuiltins(BuiltinTable &table);
void installVariableBuiltins(BuiltinTable &table);
void installJsonBuiltins(BuiltinTable &table);
void installStringBuiltins(BuiltinTable &table);
void installMatchingBuiltins(BuiltinTable &table);
void installCheckBuiltins(BuiltinTable &table);
void installSystemBuiltins(BuiltinTable &table);
void installConvertBuiltins(BuiltinTable &table);
void installValueMethods(BuiltinTable &table);

// --- Routines shared with other subsystems

// Appends the text as a new string element of the array variable of that name (made or made
// an array when needed); its index. Flag 1: an empty text is not added; flag 2: a text holding
// a server-side placeholder is not added; -1 when nothing was added.
int32_t appendToArrayVariable(InterpreterW &in, const StrStoreW &name, const StrStoreW &text, uint32_t flags);

// Writes a value (an array element by element) to a file as UTF-8 lines. Flags: kWriteAppend,
// kWriteNoLineFeed after each item, kWriteByteOrderMark (when appending only to a new file).
// -2 without a value, 3 when the destructive functions are off, -1 when the file cannot be
// opened, 0 when written.
constexpr uint32_t kWriteAppend = 0x1;
constexpr uint32_t kWriteNoLineFeed = 0x2;
constexpr uint32_t kWriteByteOrderMark = 0x4;
int32_t writeValueToFile(InterpreterW &in, const StrStoreW &path, const VariableStore *value, uint32_t flags);

// Fills an array from a list text. Kinds 2, 3 and 7 give pieces (split at spaces dropping
// empty ones, at "," or at the separator keeping them); kinds 1, 4, 5 and 6 give keyed
// elements from key=value pieces split at "&", ",", ";" or not at all (4 to 6 trim each
// piece). The array is emptied first; other kinds leave it empty. With an error object, a key
// met again is reported there (flag kPropertyWording: the wording about properties).
void splitListAndCheckDuplicates(VariableStore &array, int32_t kind, char16_t separator, const StrStoreW &text,
                                 ErrorStoreW *error = nullptr, uint32_t flags = 0);
constexpr uint32_t kPropertyWording = 0x1;

// The quoted target of a JavaScript link: flag 1 "javascript...openwindow(", flag 2
// "linkpage(". Null when the text is no such link; an empty output for a target shorter than
// two characters; otherwise output holding the target.
StrStoreW *getJavaScriptLinkTarget(const StrStoreW &text, StrStoreW &output, uint32_t flags);

// Prefix and suffix tests over code units (ignoring ASCII case for the NoCase one).
bool startsWithText(const StrStoreW &text, const StrStoreW &prefix) noexcept;
bool endsWithCase(const StrStoreW &text, const StrStoreW &suffix) noexcept;
bool endsWithNoCase(const StrStoreW &text, const StrStoreW &suffix) noexcept;

} // namespace vtl
