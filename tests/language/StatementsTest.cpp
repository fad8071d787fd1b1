#include "InterpreterTestUtil.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using vtl::test::Machine;
using vtl::test::startsWith;
using vtl::test::threadTime;
using vtl::test::u8;

namespace {

struct ProgramCase {
    const char16_t *program;
    const char16_t *variable;
    const char *expected;
};

// Runs each program in a fresh interpreter and reads one variable afterwards.
void expectPrograms(std::initializer_list<ProgramCase> cases)
{
    for (const ProgramCase &c : cases) {
        Machine m;
        EXPECT_EQ(m.run(c.program), "") << u8(c.program);
        EXPECT_EQ(m.var(c.variable), c.expected) << u8(c.program);
    }
}

TEST(Statements, IfChainsTakeOneBranch)
{
    expectPrograms({
        {u"$x = 5; if ($x == 5) $r = 'one'; else $r = 'two';", u"r", "\"one\""},
        {u"$x = 4; if ($x == 5) $r = 'one'; else $r = 'two';", u"r", "\"two\""},
        {u"$x = 2; if ($x == 1) { $r = 'a'; } elseif ($x == 2) { $r = 'b'; } else { $r = 'c'; } $after = 1;", u"r",
         "\"b\""},
        {u"$x = 1; if ($x == 1) { $r = 'a'; } elseif ($x == 2) { $r = 'b'; } else { $r = 'c'; } $after = 1;", u"after",
         "1"},
        {u"$x = 3; if ($x == 1) { $r = 'a'; } elseif ($x == 2) { $r = 'b'; } elseif ($x == 3) { $r = 'c'; } else { $r = "
         u"'d'; }",
         u"r", "\"c\""},
        {u"$x = 9; if ($x == 1) { $r = 'a'; } elseif ($x == 2) { $r = 'b'; } else { $r = 'c'; }", u"r", "\"c\""},
        {u"$r = 'none'; if (0) { $r = 'a'; } $r = $r + '!';", u"r", "\"none!\""},
        // Conditions are read as integers: 0.9 is false, a text that begins with 7 is true.
        {u"$r = 0; if (0.9) $r = 1;", u"r", "0"},
        {u"$r = 0; if ('7 dwarves') $r = 1;", u"r", "1"},
        {u"$r = 0; if ('seven') $r = 1;", u"r", "0"},
        // The skipped branch is never evaluated.
        {u"if (1) { $r = 1; } else { $r = $undefinedVariable; }", u"r", "1"},
        {u"if (0) { $r = $undefinedVariable; } else { $r = 2; }", u"r", "2"},
    });
}

TEST(Statements, Loops)
{
    expectPrograms({
        {u"$i = 0; $s = 0; while ($i < 5) { $i++; $s += $i; }", u"s", "15"},
        {u"$r = 'untouched'; while (0) { $r = 'ran'; }", u"r", "\"untouched\""},
        {u"$i = 0; while ($i < 3) $i++; $after = $i;", u"after", "3"},
        {u"$i = 0; do { $i++; } while ($i < 4);", u"i", "4"},
        // do runs its body once even when the condition is 0.
        {u"$n = 0; do { $n++; } while (0);", u"n", "1"},
        {u"$s = ''; for ($i = 0; $i < 3; $i++) { $s += $i; }", u"s", "\"012\""},
        {u"$s = 0; for ($i = 1; $i <= 4; $i++) $s += $i; $after = $s;", u"after", "10"},
        // A condition that is 0 at the start runs the init once, neither body nor step.
        {u"$step = 0; for ($i = 7; $i < 0; $step++) { $body = 1; }", u"i", "7"},
        {u"$step = 0; for ($i = 7; $i < 0; $step++) { $body = 1; }", u"step", "0"},
        {u"$step = 0; for ($i = 7; $i < 0; $step++) { $body = 1; }", u"body", "missing"},
        // Without init and step.
        {u"$i = 0; for (; $i < 3;) { $i++; }", u"i", "3"},
        {u"$i = 0; while ($i < 3) { $i++; } $after = 'x';", u"after", "\"x\""},
        // Nested loops.
        {u"$n = 0; for ($a = 0; $a < 3; $a++) { for ($b = 0; $b < 4; $b++) { $n++; } }", u"n", "12"},
    });
}

TEST(Statements, ReturnEndsLoopsAndTheProgram)
{
    Machine m;
    EXPECT_EQ(m.run(u"$i = 0; while (1) { $i++; if ($i == 3) { return 1; } } $after = 1;"), "");
    EXPECT_EQ(m.var(u"i"), "3");
    EXPECT_EQ(m.var(u"after"), "missing");
    // A body without any ";" is left at once too.
    EXPECT_EQ(m.run(u"for ($k = 0; $k < 9; $k++) { return 1 } $after = 2;"), "");
    EXPECT_EQ(m.var(u"k"), "0");
    EXPECT_EQ(m.var(u"after"), "missing");
}

TEST(Statements, SyntaxErrorsOfLoops)
{
    struct Case {
        const char16_t *program;
        const char *start;
    };
    const Case cases[] = {
        // The empty condition takes its ";", so the required one finds ")".
        {u"for (;;) { $x = 1; }", "98081401: misplaced or missing semicolon where token ')' found for for loop"},
        {u"for ($i = 0;; $i++) { $x = 1; }",
         "98081401: misplaced or missing semicolon where token '$' found for for loop"},
        {u"for $i = 0; $i < 3; $i++ { }",
         "98012902: misplaced or missing left parenthesis where token '$' found for for loop"},
        {u"do { $i = 1; } until (1);", "98081701: found token 'until' where while expected in do/while loop"},
    };
    for (const Case &c : cases) {
        Machine m;
        const std::string error = m.run(c.program);
        EXPECT_TRUE(startsWith(error, c.start)) << error;
    }
}

TEST(Statements, FunctionValues)
{
    Machine m;
    EXPECT_EQ(m.run(u"$fn = function() { $called = $called + 1; }; $called = 0; $fn(); $fn();"), "");
    EXPECT_EQ(m.var(u"fn"), "program");
    EXPECT_EQ(m.var(u"called"), "2");
    // The body is copied: links inside it (else chains, nested blocks) work in the copy.
    EXPECT_EQ(m.run(u"$g = function() { if ($v == 1) { $w = 'one'; } elseif ($v == 2) { $w = 'two'; } else { $w = "
                    u"'other'; } }; $v = 2; $g(); $a = $w; $v = 7; $g();"),
              "");
    EXPECT_EQ(m.var(u"a"), "\"two\"");
    EXPECT_EQ(m.var(u"w"), "\"other\"");
    // A copy of the variable shares the body; a function value stored in an array is a method.
    EXPECT_EQ(m.run(u"$h = $fn; $h(); $obj = array('run' => function() { $ran = 'yes'; }); $obj.run();"), "");
    EXPECT_EQ(m.var(u"called"), "3");
    EXPECT_EQ(m.var(u"ran"), "\"yes\"");
    // Without a block the function is empty.
    EXPECT_EQ(m.run(u"$e = function(); $e();"), "");
    // The body is a copy of its tokens: it outlives the program that made it.
    EXPECT_EQ(m.run(u"$made = eval('function() { $fromEval = 1; }'); $made();"), "");
    EXPECT_EQ(m.var(u"fromEval"), "1");

    Machine bad;
    EXPECT_TRUE(startsWith(bad.run(u"$n = 5; $n();"), "2014052801: function call for non-function"));
    Machine named;
    const std::string error = named.run(u"function named() { $x = 1; }");
    EXPECT_TRUE(startsWith(error, "98012902: misplaced or missing left parenthesis where token 'named' found for "
                                  "function()"))
        << error;
}

TEST(Statements, NamedUserFunctions)
{
    Machine m(u"function setUp() { $ready = 1; }\n"
              u"function answer() { if ($ready == 1) { return 42; } return 0; }");
    EXPECT_EQ(m.run(u"$ready = 0; $before = answer(); setUp(); $after = answer();"), "");
    EXPECT_EQ(m.var(u"before"), "0");
    EXPECT_EQ(m.var(u"after"), "42");
    // A return inside a branch or loop body gives the function its value.
    Machine loops(u"function inFor() { for ($i = 0; $i < 10; $i++) { if ($i == 4) { return $i * 10; } } return -1; }\n"
                  u"function inWhile() { while (1) { return 'w'; } }\n"
                  u"function inDo() { do { return 'd'; } while (1); }\n"
                  u"function inElse() { if (0) { return 1; } elseif (0) { return 2; } else { return 3; } }");
    EXPECT_EQ(loops.run(u"$a = inFor(); $b = inWhile(); $c = inDo(); $d = inElse();"), "");
    EXPECT_EQ(loops.var(u"a"), "40");
    EXPECT_EQ(loops.var(u"b"), "\"w\"");
    EXPECT_EQ(loops.var(u"c"), "\"d\"");
    EXPECT_EQ(loops.var(u"d"), "3");
    const std::string error = m.run(u"missing();");
    EXPECT_TRUE(startsWith(error, "99121301: call to undefined function 'missing()'")) << error;
}

TEST(Statements, Eval)
{
    Machine m;
    EXPECT_EQ(m.value(u"eval('$x = 6 * 7;')"), "42");
    EXPECT_EQ(m.var(u"x"), "42");
    // The value of the last statement, or of a return, which ends only the text.
    EXPECT_EQ(m.value(u"eval('$a = 1; $b = 2; $a + $b')"), "3");
    EXPECT_EQ(m.run(u"$r = eval('return 5; $late = 1;'); $after = 1;"), "");
    EXPECT_EQ(m.var(u"r"), "5");
    EXPECT_EQ(m.var(u"late"), "missing");
    EXPECT_EQ(m.var(u"after"), "1");
    // A number is run as its text.
    EXPECT_EQ(m.value(u"eval(12)"), "12");
    EXPECT_EQ(m.value(u"eval('')"), "undef");

    Machine lexical;
    std::string error = lexical.run(u"eval('$s = \"open');");
    EXPECT_TRUE(startsWith(error, "2014052101: eval() tokenize/syntax error: ")) << error;
    EXPECT_NE(error.find("missing closing quotation mark"), std::string::npos) << error;
    Machine running;
    error = running.run(u"eval('$q = 1 / 0;');");
    EXPECT_EQ(error, "2014052102: eval() execute error: 2012051803: division by 0 (zero)");
    Machine paren;
    error = paren.run(u"eval '1';");
    EXPECT_TRUE(startsWith(error, "98012902: misplaced or missing left parenthesis where token '1' found for eval()"))
        << error;
}

TEST(Statements, RecursionStopsAtTheDepthBound)
{
    Machine m;
    std::string error = m.run(u"$fn = function() { $fn(); }; $fn();");
    EXPECT_TRUE(startsWith(error, "2026121310: expression nested more than 1000 levels deep")) << error;
    Machine e;
    // A thousand nested tokenizings take their time in a slow build: this is about depth alone.
    e.in.runTimeBound = std::chrono::seconds(60);
    error = e.run(u"$code = 'eval($code);'; eval($code);");
    EXPECT_TRUE(startsWith(error, "2014052102: eval() execute error: 2014052102: eval() execute error: ")) << error;
    EXPECT_NE(error.find("2026121310: expression nested more than 1000 levels deep"), std::string::npos);
    // Every scratch value and string went back to its pool.
    for (const Machine *machine : {&m, &e}) {
        EXPECT_EQ(machine->in.valuePool.inUse, 0);
        EXPECT_EQ(machine->in.stringPool.inUse, 0);
        EXPECT_EQ(machine->in.evaluationDepth, 0);
    }
}

// However a program keeps itself busy (one endless loop, nested loops that each stay under the
// loop bound, recursion that branches), the run as a whole stops with the loop bound's error
// well within 100 ms.
TEST(Statements, EndlessRunsStopAtTheBound)
{
    static constexpr std::u16string_view kFunctions =
        u"function twice() { if ($depth < 60) { $depth++; twice(); twice(); $depth--; } }\n"
        u"function spin() { while (1) { } }\n";
    const char16_t *programs[] = {
        u"while (1) { }",        u"do { } while (1);",
        u"for (;1;) { }",        u"for ($a = 0; $a < 9000000; $a++) { for ($b = 0; $b < 9000000; $b++) { } }",
        u"$depth = 0; twice();", u"for ($a = 0; $a < 9000000; $a++) { spin(); }",
    };
    for (const char16_t *program : programs) {
        Machine m(kFunctions);
        const auto start = threadTime();
        const std::string error = m.run(program);
        const auto took = threadTime() - start;
        EXPECT_TRUE(startsWith(error, "2026121314: loop stopped after ")) << u8(program) << ": " << error;
        EXPECT_LT(took, std::chrono::milliseconds(100)) << u8(program);
    }
}

// The step bound holds on its own, and each run starts with the whole budget again.
TEST(Statements, EveryRunHasItsOwnBudget)
{
    Machine m;
    m.in.runSteps = vtl::InterpreterW::kMaxRunSteps - 2;
    m.in.runNesting = 1;
    auto program = vtl::test::tokenized(u"x");
    vtl::ErrorStoreW error;
    program->setErrorObject(&error);
    EXPECT_TRUE(m.in.countRunStep(*program));
    EXPECT_TRUE(m.in.countRunStep(*program));
    EXPECT_FALSE(m.in.countRunStep(*program));
    EXPECT_TRUE(startsWith(vtl::test::errorOf(error), "2026121314: loop stopped after 10000000 iterations"))
        << vtl::test::errorOf(error);
    m.in.runNesting = 0;
    EXPECT_EQ(m.run(u"$n = 0; for ($i = 0; $i < 1000; $i++) { $n++; }"), "");
    EXPECT_EQ(m.var(u"n"), "1000");
}

// The body of an if or a loop runs a block in place; it must leave what runStatement leaves: the
// cursor, the value, the return flag, the error and the variables, statement after statement,
// at the evaluation bound and with the run's time used up too.
TEST(Statements, BodyBlocksRunAsTheirStatementWould)
{
    enum class State { Fresh, OneBelowBound, AtBound, TimeUsedUp };
    const char16_t *const programs[] = {
        u"{ $a = 1; $b = $a + 1; } $c = 3;",
        u"{ } ; { };",
        u"{ $a = 1; return $a + 5; $b = 2; } $c = 1;",
        u"{ $a = 1; } + 2; $b = 1;",
        u"{ $a = 'x'; } == 0;",
        u"{ { $a = 1; } $b = 2; } $c = 3;",
        u"{ $a = $undefined; $b = 1; } $c = 1;",
        u"$a = 1; { $b = 2; } 7;",
        u"{ if ($a == 1) { $b = 2; } else { $b = 3; } } $c = $b;",
        u"{ $s = 0; for ($i = 0; $i < 3; $i++) { $s += $i; } }",
    };
    const auto runAll = [](std::u16string_view source, State state, bool inPlace) {
        Machine m;
        auto program = vtl::test::tokenized(source);
        ErrorStoreW error;
        program->setErrorObject(&error);
        if (state == State::OneBelowBound)
            m.in.evaluationDepth = InterpreterW::kMaxEvaluationDepth - 1;
        if (state == State::AtBound)
            m.in.evaluationDepth = InterpreterW::kMaxEvaluationDepth;
        if (state == State::TimeUsedUp) {
            // A run under way whose time ended: the next reading of the clock stops it.
            m.in.runNesting = 1;
            m.in.runWork = m.in.nextClockReading - 1;
            m.in.runClockStarted = true;
            m.in.runClockStart = std::chrono::steady_clock::now();
            m.in.runDeadline = m.in.runClockStart - std::chrono::seconds(1);
        }
        std::string trace;
        VariableStore result;
        for (int step = 0; step < 20 && program->cursor < static_cast<uint32_t>(program->count); ++step) {
            if (inPlace)
                m.in.runBodyStatement(result, *program);
            else
                m.in.runStatement(result, *program, false);
            trace += std::to_string(program->cursor) + " " + vtl::test::render(result) + " " +
                     std::to_string(program->returnFlag) + " " + vtl::test::errorOf(error) + " depth " +
                     std::to_string(m.in.evaluationDepth) + "\n";
            if (error.hasError() || program->returnFlag)
                break;
        }
        for (const char16_t *name : {u"a", u"b", u"c", u"s"})
            trace += m.var(name) + " ";
        return trace;
    };
    for (const char16_t *source : programs)
        for (const State state : {State::Fresh, State::OneBelowBound, State::AtBound, State::TimeUsedUp})
            EXPECT_EQ(runAll(source, state, true), runAll(source, state, false))
                << u8(source) << " state " << static_cast<int>(state);
}

} // namespace
