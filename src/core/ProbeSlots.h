// The linear probe of the engine's small hashed indexes: a power-of-two table of slots whose
// empty value is the default one (null, 0), searched from the hash's slot onward.
#pragma once

#include <cstddef>
#include <type_traits>

namespace vtl {

// The first slot from the hash on that is empty or holds what matches; the table must hold an
// empty slot.
template <class Slots, class Matches>
auto &probeSlot(Slots &slots, size_t hash, Matches &&matches)
{
    using Slot = std::remove_cvref_t<decltype(slots[0])>;
    const size_t mask = slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        auto &slot = slots[at];
        if (slot == Slot{} || matches(slot))
            return slot;
    }
}

// The first empty slot from the hash on, for an entry known to be absent.
template <class Slots>
auto &emptySlot(Slots &slots, size_t hash)
{
    return probeSlot(slots, hash, [](const auto &) { return false; });
}

} // namespace vtl
