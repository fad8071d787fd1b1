// Little-endian integers in the engine's binary files.
#pragma once

#include <cstdint>
#include <cstdio>

namespace vtl::bin {

bool readU32(std::FILE *file, uint32_t &value) noexcept;
bool readI32(std::FILE *file, int32_t &value) noexcept;
bool readU16(std::FILE *file, uint16_t &value) noexcept;
bool readU8(std::FILE *file, uint8_t &value) noexcept;
bool writeU32(std::FILE *file, uint32_t value) noexcept;
bool writeI32(std::FILE *file, int32_t value) noexcept;
bool writeU16(std::FILE *file, uint16_t value) noexcept;
bool writeU8(std::FILE *file, uint8_t value) noexcept;

// Bytes left between the read position and the end, or -1 when the stream cannot seek.
long long remainingBytes(std::FILE *file) noexcept;

} // namespace vtl::bin
