// The element tree of the document under validation, built item by item as the HTML pipeline
// runs: start items open elements under the current one, end items close the nearest open
// element of their name, and text, comments, raw text and CDATA sections become leaves. The
// store is itself the root node. It counts items by type, keeps per-tag-name statistics, prints
// the tree as the document's outline with the source position of every outline line, and keeps
// the CSS property names and custom element names used in the document. The job's result owns
// it, so all of this stays readable after the job.
#pragma once

#include "core/IntStoreW.h"
#include "core/PointerArrayManagerT.h"
#include "core/SmallStrStoreW.h"
#include "core/StrStoreEx.h"
#include "core/StrStoreW.h"
#include "messages/MsgEngine.h"
#include "platform/xml/QzNodeClassW.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vtl {

class FileStoreW;
class StyleSheetData;
class ValEngineClass;

// One distinct tag name (compared ignoring case) and its counts.
struct TagNameStat {
    SmallStrStoreW name;
    int32_t endTags = 0;          // end items without the implied bit
    int32_t writtenStartTags = 0; // start items without the implied bit
    int32_t startTags = 0;        // all start items
};

// What a caller hands to StructureStoreW::addToken.
struct StructureItem {
    // Types.
    static constexpr int32_t kStartTag = 0;
    static constexpr int32_t kCountedOnly = 3;
    static constexpr int32_t kEndTag = 4;
    static constexpr int32_t kText = 5;
    static constexpr int32_t kComment = 6;
    static constexpr int32_t kRawText = 7;
    static constexpr int32_t kCData = 8;
    static constexpr int32_t kImpliedStartTag = 9;
    // itemFlags: a start tag or end tag not written in the document; an end tag written.
    static constexpr int32_t kImplied = 0x1;
    static constexpr int32_t kWritten = 0x2;

    int32_t type = 2;
    StrStoreEx *name = nullptr;
    int32_t firstOptionIndex = -1;
    int32_t secondOptionIndex = -1;
    int32_t firstOptionValue = 0;
    int32_t secondOptionValue = 0;
    int32_t nodeFlags = 0;
    int32_t contentFlag = 0;
    int32_t itemFlags = 0;
    QzNodeClassW *result = nullptr;
};

// A CSS property name the style-sheet checker met, with its kind.
struct CssPropertyUse {
    StrStoreEx name;
    uint8_t kind = 0;
};

// A custom element name and how often it occurs.
struct CustomElementName {
    StrStoreW name;
    int32_t count = 0;
};

class StructureStoreW : public QzNodeClassW, public ResultElementTree {
public:
    // Elements nest at most this deep; deeper start items are refused and end the check.
    static constexpr int32_t kMaxDepth = 1024;
    static constexpr int32_t kTypeCounters = 10;
    // First flags word of an element: must stay empty (set by setTagProperty).
    static constexpr uint32_t kMustBeEmpty = 0x400;
    static constexpr uint32_t kImpliedStart = 0x180;
    // Second flags word: the missing end tag was reported.
    static constexpr uint32_t kEndTagReported = 0x20;
    // Option slot 0 values: end tag required; empty element, never current.
    static constexpr int16_t kEndTagRequired = 0;
    static constexpr int16_t kEmptyElement = 2;
    // printStructure flags beside those of ResultElementTree.
    static constexpr uint32_t kEndTagSameLine = 0x2;
    static constexpr uint32_t kLineNumbers = 0x8;
    static constexpr uint32_t kMarkImplied = 0x10;

    explicit StructureStoreW(ValEngineClass &owner);
    ~StructureStoreW() override;
    StructureStoreW(const StructureStoreW &) = delete;
    StructureStoreW &operator=(const StructureStoreW &) = delete;

    // --- The tree (StructureStoreW.cpp)
    bool reset() override;
    QzNodeClassW *addToken(StructureItem &item);
    QzNodeClassW *addItem(int32_t type, StrStoreEx *name, int32_t firstIndex, int32_t firstValue, int32_t secondIndex,
                          int32_t secondValue);
    // Opens an element without a start tag; null when the depth bound refuses it.
    QzNodeClassW *openElement(StrStoreEx &name, bool mark, bool stay, int32_t count);
    void countTagName(std::u16string_view name, bool flagged, int32_t count);
    // Position in the statistics, or PointerArrayManagerT's "not found".
    int32_t findTagName(std::u16string_view name);

    // --- Queries
    // Counter i, or -1 for a number the store does not count.
    int32_t counter(int kind) const override;
    // The text of the node; -2 without a node, else at least -1.
    int getNodeTextContent(StrStoreEx &out, QzNodeClassW *node, uint32_t flags);
    bool isInsideMathOrSvg() const;
    bool isInsideSvg() const;
    // Inside svg or math, up to a foreignObject that holds HTML again.
    bool isInForeignContent() const;
    // The same for one element of the tree.
    bool isForeignElement(const QzNodeClassW *node) const;
    QzNodeClassW *findUnclosedElement(QzNodeClassW *node, bool reported, bool strict);
    // Element levels below the root down to the current node.
    int32_t currentDepth() const;

    // --- Tag-count table for the result's getters
    int32_t tagCountEntries() const override { return tagStats.inarray; }
    const StrStoreW *tagCountName(int32_t index) const override;
    // Field 0 the unflagged start tags, 1 all start tags, 2 the end tags.
    bool tagCountField(int32_t index, int field, int32_t &value) const override;

    // --- Outline and document-wide lists (StructureStoreW_outline.cpp)
    void printStructure(FileStoreW &out, uint32_t flags) override;
    // The line (flag 1) or character (flag 2) of the source of an outline line; -1 when unknown.
    int32_t getOutlinePosition(int32_t line, uint32_t flags) const;
    // The outline positions: count 0 is the line, 1 the character.
    bool statisticsCount(int32_t index, int which, int32_t &value) const override;
    void addCssPropertyUse(const StrStoreEx *name, uint8_t kind);
    int32_t findCssPropertyUse(std::u16string_view name, uint8_t kind, bool inverted) const;
    // The list ends with an empty name.
    int32_t findCssPropertyUseInList(const char16_t *const *names) const;
    void addCustomElementName(StrStoreEx &name);
    int32_t findCustomElementName(std::u16string_view name) const;
    void shrink() override { compact(); }
    void compact();

    // Fields after the node part.
    // The serial of the last element opened; elements are numbered from 1 in document order.
    uint32_t lastElementSerial = 0;
    PointerArrayManagerT<TagNameStat> tagStats;
    IntStoreW typeCounters;
    std::unique_ptr<PointerArrayManagerT<LocationRecord>> outlinePositions;
    PointerArrayManagerT<CssPropertyUse> cssPropertyUses;
    // The declarations and selector groups of the document's CSS; made by the style-sheet checker.
    std::unique_ptr<StyleSheetData> styleData;
    std::unique_ptr<PointerArrayManagerT<CustomElementName>> customElementNames;
    // Name -> its entry in customElementNames, viewing the entry's text: a page of many distinct
    // custom elements would otherwise search the list at every element.
    std::unordered_map<std::u16string_view, int32_t> customElementIndex;
    LocationRecord customElementLocation;
    QzNodeClassW *currentNode = nullptr;
    QzNodeClassW *lastElement = nullptr;
    ValEngineClass *engine = nullptr;

private:
    // False (after the one nesting error) when a new element would lie too deep.
    bool roomForElement();
    void addStartItem(StructureItem &item);
    void addEndItem(StructureItem &item);
    void addLeafItem(StructureItem &item);
    void reportMustBeEmpty();
    // Makes a child of the current node the current node.
    void enterChild(QzNodeClassW *child);

    // The statistics entry of a name without a 0 unit, found by its ASCII-folded hash; null
    // when the name has no entry yet.
    TagNameStat *findStat(std::u16string_view key) const noexcept;
    void indexStat(TagNameStat *stat);
    // Marks a new element as foreign content or not, from its name and its parent's mark.
    void markForeignContent(const QzNodeClassW &element);

    mutable StrStoreW statName_;
    bool nestingReported_ = false;
    // The depth of depthNode_, carried along as elements open and close: it is asked at every
    // start tag, where a walk up the tree costs a step per level. It holds while depthNode_ is
    // currentNode; otherwise a walk measures the depth again.
    mutable const QzNodeClassW *depthNode_ = nullptr;
    mutable int32_t depth_ = 0;
    // Open-addressing table over tagStats' entries (not owned); a power of two in size.
    std::vector<TagNameStat *> statIndex_;
    uint32_t statIndexUsed_ = 0;
    // Per element serial: inside svg or math, below any foreignObject that holds HTML again.
    std::vector<bool> foreignBySerial_;
};

// Where a located name begins: its first character, or its start location (as long as the name
// when no length is given); false when the name carries no location.
bool nameStartLocation(StrStoreEx &name, LocationRecord &out);

} // namespace vtl
