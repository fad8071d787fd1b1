// The job handle: its values by identifier, the temporary input file, result-file names, the
// display name and the HTTP-header lookup.
#include "api/EngineGlobalsClass.h"
#include "core/Utf.h"
#include "support/ApiTestUtil.h"
#include "support/EngineSetup.h"
#include "support/JobTestUtil.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vtl::test {
namespace {

using JobTest = AttachedEngine;

// Converts a returned string for comparison and turns null into "(null)", so a value that is
// absent cannot pass for an empty one.
std::string text(const char16_t *t)
{
    return t ? u8(t) : "(null)";
}

TEST_F(JobTest, ToolJobFlagFollowsTheJobType)
{
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    // Types 1, 12 and 16 count as tool jobs. The other rows, with -1 among them, give 0, so a type
    // outside the known range is not an error.
    const struct {
        int32_t type;
        int32_t tool;
    } cases[] = {{1, 1}, {16, 1}, {12, 1}, {6, 0}, {7, 0}, {17, 0}, {-1, 0}};
    for (const auto &c : cases) {
        VTLSetInteger(job, VTL_JI_JOB_TYPE, c.type);
        EXPECT_EQ(VTLGetFlag(job, VTL_JF_IS_TOOL_JOB, 1), c.tool) << c.type;
    }
    // This identifier answers for bit 1 alone. Another bit gives -6 without a report, which is why
    // the empty check comes before the refused setter.
    EXPECT_EQ(VTLGetFlag(job, VTL_JF_IS_TOOL_JOB, 2), -6);
    EXPECT_TRUE(notices.notices().empty());
    // The flag follows from the job type and cannot be set directly; to change it, set
    // VTL_JI_JOB_TYPE.
    EXPECT_EQ(VTLSetFlag(job, VTL_JF_IS_TOOL_JOB, 1, 1), -4);
    expectOneReport(notices, "VTLSetFlag", "bad value identifier parameter passed to function");
}

TEST_F(JobTest, FlagWordsAreMaskedAndMirroredByIntegers)
{
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    // A new job already has these bits set, so the later value is 0x60000 with 0x18 added:
    // 0x60018.
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_FLAGS_WORD), 0x60000);
    EXPECT_EQ(VTLSetFlag(job, VTL_JF_FLAGS, 0x18, 1), 0);
    EXPECT_EQ(VTLGetFlag(job, VTL_JF_FLAGS, 0x8), 1);
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_FLAGS_WORD), 0x60018);
    // Clearing works by mask as well: the last argument says whether the given bits are set or
    // cleared.
    EXPECT_EQ(VTLSetFlag(job, VTL_JF_FLAGS, 0x8, 0), 0);
    EXPECT_EQ(VTLGetFlag(job, VTL_JF_FLAGS, 0x8), 0);
    EXPECT_EQ(VTLSetFlag(job, VTL_JF_FLAGS3, 0x4, 1), 0);
    // The whole word equals 4, so the third flag word of a new job starts at 0 and the setter
    // touched no other bit of it.
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_FLAGS3_WORD), 4);
    EXPECT_EQ(VTLGetFlag(job, 2004, 1), -4);
}

TEST_F(JobTest, IntegersWithSideEffects)
{
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    JobClass &object = *jobObject(job);
    VTLSetInteger(job, VTL_JI_JOB_TYPE, 5);
    // Read from the object because the line ending cannot be read through the handle;
    // VTL_JI_LINE_ENDING is among the refused identifiers below.
    EXPECT_EQ(object.lineEnding, 5);

    // The first of the bits 1, 2, 4 and 8 decides; other bits of the word stay.
    const struct {
        int32_t value;
        uint32_t word;
    } marks[] = {{6, 0x102}, {16, 0x100}, {8, 0x108}, {1, 0x101}, {0, 0x100}};
    for (const auto &m : marks) {
        // Presets the bits 1, 2 and 4 together with 0x100 in each round. Value 6 is 2 + 4, so 2
        // decides: the old low bits go, 0x100 stays and the word becomes 0x102. Value 16 has none
        // of the four bits and leaves 0x100.
        VTLSetInteger(job, VTL_JI_FLAGS3_WORD, 0x107);
        VTLSetInteger(job, VTL_JI_BYTE_ORDER_MARK, m.value);
        EXPECT_EQ(static_cast<uint32_t>(VTLGetIntegerEZ(job, VTL_JI_FLAGS3_WORD)), m.word) << m.value;
    }

    // 65001 is the UTF-8 code page. Choosing it sets the Unicode flag in the job's flag word, and
    // a single-byte page such as 1252 clears the flag again.
    VTLSetInteger(job, VTL_JI_CODE_PAGE, 65001);
    EXPECT_EQ(VTLGetFlag(job, VTL_JF_FLAGS, VTL_JOB_UNICODE_CODE_PAGE), 1);
    VTLSetInteger(job, VTL_JI_CODE_PAGE, 1252);
    EXPECT_EQ(VTLGetFlag(job, VTL_JF_FLAGS, VTL_JOB_UNICODE_CODE_PAGE), 0);

    VTLSetStringW(job, VTL_JS_APPEND_TEXT, u"one\ntwo");
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_LINE_COUNT), 2);
    // The value matters here: 1 leaves the two lines in place, and 0 empties the document.
    VTLSetInteger(job, VTL_JI_CLEAR_DOCUMENT, 1);
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_LINE_COUNT), 2);
    VTLSetInteger(job, VTL_JI_CLEAR_DOCUMENT, 0);
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_LINE_COUNT), 0);

    EXPECT_TRUE(notices.notices().empty());
    // Being settable does not make a value readable: the clear-document and byte-order-mark values
    // were set above, yet reading them gives -4 and a report.
    for (int32_t refused : std::initializer_list<int32_t>{VTL_JI_LINE_ENDING, VTL_JI_CLEAR_DOCUMENT, VTL_JI_COMPACT,
                                                          VTL_JI_BYTE_ORDER_MARK, 5015}) {
        notices.clear();
        EXPECT_EQ(VTLGetIntegerEZ(job, refused), -4) << refused;
        expectOneReport(notices, "VTLGetInteger", "bad value identifier parameter passed to function");
    }
    // The opposite case: the line count can be read but not set.
    EXPECT_EQ(VTLSetInteger(job, VTL_JI_LINE_COUNT, 1), -4);
}

TEST_F(JobTest, StringsByIdentifier)
{
    const int32_t job = VTLGetNewHandle(VTL_NEW_JOB);
    // The parameter after the semicolon is dropped, so just the bare media type is stored.
    EXPECT_EQ(VTLSetStringW(job, VTL_JS_MEDIA_TYPE, u"text/html; charset=utf-8"), 0);
    EXPECT_EQ(text(VTLGetStringW(job, VTL_JS_MEDIA_TYPE)), "text/html");

    // For this identifier the setter's result tells whether the name was recognised: 1 for a known
    // charset, which also sets the code page, and 0 for an unknown one, which leaves the code page
    // as it was. For other strings in this test 0 is the normal result.
    EXPECT_EQ(VTLSetStringW(job, VTL_JS_CHARSET, u"utf-8"), 1);
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_CODE_PAGE), 65001);
    EXPECT_EQ(VTLSetStringW(job, VTL_JS_CHARSET, u"no-such-charset"), 0);
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_CODE_PAGE), 65001);

    EXPECT_EQ(text(VTLGetStringW(job, VTL_JS_CONFIG_NAME)), "(default)");
    // With an index chosen, the name has to come from an engine's configuration, so before a run
    // there is null in place of "(default)".
    VTLSetInteger(job, VTL_JI_CONFIG_INDEX, 0);
    EXPECT_EQ(VTLGetStringW(job, VTL_JS_CONFIG_NAME), nullptr) << "no engine has run";

    // Without a file name the extension is null; a file name that has no extension gives an empty
    // string further down.
    EXPECT_EQ(VTLGetStringW(job, VTL_JS_EXTENSION), nullptr);
    VTLSetStringW(job, VTL_JS_DOCUMENT_ADDRESS, u"https://example.org/");
    EXPECT_EQ(text(VTLGetStringW(job, VTL_JS_DOCUMENT_NAME)), "https://example.org/");
    // The extension starts after the last dot and keeps its case, so "page.v2.PHP" gives "PHP",
    // and the document kind is still found from it. From here on the file name takes precedence
    // over the address as the document's name.
    VTLSetStringW(job, VTL_JS_FILE_NAME, u"/site/page.v2.PHP");
    EXPECT_EQ(text(VTLGetStringW(job, VTL_JS_EXTENSION)), "PHP");
    EXPECT_EQ(text(VTLGetStringW(job, VTL_JS_DOCUMENT_NAME)), "/site/page.v2.PHP");
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_DOCUMENT_KIND), 1);
    // The dot belongs to the folder, not to the file, and must not be taken for the start of an
    // extension.
    VTLSetStringW(job, VTL_JS_FILE_NAME, u"/site.d/README");
    EXPECT_EQ(text(VTLGetStringW(job, VTL_JS_EXTENSION)), "");
    EXPECT_EQ(VTLGetIntegerEZ(job, VTL_JI_DOCUMENT_KIND), 10);

    EXPECT_EQ(VTLGetStringW(job, VTL_JS_CUSTOM_FORMAT), nullptr);
    // A null format is accepted and leaves the value unset; it does not turn into an empty string.
    EXPECT_EQ(VTLSetStringW(job, VTL_JS_CUSTOM_FORMAT, nullptr), 0);
    EXPECT_EQ(VTLGetStringW(job, VTL_JS_CUSTOM_FORMAT), nullptr);
    EXPECT_EQ(VTLSetStringW(job, VTL_JS_CUSTOM_FORMAT, u"%linenum%: %msgtext%"), 0);
    EXPECT_EQ(text(VTLGetStringW(job, VTL_JS_CUSTOM_FORMAT)), "%linenum%: %msgtext%");

    EXPECT_TRUE(notices.notices().empty());
    // Appended text goes into the document and cannot be read back under this identifier.
    EXPECT_EQ(VTLGetStringW(job, VTL_JS_APPEND_TEXT), nullptr);
    expectOneReport(notices, "VTLGetStringW", "bad value identifier parameter passed to function");
    notices.clear();
    EXPECT_EQ(VTLSetStringW(job, VTL_JS_ERROR_TEXT, u"x"), -4);
    expectOneReport(notices, "VTLSetString", "bad value identifier parameter passed to function");
}

TEST_F(JobTest, TemporaryInputFileOfATextDocument)
{
    const int32_t job = newTextJob(6, {u"<p>one", u"two"});
    JobClass &object = *jobObject(job);
    const std::string folder = u8(state().temporaryFolder());
    // The object's address is part of the name, so two jobs alive at the same time in one process
    // get different files.
    const std::string stem = folder + "/~qmx_jobin" + std::to_string(reinterpret_cast<uintptr_t>(&object));

    // The first argument permits writing the file. kWithOutputName also fills tempOutputFileName,
    // with the same number and extension but a different stem.
    const std::string name = u8(object.getInputFileName(true, JobClass::kHtmlExtension | JobClass::kWithOutputName));
    EXPECT_EQ(name, stem + ".html");
    // Lines are written with CR LF, and the last one gets a line end too although the document
    // text had none.
    EXPECT_EQ(readFile(name), "<p>one\r\ntwo\r\n");
    EXPECT_EQ(u8(object.tempOutputFileName),
              folder + "/~qmx_jobout" + std::to_string(reinterpret_cast<uintptr_t>(&object)) + ".html");
    // Once made, the same name whatever is asked.
    EXPECT_EQ(u8(object.getInputFileName(true, JobClass::kJavaScriptExtension)), name);

    // Ends the life of object, so from here on the test relies on name, which is its own copy.
    VTLFreeHandle(job, 0);
    EXPECT_FALSE(std::filesystem::exists(name)) << "the job's own temporary file goes with it";
}

TEST_F(JobTest, TemporaryInputFileKeepsTheDocumentsExtension)
{
    // An extension flag wins over the document's own extension, so page.php with kHtmlExtension
    // becomes .html. Without a flag the document's extension is kept, and with neither the file
    // ends in .tmp.
    const struct {
        const char16_t *fileName;
        uint32_t flags;
        const char *extension;
    } cases[] = {
        {u"", 0, ".tmp"},
        {u"", JobClass::kJavaScriptExtension, ".js"},
        {u"/site/page.php", 0, ".php"},
        {u"/site/page.php", JobClass::kHtmlExtension, ".html"},
        {u"/site/code.js", JobClass::kJavaScriptExtension, ".js"},
    };
    for (const auto &c : cases) {
        // A new job for each row, because a job keeps the first temporary name it has made
        // whatever flags come later.
        const int32_t job = newTextJob(6, {u"x"});
        VTLSetStringW(job, VTL_JS_FILE_NAME, c.fileName);
        JobClass &object = *jobObject(job);
        const std::filesystem::path name(u8(object.getInputFileName(true, c.flags)));
        // The document's name lends its extension but not its folder: the file goes to the
        // temporary folder, not to /site.
        EXPECT_EQ(name.parent_path().string(), u8(state().temporaryFolder())) << u8(c.fileName);
        EXPECT_EQ(name.extension().string(), c.extension) << u8(c.fileName);
        EXPECT_TRUE(std::filesystem::exists(name));
        VTLFreeHandle(job, 0);
    }
}

TEST_F(JobTest, AFileDocumentIsItsOwnInputFile)
{
    TempDir dir;
    const std::string path = dir.file("page.html");
    std::ofstream(path) << "<p>x";
    const int32_t job = newTextJob(6, {});
    VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(path).c_str());
    // Source kind 1 makes the named file the document. The path then comes back as it is, even
    // with writing not permitted and an extension flag given.
    VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
    JobClass &object = *jobObject(job);
    EXPECT_EQ(u8(object.getInputFileName(false, JobClass::kHtmlExtension)), path);
    VTLFreeHandle(job, 0);
    // Unlike a temporary input file, the user's own document must outlive the job.
    EXPECT_TRUE(std::filesystem::exists(path));

    // Without permission to write, no name is made.
    const int32_t other = newTextJob(6, {u"x"});
    // This document exists in memory alone, so without a file to write there is no name to give
    // and the result is empty.
    EXPECT_EQ(u8(jobObject(other)->getInputFileName(false, 0)), "");
}

TEST_F(JobTest, ResultFileNames)
{
    const int32_t validator = VTLGetNewHandle(VTL_NEW_VALIDATOR);
    ConfigClass &config = *validatorObject(validator);
    config.general.outputFile = u"/out/results.txt";
    const int32_t job = newTextJob(6, {});
    JobClass &object = *jobObject(job);
    VTLSetStringW(job, VTL_JS_FILE_NAME, u"/site/a.html");

    // The flags choose which names are made: with kXmlFileName alone the ordinary output name
    // stays empty although the configuration has one.
    object.setResultFileNames(&config, JobClass::kXmlFileName);
    EXPECT_EQ(u8(object.xmlResultFileName), "/site/a.html.val.xml");
    EXPECT_EQ(u8(object.outputFileName), "");

    setOption(config, {VTL_VF_GENERAL, 0x1}); // results beside the document
    object.setResultFileNames(&config, JobClass::kSetOutputFile);
    EXPECT_EQ(u8(object.outputFileName), "/site/a.html.val");

    // The job's own choice overrides the validator's.
    addJobFlags(object, VTL_JOB_VAL_FILE_CHOICE);
    // The choice flag is now set on the job while the job itself does not ask for results beside
    // the document. The validator's setting is ignored and the name falls back to the configured
    // output file.
    object.setResultFileNames(&config, JobClass::kSetOutputFile);
    EXPECT_EQ(u8(object.outputFileName), "/out/results.txt");
    setOutputFileName(object, u"kept");
    // kOnlyWhenEmpty protects a name that is already there; without it the call would replace
    // "kept" with the configured file.
    object.setResultFileNames(&config, JobClass::kSetOutputFile | JobClass::kOnlyWhenEmpty);
    EXPECT_EQ(u8(object.outputFileName), "kept");

    // Type 1 is a tool job, and its output goes to the document's own path, ahead of the
    // configured output file.
    VTLSetInteger(job, VTL_JI_JOB_TYPE, 1);
    object.setResultFileNames(&config, JobClass::kSetOutputFile);
    EXPECT_EQ(u8(object.outputFileName), "/site/a.html") << "a tool rewrites its document";
    // A null configuration is allowed here, and the tool's output name stays the document's path.
    object.setResultFileNames(nullptr, JobClass::kSetOutputFile | JobClass::kXmlFileName);
    EXPECT_EQ(u8(object.outputFileName), "/site/a.html");

    EXPECT_FALSE(object.wantsXmlResults(nullptr));
    setOption(config, {VTL_VF_GENERAL, 0x80});
    EXPECT_TRUE(object.wantsXmlResults(&config));
    // With the choice flag the job decides for itself. It has not asked for XML results, so the
    // answer turns to false although the validator's option is still on.
    addJobFlags(object, VTL_JOB_XML_RESULTS_CHOICE);
    EXPECT_FALSE(object.wantsXmlResults(&config));
}

TEST_F(JobTest, DisplayNameAndLineEndings)
{
    const int32_t job = newTextJob(6, {});
    JobClass &object = *jobObject(job);
    // Fifty characters is the longest name shown whole. With "X" in front it has 51, so the start
    // is cut, the last 50 remain and "..." goes before them.
    const std::u16string fifty(50, u'a');
    StrStoreW shown;
    VTLSetStringW(job, VTL_JS_DOCUMENT_ADDRESS, fifty.c_str());
    EXPECT_EQ(u8(object.getDisplayName(shown)), u8(fifty));
    VTLSetStringW(job, VTL_JS_DOCUMENT_ADDRESS, (u"X" + fifty).c_str());
    EXPECT_EQ(u8(object.getDisplayName(shown)), "..." + u8(fifty));

    FileStoreW lfDocument;
    lfDocument.lineBreakKind = 2;
    // Endings 2, 3 and 4 are fixed. Ending 5 follows the document, whose break kind 2 stands for a
    // line feed, and falls back to CR LF when no document is given; 7 gives CR LF as well.
    const struct {
        int32_t ending;
        const FileStoreW *document;
        const char16_t *text;
    } endings[] = {{2, nullptr, u"\n"},   {3, nullptr, u"\r"},     {4, nullptr, u"\r\n"},
                   {7, nullptr, u"\r\n"}, {5, &lfDocument, u"\n"}, {5, nullptr, u"\r\n"}};
    for (const auto &e : endings) {
        VTLSetInteger(job, VTL_JI_LINE_ENDING, e.ending);
        EXPECT_EQ(std::u16string(object.getLineEndingText(e.document)), e.text) << e.ending;
    }
}

TEST_F(JobTest, HttpHeaderLookup)
{
    const int32_t job = newTextJob(6, {});
    JobClass &object = *jobObject(job);
    EXPECT_FALSE(object.hasHttpHeader(u"content-type"));
    // The header name has to match as a whole: "Content-Type-X" begins with the name looked for
    // but is a different header. Case does not matter, as the lookup for "server" shows.
    VTLSetStringW(job, VTL_JS_HTTP_HEADERS, u"Content-Type-X: a\r\nServer: test\r\n");
    EXPECT_FALSE(object.hasHttpHeader(u"content-type"));
    EXPECT_TRUE(object.hasHttpHeader(u"server"));
    // The earlier text ended with a line break, so this header starts a line of its own and does
    // not extend the "Server" line.
    VTLSetStringW(job, VTL_JS_HTTP_HEADERS, u"Content-Type: text/html");
    EXPECT_TRUE(object.hasHttpHeader(u"content-type"));
    EXPECT_FALSE(object.hasHttpHeader(u""));
}

TEST_F(JobTest, HttpHeaderPiecesContinueAnUnendedLine)
{
    // Each case lists the pieces in the order they are set and the lines that should result. A
    // piece without a line end leaves its line open for the next one, and a null piece adds
    // nothing and does not close the line.
    const struct {
        std::vector<const char16_t *> pieces;
        std::vector<std::string> lines;
    } cases[] = {
        {{u"X-Frame-", u"Options: DENY\r\n"}, {"X-Frame-Options: DENY"}},
        {{u"A: 1\r\nX-Fr", u"ame-Options: DENY\r\nB: 2"}, {"A: 1", "X-Frame-Options: DENY", "B: 2"}},
        // A line end split between two pieces ends the line once.
        {{u"A: 1\r", u"\nB: 2\r\n"}, {"A: 1", "B: 2"}},
        {{u"A: 1\n", u"B: 2\n", u"C: 3"}, {"A: 1", "B: 2", "C: 3"}},
        {{u"A: ", nullptr, u"1"}, {"A: 1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.front());
        // Pieces add up within a job, so each case needs a new one.
        const int32_t job = newTextJob(6, {});
        for (const char16_t *piece : c.pieces)
            EXPECT_EQ(VTLSetStringW(job, VTL_JS_HTTP_HEADERS, piece), 0);
        // The header store is reached through a pointer, so it is read after the pieces have been
        // set.
        const FileStoreW &headers = *jobObject(job)->httpHeaders;
        std::vector<std::string> lines;
        for (int i = 0; i < headers.getLineCount(); ++i)
            lines.push_back(u8(headers.getLineView(i)));
        EXPECT_EQ(lines, c.lines);
    }
    const int32_t job = newTextJob(6, {});
    VTLSetStringW(job, VTL_JS_HTTP_HEADERS, u"X-Frame-");
    VTLSetStringW(job, VTL_JS_HTTP_HEADERS, u"Options: DENY\r\n");
    // The lookup sees the joined line, so the full name is found, and the first half on its own no
    // longer counts as a header.
    EXPECT_TRUE(jobObject(job)->hasHttpHeader(u"x-frame-options"));
    EXPECT_FALSE(jobObject(job)->hasHttpHeader(u"x-frame-"));
}

TEST_F(JobTest, JavaScriptDocumentFlagGoesWithItsDocument)
{
    const int32_t job = newTextJob(6, {u"x"});
    JobClass &object = *jobObject(job);
    const struct {
        const char *change;
        // Plain function pointers, so the lambdas capture nothing and get the job handle as their
        // argument.
        void (*apply)(int32_t);
    } changes[] = {
        {"text appended", [](int32_t j) { VTLSetStringW(j, VTL_JS_APPEND_TEXT, u"y"); }},
        {"document cleared", [](int32_t j) { VTLSetInteger(j, VTL_JI_CLEAR_DOCUMENT, 0); }},
        {"another file", [](int32_t j) { VTLSetStringW(j, VTL_JS_FILE_NAME, u"/b.html"); }},
    };
    for (const auto &c : changes) {
        // Set again in each round, because the previous change has cleared the mark.
        markJavaScriptDocument(object);
        // A control step: setting a string that leaves the document alone must keep the mark, so a
        // later loss is due to the change under test.
        VTLSetStringW(job, VTL_JS_OUTPUT_FILE, u"/out"); // not the document
        EXPECT_TRUE(object.javaScriptDocument) << c.change;
        c.apply(job);
        EXPECT_FALSE(object.javaScriptDocument) << c.change;
    }
}

} // namespace
} // namespace vtl::test
