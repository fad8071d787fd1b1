// VTLRunJob through the C interface: handle checks, job types, loading the document, the
// refusal of an empty configuration, the job lock and the output steps.
#include "api/EngineGlobalsClass.h"
#include "core/Utf.h"
#include "language/RegExCache.h"
#include "support/ApiTestUtil.h"
#include "support/EngineSetup.h"
#include "support/JobTestUtil.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace vtl::test {
namespace {

using RunJobTest = AttachedEngine;

// Runs jobs of several types against validator handles and compares return codes, error texts,
// findings and written files. A typical test makes a validator, builds a job from a type number
// and lines of text, and calls VTLRunJob, which returns a result handle of zero or more, or a
// negative code that names the failed stage. Findings are then read from the result, while the
// reason for a failure is read from the job through errorText, which gives "(null)" for a missing
// string to keep it apart from an empty one. A job keeps its document, flags and options between
// runs, so tests that reuse one must reset what the next run should not see.
std::string errorText(int32_t job)
{
    const char16_t *t = VTLGetStringW(job, VTL_JS_ERROR_TEXT);
    return t ? u8(t) : "(null)";
}

TEST_F(RunJobTest, HandlesAreCheckedFirst)
{
    const int32_t validator = newCheckingValidator();
    const int32_t job = newTextJob(6, {u"x"});
    const int32_t result = VTLGetNewHandle(VTL_NEW_RESULT);

    // A validator, a result and a number that belongs to no handle are refused alike. The notices
    // are cleared in each pass because exactly one report is expected per call.
    for (int32_t notAJob : {validator, result, 99}) {
        notices.clear();
        EXPECT_EQ(VTLRunJob(nullptr, validator, notAJob, 0), -1);
        expectOneReport(notices, "VTLRunJob", "bad handle");
    }
    notices.clear();
    // The job handle is valid here but stands in the validator's place, which gives -2 where a bad
    // job gives -1.
    EXPECT_EQ(VTLRunJob(nullptr, job, job, 0), -2);
    expectOneReport(notices, "VTLRunJob", "bad handle");
    EXPECT_NE(jobObject(job), nullptr) << "only a link-check job is released";

    // Type 7 is the link-check job. The refused run releases it, so the job handle must not be
    // used after this call, whereas the type 6 job above survived the same refusal.
    VTLSetInteger(job, VTL_JI_JOB_TYPE, 7);
    EXPECT_EQ(VTLRunJob(nullptr, result, job, 0), -2);
    EXPECT_EQ(jobObject(job), nullptr);
}

TEST_F(RunJobTest, UndefinedJobTypesLeaveNoResult)
{
    const int32_t validator = newCheckingValidator();
    for (int32_t type : {17, 0, 21, -1}) {
        const int32_t job = newTextJob(type, {u"x"});
        // Counted after the job is made, so an unchanged number after the run means that no result
        // handle stayed behind.
        const int32_t before = VTLGetNumberOfHandles(0);
        notices.clear();
        EXPECT_EQ(VTLRunJob(nullptr, validator, job, 0), -3) << type;
        expectOneReport(notices, "VTLRunJob", "bad job type");
        EXPECT_EQ(VTLGetNumberOfHandles(0), before) << "the result handle is freed";
    }
}

TEST_F(RunJobTest, DocumentThatCannotBeLoaded)
{
    const int32_t validator = newCheckingValidator();
    const int32_t job = newTextJob(6, {});
    // The job is told to read a file but has no file name yet, which is the first of the two load
    // failures. The second names a file that does not exist.
    VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB, 1);
    EXPECT_EQ(VTLRunJob(nullptr, validator, job, 0), -11);
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_SOURCE_KIND), 1);
    EXPECT_EQ(errorText(job),
              "2008052801: can't load the job source document because the filename is empty (not given)");

    TempDir dir;
    VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(dir.file("missing.html")).c_str());
    const int32_t before = VTLGetNumberOfHandles(0);
    EXPECT_EQ(VTLRunJob(nullptr, validator, job, 0), -11);
    EXPECT_EQ(VTLGetNumberOfHandles(0), before);
    const std::string error = errorText(job);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The details after the prefix are checked just for the file name.
    EXPECT_EQ(error.rfind("2008052801: error loading the job source document - details: ", 0), 0u) << error;
    EXPECT_NE(error.find("missing.html"), std::string::npos) << error;
}

TEST_F(RunJobTest, ConfigurationWithoutUserTagNamesIsRefused)
{
    // Made without the flag that loads a configuration, so the validator has no tag names and a
    // type 6 run ends with -19.
    const int32_t validator = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    const int32_t job = newTextJob(6, {u"<p>x"});
    const int32_t before = VTLGetNumberOfHandles(0);
    EXPECT_EQ(VTLRunJob(nullptr, validator, job, 0), -19);
    EXPECT_EQ(errorText(job),
              "2008052806: no user defined tag names in configuration - is a valid configuration loaded?");
    EXPECT_EQ(VTLGetNumberOfHandles(0), before);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].caption), "Vantrel: Cannot Validate");
    EXPECT_NE(u8(notices.notices()[0].text)
                  .find("Cannot perform the validation because there are no user defined "
                        "tag names in the configuration."),
              std::string::npos);

    notices.clear();
    // The flag silences the notice but not the refusal: the code stays -19 and the notice list
    // stays empty.
    state().engineFlagWord |= EngineGlobalsClass::kNoDialogs;
    EXPECT_EQ(VTLRunJob(nullptr, validator, job, 0), -19);
    EXPECT_TRUE(notices.notices().empty());

    // Extracting links and checking spelling need no tag names.
    for (int32_t type : {8, 9}) {
        VTLSetInteger(job, VTL_JI_JOB_TYPE, type);
        EXPECT_GE(VTLRunJob(nullptr, validator, job, 0), 0) << type;
    }
}

TEST_F(RunJobTest, RefusedDocumentsGiveTheirFinding)
{
    // The second document starts with an empty line, so the export header is recognised even when
    // it is not on the first line.
    const struct {
        std::initializer_list<std::u16string_view> lines;
        int32_t id;
        int32_t type;
        const char *text;
    } cases[] = {
        {{}, 2008071000, msgtype::kWarning, "Source document is empty."},
        {{u"", u"linenum,charnum,charlength,type,group,category,msgid,msgtext", u"1,2,3"},
         2016020200,
         msgtype::kMessage,
         "Source document is a validator message export and cannot be validated."},
    };
    const int32_t validator = newCheckingValidator();
    for (const auto &c : cases) {
        const int32_t job = newTextJob(6, c.lines);
        const int32_t result = VTLRunJob(nullptr, validator, job, 0);
        // A refused document is not a failed job: the run returns a result whose single finding
        // tells the reason, and no notice is shown.
        ASSERT_GE(result, 0) << c.id;
        const ListedFinding f = findingWithId(result, c.id);
        EXPECT_EQ(f.type, c.type) << c.id;
        EXPECT_EQ(f.text, c.text);
        EXPECT_EQ(findings(result).size(), 1u);
    }
    EXPECT_TRUE(notices.notices().empty());
}

TEST_F(RunJobTest, TextListOfLinks)
{
    const int32_t validator = newCheckingValidator();
    // The first line is a marker that turns the type 6 job into a link list. It counts neither as
    // a link nor as a rejected line: three lines give 2 links added and 0 not added.
    const int32_t job =
        newTextJob(6, {u"VTLJOBTYPELINKCHECKTEXTLIST", u"https://example.org/a", u"http://example.org/b"});
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    ASSERT_GE(result, 0);
    const ListedFinding f = findingWithId(result, 2008010700);
    EXPECT_EQ(f.type, msgtype::kComment);
    EXPECT_EQ(f.text, "This document appears to be a text list of links to check. 2 links added; 0 lines not added.");
    EXPECT_EQ(VTLGetIntegerEZ(result, 6008), 1) << "one comment";

    // The links wait in the rule-language variables for the host.
    ValEngineClass *engine = engineOf(result);
    ASSERT_NE(engine, nullptr);
    VariableStore *links = engine->findVariable(u"links");
    ASSERT_TRUE(links && links->isArray());
    // The arrays count from 0, so item 1 is the second link. linkstypes runs beside links.
    EXPECT_EQ(links->array()->count(), 2u);
    EXPECT_EQ(u8(*links->getArrayItem(1)->stringSlot()), "http://example.org/b");
    EXPECT_EQ(u8(*engine->findVariable(u"linkstypes")->getArrayItem(0)->stringSlot()), "LINK LIST");
}

TEST_F(RunJobTest, FileJobLoadsItsDocumentAndWritesTheReport)
{
    TempDir dir;
    const std::string path = dir.file("notes.txt");
    // Binary mode keeps the byte-order mark and the line feed exactly as given. There is no marker
    // line in this file; its content alone makes it a link list.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBF"
                                          << "http://example.org/\n";
    const int32_t validator = newCheckingValidator();
    // The job gets no text of its own, so the line counted below can only come from the file.
    const int32_t job = newTextJob(6, {});
    VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(path).c_str());
    // The closing summary would open the results in the desktop's viewer.
    VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB | VTL_JOB_NO_VIEWER, 1);
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    ASSERT_GE(result, 0) << errorText(job);
    // The line feed at the end of the file does not start a second, empty line.
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_LINE_COUNT), 1);
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_FLAGS3_WORD) & 0xF, 1) << "UTF-8 byte-order mark";
    EXPECT_EQ(VTLGetFlag(job, VTL_JF_FLAGS, VTL_JOB_UNICODE_CODE_PAGE), 1);
    EXPECT_EQ(findingWithId(result, 2008010700).text,
              "This document appears to be a text list of links to check. 1 link added; 0 lines not added.");

    // The results go beside the document, and the report is in them.
    EXPECT_EQ(VTLGetFlag(job, VTL_JF_FLAGS, VTL_JOB_WRITE_OUTPUT), 1);
    // The suffix is added to the full name and does not replace the extension: notes.txt gives
    // notes.txt.val, and the XML results go to notes.txt.val.xml.
    const std::string output = path + ".val";
    EXPECT_EQ(u8(VTLGetStringW(job, VTL_JS_OUTPUT_FILE)), output);
    ASSERT_TRUE(std::filesystem::exists(output));
    std::ifstream in(output, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_NE(written.str().find("text list of links"), std::string::npos) << written.str();
    EXPECT_GT(VTLGetIntegerEZ(result, 6002), 0);

    // Results in XML when the validator asks for them.
    setOption(*validatorObject(validator), {VTL_VF_GENERAL, 0x80});
    ASSERT_GE(VTLRunJob(nullptr, validator, job, 0), 0);
    std::ifstream xml(path + ".val.xml", std::ios::binary);
    std::stringstream xmlText;
    xmlText << xml.rdbuf();
    EXPECT_NE(xmlText.str().find("<documentlist"), std::string::npos) << xmlText.str();

    // A second run of the same job reads the file afresh; no byte-order mark this time.
    std::ofstream(path, std::ios::binary) << "http://example.org/\n";
    ASSERT_GE(VTLRunJob(nullptr, validator, job, 0), 0);
    // In the first run the low four bits were exactly 1, so bit 0x8 was off. Finding it set now
    // shows that the mark was looked for again and not remembered.
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_FLAGS3_WORD) & 0x8, 0x8);
}

TEST_F(RunJobTest, StandardOutputGetsTheXmlResultsThenTheReport)
{
    TempDir dir;
    const std::string path = dir.file("links.txt");
    std::ofstream(path, std::ios::binary) << "http://example.org/\n";
    const int32_t validator = newCheckingValidator();
    setOption(*validatorObject(validator), {VTL_VF_GENERAL, 0x80});
    const int32_t job = newTextJob(6, {});
    VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(path).c_str());
    // The viewer is switched off here too, and the flag set next sends the results to standard
    // output.
    VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB | VTL_JOB_NO_VIEWER, 1);
    VTLSetFlag(job, VTL_JF_FLAGS2, VTL_JOB_TO_STANDARD_OUTPUT, 1);

    testing::internal::CaptureStdout();
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    // The capture ends before the first ASSERT. An early return with the capture still active
    // would swallow the output of later tests and break their own captures.
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_GE(result, 0) << errorText(job);
    EXPECT_EQ(out.rfind("<?xml version=\"1.0\"?>\n", 0), 0u) << out;
    const size_t list = out.find("<documentlist");
    // The search begins at the XML list, so a match proves the order. If the list is missing, list
    // is npos, this search finds nothing either, and both checks below fail.
    const size_t report = out.find("This document appears to be a text list of links to check.", list);
    EXPECT_NE(list, std::string::npos) << out;
    EXPECT_NE(report, std::string::npos) << "the report follows the XML results:\n" << out;
    EXPECT_EQ(out.find('\r'), std::string::npos) << "line feeds only";
    // Standard output takes the place of the output files.
    EXPECT_EQ(VTLGetFlag(job, VTL_JF_FLAGS, VTL_JOB_WRITE_OUTPUT), 0);
    EXPECT_FALSE(std::filesystem::exists(path + ".val"));
    EXPECT_FALSE(std::filesystem::exists(path + ".val.xml"));
}

TEST_F(RunJobTest, JobsOfOneValidatorShareItsCompiledPatterns)
{
    const int32_t validator = newCheckingValidator();
    ConfigClass *config = validatorObject(validator);
    // The DOCTYPE program of the configuration runs once per document.
    config->cfgStore->setListValue(3, u"$m = matchRegEx('^!doctype', 1, 'x');");
    // Holding the first expression across both runs keeps its address in use. A newly compiled one
    // could otherwise land at the same address and pass the pointer comparison.
    std::shared_ptr<const RegEx> first;
    for (int run = 0; run < 2; ++run) {
        const int32_t result = VTLRunJob(nullptr, validator, newTextJob(6, {u"<!DOCTYPE html><p>x"}), 0);
        ASSERT_GE(result, 0) << run;
        ASSERT_NE(config->regexCache, nullptr) << run;
        // The size is read before the test makes its own lookup, so it counts what the jobs
        // stored: one pattern after the first run and still one after the second.
        EXPECT_EQ(config->regexCache->size(), 1u) << run;
        // A lookup finds the expression the job compiled; the second job compiled none.
        const auto now = config->regexCache->compiled(u"^!doctype", RegEx::kIgnoreCase);
        if (run == 0)
            first = now;
        EXPECT_EQ(now, first) << run;
        EXPECT_TRUE(now->isCompiled());
    }
    // Another validator keeps its own.
    const int32_t other = newCheckingValidator();
    ASSERT_GE(VTLRunJob(nullptr, other, newTextJob(6, {u"<p>x"}), 0), 0);
    EXPECT_NE(validatorObject(other)->regexCache, config->regexCache);
}

TEST_F(RunJobTest, ResultsOutliveTheirJobAndValidator)
{
    const int32_t validator = newCheckingValidator();
    const int32_t job = newTextJob(6, {u"VTLJOBTYPELINKCHECKTEXTLIST", u"a"});
    // Index 0 selects the configuration whose name reads "Full" after the runs.
    VTLSetInteger(job, VTL_JI_CONFIG_INDEX, 0);
    const int32_t first = VTLRunJob(nullptr, validator, job, 0);
    const int32_t second = VTLRunJob(nullptr, validator, job, 0);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_EQ(u8(VTLGetStringW(job, VTL_JS_CONFIG_NAME)), "Full");
    // Two results exist, but the job points to the engine of its latest run.
    EXPECT_EQ(jobObject(job)->engine, engineOf(second));

    // The validator goes first and the job second, so each loss is seen by itself: without the
    // validator the job can no longer give the configuration name.
    VTLFreeHandle(validator, 0);
    EXPECT_EQ(VTLGetStringW(job, VTL_JS_CONFIG_NAME), nullptr);
    VTLFreeHandle(job, 0);
    // Both engines forget the job; their results still answer.
    for (int32_t result : {first, second}) {
        EXPECT_FALSE(engineOf(result)->hasJob());
        EXPECT_EQ(VTLGetIntegerEZ(result, 6008), 1);
        EXPECT_GE(VTLGetIntegerEZ(result, 6002), 0);
    }
    // Freeing returns the number of the freed handle.
    EXPECT_EQ(VTLFreeHandle(first, 0), first);
}

TEST_F(RunJobTest, ToolJobsGoToTheTools)
{
    const int32_t validator = newCheckingValidator();
    // Type 1 hands the document to a tool, and its output is read back as report lines: the tag
    // <P> comes back as <p>.
    const int32_t result = VTLRunJob(nullptr, validator, newTextJob(1, {u"<P>x"}), 0);
    ASSERT_GE(result, 0);
    EXPECT_EQ(u8(VTLGetString2W(result, VTL_RX_REPORT_LINE, 0)), "<p>x");
    // A tool that cannot run fails the job.
    const int32_t job = newTextJob(12, {u"<P>x"});
    // The run gives -5 and no result handle, so the tool's reason has to be read from the job.
    EXPECT_EQ(VTLRunJob(nullptr, validator, job, 0), -5);
    EXPECT_EQ(errorText(job), "the HTML Tidy tool window is not available");
}

TEST_F(RunJobTest, TidyToolWithItsWindowRunsWithoutTheJobLock)
{
    const int32_t validator = newCheckingValidator();
    const int32_t job = newTextJob(12, {u"<P>x"});
    // Type 12 is the job that ends with -5 in the test before. Getting the same code here shows
    // that the run reached the tool while this test held the lock.
    std::lock_guard held(state().jobLock);
    // Returns (refused, as no tool exists) instead of waiting for the lock.
    EXPECT_EQ(VTLRunJob(nullptr, validator, job, 0), -5);
}

TEST_F(RunJobTest, EachRunStartsWithAClearErrorStatus)
{
    const int32_t validator = newCheckingValidator();
    const int32_t job = newTextJob(6, {});
    VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB, 1);
    EXPECT_EQ(VTLRunJob(nullptr, validator, job, 0), -11);
    // Both the file flag and the source kind must be changed back to text. The job keeps them
    // between runs, and with the flag left on the next run would look for a file again.
    VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB, 0);
    VTLSetInteger(job, VTL_JI_SOURCE_KIND, 2);
    VTLSetStringW(job, VTL_JS_APPEND_TEXT, u"text");
    EXPECT_GE(VTLRunJob(nullptr, validator, job, 0), 0);
    // An empty text, not "(null)": the string is still there, but the message of the failed run is
    // gone.
    EXPECT_EQ(errorText(job), "");
}

TEST_F(RunJobTest, JavaScriptFlagDoesNotCarryToAnotherDocument)
{
    const int32_t validator = newCheckingValidator();
    const int32_t job = newTextJob(6, {u"var a = 1;"});
    VTLSetStringW(job, VTL_JS_MEDIA_TYPE, u"application/javascript");
    ASSERT_GE(VTLRunJob(nullptr, validator, job, 0), 0);
    // The flag is stored on the job, not on the result, which is why it could reach the next run.
    EXPECT_TRUE(jobObject(job)->javaScriptDocument);

    // Another document without a media type is HTML, not a JavaScript file.
    VTLSetInteger(job, VTL_JI_CLEAR_DOCUMENT, 0);
    VTLSetStringW(job, VTL_JS_MEDIA_TYPE, u"");
    // The old document was cleared first, since this call appends; otherwise the new text would
    // follow the script line.
    VTLSetStringW(job, VTL_JS_APPEND_TEXT, u"<p>plain");
    const int32_t result = VTLRunJob(nullptr, validator, job, 0);
    ASSERT_GE(result, 0);
    EXPECT_EQ(engineOf(result)->docKind, dockind::kHtml);
    // This finding goes with JavaScript documents: none for the HTML text here, one when the same
    // text is run as JavaScript below.
    EXPECT_EQ(countWithId(result, 2007080901), 0);

    // The same document run again keeps what the last run learnt.
    markJavaScriptDocument(*jobObject(job));
    // The document is not cleared before this run, so the mark set by hand stays. The text is
    // still "<p>plain", which shows that the flag and not the content decides the kind.
    const int32_t again = VTLRunJob(nullptr, validator, job, 0);
    EXPECT_EQ(engineOf(again)->docKind, dockind::kJavaScript);
    EXPECT_EQ(countWithId(again, 2007080901), 1);
}

} // namespace
} // namespace vtl::test
