// Bodies of the rule language's containers: the array (an indexed list whose elements may also
// be named by keys) and the ordered string set.
#pragma once

#include "core/CharClass.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"
#include "language/GrowingBlocks.h"
#include "language/VariableStore.h"

#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

namespace vtl {

// One key of an array: the key text and the index of the element it names.
struct VariableKeyEntry {
    StrStoreW key;
    int32_t index = -1;
};

class VariableArray {
public:
    // Missing key text.
    static constexpr const char16_t *kMissingKey = u"2012052500";

    VariableArray();
    VariableArray(const VariableArray &) = delete;
    VariableArray &operator=(const VariableArray &) = delete;
    ~VariableArray();

    // The array's length: one more than the highest index ever stored.
    uint32_t count() const noexcept { return count_; }
    // The element at an index; null for an empty slot or an index beyond the list.
    VariableStore *at(uint32_t index) const
    {
        if (deferred_)
            makeDeferred();
        return elements_.at(index);
    }
    // Stores an owned element at an index (freeing one already there) and raises the count.
    void storeAt(uint32_t index, VariableStore *element);
    // Bulk appends (the engine's links table) without an element each: a number or text for
    // an index at or past the count waits in packed form and raises the count; every waiting
    // value becomes its element, as storeAt would store it, when any element is first read or
    // stored. False for an index below the count, which the caller stores as usual.
    bool deferInt(uint32_t index, int32_t value);
    bool deferString(uint32_t index, std::u16string_view text);
    // Removes every element and key; the count becomes 0.
    void clear();

    // Keys, compared case-sensitively. A length of 0 means up to the terminating zero.
    bool findKey(const StrStoreW &key, int32_t &index) const;
    bool findKey(const char16_t *key, int length, int32_t &index) const;
    int32_t findOrAddKey(const StrStoreW &key);
    int32_t findOrAddKey(const char16_t *key, int length);
    // Appends an owned entry naming the next index, where a new undefined element is stored.
    int32_t addKeyEntry(VariableKeyEntry *entry);
    // The first key entry naming the index, or null.
    const VariableKeyEntry *findKeyByIndex(int32_t index) const;
    uint32_t keyCount() const noexcept { return keys_ ? static_cast<uint32_t>(keys_->inarray) : 0; }
    const VariableKeyEntry *keyAt(uint32_t i) const noexcept { return keys_ ? keys_->at(i) : nullptr; }
    bool hasKeys() const noexcept { return keys_ != nullptr; }

    // Replaces this body by a deep copy of the source.
    void assign(const VariableArray &source);
    // The work of the copies assign made on this thread since this was last asked (one for each
    // element, and one for each 64 units of its text), given back once: the interpreter charges
    // copies of arrays, however deep, to the run that made them.
    static uint64_t takeCopyWork() noexcept;

private:
    bool findKeyView(std::u16string_view key, int32_t &index) const;
    // Makes the elements of the waiting values.
    void makeDeferred() const;

    struct Deferred;

    PointerArrayManagerT<VariableStore> elements_;
    mutable std::unique_ptr<Deferred> deferred_;
    PointerArrayManagerT<VariableKeyEntry> *keys_ = nullptr;
    uint32_t count_ = 0;
};

// The body of a string set: unique members in code-unit order (case-sensitive) or in the
// order of ASCII-folded text (case-insensitive; the first form added is kept). Members are found
// by a hash of their (folded) text; the order is made when the set is walked, for the members
// added since the last walk only, so that adding or asking costs the same at any size.
class VariableStringSet {
public:
    explicit VariableStringSet(bool ignoreCase) : ignoreCase_(ignoreCase) {}
    // The copy's texts lie in blocks of its own.
    VariableStringSet(const VariableStringSet &other);
    VariableStringSet &operator=(const VariableStringSet &other);

    bool ignoresCase() const noexcept { return ignoreCase_; }
    uint32_t size() const noexcept { return static_cast<uint32_t>(members_.size()); }
    bool contains(std::u16string_view text) const { return find(text) != nullptr; }
    // The member equal to the text by the set's own comparison, as stored; null when none. It
    // stays where it is while the set holds it.
    const StrStoreW *find(std::u16string_view text) const;
    // False when an equal member is already held.
    bool add(std::u16string_view text);
    void clear() noexcept;

    // The ordering: negative, 0 or positive. Inline: a set's search runs it at every level.
    static int compare(std::u16string_view a, std::u16string_view b, bool ignoreCase) noexcept
    {
        // Folded only where the units differ: most of two compared names is the same text.
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i) {
            if (a[i] == b[i])
                continue;
            const char16_t x = ignoreCase ? cc::asciiLower(a[i]) : a[i];
            const char16_t y = ignoreCase ? cc::asciiLower(b[i]) : b[i];
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }

    // The members in the set's order.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = StrStoreW;
        using difference_type = std::ptrdiff_t;
        using pointer = const StrStoreW *;
        using reference = const StrStoreW &;
        explicit const_iterator(const StrStoreW *const *at) noexcept : at_(at) {}
        reference operator*() const noexcept { return **at_; }
        pointer operator->() const noexcept { return *at_; }
        const_iterator &operator++() noexcept
        {
            ++at_;
            return *this;
        }
        bool operator==(const const_iterator &other) const noexcept = default;

    private:
        const StrStoreW *const *at_;
    };
    const_iterator begin() const { return const_iterator(ordered().data()); }
    const_iterator end() const
    {
        const std::vector<const StrStoreW *> &all = ordered();
        return const_iterator(all.data() + all.size());
    }

private:
    uint32_t hashOf(std::u16string_view text) const noexcept;
    // The slot that holds the member equal to the text, or the empty slot where it would go.
    size_t slotOf(std::u16string_view text, uint32_t hash) const noexcept;
    void growSlots();
    const std::vector<const StrStoreW *> &ordered() const;

    bool ignoreCase_;
    // The members' texts, in blocks that grow with the set: a set of ids or names holds
    // thousands of short texts, each of which took an allocation of its own.
    // Declared first: the members' texts lie in its blocks.
    GrowingBlocks texts_;
    // In the order they were added; a deque keeps each where it is.
    std::deque<StrStoreW> members_;
    // Open addressing, a power of two at most half full: the member's index + 1 (0 empty) and
    // its hash, which places it again when the slots grow.
    struct Slot {
        uint32_t member = 0;
        uint32_t hash = 0;
    };
    std::vector<Slot> slots_;
    // The members in order; those added after the last walk are sorted and merged in at the next.
    mutable std::vector<const StrStoreW *> ordered_;
};

} // namespace vtl
