// The variable table of the rule language: named values in 26 first-letter buckets, each sorted
// by name (case-sensitive), found through a 2048-slot cache of recent lookups, or, for the names
// a program's tokens spell, through the number each such name is given when it is tokenized. The
// slots and the buckets' arrays are kept for the process and passed from one table to the next
// (an engine and its table are made for every job): emptying the slots is one count up, not a
// wipe, and the buckets keep their room.
#pragma once

#include "core/PointerArrayManagerT.h"
#include "core/SmallStrStoreW.h"
#include "language/VariableStore.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace vtl {

class StrStoreW;
struct ProgramToken;

// One variable: its value and its name.
struct SymbolRecord {
    SymbolRecord() = default;
    SymbolRecord(const SymbolRecord &other) = default;
    SymbolRecord &operator=(const SymbolRecord &) = delete;

    std::u16string_view nameView() const noexcept { return name.view(); }

    VariableStore value;
    SmallStrStoreW name;
    // The name's number (SymbolValueStoreW::nameIdOf) once a lookup by number found the record.
    uint32_t nameId = 0xFFFFFFFF;
};

class SymbolValueStoreW {
public:
    static constexpr int kBuckets = 26;
    static constexpr uint32_t kCacheSlots = 2048;
    // The position findIndex gives for an absent name.
    static constexpr int32_t kNotFound = -1000000001;

    SymbolValueStoreW();
    SymbolValueStoreW(const SymbolValueStoreW &) = delete;
    SymbolValueStoreW &operator=(const SymbolValueStoreW &) = delete;
    ~SymbolValueStoreW();

    // Bucket of a name by its first code unit: letters a-z and A-Z give 0-25, anything else 25.
    static int bucketOf(std::u16string_view name) noexcept;
    static uint32_t cacheSlotOf(std::u16string_view name) noexcept;
    // A slot passed to the lookups is a cache slot (below kCacheSlots), a name's number, or
    // ProgramToken::kNoNameSlot. Numbers are kept for the process's life, the same for a name in
    // every program and every table, and found exactly, without a comparison of the name.
    static constexpr uint32_t kFirstNameId = kCacheSlots;
    static constexpr uint32_t kMaxNameIds = 65536;
    // The name's number, given at its first request (tokenize asks); ProgramToken::kNoNameSlot
    // once kMaxNameIds names have one, for a new name.
    static uint32_t nameIdOf(std::u16string_view name);
    static bool isNameId(uint32_t slot) noexcept { return slot - kFirstNameId < kMaxNameIds; }

    // --- Finding. A length of 0 means up to the terminating zero.
    SymbolRecord *find(const char16_t *name, int length = 0);
    SymbolRecord *find(std::u16string_view name);
    SymbolRecord *findByToken(const ProgramToken &token);
    // Creates an undefined variable when missing. A null name raises "2012051808".
    SymbolRecord *findOrAdd(const char16_t *name, int length = 0);
    // A string without text is the empty name.
    SymbolRecord *findOrAdd(const StrStoreW &name);
    SymbolRecord *findOrAddByText(const StrStoreW &name) { return findOrAdd(name); }
    // The variable a program token names, through the cache slot tokenize found for it.
    SymbolRecord *findOrAddByToken(const ProgramToken &token);
    // As find and findOrAdd, with the name's cache slot known (ProgramToken::kNoNameSlot: not known).
    // Inline: the cache nearly always holds the variable a program token names.
    SymbolRecord *findInSlot(std::u16string_view name, uint32_t cacheSlot)
    {
        if (SymbolRecord *hit = cachedInSlot(name, cacheSlot))
            return hit;
        return lookup(name, false, cacheSlot);
    }
    SymbolRecord *findOrAddInSlot(std::u16string_view name, uint32_t cacheSlot)
    {
        if (SymbolRecord *hit = cachedInSlot(name, cacheSlot))
            return hit;
        return addInSlot(name, cacheSlot);
    }
    // Neither reads nor fills the cache; position kNotFound when absent.
    bool findIndex(std::u16string_view name, int &bucket, int32_t &position) const;
    // A handle: the bucket above kBucketShift, the position in kPositionMask.
    static constexpr int kBucketShift = 24;
    static constexpr int32_t kPositionMask = 0xFFFFFF;
    // The name's handle; -1 for a missing or absent name. Valid until the bucket changes.
    int32_t getHandle(const char16_t *name) const;

    // --- Reading by handle (the host's getters)
    SymbolRecord *recordByHandle(int32_t handle) const noexcept;
    int32_t getArrayLengthByHandle(int32_t handle) const;
    // 1 with the element read as an integer, 0 (out untouched) on failure.
    int getArrayIntByHandle(int32_t &out, int32_t handle, int32_t index) const;

    // --- Testing
    // No variable of that name exists.
    bool lacksVariable(std::u16string_view name) { return find(name) == nullptr; }
    // Missing, undefined, empty string, integer 0, double 0.0 or an array of count 0.
    bool hasNoValue(std::u16string_view name);
    bool hasNoValue(const ProgramToken &token);

    // --- Changing
    // Inserts a copy of the record, or assigns its value to the record of that name.
    void addValueClass(const SymbolRecord &record);
    void addAll(const SymbolValueStoreW &other);
    // Always 1.
    int removeValue(std::u16string_view name);
    void destroyBuckets();
    void compact();

    // Finds or creates the variable and makes it the integer.
    void setIntValue(const char16_t *name, int32_t value);
    void setIntValue(const char16_t *name, const int32_t *value) { setIntValue(name, *value); }
    // Index of the first element of an array variable whose text equals the text (case flag 1
    // exact, 0 ignoring case); -1 when the variable is missing, no array, or holds no such element.
    int32_t findInArrayVariable(const char16_t *name, const StrStoreW *text, int caseFlag);

    // --- Walking, for copies and the host
    const PointerArrayManagerT<SymbolRecord> &bucket(int index) const { return slots_->buckets[size_t(index)]; }
    uint32_t size() const noexcept;
    // Changes whenever a record is freed: a kept record pointer is valid while it stays the same.
    uint64_t generation() const noexcept { return generation_; }

private:
    // A cache slot other than cacheSlotOf(name) only costs a miss: a hit is always checked.
    SymbolRecord *lookup(std::u16string_view name, bool create, uint32_t cacheSlot);
    // Equality by bytes: the character traits compare UTF-16 texts unit by unit, and the names
    // of variables are looked up at every reference a program makes.
    static bool sameName(std::u16string_view a, std::u16string_view b) noexcept
    {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
    }

public:
    // A slot holds its record only while its epoch is the slots' own: a new epoch empties them all.
    struct CacheSlot {
        SymbolRecord *record = nullptr;
        uint32_t epoch = 0;
    };
    struct Slots {
        Slots() noexcept;
        Slots(const Slots &) = delete;
        Slots &operator=(const Slots &) = delete;
        ~Slots();

        // The buckets do not own their records: a record that goes waits, as new, in spare.
        std::array<PointerArrayManagerT<SymbolRecord>, kBuckets> buckets;
        std::array<CacheSlot, kCacheSlots> cache{};
        // By the names' numbers (index: number - kFirstNameId), grown to the largest asked.
        std::vector<CacheSlot> byId;
        std::vector<SymbolRecord *> spare;
        // Never 0, which no slot of the current epoch holds.
        uint32_t epoch = 1;
        // Every slot empty again; a wipe only when the count wraps.
        void empty() noexcept;
        // A record as new: a spare one, else a fresh one.
        SymbolRecord *take();
        // The record, out of every bucket, is set back to new and kept for take (or freed).
        void drop(SymbolRecord *record) noexcept;
        // Drops every record of the bucket and empties it.
        void dropAll(PointerArrayManagerT<SymbolRecord> &list) noexcept;
    };

private:
    // The record the slot holds when it has this name; null otherwise, and for a slot outside the
    // cache. A name's number is the name's alone: its record needs no comparison.
    SymbolRecord *cachedInSlot(std::u16string_view name, uint32_t slot) const noexcept
    {
        if (const uint32_t id = slot - kFirstNameId; id < slots_->byId.size()) {
            const CacheSlot &held = slots_->byId[id];
            return held.epoch == slots_->epoch ? held.record : nullptr;
        }
        if (slot >= kCacheSlots)
            return nullptr;
        const CacheSlot &held = slots_->cache[slot];
        return held.epoch == slots_->epoch && sameName(held.record->nameView(), name) ? held.record : nullptr;
    }
    // findOrAddInSlot past the cache.
    SymbolRecord *addInSlot(std::u16string_view name, uint32_t cacheSlot);
    int32_t insertRecord(int bucket, int32_t position, SymbolRecord *record);
    // The record becomes the one its name's number finds.
    void rememberById(uint32_t slot, SymbolRecord *record);
    // The number no longer finds the record, which goes.
    void forgetById(const SymbolRecord *record) noexcept;

    // Never null: taken from those kept for the process, or made, with the table.
    Slots *slots_;
    uint64_t generation_ = 0;
};

} // namespace vtl
