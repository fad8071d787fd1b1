/*
 * Checks the methods that scripts call on a variable with a dot. Modifiers work on the variable
 * itself and can be chained, so those tests read the variable after the run instead of a result.
 * Queries return a value that can go on into an expression. A name that is no built-in method may
 * still be a function stored in an array element; otherwise the call is an error. In the rendered
 * values case{} and nocase{} are string sets, which differ from arrays in square brackets.
 */
#include "BuiltinTestUtil.h"

#include <gtest/gtest.h>

using vtl::test::Machine;
using vtl::test::ServicesScope;
using vtl::test::u8;

namespace {

TEST(BuiltinMethods, ModifiersChangeTheVariableItself)
{
    Machine m;
    ASSERT_EQ(m.run(u"$a = '  ab '; $a.trim().toUpper(); $b = '  cd '; $c = $b.trim().toUpper();"), "");
    EXPECT_EQ(m.var(u"a"), "\"AB\"");
    EXPECT_EQ(m.var(u"c"), "\"CD\"");
    // On the right of an assignment the chain changes the variable too.
    EXPECT_EQ(m.var(u"b"), "\"CD\"");
    struct Case {
        const char16_t *program;
        const char *expected;
    };
    // Each program leaves its outcome in $v. setToVar() takes the name of a variable without the
    // dollar sign, and the name may be a path: in setToVar(v.k) the source lies inside the array
    // being replaced, so its value 1 has to be taken before the array goes. trim() descends into
    // nested arrays, and toUpper() leaves the number 7 a number.
    const Case cases[] = {
        {u"$v = ' x '; $v.ltrim();", "\"x \""},
        {u"$v = ' x '; $v.rtrim();", "\" x\""},
        {u"$v = array(' a ', array(' b ')); $v.trim();", "[\"a\",[\"b\"]]"},
        {u"$v = 5; $v.reset();", "undef"},
        {u"$v = 5; $v.unset();", "undef"},
        {u"$v = 5; $v.resetArray();", "[]"},
        {u"$v = 'x'; $v.resetInt();", "0"},
        {u"$v = 5; $v.resetString();", "\"\""},
        {u"$v = 5; $v.resetStringSetCase();", "case{}"},
        {u"$v = 5; $v.resetStringSetNoCase();", "nocase{}"},
        {u"$v = '2.5x'; $v.toFloat();", "2.5d"},
        {u"$v = '42abc'; $v.toInt();", "42"},
        {u"$v = 'AbC'; $v.toLower();", "\"abc\""},
        // A change after an unchanged start, text already in the case, and letters beyond ASCII.
        {u"$v = 'abcD'; $v.toLower();", "\"abcd\""},
        {u"$v = 'abc'; $v.toLower();", "\"abc\""},
        {u"$v = 'ABC'; $v.toUpper();", "\"ABC\""},
        {u"$v = 'a\u00e9b'; $v.toUpper();", "\"A\u00c9B\""},
        {u"$v = '\u00c9x'; $v.toLower();", "\"\u00e9x\""},
        // The copy a variable was assigned from keeps its own case.
        {u"$v = 'ABC'; $w = $v; $w.toLower();", "\"ABC\""},
        {u"$v = 7; $v.toUpper();", "7"},
        {u"$w = array(1, 2); $v = 'x'; $v.setToVar(w);", "[1,2]"},
        {u"$v = 'x'; $v.setToVar(fresh);", "undef"},
        {u"$v = array('k' => 1); $v.setToVar(v.k);", "1"},
        {u"$v = array('a'); $v.trim().resetInt();", "0"},
    };
    for (const Case &c : cases) {
        // The programs reuse $v and $w, so each one gets its own machine and starts without values
        // from the case before.
        Machine one;
        EXPECT_EQ(one.run(c.program), "") << u8(c.program);
        EXPECT_EQ(one.var(u"v"), c.expected) << u8(c.program);
    }
    // setToVar makes the named variable when it is missing.
    Machine made;
    // The same program as in the table, run again because the loop looks at $v and not at the
    // variable that was created.
    ASSERT_EQ(made.run(u"$v = 'x'; $v.setToVar(fresh);"), "");
    EXPECT_EQ(made.var(u"fresh"), "undef");
}

TEST(BuiltinMethods, Queries)
{
    Machine m;
    // $set is turned into a string set without any element, $u is assigned and then unset, and
    // $blank holds a no-break space between ordinary ones. These are the values on which the
    // queries below disagree.
    ASSERT_EQ(m.run(u"$arr = array(1, 2, 3); $empty = array(); $s = 'hello'; $zero = 0.0; $blank = ' \u00a0 ';"
                    u"$set = 1; $set.resetStringSetCase(); $u = 1; unset($u); $z = '000';"),
              "");
    // A value that is no array has length 0 and last index -1, the same as an empty array. A
    // string set counts as not empty even without elements. isEmpty() accepts only truly empty
    // text, while isEmpty2() also accepts blanks, including the no-break space. isZero() accepts
    // '000' but not 'hello'.
    vtl::test::expectValuesIn(m,
                              {
                                  {u"$arr.arrayLength()", "3"},
                                  {u"$s.arrayLength()", "0"},
                                  {u"$arr.lastIndex()", "2"},
                                  {u"$empty.lastIndex()", "-1"},
                                  {u"$s.lastIndex()", "-1"},
                                  {u"$s.stringLength()", "5"},
                                  {u"$arr.stringLength()", "0"},
                                  {u"$arr.isArray()", "1"},
                                  {u"$s.isString()", "1"},
                                  {u"$s.isInt()", "0"},
                                  {u"$s.isSet()", "1"},
                                  {u"$u.isSet()", "0"},
                                  {u"$u.isNotSet()", "1"},
                                  {u"$zero.isEmpty()", "1"},
                                  {u"$set.isEmpty()", "0"},
                                  {u"$set.isNotEmpty()", "1"},
                                  {u"$empty.isEmpty()", "1"},
                                  {u"$blank.isEmpty()", "0"},
                                  {u"$blank.isEmpty2()", "1"},
                                  {u"$z.isZero()", "1"},
                                  {u"$s.isZero()", "0"},
                                  {u"$zero.isZero()", "1"},
                                  {u"$s.containsCollapsed()", "0"},
                                  // A query on a computed value, and a query whose result takes part in an expression.
                                  {u"trim(' ab ').stringLength()", "2"},
                                  {u"$arr.arrayLength() * 10", "30"},
                              });
    ServicesScope scope;
    // The machine was made before this hook was set, so containsCollapsed() must look the hook up
    // when it is called. The marker text is a choice of this test.
    scope->hasServerSidePlaceholder = [](vtl::InterpreterW &, const vtl::StrStoreW &text) {
        return text.view().find(u"!ASP!") != std::u16string_view::npos;
    };
    ASSERT_EQ(m.run(u"$p = 'a!ASP!b';"), "");
    EXPECT_EQ(m.value(u"$p.containsCollapsed()"), "1");
    EXPECT_EQ(m.value(u"$s.containsCollapsed()"), "0");
}

TEST(BuiltinMethods, MethodsWithArguments)
{
    Machine m;
    // The set receives 'x' twice and the number 5 once. It ends up with a single x, since a repeat
    // changes nothing and a number is ignored without an error.
    ASSERT_EQ(m.run(u"$arr = array('a', 'c'); $mixed = array('a', 'A', 'b'); $one = 'a'; $set = 1;"
                    u"$set.resetStringSetCase(); $set.insert('x'); $set.insert('x'); $set.insert(5); $n = 'c';"),
              "");
    EXPECT_EQ(m.var(u"set"), "case{x}");
    // hasValue() returns the position of the argument that was found, not of the element:
    // hasValue(3, 'a') gives 2 although 'a' is the first element. countStringsNoCase() counts
    // elements instead, so 'a', 'b' and 'z' against a, A and b give 3. It treats a single string
    // as one element, whereas hasValue() gives 0 for it.
    vtl::test::expectValuesIn(m, {
                                     {u"$arr.hasValue('b', 'c')", "2"},
                                     {u"$arr.hasValue('C')", "0"},
                                     {u"$arr.hasValueNoCase('C')", "1"},
                                     {u"$arr.hasValue('z', $n)", "2"},
                                     {u"$arr.hasValue(3, 'a')", "2"},
                                     {u"$set.hasValue('x')", "1"},
                                     {u"$one.hasValue('a')", "0"},
                                     {u"$mixed.countStringsNoCase('A')", "2"},
                                     {u"$one.countStringsNoCase('A')", "1"},
                                     {u"$mixed.countStringsNoCase('a', 'b', 'z')", "3"},
                                     // The first found argument ends the list: later ones are never evaluated.
                                     {u"$arr.hasValue('a', $undefinedVariable)", "1"},
                                 });
    ASSERT_EQ(m.run(u"$arr.insert('q');"), "");
    // insert() on an array is no error and leaves the array as it was.
    EXPECT_EQ(m.var(u"arr"), "[\"a\",\"c\"]");
    // A variable as the argument: only a string goes into the set, and the variable stays.
    ASSERT_EQ(m.run(u"$word = 'w'; $number = 7; $set.insert($word); $set.insert($number); $set.insert($word + 'z');"),
              "");
    // The set is rendered in sorted order, not in the order of insertion: x went in first and
    // comes last.
    EXPECT_EQ(m.var(u"set"), "case{w,wz,x}");
    EXPECT_EQ(m.var(u"word"), "\"w\"");
}

TEST(BuiltinMethods, FunctionValuesAndUnknownNames)
{
    Machine m;
    // $ran is set after the function is made and before it is called, so the body must run at the
    // call and see the program's own variable. Two calls give 2.
    ASSERT_EQ(m.run(u"$obj = array('run' => function() { $ran = $ran + 1; }); $ran = 0; $obj.run(); $obj.run();"), "");
    EXPECT_EQ(m.var(u"ran"), "2");
    // An element that has the right name but holds a number is reported like a missing method.
    // Calling a variable directly with brackets gives a different error.
    vtl::test::expectErrors({
        {u"$v = 'x'; $v.frobnicate();", "2012101000: found unknown function 'frobnicate()' (source: "},
        {u"$v = array('frobnicate' => 1); $v.frobnicate();", "2012101000: found unknown function 'frobnicate()'"},
        {u"$v = 5; $r = $v();", "2014052801: function call for non-function"},
        {u"$set = 1; $set.resetStringSetCase(); $set.insert('x' 'y');",
         "98012903: misplaced or missing right parenthesis where token 'y' found for insert"},
        {u"$set = 1; $set.resetStringSetCase(); $set.insert($missing);", "2013101801: undefined variable '$missing'"},
        {u"$set = 1; $set.resetStringSetCase(); $w = 'x'; $set.insert($w 'y');",
         "98012903: misplaced or missing right parenthesis where token 'y' found for insert"},
    });
    Machine value;
    // $r holds 1 before the failing call, so the check after it shows that the failed assignment
    // has already cleared its target. The message marks the place where reading stopped with [[[
    // and ]]].
    ASSERT_EQ(value.run(u"$n = 5; $r = 1; $r = $n();"),
              "2014052801: function call for non-function (source: $n = 5; $r = 1; $r = $n( [[[ ) ]]] ;...)");
    EXPECT_EQ(value.var(u"r"), "undef");
}

} // namespace
