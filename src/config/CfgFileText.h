// String records of the configuration file. A record that fails is passed over and reading goes
// on, but one that claims more text than the file still holds marks the file as damaged.
#pragma once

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

} // namespace cfgfile
} // namespace vtl
