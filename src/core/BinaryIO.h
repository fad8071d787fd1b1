// Little-endian integers in the engine's binary files. A stream is read by one thread at a time,
// so the small reads take the stream's bytes without locking it.
#pragma once

#include <cstdint>
#include <cstdio>

namespace vtl::bin {

bool readU32(std::FILE *file, uint32_t &value) noexcept;
bool readI32(std::FILE *file, int32_t &value) noexcept;
bool readU16(std::FILE *file, uint16_t &value) noexcept;
bool readU8(std::FILE *file, uint8_t &value) noexcept;
// count units or words in one read; false on a short read.
bool readU16s(std::FILE *file, char16_t *units, size_t count) noexcept;
bool readI32s(std::FILE *file, int32_t *words, size_t count) noexcept;
bool writeU32(std::FILE *file, uint32_t value) noexcept;
bool writeI32(std::FILE *file, int32_t value) noexcept;
bool writeU16(std::FILE *file, uint16_t value) noexcept;
bool writeU8(std::FILE *file, uint8_t value) noexcept;

// Bytes left between the read position and the end, or -1 when the stream cannot seek.
long long remainingBytes(std::FILE *file) noexcept;

// A read stream over bytes in memory (which must outlive it), for files read whole and then
// parsed record by record. Its end is known, so remainingBytes on it does not seek to the end,
// which would drop the stream's buffer (only for the first one open on a thread: one opened
// inside it is measured by seeking).
class MemoryStream {
public:
    MemoryStream(const void *bytes, size_t size) noexcept;
    ~MemoryStream();
    MemoryStream(const MemoryStream &) = delete;
    MemoryStream &operator=(const MemoryStream &) = delete;

    // Null when it could not be opened.
    std::FILE *file() const noexcept { return file_; }

private:
    std::FILE *file_ = nullptr;
    char buffer_[256];
};

} // namespace vtl::bin
