// The short checks 32, 81, 91, 104 and 122, run by runProgram from configured programs.
#include "builtins/ConfiguredProgramsTestUtil.h"

#include "core/ErrorStoreW.h"
#include "engine/base/CheckView.h"
#include "engine/ValEngineClass.h"
#include "language/InterpreterW.h"
#include "options/OptionFlags.h"
#include "rules/NativeChecks.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

class SmallChecksTest : public ConfiguredProgramsTest {
protected:
    void SetUp() override
    {
        ConfiguredProgramsTest::SetUp();
        const int32_t category = addAlwaysActiveCategory();
        NewItemRecord item;
        item.setName(u"ol");
        item.set(category, 0, 0, -1, -1, -1);
        store().addItem(CfgStore::kTagNames, item);
    }

    std::string strings(std::u16string_view name) const
    {
        ValEngineClass *engine = engineOf(result);
        return engine ? EngineTest::strings(*engine, name) : "no engine";
    }
};

TEST_F(SmallChecksTest, InPageLinkTargetsAreCollectedOnce)
{
    onStartTag(u"p", u"$value = \"page.html#top\"; runProgram(32); $value = \"#Top\"; runProgram(32);"
                     u"$value = \"other.html#top\"; runProgram(32); $value = \"page.html\"; runProgram(32);"
                     u"$value = 12; runProgram(32);");
    check({u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(strings(u"internallinksarray"), "top,Top");
    EXPECT_EQ(intVariable(u"numinternallinks"), 2);

    // Without a "value" or a "#" nothing is made; a count a program preset goes on from there.
    onStartTag(u"p", u"runProgram(32); $numinternallinks = \"5\"; $value = \"#\"; runProgram(32);");
    check({u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(strings(u"internallinksarray"), "");
    EXPECT_EQ(intVariable(u"numinternallinks"), 6);
}

TEST_F(SmallChecksTest, InPageLinkTargetsFollowProgramChangesToTheList)
{
    // A program that rewrites the list between links is seen by the next link.
    onStartTag(u"p", u"$value = \"#a\"; runProgram(32); $value = \"#b\"; runProgram(32);"
                     u"$internallinksarray[1] = \"c\"; $value = \"#c\"; runProgram(32);"
                     u"$value = \"#b\"; runProgram(32); $value = \"#a\"; runProgram(32);");
    check({u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(strings(u"internallinksarray"), "a,c,b");
    EXPECT_EQ(intVariable(u"numinternallinks"), 3);

    // Each document starts its own list.
    onStartTag(u"p", u"$value = \"#a\"; runProgram(32); $value = \"#d\"; runProgram(32);");
    check({u"<html><body><p>x</p><p>y</p></body></html>"});
    EXPECT_EQ(strings(u"internallinksarray"), "a,d");
}

TEST_F(SmallChecksTest, InPageLinkTargetsOfAnEarlierDocumentAreNotSeen)
{
    // Both documents build their list the same way, so the second one's list may take the
    // place of the first one's: it has the same length and last text, but other targets.
    onStartTag(u"p", u"$internallinksarray = array(\"p\", \"q\"); $value = \"#p\"; runProgram(32);");
    check({u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(strings(u"internallinksarray"), "p,q");
    onStartTag(u"p", u"$internallinksarray = array(\"r\", \"q\"); $value = \"#r\"; runProgram(32);"
                     u"$value = \"#p\"; runProgram(32);");
    check({u"<html><body><p>x</p></body></html>"});
    EXPECT_EQ(strings(u"internallinksarray"), "r,q,p");
    EXPECT_EQ(intVariable(u"numinternallinks"), 1);
}

TEST_F(SmallChecksTest, ListsMixingItemsAndOtherContent)
{
    const std::string itemsFirst =
        "The \"ul\" element must contain either 0 or more \"li\" elements OR flow content, not a "
        "mix. Because an \"li\" element was used first, only more \"li\" elements are expected .";
    const std::string flowFirst =
        "The \"ol\" element must contain either 0 or more \"li\" elements OR flow content, not a "
        "mix. Because flow content was used first, only more flow content is expected, and not "
        "\"li\" elements.";
    const struct {
        std::u16string_view line;
        std::string expected; // "" for none
        int32_t column;
    } cases[] = {
        {u"<ul> <li>x</li> <li>y</li> </ul>", "", 0},
        {u"<ul><li>x</li> stray <li>y</li></ul>", itemsFirst, 16},
        {u"<ol>stray<li>x</li></ol>", flowFirst, 11},
        {u"<ol><p>a</p><p>b</p></ol>", "", 0},
        {u"<ul></ul>", "", 0},
    };
    onEndTag(u"ul", u"runProgram(81);");
    onEndTag(u"ol", u"runProgram(81);");
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.line));
        check({u"<html><body>", c.line, u"</body></html>"});
        if (c.expected.empty()) {
            EXPECT_FALSE(anyPostedWith("or more \"li\" elements OR flow content")) << allTexts();
            continue;
        }
        const PostedMessage m = postedWith(c.expected);
        EXPECT_EQ(m.text, c.expected);
        EXPECT_EQ(m.type, msgtype::kError);
        EXPECT_EQ(m.id, -1);
        EXPECT_EQ(m.line, 2);
        EXPECT_EQ(m.column, c.column);
    }
}

TEST_F(SmallChecksTest, MapReferenceIsListedOnceForTheEndCheck)
{
    const std::string missing = "This map reference appears to specify a nonexistent map with the name \"m\".";
    onAttribute(u"img", u"usemap", u"runProgram(91); runProgram(91);");
    check({u"<html><body><img src=\"a.png\" alt=\"\" usemap=\"#m\"></body></html>"});
    EXPECT_EQ(postedWith(missing).type, msgtype::kError);
}

TEST_F(SmallChecksTest, MapReferenceIsNotListedFromAStartTagProgram)
{
    const std::string missing = "This map reference appears to specify a nonexistent map with the name \"m\".";
    onStartTag(u"img", u"runProgram(91);");
    check({u"<html><body><img src=\"a.png\" alt=\"\" usemap=\"#m\"></body></html>"});
    EXPECT_FALSE(anyPostedWith(missing)) << allTexts();
}

TEST_F(SmallChecksTest, AriaRoleCheckRunsOnlyInAttributePrograms)
{
    const char *refusal = "2013070200: cannot do this or use this function in this program type: runProgram(104)";
    onStartTag(u"p", u"runProgram(104); $after = 1;");
    ASSERT_EQ(VTLSetFlag(validator, optflag::kAccessibility.group, optflag::kAccessibility.mask, 0), 0);
    check({u"<html><body><p role=\"note\">x</p></body></html>"});
    EXPECT_FALSE(anyPostedWith(refusal)) << allTexts();
    EXPECT_EQ(intVariable(u"after"), 1);

    ASSERT_EQ(VTLSetFlag(validator, optflag::kAccessibility.group, optflag::kAccessibility.mask, 1), 0);
    check({u"<html><body><p role=\"note\">x</p></body></html>"});
    EXPECT_TRUE(anyPostedWith(refusal)) << allTexts();
    EXPECT_EQ(intVariable(u"after"), -999);
}

// In an attribute program the document is marked as one that uses WAI-ARIA.
TEST_F(SmallChecksTest, AriaRoleCheckMarksTheDocument)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"<p role=\"note\">x</p>"}}, 0x40000);
    InterpreterW &in = *engine.interpreter;
    ErrorStoreW error;
    in.programType = progtype::kAttribute;
    setEngineOption(engine, optflag::kAccessibility.group, optflag::kAccessibility.mask, false);
    checkAriaRoleSupport(CheckView::of(in), in, &error, 0);
    EXPECT_EQ(engine.docTypeFlagsWord, 0x40000u);

    setEngineOption(engine, optflag::kAccessibility.group, optflag::kAccessibility.mask, true);
    checkAriaRoleSupport(CheckView::of(in), in, &error, 0);
    EXPECT_FALSE(error.hasError());
    EXPECT_EQ(engine.docTypeFlagsWord, 0x2040000u);
}

TEST_F(SmallChecksTest, AmpLayoutTypeIsAlwaysAnInteger)
{
    onStartTag(u"p", u"$runprogram122layouttype = \"wide\"; runProgram(122);");
    check({u"<html><body><p>x</p></body></html>"});
    const VariableStore *layout = variable(u"runprogram122layouttype");
    ASSERT_NE(layout, nullptr);
    EXPECT_TRUE(layout->isInt());
    EXPECT_EQ(layout->intValue(), 0);
}

} // namespace
} // namespace vtl::test
