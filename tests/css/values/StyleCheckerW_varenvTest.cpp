// Values checked only in part: ignore regions in values, var() and env(), calc() in place of a
// number, custom properties and touch-action.
#include "css/CssTestUtil.h"

#include "css/CssCheckFunctions.h"
#include "css/checks/PropertyChecks.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class VarEnvTest : public CssTest {
protected:
    // One top-level declaration read from the text.
    StyleObject &read(std::u16string_view text)
    {
        prepareSheet({u""});
        parse(text, parseflag::kDeclarations, stylectx::kTopLevel);
        return declaration(0);
    }
    void sheet(std::u16string_view line)
    {
        prepareSheet({line});
        checker->checkStyleSheet();
    }
};

TEST_F(VarEnvTest, IgnoreRegionsInValues)
{
    sheet(u"p{margin-top:1px /*vtlignore*/ junk /*/vtlignore*/}");
    EXPECT_EQ(engine->store()->count(), 0) << allTexts();
    // Unclosed: the region is its opening comment alone.
    sheet(u"p{margin-top:1px /*vtlignore*/ junk }");
    EXPECT_NE(allTexts().find("This part of the property value is invalid: \"junk\"."), std::string::npos)
        << allTexts();
    // Only the exact opening comment opens a region; what follows a closed one is checked.
    sheet(u"p{margin-top:1px /* vtlignore */ junk}");
    EXPECT_NE(allTexts().find("\"junk\""), std::string::npos) << allTexts();
    sheet(u"p{margin-top:1px /*vtlignore*/ a /*/vtlignore*/ more}");
    EXPECT_NE(allTexts().find("\"more\""), std::string::npos) << allTexts();
}

TEST_F(VarEnvTest, VarAndEnvNotesOncePerDeclaration)
{
    StyleObject &d = read(u"x: var(--a) env(b) var(--c)");
    EXPECT_TRUE(checker->checkVarAndEnv(d));
    EXPECT_TRUE(checker->checkVarAndEnv(d));
    EXPECT_TRUE(d.flags & declflag::kValueUnchecked);
    EXPECT_EQ(count(2016052004), 0);
    // Every browser of today has env(): no note on old ones.
    EXPECT_EQ(count(2019052207), 0);

    // Three per document.
    for (int i = 0; i < 3; ++i) {
        parse(u"y: var(--b)", parseflag::kDeclarations, stylectx::kTopLevel);
        checker->checkVarAndEnv(declaration(checker->stylesarray->inarray - 1));
    }
    EXPECT_EQ(count(2016052004), 0);

    StyleObject &plain = read(u"x: calc(1px)");
    EXPECT_FALSE(checker->checkVarAndEnv(plain));
    EXPECT_FALSE(plain.flags & declflag::kValueUnchecked);
}

TEST_F(VarEnvTest, CalcVarOrEnvMarksTheToken)
{
    prepareSheet({u""});
    const struct {
        const char16_t *text;
        bool accepted;
        uint8_t mark;
    } cases[] = {
        {u"calc(1px + 2px)", true, StyleTokenW::kCalcMark},
        {u"var(--x)", true, StyleTokenW::kVarMark},
        {u"env(safe-area-inset-top)", true, StyleTokenW::kEnvMark},
        {u"-webkit-calc(1px)", true, StyleTokenW::kCalcMark},
        {u"CALC(1px)", false, 0},
        {u"min(1px, 2px)", false, 0},
        {u"calc(1px", false, 0},
        {u"calc", false, 0},
    };
    for (const auto &c : cases) {
        StyleTokenW token(c.text);
        EXPECT_EQ(checker->isCalcVarOrEnv(nullptr, token), c.accepted) << u8(StrStoreW(c.text));
        EXPECT_EQ(token.functionMarks, c.mark) << u8(StrStoreW(c.text));
    }
}

TEST_F(VarEnvTest, CustomPropertyBrackets)
{
    const struct {
        const char16_t *text;
        bool accepted;
        const char *finding;
    } cases[] = {
        {u"--x: (a [b] {c})", true, nullptr},
        {u"--x: (a]", false, "Error found in var() notation: unmatched ']' found."},
        {u"--x: (a", false, "Error found in var() notation: unmatched '(' found."},
        {u"--x: a ! b", false, "Error found in var() notation: found an unallowed '!' token."},
        {u"--x: \")\" f(1)", true, nullptr},
    };
    for (const auto &c : cases) {
        StyleObject &d = read(c.text);
        EXPECT_EQ(customPropertyValueCheck(d), c.accepted) << u8(StrStoreW(c.text));
        EXPECT_EQ(textOf(2016052302), c.finding ? c.finding : "missing") << u8(StrStoreW(c.text));
    }
    // The unmatched ']' is located at itself, the unclosed '(' at the value.
    read(u"--x: (a]");
    customPropertyValueCheck(declaration(0));
    EXPECT_EQ(located(), "2016052302@1:8+1");
    read(u"--x: (a");
    customPropertyValueCheck(declaration(0));
    EXPECT_EQ(located().substr(0, 16), "2016052302@1:6+2");

    // The check runs through the frame and adds the custom-property note.
    StyleObject &d = read(u"--main: (1px");
    DeclCheckArgs args;
    args.declaration = &d;
    args.valueToken = &d.valueToken();
    checker->checkCustomProperty(args);
    EXPECT_TRUE(d.flags & declflag::kCustomProperty);
    EXPECT_EQ(count(2016052302), 1);
    EXPECT_EQ(textOf(2016052003).find("Found the CSS custom property (or variable name) \"--main\". CSS custom"),
              std::string::npos);
}

// A custom property's value is any tokens until it is used: no function grammar applies to it,
// only the references and url()s that make it invalid where it stands.
TEST_F(VarEnvTest, CustomPropertyValuesAreAnyTokens)
{
    sheet(u"p{--g:linear-gradient(#000 0 0);--h:calc(1px + );--i:rgb(1 2, 3) foo(,,);--j:var(--x, )}");
    EXPECT_EQ(locatedErrors(), "") << allTexts();
    sheet(u"p{--g:linear-gradient(var(x));--h:var(x)}");
    EXPECT_EQ(locatedErrors(), "2016052303@1:39+1") << allTexts();
}

TEST_F(VarEnvTest, TouchAction)
{
    const struct {
        const char16_t *value;
        bool valid;
        int safari;
        int pan;
    } cases[] = {
        {u"manipulation", true, 0, 0},
        {u"AUTO", true, 0, 0},
        {u"none", true, 1, 0},
        {u"pan-left pinch-zoom", true, 1, 1},
        {u"pinch-zoom pan-y pan-x", true, 1, 0},
        {u"foo", false, 0, 0},
        {u"\"none\"", false, 0, 0},
    };
    for (const auto &c : cases) {
        StrStoreW text(u"touch-action: ");
        text += StrStoreW(c.value);
        StyleObject &d = read(text.view());
        EXPECT_EQ(validateTouchAction(d), c.valid) << u8(StrStoreW(c.value));
        EXPECT_EQ(count(2016101802), 0) << u8(StrStoreW(c.value));
        EXPECT_EQ(count(2016101801), 0) << u8(StrStoreW(c.value));
        EXPECT_EQ(count(2018112201), c.pan) << u8(StrStoreW(c.value));
    }
    // A second value of a used group stays for the leftover check.
    StyleObject &twice = read(u"touch-action: pan-x pan-left");
    EXPECT_TRUE(validateTouchAction(twice));
    EXPECT_EQ(twice.tokenCursor, 1u);

    StyleObject &ms = read(u"-ms-touch-action: anything at all");
    EXPECT_TRUE(validateTouchAction(ms));
    EXPECT_TRUE(ms.flags & declflag::kValueUnchecked);
    EXPECT_EQ(count(2016101803), 0);
    EXPECT_EQ(count(2016101802), 0);

    // Quiet: nothing posted.
    StyleObject &quiet = read(u"touch-action: none");
    quiet.options |= declopt::kQuiet;
    EXPECT_TRUE(validateTouchAction(quiet));
    EXPECT_EQ(engine->store()->count(), 0);
}

} // namespace
} // namespace vtl::test
