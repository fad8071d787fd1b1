#include "BuiltinTestUtil.h"

#include "language/InterpreterEngine.h"

#include <gtest/gtest.h>

#include <string>

using vtl::test::Machine;
using vtl::test::ServicesScope;
using vtl::test::startsWith;
using vtl::test::u8;

namespace {

TEST(BuiltinVariables, ArrayLists)
{
    vtl::test::expectValues({
        {u"array()", "[]"},
        {u"array(1, 'a', 2.5)", "[1,\"a\",2.5d]"},
        // A plain value goes after the highest element in use.
        {u"array(1, 5 => 2, 3)", "[1,_,_,_,_,2,3]"},
        {u"array('k' => 'v', 'n' => 1)", "[k=\"v\",n=1]"},
        // The same key twice keeps one element with the second value.
        {u"array('k' => 1, 'k' => 2)", "[k=2]"},
        {u"array(array(1, 2), 'x')", "[[1,2],\"x\"]"},
    });
    struct Case {
        const char16_t *expression;
        const char *start;
    };
    const Case errors[] = {
        {u"array(2.5 => 1)", "2013011001: bad index; must be an integer or string"},
        {u"array(-1 => 1)", "2013011003: could not create variable at index -1"},
        {u"array(100000000 => 1)", "2026121313: bad array index 100000000; more than 65536 positions"},
        {u"array(1, 2 3)", "98012903: misplaced or missing right parenthesis where token '3' found for array()"},
    };
    for (const Case &c : errors) {
        Machine m;
        const std::string error = m.run(std::u16string(u"$r = ") + c.expression + u";");
        EXPECT_TRUE(startsWith(error, c.start)) << error;
    }
}

TEST(BuiltinVariables, SearchingArrays)
{
    Machine m;
    ASSERT_EQ(m.run(u"$a = array('x', 'Apple', 7); $s = 'text';"), "");
    vtl::test::expectValuesIn(m, {
                                     {u"array_search($a, 'apple')", "1"},
                                     {u"array_search($a, 'apple', 1)", "-1"},
                                     {u"array_search($a, 'Apple', 1)", "1"},
                                     {u"array_search($a, '7')", "2"},
                                     {u"array_search($missing, 'x')", "-1"},
                                     {u"array_search($s, 'text')", "-1"},
                                     {u"isValueInArray('a', 'APPLE')", "1"},
                                     {u"isValueInArray('a', 'APPLE', 1)", "-1"},
                                     {u"isValueInArray('$a', 'x')", "-1"},
                                     {u"isValueInArray('nothing', 'x')", "-1"},
                                 });
    EXPECT_EQ(m.var(u"missing"), "missing");
    const std::string error = Machine().run(u"$r = array_search('a', 'x');");
    EXPECT_TRUE(startsWith(error, "2013013101: variable array reference required for array_search()")) << error;
}

TEST(BuiltinVariables, DefiningAndRemoving)
{
    Machine m;
    ASSERT_EQ(m.run(u"$a = 1; $arr = array(1, 2); unset($a, $arr[1], $none);"), "");
    EXPECT_EQ(m.var(u"a"), "undef");
    EXPECT_EQ(m.var(u"arr"), "[1,undef]");
    EXPECT_EQ(m.var(u"none"), "missing");
    vtl::test::expectValuesIn(m, {
                                     {u"isDefined('a')", "1"},
                                     {u"isSet($a)", "0"},
                                     {u"isSet($arr[0])", "1"},
                                     {u"isSet($arr[0], $arr[1])", "0"},
                                     {u"isSetAny($arr[0], $arr[1])", "1"},
                                     {u"isSet($arr[9])", "0"},
                                     {u"isSetAny($none, $a)", "0"},
                                 });
    // Testing an element beyond the end creates nothing.
    EXPECT_EQ(m.var(u"arr"), "[1,undef]");
    ASSERT_EQ(m.run(u"unDefine('a', 'nothing'); $gone = isDefined('a');"), "");
    EXPECT_EQ(m.var(u"gone"), "0");
    EXPECT_EQ(m.var(u"a"), "missing");
    // setInt replaces any value; the result is the integer.
    ASSERT_EQ(m.run(u"$v = setInt('arr', 9);"), "");
    EXPECT_EQ(m.var(u"arr"), "9");
    EXPECT_EQ(m.var(u"v"), "9");

    struct Case {
        const char16_t *program;
        const char *start;
    };
    const Case errors[] = {
        {u"$r = isSet('x');", "2012053002: variable reference required for isSet()"},
        {u"$r = isSetAny(1);", "2016090906: variable reference required for isSetAny()"},
        {u"unset($a, 2);", "2012053002: variable reference required for unset()"},
    };
    for (const Case &c : errors) {
        const std::string error = Machine().run(c.program);
        EXPECT_TRUE(startsWith(error, c.start)) << error;
    }
}

TEST(BuiltinVariables, AddValue)
{
    Machine m;
    ASSERT_EQ(m.run(u"$i = addValue('list', 'a'); $j = addValue('list', 'b'); $k = addValue('list', '', 1);"
                    u"$s = 'text'; $l = addValue('s', 'c');"),
              "");
    EXPECT_EQ(m.var(u"list"), "[\"a\",\"b\"]");
    EXPECT_EQ(m.var(u"i"), "0");
    EXPECT_EQ(m.var(u"j"), "1");
    EXPECT_EQ(m.var(u"k"), "-1");
    EXPECT_EQ(m.var(u"s"), "[\"c\"]");
    EXPECT_EQ(m.var(u"l"), "0");

    // Flag 2 asks the engine whether the text holds a server-side placeholder.
    ServicesScope scope;
    scope->hasServerSidePlaceholder = [](vtl::InterpreterW &, const vtl::StrStoreW &text) {
        return text.view().find(u"!PHP!") != std::u16string_view::npos;
    };
    ASSERT_EQ(m.run(u"$p = addValue('links', 'a!PHP!b', 2); $q = addValue('links', 'plain', 2);"), "");
    EXPECT_EQ(m.var(u"p"), "-1");
    EXPECT_EQ(m.var(u"links"), "[\"plain\"]");
}

TEST(BuiltinVariables, HashStrings)
{
    vtl::test::expectValues({
        {u"getHashString('')", "\"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\""},
        {u"getHashString('abc')", "\"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\""},
        // UTF-8 bytes of the text: U+00E9 is C3 A9.
        {u"getHashString('\u00e9')", "\"4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c\""},
        {u"getHashString(12)", "\"6b51d431df5d7f141cbececcf79edf3dd861c3b4069f0b11661a3eefacbba918\""},
    });
}

TEST(BuiltinVariables, EngineValuesThroughTheServices)
{
    // Without the subsystems behind them every number is unknown.
    vtl::test::expectValues({
        {u"getValueInt(13)", "-1"},
        {u"getValueString(45)", "\"\""},
        {u"getValueFloat(1)", "-1d"},
    });
    const std::string error = Machine().run(u"$r = setFlag(1, 2, 1);");
    EXPECT_EQ(error, "99090901: bad flagset for setFlag()");

    ServicesScope scope;
    scope->getValueInt = [](vtl::InterpreterW &, vtl::ErrorStoreW &, int32_t n) { return n * 10; };
    scope->getValueString = [](vtl::InterpreterW &, vtl::ErrorStoreW &, vtl::StrStoreW &out, int32_t n) {
        out = u"value ";
        out << n;
    };
    static int32_t seen[3];
    scope->setFlag = [](vtl::InterpreterW &, vtl::ErrorStoreW &, int32_t set, int32_t flag, int32_t value) {
        seen[0] = set, seen[1] = flag, seen[2] = value;
        return 1;
    };
    Machine m;
    ASSERT_EQ(m.run(u"$n = 3; $b = 4;"), "");
    vtl::test::expectValuesIn(m, {
                                     // Constant arguments taken into the token, and arguments read from the program.
                                     {u"getValueInt(5)", "50"},
                                     {u"getValueInt($n)", "30"},
                                     {u"getValueString(7)", "\"value 7\""},
                                     {u"getValueString($n + 1)", "\"value 4\""},
                                     {u"setFlag(60, $b, 1)", "1"},
                                 });
    EXPECT_EQ(seen[0], 60);
    EXPECT_EQ(seen[1], 4);
    EXPECT_EQ(seen[2], 1);
    EXPECT_EQ(m.value(u"setFlag($n, 8, 0)"), "1");
    EXPECT_EQ(seen[0], 3);
    EXPECT_EQ(seen[1], 8);
    EXPECT_EQ(seen[2], 0);

    // Refused while the configuration loads.
    Machine loading;
    const std::string refused = loading.run(u"$r = setFlag(1, 1, 1);", vtl::progtype::kConfigurationLoad);
    EXPECT_EQ(refused, "2013070201: cannot do this or use this function in this program type: setFlag()");
}

TEST(BuiltinVariables, ElapsedSecondsOfTheJob)
{
    struct Engine : vtl::InterpreterEngine {};
    Engine engine;
    ServicesScope scope;
    scope->jobElapsedMilliseconds = [](vtl::InterpreterW &, uint64_t &ms) {
        ms = 2500;
        return true;
    };
    Machine m;
    m.in.bindEngine(&engine);
    EXPECT_EQ(m.value(u"getValueFloat(1)"), "2.5d");
    EXPECT_EQ(m.value(u"getValueFloat(2)"), "-1d");
}

TEST(BuiltinVariables, LineOfTheParentElement)
{
    struct Engine : vtl::InterpreterEngine {
        vtl::EngineElementFacts facts;
        vtl::EngineElementFacts parentElement(bool) const override { return facts; }
    };
    Engine engine;
    Machine m;
    m.in.bindEngine(&engine);
    EXPECT_EQ(m.value(u"CurrentParentTagNameLineEx"), "0");
    engine.facts.exists = true;
    engine.facts.isElement = true;
    engine.facts.nameLine = 12;
    EXPECT_EQ(m.value(u"CurrentParentTagNameLineEx"), "12");
    engine.facts.implied = true;
    EXPECT_EQ(m.value(u"CurrentParentTagNameLineEx"), "\"12 [an implied tag]\"");
    engine.facts.isElement = false;
    EXPECT_EQ(m.value(u"CurrentParentTagNameLineEx"), "\"0 [an implied tag]\"");
}

} // namespace
