#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux60(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux46(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
