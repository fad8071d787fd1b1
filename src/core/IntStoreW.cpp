#include "core/IntStoreW.h"

#include "core/BinaryIO.h"
#include "core/Exception.h"
#include "core/Memory.h"

#include <bit>
#include <cstring>

namespace vtl {

namespace {

// Elements read at a time from a stream whose size is unknown, so that a false count cannot
// make us allocate more than the stream actually holds.
constexpr uint32_t kUnsizedChunk = 65536;

// Room for n elements and some to spare: a few for a short list, half as many again for a long
// one, so that a list built one element at a time is copied a bounded number of times.
uint64_t roomFor(uint64_t n, uint64_t few) noexcept
{
    return n + (n / 2 > few ? n / 2 : few);
}

void copyInts(int32_t *to, const int32_t *from, uint32_t n) noexcept
{
    if (n)
        std::memmove(to, from, size_t(n) * sizeof(int32_t));
}

// A pool's chunks: large enough that a configuration's lists need a handful, small enough to
// come from the heap's own pages.
constexpr uint32_t kChunkItems = 16 * 1024 - 4;
// Longer lists get blocks of their own, so that a chunk is not left mostly unused.
constexpr uint32_t kLongestPooled = kChunkItems / 16;

} // namespace

struct IntListPool::Chunk {
    Chunk *next;
    int32_t items[kChunkItems];
};

int32_t *IntListPool::take(uint32_t n) noexcept
{
    if (n == 0 || n > kLongestPooled)
        return nullptr;
    if (!chunks_ || kChunkItems - used_ < n) {
        auto *chunk = static_cast<Chunk *>(mem::allocate(sizeof(Chunk)));
        if (!chunk)
            return nullptr;
        chunk->next = chunks_;
        chunks_ = chunk;
        used_ = 0;
    }
    int32_t *room = chunks_->items + used_;
    used_ += n;
    return room;
}

void IntListPool::release() noexcept
{
    while (chunks_) {
        Chunk *next = chunks_->next;
        mem::release(chunks_);
        chunks_ = next;
    }
    used_ = 0;
}

IntStoreW::IntStoreW(int n, int32_t fill)
{
    if (n <= 0)
        return;
    reallocExact(uint64_t(n) + 3);
    for (int i = 0; i < n; ++i)
        items_[i] = fill;
    count_ = static_cast<uint32_t>(n);
}

IntStoreW::IntStoreW(const IntStoreW &other)
{
    if (other.count_ == 0)
        return;
    items_ = static_cast<int32_t *>(mem::allocate(size_t(other.count_) * sizeof(int32_t)));
    if (!items_)
        throw EOutOfMemoryError(u"IntStoreW::IntStoreW(const IntStoreW &)");
    copyInts(items_, other.items_, other.count_);
    count_ = capacity_ = other.count_;
}

IntStoreW &IntStoreW::operator=(const IntStoreW &other)
{
    if (&other == this)
        return *this;
    // A list placed in a pool has the room of its count.
    const uint32_t room = other.capacity_ > other.count_ ? other.capacity_ : other.count_;
    if (capacity_ < room)
        reallocExact(room);
    copyInts(items_, other.items_, other.count_);
    count_ = other.count_;
    return *this;
}

IntStoreW::~IntStoreW()
{
    if (ownsItems())
        mem::release(items_);
}

void IntStoreW::moveFrom(IntStoreW &other) noexcept
{
    if (&other == this)
        return;
    if (ownsItems())
        mem::release(items_);
    items_ = other.items_;
    count_ = other.count_;
    capacity_ = other.capacity_;
    other.items_ = nullptr;
    other.count_ = other.capacity_ = 0;
}

void IntStoreW::reallocExact(uint64_t n)
{
    const bool owned = ownsItems();
    if (n == 0) {
        if (owned)
            mem::release(items_);
        items_ = nullptr;
        capacity_ = 0;
        count_ = 0;
        return;
    }
    void *block = nullptr;
    if (n <= UINT32_MAX)
        block =
            owned ? mem::reallocate(items_, size_t(n) * sizeof(int32_t)) : mem::allocate(size_t(n) * sizeof(int32_t));
    if (!block)
        throw Exception(u"IntStoreW::qzrealloc_exact_aux(): can't allocate memory");
    // A list leaves its pool with the elements that fit.
    if (!owned)
        copyInts(static_cast<int32_t *>(block), items_, count_ < n ? count_ : uint32_t(n));
    items_ = static_cast<int32_t *>(block);
    capacity_ = static_cast<uint32_t>(n);
    // Elements beyond the buffer no longer exist.
    if (count_ > capacity_)
        count_ = capacity_;
}

void IntStoreW::qzrealloc_exact_aux(uint32_t n)
{
    reallocExact(n);
}

IntStoreW &IntStoreW::append(const IntStoreW &other)
{
    const uint32_t added = other.count_;
    if (added == 0)
        return *this;
    const uint64_t total = uint64_t(count_) + added;
    if (total > capacity_)
        reallocExact(roomFor(total, 3));
    // After a reallocation `other.items_` is the new buffer when other is this array.
    copyInts(items_ + count_, other.items_, added);
    count_ = static_cast<uint32_t>(total);
    return *this;
}

uint32_t IntStoreW::orderedPosition(int32_t value, Compare compare) const
{
    const uint32_t c = count_;
    uint32_t lo = 0, hi = c - 1, m = (c - 1) / 2;
    for (;;) {
        const int r = compare(value, items_[m]);
        if (r == 0)
            return m;
        if (r < 0) {
            if (m == 0)
                return 0;
            hi = m - 1;
            const uint32_t next = (lo + m - 1) / 2;
            if (next == m)
                return m;
            m = next;
        } else {
            if (m == c - 1)
                return c;
            lo = m + 1;
            const uint32_t next = (m + hi + 1) / 2;
            if (next == m)
                return lo;
            m = next;
        }
    }
}

void IntStoreW::add(int32_t value, Compare compare)
{
    if (capacity_ < uint64_t(count_) + 1)
        reallocExact(roomFor(count_, 4));
    if (!compare || count_ == 0) {
        items_[count_++] = value;
        return;
    }
    const uint32_t p = orderedPosition(value, compare);
    copyInts(items_ + p + 1, items_ + p, count_ - p);
    items_[p] = value;
    ++count_;
}

bool IntStoreW::contains(int32_t value, Compare compare) const
{
    if (!compare)
        return findIntInArray(items_, static_cast<int>(count_), value) >= 0;
    if (count_ == 0)
        return false;
    const uint32_t p = orderedPosition(value, compare);
    return p < count_ && items_[p] == value;
}

void IntStoreW::removeIndex(uint32_t index) noexcept
{
    copyInts(items_ + index, items_ + index + 1, count_ - index - 1);
    --count_;
}

bool IntStoreW::remove(int32_t value, Compare compare)
{
    if (!compare)
        return removeFirst(value);
    if (count_ == 0 || compare(value, items_[count_ - 1]) > 0)
        return false;
    const uint32_t p = orderedPosition(value, compare);
    if (p >= count_ || items_[p] != value)
        return false;
    removeIndex(p);
    return true;
}

bool IntStoreW::removeFirst(int32_t value) noexcept
{
    for (uint32_t i = 0; i < count_; ++i) {
        if (items_[i] == value) {
            removeIndex(i);
            return true;
        }
    }
    return false;
}

int IntStoreW::removeAll(int32_t value) noexcept
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count_; ++i) {
        if (items_[i] != value)
            items_[kept++] = items_[i];
    }
    const uint32_t removed = count_ - kept;
    count_ = kept;
    return static_cast<int>(removed);
}

bool IntStoreW::replaceValue(int32_t key, int32_t newValue) noexcept
{
    for (uint32_t i = 0; i < count_; ++i) {
        if (items_[i] == key) {
            items_[i] = newValue;
            return true;
        }
    }
    return false;
}

void IntStoreW::shrinkToFit() noexcept
{
    if (count_ >= capacity_)
        return;
    if (count_ == 0) {
        mem::release(items_);
        items_ = nullptr;
        capacity_ = 0;
        return;
    }
    void *block = mem::reallocate(items_, size_t(count_) * sizeof(int32_t));
    if (!block)
        return;
    items_ = static_cast<int32_t *>(block);
    capacity_ = count_;
}

int32_t &IntStoreW::operator[](int index)
{
    if (index < 0 || static_cast<uint32_t>(index) >= count_)
        throw Exception(u"int &IntStoreW::operator[]: bad index");
    return items_[index];
}

const int32_t &IntStoreW::operator[](int index) const
{
    return const_cast<IntStoreW &>(*this)[index];
}

bool IntStoreW::load(std::FILE *file)
{
    bin::Reader reader(file);
    return load(reader);
}

bool IntStoreW::load(bin::Reader &reader)
{
    return load(reader, nullptr);
}

bool IntStoreW::load(bin::Reader &reader, IntListPool *pool)
{
    // A list read into a pool from bytes at hand, in one step: a configuration's load reads
    // thousands of them. What this does not take goes the general way below.
    if (const unsigned char *at = pool ? reader.position() : nullptr) {
        const long long left = reader.remaining();
        if (left >= 8 && bin::wordAt(at) == 1) {
            const uint32_t n = bin::wordAt(at + 4);
            if (n == 0) {
                count_ = 0;
                reader.skip(8);
                return true;
            }
            int32_t *room =
                uint64_t(n) * sizeof(int32_t) <= uint64_t(left - 8) && capacity_ < n ? pool->take(n) : nullptr;
            if (room) {
                if (ownsItems())
                    mem::release(items_);
                items_ = room;
                capacity_ = 0;
                // The file's words are little-endian.
                if constexpr (std::endian::native == std::endian::little) {
                    std::memcpy(room, at + 8, size_t(n) * sizeof(int32_t));
                } else {
                    for (uint32_t i = 0; i < n; ++i)
                        room[i] = static_cast<int32_t>(bin::wordAt(at + 8 + 4 * size_t(i)));
                }
                count_ = n;
                reader.skip(8 + size_t(n) * sizeof(int32_t));
                return true;
            }
        }
    }
    uint32_t version;
    uint32_t n;
    if (!reader.takeU32Pair(version, n)) {
        if (!reader.readU32(version) || version != 1 || !reader.readU32(n))
            return false;
    } else if (version != 1) {
        return false;
    }
    count_ = 0;
    if (n == 0)
        return true;
    // A count the file cannot hold is a damaged record: fail before allocating for it.
    const long long left = reader.remaining();
    if (left >= 0 && uint64_t(n) * sizeof(int32_t) > uint64_t(left))
        return false;
    if (pool && left >= 0 && capacity_ < n) {
        if (int32_t *room = pool->take(n)) {
            if (ownsItems())
                mem::release(items_);
            items_ = room;
            capacity_ = 0;
            if (!reader.readI32s(items_, n))
                return false;
            count_ = n;
            return true;
        }
    }

    uint32_t read = 0;
    while (read < n) {
        const uint32_t upTo = left >= 0 ? n : (n - read > kUnsizedChunk ? read + kUnsizedChunk : n);
        if (capacity_ < upTo)
            reallocExact(upTo);
        if (!reader.readI32s(items_ + read, upTo - read))
            return false;
        read = upTo;
    }
    count_ = n;
    return true;
}

bool IntStoreW::save(std::FILE *file) const
{
    if (!bin::writeI32(file, 1) || !bin::writeU32(file, count_))
        return false;
    for (uint32_t i = 0; i < count_; ++i) {
        if (!bin::writeI32(file, items_[i]))
            return false;
    }
    return true;
}

IntListCopy::IntListCopy(const IntStoreW &list) : count_(list.count())
{
    if (count_ <= kInlineItems) {
        copyInts(inline_, list.items(), count_);
    } else {
        spill_ = list;
        items_ = spill_.items();
    }
}

bool isIntInList(int32_t value, const int32_t *list) noexcept
{
    if (!list)
        return false;
    for (; *list != -1; ++list) {
        if (*list == value)
            return true;
    }
    return false;
}

int findIntInArray(const int32_t *items, int count, int32_t value) noexcept
{
    if (!items)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (items[i] == value)
            return i;
    }
    return -1;
}

} // namespace vtl
