// The value validators of the flex properties, order, the gaps, generated content (with its
// ::before/::after note) and counters, the corner radii, box shadows and reflections, clipping,
// containment, bookmark levels and the -ms- content zoom limits. Items of other families (box
// shadows, content items, counter lists, shapes and boxes) are reached by name through the check
// registry.
#include "css/CssCheckFunctions.h"

#include "core/NumberSyntax.h"
#include "css/properties/BoxValidatorSteps.h"
#include "css/syntax/StyleSelectorGroup.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"
#include "messages/MessagePhrases.h"

namespace vtl {

namespace {

using namespace boxsteps;
using namespace valuetype;

// The next unquoted list token, consumed; null at the end or for a quoted one (then not consumed).
const StyleTokenW *nextUnquoted(StyleObject &declaration)
{
    ensureTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next_NoAdvance();
    // The token is only peeked at here, so a null result leaves the cursor unmoved. Callers may
    // therefore step back only after a non-null result.
    if (!token || token->isQuoted())
        return nullptr;
    declaration.skipToken();
    return token;
}

// Items after commas: an item that fails after a comma leaves the comma unread.
void matchFurtherItems(StyleObject &declaration, StyleItemCheck item)
{
    for (;;) {
        // Saved ahead of the comma, so that resetting to it undoes both the comma and anything a
        // failed item has read.
        const uint32_t beforeComma = declaration.tokenCursor;
        if (!tokenIsChar(declaration.getToken_Next_NoAdvance(), u','))
            return;
        declaration.skipToken();
        if (!runItem(declaration, item)) {
            declaration.tokenCursor = beforeComma;
            return;
        }
    }
}

} // namespace

// --- Flex

bool validateFlexBasis(StyleObject &declaration)
{
    if (nextIsWord(declaration, u"content"))
        return accept(declaration);
    // Every value other than "content" is judged by the width validator, so a change to what width
    // accepts also changes flex-basis and the flex shorthand.
    return findPropertyValidator(u"width")(declaration);
}

// Two orders are accepted: grow, shrink, basis, as in "2 1 10px", or basis, grow, shrink, as in
// "10px 2 1". Only the leading part is required. Grow is tried first, so a leading number is
// offered to it before the basis gets a chance.
bool validateFlex(StyleObject &declaration)
{
    ensureTokens(declaration);
    if (nextIsWord(declaration, u"none"))
        return accept(declaration);
    // The flex factors are rows of the keyword validators.
    const PropertyValueValidator grow = findPropertyValidator(u"flex-grow");
    const PropertyValueValidator shrink = findPropertyValidator(u"flex-shrink");
    if (grow(declaration)) {
        // The results of the optional parts are ignored on purpose. A token that neither takes
        // stays unread and is left to the leftover check after acceptance.
        shrink(declaration);
        validateFlexBasis(declaration);
        return accept(declaration);
    }
    if (!validateFlexBasis(declaration))
        return false;
    // Shrink is tried only after a grow factor, since a lone number after the basis can only be
    // grow.
    if (grow(declaration))
        shrink(declaration);
    return accept(declaration);
}

// The two keyword sets may come in either order and the second is optional. For "wrap column" the
// direction test fails on "wrap", the wrap test takes it, and the direction test then gets
// "column". In "row row" the second word is in neither remaining set and stays unread.
bool validateFlexFlow(StyleObject &declaration)
{
    // The closing empty string marks the end of the list, so new words must go before it.
    static constexpr const char16_t *kDirections[] = {u"row", u"row-reverse", u"column", u"column-reverse", u""};
    static constexpr const char16_t *kWraps[] = {u"nowrap", u"wrap", u"wrap-reverse", u""};
    ensureTokens(declaration);
    if (isStyleKeyword(declaration, kDirections)) {
        isStyleKeyword(declaration, kWraps);
        return accept(declaration);
    }
    if (isStyleKeyword(declaration, kWraps)) {
        isStyleKeyword(declaration, kDirections);
        return accept(declaration);
    }
    return false;
}

bool validateOrder(StyleObject &declaration)
{
    const StyleTokenW *token = nextUnquoted(declaration);
    if (!token)
        return false;
    int32_t number = 0;
    uint32_t status = 0;
    // The parser wants a string object, so the token's view is copied first.
    const StrStoreW text(token->view());
    // The parser can succeed on text that its status still marks, so success alone is not enough:
    // a number followed by other text, such as "2x", is refused here.
    if (parseHtmlInteger(&number, text.getString(), &status) &&
        !(status & (intstatus::kPlusSign | intstatus::kTextAfterDigits)))
        return accept(declaration);
    // Reached only after nextUnquoted has consumed a token, so one step back restores the cursor
    // exactly.
    stepBack(declaration);
    return false;
}

bool validateBookmarkLevel(StyleObject &declaration)
{
    ensureTokens(declaration);
    if (nextIsWord(declaration, u"none"))
        return accept(declaration);
    const StyleTokenW *token = nextUnquoted(declaration);
    if (!token)
        return false;
    int32_t level = 0;
    uint32_t status = 0;
    const StrStoreW text(token->view());
    // The whole token is the integer: "2x" is none.
    if (parseHtmlNonNegativeInteger(&level, text.getString(), &status, nullptr) && level > 0 &&
        !(status & intstatus::kTextAfterDigits))
        return accept(declaration);
    stepBack(declaration);
    return false;
}

// --- Gaps

bool validateGap(StyleObject &declaration)
{
    // One or two column-gap values, a row of the keyword validators.
    const PropertyValueValidator columnGap = findPropertyValidator(u"column-gap");
    if (!columnGap(declaration))
        return false;
    // The second value is optional. If it does not match, the first still stands and the rest is
    // left to the leftover check.
    columnGap(declaration);
    return accept(declaration);
}

// --- Generated content and counters

bool validateContent(StyleObject &declaration)
{
    ensureTokens(declaration);
    // Without a selector group there is nothing to test for pseudo-elements, and the note is
    // skipped. The note never affects whether the value is accepted.
    if (const StyleSelectorGroup *group = declaration.selectorGroup) {
        // The footnote marker bit lives in the second flag word, so both words must be read.
        // Either footnote pseudo-element suppresses the note just as ::before and ::after do.
        const bool pseudoElement = (group->flags & (StyleSelectorGroup::kUsesAfter | StyleSelectorGroup::kUsesBefore |
                                                    StyleSelectorGroup::kUsesFootnoteCall)) ||
                                   (group->flags2 & StyleSelectorGroup::kUsesFootnoteMarker);
        StyleCheckerW &checker = checkerOf(declaration);
        // The limit is consulted last, so a rule that does use a pseudo-element never touches the
        // message count.
        if (!pseudoElement && checker.withinLimit(u"contentcsspropusedwithoutbeforeorafter_msgcount", 3)) {
            StrStoreW text(u"The \"");
            text << declaration.nameText()
                 << u"\" CSS property is normally used with the \"::before\" and \"::after\" pseudo-elements but "
                    u"these pseudo-elements were not used here. "
                 << phrase::kShownUpTo3TimesText;
            checker.post(findingtype::kWarning, msgcat::kGeneral, 2014102001, text,
                         StyleCheckerW::locationOfToken(declaration.nameToken()));
        }
    }
    if (nextIsWord(declaration, u"none") || nextIsWord(declaration, u"normal"))
        return accept(declaration);
    return itemList(declaration, StyleValueListSpec::kCheckRun,
                    itemOrStandIn(u"matchContentItem", u"isStyleContentItem"));
}

bool validateCounterList(StyleObject &declaration)
{
    // Acceptance sits behind the item check, so the value cursor is aligned only when the list has
    // matched.
    return runItem(declaration, itemOrStandIn(u"checkCounterList", u"isStyleCounterList")) && accept(declaration);
}

// --- Radii, shadows, reflections

// A radius is never negative (CSS Backgrounds 3).
bool validateBorderCornerRadius(StyleObject &declaration)
{
    // One or two lengths or percentages, as in "10px 5%".
    return nextTokenRun(declaration, kLength | kPercentage, 1, 2, matchopt::kNonNegativeOnly) && accept(declaration);
}

// One to four radii, optionally followed by a slash and one to four more, as in "10px 5px / 20%".
bool validateBorderRadius(StyleObject &declaration)
{
    if (!nextTokenRun(declaration, kLength | kPercentage, 1, 4, matchopt::kNonNegativeOnly))
        return false;
    // A failed run goes back only to just after the slash, so the position before it is kept here.
    // For "10px / red" the value is accepted as "10px" with the slash left unread.
    const uint32_t beforeSlash = declaration.tokenCursor;
    if (nextIsSlash(declaration) && !nextTokenRun(declaration, kLength | kPercentage, 1, 4, matchopt::kNonNegativeOnly))
        declaration.tokenCursor = beforeSlash;
    return accept(declaration);
}

bool validateBoxShadow(StyleObject &declaration)
{
    ensureTokens(declaration);
    if (nextIsWord(declaration, u"none"))
        return accept(declaration);
    const StyleItemCheck item = itemOrStandIn(u"matchBoxShadowItem");
    if (!runItem(declaration, item))
        return false;
    // In a list with a trailing comma, the shadows before it are matched and the comma stays for
    // the leftover check.
    matchFurtherItems(declaration, item);
    return accept(declaration);
}

bool validateBoxReflect(StyleObject &declaration)
{
    static constexpr const char16_t *kDirections[] = {u"above", u"below", u"right", u"left", u""};
    // Each part is optional, but the order is fixed: direction, length, image. All three tests run
    // into variables first, because testing them directly in the || chain would stop at the first
    // match and leave the later parts unread.
    const bool direction = listTokenTest(declaration, kDirections, 0);
    const bool length = listTokenTest(declaration, nullptr, kLength);
    const bool image = listTokenTest(declaration, nullptr, kImage);
    return (direction || length || image) && accept(declaration);
}

// --- Clipping and containment

bool validateClip(StyleObject &declaration)
{
    ensureTokens(declaration);
    if (nextIsWord(declaration, u"auto"))
        return accept(declaration);
    StyleTokenW *token = declaration.getToken_Next_NoAdvance();
    if (!token || token->isQuoted() || !token->isFunction(u"rect"))
        return false;
    // The function token is consumed before its arguments are checked, and the step back below
    // undoes this when the check fails.
    declaration.skipToken();
    if (checkerOf(declaration).runFunctionToken(declaration, *token, nullptr))
        return accept(declaration);
    stepBack(declaration);
    return false;
}

bool validateClipPath(StyleObject &declaration)
{
    ensureTokens(declaration);
    if (nextIsWord(declaration, u"none"))
        return accept(declaration);
    if (runItem(declaration, itemOrStandIn(u"matchUrlToken", u"isStyleUrl")))
        return accept(declaration);
    const StyleItemCheck shape = itemOrStandIn(u"matchBasicShape", u"isStyleBasicShapeFunction");
    const StyleItemCheck box = itemOrStandIn(u"matchMaskOrigin", u"isStyleGeometryBox");
    // Shape and box may come in either order and one of them is enough, so each branch tries the
    // other kind afterwards and ignores the result.
    if (runItem(declaration, shape)) {
        runItem(declaration, box);
        return accept(declaration);
    }
    if (runItem(declaration, box)) {
        runItem(declaration, shape);
        return accept(declaration);
    }
    return false;
}

bool validateContain(StyleObject &declaration)
{
    static constexpr const char16_t *kWhole[] = {u"none", u"strict", u"content", u""};
    // Unlike the list above, this one has no closing empty string. The loop below relies on the
    // fixed count of 4, which must change together with the list.
    static constexpr const char16_t *kParts[] = {u"size", u"layout", u"style", u"paint"};
    ensureTokens(declaration);
    if (isStyleKeyword(declaration, kWhole))
        return true;
    // One bit for each word already taken. For "size layout size" the bits become 1, then 3, and
    // the repeated "size" ends the loop unread, so it is left over.
    uint32_t seen = 0;
    for (;;) {
        // At the end of the list the token is null, no word matches, the bit stays 0 and the loop
        // ends.
        const StyleTokenW *token = declaration.getToken_Next_NoAdvance();
        uint32_t bit = 0;
        for (uint32_t i = 0; i < 4 && !bit; ++i)
            if (tokenIsWord(token, kParts[i]))
                bit = 1u << i;
        if (!bit || (seen & bit))
            break;
        seen |= bit;
        declaration.skipToken();
    }
    return seen && accept(declaration);
}

// --- The -ms- content zoom limits

bool validateContentZoomLimit(StyleObject &declaration)
{
    // When this test answers no, the value is accepted as it is, without looking at the limits.
    if (!validatorpattern::msOnlyValueTested(declaration))
        return true;
    // The minimum and the maximum are rows of the keyword validators.
    if (!findPropertyValidator(u"content-zoom-limit-min")(declaration))
        return false;
    // The maximum is optional, so its result is ignored and only a missing or wrong minimum
    // refuses the value.
    findPropertyValidator(u"content-zoom-limit-max")(declaration);
    return accept(declaration);
}

} // namespace vtl
