// The small value validators (keyword lists, CSS-wide keywords, integer runs, single numbers,
// viewport lengths, custom identifiers) and the value grammars with the three <position> trees.
#include "css/CssTestUtil.h"

#include "css/checks/PropertyChecks.h"
#include "css/checks/StyleGrammarNode.h"
#include "css/checks/StyleValueMatchers.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class ValueMatchersTest : public CssTest {
protected:
    StyleObject &read(std::u16string_view text, bool tokenize = true) { return readDeclaration(text, tokenize); }
    // The declaration's value read by the validator: its answer, the token cursor after it and
    // the value text cursor.
    struct Run {
        bool answer;
        uint32_t tokens;
        uint32_t textCursor;
    };
    Run run(std::u16string_view text, PropertyValueValidator validator)
    {
        StyleObject &d = read(text);
        const bool answer = validator(d);
        return {answer, d.tokenCursor, d.valueToken().cursor};
    }
};

bool keywordAuto(StyleObject &d)
{
    static constexpr const char16_t *kAuto[] = {u"auto", u"none", u""};
    return isStyleKeyword(d, kAuto);
}

TEST_F(ValueMatchersTest, KeywordValidatorsTakeOneUnquotedToken)
{
    const struct {
        const char16_t *text;
        PropertyValueValidator validator;
        bool answer;
        uint32_t tokens;
    } cases[] = {
        {u"x: AUTO", keywordAuto, true, 1},
        {u"x: 'auto'", keywordAuto, false, 0},
        {u"x: autox", keywordAuto, false, 0},
        {u"x: none auto", keywordAuto, true, 1},
        {u"mix-blend-mode: color-dodge", isStyleBlendMode, true, 1},
        {u"mix-blend-mode: dodge", isStyleBlendMode, false, 0},
        {u"float: Footnote", isStyleFloatKeyword, true, 1},
        {u"float: none", isStyleFloatKeyword, true, 1},
        {u"float: top", isStyleFloatKeyword, false, 0},
        {u"mask-composite: exclude", isStyleCompositingOperator, true, 1},
        {u"mask-composite: xor", isStyleCompositingOperator, false, 0},
        {u"mask-mode: match-source", isStyleMaskingMode, true, 1},
        {u"mask-mode: \"alpha\"", isStyleMaskingMode, false, 0},
        {u"x: 1.5", isStyleSingleNumber, true, 1},
        {u"x: 1px", isStyleSingleNumber, false, 0},
        {u"width: device-width", isStyleViewportLength, true, 1},
        {u"width: 50%", isStyleViewportLength, true, 1},
        {u"width: 12em 3", isStyleViewportLength, true, 1},
        {u"width: wide", isStyleViewportLength, false, 0},
        {u"x: inherit", isStyleCssWideKeyword, true, 1},
        {u"x: 'inherit'", isStyleCssWideKeyword, false, 0},
        {u"x: auto", isStyleCssWideKeyword, false, 0},
    };
    for (const auto &c : cases) {
        const Run r = run(c.text, c.validator);
        EXPECT_EQ(r.answer, c.answer) << u8(StrStoreW(c.text));
        EXPECT_EQ(r.tokens, c.tokens) << u8(StrStoreW(c.text));
    }
}

TEST_F(ValueMatchersTest, KeywordSynchronisesTheTextCursor)
{
    // After the last token nothing is left for the remainder check.
    StyleObject &last = read(u"x: auto");
    ASSERT_TRUE(keywordAuto(last));
    EXPECT_EQ(last.valueToken().cursor, last.valueToken().length());
    EXPECT_FALSE(checker->checkValueRemainderAtToken(last, leftover::kNoReport));
    // Otherwise the cursor stands on the next token.
    StyleObject &more = read(u"x: none  12px");
    ASSERT_TRUE(keywordAuto(more));
    EXPECT_EQ(std::u16string_view(more.valueToken().getString() + more.valueToken().cursor), u"  12px");
    // At the end of the value nothing changes.
    EXPECT_FALSE(keywordAuto(last));
    EXPECT_EQ(last.tokenCursor, 1u);
    // The keyword list builds the token list itself; the others raise without one.
    StyleObject &raw = read(u"x: auto", false);
    EXPECT_TRUE(keywordAuto(raw));
    StyleObject &untokenized = read(u"x: 5", false);
    EXPECT_THROW(isStyleSingleNumber(untokenized), std::exception);
    EXPECT_THROW(isStyleCustomIdent(untokenized), std::exception);
}

TEST_F(ValueMatchersTest, ViewportLengthsReportZeroAndNegativeValues)
{
    // Accepted, with the errors of a zero and of a negative length.
    EXPECT_TRUE(run(u"width: 0", isStyleViewportLength).answer);
    EXPECT_EQ(count(504), 1) << allTexts();
    EXPECT_TRUE(run(u"width: -5px", isStyleViewportLength).answer);
    EXPECT_EQ(count(465), 1) << allTexts();
    EXPECT_TRUE(run(u"width: 5px", isStyleViewportLength).answer);
    EXPECT_EQ(located(), "");
}

TEST_F(ValueMatchersTest, CustomIdentifiersLeaveOutThePropertysWords)
{
    const struct {
        const char16_t *text;
        bool answer;
    } cases[] = {
        {u"grid-row-start: span", false},
        {u"grid-row-start: SPAN", true},
        {u"grid-area: span", false},
        {u"grid-column-end: span", false},
        {u"counter-reset: None", false},
        {u"counter-reset: 'none'", true},
        {u"animation-name: none", false},
        {u"color: none", true},
        {u"list-style-type: inline", false},
        {u"list-style-type: Inline", true},
        {u"will-change: contents", false},
        {u"will-change: opacity", true},
        {u"x: default", false},
        {u"x: unset", false},
        {u"x: 2col", false},
        {u"x: -webkit-foo", true},
        {u"x: -2x", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(run(c.text, isStyleCustomIdent).answer, c.answer) << u8(StrStoreW(c.text));
    // A refused token is given back.
    EXPECT_EQ(run(u"grid-row-start: span", isStyleCustomIdent).tokens, 0u);
}

TEST_F(ValueMatchersTest, IntegerRuns)
{
    const struct {
        const char16_t *text;
        uint32_t min, max;
        bool answer;
        const char16_t *rest; // the value text from the text cursor
        uint32_t tokens;
    } cases[] = {
        {u"x: 1 2 3 4 5 6 7 8 9 10", 10, 10, true, u"", 10},
        // The eleventh is left for the remainder check, and stepped over.
        {u"x: 1 2 3 4 5 6 7 8 9 10 11", 10, 10, true, u" 11", 11},
        {u"x: 1 2 3", 10, 10, false, nullptr, 0},
        {u"x: 7", 1, 1, true, u"", 1},
        {u"x: a", 1, 1, false, nullptr, 0},
        {u"x: 1 2 x", 1, 3, true, u" x", 3},
    };
    for (const auto &c : cases) {
        StyleObject &d = read(c.text);
        EXPECT_EQ(checker->checkIntegers(d, c.min, c.max), c.answer) << u8(StrStoreW(c.text));
        EXPECT_EQ(d.tokenCursor, c.tokens) << u8(StrStoreW(c.text));
        if (c.rest) {
            EXPECT_EQ(u8(StrStoreW(std::u16string_view(d.valueToken().getString() + d.valueToken().cursor))),
                      u8(StrStoreW(c.rest)))
                << u8(StrStoreW(c.text));
        }
    }
}

TEST_F(ValueMatchersTest, ExtraCommaIsAParsingError)
{
    StyleObject &d = read(u"x: a ,, b");
    StyleTokenW &comma = *d.getValueToken(2);
    checker->reportExtraComma(comma, 2014021901);
    checker->reportExtraComma(comma, -1);
    EXPECT_EQ(textOf(2014021901), "Extra or misplaced comma found.");
    EXPECT_EQ(count(2014021901), 1);
    EXPECT_EQ(located(), "-1@1:7+1 2014021901@1:7+1");
    EXPECT_EQ(u8(engine->store()->at(0)->categoryText()), "Parsing");
}

TEST_F(ValueMatchersTest, AnyValueStopsAtAnUnmatchedCloser)
{
    StyleObject &d = read(u"x: a ( b ) d ) e");
    EXPECT_TRUE(matchStyleAnyValue(d));
    EXPECT_EQ(d.tokenCursor, 5u);
    StyleObject &closer = read(u"x: ) e");
    EXPECT_TRUE(matchStyleAnyValue(closer));
    EXPECT_EQ(closer.tokenCursor, 0u);
}

// --- Value grammars

std::unique_ptr<StyleGrammarNode> word(const char16_t *text, int32_t min = 1, uint32_t max = 1)
{
    auto node = std::make_unique<StyleGrammarNode>();
    node->setKeyword(text);
    node->minCount = min;
    node->maxCount = max;
    return node;
}

std::unique_ptr<StyleGrammarNode> join(std::unique_ptr<StyleGrammarNode> a, std::unique_ptr<StyleGrammarNode> b,
                                       uint32_t kind)
{
    return std::make_unique<StyleGrammarNode>(std::move(a), std::move(b), kind);
}

TEST_F(ValueMatchersTest, PositionGrammarsOverTokensAndText)
{
    prepareSheet({u""});
    checker->buildPositionGrammars();
    const StyleGrammarNode *full = checker->valueGrammars[StyleCheckerW::kFullPositionGrammar];
    ASSERT_NE(full, nullptr);
    // Built once: a second call keeps the trees.
    checker->buildPositionGrammars();
    EXPECT_EQ(checker->valueGrammars[StyleCheckerW::kFullPositionGrammar], full);

    const struct {
        const char16_t *value;
        StyleCheckerW::GrammarSlot slot;
        uint32_t tokens; // taken by the token-list matcher; 0: refused
    } cases[] = {
        {u"left 10px top 20px", StyleCheckerW::kFullPositionGrammar, 4},
        {u"right 5% bottom", StyleCheckerW::kFullPositionGrammar, 3},
        {u"center top", StyleCheckerW::kFullPositionGrammar, 2},
        {u"50%", StyleCheckerW::kFullPositionGrammar, 1},
        {u"left", StyleCheckerW::kFullPositionGrammar, 1},
        {u"middle", StyleCheckerW::kFullPositionGrammar, 0},
        {u"left top", StyleCheckerW::kCss21PositionGrammar, 2},
        {u"10px 20px", StyleCheckerW::kCss21PositionGrammar, 2},
        {u"top left", StyleCheckerW::kCss21PositionGrammar, 2},
        // Accepted only in part: the CSS3 three-value form.
        {u"right 5% bottom", StyleCheckerW::kCss21PositionGrammar, 2},
        {u"left 10px top", StyleCheckerW::kFixedPositionGrammar, 2},
        {u"left 10px top 20px", StyleCheckerW::kFixedPositionGrammar, 4},
        {u"bottom 1em right 2%", StyleCheckerW::kFixedPositionGrammar, 4},
        {u"center", StyleCheckerW::kFixedPositionGrammar, 1},
    };
    for (const auto &c : cases) {
        const std::u16string text = u"x: " + std::u16string(c.value);
        StyleObject &d = read(text);
        checker->buildPositionGrammars();
        const StyleGrammarNode *tree = checker->valueGrammars[c.slot];
        EXPECT_EQ(matchStyleGrammarNode(d, tree), c.tokens > 0) << u8(StrStoreW(c.value));
        EXPECT_EQ(d.tokenCursor, c.tokens) << u8(StrStoreW(c.value));

        // The text matcher makes the same choices: it stops where the token matcher stopped.
        StyleObject &t = read(text, false);
        checker->buildPositionGrammars();
        t.valueToken().cursor = 0;
        checker->nextValueToken(checker->scratchToken, t.valueToken(), nullptr, 1);
        EXPECT_EQ(matchStyleGrammarText(t, checker->valueGrammars[c.slot]), c.tokens > 0) << u8(StrStoreW(c.value));
        EXPECT_EQ(checker->scratchToken.isEmpty(), c.tokens == d.tokenCount()) << u8(StrStoreW(c.value));
        if (c.tokens == 0) {
            EXPECT_EQ(u8(StrStoreW(checker->scratchToken.view())), u8(StrStoreW(c.value))) << "restored";
        }
    }
}

TEST_F(ValueMatchersTest, GrammarChoicesAndRepetitions)
{
    using N = StyleGrammarNode;
    // a | a b over "a b c": the longer second; [a | a] (two words of one length): the first stands.
    auto longer = join(word(u"a"), join(word(u"a"), word(u"b"), N::kSequence), N::kAlternative);
    StyleObject &d = read(u"x: a b c");
    EXPECT_TRUE(matchStyleGrammarNode(d, longer.get()));
    EXPECT_EQ(d.tokenCursor, 2u);
    auto tie = join(word(u"a"), word(u"A"), N::kAlternative);
    StyleObject &t = read(u"x: a b");
    EXPECT_TRUE(matchStyleGrammarNode(t, tie.get()));
    EXPECT_EQ(t.tokenCursor, 1u);
    // Keyword leaves take quoted tokens, unlike the keyword lists.
    StyleObject &q = read(u"x: 'a'");
    EXPECT_TRUE(matchStyleGrammarNode(q, word(u"a").get()));

    // max 0: never tried; as an optional operand it matches empty, as a required one it fails.
    StyleObject &m = read(u"x: a b");
    EXPECT_TRUE(matchStyleGrammarNode(m, join(word(u"a", 0, 0), word(u"a"), N::kSequence).get()));
    EXPECT_EQ(m.tokenCursor, 1u);
    m.tokenCursor = 0;
    EXPECT_FALSE(matchStyleGrammarNode(m, join(word(u"a"), word(u"b", 1, 0), N::kSequence).get()));
    EXPECT_EQ(m.tokenCursor, 0u);

    // No limit: repeated until an attempt fails; a node that matches empty ends the count.
    StyleObject &r = read(u"x: a a a b");
    EXPECT_TRUE(matchStyleGrammarNode(r, join(word(u"a", 1, N::kUnlimited), word(u"b"), N::kSequence).get()));
    EXPECT_EQ(r.tokenCursor, 4u);
    r.tokenCursor = 0;
    auto empty = join(word(u"z", 0), word(u"y", 0), N::kSequence);
    empty->maxCount = N::kUnlimited;
    EXPECT_TRUE(matchStyleGrammarNode(r, join(std::move(empty), word(u"a"), N::kSequence).get()));
    EXPECT_EQ(r.tokenCursor, 1u);

    // || takes one or both in either order; && needs both.
    const struct {
        const char16_t *value;
        uint32_t kind;
        uint32_t tokens;
    } orders[] = {
        {u"b a", 3, 2}, {u"a", 3, 1},   {u"b c", 3, 1}, {u"c", 3, 0},
        {u"b a", 4, 2}, {u"a b", 4, 2}, {u"a", 4, 0},   {u"a c", 4, 0},
    };
    for (const auto &o : orders) {
        StyleObject &x = read(u"x: " + std::u16string(o.value));
        EXPECT_EQ(matchStyleGrammarNode(x, join(word(u"a"), word(u"b"), o.kind).get()), o.tokens > 0)
            << u8(StrStoreW(o.value)) << " kind " << o.kind;
        EXPECT_EQ(x.tokenCursor, o.tokens) << u8(StrStoreW(o.value)) << " kind " << o.kind;
    }

    // Null nodes and inner nodes without an operand give false.
    EXPECT_FALSE(matchStyleGrammarNode(r, nullptr));
    EXPECT_FALSE(matchStyleGrammarText(r, nullptr));
    N broken(word(u"a"), nullptr, N::kSequence);
    EXPECT_FALSE(matchStyleGrammarTextNode(r, &broken));
    // A keyword leaf needs the token list.
    StyleObject &raw = read(u"x: a", false);
    EXPECT_THROW(matchStyleGrammarNode(raw, word(u"a").get()), std::exception);
}

} // namespace
} // namespace vtl::test
