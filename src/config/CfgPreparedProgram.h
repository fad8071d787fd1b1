// The prepared form of a configuration's function program, kept in a file of the settings folder
// that a process maps and takes its tokens from: a page checked in a process of its own then does
// not tokenize the program again. The file is named for the configuration's path and holds that
// path, the program's whole text, the stamp of the library that wrote it and a checksum; it is
// used only when all of them match and its counts and offsets fit its size, and made again when
// not. Written to a temporary file and renamed; without a folder to write to, the program is
// tokenized as before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

class QzProgramStore;
class StrStoreW;

namespace prepared {

// The folder of the prepared forms: "programs" in the settings folder; empty when there is none.
std::string folder();
// The file of a configuration's prepared program in the folder.
std::string fileFor(const std::string &folder, std::u16string_view configPath);
// Takes the program from its prepared form when there is one for this path and text; false
// (the program left without tokens) otherwise.
bool read(const std::string &folder, std::u16string_view configPath, const StrStoreW &text, QzProgramStore &program,
          uint32_t tokenizeFlags);
// Writes the prepared form of a program just tokenized from the text; false when it could not.
bool write(const std::string &folder, std::u16string_view configPath, const StrStoreW &text,
           const QzProgramStore &program);

} // namespace prepared
} // namespace vtl
