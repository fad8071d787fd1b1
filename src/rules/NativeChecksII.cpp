// The second series by number. Numbers not built yet are stand-ins that find nothing, as are the
// shared routines below that no check here needs yet.
#include "rules/NativeChecksII.h"

namespace vtl {

int32_t runNativeCheckII(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t mode)
{
    switch (number) {
    case 61:
        process_runProgramAux61(in, error);
        checkWCAG20PresentationalAttributes(in, error);
        break;
    case 62: process_runProgramAux62(in, error); break;
    case 63: process_runProgramAux63(in, error); break;
    case 65: process_runProgramAux65(in, error, mode); break;
    case 68: process_runProgramAux68(in, error); break;
    case 69: process_runProgramAux69(in, error); break;
    case 96: process_runProgramAux97(in, error, mode); break;
    case 110: process_runProgramAux110(in, error); break;
    case 111: process_runProgramAux112(in, error, mode); break;
    case 113: process_runProgramAux113(in, error); break;
    case 115:
    case 119: process_runProgramAux119(in, error); break;
    case 116: process_runProgramAux117(in, error, mode); break;
    case 118: process_runProgramAux118(in, error); break;
    case 512: process_runProgramAux512(in, error); break;
    case 1024: process_runProgramAux1024(in, error); break;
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
