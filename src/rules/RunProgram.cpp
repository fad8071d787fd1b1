// The built-in runProgram: a list of check numbers, pre-parsed by the tokenizer where they are
// constants and read from the program where they are not, each run through the dispatcher.
#include "rules/RunProgram.h"

#include "engine/base/CheckView.h"
#include "engine/base/DocTypeFlags.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "options/OptionFlags.h"
#include "rules/NativeCheckSupport.h"
#include "rules/NativeCheckTable.h"

namespace vtl {

namespace {

constexpr char16_t kSuffix[] = u" for runProgram()";

bool nativeCheckGateOpen(const InterpreterW &in, NativeCheckGate gate)
{
    switch (gate) {
    case NativeCheckGate::kNone: return true;
    case NativeCheckGate::kAccessibility: return isAccessibilityOn(in);
    case NativeCheckGate::kXhtmlDocument: return isXhtmlDocument(in);
    case NativeCheckGate::kClf20: return in.optionFlag(optflag::kClf20);
    case NativeCheckGate::kAttributePrograms:
        return (in.programType & (progtype::kAttributeValue | progtype::kAttribute)) != 0;
    case NativeCheckGate::kAmpDocument: return isAmpDocument(in);
    case NativeCheckGate::kXhtml10DocType: return (docTypeFlags(in) & doctype::kXhtml10) != 0;
    }
    return true;
}

int32_t runCheck(const CheckView &view, InterpreterW &interpreter, ErrorStoreW *error, int32_t number, int32_t mode)
{
    const NativeCheck *check = findNativeCheck(number);
    if ((!check || !check->runsWithoutDocument) && !view.checksDocument())
        return 0;
    if (!check || !nativeCheckGateOpen(interpreter, check->gate))
        return 0;
    const int32_t result = check->run(view, interpreter, error, mode);
    return check->passesResult ? result : 0;
}

// The value is the result of the last check that ran; a check that sets an error ends the list.
int32_t runProgramBuiltin(const BuiltinCall &call)
{
    InterpreterW &in = call.interpreter;
    QzProgramStore &program = call.program;
    // The engine stays bound while its program runs: one view serves the whole list.
    const CheckView view = CheckView::of(in);
    int32_t result = 0;
    if (call.token.args && call.token.args->ints) {
        const IntStoreW &numbers = *call.token.args->ints;
        for (uint32_t i = 0; i < numbers.count(); ++i) {
            result = runCheck(view, in, program.error, numbers.items()[i], 0);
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
        result = runCheck(view, in, program.error, number, 0);
        if (program.hasError())
            return result;
    } while (program.acceptComma());
    program.expectRightParenthesis(kSuffix);
    return result;
}

} // namespace

bool dispatchGateOpen(const InterpreterW &in, int32_t number)
{
    const NativeCheck *check = findNativeCheck(number);
    return !check || nativeCheckGateOpen(in, check->gate);
}

int32_t runProgram(InterpreterW &interpreter, ErrorStoreW *error, int32_t number, int32_t mode)
{
    return runCheck(CheckView::of(interpreter), interpreter, error, number, mode);
}

void installRunProgram(BuiltinTable &table)
{
    table.add(tk::kw_runProgram, &runProgramBuiltin);
}

} // namespace vtl
