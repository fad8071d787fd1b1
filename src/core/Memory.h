// Heap blocks of the engine's strings and containers. Failures can be injected so that tests
// reach the out-of-memory paths.
#pragma once

#include <cstddef>

namespace vtl::mem {

void *allocate(size_t bytes) noexcept;
// Keeps the content; on failure the old block is left as it was and null is returned.
void *reallocate(void *block, size_t bytes) noexcept;
void release(void *block) noexcept;

// Makes the next `count` allocations and reallocations on this thread fail, after `skip`
// successful ones.
void injectFailures(int count, int skip = 0) noexcept;

// Sets up injected failures for one scope and clears them when it ends.
class FailureScope {
public:
    explicit FailureScope(int count, int skip = 0) noexcept { injectFailures(count, skip); }
    ~FailureScope() { injectFailures(0); }
    FailureScope(const FailureScope &) = delete;
    FailureScope &operator=(const FailureScope &) = delete;
};

// A block of a megabyte or more of fresh memory, on huge pages where the system offers them: a
// fresh page costs far more to fault in than what is written to it, so a large block filled at
// once takes a few faults instead of hundreds. Without huge pages it works the same, page by page.
struct LargeBlock {
    unsigned char *start = nullptr;
    // The mapping that holds it, with room to start on a huge page.
    void *mapping = nullptr;
    size_t mapped = 0;
};
// False (the block empty) when the memory cannot be had. With wholePagesOnly the part past the
// last huge page that the bytes fill comes in small pages: a block that stays as large as its
// content then takes no more memory than that content.
bool mapLargeBlock(size_t bytes, LargeBlock &block, bool wholePagesOnly = false) noexcept;
void unmapLargeBlock(LargeBlock &block) noexcept;
// Asks for huge pages for a heap block of whole huge pages, aligned to one, that is about to be
// filled (the same fault saving as a large block, for memory the heap keeps for reuse).
void adviseHugePages(void *block, size_t bytes) noexcept;
// The size and alignment of a huge page where the system offers them.
inline constexpr size_t kHugePageBytes = size_t(2) << 20;

} // namespace vtl::mem
