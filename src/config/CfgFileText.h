// String records of the configuration file. A record that fails is passed over and reading goes
// on, but one that claims more text than the file still holds marks the file as damaged.
#pragma once

#include <cstdint>

namespace vtl {

class SmallStrStoreW;
class StrStoreW;

namespace bin {
class Reader;
}

namespace cfgfile {

// False only when the next record's length runs past the end (nothing is read then); any other
// failure of the record leaves the text empty and the reader after the bytes it consumed.
bool readText(bin::Reader &reader, StrStoreW &text);
// The same for an item name, which must be UTF-16.
bool readName(bin::Reader &reader, SmallStrStoreW &name);
// The kind and length of a text record, which an empty text is all of.
constexpr uint32_t kTextRecordHead = 8;
// The kind of a text record in UTF-16.
constexpr uint32_t kTextKind = 2;
// A reader over memory passes over the next record when it is a whole UTF-16 text, which
// readText would read without fail: its start, with its size in `bytes` (kTextRecordHead for an
// empty text). Null (nothing read) for any other record, which readText is left to read.
const unsigned char *passTextInPlace(bin::Reader &reader, uint32_t &bytes);

} // namespace cfgfile
} // namespace vtl
