// The compiled-in checks that configuration programs call by number: the validator built-in
// runProgram and the dispatcher behind it, which finds each number in NativeCheckTable.h.
#pragma once

#include <cstdint>

namespace vtl {

class BuiltinTable;
class ErrorStoreW;
class InterpreterW;

// Runs compiled-in check N with a mode for the checks that take one; the check's result, 0 for
// most. A number that names no check does nothing and gives 0. Only 256, 257 and 258 run in an
// interpreter without an engine that checks a document.
int32_t runProgram(InterpreterW &interpreter, ErrorStoreW *error, int32_t number, int32_t mode);

// The options, document type or program type that the dispatcher itself asks of number
// before it runs the check (accessibility checks, XHTML, AMP and the like); true for the rest.
bool dispatchGateOpen(const InterpreterW &in, int32_t number);

// Registers the built-in runProgram in a table of validator built-ins.
void installRunProgram(BuiltinTable &table);

} // namespace vtl
