// The rule language on arbitrary program text: tokenized with its user-function table, then
// run under the interpreter's own bounds (evaluation and call depth, loop steps and run time).
#include "FuzzSupport.h"
#include "FuzzTarget.h"

#include "core/ErrorStoreW.h"
#include "core/Exception.h"
#include "core/StrStoreEx.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"

#include <chrono>

VANTREL_FUZZ_TARGET(language)
{
    vtl::fuzz::privateHome();
    vtl::QzProgramStore program;
    vtl::StrStoreEx source{vtl::StrStoreW(vtl::fuzz::textOf(data, size))};
    program.tokenize(source, vtl::QzProgramStore::kBuildFunctionTable);
    if (program.hasError())
        return 0;
    vtl::InterpreterW interpreter;
    interpreter.setUserFunctions(&program);
    // Endless programs are common among mutated inputs: each would take the whole run time of a
    // document's program. A short bound reaches the same exits at a rate that lets fuzzing find
    // something.
    interpreter.runTimeBound = std::chrono::milliseconds(2);
    vtl::ErrorStoreW error;
    try {
        interpreter.executeProgram(&program, error, vtl::progtype::kStartTag);
    } catch (const vtl::Exception &) {
        // The interpreter's own faults (a program that ends inside an expression is one) leave
        // a run as exceptions, and the engine's callers report them; anything else is a crash.
    }
    return 0;
}
