// The second series by number. Numbers not built yet are stand-ins that find nothing, as are the
// shared routines below that no check here needs yet.
#include "rules/NativeChecksII.h"
#include "rules/NativeChecksII_tree.h"

namespace vtl {

// Maps a check number to its compiled-in routine and runs it on the interpreter state in "in".
// Most routines get the error store as well and hand nothing back, so control falls out of the
// switch to the shared result 0. Two cases return their routine's own result instead. The mode
// argument reaches just the attribute value checks and is ignored for other numbers. Numbers are
// matched whole, not as bit sets: 1536 does not run 512 and 1024, it runs nothing and gives 0.
int32_t runNativeCheckII(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t mode)
{
    switch (number) {
    case 61:
        // Both routines run under this one number, the obsolete attribute check before the
        // presentational one, whatever the first finds.
        process_runProgramAux61(in, error);
        checkWCAG20PresentationalAttributes(in, error);
        break;
    case 62: process_runProgramAux62(in, error); break;
    case 63: process_runProgramAux63(in, error); break;
    case 64: process_runProgramAux64(in, error); break;
    case 65: process_runProgramAux65(in, error, mode); break;
    case 68: process_runProgramAux68(in, error); break;
    case 69: process_runProgramAux69(in, error); break;
    // The routine's suffix differs from the number here: 96 runs Aux97, while number 97 itself has
    // no case and does nothing. The same holds for 111 with Aux112 and 116 with Aux117.
    case 96: process_runProgramAux97(in, error, mode); break;
    case 110: process_runProgramAux110(in, error); break;
    case 111: process_runProgramAux112(in, error, mode); break;
    case 113: process_runProgramAux113(in, error); break;
    // Shares the body of 119, so both numbers run the same routine.
    case 115:
    case 119: process_runProgramAux119(in, error); break;
    case 116: process_runProgramAux117(in, error, mode); break;
    case 118: process_runProgramAux118(in, error); break;
    case 128: process_runProgramAux128(in, error); break;
    case 512: process_runProgramAux512(in, error); break;
    case 1024: process_runProgramAux1024(in, error); break;
    // Gets no error store; its answers go out through the interpreter.
    case 90: process_runProgramAux90(in); break;
    case 102: process_runProgramAux102(in, error); break;
    case 103: process_runProgramAux103(in, error); break;
    // Returned directly, so a caller can see a nonzero result from this check.
    case 105: return process_runProgramAux105(in, error);
    case 120: process_runProgramAux120(in, error); break;
    case 121: process_runProgramAux121(in, error); break;
    case 123: process_runProgramAux123(in, error); break;
    case 70: process_runProgramAux70(in, error); break;
    case 71: process_runProgramAux71(in, error); break;
    case 73: process_runProgramAux73(in, error); break;
    case 74: process_runProgramAux74(in, error); break;
    case 79: process_runProgramAux79(in, error); break;
    case 80: process_runProgramAux80(in); break;
    case 82: process_runProgramAux82(in, error); break;
    case 83: process_runProgramAux83(in, error); break;
    case 86: process_runProgramAux86(in, error); break;
    case 87: process_runProgramAux87(in, error); break;
    case 89: return process_runProgramAux89(in);
    case 88: process_runProgramAux88(in, error); break;
    case 2048: process_runProgramAux2048(in, error); break;
    case 4096: process_runProgramAux4096(in, error); break;
    case 32768: process_runProgramAux32768(in, error); break;
    case 66: process_runProgramAux66(in, error); break;
    case 72: process_runProgramAux72(in, error); break;
    case 76: process_runProgramAux76(in, error); break;
    case 77: process_runProgramAux77(in, error); break;
    case 78: process_runProgramAux78(in, error); break;
    case 92: process_runProgramAux92(in, error); break;
    case 98: process_runProgramAux98(in, error); break;
    case 100: process_runProgramAux100(in, error); break;
    case 101: process_runProgramAux101(in, error); break;
    case 16384: process_runProgramAux16384(in, error); break;
    // An unknown number is not an error and looks the same to the caller as a check returning 0.
    default: break;
    }
    return 0;
}


} // namespace vtl
