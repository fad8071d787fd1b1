/*
 * Keeps an array of owned text entries and builds pools of interned texts on it. An addition
 * inserts at one end, then removes equal entries and cuts the list to its maximum as the options
 * ask; the bulk adders all append this way. Slots can be null, so walks test a pointer before
 * reading its text. In a pool, the find-or-add functions and clearLocked take the mutex
 * themselves, while findLocked and findLockedText rely on the caller holding it. Pool lookups that
 * may add go through a hash index that catches up with the list on demand.
 */
#include "core/StringArrayStore.h"

#include "core/CharClass.h"

#include <memory>

namespace vtl {

namespace {

// The sizes must agree before the comparison without case, because equalIgnoreCaseN gets a single
// count for both texts.
bool equalText(std::u16string_view a, std::u16string_view b, bool caseSensitive) noexcept
{
    if (a.size() != b.size())
        return false;
    return caseSensitive ? a == b : cc::equalIgnoreCaseN(a.data(), b.data(), a.size());
}

std::u16string_view viewOf(const char16_t *text) noexcept
{
    return std::u16string_view(text, wideLength(text));
}

// The run time's comparison of two texts for equality, over at most `limit` units when a limit
// is given (as wcsncmp: texts shorter than the limit must end together).
bool equalUpTo(std::u16string_view a, std::u16string_view b, bool caseSensitive, size_t limit) noexcept
{
    // substr stops at the end of a shorter text. With limit 4, "Foo (a)" and "Foo (b)" are equal,
    // but "Foo" and "Foo (a)" are not, since "Foo" is compared with "Foo ".
    if (limit != std::u16string_view::npos) {
        a = a.substr(0, limit);
        b = b.substr(0, limit);
    }
    return equalText(a, b, caseSensitive);
}

// The units before the first "(" when it is not the first unit; npos otherwise.
size_t parenLimit(const StrStoreW &text) noexcept
{
    const size_t p = text.view().find(u'(');
    // A "(" in first position must not give limit 0: both texts would be cut to nothing and every
    // entry would count as equal.
    return p != std::u16string_view::npos && p > 0 ? p : std::u16string_view::npos;
}

} // namespace

// The integer list has to be cloned because each item deletes its own list in its destructor.
StringArrayItem::StringArrayItem(const StringArrayItem &other)
    : text(&other.text, StrStoreW::kExactCapacity), numbers(other.numbers ? new IntStoreW(*other.numbers) : nullptr)
{
}

StringArrayStore::StringArrayStore(const StringArrayStore &other) : maximumCount(other.maximumCount)
{
    copyFrom(other, 0);
}

const StrStoreW &StringArrayStore::sharedEmpty() noexcept
{
    static const StrStoreW empty(StrStoreW::Capacity{0});
    return empty;
}

bool StringArrayStore::add(const void *text, int kind, int32_t *index, uint32_t options)
{
    // Set before the first exit, so a text that is refused leaves -1 behind.
    if (index)
        *index = -1;
    if (!text)
        return false;
    if (kind != kWideText && kind != kStore)
        throw Exception(u"2015123100");
    const char16_t *wide = kind == kWideText ? static_cast<const char16_t *>(text) : nullptr;
    const StrStoreW *store = kind == kStore ? static_cast<const StrStoreW *>(text) : nullptr;

    if ((wide ? *wide == 0 : store->isEmpty()) && !(options & kAcceptEmpty))
        return (options & kEmptyIsSuccess) != 0;
    // Uniqueness is judged on the text as given, before trimming or collapsing.
    if (options & kUnique) {
        // add() and contains() use different bits for case sensitivity (0x4 and 0x1), so the
        // option is translated, not passed on.
        const uint32_t how = (options & kCaseSensitive) ? kContainsCaseSensitive : 0;
        if (contains(wide ? wide : store->getString(), how) != 0)
            return false;
    }

    std::unique_ptr<StringArrayItem> item;
    if (wide)
        item = std::make_unique<StringArrayItem>(StrStoreW(wide, StrStoreW::kExactCapacity));
    else if (options & kTakeBuffer)
        item = std::make_unique<StringArrayItem>(std::move(*const_cast<StrStoreW *>(store)));
    else
        item = std::make_unique<StringArrayItem>(StrStoreW(store, StrStoreW::kExactCapacity));
    if (options & kTrim)
        item->text.trimWhitespace(0);
    if (options & kCollapseSpace)
        item->text.collapseWhitespace(0);

    // The reported position is the one at insertion. Removing equal entries can move the new one
    // afterwards: appended at 3 with an equal entry at 1 removed, it ends up at 2 while *index
    // still says 3.
    int32_t p = (options & kAppend) ? inarray : 0;
    if (index)
        *index = p;
    StringArrayItem *added = item.get();
    insertAt(p, added);
    // Ownership passes to the list only once insertAt has returned; if it throws, the unique_ptr
    // still frees the item.
    item.release();

    if (options & kRemoveEqual) {
        const bool caseSensitive = options & kCaseSensitive;
        const bool toParen = options & kCompareToParen;
        size_t limit = toParen ? parenLimit(added->text) : std::u16string_view::npos;
        // After a removal t stays put, because the next entry has moved into that slot. If the
        // removed entry stood before the new one, p drops by one too, so that the new entry is
        // still recognised and never removed as its own duplicate.
        for (int32_t t = 0; t < inarray;) {
            StringArrayItem *other = items[t];
            if (t == p || !other || !equalUpTo(other->text.view(), added->text.view(), caseSensitive, limit)) {
                ++t;
                continue;
            }
            if (options & kTakeOverText) {
                // The text taken over may have its "(" elsewhere, so the limit is worked out
                // again; later entries are compared with this text.
                added->text = other->text;
                if (toParen)
                    limit = parenLimit(added->text);
            }
            removeAt(static_cast<uint32_t>(t));
            if (t < p)
                --p;
        }
    }

    // The cut takes from the end. With a maximum of 3 and three entries present, an insertion at
    // the front pushes out the last entry, while an appended entry is itself the one that is cut.
    if (!(options & kNoMaximum) && maximumCount >= 0 && truncate(static_cast<uint32_t>(maximumCount)) < 0)
        return false;
    return true;
}

int StringArrayStore::contains(const char16_t *text, uint32_t options) const
{
    const int miss = (options & kContainsIndex) ? -1 : 0;
    if (!text)
        return miss;
    const bool caseSensitive = options & kContainsCaseSensitive;
    const std::u16string_view given = viewOf(text);
    for (int32_t i = 0; i < inarray; ++i) {
        const StringArrayItem *item = items[i];
        if (!item)
            continue;
        bool hit;
        // The search runs the other way round from what one might expect: the entry is looked for
        // inside the given text. Empty entries never hit in this mode, though they can in the
        // equality test below.
        if (options & kContainsSubstring)
            hit = item->text.isNotEmpty() && findLastString(text, item->text.getString(), caseSensitive ? 2 : 0) >= 0;
        else
            hit = equalText(item->text.view(), given, caseSensitive);
        if (hit)
            return (options & kContainsIndex) ? i : 1;
    }
    return miss;
}

StringArrayStore &StringArrayStore::appendStrings(const PointerArrayManagerT<StrStoreW> &other)
{
    const uint32_t n = other.walkLength();
    // Results of add() are ignored on purpose of the walk: a null or empty string is refused there
    // and the loop goes on.
    for (uint32_t i = 0; i < n; ++i)
        add(other.items[i], kStore, nullptr, kAppend);
    return *this;
}

void StringArrayStore::addPrefixed(const StringArrayStore &other, const StrStoreW &prefix)
{
    // Measured first: the other store may be this one, which grows meanwhile.
    const uint32_t n = other.walkLength();
    for (uint32_t i = 0; i < n; ++i) {
        // The joined text is complete before add() runs, so growing the list cannot disturb the
        // entry it was read from, even when both stores are the same.
        StrStoreW text(prefix.view());
        text += other.itemOrEmpty(i);
        add(&text, kStore, nullptr, kAppend);
    }
}

void StringArrayStore::addList(const char16_t *const *list)
{
    if (!list)
        return;
    for (; *list && **list; ++list)
        add(*list, kAppend);
}

void StringArrayStore::addSelected(const char16_t *const *table, const int32_t *indexes, uint32_t options)
{
    if (!table || !indexes)
        return;
    // -1 ends the list whatever the option. Under option 1 the indexes 1, 3, -1 pick table[0] and
    // table[2], and an index of 0 becomes -1 and is skipped. There is no upper bound test, so the
    // caller must keep the indexes inside the table.
    for (; *indexes != -1; ++indexes) {
        const int32_t i = (options & 1) ? *indexes - 1 : *indexes;
        // An index before the table's start would read outside it.
        if (i >= 0)
            add(table[i], kAppend);
    }
}

void StringArrayStore::addFromTable(const char16_t *const *table, int start, uint32_t options)
{
    if (!table || start < 0)
        return;
    // A null pointer ends the walk under either option, so the table must have one, or an empty
    // text when option 1 is off. The start index must not lie beyond that end.
    for (const char16_t *const *p = table + start; *p; ++p) {
        if (!(options & 1) && !**p)
            break;
        add(*p, kAppend);
    }
}

int countStrings(const char16_t *const *table) noexcept
{
    int n = 0;
    if (table)
        while (table[n] && *table[n])
            ++n;
    return n;
}

int StringArrayStore::countEqualNoCase(const char16_t *text) const noexcept
{
    if (!text)
        return 0;
    const std::u16string_view given = viewOf(text);
    int n = 0;
    for (int32_t i = 0; i < inarray; ++i)
        if (items[i] && equalText(items[i]->text.view(), given, false))
            ++n;
    return n;
}

// The entries are the patterns and the argument is the text tested. With flags 0 case is ignored
// and an entry without a star matches anywhere inside the text; an empty entry matches only an
// empty text.
bool StringArrayStore::matchesAnyPattern(const StrStoreW &text, int32_t *index) const noexcept
{
    if (index)
        *index = -1;
    for (int32_t i = 0; i < inarray; ++i) {
        if (items[i] && text.matchesWildcard(items[i]->text.getString(), 0, 0)) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

void StringArrayStore::collectDuplicates(StringArrayStore &output, bool caseSensitive) const
{
    output.clear();
    for (int32_t i = 0; i + 1 < inarray; ++i) {
        const StringArrayItem *item = items[i];
        if (!item)
            continue;
        for (int32_t j = i + 1; j < inarray; ++j) {
            if (items[j] && equalText(items[j]->text.view(), item->text.view(), caseSensitive)) {
                // kUnique keeps a text that occurs three times from being entered twice. As
                // additions go to the front, "a", "b", "a", "b" yields "b", "a". Empty texts are
                // not reported, because add() refuses them without kAcceptEmpty.
                output.add(&item->text, kStore, nullptr, caseSensitive ? kUnique | kCaseSensitive : kUnique);
                break;
            }
        }
    }
}

// Works in two passes: later equals are first replaced by null, so that indexes stay stable during
// the nested loops, then the gaps are closed. Ignoring case, "a", "b", "A", "b" becomes "a", "b"
// and the result is 2.
int StringArrayStore::removeDuplicates(bool caseSensitive)
{
    if (inarray < 2)
        return 0;
    int deleted = 0;
    for (int32_t i = 0; i + 1 < inarray; ++i) {
        const StringArrayItem *item = items[i];
        if (!item)
            continue;
        for (int32_t j = i + 1; j < inarray; ++j) {
            if (items[j] && equalText(items[j]->text.view(), item->text.view(), caseSensitive)) {
                setAt(nullptr, static_cast<uint32_t>(j), false, kKeepDense);
                ++deleted;
            }
        }
    }
    // Without a deletion nothing is compacted, so null slots that were there before remain.
    if (deleted == 0)
        return 0;
    uint32_t kept = 0;
    // Covers the whole slot buffer and not just the count, so older null slots vanish too, and the
    // second loop clears the stale pointers left behind the kept entries.
    for (uint32_t r = 0; r < allocated; ++r)
        if (items[r])
            items[kept++] = items[r];
    for (uint32_t r = kept; r < allocated; ++r)
        items[r] = nullptr;
    sparse = false;
    inarray = static_cast<int32_t>(kept);
    return deleted;
}

// Entries are cloned through their copy constructor, so the stores share neither texts nor integer
// lists.
void StringArrayStore::copyFrom(const StringArrayStore &source, uint32_t limit)
{
    PointerArrayManagerT<StringArrayItem>::copyFrom(
        source, [](StringArrayItem *item) { return new StringArrayItem(*item); }, limit);
}

// The pool is const here, so the index cannot be brought up to date and the entries are walked
// instead; the cost grows with the size of the pool.
const StringArrayItem *StringArrayStore::findLocked(const SharedStringPool &pool, const StrStoreW &text) noexcept
{
    const StringArrayStore &store = pool.store;
    for (int32_t i = 0; i < store.inarray; ++i)
        if (store.items[i] && store.items[i]->text.view() == text.view())
            return store.items[i];
    return nullptr;
}

const StringArrayItem *StringArrayStore::findLockedText(const SharedStringPool &pool, const char16_t *text) noexcept
{
    if (!text)
        return nullptr;
    const StringArrayStore &store = pool.store;
    const std::u16string_view given = viewOf(text);
    for (int32_t i = 0; i < store.inarray; ++i)
        if (store.items[i] && store.items[i]->text.view() == given)
            return store.items[i];
    return nullptr;
}

namespace {

// The pool's entry equal to the text, found through its index after indexing the entries added
// since the last lookup. The same answer as the walk of findLocked: entries never change.
const StringArrayItem *findIndexed(SharedStringPool &pool, std::u16string_view text)
{
    const StringArrayStore &store = pool.store;
    // More indexed entries than the store holds means that it has shrunk since, so the index is
    // dropped and built again from the start.
    if (pool.indexed > store.inarray) {
        pool.index.clear();
        pool.indexed = 0;
    }
    // Only entries added since the last call are visited: with indexed at 3 and five entries,
    // slots 3 and 4. The keys are views into the entries' own texts, so an entry must not change
    // or be freed while it is indexed. emplace keeps the first entry of equal texts.
    for (; pool.indexed < store.inarray; ++pool.indexed)
        if (const StringArrayItem *item = store.items[pool.indexed])
            pool.index.emplace(item->text.view(), item);
    const auto found = pool.index.find(text);
    return found == pool.index.end() ? nullptr : found->second;
}

} // namespace

const StringArrayItem *StringArrayStore::findOrAddLocked(SharedStringPool &pool, const StrStoreW &text)
{
    // The lock covers both the lookup and the addition; otherwise two threads could miss the same
    // text and each add it.
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (const StringArrayItem *hit = findIndexed(pool, text.view()))
        return hit;
    int32_t index = -1;
    // Already searched: no uniqueness test; an empty text is pooled too.
    if (!pool.store.add(&text, kStore, &index, kAppend | kAcceptEmpty) || index < 0)
        return nullptr;
    // The new entry is not put into the index here; the next findIndexed call picks it up.
    return pool.store.at(static_cast<uint32_t>(index));
}

const StringArrayItem *StringArrayStore::findOrAddLockedText(SharedStringPool &pool, const char16_t *text)
{
    if (!text)
        return nullptr;
    // Taken after the null test and held until the return, so that the search and the addition
    // form one step, as in findOrAddLocked.
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (const StringArrayItem *hit = findIndexed(pool, viewOf(text)))
        return hit;
    int32_t index = -1;
    if (!pool.store.add(text, kWideText, &index, kAppend | kAcceptEmpty) || index < 0)
        return nullptr;
    return pool.store.at(static_cast<uint32_t>(index));
}

void StringArrayStore::clearLocked(SharedStringPool &pool)
{
    std::lock_guard<std::mutex> lock(pool.mutex);
    // The index goes first because its keys point into texts that store.clear() is about to free.
    pool.index.clear();
    pool.indexed = 0;
    StringArrayStore &store = pool.store;
    store.clear();
    mem::release(store.items);
    // Pointer and capacity are reset together, so the store does not refer to the released slot
    // buffer.
    store.items = nullptr;
    store.allocated = 0;
}

} // namespace vtl
