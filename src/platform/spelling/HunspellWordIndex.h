// The plain words of a hunspell dictionary, read from its .dic file. A word written in the
// dictionary as it is asked, without a flag that keeps it from standing alone, is one that
// hunspell accepts; asking this index first spares reading the dictionary into hunspell, which
// costs far more than checking a page of words, as long as a page's words are all such words.
// The index answers "surely known" or "ask hunspell", never "unknown".
#pragma once

#include "core/Memory.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vtl {

class HunspellWordIndex {
public:
    HunspellWordIndex() = default;
    ~HunspellWordIndex();
    HunspellWordIndex(const HunspellWordIndex &) = delete;
    HunspellWordIndex &operator=(const HunspellWordIndex &) = delete;

    // Reads the dictionary; false (the index empty) when a file cannot be read or the affix file
    // uses a rule that changes how hunspell looks words up in a way this index does not follow
    // (flag formats other than single characters, flag aliases, ignored characters, input
    // conversions of ASCII letters, sharp s, forced upper case, a language's own rules).
    bool load(const std::string &affPath, const std::string &dicPath);
    bool empty() const noexcept { return slots_ == nullptr; }
    // True only when hunspell accepts the word for sure: one to 99 ASCII letters, in lower case
    // and written so in the dictionary, or capitalised and written so (or, when not written so at
    // all, written in lower case), each time by entries that all stand alone.
    bool surelyKnows(std::u16string_view word) const;

private:
    // The slot of the word, or the empty slot where it would go.
    size_t find(std::string_view word, uint64_t hash) const noexcept;
    // The word of a slot that is not empty: its entry's letters up to the first other byte.
    std::string_view wordAt(uint32_t slot) const noexcept;
    bool add(std::string_view word, uint32_t start, bool plain);
    // Room for `count` slots; the words kept are placed again.
    bool makeRoom(size_t count);
    void clear() noexcept;

    // The .dic file's text, which the slots point into, and the table of slots: both in blocks of
    // fresh memory of their own, which a dictionary of a megabyte fills in a few page faults
    // where the system offers huge pages, instead of hundreds.
    mem::LargeBlock textBlock_;
    std::string_view text_;
    mem::LargeBlock slotBlock_;
    // A slot is 0 when empty; else it holds the offset of the word's first entry in the text plus
    // one, whether all its entries stand alone, and bits of the word's hash that spare comparing
    // the text of most other words met on the way.
    uint32_t *slots_ = nullptr;
    size_t slotCount_ = 0; // a power of two
    size_t used_ = 0;
};

} // namespace vtl
