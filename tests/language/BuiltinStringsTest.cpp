/*
 * Checks the string built-ins: comparing, searching, cutting, trimming, replacing, forming plurals
 * and splitting lists. Most tests evaluate script expressions and compare rendered values; numbers
 * given where text is expected are used as their text. Splitting is also tested by a direct C++
 * call, because repeated keys are reported only into an error object that the caller supplies. The
 * last test fixes the wording of syntax errors, which name the built-in concerned.
 */
#include "BuiltinTestUtil.h"

#include "core/ErrorStoreW.h"
#include "language/LanguageBuiltins.h"
#include "language/VariableArray.h"
#include "language/VariableStore.h"

#include <gtest/gtest.h>

using vtl::test::Machine;
using vtl::test::u8;

namespace {

TEST(BuiltinStrings, ComparisonAndSearch)
{
    // A comparison returns the difference of the first two character codes that differ, and a
    // missing character counts as 0: 'ab' against 'abc' gives 0 - 99. With case ignored, '_' and
    // 'A' give 95 - 65 = 30; lower-casing would give -2 instead. Positions count from 0, and -1
    // means not found, which includes an empty search text. strlen(2.5) is 8 because the text is
    // "2.500000".
    vtl::test::expectValues({
        {u"strcmp('abc', 'abd')", "-1"},
        {u"strcmp('b', 'a')", "1"},
        {u"strcmp('ab', 'abc')", "-99"},
        {u"stricmp('ABC', 'abc')", "0"},
        // Both sides upper-cased: "_" sorts after "A".
        {u"stricmp('_', 'a')", "30"},
        {u"strncmp('abcX', 'abcY', 3)", "0"},
        {u"strncmp('abcX', 'abcY', 4)", "-1"},
        {u"strnicmp('ABCx', 'abcY', 3)", "0"},
        {u"strncmp('a', 'b', 0)", "0"},
        {u"strcmp(5, '5')", "0"},
        {u"strpos('hello', 'l')", "2"},
        {u"strpos('hello', '')", "-1"},
        {u"strpos('', 'a')", "-1"},
        {u"strpos('hello', 'L')", "-1"},
        {u"stripos('Hello', 'hELL')", "0"},
        {u"getStringStartIndex('Hello', 'LO')", "3"},
        {u"strpos(12345, 34)", "2"},
        {u"strlen(2.5)", "8"},
        {u"strlen('')", "0"},
        {u"strlen(123)", "3"},
        {u"strlen(array(1, 2))", "0"},
    });
}

TEST(BuiltinStrings, Substrings)
{
    // A negative start still uses up length: from -2 with length 3 only index 0 lies inside the
    // text, which gives "a". A length of -1 means up to the end. getStringBetween() gives an empty
    // string when a delimiter is missing or empty, so that result cannot be told from empty
    // content as in '[]'.
    vtl::test::expectValues({
        {u"getMidString('abcdef', 2, 3)", "\"cde\""},
        {u"getMidString('abcdef', -2, 3)", "\"a\""},
        {u"getMidString('abcdef', 4, -1)", "\"ef\""},
        {u"getMidString('abcdef', 6, 1)", "\"\""},
        {u"getMidString('abcdef', -10, 3)", "\"\""},
        {u"getMidString('abcdef', 0, 0)", "\"\""},
        {u"getStringBetween('a[b]c[d]', '[', ']')", "\"b\""},
        {u"getStringBetween('a[B]', '[', ']', 1)", "\"B\""},
        {u"getStringBetween('xSTARTmidEND', 'start', 'end', 1)", "\"mid\""},
        {u"getStringBetween('xSTARTmidEND', 'start', 'end')", "\"\""},
        {u"getStringBetween('a[b', '[', ']')", "\"\""},
        {u"getStringBetween('[]', '[', ']')", "\"\""},
        {u"getStringBetween('a[b]', '', ']')", "\"\""},
    });
}

TEST(BuiltinStrings, TrimmingAndCase)
{
    Machine m;
    // A C++ hex escape takes in all hex digits that follow it, so \x0b must stay followed by a
    // character that is none, such as the space or quote here.
    ASSERT_EQ(m.run(u"$vt = '\x0b x \x0b'; $nested = array(' a ', array('\tb\n', 5));"), "");
    // Arrays are trimmed at every depth and keep their other elements, so 5 stays a number.
    // ltrim() removes the tab at the start of the inner text and leaves the line break at its
    // end...
    vtl::test::expectValuesIn(m, {
                                     {u"trim(' \t x \r\n')", "\"x\""},
                                     {u"ltrim('  x  ')", "\"x  \""},
                                     {u"rtrim('  x  ')", "\"  x\""},
                                     // A vertical tab is no HTML white space.
                                     {u"trim($vt)", "\"\x0b x \x0b\""},
                                     {u"trim($nested)", "[\"a\",[\"b\",5]]"},
                                     {u"ltrim($nested)", "[\" a \",[\"\tb\n\",5]]"},
                                     {u"trim(5)", "5"},
                                     {u"toUpper('abc\u00e9')", "\"ABC\u00c9\""},
                                     {u"toLower('ABC')", "\"abc\""},
                                     {u"toLower(5)", "5"},
                                 });
}

TEST(BuiltinStrings, ReplacementAndPlurals)
{
    // Matches are taken from the left without overlap, so 'aaa' becomes "ba", and an empty search
    // text changes nothing. pluralize() treats 0 as plural. Its third argument picks the ending:
    // by default s, or es after an s; with 1 y or ies; with 5 the word stays as it is.
    vtl::test::expectValues({
        {u"replaceStringCase('aaa', 'aa', 'b')", "\"ba\""},
        {u"replaceStringNoCase('AbcABC', 'abc', 'x')", "\"xx\""},
        {u"replaceStringCase('AbcABC', 'abc', 'x')", "\"AbcABC\""},
        {u"replaceStringCase('a-b-c', '-', '')", "\"abc\""},
        {u"replaceStringCase('abc', '', 'x')", "\"abc\""},
        {u"replaceStringCase(123, 2, 'two')", "\"1two3\""},
        {u"pluralize('class', 2)", "\"classes\""},
        {u"pluralize('file', 1)", "\"file\""},
        {u"pluralize('file', 0)", "\"files\""},
        {u"pluralize('', 3)", "\"s\""},
        {u"pluralize('entr', 2, 1)", "\"entries\""},
        {u"pluralize('entr', 1, 1)", "\"entry\""},
        {u"pluralize('x', 2, 5)", "\"x\""},
    });
}

TEST(BuiltinStrings, Dissect)
{
    // Kind 1 splits at & and then at the first =, so 'a=1=2' has the key a. A part without = gets
    // an undefined value, but 'b=' gets an empty string. A leading = does not split, and the last
    // of several equal keys wins. Kinds 4 and 6 trim the whole part but keep blanks beside the =,
    // hence the key "a " with a blank. Kind 7 needs its separator as a string: the number 1 gives
    // an empty array.
    vtl::test::expectValues({
        {u"dissect(1, 'a=1&&b=&c')", "[a=\"1\",b=\"\",c=undef]"},
        {u"dissect(1, '=x&a=1=2&a=3')", "[=x=undef,a=\"3\"]"},
        {u"dissect(2, 'a  b')", "[\"a\",\"b\"]"},
        {u"dissect(2, '')", "[]"},
        {u"dissect(3, 'a,,b')", "[\"a\",\"\",\"b\"]"},
        {u"dissect(3, '')", "[\"\"]"},
        {u"dissect(4, ' a = 1 , b=2')", "[a =\" 1\",b=\"2\"]"},
        {u"dissect(5, 'x=1; ;y')", "[x=\"1\",y=undef]"},
        {u"dissect(6, ' k = v ')", "[k =\" v\"]"},
        {u"dissect(6, '')", "[]"},
        {u"dissect(7, 'a|b')", "[]"},
        {u"dissect(7, 'a|b', '|')", "[\"a\",\"b\"]"},
        {u"dissect(7, 'a||b', '|', 99)", "[\"a\",\"\",\"b\"]"},
        {u"dissect(7, 'a1b', 1)", "[]"},
        {u"dissect(9, 'x')", "[]"},
    });
}

TEST(BuiltinStrings, RepeatedKeysAreReportedWithAnErrorObject)
{
    // The flag changes only the wording of the reports, not the list that is built.
    for (const uint32_t flags : {1u, 0u}) {
        vtl::VariableStore list;
        vtl::ErrorStoreW error;
        // Each repeat after the first use is reported, so three b's give two reports. The list
        // still ends with two elements, and a holds the later value "2".
        vtl::splitListAndCheckDuplicates(list, 4, 0, vtl::StrStoreW(u"a=1,a=2,b,b,b"), &error, flags);
        ASSERT_TRUE(list.isArray());
        EXPECT_EQ(list.array()->count(), 2u);
        int32_t index = -1;
        ASSERT_TRUE(list.array()->findKey(u"a", 0, index));
        EXPECT_EQ(index, 0);
        EXPECT_EQ(vtl::test::u8(list.getArrayItem(index)->slot()), "2");
        EXPECT_EQ(error.code(), vtl::ErrorStoreW::kTextOnlyCode);
        // The text is held by pointer and dereferenced next, so a null must stop the test here.
        ASSERT_NE(error.text(), nullptr);
        EXPECT_EQ(vtl::test::u8(*error.text()),
                  flags ? "the \"a\" property was used more than once; the \"b\" property was used more than once; "
                          "the \"b\" property was used more than once"
                        : "\"a\" used more than once; \"b\" used more than once; \"b\" used more than once");
    }
    // Plain lists are never checked.
    vtl::VariableStore plain;
    vtl::ErrorStoreW none;
    vtl::splitListAndCheckDuplicates(plain, 2, 0, vtl::StrStoreW(u"a a"), &none, 1);
    EXPECT_FALSE(none.hasError());
    // Without keys nothing is merged: both equal elements stay in the list.
    EXPECT_EQ(plain.array()->count(), 2u);
}

TEST(BuiltinStrings, SyntaxErrorsNameTheBuiltIn)
{
    // strcmp() is reported as str[ni]cmp(), not under its own name, so this text has to change if
    // the message is ever made specific.
    vtl::test::expectErrors({
        {u"$r = strcmp('a' 'b');", "98081402: misplaced or missing comma where token 'b' found for str[ni]cmp()"},
        {u"$r = strlen 'a';", "98012902: misplaced or missing left parenthesis where token 'a' found for strlen()"},
        {u"$r = getMidString('abc', 1, 1 2);", "98012903: misplaced or missing right parenthesis where token '2' "
                                               "found for getMidString()"},
        {u"$r = dissect(1 'a');", "98081402: misplaced or missing comma where token 'a' found for dissect()"},
    });
}

} // namespace
