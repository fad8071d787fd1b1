/*
 * Implements a growable UTF-16 string on three fields: a buffer pointer, a length and a capacity
 * word whose top two bits record that the block belongs to a store and that it is shared.
 * Assignments that do not fit the present block go through assignMeasured, which grows exactly,
 * and appends that do not fit go through append, which adds slack; both get their room from
 * reallocate. placeIn and placeShared move the text into a BlockSource instead, which must outlive
 * the string. Two orders matter throughout: a shared block is left before anything is written, and
 * incoming text is copied before the old block is released, because it may lie inside that block.
 */
#include "core/StrStoreW.h"

#include "core/Ansi.h"
#include "core/BinaryIO.h"
#include "core/Memory.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace vtl {

namespace {

constexpr uint32_t kDefaultCapacity = 32;
// 2147483645 units. Lengths up to this fit an int, and even one unit more for the 0 leaves the top
// bit of capacity_ clear, so a heap capacity cannot be mistaken for a placed block.
constexpr uint32_t kMaxUnits = std::numeric_limits<uint32_t>::max() / 2 - 2;

// The count is widened before the multiplication, so the byte size does not wrap in 32 bits. The
// result may be null and the callers test it.
char16_t *allocUnits(uint32_t units) noexcept
{
    return static_cast<char16_t *>(mem::allocate(size_t(units) * sizeof(char16_t)));
}

void copyUnits(char16_t *to, const char16_t *from, uint32_t n) noexcept
{
    // A text written into its block in place is not moved onto itself.
    if (n && to != from)
        std::memmove(to, from, size_t(n) * sizeof(char16_t));
}

// The operands are 64 bits wide so that two large 32-bit counts cannot wrap to a small sum and
// pass the test. A length of 2147483645 plus 1 for the 0 unit throws.
uint32_t checkedSum(uint64_t a, uint64_t b, const char16_t *failText)
{
    uint64_t s = a + b;
    if (s > kMaxUnits)
        throw EOutOfMemoryError(failText);
    return static_cast<uint32_t>(s);
}

// The ANSI text as wide text, cut at its first 0 unit.
std::u16string ansiCut(const char *text, size_t bytes)
{
    // A byte count given by a caller may run past a 0 byte, so the cut is made after the
    // conversion, on the wide units.
    std::u16string wide = ansiToWide(std::string_view(text, bytes));
    size_t zero = wide.find(u'\0');
    if (zero != std::u16string::npos)
        wide.resize(zero);
    return wide;
}

// Used here for integers only; the longest, -2147483648, takes 11 characters, so the buffer always
// suffices.
template <typename T>
std::u16string numberText(T value)
{
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::u16string(buf, r.ptr);
}

} // namespace

const char16_t StrStoreW::kNoRoomText[1] = {0};

// Extra units for an append, chosen by the length before it; the 0 unit comes out of them. A
// length of 100 gives 65, 101 gives 201, and 300000 gives 150000, since half the length passes
// 100001 there.
uint32_t StrStoreW::slackFor(uint32_t length) noexcept
{
    if (length < 101)
        return 65;
    if (length < 1001)
        return 201;
    if (length < 10001)
        return 1001;
    if (length < 100001)
        return 10001;
    // A fixed step would copy a long text once per step, the square of its length in all; half
    // the length keeps the copies within twice the text.
    return std::max<uint32_t>(100001, length / 2);
}

// Changes the capacity and never length_, which the caller sets. The fields are written only after
// the heap has agreed, so on false they still describe the old block.
bool StrStoreW::reallocate(uint32_t newCapacity) noexcept
{
    // There is no old text to carry over here. The read-only empty text has a buffer but no
    // capacity, so a request for 5 units yields 32; a string with a null buffer gets exactly 5.
    if (capacity_ == 0) {
        // No block yet (or the read-only empty text, which is never handed to the heap).
        if (buffer_ && newCapacity < kDefaultCapacity)
            newCapacity = kDefaultCapacity;
        if (newCapacity == 0)
            newCapacity = 1;
        char16_t *block = allocUnits(newCapacity);
        if (!block)
            return false;
        block[0] = 0;
        buffer_ = block;
        capacity_ = newCapacity;
        return true;
    }
    if (!ownsBlock()) {
        // The placed block stays with its store: the text moves out to a block of our own.
        char16_t *block = allocUnits(newCapacity);
        if (!block)
            return false;
        // Whole capacity is copied rather than just the text, as a heap reallocation would do, up
        // to the smaller of the two sizes.
        copyUnits(block, buffer_, cap() < newCapacity ? cap() : newCapacity);
        // The old block is not released, because the store still holds it; the plain capacity
        // below also drops the mark of a placed block.
        buffer_ = block;
        capacity_ = newCapacity;
        return true;
    }
    auto *block = static_cast<char16_t *>(mem::reallocate(buffer_, size_t(newCapacity) * sizeof(char16_t)));
    if (!block)
        return false;
    buffer_ = block;
    capacity_ = newCapacity;
    return true;
}

// The fields still point at the freed block afterwards, so a caller that lives on must overwrite
// them at once.
void StrStoreW::releaseBlock() noexcept
{
    // A capacity of 0 covers both the null buffer and the read-only empty text, neither of which
    // came from the heap.
    if (capacity_ != 0 && ownsBlock())
        mem::release(buffer_);
}

void StrStoreW::placeInBlock(char16_t *block, uint32_t capacity, const char16_t *text, uint32_t length) noexcept
{
    if (!block) {
        releaseBlock();
        initEmpty();
        return;
    }
    // The text may lie in the block this string owns: copied before that goes.
    copyUnits(block, text, length);
    block[length] = 0;
    releaseBlock();
    buffer_ = block;
    length_ = length;
    // The capacity must stay below 2^30: a larger one would set the bit that means shared, and
    // cap() would strip it from the count.
    capacity_ = capacity | kForeignBlock;
}

// Text may be this string's own buffer, since placeInBlock copies before it releases.
void StrStoreW::placeIn(BlockSource &store, const char16_t *text, uint32_t length)
{
    if (length == 0) {
        placeInBlock(nullptr, 0, nullptr, 0);
        return;
    }
    const uint32_t units = checkedSum(length, 1, u"StrStoreW::placeIn()");
    // checkedSum allows counts up to about 2^31, but a placed count may not reach the two mark
    // bits. A length of 1073741823 needs 2^30 units and is refused.
    if (units & kSharedBits)
        throw EOutOfMemoryError(u"StrStoreW::placeIn()");
    // The room is taken before the string changes, so a store that throws leaves the text as it
    // was.
    placeInBlock(static_cast<char16_t *>(store.take(size_t(units) * sizeof(char16_t), alignof(char16_t))), units, text,
                 length);
}

namespace {

// Texts up to this length are shared; longer ones rarely repeat.
constexpr uint32_t kShareLimit = 32;
// A store begins to share once it has placed this many texts: small trees never pay for slots.
constexpr uint32_t kShareAfter = 256;
// Direct-mapped: a text replaces whatever its slot held, so the slots stay a fixed size.
constexpr uint32_t kSharedSlotBits = 10;
// 1024 slots. On a 64-bit target a slot is 16 bytes, so the table takes 16 KB of the store's room.
constexpr uint32_t kSharedSlots = 1u << kSharedSlotBits;

// Copying through memcpy avoids the alignment and aliasing rules that a cast pointer would break.
// Four units must be readable at text.
uint64_t fourUnits(const char16_t *text) noexcept
{
    uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return word;
}

// Four units at a time: the texts are short, and a poor spread only costs a copy. The units left
// over are read as the end of the last four. `length` is at least 1.
uint32_t sharedSlotOf(const char16_t *text, uint32_t length) noexcept
{
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    // Starting from the length keeps texts apart whose units mix to the same value but which
    // differ in size.
    uint64_t h = length;
    uint32_t i = 0;
    for (; i + 4 <= length; i += 4)
        h = (h ^ fourUnits(text + i)) * kMultiplier;
    uint64_t tail = 0;
    // With 6 units the loop has taken units 0 to 3, so rest is 2: units 2 to 5 are read and, on a
    // little-endian machine, a shift by 32 bits leaves units 4 and 5. Nothing past the text is
    // read.
    if (const uint32_t rest = length - i; rest && length >= 4) {
        tail = fourUnits(text + length - 4) >> (16 * (4 - rest));
    } else if (rest) {
        // Texts of 1 to 3 units have no four units to read, so they are packed one by one.
        tail = text[0];
        if (rest > 1)
            tail |= uint64_t(text[1]) << 16;
        if (rest > 2)
            tail |= uint64_t(text[2]) << 32;
    }
    h = (h ^ tail) * kMultiplier;
    // The top 10 bits give an index from 0 to 1023; in a product the high bits depend on more of
    // the input than the low ones.
    return uint32_t(h >> (64 - kSharedSlotBits));
}

// Four units at a time, the last four overlapping the ones before.
bool sameUnits(const char16_t *a, const char16_t *b, uint32_t n) noexcept
{
    // Below four units a wide read would run past the end of the text.
    if (n < 4) {
        for (uint32_t i = 0; i < n; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    // The loop stops short of the last four units, which the return compares. For n = 10 the loop
    // covers 0 to 3 and 4 to 7, and the return 6 to 9; for n = 8 the loop covers only 0 to 3.
    for (uint32_t i = 0; i + 4 < n; i += 4)
        if (fourUnits(a + i) != fourUnits(b + i))
            return false;
    return fourUnits(a + n - 4) == fourUnits(b + n - 4);
}

} // namespace

// Looks the text up in the store's slot table and points at the block found there, or places a new
// one and records it. Blocks in the table must never be written, because other strings may read
// them.
void StrStoreW::placeShared(BlockSource &store, const char16_t *text, uint32_t length)
{
    if (length == 0 || length > kShareLimit) {
        placeIn(store, text, length);
        return;
    }
    if (!store.sharedSlots_) {
        // The first 255 short texts get blocks of their own and are not recorded; the 256th call
        // creates the table and is the first that can be shared.
        if (++store.sharedPlaced_ < kShareAfter) {
            placeIn(store, text, length);
            return;
        }
        // The table lies in the store's own room and goes when that does, so forgetSharedTexts has
        // to reset the pointer before the store is used again. If take throws, the pointer is
        // still null and the next call tries again.
        void *room = store.take(sizeof(BlockSource::SharedSlot) * kSharedSlots, alignof(BlockSource::SharedSlot));
        // A null text pointer marks an unused slot, and the test below relies on it.
        std::memset(room, 0, sizeof(BlockSource::SharedSlot) * kSharedSlots);
        store.sharedSlots_ = static_cast<BlockSource::SharedSlot *>(room);
    }
    BlockSource::SharedSlot &slot = store.sharedSlots_[sharedSlotOf(text, length)];
    // The hash only picks the slot; length and units decide. On a mismatch the slot is
    // overwritten, while strings that use the earlier block keep it, since the store does not take
    // it back.
    if (!slot.text || slot.length != length || !sameUnits(slot.text, text, length)) {
        // The slot is set only after the block is filled, so a throw from take leaves the old
        // entry usable.
        auto *block = static_cast<char16_t *>(store.take(size_t(length + 1) * sizeof(char16_t), alignof(char16_t)));
        copyUnits(block, text, length);
        block[length] = 0;
        slot = {block, length};
    }
    // The text may lie in the block this string owned: it was read above, before that goes.
    releaseBlock();
    // The const is cast away only to fit the field; the shared mark set below makes every writer
    // call unshare or leave the block first.
    buffer_ = const_cast<char16_t *>(slot.text);
    length_ = length;
    capacity_ = (length + 1) | kSharedBits;
}

void StrStoreW::settle(BlockSource *store)
{
    // A text that already lies in a placed block is not placed a second time, and an empty one
    // needs no room in the store.
    if (!store || length_ == 0 || !ownsBlock()) {
        shrinkToFit();
        return;
    }
    // Passes the string's own buffer as the source, which works because placing reads the text
    // before it releases the old block.
    placeShared(*store, buffer_, length_);
}

// The shared block is left to its store, not freed. The new capacity is exact, so a following
// append grows again, and if the heap refuses, the string still reads the shared text.
void StrStoreW::copyOutShared()
{
    char16_t *block = allocUnits(length_ + 1);
    if (!block)
        throw EOutOfMemoryError(u"StrStoreW::copyOutShared()");
    copyUnits(block, buffer_, length_);
    block[length_] = 0;
    buffer_ = block;
    capacity_ = length_ + 1;
}

// Overwrites the fields without releasing anything, so it is meant for constructors and a string
// that owns no block. A capacity other than 0 must be at least length + 1.
void StrStoreW::allocateWith(const char16_t *text, uint32_t length, uint32_t capacity, const char16_t *failText)
{
    if (capacity == 0) {
        buffer_ = nullptr;
        length_ = capacity_ = 0;
        return;
    }
    buffer_ = allocUnits(capacity);
    if (!buffer_) {
        // Leaves a consistent empty string before the throw, with nothing for a later release to
        // free.
        length_ = capacity_ = 0;
        throw EOutOfMemoryError(failText);
    }
    capacity_ = capacity;
    copyUnits(buffer_, text, length);
    buffer_[length] = 0;
    length_ = length;
}

StrStoreW::StrStoreW()
{
    pointAtNoRoomText();
}

void StrStoreW::allocateCapacity(size_t units)
{
    // Tested before the narrowing cast, which would otherwise turn a huge size into a small one.
    if (units > kMaxUnits)
        throw EOutOfMemoryError(u"StrStoreW::StrStoreW(int, size_t)");
    allocateWith(nullptr, 0, static_cast<uint32_t>(units), u"StrStoreW::StrStoreW(int, size_t)");
}

// The capacity is a minimum and is raised to fit: 10 with a text of 20 units gives 21, and 10 with
// 3 units stays 10. The default of 32 does not apply here.
StrStoreW::StrStoreW(size_t capacity, const char16_t *text)
{
    const char16_t *fail = u"StrStoreW::StrStoreW(size_t, const wchar_t *)";
    uint32_t n = wideLength(text);
    if (capacity > kMaxUnits)
        throw EOutOfMemoryError(fail);
    uint32_t cap = capacity == 0 ? 1 : static_cast<uint32_t>(capacity);
    if (n + 1 > cap)
        cap = checkedSum(n, 1, fail);
    // One unit is only room for the 0 unit, so the text is empty and no block is taken.
    if (cap == 1)
        pointAtNoRoomText();
    else
        allocateWith(text, n, cap, fail);
}

StrStoreW::StrStoreW(const char16_t *text)
{
    const char16_t *fail = u"StrStoreW::StrStoreW(const wchar_t *)";
    uint32_t n = wideLength(text);
    if (n == 0) {
        pointAtNoRoomText();
        return;
    }
    uint32_t cap = checkedSum(n, 1, fail);
    allocateWith(text, n, cap < kDefaultCapacity ? kDefaultCapacity : cap, fail);
}

StrStoreW::StrStoreW(const char16_t *text, flags_t flags)
{
    const char16_t *fail = u"StrStoreW::StrStoreW(const wchar_t *, flags_t)";
    uint32_t n = wideLength(text);
    if (n == 0) {
        pointAtNoRoomText();
        return;
    }
    uint32_t cap = checkedSum(n, 1, fail);
    if (!(flags & kExactCapacity) && cap < kDefaultCapacity)
        cap = kDefaultCapacity;
    allocateWith(text, n, cap, fail);
}

StrStoreW::StrStoreW(const char16_t *start, const char16_t *end, flags_t flags)
{
    const char16_t *fail = u"StrStoreW::StrStoreW(const wchar_t *start, const wchar_t *end, flags_t)";
    // A null start leaves the string with no block at all, unlike the other empty cases, which
    // point at the read-only empty text.
    if (!start)
        return;
    // The end unit belongs to the span: for "abc" with end at the "c" the distance is 2 and the
    // count 3. An end before the start gives 0.
    uint32_t count = end >= start ? checkedSum(uint64_t(end - start), 1, fail) : 0;
    if (count == 0 || *start == 0) {
        pointAtNoRoomText();
        return;
    }
    uint32_t cap = checkedSum(count, 1, fail);
    if (!(flags & kExactCapacity) && cap < kDefaultCapacity)
        cap = kDefaultCapacity;
    allocateWith(start, count, cap, fail);
    // The span may hold a 0 unit; the text ends there.
    uint32_t n = 0;
    // The block was sized for the whole span, and its spare room stays when the text ends early.
    while (n < length_ && buffer_[n])
        ++n;
    length_ = n;
    buffer_[n] = 0;
}

StrStoreW::StrStoreW(const char *ansiText)
{
    // Set first because a null or empty text makes the assignment merely clear the string; it then
    // still reads as having a block.
    pointAtNoRoomText();
    setStringAndStringLength(ansiText, -1);
}

StrStoreW::StrStoreW(double value)
{
    char buf[400];
    // Fixed notation with six decimals, as "1.500000" for 1.5, with a point in every locale. The
    // largest double has 309 digits before the point, so with sign, point and decimals it takes
    // 317 characters.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    std::u16string text(buf, r.ptr);
    uint32_t n = static_cast<uint32_t>(text.size());
    allocateWith(text.data(), n, n + 1 < kDefaultCapacity ? kDefaultCapacity : n + 1, u"StrStoreW::StrStoreW(double)");
}

StrStoreW::StrStoreW(int32_t value)
{
    std::u16string text = numberText(value);
    allocateWith(text.data(), static_cast<uint32_t>(text.size()), kDefaultCapacity, u"StrStoreW::StrStoreW(__int32)");
}

StrStoreW::StrStoreW(uint32_t value)
{
    std::u16string text = numberText(value);
    allocateWith(text.data(), static_cast<uint32_t>(text.size()), kDefaultCapacity,
                 u"StrStoreW::StrStoreW(unsigned __int32)");
}

StrStoreW::StrStoreW(const StrStoreW &other)
{
    // An empty source gives a string with no block, whatever kind of empty the source is.
    if (other.length_ == 0)
        return;
    // Room worth more than twice the text is not copied: 10 units in a block of 32 get 11, while
    // 20 units in 32 keep 32. The doubling is done in 64 bits so that it cannot wrap.
    uint32_t cap = other.cap() > 2 * uint64_t(other.length_) ? other.length_ + 1 : other.cap();
    buffer_ = allocUnits(cap);
    if (!buffer_) {
        std::string text =
            "StrStoreW::StrStoreW(const StrStoreW &) for " + std::to_string(uint64_t(cap) * 2) + " bytes";
        throw EOutOfMemoryError(std::u16string(text.begin(), text.end()));
    }
    capacity_ = cap;
    copyUnits(buffer_, other.buffer_, other.length_);
    buffer_[other.length_] = 0;
    length_ = other.length_;
}

StrStoreW::StrStoreW(const StrStoreW *other, flags_t flags)
{
    const char16_t *fail = u"StrStoreW::StrStoreW(const StrStoreW *, flags_t)";
    if (!other) {
        pointAtNoRoomText();
        return;
    }
    uint32_t cap;
    // Without the exact flag the copy keeps the source's spare room, which append relies on when
    // it works on a copy of its own string.
    if (flags & kExactCapacity)
        cap = other->length_ == 0 ? 0 : other->length_ + 1;
    else
        cap = other->cap();
    // A copy keeps the other's kind of empty: no block, or the read-only text.
    if (cap == 0 && other->length_ == 0 && other->buffer_ && !(flags & kExactCapacity))
        pointAtNoRoomText();
    else
        allocateWith(other->getString(), other->length_, cap, fail);
}

// A source that is not const binds here instead of to the const copy above. The block is always
// length + 1 units, and an empty source that has a buffer gives the read-only empty text rather
// than no block.
StrStoreW::StrStoreW(StrStoreW &other)
{
    setStringAndStringLength(other.buffer_, static_cast<int>(other.length_));
}

StrStoreW::StrStoreW(const StrStoreW *other)
{
    if (other)
        setStringAndStringLength(other->getString(), static_cast<int>(other->length_));
}

// A placed block never leaves its string: the text is copied instead (the store may go first).
// A heap that refuses that copy ends the program, as any failure inside a noexcept move would.
StrStoreW::StrStoreW(StrStoreW &&other) noexcept
    : buffer_(other.buffer_), length_(other.length_), capacity_(other.capacity_)
{
    // The initialisers have already taken the fields, so they are reset before the text is copied
    // to the heap.
    if (!other.ownsBlock()) {
        initEmpty();
        if (other.length_ != 0)
            allocateWith(other.buffer_, other.length_, other.length_ + 1, u"StrStoreW::StrStoreW(StrStoreW &&)");
    }
    // Nothing is freed: the heap block now belongs to this string, and a placed one stays with its
    // store.
    other.initEmpty();
}

StrStoreW::StrStoreW(const std::u16string &text) : StrStoreW(std::u16string_view(text)) {}

// The view's length is taken as it is, so 0 units inside it are kept, and the block is exact.
StrStoreW::StrStoreW(std::u16string_view text)
{
    const char16_t *fail = u"StrStoreW::StrStoreW(const UnicodeString &)";
    if (text.size() > kMaxUnits)
        throw EOutOfMemoryError(fail);
    uint32_t n = static_cast<uint32_t>(text.size());
    if (n == 0)
        pointAtNoRoomText();
    else
        allocateWith(text.data(), n, n + 1, fail);
}

StrStoreW::StrStoreW(BlockSource &store, std::u16string_view text)
{
    if (text.size() > kMaxUnits)
        throw EOutOfMemoryError(u"StrStoreW::StrStoreW(BlockSource &, std::u16string_view)");
    placeIn(store, text.data(), static_cast<uint32_t>(text.size()));
}

StrStoreW::~StrStoreW()
{
    releaseBlock();
}

void StrStoreW::initEmpty() noexcept
{
    length_ = 0;
    buffer_ = nullptr;
    capacity_ = 0;
}

StrStoreW &StrStoreW::clear() noexcept
{
    // With a length of 0 the buffer may be null or the read-only empty text, and neither may be
    // written.
    if (length_ != 0) {
        if (sharesBlock()) {
            initEmpty();
            return *this;
        }
        // The block, owned or placed, is kept for the next text.
        buffer_[0] = 0;
        length_ = 0;
    }
    return *this;
}

// Cuts a block of 2049 units or more down to 1024 before a short text is written, and empties the
// string. Text lying in the block itself rules this out, because the reallocation may move it.
void StrStoreW::unAllocate(uint32_t newLength, const char16_t *text)
{
    // A placed block is not the heap's to get back.
    if (newLength > 126 || capacity_ < 2049 || !ownsBlock() || holds(text))
        return;
    if (!reallocate(1024)) {
        mem::release(buffer_);
        initEmpty();
        throw EOutOfMemoryError(u"StrStoreW::unAllocate()");
    }
    buffer_[0] = 0;
    length_ = 0;
}

// The general assignment. A negative length measures the text; otherwise exactly that many units
// are copied and no 0 unit is needed after them. growFailText names the public method in the
// error.
void StrStoreW::assignMeasured(const char16_t *text, int length, const char16_t *growFailText, bool nullIsEmpty)
{
    // The whole text is replaced: a shared block is just left (the store keeps it, and a text
    // that lies in it stays readable).
    if (sharesBlock())
        initEmpty();
    if (!text) {
        // The two null cases differ for a string without a block: clear() leaves it without one,
        // while the empty literal makes it point at the read-only empty text. The literal also
        // lets a big idle block shrink.
        if (!nullIsEmpty) {
            clear();
            return;
        }
        text = emptyLiteral();
    }
    // The string's whole text assigned to itself changes nothing.
    if (text == buffer_ && (length < 0 || uint32_t(length) == length_))
        return;
    // The source lies in the block about to be replaced, so it goes to a fresh block before the
    // old one is released. Assigning the address of the "c" in "abcdef" leaves "cdef".
    if (holds(text)) {
        uint32_t n = wideLength(text);
        uint32_t cap = n + 1 < kDefaultCapacity ? kDefaultCapacity : n + 1;
        char16_t *block = allocUnits(cap);
        if (!block)
            throw EOutOfMemoryError(u"StrStoreW::StrStoreW(const wchar_t *)");
        copyUnits(block, text, n);
        block[n] = 0;
        releaseBlock();
        buffer_ = block;
        capacity_ = cap;
        length_ = n;
        return;
    }
    uint32_t n = length < 0 ? wideLength(text) : static_cast<uint32_t>(length);
    if (n == 0 && cap() == 0) {
        // An empty text needs no room: the string still reads as having a block.
        pointAtNoRoomText();
        return;
    }
    uint32_t need = checkedSum(n, 1, growFailText);
    if (need > cap()) {
        if (!reallocate(need))
            throw EOutOfMemoryError(growFailText);
    } else {
        // The text fits, and 1024 units still hold any text short enough to trigger the cut.
        unAllocate(n, text);
    }
    copyUnits(buffer_, text, n);
    buffer_[n] = 0;
    length_ = n;
}

void StrStoreW::setString(const char16_t *text)
{
    assignMeasured(text, -1, u"StrStoreW::setString()", true);
}

void StrStoreW::setStringAndStringLength(const char16_t *text, int length)
{
    assignMeasured(text, length, u"StrStoreW::setStringAndStringLength()", false);
}

void StrStoreW::setStringAndStringLength(const char *ansiText, int length)
{
    if (!ansiText || !*ansiText) {
        clear();
        return;
    }
    // A negative length measures the bytes; a given one must not exceed what is readable.
    size_t bytes = length < 0 ? std::strlen(ansiText) : static_cast<size_t>(length);
    std::u16string wide = ansiCut(ansiText, bytes);
    setStringAndStringLength(wide.c_str(), static_cast<int>(wide.size()));
}

StrStoreW &StrStoreW::operator=(const StrStoreW &other)
{
    if (&other == this)
        return *this;
    if (sharesBlock())
        initEmpty();
    // Strictly less, so that the 0 unit fits too. This path writes in place and does not give back
    // a big idle block, as assignMeasured would.
    if (other.length_ < cap()) {
        copyUnits(buffer_, other.getString(), other.length_);
        buffer_[other.length_] = 0;
        length_ = other.length_;
        return *this;
    }
    setStringAndStringLength(other.buffer_, static_cast<int>(other.length_));
    return *this;
}

StrStoreW &StrStoreW::operator=(const char16_t *text)
{
    setStringAndStringLength(text, -1);
    return *this;
}

StrStoreW &StrStoreW::operator=(const std::u16string &text)
{
    return *this = std::u16string_view(text);
}

StrStoreW &StrStoreW::operator=(std::u16string_view text)
{
    if (text.size() > kMaxUnits)
        throw EOutOfMemoryError(u"StrStoreW::setStringAndStringLength()");
    if (sharesBlock())
        initEmpty();
    uint32_t n = static_cast<uint32_t>(text.size());
    if (n < cap() && !holds(text.data())) {
        copyUnits(buffer_, text.data(), n);
        buffer_[n] = 0;
        length_ = n;
        return *this;
    }
    // The measured assignment copies exactly n units, so a view that is not terminated needs
    // no copy unless it lies inside this string's own buffer.
    if (text.data() && !holds(text.data())) {
        setStringAndStringLength(text.data(), static_cast<int>(n));
        return *this;
    }
    // Reached for a view into this string's own text, or a null view with no room here.
    // assignMeasured measures its own text up to the 0 unit, so the view "bc" of "abcdef" would
    // otherwise become "bcdef".
    std::u16string copy(text);
    setStringAndStringLength(copy.c_str(), static_cast<int>(n));
    return *this;
}

StrStoreW &StrStoreW::operator=(StrStoreW &&other) noexcept
{
    if (&other == this)
        return *this;
    // An empty source keeps this string's block for reuse; a failed copy ends the program, since
    // the operator is noexcept.
    if (!other.ownsBlock()) {
        // Copied, not taken: see the move constructor.
        if (other.length_ == 0)
            clear();
        else
            assignMeasured(other.buffer_, static_cast<int>(other.length_), u"StrStoreW::operator=(StrStoreW &&)",
                           false);
        other.initEmpty();
        return *this;
    }
    releaseBlock();
    length_ = other.length_;
    buffer_ = other.buffer_;
    capacity_ = other.capacity_;
    other.initEmpty();
    return *this;
}

// The general append, which the faster methods fall back on when there is no room or the text is
// the string's own. A first unit of 0 appends nothing, whatever the count.
void StrStoreW::append(const char16_t *text, int count, bool dropTrailingZeros)
{
    // Done before the test for own text: a source in the shared block stays readable there, and no
    // longer counts as part of this string.
    unshare();
    if (!text || !*text)
        return;
    if (holds(text)) {
        // Growing could move the block from under the source, so the append runs on a full copy,
        // which then replaces this string.
        StrStoreW copy(this, 0);
        copy.append(text, count, dropTrailingZeros);
        *this = std::move(copy);
        return;
    }
    uint32_t n;
    if (count < 0) {
        n = wideLength(text);
    } else {
        n = static_cast<uint32_t>(count);
        if (dropTrailingZeros)
            while (n > 0 && text[n - 1] == 0)
                --n;
    }
    if (n == 0)
        return;
    // Summed in 64 bits: two lengths valid on their own may together pass the limit.
    uint32_t need = checkedSum(uint64_t(length_) + n, 1, u"StrStoreW::append()");
    if (need > cap()) {
        // The read-only empty text grows into the default block first, as if it had had it.
        const bool slack = buffer_ && (capacity_ != 0 || need > kDefaultCapacity);
        // A string of 100 units in a full block that gains 10 asks for 100 + 10 + 65 = 175 units.
        // A string with no buffer gets just what it needs, and for the read-only empty text up to
        // 32 units reallocate supplies the 32.
        uint32_t cap = slack ? checkedSum(uint64_t(length_) + n, slackFor(length_), u"StrStoreW::append()") : need;
        if (!reallocate(cap))
            throw EOutOfMemoryError(u"StrStoreW::append()");
    }
    copyUnits(buffer_ + length_, text, n);
    length_ += n;
    buffer_[length_] = 0;
}

StrStoreW &StrStoreW::appendText(const char16_t *text)
{
    unshare();
    if (!text)
        return *this;
    uint32_t n = wideLength(text);
    // The sum must be below the capacity, not equal to it, because n + 1 units are copied, the 0
    // unit included.
    if (uint64_t(length_) + n < cap() && !holds(text)) {
        copyUnits(buffer_ + length_, text, n + 1);
        length_ += n;
    } else {
        append(text, static_cast<int>(n), false);
    }
    return *this;
}

StrStoreW &StrStoreW::appendN(const char16_t *text, int count)
{
    unshare();
    if (!text || count <= 0)
        return *this;
    uint32_t n = static_cast<uint32_t>(count);
    if (uint64_t(length_) + n < cap() && !holds(text)) {
        copyUnits(buffer_ + length_, text, n);
        length_ += n;
        buffer_[length_] = 0;
    } else {
        append(text, count, false);
    }
    return *this;
}

StrStoreW &StrStoreW::appendChar(char16_t c)
{
    unshare();
    if (c == 0)
        return *this;
    // With a capacity of 32, the 31st unit still goes in directly, with the 0 unit in the last
    // place; the 32nd makes the block grow.
    if (length_ + 1 < cap()) {
        buffer_[length_++] = c;
        buffer_[length_] = 0;
    } else {
        append(&c, 1, false);
    }
    return *this;
}

StrStoreW &StrStoreW::operator+=(const StrStoreW &other)
{
    unshare();
    if (other.length_ == 0)
        return *this;
    // A string added to itself takes the other branch, where append copies it first: its 0 unit
    // would be overwritten while serving as the end of the source.
    if (&other != this && uint64_t(length_) + other.length_ < cap()) {
        copyUnits(buffer_ + length_, other.buffer_, other.length_ + 1);
        length_ += other.length_;
    } else {
        append(other.buffer_, static_cast<int>(other.length_), false);
    }
    return *this;
}

StrStoreW &StrStoreW::operator+=(std::u16string_view text)
{
    // append reads the first unit before it looks at the count, so an empty view must not reach
    // it. A view cut to nothing below still has its 0 unit to read.
    if (text.empty())
        return *this;
    if (holds(text.data())) {
        std::u16string copy(text);
        return *this += std::u16string_view(copy);
    }
    // Stop at an embedded 0 unit, as a terminated text would.
    size_t zero = text.find(u'\0');
    if (zero != std::u16string_view::npos)
        text = text.substr(0, zero);
    if (text.size() > kMaxUnits)
        throw EOutOfMemoryError(u"StrStoreW::append()");
    append(text.data(), static_cast<int>(text.size()), false);
    return *this;
}

StrStoreW &StrStoreW::appendStore(const StrStoreW *other)
{
    if (other)
        *this += *other;
    return *this;
}

void StrStoreW::appendA(const char *ansiText, int count)
{
    if (!ansiText)
        return;
    // A given count bounds the search for the 0 byte, so the text needs no terminator within it.
    size_t bytes = count < 0 ? std::strlen(ansiText) : strnlen(ansiText, static_cast<size_t>(count));
    std::u16string wide = ansiCut(ansiText, bytes);
    append(wide.c_str(), -1, false);
}

StrStoreW &StrStoreW::operator+=(const char *ansiText)
{
    appendA(ansiText, -1);
    return *this;
}

StrStoreW &StrStoreW::operator<<(int value)
{
    return *this += std::u16string_view(numberText(value));
}

StrStoreW &StrStoreW::appendException(const std::exception &e)
{
    *this += std::u16string_view(exceptionClassName(e));
    *this += u": ";
    *this += std::u16string_view(exceptionMessage(e));
    return *this;
}

// The size counts the 0 unit: 10 gives a length of 9, and 0 changes nothing. Only the first unit
// of fill is used, and it overwrites the old text as well.
void StrStoreW::setStringLength(uint32_t size, const char16_t *fill)
{
    unshare();
    if (size == 0)
        return;
    if (size > kMaxUnits)
        throw EOutOfMemoryError(u"StrStoreW::setStringLength()");
    if (cap() < size) {
        // Clearing starts at the old 0 unit, so the old text survives the growth when no fill is
        // given.
        uint32_t old = buffer_ ? length_ : 0;
        if (!reallocate(size))
            throw EOutOfMemoryError(u"StrStoreW::setStringLength()");
        // Units past the old text stay unspecified for the caller; keep them defined.
        std::memset(buffer_ + old, 0, size_t(size - old) * sizeof(char16_t));
    }
    length_ = size - 1;
    if (fill)
        for (uint32_t i = 0; i < length_; ++i)
            buffer_[i] = *fill;
    buffer_[length_] = 0;
}

bool StrStoreW::load(std::FILE *file, bool limit, bool versioned)
{
    bin::Reader reader(file);
    return load(reader, limit, versioned);
}

// Reads an optional 32-bit version (1 for ANSI bytes, 2 for UTF-16), a 32-bit count and then the
// units. A bad version, or a count over the limit, returns false with the old text kept.
bool StrStoreW::load(bin::Reader &reader, bool limit, bool versioned)
{
    unshare();
    bool wide = true;
    if (versioned) {
        int32_t version;
        if (!reader.readI32(version))
            return false;
        if (version == 1)
            wide = false;
        else if (version != 2)
            return false;
    }
    uint32_t count;
    if (!reader.readU32(count))
        return false;
    if (limit && count > kLoadLimit)
        return false;

    if (!wide) {
        clear();
        if (count == 0) {
            // An empty byte record leaves the string reading as having a block.
            if (!buffer_)
                pointAtNoRoomText();
            return true;
        }
        // A negative result is taken as unknown, and then only the read itself can show a short
        // record.
        long long left = reader.remaining();
        if (left >= 0 && uint64_t(count) > uint64_t(left))
            return false;
        // One byte more than the count, for the 0 byte set after the read.
        char *bytes = static_cast<char *>(mem::allocate(size_t(count) + 1));
        if (!bytes)
            return false;
        bool ok = reader.readBytes(bytes, count);
        if (ok) {
            bytes[count] = 0;
            setStringAndStringLength(bytes, static_cast<int>(count));
        }
        mem::release(bytes);
        return ok;
    }

    if (count == 0) {
        clear();
        return true;
    }
    // A count that the file cannot hold is a short read: fail before allocating for it.
    long long left = reader.remaining();
    // Each unit takes two bytes in the file; the doubling is done in 64 bits so that a large count
    // cannot wrap past the test.
    if (count > kMaxUnits || (left >= 0 && uint64_t(count) * 2 > uint64_t(left))) {
        clear();
        return false;
    }
    if (count + 1 > cap() && !reallocate(count + 1)) {
        releaseBlock();
        initEmpty();
        throw EOutOfMemoryError(u"StrStoreW::load(): string is nullptr");
    }
    // A failed read may have overwritten part of the old text, so the string is emptied rather
    // than left mixed.
    if (!reader.readU16s(buffer_, count)) {
        buffer_[0] = 0;
        length_ = 0;
        return false;
    }
    length_ = count;
    buffer_[count] = 0;
    return true;
}

// Writes the record that load reads, as version 2 when versioned, with the count leaving out the 0
// unit. It stops at the first failed write, so false can leave part of a record in the file.
bool StrStoreW::save(std::FILE *file, const char16_t *text, uint32_t count, bool versioned)
{
    if (versioned && !bin::writeI32(file, 2))
        return false;
    if (!bin::writeU32(file, count))
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!bin::writeU16(file, text[i]))
            return false;
    return true;
}

} // namespace vtl
