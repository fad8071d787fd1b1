/*
 * Checks JSON decoding into script values and encoding back into text. Decoding is lenient: bad
 * input produces an undefined value or the part built so far, not an error of the program.
 * Encoding takes a variable reference, not an arbitrary expression, so the encode test first runs
 * a program that stores its samples and then evaluates expressions on the same machine.
 */
#include "BuiltinTestUtil.h"

#include <gtest/gtest.h>

using vtl::test::Machine;
using vtl::test::u8;

namespace {

TEST(BuiltinJson, Decode)
{
    // A fraction or exponent makes a double, even for a whole number such as 12.0; other numbers
    // become integers and stop at the 32-bit maximum. Booleans become 1 and 0. A repeated key
    // keeps its last value, and text after a complete value is ignored. The four backslashes
    // shrink to two in C++ and to one in the script string, which leaves a JSON escape.
    vtl::test::expectValues({
        {u"json_decode('12')", "12"},
        {u"json_decode('-7')", "-7"},
        {u"json_decode('12.0')", "12d"},
        {u"json_decode('1e3')", "1000d"},
        {u"json_decode('-0.5')", "-0.5d"},
        {u"json_decode('99999999999')", "2147483647"},
        {u"json_decode('true')", "1"},
        {u"json_decode('false')", "0"},
        {u"json_decode('null')", "undef"},
        {u"json_decode('tree')", "undef"},
        {u"json_decode('   ')", "undef"},
        {u"json_decode('xyz')", "undef"},
        {u"json_decode(' \"a\\\\u00e9\\\\n\" rest')", "\"a\u00e9\n\""},
        {u"json_decode('[1, 2.5, \"a\", true]')", "[1,2.5d,\"a\",1]"},
        {u"json_decode('[1, 2,]')", "[1,2]"},
        {u"json_decode('{\"b\": 1, \"a\": [2]}')", "[b=1,a=[2]]"},
        {u"json_decode('{\"k\": 1, \"k\": 2}')", "[k=2]"},
        // Reading stops at the first invalid character and keeps what it built.
        {u"json_decode('{\"a\": 1, 2: 3}')", "[a=1]"},
        {u"json_decode(5)", "5"},
    });
}

TEST(BuiltinJson, Encode)
{
    // $gaps gets indexes 0 and 2, and the hole at 1 is encoded as null. Unset and never assigned
    // variables also give null instead of an undefined-variable error.
    Machine e;
    ASSERT_EQ(e.run(uR"($o = array('k' => 'v', 'n' => 2); $gaps = array(1);
                       $gaps[2] = 'c'; $s = 'a/b\\"'; $d = 0.1; $h = 100.0; $x = 1; unset($x);)"),
              "");
    vtl::test::expectValuesIn(e, {
                                     {u"json_encode($o)", R"("{"k":"v","n":2}")"},
                                     {u"json_encode($gaps)", R"("[1,null,"c"]")"},
                                     {u"json_encode($s)", R"(""a\/b\\\""")"},
                                     {u"json_encode($d)", R"("0.1")"},
                                     {u"json_encode($h)", R"("100")"},
                                     {u"json_encode($x)", R"("null")"},
                                     {u"json_encode($nothing)", R"("null")"},
                                     {u"json_encode($o.k)", R"(""v"")"},
                                 });
    // Objects, integers and strings survive the round trip; a whole double comes back an integer.
    ASSERT_EQ(e.run(u"$back = json_decode(json_encode($o)); $hb = json_decode(json_encode($h));"), "");
    EXPECT_EQ(e.var(u"back"), "[k=\"v\",n=2]");
    EXPECT_EQ(e.var(u"hb"), "100");

    // The first program is well formed and fails only because a literal is no variable.
    vtl::test::expectErrors({
        {u"$r = json_encode('x');", "2014040400: variable reference required for json_encode()"},
        {u"$r = json_decode '1';", "98012902: misplaced or missing left parenthesis where token '1' found for "
                                   "json_decode()"},
        {u"$r = json_encode($a 1);", "98012903: misplaced or missing right parenthesis where token '1' found for "
                                     "json_encode()"},
    });
}

} // namespace
