#include "platform/spelling/HunspellWordIndex.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vtl {

namespace {

// A slot's bits: the offset of its word's entry plus one, whether the word stands alone, and bits of
// the word's hash. Dictionaries larger than the offsets reach are left to hunspell alone.
constexpr unsigned kOffsetBits = 26;
constexpr uint32_t kOffsetMask = (uint32_t(1) << kOffsetBits) - 1;
constexpr uint32_t kPlain = uint32_t(1) << kOffsetBits;
constexpr uint32_t kTagMask = ~(kOffsetMask | kPlain);
constexpr size_t kMaxDictionaryBytes = kOffsetMask - 1;
constexpr size_t kMaxWord = 99;

bool readFile(const std::string &path, std::string &text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size_t(size) > kMaxDictionaryBytes)
        return false;
    in.seekg(0);
    text.resize(size_t(size));
    in.read(text.data(), size);
    text.resize(size_t(in.gcount()));
    return true;
}

// The dictionary's text, read into a block of its own.
bool readDictionary(const std::string &path, mem::LargeBlock &block, std::string_view &text)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size >= 0 &&
                size_t(status.st_size) <= kMaxDictionaryBytes && mem::mapLargeBlock(size_t(status.st_size) + 1, block);
    size_t size = 0;
    // The size seen when the file was opened is the most read: a file that grows meanwhile is cut.
    while (ok && size < size_t(status.st_size)) {
        const ssize_t got = ::read(fd, block.start + size, size_t(status.st_size) - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += size_t(got);
    }
    ::close(fd);
    if (!ok) {
        mem::unmapLargeBlock(block);
        return false;
    }
    text = std::string_view(reinterpret_cast<const char *>(block.start), size);
    return true;
}

bool isAsciiLetter(unsigned char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

uint32_t tagOf(uint64_t hash) noexcept
{
    return static_cast<uint32_t>(hash >> (64 - (32 - kOffsetBits - 1))) << (kOffsetBits + 1);
}

// Eight bytes at a time, mixed by multiplication; words are short.
uint64_t hashOf(std::string_view word) noexcept
{
    uint64_t h = word.size() * 0x9E3779B97F4A7C15ull;
    size_t i = 0;
    for (; i + 8 <= word.size(); i += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, word.data() + i, 8);
        h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    uint64_t tail = 0;
    std::memcpy(&tail, word.data() + i, word.size() - i);
    h = (h ^ tail) * 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

// The lines of a text without their line ends; a byte-order mark before the first goes.
template <class Visit>
void forEachLine(std::string_view text, Visit &&visit)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        visit(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

// The flags that keep an entry from standing alone or from being taken in another case, read from
// the affix file; false when the file asks for what the index does not follow.
bool readAffixRules(const std::string &text, std::string &specialFlags)
{
    bool usable = true;
    forEachLine(text, [&](std::string_view line) {
        std::istringstream words{std::string(line)};
        std::string key, value;
        words >> key >> value;
        if (key == "FLAG" || key == "AF" || key == "AM" || key == "IGNORE" || key == "CHECKSHARPS" ||
            key == "FORCEUCASE" || key == "LANG" || key == "COMPLEXPREFIXES")
            usable = false;
        else if (key == "ICONV") {
            // The count line, or a conversion: one that starts from a letter changes ASCII words.
            for (unsigned char c : value)
                if (isAsciiLetter(c))
                    usable = false;
        } else if (key == "ONLYINCOMPOUND" || key == "NEEDAFFIX" || key == "PSEUDOROOT" || key == "FORBIDDENWORD" ||
                   key == "KEEPCASE" || key == "SUBSTANDARD" || key == "WARN" || key == "CIRCUMFIX") {
            if (value.size() != 1)
                usable = false;
            else
                specialFlags += value;
        }
    });
    return usable;
}

} // namespace

HunspellWordIndex::~HunspellWordIndex()
{
    clear();
}

void HunspellWordIndex::clear() noexcept
{
    mem::unmapLargeBlock(textBlock_);
    mem::unmapLargeBlock(slotBlock_);
    text_ = {};
    slots_ = nullptr;
    slotCount_ = 0;
    used_ = 0;
}

std::string_view HunspellWordIndex::wordAt(uint32_t slot) const noexcept
{
    const size_t start = (slot & kOffsetMask) - 1;
    size_t end = start;
    while (end < text_.size() && isAsciiLetter(static_cast<unsigned char>(text_[end])))
        ++end;
    return text_.substr(start, end - start);
}

size_t HunspellWordIndex::find(std::string_view word, uint64_t hash) const noexcept
{
    const size_t mask = slotCount_ - 1;
    const uint32_t tag = tagOf(hash);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint32_t slot = slots_[at];
        if (slot == 0)
            return at;
        if ((slot & kTagMask) != tag)
            continue;
        // The word, and no more letters after it.
        const size_t start = (slot & kOffsetMask) - 1;
        if (start + word.size() <= text_.size() && std::memcmp(text_.data() + start, word.data(), word.size()) == 0 &&
            (start + word.size() == text_.size() ||
             !isAsciiLetter(static_cast<unsigned char>(text_[start + word.size()]))))
            return at;
    }
}

bool HunspellWordIndex::makeRoom(size_t count)
{
    mem::LargeBlock block;
    if (!mem::mapLargeBlock(count * sizeof(uint32_t), block))
        return false;
    uint32_t *const old = slots_;
    const size_t oldCount = slotCount_;
    slots_ = reinterpret_cast<uint32_t *>(block.start);
    slotCount_ = count;
    for (size_t i = 0; i < oldCount; ++i)
        if (old[i] != 0)
            slots_[find(wordAt(old[i]), hashOf(wordAt(old[i])))] = old[i];
    mem::unmapLargeBlock(slotBlock_);
    slotBlock_ = block;
    return true;
}

bool HunspellWordIndex::add(std::string_view word, uint32_t start, bool plain)
{
    // At most two thirds full: a search still ends soon at an empty slot.
    if (3 * (used_ + 1) > 2 * slotCount_ && !makeRoom(slotCount_ * 2))
        return false;
    const uint64_t hash = hashOf(word);
    uint32_t &slot = slots_[find(word, hash)];
    if (slot == 0) {
        slot = (start + 1) | (plain ? kPlain : 0) | tagOf(hash);
        ++used_;
    } else if (!plain) {
        // One entry of the word that cannot stand alone sends the word to hunspell.
        slot &= ~kPlain;
    }
    return true;
}

bool HunspellWordIndex::load(const std::string &affPath, const std::string &dicPath)
{
    clear();
    std::string affix;
    std::string specialFlags;
    if (!readFile(affPath, affix) || !readAffixRules(affix, specialFlags) || !readDictionary(dicPath, textBlock_, text_))
        return false;
    std::string_view text = text_;
    const size_t bom = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    text.remove_prefix(bom);
    // The first line holds the count of entries: room for them, more as needed. An entry takes
    // two bytes at least, whatever the count says.
    size_t count = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && count < text.size(); ++i)
        count = count * 10 + size_t(text[i] - '0');
    count = std::min(count, text.size() / 2);
    size_t size = 16;
    while (2 * size < 3 * count)
        size *= 2;
    if (!makeRoom(size)) {
        clear();
        return false;
    }
    // Bytes that make an entry's flags other than plain ones: the special flags, and what
    // starts an escape or a morphological field.
    bool notPlain[256] = {};
    for (unsigned char c : specialFlags + " \t\\:/")
        notPlain[c] = true;
    const size_t firstEnd = text.find('\n');
    size_t at = firstEnd == std::string_view::npos ? text.size() : firstEnd + 1;
    while (at < text.size()) {
        const size_t line = at;
        while (at < text.size() && isAsciiLetter(static_cast<unsigned char>(text[at])))
            ++at;
        const size_t letters = at - line;
        const size_t next = text.find('\n', at);
        size_t lineEnd = next == std::string_view::npos ? text.size() : next;
        if (lineEnd > at && text[lineEnd - 1] == '\r')
            --lineEnd;
        if (letters > 0 && letters <= kMaxWord) {
            // A word alone, or with its flags after "/". Anything else (an escaped "/", more
            // letters that are no ASCII, morphological fields) sends the word to hunspell.
            bool plain = at == lineEnd;
            if (!plain && text[at] == '/') {
                plain = true;
                for (size_t c = at + 1; c < lineEnd && plain; ++c)
                    plain = !notPlain[static_cast<unsigned char>(text[c])];
            }
            if (!add(text.substr(line, letters), static_cast<uint32_t>(line + bom), plain)) {
                clear();
                return false;
            }
        }
        at = next == std::string_view::npos ? text.size() : next + 1;
    }
    return true;
}

bool HunspellWordIndex::surelyKnows(std::u16string_view word) const
{
    if (!slots_ || word.empty() || word.size() > kMaxWord)
        return false;
    char bytes[kMaxWord];
    bool restLower = true;
    for (size_t i = 0; i < word.size(); ++i) {
        const char16_t c = word[i];
        if (c > 0x7F || !isAsciiLetter(static_cast<unsigned char>(c)))
            return false;
        if (i > 0 && c <= u'Z')
            restLower = false;
        bytes[i] = static_cast<char>(c);
    }
    // Lower case, or capitalised: other mixes and upper case are hunspell's to judge.
    if (!restLower)
        return false;
    const std::string_view asked(bytes, word.size());
    const uint32_t as = slots_[find(asked, hashOf(asked))];
    if (as != 0 || word[0] >= u'a')
        return (as & kPlain) != 0;
    bytes[0] = static_cast<char>(bytes[0] - 'A' + 'a');
    const uint32_t lower = slots_[find(asked, hashOf(asked))];
    return (lower & kPlain) != 0;
}

} // namespace vtl
