// The end of an HTML document: the elements HTML lets stay open are closed, the document-wide
// checks and onEndingValidation run, then the external checkers start and the summary is written.
#include "engine/ValEngineClass.h"

#include "core/CharClass.h"
#include "engine/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "platform/QzNodeClassW.h"

#include <string_view>

namespace vtl {

namespace {

// Summary modes.
constexpr uint32_t kSummaryStopped = 2;
constexpr uint32_t kSummaryComplete = 3;
// Tag flag of a body start tag that must not be closed by the end of the document.
constexpr uint32_t kKeepBodyOpen = 0x800;
constexpr int kFromDocumentEnd = 4;

} // namespace

bool ValEngineClass::checkingStopped() const
{
    return messageLimitReached() || (stateWord & enginestate::kStop);
}

void ValEngineClass::closeElementsAtDocumentEnd()
{
    if (xmlMode || resultCounter(ResultClass::kXmlDeclarations) > 0 || !(docTypeFlagsWord & 0x100) || checkingStopped())
        return;
    if (isElementNamed(getCurrentStructureNode(), u"p"))
        implyEndTag(nullptr, kFromDocumentEnd);
    if (const QzNodeClassW *body = getCurrentStructureNode();
        isElementNamed(body, u"body") && !(body->extraFlags & kKeepBodyOpen))
        implyEndTag(nullptr, kFromDocumentEnd);
    if (isElementNamed(getCurrentStructureNode(), u"html"))
        implyEndTag(nullptr, kFromDocumentEnd);
}

void ValEngineClass::endHtmlDocument()
{
    closeElementsAtDocumentEnd();
    eventContext = 6;
    interpreter->programType = progtype::kEndOfValidation;
    if (option(optflag::kCssInHtml))
        checkParsedStyles();
    if (inRawText)
        resultCounter(ResultClass::kIgnoredLines) += lineLocation.lineNum - rawTextStartLine;
    if (jobFlag(VTL_JF_FLAGS, VTL_JOB_REPLACEMENT_CHAR_CHECK)) {
        checkReplacementChars();
    } else {
        if (option(optflag::kCheckHighAscii))
            checkHighAsciiChars();
        if (option(optflag::kCheck128To159))
            checkC1CodePoints();
    }
    if (!checkingStopped())
        checkMissingEndTags();
    reportMisspelledWords();
    reportRepeatedWords();
    reportKeywordDensity();
    if (findUserFunction(u"onEndingValidation") >= 0)
        callEvent(u"onEndingValidation");
    if (checkingStopped()) {
        printValidationSummary(kSummaryStopped);
        return;
    }
    startEndOfDocumentCheckers();
    printValidationSummary(kSummaryComplete);
}

// Each start decides from the options and its once-only guard whether its checker runs; a limit
// reached by the findings of one checker keeps the later ones from starting.
void ValEngineClass::startEndOfDocumentCheckers()
{
    const MsgStoreW *messages = store();
    auto warningLimit = [&] { return messages && messages->warningLimitReached; };
    auto errorLimitOrStop = [&] {
        return (messages && messages->errorLimitReached) || (stateWord & enginestate::kStop);
    };
    const auto &[php, tidy, nsgmls, javaScript] = endOfDocumentStarts;
    php(*this);
    if (warningLimit())
        return;
    if (!errorLimitOrStop())
        tidy(*this);
    if (warningLimit())
        return;
    if (!errorLimitOrStop())
        nsgmls(*this);
    if (warningLimit())
        return;
    if (!errorLimitOrStop())
        javaScript(*this);
}

} // namespace vtl
