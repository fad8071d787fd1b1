// The function dispatcher and its checks: calc() end to end and on its own, the linear gradients
// with their standard and legacy forms, the experimental image functions, the transform and
// rect() arguments, url() links and the nesting bounds.
#include "css/CssTestUtil.h"

#include "css/checks/PropertyChecks.h"
#include "css/checks/StyleValueMatchers.h"
#include "messages/MessageCategories.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>

namespace vtl::test {
namespace {

class FunctionsTest : public CssTest {
protected:
    void sheet(std::u16string_view line)
    {
        prepareSheet({line});
        checker->checkStyleSheet();
    }
    StyleObject &read(std::u16string_view text) { return readDeclaration(text); }
    // The declaration's first token dispatched; what was found.
    std::string dispatch(std::u16string_view text, const char16_t *contextName = nullptr)
    {
        StyleObject &d = read(text);
        checker->checkFunctionToken(d, *d.getValueToken(0), contextName);
        return located();
    }
    std::string ids() const
    {
        std::string out;
        for (int32_t i = 0; i < engine->store()->count(); ++i) {
            const MsgClass &m = *engine->store()->at(i);
            out += (out.empty() ? "" : " ") + std::to_string(m.msgId > 0 ? m.msgId : m.msgNumber);
        }
        return out;
    }
};

TEST_F(FunctionsTest, CalcInAPropertyValue)
{
    // Dividing by zero gives an infinity in CSS Values 4: no error where the property's grammar
    // of today judges the value; a property without one still gets the older finding.
    sheet(u"p { margin-top: calc(1px / 0) }");
    EXPECT_EQ(located(), "");
    sheet(u"p { -webkit-margin-start: calc(1px / 0) }");
    EXPECT_EQ(located().substr(0, 17), "2017050506@1:38+1");
    EXPECT_EQ(textOf(2017050506), "Error found in calc() function: division by 0.");
    EXPECT_EQ(u8(engine->store()->at(0)->categoryText()), "Parsing");
    EXPECT_EQ(count(323), 0) << "the value stays valid";

    // In the store's order, by place: the function's error at the "calc(", C5 at the "*".
    sheet(u"p { margin-top: calc(2 *) }");
    EXPECT_EQ(located(), "2014121100@1:17+9 2017050504@1:24+1");
    EXPECT_EQ(textOf(2014121100)
                  .rfind("The calc() syntax is invalid. The syntax for calc() is calc( <calc-sum> ), "
                         "where ",
                         0),
              0u)
        << textOf(2014121100);

    sheet(u"p { margin-top: calc(1px + ) }");
    EXPECT_EQ(located(), "2014121100@1:17+12 2017050503@1:26+1");
    EXPECT_EQ(textOf(2017050503), "Error found in calc() function: expected a valid <calc-product> after '+'.");

    sheet(u"p { margin-top: calc((1px + 2px) }");
    EXPECT_EQ(ids().substr(0, 21), "2014121100 2017050501");
    EXPECT_NE(located().find("2017050501@1:29+3"), std::string::npos) << located();

    // Text after a complete expression: reported, then the syntax.
    sheet(u"p { margin-top: calc(1px 2px) }");
    EXPECT_EQ(located(), "2014121100@1:17+13 390@1:26+3");

    sheet(u"p { margin-top: calc() }");
    EXPECT_EQ(ids(), "2014121101");
    const std::string empty = textOf(2014121101);
    EXPECT_EQ(
        empty.rfind("The calc() function has no arguments. The syntax for calc() is calc( <calc-sum> ), where", 0), 0u)
        << empty;
    EXPECT_NE(empty.find("(but it is recommended for consistency)."), std::string::npos) << empty;
}

TEST_F(FunctionsTest, CalcExpressions)
{
    const struct {
        const char16_t *argument;
        bool answer;
        const char *found; // C1 to C7 with the token they stand at
    } cases[] = {
        {u"100% - 10px", true, ""},
        {u"2 * 3em", true, ""},
        {u"(1px + 2px) * 3", true, ""},
        {u"10px / 2", true, ""},
        {u"-10deg * 2", true, ""},
        {u"1px / 0", true, "2017050506:0"},
        {u"1px / -000", true, "2017050506:-000"},
        {u"1px / 0.0", true, ""},
        {u"1px / 2px", false, "2017050505:2px"},
        {u"1px /", false, "2017050505:/"},
        {u"2 *", false, "2017050504:*"},
        {u"1px +", false, "2017050503:+"},
        {u"1px + *", false, "2017050503:*"},
        {u"(1px + 2px", false, "2017050501:2px"},
        {u"(1px + 2px 3px", false, "2017050500:3px"},
        {u"()", false, "2017050502:("},
        {u"(1px * ) + 1px", false, "2017050502:( 2017050504:)"},
        {u"1px 2px", true, ""},
        {u"10Hz", false, ""},
        {u"'+' + 1px", false, ""},
        // "+" and "-" stand between white space; a comment is none.
        {u"1px - -2px", true, ""},
        {u"1px/**/-/**/2px", false, "2026121984:-"},
    };
    for (const auto &c : cases) {
        for (const bool quiet : {false, true}) {
            StyleObject &d = read(u"x: " + std::u16string(c.argument));
            if (quiet)
                d.options |= declopt::kQuiet;
            EXPECT_EQ(checker->checkStyleCalcFunction(d), c.answer) << u8(StrStoreW(c.argument)) << quiet;
            std::string found;
            for (int32_t i = 0; i < engine->store()->count(); ++i) {
                const MsgClass &m = *engine->store()->at(i);
                // The token a message stands at, read back from the value by its column.
                const std::u16string line = u"x: " + std::u16string(c.argument);
                const std::u16string at = line.substr(size_t(m.location.charNum - 1), size_t(m.location.charLength));
                found += (found.empty() ? "" : " ") + std::to_string(m.msgId) + ":" + u8(StrStoreW(at));
            }
            EXPECT_EQ(found, quiet ? "" : c.found) << u8(StrStoreW(c.argument)) << quiet;
        }
    }
    // Parentheses nest 64 deep; the "(" past that fails with C3, and so does each one around it.
    for (const size_t depth : {size_t(64), size_t(65)}) {
        StyleObject &nested = read(u"x: " + std::u16string(depth, u'(') + u"1px" + std::u16string(depth, u')'));
        EXPECT_EQ(checker->checkStyleCalcFunction(nested), depth == 64) << depth;
        EXPECT_EQ(count(2017050502) > 0, depth == 65) << depth;
    }
    // A sum that stops early leaves the value cursor on what is left.
    StyleObject &d = read(u"x: 1px 2px");
    ASSERT_TRUE(checker->checkStyleCalcFunction(d));
    EXPECT_EQ(d.tokenCursor, 1u);
    EXPECT_EQ(std::u16string_view(d.valueToken().getString() + d.valueToken().cursor), u" 2px");
}

TEST_F(FunctionsTest, MathTypesAreCheckedOnceTheValueIsOtherwiseValid)
{
    const struct {
        const char16_t *sheet;
        const char *found;
    } cases[] = {
        {u"p { width: calc(1px + 2) }", "2026121983@1:12+4"},
        {u"p { width: calc(1px + 2px) }", ""},
        {u"p { margin: 0 calc(1px / 2px) }", "2026121983@1:15+4"},
        {u"p { opacity: calc(1px / 2px) }", ""},
        {u"p { max-width: min(500px, 2) }", "2026121983@1:16+3"},
        {u"p { max-width: min(500px, 100%) }", ""},
        // A custom property's value is any tokens; a value with var() is the page's to know.
        {u"p { --gap: calc(1px + 2) }", ""},
        {u"p { width: calc(var(--a) + 2) }", ""},
        // A value with another error draws that one alone.
        {u"p { width: calc(1px + 2) bogus }", "390@1:26+5"},
    };
    for (const auto &c : cases) {
        sheet(c.sheet);
        EXPECT_EQ(locatedErrors(), c.found) << u8(StrStoreW(c.sheet));
    }
    sheet(u"p { width: calc(10px * 2px) }");
    EXPECT_EQ(textOf(2026121983),
              "Error found in calc() function: its result is a <length>\u00b2, a type the \"width\" property does not "
              "take here.");

    // The value's checks try alternatives one after another: each fault is given once.
    sheet(u"p { transform-origin: calc(100% - center) top }");
    EXPECT_EQ(count(2014121100), 1) << located();
    EXPECT_EQ(count(2017050503), 1) << located();
}

TEST_F(FunctionsTest, LinearGradientForms)
{
    sheet(u"p { border-image-source: linear-gradient(top, red, blue) }");
    EXPECT_EQ(ids(), "2014120100");
    EXPECT_EQ(
        textOf(2014120100).rfind("The linear-gradient() syntax is invalid. The syntax for linear-gradient() is ", 0),
        0u)
        << textOf(2014120100);
    sheet(u"p { border-image-source: -webkit-linear-gradient(top, red, blue) }");
    EXPECT_EQ(count(2014120100) + count(2014120200), 0) << allTexts();
    sheet(u"p { border-image-source: -webkit-linear-gradient(red) }");
    EXPECT_EQ(textOf(2014120200),
              "The -webkit-linear-gradient() function is invalid. The expected syntax for -webkit-linear-gradient() is "
              "-webkit-linear-gradient( [ <angle> | <side-or-corner> ,]? <color-stop-list> ), where <color-stop-list> "
              "is <color-stop>{2,} and <color-stop> is \"<color> [ <percentage> | <length> ]?\". Note that there is "
              "no \"to\" keyword before <side-or-corner> in this non-standard syntax.");

    const struct {
        const char16_t *value;
        const char *ids;
    } cases[] = {
        // One colour stop is a gradient of today (CSS Images 4).
        {u"linear-gradient(to right, red)", ""},
        {u"linear-gradient(to right)", "2014120100"},
        {u"linear-gradient(to right, red, blue)", ""},
        {u"linear-gradient(to bottom left, red 10%, blue 2px)", ""},
        {u"linear-gradient(45deg, red, blue)", ""},
        {u"linear-gradient(red, blue)", ""},
        {u"linear-gradient(to middle, red, blue)", "2014120100"},
        {u"repeating-linear-gradient(top, red, blue)", "2014120201"},
        {u"-moz-repeating-linear-gradient(red)", "2014120202"},
        {u"-o-linear-gradient(left top, red, blue)", ""},
    };
    for (const auto &c : cases) {
        sheet(u"p { border-image-source: " + std::u16string(c.value) + u" }");
        EXPECT_EQ(ids(), c.ids) << u8(StrStoreW(c.value));
    }
}

TEST_F(FunctionsTest, ExperimentalImageFunctionsAreNotedOnce)
{
    sheet(u"p { border-image-source: element(#a) } q { border-image-source: element(#b) }");
    EXPECT_EQ(count(2018112103), 1);
    EXPECT_EQ(textOf(2018112103), "The element() function is considered an experimental function. Support for "
                                  "this function may be very limited. This message is displayed only once.");
    EXPECT_EQ(u8(engine->store()->at(0)->categoryText()), "General Compatibility");
    EXPECT_EQ(engine->store()->at(0)->type, msgtype::kWarning);
    sheet(u"p { border-image-source: -moz-element(#a) }");
    EXPECT_EQ(count(2018112103), 0);
    // What mdn-data lists as standard is no experimental function.
    sheet(u"p { border-image-source: conic-gradient(red, blue) } q { border-image-source: image(x) }");
    EXPECT_EQ(count(2018041901) + count(2018112101), 0) << allTexts();
}

TEST_F(FunctionsTest, TransformAndRectArguments)
{
    const struct {
        const char16_t *text;
        const char *ids;
    } cases[] = {
        {u"transform: matrix(1,0,0,1,0,0)", ""},
        {u"transform: matrix(1,0,0,1,0)", "2014112517"},
        {u"transform: matrix3d(1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1)", ""},
        {u"clip: rect(auto, 10px, 20px, auto)", ""},
        {u"clip: rect(auto 10px 20px auto)", "2014112604"},
        {u"transform: translate(10px)", ""},
        {u"transform: translate(10px, 50%)", ""},
        // Accepted in part: the rest is reported, then the function's error.
        {u"transform: translate(10px, 50%, 1px)", "2014112515 390"},
        {u"transform: translate(red, 1px)", "2014112515"},
        {u"transform: skew(10deg, 20deg)", ""},
        {u"transform: skew(10px)", "2014112602"},
        {u"transform: scale(2)", ""},
        {u"transform: scale3d(1, 2)", "2014112519"},
        // Names compare case-sensitively; unknown ones are left alone.
        {u"transform: MATRIX(1)", ""},
        {u"transform: wobble(1)", ""},
        {u"transform: rotate3d(1, 0, 0, 45deg)", ""},
    };
    for (const auto &c : cases) {
        dispatch(c.text);
        EXPECT_EQ(ids(), c.ids) << u8(StrStoreW(c.text));
    }
    // The error carries the function's syntax from the reference.
    dispatch(u"transform: matrix(1,0,0,1,0)");
    EXPECT_EQ(textOf(2014112517).rfind("The matrix() syntax is invalid. The syntax for matrix() is ", 0), 0u)
        << textOf(2014112517);
}

TEST_F(FunctionsTest, DescriptorValuesAndGradientItems)
{
    const struct {
        const char16_t *text;
        PropertyValueValidator validator;
        bool answer;
        uint32_t tokens;
    } cases[] = {
        {u"marks: none", isStylePageMarks, true, 1},
        {u"marks: CROP cross", isStylePageMarks, true, 2},
        {u"marks: cross crop", isStylePageMarks, true, 2},
        {u"marks: crop crop", isStylePageMarks, true, 1},
        {u"marks: 'none'", isStylePageMarks, false, 0},
        {u"bleed: auto", isStyleLengthOrAuto, true, 1},
        {u"bleed: 3pt", isStyleLengthOrAuto, true, 1},
        {u"bleed: 3%", isStyleLengthOrAuto, false, 0},
        {u"x: top left", isStyleSideOrCorner, true, 2},
        {u"x: right right", isStyleSideOrCorner, true, 1},
        {u"x: center", isStyleSideOrCorner, false, 0},
        // The gradient lines are optional: always true, the cursor back when they are not there.
        {u"x: to top left, red", isStyleGradientLine, true, 4},
        {u"x: 45deg, red", isStyleGradientLine, true, 2},
        {u"x: top, red", isStyleGradientLine, true, 0},
        {u"x: to top red", isStyleGradientLine, true, 0},
        {u"x: top, red", isStyleLegacyGradientLine, true, 2},
        {u"x: to top, red", isStyleLegacyGradientLine, true, 0},
        {u"x: red 10%", isStyleColorStop, true, 2},
        {u"x: red blue", isStyleColorStop, true, 1},
        {u"x: 10% red", isStyleColorStop, false, 0},
    };
    for (const auto &c : cases) {
        StyleObject &d = read(c.text);
        EXPECT_EQ(c.validator(d), c.answer) << u8(StrStoreW(c.text));
        EXPECT_EQ(d.tokenCursor, c.tokens) << u8(StrStoreW(c.text));
    }
}

TEST_F(FunctionsTest, InvalidArgumentsOncePerTokenAndNotWhenNested)
{
    StyleObject &d = read(u"transform: skew(1px)");
    StyleTokenW &token = *d.getValueToken(0);
    checker->checkFunctionToken(d, token, nullptr);
    // The same token again, and a second function of the value, stay silent.
    checker->checkFunctionToken(d, token, nullptr);
    EXPECT_EQ(count(2014112602), 1);
    EXPECT_TRUE(d.options & declopt::kFunctionSeen);
    EXPECT_FALSE(d.options & declopt::kQuiet) << "the nested-function mark is restored";

    StyleObject &n = read(u"transform: skew(1px)");
    EXPECT_FALSE(checkNestedStyleFunction(n, *n.getValueToken(0), nullptr));
    StyleObject &ok = read(u"transform: skew(1deg) x");
    ok.tokenCursor = 1;
    EXPECT_TRUE(checkNestedStyleFunction(ok, *ok.getValueToken(0), nullptr));
    EXPECT_EQ(ok.tokenCursor, 0u) << "stepped back";
    EXPECT_EQ(located(), "");

    // var() in the arguments: no error.
    dispatch(u"transform: skew(var(--a))");
    EXPECT_EQ(count(2014112602), 0);
}

TEST_F(FunctionsTest, UrlRecordsItsLink)
{
    prepareSheet({u"p { background-image: url(#frag) }"});
    parse(u"background-image: url(#frag)", parseflag::kDeclarations, stylectx::kTopLevel);
    StyleObject &d = declaration(checker->stylesarray->inarray - 1);
    d.tokenize();
    checker->checkFunctionToken(d, *d.getValueToken(0), nullptr);
    EXPECT_EQ(strings(*engine, u"links"), "#frag");
    EXPECT_EQ(strings(*engine, u"linkstypes"), "background-image url()");
    EXPECT_EQ(engine->fragmentLinks.inarray, 1);
    const VariableStore *line = engine->findVariable(u"links_line");
    const VariableStore *column = engine->findVariable(u"links_char");
    ASSERT_TRUE(line && column);
    EXPECT_EQ(line->getArrayItem(0)->readInt(), 1);
    EXPECT_EQ(column->getArrayItem(0)->readInt(), 23);

    // The font source: its own label, link flags and the SVG warning, once.
    StyleObject &font = read(u"src: url(font.svg#id)");
    font.contextKind = stylectx::kFontFace;
    checker->checkFunctionToken(font, *font.getValueToken(0), nullptr);
    checker->checkFunctionToken(font, *font.getValueToken(0), nullptr);
    EXPECT_EQ(strings(*engine, u"linkstypes"), "@font-face src url(),@font-face src url()");
    EXPECT_EQ(engine->findVariable(u"links_flags")->getArrayItem(0)->readInt() & 0x8000, 0x8000);
    EXPECT_EQ(count(2019031400), 1);
}

TEST_F(FunctionsTest, DeepNestingIsBounded)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::u16string parens =
        u"p { margin-top: calc(" + std::u16string(100000, u'(') + u"1px" + std::u16string(100000, u')') + u") }";
    sheet(parens);
    EXPECT_GE(count(2017050502), 1);
    std::u16string calcs = u"p { margin-top: ";
    for (int i = 0; i < 10000; ++i)
        calcs += u"calc(";
    calcs += u"1px";
    calcs += std::u16string(10000, u')');
    calcs += u" }";
    sheet(calcs);
    // Well under a second on an idle machine, sanitized or not; the bound leaves room for a loaded
    // one and still fails a cost that grows with the square of the depth.
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 10.0);
}

} // namespace
} // namespace vtl::test
