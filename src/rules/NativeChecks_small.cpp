#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux32(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux81(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux91(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux104(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux122(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
