// The engine's list of strings, and the shared string pools built on it.
//
// Every entry goes in through add(), whose option bits decide position, uniqueness, case,
// empty texts, trimming and the removal of earlier equal entries. A pool pairs a list with a
// mutex: a process-wide set of interned texts whose entries are never changed or removed while
// the engine runs, so callers may keep the pointers they get and read them without the lock.
#pragma once

#include "core/IntStoreW.h"
#include "core/PointerArrayManagerT.h"
#include "core/StrStoreW.h"

#include <cstdint>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace vtl {

// One entry. The text comes first: pool users read an entry through a StrStoreW pointer.
struct StringArrayItem {
    StrStoreW text;
    // An integer list that callers may attach; owned.
    IntStoreW *numbers = nullptr;

    explicit StringArrayItem(StrStoreW &&value) noexcept : text(std::move(value)) {}
    // The text with an exact capacity, the integer list copied when there is one.
    StringArrayItem(const StringArrayItem &other);
    StringArrayItem &operator=(const StringArrayItem &) = delete;
    ~StringArrayItem() { delete numbers; }
};

struct SharedStringPool;

class StringArrayStore : public PointerArrayManagerT<StringArrayItem> {
public:
    // Options of add().
    static constexpr uint32_t kRemoveEqual = 0x2;      // then remove every other equal entry
    static constexpr uint32_t kCaseSensitive = 0x4;    // for kUnique and kRemoveEqual
    static constexpr uint32_t kCompareToParen = 0x8;   // kRemoveEqual compares up to the first "("
    static constexpr uint32_t kTakeOverText = 0x10;    // kRemoveEqual keeps the removed entry's text
    static constexpr uint32_t kAppend = 0x20;          // at the end, else at the front
    static constexpr uint32_t kNoMaximum = 0x40;       // maximumCount is not applied
    static constexpr uint32_t kUnique = 0x80;          // nothing is added when an equal text is present
    static constexpr uint32_t kEmptyIsSuccess = 0x100; // a skipped empty text returns true
    static constexpr uint32_t kAcceptEmpty = 0x200;
    static constexpr uint32_t kTrim = 0x400;
    static constexpr uint32_t kTakeBuffer = 0x800; // kind 2: the entry takes the string's block
    static constexpr uint32_t kCollapseSpace = 0x1000;

    // Options of contains().
    static constexpr uint32_t kContainsCaseSensitive = 0x1;
    static constexpr uint32_t kContainsSubstring = 0x2; // an entry found inside the text matches
    static constexpr uint32_t kContainsIndex = 0x4;     // the index of the hit (-1 none), else 1/0

    // Kinds of the text given to add().
    static constexpr int kWideText = 1;
    static constexpr int kStore = 2;

    explicit StringArrayStore(int32_t maximum = -1) noexcept : maximumCount(maximum) {}
    // Copies the entries and takes over maximumCount.
    StringArrayStore(const StringArrayStore &other);
    StringArrayStore &operator=(const StringArrayStore &) = delete;

    // The empty string that stands in for null slots.
    static const StrStoreW &sharedEmpty() noexcept;

    // Adds a text of the given kind (a NUL-terminated wide text or a StrStoreW). Under
    // kTakeBuffer the StrStoreW is left empty without a block, so it must be one the caller may
    // change. `index` (may be null) receives the position it was inserted at, or -1. True when
    // an entry was added; a null text, a skipped empty text, a unique text already present and
    // a failed cut to maximumCount give false. Another kind raises Exception "2015123100".
    bool add(const void *text, int kind, int32_t *index, uint32_t options);
    bool add(const char16_t *text, uint32_t options) { return add(text, kWideText, nullptr, options); }
    // Copies the string; kTakeBuffer is ignored.
    bool add(const StrStoreW &text, uint32_t options) { return add(&text, kStore, nullptr, options & ~kTakeBuffer); }
    bool add(StrStoreW &text, uint32_t options) { return add(&text, kStore, nullptr, options); }

    // Without a hit: 0, or -1 under kContainsIndex. Null slots are skipped.
    int contains(const char16_t *text, uint32_t options) const;
    int contains(const StrStoreW &text, uint32_t options) const { return contains(text.getString(), options); }

    // Every string of the other array appended (null slots and empty strings add nothing).
    StringArrayStore &appendStrings(const PointerArrayManagerT<StrStoreW> &other);
    // Prefix + each text of the other store (a null slot counts as empty), appended.
    void addPrefixed(const StringArrayStore &other, const StrStoreW &prefix);
    // The texts before the first empty one, appended.
    void addList(const char16_t *const *list);
    // The texts at the indexes of a list ended by -1; option 1: the indexes count from 1.
    void addSelected(const char16_t *const *table, const int32_t *indexes, uint32_t options);
    // The texts from the start index on, up to the first empty text; option 1: up to the first
    // null pointer instead (empty texts then add nothing).
    void addFromTable(const char16_t *const *table, int start, uint32_t options);

    int countEqualNoCase(const char16_t *text) const noexcept;
    // The entries taken as wildcard patterns (StrStoreW::matchesWildcard, no flags), in order;
    // `index` (may be null) receives the first hit, or -1.
    bool matchesAnyPattern(const StrStoreW &text, int32_t *index) const noexcept;
    // Clears the output, then puts into it (unique, at the front) every text that occurs again
    // later in this store. The output must be another store.
    void collectDuplicates(StringArrayStore &output, bool caseSensitive) const;
    // Keeps the first of each group of equal texts, in order; returns the number deleted.
    int removeDuplicates(bool caseSensitive);

    using PointerArrayManagerT<StringArrayItem>::copyFrom;
    // copyFrom with the entry copy; maximumCount stays as it is. limit 0: no limit.
    void copyFrom(const StringArrayStore &source, uint32_t limit);

    // --- Shared pools. Every access goes through these.
    // The pooled entry equal to the text (case-sensitive), added first when absent.
    static const StringArrayItem *findOrAddLocked(SharedStringPool &pool, const StrStoreW &text);
    // The same for a wide text; a null text gives null without locking.
    static const StringArrayItem *findOrAddLockedText(SharedStringPool &pool, const char16_t *text);
    // The pooled entry equal to the text, or null; the caller holds the pool's mutex.
    static const StringArrayItem *findLocked(const SharedStringPool &pool, const StrStoreW &text) noexcept;
    static const StringArrayItem *findLockedText(const SharedStringPool &pool, const char16_t *text) noexcept;
    // At unload: frees every pooled entry and the slot buffer under the lock. Pointers handed
    // out before are dangling afterwards.
    static void clearLocked(SharedStringPool &pool);

    // --- Splitting texts and joining entries
    // Options of split() and splitInto().
    static constexpr uint32_t kSplitSkipEmpty = 0x1;
    static constexpr uint32_t kSplitCollapse = 0x2; // skip a run of separators (or white space) first
    static constexpr uint32_t kSplitTrim = 0x4;
    static constexpr uint32_t kSplitAtSpace = 0x8; // split at TAB, LF, FF, CR and SPACE
    static constexpr uint32_t kSplitClearFirst = 0x10;
    // Options of splitQuoted().
    static constexpr uint32_t kQuotedSkipEmpty = 0x1;       // (empty pieces are never added anyway)
    static constexpr uint32_t kQuotedPlainApostrophe = 0x2; // "'" does not group
    // Options of joinAsList().
    static constexpr uint32_t kListUnquoted = 0x1;
    static constexpr uint32_t kListSkipFirst = 0x2;
    static constexpr uint32_t kListAnd = 0x4;
    static constexpr uint32_t kListAppend = 0x8;
    static constexpr uint32_t kListOr = 0x10;
    static constexpr uint32_t kListUnquoteMultiWord = 0x20;

    // Appends the pieces of the text between separators (0: the whole text is one piece). A
    // null text adds nothing.
    void split(const char16_t *text, char16_t separator, uint32_t options);
    // Appends every word separated by TAB, LF, FF, CR or SPACE.
    void splitWords(const char16_t *text);
    // Splits into the store in the slot, making or emptying it first; an empty text deletes the
    // store and leaves the slot null.
    static void splitInto(StringArrayStore **slot, const StrStoreW &text, char16_t separator, uint32_t options);
    // Appends the non-empty pieces between separators outside quotes, trimmed and unquoted.
    void splitQuoted(const char16_t *text, char16_t separator, uint32_t options);
    // The texts one after another with the separator (0: none) between them.
    StrStoreW &join(StrStoreW &output, char16_t separator) const;
    // The entries as an English list: quoted, ", " between them, "and " or "or " before the last.
    StrStoreW &joinAsList(StrStoreW &output, uint32_t options) const;
    void quoteAll();
    void trimAll();

    // The text in a slot, or the shared empty string for an empty slot; index below the count.
    const StrStoreW &itemOrEmpty(uint32_t index) const noexcept
    {
        const StringArrayItem *item = at(index);
        return item ? item->text : sharedEmpty();
    }

    // Entries beyond this count are cut from the end after an addition; -1: no limit.
    int32_t maximumCount;
};

// A pool of interned texts. The mutex is standard and non-recursive; it goes before the store.
struct SharedStringPool {
    StringArrayStore store{-1};
    std::mutex mutex;
    // The first entry of each text among entries 0 to indexed - 1: documents can add a text for
    // every distinct scheme they write, and a walk over all of them for each lookup grew with
    // the life of the process.
    std::unordered_map<std::u16string_view, const StringArrayItem *> index;
    int32_t indexed = 0;
};

// Entries of a table before the first null pointer or empty text; 0 for a null table.
int countStrings(const char16_t *const *table) noexcept;

} // namespace vtl
