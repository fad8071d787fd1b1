// Compiled regular expressions of matchRegEx() calls, kept by pattern and options: the same rule
// runs for every tag of every document, and compiling its pattern anew each time cost more than
// the search. A validator keeps one for all its jobs, since a compiled pattern depends on nothing
// but its text and options.
#pragma once

#include "core/RegEx.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vtl {

class RegExCache {
public:
    // Patterns kept at most; a program that makes patterns without end starts the cache afresh.
    static constexpr size_t kMaxPatterns = 256;

    // The expression compiled from the pattern with the options; one that failed to compile
    // is kept too (isCompiled() false). Shared, so that it outlives a start afresh that another
    // caller sets off while it is in use.
    std::shared_ptr<const RegEx> compiled(std::u16string_view pattern, RegEx::Options options);
    size_t size() const;

private:
    // Jobs of one validator may run on several threads.
    mutable std::mutex mutex_;
    std::unordered_map<std::u16string, std::shared_ptr<const RegEx>> expressions_;
    std::u16string key_;
};

} // namespace vtl
