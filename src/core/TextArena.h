// Texts kept for the life of their owner in a few large blocks: keeping one costs no allocation
// of its own, and later texts never move earlier ones, so their views stay valid.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace vtl {

class TextArena {
public:
    // A lasting copy of the text; its data is never null, even for an empty text.
    std::u16string_view keep(std::u16string_view text)
    {
        if (blocks_.empty() || room_ < text.size()) {
            const size_t size = std::max(kBlockUnits, text.size());
            // Not cleared: a page of a block is touched only once a text reaches it.
            blocks_.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
            next_ = blocks_.back().get();
            room_ = size;
        }
        char16_t *at = next_;
        std::copy(text.begin(), text.end(), at);
        next_ += text.size();
        room_ -= text.size();
        return {at, text.size()};
    }

private:
    static constexpr size_t kBlockUnits = 32 * 1024;

    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    char16_t *next_ = nullptr;
    size_t room_ = 0;
};

} // namespace vtl
