// The plain words of a hunspell dictionary, read from its .dic file. A word written in the
// dictionary as it is asked, without a flag that keeps it from standing alone, is one that
// hunspell accepts; asking this index first spares reading the dictionary into hunspell, which
// costs far more than checking a page of words, as long as a page's words are all such words.
// The index answers "surely known" or "ask hunspell", never "unknown".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class HunspellWordIndex {
public:
    // Reads the dictionary; false (the index empty) when a file cannot be read or the affix file
    // uses a rule that changes how hunspell looks words up in a way this index does not follow
    // (flag formats other than single characters, flag aliases, ignored characters, input
    // conversions of ASCII letters, sharp s, forced upper case, a language's own rules).
    bool load(const std::string &affPath, const std::string &dicPath);
    bool empty() const noexcept { return slots_.empty(); }
    // True only when hunspell accepts the word for sure: two to 99 ASCII letters, in lower case
    // and written so in the dictionary, or capitalised and written so (or, when not written so at
    // all, written in lower case), each time by entries that all stand alone.
    bool surelyKnows(std::u16string_view word) const;

private:
    struct Slot {
        uint32_t start = 0; // offset in words_ plus one; 0 for an empty slot
        uint16_t length = 0;
        bool plain = false;
    };
    // The slot of the word, or the empty slot where it would go.
    size_t find(std::string_view word) const noexcept;
    void add(std::string_view word, uint32_t start, bool plain);

    // The .dic file's text, which the slots point into.
    std::string words_;
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

} // namespace vtl
