// Animation and transition layers, timing functions, transition property names, transform
// functions, will-change features and the time-unit suggestion.
#include "css/CssTestUtil.h"

#include "css/CssCheckFunctions.h"
#include "css/CssCheckRegistry.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Runs single-item validators on the token list of one declaration and compares how many tokens
// each takes, so a case passes only when the validator both gives the right answer and stops at
// the right token. Each table row goes through expectCases to take, which reads the declaration,
// calls the validator and turns the cursor into a number, with -1 for a refusal. The checks after
// the tables look at messages, declaration flags and the registry. They see the messages of the
// latest reading, so their place relative to readDeclaration matters.
class AnimationsTest : public CssTest {
protected:
    // The tokens the validator took, or -1 (the cursor then checked back at the start).
    int take(std::u16string_view text, PropertyValueValidator validator)
    {
        StyleObject &d = readDeclaration(text);
        // The cursor doubles as the result: the validator moves it past what it accepts. For
        // "animation: 1s, 2s" it ends on the comma, at 1.
        if (validator(d))
            return int(d.tokenCursor);
        // A refusing validator has to leave the cursor where it was, even if it read ahead, or
        // another check tried on the same declaration would start in the wrong place. A failure
        // here doesn't end the test, so -1 is still compared with the table.
        EXPECT_EQ(d.tokenCursor, 0u) << u8(StrStoreW(text));
        return -1;
    }
    struct Case {
        const char16_t *text;
        PropertyValueValidator validator;
        int taken;
    };
    void expectCases(std::initializer_list<Case> cases)
    {
        for (const Case &c : cases)
            EXPECT_EQ(take(c.text, c.validator), c.taken) << u8(StrStoreW(c.text));
    }
};

TEST_F(AnimationsTest, AnimationLayers)
{
    // The parts of a layer may come in any order, but each kind has a limited number of places. In
    // "1s 2s 3s" the duration takes 1s and the delay 2s, so 3s is left and the count is 2.
    // Leftover tokens don't make the layer fail; -1 needs a first token that fits no part, such as
    // 12px.
    expectCases({
        {u"animation: spin 1s 2s infinite alternate both paused ease-in", matchSingleAnimation, 8},
        // A second play state ends the layer before it.
        {u"animation: paused 1s paused", matchSingleAnimation, 2},
        // A negative time is no duration: it is the delay, and the next time the duration.
        {u"animation: -1s 2s", matchSingleAnimation, 2},
        {u"animation: 1s 2s 3s", matchSingleAnimation, 2},
        {u"animation: 1s -2s", matchSingleAnimation, 2},
        {u"animation: 1s, 2s", matchSingleAnimation, 1},
        {u"animation: \"spin\"", matchSingleAnimation, -1},
        {u"animation: 12px", matchSingleAnimation, -1},
        {u"x: -1s", matchAnimationDuration, -1},
        {u"x: -1.5ms", matchAnimationDelay, 1},
        {u"x: 1.5MS", matchAnimationDuration, 1},
        {u"x: 1", matchAnimationDuration, -1},
        {u"x: calc(1s + 2s)", matchAnimationDuration, 1},
        {u"x: var(--d)", matchAnimationDelay, 1},
        {u"x: infinite", matchAnimationIterationCount, 1},
        {u"x: \"infinite\"", matchAnimationIterationCount, -1},
        {u"x: 2.5", matchAnimationIterationCount, 1},
        {u"x: -2", matchAnimationIterationCount, -1},
        {u"x: none", matchAnimationName, 1},
        {u"x: initial", matchAnimationName, -1},
        {u"x: \"ease\"", matchTimingFunction, 1},
        {u"x: steps(4, end)", matchTimingFunction, 1},
        {u"x: cubic-bezier(0.1, 0.7, 1, 0.1)", matchTimingFunction, 1},
        {u"x: bounce", matchTimingFunction, -1},
    });
    EXPECT_EQ(located(), "") << allTexts();
}

TEST_F(AnimationsTest, TransitionLayers)
{
    // A var() fills a place as a plain value would: after opacity, var(--d) and var(--e) bring the
    // count to 3. Once the property, both times and the timing function are present the layer is
    // full, so in "opacity 1s 2s ease var(--x)" the var() is left and the count is 4.
    expectCases({
        {u"transition: opacity 1s ease-in 2s", matchSingleTransition, 4},
        {u"transition: 1s 2s opacity", matchSingleTransition, 3},
        {u"transition: all 0.5s", matchSingleTransition, 2},
        {u"transition: opacity 1s 2s ease", matchSingleTransition, 4},
        {u"transition: var(--t)", matchSingleTransition, 1},
        {u"transition: opacity var(--d) var(--e)", matchSingleTransition, 3},
        {u"transition: opacity 1s 2s ease var(--x)", matchSingleTransition, 4},
        {u"transition: 12px", matchSingleTransition, -1},
        {u"x: all", matchTransitionProperty, 1},
        {u"x: opacity", matchTransitionProperty, 1},
        {u"x: width", matchTransitionProperty, 1},
        {u"x: --my-prop", matchTransitionProperty, 1},
        {u"x: ease", matchTransitionProperty, -1},
        {u"x: inherit", matchTransitionProperty, -1},
        {u"x: 12px", matchTransitionProperty, -1},
    });
    EXPECT_EQ(located(), "") << allTexts();

    // The bare number gets the time-unit suggestion, once per declaration; the layer is opacity alone.
    StyleObject &d = readDeclaration(u"transition: opacity 0");
    EXPECT_TRUE(matchSingleTransition(d));
    EXPECT_EQ(d.tokenCursor, 1u);
    EXPECT_EQ(count(2014102400), 1) << allTexts();
    EXPECT_EQ(textOf(2014102400),
              "Should this be a time value like \"0s\" or \"0ms\"? A unit is required for time values, even for 0.");
    // The validator has already made the suggestion for this declaration, so a direct call with
    // the same token must leave the count at 1.
    checker->suggestTimeUnit(d, d.getValueToken(1), valuetype::kTime, 2014102400);
    EXPECT_EQ(count(2014102400), 1);
    StyleObject &two = readDeclaration(u"transition: opacity 2");
    // The count is back at 0 for the newly read declaration, and a wanted length gives no time
    // suggestion. This call doesn't use up the single suggestion either: the next one, for a
    // signed time, still posts it.
    checker->suggestTimeUnit(two, two.getValueToken(1), valuetype::kLength, 2014102400);
    EXPECT_EQ(count(2014102400), 0);
    checker->suggestTimeUnit(two, two.getValueToken(1), valuetype::kSignedTime, 2014102400);
    EXPECT_TRUE(textOf(2014102400).ends_with("\"2s\" or \"2ms\"? Is the unit missing?")) << allTexts();

    // none marks the declaration for the transition list's check.
    StyleObject &none = readDeclaration(u"transition: none 1s");
    EXPECT_TRUE(matchSingleTransition(none));
    EXPECT_TRUE(none.flags & declflag::kTransitionNoneUsed);
    // Property names are matched without regard to case, so "Opacity" is found.
    EXPECT_TRUE(isAnimatableCssProperty(u"Opacity"));
    EXPECT_FALSE(isAnimatableCssProperty(u"float"));
    EXPECT_FALSE(isAnimatableCssProperty(u"transition-property"));
}

TEST_F(AnimationsTest, TransformsAndWillChange)
{
    // A function with all its arguments is one token, so even the sixteen numbers of matrix3d()
    // give 1. The name decides, in any case of letters, but a quoted function or a bare rotate
    // without parentheses is refused. For will-change, auto is refused as an item although CSS
    // allows it as the whole value.
    expectCases({
        {u"transform: rotate(45deg)", matchTransformFunction, 1},
        {u"transform: rotate3d(1, 0, 0, 45deg)", matchTransformFunction, 1},
        {u"transform: translate3d(1px, 2px, 3px)", matchTransformFunction, 1},
        {u"transform: skew(10deg)", matchTransformFunction, 1},
        {u"transform: matrix3d(1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1)", matchTransformFunction, 1},
        {u"transform: ROTATE(45deg)", matchTransformFunction, 1},
        {u"transform: 'rotate(1deg)'", matchTransformFunction, -1},
        {u"transform: foo(1)", matchTransformFunction, -1},
        {u"transform: rotate", matchTransformFunction, -1},
        {u"will-change: transform", matchWillChangeItem, 1},
        {u"will-change: scroll-position", matchWillChangeItem, 1},
        {u"will-change: contents", matchWillChangeItem, 1},
        {u"will-change: auto", matchWillChangeItem, -1},
        {u"will-change: all", matchWillChangeItem, -1},
        {u"will-change: none", matchWillChangeItem, -1},
        {u"will-change: will-change", matchWillChangeItem, -1},
        {u"will-change: default", matchWillChangeItem, -1},
    });
    EXPECT_EQ(located(), "") << allTexts();

    // A recognised function with bad arguments is still taken; the dispatcher reports them.
    StyleObject &d = readDeclaration(u"transform: matrix(1,0,0,1,0)");
    EXPECT_TRUE(matchTransformFunction(d));
    EXPECT_EQ(count(2014112517), 1) << allTexts();
    EXPECT_TRUE(textOf(2014112517).starts_with("The matrix() syntax is invalid. The syntax for matrix() is "))
        << allTexts();
    // Comparing addresses shows that the registered name leads to this very function, not just to
    // a check that accepts the same values.
    EXPECT_EQ(findItemCheck(u"matchTransformFunction"), &matchTransformFunction);
    EXPECT_EQ(findItemCheck(u"matchSingleTransition"), &matchSingleTransition);
}

} // namespace
} // namespace vtl::test
