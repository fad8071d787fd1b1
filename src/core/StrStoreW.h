// The engine's growable UTF-16 string. Every subsystem keeps its text in it.
//
// Storage: a heap block holding the text and a 0 unit, or no block at all (reads as empty). An
// empty string made without a size (or from an empty text) points at one read-only empty text
// with no room: it acts as a string with a block and takes its first heap block when it grows.
// Appends grow with a slack that rises with the length (half the length for long texts);
// assignments grow exactly; a short text put into a big idle block gives most of the block back. A string may also hold its text in a
// block it does not own (a tree's block store, see placeInBlock): it never frees that block, and
// it moves the text to a heap block of its own before the text outgrows it or leaves the string.
// A block shared by equal texts (placeShared) is never written: any change moves the text out first.
#pragma once

#include "core/CharClass.h"
#include "core/Exception.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace vtl {

namespace bin {
class Reader;
}

class SmallStrStoreW;

// Room that outlives the strings placed in it (a tree's block store): taken in pieces, given
// back only all at once by its owner.
class BlockSource {
public:
    // Room for bytes at the alignment; raises EOutOfMemoryError when there is none.
    virtual void *take(size_t bytes, size_t alignment) = 0;

protected:
    ~BlockSource() = default;
    // The owner calls this when it gives its room back: the shared texts went with it.
    void forgetSharedTexts() noexcept
    {
        sharedSlots_ = nullptr;
        sharedPlaced_ = 0;
    }

private:
    friend class StrStoreW;
    // Recently placed short texts, by a hash of their units; taken from the room itself once a
    // store holds enough texts for sharing to pay (small trees never take it).
    struct SharedSlot {
        const char16_t *text;
        uint32_t length;
    };
    SharedSlot *sharedSlots_ = nullptr;
    uint32_t sharedPlaced_ = 0;
};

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
    // Inline for a size of 0, which items make by the thousand and which takes no block.
    explicit StrStoreW(Capacity capacity)
    {
        if (capacity.units != 0)
            allocateCapacity(capacity.units);
    }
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
    // The text in an exact block taken from the store (see placeIn).
    StrStoreW(BlockSource &store, std::u16string_view text);
    // Units that already lie, with a 0 unit after them, in a block the caller keeps alive for as
    // long as this string uses it: as placeInBlock into a block of exactly their size, without
    // the copy. A length of 0 gives no block; a length must stay below 2^30 - 1.
    struct InPlace {
        char16_t *units;
        uint32_t length;
    };
    explicit StrStoreW(InPlace text) noexcept
        : buffer_(text.length ? text.units : nullptr),
          length_(text.length),
          capacity_(text.length ? (text.length + 1) | kForeignBlock : 0)
    {
    }
    ~StrStoreW();

    // Sets the fields to 0 without freeing or allocating (records filled later).
    void initEmpty() noexcept;
    // The text; a shared empty literal when there is no block, never null.
    const char16_t *getString() const noexcept { return buffer_ ? buffer_ : emptyLiteral(); }
    // Writable text: a shared block is first left for a block of the string's own. An empty
    // string with no room gives the read-only empty text (capacity 0: nothing may be written).
    char16_t *data()
    {
        unshare();
        return buffer_;
    }
    int length() const noexcept { return static_cast<int>(length_); }
    uint32_t capacity() const noexcept { return cap(); }
    // False for a string with no block at all (the read-only empty text counts as a block).
    bool hasBlock() const noexcept { return buffer_ != nullptr; }
    // False while the text lies in a block placed by placeInBlock.
    bool ownsBlock() const noexcept { return !(capacity_ & kForeignBlock); }
    // Puts length units of text (and a 0 unit) into a block of capacity units (at least
    // length + 1, below 2^30) that the caller keeps alive for as long as this string uses it; the block the
    // string owned goes. A null block empties the string without any block.
    void placeInBlock(char16_t *block, uint32_t capacity, const char16_t *text, uint32_t length) noexcept;
    // The text in an exact block taken from the source (none for an empty text).
    void placeIn(BlockSource &store, const char16_t *text, uint32_t length);
    // As placeIn; a short text equal to one placed this way shortly before shares its block.
    void placeShared(BlockSource &store, const char16_t *text, uint32_t length);
    // For a text kept from now on: into the store (sharing an equal short text placed there
    // shortly before) when one is given, else into a block of its size.
    void settle(BlockSource *store);
    // True while the text lies in a block shared with other strings.
    bool sharesBlock() const noexcept { return (capacity_ & kSharedBits) == kSharedBits; }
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
    bool load(bin::Reader &reader, bool limit, bool versioned);
    static bool save(std::FILE *file, const char16_t *text, uint32_t count, bool versioned);
    bool save(std::FILE *file, bool versioned) const { return save(file, getString(), length_, versioned); }

    bool operator==(const StrStoreW &other) const noexcept { return view() == other.view(); }
    bool operator==(std::u16string_view other) const noexcept { return view() == other; }
    bool operator==(const char16_t *other) const noexcept { return view() == std::u16string_view(other ? other : u""); }

    // --- Sub-strings, insertion and replacement
    // Option bits of replace and replaceStartingAt.
    static constexpr flags_t kReplaceFirst = 1;
    static constexpr flags_t kReplaceFirstTwo = 2;
    static constexpr flags_t kReplaceKeepCapacity = 4;

    // Copies count units from start into output (count < 0: to the end); a negative start
    // shifts the window. Line-break mode 1 drops CR and LF, mode 2 turns each break into a space.
    void getSubString(StrStoreW &output, int start, int count, int lineBreakMode) const;
    // The span start..end, both included (end -1: the last unit).
    void getSubStringFromTo(StrStoreW &output, int start, int end) const;
    bool getPrintableSubString(StrStoreW &output, int start, int end) const;
    bool removeNonPrintable();
    // Up to 40 units before index, " [[[ ", count units, " ]]] ", up to 40 units after.
    void getExcerptAround(StrStoreW &output, int index, int count) const;
    // Replaces the text by the span start..end (both included) of another text.
    void setStringFromTo(const char16_t *start, const char16_t *end);
    // Shortens to |n| units: n >= 4 keeps the head and ends with "...", n <= -4 keeps the tail
    // after "...", |n| < 4 just cuts.
    void truncateWithEllipsis(int n);
    bool removeDoubleQuotes();
    // Flag bit 0: only a letter in first place; otherwise the first letter anywhere.
    StrStoreW &capitalize(int flags);
    bool containsChar(char16_t c) const noexcept;

    void insert(const char16_t *text, int index);
    void insertAfterNoCase(const char16_t *text, const char16_t *find);

    int replaceAll(const char16_t *find, const char16_t *replacement);
    int replace(const char16_t *find, const char16_t *replacement, bool caseSensitive, flags_t options);
    int replaceStartingAt(const StrStoreW &find, const StrStoreW &replacement, bool caseSensitive, int startIndex,
                          flags_t options);
    int replaceLastNoCase(const char16_t *find, const char16_t *replacement);
    int replaceChar(char16_t find, char16_t replacement) noexcept;
    // Null for a null source; the source itself when it holds no quotation mark; otherwise this
    // string, holding the source with every quotation mark doubled.
    const StrStoreW *getWithDoubledQuotes(const StrStoreW *source);

    // --- White space, character filters and case-insensitive equality
    // Mode 0: both ends; mode 1: the start only.
    void trimWhitespace(int mode);
    void trim() { trimWhitespace(0); }
    void trimRightWhitespace() noexcept;
    bool trimHtmlWhitespace(int mode);
    bool trimRightHtmlWhitespace() noexcept;
    void trimSpacesAndTabs(int mode);
    StrStoreW &stripAndCollapseHtmlWhitespace();
    // Runs of white space become one space (flag 2: vanish); flag 1 copies quoted parts as they are.
    void collapseWhitespace(flags_t flags);
    bool endsWithSpace() const noexcept;

    bool keepLetters();
    // Flag bit 0 also keeps U+00C0..U+017F.
    bool keepLettersEx(int flags);
    bool keepLettersAndDigits();
    void keepDigits();

    bool matchesNoCase(const char16_t *text) const;
    bool equalsNoCase(const char16_t *text) const noexcept;
    bool equalsNoCase(const char16_t *text, int length) const noexcept;
    bool equalsNoCase(const StrStoreW &other) const;
    // The list ends with an empty text.
    bool isOneOfNoCase(const char16_t *const *list) const;
    bool isInListNoCase(const char16_t *const *list) const { return isOneOfNoCase(list); }

    // --- Escapes, character references and lexical tests
    // Copies the source (unless it is this string) and escapes "&" always, "<" unless flag 2
    // without flag 8, ">" unless flag 2, '"' unless flag 4, "'" with flag 16 and without flag 4
    // ("&#39;", or "&apos;" with flag 32). count gets the number of replacements.
    StrStoreW &setHtmlEscaped(const StrStoreW &source, int *count, flags_t flags);
    // Flag 16 stores a new exact-size copy of the source in the slot (the caller owns it);
    // otherwise the slot's string (if any) receives the copy. Then the selected references
    // become their characters, in one pass: 1 "&amp;", 2 "&lt;", 4 "&gt;", 8 "&quot;".
    static void unescapeHtmlInto(StrStoreW **slot, const StrStoreW &source, flags_t flags);
    // Each unit of the source as "&#<decimal>;" (flag 1: only units above 127).
    StrStoreW &setNumericCharacterReferences(const StrStoreW &source, int *count, flags_t flags);
    // For a quoted literal. Flag 1: BEL as "\a" and quotation marks and "/" left alone.
    void escapeWithBackslashes(flags_t flags);
    // One JSON string literal after optional run-time white space; out may be null (checking
    // only). Error bits: 1 a control unit or the end, 2 a bad escape; end points at the fault
    // or after the closing quote. Flag 1 (or no out) makes unknown escapes errors.
    static bool parseJsonString(StrStoreW *out, const char16_t *text, const char16_t **end, uint8_t *error,
                                flags_t flags);

    // --- Location and date texts

    // --- Code-page conversions and charset names
    // The text in a code page, NUL-terminated. The block lives in `cache` (general heap, owned
    // by the caller, who frees the last one with mem::release); an equal cached text is reused.
    // An empty string gives a shared empty literal and leaves the cache alone.
    const char *getStringA(char *&cache, int codePage) const;
    // As getStringA, for length units of text followed by a 0 unit that belong to no string.
    static const char *textInCodePage(const char16_t *text, uint32_t length, char *&cache, int codePage);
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
    // For writing text files. UTF-8 of count units (-1: measure), lone surrogates as U+FFFD, with
    // a terminating zero byte, into a caller-owned block (mem heap) that is replaced when too
    // small; capacity (null or negative: unknown, and then the old block is not freed) follows
    // its size. Flag 1: the new block is exact. Bytes written, the zero included; -1 for null text.
    static int convertUnicodeToUtf8(const char16_t *text, char *&buffer, int *capacity, int count, uint32_t flags);
    // The bytes of count units in a code page, without terminator, in the same kind of block;
    // their number; -4 for a negative code page, -1 for a null text.
    static int convertWideCharToMultiByte(const char16_t *text, char *&buffer, int codePage, int *capacity, int count,
                                          uint32_t flags);

    // --- Searching and matching
    // Flags (textsearch::kSuffix 2, textsearch::kIgnoreCase 4) as findInTextEx; -1 when the
    // string has no block.
    int find(const char16_t *text, flags_t flags) const noexcept;
    int findLastChar(char16_t c) const noexcept;
    // False for a null suffix, true for an empty one.
    bool endsWith(const char16_t *suffix) const noexcept;
    bool endsWithNoCase(const char16_t *suffix) const noexcept;
    // A trimmed copy of the string (null: empty) equals the text ignoring case; false for null text.
    static bool trimmedEqualsNoCase(const StrStoreW *s, const char16_t *text);
    // Index of this string as a whole entry of a comma-separated list, ignoring case, or -1.
    // Flag 1 must be set; nothing is trimmed.
    int findListItemNoCase(const StrStoreW &list, flags_t flags) const;
    // Flags of matchesWildcard.
    static constexpr flags_t kWildcardCaseSensitive = 1;
    static constexpr flags_t kWildcardWhole = 2;
    // A pattern with a leading and/or trailing "*" (length <= 0: measure); an inner "*" is an
    // ordinary unit. Without a "*" the pattern is a sub-text, or the whole text under kWildcardWhole.
    bool matchesWildcard(const char16_t *pattern, int patternLength, flags_t flags) const noexcept;
    // True when the expression (RegEx option set) matches anywhere; false on any failure.
    bool matchesRegEx(const StrStoreW &pattern, uint32_t options) const noexcept;

    // --- Lookups in constant text lists
    bool isInNameTableNoCase(const char16_t *const *list) const noexcept;
    bool containsAnyNoCase(const char16_t *const *list) const noexcept;

    // --- Number syntax checks and integer parsing
    // The hexadecimal part of a Unicode range (after "U+"); flag 1 allows trailing "?" wildcards.
    bool isUnicodeRangeHex(uint32_t flags) const noexcept;

    // --- Percent-encoding, backslashes, JSON strings and reference extents
    // Decodes "%XX" escapes (and "+" as a space) in place, the bytes taken as UTF-8 and the other
    // units kept. Flags: the kUrl bits below. On failure the string is unchanged and the result 0;
    // otherwise the count (kUrlCountDecoded), 1 (kUrlStrict), or 1 when nothing was decoded and 0
    // when something was.
    int urlDecode(flags_t flags);
    static constexpr flags_t kUrlPlusIsPlain = 0x1;    // "+" is ordinary
    static constexpr flags_t kUrlCountDecoded = 0x2;   // the result is the number decoded
    static constexpr flags_t kUrlStrict = 0x4;         // a "%" without an escape fails (with kUrlBase64Only
                                                       // also a unit above U+00FF)
    static constexpr flags_t kUrlBase64Only = 0x8;     // only base64 bytes and "=" may be decoded
    static constexpr flags_t kUrlWhitespaceToo = 0x10; // with kUrlBase64Only: HTML white space as well
    // The "%" units not followed by two hex digits.
    int countBadPercentEscapes() const noexcept;
    // The UTF-8 bytes of the text, unreserved ones as they are, a space as "+" (kUrlSpaceEscaped:
    // "%20"), the rest as "%XX". A null text empties the string.
    StrStoreW &setUrlEncoded(const char16_t *text, flags_t flags);
    static constexpr flags_t kUrlSpaceEscaped = 0x1;
    // Flag 0: the escapes of getBackslashEscapeChar; otherwise only a doubled backslash and a
    // backslash before an apostrophe.
    void unescapeBackslashes(int flag);
    // A JSON string literal with its quotes; TAB, LF, CR, quotation mark and backslash escaped.
    StrStoreW &appendJsonQuoted(const char16_t *text);

    // --- Kinds of text, white-space tests and base64 syntax
    // White space here is HTML white space. Flags: 1 first unit, 2 last unit, 4 a SPACE
    // anywhere, 8 run-time white space anywhere.
    bool hasWhitespace(flags_t flags) const noexcept;
    // Kinds: 1 first unit, 2 last unit, 3 a SPACE, 4 any, 5 between two other units.
    bool hasWhitespaceOfKind(int kind) const noexcept;
    bool containsHtmlWhitespace() const noexcept;
    bool containsUppercaseAscii() const noexcept;
    bool isPrintableAscii() const noexcept;
    bool hasLinkedFileExtension() const noexcept;
    // 1 when valid base64, else 0. Flag 1 checks the text with its white space removed.
    int checkBase64(class ErrorStoreW *status, flags_t flags) const;
    // Flag 2 says the length counted excludes white space (message wording only).
    int checkBase64Syntax(class ErrorStoreW *status, flags_t flags) const;

    // --- Joining, cutting, ranges and capacity
    StrStoreW &appendWithSpace(const char16_t *text);
    StrStoreW &appendStoreWithSpace(const StrStoreW &other);
    StrStoreW &appendCommaSeparated(const StrStoreW &other);
    StrStoreW &appendUnquoted(const StrStoreW &other);
    void prepend(const char16_t *text);
    void prependWithSpace(const char16_t *text);

    int removeTrailingChar(char16_t c) noexcept;
    int truncateAtChar(char16_t c) noexcept;
    int removeSuffixNoCase(const char16_t *suffix) noexcept;
    int removeSuffixNoCaseN(const char16_t *suffix, int n) noexcept;
    // Cuts before the last "#"; the fragment (with its "#") goes to fragment when given.
    int removeUrlFragment(StrStoreW *fragment);
    // Flags: 2 leading spaces and "|", 4 the first n units, 1 the last n units.
    int removeChars(int n, flags_t flags);
    // Flags: 1 "\" separators, 2 "/" separators.
    int removeLastPathSegment(flags_t flags);
    bool unquote();
    // Deletes start up to, not including, end (end < 0 or past the text: to the end).
    int deleteRange(int start, int end);

    // The source's units start..end, both included (end -1: to the end); source may be this.
    void setSubStringFromTo(const StrStoreW &source, int start, int end);
    // Flag 1 ignores case.
    StrStoreW &getTextBetween(StrStoreW &output, const StrStoreW &startMarker, const StrStoreW &endMarker,
                              flags_t flags) const;

    void reserve(uint32_t units);
    void clearAndReserve(uint32_t units);
    void shrinkToFit() noexcept;

    // --- Built texts
    // Replaces the text by the number in a printf format with one floating-point conversion
    // (flags, width, precision; f, e, g or a). Written in the "C" locale; other directives stay as text.
    StrStoreW &setDoubleFormatted(double value, const char16_t *format);
    // "999 B", "0.98 KB", "1.00 MB", "4.00 GB".
    StrStoreW &setByteSizeText(uint32_t bytes);
    // At least four upper-case hex digits (as "%04X").
    StrStoreW &appendHex4(int32_t value);
    // The system's message for an error number; 0, or -1 with a failure text when it has none.
    int getErrorString(int code);
    // "GetLastError() returned <errno>: \"<message>\"", after "; " when the string is not empty.
    StrStoreW &appendLastErrorText();
    // Option strings: options separated by run-time white space, each a name and at most one
    // value (a word, or a text in double quotes). Names are found ignoring case, anywhere.
    int getValueAfterNoCase(StrStoreW &output, const char16_t *name) const;
    // Flag 1: the option has no value. 2 when removed, 1 when not found.
    int removeOption(const char16_t *name, flags_t flags);
    // 1 or 2 when value and default are both true or both false (nothing written), 3 when written.
    int setOnOffOption(const char16_t *name, bool value, bool defaultValue);

    // --- Colour values

    // --- Link checker helpers
    bool endsWithChar(char16_t c) const noexcept { return length_ != 0 && buffer_[length_ - 1] == c; }

private:
    // The bit of capacity_ that marks a block placed by placeInBlock (counts stay below it).
    static constexpr uint32_t kForeignBlock = 0x80000000u;
    // Beside it on a placed block: the block is shared (placed counts stay below this bit too).
    static constexpr uint32_t kSharedBlock = 0x40000000u;
    static constexpr uint32_t kSharedBits = kForeignBlock | kSharedBlock;
    uint32_t cap() const noexcept { return (capacity_ & kForeignBlock) ? capacity_ & ~kSharedBits : capacity_; }
    // Every change starts here: a shared text moves to a block of the string's own.
    void unshare()
    {
        if (sharesBlock())
            copyOutShared();
    }
    void copyOutShared();
    // Frees the block when the string owns it; the fields are left as they are.
    void releaseBlock() noexcept;
    static const char16_t *emptyLiteral() noexcept { return kNoRoomText; }
    // The text of an empty string with no room; read-only, so a write into it faults at once.
    static const char16_t kNoRoomText[1];
    void pointAtNoRoomText() noexcept
    {
        buffer_ = const_cast<char16_t *>(kNoRoomText);
        length_ = 0;
        capacity_ = 0;
    }
    static uint32_t slackFor(uint32_t length) noexcept;
    // Only a block with room can be written over or freed: the read-only empty text never is.
    bool holds(const char16_t *p) const noexcept { return capacity_ != 0 && p >= buffer_ && p <= buffer_ + length_; }
    // Reallocates the block to exactly newCapacity units (a placed block: into a fresh heap
    // block; the read-only empty text: into a block of at least the default size, which a string
    // made without a size had from the start); false when the heap refuses.
    bool reallocate(uint32_t newCapacity) noexcept;
    // Allocates a fresh block and puts the text in it; raises with failText when refused.
    void allocateWith(const char16_t *text, uint32_t length, uint32_t capacity, const char16_t *failText);
    // An empty text in a fresh block of this many units (not 0).
    void allocateCapacity(size_t units);
    // The short-text rule: a text of at most 126 units going into a block of 2049 or more.
    void unAllocate(uint32_t newLength, const char16_t *text);
    void assignMeasured(const char16_t *text, int length, const char16_t *growFailText, bool nullIsEmpty);

    // The pointer first: the two counts then share one word, and the string takes two.
    char16_t *buffer_ = nullptr;
    uint32_t length_ = 0;
    uint32_t capacity_ = 0;

    friend class StrStoreWAccess;
};

// --- Sub-strings, insertion and replacement (free functions)
// Index of the last occurrence of find in text, or -1; flag 2 compares case-sensitively.
int findLastString(const char16_t *text, const char16_t *find, uint32_t flags) noexcept;

// --- White space, character filters and case-insensitive equality (free functions)
constexpr bool isHtmlWhitespaceChar(char16_t c) noexcept
{
    return cc::isHtmlSpace(c);
}
// True for an empty text, false for null.
bool isAllDigits(const char16_t *text) noexcept;

// --- Escapes, character references and lexical tests (free functions)
// True when the "&" at amp starts no character reference; end then gets the last unit that
// belongs to it (the "&" itself, or the end of a run of letters and digits).
bool isUnescapedAmpersand(const char16_t *amp, const char16_t **end) noexcept;
bool isXmlNameChar(char16_t c) noexcept;
bool isXmlNameStartCharNonAscii(char16_t c) noexcept;
bool isXmlNameFollowedBySpace(const char16_t *text) noexcept;
// Option output bits: 1 a letter "o" counted as 0, 2 a "#" prefix. Flags: 1 stop at the
// first non-digit (no "o"), 2 to the end of the text, 4 "##" prefix required, 8 exactly 6,
// 16 "#" allowed, 32 refuse "o", 64 prefix required, 128 3 or 6 digits, 256 prefix counts as
// present, 512 "#" required.
bool isHexDigitString(const char16_t *text, int *count, uint32_t *options, uint32_t flags) noexcept;
// Case-sensitive; index gets the first entry that prefixes the text, or -1 (untouched for null).
bool findPrefixInList(const char16_t *text, const char16_t *const *list, int *index) noexcept;
// The names the HTML standard also accepts without ";", ended by an empty text.
extern const char16_t *const legacyCharacterReferenceNames[];
// The index of the first of those names that starts text (case-sensitive), or -1.
int legacyReferenceNameAt(std::u16string_view text) noexcept;

// --- Lookups in constant text lists (free functions)
// Lists are arrays of texts ended by an empty text; the first hit wins.
bool isInList(const char16_t *text, const char16_t *const *list) noexcept;
bool isInListNoCase(const char16_t *text, const char16_t *const *list) noexcept;
// This one list ends with a null pointer.
bool isInNullTerminatedListNoCase(const char16_t *text, const char16_t *const *list) noexcept;
int indexInListNoCase(const char16_t *text, const char16_t *const *list) noexcept;
const char16_t *findListEntryNoCase(const char16_t *text, const char16_t *const *list) noexcept;
// count receives the index of the hit, or the number of entries.
bool findInListNoCaseCounting(int *count, const char16_t *text, const char16_t *const *list) noexcept;
bool findPrefixInListNoCase(const char16_t *text, const char16_t *const *list, int *index) noexcept;
bool startsWithAnyNoCase(const char16_t *text, const char16_t *const *list) noexcept;
bool textEndsWithAnyNoCase(const char16_t *text, const char16_t *const *list, int *index) noexcept;
// Flag 1: case-sensitive; flag 2: the index of the first entry found (-1 none, -2 null list),
// otherwise 1 or 0.
int findAnyInText(const char16_t *text, const char16_t *const *list, uint32_t flags) noexcept;

// --- Percent-encoding, backslashes, JSON strings and reference extents (free functions)
// The byte of the escape at text ("%XX" or "+"), 0 when there is none; used gets the units
// consumed after the first one (2 for "%XX").
uint8_t decodePercentEscape(const char16_t *text, int *used) noexcept;
// The unit a backslash escape stands for, 0 when the unit starts none.
char16_t getBackslashEscapeChar(char16_t c) noexcept;
// Options of getCharacterReferenceExtent.
constexpr uint32_t kRefStartAfterAmpersand = 1; // *start is the unit after "&"
constexpr uint32_t kRefNumericWithoutHash = 2;  // "x", "X" or a digit after "&" is numeric
constexpr uint32_t kRefLenientNumeric = 4;      // any run of hex digits, "#", "x", "X"
// The extent of the reference at *start: end gets its last unit (the ";" when there is one),
// length the units from "&" to there. 0, or -1 for a null text.
int getCharacterReferenceExtent(const char16_t *text, const int *start, int *end, int *length, uint32_t flags) noexcept;

// --- Kinds of text, white-space tests and base64 syntax (free functions)
// Kinds: 1 a letter, then ASCII letters, digits and "-"; 3 the same with white space; 4 words
// of that form separated by white space: true when the text does NOT have the form. Kind 2:
// true when the text is all digits (the empty text included). Other kinds: false.
bool isTextOfKind(const char16_t *text, int kind) noexcept;
bool containsLetter(const char16_t *text) noexcept;
// Runs separated by run-time white space.
int countWords(const char16_t *text) noexcept;
constexpr bool isBase64Char(char16_t c) noexcept
{
    return cc::isAlnum(c) || c == u'+' || c == u'/';
}

// --- Built texts (free functions)
// "an" when the first letter of the text is a vowel (a, e, i, o, u), else "a".
const char16_t *getIndefiniteArticle(const char16_t *text) noexcept;
// The word and "s" unless count is 1; empty for a null word.
StrStoreW pluralize(const char16_t *word, int count);
// The stem and "y" for a count of 1, "ies" otherwise; empty for a null stem.
StrStoreW pluralizeY(const char16_t *stem, int count);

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
