// Bob Jenkins' lookup3 hash of byte strings: symbol buckets of the rule interpreter and the
// integrity value of scrambled registry values. Stored values depend on it, so it must give
// the published results exactly.
#pragma once

#include <cstdint>

namespace vtl {

// The 32-bit hash of `length` bytes at `key` with the initial value `initval`.
uint32_t hashlittle(const void *key, uint32_t length, uint32_t initval) noexcept;
// Two hashes of the same bytes at once: first and second are the initial values on entry and
// the hashes on return, as hashlittle gives them, in about the time of one.
void hashlittlePair(const void *key, uint32_t length, uint32_t &first, uint32_t &second) noexcept;

} // namespace vtl
