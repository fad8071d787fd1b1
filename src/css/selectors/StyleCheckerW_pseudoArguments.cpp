// The arguments of the functional pseudo-classes: selector lists (:is() and its kin), :dir(),
// :lang(), :not() and the an+b of the nth pseudo-classes. Each sets the item's flags; a bad
// argument gets its own error and leaves the item unrecognised.
#include "css/syntax/PseudoNames.h"
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "css/syntax/StyleTokenW.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"

#include <algorithm>

namespace vtl {

namespace {

// These are the five characters CSS counts as white space. A no-break space or a vertical tab is
// not among them, so it counts as content wherever this is tested.
constexpr bool isBlank(char16_t c) noexcept
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r' || c == u' ';
}

// Selector lists nested deeper than this are not parsed.
constexpr uint8_t kMaxArgumentDepth = 32;

// The combinator each item of a relative selector list (:has(+ dd, > p)) may begin with, turned
// into white space: the rest is read as a selector list. The locations stay.
void blankLeadingCombinators(StrStoreEx &argument)
{
    char16_t *const text = argument.data();
    const size_t length = argument.length();
    bool itemStart = true;
    int32_t depth = 0;
    // A null buffer ends the loop at once. Text inside brackets is left alone, so the combinators
    // and commas of a nested function stay as they are. The closing bracket that brings depth back
    // to 0 falls through to the tests below and counts as content, so in "(a) > b" the ">" is
    // kept.
    for (size_t i = 0; text && i < length; ++i) {
        const char16_t c = text[i];
        if (c == u'(' || c == u'[')
            ++depth;
        else if ((c == u')' || c == u']') && depth > 0)
            --depth;
        if (depth > 0)
            continue;
        if (c == u',') {
            itemStart = true;
        } else if (itemStart && (c == u'>' || c == u'+' || c == u'~')) {
            // One character replaces one character, so offsets do not shift: "> a, + b" becomes "
            // a,   b". Clearing itemStart means one combinator per item is blanked; a second one,
            // as in "> > p", remains for the selector parser to judge.
            text[i] = u' ';
            itemStart = false;
        } else if (!isBlank(c)) {
            itemStart = false;
        }
    }
}
} // namespace

// Widens a location one column to the left, so that it covers the colon standing before the
// pseudo-class name: column 5 with length 7 becomes column 4 with length 8. Column 1 has nothing
// to its left and is returned unchanged, and a negative length is left as it is.
LocationRecord withLeadingColon(LocationRecord where) noexcept
{
    if (where.charNum > 1) {
        where.charNum -= 1;
        if (where.charLength >= 0)
            where.charLength += 1;
    }
    return where;
}

// Returns the first position that is neither white space nor inside a comment, or end. The loop
// repeats because blanks and comments may alternate. A lone "/" stops it and is returned as
// content.
const char16_t *skipSpaceAndComments(const char16_t *p, const char16_t *end) noexcept
{
    for (;;) {
        while (p < end && isBlank(*p))
            ++p;
        if (end - p < 2 || p[0] != u'/' || p[1] != u'*')
            return p;
        p += 2;
        while (p < end && !(p[0] == u'*' && p + 1 < end && p[1] == u'/'))
            ++p;
        p = p < end ? p + 2 : end;
    }
}

// Accepts "even", "odd", an integer with an optional sign, or an "an" part with an optional "+b"
// or "-b". The whole text has to match, so the caller must trim the argument: "2n " with its
// trailing blank would be refused. An empty argument is refused as well.
bool isValidAnPlusB(std::u16string_view argument) noexcept
{
    if (cc::equalsNoCase(argument, u"even") || cc::equalsNoCase(argument, u"odd"))
        return true;
    const char16_t *p = argument.data();
    const char16_t *const end = p + argument.size();
    if (p < end && (*p == u'+' || *p == u'-'))
        ++p;
    // The digits may be missing here, because "n" and "-n" are valid. The integer form below
    // therefore tests p > digits, which keeps a lone sign from passing as a number.
    const char16_t *digits = p;
    while (p < end && cc::isAsciiDigit(*p))
        ++p;
    if (p > digits && p == end)
        return true;
    if (p == end || (*p != u'n' && *p != u'N'))
        return false;
    if (++p == end)
        return true;
    // White space and comments are skipped on both sides of the second sign and nowhere else: "2n
    // + 1" passes, "+ 2n" fails. After that sign at least one digit is needed, so "10n+-1" fails:
    // the scan finds "-" where a digit should be.
    p = skipSpaceAndComments(p, end);
    if (p == end || (*p != u'+' && *p != u'-'))
        return false;
    p = skipSpaceAndComments(p + 1, end);
    digits = p;
    while (p < end && cc::isAsciiDigit(*p))
        ++p;
    return p > digits && p == end;
}

// Sets the flags, cuts the argument out of the parentheses and hands it to readArgumentSelectors.
// PN_ELEMENT must already be set in the item when it is a pseudo-element, since it decides both
// the class flag and the wording of the error.
void StyleCheckerW::checkSelectorListArgument(PseudoCheckItem &item, bool relative)
{
    StyleTokenW &token = *item.token;
    const std::u16string_view text = token.view();
    const bool element = item.flags & PN_ELEMENT;
    if (!element)
        item.flags |= PN_CLASS;
    const bool isForm = cc::startsWithNoCase(text, u"is(");
    // The older names (:matches(), :-moz-any(), :-webkit-any()) are no CSS4.
    if (!cc::startsWithNoCase(text, u"matches(") && !text.starts_with(u'-'))
        item.flags |= PN_CSS4;
    const size_t open = text.find(u'(');
    // The argument needs at least one character: "is(a)" has open 2 and size 5, and 4 < 5 passes,
    // while "is()" has size 4 and fails. The two pointers passed on are both inclusive, so for
    // "is(a)" each points at index 3.
    if (!text.empty() && text.back() == u')' && open != std::u16string_view::npos && open + 2 < text.size()) {
        readArgumentSelectors(item, token.getString() + open + 1, token.getString() + text.size() - 2, relative);
        return;
    }
    item.flags |= PN_UNRECOGNISED | PN_REPORTED;
    StrStoreW message;
    int32_t id = 2018110800;
    if (isForm) {
        id = 2019022102;
        message << u"The \":is()\" CSS4";
    } else if (cc::startsWithNoCase(text, u"matches(")) {
        id = 2018110802;
        message << u"The \":matches()\" CSS4";
    } else {
        // Without a parenthesis open is npos, and the minimum then yields the whole text as the
        // name.
        message << u"The \"" << (element ? u"::" : u":") << text.substr(0, std::min(open, text.size())) << u"()\"";
    }
    message << (element ? u" pseudo-element" : u" pseudo-class")
            << u" should specify a valid comma-separated list of selectors as an argument.";
    post(findingtype::kError, msgcat::kGeneral, id, message, locationOfToken(token));
}

// Parses the characters from first to last, both inclusive and both inside the item's token, as a
// selector group of their own and checks that group. Arguments nested within it may come back
// here, so the depth is taken from the group in hand; without one it is 0.
void StyleCheckerW::readArgumentSelectors(PseudoCheckItem &item, const char16_t *first, const char16_t *last,
                                          bool relative)
{
    StyleTokenW &token = *item.token;
    const StyleSelectorGroup *enclosing = groupInHand;
    const uint8_t depth = enclosing ? enclosing->argumentDepth : 0;
    // Testing before the increment lets levels 1 to 32 through and refuses the next one, and also
    // keeps the sum below within uint8_t. The flags are set even when the message limit suppresses
    // the finding.
    if (depth >= kMaxArgumentDepth) {
        item.flags |= PN_UNRECOGNISED | PN_REPORTED;
        if (withinLimit(u"cssselectorlistnesting_msgcount", 1))
            post(findingtype::kError, msgcat::kParsing, -1,
                 StrStoreW(u"This selector list is nested more than 32 levels deep. It was not checked."),
                 locationOfToken(token));
        return;
    }
    // The argument's group is read in place and lives while it is checked: a sheet of many
    // nested selector functions keeps none of their groups, and no level copies the rest.
    StyleSelectorGroup group;
    group.flags2 |= StyleSelectorGroup::kSelectorListArgument;
    group.argumentDepth = uint8_t(depth + 1);
    newTextGeneration();
    // Blanking writes into the text, so a relative list works on a copy and the token keeps its
    // combinators.
    if (relative) {
        // Its combinators are blanked in a copy of its own.
        copyRange(token, group.text, first, last);
        blankLeadingCombinators(group.text);
        parseStyleSelectorGroup(group);
    } else {
        const char16_t *const base = token.getString();
        group.text.setLocationAt(locationAt(token, first, 0), 0);
        // The parser is given offsets into the token with an exclusive end, hence last + 1: for
        // "is(a, b)" first is at 3 and last at 6, and the range passed is 3 to 7.
        parseStyleSelectorGroup(group, token, uint32_t(first - base), uint32_t(last + 1 - base));
    }
    checkSelectorGroup(group);
}

// Walks the text between the parentheses and counts names. Any character that can neither start an
// identifier nor serve as "*" or a separator makes the argument invalid, and so does a missing
// closing parenthesis.
void StyleCheckerW::checkIdentifierArguments(PseudoCheckItem &item)
{
    StyleTokenW &token = *item.token;
    const std::u16string_view text = token.view();
    const bool element = item.flags & PN_ELEMENT;
    item.flags |= PN_CSS4 | (element ? 0 : PN_CLASS);
    const size_t open = text.find(u'(');
    bool valid = open != std::u16string_view::npos && text.size() > open + 1 && text.back() == u')';
    int names = 0;
    if (valid) {
        // Identifiers, separated by white space or commas; '*' and '.' for the view-transition
        // names and classes.
        const char16_t *const last = text.data() + text.size() - 1;
        const char16_t *p = skipSpaceAndComments(text.data() + open + 1, last);
        // Each pass takes one identifier, one "*" or one separator, then skips blanks and
        // comments. For "*.card" the star is the first name, the dot is passed over and "card" is
        // the second.
        while (valid && p < last) {
            if (StyleTokenW::startsIdentifierWithEscapes(p)) {
                ++names;
                while (p < last && (cc::isAsciiLetter(*p) || cc::isAsciiDigit(*p) || *p == u'-' || *p == u'_' ||
                                    *p > 0x7F || *p == u'\\')) {
                    // A backslash begins an escape that may span several characters, so it is
                    // stepped over as a unit; its content need not be a name character.
                    if (*p == u'\\')
                        StyleTokenW::skipEscape(p);
                    else
                        ++p;
                }
            } else if (*p == u'*') {
                ++names;
                ++p;
            } else if (*p == u',' || *p == u'.') {
                ++p;
            } else {
                valid = false;
            }
            p = skipSpaceAndComments(p, last);
        }
    }
    // An argument that is empty or holds nothing but separators passes the loop as valid, which is
    // why the count is tested too.
    if (valid && names > 0)
        return;
    item.flags |= PN_UNRECOGNISED | PN_REPORTED;
    StrStoreW message(u"The \"");
    message << (element ? u"::" : u":") << functionName(text) << u"()\" "
            << (element ? u"pseudo-element" : u"pseudo-class")
            << u" should specify one or more identifiers as its argument.";
    post(findingtype::kError, msgcat::kGeneral, -1, message, locationOfToken(token));
}

// Expects the token text to start at "dir", without its colon, so index 3 must be the parenthesis.
// The flags are set before the argument is read and stay set when it is refused.
void StyleCheckerW::checkDirArgument(PseudoCheckItem &item)
{
    StyleTokenW &token = *item.token;
    item.flags |= PN_CLASS | PN_CSS4 | PN_DIR;
    const char16_t *const text = token.getString();
    const char16_t *const end = text + token.length();
    if (token.length() > 3 && text[3] == u'(') {
        const char16_t *p = skipSpaceAndComments(text + 4, end);
        const char16_t *const start = p;
        const char16_t *argumentEnd = start;
        bool closed = false;
        auto nameChar = [](char16_t c) {
            return cc::isAsciiLetter(c) || cc::isAsciiDigit(c) || c == u'-' || c == u'_' || c > 160;
        };
        while (p < end && StyleTokenW::startsIdentifier(p)) {
            ++p;
            while (p < end && nameChar(*p))
                ++p;
            argumentEnd = p;
            p = skipSpaceAndComments(p, end);
            if (p < end && *p == u')') {
                // The closing parenthesis counts only as the last character of the token. In
                // "dir(ltr)" the name runs from 4 to 7, the parenthesis at 7 is the last of 8
                // characters, and closed becomes true. For "dir()" the loop is not entered and the
                // error follows.
                if (p + 1 == end)
                    closed = true;
                ++p;
            }
        }
        if (closed && argumentEnd > start)
            return;
    }
    item.flags |= PN_UNRECOGNISED;
    post(findingtype::kError, msgcat::kGeneral, 2014102102,
         StrStoreW(u"The \":dir()\" pseudo-class should specify a valid identifier in parenthesis and must not be "
                   u"empty. Examples: :dir(ltr), :dir(rtl), :dir(C), etc."),
         withLeadingColon(locationOfToken(token)));
}

void StyleCheckerW::checkLangArgument(PseudoCheckItem &item)
{
    StyleTokenW &token = *item.token;
    item.flags |= PN_CLASS | PN_LANG;
    const char16_t *const text = token.getString();
    const char16_t *const end = text + token.length();
    if (token.length() > 4 && text[4] == u'(') {
        // Language ranges, separated by commas (Selectors 4): letters, digits and '-' from a letter or
        // a '*' on, a '*' standing for any subtag ("de-*", "*-CH"; escaped when bare), bare or quoted.
        const char16_t *p = skipSpaceAndComments(text + 5, end);
        bool valid = true;
        // One pass reads one language range with its optional quotes; a comma leads to the next
        // pass. After a comma another range is required: in "lang(en,)" the second pass reads
        // nothing, p stays at start and the argument is refused.
        for (;;) {
            const char16_t quote = p < end && (*p == u'"' || *p == u'\'') ? *p++ : 0;
            const char16_t *const start = p;
            // Returns how many characters a wildcard takes at p: 1 for a plain "*" inside quotes,
            // 2 for the escaped form, 0 when there is none.
            auto wildcard = [&] {
                if (quote && p < end && *p == u'*')
                    return 1;
                return p + 1 < end && *p == u'\\' && p[1] == u'*' ? 2 : 0;
            };
            if (const int w = wildcard())
                p += w;
            else if (p < end && (cc::isLetter(*p) || *p == u'*'))
                ++p;
            // Does nothing when no first character was accepted, which also guarantees that p[-1]
            // belongs to this range. A wildcard may continue the range only straight after a "-",
            // so a quoted "de-*" is read to its end while a quoted "de*" stops at the star and
            // fails the quote test. Bare "de-*" is refused too, as the star is not escaped there.
            while (p > start && p < end) {
                if (cc::isLetter(*p) || cc::isAsciiDigit(*p) || *p == u'-')
                    ++p;
                else if (const int w = p[-1] == u'-' ? wildcard() : 0)
                    p += w;
                else
                    break;
            }
            valid = valid && p > start;
            if (quote) {
                valid = valid && p < end && *p == quote;
                ++p;
            }
            // With the closing quote missing, p may have been moved one past end by the increment
            // above. The clamp brings it back before it is used again.
            p = skipSpaceAndComments(std::min(p, end), end);
            if (!valid || p >= end || *p != u',')
                break;
            p = skipSpaceAndComments(p + 1, end);
        }
        // The parenthesis must close the token; anything left between the last range and it makes
        // the argument invalid.
        if (valid && p + 1 == end && *p == u')')
            return;
    }
    item.flags |= PN_UNRECOGNISED;
    post(findingtype::kError, msgcat::kGeneral, 2014102101,
         StrStoreW(u"The \":lang()\" pseudo-class should specify a valid language tag in parenthesis and must not be "
                   u"empty. Examples: :lang(en), :lang(fr), :lang(en-US), etc."),
         withLeadingColon(locationOfToken(token)));
}

// A single simple selector is attached to the current one as a negation and checked by itself.
// Longer arguments and nested negations go through checkSelectorListArgument, which adds PN_CSS4
// to the flags set here.
void StyleCheckerW::checkNegationArgument(PseudoCheckItem &item)
{
    StyleTokenW &token = *item.token;
    StyleSelectorSimple &simple = *item.simple;
    item.flags |= PN_CSS3 | PN_CLASS;
    const char16_t *const text = token.getString();
    const char16_t *const end = text + token.length();
    const bool nested = simple.flags & StyleSelectorSimple::kNegation;
    StyleTokenW argument;
    bool read = false;
    if (token.length() > 3 && text[3] == u'(') {
        // Reading goes through the token's own cursor, which is moved to the start of the argument
        // first. Afterwards the cursor marks where the argument's first token ended.
        token.cursor = uint32_t(skipSpaceAndComments(text + 4, end) - text);
        read = nextValueToken(argument, token, nullptr, lexmode::kSelector) && argument.isNotEmpty();
        if (read) {
            const char16_t *p = skipSpaceAndComments(text + std::min(token.cursor, uint32_t(token.length())), end);
            // A selector list, or a negation inside another, is one of Selectors 4.
            if (nested || !(p + 1 == end && *p == u')')) {
                checkSelectorListArgument(item);
                return;
            }
            auto owned = std::make_unique<StyleSelectorSimple>();
            StyleSelectorSimple *made = owned.get();
            // release() gives up ownership as the negation is attached to simple; made is kept as
            // a plain pointer for the parsing and checking that follow.
            simple.addNegation(owned.release());
            // The token is parsed again from its beginning, now into the attached selector.
            argument.cursor = 0;
            parseStyleSelectorGroupAux2(made, argument);
            checkStyleSelectorSimple(made);
            return;
        }
    }
    item.flags |= PN_UNRECOGNISED;
    post(findingtype::kError, msgcat::kGeneral, 2010011900,
         StrStoreW(u"The \":not()\" CSS3 pseudo-class should specify a valid simple selector (excluding the negation "
                   u"pseudo-class itself) as an argument."),
         read ? locationOfText(argument) : locationOfToken(token));
}

// Finds which nth pseudo-class the text names, isolates the an+b part from an optional "of" list,
// and validates both. Every failure after the name is matched ends in the one message at the
// bottom, with a location as narrow as the parsing allowed.
void StyleCheckerW::checkNthArgument(PseudoCheckItem &item)
{
    // The order matters: the two child kinds must stay in front, because the test for "of" goes by
    // the index being below 2.
    static constexpr struct {
        std::u16string_view prefix;
        const char16_t *explanation;
    } kKinds[] = {
        {u"nth-child", u"This pseudo-class represents an element that has \"an+b-1\" siblings *before* it in the "
                       u"document tree, for any positive integer or zero value of n, and has a parent element."},
        {u"nth-last-child", u"This pseudo-class represents an element that has \"an+b-1\" siblings *after* it in the "
                            u"document tree, for any positive integer or zero value of n, and has a parent element."},
        {u"nth-of-type", u"This pseudo-class represents an element that has \"an+b-1\" siblings with the same expanded "
                         u"element name *before* it in the document tree, for any zero or positive integer value of "
                         u"n, and has a parent element."},
        {u"nth-last-of-type", u"This pseudo-class represents an element that has \"an+b-1\" siblings with the same "
                              u"expanded element name *after* it in the document tree, for any zero or positive "
                              u"integer value of n, and has a parent element."},
    };
    StyleTokenW &token = *item.token;
    const std::u16string_view text = token.view();
    const auto *kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [&](const auto &k) { return cc::startsWithNoCase(text, k.prefix); });
    // No finding is posted for a name outside the table; the item is just marked unrecognised.
    if (kind == std::end(kKinds)) {
        item.flags |= PN_UNRECOGNISED;
        return;
    }
    item.flags |= PN_CSS3 | PN_CLASS;
    const size_t prefixLength = kind->prefix.size();
    const char16_t *const base = token.getString();
    const char16_t *const end = base + text.size();
    const char16_t *start = nullptr;
    const char16_t *argumentEnd = nullptr;
    bool unterminated = false;
    bool refused = false;
    if (prefixLength < text.size() && text[prefixLength] == u'(') {
        start = skipSpaceAndComments(base + prefixLength + 1, end);
        // Takes the first closing parenthesis, which may belong to a function inside the selector
        // list. When "of" is found, close is moved back to the blank before it: for
        // "nth-child(2n+1 of :is(a))" the an+b part becomes "2n+1" and selectors points at the
        // blank after "of".
        const char16_t *close = std::find(start, end, u')');
        // nth-child() and nth-last-child() may end with "of" and a selector list (Selectors 4).
        const char16_t *selectors = nullptr;
        if (kind - std::begin(kKinds) < 2 && end > start && end[-1] == u')')
            for (const char16_t *p = start; p + 3 < end && *p != u'(' && *p != u')'; ++p)
                if (isBlank(*p) && (p[1] == u'o' || p[1] == u'O') && (p[2] == u'f' || p[2] == u'F') && isBlank(p[3])) {
                    close = p;
                    selectors = p + 3;
                    break;
                }
        unterminated = close == end;
        argumentEnd = close;
        // isValidAnPlusB tolerates no trailing blanks, so they are trimmed here; the leading ones
        // were skipped when start was set.
        while (argumentEnd > start && isBlank(argumentEnd[-1]))
            --argumentEnd;
        // "of" needs a selector after it.
        const bool selectorsGiven = !selectors || skipSpaceAndComments(selectors, end - 1) < end - 1;
        // Without a selector list the parenthesis must be the token's last character. With one,
        // the token is already known to end in ")", so close need not be next to the end.
        if (!unterminated && (close + 1 == end || selectors) && argumentEnd > start) {
            if (selectorsGiven && isValidAnPlusB(std::u16string_view(start, size_t(argumentEnd - start)))) {
                // end - 1 is the closing parenthesis, and the last pointer is inclusive, hence end
                // - 2.
                if (selectors)
                    readArgumentSelectors(item, selectors, end - 2, false);
                return;
            }
            refused = true;
            item.flags |= PN_REPORTED;
        }
    }
    item.flags |= PN_UNRECOGNISED;
    const std::u16string_view p = text.substr(0, prefixLength);
    StrStoreW message;
    message << u"The \"" << p << u"()\" CSS3 pseudo-class should specify a valid \"an+b\" value in parenthesis.";
    if (extendedMessages())
        message << u" " << kind->explanation << u" Examples: " << p << u"(2n+1), " << p << u"(odd), " << p
                << u"(4n+2), etc. Note that " << p << u"(10n+-1) is invalid but " << p
                << u"(10n-1) is valid. Whitespace is only permitted after the \"(\", before the \")\", and on either "
                   u"side of the \"+\" or \"-\" that separates the \"an\" and \"b\" parts when both are present. The "
                   u"value \"a\" can be negative, but only the positive values of \"an+b\", for \"n>=0\", may "
                   u"represent an element in the document tree.";
    LocationRecord where;
    // When there is argument text to show, the finding points at it alone: for "nth-child(2x)"
    // that is "2x", length 2. With no parenthesis both pointers are still null, and with an empty
    // argument they are equal, so the whole token is marked instead.
    if ((unterminated || refused) && argumentEnd > start)
        where = locationAt(token, start, 0, int32_t(argumentEnd - start));
    else
        where = locationOfToken(token);
    post(findingtype::kError, msgcat::kGeneral, 2010011804, message, where);
}

} // namespace vtl
