// The built-ins setValueInt, setValueString and setValueStringEx: a number, then the values to
// store under it. None has a program-type mask; stores made before a failing argument remain.
#include "builtins/BuiltinFrame.h"
#include "builtins/ValidatorBuiltins.h"

#include "core/IntStoreW.h"
#include "engine/cores/BuiltinCores.h"
#include "language/BuiltinTable.h"
#include "language/QzProgramStore.h"
#include "language/Vocabulary.h"

namespace vtl {

namespace {

// setValueInt(N, value, ...): each value stored under N in turn; the result of the last store.
// The tokenizer may have taken the constants that lead the list (with their commas), or the
// whole list with its parentheses.
int32_t setValueIntBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"setValueInt">);
    if (!f.allowedIn(0))
        return 0;
    InterpreterW &in = call.interpreter;
    const IntStoreW *folded = call.token.args ? call.token.args->ints.get() : nullptr;
    const uint32_t foldedCount = folded ? folded->count() : 0;
    const bool wholeList = call.token.opFlags & opflag::kArgsFolded;
    int32_t number = 0;
    int32_t result = 0;
    for (uint32_t i = 0; i < foldedCount; ++i) {
        if (i == 0)
            number = folded->items()[0];
        else
            result = setValueInt(in, number, folded->items()[i]);
    }
    if (wholeList) {
        // setValueInt(N) alone: the comma before the first value is missing.
        if (foldedCount < 2)
            call.program.reportSyntaxError(98081402, f.suffixText(), u"comma", 1);
        return result;
    }
    if (!f.open())
        return 0;
    if (foldedCount == 0) {
        number = f.readInt();
        if (f.failed() || !f.comma())
            return 0;
    }
    do {
        const int32_t value = f.readInt();
        if (f.failed())
            return result;
        result = setValueInt(in, number, value);
    } while (f.optionalComma());
    f.close();
    return result;
}

// setValueString(N[, text, ...]): each text stored under N in turn.
void setValueStringBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"setValueString">);
    if (!f.begin())
        return;
    const int32_t number = f.readInt();
    if (f.failed())
        return;
    PooledString text(f.in.stringPool);
    while (f.optionalComma()) {
        text->clear();
        f.readText(*text);
        if (f.failed())
            return;
        setValueString(call.interpreter, number, *text);
    }
    f.close();
}

// setValueStringEx(N, a, b, text).
void setValueStringExBuiltin(const BuiltinCall &call)
{
    BuiltinFrame f(call, frameName<u"setValueStringEx">);
    if (!f.begin())
        return;
    int32_t numbers[3] = {0, 0, 0};
    for (int32_t &n : numbers) {
        n = f.readInt();
        if (f.failed() || !f.comma())
            return;
    }
    StrStoreW text;
    f.readText(text);
    if (f.failed() || !f.close())
        return;
    setValueStringEx(call.interpreter, numbers[0], numbers[1], numbers[2], text);
}

} // namespace

void installSetValueBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_setValueInt, &setValueIntBuiltin);
    table.add(tk::kw_setValueString, &setValueStringBuiltin);
    table.add(tk::kw_setValueStringEx, &setValueStringExBuiltin);
}

} // namespace vtl
