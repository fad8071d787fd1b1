// Room for many small pieces that live and go together (the texts of a string set, the tokens of
// a program): blocks that double from a few hundred bytes to 64 KB, taken from in turn and given
// back only all at once. A piece larger than the blocks takes a block of its size.
#pragma once

#include "core/Exception.h"
#include "core/Memory.h"
#include "core/StrStoreW.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vtl {

class GrowingBlocks final : public BlockSource {
public:
    GrowingBlocks() = default;
    GrowingBlocks(const GrowingBlocks &) = delete;
    GrowingBlocks &operator=(const GrowingBlocks &) = delete;
    ~GrowingBlocks() { clear(); }

    void *take(size_t bytes, size_t alignment) override
    {
        const auto aligned = [&] {
            return (reinterpret_cast<uintptr_t>(next_) + alignment - 1) & ~uintptr_t(alignment - 1);
        };
        if (!next_ || aligned() + bytes > reinterpret_cast<uintptr_t>(next_) + room_) {
            constexpr size_t kFirst = 256, kLargest = 64 * 1024;
            blockBytes_ = blockBytes_ ? std::min(blockBytes_ * 2, kLargest) : kFirst;
            const size_t head = sizeof(Block) + alignof(std::max_align_t);
            const size_t size = std::max(blockBytes_, bytes + alignment) + head;
            auto *block = static_cast<Block *>(mem::allocate(size));
            if (!block)
                throw EOutOfMemoryError(u"GrowingBlocks::take()");
            block->previous = last_;
            last_ = block;
            next_ = reinterpret_cast<unsigned char *>(block) + sizeof(Block);
            room_ = size - sizeof(Block);
        }
        const uintptr_t at = aligned();
        room_ -= at + bytes - reinterpret_cast<uintptr_t>(next_);
        next_ = reinterpret_cast<unsigned char *>(at + bytes);
        return reinterpret_cast<void *>(at);
    }

    // Every block goes; nothing placed in them may be read after.
    void clear() noexcept
    {
        while (last_) {
            Block *previous = last_->previous;
            mem::release(last_);
            last_ = previous;
        }
        next_ = nullptr;
        room_ = 0;
        blockBytes_ = 0;
        forgetSharedTexts();
    }

private:
    struct Block {
        Block *previous;
    };
    Block *last_ = nullptr;
    unsigned char *next_ = nullptr;
    size_t room_ = 0;
    size_t blockBytes_ = 0;
};

} // namespace vtl
