// The argument grammars of the filter, transform, timing, shape, counter, font-format and
// custom-property functions: what each function's validator takes from its arguments, and the few
// messages a validator posts itself (silent while the context is marked nested).
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/EngineFlags.h"

#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "css/StyleCheckerW.h"
#include "css/checks/StyleGrammarNode.h"
#include "css/syntax/StyleObject.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/StyleCheckHost.h"
#include "messages/MessageCategories.h"

namespace vtl {

namespace {

using namespace valuetype;

// The option words go to takeStyleValueToken unchanged. kNonNegative is kPlain with the bit
// 0x1000000 added, so a change to the shared 0x3400 part has to be made in both.
constexpr uint32_t kPlain = 0x3400;
constexpr uint32_t kNonNegative = 0x1003400;

// Splits the text into tokens at first use. The guard lets a validator and the helpers it calls
// all ask for tokens without the text being split again. It has to run before anything reads
// tokenCount() or moves tokenCursor.
void needTokens(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
}

// True while the declaration is checked as part of another check. Validators test it before most
// of their own messages; the result of the grammar is still returned to the caller.
bool quiet(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

// A null token counts as no match, so callers can pass a look-ahead at the end of the arguments
// straight in. A quoted string with the same letters is refused, as a keyword is never written in
// quotes. Case is ignored.
bool isBareWord(const StyleTokenW *token, std::u16string_view word)
{
    return token && !token->isQuoted() && cc::equalsNoCase(token->view(), word);
}

// The quote test matters because a string holding just a comma has the same text as the separator.
bool isCommaToken(const StyleTokenW *token)
{
    return token && !token->isQuoted() && token->view() == u",";
}

// One token of the types or keywords, kept when the matcher takes it; given back otherwise.
bool takeToken(StyleObject &declaration, uint32_t mask, uint32_t options, const char16_t *const *keywords = nullptr)
{
    // A keyword list must end with an empty text. A mask of 0 names no value type, which leaves
    // the keywords as the choices.
    needTokens(declaration);
    return takeStyleValueToken(declaration, keywords, mask, options);
}

// An unquoted "," taken; anything else given back.
bool takeComma(StyleObject &declaration)
{
    const StyleTokenW *token = declaration.getToken_Next();
    if (isCommaToken(token))
        return true;
    // The cursor steps back only when a token was read. At the end of the arguments there is
    // nothing to give back, and a decrement there would unread the token before.
    if (token)
        --declaration.tokenCursor;
    return false;
}

// Runs one item check over a list of items. The mode says whether commas stand between them
// (kCheckCommas) or they simply follow each other (kCheckRun); a max of 0 sets no upper limit.
bool itemList(StyleObject &declaration, StyleItemCheck item, uint32_t mode, uint32_t min, uint32_t max)
{
    needTokens(declaration);
    return matchStyleItemList(declaration, int(mode), item, min, max);
}

// Posts a message located at the given token. Without a checker the message is dropped. It does
// not look at the quiet option, so a caller that must stay silent in nested checks has to test
// quiet() first.
void postAt(StyleObject &declaration, uint32_t type, int32_t msgId, const StrStoreW &text, const StyleTokenW &at)
{
    if (StyleCheckerW *checker = declaration.checker())
        checker->post(type, msgcat::kGeneral, msgId, text, StyleCheckerW::locationOfToken(at));
}

bool number(StyleObject &d)
{
    return takeToken(d, kNumber, kPlain);
}
bool length(StyleObject &d)
{
    return takeToken(d, kLength, kPlain);
}
bool lengthPercentage(StyleObject &d)
{
    return takeToken(d, kLength | kPercentage, kPlain);
}

// One polygon corner, a pair of lengths or percentages. The attempt puts the cursor back when only
// the first coordinate matches, so "10px ," consumes nothing.
bool vertex(StyleObject &d)
{
    ParseAttempt attempt(d);
    if (lengthPercentage(d) && lengthPercentage(d))
        return attempt.keep();
    return false;
}

// The style argument of counter() and counters(), after its comma.
bool counterStyle(StyleObject &declaration)
{
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // symbols() arrives as one token with its arguments inside, so its contents go to the checker
    // as a function of their own. What that check finds does not change the result here: the style
    // counts as taken.
    if (!token->isQuoted() && cc::startsWithNoCase(token->view(), u"symbols(")) {
        if (StyleCheckerW *checker = declaration.checker())
            checker->checkFunctionToken(declaration, *token, nullptr);
        return true;
    }
    if (!StyleTokenW::isIdentifier(token->view()))
        return false;
    return token->isQuoted() || !(isBareWord(token, u"decimal") || isBareWord(token, u"none"));
}

// Takes the name that counter() and counters() both begin with. The reserved words are refused in
// any case, since "none" and the CSS-wide keywords cannot name a counter.
bool counterName(StyleObject &declaration)
{
    needTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token || !StyleTokenW::isIdentifier(token->view()))
        return false;
    for (const std::u16string_view reserved : {u"none", u"inherit", u"initial", u"unset"})
        if (isBareWord(token, reserved))
            return false;
    return true;
}

// The message and its number for a token that is neither the end nor a comma, so that env() and
// var() can share customFallback and still report in their own words.
struct CustomNotation {
    const char16_t *expected;
    int32_t expectedId;
};

// After the name of env() or var(): the end, or a comma and a declaration value, which may be
// empty ("var(--x, )" falls back to nothing).
bool customFallback(StyleObject &declaration, const CustomNotation &notation)
{
    // Three outcomes: no token means the function had a name alone; a comma is followed by nothing
    // or by a value that matchStyleAnyValue must accept; another token is reported, given back and
    // fails the match.
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return true;
    if (isCommaToken(token))
        return !declaration.getToken_Next_NoAdvance() || matchStyleAnyValue(declaration);
    if (!quiet(declaration))
        postAt(declaration, findingtype::kError, notation.expectedId, StrStoreW(notation.expected), *token);
    --declaration.tokenCursor;
    return false;
}

// "at" and a position; "at" given back when no position follows.
void tryAtPosition(StyleObject &declaration)
{
    if (!isBareWord(declaration.getToken_Next_NoAdvance(), u"at"))
        return;
    // The cursor is saved on the "at" itself. If the position does not match, both the word and
    // whatever the grammar read are unread, and the caller finds "at" as the next token.
    const uint32_t at = declaration.tokenCursor;
    declaration.skipToken();
    if (!matchStylePositionGrammar(declaration, StyleCheckerW::kFullPositionGrammar))
        declaration.tokenCursor = at;
}

// A radius of circle() or ellipse(): a non-negative length or percentage, or a side keyword.
bool shapeRadius(StyleObject &d)
{
    static constexpr const char16_t *kSides[] = {u"closest-side", u"farthest-side", u""};
    return takeToken(d, kLength | kPercentage, kNonNegative, kSides);
}

// A track minimum of minmax(): min-content, max-content, auto, or a non-negative length or
// percentage.
bool trackMinimum(StyleObject &d)
{
    static constexpr const char16_t *kSizes[] = {u"min-content", u"max-content", u"auto", u""};
    return takeToken(d, kLength | kPercentage, quiet(d) ? 0x21003400 : kNonNegative, kSizes);
}

// Matches the parts one after another, where a null part stands for a comma: {a, nullptr, b} reads
// "a , b". If a part fails, the attempt is not kept and the cursor returns to the start, so a
// caller can try another sequence from the same place.
bool sequence(StyleObject &d, std::initializer_list<StyleItemCheck> parts)
{
    ParseAttempt attempt(d);
    for (const StyleItemCheck part : parts)
        if (!(part == nullptr ? takeComma(d) : part(d)))
            return false;
    return attempt.keep();
}

// The count and comma of repeat(), then one or more items, then maybe line names.
bool repeatBody(StyleObject &d, bool countTaken, StyleItemCheck item, bool trailingNames)
{
    // The caller reads the count while building the arguments of this call, so the cursor is
    // already past it here. On failure the count and comma are not given back.
    if (!countTaken || !takeComma(d) || !itemList(d, item, StyleValueListSpec::kCheckRun, 1, 0))
        return false;
    // Line names after the last item are optional, so the result of isStyleLineNames is not used.
    if (trailingNames && d.getToken_Next_NoAdvance())
        isStyleLineNames(d);
    return true;
}

} // namespace

bool isStyleBlurArgs(StyleObject &context)
{
    return takeToken(context, kLength, kNonNegative);
}
bool isStyleFilterAmountArgs(StyleObject &context)
{
    return takeToken(context, kNumber | kPercentage, kNonNegative);
}
bool isStyleFitContentArgs(StyleObject &context)
{
    return takeToken(context, kLength | kPercentage, kNonNegative);
}
bool isStyleAngleArgs(StyleObject &context)
{
    return takeToken(context, kAngle, kPlain);
}
bool isStylePerspectiveArgs(StyleObject &context)
{
    return takeToken(context, kLength, 0x9003404);
}
bool isStyleNumberArgs(StyleObject &context)
{
    return number(context);
}
bool isStyleLengthPercentageArgs(StyleObject &context)
{
    return lengthPercentage(context);
}
bool isStyleLengthArgs(StyleObject &context)
{
    return length(context);
}

// Takes a string or one of three keywords, such as leader(dotted) or leader(". ").
bool isStyleLeaderArgs(StyleObject &context)
{
    static constexpr const char16_t *kStyles[] = {u"dotted", u"solid", u"space", u""};
    return takeToken(context, kString, kPlain, kStyles);
}

// The list stops at three numbers and leaves the comma after them unread, so it is taken here. In
// "1, 0, 0, 45deg" the list reads "1, 0, 0", then come the comma and the angle.
bool isStyleRotate3dArgs(StyleObject &context)
{
    return itemList(context, number, StyleValueListSpec::kCheckCommas, 3, 3) && takeComma(context) &&
           takeToken(context, kAngle, kPlain);
}

// The first two offsets may be percentages, the third must be a length: "10%, 5px, 2px" matches
// and "10%, 5px, 2%" does not.
bool isStyleTranslate3dArgs(StyleObject &context)
{
    return itemList(context, lengthPercentage, StyleValueListSpec::kCheckCommas, 2, 2) && takeComma(context) &&
           length(context);
}

// Four numbers, the x and y of two control points. The x values, first and third, are read with
// the option bit 0x40000 that the y values go without, so the two option words must keep
// alternating.
bool isStyleCubicBezierArgs(StyleObject &context)
{
    return takeToken(context, kNumber, 0x43401) && takeComma(context) && takeToken(context, kNumber, 0x3401) &&
           takeComma(context) && takeToken(context, kNumber, 0x43401) && takeComma(context) &&
           takeToken(context, kNumber, 0x3401);
}

// The count may stand alone, as in steps(4). Once a comma has been read, "start" or "end" has to
// follow, so "4," fails.
bool isStyleStepsArgs(StyleObject &context)
{
    if (!takeToken(context, kInteger, 0x9003404))
        return false;
    if (!takeComma(context))
        return true;
    static constexpr const char16_t *kPositions[] = {u"start", u"end", u""};
    return takeToken(context, 0, 0x3401, kPositions);
}

// Two or three lengths in a row are required: two offsets and maybe a blur radius. The colour
// after them is optional, so its result is not used and a token that is no colour stays unread.
bool isStyleDropShadowArgs(StyleObject &context)
{
    if (!itemList(context, length, StyleValueListSpec::kCheckRun, 2, 3))
        return false;
    if (context.getToken_Next_NoAdvance())
        takeToken(context, kColor, kPlain);
    return true;
}

// Returns true on every path; how much matched shows only in where the cursor is left. The form is
// one to four offsets, then maybe "round" with one to four radii, then maybe "/" and one to four
// more.
bool isStyleInsetArgs(StyleObject &context)
{
    if (!itemList(context, lengthPercentage, StyleValueListSpec::kCheckRun, 1, 4))
        return true;
    if (!isBareWord(context.getToken_Next_NoAdvance(), u"round"))
        return true;
    // Remembers where "round" stands, so that it is given back when no radius follows it or there
    // is no checker to read one.
    const uint32_t round = context.tokenCursor;
    context.skipToken();
    StyleCheckerW *checker = context.checker();
    // The run matcher starts at the token just taken.
    auto radii = [&] {
        return context.getToken_Next() &&
               checker->checkValueTokenRun(context, nullptr, kLength | kPercentage, 1, 4, kPlain);
    };
    if (!checker || !radii()) {
        context.tokenCursor = round;
        return true;
    }
    // The second set of radii is tried from here. If the next token is not an unquoted "/", or no
    // radii follow it, the cursor returns to this point and the first set stays taken.
    const uint32_t slash = context.tokenCursor;
    const StyleTokenW *next = context.getToken_Next();
    if (!(next && !next->isQuoted() && next->view() == u"/" && radii()))
        context.tokenCursor = slash;
    return true;
}

// The radius and the position are both optional, so neither result is used and the function
// returns true even for empty arguments. The tokens are made first because tryAtPosition reads the
// cursor directly.
bool isStyleCircleArgs(StyleObject &context)
{
    needTokens(context);
    shapeRadius(context);
    tryAtPosition(context);
    return true;
}

// An ellipse takes two radii or none. As in circle(), the result is true whatever matched, and
// tokens that did not match are left unread.
bool isStyleEllipseArgs(StyleObject &context)
{
    itemList(context, shapeRadius, StyleValueListSpec::kCheckRun, 2, 2);
    tryAtPosition(context);
    return true;
}

// Reads an optional fill rule with its comma, then the corners. The comma is required after the
// rule, so "evenodd 0 0" fails.
bool isStylePolygonArgs(StyleObject &context)
{
    needTokens(context);
    const StyleTokenW *first = context.getToken_Next_NoAdvance();
    if (isBareWord(first, u"nonzero") || isBareWord(first, u"evenodd")) {
        context.skipToken();
        if (!takeComma(context))
            return false;
    }
    StyleCheckerW *checker = context.checker();
    if (!checker)
        return false;
    // Filled through list.count with the number of corners read, which the shape's warning needs.
    // That is why the list is set up here and not through itemList.
    uint32_t vertices = 0;
    StyleValueListSpec list;
    list.decl = &context;
    list.mode = StyleValueListSpec::kCheckCommas;
    // One corner is enough for the list to match. "0 0, 10px 10px" is accepted with a count of 2
    // and gets the warning below, not a failure.
    list.min = 1;
    list.count = &vertices;
    list.itemCheck = vertex;
    if (!checker->checkValueList(list))
        return false;
    if (vertices < 3 && !quiet(context)) {
        const StrStoreW text(u"This polygon specifies less than 3 vertices. At least 3 vertices are required to define "
                             u"a polygon with an area. Ensure that this is what is intended.");
        checker->post(findingtype::kWarning, msgcat::kMayNotBeIntended, 2019092005, text,
                      StyleCheckerW::locationOfToken(context.valueToken()));
    }
    return true;
}

// Accepts any arguments as long as there is at least one token. The cursor moves to the end so
// that they all count as read, then alignValueCursor brings the value cursor along.
bool isStyleImageArgs(StyleObject &context)
{
    needTokens(context);
    if (context.tokenCount() == 0)
        return false;
    context.tokenCursor = context.tokenCount();
    context.alignValueCursor();
    return true;
}

// The format name must be a quoted string: format("woff") matches, format(woff) does not. Any case
// is taken.
bool isStyleFormatArgs(StyleObject &context)
{
    needTokens(context);
    StyleTokenW *token = context.getToken_Next();
    if (!token)
        return false;
    if (token->isQuoted()) {
        const std::u16string_view name = token->view();
        for (const std::u16string_view known : {u"woff", u"woff2", u"truetype", u"opentype", u"embedded-opentype"})
            if (cc::equalsNoCase(name, known))
                return true;
        // svg is accepted like the others, but the checker is told of it together with its token.
        if (cc::equalsNoCase(name, u"svg")) {
            if (StyleCheckerW *checker = context.checker())
                checker->noteSvgFontFace(context, *token);
            return true;
        }
    }
    // An unquoted or unknown name is given back before the match fails.
    --context.tokenCursor;
    return false;
}

// A name alone is enough, as in counter(item). Anything after it must be a comma and a style.
bool isStyleCounterArgs(StyleObject &context)
{
    if (!counterName(context))
        return false;
    if (!context.getToken_Next_NoAdvance())
        return true;
    return takeComma(context) && counterStyle(context);
}

// Unlike counter(), a second argument is required: the separator, which must be a quoted string.
// An empty string passes, as only the quotes are tested. The style after it is optional.
bool isStyleCountersArgs(StyleObject &context)
{
    if (!counterName(context) || !takeComma(context))
        return false;
    const StyleTokenW *separator = context.getToken_Next();
    if (!separator || !separator->isQuoted())
        return false;
    if (!context.getToken_Next_NoAdvance())
        return true;
    return takeComma(context) && counterStyle(context);
}

// Only a missing or malformed name fails. An unknown name gets a warning but still matches, and
// what follows the name is read as far as it fits.
bool isStyleAttrArgs(StyleObject &context)
{
    needTokens(context);
    StyleTokenW *name = context.getToken_Next();
    if (!name || !StyleTokenW::isIdentifier(name->view()))
        return false;
    // Posted in nested checks too; the rule's first flag silences it.
    const CfgStore *cfg = context.host ? context.host->configurationStore() : nullptr;
    const bool known = cfg && cfg->isKnownAttributeName(StrStoreW(name->view()));
    if (!known && !(context.selectorGroup && (context.selectorGroup->flags & StyleSelectorGroup::kQuietAttrNames))) {
        StrStoreW text(u"The attribute name \"");
        text << name->view()
             << u"\" in this attr() function is not recognized. Ensure that this attribute name is "
                u"correct.";
        postAt(context, findingtype::kWarning, 2014120901, text, *name);
    }
    // A fallback after a comma, maybe after a type or unit keyword.
    auto fallback = [&] {
        // Takes a comma and exactly one token after it. The attempt gives the comma back when
        // nothing follows.
        ParseAttempt attempt(context);
        if (takeComma(context) && context.getToken_Next())
            return attempt.keep();
        return false;
    };
    // A fallback directly after the name, as in attr(title, "x"), finishes the match. In
    // attr(width px, 5) this call consumes nothing, "px" is found in the table below, and the
    // fallback is tried again after it.
    if (fallback())
        return true;
    static constexpr std::u16string_view kTypesAndUnits[] = {
        u"string", u"color", u"url",  u"integer", u"number", u"length", u"em",        u"ex", u"px",  u"rem",
        u"vw",     u"vh",    u"vmin", u"vmax",    u"mm",     u"cm",     u"in",        u"pt", u"pc",  u"angle",
        u"deg",    u"grad",  u"rad",  u"time",    u"s",      u"ms",     u"frequency", u"Hz", u"kHz", u"%"};
    const StyleTokenW *next = context.getToken_Next_NoAdvance();
    for (const std::u16string_view word : kTypesAndUnits)
        if (isBareWord(next, word)) {
            context.skipToken();
            fallback();
            break;
        }
    return true;
}

// A quoted or unknown name is reported but does not fail the match; the result depends on what
// customFallback finds after the name.
bool isStyleEnvArgs(StyleObject &context)
{
    needTokens(context);
    StyleTokenW *name = context.getToken_Next();
    if (!name)
        return false;
    if (!quiet(context)) {
        if (name->isQuoted())
            postAt(context, findingtype::kError, 2019052203,
                   StrStoreW(u"Error found in env() function: <custom-ident> must not be quoted."), *name);
        const std::u16string_view text = name->view();
        // The names are compared with their exact case, so "Safe-Area-Inset-Top" gets the warning.
        if (text != u"safe-area-inset-top" && text != u"safe-area-inset-right" && text != u"safe-area-inset-bottom" &&
            text != u"safe-area-inset-left") {
            StrStoreW message(u"Possible error found in env() function: unknown <custom-ident> \"");
            message << text << u"\".";
            postAt(context, findingtype::kWarning, 2019052204, message, *name);
        }
    }
    static constexpr CustomNotation kEnv = {u"Error found in env() function: ',' or ')' expected here.", 2019052206};
    return customFallback(context, kEnv);
}

// The name must begin with two dashes and have something after them. A missing or quoted name
// fails without a message, while the two dash errors are posted unless the check is nested.
bool isStyleVarArgs(StyleObject &context)
{
    needTokens(context);
    StyleTokenW *name = context.getToken_Next();
    if (!name || name->isQuoted())
        return false;
    const std::u16string_view text = name->view();
    if (!text.starts_with(u"--")) {
        if (!quiet(context))
            postAt(context, findingtype::kError, 2016052303,
                   StrStoreW(u"Error found in var() notation: this token (<custom-property-name>) must begin with two "
                             u"dashes (\"--\")."),
                   *name);
        return false;
    }
    // Tested after the prefix test, which "--" passes, so that it gets a message of its own.
    if (text == u"--") {
        if (!quiet(context))
            postAt(context, findingtype::kError, 2016052305,
                   StrStoreW(u"Error found in var() notation: this token (<custom-property-name>) cannot be only two "
                             u"dashes (\"--\")."),
                   *name);
        return false;
    }
    static constexpr CustomNotation kVar = {u"Error found in var() notation: ',' or ')' expected here.", 2016052304};
    return customFallback(context, kVar);
}

// --- Radial and conic gradients

namespace {

bool nonNegativeLength(StyleObject &d)
{
    return takeToken(d, kLength, kNonNegative);
}
bool nonNegativePercentage(StyleObject &d)
{
    return takeToken(d, kPercentage, kNonNegative);
}
bool nonNegativeLengthPercentage(StyleObject &d)
{
    return takeToken(d, kLength | kPercentage, kNonNegative);
}

// The next token taken when it is one of the words (unquoted, any case).
bool takeWord(StyleObject &d, std::initializer_list<std::u16string_view> words)
{
    // The token is only looked at until a word matches, so there is nothing to give back on
    // failure.
    const StyleTokenW *token = d.getToken_Next_NoAdvance();
    for (const std::u16string_view word : words)
        if (isBareWord(token, word)) {
            d.skipToken();
            return true;
        }
    return false;
}

bool sizeKeyword(StyleObject &d)
{
    return takeWord(d, {u"closest-corner", u"closest-side", u"farthest-corner", u"farthest-side"});
}

bool legacySizeKeyword(StyleObject &d)
{
    return takeWord(d,
                    {u"closest-corner", u"closest-side", u"farthest-corner", u"farthest-side", u"cover", u"contain"});
}

// Whether one of the next tokens (at most count) is the word; nothing is consumed.
bool wordAhead(StyleObject &d, std::u16string_view word, uint32_t count)
{
    // A look-ahead: the attempt is never kept.
    const ParseAttempt peek(d);
    // Past the last token isBareWord gets null and answers false, so a count larger than what is
    // left does no harm.
    bool found = false;
    for (uint32_t i = 0; i < count && !found; ++i)
        found = isBareWord(d.getToken_Next(), word);
    return found;
}

uint32_t tokensLeft(StyleObject &d)
{
    const uint32_t count = d.tokenCount();
    // The comparison keeps the unsigned subtraction from wrapping to a huge count if the cursor is
    // past the end.
    return d.tokenCursor < count ? count - d.tokenCursor : 0;
}

bool circleSize(StyleObject &d)
{
    return sizeKeyword(d) || nonNegativeLength(d);
}

// Separates a size that is absent from one that is half written. After the word "ellipse" a size
// may be absent (kNone), but a single length (kBroken) spoils the gradient.
enum class Size : uint8_t { kNone, kGiven, kBroken };

// An ellipse size: a size keyword, or two lengths or percentages (one alone is broken).
Size ellipseSize(StyleObject &d)
{
    if (sizeKeyword(d))
        return Size::kGiven;
    if (!nonNegativeLengthPercentage(d))
        return Size::kNone;
    return nonNegativeLengthPercentage(d) ? Size::kGiven : Size::kBroken;
}

// A colour and maybe one position. The position's result is not used, so in "red, blue" the comma
// after "red" simply stays for the list.
bool colourStop(StyleObject &d)
{
    if (!takeToken(d, kColor, kPlain))
        return false;
    if (d.getToken_Next_NoAdvance())
        lengthPercentage(d);
    return true;
}

// At least two stops, with no upper limit.
bool colourStops(StyleObject &d)
{
    return itemList(d, colourStop, StyleValueListSpec::kCheckCommas, 2, 0);
}

// Reads an optional shape and size in either order, an optional "at" position, then a comma and
// the colour stops. The comma is expected only if something came before it, which given records.
bool standardRadialGradient(StyleObject &d)
{
    // The shortest valid form is two colours and the comma between them: "red , blue" is three
    // tokens.
    if (tokensLeft(d) < 3)
        return false;
    bool given = true;
    // The distance searched follows from the longest size that can stand before the shape word:
    // one token before "circle", two before "ellipse", as in "50% 20px ellipse".
    if (wordAhead(d, u"circle", 2)) {
        if (takeWord(d, {u"circle"}))
            circleSize(d);
        else if (circleSize(d))
            takeWord(d, {u"circle"});
        else
            return false;
    } else if (wordAhead(d, u"ellipse", 3)) {
        if (takeWord(d, {u"ellipse"})) {
            if (ellipseSize(d) == Size::kBroken)
                return false;
        } else {
            // The shape word was not first, so a complete size has to come before it; no size at
            // all fails here, unlike in the branch above.
            if (ellipseSize(d) != Size::kGiven)
                return false;
            takeWord(d, {u"ellipse"});
        }
    } else if (!sizeKeyword(d)) {
        // Without a shape word one length is enough, as it is a circle's radius. A percentage
        // belongs to an ellipse and needs a second value: "50px" passes, "50%" fails and "50%
        // 20px" passes.
        if (nonNegativeLength(d)) {
            if (d.getToken_Next_NoAdvance())
                nonNegativeLengthPercentage(d);
        } else if (nonNegativePercentage(d)) {
            if (!nonNegativeLengthPercentage(d))
                return false;
        } else {
            given = false;
        }
    }
    if (!d.getToken_Next_NoAdvance())
        return false;
    if (takeWord(d, {u"at"})) {
        if (!matchStylePositionGrammar(d, StyleCheckerW::kFullPositionGrammar))
            return false;
        // A position alone counts as a beginning, so "at center, red, blue" needs the comma before
        // "red".
        given = true;
    }
    if (given && !takeComma(d))
        return false;
    return colourStops(d);
}

// The prefixed form puts the position first, without "at" and with a comma of its own. "center,
// circle cover, red, blue" is read as position, comma, shape and size, comma, stops. With no
// shape, size or second position, the stops follow directly.
bool legacyRadialGradient(StyleObject &d)
{
    if (matchStylePositionGrammar(d, StyleCheckerW::kFullPositionGrammar) && !takeComma(d))
        return false;
    if (tokensLeft(d) < 2)
        return false;
    bool given = true;
    // Two tokens are enough for both shapes here, since a size in this form is a single keyword.
    const std::u16string_view shape = wordAhead(d, u"circle", 2)    ? u"circle"
                                      : wordAhead(d, u"ellipse", 2) ? u"ellipse"
                                                                    : u"";
    if (!shape.empty()) {
        if (takeWord(d, {shape}))
            legacySizeKeyword(d);
        else if (legacySizeKeyword(d))
            takeWord(d, {shape});
        else
            return false;
    } else {
        given = legacySizeKeyword(d);
    }
    if (d.getToken_Next_NoAdvance() && matchStylePositionGrammar(d, StyleCheckerW::kFullPositionGrammar))
        given = true;
    if (given && !takeComma(d))
        return false;
    return colourStops(d);
}

// A variable of the host that carries one fact from angularColourStop to angularColourStops, as an
// item check can only answer true or false. Without a host nothing is recorded and endsWithHint
// answers false.
constexpr std::u16string_view kEndsWithHint = u"color_stop_angular_list_ends_with_hint";

void setEndsWithHint(StyleObject &d, int32_t value)
{
    if (d.host)
        if (VariableStore *mark = d.host->findOrAddVariable(kEndsWithHint))
            mark->setInt(value);
}

bool endsWithHint(StyleObject &d)
{
    const VariableStore *mark = d.host ? d.host->findVariable(kEndsWithHint) : nullptr;
    return mark && mark->readInt() > 0;
}

bool angleOrPercentage(StyleObject &d)
{
    return takeToken(d, kAngle | kPercentage, kPlain);
}

// A colour, up to two angles or percentages, and maybe a trailing "," with an angular hint.
bool angularColourStop(StyleObject &d)
{
    // Each stop clears the mark first, so after the list only the last stop's answer is left.
    // "red, 30deg, blue" ends with 0, "red, blue, 30deg" with 1.
    setEndsWithHint(d, 0);
    if (!takeToken(d, kColor, kPlain))
        return false;
    if (d.getToken_Next_NoAdvance() && angleOrPercentage(d) && d.getToken_Next_NoAdvance())
        angleOrPercentage(d);
    // The comma may introduce a hint or the next stop. If no angle or percentage follows, it is
    // given back, because the list needs it as its separator: in "red, blue" the cursor returns to
    // the comma.
    const uint32_t comma = d.tokenCursor;
    if (takeComma(d) && d.getToken_Next_NoAdvance() && angleOrPercentage(d))
        setEndsWithHint(d, 1);
    else
        d.tokenCursor = comma;
    return true;
}

bool angularColourStops(StyleObject &d)
{
    StyleCheckerW *checker = d.checker();
    if (!checker)
        return false;
    // Set up by hand and not through itemList because the list needs the kKeepPartial flag.
    StyleValueListSpec list;
    list.decl = &d;
    list.mode = StyleValueListSpec::kCheckCommas;
    list.min = 2;
    list.itemCheck = angularColourStop;
    list.failFlags = StyleValueListSpec::kKeepPartial;
    if (!checker->checkValueList(list))
        return false;
    // The count goes up only when a hint did end the list, as it is the last operand. The error is
    // posted for the first three such lists, and the list still counts as matched.
    if (endsWithHint(d) && d.host &&
        d.host->incrementMsgCount(u"angular_color_stop_list_ends_with_hint_msgcount") <= 3) {
        StrStoreW text(u"The angular color stop list in the value for ");
        text << d.nameText()
             << u"() ends with an <angular-color-hint> but that is not allowed. This message is displayed up to 3 "
                u"times.";
        checker->post(findingtype::kError, msgcat::kGeneral, 2018041900, text,
                      StyleCheckerW::locationOfToken(d.valueToken()));
    }
    return true;
}

} // namespace

// The function's own name picks the grammar: with -moz- or -webkit- the position-first form is
// read, with any other name the standard one.
bool isStyleRadialGradientArgs(StyleObject &context)
{
    needTokens(context);
    const std::u16string_view name = context.nameText();
    if (cc::startsWithNoCase(name, u"-moz-") || cc::startsWithNoCase(name, u"-webkit-"))
        return legacyRadialGradient(context);
    return standardRadialGradient(context);
}

// "from" and an angle, then "at" and a position, both optional but in this order. "at center from
// 45deg, red, blue" fails, because after the position a comma is expected and "from" is found.
bool isStyleConicGradientArgs(StyleObject &context)
{
    needTokens(context);
    bool given = false;
    if (takeWord(context, {u"from"})) {
        if (!takeToken(context, kAngle, kPlain))
            return false;
        given = true;
    }
    if (takeWord(context, {u"at"})) {
        if (!matchStylePositionGrammar(context, StyleCheckerW::kFixedPositionGrammar))
            return false;
        given = true;
    }
    if (given && !takeComma(context))
        return false;
    return angularColourStops(context);
}

} // namespace vtl

namespace vtl {

bool isStyleMinmaxTrackArgs(StyleObject &context)
{
    needTokens(context);
    return sequence(context, {trackMinimum, nullptr, isStyleTrackBreadth});
}

// One side at least must be a fixed breadth. The first sequence wants it as the minimum, the
// second as the maximum; a failed first sequence restores the cursor, so the second starts from
// the same token.
bool isStyleMinmaxFixedArgs(StyleObject &context)
{
    needTokens(context);
    return sequence(context, {isStyleFixedBreadth, nullptr, isStyleTrackBreadth}) ||
           sequence(context, {trackMinimum, nullptr, isStyleFixedBreadth});
}

bool isStyleFixedRepeatArgs(StyleObject &context)
{
    needTokens(context);
    return repeatBody(context, takeToken(context, kInteger, kPlain), isStyleFixedSizeWithNames, true);
}

// The mask of 0 leaves auto-fill and auto-fit as the only counts, so a number is refused here.
bool isStyleAutoRepeatArgs(StyleObject &context)
{
    static constexpr const char16_t *kAutoCounts[] = {u"auto-fill", u"auto-fit", u""};
    needTokens(context);
    return repeatBody(context, takeToken(context, 0, kPlain, kAutoCounts), isStyleFixedSizeWithNames, true);
}

// The repeated items are themselves line names, so no further names are looked for after them. The
// count may be an integer or auto-fill, but not auto-fit.
bool isStyleSubgridRepeatArgs(StyleObject &context)
{
    static constexpr const char16_t *kAutoFill[] = {u"auto-fill", u""};
    needTokens(context);
    return repeatBody(context, takeToken(context, kInteger, kPlain, kAutoFill), isStyleLineNames, false);
}

bool isStyleTrackRepeatArgs(StyleObject &context)
{
    needTokens(context);
    return repeatBody(context, takeToken(context, kInteger, kPlain), isStyleTrackSizeWithNames, true);
}

} // namespace vtl
