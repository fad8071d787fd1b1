// @supports conditions, the general-enclosed rule they share with media queries, the token runs
// of a supports declaration, the keyword-or-length test of the condition values, and the
// pointer-events keyword routine.
#include "css/StyleCheckerW.h"
#include "engine/base/EngineFlags.h"

#include "core/CharClass.h"
#include "css/atrules/ConditionTokens.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/PropertyChecks.h"
#include "messages/MessageCategories.h"

#include <string>

namespace vtl {

namespace {

using namespace condition;

// Gives the closer that must match an opening bracket, or 0 for any other token, so skipBalanced
// can use the result both as a test and as the value to remember.
char16_t closerOf(const StyleTokenW *token)
{
    if (isChar(token, u'('))
        return u')';
    if (isChar(token, u'['))
        return u']';
    if (isChar(token, u'{'))
        return u'}';
    return 0;
}

bool isCloser(const StyleTokenW *token)
{
    return isChar(token, u')') || isChar(token, u']') || isChar(token, u'}');
}

// Tokens with balanced brackets from the cursor; stops before a closer that closes nothing
// opened here, and (at depth 0) before a token that stop accepts. How many were taken.
template <class Stop>
uint32_t skipBalanced(StyleObject &object, Stop stop)
{
    // Stack of the closers still awaited, innermost last. For ( a [ b ] ) ) it grows to two
    // entries, empties at the second last token, and the final parenthesis is left unread with 6
    // tokens taken.
    std::u16string open;
    uint32_t taken = 0;
    for (StyleTokenW *t = object.getToken_Next_NoAdvance(); t; t = object.getToken_Next_NoAdvance()) {
        if (open.empty() && stop(t))
            break;
        if (const char16_t closer = closerOf(t)) {
            open.push_back(closer);
        } else if (isCloser(t)) {
            // A closer of the wrong kind also ends the run: with ( a ] the count is 2 and the
            // bracket stays unread. The caller notices when its own expected token doesn't follow.
            if (open.empty() || (*t)[0] != open.back())
                break;
            open.pop_back();
        }
        // Tokens are looked at first and consumed only here, so the one that ends the run is still
        // there for the caller.
        object.skipToken();
        ++taken;
    }
    return taken;
}

} // namespace

// Fails only when no token is left. A closer straight ahead counts as an empty match, which is how
// (foo) passes in parseGeneralEnclosed.
bool matchStyleAnyValue(StyleObject &object)
{
    if (!object.getToken_Next_NoAdvance())
        return false;
    skipBalanced(object, [](const StyleTokenW *) { return false; });
    return true;
}

// Takes a name, a colon and at least one value token, so "display:" alone fails. A closing
// parenthesis or semicolon outside nested brackets ends the value and is left for the caller.
bool matchStyleDeclarationTokens(StyleObject &object)
{
    ParseAttempt attempt(object);
    StyleTokenW *name = object.getToken_Next();
    if (!name || name->isQuoted() || !StyleTokenW::isIdentifier(name->view()) || !isChar(object.getToken_Next(), u':'))
        return false;
    if (skipBalanced(object, [](const StyleTokenW *t) { return isChar(t, u')') || isChar(t, u';'); }) == 0)
        return false;
    return attempt.keep();
}

// Reads either "not" with a single operand, or an operand followed by an optional and/or chain. It
// and parseSupportsInParens call each other for nested parentheses.
bool StyleCheckerW::parseSupportsCondition(StyleObject &object)
{
    if (!object.isTokenized())
        object.tokenize(false);
    beginConditionText();
    ParseAttempt attempt(object);
    const bool quiet = isQuiet(object);
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    if (isWord(t, u"not")) {
        if (!parseSupportsInParens(object)) {
            if (!quiet)
                post(findingtype::kError, msgcat::kParsing, 2019022000,
                     StrStoreW(u"Missing valid <supports-in-parens> after \"not\"."), locationOfToken(*t));
            return false;
        }
        if (!quiet && withinLimit(u"supports_condition_not_badpractice_used_msgcount", 1))
            post(findingtype::kWarning, msgcat::kStyle, 2019022200,
                 StrStoreW(u"Some developers consider using the \"not\" operator to be bad practice because browser "
                           u"support for @supports itself must be considered. If you don't need support for IE 11 and "
                           u"Safari/iOS 8 and older (which don't support @supports) then this shouldn't be an issue. "
                           u"This message is displayed only once."),
                 locationOfToken(*t));
        return attempt.keep();
    }
    // The token read above was only a test for "not"; it may open the first operand, so reading
    // starts over.
    attempt.restart();
    if (!parseSupportsInParens(object))
        return false;
    ConditionChain chain;
    chain.inParens = &StyleCheckerW::parseSupportsInParens;
    chain.mixedOperatorId = 2019022001;
    chain.danglingOperatorId = 2019022003;
    chain.operand = u"<supports-in-parens>";
    return parseConditionChain(object, chain) && attempt.keep();
}

// Reads what follows the first operand. Every path returns true: a lone operand is a complete
// condition, and faults in the chain are reported through post, not through the result.
bool StyleCheckerW::parseConditionChain(StyleObject &object, const ConditionChain &chain)
{
    const bool quiet = isQuiet(object);
    auto operand = [&] { return (this->*chain.inParens)(object); };
    StyleTokenW *op = object.getToken_Next();
    if (!op)
        return true;
    if (!isWord(op, u"and") && !isWord(op, u"or")) {
        putBack(object);
        return true;
    }
    auto reportMixed = [&](StyleTokenW &at, bool orRefused) {
        StrStoreW text(isWord(&at, u"and") ? u"Expected \"or\" instead of \"and\" here."
                                           : u"Expected \"and\" instead of \"or\" here.");
        if (extendedMessages())
            text << (orRefused ? u" The \"or\" operator is not allowed here (in <media-condition-without-or>)."
                               : u" Note: When using both \"and\" and \"or\" operators, parentheses must be "
                                 u"used to define the order in which they apply (otherwise the condition is "
                                 u"invalid and the whole rule is ignored).");
        post(findingtype::kError, msgcat::kParsing, chain.mixedOperatorId, text, locationOfToken(at));
    };
    // After "screen and (color)" the condition takes no "or" at all: "or (monochrome)" would mix
    // the operators without parentheses.
    if (chain.withoutOr && isWord(op, u"or")) {
        // In quiet mode the refused operator goes back unread; otherwise it is reported and its
        // operand is still read.
        if (quiet) {
            putBack(object);
            return true;
        }
        reportMixed(*op, true);
    }
    StyleTokenW *dangling = op;
    // The cursor already stands behind the operator, hence the minus one.
    uint32_t danglingIndex = object.tokenCursor - 1;
    if (operand()) {
        for (;;) {
            StyleTokenW *t2 = object.getToken_Next();
            if (!t2)
                return true;
            const bool orRefused = chain.withoutOr && isWord(t2, u"or");
            // In (a) and (b) or (c), the "or" differs from the first operator. It is reported and
            // reading goes on, or it is put back when quiet. A token that is no operator, such as
            // an enclosing closer, is put back without a message.
            if (!isSameWord(t2, *op) || orRefused) {
                if ((!isWord(t2, u"and") && !isWord(t2, u"or")) || quiet) {
                    putBack(object);
                    return true;
                }
                reportMixed(*t2, orRefused);
            }
            const uint32_t at = object.tokenCursor - 1;
            if (!operand()) {
                dangling = t2;
                danglingIndex = at;
                break;
            }
        }
    }
    if (!quiet)
        post(findingtype::kError, msgcat::kParsing, chain.danglingOperatorId,
             StrStoreW(u"Missing valid ") << chain.operand << u" after \"" << dangling->view() << u"\".",
             locationOfToken(*dangling));
    // A media condition leaves the operator and what follows to its caller; @supports reads it.
    if (chain.leaveDanglingOperator)
        object.tokenCursor = danglingIndex;
    return true;
}

// Tries a nested condition, then a declaration, then the general form. For (display: grid) the
// nested reading fails at "display", and the declaration reading accepts it.
bool StyleCheckerW::parseSupportsInParens(StyleObject &object)
{
    ParseAttempt attempt(object);
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    if (isChar(t, u'(')) {
        // When the guard refuses entry, the method fails at once without trying the other two
        // readings.
        ConditionDepthGuard depth(*this, object, *t);
        if (!depth.entered())
            return false;
        if (parseSupportsCondition(object)) {
            StyleTokenW *close = object.getToken_Next();
            if (isChar(close, u')'))
                return attempt.keep();
            // Reporting doesn't end the method; the remaining readings are still tried from the
            // start.
            if (close && !isQuiet(object))
                post(findingtype::kError, msgcat::kParsing, 2019022101, StrStoreW(u"Expected right parenthesis here."),
                     locationOfToken(*close));
        }
    }
    attempt.restart();
    if (parseSupportsDeclaration(object))
        return attempt.keep();
    attempt.restart();
    if (parseGeneralEnclosed(object))
        return attempt.keep();
    return false;
}

bool StyleCheckerW::parseSupportsDeclaration(StyleObject &object)
{
    ParseAttempt attempt(object);
    if (isChar(object.getToken_Next(), u'(') && matchStyleDeclarationTokens(object) &&
        isChar(object.getToken_Next(), u')'))
        return attempt.keep();
    return false;
}

// Accepts a function token by itself, or a parenthesis, an identifier and any balanced tokens up
// to the closer. Since this form is so wide, parseSupportsInParens tries it last.
bool StyleCheckerW::parseGeneralEnclosed(StyleObject &object)
{
    ParseAttempt attempt(object);
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    if (t->isFunctionShaped()) {
        if (!isQuiet(object) && (object.flags & declflag::kSupportsCondition) && t->isFunction(u"selector") &&
            withinLimit(u"general_enclosed_selector_func_exp_used_msgcount", 3))
            post(findingtype::kWarning, msgcat::kGenCompat, 2019022002,
                 StrStoreW(u"The \"selector()\" function is experimental and is currently not widely supported (or "
                           u"supported at all). This message is displayed up to 3 times."),
                 locationOfToken(*t));
        return attempt.keep();
    }
    if (isChar(t, u'(') && isPlainIdentifier(object.getToken_Next())) {
        matchStyleAnyValue(object);
        if (isChar(object.getToken_Next(), u')'))
            return attempt.keep();
    }
    return false;
}

// Keywords are compared first, without regard to case, and a quoted token can't match one. Lengths
// need the kLength bit in combinedMask; percentages need that bit as well as their own in
// valueTypes. A minus sign disqualifies both, so -3px is refused.
bool StyleCheckerW::acceptsCombinedMaskToken(StyleObject &, StyleTokenW &token, const char16_t *const *keywords,
                                             uint32_t valueTypes, uint32_t combinedMask)
{
    if (!token.isQuoted())
        for (const char16_t *const *k = keywords; k && **k; ++k)
            if (cc::equalsNoCase(token.view(), *k))
                return true;
    if (!(combinedMask & valuetype::kLength))
        return false;
    int32_t error = 0;
    uint32_t scan = 0;
    if (isStyleLength(nullptr, token, token.getString(), &error, &scan, 0) && !(scan & scanflag::kMinus))
        return true;
    return (valueTypes & valuetype::kPercentage) && isStylePercentage(nullptr, token, &error, &scan, 0) &&
           !(scan & scanflag::kMinus);
}

// Consumes one token when it is accepted and puts it back otherwise, so a caller can try something
// else at the same place.
bool StyleCheckerW::matchPointerEventsKeyword(StyleObject &object)
{
    static constexpr const char16_t *kKeywords[] = {
        u"auto",    u"none",    u"visiblePainted", u"visibleFill", u"visibleStroke",
        u"visible", u"painted", u"fill",           u"stroke",      u"all",
        u""};
    if (!object.isTokenized())
        object.tokenize(false);
    StyleTokenW *t = object.getToken_Next();
    if (!t)
        return false;
    // Passing 0 for valueTypes rules out percentages.
    if (acceptsCombinedMaskToken(object, *t, kKeywords, 0, 0x3400))
        return true;
    putBack(object);
    return false;
}

} // namespace vtl
