// The patterns the property value validators are made of: the two token tests, the current-token
// shortcut, the vendor branch, the comma loop, the -ms- only pattern and the value lists. The
// validators with steps of their own (StyleCheckerW_*Validators.cpp and their kin) combine them;
// the ones that are a single test are rows of data/css/keyword-validators.txt.
#pragma once

#include "core/StrStoreEx.h"
#include "css/checks/PropertyChecks.h"

#include <cstdint>
#include <string_view>

namespace vtl {
class StyleCheckerW;
}

namespace vtl::validatorpattern {

// The current-token test: the checker's current token, unchanged, nothing reported.
constexpr uint32_t kCurrentTokenTest = matchopt::kTrialMatch | matchopt::kUseScratchToken | matchopt::kBooleanResult;
// The list-token test: the declaration's current list token, consumed on success.
constexpr uint32_t kListTokenTest = matchopt::kTrialMatch | matchopt::kUseCurrentToken | matchopt::kBooleanResult;

// The declaration's checker; throws when it has none.
StyleCheckerW &checkerOf(StyleObject &declaration);
// Makes the declaration's token list when it is missing.
void ensureTokenized(StyleObject &declaration);

// The current-token test with the keywords (ended by an empty text) and types, plus options.
bool currentTokenTest(StyleObject &declaration, const char16_t *const *keywords, uint32_t types = 0,
                      uint32_t options = 0, StyleNumberRange *range = nullptr);
// The list-token test: the next token of the declaration's token list (made first when missing);
// on success it is consumed and the value cursor set to the token after it.
bool listTokenTest(StyleObject &declaration, const char16_t *const *keywords, uint32_t types = 0, uint32_t options = 0,
                   StyleNumberRange *range = nullptr);

// The current-token shortcut: the current token is the unquoted word, its length compared first.
bool currentTokenIs(StyleObject &declaration, std::u16string_view word);
// The token is the unquoted word, its length compared first.
bool tokenIsWord(const StyleTokenW &token, std::u16string_view word);

// The vendor branch: the name carries the -ms- prefix.
bool isMsPrefixed(const StyleObject &declaration);
// The -ms- only pattern: true when the value is to be tested (the -ms- prefix); otherwise the value
// is marked unchecked and the validator accepts it without looking.
bool msOnlyValueTested(StyleObject &declaration);

// Accepts whatever the first token is without reading anything; the frame's leftover check still
// sees the rest of the value.
bool acceptAnyValue(StyleObject &declaration);

// Reads the value's next token into the checker's current token (value mode); false at the end.
bool nextToken(StyleObject &declaration);
// Sets the value cursor back to start and reads the token there again.
void rereadFrom(StyleObject &declaration, uint32_t start);

// The comma loop after a first item accepted at the current token: while a comma follows, the next
// token must pass the test. Always true; when the item after a comma is missing or fails, the value
// cursor goes back to the end of the last good item, for the frame's leftover check.
using CurrentTokenCheck = bool (*)(StyleObject &declaration);
bool commaLoop(StyleObject &declaration, CurrentTokenCheck test);
// The same with the current-token test of the keywords and types.
bool commaLoop(StyleObject &declaration, const char16_t *const *keywords, uint32_t types = 0, uint32_t options = 0);

// A list of item checks (modes 1 and 2 of the list matcher), min to max items (max 0: no limit);
// count gets the items matched when given.
bool itemList(StyleObject &declaration, int mode, StyleItemCheck item, uint32_t min = 1, uint32_t max = 0,
              uint32_t *count = nullptr);
// A list of single tokens (modes 3 and 4), each one of the keywords or types.
bool tokenList(StyleObject &declaration, int mode, const char16_t *const *keywords, uint32_t types, uint32_t options,
               uint32_t min = 1, uint32_t max = 0);

// Where the validators' notes stand: at the value; at the property name, or the value when the name
// has no source location.
LocationRecord atValue(const StyleObject &declaration);
LocationRecord atNameOrValue(const StyleObject &declaration);

} // namespace vtl::validatorpattern
