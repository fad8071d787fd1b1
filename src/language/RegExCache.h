// Compiled regular expressions of matchRegEx() calls, kept by pattern and options: the same rule
// runs for every tag of every document, and compiling its pattern anew each time cost more than
// the search. A validator keeps one for all its jobs, since a compiled pattern depends on nothing
// but its text and options.
#pragma once

#include "core/RegEx.h"

#include <cstdint>
#include <cstring>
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
    // Look-ups of one entry before an expression for many searches is made again as machine
    // code: making it costs as much as hundreds of searches, and most pages ask a few times.
    static constexpr uint32_t kLookupsBeforeMachineCode = 64;

    // The expression compiled from the pattern with the options; one that failed to compile
    // is kept too (isCompiled() false). Shared, so that it outlives a start afresh (or its entry
    // being made again as machine code) that another caller sets off while it is in use.
    std::shared_ptr<const RegEx> compiled(std::u16string_view pattern, RegEx::Options options);
    size_t size() const;

private:
    struct Key {
        std::u16string pattern;
        RegEx::Options options;
    };
    // A look-up finds its entry by the caller's text, without a key of its own.
    struct KeyView {
        std::u16string_view pattern;
        RegEx::Options options;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const KeyView &key) const noexcept;
        size_t operator()(const Key &key) const noexcept { return (*this)(KeyView{key.pattern, key.options}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView view(const Key &key) noexcept { return {key.pattern, key.options}; }
        static KeyView view(const KeyView &key) noexcept { return key; }
        // By bytes: comparing UTF-16 views goes unit by unit, and patterns run to dozens of units.
        template <typename A, typename B>
        bool operator()(const A &a, const B &b) const noexcept
        {
            const KeyView x = view(a), y = view(b);
            return x.options == y.options && x.pattern.size() == y.pattern.size() &&
                   std::memcmp(x.pattern.data(), y.pattern.data(), x.pattern.size() * sizeof(char16_t)) == 0;
        }
    };

    // Jobs of one validator may run on several threads.
    mutable std::mutex mutex_;
    struct Entry {
        std::shared_ptr<const RegEx> expression;
        uint32_t lookups = 0;
    };
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> expressions_;
};

} // namespace vtl
