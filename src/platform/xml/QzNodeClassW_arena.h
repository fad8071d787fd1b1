// The block store of a document's element tree: nodes, their element parts, attribute records,
// located texts and the slots of the child and attribute lists are carved out of a few large
// blocks, one after the other, and the blocks go together when the tree goes. Nothing carved out
// is freed on its own; an object that leaves the tree early keeps its room until then, except
// list slots, which a growing list hands back for the next list of that size.
//
// Small parts are carved out of units of one size, aligned to it, whose head names the store: the
// address of a node tells where to make its children, without a pointer of its own. Units come
// in runs taken from the heap, each run twice the last up to a limit.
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

    // The store of a part of at most kLargestPart bytes carved out of a store.
    static TreeArena *of(const void *part) noexcept
    {
        return reinterpret_cast<const Unit *>(reinterpret_cast<uintptr_t>(part) & ~uintptr_t(kUnitBytes - 1))->owner;
    }
    // Small parts are carved out of units of this size, aligned to it.
    static constexpr size_t kUnitBytes = 64 * 1024;
    // Larger parts take a block of the heap of their own, which of does not know.
    static constexpr size_t kLargestPart = kUnitBytes / 4;

    // Blocks taken from the heap: runs of units, and the blocks of large parts.
    size_t blockCount() const noexcept { return blocks_; }
    // Bytes of all blocks taken.
    size_t reservedBytes() const noexcept { return reserved_; }

private:
    void *allocateInNewBlock(size_t bytes, size_t alignment);
    // Moves to the next unit of the current run, or takes a new run; false when refused.
    bool startUnit();

    // The head of every unit.
    struct Unit {
        TreeArena *owner;
    };
    // A run of units or a large part's block, ahead of the first unit's room or of the part.
    struct Block {
        Block *previous;
        void *start;
        size_t size;
    };

    // Handed-back slot blocks by count (2 << class), each linked through its first slot.
    static constexpr int kSlotClasses = 31;
    void *freeSlots_[kSlotClasses] = {};

    Block *last_ = nullptr;
    // The current unit's room, and the units of the current run not started yet.
    char *next_ = nullptr;
    char *end_ = nullptr;
    char *nextUnit_ = nullptr;
    char *runEnd_ = nullptr;
    size_t runBytes_ = 0; // the size of the last run taken
    size_t blocks_ = 0;
    size_t reserved_ = 0;
};

} // namespace vtl
