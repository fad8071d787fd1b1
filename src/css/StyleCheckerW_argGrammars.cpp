// The argument grammars of the filter, transform, timing, shape, counter, font-format and
// custom-property functions: what each function's validator takes from its arguments, and the few
// messages a validator posts itself (silent while the context is marked nested).
#include "css/StyleValueMatchers.h"

#include "core/CharClass.h"
#include "css/StyleCheckerW.h"
#include "css/StyleGrammarNode.h"
#include "css/StyleObject.h"
#include "engine/ValEngineClass.h"
#include "messages/MessageCategories.h"

namespace vtl {

namespace {

using namespace valuetype;

// kNonNegative is kPlain with the bit 0x1000000 added, so a change to the shared bits has to be
// made in both constants.
constexpr uint32_t kPlain = 0x3400;
constexpr uint32_t kNonNegative = 0x1003400;

// Splits the arguments into tokens once; a declaration that already has its tokens is left alone.
// The comma and peek helpers don't do this themselves, so a validator has to have come through
// here before it uses them.
void needTokens(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
}

bool quiet(const StyleObject &declaration) { return declaration.options & declopt::kQuiet; }

// A null token gives false, so the result of a peek at the end of the arguments can be passed
// straight in. Quoted text never counts as a keyword: "at" in quotes is a string, not the word at.
bool isBareWord(const StyleTokenW *token, std::u16string_view word)
{
    return token && !token->isQuoted() && cc::equalsNoCase(token->view(), word);
}

bool isCommaToken(const StyleTokenW *token)
{
    return token && !token->isQuoted() && token->view() == u",";
}

// One token of the types or keywords, kept when the matcher takes it; given back otherwise.
bool takeToken(StyleObject &declaration, uint32_t mask, uint32_t options, const char16_t *const *keywords = nullptr)
{
    // The keyword list and the type mask are alternatives for the same token. With a mask of 0
    // only a keyword can match, which is how steps() and the automatic repeat() counts use it.
    needTokens(declaration);
    if (!declaration.getToken_Next())
        return false;
    StyleCheckerW *checker = declaration.checker();
    if (checker && checker->checkValueToken(declaration, keywords, mask, options) != 0)
        return true;
    // getToken_Next has already moved the cursor past the token, so stepping back one lets the
    // caller try the same token as something else. A missing checker ends here too and counts as
    // no match.
    --declaration.tokenCursor;
    return false;
}

// An unquoted "," taken; anything else given back.
bool takeComma(StyleObject &declaration)
{
    const StyleTokenW *token = declaration.getToken_Next();
    if (isCommaToken(token))
        return true;
    // At the end of the arguments nothing was read, so there is nothing to give back; stepping
    // back there would return to a token that an earlier matcher had already taken.
    if (token)
        --declaration.tokenCursor;
    return false;
}

// Matches a list of items through the checker, calling the item matcher for each one. kCheckCommas
// is for items separated by commas and kCheckRun for items that simply follow one another; a max
// of 0, as repeatBody passes, sets no upper limit. Without a checker the result is false.
bool itemList(StyleObject &declaration, StyleItemCheck item, uint32_t mode, uint32_t min, uint32_t max)
{
    needTokens(declaration);
    StyleCheckerW *checker = declaration.checker();
    if (!checker)
        return false;
    StyleValueListSpec list;
    list.decl = &declaration;
    list.mode = mode;
    list.min = min;
    list.max = max;
    list.itemCheck = item;
    return checker->checkValueList(list);
}

// Does not look at the quiet option itself, so callers test quiet() first. Without a checker the
// message is dropped.
void postAt(StyleObject &declaration, uint32_t type, int32_t msgId, const StrStoreW &text, const StyleTokenW &at)
{
    if (StyleCheckerW *checker = declaration.checker())
        checker->post(type, msgcat::kGeneral, msgId, text, StyleCheckerW::locationOfToken(at));
}

bool number(StyleObject &d) { return takeToken(d, kNumber, kPlain); }
bool length(StyleObject &d) { return takeToken(d, kLength, kPlain); }
bool lengthPercentage(StyleObject &d) { return takeToken(d, kLength | kPercentage, kPlain); }

// One polygon vertex: two lengths or percentages with no comma between them, such as "10px 20%".
// If the second is missing, the cursor goes back before the first, so half a vertex is never left
// consumed.
bool vertex(StyleObject &d)
{
    const uint32_t start = d.tokenCursor;
    if (lengthPercentage(d) && lengthPercentage(d))
        return true;
    d.tokenCursor = start;
    return false;
}

// The style argument of counter() and counters(), after its comma.
bool counterStyle(StyleObject &declaration)
{
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // symbols( with its arguments arrives as a single token, hence the prefix test. The function
    // check is run for its own sake: its result is not used, and the style counts as matched
    // either way.
    if (!token->isQuoted() && cc::startsWithNoCase(token->view(), u"symbols(")) {
        if (StyleCheckerW *checker = declaration.checker())
            checker->checkFunctionToken(declaration, *token, nullptr);
        return true;
    }
    if (!StyleTokenW::isIdentifier(token->view()))
        return false;
    return token->isQuoted() || !(isBareWord(token, u"decimal") || isBareWord(token, u"none"));
}

// Takes the counter's name, which must be an identifier and not one of the reserved words,
// compared without regard to case. Unlike takeToken, it leaves the cursor past the token when it
// returns false.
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

// The two messages that differ between env() and var(), so that customFallback can serve both. The
// first pair is for a comma with nothing after it, the second for a token found where a comma or
// the end belongs.
struct CustomNotation {
    const char16_t *missingValue;
    int32_t missingValueId;
    const char16_t *expected;
    int32_t expectedId;
};

// After the name of env() or var(): the end, or a comma and a declaration value.
bool customFallback(StyleObject &declaration, const CustomNotation &notation)
{
    // After a name such as --x, the end is accepted, ", 4px" goes on to the any-value matcher, a
    // lone comma posts missingValue, and "4px" without a comma posts expected and is given back.
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return true;
    if (isCommaToken(token)) {
        if (declaration.getToken_Next_NoAdvance())
            return matchStyleAnyValue(declaration);
        if (!quiet(declaration))
            postAt(declaration, posttype::kError, notation.missingValueId, StrStoreW(notation.missingValue), *token);
        return false;
    }
    if (!quiet(declaration))
        postAt(declaration, posttype::kError, notation.expectedId, StrStoreW(notation.expected), *token);
    --declaration.tokenCursor;
    return false;
}

// A <position> of one of the checker's grammars, matched with its repetition.
bool position(StyleObject &declaration, StyleCheckerW::GrammarSlot slot)
{
    StyleCheckerW *checker = declaration.checker();
    if (!checker)
        return false;
    // The grammars have to be built before the slot is read; a slot that is still empty afterwards
    // counts as no match.
    checker->buildPositionGrammars();
    const StyleGrammarNode *node = checker->valueGrammars[slot].get();
    if (!node)
        return false;
    const uint32_t start = declaration.tokenCursor;
    uint32_t count = 0;
    // The top node's repetition is counted here, one match per turn up to maxCount. Too few
    // matches put the cursor back at the start, while a node with a minCount of 0 succeeds without
    // taking anything.
    while (count < node->maxCount && matchStyleGrammarNode(declaration, node))
        ++count;
    if (int64_t(count) >= node->minCount)
        return true;
    declaration.tokenCursor = start;
    return false;
}

// "at" and a position; "at" given back when no position follows.
void tryAtPosition(StyleObject &declaration)
{
    if (!isBareWord(declaration.getToken_Next_NoAdvance(), u"at"))
        return;
    // The cursor is saved before "at" is skipped, so a failed position leaves "at" as the next
    // unread token. The caller is not told which of the two happened.
    const uint32_t at = declaration.tokenCursor;
    declaration.skipToken();
    if (!position(declaration, StyleCheckerW::kFullPositionGrammar))
        declaration.tokenCursor = at;
}

// A radius of circle() or ellipse(): a non-negative length or percentage, or a side keyword.
bool shapeRadius(StyleObject &d)
{
    // Keyword arrays are passed as a bare pointer without a length, so the closing entry has to
    // stay last when words are added.
    static constexpr const char16_t *kSides[] = {u"closest-side", u"farthest-side", u""};
    return takeToken(d, kLength | kPercentage, kNonNegative, kSides);
}

// A track minimum of minmax(): min-content, max-content, auto, or a non-negative length or
// percentage.
bool trackMinimum(StyleObject &d)
{
    static constexpr const char16_t *kSizes[] = {u"min-content", u"max-content", u"auto", u""};
    // The quiet options are kNonNegative with one further bit, 0x20000000.
    return takeToken(d, kLength | kPercentage, quiet(d) ? 0x21003400 : kNonNegative, kSizes);
}

// Matches the parts in order, a null part standing for a comma. The first miss puts the cursor
// back where the sequence began, which lets a caller try another sequence from the same place.
bool sequence(StyleObject &d, std::initializer_list<StyleItemCheck> parts)
{
    const uint32_t start = d.tokenCursor;
    for (const StyleItemCheck part : parts)
        if (!(part == nullptr ? takeComma(d) : part(d))) {
            d.tokenCursor = start;
            return false;
        }
    return true;
}

// The count and comma of repeat(), then one or more items, then maybe line names.
bool repeatBody(StyleObject &d, bool countTaken, StyleItemCheck item, bool trailingNames)
{
    // The count is matched while the caller evaluates its arguments, so the cursor already stands
    // after it and the comma comes next.
    if (!countTaken || !takeComma(d) || !itemList(d, item, StyleValueListSpec::kCheckRun, 1, 0))
        return false;
    // Closing line names are optional, so the result of matching them is ignored and the repeat
    // stays valid without them.
    if (trailingNames && d.getToken_Next_NoAdvance())
        isStyleLineNames(d);
    return true;
}

} // namespace

bool isStyleBlurArgs(StyleObject &context) { return takeToken(context, kLength, kNonNegative); }
bool isStyleFilterAmountArgs(StyleObject &context) { return takeToken(context, kNumber | kPercentage, kNonNegative); }
bool isStyleFitContentArgs(StyleObject &context) { return takeToken(context, kLength | kPercentage, kNonNegative); }
bool isStyleAngleArgs(StyleObject &context) { return takeToken(context, kAngle, kPlain); }
bool isStylePerspectiveArgs(StyleObject &context) { return takeToken(context, kLength, 0x9003404); }
bool isStyleNumberArgs(StyleObject &context) { return number(context); }
bool isStyleLengthPercentageArgs(StyleObject &context) { return lengthPercentage(context); }
bool isStyleLengthArgs(StyleObject &context) { return length(context); }

bool isStyleLeaderArgs(StyleObject &context)
{
    static constexpr const char16_t *kStyles[] = {u"dotted", u"solid", u"space", u""};
    return takeToken(context, kString, kPlain, kStyles);
}

// Three numbers, then an angle. For "1, 0, 0, 45deg" the list stops at its maximum of three items,
// so the comma before the angle has to be taken separately.
bool isStyleRotate3dArgs(StyleObject &context)
{
    return itemList(context, number, StyleValueListSpec::kCheckCommas, 3, 3) && takeComma(context) &&
           takeToken(context, kAngle, kPlain);
}

// The first two values may be percentages, but the third must be a length, which is why it is
// matched outside the list.
bool isStyleTranslate3dArgs(StyleObject &context)
{
    return itemList(context, lengthPercentage, StyleValueListSpec::kCheckCommas, 2, 2) && takeComma(context) &&
           length(context);
}

bool isStyleCubicBezierArgs(StyleObject &context)
{
    // The first and third numbers, the x coordinates, carry the option bit 0x40000, which the
    // second and fourth, the y coordinates, do not. The order of the calls therefore matters.
    return takeToken(context, kNumber, 0x43401) && takeComma(context) && takeToken(context, kNumber, 0x3401) &&
           takeComma(context) && takeToken(context, kNumber, 0x43401) && takeComma(context) &&
           takeToken(context, kNumber, 0x3401);
}

bool isStyleStepsArgs(StyleObject &context)
{
    if (!takeToken(context, kInteger, 0x9003404))
        return false;
    // The position is optional, but a comma commits to it: "4" and "4, end" pass, while "4,"
    // fails. A token other than a comma is given back and stays unread behind a true result.
    if (!takeComma(context))
        return true;
    static constexpr const char16_t *kPositions[] = {u"start", u"end", u""};
    return takeToken(context, 0, 0x3401, kPositions);
}

bool isStyleDropShadowArgs(StyleObject &context)
{
    // Takes the two offsets and, if present, the blur radius, so "2px 2px 4px red" leaves only the
    // colour for the next step. A token that is not a colour is given back without failing the
    // match.
    if (!itemList(context, length, StyleValueListSpec::kCheckRun, 2, 3))
        return false;
    if (context.getToken_Next_NoAdvance())
        takeToken(context, kColor, kPlain);
    return true;
}

// Takes one to four offsets, then optionally "round" with one to four radii and a second set after
// a slash, as in "10px round 5px / 3px". Each path returns true, so the cursor, not the result,
// shows how much was matched.
bool isStyleInsetArgs(StyleObject &context)
{
    if (!itemList(context, lengthPercentage, StyleValueListSpec::kCheckRun, 1, 4))
        return true;
    if (!isBareWord(context.getToken_Next_NoAdvance(), u"round"))
        return true;
    const uint32_t round = context.tokenCursor;
    context.skipToken();
    StyleCheckerW *checker = context.checker();
    // The run matcher starts at the token just taken.
    auto radii = [&] {
        return context.getToken_Next() &&
               checker->checkValueTokenRun(context, nullptr, kLength | kPercentage, 1, 4, kPlain);
    };
    if (!checker || !radii()) {
        // "round" without radii is given back along with whatever was read after it, so the
        // offsets stand alone.
        context.tokenCursor = round;
        return true;
    }
    // The second set of radii is taken together with its slash or not at all; on a miss the cursor
    // returns to just after the first set.
    const uint32_t slash = context.tokenCursor;
    const StyleTokenW *next = context.getToken_Next();
    if (!(next && !next->isQuoted() && next->view() == u"/" && radii()))
        context.tokenCursor = slash;
    return true;
}

// Both the radius and the position are optional, so their results are ignored and the answer is
// true even for empty arguments. Tokens that neither takes stay unread.
bool isStyleCircleArgs(StyleObject &context)
{
    needTokens(context);
    shapeRadius(context);
    tryAtPosition(context);
    return true;
}

bool isStyleEllipseArgs(StyleObject &context)
{
    // The minimum and maximum are both 2, so a single radius is not a match. As with circle(), the
    // outcome does not affect the result.
    itemList(context, shapeRadius, StyleValueListSpec::kCheckRun, 2, 2);
    tryAtPosition(context);
    return true;
}

bool isStylePolygonArgs(StyleObject &context)
{
    needTokens(context);
    const StyleTokenW *first = context.getToken_Next_NoAdvance();
    // A fill rule must be followed by a comma. Without one the match fails, whatever vertices come
    // after it.
    if (isBareWord(first, u"nonzero") || isBareWord(first, u"evenodd")) {
        context.skipToken();
        if (!takeComma(context))
            return false;
    }
    StyleCheckerW *checker = context.checker();
    if (!checker)
        return false;
    uint32_t vertices = 0;
    StyleValueListSpec list;
    list.decl = &context;
    list.mode = StyleValueListSpec::kCheckCommas;
    list.min = 1;
    // The list reports the number of matched vertices here, and the warning below depends on it.
    list.count = &vertices;
    list.itemCheck = vertex;
    if (!checker->checkValueList(list))
        return false;
    // Too few vertices do not fail the match. "0 0, 10px 0" gives a count of 2, so it posts the
    // warning and still returns true.
    if (vertices < 3 && !quiet(context)) {
        const StrStoreW text(u"This polygon specifies less than 3 vertices. At least 3 vertices are required to define "
                             u"a polygon with an area. Ensure that this is what is intended.");
        checker->post(posttype::kWarning, msgcat::kMayNotBeIntended, 2019092005, text,
                      StyleCheckerW::locationOfToken(context.valueToken));
    }
    return true;
}

// Accepts any arguments that hold at least one token, without examining them: the cursor is simply
// moved to the end so that nothing is left unread.
bool isStyleImageArgs(StyleObject &context)
{
    needTokens(context);
    if (context.tokenCount() == 0)
        return false;
    context.tokenCursor = context.tokenCount();
    context.alignValueCursor();
    return true;
}

bool isStyleFormatArgs(StyleObject &context)
{
    needTokens(context);
    StyleTokenW *token = context.getToken_Next();
    if (!token)
        return false;
    // Only quoted names are accepted. An unquoted token, or a quoted name that is not known, is
    // given back and fails.
    if (token->isQuoted()) {
        const std::u16string_view name = token->view();
        for (const std::u16string_view known : {u"woff", u"woff2", u"truetype", u"opentype", u"embedded-opentype"})
            if (cc::equalsNoCase(name, known))
                return true;
        // svg is valid like the other formats, but it is kept out of the list above because the
        // checker also has to be told about it.
        if (cc::equalsNoCase(name, u"svg")) {
            if (StyleCheckerW *checker = context.checker())
                checker->noteSvgFontFace(context, *token);
            return true;
        }
    }
    --context.tokenCursor;
    return false;
}

bool isStyleCounterArgs(StyleObject &context)
{
    if (!counterName(context))
        return false;
    // The name alone is enough. Anything after it must be a comma and a style, so "item," fails
    // because counterStyle finds no token.
    if (!context.getToken_Next_NoAdvance())
        return true;
    return takeComma(context) && counterStyle(context);
}

bool isStyleCountersArgs(StyleObject &context)
{
    if (!counterName(context) || !takeComma(context))
        return false;
    // The separator is required and must be a quoted string; only the style after it is optional.
    const StyleTokenW *separator = context.getToken_Next();
    if (!separator || !separator->isQuoted())
        return false;
    if (!context.getToken_Next_NoAdvance())
        return true;
    return takeComma(context) && counterStyle(context);
}

bool isStyleEnvArgs(StyleObject &context)
{
    needTokens(context);
    StyleTokenW *name = context.getToken_Next();
    if (!name)
        return false;
    // These messages do not change the result: a quoted or unknown name still goes on to the
    // fallback, which decides. A quoted unknown name gets both messages. The known names are
    // compared with exact case, unlike the keywords elsewhere.
    if (!quiet(context)) {
        if (name->isQuoted())
            postAt(context, posttype::kError, 2019052203,
                   StrStoreW(u"Error found in env() function: <custom-ident> must not be quoted."), *name);
        const std::u16string_view text = name->view();
        if (text != u"safe-area-inset-top" && text != u"safe-area-inset-right" &&
            text != u"safe-area-inset-bottom" && text != u"safe-area-inset-left") {
            StrStoreW message(u"Possible error found in env() function: unknown <custom-ident> \"");
            message << text << u"\".";
            postAt(context, posttype::kWarning, 2019052204, message, *name);
        }
    }
    static constexpr CustomNotation kEnv = {
        u"Error found in env() function: missing <declaration-value> after ','.", 2019052205,
        u"Error found in env() function: ',' or ')' expected here.", 2019052206};
    return customFallback(context, kEnv);
}

bool isStyleVarArgs(StyleObject &context)
{
    needTokens(context);
    StyleTokenW *name = context.getToken_Next();
    // A missing or quoted name fails without a message; only an unquoted name that is badly formed
    // gets one.
    if (!name || name->isQuoted())
        return false;
    const std::u16string_view text = name->view();
    if (!text.starts_with(u"--")) {
        if (!quiet(context))
            postAt(context, posttype::kError, 2016052303,
                   StrStoreW(u"Error found in var() notation: this token (<custom-property-name>) must begin with two "
                             u"dashes (\"--\")."),
                   *name);
        return false;
    }
    // This needs its own test because "--" passes the prefix check above. So "x" gets the message
    // about the missing dashes, and "--" the one about having nothing but dashes.
    if (text == u"--") {
        if (!quiet(context))
            postAt(context, posttype::kError, 2016052305,
                   StrStoreW(u"Error found in var() notation: this token (<custom-property-name>) cannot be only two "
                             u"dashes (\"--\")."),
                   *name);
        return false;
    }
    static constexpr CustomNotation kVar = {
        u"Error found in var() notation: missing <declaration-value> after ','.", 2016052306,
        u"Error found in var() notation: ',' or ')' expected here.", 2016052304};
    return customFallback(context, kVar);
}

} // namespace vtl

namespace vtl {

bool isStyleMinmaxTrackArgs(StyleObject &context)
{
    needTokens(context);
    return sequence(context, {trackMinimum, nullptr, isStyleTrackBreadth});
}

// At least one side must be a fixed size. "100px, 1fr" matches the first sequence; "auto, 100px"
// fails it at auto, and the second then starts from the same cursor and matches.
bool isStyleMinmaxFixedArgs(StyleObject &context)
{
    needTokens(context);
    return sequence(context, {isStyleFixedBreadth, nullptr, isStyleTrackBreadth}) ||
           sequence(context, {trackMinimum, nullptr, isStyleFixedBreadth});
}

bool isStyleFixedRepeatArgs(StyleObject &context)
{
    needTokens(context);
    // The arguments are tokenized before the cursor is used, and the integer count is taken before
    // repeatBody runs. The items are fixed sizes, each with its optional line names.
    return repeatBody(context, takeToken(context, kInteger, kPlain), isStyleFixedSizeWithNames, true);
}

bool isStyleAutoRepeatArgs(StyleObject &context)
{
    static constexpr const char16_t *kAutoCounts[] = {u"auto-fill", u"auto-fit", u""};
    needTokens(context);
    // The mask of 0 leaves only the two keywords, so an integer count does not match here and
    // belongs to the fixed form.
    return repeatBody(context, takeToken(context, 0, kPlain, kAutoCounts), isStyleFixedSizeWithNames, true);
}

bool isStyleSubgridRepeatArgs(StyleObject &context)
{
    static constexpr const char16_t *kAutoFill[] = {u"auto-fill", u""};
    needTokens(context);
    // Here the count may be an integer or auto-fill. The repeated items are line names themselves,
    // so there is no separate closing set to look for, hence the false.
    return repeatBody(context, takeToken(context, kInteger, kPlain, kAutoFill), isStyleLineNames, false);
}

bool isStyleTrackRepeatArgs(StyleObject &context)
{
    needTokens(context);
    // Same shape as the fixed repeat; only the item matcher differs, taking track sizes instead of
    // fixed sizes.
    return repeatBody(context, takeToken(context, kInteger, kPlain), isStyleTrackSizeWithNames, true);
}

} // namespace vtl
