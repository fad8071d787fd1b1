// setFlag by flag sets, the validation modes of runProgram 128 and the end-of-validation sound of
// runProgram 64: in small configurations, and through the C interface with the shipped one.
#include "rules/AttributeCheckJobTestUtil.h"

#include "platform/settings/EnvironmentScope.h"
#include "support/PrivateHome.h"

#include "language/BuiltinServices.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

namespace vtl::test {
namespace {

// Checks how a validation mode, given to a job as an integer under this index, changes that job
// alone. SetFlagTest runs single setFlag calls in an engine that is prepared but not run as a job;
// ValidationModeTest runs runProgram 128 from a start-validation program; ShippedModesTest repeats
// the modes with the loaded configuration, and SoundTest adds a fake player for the sound at the
// end. The mode, the options and the programs have to be set before VTLRunJob. Most tests then
// compare the job's own options or findings with the validator's, which must stay as they were.
constexpr int32_t kModeId = VTL_JI_CONFIG_INDEX;

// Comments, warnings and messages shown, extended messages: the output group's masks.
constexpr uint32_t kComments = 0x2;
// The setFlag calls below write this mask as the plain number 8, and the list of watched flags as
// 1001/0x8.
constexpr uint32_t kWarnings = 0x8;
// Decides whether modes 3 to 6 add a sentence of explanation to their announcement.
constexpr uint32_t kExtended = 0x200;

// The text of the first finding with the id; "missing" without one.
std::string textWithId(int32_t result, int32_t id)
{
    for (const ListedFinding &f : findings(result))
        if (f.id == id)
            return f.text;
    return "missing";
}

// --- setFlag

class SetFlagTest : public TagProgramJobTest {
protected:
    // Runs "$r = CALL;" in a start-tag program; the error afterwards as "code: text" (empty for
    // none), r as text.
    std::string call(ValEngineClass &engine, std::u16string_view setFlagCall, std::string &r)
    {
        // The program is built and tokenized anew for each call but runs in the same engine, so
        // options and state words changed by one call are still changed in the next.
        auto program = std::make_unique<QzProgramStore>();
        StrStoreEx text{StrStoreW(u"$r = " + std::u16string(setFlagCall) + u";")};
        program->tokenize(text, 0);
        ErrorStoreW error;
        // Removes the answer of the call before. Otherwise a program that stopped before its
        // assignment would seem to have returned the old value.
        engine.interpreter->symbols.removeValue(u"r");
        // The program type matters: setFlag is accepted in a start-tag program and refused while a
        // configuration loads.
        engine.interpreter->executeProgram(program.get(), error, progtype::kStartTag);
        r = variableText(engine, u"r");
        StrStoreW message;
        return error.code() ? u8(error.getErrorText(message)) : "";
    }

    static int32_t option(ValEngineClass &engine, int32_t group, uint32_t mask)
    {
        // Reads the options of the engine, which are the ones setFlag changes, and not those of
        // the validator.
        return engine.options->flagValue(group, mask);
    }
};

TEST_F(SetFlagTest, ReadsSetsAndClearsByFlagSet)
{
    ValEngineClass &engine = prepare(newJob({.lines = {u"<p>x</p>"}}));
    std::string r;
    // The answers below are earlier states, so the flag has to be known to be on before the first
    // call.
    ASSERT_EQ(option(engine, VTL_VF_OUTPUT, kWarnings), 1);

    // Sets 1 to 17 change a flag only for the states 0 and 1.
    EXPECT_EQ(call(engine, u"setFlag(2, 8, 0)", r), "");
    // setFlag returns the state from before the call: 1 here, although the flag is now 0.
    EXPECT_EQ(r, "1");
    EXPECT_EQ(option(engine, VTL_VF_OUTPUT, kWarnings), 0);
    // State 2 serves as a plain read in these sets: the answer is the current 0 and the flag stays
    // 0.
    EXPECT_EQ(call(engine, u"setFlag(2, 8, 2)", r), "");
    EXPECT_EQ(r, "0");
    EXPECT_EQ(option(engine, VTL_VF_OUTPUT, kWarnings), 0);
    EXPECT_EQ(call(engine, u"setFlag(2, 8, 1)", r), "");
    EXPECT_EQ(r, "0");
    EXPECT_EQ(option(engine, VTL_VF_OUTPUT, kWarnings), 1);
    EXPECT_EQ(call(engine, u"setFlag(17, 1, 1)", r), "");
    EXPECT_EQ(option(engine, VTL_VF_JSHINT, 0x1), 1);

    // Sets 50 to 75 hand any state to the setter: here a whole word.
    const int32_t before = option(engine, VTL_VF_VALIDATOR_WORD, 0);
    // Mask 0 reads the whole word. State 2 is stored as it is, where the sets up to 17 would have
    // ignored it.
    EXPECT_EQ(call(engine, u"setFlag(50, 1, 2)", r), "");
    EXPECT_EQ(r, std::to_string(before));
    EXPECT_EQ(option(engine, VTL_VF_VALIDATOR_WORD, 0), 2);
    // A word with its top bit set reads as a negative number, which is its value, not a failure.
    setEngineOptionWord(engine, VTL_VF_PROGRAM_FLAGS_WORD, 0x80000000u);
    EXPECT_EQ(call(engine, u"setFlag(60, 1, 5)", r), "");
    // The bits of 0x80000000 read as a signed 32-bit number give this value. A check that took
    // each negative answer for an error would stop the program here.
    EXPECT_EQ(r, "-2147483648");
    EXPECT_EQ(option(engine, VTL_VF_PROGRAM_FLAGS_WORD, 0), 5);

    // 200: the job's result.
    EXPECT_EQ(call(engine, u"setFlag(200, 16, 1)", r), "");
    EXPECT_EQ(r, "0");
    // The second argument is used as a mask here: 16 is bit 0x10 of the result flags.
    EXPECT_TRUE(engine.jobArgs.result->resultFlags & 0x10);

    // 300: the engine flag word by number.
    engine.stateWord &= ~0x20u;
    // In this set the second argument is a number and not a mask: 1 stands for bit 0x20 and 4 for
    // bit 0x1000. State -1 only reads, so the bit stays as it was set by hand.
    EXPECT_EQ(call(engine, u"setFlag(300, 1, -1)", r), "");
    EXPECT_EQ(r, "0");
    engine.stateWord |= 0x20u;
    EXPECT_EQ(call(engine, u"setFlag(300, 1, -1)", r), "");
    EXPECT_EQ(r, "1");
    EXPECT_TRUE(engine.stateWord & 0x20u);
    EXPECT_EQ(call(engine, u"setFlag(300, 4, 1)", r), "");
    EXPECT_EQ(r, "0");
    EXPECT_TRUE(engine.stateWord & 0x1000u);
    EXPECT_EQ(call(engine, u"setFlag(300, 4, 0)", r), "");
    EXPECT_EQ(r, "1");
    EXPECT_FALSE(engine.stateWord & 0x1000u);
    const uint32_t state = engine.stateWord;
    // The numbers just outside the range are answered with -1 but raise no error, unlike a bad
    // flag set, so the program goes on. The state word is compared afterwards to show that nothing
    // was written.
    for (const char16_t *outside : {u"setFlag(300, 8, 1)", u"setFlag(300, 0, 1)"}) {
        EXPECT_EQ(call(engine, outside, r), "");
        EXPECT_EQ(r, "-1");
    }
    EXPECT_EQ(engine.stateWord, state);
}

TEST_F(SetFlagTest, RefusalsStopTheProgramWithTheirCodes)
{
    ValEngineClass &engine = prepare(newJob({.lines = {u"<p>x</p>"}}));
    std::string r;
    // The failed call's answer is still assigned before the program stops.
    EXPECT_EQ(call(engine, u"setFlag(18, 1, 1)", r), "99090901: bad flagset for setFlag()");
    EXPECT_EQ(r, "-1");
    // 100 lies in the gap between the sets 50 to 75 and the single sets 200 and 300.
    EXPECT_EQ(call(engine, u"setFlag(100, 1, 1)", r), "99090901: bad flagset for setFlag()");
    // Program flag 0 is refused by the getter, whose code is the answer.
    EXPECT_EQ(call(engine, u"setFlag(8, 0, 1)", r), "99090902: bad flag for flagset for setFlag()");
    // The answer is the getter's own code and not the general -1, so a program can tell the two
    // refusals apart.
    EXPECT_EQ(r, "-8");
    // A number past the program flags reads as set but cannot be changed.
    EXPECT_EQ(call(engine, u"setFlag(8, 9999, 0)", r), "99090903: error setting/clearing flag for setFlag()");
    // The earlier state was read before the change failed, so the answer is 1 although the program
    // stops with an error.
    EXPECT_EQ(r, "1");
}

TEST_F(SetFlagTest, IsRefusedWhileAConfigurationLoads)
{
    TempDir dir;
    const std::string path = dir.file("load.cfg");
    {
        CfgStore source(&compareAttributeIds, nullptr);
        // The function runs while the file is being loaded, so the configuration has to be saved
        // first and then read back through loadFile.
        source.setConfigString(5, u"function onConfigLoad() { $r = setFlag(2, 8, 0); }\n");
        ASSERT_TRUE(source.saveFile(fromUtf8(path)));
    }
    int32_t output = 0;
    // The load itself succeeds: a refused call in the function does not make the configuration
    // unusable.
    ASSERT_EQ(store().loadFile(fromUtf8(path), StrStoreW(), StrStoreW(), validator, output), 0);
    // There is no job to hold findings at this point, so the refusal is looked for among the
    // notices. They are joined into one text, which is also printed when the search fails.
    std::string shown;
    for (const std::string &text : noticeTexts())
        shown += text + "\n";
    EXPECT_NE(shown.find("2013070201: cannot do this or use this function in this program type: setFlag()"),
              std::string::npos)
        << shown;
    // Besides the notice, the flag itself has to be untouched: the call asked for 0 and it is
    // still 1.
    EXPECT_EQ(VTLGetFlag(validator, VTL_VF_OUTPUT, kWarnings), 1);
}

// --- Validation modes in a small configuration

class ValidationModeTest : public AttributeCheckJobTest {
protected:
    // A page checked with the mode and the start-validation program; external checkers kept off.
    int32_t runMode(int32_t mode, std::u16string_view startProgram, uint32_t jobFlags2 = 0)
    {
        // The program has to be in its slot before the job runs, since it is what calls runProgram
        // 128; the mode integer alone is only a request.
        giveProgram(5, startProgram);
        // With the external checkers off, the findings come from the validator itself and do not
        // depend on what is installed.
        const int32_t job =
            newJob({.jobFlags = VTL_JOB_NO_TIDY | VTL_JOB_NO_NSGMLS | VTL_JOB_NO_PHP | VTL_JOB_NO_JAVASCRIPT_CHECKERS,
                    .jobFlags2 = jobFlags2,
                    .lines = {u"<!DOCTYPE html>", u"<p>x</p>"}});
        VTLSetInteger(job, kModeId, mode);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        return result;
    }
};

TEST_F(ValidationModeTest, TheAnnouncementSaysWhichFlagTurnsTheModeOff)
{
    // In the cases below this note appears for mode 2 with job flag 0x20, but not for mode 4 with
    // the same flag.
    const std::string menuNote = " Note: The validation mode can be selected from the 'Validate' menu, and the default "
                                 "validation mode can be changed from the 'Options->Validator Engine Options->Default "
                                 "Validation Mode' menu.";
    // Only modes 1, 2 and 7 name a flag here, as a number in front and a closing sentence, and
    // only while $jobsubtypesetbyflag is missing or not 0. The value is cut to a whole number
    // first: 0.5 becomes 0 and names none, '2' stays 2 and does. Mode 8 names no flag even when
    // the variable is missing.
    const struct {
        int32_t mode;
        const char16_t *program;
        uint32_t jobFlags2;
        bool extended;
        int32_t id;
        std::string text;
    } cases[] = {
        // The variable missing counts as set by a flag.
        {1, u"runProgram(128);", 0, false, 2002071602,
         "[58] \"Errors only\" mode enabled. Showing only error messages (with some exceptions). Check (enable) flag "
         "58 to disable this mode."},
        {2, u"runProgram(128);", 0x20, false, 2002071603,
         "[59] \"Errors and warnings only\" mode enabled. Showing only error and warning messages (with some "
         "exceptions)." +
             menuNote + " Check (enable) flag 59 to disable this mode."},
        {7, u"runProgram(128);", 0, false, 2005051901,
         "[112] \"HTML Tidy messages only\" mode enabled. Check (enable) flag 112 to disable this mode."},
        {8, u"runProgram(128);", 0, false, 2006070500, "\"Nsgmls messages only\" mode enabled."},
        // A string is read as a number, a double truncated; no number is 0.
        {1, u"$jobsubtypesetbyflag = '0'; runProgram(128);", 0, false, 2002071602,
         "\"Errors only\" mode enabled. Showing only error messages (with some exceptions)."},
        {1, u"$jobsubtypesetbyflag = 'x'; runProgram(128);", 0, false, 2002071602,
         "\"Errors only\" mode enabled. Showing only error messages (with some exceptions)."},
        {7, u"$jobsubtypesetbyflag = 0.5; runProgram(128);", 0, false, 2005051901,
         "\"HTML Tidy messages only\" mode enabled."},
        {7, u"$jobsubtypesetbyflag = '2'; runProgram(128);", 0, false, 2005051901,
         "[112] \"HTML Tidy messages only\" mode enabled. Check (enable) flag 112 to disable this mode."},
        // Modes 3 to 6 explain themselves with extended messages only.
        {3, u"runProgram(128);", 0, false, 2002082800, "\"Accessibility messages only\" mode enabled."},
        {3, u"runProgram(128);", 0, true, 2002082800,
         "\"Accessibility messages only\" mode enabled. Only messages in accessibility related categories will be "
         "displayed (if any)."},
        {4, u"runProgram(128);", 0x20, true, 2002091800,
         "\"Deprecation messages only\" mode enabled. Only messages about deprecated syntax will be displayed (if "
         "any)."},
        {6, u"runProgram(128);", 0, true, 2002072900,
         "\"Standards-compliant check\" mode enabled. Many non-standard features like proprietary elements and "
         "attributes have been deactivated. Note that this mode does not guarantee 100% standards compliance."},
        {12, u"runProgram(128);", 0, true, 2015091500, "\"JSHint messages only\" mode enabled."},
    };
    TempDir empty;
    EnvironmentScope env;
    // PATH holds one empty directory, so no program installed on the machine can be found by its
    // name.
    env.set("PATH", empty.path().string());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(u8(c.program));
        // Written for each case, also when off, because the validator is the same for all of them.
        option(VTL_VF_OUTPUT, kExtended, c.extended);
        const int32_t result = runMode(c.mode, c.program, c.jobFlags2);
        const std::vector<ListedFinding> posted = withIds(result, {c.id});
        // The announcement has to come exactly once; the assertion also guards the reads by index
        // below.
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].text, c.text);
        EXPECT_EQ(posted[0].type, msgtype::kComment);
    }
}

TEST_F(ValidationModeTest, ModesSwitchTheJobsOptionsAndEngineFlags)
{
    // Linters that a mode turns on find no node.
    TempDir empty;
    EnvironmentScope env;
    env.set("PATH", empty.path().string());
    // Flags the modes may touch, as group and mask; all on before each job, so that each change
    // shows.
    const std::pair<int32_t, uint32_t> watched[] = {
        {1000, 0x2}, {1000, 0x400}, {1000, 0x400000}, {1000, 0x2000000}, {1001, 0x2},     {1001, 0x8}, {1001, 0x400},
        {1029, 0x1}, {1030, 0x1},   {1031, 0x1},      {1032, 0x10000},   {1034, 0x10000}, {1037, 0x1}, {1042, 0x1}};
    // The flags are written in the order of the watched list, since the comparison is one of whole
    // strings.
    const std::string all = "1000/0x2 1000/0x400 1000/0x400000 1000/0x2000000 1001/0x2 1001/0x8 1001/0x400 1029/0x1 "
                            "1030/0x1 1031/0x1 1032/0x10000 1034/0x10000 1037/0x1 1042/0x1";
    // What modes 3 to 12 leave on: all flags of the groups above 1001 go off, and so does
    // 1000/0x2000000. A mode that runs one checker then turns that one on again, as mode 7 does
    // with 1029/0x1.
    const std::string cleared = "1000/0x2 1000/0x400 1000/0x400000 1001/0x2 1001/0x8 1001/0x400";
    const struct {
        int32_t mode;
        // The watched flags set afterwards, in the order above.
        std::string on;
        // Which of the bits 0x20, 0x80000 and 0x200000 are set in the engine's state word
        // afterwards.
        uint32_t engineBits;
    } cases[] = {
        {1, "1000/0x2 1000/0x400 1000/0x2000000 1029/0x1 1030/0x1 1031/0x1 1032/0x10000 1034/0x10000 1037/0x1 1042/0x1",
         0},
        {2,
         "1000/0x2 1000/0x400 1000/0x400000 1000/0x2000000 1001/0x8 1029/0x1 1030/0x1 1031/0x1 1032/0x10000 "
         "1034/0x10000 1037/0x1 1042/0x1",
         0},
        // Engine flag 0x20 set by the clearing and cleared again.
        {3, cleared, 0x80000},
        {4, cleared, 0},
        {5, cleared + " 1034/0x10000", 0},
        {6, all, 0},
        {7, cleared + " 1029/0x1", 0x20},
        {8, cleared + " 1030/0x1", 0x20},
        {9, cleared + " 1031/0x1", 0x20},
        {10, cleared + " 1032/0x10000", 0x20 | 0x200000},
        {11, cleared + " 1037/0x1", 0x20 | 0x200000},
        {12, cleared + " 1042/0x1", 0x20 | 0x200000},
        {0, all, 0},
        {13, all, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        // Set on the validator before the job is made, so a flag that is off in the job afterwards
        // was turned off by the mode.
        for (const auto &[group, mask] : watched)
            option(group, mask, true);
        const int32_t result = runMode(c.mode, u"$jobsubtypesetbyflag = 0; runProgram(128);");
        ValEngineClass &engine = *engineOf(result);
        std::string on;
        // Only an answer of exactly 1 counts as on.
        for (const auto &[group, mask] : watched)
            if (engine.options->flagValue(group, mask) == 1) {
                // The longest text is "0x" with eight digits and the closing zero, 11 characters,
                // so 16 are enough for any mask.
                char hex[16];
                std::snprintf(hex, sizeof hex, "%#x", mask);
                on += (on.empty() ? "" : " ") + std::to_string(group) + "/" + hex;
            }
        EXPECT_EQ(on, c.on);
        // Other bits of the state word depend on the run, so only these three are compared.
        EXPECT_EQ(engine.stateWord & (0x20 | 0x80000 | 0x200000), c.engineBits);
        // The validator keeps its own options.
        EXPECT_EQ(VTLGetFlag(validator, 1001, kWarnings), 1);
        // 0 and 13 lie just outside the modes. They have to leave the flags alone and announce
        // nothing either.
        if (c.mode == 0 || c.mode == 13) {
            EXPECT_EQ(idList(result, {2002071602, 2002071603, 2002082800, 2002091800, 2002091801, 2002072900,
                                      2005051901, 2006070500, 2011100502, 2011100501, 2011100500, 2015091500}),
                      "");
        }
    }
}

TEST_F(ValidationModeTest, OneLinterModesStartJSHintAndJSLintOnScriptsAlone)
{
    // No node: a linter that starts fails at once, but its start is marked.
    TempDir empty;
    EnvironmentScope env;
    env.set("PATH", empty.path().string());
    // Both bits are looked at in each case, so a mode that started the other linter as well would
    // fail too.
    constexpr uint32_t kStarted = enginestate::kJsHintStarted | enginestate::kJsLintStarted;
    const struct {
        int32_t mode;
        int32_t type;
        uint32_t started;
    } cases[] = {
        // JSHint and JSLint read a script, not a page: the page is left to nothing.
        {11, VTL_JOB_VALIDATE, 0},
        {12, VTL_JOB_VALIDATE, 0},
        {11, 14, enginestate::kJsLintStarted},
        {12, 14, enginestate::kJsHintStarted},
    };
    // One program serves all cases; only the mode and the kind of job change.
    giveProgram(5, u"$jobsubtypesetbyflag = 0; runProgram(128);");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " on type " + std::to_string(c.type));
        // Unlike runMode, this job does not turn the JavaScript checkers off, because whether a
        // linter starts is what is tested. A script job gets bare script as its text, a page gets
        // the same script inside an element.
        const int32_t job = newJob({.type = c.type,
                                    .jobFlags = VTL_JOB_NO_TIDY | VTL_JOB_NO_NSGMLS | VTL_JOB_NO_PHP,
                                    .lines = c.type == 14 ? std::initializer_list<std::u16string_view>{u"var a = 1;"}
                                                          : std::initializer_list<std::u16string_view>{
                                                                u"<!DOCTYPE html>", u"<script>var a = 1;</script>"}});
        VTLSetInteger(job, kModeId, c.mode);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        // The engine is taken from the result in the next line, so a failed job has to end the
        // test here.
        ASSERT_GE(result, 0);
        EXPECT_EQ(engineOf(result)->stateWord & kStarted, c.started);
    }
}

// --- The shipped configuration through the C interface

class ShippedModesTest : public PrivateHome {
protected:
    void SetUp() override
    {
        // The base goes first, because making the handle already reads options and loads a
        // configuration.
        PrivateHome::SetUp();
        validator = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_READ_OPTIONS | VTL_NEW_LOAD_CONFIGURATION);
        ASSERT_GE(validator, 0);
    }

    // A page checked with the mode (none: no mode given).
    int32_t check(std::initializer_list<std::u16string_view> lines, std::optional<int32_t> mode = std::nullopt,
                  uint32_t jobFlags = 0)
    {
        const int32_t job = newTextJob(VTL_JOB_VALIDATE, lines);
        // Without a mode the integer is not set at all, which is not the same as asking for mode
        // 0.
        if (mode)
            VTLSetInteger(job, kModeId, *mode);
        if (jobFlags)
            addJobFlags(job, jobFlags);
        // Each check is a new job on the same validator, so a second call shows whether the first
        // one left anything behind.
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        EXPECT_GE(result, 0);
        return result;
    }

    // Stays -1 until SetUp has a handle, and a negative handle is what SetUp takes for a failure.
    int32_t validator = -1;
};

const std::initializer_list<std::u16string_view> kModesPage = {
    u"<!DOCTYPE html>", u"<html lang=\"en\"><head><title>t</title></head><body>",
    u"<img src=\"a.png\" alt=\"x\" border=\"0\">", u"<span><div>x</div></span>", u"</body></html>"};
// The id of the warning about the border attribute, used to show that warnings are listed again
// after a job in mode 1.
constexpr int32_t kBorderWarning = 2026121450;

TEST_F(ShippedModesTest, ErrorsOnlyLastsForTheJobThatAskedForIt)
{
    int32_t result = check(kModesPage, 1);
    // No "[58]" stands in front: the mode was given with the job and not by a flag.
    EXPECT_EQ(textWithId(result, 2002071602),
              "\"Errors only\" mode enabled. Showing only error messages (with some exceptions).");
    // The error stays; warnings and messages go (the keyword report is a comment always listed).
    std::string kept;
    // Builds one text from all findings that are not comments, so a warning or message that
    // slipped through would show as "other" with its line.
    for (const ListedFinding &f : findings(result))
        if (f.type != msgtype::kComment)
            kept += std::string(f.type == msgtype::kError ? "error " : "other ") + std::to_string(f.line) + ";";
    EXPECT_EQ(kept, "error 4;");

    // The same page and validator without a mode: the announcement has to be gone and the warning
    // back.
    result = check(kModesPage);
    EXPECT_EQ(textWithId(result, 2002071602), "missing");
    const std::vector<ListedFinding> all = findings(result);
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const ListedFinding &f) { return f.id == kBorderWarning; }));
}

TEST_F(ShippedModesTest, SearchEngineAndJSLintModes)
{
    // No node to run: JSLint, which this mode turns on, fails at once.
    TempDir empty;
    EnvironmentScope env;
    env.set("PATH", empty.path().string());

    int32_t result = check(kModesPage, 5);
    EXPECT_EQ(textWithId(result, 2002091801),
              "\"Search engine messages only\" mode enabled. Only messages that may be relevent to this document's "
              "search engine listing and ranking will be displayed (if any).");
    // The engine belongs to one result, so it is fetched again after the second job.
    ValEngineClass *engine = engineOf(result);
    EXPECT_EQ(engine->options->flagValue(1034, 0x10000), 1);
    // Mode 5 leaves this bit clear, while the modes that run a single checker set it, as mode 11
    // does below.
    EXPECT_FALSE(engine->stateWord & 0x20);

    result = check(kModesPage, 11);
    EXPECT_EQ(textWithId(result, 2011100500), "\"JSLint messages only\" mode enabled.");
    engine = engineOf(result);
    EXPECT_EQ(engine->options->flagValue(1037, 0x1), 1);
    // Mode 11 may leave on only its own linter, so the flags of the other checkers and of mode 5
    // all have to be 0.
    for (const auto &[group, mask] : std::initializer_list<std::pair<int32_t, uint32_t>>{
             {1029, 0x1}, {1030, 0x1}, {1031, 0x1}, {1032, 0x10000}, {1042, 0x1}, {1000, 0x2000000}, {1034, 0x10000}})
        EXPECT_EQ(engine->options->flagValue(group, mask), 0) << group << "/" << mask;
    EXPECT_EQ(engine->stateWord & (0x20 | 0x200000), 0x20u | 0x200000u);
}

// A page with findings of many kinds: obsolete and deprecated syntax, accessibility and ARIA,
// search-engine advice, and others.
const std::initializer_list<std::u16string_view> kKindsPage = {
    u"<!DOCTYPE html>",
    u"<html lang=\"en\"><head><title>t</title></head><body>",
    u"<center>x</center>",
    u"<img src=\"a.png\">",
    u"<p style=\"clip: rect(1px, 2px, 3px, 4px)\">words words</p>",
    u"<a href=\"#\" aria-foo=\"1\">x</a>",
    u"<span><div>x</div></span>",
    u"</body></html>"};

TEST_F(ShippedModesTest, OneKindModesListOnlyThatKind)
{
    // Accessibility checks with WCAG 2 at every level.
    VTLSetFlag(validator, VTL_VF_VALIDATOR2, 0x100000 | 0x200000 | 0x800000 | 0x1000000 | 0x2000000, 1);
    VTLSetFlag(validator, VTL_VF_VALIDATOR3, 0xF, 1);
    // Categories are listed without their level or priority, since the lambda below cuts these
    // off; "(2017)" is part of a name and stays.
    const std::set<std::string> accessibility = {"Section 508 Accessibility Standards",
                                                 "Section 508 Accessibility Standards (2017)",
                                                 "WCAG 1.0",
                                                 "WCAG 2.0",
                                                 "WCAG 2.1",
                                                 "Accessibility Tips",
                                                 "General Accessibility",
                                                 "Common Look and Feel 2.0 (Canada)",
                                                 "SVG Accessibility",
                                                 "WAI-ARIA"};
    const std::set<std::string> deprecation = {"Deprecated", "CSS3 Deprecated", "Obsolete", "WAI-ARIA (Deprecated)"};
    // The category of each finding but the announcements ("aria" for an ARIA finding without one).
    const auto kinds = [](int32_t result) {
        // A multiset keeps how often each kind comes, so the last comparison also notices a single
        // finding that is lost or added.
        std::multiset<std::string> listed;
        const MsgStoreW &store = *resultObject(result)->messages;
        for (int32_t i = 0; i < store.count(); ++i) {
            const MsgClass &m = *store.at(i);
            // The range covers the announcements of modes 1 to 6, which is enough here because
            // only 3, 4 and 5 are run. They are left out as they would fall outside each list of
            // allowed kinds.
            if (m.msgId >= 2002071602 && m.msgId <= 2002091801)
                continue;
            std::string category(u8(m.categoryText()));
            // Cuts "WCAG 2.1 (Level AAA)" to "WCAG 2.1", but leaves "WAI-ARIA (Deprecated)" whole,
            // because that ending tells a deprecation from the other ARIA findings.
            if (const size_t suffix = category.find(" (");
                suffix != std::string::npos && category.back() == ')' &&
                (category.find("(Level") != std::string::npos || category.find("(Priority") != std::string::npos))
                category.erase(suffix);
            // An ARIA finding without a category is known only by the quoted attribute name in its
            // text. It has to be told from "(none)", since mode 3 keeps the first and not the
            // second.
            if (category.empty() && m.text.find(u"\"aria-", 0) >= 0)
                category = "aria";
            listed.insert(category.empty() ? "(none)" : category);
        }
        return listed;
    };
    const auto within = [](const std::multiset<std::string> &listed, const std::set<std::string> &allowed) {
        // Returns the first kind that is not allowed, or an empty text. An empty list passes too,
        // which is why each use is followed by a test that something was listed.
        for (const std::string &kind : listed)
            if (!allowed.count(kind))
                return "outside: " + kind;
        return std::string();
    };

    // The list without a mode has to hold all these kinds first; otherwise a mode could seem to
    // filter what was never there.
    const std::multiset<std::string> all = kinds(check(kKindsPage));
    for (const char *kind : {"Obsolete", "Deprecated", "Search Engine", "aria", "(none)"})
        EXPECT_TRUE(all.count(kind)) << kind;

    // Accessibility: the accessibility findings, and ARIA ones.
    std::multiset<std::string> listed = kinds(check(kKindsPage, 3));
    std::set<std::string> allowed = accessibility;
    allowed.insert("aria");
    EXPECT_EQ(within(listed, allowed), "");
    EXPECT_TRUE(listed.count("aria"));
    // There are more findings than ARIA ones, so at least one comes from the accessibility
    // categories proper.
    EXPECT_GT(listed.size(), listed.count("aria"));

    listed = kinds(check(kKindsPage, 4));
    EXPECT_EQ(within(listed, deprecation), "");
    EXPECT_TRUE(listed.count("Obsolete"));
    EXPECT_TRUE(listed.count("Deprecated"));

    listed = kinds(check(kKindsPage, 5));
    EXPECT_EQ(within(listed, {"Search Engine"}), "");
    EXPECT_TRUE(listed.count("Search Engine"));

    // The filter is the job's: the next job lists everything again.
    EXPECT_EQ(kinds(check(kKindsPage)), all);
}

// A player that appends its arguments, one a line, to the file "played" beside it.
class SoundTest : public ShippedModesTest {
protected:
    void SetUp() override
    {
        ShippedModesTest::SetUp();
        const std::string player = dir.file("player");
        // The script writes to its own path with ".played" added, one line for each argument. The
        // stream is a temporary and is closed at the end of this statement, so the file is
        // complete before it is made executable and run.
        std::ofstream(player) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$0.played\"\n";
        std::filesystem::permissions(player, std::filesystem::perms::owner_all);
        // The services are shared by the whole test program, so this path would outlive the test
        // if TearDown did not clear it.
        builtinServices().soundPlayer = player;
        VTLSetFlag(validator, VTL_VF_GENERAL, 0x40000, 1);
        VTLSetFlag(validator, VTL_VF_GENERAL, 0x200000, 0);
        // The space and the semicolon are there on purpose: if the name were split or passed
        // through a shell, it would not arrive as one line.
        validatorObject(validator)->validator.errorsOrWarningsSound = u"bad sound;x.wav";
        validatorObject(validator)->validator.noErrorsOrWarningsSound = u"good.wav";
    }
    void TearDown() override
    {
        // Cleared while the directory still exists, so the services never name a player that is
        // gone.
        builtinServices().soundPlayer.clear();
        ShippedModesTest::TearDown();
    }

    // What was played so far, once the count of lines is reached (or two seconds passed).
    std::string played(size_t lines)
    {
        const std::string path = dir.file("player.played");
        // The player may still be running when the job returns, so the file is read up to 200
        // times with 10 milliseconds between.
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(path);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // More lines than asked for are accepted and returned as well, so a sound too many
            // shows in the caller's comparison.
            if (std::count(text.begin(), text.end(), '\n') >= static_cast<long>(lines))
                return text;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // After the wait the text is returned even if it is too short, so the failed comparison
        // shows what was played.
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TempDir dir;
};

const std::initializer_list<std::u16string_view> kWarningsOnly = {
    u"<!DOCTYPE html>", u"<html lang=\"en\"><head><title>t</title></head><body>",
    u"<img src=\"a.png\" alt=\"x\" border=\"0\">", u"</body></html>"};

TEST_F(SoundTest, ProblemsAndNoProblemsHaveTheirSounds)
{
    check(kModesPage);
    // The player appends, so each expected text below also holds the lines of the jobs before it.
    EXPECT_EQ(played(1), "bad sound;x.wav\n");
    // Warnings are problems unless the option says otherwise.
    check(kWarningsOnly);
    EXPECT_EQ(played(2), "bad sound;x.wav\nbad sound;x.wav\n");
    // With this option on, a page with only warnings counts as one without problems and gets the
    // other sound.
    VTLSetFlag(validator, VTL_VF_GENERAL, 0x200000, 1);
    check(kWarningsOnly);
    EXPECT_EQ(played(3), "bad sound;x.wav\nbad sound;x.wav\ngood.wav\n");
}

TEST_F(SoundTest, NothingPlaysWhenTheJobOrTheOptionsSaySo)
{
    // Each of these four jobs carries a single flag that has to be enough to keep it silent,
    // though the page has an error and the sound option is on.
    check(kModesPage, std::nullopt, VTL_JOB_EXAMINE_CONTENT);
    check(kModesPage, std::nullopt, 0x4);
    check(kModesPage, std::nullopt, 0x10000);
    check(kModesPage, std::nullopt, 0x40000000);
    // From here the silence comes from the settings: first no sound named for problems, then the
    // option off on a page without the faulty lines, then no player at all. Only one thing is
    // missing at a time, so each has to be enough alone.
    validatorObject(validator)->validator.errorsOrWarningsSound = u"";
    check(kModesPage);
    VTLSetFlag(validator, VTL_VF_GENERAL, 0x40000, 0);
    check({u"<!DOCTYPE html>", u"<html lang=\"en\"><head><title>t</title></head><body></body></html>"});
    builtinServices().soundPlayer.clear();
    // Turned on again before the next job, so that the missing player is the only reason left for
    // silence.
    VTLSetFlag(validator, VTL_VF_GENERAL, 0x40000, 1);
    check(kModesPage);
    // A sound that does play, to know that the others would have been heard by now.
    builtinServices().soundPlayer = dir.file("player");
    // A name not used before tells this job's sound from a late one of the jobs above.
    validatorObject(validator)->validator.errorsOrWarningsSound = u"last.wav";
    check(kModesPage);
    const std::string heard = played(1);
    // Gives a second sound time to arrive after the first line was seen; the file is then read
    // again and must still hold that one line.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(heard, "last.wav\n");
    EXPECT_EQ(played(1), "last.wav\n");
}

} // namespace
} // namespace vtl::test
