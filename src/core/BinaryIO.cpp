#include "core/BinaryIO.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vtl::bin {

namespace {

// The bytes are little-endian whatever the host's order.
void toHostUnits(char16_t *units, size_t count) noexcept
{
    if constexpr (std::endian::native == std::endian::little)
        return;
    auto *bytes = reinterpret_cast<unsigned char *>(units);
    for (size_t i = 0; i < count; ++i)
        units[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
}

void toHostWords(int32_t *words, size_t count) noexcept
{
    if constexpr (std::endian::native == std::endian::little)
        return;
    auto *bytes = reinterpret_cast<unsigned char *>(words);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char *b = bytes + 4 * i;
        words[i] =
            static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
    }
}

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
    toHostUnits(units, count);
    return true;
}

bool readI32s(std::FILE *file, int32_t *words, size_t count) noexcept
{
    if (!file || (count != 0 && fread_unlocked(words, 4, count, file) != count))
        return false;
    toHostWords(words, count);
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
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here)
        return -1;
    return end - here;
}

Reader::Reader(const void *bytes, size_t size) noexcept
    : here_(static_cast<const unsigned char *>(bytes)), end_(here_ ? here_ + size : nullptr)
{
}

Reader::Reader(InputFile &file, size_t bufferSize)
    : input_(&file), buffer_(new unsigned char[bufferSize]), bufferSize_(bufferSize), unread_(file.size())
{
    here_ = end_ = buffer_.get();
}

Reader::Reader(std::FILE *file) noexcept : file_(file)
{
    // The end is taken once: measuring it seeks, and every seek drops the stream's buffer.
    const long here = file ? std::ftell(file) : -1;
    const long long left = remainingBytes(file);
    fileEnd_ = here < 0 || left < 0 ? -1 : here + left;
}

bool Reader::fill(size_t count) noexcept
{
    const size_t atHand = size_t(end_ - here_);
    if (atHand >= count)
        return true;
    if (!input_ || count > bufferSize_ || count - atHand > unread_)
        return false;
    unsigned char *buffer = buffer_.get();
    std::memmove(buffer, here_, atHand);
    const size_t wanted = std::min(bufferSize_ - atHand, unread_);
    const size_t got = input_->read(buffer + atHand, wanted);
    // A file that became shorter than it was has nothing more to give.
    unread_ = got < wanted ? 0 : unread_ - got;
    here_ = buffer;
    end_ = buffer + atHand + got;
    return atHand + got >= count;
}

bool Reader::readBytesSlowly(void *bytes, size_t count) noexcept
{
    if (file_)
        return count == 0 || fread_unlocked(bytes, 1, count, file_) == count;
    const size_t atHand = size_t(end_ - here_);
    if (count <= atHand || (count < bufferSize_ && fill(count))) {
        if (count != 0)
            std::memcpy(bytes, here_, count);
        here_ += count;
        return true;
    }
    const size_t rest = count - atHand;
    if (!input_ || rest > unread_) {
        here_ = end_;
        unread_ = 0;
        return false;
    }
    // A record larger than the buffer: what is at hand, then the rest straight from the file.
    std::memcpy(bytes, here_, atHand);
    here_ = end_;
    const size_t got = input_->read(static_cast<unsigned char *>(bytes) + atHand, rest);
    unread_ = got < rest ? 0 : unread_ - got;
    return got == rest;
}

bool Reader::readU32Slowly(uint32_t &value) noexcept
{
    if (file_)
        return bin::readU32(file_, value);
    unsigned char b[4];
    if (!readBytesSlowly(b, 4))
        return false;
    value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool Reader::skipSlowly(size_t count) noexcept
{
    if (!file_ && !input_) {
        if (count > size_t(end_ - here_)) {
            here_ = end_;
            return false;
        }
        here_ += count;
        return true;
    }
    unsigned char scratch[256];
    while (count > 0) {
        const size_t step = std::min(count, sizeof scratch);
        if (!readBytes(scratch, step))
            return false;
        count -= step;
    }
    return true;
}

bool Reader::readU16s(char16_t *units, size_t count) noexcept
{
    if (count > SIZE_MAX / 2 || !readBytes(units, 2 * count))
        return false;
    toHostUnits(units, count);
    return true;
}

bool Reader::readI32s(int32_t *words, size_t count) noexcept
{
    if (count > SIZE_MAX / 4 || !readBytes(words, 4 * count))
        return false;
    toHostWords(words, count);
    return true;
}

bool Reader::peekSlowly(void *bytes, size_t count) noexcept
{
    if (!file_) {
        if (!fill(count))
            return false;
        if (count != 0)
            std::memcpy(bytes, here_, count);
        return true;
    }
    const long here = std::ftell(file_);
    if (here < 0)
        return false;
    const bool ok = count == 0 || fread_unlocked(bytes, 1, count, file_) == count;
    return std::fseek(file_, here, SEEK_SET) == 0 && ok;
}

long long Reader::streamRemaining() const noexcept
{
    const long here = std::ftell(file_);
    return here < 0 || fileEnd_ < 0 || here > fileEnd_ ? -1 : fileEnd_ - here;
}

InputFile::InputFile(const char *path) noexcept : fd_(::open(path, O_RDONLY | O_CLOEXEC))
{
    struct stat info {};
    if (fd_ < 0)
        state_ = FileReadResult::kCannotOpen;
    else if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))
        state_ = FileReadResult::kNotAFile;
    else
        size_ = static_cast<size_t>(info.st_size);
}

InputFile::~InputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

size_t InputFile::read(unsigned char *bytes, size_t count) noexcept
{
    if (state_ != FileReadResult::kRead)
        return 0;
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd_, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

} // namespace vtl::bin
