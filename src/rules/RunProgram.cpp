// The built-in runProgram: a list of check numbers, pre-parsed by the tokenizer where they are
// constants and read from the program where they are not, each run through the dispatcher.
#include "rules/RunProgram.h"

#include "engine/DocTypeFlags.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "options/OptionFlags.h"
#include "rules/NativeCheckSupport.h"
#include "rules/NativeChecks.h"
#include "rules/NativeChecksII.h"

namespace vtl {

namespace {

constexpr char16_t kSuffix[] = u" for runProgram()";

bool runsWithoutDocument(int32_t number) noexcept
{
    return number >= 256 && number <= 258;
}

// The value is the result of the last check that ran; a check that sets an error ends the list.
int32_t runProgramBuiltin(const BuiltinCall &call)
{
    InterpreterW &in = call.interpreter;
    QzProgramStore &program = call.program;
    int32_t result = 0;
    if (call.token.args && call.token.args->ints) {
        const IntStoreW &numbers = *call.token.args->ints;
        for (uint32_t i = 0; i < numbers.count(); ++i) {
            result = runProgram(in, program.error, numbers.items()[i], 0);
            if (program.hasError())
                return result;
        }
    }
    if (call.token.opFlags & opflag::kArgsFolded)
        return result;
    if (!program.expectLeftParenthesis(kSuffix))
        return 0;
    if (program.acceptRightParenthesis())
        return result;
    do {
        const int32_t number = in.evaluateInt(program);
        if (program.hasError())
            return result;
        result = runProgram(in, program.error, number, 0);
        if (program.hasError())
            return result;
    } while (program.acceptComma());
    program.expectRightParenthesis(kSuffix);
    return result;
}

} // namespace

bool dispatchGateOpen(const InterpreterW &in, int32_t number)
{
    switch (number) {
    case 3:
    case 7:
    case 9:
    case 11:
    case 33:
    case 103:
    case 104:
    case 105: return isAccessibilityOn(in);
    case 25: return isXhtmlDocument(in);
    case 45: return in.optionFlag(optflag::kClf20);
    case 91: return (in.programType & (progtype::kAttributeValue | progtype::kAttribute)) != 0;
    case 120:
    case 123: return isAmpDocument(in);
    case 65536: return (docTypeFlags(in) & doctype::kXhtml10) != 0;
    default: return true;
    }
}

namespace {

// The numbers of the second series of checks; 97, 112 and 117 are 96, 111 and 116 in mode 1.
bool isSecondSeries(int32_t number) noexcept
{
    switch (number) {
    case 61: case 62: case 63: case 64: case 65: case 66:
    case 68: case 69: case 70: case 71: case 72: case 73: case 74:
    case 76: case 77: case 78: case 79: case 80:
    case 82: case 83: case 86: case 87: case 88: case 89: case 90: case 92:
    case 96: case 97: case 98: case 100: case 101: case 102: case 103: case 105:
    case 110: case 111: case 112: case 113:
    case 115: case 116: case 117: case 118: case 119: case 120: case 121: case 123:
    case 128: case 512: case 1024: case 2048: case 4096: case 16384: case 32768: return true;
    default: return false;
    }
}

int32_t runSecondSeries(InterpreterW &in, ErrorStoreW *error, int32_t number, int32_t mode)
{
    int32_t result = 0;
    switch (number) {
    case 97: result = runNativeCheckII(in, error, 96, 1); break;
    case 112: result = runNativeCheckII(in, error, 111, 1); break;
    case 117: result = runNativeCheckII(in, error, 116, 1); break;
    case 65:
    case 96:
    case 111:
    case 116: result = runNativeCheckII(in, error, number, mode); break;
    default: result = runNativeCheckII(in, error, number, 0); break;
    }
    return number == 89 || number == 105 ? result : 0;
}

// The first series: each number its own check; 8, 16 and 104 pass their result back.
int32_t runFirstSeries(InterpreterW &in, ErrorStoreW *error, int32_t number)
{
    using Check = int32_t (*)(InterpreterW &, ErrorStoreW *, int32_t);
    Check check = nullptr;
    switch (number) {
    case 1: check = &process_runProgramAux1; break;
    case 2: check = &process_runProgramAux2; break;
    case 3: check = &process_runProgramAux3; break;
    case 4: check = &process_runProgramAux4; break;
    case 5: check = &process_runProgramAux5; break;
    case 6: check = &process_runProgramAux6; break;
    case 7: check = &process_runProgramAux7; break;
    case 8: check = &process_runProgramAux8; break;
    case 9: check = &process_runProgramAux9; break;
    case 10: check = &process_runProgramAux10; break;
    case 11: check = &process_runProgramAux11; break;
    case 12: check = &process_runProgramAux12; break;
    case 13: check = &process_runProgramAux13; break;
    case 14: check = &process_runProgramAux14; break;
    case 15: check = &process_runProgramAux15; break;
    case 16: check = &process_runProgramAux16; break;
    case 17: check = &process_runProgramAux17; break;
    case 18: check = &process_runProgramAux18; break;
    case 19: check = &process_runProgramAux19; break;
    case 20: check = &process_runProgramAux20; break;
    case 22: check = &process_runProgramAux22; break;
    case 23: check = &process_runProgramAux23; break;
    case 24: check = &process_runProgramAux24; break;
    case 25: check = &process_runProgramAux25; break;
    case 26: check = &process_runProgramAux26; break;
    case 27: check = &process_runProgramAux27; break;
    case 28: check = &process_runProgramAux28; break;
    case 29: check = &process_runProgramAux29; break;
    case 30: check = &process_runProgramAux30; break;
    case 31: check = &process_runProgramAux31; break;
    case 32: check = &process_runProgramAux32; break;
    case 33: check = &process_runProgramAux33; break;
    case 34: check = &process_runProgramAux34; break;
    case 35: check = &process_runProgramAux35; break;
    case 36: check = &process_runProgramAux36; break;
    case 37: check = &process_runProgramAux37; break;
    case 38: check = &process_runProgramAux38; break;
    case 39: check = &process_runProgramAux39; break;
    case 40: check = &process_runProgramAux40; break;
    case 41: check = &process_runProgramAux41; break;
    case 42: check = &process_runProgramAux42; break;
    case 43: check = &process_runProgramAux43; break;
    case 44: check = &process_runProgramAux44; break;
    case 45: check = &process_runProgramAux45; break;
    case 46: check = &process_runProgramAux46; break;
    case 47: check = &process_runProgramAux47; break;
    case 48: check = &process_runProgramAux48; break;
    case 49: check = &process_runProgramAux49; break;
    case 50: check = &process_runProgramAux50; break;
    case 51: check = &process_runProgramAux51; break;
    case 52: check = &process_runProgramAux52; break;
    case 60: check = &process_runProgramAux60; break;
    case 67: check = &process_runProgramAux67; break;
    case 75: check = &process_runProgramAux75; break;
    case 81: check = &process_runProgramAux81; break;
    case 91: check = &process_runProgramAux91; break;
    case 94: check = &process_runProgramAux94; break;
    case 95: check = &process_runProgramAux95; break;
    case 104: check = &process_runProgramAux104; break;
    case 122: check = &process_runProgramAux122; break;
    case 8192: check = &process_runProgramAux8192; break;
    case 65536: check = &process_runProgramAux65536; break;
    case 131072: check = &process_runProgramAux131072; break;
    case 262144: check = &process_runProgramAux262144; break;
    case 524288: check = &process_runProgramAux524288; break;
    case 1048576: check = &process_runProgramAux1048576; break;
    default: return 0;
    }
    const int32_t result = check(in, error, 0);
    return number == 8 || number == 16 || number == 104 ? result : 0;
}

bool isKnownPowerOfTwo(int32_t number) noexcept
{
    return number >= 2048 && number <= 1048576 && (number & (number - 1)) == 0;
}

} // namespace

int32_t runProgram(InterpreterW &interpreter, ErrorStoreW *error, int32_t number, int32_t mode)
{
    if (!runsWithoutDocument(number) && !checkEngine(interpreter))
        return 0;
    if (number > 2047 ? !isKnownPowerOfTwo(number) : number < 1 || number > 1024)
        return 0;
    if (!dispatchGateOpen(interpreter, number))
        return 0;
    switch (number) {
    case 256:
    case 258: process_runProgramAux258(interpreter, number); return 0;
    case 257: process_runProgramAux257(interpreter); return 0;
    case 21: interpreter.engine->copyAttributesToTagNode(); return 0;
    case 84:
    case 85: process_runProgramAux85(interpreter, error, number); return 0;
    default: break;
    }
    if (isSecondSeries(number))
        return runSecondSeries(interpreter, error, number, mode);
    return runFirstSeries(interpreter, error, number);
}

void installRunProgram(BuiltinTable &table)
{
    table.add(tk::kw_runProgram, &runProgramBuiltin);
}

} // namespace vtl
