// Little-endian integers in the engine's binary files. A stream is read by one thread at a time,
// so the small reads take the stream's bytes without locking it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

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

// The read position of a binary file's fields: over bytes in memory (which must outlive it), or
// over a stream from where it stands. A read that runs past the end fails and leaves the
// position at the end, as a short read of a stream does.
class Reader {
public:
    Reader(const void *bytes, size_t size) noexcept;
    explicit Reader(std::FILE *file) noexcept;

    bool readU32(uint32_t &value) noexcept;
    bool readI32(int32_t &value) noexcept;
    bool readBytes(void *bytes, size_t count) noexcept;
    // count units or words in one read.
    bool readU16s(char16_t *units, size_t count) noexcept;
    bool readI32s(int32_t *words, size_t count) noexcept;
    // The next count bytes, left unread; false when fewer are left or a stream cannot go back.
    bool peek(void *bytes, size_t count) noexcept;
    // Bytes left, or -1 when a stream cannot seek.
    long long remaining() const noexcept;

private:
    const unsigned char *here_ = nullptr;
    const unsigned char *end_ = nullptr;
    std::FILE *file_ = nullptr;
    // The stream's end when it was opened, or -1.
    long long fileEnd_ = -1;
};

// A whole file's bytes.
struct FileBytes {
    std::unique_ptr<unsigned char[]> data;
    size_t size = 0;
};

enum class FileReadResult {
    kRead,
    kCannotOpen,
    // It opened but is no regular file (a folder, a device): nothing is read.
    kNotAFile,
    // Fewer bytes than its size: `bytes` holds those read.
    kShort,
};

// Reads a regular file in one go into a buffer of its size, which is not zero-filled first.
FileReadResult readWholeFile(const char *path, FileBytes &bytes);

} // namespace vtl::bin
