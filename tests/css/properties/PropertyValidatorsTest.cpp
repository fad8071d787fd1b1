// The value validators with steps of their own from animation to wrap-margin, the single-test rows
// of the keyword table that serve the same properties, and the shared validator patterns, seen
// through the findings of whole style sheets and, where a mark comes from an item check of another
// family, through the validator itself.
#include "css/CssTestUtil.h"

#include "css/CssCheckFunctions.h"
#include "css/checks/PropertyValidatorPatterns.h"
#include "engine/base/DocTypeFlags.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class PropertyValidatorsTest : public CssIdTest {
protected:
    // The errors a sheet draws (the value reports), located as located() gives them.
    std::string errorsOf(std::u16string_view sheet)
    {
        readSheet({sheet});
        std::string out;
        const MsgStoreW &messages = *engine->store();
        for (int32_t i = 0; i < messages.count(); ++i) {
            const MsgClass &m = *messages.at(i);
            if (m.type != msgtype::kError)
                continue;
            out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber) + "@" +
                   std::to_string(m.location.lineNum) + ":" + std::to_string(m.location.charNum) + "+" +
                   std::to_string(m.location.charLength);
        }
        return out;
    }
};

// The advice texts, verbatim.
TEST_F(PropertyValidatorsTest, TextsOfTheAdvice)
{
    const struct {
        std::u16string_view sheet;
        int32_t id;
        const char *text;
    } cases[] = {
        // Every browser of today has sticky positioning: no note.
        {u"p{position:Sticky}", 2014092206, "missing"},
        {u"p{-ms-overflow-x:hidden}", 2017101904,
         "IE8 introduced the \"-ms-overflow-x\" and \"-ms-overflow-y\" properties as synonyms for \"overflow-x\" and "
         "\"overflow-y\". It is recommended that the \"-ms-\" prefixed synonyms not be used. This message is "
         "displayed up to 3 times."},
        {u"p{text-overflow:clip ellipsis}", 2014092410,
         "The two-value syntax for the \"text-overflow\" property is valid CSS3 but is not widely supported. Only "
         "Firefox 9+ currently support the two-value syntax. Chrome, Internet Explorer, Opera, and Safari do not "
         "support the two-value syntax. This message is displayed only once."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        readSheet({c.sheet});
        EXPECT_EQ(textOf(c.id), c.text);
    }
    // The sticky note stands at the value, the -ms- synonym warning at the property name.
    EXPECT_EQ(errorsOf(u"p{position:sticky}"), "");
    // The sheet-level [603] note on position follows it.
    EXPECT_EQ(located().substr(0, 19), "");
    readSheet({u"p{-ms-overflow-y:auto}"});
    EXPECT_EQ(located().substr(0, 19), "2017101904@1:3+14w ");
}

TEST_F(PropertyValidatorsTest, AdviceIsCountedPerJob)
{
    const struct {
        std::initializer_list<std::u16string_view> lines;
        int32_t id;
        int times;
    } cases[] = {
        {{u"p{position:sticky}", u"div{position:sticky}"}, 2014092206, 0},
        {{u"p{position:absolute}", u"div{position:-webkit-sticky}"}, 2014092206, 0},
        {{u"p{-ms-overflow-x:auto}", u"p{-ms-overflow-y:auto}", u"p{-ms-overflow-x:scroll}",
          u"p{-ms-overflow-y:visible}"},
         2017101904,
         3},
        {{u"p{overflow-x:auto;overflow-y:hidden}"}, 2017101904, 0},
        {{u"p{text-overflow:clip ellipsis}", u"p{text-overflow:ellipsis clip}"}, 2014092410, 1},
        {{u"p{text-overflow:clip}"}, 2014092410, 0},
        // Given before, and whatever the outcome of, the grammar check.
        {{u"p{text-overflow:clip clip clip}"}, 2014092410, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        readSheet(c.lines);
        EXPECT_EQ(count(c.id), c.times);
    }
}

// The mark comes from the single-transition item check; the list validator reads it.
TEST_F(PropertyValidatorsTest, TransitionNoneAmongSeveral)
{
    const struct {
        std::u16string_view text;
        bool noneMarked;
        int errors;
    } cases[] = {
        {u"transition: opacity 1s, none", true, 1},
        {u"transition: none", true, 0},
        {u"transition: opacity 1s, color 2s", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.text)));
        StyleObject &d = readDeclaration(c.text);
        if (c.noneMarked)
            d.flags |= declflag::kTransitionNoneUsed;
        EXPECT_TRUE(validateTransition(d));
        EXPECT_EQ(count(2014092502), c.errors);
    }
    StyleObject &d = readDeclaration(u"transition: opacity 1s, none");
    d.flags |= declflag::kTransitionNoneUsed;
    validateTransition(d);
    EXPECT_EQ(textOf(2014092502),
              "The value for the \"transition\" property contains more than one transition and uses \"none\". Using "
              "\"none\" for any transition when there is more than one transition invalidates the entire declaration.");
    EXPECT_EQ(located(), "2014092502@1:13+16");
    // Nothing is posted while the declaration is quiet.
    StyleObject &quiet = readDeclaration(u"transition: a 1s, none");
    quiet.flags |= declflag::kTransitionNoneUsed;
    quiet.options |= declopt::kQuiet;
    validateTransition(quiet);
    EXPECT_EQ(count(2014092502), 0);
}

// Which values are taken, and where the leftover of a valid beginning is reported.
TEST_F(PropertyValidatorsTest, ValuesTakenAndRejected)
{
    const struct {
        std::u16string_view sheet;
        const char *errors;
    } cases[] = {
        // position and overflow-x/-y, with and without -ms-
        {u"p{position:stuck}", "2010050302@1:12+5"},
        {u"p{position:-ms-device-fixed}", ""},
        {u"p{overflow-x:no-content}", ""},
        {u"p{-ms-overflow-x:no-content}", "2009121107@1:18+10"},
        {u"p{overflow-y:'hidden'}", "2009121109@1:14+8"},
        // current-token tests: a quoted keyword is none; the direct test does not look at quotes
        {u"p{hyphens:manual}", ""},
        {u"p{hyphens:'manual'}", "-1@1:11+8"},
        {u"p{transform-style:'flat'}", ""},
        {u"p{transform-style:flatter}", "-1@1:19+7"},
        // -ms- only
        {u"p{high-contrast-adjust:bogus}", ""},
        {u"p{-ms-high-contrast-adjust:none}", ""},
        {u"p{-ms-high-contrast-adjust:bogus}", "-1@1:28+5"},
        {u"p{-ms-scroll-limit-x-max:1px}", ""},
        {u"p{-ms-scroll-limit-x-min:auto}", "-1@1:26+4"},
        {u"p{-ms-wrap-margin:1px 2px}", "390@1:23+3"},
        // vendor branches
        {u"p{ime-mode:normal}", ""},
        {u"p{-ms-ime-mode:normal}", "-1@1:16+6"},
        {u"p{-ms-text-justify:kashida}", ""},
        {u"p{text-justify:kashida}", "-1@1:16+7"},
        {u"p{text-align-last:start}", ""},
        {u"p{-ms-text-align-last:start}", "-1@1:23+5"},
        {u"p{-ms-overflow-style:-ms-autohiding-scrollbar}", ""},
        // comma loops
        {u"p{overflow-style:panner, move}", ""},
        {u"p{overflow-style:panner, bogus}", "390@1:24+7"},
        {u"p{icon:url(a.png), url(b.png)}", ""},
        {u"p{icon:a.png}", "497@1:8+5"},
        // runs with a maximum leave the rest for the leftover check
        {u"p{pause:none 1s}", ""},
        {u"p{pause:1s 2s 3s}", "390@1:15+2"},
        {u"p{rest:none 1s x}", "390@1:16+1"},
        {u"p{punctuation-trim:start end adjacent}", ""},
        {u"p{punctuation-trim:start start}", "390@1:26+5"},
        {u"p{punctuation-trim:none end}", "390@1:25+3"},
        {u"p{mask-border-outset:1px 2 3px 4 5}", "390@1:34+1"},
        {u"p{scroll-snap-align:start end}", ""},
        {u"p{scroll-snap-align:none start center}", "390@1:32+6"},
        {u"p{nav-up:#a current}", ""},
        {u"p{nav-up:#a _x}", "390@1:13+2"},
        {u"p{nav-up:a}", "-1@1:10+1"},
        {u"p{image-resolution:foo bar}", "390@1:24+3"},
        // the origin grammars: a pair in either order, the z offset only for transform-origin
        {u"p{transform-origin:left top 1px}", ""},
        {u"p{transform-origin:10px left}", ""},
        {u"p{transform-origin:top left 1px 2px}", "390@1:33+3"},
        {u"p{transform-origin:top bottom}", "390@1:24+6"},
        {u"p{perspective-origin:center 20%}", ""},
        {u"p{perspective-origin:left top 1px}", "390@1:31+3"},
        {u"p{perspective-origin:middle}", "-1@1:22+6"},
        // numbers with ranges and signs
        {u"p{voice-balance:-100}", ""},
        {u"p{voice-balance:101}", "-1@1:17+3"},
        {u"p{voice-volume:50%}", ""},
        {u"p{voice-volume:120}", "-1@1:16+3"},
        {u"p{marquee-play-count:3}", ""},
        {u"p{nav-index:0}", "504@1:13+1"},
        {u"p{perspective:none}", ""},
        {u"p{perspective:0}", "504@1:15+1"},
        {u"p{scroll-padding:1px auto 2% 0}", ""},
        {u"p{scroll-padding:-1px}", "465@1:18+4"},
        {u"p{shape-margin:-1px}", "465@1:16+4"},
        {u"p{text-size-adjust:50%}", ""},
        {u"p{scrollbar-color:red blue}", ""},
        {u"p{scrollbar-color:red}", "-1@1:19+3"},
        // keyword rows and lists
        {u"p{appearance:menulist-button}", ""},
        {u"p{appearance:-moz-window-titlebar-maximized}", ""},
        {u"p{appearance:bogus}", "-1@1:14+5"},
        {u"p{mask-composite:add, exclude}", ""},
        {u"p{mask-composite:xor}", "-1@1:18+3"},
        {u"p{mask-position-x:left, 10%}", ""},
        {u"p{mask-position-y:left}", "-1@1:19+4"},
        {u"p{unicode-bidi:plaintext}", ""},
        {u"p{white-space:-moz-pre-wrap}", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        EXPECT_EQ(errorsOf(c.sheet), c.errors);
    }
}

// The CSS level marks of the accepted value and the overflow marks of an AMP document.
TEST_F(PropertyValidatorsTest, MarksOfTheAcceptedValue)
{
    const struct {
        std::u16string_view sheet;
        uint32_t flag;
        bool set;
    } cases[] = {
        {u"p{overflow-x:no-display}", declflag::kCss3Value, true},
        {u"p{overflow-x:hidden}", declflag::kCss3Value, false},
        {u"p{pause-after:10%}", declflag::kCss21OnlyValue, true},
        {u"p{pause-after:strong}", declflag::kCss3Value, true},
        {u"p{pause-after:1s}", declflag::kCss3Value | declflag::kCss21OnlyValue, false},
        {u"p{speak:auto}", declflag::kCss3Value, true},
        {u"p{speak:normal}", declflag::kCss3Value, false},
        {u"p{unicode-bidi:isolate-override}", declflag::kCss3Value, true},
        {u"p{unicode-bidi:embed}", declflag::kCss3Value, false},
        {u"p{position:sticky}", declflag::kCss3Value, true},
        {u"p{wrap-margin:1px 2px}", declflag::kValueUnchecked, true},
        {u"p{-ms-wrap-margin:1px}", declflag::kValueUnchecked, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(StrStoreW(c.sheet)));
        readSheet({c.sheet});
        EXPECT_EQ((declaration(0).flags & c.flag) != 0, c.set);
    }
    for (const bool amp : {false, true}) {
        prepareSheet({u"p{overflow-x:auto;overflow-y:scroll;overflow-x:hidden}"});
        if (amp)
            engine->docTypeFlagsWord |= doctype::kAmp;
        checker->checkStyleSheet();
        EXPECT_EQ(declaration(0).options & (declopt::kOverflowAuto | declopt::kOverflowScroll),
                  amp ? declopt::kOverflowAuto : 0);
        EXPECT_EQ(declaration(1).options & (declopt::kOverflowAuto | declopt::kOverflowScroll),
                  amp ? declopt::kOverflowScroll : 0);
        EXPECT_EQ(declaration(2).options & (declopt::kOverflowAuto | declopt::kOverflowScroll), 0u);
    }
}

TEST_F(PropertyValidatorsTest, OriginGrammarsAreBuiltOncePerChecker)
{
    readSheet({u"p{transform-origin:left top}", u"p{transform-origin:1px 2px 3px}", u"p{perspective-origin:top}"});
    const StyleGrammarNode *transform = checker->valueGrammars[StyleCheckerW::kGrammarSlot5];
    const StyleGrammarNode *perspective = checker->valueGrammars[StyleCheckerW::kGrammarSlot4];
    ASSERT_NE(transform, nullptr);
    ASSERT_NE(perspective, nullptr);
    EXPECT_NE(transform, perspective);
    StyleObject &d = declaration(1);
    d.tokenCursor = 0;
    EXPECT_TRUE(validateTransformOrigin(d));
    EXPECT_EQ(checker->valueGrammars[StyleCheckerW::kGrammarSlot5], transform);
    EXPECT_EQ(d.tokenCursor, 3u);
    EXPECT_EQ(d.valueToken().cursor, uint32_t(d.valueToken().length()));
}

// The list-token test consumes the token it accepts and leaves the one it does not; -ms- only
// marks an unprefixed value unchecked.
TEST_F(PropertyValidatorsTest, PatternsOnTheirOwn)
{
    static constexpr const char16_t *kAutoNone[] = {u"auto", u"none", u""};
    StyleObject &d = readDeclaration(u"x: auto 1px 'none'");
    EXPECT_TRUE(validatorpattern::listTokenTest(d, kAutoNone));
    EXPECT_EQ(d.tokenCursor, 1u);
    EXPECT_FALSE(validatorpattern::listTokenTest(d, kAutoNone));
    EXPECT_EQ(d.tokenCursor, 1u);
    EXPECT_TRUE(validatorpattern::listTokenTest(d, nullptr, valuetype::kLength));
    EXPECT_EQ(d.tokenCursor, 2u);
    EXPECT_FALSE(validatorpattern::listTokenTest(d, kAutoNone));
    EXPECT_EQ(d.tokenCursor, 2u);

    StyleObject &plain = readDeclaration(u"x: 1px");
    EXPECT_FALSE(validatorpattern::msOnlyValueTested(plain));
    EXPECT_TRUE(plain.flags & declflag::kValueUnchecked);
    StyleObject &ms = readDeclaration(u"-ms-x: 1px");
    ms.vendorPrefixKind = vendorkind::kMs;
    EXPECT_TRUE(validatorpattern::msOnlyValueTested(ms));
    EXPECT_FALSE(ms.flags & declflag::kValueUnchecked);
}

} // namespace
} // namespace vtl::test
