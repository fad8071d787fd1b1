// Stand-ins: the second series of checks is not built in this system yet, so each finds nothing.
#include "rules/NativeChecksII.h"

namespace vtl {

int32_t runNativeCheckII(InterpreterW &, ErrorStoreW *, int32_t, int32_t) { return 0; }
int32_t checkAriaRoleAttributes(InterpreterW &, ErrorStoreW *) { return 0; }
void checkAMPCustomElement(InterpreterW &, ErrorStoreW *, int32_t &) {}
void checkAccessKeyReuse(InterpreterW &, ErrorStoreW *, char32_t) {}
void checkColorBrightness(InterpreterW &, ErrorStoreW *, uint32_t, std::u16string_view) {}
void checkColorContrast(InterpreterW &, ErrorStoreW *, uint32_t, std::u16string_view) {}
bool checkIdValue(InterpreterW &, ErrorStoreW *, const StrStoreW &, int32_t) { return true; }

} // namespace vtl
