/*
 * Exercises the token store vtl::QzProgramStore: reading, accepting and expecting tokens, skipping
 * statements and blocks, quoting source in error messages, and owning or sharing its parts; a last
 * test covers the deep copy of ProgramToken. A test gets a store from tokenized() or, for
 * malformed input, from handBuilt(), sets the cursor, calls an operation and compares the result,
 * the cursor and the rendered error. Cursor and error persist between calls, so the order of lines
 * within a test matters. A recorded error is reset with error->set(0, u"") before the next failure
 * is provoked on the same store.
 */
#include "TokenDump.h"

#include "language/QzProgramStore.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

using vtl::ErrorStoreW;
using vtl::ProgramToken;
using vtl::QzProgramStore;
using vtl::StrStoreW;
using vtl::test::errorText;
using vtl::test::tokenized;
using vtl::test::u8;
namespace tk = vtl::tk;

namespace {

// A token of a hand-built store; a null text leaves the slot empty.
struct Piece {
    const char16_t *text;
    int32_t kind;
    // Sets the kQuoted flag and puts quotes around the literal in the source; the token's text
    // stays without them.
    bool quoted = false;
};

// Stores whose tokens tokenize would refuse (unmatched brackets, empty slots). The source is
// the pieces joined by spaces, literals in single quotes.
std::unique_ptr<QzProgramStore> handBuilt(std::initializer_list<Piece> pieces)
{
    auto store = std::make_unique<QzProgramStore>();
    store->setOwnErrorObject();
    store->tokens = new vtl::PointerArrayManagerT<ProgramToken>;
    // The bit makes the store responsible for the array allocated above, so it is freed with the
    // store.
    store->ownership |= QzProgramStore::kOwnsTokens;
    std::u16string source;
    for (const Piece &p : pieces) {
        if (!p.text) {
            // An empty slot takes up an index but adds nothing to the source, not even a space.
            store->tokens->append(nullptr);
            continue;
        }
        if (!source.empty())
            source += u' ';
        auto *t = new ProgramToken;
        // Taken after the separating space and before the text, so it points at the piece itself,
        // or at the opening quote of a literal. For a, quoted }, d the source is a '}' d and the
        // offsets are 0, 2 and 6.
        t->sourceOffset = static_cast<int32_t>(source.size());
        t->text = p.text;
        t->kind = p.kind;
        if (p.quoted) {
            t->lexFlags = vtl::lexflag::kQuoted;
            source += u"'" + std::u16string(p.text) + u"'";
        } else {
            source += p.text;
        }
        store->tokens->append(t);
    }
    store->count = store->tokens->inarray;
    store->source = new StrStoreW(source);
    store->ownership |= QzProgramStore::kOwnsSource;
    return store;
}

std::string text(const ProgramToken *t)
{
    return t ? u8(t->text) : "<none>";
}

TEST(QzProgramStore, ReadsTokensInOrderAndRecordsReadingPastTheEnd)
{
    auto store = tokenized(u"a b");
    // At the start there is nothing to give back: the unsigned cursor has to stay 0 and not wrap
    // round.
    store->ungetToken();
    EXPECT_EQ(store->cursor, 0u);
    EXPECT_EQ(text(store->getNextToken()), "a");
    EXPECT_EQ(text(store->getNextToken()), "b");
    EXPECT_FALSE(store->hasError());
    EXPECT_EQ(store->getNextToken(), nullptr);
    EXPECT_EQ(store->cursor, 2u);
    EXPECT_EQ(errorText(*store), "2011062800: no more program tokens");
    // The failed read left the cursor at 2, so one step back lands on b and not on the end.
    store->ungetToken();
    EXPECT_EQ(text(store->getNextToken()), "b");
}

TEST(QzProgramStore, AcceptsOnlyTheTokenAsked)
{
    auto store = tokenized(u"( a , + ) b");
    // Tokens are numbered from 0, so this is a. A refusal must leave the cursor where it is, so
    // that the caller can try something else.
    store->cursor = 1;
    EXPECT_FALSE(store->acceptComma());
    EXPECT_FALSE(store->acceptRightParenthesis());
    EXPECT_EQ(store->acceptTokenWithFlags(vtl::opflag::kBinary), nullptr);
    EXPECT_EQ(store->cursor, 1u);
    store->cursor = 2;
    EXPECT_TRUE(store->acceptComma());
    EXPECT_EQ(text(store->acceptTokenWithFlags(vtl::opflag::kBinary | vtl::opflag::kLinked)), "+");
    EXPECT_TRUE(store->acceptRightParenthesis());
    EXPECT_EQ(store->cursor, 5u);
    EXPECT_FALSE(store->hasError());
    // Six tokens make 6 the end of the program. There a missing comma is a plain "no", while
    // asking for a right parenthesis records that the tokens ran out.
    store->cursor = 6;
    EXPECT_FALSE(store->acceptComma());
    EXPECT_FALSE(store->hasError());
    EXPECT_FALSE(store->acceptRightParenthesis());
    EXPECT_EQ(store->error->code(), 2011062800);
    EXPECT_EQ(store->cursor, 6u);
}

TEST(QzProgramStore, ExpectOperationsReportTheTokenFoundWithItsSource)
{
    auto store = tokenized(u"a b c");
    store->cursor = 1;
    EXPECT_FALSE(store->expectLeftParenthesis(u" for eval()"));
    EXPECT_EQ(store->cursor, 1u);
    EXPECT_EQ(errorText(*store), "98012902: misplaced or missing left parenthesis where token 'b' found for eval() "
                                 "(source: a  [[[ b ]]]  c...)");
    // While an error is recorded the expect operations do nothing.
    EXPECT_FALSE(store->expectComma(u" for x()"));
    EXPECT_EQ(store->error->code(), 98012902);
    EXPECT_EQ(store->cursor, 1u);

    // Without this reset the next expect call would return at once and leave the old message in
    // place.
    store->error->set(0, u"");
    // Past the last token there is none to name, so the message says (na), and the excerpt marks
    // the last token, c, instead.
    store->cursor = 3;
    EXPECT_FALSE(store->expectRightParenthesis(u" for f()"));
    EXPECT_EQ(store->cursor, 3u);
    EXPECT_EQ(errorText(*store), "98012903: misplaced or missing right parenthesis where token '(na)' found for f() "
                                 "(source: a b  [[[ c ]]] ...)");

    store->error->set(0, u"");
    store->cursor = 0;
    EXPECT_FALSE(store->expectComma(u""));
    EXPECT_EQ(errorText(*store),
              "98081402: misplaced or missing comma where token 'a' found (source:  [[[ a ]]]  b c...)");

    auto good = tokenized(u"( , )");
    EXPECT_TRUE(good->expectLeftParenthesis(u""));
    EXPECT_TRUE(good->expectComma(u""));
    EXPECT_TRUE(good->expectRightParenthesis(u""));
    EXPECT_FALSE(good->hasError());
}

TEST(QzProgramStore, ModeTwoFillsTheTemplateAndKeepsTheExcerptLiteral)
{
    auto store = tokenized(u"'lit' %s ;");
    ProgramToken *first = store->getNextToken();
    // The message names the token passed in, but reading it has moved the cursor on, so the
    // excerpt marks the % after it. The source's own %s must come through unchanged and not be
    // filled in like a placeholder of the message.
    EXPECT_FALSE(store->skipStatement(first));
    EXPECT_EQ(errorText(*store), "98081706: found token 'lit' where { expected to start a statement block "
                                 "(source: 'lit'  [[[ % ]]] s ;...)");
    store->error->set(0, u"");
    // With 3 as the last argument the call still returns false but records nothing.
    EXPECT_FALSE(store->reportSyntaxError(5, u"x", u"y", 3));
    EXPECT_FALSE(store->hasError());
}

TEST(QzProgramStore, SkipStatementStopsAtTheSemicolonOutsideParentheses)
{
    // The first semicolon lies at parenthesis depth 1 and is passed over; the second, at depth 0,
    // ends the statement, and the cursor is left just after it.
    auto store = tokenized(u"foo ( a ; b ) ; c");
    EXPECT_TRUE(store->skipStatement(store->getNextToken()));
    EXPECT_EQ(text(store->getNextToken()), "c");
    EXPECT_FALSE(store->hasError());

    auto endless = tokenized(u"foo ( a ) b");
    EXPECT_FALSE(endless->skipStatement(endless->getNextToken()));
    EXPECT_EQ(errorText(*endless),
              "2005032900: can't find end of skipped single statement; looking for ';'; inpar is 0");

    // Two opening parentheses and one closing give 2 - 1 = 1, the inpar value in the message.
    auto open = handBuilt({{u"foo", 1}, {u"(", tk::kLeftParen}, {u"(", tk::kLeftParen}, {u")", tk::kRightParen}});
    EXPECT_FALSE(open->skipStatement(open->getNextToken()));
    EXPECT_EQ(errorText(*open), "2005032900: can't find end of skipped single statement; looking for ';'; inpar is 1");

    // The empty slot ends the search although a semicolon follows. The cursor is 2: past foo and
    // past the slot.
    auto gap = handBuilt({{u"foo", 1}, {nullptr, 0}, {u";", tk::kSemicolon}});
    EXPECT_FALSE(gap->skipStatement(gap->getNextToken()));
    EXPECT_EQ(gap->cursor, 2u);
    EXPECT_EQ(gap->error->code(), 2005032900);
}

TEST(QzProgramStore, SkipBlockCountsOneCharacterTokensQuotedOrNot)
{
    auto store = handBuilt({{u"a", 1},
                            {u"{", tk::kLeftBrace},
                            {u"b", 1},
                            {u"}", tk::kRightBrace},
                            {u"c", 1},
                            {u"}", tk::kRightBrace},
                            {u"d", 1}});
    // Counting starts inside a block, as if its opening brace had been read: depth 1, then 2 at {,
    // 1 at the first } and 0 at the second, which leaves d as the next token.
    EXPECT_TRUE(store->skipBlock(u'}', u'{'));
    EXPECT_EQ(text(store->getNextToken()), "d");

    // Only the one-character text counts: a quoted } closes the block just as a bare one does.
    auto quoted = handBuilt({{u"a", 1}, {u"}", tk::kString, true}, {u"d", 1}});
    EXPECT_TRUE(quoted->skipBlock(u'}', u'{'));
    EXPECT_EQ(text(quoted->getNextToken()), "d");

    // The { raises the depth from 1 to 2 and the } lowers it only to 1, so the tokens run out
    // first.
    auto open = handBuilt({{u"{", tk::kLeftBrace}, {u"}", tk::kRightBrace}});
    EXPECT_FALSE(open->skipBlock(u'}', u'{'));
    EXPECT_EQ(errorText(*open), "98081707: ran out of tokens trying to skip a block looking for '}'");

    // The cursor at 2 shows that the search gave up at the empty slot, with the last token unread;
    // the message is the same as for a true end.
    auto gap = handBuilt({{u"a", 1}, {nullptr, 0}, {u"}", tk::kRightBrace}});
    EXPECT_FALSE(gap->skipBlock(u')', u'('));
    EXPECT_EQ(gap->cursor, 2u);
    EXPECT_EQ(errorText(*gap), "98081707: ran out of tokens trying to skip a block looking for ')'");
}

// One case: the program text, the cursor to set, and the source expected back.
struct StatementSourceCase {
    std::u16string program;
    uint32_t cursor;
    std::string source;
};

class StatementSource : public ::testing::TestWithParam<StatementSourceCase> {};

TEST_P(StatementSource, RunsFromTheNameAfterTheSigilToTheTokenBeforeTheCursor)
{
    const StatementSourceCase &c = GetParam();
    auto store = tokenized(c.program);
    ASSERT_FALSE(store->hasError());
    store->cursor = c.cursor;
    // Starts out filled, so the cases that expect an empty result also prove that old text is
    // removed.
    StrStoreW out(u"old");
    store->getStatementSource(out);
    EXPECT_EQ(u8(out), c.source) << u8(c.program) << " at " << c.cursor;
}

// In the first case $ is token 4, arr 5, k 10 and the second = 11, so cursor 11 gives arr to k.
// The statement's first token is left out whatever it is: a b c gives b c. Spaces are kept but the
// tab is dropped, and a cursor beyond the end gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatementSource,
    ::testing::Values(StatementSourceCase{u"y = 1; $arr[2].k = 5;", 11, "arr[2].k"},
                      StatementSourceCase{u"y = 1; $arr[2].k = 5;", 0, ""}, StatementSourceCase{u"a b c", 3, "b c"},
                      StatementSourceCase{u"$x = 'ab'", 4, "x = 'ab'"}, StatementSourceCase{u"$a =\t1", 4, "a =1"},
                      StatementSourceCase{u"a b", 9, ""}));

TEST(QzProgramStore, ExcerptsShowTheTokenBetweenMarks)
{
    auto store = tokenized(u"x 'ab' y");
    StrStoreW out;
    // With no token given, the one before the cursor is marked, that is the one read last: here
    // 'ab'. At cursor 0 the first token is marked.
    store->cursor = 2;
    ASSERT_TRUE(store->getTokenSourceExcerpt(out, nullptr, 0));
    EXPECT_EQ(u8(out), "x  [[[ 'ab' ]]]  y");
    store->cursor = 0;
    ASSERT_TRUE(store->getTokenSourceExcerpt(out, nullptr, QzProgramStore::kWrapExcerpt));
    EXPECT_EQ(u8(out), " (source:  [[[ x ]]]  'ab' y...)");
    ASSERT_TRUE(store->getTokenSourceExcerpt(out, store->tokenAt(2), 0));
    EXPECT_EQ(u8(out), "x 'ab'  [[[ y ]]] ");

    std::u16string longText(50, u'a');
    longText += u" + ";
    longText += std::u16string(50, u'b');
    auto wide = tokenized(longText);
    // Up to 40 units are shown on each side. One of them is the space next to the +, which leaves
    // 39 letters.
    ASSERT_TRUE(wide->getTokenSourceExcerpt(out, wide->tokenAt(1), 0));
    EXPECT_EQ(u8(out), std::string(39, 'a') + "  [[[ + ]]]  " + std::string(39, 'b'));

    QzProgramStore empty;
    out = u"old";
    EXPECT_FALSE(empty.getTokenSourceExcerpt(out, nullptr, QzProgramStore::kWrapExcerpt));
    EXPECT_EQ(u8(out), "");
}

TEST(QzProgramStore, ReportsWithSourceOnAnyErrorObject)
{
    auto store = tokenized(u"a b");
    store->cursor = 2;
    ErrorStoreW other;
    // The message goes to the object passed in, while the excerpt comes from this store, whose own
    // error must stay unset.
    store->reportErrorWithSource(other, 2012051801, StrStoreW(u"bad token 'b'"));
    StrStoreW rendered;
    EXPECT_EQ(u8(other.getErrorText(rendered)), "2012051801: bad token 'b' (source: a  [[[ b ]]] ...)");
    EXPECT_FALSE(store->hasError());
    store->reportError(7, StrStoreW(u"own"));
    EXPECT_EQ(errorText(*store), "7: own (source: a  [[[ b ]]] ...)");

    // Without a source text only the text is recorded.
    QzProgramStore bare;
    bare.setOwnErrorObject();
    bare.reportError(8, StrStoreW(u"plain"));
    EXPECT_EQ(errorText(bare), "8: plain");
}

TEST(QzProgramStore, ClearFreesWhatTheStoreOwns)
{
    auto store = tokenized(u"function f() {}", QzProgramStore::kBuildFunctionTable);
    store->error->set(5, u"kept");
    ErrorStoreW *errorObject = store->error;
    // Everything but the error goes: the same error object must remain, with its code and text.
    store->clear(QzProgramStore::kKeepError);
    ASSERT_EQ(store->error, errorObject);
    EXPECT_EQ(errorText(*store), "5: kept");
    EXPECT_EQ(store->tokens, nullptr);
    EXPECT_EQ(store->functions, nullptr);
    EXPECT_EQ(store->source, nullptr);
    EXPECT_EQ(store->count, 0);
    EXPECT_EQ(store->getNextToken(), nullptr);
    store->clear(0);
    EXPECT_EQ(store->error, nullptr);
    // A full clear leaves all four ownership bits set although the pointers are null.
    EXPECT_EQ(store->ownership, QzProgramStore::kOwnsTokens | QzProgramStore::kOwnsError |
                                    QzProgramStore::kOwnsFunctions | QzProgramStore::kOwnsSource);

    // An error object that belongs to somebody else outlives the store.
    ErrorStoreW shared;
    {
        auto borrowing = tokenized(u"x");
        // The object lives on the stack and must not be deleted by the store; reading its code
        // after the inner scope shows that it survived the store's end.
        borrowing->setErrorObject(&shared);
        borrowing->reportError(9, StrStoreW(u"noted"));
    }
    EXPECT_EQ(shared.code(), 9);
}

TEST(QzProgramStore, AViewSharesTheProgramWithItsOwnCursorAndErrorObject)
{
    auto program = tokenized(u"function g() { a; }", QzProgramStore::kBuildFunctionTable);
    program->cursor = 3;
    {
        QzProgramStore view;
        view.setOwnErrorObject();
        ErrorStoreW *viewError = view.error;
        view.cursor = 9;
        // Sharing must reset the view's cursor, set to 9 above, but keep the error object it
        // already had.
        view.shareTokensOf(*program);
        EXPECT_EQ(view.tokens, program->tokens);
        EXPECT_EQ(view.functions, program->functions);
        EXPECT_EQ(view.source, program->source);
        EXPECT_EQ(view.count, program->count);
        EXPECT_EQ(view.cursor, 0u);
        EXPECT_EQ(view.error, viewError);
        // Only the error bit remains, so the view's destructor leaves tokens, functions and source
        // to the program.
        EXPECT_EQ(view.ownership, QzProgramStore::kOwnsError);
        EXPECT_EQ(view.findFunction(u"g", 0), 0);
        EXPECT_EQ(text(view.getNextToken()), "function");
        // Fails by design: from depth 1 the { makes 2 and the } only 1. The error must land in the
        // view's object and leave the program's untouched.
        view.skipBlock(u'}', u'{');
        EXPECT_EQ(view.error->code(), 98081707);
    }
    // The view has gone; the program it shared is whole.
    EXPECT_EQ(program->cursor, 3u);
    EXPECT_FALSE(program->hasError());
    // The v of each opening bracket equals the index of its closing one: 3 for the parenthesis, 7
    // for the brace.
    EXPECT_EQ(vtl::test::dumpTokens(*program),
              "function/83 g/1[call] (/34[v=3,f=0x1] )/47 {/33[v=7,f=0x1] a/1 ;/49 }/46");
}

TEST(QzProgramStore, ReplacingASlotGrowsTheArrayOnlyWhenAllowed)
{
    auto store = tokenized(u"a b");
    const uint32_t slots = store->tokens->allocated;
    auto *extra = new ProgramToken;
    // A refused token stays with the caller, hence the delete below; an accepted one passes to the
    // store.
    EXPECT_FALSE(store->replaceToken(slots + 3, extra, false));
    delete extra;
    EXPECT_TRUE(store->replaceToken(slots + 3, new ProgramToken, true));
    // The array now reaches through index slots + 3, which makes slots + 4 entries.
    EXPECT_EQ(store->tokens->inarray, int32_t(slots + 4));
    auto *fresh = new ProgramToken;
    fresh->text = u"z";
    EXPECT_TRUE(store->replaceToken(0, fresh, false));
    EXPECT_EQ(text(store->tokenAt(0)), "z");
}

TEST(ProgramToken, CopiesDeeply)
{
    auto store = tokenized(u"getValueInt(1, 2) hasAtt('x') 2.5");
    ProgramToken copies[3];
    for (int i = 0; i < 3; ++i)
        copies[i].copyFrom(*store->tokenAt(i));
    // The originals are destroyed before the copies are read, so a text or sub-token that was
    // merely shared would dangle here.
    store.reset();
    EXPECT_EQ(vtl::test::dumpToken(copies[0]), "getValueInt/91[f=0x2,call,ints=1:2]");
    EXPECT_EQ(vtl::test::dumpToken(copies[1]), "hasAtt/10054[f=0x12,call,sub=\"x\"/45]");
    EXPECT_EQ(vtl::test::dumpToken(copies[2]), "2.5/24[num=2.5]");
    // getValueInt(1, 2) takes 17 units and the space one more. The whole call is a single token,
    // which is why hasAtt is at index 1.
    EXPECT_EQ(copies[1].sourceOffset, 18);
    EXPECT_TRUE(copies[1].subToken->isQuoted());
    // Copying over a token replaces what it carried.
    copies[0].copyFrom(copies[2]);
    EXPECT_EQ(vtl::test::dumpToken(copies[0]), "2.5/24[num=2.5]");
    EXPECT_EQ(copies[0].subToken, nullptr);
    // The temporary store lives until the end of the full expression, so the token is still valid
    // when isComma runs.
    EXPECT_TRUE(tokenized(u",")->tokenAt(0)->isComma());
    EXPECT_FALSE(copies[1].isComma());
}

} // namespace
