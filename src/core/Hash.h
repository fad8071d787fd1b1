// Bob Jenkins' lookup3 hash of byte strings: symbol buckets of the rule interpreter and the
// integrity value of scrambled registry values. Stored values depend on it, so it must give
// the published results exactly.
#pragma once

#include <cstdint>

namespace vtl {

// The 32-bit hash of `length` bytes at `key` with the initial value `initval`.
uint32_t hashlittle(const void *key, uint32_t length, uint32_t initval) noexcept;

} // namespace vtl
