// The token-list checks by number: an array value (normally made by dissect()) checked by a check
// number, with 1 or 0 as the verdict and the offending tokens left in interpreter variables whose
// names begin "checkarray" and the number. Configuration programs reach it through checkArray().
#pragma once

#include <cstdint>

namespace vtl {

class ErrorStoreW;
class InterpreterW;
class VariableStore;

// A value that is not an array: error 2006051203 on the status (the program stops) and 0.
// Unknown numbers give 0 and write nothing.
int32_t checkArrayRP(InterpreterW &in, ErrorStoreW &status, int32_t flags, int32_t number, const VariableStore &value);

namespace checkarray {

// Bits of checkArrayRP's flag word; each check reads its own.
constexpr int32_t kExactCase = 0x1;         // check 1: duplicates compared letter for letter
constexpr int32_t kSkipLeadingSpace = 0x1;  // check 13
constexpr int32_t kSkipTrailingSpace = 0x2; // check 13

// Check 11: findings go to the slot (made on the first one); the program's error object only
// receives the refusal of a program type without a current tag.
bool checkAutofillTokens(InterpreterW &in, ErrorStoreW &error, const VariableStore &value, ErrorStoreW *&slot);

} // namespace checkarray

} // namespace vtl
