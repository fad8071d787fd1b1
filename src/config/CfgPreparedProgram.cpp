#include "config/CfgPreparedProgram.h"

#include "core/Hash.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "language/QzProgramStore.h"
#include "platform/settings/RegistrySettings.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <nmmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace vtl::prepared {

namespace {

// The file: a header, the configuration's path, the stamps of the library and of the
// configuration file, the function program's text and tokens' image and the index of the item
// programs (the main part, under the header's checksum); then each item program's text and image,
// under its own checksum in the index, read only when a page asks for that program. Every part
// starts on 8 bytes. A change of the image's records, of this layout or of the sums makes a new
// kFormat; a new library makes a new stamp.
constexpr char kMagic[8] = {'V', 'T', 'L', 'P', 'R', 'O', 'G', 'S'};
constexpr uint64_t kFormat = 5;
constexpr uint64_t kByteOrder = 0x0102030405060708ull;
constexpr size_t kMaxFileBytes = size_t(256) << 20;

struct Header {
    char magic[8];
    uint64_t format;
    uint64_t byteOrder;
    uint64_t fileBytes;
    uint64_t mainBytes;
    uint64_t checksum; // of the main part, this field read as 0
    uint64_t pathOffset, pathBytes;
    uint64_t stampOffset, stampBytes;
    uint64_t configStampOffset, configStampBytes;
    uint64_t textOffset, textUnits;
    uint64_t imageOffset, imageBytes;
    uint64_t itemIndexOffset, itemCount;
};

// One item program, by the hash of its text; the index is in the order of the hashes.
struct ItemEntry {
    uint64_t hash;
    uint64_t textOffset, textUnits;
    uint64_t imageOffset, imageBytes;
    uint64_t checksum; // of its text and image, from textOffset to the image's end
};

constexpr uint64_t padded(uint64_t n) noexcept
{
    return (n + 7) & ~uint64_t(7);
}

// CRC-32C (the reflected Castagnoli polynomial) a byte at a time: the way without the
// processor's instruction, which gives the same values.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
            c = (c >> 1) ^ (c & 1 ? 0x82F63B78u : 0u);
        table[i] = c;
    }
    return table;
}();

uint32_t crcBytes(uint32_t crc, const unsigned char *bytes, size_t size) noexcept
{
    for (size_t i = 0; i < size; ++i)
        crc = kCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// The lanes' start, from the size: a sum never stands for bytes of another length.
void startLanes(uint32_t lane[4], size_t size) noexcept
{
    const uint64_t mixed = uint64_t(size) * 0x9E3779B97F4A7C15ull;
    lane[0] = uint32_t(mixed) ^ 0x27D4EB2Fu;
    lane[1] = uint32_t(mixed >> 32) ^ 0x165667B1u;
    lane[2] = uint32_t(mixed) ^ 0xC2B2AE3Du;
    lane[3] = uint32_t(mixed >> 32) ^ 0x9E3779B9u;
}

// Units of 4 bytes go to the 4 lanes in turn; what is left after the last whole stripe of 16,
// in turn too, the bytes of a last part unit into the lane that follows.
void sumTail(uint32_t lane[4], const unsigned char *bytes, size_t at, size_t size) noexcept
{
    int k = 0;
    for (; at + 4 <= size; at += 4, ++k)
        lane[k] = crcBytes(lane[k], bytes + at, 4);
    lane[k] = crcBytes(lane[k], bytes + at, size - at);
}

uint64_t mixSum(uint64_t x) noexcept
{
    x ^= x >> 29;
    x *= 0xFF51AFD7ED558CCDull;
    return x ^ (x >> 32);
}

// Two lanes make each half of 64 bits; the halves join through a mix that loses nothing, so a
// change that moves one half alone always moves the sum.
uint64_t joinLanes(const uint32_t lane[4], size_t size) noexcept
{
    const uint64_t low = uint64_t(lane[1]) << 32 | lane[0];
    const uint64_t high = uint64_t(lane[3]) << 32 | lane[2];
    return mixSum(mixSum(high ^ uint64_t(size)) ^ low);
}

#if defined(__x86_64__) || defined(__i386__)
uint32_t unitAt(const unsigned char *bytes) noexcept
{
    uint32_t unit;
    std::memcpy(&unit, bytes, sizeof unit);
    return unit;
}

// Two stripes a turn, the lanes in registers of their own.
__attribute__((target("sse4.2"))) uint64_t checksumByInstruction(const unsigned char *bytes, size_t size) noexcept
{
    uint32_t lane[4];
    startLanes(lane, size);
    uint32_t a = lane[0], b = lane[1], c = lane[2], d = lane[3];
    size_t at = 0;
    for (; at + 32 <= size; at += 32) {
        a = _mm_crc32_u32(a, unitAt(bytes + at));
        b = _mm_crc32_u32(b, unitAt(bytes + at + 4));
        c = _mm_crc32_u32(c, unitAt(bytes + at + 8));
        d = _mm_crc32_u32(d, unitAt(bytes + at + 12));
        a = _mm_crc32_u32(a, unitAt(bytes + at + 16));
        b = _mm_crc32_u32(b, unitAt(bytes + at + 20));
        c = _mm_crc32_u32(c, unitAt(bytes + at + 24));
        d = _mm_crc32_u32(d, unitAt(bytes + at + 28));
    }
    if (at + 16 <= size) {
        a = _mm_crc32_u32(a, unitAt(bytes + at));
        b = _mm_crc32_u32(b, unitAt(bytes + at + 4));
        c = _mm_crc32_u32(c, unitAt(bytes + at + 8));
        d = _mm_crc32_u32(d, unitAt(bytes + at + 12));
        at += 16;
    }
    lane[0] = a, lane[1] = b, lane[2] = c, lane[3] = d;
    sumTail(lane, bytes, at, size);
    return joinLanes(lane, size);
}

bool hasCrcInstruction() noexcept
{
    static const bool has = __builtin_cpu_supports("sse4.2");
    return has;
}
#endif

} // namespace

// A change inside any 16 bytes on 4 (one unit of each lane, so any word of 8 bytes) moves its
// lane's CRC, and so the sum; a larger one goes unseen about once in 2^64.
uint64_t portableChecksumOf(const unsigned char *bytes, size_t size) noexcept
{
    uint32_t lane[4];
    startLanes(lane, size);
    size_t at = 0;
    for (; at + 16 <= size; at += 16)
        for (int k = 0; k < 4; ++k)
            lane[k] = crcBytes(lane[k], bytes + at + 4 * k, 4);
    sumTail(lane, bytes, at, size);
    return joinLanes(lane, size);
}

uint64_t checksumOf(const unsigned char *bytes, size_t size) noexcept
{
#if defined(__x86_64__) || defined(__i386__)
    if (hasCrcInstruction())
        return checksumByInstruction(bytes, size);
#endif
    return portableChecksumOf(bytes, size);
}

namespace {

// Whether the function program's text lies where the main part's sum can leave it out: after
// the header, on 8 bytes, inside the main part.
bool textPlaced(const Header &h) noexcept
{
    return h.textOffset >= sizeof h && h.textOffset % 8 == 0 && h.textUnits <= h.mainBytes / sizeof(char16_t) &&
           h.textOffset <= h.mainBytes - h.textUnits * sizeof(char16_t);
}

// The main part's sum, taken with the header's own field as 0; the file is left as mapped. The
// function program's text is compared whole with the program's own before the form is taken,
// so the sum leaves out its whole words. The text must be placed (textPlaced).
uint64_t mainChecksum(const unsigned char *bytes, size_t mainBytes, const Header &h) noexcept
{
    Header zeroed = h;
    zeroed.checksum = 0;
    const size_t textStart = size_t(h.textOffset);
    const size_t textEnd = textStart + (size_t(h.textUnits) * sizeof(char16_t) & ~size_t(7));
    return checksumOf(bytes + sizeof h, textStart - sizeof h) ^ checksumOf(bytes + textEnd, mainBytes - textEnd) * 5 ^
           checksumOf(reinterpret_cast<const unsigned char *>(&zeroed), sizeof zeroed) * 3;
}

// The index's key: the length and the units at both ends. Programs are long and the text is
// compared whole before it is taken, so a key of every unit would only cost more.
uint64_t textHash(std::u16string_view text) noexcept
{
    constexpr uint32_t kEnds = 64;
    const char16_t *units = text.data();
    const uint32_t length = uint32_t(text.size());
    uint32_t first = 0x4954 ^ length, second = 0x454D;
    const uint32_t head = length < kEnds ? length : kEnds;
    hashlittlePair(units, head * uint32_t(sizeof(char16_t)), first, second);
    if (length > kEnds)
        hashlittlePair(units + (length - kEnds), kEnds * uint32_t(sizeof(char16_t)), first, second);
    return (uint64_t(first) << 32) | second;
}

bool inside(uint64_t offset, uint64_t bytes, uint64_t size) noexcept
{
    return offset <= size && bytes <= size - offset;
}

std::string stampOf(const struct stat &st)
{
    const uint64_t values[] = {uint64_t(st.st_size),        uint64_t(st.st_mtim.tv_sec),  uint64_t(st.st_mtim.tv_nsec),
                               uint64_t(st.st_ctim.tv_sec), uint64_t(st.st_ctim.tv_nsec), uint64_t(st.st_ino),
                               uint64_t(st.st_dev)};
    return std::string(reinterpret_cast<const char *>(values), sizeof values);
}

// What identifies the library that tokenizes: its file's size, times of change and place on its
// device. A rebuilt library may tokenize otherwise.
const std::string &libraryStamp()
{
    static const std::string stamp = [] {
        Dl_info info{};
        struct stat st {};
        if (::dladdr(reinterpret_cast<void *>(&libraryStamp), &info) && info.dli_fname &&
            ::stat(info.dli_fname, &st) == 0)
            return stampOf(st);
        return std::string();
    }();
    return stamp;
}

// The configuration file's stamp: the item programs are taken by their texts, but a file whose
// texts changed makes a form whose programs no longer meet them, and so a new one.
std::string configStamp(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? stampOf(st) : std::string();
}

// The bytes at an offset of a file, all of them or false.
bool readAt(int fd, uint64_t offset, void *out, size_t bytes) noexcept
{
    for (size_t done = 0; done < bytes;) {
        const ssize_t n = ::pread(fd, static_cast<char *>(out) + done, bytes - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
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

bool matches(const unsigned char *bytes, uint64_t offset, uint64_t size, uint64_t fileSize, const std::string &want)
{
    return inside(offset, size, fileSize) && size == want.size() && std::memcmp(bytes + offset, want.data(), size) == 0;
}

// Whether the header, path, stamps and text are this program's and the main part is whole.
bool mainPartFits(const unsigned char *bytes, size_t size, const std::string &path, const StrStoreW &text,
                  Header &h) noexcept
{
    if (size < sizeof h)
        return false;
    std::memcpy(&h, bytes, sizeof h);
    const std::string &stamp = libraryStamp();
    const uint64_t units = uint64_t(text.length());
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.byteOrder != kByteOrder ||
        h.fileBytes != size || size % 8 != 0 || h.mainBytes < sizeof h || h.mainBytes > size || h.mainBytes % 8 != 0 ||
        stamp.empty())
        return false;
    if (!textPlaced(h) || mainChecksum(bytes, size_t(h.mainBytes), h) != h.checksum)
        return false;
    const uint64_t main = h.mainBytes;
    if (!matches(bytes, h.pathOffset, h.pathBytes, main, path) ||
        !matches(bytes, h.stampOffset, h.stampBytes, main, stamp) ||
        !matches(bytes, h.configStampOffset, h.configStampBytes, main, configStamp(path)))
        return false;
    if (h.textUnits != units || h.textUnits > main / sizeof(char16_t) ||
        !inside(h.textOffset, h.textUnits * sizeof(char16_t), main) ||
        std::memcmp(bytes + h.textOffset, text.getString(), size_t(units) * sizeof(char16_t)) != 0)
        return false;
    if (h.imageOffset % 8 != 0 || !inside(h.imageOffset, h.imageBytes, main))
        return false;
    return h.itemIndexOffset % 8 == 0 && h.itemCount <= main / sizeof(ItemEntry) &&
           inside(h.itemIndexOffset, h.itemCount * sizeof(ItemEntry), main);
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

std::unique_ptr<Form> Form::open(const std::string &folder, std::u16string_view configPath,
                                 const StrStoreW &functionText)
{
    if (folder.empty() || configPath.empty() || functionText.isEmpty())
        return nullptr;
    std::unique_ptr<Form> form(new Form);
    form->path_ = fileFor(folder, configPath);
    form->folder_ = folder;
    form->configPath_ = std::u16string(configPath);
    // Not a link, a pipe or a device: only a regular file of a sensible size is read.
    form->fd_ = ::open(form->path_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (form->fd_ < 0)
        return nullptr;
    struct stat info {};
    Header h;
    if (::fstat(form->fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < off_t(sizeof h) ||
        size_t(info.st_size) > kMaxFileBytes || !readAt(form->fd_, 0, &h, sizeof h) || h.mainBytes < sizeof h ||
        h.mainBytes > uint64_t(info.st_size))
        return nullptr;
    // The main part is mapped and read whole at once; an item program is read when it is taken,
    // into memory of its own, so that a page maps no more of the file than it uses.
    form->size_ = size_t(info.st_size);
    form->mainBytes_ = size_t(h.mainBytes);
    void *map = ::mmap(nullptr, form->mainBytes_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, form->fd_, 0);
    if (map == MAP_FAILED)
        return nullptr;
    form->bytes_ = static_cast<const unsigned char *>(map);
    // The header mapped is the one read, or the file changed under us.
    if (std::memcmp(form->bytes_, &h, sizeof h) != 0 ||
        !mainPartFits(form->bytes_, form->size_, toUtf8(configPath), functionText, h))
        return nullptr;
    form->functionImage_ = form->bytes_ + h.imageOffset;
    form->functionImageBytes_ = size_t(h.imageBytes);
    form->index_.resize(size_t(h.itemCount) * sizeof(ItemEntry) / sizeof(uint64_t));
    if (h.itemCount > 0)
        std::memcpy(form->index_.data(), form->bytes_ + h.itemIndexOffset, size_t(h.itemCount) * sizeof(ItemEntry));
    return form;
}

Form::~Form()
{
    if (bytes_)
        ::munmap(const_cast<unsigned char *>(bytes_), mainBytes_);
    if (fd_ >= 0)
        ::close(fd_);
}

bool Form::takeFunctions(const StrStoreW &functionText, QzProgramStore &program, uint32_t tokenizeFlags) const
{
    return program.readPrepared(functionImage_, functionImageBytes_, functionText, tokenizeFlags);
}

bool Form::takeItemProgram(const StrStoreW &text, QzProgramStore &program) const
{
    const uint64_t count = index_.size() * sizeof(uint64_t) / sizeof(ItemEntry);
    if (count == 0 || text.isEmpty())
        return false;
    const uint64_t hash = textHash(text.view());
    const uint64_t units = uint64_t(text.length());
    const auto entryAt = [this](uint64_t i) {
        ItemEntry e;
        std::memcpy(&e, reinterpret_cast<const unsigned char *>(index_.data()) + i * sizeof e, sizeof e);
        return e;
    };
    uint64_t low = 0, high = count;
    while (low < high) {
        const uint64_t mid = low + (high - low) / 2;
        if (entryAt(mid).hash < hash)
            low = mid + 1;
        else
            high = mid;
    }
    // Not zeroed first: every byte is read from the file before it is used.
    std::unique_ptr<uint64_t[]> blob;
    size_t blobWords = 0;
    for (uint64_t i = low; i < count; ++i) {
        const ItemEntry e = entryAt(i);
        if (e.hash != hash)
            break;
        if (e.textUnits != units)
            continue;
        // The entries lie past the main part; a text and its tokens are read as one.
        const bool fits = e.textOffset >= mainBytes_ && e.textOffset % 8 == 0 && e.imageOffset % 8 == 0 &&
                          e.imageBytes % 8 == 0 && e.textUnits <= size_ / sizeof(char16_t) &&
                          inside(e.textOffset, e.textUnits * sizeof(char16_t), size_) &&
                          e.imageOffset >= e.textOffset + e.textUnits * sizeof(char16_t) &&
                          inside(e.imageOffset, e.imageBytes, size_);
        const size_t bytes = fits ? size_t(e.imageOffset + e.imageBytes - e.textOffset) : 0;
        if (fits && bytes / sizeof(uint64_t) > blobWords) {
            blobWords = bytes / sizeof(uint64_t);
            blob.reset(new uint64_t[blobWords]);
        }
        const auto *start = reinterpret_cast<const unsigned char *>(blob.get());
        if (!fits || !readAt(fd_, e.textOffset, blob.get(), bytes) || checksumOf(start, bytes) != e.checksum) {
            drop();
            return false;
        }
        if (std::memcmp(start, text.getString(), size_t(units) * sizeof(char16_t)) != 0)
            continue;
        if (program.readPrepared(start + (e.imageOffset - e.textOffset), size_t(e.imageBytes), text, 0))
            return true;
        drop();
        return false;
    }
    return false;
}

void Form::drop() const
{
    if (dropped_)
        return;
    dropped_ = true;
    ::unlink(path_.c_str());
}

namespace {

// An item program as the form keeps it.
struct Item {
    uint64_t hash;
    std::u16string text;
    std::string image;
};

// Writes a form of these parts in place of the folder's; false when it could not.
bool writeForm(const std::string &folder, std::u16string_view configPath, std::string_view path,
               std::string_view config, std::u16string_view functionText, std::string_view functionImage,
               std::vector<Item> &items)
{
    const std::string &stamp = libraryStamp();
    if (stamp.empty())
        return false;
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
    h.configStampBytes = config.size();
    part(config.data(), config.size(), h.configStampOffset);
    h.textUnits = uint64_t(functionText.size());
    part(functionText.data(), functionText.size() * sizeof(char16_t), h.textOffset);
    h.imageBytes = functionImage.size();
    part(functionImage.data(), functionImage.size(), h.imageOffset);

    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.hash < b.hash; });
    h.itemIndexOffset = bytes.size();
    h.itemCount = items.size();
    bytes.resize(bytes.size() + items.size() * sizeof(ItemEntry), '\0');
    h.mainBytes = bytes.size();
    for (size_t i = 0; i < items.size(); ++i) {
        ItemEntry e{};
        e.hash = items[i].hash;
        e.textUnits = uint64_t(items[i].text.size());
        part(items[i].text.data(), items[i].text.size() * sizeof(char16_t), e.textOffset);
        part(items[i].image.data(), items[i].image.size(), e.imageOffset);
        e.imageBytes = items[i].image.size();
        e.checksum = checksumOf(reinterpret_cast<const unsigned char *>(bytes.data()) + e.textOffset,
                                size_t(e.imageOffset + e.imageBytes - e.textOffset));
        std::memcpy(bytes.data() + h.itemIndexOffset + i * sizeof e, &e, sizeof e);
    }
    h.fileBytes = bytes.size();
    h.checksum = mainChecksum(reinterpret_cast<const unsigned char *>(bytes.data()), size_t(h.mainBytes), h);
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

} // namespace

void Form::keep(const StrStoreW &text, const QzProgramStore &program)
{
    if (text.isEmpty() || kept_.size() >= kMaxKept)
        return;
    std::string image;
    if (program.writePrepared(image) && kept_.emplace(std::u16string(text.view()), std::move(image)).second)
        ++unwritten_;
}

bool Form::writeKept()
{
    if (unwritten_ == 0 || !bytes_)
        return false;
    Header h;
    std::memcpy(&h, bytes_, sizeof h);
    // The programs the form holds that still pass their checks, and those this process added.
    std::vector<Item> items;
    const uint64_t count = index_.size() * sizeof(uint64_t) / sizeof(ItemEntry);
    std::vector<uint64_t> blob;
    for (uint64_t i = 0; i < count; ++i) {
        ItemEntry e;
        std::memcpy(&e, reinterpret_cast<const unsigned char *>(index_.data()) + i * sizeof e, sizeof e);
        const bool fits = e.textOffset >= mainBytes_ && e.textOffset % 8 == 0 && e.imageOffset % 8 == 0 &&
                          e.imageBytes % 8 == 0 && e.textUnits <= size_ / sizeof(char16_t) &&
                          inside(e.textOffset, e.textUnits * sizeof(char16_t), size_) &&
                          e.imageOffset >= e.textOffset + e.textUnits * sizeof(char16_t) &&
                          inside(e.imageOffset, e.imageBytes, size_);
        if (!fits)
            continue;
        const size_t bytes = size_t(e.imageOffset + e.imageBytes - e.textOffset);
        blob.resize(bytes / sizeof(uint64_t));
        const auto *start = reinterpret_cast<const unsigned char *>(blob.data());
        if (!readAt(fd_, e.textOffset, blob.data(), bytes) || checksumOf(start, bytes) != e.checksum)
            continue;
        std::u16string text(reinterpret_cast<const char16_t *>(start), size_t(e.textUnits));
        if (kept_.count(text))
            continue;
        items.push_back(Item{
            e.hash, std::move(text),
            std::string(reinterpret_cast<const char *>(start + (e.imageOffset - e.textOffset)), size_t(e.imageBytes))});
    }
    // Those written before stay kept: the index read at the load does not hold them.
    for (const auto &[text, image] : kept_)
        items.push_back(Item{textHash(text), text, image});
    if (!writeForm(folder_, configPath_,
                   std::string_view(reinterpret_cast<const char *>(bytes_ + h.pathOffset), h.pathBytes),
                   std::string_view(reinterpret_cast<const char *>(bytes_ + h.configStampOffset), h.configStampBytes),
                   std::u16string_view(reinterpret_cast<const char16_t *>(bytes_ + h.textOffset), h.textUnits),
                   std::string_view(reinterpret_cast<const char *>(functionImage_), functionImageBytes_), items))
        return false;
    unwritten_ = 0;
    return true;
}

bool write(const std::string &folder, std::u16string_view configPath, const StrStoreW &functionText,
           const QzProgramStore &program)
{
    if (folder.empty() || configPath.empty() || functionText.isEmpty())
        return false;
    std::string image;
    if (!program.writePrepared(image))
        return false;
    const std::string path = toUtf8(configPath);
    std::vector<Item> none;
    return writeForm(folder, configPath, path, configStamp(path), functionText.view(), image, none);
}

} // namespace vtl::prepared
