// What the built-in cores share: the program-type test, the context element, variable setters,
// and the style check's gates.
#include "engine/BuiltinCoreTestUtil.h"

namespace vtl::test {
namespace {

using BuiltinSupportTest = BuiltinCoreTest;

// The accepted types are passed as a set, so kTagPrograms lets a start-tag program through while
// kEndTag alone does not. The name handed in goes unchanged into the message. A refusal is sticky:
// a type accepted at first is refused afterwards because the error still stands.
TEST_F(BuiltinSupportTest, ProgramTypeTestRefusesWithTheBuiltinsName)
{
    atStartTag({u"<p>x</p>"}, u"p");
    EXPECT_TRUE(checkProgramType(*in, error, builtincore::kTagPrograms, u"x()"));
    EXPECT_FALSE(checkProgramType(*in, error, progtype::kEndTag, u"getNumChildElements()"));
    EXPECT_EQ(error.code(), 2013070200);
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: getNumChildElements()");
    // An error already standing refuses every type and keeps its text.
    EXPECT_FALSE(checkProgramType(*in, error, builtincore::kTagPrograms, u"x()"));
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: getNumChildElements()");
}

TEST_F(BuiltinSupportTest, ContextElementByProgramType)
{
    // In a start-tag program the context is the element around the new tag, here the div and not
    // the b. Changing the program type alone moves the answer to the b.
    ValEngineClass &engine = atStartTag({u"<div><b>x</b></div>"}, u"b");
    ASSERT_NE(getContextElement(*in), nullptr);
    EXPECT_TRUE(ValEngineClass::isElementNamed(getContextElement(*in), u"div"));
    // Text and end-tag programs stand in the current node: here the b just opened.
    engine.interpreter->programType = progtype::kText;
    EXPECT_TRUE(ValEngineClass::isElementNamed(getContextElement(*in), u"b"));
    // The engine stopped at the start tag, so the text "x" is not in the tree yet and the b has no
    // child. The b itself is already its parent's last child.
    EXPECT_EQ(getLastChild(getContextElement(*in)), nullptr);
    EXPECT_EQ(getLastChild(getContextElement(*in)->parent), getContextElement(*in));
}

TEST_F(BuiltinSupportTest, VariableSettersAndExtendedMessages)
{
    ValEngineClass &engine = open({u"<p>x</p>"});
    in = engine.interpreter.get();
    setIntValue(*in, u"n", 7);
    EXPECT_EQ(intVariable(engine, u"n"), 7);
    const StrStoreW text(u"t");
    setStringValue(*in, u"s", &text);
    EXPECT_EQ(textVariable(engine, u"s"), "t");
    // A null text leaves the variable as it was, and it does not create one that is missing.
    setStringValue(*in, u"s", nullptr);
    EXPECT_EQ(textVariable(engine, u"s"), "t");
    setStringValue(*in, u"absent", nullptr);
    EXPECT_EQ(engine.findVariable(u"absent"), nullptr);

    for (const bool on : {true, false}) {
        setEngineOption(engine, optflag::kExtendedMessages.group, optflag::kExtendedMessages.mask, on);
        EXPECT_EQ(isExtendedMessagesEnabled(*in), on);
    }
    // An interpreter without an engine gets false and a null element, so both helpers can be
    // called before an engine is bound.
    InterpreterW unbound;
    EXPECT_FALSE(isExtendedMessagesEnabled(unbound));
    EXPECT_EQ(getContextElement(unbound), nullptr);
}

TEST_F(BuiltinSupportTest, StyleElementCheckOnlyInEndTagProgramsWithTheOption)
{
    ValEngineClass &engine = atStartTag({u"<p style=\"colr: red\">x</p>"}, u"p");
    setEngineOption(engine, optflag::kCssInHtml.group, optflag::kCssInHtml.mask, false);
    // Bit 0x2 asks for the style element check, which does not fit a start-tag program. With the
    // option off the call returns before the program type is tested, so there is no error.
    checkStyle(*in, error, 0x2);
    EXPECT_FALSE(error.hasError());
    setEngineOption(engine, optflag::kCssInHtml.group, optflag::kCssInHtml.mask, true);
    // The attribute check runs in any program type.
    checkStyle(*in, error, 0x3);
    EXPECT_FALSE(error.hasError());
    // The same program type passes with 0x3 and is refused with 0x2 alone, so the refusal hangs on
    // the missing bit 0x1.
    checkStyle(*in, error, 0x2);
    EXPECT_EQ(error.code(), 2013070200);
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: checkStyle()");

    // The refusal would otherwise remain in the fixture's store and make the end-tag call look
    // refused too.
    error.set(0, u"");
    atEndTag({u"<p>x</p>"}, u"p");
    checkStyle(*in, error, 0x2);
    EXPECT_FALSE(error.hasError());
}

} // namespace
} // namespace vtl::test
