// checkAttributeValue and checkAttributes called from programs of the current tag.
#include "ContentCheckTestUtil.h"

#include "messages/MessageCategories.h"

namespace vtl::test {
namespace {

// Runs checkAttributeValue and checkAttributes as start-tag programs of a b element and compares
// their results and the complete text of what they report. Most tests go through onB, which stops
// an engine at the tag, empties its message store, executes the call and leaves the findings in
// `posted` and `last`. Both are overwritten by the next onB call, so they are checked in between.
// Refused calls and the longer message wording use an engine directly, and the last test repeats
// the align check through a complete job.
class AttributeValueBuiltinsTest : public ContentCheckTest {
protected:
    // The call's result in the start-tag program of the b element written so; the findings'
    // texts in `posted`.
    int32_t onB(std::u16string_view attributes, std::u16string_view call)
    {
        const std::u16string line = u"<b " + std::u16string(attributes) + u">x</b>";
        ValEngineClass &engine = atStartTag({line}, u"b");
        // Turns the extended wording off, so that the texts compared here have no added advice.
        setEngineOption(engine, 1001, 0x200, false);
        // Drops whatever was reported on the way to the tag, so that the store holds only the
        // findings of the call.
        engine.store()->clear();
        const ProgramOutcome r = exec(call, progtype::kStartTag);
        EXPECT_EQ(r.code, 0) << r.text;
        posted = texts(engine);
        // Null when the call reported nothing. Otherwise it points to a message of this engine's
        // store, so it is to be read before onB is called again.
        last = engine.store()->count() > 0 ? engine.store()->at(engine.store()->count() - 1) : nullptr;
        return r.result;
    }

    std::string posted;
    const MsgClass *last = nullptr;
};

TEST_F(AttributeValueBuiltinsTest, AllowedValuesAndIntegers)
{
    struct Case {
        const char16_t *attributes;
        const char16_t *call;
        // 1 when the value is allowed or the attribute is missing, else 0. Reporting does not
        // affect it.
        int32_t result;
        const char *text;
    };
    // The first argument is a set of bits: 1 reports a bad value, 2 also accepts any integer, 4 a
    // non-negative one and 8 a positive one. So width=-3 passes with 3 (1 plus 2) but fails with 5
    // (1 plus 4), and span=0 fails with 9 (1 plus 8) while +7 passes. Values are compared without
    // regard to case and after character references are decoded: &#76;eft is Left. The message
    // repeats the attribute name and value as the document writes them, and its list changes form
    // with one, two or three choices.
    const Case cases[] = {
        {u"align=Center", u"checkAttributeValue(1, 7, 5, \"align\", \"left\", \"right\")", 0,
         "The \"align\" attribute has an invalid value \"Center\". The expected value is one of the following: "
         "\"left\" or \"right\".\n"},
        {u"align=LEFT", u"checkAttributeValue(1, 7, 5, \"align\", \"left\", \"right\")", 1, ""},
        {u"ALIGN=top", u"checkAttributeValue(1, 7, -1, \"align\", \"left\", \"right\", \"center\")", 0,
         "The \"ALIGN\" attribute has an invalid value \"top\". The expected value is one of the following: "
         "\"left\", \"right\", or \"center\".\n"},
        {u"align=top", u"checkAttributeValue(1, 7, 5, \"align\", \"left\")", 0,
         "The \"align\" attribute has an invalid value \"top\". The expected value is \"left\".\n"},
        {u"align=top", u"checkAttributeValue(0, 7, 5, \"align\", \"left\")", 0, ""},
        {u"width=wide", u"checkAttributeValue(5, -1, -1, \"width\", \"auto\")", 0,
         "The \"width\" attribute has an invalid value \"wide\". The expected value is one of the following: "
         "\"auto\" or a non-negative integer.\n"},
        {u"width=12", u"checkAttributeValue(5, -1, -1, \"width\", \"auto\")", 1, ""},
        {u"width=-3", u"checkAttributeValue(3, -1, -1, \"width\")", 1, ""},
        {u"width=-3", u"checkAttributeValue(5, -1, -1, \"width\")", 0,
         "The \"width\" attribute has an invalid value \"-3\". The expected value is a non-negative integer.\n"},
        {u"span=0", u"checkAttributeValue(9, -1, -1, \"span\")", 0,
         "The \"span\" attribute has an invalid value \"0\". The expected value is a positive integer.\n"},
        {u"span=+7", u"checkAttributeValue(9, -1, -1, \"span\")", 1, ""},
        // A missing attribute, and an empty allowed value that is never added.
        {u"id=x", u"checkAttributeValue(1, -1, -1, \"align\", \"left\")", 1, ""},
        {u"align=\"\"", u"checkAttributeValue(1, -1, -1, \"align\", \"\")", 0,
         "The \"align\" attribute has an invalid value \"\". The expected value is one of the following: .\n"},
        {u"align=&#76;eft", u"checkAttributeValue(1, -1, -1, \"align\", \"left\")", 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.attributes) + " " + u8(c.call));
        EXPECT_EQ(onB(c.attributes, c.call), c.result);
        // Compares the whole text, so a second finding or any finding from a silent call fails
        // too.
        EXPECT_EQ(posted, c.text);
    }
}

TEST_F(AttributeValueBuiltinsTest, InvalidValueFindingAndRefusals)
{
    // The id in front makes align the second attribute, so the location must come from the
    // attribute that was named and not from the first in the tag.
    onB(u"id=a align=Center", u"checkAttributeValue(1, 7, 5, \"align\", \"left\", \"right\")");
    ASSERT_NE(last, nullptr);
    // The 7 is the second argument of the call, used as the message's id.
    EXPECT_EQ(last->msgId, 7);
    EXPECT_EQ(last->type, msgtype::kError);
    // The value's location: line 1, after "<b id=a align=".
    EXPECT_EQ(where(last->location), "1:15+6");
    EXPECT_FALSE(last->categoryText().empty());

    ValEngineClass &engine = atStartTag({u"<b align=x class=\" y\">x</b>"}, u"b");
    // Each row gives a call, the type of program it runs in, and the id and text of the refusal.
    // The first two calls are well formed and fail only for their program type, sharing one id.
    // The other two run in an allowed type but lack a comma or a closing parenthesis, and each of
    // these has its own id.
    expectRefusals(engine,
                   {
                       {u"checkAttributeValue(1, 7, 5, \"align\", \"left\")", progtype::kEndTag, 2013070200,
                        "cannot do this or use this function in this program type: process_checkAttributeValue()"},
                       {u"checkAttributes(1, \"class\")", progtype::kText, 2013070200,
                        "cannot do this or use this function in this program type: process_checkAttributes()"},
                       {u"checkAttributeValue(1, 7 5, \"align\")", progtype::kStartTag, 98081402,
                        "misplaced or missing comma where token '5' found for process_checkAttributeValue()"},
                       {u"checkAttributes(1, \"class\" \"id\")", progtype::kStartTag, 98012903,
                        "misplaced or missing right parenthesis where token 'id' found for process_checkAttributes()"},
                   });
}

TEST_F(AttributeValueBuiltinsTest, ValuesWithSpaceAroundThem)
{
    struct Case {
        const char16_t *attributes;
        const char16_t *call;
        const char *text;
    };
    // Bit 1 makes checkAttributes report, and 3 also puts the number [33] in front. One attribute
    // found gives the singular sentence with its name as written, while two or more give the list.
    // Empty values and absent attributes are passed over.
    const Case cases[] = {
        {u"class=\" a\" id=\"b \"", u"checkAttributes(1, \"class\", \"id\")",
         "The following attributes have values that have leading or trailing space characters: \"class\" \"id\".\n"},
        {u"CLASS=\" a\"", u"checkAttributes(3, \"class\")",
         "[33] The \"CLASS\" attribute has a value that has leading or trailing space characters.\n"},
        {u"class=\" a\"", u"checkAttributes(0, \"class\")", ""},
        {u"class=\"a\" id=\"\"", u"checkAttributes(1, \"class\", \"id\", \"lang\")", ""},
        // Named twice, counted twice.
        {u"class=\"a \"", u"checkAttributes(1, \"class\", \"class\")",
         "The following attributes have values that have leading or trailing space characters: \"class\" \"class\".\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.call));
        onB(c.attributes, c.call);
        EXPECT_EQ(posted, c.text);
        // Cases that expect no finding have no message whose type and category could be checked.
        if (!last)
            continue;
        EXPECT_EQ(last->type, msgtype::kWarning);
        EXPECT_EQ(last->msgId, -1);
        EXPECT_EQ(u8(StrStoreW(last->categoryText())), "Extra Whitespace");
    }
    // The location is the value of the attribute with the smallest number.
    onB(u"id=\"b \" class=\" a\"", u"checkAttributes(1, \"class\", \"id\")");
    ASSERT_NE(last, nullptr);
    // In the tag, id comes before class, although the call names class first. The value of id
    // starts at column 8, after <b id=" with its 7 characters. The length after the plus sign is
    // left out of the comparison.
    EXPECT_EQ(where(last->location).substr(0, 4), "1:8+");
}

TEST_F(AttributeValueBuiltinsTest, ExtendedMessagesAskToRemoveTheSpaces)
{
    const std::u16string line = u"<b class=\" a\">x</b>";
    // onB cannot be used here, since it switches off the very option that this test needs.
    ValEngineClass &engine = atStartTag({line}, u"b");
    setEngineOption(engine, 1001, 0x200, true);
    // Cleared after the tag is reached and before the call, so that texts() returns this one
    // message alone.
    engine.store()->clear();
    exec(u"checkAttributes(1, \"class\")", progtype::kStartTag);
    EXPECT_EQ(texts(engine), "The \"class\" attribute has a value that has leading or trailing space characters. "
                             "These spaces should probably be removed.\n");
}

TEST_F(AttributeValueBuiltinsTest, AlignThroughAJob)
{
    // Registered once and used by both runs below. The result is kept in $r so that it can be read
    // after the job.
    tagProgram(u"p", 1, u"$r = checkAttributeValue(1, 7, 5, \"align\", \"left\", \"right\");");
    const int32_t bad = run({.lines = {u"<p align=Center>x</p>"}});
    EXPECT_EQ(intOf(bad, u"r"), 0);
    // matching() adds the place to each text: "<p align=" has 9 characters, so the value is at
    // 1:10.
    EXPECT_EQ(matching(bad, "invalid value"),
              std::vector<std::string>{"The \"align\" attribute has an invalid value \"Center\". The expected value is "
                                       "one of the following: \"left\" or \"right\".@1:10"});
    const int32_t good = run({.lines = {u"<p align=LEFT>x</p>"}});
    EXPECT_EQ(intOf(good, u"r"), 1);
    EXPECT_TRUE(matching(good, "invalid value").empty());
}

} // namespace
} // namespace vtl::test
