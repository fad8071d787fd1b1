// The values of the animation and transition families, transform functions and will-change
// features: the components of one animation or transition layer, the timing functions, the
// property names a transition names, and the time-unit suggestion for a bare number.
#include "css/CssCheckFunctions.h"

#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/NumberSyntax.h"
#include "css/checks/AnimatableProperties.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"

namespace vtl {

namespace {

// The word tables here end with an empty string, which is where inList stops. A new word goes
// before that entry; a table without it would be read past its end.
constexpr const char16_t *kPlayStates[] = {u"running", u"paused", u""};
constexpr const char16_t *kFillModes[] = {u"none", u"forwards", u"backwards", u"both", u""};
constexpr const char16_t *kDirections[] = {u"normal", u"reverse", u"alternate", u"alternate-reverse", u""};
constexpr const char16_t *kEasings[] = {u"ease",        u"linear",     u"ease-in",  u"ease-out",
                                        u"ease-in-out", u"step-start", u"step-end", u""};
// Identifiers that matchTransitionPropertyName refuses although their syntax would pass.
constexpr const char16_t *kNotTransitionNames[] = {u"none", u"inherit", u"initial", u""};
// The words scroll-position and contents stand here as well, but matchWillChangeItem accepts them
// in an earlier test, so this list does not block them.
constexpr const char16_t *kNotWillChangeFeatures[] = {u"will-change",     u"none",     u"all", u"auto",
                                                      u"scroll-position", u"contents", u""};
constexpr const char16_t *kCalcVarEnv[] = {u"calc", u"-webkit-calc", u"-moz-calc", u"var", u"env", u""};
// Tried in this order: a shorter name that begins a longer one fails for want of its "(".
constexpr std::u16string_view kTransformFunctions[] = {
    u"matrix",  u"translate", u"translateX", u"translateY",  u"scale",    u"scaleX",      u"scaleY",
    u"rotate",  u"skewX",     u"skewY",      u"perspective", u"matrix3d", u"translate3d", u"translateZ",
    u"scale3d", u"scaleZ",    u"rotate3d",   u"rotateX",     u"rotateY",  u"rotateZ",     u"skew"};

// The comparison ignores case. Empty text finds no match, because the loop ends at the empty entry
// before comparing with it. The list itself must not be null.
bool inList(std::u16string_view text, const char16_t *const *list)
{
    for (; **list; ++list)
        if (cc::equalsNoCase(text, *list))
            return true;
    return false;
}

// Tokenizes on first use and leaves a declaration that already has tokens alone, so a token cursor
// set by an earlier matcher is kept.
void ensureTokens(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
}

// The next token when it is unquoted and one of the words; else the cursor stays.
bool unquotedKeyword(StyleObject &declaration, const char16_t *const *words)
{
    // Reading moves the token cursor past the token, so a refusal has to step it back by one. With
    // no token left there is nothing to step back over.
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (!token->isQuoted() && inList(token->view(), words))
        return true;
    --declaration.tokenCursor;
    return false;
}

// calc(), var() or env(): checked by the dispatcher and taken.
bool calcVarEnvFunction(StyleObject &declaration, StyleTokenW &token)
{
    if (!token.isAnyFunction(kCalcVarEnv))
        return false;
    // The result of the argument check is not looked at: a faulty calc() still counts as a value
    // here, so the caller does not refuse the token as well.
    if (StyleCheckerW *checker = declaration.checker())
        checker->checkFunctionToken(declaration, token, nullptr);
    return true;
}

// Takes one time value: a number directly followed by s or ms, or a calc(), var() or env() call. A
// leading minus is allowed when signedTime is set. For "250ms" the number ends before "ms" and the
// unit matches; a bare "0" leaves an empty unit and is refused with the cursor put back.
bool time(StyleObject &declaration, bool signedTime)
{
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (!token->isQuoted()) {
        // The end pointer set by the number check points into this copy, so the copy has to live
        // until the unit has been compared.
        const StrStoreW text(token->view());
        const char16_t *end = nullptr;
        const uint16_t flags =
            numsyntax::kPointAllowed | numsyntax::kTextMayFollow | (signedTime ? numsyntax::kMinusAllowed : 0);
        if (checkNumberSyntax(text.getString(), flags, &end) && end) {
            // The view runs to the end of the text, so the unit must be the whole rest of the
            // token: "2sx" is refused.
            const std::u16string_view unit(end);
            if (cc::equalsNoCase(unit, u"ms") || cc::equalsNoCase(unit, u"s"))
                return true;
        } else if (calcVarEnvFunction(declaration, *token)) {
            return true;
        }
    }
    --declaration.tokenCursor;
    return false;
}

// Accepts an optional minus, digits and at most one point, with at least one digit somewhere. So
// "-.5" and "5." pass, while "-", "1.2.3", "+5" and "2s" do not.
bool isPlainNumber(std::u16string_view text)
{
    size_t i = text.starts_with(u'-') ? 1 : 0;
    bool digit = false, point = false;
    for (; i < text.size(); ++i) {
        if (cc::isAsciiDigit(text[i]))
            digit = true;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// Hands a list of timing functions, with its commas checked, to the list matcher, so that
// matchSingleAnimation can treat it as a single component.
bool timingFunctionList(StyleObject &declaration)
{
    return matchStyleItemList(declaration, StyleValueListSpec::kCheckCommas, matchTimingFunction);
}

} // namespace

// Like the other matchers in this group, it takes the token and returns true, or returns false
// with the token cursor where it was. matchSingleAnimation relies on this to try one matcher after
// another at the same token.
bool matchAnimationPlayState(StyleObject &declaration)
{
    return unquotedKeyword(declaration, kPlayStates);
}

bool matchAnimationFillMode(StyleObject &declaration)
{
    return unquotedKeyword(declaration, kFillModes);
}

bool matchAnimationDirection(StyleObject &declaration)
{
    return unquotedKeyword(declaration, kDirections);
}

// Refuses a negative time, unlike matchAnimationDelay. In a layer the duration is tried before the
// delay, so of "3s 1s" the first is the duration and the second the delay.
bool matchAnimationDuration(StyleObject &declaration)
{
    return time(declaration, false);
}

bool matchAnimationDelay(StyleObject &declaration)
{
    return time(declaration, true);
}

// Accepts infinite or a number such as "2.5". Neither a minus nor following text is allowed in the
// number check, so "-1" and "3s" are refused.
bool matchAnimationIterationCount(StyleObject &declaration)
{
    static constexpr const char16_t *kInfinite[] = {u"infinite", u""};
    if (unquotedKeyword(declaration, kInfinite))
        return true;
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    const StrStoreW text(token->view());
    if (!token->isQuoted() && checkNumberSyntax(text.getString(), numsyntax::kPointAllowed, nullptr))
        return true;
    --declaration.tokenCursor;
    return false;
}

// Accepts none or an unquoted custom identifier. This is the loosest of the layer's matchers,
// which is why matchSingleAnimation tries it last. Within a layer, none is taken earlier, by the
// fill-mode step.
bool matchAnimationName(StyleObject &declaration)
{
    static constexpr const char16_t *kNone[] = {u"none", u""};
    if (unquotedKeyword(declaration, kNone))
        return true;
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (!token->isQuoted() && StyleTokenW::isCustomIdentifier(token->view()))
        return true;
    --declaration.tokenCursor;
    return false;
}

bool matchTimingFunction(StyleObject &declaration)
{
    // The declaration must be tokenized before this call; matchers with this test throw instead of
    // tokenizing it themselves.
    if (!declaration.isTokenized())
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // A quoted easing keyword passes as well.
    if (inList(token->view(), kEasings))
        return true;
    // The arguments are checked by the function dispatcher, but the token is taken whatever that
    // check finds.
    if (token->isFunction(u"cubic-bezier") || token->isFunction(u"steps")) {
        if (StyleCheckerW *checker = declaration.checker())
            checker->checkFunctionToken(declaration, *token, nullptr);
        return true;
    }
    --declaration.tokenCursor;
    return false;
}

// Matches the components of one layer in any order, trying the steps from the top at each token
// and recording their bits in seen. For "slide 3s 1s paused" the bits come as 0x1, 0x2, 0x8 and
// 0x80. Returns true once something matched, with the cursor at the first token not taken; that
// token is left for the caller to judge.
bool matchSingleAnimation(StyleObject &declaration)
{
    ensureTokens(declaration);
    const uint32_t layerStart = declaration.tokenCursor;
    // Components that may come once; a second one ends the layer.
    const struct {
        // Distinct for each step, since seen tells from it which components the layer already has.
        uint32_t bit;
        PropertyValueValidator match;
        // When true, the step is tried again after it has matched, and a second match closes the
        // layer. Skipping it instead would offer a second "paused" to the name step, which could
        // take it as an animation name. When false, a seen step is skipped, which lets a second
        // time reach the delay.
        bool repeatEnds;
    } steps[] = {
        {0x80, matchAnimationPlayState, true}, {0x40, matchAnimationFillMode, true},
        {0x20, matchAnimationDirection, true}, {0x2, matchAnimationDuration, false},
        {0x8, matchAnimationDelay, false},     {0x10, matchAnimationIterationCount, false},
        {0x4, timingFunctionList, true},       {0x1, matchAnimationName, false},
    };
    uint32_t seen = 0;
    // Eight steps that can each count once give at most eight components.
    for (int components = 0; components < 8; ++components) {
        const uint32_t stepStart = declaration.tokenCursor;
        bool matched = false;
        for (const auto &step : steps) {
            if (!step.repeatEnds && (seen & step.bit))
                continue;
            if (!step.match(declaration))
                continue;
            if (seen & step.bit) {
                // The repeated component has already been read, so the cursor returns to its start
                // and the caller finds it as the next token.
                declaration.tokenCursor = stepStart;
                declaration.alignValueCursor();
                return true;
            }
            seen |= step.bit;
            matched = true;
            break;
        }
        if (!matched)
            break;
    }
    // Nothing matched: the cursor returns to where the layer began, so the caller can try another
    // reading.
    if (!seen) {
        declaration.tokenCursor = layerStart;
        return false;
    }
    declaration.alignValueCursor();
    return true;
}

// Posts a hint when a bare number stands where a time is expected. For "2" it proposes "2s" or
// "2ms" and asks whether the unit is missing; for "0" it explains that zero needs a unit too. A
// null or empty token, a mask without a time kind, a quoted token and text that is not a plain
// number are passed over.
void StyleCheckerW::suggestTimeUnit(StyleObject &declaration, const StyleTokenW *token, uint32_t mask, int32_t msgId)
{
    if (!token || token->length() == 0 || !(mask & (valuetype::kTime | valuetype::kSignedTime)))
        return;
    // The suggested flag limits the hint to one per declaration, even when several matchers fail
    // at the same number.
    if (declaration.options & (declopt::kQuiet | declopt::kTimeUnitSuggested))
        return;
    const std::u16string_view number = token->view();
    if (token->isQuoted() || !isPlainNumber(number))
        return;
    StrStoreW text(u"Should this be a time value like \"");
    text << number << u"s\" or \"" << number << u"ms\"?";
    // The check takes a pointer to the text, so the number is copied out of the token's view
    // first.
    if (isZeroNumberText(StrStoreW(number).getString(), 0))
        text << u" A unit is required for time values, even for 0.";
    else
        text << u" Is the unit missing?";
    post(findingtype::kError, msgcat::kGeneral, msgId, text, locationOfToken(*token));
    declaration.options |= declopt::kTimeUnitSuggested;
}

bool matchNoneKeyword(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (!token->isQuoted() && cc::equalsNoCase(token->view(), u"none"))
        return true;
    --declaration.tokenCursor;
    return false;
}

// The name is lowered before the lookup, so "Opacity" is found like "opacity".
bool isAnimatableCssProperty(std::u16string_view name)
{
    return isAnimatablePropertyName(cc::asciiLowered(name));
}

// Accepts a known animatable property, or an identifier that is neither an easing keyword nor
// none, inherit or initial. Leaving the easing keywords out matters in matchSingleTransition,
// where this test runs before the timing function: in "ease 1s" the word ease must fall through to
// the next step.
bool matchTransitionPropertyName(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    const std::u16string_view text = token->view();
    if (isAnimatableCssProperty(text))
        return true;
    if (!inList(text, kEasings) && !inList(text, kNotTransitionNames) && StyleTokenW::isIdentifier(text))
        return true;
    --declaration.tokenCursor;
    return false;
}

bool matchTransitionProperty(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        throw Exception(u"StyleObject::getToken_Next(): not tokenized");
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (!token->isQuoted() && cc::equalsNoCase(token->view(), u"all"))
        return true;
    // The token is put back so that matchTransitionPropertyName reads the same one again.
    --declaration.tokenCursor;
    return matchTransitionPropertyName(declaration);
}

// Takes the token if it is a call of the named function. The argument check reports through the
// checker and does not change the answer.
bool matchNamedFunction(StyleObject &declaration, const char16_t *name)
{
    ensureTokens(declaration);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (token->isFunction(name)) {
        if (StyleCheckerW *checker = declaration.checker())
            checker->checkFunctionToken(declaration, *token, nullptr);
        return true;
    }
    --declaration.tokenCursor;
    return false;
}

// Matches up to four components of one transition, in any order. For "opacity 1s ease 2s" the bits
// come as 0x1, 0x2, 0x4 and 0x8. The declaration must be tokenized already, because the first step
// throws otherwise. True means something matched; tokens may remain for the caller.
bool matchSingleTransition(StyleObject &declaration)
{
    const auto property = [](StyleObject &d) {
        if (matchNoneKeyword(d)) {
            // The flag stays on the declaration, so code that sees the whole list can tell that
            // none was used in one of its layers.
            d.flags |= declflag::kTransitionNoneUsed;
            return true;
        }
        return matchTransitionProperty(d);
    };
    const struct {
        uint32_t bit;
        bool (*match)(StyleObject &);
    } steps[] = {
        {0x1, property},
        {0x4, matchTimingFunction},
        {0x2, matchAnimationDuration},
        {0x8, matchAnimationDelay},
        {0x10, [](StyleObject &d) { return matchNamedFunction(d, u"var"); }},
    };
    uint32_t seen = 0;
    for (int attempts = 0; attempts < 4; ++attempts) {
        const uint32_t attemptStart = declaration.tokenCursor;
        bool matched = false;
        for (const auto &step : steps) {
            // var() may come any number of times.
            if (step.bit != 0x10 && (seen & step.bit))
                continue;
            if (step.match(declaration)) {
                seen |= step.bit;
                matched = true;
                break;
            }
        }
        if (!matched) {
            // The token is looked at without being taken. For "opacity 2" the 2 matches no step,
            // the hint about the unit is posted, and the function still returns true with the
            // cursor before the 2. At the end of the value there is no token, and suggestTimeUnit
            // returns at once.
            if (StyleCheckerW *checker = declaration.checker())
                checker->suggestTimeUnit(declaration, declaration.getToken_Next_NoAdvance(), valuetype::kTime,
                                         2014102400);
            if (!seen) {
                declaration.tokenCursor = attemptStart;
                return false;
            }
            break;
        }
    }
    declaration.alignValueCursor();
    return true;
}

// Takes one unquoted transform function and has its arguments checked; the token counts as matched
// whatever that check finds.
bool matchTransformFunction(StyleObject &declaration)
{
    ensureTokens(declaration);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (!token->isQuoted()) {
        const std::u16string_view text = token->view();
        // The size test comes first so that reading the character after the name stays in bounds.
        // With "scaleX(2)" the entry scale fails, because an X stands where its parenthesis should
        // be, and scaleX matches later.
        for (const std::u16string_view name : kTransformFunctions) {
            // The argument check needs "(" right after the name and ")" last.
            if (text.size() > name.size() + 1 && text[name.size()] == u'(' && text.back() == u')' &&
                cc::equalsNoCase(text.substr(0, name.size()), name)) {
                if (StyleCheckerW *checker = declaration.checker())
                    checker->checkFunctionToken(declaration, *token, nullptr);
                declaration.alignValueCursor();
                return true;
            }
        }
    }
    --declaration.tokenCursor;
    return false;
}

// Takes one will-change feature: scroll-position, contents or a custom identifier outside the
// refused list. Quoted tokens, auto, none and all are refused with the cursor put back.
bool matchWillChangeItem(StyleObject &declaration)
{
    ensureTokens(declaration);
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    const std::u16string_view text = token->view();
    const bool accepted =
        (!token->isQuoted() && (cc::equalsNoCase(text, u"scroll-position") || cc::equalsNoCase(text, u"contents"))) ||
        (!token->isQuoted() && StyleTokenW::isCustomIdentifier(text) && !inList(text, kNotWillChangeFeatures));
    if (accepted) {
        declaration.alignValueCursor();
        return true;
    }
    --declaration.tokenCursor;
    return false;
}

} // namespace vtl
