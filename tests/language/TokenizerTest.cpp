/*
 * Feeds short source texts to the tokenizer and compares what comes out (tokens, links, errors,
 * function table, name numbers, operand classes) with values written out by hand. Three
 * table-driven suites pair a text with its expected dump or error; the plain tests cover what one
 * dump can't show, such as tokenizing twice with one store, borrowed error objects and the token
 * limit. Most tests get a fresh store from tokenized(), and those about reuse call tokenize() on a
 * store of their own. The expected texts follow the exact format of the dump helpers, so a change
 * there has to be carried into the tables.
 */
#include "TokenDump.h"

#include "core/StrStoreEx.h"
#include "language/QzProgramStore.h"
#include "language/SymbolValueStoreW.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using vtl::QzProgramStore;
using vtl::StrStoreEx;
using vtl::StrStoreW;
using vtl::test::dumpFunctions;
using vtl::test::dumpTokens;
using vtl::test::errorText;
using vtl::test::tokenized;
using vtl::test::u8;

namespace {

// The dump must match to the character. Link values in it are token positions counted from 0, so
// an extra token in a source shifts the links behind it: in "a.b();" the "(" is token 3 and its
// v=4 is the position of its ")".
struct SourceCase {
    std::u16string source;
    std::string tokens;
};

class TokenizedPrograms : public ::testing::TestWithParam<SourceCase> {};

TEST_P(TokenizedPrograms, GiveExactlyTheseTokens)
{
    const SourceCase &c = GetParam();
    auto store = tokenized(c.source);
    EXPECT_EQ(errorText(*store), "");
    EXPECT_EQ(dumpTokens(*store), c.tokens) << u8(c.source);
    // dumpTokens() walks the store by count alone and would not show entries left over at the end
    // of the token array, so the two lengths are compared separately.
    EXPECT_EQ(store->count, store->tokens->inarray);
}

// Several cases come in pairs that show when arguments are folded into the call. getValueInt(1, 2)
// is one token with ints=1:2, while getValueInt(1, $x) keeps its argument tokens and records only
// the leading ints=1. In the elseif chain "if (a) {} elseif (b) {} else {}" the last "}" is token
// 14, so both the elseif and the else carry v=14. Round and curly brackets are matched
// independently, which is why "( { ) }" is accepted with links 2 and 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenizedPrograms,
    ::testing::Values(
        SourceCase{u"", ""},
        // Numbers: no octal, hexadecimal cut at the 32-bit limit, floats read as far as they go.
        SourceCase{u"007 0x10 3e2 1.2.3 0.5 2.5 0x 0xFFFFFFFF 99999999999 00.5 0.5.1 0e1 .5 1e",
                   "007/32[v=7] 0x10/32[v=16] 3e2/24[num=300] 1.2.3/24[num=1.2] 0.5/24[num=0.5] 2.5/24[num=2.5] "
                   "0x/32[v=0] 0xFFFFFFFF/32[v=2147483647] 99999999999/32[v=2147483647] 00.5/24[num=0.5] "
                   "0.5.1/1 0e1/1 .5/24[num=0.5] 1e/24[num=1]"},
        SourceCase{u"true TRUE t True T f FALSE false $MSG_ERROR #TRUE $x MSGBOX_YESNOQUESTION SET_NOVALUEREQUIRED",
                   "true/32[v=1] TRUE/32[v=1] t/32[v=1] True/1 T/1 f/32[v=0] FALSE/32[v=0] false/32[v=0] "
                   "MSG_ERROR/32[v=16] TRUE/32[v=1] $/50 x/1 MSGBOX_YESNOQUESTION/32[v=128] "
                   "SET_NOVALUEREQUIRED/32[v=8]"},
        SourceCase{u"DocTypeFlags DoctypeFlags doctypeflags isInRange isInRangeEx getStringStartIndex stripos "
                   u"hasAttStartTag ShellExecute spellCheckOp VTLJOBSUBTYPE writeFile 'if' if",
                   "DocTypeFlags/10017 DoctypeFlags/10017 doctypeflags/1 isInRange/10084 isInRangeEx/10109 "
                   "getStringStartIndex/144 stripos/144 hasAttStartTag/10055 ShellExecute/53 spellCheckOp/10154 "
                   "VTLJOBSUBTYPE/10001 writeFile/160 \"if\"/45 if/96"},
        SourceCase{u"a.b(); a.b; x.toInt()",
                   "a/1 ./43 b/1[call] (/34[v=4,f=0x1] )/47 ;/49 a/1 ./42 b/1 ;/49 x/1 ./43 toInt/151[call] )/47"},
        SourceCase{u"a@b c:d @", "a/1 b/1 c/1 :/1 d/1"},
        // Negative constants fold after "(", "," and comparisons, never after "=" or a word.
        SourceCase{u"$x = -1; k(-1); a < -1; a - 1; (- 2.5); g(1, -TRUE); - 3",
                   "$/50 x/1 =/2 -/40[f=0x20] 1/32[v=1] ;/49 k/1[call] (/34[v=9,f=0x1] 1/32[v=-1] )/47 ;/49 "
                   "a/1 </36[f=0x24] 1/32[v=-1] ;/49 a/1 -/40[f=0x20] 1/32[v=1] ;/49 "
                   "(/34[v=22,f=0x1] -/40[f=0x20] 2.5/24[num=2.5] )/47 ;/49 "
                   "g/1[call] (/34[v=29,f=0x1] 1/32[v=1] ,/19 TRUE/32[v=-1] )/47 ;/49 -/40[f=0x20] 3/32[v=3]"},
        SourceCase{u"x = 'a' + 'b' + \"c\"; y = 'a' + $x; z = 1 + 2",
                   "x/1 =/2 \"abc\"/45 ;/49 y/1 =/2 \"a\"/45 +/44[f=0x20] $/51 x/1 ;/49 "
                   "z/1 =/2 1/32[v=1] +/44[f=0x20] 2/32[v=2]"},
        SourceCase{u"getValueInt(1, 2); getValueInt(1, $x); getValueInt(); setFlag(-3, TRUE) + 1",
                   "getValueInt/91[f=0x2,call,ints=1:2] ;/49 getValueInt/91[call,ints=1] (/34[v=6,f=0x1] $/51 x/1 "
                   ")/47 ;/49 getValueInt/91[call] (/34[v=10,f=0x1] )/47 ;/49 setFlag/136[f=0x2,call,ints=-3:1] "
                   "+/44[f=0x20] 1/32[v=1]"},
        SourceCase{u"hasAtt('href'); hasAtt($a); hasValue(\"x\"); hasValue('x', 1); getAttIndex",
                   "hasAtt/10054[f=0x12,call,sub=\"href\"/45] ;/49 hasAtt/10054[call] $/51 a/1 )/47 ;/49 "
                   "hasValue/93[f=0x12,call,sub=\"x\"/45] ;/49 hasValue/93[call] (/34[v=14,f=0x1] "
                   "\"x\"/45[f=0x40] ,/19 1/32[v=1] )/47 ;/49 getAttIndex/84"},
        SourceCase{u"Message(\"x\", 1); setToVar($v, 2); isSet ($a); toInt",
                   "Message/10018[call] \"x\"/45[f=0x40] ,/19 1/32[v=1] )/47 ;/49 setToVar/139[call] "
                   "(/34[v=11,f=0x1] v/1 ,/19 2/32[v=2] )/47 ;/49 isSet/107[call] $/51 a/1 )/47 ;/49 toInt/151"},
        SourceCase{u"if ($x == 'abc') {} while (a <> 'q' {}) b == 'z' ;",
                   "if/96[call] (/34[v=5,f=0x1] $/50 x/1 ==/21[f=0x34,sub=\"abc\"/45] )/47 {/33[v=7,f=0x1] "
                   "}/46 while/159[call] (/34[v=14,f=0x1] a/1 <>/31[f=0x34,sub=\"q\"/45] {/33[v=13,f=0x1] }/46 "
                   ")/47 b/1 ==/21[f=0x24] \"z\"/45 ;/49"},
        SourceCase{u"a <<= b >>= c << d ! e !== m === g != h <> i && j || k ^ l - n",
                   "a/1 <<=/4[f=0x4] b/1 >>=/6[f=0x4] c/1 <</15[f=0x24] d/1 !/23[f=0x8] e/1 !==/29[f=0x24] m/1 "
                   "===/28[f=0x20] g/1 !=/31[f=0x24] h/1 <>/31[f=0x24] i/1 &&/38[f=0x28] j/1 ||/39[f=0x28] k/1 "
                   "^/18[f=0x20] l/1 -/40[f=0x20] n/1"},
        SourceCase{u"if (a) {} elseif (b) {} else {}",
                   "if/96[call] (/34[v=3,f=0x1] a/1 )/47 {/33[v=5,f=0x1] }/46 elseif/75[v=14,f=0x1,call] "
                   "(/34[v=9,f=0x1] b/1 )/47 {/33[v=11,f=0x1] }/46 else/74[v=14,f=0x1] {/33[v=14,f=0x1] }/46"},
        // Only a chain with an elseif is linked; each elseif is linked once.
        SourceCase{u"if (a) {} else {} if (b) {} elseif (c) {} elseif (d) {}",
                   "if/96[call] (/34[v=3,f=0x1] a/1 )/47 {/33[v=5,f=0x1] }/46 else/74 {/33[v=8,f=0x1] }/46 "
                   "if/96[call] (/34[v=12,f=0x1] b/1 )/47 {/33[v=14,f=0x1] }/46 elseif/75[v=26,f=0x1,call] "
                   "(/34[v=18,f=0x1] c/1 )/47 {/33[v=20,f=0x1] }/46 elseif/75[v=26,f=0x1,call] "
                   "(/34[v=24,f=0x1] d/1 )/47 {/33[v=26,f=0x1] }/46"},
        // An elseif passed over by an earlier search reaches the same end through it.
        SourceCase{u"x elseif (a) elseif (b) {} else {}",
                   "x/1 elseif/75[v=13,f=0x1,call] (/34[v=4,f=0x1] a/1 )/47 elseif/75[v=13,f=0x1,call] "
                   "(/34[v=8,f=0x1] b/1 )/47 {/33[v=10,f=0x1] }/46 else/74[v=13,f=0x1] {/33[v=13,f=0x1] }/46"},
        SourceCase{u"$a = 1; $a = 1; $b.c = 2; $_d, #e; $9 = 1; $x++",
                   "$/50 a/1 =/2 1/32[v=1] ;/49 $/52 a/1 =/2 1/32[v=1] ;/49 $/50 b/1 ./42 c/1 =/2 2/32[v=2] ;/49 "
                   "$/51 _d/1 ,/19 #/51 e/1 ;/49 $/50 9/32[v=9] =/2 1/32[v=1] ;/49 $/50 x/1 ++/30"},
        SourceCase{u"( { ) }", "(/34[v=2,f=0x1] {/33[v=3,f=0x1] )/47 }/46"}));

// The count is what the store still holds after the failure. An error found while matching
// brackets or blocks keeps the tokens already read, such as 7 for "f(a, (b)". An error while
// reading a token leaves 0, even for "x = 'abc", where two whole tokens stand before the open
// quote.
struct FailingCase {
    std::u16string source;
    std::string error;
    int32_t count;
};

class FailingPrograms : public ::testing::TestWithParam<FailingCase> {};

TEST_P(FailingPrograms, RecordTheErrorWithTheOffendingToken)
{
    const FailingCase &c = GetParam();
    auto store = tokenized(c.source, QzProgramStore::kBuildFunctionTable);
    EXPECT_EQ(errorText(*store), c.error) << u8(c.source);
    EXPECT_EQ(store->count, c.count);
    // The table is asked for in every case here, so a null pointer shows that a failed program
    // gets none, not even a partial one.
    EXPECT_EQ(store->functions, nullptr);
}

// The message marks the offending token with [[[ ]]], and the cases fix which token that is. In
// "f(a, (b)" the ")" closes the inner "(", so the outer one is reported. "{ (" leaves both
// brackets open and reports the "{", whereas in "{ ( }" the "{" is closed and the "(" is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingPrograms,
    ::testing::Values(
        FailingCase{u"f(a, (b)",
                    "2011070301: mismatched parenthesis; found left parenthesis with no matching right parenthesis "
                    "(source: f [[[ ( ]]] a, (b)...)",
                    7},
        FailingCase{u"a )",
                    "2011070300: mismatched parenthesis; found right parenthesis with no matching left "
                    "parenthesis(s) (source: a  [[[ ) ]]] ...)",
                    2},
        FailingCase{u"{ a",
                    "2011062901: mismatched curly brackets; found left bracket(s) with no matching right bracket(s) "
                    "(source:  [[[ { ]]]  a...)",
                    2},
        FailingCase{u"x }",
                    "2011062900: mismatched curly brackets; found right bracket(s) with no matching left bracket(s) "
                    "(source: x  [[[ } ]]] ...)",
                    2},
        FailingCase{u"{ ( }",
                    "2011070301: mismatched parenthesis; found left parenthesis with no matching right parenthesis "
                    "(source: {  [[[ ( ]]]  }...)",
                    3},
        FailingCase{u"{ (",
                    "2011062901: mismatched curly brackets; found left bracket(s) with no matching right bracket(s) "
                    "(source:  [[[ { ]]]  (...)",
                    2},
        FailingCase{u"if (a) {} elseif (b) x;",
                    "2016092101: missing token or statement block after 'else' or 'elseif' "
                    "(source: if (a) {}  [[[ elseif ]]]  (b) x;...)",
                    12},
        FailingCase{u"if (a) {} elseif (b) {} else x;",
                    "2016092101: missing token or statement block after 'else' or 'elseif' "
                    "(source: if (a) {} elseif (b) {}  [[[ else ]]]  x;...)",
                    15},
        FailingCase{u"x = 'abc", "98012904: missing closing quotation mark for a string", 0},
        FailingCase{u"a ? b", "98012905: cannot determine token type in source \"a  [[[ ? ]]]  b\"", 0},
        FailingCase{u"a /* b", "98081601: cannot find the end of a comment; looking for '*/'", 0}));

TEST(Tokenize, BuildsTheFunctionTableOnlyWhenAsked)
{
    // The last h has no parameters and so its name is no call: its token has no name number, and it
    // is linked by its text.
    const char16_t *text = u"function h() {} function g($a) { return 1; } function h() {} function h {}";
    auto store = tokenized(text, QzProgramStore::kBuildFunctionTable);
    ASSERT_EQ(errorText(*store), "");
    // The number after "@" is the token following the name: the first h is token 1, so its entry
    // says 2, the "(". For the last h, token 24, it is the "{" at 25. The number after ">" is a
    // table position, not a token: the h entries chain from 0 to 2 to 3 and end with -1, while g
    // has no second entry and ends at once.
    EXPECT_EQ(dumpFunctions(*store), "h@2>2 g@8>-1 h@19>3 h@25>-1");
    EXPECT_EQ(store->tokenAt(24)->nameSlot, ProgramToken::kNoNameSlot);
    EXPECT_NE(store->tokenAt(18)->nameSlot, ProgramToken::kNoNameSlot);
    // The second argument is the table position where the search starts, and the result is the
    // first match at or after it. Starting at 1 therefore skips the h at 0 and finds the one at 2.
    // A start past the end finds nothing, a negative one searches from the beginning, and upper
    // and lower case differ.
    EXPECT_EQ(store->findFunction(u"h", 0), 0);
    EXPECT_EQ(store->findFunction(u"h", 1), 2);
    EXPECT_EQ(store->findFunction(u"h", 3), 3);
    EXPECT_EQ(store->findFunction(u"h", 4), -1);
    EXPECT_EQ(store->findFunction(u"H", 0), -1);
    EXPECT_EQ(store->findFunction(u"g", -5), 1);
    // By the number of the name a call's token carries, the same answers.
    const auto number = [](std::u16string_view name) { return vtl::SymbolValueStoreW::nameIdOf(name); };
    EXPECT_EQ(store->findFunction(u"h", 0, number(u"h")), 0);
    EXPECT_EQ(store->findFunction(u"g", 0, number(u"g")), 1);
    EXPECT_EQ(store->findFunction(u"H", 0, number(u"H")), -1);
    EXPECT_EQ(store->findFunction(u"h", 1, number(u"h")), 2);
    EXPECT_EQ(dumpFunctions(*tokenized(text)), "<none>");
    // Tokenized again, the store finds the functions of its new text only.
    StrStoreEx again{StrStoreW(u"function k() {} function h() {}")};
    store->tokenize(again, QzProgramStore::kBuildFunctionTable);
    EXPECT_EQ(store->findFunction(u"h", 0), 1);
    EXPECT_EQ(store->findFunction(u"g", 0), -1);
    EXPECT_EQ(store->findFunction(u"h", 0, number(u"h")), 1);
    // The number of g was good for a hit in the first text, so this shows that a lookup by number
    // also answers from the new table alone.
    EXPECT_EQ(store->findFunction(u"g", 0, number(u"g")), -1);
    StrStoreEx none{StrStoreW(u"function k() {}")};
    store->tokenize(none, 0);
    // Without the flag there is no table, and the lookup has to answer -1 rather than fall back on
    // the table of the text before.
    EXPECT_EQ(store->findFunction(u"k", 0), -1);
    // A quoted "function" or one at the very end defines nothing.
    EXPECT_EQ(dumpFunctions(*tokenized(u"'function' x; function", QzProgramStore::kBuildFunctionTable)), "");
}

TEST(Tokenize, TokensKnowWhereTheyStandInTheSource)
{
    auto store = tokenized(u"a /* note */ b\n  'q' // end\n\"r\"");
    ASSERT_EQ(store->count, 4);
    // Offsets count characters of the whole text, comments and line ends included, and a quoted
    // token starts at its opening quote. The comment fills 2 to 11, which puts b at 13; after the
    // line end and two spaces the quote of 'q' stands at 17, not the q at 18.
    const int32_t offsets[] = {0, 13, 17, 28};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(store->tokenAt(i)->sourceOffset, offsets[i]) << i;
    // A literal has 0 as its firstChar, so a check of that field can't take 'q' for a word
    // starting with q. The letter itself is found in rawFirstChar.
    EXPECT_EQ(store->tokenAt(2)->firstChar, 0);
    EXPECT_EQ(store->tokenAt(2)->rawFirstChar, u'q');
    // The flags are compared as a whole, so an additional one would fail too. kLast is set because
    // nothing follows the closing quote.
    EXPECT_EQ(store->tokenAt(3)->lexFlags, vtl::lexflag::kQuoted | vtl::lexflag::kDoubleQuoted | vtl::lexflag::kLast);
    // The store keeps its own copy of the text.
    EXPECT_EQ(u8(*store->source), "a /* note */ b\n  'q' // end\n\"r\"");
}

TEST(Tokenize, NamesOfVariablesAndCalledFunctionsCarryTheirNumberOtherTokensNone)
{
    auto store = tokenized(u"$count = $n + 'count'; check();");
    ASSERT_EQ(store->count, 12);
    // Names are looked up by text, so the loop below needs no token positions. Of the 12 tokens
    // only count (1), n (4) and check (8) should carry a number; the literal at 6 has the text of
    // a name and is ruled out by isQuoted().
    const std::set<std::string> named = {"count", "n", "check"};
    for (int32_t i = 0; i < store->count; ++i) {
        const vtl::ProgramToken &t = *store->tokenAt(i);
        const std::string text = u8(t.text.view());
        // The quoted 'count' names nothing, though its text is a variable's name.
        const bool expectNumber = named.count(text) && !t.isQuoted();
        EXPECT_EQ(t.nameSlot,
                  expectNumber ? vtl::SymbolValueStoreW::nameIdOf(t.text.view()) : vtl::ProgramToken::kNoNameSlot)
            << i << " " << text;
        // The comparison above would also pass if nameIdOf() and the token both gave the "no name"
        // value, so the number itself is checked as well.
        if (expectNumber) {
            EXPECT_TRUE(vtl::SymbolValueStoreW::isNameId(t.nameSlot)) << text;
        }
    }
    // Another program gets the same number for the same name, a different one for another.
    auto other = tokenized(u"$n = 1; $other = 2;");
    // Token 1 of the second program and token 4 of the first are both n. Equal numbers across two
    // separate stores show that numbering does not start anew with each program.
    EXPECT_EQ(other->tokenAt(1)->nameSlot, store->tokenAt(4)->nameSlot);
    EXPECT_NE(other->tokenAt(6)->nameSlot, store->tokenAt(4)->nameSlot);
    // A copied token keeps its number.
    vtl::ProgramToken copy;
    copy.copyFrom(*store->tokenAt(1));
    EXPECT_EQ(copy.nameSlot, store->tokenAt(1)->nameSlot);
}

TEST(Tokenize, ReadsFromTheStartAndLeavesTheSourceCursorAtTheEnd)
{
    StrStoreEx source{StrStoreW(u"x y  ")};
    // A cursor that was honoured would start at y and lose the x. The end position 5 is the full
    // length of the text, so the two trailing spaces are consumed as well.
    source.cursor = 2;
    QzProgramStore store;
    store.tokenize(source, 0);
    EXPECT_EQ(dumpTokens(store), "x/1 y/1");
    EXPECT_EQ(source.cursor, 5u);
    EXPECT_EQ(source.mark, int32_t(vtl::lexflag::kLast));
}

TEST(Tokenize, AnEmptyTextOrATextWithoutBlockGivesAnEmptyProgram)
{
    StrStoreEx empty;
    ASSERT_NE(empty.data(), nullptr);
    QzProgramStore store;
    store.tokenize(empty, QzProgramStore::kBuildFunctionTable);
    EXPECT_EQ(store.count, 0);
    EXPECT_FALSE(store.hasError());
    ASSERT_NE(store.source, nullptr);
    EXPECT_EQ(dumpFunctions(store), "");

    // With a capacity of 0 there is no buffer at all and data() is null. The store then keeps no
    // source, though it still has an error object that can be asked for errors.
    StrStoreEx none{StrStoreW(StrStoreW::Capacity{0})};
    ASSERT_EQ(none.data(), nullptr);
    store.tokenize(none, QzProgramStore::kBuildFunctionTable);
    EXPECT_EQ(store.count, 0);
    EXPECT_FALSE(store.hasError());
    ASSERT_NE(store.error, nullptr);
    // The same store held a source copy from the empty text before, so null also shows that the
    // earlier copy is gone.
    EXPECT_EQ(store.source, nullptr);
}

TEST(Tokenize, AgainDiscardsThePreviousProgramAndItsError)
{
    QzProgramStore store;
    StrStoreEx first{StrStoreW(u"function a() {}")};
    store.tokenize(first, QzProgramStore::kBuildFunctionTable);
    ASSERT_NE(store.functions, nullptr);
    StrStoreEx broken{StrStoreW(u"(")};
    store.tokenize(broken, 0);
    EXPECT_EQ(store.error->code(), 2011070301);
    EXPECT_EQ(store.functions, nullptr);
    // Kept to compare with the pointer after the next run: the error is cleared inside the same
    // object, so a pointer taken from the store remains usable across calls of tokenize().
    vtl::ErrorStoreW *errorObject = store.error;
    StrStoreEx good{StrStoreW(u"b")};
    store.tokenize(good, 0);
    EXPECT_FALSE(store.hasError());
    EXPECT_EQ(store.error, errorObject);
    EXPECT_EQ(dumpTokens(store), "b/1");
    EXPECT_EQ(u8(*store.source), "b");
}

TEST(Tokenize, UsesAnErrorObjectItIsGiven)
{
    // Declared before the store and therefore destroyed after it. The store merely borrows this
    // object, as the missing kOwnsError bit below confirms, so the object has to live at least as
    // long as the store uses it.
    vtl::ErrorStoreW shared;
    QzProgramStore store;
    store.setErrorObject(&shared);
    StrStoreEx text{StrStoreW(u"}")};
    store.tokenize(text, 0);
    EXPECT_EQ(shared.code(), 2011062900);
    EXPECT_EQ(store.ownership & QzProgramStore::kOwnsError, 0u);
}

TEST(Tokenize, LinksALongRunOfElseifsInOnePass)
{
    // The x is token 0, the elseifs are 1 to kRun, and the block adds "{" at kRun + 1 and "}" at
    // kRun + 2, where each elseif must point. Nothing here measures time: a search started anew
    // from each elseif would take about 50000 * 50000 / 2 = 1.25 billion steps and show up as a
    // very slow test.
    constexpr int32_t kRun = 50000;
    std::u16string text = u"x";
    for (int32_t i = 0; i < kRun; ++i)
        text += u" elseif";
    text += u" {}";
    auto store = tokenized(text);
    ASSERT_EQ(errorText(*store), "");
    ASSERT_EQ(store->count, kRun + 3);
    for (int32_t i = 1; i <= kRun; ++i)
        ASSERT_EQ(store->tokenAt(i)->value, kRun + 2) << i;
}

TEST(Tokenize, StopsAtTheTokenLimit)
{
    std::u16string text;
    text.reserve(size_t(QzProgramStore::kMaxTokens) + 2);
    // The limit counts tokens as they are read, before "@" is dropped, so this text fails although
    // it would leave nothing in the program. After the failure both the count and the token array
    // are empty.
    text.assign(size_t(QzProgramStore::kMaxTokens) + 1, u'@');
    auto store = tokenized(text);
    EXPECT_EQ(store->error->code(), QzProgramStore::kTooManyTokensCode);
    EXPECT_EQ(store->count, 0);
    EXPECT_EQ(store->tokens->inarray, 0);
    // One token fewer is a program (of nothing, every "@" being dropped).
    text.pop_back();
    store = tokenized(text);
    EXPECT_FALSE(store->hasError());
    EXPECT_EQ(store->count, 0);
}

// Each token's operand class as a letter (- by kind, i integer, s string, r simple read,
// c compared to a constant, b built-in, g that comparison in parentheses), then "." when the
// token after it can not go on with a value.
std::string dumpOperands(const QzProgramStore &store)
{
    std::string out;
    for (int32_t i = 0; i < store.count; ++i) {
        const vtl::ProgramToken &t = *store.tokenAt(i);
        // The operand class is used directly as an index, so its values must stay within 0 to 6
        // and in the order of these letters; class 2, for example, prints as s. A new class needs
        // its own letter here.
        out += (i ? " " : "") + u8(t.text) + "/" + "-isrcbg"[t.operand] + (t.nextEnds ? "." : "");
    }
    return out;
}

// Unlike dumpTokens(), this dump shows a literal without quotes, so 'a' appears as a/s and is told
// from a word by its class letter.
struct OperandCase {
    std::u16string source;
    std::string operands;
};

class OperandClasses : public ::testing::TestWithParam<OperandCase> {};

TEST_P(OperandClasses, AreDecidedFromTheTokenAndThoseAfterIt)
{
    const OperandCase &c = GetParam();
    auto store = tokenized(c.source);
    ASSERT_EQ(errorText(*store), "");
    EXPECT_EQ(dumpOperands(*store), c.operands) << u8(c.source);
    // A copy keeps them.
    for (int32_t i = 0; i < store->count; ++i) {
        // Both fields are worked out from neighbouring tokens, which a lone copy doesn't have, so
        // copyFrom() has to carry them over.
        vtl::ProgramToken copy;
        copy.copyFrom(*store->tokenAt(i));
        EXPECT_EQ(copy.operand, store->tokenAt(i)->operand);
        EXPECT_EQ(copy.nextEnds, store->tokenAt(i)->nextEnds);
    }
}

// In "$x = 1 + 2;" the 1 has no dot because "+" continues the expression, while the 2 has one
// because ";" ends it. In "if ($v == 'a') {" the literal is no token of its own, since "==" took
// it; that makes "$" a c and the "(" a g. In "g($v == 'a', $w)" a comma follows, the literal stays
// a token (a/s.) and both "$" and "(" go by kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, OperandClasses,
    ::testing::Values(
        // A literal before an operator or a call does not end its expression.
        OperandCase{u"$x = 1 + 2;", "$/-. x/-. =/-. 1/i +/-. 2/i. ;/-."},
        OperandCase{u"g('a'.toUpper(), 'b')", "g/- (/-. a/s ./-. toUpper/b. )/-. ,/-. b/s. )/-."},
        // The comparison is read in place only where the operator took its literal: before ")" or "{".
        OperandCase{u"if ($v == 'a') { return 5; }", "if/b (/g. $/c. v/- ==/-. )/-. {/-. return/-. 5/i. ;/-. }/-."},
        // Only the "(" right before the comparison, and only when its ")" follows it.
        OperandCase{u"(($v != 'a')) + 1", "(/- (/g. $/c. v/- !=/-. )/-. )/- +/-. 1/i."},
        OperandCase{u"($v == 'a') { }", "(/g. $/c. v/- ==/-. )/-. {/-. }/-."},
        OperandCase{u"($v == 'a' { })", "(/-. $/c. v/- ==/-. {/-. }/-. )/-."},
        OperandCase{u"$v == 'a' { }", "$/c. v/- ==/-. {/-. }/-."},
        OperandCase{u"g($v == 'a', $w)", "g/- (/-. $/-. v/- ==/-. a/s. ,/-. $/r. w/-. )/-."},
        OperandCase{u"$v != 'a' && 1", "$/-. v/- !=/-. a/s &&/-. 1/i."},
        // Built-ins, folded arguments or not; a word that is no built-in goes by its kind.
        OperandCase{u"getValueInt(22) & 4; isAccEnabled; foo();",
                    "getValueInt/b &/-. 4/i. ;/-. isAccEnabled/b. ;/-. foo/- (/-. )/-. ;/-."}));

} // namespace
