// The block store of a document's element tree: nodes, their element parts, attribute records
// and located texts are carved out of a few large blocks, one after the other, and the blocks
// go together when the tree goes. Nothing carved out is ever freed on its own; an object that
// leaves the tree early keeps its room until then.
#pragma once

#include "core/StrStoreW.h"

#include <cstddef>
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
    // EOutOfMemoryError when the heap refuses a block.
    void *allocate(size_t bytes, size_t alignment);

    // A T made in the store; its destructor must be run by whoever ends it, its room is never
    // given back.
    template <class T, class... Args>
    T *make(Args &&...args)
    {
        return ::new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    }

    // The room of the tree's strings.
    void *take(size_t bytes, size_t alignment) override { return allocate(bytes, alignment); }

    // Gives every block back: all that was carved out must have been ended.
    void clear() noexcept;

    size_t blockCount() const noexcept { return blocks_; }
    // Bytes of all blocks taken from the heap.
    size_t reservedBytes() const noexcept { return reserved_; }

private:
    struct Block {
        Block *previous;
        size_t size;
    };

    Block *last_ = nullptr;
    char *next_ = nullptr;
    char *end_ = nullptr;
    size_t blocks_ = 0;
    size_t reserved_ = 0;
};

} // namespace vtl
