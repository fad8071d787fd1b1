// Values that cannot be checked in full: those using var() and env(), calc() and its kin in place
// of a number, custom properties (only their brackets are checked), and touch-action with its
// browser-support notes. Custom properties and var() are standard: the note on the browsers
// that lack them is a message.
#include "css/StyleCheckerW.h"

#include "core/CharClass.h"
#include "core/OutsideLinks.h"
#include "css/CssCheckFunctions.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/PropertyChecks.h"
#include "css/checks/ValueGrammar.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"

namespace vtl {

namespace {

constexpr const char16_t *kVarSupport =
    u"CSS custom properties (variables) and the var() function are supported in recent versions of Chrome, Edge 15+ "
    u"(but with buggy support in Edge 15), Firefox, Opera, and Safari, but not in Internet Explorer (including IE11) "
    u"and many older browsers. Also, note that validation is limited when using CSS variables due to technical "
    u"constraints.";
constexpr const char16_t *kUpTo3Times = u"This message is displayed up to 3 times.";
constexpr const char16_t *kOnlyOnce = u"This message is displayed only once.";

// Quiet suppresses messages here but does not change the result of a check.
bool isQuiet(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

// Letter case is ignored, but a quoted string does not count as a keyword even if its text is the
// same.
bool isKeyword(const StyleTokenW &token, std::u16string_view word)
{
    return !token.isQuoted() && cc::equalsNoCase(token.view(), word);
}

// At the name, or at the value when the name has no location.
LocationRecord nameOrValueLocation(const StyleObject &declaration)
{
    LocationRecord where = StyleCheckerW::locationOfToken(declaration.nameToken());
    return where.lineNum > 0 ? where : StyleCheckerW::locationOfToken(declaration.valueToken());
}

} // namespace

// Returns true if the value uses var() or env(). The function checks and notes run just on a call
// where usesVarOrEnv sets computedNow; later calls give the answer without posting again.
bool StyleCheckerW::checkVarAndEnv(StyleObject &declaration)
{
    bool computedNow = false;
    if (!declaration.usesVarOrEnv(&computedNow))
        return false;
    if (!computedNow)
        return true;
    if (!declaration.isTokenized())
        declaration.tokenize();
    // With no tokens there is nothing to count or check, but the value is still marked as
    // unchecked and reported as using the functions.
    if (declaration.tokenCount() == 0) {
        declaration.flags |= declflag::kValueUnchecked;
        return true;
    }
    int vars = 0;
    int envs = 0;
    StyleFunctionMatch match;
    match.options = StyleFunctionMatch::kOpenEnded;
    // One token adds to at most one counter. Each match is checked on its own, while the notes
    // below depend on the totals: "var(--a) var(--b) env(x)" gives vars 2 and envs 1, and so at
    // most one note of each kind.
    for (uint32_t i = 0; i < declaration.tokenCount(); ++i) {
        StyleTokenW &token = *declaration.getValueToken(i);
        if (token.isFunction(u"var", 0, &match))
            ++vars;
        else if (token.isFunction(u"env", 0, &match))
            ++envs;
        else
            continue;
        checkFunctionToken(declaration, token, nullptr);
    }
    declaration.flags |= declflag::kValueUnchecked;

    // This flag selects the wording, because the declaration may have been split from a function
    // token and then is not a property value in the author's sense.
    const bool function = declaration.flags & declflag::kSplitFromToken;
    const LocationRecord where = locationOfToken(declaration.valueToken());
    // The count is tested first, so withinLimit is not called for a function that does not occur.
    // The var() and env() notes have separate counters and do not use up each other's three.
    if (vars > 0 && withinLimit(u"css_var_notationinvalueused_msgcount", 3)) {
        StrStoreW text(function ? u"This function uses the var() function."
                                : u"This property value uses the var() function.");
        text << u' ' << kVarSupport << u' ' << kUpTo3Times;
        post(findingtype::kMessage, msgcat::kGenCompat, 2016052004, text, where);
    }
    if (envs > 0 && withinLimit(u"css_env_functioninvalueused_msgcount", 3)) {
        StrStoreW text(function ? u"This function uses the env() function."
                                : u"This property value uses the env() function.");
        text << u" The experimental env() CSS function is supported by Chrome 69+, Firefox 65+, Opera 56+, and Safari "
                u"11.3+, but is not supported by Edge 18- and Internet Explorer. Also, note that validation is limited "
                u"when using env() due to technical constraints. "
             << kUpTo3Times;
        post(findingtype::kWarning, msgcat::kGenCompat, 2019052207, text, where);
    }
    return true;
}

// Tells whether the token is calc(), var() or env() and records which on the token itself, so the
// call has a lasting effect beyond its result. The names exclude one another, so a call adds at
// most one mark.
bool StyleCheckerW::isCalcVarOrEnv(StyleObject *declaration, StyleTokenW &token)
{
    if (!token.isFunctionShaped())
        return false;
    StyleFunctionMatch match;
    match.options = StyleFunctionMatch::kStripPrefix;
    if (token.isFunction(u"calc", 0, &match))
        token.functionMarks |= StyleTokenW::kCalcMark;
    else if (token.isFunction(u"var", 0, &match))
        token.functionMarks |= StyleTokenW::kVarMark;
    else if (token.isFunction(u"env", 0, &match))
        token.functionMarks |= StyleTokenW::kEnvMark;
    else
        return false;
    // A null declaration asks for the test and the mark alone; the function's content is then not
    // checked.
    if (declaration)
        checkFunctionToken(*declaration, token, nullptr);
    return true;
}

// --- Custom properties

void StyleCheckerW::checkCustomProperty(DeclCheckArgs &args)
{
    StyleObject &declaration = *args.declaration;
    declaration.flags |= declflag::kCustomProperty;
    // A custom property may be empty ("--x: ;", CSS Variables 1): it then holds the empty value.
    if (grammar::isEmptyValue(declaration.valueText()))
        declaration.flags |= declflag::kValueHandled;
    else
        checkPropertyValue(declaration, customPropertyValueCheck, 2016052403, 0,
                           frameflag::kGenericInvalidReport | frameflag::kNoPropertyNote);
    // Both branches above lead here, so the support note is posted for empty and for invalid
    // values too, up to its own limit.
    if (!withinLimit(u"csscustompropertyused_msgcount", 3))
        return;
    StrStoreW text(u"Found the CSS custom property (or variable name) \"");
    text << declaration.nameText() << u"\". " << kVarSupport << u' ' << kUpTo3Times;
    post(findingtype::kMessage, msgcat::kGenCompat, 2016052003, text, locationOfToken(declaration.nameToken()));
}

// Succeeds if no bracket is left unmatched and no "!" or ";" token stands in the value. The scan
// stops at the first finding, so a value gets at most one error from here. On success the cursor
// is moved to the end.
bool customPropertyValueCheck(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize();
    // A value without a token is refused here; checkCustomProperty accepts empty values before it
    // calls this check.
    if (!declaration.getToken_Next())
        return false;
    StyleCheckerW *checker = declaration.checker();
    // Depths of (), [] and {}: counters, so a deep nesting costs nothing.
    uint32_t depth[3] = {0, 0, 0};
    // Both strings keep the same order, so an index found in either one selects the same depth
    // counter: "[" and "]" are both 1. A new pair needs a place in both and a larger depth array.
    constexpr std::u16string_view kOpen = u"([{";
    constexpr std::u16string_view kClose = u")]}";
    const char16_t *finding = nullptr;
    const StyleTokenW *offender = nullptr;
    // getToken_Next has already stepped over the first token, so the scan goes back by one to
    // include it.
    for (uint32_t i = declaration.tokenCursor - 1; i < declaration.tokenCount() && !finding; ++i) {
        StyleTokenW &token = *declaration.getValueToken(i);
        // Brackets, "!" and ";" inside a string are text and must not be counted.
        if (token.isQuoted())
            continue;
        if (token.isFunctionShaped()) {
            // The value is any tokens until it is used: only what makes the declaration invalid
            // where it stands is checked, a var() or env() reference and a url().
            static constexpr const char16_t *kCheckedHere[] = {u"var", u"env", u"url", u""};
            // The result of checkFunctionToken is not used, so a problem inside the function does
            // not by itself make this check fail.
            if (checker && token.isAnyFunction(kCheckedHere))
                checker->checkFunctionToken(declaration, token, nullptr);
            // A function token is handled as a whole and does not touch the depth counters.
            continue;
        }
        if (token.length() != 1)
            continue;
        const char16_t c = token[0];
        if (const size_t open = kOpen.find(c); open != std::u16string_view::npos) {
            ++depth[open];
        } else if (const size_t close = kClose.find(c); close != std::u16string_view::npos) {
            // The depths are unsigned, so a closing bracket at zero has to be caught before the
            // decrement, which would wrap around. In "a ) b" the depth is 0 at the parenthesis,
            // which becomes the offender.
            if (depth[close] == 0) {
                finding = close == 0   ? u"unmatched ')' found"
                          : close == 1 ? u"unmatched ']' found"
                                       : u"unmatched '}' found";
                offender = &token;
            } else {
                --depth[close];
            }
        } else if (c == u'!') {
            finding = u"found an unallowed '!' token";
            offender = &token;
        } else if (c == u';') {
            finding = u"found an unallowed semicolon (';') token";
            offender = &token;
        }
    }
    // Opening brackets can be judged only after the last token. "( a [ b ]" ends with depths 1, 0,
    // 0 and reports "(". If several kinds are open, the first in the order (, [, { is named.
    if (!finding)
        finding = depth[0]   ? u"unmatched '(' found"
                  : depth[1] ? u"unmatched '[' found"
                  : depth[2] ? u"unmatched '{' found"
                             : nullptr;
    if (finding) {
        if (checker && !isQuiet(declaration)) {
            StrStoreW text(u"Error found in var() notation: ");
            text << finding << u".";
            // An unclosed bracket sets no offender, so its error is placed at the start of the
            // value.
            checker->post(findingtype::kError, msgcat::kGeneral, 2016052302, text,
                          StyleCheckerW::locationOfToken(offender ? *offender : declaration.valueToken()));
        }
        return false;
    }
    // The scan used its own index, so the cursor must be moved by hand to show that the whole
    // value was consumed.
    declaration.tokenCursor = declaration.tokenCount();
    declaration.alignValueCursor();
    return true;
}

// --- touch-action

bool validateTouchAction(StyleObject &declaration)
{
    StyleCheckerW *checker = declaration.checker();
    // Without a checker the value is refused before any token is read, since the code below uses
    // the pointer without a test.
    if (!checker)
        return false;
    const bool quiet = isQuiet(declaration);
    // The prefixed property is accepted with its value marked as unchecked. It returns before the
    // keyword test, so neither the general support note nor the value notes are posted for it.
    if (declaration.vendorPrefixKind == vendorkind::kMs) {
        if (!quiet && checker->withinLimit(u"cssmstouchactionie_msgcount", 1)) {
            StrStoreW text(u"As of Internet Explorer 11, the Microsoft vendor prefixed version of this event "
                           u"(\"-ms-touch-action\") is no longer supported and may be removed in a future release. "
                           u"Instead, use the non-prefixed name \"touch-action\" for better for standards-compliance "
                           u"and future compatibility. Visit ");
            text << outsidelink::kCssMsTouchAction << u" for more information. " << kOnlyOnce;
            checker->post(findingtype::kMessage, msgcat::kMsie, 2016101803, text, nameOrValueLocation(declaration));
        }
        declaration.flags |= declflag::kValueUnchecked;
        return true;
    }
    if (!declaration.isTokenized())
        declaration.tokenize();
    // This note concerns the property, not its value, so it is posted before parsing and also
    // appears when the value turns out to be invalid.
    if (!quiet && checker->withinLimit(u"csstouchactiongencompat_msgcount", 1)) {
        StrStoreW text(u"The \"touch-action\" property is supported by Chrome 36+, Edge 12+, Firefox 52+, IE11, Opera "
                       u"23+, and has partial support in Safari and Chrome for iOS 9.3+. However, this property is not "
                       u"supported in IE10- (although IE10 does support it with the \"ms-\" prefix). ");
        text << kOnlyOnce;
        checker->post(findingtype::kMessage, msgcat::kGenCompat, 2016101802, text, nameOrValueLocation(declaration));
    }
    // Accepted paths below align the value cursor and call keep() on the attempt; rejected ones
    // leave without it.
    ParseAttempt attempt(declaration);
    StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    // These two return before the notes, since they are the values the Safari note names as
    // supported.
    if (isKeyword(*token, u"auto") || isKeyword(*token, u"manipulation")) {
        declaration.alignValueCursor();
        return attempt.keep();
    }
    // Set in advance for "none" and the pan and zoom keywords; it is cleared below if nothing
    // matches.
    bool unsupportedInSafari = true;
    bool panDirection = false;
    bool result = false;
    if (isKeyword(*token, u"none")) {
        result = true;
    } else {
        // Each group at most once, in any order.
        static constexpr std::u16string_view kGroups[3][3] = {
            {u"pan-x", u"pan-left", u"pan-right"}, {u"pan-y", u"pan-up", u"pan-down"}, {u"pinch-zoom", u"", u""}};
        bool used[3] = {false, false, false};
        int matched = 0;
        // The first token was read for the single keywords above, so the loop has to start again
        // in order to see it.
        attempt.restart();
        while (matched < 3) {
            // The position is kept so that a token belonging to no free group can be given back.
            const uint32_t before = declaration.tokenCursor;
            StyleTokenW *next = declaration.getToken_Next();
            int group = -1;
            for (int g = 0; next && g < 3 && group < 0; ++g) {
                // A used group is passed over, which rejects a second keyword from it: in "pan-x
                // pan-left" the second word finds no group, and the cursor returns to it.
                if (used[g])
                    continue;
                for (int k = 0; k < 3 && group < 0; ++k)
                    if (!kGroups[g][k].empty() && isKeyword(*next, kGroups[g][k])) {
                        group = g;
                        // True for the four one-sided pan keywords: k of 0 is "pan-x" or "pan-y",
                        // and group 2 is "pinch-zoom". The flag stays set once one of them was
                        // seen.
                        panDirection |= k > 0 && g < 2;
                    }
            }
            // The end of the tokens also arrives here, as next is then null and group stays -1.
            // For "pan-left pinch-zoom foo" two groups match and the cursor is put back before
            // "foo".
            if (group < 0) {
                declaration.tokenCursor = before;
                break;
            }
            used[group] = true;
            ++matched;
        }
        // With no match both note flags are false, so the call to addTouchActionNotes below posts
        // nothing for a rejected value.
        if (matched == 0)
            unsupportedInSafari = false;
        else
            result = true;
    }
    if (result) {
        declaration.alignValueCursor();
        attempt.keep();
    }
    checker->addTouchActionNotes(declaration, unsupportedInSafari, panDirection);
    return result;
}

// The two notes are independent: "pan-up" can bring both, "pan-x" just the Safari one. Each flag
// is tested before its limit, so withinLimit is not called for a note that does not apply.
void StyleCheckerW::addTouchActionNotes(StyleObject &declaration, bool unsupportedInSafari, bool panDirectionValue)
{
    if (isQuiet(declaration))
        return;
    const LocationRecord where = locationOfToken(declaration.valueToken());
    if (unsupportedInSafari && withinLimit(u"csstouchactionnosafarisupport_msgcount", 1)) {
        StrStoreW text(u"iOS Safari (including Safari 12) only has partial support for this property and only "
                       u"supports the \"auto\" and \"manipulation\" values. ");
        text << kOnlyOnce;
        post(findingtype::kMessage, msgcat::kGenCompat, 2016101801, text, where);
    }
    if (panDirectionValue && withinLimit(u"csstouchaction_panvaluescompat_msgcount", 3)) {
        StrStoreW text(u"The \"pan-up\", \"pan-down\", \"pan-left\", and \"pan-right\" values are not currently "
                       u"supported by Edge, Firefox, Internet Explorer, and Safari. However, these values are "
                       u"supported by Chrome 55+ and Opera 42+. ");
        text << kUpTo3Times;
        post(findingtype::kWarning, msgcat::kGenCompat, 2018112201, text, where);
    }
}

} // namespace vtl
