// Helpers shared by the node tree's source files; not part of its interface.
#pragma once

#include "core/CharClass.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/xml/QzNodeClassW_arena.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <string_view>

namespace vtl::nodetree {

// Appends a text to a line store through its line splitting (FileStoreW::addText options).
inline void addLines(FileStoreW &store, std::u16string_view text, uint32_t options)
{
    store.addText(text, options);
}

// The store's last line still lacks its line end.
inline bool lastLineOpen(const FileStoreW &store)
{
    return store.getLineCount() > 0 && store.properties[FileStoreW::kLastLineOpen] == 1;
}

// "xmlns" (first unit lower-case, the rest in any case), alone or with ":" and a prefix.
inline bool declaresNamespace(const StrStoreW &name, std::u16string_view &prefix) noexcept
{
    const std::u16string_view n = name.view();
    if (n.size() < 5 || n[0] != u'x' || !cc::equalIgnoreCaseN(n.data(), u"xmlns", 5))
        return false;
    if (n.size() == 5) {
        prefix = {};
        return true;
    }
    if (n[5] != u':' || n.size() < 7)
        return false;
    prefix = n.substr(6);
    return true;
}

struct RecordRelease {
    void operator()(NameValueRecordW *record) const noexcept
    {
        PointerArrayItemRelease<NameValueRecordW>::release(record);
    }
};
struct NodeRelease {
    void operator()(QzNodeClassW *node) const noexcept { QzNodeClassW::dispose(node); }
};
// A node being made: deleted, or ended in place when it lives in a block store.
using OwnedNode = std::unique_ptr<QzNodeClassW, NodeRelease>;

// A record taken over: deleted, or ended in place when it lives in a block store.
using OwnedRecord = std::unique_ptr<NameValueRecordW, RecordRelease>;

// A document's tree holds a node list and a record list per element, and most hold a few
// items: these lists start at two slots and double up to the array's own growth. In a block
// store they double, their slots carved out of the store, and the slots a list outgrows serve
// the next list of that size; a list longer than a store's part (the body of a long page) moves
// to the heap, where its doubled blocks are given back as it grows and when it is trimmed,
// rather than left in the store to the end, since no other list takes slots of that size.
template <class T>
void appendToTreeList(PointerArrayManagerT<T> &list, T *item, TreeArena *store)
{
    constexpr uint32_t kSmallList = 16;
    constexpr uint32_t kLargestStoreList = TreeArena::kLargestPart / sizeof(T *) / 2;
    if (uint32_t(list.inarray) >= list.allocated) {
        if (store && list.allocated >= kLargestStoreList) {
            T **old = list.items;
            const uint32_t oldCount = list.allocated;
            const bool placed = list.itemsPlaced();
            list.reserve(uint64_t(oldCount) * 2);
            if (placed)
                store->giveBackSlots(reinterpret_cast<void **>(old), oldCount);
        } else if (store) {
            const uint32_t count = std::max<uint32_t>(2, std::bit_ceil(uint32_t(list.inarray) + 1));
            T **old = list.items;
            const uint32_t oldCount = list.allocated;
            const bool placed = list.itemsPlaced();
            list.placeItems(reinterpret_cast<T **>(store->takeSlots(count)), count);
            if (placed)
                store->giveBackSlots(reinterpret_cast<void **>(old), oldCount);
        } else if (list.allocated < kSmallList) {
            list.reserve(list.allocated ? list.allocated * 2 : 2);
        }
    }
    list.append(item);
}

// setFromStrStoreEx, the name carved out of the store when one is given.
inline void fillRecord(NameValueRecordW &record, StrStoreEx &source, uint32_t flags, BlockSource *store)
{
    // A record just made has no values: skip the call.
    if (record.rawValue || record.decodedValue())
        record.dropValues();
    if (store)
        record.name.placeShared(*store, source.getString(), uint32_t(source.length()));
    else
        record.name = static_cast<const StrStoreW &>(source);
    record.plain = false;
    record.recordFlags = flags;
    LocationRecord location;
    if (source.charLocations) {
        source.getLocation(location, 0, 1);
    } else if (source.flags & StrStoreEx::kStartLocationValid) {
        location = source.startLocation;
        if (location.charLength <= 0)
            location.charLength = source.isEmpty() ? -1 : source.length();
    }
    record.setLocation(location);
}

} // namespace vtl::nodetree
