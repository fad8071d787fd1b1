// The cores that look at the element tree around the current tag: the element an end tag
// closed and its children, the parent and siblings of the tag's own element, its ancestors, and
// the start tag that an end tag answers for.
#include "engine/cores/BuiltinCores.h"

#include "core/CharClass.h"
#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"

namespace vtl {

namespace {

bool isElementNamed(const QzNodeClassW *node, std::u16string_view name) noexcept
{
    return node && node->isElement() && cc::equalsNoCase(elementNameOf(node), name);
}

// 1 + the position among all children of the first child element of that name; 0 for none.
int32_t childPosition(const QzNodeClassW *parent, std::u16string_view name) noexcept
{
    // Text and other nodes take up positions too: for a text node followed by li, the li is at
    // index 1 and the answer is 2.
    for (int32_t i = 0; parent && i < parent->childCount(); ++i)
        if (isElementNamed(parent->child(i), name))
            return i + 1;
    return 0;
}

QzNodeClassW *currentNode(const InterpreterW &in) noexcept
{
    const StructureStoreW *tree = elementTree(in);
    return tree ? tree->currentNode : nullptr;
}

} // namespace

QzNodeClassW *closedElementNode(const InterpreterW &in) noexcept
{
    // Relies on the closed element already being off the open path, which makes it the last child
    // of the current node. If that last child is text, there is no closed element to give.
    QzNodeClassW *last = getLastChild(currentNode(in));
    return last && last->isElement() ? last : nullptr;
}

QzNodeClassW *currentTagNode(const InterpreterW &in) noexcept
{
    const CheckView engine = CheckView::of(in);
    // Outside start-tag programs the token's element is not handed out, and callers treat the null
    // as "no element of its own".
    if (!engine || !engine.token() || !(in.programType & builtincore::kStartTagPrograms))
        return nullptr;
    return engine.token()->elementNode;
}

QzNodeClassW *ancestorSearchStart(const InterpreterW &in) noexcept
{
    QzNodeClassW *current = currentNode(in);
    // Keeps the tag's own element out of a search for what encloses it. In an end-tag program
    // currentTagNode() is null, so the current node is the start.
    if (current && current == currentTagNode(in))
        return current->parent;
    return current;
}

QzNodeClassW *findStartTagElement(InterpreterW &in, ErrorStoreW &error)
{
    const StrStoreW &tagName = getTagName(in, error);
    // An empty name would match no particular element, so the search is not begun.
    if (error.hasError() || tagName.isEmpty())
        return nullptr;
    const StrStoreW name(tagName);
    if (in.programType & progtype::kEndTag) {
        // The closed element is the last child of the current node; it is tested first.
        QzNodeClassW *last = getLastChild(currentNode(in));
        return last ? last->findPrecedingElement(name, 1) : nullptr;
    }
    QzNodeClassW *own = currentTagNode(in);
    if (!own)
        return nullptr;
    // Starting before the tag's own element keeps it from answering for itself. With no previous
    // sibling, whatever precedes it is reached through the parent, which is then tested first.
    if (QzNodeClassW *previous = own->getPreviousSibling(1))
        return previous->findPrecedingElement(name, 0);
    return own->parent ? own->parent->findPrecedingElement(name, 1) : nullptr;
}

int32_t elementAttributeIndex(const QzNodeClassW *element, std::u16string_view name)
{
    int index = 0;
    // 0 can stand for "not there" because entry 0 of a node list is the tag name, not an
    // attribute.
    if (!element || name.empty() || !element->findAttributeIndex(index, StrStoreW(name)))
        return 0;
    return index;
}

int32_t getAttIndexForStartTag(InterpreterW &in, ErrorStoreW &error, std::u16string_view name)
{
    if (!checkProgramType(in, error, builtincore::kTagPrograms, u"getAttIndex(ForStartTag)"))
        return 0;
    // An end tag has no attributes of interest itself, so the closed element is asked; a start
    // tag's own list is searched directly.
    if (in.programType & progtype::kEndTag)
        return elementAttributeIndex(closedElementNode(in), name);
    const AttNodeListClass *nodes = currentTagNodes(in);
    return nodes ? nodes->findAttByName(name) : 0;
}

// The fast path of the evaluator and the wrapper answer through the same cores.
int32_t closedStartTagAttributeIndex(InterpreterW &in, std::u16string_view name)
{
    // Makes no program type check and reports no error, so outside an end-tag program it looks at
    // whatever element was last under the current node.
    return elementAttributeIndex(closedElementNode(in), name);
}

bool hasAttStartTag(InterpreterW &in, ErrorStoreW &error, std::u16string_view name)
{
    if (!checkProgramType(in, error, progtype::kEndTag, u"hasAttStartTag()"))
        return false;
    // If the tag name cannot be had, findStartTagElement() gives null, the index is 0 and the
    // answer is false.
    return elementAttributeIndex(findStartTagElement(in, error), name) > 0;
}

int32_t getNumAncestorElements(const InterpreterW &in, uint32_t flags)
{
    // In an end-tag program the closed element is measured, since the current node has already
    // moved up to its parent.
    const QzNodeClassW *node = (in.programType & progtype::kEndTag) ? closedElementNode(in) : currentNode(in);
    if (!node)
        return 0;
    // getDepth: 1 leaves out implied elements, 2 the root.
    return node->getDepth(2 | ((flags & 1) ? 1 : 0));
}

int32_t getNumChildElements(InterpreterW &in, ErrorStoreW &error, std::u16string_view name)
{
    if (!checkProgramType(in, error, progtype::kEndTag, u"getNumChildElements()"))
        return 0;
    const QzNodeClassW *closed = closedElementNode(in);
    return closed ? closed->countChildElements(StrStoreW(name)) : 0;
}

int32_t hasChildElement(InterpreterW &in, ErrorStoreW &error, std::u16string_view name)
{
    if (!checkProgramType(in, error, progtype::kEndTag, u"hasChildElement()"))
        return 0;
    // The answer is a position, not just a yes: the first matching child's index among all
    // children, plus one.
    return childPosition(closedElementNode(in), name);
}

bool hasDescendentElement(InterpreterW &in, ErrorStoreW &error, std::u16string_view name)
{
    if (!checkProgramType(in, error, progtype::kEndTag, u"hasDescendentElement()"))
        return false;
    const QzNodeClassW *closed = closedElementNode(in);
    return closed && closed->findDescendantNoCase(StrStoreW(name));
}

int32_t hasSiblingElement(InterpreterW &in, ErrorStoreW &error, std::u16string_view name)
{
    if (!checkProgramType(in, error, builtincore::kStartTagPrograms, u"hasSiblingElement()"))
        return 0;
    const QzNodeClassW *own = currentTagNode(in);
    // The tag's own element is not left out of the children compared.
    return own ? childPosition(own->parent, name) : 0;
}

QzNodeClassW *findEnclosingElement(const InterpreterW &in, std::u16string_view name)
{
    QzNodeClassW *start = ancestorSearchStart(in);
    return start ? start->findAncestor(StrStoreW(name), 0) : nullptr;
}

int32_t isNChildTagRP(InterpreterW &in, ErrorStoreW &error, int32_t n, uint32_t flags)
{
    if (!checkProgramType(in, error, builtincore::kStartTagPrograms, u"isNChildTagRP()"))
        return 0;
    const QzNodeClassW *current = currentNode(in);
    // A current node that already has children is taken as the parent; one without is taken as the
    // tag's own level, and its parent's children are counted.
    const QzNodeClassW *parent = current && current->childCount() > 0 ? current : (current ? current->parent : nullptr);
    if (!parent || n <= 0)
        return 0;
    const QzNodeClassW *own = currentTagNode(in);
    int32_t counted = 0;
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        const QzNodeClassW *child = parent->child(i);
        if (!child)
            continue;
        // By default all elements count and text does not. Flag 2 leaves out script and template;
        // flag 1 adds text that is more than whitespace.
        bool counts;
        if (child->isElement())
            counts = !((flags & 2) && (isElementNamed(child, u"script") || isElementNamed(child, u"template")));
        else
            counts = (flags & 1) && child->hasNonWhitespaceText(0);
        // The n-th counted child decides at once. For li, script, li with n = 2 and the tag's own
        // element last, flag 2 skips the script and gives 2; without it the script is second and
        // the answer is 0.
        if (counts && ++counted == n)
            return child == own ? n : 0;
    }
    return 0;
}

void endCurrentElement(InterpreterW &in)
{
    const CheckView engine = CheckView::of(in);
    if (!engine || !engine.token())
        return;
    // Stays 0 when the program belongs to neither a start tag nor an end tag.
    int origin = 0;
    if (in.programType & progtype::kStartTag)
        origin = CheckView::kOriginStartTag;
    else if (in.programType & progtype::kEndTag)
        origin = CheckView::kOriginEndTag;
    engine.implyEndTag(&engine.token()->attributes.getAt(0)->name, origin);
}

} // namespace vtl
