// The validators of the text, list, text-decoration, text-emphasis, transform, transition,
// mask-border and size-limit properties, and the advice they give.
#include "css/CssTestUtil.h"

#include "css/CssCheckFunctions.h"
#include "options/OptionSet.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Tests value validators in two ways. validate() looks up the validator for a single declaration,
// calls it and puts its answer, the unread rest and the level marks into one string, which suits
// the large table of values. check() runs a whole sheet, so that the messages, their positions and
// their display limits can be compared. Most options are set in a callback given to check(). The
// line-height test also calls the value frame directly, because it needs a selector group of its
// own.
class TextValidatorsTest : public CssTest {
protected:
    // The extra arguments go on to checkSheet() unchanged. The tests pass either a callback that
    // sets options for the check or true for standards-compliant mode.
    template <class... Args>
    void check(std::u16string_view sheet, Args &&...args)
    {
        checkSheet(sheet, std::forward<Args>(args)...);
    }

    // The declaration's validator run as the frame runs it: "no" when it refuses the value, "ok"
    // when it takes it whole, else "ok, left: " and what it left; " css3" or " css4" after a value
    // of that level.
    std::string validate(std::u16string_view text)
    {
        // With false the token list is not built beforehand, so a validator that needs the list
        // has to see to it itself.
        StyleObject &d = readDeclaration(text, false);
        d.valueToken().cursor = 0;
        // Reads the first token of the value into the checker's scratch token before the validator
        // is called. The value cursor has to be set to 0 first, or the read would start somewhere
        // else.
        checker->nextValueToken(checker->scratchToken, d.valueToken(), nullptr, 1);
        std::u16string name(d.nameText());
        // Lowers ASCII letters only, in a copy, so the declaration keeps its name as written.
        for (char16_t &c : name)
            c = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
        std::u16string_view unprefixed;
        // The registry is searched without the prefix, so -webkit-min-width finds the validator of
        // min-width. The validator itself still gets the declaration with its full name and can
        // treat the two differently: "auto" is "ok css3" for min-width but plain "ok" for
        // -webkit-min-width. The result is a view, so name must stay unchanged until the lookup is
        // done.
        splitVendorPrefix(name, &unprefixed);
        const PropertyValueValidator validator = findRegisteredValidator(unprefixed);
        // Gets an answer of its own, so that a name without a registered validator is not mistaken
        // for a refused value.
        if (!validator)
            return "no validator";
        if (!validator(d))
            return "no";
        std::string out = "ok";
        // With this flag set, the cursor says nothing about what was accepted, so no rest is
        // reported.
        if (!(d.flags & declflag::kValueUnchecked)) {
            // substr() throws when the start lies beyond the end. The clamp turns a cursor past
            // the end into an empty rest.
            std::u16string_view rest =
                d.valueText().substr(std::min<size_t>(d.valueToken().cursor, d.valueText().size()));
            // Drops the separating space: for "1.5 2" the outcome names "2", not " 2".
            while (!rest.empty() && rest.front() == u' ')
                rest.remove_prefix(1);
            if (!rest.empty())
                out += ", left: " + u8(StrStoreW(rest));
        }
        if (d.flags & declflag::kCss3Value)
            out += " css3";
        if (d.flags & declflag::kCss4Value)
            out += " css4";
        return out;
    }
};

TEST_F(TextValidatorsTest, WhatEachValidatorTakes)
{
    // Many rows come in pairs that mark a limit. "digits 3" is taken and "digits 5" is refused,
    // while "digits -3" is taken as far as digits and leaves -3. A repeated keyword ends the match
    // instead of failing it, as in "underline underline". The prefix matters as well: hangul is
    // taken with -moz-, but neither without a prefix nor with -webkit-.
    const struct {
        std::u16string_view declaration;
        std::string outcome;
    } cases[] = {
        // line-height, letter-spacing, word-spacing
        {u"line-height:1.5", "ok"},
        {u"line-height:20px", "ok"},
        {u"line-height:normal", "ok"},
        {u"line-height:bold", "no"},
        {u"line-height:1.5 2", "ok, left: 2"},
        {u"letter-spacing:normal", "ok"},
        {u"letter-spacing:0.1em", "ok"},
        {u"letter-spacing:wide", "no"},
        {u"word-spacing:2px", "ok"},
        {u"word-spacing:50%", "ok css3"},
        // lists
        {u"list-style-type:disc", "ok"},
        {u"list-style-type:\"-\"", "ok css3"},
        {u"list-style-type:hiragana", "ok"},
        {u"list-style-type:-moz-hangul", "ok"},
        {u"list-style-type:hangul", "no"},
        {u"list-style-type:-webkit-hangul", "no"},
        {u"list-style-position:inside", "ok"},
        {u"list-style-image:none", "ok"},
        {u"list-style:square inside", "ok"},
        {u"list-style:inside square", "ok"},
        {u"quotes:none", "ok"},
        {u"quotes:'\"' '\"' \"'\" \"'\"", "ok"},
        {u"quotes:'a' 'b' 'c'", "ok, left: 'c'"},
        {u"quotes:'a'", "no"},
        // text
        {u"text-align:center", "ok"},
        {u"text-align:match-parent", "ok css3"},
        {u"text-align:centre", "no"},
        {u"text-decoration-line:underline overline", "ok"},
        {u"text-decoration-line:underline underline", "ok, left: underline"},
        {u"text-decoration-line:none", "ok"},
        {u"text-decoration-line:bold", "no"},
        {u"text-decoration:underline", "ok"},
        {u"text-decoration:underline red", "ok css3"},
        {u"text-decoration:wavy line-through", "ok css3"},
        {u"text-decoration-style:wavy", "ok"},
        {u"text-decoration-color:red", "ok"},
        {u"text-decoration-skip:objects ink", "ok"},
        {u"text-decoration-skip:ink ink", "ok, left: ink"},
        {u"text-emphasis-style:filled dot", "ok"},
        {u"text-emphasis-style:sesame open", "ok"},
        {u"text-emphasis-style:'x'", "ok"},
        {u"text-emphasis-style:dot circle", "ok, left: circle"},
        {u"text-emphasis:dot red", "ok"},
        {u"text-emphasis:red open", "ok"},
        {u"text-emphasis-color:blue", "ok"},
        {u"text-emphasis-position:over right", "ok"},
        {u"text-emphasis-position:left under", "ok"},
        {u"text-emphasis-position:over", "no"},
        {u"text-emphasis-position:over under", "no"},
        {u"text-transform:uppercase", "ok"},
        {u"text-transform:full-width", "ok"},
        {u"text-transform:upper", "no"},
        {u"text-combine-upright:all", "ok"},
        {u"text-combine-upright:digits", "ok"},
        {u"text-combine-upright:digits 3", "ok"},
        {u"text-combine-upright:digits 5", "no"},
        {u"text-combine-upright:digits -3", "ok, left: -3"},
        {u"text-stroke:thin red", "ok"},
        {u"text-stroke:red 2px", "ok"},
        {u"text-stroke:bold", "no"},
        {u"text-underline-position:under left", "ok"},
        {u"text-underline-position:right", "ok"},
        {u"text-underline-position:auto", "ok"},
        {u"text-underline-position:above", "no"},
        {u"-ms-text-underline-position:above", "ok"},
        {u"word-break:break-all", "ok"},
        {u"word-break:break-word", "ok"},
        {u"word-break:anywhere", "no"},
        {u"paint-order:stroke fill", "ok"},
        {u"paint-order:normal", "ok"},
        {u"paint-order:fill fill", "ok, left: fill"},
        {u"will-change:auto", "ok"},
        {u"text-shadow:none", "ok"},
        {u"transform:none", "ok"},
        // size limits
        {u"max-height:none", "ok"},
        {u"min-height:none", "no"},
        {u"max-height:10%", "ok"},
        {u"min-width:auto", "ok css3"},
        {u"-webkit-min-width:auto", "ok"},
        {u"min-block-size:auto", "no"},
        {u"max-width:fit-content", "ok css3"},
        {u"max-inline-size:max-content", "ok"},
        // transitions
        {u"transition-delay:-1s, 2s", "ok"},
        {u"transition-delay:1s,", "ok, left: ,"},
        {u"transition-duration:1s, 200ms", "ok"},
        {u"transition-duration:-1s", "no"},
        {u"transition-property:none", "ok"},
        // mask-border
        {u"mask-border-slice:10 20% fill", "ok"},
        {u"mask-border-mode:alpha", "ok"},
        {u"mask-border-source:none", "ok"},
        {u"mask-border:none 30 / 2px / 1 round alpha", "ok"},
        {u"mask-border:luminance 30 / 2px", "ok"},
        {u"mask-border:30 / bold", "ok, left: / bold"},
        {u"mask-border:stretch stretch stretch", "ok, left: stretch"},
        // the others
        {u"object-fit:scale-down", "ok"},
        {u"object-fit:stretch", "no"},
        {u"scroll-snap-type:x mandatory", "ok"},
        {u"scroll-snap-type:mandatory", "no"},
        {u"-webkit-scroll-snap-type:mandatory", "ok"},
        {u"image-orientation:90deg flip", "ok css4"},
        {u"image-orientation:from-image", "ok css4"},
        {u"image-orientation:90deg", "ok"},
        {u"margin-collapse:collapse discard", "ok"},
        {u"margin-collapse:merge", "no"},
        {u"mark-before:auto", "ok"},
        {u"mark:'a' 'b'", "ok"},
        {u"-ms-hyphenate-limit-chars:5 2 2", "ok"},
        {u"-ms-hyphenate-limit-chars:auto", "ok"},
        {u"-ms-hyphenate-limit-chars:5 2 2 2", "ok, left: 2"},
        {u"hyphenate-limit-chars:anything", "ok"},
        {u"-ms-hyphenate-limit-lines:no-limit", "ok"},
        {u"-ms-hyphenate-limit-lines:2", "ok"},
        {u"-ms-hyphenate-limit-zone:8%", "ok"},
        {u"-ms-hyphenate-limit-zone:2px", "ok"},
        {u"-ms-hyphenate-limit-zone:left", "no"},
        {u"anchor-point:none", "ok"},
        {u"anchor-point:left top", "ok"},
        {u"shape-outside:none", "ok"},
    };
    for (const auto &c : cases) {
        // Adds the declaration to a failure's output; the loop then goes on with the next row.
        SCOPED_TRACE(u8(c.declaration));
        EXPECT_EQ(validate(c.declaration), c.outcome);
    }
}

TEST_F(TextValidatorsTest, BreakWordIsRefusedInStandardsCompliantMode)
{
    // With option 0x200 of group 1001 off, the short text is given. Two rules use the value, but
    // the warning comes once.
    check(u"p{word-break:break-word} q{word-break:break-word}", [&] { setOption(1001, 0x200, false); });
    EXPECT_EQ(count(2019122700), 1) << allTexts();
    EXPECT_EQ(textOf(2019122700),
              "The \"break-word\" value for the \"word-break\" property is deprecated and should not be used but will "
              "probably still work. This message is displayed only once.");
    // word-break fills columns 3 to 12 and the colon is in 13, so the value starts in 14 and is 10
    // characters long.
    EXPECT_NE(located().find("2019122700@1:14+10w"), std::string::npos) << located();

    // The same option switched on adds the explanation after the first sentence.
    check(u"p{word-break:break-word}", [&] { setOption(1001, 0x200, true); });
    EXPECT_NE(textOf(2019122700)
                  .find("probably still work. This value has the same effect as \"word-break: normal\" "
                        "and \"overflow-wrap: anywhere\""),
              std::string::npos)
        << allTexts();

    check(u"p{word-break:break-word}", true);
    EXPECT_EQ(count(2019122700), 0) << allTexts();
    // Compares all the texts at once, so the refusal must be the sole message: the deprecation
    // warning may not stand beside it.
    EXPECT_EQ(allTexts(), "The \"break-word\" value is deprecated and therefore is not standards-compliant "
                          "(standards-compliant mode is on).\n");
}

TEST_F(TextValidatorsTest, UnitlessLineHeightTip)
{
    check(u"p{line-height:20px} q{line-height:2em}", [&] { setOption(1001, 0x200, false); });
    // The whole list is compared, so the 2em of the second rule must add nothing. Column 15 is
    // where 20px starts, after "p{line-height:".
    EXPECT_EQ(located(), "2016100302@1:15+4w");
    EXPECT_EQ(textOf(2016100302), "Consider using a unitless <number> value instead of a length or percentage. In "
                                  "most cases this is preferred. This message is displayed only once.");

    // With the option on, the tip gives its reasons and ends differently, so the end of the text
    // is what tells the two forms apart.
    check(u"p{line-height:20px}", [&] { setOption(1001, 0x200, true); });
    EXPECT_TRUE(textOf(2016100302)
                    .ends_with("percentage. The used value is the unitless number multiplied by the element's font "
                               "size. In most cases using a <number> value is the preferred way to set line-height "
                               "because length and percentage line-heights have poor inheritance behavior. This "
                               "message is displayed only once."))
        << allTexts();

    // A negative length is the matcher's error; the tip still applies.
    check(u"p{line-height:-2px}");
    EXPECT_NE(allTexts().find("The \"line-height\" property cannot have a negative value like \"-2px\"."),
              std::string::npos)
        << allTexts();

    // No tip for a zero length, a calc(), a number or a keyword.
    check(u"a{line-height:0} b{line-height:0px} i{line-height:calc(1em + 2px)} q{line-height:1.5} "
          u"s{line-height:normal}");
    EXPECT_EQ(count(2016100302), 0) << allTexts();

    // Nor in the rule of the AMP runtime's own style element.
    StyleObject &d = readDeclaration(u"line-height:150%");
    // A local object that the declaration only points to. It must outlive both checks below and be
    // detached before the test ends.
    StyleSelectorGroup group;
    group.ampRuntime = StyleSelectorGroup::kAmpRuntime;
    d.selectorGroup = &group;
    // Called directly, since the selector group has to be in place before the value is checked.
    checker->checkPropertyValue(d, validateLineHeight, 2014102700, 0, 0x180);
    EXPECT_EQ(count(2016100302), 0) << allTexts();
    // Only the mark in the group changes between the two calls, so the tip in the second one is
    // due to it. That it still appears shows that the silent first call did not use up its single
    // display.
    group.ampRuntime = 0;
    // The first call has moved the cursor past 150%. Without the reset the second call would not
    // start at the value.
    d.tokenCursor = 0;
    checker->checkPropertyValue(d, validateLineHeight, 2014102700, 0, 0x180);
    EXPECT_EQ(count(2016100302), 1) << allTexts();
    // The group is destroyed when the test returns, and the declaration must not keep a pointer to
    // it.
    d.selectorGroup = nullptr;
}

TEST_F(TextValidatorsTest, LetterSpacingAccessibilityAdvice)
{
    const struct {
        bool accessibility;
        bool wcag;
        // 0 means that no note is expected; the row then skips the checks of position and text.
        int32_t id;
        const char *ending;
    } cases[] = {
        {false, false, 0, ""},
        {true, false, 2018061304, "between letters). This message is displayed only once."},
        {true, true, 2018061303, "between letters). [AAA, 1.4.8]. This message is displayed only once."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // Two of the three values are lengths, yet one note is expected for the whole sheet.
        check(u"p{letter-spacing:2px} q{letter-spacing:-1px} s{letter-spacing:normal}", [&] {
            setOption(1021, 0x100000, c.accessibility);
            // The WCAG note is of level AAA.
            setOption(1035, 0x1 | 0x8, c.wcag);
        });
        // The two ids are forms of the same note, so their sum shows that they are not given
        // together.
        EXPECT_EQ(count(2018061303) + count(2018061304), c.accessibility ? 1 : 0) << allTexts();
        if (!c.id)
            continue;
        // The sheet-level [601] note on letter-spacing stands beside it.
        EXPECT_NE(located().find(std::to_string(c.id) + "@1:18+3m"), std::string::npos) << located();
        // Both forms begin alike; the ending tells them apart, since the WCAG form adds its
        // reference before the sentence on the display limit.
        EXPECT_TRUE(textOf(c.id).starts_with("When specifying letter-spacing values, be sure to avoid large positive "
                                             "or large negative values"))
            << allTexts();
        EXPECT_TRUE(textOf(c.id).ends_with(c.ending)) << textOf(c.id);
    }
}

TEST_F(TextValidatorsTest, ListMarkerNotes)
{
    // Option 608 of group 1007 goes with the [608] at the start of the text.
    check(u"p{list-style-type:hiragana} q{list-style-type:katakana}", [&] { setOption(1007, 608, true); });
    // katakana in the second rule shares the note with hiragana and adds no entry. Column 19
    // follows "p{list-style-type:", and hiragana has 8 letters.
    EXPECT_EQ(located(), "2007100801@1:19+8m");
    EXPECT_EQ(textOf(2007100801),
              "[608] The \"hebrew\", \"cjk-ideographic\", \"hiragana\", \"katakana\", \"hiragana-iroha\", and "
              "\"katakana-iroha\" values for the \"list-style-type\" property are standard CSS2 (but not CSS 2.1) "
              "values. Because these values have been removed from CSS 2.1 due to poor support, consider carefully "
              "whether to use them. This message is displayed only once.");
    // The same value with the option off: it is still valid, and the note is gone.
    check(u"p{list-style-type:hiragana}", [&] { setOption(1007, 608, false); });
    EXPECT_EQ(count(2007100801), 0) << allTexts();

    check(u"a{list-style-type:'-'} b{list-style-type:'+'} i{list-style-type:'*'} q{list-style-type:'>'}");
    EXPECT_EQ(count(2014091900), 0) << allTexts();
    // "missing" is what textOf() returns when the store has no message with that id, so this
    // agrees with the count of 0.
    EXPECT_EQ(textOf(2014091900), "missing");
}

TEST_F(TextValidatorsTest, ValueNotes)
{
    check(u"p{text-decoration-line:underline blink} q{text-decoration:blink}");
    EXPECT_EQ(count(2013121305), 1) << allTexts();
    // The position is that of the second token: underline fills columns 24 to 32, and blink starts
    // in column 34.
    EXPECT_NE(located().find("2013121305@1:34+5w"), std::string::npos) << located();
    // Start and end are compared separately, which leaves the full address between them out of the
    // test.
    EXPECT_TRUE(textOf(2013121305)
                    .starts_with("The \"blink\" value is deprecated in favor of CSS animations. Furthermore, no "
                                 "current major browser supports the \"blink\" value. Visit https://"))
        << allTexts();
    EXPECT_TRUE(textOf(2013121305).ends_with(" for alternatives. This message is displayed only once."));

    check(u"p{word-spacing:10%} q{text-transform:FULL-WIDTH}");
    EXPECT_EQ(textOf(2014092608), "The percentage value for the \"word-spacing\" property is a valid CSS3 value but "
                                  "is not currently widely supported. This message is displayed only once.");
    // The value matches in capitals too, and the message quotes it as it was written.
    EXPECT_EQ(textOf(2014092500),
              "The \"FULL-WIDTH\" value for the \"text-transform\" property is a CSS3 value but is not widely "
              "supported. Only Firefox 19+ currently supports this value. Chrome, Internet Explorer, Opera, and "
              "Safari do not support this value. This message is displayed only once.");

    // The value is refused, as the table above shows with "no", and the checker adds the likely
    // spelling.
    check(u"p{text-align:centre}");
    EXPECT_EQ(textOf(2012111400), "Should this be \"center\" instead of \"centre\"?");
}

TEST_F(TextValidatorsTest, PropertyNotesStandAtTheName)
{
    check(u"p{paint-order:stroke} q{paint-order:fill}");
    EXPECT_EQ(count(2016051209), 1) << allTexts();
    // Column 3 and length 11 cover the name paint-order; a note on the value would stand in column
    // 15.
    EXPECT_NE(located().find("2016051209@1:3+11w"), std::string::npos) << located();
    EXPECT_EQ(textOf(2016051209),
              "The \"paint-order\" property is an SVG 2 property that is supported by current versions of Chrome, "
              "Firefox, Opera, and Safari but is not currently supported by Internet Explorer and Edge. This message "
              "is displayed only once.");

    check(u"p{will-change:auto}");
    // Also at the name, but as a message, "m", where paint-order gets a warning, "w".
    EXPECT_NE(located().find("2017101914@1:3+11m"), std::string::npos) << located();
    EXPECT_TRUE(textOf(2017101914)
                    .starts_with("The \"will-change\" property is intended to be used as a last resort to try to "
                                 "improve performance. It is recommended that it not be used unless necessary. When "
                                 "used it should be used sparingly. Visit https://"))
        << allTexts();
}

TEST_F(TextValidatorsTest, SizeLimitsReachTheFrameThroughTheMaxWidthValidator)
{
    // none is valid for the two max- properties but not for min-height, so one error is expected,
    // from the first rule. The zero sum on the next lines shows that the other two rules pass.
    check(u"p{min-height:none} q{max-height:none} r{max-width:none}");
    EXPECT_EQ(count(2015070604), 1) << allTexts();
    EXPECT_EQ(count(2015070608) + count(2015070606), 0) << allTexts();
    check(u"p{max-width:sideways}");
    // This id was at 0 for "max-width:none" above, so it reports the refused word and not the
    // property as such.
    EXPECT_EQ(count(2015070606), 1) << allTexts();
}

} // namespace
} // namespace vtl::test
