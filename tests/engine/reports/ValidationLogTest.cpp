// The entry a validation appends to the validation log.
#include "engine/EngineTestUtil.h"

#include "core/Utf.h"
#include "engine/base/MsgPost.h"
#include "platform/forms/Notifier.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vtl::test {
namespace {

using namespace postbits;

class ValidationLogTest : public EngineTest {
protected:
    ValEngineClass &start(uint32_t logFlags, const std::string &logFile)
    {
        const int32_t job = newJob({.lines = {u"<p>one</p>", u"<p>two</p>"}});
        ValEngineClass &e = prepare(job);
        setEngineOption(e, 1001, 0x2 | 0x8 | 0x400 | 0x1000000, true);
        setEngineOption(e, 1006, 0xF, false);
        setEngineOption(e, 1006, logFlags, true);
        setEngineOptionText(e, 7008, fromUtf8(logFile).c_str());
        return e;
    }

    static void post(ValEngineClass &e, uint32_t type, const char16_t *text, int32_t line)
    {
        const LocationRecord where(1, line, 2);
        e.postMessage(&e.programError, kCondition, -1, type, {}, StrStoreW(text), &where);
    }

    static std::string read(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDir dir;
};

TEST_F(ValidationLogTest, NothingWithoutLogging)
{
    ValEngineClass &e = start(0x3, dir.file("log.txt"));
    EXPECT_TRUE(e.reports.appendLogEntry());
    EXPECT_FALSE(std::filesystem::exists(dir.file("log.txt")));
}

TEST_F(ValidationLogTest, EntryHeaderAndCounts)
{
    const std::string path = dir.file("log.txt");
    ValEngineClass &clean = start(0x8 | 0x3, path);
    EXPECT_TRUE(clean.reports.appendLogEntry());
    const std::string first = read(path);
    EXPECT_EQ(first.rfind("\n" + std::string(50, '-') + "\nVal Date: ", 0), 0u) << first;
    EXPECT_EQ(first.find("*** This document contains errors and/or warnings. ***"), std::string::npos);
    EXPECT_NE(first.find("\nVal Time: "), std::string::npos);
    EXPECT_NE(first.find("\nDocument: \n"), std::string::npos) << first;
    EXPECT_EQ(first.find("Doc Date: "), std::string::npos); // a document given as text
    EXPECT_EQ(first.find("  Output: "), std::string::npos);
    EXPECT_NE(first.find("\n   Lines: 2\n  Errors: 0\nWarnings: 0\nComments: 0\nMessages: 0\n"), std::string::npos)
        << first;

    // A second entry is appended after the first.
    ValEngineClass &faulty = start(0x8 | 0x1, path);
    post(faulty, findingtype::kError, u"Broken tag.", 2);
    post(faulty, findingtype::kWarning, u"Odd tag.", 1);
    post(faulty, findingtype::kComment, u"A note.", 1);
    EXPECT_TRUE(faulty.reports.appendLogEntry());
    const std::string both = read(path);
    ASSERT_EQ(both.rfind(first, 0), 0u);
    const std::string second = both.substr(first.size());
    EXPECT_NE(second.find("*** This document contains errors and/or warnings. ***\n\nVal Date: "), std::string::npos)
        << second;
    EXPECT_NE(second.find("  Errors: 1\nWarnings: 1\nComments: 1\n"), std::string::npos) << second;
    // Only errors are logged; warnings are counted but not listed, comments never.
    EXPECT_NE(second.find("Broken tag."), std::string::npos);
    EXPECT_EQ(second.find("Odd tag."), std::string::npos);
    EXPECT_EQ(second.find("A note."), std::string::npos);
    EXPECT_EQ(second.find("   2: <p>two</p>"), std::string::npos);
}

TEST_F(ValidationLogTest, SourceLinesBeforeLoggedMessages)
{
    const std::string path = dir.file("log.txt");
    ValEngineClass &e = start(0x8 | 0x1 | 0x2 | 0x4, path);
    post(e, findingtype::kError, u"First.", 2);
    post(e, findingtype::kWarning, u"Second.", 2);
    post(e, findingtype::kError, u"Third.", 1);
    EXPECT_TRUE(e.reports.appendLogEntry());
    const std::string log = read(path);
    for (const char *text : {"First.", "Second.", "Third."})
        EXPECT_NE(log.find(text), std::string::npos) << text;
    // One source line for each change of line.
    size_t n = 0;
    for (size_t at = log.find("   2: <p>two</p>"); at != std::string::npos; at = log.find("   2: <p>two</p>", at + 1))
        ++n;
    EXPECT_EQ(n, 1u) << log;
    EXPECT_NE(log.find("   1: <p>one</p>"), std::string::npos) << log;
}

TEST_F(ValidationLogTest, UnwritableLogFileIsReportedOnce)
{
    NoticeCapture notices;
    ValEngineClass &e = start(0x8 | 0x1, dir.file("missing/folder/log.txt"));
    EXPECT_FALSE(e.reports.appendLogEntry());
    int shown = 0;
    for (const Notice &n : notices.notices()) {
        if (u8(n.caption) != "Vantrel: Error Opening Log File")
            continue;
        ++shown;
        const std::string text = u8(n.text);
        const std::string expected =
            "An error occurred while attempting to write to the log file. The log entries will not be written.";
        EXPECT_EQ(text.substr(text.size() - std::min(text.size(), expected.size())), expected);
        EXPECT_TRUE(n.type & MB_ICONERROR);
    }
    EXPECT_EQ(shown, 1);
}

// An entry is appended to the log file itself, never through a link in its place: the file
// the link points at keeps its content, and the entry is not written (with the notice).
TEST_F(ValidationLogTest, AnEntryIsNeverAppendedThroughALink)
{
    NoticeCapture notices;
    const std::string victim = dir.file("victim.txt");
    std::ofstream(victim) << "victim";
    std::filesystem::create_symlink(victim, dir.file("log.txt"));
    ValEngineClass &e = start(0x8 | 0x1, dir.file("log.txt"));
    EXPECT_FALSE(e.reports.appendLogEntry());
    EXPECT_EQ(read(victim), "victim");
    EXPECT_FALSE(notices.notices().empty());
}

} // namespace
} // namespace vtl::test
