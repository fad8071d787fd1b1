// The close of a check whose results went to a file: the question or the notice with the counts,
// the output viewer, and the clean-up of a clean document's results file.
#include "core/HandleValueIds.h"
#include "core/Utf.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "ToolTestUtil.h"

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

namespace vtl::test {
namespace {

// robots.txt files with known counts: a record ended by a blank line is a warning, an unknown
// field an error.
constexpr char kOneErrorOneWarning[] = "User-agent: a\n\nUser-agent: b\nDisallow: /\nNoindex: /x\n";
constexpr char kTwoWarnings[] = "User-agent: a\n\nUser-agent: b\n\nUser-agent: c\nDisallow: /\n";
constexpr char kClean[] = "User-agent: *\nDisallow: /\n";

// General options (flag group 1003).
constexpr uint32_t kValFiles = 0x1, kNeverViewerWithVal = 0x2, kAlwaysOpen = 0x4, kNoViewWhenClean = 0x8;

class ValidationSummaryTest : public ToolJobFixture {
protected:
    void SetUp() override
    {
        ToolJobFixture::SetUp();
        // The viewer writes its arguments, one a line, to a file of its own.
        viewer = dir.file("viewer.sh");
        write(viewer, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        ::chmod(viewer.c_str(), 0755);
        options().general.outputViewer = fromUtf8(viewer);
        generalFlags = options().general.flags & ~(kValFiles | kNeverViewerWithVal | kAlwaysOpen | kNoViewWhenClean);
    }

    int32_t newValidator() override { return newCheckingValidator(); }

    // Checks robots.txt (a file job, type 6) with its results in results.txt (or the .val file
    // beside it), answering the dialogs as the script says; the result handle.
    int32_t check(const char *text, uint32_t general, uint32_t jobFlags, ScriptedBackEnd &script)
    {
        write(document, text);
        setOptionWord(options(), VTL_VF_GENERAL_WORD, generalFlags | general);
        job = newTextJob(6, {});
        VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(document).c_str());
        if (!(general & kValFiles))
            VTLSetStringW(job, VTL_JS_OUTPUT_FILE, fromUtf8(results).c_str());
        VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB | jobFlags, 1);
        FormsBackEndScope scope(script);
        const int32_t result = VTLRunJob(nullptr, validator(), job, 0);
        EXPECT_EQ(script.problems(), "");
        return result;
    }

    // The viewer's arguments once it has written them (it is not waited for); empty when it has
    // not within a few seconds, or a fifth of a second where none are expected.
    std::string viewerArguments(bool expectRun = true) const
    {
        std::string arguments;
        for (int i = 0; i < (expectRun ? 500 : 20); ++i) {
            arguments = contentOf(viewer + ".args");
            if (!arguments.empty() && arguments.back() == '\n')
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return arguments;
    }

    static std::string shownText(const ScriptedBackEnd &script, size_t index = 0)
    {
        return index < script.dialogs().size() ? u8(script.dialogs()[index].request.text) : "(no dialog)";
    }

    TempDir dir;
    std::string viewer;
    uint32_t generalFlags = 0;
    const std::string document = dir.file("robots.txt");
    const std::string results = dir.file("results.txt");
};

TEST_F(ValidationSummaryTest, AsksWhetherToOpenTheViewer)
{
    ScriptedBackEnd yes;
    yes.answer(u"Vantrel: Open Viewer?", IDYES);
    const int32_t result = check(kOneErrorOneWarning, 0, 0, yes);
    ASSERT_GE(result, 0) << u8(VTLGetStringW(job, VTL_JS_ERROR_TEXT));
    ASSERT_EQ(yes.dialogs().size(), 1u);
    const DialogRequest &asked = yes.dialogs()[0].request;
    EXPECT_EQ(u8(asked.heading), "Do you want to open the viewer with the results?");
    EXPECT_EQ(u8(asked.text), "Validated: \"" + document + "\"\n\nThis document contains 1 error and 1 warning.");
    EXPECT_EQ(asked.style, 0x10024u);
    EXPECT_EQ(viewerArguments(), results + "\n");
    EXPECT_TRUE(std::filesystem::exists(results));

    std::filesystem::remove(viewer + ".args");
    ScriptedBackEnd no;
    no.answer(u"Vantrel: Open Viewer?", IDNO);
    check(kTwoWarnings, 0, 0, no);
    EXPECT_EQ(shownText(no), "Validated: \"" + document + "\"\n\nThis document contains 0 errors and 2 warnings.");
    EXPECT_EQ(viewerArguments(false), "");
    EXPECT_TRUE(std::filesystem::exists(results)) << "No keeps the results";
}

TEST_F(ValidationSummaryTest, ValFilesNeverOpenTheViewer)
{
    ScriptedBackEnd script;
    script.answer(u"Vantrel: Validation Check Complete", IDOK);
    check(kTwoWarnings, kValFiles | kNeverViewerWithVal | kAlwaysOpen, 0, script);
    ASSERT_EQ(script.dialogs().size(), 1u);
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Validation complete.");
    EXPECT_EQ(script.dialogs()[0].request.style, 0x10040u);
    EXPECT_EQ(shownText(script), "The validation check of \"" + document +
                                     "\" is complete. This document contains 0 error(s) and 2 warning(s). The output "
                                     "file \"" +
                                     document + ".val\" was created with the validation results.");
    EXPECT_TRUE(std::filesystem::exists(document + ".val"));

    // Quiet jobs see no notice; a clean document's results go when no view is wanted for them.
    ScriptedBackEnd quiet;
    check(kClean, kValFiles | kNeverViewerWithVal | kNoViewWhenClean, VTL_JOB_QUIET_SUMMARY, quiet);
    EXPECT_FALSE(std::filesystem::exists(document + ".val"));
    EXPECT_EQ(viewerArguments(false), "");
}

TEST_F(ValidationSummaryTest, CleanResultsAreDeletedUnlessKept)
{
    ScriptedBackEnd none;
    check(kClean, kNoViewWhenClean, VTL_JOB_EXAMINE_CONTENT, none);
    EXPECT_FALSE(std::filesystem::exists(results)) << "deleted without a dialog";

    check(kClean, kNoViewWhenClean, VTL_JOB_EXAMINE_CONTENT | VTL_JOB_REPORT_FOR_PROGRAMS, none);
    EXPECT_TRUE(std::filesystem::exists(results)) << "kept";

    // Asked, and answered No, the clean results go; faulty results open the viewer at once.
    ScriptedBackEnd no;
    no.answer(u"Vantrel: Open Viewer?", IDNO);
    check(kClean, kNoViewWhenClean, 0, no);
    EXPECT_FALSE(std::filesystem::exists(results));
    check(kOneErrorOneWarning, kNoViewWhenClean, 0, none);
    EXPECT_EQ(viewerArguments(), results + "\n");
}

TEST_F(ValidationSummaryTest, AlwaysOpenAndNeverOpen)
{
    ScriptedBackEnd none;
    check(kClean, kAlwaysOpen, 0, none);
    EXPECT_EQ(viewerArguments(), results + "\n");
    std::filesystem::remove(viewer + ".args");

    // The job's own choices win over the options; suppressing the viewer wins over both.
    check(kClean, kAlwaysOpen, VTL_JOB_VIEWER_ALWAYS_CHOICE | VTL_JOB_NO_VIEWER, none);
    check(kOneErrorOneWarning, 0, VTL_JOB_VIEWER_ALWAYS_CHOICE | VTL_JOB_VIEWER_ALWAYS | VTL_JOB_NO_VIEWER, none);
    EXPECT_EQ(viewerArguments(false), "");
    check(kOneErrorOneWarning, 0, VTL_JOB_VIEWER_ALWAYS_CHOICE | VTL_JOB_VIEWER_ALWAYS, none);
    EXPECT_EQ(viewerArguments(), results + "\n");
}

TEST_F(ValidationSummaryTest, HeadlessHostsAreAskedNothingAndNothingStarts)
{
    // No back end installed: the notifier answers the question No.
    write(document, kOneErrorOneWarning);
    job = newTextJob(6, {});
    VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(document).c_str());
    VTLSetStringW(job, VTL_JS_OUTPUT_FILE, fromUtf8(results).c_str());
    VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB, 1);
    setOptionWord(options(), VTL_VF_GENERAL_WORD, generalFlags);
    ASSERT_GE(VTLRunJob(nullptr, validator(), job, 0), 0);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Open Viewer?");
    EXPECT_EQ(viewerArguments(false), "");
    EXPECT_TRUE(std::filesystem::exists(results));
}

TEST_F(ValidationSummaryTest, AViewerThatCannotStartIsReported)
{
    options().general.outputViewer = fromUtf8(dir.file("no-such-viewer"));
    ScriptedBackEnd none;
    check(kClean, kAlwaysOpen | kNoViewWhenClean, 0, none);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Error Starting Application");
    EXPECT_TRUE(std::filesystem::exists(results)) << "kept as if the viewer had opened it";
}

} // namespace
} // namespace vtl::test
