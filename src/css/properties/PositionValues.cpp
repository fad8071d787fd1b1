// One <position> of the background-position list and the background shorthand: matched with the
// CSS3 grammar, and noted as CSS3 when the CSS 2.1 grammar does not reach as far.
#include "css/CssCheckFunctions.h"

#include "css/StyleCheckerW.h"
#include "css/checks/StyleGrammarNode.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"

namespace vtl {

namespace {

bool matchPositionGrammar(StyleObject &declaration, bool css3)
{
    StyleCheckerW &checker = *declaration.checker();
    checker.buildPositionGrammars();
    return matchStyleGrammarText(
        declaration,
        checker.valueGrammars[css3 ? StyleCheckerW::kFullPositionGrammar : StyleCheckerW::kCss21PositionGrammar]);
}

// Where a match ended: before the token it left unread.
uint32_t matchEnd(const StyleTokenW &next, const StrStoreEx &value)
{
    if (next.isEmpty())
        return value.cursor;
    return next.rewindIndex > 0 ? uint32_t(next.rewindIndex) : 0;
}

} // namespace

bool matchStylePositionPair(StyleObject &declaration)
{
    StyleCheckerW &checker = *declaration.checker();
    StyleTokenW &token = checker.scratchToken;
    StrStoreEx &value = declaration.valueToken();
    const StyleTokenW savedToken(token);
    const uint32_t savedCursor = value.cursor;
    if (!matchPositionGrammar(declaration, true)) {
        declaration.reportSpellingSuggestion(u"centre", u"center", 2012111500);
        return false;
    }
    // The match ended on the token after it: the cursor goes back before that token.
    const uint32_t endCursor = matchEnd(token, value);
    value.cursor = endCursor;
    const StyleTokenW endToken(token);
    token = savedToken;
    value.cursor = savedCursor;
    if (!matchPositionGrammar(declaration, false) || matchEnd(token, value) < endCursor) {
        declaration.flags |= declflag::kCss3Value;
        declaration.css3Keyword = 1;
    }
    token = endToken;
    value.cursor = endCursor;
    return true;
}

} // namespace vtl
