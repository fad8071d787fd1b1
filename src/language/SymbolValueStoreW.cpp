/*
 * Keeps a program's variables by name, one record for each, in buckets chosen by first letter and
 * sorted by name within. Finding and adding both go through lookup(), which tries a remembered
 * record first, then searches the bucket and, if asked, inserts where the search ended. The
 * buckets decide what exists; the two caches only point at their records, so a record's entries
 * have to go before the record does. Buckets, caches and spare records form one Slots object,
 * which a table takes from a process-wide pool and gives back at its end. Locks guard that pool
 * and the name numbers, but not the table itself.
 */
#include "language/SymbolValueStoreW.h"

#include "core/Hash.h"
#include "core/NumberSyntax.h"
#include "core/StrStoreW.h"
#include "language/QzProgramStore.h"
#include "language/VariableArray.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace vtl {

namespace {

// A length of 0 or less means that the name ends with a zero unit and is measured here, so a
// caller cannot pass an empty name by giving length 0.
std::u16string_view nameView(const char16_t *name, int length)
{
    return std::u16string_view(name, length > 0 ? static_cast<size_t>(length) : wideLength(name));
}

// An element or a whole variable read as an integer by the host's getters.
int32_t readAsInt(const VariableStore &v)
{
    switch (v.type()) {
    case VariableStore::kString: return v.stringSlot() ? wideToLong(v.stringSlot()->getString(), nullptr) : 0;
    case VariableStore::kDouble: return truncateToInt32(v.doubleValue());
    case VariableStore::kInteger: return v.intValue();
    default: return 0;
    }
}

// The first position whose name is not below the name (binary search over a sorted bucket).
int32_t lowerBound(const PointerArrayManagerT<SymbolRecord> &bucket, std::u16string_view name)
{
    // Among b, d, f the name d gives 1 and e gives 2, the place to insert it. A name above all
    // others gives inarray, so callers check the position before reading it. Order is by code
    // unit: "Tax" comes before "tax", though both share a bucket.
    int32_t lo = 0, hi = bucket.inarray;
    while (lo < hi) {
        const int32_t mid = lo + (hi - lo) / 2;
        if (bucket.items[mid]->nameView().compare(name) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// The numbers of names, for the process: asked for while programs are tokenized, by any thread.
struct NameNumbers {
    // With is_transparent here and equal_to<> below, find() accepts a view, and a string is built
    // only for a name that is new.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const noexcept { return std::hash<std::u16string_view>()(name); }
    };
    // Room from the start for the names a configuration's programs bring: growing to them
    // rehashed the table again and again in every process.
    NameNumbers() { numbers.reserve(2048); }
    std::mutex lock;
    std::unordered_map<std::u16string, uint32_t, Hash, std::equal_to<>> numbers;
};

NameNumbers &nameNumbers()
{
    static NameNumbers table;
    return table;
}

// Slots given back by tables that went, for the next tables. Constant-initialised: a table
// that goes after the pool's end frees its slots itself.
struct SlotsPool {
    // Limits on what idle storage may hold: the number of Slots in the pool, the room of one
    // bucket, and the spare records of one Slots.
    static constexpr int kKept = 8;
    static constexpr uint32_t kKeptBucketRoom = 4096;
    static constexpr size_t kKeptRecords = 1024;
    std::mutex lock;
    SymbolValueStoreW::Slots *kept[kKept] = {};
    int count = 0;
    bool closed = false;

    ~SlotsPool()
    {
        const std::lock_guard<std::mutex> hold(lock);
        closed = true;
        while (count > 0)
            delete kept[--count];
    }
};

constinit SlotsPool g_slotsPool;

} // namespace

uint32_t SymbolValueStoreW::nameIdOf(std::u16string_view name)
{
    // One lock covers both the search and the insertion, so two threads bringing the same new name
    // cannot give it two numbers.
    NameNumbers &table = nameNumbers();
    const std::lock_guard<std::mutex> hold(table.lock);
    if (const auto at = table.numbers.find(name); at != table.numbers.end())
        return at->second;
    // Programs made at run time (eval) may bring new names without end: past the bound, new
    // names are found by their text.
    if (table.numbers.size() >= kMaxNameIds)
        return ProgramToken::kNoNameSlot;
    // Numbers follow the table's size, so the third name gets kFirstNameId + 2. This holds because
    // names are not taken out again.
    const auto id = kFirstNameId + static_cast<uint32_t>(table.numbers.size());
    table.numbers.emplace(std::u16string(name), id);
    return id;
}

void SymbolValueStoreW::Slots::empty() noexcept
{
    // Cache entries carry the epoch in which they were stored, so raising it makes them all stale
    // without touching them: an entry from epoch 7 no longer counts in epoch 8.
    if (++epoch != 0)
        return;
    // The counter has wrapped to 0, and stamps from long ago could match again, so this one time
    // the entries are really cleared.
    cache.fill(CacheSlot{});
    std::fill(byId.begin(), byId.end(), CacheSlot{});
    epoch = 1;
}

SymbolValueStoreW::Slots::Slots() noexcept
{
    // The lists do not own their records: taking one out of a bucket must leave it alive for
    // drop(), which may keep it for reuse.
    for (auto &list : buckets)
        list.owns = false;
}

SymbolValueStoreW::Slots::~Slots()
{
    // A record is either in a bucket or among the spare ones, so the two loops free each record
    // once.
    for (auto &list : buckets)
        for (int32_t i = 0; i < list.inarray; ++i)
            delete list.items[i];
    for (SymbolRecord *record : spare)
        delete record;
}

SymbolRecord *SymbolValueStoreW::Slots::take()
{
    if (spare.empty())
        return new SymbolRecord;
    // A spare record was made new when it was dropped, so the caller cannot tell it from a fresh
    // one. Until it is inserted into a bucket, the caller has to return it.
    SymbolRecord *record = spare.back();
    spare.pop_back();
    return record;
}

// A dropped record is made new in place.
static_assert(std::is_nothrow_default_constructible_v<SymbolRecord>);

void SymbolValueStoreW::Slots::drop(SymbolRecord *record) noexcept
{
    if (!record)
        return;
    if (spare.size() >= SlotsPool::kKeptRecords) {
        delete record;
        return;
    }
    // Whatever the record held goes now, as it would with the record.
    record->~SymbolRecord();
    // The assertion above matters here: a constructor that threw would leave a destroyed record
    // behind.
    new (record) SymbolRecord();
    // Growing the spare list can fail, and this function must not throw; the record is then freed
    // instead of kept.
    try {
        spare.push_back(record);
    } catch (...) {
        delete record;
    }
}

void SymbolValueStoreW::Slots::dropAll(PointerArrayManagerT<SymbolRecord> &list) noexcept
{
    // Only the count goes to 0; the list keeps its allocated room for the names that come next.
    for (int32_t i = 0; i < list.inarray; ++i) {
        drop(list.items[i]);
        list.items[i] = nullptr;
    }
    list.inarray = 0;
}

SymbolValueStoreW::SymbolValueStoreW()
{
    {
        // Only the taking is done under the lock; new Slots are made after it is released. Slots
        // from the pool hold no variables but keep their room and spare records.
        const std::lock_guard<std::mutex> hold(g_slotsPool.lock);
        slots_ = g_slotsPool.count > 0 ? g_slotsPool.kept[--g_slotsPool.count] : nullptr;
    }
    if (!slots_)
        slots_ = new Slots;
}

SymbolValueStoreW::~SymbolValueStoreW()
{
    try {
        for (auto &list : slots_->buckets) {
            slots_->dropAll(list);
            // A table of very many variables does not hold their room for the tables after it.
            if (list.allocated > SlotsPool::kKeptBucketRoom)
                list.shrinkArrayLength();
        }
        // Has to come before the Slots are given back: cache entries still point at records that
        // the next table may use for other names. The emptying is done outside the pool's lock, so
        // other threads do not wait for it.
        slots_->empty();
        const std::lock_guard<std::mutex> hold(g_slotsPool.lock);
        if (!g_slotsPool.closed && g_slotsPool.count < SlotsPool::kKept) {
            g_slotsPool.kept[g_slotsPool.count++] = slots_;
            slots_ = nullptr;
        }
    } catch (...) {
        // Slots that could not be emptied go with the table.
    }
    // Does nothing when the pool took the Slots, as the pointer is then null. It frees them when
    // the pool is full or closed, or when emptying them failed.
    delete slots_;
}

void SymbolValueStoreW::rememberById(uint32_t slot, SymbolRecord *record)
{
    Slots &held = *slots_;
    const uint32_t id = slot - kFirstNameId;
    // Grows to at least id + 1 and otherwise doubles, up to kMaxNameIds. From 100 entries, id 130
    // gives 200 if the bound allows it, and id 500 gives 501.
    if (id >= held.byId.size())
        held.byId.resize(std::max<size_t>(size_t(id) + 1, std::min<size_t>(held.byId.size() * 2, kMaxNameIds)));
    held.byId[id] = {record, held.epoch};
    // Kept in the record so that forgetById() can find the entry without knowing the name's
    // number.
    record->nameId = slot;
}

void SymbolValueStoreW::forgetById(const SymbolRecord *record) noexcept
{
    // A nameId below kFirstNameId wraps to a large unsigned number and fails the size check. The
    // comparison leaves an entry alone if it points at another record.
    if (const uint32_t id = record->nameId - kFirstNameId;
        id < slots_->byId.size() && slots_->byId[id].record == record)
        slots_->byId[id] = {};
}

int SymbolValueStoreW::bucketOf(std::u16string_view name) noexcept
{
    // Only ASCII letters have buckets of their own, regardless of case: "Total" and "total" both
    // go to 19. Empty names and names starting with anything else share the last bucket.
    if (name.empty())
        return kBuckets - 1;
    const char16_t c = name.front();
    if (c >= u'a' && c <= u'z')
        return c - u'a';
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    return kBuckets - 1;
}

uint32_t SymbolValueStoreW::cacheSlotOf(std::u16string_view name) noexcept
{
    // The mask picks a valid slot only as long as kCacheSlots is a power of two.
    return hashlittle(name.data(), static_cast<uint32_t>(name.size() * sizeof(char16_t)), 0) & (kCacheSlots - 1);
}

SymbolRecord *SymbolValueStoreW::lookup(std::u16string_view name, bool create, uint32_t cacheSlot)
{
    // A name's number is remembered on its own; other names go through the hashed cache.
    const bool byNumber = isNameId(cacheSlot);
    // The argument is a name's number, a cache slot or neither; only in the last case is the name
    // hashed.
    const uint32_t slot = byNumber || cacheSlot < kCacheSlots ? cacheSlot : cacheSlotOf(name);
    if (SymbolRecord *cached = cachedInSlot(name, slot))
        return cached;
    auto remember = [&](SymbolRecord *record) {
        if (byNumber) {
            rememberById(slot, record);
        } else {
            Slots &held = *slots_;
            held.cache[slot] = {record, held.epoch};
        }
    };
    const int b = bucketOf(name);
    PointerArrayManagerT<SymbolRecord> &bucket = slots_->buckets[size_t(b)];
    // Serves both outcomes: the position of the record if the name is there, and the place to
    // insert it if not.
    const int32_t p = lowerBound(bucket, name);
    if (p < bucket.inarray && sameName(bucket.items[p]->nameView(), name)) {
        remember(bucket.items[p]);
        return bucket.items[p];
    }
    if (!create)
        return nullptr;
    SymbolRecord *record = slots_->take();
    // Until the insertion succeeds no bucket holds the record, so on failure it goes back to the
    // spare ones.
    try {
        record->name.assignChars(name.data(), static_cast<uint32_t>(name.size()));
        insertRecord(b, p, record);
    } catch (...) {
        slots_->drop(record);
        throw;
    }
    // Outside the try because the bucket now holds the record: if growing byId throws, dropping
    // the record here would leave the bucket pointing at it.
    remember(record);
    return record;
}

int32_t SymbolValueStoreW::insertRecord(int b, int32_t position, SymbolRecord *record)
{
    slots_->buckets[size_t(b)].insertAt(position, record);
    return position;
}

SymbolRecord *SymbolValueStoreW::find(const char16_t *name, int length)
{
    if (!name)
        return nullptr;
    return lookup(nameView(name, length), false, ProgramToken::kNoNameSlot);
}

SymbolRecord *SymbolValueStoreW::find(std::u16string_view name)
{
    return lookup(name, false, ProgramToken::kNoNameSlot);
}

SymbolRecord *SymbolValueStoreW::findByToken(const ProgramToken &token)
{
    return lookup(token.text.view(), false, token.nameSlot);
}

SymbolRecord *SymbolValueStoreW::findOrAdd(const char16_t *name, int length)
{
    // Thrown before the try, so this message does not get the prefix added below.
    if (!name)
        throw Exception(u"2012051808");
    try {
        return lookup(nameView(name, length), true, ProgramToken::kNoNameSlot);
    } catch (const std::exception &e) {
        StrStoreW text(u"2011041209: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

SymbolRecord *SymbolValueStoreW::findOrAdd(const StrStoreW &name)
{
    return findOrAddInSlot(name.view(), ProgramToken::kNoNameSlot);
}

SymbolRecord *SymbolValueStoreW::findOrAddByToken(const ProgramToken &token)
{
    return findOrAddInSlot(token.text.view(), token.nameSlot);
}

SymbolRecord *SymbolValueStoreW::addInSlot(std::u16string_view name, uint32_t cacheSlot)
{
    try {
        return lookup(name, true, cacheSlot);
    } catch (const std::exception &e) {
        StrStoreW text(u"2011041209: ");
        text.appendException(e);
        throw Exception(text.view());
    }
}

bool SymbolValueStoreW::findIndex(std::u16string_view name, int &bucket, int32_t &position) const
{
    // The bucket is set even when the name is missing, and addValueClass() relies on that. The
    // caches are not used, as they know records but not positions.
    bucket = bucketOf(name);
    const PointerArrayManagerT<SymbolRecord> &list = slots_->buckets[size_t(bucket)];
    const int32_t p = lowerBound(list, name);
    if (p < list.inarray && sameName(list.items[p]->nameView(), name)) {
        position = p;
        return true;
    }
    position = kNotFound;
    return false;
}

int32_t SymbolValueStoreW::getHandle(const char16_t *name) const
{
    if (!name)
        return -1;
    int b = 0;
    int32_t p = 0;
    if (!findIndex(nameView(name, 0), b, p))
        return -1;
    // Bucket 2, position 5 gives (2 << kBucketShift) | 5. A handle names a place and not a record:
    // adding or removing a name that sorts earlier in the bucket makes it stand for another
    // variable.
    return (b << kBucketShift) | p;
}

SymbolRecord *SymbolValueStoreW::recordByHandle(int32_t handle) const noexcept
{
    if (handle < 0)
        return nullptr;
    const int b = handle >> kBucketShift;
    const int32_t p = handle & kPositionMask;
    if (b >= kBuckets)
        return nullptr;
    const PointerArrayManagerT<SymbolRecord> &list = slots_->buckets[size_t(b)];
    return p < list.inarray ? list.items[p] : nullptr;
}

int32_t SymbolValueStoreW::getArrayLengthByHandle(int32_t handle) const
{
    // The results differ by case: -1 for a handle without a record, 0 for a variable that is not
    // an array, otherwise the element count.
    const SymbolRecord *r = recordByHandle(handle);
    if (!r)
        return -1;
    const VariableArray *a = r->value.array();
    return a ? static_cast<int32_t>(a->count()) : 0;
}

int SymbolValueStoreW::getArrayIntByHandle(int32_t &out, int32_t handle, int32_t index) const
{
    const SymbolRecord *r = recordByHandle(handle);
    if (!r || index < 0)
        return 0;
    if (const VariableArray *a = r->value.array()) {
        const VariableStore *element = a->at(static_cast<uint32_t>(index));
        if (!element)
            return 0;
        out = readAsInt(*element);
        return 1;
    }
    // A plain variable reads like an array of one element, so only index 0 is accepted. When 0 is
    // returned, out has not been written.
    if (index != 0 || r->value.type() == VariableStore::kUndefined)
        return 0;
    out = readAsInt(r->value);
    return 1;
}

bool SymbolValueStoreW::hasNoValue(std::u16string_view name)
{
    // Looks without creating, so asking about an unknown name does not add it.
    const SymbolRecord *r = lookup(name, false, ProgramToken::kNoNameSlot);
    if (!r)
        return true;
    const VariableStore &v = r->value;
    switch (v.type()) {
    case VariableStore::kUndefined: return true;
    // Only the length counts: the string "0" is a value, whereas the integer 0 is not.
    case VariableStore::kString: return !v.stringSlot() || v.stringSlot()->isEmpty();
    case VariableStore::kInteger: return v.intValue() == 0;
    case VariableStore::kDouble: return v.doubleValue() == 0.0;
    case VariableStore::kArray: return v.array()->count() == 0;
    default: return false;
    }
}

bool SymbolValueStoreW::hasNoValue(const ProgramToken &token)
{
    return hasNoValue(token.text.view());
}

void SymbolValueStoreW::addValueClass(const SymbolRecord &record)
{
    int b = 0;
    int32_t p = 0;
    if (findIndex(record.nameView(), b, p)) {
        // Only the value is replaced. The record stays where it is, so cache entries and pointers
        // to it remain valid.
        slots_->buckets[size_t(b)].items[p]->value = record.value;
        return;
    }
    // The failed search left p at kNotFound, so the place to insert is looked up again in the
    // bucket it did set.
    p = lowerBound(slots_->buckets[size_t(b)], record.nameView());
    if (p < 0)
        throw Exception(u"SymbolValueStoreW::addValueClass(): 2012050801");
    auto copy = std::make_unique<SymbolRecord>(record);
    insertRecord(b, p, copy.get());
    copy.release();
}

void SymbolValueStoreW::addAll(const SymbolValueStoreW &other)
{
    if (&other == this)
        return;
    // Variables of the same name are overwritten here, others are added as copies, and the other
    // table is not changed.
    for (const auto &list : other.slots_->buckets)
        for (int32_t i = 0; i < list.inarray; ++i)
            addValueClass(*list.items[i]);
}

int SymbolValueStoreW::removeValue(std::u16string_view name)
{
    int b = 0;
    int32_t p = 0;
    // A missing name also gives 1, so the result does not tell whether anything was removed.
    if (!findIndex(name, b, p))
        return 1;
    // A record may be cached under a slot a caller supplied, so every slot is checked.
    SymbolRecord *record = slots_->buckets[size_t(b)].items[p];
    for (CacheSlot &cached : slots_->cache)
        if (cached.record == record)
            cached = {};
    // Both caches have to forget the record before drop(), which may keep it for reuse under
    // another name.
    forgetById(record);
    slots_->buckets[size_t(b)].removeAt(static_cast<uint32_t>(p));
    slots_->drop(record);
    ++generation_;
    return 1;
}

void SymbolValueStoreW::destroyBuckets()
{
    // The epoch is raised before the records go, so the caches do not lead to dropped ones. The
    // buckets keep their room.
    slots_->empty();
    for (auto &list : slots_->buckets)
        slots_->dropAll(list);
    ++generation_;
}

void SymbolValueStoreW::compact()
{
    for (auto &list : slots_->buckets) {
        // Only strings held directly by a variable are shrunk; those inside arrays are left as
        // they are.
        for (int32_t i = 0; i < list.inarray; ++i)
            if (StrStoreW *text = list.items[i]->value.stringSlot())
                text->shrinkToFit();
        list.shrinkArrayLength();
    }
}

void SymbolValueStoreW::setIntValue(const char16_t *name, int32_t value)
{
    // Creates the variable if it is missing; a null name throws in findOrAdd().
    findOrAdd(name)->value.setInt(value);
}

int32_t SymbolValueStoreW::findInArrayVariable(const char16_t *name, const StrStoreW *text, int caseFlag)
{
    const SymbolRecord *r = find(name);
    // An unknown name, a variable that is not an array and a null text all give -1, and nothing is
    // created.
    if (!r || !r->value.array() || !text)
        return -1;
    return r->value.findArrayValue(text, 0, caseFlag);
}

uint32_t SymbolValueStoreW::size() const noexcept
{
    // Added up from the buckets at each call, so there is no separate count to keep in step with
    // insertions and removals.
    uint32_t n = 0;
    for (const auto &list : slots_->buckets)
        n += static_cast<uint32_t>(list.inarray);
    return n;
}

} // namespace vtl
