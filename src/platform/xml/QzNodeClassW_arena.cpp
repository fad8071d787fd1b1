#include "platform/xml/QzNodeClassW_arena.h"

#include "core/Exception.h"
#include "core/Memory.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace vtl {

namespace {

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

namespace {

constexpr size_t kFirstRunBytes = TreeArena::kUnitBytes;
constexpr size_t kLargestRunBytes = mem::kHugePageBytes;

// The head of a unit, rounded so that the room after it is aligned for any part.
template <class T>
constexpr size_t headBytes() noexcept
{
    return (sizeof(T) + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
}

} // namespace

void TreeArena::clear() noexcept
{
    while (last_) {
        Block *previous = last_->previous;
        mem::release(last_->start);
        last_ = previous;
    }
    next_ = end_ = nextUnit_ = runEnd_ = nullptr;
    runBytes_ = 0;
    for (void *&slots : freeSlots_)
        slots = nullptr;
    blocks_ = 0;
    reserved_ = 0;
    forgetSharedTexts();
}

bool TreeArena::startUnit()
{
    char *unit = nextUnit_;
    size_t head = headBytes<Unit>();
    if (!unit || unit >= runEnd_) {
        const size_t size = runBytes_ ? std::min(runBytes_ * 2, kLargestRunBytes) : kFirstRunBytes;
        // From the heap, which keeps the room for the next document's tree. A run of the
        // largest size lies on a huge page: a large document's tree fills run after run, and
        // faulting each in page by page took more time than writing them.
        const bool huge = size == kLargestRunBytes;
        unit = static_cast<char *>(std::aligned_alloc(huge ? mem::kHugePageBytes : kUnitBytes, size));
        if (!unit)
            return false;
        if (huge)
            mem::adviseHugePages(unit, size);
        auto *block = reinterpret_cast<Block *>(unit + headBytes<Unit>());
        block->previous = last_;
        block->start = unit;
        block->size = size;
        last_ = block;
        ++blocks_;
        reserved_ += size;
        runBytes_ = size;
        runEnd_ = unit + size;
        head += headBytes<Block>();
    }
    reinterpret_cast<Unit *>(unit)->owner = this;
    nextUnit_ = unit + kUnitBytes;
    next_ = unit + head;
    end_ = unit + kUnitBytes;
    return true;
}

void *TreeArena::allocateInNewBlock(size_t bytes, size_t alignment)
{
    if (bytes + alignment > kLargestPart) {
        // A block of its own; the current unit keeps its room for the small parts still to come.
        const size_t head = headBytes<Block>();
        auto *block = static_cast<Block *>(mem::allocate(head + bytes + alignment));
        if (!block)
            throw EOutOfMemoryError(u"TreeArena::allocate()");
        block->size = head + bytes + alignment;
        block->start = block;
        block->previous = last_;
        last_ = block;
        ++blocks_;
        reserved_ += block->size;
        const uintptr_t at = (reinterpret_cast<uintptr_t>(block) + head + alignment - 1) & ~uintptr_t(alignment - 1);
        return reinterpret_cast<void *>(at);
    }
    if (!startUnit())
        throw EOutOfMemoryError(u"TreeArena::allocate()");
    const uintptr_t at = (reinterpret_cast<uintptr_t>(next_) + alignment - 1) & ~uintptr_t(alignment - 1);
    next_ = reinterpret_cast<char *>(at + bytes);
    return reinterpret_cast<void *>(at);
}

} // namespace vtl
