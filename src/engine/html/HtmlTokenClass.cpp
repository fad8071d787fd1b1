// The token record's resets between tags and jobs, and the attribute nodes of its parsed tag.
#include "engine/html/HtmlTokenClass.h"

#include "core/CharClass.h"

namespace vtl {

namespace {

void empty(IntStoreW &list)
{
    list.clear();
}

} // namespace

// The name, the value texts, quoteKind and nameAsWritten are not touched here, so they still hold
// the previous tag's content until something overwrites them; resetAsNew() has to clear the texts
// itself.
void AttNodeClass::resetForTag()
{
    status = kUnchecked;
    empty(errorList);
    empty(triedValues);
    empty(definitionIds);
    detailText.clear();
    badReferenceCount = 0;
    // An existing list is emptied but kept for reuse, whereas resetAsNew() frees it.
    if (undecodedReferences)
        undecodedReferences->clear();
    placeholderState = -1;
    hasValue = checkTrail = skipValueCheck = reported = checked = added = false;
    nodeFlags = 0;
}

AttNodeListClass::AttNodeListClass(TokenRecordHost *owner) : host(owner)
{
    tagNameNode = createNodeAt(0);
}

AttNodeClass *AttNodeListClass::getAt(int32_t n)
{
    // A negative n must not reach the unsigned cast, where -1 would become 4294967295; it goes on
    // to createNodeAt(), which throws.
    if (AttNodeClass *node = n >= 0 ? nodes.at(static_cast<uint32_t>(n)) : nullptr)
        return node;
    return createNodeAt(n);
}

AttNodeClass *AttNodeListClass::createNodeAt(int32_t n)
{
    // Index 1000 is still accepted and 1001 is refused. The host is told before the throw, since
    // nothing after it runs.
    if (n > kMaxNode) {
        if (host)
            host->stopReading();
        throw TooManyTagDis_Exception(u"too many already");
    }
    if (n < 0)
        throw Exception(u"AttNodeListClass::createNodeAt(): bad index");
    auto node = std::make_unique<AttNodeClass>(host, n);
    setAt(node.get(), n, true, 0);
    return node.release();
}

bool AttNodeListClass::setAt(AttNodeClass *node, int32_t n, bool grow, uint32_t flags)
{
    if (n < 0 || (static_cast<uint32_t>(n) >= nodes.allocated && !grow))
        return false;
    if (!nodes.setAt(node, static_cast<uint32_t>(n), grow, flags))
        return false;
    // tagNameNode aliases slot 0 and must follow every replacement, or it would point at the
    // destroyed node.
    if (n == 0)
        tagNameNode = node;
    return true;
}

int32_t AttNodeListClass::findAttByName(std::u16string_view attributeName) const
{
    // Slot 0 is the tag name, which leaves 0 free to mean "not found". The bound is nodeCount, not
    // the allocated size, so nodes left from an earlier, longer tag cannot match.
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

const AttNodeClass *AttNodeListClass::attribute(int32_t n) const noexcept
{
    // With nodeCount 3, indexes 0 to 2 can give a node; a leftover node in slot 3 is hidden.
    // Unlike getAt(), this creates nothing.
    return n >= 0 && static_cast<uint32_t>(n) < nodeCount ? nodes.at(static_cast<uint32_t>(n)) : nullptr;
}

void AttNodeListClass::resetForTag()
{
    // The nodes stay in the array for reuse; a zero count is what puts them out of use. Their own
    // fields are not reset here.
    nodeCount = 0;
    checkedCount = 0;
    tagFlags = 0;
    inlineStyleGroup = nullptr;
    roleCache = -1;
    scanItem.clear(false);
    source.clear(false);
}

void HtmlTokenClass::resetForJob(TokenRecordHost *owner)
{
    for (IntStoreW *list : {&tagIds, &exactCaseTagIds, &rejectedTagIds, &attrIndexListA, &attrIndexListB,
                            &attrIndexListC, &attrIndexListD, &impliedStack})
        empty(*list);
    text.clear(false);
    elementKind = -1;
    closedElement = elementNode = nullptr;
    attributes.host = owner;
    // Runs over all allocated slots, because each node has its own host pointer and a later tag
    // may reuse any of them.
    for (uint32_t i = 0; i < attributes.nodes.allocated; ++i)
        if (AttNodeClass *node = attributes.nodes.at(i))
            node->host = owner;
    resetForTag();
}

namespace {

// A text as a new one: no characters, no locations, read from the start.
void emptyAsNew(StrStoreEx &text)
{
    text.clear(false);
    text.startLocation = LocationRecord();
}

} // namespace

bool HtmlTokenClass::resetAsNew(TokenRecordHost *owner)
{
    // Every test that can refuse comes before the first change, so a false result leaves the
    // record as it was.
    AttNodeClass *tagName = attributes.nodes.at(0);
    if (!tagName || tagName != attributes.tagNameNode || tagName->nameAsWritten)
        return false;
    // One leftover attribute node is enough to refuse, even when nodeCount is 0.
    for (uint32_t i = 1; i < attributes.nodes.allocated; ++i)
        if (attributes.nodes.at(i))
            return false;
    for (const StrStoreEx *t : {&text, &attributes.scanItem, &attributes.source, &tagName->name,
                                &tagName->valueAsWritten, &tagName->decodedValue})
        if (t->hasAttachments())
            return false;

    // Sets the host and empties the lists; the lines after it restore what this call leaves alone,
    // such as kind, flags and the source fields.
    resetForJob(owner);
    for (StrStoreEx *t : {&text, &attributes.scanItem, &attributes.source})
        emptyAsNew(*t);
    kind = kMarkup;
    flags = 0;
    markupLocation = LocationRecord();
    markupOpened = false;
    markupCursor = nullptr;
    dispatchedKind = kMarkup;
    stopTag = elementFlagA = notAllowedHere = unknownElement = false;
    impliedStack.clear();
    attributes.sourceKind = 0;
    attributes.sourceFlags = 0;

    AttNodeClass &node = *tagName;
    node.resetForTag();
    node.quoteKind = 0;
    node.undecodedReferences.reset();
    for (StrStoreEx *t : {&node.name, &node.valueAsWritten, &node.decodedValue})
        emptyAsNew(*t);
    node.valueText.clear();
    return true;
}

void HtmlTokenClass::resetForTag()
{
    empty(tagIds);
    empty(exactCaseTagIds);
    attributes.resetForTag();
}

} // namespace vtl
