// The HTML tokenizer: text runs, the opening of markup and the scan inside markup. Each step
// follows the order in which the design lists it, so the code reads against it line by line.
#include "engine/ValEngineClass.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "engine/HtmlScanText.h"
#include "engine/HtmlTokenClass.h"
#include "engine/StructureStoreW.h"
#include "messages/MessagePhrases.h"
#include "messages/MsgArgs.h"
#include "messages/ResultClass.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"

#include <string>

namespace vtl {

using namespace scantext;

namespace {

const char16_t *findInLine(const char16_t *p, std::u16string_view text) noexcept
{
    for (; *p; ++p)
        if (startsWith(p, text))
            return p;
    return nullptr;
}

// Whether the text scan passes over c with nothing to do: all but the line end, quotation
// marks, ampersands and angle brackets.
bool passesInText(char16_t c) noexcept
{
    constexpr uint64_t kStops = uint64_t(1) | uint64_t(1) << u'"' | uint64_t(1) << u'&' | uint64_t(1) << u'<' |
                                uint64_t(1) << u'>';
    return c >= 64 || !((kStops >> c) & 1);
}

} // namespace

void scantext::appendSpanWithLocation(StrStoreEx &text, const char16_t *first, const char16_t *last,
                            const LocationRecord &lastLocation)
{
    if (!first || last < first || *first == 0)
        return;
    LocationRecord start = lastLocation;
    const auto span = static_cast<int32_t>(last - first);
    start.charNum = lastLocation.charNum - span >= 1 ? lastLocation.charNum - span : -1;
    text.appendWithLocation(first, last, start);
}

// --- Positions and locations

int32_t ValEngineClass::scanColumn(const char16_t *p) const noexcept
{
    return p < scan.scanLineStart ? -1 : static_cast<int32_t>(p - scan.scanLineStart) + 1;
}

LocationRecord ValEngineClass::scanMessageLocation(const char16_t *p) const noexcept
{
    return LocationRecord{1, lineLocation.lineNum, scanColumn(p)};
}

LocationRecord ValEngineClass::scanTextLocation(const char16_t *p) const noexcept
{
    return LocationRecord{lineLocation.charLength, lineLocation.lineNum, scanColumn(p)};
}

bool ValEngineClass::fetchScanLine()
{
    FileStoreW *document = jobDocument();
    const char16_t *line = document ? document->getNextLine(&lineLocation, nullptr) : nullptr;
    scan.scanLine = line;
    scan.scanPos = scan.scanLineStart = line;
    // The report counts the lines read up to the last one reached; the link pass reads them again.
    if (line && lineLocation.lineNum > linesChecked)
        linesChecked = lineLocation.lineNum;
    return line != nullptr;
}

void ValEngineClass::rewindHtmlDocument()
{
    if (FileStoreW *document = jobDocument())
        document->getLine(0, nullptr);
    scan.scanLine = nullptr;
}

LocationRecord ValEngineClass::scanLineLocation() const noexcept
{
    return LocationRecord{-1, lineLocation.lineNum, -1};
}

void ValEngineClass::postScanError(int32_t number, const char16_t *at, int32_t length)
{
    LocationRecord location = at ? scanMessageLocation(at) : scanLineLocation();
    if (at)
        location.charLength = length;
    MsgArgs args;
    args.number = number;
    args.location = &location;
    printError(args);
}

// --- The call

bool ValEngineClass::nextHtmlToken()
{
    try {
        return readHtmlToken();
    } catch (...) {
        rethrowGuarded(u"2011041160");
    }
}

bool ValEngineClass::readHtmlToken()
{
    HtmlTokenClass &tok = *token;
    if (!scan.scanLine && !fetchScanLine())
        return false;
    // A stray "<" inside markup starts the call afresh there; every pass moves forward.
    for (;;) {
        tok.text.clear(true);
        // A long text (a style sheet, a script) would keep its block for the rest of the page,
        // beside the copies that its checks make.
        if (tok.text.capacity() > 65536)
            tok.text.shrinkToFit();
        tok.kind = HtmlTokenClass::kMarkup;
        tok.flags = 0;
        scan.textStart = scan.scanPos;
        scan.serverCodeInTag = scan.inBlock = scan.inAspBlock = false;
        scan.markupFound = scan.textFound = scan.inComment = scan.inCdata = false;
        const ScanOutcome textOutcome = scanText();
        if (textOutcome != ScanOutcome::MarkupOpened)
            return textOutcome == ScanOutcome::TokenReady;
        const ScanOutcome markupOutcome = scanMarkup();
        if (markupOutcome != ScanOutcome::Restart)
            return markupOutcome == ScanOutcome::TokenReady;
    }
}

// --- Text scan

ValEngineClass::ScanOutcome ValEngineClass::scanText()
{
    HtmlTokenClass &tok = *token;
    for (;;) {
        const char16_t *p = scan.scanPos;
        switch (*p) {
        case 0: {
            appendSpanWithLocation(tok.text, scan.textStart, p - 1, scanTextLocation(p - 1));
            const bool emptySegment = scan.textStart >= p;
            const LocationRecord ended{lineLocation.charLength, lineLocation.lineNum,
                                       p == scan.scanLineStart ? -1 : scanColumn(p)};
            if (!fetchScanLine()) {
                if (!scan.textFound)
                    return ScanOutcome::EndOfDocument;
                tok.kind = HtmlTokenClass::kText;
                return ScanOutcome::TokenReady;
            }
            if (emptySegment)
                tok.text.setLocationAt(ended, static_cast<uint32_t>(tok.text.length()));
            tok.text.StrStoreW::appendChar(u' ');
            scan.textFound = true;
            scan.textStart = scan.scanPos;
            continue;
        }
        case u'"':
            if (!inRawText && !option(optflag::kDoubleQuoteInText) && lastTextQuoteLine != lineLocation.lineNum) {
                postScanError(94, p, 1);
                lastTextQuoteLine = lineLocation.lineNum;
            }
            break;
        case u'&':
            if (!(mivaMacros && p[1] == u'[') && !inRawText && option(optflag::kValidateReferences) && isReferenceStartChar(p + 1))
                scan.scanPos = checkCharReferenceInText(scan.scanLineStart, p);
            break;
        case u'>':
            if (!inRawText)
                reportUnescapedGreaterThan(p);
            break;
        case u'<':
            if (inRawText && !isRawTextMarkupStart(p))
                break;
            if (!inRawText && !startsMarkup(p)) {
                // "x<0": text, which HTML5 and XML report as an unescaped "<" (HTML 4.01 takes it).
                if ((docTypeFlagsWord & kHtml5FamilyFlags) || xmlMode)
                    postScanError(52, p, 1);
                break;
            }
            if (scan.textFound) {
                appendSpanWithLocation(tok.text, scan.textStart, p - 1, scanTextLocation(p - 1));
                tok.kind = HtmlTokenClass::kText;
                return ScanOutcome::TokenReady;
            }
            openMarkup();
            ++scan.scanPos;
            return ScanOutcome::MarkupOpened;
        default:
            // The run of units after it that need nothing either is passed at once.
            while (passesInText(*++p)) {
            }
            scan.scanPos = p;
            scan.textFound = true;
            continue;
        }
        ++scan.scanPos;
        scan.textFound = true;
    }
}

// Whether the "<" at p can open markup: what follows it, after any white space on the line (the
// markup reports that space), is a name, an end tag, a declaration, a processing instruction, a
// server-side block, the line end, or one of the faults the tag parser reports ("<>", a quoted
// name). Any other "<", as in "x<0", "1 < 2" or "a <= b", is text.
bool ValEngineClass::startsMarkup(const char16_t *p) const
{
    const char16_t c = *skipHtmlSpace(p + 1);
    if (c == 0 || cc::isLetter(c))
        return true;
    switch (c) {
    case u'/':
    case u'!':
    case u'?':
    case u'%':
    case u'#':
    case u'>':
    case u'"':
    case u'\'': return true;
    case u'_':
    case u':': return xmlMode;
    default: return false;
    }
}

bool ValEngineClass::isRawTextMarkupStart(const char16_t *p) const
{
    if (startsWith(p + 1, u"!--"))
        return true;
    if (p[1] != u'/')
        return false;
    const std::u16string_view name = rawTextEndName.view();
    const bool exactCase = xmlMode || documentCounter(5) >= 1;
    return exactCase ? startsWith(p + 2, name) : startsWithNoCase(p + 2, name);
}

void ValEngineClass::reportUnescapedGreaterThan(const char16_t *at)
{
    const int32_t n = gtMessageProgramNumber;
    if (n > 0 && options && !options->validator.isProgramFlagSet(static_cast<uint32_t>(n)))
        return;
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
    LocationRecord location = scanMessageLocation(at);
    MsgArgs args;
    args.number = 110;
    args.str1 = text.getString();
    args.location = &location;
    printMessage(args);
}

// --- Opening markup

void ValEngineClass::openMarkup()
{
    const char16_t *lt = scan.scanPos;
    scan.markupStart = lt + 1;
    scan.inDeclaration = lt[1] == u'!';
    const char16_t *q = skipHtmlSpace(lt + 1);
    if (startsWith(q, u"!--")) {
        scan.inComment = true;
        scan.scanPos = q + 2;
    } else if (*q == u'?') {
        if (!startsWithNoCase(q, u"?xml:namespace prefix") && !startsWithNoCase(q, u"?import ")) {
            scan.scanPos = q;
            notePhpCode(q + 1);
            openBlock(u"?>");
        }
    } else if (*q == u'%') {
        if (option(optflag::kIgnoreTextInPercents))
            scan.inAspBlock = true;
    } else if (startsWith(q, u"##")) {
        scan.scanPos = q;
        openBlock(u"##>");
    } else if (startsWith(q, u"![CDATA[")) {
        openCdata(q);
    }
    scan.markupFound = true;
    tokenLocation = scanTextLocation(scan.scanPos);
}

void ValEngineClass::openBlock(const char16_t *endText)
{
    scan.inBlock = true;
    scan.blockEndText = endText;
    scan.blockEndChar = endText[0];
}

void ValEngineClass::openCdata(const char16_t *q)
{
    if (!extraLocations[1])
        extraLocations[1] = std::make_unique<LocationRecord>();
    *extraLocations[1] = LocationRecord{8, lineLocation.lineNum, scanColumn(q)};
    scan.inCdata = true;
    scan.cdataAfterScriptComment = scan.cdataAfterStyleComment = false;
    scan.markupStart = q + 8;
    QzNodeClassW *current = getCurrentStructureNode();
    if (!current)
        return;
    auto &memo = scan.memo;
    if (memo.commentLine != scan.scanLineStart) {
        memo.commentLine = scan.scanLineStart;
        memo.lineSlashSlash = findInLine(scan.scanLineStart, u"//");
        memo.lineSlashStar = findInLine(scan.scanLineStart, u"/*");
    }
    auto before = [&](const char16_t *found) { return found && found < scan.markupStart; };
    if (current->findAncestorByName(u"script", 0))
        scan.cdataAfterScriptComment = before(memo.lineSlashSlash) || before(memo.lineSlashStar);
    else if (current->findAncestorByName(u"style", 0))
        scan.cdataAfterStyleComment = before(memo.lineSlashStar);
}

void ValEngineClass::notePhpCode(const char16_t *r)
{
    if (stateWord & enginestate::kPhpSeen)
        return;
    if (*r != 0 && !cc::isHtmlSpace(*r) && !startsWithNoCase(r, u"php"))
        return;
    stateWord |= enginestate::kPhpSeen;
    startHtmlTidyCheck();
    startPhpSyntaxCheck();
}

} // namespace vtl
