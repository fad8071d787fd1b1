#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux31(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux33(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
