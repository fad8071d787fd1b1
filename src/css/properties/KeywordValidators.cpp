/*
 * Checks a value against one table row and looks up validators by property name. The row chooses
 * what is read: the checker's current scratch token, the next token of the declaration's list, or
 * the scratch token's text without quotes. A missing checker fails the value, except where the ms
 * prefix test has already accepted it.
 */
#include "css/checks/KeywordValidators.h"

#include "core/CharClass.h"
#include "css/checks/PropertyValidatorPatterns.h"
#include "css/properties/ShorthandParts.h"
#include "css/StyleCheckerW.h"
#include "css/syntax/StyleObject.h"
#include "css/checks/StyleValueMatchers.h"

#include <algorithm>

namespace vtl {

bool runKeywordValidator(StyleObject &declaration, const KeywordValidatorRow &row)
{
    // Without the prefix the value is accepted untested and flagged as unchecked.
    if (row.msOnly && declaration.vendorPrefixKind != vendorkind::kMs) {
        declaration.flags |= declflag::kValueUnchecked;
        return true;
    }
    StyleCheckerW *checker = declaration.checker();
    if (!checker)
        return false;
    switch (row.test) {
    case KeywordTest::kCurrentToken:
        return checker->checkValueToken(declaration, row.keywords, row.types,
                                        row.options | matchopt::kTrialMatch | matchopt::kUseScratchToken |
                                            matchopt::kBooleanResult) > 0;
    case KeywordTest::kTokenList:
        if (row.types || row.options)
            return validatorpattern::listTokenTest(declaration, row.keywords, row.types, row.options);
        if (!declaration.isTokenized())
            declaration.tokenize(false);
        return isStyleKeyword(declaration, row.keywords);
    case KeywordTest::kDirect: {
        const std::u16string_view text = parts::withoutQuotes(checker->scratchToken);
        for (const char16_t *const *k = row.keywords; k && **k; ++k)
            if (cc::equalsNoCase(text, *k))
                return true;
        return false;
    }
    }
    return false;
}

PropertyValueValidator findKeywordValidator(std::u16string_view propertyName)
{
    // The binary search needs the table sorted by name, and the comparison is case-sensitive. An
    // absent name gives the next greater entry, hence the equality test.
    const auto at = std::lower_bound(kKeywordValidatorTable.begin(), kKeywordValidatorTable.end(), propertyName,
                                     [](const KeywordValidatorEntry &e, std::u16string_view n) { return e.name < n; });
    return at != kKeywordValidatorTable.end() && at->name == propertyName ? at->validator : nullptr;
}

} // namespace vtl
