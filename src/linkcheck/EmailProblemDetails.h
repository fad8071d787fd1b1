// The problems of e-mail addresses gathered in a rule-language value, as the attribute-value
// check of mailto links and the link checker hand them to messages: each address in double
// quotes, a space and its problem, the entries separated by ", ".
#pragma once

#include <cstdint>

namespace vtl {

class StrStoreW;
class VariableStore;

// Appends the problem of the code for the address (nothing for a code without one); isError
// (when given) receives whether the code counts as an error.
void describeEmailAddressResult(VariableStore &details, const StrStoreW &address, int32_t code, bool *isError);
// ", " first when the value already holds something; a value that is no text becomes an empty
// text before the entry is appended.
void appendEmailProblem(VariableStore &details, const StrStoreW &address, const char16_t *problem);

} // namespace vtl
