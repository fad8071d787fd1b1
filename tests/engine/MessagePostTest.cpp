// The post core and its wrappers, program messages, the onMessageAdded event and the closing
// findings of a validation, on an engine prepared for a small job.
#include "EngineTestUtil.h"

#include "api/EngineGlobalsClass.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/base/MsgPost.h"
#include "messages/MsgClass.h"
#include "platform/forms/Notifier.h"

#include <functional>

namespace vtl::test {
namespace {

using namespace postbits;

// The engine is prepared on the first call of engine(), not in SetUp(), so a test can still give a
// program before that. Later calls return the same engine. Most helpers go through engine(), so
// the first use of one of them prepares it too.
class PostTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The hook tests read these lines back: the source highlight is cut out of them by line
        // and column, so changing a line changes their expected values.
        job = newJob({.lines = {u"<p>one</p>", u"<img src=\"a.png\">", u"three"}});
    }

    // Prepares the job once and keeps the pointer. It is stored before the options are set because
    // setOption() calls engine() again; with the pointer still null that call would start
    // preparing once more.
    ValEngineClass &engine()
    {
        if (!prepared) {
            prepared = &prepare(job);
            // Every type is listed.
            for (const OptionFlag type :
                 {optflag::kShowComments, optflag::kShowWarnings, optflag::kShowMessages, optflag::kShowErrors})
                setOption(type, true);
        }
        return *prepared;
    }

    // Looked up through the engine at each call, so it follows when a test drops the prepared
    // engine and makes another.
    MsgStoreW &messages() { return *engine().store(); }
    int32_t count() { return messages().count(); }
    const MsgClass &msg(int32_t i = 0) { return *messages().at(i); }

    void setOption(int32_t group, uint32_t mask, bool on) { setEngineOption(engine(), group, mask, on); }
    void setOption(OptionFlag flag, bool on) { setEngineOption(engine(), flag, on); }

    // A post through the core with a text and a category.
    int32_t post(uint32_t options, uint32_t typeBits, const char16_t *text = u"text", const char16_t *category = u"",
                 int32_t msgId = -1, const LocationRecord *where = nullptr)
    {
        // The default category reaches the core as an empty string, not as a null pointer; tests
        // that need null call the core directly.
        const StrStoreW cat(category);
        return addMessageNamedCat(*engine().interpreter, &status, options, msgId, typeBits, &cat, StrStoreW(text),
                                  where);
    }

    int32_t job = -1;
    ValEngineClass *prepared = nullptr;
    // Shared by the posts of a test and not reset between them, so a test that provokes an error
    // clears it before it checks for none.
    ErrorStoreW status;
};

TEST_F(PostTest, TypeBitsDecideTheRecord)
{
    // A text program runs: a post without a location stands at its text.
    engine().interpreter->programType = progtype::kText;
    StrStoreEx &text = engine().token->text;
    text = StrStoreEx(StrStoreW(u"abc"));
    text.startLocation = LocationRecord(3, 2, 7);
    text.flags |= StrStoreEx::kStartLocationValid;
    const LocationRecord given(1, 1, 1);
    // A finding without a location takes (3, 2, 7) from the token's text, and one with a location
    // keeps it. A stored comment gets number 226 and an empty location even if one was passed,
    // while the other types keep number -1.
    const struct {
        uint32_t typeBits;
        const LocationRecord *where;
        int32_t type;
        int32_t number;
        LocationRecord location;
    } cases[] = {
        {findingtype::kWarning, nullptr, msgtype::kWarning, -1, LocationRecord(3, 2, 7)},
        {findingtype::kError, &given, msgtype::kError, -1, given},
        {findingtype::kMessage, nullptr, msgtype::kMessage, -1, LocationRecord(3, 2, 7)},
        {findingtype::kComment, &given, msgtype::kComment, 226, LocationRecord()},
        {findingtype::kComment, nullptr, msgtype::kComment, 226, LocationRecord()},
        // The first stored type in the order warning, error, message, comment decides.
        {findingtype::kError | findingtype::kWarning, nullptr, msgtype::kWarning, -1, LocationRecord(3, 2, 7)},
        // A comment bit means no location is worked out, whatever type is stored.
        {findingtype::kComment | findingtype::kMessage, nullptr, msgtype::kMessage, -1, LocationRecord()},
    };
    for (const auto &c : cases) {
        // The store is emptied for each case, which is why both the index 0 and the sequence
        // number 1 below hold throughout the loop.
        messages().clear();
        EXPECT_EQ(post(kCondition, c.typeBits, u"Found.", u"", 2013070200, c.where), 0);
        ASSERT_EQ(count(), 1) << c.typeBits;
        EXPECT_EQ(msg().type, c.type);
        EXPECT_EQ(msg().msgNumber, c.number);
        EXPECT_EQ(msg().location, c.location) << c.typeBits;
        EXPECT_EQ(msg().msgId, 2013070200);
        EXPECT_EQ(msg().sequence, 1);
        EXPECT_EQ(u8(msg().text), "Found.");
        EXPECT_EQ(msg().postFlags, kCondition);
    }
    EXPECT_FALSE(status.hasError());
}

TEST_F(PostTest, InvalidTypeAndIgnoredPosts)
{
    // A wanted post with no type bit stores nothing and still returns 0; the fault shows only in
    // the status, as code 98081404 with its text.
    EXPECT_EQ(post(kCondition, 0), 0);
    EXPECT_EQ(status.code(), 98081404);
    ASSERT_NE(status.text(), nullptr);
    EXPECT_EQ(u8(*status.text()), "invalid message type for Message()/MessageEx()");

    // The condition is tested before the type: an unwanted post reports nothing.
    status.set(0, u"");
    // Neither of these two posts has a type, yet no error may appear: the first lacks the
    // condition bit, and the second asks for priority 2 while that option is off.
    EXPECT_EQ(post(0, 0), 0);
    setOption(optflag::kWcag10Priority2, false);
    EXPECT_EQ(post(kCondition | kPriority2, 0), 0);
    EXPECT_FALSE(status.hasError());

    // The bit 0x100 makes the post return 4, whatever else is set: alone, with a type that would
    // be stored, and with a question box. None of the three leaves a record.
    for (uint32_t bits : {0x100u, 0x100u | findingtype::kError, 0x100u | findingtype::kQuestionBox})
        EXPECT_EQ(post(kCondition, bits), 4);
    EXPECT_EQ(count(), 0);
}

TEST_F(PostTest, PriorityAndLevelFiltersAndSuffixes)
{
    struct Case {
        uint32_t options;
        std::vector<std::pair<int32_t, uint32_t>> optionsOn;
        const char16_t *category;
        bool stored;
        const char *storedCategory;
    };
    // A post is stored only if the option for each of its priority or level bits is on. The suffix
    // needs a further option: 0x4000000 in group 1021 for the priority, 0x10 in group 1035 for the
    // level. An empty category stays empty without a suffix and becomes "No Category" with one, as
    // in "No Category (Level AAA)". If both suffixes apply, the priority comes first.
    const Case cases[] = {
        {kPriority2, {}, u"", false, ""},
        {kPriority2, {{1021, 0x1000000}}, u"", true, ""},
        // Both priorities need both options; the suffix is the first priority's.
        {kPriority1 | kPriority2, {{1021, 0x1000000}}, u"", false, ""},
        {kPriority1 | kPriority2,
         {{1021, 0x800000}, {1021, 0x1000000}, {1021, 0x4000000}},
         u"",
         true,
         "No Category (Priority 1)"},
        {kPriority3, {{1021, 0x2000000}, {1021, 0x4000000}}, u"", true, "No Category (Priority 3)"},
        {kPriority3, {{1021, 0x2000000}, {1021, 0x4000000}}, u"Images", true, "Images (Priority 3)"},
        {kLevelAA, {{1035, 0x4}}, u"Images", true, "Images"},
        {kLevelA, {{1035, 0x4}}, u"", false, ""},
        {kPriority2 | kLevelAA,
         {{1021, 0x1000000}, {1021, 0x4000000}, {1035, 0x4}, {1035, 0x10}},
         u"",
         true,
         "No Category (Priority 2) (Level AA)"},
        {kLevelAAA, {{1035, 0x8}, {1035, 0x10}}, u"", true, "No Category (Level AAA)"},
    };
    for (const Case &c : cases) {
        // These are the options the table plays with. They are turned off before each case, since
        // all cases share one engine and an option left on could let a post through that should be
        // held back.
        for (const auto &[group, mask] : {std::pair<int32_t, uint32_t>{1021, 0x800000},
                                          {1021, 0x1000000},
                                          {1021, 0x2000000},
                                          {1021, 0x4000000},
                                          {1035, 0x2},
                                          {1035, 0x4},
                                          {1035, 0x8},
                                          {1035, 0x10}})
            setOption(group, mask, false);
        for (const auto &[group, mask] : c.optionsOn)
            setOption(group, mask, true);
        messages().clear();
        post(kCondition | c.options, findingtype::kWarning, u"text", c.category);
        // The fatal check matters here: msg() reads record 0, which must exist before the category
        // is looked at.
        ASSERT_EQ(count(), c.stored ? 1 : 0) << c.options;
        if (!c.stored)
            continue;
        EXPECT_EQ(u8(msg().categoryText()), c.storedCategory);
        // A priority or level marks an accessibility finding.
        EXPECT_TRUE(msg().postFlags & kAccessibility);
        EXPECT_TRUE(msg().group & msggroup::kAccessibility);
        // The level bit of the group follows the level options alone. A pure priority finding is
        // marked as accessibility but does not get it.
        EXPECT_EQ((msg().group & msggroup::kWcagLevel) != 0, (c.options & kLevels) != 0);
    }
}

// With kOptionalText the part between the first two markers is optional. For A||B||C the plain
// text is AC and the extended one ABC. A single marker makes the rest of the text optional, and a
// third marker is ordinary text, so A||B||C||D keeps its last one. Without the option bit the
// markers stay as they are.
TEST_F(PostTest, OptionalTextFollowsExtendedMessages)
{
    const struct {
        const char16_t *text;
        uint32_t options;
        const char *plain;
        const char *extended;
    } cases[] = {
        {u"A||B||C", kOptionalText, "AC", "ABC"},
        {u"A||B", kOptionalText, "A", "AB"},
        {u"A||B||C||D", kOptionalText, "AC||D", "ABC||D"},
        {u"No markers.", kOptionalText, "No markers.", "No markers."},
        {u"A||B||C", 0, "A||B||C", "A||B||C"},
    };
    for (bool extended : {false, true}) {
        setOption(optflag::kExtendedMessages, extended);
        for (const auto &c : cases) {
            messages().clear();
            // Kept in a variable of its own so that it can be compared after the post, and passed
            // straight to the core with a null category.
            const StrStoreW text(c.text);
            addMessageNamedCat(*engine().interpreter, &status, kCondition | c.options, -1, findingtype::kError, nullptr,
                               text, nullptr);
            ASSERT_EQ(count(), 1);
            EXPECT_EQ(u8(msg().text), extended ? c.extended : c.plain) << u8(c.text);
            EXPECT_EQ(u8(text), u8(c.text)); // the caller's text stays as it was
        }
    }
}

// The same posts run twice, first with promotion off and then with it on. Promotion only ever
// raises a type: a warning becomes an error, but an error asked to become a warning stays an
// error. The ID goes up by one, 2013070200 to 2013070201, only if the type did change and there is
// an ID; -1 stays -1.
TEST_F(PostTest, PromotionModeChangesTypeAndId)
{
    const struct {
        uint32_t options;
        uint32_t typeBits;
        int32_t msgId;
        int32_t type;
        int32_t storedId;
    } cases[] = {
        {kPromoteToError, findingtype::kWarning, -1, msgtype::kError, -1},
        {kPromoteToWarning, findingtype::kMessage, -1, msgtype::kWarning, -1},
        {kPromoteToWarning, findingtype::kError, -1, msgtype::kError, -1},
        {kPromoteToError | kPromotionRaisesId, findingtype::kWarning, 2013070200, msgtype::kError, 2013070201},
        {kPromoteToError | kPromotionRaisesId, findingtype::kWarning, -1, msgtype::kError, -1},
        // Unchanged type: the ID stays.
        {kPromoteToWarning | kPromotionRaisesId, findingtype::kError, 2013070200, msgtype::kError, 2013070200},
        // A promoted box becomes a stored finding.
        {kPromoteToError, findingtype::kInformationBox, -1, msgtype::kError, -1},
    };
    // Catches the information box of the last case, which is shown in the pass without promotion.
    NoticeCapture notices;
    for (bool promotion : {false, true}) {
        // Replaces the whole state word, so other bits in it are cleared as well, not just the
        // promotion bit 0x1.
        engine().stateWord = promotion ? 0x1 : 0;
        for (const auto &c : cases) {
            messages().clear();
            post(kCondition | c.options, c.typeBits, u"text", u"", c.msgId);
            // Without promotion the promote options have no effect: the ID is stored as given, and
            // the box stores nothing at all.
            if (!promotion) {
                if (c.typeBits == findingtype::kInformationBox) {
                    EXPECT_EQ(count(), 0);
                    continue;
                }
                ASSERT_EQ(count(), 1);
                EXPECT_EQ(msg().msgId, c.msgId);
                continue;
            }
            ASSERT_EQ(count(), 1) << c.options;
            EXPECT_EQ(msg().type, c.type) << c.options;
            EXPECT_EQ(msg().msgId, c.storedId) << c.options;
        }
    }
    // The box case is posted once in each pass. Only the first pass shows it; in the second it has
    // become a stored error, so there is one notice in total.
    EXPECT_EQ(notices.notices().size(), 1u);
}

// An option bit ends up either in the record's group or in its flags, and the other field must
// stay 0. Two different sequence options lead to the same record flag.
TEST_F(PostTest, OptionBitsBecomeGroupsAndRecordFlags)
{
    const struct {
        uint32_t options;
        uint32_t group;
        uint32_t flags;
    } cases[] = {
        {kCssFinding, msggroup::kCss, 0},
        {kTidy, msggroup::kTidy, 0},
        {kNsgmls, msggroup::kNsgmls, 0},
        {kPhp, msggroup::kPhp, 0},
        {kJavaScriptLint, msggroup::kJavaScriptLint, 0},
        {kGroup40, 0x40, 0},
        {kXml, msggroup::kXml, 0},
        {kJsLint, msggroup::kJsLint, 0},
        {kJsHint, msggroup::kJsHint, 0},
        {kForced, 0, msgflag::kForced},
        {kSortBySequence, 0, msgflag::kSortBySequence},
        {kSortBySequence2, 0, msgflag::kSortBySequence},
        {kSortFirst, 0, msgflag::kSortFirst},
    };
    for (const auto &c : cases) {
        messages().clear();
        post(kCondition | c.options, findingtype::kWarning);
        ASSERT_EQ(count(), 1);
        EXPECT_EQ(msg().group, c.group) << c.options;
        EXPECT_EQ(msg().flags, c.flags) << c.options;
        // The post flags keep the options just as they were passed, so the two sequence options
        // can still be told apart here.
        EXPECT_EQ(msg().postFlags, kCondition | c.options);
    }
}

TEST_F(PostTest, MessageBoxesGoToTheNotifier)
{
    NoticeCapture notices;
    engine();
    // The caption starts with the program name and version, and the kind of box is added to it
    // from the table.
    const std::string version = "Vantrel v" + std::string(VANTREL_VERSION);
    // If several boxes are asked for, one is shown: the error box wins over the warning box. A box
    // also wins over a stored type, so a warning box together with kError leaves no record. Only a
    // question answered with Yes returns 1; No, and OK on the other boxes, return 0.
    const struct {
        uint32_t typeBits;
        int answer;
        int32_t result;
        const char *caption;
        unsigned type;
    } cases[] = {
        {findingtype::kInformationBox, IDOK, 0, ": Information", MB_OK | MB_ICONINFORMATION},
        {findingtype::kErrorBox | findingtype::kWarningBox, IDOK, 0, ": Error", MB_OK | MB_ICONERROR},
        {findingtype::kWarningBox | findingtype::kError, IDOK, 0, ": Warning", MB_OK | MB_ICONWARNING},
        {findingtype::kQuestionBox, IDYES, 1, ": Question", MB_YESNO | MB_ICONQUESTION},
        {findingtype::kQuestionBox, IDNO, 0, ": Question", MB_YESNO | MB_ICONQUESTION},
    };
    for (const auto &c : cases) {
        // Captured notices pile up otherwise, and the check for exactly one would fail from the
        // second case on.
        notices.clear();
        notices.answerWith(c.answer);
        EXPECT_EQ(post(kCondition, c.typeBits, u"Box text"), c.result);
        ASSERT_EQ(notices.notices().size(), 1u);
        EXPECT_EQ(u8(notices.notices()[0].caption), version + c.caption);
        EXPECT_EQ(u8(notices.notices()[0].text), "Box text");
        EXPECT_EQ(notices.notices()[0].type, c.type);
    }
    EXPECT_EQ(count(), 0);

    // Headless, a question is answered No.
    notices.clear();
    EXPECT_EQ(post(kCondition, findingtype::kQuestionBox), 0);

    // The host can suppress the boxes; nothing is stored either.
    notices.clear();
    // With Yes as the prepared answer a question that was put would return 1, so the 0 below shows
    // that it was held back.
    notices.answerWith(IDYES);
    VTLSetFlag2(26000, 0x80, 1);
    EXPECT_EQ(post(kCondition, findingtype::kQuestionBox | findingtype::kError), 0);
    // The call takes no validator, so the setting is not tied to this fixture and has to be turned
    // off again for the tests that follow.
    VTLSetFlag2(26000, 0x80, 0);
    EXPECT_TRUE(notices.notices().empty());
    EXPECT_EQ(count(), 0);
}

// Each wrapper takes its category or text in a different form, and the table checks that they all
// end in the same kind of record. The interpreter without an engine at the end must accept posts
// and do nothing.
TEST_F(PostTest, WrappersAndInterpretersWithoutEngine)
{
    InterpreterW &in = *engine().interpreter;
    const LocationRecord where(2, 1, 4);
    // The first three serve as categories: a number is looked up, so 61 gives "Program Tips", a
    // string is used as the name itself, and a store without a value gives no category. The last
    // three serve as message texts.
    VariableStore number, name, empty, integer, real, array;
    number.setInt(61);
    name.setString(u"Own");
    integer.setInt(42);
    real.setDouble(1.5);
    array.setType(VariableStore::kArray);
    using Post = std::function<void()>;
    // The wrappers have different parameter lists, so each call is wrapped in a lambda. An integer
    // text prints as 42, a double with six decimals as 1.500000, and an array or a null text as an
    // empty string.
    const struct {
        Post post;
        const char *text;
        const char *category;
    } cases[] = {
        {[&] {
             addMessageValueCat(in, &status, kCondition, -1, findingtype::kError, &number, StrStoreW(u"a"), &where);
         },
         "a", "Program Tips"},
        {[&] { addMessageValueCat(in, &status, kCondition, -1, findingtype::kError, &name, StrStoreW(u"b"), &where); },
         "b", "Own"},
        {[&] { addMessageValueCat(in, &status, kCondition, -1, findingtype::kError, &empty, StrStoreW(u"c"), &where); },
         "c", ""},
        {[&] { addMessage(in, &status, kCondition, -1, findingtype::kError, 64, StrStoreW(u"d"), &where); }, "d",
         "Bad Property Value"},
        {[&] { addMessageChars(in, &status, kCondition, -1, findingtype::kError, 0, u"e", &where); }, "e", ""},
        {[&] {
             addMessageNamedCatCharsValue(in, &status, kCondition, -1, findingtype::kError, u"Cat", &integer, &where);
         },
         "42", "Cat"},
        {[&] {
             addMessageNamedCatCharsValue(in, &status, kCondition, -1, findingtype::kError, nullptr, &real, &where);
         },
         "1.500000", ""},
        {[&] {
             addMessageNamedCatCharsValue(in, &status, kCondition, -1, findingtype::kError, nullptr, &array, &where);
         },
         "", ""},
        {[&] { addMessageNamedCatCharsText(in, &status, kCondition, -1, findingtype::kError, u"", nullptr, &where); },
         "", ""},
        {[&] {
             addMessageNamedCatChars(in, &status, kCondition, -1, findingtype::kError, u"Named", StrStoreW(u"f"),
                                     &where);
         },
         "f", "Named"},
        {[&] { addMessageNamedCatText(in, &status, kCondition, -1, findingtype::kError, nullptr, u"g", &where); }, "g",
         ""},
    };
    for (const auto &c : cases) {
        messages().clear();
        c.post();
        ASSERT_EQ(count(), 1) << c.text;
        EXPECT_EQ(u8(msg().text), c.text);
        EXPECT_EQ(u8(msg().categoryText()), c.category) << c.text;
        // The wrappers must hand the location on unchanged; with a null one the post core would
        // look for a place of its own.
        EXPECT_EQ(msg().location, where);
    }

    messages().clear();
    // An interpreter that belongs to no engine has no store to post to. The call with type 0 is an
    // error on a prepared engine, but here it returns 0 and leaves the status untouched.
    InterpreterW alone;
    EXPECT_EQ(addMessageNamedCatCharsText(alone, &status, kCondition, -1, findingtype::kError, nullptr, u"x", nullptr),
              0);
    EXPECT_EQ(addMessageNamedCatCharsText(alone, &status, kCondition, -1, 0, nullptr, u"x", nullptr), 0);
    EXPECT_FALSE(status.hasError());
    EXPECT_EQ(count(), 0);
}

// --- Program messages

using ProgramMessageTest = PostTest;

// A tip with a fixed text is listed the first time it is asked for and skipped after that, so the
// double calls below leave one record each.
TEST_F(ProgramMessageTest, FixedTipsAppearOncePerJob)
{
    engine().printProgramMessage(201, nullptr, 0);
    engine().printProgramMessage(201, nullptr, 0);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(msg().type, msgtype::kComment);
    EXPECT_EQ(msg().msgNumber, 201);
    EXPECT_EQ(msg().msgId, 201);
    EXPECT_EQ(msg().location, LocationRecord());
    EXPECT_EQ(u8(msg().categoryText()), "Program Tips");
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // text begins without repeating it in full.
    EXPECT_EQ(u8(msg().text).rfind("A quoted string can be allowed to exist on more than one line", 0), 0u);

    engine().printProgramMessage(2014013100, nullptr, 0);
    engine().printProgramMessage(2014013100, nullptr, 0);
    EXPECT_EQ(messages().findByMsgId(2014013100)->msgNumber, 2014013100);
    EXPECT_EQ(messages().findByMsgId(2014013100)->category, nullptr);

    // Numbers with no tip behind them are ignored even if the caller brings a text and an ID. The
    // count stays at 2, one for each of the two tips above.
    for (int32_t unknown : {202, 206, 0, -1})
        engine().printProgramMessage(unknown, u"x", 5);
    EXPECT_EQ(count(), 2);
}

// A tip held back by the option is not remembered as given: once the option is on, the same number
// 201 is listed.
TEST_F(ProgramMessageTest, ProgramFlagGatesTheTip)
{
    setOption(1007, 511, false);
    engine().printProgramMessage(201, nullptr, 0);
    EXPECT_EQ(count(), 0);
    setOption(1007, 511, true);
    engine().printProgramMessage(201, nullptr, 0);
    EXPECT_EQ(count(), 1);
    // Tips without the program-tips category.
    engine().printProgramMessage(204, nullptr, 0);
    ASSERT_NE(messages().findByMsgId(204), nullptr);
    EXPECT_EQ(messages().findByMsgId(204)->category, nullptr);
}

// Number 226 carries the caller's text, so the rule of one per job does not hold for it and equal
// texts are listed again. The last argument becomes the message ID, with 0 stored as -1, and a
// null text is stored as an empty one.
TEST_F(ProgramMessageTest, CallersTextMayRepeat)
{
    engine().printProgramMessage(226, u"Own note.", 2014071800);
    engine().printProgramMessage(226, u"Own note.", 0);
    engine().printProgramMessage(226, nullptr, 7);
    ASSERT_EQ(count(), 3);
    EXPECT_EQ(msg(0).msgId, 2014071800);
    EXPECT_EQ(msg(1).msgId, -1);
    EXPECT_EQ(u8(msg(1).text), "Own note.");
    EXPECT_EQ(u8(msg(2).text), "");
    EXPECT_EQ(msg(2).msgId, 7);
    EXPECT_EQ(msg(2).sequence, 3);
}

// The category name is not fixed: a string variable set on the engine replaces the default
// "Program Tips".
TEST_F(ProgramMessageTest, CategoryFollowsTheConfiguration)
{
    engine().setStringVariable(u"PROGRAMTIPSCAT", u"Tips of ours");
    engine().printProgramMessage(208, nullptr, 0);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(u8(msg().categoryText()), "Tips of ours");
}

// Tips are stored as comments, so the option for comments decides whether they are listed at all.
TEST_F(ProgramMessageTest, CommentsNotWantedAreNotListed)
{
    setOption(optflag::kShowComments, false);
    engine().printProgramMessage(201, nullptr, 0);
    EXPECT_EQ(count(), 0);
    // A rejected tip is not listed, so it can be given again once comments are wanted.
    setOption(optflag::kShowComments, true);
    engine().printProgramMessage(201, nullptr, 0);
    EXPECT_EQ(count(), 1);
}

// --- Catalogues through the engine

using EngineCatalogueTest = PostTest;

TEST_F(EngineCatalogueTest, CataloguesReachTheStoreThroughTheEngine)
{
    // Number 51 ends in the internal error text with the number filled in; the text argument x
    // does not appear in it.
    engine().printErrorSimple(51, nullptr, u"x", nullptr, 0, 0, nullptr);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(u8(msg().text), "ValEngineClass::printError(): Internal error for error number 51.");

    messages().clear();
    // The two numbers are the line and column where the other element started, and they show up in
    // the message text. The record is found under 2004012100, not under the catalogue number 74.
    engine().printErrorSimple(74, nullptr, u"td", u"FORM", 12, 5, nullptr);
    const MsgClass *nesting = messages().findByMsgId(2004012100);
    ASSERT_NE(nesting, nullptr);
    EXPECT_NE(u8(nesting->text).find("(started in line 12, column 5)"), std::string::npos);

    messages().clear();
    // The same warning is asked for four times and listed three times: repeats of this one stop at
    // the third.
    for (int i = 0; i < 4; ++i)
        engine().printWarning(0, 115, nullptr, u"1a", nullptr, 0, 0);
    EXPECT_EQ(count(), 3);

    // A catalogue warning whose point is trouble in old browsers is not listed; the comment
    // warning, which may mark a real fault, is.
    messages().clear();
    engine().printWarning(0, 132, nullptr, u"33.5%", u"width", 0, 0);
    engine().printWarning(0, 133, nullptr, u"010", u"width", 0, 0);
    EXPECT_EQ(count(), 0);
    engine().printWarning(0, 102, nullptr, nullptr, nullptr, 0, 0);
    EXPECT_NE(messages().findByMsgId(102), nullptr);
}

// --- onMessageAdded

class MessageAddedTest : public PostTest {
protected:
    // The program has to be given before the first call of engine(), which prepares the job with
    // it. The index of the event function is then looked up by hand; a negative one means the
    // function was not found.
    void give(std::u16string_view function)
    {
        giveProgram(9, function);
        engine().hookMessageAdded = engine().findUserFunction(u"onMessageAdded");
        ASSERT_GE(engine().hookMessageAdded, 0);
    }

    // Reads one field of $oma_message as it stands after the last post. "missing" means there is
    // no such array or key, while an empty string means the key is there without a text; the tests
    // rely on the difference. Integers are turned into decimal text.
    std::string key(const char16_t *name)
    {
        VariableStore *message = engine().findVariable(u"oma_message");
        if (!message || !message->isArray())
            return "missing";
        int32_t index = -1;
        if (!message->array()->findKey(name, 0, index))
            return "missing";
        VariableStore *v = message->getArrayItem(index);
        if (v->isInt())
            return std::to_string(v->intValue());
        return v->stringSlot() ? u8(*v->stringSlot()) : std::string();
    }
};

TEST_F(MessageAddedTest, RecordFieldsReachTheVariable)
{
    give(u"function onMessageAdded() { $seen[] = $oma_message[\"text\"]; }");
    const LocationRecord src(3, 2, 6);
    // The first option lets a level AA finding through, and the second adds "(Level AA)" to its
    // category.
    setOption(optflag::kWcag20LevelAA, true);
    setOption(optflag::kWcag20ByLevel, true);
    post(kCondition | kCssFinding | kLevelAA, findingtype::kWarning,
         u"[12] Contrast [AA, 1.4.3; G18] and text [A, 1.1.1; H37] and [AAA, 2.4.9; H30].", u"Images", 2013070200,
         &src);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(key(u"id"), "2013070200");
    EXPECT_EQ(key(u"category"), "Images (Level AA)");
    EXPECT_EQ(key(u"charloc"), "6");
    EXPECT_EQ(key(u"charloclength"), "3");
    EXPECT_EQ(key(u"lineloc"), "2");
    // One bit more than was passed: the level bit makes the core add kAccessibility.
    EXPECT_EQ(key(u"flags"), std::to_string(kCondition | kCssFinding | kLevelAA | kAccessibility));
    EXPECT_EQ(key(u"subtypetext"), "CSS");
    // The leading number in brackets is taken off the text, while the references in brackets
    // further on stay.
    EXPECT_EQ(key(u"text"), "Contrast [AA, 1.4.3; G18] and text [A, 1.1.1; H37] and [AAA, 2.4.9; H30].");
    EXPECT_EQ(key(u"typeid"), "2");
    EXPECT_EQ(key(u"typetext"), "WARNING");
    EXPECT_EQ(key(u"sourcehighlight"), "src");
    // The numbers in the keys follow the order of the references in the text, not their level: AA
    // comes first and is 1, A comes second and is 2.
    EXPECT_EQ(key(u"wcag2conflevel1"), "AA");
    EXPECT_EQ(key(u"wcag2criterion1"), "1.4.3");
    EXPECT_EQ(key(u"wcag2technique1"), "G18");
    EXPECT_EQ(key(u"wcag2conflevel2"), "A");
    EXPECT_EQ(key(u"wcag2criterion2"), "1.1.1");
    EXPECT_EQ(key(u"wcag2technique2"), "H37");
    // This value was collected inside the event, so the array was already filled in when the
    // function ran.
    EXPECT_EQ(strings(engine(), u"seen"), "Contrast [AA, 1.4.3; G18] and text [A, 1.1.1; H37] and [AAA, 2.4.9; H30].");

    // Without a level bit the references are not read; keys a program added stay.
    VariableStore own;
    own.setString(u"own");
    // Called for its side effect: looking up a key that is not there adds it to the array. The
    // check at the end finds it again after another post.
    engine().findVariable(u"oma_message")->getElementByKey(own, 0);
    post(kCondition, findingtype::kError, u"[AA, 1.4.3; G18]");
    // The value AA from the first finding must be gone, although this text contains a reference
    // too. The key itself is still there, now empty.
    EXPECT_EQ(key(u"wcag2conflevel1"), "");
    EXPECT_EQ(key(u"typetext"), "ERROR");
    EXPECT_EQ(key(u"subtypetext"), "");
    EXPECT_NE(key(u"own"), "missing");
}

TEST_F(MessageAddedTest, SourceHighlightEdges)
{
    give(u"function onMessageAdded() { }");
    const struct {
        LocationRecord where;
        const char *highlight;
    } cases[] = {
        {LocationRecord(3, 2, 6), "src"},    {LocationRecord(3, 2, -1), ""}, {LocationRecord(0, 2, 6), ""},
        {LocationRecord(99, 3, 1), "three"}, {LocationRecord(2, 9, 1), ""},  {LocationRecord(2, 0, 1), ""},
        {LocationRecord(2, -4, 1), ""},
    };
    for (const auto &c : cases) {
        post(kCondition, findingtype::kError, u"x", u"", -1, &c.where);
        EXPECT_EQ(key(u"sourcehighlight"), c.highlight) << c.where.lineNum << ":" << c.where.charNum;
    }
}

TEST_F(MessageAddedTest, FindingsOfTheHookDoNotRunItAgain)
{
    // The failing hook posts error 460, which is listed without running the hook again.
    give(u"function onMessageAdded() { $seen[] = $oma_message[\"text\"]; $x = 1 / 0; }");
    // The function stores the text before it divides by zero, so $seen shows how often it ran. One
    // entry but two records means that the error it caused did not start it again.
    post(kCondition, findingtype::kError, u"first");
    EXPECT_EQ(strings(engine(), u"seen"), "first");
    ASSERT_EQ(count(), 2);
    // Either order of the finding and the error is accepted.
    EXPECT_TRUE(msg(0).msgNumber == 460 || msg(1).msgNumber == 460);
    // The guard is cleared again for the next finding.
    post(kCondition, findingtype::kError, u"second");
    EXPECT_EQ(strings(engine(), u"seen"), "first,second");
}

// --- onCSSInvalidValueMessage

class CssValueMessageTest : public PostTest {
protected:
    // Posts the same invalid value each time, so the tests differ only in the ID, the event
    // function and the engine's state.
    void invalid(int32_t msgId = 2013070200)
    {
        const LocationRecord where(4, 3, 2);
        engine().printCSSInvalidValueMessage(&where, nullptr, msgId, u"Bad value.", nullptr, 0);
    }
};

TEST_F(CssValueMessageTest, WithoutTheEventAnErrorIsPosted)
{
    invalid();
    // A negative ID is not kept: it is stored as -1, and the lookup below finds it under that
    // value.
    invalid(-7);
    ASSERT_EQ(count(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(msg(i).type, msgtype::kError);
        EXPECT_EQ(msg(i).postFlags, kCondition | kCssFinding);
        EXPECT_EQ(msg(i).group, msggroup::kCss);
        EXPECT_EQ(u8(msg(i).categoryText()), "Bad Property Value");
        EXPECT_EQ(u8(msg(i).text), "Bad value.");
        EXPECT_EQ(msg(i).location, LocationRecord(4, 3, 2));
    }
    EXPECT_NE(messages().findByMsgId(2013070200), nullptr);
    EXPECT_NE(messages().findByMsgId(-1), nullptr);

    messages().clear();
    // In this kind of job the message is dropped before it reaches the store.
    engine().docKind = dockind::kExtractLinks;
    invalid();
    EXPECT_EQ(count(), 0);
}

TEST_F(CssValueMessageTest, TheEventRewritesOrCancels)
{
    // The flags are a number the event may change. A value without the bit 1, such as 0 or 2,
    // cancels the message, while 1.9 is cut to 1 and keeps it without the CSS bit. A text that is
    // not a string becomes empty, and the ID '77abc' is read as 77. If the variables are
    // undefined, type and ID fall back to their defaults and the flags have every bit set.
    const struct {
        const char16_t *body;
        int listed;
        int32_t type;
        const char *text;
        const char *category;
        int32_t id;
        uint32_t postFlags;
    } cases[] = {
        {u"", 1, msgtype::kError, "Bad value.", "Bad Property Value", 2013070200, kCondition | kCssFinding},
        {u"$oicvm_msgtype = 8; $oicvm_msgtext = 'Reworded.'; $oicvm_msgcat = 'Mine';", 1, msgtype::kWarning,
         "Reworded.", "Mine", 2013070200, kCondition | kCssFinding},
        {u"$oicvm_msgtext = 5; $oicvm_msgid = '77abc';", 1, msgtype::kError, "", "Bad Property Value", 77,
         kCondition | kCssFinding},
        {u"$oicvm_msgflags = 0;", 0, 0, "", "", 0, 0},
        {u"$oicvm_msgflags = 2;", 0, 0, "", "", 0, 0},
        {u"$oicvm_msgflags = 1.9;", 1, msgtype::kError, "Bad value.", "Bad Property Value", 2013070200, kCondition},
        {u"unDefine('oicvm_msgflags', 'oicvm_msgtype', 'oicvm_msgid');", 1, msgtype::kError, "Bad value.", nullptr,
         2013070200, 0xFFFFFFFFu},
    };
    for (const auto &c : cases) {
        // A fresh engine for each event body.
        std::u16string function = u"function onCSSInvalidValueMessage() { $seen = $oicvm_msgtext + '|' + "
                                  u"$oicvm_msgcat + '|' + $oicvm_msgflags + '|' + $oicvm_msgid + '|' + "
                                  u"$oicvm_msgtype; ";
        // The body comes after the assignment to $seen, so $seen keeps the values the event was
        // given and not those it changed.
        function += c.body;
        function += u" }";
        giveProgram(9, function);
        // Forgetting the engine makes the next engine() call prepare the new job with the new
        // program; otherwise the old event function would stay in use.
        prepared = nullptr;
        job = newJob({.lines = {u"x"}});
        // The last case posts with every flag bit set, which includes the three priorities and the
        // three levels. Each of those needs its option on, or the message would be filtered out.
        for (const auto &[group, mask] : {std::pair<int32_t, uint32_t>{1021, 0x800000},
                                          {1021, 0x1000000},
                                          {1021, 0x2000000},
                                          {1035, 0x2},
                                          {1035, 0x4},
                                          {1035, 0x8}})
            setOption(group, mask, true);
        invalid();
        const VariableStore *seen = engine().findVariable(u"seen");
        ASSERT_NE(seen, nullptr) << u8(c.body);
        // The values offered to the event: text, category, flags, ID and type. The flags 3 are the
        // condition bit 1 and the CSS bit 2, and 16 is the type for an error.
        EXPECT_EQ(u8(*seen->stringSlot()), "Bad value.|Bad Property Value|3|2013070200|16");
        ASSERT_EQ(count(), c.listed) << u8(c.body);
        if (!c.listed)
            continue;
        EXPECT_EQ(msg().type, c.type) << u8(c.body);
        EXPECT_EQ(u8(msg().text), c.text) << u8(c.body);
        // A null category in the table means that it is not checked. That is the case with every
        // bit set, where priority and level also have a say in the category.
        if (c.category) {
            EXPECT_EQ(u8(msg().categoryText()), c.category) << u8(c.body);
        }
        EXPECT_EQ(msg().msgId, c.id) << u8(c.body);
        EXPECT_EQ(msg().postFlags, c.postFlags) << u8(c.body);
    }
}

} // namespace
} // namespace vtl::test
