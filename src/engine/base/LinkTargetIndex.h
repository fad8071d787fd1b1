// The index of a document's in-page link targets that runProgram 32 keeps beside the array
// variable it fills: the array position of each text, so that a link is found without a search.
// It belongs to one document's state, so it never outlives the array it mirrors.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace vtl {

class VariableArray;

struct LinkTargetIndex {
    // The array body mirrored, its count and its last text when last read; null: nothing read.
    const VariableArray *body = nullptr;
    uint32_t count = 0;
    std::u16string last;
    std::unordered_map<std::u16string, uint32_t> at;
};

} // namespace vtl
