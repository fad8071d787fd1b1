// The lexer: the next token of a CSS text in the mode the caller's grammar asks for, and the
// readers beside it (quoted strings, comments, combinators, numbers, escapes).
#include "css/lexer/StyleLexer.h"
#include "css/checks/PropertyChecks.h"
#include "css/syntax/StyleFunctionCheck.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/syntax/CssCharTables.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/StyleCheckHost.h"
#include "language/VariableArray.h"
#include "messages/MessageCategories.h"
#include "messages/generated/CatalogueNumbers.h"
#include "validators/CssEscapes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace vtl {

namespace {

using csschar::isQuote;
using csschar::isSpace;

// The CSS delimiters: every other character is part of a word.
constexpr csschar::CharTable kDelimiters = csschar::makeTable(u"\t\n\f\r \"'#$()*+,./:;<=>[\\]^{|}~");
// The main scan's inner loop runs on until this is true and looks for the terminating null only
// afterwards, so 0 has to count as a delimiter too. '@' and '&' are not in the table; the scan
// stops at them by switches of its own.
constexpr bool isDelimiter(char16_t c) noexcept
{
    return csschar::inTable(kDelimiters, c);
}
constexpr bool isOperatorChar(char16_t c) noexcept
{
    return c == u'$' || c == u'*' || c == u'=' || c == u'^' || c == u'|' || c == u'~';
}

// The modes that judge the delimiters themselves; without any of them the token is a value.
constexpr uint32_t kNamedModes = lexmode::kSelector | lexmode::kListItem | lexmode::kTypeSelector |
                                 lexmode::kClassName | lexmode::kIdName | lexmode::kAttributeName |
                                 lexmode::kAttributeValue | lexmode::kPseudoName | lexmode::kCommaList |
                                 lexmode::kAtRulePrelude | lexmode::kNumberPart | lexmode::kMediaFeature;

// kTake keeps the character in the token, kEnd ends the token before it, kEscape hands it to
// checkEscapeAt(), and kValue leaves it to the value-mode rules at the end of the scan.
enum class DelimiterStep { kTake, kEnd, kEscape, kValue };

// How the first named mode that is set takes the delimiter at q; kValue: none is set.
DelimiterStep judgeDelimiter(uint32_t mode, const char16_t *q, int32_t parentheses)
{
    using namespace lexmode;
    using enum DelimiterStep;
    const char16_t d = *q;
    auto endsAt = [](bool ends) { return ends ? kEnd : kTake; };
    // The order of these tests is a precedence: when several mode bits are set, the first match
    // decides. With the cursor after the first dot of ".a.b", the token is "a" and the scan stops
    // at the second dot. A delimiter not listed becomes part of the name.
    if (mode & (kClassName | kIdName))
        return d == u'\\' ? kEscape : endsAt(d == u'#' || d == u'.' || d == u':' || d == u'[' || d == u'&');
    // Inside the argument each delimiter that gets this far is taken, so the '.' in ":not(.a)"
    // does not end the name.
    if (mode & kPseudoName) {
        if (parentheses > 0)
            return kTake;
        return d == u'\\'
                   ? kEscape
                   : endsAt(d == u'[' || d == u'{' || d == u'}' || d == u'#' || d == u'.' || d == u':' || d == u'&');
    }
    // A '|' ends the name only as part of "|=": "svg|href" stays whole, while "lang|=en" ends
    // after "lang".
    if (mode & kAttributeName)
        return d == u'\\' ? kEscape
                          : endsAt(d == u']' || d == u'^' || d == u'~' || d == u'$' || d == u'=' ||
                                   (d == u'|' && q[1] == u'='));
    if (mode & kAttributeValue)
        return endsAt(d == u']');
    if (mode & kAtRulePrelude)
        return endsAt(d == u';' || d == u'{' || d == u'}');
    if (mode & kNumberPart)
        return endsAt(d != u'.');
    // The ':' is not among the ends, so "min-width: 600px" is read in one piece up to the ')'. The
    // comparison signs end the token only when the caller sets kComparison.
    if (mode & kMediaFeature)
        return endsAt(d == u')' || d == u';' || ((mode & kComparison) && (d == u'<' || d == u'=' || d == u'>')));
    if (mode & kCommaList)
        return endsAt(d == u',');
    // A '.' ends the type name only if an identifier can start after it; otherwise it stays in the
    // token.
    if (mode & kTypeSelector)
        return d == u'\\' ? kEscape
                          : endsAt((d == u'.' && StyleTokenW::startsIdentifierWithEscapes(q + 1)) || d == u'[' ||
                                   d == u':' || d == u'#' || d == u'&');
    return kValue;
}

} // namespace

// Skips blanks and comments, tries the special forms (operator, quoted string), then scans to the
// delimiter that ends a token in this mode. On false the token is empty and the cursor is back at
// its entry position. True can also come with an empty token, when the ending delimiter stands
// first, as a ',' does for a list item; the cursor then rests on that delimiter, and a caller that
// loops must step over it itself.
bool StyleLexer::nextValueToken(StyleTokenW &token, StrStoreEx &source, uint32_t *result, uint32_t mode)
{
    using namespace lexmode;
    // List items, preludes and media features have blanks within them, so a blank must not end
    // these tokens.
    if (mode & (kListItem | kAtRulePrelude | kMediaFeature))
        mode |= kKeepSpace;
    if (mode & kAttributeValue)
        mode |= kStrings;
    // This bit is passed on unchanged as an option of c_str() and skipComment(), so kQuiet must
    // have the same value in lexmode, quoteopt and commentopt.
    const uint32_t quiet = mode & kQuiet;
    if (result)
        *result = 0;
    token.clear();

    // The scan keeps raw pointers into this buffer, and the token's sourcePosition is one as well,
    // so nothing called from here may change the source text.
    const char16_t *const base = source.getString();
    const uint32_t length = uint32_t(source.length());
    const uint32_t entry = std::min(source.cursor, length);
    const char16_t *p = base + entry;
    uint32_t rewind = entry;
    // Comments can follow one another with blanks between them, so both are skipped in turn until
    // something else stands at p.
    for (;;) {
        while (isSpace(*p))
            ++p;
        if (p[0] != u'/' || p[1] != u'*')
            break;
        source.cursor = uint32_t(p - base);
        while (skipComment(nullptr, source, nullptr, quiet)) {
        }
        p = base + source.cursor;
        rewind = source.cursor;
    }

    // Here end is exclusive, while copyRange() takes the last character, hence the end - 1. The
    // cursor is given separately because it can lie beyond the token's end, after trimmed blanks.
    auto finish = [&](const char16_t *first, const char16_t *end, const char16_t *cursorAt) {
        copyRange(source, token, first, end - 1);
        token.rewindIndex = int32_t(rewind);
        token.sourcePosition = first;
        source.cursor = uint32_t(cursorAt - base);
        return true;
    };

    const char16_t c = *p;
    if (c == 0) {
        source.cursor = entry;
        return false;
    }
    // A stray comment end is one token in every mode; otherwise a value scan would split it into
    // '*' and '/'.
    if (c == u'*' && p[1] == u'/')
        return finish(p, p + 2, p + 2);
    // The whole run of operator characters is taken, such as "^=" or "~=". In "[href]" the scan
    // meets the ']' at once, and false tells the caller that there is no operator.
    if (mode & kAttributeOperator) {
        const char16_t *q = p;
        while (isOperatorChar(*q))
            ++q;
        if (q == p) {
            source.cursor = entry;
            return false;
        }
        return finish(p, q, q);
    }
    if (isQuote(c) && (mode & kStrings)) {
        source.cursor = uint32_t(p - base);
        uint32_t stringResult = 0;
        // The opening quote has been seen already, so the exception c_str() throws for a missing
        // one cannot occur here.
        const bool read = c_str(&token, source, &stringResult, quoteopt::kNoQuoteIsFalse | quiet);
        if (!read) {
            token.clear();
            if (result)
                *result = stringResult & kUnterminatedString;
            source.cursor = entry;
            return false;
        }
        // The token's text lacks its quotation marks, so these flags record that it was a string
        // and which mark it had. sourcePosition likewise points behind the opening mark.
        token.tokenFlags |= StyleTokenW::kQuoted | (c == u'"' ? StyleTokenW::kDoubleQuoted : 0);
        token.rewindIndex = int32_t(rewind);
        token.sourcePosition = p + 1;
        if (result)
            *result = c == u'"' ? kDoubleQuotedString : kQuotedString;
        return true;
    }

    // The main scan.
    const bool valueMode = !(mode & kNamedModes);
    // '@' is an ordinary word character for the delimiter table, so stopping at it needs this
    // extra test.
    const bool atSignStops = valueMode && (mode & kAtSign);
    // The nesting selector '&' ends the names of a compound selector (".a&", "div&").
    const bool ampersandStops = mode & (kTypeSelector | kClassName | kIdName | kPseudoName);
    // In these modes parentheses are counted, so that commas and blanks in an argument do not
    // split the token. The value mode leaves them to the function check instead, and kCommaList
    // counts its own further down.
    const bool tracksParentheses = mode & (kSelector | kListItem | kPseudoName | kAtRulePrelude);
    const char16_t *const start = p;
    const char16_t *q = p;
    // Stays null while the token simply ends where q stops; it is set early for one-character
    // tokens and for functions read whole.
    const char16_t *end = nullptr;
    int32_t parentheses = 0;
    int32_t brackets = 0;
    // A quoted string inside the token, read whole; an unterminated one is one character.
    auto passString = [&] {
        // source.cursor serves as a scratch position during the scan, here and for comments and
        // functions; its final value is set by finish().
        source.cursor = uint32_t(q - base);
        if (c_str(nullptr, source, nullptr, quoteopt::kNoQuoteIsFalse | quoteopt::kQuiet))
            q = base + source.cursor;
        else
            ++q;
    };
    auto oneCharacter = [&] {
        end = q + 1;
        q = end;
    };

    for (;;) {
        while (!isDelimiter(*q) && !(atSignStops && *q == u'@') && !(ampersandStops && *q == u'&'))
            ++q;
        const char16_t d = *q;
        if (tracksParentheses) {
            if (d == u'(') {
                ++parentheses;
                ++q;
                continue;
            }
            if (d == u')') {
                // With nothing open, this ')' closes something that began before the token, so the
                // token ends in front of it.
                if (parentheses == 0)
                    break;
                --parentheses;
                ++q;
                continue;
            }
            if (parentheses > 0) {
                // An escaped character is no delimiter (":is(.w-1\\/2)", ":is(.a\\))").
                if (d == u'\\' && q[1] != 0) {
                    q += 2;
                    continue;
                }
                // The string is passed as a unit so that a ')' in it does not close the argument,
                // as in ":is([a=\")\"])".
                if ((mode & kPseudoName) && isQuote(d)) {
                    passString();
                    continue;
                }
                // Up to the closing parenthesis a selector takes each remaining delimiter, so the
                // '>' and ',' of ":is(a > b, c)" never reach the rules below that would end it.
                if ((mode & kSelector) && d != 0) {
                    ++q;
                    continue;
                }
            }
        }
        if (d == 0)
            break;
        if (isSpace(d)) {
            // Blanks in parentheses or brackets belong to the token, so "[type = a]" stays whole
            // in selector mode, the one mode that counts brackets.
            if ((mode & kKeepSpace) || parentheses > 0 || brackets > 0) {
                ++q;
                continue;
            }
            break;
        }
        if (d == u'/') {
            if (q[1] == u'*') {
                // A comment inside a pseudo-class's argument belongs to the argument.
                if (!(mode & (kSelector | kListItem | kAtRulePrelude)) && !((mode & kPseudoName) && parentheses > 0))
                    break;
                // The comment remains in the token's text, since finish() copies one unbroken
                // range; skipping it here keeps its characters from being judged as delimiters.
                source.cursor = uint32_t(q - base);
                if (skipComment(nullptr, source, nullptr, quiet))
                    q = base + source.cursor;
                else
                    q += 2;
                continue;
            }
            // A leading '/' is a token of its own: the value "10px/2" gives "10px", "/" and "2".
            if (q == start) {
                oneCharacter();
                break;
            }
            // A ratio such as "16/9" stays in one piece in a prelude or media feature.
            if (mode & (kAtRulePrelude | kMediaFeature)) {
                ++q;
                continue;
            }
            break;
        }
        if (mode & kSelector) {
            if (d == u'>' || d == u'{' || ((d == u'+' || d == u',') && parentheses == 0))
                break;
            // The '~' of "~=" is an attribute operator and stays in the selector; alone it is a
            // combinator and ends it.
            if (d == u'~' && q[1] != u'=')
                break;
            if (isQuote(d)) {
                passString();
                continue;
            }
            if (d == u'[')
                ++brackets;
            else if (d == u']' && brackets > 0)
                --brackets;
            if (d == u'\\') {
                // checkEscapeAt() has already moved q on, so the continue is needed to keep the
                // next character from being skipped.
                checkEscapeAt(source, q, mode);
                continue;
            }
            ++q;
            continue;
        }
        if (mode & kListItem) {
            if (isQuote(d)) {
                passString();
                continue;
            }
            // An escaped comma or quote is passed together with its backslash, so it neither
            // splits the list nor opens a string.
            if (d == u'\\' && q[1] != 0) {
                q += 2;
                continue;
            }
            // For "a(b, c), d" the first comma is met at depth 1 and kept, the second at depth 0,
            // so the item is "a(b, c)" and the cursor stays on the second comma.
            if (d == u',' && parentheses == 0)
                break;
            ++q;
            continue;
        }
        if (d == u'*') {
            // A prelude holds selectors (@supports selector(:has(*))) and products (calc(2*3)).
            if (mode & (kPseudoName | kAtRulePrelude)) {
                ++q;
                continue;
            }
            // In the other modes '*' stands alone: "2*3" in a value gives "2", "*" and "3".
            if (q == start)
                oneCharacter();
            break;
        }
        // While the depth counted here is above zero, the blank test further up lets spaces
        // through as well, so "var(--a, b), c" gives "var(--a, b)".
        if (mode & lexmode::kCommaList) {
            // A function's own commas do not end a name of the list: "var(--a, var(--b))".
            if (d == u'(' || (d == u',' && parentheses > 0)) {
                parentheses += d == u'(';
                ++q;
                continue;
            }
            if (d == u')' && parentheses > 0) {
                --parentheses;
                ++q;
                continue;
            }
        }
        // Null, blanks, '/' and '*' have been dealt with by now, so a rule for them in
        // judgeDelimiter() would have no effect.
        const DelimiterStep step = judgeDelimiter(mode, q, parentheses);
        if (step == DelimiterStep::kTake) {
            ++q;
            continue;
        }
        if (step == DelimiterStep::kEscape) {
            checkEscapeAt(source, q, mode);
            continue;
        }
        if (step == DelimiterStep::kEnd)
            break;
        // The value mode.
        if (d == u')' || d == u',' || d == u':' || d == u';' || d == u'<' || d == u'>' || d == u'[' || d == u']' ||
            d == u'{' || d == u'}' || d == u'@' || (d == u'=' && (mode & kComparison))) {
            // Such a character ends a word and is then a token of its own: "a:b" gives "a", ":"
            // and "b". Without kComparison a '=' is not among them and joins the word.
            if (q == start)
                oneCharacter();
            break;
        }
        if (d == u'(') {
            uint32_t functionFlags = 0x164 | (quiet ? 0x800 : 0);
            const std::u16string_view name(start, size_t(q - start));
            // The whole name is compared, so "rgba" or "hsla" does not get the extra flag.
            if (cc::equalsNoCase(name, u"url") || cc::equalsNoCase(name, u"rgb") || cc::equalsNoCase(name, u"hsl"))
                functionFlags |= 0x1000;
            // A '(' without a name in front is a token by itself, unless kBareParenthesis asks for
            // the group to be read like a function with an empty name.
            if (q == start && !(mode & kBareParenthesis)) {
                oneCharacter();
                break;
            }
            // The position is handed to the function check through source.cursor and taken back
            // from it afterwards, limited to the text's length.
            source.cursor = uint32_t(q - base);
            StyleFunctionCheck check;
            check.source = &source;
            check.scratch = &scratchToken;
            check.engine = host;
            check.flags = functionFlags;
            const bool read = checkStyleFunctionArgs(check);
            q = base + std::min(source.cursor, length);
            if (read) {
                end = q;
                break;
            }
            // When the check reports false, the scan goes on behind the character it stopped at;
            // the test keeps q from passing the terminating null.
            if (*q)
                ++q;
            continue;
        }
        // Delimiters without a rule of their own, such as '#', '.' and '+', are part of the word,
        // so "#fff" and "1.5em" are single tokens.
        ++q;
    }

    if (!end) {
        end = q;
        // Kept blanks are wanted between words, not at the end: "a , b" gives the list item "a".
        // The cursor still goes to q, past the trimmed blanks. A prelude keeps its trailing
        // blanks.
        if ((mode & kKeepSpace) && !(mode & kAtRulePrelude))
            while (end > start && isSpace(end[-1]))
                --end;
    }
    return finish(start, end, q);
}

// Copies the text between the quotation marks to out, with escapes left as written, and puts the
// cursor behind the closing mark. On false the cursor has not moved. Text that starts with no
// quotation mark gives false under kNoQuoteIsFalse and an exception otherwise.
bool StyleLexer::c_str(StrStoreEx *out, StrStoreEx &source, uint32_t *result, uint32_t options)
{
    if (result)
        *result = 0;
    const char16_t *const base = source.getString();
    const char16_t *p = base + std::min(source.cursor, uint32_t(source.length()));
    while (isSpace(*p))
        ++p;
    if (*p == 0)
        return false;
    if (!isQuote(*p)) {
        if (options & quoteopt::kNoQuoteIsFalse)
            return false;
        throw Exception(u"StyleCheckerW::c_str(): 2010010700");
    }
    const char16_t quote = *p;
    const char16_t *q = p + 1;
    for (;;) {
        if (*q == 0)
            break;
        // Passing the escape as a unit keeps an escaped quotation mark from ending the string. A
        // line break has no rule here, so the search for the closing mark goes on across lines.
        if (*q == u'\\') {
            StyleTokenW::skipEscape(q);
            continue;
        }
        if (*q == quote) {
            if (out)
                copyRange(source, *out, p + 1, q - 1);
            source.cursor = uint32_t(q + 1 - base);
            return true;
        }
        ++q;
    }
    if (!(options & quoteopt::kQuiet)) {
        StrStoreW text(u"Found a quoted string with a start quotation mark (");
        text << quote << u") but the matching end quotation mark was not found. Is it missing or misplaced?";
        post(findingtype::kError, msgcat::kParsing, 2014102000, text, locationAt(source, p + 1, 0, 1));
    }
    // Set in quiet mode too, so a caller that suppresses the message can still tell an
    // unterminated string from a missing one.
    if (result)
        *result |= lexmode::kUnterminatedString;
    return false;
}

// Takes one comment after optional blanks and copies it with its markers. An unterminated comment
// counts as one that runs to the end of the text, so it returns true. A "//" is taken too, except
// directly after a ':', as in an address, or in a quiet call without kLineComments.
bool StyleLexer::readComment(StrStoreEx *out, StrStoreEx &source, bool *unterminated, uint32_t options)
{
    if (unterminated)
        *unterminated = false;
    const bool quiet = options & commentopt::kQuiet;
    const char16_t *const base = source.getString();
    const char16_t *p = base + std::min(source.cursor, uint32_t(source.length()));
    while (isSpace(*p))
        ++p;
    const char16_t *end = nullptr;
    if (p[0] == u'/' && p[1] == u'*') {
        for (const char16_t *q = p + 2;; ++q) {
            if (*q == 0) {
                if (!quiet)
                    printError(errnum::kCannotFindEndCommentShouldClosed, locationAt(source, p, 0, 2));
                if (unterminated)
                    *unterminated = true;
                end = q;
                break;
            }
            if (q[0] == u'*' && q[1] == u'/') {
                end = q + 2;
                break;
            }
            if (q[0] == u'/' && q[1] == u'*' && !quiet)
                printWarning(warnnum::kFoundWhatLooksLikeStartNested, locationAt(source, q, 0, 1));
        }
    } else if (p[0] == u'/' && p[1] == u'/' && !(quiet && !(options & commentopt::kLineComments)) &&
               !(p > base && p[-1] == u':')) {
        // To the end of the source line: where the location run of the "//" ends.
        end = p + 2;
        // Without location data the end of the line is not known here, and just the two slashes
        // are taken.
        if (source.hasLocationData()) {
            LocationRecord line;
            source.getLocation(line, p, 2);
            if (line.charLength > 2)
                end = std::min(p + line.charLength, base + source.length());
        }
        if (!quiet)
            printError(errnum::kTryingSpecifyCommentCssSpecifyComment, locationAt(source, p, 0, 2));
    }
    if (!end) {
        // With either space option the blanks are consumed even though no comment was found;
        // without them the cursor stays where it was.
        if (options & (commentopt::kSpaceAfter | commentopt::kSpaceBefore))
            source.cursor = uint32_t(p - base);
        return false;
    }
    if (out)
        copyRange(source, *out, p, end - 1);
    if (options & commentopt::kSpaceAfter)
        while (isSpace(*end))
            ++end;
    source.cursor = uint32_t(end - base);
    return true;
}

// Adds two things to readComment(): a region between the ignore comments is skipped as if it were
// one comment, and the text of other comments can go to the spelling check.
bool StyleLexer::skipComment(StrStoreEx *target, StrStoreEx &source, bool *unterminated, uint32_t mode)
{
    if (!target) {
        // Most calls find no comment: only a "/" after the blanks can start one, and the text
        // is then kept in a store of its own.
        const char16_t *p = source.getString() + std::min(source.cursor, uint32_t(source.length()));
        while (isSpace(*p))
            ++p;
        // No comment can start here, but the call still resets the unterminated flag and moves
        // over the blanks if the options ask for it.
        if (*p != u'/')
            return readComment(nullptr, source, unterminated, mode);
    }
    StrStoreEx own;
    StrStoreEx &comment = target ? *target : own;
    if (!readComment(&comment, source, unterminated, mode))
        return false;
    const std::u16string_view text = comment.view();
    // The comparison is exact, so a marker with blanks inside it is an ordinary comment.
    if (text == u"/*vtlignore*/") {
        // An ignore region ends after its closing comment; an unclosed one is its opening alone.
        constexpr std::u16string_view kClose = u"/*/vtlignore*/";
        const std::u16string_view rest = source.view().substr(std::min<size_t>(source.cursor, source.length()));
        const size_t at = rest.find(kClose);
        if (at == std::u16string_view::npos)
            return true;
        const char16_t *const base = source.getString();
        const char16_t *p = rest.data() + at + kClose.size();
        if (mode & commentopt::kSpaceAfter)
            while (isSpace(*p))
                ++p;
        source.cursor = uint32_t(p - base);
        // A comment directly after the region is passed as well. The result does not matter,
        // because the region itself has already been skipped.
        readComment(&comment, source, nullptr, mode);
        return true;
    }
    if (host->option(optflag::kSpellingInComments)) {
        const bool marked = text.size() >= 4 && text.starts_with(u"/*") && text.ends_with(u"*/");
        host->spellCheckText(StrStoreW(marked ? text.substr(2, text.size() - 4) : text), StyleCheckHost::kSpellValue);
    }
    return true;
}

// Recognises '>', '+' and '~' with or without blanks before them, and otherwise a run of blanks as
// the descendant combinator. The blanks count whatever visible character follows, a '{' or ','
// included. On false the cursor has not moved.
bool StyleLexer::readCombinator(StrStoreEx *out, StrStoreEx &source)
{
    const char16_t *const base = source.getString();
    const char16_t *const start = base + std::min(source.cursor, uint32_t(source.length()));
    const char16_t *p = start;
    const bool spaced = isSpace(*p);
    if (spaced) {
        for (;;) {
            while (isSpace(*p))
                ++p;
            if (p[0] != u'/' || p[1] != u'*')
                break;
            const char16_t *close = p + 2;
            while (*close && !(close[0] == u'*' && close[1] == u'/'))
                ++close;
            p = *close ? close + 2 : close;
        }
    }
    // Blanks at the end of the text, or an unterminated comment after them, join nothing.
    if (*p == 0)
        return false;
    if (*p == u'>' || *p == u'+' || *p == u'~') {
        if (out)
            copyRange(source, *out, p, p);
        source.cursor = uint32_t(p + 1 - base);
        return true;
    }
    if (!spaced)
        return false;
    if (out)
        copyRange(source, *out, start, p - 1);
    source.cursor = uint32_t(p - base);
    return true;
}

// Reads a sign, digits, a fraction and an exponent, and leaves the cursor directly behind them,
// where a unit would start. Without a digit or '.' after the optional sign it returns false and
// does not move the cursor.
bool StyleLexer::scanNumber(StrStoreEx *out, double *value, StrStoreEx &source, uint32_t *result, uint32_t options)
{
    uint32_t flags = 0;
    const char16_t *const base = source.getString();
    const char16_t *p = base + std::min(source.cursor, uint32_t(source.length()));
    while (isSpace(*p)) {
        ++p;
        flags |= 0x1;
    }
    const char16_t *const start = p;
    const bool signed_ = *p == u'+' || *p == u'-';
    const char16_t *digits = signed_ ? p + 1 : p;
    if (!cc::isAsciiDigit(*digits) && *digits != u'.') {
        if (result)
            *result = flags | 0x40;
        return false;
    }
    p = digits;
    while (cc::isAsciiDigit(*p))
        ++p;
    if (*p == u'.') {
        flags |= scanflag::kDecimalPoint;
        // A point without digits after it is reported but still read, so "5." succeeds with the
        // value 5.
        if (!cc::isAsciiDigit(p[1]) && !(options & numberopt::kQuiet))
            printError(errnum::kFoundIncorrectlyFormattedNumberIfDecimal, locationAt(source, p, 0, 1));
        ++p;
        while (cc::isAsciiDigit(*p))
            ++p;
    }
    // Scientific notation ("1e3", "2.5E-1"); as a number with a fraction, it is no <integer>.
    if ((*p == u'e' || *p == u'E') && p > digits && cc::isAsciiDigit(p[-1])) {
        const char16_t *exponent = p + 1;
        if (*exponent == u'+' || *exponent == u'-')
            ++exponent;
        // The 'e' belongs to the number only if digits follow, with or without a sign: "1e3" is
        // 1000, while "1em" ends after the 1 and leaves the unit "em".
        if (cc::isAsciiDigit(*exponent)) {
            flags |= scanflag::kDecimalPoint;
            p = exponent;
            while (cc::isAsciiDigit(*p))
                ++p;
        }
    }
    const char16_t *const end = p;
    if (value || result) {
        std::string narrow;
        narrow.reserve(size_t(end - start) + 1);
        for (const char16_t *c = start; c < end; ++c)
            narrow.push_back(char(*c));
        // std::from_chars accepts no leading plus sign.
        if (!narrow.empty() && narrow[0] == '+')
            narrow.erase(0, 1);
        // "5." reads as 5 and "." or "-." as 0.
        if (!narrow.empty() && narrow.back() == '.')
            narrow.pop_back();
        double number = 0;
        if (!narrow.empty() && narrow != "-")
            std::from_chars(narrow.data(), narrow.data() + narrow.size(), number);
        if (value)
            *value = number;
        if (*start == u'-')
            flags |= scanflag::kMinus;
        if (number == 0) {
            flags |= scanflag::kZero;
            // "-0" equals zero, so it is not flagged as negative.
            flags &= ~scanflag::kMinus;
        } else if (std::trunc(number) > 760) {
            flags |= scanflag::kAbove760;
        }
        if (*end == 0)
            flags |= 0x4;
        if (isSpace(*end))
            flags |= 0x100;
        // The limits themselves are inside, for this range and the next: 1 does not set the flag,
        // while 1.5 sets it and also 0x4000 as a number from 0 to 100.
        if (number < 0 || number > 1)
            flags |= scanflag::kOutsideUnitInterval;
        if (number >= 0 && number <= 100)
            flags |= 0x4000;
        if (options & numberopt::kTextAfter) {
            const char16_t *after = end;
            while (isSpace(*after))
                ++after;
            if (*after)
                flags |= 0x80;
        }
    }
    if (result)
        *result = flags;
    if (out)
        copyRange(source, *out, start, end - 1);
    source.cursor = uint32_t(end - base);
    return true;
}

// Moves p past the escape, or past the backslash alone if the escape is malformed, so a scan
// always gets further. p must stand on the backslash, not on the terminating null.
void StyleLexer::checkEscapeAt(StrStoreEx &source, const char16_t *&p, uint32_t options)
{
    if (consumeCssEscape(&p))
        return;
    if (!(options & lexmode::kQuiet) && source.hasLocationData()) {
        const LocationRecord where = locationAt(source, p, 0, 1);
        StrStoreW key(u"l");
        key << where.lineNum << u"c" << where.charNum;
        VariableStore *set = host->findOrAddVariable(u"badescapedchararray");
        if (set && !set->isStringSet())
            set->setType(VariableStore::kSetCase);
        VariableStringSet *seen = set ? set->stringSet() : nullptr;
        if (seen && seen->add(key.view()))
            post(findingtype::kError, msgcat::kParsing, 2014010201,
                 StrStoreW(u"Bad escaped character? An escaped character is usually represented by a backslash "
                           u"character ('\\') followed by 1 to 6 hexadecimal digits followed by an optional space "
                           u"character."),
                 where);
    }
    ++p;
}

} // namespace vtl
