// The bounds on a configuration's programs as a user meets them: the shipped configuration built
// again with a line added to its programs, and `vantrel check --config` of a page of many texts.
// Each line would once have held the check for minutes or taken the machine's memory.
#include "TestPaths.h"
#include "platform/process/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

struct CheckRun {
    std::string out;
    std::chrono::steady_clock::duration took{};
};

size_t countOf(const std::string &text, const std::string &part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class ProgramBoundsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ofstream page(dir.file("page.html"), std::ios::binary);
        page << "<!DOCTYPE html>\n<html lang=\"en\"><head><title>Texts</title></head><body>\n";
        for (int i = 0; i < 400; ++i)
            page << "<p>text " << i << "</p>\n";
        page << "<img src=\"a.png\">\n</body></html>\n";
        // Every error is reported, however many the programs make.
        std::ofstream(dir.file("limits.veo"), std::ios::binary)
            << "<vtlvalengineoptionsexport><validator maximumerrors=\"100000000\"/></vtlvalengineoptionsexport>\n";
    }

    // The shipped configuration with lines added at the end of some of its program files.
    std::string configurationWith(const std::vector<std::pair<std::string, std::string>> &lines)
    {
        namespace fs = std::filesystem;
        const fs::path source = dir.file("source");
        fs::remove_all(source);
        fs::copy(VANTREL_SOURCE_DIR "/data/config", source, fs::copy_options::recursive);
        for (const auto &[program, line] : lines)
            std::ofstream(source / "programs" / program, std::ios::binary | std::ios::app) << "\n" << line << "\n";
        const std::string built = dir.file("bounds.cfg");
        ProcessOptions options;
        options.timeoutMs = 60000;
        const ProcessResult made =
            runProcess({VANTREL_BINARY_DIR "/bin/vantrel-mkconfig", source.string(), built}, options);
        EXPECT_TRUE(made.exited && made.exitCode == 0);
        return built;
    }

    CheckRun check(const std::string &configuration)
    {
        const std::string out = dir.file("stdout");
        ProcessOptions options;
        options.timeoutMs = 120000;
        const auto start = std::chrono::steady_clock::now();
        runProcess({"env", "VANTREL_HOME=" + dir.file("home"), "LANG=en_US.UTF-8", "sh", "-c",
                    "exec \"$@\" </dev/null >\"$0\" 2>&1", out, VANTREL_BINARY_DIR "/bin/vantrel", "check", "--options",
                    dir.file("limits.veo"), "--config", configuration, dir.file("page.html")},
                   options);
        CheckRun run;
        run.took = std::chrono::steady_clock::now() - start;
        std::ifstream file(out, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        run.out = text.str();
        return run;
    }

    TempDir dir;
};

constexpr const char *kDocumentTime = "2026121941: the configuration's programs ran for ";
constexpr const char *kRunTime = "2026121314: loop stopped after running for 50 ms";
constexpr const char *kTooLong = "2026121940: a value would hold more than 16 MiB of text";
// A finding of the engine after the texts: the rest of the document is still checked.
constexpr const char *kMissingAlt = "The \"img\" tag is missing the required attribute \"alt\".";

// Each text's run stays under the run's bound; together they would have held the check 12 s.
TEST_F(ProgramBoundsCli, RunsUnderTheBoundShareTheDocumentsTime)
{
    const CheckRun run = check(configurationWith({{"text.zava", "sleep(30);"}}));
    EXPECT_EQ(countOf(run.out, kDocumentTime), 1u) << run.out;
    EXPECT_EQ(countOf(run.out, "2026121314"), 0u) << run.out;
    EXPECT_NE(run.out.find(kMissingAlt), std::string::npos) << run.out;
    EXPECT_LT(run.took, std::chrono::seconds(8));
}

// A line that doubles a string at every text: it stops at the cap, and each run after that says
// so (until the document's time is spent on copying the capped text); the check ends as usual.
TEST_F(ProgramBoundsCli, AStringThatDoublesStopsAtTheCap)
{
    const CheckRun run = check(configurationWith({{"start-validation.zava", "$grow = 'xxxxxxxxxxxxxxxx';"},
                                                  {"text.zava", "$grow = $grow + $grow;"}}));
    EXPECT_GT(countOf(run.out, kTooLong), 10u) << run.out.substr(0, 4000);
    EXPECT_LE(countOf(run.out, kDocumentTime), 1u);
    EXPECT_NE(run.out.find(kMissingAlt), std::string::npos);
    EXPECT_LT(run.took, std::chrono::seconds(10));
}

// A text's run of few steps that each copy 8 MiB: each run stops at 50 ms, and the document's time
// ends them all; once the run went on unbounded, 400 times over.
TEST_F(ProgramBoundsCli, AShortRunOfLongStepsIsTimed)
{
    const CheckRun run =
        check(configurationWith({{"start-validation.zava", "$big = 'X'; for ($i = 0; $i < 22; $i++) { $big += $big; }"},
                                 {"text.zava", "for ($i = 0; $i < 100; $i++) { $low = toLower($big); }"}}));
    EXPECT_GT(countOf(run.out, kRunTime), 0u) << run.out.substr(0, 4000);
    EXPECT_EQ(countOf(run.out, kDocumentTime), 1u) << run.out.substr(0, 4000);
    EXPECT_NE(run.out.find(kMissingAlt), std::string::npos);
    EXPECT_LT(run.took, std::chrono::seconds(10));
}

} // namespace
} // namespace vtl::test
