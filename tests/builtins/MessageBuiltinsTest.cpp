// Message, MessageEx, clearMessages, getMessageCategory and the active-category built-ins, run
// from the programs of a small configuration over whole documents.
#include "ConfiguredProgramsTestUtil.h"

#include "api/ConfigClass.h"
#include "builtins/ValidatorBuiltins.h"
#include "language/InterpreterEngine.h"
#include "messages/MsgClass.h"
#include "platform/forms/Notifier.h"

#include <algorithm>

namespace vtl::test {
namespace {

class MessageBuiltinsTest : public ConfiguredProgramsTest {};

TEST_F(MessageBuiltinsTest, MessagePostsAtTheTagNameUnlessItsFirstArgumentIsZero)
{
    // The second call returns 0 just as the first does, so a program cannot tell from the result
    // whether a message was posted.
    onStartTag(u"p", u"$posted = Message(1, MSG_ERROR, \"Tag \" + getTagName());\n"
                     u"$skipped = Message(0, MSG_ERROR, \"never\");");
    check({u"<div>", u"  <p>text</p>", u"</div>"});
    const PostedMessage m = postedWith("Tag p");
    EXPECT_EQ(m.type, msgtype::kError);
    // Message takes neither an id nor a category, so the finding carries -1 and an empty text.
    EXPECT_EQ(m.id, -1);
    EXPECT_EQ(m.category, "");
    EXPECT_EQ(m.line, 2);
    // Two spaces and the "<" fill columns 1 to 3. The position is that of the name, not of the
    // tag.
    EXPECT_EQ(m.column, 4);
    EXPECT_EQ(m.length, 1);
    EXPECT_EQ(intVariable(u"posted"), 0);
    EXPECT_FALSE(anyPostedWith("never"));
    EXPECT_EQ(intVariable(u"skipped"), 0);
}

TEST_F(MessageBuiltinsTest, WithoutALocationTextProgramsPostAtTheTrimmedTextAndCommentsNowhere)
{
    onText(u"Message(1, MSG_WARNING, \"about the text\");\n"
           u"Message(1, MSG_COMMENT, \"a comment\");");
    check({u"<p>   some words  </p>"});
    const PostedMessage warning = postedWith("about the text");
    EXPECT_EQ(warning.line, 1);
    // The tag fills columns 1 to 3 and the blanks 4 to 6, so the text starts at 7. The length 10
    // is that of "some words" without the blanks on either side.
    EXPECT_EQ(warning.column, 7);
    EXPECT_EQ(warning.length, 10);
    // The type decides here: the comment comes from the same program as the warning but gets no
    // position.
    EXPECT_EQ(postedWith("a comment").line, -1);
}

TEST_F(MessageBuiltinsTest, MessageExReadsItsOptionalArgumentsByItsOptionBits)
{
    // Each statement posts at most one message whose text names it.
    onStartTag(u"p", u"MessageEx(13, 77, MSG_MESSAGE, \"id and no category\");\n"
                     u"MessageEx(12, 78, MSG_MESSAGE, \"id without post bit\");\n"
                     u"MessageEx(0, MSG_MESSAGE, 0, \"options 0\");\n"
                     u"MessageEx(5, 2016010100, MSG_WARNING, 5, \"id and category 5\");\n"
                     u"MessageEx(9, MSG_COMMENT, \"comment\");\n"
                     u"MessageEx(1, MSG_ERROR, \"\", \"empty category text\");\n"
                     u"MessageEx(1, MSG_ERROR, \"Mine\", \"named category\");\n"
                     u"MessageEx(1, MSG_WARNING, 0, \"category 0\");");
    check({u"<p>text</p>"});
    // A category given as a number is turned into its name, 5 into "General Compatibility", while
    // a text is taken as it stands. The number 0 and the empty text both leave the category empty.
    const struct {
        const char *text;
        int32_t type;
        int32_t id;
        const char *category;
    } expected[] = {
        {"id and no category", msgtype::kMessage, 77, ""},
        {"id without post bit", msgtype::kMessage, 78, ""},
        {"id and category 5", msgtype::kWarning, 2016010100, "General Compatibility"},
        {"comment", msgtype::kComment, -1, ""},
        {"empty category text", msgtype::kError, -1, ""},
        {"named category", msgtype::kError, -1, "Mine"},
        {"category 0", msgtype::kWarning, -1, ""},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.text);
        const PostedMessage m = postedWith(e.text);
        EXPECT_EQ(m.type, e.type);
        EXPECT_EQ(m.id, e.id);
        EXPECT_EQ(m.category, e.category);
    }
    // Bits 4 and 8 alone still order the post; an options word of 0 does not.
    EXPECT_FALSE(anyPostedWith("options 0"));
}

TEST_F(MessageBuiltinsTest, AnExplicitLocationReplacesTheDefaultOne)
{
    // Location type 6 is the start of the line given as the index.
    onStartTag(u"p", u"Message(1, MSG_WARNING, \"at line 5\", getLocation(6, 5));\n"
                     u"MessageEx(1, MSG_WARNING, 0, \"ex at line 4\", getLocation(6, 4));\n"
                     u"Message(1, MSG_WARNING, \"not located\", 5);");
    check({u"<div>", u"  <p>text</p>", u"</div>"});
    const struct {
        const char *text;
        int32_t line;
        int32_t column;
    } cases[] = {{"at line 5", 5, 1}, {"ex at line 4", 4, 1}, {"not located", -1, -1}};
    for (const auto &c : cases) {
        const PostedMessage m = postedWith(c.text);
        EXPECT_EQ(m.line, c.line) << c.text;
        EXPECT_EQ(m.column, c.column) << c.text;
    }
}

TEST_F(MessageBuiltinsTest, BoxesGoThroughTheNotifierAndAQuestionAnswersNoHeadless)
{
    // A MSGBOX type shows a notice in place of posting a finding. The result of the question is
    // the answer, 1 for yes and 0 for no.
    onStartTag(u"p", u"$info = Message(1, MSGBOX_INFORMATION, \"Told.\");\n"
                     u"$asked = Message(1, MSGBOX_YESNOQUESTION, \"Go on?\");");
    check({u"<p>text</p>"});
    const std::vector<std::string> shown = noticeTexts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Told."), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Go on?"), shown.end());
    EXPECT_EQ(intVariable(u"info"), 0);
    // No answer has been set yet, so the question comes back as no.
    EXPECT_EQ(intVariable(u"asked"), 0);
    EXPECT_FALSE(anyPostedWith("Told."));

    // The answer has to be set before the next run, since the program asks while the document is
    // checked. The same program then gets 1.
    notices.answerWith(IDYES);
    check({u"<p>text</p>"});
    EXPECT_EQ(intVariable(u"asked"), 1);
}

TEST_F(MessageBuiltinsTest, ArgumentAndTypeErrorsStopTheProgramWithTheirCodes)
{
    // The number before the colon is the error's code: 98081402 for a missing comma, 98012903 for
    // a right parenthesis and 98012902 for a left one. The same kind of mistake gives the same
    // code in different built-ins, and the function's name in the text tells them apart.
    const struct {
        const char16_t *statement;
        const char *error;
    } cases[] = {
        {u"Message(1 MSG_ERROR, \"x\");",
         "98081402: misplaced or missing comma where token 'MSG_ERROR' found for Message()"},
        {u"Message(1, MSG_ERROR, \"x\" 5);",
         "98012903: misplaced or missing right parenthesis where token '5' found for Message()"},
        // A box reads no location: the fourth argument is where the ")" should be.
        {u"Message(1, MSGBOX_WARNING, \"x\", 5);",
         "98012903: misplaced or missing right parenthesis where token ',' found for Message()"},
        {u"Message(1, 0, \"x\");", "98081404: invalid message type for Message()/MessageEx()"},
        {u"MessageEx(5, 77 MSG_ERROR, 1, \"x\");",
         "98081402: misplaced or missing comma where token 'MSG_ERROR' found for MessageEx()"},
        {u"MessageEx(1, MSG_ERROR, 1, \"x\", 5, 6);",
         "98012903: misplaced or missing right parenthesis where token ',' found for MessageEx()"},
        {u"clearMessages(1);",
         "98012903: misplaced or missing right parenthesis where token '1' found for clearMessages()"},
        {u"getMessageCategory 5;",
         "98012902: misplaced or missing left parenthesis where token '5' found for getMessageCategory()"},
        {u"isCatActive(1 2);",
         "98012903: misplaced or missing right parenthesis where token '2' found for isCatActive()"},
        {u"pushActiveCategories(2);",
         "98012903: misplaced or missing right parenthesis where token '2' found for pushActiveCategories()"},
        {u"popActiveCategories 1;",
         "98012902: misplaced or missing left parenthesis where token '1' found for popActiveCategories()"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.statement)));
        // The assignment after the statement shows whether the program went on. It must not run,
        // so the variable is expected to read -999, the number for one that was never set.
        onStartTag(u"p", std::u16string(c.statement) + u"\n$after = 1;");
        check({u"<p>text</p>"});
        EXPECT_TRUE(anyPostedWith(c.error)) << allTexts();
        EXPECT_EQ(intVariable(u"after"), -999);
    }
    // The text behind the assertion is evaluated just when it fails, so taking the first notice
    // cannot read from an empty list.
    EXPECT_TRUE(noticeTexts().empty()) << noticeTexts()[0];
}

TEST_F(MessageBuiltinsTest, ClearMessagesEmptiesTheStoreAndItsCounts)
{
    // One error and one warning come before the clearing and one error after it, so a count that
    // was not reset would show as 2 errors or 1 warning.
    onStartTag(u"p", u"Message(1, MSG_ERROR, \"before\");\n"
                     u"Message(1, MSG_WARNING, \"before too\");\n"
                     u"clearMessages();\n"
                     u"Message(1, MSG_ERROR, \"after\");");
    check({u"<p>text</p>"});
    EXPECT_FALSE(anyPostedWith("before"));
    postedWith("after");
    const MsgStoreW &store = *resultObject(result)->messages;
    EXPECT_EQ(store.errorCount, 1);
    EXPECT_EQ(store.warningCount, 0);
}

TEST_F(MessageBuiltinsTest, GetMessageCategoryNamesCategoriesOneToSeventy)
{
    // Numbers just outside the range, 0 and 71, give an empty text and no error. The name of
    // category 16 comes from the variable $GENERAL, so a program that assigns it before the call
    // changes the name it gets back.
    onStartTag(u"p", u"$c5 = getMessageCategory(5);\n"
                     u"$c0 = getMessageCategory(0);\n"
                     u"$c71 = getMessageCategory(71);\n"
                     u"$GENERAL = \"Own\";\n"
                     u"$c16 = getMessageCategory(16);");
    check({u"<p>text</p>"});
    EXPECT_EQ(textVariable(u"c5"), "General Compatibility");
    EXPECT_EQ(textVariable(u"c0"), "");
    EXPECT_EQ(textVariable(u"c71"), "");
    EXPECT_EQ(textVariable(u"c16"), "Own");
}

TEST_F(MessageBuiltinsTest, PushActivatePopRestoresTheActiveCategories)
{
    // The ids are handed out when the categories are added, so the program's source is put
    // together around them. Both categories start switched off, which the first test of $before
    // relies on.
    const int32_t first = addSwitchableCategory(u"first");
    const int32_t second = addSwitchableCategory(u"second");
    const std::u16string a = number(first);
    const std::u16string b = number(second);
    // The first pop finds nothing pushed and must do nothing. The push then saves the state with
    // the first category off, the switch turns it on, and the pop brings back off, so the three
    // readings are 0, 1, 0. After that the list form switches both on and then the second off. A
    // list form without numbers is accepted as well.
    onStartTag(u"p", u"$popEmpty = 1; popActiveCategories();\n"
                     u"$before = isCatActive(" +
                         a +
                         u");\n"
                         u"pushActiveCategories();\n"
                         u"activateCategory(" +
                         a +
                         u", 1);\n"
                         u"$during = isCatActive(" +
                         a +
                         u");\n"
                         u"popActiveCategories();\n"
                         u"$after = isCatActive(" +
                         a +
                         u");\n"
                         u"activateCategories(1, " +
                         a + u", " + b +
                         u");\n"
                         u"$both = isCatActive(" +
                         a + u") + isCatActive(" + b +
                         u");\n"
                         u"activateCategories(0, " +
                         b +
                         u");\n"
                         u"$onlyFirst = isCatActive(" +
                         a + u") * 10 + isCatActive(" + b +
                         u");\n"
                         u"activateCategories(1);\n"
                         u"activateCategory(" +
                         a +
                         u", 0);\n"
                         u"$off = isCatActive(" +
                         a +
                         u");\n"
                         u"$outside = isCatActive(10000) + isCatActive(-1) + isCatActive(9999);");
    check({u"<p>text</p>"});
    // This goes first because an error would end the program early and leave the later variables
    // unset.
    EXPECT_EQ(allTexts().find("generated an error"), std::string::npos) << allTexts();
    EXPECT_EQ(intVariable(u"before"), 0);
    EXPECT_EQ(intVariable(u"during"), 1);
    EXPECT_EQ(intVariable(u"after"), 0);
    EXPECT_EQ(intVariable(u"both"), 2);
    // The first category counts 10 and the second 1, so 10 says which of them is on. A plain sum
    // of 1 would not.
    EXPECT_EQ(intVariable(u"onlyFirst"), 10);
    EXPECT_EQ(intVariable(u"off"), 0);
    // The three numbers have no category behind them. Testing them gives 0 and no error, unlike
    // switching one on outside the table.
    EXPECT_EQ(intVariable(u"outside"), 0);
}

TEST_F(MessageBuiltinsTest, ActivateCategoryMinusOneAndZeroSwitchesEveryCategoryOff)
{
    const std::u16string a = number(addSwitchableCategory(u"first"));
    const std::u16string b = number(addSwitchableCategory(u"second"));
    // Both categories are on before each attempt to switch them off, so the two sums show which
    // form of the call took effect.
    onStartTag(u"p", u"activateCategories(1, " + a + u", " + b +
                         u");\n"
                         u"activateCategories(0, -1);\n"
                         u"$kept = isCatActive(" +
                         a + u") + isCatActive(" + b +
                         u");\n"
                         u"activateCategory(-1, 0);\n"
                         u"$left = isCatActive(" +
                         a + u") + isCatActive(" + b + u");");
    check({u"<p>text</p>"});
    // In activateCategories -1 is only a category number.
    EXPECT_EQ(intVariable(u"kept"), 2);
    // In activateCategory -1 together with 0 reaches both categories, though neither is named.
    EXPECT_EQ(intVariable(u"left"), 0);
}

TEST_F(MessageBuiltinsTest, SwitchingOnANumberOutsideTheCategoryTableEndsTheRunAsAnInternalFailure)
{
    // Here -1 comes with 1, so it does not stand for all categories as it does with 0. It is used
    // as an index into the table and fails there.
    onStartTag(u"p", u"activateCategory(-1, 1); $after = 1;");
    // The div comes after the p. Its program would set the variable if the failure had ended just
    // the program of p and not the whole run.
    onStartTag(u"div", u"$divSeen = 1;");
    check({u"<p>text</p>", u"<div>more</div>"});
    // The exception does not leave the run: its text arrives as a posted message.
    EXPECT_TRUE(anyPostedWith("Exception: int &IntStoreW::operator[]: bad index")) << allTexts();
    EXPECT_EQ(intVariable(u"after"), -999);
    EXPECT_EQ(intVariable(u"divSeen"), -999);
    EXPECT_EQ(store().flagNumbers.count(), 0u);
}

TEST_F(MessageBuiltinsTest, ALateSyntaxErrorKeepsTheCategoriesAlreadySwitched)
{
    const std::u16string a = number(addSwitchableCategory(u"first"));
    // The category is switched while the list is being read, before the 7 is met where the right
    // parenthesis should be. The error does not take that back. The variable starts at 0 so that a
    // 1 can come from the end tag's program alone.
    onStartTag(u"p", u"$state = 0;\n"
                     u"activateCategories(1, " +
                         a + u" 7;");
    // The end tag of div comes after the failed program of p. That this program still runs shows
    // that a syntax error ends one program and not the validation.
    onEndTag(u"div", u"$state = isCatActive(" + a + u");");
    check({u"<div><p>text</p></div>"});
    EXPECT_TRUE(anyPostedWith("98012903: misplaced or missing right parenthesis where token '7' found for "
                              "activateCategories()"));
    EXPECT_EQ(intVariable(u"state"), 1);
}

TEST_F(MessageBuiltinsTest, CategoriesCannotBeSwitchedOrTestedWhileAConfigurationLoads)
{
    TempDir dir;
    const std::string path = dir.file("load.cfg");
    {
        // A separate store writes the configuration file. It is gone at the end of the block, so
        // the load below has nothing but the file to work from.
        CfgStore source(&compareAttributeIds, nullptr);
        NewItemRecord record;
        record.setName(u"switchable");
        record.set(0, 0, -1, -1, -1, -1);
        const int32_t id = source.addItem(CfgStore::kCategories, record);
        // Each built-in gets a function of its own, because the first error ends the program it
        // occurs in and would hide the second.
        const std::u16string functions = u"function onConfigLoad() { activateCategory(" + number(id) +
                                         u", 1); }\nfunction onConfigLoad2() { $x = isCatActive(1); }\n";
        source.setConfigString(5, functions.c_str());
        ASSERT_TRUE(source.saveFile(fromUtf8(path)));
    }
    int32_t output = 0;
    // The load reports 0 even though both of its programs fail; their errors show up as notices.
    ASSERT_EQ(store().loadFile(fromUtf8(path), StrStoreW(), StrStoreW(), validator, output), 0);
    // The notices are joined so that the order of the two errors does not matter and a failed
    // check can print them all.
    std::string shown;
    for (const std::string &text : noticeTexts())
        shown += text + "\n";
    EXPECT_NE(shown.find("2013070201: cannot do this or use this function in this program type: activateCategory()"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("2013070201: cannot do this or use this function in this program type: isCatActive()"),
              std::string::npos)
        << shown;
    // The refused call must not leave a switched category behind in the store that was loaded.
    EXPECT_EQ(store().flagNumbers.count(), 0u);
}

// An interpreter bound to an engine that has the validator built-ins but no document or store.
class NoStoreEngine : public InterpreterEngine {
public:
    // Without this table the interpreter would not know the functions by name, and the tests would
    // get a different error from the one for a missing store.
    const BuiltinTable *validatorBuiltins() const override { return &validatorBuiltinTable(); }
};

// Runs the source as a start tag program and returns the error's text, or an empty text when there
// was no error.
std::string runWithoutStore(const char16_t *source)
{
    // The interpreter keeps a plain pointer to the engine. The engine is declared first and so is
    // destroyed after the interpreter.
    NoStoreEngine engine;
    InterpreterW in;
    in.engine = &engine;
    QzProgramStore program;
    program.setOwnErrorObject();
    StrStoreEx text{StrStoreW(source)};
    program.tokenize(text, 0);
    ErrorStoreW error;
    // The program type matters: the category switches are refused while a configuration loads, and
    // that error would come in place of the one expected here.
    in.executeProgram(&program, error, progtype::kStartTag);
    StrStoreW out;
    error.getErrorText(out);
    return u8(out);
}

TEST(MessageBuiltinsWithoutEngine, CategorySwitchesNeedAStoreAndTheOthersDoNothing)
{
    EXPECT_EQ(runWithoutStore(u"activateCategory(3, 1);"),
              "99090501: required pointer is nullptr for activateCategory()");
    // Refused before its list is read.
    EXPECT_EQ(runWithoutStore(u"activateCategories(1, 3;"),
              "99090501: required pointer is nullptr for activateCategories()");
    // The calls share one program, and an error in one of them would end it and be returned. The
    // empty text therefore covers them all, including the Message that has no store to post to.
    EXPECT_EQ(runWithoutStore(u"pushActiveCategories(); popActiveCategories(); clearMessages(); "
                              u"$a = isCatActive(3); $b = Message(1, MSG_ERROR, \"x\");"),
              "");
}

} // namespace
} // namespace vtl::test
