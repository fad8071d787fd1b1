// A UTF-16 string for texts that are nearly always short (tag and attribute names, ports,
// numbers): up to 15 units live inside the object, longer texts in an exact-size heap block.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace vtl {

namespace bin {
class Reader;
}

class StrStoreW;

class SmallStrStoreW {
public:
    static constexpr uint32_t kInlineUnits = 15;

    SmallStrStoreW() noexcept : length_(0), buffer_(inline_) { inline_[0] = 0; }
    explicit SmallStrStoreW(int32_t value) noexcept;
    explicit SmallStrStoreW(uint32_t value) noexcept;
    SmallStrStoreW(const SmallStrStoreW &other);
    SmallStrStoreW &operator=(const SmallStrStoreW &other);
    ~SmallStrStoreW();

    // Always a valid NUL-terminated text.
    const char16_t *getString() const noexcept { return buffer_; }
    char16_t *data() noexcept { return buffer_; }
    int length() const noexcept { return static_cast<int>(length_); }
    bool isEmpty() const noexcept { return length_ == 0; }
    std::u16string_view view() const noexcept { return std::u16string_view(buffer_, length_); }
    bool isInline() const noexcept { return buffer_ == inline_; }
    // Unused units of the heap block beyond length + 1; 0 in inline mode.
    uint32_t spare() const noexcept { return isInline() ? 0 : spare_; }
    // Units of text that fit without a new block.
    uint32_t room() const noexcept { return isInline() ? kInlineUnits : length_ + spare_; }

    // Assignment. Counts must be the length of the given text.
    void setString(const char16_t *text);
    void setStringAndStringLength(const char16_t *text, int length);
    // The units start..end, both included.
    void setStringFromTo(const char16_t *start, const char16_t *end);
    void assignChars(const char16_t *text, uint32_t count);
    void clearAndReserve(uint32_t count);
    void shrinkToFit() noexcept;

    // Appending.
    SmallStrStoreW &append(const char16_t *text, uint32_t count);
    SmallStrStoreW &appendChar(char16_t c);
    void appendRepeated(char16_t c, int count);
    SmallStrStoreW &appendCommaSeparated(const SmallStrStoreW &other);
    SmallStrStoreW &appendWithSpace(const StrStoreW &other);

    // Cutting. Mode 0 trims both ends, mode 1 the start only.
    void trimWhitespace(int mode);
    int truncateAtChar(char16_t c) noexcept;
    int removeTrailingChar(char16_t c) noexcept;

    // Reads one binary string record in its UTF-16 form.
    bool load(std::FILE *file, bool limit, bool versioned);
    bool load(bin::Reader &reader, bool limit, bool versioned);
    // A versioned record of at most kInlineUnits units from bytes at hand, left as load leaves
    // it, in one step: the configuration's thousands of names are nearly all such records.
    // False, with nothing read, for any other record or when the bytes are not at hand.
    bool loadShort(bin::Reader &reader) noexcept;

    bool operator==(std::u16string_view other) const noexcept { return view() == other; }
    bool operator==(const SmallStrStoreW &other) const noexcept { return view() == other.view(); }

private:
    void empty() noexcept;
    // Shortens the text to n units, giving the cut units to spare.
    void cutTo(uint32_t n) noexcept;
    void releaseBlock() noexcept;

    uint32_t length_;
    char16_t *buffer_;
    union {
        char16_t inline_[kInlineUnits + 1];
        uint32_t spare_;
    };
};

} // namespace vtl
