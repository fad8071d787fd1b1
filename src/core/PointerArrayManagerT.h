// The engine's growable array of pointers to individually allocated objects.
//
// One array is used in one way: as a list (slots 0 .. inarray-1), as a sorted list (binary search
// with a comparison function passed on every call), or as a table addressed by index (`sparse`:
// slots set by setAt, the count not maintained). Slots are null when gained and set back to null
// when they lose their item, so any slot below `allocated` can be read. The slots may lie in a
// block the array does not own (a tree's block store, see placeItems): it never frees that block,
// and moves its slots to a heap block of its own before they outgrow it.
//
// The guarded members re-raise whatever goes wrong inside them as a plain Exception with their
// own code in front; callers catch Exception and keep its text.
#pragma once

#include "core/Exception.h"
#include "core/Memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>

namespace vtl {

// How an owning array disposes of an item. Records whose release is not plain `delete`
// specialise this.
template <class T>
struct PointerArrayItemRelease {
    static void release(T *item) noexcept { delete item; }
};

namespace detail {

std::u16string decimalText(uint64_t value);

// Runs f; anything the engine raises inside becomes a plain Exception with the code in front.
template <class F>
decltype(auto) guarded(const char16_t *code, F &&f)
{
    try {
        return f();
    } catch (const std::exception &) {
        rethrowGuarded(code);
    }
}

// The binary search of a sorted list of n items, the key compared with the item at an index by
// compareAt: the index of an item found equal to the key, else where the key would be inserted.
// Lists of other shapes keep their records in the order it gives.
template <class CompareAt>
int32_t sortedPosition(int32_t n, CompareAt &&compareAt)
{
    if (n == 0)
        return 0;
    int32_t lo = 0, hi = n, mid = n / 2;
    for (;;) {
        const int c = compareAt(mid);
        if (c == 0)
            return mid;
        if (c > 0) {
            if (mid == n - 1)
                return n;
            lo = mid + 1;
            const int32_t m = (lo + hi) / 2;
            if (m == mid)
                return lo;
            mid = m;
        } else {
            if (mid == 0)
                return 0;
            hi = mid - 1;
            const int32_t m = (lo + hi) / 2;
            if (m == mid)
                return mid;
            mid = m;
        }
    }
}

} // namespace detail

template <class T>
class PointerArrayManagerT {
public:
    // The answer of findSorted for an absent key.
    static constexpr int32_t kNotFound = -1000000001;
    // setAt flag: leave `sparse` alone (a hole punched into a list).
    static constexpr uint32_t kKeepDense = 1;

    PointerArrayManagerT() noexcept = default;
    ~PointerArrayManagerT() { releaseAll(); }
    PointerArrayManagerT(const PointerArrayManagerT &) = delete;
    PointerArrayManagerT &operator=(const PointerArrayManagerT &) = delete;

    // Slots covered by whole-array walks.
    uint32_t walkLength() const noexcept { return sparse ? allocated : static_cast<uint32_t>(inarray); }
    // The item in a slot; null for an empty slot or an index at or beyond `allocated`.
    T *at(uint32_t index) const noexcept { return index < allocated ? items[index] : nullptr; }

    void reserve(uint32_t expandto) { reserveGuarded(expandto); }

    bool shrinkArrayLength()
    {
        // A placed block is not the array's to give back.
        if (sparse || itemsInStore_)
            return false;
        const uint32_t count = static_cast<uint32_t>(inarray);
        if (allocated < count)
            throw Exception(u"PointerArrayManagerT<T>::shrinkArrayLength(): allocated<inarray");
        if (allocated == count)
            return false;
        if (count == 0) {
            mem::release(items);
            items = nullptr;
            allocated = 0;
            return true;
        }
        void *block = mem::reallocate(items, size_t(count) * sizeof(T *));
        if (!block) {
            dropEverything();
            throw EOutOfMemoryError(u"PointerArrayManagerT<T>::shrinkArrayLength()");
        }
        items = static_cast<T **>(block);
        allocated = count;
        return true;
    }

    // Moves the slots into a block of capacity slots (at least walkLength()) that the caller keeps
    // alive for as long as the array uses it; the rest of the block is nulled, the heap block the
    // array had goes.
    void placeItems(T **block, uint32_t capacity) noexcept
    {
        const uint32_t kept = std::min(walkLength(), capacity);
        if (kept)
            std::memcpy(block, items, size_t(kept) * sizeof(T *));
        for (uint32_t i = kept; i < capacity; ++i)
            block[i] = nullptr;
        if (!itemsInStore_)
            mem::release(items);
        items = block;
        allocated = capacity;
        itemsInStore_ = true;
    }
    // The slots lie in a block placed by placeItems.
    bool itemsPlaced() const noexcept { return itemsInStore_; }

    int32_t append(T *item)
    {
        if (static_cast<uint32_t>(inarray) >= allocated)
            reserveGuarded(growthCapacity());
        items[inarray] = item;
        return inarray++;
    }

    void insertAt(int32_t index, T *item)
    {
        // Beyond the end the move below would leave a hole inside the list or write past it.
        if (index < 0 || index > inarray)
            throw Exception(u"PointerArrayManagerT<T>::insertAt(): bad index");
        // At least the usual growth; raised geometrically, so that a run of insertions into a
        // sorted list does not reallocate the whole buffer every time.
        const uint64_t wanted = growthCapacity();
        if (allocated < wanted) {
            const uint64_t doubled = uint64_t(allocated) * 2;
            reserveGuarded(doubled > wanted && doubled <= kMaxSlots ? doubled : wanted);
        }
        const int32_t old = inarray++;
        if (index != old)
            std::memmove(items + index + 1, items + index, size_t(old - index) * sizeof(T *));
        items[index] = item;
    }

    template <class Compare>
    int32_t insertSorted(T *item, Compare &&compare)
    {
        if (static_cast<uint32_t>(inarray) >= allocated)
            reserveGuarded(growthCapacity());
        const int32_t p = findSortedPosition(item, compare);
        if (p == -1)
            return -1;
        insertAt(p, item);
        return p;
    }

    // The index of an item equal to the key, else where the key would be inserted.
    template <class K, class Compare>
    int32_t findSortedPosition(const K *key, Compare &&compare)
    {
        return detail::guarded(u"20120817123", [&]() -> int32_t {
            return key ? detail::sortedPosition(inarray, [&](int32_t i) { return compare(key, items[i]); }) : -1;
        });
    }

    template <class K, class Compare>
    int32_t findSorted(const K *key, Compare &&compare)
    {
        return detail::guarded(u"20120817128", [&]() -> int32_t {
            const int32_t p = findSortedPosition(key, compare);
            if (p < 0 || p >= inarray || compare(key, items[p]) != 0)
                return kNotFound;
            return p;
        });
    }

    bool setAt(T *item, uint32_t index, bool allowGrow, uint32_t flags)
    {
        return detail::guarded(u"20120817129", [&] { return store(item, index, allowGrow, flags, true); });
    }

    bool setAtNoDelete(T *item, uint32_t index, bool allowGrow, uint32_t flags)
    {
        return detail::guarded(u"2012082000", [&] { return store(item, index, allowGrow, flags, false); });
    }

    bool removeAt(uint32_t index) noexcept
    {
        const uint32_t count = static_cast<uint32_t>(inarray);
        if (index >= count)
            return false;
        if (owns && items[index])
            PointerArrayItemRelease<T>::release(items[index]);
        if (index + 1 < count)
            std::memmove(items + index, items + index + 1, size_t(count - index - 1) * sizeof(T *));
        --inarray;
        items[inarray] = nullptr;
        return true;
    }

    int32_t truncate(uint32_t newCount)
    {
        return detail::guarded(u"20120817122", [&]() -> int32_t {
            const uint32_t n = walkLength();
            if (n <= newCount)
                return 0;
            for (uint32_t i = n; i-- > newCount;) {
                if (!removeAt(i))
                    return -1;
            }
            return static_cast<int32_t>(n - newCount);
        });
    }

    void clear()
    {
        detail::guarded(u"20120817121", [&] {
            if (items) {
                const uint32_t n = walkLength();
                for (uint32_t i = 0; i < n; ++i) {
                    if (owns && items[i])
                        PointerArrayItemRelease<T>::release(items[i]);
                    items[i] = nullptr;
                }
            }
            sparse = false;
            inarray = 0;
        });
    }

    // As clear, but a slot is nulled before its item goes, so the item never sees itself listed.
    void clearDetaching()
    {
        detail::guarded(u"2014081000", [&] {
            if (items) {
                const uint32_t n = walkLength();
                for (uint32_t i = 0; i < n; ++i) {
                    T *item = items[i];
                    items[i] = nullptr;
                    if (owns && item)
                        PointerArrayItemRelease<T>::release(item);
                }
            }
            sparse = false;
            inarray = 0;
        });
    }

    void clearFrom(uint32_t start)
    {
        detail::guarded(u"2017030800", [&] {
            const uint32_t n = walkLength();
            if (!items || start >= n)
                return;
            for (uint32_t i = start; i < n; ++i) {
                if (owns && items[i])
                    PointerArrayItemRelease<T>::release(items[i]);
                items[i] = nullptr;
            }
        });
    }

    // Replaces the content with the source's slots; `clone` (or nullptr to share the items)
    // makes each copy. maxCount 0: no limit.
    template <class Clone>
    void copyFrom(const PointerArrayManagerT &source, Clone &&clone, uint32_t maxCount)
    {
        detail::guarded(u"20120817126", [&] {
            if (&source == this)
                return;
            clear();
            inarray = source.inarray;
            owns = source.owns;
            sparse = source.sparse;
            uint32_t n = source.walkLength();
            if (maxCount != 0 && maxCount < n)
                n = maxCount;
            if (n > source.allocated)
                n = source.allocated;
            reserveGuarded(n);
            for (uint32_t i = 0; i < allocated; ++i) {
                T *from = i < n ? source.items[i] : nullptr;
                items[i] = from ? cloneItem(clone, from) : nullptr;
            }
        });
    }

    // Public so that readers can index the buffer directly, as every owner does.
    T **items = nullptr;
    // The count and the flags share a word, so that the array fits in two: trees make one per
    // element with children.
    uint32_t allocated : 29 = 0;
    bool sparse : 1 = false;
    bool owns : 1 = true;

private:
    // Set while the slots lie in a block placed by placeItems.
    bool itemsInStore_ : 1 = false;

public:
    int32_t inarray = 0;

private:
    // The most slots an array holds; more fails like a refused allocation.
    static constexpr uint64_t kMaxSlots = (uint64_t(1) << 29) - 1;

    // floor((inarray + 11) * 1.5), the sum taken as 32 bits.
    uint64_t growthCapacity() const noexcept
    {
        const uint32_t sum = static_cast<uint32_t>(inarray) + 11u;
        return uint64_t(sum) * 3 / 2;
    }

    void reserveGuarded(uint64_t expandto)
    {
        detail::guarded(u"20120817124", [&] {
            if (allocated >= expandto)
                return;
            void *block = expandto > kMaxSlots ? nullptr
                          : itemsInStore_      ? mem::allocate(size_t(expandto) * sizeof(T *))
                                               : mem::reallocate(items, size_t(expandto) * sizeof(T *));
            if (!block) {
                dropEverything();
                throw EOutOfMemoryError(u"PointerArrayManagerT<T>::reserve(): failed to allocate memory, expandto: " +
                                        detail::decimalText(expandto));
            }
            // Slots of a placed block move to the heap block; the placed block stays its owner's.
            if (itemsInStore_ && allocated)
                std::memcpy(block, items, size_t(allocated) * sizeof(T *));
            itemsInStore_ = false;
            items = static_cast<T **>(block);
            for (uint64_t i = allocated; i < expandto; ++i)
                items[i] = nullptr;
            allocated = static_cast<uint32_t>(expandto);
        });
    }

    bool store(T *item, uint32_t index, bool allowGrow, uint32_t flags, bool deleteReplaced)
    {
        if (!(flags & kKeepDense))
            sparse = true;
        if (index >= allocated) {
            if (!allowGrow)
                return false;
            // Half as much again at least: a table filled by rising indexes (the characters of a
            // located text) would otherwise be copied whole for every slot it gains.
            const uint64_t wider = uint64_t(allocated) * 3 / 2;
            reserveGuarded(std::max<uint64_t>(uint64_t(index) + 1, std::min<uint64_t>(wider, kMaxSlots)));
        }
        T *old = items[index];
        // Storing the item a slot already holds must not free it.
        if (deleteReplaced && owns && old && old != item)
            PointerArrayItemRelease<T>::release(old);
        items[index] = item;
        return true;
    }

    template <class Clone>
    static T *cloneItem(Clone &clone, T *item)
    {
        if constexpr (std::is_null_pointer_v<std::remove_cvref_t<Clone>>) {
            return item;
        } else if constexpr (std::is_pointer_v<std::remove_cvref_t<Clone>>) {
            return clone ? clone(item) : item;
        } else {
            return clone(item);
        }
    }

    void releaseAll() noexcept
    {
        if (!items)
            return;
        if (owns) {
            const uint32_t n = walkLength();
            for (uint32_t i = 0; i < n; ++i) {
                if (items[i])
                    PointerArrayItemRelease<T>::release(items[i]);
            }
        }
        if (!itemsInStore_)
            mem::release(items);
    }

    // After a refused allocation: the array is left empty, nothing it owned is leaked.
    void dropEverything() noexcept
    {
        releaseAll();
        items = nullptr;
        allocated = 0;
        inarray = 0;
        itemsInStore_ = false;
    }
};

// Comparisons of records whose first member is a StrStoreW, ordering with ASCII letters folded
// to lower case; a null text or record counts as empty.
int compareTextToItemNoCase(const char16_t *text, const void *item) noexcept;
int compareItemsNoCase(const void *first, const void *second) noexcept;
// For qsort over a slot buffer: the arguments are slot addresses.
int compareSlotsNoCase(const void *slotA, const void *slotB) noexcept;

} // namespace vtl
