// HTML Tidy as an editing tool: the arguments built from the tool profile and options, the
// dialogs of its failures, and job 13 that makes Tidy's output the processed document.
#include "CheckerTestUtil.h"
#include "FakeChecker.h"

#include "core/HandleValueIds.h"
#include "engine/base/JobClass.h"
#include "external/HtmlTidyCheck.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "tools/ToolSeams.h"

namespace vtl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Tidy's tool with a profiles file of the test's own: "Default" with the arguments given.
class TidyToolTest : public CheckerTest {
protected:
    void SetUp() override
    {
        CheckerTest::SetUp();
        setProfile("");
    }

    void setProfile(const std::string &args)
    {
        const std::string path = profiles.file("tidyprofiles.xml");
        std::ofstream(path) << "<?xml version=\"1.0\"?>\n<tidyprofiles>\n <profile name=\"Default\" args=\"" << args
                            << "\" hint=\"h\" />\n</tidyprofiles>\n";
        options().tidy.profilesPath = fromUtf8(path);
        options().tidy.profilesLoaded = false;
    }

    TempDir profiles;
};

class HtmlTidyRunTest : public TidyToolTest {
protected:
    void SetUp() override
    {
        TidyToolTest::SetUp();
        tidy.script({});
        options().tidy.tidyPath = tidy.program;
    }

    // One run of the tool with the options as they stand: the arguments Tidy got (joined by
    // blanks) and the output code page.
    std::string arguments(int32_t &codePage, uint32_t jobFlags = 0)
    {
        const int32_t job = newTextJob(13, {u"<p>x"});
        VTLSetFlag(job, VTL_JF_FLAGS, jobFlags, 1);
        const int32_t result = VTLGetNewHandle(VTL_NEW_RESULT);
        JobArgsClass args;
        args.config = validatorObject(validator);
        args.job = jobObject(job);
        args.result = resultObject(result);
        codePage = -7;
        EXPECT_EQ(runHtmlTidyWithProfile(nullptr, args, nullptr, &codePage, nullptr, nullptr, 8), 0);
        VTLFreeHandle(result, 0);
        VTLFreeHandle(job, 0);
        std::string joined;
        for (const std::string &word : tidy.arguments())
            joined += (joined.empty() ? "" : " ") + word;
        return joined;
    }

    FakeChecker tidy{u"tidy"};
};

TEST_F(HtmlTidyRunTest, ToolOptionsChangeTheProfilesArguments)
{
    int32_t codePage = 0;
    EXPECT_EQ(arguments(codePage), "--indent auto --indent-spaces 2 --wrap 128 --preserve-entities 1 --tidy-mark 0 "
                                   "--drop-empty-paras 0 --drop-empty-elements 0 --input-encoding utf8");
    EXPECT_EQ(codePage, -1);
    EXPECT_EQ(arguments(codePage, VTL_JOB_UNICODE_CODE_PAGE),
              "--indent auto --indent-spaces 2 --wrap 128 --preserve-entities 1 --tidy-mark 0 --drop-empty-paras 0 "
              "--drop-empty-elements 0 --output-encoding utf8 --input-encoding utf8");
    EXPECT_EQ(codePage, 65001);

    // The profile's own options give way to the tool's. "--indent" takes "--indent-spaces" with it
    // when that comes first (the profile's "--indent yes" then stays), and the tool writes the
    // document type and output kind it was given.
    setProfile("-q --indent-spaces 4 --indent yes --wrap 60 --doctype strict --output-html yes --char-encoding utf8");
    TidyConfigClass &t = options().tidy;
    t.toolDoctype = u"transitional";
    t.toolForceOutput = u"XHTML";
    t.flags |= 0x4 | 0x40;
    EXPECT_EQ(arguments(codePage), "-q --indent yes --char-encoding utf8 --indent auto --indent-spaces 2 --wrap 128 "
                                   "--output-xhtml 1 --uppercase-tags 1 --preserve-entities 1 --drop-empty-paras 0 "
                                   "--drop-empty-elements 0 --input-encoding utf8 --doctype transitional");
    EXPECT_EQ(codePage, 65001) << "read from --char-encoding";

    // The document type is one word, the value of its option, whatever it holds.
    t.toolDoctype = u"html5 -o /tmp/victim";
    arguments(codePage);
    const std::vector<std::string> words = tidy.arguments();
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words[words.size() - 2], "--doctype");
    EXPECT_EQ(words.back(), "html5 -o /tmp/victim");
    EXPECT_EQ(std::count(words.begin(), words.end(), "-o"), 0);
    t.toolDoctype = u"transitional";

    // Indentation off, no indent, no wrap, "auto": the profile's indentation and wrap stay, its
    // document type goes.
    setProfile("-q --indent yes --wrap 60 --doctype strict --output-encoding latin1 --char-encoding utf8");
    t.flags &= ~0x200000u;
    t.toolWrap = -1;
    t.toolDoctype = u"Auto";
    EXPECT_THAT(arguments(codePage),
                HasSubstr("-q --indent yes --wrap 60 --output-encoding latin1 --char-encoding utf8"));
    EXPECT_EQ(codePage, -1) << "--output-encoding is there";
    t.flags |= 0x200000;
    t.toolIndent = -1;
    EXPECT_EQ(arguments(codePage).find("--indent"), std::string::npos);

    // Without the override bit only the encodings are added.
    setProfile("-q --wrap 60");
    t.flags &= ~0x400000u;
    EXPECT_EQ(arguments(codePage), "-q --wrap 60 --input-encoding utf8");
}

TEST_F(HtmlTidyRunTest, AMissingProfileIsShownAndTidyRunsBare)
{
    options().tidy.toolActiveProfile = u"Gone";
    ScriptedBackEnd script;
    script.answer(u"Vantrel: HTML Tidy Profile Error", 1);
    FormsBackEndScope scope(script);
    int32_t codePage = 0;
    EXPECT_EQ(arguments(codePage), "");
    EXPECT_EQ(codePage, -7) << "left as it was";
    EXPECT_EQ(script.problems(), "");
    ASSERT_EQ(script.dialogs().size(), 1u);
    EXPECT_EQ(u8(script.dialogs()[0].request.text),
              "Cannot find the active HTML Tidy profile \"Gone\" (has the name changed or the profile been "
              "deleted?). Therefore, no arguments will be used when calling HTML Tidy.\n\nPlease make sure that a "
              "valid HTML Tidy profile is selected.");
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Can't find the active profile.");
}

class TidyToolJobTest : public TidyToolTest {
protected:
    int32_t tidyJob(std::initializer_list<std::u16string_view> lines)
    {
        return VTLRunJob(nullptr, validator, newTextJob(13, lines), 0);
    }
    static std::vector<std::string> output(int32_t result)
    {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < VTLGetIntegerEZ(result, VTL_RI_REPORT_LINE_COUNT); ++i)
            lines.push_back(u8(VTLGetString2W(result, VTL_RX_REPORT_LINE, i)));
        return lines;
    }
};

TEST_F(TidyToolJobTest, TidysOutputBecomesTheProcessedDocument)
{
    options().tidy.tidyPath = u"/usr/bin/tidy";
    const int32_t result = tidyJob({u"<title>t</title><p>x"});
    ASSERT_GE(result, 0);
    std::string text;
    for (const std::string &line : output(result))
        text += line + "\n";
    EXPECT_THAT(text, HasSubstr("<title>t</title>"));
    EXPECT_THAT(text, HasSubstr("<p>x</p>"));
    EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_FAILED), 0);
}

TEST_F(TidyToolJobTest, FailuresAndEmptyOutput)
{
    options().tidy.tidyPath = u"/nonexistent/tidy";
    setProfile("-q");
    ScriptedBackEnd script;
    script.answer(u"Vantrel: HTML Tidy Error", 1);
    {
        FormsBackEndScope scope(script);
        EXPECT_EQ(tidyJob({u"<p>x"}), -5);
    }
    EXPECT_EQ(script.problems(), "");
    ASSERT_EQ(script.dialogs().size(), 1u);
    const std::string text = u8(script.dialogs()[0].request.text);
    EXPECT_EQ(text.rfind("An error occurred trying to run HTML Tidy. Error: 2005052003: ", 0), 0u) << text;
    EXPECT_EQ(text.back(), '.');
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Error!");

    // The job's own result, which the host does not get after the failure, says so.
    ScriptedBackEnd again;
    again.answer(u"Vantrel: HTML Tidy Error", 1);
    {
        FormsBackEndScope scope(again);
        const int32_t job = newTextJob(13, {u"<p>x"});
        const int32_t failed = VTLGetNewHandle(VTL_NEW_RESULT);
        JobArgsClass args;
        args.config = validatorObject(validator);
        args.job = jobObject(job);
        args.result = resultObject(failed);
        EXPECT_EQ(runTidyToolJob(args), -5);
        EXPECT_EQ(VTLGetFlag(failed, VTL_RF_FLAGS, VTL_RESULT_FAILED), 1);
        EXPECT_EQ(VTLGetIntegerEZ(failed, VTL_RI_REPORT_LINE_COUNT), 0);
        VTLFreeHandle(failed, 0);
        VTLFreeHandle(job, 0);
    }
    EXPECT_EQ(again.problems(), "");

    // Tidy that writes nothing: nothing to write back, and no failure.
    FakeChecker tidy(u"tidy");
    tidy.script({"err line 1 column 1 - Warning: x"});
    options().tidy.tidyPath = tidy.program;
    const int32_t result = tidyJob({u"<p>x"});
    ASSERT_GE(result, 0);
    EXPECT_THAT(output(result), IsEmpty());
    EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_UNCHANGED), 1);
    EXPECT_EQ(VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_FAILED), 0);
}

} // namespace
} // namespace vtl::test
