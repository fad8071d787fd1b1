// The HTML tokenizer: text runs, the opening of markup and the scan inside markup. Each step
// follows the order in which the design lists it, so the code reads against it line by line.
#include "engine/html/HtmlTokenizer.h"

#include "core/CharClass.h"
#include "core/DocTypeFlags.h"
#include "engine/html/HtmlScanText.h"
#include "messages/generated/CatalogueNumbers.h"
#include "options/OptionFlags.h"
#include "options/OptionSet.h"
#include "platform/files/FileStoreW.h"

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
    constexpr uint64_t kStops =
        uint64_t(1) | uint64_t(1) << u'"' | uint64_t(1) << u'&' | uint64_t(1) << u'<' | uint64_t(1) << u'>';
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

// --- Inputs, positions and locations

bool HtmlTokenizer::option(OptionFlag flag) const
{
    return mode.options && mode.options->flagValue(flag.group, flag.mask) != 0;
}

bool HtmlTokenizer::exactCaseNames() const
{
    return mode.xmlMode || mode.xmlDeclared;
}

int32_t HtmlTokenizer::scanColumn(const char16_t *p) const noexcept
{
    return p < scan.scanLineStart ? -1 : static_cast<int32_t>(p - scan.scanLineStart) + 1;
}

LocationRecord HtmlTokenizer::scanMessageLocation(const char16_t *p) const noexcept
{
    return LocationRecord{1, lineLocation.lineNum, scanColumn(p)};
}

LocationRecord HtmlTokenizer::scanTextLocation(const char16_t *p) const noexcept
{
    return LocationRecord{lineLocation.charLength, lineLocation.lineNum, scanColumn(p)};
}

bool HtmlTokenizer::fetchLine()
{
    const char16_t *line = lines ? lines->getNextLine(&lineLocation, nullptr) : nullptr;
    scan.scanLine = line;
    scan.scanPos = scan.scanLineStart = line;
    if (line && lineLocation.lineNum > highestLine)
        highestLine = lineLocation.lineNum;
    return line != nullptr;
}

void HtmlTokenizer::reset(FileStoreW *documentLines, const HtmlScanMode &scanMode)
{
    lines = documentLines;
    mode = scanMode;
    scan = HtmlScanState{};
    lineLocation = LocationRecord();
    highestLine = 0;
    lastTextQuoteLine = 0;
}

void HtmlTokenizer::rewind()
{
    if (lines)
        lines->getLine(0, nullptr);
    scan.scanLine = nullptr;
}

LocationRecord HtmlTokenizer::scanLineLocation() const noexcept
{
    return LocationRecord{-1, lineLocation.lineNum, -1};
}

void HtmlTokenizer::postError(int32_t number, const char16_t *at, int32_t length)
{
    LocationRecord location = at ? scanMessageLocation(at) : scanLineLocation();
    if (at)
        location.charLength = length;
    host.postScanError(number, location);
}

// --- The call

bool HtmlTokenizer::next(HtmlScanToken &tok)
{
    tok.markupOpened = false;
    if (!scan.scanLine && !fetchLine())
        return false;
    // A stray "<" inside markup starts the call afresh there; every pass moves forward.
    for (;;) {
        tok.text.clear(true);
        // A long text (a style sheet, a script) would keep its block for the rest of the page,
        // beside the copies that its checks make.
        if (tok.text.capacity() > 65536)
            tok.text.shrinkToFit();
        tok.kind = HtmlScanToken::kMarkup;
        tok.flags = 0;
        scan.textStart = scan.scanPos;
        scan.serverCodeInTag = scan.inBlock = scan.inAspBlock = false;
        scan.markupFound = scan.textFound = scan.inComment = scan.inCdata = false;
        const ScanOutcome textOutcome = scanText(tok);
        if (textOutcome != ScanOutcome::MarkupOpened)
            return textOutcome == ScanOutcome::TokenReady;
        const ScanOutcome markupOutcome = scanMarkup(tok);
        if (markupOutcome != ScanOutcome::Restart)
            return markupOutcome == ScanOutcome::TokenReady;
    }
}

// --- Text scan

HtmlTokenizer::ScanOutcome HtmlTokenizer::scanText(HtmlScanToken &tok)
{
    for (;;) {
        const char16_t *p = scan.scanPos;
        switch (*p) {
        case 0: {
            appendSpanWithLocation(tok.text, scan.textStart, p - 1, scanTextLocation(p - 1));
            const bool emptySegment = scan.textStart >= p;
            const LocationRecord ended{lineLocation.charLength, lineLocation.lineNum,
                                       p == scan.scanLineStart ? -1 : scanColumn(p)};
            if (!fetchLine()) {
                if (!scan.textFound)
                    return ScanOutcome::EndOfDocument;
                tok.kind = HtmlScanToken::kText;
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
            if (!mode.rawText && !option(optflag::kDoubleQuoteInText) && lastTextQuoteLine != lineLocation.lineNum) {
                postError(errnum::kQuotationMarkFoundWhereEntityReference, p, 1);
                lastTextQuoteLine = lineLocation.lineNum;
            }
            break;
        case u'&':
            if (!(mode.mivaMacros && p[1] == u'[') && !mode.rawText && option(optflag::kValidateReferences) &&
                isReferenceStartChar(p + 1))
                scan.scanPos = host.checkCharReferenceInText(scan.scanLineStart, p);
            break;
        case u'>':
            if (!mode.rawText)
                host.reportUnescapedGreaterThan(scanMessageLocation(p));
            break;
        case u'<':
            if (mode.rawText && !isRawTextMarkupStart(p))
                break;
            if (!mode.rawText && !startsMarkup(p)) {
                // "x<0": text, which HTML5 and XML report as an unescaped "<" (HTML 4.01 takes it).
                if ((mode.docTypeFlags & doctype::kHtml5OrNone) || mode.xmlMode)
                    postError(errnum::kFoundCharacterWhileLookingEndTag, p, 1);
                break;
            }
            if (scan.textFound) {
                appendSpanWithLocation(tok.text, scan.textStart, p - 1, scanTextLocation(p - 1));
                tok.kind = HtmlScanToken::kText;
                return ScanOutcome::TokenReady;
            }
            openMarkup(tok);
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
bool HtmlTokenizer::startsMarkup(const char16_t *p) const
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
    case u':': return mode.xmlMode;
    default: return false;
    }
}

bool HtmlTokenizer::isRawTextMarkupStart(const char16_t *p) const
{
    if (startsWith(p + 1, u"!--"))
        return true;
    if (p[1] != u'/')
        return false;
    const std::u16string_view name = mode.rawTextEndName.view();
    return exactCaseNames() ? startsWith(p + 2, name) : startsWithNoCase(p + 2, name);
}

// --- Opening markup

void HtmlTokenizer::openMarkup(HtmlScanToken &tok)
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
            host.notePhpCode(q + 1);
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
    tok.markupLocation = scanTextLocation(scan.scanPos);
    tok.markupOpened = true;
}

void HtmlTokenizer::openBlock(const char16_t *endText)
{
    scan.inBlock = true;
    scan.blockEndText = endText;
    scan.blockEndChar = endText[0];
}

void HtmlTokenizer::openCdata(const char16_t *q)
{
    scan.inCdata = true;
    scan.cdataAfterScriptComment = scan.cdataAfterStyleComment = false;
    scan.markupStart = q + 8;
    const HtmlTokenizerHost::CdataParent parent =
        host.openCdataAt(LocationRecord{8, lineLocation.lineNum, scanColumn(q)});
    if (parent == HtmlTokenizerHost::CdataParent::None)
        return;
    auto &memo = scan.memo;
    if (memo.commentLine != scan.scanLineStart) {
        memo.commentLine = scan.scanLineStart;
        memo.lineSlashSlash = findInLine(scan.scanLineStart, u"//");
        memo.lineSlashStar = findInLine(scan.scanLineStart, u"/*");
    }
    auto before = [&](const char16_t *found) { return found && found < scan.markupStart; };
    if (parent == HtmlTokenizerHost::CdataParent::Script)
        scan.cdataAfterScriptComment = before(memo.lineSlashSlash) || before(memo.lineSlashStar);
    else if (parent == HtmlTokenizerHost::CdataParent::Style)
        scan.cdataAfterStyleComment = before(memo.lineSlashStar);
}

} // namespace vtl
