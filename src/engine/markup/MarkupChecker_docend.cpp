// The end of an HTML document: the elements HTML lets stay open are closed, the document-wide
// checks and onEndingValidation run, then the external checkers start and the summary is written.
#include "engine/markup/MarkupChecker.h"

#include "core/CharClass.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/MsgPost.h"
#include "engine/html/HtmlTokenizer.h"
#include "engine/base/StructureStoreW.h"
#include "language/InterpreterW.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vtl {

namespace {

// Summary modes.
constexpr uint32_t kSummaryStopped = 2;
constexpr uint32_t kSummaryComplete = 3;
// Tag flag of a body start tag that must not be closed by the end of the document.
constexpr uint32_t kKeepBodyOpen = 0x800;
constexpr int kFromDocumentEnd = 4;

constexpr int32_t kMissingDoctypeId = 2027021308;
constexpr int32_t kUnreachedPropertyId = 2027021309;

bool isBlankNode(const QzNodeClassW &node)
{
    return !node.isElement() && node.isWhitespaceText();
}

bool isForeignRoot(const QzNodeClassW &node)
{
    return MarkupChecker::isElementNamed(&node, u"svg") || MarkupChecker::isElementNamed(&node, u"math");
}

} // namespace

void MarkupChecker::checkDocumentPreamble()
{
    // Asked for by the configuration. The XML syntax needs no DOCTYPE; a host that checks a part
    // of a page says so.
    StructureStoreW *tree = structure();
    if (!tree || !findVariable(u"documentpreamblecheck") || xmlMode ||
        resultCounter(ResultClass::kXmlDeclarations) > 0 || jobFlag(VTL_JF_FLAGS2, VTL_JOB_PARTIAL_DOCUMENT))
        return;
    // Where the parser would imply the head: the first element or text, else the last thing
    // written (a comment after the DOCTYPE). Everything else stands inside the first element.
    const QzNodeClassW *start = nullptr;
    const QzNodeClassW *last = nullptr;
    for (int32_t i = 0; i < tree->childCount(); ++i) {
        const QzNodeClassW *node = tree->child(i);
        if (!node || isBlankNode(*node))
            continue;
        last = node;
        if (!start && !(node->flags & QzNodeClassW::kComment))
            start = node;
    }
    bool head = false;
    bool title = false;
    forEachDescendantElement(
        *tree,
        [&](const QzNodeClassW &node) {
            head = head || isElementNamed(&node, u"head");
            title = title || isElementNamed(&node, u"title");
        },
        // Once both are found the rest of the tree can change neither.
        [&](const QzNodeClassW &node) { return !(head && title) && !isForeignRoot(node); });
    if (!last)
        return;
    LocationRecord where;
    (start ? start : last)->getLocation(where);
    if (docTypeFlagsWord & doctype::kNoDoctype) {
        StrStoreW text(u"No DOCTYPE was found before the content of this document. An HTML document must begin "
                       u"with \"<!DOCTYPE html>\"; without it browsers render the page in quirks mode.");
        addMessage(postbits::kCondition, kMissingDoctypeId, findingtype::kError, 0, text, &where);
    }
    // A head, written or implied, reports its own missing title when it ends.
    if (!head && !title && (docTypeFlagsWord & kHtml5FamilyFlags)) {
        StrStoreW text(u"The \"title\" element must be used at least once in this \"head\" section.");
        addMessage(postbits::kCondition, -1, findingtype::kError, 0, text, &where);
    }
}

void MarkupChecker::checkMicrodataProperties()
{
    // The configuration's marker says that some element has an itemprop.
    StructureStoreW *tree = structure();
    if (!tree || !findVariable(u"itempropattused") || !(docTypeFlagsWord & kHtml5FamilyFlags))
        return;
    // The ids that the items' itemref attributes name: those elements and what they hold are
    // properties of the item too.
    std::unordered_set<std::u16string> referenced;
    bool properties = false;
    forEachDescendantElement(
        *tree,
        [&](QzNodeClassW &node) {
            properties = properties || node.findAttributeByTextNoCase(u"itemprop", 1);
            NameValueRecordW *itemref = node.findAttributeByTextNoCase(u"itemref", 1);
            const StrStoreW *ids =
                itemref && node.findAttributeByTextNoCase(u"itemscope", 1) ? itemref->value() : nullptr;
            for (std::u16string_view rest = ids ? ids->view() : std::u16string_view(); !rest.empty();) {
                size_t end = 0;
                while (end < rest.size() && !cc::isHtmlSpace(rest[end]))
                    ++end;
                if (end > 0)
                    referenced.emplace(rest.substr(0, end));
                rest.remove_prefix(std::min(end + 1, rest.size()));
            }
        },
        [](const QzNodeClassW &node) { return !isElementNamed(&node, u"template"); });
    if (!properties)
        return;
    // Reached: inside an item (below an element with itemscope) or inside an element an itemref
    // names. Kept per open element while the walk descends.
    std::vector<std::pair<QzNodeClassW *, int32_t>> stack{{tree, 0}};
    std::vector<bool> reached{false};
    while (!stack.empty() && !checkingStopped()) {
        auto &[node, next] = stack.back();
        if (next >= node->childCount()) {
            stack.pop_back();
            reached.pop_back();
            continue;
        }
        QzNodeClassW *child = node->child(next++);
        if (!child || !child->isElement() || isElementNamed(child, u"template"))
            continue;
        const StrStoreW *id = child->getAttributeValueNoCase(u"id", 2);
        const bool named = id && referenced.contains(std::u16string(id->view()));
        const bool here = reached.back() || named;
        if (!here && child->findAttributeByTextNoCase(u"itemprop", 1)) {
            LocationRecord where;
            child->getLocation(where);
            StrStoreW text(u"The \"itemprop\" attribute is used, but this \"");
            text << elementNameOf(child)
                 << u"\" element is not a property of any item: no ancestor has \"itemscope\" and no \"itemref\" "
                    u"names it or an ancestor.";
            addMessage(postbits::kCondition, kUnreachedPropertyId, findingtype::kError, 0, text, &where);
        }
        if (child->childCount() > 0) {
            stack.emplace_back(child, 0);
            reached.push_back(here || child->findAttributeByTextNoCase(u"itemscope", 1));
        }
    }
}

bool MarkupChecker::checkingStopped() const
{
    return messageLimitReached() || (engineState() & enginestate::kStop);
}

void MarkupChecker::closeElementsAtDocumentEnd()
{
    if (xmlMode || resultCounter(ResultClass::kXmlDeclarations) > 0 || !(docTypeFlagsWord & doctype::kHtml) ||
        checkingStopped())
        return;
    if (isElementNamed(getCurrentStructureNode(), u"p"))
        implyEndTag(nullptr, kFromDocumentEnd);
    if (const QzNodeClassW *body = getCurrentStructureNode();
        isElementNamed(body, u"body") && !(body->extraFlags() & kKeepBodyOpen))
        implyEndTag(nullptr, kFromDocumentEnd);
    if (isElementNamed(getCurrentStructureNode(), u"html"))
        implyEndTag(nullptr, kFromDocumentEnd);
}

void MarkupChecker::endHtmlDocument()
{
    closeElementsAtDocumentEnd();
    eventContext = 6;
    interpreterObject()->programType = progtype::kEndOfValidation;
    if (option(optflag::kCssInHtml))
        checkParsedStyles();
    if (inRawText)
        resultCounter(ResultClass::kIgnoredLines) += htmlTokenizer().line().lineNum - rawTextStartLine;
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
    if (!checkingStopped())
        checkDocumentPreamble();
    if (!checkingStopped())
        checkMicrodataProperties();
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

} // namespace vtl
