// The engine's growable UTF-16 string. Every subsystem keeps its text in it.
//
// Storage: a heap block holding the text and a 0 unit, or no block at all (reads as empty).
// Appends grow with a slack that rises with the length; assignments grow exactly; a short text
// put into a big idle block gives most of the block back.
#pragma once

#include "core/Exception.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace vtl {

class SmallStrStoreW;

class StrStoreW {
public:
    using flags_t = uint32_t;
    // Constructor option: allocate exactly length + 1 units instead of at least 32.
    static constexpr flags_t kExactCapacity = 1;
    // Longest count that the binary record accepts under the limit flag.
    static constexpr uint32_t kLoadLimit = 500000;

    // An empty string with room for `units` units (0: no block until first used).
    struct Capacity {
        size_t units;
    };

    StrStoreW();
    explicit StrStoreW(Capacity capacity);
    StrStoreW(size_t capacity, const char16_t *text);
    explicit StrStoreW(const char16_t *text);
    StrStoreW(const char16_t *text, flags_t flags);
    StrStoreW(const char16_t *start, const char16_t *end, flags_t flags);
    explicit StrStoreW(const char *ansiText);
    explicit StrStoreW(double value);
    explicit StrStoreW(int32_t value);
    explicit StrStoreW(uint32_t value);
    StrStoreW(const StrStoreW &other);
    StrStoreW(const StrStoreW *other, flags_t flags);
    StrStoreW(StrStoreW &other);
    explicit StrStoreW(const StrStoreW *other);
    StrStoreW(StrStoreW &&other) noexcept;
    explicit StrStoreW(const std::u16string &text);
    explicit StrStoreW(std::u16string_view text);
    ~StrStoreW();

    // Sets the fields to 0 without freeing or allocating (records filled later).
    void initEmpty() noexcept;
    // The text; a shared empty literal when there is no block, never null.
    const char16_t *getString() const noexcept { return buffer_ ? buffer_ : emptyLiteral(); }
    char16_t *data() noexcept { return buffer_; }
    int length() const noexcept { return static_cast<int>(length_); }
    uint32_t capacity() const noexcept { return capacity_; }
    bool isNotEmpty() const noexcept { return length_ != 0; }
    bool isEmpty() const noexcept { return length_ == 0; }
    StrStoreW &clear() noexcept;
    std::u16string_view view() const noexcept { return std::u16string_view(getString(), length_); }
    std::u16string toU16() const { return std::u16string(view()); }
    char16_t operator[](int index) const noexcept { return buffer_[index]; }

    // Assignment.
    void setString(const char16_t *text);
    void setStringAndStringLength(const char16_t *text, int length);
    void setStringAndStringLength(const char *ansiText, int length);
    StrStoreW &operator=(const StrStoreW &other);
    StrStoreW &setStore(const StrStoreW &other) { return *this = other; }
    StrStoreW &operator=(const char16_t *text);
    StrStoreW &operator=(const std::u16string &text);
    StrStoreW &operator=(std::u16string_view text);
    StrStoreW &operator=(StrStoreW &&other) noexcept;

    // Appending.
    void append(const char16_t *text, int count, bool dropTrailingZeros);
    StrStoreW &appendText(const char16_t *text);
    StrStoreW &appendN(const char16_t *text, int count);
    StrStoreW &appendChar(char16_t c);
    StrStoreW &operator+=(const StrStoreW &other);
    StrStoreW &operator<<(const StrStoreW &other) { return *this += other; }
    StrStoreW &appendStore(const StrStoreW *other);
    void appendA(const char *ansiText, int count);
    StrStoreW &operator+=(const char *ansiText);
    StrStoreW &operator+=(const char16_t *text) { return appendText(text); }
    StrStoreW &operator+=(std::u16string_view text);
    StrStoreW &operator+=(char16_t c) { return appendChar(c); }
    StrStoreW &operator<<(int value);
    StrStoreW &operator<<(const char16_t *text) { return appendText(text); }
    StrStoreW &operator<<(std::u16string_view text) { return *this += text; }
    StrStoreW &operator<<(char16_t c) { return appendChar(c); }
    // Appends "<class name>: <message>".
    StrStoreW &appendException(const std::exception &e);

    // Resizing and the binary record.
    void setStringLength(uint32_t size, const char16_t *fill);
    bool load(std::FILE *file, bool limit, bool versioned);
    static bool save(std::FILE *file, const char16_t *text, uint32_t count, bool versioned);
    bool save(std::FILE *file, bool versioned) const { return save(file, getString(), length_, versioned); }

    bool operator==(const StrStoreW &other) const noexcept { return view() == other.view(); }
    bool operator==(std::u16string_view other) const noexcept { return view() == other; }
    bool operator==(const char16_t *other) const noexcept { return view() == std::u16string_view(other ? other : u""); }

    // --- Sub-strings, insertion and replacement

    // --- White space, character filters and case-insensitive equality

    // --- Escapes, character references and lexical tests

    // --- Location and date texts

    // --- Code-page conversions and charset names
    // The text in a code page, NUL-terminated. The block lives in `cache` (general heap, owned
    // by the caller, who frees the last one with mem::release); an equal cached text is reused.
    // An empty string gives a shared empty literal and leaves the cache alone.
    const char *getStringA(char *&cache, int codePage) const;
    // The bytes start..end (inclusive; null end: up to the 0 byte) from the ANSI code page.
    void setStringFromToA(const char *start, const char *end);
    // Takes over a heap block (from mem::allocate) of length + 1 units; null empties the string.
    void adoptBuffer(char16_t *block, uint32_t length);
    // Flags: 1 append, 2 the caller has handled a UTF-8 byte-order mark. The new length, 0 for
    // empty input, -1 when the bytes cannot be decoded.
    int64_t setStringFromCodePage(const void *bytes, uint64_t count, int codePage, uint32_t flags);
    int64_t setStringFromUtf8(const void *bytes, uint64_t count, uint32_t flags);
    // The charset name after "charset=" in a content type; empty when there is none.
    StrStoreW &setCharsetFromContentType(const char16_t *text);

    // --- Searching and matching

    // --- Lookups in constant text lists

    // --- Number syntax checks and integer parsing
    // The hexadecimal part of a Unicode range (after "U+"); flag 1 allows trailing "?" wildcards.
    bool isUnicodeRangeHex(uint32_t flags) const noexcept;

    // --- Percent-encoding, backslashes, JSON strings and reference extents

    // --- Kinds of text, white-space tests and base64 syntax

    // --- Joining, cutting, ranges and capacity

    // --- Built texts

    // --- Colour values

    // --- Link checker helpers
    bool endsWithChar(char16_t c) const noexcept { return length_ != 0 && buffer_[length_ - 1] == c; }

private:
    static const char16_t *emptyLiteral() noexcept { return u""; }
    static uint32_t slackFor(uint32_t length) noexcept;
    bool holds(const char16_t *p) const noexcept { return buffer_ && p >= buffer_ && p <= buffer_ + length_; }
    // Reallocates the block to exactly newCapacity units; false when the heap refuses.
    bool reallocate(uint32_t newCapacity) noexcept;
    // Allocates a fresh block and puts the text in it; raises with failText when refused.
    void allocateWith(const char16_t *text, uint32_t length, uint32_t capacity, const char16_t *failText);
    // The short-text rule: a text of at most 126 units going into a block of 2049 or more.
    void unAllocate(uint32_t newLength, const char16_t *text);
    void assignMeasured(const char16_t *text, int length, const char16_t *growFailText, bool nullIsEmpty);

    uint32_t length_ = 0;
    char16_t *buffer_ = nullptr;
    uint32_t capacity_ = 0;

    friend class StrStoreWAccess;
};

// Length of a NUL-terminated wide text; 0 for null.
inline uint32_t wideLength(const char16_t *text) noexcept
{
    if (!text)
        return 0;
    const char16_t *p = text;
    while (*p)
        ++p;
    return static_cast<uint32_t>(p - text);
}

} // namespace vtl
