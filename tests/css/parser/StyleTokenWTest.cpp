/*
 * Exercises the CSS token type and its prefix helpers by direct calls, with no style sheet or
 * engine behind them. Vendor prefixes are first split as plain text, then through
 * computeVendorPrefix, which stores the result on the token. Escape resolution then rewrites a
 * token's text while the source text and its columns stay reachable. The last tests cover function
 * shapes and what a copy or an assignment carries over. The fields that computeVendorPrefix and
 * resolveEscapes fill are read here after those calls.
 */
#include "css/CssTestUtil.h"

#include "css/syntax/StyleTokenW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(VendorPrefixTest, SplitsTheKnownPrefixesIgnoringCase)
{
    // Three outcomes: a known prefix is cut off with both its hyphens, text that cannot be a
    // prefix (no hyphen, or a hyphen and a digit) gives kNone, and other hyphen-led text gives
    // kUnknown. In the last two the rest is the whole input. "-mo" shows that part of a known name
    // is not enough.
    const struct {
        std::u16string_view text;
        uint8_t kind;
        std::u16string_view rest;
    } cases[] = {
        {u"-moz-x", vendorkind::kMoz, u"x"},
        {u"-Ms-y", vendorkind::kMs, u"y"},
        {u"-WEBKIT-box", vendorkind::kWebkit, u"box"},
        {u"-wap-a", vendorkind::kWap, u"a"},
        {u"-o-b", vendorkind::kO, u"b"},
        {u"-5px", vendorkind::kNone, u"-5px"},
        {u"color", vendorkind::kNone, u"color"},
        {u"--var", vendorkind::kUnknown, u"--var"},
        {u"-x-foo", vendorkind::kUnknown, u"-x-foo"},
        {u"-mo", vendorkind::kUnknown, u"-mo"},
    };
    for (const auto &c : cases) {
        std::u16string_view rest;
        EXPECT_EQ(splitVendorPrefix(c.text, &rest), c.kind) << u8(StrStoreW(c.text));
        EXPECT_EQ(rest, c.rest) << u8(StrStoreW(c.text));
    }
    // Unlike splitVendorPrefix, this one shortens its argument in place and returns what it
    // removed.
    StrStoreW text(u"-khtml-user-select");
    EXPECT_EQ(stripVendorPrefix(text), vendorkind::kKhtml);
    EXPECT_EQ(text, u"user-select");
    EXPECT_EQ(getVendorPrefixBit(vendorkind::kWebkit), 64u);
    // An unknown prefix has no bit, so adding it to a mask changes nothing.
    EXPECT_EQ(getVendorPrefixBit(vendorkind::kUnknown), 0u);
    EXPECT_EQ(std::u16string_view(vendorPrefixText(vendorkind::kEpub)), u"-epub-");
    EXPECT_EQ(vendorPrefixText(vendorkind::kNone), nullptr);
}

TEST(VendorPrefixTest, TokenKeepsTheRestOnlyWhenSomethingFollowsThePrefix)
{
    StyleTokenW bare(u"-webkit-");
    bare.computeVendorPrefix();
    EXPECT_EQ(bare.vendorPrefixKind, vendorkind::kWebkit);
    EXPECT_TRUE(bare.unprefixedView().empty());
    StyleTokenW named(u"-MOZ-appearance");
    named.computeVendorPrefix();
    EXPECT_EQ(named.unprefixedView(), u"appearance");
    // The token differs from splitVendorPrefix here: for an unknown prefix its unprefixed view is
    // empty, not the whole text.
    StyleTokenW unknown(u"-foo-bar");
    unknown.computeVendorPrefix();
    EXPECT_TRUE(unknown.unprefixedView().empty());
}

TEST(StyleTokenWTest, IdentifierTests)
{
    EXPECT_FALSE(StyleTokenW::isIdentifier(u"-2x"));
    EXPECT_TRUE(StyleTokenW::isIdentifier(u"_x"));
    // isIdentifier takes no escapes; text that may hold them needs startsIdentifierWithEscapes.
    EXPECT_FALSE(StyleTokenW::isIdentifier(u"a\\62"));
    EXPECT_FALSE(StyleTokenW::isIdentifier(u""));
    // The number decides whether the keyword is refused: the same word fails with 1 and passes
    // with 0.
    EXPECT_FALSE(StyleTokenW::isIdentifierNotKeyword(u"AND", 1));
    EXPECT_TRUE(StyleTokenW::isIdentifierNotKeyword(u"AND", 0));
    EXPECT_FALSE(StyleTokenW::isCustomIdentifier(u"Inherit"));
    EXPECT_TRUE(StyleTokenW::isCustomIdentifier(u"slide-in"));

    // An escape stands for a name character whatever it decodes to (CSS Syntax): an escaped '-'
    // or digit starts an identifier, a bare digit or '-' and a digit does not.
    EXPECT_TRUE(StyleTokenW::startsIdentifierWithEscapes(u"\\2d 1"));
    EXPECT_TRUE(StyleTokenW::startsIdentifierWithEscapes(u"\\31 0"));
    EXPECT_TRUE(StyleTokenW::startsIdentifierWithEscapes(u"\\@md"));
    EXPECT_TRUE(StyleTokenW::startsIdentifierWithEscapes(u"-\\31"));
    EXPECT_TRUE(StyleTokenW::startsIdentifierWithEscapes(u"--x"));
    EXPECT_FALSE(StyleTokenW::startsIdentifierWithEscapes(u"-1"));
    EXPECT_TRUE(StyleTokenW::startsIdentifierWithEscapes(u"-a"));
    EXPECT_TRUE(StyleTokenW::startsIdentifierWithEscapes(u"\\62 x"));
    // A backslash before a newline is no valid escape, so nothing starts here.
    EXPECT_FALSE(StyleTokenW::startsIdentifierWithEscapes(u"\\\n"));
    EXPECT_FALSE(StyleTokenW::startsIdentifierWithEscapes(u"1a"));
}

TEST(StyleTokenWTest, ResolvedEscapesKeepTheTextAsWrittenAndTheDocumentPlaces)
{
    // The space after \62 ends the escape and belongs to it, so four source characters become one
    // "b". Index 1 of the result is therefore column 5, and index 3, the "e", column 7.
    StyleTokenW token(locatedText(u"\\62 lue", 3));
    token.resolveEscapes();
    EXPECT_EQ(token, u"blue");
    ASSERT_NE(token.asWritten, nullptr);
    EXPECT_EQ(*token.asWritten, u"\\62 lue");
    // "l" stood in column 5 of the source, the escape before it in columns 1 to 4.
    LocationRecord l;
    token.getLocation(l, 1, 0);
    EXPECT_EQ(l.lineNum, 3);
    EXPECT_EQ(l.charNum, 5);
    token.getLocation(l, 3, 0);
    EXPECT_EQ(l.charNum, 7);
    token.getLocation(l, 0, 0);
    EXPECT_EQ(l.charNum, 1);
    EXPECT_EQ(token.decodedLength(), 4);

    // A backslash at the very end has nothing to escape and stays, yet asWritten is still filled.
    StyleTokenW trailing(u"a\\");
    trailing.resolveEscapes();
    EXPECT_EQ(trailing, u"a\\");
    EXPECT_EQ(trailing.asWritten->view(), u"a\\");
    // Resolved once: a second call changes nothing.
    StyleTokenW twice(u"\\\\41");
    twice.resolveEscapes();
    twice.resolveEscapes();
    EXPECT_EQ(twice, u"\\41");
}

TEST(StyleTokenWTest, FunctionShapes)
{
    EXPECT_TRUE(StyleTokenW(u"var(--x)").isFunction(u"var"));
    EXPECT_FALSE(StyleTokenW(u"VAR(x)").isFunction(u"var"));
    EXPECT_FALSE(StyleTokenW(u"var(x").isFunction(u"var"));
    // The match object carries options in and results out: kOpenEnded waives the closing
    // parenthesis, and with kStripPrefix the removed prefix comes back in vendorKind.
    StyleFunctionMatch open;
    open.options = StyleFunctionMatch::kOpenEnded;
    EXPECT_TRUE(StyleTokenW(u"var(x").isFunction(u"var", 0, &open));
    StyleTokenW quoted(u"var(x)");
    quoted.tokenFlags = StyleTokenW::kQuoted;
    EXPECT_FALSE(quoted.isFunction(u"var"));
    StyleFunctionMatch prefixed;
    prefixed.options = StyleFunctionMatch::kStripPrefix;
    EXPECT_TRUE(StyleTokenW(u"-webkit-gradient(a)").isFunction(u"gradient", 0, &prefixed));
    EXPECT_EQ(prefixed.vendorKind, vendorkind::kWebkit);
    const char16_t *const names[] = {u"rgb", u"hsl", u""};
    EXPECT_TRUE(StyleTokenW(u"hsl(1,2%,3%)").isAnyFunction(names));
    EXPECT_TRUE(StyleTokenW(u"a-b_2(x)").isFunctionShaped());
    EXPECT_FALSE(StyleTokenW(u"2a(x)").isFunctionShaped());
}

TEST(StyleTokenWTest, CopiesDeepAndAssignmentFromTextForgetsWhatWasWorkedOut)
{
    StyleTokenW token(u"-moz-a\\62");
    token.computeVendorPrefix();
    token.resolveEscapes();
    // Copy construction and assignment differ on marks: the new copy starts at 0, while an
    // assigned token takes the value over. The written text is duplicated, so the two tokens do
    // not share one object.
    token.marks = 1;
    const StyleTokenW copy(token);
    EXPECT_EQ(copy.marks, 0u);
    ASSERT_NE(copy.asWritten, nullptr);
    EXPECT_NE(copy.asWritten.get(), token.asWritten.get());
    EXPECT_EQ(copy.vendorPrefixKind, vendorkind::kMoz);
    StyleTokenW assigned;
    assigned = token;
    EXPECT_EQ(assigned.marks, 1u);
    // New text makes the old prefix and written form stale, so both are reset; kNotComputed tells
    // that the prefix has to be worked out again.
    assigned = StrStoreEx(StrStoreW(u"x"));
    EXPECT_EQ(assigned.vendorPrefixKind, vendorkind::kNotComputed);
    EXPECT_EQ(assigned.asWritten, nullptr);
}

} // namespace
} // namespace vtl::test
