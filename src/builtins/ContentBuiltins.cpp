#include "builtins/ValidatorBuiltins.h"

#include "language/BuiltinTable.h"

namespace vtl {

// No wrappers of this family are registered yet: programs calling them get the interpreter's
// undefined-function error.
void installContentBuiltins(BuiltinTable &) {}

} // namespace vtl
