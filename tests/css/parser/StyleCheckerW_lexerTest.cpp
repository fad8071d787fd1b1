/*
 * Drives the stylesheet checker's low-level readers directly on short texts and compares what they
 * return, where they leave the cursor and which findings they post. Each text is wrapped with its
 * location by locatedText(), and its cursor is the state that successive reads share: a reader
 * starts there and moves it past what it took. Findings collect in the engine for the whole test,
 * so a later located() also shows those of earlier reads in the same test.
 */
#include "css/CssTestUtil.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class LexerTest : public CssTest {
protected:
    void SetUp() override
    {
        CssTest::SetUp();
        prepareSheet({u""});
    }
    // Every token of the text in the mode, joined by "|"; "!" after an empty one.
    std::string tokens(std::u16string_view text, uint32_t mode)
    {
        // The loop stops at 50 tokens, so a reader that returned true without moving the cursor
        // would fail the comparison instead of hanging. An empty token with a true answer means
        // the mode met a character it does not take: "a > b" in kSelector gives "a", then an empty
        // token at the '>', hence "a|!".
        StrStoreEx source = locatedText(text);
        std::string out;
        StyleTokenW token;
        for (int guard = 0; guard < 50 && checker->nextValueToken(token, source, nullptr, mode); ++guard) {
            out += (out.empty() ? "" : "|") + (token.isEmpty() ? std::string("!") : u8(token));
            if (token.isEmpty())
                break;
        }
        return out;
    }
};

TEST_F(LexerTest, ModesEndTokensWhereTheirGrammarsDo)
{
    using namespace lexmode;
    // Neighbouring rows differ in one detail that decides where the token ends. In kTypeSelector
    // "div.a" stops at the dot but "a.1" does not, since a digit follows. Brackets, quotes and
    // escapes hide the characters that would otherwise end the token, and an unclosed "f(a" runs
    // to the end of the text.
    const struct {
        std::u16string_view text;
        uint32_t mode;
        const char *tokens;
    } cases[] = {
        {u"  red  blue", kValue, "red|blue"},
        {u"a,b", kValue, "a|,|b"},
        {u"rgb(1, 2, 3) x", kValue, "rgb(1, 2, 3)|x"},
        {u"url(a;b) c", kValue, "url(a;b)|c"},
        {u"f(a", kValue, "f(a"},
        {u"\"a;b\"", kValue | kStrings, "a;b"},
        {u"a > b", kSelector, "a|!"},
        {u"a > b", kSelector | kKeepSpace, "a|!"},
        {u"a[x='1 2']:not(b, c) d", kSelector, "a[x='1 2']:not(b, c)|d"},
        {u"screen and (min-width: 100px) {", kAtRulePrelude, "screen and (min-width: 100px) |!"},
        {u"~=x", kAttributeOperator, "~="},
        {u".a", kTypeSelector, "!"},
        {u"a.1", kTypeSelector, "a.1"},
        {u"div.a", kTypeSelector, "div|!"},
        {u"a:not(.b, c),d", kListItem, "a:not(.b, c)|!"},
        {u"[title='x,y'], p", kListItem, "[title='x,y']|!"},
        {u"a\\,b, c", kListItem, "a\\,b|!"},
        {u"is(.w-1\\/2):hover", kPseudoName, "is(.w-1\\/2)|!"},
        {u"is(.a\\)):hover", kPseudoName, "is(.a\\))|!"},
        {u"hover::before", kPseudoName, "hover|!"},
        {u"nth-child(2n + 1).x", kPseudoName, "nth-child(2n + 1)|!"},
        {u"a/**/b c", kSelector, "a/**/b|c"},
        {u"*.x", kValue, "*|.x"},
        {u"1.5em", kNumberPart, "1.5em"},
        {u"1.5/2", kNumberPart, "1.5|/|2"},
        {u"width<=600", kMediaFeature | kComparison, "width|!"},
        {u"@a", kValue | kAtSign, "@|a"},
        {u"(x)", kValue, "(|x|)"},
        {u"(x)", kValue | kBareParenthesis, "(x)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tokens(c.text, c.mode), c.tokens) << u8(StrStoreW(c.text)) << " mode " << c.mode;
}

TEST_F(LexerTest, TokensKnowWhereTheyStandAndWhereTheyBegan)
{
    StrStoreEx source = locatedText(u"  red  blue", 4);
    StyleTokenW token;
    ASSERT_TRUE(checker->nextValueToken(token, source, nullptr, lexmode::kValue));
    // Two spaces and "red" take indexes 0 to 4, so the cursor rests at 5. The second token keeps
    // that 5 as its rewind index, before the spaces are skipped, while its source position is 7,
    // where "blue" begins. The reported column counts from 1 and is therefore 8.
    EXPECT_EQ(source.cursor, 5u);
    ASSERT_TRUE(checker->nextValueToken(token, source, nullptr, lexmode::kValue));
    EXPECT_EQ(token.rewindIndex, 5);
    EXPECT_EQ(token.sourcePosition, source.getString() + 7);
    LocationRecord where;
    token.getLocation(where, 0, 0);
    EXPECT_EQ(where.lineNum, 4);
    EXPECT_EQ(where.charNum, 8);
    // At the end of the text the answer is false and the token passed in is emptied, so it does
    // not keep "blue".
    EXPECT_FALSE(checker->nextValueToken(token, source, nullptr, lexmode::kValue));
    EXPECT_TRUE(token.isEmpty());
}

TEST_F(LexerTest, QuotedStrings)
{
    uint32_t result = 0;
    StrStoreEx doubled = locatedText(u"\"a;b\" x");
    StyleTokenW token;
    ASSERT_TRUE(checker->nextValueToken(token, doubled, &result, lexmode::kValue | lexmode::kStrings));
    EXPECT_EQ(result, lexmode::kDoubleQuotedString);
    EXPECT_TRUE(token.tokenFlags & StyleTokenW::kDoubleQuoted);
    EXPECT_EQ(located(), "");

    StrStoreEx open = locatedText(u"'abc");
    EXPECT_FALSE(checker->nextValueToken(token, open, &result, lexmode::kValue | lexmode::kStrings));
    EXPECT_EQ(result, lexmode::kUnterminatedString);
    EXPECT_EQ(located(), "2014102000@1:2+1");
    EXPECT_NE(textOf(2014102000).find("start quotation mark (') but the matching end"), std::string::npos);
    StrStoreEx quiet = locatedText(u"'abc");
    EXPECT_FALSE(checker->nextValueToken(token, quiet, &result, lexmode::kValue | lexmode::kStrings | lexmode::kQuiet));
    // The list still holds just the finding of the loud read above, which shows that kQuiet
    // changes the posting and not the answer or the result code.
    EXPECT_EQ(located(), "2014102000@1:2+1");

    StrStoreEx none = locatedText(u"abc");
    // A text that does not start with a quote is answered with false under 0x1 and with an
    // exception without it.
    EXPECT_FALSE(checker->c_str(nullptr, none, nullptr, 0x1));
    EXPECT_THROW(checker->c_str(nullptr, none, nullptr, 0), Exception);
    StrStoreEx escaped = locatedText(u"'a\\'b' c");
    StrStoreEx contents;
    ASSERT_TRUE(checker->c_str(&contents, escaped, nullptr, 0x1));
    // The backslash stays in the contents; it only keeps the inner quote from closing the string.
    // The closing quote is at index 5, so the cursor ends at 6.
    EXPECT_EQ(contents, u"a\\'b");
    EXPECT_EQ(escaped.cursor, 6u);
}

TEST_F(LexerTest, Comments)
{
    StrStoreEx nested = locatedText(u"/* a /* b */x");
    ASSERT_TRUE(checker->readComment(nullptr, nested, nullptr, 0));
    EXPECT_EQ(nested.cursor, 12u);
    StrStoreEx open = locatedText(u"  /* a");
    bool unterminated = false;
    ASSERT_TRUE(checker->readComment(nullptr, open, &unterminated, 0));
    EXPECT_TRUE(unterminated);
    EXPECT_EQ(open.cursor, 6u);
    // "//" after a ':' (a URL) is no comment; elsewhere it is one, to the end of its line.
    StrStoreEx url = locatedText(u"http://x");
    url.cursor = 5;
    EXPECT_FALSE(checker->readComment(nullptr, url, nullptr, 0));
    StrStoreEx slashes = locatedText(u" // x y");
    // With 0x4 the "//" form is refused; the same text is then read again without it and is taken
    // up to its end at 7.
    EXPECT_FALSE(checker->readComment(nullptr, slashes, nullptr, 0x4));
    EXPECT_TRUE(checker->readComment(nullptr, slashes, nullptr, 0));
    EXPECT_EQ(slashes.cursor, 7u);
    EXPECT_EQ(located(), "439@1:2+2 346@1:3+2 2004060300@1:6+1w");
}

TEST_F(LexerTest, CombinatorsAndNumbers)
{
    StrStoreEx text = locatedText(u"a /* c */ > b");
    text.cursor = 1;
    StrStoreEx combinator;
    ASSERT_TRUE(checker->readCombinator(&combinator, text));
    EXPECT_EQ(combinator, u">");
    EXPECT_EQ(text.cursor, 11u);
    StrStoreEx descendant = locatedText(u"a  b");
    descendant.cursor = 1;
    ASSERT_TRUE(checker->readCombinator(&combinator, descendant));
    // A descendant combinator is returned as the white space itself, both spaces here. Spaces with
    // nothing after them are no combinator.
    EXPECT_EQ(combinator, u"  ");
    StrStoreEx trailing = locatedText(u"a  ");
    trailing.cursor = 1;
    EXPECT_FALSE(checker->readCombinator(&combinator, trailing));

    // Bits in "set" must be on and bits in "clear" off; the others are not checked. For "-0" the
    // value compares equal to 0, so only the flags can tell it apart. The cursor shows what
    // belongs to the number: "2.5E-1em" stops at 6, before the unit, and "1e+px" falls back to 1.
    const struct {
        std::u16string_view text;
        double value;
        uint32_t set;
        uint32_t clear;
        uint32_t cursor;
    } numbers[] = {
        {u"-0", 0, 0x800, 0x2, 2},
        {u".5px", 0.5, 0x8 | 0x4000, 0x1000 | 0x4, 2},
        // Scientific notation is a number, no integer; "em" and a bare "e+" are no exponent.
        {u"1e3", 1000, 0x8 | 0x2000 | 0x1000, 0x4000, 3},
        {u"2.5E-1em", 0.25, 0x8 | 0x4000, 0x1000, 6},
        {u"1em", 1, 0x4000, 0x8, 1},
        {u"1e+px", 1, 0x4000, 0x8, 1},
        {u"-3 ", -3, 0x2 | 0x100 | 0x1000, 0x4, 2},
        {u"800", 800, 0x2000 | 0x1000, 0x4000, 3},
    };
    for (const auto &n : numbers) {
        StrStoreEx source = locatedText(n.text);
        // No row expects -1, so a value left unwritten fails.
        double value = -1;
        uint32_t flags = 0;
        ASSERT_TRUE(checker->scanNumber(nullptr, &value, source, &flags, 0)) << u8(StrStoreW(n.text));
        EXPECT_EQ(value, n.value) << u8(StrStoreW(n.text));
        EXPECT_EQ(flags & n.set, n.set) << u8(StrStoreW(n.text));
        EXPECT_EQ(flags & n.clear, 0u) << u8(StrStoreW(n.text));
        EXPECT_EQ(source.cursor, n.cursor) << u8(StrStoreW(n.text));
    }
    StrStoreEx dot = locatedText(u"5.");
    uint32_t flags = 0;
    EXPECT_TRUE(checker->scanNumber(nullptr, nullptr, dot, &flags, 0));
    EXPECT_TRUE(flags & 0x8);
    EXPECT_EQ(located(), "360@1:2+1");
    StrStoreEx word = locatedText(u"px");
    EXPECT_FALSE(checker->scanNumber(nullptr, nullptr, word, &flags, 0));
    // The flags still held 0x8 from "5." before this call, so the exact comparison shows that they
    // are overwritten, not added to.
    EXPECT_EQ(flags, 0x40u);
}

TEST_F(LexerTest, BadEscapeReportedOncePerPlace)
{
    StrStoreEx text = locatedText(u"a\\\nb");
    StyleTokenW token;
    checker->nextValueToken(token, text, nullptr, lexmode::kClassName);
    // Going back to 0 makes the reader meet the same backslash and line break again; the place,
    // index 1, must be reported once.
    text.cursor = 0;
    checker->nextValueToken(token, text, nullptr, lexmode::kClassName);
    EXPECT_EQ(located(), "2014010201@1:2+1");
}

} // namespace
} // namespace vtl::test
