#include "language/RegExCache.h"

namespace vtl {

std::shared_ptr<const RegEx> RegExCache::compiled(std::u16string_view pattern, RegEx::Options options)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // The options lead the key, so that one pattern with two option sets is two entries.
    key_.assign(1, static_cast<char16_t>(u'0' + (options & 0x7)));
    key_.append(pattern);
    if (auto found = expressions_.find(key_); found != expressions_.end())
        return found->second;
    if (expressions_.size() >= kMaxPatterns)
        expressions_.clear();
    auto made = std::make_shared<RegEx>();
    made->compile(pattern, options);
    expressions_.emplace(key_, made);
    return made;
}

size_t RegExCache::size() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return expressions_.size();
}

} // namespace vtl
