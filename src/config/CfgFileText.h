// String records of the configuration file. A record that fails is passed over and reading goes
// on, but one that claims more text than the file still holds marks the file as damaged.
#pragma once

#include <cstdio>

namespace vtl {

class SmallStrStoreW;
class StrStoreW;

namespace cfgfile {

// Offset of the stream's end, or -1 when the stream cannot seek.
long long streamEnd(std::FILE *file) noexcept;
// False only when the next record's length runs past fileEnd (nothing is read then); any other
// failure of the record leaves the text empty and the stream after the bytes it consumed.
bool readText(std::FILE *file, StrStoreW &text, long long fileEnd);
// The same for an item name, which must be UTF-16.
bool readName(std::FILE *file, SmallStrStoreW &name, long long fileEnd);

} // namespace cfgfile
} // namespace vtl
