#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux20(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux22(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux94(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux95(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux23(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux26(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux27(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
