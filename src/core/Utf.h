// Conversions between UTF-16 and UTF-8 (file names, host text, stderr).
#pragma once

#include <string>
#include <string_view>

namespace vtl {

// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);
// Malformed sequences become U+FFFD.
std::u16string fromUtf8(std::string_view text);
// File names are bytes, not always UTF-8: a byte that begins no well-formed sequence is kept as
// the lone surrogate U+DC80 to U+DCFF, which toPathBytes writes back as that byte, so that any
// file can be named through the UTF-16 interface.
std::u16string fromPathBytes(std::string_view bytes);
std::string toPathBytes(std::u16string_view path);
// The length toUtf8 gives the text, in bytes.
int utf8Length(std::u16string_view text) noexcept;

// UTF-8 text on its way to a terminal or another program, with \uXXXX in place of what would act
// on the terminal or change what a line shows: C0 and C1 controls (escape sequences begin with
// them) and DEL, the bidirectional format characters (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069), and U+FFFE and U+FFFF, which are no characters in XML. A tab stays with
// kKeepTab, a line feed with kKeepLineFeed. A byte that is no part of well-formed UTF-8 is
// written as \xHH.
namespace escapekeep {
constexpr unsigned kKeepTab = 0x1;
constexpr unsigned kKeepLineFeed = 0x2;
} // namespace escapekeep
std::string escapeControls(std::string_view text, unsigned keep);

} // namespace vtl
