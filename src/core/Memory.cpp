/*
 * Hands out heap memory through malloc and realloc, with a per-thread counter that can make those
 * calls fail, and maps large blocks directly from the system so that they start on a huge page.
 * Heap requests consult the counter first; mapping and releasing do not. A block from
 * mapLargeBlock must go back through unmapLargeBlock, not release.
 */
#include "core/Memory.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace vtl::mem {

namespace {

thread_local int t_failCount = 0;
thread_local int t_skip = 0;

bool shouldFail() noexcept
{
    // With count 1 and skip 2, two calls succeed, the third fails and the fourth succeeds again.
    if (t_failCount <= 0)
        return false;
    if (t_skip > 0) {
        --t_skip;
        return false;
    }
    --t_failCount;
    return true;
}

} // namespace

void *allocate(size_t bytes) noexcept
{
    if (shouldFail())
        return nullptr;
    // malloc(0) may return null, which callers would take for a failure.
    return std::malloc(bytes ? bytes : 1);
}

void *reallocate(void *block, size_t bytes) noexcept
{
    if (shouldFail())
        return nullptr;
    return std::realloc(block, bytes ? bytes : 1);
}

void release(void *block) noexcept
{
    std::free(block);
}

bool mapLargeBlock(size_t bytes, LargeBlock &block, bool wholePagesOnly) noexcept
{
    block = LargeBlock();
    if (bytes == 0 || bytes > SIZE_MAX / 2)
        return false;
    const size_t used = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    // The spare huge page leaves room to round the start up: 3 MB uses 4 MB and maps 6 MB.
    const size_t mapped = used + kHugePageBytes;
    void *mapping = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        return false;
    const uintptr_t start =
        (reinterpret_cast<uintptr_t>(mapping) + kHugePageBytes - 1) & ~uintptr_t(kHugePageBytes - 1);
    const size_t advised = wholePagesOnly ? bytes / kHugePageBytes * kHugePageBytes : used;
    if (advised)
        (void)::madvise(reinterpret_cast<void *>(start), advised, MADV_HUGEPAGE);
    block.start = reinterpret_cast<unsigned char *>(start);
    block.mapping = mapping;
    block.mapped = mapped;
    return true;
}

void unmapLargeBlock(LargeBlock &block) noexcept
{
    if (block.mapping)
        ::munmap(block.mapping, block.mapped);
    block = LargeBlock();
}

void adviseHugePages(void *block, size_t bytes) noexcept
{
    if (block && bytes >= kHugePageBytes && reinterpret_cast<uintptr_t>(block) % kHugePageBytes == 0)
        (void)::madvise(block, bytes / kHugePageBytes * kHugePageBytes, MADV_HUGEPAGE);
}

void injectFailures(int count, int skip) noexcept
{
    t_failCount = count;
    t_skip = skip;
}

} // namespace vtl::mem
