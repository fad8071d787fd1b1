// The markup checks of one job: start tags and their programs, end tags and the element tree,
// text, comments, character references and entities, the DOCTYPE and the XML declaration. They
// work on the document's state and reach the rest of the engine through MarkupHost only.
//
// The engine derives from it, so the engine's loop calls the checks as its own members.
#pragma once

#include "engine/base/DocTypeFlags.h"
#include "engine/base/EngineDocumentState.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/markup/MarkupHost.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vtl {

class MarkupChecker : public MarkupHost, public ValEngineDocumentState {
public:
    // --- Start tags and their programs

    // --- End tags and the element tree

    // --- Text, comments and the document's end

    // "<!" markup and the helpers of the markup checks (ValEngineClass_comments.cpp).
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

    // Text runs, CDATA sections and raw text (ValEngineClass_text.cpp).
    // Document-type flags of the HTML5 family.
    static constexpr uint32_t kHtml5FamilyFlags = doctype::kHtml5OrNone;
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

    // Server-side blocks and their placeholders (ValEngineClass_placeholders.cpp).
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

    // The end of an HTML document (ValEngineClass_docend.cpp).
    // A page of today without its DOCTYPE or its title (a fragment, a comment), and microdata
    // properties that no item reaches: once the whole tree is read.
    void checkDocumentPreamble();
    void checkMicrodataProperties();
    bool checkingStopped() const;
    void closeElementsAtDocumentEnd();
    void endHtmlDocument();

    uint32_t docTypeFlagsWord = 0;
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

protected:
    MarkupChecker() = default;
    ~MarkupChecker() = default;
};

} // namespace vtl
