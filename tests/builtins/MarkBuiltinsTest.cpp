// setClosed, setFlagEx, setTagProperty and setValidated as programs call them, and what the
// engine's later steps make of the marks.
#include "TagProgramTestUtil.h"

#include "engine/cores/BuiltinCores.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/StructureStoreW.h"

namespace vtl::test {
namespace {

using MarkBuiltinsTest = TagProgramTest;

// The text names the element x twice, so a test that counts it has to give the property to a tag
// of that name.
constexpr std::string_view kMustBeEmpty = "The \"x\" element must be empty. It must be self-closing (<x/>), or have a "
                                          "start tag immediately followed by its end tag (<x></x>).";

TEST_F(MarkBuiltinsTest, AnElementThatMustStayEmpty)
{
    tag(u"div", 0);
    // Bit 1 of setTagProperty is set while the start tag's program runs, so the mark is in place
    // before the element's content arrives.
    tag(u"x", 0, u"setTagProperty(1);");
    ValEngineClass &engine = runDocument({u"<div><x>text<b>more</b></x></div>"});
    // The element gets two pieces of content, a text and a b element, yet one finding is expected:
    // it is reported per element, not per child.
    EXPECT_EQ(countFindings(engine, kMustBeEmpty), 1);
    // The text went into the parent.
    const QzNodeClassW *div = engine.structure()->findDescendantNoCase(StrStoreW(u"div"));
    ASSERT_NE(div, nullptr);
    const QzNodeClassW *x = div->findChildElement(u"x", 0);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->childCount(), 0);
    // The x element itself is one child and the moved text the second. The lower bound leaves open
    // where the b element ends up.
    EXPECT_GE(div->childCount(), 2);
}

TEST_F(MarkBuiltinsTest, OtherTagPropertyBitsChangeNothing)
{
    // The value 2 lacks bit 1, so the text inside x brings no finding, and the call is still
    // accepted without a program error.
    tag(u"x", 0, u"setTagProperty(2);");
    ValEngineClass &engine = runDocument({u"<x>text</x>"});
    EXPECT_EQ(countFindings(engine, "must be empty"), 0);
    EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
}

TEST_F(MarkBuiltinsTest, SetValidatedNumbersOutOfRange)
{
    // The tag has one attribute, so 1 is the highest number. 0 lies below the range and 2 just
    // past it; -2 shows that -1 is a special value and that other negative numbers are refused.
    for (const char16_t *call : {u"setValidated(0, 1)", u"setValidated(2, 2)", u"setValidated(-2, 1)"}) {
        SCOPED_TRACE(u8(std::u16string(call)));
        tag(u"p", 1, std::u16string(call) + u";");
        ValEngineClass &engine = runDocument({u"<p foo=1>x"});
        EXPECT_NE(
            findingText(engine, kStartProgramFailed).find("attribute value number out of range for setValidated()"),
            std::string::npos)
            << findingText(engine, kStartProgramFailed);
    }
    // Both accepted forms run in one program: 1 marks the attribute foo by its number, -1 marks
    // the tag's attributes together.
    tag(u"p", 1, u"setValidated(1, 1); setValidated(-1, 3);");
    ValEngineClass &engine = runDocument({u"<p foo=1>x"});
    EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
}

// The attribute pass leaves validated names alone: no unknown-attribute message for foo.
TEST_F(MarkBuiltinsTest, ValidatedNamesAreNotReportedUnknown)
{
    tag(u"p", 1);
    // Unmarked, the unknown attribute is reported: the mark is what silences it.
    ASSERT_GT(countFindings(runDocument({u"<p foo=1>x"}), "\"foo\""), 0);
    // Flags 3 are 1 + 2: the name counts as checked and the check of its value is skipped.
    tag(u"p", 1, u"setValidated(-1, 3);");
    EXPECT_EQ(countFindings(runDocument({u"<p foo=1>x"}), "\"foo\""), 0);
}

// Flag 4 of setValidated is bit 0x4 of the node, which setFlagEx kind 2 reads back.
TEST_F(MarkBuiltinsTest, FlagBitsOfTheCurrentTagsNodes)
{
    // setFlagEx returns the bit's state from before the call and then stores its last argument.
    // For attribute 1 the calls with 1, 0, 0 therefore return 0, 1, 0. The four calls with an
    // unknown kind, number 3 of two attributes, number -1 and an unknown type return -1.
    tag(u"p", 1,
        u"$before = setFlagEx(2, 2, 1, 1); $after = setFlagEx(2, 2, 1, 0); $cleared = setFlagEx(2, 2, 1, 0);"
        u"setValidated(2, 4); $marked = setFlagEx(2, 2, 2, 1); $kind = setFlagEx(2, 3, 1, 1);"
        u"$range = setFlagEx(2, 1, 3, 1); $negative = setFlagEx(2, 1, -1, 1); $type = setFlagEx(3, 1, 1, 1);"
        u"$decoded = getAttValue(1); $raw = setFlagEx(2, 1, 1, 1); $written = getAttValue(1);"
        u"$again = setFlagEx(2, 1, 1, 0); $back = getAttValue(1);");
    ValEngineClass &engine = runDocument({u"<p title=\"a&amp;b\" lang=en>x"});
    // Unusable arguments show up as the result -1, not as a program error; otherwise the
    // statements after them would not run.
    EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
    EXPECT_EQ(variable(engine, u"before"), "0");
    EXPECT_EQ(variable(engine, u"after"), "1");
    EXPECT_EQ(variable(engine, u"cleared"), "0");
    EXPECT_EQ(variable(engine, u"marked"), "1");
    EXPECT_EQ(variable(engine, u"kind"), "-1");
    EXPECT_EQ(variable(engine, u"range"), "-1");
    EXPECT_EQ(variable(engine, u"negative"), "-1");
    EXPECT_EQ(variable(engine, u"type"), "-1");
    // Bit 0x1 keeps the value as written instead of the decoded one.
    EXPECT_EQ(variable(engine, u"decoded"), "a&b");
    // 0 is the state before the call, although the call has just set the bit. The switch shows in
    // the next getAttValue, and again when the bit is cleared.
    EXPECT_EQ(variable(engine, u"raw"), "0");
    EXPECT_EQ(variable(engine, u"written"), "a&amp;b");
    EXPECT_EQ(variable(engine, u"again"), "1");
    EXPECT_EQ(variable(engine, u"back"), "a&b");
}

TEST_F(MarkBuiltinsTest, FlagOfAnAttributeValueItem)
{
    NewItemRecord record;
    record.setName(u"v");
    const int32_t item = store().addItem(CfgStore::kAttributeValues, record);
    ASSERT_GE(item, 0);
    std::u16string id;
    // The id is known at run time, so it is spliced into the program's source. Its digits are
    // ASCII and widen one by one to UTF-16.
    for (const char digit : std::to_string(item))
        id += char16_t(digit);
    tag(u"p", 1,
        u"$first = setFlagEx(1, 1, " + id + u", 1); $second = setFlagEx(1, 1, " + id +
            u", 0); $missing = setFlagEx(1, 1, 9999, 1); $negative = setFlagEx(1, 1, -1, 1); $kind = setFlagEx(1, 2, " +
            id + u", 1);");
    ValEngineClass &engine = runDocument({u"<p>x"});
    EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
    // A new item answers -1, the same number as a refusal. What proves that this call wrote is the
    // next one, which reads back 1.
    EXPECT_EQ(variable(engine, u"first"), "-1");
    EXPECT_EQ(variable(engine, u"second"), "1");
    EXPECT_EQ(variable(engine, u"missing"), "-1");
    EXPECT_EQ(variable(engine, u"negative"), "-1");
    EXPECT_EQ(variable(engine, u"kind"), "-1");
    // The second call stored 0 in field 2 of the item, in the configuration store itself, so the
    // value is still there after the run.
    EXPECT_EQ(store().getTagInt(CfgStore::kAttributeValues, CfgStore::kById, item, 2), 0);
}

TEST_F(MarkBuiltinsTest, ProgramTypesAndArguments)
{
    // Each case fills one of the two programs and leaves the other empty; the filled one decides
    // which failure finding is looked up.
    struct Case {
        const char16_t *startProgram;
        const char16_t *endProgram;
        const char *error; // start of the failed program's finding; "" for none
    };
    // The start tag has an id attribute, yet number 1 is out of range in the end tag's program,
    // while setTagProperty is accepted there. A missing argument is reported as a missing comma, a
    // surplus one as a missing right parenthesis.
    const Case cases[] = {
        {u"setClosed(5);", u"", ""},
        {u"", u"setValidated(1, 1);", "attribute value number out of range for setValidated()"},
        {u"", u"setTagProperty(1);", ""},
        {u"", u"setClosed(1 2);", "misplaced or missing right parenthesis where token '2' found for setClosed()"},
        {u"setFlagEx(2, 2, 1);", u"", "misplaced or missing comma where token ')' found for setFlagEx()"},
        {u"setValidated(1 1);", u"", "misplaced or missing comma where token '1' found for setValidated()"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.startProgram)) + u8(std::u16string(c.endProgram)));
        tag(u"b", 0, c.startProgram, c.endProgram);
        ValEngineClass &engine = runDocument({u"<b id=1>x</b>"});
        const std::string failed = findingText(engine, *c.startProgram ? kStartProgramFailed : kEndProgramFailed);
        // The empty case needs its own comparison: a search for "" succeeds in whatever text is
        // there, so it would hide a failure.
        if (!*c.error)
            EXPECT_EQ(failed, "");
        else
            EXPECT_NE(failed.find(c.error), std::string::npos) << failed;
    }
}

// The marks that the engine's attribute pass reads.
class MarkCoreTest : public TagProgramTest {};

TEST_F(MarkCoreTest, SetValidatedMarksNamesAndValues)
{
    ValEngineClass &engine = prepareHtml({.lines = {u"<p a=1 b=2 c=3>"}});
    AttNodeListClass &nodes = engine.token->attributes;
    // The nodes are numbered 0 to 3. The three attributes are 1 to 3, and -1 must not reach node
    // 0.
    nodes.nodeCount = 4;
    InterpreterW &in = *engine.interpreter;
    // The built-in is called directly, without executeProgram, so the test sets the program type
    // itself.
    in.programType = progtype::kStartTag;
    setValidated(in, -1, 3);
    for (int32_t n = 1; n < 4; ++n) {
        EXPECT_TRUE(nodes.getAt(n)->checked) << n;
        EXPECT_TRUE(nodes.getAt(n)->skipValueCheck) << n;
        // The mask joins 0x4 and 0x20, the bits that flags 4 and 8 set. Flags 3 must leave both
        // alone.
        EXPECT_EQ(nodes.getAt(n)->nodeFlags & 0x24, 0u) << n;
    }
    EXPECT_FALSE(nodes.getAt(0)->checked);
    // Flag 8 becomes bit 0x20 on the numbered node and not on its neighbour.
    setValidated(in, 2, 8);
    EXPECT_EQ(nodes.getAt(2)->nodeFlags & 0x20, 0x20u);
    EXPECT_EQ(nodes.getAt(1)->nodeFlags & 0x20, 0u);
    // Nothing is cleared.
    setValidated(in, 2, 0);
    EXPECT_TRUE(nodes.getAt(2)->checked);
}

// A configuration-load program changes the configuration being loaded, not the engine's.
TEST_F(MarkCoreTest, SetFlagExInAConfigurationLoad)
{
    NewItemRecord record;
    record.setName(u"v");
    const int32_t item = store().addItem(CfgStore::kAttributeValues, record);
    ASSERT_GE(item, 0);
    InterpreterW in;
    in.programType = progtype::kConfigurationLoad;
    // Without a configuration store there is nothing to write to, and the result is -1.
    EXPECT_EQ(setFlagEx(in, 1, 1, item, 1), -1);
    in.configStore = &store();
    EXPECT_EQ(setFlagEx(in, 1, 1, item, 1), -1);
    // The result 1 shows that the call before it wrote to the store. That call in turn still found
    // -1, so the one made without a store had changed nothing.
    EXPECT_EQ(setFlagEx(in, 1, 1, item, 0), 1);
    EXPECT_EQ(store().getTagInt(CfgStore::kAttributeValues, CfgStore::kById, item, 2), 0);
}

} // namespace
} // namespace vtl::test
