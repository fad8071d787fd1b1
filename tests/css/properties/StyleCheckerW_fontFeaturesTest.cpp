// The OpenType feature properties and their advice, thin font weights, the CSS3 font-variant
// value, the @font-face descriptors and the declarations of @font-feature-values.
#include "css/CssTestUtil.h"

#include "options/OptionFlags.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <utility>

namespace vtl::test {
namespace {

// Checks whole style sheets and looks at what the font checks posted: which messages, how often,
// where and with what wording. Each test passes its sheet to check, together with callbacks that
// set options before the checking starts, and then reads the message store and, for font-variant,
// the flags left on the parsed declarations. Many of the messages are limited to one or three per
// run, so the sheets repeat a property to show that the limit holds. Everything read afterwards
// belongs to the latest check, so assertions have to stand before the next one.
class FontFeaturesTest : public CssTest {
protected:
    // Takes any number of callbacks, including none. Options have to be set through them, because
    // by the time check returns the messages have been posted.
    template <class... Before>
    void check(std::u16string_view sheet, Before &&...before)
    {
        checkSheet(sheet, std::forward<Before>(before)...);
    }
    // Gives the declaration at this index in the checker's own array, so it is valid only after a
    // sheet has been checked and for an index that the sheet fills. There is no range check.
    StyleObject &declaration(int32_t i) { return *checker->stylesarray->items[i]; }
    // The masked flag word becomes true for any non-zero result, whichever bit the flag occupies.
    bool css3Value(int32_t i) { return declaration(i).flags & declflag::kCss3Value; }
};

TEST_F(FontFeaturesTest, FeatureSettingsAdviceIsGivenOnce)
{
    // Two rules use the property but a count of 1 is expected, so the limit covers the whole sheet
    // and not each declaration. Extended messages are off, which keeps the text to its short form
    // and lets the next check compare it in full.
    check(u"p{font-feature-settings:\"liga\" 1} q{font-feature-settings:\"kern\"}",
          [&] { setOption(1001, optflag::kExtendedMessages.mask, false); });
    EXPECT_EQ(count(2018090401), 1);
    EXPECT_EQ(textOf(2018090401), "The \"font-feature-settings\" property is a low-level feature that should only be "
                                  "used when there is no other way to use an OpenType font feature. This message is "
                                  "displayed only once.");
    // At the name, as a message.
    EXPECT_NE(located().find("2018090401@1:3+21m"), std::string::npos) << located();

    // With extended messages on, the same message also names the font-variant alternatives and a
    // place to read more. The property is quoted as the sheet writes it, prefix included.
    check(u"p{-ms-font-feature-settings:\"liga\"}", [&] { setOption(1001, optflag::kExtendedMessages.mask, true); });
    EXPECT_TRUE(textOf(2018090401).starts_with("The \"-ms-font-feature-settings\" property is a low-level feature"));
    EXPECT_NE(textOf(2018090401)
                  .find(" OpenType font feature. If possible, use the \"font-variant\" shorthand "
                        "property instead, or a longhand property such as \"font-variant-ligatures\""),
              std::string::npos)
        << textOf(2018090401);
    EXPECT_NE(textOf(2018090401)
                  .find("font-feature-settings for more information. This message is displayed only "
                        "once."),
              std::string::npos)
        << textOf(2018090401);
    // The prefix gets a message of its own, in addition to the general advice.
    EXPECT_NE(textOf(2018090400).find("This property was never prefixed in any release version of IE or Edge."),
              std::string::npos)
        << allTexts();

    // The properties take the CSS-wide keywords as every property does; the descriptors of
    // @font-face take none.
    check(u"p{font-feature-settings:inherit} q{font-variation-settings:unset}");
    EXPECT_EQ(allTexts().find("may not be \"inherit\""), std::string::npos) << allTexts();
    // The same property and value as in the sheet before, but as a descriptor: here inherit has to
    // be reported.
    check(u"@font-face{font-family:x;src:url(x.woff);font-feature-settings:inherit}");
    EXPECT_NE(allTexts().find("The value for this descriptor may not be \"inherit\"."), std::string::npos)
        << allTexts();
}

TEST_F(FontFeaturesTest, VariationSettingsAdvicesAreIndependent)
{
    // Both advices come from the first declaration, and the second declaration adds to neither
    // count.
    check(u"p{font-variation-settings:\"wght\" 400} q{font-variation-settings:normal}",
          [&] { setOption(1001, optflag::kExtendedMessages.mask, false); });
    EXPECT_EQ(count(2018090502), 1);
    EXPECT_EQ(count(2018090503), 1);
    EXPECT_EQ(textOf(2018090502), "The \"font-variation-settings\" property is a low-level feature that should only "
                                  "be used when there is no other way to access or use the feature(s). This message "
                                  "is displayed only once.");
    EXPECT_EQ(textOf(2018090503), "Font settings made using the \"font-variation-settings\" property will always "
                                  "override those set using the corresponding basic font properties (like "
                                  "\"font-weight\" and \"font-style\") no matter where they appear in the cascade. "
                                  "This message is displayed only once.");

    // The second is given although the first was given already.
    prepareSheet({u"p{font-variation-settings:normal}"});
    engine->incrementMsgCountStr(StrStoreW(u"numfontvariationsettingspropused_msgcount"));
    setOption(1001, optflag::kExtendedMessages.mask, true);
    checker->checkStyleSheet();
    EXPECT_EQ(count(2018090502), 0);
    EXPECT_NE(textOf(2018090503).find("no matter where they appear in the cascade. Visit https://"), std::string::npos)
        << allTexts();
}

TEST_F(FontFeaturesTest, ThinFontWeights)
{
    // Builds the callback for check from three switches. The inner lambda copies them, since the
    // parameters are gone by the time check runs it, and needs this to reach setOption.
    auto options = [&](bool accessibility, bool wcag, bool aaa) {
        return [=, this] {
            setOption(1021, 0x100000, accessibility);
            setOption(1035, 0x1, wcag);
            setOption(1035, 0x8, aaa);
        };
    };
    // Four thin weights, one more than the limit of three, so that the limit shows in the counts.
    const std::u16string_view four = u"a{font-weight:200} b{font-weight:100} i{font-weight:200} q{font-weight:100}";
    check(four, options(false, false, false));
    EXPECT_EQ(count(2019031600) + count(2019031601), 0);

    check(four, options(true, false, false));
    EXPECT_EQ(count(2019031600), 3);
    EXPECT_EQ(textOf(2019031600), "Some people may have difficulty reading text with a font-weight of 100 "
                                  "(thin/hairline) or 200 (extra light/ultra light), especially if the font has a low "
                                  "contrast color ratio. This message is displayed up to 3 times.");
    // Each place is the value, three characters long: "a{font-weight:" fills columns 1 to 14, so
    // the first value is at 15. Each rule with its blank takes 19 columns, which gives 34 and 53.
    // The fourth, at 72, is past the limit and has no entry.
    EXPECT_EQ(located(), "2019031600@1:15+3w 2019031600@1:34+3w 2019031600@1:53+3w");

    // With the second switch on, the advice depends on the third: while that one is off, neither
    // form of the message may appear.
    check(four, options(true, true, false));
    EXPECT_EQ(count(2019031600) + count(2019031601), 0);

    // With all three switches on, the advice comes under another id, whose text carries the AAA
    // reference. The limit of three holds for this form too.
    check(four, options(true, true, true));
    EXPECT_EQ(count(2019031601), 3);
    EXPECT_TRUE(textOf(2019031601)
                    .ends_with("low contrast color ratio. [AAA, 1.4.8]. This message is displayed up to "
                               "3 times."))
        << textOf(2019031601);

    // The weight 1000 begins with the digits of 100 but must not count as thin, and 300 lies just
    // above the two reported weights.
    check(u"p{font-weight:bold} q{font-weight:300} s{font-weight:1000}", options(true, false, false));
    EXPECT_EQ(count(2019031600), 0);
    // The @font-face descriptor gets the advice too.
    check(u"@font-face{font-weight:200}", options(true, false, false));
    EXPECT_EQ(count(2019031600), 1);
}

TEST_F(FontFeaturesTest, FontVariantGroups)
{
    // The second column says whether the value is accepted, the third whether the declaration must
    // carry the CSS3 flag. Only normal and small-caps, in any case of letters, are valid without
    // it. One keyword from a group beyond these is enough to set it, as in "small-caps
    // oldstyle-nums".
    const struct {
        std::u16string_view value;
        bool valid;
        bool css3;
    } cases[] = {
        {u"normal", true, false},
        {u"small-caps", true, false},
        {u"SMALL-CAPS", true, false},
        {u"none", true, true},
        {u"small-caps oldstyle-nums", true, true},
        {u"all-small-caps", true, true},
        {u"common-ligatures no-discretionary-ligatures contextual ruby ordinal sub", true, true},
        {u"stylistic(fancy) historical-forms styleset(a, b) swash(x)", true, true},
        {u"jis78 full-width slashed-zero diagonal-fractions tabular-nums", true, true},
        {u"\"normal\"", false, false},
        {u"fancy", false, false},
    };
    for (const auto &c : cases) {
        std::u16string sheet = u"p{font-variant:";
        sheet += c.value;
        sheet += u"}";
        SCOPED_TRACE(u8(sheet));
        check(sheet);
        EXPECT_EQ(count(2011101907), c.valid ? 0 : 1) << allTexts();
        // This holds for the refused values as well: a value that fails at its first token is
        // reported as a whole, without a second message about a leftover part.
        EXPECT_EQ(allTexts().find("This part of the property value is invalid"), std::string::npos) << allTexts();
        // Each sheet has a single declaration, so its index is 0.
        EXPECT_EQ(css3Value(0), c.css3);
    }
    // A token of a group used already is put back and reported as the rest of the value.
    for (std::u16string_view sheet : {u"p{font-variant:lining-nums oldstyle-nums}", u"p{font-variant:sub super}",
                                      u"p{font-variant:small-caps unicase}"}) {
        SCOPED_TRACE(u8(sheet));
        check(sheet);
        // The first keyword was accepted, so the message for a wholly invalid value must stay away
        // and only the remainder is reported.
        EXPECT_EQ(count(2011101907), 0) << allTexts();
        EXPECT_NE(allTexts().find("This part of the property value is invalid: \""), std::string::npos) << allTexts();
    }
    // Checked again on its own to pin the reported part: it is exactly the second keyword, without
    // the accepted lining-nums before it.
    check(u"p{font-variant:lining-nums oldstyle-nums}");
    EXPECT_NE(allTexts().find("This part of the property value is invalid: \"oldstyle-nums\". It should be removed "
                              "or corrected."),
              std::string::npos)
        << allTexts();
    // The CSS3 note of the frame follows the flag.
    check(u"p{font-variant:small-caps oldstyle-nums} q{font-variant:small-caps}", [&] { setOption(1007, 610, true); });
    EXPECT_EQ(count(2011101906), 1) << allTexts();
    EXPECT_TRUE(textOf(2011101906).starts_with("[610] The \"font-variant\" property has a CSS3 value")) << allTexts();
}

TEST_F(FontFeaturesTest, FontFaceDescriptors)
{
    // The three panose-1 rows show that ten numbers are needed: the first has ten, the second
    // nine, and the third has ten tokens with x as the last. Descriptor names are matched in any
    // case of letters, as X-HEIGHT shows. An unknown name and an ordinary property such as color
    // are both reported, but font-size passes with any word as its value.
    const struct {
        std::u16string_view sheet;
        bool reported;
    } cases[] = {
        {u"@font-face{panose-1:2 0 5 3 0 0 0 2 0 4}", false},
        {u"@font-face{panose-1:2 0 5 3 0 0 0 2 0}", true},
        {u"@font-face{panose-1:2 0 5 3 0 0 0 2 0 x}", true},
        {u"@font-face{cap-height:1; X-HEIGHT:2; units-per-em:3}", false},
        {u"@font-face{font-size:whatever}", false},
        {u"@font-face{src:url(a.woff), url(b.ttf)}", false},
        {u"@font-face{unicode-range:U+0025-00FF}", false},
        {u"@font-face{font-variant:small-caps}", false},
        {u"@font-face{font-variant:fancy}", true},
        {u"@font-face{font-variant:inherit}", true},
        {u"@font-face{foo:1}", true},
        {u"@font-face{color:red}", true},
    };
    // Errors and warnings other than the rule's missing required descriptors.
    const auto descriptorFindings = [&] {
        // The snippets mostly lack font-family or src, so the two ids for missing descriptors
        // would otherwise make almost every row count as reported. Plain messages are left out by
        // type; the licensing note that a src can bring is one of these.
        int n = 0;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            if ((m.type == msgtype::kError || m.type == msgtype::kWarning) && m.msgId != 2009120200 &&
                m.msgId != 2009120201)
                ++n;
        }
        return n;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.sheet));
        check(c.sheet);
        // Only the presence of a finding is compared, so a row doesn't depend on how many messages
        // one bad descriptor causes.
        EXPECT_EQ(descriptorFindings() > 0, c.reported) << allTexts();
    }
    check(u"@font-face{foo:1}");
    EXPECT_NE(allTexts().find("The \"foo\" property is not a recognized style property for @font-face rules. Is it "
                              "misspelled?"),
              std::string::npos)
        << allTexts();
    // The feature descriptors run the property checks, with their advice.
    check(u"@font-face{-ms-font-feature-settings:\"liga\"; font-variation-settings:normal}");
    EXPECT_EQ(count(2018090401), 1);
    EXPECT_EQ(count(2018090400), 1);
    EXPECT_EQ(count(2018090502), 1);
}

TEST_F(FontFeaturesTest, FeatureValueBlocks)
{
    // One sheet holds three different mistakes: foo stands directly in the rule instead of in a
    // block, 1ab starts with a digit and so is no identifier, and the value of bad has an x after
    // its number. The declaration nice-style is correct, and 1ab has a valid value, so only its
    // name is reported.
    check(u"@font-feature-values Font One { foo: 1; @styleset { nice-style: 12; 1ab: 1 2; bad: 1 x; } }");
    EXPECT_EQ(count(2014100700), 1) << allTexts();
    EXPECT_EQ(textOf(2014100700), "Only feature value blocks like @annotation, @character-variant, @ornaments, "
                                  "@styleset, @stylistic, and @swash are allowed in @font-feature-values rule blocks.");
    EXPECT_EQ(count(2014100802), 1) << allTexts();
    EXPECT_EQ(textOf(2014100802), "The feature value name \"1ab\" does not appear to be a valid CSS identifier.");
    EXPECT_NE(allTexts().find("This part of the property value is invalid: \"x\""), std::string::npos) << allTexts();
    // The number 12 is a complete value, so it must not turn up in any message as a leftover part.
    EXPECT_EQ(allTexts().find("\"12\""), std::string::npos) << allTexts();

    // Here both names are valid identifiers and the values are at fault. An empty value is
    // reported as missing, while a quoted string is present but isn't a number, which gives the
    // message about the expected list.
    check(u"@font-feature-values Font One { @swash { fancy: } @ornaments { a: \"b\" } }");
    EXPECT_EQ(count(2014100802), 0) << allTexts();
    EXPECT_NE(allTexts().find("The \"fancy\" property is missing a value."), std::string::npos) << allTexts();
    EXPECT_NE(allTexts().find("The value for the \"a\" property is invalid. This value must be a space separated "
                              "list of one or more numbers."),
              std::string::npos)
        << allTexts();
}

} // namespace
} // namespace vtl::test
