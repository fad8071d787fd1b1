#include "platform/HunspellWordIndex.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace vtl {

namespace {

// Dictionaries larger than this are left to hunspell alone.
constexpr size_t kMaxDictionaryBytes = size_t(64) << 20;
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

bool isAsciiLetter(unsigned char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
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

size_t HunspellWordIndex::find(std::string_view word) const noexcept
{
    const size_t mask = slots_.size() - 1;
    for (size_t at = hashOf(word) & mask;; at = (at + 1) & mask) {
        const Slot &slot = slots_[at];
        if (slot.start == 0 ||
            (slot.length == word.size() && std::string_view(words_).substr(slot.start - 1, slot.length) == word))
            return at;
    }
}

void HunspellWordIndex::add(std::string_view word, uint32_t start, bool plain)
{
    if (2 * (used_ + 1) > slots_.size()) {
        // Twice the room, the words placed again.
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot &slot : old)
            if (slot.start != 0)
                slots_[find(std::string_view(words_).substr(slot.start - 1, slot.length))] = slot;
    }
    Slot &slot = slots_[find(word)];
    if (slot.start == 0) {
        slot.start = start + 1;
        slot.length = static_cast<uint16_t>(word.size());
        slot.plain = plain;
        ++used_;
    } else {
        // One entry of the word that cannot stand alone sends the word to hunspell.
        slot.plain = slot.plain && plain;
    }
}

bool HunspellWordIndex::load(const std::string &affPath, const std::string &dicPath)
{
    words_.clear();
    slots_.clear();
    used_ = 0;
    std::string affix;
    std::string specialFlags;
    if (!readFile(affPath, affix) || !readAffixRules(affix, specialFlags) || !readFile(dicPath, words_) ||
        words_.size() >= UINT32_MAX) {
        words_.clear();
        return false;
    }
    std::string_view text(words_);
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // The first line holds the count of entries: room for them at half load, more as needed.
    size_t count = 0;
    for (size_t i = 0; i < text.size() && text[i] >= '0' && text[i] <= '9' && count < words_.size(); ++i)
        count = count * 10 + size_t(text[i] - '0');
    size_t size = 16;
    while (size < 2 * std::min(count, words_.size()))
        size *= 2;
    slots_.resize(size);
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
            add(text.substr(line, letters), static_cast<uint32_t>(text.data() + line - words_.data()), plain);
        }
        at = next == std::string_view::npos ? text.size() : next + 1;
    }
    return true;
}

bool HunspellWordIndex::surelyKnows(std::u16string_view word) const
{
    if (slots_.empty() || word.size() < 2 || word.size() > kMaxWord)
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
    const Slot &as = slots_[find(asked)];
    if (as.start != 0 || word[0] >= u'a')
        return as.start != 0 && as.plain;
    bytes[0] = static_cast<char>(bytes[0] - 'A' + 'a');
    const Slot &lower = slots_[find(asked)];
    return lower.start != 0 && lower.plain;
}

} // namespace vtl
