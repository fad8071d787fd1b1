#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux3(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux524288(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux1048576(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
