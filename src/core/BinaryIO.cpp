#include "core/BinaryIO.h"

namespace vtl::bin {

namespace {

// The stream made by the MemoryStream of this thread and where its bytes end.
thread_local std::FILE *tMemoryFile = nullptr;
thread_local long long tMemoryEnd = -1;

// Integers are a few bytes: taken from the stream's buffer one by one, without the locking and
// the copying of a whole fread each.
bool readBytes(std::FILE *file, unsigned char *bytes, size_t n) noexcept
{
    if (!file)
        return false;
    for (size_t i = 0; i < n; ++i) {
        const int c = getc_unlocked(file);
        if (c == EOF)
            return false;
        bytes[i] = static_cast<unsigned char>(c);
    }
    return true;
}

bool writeBytes(std::FILE *file, const unsigned char *bytes, size_t n) noexcept
{
    return file && std::fwrite(bytes, 1, n, file) == n;
}

} // namespace

bool readU32(std::FILE *file, uint32_t &value) noexcept
{
    unsigned char b[4];
    if (!readBytes(file, b, 4))
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool readI32(std::FILE *file, int32_t &value) noexcept
{
    uint32_t u;
    if (!readU32(file, u))
        return false;
    value = static_cast<int32_t>(u);
    return true;
}

bool readU16(std::FILE *file, uint16_t &value) noexcept
{
    unsigned char b[2];
    if (!readBytes(file, b, 2))
        return false;
    value = static_cast<uint16_t>(b[0] | b[1] << 8);
    return true;
}

bool readU8(std::FILE *file, uint8_t &value) noexcept
{
    return readBytes(file, &value, 1);
}

bool readU16s(std::FILE *file, char16_t *units, size_t count) noexcept
{
    if (!file || (count != 0 && fread_unlocked(units, 2, count, file) != count))
        return false;
    // The bytes are little-endian whatever the host's order.
    auto *bytes = reinterpret_cast<unsigned char *>(units);
    for (size_t i = 0; i < count; ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return true;
}

bool readI32s(std::FILE *file, int32_t *words, size_t count) noexcept
{
    if (!file || (count != 0 && fread_unlocked(words, 4, count, file) != count))
        return false;
    auto *bytes = reinterpret_cast<unsigned char *>(words);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char *b = bytes + 4 * i;
        words[i] = static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 |
                                        uint32_t(b[3]) << 24);
    }
    return true;
}

bool writeU32(std::FILE *file, uint32_t value) noexcept
{
    unsigned char b[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                          static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return writeBytes(file, b, 4);
}

bool writeI32(std::FILE *file, int32_t value) noexcept
{
    return writeU32(file, static_cast<uint32_t>(value));
}

bool writeU16(std::FILE *file, uint16_t value) noexcept
{
    unsigned char b[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    return writeBytes(file, b, 2);
}

bool writeU8(std::FILE *file, uint8_t value) noexcept
{
    return writeBytes(file, &value, 1);
}

long long remainingBytes(std::FILE *file) noexcept
{
    if (!file)
        return -1;
    if (file == tMemoryFile) {
        const long here = std::ftell(file);
        return here < 0 || here > tMemoryEnd ? -1 : tMemoryEnd - here;
    }
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return -1;
    return end - here;
}

MemoryStream::MemoryStream(const void *bytes, size_t size) noexcept
{
    if (size == 0)
        return;
    file_ = ::fmemopen(const_cast<void *>(bytes), size, "rb");
    if (!file_)
        return;
    // Records are read after a look ahead and a seek back, and every seek drops the buffer: a
    // small one keeps the refills cheap.
    std::setvbuf(file_, buffer_, _IOFBF, sizeof buffer_);
    // A stream opened while another is read on this thread still works, only without the known end.
    if (!tMemoryFile) {
        tMemoryFile = file_;
        tMemoryEnd = static_cast<long long>(size);
    }
}

MemoryStream::~MemoryStream()
{
    if (!file_)
        return;
    std::fclose(file_);
    if (tMemoryFile == file_) {
        tMemoryFile = nullptr;
        tMemoryEnd = -1;
    }
}

} // namespace vtl::bin
