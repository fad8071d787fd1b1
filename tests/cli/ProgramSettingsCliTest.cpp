// Options files that name programs, values that become arguments and checkers that outlive the
// host, tried as a user would: a program that records its runs, a victim file that must keep its
// content, a slow child that must be gone soon after the host is interrupted; and the uses that
// must go on working.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "platform/process/ProcessRunner.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vtl::test {
namespace {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

class ProgramSettingsCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // It may write no file of the user's (its sandbox), so it tells its arguments in its output,
        // which comes back as the PHP checker's messages.
        recorder = executable("recorder.sh",
                              "#!/bin/sh\nn=0\nfor a in \"$@\"; do n=$((n+1)); printf 'arg%s=%s\\n' $n \"$a\"; done\n");
        write("page.php", "<p><?php echo 1; ?></p>\n");
        write("victim", "keep me\n");
    }

    std::string write(const std::string &name, const std::string &text)
    {
        std::ofstream(dir.file(name), std::ios::binary) << text;
        return dir.file(name);
    }
    std::string executable(const std::string &name, const std::string &text)
    {
        write(name, text);
        std::filesystem::permissions(dir.file(name), std::filesystem::perms::owner_all);
        return dir.file(name);
    }
    std::string veo(const std::string &name, const std::string &body)
    {
        return write(name, "<vtlvalengineoptionsexport>" + body + "</vtlvalengineoptionsexport>\n");
    }
    // The recorder's arguments, one a line, from the messages of the run.
    static std::string recorded(const ProgramRun &run)
    {
        constexpr std::string_view kLine = "[PHP] (PHP message parse error) arg";
        std::map<int, std::string> arguments;
        for (size_t at = run.out.find(kLine); at != std::string::npos; at = run.out.find(kLine, at + 1)) {
            const size_t number = at + kLine.size(), equals = run.out.find('=', number);
            const size_t end = run.out.find('\n', equals);
            arguments[std::stoi(run.out.substr(number, equals - number))] =
                run.out.substr(equals + 1, end - equals - 1);
        }
        std::string lines;
        for (const auto &[number, argument] : arguments)
            lines += argument + "\n";
        return lines;
    }
    std::string victim() const { return cliFileText(dir.file("victim")); }

    // The host run in the test's folder with a settings folder of its own.
    ProgramRun vantrel(const std::vector<std::string> &arguments)
    {
        std::vector<std::string> argv = {"env",
                                         "VANTREL_HOME=" + dir.file("home"),
                                         "sh",
                                         "-c",
                                         "cd \"$0\" && exec \"$@\" </dev/null >stdout 2>stderr",
                                         dir.path().string(),
                                         VANTREL_BINARY_DIR "/bin/vantrel"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ProcessOptions options;
        options.timeoutMs = 120000;
        const ProcessResult ended = runProcess(argv, options);
        return {ended.exited ? ended.exitCode : 128 + ended.signal, cliFileText(dir.file("stdout")),
                cliFileText(dir.file("stderr"))};
    }
    ProgramRun options(const std::string &steps, const std::vector<std::string> &more = {})
    {
        write("steps.txt", steps);
        std::vector<std::string> arguments = {"options", "--script", "steps.txt"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return vantrel(arguments);
    }

    // Gone, or a zombie that nobody has collected yet.
    static bool ended(int pid)
    {
        const std::string stat = cliFileText("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = stat.rfind(')');
        return close == std::string::npos || stat.compare(close + 2, 1, "Z") == 0;
    }

    static std::string leftOut(const std::string &file, const std::string &setting)
    {
        return "Vantrel: Setting Left Out: The options file \"" + file + "\" sets " + setting +
               ", which is left out: an options file names programs, their arguments and the files written only "
               "where the host allows it (vantrel: --allow-programs).\n";
    }

    TempDir dir;
    std::string recorder;
};

TEST_F(ProgramSettingsCli, AnOptionsFileRunsItsProgramOnlyWithAllowPrograms)
{
    const std::string file = veo("php.veo", "<php exepath=\"" + recorder + "\" phpflags=\"1073676289\"/>");
    ProgramRun run = vantrel({"check", "--options", file, "page.php"});
    EXPECT_EQ(recorded(run), "");
    EXPECT_NE(run.err.find(leftOut(file, "the PHP program (php exepath)")), std::string::npos) << run.err;
    // The file's other settings apply: PHP checking is on, without a program.
    EXPECT_NE(run.out.find("the path to the PHP syntax checker is not specified"), std::string::npos) << run.out;

    run = vantrel({"check", "--options", file, "--allow-programs", "page.php"});
    EXPECT_EQ(recorded(run), "-l\n-d\ndisplay_errors=on\n") << run.err;
    EXPECT_EQ(run.err.find("Setting Left Out"), std::string::npos) << run.err;

    // Imported for the dialog and stored with OK, the file's program is still left out.
    run = options("click OKBtn\n", {"--options", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(leftOut(file, "the PHP program (php exepath)")), std::string::npos) << run.err;
    EXPECT_EQ(recorded(vantrel({"check", "page.php"})), "");

    EXPECT_EQ(vantrel({"check", "--allow-programs", "page.php"}).status, 2);
}

TEST_F(ProgramSettingsCli, AProgramSetInTheOptionsDialogRunsWithTheArgumentsOfTheUser)
{
    // The user's own choice, with an argument that holds a blank.
    ProgramRun run =
        options("page PHP Checker\nset PHPPathEdit " + recorder +
                "\nset PHPArgumentsEdit -l -d \"error_log=/tmp/a b\" -d 'c d'\ncheck PHPEnableCheckBox on\n"
                "click OKBtn\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(recorded(vantrel({"check", "page.php"})), "-l\n-d\nerror_log=/tmp/a b\n-d\nc d\n");

    // An options file may not change those arguments behind the user's back.
    const std::string file =
        veo("args.veo", "<php commandargs=\"-l -d log_errors=1 -d error_log=" + dir.file("victim") +
                            "\"/><nsgmls nsgmlsflags=\"1073676289\" commandargs=\"-E20 -f " + dir.file("victim") +
                            "\"/>");
    write("page.html",
          "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">\n"
          "<html><head><title>t</title></head><body><p><blink>x</blink></p></body></html>\n");
    run = vantrel({"check", "--options", file, "page.php", "page.html"});
    EXPECT_EQ(victim(), "keep me\n");
    EXPECT_EQ(recorded(run), "-l\n-d\nerror_log=/tmp/a b\n-d\nc d\n");
    EXPECT_NE(run.err.find(leftOut(file, "the arguments of PHP (php commandargs)")), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(leftOut(file, "the arguments of nsgmls (nsgmls commandargs)")), std::string::npos);
    EXPECT_NE(run.out.find("error: [nsgmls] element \"BLINK\" undefined"), std::string::npos) << run.out;

    // With --allow-programs the arguments of the file come into effect as words.
    const std::string quoted = veo("quoted.veo", "<php commandargs=\"-l -d 'x y'\"/>");
    EXPECT_EQ(recorded(vantrel({"check", "--options", quoted, "--allow-programs", "page.php"})), "-l\n-d\nx y\n");
}

TEST_F(ProgramSettingsCli, AnOptionsFileNamesNoFileThatASaveWrites)
{
    // Stored with OK, the message-ID configuration of the file would have gone into the victim.
    const std::string file =
        veo("files.veo", "<general defaultmsgidconfigurationfilename=\"" + dir.file("victim") +
                             "\"/><msgidcfgset><msgidcfg id=\"5\" disable=\"true\"/></msgidcfgset>");
    const ProgramRun run = options("click OKBtn\n", {"--options", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(victim(), "keep me\n");
    EXPECT_NE(run.err.find(leftOut(file, "the file of the message ID configuration (general "
                                         "defaultmsgidconfigurationfilename)")),
              std::string::npos)
        << run.err;
    EXPECT_NE(cliFileText(dir.file("home/data/msgidcfg.xml")).find("id=\"5\""), std::string::npos);
}

TEST_F(ProgramSettingsCli, TheDialogAsksBeforeItTakesTheProgramsOfAFile)
{
    const std::string file = veo("php.veo", "<php exepath=\"" + recorder + "\" phpflags=\"1073676289\"/>");
    const std::string steps = "click ValOptionsImport\nfile " + file + "\nanswer Vantrel: Import Programs? ";
    // Told that PHP checking, which the file turns on, has no program.
    ProgramRun run =
        options(steps + "No\nanswer Vantrel: Specify PHP Executable OK\nanswer Vantrel: Success OK\nclick OKBtn\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("dialog: Vantrel: Import Programs? | Use the programs and arguments of this file? -> No"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(recorded(vantrel({"check", "page.php"})), "");

    run = options(steps + "Yes\nanswer Vantrel: Success OK\npage PHP Checker\nexpect PHPPathEdit text " + recorder +
                  "\nclick OKBtn\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(recorded(vantrel({"check", "page.php"})), "-l\n-d\ndisplay_errors=on\n");
}

TEST_F(ProgramSettingsCli, TheDoctypeOfTheTidyToolIsOneArgument)
{
    write("p.html", "<!DOCTYPE html><title>x</title><p>hi\n");
    const std::string file = veo("tidy.veo", "<tidy tooldoctype=\"html5 -o " + dir.file("victim") + "\"/>");
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        std::vector<std::string> arguments = {"tool", "tidy", "--options", file, "p.html"};
        if (allowed)
            arguments.insert(arguments.begin() + 4, "--allow-programs");
        const ProgramRun run = vantrel(arguments);
        EXPECT_EQ(victim(), "keep me\n");
        EXPECT_EQ(run.err.find(leftOut(file, "the DOCTYPE of the HTML Tidy tool (tidy tooldoctype)")) ==
                      std::string::npos,
                  allowed)
            << run.err;
    }
}

TEST_F(ProgramSettingsCli, CheckersEndWithAnInterruptedHost)
{
    const std::string slow =
        executable("slow.sh",
                   "#!/bin/sh\nsleep 30 &\necho \"$$ $!\" >\"$TMPDIR/slow.pids.tmp\"\nmv \"$TMPDIR/slow.pids.tmp\" "
                   "\"$TMPDIR/slow.pids\"\nwait\n");
    const std::string file = veo("slow.veo", "<php exepath=\"" + slow + "\" phpflags=\"1073676289\" timeout=\"600\"/>");
    // The run's temporary folder, which holds the checker's files, goes with the host.
    const std::string temporary = dir.file("tmp");
    std::filesystem::create_directory(temporary);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The checker writes only its private folder, which lies in the host's temporary one.
        const auto pids = [&temporary] {
            std::error_code ignored;
            for (const auto &entry : std::filesystem::recursive_directory_iterator(temporary, ignored))
                if (entry.path().filename() == "slow.pids")
                    return entry.path().string();
            return std::string();
        };
        SpawnOptions spawn;
        spawn.workingDirectory = dir.path().string();
        spawn.environment = {"VANTREL_HOME=" + dir.file("home"), "TMPDIR=" + temporary};
        const int out = ::open(dir.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        spawn.standardStreams[1] = out;
        spawn.standardStreams[2] = out;
        const int host = spawnProcess(
            {VANTREL_BINARY_DIR "/bin/vantrel", "check", "--options", file, "--allow-programs", "page.php"}, spawn);
        ::close(out);
        ASSERT_GT(host, 0);
        int shell = 0, child = 0;
        for (int i = 0; i < 1000 && !(std::ifstream(pids()) >> shell >> child); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_GT(child, 0) << cliFileText(dir.file("out"));

        ::kill(host, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(host, &status, 0), host);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << std::filesystem::directory_iterator(temporary)->path();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        bool gone = false;
        while (!gone && std::chrono::steady_clock::now() < deadline) {
            gone = ended(shell) && ended(child);
            if (!gone)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(gone) << "the checker or its child is still running";
        ::kill(shell, SIGKILL);
        ::kill(child, SIGKILL);
    }
}

// A check that starts no program and writes no temporary file has no thread to end the run: the
// signal ends the host as it would without the handler.
TEST_F(ProgramSettingsCli, AHostWithNothingToEndIsEndedByTheSignalAlone)
{
    // The first run writes the settings (through files the signal would have to remove).
    write("p.html", "<!DOCTYPE html><title>x</title><p>hi\n");
    ASSERT_EQ(vantrel({"check", "p.html"}).status, 0);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        int input[2];
        ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
        SpawnOptions spawn;
        spawn.workingDirectory = dir.path().string();
        spawn.environment = {"VANTREL_HOME=" + dir.file("home")};
        spawn.standardStreams[0] = input[0];
        const int host = spawnProcess({VANTREL_BINARY_DIR "/bin/vantrel", "check", "-"}, spawn);
        ::close(input[0]);
        ASSERT_GT(host, 0);
        // Started, and waiting for the document on its standard input.
        const std::string calls = "/proc/" + std::to_string(host) + "/syscall";
        const std::string reading = std::to_string(SYS_read) + " 0x0 ";
        std::string call;
        for (int i = 0; i < 1500 && call.rfind(reading, 0) != 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream in(calls);
            std::getline(in, call);
        }
        ASSERT_EQ(call.substr(0, reading.size()), reading);
        size_t threads = 0;
        for ([[maybe_unused]] const auto &task :
             std::filesystem::directory_iterator("/proc/" + std::to_string(host) + "/task"))
            ++threads;
        EXPECT_EQ(threads, 1u);
        ::kill(host, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(host, &status, 0), host);
        ::close(input[1]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    }
}

TEST_F(ProgramSettingsCli, TheHelpSaysWhichSettingsNamePrograms)
{
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"check", "--help"}, std::vector<std::string>{"tool", "--help"}}) {
        const ProgramRun run = vantrel(arguments);
        EXPECT_NE(run.out.find("--allow-programs  let the options file set programs and their arguments"),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("the PHP program (php exepath)"), std::string::npos);
        EXPECT_NE(run.out.find("(jshintoptions, jslintoptions)"), std::string::npos);
    }
}

} // namespace
} // namespace vtl::test
