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

enum class FileReadResult {
    kRead,
    kCannotOpen,
    // It opened but is no regular file (a folder, a device): nothing is read.
    kNotAFile,
    // Fewer bytes than its size: those read are kept.
    kShort,
};

// A whole file's bytes.
class FileBytes {
public:
    FileBytes() noexcept = default;
    ~FileBytes();
    FileBytes(const FileBytes &) = delete;
    FileBytes &operator=(const FileBytes &) = delete;

    const unsigned char *data() const noexcept { return data_; }
    size_t size() const noexcept { return size_; }

private:
    friend FileReadResult readWholeFile(const char *path, FileBytes &bytes);
    void release() noexcept;

    unsigned char *data_ = nullptr;
    size_t size_ = 0;
    size_t mapped_ = 0;
};

// Reads a regular file in one go into memory of its size that is made ready in one step, not
// page by page as the read first touches it.
FileReadResult readWholeFile(const char *path, FileBytes &bytes);
// A file opened for reading, closed when this goes.
class InputFile {
public:
    explicit InputFile(const char *path) noexcept;
    ~InputFile();
    InputFile(const InputFile &) = delete;
    InputFile &operator=(const InputFile &) = delete;

    // kRead when a regular file is open; kCannotOpen or kNotAFile otherwise.
    FileReadResult state() const noexcept { return state_; }
    // Its size when it was opened.
    size_t size() const noexcept { return size_; }
    // Up to count bytes from where the last read ended, fewer only at the end or on an error.
    size_t read(unsigned char *bytes, size_t count) noexcept;

private:
    int fd_ = -1;
    FileReadResult state_ = FileReadResult::kRead;
    size_t size_ = 0;
};

} // namespace vtl::bin
