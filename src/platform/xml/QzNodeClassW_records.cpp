// The records of a node tree (tag names and attributes) and an element's part, with what does not
// fit in them kept beside the tree: locations, saved word lists and decoded values.
#include "platform/xml/QzNodeClassW.h"

#include "core/AsideMap.h"
#include "core/CharClass.h"
#include "platform/text/CharacterReferences.h"
#include "platform/xml/QzNodeClassW_arena.h"
#include "platform/xml/QzNodeClassW_internal.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <type_traits>

namespace vtl {

using nodetree::appendToTreeList;
using nodetree::declaresNamespace;
using nodetree::fillRecord;
using nodetree::OwnedRecord;

// ---------------------------------------------------------------------------------------------
// Compact locations and what is kept beside the tree

namespace {

// The locations, word lists and decoded values of tree parts that do not fit in the parts, by the
// part.
struct AsideTable {
    // Every access to the maps below takes this mutex. It is not recursive, so no function may
    // call another one that locks while it holds it.
    std::mutex lock;
    AsideMap<const void *, LocationRecord> locations;
    AsideMap<const void *, int32_t> wordLists;
    AsideMap<const void *, StrStoreW *> decodedValues; // owned
};
// With no destructor to run at exit, the table stays usable for trees that are themselves
// destroyed during static destruction.
static_assert(std::is_trivially_destructible_v<AsideTable>);

// Constant initialization makes the table ready before any dynamic initializer runs, so a tree
// built by one can already use it.
constinit AsideTable g_aside;

AsideTable &aside()
{
    return g_aside;
}

// Returns a copy, because a pointer into the map could go stale once the lock is released. A key
// without an entry gives a default record.
LocationRecord locationAside(const void *key) noexcept
{
    AsideTable &table = aside();
    std::lock_guard<std::mutex> hold(table.lock);
    const LocationRecord *found = table.locations.find(key);
    return found ? *found : LocationRecord();
}

void dropLocationAside(const void *key) noexcept
{
    AsideTable &table = aside();
    std::lock_guard<std::mutex> hold(table.lock);
    table.locations.erase(key);
}

// Packs the location into the slot, or keeps it aside under the key.
void storeLocation(CompactLocation &slot, const void *key, const LocationRecord &where)
{
    // The common case: a slot with nothing aside that can hold the location, which needs neither
    // the lock nor the table.
    if (!slot.isAside() && slot.pack(where))
        return;
    // Read before packing, since a successful pack overwrites the marker that tells that an entry
    // exists.
    const bool wasAside = slot.isAside();
    if (slot.pack(where)) {
        // The slot now holds the location itself. The old entry has to go here, because the
        // destructors only look for one while the slot is marked aside.
        if (wasAside)
            dropLocationAside(key);
        return;
    }
    AsideTable &table = aside();
    std::lock_guard<std::mutex> hold(table.lock);
    table.locations[key] = where;
    // Marked only after the entry is made, so if the insertion throws, the slot does not point to
    // an entry that is missing.
    slot.markAside();
}

} // namespace

// Resets all the bytes first, so nothing of an earlier packed location remains beside the marker.
void CompactLocation::markAside() noexcept
{
    *this = CompactLocation();
    bytes_[6] = kAside;
}

// ---------------------------------------------------------------------------------------------
// Records

NameValueRecordW::NameValueRecordW(const NameValueRecordW &other)
    : name(&other.name, StrStoreW::kExactCapacity), plain(other.plain), recordFlags(other.recordFlags)
{
    setLocation(other.location());
    // The decoded text belongs to the other record's table entry, so the copy needs its own
    // string. It is held here until it is stored, so that a throw while copying the raw value
    // frees it.
    std::unique_ptr<StrStoreW> decoded(other.hasDecoded_ ? new StrStoreW(*other.decodedAside()) : nullptr);
    // This string comes from the heap even if the source's lies in an arena, which is why
    // arenaParts is not copied along.
    rawValue = other.rawValue ? new StrStoreEx(*other.rawValue) : nullptr;
    setDecodedValue(decoded.release());
}

// Entries are keyed by address, so they must go with the record. Otherwise they would stay in the
// table under an address that another record may get later.
NameValueRecordW::~NameValueRecordW()
{
    dropValues();
    if (location_.isAside())
        dropLocationAside(this);
}

void NameValueRecordW::setLocationAside(const LocationRecord &where)
{
    storeLocation(location_, this, where);
}

LocationRecord NameValueRecordW::locationAside() const noexcept
{
    return vtl::locationAside(this);
}

StrStoreW *NameValueRecordW::decodedAside() const noexcept
{
    AsideTable &table = aside();
    std::lock_guard<std::mutex> hold(table.lock);
    StrStoreW *const *found = table.decodedValues.find(this);
    return found ? *found : nullptr;
}

// Takes ownership of the string at once, even when the call fails; null removes the present one. A
// string already kept for this record must not be passed again, because the old one is deleted at
// the end.
void NameValueRecordW::setDecodedValue(StrStoreW *owned)
{
    std::unique_ptr<StrStoreW> value(owned);
    StrStoreW *old = nullptr;
    {
        AsideTable &table = aside();
        std::lock_guard<std::mutex> hold(table.lock);
        if (hasDecoded_) {
            if (const auto *found = table.decodedValues.find(this))
                old = *found;
            if (!value)
                table.decodedValues.erase(this);
        }
        if (value)
            table.decodedValues[this] = value.get();
    }
    // Flag and ownership change only after the table has the entry. If the insertion throws, the
    // unique_ptr still frees the new string.
    hasDecoded_ = value != nullptr;
    value.release();
    delete old;
}

void NameValueRecordW::dropValues() noexcept
{
    if (hasDecoded_) {
        StrStoreW *old = nullptr;
        {
            AsideTable &table = aside();
            std::lock_guard<std::mutex> hold(table.lock);
            if (const auto *found = table.decodedValues.find(this))
                old = *found;
            table.decodedValues.erase(this);
        }
        hasDecoded_ = false;
        delete old;
    }
    // An arena string only gets its destructor call, since its memory belongs to the arena; delete
    // would hand the heap a block it never gave out.
    if (rawValue && (arenaParts & kInArenaRawValue))
        rawValue->~StrStoreEx();
    else
        delete rawValue;
    rawValue = nullptr;
    arenaParts &= ~kInArenaRawValue;
}

void NameValueRecordW::setFromStrStoreEx(StrStoreEx &source, uint32_t flags)
{
    fillRecord(*this, source, flags, nullptr);
}

StrStoreEx &setFromNameValueRecord(StrStoreEx &target, const NameValueRecordW &source)
{
    static_cast<StrStoreW &>(target).setStore(source.name);
    // Only the text was replaced above, through the base class, so locations of the target's
    // former text must be dropped before the new one is set.
    target.dropLocations();
    if (const LocationRecord where = source.location(); where.lineNum >= 0) {
        target.startLocation = where;
        target.flags |= StrStoreEx::kStartLocationValid;
    }
    return target;
}

// Falls back to the location of the record itself when the raw value is missing or carries no
// location data.
void NameValueRecordW::getValueLocation(LocationRecord &out) const
{
    if (rawValue && rawValue->hasLocationData())
        rawValue->getLocation(out, 0, 2);
    else
        getLocation(out);
}

// Decodes on first use and keeps the result. A raw value "x=1" has no ampersand, so it is marked
// plain and returned as it is; "x&y" is copied, decoded and stored aside. The pointer stays the
// record's property and is valid until its values are dropped or replaced. Null means there is no
// value.
const StrStoreW *NameValueRecordW::value()
{
    if (plain)
        return rawValue;
    if (hasDecoded_)
        return decodedAside();
    if (!rawValue)
        return nullptr;
    if (rawValue->find(u"&", 0) < 0) {
        plain = true;
        return rawValue;
    }
    auto decoded = std::make_unique<StrStoreW>(static_cast<const StrStoreW &>(*rawValue));
    decodeCharacterReferences(*decoded, 0);
    StrStoreW *made = decoded.get();
    setDecodedValue(decoded.release());
    return made;
}

void NameValueRecordW::getValue(StrStoreW &out)
{
    const StrStoreW *v = value();
    if (v)
        out = *v;
    else
        out.clear();
}

bool NameValueRecordW::hasNonBlankValue()
{
    const StrStoreW *v = value();
    if (!v)
        return false;
    for (char16_t c : v->view())
        if (!cc::isSpace(c))
            return true;
    return false;
}

// Compares names exactly and values after decoding, but neither flags nor locations. A missing
// value equals only another missing one, not an empty text. Not const, because value() may decode
// and store.
bool NameValueRecordW::equals(NameValueRecordW &other)
{
    if (name.view() != other.name.view())
        return false;
    const StrStoreW *a = value();
    const StrStoreW *b = other.value();
    if (!a || !b)
        return !a && !b;
    return a->view() == b->view();
}

void NameValueRecordW::takeFrom(NameValueRecordW &other)
{
    // Has to come before the lock below, as it may take the same mutex.
    dropValues();
    if (other.hasDecoded_) {
        // The decoded text moves to this record's entry; the other's goes once that is made.
        AsideTable &table = aside();
        std::lock_guard<std::mutex> hold(table.lock);
        StrStoreW *const *found = table.decodedValues.find(&other);
        // The right side is evaluated before the insertion, so the found pointer is read before
        // the map can move its entries.
        table.decodedValues[this] = found ? *found : nullptr;
        hasDecoded_ = true;
        table.decodedValues.erase(&other);
        other.hasDecoded_ = false;
    }
    name = std::move(other.name);
    rawValue = other.rawValue;
    other.rawValue = nullptr;
    // The arena bit travels with the pointer, so whichever record holds the string knows how to
    // free it. The other record is left with neither.
    arenaParts |= other.arenaParts & kInArenaRawValue;
    other.arenaParts &= ~kInArenaRawValue;
    plain = other.plain;
    recordFlags = other.recordFlags;
    setLocation(other.location());
}

void NameValueRecordW::shrinkToFit()
{
    name.shrinkToFit();
    if (hasDecoded_)
        decodedAside()->shrinkToFit();
    if (rawValue)
        rawValue->shrinkToFit();
}

// The tag name goes as a member; the list deletes what it owns.
ElementDataW::~ElementDataW()
{
    // The entries are keyed by this element and by its end tag slot, so they must be removed while
    // those addresses are still its own.
    dropPartsAside();
    if (attributesInStore_)
        attributes_->~PointerArrayManagerT();
    else
        delete attributes_;
}

const PointerArrayManagerT<NameValueRecordW> &ElementDataW::noAttributes() noexcept
{
    // One shared empty list, which lets callers get a reference for elements without attributes
    // and spares those elements a list of their own.
    static const PointerArrayManagerT<NameValueRecordW> none;
    return none;
}

void ElementDataW::dropPartsAside() noexcept
{
    if (endTag_.isAside()) {
        dropLocationAside(&endTag_);
        endTag_.clear();
    }
    if (hasSavedWordList_) {
        AsideTable &table = aside();
        std::lock_guard<std::mutex> hold(table.lock);
        table.wordLists.erase(this);
        hasSavedWordList_ = false;
    }
}

// No value means there was no end tag, which differs from an end tag whose stored location is a
// default record.
std::optional<LocationRecord> ElementDataW::endTagLocation() const noexcept
{
    if (!hasEndTag_)
        return std::nullopt;
    return endTag_.isAside() ? endTagAside() : endTag_.unpack();
}

LocationRecord ElementDataW::endTagAside() const noexcept
{
    return locationAside(&endTag_);
}

void ElementDataW::setEndTagLocation(const LocationRecord *where)
{
    storeLocation(endTag_, &endTag_, where ? *where : LocationRecord());
    hasEndTag_ = where != nullptr;
}

int32_t ElementDataW::savedWordListAside() const noexcept
{
    AsideTable &table = aside();
    std::lock_guard<std::mutex> hold(table.lock);
    const int32_t *found = table.wordLists.find(this);
    return found ? *found : -1;
}

void ElementDataW::setSavedWordList(int32_t list)
{
    AsideTable &table = aside();
    std::lock_guard<std::mutex> hold(table.lock);
    // -1 is the value that means "no list", the same one that savedWordListAside() gives when no
    // entry is found.
    if (list == -1) {
        table.wordLists.erase(this);
        hasSavedWordList_ = false;
        return;
    }
    table.wordLists[this] = list;
    hasSavedWordList_ = true;
}

// The results point to the element's own records, so they must not be used after those records are
// removed.
std::vector<NamespaceDeclW> ElementDataW::namespaceDeclarations() const
{
    std::vector<NamespaceDeclW> found;
    if (!declaresNamespaces_)
        return found;
    for (int32_t i = 0; i < recordCount(); ++i) {
        std::u16string_view prefix;
        if (NameValueRecordW *r = record(i); r && declaresNamespace(r->name, prefix))
            found.push_back({r, prefix});
    }
    return found;
}

bool ElementDataW::declaresNamespacePrefix(std::u16string_view prefix) const
{
    const std::vector<NamespaceDeclW> declared = namespaceDeclarations();
    return std::any_of(declared.begin(), declared.end(), [&](const NamespaceDeclW &d) { return d.prefix == prefix; });
}

// Hands out the tag name's place once; later calls return null, which tells addRecord() to treat
// the record as an attribute.
NameValueRecordW *ElementDataW::startTagName() noexcept
{
    if (hasTagName_)
        return nullptr;
    hasTagName_ = true;
    return &tagName_;
}

// Takes ownership of the record. The first one becomes the tag name: its contents move into the
// member and the emptied record is deleted. Callers must go on with the returned pointer, not the
// one they passed.
NameValueRecordW *ElementDataW::addRecord(NameValueRecordW *record, TreeArena *store)
{
    OwnedRecord owned(record);
    if (NameValueRecordW *tag = startTagName()) {
        tag->takeFrom(*record);
        return tag;
    }
    if (!attributes_) {
        attributes_ = store ? store->make<PointerArrayManagerT<NameValueRecordW>>()
                            : new PointerArrayManagerT<NameValueRecordW>();
        attributesInStore_ = store != nullptr;
    }
    appendToTreeList(*attributes_, record, store);
    // Released only once the list has the record, so a failed append deletes it.
    return owned.release();
}

void ElementDataW::removeRecord(int32_t i)
{
    // Record 0 is the tag name and cannot be removed. Attributes start at 1, so record 3 is entry
    // 2 of the list.
    if (i > 0 && i < recordCount())
        attributes_->removeAt(static_cast<uint32_t>(i - 1));
}

} // namespace vtl
