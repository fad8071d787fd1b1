// The spelling service: checks words against a list of main dictionaries, and reads a text
// word by word.
//
// Main dictionaries are named as the engine has always named them ("american.adm", ...). Names
// in the table below stand for hunspell dictionaries (an .aff and .dic pair in a hunspell
// folder); any other name is a plain word list (UTF-8, one word a line) found in the first
// dictionary folder that holds a file of that name. A name that leads nowhere adds no words.
#pragma once

#include "core/StrStoreW.h"
#include "core/TextArena.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct UBreakIterator; // ICU's word iterator

namespace vtl {

// The hunspell dictionary ("en_US") that a main-dictionary name stands for, ignoring ASCII
// case; null when the name is not in the table.
const char *hunspellDictionaryFor(std::u16string_view name) noexcept;

// The engine's default list of main dictionaries, in order.
extern const char16_t *const kDefaultMainDictionaries[];

// Hashed look-ups of words by a view, so no string is made per word. The hash is not noexcept on
// purpose: the standard library then keeps each key's hash in its node and does not hash keys
// again while it walks a bucket.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
};
struct TextEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const noexcept { return a == b; }
};

// Answers by word: the words kept in one block for many, found through a table of slots.
// A map made a node and a string for every word, most of a page of many distinct words.
class SpellAnswers {
public:
    // The answer given for the word; null when none was kept.
    const bool *find(std::u16string_view word) const noexcept;
    void add(std::u16string_view word, bool known);
    void clear() noexcept;
    size_t size() const noexcept { return used_; }

private:
    struct Slot {
        const char16_t *text = nullptr; // null: an empty slot
        uint32_t length = 0;
        bool known = false;
    };
    size_t slotOf(std::u16string_view word) const noexcept;

    TextArena texts_;
    std::vector<Slot> slots_;
    size_t used_ = 0;
};

// A list of dictionary names that never changes once made: a service that saw the same list
// before knows it by its address without comparing the names.
using SpellDictionaryNames = std::shared_ptr<const std::vector<std::u16string>>;

class SpellingService {
public:
    // Post-check ignore rules: words that are not checked at all.
    static constexpr uint32_t kIgnoreNumbers = 0x1;  // words holding a digit
    static constexpr uint32_t kIgnoreUpcase = 0x2;   // words in upper case
    static constexpr uint32_t kIgnoreInternet = 0x4; // web and mail addresses
    static constexpr uint32_t kIgnoreHtml = 0x8;     // tags and character references
    static constexpr uint32_t kDefaultIgnore = kIgnoreNumbers | kIgnoreInternet | kIgnoreHtml;

    // Word lists larger than this are not read.
    static constexpr uintmax_t kMaxWordListBytes = 32u << 20;

    SpellingService();
    ~SpellingService();
    SpellingService(const SpellingService &) = delete;
    SpellingService &operator=(const SpellingService &) = delete;

    // Folders searched in order for word lists (file-system paths).
    void setDictionaryFolders(std::vector<std::string> folders);
    // Folders searched in order for hunspell dictionaries; by default /usr/share/hunspell.
    void setHunspellFolders(std::vector<std::string> folders);
    // The folder where the indexes of hunspell dictionaries are kept; by default "spelling" in
    // the settings folder, and none (each made in memory) when that is unknown or this is empty.
    void setIndexFolder(std::string folder);
    void setIgnoreOptions(uint32_t options);
    uint32_t ignoreOptions() const;

    // The list of main dictionaries. Names compare ignoring ASCII case; a name already in
    // the list is not added again.
    void clearMainDictionaries();
    void addMainDictionary(std::u16string_view name);
    // The name's former index, or -1 when it was not in the list.
    int removeMainDictionary(std::u16string_view name);
    bool hasMainDictionary(std::u16string_view name) const;
    int mainDictionaryCount() const;
    // False when the index is outside the list.
    bool mainDictionaryAt(int index, std::u16string &name) const;
    std::vector<std::u16string> mainDictionaries() const;
    // True when the name stands for a hunspell dictionary whose files are in a hunspell folder.
    bool hunspellDictionaryInstalled(std::u16string_view name) const;

    // True when a main dictionary knows the word; the empty word is acceptable. Dictionaries
    // are loaded on first use after the list or the folders changed.
    bool wordAcceptable(std::u16string_view word);
    // As wordAcceptable, with these dictionaries in place of the main list (which stays as it
    // is); no name, no word known.
    bool wordAcceptableWith(const std::vector<std::u16string> &names, std::u16string_view word);
    // The same for a shared list (not null), cheaper when the same list is asked again.
    bool wordAcceptableWith(const SpellDictionaryNames &names, std::u16string_view word);
    // True when the ignore rules skip the word.
    bool runPostCheckIgnore(std::u16string_view word) const;

private:
    struct Dictionary;
    using AnswerMap = SpellAnswers;
    // Dictionaries asked together, with the answers they gave: pages repeat their words, and one
    // look-up here saves asking every dictionary of the set again.
    struct DictionarySet {
        std::vector<std::shared_ptr<Dictionary>> dictionaries;
        AnswerMap answers;
        void add(std::shared_ptr<Dictionary> dict);
        void clear();
        bool knows(std::u16string_view word);
    };
    static constexpr size_t kMaxAnswers = 1u << 16;

    void loadDictionaries(); // lock held
    // Makes names the other set; lock held.
    void selectOther(const std::vector<std::u16string> &names);
    // The dictionary a name stands for, loaded once; null when it leads nowhere. Lock held.
    std::shared_ptr<Dictionary> dictionaryFor(const std::u16string &name);

    // The folder of the indexes; lock held.
    std::string indexFolder() const;

    mutable std::mutex lock_;
    std::vector<std::u16string> mainNames_;
    std::string indexFolder_;
    bool indexFolderSet_ = false;
    std::vector<std::string> dictionaryFolders_;
    std::vector<std::string> hunspellFolders_;
    uint32_t ignore_ = kDefaultIgnore;
    bool loaded_ = false;
    // Loaded dictionaries by the key of their source, kept while the service lives so that
    // editing the list does not read big dictionaries again.
    std::map<std::string, std::shared_ptr<Dictionary>> cache_;
    DictionarySet active_;
    // The dictionaries of the last wordAcceptableWith list; otherHeld_ is that list when it
    // came shared.
    bool otherLoaded_ = false;
    std::vector<std::u16string> otherNames_;
    SpellDictionaryNames otherHeld_;
    DictionarySet otherActive_;
};

// Reads a text word by word. Words are the word segments of ICU's word break rules, so "&"
// never occurs inside one. Runs of ASCII, Latin-1 and common punctuation are split here by those
// rules without the iterator, which costs many times more per word; the iterator reads the rest.
// While counting is on, the characters examined on the way to a word are counted: those that are
// neither letters nor white space, and "-" and "_" since the last white space.
class SpellWordReader {
public:
    SpellWordReader() = default;
    ~SpellWordReader();
    SpellWordReader(const SpellWordReader &) = delete;
    SpellWordReader &operator=(const SpellWordReader &) = delete;

    // Starts reading a copy of text; false (and nothing to read) when the word iterator cannot
    // be made. The hyphen counts start at 0; the non-letter count keeps its value until the
    // next word is read.
    bool start(std::u16string_view text, bool countCharacters);
    // The next word, valid until the next call; null before any start, an empty text when no
    // word is left.
    const char16_t *nextWord();
    // Makes a word read elsewhere (by a host) the current word, and returns its text.
    const char16_t *keepWord(std::u16string_view word);
    int32_t nonLetterCount() const noexcept;
    int32_t hyphenCount() const noexcept;
    // Drops the text, the iterator and the counts.
    void clear() noexcept;

private:
    // The counts over text_[from, to): the characters that are neither letters nor white space,
    // and the "-" and "_" since the last white space.
    int32_t countNonLetters(int32_t from, int32_t to) const noexcept;
    int32_t countHyphens(int32_t from, int32_t to) const noexcept;
    // The next word from position_ on as [start, end) (start == end == the text's length when
    // none is left); -1, or the offset of a character not split here that the answer depends on.
    int32_t findKnownWord(int32_t &start, int32_t &end) const noexcept;
    // Lets the iterator read on from position_ (a word boundary); false when it cannot.
    bool readOnWithIterator();

    std::u16string text_;
    ::UBreakIterator *iterator_ = nullptr;
    // The iterator reads the text from position_ on; it was given the text from iteratorBase_.
    bool byIterator_ = false;
    int32_t iteratorBase_ = 0;
    // The iterator reads at least up to this offset before known characters are split here again.
    int32_t iteratorUntil_ = 0;
    int32_t position_ = 0;
    bool started_ = false;
    bool counting_ = false;
    // A host's word. A word read here is ended in place instead, by a 0 in the text that stands
    // for the unit at heldAt_ (-1: none) until the text is read on.
    std::u16string word_;
    int32_t heldAt_ = -1;
    char16_t held_ = 0;
    void restoreHeld() noexcept
    {
        if (heldAt_ >= 0)
            text_[static_cast<size_t>(heldAt_)] = held_;
        heldAt_ = -1;
    }
    // The counts are made only when asked, from the characters examined: the non-letters on the
    // way to the current word (those of [examinedFrom_, examinedTo_)), the hyphens on the way to
    // the word before it (those of [hyphensFrom_, hyphensTo_)); each added to the value held.
    int32_t nonLetters_ = 0;
    int32_t hyphens_ = 0;
    int32_t examinedFrom_ = 0;
    int32_t examinedTo_ = 0;
    int32_t hyphensFrom_ = 0;
    int32_t hyphensTo_ = 0;
};

} // namespace vtl
