#include "platform/files/DocumentOpener.h"
#include "platform/forms/OsUtil.h"

#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "platform/forms/Notifier.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace vtl {
namespace {

using test::readFile;
using test::u8;
using test::writeFile;
namespace fs = std::filesystem;

std::u16string wide(const std::string &path)
{
    return fromUtf8(path);
}

TEST(OsUtil, BuildsTheArgumentVectorOfAProgram)
{
    // In these rows options 0 passes the arguments text as a single argument, spaces and all.
    // kArgumentList splits it and honours quotes, so -q "a b.html" gives two, and an empty text
    // gives none. kApplicationName keeps the text as one argument but drops it when empty.
    struct Case {
        const char16_t *program;
        const char16_t *arguments;
        uint32_t options;
        std::vector<std::u16string> argv;
    } const cases[] = {
        {u"/bin/tidy", u"", 0, {u"/bin/tidy", u""}}, // the empty argument is still passed
        {u"/bin/tidy", u"a b.html", 0, {u"/bin/tidy", u"a b.html"}},
        {u"/bin/tidy", u"-q  \"a b.html\"", startopt::kArgumentList, {u"/bin/tidy", u"-q", u"a b.html"}},
        {u"/opt/My App/x", u"", startopt::kArgumentList, {u"/opt/My App/x"}},
        {u" '/opt/My App/x' -v", u"f", 0, {u"/opt/My App/x", u"-v", u"f"}},
        {u"node --check", u"f.js", startopt::kProgramAsIs, {u"node", u"--check", u"f.js"}},
        {u"/bin/sh", u"", startopt::kApplicationName, {u"/bin/sh"}},
        {u"/opt/My App/x", u"-a -b", startopt::kApplicationName, {u"/opt/My App/x", u"-a -b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.program) + " / " + u8(c.arguments));
        EXPECT_EQ(programArguments(StrStoreW(c.arguments), StrStoreW(c.program), c.options), c.argv);
    }
    // A program text that names a file stays whole, spaces and all.
    test::TempDir dir;
    const std::string spaced = dir.file("my tool");
    // The file has to exist, since that is what keeps the name whole. With the same option "node
    // --check" was split at its space above.
    writeFile(spaced, "");
    EXPECT_EQ(programArguments(StrStoreW(u"x"), StrStoreW(wide(spaced)), startopt::kProgramAsIs),
              (std::vector<std::u16string>{wide(spaced), u"x"}));
}

TEST(OsUtil, StartsProgramsAndWaitsWhenAsked)
{
    test::TempDir dir;
    const std::string marker = dir.file("ran");
    NoticeCapture notices;
    // The single quotes keep the shell command together as the one argument after -c. The sleep
    // delays the marker, so finding it right after the call shows that startProgram waited.
    const StrStoreW arguments(wide("-c 'sleep 0.2; echo done > \"" + marker + "\"'"));
    EXPECT_EQ(startProgram(nullptr, 0, arguments, StrStoreW(u"/bin/sh"), startopt::kArgumentList | startopt::kWait), 1);
    EXPECT_EQ(readFile(marker), "done\n");
    EXPECT_EQ(startProgram(nullptr, 0, StrStoreW(u""), StrStoreW(u"/bin/true"), startopt::kPauseAfter), 1);
    EXPECT_TRUE(notices.notices().empty());

    // A program that cannot be started gives -1 and one notice, where the successful starts gave 1
    // and none.
    EXPECT_EQ(startProgram(nullptr, 0, StrStoreW(u""), StrStoreW(u"/nonexistent/app"), 0), -1);
    ASSERT_EQ(notices.notices().size(), 1u);
    const Notice n = notices.notices()[0];
    EXPECT_EQ(u8(n.text), "There was an error starting the application \"/nonexistent/app\".");
    EXPECT_EQ(u8(n.caption), "Error Starting Application");
    // The mask keeps the icon bits of the type, so the check does not depend on the buttons or
    // other flags.
    EXPECT_EQ(n.type & 0xF0, unsigned(MB_ICONERROR));
}

TEST(OsUtil, StartsAnApplicationOnOneFile)
{
    test::TempDir dir;
    const std::string program = dir.file("viewer");
    // Writes each argument followed by a bar to a file beside the script. "/tmp/a b.txt|" thus
    // proves one argument, where a split at the space would give "/tmp/a|b.txt|".
    writeFile(program, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.args\"\n");
    ::chmod(program.c_str(), 0755);
    const struct {
        const char16_t *file;
        const char *arguments;
    } cases[] = {{u"/tmp/a b.txt", "/tmp/a b.txt|"}, {u"-n.val", "./-n.val|"}};
    // A file name that begins with a dash is passed as ./-n.val, so the program cannot take it for
    // an option.
    for (const auto &c : cases) {
        // Clears the output of the previous case, which the loop below would otherwise accept as
        // the new one.
        std::filesystem::remove(program + ".args");
        EXPECT_EQ(startApplication(nullptr, 0, StrStoreW(c.file), StrStoreW(wide(program)), 1), 1);
        // Not waited for.
        std::string seen;
        // Looks again every 10 ms until the file has content, for about five seconds at the most,
        // as the program runs on its own after the call returns.
        for (int i = 0; i < 500 && (seen = readFile(program + ".args")).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(seen, c.arguments);
    }
}

TEST(OsUtil, OpensDocumentsWithTheOpener)
{
    std::vector<std::u16string> opened;
    // The opener stays set after this statement and refers to the local list, so it has to be
    // replaced before the test ends.
    setDocumentOpener([&](const OpenRequest &r) {
        opened.push_back(r.target);
        return OpenResult{true, 0, 0};
    });
    NoticeCapture notices;
    struct Case {
        const char16_t *path;
        uint32_t options;
        const char *opened;
    } const cases[] = {
        {u"  /tmp/a b.html\t", 0, "/tmp/a b.html"},
        {u"/tmp/a.html", 0x1, "file:///tmp/a.html"},
        {u"FILE:///tmp/a.html", 0x1, "FILE:///tmp/a.html"},
        {u"https://example.org/?q=$(x)", 0, "https://example.org/?q=$(x)"},
        {u"--help", 0, "./--help"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.path));
        opened.clear();
        EXPECT_TRUE(openDocument(nullptr, c.path, c.options));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(u8(opened[0]), c.opened);
    }
    opened.clear();
    // Empty and null paths fail before the opener is asked, and without a notice to the user.
    EXPECT_FALSE(openDocument(nullptr, u"", 0x1));
    EXPECT_FALSE(openDocument(nullptr, nullptr, 0));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(notices.notices().empty());

    setDocumentOpener([](const OpenRequest &) { return OpenResult{false, 1, 0}; });
    // The message quotes the path as the caller gave it, with the leading blank that is trimmed
    // for opening.
    EXPECT_FALSE(openDocument(nullptr, u" x.html", 0));
    setDocumentOpener(nullptr);
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].text),
              "The operating system was unable to open the document \" x.html\". If this document is a URL or HTML "
              "document, then you may need an installed web browser and/or an active Internet connection to view "
              "it. Otherwise, you may need to tell Windows to associate a program with the file extension of the "
              "document.");
    EXPECT_EQ(u8(notices.notices()[0].caption), "Error: Could Not Open Document");
}

TEST(OsUtil, CopiesFilesWithBackups)
{
    // Option 0x4 leaves an existing target alone and gives 2. Option 0x1 moves the old content to
    // the backup, replacing an older backup. With 0x3 an existing backup stops the copy with 1,
    // and target and backup keep what they had.
    struct Case {
        bool targetExists;
        bool backupExists;
        uint32_t options;
        int result;
        const char *target;
        const char *backup; // "" for no backup file
    } const cases[] = {
        {true, false, 0, 0, "new", ""},       {false, false, 0, 0, "new", ""},
        {true, false, 0x4, 2, "old", ""},     {false, false, 0x4, 0, "new", ""},
        {true, false, 0x1, 0, "new", "old"},  {true, true, 0x1, 0, "new", "old"},
        {true, true, 0x3, 1, "old", "older"}, {true, false, 0x3, 0, "new", "old"},
        {false, false, 0x1, 0, "new", ""}, // nothing to back up
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.targetExists) + std::to_string(c.backupExists) + " / " +
                     std::to_string(c.options));
        test::TempDir dir;
        const std::string source = dir.file("source.cfg");
        const std::string target = dir.file("target.cfg");
        writeFile(source, "new");
        // An unusual mode for a new file, so the check further down can tell a copied mode from
        // the default one.
        chmod(source.c_str(), 0600);
        if (c.targetExists)
            writeFile(target, "old");
        if (c.backupExists)
            writeFile(target + ".bak", "older");
        EXPECT_EQ(copyFileWithBackup(wide(source).c_str(), wide(target).c_str(), c.options), c.result);
        EXPECT_EQ(readFile(target), c.target);
        EXPECT_EQ(fs::exists(target + ".bak") ? readFile(target + ".bak") : "", c.backup);
        EXPECT_EQ(readFile(source), "new");
        if (c.result == 0) {
            struct stat st;
            ASSERT_EQ(stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u); // the source's mode
        }
        size_t entries = 0;
        for ([[maybe_unused]] const auto &entry : fs::directory_iterator(dir.path()))
            ++entries;
        // Source and target make two entries and a backup the third; a further one would be a
        // working file that was not cleared away.
        EXPECT_EQ(entries, 2u + (fs::exists(target + ".bak") ? 1 : 0)) << "temporary files left";
    }

    test::TempDir dir;
    // A missing source, a target folder that does not exist and a null name all give -1, and a
    // failed copy leaves no target behind.
    EXPECT_EQ(copyFileWithBackup(wide(dir.file("missing")).c_str(), wide(dir.file("t")).c_str(), 0), -1);
    EXPECT_FALSE(fs::exists(dir.file("t")));
    writeFile(dir.file("s"), "x");
    EXPECT_EQ(copyFileWithBackup(wide(dir.file("s")).c_str(), wide(dir.file("no/such/dir/t")).c_str(), 0), -1);
    EXPECT_EQ(copyFileWithBackup(nullptr, wide(dir.file("t")).c_str(), 0), -1);
}

TEST(OsUtil, CopiesFromTheFirstFolderThatHasTheFile)
{
    test::TempDir dir;
    fs::create_directories(dir.path() / "dest");
    fs::create_directories(dir.path() / "one");
    fs::create_directories(dir.path() / "two");
    writeFile(dir.file("one/a.xml"), "one");
    writeFile(dir.file("two/a.xml"), "two");
    writeFile(dir.file("two/b.xml"), "two");
    const std::u16string dest = wide(dir.file("dest"));
    const StrStoreW one(wide(dir.file("one"))), two(wide(dir.file("two"))), none;

    // Both folders have a.xml and the first one wins. For b.xml the first folder has nothing, so
    // the second is used.
    copyFileFromFolders(u"a.xml", dest.c_str(), one, two, 0x4);
    EXPECT_EQ(readFile(dir.file("dest/a.xml")), "one");
    copyFileFromFolders(u"b.xml", dest.c_str(), one, two, 0x4);
    EXPECT_EQ(readFile(dir.file("dest/b.xml")), "two");
    writeFile(dir.file("one/b.xml"), "one");
    copyFileFromFolders(u"b.xml", dest.c_str(), one, two, 0x4); // never overwrites
    EXPECT_EQ(readFile(dir.file("dest/b.xml")), "two");
    // The empty folder name is passed over. With option 0 in place of 0x4 the existing b.xml is
    // now replaced, so "two" becomes "one".
    copyFileFromFolders(u"b.xml", dest.c_str(), none, one, 0);
    EXPECT_EQ(readFile(dir.file("dest/b.xml")), "one");
}

TEST(OsUtil, DeletesFilesRetryingWhileTheyCannotBeDeleted)
{
    test::TempDir dir;
    const std::string open = dir.file("open.tmp");
    std::ofstream holder(open);
    holder << "x";
    // The stream is still open here. On POSIX systems an open file can be unlinked, so the first
    // attempt succeeds.
    deleteFileWithRetries(wide(open).c_str());
    EXPECT_FALSE(fs::exists(open));

    // A directory cannot be unlinked; it turns into a plain file after 400 ms.
    const std::string busy = dir.file("busy.tmp");
    fs::create_directory(busy);
    // Makes the early attempts fail and a later one succeed. The time limits below check both that
    // the call kept trying past the change and that it stopped soon after, without using up its
    // attempts.
    std::thread change([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        fs::remove(busy);
        writeFile(busy, "x");
    });
    const auto start = std::chrono::steady_clock::now();
    deleteFileWithRetries(wide(busy).c_str());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The thread uses busy and dir by reference, so it has to finish before the name is used again
    // for the next part.
    change.join();
    EXPECT_FALSE(fs::exists(busy));
    EXPECT_GE(elapsed, std::chrono::milliseconds(400));
    EXPECT_LT(elapsed, std::chrono::milliseconds(1200));

    // Five attempts, then a last pause.
    fs::create_directory(busy);
    const auto giveUp = std::chrono::steady_clock::now();
    deleteFileWithRetries(wide(busy).c_str());
    EXPECT_GE(std::chrono::steady_clock::now() - giveUp, std::chrono::milliseconds(1250));
    EXPECT_TRUE(fs::is_directory(busy));

    // Nothing to delete means no pause: three such calls together must stay far below the time of
    // a failed deletion.
    const auto missing = std::chrono::steady_clock::now();
    deleteFileWithRetries(wide(dir.file("missing")).c_str());
    deleteFileWithRetries(u"");
    deleteFileWithRetries(nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - missing, std::chrono::milliseconds(200));
}

TEST(OsUtil, ReportsAFailedClose)
{
    NoticeCapture notices;
    // A null stream counts as closed, so callers need no check of their own.
    EXPECT_TRUE(closeFileReportingError(nullptr, nullptr));
    test::TempDir dir;
    EXPECT_TRUE(closeFileReportingError(nullptr, std::fopen(dir.file("f").c_str(), "w")));
    EXPECT_TRUE(notices.notices().empty());

    // On Linux each write to this device fails for lack of space. The text waits in the stream's
    // buffer, so the error first appears when closing flushes it, which is the case the function
    // has to report.
    std::FILE *full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::fputs("data that cannot be flushed", full);
    EXPECT_FALSE(closeFileReportingError(nullptr, full));
    ASSERT_EQ(notices.notices().size(), 1u);
    EXPECT_EQ(u8(notices.notices()[0].text), "There was an error closing the file.");
    EXPECT_EQ(u8(notices.notices()[0].caption), "Error");
    EXPECT_EQ(notices.notices()[0].type, unsigned(MB_ICONERROR));
}

TEST(OsUtil, CopiesTextIntoLimitedBuffers)
{
    const std::u16string thirty(30, u'x');
    const std::u16string twenty(20, u'y');
    char16_t buffer[21];
    // The size includes the terminator, so 21 holds 20 characters. Longer text is cut, still
    // terminated, and the result is false; exactly 20 fits and gives true.
    EXPECT_FALSE(copyTextLimited(buffer, thirty.c_str(), 21));
    EXPECT_EQ(std::u16string(buffer), thirty.substr(0, 20));
    EXPECT_TRUE(copyTextLimited(buffer, twenty.c_str(), 21));
    EXPECT_EQ(std::u16string(buffer), twenty);
    EXPECT_FALSE(copyTextLimited(buffer, std::u16string(21, u'z').c_str(), 21));
    EXPECT_EQ(std::u16string(buffer), std::u16string(20, u'z'));
    EXPECT_TRUE(copyTextLimited(buffer, nullptr, 21));
    EXPECT_EQ(buffer[0], 0);
    buffer[0] = u'k';
    // With size 0 there is no room even for the terminator, so the buffer is not touched and the
    // old 'k' remains.
    EXPECT_FALSE(copyTextLimited(buffer, u"abc", 0));
    EXPECT_EQ(buffer[0], u'k');
}

TEST(OsUtil, SmallAnswers)
{
    EXPECT_EQ(u8(yesNoText(true)), "YES");
    EXPECT_EQ(u8(yesNoText(false)), "NO");
    EXPECT_EQ(u8(getOptionsMenuCaption(1)), "Options \u2BC6");
    EXPECT_EQ(getOptionsMenuCaption(2), nullptr);

    const char bytes[] = {'a', 'b', 0, 'c'};
    EXPECT_EQ(containsNulByte(bytes, 4), 1);
    // The length sets the range, not the zero byte: the NUL at index 2 lies outside the first two
    // bytes. A null pointer gives 0 whatever the length.
    EXPECT_EQ(containsNulByte(bytes, 2), 0);
    EXPECT_EQ(containsNulByte(nullptr, 4), 0);

    // The answer depends on state kept between calls, so this line holds only while nothing else
    // in the same process has called the function earlier.
    EXPECT_FALSE(wasCalledBefore());
    EXPECT_TRUE(wasCalledBefore());
    EXPECT_TRUE(wasCalledBefore());

    // libcurl, loaded when first asked, is built with TLS; the path is not touched to find out.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    EXPECT_TRUE(isOpenSslAvailable());
    // Asked again because the first call does the loading; the later answer has to agree with it.
    EXPECT_TRUE(isOpenSslAvailable());
    EXPECT_EQ(std::getenv("PATH") ? std::getenv("PATH") : "", path);
}

} // namespace
} // namespace vtl
