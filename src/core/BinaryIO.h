// Little-endian integers in the engine's binary files. A stream is read by one thread at a time,
// so the small reads take the stream's bytes without locking it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vtl::bin {

// The little-endian word at p.
inline uint32_t wordAt(const unsigned char *p) noexcept
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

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

enum class FileReadResult {
    kRead,
    kCannotOpen,
    // It opened but is no regular file (a folder, a device): nothing is read.
    kNotAFile,
};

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

// The read position of a binary file's fields: over bytes in memory (which must outlive it),
// over an open file through a buffer, or over a stream from where it stands. A read that runs
// past the end fails and leaves the position at the end, as a short read of a stream does.
class Reader {
public:
    Reader(const void *bytes, size_t size) noexcept;
    // Reads stop at the size the file had when it was opened. Records larger than the buffer
    // go straight from the file to where they are read to.
    Reader(InputFile &file, size_t bufferSize);
    explicit Reader(std::FILE *file) noexcept;

    // The fields of a file read from bytes at hand are taken in place; the rest go through the
    // buffer or the stream.
    bool readU32(uint32_t &value) noexcept
    {
        if (file_ || end_ - here_ < 4)
            return readU32Slowly(value);
        value = wordAt(here_);
        here_ += 4;
        return true;
    }
    bool readI32(int32_t &value) noexcept
    {
        uint32_t u;
        if (!readU32(u))
            return false;
        value = static_cast<int32_t>(u);
        return true;
    }
    // Two words at once from bytes at hand (a record's head); false, with nothing read, when
    // they are not at hand: read them one by one then.
    bool takeU32Pair(uint32_t &first, uint32_t &second) noexcept
    {
        if (file_ || end_ - here_ < 8)
            return false;
        first = wordAt(here_);
        second = wordAt(here_ + 4);
        here_ += 8;
        return true;
    }
    // Passes over a record that is its kind word and a count of 0, from bytes at hand; false,
    // with nothing read, for any other record or when they are not at hand.
    bool takeEmptyRecord(uint32_t kind) noexcept
    {
        if (file_ || end_ - here_ < 8 || wordAt(here_) != kind || wordAt(here_ + 4) != 0)
            return false;
        here_ += 8;
        return true;
    }
    bool readBytes(void *bytes, size_t count) noexcept
    {
        if (file_ || count > size_t(end_ - here_))
            return readBytesSlowly(bytes, count);
        if (count != 0)
            std::memcpy(bytes, here_, count);
        here_ += count;
        return true;
    }
    // count units or words in one read.
    bool readU16s(char16_t *units, size_t count) noexcept;
    bool readI32s(int32_t *words, size_t count) noexcept;
    // Passes over count bytes; false (at the end) when fewer are left.
    bool skip(size_t count) noexcept
    {
        if (file_ || input_ || count > size_t(end_ - here_))
            return skipSlowly(count);
        here_ += count;
        return true;
    }
    // The next count bytes, left unread; false when fewer are left, when they are more than the
    // buffer of a file holds, or when a stream cannot go back.
    bool peek(void *bytes, size_t count) noexcept
    {
        if (file_ || count > size_t(end_ - here_))
            return peekSlowly(bytes, count);
        if (count != 0)
            std::memcpy(bytes, here_, count);
        return true;
    }
    // Bytes left, or -1 when a stream cannot seek.
    long long remaining() const noexcept
    {
        if (!file_)
            return static_cast<long long>(size_t(end_ - here_) + unread_);
        return streamRemaining();
    }
    // Where a reader over bytes in memory stands, so that a record may be read later from
    // there; null for a file or a stream.
    const unsigned char *position() const noexcept { return file_ || input_ ? nullptr : here_; }

private:
    // At least count bytes between here_ and end_, refilling the buffer from the file.
    bool fill(size_t count) noexcept;
    bool readU32Slowly(uint32_t &value) noexcept;
    bool readBytesSlowly(void *bytes, size_t count) noexcept;
    bool peekSlowly(void *bytes, size_t count) noexcept;
    bool skipSlowly(size_t count) noexcept;
    long long streamRemaining() const noexcept;

    const unsigned char *here_ = nullptr;
    const unsigned char *end_ = nullptr;
    InputFile *input_ = nullptr;
    std::unique_ptr<unsigned char[]> buffer_;
    size_t bufferSize_ = 0;
    // Bytes of the input file not yet taken into the buffer.
    size_t unread_ = 0;
    std::FILE *file_ = nullptr;
    // The stream's end when it was opened, or -1.
    long long fileEnd_ = -1;
};

} // namespace vtl::bin
