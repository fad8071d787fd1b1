// Text runs and CDATA sections between tags, the content of raw-text elements, and the checks
// and events every text run with content goes through.
#include "engine/markup/MarkupChecker.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/base/EngineFlags.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/html/HtmlTokenizer.h"
#include "engine/base/MsgPost.h"
#include "engine/base/StructureStoreW.h"
#include "engine/reports/WordReports.h"
#include "language/InterpreterW.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include <string_view>

namespace vtl {

namespace {

constexpr int kIgnoreToEndTagProgram = 3;

bool isHtmlSpace(char16_t c) noexcept
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ';
}

// Empty text has no content. A no-break space is not in isHtmlSpace, so a run that holds one does
// count as content.
bool hasContent(std::u16string_view text) noexcept
{
    for (const char16_t c : text)
        if (!isHtmlSpace(c))
            return true;
    return false;
}

// A null node, a node that is not an element and an element without a name all give false.
// collectTextForSpelling then treats them as not inline.
bool isInlineForSpelling(const QzNodeClassW *node) noexcept
{
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    return tag && isInlineSpellingName(tag->name.view());
}

// The quoted "<" of a script that writes markup, as in document.write("<script ...").
bool isQuotedInScriptCall(const char16_t *lineStart, const char16_t *lt) noexcept
{
    // Walks back from the "<" over optional white space, one quotation mark, optional white space
    // again, and expects "(". So write( "<script passes, while x = "<script fails at the equals
    // sign. Each look at p[-1] is guarded by p > lineStart, since the call may begin at the start
    // of the line.
    const char16_t *p = lt;
    auto skipBack = [&] {
        while (p > lineStart && isHtmlSpace(p[-1]))
            --p;
    };
    skipBack();
    if (p == lineStart || (p[-1] != u'"' && p[-1] != u'\''))
        return false;
    --p;
    skipBack();
    return p > lineStart && p[-1] == u'(';
}

} // namespace

// Comparing the lengths first keeps a mere prefix from matching, so "header" is not taken for
// "head", and keeps the comparison inside both strings. The case of the letters does not matter.
bool MarkupChecker::isElementNamed(const QzNodeClassW *node, std::u16string_view name) noexcept
{
    if (!node || !node->isElement())
        return false;
    const NameValueRecordW *tag = node->getElementName();
    return tag && static_cast<size_t>(tag->name.length()) == name.size() &&
           cc::equalIgnoreCaseN(tag->name.getString(), name.data(), name.size());
}

// Text in a head that an end tag or a body start tag closes: the head did not end at the text,
// so the text stood in it. The report is that of the text placement check.
void MarkupChecker::reportTextInClosedHead()
{
    if (!headTextLocation.isKnown() || !isElementNamed(tokenRecord().closedElement, u"head"))
        return;
    // Copied and cleared before posting, so the same text is reported once. processText can then
    // record a new location.
    const LocationRecord where = headTextLocation;
    headTextLocation = LocationRecord();
    addMessageNamedCat(postbits::kCondition, -1, findingtype::kError,
                       StrStoreW(u"Text is not allowed here. Because the text is contained in a \"head\" element, "
                                 u"it must also be contained in a \"title\" element."),
                       &where);
}

bool MarkupChecker::wantsReferenceText() const
{
    return option(optflag::kExtendedMessages);
}

// The placement, spelling and event steps are skipped inside raw text, but the second half runs
// for every token and adds it to the tree by its kind. Text of white space alone takes part in
// spelling collection and the tree, but raises no placement message and no event.
void MarkupChecker::processText()
{
    HtmlTokenClass *const token = &tokenRecord();
    StrStoreEx &text = token->text;
    const bool content = hasContent(text.view());
    if (!inRawText) {
        if (content) {
            StructureStoreW *tree = structure();
            QzNodeClassW *current = tree ? tree->currentNode : nullptr;
            // The tree object is itself the root node, so current == tree means that no element is
            // open. The html test also asks that its parent is the root, which leaves out an html
            // element nested deeper.
            const bool noneOpen = current && current == tree;
            const bool atTopHtml = isElementNamed(current, u"html") && current->parent == tree;
            if ((noneOpen || atTopHtml) && !current->findChildElement(u"body", 0)) {
                if (docTypeFlagsWord & kHtml5FamilyFlags) {
                    // With an HTML5-family doctype, text before any body opens one. This happens
                    // before the text is collected for spelling, because that step reads the
                    // current node. With other doctypes, text outside all elements is reported,
                    // and text directly in html passes without a message here.
                    implyStartTag(u"body", text, 4);
                } else if (noneOpen) {
                    LocationRecord where;
                    text.getTrimmedLocation(where);
                    addMessageNamedCat(postbits::kCondition, 2017022102, findingtype::kError,
                                       StrStoreW(u"Text is not allowed here."), &where);
                }
            } else if ((docTypeFlagsWord & kHtml5FamilyFlags) && isElementNamed(current, u"head") &&
                       !headTextLocation.isKnown()) {
                // Whether the text is misplaced is not known yet, so just the first location is
                // kept. reportTextInClosedHead posts the message if the element being closed turns
                // out to be the head.
                text.getTrimmedLocation(headTextLocation);
            }
            collectTextForSpelling(text);
            processTextEvents();
        } else {
            // White space is still passed on: when text is gathered across elements it keeps the
            // words on either side of it apart.
            collectTextForSpelling(text);
        }
    }

    StructureStoreW *tree = structure();
    switch (token->dispatchedKind) {
    case HtmlTokenClass::kText:
        if (tree)
            tree->addItem(StructureItem::kText, &text, -1, 0, -1, 0);
        // The content test keeps line breaks after the closing html tag from being reported. With
        // the stop option set, no message is given.
        if ((engineState() & enginestate::kHtmlEndTagSeen) && !option(optflag::kStopAfterHtmlEndTag) && content) {
            text.getTrimmedLocation(messageLocation);
            printErrorSimple(errnum::kFoundTextAfterHtmlEndTag, &messageLocation, nullptr, nullptr, 0, 0, nullptr);
        }
        break;
    case HtmlTokenClass::kCData:
        // A CDATA section is left out of the counts when it stands in raw text inside an ignore
        // section, but it is still added to the tree below.
        if (!inRawText || ignoreSectionNesting == 0) {
            resultCounter(ResultClass::kCData) += 1;
            if (tree && tree->isInsideMathOrSvg()) {
                resultCounter(ResultClass::kCDataInMathOrSvg) += 1;
            } else {
                // Slot 0 takes the location for CDATA outside math and svg. Slot 2 takes it for
                // CDATA that follows neither a script comment nor a style comment.
                // copyExtraLocation does not overwrite a filled slot, so later sections leave both
                // as they are.
                copyExtraLocation(1, 0);
                resultCounter(ResultClass::kCDataOutside) += 1;
                if (htmlTokenizer().state().cdataAfterScriptComment)
                    resultCounter(ResultClass::kCDataAfterScriptComment) += 1;
                else if (htmlTokenizer().state().cdataAfterStyleComment)
                    resultCounter(ResultClass::kCDataAfterStyleComment) += 1;
                else
                    copyExtraLocation(1, 2);
            }
        }
        if (tree)
            tree->addItem(StructureItem::kCData, &text, -1, 0, -1, 0);
        break;
    // Markup must be dispatched elsewhere. A markup token that arrives here is a program error and
    // ends in an exception.
    case HtmlTokenClass::kMarkup: throw Exception(u"2017110800");
    default: break;
    }
}

// extraLocations[to] := a copy of extraLocations[from] while [to] is still empty.
void MarkupChecker::copyExtraLocation(size_t from, size_t to)
{
    if (!extraLocations[to] && extraLocations[from])
        extraLocations[to] = std::make_unique<LocationRecord>(*extraLocations[from]);
}

// The token's "<" stands on its line right after an opening parenthesis and a quotation mark.
bool MarkupChecker::isWrittenByScriptCall()
{
    LocationRecord where;
    tokenRecord().text.getLocation(where, 0, 0);
    const auto line = where.lineNum > 0 ? documentLine(where.lineNum - 1) : std::nullopt;
    if (!line || where.charNum < 2 || size_t(where.charNum - 1) > line->size())
        return false;
    // The token text begins just after the "<", and charNum counts from 1. In
    // document.write("<script the "s" is character 18, so the "<" is at index 16, which is 18 - 2.
    // The checks above make sure that this index lies within the line.
    const char16_t *lineStart = line->data();
    const char16_t *lt = lineStart + (where.charNum - 2);
    return *lt == u'<' && isQuotedInScriptCall(lineStart, lt);
}

// Handles a "<" met inside a raw-text element. True means the element goes on and the token was
// dealt with as raw content; false means its end tag was found and raw mode has been left.
bool MarkupChecker::processRawTextToken()
{
    convertIgnoreDirective();
    const std::u16string_view text = markupText();
    const std::u16string_view name = rawTextEndName.view();
    const size_t n = name.size();
    auto isNameAt = [&](std::u16string_view at) {
        return at.size() >= n && cc::equalIgnoreCaseN(at.data(), name.data(), n);
    };
    // To be asked only after isNameAt has succeeded, since that guarantees at least n characters
    // before at[n] is read. For script, "script" and "script x" pass, while "scripts" does not.
    auto endsAfterName = [&](std::u16string_view at) { return at.size() == n || isHtmlSpace(at[n]); };

    // White space between the slash and the name is tolerated, so "/ script" also ends a script.
    // An end tag with another name is just raw content, and nothing is recorded for it here.
    if (!text.empty() && text[0] == u'/') {
        std::u16string_view rest = text.substr(1);
        while (!rest.empty() && isHtmlSpace(rest[0]))
            rest.remove_prefix(1);
        if (!isNameAt(rest) || !endsAfterName(rest))
            return true;
        if (name == u"vtlignore")
            ignoreSectionNesting = 0;
        inRawText = false;
        // The checker and the tokenizer each keep their own raw-text flag. Both have to be cleared
        // together, or one would go on treating the following markup as raw while the other does
        // not.
        htmlTokenizer().scanMode().rawText = false;
        resultCounter(ResultClass::kIgnoredLines) += htmlTokenizer().line().lineNum - rawTextStartLine;
        return false;
    }

    // A script tag quoted in a call such as document.write belongs to the script's own code. It is
    // neither recorded in the tree nor given to the program below.
    if (n == 6 && cc::equalIgnoreCaseN(name.data(), u"script", 6) && text.size() >= 6 &&
        cc::equalIgnoreCaseN(text.data(), u"script", 6) && isWrittenByScriptCall())
        return true;

    if (StructureStoreW *tree = structure()) {
        StrStoreEx item;
        HtmlTokenClass &token = tokenRecord();
        token.text.getStringWithLoc(item, token.markupCursor, nullptr, 0);
        tree->addItem(StructureItem::kRawText, &item, -1, 0, -1, 0);
    }
    if (!isNameAt(text))
        return true;
    // A start tag with the same name as the open raw-text element. The configuration's program
    // gets a chance to judge it, with the name in the variable tagname. Raw mode goes on whatever
    // the program does.
    if (endsAfterName(text)) {
        setStringVariable(u"tagname", name);
        if (runConfigProgram(kIgnoreToEndTagProgram, progtype::kIgnoreToEndTag))
            printErrorSimple(errnum::kIgnoreEndTagNameProgramGenerated, nullptr, errorText().getString(), nullptr, 0, 0,
                             nullptr);
    }
    return true;
}

// Works in two ways. Without spellTextPerElement each run is checked at once. With it, runs pile
// up in pendingSpellText, so that a word split by inline markup is checked whole.
void MarkupChecker::collectTextForSpelling(const StrStoreW &text)
{
    try {
        DocumentWordsStore &words = documentWords();
        QzNodeClassW *current = getCurrentStructureNode();
        const bool code = words.codeTextDepth > 0 || (current && (current->extraFlags() & kCodeTextElement));
        if (!words.spellTextPerElement) {
            if (code)
                return;
            StrStoreEx run{text};
            spellCheckText(run, 0);
            return;
        }
        words.pendingEndsAtElement = false;
        // The flag marks an element whose text has been met, so the flush below happens at most
        // once per element. The first text in an element that is not inline sends off what was
        // gathered before it. An inline element lets the text run on: "un" followed by "happy"
        // inside such an element stays in the buffer as "unhappy".
        if (current && current->isElement() && !(current->extraFlags() & kBreaksSpellingText)) {
            current->addExtraFlags(kBreaksSpellingText);
            StrStoreW &pending = words.pendingSpellText;
            if (!isInlineForSpelling(current) && pending.isNotEmpty()) {
                StrStoreEx run{pending};
                spellCheckText(run, 0);
                pending.clear();
            }
        }
        // Just the adding is held back in ignored sections and code. The flush above has already
        // taken place, so earlier text is still checked.
        if (!ignoreSpellingSection && !code)
            words.pendingSpellText << text;
    } catch (const Exception &e) {
        // The error is thrown on with a number in front of its text, which tells that it arose
        // during spelling collection.
        StrStoreW message(u"2011041177: ");
        message.appendException(e);
        throw Exception(message.view());
    }
}

// Called for text with content outside raw text. The configured program runs before the hooks, and
// an error in it is printed without stopping them.
void MarkupChecker::processTextEvents()
{
    HtmlTokenClass *const token = &tokenRecord();
    StrStoreEx &text = token->text;
    if (option(optflag::kCheckUnicodeNfc) && !cc::isNfc(text.view())) {
        LocationRecord where;
        text.getLocation(where, 0, 0);
        StrStoreW message(u"This text is not in Unicode Normalization Form C (NFC) as recommended by the W3C.");
        if (wantsReferenceText())
            message << u" Visit https://www.unicode.org/reports/tr15/ for more information.";
        addMessageNamedCat(postbits::kCondition, 2017010300, findingtype::kWarning, message, &where);
    }
    if (textProgram && textProgram->count > 0) {
        ErrorStoreW &programError = programErrorStore();
        // Emptied first, so an error left by an earlier program is not reported as one of this
        // run.
        programError.set(0, u"");
        interpreterObject()->executeProgram(textProgram, programError, progtype::kText);
        if (programError.hasError()) {
            programError.getErrorText(errorText());
            printErrorSimple(errnum::kTextValidationTagNameProgramGenerated, nullptr, errorText().getString(), nullptr,
                             0, 0, nullptr);
        }
    }
    if (lookUpHook(hookText) >= 0)
        runUserFunction(nullptr, StrStoreW(hookText.name), hookText.index,
                        StyleCheckHost::kHookQuiet | StyleCheckHost::kHookKeep);
    // A CDATA section with content raises both events: the text hook first, then this one.
    if (token->dispatchedKind == HtmlTokenClass::kCData && lookUpHook(hookCdata) >= 0)
        runUserFunction(nullptr, StrStoreW(hookCdata.name), hookCdata.index,
                        StyleCheckHost::kHookQuiet | StyleCheckHost::kHookKeep);
}

} // namespace vtl
