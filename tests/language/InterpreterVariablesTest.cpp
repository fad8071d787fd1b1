#include "InterpreterTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using vtl::test::Machine;
using vtl::test::startsWith;
using vtl::test::u8;

namespace {

struct VariableCase {
    std::u16string program;
    // Variable name and its expected rendering.
    std::vector<std::pair<std::u16string, std::string>> expected;
};

class VariablePrograms : public ::testing::TestWithParam<VariableCase> {};

TEST_P(VariablePrograms, LeaveTheseValues)
{
    Machine m;
    EXPECT_EQ(m.run(GetParam().program), "") << u8(GetParam().program);
    for (const auto &[name, value] : GetParam().expected)
        EXPECT_EQ(m.var(name), value) << u8(GetParam().program) << " / " << u8(name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariablePrograms,
    ::testing::Values(
        VariableCase{u"$a[3] = 1;", {{u"a", "[_,_,_,1]"}}},
        // A right side that sets nothing is undefined, whatever right sides before it held.
        VariableCase{u"$a = \"x\" + \"yz\"; $b = 5 + ; $k[\"q\"] = 1; $c = \"p\" + ;",
                     {{u"a", "\"xyz\""}, {u"b", "5"}, {u"c", "\"p\""}}},
        VariableCase{u"$a[] = 1; $a[] = 2; $b[2] = 0; $b[] = 3;", {{u"a", "[1,2]"}, {u"b", "[_,_,0,3]"}}},
        // Keys and positions are apart: the key "3" is not the position 3.
        // A key names the element it appends; the position 1 is the next one.
        VariableCase{u"$a[\"3\"] = \"k\"; $a[1] = \"p\";", {{u"a", "[3=\"k\",\"p\"]"}}},
        VariableCase{u"$s = \"text\"; $s.x = 1;", {{u"s", "[x=1]"}}},
        VariableCase{u"$a.k.j = 5; $a.k.i = 6; $r = $a.k.j + $a[\"k\"].i;", {{u"a", "[k=[j=5,i=6]]"}, {u"r", "11"}}},
        VariableCase{u"#n = \"id\"; $m[#n] = 2; $u = $m.id;", {{u"m", "[id=2]"}, {u"u", "2"}}},
        VariableCase{u"$a[0] = $b[1] = 7;", {{u"a", "[7]"}, {u"b", "[_,7]"}}},
        VariableCase{u"$(\"na\" + \"me\") = 4; $x = $(\"name\") * 2;", {{u"name", "4"}, {u"x", "8"}}},
        // Increments give the value after the change; a missing variable counts from 0.
        VariableCase{u"$i = 5; $i++; $j = $i--; $n++; $s = \"12abc\"; $s++; $arr[0] = 1; $arr++;",
                     {{u"i", "5"}, {u"j", "5"}, {u"n", "1"}, {u"s", "13"}, {u"arr", "1"}}},
        VariableCase{u"$x = 5; $x += \"px\"; $s = \"a\"; $s += 1.5; $d = 2.5; $d += \"em\"; $k = 1; $k += 2.9;",
                     {{u"x", "\"5px\""}, {u"s", "\"a1.50\""}, {u"d", "\"2.500000em\""}, {u"k", "3"}}},
        VariableCase{u"$x = \"12\"; $x -= 2; $m = 1.5; $m *= \"2\"; $y = 6; $y *= 7;",
                     {{u"x", "10"}, {u"m", "0d"}, {u"y", "42"}}},
        VariableCase{u"$x = -8; $x >>= 1; $y = 1; $y <<= 33; $z = 6; $z &= 3; $o = 6; $o |= 3; $e = 6; $e ^= 3;",
                     {{u"x", "-4"}, {u"y", "2"}, {u"z", "2"}, {u"o", "7"}, {u"e", "5"}}},
        VariableCase{u"$x = 7; $x /= 2; $y = 7; $y /= 2.0; $z = -7; $z %= 3;",
                     {{u"x", "3"}, {u"y", "3.5d"}, {u"z", "-1"}}},
        VariableCase{u"$a[1] = \"v\"; $r = $a[1] + \"w\"; $c = ($a[1] == \"V\");", {{u"r", "\"vw\""}, {u"c", "1"}}},
        // A comparison with a lone literal before ")" reads the variable and leaves it as it was.
        VariableCase{u"$s = \"abc\"; $i = 5; $d = 2.7; $a[0] = \"Q\"; if ($s == 'ABC') { $e = 1; } else { $e = 0; } "
                     u"if ($s != 'abc') { $n = 1; } else { $n = 0; } $ri = ($i == ' 5'); $rd = ($d != '2'); "
                     u"$ra = ($a[0] == 'q'); $rn = ($a[0] != 'q'); $ru = ($d == '2.7');",
                     {{u"e", "1"},
                      {u"n", "0"},
                      {u"ri", "1"},
                      {u"rd", "0"},
                      {u"ra", "1"},
                      {u"rn", "0"},
                      {u"ru", "1"},
                      {u"s", "\"abc\""},
                      {u"i", "5"},
                      {u"d", "2.7d"},
                      {u"a", "[\"Q\"]"}}},
        // The same comparison before "{" of a loop, and with the "#" sigil; what follows still runs.
        VariableCase{u"$i = 0; while ($i != '3') { $i++; } $w = ($i == '3'); #k = \"v\"; $h = (#k == 'V'); $z = 1;",
                     {{u"i", "3"}, {u"w", "1"}, {u"h", "1"}, {u"z", "1"}}},
        // Variables as whole built-in arguments are read as they are and left unchanged: a string
        // as text, other values through their text form or integer reading; one that goes on is
        // an expression like any other.
        VariableCase{u"$s = \"abcdef\"; $i = 2; $n = \"3x\"; $d = 1.9; $arr[0] = 1; "
                     u"$m1 = getMidString($s, $i, $n); $m2 = getMidString($i, 0, 1); $m3 = getMidString($d, $arr, 2); "
                     u"$m4 = getMidString($s, $i + 1, 2);",
                     {{u"m1", "\"cde\""},
                      {u"m2", "\"2\""},
                      {u"m3", "\"1.\""},
                      {u"m4", "\"de\""},
                      {u"s", "\"abcdef\""},
                      {u"i", "2"},
                      {u"n", "\"3x\""},
                      {u"d", "1.9d"},
                      {u"arr", "[1]"}}},
        // Statements on a plain name: a method that changes the value, stepping, compound
        // assignment, and a read that goes on into an operator.
        VariableCase{u"$lc = \"ABC\"; $lc.toLower(); $n = 5; $n += 2; $n++; $k = ($n == 8); $j = $n * 2;",
                     {{u"lc", "\"abc\""}, {u"n", "8"}, {u"k", "1"}, {u"j", "16"}}},
        // A compound assignment gives the variable's new value.
        VariableCase{u"$x = 1; $y = $x += 4;", {{u"x", "5"}, {u"y", "5"}}},
        // The right side may replace what the left side named; the assignment finds it again.
        VariableCase{u"$a[0] = ($a = 5);", {{u"a", "[5]"}}},
        VariableCase{u"$a.k = ($a = \"x\") + \"y\";", {{u"a", "[k=\"xy\"]"}}},
        // The element named before the right side ran is gone; the one found again is new.
        VariableCase{u"$a[2] = 1; $a[2] += ($a = 0) + 4;", {{u"a", "[_,_,undef]"}}}));

class VariableErrors : public ::testing::TestWithParam<std::pair<std::u16string, std::string>> {};

TEST_P(VariableErrors, ReportTheirCode)
{
    Machine m;
    const std::string error = m.run(GetParam().first);
    EXPECT_TRUE(startsWith(error, GetParam().second)) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariableErrors,
    ::testing::Values(
        std::pair{std::u16string(u"$a[-1] = 1;"),
                  std::string("2012052900: bad array index -1; must be an integer (>=0) or a string")},
        std::pair{std::u16string(u"$a[1.5] = 1;"),
                  std::string("2012052800: bad array index; must be an integer or a string")},
        std::pair{std::u16string(u"$a[0 = 1;"),
                  std::string("99072001: misplaced or missing end bracket where token '=' found for array index")},
        std::pair{std::u16string(u"$(\"\") = 1;"), std::string("2012051702: empty or missing variable name found")},
        std::pair{std::u16string(u"$a[\"x\"] = 1; $b = $a[1];"), std::string("2012051705: undefined variable '$a[1]'")},
        std::pair{std::u16string(u"$z += 1;"), std::string("2012070400: undefined variable '$z +='")},
        std::pair{std::u16string(u"$z = 1; $q"), std::string("2012051705: undefined variable '$q'")},
        std::pair{std::u16string(u"$m = getMidString($nothing, 0, 1);"),
                  std::string("2013101801: undefined variable '$nothing'")},
        std::pair{std::u16string(u"$m = getMidString('abc', $nothing, 1);"),
                  std::string("2013101801: undefined variable '$nothing'")},
        std::pair{std::u16string(u"$a[2] = 0; $a[100000] = 1;"),
                  std::string("2026121313: bad array index 100000; more than 65536 positions beyond the end")}));

TEST(InterpreterVariables, UndefinedReadsCreateWhatTheyName)
{
    Machine m;
    EXPECT_TRUE(startsWith(m.run(u"$s = \"str\"; $x = $s[0];"), "2012051705: undefined variable '$s[0]'"));
    EXPECT_EQ(m.var(u"s"), "[undef]");
    EXPECT_TRUE(startsWith(m.run(u"$c -= 1;"), "2012070400"));
    EXPECT_EQ(m.var(u"c"), "undef");
    EXPECT_TRUE(startsWith(m.run(u"if ($q == 'x') { $t = 1; }"), "2012051705: undefined variable '$q'"));
    EXPECT_EQ(m.var(u"q"), "undef");
    EXPECT_EQ(m.var(u"t"), "missing");
}

TEST(InterpreterVariables, SteppingWhatIsNoIntegerIsAnErrorOfTheProgram)
{
    const struct {
        std::u16string program;
        std::string error;
        std::u16string stepped;
        std::string value;
    } cases[] = {
        {u"$d = 1.5; $d++; $after = 1;", "2026121315: '++' needs an integer, but '$d' holds a decimal number", u"$d",
         "1.5d"},
        {u"$a[2] = 0.5; $a[2]--; $after = 1;", "2026121315: '--' needs an integer, but '$a[2]' holds a decimal number",
         u"$a[2]", "0.5d"},
    };
    for (const auto &c : cases) {
        Machine m;
        const std::string error = m.run(c.program);
        EXPECT_TRUE(startsWith(error, c.error)) << error;
        EXPECT_EQ(m.var(u"after"), "missing") << "the run stops at the error";
        EXPECT_EQ(m.value(c.stepped), c.value) << "the value is left as it was";
        EXPECT_EQ(m.in.stringPool.inUse, 0);
        EXPECT_EQ(m.in.valuePool.inUse, 0);
    }
}

// Looking without creating (as the general built-ins do) finds nothing and makes nothing.
TEST(InterpreterVariables, ResolvingWithoutCreateOnlyLooks)
{
    Machine m;
    ASSERT_EQ(m.run(u"$a[3] = 1; $a[\"3\"] = 2; $s = \"text\";"), "");
    struct Case {
        std::u16string reference;
        std::string found;
    };
    for (const Case &c : {Case{u"a[3]", "1"}, Case{u"a[1]", "none"}, Case{u"a[7]", "none"}, Case{u"a[\"3\"]", "2"},
                          Case{u"a.x", "none"}, Case{u"s.x", "none"}, Case{u"s[0]", "none"}, Case{u"nothing.k", "none"},
                          Case{u"nothing[0]", "none"}}) {
        auto program = vtl::test::tokenized(c.reference);
        vtl::ErrorStoreW error;
        program->setErrorObject(&error);
        vtl::StrStoreW name;
        const vtl::VariableStore *v = m.in.resolveVariableReference(name, *program, 0);
        EXPECT_EQ(v ? vtl::test::render(*v) : "none", c.found) << u8(c.reference);
        EXPECT_FALSE(error.hasError()) << u8(c.reference);
    }
    EXPECT_EQ(m.var(u"nothing"), "missing");
    EXPECT_EQ(m.var(u"s"), "\"text\"");
    EXPECT_EQ(m.var(u"a"), "[_,_,_,1,3=2]");
}

TEST(InterpreterVariables, AcceptVariableTokenTakesOnlyASigil)
{
    Machine m;
    auto program = vtl::test::tokenized(u"$x, y");
    vtl::ErrorStoreW error;
    program->setErrorObject(&error);
    EXPECT_TRUE(m.in.acceptVariableToken(*program));
    EXPECT_EQ(program->cursor, 1u);
    EXPECT_FALSE(m.in.acceptVariableToken(*program));
    EXPECT_EQ(program->cursor, 1u);
}

} // namespace
