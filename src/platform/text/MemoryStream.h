// A growable byte buffer that can be filled from a file and read back: what the decoding of
// document bytes needs of a memory stream.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vtl {

class MemoryStream {
public:
    MemoryStream() noexcept = default;
    ~MemoryStream();
    MemoryStream(const MemoryStream &) = delete;
    MemoryStream &operator=(const MemoryStream &) = delete;

    const uint8_t *memory() const noexcept { return data_; }
    uint64_t size() const noexcept { return size_; }

    // Grows or shrinks the content; new bytes are 0. Raises EOutOfMemoryError when refused.
    void setSize(uint64_t size);
    // Writes at the position (growing as needed) and moves the position past the bytes.
    void write(const void *bytes, uint64_t count);
    // Replaces the content by the whole file (UTF-8 name on disk); the position goes to 0.
    // Raises Exception when the file cannot be read, leaving the content as it was.
    void loadFromFile(const char16_t *fileName);

private:
    uint8_t *data_ = nullptr;
    uint64_t size_ = 0;
    uint64_t capacity_ = 0;
    uint64_t position_ = 0;
};

} // namespace vtl
