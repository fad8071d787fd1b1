// The allocator is watched through the sanitizer's hooks in the sanitized build and through
// glibc's replaceable allocation functions otherwise; each forwards to glibc's own allocator, so
// blocks taken before a meter runs may be given back while it runs.
#include "support/HeapMeter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <malloc.h>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hooks, declared here: GCC ships no header for them.
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void *p);
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                              void (*free_hook)(const volatile void *));
}
#endif

namespace {

// While this is false, blocks pass through uncounted, so the hooks or replaced functions can stay
// in place for the whole process.
std::atomic<bool> g_metering{false};
// Signed, because a block taken before the meter started may be given back while it runs, which
// takes the balance below zero.
std::atomic<int64_t> g_held{0};
std::atomic<int64_t> g_peak{0};
std::atomic<uint64_t> g_taken{0};
std::atomic<uint64_t> g_blocks{0};

void noteTaken(size_t bytes) noexcept
{
    g_taken.fetch_add(bytes, std::memory_order_relaxed);
    g_blocks.fetch_add(1, std::memory_order_relaxed);
    // fetch_add returns the value before the addition, so the bytes are added again to get this
    // thread's new balance: 100 held and 50 taken gives 150.
    const int64_t held = g_held.fetch_add(int64_t(bytes), std::memory_order_relaxed) + int64_t(bytes);
    int64_t peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this balance is stored or another
    // thread has recorded one at least as high.
    while (held > peak && !g_peak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
}

void noteGiven(size_t bytes) noexcept
{
    g_held.fetch_sub(int64_t(bytes), std::memory_order_relaxed);
}

bool metering() noexcept
{
    return g_metering.load(std::memory_order_relaxed);
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)

namespace {

void onTaken(const volatile void *, size_t bytes)
{
    if (metering())
        noteTaken(bytes);
}

void onGiven(const volatile void *block)
{
    if (metering() && block)
        noteGiven(__sanitizer_get_allocated_size(block));
}

void installHooks()
{
    // The static makes this run once per process; a second meter reuses the hooks instead of
    // adding another pair, which would count blocks twice.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onTaken, onGiven) != 0;
    if (!installed)
        throw std::runtime_error("HeapMeter: the sanitizer took no allocation hooks");
}

} // namespace

#else

extern "C" {
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void *__libc_memalign(size_t, size_t);
void __libc_free(void *);

namespace {

void *taken(void *block) noexcept
{
    // Counts the usable size, which may exceed the request, because free can only ask for that
    // size and the two must cancel out.
    if (block && metering())
        noteTaken(malloc_usable_size(block));
    return block;
}

} // namespace

void *malloc(size_t bytes)
{
    return taken(__libc_malloc(bytes));
}

void *calloc(size_t count, size_t bytes)
{
    return taken(__libc_calloc(count, bytes));
}

void *realloc(void *block, size_t bytes)
{
    // Read before the call, since the old block may no longer exist afterwards.
    const size_t before = block && metering() ? malloc_usable_size(block) : 0;
    void *moved = __libc_realloc(block, bytes);
    // A null result for a nonzero size means failure: the old block is still held, so nothing is
    // counted.
    if (moved || bytes == 0) {
        // Given back first, so the peak never includes both sizes: growing 100 usable bytes to 150
        // raises the balance by 50, but the total taken by 150.
        if (block && metering())
            noteGiven(before);
        taken(moved);
    }
    return moved;
}

void free(void *block)
{
    if (block && metering())
        noteGiven(malloc_usable_size(block));
    __libc_free(block);
}

void *memalign(size_t alignment, size_t bytes)
{
    return taken(__libc_memalign(alignment, bytes));
}

void *aligned_alloc(size_t alignment, size_t bytes)
{
    return taken(__libc_memalign(alignment, bytes));
}

int posix_memalign(void **out, size_t alignment, size_t bytes)
{
    // The second test admits only powers of two: 24 is a multiple of 8, but 24 & 23 is 16, so it
    // is refused.
    if (alignment % sizeof(void *) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void *block = taken(__libc_memalign(alignment, bytes));
    if (!block)
        return ENOMEM;
    *out = block;
    return 0;
}
}

namespace {

void installHooks() {}

} // namespace

#endif

namespace vtl::test {

HeapMeter::HeapMeter()
{
    installHooks();
    if (metering())
        throw std::logic_error("HeapMeter: one meter at a time");
    // Reset only after the check above, so a refused second meter leaves the running one's counts
    // intact.
    g_held = 0;
    g_peak = 0;
    g_taken = 0;
    g_blocks = 0;
    // Set last, so that counting starts from zeroed counters.
    g_metering = true;
}

HeapMeter::~HeapMeter()
{
    g_metering = false;
}

size_t HeapMeter::peak() const
{
    return size_t(std::max<int64_t>(g_peak.load(), 0));
}

size_t HeapMeter::taken() const
{
    return size_t(g_taken.load());
}

size_t HeapMeter::blocks() const
{
    return size_t(g_blocks.load());
}

} // namespace vtl::test
