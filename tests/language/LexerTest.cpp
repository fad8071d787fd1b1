/*
 * Runs the two token readers, lexToken and lexProgramToken, over short program texts and holds
 * them to the same cuts, flags, cursor moves and error codes. The table-driven tests for tokens
 * and errors go through lexAll, which steps both readers in parallel until the token flagged last
 * or the first error. Literals and the single tests call the readers directly, because they look
 * at one read and at the state it leaves in the cursor, the flag word and the error store. The
 * last test looks up operator spellings in their table without lexing at all.
 */
#include "core/Memory.h"
#include "core/StrStoreEx.h"
#include "language/Lexer.h"
#include "language/QzProgramStore.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using vtl::ErrorStoreW;
using vtl::StrStoreW;
using vtl::test::u8;
namespace lexflag = vtl::lexflag;

namespace {

// The mode decides who owns a sign: with it "-5" is cut into "-" and "5", with mode 0 it stays one
// token.
constexpr uint32_t kProgram = vtl::QzProgramStore::kProgramMode;

// What lexAll collected: texts and flags run in parallel, one entry for each token read without
// error, and errorCode stays 0 unless a read failed.
struct Lexed {
    std::vector<std::string> texts;
    std::vector<uint32_t> flags;
    int32_t errorCode = 0;
    std::string errorText;
};

// Reads tokens until the last one (or an error), as the tokenizer does. The tokenizer's own
// reader runs beside it and must cut the same tokens, each text in a block of its exact size.
Lexed lexAll(std::u16string_view text, uint32_t mode)
{
    StrStoreW source(text);
    // Each reader has its own cursor, flag word and error store, so a slip in one cannot be hidden
    // by state the other has already put right.
    ErrorStoreW error, tokenError;
    uint32_t cursor = 0, flagWord = 0, tokenCursor = 0, tokenFlagWord = 0;
    Lexed out;
    // The guard ends the loop even if a reader stops moving its cursor; the token list then
    // differs from the expected one and the test fails instead of hanging.
    for (int guard = 0; guard < 1000; ++guard) {
        StrStoreW token;
        uint32_t flags = 0;
        int32_t start = -1, tokenStart = -1;
        const bool ok = vtl::lexToken(token, &flags, source, cursor, flagWord, error, mode, &start);
        const std::unique_ptr<vtl::ProgramToken> made =
            vtl::lexProgramToken(source, tokenCursor, tokenFlagWord, tokenError, mode, &tokenStart);
        // Both must agree on failure too, where lexProgramToken answers with null and lexToken
        // with false. The comparisons of the cursor, flag word, start and error code below
        // therefore run after failed reads as well.
        EXPECT_EQ(made != nullptr, ok);
        EXPECT_EQ(tokenCursor, cursor);
        EXPECT_EQ(tokenFlagWord, flagWord);
        EXPECT_EQ(tokenStart, start);
        EXPECT_EQ(tokenError.code(), error.code());
        if (made) {
            EXPECT_EQ(u8(made->text), u8(token));
            EXPECT_EQ(made->lexFlags, flags);
            // Exact blocks; an empty text takes none.
            EXPECT_EQ(made->text.capacity(), made->text.isEmpty() ? 0u : uint32_t(made->text.length()) + 1)
                << u8(made->text);
        }
        // A failed read adds no token, so texts ends with the last good one before the error. The
        // message kept is lexToken's; of the other reader only the code was compared.
        if (!ok) {
            out.errorCode = error.code();
            out.errorText = u8(*error.text());
            break;
        }
        // After a successful read the flags handed out and the caller's flag word hold the same
        // bits.
        EXPECT_EQ(flags, flagWord);
        out.texts.push_back(u8(token));
        out.flags.push_back(flags);
        if (flags & lexflag::kLast)
            break;
    }
    return out;
}

using Texts = std::vector<std::string>;

// A source, the mode it is read in and the texts expected from it. Spaces after a token are taken
// with it, so "x" followed by blanks is itself the last token, while a comment at the end leaves
// one more, empty token.
struct TokenCase {
    std::u16string source;
    uint32_t mode;
    Texts tokens; // the last token is always the one flagged as last
};

class LexerTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(LexerTokens, CutsTheTextIntoTokens)
{
    const TokenCase &c = GetParam();
    Lexed got = lexAll(c.source, c.mode);
    EXPECT_EQ(got.errorCode, 0) << got.errorText;
    EXPECT_EQ(got.texts, c.tokens) << u8(c.source);
    // Written as i + 1 < size because size() - 1 would wrap around to a huge index if no token had
    // been read.
    for (size_t i = 0; i + 1 < got.flags.size(); ++i)
        EXPECT_FALSE(got.flags[i] & lexflag::kLast) << "token " << i << " of " << u8(c.source);
}

// The longest spelling wins from left to right: "==>" gives "==" and ">", and "<=>" gives "<=" and
// ">". A number takes one exponent, so "1e5e6" splits into "1e5" and "e6", yet "1e", "0x" and
// "1.2.3" stay whole. In mode 0 a sign joins only a number right behind it, and "++" falls into
// two tokens.
INSTANTIATE_TEST_SUITE_P(
    Cases, LexerTokens,
    ::testing::Values(TokenCase{u"", kProgram, {""}}, TokenCase{u"a=b", kProgram, {"a", "=", "b"}},
                      TokenCase{u"a == b", kProgram, {"a", "==", "b"}}, TokenCase{u"a=>b", kProgram, {"a", "=>", "b"}},
                      TokenCase{u"$x++", kProgram, {"$", "x", "++"}}, TokenCase{u"-5", kProgram, {"-", "5"}},
                      TokenCase{u"-5", 0, {"-5"}}, TokenCase{u"+5.5e3x -y ++", 0, {"+5.5e3", "x", "-", "y", "+", "+"}},
                      TokenCase{u"$count #count", kProgram, {"$", "count", "#", "count"}},
                      TokenCase{u"1.5e-3 1.2.3 12abc", kProgram, {"1.5e-3", "1.2.3", "12", "abc"}},
                      TokenCase{u"1e 1e5e6 1E+2.5", kProgram, {"1e", "1e5", "e6", "1E+2.5"}},
                      TokenCase{u"0x1F 0x 0XfFg 0y", kProgram, {"0x1F", "0x", "0XfF", "g", "0", "y"}},
                      TokenCase{u".5 a.b .", kProgram, {".5", "a", ".", "b", "."}},
                      TokenCase{u"h\u00e9llo_1 _x9", kProgram, {"h\xc3\xa9llo_1", "_x9"}},
                      // Letters and digits beyond ASCII: U+00AA is a letter, U+0660 a digit.
                      TokenCase{u"\u00aa1 x\u0660y _\u00aa",
                                kProgram,
                                {"\xc2\xaa"
                                 "1",
                                 "x\xd9\xa0y", "_\xc2\xaa"}},
                      // Every operator spelling, each the longest form that the text continues with.
                      TokenCase{u"<<= << <= <> < === == => = >>= >> >= > !== != ! && &= & || |= | += ++ + -= -- -",
                                kProgram,
                                {"<<=", "<<", "<=", "<>", "<", "===", "==", "=>", "=",  ">>=", ">>", ">=", ">",  "!==",
                                 "!=",  "!",  "&&", "&=", "&", "||",  "|=", "|",  "+=", "++",  "+",  "-=", "--", "-"}},
                      TokenCase{u"%= % *= * ^= ^ / /= ==> <=> <<<",
                                kProgram,
                                {"%=", "%", "*=", "*", "^=", "^", "/", "/=", "==", ">", "<=", ">", "<<", "<"}},
                      TokenCase{
                          u"#$(),:;@[]{}", kProgram, {"#", "$", "(", ")", ",", ":", ";", "@", "[", "]", "{", "}"}},
                      TokenCase{u"a // note\nb", kProgram, {"a", "b"}},
                      TokenCase{u"a /* x\n y */ b /**/c", kProgram, {"a", "b", "c"}},
                      TokenCase{u"a // to the end", kProgram, {"a", ""}}, TokenCase{u"a /* x */", kProgram, {"a", ""}},
                      TokenCase{u"x\t\r\n ", kProgram, {"x"}}));

// The source includes its quotation marks, the text is the content after escapes. In the flags 0x1
// marks a quoted literal, 0x2 the last token and 0x4 double quotes, so a double-quoted text with
// nothing behind it has 0x7.
struct LiteralCase {
    std::u16string source;
    std::u16string text;
    uint32_t flags;
};

class LexerLiterals : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LexerLiterals, TakesTheContentWithItsEscapes)
{
    const LiteralCase &c = GetParam();
    StrStoreW source(c.source);
    ErrorStoreW error;
    uint32_t cursor = 0, flagWord = 0, flags = 0;
    StrStoreW token;
    ASSERT_TRUE(vtl::lexToken(token, &flags, source, cursor, flagWord, error, kProgram)) << u8(*error.text());
    EXPECT_EQ(u8(token), u8(c.text)) << u8(c.source);
    EXPECT_EQ(flags, c.flags) << u8(c.source);

    // Back to the start, so that the second reader takes the same literal rather than what follows
    // it.
    cursor = 0;
    const std::unique_ptr<vtl::ProgramToken> made =
        vtl::lexProgramToken(source, cursor, flagWord, error, kProgram, nullptr);
    ASSERT_NE(made, nullptr) << u8(*error.text());
    EXPECT_EQ(u8(made->text), u8(c.text)) << u8(c.source);
    EXPECT_EQ(made->lexFlags, c.flags) << u8(c.source);
    // The block is sized by the text after its escapes, not by the source: 'it\'s' takes seven
    // units in the program, but its four units of content need a capacity of 5 with the
    // terminator. An empty literal takes no block.
    EXPECT_EQ(made->text.capacity(), c.text.empty() ? 0u : c.text.size() + 1) << u8(c.source);
}

// Single quotes resolve only \' and \\, so \t and \" keep their backslash there. Double quotes
// resolve \", \', \\, \a, \b, \f, \n, \r and \t, and an unknown escape such as \q keeps both its
// units. A bare line break or the other kind of quotation mark is plain content.
INSTANTIATE_TEST_SUITE_P(
    Cases, LexerLiterals,
    ::testing::Values(LiteralCase{u"'it\\'s'", u"it's", 0x1 | 0x2}, LiteralCase{u"\"a\\tb\" x", u"a\tb", 0x1 | 0x4},
                      LiteralCase{u"'a\\tb'", u"a\\tb", 0x1 | 0x2}, LiteralCase{u"'a\\\\b'", u"a\\b", 0x3},
                      LiteralCase{u"\"\\\"\\'\\\\\\a\\b\\f\\n\\r\\t\"", u"\"'\\\a\b\f\n\r\t", 0x7},
                      LiteralCase{u"\"a\\qb\\\"\"", u"a\\qb\"", 0x7}, LiteralCase{u"'a\\\"b'", u"a\\\"b", 0x3},
                      LiteralCase{u"'line\r\nbreak'", u"line\r\nbreak", 0x3}, LiteralCase{u"\"a'b\"", u"a'b", 0x7},
                      LiteralCase{u"'' ", u"", 0x3}));

struct LexerErrorCase {
    std::u16string source;
    int32_t code;
    std::string text;
};

class LexerErrors : public ::testing::TestWithParam<LexerErrorCase> {};

// lexAll holds both readers to the same code on the way; the whole message is compared here.
TEST_P(LexerErrors, StopsAtTheFirstMalformedToken)
{
    const LexerErrorCase &c = GetParam();
    Lexed got = lexAll(c.source, kProgram);
    EXPECT_EQ(got.errorCode, c.code) << u8(c.source);
    EXPECT_EQ(got.errorText, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LexerErrors,
    ::testing::Values(
        LexerErrorCase{u"a /* open", 98081601, "cannot find the end of a comment; looking for '*/'"},
        LexerErrorCase{u"/*", 98081601, "cannot find the end of a comment; looking for '*/'"},
        LexerErrorCase{u"/*/", 98081601, "cannot find the end of a comment; looking for '*/'"},
        LexerErrorCase{u"x = 'abc", 98012904, "missing closing quotation mark for a string"},
        LexerErrorCase{u"\"ab\\", 98012904, "missing closing quotation mark for a string"},
        LexerErrorCase{u"\"ab\\\"", 98012904, "missing closing quotation mark for a string"},
        LexerErrorCase{u"if (a ? b)", 98012905, "cannot determine token type in source \"if (a  [[[ ? ]]]  b)\""},
        LexerErrorCase{u"a\\b", 98012905, "cannot determine token type in source \"a [[[ \\ ]]] b\""},
        LexerErrorCase{u"x ~", 98012905, "cannot determine token type in source \"x  [[[ ~ ]]] \""},
        LexerErrorCase{u"x\x0B", 98012905, "cannot determine token type in source \"x [[[  ]]] \""},
        LexerErrorCase{u"\u20ac", 98012905, "cannot determine token type in source \" [[[ \xe2\x82\xac ]]] \""}));

TEST(Lexer, MovesTheCursorPastTheTokenAndTheSpaceAfterIt)
{
    // By offsets: the comment fills 2 to 8, "abc" starts at 10, and the blanks behind it run to
    // 16, so the cursor lands on "def" at 17. The text ends at 20.
    StrStoreW source(u"  /* c */ abc  \t def");
    ErrorStoreW error;
    // The odd starting value shows that the flag word is overwritten and that old bits are not
    // kept.
    uint32_t cursor = 0, flagWord = 99;
    int32_t start = -1;
    StrStoreW token;
    ASSERT_TRUE(vtl::lexToken(token, nullptr, source, cursor, flagWord, error, kProgram, &start));
    EXPECT_EQ(u8(token), "abc");
    EXPECT_EQ(start, 10);
    EXPECT_EQ(cursor, 17u);
    EXPECT_EQ(flagWord, 0u);
    ASSERT_TRUE(vtl::lexToken(token, nullptr, source, cursor, flagWord, error, kProgram, &start));
    EXPECT_EQ(u8(token), "def");
    EXPECT_EQ(cursor, 20u);
    EXPECT_EQ(flagWord, uint32_t(lexflag::kLast));
    // At the end the empty token keeps the cursor on the terminator.
    ASSERT_TRUE(vtl::lexToken(token, nullptr, source, cursor, flagWord, error, kProgram, &start));
    EXPECT_EQ(u8(token), "");
    EXPECT_EQ(cursor, 20u);
}

// The cursor moves past "?" and the two spaces to 3, so a caller that goes on reads "x" next. The
// token keeps its old text here, unlike after an error that was recorded before the call.
TEST(Lexer, AfterAnErrorTheCursorHasPassedTheBadCharacterAndTheTextIsKept)
{
    StrStoreW source(u"?  x");
    ErrorStoreW error;
    uint32_t cursor = 0, flagWord = 0;
    StrStoreW token(u"kept");
    EXPECT_FALSE(vtl::lexToken(token, nullptr, source, cursor, flagWord, error, kProgram));
    EXPECT_EQ(cursor, 3u);
    EXPECT_EQ(u8(token), "kept");
}

TEST(Lexer, AnErrorAlreadyRecordedStopsReading)
{
    StrStoreW source(u"abc");
    ErrorStoreW error;
    // An earlier error makes both readers refuse at once: text and flags are cleared, the cursor
    // stays, and the first code is not replaced.
    error.set(7, u"earlier");
    uint32_t cursor = 0, flagWord = 5, flags = 5;
    StrStoreW token(u"old");
    EXPECT_FALSE(vtl::lexToken(token, &flags, source, cursor, flagWord, error, kProgram));
    EXPECT_EQ(u8(token), "");
    EXPECT_EQ(flags, 0u);
    EXPECT_EQ(flagWord, 0u);
    EXPECT_EQ(cursor, 0u);
    EXPECT_EQ(error.code(), 7);

    // Set again, since the first reader has cleared it and the second one's clearing would
    // otherwise not show.
    flagWord = 5;
    EXPECT_EQ(vtl::lexProgramToken(source, cursor, flagWord, error, kProgram, nullptr), nullptr);
    EXPECT_EQ(flagWord, 0u);
    EXPECT_EQ(cursor, 0u);
}

TEST(Lexer, ATextWithoutBlockGivesTheLastEmptyToken)
{
    // With capacity 0 the source has no block and data() is null, which the lexer must take as an
    // empty text rather than read a terminator from it.
    StrStoreW source(StrStoreW::Capacity{0});
    ASSERT_EQ(source.data(), nullptr);
    ErrorStoreW error;
    uint32_t cursor = 0, flagWord = 0, flags = 0;
    StrStoreW token(u"old");
    ASSERT_TRUE(vtl::lexToken(token, &flags, source, cursor, flagWord, error, kProgram));
    EXPECT_EQ(u8(token), "");
    EXPECT_EQ(flags, uint32_t(lexflag::kLast));
}

TEST(Lexer, ReadsALocatedStringAtItsCursorAndLeavesItsLocationAlone)
{
    // The message reader's use: no program mode, so a sign belongs to its number.
    vtl::StrStoreEx source{StrStoreW(u"{ en: 'x\\y' -2 }")};
    // The location is set only to show that reading changes neither it nor the flags that say it
    // is valid.
    source.setLocationAt(new vtl::LocationRecord(1, 4, 7), 0);
    ErrorStoreW error;
    std::vector<std::string> texts;
    std::vector<int32_t> marks;
    for (int guard = 0; guard < 10; ++guard) {
        StrStoreW token;
        ASSERT_TRUE(vtl::QzProgramStore::readToken(token, nullptr, source, error, 0));
        texts.push_back(u8(token));
        marks.push_back(source.mark);
        if (source.mark & lexflag::kLast)
            break;
    }
    EXPECT_EQ(texts, (Texts{"{", "en", ":", "x\\y", "-2", "}"}));
    // Each read leaves its flag word in source.mark: 1 for the quoted text, 2 for the closing
    // brace as the last token. The cursor, too, is the source's own and ends at its length, 16.
    EXPECT_EQ(marks, (std::vector<int32_t>{0, 0, 0, 1, 0, 2}));
    EXPECT_EQ(source.cursor, 16u);
    EXPECT_EQ(source.flags, vtl::StrStoreEx::kStartLocationValid);
    EXPECT_EQ(source.startLocation, vtl::LocationRecord(1, 4, 7));
}

TEST(Lexer, AFailureInsideIsRaisedWithTheLexersCode)
{
    StrStoreW source(std::u16string(100, u'w'));
    ErrorStoreW error;
    uint32_t cursor = 0, flagWord = 0;
    StrStoreW token(StrStoreW::Capacity{0});
    // Set up after the source and the token exist, so that the failure strikes inside lexToken.
    // The token starts without a block and must get one for the 100 units.
    vtl::mem::FailureScope failing(1);
    try {
        vtl::lexToken(token, nullptr, source, cursor, flagWord, error, kProgram);
        FAIL() << "no exception";
    } catch (const vtl::Exception &e) {
        // Such a failure comes as an exception with its own number and not as an entry in the
        // error store.
        EXPECT_EQ(u8(e.message()), "2011041183: StrStoreW::setStringAndStringLength()");
    }
}

} // namespace

namespace {

// Spellings sharing a first unit, the longest ones, and texts that only look like operators.
TEST(OperatorSpelling, FindsEachSpellingAndNothingElse)
{
    struct Case {
        const char16_t *text;
        int32_t kind; // 0: not an operator
    };
    namespace tk = vtl::tk;
    const Case cases[] = {
        {u"<", tk::kLess},
        {u"<=", tk::kLessOrEqual},
        {u"<<", tk::kShiftLeft},
        {u"<<=", tk::kShiftLeftAssign},
        {u"<>", tk::kNotEquals},
        {u"!", tk::kNot},
        {u"!=", tk::kNotEquals},
        {u"!==", tk::kNotIdentical},
        {u"===", tk::kIdentical},
        {u"=>", tk::kArrow},
        {u"$", tk::kSigil},
        {u"#", tk::kSigil},
        {u";", tk::kSemicolon},
        {u"]", tk::kRightBracket},
        {u"+=", tk::kPlusAssign},
        {u"", 0},
        {u"<<<", 0},
        {u"<<==", 0},
        {u"=<", 0},
        {u"a", 0},
        {u"_", 0},
        {u"if", 0},
        {u"1", 0},
        {u"\u00ab", 0},
        {u"!a", 0},
    };
    // The lookup takes the text as a whole: "<<<" finds nothing, although the lexer would cut it
    // into "<<" and "<".
    for (const Case &c : cases) {
        const vtl::OperatorSpelling *row = vtl::findOperatorSpelling(c.text);
        if (c.kind == 0) {
            EXPECT_EQ(row, nullptr) << u8(c.text);
        } else {
            ASSERT_NE(row, nullptr) << u8(c.text);
            EXPECT_EQ(row->kind, c.kind) << u8(c.text);
            // The kind alone cannot tell the rows apart: "<>" and "!=" share one kind, and so do
            // "$" and "#".
            EXPECT_EQ(row->text, std::u16string_view(c.text));
        }
    }
}

} // namespace
