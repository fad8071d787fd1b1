// The located wide string: a StrStoreW whose characters remember where they came from in the
// checked document, and the location record that every message carries.
//
// Locations are sparse. startLocation locates character 0; charLocations holds an entry only
// where the text stops following the source one column per character (a new source line, a
// decoded reference, a joint between separately located pieces). Every other character lies
// on the line of the nearest entry before it, one column further per character. A lookup far
// from any entry stores its answer as a new entry, so lookups nearby stay short.
//
// Plain StrStoreW operations change the text alone: after them the entries still refer to the
// old indexes. Only the operations declared here keep text and entries in step.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

class IntStoreW;

// Where a piece of text stands in its source. Lines and columns count from 1, columns in UTF-16
// units (a tab is one column). A field below 1 is unknown; -1 is the value of a field not set.
struct LocationRecord {
    int32_t charLength = -1;
    int32_t lineNum = -1;
    int32_t charNum = -1;

    LocationRecord() noexcept = default;
    LocationRecord(int32_t length, int32_t line, int32_t column) noexcept
        : charLength(length), lineNum(line), charNum(column)
    {
    }
    bool operator==(const LocationRecord &) const noexcept = default;
    // A location whose line is known.
    bool isKnown() const noexcept { return lineNum >= 0; }

    // --- Location and date texts
    // Flag bit 0 of appendText: " at line" instead of " on line".
    static constexpr uint32_t kAtLine = 1;
    // " on line N, column C"; nothing for a negative line, no column unless it is above 0.
    StrStoreW &appendText(StrStoreW &out, uint32_t flags) const;
    // "line:column", whatever their values.
    StrStoreW &appendLineChar(StrStoreW &out) const;
    // Widens the location n columns to the left when it has room for them.
    LocationRecord &extendBack(int32_t n) noexcept;
};

// The location entries of a located string past its first character, in index order. An entry
// costs the same however far it lies from the one before it, so a value over many lines costs
// its lines, not its length.
class LocationTable {
public:
    struct Entry {
        uint32_t index;
        LocationRecord record;
    };

    LocationTable() noexcept = default;
    ~LocationTable();
    // A copy of the other's entries below the limit, the table and its entries carved out of the
    // store. End it with dispose; it moves its entries to the heap before they outgrow the room.
    static LocationTable *makeCopyIn(BlockSource &store, const LocationTable &other, uint32_t limit);
    // Ends a table: in place when it lies in a block store, else deleted.
    static void dispose(LocationTable *table) noexcept;
    bool isInStore() const noexcept { return capacity_ & kInStore; }
    LocationTable(const LocationTable &) = delete;
    LocationTable &operator=(const LocationTable &) = delete;

    // The entry of the index; null when it has none.
    const LocationRecord *at(uint32_t index) const noexcept;
    // Adds the entry of the index, or replaces the one it has.
    void set(uint32_t index, const LocationRecord &record);
    void erase(uint32_t index) noexcept;
    // Drops the entries at or beyond the index.
    void clearFrom(uint32_t index) noexcept;
    void reserve(uint32_t count);
    bool empty() const noexcept { return count_ == 0; }
    uint32_t size() const noexcept { return count_; }
    uint32_t capacity() const noexcept { return capacity_ & kCountMask; }
    // One past the highest index that has an entry; 0 without entries.
    uint32_t slotCount() const noexcept { return count_ == 0 ? 0 : items_[count_ - 1].index + 1; }
    const Entry *begin() const noexcept { return items_; }
    const Entry *end() const noexcept { return items_ + count_; }
    // The first entry whose index is at least the given one.
    const Entry *lowerBound(uint32_t index) const noexcept;
    // The first entry at or after from whose line is not the given one; end() when there is none.
    // Entries mostly come in the order of their lines, and then this is a binary search: a long
    // line's every location would otherwise walk the rest of the line.
    const Entry *firstOfOtherLine(const Entry *from, int32_t line) const noexcept;
    // The other's entries below the limit, copied to size.
    void copyBelow(const LocationTable &other, uint32_t limit);

private:
    // Bits of capacity_ beside the count: the entries lie in a block store; so does the table;
    // an entry's line is below the line of an entry before it.
    static constexpr uint32_t kItemsInStore = 0x80000000u;
    static constexpr uint32_t kInStore = 0x40000000u;
    static constexpr uint32_t kLinesOutOfOrder = 0x20000000u;
    static constexpr uint32_t kCountMask = 0x1fffffffu;
    void releaseItems() noexcept;
    // Sets kLinesOutOfOrder when the entry at the position breaks the order of lines.
    void noteLineOrder(uint32_t at) noexcept;
    // kLinesOutOfOrder for entries copied from a table.
    static uint32_t lineOrderOf(const Entry *items, uint32_t count) noexcept;

    Entry *items_ = nullptr;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
};

class StrStoreEx;

// Owned lists a located string carries along.
struct StrStoreExAttachments {
    PointerArrayManagerT<StrStoreW> *attachedStrings = nullptr; // addressed by index
    PointerArrayManagerT<StrStoreEx> *subStrings = nullptr;

    StrStoreExAttachments() noexcept = default;
    ~StrStoreExAttachments();
    StrStoreExAttachments(const StrStoreExAttachments &) = delete;
    StrStoreExAttachments &operator=(const StrStoreExAttachments &) = delete;
};

class StrStoreEx : public StrStoreW {
public:
    // flags bit 0: startLocation holds the location of character 0.
    static constexpr uint32_t kStartLocationValid = 1;

    // getStringWithLoc options.
    static constexpr uint32_t kTrimEnd = 1;
    static constexpr uint32_t kTrimStart = 2;
    static constexpr uint32_t kHtmlSpace = 4; // white space is the HTML set, not the run-time one

    // replaceDelimitedBlocks options (bit 0 has no effect; callers set it).
    static constexpr uint32_t kSkipEmptyBlock = 2;     // opening directly followed by closing
    static constexpr uint32_t kSkipXmlDeclaration = 4; // opening directly followed by "xml"
    static constexpr uint32_t kNeedExpression = 8;     // a name then '#' or '(' must follow the opening

    // expectChar options.
    static constexpr uint32_t kNoSkipBefore = 1;
    static constexpr uint32_t kNoSkipAfter = 2;

    // getNextLine break kinds.
    static constexpr int32_t kBreakCR = 1;
    static constexpr int32_t kBreakLF = 2;
    static constexpr int32_t kBreakCRLF = 3;

    StrStoreEx();
    StrStoreEx(const StrStoreEx &other);
    // Flag bit 0 (kExactCapacity): the text block gets exactly length + 1 units.
    StrStoreEx(const StrStoreEx *other, flags_t textFlags);
    // The text alone: no locations, no attachments.
    explicit StrStoreEx(const StrStoreW &text);
    // A copy whose text and location entries are carved out of the store, exactly sized
    // (attachments go to the heap); a short text may share its block (placeShared). The store
    // must outlive the string.
    StrStoreEx(const StrStoreEx &other, BlockSource &store);
    StrStoreEx &operator=(const StrStoreEx &other);
    StrStoreEx &moveFrom(StrStoreEx &other) noexcept;
    ~StrStoreEx();

    // Empties the text and drops the location data, cursor and mark; withAttachments also
    // empties the attachment lists (the lists themselves stay).
    void clear(bool withAttachments);
    void shrinkToFit();
    // As StrStoreW::settle; the attachments keep blocks of their own, to their size.
    void settle(BlockSource *store);

    bool hasLocationData() const noexcept { return (flags & kStartLocationValid) || charLocations; }
    // Frees charLocations and forgets startLocation.
    void dropLocations() noexcept;

    // Takes the record over (null removes the entry); index 0 copies it into startLocation.
    void setLocationAt(LocationRecord *record, uint32_t index);
    // The entry of the index, or startLocation for index 0.
    void setLocationAt(const LocationRecord &record, uint32_t index);
    // Appends first..last (both included); the first of them gets the location.
    void appendWithLocation(const char16_t *first, const char16_t *last, const LocationRecord &location);
    // Appends the other's text with its location entries.
    StrStoreEx &append(const StrStoreEx &other);
    // Plain text has no locations: these drop all location data before appending.
    StrStoreEx &append(const StrStoreW &text);
    StrStoreEx &appendChar(char16_t c);
    StrStoreEx &appendInt(int32_t value);
    using StrStoreW::append;

    // Location of the character at the index (the length is allowed: just after the text).
    // Modes: 0 the governing entry's length; 1 to the end of the line run, trailing white
    // space excluded; 2 included; 3 from the first character with a known line; 4 from the
    // first character that is not white space. -1s without location data.
    void getLocation(LocationRecord &out, int index, int mode);
    void getLocation(LocationRecord &out, const char16_t *ptr, int mode);
    // The text without its leading and trailing white space.
    void getLocation(LocationRecord &out);
    void getTrimmedLocation(LocationRecord &out) { getLocation(out); }
    void getStartLocation(LocationRecord &out);

    void setAttachedString(uint32_t index, const StrStoreW *text);
    const char16_t *getAttachedString(uint32_t index) const noexcept;
    // The owned lists; null until a list is attached.
    StrStoreExAttachments *attachments() const noexcept;
    bool hasAttachments() const noexcept { return flags & kHasAttachments; }
    StrStoreExAttachments &ensureAttachments();

    // --- Located ranges and block replacement
    // Fills dest (which may be this string) with start..end (both included; null: the first or
    // last unit) and the locations those units have here.
    void getStringWithLoc(StrStoreEx &dest, const char16_t *start, const char16_t *end, uint32_t options);
    // Replaces every block from an opening to the next closing delimiter by the replacement,
    // keeping the locations of the rest; the number of blocks replaced. Lengths -1: measure.
    int replaceDelimitedBlocks(const char16_t *open, int openLength, const char16_t *close, int closeLength,
                               const char16_t *replacement, int replacementLength, uint32_t options);

    // --- Read cursor
    bool skipWhitespace() noexcept;
    bool nextNonSpaceIs(char16_t c) const noexcept;
    bool skipSpacesToChar(char16_t c) noexcept { return expectChar(c, 0); }
    bool expectChar(char16_t c, uint32_t options) noexcept;
    bool restIsBlank() const noexcept;
    bool restIsHtmlSpace() const noexcept;
    bool skipToNextLine();
    // The line at the cursor without its break; the cursor moves behind the break. kind (when
    // given) receives the break kind; a last line without a break leaves it alone.
    bool getNextLine(StrStoreW &dest, int32_t *kind);

    // --- Integer-list text form
    bool setIntListText(const IntStoreW &list);

    // Fields. startLocation is meaningful only while flags has kStartLocationValid.
    LocationRecord startLocation;
    // Beside the location, which leaves half a word over: trees hold one located string per text.
    // Bit 31 is the string's own; callers set and test only the bits above.
    uint32_t flags = 0;
    // The entries of characters 1 and on.
    LocationTable *charLocations = nullptr;
    // A second position kept beside the cursor for callers; nothing here reads it.
    int32_t mark = 0;
    // Read position, 0 to the length.
    uint32_t cursor = 0;

    // A string with no block until text goes in, which then gets a block of its size: for
    // fields of records made by the hundred thousand.
    static StrStoreEx unallocated() { return StrStoreEx(Capacity{0}); }

protected:
    // A string with no block, for the kinds that are made in numbers and often stay empty.
    explicit StrStoreEx(Capacity capacity) : StrStoreW(capacity) {}

private:
    // flags bit: the string has attachments. They are rare (records of programs and profiles),
    // so they are kept in a table beside the strings, found by address, and no located string
    // pays a pointer for them.
    static constexpr uint32_t kHasAttachments = 0x80000000u;

    // The entry of character k: startLocation for 0, else one of charLocations; null if none.
    const LocationRecord *entryAt(uint32_t k) const noexcept;
    LocationTable &ensureLocations();
    // Takes the attachments over (null: none), the string's old ones already gone.
    void setAttachments(StrStoreExAttachments *owned);
    // Gives the attachments up without freeing them.
    StrStoreExAttachments *detachAttachments() noexcept;
    // Copies locations and attachments of other (text, cursor and mark aside).
    void copyLocationsFrom(const StrStoreEx &other);
    void copyAttachmentsFrom(const StrStoreEx &other);
    void freeAttachments() noexcept;
    void releaseAll() noexcept;

    // The unguarded lookups; index at most the length.
    void locate(LocationRecord &out, uint32_t index, int mode);
    void locateOnLine(LocationRecord &out, uint32_t index, int mode);
    void locateFromKnownLine(LocationRecord &out, uint32_t index);
    void cutInPlace(const char16_t *start, const char16_t *end);
    void copyRangeTo(StrStoreEx &dest, const char16_t *start, const char16_t *end);
    uint32_t cursorIndex() const noexcept { return cursor < uint32_t(length()) ? cursor : uint32_t(length()); }
};

// Appends "ptr:" and the pointer's value in decimal, or "ptr:nullptr".
StrStoreW &appendPointerText(StrStoreW &out, const void *ptr);

} // namespace vtl
