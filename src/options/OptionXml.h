// Reading and writing option values as attributes of one element of an options file.
// Numbers are decimal; a numeric attribute counts only when it is all digits; an absent
// attribute leaves its field alone.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class QzNodeClassW;

namespace optionxml {

bool has(const QzNodeClassW &element, const char16_t *name);
// A value of decimal digits only (the empty value reads as 0); one beyond the signed 32-bit
// range reads as 0. False, and the field untouched, when absent or not all digits.
bool readInt(const QzNodeClassW &element, const char16_t *name, int32_t &field);
// The same for a value written signed: digits with an optional leading "-".
bool readSigned(const QzNodeClassW &element, const char16_t *name, int32_t &field);
// A flag word: decimal digits of an unsigned 32-bit value, so that a word with bit 31 set comes
// back as it was written. False, and the field untouched, when absent, not all digits or
// beyond 32 bits.
bool readFlags(const QzNodeClassW &element, const char16_t *name, uint32_t &field);
// Replaces the field with the value, also with an empty one.
bool readText(const QzNodeClassW &element, const char16_t *name, StrStoreW &field);

void writeUnsigned(QzNodeClassW &element, const char16_t *name, uint32_t value);
void writeSigned(QzNodeClassW &element, const char16_t *name, int32_t value);
void writeText(QzNodeClassW &element, const char16_t *name, const StrStoreW &value);

} // namespace optionxml

// Reads an XML file into tree (its top-level nodes become the tree's children) with the reader
// flags; false when the file cannot be read or is not well-formed; the reader's errors are then
// in tree.status() (none when the file could not be opened).
bool loadXmlFile(QzNodeClassW &tree, const StrStoreW &path, uint32_t readerFlags);
// Writes the tree as UTF-8 with the XML declaration; false when it could not be written.
bool saveXmlFile(QzNodeClassW &tree, const StrStoreW &path);
// The same for a settings file of the program's own: a link at the name is replaced by the file,
// never written through.
bool saveSettingsXmlFile(QzNodeClassW &tree, const StrStoreW &path);

// A signed decimal number after leading white space, up to the first other character; 0 for
// null, a text without a number or a number beyond the signed 32-bit range.
int32_t decimalOrZero(const char16_t *text) noexcept;

} // namespace vtl
