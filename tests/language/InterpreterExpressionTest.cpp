#include "InterpreterTestUtil.h"

#include <gtest/gtest.h>

#include <string>

using vtl::test::Machine;
using vtl::test::startsWith;
using vtl::test::u8;

namespace {

struct ExpressionCase {
    std::u16string expression;
    std::string value;
};

class ExpressionValues : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionValues, Evaluate)
{
    Machine m;
    EXPECT_EQ(m.value(GetParam().expression), GetParam().value) << u8(GetParam().expression);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionValues,
    ::testing::Values(
        // No precedence: every operator takes the whole rest of the expression.
        ExpressionCase{u"1-2-3", "2"}, ExpressionCase{u"2*3+4", "14"}, ExpressionCase{u"1+2*3", "7"},
        ExpressionCase{u"2*3-1", "4"}, ExpressionCase{u"(2*3)-1", "5"}, ExpressionCase{u"(1+2)*3", "9"},
        // Nested groups: each level takes its own operator after its ")".
        ExpressionCase{u"((2+1)*3)-1", "8"}, ExpressionCase{u"(((7)))", "7"}, ExpressionCase{u"((1)+(2))*2", "6"},
        ExpressionCase{u"((6&3)==2)+1", "2"}, ExpressionCase{u"((\"ab\").stringLength())*2", "4"},
        ExpressionCase{u"1-(2-(3-4))", "-2"}, ExpressionCase{u"((1)) == ((1))", "1"},
        // A literal argument is the whole argument only when nothing goes on with it.
        ExpressionCase{u"getMidString('ab' + 'cdef', 1 + 1, 3)", "\"cde\""},
        ExpressionCase{u"getMidString('abcdef', 2, 3) + 1", "\"cde1\""}, ExpressionCase{u"strlen('ab' + 5)", "3"},
        // "!" and the operand "-" apply to the whole rest.
        ExpressionCase{u"!0&&1", "1"}, ExpressionCase{u"!1&&0", "1"}, ExpressionCase{u"-1+2", "-3"},
        ExpressionCase{u"!\"abc\"", "1"}, ExpressionCase{u"!\"7x\"", "0"}, ExpressionCase{u"!2.5", "0"},
        ExpressionCase{u"-\"12\"", "-12"}, ExpressionCase{u"-\"x\"", "0"}, ExpressionCase{u"-2.5", "-2.5d"},
        // Shifts take the low five bits of the count; ">>" keeps the sign.
        ExpressionCase{u"7>>1", "3"}, ExpressionCase{u"-8>>1", "-4"}, ExpressionCase{u"(-8>>1)", "-4"},
        ExpressionCase{u"1<<33", "2"}, ExpressionCase{u"6&3", "2"}, ExpressionCase{u"6|3", "7"},
        ExpressionCase{u"6^3", "5"}, ExpressionCase{u"0||\"3\"", "1"}, ExpressionCase{u"0.5&&1", "0"},
        // Mixed types: a double left side takes a string as 0.0; integers read strings.
        ExpressionCase{u"1.5*\"2\"", "0d"}, ExpressionCase{u"\"3\"*2", "6"}, ExpressionCase{u"5-2.5", "3"},
        ExpressionCase{u"5.5-2", "3.5d"}, ExpressionCase{u"2147483647+1", "-2147483648"}, ExpressionCase{u"7/2", "3"},
        ExpressionCase{u"-7/2", "-3"}, ExpressionCase{u"7.0/2", "3.5d"}, ExpressionCase{u"7%-3", "1"},
        ExpressionCase{u"\"10\"/4", "2"},
        // "+" concatenates by the left side's type.
        ExpressionCase{u"\"n=\"+5", "\"n=5\""}, ExpressionCase{u"\"v=\"+2.5", "\"v=2.50\""},
        ExpressionCase{u"2.5+\"px\"", "\"2.500000px\""}, ExpressionCase{u"5+\"px\"", "\"5px\""},
        ExpressionCase{u"5+2.9", "7"}, ExpressionCase{u"\"a\"+\"b\"+1", "\"ab1\""},
        // Comparisons: "==" folds ASCII case, ordering is by code unit.
        ExpressionCase{u"\"abc\"==\"ABC\"", "1"}, ExpressionCase{u"(\"abc\"==\"ABC\")", "1"},
        ExpressionCase{u"\"abc\"<\"ABC\"", "0"}, ExpressionCase{u"\"ABC\"<\"abc\"", "1"},
        ExpressionCase{u"10==\"10\"", "1"}, ExpressionCase{u"\"10\"==10", "1"}, ExpressionCase{u"\"1.0\"==1", "0"},
        ExpressionCase{u"1==\"1.0\"", "1"}, ExpressionCase{u"2.5==2", "0"}, ExpressionCase{u"2.5!=2", "0"},
        ExpressionCase{u"3>\"2x\"", "1"}, ExpressionCase{u"2>=2", "1"}, ExpressionCase{u"1.5<=1", "0"},
        ExpressionCase{u"\"b\">\"a\"", "1"}, ExpressionCase{u"\"a\"!=\"A\"", "0"}, ExpressionCase{u"\"a\"!=2", "1"},
        ExpressionCase{u"1===\"1\"", "0"}, ExpressionCase{u"1!==\"1\"", "1"}, ExpressionCase{u"1===1", "1"},
        ExpressionCase{u"\"a\"===\"A\"", "0"},
        // Folded comparisons read the literal by the left side's type.
        ExpressionCase{u"(2==\" 2\")", "1"}, ExpressionCase{u"(2.5==\"2.5\")", "1"},
        ExpressionCase{u"2.5==\"2.5\"", "0"}, ExpressionCase{u"(2.9!=\"2\")", "0"},
        ExpressionCase{u"(\"Yes\"<>\"yES\")", "0"}, ExpressionCase{u"(\"a\"!=\"b\")", "1"},
        // A block evaluated for its value gives nothing.
        ExpressionCase{u"{ 1; 2; }", "undef"}));

struct ExprError {
    std::u16string program;
    std::string error;
};

class ProgramErrors : public ::testing::TestWithParam<ExprError> {};

TEST_P(ProgramErrors, StopTheProgramWithTheirCode)
{
    Machine m(u"function defined() { $called = 1; }");
    const std::string error = m.run(GetParam().program + u" $after = 1;");
    EXPECT_TRUE(startsWith(error, GetParam().error)) << error;
    EXPECT_EQ(m.var(u"after"), "missing");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramErrors,
    ::testing::Values(
        ExprError{u"$x = (1 2);",
                  "98012903: misplaced or missing right parenthesis where token '2' found for expression"},
        ExprError{u"$x = ((1 + 2) 3);",
                  "98012903: misplaced or missing right parenthesis where token '3' found for expression"},
        ExprError{u"$x = (((foo)));", "2012051801: bad token 'foo' where expression or function expected (source: "},
        ExprError{u"$x = ((1)/(0));", "2012051803: division by 0 (zero)"},
        ExprError{u"foo;", "2012051801: bad token 'foo' where expression or function expected (source: "},
        ExprError{u"else;", "2012051801: bad token 'else'"},
        ExprError{u"$x = nothing();", "99121301: call to undefined function 'nothing()'"},
        ExprError{u"$x = 1/0;", "2012051803: division by 0 (zero)"},
        ExprError{u"$x = 1.5/0;", "2013020400: division by 0 (zero)"},
        ExprError{u"$x = 5%0;", "2018062101: modulo by 0 (zero) is undefined"},
        ExprError{u"$x = $missing;", "2013101801: undefined variable '$missing' (source: "},
        // A lone "]" would otherwise be read again for ever.
        ExprError{u"];", "2026121312: misplaced token ']' where a statement expected"},
        ExprError{u"{ ] }", "2026121312: misplaced token ']'"},
        ExprError{u"defined(1);",
                  "98012903: misplaced or missing right parenthesis where token '1' found for function call"}));

TEST(InterpreterExpression, BothSidesOfLogicalOperatorsRun)
{
    Machine m;
    EXPECT_EQ(m.run(u"$r = 0 && ($x = 1); $s = 1 || ($y = 2);"), "");
    EXPECT_EQ(m.var(u"r"), "0");
    EXPECT_EQ(m.var(u"x"), "1");
    EXPECT_EQ(m.var(u"s"), "1");
    EXPECT_EQ(m.var(u"y"), "2");
}

TEST(InterpreterExpression, MissingRightParenthesisLeavesTheCursorOnTheTokenFound)
{
    Machine m;
    auto program = vtl::test::tokenized(u"(1 + 2 3) ;");
    vtl::ErrorStoreW error;
    program->setErrorObject(&error);
    vtl::VariableStore out;
    m.in.evaluateExpression(out, *program, true);
    EXPECT_EQ(error.code(), 98012903);
    EXPECT_EQ(u8(program->tokenAt(static_cast<int32_t>(program->cursor))->text), "3");
}

TEST(InterpreterExpression, RightBracketFirstIsGivenBackAndReturnStopsLaterEvaluations)
{
    Machine m;
    auto program = vtl::test::tokenized(u"] return 5; 6");
    vtl::ErrorStoreW error;
    program->setErrorObject(&error);
    vtl::VariableStore out;
    m.in.evaluateExpression(out, *program, true);
    EXPECT_EQ(program->cursor, 0u);
    EXPECT_FALSE(out.isDefined());

    program->cursor = 1;
    m.in.evaluateExpression(out, *program, true);
    EXPECT_EQ(vtl::test::render(out), "5");
    EXPECT_EQ(program->returnFlag, 1);
    const uint32_t after = program->cursor;
    m.in.evaluateExpression(out, *program, true);
    EXPECT_EQ(program->cursor, after);
    EXPECT_EQ(vtl::test::render(out), "5");
}

TEST(InterpreterExpression, BlockLeavesTheCursorAfterItsBrace)
{
    Machine m;
    auto program = vtl::test::tokenized(u"{ $a = 1; $b = 2; } 7");
    vtl::ErrorStoreW error;
    program->setErrorObject(&error);
    vtl::VariableStore out;
    m.in.evaluateExpression(out, *program, true);
    EXPECT_FALSE(out.isDefined());
    EXPECT_EQ(u8(program->tokenAt(static_cast<int32_t>(program->cursor))->text), "7");
    EXPECT_EQ(m.var(u"b"), "2");
}

// Nesting of any kind is bounded: the program ends with the bound's error, the process goes on.
TEST(InterpreterExpression, NestingBeyondTheBoundIsAnError)
{
    const std::u16string deepNot = std::u16string(5000, u'!') + u"1";
    std::u16string deepParens;
    for (int i = 0; i < 4000; ++i)
        deepParens += u"(";
    deepParens += u"1";
    for (int i = 0; i < 4000; ++i)
        deepParens += u")";
    std::u16string deepIndex;
    for (int i = 0; i < 4000; ++i)
        deepIndex += u"$a[";
    deepIndex += u"0";
    for (int i = 0; i < 4000; ++i)
        deepIndex += u"]";
    for (const std::u16string &expression : {deepNot, deepParens, deepIndex}) {
        Machine m;
        const std::string error = m.run(u"$x = " + expression + u";");
        EXPECT_TRUE(startsWith(error, "2026121310: expression nested more than 1000 levels deep")) << error;
        EXPECT_EQ(m.in.evaluationDepth, 0);
    }
    // Just inside the bound nothing is refused.
    Machine m;
    EXPECT_EQ(m.value(std::u16string(900, u'!') + u"1"), "1");
    // An assignment and its right side take two levels; each "(" one more.
    for (const int parens : {998, 999}) {
        Machine n;
        const std::u16string grouped =
            std::u16string(size_t(parens), u'(') + u"1" + std::u16string(size_t(parens), u')');
        const std::string error = n.run(u"$x = " + grouped + u";");
        if (parens == 998)
            EXPECT_EQ(error, "");
        else
            EXPECT_TRUE(startsWith(error, "2026121310: expression nested more than 1000 levels deep")) << error;
        EXPECT_EQ(n.in.evaluationDepth, 0);
    }
}

TEST(InterpreterExpression, RunningOutOfTokensIsAnErrorOfTheProgram)
{
    for (const std::u16string program : {u"$x = 1 +", u"$x = 2 * !", u"$x = eval('1+');"}) {
        Machine m;
        const std::string error = m.run(program);
        EXPECT_NE(error.find("2011062800: no more program tokens"), std::string::npos) << u8(program) << ": " << error;
        EXPECT_EQ(m.in.evaluationDepth, 0);
    }
}

// Every way out of parentheses opened by one expression gives their levels back: an error in
// the operand, a missing ")", an error on the right of an operator after a ")".
TEST(InterpreterExpression, ErrorsInsideParenthesesGiveTheirLevelsBack)
{
    struct Case {
        std::u16string program;
        std::string code;
    };
    for (const Case &c : {Case{u"$x = ((($missing)));", "2013101801"}, Case{u"$x = ((1 2));", "98012903"},
                          Case{u"$x = ((1) + $missing);", "2013101801"}, Case{u"$x = (((1)) + (2 3));", "98012903"}}) {
        Machine m;
        const std::string error = m.run(c.program);
        EXPECT_TRUE(startsWith(error, c.code)) << u8(c.program) << ": " << error;
        EXPECT_EQ(m.in.evaluationDepth, 0) << u8(c.program);
    }
}

// Tokenize classifies operands so that the evaluator need not find out per run what a token is;
// a program whose tokens carry no class (made elsewhere) goes by the tokens' kinds. Both must
// give the same values, the same errors and leave the same variables.
struct ClassCase {
    std::u16string program;
    std::string result;
    std::string error;
    // What the program's last statement left in $after: "missing" where it stopped before.
    std::string after = "1";
};

// "$v = 'a'; $r = ($v != 'x') && ... && ($v == 'a'); $after = 1;" with `links` comparisons.
std::u16string chainProgram(int links)
{
    std::u16string text = u"$v = 'a'; $r = ";
    for (int i = 1; i < links; ++i)
        text += u"($v != 'x') && ";
    return text + u"($v == 'a'); $after = 1;";
}

class ClassifiedOperands : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassifiedOperands, EvaluateAsTheirKindsDo)
{
    const ClassCase &c = GetParam();
    for (const bool classified : {true, false}) {
        auto program = vtl::test::tokenized(c.program);
        ASSERT_EQ(vtl::test::errorText(*program), "") << u8(c.program);
        if (!classified) {
            for (int32_t i = 0; i < program->count; ++i) {
                program->tokenAt(i)->operand = vtl::operand::kByKind;
                program->tokenAt(i)->nextEnds = 0;
            }
        }
        Machine m;
        m.in.executeProgram(program.get(), m.error, vtl::progtype::kStartTag);
        const std::string error = vtl::test::errorOf(m.error);
        EXPECT_TRUE(startsWith(error, c.error) && (error.empty() == c.error.empty()))
            << u8(c.program) << (classified ? " classified: " : " by kind: ") << error;
        EXPECT_EQ(m.var(u"r"), c.result) << u8(c.program) << (classified ? " classified" : " by kind");
        EXPECT_EQ(m.var(u"after"), c.after) << u8(c.program);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifiedOperands,
    ::testing::Values(
        // Literals end the expression unless an operator or a call follows.
        ClassCase{u"$r = 1 + 2 * 3; $after = 1;", "7", ""},
        ClassCase{u"$r = 'ab'.stringLength() * 2; $after = 1;", "4", ""},
        ClassCase{u"$r = ((2)) - 1; $after = 1;", "1", ""}, ClassCase{u"$r = (((4)) & 6) == 4; $after = 1;", "1", ""},
        // A variable read alone, defined or not.
        ClassCase{u"$x = 5; $r = $x; $after = 1;", "5", ""},
        ClassCase{u"$r = $missing; $after = 1;", "undef", "2013101801: undefined variable '$missing'", "missing"},
        // A variable compared with a literal in place; a ")" with more after it.
        ClassCase{u"$v = 'abc'; $r = ($v == 'ABC'); $after = 1;", "1", ""},
        ClassCase{u"$v = 'abc'; $r = ($v != 'abc') + 7; $after = 1;", "7", ""},
        ClassCase{u"$v = 3; $r = ($v == '3') && ($v != '4') && ($v == ' 3'); $after = 1;", "1", ""},
        ClassCase{u"$v = 'x'; if ($v == 'x') { $r = 'then'; } else { $r = 'else'; } $after = 1;", "\"then\"", ""},
        ClassCase{u"$r = ($undefined == 'a'); $after = 1;", "undef", "2012051705", "missing"},
        ClassCase{u"$v = 'abc'; $v == 'abc' { $r = 2; } $after = 1;", "2", ""},
        // The same comparison with its parentheses taken as one operand: nested, with an
        // operator after it, in a chain, wanted as no value, or failing.
        ClassCase{u"$v = 'ab'; $r = (($v == 'AB')) + 1; $after = 1;", "2", ""},
        ClassCase{u"$v = 'ab'; $r = ($v != 'ab') - 4; $after = 1;", "-4", ""},
        ClassCase{u"$v = 'b'; $r = ($v != 'a') && ($v != 'b') || ($v == 'c'); $after = 1;", "0", ""},
        ClassCase{u"$v = 'b'; $r = ($v == 'a') || ($v == 'c') || ($v == 'B'); $after = 1;", "1", ""},
        ClassCase{u"$v = 'b'; if (($v != 'a') && ($v != 'c')) { $r = 'in'; } $after = 1;", "\"in\"", ""},
        ClassCase{u"$v = 'b'; ($v == 'b'); $r = 1; $after = 1;", "1", ""},
        ClassCase{u"$v = 'b'; $r = ($v == 'b') && ($nothing != 'b'); $after = 1;", "1", "2012051705", "missing"},
        ClassCase{u"$v = 'a'; $r = ($v == 'a') && ($v == 'b') || ($nothing == 'c'); $after = 1;", "1", "2012051705",
                  "missing"},
        ClassCase{u"$v = 'a'; $r = ($v == 'b') || ($v == 'a') && ($v == 'a') + 1; $after = 1;", "1", ""},
        ClassCase{u"$v = 'a'; $r = ($v == 'b') || ($v == 'c') && 'x'; $after = 1;", "0", ""},
        ClassCase{u"$v = 'a'; $r = ($v == 'a') && ($v == 'a') && (2 - 2); $after = 1;", "0", ""},
        // Chains longer than the evaluator takes in one go, and deeper than it allows.
        ClassCase{chainProgram(70), "1", ""},
        ClassCase{chainProgram(1200), "1", "2026121310: expression nested more than 1000 levels deep", "missing"},
        // Built-ins whose arguments tokenize took in, with and without an operator after them.
        ClassCase{u"$r = getMidString('abcdef', 2, 3) + 1; $after = 1;", "\"cde1\"", ""},
        ClassCase{u"$r = strlen('abc'); $after = 1;", "3", ""},
        ClassCase{u"$r = strlen('abc') * 2; $after = 1;", "6", ""},
        // "return" is a statement of its own, not a built-in.
        ClassCase{u"$r = 2; return 1; $after = 1;", "2", "", "missing"},
        ClassCase{u"$r = 1 + foo; $after = 1;", "1", "2012051801: bad token 'foo'", "missing"}));

} // namespace
