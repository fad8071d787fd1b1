#include "core/BinaryIO.h"

namespace vtl::bin {

namespace {

bool readBytes(std::FILE *file, unsigned char *bytes, size_t n) noexcept
{
    return file && std::fread(bytes, 1, n, file) == n;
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
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return -1;
    return end - here;
}

} // namespace vtl::bin
