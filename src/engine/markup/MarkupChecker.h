// The markup checks of one job: start tags and their programs, end tags and the element tree,
// text, comments, character references and entities, the DOCTYPE and the XML declaration. They
// work on the document's state and reach the rest of the engine through MarkupHost only.
//
// The engine derives from it, so the engine's loop calls the checks as its own members.
#pragma once

#include "engine/base/EngineDocumentState.h"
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

    uint32_t docTypeFlagsWord = 0;
    int32_t ignoreSpellingSection = 0;
    // Words of vtlignorewords comments, accepted in exact case.
    std::unique_ptr<StringArrayStore> spellIgnoreWords;
    int32_t conditionalCommentCount = 0;
    int32_t openConditionalComments = 0;
    std::unique_ptr<LocationRecord> firstConditionalCommentLocation;

    // --- Character references, entities, the DOCTYPE and the XML declaration

protected:
    MarkupChecker() = default;
    ~MarkupChecker() = default;
};

} // namespace vtl
