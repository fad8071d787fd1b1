// The heap a piece of work takes, as the allocator counts it: bytes and blocks do not change with
// the machine's load, so bounds on them hold where bounds on time would not.
#pragma once

#include <cstddef>

namespace vtl::test {

// Counts every block taken and given back by any thread from its making to its end; one meter
// at a time.
class HeapMeter {
public:
    HeapMeter();
    ~HeapMeter();
    HeapMeter(const HeapMeter &) = delete;
    HeapMeter &operator=(const HeapMeter &) = delete;

    // The most bytes held at once beyond what was held when the meter started.
    size_t peak() const;
    // The bytes of every block taken; a block grown in place or moved counts its new size again.
    size_t taken() const;
    // How many blocks were taken (a grown block counts again).
    size_t blocks() const;
};

} // namespace vtl::test
