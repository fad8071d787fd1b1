// Grid placement and track lists: grid lines with their integer errors, track lists, auto and
// fixed repeat() forms (their arguments checked by the function dispatcher in the grid contexts),
// the items after subgrid, the rows of a template and the area strings.
#include "css/CssCheckFunctions.h"

#include "core/Exception.h"
#include "core/NumberSyntax.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"

namespace vtl {

namespace {

constexpr const char16_t *kSpan[] = {u"span", u""};
constexpr const char16_t *kInflexibleKeywords[] = {u"min-content", u"max-content", u"auto", u""};
constexpr uint32_t kPlain = 0x3400, kNonNegative = 0x1003400;

// The quiet flag stands for a trial run: messages are held back while it is set, and
// nestedOption() turns the sign checks off.
bool nested(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

uint32_t nestedOption(const StyleObject &declaration)
{
    return nested(declaration) ? matchopt::kSkipSignChecks : 0;
}

void requireTokens(const StyleObject &declaration)
{
    if (!declaration.isTokenized())
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
}

// Takes one integer token. The token is read first because the matcher tests the one just read; on
// success the cursor stands behind it, which is how matchGridLine() finds the integer at
// tokenCursor - 1.
bool gridInteger(StyleObject &declaration)
{
    if (!declaration.getToken_Next())
        return false;
    StyleCheckerW *checker = declaration.checker();
    if (checker && checker->checkValueTokenRun(declaration, nullptr, valuetype::kInteger, 1, 1,
                                               kPlain | nestedOption(declaration)))
        return true;
    --declaration.tokenCursor;
    return false;
}

// Posts at most one message and never changes the result of the match. Without span only zero is
// an error, so "-1" passes silently; with span the number must be positive, so "span 0" and "span
// -2" are both reported.
void reportGridInteger(StyleObject &declaration, const StyleTokenW &integer, bool span)
{
    StyleCheckerW *checker = declaration.checker();
    if (!checker || nested(declaration) || integer.isQuoted())
        return;
    const StrStoreW text(integer.view());
    if (!span) {
        if (isZeroText(text.getString(), 1))
            checker->post(findingtype::kError, msgcat::kBadPropValue, 2018091701,
                          StrStoreW(u"A non-zero integer is required here. This integer must be negative or positive."),
                          StyleCheckerW::locationOfToken(integer));
        return;
    }
    int32_t value = 0;
    if (parseHtmlNonNegativeInteger(&value, text.getString(), nullptr, nullptr) && value != 0)
        return;
    uint32_t status = 0;
    if (!parseHtmlInteger(&value, text.getString(), &status) ||
        (status & (intstatus::kPlusSign | intstatus::kTextAfterDigits)))
        return;
    checker->post(findingtype::kError, msgcat::kBadPropValue, 2018091700,
                  StrStoreW(u"A positive integer is required here. Negative integers and 0 are invalid."),
                  StyleCheckerW::locationOfToken(integer));
}

// A quoted text is never a line name.
bool unquotedCustomIdent(StyleObject &declaration)
{
    const StyleTokenW *next = declaration.getToken_Next_NoAdvance();
    return next && !next->isQuoted() && isStyleCustomIdent(declaration);
}

bool list(StyleObject &declaration, uint32_t min, StyleItemCheck item)
{
    return matchStyleItemList(declaration, StyleValueListSpec::kCheckRun, item, min);
}

bool trackListOf(StyleObject &declaration, StyleItemCheck item)
{
    if (!list(declaration, 1, item))
        return false;
    // Items take only the names in front of a size, so names after the last size remain: in "[a]
    // 1fr [b]" the item is "[a] 1fr", and the optional "[b]" is read here.
    isStyleLineNames(declaration);
    declaration.alignValueCursor();
    return true;
}

// A repeat() token whose arguments form the wanted repeat and not the one probed for first.
bool gridRepeat(StyleObject &declaration, std::initializer_list<const char16_t *> probes, const char16_t *context)
{
    requireTokens(declaration);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (!token->isFunction(u"repeat")) {
        --declaration.tokenCursor;
        return false;
    }
    // Quiet probes: a repeat() of the other kind is not this one (the probe steps back over it).
    for (const char16_t *probe : probes)
        if (checkNestedStyleFunction(declaration, *token, probe))
            return false;
    StyleCheckerW *checker = declaration.checker();
    if (checker && checker->runFunctionToken(declaration, *token, context))
        return true;
    --declaration.tokenCursor;
    return false;
}

} // namespace

bool matchGridLine(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    const StyleTokenW *first = declaration.getToken_Next();
    if (!first)
        return false;
    if (!first->isQuoted() && cc::equalsNoCase(first->view(), u"auto")) {
        declaration.alignValueCursor();
        return true;
    }
    // Puts back the token read for the auto test before the attempt starts; otherwise a failed
    // attempt would return to the place after it.
    --declaration.tokenCursor;
    ParseAttempt attempt(declaration);
    const StyleTokenW *integer = nullptr;
    bool ident = false, span = false;
    // Up to three rounds take integer, identifier and span in any order, each at most once. For "2
    // foo / 3" the first round takes 2, the second foo, and the third stops at the slash.
    for (int part = 0; part < 3; ++part) {
        if (!integer && gridInteger(declaration))
            integer = declaration.getValueToken(declaration.tokenCursor - 1);
        else if (!ident && unquotedCustomIdent(declaration))
            ident = true;
        else if (!span && isStyleKeyword(declaration, kSpan))
            span = true;
        else
            break;
    }
    // The word span alone is no grid line; the attempt then returns the cursor to the start.
    if (!integer && !ident)
        return false;
    // Reported only after the loop, since span may follow the integer and decides which numbers
    // are valid.
    if (integer)
        reportGridInteger(declaration, *integer, span);
    declaration.alignValueCursor();
    return attempt.keep();
}

bool matchGridTrackList(StyleObject &declaration)
{
    return trackListOf(declaration, isStyleTrackListItem);
}

bool matchGridExplicitTrackList(StyleObject &declaration)
{
    return trackListOf(declaration, isStyleTrackSizeWithNames);
}

// Without a fixed size or fixed repeat() behind them the names are given back, so that
// matchGridAutoTrackList() can read them as the closing names of its fixed part.
bool matchGridFixedTrackListItem(StyleObject &declaration)
{
    ParseAttempt attempt(declaration);
    isStyleLineNames(declaration);
    if (isStyleFixedSize(declaration) || matchGridFixedRepeat(declaration)) {
        declaration.alignValueCursor();
        return attempt.keep();
    }
    return false;
}

// Fixed items, one auto repeat(), then fixed items again. In "[a] 100px repeat(auto-fill, 50px)
// [b]" the first part takes "[a] 100px", and the second finds no item and takes "[b]". With no
// auto repeat() the match fails, and validateGridTemplateColumns() goes on to
// matchGridTrackList().
bool matchGridAutoTrackList(StyleObject &declaration)
{
    ParseAttempt attempt(declaration);
    const auto fixedPart = [&] {
        list(declaration, 0, matchGridFixedTrackListItem);
        isStyleLineNames(declaration);
    };
    fixedPart();
    if (!matchGridAutoRepeat(declaration))
        return false;
    fixedPart();
    declaration.alignValueCursor();
    return attempt.keep();
}

bool matchGridAutoRepeat(StyleObject &declaration)
{
    // A repeat() that already fits the track or fixed context is refused here, which leaves it to
    // the plain track list.
    return gridRepeat(declaration, {u"grid-track-repeat", u"grid-fixed-repeat"}, u"grid-auto-repeat");
}

// Every fixed repeat() is a track repeat() too, so only the auto form is probed for.
bool matchGridFixedRepeat(StyleObject &declaration)
{
    return gridRepeat(declaration, {u"grid-auto-repeat"}, u"grid-fixed-repeat");
}

bool matchGridLineNameList(StyleObject &declaration)
{
    requireTokens(declaration);
    ParseAttempt attempt(declaration);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // The result of the argument check is not used: a repeat() counts as an item whatever the
    // check returns.
    if (token->isFunction(u"repeat")) {
        if (StyleCheckerW *checker = declaration.checker())
            checker->checkFunctionToken(declaration, *token, u"grid-subgrid-repeat");
    } else {
        --declaration.tokenCursor;
        if (!isStyleLineNames(declaration))
            return false;
    }
    declaration.alignValueCursor();
    return attempt.keep();
}

bool matchGridAreaString(StyleObject &declaration)
{
    return takeStyleValueToken(declaration, nullptr, valuetype::kString, kPlain);
}

// Only the area string is required. Names behind it go to this row before the next one is tried,
// so in "a" [x] [y] "b" the first row ends after [x] and the second starts at [y].
bool matchGridTemplateRow(StyleObject &declaration)
{
    ParseAttempt attempt(declaration);
    isStyleLineNames(declaration);
    if (!matchGridAreaString(declaration))
        return false;
    isStyleTrackSize(declaration);
    isStyleLineNames(declaration);
    declaration.alignValueCursor();
    return attempt.keep();
}

bool matchGridInflexibleBreadth(StyleObject &declaration)
{
    return takeStyleValueToken(declaration, kInflexibleKeywords, valuetype::kLength | valuetype::kPercentage,
                               kNonNegative | nestedOption(declaration));
}

} // namespace vtl
