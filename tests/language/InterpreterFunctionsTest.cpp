/*
 * Exercises calls of user functions, both as named events and from program text, and pins down
 * which definitions run, what comes back and what state is left behind. A Machine tokenizes the
 * function source and hands it to its interpreter; fire() then starts a call as an event, while
 * Machine::run() executes a program that calls the functions. Both routes share the Machine's
 * error object, symbol table and function program, so bodies leave their marks in variables that
 * var() reads afterwards. Steps inside a test depend on their order, because variables and the
 * program type carry over between calls.
 */
#include "InterpreterTestUtil.h"

#include <gtest/gtest.h>

#include <string>

using vtl::ErrorStoreW;
using vtl::InterpreterW;
using vtl::StrStoreW;
using vtl::VariableStore;
using vtl::test::errorOf;
using vtl::test::Machine;
using vtl::test::render;
using vtl::test::startsWith;

namespace {

// Fires an event the way the engine does: by name, with the caller's error object.
int fire(Machine &m, const char16_t *name, uint32_t flags, VariableStore &result)
{
    return m.in.callUserFunction(result, m.error, StrStoreW(name), -1, flags);
}

// Three of the six definitions carry the exact name, so $log receives three entries in source
// order; a prefix match would also have added "longer".
TEST(InterpreterFunctions, EveryDefinitionOfAnEventRunsInProgramOrder)
{
    // Names match exactly, letter case included.
    Machine m(u"function onEndingValidation() { $log[] = \"first\"; }\n"
              u"function other() { $log[] = \"other\"; }\n"
              u"function OnEndingValidation() { $log[] = \"case\"; }\n"
              u"function onEndingValidation() { $log[] = \"second\"; }\n"
              u"function onEndingValidationX() { $log[] = \"longer\"; }\n"
              u"function onEndingValidation() { $log[] = \"third\"; }");
    VariableStore result;
    EXPECT_EQ(fire(m, u"onEndingValidation", 0, result), InterpreterW::kCallRan);
    EXPECT_EQ(errorOf(m.error), "");
    EXPECT_EQ(m.var(u"log"), "[\"first\",\"second\",\"third\"]");
    // With flags 0 the event type stays set after the call, unlike the nested call at the end of
    // ProgramTypeOfCalls.
    EXPECT_EQ(m.in.programType, vtl::progtype::kEvent);
}

TEST(InterpreterFunctions, ReturnEndsTheCallAndKeepsLaterDefinitionsFromRunning)
{
    Machine m(u"function fn() { return 5; $after = 1; } function fn() { $second = 1; }\n"
              u"function g() { $g = 1; return $g + 6; }");
    VariableStore result;
    EXPECT_EQ(fire(m, u"fn", 0, result), InterpreterW::kCallRan);
    // The result is expected to be undefined although the body says return 5, and $y below agrees;
    // g's computed sum does arrive.
    EXPECT_FALSE(result.isDefined());
    EXPECT_EQ(m.var(u"after"), "missing");
    EXPECT_EQ(m.var(u"second"), "missing");
    // The function store serves the following calls as well, so a return flag left set would leak
    // into the call of g.
    EXPECT_EQ(m.in.userFunctions->returnFlag, 0);

    EXPECT_EQ(fire(m, u"g", 0, result), InterpreterW::kCallRan);
    EXPECT_EQ(render(result), "7");
    // g() yields 1 + 6 = 7 inside an expression too, which makes $x 14.
    EXPECT_EQ(m.run(u"$x = g() * 2; $y = fn();"), "");
    EXPECT_EQ(m.var(u"x"), "14");
    EXPECT_EQ(m.var(u"y"), "undef");
}

TEST(InterpreterFunctions, MissingDefinitionsByFlag)
{
    Machine m(u"function present() { $p = 1; }");
    VariableStore result;
    EXPECT_EQ(fire(m, u"absent", InterpreterW::kCallQuiet, result), InterpreterW::kCallNoDefinition);
    EXPECT_EQ(errorOf(m.error), "");
    // A miss without kCallQuiet still returns kCallRan, so a caller has to look at the error
    // object to notice it.
    EXPECT_EQ(fire(m, u"absent", 0, result), InterpreterW::kCallRan);
    const std::string error = errorOf(m.error);
    EXPECT_TRUE(startsWith(error, "99121301: call to undefined function 'absent()' (source: ")) << error;
    // The quoted source excerpt ends in an ellipsis before the closing parenthesis.
    EXPECT_EQ(error.substr(error.size() - 4), "...)");
    // Names match exactly.
    EXPECT_EQ(fire(m, u"Present", InterpreterW::kCallQuiet, result), InterpreterW::kCallNoDefinition);
}

TEST(InterpreterFunctions, WithoutUserFunctionsNothingIsTouched)
{
    Machine m;
    // The planted error and program type make it visible if the call clears or switches anything
    // before it finds that there is no function program.
    m.error.set(42, u"earlier");
    m.in.programType = vtl::progtype::kText;
    VariableStore result;
    EXPECT_EQ(fire(m, u"onStartValidation", 0, result), InterpreterW::kCallNoProgram);
    EXPECT_EQ(errorOf(m.error), "42: earlier");
    EXPECT_EQ(m.in.programType, vtl::progtype::kText);
}

TEST(InterpreterFunctions, NestedCallsContinueTheCallingBody)
{
    // The return in deepest() ends that body alone: "never" is skipped, yet outer() still appends
    // "c" and the program "end".
    Machine m(u"function outer() { $trace[] = \"a\"; inner(); $trace[] = \"c\"; }\n"
              u"function inner() { $trace[] = \"b\"; deepest(); }\n"
              u"function deepest() { $trace[] = \"x\"; return 0; $trace[] = \"never\"; }");
    EXPECT_EQ(m.run(u"outer(); $trace[] = \"end\";"), "");
    EXPECT_EQ(m.var(u"trace"), "[\"a\",\"b\",\"x\",\"c\",\"end\"]");
}

// A call written in a program keeps the program's type; an event call runs under the event type.
TEST(InterpreterFunctions, ProgramTypeOfCalls)
{
    Machine m(u"function probe() { $i = getAttIndex(\"x\"); }");
    EXPECT_EQ(m.run(u"probe();", vtl::progtype::kStartTag), "");
    EXPECT_EQ(m.var(u"i"), "0");
    EXPECT_EQ(m.in.programType, vtl::progtype::kStartTag);

    // The same body now fails, because getAttIndex() is checked against the program type in force
    // when it runs, not when the functions are tokenized.
    VariableStore result;
    fire(m, u"probe", 0, result);
    EXPECT_TRUE(startsWith(errorOf(m.error),
                           "2013070200: cannot do this or use this function in this program type: getAttIndex()"));

    // Under the nested flags the call leaves kAttribute in place instead of switching to the event
    // type.
    m.in.programType = vtl::progtype::kAttribute;
    fire(m, u"probe", InterpreterW::kCallNested | InterpreterW::kCallMarkNested, result);
    EXPECT_EQ(m.in.programType, vtl::progtype::kAttribute);
}

TEST(InterpreterFunctions, MalformedDefinitionStopsTheCall)
{
    // The first definition lacks its parentheses but still counts as a match for h, so its error
    // ends the call before the well-formed second one can set $b.
    Machine m(u"function h { $a = 1; } function h() { $b = 1; }");
    VariableStore result;
    EXPECT_EQ(fire(m, u"h", 0, result), InterpreterW::kCallRan);
    EXPECT_TRUE(startsWith(errorOf(m.error),
                           "98012902: misplaced or missing left parenthesis where token '{' found for function "
                           "definition"));
    EXPECT_EQ(m.var(u"b"), "missing");
}

TEST(InterpreterFunctions, AnErrorInABodyStopsLaterDefinitions)
{
    Machine m(u"function e() { $x = $missing; } function e() { $ran = 1; }");
    VariableStore result;
    fire(m, u"e", 0, result);
    EXPECT_TRUE(startsWith(errorOf(m.error), "2013101801: undefined variable '$missing'"));
    EXPECT_EQ(m.var(u"ran"), "missing");
    // The next event starts clean.
    fire(m, u"e", InterpreterW::kCallQuiet, result);
    // kCallQuiet silences a missing definition, not an error raised inside a body.
    EXPECT_TRUE(startsWith(errorOf(m.error), "2013101801"));
}

// Recursion that never ends stops at the bound, directly or through another function.
TEST(InterpreterFunctions, EndlessRecursionStopsAtTheBound)
{
    struct Case {
        const char16_t *functions;
        const char16_t *program;
    };
    // The second case recurses through two functions and starts inside an expression, so
    // expression evaluation has to unwind as well.
    for (const Case &c : {Case{u"function r() { $depth++; r(); }", u"r();"},
                          Case{u"function a() { $depth++; b(); } function b() { a(); }", u"$x = a() + 1;"}}) {
        Machine m(c.functions);
        const std::string error = m.run(c.program);
        EXPECT_TRUE(startsWith(error, "2026121311: user function calls nested more than 100 levels deep at '"))
            << error;
        // Depths that did not return to 0 would bring the next call closer to the bound before it
        // even starts.
        EXPECT_EQ(m.in.userCallDepth, 0);
        EXPECT_EQ(m.in.evaluationDepth, 0);
        EXPECT_EQ(m.in.userFunctions->returnFlag, 0);
    }
    Machine m(u"function r() { $depth++; r(); }");
    m.run(u"r();");
    // Each level that is entered adds one before recursing, and the refused call runs no body, so
    // the count stops at exactly 100.
    EXPECT_EQ(m.var(u"depth"), "100");
}

TEST(InterpreterFunctions, AnExceptionInABodyRestoresTheView)
{
    Machine m(u"function boom() { $x = 1 + 2; }");
    // An operator token of a kind no operator has is an internal fault of the tokenizer.
    for (int32_t i = 0; i < m.in.userFunctions->count; ++i)
        if (vtl::ProgramToken *t = m.in.userFunctions->tokenAt(i); t->kind == vtl::tk::kPlus)
            t->kind = vtl::tk::kComma;
    // The exception leaves callUserFunction() itself, so the cursor and call depth must be
    // restored during unwinding.
    const uint32_t before = m.in.userFunctions->cursor;
    VariableStore result;
    EXPECT_THROW(fire(m, u"boom", 0, result), vtl::Exception);
    EXPECT_EQ(m.in.userFunctions->cursor, before);
    EXPECT_EQ(m.in.userCallDepth, 0);
}

// An inner run may call user functions with an error object of its own that is gone when the
// outer body goes on; the outer body must report into its own.
TEST(InterpreterFunctions, TheViewReportsIntoTheCallersErrorObjectAfterANestedCall)
{
    Machine m(u"function inner() { $i = 1; }");
    ErrorStoreW outer;
    {
        ErrorStoreW shortLived;
        VariableStore result;
        m.in.callUserFunction(result, outer, StrStoreW(u"inner"), -1, 0);
        // This call switches reporting to shortLived, which is destroyed at the closing brace; the
        // view must point back to outer by then.
        m.in.callUserFunction(result, shortLived, StrStoreW(u"inner"), -1, InterpreterW::kCallNested);
    }
    EXPECT_EQ(m.in.userFunctions->error, &outer);
}

TEST(InterpreterFunctions, FunctionValueCallsWithoutAValueMethodTable)
{
    // No functions are loaded here, so both messages come from calls made on an integer value.
    Machine m;
    EXPECT_TRUE(startsWith(m.run(u"$v = 3; $v();"), "2014052801: function call for non-function"));
    EXPECT_TRUE(startsWith(m.run(u"$v = 3; $w = $v.size();"), "2012101000: found unknown function 'size()'"));
}

} // namespace
