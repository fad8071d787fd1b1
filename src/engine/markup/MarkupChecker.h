// The markup checks of one job: start tags and their programs, end tags and the element tree,
// text, comments, character references and entities, the DOCTYPE and the XML declaration. They
// work on the document's state and reach the rest of the engine through MarkupHost only.
//
// The engine derives from it, so the engine's loop calls the checks as its own members.
#pragma once

#include "engine/base/CheckView.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/base/StructureStoreW.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/markup/MarkupHost.h"

#include <array>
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
    // Tags the author left out (ValEngineClass_implied.cpp).
    void implyEndTagsForEndTag(const StrStoreEx &name);
    // Origin bit 2: found at an end tag.
    void implyStartTag(std::u16string_view name, const StrStoreEx &locationSource, int origin);
    // Origin 1 at a start tag, 2 at an end tag, 4 at the end of the document.
    void implyEndTag(const StrStoreEx *locationSource, int origin);
    // Origin flags of an implied tag: found at a start tag, at an end tag, at the end of the
    // document.
    static constexpr int kOriginStartTag = CheckView::kOriginStartTag;
    static constexpr int kOriginEndTag = CheckView::kOriginEndTag;
    static constexpr int kOriginDocumentEnd = 0x4;
    // Call flags of the events about implied tags and of onEndTagPre_.
    static constexpr int kImpliedEventFlags =
        StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext | StyleCheckHost::kHookNestedType;
    // The impliedStack value of an open colgroup whose end tag may be left out.
    static constexpr int32_t kOpenColgroupMarker = 1;
    // Synthetic tokens nest at most this deep; only rules that imply each other get there.
    static constexpr int32_t kMaxSyntheticTokenDepth = 64;
    // Makes a fresh token record the engine's for one synthetic tag and puts the engine's own
    // back on every way out. The colgroup markers move along: all records share one stack.
    class SyntheticTokenScope {
    public:
        explicit SyntheticTokenScope(MarkupChecker &owner);
        SyntheticTokenScope(const SyntheticTokenScope &) = delete;
        SyntheticTokenScope &operator=(const SyntheticTokenScope &) = delete;
        ~SyntheticTokenScope();

    private:
        MarkupChecker &engine;
        std::unique_ptr<HtmlTokenClass> saved;
    };
    void fireImpliedTagEvent(EventHookSlot &slot, int32_t &count, std::u16string_view variable,
                             std::u16string_view tagName);
    // The last line, one past its last character.
    LocationRecord endOfDocumentLocation() const;
    EventHookSlot hookImpliedFromStartTag{u"onStartTagImpliedFromStartTag"};
    EventHookSlot hookImpliedFromEndTag{u"onStartTagImpliedFromEndTag"};
    EventHookSlot hookEndImpliedFromStartTag{u"onEndTagImpliedFromStartTag"};
    EventHookSlot hookEndImpliedFromEndTag{u"onEndTagImpliedFromEndTag"};
    // Synthetic tokens open now.
    int32_t syntheticTokenDepth = 0;
    // Token records of closed synthetic tokens, kept to be taken again as new: a record is a
    // dozen allocations, and a page that leaves its end tags out makes one per tag.
    std::array<std::unique_ptr<HtmlTokenClass>, 4> spareSyntheticTokens;
    uint32_t spareSyntheticTokenCount = 0;
    // The start tag's side of left-out tags (ValEngineClass_impliedtags.cpp).
    void applyImpliedTags(const StrStoreEx &tagName);
    void addStartTagToStructure();
    void flushSpellingTextAtStartTag();
    void checkSkipAttributeList();
    // What start tags and server-side blocks are added to the element tree with.
    StructureItem treeItem;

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
