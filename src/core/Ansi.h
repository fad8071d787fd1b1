// The ANSI code page of the engine: windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace vtl {

// One byte to its UTF-16 unit; the five undefined bytes map to the C1 unit of the same value.
char16_t ansiToWide(unsigned char byte) noexcept;
std::u16string ansiToWide(std::string_view bytes);
// One unit to its byte, or -1 when windows-1252 has no byte for it.
int wideToAnsi(char16_t c) noexcept;

} // namespace vtl
