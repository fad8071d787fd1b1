// The second series by number. Only 90 and 102 are built; every other number is a stand-in that
// finds nothing, as are the shared routines below that no check here needs yet.
#include "rules/NativeChecksII.h"

namespace vtl {

int32_t runNativeCheckII(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t)
{
    switch (number) {
    case 90: process_runProgramAux90(in); break;
    case 102: process_runProgramAux102(in, error); break;
    default: break;
    }
    return 0;
}

int32_t checkAriaRoleAttributes(InterpreterW &, ErrorStoreW *) { return 0; }
void checkAMPCustomElement(InterpreterW &, ErrorStoreW *, int32_t &) {}
void checkAccessKeyReuse(InterpreterW &, ErrorStoreW *, char32_t) {}
void checkColorBrightness(InterpreterW &, ErrorStoreW *, uint32_t, std::u16string_view) {}
void checkColorContrast(InterpreterW &, ErrorStoreW *, uint32_t, std::u16string_view) {}

} // namespace vtl
