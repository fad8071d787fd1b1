// The engine's growable array of 32-bit integers. It can keep itself ordered by a comparison
// function passed on every call (value first, element second), and it has a binary record in
// the configuration file: version 1, the count, the elements, all little-endian 32-bit.
#pragma once

#include <cstdint>
#include <cstdio>

namespace vtl {

namespace bin {
class Reader;
}

// Room for the lists of many records that are freed together (the items of a configuration
// file): a list read into it takes no heap block of its own. The pool must outlive the lists
// placed in it; a placed list is never freed by itself, and one that grows moves to a block of
// its own.
class IntListPool {
public:
    IntListPool() noexcept = default;
    IntListPool(const IntListPool &) = delete;
    IntListPool &operator=(const IntListPool &) = delete;
    ~IntListPool() { release(); }

    // Room for n elements; null when n is large enough to deserve a block of its own, or when
    // there is no memory.
    int32_t *take(uint32_t n) noexcept;
    // Frees every chunk: no list placed here may be used after this.
    void release() noexcept;
    bool isEmpty() const noexcept { return chunks_ == nullptr; }

private:
    struct Chunk;
    Chunk *chunks_ = nullptr;
    uint32_t used_ = 0;
};

class IntStoreW {
public:
    // Negative when the value sorts before the element, 0 when equal, positive after.
    using Compare = int (*)(int32_t value, int32_t element);

    IntStoreW() noexcept = default;
    // n copies of fill, with room for three more; n <= 0 gives an empty array without a buffer.
    IntStoreW(int n, int32_t fill);
    IntStoreW(const IntStoreW &other);
    IntStoreW &operator=(const IntStoreW &other);
    ~IntStoreW();

    // Empties the array and keeps its buffer for the next use.
    void clear() noexcept { count_ = 0; }
    // Keeps the first n values (all when there are fewer) and the buffer.
    void truncate(uint32_t n) noexcept { count_ = n < count_ ? n : count_; }

    int32_t *items() noexcept { return items_; }
    const int32_t *items() const noexcept { return items_; }
    uint32_t count() const noexcept { return count_; }
    // 0 for a list placed in a pool: any growth moves it.
    uint32_t capacity() const noexcept { return capacity_; }

    // Takes over the other's buffer (a list placed in a pool stays placed there); the other is
    // left empty without a buffer.
    void moveFrom(IntStoreW &other) noexcept;
    // Appends the other's elements (the other may be this array).
    IntStoreW &append(const IntStoreW &other);

    // Without a function these work on the plain list: append, linear search, first match.
    void add(int32_t value, Compare compare);
    bool contains(int32_t value, Compare compare) const;
    bool remove(int32_t value, Compare compare);
    bool removeFirst(int32_t value) noexcept;
    int removeAll(int32_t value) noexcept;
    bool replaceValue(int32_t key, int32_t newValue) noexcept;

    void shrinkToFit() noexcept;
    // Exactly n elements of room; the count is cut to n when it was larger.
    void qzrealloc_exact_aux(uint32_t n);

    int32_t &operator[](int index);
    const int32_t &operator[](int index) const;

    bool load(std::FILE *file);
    bool load(bin::Reader &reader);
    // With a pool, a list that has no room of its own for the record's elements is placed there.
    bool load(bin::Reader &reader, IntListPool *pool);
    bool save(std::FILE *file) const;

private:
    void reallocExact(uint64_t n);
    uint32_t orderedPosition(int32_t value, Compare compare) const;
    void removeIndex(uint32_t index) noexcept;
    // A buffer of its own (capacity 0 with a buffer is a list placed in a pool).
    bool ownsItems() const noexcept { return capacity_ != 0; }

    int32_t *items_ = nullptr;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
};

// A private copy of a list, for walking it while running code that may change the list. Short
// lists, the usual case, are copied without touching the heap.
class IntListCopy {
public:
    explicit IntListCopy(const IntStoreW &list);
    IntListCopy(const IntListCopy &) = delete;
    IntListCopy &operator=(const IntListCopy &) = delete;

    const int32_t *items() const noexcept { return items_; }
    uint32_t count() const noexcept { return count_; }

private:
    static constexpr uint32_t kInlineItems = 16;

    int32_t inline_[kInlineItems];
    IntStoreW spill_;
    const int32_t *items_ = inline_;
    uint32_t count_ = 0;
};

// True when the value occurs in the list before its terminating -1; false for a null list.
bool isIntInList(int32_t value, const int32_t *list) noexcept;
// Index of the first element equal to the value, or -1.
int findIntInArray(const int32_t *items, int count, int32_t value) noexcept;

} // namespace vtl
