// What the markup checks answer about the element tree and the current tag: the current node,
// foreign content, the parent element and the current tag's nodes.
#include "engine/markup/MarkupChecker.h"

#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterEngine.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>

namespace vtl {

QzNodeClassW *MarkupChecker::getCurrentStructureNode() const
{
    const StructureStoreW *tree = structure();
    return tree ? tree->currentNode : nullptr;
}

namespace {

// No element named svg or math (ASCII case folded, as every foreign-content test folds it) was
// ever added to the tree: nothing in it is foreign content. The tree counts every name it adds.
bool hasNoForeignRoot(StructureStoreW &tree)
{
    return tree.findTagName(u"svg") < 0 && tree.findTagName(u"math") < 0;
}

} // namespace

bool MarkupChecker::isInsideMathOrSvg() const
{
    StructureStoreW *tree = structure();
    return tree && !hasNoForeignRoot(*tree) && tree->isInsideMathOrSvg();
}

bool MarkupChecker::isInsideMathOrSvg()
{
    return static_cast<const MarkupChecker *>(this)->isInsideMathOrSvg();
}

bool MarkupChecker::isInSvg() const
{
    StructureStoreW *tree = structure();
    return tree && tree->findTagName(u"svg") >= 0 && tree->isInsideSvg();
}

bool MarkupChecker::structureInForeignContent() const
{
    StructureStoreW *tree = structure();
    return tree && tree->isInForeignContent();
}

// --- Elements an end tag may report as left open

void MarkupChecker::markNestingCandidate(uint32_t serial)
{
    if (serial >= nestingCandidateState.size())
        nestingCandidateState.resize(std::max<size_t>(size_t(serial) + 1, nestingCandidateState.size() * 2), false);
    nestingCandidateState[serial] = true;
    nestingCandidates.push_back(serial);
}

void MarkupChecker::noteNestingCandidate(const QzNodeClassW &node)
{
    const uint32_t serial = node.serial();
    // A new tree numbers its elements from 1 again.
    if (serial <= nestingSeenSerial) {
        nestingCandidates.clear();
        nestingCandidateState.clear();
        nestingSeenSerial = 0;
    }
    // Elements the tree added by other roads count as candidates until they are closed.
    for (uint32_t s = nestingSeenSerial + 1; s < serial; ++s)
        markNestingCandidate(s);
    nestingSeenSerial = serial;
    if (node.int16Options() && node.int16Options()[0] == StructureStoreW::kEndTagRequired &&
        !(node.extraFlags() & (StructureStoreW::kEndTagReported | QzNodeClassW::kImplied)))
        markNestingCandidate(serial);
}

void MarkupChecker::dropNestingCandidate(const QzNodeClassW &node)
{
    if (node.serial() < nestingCandidateState.size())
        nestingCandidateState[node.serial()] = false;
    while (!nestingCandidates.empty() && !nestingCandidateState[nestingCandidates.back()])
        nestingCandidates.pop_back();
}

// Elements inside node were all added after it, so they have higher serials. Elements added
// since the last one seen here are unknown: the tree is asked.
bool MarkupChecker::mayHaveNestingCandidateInside(const QzNodeClassW &node)
{
    const StructureStoreW *tree = structure();
    if (!tree || tree->lastElementSerial != nestingSeenSerial)
        return true;
    return !nestingCandidates.empty() && nestingCandidates.back() > node.serial();
}

// In text and end-tag programs the current node; otherwise the parent of the element the
// current tag added.
EngineElementFacts MarkupChecker::parentElement(bool currentNode) const
{
    EngineElementFacts facts;
    const StructureStoreW *tree = structure();
    if (!tree)
        return facts;
    const QzNodeClassW *node =
        currentNode ? tree->currentNode : (tree->lastElement ? tree->lastElement->parent : nullptr);
    if (!node)
        return facts;
    facts.exists = true;
    facts.isElement = node->isElement();
    facts.implied = node->flags & QzNodeClassW::kImplied;
    facts.requiresExplicitEndTag = node->int16Options() && node->int16Options()[0] == StructureStoreW::kEndTagRequired;
    if (const NameValueRecordW *tag = node->getElementName()) {
        facts.name = &tag->name;
        facts.nameLine = tag->location().lineNum;
    }
    return facts;
}

std::u16string_view MarkupChecker::attributeName(const AttNodeClass &attribute)
{
    return attribute.name.view();
}

int32_t MarkupChecker::attributeNodeCount() const
{
    return static_cast<int32_t>(token->attributes.nodeCount);
}

bool MarkupChecker::attributeAt(int32_t index, EngineAttributeFacts &out) const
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

const StrStoreW *MarkupChecker::currentTagName()
{
    return &token->attributes.getAt(0)->name;
}

uint32_t MarkupChecker::currentTagFlags() const
{
    return token->flags;
}

} // namespace vtl
