// The vantrel host and the user's own files: a check runs with a settings folder that cannot be
// written, whether it was used before or is empty.
#include "platform/process/ProcessRunner.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

struct Ran {
    int status = -1;
    std::string out, err;
};

class UserFilesCliTest : public ::testing::Test {
protected:
    // Runs the command with VANTREL_HOME set, no input, and its output kept.
    Ran run(const std::vector<std::string> &command, const std::string &home)
    {
        const std::string out = dir.file("stdout"), err = dir.file("stderr");
        std::vector<std::string> argv{
            "env", "VANTREL_HOME=" + home, "sh", "-c", "exec 2>\"$1\"; shift; exec \"$@\" </dev/null >\"$0\"", out,
            err};
        argv.insert(argv.end(), command.begin(), command.end());
        ProcessOptions options;
        options.timeoutMs = 120000;
        const ProcessResult ended = runProcess(argv, options);
        return {ended.exited ? ended.exitCode : 128 + ended.signal, readFile(out), readFile(err)};
    }

    // The command line that runs args with home read-only. Permissions hold the program back
    // unless it runs as the super-user, who is given a read-only mount of the home instead.
    // False when neither can be had here.
    bool readOnly(const std::string &home, std::vector<std::string> &args)
    {
        if (::geteuid() != 0) {
            ::chmod((home + "/data").c_str(), 0555);
            return ::chmod(home.c_str(), 0555) == 0;
        }
        static const std::string script =
            "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" \"$0\" && exec \"$@\"";
        std::vector<std::string> wrapped{"unshare", "-m", "sh", "-c", script, home};
        // The mount must work and then refuse a new file.
        std::vector<std::string> probe = wrapped;
        probe.insert(probe.end(), {"sh", "-c", "! touch \"$0/probe\" 2>/dev/null", home});
        if (run(probe, home).status != 0 || std::filesystem::exists(home + "/probe"))
            return false;
        wrapped.insert(wrapped.end(), args.begin(), args.end());
        args = std::move(wrapped);
        return true;
    }

    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    void TearDown() override
    {
        // The folders are removed with the test's folder.
        for (const auto &entry : std::filesystem::recursive_directory_iterator(dir.path()))
            if (entry.is_directory())
                ::chmod(entry.path().c_str(), 0755);
        ::chmod(dir.path().c_str(), 0700);
    }

    TempDir dir;
    const std::string program = VANTREL_BINARY_DIR "/bin/vantrel";
};

TEST_F(UserFilesCliTest, ACheckRunsWithAHomeThatCannotBeWritten)
{
    const std::string file = write("list.json", "[1,2,]\n");
    const std::string used = dir.file("used"), empty = dir.file("empty");
    std::filesystem::create_directories(empty);
    ASSERT_EQ(run({program, "check", file}, used).status, 1);
    const std::string settings = readFile(used + "/registry.xml");
    ASSERT_FALSE(settings.empty());

    for (const std::string &home : {used, empty}) {
        std::vector<std::string> args{program, "check", file};
        if (!readOnly(home, args))
            GTEST_SKIP() << "no read-only folder can be made here";
        const Ran checked = run(args, home);
        EXPECT_EQ(checked.status, 1) << home << "\n" << checked.err;
        EXPECT_NE(checked.out.find(file + ":1:6: error: "), std::string::npos) << home << "\n" << checked.out;
        EXPECT_EQ(checked.err.find("could not be loaded"), std::string::npos) << home << "\n" << checked.err;
    }
    EXPECT_EQ(readFile(used + "/registry.xml"), settings);
    EXPECT_TRUE(std::filesystem::is_empty(empty));
}

TEST_F(UserFilesCliTest, ADamagedCopyOfTheShippedConfigurationGivesWayToTheShippedOne)
{
    const std::string file = write("list.json", "[1,2,]\n");
    const std::string home = dir.file("home");
    ASSERT_EQ(run({program, "check", file}, home).status, 1);
    const std::string copy = home + "/data/qorvelV200.cfg";
    ASSERT_TRUE(std::filesystem::exists(copy));
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << "not a configuration";

    for (int run_ = 0; run_ < 2; ++run_) {
        const Ran checked = run({program, "check", file}, home);
        EXPECT_EQ(checked.status, 1) << checked.err;
        EXPECT_NE(checked.out.find(file + ":1:6: error: "), std::string::npos) << checked.out;
        EXPECT_NE(checked.err.find("could not be loaded, so the shipped configuration"), std::string::npos)
            << checked.err;
    }
    // The user's damaged file is theirs to replace.
    EXPECT_EQ(readFile(copy), "not a configuration");
}

} // namespace
} // namespace vtl::test
