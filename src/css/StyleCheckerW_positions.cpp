// One <position> of the background-position list and the background shorthand: matched with the
// CSS3 grammar, and noted as CSS3 when the CSS 2.1 grammar does not reach as far.
#include "css/CssCheckFunctions.h"

#include "css/StyleCheckerW.h"
#include "css/StyleObject.h"

namespace vtl {

namespace {

// SEAM(position grammars): the cached <position> grammars and their matcher belong to the value
// grammars' family; until they are merged no position matches.
bool matchPositionGrammar(StyleObject &, bool)
{
    return false;
}

} // namespace

bool matchStylePositionPair(StyleObject &declaration)
{
    StyleCheckerW &checker = *declaration.checker();
    StyleTokenW &token = checker.scratchToken;
    StrStoreEx &value = declaration.valueToken;
    const StyleTokenW savedToken(token);
    const uint32_t savedCursor = value.cursor;
    if (!matchPositionGrammar(declaration, true)) {
        declaration.reportSpellingSuggestion(u"centre", u"center", 2012111500);
        return false;
    }
    // The match ended on the token after it: the cursor goes back before that token.
    if (token.isNotEmpty())
        value.cursor = token.rewindIndex > 0 ? uint32_t(token.rewindIndex) : 0;
    const StyleTokenW endToken(token);
    const uint32_t endCursor = value.cursor;
    token = savedToken;
    value.cursor = savedCursor;
    if (!matchPositionGrammar(declaration, false) || (token.isNotEmpty() && int32_t(value.cursor) > token.rewindIndex &&
                                                     uint32_t(token.rewindIndex) < endCursor)) {
        declaration.flags |= declflag::kCss3Value;
        declaration.css3Keyword = 1;
    }
    token = endToken;
    value.cursor = endCursor;
    return true;
}

} // namespace vtl
