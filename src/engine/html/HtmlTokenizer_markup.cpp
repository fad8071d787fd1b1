// The HTML tokenizer inside markup: quoted strings, comments, CDATA sections and server-side
// blocks up to the ">" that closes the markup, and the end of a line or of the document there.
#include "engine/html/HtmlTokenizer.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "engine/html/HtmlScanText.h"
#include "messages/generated/CatalogueNumbers.h"
#include "options/OptionFlags.h"
#include "platform/files/FileStoreW.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace vtl {

using namespace scantext;

namespace {

// Walks to the end of one piece of markup and gathers its text in the token. scanMarkup passes
// over units without meaning, tracks quotation marks and tries recovery inside a quoted string;
// outside one, scanMarkupOutsideQuotes acts on the unit, and scanDelimiters follows in both cases.
// When a line ends, continueMarkupOnNextLine stores the text so far and fetches another. The steps
// share the flags and pointers in scan, and the last two leave scanPos on the last unit they have
// used, because the loop then adds one.
constexpr uint64_t unitBits(std::u16string_view units, char16_t base) noexcept
{
    // Each unit must lie within 64 of base, or the shift is undefined. With base 64, "[" (91) sets
    // bit 27 and "]" (93) sets bit 29.
    uint64_t bits = 0;
    for (const char16_t c : units)
        bits |= uint64_t(1) << (c - base);
    return bits;
}

// The units some step of the markup scan reacts to: the line end, quotation marks (with Miva
// macros also brackets), the ends of comments, CDATA sections and server-side blocks, and the
// markup's own delimiters; inside quotation marks also blanks.
constexpr uint64_t kStopsBelow64 = unitBits(u"\"'-<>#?%", 0) | 1; // 1: the 0 that ends a line
// These sets must hold every unit the steps test for. A new case in a switch below is never
// reached unless its unit is added here as well.
constexpr uint64_t kStopsBelow64InQuote = kStopsBelow64 | unitBits(u"\t\n\f\r ", 0);
constexpr uint64_t kStopsFrom64 = unitBits(u"[]", 64);

// Whether the scan steps pass over c with nothing to do.
bool passesInMarkup(char16_t c, bool inQuote) noexcept
{
    // Such units have no bit in either set, and shifting by their distance would exceed the 64
    // bits.
    if (c >= 128)
        return true;
    if (c >= 64)
        return !((kStopsFrom64 >> (c - 64)) & 1);
    return !(((inQuote ? kStopsBelow64InQuote : kStopsBelow64) >> c) & 1);
}

} // namespace

bool HtmlTokenizer::isQuotationChar(const char16_t *p) const noexcept
{
    const char16_t c = *p;
    // With Miva macros "&[" opens a string and "]" closes it, but "]" counts only while such a
    // string is open. This test comes first, so it also holds in places where ordinary quotation
    // marks are plain text.
    if (mode.mivaMacros &&
        ((c == u'[' && p > scan.scanLineStart && p[-1] == u'&') || (c == u']' && scan.quoteChar == u']')))
        return true;
    return isQuoteMark(c) && !scan.inComment && !scan.inCdata && !scan.inBlock && !scan.inAspBlock && !mode.rawText;
}

// Returns TokenReady with scanPos behind the markup, Restart with scanPos on a stray "<", or
// EndOfDocument. The flags for comment, CDATA section, block and declaration are not reset here,
// so they must already describe the markup being entered.
HtmlTokenizer::ScanOutcome HtmlTokenizer::scanMarkup(HtmlScanToken &tok)
{
    scan.tokenDone = scan.inQuote = scan.aspBlockInTag = scan.blockInTag = false;
    // The letter x stands for "no string open"; it can't be confused with a real closing unit,
    // since only marks and "]" are stored here otherwise.
    scan.quoteChar = u'x';
    scan.quoteStart = scan.quoteLineStart = nullptr;
    const bool recovery = option(optflag::kRecoverFromQuotes);
    for (;;) {
        // Runs of units that no step below reacts to are passed at once.
        while (passesInMarkup(*scan.scanPos, scan.inQuote))
            ++scan.scanPos;
        const char16_t c = *scan.scanPos;
        // 1. The end of the line.
        if (c == 0) {
            // On success scanPos is already in the new line, so the loop starts over without
            // stepping on.
            if (!continueMarkupOnNextLine(tok))
                return ScanOutcome::EndOfDocument;
            continue;
        }
        // 2. Quotation characters.
        if (isQuotationChar(scan.scanPos)) {
            // The other kind of mark inside a string is text, like the apostrophe in "it's".
            if (scan.quoteChar != c && scan.quoteChar != u'x') {
                ++scan.scanPos;
                continue;
            }
            scan.inQuote = !scan.inQuote;
            // A run of three or more equal marks is reported once and then counts as a single
            // mark. For four marks run is 4 and scanPos moves by 3, onto the last one.
            if (isQuoteMark(c) && scan.scanPos[1] == c && scan.scanPos[2] == c) {
                int32_t run = 3;
                while (scan.scanPos[run] == c)
                    ++run;
                postError(errnum::kStringThreeMoreQuoteCharactersFound, scan.scanPos, run);
                scan.scanPos += run - 1;
            }
            if (scan.inQuote) {
                if (c == u'[') {
                    // quoteChar holds the unit that will close the string, which for Miva differs
                    // from the one that opened it.
                    scan.quoteChar = u']';
                } else {
                    scan.quoteChar = c;
                    scan.quoteStart = scan.scanPos;
                    scan.quoteLineStart = scan.scanLineStart;
                }
                ++scan.scanPos;
                continue;
            }
            scan.quoteChar = u'x';
            scan.quoteStart = scan.quoteLineStart = nullptr;
            // Having closed a string, drops further marks that follow directly or after blanks, so
            // that they don't open a new string and swallow the rest of the tag. After "a"" > the
            // third mark is flagged and the scan goes on at ">". Declarations are exempt, since a
            // DOCTYPE may hold two quoted strings in a row.
            for (;;) {
                const char16_t *next = skipHtmlSpace(scan.scanPos + 1);
                scan.scanPos = next;
                if (!isQuoteMark(*next) || !recovery || scan.inDeclaration)
                    break;
                tok.flags |= HtmlScanToken::kStrayQuotes;
                postError(errnum::kPossibleExtraQuotationMarkMismatchedMissing, next, 1);
            }
            continue;
        }
        if (scan.inQuote) {
            // 3. Inside a quoted string: recovery from a missing closing quotation mark.
            if (cc::isHtmlSpace(c) && recovery) {
                const char16_t *report = nullptr;
                // Both look-aheads have to agree: an attribute seems to start after this blank,
                // and the value is of a kind that may be cut. The string is then treated as closed
                // here.
                if (attributeFollowsBlank(scan.scanPos + 1, report) && isValueQuoteEnd()) {
                    tok.flags |= HtmlScanToken::kQuotingTrouble;
                    postError(errnum::kMissingQuotationMarkDetectedNearIf, report ? report : scan.scanPos, 1);
                    scan.inQuote = false;
                    scan.quoteChar = u'x';
                    ++scan.scanPos;
                    continue;
                }
            } else if (c == u'>' && recovery) {
                const char16_t *report = nullptr;
                uint32_t extra = 0;
                if (findMissingQuoteRecovery(scan.scanLineStart, &report, &extra) && isValueQuoteEnd()) {
                    tok.flags |= HtmlScanToken::kQuotingTrouble;
                    postError(extra ? errnum::kPossibleExtraQuotationMarkMismatchedMissing
                                    : errnum::kMissingQuotationMarkDetectedNearIf,
                              report ? report : scan.scanPos, 1);
                    scan.inQuote = false;
                    scan.quoteChar = u'x';
                    // scanPos stays on ">", so the next round sees it outside quotes and ends the
                    // markup there.
                    continue;
                }
            }
        } else {
            scanMarkupOutsideQuotes(tok);
        }
        // 5. Closing delimiters and markup inside markup.
        if (!scanDelimiters())
            return ScanOutcome::Restart;
        // 6.
        ++scan.scanPos;
        // Tested only after the step forward, so that the next scan starts behind the closing ">".
        if (scan.tokenDone)
            return ScanOutcome::TokenReady;
    }
}

// Step 4: the ends of comments, CDATA sections and the markup itself.
void HtmlTokenizer::scanMarkupOutsideQuotes(HtmlScanToken &tok)
{
    const char16_t *p = scan.scanPos;
    switch (*p) {
    case u'-':
        if (scan.inComment && p[1] == u'-') {
            // Only the comment state ends here; the ">" itself is met in a later round and
            // finishes the token. Blanks between "--" and ">" are accepted.
            if (*skipHtmlSpace(p + 2) == u'>')
                scan.inComment = false;
        }
        break;
    case u']':
        if (scan.inCdata && startsWith(p, u"]]>")) {
            appendSpanWithLocation(tok.text, scan.markupStart, p - 1, scanTextLocation(p - 1));
            // Puts scanPos on the ">" of "]]>"; the loop then steps over it.
            scan.scanPos = p + 2;
            scan.inCdata = false;
            tok.kind = HtmlScanToken::kCData;
            scan.tokenDone = true;
        }
        break;
    case u'>':
        if (scan.inComment) {
            // Inside a comment ">" is mere text and earns at most a warning.
            if (!mode.rawText && host.commentWarningsOn())
                host.postScanWarning(warnnum::kFoundCharacterCommentCommentsBeginningMust, warningLocation(p));
        } else if (!scan.inCdata && !scan.inAspBlock && !scan.inBlock) {
            appendSpanWithLocation(tok.text, scan.markupStart, p - 1, scanTextLocation(p - 1));
            // A ">" within a CDATA section or a server-side block belongs to that content and must
            // not end the markup.
            scan.tokenDone = true;
        }
        break;
    default: break;
    }
}

// Keeps the location in a member so that the returned pointer stays valid after the call. The next
// call overwrites it, so a caller must not hold on to it.
LocationRecord *HtmlTokenizer::warningLocation(const char16_t *p)
{
    lastWarningLocation = scanMessageLocation(p);
    return &lastWarningLocation;
}

// Step 5; false when a stray "<" abandons the markup read so far.
bool HtmlTokenizer::scanDelimiters()
{
    const char16_t *p = scan.scanPos;
    switch (*p) {
    case u'#':
        // Comparing the first unit is a cheap filter before the whole closing text is compared.
        if (scan.inBlock && scan.blockEndChar == u'#' && startsWith(p, scan.blockEndText)) {
            scan.blockEndChar = 0;
            scan.inBlock = false;
        }
        return true;
    case u'-':
    case u'?':
        if (scan.inBlock && scan.blockEndChar == *p && startsWith(p, scan.blockEndText)) {
            scan.blockEndChar = 0;
            scan.inBlock = false;
            if (scan.blockInTag) {
                scan.blockInTag = false;
                // A block inside a tag ends together with its ">", which must not close the
                // surrounding tag: for "-->" scanPos moves by 2 and the loop adds 1. If the block
                // is itself the markup, the ">" is left for step 4.
                scan.scanPos += std::char_traits<char16_t>::length(scan.blockEndText) - 1;
            }
        }
        return true;
    case u'%':
        // The same distinction as for other blocks: ">" is passed over only if the block stands
        // inside a tag.
        if (scan.inAspBlock && p[1] == u'>' && option(optflag::kIgnoreTextInPercents)) {
            scan.inAspBlock = false;
            if (scan.aspBlockInTag) {
                scan.aspBlockInTag = false;
                ++scan.scanPos;
            }
        }
        return true;
    case u'<': break;
    default: return true;
    }
    if (scan.inComment) {
        if (!mode.rawText && host.commentWarningsOn())
            host.postScanWarning(warnnum::kFoundCharacterCommentIfIndicatesStart, warningLocation(p));
        return true;
    }
    if (scan.inAspBlock || scan.inBlock || scan.inCdata)
        return true;
    if (p[1] == u'%' && option(optflag::kIgnoreTextInPercents)) {
        if (isNotHexEscape()) {
            scan.inAspBlock = scan.aspBlockInTag = scan.serverCodeInTag = true;
            // Passes the "%" too; otherwise "<%>" would look like the start and end of a block at
            // once.
            ++scan.scanPos;
        }
        return true;
    }
    if (p[1] == u'?') {
        host.notePhpCode(p + 2);
        openBlock(u"?>");
        scan.blockInTag = scan.serverCodeInTag = true;
        // Passes the "?" so that it can't be read as the start of the closing "?>".
        ++scan.scanPos;
        return true;
    }
    if (startsWith(p, u"<!--#")) {
        openBlock(u"-->");
        scan.blockInTag = scan.serverCodeInTag = true;
        // Together with the loop's own step this passes all five units of "<!--#".
        scan.scanPos += 4;
        return true;
    }
    // Server-side code may start inside a quoted value, which is why this test follows those
    // above; any other "<" there is text.
    if (scan.inQuote)
        return true;
    if (!mode.rawText)
        postError(errnum::kFoundCharacterWhileLookingEndTag, p, 1);
    return false;
}

// Saves the rest of the line before fetchLine moves the scan to another one. Complaints about an
// unclosed string come first, while the scan still stands in the line they refer to. Returns false
// once there is no further line.
bool HtmlTokenizer::continueMarkupOnNextLine(HtmlScanToken &tok)
{
    const char16_t *end = scan.scanPos;
    if (scan.inQuote && !option(optflag::kMultiLineQuotes) && !mode.rawText) {
        if (mode.mivaMacros && scan.quoteChar == u']')
            postError(errnum::kReachedEndLineBeforeEndMiva, nullptr, 1);
        else if (!quotedValueIsDataUrl() && !quotedValueIsTitle())
            host.postScanMessage(msgnum::kQuotedStringSpansMoreThanOne, scanLineLocation());
    }
    tok.text.appendWithLocation(scan.markupStart, end - 1, scanTextLocation(scan.markupStart));
    if (!fetchLine()) {
        reportMarkupAtDocumentEnd();
        return false;
    }
    // The blank stands for the line break, so that a tag name and an attribute on the next line
    // don't run together. The call names the base class's version, which takes no location.
    tok.text.StrStoreW::appendChar(u' ');
    // The next span has to begin in the new line, as the old one is already stored.
    scan.markupStart = scan.scanPos;
    return true;
}

// A data: URL is often long enough to be wrapped on purpose, so its line breaks aren't reported.
// Blanks before the scheme and its letter case don't matter.
bool HtmlTokenizer::quotedValueIsDataUrl() const
{
    if (!scan.quoteStart)
        return false;
    return startsWithNoCase(skipHtmlSpace(scan.quoteStart + 1), u"data:");
}

// A "title" shows a line break of its value as one: a newline there is meant, not a lost quote.
bool HtmlTokenizer::quotedValueIsTitle() const
{
    if (!scan.quoteStart || !scan.quoteLineStart)
        return false;
    // Looks back over at most a few spaces around "=" and the name: the cost per line stays bounded.
    constexpr ptrdiff_t kLookBack = 64;
    // The lower bound is 64 units before the mark or the line start, whichever is nearer: 36 for a
    // mark at 100, 0 for one at 20.
    const char16_t *floor = scan.quoteStart - std::min(scan.quoteStart - scan.quoteLineStart, kLookBack);
    const char16_t *p = scan.quoteStart;
    while (p > floor && cc::isHtmlSpace(p[-1]))
        --p;
    if (p == floor || p[-1] != u'=')
        return false;
    --p;
    while (p > floor && cc::isHtmlSpace(p[-1]))
        --p;
    const char16_t *nameEnd = p;
    while (p > floor && !cc::isHtmlSpace(p[-1]) && p[-1] != u'"' && p[-1] != u'\'' && p[-1] != u'<')
        --p;
    // The name ran into the look-back limit and may be cut off, so its visible end can't be
    // trusted to be the whole name.
    if (p == floor && floor != scan.quoteLineStart)
        return false;
    // The complete name is compared, so data-title does not pass for title.
    return cc::equalsNoCase(std::u16string_view(p, static_cast<size_t>(nameEnd - p)), u"title");
}

// Reports the one state that best explains the unfinished markup. An open string is tested first
// because it can lie inside other markup and hide its end.
void HtmlTokenizer::reportMarkupAtDocumentEnd()
{
    scan.scanLine = nullptr;
    if (mode.rawText)
        return;
    if (scan.inQuote) {
        postError(errnum::kReachedEndDocumentBeforeEndQuotation, nullptr, 1);
    } else if (scan.inCdata) {
        postError(errnum::kReachedEndDocumentBeforeEndCdata, nullptr, 1);
    } else if (scan.inBlock && scan.blockEndChar == u'?') {
        // Only the line is known here, namely the last one; -1 marks the values that are not
        // available.
        const LocationRecord location{-1, lines ? lines->getLineCount() : -1, -1};
        const StrStoreW text(u"Reached the end of the document before the closing tag ('?>') for a PHP block. This is "
                             u"OK and can even be good practice in order to avoid unwanted whitespace at the end of "
                             u"files.");
        host.postScanText(2012011300, text, location);
    } else {
        // What remains is an ordinary tag, a comment or another kind of block.
        postError(errnum::kReachedEndDocumentBeforeEnding, nullptr, 1);
    }
}

} // namespace vtl
