// The HTML main loop: the document is read token by token and every token goes to its handler;
// and the engine's answers to the tokenizer (its findings posted, its questions answered). The
// loop is also the engine's safety net: a failure while a token is read or handled becomes one
// message, checking stops, and the end of the document still runs, so the job ends with a result.
#include "engine/ValEngineClass.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/html/HtmlScanText.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"
#include "messages/MessagePhrases.h"
#include "messages/MsgArgs.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "options/OptionSet.h"
#include "platform/xml/QzNodeClassW.h"

#include <algorithm>
#include <cstdint>

namespace vtl {

// --- The tokenizer's calls

bool ValEngineClass::nextHtmlToken()
{
    // The positions are taken over on both paths, so after a failed read tokenLocation and
    // linesChecked still show how far the tokenizer came.
    try {
        const bool more = tokenizer.next(*token);
        takeScanPositions();
        return more;
    } catch (...) {
        takeScanPositions();
        rethrowGuarded(u"2011041160");
    }
}

void ValEngineClass::takeScanPositions() noexcept
{
    // markupOpened works once: its location is copied and the flag cleared. Until the next markup
    // opens, tokenLocation keeps pointing at the last one.
    if (token->markupOpened) {
        tokenLocation = token->markupLocation;
        token->markupOpened = false;
    }
    // The report counts the lines read up to the last one reached; the link pass reads them again.
    if (tokenizer.linesReached() > linesChecked)
        linesChecked = tokenizer.linesReached();
}

void ValEngineClass::rewindHtmlDocument()
{
    tokenizer.rewind();
}

// --- Answers to the tokenizer

namespace {

// The arguments of a numbered finding at a location.
MsgArgs numberedAt(int32_t number, LocationRecord &location)
{
    // The arguments hold a pointer to the location, not a copy, so the record must outlive the
    // post.
    MsgArgs args;
    args.number = number;
    args.location = &location;
    return args;
}

} // namespace

void ValEngineClass::postScanError(int32_t number, const LocationRecord &location)
{
    // The tokenizer's record is const while the arguments need a writable one. The local copy also
    // keeps changes made during posting away from the tokenizer.
    LocationRecord at = location;
    MsgArgs args = numberedAt(number, at);
    printError(args);
}

void ValEngineClass::postScanMessage(int32_t number, const LocationRecord &location)
{
    LocationRecord at = location;
    MsgArgs args = numberedAt(number, at);
    printMessage(args);
}

void ValEngineClass::postScanWarning(int32_t number, LocationRecord *location)
{
    // The caller's own record is handed on here, not a copy as in postScanError and
    // postScanMessage.
    printWarning(0, number, location, nullptr, nullptr, 0, 0);
}

void ValEngineClass::postScanText(int32_t msgId, const StrStoreW &text, const LocationRecord &location)
{
    addMessageNamedCat(postoption::kPost, msgId, findingtype::kMessage, text, &location);
}

bool ValEngineClass::commentWarningsOn()
{
    return option(optflag::kCommentMarkupWarnings) && (docKind == dockind::kHtml || docKind == dockind::kStyleSheet);
}

void ValEngineClass::reportUnescapedGreaterThan(const LocationRecord &location)
{
    // A positive number ties the message to a program flag: with options present, the flag must be
    // set or nothing is posted. Zero or a negative number skips this test and the "[n] " prefix
    // below.
    const int32_t n = gtMessageProgramNumber;
    if (n > 0 && options && !options->validator.isProgramFlagSet(static_cast<uint32_t>(n)))
        return;
    // The count is kept in an interpreter variable. The first five findings bring it to 1 through
    // 5 and are posted; the sixth makes it 6 and returns here. Without an interpreter there is no
    // counter and so no message.
    VariableStore *count = findOrAddVariable(u"GREATERBEFORELESS_msgcount");
    if (!count || count->addInt(1) > 5)
        return;
    StrStoreW text{StrStoreW::Capacity{512}};
    if (n > 0)
        text << u"[" << n << u"] ";
    text << u"Found an unescaped '>' character. If this character is part of a tag, then there is a missing "
            u"'<' character. To actually use a '>' character in the text portion of the document, consider "
            u"using the entity reference \"&gt;\" even though it's not required. "
         << messagePhrase(phrase::kShownUpTo5Times);
    LocationRecord at = location;
    MsgArgs args;
    args.number = msgnum::kMessage_110;
    args.str1 = text.getString();
    args.location = &at;
    printMessage(args);
}

void ValEngineClass::notePhpCode(const char16_t *r)
{
    if (stateWord & enginestate::kPhpSeen)
        return;
    // End of text, a blank or "php" in either letter case counts as PHP. So " echo" and "PHP echo"
    // go on, while "xml" and "=" return here.
    if (*r != 0 && !cc::isHtmlSpace(*r) && !scantext::startsWithNoCase(r, u"php"))
        return;
    // dispatchQuestionMarkup tests and sets the same bit, so whichever method meets PHP first
    // starts the two checkers and later blocks start nothing.
    stateWord |= enginestate::kPhpSeen;
    startHtmlTidyCheck();
    startPhpSyntaxCheck();
}

HtmlTokenizerHost::CdataParent ValEngineClass::openCdataAt(const LocationRecord &location)
{
    // The record is created for the first CDATA section and overwritten for later ones, so it
    // holds the latest section's start.
    if (!extraLocations[1])
        extraLocations[1] = std::make_unique<LocationRecord>();
    *extraLocations[1] = location;
    QzNodeClassW *current = getCurrentStructureNode();
    // Script is tested before style, so a node with both ancestors counts as script.
    if (current && current->findAncestorByName(u"script", 0))
        return CdataParent::Script;
    if (current && current->findAncestorByName(u"style", 0))
        return CdataParent::Style;
    return CdataParent::None;
}

bool ValEngineClass::isConfiguredTag(std::u16string_view name)
{
    // Positions count from 0, so 0 is a hit and the test must be >= 0.
    return cfg && cfg->findTagIndex(name) >= 0;
}

bool ValEngineClass::isConfiguredAttribute(std::u16string_view name)
{
    return cfg && cfg->isKnownAttributeName(StrStoreW(name));
}

bool ValEngineClass::isConfiguredValueWord(std::u16string_view word)
{
    return cfg && cfg->findFirstByName(2, word) >= 0;
}

// --- The main loop

void ValEngineClass::reserveTokenLocations()
{
    const int64_t length = documentTextLength();
    if (length < 20)
        return;
    StrStoreEx &text = token->text;
    if (!text.charLocations)
        text.charLocations = new LocationTable();
    // A tenth of the document length is the first size: 5000 characters reserve 500 entries. The
    // cap keeps the 64-bit length from wrapping when narrowed to 32 bits. Documents under 20
    // characters skip this.
    text.charLocations->reserve(static_cast<uint32_t>(std::min<int64_t>(length / 10, UINT32_MAX)));
}

int32_t ValEngineClass::validateHtml()
{
    // In this mode the document is not tokenized: the outside checkers are started directly, the
    // summary is written and the engine's own end-of-document work is skipped.
    if (stateWord & enginestate::kNotOwnChecks) {
        try {
            startHtmlTidyCheck();
            startPhpSyntaxCheck();
            runNsgmlsCheck();
            startJavaScriptLinters();
            printValidationSummary(9);
        } catch (...) {
            rethrowGuarded(u"2011041111");
        }
        return 0;
    }
    try {
        // The index is looked up afresh for this document instead of through lookUpHook, which
        // would keep one found earlier.
        hookComment.index = findUserFunction(hookComment.name);
        rewindHtmlDocument();
    } catch (...) {
        rethrowGuarded(u"2011041111");
    }
    bool stop = false;
    try {
        // Limits and the stop bit are tested before a token is read, so a handler that sets kStop
        // still finishes its own token.
        while (!messageLimitReached() && !(stateWord & enginestate::kStop)) {
            if (!nextHtmlToken())
                break;
            // This exit skips endHtmlDocument. The reason was copied into internalError by
            // dispatchToken; other ways out of the loop go on to the end of the document.
            if (!dispatchToken(stop))
                return -2;
            if (stop)
                break;
        }
    } catch (const std::exception &e) {
        // Known exceptions give their own text, others a fixed one. Neither is thrown on, so
        // control reaches endHtmlDocument below.
        reportTokenFailure(exceptionMessage(e));
    } catch (...) {
        reportTokenFailure(u"unknown failure");
    }
    try {
        endHtmlDocument();
    } catch (...) {
        rethrowGuarded(u"2011041111");
    }
    return 0;
}

void ValEngineClass::reportTokenFailure(std::u16string_view failureText)
{
    StrStoreW text(u"2019070501: ");
    text += failureText;
    if (failureText.empty() || failureText.back() != u' ')
        text += u" ";
    text += kSupportSentence;
    // The message gets an ID of its own only when the engine-wide flag asks for extra IDs;
    // otherwise it goes out with -1.
    const int32_t msgId = (engineWideFlags() & kExtraMessageIds) ? 2019070504 : -1;
    const LocationRecord nowhere{-1, 0, -1};
    addMessageNamedCat(postoption::kPost | postoption::kForced, msgId, findingtype::kError, text, &nowhere);
    // With this bit set, endHtmlDocument finds checking stopped: it skips the missing end tag
    // check, starts no outside checkers and writes the summary for a stopped run.
    stateWord |= enginestate::kStop;
}

bool ValEngineClass::dispatchToken(bool &stop)
{
    HtmlTokenClass &tok = *token;
    tok.dispatchedKind = tok.kind;
    // False is returned for this case alone. The error is copied first because validateHtml then
    // leaves with -2 without further report.
    if (ResultClass *result = jobArgs.result; result && result->errorStatus && result->errorStatus->hasError()) {
        internalError = *result->errorStatus;
        return false;
    }
    if (tok.kind == HtmlTokenClass::kText || tok.kind == HtmlTokenClass::kCData) {
        processText();
        return true;
    }
    // This runs before p is taken from the text, so p reflects whatever the text holds afterwards.
    if (!hasHttpHeaderLines)
        collapseServerSideBlocks();
    static const char16_t kEmpty[] = u"";
    const char16_t *p = tok.text.getString();
    // A null text is read as an empty one, so the tests below can look at *p and checkEmptyMarkup
    // reports it.
    if (!p)
        p = kEmpty;
    while (cc::isHtmlSpace(*p))
        ++p;
    // The cursor skips leading blanks, but the text keeps them: checkEmptyMarkup counts them from
    // the start of the text.
    tok.markupCursor = p;
    // Raw text gets the token first. If the empty-markup check ran earlier, a bare "<" inside a
    // script could be reported as an empty tag. A false result sends the token on as ordinary
    // markup.
    if (inRawText && processRawTextToken())
        return true;
    if (checkEmptyMarkup())
        return true;
    switch (*p) {
    case u'!':
        // 1 asks for the token to be dispatched again from the top. The declaration handler must
        // have changed the token by then, or this recursion would not end.
        if (processMarkupDeclaration() == 1)
            return dispatchToken(stop);
        return true;
    case u'#':
        // Two number signs mark a server-side block; markup with a single one goes on to
        // processTag.
        if (p[1] == u'#') {
            addServerSideBlock();
            return true;
        }
        break;
    case u'%':
        if (option(optflag::kIgnoreTextInPercents)) {
            if (jobArgs.result)
                jobArgs.result->counters[ResultClass::kServerSections] += 1;
            addServerSideBlock();
            return true;
        }
        break;
    case u'?': dispatchQuestionMarkup(p); return true;
    default: break;
    }
    processTag(stop);
    return true;
}

void ValEngineClass::dispatchQuestionMarkup(const char16_t *p)
{
    const std::u16string_view rest(p);
    // The blank is part of the test: "?xml version" is the declaration, while "?xml-stylesheet
    // href" falls through to the processing instructions below.
    if (rest.starts_with(u"?xml ")) {
        processXmlDeclaration();
        return;
    }
    const bool phpForm = rest.starts_with(u"?php");
    const bool echoForm = rest.starts_with(u"?=");
    // The PHP forms are ruled out first because "php " is itself a name followed by a space and
    // would pass as a processing instruction.
    if (!phpForm && !echoForm && isXmlNameFollowedBySpace(p + 1)) {
        processXmlPi();
        return;
    }
    // "?=" is reported as the echo form and something like "? echo" as the plain short form;
    // "?php" gets no report.
    if (echoForm)
        reportPhpShortTag(true);
    else if (!phpForm)
        reportPhpShortTag(false);
    // The first PHP code of the document starts the checkers that read PHP.
    const char16_t after = p[1];
    // In "?= $x" the character after the question mark is "=", so it does not start the checkers,
    // but its block is still added to the tree.
    const bool phpStart = after == 0 || cc::isHtmlSpace(after) || scantext::startsWithNoCase(p + 1, u"php");
    if (!(stateWord & enginestate::kPhpSeen) && phpStart) {
        stateWord |= enginestate::kPhpSeen;
        startHtmlTidyCheck();
        startPhpSyntaxCheck();
    }
    addServerSideBlock();
}

void ValEngineClass::addServerSideBlock()
{
    StructureStoreW *tree = structure();
    if (!tree)
        return;
    // The item is a member used again and again; resetting it keeps fields of the previous item
    // out of this one.
    treeItem = StructureItem{};
    treeItem.type = StructureItem::kText;
    treeItem.contentFlag = 1;
    tree->addToken(treeItem);
}

bool ValEngineClass::checkEmptyMarkup()
{
    HtmlTokenClass &tok = *token;
    if (!tok.markupCursor || *tok.markupCursor == 0) {
        printErrorSimple(errnum::kEmptyBlockFoundWhereTagShould, &tokenLocation, nullptr, nullptr, 0, 0, nullptr);
        // True ends the handling of the token. Blanks before the markup are reported further down,
        // but return false so that the tag is still processed.
        return true;
    }
    const char16_t *text = tok.text.getString();
    if (!text || !cc::isHtmlSpace(text[0]))
        return false;
    // The length marks every blank between "<" and the markup.
    int32_t blanks = 0;
    while (cc::isHtmlSpace(text[blanks]))
        ++blanks;
    // getLocation fills the record first and the length is set after it. For "  b" the length is
    // 2.
    tok.text.getLocation(messageLocation, 0, 0);
    messageLocation.charLength = blanks < 1 ? -1 : blanks;
    printErrorSimple(errnum::kSpaceCharactersWereFoundAfterCharacter, &messageLocation, nullptr, nullptr, 0, 0,
                     nullptr);
    return false;
}

} // namespace vtl
