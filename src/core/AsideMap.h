// A map kept beside objects it cannot live in (rare parts of strings and tree nodes, found by
// address) that holds memory only while it has entries. Its tables are never destroyed, since the
// objects may end in static destructors; and a library that its host unloads must leave no
// memory behind once those objects are gone. Trivially destructible: callers guard it.
#pragma once

#include <unordered_map>

namespace vtl {

template <class Key, class Value>
class AsideMap {
public:
    constexpr AsideMap() noexcept = default;
    const Value *find(Key key) const noexcept
    {
        if (!map_)
            return nullptr;
        const auto found = map_->find(key);
        return found != map_->end() ? &found->second : nullptr;
    }
    Value &operator[](Key key)
    {
        if (!map_)
            map_ = new std::unordered_map<Key, Value>();
        return (*map_)[key];
    }
    void erase(Key key) noexcept
    {
        if (!map_)
            return;
        map_->erase(key);
        if (map_->empty()) {
            delete map_;
            map_ = nullptr;
        }
    }

private:
    std::unordered_map<Key, Value> *map_ = nullptr;
};

} // namespace vtl
