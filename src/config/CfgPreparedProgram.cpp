#include "config/CfgPreparedProgram.h"

#include "core/Hash.h"
#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "language/QzProgramStore.h"
#include "platform/settings/RegistrySettings.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vtl::prepared {

namespace {

// The file: a header, the configuration's path, the stamp of the library, the program's text
// and the tokens' image. Every part starts on 8 bytes. A change of the image's records or of
// this layout makes a new kFormat; a new library makes a new stamp.
constexpr char kMagic[8] = {'V', 'T', 'L', 'P', 'R', 'O', 'G', 'S'};
constexpr uint64_t kFormat = 1;
constexpr uint64_t kByteOrder = 0x0102030405060708ull;
constexpr size_t kMaxFileBytes = size_t(256) << 20;

struct Header {
    char magic[8];
    uint64_t format;
    uint64_t byteOrder;
    uint64_t fileBytes;
    uint64_t checksum; // of the whole file, this field read as 0
    uint64_t pathOffset, pathBytes;
    uint64_t stampOffset, stampBytes;
    uint64_t textOffset, textUnits;
    uint64_t imageOffset, imageBytes;
};

constexpr uint64_t padded(uint64_t n) noexcept
{
    return (n + 7) & ~uint64_t(7);
}

// A checksum of words of 8 bytes, to tell a file changed after it was written (by a fault of the
// disk, a write cut short or an edit): the bounds checks alone keep a changed token's text.
uint64_t checksumOf(const unsigned char *bytes, size_t size) noexcept
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
    for (size_t at = 0; at + 8 <= size; at += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        h = (h ^ word) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return h;
}

bool inside(uint64_t offset, uint64_t bytes, uint64_t size) noexcept
{
    return offset <= size && bytes <= size - offset;
}

// What identifies the library that tokenizes: its file's size, times of change and place on its
// device. A rebuilt library may tokenize otherwise.
const std::string &libraryStamp()
{
    static const std::string stamp = [] {
        std::string out;
        Dl_info info{};
        struct stat st {};
        if (::dladdr(reinterpret_cast<void *>(&libraryStamp), &info) && info.dli_fname &&
            ::stat(info.dli_fname, &st) == 0) {
            const uint64_t values[] = {uint64_t(st.st_size),         uint64_t(st.st_mtim.tv_sec),
                                       uint64_t(st.st_mtim.tv_nsec), uint64_t(st.st_ctim.tv_sec),
                                       uint64_t(st.st_ctim.tv_nsec), uint64_t(st.st_ino),
                                       uint64_t(st.st_dev)};
            out.append(reinterpret_cast<const char *>(values), sizeof values);
        }
        return out;
    }();
    return stamp;
}

bool makeFolder(const std::string &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash)))
        return false;
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

bool writeAll(int fd, const std::string &bytes)
{
    for (size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += size_t(n);
    }
    return true;
}

// The program's part of the file when the header, path, stamp and text are this program's.
bool imageOf(const unsigned char *bytes, size_t size, const std::string &path, const StrStoreW &text,
             const unsigned char *&image, size_t &imageBytes) noexcept
{
    Header h;
    if (size < sizeof h)
        return false;
    std::memcpy(&h, bytes, sizeof h);
    const std::string &stamp = libraryStamp();
    const uint64_t units = uint64_t(text.length());
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.byteOrder != kByteOrder ||
        h.fileBytes != size || size % 8 != 0 || stamp.empty())
        return false;
    // The sum is taken with its own field as 0; the header is copied, the file left as mapped.
    uint64_t sum = checksumOf(bytes + sizeof h, size - sizeof h);
    Header zeroed = h;
    zeroed.checksum = 0;
    sum ^= checksumOf(reinterpret_cast<const unsigned char *>(&zeroed), sizeof zeroed) * 3;
    if (sum != h.checksum)
        return false;
    if (!inside(h.pathOffset, h.pathBytes, size) || h.pathBytes != path.size() ||
        std::memcmp(bytes + h.pathOffset, path.data(), path.size()) != 0)
        return false;
    if (!inside(h.stampOffset, h.stampBytes, size) || h.stampBytes != stamp.size() ||
        std::memcmp(bytes + h.stampOffset, stamp.data(), stamp.size()) != 0)
        return false;
    if (h.textUnits != units || h.textUnits > size / sizeof(char16_t) ||
        !inside(h.textOffset, h.textUnits * sizeof(char16_t), size) ||
        std::memcmp(bytes + h.textOffset, text.getString(), size_t(units) * sizeof(char16_t)) != 0)
        return false;
    if (h.imageOffset % 8 != 0 || !inside(h.imageOffset, h.imageBytes, size))
        return false;
    image = bytes + h.imageOffset;
    imageBytes = size_t(h.imageBytes);
    return true;
}

} // namespace

std::string folder()
{
    const std::string settings = registrySettingsFolder();
    return settings.empty() ? settings : settings + "/programs";
}

std::string fileFor(const std::string &folder, std::u16string_view configPath)
{
    const std::string path = toUtf8(configPath);
    uint32_t first = 0x5652, second = 0x544C;
    hashlittlePair(path.data(), uint32_t(path.size()), first, second);
    std::string stem = path.substr(path.find_last_of('/') + 1);
    if (const size_t dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0)
        stem.resize(dot);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%08x%08x", first, second);
    return folder + "/" + stem + "-" + hex + ".programs";
}

bool read(const std::string &folder, std::u16string_view configPath, const StrStoreW &text, QzProgramStore &program,
          uint32_t tokenizeFlags)
{
    if (folder.empty() || configPath.empty() || text.isEmpty())
        return false;
    // Not a link, a pipe or a device: only a regular file of a sensible size is mapped.
    const int fd = ::open(fileFor(folder, configPath).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    void *map = MAP_FAILED;
    size_t size = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= off_t(sizeof(Header)) &&
        size_t(info.st_size) <= kMaxFileBytes) {
        size = size_t(info.st_size);
        map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    }
    ::close(fd);
    if (map == MAP_FAILED)
        return false;
    const unsigned char *image = nullptr;
    size_t imageBytes = 0;
    const bool taken =
        imageOf(static_cast<const unsigned char *>(map), size, toUtf8(configPath), text, image, imageBytes) &&
        program.readPrepared(image, imageBytes, text, tokenizeFlags);
    ::munmap(map, size);
    return taken;
}

bool write(const std::string &folder, std::u16string_view configPath, const StrStoreW &text,
           const QzProgramStore &program)
{
    const std::string &stamp = libraryStamp();
    if (folder.empty() || configPath.empty() || text.isEmpty() || stamp.empty())
        return false;
    const std::string path = toUtf8(configPath);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.byteOrder = kByteOrder;
    std::string bytes(padded(sizeof h), '\0');
    const auto part = [&bytes](const void *data, size_t size, uint64_t &offset) {
        offset = bytes.size();
        bytes.append(static_cast<const char *>(data), size);
        bytes.resize(padded(bytes.size()), '\0');
    };
    h.pathBytes = path.size();
    part(path.data(), path.size(), h.pathOffset);
    h.stampBytes = stamp.size();
    part(stamp.data(), stamp.size(), h.stampOffset);
    h.textUnits = uint64_t(text.length());
    part(text.getString(), size_t(h.textUnits) * sizeof(char16_t), h.textOffset);
    h.imageOffset = bytes.size();
    if (!program.writePrepared(bytes))
        return false;
    h.imageBytes = bytes.size() - h.imageOffset;
    h.fileBytes = bytes.size();
    h.checksum = checksumOf(reinterpret_cast<const unsigned char *>(bytes.data()) + sizeof h, bytes.size() - sizeof h) ^
                 checksumOf(reinterpret_cast<const unsigned char *>(&h), sizeof h) * 3;
    std::memcpy(bytes.data(), &h, sizeof h);
    if (bytes.size() > kMaxFileBytes || !makeFolder(folder))
        return false;

    const std::string target = fileFor(folder, configPath);
    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes);
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace vtl::prepared
