// Base64 with the RFC 4648 alphabet and "=" fill, no line breaks, and the byte swap of 16-bit
// units used for big-endian UTF-16.
#pragma once

#include <cstdint>

namespace vtl {

// A new buffer of 4 * ceil(count / 3) characters, not NUL-terminated; its length goes to
// *outLength. Null when the buffer cannot be allocated. Free it with std::free.
char *base64Encode(const void *bytes, uint32_t count, uint32_t *outLength);

// A new buffer of the decoded bytes, their number in *outLength. Null when count is not a
// multiple of 4, a character lies outside the alphabet or "=" stands anywhere but in the
// last two places, or the buffer cannot be allocated. An empty input gives an empty buffer.
// Free it with std::free.
uint8_t *base64Decode(const char *chars, uint32_t count, uint32_t *outLength);

// Releases the decoder's table (at library unload); a later decode builds it again.
void freeBase64DecodeTable() noexcept;

// Swaps the two bytes of each 16-bit unit in place; returns 0.
int swapByteOrder16(void *buffer, uint32_t units) noexcept;

} // namespace vtl
