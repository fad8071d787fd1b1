#include "platform/spelling/HunspellWordIndex.h"

#include "core/CharClass.h"
#include "platform/spelling/HunspellWordForms.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vtl {

namespace wordindex {

// The file: a header, the paths of the dictionary's files and their stamps, the input
// conversions, the slots of the forms and their text, the dictionary's letters beyond ASCII. Every part starts on 8 bytes. A new
// format or new rules of the forms make a new kFormat, and files of the old one are made again.
constexpr char kMagic[8] = {'V', 'T', 'L', 'F', 'O', 'R', 'M', 'S'};
constexpr uint64_t kFormat = 3;
constexpr uint64_t kByteOrder = 0x0102030405060708ull;
// Dictionaries and indexes larger than these are left to hunspell.
constexpr size_t kMaxAffixBytes = size_t(16) << 20;
constexpr size_t kMaxDictionaryBytes = size_t(64) << 20;
constexpr size_t kMaxIndexBytes = size_t(512) << 20;
// A dictionary of more letters beyond ASCII leaves the words of other letters to hunspell.
constexpr size_t kMaxLetters = size_t(1) << 16;

struct Header {
    char magic[8];
    uint64_t format;
    uint64_t byteOrder;
    uint64_t fileBytes;
    uint64_t decides;
    uint64_t utf8;
    uint64_t sourcesOffset, sourcesBytes; // the two paths, each ending in a 0 byte
    uint64_t stampsOffset, stampsBytes;
    uint64_t conversionsOffset, conversionCount;
    uint64_t slotsOffset, slotCount;
    uint64_t textOffset, textBytes;
    // Whether a word of a letter the dictionary lacks is unknown (a dictionary in UTF-8).
    uint64_t othersDecided;
    uint64_t lettersOffset, letterCount;
};

constexpr uint64_t padded(uint64_t n) noexcept
{
    return (n + 7) & ~uint64_t(7);
}

// What identifies a file's version: its size, times of change and place on its device.
bool stampOf(const std::string &path, std::string &stamp)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const uint64_t values[] = {uint64_t(info.st_size),         uint64_t(info.st_mtim.tv_sec),
                               uint64_t(info.st_mtim.tv_nsec), uint64_t(info.st_ctim.tv_sec),
                               uint64_t(info.st_ctim.tv_nsec), uint64_t(info.st_ino),
                               uint64_t(info.st_dev)};
    stamp.append(reinterpret_cast<const char *>(values), sizeof values);
    return true;
}

// A regular file's bytes, at most limit of them; false when it is larger or cannot be read.
bool readWhole(const std::string &path, size_t limit, std::string &out)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 && size_t(info.st_size) <= limit;
    if (ok) {
        out.resize(size_t(info.st_size));
        size_t got = 0;
        while (got < out.size()) {
            const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += size_t(n);
        }
        out.resize(got);
    }
    ::close(fd);
    return ok;
}

// The folder and the folders above it, made for the user alone where they are missing.
bool makeFolder(const std::string &folder)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolder(folder.substr(0, slash)))
        return false;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// Writes the bytes to a new file beside the path and renames it over the path.
bool writeReplacing(const std::string &path, const void *bytes, size_t size)
{
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0;
    for (size_t written = 0; ok && written < size;) {
        const ssize_t n = ::write(fd, static_cast<const char *>(bytes) + written, size - written);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        written += ok ? size_t(n) : 0;
    }
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

// The file's image: the header and its parts, in words of 8 bytes.
std::vector<uint64_t> imageOf(const HunspellWordForms &forms, bool decides, const std::string &sources,
                              const std::string &stamps)
{
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.byteOrder = kByteOrder;
    h.decides = decides ? 1 : 0;
    h.utf8 = forms.utf8 ? 1 : 0;
    uint64_t at = padded(sizeof(Header));
    h.sourcesOffset = at;
    h.sourcesBytes = sources.size();
    at = padded(at + sources.size());
    h.stampsOffset = at;
    h.stampsBytes = stamps.size();
    at = padded(at + stamps.size());
    h.conversionsOffset = at;
    h.conversionCount = decides ? forms.conversions.size() : 0;
    at = padded(at + h.conversionCount * 2 * sizeof(uint32_t));
    h.slotsOffset = at;
    h.slotCount = decides ? forms.forms.slots().size() : 0;
    at += h.slotCount * sizeof(uint64_t);
    h.textOffset = at;
    h.textBytes = decides ? forms.forms.text().size() : 0;
    at = padded(at + h.textBytes);
    h.othersDecided = decides && forms.utf8 && forms.letters.size() <= kMaxLetters ? 1 : 0;
    h.lettersOffset = at;
    h.letterCount = h.othersDecided ? forms.letters.size() : 0;
    at = padded(at + h.letterCount * sizeof(uint32_t));
    h.fileBytes = at;

    std::vector<uint64_t> image(at / sizeof(uint64_t), 0);
    unsigned char *bytes = reinterpret_cast<unsigned char *>(image.data());
    std::memcpy(bytes, &h, sizeof h);
    std::memcpy(bytes + h.sourcesOffset, sources.data(), sources.size());
    std::memcpy(bytes + h.stampsOffset, stamps.data(), stamps.size());
    uint32_t *conversions = reinterpret_cast<uint32_t *>(bytes + h.conversionsOffset);
    for (size_t i = 0; i < h.conversionCount; ++i) {
        conversions[2 * i] = forms.conversions[i].first;
        conversions[2 * i + 1] = forms.conversions[i].second;
    }
    if (decides) {
        std::memcpy(bytes + h.slotsOffset, forms.forms.slots().data(), h.slotCount * sizeof(uint64_t));
        std::memcpy(bytes + h.textOffset, forms.forms.text().data(), h.textBytes);
    }
    uint32_t *letters = reinterpret_cast<uint32_t *>(bytes + h.lettersOffset);
    for (size_t i = 0; i < h.letterCount; ++i)
        letters[i] = forms.letters[i];
    return image;
}

// Whether [offset, offset + bytes) lies in a file of size bytes, without overflow.
bool inside(uint64_t offset, uint64_t bytes, uint64_t size) noexcept
{
    return offset <= size && bytes <= size - offset;
}

bool isFormCharacter(char16_t c) noexcept
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'\'' || c == u'_';
}

// A letter beyond ASCII that neither the dictionary nor any case of it brings into a form:
// every form hunspell looks up for a word that holds it holds it too, in one of these cases.
// Characters outside the basic plane are hunspell's, which reads them as one replacement character.
bool isForeignLetter(char16_t c, const uint32_t *letters, size_t count) noexcept
{
    if (c < 0x80 || (c >= 0xD800 && c <= 0xDFFF) || !cc::isLetter(c))
        return false;
    const auto lacks = [letters, count](char32_t v) {
        return v >= 0x80 && !std::binary_search(letters, letters + count, uint32_t(v));
    };
    if (!lacks(c))
        return false;
    for (const char32_t v : wordform::otherCasesOf(c))
        if (!lacks(v))
            return false;
    return true;
}

} // namespace wordindex

HunspellWordIndex::~HunspellWordIndex()
{
    close();
}

void HunspellWordIndex::close() noexcept
{
    if (mapping_)
        ::munmap(mapping_, mapped_);
    mapping_ = nullptr;
    mapped_ = 0;
    image_.clear();
    image_.shrink_to_fit();
    decides_ = made_ = utf8_ = othersDecided_ = false;
    letters_ = nullptr;
    letterCount_ = 0;
    conversions_ = nullptr;
    conversionCount_ = 0;
    slots_ = nullptr;
    slotCount_ = 0;
    text_ = nullptr;
    textBytes_ = 0;
}

std::string HunspellWordIndex::fileFor(const std::string &folder, const std::string &affPath,
                                       const std::string &dicPath)
{
    const std::string sources = affPath + '\0' + dicPath;
    const uint64_t h = WordFormTable::hash(sources);
    std::string stem = dicPath.substr(dicPath.find_last_of('/') + 1);
    if (stem.size() > 4 && stem.ends_with(".dic"))
        stem.resize(stem.size() - 4);
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return folder + "/" + stem + "-" + hex + ".forms";
}

bool HunspellWordIndex::adopt(const unsigned char *bytes, size_t size, const std::string &sources,
                              const std::string &stamps) noexcept
{
    using namespace wordindex;
    Header h;
    if (size < sizeof h || reinterpret_cast<uintptr_t>(bytes) % 8 != 0)
        return false;
    std::memcpy(&h, bytes, sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat || h.byteOrder != kByteOrder ||
        h.fileBytes != size || h.decides > 1 || h.utf8 > 1)
        return false;
    if (!inside(h.sourcesOffset, h.sourcesBytes, size) || h.sourcesBytes != sources.size() ||
        std::memcmp(bytes + h.sourcesOffset, sources.data(), sources.size()) != 0)
        return false;
    if (!inside(h.stampsOffset, h.stampsBytes, size) || h.stampsBytes != stamps.size() ||
        std::memcmp(bytes + h.stampsOffset, stamps.data(), stamps.size()) != 0)
        return false;
    // Counts are bounded before they are multiplied; parts start on 8 bytes.
    if (h.conversionCount > 256 || h.slotCount > (uint64_t(1) << 28) || (h.slotCount & (h.slotCount - 1)) != 0 ||
        h.conversionsOffset % 8 != 0 || h.slotsOffset % 8 != 0 ||
        !inside(h.conversionsOffset, h.conversionCount * 2 * sizeof(uint32_t), size) ||
        !inside(h.slotsOffset, h.slotCount * sizeof(uint64_t), size) || !inside(h.textOffset, h.textBytes, size) ||
        h.textBytes > UINT32_MAX || (h.decides && h.slotCount == 0) || h.othersDecided > h.decides ||
        h.letterCount > kMaxLetters || h.lettersOffset % 8 != 0 ||
        !inside(h.lettersOffset, h.letterCount * sizeof(uint32_t), size))
        return false;
    letters_ = reinterpret_cast<const uint32_t *>(bytes + h.lettersOffset);
    // The letters are searched in halves: out of order, they are no index.
    if (!std::is_sorted(letters_, letters_ + h.letterCount)) {
        letters_ = nullptr;
        return false;
    }
    othersDecided_ = h.othersDecided == 1;
    letterCount_ = size_t(h.letterCount);
    decides_ = h.decides == 1;
    utf8_ = h.utf8 == 1;
    conversions_ = reinterpret_cast<const uint32_t *>(bytes + h.conversionsOffset);
    conversionCount_ = size_t(h.conversionCount);
    slots_ = reinterpret_cast<const uint64_t *>(bytes + h.slotsOffset);
    slotCount_ = size_t(h.slotCount);
    text_ = reinterpret_cast<const char *>(bytes + h.textOffset);
    textBytes_ = size_t(h.textBytes);
    return true;
}

bool HunspellWordIndex::open(const std::string &affPath, const std::string &dicPath, const std::string &folder)
{
    using namespace wordindex;
    close();
    std::string stamps;
    if (!stampOf(affPath, stamps) || !stampOf(dicPath, stamps))
        return false;
    const std::string sources = affPath + '\0' + dicPath + '\0';
    const std::string file = folder.empty() ? std::string() : fileFor(folder, affPath, dicPath);
    if (!file.empty()) {
        // Not a link, a pipe or a device: only a regular file of a sensible size is mapped.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd >= 0) {
            struct stat info {};
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= off_t(sizeof(Header)) &&
                size_t(info.st_size) <= kMaxIndexBytes) {
                void *map = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
                if (map != MAP_FAILED) {
                    mapping_ = map;
                    mapped_ = size_t(info.st_size);
                }
            }
            ::close(fd);
            if (mapping_ && adopt(static_cast<const unsigned char *>(mapping_), mapped_, sources, stamps))
                return true;
            close();
        }
    }
    std::string affix, dictionary;
    if (!readWhole(affPath, kMaxAffixBytes, affix) || !readWhole(dicPath, kMaxDictionaryBytes, dictionary))
        return false;
    HunspellWordForms forms;
    const bool decides = makeHunspellWordForms(affix, dictionary, forms);
    dictionary = std::string();
    std::vector<uint64_t> image = imageOf(forms, decides, sources, stamps);
    const size_t bytes = image.size() * sizeof(uint64_t);
    if (!file.empty() && bytes <= kMaxIndexBytes && makeFolder(folder))
        (void)writeReplacing(file, image.data(), bytes);
    image_ = std::move(image);
    made_ = adopt(reinterpret_cast<const unsigned char *>(image_.data()), bytes, sources, stamps);
    return made_;
}

uint8_t HunspellWordIndex::bitsOf(std::string_view form) const noexcept
{
    const uint64_t h = WordFormTable::hash(form);
    const size_t mask = slotCount_ - 1;
    size_t at = h & mask;
    // A file made by someone else may have no empty slot, or slots that point anywhere.
    for (size_t probes = 0; probes < slotCount_; ++probes, at = (at + 1) & mask) {
        const uint64_t slot = slots_[at];
        if (slot == 0)
            return 0;
        const size_t length = WordFormTable::lengthOf(slot);
        const size_t offset = WordFormTable::offsetOf(slot);
        if (WordFormTable::tagMatches(slot, h) && length == form.size() && offset <= textBytes_ &&
            length <= textBytes_ - offset && std::memcmp(text_ + offset, form.data(), length) == 0)
            return WordFormTable::bitsOf(slot);
    }
    return 0;
}

HunspellWordIndex::Answer HunspellWordIndex::lookUp(std::u16string_view word) const noexcept
{
    using namespace wordindex;
    if (!decides_ || word.empty() || word.size() > wordform::kMaxLetters)
        return Answer::kAsk;
    char form[wordform::kMaxLetters];
    // Upper-case letters, apostrophes and underscores (characters without case, as hunspell counts).
    size_t upper = 0, apostrophes = 0, caseless = 0;
    bool foreign = false;
    for (size_t i = 0; i < word.size(); ++i) {
        char16_t c = word[i];
        // hunspell reads a dictionary in ISO8859-1 as bytes: what has no byte is not its to judge.
        if (!utf8_ && c > 0xFF)
            return Answer::kAsk;
        for (size_t k = 0; k < conversionCount_; ++k)
            if (conversions_[2 * k] == c) {
                c = conversions_[2 * k + 1] < 0x10000 ? char16_t(conversions_[2 * k + 1]) : char16_t(0);
                break;
            }
        if (!isFormCharacter(c)) {
            if (!othersDecided_ || !isForeignLetter(c, letters_, letterCount_))
                return Answer::kAsk;
            foreign = true;
            continue;
        }
        upper += c <= u'Z' && c >= u'A';
        apostrophes += c == u'\'';
        caseless += c == u'\'' || c == u'_';
        form[i] = static_cast<char>(c);
    }
    // Whatever its case, hunspell finds no form with that letter; the word's other characters
    // decide only whether it is asked.
    if (foreign)
        return Answer::kUnknown;
    const std::string_view asked(form, word.size());
    // Found as written: twins count, except where hunspell looks for a capitalised word.
    auto plain = [this](std::string_view text) {
        return bitsOf(text) & (wordform::kReal | wordform::kTwin) ? Answer::kKnown : Answer::kUnknown;
    };
    auto lowered = [](std::string_view text, char *out) {
        for (size_t i = 0; i < text.size(); ++i)
            out[i] = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] - 'A' + 'a') : text[i];
        return std::string_view(out, text.size());
    };
    const bool firstUpper = form[0] >= 'A' && form[0] <= 'Z';
    if (upper == 0)
        return plain(asked);
    char lower[wordform::kMaxLetters];
    if (upper == 1 && firstUpper) {
        // Capitalised: hunspell passes over twins found as written, and refuses the first root an
        // affix leads to when it is a twin's; then it looks the word up in lower case. Which root
        // comes first when both kinds lead to the word is hunspell's to say.
        const uint8_t bits = bitsOf(asked);
        if ((bits & (wordform::kReal | wordform::kTwin)) == (wordform::kReal | wordform::kTwin))
            return Answer::kAsk;
        if (bits & wordform::kReal)
            return Answer::kKnown;
        return plain(lowered(asked, lower));
    }
    if (upper + caseless == word.size()) {
        // Upper case: as written, capitalised, in lower case. An apostrophe leads hunspell to
        // try its parts in other cases.
        if (apostrophes != 0)
            return Answer::kAsk;
        const Answer written = plain(asked);
        if (written != Answer::kUnknown)
            return written;
        lowered(asked, lower);
        lower[0] = form[0];
        const Answer capitalised = plain(std::string_view(lower, word.size()));
        if (capitalised != Answer::kUnknown)
            return capitalised;
        return plain(lowered(asked, lower));
    }
    return plain(asked);
}

} // namespace vtl
