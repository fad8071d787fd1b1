// The binary configuration file: the writer of version 10 and the reader of versions 1-8 and 10.
#include "config/CfgStore.h"

#include "config/CfgFileText.h"
#include "core/BinaryIO.h"
#include "core/Memory.h"
#include "core/Utf.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vtl {

namespace {

// The smallest item record: version, 12-byte head, an empty name, five empty lists, an empty
// property list and a text count (version 1 records are larger).
constexpr long long kSmallestItemRecord = 4 + 12 + 8 + 5 * 8 + 8 + 4;
// Small enough to come from memory the process already uses, large enough for a few reads.
constexpr size_t kReadBuffer = 64 * 1024;
// A file up to this size is read whole, and its program texts are read from there when asked
// for; a larger one is read through the buffer.
constexpr size_t kReadWhole = 64 * 1024 * 1024;
constexpr size_t kLargeFile = 1024 * 1024;

int stringsOfVersion(uint32_t version) noexcept
{
    if (version == 1)
        return 0;
    return version <= 4 ? 5 : CfgStore::kConfigStrings;
}

} // namespace

bool CfgStore::writeTo(std::FILE *file)
{
    if (!buildAllTagAttributeLists(true))
        return false;
    if (!bin::writeI32(file, kFileVersion) || !bin::writeI32(file, fileLoaded) || !bin::writeI32(file, unchanged))
        return false;
    for (int32_t count : itemCount) {
        if (!bin::writeI32(file, count))
            return false;
    }
    for (const StrStoreW &text : configString) {
        if (!text.save(file, true))
            return false;
    }
    if (!flagNumbers.save(file))
        return false;
    for (const IntStoreW &map : idMap) {
        if (!map.save(file))
            return false;
    }
    for (int t = 0; t < kTables; ++t) {
        for (int32_t p = 0; p < itemCount[t]; ++p) {
            if (!items[t][p] || !items[t][p]->save(file, true))
                return false;
        }
    }
    return true;
}

void CfgStore::markSaved(std::u16string_view path)
{
    unchanged = 1;
    fileName = path;
    fileLoaded = 1;
    fileVersion = kFileVersion;
}

bool CfgStore::save(std::FILE *file, std::u16string_view path)
{
    if (!file || !writeTo(file))
        return false;
    markSaved(path);
    return true;
}

namespace {

// The file a save replaces: symbolic links are followed to the file they name (which may not
// exist yet), so the link stays and its target gets the new text. False for a path that names
// something other than a regular file, or a chain of links that does not end.
bool resolveSaveTarget(std::string &target, struct stat &info, bool &exists)
{
    for (int links = 0; links < 40; ++links) {
        if (::lstat(target.c_str(), &info) != 0) {
            exists = false;
            return errno == ENOENT;
        }
        if (!S_ISLNK(info.st_mode)) {
            exists = true;
            return S_ISREG(info.st_mode);
        }
        std::string next(size_t(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), next.data(), next.size());
        if (n < 0 || size_t(n) >= next.size())
            return false;
        next.resize(size_t(n));
        if (next.empty())
            return false;
        const size_t slash = target.rfind('/');
        if (next.front() != '/' && slash != std::string::npos)
            next.insert(0, target, 0, slash + 1);
        target = std::move(next);
    }
    return false;
}

// A new file beside the one it replaces; unless committed, it is closed and removed.
struct ReplacementFile {
    std::string path;
    std::FILE *file = nullptr;

    ~ReplacementFile()
    {
        if (file)
            std::fclose(file);
        if (!path.empty())
            ::unlink(path.c_str());
    }
    bool open(const std::string &target, const struct stat *old)
    {
        static std::atomic<unsigned> serial{0};
        int fd = -1;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            path = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0) {
            path.clear();
            return false;
        }
        // The new file keeps the permissions of the one it replaces.
        if (old)
            (void)::fchmod(fd, old->st_mode & 07777);
        file = ::fdopen(fd, "wb");
        if (!file)
            ::close(fd);
        return file != nullptr;
    }
    bool commit(const std::string &target)
    {
        bool ok = std::fflush(file) == 0;
        ok = ok && ::fsync(::fileno(file)) == 0;
        ok = std::fclose(file) == 0 && ok;
        file = nullptr;
        ok = ok && std::rename(path.c_str(), target.c_str()) == 0;
        if (ok)
            path.clear();
        return ok;
    }
};

} // namespace

bool CfgStore::saveFile(std::u16string_view path)
{
    if (path.empty())
        return false;
    std::string target = toUtf8(path);
    struct stat old {};
    bool hadOld = false;
    if (!resolveSaveTarget(target, old, hadOld))
        return false;
    ReplacementFile replacement;
    if (!replacement.open(target, hadOld ? &old : nullptr))
        return false;
    try {
        if (!writeTo(replacement.file) || !replacement.commit(target))
            return false;
    } catch (const std::exception &) {
        // Whatever stops the writing leaves the old file and no temporary one.
        return false;
    }
    markSaved(path);
    return true;
}

bool CfgStore::allocateItemArrays(bin::Reader &reader)
{
    // Counts the file cannot hold fail here, before anything is allocated for them.
    long long records = 0;
    for (int32_t count : itemCount)
        records += count;
    const long long left = reader.remaining();
    if (left >= 0 && records > left / kSmallestItemRecord)
        return false;
    for (int t = 0; t < kTables; ++t) {
        if (itemCount[t] <= 0)
            continue;
        const size_t bytes = size_t(itemCount[t]) * sizeof(TagStoreW *);
        items[t] = static_cast<TagStoreW **>(mem::allocate(bytes));
        if (!items[t])
            return false;
        std::memset(items[t], 0, bytes);
    }
    return true;
}

bool CfgStore::readFile(bin::Reader &reader)
{
    uint32_t version;
    if (!reader.readU32(version) || version > uint32_t(kFileVersion) || version == 0 || version == 9)
        return false;
    fileVersion = static_cast<int32_t>(version);

    int32_t header[8];
    for (int32_t &word : header) {
        if (!reader.readI32(word))
            return false;
    }
    fileLoaded = header[0];
    unchanged = header[1];
    // A count of zero or less means no records; keeping a negative count would make every
    // position look valid.
    for (int t = 0; t < kTables; ++t)
        itemCount[t] = header[2 + t] > 0 ? header[2 + t] : 0;

    // A string record that fails stays empty and reading goes on, unless it claims more text
    // than the file holds.
    for (int i = 0; i < stringsOfVersion(version); ++i) {
        if (!cfgfile::readText(reader, configString[i]))
            return false;
    }

    if (!flagNumbers.load(reader))
        return false;
    rebuildFlagTable();
    for (IntStoreW &map : idMap) {
        if (!map.load(reader))
            return false;
    }
    if (!allocateItemArrays(reader))
        return false;
    size_t records = 0;
    for (int32_t count : itemCount)
        records += size_t(count);
    reserveItemBlock(records);
    size_t index = 0;
    for (int t = 0; t < kTables; ++t) {
        for (int32_t p = 0; p < itemCount[t]; ++p) {
            // The lists of an item made in the block live as long as the block.
            IntListPool *pool = index < itemBlockItems_ ? &itemLists_ : nullptr;
            items[t][p] = newLoadedItem(index++);
            if (!items[t][p]->load(reader, loadingImage_, pool))
                return false;
        }
    }
    return true;
}

bool CfgStore::load(std::FILE *file, std::u16string_view path, const StrStoreW &userFunctions1,
                    const StrStoreW &userFunctions2, int32_t handleIndex, int32_t &output)
{
    bin::Reader reader(file);
    return load(reader, path, userFunctions1, userFunctions2, handleIndex, output);
}

bool CfgStore::load(bin::Reader &reader, std::u16string_view path, const StrStoreW &userFunctions1,
                    const StrStoreW &userFunctions2, int32_t handleIndex, int32_t &output)
{
    output = 0;
    clear(0, true);
    if (!readFile(reader)) {
        clear(0, true);
        return false;
    }
    upgradeFrom(fileVersion);
    unchanged = 1;
    fileName = path;
    fileLoaded = 1;
    skippedCategories = IntStoreW();

    loadUserFunctions(userFunctions1, userFunctions2, output);
    runLoadEvents(handleIndex);
    // What the load events changed is part of the configuration as loaded.
    unchanged = 1;
    return true;
}

int32_t CfgStore::loadFile(std::u16string_view path, const StrStoreW &userFunctions1, const StrStoreW &userFunctions2,
                           int32_t handleIndex, int32_t &output)
{
    output = 0;
    if (path.empty())
        return kLoadCannotOpen;
    // The records are many and small: they are parsed from a buffer filled by a few large reads.
    // A folder opens for reading but is no file to read.
    bin::InputFile file(toUtf8(path).c_str());
    if (file.state() != bin::FileReadResult::kRead)
        return kLoadCannotOpen;
    if (file.size() > kReadWhole) {
        bin::Reader reader(file, kReadBuffer);
        return load(reader, path, userFunctions1, userFunctions2, handleIndex, output) ? 0 : kLoadBadFile;
    }
    // Read into a large block when it is large: a few page faults, not one for each page.
    std::shared_ptr<unsigned char[]> bytes;
    mem::LargeBlock block;
    if (file.size() >= kLargeFile && mem::mapLargeBlock(file.size(), block))
        bytes.reset(block.start, [block](unsigned char *) mutable { mem::unmapLargeBlock(block); });
    else
        bytes.reset(new unsigned char[file.size() + 1]);
    // A file that became shorter is read as far as it goes.
    const size_t size = file.read(bytes.get(), file.size());
    const std::shared_ptr<const unsigned char[]> image = std::move(bytes);
    bin::Reader reader(image.get(), size);
    struct Lend {
        const std::shared_ptr<const unsigned char[]> *&slot;
        ~Lend() { slot = nullptr; }
    } lend{loadingImage_};
    loadingImage_ = &image;
    return load(reader, path, userFunctions1, userFunctions2, handleIndex, output) ? 0 : kLoadBadFile;
}

} // namespace vtl
