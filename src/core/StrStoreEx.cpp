#include "core/StrStoreEx.h"

#include "core/CharClass.h"

#include <algorithm>
#include <charconv>
#include <memory>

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

StrStoreExAttachments::~StrStoreExAttachments()
{
    delete attachedStrings;
    delete subStrings;
}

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

StrStoreEx::~StrStoreEx()
{
    releaseAll();
}

void StrStoreEx::releaseAll() noexcept
{
    delete charLocations;
    charLocations = nullptr;
    freeAttachments();
}

void StrStoreEx::freeAttachments() noexcept
{
    delete attachments;
    attachments = nullptr;
}

void StrStoreEx::dropLocations() noexcept
{
    flags &= ~kStartLocationValid;
    delete charLocations;
    charLocations = nullptr;
}

PointerArrayManagerT<LocationRecord> &StrStoreEx::ensureLocations()
{
    if (!charLocations)
        charLocations = new PointerArrayManagerT<LocationRecord>();
    return *charLocations;
}

StrStoreExAttachments &StrStoreEx::ensureAttachments()
{
    if (!attachments)
        attachments = new StrStoreExAttachments();
    return *attachments;
}

// Copies keep entries up to the index equal to the length: that one locates "just after".
void StrStoreEx::copyLocationsFrom(const StrStoreEx &other)
{
    if (other.charLocations) {
        auto clone = [](LocationRecord *r) { return new LocationRecord(*r); };
        ensureLocations().copyFrom(*other.charLocations, clone, uint32_t(other.length()) + 1);
    }
    const StrStoreExAttachments *from = other.attachments;
    if (from && (from->attachedStrings || from->subStrings)) {
        auto record = std::make_unique<StrStoreExAttachments>();
        record->attachedStrings = copyList(from->attachedStrings);
        record->subStrings = copyList(from->subStrings);
        freeAttachments();
        attachments = record.release();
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
        auto clone = [](LocationRecord *r) { return new LocationRecord(*r); };
        ensureLocations().copyFrom(*other.charLocations, clone, uint32_t(other.length()) + 1);
    } else {
        delete charLocations;
        charLocations = nullptr;
    }

    if (!other.attachments) {
        freeAttachments();
        return *this;
    }
    // Copied before our own lists go: the source may be one of our sub-strings.
    std::unique_ptr<PointerArrayManagerT<StrStoreW>> strings(copyList(other.attachments->attachedStrings));
    std::unique_ptr<PointerArrayManagerT<StrStoreEx>> subStrings(copyList(other.attachments->subStrings));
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
    StrStoreExAttachments *takenAttachments = other.attachments;
    other.attachments = nullptr;
    PointerArrayManagerT<LocationRecord> *takenLocations = other.charLocations;
    other.charLocations = nullptr;
    startLocation = other.startLocation;
    flags = (flags & ~kStartLocationValid) | (other.flags & kStartLocationValid);
    mark = other.mark;
    cursor = other.cursor;
    // Only now: the source may be one of our own sub-strings.
    releaseAll();
    attachments = takenAttachments;
    charLocations = takenLocations;
    return *this;
}

void StrStoreEx::clear(bool withAttachments)
{
    StrStoreW::clear();
    if (withAttachments && attachments) {
        if (attachments->attachedStrings)
            attachments->attachedStrings->clear();
        if (attachments->subStrings)
            attachments->subStrings->clear();
    }
    cursor = 0;
    mark = 0;
    dropLocations();
}

void StrStoreEx::shrinkToFit()
{
    auto shrinkText = [](StrStoreW &s) {
        if (uint32_t(s.length()) + 1 < s.capacity() || (s.isEmpty() && s.data()))
            s.StrStoreW::shrinkToFit();
    };
    shrinkText(*this);
    if (!attachments)
        return;
    if (auto *list = attachments->attachedStrings) {
        for (uint32_t i = 0; i < list->walkLength(); ++i)
            if (list->items[i])
                shrinkText(*list->items[i]);
        list->shrinkArrayLength();
    }
    if (auto *list = attachments->subStrings) {
        for (uint32_t i = 0; i < list->walkLength(); ++i)
            if (list->items[i])
                list->items[i]->shrinkToFit();
        list->shrinkArrayLength();
    }
}

void StrStoreEx::setLocationAt(LocationRecord *record, uint32_t index)
{
    if (index == 0) {
        startLocation = record ? *record : LocationRecord();
        flags |= kStartLocationValid;
        delete record;
        return;
    }
    // The record is ours from here on, stored or not.
    std::unique_ptr<LocationRecord> owned(record);
    ensureLocations().setAt(record, index, true, 0);
    owned.release();
}

void StrStoreEx::appendWithLocation(const char16_t *first, const char16_t *last, const LocationRecord &location)
{
    if (!first || last < first || *first == 0)
        return;
    setLocationAt(new LocationRecord(location), uint32_t(length()));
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
    setLocationAt(new LocationRecord(first ? *first : LocationRecord()), base);
    const uint32_t end = std::min(std::max(other.locationSlots(), 1u), uint32_t(other.length()));
    for (uint32_t k = 1; k < end; ++k)
        if (const LocationRecord *entry = other.entryAt(k))
            setLocationAt(new LocationRecord(*entry), base + k);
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
    if (!charLocations || k >= charLocations->walkLength())
        return nullptr;
    return charLocations->items[k];
}

// Modes 0, 1 and 2: the governing entry, the column moved on from it, and for 1 and 2 the
// length of the line run that follows.
void StrStoreEx::locateOnLine(LocationRecord &out, uint32_t i, int mode)
{
    out = LocationRecord();
    const uint32_t slots = locationSlots();
    uint32_t k = std::min(i, std::max(slots, 1u) - 1);
    const LocationRecord *entry = nullptr;
    for (;; --k) {
        entry = entryAt(k);
        if (entry || k == 0)
            break;
    }
    if (!entry)
        return;
    const uint32_t e = k;
    const int32_t line = entry->lineNum;
    out = *entry;
    if (out.charNum >= 1) {
        out.charNum = shiftedColumn(out.charNum, i - e);
        if (i - e >= kCacheDistance)
            setLocationAt(new LocationRecord(out), i);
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
    uint32_t runEnd = len - 1;
    const uint32_t end = std::min(locationSlots(), len);
    for (uint32_t j = i + 1; j < end; ++j) {
        const LocationRecord *next = entryAt(j);
        if (next && next->lineNum != line) {
            runEnd = j - 1;
            break;
        }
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
    const uint32_t lim = std::min(std::max(locationSlots(), 1u), len);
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
        uint32_t next = j + 1;
        while (next < lim && !entryAt(next))
            ++next;
        if (next >= lim || entryAt(next)->lineNum < 0) {
            locateOnLine(out, i, 2);
            return;
        }
        j = next;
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
    if (!attachments || !attachments->attachedStrings)
        return nullptr;
    const PointerArrayManagerT<StrStoreW> &list = *attachments->attachedStrings;
    if (index >= list.allocated || !list.items[index])
        return nullptr;
    return list.items[index]->data();
}

} // namespace vtl
