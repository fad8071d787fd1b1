/*
 * Builds the element tree of a document from a stream of items and keeps counts by item type and
 * by tag name. The store is itself the root node: reset() makes it the current node, start items
 * hang a child there and usually step into it, end items step back out, and text-like items become
 * leaves. Three side records must stay in step with the tree: the cached depth of one node, the
 * foreign-content marks indexed by element serial, and the tag counts, held in a sorted list with
 * a hash index over the same records. Without a current node, items are counted but no nodes are
 * made.
 */
#include "engine/base/StructureStoreW.h"

#include "core/CharClass.h"
#include "core/ProbeSlots.h"
#include "engine/ValEngineClass.h"

#include <algorithm>
#include <optional>

namespace vtl {

namespace {

constexpr char16_t kRootName[] = u"vtlstructurestorenodetree";
constexpr char16_t kNestingError[] =
    u"Elements are nested more than 1024 levels deep. The rest of the document was not checked.";

// The run time's case-insensitive order: ASCII letters folded to lower case.
int compareNoCase(std::u16string_view a, std::u16string_view b) noexcept
{
    // The first differing unit decides; if the common part is equal, the shorter name sorts first,
    // so "DIV" equals "div" and "th" comes before "thead".
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const char16_t x = cc::asciiLower(a[i]);
        const char16_t y = cc::asciiLower(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A name is looked up as a text, which ends at a 0 unit.
std::u16string_view statKey(std::u16string_view name) noexcept
{
    // Without a 0 unit, find gives npos and substr returns the whole name.
    return name.substr(0, name.find(u'\0'));
}

// Order of the sorted tag list. Insertion and both list searches must use this same comparison, or
// binary searching would miss entries.
int compareStatName(const std::u16string_view *key, const TagNameStat *stat) noexcept
{
    return compareNoCase(*key, stat->name.view());
}

// Names equal in compareNoCase's order hash alike.
uint32_t foldedHash(std::u16string_view name) noexcept
{
    // Folds with the same asciiLower as compareNoCase; if the two differed, findStat would look in
    // the wrong slots. The unsigned product wraps, which is well defined.
    uint32_t h = 2166136261u;
    for (const char16_t c : name)
        h = (h ^ cc::asciiLower(c)) * 16777619u;
    return h;
}

// Views made once: a literal compared on every start tag would be measured every time.
constexpr std::u16string_view kSvgName = u"svg";
constexpr std::u16string_view kMathName = u"math";
constexpr std::u16string_view kForeignObjectName = u"foreignObject";

bool isForeignRootName(std::u16string_view name) noexcept
{
    return cc::equalsNoCase(name, kSvgName) || cc::equalsNoCase(name, kMathName);
}

const NameValueRecordW *tagNameRecord(const QzNodeClassW *node) noexcept
{
    return node ? node->getElementName() : nullptr;
}

} // namespace

// Gives the place where a name starts, or returns false and leaves out untouched when the name
// carries no location data. With only a start location, a length below 1 is replaced by the name's
// own: "table" with length 0 gets 5, an empty name gets -1.
bool nameStartLocation(StrStoreEx &name, LocationRecord &out)
{
    if (!name.hasLocationData())
        return false;
    if (!name.charLocations) {
        out = name.startLocation;
        if (out.charLength < 1)
            out.charLength = name.isEmpty() ? -1 : name.length();
        return true;
    }
    name.getLocation(out, 0, 0);
    return true;
}

// The document's nodes, element parts, attribute records and texts share one block store, which
// goes at once with the tree.
StructureStoreW::StructureStoreW(ValEngineClass &owner) : engine(&owner)
{
    useArena();
}

// The node part goes last, after the lists of the store. The engine outlives the tree its
// result holds.
StructureStoreW::~StructureStoreW()
{
    // The engine may already hold another tree, so its pointer is cleared only while it still
    // refers to this one.
    if (engine && engine->structure() == this)
        engine->setElementTree(nullptr);
}

// Makes the store an empty root ready for items. The root's name record is added after clear() so
// that it isn't cleared with the old content. Serials restart at 0 together with the marks they
// index; keeping old marks would give new elements the state of earlier ones.
bool StructureStoreW::reset()
{
    typeCounters = IntStoreW(kTypeCounters, 0);
    styleData.reset();
    clear(2);
    auto record = std::make_unique<NameValueRecordW>();
    record->name = kRootName;
    record->recordFlags = NameValueRecordW::kBareName;
    addNameValue(record.release());
    currentNode = this;
    depthNode_ = this;
    depth_ = 0;
    lastElement = nullptr;
    lastElementSerial = 0;
    foreignBySerial_.clear();
    nestingReported_ = false;
    return true;
}

// Shorthand for addToken with a plain item: the fields not set here keep their defaults. Returns
// the node made or closed, or null if there is none.
QzNodeClassW *StructureStoreW::addItem(int32_t type, StrStoreEx *name, int32_t firstIndex, int32_t firstValue,
                                       int32_t secondIndex, int32_t secondValue)
{
    StructureItem item;
    item.type = type;
    item.name = name;
    item.firstOptionIndex = firstIndex;
    item.firstOptionValue = firstValue;
    item.secondOptionIndex = secondIndex;
    item.secondOptionValue = secondValue;
    return addToken(item);
}

// Entry point for items. A type not named in the switch is neither counted nor stored and yields
// null.
QzNodeClassW *StructureStoreW::addToken(StructureItem &item)
{
    item.result = nullptr;
    // An element that must be empty may be followed only by an end tag. Anything else is reported,
    // then the element is left, so the new item becomes its sibling instead of its child. This has
    // to happen before the switch, which adds at the current node.
    if (currentNode && (currentNode->flags & kMustBeEmpty) && item.type != StructureItem::kEndTag) {
        reportMustBeEmpty();
        if (currentNode->parent) {
            // The cached depth moves up with the current node if it belongs to it; otherwise it is
            // left alone and currentDepth recounts later.
            if (depthNode_ == currentNode && depth_ > 0) {
                depthNode_ = currentNode->parent;
                --depth_;
            }
            currentNode = currentNode->parent;
        }
    }
    switch (item.type) {
    case StructureItem::kCountedOnly: typeCounters[StructureItem::kCountedOnly] += 1; break;
    case StructureItem::kStartTag:
    case StructureItem::kImpliedStartTag: addStartItem(item); break;
    case StructureItem::kEndTag: addEndItem(item); break;
    case StructureItem::kText:
    case StructureItem::kComment:
    case StructureItem::kRawText:
    case StructureItem::kCData: addLeafItem(item); break;
    default: break;
    }
    return item.result;
}

// Must run while currentNode is still the offending element, since both the name and the location
// come from it.
void StructureStoreW::reportMustBeEmpty()
{
    const NameValueRecordW *tag = tagNameRecord(currentNode);
    const StrStoreW name(tag ? tag->name.view() : std::u16string_view());
    StrStoreW text;
    text << u"The \"" << name << u"\" element must be empty. It must be self-closing (<" << name
         << u"/>), or have a start tag immediately followed by its end tag (<" << name << u"></" << name << u">).";
    LocationRecord where;
    currentNode->getLocation(where);
    ErrorStoreW scratch;
    engine->postMessage(&scratch, postoption::kPost, -1, findingtype::kError, {}, text, &where);
}

// Number of levels from the current node up to the store, which is 0: in html > body > p, with p
// current, it is 3. The result is cached for that node, so steady parsing needs no walk up the
// tree.
int32_t StructureStoreW::currentDepth() const
{
    if (currentNode && currentNode == depthNode_)
        return depth_;
    int32_t depth = 0;
    for (const QzNodeClassW *n = currentNode; n && n != this; n = n->parent)
        ++depth;
    depthNode_ = currentNode;
    depth_ = depth;
    return depth;
}

// Makes a child of the current node current. The cache is raised by one only if it was valid for
// the old node; the test must therefore come before currentNode changes.
void StructureStoreW::enterChild(QzNodeClassW *child)
{
    if (depthNode_ == currentNode && currentNode) {
        depthNode_ = child;
        ++depth_;
    }
    currentNode = child;
}

// To be asked before adding an element; on false the caller must add nothing. Each refusal sets
// the engine's stop bit, but the message is posted once until the next reset().
bool StructureStoreW::roomForElement()
{
    if (!currentNode || currentDepth() < kMaxDepth)
        return true;
    engine->stateWord |= enginestate::kStop;
    if (!nestingReported_) {
        nestingReported_ = true;
        LocationRecord where;
        currentNode->getLocation(where);
        engine->addMessageNamedCat(postoption::kPost | postoption::kForced, -1, findingtype::kError,
                                   StrStoreW(kNestingError), &where);
    }
    return false;
}

void StructureStoreW::addStartItem(StructureItem &item)
{
    if (!roomForElement())
        return;
    typeCounters[item.type] += 1;
    // The value for option index 0 may arrive in either pair; -1 stands for not given.
    int32_t slot0 = -1;
    if (item.firstOptionIndex == 0)
        slot0 = item.firstOptionValue;
    else if (item.secondOptionIndex == 0)
        slot0 = item.secondOptionValue;

    const bool implied = item.itemFlags & StructureItem::kImplied;
    // The name reference may point into this optional, so it has to live until the end of the
    // method.
    std::optional<StrStoreEx> none; // made only for a nameless item
    StrStoreEx &name = item.name ? *item.name : none.emplace();
    if (currentNode) {
        QzNodeClassW *element = currentNode->addChildElementAt(name);
        // An empty element doesn't become current, so whatever follows is added beside it.
        if (slot0 != kEmptyElement)
            enterChild(element);
        lastElement = element;
        // The serial must be set before the marking, which uses it as index.
        element->setSerial(++lastElementSerial);
        markForeignContent(*element);
        if (implied)
            element->flags |= kImpliedStart;
    } else {
        // Cleared so that the flags and options below can't land on an element added earlier.
        lastElement = nullptr;
    }
    countTagName(name.view(), implied, 1);
    if (!lastElement)
        return;
    lastElement->setExtraFlags(static_cast<uint32_t>(item.nodeFlags));
    lastElement->createInt16Options();
    // Just indexes 0 and 1 are stored, and of each value the low 16 bits: 65537 would become 1.
    if (item.firstOptionIndex == 0 || item.firstOptionIndex == 1)
        lastElement->setInt16Option(item.firstOptionIndex, static_cast<int16_t>(item.firstOptionValue & 0xFFFF));
    if (item.secondOptionIndex == 0 || item.secondOptionIndex == 1)
        lastElement->setInt16Option(item.secondOptionIndex, static_cast<int16_t>(item.secondOptionValue & 0xFFFF));
    item.result = lastElement;
}

// Closes the element an end item names and moves the current node to its parent. If closeElement
// finds nothing to close, the position and depth stay as they were.
void StructureStoreW::addEndItem(StructureItem &item)
{
    typeCounters[StructureItem::kEndTag] += 1;
    const bool implied = item.itemFlags & StructureItem::kImplied;
    std::optional<StrStoreEx> none; // made only for a nameless item
    StrStoreEx &name = item.name ? *item.name : none.emplace();
    if (!implied) {
        // Implied ends are left out of the name's count, and a name with no record yet gets none
        // here.
        if (TagNameStat *stat = findStat(statKey(name.view())))
            stat->endTags += 1;
    }
    if (!currentNode)
        return;
    LocationRecord location;
    const bool located = nameStartLocation(name, location);
    const int mode = implied ? 1 : (item.itemFlags & StructureItem::kWritten);
    QzNodeClassW *closed = currentNode->closeElement(name, located ? &location : nullptr, mode);
    item.result = closed;
    if (!closed)
        return;
    // The element closed is the current node or one of its ancestors: the levels between them
    // are left as well.
    if (depthNode_ == currentNode) {
        // Counts the levels left, the closed element included. Closing p from span in p > b > span
        // gives 3; if span was at depth 5, p's parent is at depth 2.
        int32_t left = 1;
        const QzNodeClassW *n = currentNode;
        for (; n && n != closed; n = n->parent)
            ++left;
        if (!closed->parent) {
            depthNode_ = this;
            depth_ = 0;
        } else if (n && closed != this && depth_ >= left) {
            depthNode_ = closed->parent;
            depth_ -= left;
        } else {
            // No node matches null, so the next currentDepth call counts afresh.
            depthNode_ = nullptr;
        }
    }
    currentNode = closed->parent ? closed->parent : this;
    // An element may carry the number of a saved spelling ignore list, negative for none. It is
    // taken off the element before the restore, so closing can't restore it twice.
    if (ElementDataW *data = closed->element(); data && data->savedWordList() >= 0) {
        const int32_t saved = data->savedWordList();
        data->setSavedWordList(-1);
        engine->restoreSpellIgnoreWords(saved);
    }
}

void StructureStoreW::addLeafItem(StructureItem &item)
{
    typeCounters[item.type] += 1;
    if (!currentNode)
        return;
    // Indexed by distance from kText, so the four leaf types sent here must lie within kText to
    // kText + 3. Type kText + 1 with the low bit of contentFlag set gives 3 | 0x20 = 0x23.
    static constexpr uint32_t kContentFlags[] = {0, 3, 4, 0x18};
    uint32_t contentFlags = kContentFlags[item.type - StructureItem::kText];
    if (item.contentFlag & 1)
        contentFlags |= 0x20;
    item.result = currentNode->addTextChild(item.name, contentFlags);
}

// Adds an element without an item: unlike addStartItem it raises no type counter and sets no
// options. With stay the current node is kept. Returns null if the depth limit is reached or there
// is no current node; in the second case the name is still recorded.
QzNodeClassW *StructureStoreW::openElement(StrStoreEx &name, bool mark, bool stay, int32_t count)
{
    if (!roomForElement())
        return nullptr;
    QzNodeClassW *element = nullptr;
    if (currentNode) {
        element = currentNode->addChildElementAt(name);
        if (!stay)
            enterChild(element);
        lastElement = element;
        element->setSerial(++lastElementSerial);
        markForeignContent(*element);
        if (mark)
            element->flags |= kImpliedStart;
    }
    countTagName(name.view(), mark, count);
    return element;
}

// Finds or makes the record of a name, trying the hash index first and the sorted list after it. A
// count other than 1 just makes sure the record exists and raises nothing.
void StructureStoreW::countTagName(std::u16string_view name, bool flagged, int32_t count)
{
    const std::u16string_view key = statKey(name);
    TagNameStat *found = findStat(key);
    if (!found) {
        const int32_t at = tagStats.findSortedPosition(&key, compareStatName);
        if (at < 0)
            return;
        if (at >= tagStats.inarray || compareStatName(&key, tagStats.items[at]) != 0) {
            auto stat = std::make_unique<TagNameStat>();
            stat->name.assignChars(name.empty() ? u"" : name.data(), static_cast<uint32_t>(name.size()));
            // The list must hold the record before indexStat runs, which may rebuild the index
            // from the list.
            tagStats.insertAt(at, stat.get());
            indexStat(stat.release());
        }
        found = tagStats.items[at];
    }
    if (count != 1)
        return;
    found->startTags += 1;
    if (!flagged)
        found->writtenStartTags += 1;
}

TagNameStat *StructureStoreW::findStat(std::u16string_view key) const noexcept
{
    // Before the first record the index has no slots to probe.
    if (statIndex_.empty())
        return nullptr;
    return probeSlot(statIndex_, foldedHash(key),
                     [key](const TagNameStat *stat) { return compareNoCase(key, stat->name.view()) == 0; });
}

void StructureStoreW::indexStat(TagNameStat *stat)
{
    // A name holding a 0 unit equals no looked-up name, which ends before the 0.
    const auto enter = [this](TagNameStat *entry) {
        const std::u16string_view name = entry->name.view();
        if (name.find(u'\0') != std::u16string_view::npos)
            return;
        emptySlot(statIndex_, foldedHash(name)) = entry;
        ++statIndexUsed_;
    };
    // At most half full, so a miss ends soon.
    if (size_t(statIndexUsed_ + 1) * 2 > statIndex_.size()) {
        // Slots depend on the table size, so growing means entering all records again. A table of
        // 64 takes 32 names; the 33rd makes it 128. The new record is already in the list and is
        // skipped in the loop, as it is entered below.
        statIndex_.assign(statIndex_.empty() ? 64 : statIndex_.size() * 2, nullptr);
        statIndexUsed_ = 0;
        for (int32_t i = 0; i < tagStats.inarray; ++i)
            if (tagStats.items[i] != stat)
                enter(tagStats.items[i]);
    }
    enter(stat);
}

// Searches the sorted list because callers need a position, as taken by tagCountName and
// tagCountField. A name inserted later can shift it.
int32_t StructureStoreW::findTagName(std::u16string_view name)
{
    const std::u16string_view key = statKey(name);
    return tagStats.findSorted(&key, compareStatName);
}

// Records whether an element counts as SVG or MathML content. The element must already have its
// serial and its parent. In svg > g > foreignObject > p the marks are true, true, false, false:
// the two root names switch it on, foreignObject switches it off, other names inherit.
void StructureStoreW::markForeignContent(const QzNodeClassW &element)
{
    const uint32_t serial = element.serial();
    if (serial >= foreignBySerial_.size())
        foreignBySerial_.resize(std::max<size_t>(size_t(serial) + 1, foreignBySerial_.size() * 2), false);
    bool foreign = false;
    const NameValueRecordW *tag = element.getElementName();
    const std::u16string_view name = tag ? tag->name.view() : std::u16string_view();
    if (tag && cc::equalsNoCase(name, kForeignObjectName))
        foreign = false;
    else if (tag && isForeignRootName(name))
        foreign = true;
    else if (const QzNodeClassW *parent = element.parent; parent && parent != this && parent->isElement())
        foreign = parent->serial() < foreignBySerial_.size() && foreignBySerial_[parent->serial()];
    foreignBySerial_[serial] = foreign;
}

// --- Queries

int32_t StructureStoreW::counter(int kind) const
{
    return kind >= 0 && static_cast<uint32_t>(kind) < typeCounters.count() ? typeCounters[kind] : -1;
}

// Keeps -2 for a null node, with out emptied; lower results of the node itself are raised to -1 so
// the two can't be confused.
int StructureStoreW::getNodeTextContent(StrStoreEx &out, QzNodeClassW *node, uint32_t flags)
{
    if (!node) {
        out.clear(false);
        return -2;
    }
    const int got = node->getTextContent(&out, flags);
    return got < -1 ? -1 : got;
}

bool StructureStoreW::isInsideMathOrSvg() const
{
    static const char16_t *const kForeign[] = {u"math", u"svg", u""};
    return currentNode && currentNode->findAncestorInList(kForeign, 0);
}

bool StructureStoreW::isInsideSvg() const
{
    return currentNode && currentNode->findAncestorByName(u"svg", 0);
}

// Each element was marked when the tree added it: its parent's mark, changed by its own name.
bool StructureStoreW::isInForeignContent() const
{
    return isForeignElement(currentNode);
}

// Null, the store itself and nodes that aren't elements are never foreign; a serial beyond the
// marks counts as not foreign.
bool StructureStoreW::isForeignElement(const QzNodeClassW *node) const
{
    if (!node || node == this || !node->isElement())
        return false;
    return node->serial() < foreignBySerial_.size() && foreignBySerial_[node->serial()];
}

namespace {

// Slot 0 is what addStartItem stored for option index 0. With reported set, elements already
// reported are passed over. Strict accepts either closing flag as closed; otherwise the kImplied
// extra flag decides.
bool isUnclosed(const QzNodeClassW *at, bool reported, bool strict) noexcept
{
    if (!at->int16Options() || at->int16Options()[0] != StructureStoreW::kEndTagRequired)
        return false;
    if (reported && (at->extraFlags() & StructureStoreW::kEndTagReported))
        return false;
    return !(strict ? (at->flags & (QzNodeClassW::kClosedWithoutEndTag | QzNodeClassW::kClosedByEndTag))
                    : (at->extraFlags() & QzNodeClassW::kImplied));
}

// The next node of the subtree below top, its children from the last to the first and each node
// before its own children; null at the end, and `gap` set at an empty child slot.
QzNodeClassW *previousInSubtree(QzNodeClassW *at, const QzNodeClassW *top, bool &gap) noexcept
{
    // For top with children a and b, where a holds x and y, the order is b, a, y, x. Top itself is
    // never returned.
    if (at->childCount() > 0) {
        QzNodeClassW *last = at->child(at->childCount() - 1);
        gap = last == nullptr;
        return last;
    }
    for (; at != top; at = at->parent) {
        const int32_t position = at->positionInParent();
        if (position > 0) {
            QzNodeClassW *previous = at->parent->child(position - 1);
            gap = previous == nullptr;
            return previous;
        }
        // The parent doesn't list this node, so the links can't be followed; gap sends the caller
        // to its other search.
        if (position < 0) {
            gap = true;
            return nullptr;
        }
    }
    return nullptr;
}

} // namespace

// Returns the first match going backwards below node, not node itself, or null.
QzNodeClassW *StructureStoreW::findUnclosedElement(QzNodeClassW *node, bool reported, bool strict)
{
    if (!node)
        return nullptr;
    // The walk follows child and parent links, one step per node of the subtree; a tree with an
    // empty child slot takes the general search, which treats such slots its own way.
    bool gap = false;
    for (QzNodeClassW *at = previousInSubtree(node, node, gap); at && !gap; at = previousInSubtree(at, node, gap))
        if (at->isElement() && isUnclosed(at, reported, strict))
            return at;
    if (!gap)
        return nullptr;
    // Starts again from node; elements the walk already turned down fail the same test again.
    for (QzNodeClassW *at = node->findPreviousElement(nullptr, node, 0); at;
         at = at->findPreviousElement(nullptr, node, 0))
        if (isUnclosed(at, reported, strict))
            return at;
    return nullptr;
}

// Null for an index out of range. The result points to one shared buffer that the next call
// overwrites, so a caller keeping it must copy it.
const StrStoreW *StructureStoreW::tagCountName(int32_t index) const
{
    const TagNameStat *stat = index >= 0 && index < tagStats.inarray ? tagStats.items[index] : nullptr;
    if (!stat)
        return nullptr;
    statName_ = StrStoreW(stat->name.view());
    return &statName_;
}

// Fields 0 and 1 differ by the implied starts: three written and one implied p give 3 and 4. On
// false, value is left unchanged.
bool StructureStoreW::tagCountField(int32_t index, int field, int32_t &value) const
{
    const TagNameStat *stat = index >= 0 && index < tagStats.inarray ? tagStats.items[index] : nullptr;
    if (!stat)
        return false;
    switch (field) {
    case 0: value = stat->writtenStartTags; return true;
    case 1: value = stat->startTags; return true;
    case 2: value = stat->endTags; return true;
    default: return false;
    }
}

} // namespace vtl
