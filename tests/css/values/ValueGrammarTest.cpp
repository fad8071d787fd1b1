// The generated value grammars and their matcher: values of today's CSS that each property's
// grammar takes, and values it refuses.
#include "css/values/ValueGrammar.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using grammar::Verdict;

struct GrammarCase {
    const char16_t *property;
    const char16_t *value;
    Verdict expected;
};

Verdict check(const GrammarCase &c)
{
    const int32_t node = grammar::propertyGrammar(c.property);
    EXPECT_GE(node, 0) << toUtf8(c.property);
    return grammar::matchValue(node, c.value);
}

constexpr Verdict kYes = Verdict::kMatch;
constexpr Verdict kNo = Verdict::kMismatch;

TEST(ValueGrammarTest, PropertiesOfTodayTakeTheirValues)
{
    static constexpr GrammarCase kCases[] = {
        {u"aspect-ratio", u"16 / 9", kYes},
        {u"aspect-ratio", u"auto 4/3", kYes},
        {u"aspect-ratio", u"1", kYes},
        {u"aspect-ratio", u"-1", kNo},
        {u"aspect-ratio", u"auto auto", kNo},
        {u"inset", u"0", kYes},
        {u"inset", u"1px 2% auto calc(1px + 2em)", kYes},
        {u"inset", u"1px 2px 3px 4px 5px", kNo},
        {u"inset-inline-start", u"-4px", kYes},
        {u"border-start-start-radius", u"4px 2em", kYes},
        {u"border-end-end-radius", u"var(--r)", kNo},
        {u"color-scheme", u"light dark", kYes},
        {u"color-scheme", u"only light", kYes},
        {u"color-scheme", u"light 1", kNo},
        {u"text-underline-offset", u"0.25em", kYes},
        {u"text-underline-offset", u"auto", kYes},
        {u"container-type", u"inline-size", kYes},
        {u"container-type", u"wide", kNo},
        {u"container-name", u"sidebar main", kYes},
        {u"container-name", u"none", kYes},
        {u"overscroll-behavior", u"contain none", kYes},
        {u"overscroll-behavior-y", u"auto", kYes},
        {u"content-visibility", u"auto", kYes},
        {u"contain-intrinsic-size", u"auto 300px", kYes},
        {u"contain-intrinsic-size", u"auto auto", kNo},
        // Values of today on older properties.
        {u"overflow", u"clip", kYes},
        {u"overflow", u"hidden clip", kYes},
        {u"overflow-x", u"clip", kYes},
        {u"min-height", u"100dvh", kYes},
        {u"min-height", u"50svh", kYes},
        {u"width", u"10cqi", kYes},
        {u"height", u"2lvb", kYes},
        {u"width", u"10vx", kNo},
        {u"max-height", u"-1px", kNo},
        {u"max-height", u"fit-content(20em)", kYes},
        {u"font-weight", u"450", kYes},
        {u"font-weight", u"1000", kYes},
        {u"font-weight", u"1001", kNo},
        {u"font-weight", u"0", kNo},
        {u"white-space", u"break-spaces", kYes},
        {u"overflow-wrap", u"anywhere", kYes},
        {u"clip-path", u"rect(0 0 0 0)", kYes},
        {u"clip-path", u"xywh(0 1px 100% 50% round 2px)", kYes},
        {u"clip-path", u"inset(10% round 4px) border-box", kYes},
        {u"clip-path", u"circle(50% at 0 0)", kYes},
        {u"clip", u"rect(0 0 0 0)", kYes},
        {u"clip", u"rect(0, 1px, auto, 0)", kYes},
        {u"clip", u"rect(0, 1px auto, 0)", kNo},
        {u"animation-timing-function", u"steps(4, jump-none)", kYes},
        {u"animation-timing-function", u"steps(4)", kYes},
        {u"animation-timing-function", u"steps(4, jump-both), ease-in", kYes},
        {u"animation-timing-function", u"steps(4,)", kNo},
        {u"animation-timing-function", u"steps(jump-none)", kNo},
        {u"transition", u"opacity .15s linear, transform 0.3s cubic-bezier(.2, 0, 0, 1) 1s", kYes},
        {u"opacity", u"75%", kYes},
        {u"user-select", u"auto", kYes},
        {u"color", u"rgb(0 0 0 / 50%)", kYes},
        {u"color", u"rgba(255, 255, 255, 0.25)", kYes},
        {u"color", u"color-mix(in srgb, red 40%, blue)", kYes},
        {u"color", u"#12345", kNo},
        {u"background", u"url(\"a.png\") no-repeat center / cover, linear-gradient(to right, red, blue)", kYes},
        {u"background-image", u"url(data:image/svg+xml;utf8,<svg></svg>)", kYes},
        {u"font-family", u"\"Segoe UI\", -apple-system, sans-serif", kYes},
        {u"font", u"italic bold 12px/30px Georgia, serif", kYes},
        {u"grid-template-columns", u"[full-start] minmax(1em, 1fr) [main-start] minmax(0, 40em) [main-end]", kYes},
        {u"grid-template-areas", u"\"a b\" \"c d\"", kYes},
        {u"margin", u"0 auto /* centred */", kYes},
        {u"width", u"calc(100% - 2 * (1em + 3px))", kYes},
        {u"width", u"clamp(1rem, 2.5vw, 2rem)", kYes},
        {u"width", u"calc(100%-2px)", kNo},
        {u"transform", u"translate(-50%, -50%) rotate(45deg)", kYes},
        {u"transform", u"rotate(0)", kYes},
        {u"display", u"inline flex", kYes},
        {u"display", u"flex inline", kYes},
        {u"display", u"flex flex", kNo},
        {u"z-index", u"2.5", kNo},
        {u"content", u"\"\\201C\" attr(title)", kYes},
        // A CSS-wide keyword alone is every property's.
        {u"aspect-ratio", u"revert-layer", kYes},
        {u"aspect-ratio", u"inherit 1", kNo},
    };
    for (const GrammarCase &c : kCases)
        EXPECT_EQ(check(c), c.expected) << toUtf8(c.property) << ": " << toUtf8(c.value);
}

TEST(ValueGrammarTest, DescriptorsHaveTheirOwnGrammars)
{
    const auto descriptor = [](std::u16string_view rule, std::u16string_view name, std::u16string_view value) {
        const grammar::SyntaxEntry *entry = grammar::descriptorGrammar(rule, name);
        EXPECT_TRUE(entry) << u8(name);
        return entry ? grammar::matchValue(int32_t(entry->node), value) : kNo;
    };
    EXPECT_EQ(descriptor(u"@font-face", u"font-display", u"swap"), kYes);
    EXPECT_EQ(descriptor(u"@font-face", u"unicode-range", u"U+0025-00FF, u+4??"), kYes);
    EXPECT_EQ(descriptor(u"@property", u"inherits", u"maybe"), kNo);
    EXPECT_EQ(descriptor(u"@property", u"syntax", u"'<color>'"), kYes);
    EXPECT_FALSE(grammar::descriptorGrammar(u"@font-face", u"colour"));
    EXPECT_EQ(std::u16string(grammar::descriptorGrammar(u"@property", u"inherits")->syntax), u"true | false");
    EXPECT_LT(grammar::propertyGrammar(u"no-such-property"), 0);
}

TEST(ValueGrammarTest, SubstitutionFunctionsAreFound)
{
    EXPECT_TRUE(grammar::usesSubstitution(u"1px var(--a)"));
    EXPECT_TRUE(grammar::usesSubstitution(u"calc(1px + ENV(safe-area-inset-top))"));
    EXPECT_FALSE(grammar::usesSubstitution(u"\"var(--a)\" url(var.png)"));
}

// Values too long or too deep to decide within the bounds are neither taken nor refused, and
// cost no more than their length.
TEST(ValueGrammarTest, HugeValuesStayWithinTheBounds)
{
    std::u16string names;
    for (int i = 0; i < 200000; ++i)
        names += u"a ";
    const int32_t containerName = grammar::propertyGrammar(u"container-name");
    EXPECT_NE(grammar::matchValue(containerName, names), kNo);
    names += u"1";
    EXPECT_NE(grammar::matchValue(containerName, names), kYes);

    std::u16string nested;
    for (int i = 0; i < 100000; ++i)
        nested += u"calc(";
    nested += u"1px";
    EXPECT_NE(grammar::matchValue(grammar::propertyGrammar(u"width"), nested), kYes);
}

} // namespace
} // namespace vtl::test
