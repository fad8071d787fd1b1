// The markup checks of one job: start tags and their programs, end tags and the element tree,
// text, comments, character references and entities, the DOCTYPE and the XML declaration. They
// work on the document's state and reach the rest of the engine through MarkupHost only.
//
// The engine derives from it, so the engine's loop calls the checks as its own members.
#pragma once

#include "core/ErrorStoreW.h"
#include "engine/base/DocTypeFlags.h"
#include "engine/base/CheckView.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/base/StructureStoreW.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/markup/MarkupHost.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vtl {

class AttNodeClass;
class HtmlTokenClass;
class CfgStore;
class MsgClass;
class QzNodeClassW;
class StrStoreW;
struct EngineAttributeFacts;
struct EngineElementFacts;
class QzProgramStore;
class TagStoreW;
class ValEngineClass;

class MarkupChecker : public MarkupHost, public ValEngineDocumentState {
public:
    // --- Start tags and their programs

    // The tag loop's start of a markup token (MarkupChecker_tagprocess.cpp).
    // Stop is set after "</html>" when reading is to end there.
    void processTag(bool &stop);
    void processStartTag();
    // The per-node pass of a start tag over node n, with the pass's working bits.
    void checkTagNode(int32_t n, uint32_t &bits);
    void addUsedClassNames(std::u16string_view classes);
    // Empties the token's parsed tag and parses it afresh (tag kind as parseStartTag).
    void parseTagNodes(int32_t tagKind, int parserFlag);

    // The configuration's programs of a start tag (MarkupChecker_tagprograms.cpp).
    // Where the tag name was written.
    void tagNameLocation(LocationRecord &out);
    // A failing program gets the error of that number with the item ID.
    void runTagProgram(QzProgramStore *program, int32_t programType, int32_t errorNumber, int32_t id);
    void runStartTagPrograms();
    void runAttributePrograms();

    // Start-tag parsing (MarkupChecker_starttag.cpp).
    // What scanTagItem says about the item it read.
    struct ScanResult {
        bool spaceSeen = false;
        bool atEnd = false;
        bool equalsRepaired = false;
        int32_t tagKind = 0;
        uint16_t quoteKind = 0;
        // The item: units first..end (end excluded) of the source.
        size_t first = 0;
        size_t end = 0;
    };
    // Tag kind 0 start tag, 1 end tag, 2 processing instruction; mode 1 reports, 2 is silent.
    void parseStartTag(int32_t tagKind, int mode);
    // nameMode: the item is read as an attribute name.
    void scanTagItem(StrStoreEx &source, ScanResult &result, bool nameMode);
    void stripEmptyElementSlash();
    // False when the tag is not to be parsed further.
    bool checkTagNameItem(int mode);
    void checkSelfClosingStartTag();
    void reportQuotedAttributeName(int32_t nodeIndex);
    // Steps of the parser and the scanner.
    void parseTagItems(int32_t tagKind);
    void scanOneItem(StrStoreEx &source, ScanResult &result, bool nameMode);
    void checkSpaceAfterQuotedValue(StrStoreEx &source, const ScanResult &result, char16_t quote);
    void setEmptyValueAtName(AttNodeClass &node);

    // The element decision of a start tag (MarkupChecker_elements.cpp, _contexts.cpp).
    // Which configured items of the tag name apply where the tag stands; repeat after a repair.
    void checkStartTagElement(bool repeat);
    // Mode bit 1 reports an unknown name, bit 2 starts afresh. position is -1 exactly when no
    // item has the name.
    void findElementDefinitions(int32_t &position, IntStoreW &tagIds, IntStoreW *exactIds, const StrStoreW &name,
                                int mode);
    // The any-context marker, or the document-start marker while no start tag was counted.
    bool matchesContextMarker(int32_t itemId);
    // The valid and invalid ranges of the items, each configured name once (the last kept).
    void collectContextLists(const IntStoreW &ids, IntStoreW &allowed, IntStoreW &forbidden, bool clear);
    // Warning 101 for an item of an undefined category.
    void warnUndefinedCategory(const TagStoreW &item);
    // A configured element none of whose items is active.
    void reportInactiveElement();
    // No item was accepted where the tag stands: repairs, else the "cannot be used here" error.
    void checkStartTagContext(bool repeat, const bool &forbiddenContext, const StrStoreW *nestedMarker,
                              const char16_t *forbiddenContainer);
    // "(which was started in line N) ", or empty.
    StrStoreW &startedInLineText(StrStoreW &out, const StrStoreW &name);

    // Sections, unknown elements and name case (MarkupChecker_sections.cpp, _unknownelements.cpp,
    // _namecase.cpp).
    // True when sections were implied for a fragment and the message was posted.
    bool implyDocumentSections(const IntStoreW &allowedParents);
    void checkUnknownElement(const char16_t *name, const LocationRecord *location, uint32_t &postFlags, int32_t msgId,
                             int32_t type, int mode);
    void checkUnknownCustomElement(const StrStoreEx &name, int mode);
    bool runAmpElementHook();
    bool isValidCustomElementName(std::u16string_view name);
    // Names whose case differs from the configuration where case matters.
    void checkNameCase();

    // The engine's state word (enginestate::), which the tag checks read and set on every tag.
    uint32_t &engineStateWord;
    // The token being processed; made with the engine.
    std::unique_ptr<HtmlTokenClass> token;
    CfgStore *cfg = nullptr;
    // The status the programs and hooks report into.
    ErrorStoreW programError;
    // The tag being parsed reports its problems (report mode); clear for a silent re-parse.
    bool tagParseReport = true;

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
    // Tags the author left out (MarkupChecker_implied.cpp).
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
    // The start tag's side of left-out tags (MarkupChecker_impliedtags.cpp).
    void applyImpliedTags(const StrStoreEx &tagName);
    void addStartTagToStructure();
    void flushSpellingTextAtStartTag();
    void checkSkipAttributeList();
    // What start tags and server-side blocks are added to the element tree with.
    StructureItem treeItem;
    // End tags, written or implied (MarkupChecker_endtags.cpp).
    void validateEndTag(bool implied);
    void runEndTagPrograms();
    void checkEndTagNesting();
    void reportUnmatchedEndTag(const StrStoreEx &name);
    // The steps of validateEndTag inside its failure guard.
    void validateEndTagSteps(bool implied);
    // Errors 72 and 73; "</ p>" leaves "/p" in the tag-name node.
    void checkEndTagSyntax();
    void closeEndTagElement(StrStoreEx &name, bool implied);
    void spellCheckClosedElementText();
    // True when the end tag got the message that the next element could not be contained.
    bool postContainmentMessage(QzNodeClassW &current, std::u16string_view endName, const LocationRecord &where);
    void appendImpliedEndExplanation(StrStoreW &text, QzNodeClassW &candidate);
    // Where the end tag being validated stands.
    LocationRecord endTagLocation();
    // XML syntax: an XHTML document or one with an XML declaration.
    bool inXmlSyntax() const;

    // Names, attributes and the end of the document (MarkupChecker_endtagnames.cpp).
    void checkNamespacePrefix(AttNodeClass &node, bool attribute);
    void copyAttributesToTagNode();
    // A compiled-in check by its number, for the engine and its parts.
    void runCompiledCheck(int32_t number);
    // The accessibility note on parsing problems, for a message about to be posted.
    void addParsingProblemNote(const StrStoreW &text, const LocationRecord *location);
    void checkPolyglotAttributeWhitespace(AttNodeClass &node);
    void checkEndTagNameCase();
    void checkMissingEndTags();
    // The end-tag requirement of the accepted tag items (MarkupChecker_endkind.cpp).
    void applyEndTagRequirement();
    // 0 required, 1 optional, 2 none; misuse becomes 1 when "/>" closes an element that needs
    // an end tag.
    int resolveEndTagKind(int configuredKind, int &misuse);

    // The text of the last program error, for its message.
    StrStoreW errorTextBuffer;

    // --- Text, comments and the document's end

    // "<!" markup and the helpers of the markup checks (MarkupChecker_comments.cpp).
    // The markup token's text from markupCursor on (without "<" and ">").
    std::u16string_view markupText() const;
    // The location of that text's character at the offset.
    void markupLocation(LocationRecord &out, size_t offset);
    // Start tags (written and implied) met so far, those in server-side syntax left out.
    int32_t tagsMetSoFar();
    // Runs the configuration's program of that kind when it has one; true when it failed, with
    // the error text in errorText().
    bool runConfigProgram(int kind, int32_t programType);
    // 1 when the token became a synthetic tag to dispatch again.
    int processMarkupDeclaration();
    void processComment();
    void processDocTypeDeclaration();
    void appendQuotedSourceLines(StrStoreW &message, int32_t lineNumber);
    // 1 "vtlignore", 2 "/vtlignore", 0 unchanged.
    int convertIgnoreDirective();
    int handleDocumentDirectives();
    int handleSpellingResume();
    void clearLinksTable();
    void handlePageClassComment();
    void handleConditionalComment();
    void openConditionalComment(size_t offset);
    void noteEndTagInAttributeValue(StrStoreW &out, int32_t errorNumber, QzNodeClassW *element);

    // Text runs, CDATA sections and raw text (MarkupChecker_text.cpp).
    // An element of the element tree with that name, ignoring case.
    static bool isElementNamed(const QzNodeClassW *node, std::u16string_view name) noexcept;
    void reportTextInClosedHead();
    bool wantsReferenceText() const;
    void processText();
    void copyExtraLocation(size_t from, size_t to);
    bool isWrittenByScriptCall();
    // True when the token is content of the raw-text element; false for its end tag.
    bool processRawTextToken();
    void collectTextForSpelling(const StrStoreW &text);
    void processTextEvents();

    // Server-side blocks and their placeholders (MarkupChecker_placeholders.cpp).
    // The result's counter of replaced ASP blocks.
    static constexpr int kAspBlocksCounter = 3;
    StyleCheckHost::PlaceholderSet enabledPlaceholders() const;
    // False when text holds none of the units that open an enabled server-side block.
    bool mayHoldServerSideBlock(std::u16string_view text) const;
    // Replaces the server-side blocks of the markup token's text by their placeholders.
    void collapseServerSideBlocks();
    // Modes: 1 anywhere, 2 at the start, 4 at the end, 8 the whole text.
    bool hasServerSidePlaceholder(const StrStoreW *text, int mode) const;
    void removeServerSidePlaceholders(StrStoreW &text) const;
    bool containsUppercaseIgnoringPlaceholders(const StrStoreW &text) const;

    // The end of an HTML document (MarkupChecker_docend.cpp).
    // A page of today without its DOCTYPE or its title (a fragment, a comment), and microdata
    // properties that no item reaches: once the whole tree is read.
    void checkDocumentPreamble();
    void checkMicrodataProperties();
    bool checkingStopped() const;
    void closeElementsAtDocumentEnd();
    void endHtmlDocument();

    int32_t ignoreSpellingSection = 0;
    // Words of vtlignorewords comments, accepted in exact case.
    std::unique_ptr<StringArrayStore> spellIgnoreWords;
    int32_t conditionalCommentCount = 0;
    int32_t openConditionalComments = 0;
    std::unique_ptr<LocationRecord> firstConditionalCommentLocation;
    int32_t rawTextStartLine = 0;
    // The raw-text element whose end tag ends inRawText.
    StrStoreW rawTextEndName;
    int32_t ignoreSectionNesting = 0;
    const QzProgramStore *textProgram = nullptr;
    bool mivaMacros = false;
    bool ssiPlaceholders = true;

    // --- Character references, entities, the DOCTYPE and the XML declaration
    // Character references (MarkupChecker_charrefs.cpp, _entitynames.cpp)
    // Flags of parseNumericCharReference.
    static constexpr uint32_t kRefC1 = 0x1;
    static constexpr uint32_t kRefUpperX = 0x2;
    static constexpr uint32_t kRefHex = 0x4;
    static constexpr uint32_t kRefNeedsUnicodeOption = 0x8;
    static constexpr uint32_t kRefNotAllowed = 0x10;
    // Flag of the name lookups: the name is new in HTML5.
    static constexpr uint32_t kNameNewInHtml5 = 0x1;
    // Document-type flags of the HTML5 family.
    static constexpr uint32_t kHtml5FamilyFlags = doctype::kHtml5OrNone;
    // A message type of the advice: no message at all.
    static constexpr uint32_t kNoMessage = 0x100;
    // Checks the reference at the '&' in text; the position to continue after.
    const char16_t *checkCharReferenceInText(const char16_t *lineStart, const char16_t *ampersand);
    // The name between '&' and ';'; posts its own messages.
    bool validateCharReferenceName(const StrStoreW &name, LocationRecord &location, const StrStoreW *displayName,
                                   bool coldFusionRetry, uint32_t *flagsOut);
    // "#65" or "#x41"; the value is -1 when the text is not numeric.
    bool parseNumericCharReference(std::u16string_view text, uint32_t *flagsOut, int32_t *valueOut) const;
    // msgId and type are preset by the caller; the advice may change them.
    void buildInvalidCharReferenceMessage(StrStoreW &out, const StrStoreW &reference, int32_t &msgId, uint32_t &type);
    bool fillAttValueCharRefMessage(MsgClass &record, int32_t &msgId, const LocationRecord *location,
                                    const char16_t *attributeName, const char16_t *reference, StrStoreW &text);
    // True for an always-on category; an undefined one warns (101, or 106 in mode 1) and is off.
    bool isCategoryAlwaysOn(int32_t categoryId, const char16_t *itemName, int warningMode);
    // Error 303 with the suggestion, or 97 without one.
    void reportEntityNameMismatch(const StrStoreW &name, const char16_t *suggestion, LocationRecord *location);
    // 0 absent, 1 exact, 2 only ignoring case (suggestion filled).
    int findBuiltInEntityName(std::u16string_view name, StrStoreW *suggestion, uint32_t *flags);
    bool isKnownEntityName(std::u16string_view name);
    int checkEntityNameCase(std::u16string_view name, StrStoreW *out);
    bool isQuotTypo(std::u16string_view name);
    // An '&' of an HTML5 document that starts no reference; end gets its last unit.
    bool isLiteralAmpersand(const char16_t *ampersand, const char16_t **end) const;
    void appendPolyglotReferenceAdvice(StrStoreW &advice, std::u16string_view name);
    // The advice on an invalid reference; type kNoMessage: none is posted.
    void checkCharReference(StrStoreW &advice, const StrStoreW &reference, int32_t *msgId,
                            const char16_t *attributeName, uint32_t *type);
    // The Windows-1252 character of a value 129 to 159 as a code point; 0 for none (and for 128,
    // whose euro sign has advice of its own).
    static int32_t windows1252Replacement(int32_t value) noexcept;

    // DOCTYPE and document-type flags (MarkupChecker_doctype.cpp)
    // The declaration's text from "!" on.
    void identifyDocType(const StrStoreW &text);
    void setDocTypeFlags(uint32_t flags, bool fireEvent);

    // "<?" markup (MarkupChecker_xmldecl.cpp)
    void processXmlDeclaration();
    void checkXmlDeclarationEncoding();
    void reportPhpShortTag(bool equalsForm);
    void processXmlPi();

    // Document character checks, at the end of an HTML document (MarkupChecker_documentchars.cpp)
    void checkReplacementChars();
    void checkHighAsciiChars();
    void checkC1CodePoints();
    // Appends the usual named form of a character value, if it has one.
    void suggestCharacterReference(StrStoreW &text, int32_t value) const;

    uint32_t docTypeFlagsWord = 0;
    bool html5Family = true;

    // The result's element tree; null before the result has made one. Read at nearly every
    // node, so it is a field: the tree sets and clears it as it is made and freed.
    StructureStoreW *structure() const noexcept { return elementTree_; }
    void setElementTree(StructureStoreW *tree) noexcept { elementTree_ = tree; }

private:
    StructureStoreW *elementTree_ = nullptr;

    bool hasXmlSyntax() const;
    void postNewHtml5ReferenceNote(const StrStoreW &name, const LocationRecord &location);
    const char16_t *activeConfigEntity(std::u16string_view name, bool exactCase) const;
    bool numericAdvice(StrStoreW &advice, int32_t value, const char16_t *attributeName, int32_t *msgId, uint32_t *type);
    bool nameAdvice(StrStoreW &advice, std::u16string_view name, bool withSemicolon, int32_t *msgId);
    void ampersandAdvice(StrStoreW &advice, const char16_t *attributeName, int32_t *msgId);

protected:
    // The token record is made for the engine that derives from this, whose state word it is.
    MarkupChecker(TokenRecordHost *owner, uint32_t &stateWord)
        : engineStateWord(stateWord), token(std::make_unique<HtmlTokenClass>(owner))
    {
    }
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
