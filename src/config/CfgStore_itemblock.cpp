// The block that holds the items of a large configuration file: thousands of items in one large
// block take a few page faults instead of hundreds.
#include "config/CfgStore.h"

#include "core/Memory.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_LEAK_ROOTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_LEAK_ROOTS 1
#endif
#endif
#ifdef VANTREL_LEAK_ROOTS
#include <sanitizer/lsan_interface.h>
#endif

namespace vtl {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
// Below half a huge page the items are allocated one by one.
constexpr size_t kSmallestBlock = kHugePage / 2;

} // namespace

void CfgStore::reserveItemBlock(size_t count)
{
    // A block that items left alone by a clear still live in is kept; this load does without.
    if (itemMapping_ || count == 0 || count > SIZE_MAX / sizeof(TagStoreW))
        return;
    const size_t bytes = count * sizeof(TagStoreW);
    if (bytes < kSmallestBlock)
        return;
    mem::LargeBlock block;
    if (!mem::mapLargeBlock(bytes, block))
        return;
    itemMapping_ = block.mapping;
    itemMappingBytes_ = block.mapped;
    itemBlock_ = block.start;
    itemBlockItems_ = count;
#ifdef VANTREL_LEAK_ROOTS
    // The leak checker scans the heap, not mappings of our own: what the items own is reachable.
    __lsan_register_root_region(itemBlock_, bytes);
#endif
}

TagStoreW *CfgStore::newLoadedItem(size_t index)
{
    if (index < itemBlockItems_)
        return new (itemBlock_ + index * sizeof(TagStoreW)) TagStoreW;
    return new TagStoreW;
}

void CfgStore::destroyItem(TagStoreW *item) noexcept
{
    if (!item)
        return;
    const uintptr_t at = reinterpret_cast<uintptr_t>(item);
    const uintptr_t start = reinterpret_cast<uintptr_t>(itemBlock_);
    if (itemBlock_ && at >= start && at - start < itemBlockItems_ * sizeof(TagStoreW))
        item->~TagStoreW();
    else
        delete item;
}

void CfgStore::releaseItemBlock() noexcept
{
#ifdef VANTREL_LEAK_ROOTS
    if (itemBlock_)
        __lsan_unregister_root_region(itemBlock_, itemBlockItems_ * sizeof(TagStoreW));
#endif
    mem::LargeBlock block{itemBlock_, itemMapping_, itemMappingBytes_};
    mem::unmapLargeBlock(block);
    itemLists_.release();
    itemMapping_ = nullptr;
    itemMappingBytes_ = 0;
    itemBlock_ = nullptr;
    itemBlockItems_ = 0;
}

} // namespace vtl
