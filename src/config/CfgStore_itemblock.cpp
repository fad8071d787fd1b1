// The block that holds the items of a large configuration file. A fresh page costs far more to
// fault in than the item written to it, and a configuration holds thousands of items: in one
// block, on huge pages where the system offers them, they take a few faults instead of hundreds.
#include "config/CfgStore.h"

#include <cstdint>
#include <new>
#include <sys/mman.h>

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
    const size_t used = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    // Mapped with a huge page's room to spare, so that the block can start on a huge page.
    const size_t mapped = used + kHugePage;
    void *mapping = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(mapping) + kHugePage - 1) & ~uintptr_t(kHugePage - 1);
    // Without huge pages the block works the same, page by page.
    (void)::madvise(reinterpret_cast<void *>(start), used, MADV_HUGEPAGE);
    itemMapping_ = mapping;
    itemMappingBytes_ = mapped;
    itemBlock_ = reinterpret_cast<unsigned char *>(start);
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
    if (itemMapping_)
        ::munmap(itemMapping_, itemMappingBytes_);
    itemMapping_ = nullptr;
    itemMappingBytes_ = 0;
    itemBlock_ = nullptr;
    itemBlockItems_ = 0;
}

} // namespace vtl
