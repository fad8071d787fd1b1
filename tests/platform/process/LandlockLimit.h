// The kernel taken to offer Landlock up to an ABI (0: none) for one test, given back at its end.
#pragma once

#include "platform/process/ProcessRunner.h"

namespace vtl::test {

class LandlockLimit {
public:
    explicit LandlockLimit(int abi) { limitLandlockAbiForTesting(abi); }
    ~LandlockLimit() { limitLandlockAbiForTesting(-1); }
    LandlockLimit(const LandlockLimit &) = delete;
    LandlockLimit &operator=(const LandlockLimit &) = delete;
};

} // namespace vtl::test
