// The index of every form a hunspell dictionary makes (HunspellWordForms.h), kept in a file
// of the settings folder that a process maps and reads in place: a page checked in a process of
// its own then asks hunspell, which reads its dictionary for about 50 ms, only for the words the
// index cannot answer. The file is made once per dictionary, anew when the dictionary's files
// change, and read only after its sizes and offsets have been checked against its size: a file
// that is stale, cut short or made by someone else is made again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class HunspellWordIndex {
public:
    enum class Answer : uint8_t { kAsk, kKnown, kUnknown };

    HunspellWordIndex() = default;
    ~HunspellWordIndex();
    HunspellWordIndex(const HunspellWordIndex &) = delete;
    HunspellWordIndex &operator=(const HunspellWordIndex &) = delete;

    // Opens the dictionary's index in the folder, or makes it from the dictionary's files and
    // writes it there (to a temporary file, renamed); an empty folder keeps it in memory only.
    // False when the dictionary cannot be read: every answer is then kAsk, as it is for a
    // dictionary whose rules the forms do not follow.
    bool open(const std::string &affPath, const std::string &dicPath, const std::string &folder);
    // Whether hunspell accepts the word, or kAsk when the index cannot tell.
    Answer lookUp(std::u16string_view word) const noexcept;
    // Whether the index answers words at all.
    bool decides() const noexcept { return decides_; }
    // Whether open made the index (rather than reading a file made before).
    bool made() const noexcept { return made_; }

    // The file of the dictionary's index in the folder.
    static std::string fileFor(const std::string &folder, const std::string &affPath, const std::string &dicPath);

private:
    void close() noexcept;
    // Takes a file's bytes when they are an index of these files, their stamps as given.
    bool adopt(const unsigned char *bytes, size_t size, const std::string &sources, const std::string &stamps) noexcept;
    // The bits of a form; 0 when there is none.
    uint8_t bitsOf(std::string_view form) const noexcept;

    // The mapped file, or the image made in memory.
    void *mapping_ = nullptr;
    size_t mapped_ = 0;
    std::vector<uint64_t> image_;

    bool decides_ = false;
    bool made_ = false;
    bool utf8_ = false;
    const uint32_t *conversions_ = nullptr; // pairs: from, to
    size_t conversionCount_ = 0;
    const uint64_t *slots_ = nullptr;
    size_t slotCount_ = 0;
    const char *text_ = nullptr;
    size_t textBytes_ = 0;
    bool othersDecided_ = false;
    const uint32_t *letters_ = nullptr; // sorted
    size_t letterCount_ = 0;
};

} // namespace vtl
