// A tree copied into a node, and nodes compared.
#include "platform/xml/QzNodeClassW.h"

#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW_arena.h"

#include <memory>

namespace vtl {

// ---------------------------------------------------------------------------------------------
// Copying and comparing

QzNodeClassW &QzNodeClassW::operator=(const QzNodeClassW &source)
{
    // Without this test clear would empty the source before it is read.
    if (&source == this)
        return *this;
    // Clearing this node would free a source that lies inside it.
    for (const QzNodeClassW *up = source.parent; up; up = up->parent) {
        if (up == this) {
            // The copy has no parent, so the second assignment does not enter this branch again.
            QzNodeClassW copy;
            copy = source;
            return *this = copy;
        }
    }
    clear(4);
    if (source.int16Options())
        throw Exception(u"2012061302");

    // Null for a node outside a block store; the list slots and strings below then come from the
    // heap.
    TreeArena *blocks = arena();
    for (int32_t i = 0; i < source.childCount(); ++i) {
        const QzNodeClassW *from = source.child(i);
        // Empty slots are not carried over, so later children can move to a lower position.
        if (!from)
            continue;
        // Child nodes come from the heap even below a node of a store. Each copies its own subtree
        // by this same operator.
        auto copy = std::make_unique<QzNodeClassW>();
        *copy = *from;
        appendChild(copy.release());
    }
    if (const ErrorStoreW *from = source.status())
        setStatus(new ErrorStoreW(*from));
    flags = source.flags;
    // The kind is set before the content, as the element part used below must exist.
    setKind(source.kind_);

    if (const ElementDataW *from = source.element()) {
        ElementDataW &data = *element();
        // Records go over in order, which keeps the tag name first.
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
        // Packed text has no string object to copy: it is unpacked with its location and packed
        // again. When packText refuses, a string of its own holds it.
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

// Compares the nodes' own content and leaves out their children and flags.
bool QzNodeClassW::isEqual(QzNodeClassW &other)
{
    if (&other == this)
        return true;
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case kText: {
        // Only the characters count, not their locations.
        return textView() == other.textView();
    }
    case kMultiLineText: {
        FileStoreW *a = lines();
        FileStoreW *b = other.lines();
        // A missing line store equals only another missing one.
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
        // A missing tag name compares as an empty one.
        const std::u16string_view tagA = a.tagName() ? a.tagName()->name.view() : std::u16string_view();
        const std::u16string_view tagB = b.tagName() ? b.tagName()->name.view() : std::u16string_view();
        if (tagA != tagB)
            return false;
        for (int32_t i = 1; i < count; ++i) {
            NameValueRecordW *mine = a.record(i);
            if (!mine)
                continue;
            bool found = false;
            // Attributes may stand in any order, so each is looked for among all of the other's.
            for (int32_t j = 1; j < count && !found; ++j) {
                NameValueRecordW *theirs = b.record(j);
                found = theirs && mine->equals(*theirs);
            }
            if (!found)
                return false;
        }
        return true;
    }
    // The remaining kinds have no content compared; the same kind is enough.
    default: return true;
    }
}

// Returns the first match from the start of the parent, which may stand before or after this node.
// As isEqual ignores children, siblings with different subtrees can match.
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
