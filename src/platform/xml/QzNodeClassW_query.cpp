// Navigation, search and text queries over a node tree. None of them changes the tree's
// structure; they fill cached sibling positions and may decode attribute values.
#include "platform/xml/QzNodeClassW.h"

#include "core/StringArrayStore.h"
#include "core/TextSearch.h"
#include "platform/files/FileStoreW.h"

#include <charconv>

namespace vtl {

namespace {

// Null for a null node, a node that is not an element, and an element without a name. The pointer
// leads into the node's own record, so it lasts no longer than that.
const StrStoreW *tagOf(const QzNodeClassW *node) noexcept
{
    const NameValueRecordW *tag = node ? node->getElementName() : nullptr;
    return tag ? &tag->name : nullptr;
}

// A node without a tag name matches nothing, not even an empty name.
bool tagMatchesNoCase(const QzNodeClassW *node, std::u16string_view name) noexcept
{
    const StrStoreW *tag = tagOf(node);
    return tag && tag->equalsNoCase(name.data(), static_cast<int>(name.size()));
}

bool tagEquals(const QzNodeClassW *node, std::u16string_view name) noexcept
{
    const StrStoreW *tag = tagOf(node);
    return tag && tag->view() == name;
}

// The list itself must not be null; callers for which null means any name test for it first.
bool tagInList(const QzNodeClassW *node, const char16_t *const *names)
{
    const StrStoreW *tag = tagOf(node);
    return tag && tag->isOneOfNoCase(names);
}

// The node must not be null, unlike in the tag helpers above.
bool isTextKind(const QzNodeClassW *node) noexcept
{
    return node->kind() == QzNodeClassW::kText || node->kind() == QzNodeClassW::kMultiLineText;
}

// Holds a character other than TAB, LF, FF, CR and SPACE (a vertical tab counts as content).
bool hasNonHtmlSpace(std::u16string_view text) noexcept
{
    for (char16_t c : text)
        if (!cc::isHtmlSpace(c))
            return true;
    return false;
}

// True for an empty text, so callers that need actual white space test for emptiness themselves.
bool allRunTimeSpace(std::u16string_view text) noexcept
{
    for (char16_t c : text)
        if (!cc::isSpace(c))
            return false;
    return true;
}

// The name test of the document-order searches.
struct NameTest {
    // The flags decide what this points to: with 1 a list of names, with 8 a StrStoreW, with
    // neither a single text given to matchesNoCase. Pointer and flags must agree, since the casts
    // below cannot check it.
    const void *names;
    uint32_t flags;

    bool passes(const QzNodeClassW *node) const
    {
        if (!node || !node->isElement())
            return false;
        // Without names any element passes, even one that has no tag name.
        if (!names)
            return true;
        const StrStoreW *tag = tagOf(node);
        if (!tag)
            return false;
        // Tested before 8, so a caller that sets both must pass a list.
        if (flags & 1)
            return tag->isOneOfNoCase(static_cast<const char16_t *const *>(names));
        if (flags & 8)
            return tag->equalsNoCase(*static_cast<const StrStoreW *>(names));
        return tag->matchesNoCase(static_cast<const char16_t *>(names));
    }
};

struct SkipTest {
    // With flag 4 a StringArrayStore, else a list of names. The bit differs from those NameTest
    // reads, so one flag word can serve both tests.
    const void *list;
    uint32_t flags;

    bool skips(const QzNodeClassW *node) const
    {
        // No list means nothing is skipped. The node itself must not be null here.
        if (!list || !node->isElement())
            return false;
        const StrStoreW *tag = tagOf(node);
        if (!tag)
            return false;
        if (flags & 4)
            return static_cast<const StringArrayStore *>(list)->contains(*tag, 0) != 0;
        return tag->isOneOfNoCase(static_cast<const char16_t *const *>(list));
    }
};

// A node tested, then its children from the last to the first, each the same way.
QzNodeClassW *searchBackward(QzNodeClassW *node, const NameTest &test)
{
    if (!node)
        return nullptr;
    // The node comes before its children, so this is not document order reversed: for a div
    // holding a span, with no names given, the div is found first.
    if (test.passes(node))
        return node;
    // The count is tested before it is lowered, so the loop runs from the last child to 0 and not
    // at all without children.
    for (int32_t i = node->childCount(); i-- > 0;)
        if (QzNodeClassW *found = searchBackward(node->child(i), test))
            return found;
    return nullptr;
}

// The previous siblings of a node, nearest first, each searched backward; an empty slot ends
// the walk.
QzNodeClassW *searchPreviousSiblings(QzNodeClassW *node, const NameTest &test)
{
    const int32_t at = node->positionInParent();
    // A node without a parent has position -1 and a first child 0; neither enters the loop, so the
    // parent is read only when there is one.
    for (int32_t i = at - 1; at > 0 && i >= 0; --i) {
        QzNodeClassW *sibling = node->parent->child(i);
        if (!sibling)
            return nullptr;
        if (QzNodeClassW *found = searchBackward(sibling, test))
            return found;
    }
    return nullptr;
}

struct PrecedingTest {
    // A view of the caller's name, which must outlive the test.
    std::u16string_view name;
    bool notImplied;

    bool passes(const QzNodeClassW *node) const
    {
        // Implied elements are turned down only when notImplied is set; otherwise they match like
        // others.
        return node->isElement() && tagMatchesNoCase(node, name) &&
               !(notImplied && (node->flags & QzNodeClassW::kImplied));
    }
};

// Element children last to first, each subtree in the same order, then the node itself.
QzNodeClassW *searchSubtreeReverse(QzNodeClassW *node, const PrecedingTest &test)
{
    // With body holding p and then div, and div holding span, the order is span, div, p, body.
    // searchBackward would start with body. Text nodes are passed over without a look inside.
    for (int32_t i = node->childCount(); i-- > 0;) {
        QzNodeClassW *c = node->child(i);
        if (c && c->isElement())
            if (QzNodeClassW *found = searchSubtreeReverse(c, test))
                return found;
    }
    return test.passes(node) ? node : nullptr;
}

// The nearest previous sibling that is an element; non-elements are passed over, an empty slot
// stops.
QzNodeClassW *previousElementSibling(QzNodeClassW *node)
{
    // As in searchPreviousSiblings, -1 and 0 run no turn and the parent is not touched.
    const int32_t at = node->positionInParent();
    for (int32_t i = at - 1; at > 0 && i >= 0; --i) {
        QzNodeClassW *sibling = node->parent->child(i);
        if (!sibling)
            return nullptr;
        if (sibling->isElement())
            return sibling;
    }
    return nullptr;
}

// The node's children (unless skipChildren), the node, then the chain of its previous element
// siblings (unless flag 2) with their subtrees.
QzNodeClassW *searchPrecedingChain(QzNodeClassW *node, bool skipChildren, uint32_t flags, const PrecedingTest &test)
{
    while (node) {
        if (!skipChildren) {
            for (int32_t i = node->childCount(); i-- > 0;) {
                QzNodeClassW *c = node->child(i);
                if (c && c->isElement())
                    if (QzNodeClassW *found = searchSubtreeReverse(c, test))
                        return found;
            }
        }
        // The node is tested after its children because its start tag stands before them.
        if (test.passes(node))
            return node;
        // Flag 2 ends the walk after the starting node, whatever its siblings hold.
        if (flags & 2)
            return nullptr;
        node = previousElementSibling(node);
        // skipChildren covers the starting node only: the content of a previous sibling lies
        // wholly before it and is searched.
        skipChildren = false;
    }
    return nullptr;
}

void appendUnsigned(StrStoreW &out, uint32_t value)
{
    // The largest value, 4294967295, has ten digits, so the conversion cannot run out of room. No
    // terminator is written; r.ptr marks the end.
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    for (const char *p = buf; p < r.ptr; ++p)
        out.appendChar(static_cast<char16_t>(*p));
}

// Counts the elements named `name` among the children of `ancestor` up to and including
// `target`. Implied elements, left out of paths, are looked through, so a child of an implied
// element is counted among the children of the ancestor the path names.
bool countNamedUpTo(const QzNodeClassW *ancestor, const QzNodeClassW *target, std::u16string_view name, uint32_t &count)
{
    for (int32_t i = 0; i < ancestor->childCount(); ++i) {
        const QzNodeClassW *c = ancestor->child(i);
        if (!c)
            continue;
        // Counted before the comparison with the target, so the target is included and positions
        // start at 1.
        if (c->isElement() && tagEquals(c, name))
            ++count;
        if (c == target)
            return true;
        // The count runs on through the recursion, also when the target is not found inside. For a
        // table whose implied tbody holds two tr, the second tr counts as 2 below the table.
        // Elements that are not implied are not entered, as they start a path step of their own.
        if ((c->flags & QzNodeClassW::kImplied) && countNamedUpTo(c, target, name, count))
            return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Children and siblings

QzNodeClassW *QzNodeClassW::findChildElement(const char16_t *name, int exact) const
{
    // Null finds nothing, rather than any element. Only direct children are searched.
    if (!name)
        return nullptr;
    const std::u16string_view n(name);
    for (int32_t i = 0; i < childCount(); ++i) {
        QzNodeClassW *c = child(i);
        if (c && c->isElement() && (exact ? tagEquals(c, n) : tagMatchesNoCase(c, n)))
            return c;
    }
    return nullptr;
}

// The index counts every child slot, texts and empty ones included, so it suits child(). It is
// left alone when nothing matches.
bool QzNodeClassW::findChildElementIndex(int &foundIndex, const StrStoreW &name) const
{
    for (int32_t i = 0; i < childCount(); ++i) {
        QzNodeClassW *c = child(i);
        if (c && c->isElement() && tagMatchesNoCase(c, name.view())) {
            foundIndex = i;
            return true;
        }
    }
    return false;
}

int QzNodeClassW::countChildElements(const StrStoreW &name) const
{
    int count = 0;
    for (int32_t i = 0; i < childCount(); ++i) {
        QzNodeClassW *c = child(i);
        if (c && c->isElement() && tagMatchesNoCase(c, name.view()))
            ++count;
    }
    return count;
}

QzNodeClassW *QzNodeClassW::getLastChildElement() const
{
    for (int32_t i = childCount(); i-- > 0;) {
        QzNodeClassW *c = child(i);
        if (c && c->isElement())
            return c;
    }
    return nullptr;
}

QzNodeClassW *QzNodeClassW::findChildFrom(int start, uint32_t findFlags) const
{
    // A negative start means the first child; one past the end finds nothing.
    for (int32_t i = start < 0 ? 0 : start; i < childCount(); ++i) {
        QzNodeClassW *c = child(i);
        if (!c)
            continue;
        // Bits 1 and 2 can be combined, and the first child that fits either is returned. With
        // neither bit the result is null.
        if ((findFlags & 1) && c->isElement())
            return c;
        // The argument 1 lets a placeholder count as text even when it is blank.
        if ((findFlags & 2) && isTextKind(c) && c->hasNonWhitespaceText(1))
            return c;
    }
    return nullptr;
}

QzNodeClassW *QzNodeClassW::getNextSibling(uint32_t siblingFlags)
{
    // Looks the position up and stores it in the node, which is why this method is not const. -1
    // means no parent or not in its list.
    const int32_t at = positionInParent();
    if (at < 0)
        return nullptr;
    // With neither bit the direct neighbour is returned whatever its kind, which may be null for
    // an empty slot.
    if ((siblingFlags & 3) == 0)
        return parent->child(at + 1);
    for (int32_t i = at + 1; i < parent->childCount(); ++i) {
        QzNodeClassW *s = parent->child(i);
        // Empty slots are passed over here, while getPreviousSibling with bit 1 stops at one.
        if (!s)
            continue;
        if ((siblingFlags & 1) && s->isElement())
            return s;
        if ((siblingFlags & 2) && isTextKind(s) && s->hasNonWhitespaceText(1))
            return s;
    }
    return nullptr;
}

QzNodeClassW *QzNodeClassW::getPreviousSibling(uint32_t siblingFlags)
{
    const int32_t at = positionInParent();
    // Covers both a node without a parent and a first child.
    if (at <= 0)
        return nullptr;
    // Bit 2 is not read in this direction: without bit 1 the neighbour comes back whatever it is.
    if (!(siblingFlags & 1))
        return parent->child(at - 1);
    return previousElementSibling(this);
}

bool QzNodeClassW::firstChildIs(const char16_t *name, int flag) const
{
    if (!name)
        return false;
    const std::u16string_view n(name);
    // With a flag the walk goes down from first child to first child: for a div holding p, which
    // holds b, "b" is found with flag 1 and not with 0. A leading text, even a blank one, ends the
    // walk.
    for (const QzNodeClassW *c = child(0); c && c->isElement(); c = c->child(0)) {
        if (tagMatchesNoCase(c, n))
            return true;
        if (!flag)
            return false;
    }
    return false;
}

bool QzNodeClassW::lastChildIs(const char16_t *name, int flag) const
{
    if (!name)
        return false;
    const std::u16string_view n(name);
    // A node without children asks for child -1; the loop counts on a null answer to end there.
    for (const QzNodeClassW *c = child(childCount() - 1); c && c->isElement(); c = c->child(c->childCount() - 1)) {
        if (tagMatchesNoCase(c, n))
            return true;
        if (!flag)
            return false;
    }
    return false;
}

bool QzNodeClassW::isLastDescendant(const QzNodeClassW *other) const
{
    // Each node on the chain of last children counts, not only the deepest one. This node itself
    // does not.
    for (const QzNodeClassW *last = child(childCount() - 1); last; last = last->child(last->childCount() - 1))
        if (last == other)
            return true;
    return false;
}

bool QzNodeClassW::hasTextBetween(QzNodeClassW *other)
{
    if (!other || !parent || parent != other->parent)
        return false;
    const int32_t from = positionInParent();
    const int32_t to = other->positionInParent();
    // Turns away a node that is not in the list, the node itself and one that stands before it;
    // the order of the two matters.
    if (from < 0 || to <= from)
        return false;
    for (int32_t i = from + 1; i < to; ++i) {
        QzNodeClassW *s = parent->child(i);
        // An empty slot ends the search with false, even if text follows it.
        if (!s)
            return false;
        // The argument 0 means that placeholders do not count by themselves. An element in between
        // is searched through its whole subtree.
        if (s->hasNonWhitespaceText(0))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Descendants

QzNodeClassW *QzNodeClassW::findDescendant(const StrStoreW &name) const
{
    // Document order: a child is tested before its own subtree, and that before the next child.
    // This node is not tested. The name must match in its exact case.
    for (int32_t i = 0; i < childCount(); ++i) {
        QzNodeClassW *c = child(i);
        if (!c)
            continue;
        if (c->isElement() && tagEquals(c, name.view()))
            return c;
        if (QzNodeClassW *found = c->findDescendant(name))
            return found;
    }
    return nullptr;
}

QzNodeClassW *QzNodeClassW::findDescendantNoCase(const StrStoreW &name) const
{
    for (int32_t i = 0; i < childCount(); ++i) {
        QzNodeClassW *c = child(i);
        if (!c)
            continue;
        if (c->isElement() && tagMatchesNoCase(c, name.view()))
            return c;
        if (QzNodeClassW *found = c->findDescendantNoCase(name))
            return found;
    }
    return nullptr;
}

QzNodeClassW *QzNodeClassW::findElementByAttribute(const char16_t *tagName, const char16_t *attributeName,
                                                   const char16_t *value, int &cursor, uint32_t findFlags)
{
    // An empty value may be searched for, a null one may not; an attribute name is required.
    if (!attributeName || !*attributeName || !value)
        return nullptr;
    const std::u16string_view wanted(value);
    // The cursor is an index among this node's children. It stays on the child that matched or
    // whose subtree holds the match, so the caller must raise it to go on; further matches in that
    // same subtree are then passed over.
    if (cursor < 0)
        cursor = 0;
    for (; cursor < childCount(); ++cursor) {
        QzNodeClassW *c = child(cursor);
        if (!c)
            continue;
        // Without a tag name any element fits.
        const bool nameFits =
            c->isElement() &&
            (!tagName || ((findFlags & kFindTagNoCase) ? tagMatchesNoCase(c, tagName) : tagEquals(c, tagName)));
        if (nameFits) {
            const StrStoreW *v = (findFlags & kFindNameNoCase) ? c->getAttributeValueNoCase(attributeName, -1)
                                                               : c->getAttributeValue(attributeName, -1);
            if (v) {
                bool match;
                // The attribute's value must be the beginning of the wanted one, not the other way
                // round: a stored "en" matches a wanted "en-US", a stored "en-US" does not match
                // "en". Case is ignored, and this flag goes before kFindExactValue.
                if (findFlags & kFindValuePrefix)
                    match = v->length() <= static_cast<int>(wanted.size()) &&
                            cc::equalIgnoreCaseN(v->getString(), wanted.data(), v->length());
                else if (findFlags & kFindExactValue)
                    match = v->view() == wanted;
                else
                    match = v->equalsNoCase(wanted.data(), static_cast<int>(wanted.size()));
                if (match)
                    return c;
            }
        }
        if ((findFlags & kFindInSubtrees) && c->childCount() > 0) {
            // Each subtree starts at its own first child; the caller's cursor counts only the top
            // level.
            int inner = 0;
            if (QzNodeClassW *found = c->findElementByAttribute(tagName, attributeName, value, inner, findFlags))
                return found;
        }
    }
    return nullptr;
}

bool QzNodeClassW::hasContent(const char16_t *const *names)
{
    for (int32_t i = 0; i < childCount(); ++i) {
        QzNodeClassW *c = child(i);
        if (!c)
            continue;
        // With no list any element child is content. With one, an element that is not listed is
        // still searched below for listed elements and text.
        if (c->isElement() && (!names || tagInList(c, names)))
            return true;
        if (isTextKind(c) && c->hasNonWhitespaceText(1))
            return true;
        if (c->hasContent(names))
            return true;
    }
    return false;
}

bool QzNodeClassW::hasHeaderCellDescendant(int mode) const
{
    // Modes other than 1 give false without a search.
    if (mode != 1)
        return false;
    for (int32_t i = 0; i < childCount(); ++i) {
        const QzNodeClassW *c = child(i);
        if (!c || !c->isElement())
            continue;
        if (tagMatchesNoCase(c, u"th"))
            return true;
        // Cells of kind td are not entered, so a th of a table nested in a data cell does not
        // count. Other elements, such as a row, are searched.
        if (!tagMatchesNoCase(c, u"td") && c->hasHeaderCellDescendant(1))
            return true;
    }
    return false;
}

bool QzNodeClassW::findAttributeValueContaining(int &position, const StrStoreW &text)
{
    const ElementDataW *data = element();
    for (int32_t i = 1; data && i < data->recordCount(); ++i) {
        NameValueRecordW *r = data->record(i);
        const StrStoreW *v = r ? r->value() : nullptr;
        // The length test spares a search in values too short to hold the text.
        if (v && v->length() >= text.length() && v->find(text.getString(), textsearch::kIgnoreCase) >= 0) {
            // Counts attributes from 0 without the tag name, so the same attribute is one lower
            // here than in findAttributeIndex: record 2 gives 1.
            position = i - 1;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Ancestors

QzNodeClassW *QzNodeClassW::findAncestor(const StrStoreW &name, uint32_t findFlags)
{
    // Bit 1 leaves this node out; without it the node can be its own answer. Nodes that are not
    // elements are climbed past.
    for (QzNodeClassW *n = (findFlags & 1) ? parent : this; n; n = n->parent)
        if (n->isElement() && tagMatchesNoCase(n, name.view()))
            return n;
    return nullptr;
}

QzNodeClassW *QzNodeClassW::findAncestorByName(const char16_t *name, uint32_t findFlags)
{
    // Without a name the nearest element is returned, which is this node itself if it is an
    // element and bit 1 is off.
    for (QzNodeClassW *n = (findFlags & 1) ? parent : this; n; n = n->parent)
        if (n->isElement() && (!name || tagMatchesNoCase(n, name)))
            return n;
    return nullptr;
}

QzNodeClassW *QzNodeClassW::findAncestorInList(const char16_t *const *names, uint32_t findFlags)
{
    for (QzNodeClassW *n = (findFlags & 1) ? parent : this; n; n = n->parent)
        if (n->isElement() && (!names || tagInList(n, names)))
            return n;
    return nullptr;
}

bool QzNodeClassW::hasAncestorElement(const char16_t *name) const
{
    if (!name || !*name)
        return false;
    // Starts at the parent, so the node's own name never counts.
    for (const QzNodeClassW *n = parent; n; n = n->parent)
        if (n->isElement() && tagMatchesNoCase(n, name))
            return true;
    return false;
}

bool QzNodeClassW::hasAncestorInList(const char16_t *const *names) const
{
    if (!names)
        return false;
    for (const QzNodeClassW *n = parent; n; n = n->parent)
        if (n->isElement() && tagInList(n, names))
            return true;
    return false;
}

bool QzNodeClassW::hasAncestorWithPrefix(const char16_t *text, uint32_t findFlags) const
{
    // A node that is not an element gives false, whatever stands above it.
    if (!text || !*text || !isElement())
        return false;
    const std::u16string_view prefix(text);
    // Bit 1 works the other way round from findAncestor: here it includes this node.
    for (const QzNodeClassW *n = (findFlags & 1) ? this : parent; n; n = n->parent) {
        const StrStoreW *tag = n->isElement() ? tagOf(n) : nullptr;
        // The size test must come first, as the comparison reads as many units as the prefix has.
        // A tag "v:shape" fits the prefix "V:".
        if (tag && tag->view().size() >= prefix.size() &&
            cc::equalIgnoreCaseN(tag->getString(), prefix.data(), prefix.size()))
            return true;
    }
    return false;
}

bool QzNodeClassW::isNamespacePrefixDeclared(const StrStoreW &prefix) const
{
    // The search includes the element itself, because a declaration is in force on the element
    // that carries it.
    for (const QzNodeClassW *n = this; n; n = n->parent) {
        const ElementDataW *data = n->element();
        if (data && data->declaresNamespacePrefix(prefix.view()))
            return true;
    }
    return false;
}

int QzNodeClassW::getDepth(uint32_t depthFlags) const
{
    int depth = 0;
    // For p below an implied body, html and a root node, the depth is 3; with bit 1 the body is
    // left out, giving 2, and with both bits the root is left out too, giving 1.
    for (const QzNodeClassW *n = parent; n; n = n->parent) {
        if ((depthFlags & 1) && (n->flags & kImplied))
            continue;
        if ((depthFlags & 2) && !n->parent)
            continue;
        ++depth;
    }
    return depth;
}

// ---------------------------------------------------------------------------------------------
// Document-order searches

QzNodeClassW *QzNodeClassW::findNextElement(QzNodeClassW *root, const void *names, const void *skipList,
                                            uint32_t findFlags)
{
    // Both tests read the same flag word: 1 and 8 tell what names points to, 4 what skipList
    // points to. Bit 2 goes to the walk itself.
    const NameTest test{names, findFlags};
    const SkipTest skip{skipList, findFlags};
    return findNextInDocumentOrder(
        this, root, [&](const QzNodeClassW *node) { return test.passes(node); },
        [&](const QzNodeClassW *node) { return skip.skips(node); }, (findFlags & 2) != 0);
}

QzNodeClassW *QzNodeClassW::findPreviousElement(const void *names, QzNodeClassW *root, uint32_t findFlags)
{
    const NameTest test{names, findFlags};
    // Bit 2 lets the starting node be its own answer, ahead of its children.
    if ((findFlags & 2) && test.passes(this))
        return this;
    for (int32_t i = childCount(); i-- > 0;)
        if (QzNodeClassW *found = searchBackward(child(i), test))
            return found;
    // The root's own subtree has been searched by now; its siblings lie outside the search.
    if (this == root)
        return nullptr;
    // Nearest siblings first, then those of each ancestor in turn. The loop below stops before
    // root and before the topmost node, which has no siblings.
    if (parent)
        if (QzNodeClassW *found = searchPreviousSiblings(this, test))
            return found;
    // Ancestors are never tested themselves; their previous siblings are.
    for (QzNodeClassW *a = parent; a && a != root && a->parent; a = a->parent)
        if (QzNodeClassW *found = searchPreviousSiblings(a, test))
            return found;
    return nullptr;
}

QzNodeClassW *QzNodeClassW::findPrecedingElement(const StrStoreW &name, uint32_t findFlags)
{
    // Bit 8 turns down implied elements. Of the others, 1 leaves out this node's children, 2
    // leaves out siblings, and 4 keeps the search from climbing.
    const PrecedingTest test{name.view(), (findFlags & 8) != 0};
    if (QzNodeClassW *found = searchPrecedingChain(this, (findFlags & 1) != 0, findFlags, test))
        return found;
    if (findFlags & 4)
        return nullptr;
    // An ancestor's children are left out because they hold the part already searched and what
    // follows it. The ancestor itself is tested, unlike in findPreviousElement. With bit 2 set,
    // only the ancestors themselves are tested on the way up.
    for (QzNodeClassW *a = parent; a; a = a->parent)
        if (QzNodeClassW *found = searchPrecedingChain(a, true, findFlags, test))
            return found;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Text and location

int QzNodeClassW::getTextContent(StrStoreEx *out, uint32_t textFlags)
{
    // Cleared ahead of the test for children, so a node without any leaves an empty text behind
    // rather than the old one.
    if (out && !(textFlags & kTextAppend))
        out->clear(false);
    // 1 means no children, or a comment found by kTextProbeComment; the normal end of the loop
    // gives 0.
    if (childCount() == 0)
        return 1;
    for (int32_t i = 0; i < childCount(); ++i) {
        QzNodeClassW *c = child(i);
        if (!c)
            throw Exception(u"QzNodeClassW::getTextContent(): node is nullptr");
        if (c->isElement()) {
            // The append flag keeps the inner call from clearing what has been gathered so far.
            // Its result is not used.
            c->getTextContent(out, textFlags | kTextAppend);
            continue;
        }
        // Stands before the kTextTake test, so placeholders are written even when no other text is
        // asked for.
        if ((textFlags & kTextPlaceholders) && out && (c->flags & kPlaceholder)) {
            // The placeholder has no source, so the output's locations no longer hold.
            out->append(StrStoreW(u"{text}"));
            continue;
        }
        // Without kTextTake nothing is taken, and only the elements are walked for their
        // placeholders.
        const bool taken =
            (textFlags & kTextTake) && (isTextKind(c) || (c->flags & (kSpecialText | kComment | kCData)));
        if (!taken || ((textFlags & kTextSkipComments) && (c->flags & kComment)))
            continue;
        // The first taken child that is not blank decides the answer, and the probe adds none of
        // its text to out.
        if (textFlags & kTextProbeComment) {
            if (c->flags & kComment)
                return 1;
            if (!(c->flags & kSpecialText) && !isTextKind(c))
                return 0;
            StrStoreW t;
            c->getText(t);
            t.trim();
            if (t.isEmpty())
                continue;
            return t.view().starts_with(u"!--") ? 1 : 0;
        }
        if (!out)
            continue;
        // Markers are looked for only in comments and special text; ordinary text goes out whole
        // even with kTextStripCommentMarkers.
        const bool whole = !(textFlags & kTextStripCommentMarkers) || !(c->flags & (kComment | kSpecialText));
        if (whole && c->isPackedText()) {
            c->appendPackedText(*out);
            continue;
        }
        if (whole && c->text()) {
            // A one-line text is appended from the node itself, without a copy.
            out->append(*c->text());
            continue;
        }
        StrStoreEx t;
        c->getTextWithLocation(t);
        if (whole) {
            out->append(t);
            continue;
        }
        // Comment markers off: "!--" after leading white space, a final "--" after trailing.
        const std::u16string_view v = t.view();
        // For " !-- a -- ", ten units long, start goes from 1 to 4, and end from 10 to 9 and then
        // 7, which leaves " a ". The closing pair is dropped only when something stands before it.
        size_t start = 0;
        while (start < v.size() && cc::isSpace(v[start]))
            ++start;
        size_t end = v.size(); // one past the last unit kept
        if (v.substr(start).starts_with(u"!--")) {
            start += 3;
            while (end > start && cc::isSpace(v[end - 1]))
                --end;
            if (end >= start + 2 && end - 2 > start && v.substr(end - 2, 2) == u"--")
                end -= 2;
        } else {
            // With no opening marker the text stays whole, its leading white space included.
            start = 0;
        }
        if (end > start) {
            // A text without locations (comments read from XML files) is cut as plain text.
            StrStoreEx piece;
            // getStringWithLoc takes the last unit kept, not the one after it. The test above
            // makes sure there is at least one.
            if (t.hasLocationData())
                t.getStringWithLoc(piece, t.getString() + start, t.getString() + end - 1, 0);
            else
                piece.setStringAndStringLength(t.getString() + start, static_cast<int>(end - start));
            out->append(piece);
        }
    }
    return 0;
}

bool QzNodeClassW::hasNonWhitespaceText(int flag) const
{
    if (isElement()) {
        // An element that is a placeholder counts before its children are looked at.
        if (flag && (flags & kPlaceholder))
            return true;
        for (int32_t i = 0; i < childCount(); ++i) {
            const QzNodeClassW *c = child(i);
            if (c && c->hasNonWhitespaceText(flag))
                return true;
        }
        return false;
    }
    if (!isTextKind(this))
        return false;
    // Tested ahead of the comment flag, so with the argument set a placeholder counts even if it
    // is also a comment.
    if (flag && (flags & kPlaceholder))
        return true;
    if (flags & kComment)
        return false;
    if (kind_ == kText && content_)
        return hasNonHtmlSpace(textView());
    const FileStoreW *store = lines();
    return store && store->hasNonBlankContent();
}

bool QzNodeClassW::isWhitespaceText() const
{
    if (kind_ == kText) {
        const std::u16string_view t = textView();
        // An empty one-line text is not white space, though allRunTimeSpace is true for it.
        return !t.empty() && allRunTimeSpace(t);
    }
    if (kind_ == kMultiLineText) {
        const FileStoreW *store = lines();
        // A multi-line text without a line store does count as white space, so the two text kinds
        // differ when empty.
        return !store || store->isAllBlank();
    }
    return false;
}

namespace {

// An empty first line, kept as a line of its own, means that the text begins with a line break.
bool firstLineEmpty(const FileStoreW *store)
{
    return store && store->getLineCount() > 0 && store->getLineStore(0)->isEmpty();
}

} // namespace

bool QzNodeClassW::hasChildStartingWithLineBreak() const
{
    if (kind_ == kMultiLineText)
        return firstLineEmpty(lines());
    if (!isElement())
        return false;
    for (int32_t i = 0; i < childCount(); ++i) {
        const QzNodeClassW *c = child(i);
        if (!c)
            continue;
        if (c->kind() == kMultiLineText && firstLineEmpty(c->lines()))
            return true;
        // A cheap look at the characters first; the locations are read only when the text begins
        // with a space.
        const std::u16string_view v = c->textView();
        if (v.size() < 2 || v[0] != u' ')
            continue;
        StrStoreEx *t = c->text();
        if (t && t->hasLocationData() && t->length() >= 2 && (*t)[0] == u' ') {
            LocationRecord first, second;
            t->getLocation(first, 0, 0);
            t->getLocation(second, 1, 0);
            if (second.lineNum > first.lineNum)
                return true;
        }
    }
    return false;
}

void QzNodeClassW::getLocation(LocationRecord &out) const
{
    out = LocationRecord();
    if (isElement()) {
        const NameValueRecordW *tag = getElementName();
        // A negative line number means the place is unknown; out then stays as reset above.
        if (tag && tag->location().lineNum >= 0)
            out = tag->location();
        return;
    }
    if (!isTextKind(this))
        return;
    StrStoreEx t;
    getTextWithLocation(t);
    // A text made without a source leaves out reset.
    if (!t.hasLocationData())
        return;
    if (!allRunTimeSpace(t.view())) {
        t.getLocation(out, 0, 4);
        return;
    }
    // Only blank or empty texts get this far. With no location per character the start location
    // serves for the whole text, and a missing length is filled in from it, -1 for an empty text.
    if (!t.charLocations) {
        out = t.startLocation;
        if (out.charLength <= 0)
            out.charLength = t.isEmpty() ? -1 : t.length();
        return;
    }
    t.getLocation(out, 0, 0);
}

void QzNodeClassW::getXPath(StrStoreW &out, uint32_t pathFlags) const
{
    out.clear();
    if (!isElement())
        return;
    const QzNodeClassW *reference = parent;
    // Implied elements are not written in paths, so the step is counted from the nearest ancestor
    // that is.
    while (reference && (reference->flags & kImplied))
        reference = reference->parent;
    // The top node, or one with nothing but implied nodes above it, is the root of the path.
    if (!reference) {
        out = u"/";
        return;
    }
    const std::u16string_view tag = tagOf(this) ? tagOf(this)->view() : std::u16string_view();

    // Unless bit 1 is set, an id replaces the whole way from the root. As the method calls itself
    // for the ancestors, the path begins at the nearest one with a usable id.
    if (!(pathFlags & 1)) {
        NameValueRecordW *id = findAttributeByText(u"id", 1);
        const StrStoreW *v = id ? id->value() : nullptr;
        if (v) {
            const bool apostrophe = v->containsChar(u'\'');
            const bool quote = v->containsChar(u'"');
            // An XPath string literal cannot escape its own quote, so a value with both kinds
            // falls through to the counted path.
            if (!(apostrophe && quote)) {
                // The quote not found in the value encloses it: the id it's on a p gives
                // //p[@id="it's"].
                const char16_t q = apostrophe ? u'"' : u'\'';
                out << u"//" << tag << u"[@id=" << q << *v << q << u"]";
                return;
            }
        }
    }

    StrStoreW path;
    reference->getXPath(path, pathFlags);
    // The root's "/" is dropped, since each step brings its own slash and "//" would mean
    // something else. The second p of a page gives /html[1]/body[1]/p[2].
    if (path.view() != u"/")
        out = path;
    // The count starts at 0 and includes this node, which gives the position counted from 1 that
    // XPath expects.
    uint32_t position = 0;
    countNamedUpTo(reference, this, tag, position);
    out << u"/" << tag << u"[";
    appendUnsigned(out, position);
    out << u"]";
}

} // namespace vtl
