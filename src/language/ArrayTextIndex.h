// A hashed mirror of the texts of an array variable: the first index of each text, so that a
// check asking "was this text recorded before" stays linear however long the array grows while
// the array itself stays what programs read and change.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vtl {

class VariableArray;
class VariableStore;

class ArrayTextIndex {
public:
    // foldCase: texts compare ignoring ASCII case; otherwise exactly.
    explicit ArrayTextIndex(bool foldCase) noexcept : foldCase_(foldCase) {}

    // The first index of the array value whose element is a string equal to text; -1 when none
    // (or when the value is no array). Elements appended since the last call are mirrored first;
    // a shorter or other array, or a text found where the array now holds another, has the
    // mirror made again. A text written over an element in place is seen after that.
    int32_t find(const VariableStore *array, std::u16string_view text);

private:
    std::u16string key(std::u16string_view text) const;
    void rebuild(const VariableArray *body);
    void mirror(const VariableArray &body, uint32_t from);
    bool holds(const VariableArray &body, int32_t index, std::u16string_view text) const;

    bool foldCase_;
    const VariableArray *body_ = nullptr;
    uint32_t mirrored_ = 0;
    std::unordered_map<std::u16string, int32_t> first_;
};

} // namespace vtl
