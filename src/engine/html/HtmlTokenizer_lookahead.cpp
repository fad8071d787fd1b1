// Look-aheads of the HTML tokenizer: where a reference starts, whether a quotation mark may be
// taken as missing, and whether "<%" inside a tag opens a block. Searches remember how far they
// went, so that a long line of blanks, ">" or quotation marks is walked a bounded number of times.
#include "engine/html/HtmlTokenizer.h"

#include "core/CharClass.h"
#include "engine/html/HtmlScanText.h"

namespace vtl {

using scantext::isQuoteMark;

namespace {

// Judges from the text around scan.scanPos whether a quoted value has lost its closing mark. At a
// blank, attributeFollowsBlank asks looksLikeAttributeStart whether an attribute begins there; at
// ">", findMissingQuoteRecovery asks whether a configured tag comes next; isValueQuoteEnd can
// still refuse for values such as event handlers. They share scan.memo, whose entries are keyed by
// addresses in the line, so the quote state has to be set before they are called. A position to
// report goes out through a pointer, which is null when no better place than the current one was
// found.
bool isNameChar(char16_t c) noexcept
{
    return c == u':' || cc::isLetter(c);
}

} // namespace

bool HtmlTokenizer::isReferenceStartChar(const char16_t *afterAmpersand) const
{
    // Only a blank or tab right after "&" can rule out a reference, and only while
    // exactCaseNames() is false; the 0 at the end of the line counts as a start.
    if (*afterAmpersand != u' ' && *afterAmpersand != u'\t')
        return true;
    return exactCaseNames();
}

bool HtmlTokenizer::isNotHexEscape() const
{
    if (mode.httpHeaderLines)
        return false;
    if (!scan.inQuote)
        return true;
    // Inside quotes "<%" may be a stray "<" before a percent escape: in "<%3Cb" the units 3 and C
    // are hex digits, so no block opens. Testing p[1] and p[2] for 0 first keeps p[3] within the
    // line.
    const char16_t *p = scan.scanPos;
    return !(p[1] && p[2] && cc::isHexDigit(p[2]) && cc::isHexDigit(p[3]));
}

void HtmlTokenizer::enterQuotedValue(const char16_t *lineStart, const char16_t *quote, const char16_t *at)
{
    scan.scanLineStart = scan.quoteLineStart = lineStart;
    scan.quoteStart = quote;
    scan.quoteChar = *quote;
    scan.inQuote = true;
    scan.scanPos = at;
    // The remembered searches are keyed by addresses, so entries left from another text could
    // match this one by chance.
    scan.memo = {};
}

// Tells whether a missing closing mark may be assumed at scanPos. It also answers true when no
// quoted value is on record, since nothing then speaks against it.
bool HtmlTokenizer::isValueQuoteEnd()
{
    const char16_t *quote = scan.quoteStart;
    if (!scan.inQuote || !quote || !scan.quoteLineStart)
        return true;
    auto &memo = scan.memo;
    if (memo.valueQuote != quote) {
        // Both facts belong to the opening quotation mark: work them out once per value.
        memo.valueQuote = quote;
        memo.valueOnHandler = false;
        // Walks backwards from the opening mark over blanks, "=", blanks and the name: for onclick
        // = "..." it ends on the "o" of onclick. The line start is the lower bound throughout.
        const char16_t *lower = scan.quoteLineStart;
        const char16_t *p = quote;
        while (p > lower && cc::isHtmlSpace(p[-1]))
            --p;
        if (p > lower && p[-1] == u'=') {
            --p;
            while (p > lower && cc::isHtmlSpace(p[-1]))
                --p;
            const char16_t *nameEnd = p;
            while (p > lower && !cc::isHtmlSpace(p[-1]) && !isQuoteMark(p[-1]) && p[-1] != u'<')
                --p;
            memo.valueOnHandler = nameEnd - p >= 2 && cc::toLower(p[0]) == u'o' && cc::toLower(p[1]) == u'n';
        }
        memo.valueHasSsi = false;
        // Runs to the end of the line, not of the value, because the end of the value is what is
        // in doubt. The comparisons stop at the first mismatch, so none reads past the final 0.
        for (const char16_t *s = quote; *s; ++s)
            if (s[0] == u'<' && s[1] == u'!' && s[2] == u'-' && s[3] == u'-' && s[4] == u'#') {
                memo.valueHasSsi = true;
                break;
            }
    }
    // Script text holds ">" and blanks before name="..." as a matter of course, as in onclick="if
    // (a > b) f()", so an event handler is never cut short.
    if (memo.valueOnHandler)
        return false;
    if (!memo.valueHasSsi)
        return true;
    // In a line with "<!--#" a ">" preceded by "--" closes the server-side include and says
    // nothing about the quotation mark.
    const char16_t *p = scan.scanPos;
    if (!p || p - scan.scanLineStart < 2)
        return false;
    return !(p[-2] == u'-' && p[-1] == u'-');
}

// Finds the last "=" in the range from lower to from, both included; from must not lie before
// lower. If an earlier search with the same lower ended at or before from, only the units after it
// are walked. With "=" found at 4 by a search from 10, a search from 15 looks at 15 down to 11 and
// then returns 4.
const char16_t *HtmlTokenizer::findEqualsBefore(const char16_t *from, const char16_t *lower)
{
    auto &memo = scan.memo;
    const char16_t *stop = lower;
    const bool extends = memo.equalsLower == lower && memo.equalsFrom && memo.equalsFrom <= from;
    if (extends)
        stop = memo.equalsFrom;
    const char16_t *found = nullptr;
    for (const char16_t *p = from; p > stop; --p)
        if (*p == u'=') {
            found = p;
            break;
        }
    // The loop stops short of its lower bound. An extended search has covered that unit already,
    // but a fresh one still has to test lower itself.
    if (!found && !extends && *lower == u'=')
        found = lower;
    else if (!found && extends)
        found = memo.equalsFound;
    memo.equalsLower = lower;
    memo.equalsFrom = from;
    memo.equalsFound = found;
    return found;
}

// Takes the address of "<" and accepts an opening or closing tag whose name the host knows,
// "<?php" in any case, or the start of a comment.
bool HtmlTokenizer::isConfiguredTagAt(const char16_t *lt)
{
    const char16_t *p = lt + 1;
    if (*p == u'/')
        ++p;
    if (cc::isLetter(*p)) {
        const char16_t *name = p;
        while (*p && (cc::isLetter(*p) || cc::isAsciiDigit(*p) || *p == u':'))
            ++p;
        // The name has to end at a blank, ">" or the end of the line, so that "<b" is not
        // recognized within "<b.c".
        if (*p && !cc::isHtmlSpace(*p) && *p != u'>')
            return false;
        return host.isConfiguredTag(std::u16string_view(name, static_cast<size_t>(p - name)));
    }
    if (p[0] == u'?')
        return (p[1] == u'p' || p[1] == u'P') && (p[2] == u'h' || p[2] == u'H') && (p[3] == u'p' || p[3] == u'P');
    return p[0] == u'!' && p[1] == u'-';
}

// Called with scanPos on a ">" inside a quoted value. The answer is true if a configured tag
// follows before the next quoteChar, because the value has then probably run past its tag.
bool HtmlTokenizer::findMissingQuoteRecovery(const char16_t *valueStart, const char16_t **outPos, uint32_t *outFlag)
{
    if (outPos)
        *outPos = nullptr;
    if (outFlag)
        *outFlag = 0;
    const char16_t *at = scan.scanPos;
    // The search begins two units on, which would be beyond the final 0 if ">" were the last unit
    // of the line.
    if (!at || !at[0] || !at[1])
        return false;
    auto &memo = scan.memo;
    // The first "<" or open quotation mark after a position is the same for every position
    // before it: one search serves all the ">" of a value.
    if (memo.tagSearchQuote != scan.quoteStart || !memo.tagSearchStop || at + 2 > memo.tagSearchStop) {
        const char16_t *p = at + 2;
        while (*p && *p != u'<' && *p != scan.quoteChar)
            ++p;
        memo.tagSearchQuote = scan.quoteStart;
        memo.tagSearchStop = p;
        memo.tagSearchAnswer = *p == u'<' && isConfiguredTagAt(p);
    }
    if (!memo.tagSearchAnswer)
        return false;
    if (!valueStart || !outPos)
        return true;
    // From here only the place to report is sought; the answer stays true whatever is found. A
    // quotation mark just before ">" hints that this mark is one too many or that its partner is
    // missing.
    const char16_t *p = at - 1;
    while (p > valueStart && cc::isHtmlSpace(*p))
        --p;
    if (p < valueStart || !isQuoteMark(*p))
        return true;
    const char16_t *equals = p > valueStart ? findEqualsBefore(p - 1, valueStart) : nullptr;
    if (!equals)
        return true;
    // In a=x"> the value does not start with a mark, so the report points at x, where the opening
    // mark is missing.
    if (equals[1] != scan.quoteChar) {
        *outPos = equals + 1;
        return true;
    }
    // In a="x"b"> the value does start with one, so the report goes to the next mark, the one
    // after x, and flag 1 tells the caller to speak of an extra mark.
    if (outFlag) {
        const char16_t *from = equals + 1;
        if (memo.closeFrom != from) {
            memo.closeFrom = from;
            memo.closeFound = nullptr;
            for (const char16_t *s = from + 1; *s; ++s)
                if (*s == scan.quoteChar) {
                    memo.closeFound = s;
                    break;
                }
        }
        if (memo.closeFound) {
            *outPos = memo.closeFound;
            *outFlag |= 1;
        }
    }
    return true;
}

// Accepts name="..., name=50% or name=word after optional blanks, provided the host knows the
// attribute and, if unquoted, the word. Testing the shape first spares host lookups for ordinary
// prose.
bool HtmlTokenizer::looksLikeAttributeStart(const char16_t *p, const char16_t *lower, const char16_t **outPos)
{
    if (outPos)
        *outPos = nullptr;
    const char16_t *start = p;
    while (cc::isHtmlSpace(*p))
        ++p;
    const char16_t *name = p;
    if (!cc::isLetter(*p))
        return false;
    while (isNameChar(*p))
        ++p;
    const char16_t *nameEnd = p;
    if (*p != u'=')
        return false;
    ++p;
    bool quoted = false;
    if (isQuoteMark(*p)) {
        quoted = true;
    } else if (cc::isAsciiDigit(*p)) {
        while (cc::isAsciiDigit(*p))
            ++p;
        if (*p == u'%')
            ++p;
        // A number must be the whole value: width=50% passes, width=50px does not.
        if (*p && !cc::isHtmlSpace(*p) && *p != u'>')
            return false;
    } else {
        const char16_t *value = p;
        while (cc::isLetter(*p))
            ++p;
        if (p == value || !host.isConfiguredValueWord(std::u16string_view(value, static_cast<size_t>(p - value))))
            return false;
    }
    if (!host.isConfiguredAttribute(std::u16string_view(name, static_cast<size_t>(nameEnd - name))))
        return false;
    if (quoted && lower && outPos) {
        const char16_t *q = start - 1;
        while (q > lower && cc::isHtmlSpace(*q))
            --q;
        // A mark at lower itself is not considered, as that can be the opening mark of the value.
        // In "x=1' id="b" the mark after 1 qualifies, and the report points at that 1, behind the
        // last "=".
        if (q >= lower && isQuoteMark(*q) && q > lower) {
            if (const char16_t *equals = findEqualsBefore(q - 1, lower))
                *outPos = equals + 1;
        }
    }
    return true;
}

// The scan stops at each blank of a quoted value, so without the remembered run a long row of
// blanks would be skipped again from every one of them. The end of the run is included because the
// last blank asks from there.
bool HtmlTokenizer::attributeFollowsBlank(const char16_t *afterBlank, const char16_t *&report)
{
    auto &memo = scan.memo;
    // Every position of one blank run skips to the same text: ask once per run and value.
    const bool known = memo.blankRunQuote == scan.quoteStart && memo.blankRunStart &&
                       afterBlank >= memo.blankRunStart && afterBlank <= memo.blankRunEnd;
    if (!known) {
        const char16_t *end = afterBlank;
        while (cc::isHtmlSpace(*end))
            ++end;
        memo.blankRunQuote = scan.quoteStart;
        memo.blankRunStart = afterBlank;
        memo.blankRunEnd = end;
        const char16_t *lower =
            scan.quoteStart && scan.quoteLineStart == scan.scanLineStart ? scan.quoteStart : scan.scanLineStart;
        memo.blankRunAnswer = looksLikeAttributeStart(afterBlank, lower, &memo.blankRunReport);
    }
    report = memo.blankRunReport;
    return memo.blankRunAnswer;
}

} // namespace vtl
