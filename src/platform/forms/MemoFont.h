// Memo helpers of the small forms: a fixed-pitch font that is installed, and a memo filled with the
// lines of a text file.
#pragma once

#include <functional>
#include <string_view>

namespace vtl {

class FileStoreW;
class Memo;

// Whether a font family is installed: fontconfig's list unless replaced (tests).
using FontLookup = std::function<bool(std::u16string_view family)>;
FontLookup setFontLookup(FontLookup lookup);
bool isFontInstalled(std::u16string_view family);

// The first of "Consolas", "Noto Sans Mono", "Ubuntu Mono" and "Noto Mono" that is installed, else
// "Courier New"; the text lives as long as the program.
const char16_t *getMonospaceFontName();
// That font at 11 points, with word wrap.
void setMonospaceMemoFont(Memo *memo);
// Replaces the memo's lines by the file's.
void fillMemoLines(Memo *memo, const FileStoreW &lines);

} // namespace vtl
