/*
 * Tests and small scanners for the form of attribute values, comments, lists, numbers and colours.
 * They keep no state between calls; most work on views into the caller's text and copy it where a
 * terminated string or a normalised key is needed. White space comes in two classes, cc::isSpace
 * and the narrower cc::isHtmlSpace, and each function's choice is part of its result. Number and
 * colour syntax is left to the shared readers, with checks here that nothing remains unread.
 */
#include "validators/TextForms.h"

#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "core/ValueNumbers.h"
#include "validators/ValueHelpers.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace vtl {

namespace {

// Returns text.size() when nothing but space is left, which is still a legal start for substr.
size_t skipHtmlSpace(std::u16string_view text, size_t i) noexcept
{
    while (i < text.size() && cc::isHtmlSpace(text[i]))
        ++i;
    return i;
}

// Returns a narrower view of the same characters, so the result lives no longer than the caller's
// text.
std::u16string_view trimSpace(std::u16string_view text) noexcept
{
    while (!text.empty() && cc::isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && cc::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The text without white space at its end and then without one trailing "--"; whether "--" went.
bool dropTrailingHyphens(std::u16string_view &text) noexcept
{
    while (!text.empty() && cc::isSpace(text.back()))
        text.remove_suffix(1);
    if (!text.ends_with(u"--"))
        return false;
    text.remove_suffix(2);
    return true;
}

// White space runs become one space, none at either end.
std::u16string collapsedEntry(std::u16string_view piece)
{
    // A space is held back until another character follows, so a run gives one space: " a \t b "
    // becomes "a b".
    std::u16string out;
    bool space = false;
    for (const char16_t c : trimSpace(piece)) {
        if (cc::isSpace(c)) {
            space = true;
            continue;
        }
        if (space)
            out += u' ';
        space = false;
        out += c;
    }
    return out;
}

} // namespace

bool endsWithComma(std::u16string_view text) noexcept
{
    while (!text.empty() && cc::isHtmlSpace(text.back()))
        text.remove_suffix(1);
    return !text.empty() && text.back() == u',';
}

bool isOnlyWhiteSpace(std::u16string_view text) noexcept
{
    if (text.empty())
        return false;
    for (const char16_t c : text)
        if (!cc::isSpace(c))
            return false;
    return true;
}

bool isBlankWithNoBreakSpaces(std::u16string_view text) noexcept
{
    for (const char16_t c : text)
        if (!cc::isSpace(c) && c != 0x00A0)
            return false;
    return true;
}

bool hasLineBreak(std::u16string_view text) noexcept
{
    return text.find_first_of(u"\n\r") != std::u16string_view::npos;
}

// Steps over the first word and the space behind it; anything still left must begin a second word,
// so " a " gives false.
bool hasTwoOrMoreWords(std::u16string_view text) noexcept
{
    size_t i = skipHtmlSpace(text, 0);
    while (i < text.size() && !cc::isHtmlSpace(text[i]))
        ++i;
    return skipHtmlSpace(text, i) < text.size();
}

bool isSingleHtmlWord(std::u16string_view text) noexcept
{
    if (text.empty())
        return false;
    for (const char16_t c : text)
        if (cc::isHtmlSpace(c))
            return false;
    return true;
}

bool isLetterWord(std::u16string_view text) noexcept
{
    if (text.empty() || !cc::isLetter(text[0]))
        return false;
    for (const char16_t c : text.substr(1))
        if (!cc::isLetter(c) && !cc::isDigit(c) && c != u'-' && c != u'_')
            return false;
    return true;
}

// The sizes 2 to 16 include the "@" itself.
bool isAtHandle(std::u16string_view text) noexcept
{
    if (text.size() < 2 || text.size() > 16 || text[0] != u'@')
        return false;
    for (const char16_t c : text.substr(1))
        if (!cc::isAlnum(c) && c != u'_')
            return false;
    return true;
}

bool isAsciiDigits(std::u16string_view text) noexcept
{
    if (text.empty())
        return false;
    for (const char16_t c : text)
        if (!cc::isAsciiDigit(c))
            return false;
    return true;
}

// A plain search that also matches inside strings and comments of a script. The first search
// changes no result, since both call texts contain "document."; it turns other texts away after
// one pass.
bool callsDocumentWrite(std::u16string_view text) noexcept
{
    constexpr auto npos = std::u16string_view::npos;
    return text.find(u"document.") != npos &&
           (text.find(u"document.write(") != npos || text.find(u"document.writeln(") != npos);
}

bool isHtmlContentTypeWithCharset(std::u16string_view text) noexcept
{
    constexpr std::u16string_view kType = u"text/html;";
    constexpr std::u16string_view kCharset = u"charset=";
    if (!cc::startsWithNoCase(text, kType))
        return false;
    // The prefix test guarantees the text is at least as long as kType, so the substr stays in
    // range.
    const std::u16string_view rest = text.substr(skipHtmlSpace(text, kType.size()));
    return cc::startsWithNoCase(rest, kCharset) && rest.size() > kCharset.size();
}

// Takes the closing "--" off before the opening "!--". For "!-- a -- b --" the body becomes " a --
// b " and gives true; for "!----" nothing is left and the result is false.
bool commentHasInnerHyphens(std::u16string_view comment)
{
    std::u16string_view body = trimSpace(comment);
    dropTrailingHyphens(body);
    if (body.starts_with(u"!--#"))
        return false;
    if (body.starts_with(u"!--"))
        body.remove_prefix(3);
    return body.find(u"--") != std::u16string_view::npos;
}

// Unlike commentHasInnerHyphens, nothing is dropped at the end, so a closing "--" is found too.
// Positions count from the start of the whole comment: "!-- a --- b" gives start 6 and length 3.
// On false, start and length keep their old values.
bool findCommentHyphenRun(std::u16string_view comment, size_t &start, size_t &length) noexcept
{
    size_t i = 0;
    while (i < comment.size() && cc::isSpace(comment[i]))
        ++i;
    // Stepping over the opening keeps its own "--" from being found as the run.
    if (comment.substr(i).starts_with(u"!--"))
        i += 3;
    const size_t found = comment.find(u"--", i);
    if (found == std::u16string_view::npos)
        return false;
    size_t end = found + 2;
    while (end < comment.size() && comment[end] == u'-')
        ++end;
    start = found;
    length = end - found;
    return true;
}

// The last character must be HTML white space; the helper then strips it and tells whether "--"
// stood before it. It shortens the local copy of the view, not the caller's.
bool commentEndsWithHyphensAndSpace(std::u16string_view comment)
{
    if (comment.empty() || !cc::isHtmlSpace(comment.back()))
        return false;
    return dropTrailingHyphens(comment);
}

// Splits at commas and counts each entry under its folded key. For "A, b,a , A" the entry "a" is
// listed at its second occurrence and counted on to three, giving `"a" (3x)`. The result is true
// for any text that is not blank, even with no repeats.
bool findListRepeats(std::u16string_view text, ListRepeats &out)
{
    out = ListRepeats();
    // Without this, a blank text would pass on as a list with one empty entry.
    text.remove_prefix(skipHtmlSpace(text, 0));
    if (text.empty())
        return false;
    struct Seen {
        int32_t count = 0;
        int32_t repeatIndex = -1;
    };
    // Keyed by the entry with ASCII letters folded, so that a long list costs no more per entry.
    std::unordered_map<std::u16string, Seen> seen;
    // Pointers to the map's records stay good while it grows, because an unordered_map does not
    // move its elements on rehashing.
    std::vector<std::pair<std::u16string, const Seen *>> repeats;
    size_t begin = 0;
    for (;;) {
        const size_t comma = text.find(u',', begin);
        const std::u16string entry = collapsedEntry(
            text.substr(begin, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - begin));
        // Every comma yields a piece on each side, so "a,,b," has two empty entries, the last one
        // after the final comma.
        if (entry.empty()) {
            ++out.empty;
        } else {
            Seen &record = seen[cc::asciiLowered(entry)];
            // Testing for exactly 2 lists an entry once, however often it comes again.
            if (++record.count == 2) {
                record.repeatIndex = static_cast<int32_t>(repeats.size());
                repeats.emplace_back(entry, &record);
            }
        }
        if (comma == std::u16string_view::npos)
            break;
        begin = comma + 1;
    }
    out.repeated = static_cast<int32_t>(repeats.size());
    // Written after the loop because the counts keep rising until the last entry has been read.
    for (const auto &[entry, record] : repeats) {
        if (out.text.isNotEmpty())
            out.text << u", ";
        out.text << u"\"" << entry << u"\" (" << record->count << u"x)";
    }
    return true;
}

// quote holds the mark that opened the run, or 0 outside one. The other mark is plain text inside
// a run, so "it's" in double quotes is closed; a backslash outside a run has no effect.
bool hasUnterminatedQuote(std::u16string_view text) noexcept
{
    char16_t quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (!quote) {
            if (c == u'\'' || c == u'"')
                quote = c;
        } else if (c == u'\\') {
            if (i + 1 < text.size())
                ++i;
        } else if (c == quote) {
            quote = 0;
        }
    }
    return quote != 0;
}

// Steps over U+0020 only, not other white space. The name ends at the first character that is no
// letter or digit, so "a.b(" fails at the point, while " go1 (" gives "go1".
bool findLeadingCall(std::u16string_view text, std::u16string_view &name) noexcept
{
    size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i >= text.size() || !cc::isLetter(text[i]))
        return false;
    const size_t first = i;
    while (i < text.size() && (cc::isLetter(text[i]) || cc::isDigit(text[i])))
        ++i;
    const size_t last = i;
    while (i < text.size() && text[i] == u' ')
        ++i;
    if (i >= text.size() || text[i] != u'(')
        return false;
    name = text.substr(first, last - first);
    return true;
}

// Digits are the only number characters passed, so "1.5em" stops at the point and gives false.
// What follows the two letters is not looked at: "12PX;" sets unit to "PX", in the spelling met.
bool findCssLengthUnit(std::u16string_view text, std::u16string_view &unit) noexcept
{
    static constexpr std::u16string_view kUnits[] = {u"em", u"ex", u"px", u"in", u"cm", u"mm", u"pt", u"pc"};
    size_t i = 0;
    while (i < text.size() && cc::isSpace(text[i]))
        ++i;
    while (i < text.size() && cc::isDigit(text[i]))
        ++i;
    while (i < text.size() && cc::isSpace(text[i]))
        ++i;
    if (i + 1 >= text.size() || !cc::isLetter(text[i]))
        return false;
    const std::u16string_view pair = text.substr(i, 2);
    for (const std::u16string_view known : kUnits)
        if (cc::equalsNoCase(pair, known)) {
            unit = pair;
            return true;
        }
    return false;
}

bool isWholePercentage(std::u16string_view text)
{
    // The reader takes a pointer to terminated text, which a view does not promise, hence the
    // copy.
    const StrStoreW trimmed(trimSpace(text));
    return isPercentageText(trimmed.getString(), nullptr, 0);
}

// Each piece is judged by its last character: in "50%,2*,*" the first goes to the percentage
// reader, the second needs digits before "*", and the third may have none. Pieces are not trimmed,
// so " *" fails because a space is no digit.
bool isMultiLengthList(std::u16string_view text)
{
    size_t begin = 0;
    for (;;) {
        const size_t comma = text.find(u',', begin);
        const std::u16string_view piece =
            text.substr(begin, comma == std::u16string_view::npos ? std::u16string_view::npos : comma - begin);
        // Refuses a minus sign before any reader sees the piece, whichever form it ends in.
        if (piece.starts_with(u'-'))
            return false;
        const StrStoreW copy(piece);
        bool valid;
        if (piece.ends_with(u'*')) {
            const std::u16string_view digits = piece.substr(0, piece.size() - 1);
            valid = digits.empty() || isAsciiDigits(digits);
        } else if (piece.ends_with(u'%')) {
            valid = isPercentageText(copy.getString(), nullptr, 0);
        } else {
            int32_t value = 0;
            valid = parseHtmlNonNegativeInteger(&value, copy.getString(), nullptr, nullptr);
        }
        if (!valid)
            return false;
        if (comma == std::u16string_view::npos)
            return true;
        begin = comma + 1;
    }
}

// The reader may stop early, so its end pointer must stand on the terminator for the text to
// count.
bool isDecimalNumber(const char16_t *text)
{
    const char16_t *end = nullptr;
    return text && parseNumberAsDouble(nullptr, text, 0, &end) && end && !*end;
}

int32_t countNumberList(const char16_t *text)
{
    // The list reader moves this copy; any text left behind it turns the count into 0.
    const char16_t *cursor = text;
    const int32_t count = parseNumberList(cursor);
    return cursor && !*cursor ? count : 0;
}

// One allowed form that fits is enough. The kRgbFunction and kCssColour bits are not looked at
// here, so forms with just those set give false.
bool isColourInForms(const char16_t *text, int32_t forms)
{
    if (!text)
        return false;
    // "#" required, digits only (no letter o for a zero), nothing after them: six, or three or six.
    constexpr uint32_t kSix = 0x20B;
    constexpr uint32_t kThreeOrSix = 0x283;
    if ((forms & colourform::kSixDigits) && isHexDigitString(text, nullptr, nullptr, kSix))
        return true;
    if ((forms & colourform::kThreeOrSixDigits) && isHexDigitString(text, nullptr, nullptr, kThreeOrSix))
        return true;
    return (forms & colourform::kColourName) && isColorTableName(text);
}

} // namespace vtl
