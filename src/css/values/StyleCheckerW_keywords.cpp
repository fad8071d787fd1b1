// The small validators the property checks share: keyword lists, the CSS-wide keywords, integer
// runs, single numbers, viewport lengths and custom identifiers with the words each property
// reserves.
#include "css/checks/StyleValueMatchers.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"

namespace vtl {

namespace {

using namespace valuetype;

// Each list in this file ends with an empty string, and that entry is what stops inList. A list
// without it would be read past its end, so new words go before it.
constexpr const char16_t *kBlendModes[] = {u"normal",
                                           u"multiply",
                                           u"screen",
                                           u"overlay",
                                           u"darken",
                                           u"lighten",
                                           u"color-dodge",
                                           u"color-burn",
                                           u"hard-light",
                                           u"soft-light",
                                           u"difference",
                                           u"exclusion",
                                           u"hue",
                                           u"saturation",
                                           u"color",
                                           u"luminosity",
                                           u""};
constexpr const char16_t *kFloatKeywords[] = {u"left", u"right", u"none", u""};
constexpr const char16_t *kFootnoteKeyword[] = {u"footnote", u""};
constexpr const char16_t *kCompositingOperators[] = {u"add", u"subtract", u"intersect", u"exclude", u""};
constexpr const char16_t *kMaskingModes[] = {u"alpha", u"luminance", u"match-source", u""};
constexpr const char16_t *kViewportKeywords[] = {u"auto", u"device-width", u"device-height", u""};

// Property ids whose custom identifiers leave out words of their own grammar.
constexpr int32_t kAnimationName = 15, kCounterIncrement = 169, kCounterReset = 170;
constexpr int32_t kGridArea = 242, kGridColumn = 246, kGridColumnEnd = 248, kGridColumnStart = 252;
constexpr int32_t kGridRow = 254, kGridRowEnd = 256, kGridRowStart = 260;
constexpr int32_t kListStyleType = 308, kWillChange = 656;

// A null list holds nothing. The end mark is tested before the comparison, so an empty text
// matches no list.
bool inList(std::u16string_view text, const char16_t *const *list, bool ignoreCase)
{
    for (; list && **list; ++list)
        if (ignoreCase ? cc::equalsNoCase(text, *list) : text == std::u16string_view(*list))
            return true;
    return false;
}

// The words the property reserves: not custom identifiers there.
bool reservedForProperty(const StyleTokenW &token, int32_t propertyId)
{
    static constexpr const char16_t *kSpan[] = {u"span", u""};
    static constexpr const char16_t *kListStyle[] = {u"none", u"inline", u"outside", u""};
    static constexpr const char16_t *kWillChangeWords[] = {u"will-change", u"auto", u"scroll-position", u"contents",
                                                           u""};
    const std::u16string_view text = token.view();
    switch (propertyId) {
    case kGridArea:
    case kGridColumn:
    case kGridColumnEnd:
    case kGridColumnStart:
    case kGridRow:
    case kGridRowEnd:
    case kGridRowStart: return inList(text, kSpan, false);
    // Only the bare word is reserved here, in upper or lower case: NONE is refused as an
    // identifier, while a quoted "none" is not.
    case kAnimationName:
    case kCounterIncrement:
    case kCounterReset: return !token.isQuoted() && cc::equalsNoCase(text, u"none");
    case kListStyleType: return inList(text, kListStyle, false);
    case kWillChange: return inList(text, kWillChangeWords, false);
    // Other properties reserve nothing here, so for them isStyleCustomIdent rests on
    // isCustomIdentifier alone.
    default: return false;
    }
}

// The nested-function mark of the declaration, as the matcher's option.
uint32_t nestedOption(const StyleObject &declaration)
{
    return (declaration.options & declopt::kQuiet) ? matchopt::kSkipSignChecks : 0;
}

} // namespace

// Tries the next token against the list without regard to case. A match leaves the token taken; a
// quoted string or another word is given back, so the caller can try its next alternative on the
// same token.
bool isStyleKeyword(StyleObject &declaration, const char16_t *const *keywords)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (!token->isQuoted() && inList(token->view(), keywords, true)) {
        // The token cursor has moved on, and the remainder check reads the text cursor, so the two
        // are brought into step before success is reported.
        declaration.alignValueCursor();
        return true;
    }
    --declaration.tokenCursor;
    return false;
}

// Unlike isStyleKeyword, this neither tokenizes the value nor aligns the text cursor, so the
// caller sees to both. Without a checker nothing is recognised and the token is given back.
bool isStyleCssWideKeyword(StyleObject &declaration)
{
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    StyleCheckerW *checker = declaration.checker();
    if (checker && checker->isCssWideKeyword(*token, 0))
        return true;
    --declaration.tokenCursor;
    return false;
}

bool isStyleBlendMode(StyleObject &declaration)
{
    return isStyleKeyword(declaration, kBlendModes);
}

bool isStyleFloatKeyword(StyleObject &declaration)
{
    // The second list gets its turn only because a failed isStyleKeyword gives its token back. For
    // the value footnote, the first call moves the cursor from 0 to 1 and back to 0, and the
    // second call takes the same token and matches.
    return isStyleKeyword(declaration, kFloatKeywords) || isStyleKeyword(declaration, kFootnoteKeyword);
}

bool isStyleCompositingOperator(StyleObject &declaration)
{
    return isStyleKeyword(declaration, kCompositingOperators);
}

bool isStyleMaskingMode(StyleObject &declaration)
{
    return isStyleKeyword(declaration, kMaskingModes);
}

bool isStyleSingleNumber(StyleObject &declaration)
{
    // checkValueTokenRun tests the token already taken, not the next one, so one is taken first
    // and given back below if it is no number.
    if (!declaration.getToken_Next())
        return false;
    StyleCheckerW *checker = declaration.checker();
    if (checker && checker->checkValueTokenRun(declaration, nullptr, kNumber, 1, 1, 0x3400))
        return true;
    --declaration.tokenCursor;
    return false;
}

bool isStyleViewportLength(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    if (!declaration.getToken_Next())
        return false;
    StyleCheckerW *checker = declaration.checker();
    // One token is enough and one is the limit: a word of kViewportKeywords, a length or a
    // percentage. A second value stays for the caller.
    if (checker && checker->checkValueTokenRun(declaration, kViewportKeywords, kLength | kPercentage, 1, 1, 0x9003404))
        return true;
    --declaration.tokenCursor;
    return false;
}

bool isStyleCustomIdent(StyleObject &declaration)
{
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // Both tests must pass: the form of an identifier, and the words the property keeps for
    // itself. For kGridRowStart the token span is found in the reserved list, so the answer is
    // false and the token goes back.
    if (StyleTokenW::isCustomIdentifier(token->view()) && !reservedForProperty(*token, declaration.propertyId))
        return true;
    --declaration.tokenCursor;
    return false;
}

// Takes between min and max integers, starting at the current token, and on success leaves both
// cursors where a following remainder check expects them. On failure neither cursor is set here.
bool StyleCheckerW::checkIntegers(StyleObject &declaration, uint32_t min, uint32_t max)
{
    if (!checkValueTokenRun(declaration, nullptr, kInteger, min, max, 0x3404 | nestedOption(declaration)))
        return false;
    // The token after the run becomes the current one: the remainder check reads the text cursor.
    if (const StyleTokenW *next = declaration.getToken_Next_NoAdvance()) {
        // The index is used only if it lies inside the value text; a negative or too large one
        // leaves the text cursor as it was. With 1 2 x, a max of 2 and an index of 4 for the last
        // token, the remainder check starts at the x.
        if (next->rewindIndex >= 0 && uint32_t(next->rewindIndex) <= uint32_t(declaration.valueToken().length()))
            declaration.valueToken().cursor = uint32_t(next->rewindIndex);
        ++declaration.tokenCursor;
    } else {
        // With no token left the text cursor goes to the end. checkValueRemainder then has a start
        // one past its last character and answers kEmptyRange, so nothing counts as left over.
        declaration.valueToken().cursor = uint32_t(declaration.valueToken().length());
    }
    return true;
}

} // namespace vtl
