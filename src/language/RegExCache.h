// Compiled regular expressions of a program's matchRegEx() calls, kept by pattern and options:
// the same rule runs for every tag of every document, and compiling its pattern anew each
// time cost more than the search.
#pragma once

#include "core/RegEx.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vtl {

class RegExCache {
public:
    // Patterns kept at most; a program that makes patterns without end starts the cache afresh.
    static constexpr size_t kMaxPatterns = 256;

    // The expression compiled from the pattern with the options; one that failed to compile
    // is kept too (isCompiled() false).
    const RegEx &compiled(std::u16string_view pattern, RegEx::Options options);
    size_t size() const noexcept { return expressions_.size(); }

private:
    std::unordered_map<std::u16string, RegEx> expressions_;
    std::u16string key_;
};

} // namespace vtl
