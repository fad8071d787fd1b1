// The steps the box-alignment, grid, flex and box validators share: reading the declaration's
// token list token by token, stepping back, the consumption rule, and the item checks of other
// families reached by name through the check registry.
#pragma once

#include "core/CharClass.h"
#include "css/CssCheckRegistry.h"
#include "css/StyleCheckerW.h"
#include "css/StyleObject.h"
#include "css/StyleValueMatchers.h"

#include <string_view>

namespace vtl::boxsteps {

inline StyleCheckerW &checkerOf(StyleObject &declaration)
{
    StyleCheckerW *checker = declaration.checker();
    if (!checker)
        throw Exception(u"StyleObject::getStyleChecker(): no checker");
    return *checker;
}

inline void ensureTokens(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize(false);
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
    return token && !token->isQuoted() && size_t(token->length()) == word.size() &&
           cc::equalsNoCase(token->view(), word);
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

// Rejection: the token cursor back where the validator began.
inline bool reject(StyleObject &declaration, uint32_t start)
{
    declaration.tokenCursor = start;
    return false;
}

// The list-token test: the next list token through the value matcher (trial, yes/no), consumed
// when it matches.
inline bool nextTokenIs(StyleObject &declaration, const char16_t *const *keywords, uint32_t types,
                        uint32_t options = 0)
{
    ensureTokens(declaration);
    if (!declaration.getToken_Next())
        return false;
    constexpr uint32_t kListTokenTest = matchopt::kTrialMatch | matchopt::kUseCurrentToken | matchopt::kBooleanResult;
    if (checkerOf(declaration).checkValueToken(declaration, keywords, types, options | kListTokenTest) > 0)
        return true;
    stepBack(declaration);
    return false;
}

// A run of min to max list tokens, each passing the list-token test; the cursor stays on failure.
inline bool nextTokenRun(StyleObject &declaration, uint32_t types, uint32_t min, uint32_t max, uint32_t options = 0)
{
    ensureTokens(declaration);
    const uint32_t start = declaration.tokenCursor;
    if (!declaration.getToken_Next())
        return false;
    constexpr uint32_t kListTokenTest = matchopt::kTrialMatch | matchopt::kUseCurrentToken | matchopt::kBooleanResult;
    if (checkerOf(declaration).checkValueTokenRun(declaration, nullptr, types, min, max, options | kListTokenTest))
        return true;
    declaration.tokenCursor = start;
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

// The item check by name, or the registry's stand-in while it is not built.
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

// A list of items (mode 1 comma-separated, 2 one after another), min items, no maximum.
inline bool itemList(StyleObject &declaration, int mode, StyleItemCheck item, uint32_t min = 1)
{
    ensureTokens(declaration);
    StyleValueListSpec spec;
    spec.decl = &declaration;
    spec.mode = mode;
    spec.min = min;
    spec.itemCheck = item;
    return checkerOf(declaration).checkValueList(spec);
}

} // namespace vtl::boxsteps
