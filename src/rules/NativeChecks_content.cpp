#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux29(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux30(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux35(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux36(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux38(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
