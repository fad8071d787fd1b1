// A list of names that keeps their order and spelling, and answers membership ignoring ASCII case
// through a hash of the folded names: a document's lists only grow, and every test would
// otherwise walk all of them.
#pragma once

#include "core/CharClass.h"
#include "core/StringArrayStore.h"

#include <string>
#include <string_view>
#include <unordered_set>

namespace vtl {

class NoCaseNameList {
public:
    bool contains(std::u16string_view name) const { return keys_.contains(cc::asciiLowered(name)); }
    // Appends the name unless it is empty or already present; true when it was added.
    bool add(std::u16string_view name);
    void clear();
    int32_t count() const noexcept { return names_.inarray; }
    // The names in the order they were added.
    const StringArrayStore &names() const noexcept { return names_; }

private:
    StringArrayStore names_;
    std::unordered_set<std::u16string> keys_;
};

} // namespace vtl
