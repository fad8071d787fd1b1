// The generated value grammars and their matcher: values of today's CSS that each property's
// grammar takes, and values it refuses.
#include "css/checks/ValueGrammar.h"

#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vtl::test {
namespace {

using grammar::Verdict;

// One row of the table below. The property name only selects a grammar, and the value is matched
// as bare text, with no declaration, selector or semicolon around it. The pointers refer to string
// literals, so they stay valid for the whole run.
struct GrammarCase {
    const char16_t *property;
    const char16_t *value;
    // Compared for equality, so an undecided verdict, neither match nor mismatch, fails the row
    // whichever of the two was expected.
    Verdict expected;
};

// Joins the two steps each row needs: propertyGrammar turns the name into a node index, and
// matchValue runs the text against that node.
Verdict check(const GrammarCase &c)
{
    const int32_t node = grammar::propertyGrammar(c.property);
    // A negative index means that the property has no grammar. EXPECT is used because gtest's
    // ASSERT macros need a function returning void; the failure names the property, so a misspelt
    // row is not mistaken for a refused value.
    EXPECT_GE(node, 0) << toUtf8(c.property);
    return grammar::matchValue(node, c.value);
}

// Being namespace-scope constants, these two can stand in the constexpr table and in lambdas that
// capture nothing.
constexpr Verdict kYes = Verdict::kMatch;
constexpr Verdict kNo = Verdict::kMismatch;

// Rows often come in pairs around a limit. For font-weight, 1 to 1000 is the range: 1000 matches
// while 1001 and 0 do not. For clip, rect() takes its four values with commas throughout or with
// none, so "0, 1px auto, 0" is refused.
TEST(ValueGrammarTest, PropertiesOfTodayTakeTheirValues)
{
    // The rows are independent and may stand in any order. The row with var(--r) expects a
    // mismatch because the matcher does not let var() stand for a value; usesSubstitution, tested
    // further down, is what recognises such values.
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
        {u"transition-duration", u"0s, 200ms", kYes},
        {u"transition-duration", u"-300ms", kNo},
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
        // A sum's "+" and "-" stand between white space; a comment is none.
        {u"width", u"calc(1px - -2px)", kYes},
        {u"width", u"calc(1px -(2px))", kNo},
        {u"width", u"calc(1px/**/-/**/2px)", kNo},
        // Relative colours, with the channels of the origin colour, in math functions too.
        {u"color", u"oklch(from red l c h / 0.5)", kYes},
        {u"color", u"rgb(from red r g b / 50%)", kYes},
        {u"color", u"hsl(from #369 calc(h + 30) s l)", kYes},
        {u"color", u"lab(from #fff l a b)", kYes},
        {u"color", u"color(from red srgb r g b / alpha)", kYes},
        {u"color", u"rgb(from red r g)", kNo},
        {u"color", u"rgb(r g b)", kNo},
        {u"word-wrap", u"anywhere", kYes},
        // A CSS-wide keyword alone is every property's.
        {u"aspect-ratio", u"revert-layer", kYes},
        {u"aspect-ratio", u"inherit 1", kNo},
    };
    // EXPECT lets the loop go on after a failure, so one run shows every wrong row. The message
    // has to carry property and value, since all rows share this one source position.
    for (const GrammarCase &c : kCases)
        EXPECT_EQ(check(c), c.expected) << toUtf8(c.property) << ": " << toUtf8(c.value);
}

// Descriptors are found by the pair of at-rule and name, and the lookup gives a pointer to an
// entry instead of an index. The entry's node then goes through the same matchValue as a
// property's.
TEST(ValueGrammarTest, DescriptorsHaveTheirOwnGrammars)
{
    const auto descriptor = [](std::u16string_view rule, std::u16string_view name, std::u16string_view value) {
        const grammar::SyntaxEntry *entry = grammar::descriptorGrammar(rule, name);
        // Without this check a missing entry would return kNo below and pass for a refusal, which
        // is just what the "maybe" case expects.
        EXPECT_TRUE(entry) << u8(name);
        // The cast gives the signed index type that matchValue takes, in which negative numbers
        // are kept for "no grammar".
        return entry ? grammar::matchValue(int32_t(entry->node), value) : kNo;
    };
    EXPECT_EQ(descriptor(u"@font-face", u"font-display", u"swap"), kYes);
    EXPECT_EQ(descriptor(u"@font-face", u"unicode-range", u"U+0025-00FF, u+4??"), kYes);
    EXPECT_EQ(descriptor(u"@property", u"inherits", u"maybe"), kNo);
    // The single quotes belong to the value: this descriptor takes a string, not a bare <color>.
    EXPECT_EQ(descriptor(u"@property", u"syntax", u"'<color>'"), kYes);
    // The rule is known but the name is not, and that alone gives a null pointer.
    EXPECT_FALSE(grammar::descriptorGrammar(u"@font-face", u"colour"));
    // The entry also keeps its grammar as readable text. Building a string makes this a comparison
    // of characters.
    EXPECT_EQ(std::u16string(grammar::descriptorGrammar(u"@property", u"inherits")->syntax), u"true | false");
    // Properties signal an unknown name by a negative index where descriptors use null.
    EXPECT_LT(grammar::propertyGrammar(u"no-such-property"), 0);
}

TEST(ValueGrammarTest, SubstitutionFunctionsAreFound)
{
    EXPECT_TRUE(grammar::usesSubstitution(u"1px var(--a)"));
    // The function is found inside another function's arguments and in any letter case.
    EXPECT_TRUE(grammar::usesSubstitution(u"calc(1px + ENV(safe-area-inset-top))"));
    // Text inside quotes is not a call, and neither is a url() whose address merely starts with
    // "var".
    EXPECT_FALSE(grammar::usesSubstitution(u"\"var(--a)\" url(var.png)"));
}

// The search of the standard names finds what a walk of the whole list finds, in any case, and
// nothing before the first name, after the last or between two.
TEST(ValueGrammarTest, StandardFeaturesAreTheListedNames)
{
    // ASSERT ends the test here if the table and its stated count differ, as everything below is
    // built from the table.
    ASSERT_EQ(grammar::kStandardNames.size(), grammar::kStandardNameCount);
    // The reference answer: a plain walk that does not depend on the table's order, so it still
    // holds if the order the search relies on is broken. It compares exactly, so callers must pass
    // lower-case text.
    auto listed = [](std::u16string_view name) {
        for (std::u16string_view standard : grammar::kStandardNames)
            if (standard == name)
                return true;
        return false;
    };
    // Probes for the ends and gaps of the list. "{" is the character right after "z", so it sorts
    // behind names that begin with a letter. Whether a probe is listed need not be known here, as
    // the walk decides.
    std::vector<std::u16string> names = {u"",       u"-",   u"GRID", u":Is()", u"::backdrop", u"conic-gradient()",
                                         u"@media", u"gri", u"zzz",  u"{"};
    // Each name brings itself and two near neighbours: "grid" would add "grid", "gridx" and "gri".
    // A search that compared only a common prefix would wrongly accept some of these. A neighbour
    // may happen to be a listed name too, which the walk allows for.
    for (std::u16string_view standard : grammar::kStandardNames) {
        names.emplace_back(standard);
        names.push_back(std::u16string(standard) + u"x");
        names.emplace_back(standard.substr(0, standard.size() - 1));
    }
    for (const std::u16string &name : names) {
        // A copy is lowered so that the function under test still gets the original spelling. Only
        // ASCII letters change, for example "G" (71) to "g" (103).
        std::u16string lowered = name;
        for (char16_t &c : lowered)
            c = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
        // The empty name is expected to be refused without asking the walk.
        EXPECT_EQ(grammar::isStandardFeature(name), !name.empty() && listed(lowered)) << toUtf8(name);
    }
    // Fixed names, independent of the walk: if one vanished from the table, search and walk would
    // agree on its absence and the loop above would still pass.
    EXPECT_TRUE(grammar::isStandardFeature(u"GRID"));
    EXPECT_TRUE(grammar::isStandardFeature(u"-webkit-line-clamp"));
    EXPECT_TRUE(grammar::isStandardFeature(u"zoom"));
}

// Values too long or too deep to decide within the bounds are neither taken nor refused, and
// cost no more than their length.
TEST(ValueGrammarTest, HugeValuesStayWithinTheBounds)
{
    // The list reaches 400,000 characters. Its trailing space matters, because the "1" added later
    // must be a token of its own and not the end of an identifier "a1".
    std::u16string names;
    for (int i = 0; i < 200000; ++i)
        names += u"a ";
    const int32_t containerName = grammar::propertyGrammar(u"container-name");
    // The list is valid, so a match or an undecided verdict passes and only a refusal fails.
    EXPECT_NE(grammar::matchValue(containerName, names), kNo);
    names += u"1";
    // The number makes the list invalid at its very end, so now only a match fails. Giving up
    // early must not be reported as acceptance.
    EXPECT_NE(grammar::matchValue(containerName, names), kYes);

    // Half a million characters of nesting, with no parenthesis closed. A matcher that recursed
    // once per level without a bound could exhaust the stack, so returning at all is part of what
    // is tested.
    std::u16string nested;
    for (int i = 0; i < 100000; ++i)
        nested += u"calc(";
    nested += u"1px";
    EXPECT_NE(grammar::matchValue(grammar::propertyGrammar(u"width"), nested), kYes);
}

// The types of math functions (CSS Values 4): terms that cannot be combined, wherever they stand,
// and a result that the place does not take, where the grammar takes the value otherwise.
TEST(ValueGrammarTest, MathFunctionsAreOfTheTypeTheirPlaceTakes)
{
    using Kind = grammar::MathTypeFault::Kind;
    // Units count as powers that multiplication adds and division subtracts: 10px * 2px gives
    // length squared, a further / 1px brings it back to a length, and 1px / 2px leaves a plain
    // number, which opacity takes and width does not.
    static constexpr struct {
        const char16_t *property;
        const char16_t *value;
        // kTerms is a clash inside a function, wrong in any place; kResult is a consistent
        // function whose type does not suit this property.
        Kind kind;
        // The name without its parenthesis, of the function at fault, which may be nested in
        // others.
        const char *function;
        // Zero-based position of that function's name in the value: in "calc(2 * min(1px, 2s))"
        // the "min" starts at 9.
        size_t offset;
        // A sentence for kTerms, but just the resulting type for kResult. The superscript two is
        // compared with UTF-8 output, so narrow literals must be compiled as UTF-8.
        const char *detail;
    } kCases[] = {
        {u"width", u"calc(1px + 2)", Kind::kTerms, "calc", 0,
         "a <length> and a <number> cannot be added or subtracted"},
        {u"width", u"calc(10px * 2px)", Kind::kResult, "calc", 0, "<length>\u00b2"},
        {u"margin-top", u"calc(1px / 2px)", Kind::kResult, "calc", 0, "<number>"},
        {u"margin", u"0 calc(1px / 2px)", Kind::kResult, "calc", 2, "<number>"},
        {u"width", u"calc(50% + 10deg)", Kind::kResult, "calc", 0, "<angle-percentage>"},
        {u"border-width", u"calc(10% + 1px)", Kind::kResult, "calc", 0, "<length-percentage>"},
        {u"width", u"sign(1px)", Kind::kResult, "sign", 0, "<number>"},
        {u"width", u"min(1px, 2)", Kind::kTerms, "min", 0,
         "its arguments, a <length> and a <number>, are not of one type"},
        {u"width", u"round(1.5px)", Kind::kTerms, "round", 0, "a step is needed when its value is not a number"},
        {u"opacity", u"calc(50% + 0.1)", Kind::kTerms, "calc", 0,
         "a <percentage> and a <number> cannot be added or subtracted"},
        {u"rotate", u"sin(1px)", Kind::kTerms, "sin", 0,
         "the arguments of sin() are numbers or angles, not a <length>"},
        {u"transform", u"translate(calc(1px + 2))", Kind::kTerms, "calc", 10,
         "a <length> and a <number> cannot be added or subtracted"},
        {u"background-size", u"calc(0.75em + 0.375rmex)", Kind::kTerms, "calc", 0, "\"rmex\" is not a unit"},
        // The innermost function whose terms do not fit.
        {u"width", u"calc(2 * min(1px, 2s))", Kind::kTerms, "min", 9,
         "its arguments, a <length> and a <time>, are not of one type"},
        // Types that fit.
        {u"width", u"calc(100% - 2em)", Kind::kNone, "", 0, ""},
        {u"width", u"calc(10px * 2px / 1px)", Kind::kNone, "", 0, ""},
        {u"width", u"calc((100% - 2px) * 2)", Kind::kNone, "", 0, ""},
        {u"width", u"calc(1px * e)", Kind::kNone, "", 0, ""},
        {u"width", u"calc(sign(1px) * 1px)", Kind::kNone, "", 0, ""},
        {u"width", u"round(up, 1.5px, 1px)", Kind::kNone, "", 0, ""},
        {u"opacity", u"calc(1px / 2px)", Kind::kNone, "", 0, ""},
        {u"opacity", u"calc(50%)", Kind::kNone, "", 0, ""},
        {u"z-index", u"calc(1.5)", Kind::kNone, "", 0, ""},
        {u"rotate", u"calc(1deg * 2deg / 1deg)", Kind::kNone, "", 0, ""},
        {u"line-height", u"calc(1 + 2)", Kind::kNone, "", 0, ""},
        {u"transition-duration", u"calc(1s + 100ms)", Kind::kNone, "", 0, ""},
        {u"color", u"rgb(from red calc(r * 0.5) g b)", Kind::kNone, "", 0, ""},
        // Known only when the page is shown, or refused for another reason.
        {u"width", u"calc(var(--x) + 2)", Kind::kNone, "", 0, ""},
        {u"width", u"calc(100% - center)", Kind::kNone, "", 0, ""},
        {u"width", u"calc(1px + 2px) auto", Kind::kNone, "", 0, ""},
    };
    for (const auto &c : kCases) {
        // Labels every expectation in this pass with its row, since up to four may fail for one
        // value.
        SCOPED_TRACE(toUtf8(c.property) + ": " + toUtf8(c.value));
        const grammar::MathTypeFault fault = grammar::findMathTypeFault(grammar::propertyGrammar(c.property), c.value);
        EXPECT_EQ(fault.kind, c.kind);
        // Rows without a fault stop here: their empty name, zero offset and empty detail are
        // fillers and are not compared.
        if (c.kind == Kind::kNone)
            continue;
        EXPECT_EQ(toUtf8(fault.function), c.function);
        EXPECT_EQ(fault.offset, c.offset);
        EXPECT_EQ(toUtf8(fault.detail), c.detail);
    }
    // Without a grammar only the terms are judged.
    EXPECT_EQ(grammar::findMathTypeFault(-1, u"calc(1px / 2px)").kind, Kind::kNone);
    // The index -1 is in the negative range that marks an unknown property. A length plus a number
    // is wrong wherever it stands, so it is still found, while the plain number above has no place
    // to be measured against.
    EXPECT_EQ(grammar::findMathTypeFault(-1, u"calc(1px + 2)").kind, Kind::kTerms);
}

} // namespace
} // namespace vtl::test
