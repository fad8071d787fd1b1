// The built-in runProgram: a list of check numbers, pre-parsed by the tokenizer where they are
// constants and read from the program where they are not, each run through the dispatcher.
#include "rules/RunProgram.h"

#include "rules/NativeChecks.h"

#include "language/BuiltinTable.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"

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

int32_t runProgram(InterpreterW &interpreter, ErrorStoreW *error, int32_t number, int32_t mode)
{
    if (!runsWithoutDocument(number) && (!interpreter.engine || !interpreter.engine->checksDocument()))
        return 0;
    switch (number) {
    case 256:
    case 258: process_runProgramAux258(interpreter, number); return 0;
    case 257: process_runProgramAux257(interpreter); return 0;
    case 21: interpreter.engine->copyAttributesToTagNode(); return 0;
    case 84:
    case 85: process_runProgramAux85(interpreter, error, number); return 0;
    case 14: return process_runProgramAux14(interpreter, error, mode);
    case 15: return process_runProgramAux15(interpreter, error, mode);
    case 17: return process_runProgramAux17(interpreter, error, mode);
    case 18: return process_runProgramAux18(interpreter, error, mode);
    case 19: return process_runProgramAux19(interpreter, error, mode);
    default:
        // The checks of documents join here as they are built; until then a number names none.
        return 0;
    }
}

void installRunProgram(BuiltinTable &table)
{
    table.add(tk::kw_runProgram, &runProgramBuiltin);
}

} // namespace vtl
