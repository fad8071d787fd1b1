// The block store of a document's element tree: nodes, their element parts, attribute records,
// located texts and the slots of the child and attribute lists are carved out of a few large
// blocks, one after the other, and the blocks go together when the tree goes. Nothing carved out
// is freed on its own; an object that leaves the tree early keeps its room until then, except
// list slots, which a growing list hands back for the next list of that size.
#pragma once

#include "core/StrStoreW.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace vtl {

class TreeArena final : public BlockSource {
public:
    TreeArena() noexcept = default;
    ~TreeArena() { clear(); }
    TreeArena(const TreeArena &) = delete;
    TreeArena &operator=(const TreeArena &) = delete;

    // Room for bytes at the alignment (a power of two, at most that of max_align_t); raises
    // EOutOfMemoryError when the heap refuses a block. Inline: the tree carves several parts out
    // of the store for every element.
    void *allocate(size_t bytes, size_t alignment)
    {
        const uintptr_t at = (reinterpret_cast<uintptr_t>(next_) + alignment - 1) & ~uintptr_t(alignment - 1);
        if (!next_ || at + bytes > reinterpret_cast<uintptr_t>(end_))
            return allocateInNewBlock(bytes, alignment);
        next_ = reinterpret_cast<char *>(at + bytes);
        return reinterpret_cast<void *>(at);
    }

    // A T made in the store; its destructor must be run by whoever ends it, its room is never
    // given back.
    template <class T, class... Args>
    T *make(Args &&...args)
    {
        return ::new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // The room of the tree's strings.
    void *take(size_t bytes, size_t alignment) override { return allocate(bytes, alignment); }

    // Room for a list's slots, count a power of two from 2 up: a block handed back at that count,
    // else fresh room. The slots are not cleared.
    void **takeSlots(uint32_t count);
    // Hands back slots taken by takeSlots, for the next list of the same count.
    void giveBackSlots(void **slots, uint32_t count) noexcept;

    // Gives every block back: all that was carved out must have been ended.
    void clear() noexcept;

    size_t blockCount() const noexcept { return blocks_; }
    // Bytes of all blocks taken from the heap.
    size_t reservedBytes() const noexcept { return reserved_; }

private:
    void *allocateInNewBlock(size_t bytes, size_t alignment);

    struct Block {
        Block *previous;
        size_t size;
    };

    // Handed-back slot blocks by count (2 << class), each linked through its first slot.
    static constexpr int kSlotClasses = 31;
    void *freeSlots_[kSlotClasses] = {};

    Block *last_ = nullptr;
    char *next_ = nullptr;
    char *end_ = nullptr;
    size_t blocks_ = 0;
    size_t reserved_ = 0;
};

} // namespace vtl
