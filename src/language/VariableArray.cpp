// Array and string-set bodies, and the value operations that find, add, list and trim their
// elements and members.
#include "language/VariableArray.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/Memory.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace vtl {

namespace {

// The comparable text of an element: a string's own text, an integer's or double's number
// text (made in scratch); false for every other element.
bool elementText(const VariableStore *element, StrStoreW &scratch, std::u16string_view &text)
{
    // A missing element has no text, so a search passes over it, even a search for empty text.
    if (!element)
        return false;
    switch (element->type()) {
    case VariableStore::kString:
        // A string without a slot counts as empty text and therefore matches a search for it.
        text = element->stringSlot() ? element->stringSlot()->view() : std::u16string_view();
        return true;
    case VariableStore::kInteger:
        // From here on the view points into scratch, so it holds only until the next call with the
        // same scratch. The search loops compare it before they move on.
        scratch.clear();
        appendIntegerText(scratch, element->intValue());
        text = scratch.view();
        return true;
    case VariableStore::kDouble:
        scratch.clear();
        appendFixedText(scratch, element->doubleValue(), 6);
        text = scratch.view();
        return true;
    default: return false;
    }
}

bool textsEqual(std::u16string_view a, std::u16string_view b, int caseFlag) noexcept
{
    // The lengths must agree before the other comparison runs, because it is given one length for
    // both texts.
    if (a.size() != b.size())
        return false;
    return caseFlag ? a == b : cc::equalIgnoreCaseN(a.data(), b.data(), a.size());
}

// One item of a list text at a position among n.
void appendListItem(StrStoreW &output, std::u16string_view text, uint32_t position, uint32_t n, uint32_t flags)
{
    // With kListAnd, three items a, b, c become "a", "b", and "c", while two become "a" and "b"
    // with no comma. A single item gets no conjunction. If both conjunction flags are set,
    // kListAnd wins.
    const bool last = position + 1 == n;
    const bool conjunction = flags & (VariableStore::kListAnd | VariableStore::kListOr);
    if (last && conjunction && n > 1)
        output += (flags & VariableStore::kListAnd) ? u"and " : u"or ";
    if (flags & VariableStore::kListUnquoted) {
        output += text;
    } else if (flags & VariableStore::kListJson) {
        // The view need not end in a null unit, so the text is copied to get a terminated string.
        output.appendJsonQuoted(std::u16string(text).c_str());
    } else {
        output.appendChar(u'"');
        output += text;
        output.appendChar(u'"');
    }
    if (!last)
        output += (n == 2 && conjunction) ? u" " : u", ";
}

} // namespace

// --- VariableArray

// Waiting values. Numbers go in runs over consecutive indices that step by a constant (equal
// flags, line numbers of consecutive lines). Texts go in a stream of records in large blocks,
// each the gap to its index from the one after the last record's, a header and the text:
// header = length << 2 | form, form 0 the UTF-16 units, 1 one byte per ASCII unit, 2 the last
// text again for `length` indices (no text). A link costs a few bytes more than its text.
struct VariableArray::Deferred {
    // The value at index + k is first + step * k. A run of one value has step 0 until a second
    // value settles it.
    struct Numbers {
        uint32_t index;
        uint32_t count;
        int32_t first;
        int32_t step;
    };
    enum Form : uint32_t { kUnits = 0, kAscii = 1, kRepeat = 2 };
    // The header keeps two of its 32 bits for the form, which leaves 30 for a length or a repeat
    // count.
    static constexpr size_t kLongestText = (size_t(1) << 30) - 1;

    std::deque<Numbers> numbers;

    // Appends a text for an index at or past nextIndex.
    void addText(uint32_t index, std::u16string_view text)
    {
        // A repeat record carries no gap of its own, so only the very next index can join it. The
        // count stops at kLongestText because it shares the header's 30 bits with lengths.
        if (last_ && index == nextIndex && repeats_ < kLongestText && sameAsLast(text)) {
            ++repeats_;
            nextIndex = index + 1;
            return;
        }
        // A repeat record refers to the text before it, so it has to be written before a new text
        // takes that place.
        flushRepeats();
        const bool ascii = std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
        const size_t bytes = ascii ? text.size() : text.size() * 2;
        // Room is asked for the longest possible gap and header, so the writes below need no
        // further checks. For example, "abc" for index 7 when nextIndex is 5 takes five bytes: gap
        // 2, header 3 << 2 | 1 = 13, then the three letters.
        uint8_t *at = room(2 * kVarintBytes + bytes);
        at = putVarint(at, index - nextIndex);
        at = putVarint(at, static_cast<uint32_t>(text.size() << 2 | (ascii ? kAscii : kUnits)));
        if (ascii)
            std::transform(text.begin(), text.end(), at, [](char16_t c) { return static_cast<uint8_t>(c); });
        else
            std::memcpy(at, text.data(), bytes);
        // This points into a block's own heap memory, which stays in place when blocks_ grows and
        // moves its entries.
        last_ = at;
        lastLength_ = static_cast<uint32_t>(text.size());
        lastAscii_ = ascii;
        // end() still gives the start of this record here, so the difference is the size actually
        // written, not the larger size asked for.
        used() += static_cast<size_t>(at + bytes - end());
        nextIndex = index + 1;
    }

    // Calls make(index, text) for every waiting text, in order.
    template <class Make>
    void forEachText(Make &&make)
    {
        // Pending repeats exist only as a counter until they are written. The records stay in
        // place after the walk, so it can be run again with the same result.
        flushRepeats();
        // The index and the last text live outside the block loop: gaps continue from one block to
        // the next, and a repeat record can open a block while its text lies in the one before.
        uint32_t index = 0;
        std::u16string text;
        for (const Block &block : blocks_) {
            const uint8_t *p = block.data.get();
            const uint8_t *const stop = p + block.used;
            while (p < stop) {
                uint32_t gap, header;
                p = getVarint(getVarint(p, gap), header);
                index += gap;
                const uint32_t length = header >> 2;
                // Here length counts indices, not units. A text at 5 that recurs at 6, 7 and 8 is
                // followed by gap 0 and header 3 << 2 | 2 = 14, and make runs for those three
                // indices.
                if ((header & 3) == kRepeat) {
                    for (uint32_t k = 0; k < length; ++k)
                        make(index++, std::u16string_view(text));
                    continue;
                }
                text.resize(length);
                if ((header & 3) == kAscii) {
                    std::copy(p, p + length, text.begin());
                    p += length;
                } else {
                    // The units may start at an odd address after the varints, so they are copied
                    // as bytes and not read as char16_t.
                    std::memcpy(text.data(), p, size_t(length) * 2);
                    p += size_t(length) * 2;
                }
                make(index++, std::u16string_view(text));
            }
        }
    }

    // The index after the last text's.
    uint32_t nextIndex = 0;

private:
    static constexpr size_t kBlockBytes = 64 * 1024;
    // Five bytes of seven bits each hold 35 bits, enough for a 32-bit value.
    static constexpr size_t kVarintBytes = 5;

    // size is what was allocated and used is what has been written; the reader stops at used, so
    // an unfilled tail is never read.
    struct Block {
        std::unique_ptr<uint8_t[]> data;
        size_t used;
        size_t size;
    };

    bool sameAsLast(std::u16string_view text) const noexcept
    {
        if (text.size() != lastLength_)
            return false;
        // An empty text is stored as ASCII, so a text compared here has at least one unit.
        if (!lastAscii_)
            return std::memcmp(last_, text.data(), text.size() * 2) == 0;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] != last_[i])
                return false;
        return true;
    }

    // Writes the counted repeats as one record. Callers that add a text or read the records must
    // come through here first.
    void flushRepeats()
    {
        if (repeats_ == 0)
            return;
        uint8_t *at = room(2 * kVarintBytes);
        // The gap is 0 because repeats start at the index right after the last record's.
        at = putVarint(at, 0);
        at = putVarint(at, repeats_ << 2 | kRepeat);
        used() += static_cast<size_t>(at - end());
        repeats_ = 0;
    }

    // Room for a record at the end of the last block; a record never spans two.
    uint8_t *room(size_t bytes)
    {
        if (blocks_.empty() || blocks_.back().size - blocks_.back().used < bytes) {
            // A text too long for a normal block gets a block of its own size: 40000 units outside
            // ASCII ask for 80010 bytes, more than the usual 65536.
            const size_t size = std::max(kBlockBytes, bytes);
            // Not cleared: a page of a block is touched only once a record reaches it.
            blocks_.push_back({std::make_unique_for_overwrite<uint8_t[]>(size), 0, size});
        }
        return end();
    }
    uint8_t *end() noexcept { return blocks_.back().data.get() + blocks_.back().used; }
    size_t &used() noexcept { return blocks_.back().used; }

    // Writes seven bits a byte, lowest first, with the high bit set while more follow. 300 becomes
    // AC 02: its low seven bits are 2C, marked with 80, and the rest is 2.
    static uint8_t *putVarint(uint8_t *at, uint32_t value) noexcept
    {
        for (; value >= 0x80; value >>= 7)
            *at++ = static_cast<uint8_t>(value | 0x80);
        *at++ = static_cast<uint8_t>(value);
        return at;
    }
    // Reads back what putVarint wrote and returns the position after it. The loop ends at the
    // first byte with a clear high bit, so it must start at the beginning of a varint.
    static const uint8_t *getVarint(const uint8_t *at, uint32_t &value) noexcept
    {
        value = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t byte = *at++;
            value |= uint32_t(byte & 0x7f) << shift;
            if (!(byte & 0x80))
                return at;
        }
    }

    std::vector<Block> blocks_;
    // The last text written (in the last block), its length and form.
    const uint8_t *last_ = nullptr;
    uint32_t lastLength_ = 0;
    bool lastAscii_ = false;
    // Indices after the last text's record that repeat it, not yet written.
    uint32_t repeats_ = 0;
};

// The constructor and destructor stand after Deferred because the unique_ptr to it needs the full
// type to destroy it.
VariableArray::VariableArray() = default;

VariableArray::~VariableArray()
{
    delete keys_;
}

// Queues a number without making an element. A false result means that nothing was kept and the
// caller still has the value to store. That happens for an index below the count, and for the last
// uint32_t, where index + 1 would wrap to 0.
bool VariableArray::deferInt(uint32_t index, int32_t value)
{
    if (index < count_ || index == UINT32_MAX)
        return false;
    if (!deferred_)
        deferred_ = std::make_unique<Deferred>();
    auto &runs = deferred_->numbers;
    if (!runs.empty() && runs.back().index + runs.back().count == index) {
        Deferred::Numbers &run = runs.back();
        // The second value of a run sets its step; later ones must fit it. 10, 20, 30 is one run
        // with step 10, since 10 + 10 * 2 = 30, and a following 35 starts a new run. The sums are
        // 64-bit because two int32_t values can differ by more than an int32_t holds.
        const int64_t step = run.count == 1 ? int64_t(value) - run.first : run.step;
        if (step >= INT32_MIN && step <= INT32_MAX && int64_t(run.first) + step * run.count == value) {
            run.step = static_cast<int32_t>(step);
            ++run.count;
            count_ = index + 1;
            return true;
        }
    }
    runs.push_back({index, 1, value, 0});
    count_ = index + 1;
    return true;
}

// The text counterpart of deferInt, with the same meaning of false. A text longer than the header
// can describe is refused too.
bool VariableArray::deferString(uint32_t index, std::u16string_view text)
{
    if (index < count_ || index == UINT32_MAX || text.size() > Deferred::kLongestText)
        return false;
    if (!deferred_)
        deferred_ = std::make_unique<Deferred>();
    // addText writes the gap as an unsigned difference, so an index before nextIndex must not
    // reach it.
    if (index < deferred_->nextIndex)
        return false;
    // The count moves only once the text is held, so a throw here leaves it unchanged.
    deferred_->addText(index, text);
    count_ = index + 1;
    return true;
}

// Turns the waiting numbers and texts into real elements. Both defer methods accept only indices
// at or past the count, so no index waits twice and it does not matter that all numbers are made
// before the texts.
void VariableArray::makeDeferred() const
{
    // Array bodies are never const objects; reading through a const path may still have to
    // make the elements that wait.
    auto &self = const_cast<VariableArray &>(*this);
    std::unique_ptr<Deferred> d = std::move(self.deferred_);
    try {
        // Grown by half again at least, as storeAt grows: rows may wait and be read in turns.
        if (self.elements_.allocated < count_)
            self.elements_.reserve(static_cast<uint32_t>(std::max<uint64_t>(
                count_, std::min<uint64_t>(UINT32_MAX, uint64_t(self.elements_.allocated) * 3 / 2))));
        // The list owns the element only if setAt reports true; otherwise the unique_ptr still
        // frees it.
        auto place = [&](uint32_t index, std::unique_ptr<VariableStore> element) {
            if (self.elements_.setAt(element.get(), index, false, 0))
                element.release();
        };
        for (const Deferred::Numbers &run : d->numbers)
            for (uint32_t k = 0; k < run.count; ++k) {
                auto element = std::make_unique<VariableStore>();
                // step * k may leave the int32_t range on the way, so it is computed in 64 bits.
                // The sum fits again, because each value in the run came in as an int32_t.
                element->setInt(static_cast<int32_t>(int64_t(run.first) + int64_t(run.step) * k));
                place(run.index + k, std::move(element));
            }
        d->forEachText([&](uint32_t index, std::u16string_view text) {
            auto element = std::make_unique<VariableStore>();
            element->setString(text);
            place(index, std::move(element));
        });
    } catch (...) {
        // Making them again later replaces what was made: nothing is lost.
        self.deferred_ = std::move(d);
        throw;
    }
}

// Takes ownership of element in every case: on a throw it is deleted here, so callers must not
// free it themselves.
void VariableArray::storeAt(uint32_t index, VariableStore *element)
{
    try {
        // Waiting elements are made first. Made later, one waiting for this same index would
        // replace the element stored now.
        if (deferred_)
            makeDeferred();
        if (index >= elements_.allocated) {
            // Grow by half again, so that appending one by one stays linear.
            uint64_t room = uint64_t(elements_.allocated) * 3 / 2;
            // With 8 places, index 8 reserves 12, while index 40 reserves 41 because half again
            // would not reach it.
            elements_.reserve(static_cast<uint32_t>(std::max<uint64_t>(room, uint64_t(index) + 1)));
        }
        elements_.setAt(element, index, false, 0);
    } catch (...) {
        delete element;
        throw;
    }
    if (count_ < index + 1)
        count_ = index + 1;
}

// Waiting values and keys go along with the elements, since key entries hold indices that would
// otherwise point at nothing.
void VariableArray::clear()
{
    deferred_.reset();
    elements_.clear();
    delete keys_;
    keys_ = nullptr;
    count_ = 0;
}

// Walks the keys in order and compares exactly, case included. The first match wins, and index is
// left untouched when there is none.
bool VariableArray::findKeyView(std::u16string_view key, int32_t &index) const
{
    if (!keys_)
        return false;
    const uint32_t n = keyCount();
    for (uint32_t i = 0; i < n; ++i) {
        const VariableKeyEntry *entry = keys_->at(i);
        if (entry && entry->key.view() == key) {
            index = entry->index;
            return true;
        }
    }
    return false;
}

bool VariableArray::findKey(const StrStoreW &key, int32_t &index) const
{
    return findKeyView(key.view(), index);
}

bool VariableArray::findKey(const char16_t *key, int length, int32_t &index) const
{
    if (!key)
        return false;
    // A length of zero or less means the key ends at its null unit.
    return findKeyView(std::u16string_view(key, length > 0 ? size_t(length) : wideLength(key)), index);
}

int32_t VariableArray::findOrAddKey(const char16_t *key, int length)
{
    // Unlike findKey, which reports a null key as not found, this one throws, because it has to
    // return an index.
    if (!key)
        throw Exception(kMissingKey);
    const std::u16string_view text(key, length > 0 ? size_t(length) : wideLength(key));
    int32_t index;
    if (findKeyView(text, index))
        return index;
    auto entry = std::make_unique<VariableKeyEntry>();
    entry->key = text;
    // addKeyEntry owns the entry from here and deletes it if adding it fails.
    return addKeyEntry(entry.release());
}

int32_t VariableArray::findOrAddKey(const StrStoreW &key)
{
    int32_t index;
    if (findKeyView(key.view(), index))
        return index;
    auto entry = std::make_unique<VariableKeyEntry>();
    entry->key = key;
    return addKeyEntry(entry.release());
}

// Gives the key the index after the last element and puts an empty element there. With three
// elements, the key gets index 3 and the count becomes 4. Waiting values are already in the count,
// so their indices are not reused.
int32_t VariableArray::addKeyEntry(VariableKeyEntry *entry)
{
    const int32_t index = static_cast<int32_t>(count_);
    try {
        if (!keys_)
            keys_ = new PointerArrayManagerT<VariableKeyEntry>();
        entry->index = index;
        keys_->append(entry);
    } catch (...) {
        delete entry;
        throw;
    }
    storeAt(static_cast<uint32_t>(index), new VariableStore());
    return index;
}

// Walks all the entries; an element that was added without a key gives null.
const VariableKeyEntry *VariableArray::findKeyByIndex(int32_t index) const
{
    const uint32_t n = keyCount();
    for (uint32_t i = 0; i < n; ++i) {
        const VariableKeyEntry *entry = keys_->at(i);
        if (entry && entry->index == index)
            return entry;
    }
    return nullptr;
}

namespace {

// What assign copied since the interpreter last took it.
constinit thread_local uint64_t copyWork = 0;

} // namespace

uint64_t VariableArray::takeCopyWork() noexcept
{
    // Reading also resets the tally, so each amount is reported once, and only for the calling
    // thread.
    const uint64_t work = copyWork;
    copyWork = 0;
    return work;
}

void VariableArray::assign(const VariableArray &source)
{
    // Assigning an array to itself must stop here, as the steps below drop its waiting values and
    // keys before reading the source's.
    if (&source == this)
        return;
    // Only elements_ is copied below, so the source's waiting values must become elements first.
    if (source.deferred_)
        source.makeDeferred();
    // This array's own waiting values would otherwise be made later, over the copied elements.
    deferred_.reset();
    uint64_t work = 0;
    elements_.copyFrom(
        source.elements_,
        [&work](VariableStore *element) {
            const StrStoreW *text = element->isString() ? element->stringSlot() : nullptr;
            // Each copied element counts one, plus one for every full 64 units of a string: 200
            // units count 1 + 3 = 4.
            work += 1 + (text ? uint64_t(text->length()) >> 6 : 0);
            return VariableStore::clone(*element);
        },
        0);
    copyWork += work;
    count_ = source.count_;
    delete keys_;
    keys_ = nullptr;
    if (!source.keys_)
        return;
    keys_ = new PointerArrayManagerT<VariableKeyEntry>();
    const uint32_t n = source.keyCount();
    keys_->reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        const VariableKeyEntry *from = source.keys_->at(i);
        if (!from)
            continue;
        auto entry = std::make_unique<VariableKeyEntry>();
        entry->key = from->key;
        entry->index = from->index;
        // The unique_ptr lets go only after append has returned, so a throw does not leak the
        // entry.
        keys_->append(entry.get());
        entry.release();
    }
}

// --- VariableStringSet

namespace {

// The hash's start, drawn once a process: the ids and names of a document are hashed, and a
// document made to crowd one run of slots would make every add walk it. The order of a set never
// depends on it.
uint64_t setHashSeed() noexcept
{
    static const uint64_t seed = [] {
        uint64_t drawn = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        try {
            // random_device may throw where no source is available. The clock value is drawn first
            // so that a seed exists either way.
            std::random_device device;
            drawn ^= (uint64_t(device()) << 32) ^ device();
        } catch (...) {
            // The clock alone.
        }
        return drawn | 1;
    }();
    return seed;
}

} // namespace

uint32_t VariableStringSet::hashOf(std::u16string_view text) const noexcept
{
    // Folded as the comparison folds, so that members it takes as equal meet in one slot.
    uint64_t h = 14695981039346656037ull ^ setHashSeed();
    for (const char16_t c : text)
        h = (h ^ (ignoreCase_ ? cc::asciiLower(c) : c)) * 1099511628211ull;
    // Slots are picked by the low bits, so the high half is mixed into them.
    return static_cast<uint32_t>(h ^ (h >> 32));
}

// Returns the slot of an equal member or, failing that, the free slot where it would go. A slot
// stores the member's position plus one, and 0 means free. The table needs a power-of-two size for
// the mask and at least one free slot for the loop to end; add keeps it at most half full.
size_t VariableStringSet::slotOf(std::u16string_view text, uint32_t hash) const noexcept
{
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot &slot = slots_[i];
        if (slot.member == 0 ||
            (slot.hash == hash && compare(members_[slot.member - 1].view(), text, ignoreCase_) == 0))
            return i;
    }
}

void VariableStringSet::growSlots()
{
    // The new table is allocated before the swap, so a failed allocation leaves the old one in
    // use. Sizes run 16, 32, 64 and so on, which keeps them powers of two.
    std::vector<Slot> old(std::max<size_t>(16, slots_.size() * 2));
    old.swap(slots_);
    const size_t mask = slots_.size() - 1;
    for (const Slot &slot : old) {
        if (slot.member == 0)
            continue;
        // The members are known to differ, so the stored hash is enough to place them and no text
        // is compared.
        size_t i = slot.hash & mask;
        while (slots_[i].member != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

const StrStoreW *VariableStringSet::find(std::u16string_view text) const
{
    // A set that has had no add has no slots, and slotOf needs at least one.
    if (members_.empty())
        return nullptr;
    const Slot &slot = slots_[slotOf(text, hashOf(text))];
    return slot.member == 0 ? nullptr : &members_[slot.member - 1];
}

// Returns false if an equal member exists, which keeps its spelling: where case is ignored, adding
// "a" after "A" leaves "A".
bool VariableStringSet::add(std::u16string_view text)
{
    // 16 slots serve 8 members; the ninth gives 9 * 2 = 18 and doubles the table. This must come
    // before slotOf, because growing moves the slots and would invalidate the reference held
    // below.
    if ((members_.size() + 1) * 2 > slots_.size())
        growSlots();
    const uint32_t hash = hashOf(text);
    Slot &slot = slots_[slotOf(text, hash)];
    if (slot.member != 0)
        return false;
    // The member is built before its slot is filled, so a throw leaves the slot free. The new size
    // is then the member's position plus one.
    members_.emplace_back(texts_, text);
    slot.member = static_cast<uint32_t>(members_.size());
    slot.hash = hash;
    return true;
}

void VariableStringSet::clear() noexcept
{
    // ordered_ points at members, and members were built with texts_, so they are cleared in that
    // order.
    ordered_.clear();
    slots_.clear();
    members_.clear();
    texts_.clear();
}

// Sorts only when asked, and only what was added since the last call: after 1000 sorted members
// and 3 new ones, the 3 are sorted and merged in. It updates ordered_ although it is const, so two
// threads must not call it on one set at the same time. The pointers are kept across adds, so
// members_ must not move its elements when it grows.
const std::vector<const StrStoreW *> &VariableStringSet::ordered() const
{
    const size_t sorted = ordered_.size();
    // Members are only added or all cleared together, so equal sizes mean the order is current.
    if (sorted == members_.size())
        return ordered_;
    for (size_t i = sorted; i < members_.size(); ++i)
        ordered_.push_back(&members_[i]);
    auto less = [this](const StrStoreW *a, const StrStoreW *b) {
        return compare(a->view(), b->view(), ignoreCase_) < 0;
    };
    // Taken after the push_backs, which may invalidate earlier iterators.
    const auto middle = ordered_.begin() + static_cast<std::ptrdiff_t>(sorted);
    std::sort(middle, ordered_.end(), less);
    std::inplace_merge(ordered_.begin(), middle, ordered_.end(), less);
    return ordered_;
}

VariableStringSet::VariableStringSet(const VariableStringSet &other) : ignoreCase_(other.ignoreCase_)
{
    // Adding each member anew gives the copy its own texts and slots, with no pointer into the
    // other set.
    for (const StrStoreW &member : other)
        add(member.view());
}

VariableStringSet &VariableStringSet::operator=(const VariableStringSet &other)
{
    if (&other == this)
        return *this;
    // The copy is made before anything is cleared, so a throw while copying leaves this set as it
    // was.
    VariableStringSet copy(other);
    clear();
    // The flag decides both hash and comparison, so it may change only while the set is empty.
    ignoreCase_ = copy.ignoreCase_;
    for (const StrStoreW &member : copy)
        add(member.view());
    return *this;
}

// --- Value operations on arrays and sets

VariableStore *VariableStore::getArrayElement(int32_t position)
{
    // A negative position is the one case that gives null; every other one yields an element, made
    // if needed.
    if (position < 0)
        return nullptr;
    // Asking for an element turns a value of another type into an array, so this is not a plain
    // read.
    if (type_ != kArray)
        setType(kArray);
    VariableArray &a = *payload_.array;
    if (VariableStore *element = a.at(static_cast<uint32_t>(position)))
        return element;
    auto *element = new VariableStore();
    // A position past the end lengthens the array: position 5 in an empty one gives a count of 6.
    a.storeAt(static_cast<uint32_t>(position), element);
    return element;
}

VariableStore *VariableStore::getElementByKey(const VariableStore &key, uint32_t flags)
{
    if (key.type_ != kString)
        return nullptr;
    const std::u16string_view text = key.str_ ? key.str_->view() : std::u16string_view();
    // An empty key is accepted only when the lowest flag bit is set.
    if (text.empty() && !(flags & 1))
        return nullptr;
    // The key's text is copied before a change of type could free the array holding the key.
    const StrStoreW keyText(text);
    if (type_ != kArray)
        setType(kArray);
    const int32_t index = payload_.array->findOrAddKey(keyText);
    // A new key already has its empty element from addKeyEntry, so this returns that one.
    return getArrayElement(index);
}

// Returns the index in the whole array, not counted from start, or -1. Integers and doubles take
// part through their text, so the integer 42 is found by "42". A nonzero caseFlag asks for an
// exact match.
int32_t VariableStore::findArrayValue(std::u16string_view text, int32_t start, int caseFlag) const
{
    const VariableArray *a = array();
    if (!a || a->count() == 0)
        return -1;
    StrStoreW scratch;
    std::u16string_view elementView;
    // A negative start searches from the beginning.
    for (uint32_t i = static_cast<uint32_t>(std::max(start, 0)); i < a->count(); ++i) {
        if (elementText(a->at(i), scratch, elementView) && textsEqual(elementView, text, caseFlag))
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t VariableStore::findArrayValue(const char16_t *text, int32_t start, int caseFlag) const
{
    if (!text)
        return -1;
    return findArrayValue(std::u16string_view(text, wideLength(text)), start, caseFlag);
}

int32_t VariableStore::findArrayValue(const StrStoreW *text, int32_t start, int caseFlag) const
{
    if (!text)
        return -1;
    return findArrayValue(text->view(), start, caseFlag);
}

// Counts elements by the same matching rules as findArrayValue.
int32_t VariableStore::countArrayValue(std::u16string_view text, int32_t start, int caseFlag) const
{
    const VariableArray *a = array();
    if (!a)
        return 0;
    StrStoreW scratch;
    std::u16string_view elementView;
    int32_t n = 0;
    for (uint32_t i = static_cast<uint32_t>(std::max(start, 0)); i < a->count(); ++i) {
        if (elementText(a->at(i), scratch, elementView) && textsEqual(elementView, text, caseFlag))
            ++n;
    }
    return n;
}

bool VariableStore::setContains(std::u16string_view text) const
{
    const VariableStringSet *set = stringSet();
    return set && set->contains(text);
}

bool VariableStore::setContains(const char16_t *text) const
{
    return text && setContains(std::u16string_view(text, wideLength(text)));
}

bool VariableStore::containsAnyOf(const char16_t *const *list, int caseFlag) const
{
    if (!list || (type_ != kArray && !isStringSet()))
        return false;
    // The list ends at a null pointer or at an empty string, so an empty text cannot be looked for
    // this way.
    for (; *list && **list; ++list) {
        // caseFlag matters for arrays only; a set compares by its own setting.
        if (type_ == kArray ? findArrayValue(*list, 0, caseFlag) >= 0 : setContains(*list))
            return true;
    }
    return false;
}

// Does nothing on a value that is not a set.
void VariableStore::addStringToSet(std::u16string_view text)
{
    if (VariableStringSet *set = stringSet())
        set->add(text);
}

void VariableStore::append(const VariableStore &other)
{
    // An undefined value first takes a type from other: a string or number makes it a string, and
    // a set makes it a set of the same type. For anything else, an array included, it stays
    // undefined.
    if (type_ == kUndefined) {
        if (other.type_ == kString || other.type_ == kInteger || other.type_ == kDouble)
            resetToString();
        else if (other.isStringSet())
            setType(other.type_);
        else
            return;
    }
    // Numbers join as text, so "ab" with the integer 5 becomes "ab5". Other types leave the string
    // unchanged.
    if (type_ == kString) {
        StrStoreW &s = slot();
        if (other.type_ == kString) {
            if (other.str_)
                s += *other.str_;
        } else if (other.type_ == kInteger) {
            appendIntegerText(s, other.payload_.i);
        } else if (other.type_ == kDouble) {
            appendFixedText(s, other.payload_.d, 6);
        }
        return;
    }
    // Only string elements enter the set; numbers, nested arrays and missing elements are passed
    // over, and add drops duplicates.
    if (isStringSet() && other.type_ == kArray) {
        const VariableArray &a = *other.payload_.array;
        for (uint32_t i = 0; i < a.count(); ++i) {
            const VariableStore *element = a.at(i);
            if (element && element->type_ == kString)
                addStringToSet(element->str_ ? element->str_->view() : std::u16string_view());
        }
    }
}

StrStoreW &VariableStore::getListText(StrStoreW &output, uint32_t flags) const
{
    if (!(flags & kListAppend))
        output.clear();
    if (const VariableArray *a = array()) {
        const uint32_t first = (flags & kListSkipFirst) ? 1 : 0;
        // The test keeps an empty array with kListSkipFirst from wrapping 0 - 1 to a huge count.
        const uint32_t n = a->count() > first ? a->count() - first : 0;
        for (uint32_t i = 0; i < n; ++i) {
            const VariableStore *element = a->at(first + i);
            if (element && element->type_ == kString)
                appendListItem(output, element->str_ ? element->str_->view() : std::u16string_view(), i, n, flags);
        }
    } else if (const VariableStringSet *set = stringSet()) {
        const uint32_t n = set->size();
        uint32_t i = 0;
        for (const StrStoreW &member : *set)
            appendListItem(output, member.view(), i++, n, flags);
    }
    return output;
}

void VariableStore::trimStrings()
{
    trimStringsAt(0);
}

// Trims a string directly, or every string within nested arrays. Strings are handled before the
// depth test; arrays at kMaxJsonDepth are left alone, which bounds the recursion.
void VariableStore::trimStringsAt(int depth)
{
    if (type_ == kString) {
        if (str_)
            str_->trimWhitespace(0);
        return;
    }
    if (type_ != kArray || depth >= kMaxJsonDepth)
        return;
    const VariableArray &a = *payload_.array;
    for (uint32_t i = 0; i < a.count(); ++i)
        if (VariableStore *element = a.at(i))
            element->trimStringsAt(depth + 1);
}

// Mode 1 trims plain whitespace and mode 2 trims HTML whitespace; other modes change nothing.
void VariableStore::trimArrayStrings(int mode)
{
    if (type_ != kArray)
        return;
    if (mode == 1)
        trimStringsAt(0);
    else if (mode == 2)
        trimHtmlStringsAt(0);
}

// Strings are trimmed by the array that holds them, so unlike trimStringsAt this does nothing when
// called on a string itself.
void VariableStore::trimHtmlStringsAt(int depth)
{
    if (type_ != kArray || depth >= kMaxJsonDepth)
        return;
    const VariableArray &a = *payload_.array;
    for (uint32_t i = 0; i < a.count(); ++i) {
        VariableStore *element = a.at(i);
        if (!element)
            continue;
        if (element->type_ == kString) {
            if (element->str_)
                element->str_->trimHtmlWhitespace(0);
        } else {
            element->trimHtmlStringsAt(depth + 1);
        }
    }
}

void VariableStore::freeArrayElements(PointerArrayManagerT<VariableStore> &list)
{
    list.clear();
    mem::release(list.items);
    // The released block must not be reached again, so the list is left with no items and no room.
    list.items = nullptr;
    list.allocated = 0;
}

} // namespace vtl
