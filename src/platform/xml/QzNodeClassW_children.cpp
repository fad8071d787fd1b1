// A node's children: their list, adding, removing and closing elements, and trimming lists.
#include "platform/xml/QzNodeClassW.h"

#include "platform/xml/QzNodeClassW_arena.h"
#include "platform/xml/QzNodeClassW_internal.h"

namespace vtl {

using nodetree::appendToTreeList;
using nodetree::fillRecord;
using nodetree::OwnedNode;
using nodetree::OwnedRecord;

namespace {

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

} // namespace vtl
