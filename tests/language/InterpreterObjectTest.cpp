/*
 * Checks the interpreter as a long-lived object: its initial state, its scratch pools, whole and
 * partial program runs, and its binding to an engine. Programs are tokenized first and then either
 * executed whole, which leaves the program's own cursor alone, or evaluated piece by piece, which
 * moves that cursor and reports into the error object set on the program. Symbols and run counters
 * persist from run to run until an engine is bound, and binding starts them afresh. Several tests
 * therefore repeat a step on the same object to show what survives and what is reset.
 */
#include "InterpreterTestUtil.h"

#include "language/InterpreterEngine.h"

#include <gtest/gtest.h>

#include <string>

using vtl::ErrorStoreW;
using vtl::InterpreterW;
using vtl::QzProgramStore;
using vtl::StrStoreW;
using vtl::VariableStore;
using vtl::test::errorOf;
using vtl::test::Machine;
using vtl::test::startsWith;
using vtl::test::tokenized;
using vtl::test::u8;

namespace {

TEST(InterpreterObject, FreshInterpreter)
{
    InterpreterW in;
    EXPECT_EQ(in.validatorHandle, -1);
    EXPECT_EQ(in.userFunctionSecurity, 0u);
    EXPECT_EQ(in.symbols.size(), 0u);
    EXPECT_FALSE(in.isDestructiveFunctionsEnabled());
    // This has to be an ASSERT, since the next line indexes the first counter.
    ASSERT_EQ(in.runCounters.count(), 1u);
    EXPECT_EQ(in.runCounters[0], 0);
    EXPECT_EQ(in.userFunctions, nullptr);
}

TEST(InterpreterObject, ScratchPoolsHandOutItemsInNestedOrder)
{
    // Release takes no argument and gives back the item acquired last, so borrowers must release
    // in reverse order. After three releases the next acquire returns the first item again.
    InterpreterW in;
    StrStoreW *a = in.stringPool.acquire();
    StrStoreW *b = in.stringPool.acquire();
    StrStoreW *c = in.stringPool.acquire();
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    *a = u"kept";
    in.stringPool.release();
    in.stringPool.release();
    in.stringPool.release();
    StrStoreW *again = in.stringPool.acquire();
    EXPECT_EQ(again, a);
    // Items keep their old content when reused, so a borrower must not expect an empty string.
    EXPECT_EQ(u8(*again), "kept");
    EXPECT_EQ(in.stringPool.allocated, 3);
    EXPECT_EQ(in.stringPool.inUse, 1);

    VariableStore *v = nullptr;
    // This pool returns the number of items in use, the new one included, and hands out the item
    // through the pointer.
    EXPECT_EQ(in.valuePool.acquire(&v), 1);
    VariableStore *w = nullptr;
    EXPECT_EQ(in.valuePool.acquire(&w), 2);
    EXPECT_NE(v, w);
    {
        // The scoped holder takes a third item and gives it back at the closing brace, which
        // brings the count from 3 down to 2.
        vtl::PooledValue scoped(in.valuePool);
        EXPECT_EQ(in.valuePool.inUse, 3);
    }
    EXPECT_EQ(in.valuePool.inUse, 2);
}

TEST(InterpreterObject, EvaluationFrontEnds)
{
    Machine m;
    // Makes $arr an array, so that the "$arr" case below reads an existing variable instead of
    // failing as undefined.
    ASSERT_EQ(m.run(u"$arr[0] = 1;"), "");
    struct Case {
        std::u16string expression;
        int32_t asInt;
        std::string asText;
    };
    // Text is read up to its first non-digit, so "12abc" gives 12. Fractions are cut toward zero,
    // so -2.9 gives -2 and not -3. Arrays count as 0 and as empty text.
    for (const Case &c : {Case{u"\"12abc\"", 12, "12abc"}, Case{u"-2.9", -2, "-2.900000"}, Case{u"$arr", 0, ""},
                          Case{u"7", 7, "7"}, Case{u"0.5", 0, "0.500000"}, Case{u"{ }", 0, ""}}) {
        auto program = tokenized(c.expression);
        ErrorStoreW error;
        // The evaluation calls take no error argument, so the program itself must know where to
        // report.
        program->setErrorObject(&error);
        EXPECT_EQ(m.in.evaluateInt(*program), c.asInt) << u8(c.expression);
        // evaluateInt() has moved this program's cursor past the expression; without the rewind
        // evaluateString() would have nothing left to read.
        program->cursor = 0;
        // The old content shows that the result replaces the text rather than being appended, also
        // when the result is empty.
        StrStoreW text(u"old");
        m.in.evaluateString(text, *program);
        EXPECT_EQ(u8(text), c.asText) << u8(c.expression);
        EXPECT_FALSE(error.hasError());
    }
}

TEST(InterpreterObject, DestroyingTheInterpreterLeavesTheUserFunctionsProgram)
{
    // Declared outside the block so that it outlives the interpreter, which borrows the program
    // and must not free its tokens.
    auto functions = tokenized(u"function f() { $x = 1; }", QzProgramStore::kBuildFunctionTable);
    {
        InterpreterW in;
        in.setUserFunctions(functions.get());
        ErrorStoreW error;
        VariableStore result;
        EXPECT_EQ(in.callUserFunction(result, error, StrStoreW(u"f"), -1, 0), InterpreterW::kCallRan);
    }
    ASSERT_NE(functions->tokens, nullptr);
    EXPECT_EQ(functions->count, functions->tokens->inarray);
    EXPECT_EQ(u8(functions->tokenAt(1)->text), "f");
    EXPECT_EQ(functions->findFunction(u"f", 0), 0);
}

TEST(InterpreterObject, EmptyProgramChangesNothing)
{
    Machine m;
    // Blank source gives a program without tokens. Like a null program, it must return before the
    // error is cleared, the type is set or the run is counted.
    auto empty = tokenized(u"   ");
    m.error.set(5, u"kept");
    m.in.programType = vtl::progtype::kText;
    m.in.executeProgram(empty.get(), m.error, vtl::progtype::kStartTag);
    m.in.executeProgram(nullptr, m.error, vtl::progtype::kStartTag);
    EXPECT_EQ(errorOf(m.error), "5: kept");
    EXPECT_EQ(m.in.programType, vtl::progtype::kText);
    EXPECT_EQ(m.in.runCounters[0], 0);
}

TEST(InterpreterObject, ReturnEndsTheRunAndTheNextRunStartsAgain)
{
    Machine m;
    // $n reaches 2 only if both runs start at the first token, and $a stays 1 only if return stops
    // each of them.
    auto program = tokenized(u"$n++; $a = 1; return 0; $a = 2;");
    m.in.executeProgram(program.get(), m.error, vtl::progtype::kStartTag);
    m.in.executeProgram(program.get(), m.error, vtl::progtype::kStartTag);
    EXPECT_EQ(errorOf(m.error), "");
    EXPECT_EQ(m.var(u"a"), "1");
    EXPECT_EQ(m.var(u"n"), "2");
    // The program's own store is never moved: runs work on views.
    EXPECT_EQ(program->cursor, 0u);
    EXPECT_EQ(program->returnFlag, 0);
}

TEST(InterpreterObject, FirstErrorStopsTheRunAndIsKept)
{
    Machine m;
    // The undefined variable ends the run at the second statement, so the division by zero is
    // never reached and cannot replace the first error.
    EXPECT_TRUE(startsWith(m.run(u"$a = 1; $b = $nope; $c = 1 / 0; $d = 1;"), "2013101801"));
    EXPECT_EQ(m.var(u"a"), "1");
    EXPECT_EQ(m.var(u"c"), "missing");
    EXPECT_EQ(m.var(u"d"), "missing");
    // A clean run clears the error object first.
    EXPECT_EQ(m.run(u"$e = 1 $g = 2"), "");
    EXPECT_EQ(m.var(u"g"), "2");
}

TEST(InterpreterObject, RunsAreCountedSinceBinding)
{
    Machine m;
    m.run(u"$a = 1;");
    m.run(u"$a = $nope;");
    m.run(u"$a = 2;");
    // The failed second run counts as well.
    EXPECT_EQ(m.in.runCounters[0], 3);
    EXPECT_EQ(m.in.programType, vtl::progtype::kStartTag);
    m.in.bindEngine(nullptr);
    EXPECT_EQ(m.in.runCounters[0], 0);
}

class StoredVariablesEngine : public vtl::InterpreterEngine {
public:
    StoredVariablesEngine(vtl::SymbolValueStoreW &stored, const QzProgramStore &functions)
        : stored_(stored), functions_(functions)
    {
    }
    int32_t validatorHandle() const override { return 3; }
    const vtl::SymbolValueStoreW *storedVariables() const override { return &stored_; }
    const QzProgramStore *userFunctionsProgram() override { return &functions_; }
    int32_t optionFlag(int32_t handle, int32_t group, uint32_t mask) const override
    {
        // Answers for exactly the handle that validatorHandle() returns, so loading with another
        // handle reads 0.
        return handle == 3 && group == 1039 && mask == 0 ? 0x5 : 0;
    }

private:
    vtl::SymbolValueStoreW &stored_;
    const QzProgramStore &functions_;
};

TEST(InterpreterObject, BindingCopiesStoredVariablesOnceAndTakesTheUserFunctions)
{
    vtl::SymbolValueStoreW stored;
    stored.setIntValue(u"limit", 5);
    auto functions = tokenized(u"function onStart() { $limit++; }", QzProgramStore::kBuildFunctionTable);
    StoredVariablesEngine engine(stored, *functions);
    Machine m;
    // Set before binding, to show that binding drops the variables already present.
    m.run(u"$local = 1;");
    m.in.bindEngine(&engine);
    EXPECT_EQ(m.in.validatorHandle, 3);
    EXPECT_EQ(m.var(u"local"), "missing");
    EXPECT_EQ(m.var(u"limit"), "5");
    VariableStore result;
    EXPECT_EQ(m.in.callUserFunction(result, m.error, StrStoreW(u"onStart"), -1, 0), InterpreterW::kCallRan);
    EXPECT_EQ(m.var(u"limit"), "6");
    // The copy was the stored table's own.
    EXPECT_EQ(vtl::test::render(stored.find(u"limit")->value), "5");

    m.in.loadUserFunctionSecurity(m.in.validatorHandle);
    EXPECT_EQ(m.in.userFunctionSecurity, 5u);
    EXPECT_TRUE(m.in.isDestructiveFunctionsEnabled());
    // A handle of -1 resets the value to 0 instead of keeping the 5 loaded before.
    m.in.loadUserFunctionSecurity(-1);
    EXPECT_EQ(m.in.userFunctionSecurity, 0u);

    // Binding the same engine again empties the table but does not copy the stored variables a
    // second time, and asking explicitly below brings nothing back either.
    m.in.bindEngine(&engine);
    EXPECT_EQ(m.var(u"limit"), "missing");
    m.in.loadStoredVariables(1);
    EXPECT_EQ(m.var(u"limit"), "missing");
}

TEST(InterpreterObject, LoadingStoredVariablesWithoutAnEngineMarksThemLoaded)
{
    InterpreterW in;
    in.symbols.setIntValue(u"x", 1);
    in.loadStoredVariables(0);
    EXPECT_NE(in.symbols.find(u"x"), nullptr);
    // Only bit 1 asks for the step.
    in.loadStoredVariables(2);
    EXPECT_NE(in.symbols.find(u"x"), nullptr);
    // 3 contains the bit that 2 lacks. The step empties the table and sets the loaded mark even
    // though no engine can supply variables.
    in.loadStoredVariables(3);
    EXPECT_EQ(in.symbols.find(u"x"), nullptr);
    EXPECT_EQ(in.variablesLoaded, 1);
}

TEST(InterpreterObject, StatementsRunOneAtATimeOrAllWithTheirValues)
{
    Machine m;
    // Each call goes on where the previous one left the cursor: the first yields 1, the second 2 +
    // 3 = 5, and the third, without kOneStatement, runs to the end and yields 4.
    auto program = tokenized(u"$a = 1; 2 + 3; $b = 4");
    ErrorStoreW error;
    program->setErrorObject(&error);
    VariableStore result;
    m.in.runStatements(result, *program, InterpreterW::kOneStatement | InterpreterW::kStatementValueWanted);
    EXPECT_EQ(vtl::test::render(result), "1");
    EXPECT_EQ(m.var(u"b"), "missing");
    m.in.runStatements(result, *program, InterpreterW::kOneStatement | InterpreterW::kStatementValueWanted);
    EXPECT_EQ(vtl::test::render(result), "5");
    m.in.runStatements(result, *program, InterpreterW::kStatementValueWanted);
    EXPECT_EQ(vtl::test::render(result), "4");
    EXPECT_EQ(m.var(u"b"), "4");
}

TEST(InterpreterObject, LoopIterationsAreBounded)
{
    Machine m;
    auto program = tokenized(u"x");
    ErrorStoreW error;
    program->setErrorObject(&error);
    // Starts one below the bound: the first call counts up to it and still passes, the second goes
    // over it and reports. The one-token program just gives the error somewhere to go.
    uint64_t iterations = InterpreterW::kMaxLoopIterations - 1;
    EXPECT_TRUE(m.in.countLoopIteration(*program, iterations));
    EXPECT_FALSE(m.in.countLoopIteration(*program, iterations));
    EXPECT_TRUE(startsWith(errorOf(error), "2026121314: loop stopped after 10000000 iterations")) << errorOf(error);
}

} // namespace
