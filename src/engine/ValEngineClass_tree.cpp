// What the engine answers about the element tree and the current tag: the tree the result
// owns, the current node, foreign content, the parent element and the current tag's nodes.
#include "engine/ValEngineClass.h"

#include "core/Downcast.h"
#include "engine/HtmlTokenClass.h"
#include "engine/StructureStoreW.h"
#include "messages/ResultClass.h"

namespace vtl {

// Gives null until there is a result. The downcast relies on the result's tree being a
// StructureStoreW, which is the type makeElementTree builds.
StructureStoreW *ValEngineClass::structure() const
{
    return result ? checkedDowncast<StructureStoreW>(result->structure.get()) : nullptr;
}

// The caller takes ownership of the new tree, which is constructed with a reference to this
// engine.
std::unique_ptr<ResultElementTree> ValEngineClass::makeElementTree()
{
    return std::make_unique<StructureStoreW>(*this);
}

// Null means no tree or no current node, so callers test it first, as openCdata does before
// looking for a script or style ancestor.
QzNodeClassW *ValEngineClass::getCurrentStructureNode() const
{
    const StructureStoreW *tree = structure();
    return tree ? tree->currentNode : nullptr;
}

bool ValEngineClass::isInsideMathOrSvg() const
{
    const StructureStoreW *tree = structure();
    return tree && tree->isInsideMathOrSvg();
}

bool ValEngineClass::isInsideMathOrSvg()
{
    // The cast picks the const overload; without it this call would resolve to this same method
    // and recurse without end.
    return static_cast<const ValEngineClass *>(this)->isInsideMathOrSvg();
}

bool ValEngineClass::isInSvg() const
{
    const StructureStoreW *tree = structure();
    return tree && tree->isInsideSvg();
}

// In text and end-tag programs the current node; otherwise the parent of the element the
// current tag added.
EngineElementFacts ValEngineClass::parentElement(bool currentNode) const
{
    EngineElementFacts facts;
    const StructureStoreW *tree = structure();
    if (!tree)
        return facts;
    // With currentNode false and a td added last inside a tr, this picks the tr. It is null when
    // no element was added or the last one has no parent.
    const QzNodeClassW *node = currentNode ? tree->currentNode : (tree->lastElement ? tree->lastElement->parent : nullptr);
    if (!node)
        return facts;
    // Set only once a node is found, so the early returns above hand back default facts.
    facts.exists = true;
    facts.isElement = node->isElement();
    facts.implied = node->flags & QzNodeClassW::kImplied;
    facts.requiresExplicitEndTag = node->int16Options && node->int16Options[0] == StructureStoreW::kEndTagRequired;
    if (const NameValueRecordW *tag = node->getElementName()) {
        // Points into the node's own record, so it must not be used after that node is gone.
        facts.name = &tag->name;
        facts.nameLine = tag->location.lineNum;
    }
    return facts;
}

std::u16string_view ValEngineClass::attributeName(const AttNodeClass &attribute)
{
    return attribute.name.view();
}

int32_t ValEngineClass::attributeNodeCount() const
{
    return static_cast<int32_t>(token->attributes.nodeCount);
}

// On false, out is left untouched. On true, its name and value point into the current token's node
// and are not copies.
bool ValEngineClass::attributeAt(int32_t index, EngineAttributeFacts &out) const
{
    const AttNodeClass *node = token->attributes.attribute(index);
    if (!node)
        return false;
    out.name = &node->name;
    out.value = &node->valueAsWritten;
    out.hasEqual = node->hasValue;
    out.hasValue = node->hasValue;
    out.quoteKind = node->quoteKind;
    return true;
}

const StrStoreW *ValEngineClass::currentTagName()
{
    // Node 0 holds the tag's own name, which is why checkInlineStyleAttribute takes only an index
    // above 0 as a style attribute.
    return &token->attributes.getAt(0)->name;
}

uint32_t ValEngineClass::currentTagFlags() const
{
    return token->flags;
}

} // namespace vtl
