// A fixed list of words kept as one text and the offsets where its words start. A table of
// pointers or string views holds an address for each word, and the loader writes every one of
// them, page by page, each time the library loads; a table of offsets is read as it lies in the
// file. The packed form is made while compiling from a list of literals that is not kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vtl {

// The list as the code reads it.
class WordTable {
public:
    constexpr WordTable(const char16_t *text, const uint32_t *starts, uint32_t count) noexcept
        : text_(text), starts_(starts), count_(count)
    {
    }

    constexpr size_t size() const noexcept { return count_; }
    constexpr std::u16string_view operator[](size_t index) const noexcept
    {
        return std::u16string_view(text_ + starts_[index], starts_[index + 1] - starts_[index]);
    }

    class iterator {
    public:
        constexpr iterator(const WordTable *table, size_t index) noexcept : table_(table), index_(index) {}
        constexpr std::u16string_view operator*() const noexcept { return (*table_)[index_]; }
        constexpr iterator &operator++() noexcept
        {
            ++index_;
            return *this;
        }
        constexpr bool operator==(const iterator &other) const noexcept { return index_ == other.index_; }

    private:
        const WordTable *table_;
        size_t index_;
    };
    constexpr iterator begin() const noexcept { return iterator(this, 0); }
    constexpr iterator end() const noexcept { return iterator(this, count_); }

private:
    const char16_t *text_;
    const uint32_t *starts_;
    uint32_t count_;
};

// The units of all the words of a list.
template <size_t N>
consteval size_t unitsOf(const std::u16string_view (&words)[N])
{
    size_t units = 0;
    for (std::u16string_view word : words)
        units += word.size();
    return units;
}

// The packed form of a list of N words of `Units` units in all:
//   constexpr std::u16string_view kWords[] = {u"a", u"b"};
//   constexpr PackedWords<std::size(kWords), unitsOf(kWords)> kPacked(kWords);
//   constinit const WordTable kList = kPacked.table();
template <size_t N, size_t Units>
struct PackedWords {
    consteval explicit PackedWords(const std::u16string_view (&words)[N])
    {
        uint32_t at = 0;
        for (size_t i = 0; i < N; ++i) {
            starts[i] = at;
            for (char16_t unit : words[i])
                text[at++] = unit;
        }
        starts[N] = at;
    }
    constexpr WordTable table() const noexcept { return WordTable(text, starts, static_cast<uint32_t>(N)); }

    char16_t text[Units + 1] = {};
    uint32_t starts[N + 1] = {};
};

} // namespace vtl
