#include "platform/QzNodeClassW_arena.h"

#include "core/Exception.h"
#include "core/Memory.h"

#include <bit>
#include <cstdint>

namespace vtl {

namespace {

// Small trees (a short document, a test) take one small block; a large document's blocks grow
// to a size where their count stays small and a block's unused tail does not matter.
constexpr size_t kFirstBlockBytes = 4 * 1024;
constexpr size_t kLargestBlockBytes = 256 * 1024;

// The free-list class of a slot count (2 << class); -1 for a count that is no power of two from 2.
int slotClass(uint32_t count) noexcept
{
    // The bit test, not std::has_single_bit: without a popcount instruction in the base target
    // that is a library call, and every list that grows or closes asks.
    return count >= 2 && (count & (count - 1)) == 0 ? std::countr_zero(count) - 1 : -1;
}

} // namespace

void **TreeArena::takeSlots(uint32_t count)
{
    const int c = slotClass(count);
    if (c >= 0 && c < kSlotClasses && freeSlots_[c]) {
        auto **slots = static_cast<void **>(freeSlots_[c]);
        freeSlots_[c] = slots[0];
        return slots;
    }
    return static_cast<void **>(allocate(size_t(count) * sizeof(void *), alignof(void *)));
}

void TreeArena::giveBackSlots(void **slots, uint32_t count) noexcept
{
    const int c = slotClass(count);
    if (!slots || c < 0 || c >= kSlotClasses)
        return;
    slots[0] = freeSlots_[c];
    freeSlots_[c] = slots;
}

void TreeArena::clear() noexcept
{
    while (last_) {
        Block *previous = last_->previous;
        mem::release(last_);
        last_ = previous;
    }
    next_ = end_ = nullptr;
    for (void *&slots : freeSlots_)
        slots = nullptr;
    blocks_ = 0;
    reserved_ = 0;
    forgetSharedTexts();
}

void *TreeArena::allocateInNewBlock(size_t bytes, size_t alignment)
{
    size_t size = last_ ? last_->size * 2 : kFirstBlockBytes;
    if (size > kLargestBlockBytes)
        size = kLargestBlockBytes;
    const size_t header = (sizeof(Block) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (size < header + bytes + alignment)
        size = header + bytes + alignment;
    auto *block = static_cast<Block *>(mem::allocate(size));
    if (!block)
        throw EOutOfMemoryError(u"TreeArena::allocate()");
    block->previous = last_;
    block->size = size;
    last_ = block;
    ++blocks_;
    reserved_ += size;
    next_ = reinterpret_cast<char *>(block) + header;
    end_ = reinterpret_cast<char *>(block) + size;
    const uintptr_t at = (reinterpret_cast<uintptr_t>(next_) + alignment - 1) & ~uintptr_t(alignment - 1);
    next_ = reinterpret_cast<char *>(at + bytes);
    return reinterpret_cast<void *>(at);
}

} // namespace vtl
