// The statements of the rule language that the evaluator hands over by keyword: if with its
// elseif and else branches, while, do/while, for, function values and eval. Each reads the
// rest of its statement from the program's cursor and leaves the cursor after it.
//
// Loops count their iterations against the interpreter's bound, and every one of them stops
// as soon as the program holds an error or has executed `return`.
#include "core/StrStoreEx.h"
#include "language/BuiltinArgs.h"
#include "language/LanguageBuiltins.h"

#include <memory>

namespace vtl {

namespace {

// These four numbers are the codes stored in the program's error object by the loops and by eval
// below.
constexpr int32_t kMissingSemicolonCode = 98081401;
constexpr int32_t kMissingWhileCode = 98081701;
constexpr int32_t kEvalSyntaxCode = 2014052101;
constexpr int32_t kEvalRunCode = 2014052102;

// Callers leave at once when this is true, with the cursor wherever it then stands. Code after
// such a check may therefore rely on there being no error and no executed return.
bool stopped(const QzProgramStore &program) noexcept
{
    return program.hasError() || program.returnFlag;
}

void setCursorWithin(QzProgramStore &program, int64_t index) noexcept
{
    // An index equal to count is accepted and puts the cursor just past the last token; an index
    // outside 0..count leaves the cursor unmoved. The 64-bit parameter lets callers add 1 to a
    // 32-bit link without overflow.
    if (index >= 0 && index <= program.count)
        program.cursor = static_cast<uint32_t>(index);
}

// Passes over one branch or loop body whose first token has been read: a block to the token
// after its "}", a single statement to the token after its ";".
void skipBranch(QzProgramStore &program, ProgramToken *first)
{
    if (first->firstChar == u'{') {
        // A linked "{" holds the index of its "}" in value, so a block whose link is 20 continues
        // at token 21 without a scan. An unlinked block has to be searched for its closing brace.
        if (first->opFlags & opflag::kLinked)
            setCursorWithin(program, int64_t(first->value) + 1);
        else
            program.skipBlock(u'}', u'{');
        return;
    }
    program.skipStatement(first);
}

// Reads and passes over the branch at the cursor.
void skipNextBranch(QzProgramStore &program)
{
    // At the end of the program there is no token to read, so nothing is passed over and no error
    // is raised here.
    if (ProgramToken *first = program.getNextToken())
        skipBranch(program, first);
}

// Runs one branch or loop body. It gives the statement no value, except that the value of a
// `return` executed inside it is passed on to the value the statement fills.
void runBody(InterpreterW &in, QzProgramStore &program, VariableStore &out)
{
    // The body writes into a scratch value, so that what its statements yield cannot overwrite
    // out. On an error out is left as it was.
    PooledValue scratch(in.valuePool);
    scratch->setUndefined();
    in.runBodyStatement(*scratch, program);
    if (program.returnFlag && !program.hasError())
        out.move(*scratch);
}

// --- if

void processIfChain(InterpreterW &in, QzProgramStore &program, VariableStore &out)
{
    // Each turn handles one condition with its branch. A turn is only repeated for an elseif after
    // a condition that was false, so reaching else with taken false means that all conditions
    // before it were false.
    for (;;) {
        bool taken;
        {
            // The block ends the pooled value's use before the branch runs; otherwise nested ifs
            // would each hold one for as long as their branch lasts.
            PooledValue condition(in.valuePool);
            condition->setUndefined();
            in.evaluateExpression(*condition, program, true);
            if (stopped(program))
                return;
            taken = condition->readInt() != 0;
        }
        if (taken) {
            runBody(in, program, out);
            if (stopped(program))
                return;
        } else {
            // Passing over a branch executes nothing, so an error is the one thing to check for
            // afterwards.
            skipNextBranch(program);
            if (program.hasError())
                return;
        }
        // The token is looked at without being consumed: if it is neither else nor elseif it
        // belongs to the next statement and has to stay at the cursor.
        const ProgramToken *next = program.tokenAtCursor();
        if (!next)
            return;
        if (next->kind == tk::kw_else) {
            ++program.cursor;
            if (taken)
                skipNextBranch(program);
            else
                runBody(in, program, out);
            return;
        }
        if (next->kind != tk::kw_elseif)
            return;
        ++program.cursor;
        if (!taken)
            continue; // the elseif is a new if
        // The link of an elseif names the last token to pass over. With a link of 57 the cursor
        // goes to 58 and the statement is finished, with no look at further branches.
        if (next->opFlags & opflag::kLinked) {
            setCursorWithin(program, int64_t(next->value) + 1);
            return;
        }
        // An unlinked chain is passed over branch by branch: condition and branch, then any
        // further elseif and else.
        for (;;) {
            // The false here, where the running case above passes true, goes with a result that is
            // thrown away: all that is wanted is the cursor moved past the condition.
            in.evaluateExpression(*PooledValue(in.valuePool), program, false);
            if (stopped(program))
                return;
            skipNextBranch(program);
            if (program.hasError())
                return;
            const ProgramToken *more = program.tokenAtCursor();
            if (more && more->kind == tk::kw_else) {
                ++program.cursor;
                skipNextBranch(program);
                return;
            }
            if (!more || more->kind != tk::kw_elseif)
                return;
            ++program.cursor;
        }
    }
}

void processIf(const BuiltinCall &call, VariableStore &out)
{
    // With an error already pending the handler does nothing, so the first error stays the
    // reported one and the cursor keeps its place. The loops below start with the same check.
    if (call.program.hasError())
        return;
    guardBuiltin(u"2011041248: ", [&] { processIfChain(call.interpreter, call.program, out); });
}

// --- Loops

void processWhile(const BuiltinCall &call, VariableStore &out)
{
    InterpreterW &in = call.interpreter;
    QzProgramStore &program = call.program;
    if (program.hasError())
        return;
    guardBuiltin(u"2011041271: ", [&] {
        // The cursor is the loop's only control state. With the condition at tokens 10 to 14 and
        // the body at 15 to 30, a round goes from 10 to 15, runs to 31 and is set back to 10. The
        // last test ends at 15, and the skip after the loop goes on to 31.
        const uint32_t conditionStart = program.cursor;
        uint64_t iterations = 0;
        for (;;) {
            const int32_t condition = in.evaluateInt(program);
            if (stopped(program))
                return;
            if (condition == 0)
                break;
            // Counted before the body, so that reaching the bound prevents the next run of the
            // body instead of following it.
            if (!in.countLoopIteration(program, iterations))
                return;
            runBody(in, program, out);
            if (stopped(program))
                return;
            setCursorWithin(program, conditionStart);
        }
        skipNextBranch(program);
    });
}

void processDoWhile(const BuiltinCall &call, VariableStore &out)
{
    InterpreterW &in = call.interpreter;
    QzProgramStore &program = call.program;
    if (program.hasError())
        return;
    guardBuiltin(u"2011041235: ", [&] {
        const uint32_t bodyStart = program.cursor;
        uint64_t iterations = 0;
        for (;;) {
            // The first run of the body is counted too, as it happens before any condition is
            // read.
            if (!in.countLoopIteration(program, iterations))
                return;
            runBody(in, program, out);
            if (stopped(program))
                return;
            // Consumes the token after the body, which has to be while. If the program ends here,
            // the loop ends after one run without reporting an error.
            const ProgramToken *t = program.getNextToken();
            if (!t)
                return;
            if (t->kind != tk::kw_while) {
                program.error->setf(kMissingWhileCode, u"found token '%s' where while expected in do/while loop",
                                    t->text.getString());
                return;
            }
            const int32_t condition = in.evaluateInt(program);
            // When the condition is 0 the cursor already stands behind it, so unlike the other
            // loops there is no body left to pass over.
            if (stopped(program) || condition == 0)
                return;
            setCursorWithin(program, bodyStart);
        }
    });
}

void processFor(const BuiltinCall &call, VariableStore &out)
{
    InterpreterW &in = call.interpreter;
    QzProgramStore &program = call.program;
    if (program.hasError())
        return;
    guardBuiltin(u"2011041237: ", [&] {
        const char16_t *suffix = u" for for loop";
        if (!program.expectLeftParenthesis(suffix))
            return;
        // An empty first part is a lone semicolon and is consumed here. Otherwise the statement is
        // run, and it has to leave the cursor at the start of the condition, which is recorded
        // next.
        if (const ProgramToken *t = program.tokenAtCursor(); t && t->kind == tk::kSemicolon)
            ++program.cursor;
        else
            in.runStatementNoValue(program);
        if (stopped(program))
            return;
        const uint32_t conditionStart = program.cursor;
        // This evaluation also finds where the condition ends. Its result is kept for the first
        // test, because evaluating it again would repeat any side effects.
        int32_t condition = in.evaluateInt(program);
        if (stopped(program))
            return;
        if (const ProgramToken *t = program.tokenAtCursor(); t && t->kind == tk::kSemicolon) {
            ++program.cursor;
        } else {
            program.reportSyntaxError(kMissingSemicolonCode, suffix, u"semicolon", 1);
            return;
        }
        // Stays -1 when the step is empty, which the loop below takes as nothing to run between
        // body and condition.
        int64_t stepStart = -1;
        if (const ProgramToken *t = program.tokenAtCursor(); t && t->kind == tk::kRightParen) {
            ++program.cursor;
        } else {
            // The step is only located here, as it must not run before the first body. Passing
            // over it also brings the cursor to the body.
            stepStart = program.cursor;
            if (!skipToClosingParenthesis(program))
                return;
        }
        const uint32_t bodyStart = program.cursor;
        uint64_t iterations = 0;
        // For "i = 0; i < 2; ++i" the order is test, body, step, test, so the body sees 0 and 1
        // and the test with 2 ends the loop.
        while (condition != 0) {
            if (!in.countLoopIteration(program, iterations))
                return;
            runBody(in, program, out);
            if (stopped(program))
                return;
            if (stepStart >= 0) {
                setCursorWithin(program, stepStart);
                in.runStatementNoValue(program);
                if (stopped(program))
                    return;
            }
            setCursorWithin(program, conditionStart);
            condition = in.evaluateInt(program);
            if (stopped(program))
                return;
            // Done even when the condition has just become 0: the skip after the loop starts from
            // the body, where the cursor also stands if the first test failed.
            setCursorWithin(program, bodyStart);
        }
        skipNextBranch(program);
    });
}

// --- function() and eval()

void process_function(const BuiltinCall &call, VariableStore &out)
{
    QzProgramStore &program = call.program;
    out.setUndefined();
    if (program.hasError())
        return;
    guardBuiltin(u"2014052800: ", [&] {
        const char16_t *suffix = u" for function()";
        if (!program.expectLeftParenthesis(suffix) || !program.expectRightParenthesis(suffix))
            return;
        // The value gets a token list of its own, and the ownership flag makes the new program
        // responsible for it. Without a linked "{" next, the value stays a program of no tokens
        // and the cursor does not move.
        out.makeProgram();
        QzProgramStore &body = *out.program();
        body.tokens = new PointerArrayManagerT<ProgramToken>();
        body.ownership |= QzProgramStore::kOwnsTokens;
        body.cursor = 0;
        body.count = 0;
        const ProgramToken *open = program.tokenAtCursor();
        if (!open || open->kind != tk::kLeftBrace || !(open->opFlags & opflag::kLinked))
            return;
        const int32_t first = static_cast<int32_t>(program.cursor);
        const int32_t last = open->value;
        // Both braces are copied. For a "{" at 30 linked to 42, thirteen tokens are copied, and
        // the link of the first becomes 42 - 30 = 12, the index of the "}" in the copy.
        for (int32_t i = first; i <= last; ++i) {
            const ProgramToken *source = program.tokenAt(i);
            if (!source)
                break;
            auto copy = std::make_unique<ProgramToken>();
            copy->copyFrom(*source);
            // Links name indexes of the source program; in the copy they count from the "{".
            if (copy->opFlags & opflag::kLinked)
                copy->value -= first;
            // The token is released only after the append, so that it is still freed if the append
            // throws.
            body.tokens->append(copy.get());
            copy.release();
            ++body.count;
        }
        setCursorWithin(program, int64_t(last) + 1);
    });
}

void process_eval(const BuiltinCall &call, VariableStore &out)
{
    InterpreterW &in = call.interpreter;
    QzProgramStore &program = call.program;
    out.setUndefined();
    if (program.hasError())
        return;
    guardBuiltin(u"2014052100: ", [&] {
        const char16_t *suffix = u" for eval()";
        if (!program.expectLeftParenthesis(suffix))
            return;
        StrStoreEx text;
        {
            // The text is taken inside this block, while the argument is still held; only the copy
            // in text is used after it.
            PooledValue argument(in.valuePool);
            argument->setUndefined();
            in.evaluateExpression(*argument, program, true);
            if (program.hasError() || !program.expectRightParenthesis(suffix))
                return;
            text = StrStoreEx(argument->isString() ? argument->slot() : argument->getText());
        }
        QzProgramStore inner;
        // The inner program reports into the caller's error object, so a failure in the evaluated
        // text shows in program.hasError() and stops the caller as well.
        inner.setErrorObject(program.error);
        inner.tokenize(text, 0);
        auto wrapInnerError = [&](int32_t code, const char16_t *prefix) {
            StrStoreW rendered;
            // The old message is rendered into a string of its own before set() replaces the
            // contents of the same error object.
            program.error->getErrorText(rendered);
            StrStoreW message(prefix);
            message += rendered;
            program.error->set(code, message);
        };
        if (program.hasError()) {
            wrapInnerError(kEvalSyntaxCode, u"eval() tokenize/syntax error: ");
            return;
        }
        // Text without tokens runs nothing, and out stays undefined.
        if (inner.count > 0)
            in.runStatements(out, inner, InterpreterW::kStatementValueWanted);
        if (program.hasError())
            wrapInnerError(kEvalRunCode, u"eval() execute error: ");
        inner.clear(0);
    });
}

} // namespace

// Only keywords that begin a statement or a value are entered: processIfChain consumes elseif and
// else itself, and processDoWhile consumes its closing while.
void installStatementBuiltins(BuiltinTable &table)
{
    table.add(tk::kw_if, &processIf);
    table.add(tk::kw_while, &processWhile);
    table.add(tk::kw_do, &processDoWhile);
    table.add(tk::kw_for, &processFor);
    table.add(tk::kw_function, &process_function);
    table.add(tk::kw_eval, &process_eval);
}

} // namespace vtl
