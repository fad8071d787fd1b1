/*
 * Gives property validators shared steps for two ways of reading a value. One scans the value
 * text: nextToken() fills the checker's scratchToken, currentTokenTest() judges it, and the
 * value's own cursor is the position. The other walks the declaration's token list, made on first
 * use, with tokenCursor as the position. After a match listTokenTest() also brings the value
 * cursor into line with the list.
 */
#include "css/checks/PropertyValidatorPatterns.h"

#include "core/CharClass.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"

namespace vtl::validatorpattern {

StyleCheckerW &checkerOf(StyleObject &declaration)
{
    StyleCheckerW *checker = declaration.checker();
    // Throws rather than returning null, so the helpers here use the result without a test.
    if (!checker)
        throw Exception(u"StyleObject::getStyleChecker(): no checker");
    return *checker;
}

void ensureTokenized(StyleObject &declaration)
{
    if (!declaration.isTokenized())
        declaration.tokenize(false);
}

bool currentTokenTest(StyleObject &declaration, const char16_t *const *keywords, uint32_t types, uint32_t options,
                      StyleNumberRange *range)
{
    return checkerOf(declaration).checkValueToken(declaration, keywords, types, options | kCurrentTokenTest, range) > 0;
}

bool listTokenTest(StyleObject &declaration, const char16_t *const *keywords, uint32_t types, uint32_t options,
                   StyleNumberRange *range)
{
    ensureTokenized(declaration);
    // The matcher's "current" list token is the one just read.
    const StyleTokenW *token = declaration.getToken_Next();
    if (!token)
        return false;
    if (token->isEmpty() ||
        checkerOf(declaration).checkValueToken(declaration, keywords, types, options | kListTokenTest, range) <= 0) {
        // A refused or empty token is given back, so the caller can try another test on the same
        // token.
        --declaration.tokenCursor;
        return false;
    }
    declaration.alignValueCursor();
    return true;
}

bool tokenIsWord(const StyleTokenW &token, std::u16string_view word)
{
    return !token.isQuoted() && size_t(token.length()) == word.size() && cc::equalsNoCase(token.view(), word);
}

bool currentTokenIs(StyleObject &declaration, std::u16string_view word)
{
    return tokenIsWord(checkerOf(declaration).scratchToken, word);
}

bool isMsPrefixed(const StyleObject &declaration)
{
    return declaration.vendorPrefixKind == vendorkind::kMs;
}

// True tells the caller to go on and test the value. False means that it is left untested and
// flagged so, not that it is wrong.
bool msOnlyValueTested(StyleObject &declaration)
{
    if (isMsPrefixed(declaration))
        return true;
    declaration.flags |= declflag::kValueUnchecked;
    return false;
}

bool acceptAnyValue(StyleObject &)
{
    return true;
}

bool nextToken(StyleObject &declaration)
{
    StyleCheckerW &checker = checkerOf(declaration);
    return checker.nextValueToken(checker.scratchToken, declaration.valueToken(), nullptr, lexmode::kValue);
}

// Moving the cursor alone would leave the old token in scratchToken, so the token at start is read
// at once.
void rereadFrom(StyleObject &declaration, uint32_t start)
{
    declaration.valueToken().cursor = start;
    nextToken(declaration);
}

namespace {

// The first item must already be matched. With a and b as keywords and "a, b, 5" as the value, the
// loop starts after a, accepts ", b", then fails on 5 and returns to the place after b. It still
// returns true, so the caller must look at what is left unread. Only the cursor is restored, not
// scratchToken.
template <class Test>
bool runCommaLoop(StyleObject &declaration, Test test)
{
    StyleCheckerW &checker = checkerOf(declaration);
    StrStoreEx &value = declaration.valueToken();
    uint32_t lastGood = value.cursor;
    // Each round takes a comma and an item, so the loop ends with the value.
    while (checker.consumeListComma(value)) {
        if (!nextToken(declaration) || !test()) {
            value.cursor = lastGood;
            return true;
        }
        lastGood = value.cursor;
    }
    return true;
}

} // namespace

bool commaLoop(StyleObject &declaration, CurrentTokenCheck test)
{
    return runCommaLoop(declaration, [&] { return test(declaration); });
}

bool commaLoop(StyleObject &declaration, const char16_t *const *keywords, uint32_t types, uint32_t options)
{
    return runCommaLoop(declaration, [&] { return currentTokenTest(declaration, keywords, types, options); });
}

namespace {

// Runs the list over the declaration's token list, made first when missing.
bool runValueList(StyleObject &declaration, StyleValueListSpec spec)
{
    // The list check works on the token list, so that must exist first.
    ensureTokenized(declaration);
    return checkerOf(declaration).checkValueList(spec);
}

} // namespace

bool itemList(StyleObject &declaration, int mode, StyleItemCheck item, uint32_t min, uint32_t max, uint32_t *count)
{
    return runValueList(
        declaration, {.decl = &declaration, .mode = mode, .min = min, .max = max, .count = count, .itemCheck = item});
}

bool tokenList(StyleObject &declaration, int mode, const char16_t *const *keywords, uint32_t types, uint32_t options,
               uint32_t min, uint32_t max)
{
    return runValueList(declaration, {.decl = &declaration,
                                      .mode = mode,
                                      .min = min,
                                      .max = max,
                                      .mask = types,
                                      .options = options,
                                      .keywords = keywords});
}

LocationRecord atValue(const StyleObject &declaration)
{
    return StyleCheckerW::locationOfToken(declaration.valueToken());
}

// The name's position is preferred; the value's serves when the name has no location data.
LocationRecord atNameOrValue(const StyleObject &declaration)
{
    return declaration.nameToken().writtenForm().hasLocationData()
               ? StyleCheckerW::locationOfToken(declaration.nameToken())
               : StyleCheckerW::locationOfToken(declaration.valueToken());
}

} // namespace vtl::validatorpattern
