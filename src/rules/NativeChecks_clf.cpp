#include "rules/NativeChecks.h"

namespace vtl {

// Not built yet: the dispatcher runs these numbers and nothing is checked.
int32_t process_runProgramAux28(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux47(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux48(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux50(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux45(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }
int32_t process_runProgramAux49(InterpreterW &, ErrorStoreW *, int32_t) { return 0; }

} // namespace vtl
