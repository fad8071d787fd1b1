/*
 * Implements a UTF-16 string that holds short text inside the object and longer text in a heap
 * block it owns. buffer_ points at whichever is in use; for a block, length_ + spare_ + 1 is its
 * size in units, so a change of length within it must move spare_ the other way. The setters end
 * in assignChars or cutTo, the appends in append or appendChar, and each leaves a terminator
 * behind the text. A replacement block is obtained before the old one is given up, so a refused
 * allocation leaves the string as that step found it.
 */
#include "core/SmallStrStoreW.h"

#include "core/BinaryIO.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/Memory.h"
#include "core/StrStoreW.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace vtl {

namespace {

// The class keeps no failure state: a refused block raises like the wide string does.
char16_t *newBlock(uint64_t units, const char16_t *failText)
{
    // units includes the terminator. The 32-bit bound also keeps length_ and spare_, which callers
    // derive from it, from wrapping.
    void *block = units <= UINT32_MAX ? mem::allocate(size_t(units) * sizeof(char16_t)) : nullptr;
    if (!block)
        throw EOutOfMemoryError(failText);
    return static_cast<char16_t *>(block);
}

void copyUnits(char16_t *to, const char16_t *from, uint32_t n) noexcept
{
    // Ranges may overlap, since callers pass text from their own buffer; a count of 0 never
    // touches the pointers.
    if (n)
        std::memmove(to, from, size_t(n) * sizeof(char16_t));
}

template <typename T>
uint32_t formatInto(char16_t *to, T value) noexcept
{
    // The longest value, -2147483648, takes 11 characters. to_chars writes no terminator, so one
    // is added after widening; the target needs room for 12 units.
    char digits[12];
    auto r = std::to_chars(digits, digits + sizeof digits, value);
    uint32_t n = static_cast<uint32_t>(r.ptr - digits);
    for (uint32_t i = 0; i < n; ++i)
        to[i] = static_cast<char16_t>(digits[i]);
    to[n] = 0;
    return n;
}

} // namespace

SmallStrStoreW::SmallStrStoreW(int32_t value) noexcept : buffer_(inline_)
{
    length_ = formatInto(inline_, value);
}

SmallStrStoreW::SmallStrStoreW(uint32_t value) noexcept : buffer_(inline_)
{
    length_ = formatInto(inline_, value);
}

SmallStrStoreW::SmallStrStoreW(const SmallStrStoreW &other) : length_(other.length_), buffer_(inline_)
{
    if (other.isInline()) {
        copyUnits(inline_, other.inline_, length_ + 1);
        return;
    }
    // The copy gets a block of exactly its length, whatever spare room the source had.
    buffer_ = newBlock(uint64_t(length_) + 1, u"SmallStrStoreW::SmallStrStoreW(const SmallStrStoreW &)");
    copyUnits(buffer_, other.buffer_, length_ + 1);
    spare_ = 0;
}

SmallStrStoreW &SmallStrStoreW::operator=(const SmallStrStoreW &other)
{
    if (&other == this)
        return *this;
    // Remembered before buffer_ is redirected, because isInline() could no longer tell afterwards
    // that a block has to be released.
    char16_t *old = isInline() ? nullptr : buffer_;
    if (other.isInline()) {
        copyUnits(inline_, other.inline_, other.length_ + 1);
        buffer_ = inline_;
    } else {
        // newBlock may throw, so nothing of this string is changed until it has returned.
        char16_t *block = newBlock(uint64_t(other.length_) + 1, u"SmallStrStoreW::operator=()");
        copyUnits(block, other.buffer_, other.length_ + 1);
        buffer_ = block;
        spare_ = 0;
    }
    length_ = other.length_;
    mem::release(old);
    return *this;
}

SmallStrStoreW::~SmallStrStoreW()
{
    releaseBlock();
}

void SmallStrStoreW::releaseBlock() noexcept
{
    if (!isInline())
        mem::release(buffer_);
}

void SmallStrStoreW::empty() noexcept
{
    if (length_ == 0)
        return;
    cutTo(0);
}

// n must not exceed length_. A block is kept and the units cut off become spare: length 10, spare
// 2 cut to 4 gives spare 8.
void SmallStrStoreW::cutTo(uint32_t n) noexcept
{
    if (!isInline())
        spare_ += length_ - n;
    length_ = n;
    buffer_[n] = 0;
}

void SmallStrStoreW::assignChars(const char16_t *text, uint32_t count)
{
    if (count > room()) {
        char16_t *block = newBlock(uint64_t(count) + 1, u"SmallStrStoreW::assignChars()");
        // Copied before releaseBlock(), as the text may be a part of this very string.
        copyUnits(block, text, count);
        block[count] = 0;
        releaseBlock();
        buffer_ = block;
        spare_ = 0;
    } else {
        copyUnits(buffer_, text, count);
        buffer_[count] = 0;
        // The unsigned difference may wrap, and the sum still comes out right: length 5, spare 4
        // and count 8 give spare 1, with the capacity still 9.
        if (!isInline())
            spare_ += length_ - count;
    }
    length_ = count;
}

void SmallStrStoreW::setString(const char16_t *text)
{
    if (!text || !*text) {
        empty();
        return;
    }
    assignChars(text, wideLength(text));
}

void SmallStrStoreW::setStringAndStringLength(const char16_t *text, int length)
{
    if (!text) {
        empty();
        return;
    }
    // A negative length means the text is terminated and gets measured; otherwise exactly length
    // units are taken, without looking for a terminator.
    assignChars(text, length < 0 ? wideLength(text) : static_cast<uint32_t>(length));
}

void SmallStrStoreW::setStringFromTo(const char16_t *start, const char16_t *end)
{
    if (!start || (end && end < start)) {
        empty();
        return;
    }
    // A null end leaves the string as it is, unlike a null start or an end before the start, which
    // empty it.
    if (!end)
        return;
    // end is the last character taken, not one past it: start == end gives a string of one
    // character.
    assignChars(start, static_cast<uint32_t>(end - start + 1));
}

// Leaves an empty string with room for at least count units. Text that lies in this string is
// lost, so it cannot be the source of what is written next.
void SmallStrStoreW::clearAndReserve(uint32_t count)
{
    if (count <= kInlineUnits) {
        releaseBlock();
        buffer_ = inline_;
    } else if (count > room()) {
        char16_t *block = newBlock(uint64_t(count) + 1, u"SmallStrStoreW::clearAndReserve()");
        releaseBlock();
        buffer_ = block;
        spare_ = count;
    } else {
        // The block is large enough and stays; its old text turns into spare room.
        spare_ += length_;
    }
    length_ = 0;
    buffer_[0] = 0;
}

void SmallStrStoreW::shrinkToFit() noexcept
{
    if (isInline())
        return;
    // Text that fits goes back into the object, which needs no allocation and so cannot fail.
    if (length_ <= kInlineUnits) {
        char16_t *block = buffer_;
        copyUnits(inline_, block, length_ + 1);
        buffer_ = inline_;
        mem::release(block);
        return;
    }
    if (spare_ == 0)
        return;
    auto *block = static_cast<char16_t *>(mem::allocate((size_t(length_) + 1) * sizeof(char16_t)));
    if (!block)
        return; // the string stays as it was
    copyUnits(block, buffer_, length_ + 1);
    mem::release(buffer_);
    buffer_ = block;
    spare_ = 0;
}

SmallStrStoreW &SmallStrStoreW::append(const char16_t *text, uint32_t count)
{
    if (count == 0)
        return *this;
    // Summed in 64 bits so that an overflowing length reaches newBlock as too large and raises
    // instead of wrapping.
    uint64_t total = uint64_t(length_) + count;
    if (total > room()) {
        // The old block is released only after the copy: the text may lie inside it.
        char16_t *block = newBlock(total + 1, u"SmallStrStoreW::append()");
        copyUnits(block, buffer_, length_);
        copyUnits(block + length_, text, count);
        block[total] = 0;
        releaseBlock();
        buffer_ = block;
        spare_ = 0;
    } else {
        copyUnits(buffer_ + length_, text, count);
        buffer_[total] = 0;
        if (!isInline())
            spare_ -= count;
    }
    length_ = static_cast<uint32_t>(total);
    return *this;
}

SmallStrStoreW &SmallStrStoreW::appendChar(char16_t c)
{
    if (isInline()) {
        if (length_ == kInlineUnits) {
            // 31 units are the 15 already held, 15 spare and the terminator; the new character
            // then takes one of the spare ones.
            char16_t *block = newBlock(31, u"SmallStrStoreW::appendChar()");
            copyUnits(block, inline_, length_);
            buffer_ = block;
            spare_ = 15;
        }
    } else if (spare_ == 0) {
        // Doubling keeps long runs of single appends cheap.
        char16_t *block = newBlock(2 * uint64_t(length_) + 2, u"SmallStrStoreW::appendChar()");
        copyUnits(block, buffer_, length_);
        mem::release(buffer_);
        buffer_ = block;
        // At length 30 the block has 62 units: 30 kept, 31 spare and the terminator. The append
        // below leaves length 31 and spare 30.
        spare_ = length_ + 1;
    }
    if (!isInline())
        --spare_;
    buffer_[length_++] = c;
    buffer_[length_] = 0;
    return *this;
}

// A count of zero or less appends nothing.
void SmallStrStoreW::appendRepeated(char16_t c, int count)
{
    for (int i = 0; i < count; ++i)
        appendChar(c);
}

SmallStrStoreW &SmallStrStoreW::appendCommaSeparated(const SmallStrStoreW &other)
{
    if (other.length_ == 0)
        return *this;
    // The separator would change the source before it is read: "a" appended to itself would become
    // "a, a, " instead of "a, a".
    if (&other == this) {
        SmallStrStoreW copy(other);
        return appendCommaSeparated(copy);
    }
    // No separator is put in front of the first entry or after text that already ends in one: "a,
    // " and "b" give "a, b".
    if (length_ != 0 && (length_ == 1 || !view().ends_with(u", ")))
        append(u", ", 2);
    return append(other.buffer_, other.length_);
}

SmallStrStoreW &SmallStrStoreW::appendWithSpace(const StrStoreW &other)
{
    if (other.isEmpty())
        return *this;
    // Only a plain space counts as a separator already present; after a tab a space is still
    // added.
    if (length_ != 0 && buffer_[length_ - 1] != u' ')
        appendChar(u' ');
    return append(other.getString(), static_cast<uint32_t>(other.length()));
}

// Mode 0 trims both ends, any other mode only the start.
void SmallStrStoreW::trimWhitespace(int mode)
{
    if (length_ == 0)
        return;
    const char16_t *p = buffer_;
    const char16_t *end = buffer_ + length_;
    while (p < end && cc::isSpace(*p))
        ++p;
    if (mode == 1 && p == buffer_)
        return;
    const char16_t *q = end - 1;
    // Stops at p, so q never runs below the first kept character, even when the whole text is
    // whitespace.
    if (mode == 0)
        while (q > p && cc::isSpace(*q))
            --q;
    bool leading = p != buffer_;
    bool trailing = q != end - 1;
    if (!leading && !trailing)
        return;
    // Nothing but whitespace: p ran to the end, and no range from p to q is left to copy.
    if (p == end) {
        empty();
        return;
    }
    if (leading) {
        SmallStrStoreW kept;
        // The kept part is copied out first and then taken over: for "  ab " p is at index 2, q at
        // 3, and kept holds "ab".
        kept.setStringFromTo(p, q);
        char16_t *old = isInline() ? nullptr : buffer_;
        if (kept.isInline()) {
            copyUnits(inline_, kept.inline_, kept.length_ + 1);
            buffer_ = inline_;
        } else {
            buffer_ = kept.buffer_;
            spare_ = kept.spare_;
            // The block now belongs to this string; pointing kept at its inline buffer stops its
            // destructor from releasing it.
            kept.buffer_ = kept.inline_;
        }
        length_ = kept.length_;
        mem::release(old);
        return;
    }
    cutTo(static_cast<uint32_t>(q - buffer_ + 1));
}

int SmallStrStoreW::truncateAtChar(char16_t c) noexcept
{
    // Searching for the terminator finds the end: nothing is cut and the length is returned.
    // Otherwise the result is the index of the cut, or -1 if c does not occur.
    if (c == 0)
        return static_cast<int>(length_);
    for (uint32_t i = 0; i < length_; ++i) {
        if (buffer_[i] == c) {
            cutTo(i);
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SmallStrStoreW::removeTrailingChar(char16_t c) noexcept
{
    if (length_ == 0 || buffer_[length_ - 1] != c)
        return 0;
    cutTo(length_ - 1);
    return 1;
}

bool SmallStrStoreW::load(std::FILE *file, bool limit, bool versioned)
{
    bin::Reader reader(file);
    return load(reader, limit, versioned);
}

// Handles a short string directly from the reader's memory. On false neither the reader nor the
// string has changed, so the caller can still use load().
bool SmallStrStoreW::loadShort(bin::Reader &reader) noexcept
{
    const unsigned char *at = reader.position();
    const long long left = reader.remaining();
    if (!at || left < 8)
        return false;
    const uint32_t count = bin::wordAt(at + 4);
    // The layout is version, count, then the units: a count of 3 needs 8 + 6 = 14 bytes remaining.
    if (bin::wordAt(at) != 2 || count > kInlineUnits || 2 * count > uint64_t(left - 8))
        return false;
    if (count == 0) {
        empty();
    } else {
        releaseBlock();
        buffer_ = inline_;
        // The file's units are little-endian.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(inline_, at + 8, 2 * count);
        } else {
            for (uint32_t i = 0; i < count; ++i)
                inline_[i] = char16_t(at[8 + 2 * i] | at[9 + 2 * i] << 8);
        }
        length_ = count;
        inline_[count] = 0;
    }
    reader.skip(8 + 2 * count);
    return true;
}

bool SmallStrStoreW::load(bin::Reader &reader, bool limit, bool versioned)
{
    uint32_t version = 2;
    uint32_t count;
    // Without a version in the data it stays 2 and only the count is read. If the two words cannot
    // be taken as a pair, they are read one by one.
    if (!versioned || !reader.takeU32Pair(version, count)) {
        if ((versioned && !reader.readU32(version)) || version != 2 || !reader.readU32(count))
            return false;
    } else if (version != 2) {
        return false;
    }
    if (limit && count > StrStoreW::kLoadLimit)
        return false;
    if (count == 0) {
        empty();
        return true;
    }
    // A count the file cannot hold is a short read: refuse it before reserving room for it.
    long long left = reader.remaining();
    // A negative remainder is not compared; the read below then decides whether the units are
    // there.
    if (left >= 0 && uint64_t(count) * 2 > uint64_t(left)) {
        empty();
        return false;
    }
    clearAndReserve(count);
    if (!reader.readU16s(buffer_, count)) {
        // length_ is still 0 from clearAndReserve, so a failed read leaves an empty string,
        // whatever units were already written.
        buffer_[0] = 0;
        return false;
    }
    length_ = count;
    // clearAndReserve counted the whole block as spare; the units read are now taken off.
    if (!isInline())
        spare_ -= count;
    buffer_[count] = 0;
    return true;
}

} // namespace vtl
