// A fuzzing harness is one function fed one input at a time. Built for libFuzzer it is the
// fuzzer's entry point; in the replay program it is registered under its name, so that the
// committed seeds and reproducers run through the very same code under the normal build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vtl::fuzz {

using Harness = int (*)(const uint8_t *data, size_t size);

struct Registration {
    Registration(const char *name, Harness harness);
};

// The harness registered under the name; null when there is none.
Harness findHarness(const std::string &name);

} // namespace vtl::fuzz

#ifdef VANTREL_LIBFUZZER
#include "FuzzSupport.h"
#define VANTREL_FUZZ_TARGET(name) \
    extern "C" int LLVMFuzzerInitialize(int *, char ***) \
    { \
        ::vtl::fuzz::prepareProcess(); \
        return 0; \
    } \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
#else
#define VANTREL_FUZZ_TARGET(name) \
    static int fuzz_##name(const uint8_t *data, size_t size); \
    static const ::vtl::fuzz::Registration registered_##name(#name, &fuzz_##name); \
    static int fuzz_##name(const uint8_t *data, size_t size)
#endif
