// The node itself: its kind and content (element part, located text, text packed into the node or
// its store, lines), its status and the block store it may own, kept beside the tree when rare.
#include "platform/xml/QzNodeClassW.h"

#include "core/AsideMap.h"
#include "core/ErrorStoreW.h"
#include "core/Memory.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW_arena.h"
#include "platform/xml/QzNodeClassW_internal.h"

#include <algorithm>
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
    case kMultiLineText: delete static_cast<FileStoreW *>(content_); break;
    case kElement: endPart(static_cast<ElementDataW *>(content_), partsInStore()); break;
    default: break;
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
    case kMultiLineText: delete static_cast<FileStoreW *>(content_); break;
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
    default: break;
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
        StrStoreEx *made =
            TreeArena::of(this)->make<StrStoreEx>(full, static_cast<BlockSource &>(*TreeArena::of(this)));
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

} // namespace vtl
