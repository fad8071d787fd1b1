#include "language/RegExCache.h"

namespace vtl {

namespace {

// Only these options change what an expression matches; the others may differ between callers
// that share one entry.
constexpr RegEx::Options kKeyOptions = RegEx::kIgnoreCase | RegEx::kMultiLine | RegEx::kSingleLine;

} // namespace

size_t RegExCache::KeyHash::operator()(const KeyView &key) const noexcept
{
    // Four units at a time: patterns are short, and a general byte hash cost more than the rest
    // of a look-up.
    constexpr uint64_t kMultiplier = 0xff51afd7ed558ccdull;
    uint64_t hash = (static_cast<uint64_t>(key.pattern.size()) << 8 | key.options) * kMultiplier;
    const char16_t *unit = key.pattern.data();
    size_t left = key.pattern.size();
    for (; left >= 4; left -= 4, unit += 4) {
        uint64_t word;
        std::memcpy(&word, unit, sizeof word);
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    if (left > 0) {
        uint64_t word = 0;
        for (size_t i = 0; i < left; ++i)
            word = word << 16 | unit[i];
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    return static_cast<size_t>(hash);
}

std::shared_ptr<const RegEx> RegExCache::compiled(std::u16string_view pattern, RegEx::Options options)
{
    const KeyView key{pattern, options & kKeyOptions};
    const std::lock_guard<std::mutex> lock(mutex_);
    if (auto found = expressions_.find(key); found != expressions_.end()) {
        Entry &entry = found->second;
        // Made anew rather than changed in place: other threads may be searching the old one.
        if (entry.lookups < kLookupsBeforeMachineCode && ++entry.lookups == kLookupsBeforeMachineCode &&
            (options & RegEx::kManySearches) && entry.expression->isCompiled()) {
            auto made = std::make_shared<RegEx>();
            if (made->compile(pattern, options))
                entry.expression = std::move(made);
        }
        return entry.expression;
    }
    if (expressions_.size() >= kMaxPatterns)
        expressions_.clear();
    auto made = std::make_shared<RegEx>();
    made->compile(pattern, options & ~RegEx::kManySearches);
    expressions_.emplace(Key{std::u16string(pattern), key.options}, Entry{made, 1});
    return made;
}

size_t RegExCache::size() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return expressions_.size();
}

} // namespace vtl
