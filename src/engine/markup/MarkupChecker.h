// The markup checks of one job: start tags and their programs, end tags and the element tree,
// text, comments, character references and entities, the DOCTYPE and the XML declaration. They
// work on the document's state and reach the rest of the engine through MarkupHost only.
//
// The engine derives from it, so the engine's loop calls the checks as its own members.
#pragma once

#include "engine/base/EngineDocumentState.h"
#include "engine/markup/MarkupHost.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vtl {

class AttNodeClass;
class HtmlTokenClass;
class QzNodeClassW;
class StrStoreW;
struct EngineAttributeFacts;
struct EngineElementFacts;

class MarkupChecker : public MarkupHost, public ValEngineDocumentState {
public:
    // --- Start tags and their programs

    // --- End tags and the element tree

    // --- The element tree and implied tags
    // The element tree's current node, or null.
    QzNodeClassW *getCurrentStructureNode() const;
    // The current tag and the open elements, as the rule language and the catalogues ask.
    std::u16string_view attributeName(const AttNodeClass &attribute);
    bool isInsideMathOrSvg();
    int32_t attributeNodeCount() const;
    bool attributeAt(int32_t index, EngineAttributeFacts &out) const;
    const StrStoreW *currentTagName();
    uint32_t currentTagFlags() const;
    EngineElementFacts parentElement(bool currentNode) const;
    bool isInsideMathOrSvg() const;
    bool isInSvg() const;
    // The token being processed; made with the engine.
    std::unique_ptr<HtmlTokenClass> token;

    // --- Text, comments and the document's end

    // --- Character references, entities, the DOCTYPE and the XML declaration

protected:
    MarkupChecker() = default;
    ~MarkupChecker() = default;

    // --- The element tree and implied tags
    // Tree answers kept as elements open and close, so that end tags need no subtree walk.
    // Serials (ascending) of elements that a later end tag may still report as left open: they
    // need an end tag, and neither had one nor were reported. Entries whose state went to 0 are
    // dropped lazily from the back.
    std::vector<uint32_t> nestingCandidates;
    // Indexed by serial: set while the element is a candidate. A bit each, as a page has as
    // many serials as elements.
    std::vector<bool> nestingCandidateState;
    // The serial of the last element added through addStartTagToStructure.
    uint32_t nestingSeenSerial = 0;
    void markNestingCandidate(uint32_t serial);
    void noteNestingCandidate(const QzNodeClassW &node);
    void dropNestingCandidate(const QzNodeClassW &node);
    // False when no element inside node can be a candidate; true when the tree must be asked.
    bool mayHaveNestingCandidateInside(const QzNodeClassW &node);
    // The tree's foreign-content answer, skipping the walk when no svg or math element exists.
    bool structureInForeignContent() const;
};

} // namespace vtl
