// The steps the box-alignment, grid, flex and box validators share: reading the declaration's
// token list token by token, stepping back, the consumption rule, and the item checks of other
// families reached by name through the check registry.
#pragma once

#include "core/CharClass.h"
#include "css/CssCheckRegistry.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/PropertyValidatorPatterns.h"
#include "css/checks/StyleValueMatchers.h"

#include <string_view>

namespace vtl::boxsteps {

using validatorpattern::checkerOf;
using validatorpattern::itemList;
using validatorpattern::listTokenTest;

inline void ensureTokens(StyleObject &declaration)
{
    validatorpattern::ensureTokenized(declaration);
}

inline bool isQuietDecl(const StyleObject &declaration)
{
    return declaration.options & declopt::kQuiet;
}

// The token cursor back by one, not below 0.
inline void stepBack(StyleObject &declaration)
{
    if (declaration.tokenCursor > 0)
        --declaration.tokenCursor;
}

// The unquoted word, any case, its length first.
inline bool tokenIsWord(const StyleTokenW *token, std::u16string_view word)
{
    return token && validatorpattern::tokenIsWord(*token, word);
}

inline bool tokenIsOneOf(const StyleTokenW *token, const char16_t *const *words)
{
    for (; words && **words; ++words)
        if (tokenIsWord(token, *words))
            return true;
    return false;
}

// The next list token is the word: consumed; otherwise the cursor stays.
inline bool nextIsWord(StyleObject &declaration, std::u16string_view word)
{
    ensureTokens(declaration);
    if (tokenIsWord(declaration.getToken_Next_NoAdvance(), word)) {
        declaration.skipToken();
        return true;
    }
    return false;
}

// The unquoted one-character token.
inline bool tokenIsChar(const StyleTokenW *token, char16_t c)
{
    return token && !token->isQuoted() && token->length() == 1 && (*token)[0] == c;
}

// A '/' as the next list token: consumed.
inline bool nextIsSlash(StyleObject &declaration)
{
    ensureTokens(declaration);
    if (tokenIsChar(declaration.getToken_Next_NoAdvance(), u'/')) {
        declaration.skipToken();
        return true;
    }
    return false;
}

// Acceptance: the value cursor onto the next list token, for the frame's leftover check.
inline bool accept(StyleObject &declaration)
{
    declaration.alignValueCursor();
    return true;
}

// A run of min to max list tokens, each passing the list-token test; the cursor stays on failure.
inline bool nextTokenRun(StyleObject &declaration, uint32_t types, uint32_t min, uint32_t max, uint32_t options = 0)
{
    ensureTokens(declaration);
    ParseAttempt attempt(declaration);
    if (!declaration.getToken_Next())
        return false;
    if (checkerOf(declaration)
            .checkValueTokenRun(declaration, nullptr, types, min, max, options | validatorpattern::kListTokenTest))
        return attempt.keep();
    return false;
}

// The item check another family registers under one of its names; null while neither is.
inline StyleItemCheck registeredItem(std::u16string_view name, std::u16string_view otherName = {})
{
    StyleItemCheck found = findItemCheck(name);
    if (found == matchTokensToSeparator && !otherName.empty())
        found = findItemCheck(otherName);
    return found == matchTokensToSeparator ? nullptr : found;
}

// The item check by name, or the registry's stand-in when none is registered.
inline StyleItemCheck itemOrStandIn(std::u16string_view name, std::u16string_view otherName = {})
{
    const StyleItemCheck found = registeredItem(name, otherName);
    return found ? found : matchTokensToSeparator;
}

inline bool runItem(StyleObject &declaration, StyleItemCheck item)
{
    ensureTokens(declaration);
    return item && item(declaration);
}

} // namespace vtl::boxsteps
