// Whether the bytes of a document are text at all: a program, an archive or an image is refused
// before it is decoded, instead of being read as text in some encoding.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vtl {

// Bytes looked at for NUL bytes: the first kilobytes.
constexpr size_t kTextSniffBytes = 8192;

// What the bytes are when they are not text ("a PNG image", "an ELF program", ...), or null: a
// known signature of a binary format, or a NUL byte among the first kTextSniffBytes where no
// UTF-16 byte-order mark comes first and no UTF-16 declaration (an XML declaration or a charset
// written in UTF-16 without its mark) says that every other byte is 0.
const char *nonTextKind(const uint8_t *bytes, size_t count) noexcept;

} // namespace vtl
