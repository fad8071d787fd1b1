#include "platform/xml/QzNodeClassW.h"

#include "core/AsideMap.h"
#include "core/ErrorStoreW.h"
#include "core/Memory.h"
#include "core/NumberSyntax.h"
#include "platform/text/CharacterReferences.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW_arena.h"
#include "platform/xml/QzNodeClassW_internal.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>
#include <type_traits>

namespace vtl {

// A document holds a node per element and text run.
static_assert(sizeof(QzNodeClassW) <= 32);
// And a record per tag and attribute, an element part per element.
static_assert(sizeof(NameValueRecordW) <= 32);
static_assert(sizeof(ElementDataW) <= 64);

namespace {

bool equalExact(const StrStoreW &a, std::u16string_view b) noexcept
{
    return a.view() == b;
}

bool equalNoCase(const StrStoreW &a, std::u16string_view b) noexcept
{
    return a.equalsNoCase(b.data(), static_cast<int>(b.size()));
}

std::u16string_view measured(const char16_t *text, int length) noexcept
{
    if (!text)
        return {};
    return std::u16string_view(text, length > 0 ? static_cast<size_t>(length) : wideLength(text));
}

// "xmlns" (first unit lower-case, the rest in any case), alone or with ":" and a prefix.
bool declaresNamespace(const StrStoreW &name, std::u16string_view &prefix) noexcept
{
    const std::u16string_view n = name.view();
    if (n.size() < 5 || n[0] != u'x' || !cc::equalIgnoreCaseN(n.data(), u"xmlns", 5))
        return false;
    if (n.size() == 5) {
        prefix = {};
        return true;
    }
    if (n[5] != u':' || n.size() < 7)
        return false;
    prefix = n.substr(6);
    return true;
}

struct RecordRelease {
    void operator()(NameValueRecordW *record) const noexcept { PointerArrayItemRelease<NameValueRecordW>::release(record); }
};
struct NodeRelease {
    void operator()(QzNodeClassW *node) const noexcept { QzNodeClassW::dispose(node); }
};
// A node being made: deleted, or ended in place when it lives in a block store.
using OwnedNode = std::unique_ptr<QzNodeClassW, NodeRelease>;

// A record taken over: deleted, or ended in place when it lives in a block store.
using OwnedRecord = std::unique_ptr<NameValueRecordW, RecordRelease>;

// A document's tree holds a node list and a record list per element, and most hold a few
// items: these lists start at two slots and double up to the array's own growth. In a block
// store they double, their slots carved out of the store, and the slots a list outgrows serve
// the next list of that size; a list longer than a store's part (the body of a long page) moves
// to the heap, where its doubled blocks are given back as it grows and when it is trimmed,
// rather than left in the store to the end, since no other list takes slots of that size.
template <class T>
void appendToTreeList(PointerArrayManagerT<T> &list, T *item, TreeArena *store)
{
    constexpr uint32_t kSmallList = 16;
    constexpr uint32_t kLargestStoreList = TreeArena::kLargestPart / sizeof(T *) / 2;
    if (uint32_t(list.inarray) >= list.allocated) {
        if (store && list.allocated >= kLargestStoreList) {
            T **old = list.items;
            const uint32_t oldCount = list.allocated;
            const bool placed = list.itemsPlaced();
            list.reserve(uint64_t(oldCount) * 2);
            if (placed)
                store->giveBackSlots(reinterpret_cast<void **>(old), oldCount);
        } else if (store) {
            const uint32_t count = std::max<uint32_t>(2, std::bit_ceil(uint32_t(list.inarray) + 1));
            T **old = list.items;
            const uint32_t oldCount = list.allocated;
            const bool placed = list.itemsPlaced();
            list.placeItems(reinterpret_cast<T **>(store->takeSlots(count)), count);
            if (placed)
                store->giveBackSlots(reinterpret_cast<void **>(old), oldCount);
        } else if (list.allocated < kSmallList) {
            list.reserve(list.allocated ? list.allocated * 2 : 2);
        }
    }
    list.append(item);
}

// A closed element rarely takes more children (a later one finds room: the list grows again). A
// heap list with room for four more gives it back; a list of a store moves to room of its exact
// size and hands its doubled slots on to the next list of that size, so a store's lists keep
// only the slots they use.
template <class T>
void trimTreeList(PointerArrayManagerT<T> *list, TreeArena *store)
{
    if (!list || list->sparse)
        return;
    const auto count = uint32_t(list->inarray);
    if (!store || !list->itemsPlaced()) {
        if (list->allocated >= count + 4)
            list->shrinkArrayLength();
        return;
    }
    if (count == 0 || list->allocated <= count)
        return;
    T **old = list->items;
    const uint32_t oldCount = list->allocated;
    list->placeItems(static_cast<T **>(store->allocate(size_t(count) * sizeof(T *), alignof(T *))), count);
    store->giveBackSlots(reinterpret_cast<void **>(old), oldCount);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Compact locations and what is kept beside the tree

namespace {

// The locations, word lists and decoded values of tree parts that do not fit in the parts, by the
// part.
struct AsideTable {
    std::mutex lock;
    AsideMap<const void *, LocationRecord> locations;
    AsideMap<const void *, int32_t> wordLists;
    AsideMap<const void *, StrStoreW *> decodedValues; // owned
};
static_assert(std::is_trivially_destructible_v<AsideTable>);

constinit AsideTable g_aside;

AsideTable &aside()
{
    return g_aside;
}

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
    if (!slot.isAside() && slot.pack(where))
        return;
    const bool wasAside = slot.isAside();
    if (slot.pack(where)) {
        if (wasAside)
            dropLocationAside(key);
        return;
    }
    AsideTable &table = aside();
    std::lock_guard<std::mutex> hold(table.lock);
    table.locations[key] = where;
    slot.markAside();
}

} // namespace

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
    std::unique_ptr<StrStoreW> decoded(other.hasDecoded_ ? new StrStoreW(*other.decodedAside()) : nullptr);
    rawValue = other.rawValue ? new StrStoreEx(*other.rawValue) : nullptr;
    setDecodedValue(decoded.release());
}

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
    if (rawValue && (arenaParts & kInArenaRawValue))
        rawValue->~StrStoreEx();
    else
        delete rawValue;
    rawValue = nullptr;
    arenaParts &= ~kInArenaRawValue;
}

namespace {

// setFromStrStoreEx, the name carved out of the store when one is given.
void fillRecord(NameValueRecordW &record, StrStoreEx &source, uint32_t flags, BlockSource *store)
{
    // A record just made has no values: skip the call.
    if (record.rawValue || record.decodedValue())
        record.dropValues();
    if (store)
        record.name.placeShared(*store, source.getString(), uint32_t(source.length()));
    else
        record.name = static_cast<const StrStoreW &>(source);
    record.plain = false;
    record.recordFlags = flags;
    LocationRecord location;
    if (source.charLocations) {
        source.getLocation(location, 0, 1);
    } else if (source.flags & StrStoreEx::kStartLocationValid) {
        location = source.startLocation;
        if (location.charLength <= 0)
            location.charLength = source.isEmpty() ? -1 : source.length();
    }
    record.setLocation(location);
}

} // namespace

void NameValueRecordW::setFromStrStoreEx(StrStoreEx &source, uint32_t flags)
{
    fillRecord(*this, source, flags, nullptr);
}

StrStoreEx &setFromNameValueRecord(StrStoreEx &target, const NameValueRecordW &source)
{
    static_cast<StrStoreW &>(target).setStore(source.name);
    target.dropLocations();
    if (const LocationRecord where = source.location(); where.lineNum >= 0) {
        target.startLocation = where;
        target.flags |= StrStoreEx::kStartLocationValid;
    }
    return target;
}

void NameValueRecordW::getValueLocation(LocationRecord &out) const
{
    if (rawValue && rawValue->hasLocationData())
        rawValue->getLocation(out, 0, 2);
    else
        getLocation(out);
}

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
    dropValues();
    if (other.hasDecoded_) {
        // The decoded text moves to this record's entry; the other's goes once that is made.
        AsideTable &table = aside();
        std::lock_guard<std::mutex> hold(table.lock);
        StrStoreW *const *found = table.decodedValues.find(&other);
        table.decodedValues[this] = found ? *found : nullptr;
        hasDecoded_ = true;
        table.decodedValues.erase(&other);
        other.hasDecoded_ = false;
    }
    name = std::move(other.name);
    rawValue = other.rawValue;
    other.rawValue = nullptr;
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
    dropPartsAside();
    if (attributesInStore_)
        attributes_->~PointerArrayManagerT();
    else
        delete attributes_;
}

const PointerArrayManagerT<NameValueRecordW> &ElementDataW::noAttributes() noexcept
{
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
    if (list == -1) {
        table.wordLists.erase(this);
        hasSavedWordList_ = false;
        return;
    }
    table.wordLists[this] = list;
    hasSavedWordList_ = true;
}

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

NameValueRecordW *ElementDataW::startTagName() noexcept
{
    if (hasTagName_)
        return nullptr;
    hasTagName_ = true;
    return &tagName_;
}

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
    return owned.release();
}

void ElementDataW::removeRecord(int32_t i)
{
    if (i > 0 && i < recordCount())
        attributes_->removeAt(static_cast<uint32_t>(i - 1));
}

// ---------------------------------------------------------------------------------------------
// Rare parts: a node's status and the block store its tree's owner holds

namespace {

struct RareParts {
    ErrorStoreW *status = nullptr;
    TreeArena *store = nullptr;
    NodeUserParts user; // of a node other than an element
};

struct RarePartTable {
    std::mutex lock;
    AsideMap<const QzNodeClassW *, RareParts> byNode;
};
static_assert(std::is_trivially_destructible_v<RarePartTable>);

constinit RarePartTable g_rareParts;

RarePartTable &rareParts()
{
    return g_rareParts;
}

// The node's entry; made when asked to.
template <class F>
auto withRareParts(const QzNodeClassW *node, F &&use)
{
    RarePartTable &table = rareParts();
    std::lock_guard<std::mutex> hold(table.lock);
    return use(table.byNode[node]);
}

// The entry goes once it holds nothing.
void dropEmptyRareParts(const QzNodeClassW *node) noexcept
{
    RarePartTable &table = rareParts();
    std::lock_guard<std::mutex> hold(table.lock);
    const RareParts *found = table.byNode.find(node);
    if (found && !found->status && !found->store && found->user.isEmpty())
        table.byNode.erase(node);
}

} // namespace

NodeUserParts QzNodeClassW::findUserParts() const noexcept
{
    return withRareParts(this, [](RareParts &parts) { return parts.user; });
}

void QzNodeClassW::storeUserParts(const NodeUserParts &parts)
{
    if (kind_ == kElement) {
        static_cast<ElementDataW *>(content_)->user_ = parts;
        return;
    }
    if (parts.isEmpty()) {
        dropUserPartsAside();
        return;
    }
    withRareParts(this, [&](RareParts &entry) { entry.user = parts; });
    partBits_ |= kHasUserParts;
}

void QzNodeClassW::dropUserPartsAside() noexcept
{
    if (!(partBits_ & kHasUserParts))
        return;
    {
        RarePartTable &table = rareParts();
        std::lock_guard<std::mutex> hold(table.lock);
        if (const RareParts *found = table.byNode.find(this))
            const_cast<RareParts *>(found)->user = NodeUserParts();
    }
    partBits_ &= ~kHasUserParts;
    dropEmptyRareParts(this);
}

void QzNodeClassW::setSerial(uint32_t value)
{
    NodeUserParts parts = kind_ == kElement ? elementPart().user_ : userPartsAside();
    parts.serial = value;
    storeUserParts(parts);
}

void QzNodeClassW::setExtraFlags(uint32_t value)
{
    NodeUserParts parts = kind_ == kElement ? elementPart().user_ : userPartsAside();
    parts.extraFlags = value;
    storeUserParts(parts);
}

void QzNodeClassW::createInt16Options()
{
    NodeUserParts parts = kind_ == kElement ? elementPart().user_ : userPartsAside();
    if (parts.int16Options.made)
        return;
    parts.int16Options = NodeInt16Options();
    parts.int16Options.made = true;
    storeUserParts(parts);
}

void QzNodeClassW::setInt16Option(int i, int16_t value)
{
    if (i < 0 || i > 1)
        return;
    NodeUserParts parts = kind_ == kElement ? elementPart().user_ : userPartsAside();
    if (!parts.int16Options.made) {
        parts.int16Options = NodeInt16Options();
        parts.int16Options.made = true;
    }
    parts.int16Options.values[i] = value;
    storeUserParts(parts);
}

ErrorStoreW *QzNodeClassW::findStatus() const noexcept
{
    return withRareParts(this, [](RareParts &parts) { return parts.status; });
}

TreeArena *QzNodeClassW::ownedStore() const noexcept
{
    return withRareParts(this, [](RareParts &parts) { return parts.store; });
}

TreeArena *QzNodeClassW::arena() const noexcept
{
    if (partBits_ & kInStore)
        return TreeArena::of(this);
    return (partBits_ & kOwnsStore) ? ownedStore() : nullptr;
}

ErrorStoreW &QzNodeClassW::ensureStatus()
{
    if (ErrorStoreW *own = status())
        return *own;
    auto made = std::make_unique<ErrorStoreW>();
    setStatus(made.get());
    return *made.release();
}

void QzNodeClassW::setStatus(ErrorStoreW *owned)
{
    std::unique_ptr<ErrorStoreW> taken(owned);
    if (!owned && !(partBits_ & kHasStatus))
        return;
    ErrorStoreW *old = withRareParts(this, [&](RareParts &parts) {
        ErrorStoreW *was = parts.status;
        parts.status = taken.release();
        return was;
    });
    delete old;
    if (owned) {
        partBits_ |= kHasStatus;
    } else {
        partBits_ &= ~kHasStatus;
        dropEmptyRareParts(this);
    }
}

// ---------------------------------------------------------------------------------------------
// Content and kind

QzNodeClassW::~QzNodeClassW()
{
    // The store's owner ends its tree through the store, whose room goes at once; the owner ends
    // the store last, as everything else may live in it.
    if (partBits_ & kOwnsStore) {
        endInStore();
        TreeArena *store = withRareParts(this, [](RareParts &parts) {
            TreeArena *was = parts.store;
            parts.store = nullptr;
            return was;
        });
        dropEmptyRareParts(this);
        delete store;
        return;
    }
    deleteChildren();
    dropUserPartsAside();
    setStatus(nullptr);
    deleteContent();
}

void QzNodeClassW::dispose(QzNodeClassW *node) noexcept
{
    if (node && node->isInArena())
        node->~QzNodeClassW();
    else
        delete node;
}

namespace {

template <class T>
void endPart(T *part, bool inArena) noexcept
{
    if (inArena && part)
        part->~T();
    else
        delete part;
}

} // namespace

void QzNodeClassW::deleteChildren() noexcept
{
    if ((children_ & kInlineTextTag) == kInlineTextTag)
        return; // no children: the text's own start
    if (children_ & kLoneChild)
        dispose(child(0));
    else
        endPart(childListPart(), partsInStore());
    children_ = 0;
}

void QzNodeClassW::deleteContent() noexcept
{
    switch (kind_) {
    case kText:
        if (isPackedText())
            forgetPackedText();
        else
            endPart(static_cast<StrStoreEx *>(content_), partsInStore());
        break;
    case kMultiLineText:
        delete static_cast<FileStoreW *>(content_);
        break;
    case kElement:
        endPart(static_cast<ElementDataW *>(content_), partsInStore());
        break;
    default:
        break;
    }
    content_ = nullptr;
    kind_ = kEmpty;
}

namespace {

// The text lies in a heap block of the string's own.
bool holdsHeapText(const StrStoreW &text) noexcept
{
    return text.ownsBlock() && text.capacity() != 0;
}

// A located text of a store: ended only when it holds something of the heap.
void endStoreText(StrStoreEx &text) noexcept
{
    if (holdsHeapText(text) || text.charLocations || text.hasAttachments())
        text.~StrStoreEx();
}

// A record whose room goes with a store (a tag name, a record carved out of the store).
void endStoreRecord(NameValueRecordW &record) noexcept
{
    if (record.decodedValue() || holdsHeapText(record.name) || record.hasLocationAside() ||
        (record.rawValue && !(record.arenaParts & NameValueRecordW::kInArenaRawValue))) {
        record.~NameValueRecordW();
        return;
    }
    if (record.rawValue)
        endStoreText(*record.rawValue);
}

// A list of a store whose items the caller has ended: slots moved to the heap go.
template <class T>
void endStoreList(PointerArrayManagerT<T> &list) noexcept
{
    if (list.items && !list.itemsPlaced()) {
        list.owns = false;
        list.~PointerArrayManagerT<T>();
    }
}

} // namespace

void QzNodeClassW::endInStore() noexcept
{
    setStatus(nullptr);
    dropUserPartsAside();
    const auto endChild = [](QzNodeClassW *child) noexcept {
        if (child && child->isInArena())
            child->endInStore();
        else
            delete child;
    };
    if (children_ & kLoneChild) {
        endChild(child(0));
    } else if (PointerArrayManagerT<QzNodeClassW> *list = childListPart()) {
        const uint32_t n = list->walkLength();
        for (uint32_t i = 0; i < n; ++i)
            endChild(list->items[i]);
        endStoreList(*list);
    }
    switch (kind_) {
    case kText:
        if (!isPackedText() && content_)
            endStoreText(*static_cast<StrStoreEx *>(content_));
        break;
    case kMultiLineText:
        delete static_cast<FileStoreW *>(content_);
        break;
    case kElement: {
        ElementDataW &data = *static_cast<ElementDataW *>(content_);
        if (data.hasPartsAside())
            data.dropPartsAside();
        if (NameValueRecordW *tag = data.tagName())
            endStoreRecord(*tag);
        if (PointerArrayManagerT<NameValueRecordW> *list = data.attributes()) {
            for (int32_t i = 0; i < list->inarray; ++i) {
                NameValueRecordW *record = list->items[i];
                if (record && (record->arenaParts & NameValueRecordW::kInArenaRecord))
                    endStoreRecord(*record);
                else
                    delete record;
            }
            endStoreList(*list);
        }
        break;
    }
    default:
        break;
    }
}

void QzNodeClassW::useArena()
{
    if (partBits_ & (kInStore | kOwnsStore))
        return;
    if (kind_ != kEmpty || children_ || content_)
        throw Exception(u"QzNodeClassW::useArena(): the node is not empty");
    auto store = std::make_unique<TreeArena>();
    withRareParts(this, [&](RareParts &parts) { parts.store = store.release(); });
    partBits_ |= kOwnsStore;
}

QzNodeClassW *QzNodeClassW::makeChildNode()
{
    TreeArena *store = arena();
    if (!store)
        return new QzNodeClassW();
    QzNodeClassW *node = store->make<QzNodeClassW>();
    node->partBits_ = kInStore;
    return node;
}

// A text and where it starts, the characters right behind the head: a document holds one per
// text between its tags, and most are short.
struct QzNodeClassW::PackedText {
    uint32_t length;
    CompactLocation where;

    const char16_t *chars() const noexcept { return reinterpret_cast<const char16_t *>(this + 1); }
    std::u16string_view view() const noexcept { return {chars(), length}; }
};

const QzNodeClassW::PackedText *QzNodeClassW::packedText() const noexcept
{
    return kind_ == kText && (partBits_ & kPackedText) ? static_cast<const PackedText *>(content_) : nullptr;
}

namespace {

// An inline text's length and start in one word, tagged in its two low bits: the length in 3
// bits, line and column (kept one higher) in 24 each, the start's length (one higher) in 11.
constexpr int kInlineLengthShift = 2;
constexpr int kInlineLineShift = 5;
constexpr int kInlineColumnShift = 29;
constexpr int kInlineSpanShift = 53;
constexpr uint64_t kInlineLimit = 1u << 24;
constexpr uint64_t kInlineSpanLimit = 1u << 11;

} // namespace

bool QzNodeClassW::packTextInline(std::u16string_view text, const LocationRecord &where) noexcept
{
    const uint64_t line = uint32_t(where.lineNum) + 1u;
    const uint64_t column = uint32_t(where.charNum) + 1u;
    const uint64_t span = uint32_t(where.charLength) + 1u;
    if (children_ || text.size() > kInlineUnits || line >= kInlineLimit || column >= kInlineLimit ||
        span >= kInlineSpanLimit)
        return false;
    children_ = kInlineTextTag | uint64_t(text.size()) << kInlineLengthShift | line << kInlineLineShift |
                column << kInlineColumnShift | span << kInlineSpanShift;
    content_ = nullptr;
    std::copy(text.begin(), text.end(), inlineUnits_);
    partBits_ |= kInlineText;
    return true;
}

LocationRecord QzNodeClassW::packedStart() const noexcept
{
    if (const PackedText *packed = packedText())
        return packed->where.unpack();
    const uint64_t word = children_;
    return LocationRecord(int32_t((word >> kInlineSpanShift) & (kInlineSpanLimit - 1)) - 1,
                          int32_t((word >> kInlineLineShift) & (kInlineLimit - 1)) - 1,
                          int32_t((word >> kInlineColumnShift) & (kInlineLimit - 1)) - 1);
}

void QzNodeClassW::forgetPackedText() noexcept
{
    // A record keeps its room until the store goes.
    if (partBits_ & kInlineText)
        children_ = 0;
    content_ = nullptr;
    partBits_ &= ~(kPackedText | kInlineText);
}

bool QzNodeClassW::packText(const StrStoreEx &source)
{
    if (!(partBits_ & kInStore) || source.isEmpty() || source.charLocations || source.hasAttachments() ||
        !(source.flags & StrStoreEx::kStartLocationValid) || source.mark != 0 || source.cursor != 0)
        return false;
    if (packTextInline(source.view(), source.startLocation))
        return true;
    CompactLocation where;
    if (!where.pack(source.startLocation))
        return false;
    const uint32_t length = uint32_t(source.length());
    void *room = TreeArena::of(this)->allocate(sizeof(PackedText) + length * sizeof(char16_t), alignof(PackedText));
    auto *packed = ::new (room) PackedText{length, where};
    std::memcpy(reinterpret_cast<char16_t *>(packed + 1), source.getString(), length * sizeof(char16_t));
    content_ = packed;
    partBits_ |= kPackedText;
    return true;
}

std::u16string_view QzNodeClassW::textView() const noexcept
{
    if (kind_ == kText && (partBits_ & kInlineText))
        return {inlineUnits_, size_t((children_ >> kInlineLengthShift) & 7)};
    if (const PackedText *packed = packedText())
        return packed->view();
    const StrStoreEx *t = kind_ == kText ? static_cast<const StrStoreEx *>(content_) : nullptr;
    return t ? t->view() : std::u16string_view();
}

void QzNodeClassW::appendPackedText(StrStoreEx &out) const
{
    const uint32_t base = uint32_t(out.length());
    static_cast<StrStoreW &>(out) += textView();
    out.setLocationAt(packedStart(), base);
}

StrStoreEx *QzNodeClassW::text() const
{
    if (kind_ != kText)
        return nullptr;
    if (isPackedText()) {
        // Asked for as a whole object (to change it, say): the node holds one from now on. The
        // packed record keeps its room until the store goes.
        StrStoreEx full;
        full += textView();
        full.setLocationAt(packedStart(), 0);
        auto *self = const_cast<QzNodeClassW *>(this);
        StrStoreEx *made = TreeArena::of(this)->make<StrStoreEx>(full, static_cast<BlockSource &>(*TreeArena::of(this)));
        self->forgetPackedText();
        self->content_ = made;
    }
    return static_cast<StrStoreEx *>(content_);
}

StrStoreEx *QzNodeClassW::makeText(const StrStoreEx *source)
{
    TreeArena *store = arena();
    if (!store)
        return source ? new StrStoreEx(source, StrStoreW::kExactCapacity) : new StrStoreEx();
    // The text and its location entries are carved out of the store too.
    return source ? store->make<StrStoreEx>(*source, static_cast<BlockSource &>(*store)) : store->make<StrStoreEx>();
}

NameValueRecordW *QzNodeClassW::makeRecord()
{
    TreeArena *store = arena();
    if (!store)
        return new NameValueRecordW();
    NameValueRecordW *record = store->make<NameValueRecordW>();
    record->arenaParts = NameValueRecordW::kInArenaRecord;
    return record;
}

void QzNodeClassW::clear(uint32_t clearFlags)
{
    if (clearFlags == 0)
        clearFlags = 2;
    if (clearFlags & 6) {
        // The serial stays; the user's flags and option values go.
        const uint32_t keptSerial = serial();
        if (partBits_ & kOwnsStore) {
            // The owner's whole tree is gone: so is the room it took.
            endInStore();
            children_ = 0;
            content_ = nullptr;
            kind_ = kEmpty;
            partBits_ &= ~(kPackedText | kInlineText);
            ownedStore()->clear();
        } else {
            deleteContent();
            deleteChildren();
        }
        setStatus(nullptr);
        dropUserPartsAside();
        flags = 0;
        if (keptSerial != 0)
            setSerial(keptSerial);
    }
    if (clearFlags & 4) {
        index = -1;
        parent = nullptr;
    }
}

void QzNodeClassW::setKind(int32_t newKind)
{
    // The user parts move with the node's kind: into the element part, or beside the tree.
    const NodeUserParts kept = kind_ == kElement ? elementPart().user_ : userPartsAside();
    dropUserPartsAside();
    deleteContent();
    if (newKind == kElement) {
        TreeArena *store = arena();
        content_ = store ? store->make<ElementDataW>() : new ElementDataW();
    }
    kind_ = static_cast<int8_t>(newKind);
    if (!kept.isEmpty())
        storeUserParts(kept);
}

void QzNodeClassW::setText(const StrStoreEx *source, uint32_t textFlags)
{
    if (kind_ != kText)
        setKind(kText);
    if (isPackedText())
        forgetPackedText();
    auto *target = static_cast<StrStoreEx *>(content_);
    if (!target) {
        if (!source || !packText(*source))
            content_ = makeText(source);
    } else if (source) {
        *target = *source;
    } else {
        target->clear(false);
    }

    if (textFlags & kSetComment) {
        flags |= kComment;
        if (textFlags & kSetCommentMarkup)
            flags |= kCommentMarkup;
        if ((textFlags & kSetPlaceholder) || ((textFlags & kSetCommentMarkup) && textView().starts_with(u"!--#")))
            flags |= kPlaceholder;
    }
    if (textFlags & kSetSpecialText)
        flags |= kSpecialText;
    if (textFlags & kSetCData) {
        flags |= kCData;
        if (textFlags & kSetCDataMarkup)
            flags |= kCDataMarkup;
    }
    if (textFlags & kSetPlaceholder)
        flags |= kPlaceholder;
}

void QzNodeClassW::setMultiLineText(const char16_t *source)
{
    setKind(kMultiLineText);
    auto store = std::make_unique<FileStoreW>();
    // An unterminated last line stays open.
    nodetree::addLines(*store, source ? std::u16string_view(source) : std::u16string_view(), 4);
    content_ = store.release();
}

void QzNodeClassW::getText(StrStoreW &out) const
{
    out.clear();
    if (isPackedText()) {
        out += textView();
        return;
    }
    if (const StrStoreEx *t = text()) {
        out = static_cast<const StrStoreW &>(*t);
        return;
    }
    const FileStoreW *store = lines();
    if (!store)
        return;
    const int n = store->getLineCount();
    for (int i = 0; i < n; ++i) {
        out += *store->getLineStore(i);
        if (i + 1 < n || !nodetree::lastLineOpen(*store))
            out += u"\r\n";
    }
}

void QzNodeClassW::getTextWithLocation(StrStoreEx &out) const
{
    out.clear(false);
    if (isPackedText()) {
        out += textView();
        out.setLocationAt(packedStart(), 0);
        return;
    }
    if (const StrStoreEx *t = text()) {
        out = *t;
        return;
    }
    // Lines are joined with a space, so that words at line ends stay apart.
    if (FileStoreW *store = lines())
        store->getTextWithLocations(&out, 1 | 2);
}



// ---------------------------------------------------------------------------------------------
// Element, names and attributes

void QzNodeClassW::addNameValue(NameValueRecordW *record)
{
    OwnedRecord owned(record);
    if (!record || record->name.isEmpty())
        return;
    if (kind_ != kElement)
        setKind(kElement);
    ElementDataW &data = *element();
    NameValueRecordW &added = *data.addRecord(owned.release(), arena());
    // Most names cannot declare a namespace: the first unit tells, without the call.
    if (added.name.length() >= 5 && added.name.getString()[0] == u'x')
        noteNamespace(data, added);
}

void QzNodeClassW::noteNamespace(ElementDataW &data, const NameValueRecordW &record) noexcept
{
    std::u16string_view prefix;
    if (declaresNamespace(record.name, prefix))
        data.declaresNamespaces_ = true;
}

void QzNodeClassW::addAttribute(const char16_t *name, const char16_t *value)
{
    auto record = std::make_unique<NameValueRecordW>();
    record->name = name;
    if (value)
        record->setDecodedValue(new StrStoreW(value));
    addNameValue(record.release());
}

void QzNodeClassW::addAttributeStr(const char16_t *name, const StrStoreW &value)
{
    auto record = std::make_unique<NameValueRecordW>();
    record->name = name;
    record->setDecodedValue(new StrStoreW(&value, StrStoreW::kExactCapacity));
    addNameValue(record.release());
}

void QzNodeClassW::addAttributeInt(const char16_t *name, int32_t value)
{
    auto record = std::make_unique<NameValueRecordW>();
    record->name = name;
    record->rawValue = new StrStoreEx(StrStoreW(value));
    addNameValue(record.release());
}

void QzNodeClassW::addAttributeRaw(const StrStoreW &name, const StrStoreW &value)
{
    auto record = std::make_unique<NameValueRecordW>();
    record->name = name;
    record->rawValue = new StrStoreEx(value);
    addNameValue(record.release());
}

void QzNodeClassW::addAttributeEx(StrStoreEx &name, const StrStoreEx &value)
{
    TreeArena *store = arena();
    if (!store || kind_ != kElement || !element()->tagName()) {
        auto record = std::make_unique<NameValueRecordW>();
        record->setFromStrStoreEx(name, 0);
        record->rawValue = new StrStoreEx(&value, StrStoreW::kExactCapacity);
        addNameValue(record.release());
        return;
    }
    // An attribute of an element of a block store: record and value are carved out of it.
    OwnedRecord record(makeRecord());
    fillRecord(*record, name, 0, store);
    record->rawValue = makeText(&value);
    record->arenaParts |= NameValueRecordW::kInArenaRawValue;
    addNameValue(record.release());
}

void QzNodeClassW::addBareName(StrStoreEx &name)
{
    OwnedRecord record(makeRecord());
    fillRecord(*record, name, NameValueRecordW::kBareName, arena());
    addNameValue(record.release());
}

QzNodeClassW *QzNodeClassW::addTextChild(const StrStoreEx *text, uint32_t textFlags)
{
    OwnedNode leaf(makeChildNode());
    leaf->setText(text, textFlags);
    return appendChild(leaf.release());
}

void QzNodeClassW::setAttribute(const char16_t *name, const char16_t *value, uint32_t setFlags)
{
    if (NameValueRecordW *record = findAttributeByText(name, 1)) {
        record->dropValues();
        record->plain = false;
        record->setDecodedValue(new StrStoreW(value ? value : u""));
        return;
    }
    if (setFlags & 1)
        addAttribute(name, value);
}

NameValueRecordW *QzNodeClassW::getElementName() const noexcept
{
    const ElementDataW *data = element();
    return data ? data->tagName() : nullptr;
}

bool QzNodeClassW::isElementNamedExactly(const char16_t *text) const noexcept
{
    const NameValueRecordW *tag = isElement() && text ? getElementName() : nullptr;
    return tag && tag->name.view() == std::u16string_view(text);
}

bool QzNodeClassW::tagNameIs(std::u16string_view name, bool ignoreCase) const noexcept
{
    const NameValueRecordW *tag = getElementName();
    if (!tag)
        return false;
    return ignoreCase ? equalNoCase(tag->name, name) : equalExact(tag->name, name);
}

namespace {

// The first record from `start` whose name passes the test.
template <class Test>
NameValueRecordW *findRecord(const ElementDataW *data, int start, Test &&test)
{
    if (!data)
        return nullptr;
    for (int32_t i = start; i < data->recordCount(); ++i) {
        NameValueRecordW *r = data->record(i);
        if (r && test(*r))
            return r;
    }
    return nullptr;
}

NameValueRecordW *nonBlankOrNull(NameValueRecordW *r, uint32_t flags)
{
    if (r && (flags & 8) && !r->hasNonBlankValue())
        return nullptr;
    return r;
}

} // namespace

NameValueRecordW *QzNodeClassW::findNameValue(const StrStoreW &name, uint32_t findFlags) const
{
    return findRecord(element(), (findFlags & 1) ? 1 : 0,
                      [&](const NameValueRecordW &r) { return equalExact(r.name, name.view()); });
}

NameValueRecordW *QzNodeClassW::findAttribute(const StrStoreW &name, uint32_t findFlags) const
{
    NameValueRecordW *r = findRecord(element(), (findFlags & 1) ? 1 : 0,
                                     [&](const NameValueRecordW &rec) { return equalNoCase(rec.name, name.view()); });
    return nonBlankOrNull(r, findFlags);
}

NameValueRecordW *QzNodeClassW::findAttributeByTextNoCase(const char16_t *name, uint32_t findFlags) const
{
    if (!name)
        return nullptr;
    const std::u16string_view n(name);
    NameValueRecordW *r = findRecord(element(), (findFlags & 1) ? 1 : 0,
                                     [&](const NameValueRecordW &rec) { return equalNoCase(rec.name, n); });
    return nonBlankOrNull(r, findFlags);
}

NameValueRecordW *QzNodeClassW::findAttributeByText(const char16_t *name, uint32_t findFlags) const
{
    if (!name)
        return nullptr;
    const std::u16string_view n(name);
    return findRecord(element(), (findFlags & 1) ? 1 : 0,
                      [&](const NameValueRecordW &r) { return equalExact(r.name, n); });
}

NameValueRecordW *QzNodeClassW::findAttributeNoCase(const char16_t *name, int length, uint32_t findFlags) const
{
    const std::u16string_view n = measured(name, length);
    if (n.empty())
        return nullptr;
    return findRecord(element(), (findFlags & 1) ? 1 : 0,
                      [&](const NameValueRecordW &r) { return equalNoCase(r.name, n); });
}

bool QzNodeClassW::findAttributeIndex(int &foundIndex, const StrStoreW &name) const
{
    const ElementDataW *data = element();
    for (int32_t i = 1; data && i < data->recordCount(); ++i) {
        const NameValueRecordW *r = data->record(i);
        if (r && equalNoCase(r->name, name.view())) {
            foundIndex = i;
            return true;
        }
    }
    return false;
}

bool QzNodeClassW::findAttributeIndexNoCase(int &foundIndex, const char16_t *name, int length) const
{
    if (!name)
        return false;
    return findAttributeIndex(foundIndex, StrStoreW(measured(name, length)));
}

const StrStoreW *QzNodeClassW::getAttributeValue(const char16_t *name, int length) const
{
    const std::u16string_view n = measured(name, length);
    if (n.empty())
        return nullptr;
    NameValueRecordW *r = findRecord(element(), 1, [&](const NameValueRecordW &rec) { return equalExact(rec.name, n); });
    return r ? r->value() : nullptr;
}

const StrStoreW *QzNodeClassW::getAttributeValueNoCase(const char16_t *name, int length) const
{
    const std::u16string_view n = measured(name, length);
    if (n.empty())
        return nullptr;
    NameValueRecordW *r = findRecord(element(), 1, [&](const NameValueRecordW &rec) { return equalNoCase(rec.name, n); });
    return r ? r->value() : nullptr;
}

bool QzNodeClassW::getAttributeValueLocation(const char16_t *name, LocationRecord &out) const
{
    out = LocationRecord();
    const NameValueRecordW *record = findAttributeByTextNoCase(name, 1);
    if (record)
        record->getValueLocation(out);
    return record != nullptr;
}

const StrStoreW *QzNodeClassW::getAttributeValueEx(const char16_t *name, uint32_t valueFlags) const
{
    NameValueRecordW *r = (valueFlags & 2) ? findAttributeByTextNoCase(name, valueFlags & 1)
                                           : findAttributeByText(name, valueFlags & 1);
    const StrStoreW *v = r ? r->value() : nullptr;
    if (v && (valueFlags & 4) && !isTextOfKind(v->getString(), 2))
        return nullptr;
    return v;
}

const char16_t *QzNodeClassW::getAttributeText(const char16_t *name, uint32_t valueFlags) const
{
    const StrStoreW *v = getAttributeValueEx(name, valueFlags);
    return v ? v->getString() : nullptr;
}

int32_t QzNodeClassW::getAttributeInt(const char16_t *name, uint32_t valueFlags) const
{
    const char16_t *t = getAttributeText(name, valueFlags);
    return t ? wideToLong(t, nullptr) : -1;
}

// ---------------------------------------------------------------------------------------------
// Children

int32_t QzNodeClassW::positionInParent()
{
    if (!parent || !parent->children_)
        return -1;
    if (parent->children_ & kLoneChild) {
        if (parent->child(0) != this)
            return -1;
        index = 0;
        return 0;
    }
    const PointerArrayManagerT<QzNodeClassW> &list = *parent->childListPart();
    if (index >= 0 && index < list.inarray && list.items[index] == this)
        return index;
    for (int32_t i = 0; i < list.inarray; ++i) {
        if (list.items[i] == this) {
            index = i;
            return i;
        }
    }
    return -1;
}

PointerArrayManagerT<QzNodeClassW> *QzNodeClassW::childList()
{
    if ((children_ & kInlineTextTag) == kInlineTextTag)
        text(); // the text leaves the room of the children
    if (!(children_ & kLoneChild))
        return childListPart();
    TreeArena *store = arena();
    QzNodeClassW *lone = child(0);
    PointerArrayManagerT<QzNodeClassW> *list =
        store ? store->make<PointerArrayManagerT<QzNodeClassW>>() : new PointerArrayManagerT<QzNodeClassW>();
    try {
        appendToTreeList(*list, lone, store);
    } catch (...) {
        // The lone child stays where it was; a list of the store keeps its room.
        if (!store)
            delete list;
        throw;
    }
    children_ = reinterpret_cast<uintptr_t>(list);
    return list;
}

QzNodeClassW *QzNodeClassW::appendChild(QzNodeClassW *node)
{
    try {
        if ((children_ & kInlineTextTag) == kInlineTextTag)
            text(); // the text leaves the room of the children
        if (!children_)
            children_ = reinterpret_cast<uintptr_t>(node) | kLoneChild;
        else
            appendToTreeList(*childList(), node, arena());
    } catch (...) {
        dispose(node);
        throw;
    }
    node->index = childCount() - 1;
    node->parent = this;
    return node;
}

QzNodeClassW *QzNodeClassW::addChildElement(const char16_t *name, uint32_t addFlags)
{
    if ((addFlags & 1) && name) {
        if (QzNodeClassW *existing = findChildElement(name, 1))
            return existing;
    }
    OwnedNode node(makeChildNode());
    if (name) {
        OwnedRecord record(node->makeRecord());
        record->name = name;
        record->recordFlags = NameValueRecordW::kBareName;
        node->addNameValue(record.release());
    }
    return appendChild(node.release());
}

QzNodeClassW *QzNodeClassW::addChildElementAt(StrStoreEx &name)
{
    OwnedNode node(makeChildNode());
    // As addNameValue, without a record of its own: a node without a name stays empty.
    if (name.isNotEmpty()) {
        node->setKind(kElement);
        ElementDataW &data = *node->element();
        NameValueRecordW &tag = *data.startTagName();
        fillRecord(tag, name, NameValueRecordW::kBareName, node->arena());
        node->noteNamespace(data, tag);
    }
    return appendChild(node.release());
}

void QzNodeClassW::removeChild(QzNodeClassW *node)
{
    if (!children_ || !node)
        return;
    if (children_ & kLoneChild) {
        if (child(0) != node)
            return;
        children_ = 0;
        dispose(node);
        return;
    }
    PointerArrayManagerT<QzNodeClassW> &list = *childListPart();
    int32_t at = node->index;
    // A stale or foreign index must not delete another child.
    if (at < 0 || at >= list.inarray || list.items[at] != node) {
        at = -1;
        for (int32_t i = 0; i < list.inarray; ++i)
            if (list.items[i] == node)
                at = i;
        if (at < 0)
            return;
        node->index = at;
    }
    list.removeAt(static_cast<uint32_t>(at));
    for (int32_t i = at; i < list.inarray; ++i)
        if (list.items[i] && list.items[i]->index != -1)
            --list.items[i]->index;
}

void QzNodeClassW::removeFromParent(uint32_t removeFlags)
{
    if (!parent)
        return;
    if ((removeFlags & 1) && kind_ == kElement && element()->recordCount() > 2)
        return;
    parent->removeChild(this);
}

QzNodeClassW *QzNodeClassW::closeElement(const StrStoreEx &name, const LocationRecord *endTagLocation, int mode)
{
    QzNodeClassW *node = this;
    while (node && !node->tagNameIs(name.view(), true))
        node = node->parent;
    if (!node)
        return nullptr;
    if (mode & 1)
        node->flags |= kClosedWithoutEndTag;
    else if (mode & 2)
        node->flags |= kClosedByEndTag;
    ElementDataW &data = *node->element();
    data.setEndTagLocation(endTagLocation);
    TreeArena *store = node->arena();
    if (node->hasChildList())
        trimTreeList(node->childListPart(), store);
    trimTreeList(data.attributes(), store);
    return node;
}

void QzNodeClassW::shrinkToFit()
{
    if (hasChildList())
        childListPart()->shrinkArrayLength();
    for (int32_t i = 0; i < childCount(); ++i)
        if (QzNodeClassW *c = child(i))
            c->shrinkToFit();
    if (StrStoreEx *t = isPackedText() ? nullptr : text())
        t->shrinkToFit();
    if (FileStoreW *store = lines())
        store->shrinkToFit();
    if (ElementDataW *data = element()) {
        if (PointerArrayManagerT<NameValueRecordW> *list = data->attributes())
            list->shrinkArrayLength();
        for (int32_t i = 0; i < data->recordCount(); ++i)
            if (NameValueRecordW *r = data->record(i))
                r->shrinkToFit();
    }
}

// ---------------------------------------------------------------------------------------------
// Copying and comparing

QzNodeClassW &QzNodeClassW::operator=(const QzNodeClassW &source)
{
    if (&source == this)
        return *this;
    // Clearing this node would free a source that lies inside it.
    for (const QzNodeClassW *up = source.parent; up; up = up->parent) {
        if (up == this) {
            QzNodeClassW copy;
            copy = source;
            return *this = copy;
        }
    }
    clear(4);
    if (source.int16Options())
        throw Exception(u"2012061302");

    TreeArena *blocks = arena();
    for (int32_t i = 0; i < source.childCount(); ++i) {
        const QzNodeClassW *from = source.child(i);
        if (!from)
            continue;
        auto copy = std::make_unique<QzNodeClassW>();
        *copy = *from;
        appendChild(copy.release());
    }
    if (const ErrorStoreW *from = source.status())
        setStatus(new ErrorStoreW(*from));
    flags = source.flags;
    setKind(source.kind_);

    if (const ElementDataW *from = source.element()) {
        ElementDataW &data = *element();
        for (int32_t i = 0; i < from->recordCount(); ++i) {
            const NameValueRecordW *r = from->record(i);
            if (!r)
                continue;
            data.addRecord(new NameValueRecordW(*r), blocks);
        }
    } else if (const FileStoreW *store = source.lines()) {
        auto copy = std::make_unique<FileStoreW>();
        *copy = *store;
        content_ = copy.release();
    } else if (source.isPackedText()) {
        StrStoreEx t;
        source.getTextWithLocation(t);
        if (!packText(t))
            content_ = blocks ? blocks->make<StrStoreEx>(t, static_cast<BlockSource &>(*blocks)) : new StrStoreEx(t);
    } else if (const StrStoreEx *t = source.text()) {
        content_ = blocks ? blocks->make<StrStoreEx>(*t, static_cast<BlockSource &>(*blocks)) : new StrStoreEx(*t);
    }
    setExtraFlags(source.extraFlags());
    return *this;
}

bool QzNodeClassW::isEqual(QzNodeClassW &other)
{
    if (&other == this)
        return true;
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case kText: {
        return textView() == other.textView();
    }
    case kMultiLineText: {
        FileStoreW *a = lines();
        FileStoreW *b = other.lines();
        if (!a || !b)
            return !a && !b;
        return a->isEqual(*b);
    }
    case kElement: {
        const ElementDataW &a = *element();
        const ElementDataW &b = *other.element();
        const int32_t count = a.recordCount();
        if (count != b.recordCount())
            return false;
        const std::u16string_view tagA = a.tagName() ? a.tagName()->name.view() : std::u16string_view();
        const std::u16string_view tagB = b.tagName() ? b.tagName()->name.view() : std::u16string_view();
        if (tagA != tagB)
            return false;
        for (int32_t i = 1; i < count; ++i) {
            NameValueRecordW *mine = a.record(i);
            if (!mine)
                continue;
            bool found = false;
            for (int32_t j = 1; j < count && !found; ++j) {
                NameValueRecordW *theirs = b.record(j);
                found = theirs && mine->equals(*theirs);
            }
            if (!found)
                return false;
        }
        return true;
    }
    default:
        return true;
    }
}

QzNodeClassW *QzNodeClassW::findEqualSibling()
{
    if (!parent)
        return nullptr;
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        QzNodeClassW *sibling = parent->child(i);
        if (sibling && sibling != this && isEqual(*sibling))
            return sibling;
    }
    return nullptr;
}

} // namespace vtl
