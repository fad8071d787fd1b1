// What the word reports and the keyword-density report share.
#pragma once

#include "core/CharClass.h"
#include "core/PointerArrayManagerT.h"
#include "core/StringArrayStore.h"
#include "core/StrStoreW.h"
#include "core/TextArena.h"
#include "platform/spelling/SpellingService.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vtl {

class AttNodeListClass;

class ReportHost;
struct WordRecord;

// Items that keep their place as more are added: the first kInline in the list itself, the rest
// in blocks of as many. A deque allocated twice as it was made, for every job, even one that never
// adds an item; a list of a few dozen items here allocates nothing.
template <class T, size_t kInline>
class StableItems {
    static_assert(std::is_trivially_destructible_v<T>, "items are dropped without being destroyed");

public:
    StableItems() = default;
    StableItems(const StableItems &) = delete;
    StableItems &operator=(const StableItems &) = delete;

    template <class... Args>
    T &emplace_back(Args &&...args)
    {
        const size_t block = size_ / kInline;
        if (block > 0 && block > blocks_.size())
            blocks_.push_back(std::make_unique<Block>());
        T *at = new (slot(size_)) T{std::forward<Args>(args)...};
        ++size_;
        return *at;
    }
    T &operator[](size_t index) noexcept { return *std::launder(reinterpret_cast<T *>(slot(index))); }
    size_t size() const noexcept { return size_; }
    // The blocks stay for the items of the next use.
    void clear() noexcept { size_ = 0; }

private:
    struct Block {
        alignas(T) std::byte bytes[kInline * sizeof(T)];
    };
    std::byte *slot(size_t index) noexcept
    {
        const size_t block = index / kInline;
        Block &in = block == 0 ? first_ : *blocks_[block - 1];
        return in.bytes + (index % kInline) * sizeof(T);
    }

    Block first_;
    std::vector<std::unique_ptr<Block>> blocks_;
    size_t size_ = 0;
};

// Hashed look-ups of words by a view with ASCII letters folded: the keyword list's notion of the
// same word. Not noexcept, as TextHash.
struct FoldedWordHash {
    using is_transparent = void;
    size_t operator()(std::u16string_view word) const
    {
        uint64_t hash = 14695981039346656037ull;
        for (char16_t c : word)
            hash = (hash ^ cc::asciiLower(c)) * 1099511628211ull;
        return static_cast<size_t>(hash);
    }
};
struct FoldedWordEqual {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const noexcept
    {
        return a.size() == b.size() && cc::equalIgnoreCaseN(a.data(), b.data(), a.size());
    }
};

// Word records (not owned) by their word ignoring ASCII case, as the keyword list tells words
// apart. Open addressing over a power-of-two table: a hashed map made a node per new word.
class FoldedRecordIndex {
public:
    // The slot that holds the word's record, or the empty one where it goes; valid until the
    // next call. Room for one more record is made first.
    WordRecord *&slotFor(std::u16string_view word);
    // Puts a new record (of the word last asked for) into its empty slot.
    void fill(WordRecord *&slot, WordRecord *record) noexcept
    {
        slot = record;
        ++used_;
    }
    // Room for this many records before the table grows.
    void reserve(size_t records);
    void clear() noexcept
    {
        slots_.clear();
        used_ = 0;
    }

private:
    void grow(size_t slots);

    std::vector<WordRecord *> slots_;
    size_t used_ = 0;
};

// The misspelled words of a document in the order met. Each spelling is held once; an occurrence
// is its index, since long pages repeat the same few words many times over. The log also keeps
// the spell checker's verdict on the words it was asked about, so that a word a page repeats is
// asked once: an answer costs far more than this look-up.
class MisspelledWordLog {
public:
    struct WordFacts {
        int32_t verdict = 0;
        // The verdict holds while this is the log's generation.
        uint32_t generation = 0;
        // Among the misspelled spellings; -1 until the word is added.
        int32_t spelling = -1;
        // The word's keyword-density record while keywordCount names the count in progress: a
        // word the page repeats is then counted without a look-up of its own.
        uint32_t keywordCount = 0;
        WordRecord *keyword = nullptr;
    };
    // The key views the log's own copy of the word.
    using Entry = std::pair<const std::u16string_view, WordFacts>;
    // Words kept for their verdict alone beyond this are asked again each time.
    static constexpr size_t kMaxKeptWords = 1u << 16;

    void add(std::u16string_view word);
    void add(Entry &entry);
    int32_t occurrences() const noexcept { return static_cast<int32_t>(occurrences_); }
    // How many distinct spellings the occurrences have.
    size_t spellingCount() const noexcept { return spellings_.size(); }
    // The word of an occurrence (0 up to occurrences()); the same spelling has the same text.
    std::u16string_view at(int32_t occurrence) const noexcept
    {
        return spellings_[spellingAt(static_cast<size_t>(occurrence))];
    }

    // The entry of a word, made when new; null when the word is new and the log keeps no more.
    Entry *entry(std::u16string_view word);
    // Verdicts hold for one list of dictionaries: another list (or none, for the main list)
    // forgets them.
    void useDictionaries(const SpellDictionaryNames &names);
    bool hasVerdict(const Entry &entry) const noexcept { return entry.second.generation == generation_; }
    void setVerdict(Entry &entry, int32_t verdict) noexcept
    {
        entry.second.verdict = verdict;
        entry.second.generation = generation_;
    }

private:
    // The entries in the order made, each staying where it is; found through slots_, by a hash of
    // the word, each an entry's number plus one (0: empty), at most half full: a hashed map made a
    // node of its own per distinct word.
    StableItems<Entry, 64> entries_;
    std::vector<uint32_t> slots_;
    // The words' texts: a string per word cost an allocation of its own.
    TextArena texts_;
    std::vector<std::u16string_view> spellings_;
    // Each occurrence's spelling index, in the fewest bytes (1, 2 or 4) that hold every index so
    // far: a page repeats a few spellings hundreds of thousands of times.
    std::vector<uint8_t> order_;
    size_t occurrences_ = 0;
    uint8_t indexBytes_ = 1;
    SpellDictionaryNames names_;
    uint32_t generation_ = 1;

    size_t spellingAt(size_t occurrence) const noexcept;
    // The slot of the word, or the empty slot where it goes.
    uint32_t &slotOf(std::u16string_view word);
    // The word's entry, made when new.
    Entry &made(std::u16string_view word, uint32_t &slot);
    void appendOccurrence(uint32_t spelling);
};

// One word and how often it was met. The word views a text its list's owner keeps: a page of
// many distinct words would otherwise keep each of them again for every list that names it.
struct WordRecord {
    std::u16string_view word;
    uint32_t count = 0;
};
using WordRecordList = PointerArrayManagerT<WordRecord>;

// The words collected for spelling and keyword density.
class DocumentWordsStore {
public:
    void reset();
    // The exclusion list from keywordExcludeList: its comma-separated pieces, trimmed, sorted
    // ignoring case; shared by the engines while that text stays the same.
    void buildKeywordExclusions();
    // Whether the exclusion list holds the word, ignoring case.
    bool isKeywordExcluded(const StrStoreW &word) const;
    // A fresh, empty keyword count.
    void startKeywordCount();
    // Counts one more occurrence of the word (ignoring case) for keyword density; its record,
    // null when no count was started. A lasting word (one the misspelled-word log keeps) is
    // viewed where it is; any other is kept first.
    WordRecord *countKeyword(std::u16string_view word, bool lasting = false);
    // The keyword list, sorted ignoring case; null when no count was started.
    WordRecordList *sortedKeywordWords();

    // Every misspelled word met, in document order.
    std::unique_ptr<MisspelledWordLog> misspelledWords;
    // Distinct words written twice in a row.
    std::unique_ptr<StringArrayStore> repeatedWords;
    // The words counted for keyword density, in the order met until sortedKeywordWords.
    // Does not own its records: they are keywordRecords', one block for many records.
    std::unique_ptr<WordRecordList> keywordWords;
    StableItems<WordRecord, 64> keywordRecords;
    // The texts of keywordWords' records that no other list keeps.
    TextArena keywordTexts;
    // keywordWords' records by their word ignoring ASCII case (as the list's order does): a
    // sorted insert per new word made long texts quadratic.
    FoldedRecordIndex keywordIndex;
    bool keywordWordsSorted = true;
    // Occurrences the keyword-density report left out.
    int32_t keywordExcludedTotal = 0;
    int32_t misspelledCount = -1;
    int32_t repeatedCount = -1;
    // A text with its character references decoded, for the spell check.
    StrStoreW spellScratch;
    // The text with its code-shaped words masked, kept between texts for its block.
    std::u16string spellMasked;
    StrStoreW pendingSpellText;
    bool spellTextPerElement = false;
    // The pending text ends where an inline element ended, with no text after it yet: an inline
    // element that starts right there begins a new word ("<span>Keys</span><span>Action</span>"),
    // while text goes on with the word ("<b>W</b>ord").
    bool pendingEndsAtElement = false;
    // Open code elements (isCodeTextName) while the text is read without an element tree.
    int32_t codeTextDepth = 0;
    // The current ignore list (dictionary names) that the word test has not taken yet; null when
    // none is pending.
    std::unique_ptr<StringArrayStore> ignoredWords;
    StrStoreW keywordExcludeList;
    std::shared_ptr<const StringArrayStore> keywordList;
    // keywordList's words ignoring ASCII case, viewing its texts (so held with it): one look-up
    // per word where a search of the sorted list made a dozen compares.
    std::shared_ptr<const std::unordered_set<std::u16string_view, FoldedWordHash, FoldedWordEqual>> keywordListWords;
    // Numbers the keyword counts started: the misspelled-word log outlives a count, and its links
    // to keyword records hold for one count only.
    uint32_t keywordCountNumber = 0;
};

// A hook's answer left in a variable: a string read as a decimal number, a double rounded, an
// integer as it is; `missing` when the variable does not exist, 0 for another type.
int32_t readHookAnswer(ReportHost &host, std::u16string_view name, int32_t missing);
// The notes after a word list: how it was limited, or that it is complete; and whether the
// validation ended early.
void appendListLimitNotes(StrStoreW &text, int32_t limit, bool limited, bool terminated);
// Word records by count (ascending or descending), then by word ignoring case; counts compare
// unsigned.
int compareWordCountAscending(const WordRecord *a, const WordRecord *b);
int compareWordCountDescending(const WordRecord *a, const WordRecord *b);
// The inline elements across which text is spell-checked as one run (any letter case).
bool isInlineSpellingName(std::u16string_view name) noexcept;
// The elements whose text is code, keys or output (code, kbd, samp, var, pre): not prose, so
// neither spell-checked nor counted as keywords.
bool isCodeTextName(std::u16string_view name) noexcept;
// A class list ("docutils literal notranslate", "language-rust") that names code as the common
// documentation generators and highlighters write it.
bool isCodeClassList(std::u16string_view classes) noexcept;
// A start tag whose attributes say it holds code: a class of isCodeClassList, or a "dt" whose id
// is a documented name's anchor (a signature, as Sphinx writes them).
bool isCodeMarkup(AttNodeListClass &attributes);
// An id that is a documented name's anchor ("django.db.models.Field", "std::vec"): the "dt" it
// stands on is a signature.
bool isSignatureId(std::u16string_view id) noexcept;
// Blanks out the words of a text that are code by their shape (camelCase, snake_case, dotted
// names, "::", calls) into out, a copy of the text; false, and out untouched, when there were none.
bool maskCodeShapedWords(std::u16string_view text, std::u16string &out);
// Second flag word of an element: it or an ancestor is one of those.
constexpr uint32_t kCodeTextElement = 0x20000;
// Second flag word of an element: it breaks the running text for spelling (the text before it is
// checked as one run).
constexpr uint32_t kBreaksSpellingText = 0x4;

} // namespace vtl
