// Every form that a hunspell dictionary's affix rules make of its entries, for the words whose
// check these forms decide alone: ASCII letters, apostrophes and underscores, 1 to 99 of them;
// and the dictionary's letters beyond ASCII, so that a word of another letter is known unknown.
// hunspell accepts such a word exactly when the rules below say so, as long as the affix file asks
// for nothing else (no compounds of letters, no forbidden or case-keeping flags, no continuation
// classes, single-byte flags); a file that asks for more is refused and hunspell judges alone.
//
// A word's case decides where hunspell looks: as written in lower case; capitalised, as written
// and then in lower case; in upper case, as written, capitalised and in lower case; mixed, as
// written only. The capitalised twins it keeps of entries in mixed or upper case count everywhere
// but in the first look at a capitalised word.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

namespace wordform {
// A form's bits.
constexpr uint8_t kReal = 1; // made from an entry
constexpr uint8_t kTwin = 2; // made from the capitalised twin of an entry in mixed or upper case
constexpr size_t kMaxLetters = 99;
// The cases of a character that hunspell's changes of case may lead to: lower, upper, and each
// of the other after one.
std::array<char32_t, 4> otherCasesOf(char32_t c) noexcept;
} // namespace wordform

// Forms by their text, in a table of slots over one block of text. A slot holds the offset of
// the text, its length, the form's bits and bits of its hash.
class WordFormTable {
public:
    WordFormTable();
    // Room for this many forms without growing; forms kept before are dropped.
    void reserve(size_t count);
    void add(std::string_view form, uint8_t bits);
    // The bits of a form; 0 when there is none.
    uint8_t bitsOf(std::string_view form) const noexcept;
    size_t size() const noexcept { return used_; }
    const std::vector<uint64_t> &slots() const noexcept { return slots_; }
    const std::string &text() const noexcept { return text_; }

    static uint64_t hash(std::string_view form) noexcept;
    static constexpr uint64_t slotOf(uint32_t offset, size_t length, uint8_t bits, uint64_t hash) noexcept
    {
        return uint64_t(offset) | uint64_t(length) << 32 | uint64_t(bits) << 40 | (hash >> 48) << 48;
    }
    static constexpr uint32_t offsetOf(uint64_t slot) noexcept { return uint32_t(slot); }
    static constexpr size_t lengthOf(uint64_t slot) noexcept { return size_t(slot >> 32) & 0xFF; }
    static constexpr uint8_t bitsOf(uint64_t slot) noexcept { return uint8_t(slot >> 40); }
    static constexpr bool tagMatches(uint64_t slot, uint64_t hash) noexcept { return slot >> 48 == hash >> 48; }

private:
    size_t find(std::string_view form, uint64_t hash) const noexcept;
    void grow();

    std::vector<uint64_t> slots_; // a power of two of them
    std::string text_;
    size_t used_ = 0;
};

struct HunspellWordForms {
    // Input conversions of one character into another (the affix file's ICONV), made before a
    // word is looked up.
    std::vector<std::pair<char32_t, char32_t>> conversions;
    WordFormTable forms;
    // Whether the dictionary is in UTF-8 (else ISO8859-1).
    bool utf8 = false;
    // The characters beyond ASCII that the entries, the affixes and the break patterns hold, with
    // their other cases; sorted. A word of a character outside them that no case of it brings
    // back to ASCII is a word hunspell cannot accept.
    std::vector<char32_t> letters;
    // Empty when the forms decide; else the rule that leaves the dictionary to hunspell.
    std::string refusal;
};

// Reads the affix file's and the dictionary's text and makes every form; false, with the reason
// in refusal, when the files ask for what the forms do not follow.
bool makeHunspellWordForms(std::string_view affix, std::string_view dictionary, HunspellWordForms &out);

} // namespace vtl
