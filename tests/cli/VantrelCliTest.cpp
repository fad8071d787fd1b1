// The vantrel host, run as a program: findings, summaries, output forms, exit status and the
// handling of bad arguments and unreadable files.
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace vtl::test {
namespace {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class VantrelCliTest : public ::testing::Test {
protected:
    // Runs the built program in a home of its own, with the given standard input.
    CliRun vantrel(const std::vector<std::string> &args, const std::string &input = {})
    {
        const std::string in = dir.file("stdin"), out = dir.file("stdout"), err = dir.file("stderr");
        std::ofstream(in, std::ios::binary) << input;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<std::string> env;
        for (char **e = environ; *e; ++e)
            if (std::string_view(*e).substr(0, 13) != "VANTREL_HOME=")
                env.emplace_back(*e);
        env.push_back("VANTREL_HOME=" + dir.file("home"));
        std::vector<char *> envp;
        for (std::string &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (std::string &a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = -1;
        CliRun run;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
            int wstatus = 0;
            waitpid(pid, &wstatus, 0);
            run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        }
        posix_spawn_file_actions_destroy(&actions);
        run.out = readAll(out);
        run.err = readAll(err);
        return run;
    }

    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    static int countLines(const std::string &text, const std::string &part)
    {
        int n = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            n += line.find(part) != std::string::npos;
        return n;
    }

    TempDir dir;
    const std::string program = VANTREL_BINARY_DIR "/bin/vantrel";
};

TEST_F(VantrelCliTest, JsonFindingsAsLines)
{
    const std::string file = write("list.json", "[1,2,]\n");
    const CliRun run = vantrel({"check", file});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find(file +
                           ":1:6: error: Expected another value here. Check for an extra comma or a missing value. "
                           "[2014072104]\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(file + ": 1 error, 0 warnings, "), std::string::npos) << run.out;

    const CliRun dup = vantrel({"check", write("dup.json", "{\"a\":1,\"a\":2}")});
    EXPECT_EQ(dup.status, 1);
    EXPECT_NE(dup.out.find(":1:11: error: Duplicate key \"a\" found. [2016120100]"), std::string::npos) << dup.out;

    const CliRun fine = vantrel({"check", write("fine.json", "{\"a\": [true, null]}\n")});
    EXPECT_EQ(fine.status, 0) << fine.out << fine.err;
    EXPECT_EQ(countLines(fine.out, "error:"), 0) << fine.out;
    EXPECT_NE(fine.out.find(": 0 errors, 0 warnings, "), std::string::npos) << fine.out;
}

TEST_F(VantrelCliTest, StandardInputWithForcedType)
{
    const CliRun run = vantrel({"check", "--type", "json", "-"}, "01");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("<stdin>:1:2: error: Extra text after valid JSON found here. [2014072109]"), std::string::npos)
        << run.out;

    const CliRun deep = vantrel({"check", "--type=json", "-"}, std::string(100000, '['));
    EXPECT_EQ(deep.status, 1) << deep.err;
    EXPECT_NE(deep.out.find("<stdin>:1:513: error: "), std::string::npos) << deep.out;
}

TEST_F(VantrelCliTest, RobotsAndManifestFiles)
{
    const CliRun robots = vantrel({"check", write("robots.txt", "User-agent: *\nDisallow:\n")});
    EXPECT_EQ(robots.status, 1) << robots.err;
    EXPECT_EQ(countLines(robots.out, ":2:1: error: "), 2) << robots.out;
    EXPECT_NE(robots.out.find("must start with \"/\". [2015031913]"), std::string::npos) << robots.out;
    EXPECT_NE(robots.out.find("Missing value for \"Disallow\". [2015031908]"), std::string::npos) << robots.out;

    const std::string manifest = write("site.appcache", "CACHE MANIFESTX\nFOO:\na#b\n");
    const CliRun run = vantrel({"check", manifest});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(countLines(run.out, "[2014071002]"), 1) << run.out;
    EXPECT_EQ(countLines(run.out, "[201407"), 1) << run.out;
    EXPECT_EQ(countLines(run.out, "warning:"), 0) << run.out;
    EXPECT_EQ(countLines(run.out, "error:"), 1) << run.out;
}

TEST_F(VantrelCliTest, EngineOutputForms)
{
    const std::string file = write("list.json", "[1,2,]\n");
    const CliRun json = vantrel({"check", "--format", "json", file});
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(json.out.substr(0, 1), "{") << json.out;
    EXPECT_NE(json.out.find("2014072104"), std::string::npos) << json.out;
    EXPECT_EQ(countLines(json.out, "error:"), 0) << "no text lines in JSON";

    const CliRun two = vantrel({"check", "--format=json", file, file});
    EXPECT_EQ(two.out.substr(0, 2), "[\n") << two.out;
    EXPECT_EQ(countLines(two.out, "2014072104"), 2) << two.out;

    const CliRun xml = vantrel({"check", "--format", "xml", file});
    EXPECT_NE(xml.out.find("<documentlist"), std::string::npos) << xml.out;
    EXPECT_NE(xml.out.find("2014072104"), std::string::npos) << xml.out;

    const CliRun csv = vantrel({"check", "--format", "csv", file});
    EXPECT_EQ(countLines(csv.out, "2014072104"), 1) << csv.out;

    const CliRun report = vantrel({"check", "--format", "report", file});
    EXPECT_NE(report.out.find("Expected another value here."), std::string::npos) << report.out;
    EXPECT_EQ(report.status, 1);
}

TEST_F(VantrelCliTest, ConfigurationAndOptionsFiles)
{
    const std::string file = write("list.json", "[1,]");
    const CliRun shipped = vantrel({"check", "--config", VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg", file});
    EXPECT_EQ(shipped.status, 1) << shipped.err;
    EXPECT_NE(shipped.out.find("[2014072104]"), std::string::npos) << shipped.out;

    const CliRun noConfig = vantrel({"check", "--config", dir.file("none.cfg"), file});
    EXPECT_EQ(noConfig.status, 2);
    EXPECT_NE(noConfig.err.find("none.cfg"), std::string::npos) << noConfig.err;
    EXPECT_EQ(noConfig.out, "");

    const CliRun noOptions = vantrel({"check", "--options", dir.file("none.veo"), file});
    EXPECT_EQ(noOptions.status, 2);
    EXPECT_NE(noOptions.err.find("none.veo"), std::string::npos) << noOptions.err;
}

TEST_F(VantrelCliTest, FilesThatCannotBeChecked)
{
    const std::string good = write("good.json", "[]");
    const CliRun run = vantrel({"check", dir.file("missing.json"), good});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("missing.json"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(good + ": 0 errors"), std::string::npos) << "the other file is still checked";

    const CliRun folder = vantrel({"check", dir.path().string()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_NE(folder.err.find(dir.path().string()), std::string::npos) << folder.err;
}

TEST_F(VantrelCliTest, ArgumentsHelpAndVersion)
{
    const struct {
        std::vector<std::string> args;
        const char *inError;
    } bad[] = {
        {{}, "no command"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"check"}, "no file to check"},
        {{"check", "--format", "yaml", "x.json"}, "unknown format 'yaml'"},
        {{"check", "--type", "pdf", "x.json"}, "unknown document type 'pdf'"},
        {{"check", "--bogus", "x.json"}, "unknown option '--bogus'"},
        {{"check", "x.json", "--format"}, "option '--format' needs a value"},
    };
    for (const auto &c : bad) {
        const CliRun run = vantrel(c.args);
        EXPECT_EQ(run.status, 2) << c.inError;
        EXPECT_NE(run.err.find(c.inError), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("usage: vantrel check"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.inError;
    }
    const CliRun help = vantrel({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--format text|json|xml|csv|report"), std::string::npos);
    const CliRun checkHelp = vantrel({"check", "--help"});
    EXPECT_EQ(checkHelp.status, 0);
    EXPECT_NE(checkHelp.out.find("usage: vantrel check"), std::string::npos);
    // After "--" every argument is a file, even one that looks like an option.
    const CliRun dashes = vantrel({"check", "--", "--help"});
    EXPECT_EQ(dashes.status, 2);
    EXPECT_NE(dashes.err.find("--help"), std::string::npos) << dashes.err;
    const CliRun version = vantrel({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vantrel ", 0), 0u) << version.out;
}

} // namespace
} // namespace vtl::test
