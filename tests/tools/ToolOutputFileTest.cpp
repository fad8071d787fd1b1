// Writing a tool's output file: the backup, line ends, encodings, and the failures that leave
// the files as they were.
#include "api/HandleTable.h"
#include "tools/ToolJobs.h"
#include "ToolTestUtil.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace vtl::test {
namespace {

// Each test works in a temporary folder of its own. A test builds a job with fileJob, which leaves
// the handle in the inherited member job, and then starts it with runJob. That order matters,
// because runJob takes whatever handle the member holds.
class ToolOutputFileTest : public ToolJobFixture {
protected:
    // A tool job on a file: in place, or into another file.
    int32_t fileJob(int32_t type, const std::string &path, const std::string &output = {})
    {
        job = VTLGetNewHandle(VTL_NEW_JOB);
        VTLSetInteger(job, VTL_JI_JOB_TYPE, type);
        VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(path).c_str());
        // Without an output name the job is marked as a file job and the page itself is rewritten.
        // With one, source kind 1 and the write flag send the result to the second file.
        if (output.empty()) {
            VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_FILE_JOB, 1);
        } else {
            VTLSetInteger(job, VTL_JI_SOURCE_KIND, 1);
            VTLSetStringW(job, VTL_JS_OUTPUT_FILE, fromUtf8(output).c_str());
            VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_WRITE_OUTPUT, 1);
        }
        return job;
    }
    // The run uses the same validator that options() edits, so an option set before this call
    // applies to the run.
    int32_t runJob() { return VTLRunJob(nullptr, validator(), job, 0); }
    // A run can return a valid result handle although its output never reached the disk, so tests
    // check this flag as well as the return value.
    bool notWritten(int32_t result) { return VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_OUTPUT_NOT_WRITTEN) == 1; }
    // The folder holds only these names: nothing was left behind.
    std::vector<std::string> names()
    {
        std::vector<std::string> list;
        for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
            list.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no fixed order, so the names are sorted before
        // they are compared with a fixed list.
        std::sort(list.begin(), list.end());
        return list;
    }

    TempDir dir;
};

TEST_F(ToolOutputFileTest, ReplacesTheFileKeepingTheOldOneAsBackup)
{
    const std::string page = dir.file("index.html");
    // Both passes start with a page and an older backup. With keep on, the backup ends up holding
    // the page's previous bytes instead of "older"; with keep off, even the older backup is gone.
    for (const bool keep : {true, false}) {
        write(page, "<P>new</P>\n");
        write(page + ".bak", "older");
        ::chmod(page.c_str(), 0640);
        // The two words differ in the lowest bit alone, so the backup is the one option that
        // changes between the passes.
        setOptionWord(options(), VTL_VF_TOOLS_WORD, keep ? 0x7FFFu : 0x7FFEu);
        // The comma operator finishes fileJob before runJob starts, so the job handle is set when
        // the run reads it.
        const int32_t result = (fileJob(1, page), runJob());
        ASSERT_GE(result, 0);
        EXPECT_FALSE(notWritten(result));
        EXPECT_EQ(contentOf(page), "<p>new</p>\n");
        if (keep) {
            EXPECT_EQ(contentOf(page + ".bak"), "<P>new</P>\n");
            EXPECT_EQ(names(), (std::vector<std::string>{"index.html", "index.html.bak"}));
        } else {
            EXPECT_EQ(names(), std::vector<std::string>{"index.html"});
        }
        struct stat info;
        ASSERT_EQ(::stat(page.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0640u) << "the new file keeps the old one's permissions";
    }
}

TEST_F(ToolOutputFileTest, TheBackupIsTheOldFileAndTheNewOneKeepsItsOwners)
{
    const std::string page = dir.file("index.html");
    write(page, "<P>new</P>\n");
    ::chmod(page.c_str(), 0640);
    // Owners another user would have; only root may give them.
    const bool root = ::geteuid() == 0;
    // As root the test picks ids unlike its own, so a new file that merely took the process's ids
    // would fail below. Another user can set just its own ids, which chown allows.
    const uid_t owner = root ? 1234 : ::geteuid();
    const gid_t group = root ? 4321 : ::getegid();
    ASSERT_EQ(::chown(page.c_str(), owner, group), 0);
    struct stat old;
    // Taken after chmod and chown, so this is the state of the page just before the job replaces
    // it.
    ASSERT_EQ(::stat(page.c_str(), &old), 0);
    setOptionWord(options(), VTL_VF_TOOLS_WORD, 0x7FFF);
    const int32_t result = (fileJob(1, page), runJob());
    ASSERT_GE(result, 0);
    EXPECT_FALSE(notWritten(result));
    EXPECT_EQ(contentOf(page), "<p>new</p>\n");
    // The old file under a second name, made before the new one took the first in one rename.
    struct stat backup, now;
    ASSERT_EQ(::stat((page + ".bak").c_str(), &backup), 0);
    // An equal inode number proves that the backup is the old file itself and not a copy of its
    // bytes.
    EXPECT_EQ(backup.st_ino, old.st_ino);
    EXPECT_EQ(contentOf(page + ".bak"), "<P>new</P>\n");
    ASSERT_EQ(::stat(page.c_str(), &now), 0);
    // The backup still holds the old inode, so the system cannot have given that number to the new
    // file.
    EXPECT_NE(now.st_ino, old.st_ino);
    EXPECT_EQ(now.st_uid, owner);
    EXPECT_EQ(now.st_gid, group);
    // The wider mask also covers the set-id and sticky bits, which must stay clear.
    EXPECT_EQ(now.st_mode & 07777, 0640u);
}

TEST_F(ToolOutputFileTest, ANewOutputFileIsWrittenAndAnUnchangedDocumentIsNot)
{
    const std::string page = dir.file("a.html"), out = dir.file("new.html");
    write(page, "<P>x\n");
    ASSERT_GE((fileJob(1, page, out), runJob()), 0);
    EXPECT_EQ(contentOf(out), "<p>x\n");
    // The page was read but not replaced, and the output file did not exist before, so there is no
    // backup of either.
    EXPECT_EQ(names(), (std::vector<std::string>{"a.html", "new.html"}));

    // The tags are in lower case already, so job type 1 has nothing to change. The missing
    // a.html.bak in the list below shows that the in-place write was skipped altogether.
    write(page, "<p>x\n");
    const int32_t result = (fileJob(1, page), runJob());
    EXPECT_TRUE(unchanged(result));
    EXPECT_EQ(contentOf(page), "<p>x\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.html", "new.html"}));
}

TEST_F(ToolOutputFileTest, LineEnds)
{
    const std::string text = dir.file("t.txt"), out = dir.file("out.txt");
    write(text, "a\nb\nc\n");
    // The convert option gives CR LF for 1, CR for 2 and LF for 3. A line ending set on the job
    // wins over it: in the fourth case the option asks for CR, but the job's 2 gives LF.
    const struct {
        int32_t convertType;
        int32_t lineEnding; // 0: the one the job type gives
        const char *bytes;
    } cases[] = {{2, 0, "a\rb\rc\r"},
                 {3, 0, "a\nb\nc\n"},
                 {1, 0, "a\r\nb\r\nc\r\n"},
                 {2, 2, "a\nb\nc\n"},
                 {3, 1, "a\r\nb\r\nc\r\n"}};
    for (const auto &c : cases) {
        options().tools.convertToolFileType = c.convertType;
        fileJob(5, text, out);
        // A zero is not passed on, so the new job keeps its default and the convert option
        // decides.
        if (c.lineEnding)
            VTLSetInteger(job, VTL_JI_LINE_ENDING, c.lineEnding);
        ASSERT_GE(runJob(), 0);
        EXPECT_EQ(contentOf(out), c.bytes);
    }
    write(text, "");
    // The output still holds three lines from the last case, so an empty result shows that it was
    // rewritten and that no line end was added to an empty document.
    ASSERT_GE((fileJob(5, text, out), runJob()), 0);
    EXPECT_EQ(contentOf(out), "");
}

// Without line ends chosen, a tool's output keeps those of the document (its first); a document
// without any gets Unix line ends.
TEST_F(ToolOutputFileTest, TheOutputKeepsTheDocumentsLineEnds)
{
    const std::string page = dir.file("p.html"), out = dir.file("out.html");
    // Every line written gets an end, the last one too: "<P>a\n<P>b" comes out with a closing
    // "\n". In the last case the first end is CR LF, so the second line changes from LF to CR LF.
    const struct {
        const char *in, *out;
    } cases[] = {{"<P>a\r\n<P>b\r\n", "<p>a\r\n<p>b\r\n"},
                 {"<P>a\r<P>b\r", "<p>a\r<p>b\r"},
                 {"<P>a\n<P>b", "<p>a\n<p>b\n"},
                 {"<P>a", "<p>a\n"},
                 {"<P>a\r\n<P>b\n", "<p>a\r\n<p>b\r\n"}};
    for (const auto &c : cases) {
        write(page, c.in);
        ASSERT_GE((fileJob(1, page, out), runJob()), 0);
        EXPECT_EQ(contentOf(out), c.out) << c.in;
    }
}

TEST_F(ToolOutputFileTest, TheOutputKeepsTheDocumentsEncoding)
{
    const std::string page = dir.file("p.html"), out = dir.file("out.html");
    // The cases are UTF-8 without a byte order mark, UTF-8 with one, and UTF-16 little endian with
    // one. The last gives its length, 14 bytes, because a string built from the bare literal would
    // stop at the first zero byte.
    const struct {
        int32_t type;
        std::string in, out;
    } cases[] = {
        {1, "<P>\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD</P>\n", "<p>\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD</p>\n"},
        {11, "\xEF\xBB\xBF<p title=\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD>\n",
         "\xEF\xBB\xBF<p title=\"\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\">\n"},
        {1, std::string("\xFF\xFE<\0P\0>\0\xAC\x20\r\0\n\0", 14), std::string("\xFF\xFE<\0p\0>\0\xAC\x20\r\0\n\0", 14)},
    };
    for (const auto &c : cases) {
        write(page, c.in);
        fileJob(c.type, page, out);
        // The first input has no byte order mark to show its encoding. The flag is set for the
        // other two as well, and the UTF-16 page still comes out as UTF-16.
        VTLSetFlag(job, VTL_JF_FLAGS3, VTL_JOB_DEFAULT_UTF8, 1);
        ASSERT_GE(runJob(), 0);
        EXPECT_EQ(contentOf(out), c.out);
    }
}

TEST_F(ToolOutputFileTest, AFolderThatIsMissingStopsTheWrite)
{
    const std::string page = dir.file("a.html");
    write(page, "<P>\n");
    // The missing folder is not created for the caller. The run still returns its result handle,
    // and the failure shows in the flag and in one notice.
    const int32_t result = (fileJob(1, page, dir.file("missing/out.html")), runJob());
    ASSERT_GE(result, 0);
    EXPECT_TRUE(notWritten(result));
    const auto shown = notices.notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(u8(shown[0].caption), "Vantrel: Error Opening Output File");
    EXPECT_EQ(u8(shown[0].text), "Can't open output file.\n\nThere was an error opening the output file \"" +
                                     dir.file("missing/out.html") +
                                     "\".\n\nVantrel cannot continue with this operation.\n\nCheck the write "
                                     "permissions and that the required folder(s) exist.");
}

TEST_F(ToolOutputFileTest, ABackupThatCannotBeDeletedStopsTheWrite)
{
    const std::string page = dir.file("a.html");
    write(page, "<P>\n");
    // A folder that is not empty cannot be removed by a plain delete, which makes the old backup
    // impossible to clear away.
    std::filesystem::create_directories(page + ".bak/x");
    const int32_t result = (fileJob(1, page), runJob());
    EXPECT_TRUE(notWritten(result));
    // The job stops before it touches the page, so the page keeps its upper-case tag.
    EXPECT_EQ(contentOf(page), "<P>\n");
    EXPECT_EQ(names(), (std::vector<std::string>{"a.html", "a.html.bak"}));
    const auto shown = notices.notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(u8(shown[0].caption), "Vantrel: Error Deleting File");
    EXPECT_EQ(u8(shown[0].text),
              "Can't delete file.\n\nAn error occurred while attempting to delete the backup file \"" + page +
                  ".bak\". Vantrel cannot continue with this operation.");
}

TEST_F(ToolOutputFileTest, AFailedWriteLeavesTheFilesAsTheyWere)
{
    const std::string page = dir.file("a.html");
    write(page, "old\n");
    write(page + ".bak", "older");
    // Text in a code page that cannot be written.
    job = newTextJob(1, {u"<P>"});
    VTLSetInteger(job, VTL_JI_CODE_PAGE, 12345);
    // The job's text comes from memory, so the page is purely the target here, and it already has
    // both content and a backup to lose.
    VTLSetStringW(job, VTL_JS_OUTPUT_FILE, fromUtf8(page).c_str());
    VTLSetFlag(job, VTL_JF_FLAGS, VTL_JOB_WRITE_OUTPUT, 1);
    const int32_t result = runJob();
    ASSERT_GE(result, 0);
    EXPECT_TRUE(notWritten(result));
    EXPECT_EQ(contentOf(page), "old\n");
    // The older backup survives, so a write that fails must not have cleared it away first.
    EXPECT_EQ(contentOf(page + ".bak"), "older");
    // No partly written file stays behind under another name.
    EXPECT_EQ(names(), (std::vector<std::string>{"a.html", "a.html.bak"}));
}

TEST_F(ToolOutputFileTest, ArgumentsAndNamesThatCannotBeWritten)
{
    EXPECT_EQ(writeToolOutput(nullptr, 1), -3);
    JobArgsClass record;
    EXPECT_EQ(writeToolOutput(&record, 1), -4);

    // The record now has its handles, but the job has no output name yet, so both modes fail on an
    // empty name.
    record = jobArgsForHandles(validator(), newTextJob(1, {u"x"}), VTLGetNewHandle(VTL_NEW_RESULT), nullptr);
    EXPECT_EQ(writeToolOutput(&record, 1), -1);
    EXPECT_EQ(writeToolOutput(&record, 2), -5);
    const auto shown = notices.notices();
    // The four calls so far gave two notices: the null and the empty record are refused with a
    // code alone.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(u8(shown[0].caption), "Vantrel: Error Renaming File");
    EXPECT_EQ(u8(shown[0].text), "Can't rename file.\n\nThere was an error trying to rename the file \"\". Vantrel "
                                 "cannot continue with this operation.");
    EXPECT_EQ(u8(shown[1].caption), "Vantrel: Error Opening Output File");

    // Mode 2 sets nothing aside; a folder is no file to replace.
    const std::string out = dir.file("out.txt");
    write(out, "old");
    setOutputFileName(*record.job, fromUtf8(out).c_str());
    EXPECT_EQ(writeToolOutput(&record, 2), 0);
    // The job was never run, so its result has no lines and the old content gives way to an empty
    // file.
    EXPECT_EQ(contentOf(out), "");
    EXPECT_EQ(names(), std::vector<std::string>{"out.txt"});
    setOutputFileName(*record.job, fromUtf8(dir.path().string()).c_str());
    EXPECT_EQ(writeToolOutput(&record, 1), -1);
}

} // namespace
} // namespace vtl::test
