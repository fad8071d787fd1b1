/*
 * Holds a growable block with a size, a capacity and a write position, filled by writes or by one
 * whole file. write grows the content through setSize, which asks for memory when the capacity is
 * exceeded. loadFromFile instead builds a new block and swaps it in once the read has succeeded.
 * Refused memory and unreadable files surface as exceptions.
 */
#include "platform/text/MemoryStream.h"

#include "core/Exception.h"
#include "core/Memory.h"
#include "core/Utf.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace vtl {

namespace {

[[noreturn]] void cannotRead(const char16_t *fileName, int error)
{
    std::u16string message = u"Cannot open file \"";
    message += fileName ? fileName : u"";
    message += u"\". ";
    message += fromUtf8(std::strerror(error));
    throw Exception(message);
}

} // namespace

MemoryStream::~MemoryStream()
{
    mem::release(data_);
}

void MemoryStream::setSize(uint64_t size)
{
    // Shrinking keeps the block. A size of 10 gets a capacity of 64, a size of 100 gets 125.
    if (size > capacity_) {
        if (size > SIZE_MAX / 2)
            throw EOutOfMemoryError(u"MemoryStream::setSize()");
        // Room for sequential writes without a reallocation each time.
        uint64_t capacity = size < 64 ? 64 : size + size / 4;
        // Held in a local until tested, so a refusal leaves the members unchanged.
        void *block = mem::reallocate(data_, static_cast<size_t>(capacity));
        if (!block)
            throw EOutOfMemoryError(u"MemoryStream::setSize()");
        data_ = static_cast<uint8_t *>(block);
        capacity_ = capacity;
    }
    // Also clears what an earlier shrink left behind: sizes 100, 10, then 50 zero bytes 10 to 49
    // again.
    if (size > size_)
        std::memset(data_ + size_, 0, static_cast<size_t>(size - size_));
    size_ = size;
}

void MemoryStream::write(const void *bytes, uint64_t count)
{
    if (!count)
        return;
    if (position_ + count > size_)
        setSize(position_ + count);
    std::memcpy(data_ + position_, bytes, static_cast<size_t>(count));
    position_ += count;
}

void MemoryStream::loadFromFile(const char16_t *fileName)
{
    const std::string path = toUtf8(fileName ? std::u16string_view(fileName) : std::u16string_view());
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        cannotRead(fileName, errno);
    struct stat info {};
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
        // The error is taken before fclose, which may change errno. A directory can pass both
        // fopen and fstat, so its code is supplied here.
        int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        std::fclose(file);
        cannotRead(fileName, error ? error : EINVAL);
    }
    // Sized by the file itself before anything is allocated.
    const uint64_t fileSize = static_cast<uint64_t>(info.st_size);
    uint8_t *block = static_cast<uint8_t *>(mem::allocate(static_cast<size_t>(fileSize)));
    if (!block) {
        std::fclose(file);
        throw EOutOfMemoryError(u"MemoryStream::loadFromFile()");
    }
    const size_t got = std::fread(block, 1, static_cast<size_t>(fileSize), file);
    const int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (error) {
        mem::release(block);
        cannotRead(fileName, error);
    }
    // Nothing below can fail, so the old content is given up at no risk of ending with neither.
    mem::release(data_);
    data_ = block;
    size_ = got; // a file that shrank meanwhile gives what was there
    capacity_ = fileSize;
    position_ = 0;
}

} // namespace vtl
