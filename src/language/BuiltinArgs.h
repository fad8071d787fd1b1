// The argument reading that every general built-in shares: parentheses and commas reported
// with the built-in's own suffix, arguments evaluated left to right through the evaluator, and
// nothing evaluated once the program holds an error.
#pragma once

#include "core/StrStoreW.h"
#include "language/BuiltinTable.h"
#include "language/InterpreterW.h"
#include "language/QzProgramStore.h"
#include "language/VariableStore.h"

#include <exception>

namespace vtl {

class BuiltinArgs {
public:
    // The suffix is the text the syntax reports end with, such as u" for strlen()".
    BuiltinArgs(const BuiltinCall &call, const char16_t *suffix) noexcept
        : in(call.interpreter), program(call.program), suffix_(suffix)
    {
    }

    bool failed() const noexcept { return program.hasError(); }
    bool open() { return program.expectLeftParenthesis(suffix_); }
    bool close() { return program.expectRightParenthesis(suffix_); }
    bool comma() { return program.expectComma(suffix_); }
    // An optional argument follows exactly when a "," does; it is consumed.
    bool optionalComma() { return !failed() && program.acceptComma(); }
    // The token at the cursor is of the kind; nothing is consumed.
    bool nextIs(int32_t kind) const noexcept
    {
        const ProgramToken *t = program.tokenAt(static_cast<int32_t>(program.cursor));
        return t && t->kind == kind;
    }

    int32_t readInt() { return failed() ? 0 : in.evaluateInt(program); }
    void readText(StrStoreW &out)
    {
        if (!failed())
            in.evaluateString(out, program);
    }
    void readValue(VariableStore &out)
    {
        if (!failed())
            in.evaluateExpression(out, program, true);
    }

    InterpreterW &in;
    QzProgramStore &program;

private:
    const char16_t *suffix_;
};

// Moves past the ")" that closes a list whose "(" was already read, counting nested brackets.
// Unlike QzProgramStore::skipBlock a quoted ")" or "(" is a literal, not a bracket, so that a
// skipped argument such as ')' cannot end the skip early. False (with the error of skipBlock)
// when the tokens end first.
bool skipToClosingParenthesis(QzProgramStore &program);

// Raises a new internal failure: the prefix, then the class name and text of the caught one.
[[noreturn]] void rethrowWithPrefix(const char16_t *prefix, const std::exception &e);

// Runs a built-in's body; an internal failure leaves it with the built-in's prefix in front.
template <class Body>
decltype(auto) guardBuiltin(const char16_t *prefix, Body &&body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        rethrowWithPrefix(prefix, e);
    }
}

} // namespace vtl
