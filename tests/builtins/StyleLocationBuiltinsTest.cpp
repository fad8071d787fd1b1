// checkStyle and checkTagLocation run from the programs of a small configuration over whole
// documents: their argument lists, and that the cores' own tests and findings come through.
#include "ConfiguredProgramsTestUtil.h"

#include "options/OptionFlags.h"

namespace vtl::test {
namespace {

// Each test gives p a start-tag program whose script variables record what the built-in returned
// or whether the program got past it. A document is then run with check(), and the variable and
// the posted findings are compared. A program can be given again between runs, so the same test
// can change the call, the document or the CSS option and see what that alone alters.
class StyleLocationBuiltinsTest : public ConfiguredProgramsTest {};

constexpr const char *kFlowFirst = "The \"p\" element is not allowed here. It must be used before any flow content";

TEST_F(StyleLocationBuiltinsTest, CheckTagLocationReadsOneOrTwoArguments)
{
    // The second argument 1 turns a failed location test into a finding: with text before the p
    // the result is 0 either way, but only rows with that argument post. Location 99 gives -1
    // without a finding or a program error.
    const struct {
        const char16_t *call;
        std::u16string_view line;
        int32_t result;
        bool posted;
    } cases[] = {
        {u"checkTagLocation(1)", u"<div><p>x</p></div>", 1, false},
        {u"checkTagLocation(1)", u"<div>text <p>x</p></div>", 0, false},
        {u"checkTagLocation(1, 1)", u"<div>text <p>x</p></div>", 0, true},
        {u"checkTagLocation(1, 1)", u"<div><p>x</p></div>", 1, false},
        {u"checkTagLocation(99, 1)", u"<div><p>x</p></div>", -1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.call)) + " on " + u8(c.line));
        // The fourth row expects no finding right after one that posts it, so the rows rely on
        // check() showing the latest run only.
        onStartTag(u"p", u"$r = " + std::u16string(c.call) + u";");
        check({c.line});
        EXPECT_EQ(intVariable(u"r"), c.result);
        EXPECT_EQ(anyPostedWith(kFlowFirst), c.posted) << allTexts();
        EXPECT_FALSE(anyPostedWith("generated an error")) << allTexts();
    }
}

TEST_F(StyleLocationBuiltinsTest, CheckTagLocationRefusesAThirdArgumentAndOtherPrograms)
{
    onStartTag(u"p", u"$r = checkTagLocation(1, 2, 3);");
    onText(u"$inText = checkTagLocation(1);");
    check({u"<div>text <p>x</p></div>"});
    EXPECT_TRUE(anyPostedWith("98012903: misplaced or missing right parenthesis where token ',' found for "
                              "checkTagLocation()"))
        << allTexts();
    EXPECT_TRUE(anyPostedWith("2013070200: cannot do this or use this function in this program type: "
                              "checkTagLocation()"))
        << allTexts();
    EXPECT_FALSE(anyPostedWith(kFlowFirst));
    // Both refused calls leave -1 in their variable, unlike the -999 read below when a program
    // ends before its assignment.
    EXPECT_EQ(intVariable(u"r"), -1);
    EXPECT_EQ(intVariable(u"inText"), -1);
}

TEST_F(StyleLocationBuiltinsTest, CheckStyleNeedsCssCheckingAndItsClosingParenthesis)
{
    // With CSS checking off, even the argument 2 passes quietly and the program goes on to set $r.
    ASSERT_EQ(VTLSetFlag(validator, optflag::kCssInHtml.group, optflag::kCssInHtml.mask, 0), 0);
    onStartTag(u"p", u"checkStyle(2); $r = 1;");
    check({u"<p style=\"color: red\">x</p>"});
    EXPECT_EQ(intVariable(u"r"), 1);
    EXPECT_FALSE(anyPostedWith("generated an error")) << allTexts();

    // The core's own refusal comes through once CSS is checked: 2 asks for a style element.
    ASSERT_EQ(VTLSetFlag(validator, optflag::kCssInHtml.group, optflag::kCssInHtml.mask, 1), 0);
    check({u"<p style=\"color: red\">x</p>"});
    EXPECT_TRUE(anyPostedWith("2013070200: cannot do this or use this function in this program type: checkStyle()"))
        << allTexts();
    EXPECT_EQ(intVariable(u"r"), -999);

    onStartTag(u"p", u"checkStyle(1; $r = 1;");
    check({u"<p style=\"color: red\">x</p>"});
    EXPECT_TRUE(
        anyPostedWith("98012903: misplaced or missing right parenthesis where token ';' found for checkStyle()"))
        << allTexts();
    EXPECT_EQ(intVariable(u"r"), -999);

    onStartTag(u"p", u"checkStyle(1); $r = 1;");
    check({u"<p style=\"color: red\">x</p>"});
    EXPECT_EQ(intVariable(u"r"), 1);
    EXPECT_FALSE(anyPostedWith("generated an error")) << allTexts();
}

} // namespace
} // namespace vtl::test
