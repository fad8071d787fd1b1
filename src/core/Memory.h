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

} // namespace vtl::mem
