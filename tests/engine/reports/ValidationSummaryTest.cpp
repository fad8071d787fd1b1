// The closing findings of a validation.
#include "engine/EngineTestUtil.h"

#include "api/EngineGlobalsClass.h"
#include "engine/base/MsgPost.h"
#include "messages/MsgClass.h"

namespace vtl::test {
namespace {

using namespace postbits;

class SummaryTest : public EngineTest {
protected:
    ValEngineClass &start(uint32_t jobFlags = 0)
    {
        job = newJob({.jobFlags = jobFlags, .lines = {u"<p>one</p>"}});
        ValEngineClass &e = prepare(job);
        setEngineOption(e, 1001, 0x2 | 0x8 | 0x400 | 0x1000000, true);
        engine = &e;
        return e;
    }

    void postError() { post(findingtype::kError); }
    void postWarning() { post(findingtype::kWarning); }
    void post(uint32_t typeBits)
    {
        const LocationRecord where(1, 1, 1);
        engine->postMessage(&engine->programError, kCondition, -1, typeBits, {}, StrStoreW(u"finding"), &where);
    }

    MsgStoreW &messages() { return *engine->store(); }
    const MsgClass *withId(int32_t id) { return messages().findByMsgId(id); }
    const MsgClass *withNumber(int32_t number)
    {
        for (int32_t i = 0; i < messages().count(); ++i)
            if (messages().at(i)->msgNumber == number)
                return messages().at(i);
        return nullptr;
    }

    int32_t job = -1;
    ValEngineClass *engine = nullptr;
};

TEST_F(SummaryTest, CongratulationWhenThereIsNoError)
{
    const struct {
        int errors, warnings;
        uint32_t flags;
        const char16_t *alternativeName;
        int32_t id;
        const char *text;
    } cases[] = {
        {0, 2, 0, u"", 2017111800, "Congratulations! No errors were found."},
        {0, 0, 0, u"", 2007111220, "Congratulations! No errors or warnings were found."},
        {1, 0, 0, u"", -1, nullptr},
        {1, 3, 0, u"", -1, nullptr},
        {0, 0, 0x4, u"", -1, nullptr},
        {0, 1, 0, u"Untitled page", -1, nullptr},
    };
    for (const auto &c : cases) {
        start();
        setDocumentName(job, c.alternativeName);
        for (int i = 0; i < c.errors; ++i)
            postError();
        for (int i = 0; i < c.warnings; ++i)
            postWarning();
        const int32_t before = messages().count();
        engine->printValidationSummary(c.flags);
        if (!c.text) {
            EXPECT_EQ(messages().count(), before);
            continue;
        }
        ASSERT_EQ(messages().count(), before + 1);
        const MsgClass &first = *messages().at(0);
        EXPECT_EQ(u8(first.text), c.text);
        EXPECT_EQ(first.msgId, c.id);
        EXPECT_EQ(first.type, msgtype::kComment);
        EXPECT_EQ(first.location, LocationRecord());
        EXPECT_TRUE(first.hasFlag(msgflag::kSortFirst));
    }
}

TEST_F(SummaryTest, WorksOncePerValidation)
{
    start().printValidationSummary(0);
    engine->printValidationSummary(0);
    EXPECT_EQ(messages().count(), 1);
}

TEST_F(SummaryTest, AttributesIgnoredForTheirColon)
{
    const struct {
        int32_t count;
        std::vector<const char16_t *> names;
        const char *text;
    } cases[] = {
        {3,
         {u"xml:lang", u"v:shape", u"o:p"},
         "Attribute names with colons: 3 attributes were ignored because of a colon in the name and because the "
         "Validator Engine Option to ignore attributes with colons was enabled. Ignored attribute(s): "},
        {1,
         {},
         "Attribute names with colons: 1 attribute was ignored because of a colon in the name and because the "
         "Validator Engine Option to ignore attributes with colons was enabled."},
    };
    for (const auto &c : cases) {
        start();
        ResultClass &result = *engine->jobArgs.result;
        for (const char16_t *name : c.names)
            result.recordUnknownAttributeName(StrStoreW(name));
        result.counters[8] = c.count;
        engine->printValidationSummary(0x4);
        const MsgClass *note = withId(2007100100);
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->msgNumber, 226);
        const std::string text = u8(note->text);
        EXPECT_EQ(text.substr(0, std::string(c.text).size()), c.text);
        if (!c.names.empty()) {
            for (const char16_t *name : c.names)
                EXPECT_NE(text.find(u8(name)), std::string::npos) << text;
            EXPECT_EQ(text.back(), '.');
        } else {
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST_F(SummaryTest, LimitsStopTheValidation)
{
    const struct {
        bool errors;
        uint32_t flags;
        int32_t number;
    } cases[] = {
        {true, 0, 50},
        {true, 0x1, 50},
        {false, 0, 90},
    };
    for (const auto &c : cases) {
        start();
        engine->currentLocation = LocationRecord(2, 7, 3);
        (c.errors ? messages().errorLimitReached : messages().warningLimitReached) = 1;
        const int32_t errorsBefore = messages().errorCount;
        engine->printValidationSummary(c.flags);
        const MsgClass *limit = withNumber(c.number);
        ASSERT_NE(limit, nullptr) << c.number;
        // The stop is a line of the whole document, no error and no warning, and the last one.
        EXPECT_EQ(limit->type, msgtype::kComment);
        EXPECT_EQ(limit->location, LocationRecord());
        EXPECT_EQ(messages().errorCount, errorsBefore);
        EXPECT_EQ(messages().at(messages().count() - 1), limit);
        EXPECT_EQ(VTLGetFlag(engine->jobArgs.resultHandle, 3000, 0x8), 1);
        EXPECT_TRUE(engine->structurePrintFlags & 0x20);
    }
    start().printValidationSummary(0);
    EXPECT_EQ(VTLGetFlag(engine->jobArgs.resultHandle, 3000, 0x8), 0);
    EXPECT_FALSE(engine->structurePrintFlags & 0x20);
}

TEST_F(SummaryTest, EndOfValidationProgramRunsOnRequest)
{
    giveProgram(6, u"$ended = 1;");
    start().printValidationSummary(0);
    EXPECT_EQ(engine->findVariable(u"ended"), nullptr);
    start().printValidationSummary(0x2);
    ASSERT_NE(engine->findVariable(u"ended"), nullptr);
    EXPECT_EQ(withNumber(306), nullptr);

    giveProgram(6, u"$x = 1 / 0;");
    start().printValidationSummary(0x2 | 0x4);
    const MsgClass *failed = withNumber(306);
    ASSERT_NE(failed, nullptr);
    EXPECT_NE(u8(failed->text).find("2012051803"), std::string::npos) << u8(failed->text);
    EXPECT_NE(u8(failed->text).find("division by 0"), std::string::npos) << u8(failed->text);
}

TEST_F(SummaryTest, EndOfValidationProgramIsBuiltFromTheConfigurationText)
{
    store().discardProgram(6);
    store().setConfigString(2, u"$builtFromText = 1;");
    start().printValidationSummary(0x2);
    EXPECT_NE(engine->findVariable(u"builtFromText"), nullptr);
    EXPECT_NE(store().compiledProgram[6], nullptr);
}

TEST_F(SummaryTest, KeyValueReportGetsAnEmptyForcedComment)
{
    for (bool ids : {false, true}) {
        VTLSetFlag2(26000, 0x2000, ids ? 1 : 0);
        start(VTL_JOB_REPORT_FOR_PROGRAMS);
        setEngineOption(*engine, 1001, 0x2, false); // comments are not wanted
        engine->printValidationSummary(0x4);
        ASSERT_EQ(messages().count(), 1);
        const MsgClass &comment = *messages().at(0);
        EXPECT_EQ(u8(comment.text), "");
        EXPECT_TRUE(comment.hasFlag(msgflag::kForced));
        EXPECT_EQ(comment.type, msgtype::kComment);
        EXPECT_EQ(comment.msgId, ids ? 2019070532 : -1);
    }
    VTLSetFlag2(26000, 0x2000, 0);
}

TEST_F(SummaryTest, IntegrationModeNote)
{
    start().stateWord |= enginestate::kIntegrationMode;
    engine->printValidationSummary(0x4);
    const MsgClass *note = withId(2006120800);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->type, msgtype::kComment);
    EXPECT_FALSE(note->text.isEmpty());
}

TEST_F(SummaryTest, JsonDocumentEndsWithTheCongratulation)
{
    const int32_t result = run({.type = 19, .lines = {u"{\"a\": 1}"}});
    const std::vector<ListedFinding> list = findings(result);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list[0].id, 2007111220);
    EXPECT_EQ(countWithId(result, 2007111220), 1);
}

} // namespace
} // namespace vtl::test
