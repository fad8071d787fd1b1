// What the word reports and the keyword-density report share.
#pragma once

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "platform/SpellingService.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vtl {

class ValEngineClass;
struct WordRecord;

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

// The misspelled words of a document in the order met. Each spelling is held once; an occurrence
// is its index, since long pages repeat the same few words many times over.
class MisspelledWordLog {
public:
    void add(std::u16string_view word);
    int32_t occurrences() const noexcept { return static_cast<int32_t>(order_.size()); }
    // The word of an occurrence (0 up to occurrences()).
    const std::u16string &at(int32_t occurrence) const noexcept { return *spellings_[order_[static_cast<size_t>(occurrence)]]; }

private:
    std::unordered_map<std::u16string, uint32_t, TextHash, TextEqual> index_;
    std::vector<const std::u16string *> spellings_;
    std::vector<uint32_t> order_;
};

// A hook's answer left in a variable: a string read as a decimal number, a double rounded, an
// integer as it is; `missing` when the variable does not exist, 0 for another type.
int32_t readHookAnswer(ValEngineClass &engine, std::u16string_view name, int32_t missing);
// The notes after a word list: how it was limited, or that it is complete; and whether the
// validation ended early.
void appendListLimitNotes(StrStoreW &text, int32_t limit, bool limited, bool terminated);
// Word records by count (ascending or descending), then by word ignoring case; counts compare
// unsigned.
int compareWordCountAscending(const WordRecord *a, const WordRecord *b);
int compareWordCountDescending(const WordRecord *a, const WordRecord *b);
// The inline elements across which text is spell-checked as one run (any letter case).
bool isInlineSpellingName(std::u16string_view name) noexcept;

} // namespace vtl
