#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux75(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux4(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux5(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux6(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux7(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
