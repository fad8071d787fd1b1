/*
 * Checks the built-ins that compare one subject with a list of candidates, and the
 * regular-expression ones. A matching call returns the position of the first candidate that fits,
 * counted from 1, or 0 when none does. Candidates are evaluated from left to right and skipped
 * once one has matched, so the tests place undefined variables behind a match to detect any
 * evaluation. Compiled patterns are kept by the interpreter, so one test runs a series of calls on
 * a single machine, where their order matters.
 */
#include "BuiltinTestUtil.h"

#include <gtest/gtest.h>

using vtl::test::Machine;
using vtl::test::u8;

namespace {

TEST(BuiltinMatching, FirstMatchGivesThePosition)
{
    // The first fit wins, not the longest: '!---x' gives 1 for '!--' although '!---' fits too. An
    // empty candidate fits, while a missing one gives 0. Numbers are compared as text, so 2.5
    // equals '2.500000' and not '2.5'. For matchRegEx() the options come before the subjects: 1
    // ignores case, 2 lets ^ match at line starts, and 4 lets the dot match a newline.
    vtl::test::expectValues({
        {u"beginsWithCase('!---x', '!--', '!---')", "1"},
        {u"beginsWithCase('abc', 'x', 'ab')", "2"},
        {u"beginsWithCase('ab', 'abc')", "0"},
        {u"beginsWithCase('abc', '')", "1"},
        {u"beginsWithCase('abc')", "0"},
        {u"beginsWithCase('ABC', 'ab')", "0"},
        {u"beginsWithNoCase('ABC', 'ab')", "1"},
        {u"endsWithCase('file.HTML', '.html')", "0"},
        {u"endsWithNoCase('file.HTML', '.html')", "1"},
        {u"endsWithCase('a', 'ba')", "0"},
        {u"endsWithCase('x.css', '.js', '.css')", "2"},
        {u"matchCase(5, '5')", "1"},
        {u"matchCase(2.5, '2.5')", "0"},
        {u"matchCase(2.5, '2.500000')", "1"},
        {u"matchCase('A', 'a')", "0"},
        {u"matchNoCase('A', 'a')", "1"},
        {u"matchCase('x')", "0"},
        {u"matchNumber(3, 1, 2, 3)", "3"},
        {u"matchNumber(3, 1, 2)", "0"},
        {u"matchNumber('3', 2 + 1)", "1"},
        {u"matchRegEx('^a.c$', 0, 'xyz', 'abc')", "2"},
        {u"matchRegEx('^A', 1, 'abc')", "1"},
        {u"matchRegEx('^A', 0, 'abc')", "0"},
        {u"matchRegEx('^b', 2, 'a\nb')", "1"},
        {u"matchRegEx('a.b', 4, 'a\nb')", "1"},
        {u"matchRegEx('a.b', 0, 'a\nb')", "0"},
        // A pattern that does not compile matches nothing and is no error.
        {u"matchRegEx('(', 0, 'abc')", "0"},
        // A pattern that begins with a literal but goes on is computed whole.
        {u"matchRegEx('^a' + '.c$', 0, 'xyz', 'abc')", "2"},
        {u"matchRegEx('^x' + '', 0, 'abc')", "0"},
        // Candidates may be computed.
        {u"beginsWithCase('abc', 'x' + 'y', 'a' + 'b')", "2"},
    });
}

TEST(BuiltinMatching, CandidatesAfterTheFirstMatchAreNotEvaluated)
{
    Machine m;
    ASSERT_EQ(m.run(u"$text = 'abc'; $p = 'a';"), "");
    // Evaluating $undefinedVariable would end the program with an error, so a plain result proves
    // that it was skipped. In the last case the call must still end at its own bracket for the
    // addition to give 1 + 10.
    vtl::test::expectValuesIn(m, {
                                     {u"beginsWithCase($text, $p, $undefinedVariable)", "1"},
                                     {u"matchCase($text, 'abc', $undefinedVariable, ')')", "1"},
                                     {u"matchNumber(1, 1, $undefinedVariable)", "1"},
                                     {u"matchRegEx('b', 0, $text, $undefinedVariable)", "1"},
                                     // A literal ")" among the skipped candidates is no bracket.
                                     {u"beginsWithCase($text, 'a', ')', '(') + 10", "11"},
                                 });
    // The counterpart: 'x' does not fit, so the next candidate is evaluated and its error appears.
    const std::string error = m.run(u"$r = beginsWithCase($text, 'x', $undefinedVariable);");
    EXPECT_TRUE(vtl::test::startsWith(error, "2013101801: undefined variable '$undefinedVariable'")) << error;
}

TEST(BuiltinMatching, OnePatternWithOtherOptionsOrSubjectsInOneInterpreter)
{
    // The interpreter keeps compiled patterns: a pattern met before must still honour the
    // options and the subject of each call.
    Machine m;
    ASSERT_EQ(m.run(u"$p = '^A';"), "");
    // The order is deliberate. '^A' runs with option 0, then 1, then 0 again, so a pattern kept
    // under its text alone would give a wrong answer in one of them. In the last case a nested
    // call with a broken pattern yields 0 while the outer call is still in progress; the joined
    // text still contains b, and the outer pattern must find it.
    vtl::test::expectValuesIn(m, {
                                     {u"matchRegEx($p, 0, 'abc')", "0"},
                                     {u"matchRegEx($p, 1, 'abc')", "1"},
                                     {u"matchRegEx($p, 0, 'abc', 'Abc')", "2"},
                                     {u"matchRegEx($p, 0, 'abc')", "0"},
                                     {u"matchRegEx('(', 0, 'abc')", "0"},
                                     // A pattern that begins with a literal but goes on is computed whole.
                                     {u"matchRegEx('^a' + '.c$', 0, 'xyz', 'abc')", "2"},
                                     {u"matchRegEx('^x' + '', 0, 'abc')", "0"},
                                     {u"matchRegEx('(', 0, '(')", "0"},
                                     {u"matchRegEx('b', 2, matchRegEx('(', 0, 'x') + 'b')", "1"},
                                 });
}

TEST(BuiltinMatching, ReplaceRegEx)
{
    // Every match is replaced, and the optional fourth argument 1 ignores case. A number is
    // handled as its text. Unlike matchRegEx(), where a pattern that does not compile just gives
    // 0, the same pattern stops the program here.
    vtl::test::expectValues({
        {u"replaceRegEx('a1b22', '[0-9]+', '#')", "\"a#b#\""},
        {u"replaceRegEx(12345, '3', '')", "\"1245\""},
        {u"replaceRegEx('ABC', 'b', 'x', 1)", "\"AxC\""},
        {u"replaceRegEx('ABC', 'b', 'x')", "\"ABC\""},
        {u"replaceRegEx('john smith', '(\\\\w+) (\\\\w+)', '$2 $1')", "\"smith john\""},
    });
    // An invalid pattern or replacement is an error of the program.
    vtl::test::expectErrors({
        {u"$r = replaceRegEx('abc', '(', 'x');",
         "2026121401: invalid regular expression for replaceRegEx() at offset 1: "},
        {u"$r = replaceRegEx('abc', 'b', '$9');", "2026121402: invalid replacement text for replaceRegEx(): "},
        {u"$r = matchRegEx('a' 0, 'a');",
         "98081402: misplaced or missing comma where token '0' found for matchRegEx()"},
    });
}

} // namespace
