#include "core/Memory.h"

#include <cstdlib>

namespace vtl::mem {

namespace {

thread_local int t_failCount = 0;
thread_local int t_skip = 0;

bool shouldFail() noexcept
{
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

void injectFailures(int count, int skip) noexcept
{
    t_failCount = count;
    t_skip = skip;
}

} // namespace vtl::mem
