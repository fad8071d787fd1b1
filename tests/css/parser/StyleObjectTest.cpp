/*
 * Checks the object that holds one declaration: how its name leads to a vendor prefix and property
 * id, how its value is split into tokens on demand, and how messages about it are queued and
 * worded. Part of the tests build declarations by hand from a name and a value; the later ones let
 * the checker parse a text and then look at where names and values stand. Those also release the
 * made tokens and ask for them again, which must give the same text in the same place unless a
 * check has changed something.
 */
#include "css/CssTestUtil.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

TEST(PropertyIdTest, NamesByIdAndVendorPrefix)
{
    // The id depends on the name together with the vendor kind: "border-radius-topleft" is 111 for
    // kMoz and unknown, 0, for kWebkit, and "background-origin" is 30 plain but 31 with either
    // prefix. The name is expected without its prefix, so "-webkit-transform" is not found. Case
    // is ignored, and the mso family needs its hyphen: "MSO-x" is 391, "msox" is 0.
    const struct {
        std::u16string_view name;
        uint8_t kind;
        int32_t id;
    } cases[] = {
        {u"COLOR", vendorkind::kNone, 139},
        {u"accelerator", vendorkind::kNone, 1},
        {u"zoom", vendorkind::kNone, 668},
        {u"alignment-baseline", vendorkind::kNone, 5},
        {u"border-radius-topleft", vendorkind::kMoz, 111},
        {u"border-radius-topleft", vendorkind::kWebkit, 0},
        {u"border-radius-bottomright", vendorkind::kMoz, 68},
        {u"background-origin", vendorkind::kNone, 30},
        {u"background-origin", vendorkind::kWebkit, 31},
        {u"background-origin", vendorkind::kMoz, 31},
        {u"mso-ansi-language", vendorkind::kNone, 391},
        {u"MSO-x", vendorkind::kNone, 391},
        {u"msox", vendorkind::kNone, 0},
        {u"var-x", vendorkind::kNone, 640},
        // The SVG path property of today.
        {u"d", vendorkind::kNone, 719},
        {u"aspect-ratio", vendorkind::kNone, 672},
        {u"r", vendorkind::kNone, 472},
        {u"x", vendorkind::kNone, 665},
        {u"y", vendorkind::kNone, 666},
        {u"match-nearest-mail-blockquote-color", vendorkind::kNone, 371},
        {u"-webkit-transform", vendorkind::kNone, 0},
        {u"colour", vendorkind::kNone, 0},
    };
    for (const auto &c : cases) {
        // Neither a known nor an unknown name may leave this -5 in place; unknown names must write
        // 0.
        int32_t id = -5;
        EXPECT_EQ(StyleObject::lookupPropertyId(id, c.name, c.kind), c.id) << u8(StrStoreW(c.name));
        EXPECT_EQ(id, c.id);
    }
    // A mso- name longer than any listed name still belongs to the family.
    int32_t id = 0;
    EXPECT_EQ(StyleObject::lookupPropertyId(id, u"mso-" + std::u16string(80, u'x'), 0), 391);
}

TEST(PropertyIdTest, PropertyNameAndFillTests)
{
    // "fill" is answered by its own test and not by the property name test. The second argument
    // decides whether a vendor-prefixed name counts, and an empty name does not count even then.
    EXPECT_FALSE(StyleObject::isPropertyName(u"fill", 0));
    EXPECT_TRUE(StyleObject::isFillProperty(u"Fill", 0));
    EXPECT_FALSE(StyleObject::isFillProperty(u"color", 0));
    EXPECT_TRUE(StyleObject::isPropertyName(u"-webkit-transform", 1));
    EXPECT_FALSE(StyleObject::isPropertyName(u"-webkit-transform", 0));
    EXPECT_FALSE(StyleObject::isPropertyName(u"", 1));
}

class StyleObjectTest : public CssTest {
protected:
    void SetUp() override
    {
        CssTest::SetUp();
        prepareSheet({u""});
    }
    // Builds a declaration without the parser. The located text of the value is a temporary that
    // is gone when the statement ends, so the declaration cannot go on reading from it.
    std::unique_ptr<StyleObject> made(std::u16string_view name, std::u16string_view value)
    {
        auto d = std::make_unique<StyleObject>(engine);
        d->setPropertyName(name);
        d->setValueFromToken(locatedText(value));
        return d;
    }
    // Goes by index and leaves the token cursor alone, so a test can list the tokens and still
    // start getToken_Next() at the first one.
    static std::string tokens(StyleObject &d)
    {
        std::string out;
        for (uint32_t i = 0; i < d.tokenCount(); ++i)
            out += (i ? "|" : "") + u8(*d.getValueToken(i));
        return out;
    }
};

TEST_F(StyleObjectTest, NameGivesPrefixAndId)
{
    auto d = made(u"-moz-border-radius-topleft", u"1px");
    EXPECT_EQ(d->vendorPrefixKind, vendorkind::kMoz);
    ASSERT_TRUE(d->unprefixedName());
    EXPECT_EQ(*d->unprefixedName(), u"border-radius-topleft");
    // A name with two leading hyphens is a custom property, so the "moz" after them is no vendor
    // prefix.
    EXPECT_FALSE(made(u"--moz-x", u"1px")->unprefixedName());
    EXPECT_FALSE(made(u"color", u"red")->unprefixedName());
    EXPECT_EQ(d->propertyId, 111);
    EXPECT_TRUE(d->flags & declflag::kValueFromToken);
    EXPECT_EQ(u8(d->lowerCaseName()), "-moz-border-radius-topleft");
    // The at-rule name is worked out from the context at the time of the call, so the test can
    // switch contexts on one declaration.
    d->contextKind = stylectx::kFontFace;
    StrStoreW name;
    EXPECT_EQ(u8(d->atRuleNameText(name, 0x1)), "@font-face");
    d->contextKind = stylectx::kMedia;
    EXPECT_EQ(u8(d->atRuleNameText(name, 0x2)), "");
}

TEST_F(StyleObjectTest, TokenListIsMadeOnDemandAndKeepsTheValueCursor)
{
    auto d = made(u"border", u"1px solid red");
    // Splitting the value has to read through it, so a position of 4 set beforehand shows whether
    // tokenize() puts the value's own cursor back. That cursor is separate from the one that
    // getToken_Next() moves.
    d->valueToken().cursor = 4;
    // Asking for a token before tokenize() throws; it does not start the splitting by itself.
    EXPECT_THROW(d->getToken_Next(), Exception);
    d->tokenize();
    EXPECT_EQ(tokens(*d), "1px|solid|red");
    EXPECT_EQ(d->valueToken().cursor, 4u);
    EXPECT_EQ(*d->getToken_Next(), u"1px");
    EXPECT_EQ(*d->getToken_Next_NoAdvance(), u"solid");
    // A second call keeps the three tokens and only sends the token cursor back to the start, so
    // "1px" comes next again.
    d->tokenize();
    EXPECT_EQ(d->tokenCount(), 3u);
    EXPECT_EQ(*d->getToken_Next(), u"1px");

    auto fonts = made(u"font", u"12px/1.5 \"Open Sans\", rgb(1, 2, 3) x");
    fonts->tokenize();
    // '/' and ',' are tokens of their own, while the commas and spaces inside rgb() do not split
    // it. The quotes are dropped from the font name, which is why the token itself must remember
    // that it was quoted.
    EXPECT_EQ(tokens(*fonts), "12px|/|1.5|Open Sans|,|rgb(1, 2, 3)|x");
    EXPECT_TRUE(fonts->getValueToken(3)->isQuoted());
}

TEST_F(StyleObjectTest, TokensAreReadOnlyAsFarAsTheCursorGoes)
{
    std::u16string value;
    for (int i = 0; i < 2000; ++i)
        value += u"a ";
    auto d = made(u"x", value);
    d->tokenize();
    // Each round moves the cursor by two, once for getToken_Next() and once for skipToken(); the
    // look ahead does not move it. Twenty rounds give 40.
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(d->getToken_Next(), nullptr);
        d->getToken_Next_NoAdvance();
        d->skipToken();
    }
    EXPECT_EQ(d->tokenCursor, 40u);
    // Must stand before the count: fewer than 100 of the 2000 tokens may have been made so far,
    // and tokenCount() has to answer for the whole value.
    EXPECT_LT(d->tokens()->inarray, 100);
    EXPECT_EQ(d->tokenCount(), 2000u);
}

TEST_F(StyleObjectTest, VarOrEnvIsWorkedOutOnce)
{
    auto open = made(u"color", u"var(--x");
    bool now = false;
    // An unclosed "var(" counts as well. The flag is true only for the call that worked the answer
    // out and false when the kept answer is returned, so a caller can act once per declaration.
    EXPECT_TRUE(open->usesVarOrEnv(&now));
    EXPECT_TRUE(now);
    EXPECT_TRUE(open->usesVarOrEnv(&now));
    EXPECT_FALSE(now);
    EXPECT_TRUE(made(u"margin", u"env(safe-area-inset-top) 0")->usesVarOrEnv());
    EXPECT_FALSE(made(u"color", u"red")->usesVarOrEnv());
}

TEST_F(StyleObjectTest, DeferredMessages)
{
    auto d = made(u"width", u"x");
    // With 333 in the queue, adding 366 under kKeepAfter333 leaves the count at 1. After the
    // clearing there is no 333, so kEmptyUnless333 throws out the queued 384 and "d" stands alone.
    // A 384 without text is queued and removed again, and kEmptyQueueFirst leaves "e" as the only
    // entry, with null for an index past the end.
    d->addDeferredMessage(333, u"a", nullptr, 0);
    d->addDeferredMessage(366, u"b", nullptr, StyleObject::kKeepAfter333);
    EXPECT_EQ(d->deferredMessageCount(), 1u);
    d->clearDeferredMessages();
    d->addDeferredMessage(384, u"c", nullptr, 0);
    d->addDeferredMessage(366, u"d", nullptr, StyleObject::kKeepAfter333 | StyleObject::kEmptyUnless333);
    ASSERT_EQ(d->deferredMessageCount(), 1u);
    EXPECT_EQ(*d->deferredMessageText(0), u"d");
    d->addDeferredMessage(384, nullptr, nullptr, 0);
    d->removeDeferredMessage384();
    EXPECT_EQ(d->deferredMessageCount(), 1u);
    d->addDeferredMessage(1, u"e", nullptr, StyleObject::kEmptyQueueFirst);
    EXPECT_EQ(*d->deferredMessageText(0), u"e");
    EXPECT_EQ(d->deferredMessageText(1), nullptr);
}

TEST_F(StyleObjectTest, InvalidValueSentenceWithLengthAdvice)
{
    auto d = made(u"width", u"10 px");
    StrStoreW text;
    bool advice = false;
    // The advice is placed before the sentence about the value and starts with a space, so the
    // text can follow another message.
    d->formatInvalidValueMessage(text, nullptr, &d->valueToken(), 0, &advice);
    EXPECT_TRUE(advice);
    EXPECT_EQ(u8(text), " If this value should be a length, then a number should immediately precede \"px\", with no "
                        "space characters between the number and the unit. The value \"10 px\" for the \"width\" "
                        "property is invalid.");
    auto descriptor = made(u"src", u"10rem");
    descriptor->contextKind = stylectx::kFontFace;
    text.clear();
    // In an @font-face context the wording changes from property to descriptor, and without a
    // value token the value is not quoted. The advice flag is still true from the first call, so
    // it must be written as false here.
    descriptor->formatInvalidValueMessage(text, nullptr, nullptr, 0x2, &advice);
    EXPECT_FALSE(advice);
    EXPECT_EQ(u8(text), "The value for the \"src\" descriptor is invalid (or misplaced).");
    // The advice goes through the engine wrapper of the invalid-value message too.
    text.clear();
    EXPECT_EQ(engine->formatInvalidValueMessage(*d, text, d->valueToken(), 0), 1u);
}

TEST_F(StyleObjectTest, ExtraCharactersAreSkippedAndReported)
{
    // The switch is engine-wide and makes these findings carry their ids; it is set back at the
    // end so that other tests do not inherit it.
    VTLSetFlag2(26000, 0x2000, 1);
    auto d = made(u"margin", u", , 0");
    d->tokenize();
    // Both commas are skipped, each with a finding at its own column, 1 and 3, and the token
    // cursor is left on "0". A quiet declaration answers false for a stray comma.
    EXPECT_TRUE(d->skipExtraChars(u','));
    EXPECT_EQ(*d->getToken_Next(), u"0");
    EXPECT_EQ(located(), "2019070619@1:1+1 2019070619@1:3+1");
    auto quiet = made(u"margin", u",0");
    quiet->options |= declopt::kQuiet;
    quiet->tokenize();
    EXPECT_FALSE(quiet->skipExtraChars(u','));
    VTLSetFlag2(26000, 0x2000, 0);
}

// A sheet's declarations keep where their names and values stand in the sheet; their tokens are
// made from it when asked for, with the places of the text they cover, and go once the checks
// are done with them.
TEST_F(StyleObjectTest, SheetDeclarationsMakeTheirTokensFromTheSheet)
{
    readSheet({u"p { color: red; _margin: 0 \\9 }", u"a{b\\61 ckground:blue}", u"q { width : 1px }"});
    EXPECT_EQ(declarations(), "color:red | margin:0 | background:blue | width:1px");
    // A location is length, line and column, the last two counted from 1. In the third sheet the
    // name begins at column 3 and is written with 13 characters, but its length is that of the
    // resolved "background", 10; the value at column 17 shows the written width.
    const struct {
        int32_t index;
        bool ranges;
        LocationRecord name;
        LocationRecord value;
    } cases[] = {
        {0, true, {5, 1, 5}, {3, 1, 12}},
        // The IE hacks stay outside name and value.
        {1, true, {6, 1, 18}, {1, 1, 26}},
        // A name with an escape keeps its resolved token.
        {2, false, {10, 2, 3}, {4, 2, 17}},
        {3, true, {5, 3, 5}, {3, 3, 13}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        StyleObject &d = declaration(c.index);
        EXPECT_EQ(d.keptAsRanges(), c.ranges);
        EXPECT_EQ(StyleCheckerW::locationOfText(d.nameToken()), c.name);
        EXPECT_EQ(StyleCheckerW::locationOfText(d.valueToken()), c.value);
        // Let go and made again: the same text in the same place.
        EXPECT_EQ(d.releaseTexts(), c.ranges);
        EXPECT_EQ(StyleCheckerW::locationOfText(d.valueToken()), c.value);
        EXPECT_EQ(d.valueText(), d.valueToken().view());
    }
    // The resolved token still gives back the spelling of the sheet, escape included.
    EXPECT_EQ(u8(declaration(2).nameToken().writtenForm()), "b\\61 ckground");
    EXPECT_EQ(declaration(1).flags & (declflag::kNameHack | declflag::kValueHack),
              declflag::kNameHack | declflag::kValueHack);
    EXPECT_EQ(declaration(0).propertyId, 139);
}

TEST_F(StyleObjectTest, ATokenAChecksChangedOutlivesItsRelease)
{
    readSheet({u"p { border: 1px solid red }"});
    StyleObject &d = declaration(0);
    ASSERT_TRUE(d.keptAsRanges());
    // A read position at the end comes back with the token made again.
    d.valueToken().cursor = uint32_t(d.valueToken().length());
    d.releaseTokens();
    EXPECT_EQ(d.valueToken().cursor, 13u);
    // Back to the start, so that the following steps each test one reason for keeping a token.
    d.valueToken().cursor = 0;
    // One in the middle, a mark or a changed text keeps the token.
    d.valueToken().cursor = 4;
    // A position of 4 could not be restored from the sheet, so the release is refused.
    EXPECT_FALSE(d.releaseTexts());
    d.valueToken().cursor = 0;
    d.nameToken().marks = StyleTokenW::kRepeatReported;
    d.releaseTokens();
    EXPECT_EQ(d.nameToken().marks, StyleTokenW::kRepeatReported);
    d.nameToken().marks = 0;
    // Assigning through the base class replaces the characters only and does not touch the members
    // that the token adds. The changed text must win over the one in the sheet after the release.
    d.valueToken().StrStoreW::operator=(u"0");
    d.releaseTokens();
    EXPECT_EQ(d.valueText(), u"0");
    EXPECT_EQ(u8(d.valueToken()), "0");
}

// Declarations of a text other than the sheet (a style element or attribute, a function's
// argument) keep texts of their own: the text they were read from goes first.
TEST_F(StyleObjectTest, DeclarationsOfOtherTextsKeepTheirOwnTexts)
{
    StyleObject &d = readDeclaration(u"color: red", false);
    EXPECT_FALSE(d.keptAsRanges());
    EXPECT_EQ(declarations(), "color:red");
    EXPECT_EQ(StyleCheckerW::locationOfText(d.valueToken()), LocationRecord(3, 1, 8));
    // There is no kept text from which these tokens could be made again, so nothing may be
    // released.
    EXPECT_FALSE(d.releaseTexts());
    EXPECT_EQ(u8(d.nameToken()), "color");
}

// A style attribute's declarations read a copy of its text kept with the document's lists: the
// attribute's own text may change or go.
TEST_F(StyleObjectTest, StyleAttributeDeclarationsReadAKeptCopy)
{
    {
        // The block matters: the attribute's text is first overwritten with other declarations and
        // then destroyed at the closing brace, before anything is looked at.
        StrStoreEx value = locatedText(u"color: red; margin : 0", 4);
        checker->parseStyleAttribute(value, locatedText(u"p"), false);
        value.StrStoreW::operator=(u"width: 1px; height: 2px");
    }
    EXPECT_EQ(declarations(), "color:red | margin:0");
    StyleObject &d = declaration(1);
    EXPECT_TRUE(d.keptAsRanges());
    EXPECT_EQ(StyleCheckerW::locationOfText(d.nameToken()), LocationRecord(6, 4, 13));
    EXPECT_EQ(StyleCheckerW::locationOfText(d.valueToken()), LocationRecord(1, 4, 22));
}

} // namespace
} // namespace vtl::test
