#include "language/RegExCache.h"

namespace vtl {

const RegEx &RegExCache::compiled(std::u16string_view pattern, RegEx::Options options)
{
    // The options lead the key, so that one pattern with two option sets is two entries.
    key_.assign(1, static_cast<char16_t>(u'0' + (options & 0x7)));
    key_.append(pattern);
    if (auto found = expressions_.find(key_); found != expressions_.end())
        return found->second;
    if (expressions_.size() >= kMaxPatterns)
        expressions_.clear();
    RegEx &made = expressions_[key_];
    made.compile(pattern, options);
    return made;
}

} // namespace vtl
