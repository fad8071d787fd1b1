#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux25(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux67(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux8192(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux65536(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux131072(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux262144(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
