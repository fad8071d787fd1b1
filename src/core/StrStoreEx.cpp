#include "core/StrStoreEx.h"

#include "core/AsideMap.h"
#include "core/CharClass.h"
#include "core/Memory.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>

namespace vtl {

namespace {

// A lookup this far from its governing entry stores its answer as a new entry.
constexpr uint32_t kCacheDistance = 256;

std::u16string unsignedText(uint64_t value)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::u16string(buf, r.ptr);
}

// Column after moving `distance` characters right; -1 when it leaves the valid range.
int32_t shiftedColumn(int32_t column, uint64_t distance)
{
    const int64_t sum = int64_t(column) + int64_t(distance);
    if (sum < 1 || sum > INT32_MAX)
        return -1;
    return static_cast<int32_t>(sum);
}

template <class T>
void appendCopies(PointerArrayManagerT<T> &to, const PointerArrayManagerT<T> &from, StrStoreW::flags_t textFlags)
{
    const uint32_t n = from.walkLength();
    for (uint32_t i = 0; i < n; ++i) {
        const T *item = from.items[i];
        if (!item)
            continue;
        auto copy = std::make_unique<T>(item, textFlags);
        to.append(copy.get());
        copy.release();
    }
}

// A dense copy of a list: its non-null items in slot order.
template <class T>
PointerArrayManagerT<T> *copyList(const PointerArrayManagerT<T> *from)
{
    if (!from)
        return nullptr;
    auto list = std::make_unique<PointerArrayManagerT<T>>();
    appendCopies(*list, *from, StrStoreW::kExactCapacity);
    return list.release();
}

} // namespace

// --- Location table

LocationTable::~LocationTable()
{
    releaseItems();
}

void LocationTable::releaseItems() noexcept
{
    if (!(capacity_ & kItemsInStore))
        mem::release(items_);
}

LocationTable *LocationTable::makeCopyIn(BlockSource &store, const LocationTable &other, uint32_t limit)
{
    const auto count = uint32_t(other.lowerBound(limit) - other.items_);
    auto *table = ::new (store.take(sizeof(LocationTable), alignof(LocationTable))) LocationTable();
    table->capacity_ = kInStore;
    if (count > 0) {
        table->items_ = static_cast<Entry *>(store.take(size_t(count) * sizeof(Entry), alignof(Entry)));
        std::memcpy(table->items_, other.items_, size_t(count) * sizeof(Entry));
        table->count_ = count;
        table->capacity_ = count | kInStore | kItemsInStore | lineOrderOf(table->items_, count);
    }
    return table;
}

uint32_t LocationTable::lineOrderOf(const Entry *items, uint32_t count) noexcept
{
    for (uint32_t k = 1; k < count; ++k)
        if (items[k].record.lineNum < items[k - 1].record.lineNum)
            return kLinesOutOfOrder;
    return 0;
}

void LocationTable::noteLineOrder(uint32_t at) noexcept
{
    const int32_t line = items_[at].record.lineNum;
    if ((at > 0 && items_[at - 1].record.lineNum > line) || (at + 1 < count_ && line > items_[at + 1].record.lineNum))
        capacity_ |= kLinesOutOfOrder;
}

void LocationTable::dispose(LocationTable *table) noexcept
{
    if (table && table->isInStore())
        table->~LocationTable();
    else
        delete table;
}

const LocationTable::Entry *LocationTable::lowerBound(uint32_t index) const noexcept
{
    return std::lower_bound(begin(), end(), index, [](const Entry &entry, uint32_t at) { return entry.index < at; });
}

const LocationTable::Entry *LocationTable::firstOfOtherLine(const Entry *from, int32_t line) const noexcept
{
    if (from == end() || from->record.lineNum != line)
        return from;
    if (capacity_ & kLinesOutOfOrder) {
        while (from != end() && from->record.lineNum == line)
            ++from;
        return from;
    }
    return std::upper_bound(from, end(), line, [](int32_t l, const Entry &entry) { return l < entry.record.lineNum; });
}

const LocationRecord *LocationTable::at(uint32_t index) const noexcept
{
    const Entry *found = lowerBound(index);
    return found != end() && found->index == index ? &found->record : nullptr;
}

void LocationTable::reserve(uint32_t count)
{
    if (count <= capacity())
        return;
    // Entries in a block store stay there: they move to a heap block of the table's own.
    const bool inStore = capacity_ & kItemsInStore;
    void *block =
        inStore ? mem::allocate(size_t(count) * sizeof(Entry)) : mem::reallocate(items_, size_t(count) * sizeof(Entry));
    if (!block)
        throw EOutOfMemoryError(u"LocationTable::reserve(): failed to allocate memory, expandto: " +
                                detail::decimalText(count));
    if (inStore && count_ > 0)
        std::memcpy(block, items_, size_t(count_) * sizeof(Entry));
    items_ = static_cast<Entry *>(block);
    capacity_ = count | (capacity_ & (kInStore | kLinesOutOfOrder));
}

void LocationTable::set(uint32_t index, const LocationRecord &record)
{
    detail::guarded(u"20120817129", [&] {
        // Texts are built from the front, so most entries go to the end.
        uint32_t at = count_;
        if (count_ > 0 && items_[count_ - 1].index >= index) {
            at = uint32_t(lowerBound(index) - items_);
            if (items_[at].index == index) {
                items_[at].record = record;
                noteLineOrder(at);
                return;
            }
        }
        const uint32_t room = capacity();
        if (count_ == room)
            reserve(room < 4 ? 4 : room + room / 2);
        std::memmove(items_ + at + 1, items_ + at, size_t(count_ - at) * sizeof(Entry));
        items_[at] = Entry{index, record};
        ++count_;
        noteLineOrder(at);
    });
}

void LocationTable::erase(uint32_t index) noexcept
{
    const Entry *found = lowerBound(index);
    if (found == end() || found->index != index)
        return;
    const auto at = uint32_t(found - items_);
    std::memmove(items_ + at, items_ + at + 1, size_t(count_ - at - 1) * sizeof(Entry));
    --count_;
}

void LocationTable::clearFrom(uint32_t index) noexcept
{
    count_ = uint32_t(lowerBound(index) - items_);
    if (count_ == 0)
        capacity_ &= ~kLinesOutOfOrder;
}

void LocationTable::copyBelow(const LocationTable &other, uint32_t limit)
{
    if (&other == this) {
        clearFrom(limit);
        return;
    }
    const auto count = uint32_t(other.lowerBound(limit) - other.items_);
    if (count != capacity()) {
        releaseItems();
        items_ = nullptr;
        count_ = 0;
        capacity_ &= kInStore;
        reserve(count);
    }
    if (count > 0)
        std::memcpy(items_, other.items_, size_t(count) * sizeof(Entry));
    count_ = count;
    capacity_ = (capacity_ & ~kLinesOutOfOrder) | lineOrderOf(items_, count);
}

// --- Located strings

StrStoreExAttachments::~StrStoreExAttachments()
{
    delete attachedStrings;
    delete subStrings;
}

namespace {

// The attachments of the strings that have them, by string. Never ended: a string may end
// after the library's own objects at exit.
struct AttachmentTable {
    std::mutex lock;
    AsideMap<const StrStoreEx *, StrStoreExAttachments *> byString;
};
static_assert(std::is_trivially_destructible_v<AttachmentTable>);

constinit AttachmentTable g_attachments;

AttachmentTable &attachmentTable()
{
    return g_attachments;
}

} // namespace

StrStoreEx::StrStoreEx() = default;

StrStoreEx::StrStoreEx(const StrStoreEx &other) : StrStoreW(static_cast<const StrStoreW &>(other))
{
    startLocation = other.startLocation;
    flags = other.flags & kStartLocationValid;
    mark = other.mark;
    cursor = other.cursor;
    try {
        copyLocationsFrom(other);
    } catch (...) {
        releaseAll();
        throw;
    }
}

StrStoreEx::StrStoreEx(const StrStoreEx *other, flags_t textFlags) : StrStoreW(other, textFlags)
{
    startLocation = other->startLocation;
    flags = other->flags & kStartLocationValid;
    mark = other->mark;
    cursor = other->cursor;
    try {
        copyLocationsFrom(*other);
    } catch (...) {
        releaseAll();
        throw;
    }
}

StrStoreEx::StrStoreEx(const StrStoreW &text) : StrStoreW(text) {}

StrStoreEx::StrStoreEx(const StrStoreEx &other, BlockSource &store) : StrStoreW(Capacity{0})
{
    startLocation = other.startLocation;
    flags = other.flags & kStartLocationValid;
    mark = other.mark;
    cursor = other.cursor;
    try {
        placeShared(store, other.getString(), uint32_t(other.length()));
        if (other.charLocations)
            charLocations = LocationTable::makeCopyIn(store, *other.charLocations, uint32_t(other.length()) + 1);
        if (other.flags & kHasAttachments)
            copyAttachmentsFrom(other);
    } catch (...) {
        releaseAll();
        throw;
    }
}

StrStoreEx::~StrStoreEx()
{
    releaseAll();
}

void StrStoreEx::releaseAll() noexcept
{
    LocationTable::dispose(charLocations);
    charLocations = nullptr;
    freeAttachments();
}

void StrStoreEx::freeAttachments() noexcept
{
    delete detachAttachments();
}

StrStoreExAttachments *StrStoreEx::attachments() const noexcept
{
    if (!(flags & kHasAttachments))
        return nullptr;
    AttachmentTable &table = attachmentTable();
    std::lock_guard<std::mutex> hold(table.lock);
    StrStoreExAttachments *const *found = table.byString.find(this);
    return found ? *found : nullptr;
}

StrStoreExAttachments *StrStoreEx::detachAttachments() noexcept
{
    if (!(flags & kHasAttachments))
        return nullptr;
    flags &= ~kHasAttachments;
    AttachmentTable &table = attachmentTable();
    std::lock_guard<std::mutex> hold(table.lock);
    StrStoreExAttachments *const *found = table.byString.find(this);
    if (!found)
        return nullptr;
    StrStoreExAttachments *taken = *found;
    table.byString.erase(this);
    return taken;
}

void StrStoreEx::setAttachments(StrStoreExAttachments *owned)
{
    std::unique_ptr<StrStoreExAttachments> record(owned);
    if (!record)
        return;
    AttachmentTable &table = attachmentTable();
    std::lock_guard<std::mutex> hold(table.lock);
    table.byString[this] = record.get();
    record.release();
    flags |= kHasAttachments;
}

void StrStoreEx::dropLocations() noexcept
{
    flags &= ~kStartLocationValid;
    LocationTable::dispose(charLocations);
    charLocations = nullptr;
}

LocationTable &StrStoreEx::ensureLocations()
{
    if (!charLocations)
        charLocations = new LocationTable();
    return *charLocations;
}

StrStoreExAttachments &StrStoreEx::ensureAttachments()
{
    if (StrStoreExAttachments *own = attachments())
        return *own;
    auto *made = new StrStoreExAttachments();
    setAttachments(made);
    return *made;
}

// Copies keep entries up to the index equal to the length: that one locates "just after".
void StrStoreEx::copyLocationsFrom(const StrStoreEx &other)
{
    if (other.charLocations)
        ensureLocations().copyBelow(*other.charLocations, uint32_t(other.length()) + 1);
    copyAttachmentsFrom(other);
}

void StrStoreEx::copyAttachmentsFrom(const StrStoreEx &other)
{
    const StrStoreExAttachments *from = other.attachments();
    if (from && (from->attachedStrings || from->subStrings)) {
        auto record = std::make_unique<StrStoreExAttachments>();
        record->attachedStrings = copyList(from->attachedStrings);
        record->subStrings = copyList(from->subStrings);
        freeAttachments();
        setAttachments(record.release());
    }
}

StrStoreEx &StrStoreEx::operator=(const StrStoreEx &other)
{
    if (&other == this)
        return *this;
    StrStoreW::operator=(other);
    mark = other.mark;
    cursor = other.cursor;
    startLocation = other.startLocation;
    flags = (flags & ~kStartLocationValid) | (other.flags & kStartLocationValid);

    if (other.charLocations) {
        ensureLocations().copyBelow(*other.charLocations, uint32_t(other.length()) + 1);
    } else {
        LocationTable::dispose(charLocations);
        charLocations = nullptr;
    }

    const StrStoreExAttachments *from = other.attachments();
    if (!from) {
        freeAttachments();
        return *this;
    }
    // Copied before our own lists go: the source may be one of our sub-strings.
    std::unique_ptr<PointerArrayManagerT<StrStoreW>> strings(copyList(from->attachedStrings));
    std::unique_ptr<PointerArrayManagerT<StrStoreEx>> subStrings(copyList(from->subStrings));
    StrStoreExAttachments &own = ensureAttachments();
    delete own.attachedStrings;
    own.attachedStrings = strings.release();
    delete own.subStrings;
    own.subStrings = subStrings.release();
    return *this;
}

// Everything this string held is released, so nothing of the old text's locations or
// attachments can outlive the text they belonged to.
StrStoreEx &StrStoreEx::moveFrom(StrStoreEx &other) noexcept
{
    if (&other == this)
        return *this;
    StrStoreW::operator=(std::move(static_cast<StrStoreW &>(other)));
    StrStoreExAttachments *takenAttachments = other.detachAttachments();
    LocationTable *takenLocations = other.charLocations;
    other.charLocations = nullptr;
    if (takenLocations && takenLocations->isInStore()) {
        // A table of a block store stays there: its entries are copied (a heap that refuses
        // ends the program, as any failure inside a noexcept move would).
        auto copy = std::make_unique<LocationTable>();
        copy->copyBelow(*takenLocations, UINT32_MAX);
        LocationTable::dispose(takenLocations);
        takenLocations = copy.release();
    }
    startLocation = other.startLocation;
    flags = (flags & ~kStartLocationValid) | (other.flags & kStartLocationValid);
    mark = other.mark;
    cursor = other.cursor;
    // Only now: the source may be one of our own sub-strings.
    releaseAll();
    // Re-filed under this string: a refusing heap ends the program, as above.
    setAttachments(takenAttachments);
    charLocations = takenLocations;
    return *this;
}

void StrStoreEx::clear(bool withAttachments)
{
    StrStoreW::clear();
    if (StrStoreExAttachments *own = withAttachments ? attachments() : nullptr) {
        if (own->attachedStrings)
            own->attachedStrings->clear();
        if (own->subStrings)
            own->subStrings->clear();
    }
    cursor = 0;
    mark = 0;
    dropLocations();
}

void StrStoreEx::settle(BlockSource *store)
{
    shrinkToFit();
    StrStoreW::settle(store);
}

void StrStoreEx::shrinkToFit()
{
    auto shrinkText = [](StrStoreW &s) {
        if (uint32_t(s.length()) + 1 < s.capacity() || (s.isEmpty() && s.data()))
            s.StrStoreW::shrinkToFit();
    };
    shrinkText(*this);
    StrStoreExAttachments *own = attachments();
    if (!own)
        return;
    if (auto *list = own->attachedStrings) {
        for (uint32_t i = 0; i < list->walkLength(); ++i)
            if (list->items[i])
                shrinkText(*list->items[i]);
        list->shrinkArrayLength();
    }
    if (auto *list = own->subStrings) {
        for (uint32_t i = 0; i < list->walkLength(); ++i)
            if (list->items[i])
                list->items[i]->shrinkToFit();
        list->shrinkArrayLength();
    }
}

void StrStoreEx::setLocationAt(LocationRecord *record, uint32_t index)
{
    // The record is ours from here on, stored or not.
    std::unique_ptr<LocationRecord> owned(record);
    if (index == 0) {
        startLocation = record ? *record : LocationRecord();
        flags |= kStartLocationValid;
        return;
    }
    LocationTable &table = ensureLocations();
    if (record)
        table.set(index, *record);
    else
        table.erase(index);
}

void StrStoreEx::setLocationAt(const LocationRecord &record, uint32_t index)
{
    if (index == 0) {
        startLocation = record;
        flags |= kStartLocationValid;
        return;
    }
    ensureLocations().set(index, record);
}

void StrStoreEx::appendWithLocation(const char16_t *first, const char16_t *last, const LocationRecord &location)
{
    if (!first || last < first || *first == 0)
        return;
    setLocationAt(location, uint32_t(length()));
    StrStoreW::append(first, static_cast<int>(last - first + 1), true);
}

StrStoreEx &StrStoreEx::append(const StrStoreEx &other)
{
    if (other.isEmpty())
        return *this;
    if (&other == this) {
        StrStoreEx copy(other);
        return append(copy);
    }
    const uint32_t base = uint32_t(length());
    StrStoreW::operator+=(other);
    if (!other.hasLocationData()) {
        dropLocations();
        return *this;
    }
    const LocationRecord *first = other.entryAt(0);
    setLocationAt(first ? *first : LocationRecord(), base);
    if (other.charLocations) {
        const uint32_t end = uint32_t(other.length());
        for (const LocationTable::Entry &entry : *other.charLocations) {
            if (entry.index >= end)
                break;
            setLocationAt(entry.record, base + entry.index);
        }
    }
    return *this;
}

StrStoreEx &StrStoreEx::append(const StrStoreW &text)
{
    dropLocations();
    StrStoreW::operator+=(text);
    return *this;
}

StrStoreEx &StrStoreEx::appendChar(char16_t c)
{
    if (c == 0)
        return *this;
    dropLocations();
    StrStoreW::appendChar(c);
    return *this;
}

StrStoreEx &StrStoreEx::appendInt(int32_t value)
{
    dropLocations();
    StrStoreW::operator<<(static_cast<int>(value));
    return *this;
}

const LocationRecord *StrStoreEx::entryAt(uint32_t k) const noexcept
{
    if (k == 0)
        return (flags & kStartLocationValid) ? &startLocation : nullptr;
    return charLocations ? charLocations->at(k) : nullptr;
}

// Modes 0, 1 and 2: the governing entry, the column moved on from it, and for 1 and 2 the
// length of the line run that follows.
void StrStoreEx::locateOnLine(LocationRecord &out, uint32_t i, int mode)
{
    out = LocationRecord();
    // The governing entry: the last one at or before the index, else the start.
    uint32_t e = 0;
    const LocationRecord *entry = nullptr;
    if (charLocations && i > 0) {
        const LocationTable::Entry *after = charLocations->lowerBound(i + 1);
        if (after != charLocations->begin()) {
            e = std::prev(after)->index;
            entry = &std::prev(after)->record;
        }
    }
    if (!entry)
        entry = entryAt(0);
    if (!entry)
        return;
    const int32_t line = entry->lineNum;
    out = *entry;
    if (out.charNum >= 1) {
        out.charNum = shiftedColumn(out.charNum, i - e);
        if (i - e >= kCacheDistance)
            setLocationAt(out, i);
    }
    if (mode != 1 && mode != 2)
        return;

    const uint32_t len = uint32_t(length());
    if (len == 0)
        return;
    if (len == 1) {
        out.charLength = 1;
        return;
    }
    // The run ends before the first entry past the index on another line.
    uint32_t runEnd = len - 1;
    if (charLocations) {
        const LocationTable::Entry *other = charLocations->firstOfOtherLine(charLocations->lowerBound(i + 1), line);
        if (other != charLocations->end() && other->index < len)
            runEnd = other->index - 1;
    }
    const char16_t *text = getString();
    if (mode == 1)
        while (runEnd > i && cc::isSpace(text[runEnd]))
            --runEnd;
    const int64_t count = int64_t(runEnd) - int64_t(i) + 1;
    out.charLength = count < 1 ? -1 : static_cast<int32_t>(count);
}

// Mode 3: the first character at or after the index whose line is known.
void StrStoreEx::locateFromKnownLine(LocationRecord &out, uint32_t i)
{
    const uint32_t len = uint32_t(length());
    uint32_t j = i;
    LocationRecord r;
    for (;;) {
        locateOnLine(r, j, 0);
        if (r.lineNum >= 1)
            break;
        if (entryAt(j)) {
            locateOnLine(out, i, 2);
            return;
        }
        const LocationTable::Entry *next = nullptr;
        if (charLocations) {
            const LocationTable::Entry *found = charLocations->lowerBound(j + 1);
            if (found != charLocations->end() && found->index < len)
                next = found;
        }
        if (!next || next->record.lineNum < 0) {
            locateOnLine(out, i, 2);
            return;
        }
        j = next->index;
    }
    // An empty text has no last character to measure to.
    if (len == 0) {
        locateOnLine(out, j, 2);
        return;
    }
    LocationRecord last;
    locateOnLine(last, len - 1, 0);
    if (last.lineNum != r.lineNum) {
        locateOnLine(out, j, 2);
        return;
    }
    out = r;
    const int64_t span = int64_t(last.charNum) - int64_t(r.charNum);
    out.charLength = span < 0 ? -1 : static_cast<int32_t>(span + 1);
}

void StrStoreEx::locate(LocationRecord &out, uint32_t i, int mode)
{
    out = LocationRecord();
    if (!hasLocationData())
        return;
    const uint32_t len = uint32_t(length());
    if (i > len) {
        std::u16string text = u"9806043: StrStoreEx::getLocation(): (index<0) || (index>=size()), string is ";
        text += view();
        text += u", index is ";
        text += unsignedText(i);
        throw Exception(std::move(text));
    }
    if (mode == 4) {
        const char16_t *s = getString();
        uint32_t j = i;
        while (j < len && cc::isSpace(s[j]))
            ++j;
        locateOnLine(out, j < len ? j : i, 2);
        return;
    }
    if (mode == 3) {
        locateFromKnownLine(out, i);
        return;
    }
    locateOnLine(out, i, mode);
}

void StrStoreEx::getLocation(LocationRecord &out, int index, int mode)
{
    detail::guarded(u"20110411116", [&] { locate(out, static_cast<uint32_t>(index), mode); });
}

void StrStoreEx::getLocation(LocationRecord &out, const char16_t *ptr, int mode)
{
    if (!ptr)
        throw Exception(u"9806044: StrStoreEx::getLocation(const wchar_t *): ptr is NULL");
    const char16_t *s = getString();
    const auto p = reinterpret_cast<uintptr_t>(ptr);
    const auto b = reinterpret_cast<uintptr_t>(s);
    if (p < b || p > b + uintptr_t(length()) * sizeof(char16_t)) {
        std::u16string text = u"9806045: StrStoreEx::getLocation(const wchar_t *): (ptr<string) || "
                              u"(ptr>(string+size()-1)), ptr is ";
        text += ptr;
        text += u", string is ";
        text += view();
        text += u", stringlength is ";
        text += unsignedText(uint32_t(length()));
        throw Exception(std::move(text));
    }
    getLocation(out, static_cast<int>(ptr - s), mode);
}

void StrStoreEx::getStartLocation(LocationRecord &out)
{
    if ((flags & kStartLocationValid) && !charLocations) {
        out = startLocation;
        if (out.charLength < 1)
            out.charLength = isEmpty() ? -1 : length();
        return;
    }
    getLocation(out, 0, 1);
}

void StrStoreEx::setAttachedString(uint32_t index, const StrStoreW *text)
{
    StrStoreExAttachments &record = ensureAttachments();
    if (!record.attachedStrings)
        record.attachedStrings = new PointerArrayManagerT<StrStoreW>();
    auto copy = std::make_unique<StrStoreW>(text, kExactCapacity);
    if (record.attachedStrings->setAt(copy.get(), index, true, 0))
        copy.release();
}

const char16_t *StrStoreEx::getAttachedString(uint32_t index) const noexcept
{
    const StrStoreExAttachments *own = attachments();
    if (!own || !own->attachedStrings)
        return nullptr;
    const PointerArrayManagerT<StrStoreW> &list = *own->attachedStrings;
    if (index >= list.allocated || !list.items[index])
        return nullptr;
    return list.items[index]->data();
}

} // namespace vtl
