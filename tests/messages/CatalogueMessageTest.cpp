// The message catalogue.
#include "CatalogueTestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

using CatalogueMessageTest = CatalogueTest;

// Runs table rows through message() and compares the finished record field by field. The literals
// pin the exact wording, so a changed space or quotation mark in the catalogue fails here.
TEST_F(CatalogueMessageTest, ShorthandNotes)
{
    struct Case {
        int32_t number;
        // In row 127 str2 is the whole shorthand name, but in row 124 it is only the side: "top"
        // becomes "border-top" in the text. Rows 520 and 2016101301 name "font" and "transition"
        // without getting them from either argument.
        const char16_t *str1;
        const char16_t *str2;
        const char *text;
        int32_t type;
        int32_t msgId;
    };
    const Case cases[] = {
        {127, u"margin-top", u"margin",
         "The \"margin\" shorthand property and the \"margin-top\" property have both been used. The \"margin\" "
         "shorthand property already defines the following properties: \"margin-bottom\", \"margin-left\", "
         "\"margin-right\", and \"margin-top\". Therefore, the \"margin-top\" property has been defined twice. Consider "
         "using only the \"margin\" shorthand property.",
         4, 2012020210},
        {124, u"border-top-color", u"top",
         "[604] The \"border-top\" shorthand property and the \"border-top-color\" property have both been used. The "
         "\"border-top\" shorthand property already defines the following properties: \"border-top-color\", "
         "\"border-top-style\", and \"border-top-width\". Therefore, the \"border-top-color\" property has been "
         "defined twice. Consider using only the \"border-top\" shorthand property.",
         4, 2012020300},
        {520, u"font-size", u"",
         "The \"font-size\" property occurs before the \"font\" shorthand property. The \"font-size\" property will "
         "likely be ignored because the \"font\" shorthand defines or resets these properties to their initial values: "
         "\"font-family\", \"font-size\", \"font-size-adjust\", \"font-stretch\", \"font-style\", \"font-variant\", "
         "\"font-weight\", and \"line-height\". Consider removing the \"font-size\" property or use it after the "
         "\"font\" property.",
         2, 2012020209},
        {2016101301, u"transition-delay", u"",
         "The \"transition\" shorthand property and the \"transition-delay\" property have both been used. The "
         "\"transition\" shorthand property already defines the following properties: \"transition-delay\", "
         "\"transition-duration\", \"transition-property\", and \"transition-timing-function\". Therefore, the "
         "\"transition-delay\" property has been defined twice. Consider using only the \"transition\" shorthand "
         "property.",
         4, 2016101300},
    };
    // Each pass empties the store first, so the record that msg() reads belongs to the current
    // row. The row number is streamed into the text check to show which row failed.
    for (const Case &c : cases) {
        clear();
        message(c.number, c.str1, c.str2);
        EXPECT_EQ(only(), c.text) << c.number;
        const MsgClass &m = msg();
        EXPECT_EQ(m.type, c.type);
        EXPECT_EQ(m.msgId, c.msgId);
        EXPECT_EQ(m.msgNumber, c.number);
        EXPECT_EQ(category(), "Multiple Definitions");
        EXPECT_EQ(m.group, msggroup::kCss);
        EXPECT_EQ(m.postFlags, 0x2u);
    }
    // This reads the record left by the last row, 2016101301, because clear() runs at the start of
    // a pass and not at its end. Moving clear() to the end of the loop would leave nothing to
    // inspect here.
    EXPECT_EQ(msg().bracketNumber1, -1);
    clear();
    message(2012020206, u"border-width");
    EXPECT_EQ(msg().bracketNumber1, 604);
}

// The sequence number continues the counter of the record's own type. With 4 messages and 9
// warnings already counted, the note gets 4 + 1 = 5 and the warning 9 + 1 = 10, so neither one
// advances the other's counter.
TEST_F(CatalogueMessageTest, SequenceCountsTheRowsType)
{
    store().messageCount = 4;
    store().warningCount = 9;
    message(126, u"list-style-type");
    message(108, u"img");
    MsgClass *note = store().findByMsgId(2012020301);
    // A fatal check is needed because the next line dereferences the pointer.
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->sequence, 5);
    // Only two records exist, so if position 1 is not the warning, position 2 must be. The test
    // thereby avoids depending on the order in which the store keeps different types.
    MsgClass *warning = store().getMessage(store().getMessageType(1) == msgtype::kWarning ? 1 : 2);
    EXPECT_EQ(warning->sequence, 10);
    EXPECT_EQ(u8(warning->text), "The \"img\" tag has no attributes. Attributes are normally used with this element.");
    EXPECT_EQ(u8(warning->categoryText()), "Possibly Missing Attributes");
}

// Row 110 takes its whole text from str1, and a record supplied by the caller is filled in rather
// than replaced by a new one.
TEST_F(CatalogueMessageTest, WholeTextRowAndGivenRecord)
{
    MsgArgs args;
    args.number = 110;
    args.str1 = u"Good style.";
    auto *given = new MsgClass;
    // This flag is set before the call so that the last check can show that filling the record
    // keeps what the caller put in it.
    given->flags = msgflag::kForced;
    args.message = given;
    engine->printMessage(args);
    // A null pointer after the call means the record has been handed over. The test must not
    // delete it; the pointer comparison below shows that the store holds this very object and not
    // a copy.
    EXPECT_EQ(args.message, nullptr);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(&msg(), given);
    EXPECT_EQ(text(), "Good style.");
    EXPECT_EQ(msg().type, msgtype::kMessage);
    EXPECT_EQ(msg().msgId, 2013073001);
    EXPECT_EQ(category(), "Good Style");
    EXPECT_TRUE(msg().hasFlag(msgflag::kForced));
}

// A number without an entry still yields a record: an error that names the number in its text,
// keeps it in msgNumber and has -1 as its msgId.
TEST_F(CatalogueMessageTest, LinkExtractionJobAndUnknownNumbers)
{
    message(999);
    EXPECT_EQ(only(), "ValEngineClass::printMessage(): Internal error for message number 999.");
    EXPECT_EQ(msg().type, msgtype::kError);
    EXPECT_EQ(msg().msgNumber, 999);
    EXPECT_EQ(msg().msgId, -1);
    clear();
    // For this document kind, row 126 adds nothing, while 317 still reaches the internal error
    // text. The count of 0 in between also means that no clear() is needed before 317.
    engine->documentKind = CatalogueEngine::kLinkExtraction;
    message(126, u"x");
    EXPECT_EQ(count(), 0);
    message(317, u"x");
    EXPECT_EQ(only(), "ValEngineClass::printMessage(): Internal error for message number 317.");
}

// The steps share one engine and depend on their order, since the counter behind the limit of 10
// keeps rising across clear(). The first three calls bring it to 3, which the later checks build
// on.
TEST_F(CatalogueMessageTest, MultiLineQuote)
{
    const std::string upTo10 = "This message is displayed up to 10 times.";
    message(2011061600);
    EXPECT_EQ(only(), "A quoted string spans more than one line (this is not recommended). Check nearby attribute "
                      "values for proper quotes. " +
                          upTo10);
    EXPECT_EQ(msg().type, msgtype::kWarning);
    EXPECT_EQ(msg().msgId, -1);
    // The ordinary warning also passes on program message 201. The polyglot variant below must not
    // do so.
    EXPECT_EQ(engine->programMessages, std::vector<int32_t>{201});

    clear();
    extended();
    engine->wideFlags = CatalogueEngine::kExtraMessageIds;
    message(2011061600);
    EXPECT_EQ(only(),
              "A quoted string spans more than one line (this is not recommended). A possible cause is a nearby "
              "attribute value that is missing its start or end quotation mark. To allow multi-line quoted "
              "strings, check the option in the Validator Engine Options. " +
                  upTo10);
    EXPECT_EQ(msg().msgId, 2019070916);

    clear();
    // Entry 201 from the earlier calls has to be removed by hand, or the check for an empty list
    // after the polyglot call would fail for the wrong reason.
    engine->programMessages.clear();
    engine->polyglot = true;
    message(2011061600);
    EXPECT_EQ(only(),
              "A quoted string spans more than one line (this is not allowed in polyglot documents). A possible "
              "cause is a nearby attribute value that is missing its start or end quotation mark. Check this "
              "line for improperly quoted attribute values that may be missing a start or end quotation mark. " +
                  upTo10);
    EXPECT_EQ(msg().type, msgtype::kError);
    EXPECT_EQ(msg().msgId, 2019070915);
    EXPECT_TRUE(engine->programMessages.empty());

    // Inside svg nothing is given and nothing counted; the eleventh of a job adds nothing.
    engine->insideMathOrSvg = true;
    message(2011061600);
    // Still 3, one for each earlier call, so the call made inside svg did not use up any of the
    // limit.
    EXPECT_EQ(engine->intVariable(u"EOLBEFOREENDQUOTEmsgcount"), 3);
    engine->insideMathOrSvg = false;
    clear();
    // These calls are numbers 4 to 11 of the job. Numbers 4 to 10 are stored, which makes 7, and
    // number 11 exceeds the limit.
    for (int i = 0; i < 8; ++i)
        message(2011061600);
    EXPECT_EQ(count(), 7);
}

// The closing sentence depends on the message number, the value's unit and the attribute. The
// value is shown trimmed, so " 100px " appears as "100px", while the attribute name keeps its
// case, as in "Width".
TEST_F(CatalogueMessageTest, NonIntegerCharacters)
{
    FakeAttribute width{u"Width"}, border{u"border"}, height{u"height"}, size{u"size"};
    // Starts with the quotation mark that closes the attribute name, so each row can append it
    // directly to the name.
    const std::string start = "\" attribute contains one or more non-integer characters after the integer characters. ";
    struct Case {
        int32_t number;
        const char16_t *value;
        // May be null. The "5px" row uses that and gets the general sentence instead of the note
        // about "px", even though its number is the same as that of the "Width" row.
        FakeAttribute *attribute;
        std::string text;
        int32_t msgId;
    };
    const Case cases[] = {
        {2011082901, u" 100px ", &width,
         "The value \"100px\" for the \"Width" + start +
             "Note: \"px\" is a CSS unit and should be used for CSS values but not for HTML attribute values.",
         -1},
        {2011090903, u" 100px ", &border,
         "The value \"100px\" for the \"border" + start +
             "These non-integer characters should be removed, even though some user agents may ignore them.",
         -1},
        {2011082901, u"50%", &height,
         "The value \"50%\" for the \"height" + start +
             "Note: Percentage values like \"50%\" are not allowed for this attribute (but may be allowed for the "
             "corresponding CSS property value).",
         2018120700},
        {2011082901, u"50%", &size,
         "The value \"50%\" for the \"size" + start + "Note: Percentages like \"50%\" are not allowed here.",
         2016041400},
        {2011082901, u"5px", nullptr,
         "The value \"5px\" for the \"size" + start +
             "These non-integer characters should be removed, even though some user agents may ignore them.",
         -1},
    };
    for (const Case &c : cases) {
        clear();
        // The copy keeps the characters behind c_str() alive during the call. Without an attribute
        // record the name falls back to "size", which the last row expects in its text.
        const std::u16string name = c.attribute ? c.attribute->name : u"size";
        message(c.number, c.value, name.c_str(), c.attribute ? asAttribute(*c.attribute) : nullptr);
        EXPECT_EQ(only(), c.text);
        EXPECT_EQ(msg().msgId, c.msgId);
        EXPECT_EQ(msg().type, msgtype::kError);
    }
}

// The entered name is quoted first and the expected spelling twice after it. The attribute variant
// ends with the question, while the tag variant goes on to explain foreign content.
TEST_F(CatalogueMessageTest, NamesInTheWrongCase)
{
    const std::string foreign = " Foreign content in HTML (like SVG and MathML) should still be treated as "
                                "case-sensitive because it is not in the HTML namespace.";
    message(2012082201, u"onClick", u"onclick");
    EXPECT_EQ(only(), "The attribute name \"onClick\" does not match (with case-sensitivity) \"onclick\". Should this "
                      "be changed to \"onclick\"?");
    EXPECT_EQ(msg().msgId, 2014010800);
    EXPECT_EQ(msg().type, msgtype::kError);
    clear();
    // Value string 50 is added to the end of the tag text after a space, so it must be set before
    // the call.
    engine->valueStrings[50] = u"Note: XML is case-sensitive.";
    message(2013111800, u"foreignobject", u"foreignObject");
    EXPECT_EQ(only(), "The tag name \"foreignobject\" does not match (with case-sensitivity) \"foreignObject\". Should "
                      "this be changed to \"foreignObject\"?" +
                          foreign + " Note: XML is case-sensitive.");
    EXPECT_EQ(msg().msgId, -1);
}

// Turning the counter variable into a program makes the counting step of 2011061600 fail. The
// exception must come out of printMessage() with its own number in front of the original text.
TEST_F(CatalogueMessageTest, FailureIsReraisedWithItsPrefix)
{
    engine->findOrAddVariable(u"EOLBEFOREENDQUOTEmsgcount")->makeProgram();
    // Declared outside the try block because the record has to be inspected and freed after the
    // exception was caught.
    MsgArgs args;
    args.number = 2011061600;
    try {
        engine->printMessage(args);
        FAIL() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2011041166: Exception: 2012051701");
    }
    // On this path the record was not handed to the store, unlike after a successful call, so the
    // caller still owns it and has to delete it.
    EXPECT_NE(args.message, nullptr);
    delete args.message;
}

} // namespace
} // namespace vtl::test
