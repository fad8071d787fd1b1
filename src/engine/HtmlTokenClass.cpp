/*
 * Readies the record of the current tag for reuse and grows its list of attribute nodes on demand.
 * Node 0 stands for the tag name, so attributes start at 1. Starting a new tag sets nodeCount to 0
 * but keeps the node objects; each node is wiped by its own resetForTag(). A new job also binds
 * the kept nodes to its engine before it resets the tag.
 */
#include "engine/HtmlTokenClass.h"

#include "core/CharClass.h"
#include "engine/ValEngineClass.h"

namespace vtl {

namespace {

void empty(IntStoreW &list)
{
    list.clear();
}

} // namespace

// Leaves the node's name and engine alone. The lists and the undecodedReferences store are
// emptied, not freed, so the node can serve tag after tag.
void AttNodeClass::resetForTag()
{
    status = kUnchecked;
    empty(errorList);
    empty(triedValues);
    empty(definitionIds);
    detailText.clear();
    badReferenceCount = 0;
    if (undecodedReferences)
        undecodedReferences->clear();
    placeholderState = -1;
    hasValue = checkTrail = skipValueCheck = reported = checked = added = false;
    nodeFlags = 0;
}

AttNodeListClass::AttNodeListClass(ValEngineClass *owner) : engine(owner)
{
    tagNameNode = createNodeAt(0);
}

// Never returns null: an empty slot gets a new node, and a bad index ends in an exception from
// createNodeAt(). nodeCount is not raised here.
AttNodeClass *AttNodeListClass::getAt(int32_t n)
{
    if (AttNodeClass *node = n >= 0 ? nodes.at(static_cast<uint32_t>(n)) : nullptr)
        return node;
    return createNodeAt(n);
}

AttNodeClass *AttNodeListClass::createNodeAt(int32_t n)
{
    if (n > kMaxNode) {
        // The stop bit is set before the throw, so the engine is told to stop even if the
        // exception is caught on the way.
        if (engine)
            engine->stateWord |= enginestate::kStop;
        throw TooManyTagDis_Exception(u"too many already");
    }
    if (n < 0)
        throw Exception(u"AttNodeListClass::createNodeAt(): bad index");
    auto node = std::make_unique<AttNodeClass>(engine, n);
    setAt(node.get(), n, true, 0);
    return node.release();
}

bool AttNodeListClass::setAt(AttNodeClass *node, int32_t n, bool grow, uint32_t flags)
{
    if (n < 0 || (static_cast<uint32_t>(n) >= nodes.allocated && !grow))
        return false;
    if (!nodes.setAt(node, static_cast<uint32_t>(n), grow, flags))
        return false;
    // tagNameNode mirrors slot 0 and would point at the former node if it were not updated here.
    if (n == 0)
        tagNameNode = node;
    return true;
}

// The search starts at 1, which frees 0 to mean "not found". With img, src and alt in nodes 0 to
// 2, "ALT" gives 2 and "img" gives 0.
int32_t AttNodeListClass::findAttByName(std::u16string_view attributeName) const
{
    for (uint32_t i = 1; i < nodeCount; ++i) {
        const AttNodeClass *node = nodes.at(i);
        if (!node)
            continue;
        const std::u16string_view name = node->name.view();
        if (name.size() == attributeName.size() && cc::equalIgnoreCaseN(name.data(), attributeName.data(), name.size()))
            return static_cast<int32_t>(i);
    }
    return 0;
}

// Unlike getAt(), creates nothing and stops at nodeCount, so nodes left from an earlier, longer
// tag stay hidden.
const AttNodeClass *AttNodeListClass::attribute(int32_t n) const noexcept
{
    return n >= 0 && static_cast<uint32_t>(n) < nodeCount ? nodes.at(static_cast<uint32_t>(n)) : nullptr;
}

void AttNodeListClass::resetForTag()
{
    nodeCount = 0;
    checkedCount = 0;
    tagFlags = 0;
    inlineStyleGroup = nullptr;
    roleCache = -1;
    scanItem.clear(false);
    source.clear(false);
}

void HtmlTokenClass::resetForJob(ValEngineClass *owner)
{
    for (IntStoreW *list : {&tagIds, &exactCaseTagIds, &rejectedTagIds, &attrIndexListA, &attrIndexListB, &attrIndexListC,
                            &attrIndexListD, &impliedStack})
        empty(*list);
    text.clear(false);
    elementKind = -1;
    closedElement = elementNode = nullptr;
    attributes.engine = owner;
    // Runs to allocated, not nodeCount: nodes beyond the current tag are kept too and would go on
    // pointing at the former engine.
    for (uint32_t i = 0; i < attributes.nodes.allocated; ++i)
        if (AttNodeClass *node = attributes.nodes.at(i))
            node->engine = owner;
    resetForTag();
}

void HtmlTokenClass::resetForTag()
{
    empty(tagIds);
    empty(exactCaseTagIds);
    attributes.resetForTag();
}

} // namespace vtl
