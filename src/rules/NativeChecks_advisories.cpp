#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux9(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux10(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux13(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux11(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux12(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
