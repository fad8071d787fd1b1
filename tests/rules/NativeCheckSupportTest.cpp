/*
 * Exercises the helpers that native checks share: repeat counters kept as program variables,
 * numbered texts, document type tests, access forms, option gates, posting of findings and
 * attribute names by index. Where an engine is needed, a test first stops it at a start tag and
 * then calls the helpers on the interpreter behind the fixture's in pointer. Programs run with
 * executeIn and native calls work on the same variables, so a value written by one side is read by
 * the other. Options, counters and the error object keep their state within a test, which makes
 * the order of its steps matter.
 */
#include "rules/NativeCheckSupport.h"

#include "builtins/TagProgramJobTestUtil.h"
#include "engine/BuiltinCoreTestUtil.h"
#include "engine/base/CheckView.h"
#include "engine/ValEngineClass.h"

#include <gtest/gtest.h>

using namespace vtl;
using namespace vtl::test;

namespace {

class NativeCheckSupportTest : public BuiltinCoreTest {
protected:
    // Call this before using in. A program run on the returned engine and a helper called on in
    // then share one set of variables, which the counter tests depend on.
    ValEngineClass &atParagraph() { return atStartTag({u"<p>words</p>"}, u"p"); }

    static std::string text(const StrStoreW &s) { return u8(s); }
};

} // namespace

// takeMsgCount raises the named variable and answers whether the new value is still within the
// limit. With a limit of 3 the calls give true, true, true, false.
TEST_F(NativeCheckSupportTest, RepeatCountersAreLanguageVariablesThatProgramsCanPresetAndReset)
{
    ValEngineClass &engine = atParagraph();
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(takeMsgCount(*in, u"gifimagetip_msgcount", 3)) << i;
    // Asked twice, because the refusal has to last: a call past the limit must not start the count
    // again.
    EXPECT_FALSE(takeMsgCount(*in, u"gifimagetip_msgcount", 3));
    EXPECT_FALSE(takeMsgCount(*in, u"gifimagetip_msgcount", 3));

    // A program that resets the counter lets the message appear again up to the limit.
    ASSERT_EQ(executeIn(engine, u"$gifimagetip_msgcount = 0;", progtype::kStartTag), 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(takeMsgCount(*in, u"gifimagetip_msgcount", 3)) << i;
    EXPECT_FALSE(takeMsgCount(*in, u"gifimagetip_msgcount", 3));

    // A counter set to the text "2" counts on from 2; a high preset silences the message.
    ASSERT_EQ(executeIn(engine, u"$a_msgcount = '2'; $b_msgcount = 1000;", progtype::kStartTag), 0);
    // The text is read as a number and raised to 3, which is still within the limit. The next call
    // makes it 4 and is refused.
    EXPECT_TRUE(takeMsgCount(*in, u"a_msgcount", 3));
    EXPECT_FALSE(takeMsgCount(*in, u"a_msgcount", 3));
    EXPECT_FALSE(takeMsgCount(*in, u"b_msgcount", 3));
    // The refused call counted as well: 2 became 3, then 4, and now 5.
    EXPECT_EQ(incrementMsgCount(*in, u"a_msgcount"), 5);

    // The tag name keeps its case within the variable name, so IMG and img would have separate
    // counters.
    EXPECT_EQ(text(msgCountName(u"html4deprecationattmessagefor", u"IMG")),
              "html4deprecationattmessageforIMG_msgcount");
}

TEST_F(NativeCheckSupportTest, FixedNamesReachTheVariablesProgramsSee)
{
    ValEngineClass &engine = atParagraph();
    const CheckVariable counter(u"fixed_msgcount");
    EXPECT_TRUE(takeMsgCount(*in, counter, 2));
    // The count is 2 because the call through the CheckVariable already made it 1. The object and
    // the plain name reach the same variable.
    EXPECT_EQ(incrementMsgCount(*in, u"fixed_msgcount"), 2);
    EXPECT_FALSE(takeMsgCount(*in, counter, 2));

    // Removed by a program, the counter starts afresh.
    ASSERT_EQ(executeIn(engine, u"unset($fixed_msgcount);", progtype::kStartTag), 0);
    // The CheckVariable was made before the program removed the variable, and it must still work
    // afterwards by creating a new one that starts at 1.
    EXPECT_EQ(incrementMsgCount(*in, counter), 1);

    const CheckVariable index(u"fixedindex");
    setIntValue(*in, index, 41);
    ASSERT_EQ(executeIn(engine, u"$fixedindex = $fixedindex + 1;", progtype::kStartTag), 0);
    // Native code wrote 41, the program added 1, and the same index object reads back the
    // program's result.
    EXPECT_EQ(variableValue(*in, index).intValue(), 42);
}

TEST_F(NativeCheckSupportTest, NumberedTextsFollowTheirProgramFlag)
{
    ValEngineClass &engine = atParagraph();
    StrStoreW out(u"old");
    // The earlier content is replaced, not extended: "old" is gone and the text starts with the
    // bracketed number.
    ASSERT_TRUE(startNumberedText(*in, out, 9));
    EXPECT_EQ(text(out), "[9] ");
    EXPECT_TRUE(isProgramFlagSet(*in, 9));

    // The number 9 serves twice, as the label in the text and as the flag that switches the text
    // off.
    setEngineOption(engine, VTL_VF_PROGRAM_FLAG, 9, false);
    StrStoreW cleared(u"old");
    EXPECT_FALSE(startNumberedText(*in, cleared, 9));
    EXPECT_FALSE(isProgramFlagSet(*in, 9));
    // Flags outside every flag word, and the flags of an interpreter without a configuration,
    // count as set.
    EXPECT_TRUE(isProgramFlagSet(*in, 5000));
    EXPECT_TRUE(isProgramFlagSet(*in, -3));
    InterpreterW bare;
    EXPECT_TRUE(isProgramFlagSet(bare, 9));
}

TEST_F(NativeCheckSupportTest, WordingPieces)
{
    StrStoreW shown(u"Done.");
    // This piece brings its own leading space, while appendQuoted adds none, so the text before a
    // quoted name has to end with one.
    EXPECT_EQ(text(appendShownUpTo(shown, 3)), "Done. This message is displayed up to 3 times.");
    StrStoreW quoted(u"The ");
    EXPECT_EQ(text(appendQuoted(quoted, u"img")), "The \"img\"");
    StrStoreW visit;
    EXPECT_EQ(text(appendVisitTechnique(visit, u"H37")),
              "Visit https://www.w3.org/TR/WCAG20-TECHS/H37.html for more information.");
}

TEST_F(NativeCheckSupportTest, DocumentTypesAsTheChecksReadThem)
{
    // The flags go into the engine as they are, and the three booleans are the answers expected
    // for them. Without a DOCTYPE a document still counts as HTML5, but not as having the HTML5
    // DOCTYPE. AMP counts as both.
    struct Case {
        uint32_t flags;
        bool html5Document;
        bool html5Doctype;
        bool amp;
    };
    const Case cases[] = {
        {0x400, true, false, false},             // no DOCTYPE seen
        {0x40000 | 0x100, true, true, false},    // HTML5
        {0x40000 | 0x800000, true, true, false}, // HTML 5.2
        {kHtml401Strict, false, false, false},
        {0x40000 | 0x1000000, true, true, true}, // AMP HTML
        {0x1, false, false, false},
    };
    ValEngineClass &engine = atParagraph();
    for (const Case &c : cases) {
        engine.setDocTypeFlags(c.flags, false);
        EXPECT_EQ(docTypeFlags(*in), c.flags);
        EXPECT_EQ(isHtml5Document(*in), c.html5Document) << std::hex << c.flags;
        EXPECT_EQ(hasHtml5Doctype(*in), c.html5Doctype) << std::hex << c.flags;
        EXPECT_EQ(isAmpDocument(*in), c.amp) << std::hex << c.flags;
    }
    // The flags of the last case stay in place here. Only xmlMode changes, so the answer comes
    // from that field and not from the document type flags.
    EXPECT_FALSE(isXhtmlDocument(*in));
    engine.xmlMode = true;
    EXPECT_TRUE(isXhtmlDocument(*in));
}

TEST_F(NativeCheckSupportTest, TheTwoFormsOfAccessibilityMessages)
{
    ValEngineClass &engine = atParagraph();
    // This option picks the form. Off, the second id is used and the level leaves no bit in the
    // options. On, the first id is used.
    setEngineOption(engine, 1035, 1, false);
    AccessForm older = accessForm(*in, 2010040601, 2003012200, native::kAccessAA);
    EXPECT_EQ(older.options, 0x11u);
    EXPECT_EQ(older.msgId, 2003012200);
    EXPECT_EQ(older.category, 29);

    setEngineOption(engine, 1035, 1, true);
    AccessForm wcag2 = accessForm(*in, 2010040601, 2003012200, native::kAccessAA);
    // 0x10011 is the 0x11 of the older form plus 0x10000 for the level passed in.
    EXPECT_EQ(wcag2.options, 0x10011u);
    EXPECT_EQ(wcag2.msgId, 2010040601);
    EXPECT_EQ(wcag2.category, 29);
    // With the level argument left out, 0x8000 takes the place of 0x10000.
    EXPECT_EQ(accessForm(*in, 1, 2).options, 0x8011u);
}

TEST_F(NativeCheckSupportTest, ALevelAMessageIsDroppedWhileLevelAMessagesAreOff)
{
    ValEngineClass &engine = atParagraph();
    setEngineOption(engine, VTL_VF_VALIDATOR2, 0x100000, true);
    setEngineOption(engine, 1035, 1, true);
    setEngineOption(engine, 1035, 2, false);
    const StrStoreW message(u"An accessibility note. [A, 1.1.1; H67]");
    // The form is built once and used on both sides of the option change, so the decision to drop
    // the message is taken in postNative, not in accessForm.
    const AccessForm form = accessForm(*in, 2010040601, 2003012200);
    // Counting from a baseline keeps findings that are already in the store out of the comparison.
    const int32_t before = engine.store()->count();
    postNative(*in, &error, form, findingtype::kWarning, message);
    EXPECT_EQ(engine.store()->count(), before);

    setEngineOption(engine, 1035, 2, true);
    postNative(*in, &error, form, findingtype::kWarning, message);
    ASSERT_EQ(engine.store()->count(), before + 1);
    EXPECT_NE(texts(engine).find("An accessibility note."), std::string::npos) << texts(engine);

    // Nothing is posted once the running program holds an error.
    error.set(98012903, u"x");
    postNative(*in, &error, form, findingtype::kWarning, message);
    // The overload that takes the id and type directly obeys the same rule as the one that takes a
    // form.
    postNative(*in, &error, native::kShow, -1, findingtype::kError, 0, message);
    EXPECT_EQ(engine.store()->count(), before + 1);
}

TEST_F(NativeCheckSupportTest, GatesOfOptionsAndOfTheMessageStore)
{
    ValEngineClass &engine = atParagraph();
    struct Case {
        OptionFlag flag;
        bool (*gate)(const InterpreterW &);
    };
    const Case cases[] = {
        {optflag::kAccessibility, &isAccessibilityOn},
        {optflag::kWcag20, &isWcag20On},
        {optflag::kWcag10, &isWcag10On},
        {optflag::kSection508, &isSection508On},
        {optflag::kMobileAdvice, &isMobileOn},
    };
    for (const Case &c : cases) {
        // Switching off first and then on makes the result independent of the option's default.
        setEngineOption(engine, c.flag.group, c.flag.mask, false);
        EXPECT_FALSE(c.gate(*in)) << c.flag.group << "/" << c.flag.mask;
        setEngineOption(engine, c.flag.group, c.flag.mask, true);
        EXPECT_TRUE(c.gate(*in)) << c.flag.group << "/" << c.flag.mask;
        EXPECT_TRUE(optionOn(*in, c.flag.group, c.flag.mask));
    }

    EXPECT_TRUE(noError(&error));
    // A null error pointer counts as no error.
    EXPECT_TRUE(noError(nullptr));
    error.set(98012903, u"x");
    EXPECT_FALSE(noError(&error));

    // The checks' view is of the engine the interpreter is bound to, and that engine checks a document.
    const CheckView view = CheckView::of(*in);
    EXPECT_TRUE(view.checksDocument());
    // Addresses are compared, because the view has to refer to the engine's own objects and not to
    // copies.
    EXPECT_EQ(&view.programError(), &engine.programError);
    EXPECT_EQ(&view.currentLocation(), &engine.currentLocation);
    EXPECT_FALSE(messageLimitReached(*in));
    // Setting the field directly stands for a full store, without posting findings up to the
    // limit.
    engine.store()->warningLimitReached = true;
    EXPECT_TRUE(messageLimitReached(*in));

    EXPECT_EQ(extraMessageId(*in, 2019070902), -1);
    state().engineFlagWord |= CatalogueEngine::kExtraMessageIds;
    EXPECT_EQ(extraMessageId(*in, 2019070902), 2019070902);
    state().engineFlagWord &= ~CatalogueEngine::kExtraMessageIds;
}

TEST_F(NativeCheckSupportTest, AttributeNamesByIndex)
{
    // Index 0 is the tag name and the attributes follow from 1 in written order, so title is 1 and
    // ID is 2, with its capitals kept.
    ValEngineClass &engine = atStartTag({u"<p title=\"t\" ID=\"i\">words</p>"}, u"p");
    const StrStoreW *tag = getAttNameText(*in, &error, 0);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(text(*tag), "p");
    ASSERT_NE(getAttNameText(*in, &error, 2), nullptr);
    EXPECT_EQ(text(*getAttNameText(*in, &error, 2)), "ID");

    // The tag has two attributes, so 3 is the first index past the end. It gives null and also
    // sets the error.
    EXPECT_EQ(getAttNameText(*in, &error, 3), nullptr);
    EXPECT_EQ(error.code(), 98081603);
    // After an error every answer is null, with the error left as it was.
    EXPECT_EQ(getAttNameText(*in, &error, 1), nullptr);
    EXPECT_EQ(error.code(), 98081603);

    // The error has to be cleared first, or the next call would return null because of it and
    // never reach the test of the program type.
    error.set(0, u"");
    // Index 1 is valid for this tag, so the null and the different code come from the program type
    // alone.
    engine.interpreter->programType = progtype::kText;
    EXPECT_EQ(getAttNameText(*in, &error, 1), nullptr);
    EXPECT_EQ(error.code(), 2013070200);

    // The note texts the checks share with the style-sheet checker.
    EXPECT_EQ(std::u16string_view(sharedNoteText(6)), u"This message is displayed up to 3 times.");
    EXPECT_EQ(std::u16string_view(sharedNoteText(10)), native::kShownOnce);
    EXPECT_EQ(std::u16string_view(sharedNoteText(19)), u"This is the last time this message will be displayed.");
}
