// The vantrel host, run as a program: findings, summaries, output forms, exit status and the
// handling of bad arguments and unreadable files.
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Runs the program as a child process on files, streams, pipes and a local web server, and
// compares exit status, standard output and standard error with exact texts. One function does the
// spawning, both for the program and for the independent parsers that read its JSON, XML and CSV,
// and returns a plain result structure. Each test has a folder that also holds the program's home,
// so what one run stores there is met by later runs of that test and by no other test. A derived
// fixture adds a file of HTTP headers to the command and reduces the output to message types and
// IDs. The environment declared here is copied for each child.
extern char **environ;

namespace vtl::test {
namespace {

// The result of one child process. The status is the exit code, 128 plus the signal number for a
// child ended by a signal, -2 after the time-out, or the initial -1 when the program could not be
// started. Both outputs are kept byte for byte.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads in binary, so that control characters and bad bytes reach the comparisons unchanged. A
// file that cannot be opened reads as an empty string.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program with the given standard input (a pipe when asked, else a regular file) and
// environment; a run that outlives the time-out is killed and reads as status -2.
CliRun runProgram(const std::vector<std::string> &args, const std::string &input, bool pipeInput,
                  const std::vector<std::string> &env, const TempDir &dir, const std::string &folder = {})
{
    // The three names are fixed, so two runs that use the same folder must not overlap, and the
    // outputs are read into strings before the function returns. A later run replaces the files.
    const std::string in = dir.file("stdin"), out = dir.file("stdout"), err = dir.file("stderr");
    int fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    // The child carries these actions out in the order they are added. The change of folder comes
    // first, so a relative path opened by a later action would be looked up in the new folder.
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // If no pipe can be made, the input falls back to a regular file. The later test of fds[0]
    // then skips the writer thread.
    if (pipeInput && pipe(fds) == 0) {
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
        // The child must not keep the writing end: as long as any process holds it open, a reader
        // of the pipe never sees the end of its input.
        posix_spawn_file_actions_addclose(&actions, fds[1]);
    } else {
        std::ofstream(in, std::ios::binary) << input;
        posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The spawn call wants arrays of pointers to writable characters, so the strings are copied.
    // The pointers lead into these two vectors, which must not be changed before the call.
    std::vector<std::string> envCopy = env, all = args;
    std::vector<char *> envp, argv;
    for (std::string &e : envCopy)
        envp.push_back(e.data());
    // Both arrays end with a null pointer, which is how the child's environment and arguments are
    // delimited.
    envp.push_back(nullptr);
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    CliRun run;
    // A name without a slash is looked up in PATH, which is how "env", "xmllint" and "python3" are
    // found; the program under test is given by its path.
    const bool started = posix_spawnp(&pid, all[0].c_str(), &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    std::thread writer;
    if (pipeInput && fds[0] >= 0) {
        // A program that stops reading makes the writes fail instead of ending the test.
        signal(SIGPIPE, SIG_IGN);
        // The parent gives up its reading end. If it kept it, a write to a full pipe would wait
        // forever once the child was gone, as there would still be a reader.
        close(fds[0]);
        // Writing happens in a thread of its own because a pipe holds a limited amount: a long
        // input would block here while nobody watched the child's time-out. The input is captured
        // by reference, so the thread has to be joined before this function returns.
        writer = std::thread([fd = fds[1], &input] {
            for (size_t done = 0; done < input.size();) {
                const ssize_t n = ::write(fd, input.data() + done, input.size() - done);
                if (n <= 0)
                    break;
                done += static_cast<size_t>(n);
            }
            // Closing the writing end is what tells the child that its input is over.
            close(fd);
        });
    }
    if (started) {
        int wstatus = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // With WNOHANG the call gives 0 while the child still runs, so the loop can look at the
        // clock between calls. The steady clock is not moved by changes of the system time.
        while (waitpid(pid, &wstatus, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // The killed child still has to be waited for, or it would stay behind as a
                // zombie. The status is then fixed at -2, and the test after the loop keeps it
                // from being replaced by 128 + 9 = 137.
                waitpid(pid, &wstatus, 0);
                run.status = -2;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (run.status != -2)
            run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    }
    // This ends even when the child never started or stopped reading: no reading end is open then,
    // the write fails and the thread leaves its loop.
    if (writer.joinable())
        writer.join();
    // Read after the child has ended, so the files are complete; after a time-out they hold what
    // was written until then.
    run.out = readAll(out);
    run.err = readAll(err);
    return run;
}

// Gives each test its folder, runs the program in it and has the helpers that count and order
// output lines. Runs within a test share one home, so a test may prepare settings there or rely on
// what an earlier run left.
class VantrelCliTest : public ::testing::Test {
protected:
    // Lines of a file's output: those with a place in document order (by line, then column), then
    // those on the whole document.
    static void expectDocumentOrder(const std::vector<std::string> &lines, const std::string &file)
    {
        static const std::regex placed("^([0-9]+):(?:([0-9]+):)? ");
        std::pair<int, int> last{0, 0};
        bool whole = false;
        for (const std::string &line : lines) {
            // Each line must start with the file name and a colon; the caller has to leave out
            // lines of other files and the summary, which would count as a line on the whole
            // document.
            const std::string rest = line.substr(file.size() + 1);
            std::smatch m;
            if (!std::regex_search(rest, m, placed)) {
                whole = true;
                continue;
            }
            EXPECT_FALSE(whole) << "a placed line after the whole document's: " << line;
            const std::pair<int, int> at{std::stoi(m[1].str()), m[2].matched ? std::stoi(m[2].str()) : 0};
            // Equal places are allowed, since two findings can stand at one spot. Pairs compare by
            // line first, so 3:37 comes before 4:10.
            EXPECT_LE(last, at) << line;
            last = at;
        }
    }

    // Adds the quotes alone and doubles none inside, so the text itself must not hold a quote.
    static std::string csvFieldOf(const std::string &text) { return "\"" + text + "\""; }

    // Runs the built program in a home of its own, with the given standard input.
    CliRun vantrel(const std::vector<std::string> &args, const std::string &input = {}, bool pipeInput = false,
                   const std::string &folder = {})
    {
        std::vector<std::string> env;
        // The 13 is the length of "VANTREL_HOME=". An inherited entry is left out, so the one
        // added below is the only one and the tester's own settings play no part.
        for (char **e = environ; *e; ++e)
            if (std::string_view(*e).substr(0, 13) != "VANTREL_HOME=")
                env.emplace_back(*e);
        env.push_back("VANTREL_HOME=" + dir.file("home"));
        std::vector<std::string> all{program};
        all.insert(all.end(), args.begin(), args.end());
        return runProgram(all, input, pipeInput, env, dir, folder);
    }

    // An independent parser run on a text: xmllint, or python3 with a script.
    CliRun parse(const std::vector<std::string> &args, const std::string &text)
    {
        std::vector<std::string> env;
        for (char **e = environ; *e; ++e)
            env.emplace_back(*e);
        // The parser has a folder of its own, so its input and output files do not replace those
        // of the program's last run. Its environment is passed on unchanged, with PATH for finding
        // the tool.
        return runProgram(args, text, false, env, parserDir);
    }

    // Binary mode keeps line ends and odd bytes as given. The name may include a subfolder, which
    // has to exist already.
    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Counts the lines that hold the part, each once however often it occurs there. A part that
    // spans a line break is never found, because the lines are compared one by one.
    static int countLines(const std::string &text, const std::string &part)
    {
        int n = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            n += line.find(part) != std::string::npos;
        return n;
    }

    TempDir dir;
    TempDir parserDir;
    const std::string program = VANTREL_BINARY_DIR "/bin/vantrel";
};

TEST_F(VantrelCliTest, JsonFindingsAsLines)
{
    // In "[1,2,]" the closing bracket is the sixth character, and the finding stands there, where
    // the next value was expected, not at the comma before it.
    const std::string file = write("list.json", "[1,2,]\n");
    const CliRun run = vantrel({"check", file});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find(file +
                           ":1:6: error: Expected another value here. Check for an extra comma or a missing value. "
                           "[2014072104]\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(file + ": 1 error, 0 warnings, "), std::string::npos) << run.out;

    // The finding stands after the second key, at its colon: the two keys with the value between
    // them take columns 2 to 10, and column 11 follows.
    const CliRun dup = vantrel({"check", write("dup.json", "{\"a\":1,\"a\":2}")});
    EXPECT_EQ(dup.status, 1);
    EXPECT_NE(dup.out.find(":1:11: error: Duplicate key \"a\" found. [2016120100]"), std::string::npos) << dup.out;

    // The clean document shows the other side: status 0 and a summary, but no line with an error.
    const CliRun fine = vantrel({"check", write("fine.json", "{\"a\": [true, null]}\n")});
    EXPECT_EQ(fine.status, 0) << fine.out << fine.err;
    EXPECT_EQ(countLines(fine.out, "error:"), 0) << fine.out;
    EXPECT_NE(fine.out.find(": 0 errors, 0 warnings, "), std::string::npos) << fine.out;
}

TEST_F(VantrelCliTest, StandardInputWithForcedType)
{
    // "0" is a whole JSON value, since a number cannot go on after a leading zero. The "1" in
    // column 2 is therefore extra text.
    const CliRun run = vantrel({"check", "--type", "json", "-"}, "01");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find("<stdin>:1:2: error: Extra text after valid JSON found here. [2014072109]"),
              std::string::npos)
        << run.out;

    // Deep nesting has to end in an ordinary error. The report at column 513 means that 512 open
    // brackets are accepted and the next one is not; a crash from recursion would show as a status
    // of 128 or more.
    const CliRun deep = vantrel({"check", "--type=json", "-"}, std::string(100000, '['));
    EXPECT_EQ(deep.status, 1) << deep.err;
    EXPECT_NE(deep.out.find("<stdin>:1:513: error: "), std::string::npos) << deep.out;
}

TEST_F(VantrelCliTest, RobotsAndManifestFiles)
{
    const CliRun robots = vantrel({"check", write("robots.txt", "User-agent: *\nDisallow:\n")});
    EXPECT_EQ(robots.status, 1) << robots.err;
    // The one empty value draws two errors at the same place, one for the missing value and one
    // for the missing slash.
    EXPECT_EQ(countLines(robots.out, ":2:1: error: "), 2) << robots.out;
    EXPECT_NE(robots.out.find("must start with \"/\". [2015031913]"), std::string::npos) << robots.out;
    EXPECT_NE(robots.out.find("Missing value for \"Disallow\". [2015031908]"), std::string::npos) << robots.out;

    const std::string manifest = write("site.appcache", "CACHE MANIFESTX\nFOO:\na#b\n");
    const CliRun run = vantrel({"check", manifest});
    EXPECT_EQ(run.status, 1) << run.err;
    // The first line is wrong, and that is to be the one finding. The second count takes in IDs
    // with the same beginning, so together the two show that the lines after it add none of that
    // family.
    EXPECT_EQ(countLines(run.out, "[2014071002]"), 1) << run.out;
    EXPECT_EQ(countLines(run.out, "[201407"), 1) << run.out;
    EXPECT_EQ(countLines(run.out, "warning:"), 0) << run.out;
    EXPECT_EQ(countLines(run.out, "error:"), 1) << run.out;
}

TEST_F(VantrelCliTest, HtmlRulesOfTheShippedConfiguration)
{
    // A body is put after a fixed start of 31 characters, so its first character is in column 32.
    // In "<ul><p>" the "p" tag opens in column 36 and the finding stands at 37, on the element's
    // name. A bad attribute value is marked at the value instead: the "nmber" starts in column 44.
    struct Case {
        const char *body;
        const char *finding; // nullptr: no error
    };
    const Case cases[] = {
        {"<ul><p>x</p></ul>",
         ":1:37: error: The \"p\" element is not allowed here (as a child of the \"ul\" element). The \"ul\" element "
         "must contain only \"li\" elements and script-supporting elements (like \"script\") as children. [2026121400]"},
        {"<ul><li>x</li><script></script></ul>", nullptr},
        {"<p><span><div>a</div></span>", ":1:42: error: The \"div\" element cannot be used here (in \"span\") because "
                                         "only phrasing content is allowed here."},
        // The p ends where the div starts.
        {"<p><div>a</div>", nullptr},
        {"<table><tr><td>a</td></tr></table>", nullptr},
        {"<table><tr><p>a</p></tr></table>", "error: The \"p\" element is not allowed here (as a child of the \"tr\""},
        {"<a href=x><button>b</button></a>",
         ":1:43: error: The \"button\" element cannot be used here because interactive content is not allowed in \"a\""},
        {"<img src=a.png>", ":1:33: error: The \"img\" tag is missing the required attribute \"alt\"."},
        {"<img src=a.png alt=\"\">", nullptr},
        {"<input type=nmber>",
         ":1:44: error: The \"type\" attribute for this \"input\" element has an invalid value \"nmber\"."},
    };
    for (const Case &c : cases) {
        const CliRun run =
            vantrel({"check", "--type", "html", "-"}, std::string("<!DOCTYPE html><title>x</title>") + c.body);
        // A case with a finding must draw exactly one error, so that a single mistake in the page
        // does not set off others.
        if (c.finding) {
            EXPECT_EQ(countLines(run.out, "error:"), 1) << c.body << "\n" << run.out;
            EXPECT_NE(run.out.find(c.finding), std::string::npos) << c.body << "\n" << run.out;
        } else {
            EXPECT_EQ(countLines(run.out, "error:"), 0) << c.body << "\n" << run.out;
        }
    }
}

TEST_F(VantrelCliTest, EngineOutputForms)
{
    const std::string file = write("list.json", "[1,2,]\n");
    const CliRun json = vantrel({"check", "--format", "json", file});
    EXPECT_EQ(json.status, 1);
    // The output is a JSON array for one file as well, so a reader does not need two ways to take
    // it.
    EXPECT_EQ(json.out.substr(0, 2), "[\n") << json.out;
    EXPECT_NE(json.out.find("2014072104"), std::string::npos) << json.out;
    // The text form writes "error:" in its lines, so a match here would mean that text lines had
    // been mixed into the JSON.
    EXPECT_EQ(countLines(json.out, "error:"), 0) << "no text lines in JSON";

    // The same file named twice is checked and reported twice, within one array.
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
    // The exit status follows the findings and not the form they are written in.
    EXPECT_EQ(report.status, 1);
}

TEST_F(VantrelCliTest, ConfigurationAndOptionsFiles)
{
    const std::string file = write("list.json", "[1,]");
    // Naming the shipped configuration outright must work like the default, with the same finding
    // for the same file.
    const CliRun shipped = vantrel({"check", "--config", VANTREL_BINARY_DIR "/share/vantrel/qorvelV200.cfg", file});
    EXPECT_EQ(shipped.status, 1) << shipped.err;
    EXPECT_NE(shipped.out.find("[2014072104]"), std::string::npos) << shipped.out;

    // A configuration that was asked for and cannot be read ends the run with status 2 and empty
    // output; the check does not go on with another one.
    const CliRun noConfig = vantrel({"check", "--config", dir.file("none.cfg"), file});
    EXPECT_EQ(noConfig.status, 2);
    EXPECT_NE(noConfig.err.find("none.cfg"), std::string::npos) << noConfig.err;
    EXPECT_EQ(noConfig.out, "");

    const CliRun noOptions = vantrel({"check", "--options", dir.file("none.veo"), file});
    EXPECT_EQ(noOptions.status, 2);
    EXPECT_NE(noOptions.err.find("none.veo"), std::string::npos) << noOptions.err;

    // The limits of an options file: three warnings, of which the file lets one through.
    const std::string page =
        write("limits.html", "<!DOCTYPE html><html lang=\"en\"><head><title>x</title></head><body>\n"
                             "<img src=\"a.png\" alt=\"x\" border=\"0\">\n"
                             "<img src=\"b.png\" alt=\"y\" border=\"0\">\n"
                             "<img src=\"c.png\" alt=\"z\" border=\"0\">\n</body></html>\n");
    // The count without the limit comes first: three images with a "border" attribute give three
    // warnings, so the single one below is due to the options file.
    EXPECT_EQ(countLines(vantrel({"check", page}).out, "warning:"), 3);
    const std::string limits = write("limits.veo", "<vtlvalengineoptionsexport><validator maximumwarnings=\"1\"/>"
                                                   "</vtlvalengineoptionsexport>\n");
    const CliRun limited = vantrel({"check", "--options", limits, page});
    // The stop is a comment of its own, placed on no line: no warning.
    EXPECT_EQ(countLines(limited.out, "html:2:26: warning:"), 1) << limited.out;
    EXPECT_EQ(countLines(limited.out, "warning:"), 1) << limited.out;
    EXPECT_NE(limited.out.find("html: comment: Terminating validation due to too many warnings"), std::string::npos)
        << limited.out;
    EXPECT_NE(limited.out.find("Checking is stopped after 1 warning"), std::string::npos) << limited.out;
}

TEST_F(VantrelCliTest, FilesThatCannotBeChecked)
{
    // The missing file decides the exit status, 2, although the other file is clean; the missing
    // one is named on standard error and the good one still has its summary on standard output.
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
    // Each entry pairs a command line with the words its complaint must hold. The file x.json is
    // never written, so the complaint has to come from the arguments and not from a missing file.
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
        // The usage text goes to standard error along with the complaint, which leaves standard
        // output empty for a program that reads it.
        EXPECT_NE(run.err.find("usage: vantrel check"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.inError;
    }
    // The host's help gives the commands; each command's help its options.
    const CliRun help = vantrel({"--help"});
    EXPECT_EQ(help.status, 0);
    // The spaces on both sides make the search find an entry of the command list and not the same
    // word within a sentence.
    for (const char *command : {"  check  ", "  tool  ", "  options  ", "  config-editor  "})
        EXPECT_NE(help.out.find(command), std::string::npos) << command << help.out;
    EXPECT_EQ(help.out.find("--format"), std::string::npos) << help.out;
    const CliRun checkHelp = vantrel({"check", "--help"});
    EXPECT_EQ(checkHelp.status, 0);
    EXPECT_NE(checkHelp.out.find("usage: vantrel check"), std::string::npos);
    EXPECT_NE(checkHelp.out.find("--format text|json|xml|csv|report"), std::string::npos);
    EXPECT_NE(checkHelp.out.find("maximumerrors"), std::string::npos) << "the limits are named";
    // A tool is named before anything else; --type takes any case.
    for (const std::vector<std::string> &args : {std::vector<std::string>{"tool"}, {"tool", "--output", "x"}}) {
        const CliRun tool = vantrel(args);
        EXPECT_EQ(tool.status, 2);
        // A search that can match at position 0 alone tests how the message begins; the list of
        // tools after it may grow without breaking this.
        EXPECT_EQ(tool.err.rfind("vantrel: which tool? Name one: lowercase, uppercase,", 0), 0u) << tool.err;
    }
    // The name ends in .txt, so the forced type is what makes it JSON. The finding is at column 4,
    // the bracket after the comma.
    const CliRun upper = vantrel({"check", "--type", "JSON", write("typed.txt", "[1,]")});
    EXPECT_EQ(upper.status, 1) << upper.err;
    EXPECT_NE(upper.out.find("typed.txt:1:4: error: "), std::string::npos) << upper.out;
    // After "--" every argument is a file, even one that looks like an option.
    const CliRun dashes = vantrel({"check", "--", "--help"});
    // No file called "--help" can be read here, so the status is 2 and the name appears as that of
    // a file; taken as an option it would have given status 0.
    EXPECT_EQ(dashes.status, 2);
    EXPECT_NE(dashes.err.find("--help"), std::string::npos) << dashes.err;
    const CliRun version = vantrel({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vantrel ", 0), 0u) << version.out;
}

// Only a document that a checker read can be clean: a kind without a checker is named on
// stderr and the command fails.
TEST_F(VantrelCliTest, DocumentsNoCheckerReadAreNotClean)
{
    // A PNG is never reported clean, whichever way its bytes are taken.
    const std::string png =
        write("a.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 29));
    // The bytes were written with an explicit length, because they contain NULs at which a plain
    // literal would have been cut off. A summary with "0 errors" must be missing altogether.
    const CliRun image = vantrel({"check", png});
    EXPECT_EQ(image.status, 2) << image.out;
    EXPECT_NE(image.err.find(png), std::string::npos) << image.err;
    EXPECT_EQ(image.out.find("0 errors"), std::string::npos) << image.out;

    // One unchecked file among checked ones still fails the command.
    const CliRun mixed = vantrel({"check", write("ok.json", "[]"), png});
    EXPECT_EQ(mixed.status, 2);
    EXPECT_NE(mixed.out.find("ok.json: 0 errors"), std::string::npos) << mixed.out;
}

TEST_F(VantrelCliTest, UnknownAndCustomElementsInTheShippedConfiguration)
{
    const std::string file =
        write("unknown.html", "<!DOCTYPE html>\n<html><head><title>t</title></head><body>\n"
                              "<foo>x</foo>\n<href>y</href>\n<my-widget></my-widget>\n"
                              "<my-widget></my-widget><other-thing></other-thing>\n</body></html>\n");
    // Both findings stand in column 2, on the name after the angle bracket. The names with a
    // hyphen have the form of custom elements and are expected to draw nothing.
    const CliRun run = vantrel({"check", file});
    EXPECT_NE(run.out.find(file + ":3:2: error: The \"foo\" element is not valid. Is it misspelled?\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(file +
                           ":4:2: error: The \"href\" element is not valid. Is this an attribute name (or maybe a "
                           "class selector) being misused or misplaced as an element name?\n"),
              std::string::npos)
        << run.out;
    // Valid custom element names are valid HTML: neither a note per element nor the closing count.
    EXPECT_EQ(countLines(run.out, "custom element"), 0) << run.out;
    // The total confirms that just the two unknown names count as errors, and not the custom
    // elements, which occur three times.
    EXPECT_NE(run.out.find(file + ": 2 errors, 0 warnings,"), std::string::npos) << run.out;
}

TEST_F(VantrelCliTest, FilesWithoutCharsetAreUtf8)
{
    // The key is one letter of two bytes in UTF-8. It must come back as the same bytes in the
    // message, which shows that it was read and written in one encoding.
    const CliRun dup = vantrel({"check", write("dup.json", "{\"\xC3\xA9\":1,\"\xC3\xA9\":2}")});
    EXPECT_EQ(dup.status, 1) << dup.err;
    EXPECT_NE(dup.out.find("Duplicate key \"\xC3\xA9\""), std::string::npos) << dup.out;

    // Bytes that are not UTF-8 are refused with the place of the first one, never changed.
    const CliRun bad = vantrel({"check", write("bad.json", "{\"a\xE9\":1}")});
    EXPECT_EQ(bad.status, 2) << bad.out;
    EXPECT_NE(bad.err.find("UTF-8 encoding problem found. Found bad byte(s) at position 3."), std::string::npos)
        << bad.err;
    EXPECT_EQ(bad.out, "");

    // A declared charset still wins: the same byte is then a letter of windows-1252.
    const std::string latin = "<html><head><meta charset=\"windows-1252\"></head><p>caf\xE9";
    // The page is otherwise incomplete, so neither its status nor its findings are compared, just
    // the absence of a complaint about the encoding.
    const CliRun declared = vantrel({"check", write("latin.html", latin)});
    EXPECT_EQ(declared.err.find("encoding problem"), std::string::npos) << declared.err;
    EXPECT_EQ(declared.err.find("not checked"), std::string::npos) << declared.err;

    // On a stream each byte that is not UTF-8 becomes U+FFFD, and stderr says so.
    const CliRun piped = vantrel({"check", "--type", "json", "-"}, "[\"a\xE9\"]");
    EXPECT_EQ(piped.status, 0) << piped.out << piped.err;
    EXPECT_NE(piped.err.find("1 byte(s) that are not UTF-8 shown as U+FFFD (the first at byte 3)"), std::string::npos)
        << piped.err;
}

TEST_F(VantrelCliTest, LocalFilesAreNotTakenForPagesRequestedOverHttps)
{
    // Only a page requested over HTTPS is warned about its plain-HTTP images.
    const std::string file =
        write("local.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>T</title></head><body>"
                            "<p><img src=\"http://example.com/a.jpg\" alt=\"A view\"></p></body></html>\n");
    // The file has no web address, so the plain image link must draw neither the finding nor a
    // failing status. The opposite case, with a base address given, is tested further below.
    const CliRun run = vantrel({"check", file});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("2014090801"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(file + ": 0 errors,"), std::string::npos) << run.out;
}

TEST_F(VantrelCliTest, ForcedTypeBeatsNameAndContent)
{
    // Name and content point to one kind and the forced type to another, so the expected text
    // shows which checker read the document. For example "[1,]" in b.json is forced to CSS and
    // draws a complaint about a selector.
    const struct {
        const char *type;
        const char *name;
        const char *content;
        int status;           // -1: read by its checker, clean or not
        const char *expected; // on stderr for a kind without a checker, else on stdout
    } cases[] = {
        {"html", "a.css", "p { color: red }", -1, "a.css: "},
        {"html", "a.json", "[1,]", -1, "a.json: "},
        {"css", "b.json", "[1,]", 1, "Cannot find the declaration block for this selector"},
        {"json", "c.css", "[1,]", 1, "[2014072104]"},
        {"json", "d.js", "function f() {}", 1, "error:"},
        {"robots", "e.html", "Disallow: x\n", 1, "[2015031913]"},
    };
    for (const auto &c : cases) {
        const CliRun run = vantrel({"check", "--type", c.type, write(c.name, c.content)});
        // A status below 2 is enough where the findings do not matter: 0 and 1 both mean that a
        // checker read the document.
        if (c.status < 0)
            EXPECT_LT(run.status, 2) << c.type << " " << c.name << run.out << run.err;
        else
            EXPECT_EQ(run.status, c.status) << c.type << " " << c.name << run.out << run.err;
        EXPECT_NE((c.status == 2 ? run.err : run.out).find(c.expected), std::string::npos)
            << c.type << " " << c.name << "\n"
            << run.out << run.err;
    }
}

TEST_F(VantrelCliTest, DocumentFindingsHaveNoPlace)
{
    const std::string empty = write("empty.json", "");
    const CliRun run = vantrel({"check", empty});
    EXPECT_NE(run.out.find(empty + ": warning: Source document is empty. [2008071000]\n"), std::string::npos)
        << run.out;
    // A finding on the whole document has no line or column, and none may be made up by printing a
    // zero.
    EXPECT_EQ(run.out.find(":0:"), std::string::npos) << run.out;
}

// Findings that quote a document: escape sequences in it never reach the terminal raw.
TEST_F(VantrelCliTest, ControlCharactersAreShownEscaped)
{
    // The literal is split before "allow" because a hexadecimal escape takes as many digits as
    // follow, and "a" is one: unsplit, the escape would swallow it. The sequence itself would
    // clear a terminal's screen.
    const std::string file = write("robots.txt", "User-agent: *\nDis\x1B[2J\x07"
                                                 "allow: /\n");
    // The raw characters must be missing from each form, since a report sent to a file may be
    // shown on a terminal later.
    for (const char *format : {"text", "report", "csv", "xml", "json"}) {
        const CliRun run = vantrel({"check", "--format", format, file});
        EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << format << ": " << run.out;
        EXPECT_EQ(run.out.find('\x07'), std::string::npos) << format << ": " << run.out;
    }
    const CliRun text = vantrel({"check", file});
    EXPECT_NE(text.out.find("Unrecognized field name \"Dis\\u001b[2J\\u0007allow\""), std::string::npos) << text.out;
}

// Bidirectional format characters of a document never reach the terminal raw, where they would
// reorder the line; and a file name that a spreadsheet would take for a formula is quoted.
TEST_F(VantrelCliTest, BidirectionalCharactersAndFormulaNamesAreDefused)
{
    // The three sequences are U+202E, U+2066 and U+061C in UTF-8, as the escapes in the expected
    // text show. The last one is split from "allow" so that the "a" is not read as part of the
    // escape.
    const std::string file = write("robots.txt", "User-agent: *\nDis\xE2\x80\xAE"
                                                 "x\xE2\x81\xA6\xD8\x9C"
                                                 "allow: /\n");
    for (const char *format : {"text", "report", "csv", "xml", "json"}) {
        const CliRun run = vantrel({"check", "--format", format, file});
        for (const char *raw : {"\xE2\x80\xAE", "\xE2\x81\xA6", "\xD8\x9C"})
            EXPECT_EQ(run.out.find(raw), std::string::npos) << format << ": " << run.out;
    }
    const CliRun text = vantrel({"check", file});
    EXPECT_NE(text.out.find("\"Dis\\u202ex\\u2066\\u061callow\""), std::string::npos) << text.out;

    // ("-" begins an option here; the library's fields show that case.)
    for (const std::string name : {"=HYPERLINK(1).json", "+1.json", "@A1.json"}) {
        // The name is written in the test's folder and then passed without a path, with the
        // program started there. A full path would start with "/" and the special first character
        // would never begin the field.
        write(name, "[1,]\n");
        const CliRun csv = vantrel({"check", "--format", "csv", name}, {}, false, dir.file(""));
        // A real CSV reader takes the quoting away, so the comparison is with the value a
        // spreadsheet would get. Row 0 is the header, and field 0 of row 1 is the file name.
        const CliRun rows = parse({"python3", "-c",
                                   "import csv,sys\n"
                                   "r=list(csv.reader(sys.stdin))\n"
                                   "print(r[1][0])\n"},
                                  csv.out);
        // The apostrophe in front makes a spreadsheet take the field as text.
        EXPECT_EQ(rows.out, "'" + name + "\n") << csv.out;
    }
}

// Every output form with several files is one document that an independent parser reads.
TEST_F(VantrelCliTest, OutputFormsParseWithSeveralFiles)
{
    const std::string a = write("a.json", "[1,2,]\n");
    // XML 1.0 does not allow these two control characters, not even as character references, so
    // they must be shown in some other way for the XML parser below to accept the output.
    const std::string b = write("robots.txt", "User-agent: *\nDis\x1B\x01"
                                              "allow: /\n");
    const std::string c = write("c.json", "[]");

    for (const std::vector<std::string> &files : {std::vector<std::string>{a}, {a, b, c}}) {
        std::vector<std::string> args{"check", "--format", "xml"};
        args.insert(args.end(), files.begin(), files.end());
        const CliRun xml = vantrel(args);
        // xmllint ends with a status other than 0 when its input is not well-formed, for instance
        // when two documents follow one another with two root elements.
        const CliRun lint = parse({"xmllint", "--noout", "-"}, xml.out);
        EXPECT_EQ(lint.status, 0) << lint.err << xml.out;
        EXPECT_EQ(countLines(xml.out, "<document "), static_cast<int>(files.size())) << xml.out;
    }

    // JSON: an array of reports, one per file, for one file as for three.
    const char *jsonScript = "import json,sys\n"
                             "d=json.load(sys.stdin)\n"
                             "assert isinstance(d,list)\n"
                             "print(len(d))\n";
    // The script loads the whole input as one value, so two arrays in a row would fail to parse.
    // It prints the number of reports, one for one file and three for three.
    const CliRun one = vantrel({"check", "--format", "json", a});
    const CliRun oneParsed = parse({"python3", "-c", jsonScript}, one.out);
    EXPECT_EQ(oneParsed.status, 0) << oneParsed.err << one.out;
    EXPECT_EQ(oneParsed.out, "1\n");
    const CliRun three = vantrel({"check", "--format", "json", a, b, c});
    const CliRun threeParsed = parse({"python3", "-c", jsonScript}, three.out);
    EXPECT_EQ(threeParsed.status, 0) << threeParsed.err << three.out;
    EXPECT_EQ(threeParsed.out, "3\n");

    // CSV: one header with a file column, then rows that name their file.
    const CliRun csv = vantrel({"check", "--format", "csv", a, b, c});
    // The script checks that the header is there once, that each row has as many fields as the
    // header, and then prints the distinct file names in sorted order. The clean c.json is
    // expected among them, so it has a row too.
    const CliRun rows = parse({"python3", "-c",
                               "import csv,sys\n"
                               "r=list(csv.reader(sys.stdin))\n"
                               "assert r[0][0]=='file' and r[0][1]=='linenum', r[0]\n"
                               "assert all(len(x)==len(r[0]) for x in r), r\n"
                               "assert sum(1 for x in r if x[0]=='file')==1\n"
                               "print(' '.join(sorted(set(x[0] for x in r[1:]))))\n"},
                              csv.out);
    EXPECT_EQ(rows.status, 0) << rows.err << csv.out;
    // The names come sorted, so c.json stands before robots.txt although it was given after it.
    EXPECT_EQ(rows.out, a + " " + c + " " + b + "\n") << csv.out;
}

// Splits a text and gives each line its line break back, so that lines put together again form the
// text. A last line without a break gains one.
std::vector<std::string> linesIn(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line + "\n");
    return lines;
}

// Several files in one run, checked at once, give what checking them one at a time gives, in
// their order: each output form joins the files' outputs as one document; stderr and the links
// follow the files too, and the exit status is the worst.
TEST_F(VantrelCliTest, SeveralFilesGiveWhatOneAtATimeGives)
{
    const std::string page =
        write("page.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>t</title></head><body>\n"
                           "<p><img src=\"a.png\"><a href=\"gone.html\">b</a><a href=\"page.html\">"
                           "c</a></p></body></html>\n");
    const std::string fine = write("fine.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>t</title></head>"
                                                "<body><p><a href=\"page.html\">a</a></p></body></html>\n");
    // The list mixes kinds and outcomes: findings, clean documents, a missing file, standard input
    // in the middle, bytes that are not text, and the first page again at the end. Since the
    // joined output must follow this order, a file that finishes early may not be written early.
    const std::vector<std::string> files{page,
                                         write("list.json", "[1,2,]\n"),
                                         write("style.css", "p { colr: red; }\n"),
                                         dir.file("missing.html"),
                                         write("robots.txt", "User-agent: *\nDis\x1B"
                                                             "allow: /\n"),
                                         "-",
                                         write("empty.json", "[]"),
                                         fine,
                                         write("bad.txt", std::string("\xFF\xFE", 2)),
                                         page};
    // The text for "-". It is handed to each run, including those that do not name standard input,
    // which makes no difference to them.
    const std::string input = "{\"a\":1,\"a\":2}";

    // How each form joins the outputs of single files: text and report follow one another, the
    // others keep one frame (JSON brackets, the XML document list, the CSV header).
    using Join = std::string (*)(const std::vector<std::string> &);
    // One entry for each output form, with the way to build the expected output of a common run
    // from the outputs of single runs. The functions capture nothing, so they convert to plain
    // function pointers.
    const struct {
        std::vector<std::string> options;
        Join join;
    } forms[] = {
        {{"--format", "text"},
         [](const std::vector<std::string> &outs) {
             std::string all;
             for (const std::string &out : outs)
                 all += out;
             return all;
         }},
        {{"--format", "report"},
         [](const std::vector<std::string> &outs) {
             std::string all;
             for (const std::string &out : outs)
                 all += out;
             return all;
         }},
        {{"--format", "json"},
         [](const std::vector<std::string> &outs) {
             std::string all = "[";
             for (const std::string &out : outs) {
                 // Cuts the opening bracket and the closing bracket with its line break: three
                 // characters in all. An output of "[]" and a line break leaves nothing and adds
                 // no comma. Each output must have at least this frame, as the cut starts at
                 // position 1.
                 const std::string body = out.substr(1, out.size() - 3);
                 if (!body.empty())
                     all += (all.size() > 1 ? "," : "") + body;
             }
             return all + "]\n";
         }},
        {{"--format", "xml"},
         [](const std::vector<std::string> &outs) {
             std::string head, body;
             for (const std::string &out : outs) {
                 const std::vector<std::string> lines = linesIn(out);
                 if (lines.size() < 3)
                     continue;
                 // The first two lines, taken from the first output that has at least three, open
                 // the joined document; the last line of each output closes its own list and is
                 // left out.
                 if (head.empty())
                     head = lines[0] + lines[1];
                 // Runs from the third line to the last but one. An output of a head of two lines
                 // and its closing line thus adds nothing to the body.
                 for (size_t i = 2; i + 1 < lines.size(); ++i)
                     body += lines[i];
             }
             return head + body + "</documentlist>\n";
         }},
        {{"--format", "csv"},
         [](const std::vector<std::string> &outs) {
             std::string head, body;
             for (const std::string &out : outs) {
                 const std::vector<std::string> lines = linesIn(out);
                 for (size_t i = 0; i < lines.size(); ++i) {
                     if (i > 0)
                         body += lines[i];
                     else if (head.empty())
                         head = lines[0];
                 }
             }
             return head + body;
         }},
        // Each file's link lines go among its findings, its link count after its summary.
        {{"--links"},
         [](const std::vector<std::string> &outs) {
             std::string all;
             for (const std::string &out : outs)
                 all += out;
             return all;
         }},
    };
    for (const auto &form : forms) {
        std::vector<std::string> args{"check"};
        args.insert(args.end(), form.options.begin(), form.options.end());
        std::vector<std::string> outs;
        std::string errs;
        int worst = 0;
        // The single runs, in the order of the list. Their standard error is joined as it is, and
        // the highest status is kept: 2 for a file that cannot be checked outranks 1 for findings,
        // which outranks 0.
        for (const std::string &file : files) {
            std::vector<std::string> one = args;
            one.push_back(file);
            const CliRun run = vantrel(one, input);
            outs.push_back(run.out);
            errs += run.err;
            worst = std::max(worst, run.status);
        }
        // The options are already in the list, so adding the files makes the same command with ten
        // files instead of one.
        args.insert(args.end(), files.begin(), files.end());
        const CliRun all = vantrel(args, input);
        // Reports tell when they were made and how long a check took.
        const auto timeless = [](const std::string &text) {
            // Three kinds of text change from run to run: the attribute with the time of
            // generation, a duration in seconds, and a full time stamp with its offset. The same
            // word replaces each of them on both sides of the comparison.
            static const std::regex times("generatedtime=\"[^\"]*\"|[0-9.]+ seconds|"
                                          "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}");
            return std::regex_replace(text, times, "TIME");
        };
        EXPECT_EQ(timeless(all.out), timeless(form.join(outs))) << form.options[0];
        // Standard error holds no times, so it is compared as it is, and the messages must come in
        // the order of the files.
        EXPECT_EQ(all.err, errs) << form.options[0];
        EXPECT_EQ(all.status, worst) << form.options[0];
    }
}

TEST_F(VantrelCliTest, StreamsAndSpecialFiles)
{
    // A NUL byte near the start makes a stream no text, as it does a file; further on it stays a
    // character of the document instead of ending it.
    const CliRun binary = vantrel({"check", "--type", "json", "-"}, std::string("[1]\0[2]", 7));
    EXPECT_EQ(binary.status, 2) << binary.out << binary.err;
    EXPECT_EQ(binary.out, "");
    EXPECT_EQ(binary.err, "vantrel: <stdin>: refused: not a text document: NUL bytes among its first kilobytes\n");
    const std::string late = "[" + std::string(9000, ' ') + "\n1" + std::string(1, '\0') + "]";
    const CliRun nul = vantrel({"check", "--type", "json", "-"}, late);
    EXPECT_EQ(nul.status, 1) << nul.out << nul.err;
    EXPECT_NE(nul.out.find("<stdin>:2:2: error: "), std::string::npos) << nul.out;
    EXPECT_NE(nul.err.find("1 NUL byte(s) shown as U+FFFD (the first at byte 9003)"), std::string::npos) << nul.err;

    // /dev/stdin on a pipe, as process substitution gives, cannot be sought.
    const CliRun piped = vantrel({"check", "--type", "json", "/dev/stdin"}, "[1,]", true);
    EXPECT_EQ(piped.status, 1) << piped.err;
    EXPECT_NE(piped.out.find("/dev/stdin:1:4: error: "), std::string::npos) << piped.out;
    // No type is given and a stream has no file name to go by, so the content has to show that
    // this is JSON; the ID is that of the duplicate key.
    const CliRun dash = vantrel({"check", "-"}, "{\"a\":1,\"a\":2}", true);
    EXPECT_EQ(dash.status, 1) << dash.err;
    EXPECT_NE(dash.out.find("[2016120100]"), std::string::npos) << dash.out;

    // A named pipe is opened once and read to its end; its name still tells the kind.
    const std::string fifo = dir.file("pipe.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a named pipe for writing waits until someone opens it for reading. That is why it
    // happens in a thread: done here, it would keep the program from ever being started.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        if (fd >= 0) {
            EXPECT_EQ(::write(fd, "[1,]", 4), 4);
            ::close(fd);
        }
    });
    const CliRun named = vantrel({"check", fifo});
    // An opening for reading with O_NONBLOCK returns at once and completes the writer's waiting
    // open. Without it the join below would wait forever when the program never opened the pipe.
    if (named.status == -2) // the program hung: let the writer go
        ::close(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    writer.join();
    EXPECT_EQ(named.status, 1) << named.err;
    EXPECT_NE(named.out.find(fifo + ":1:4: error: "), std::string::npos) << named.out;

    // A named pipe nobody writes to, a device or a socket is refused at once, not waited on.
    const std::string lonely = dir.file("lonely.html");
    // An ordinary opening of this pipe for reading would wait for a writer that never comes. The
    // program must notice that beforehand, or the run would end at the time-out with -2.
    ASSERT_EQ(mkfifo(lonely.c_str(), 0600), 0);
    const std::string socketPath = dir.file("socket.html");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path and its closing NUL must fit into the fixed array of the address; the copy below
    // takes size + 1 bytes.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    // Binding creates the socket file. Nothing listens on it, and nothing needs to: the test is
    // about what the path is.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    const struct {
        std::string path;
        const char *why;
    } refused[] = {
        {lonely, "refused: a named pipe with no writer"},
        {"/dev/zero", "refused: a device, not a file"},
        {"/dev/null", "refused: a device, not a file"},
        {socketPath, "refused: a socket, not a file"},
    };
    // Each refusal names the path as given, has its own reason and leaves standard output empty.
    for (const auto &c : refused) {
        const CliRun run = vantrel({"check", c.path});
        EXPECT_EQ(run.status, 2) << c.path << run.out;
        EXPECT_NE(run.err.find(c.path + ": " + c.why), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.path;
    }
    ::close(listener);
}

// A bad options file stops the command once, before any file is checked.
TEST_F(VantrelCliTest, BadOptionsFileIsAnError)
{
    const std::string options = write("bad.veo", "this is not an options export");
    const std::string file = write("a.json", "[]");
    // The same file is given twice, so a complaint made for each file would show up as two lines;
    // the count below expects one.
    const CliRun run = vantrel({"check", "--options", options, file, file});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("options file '" + options + "': could not be imported"), std::string::npos) << run.err;
    EXPECT_EQ(countLines(run.err, "bad.veo"), 1) << run.err;
}

} // namespace
} // namespace vtl::test

namespace vtl::test {
namespace {

TEST_F(VantrelCliTest, LinksOfTheCheckedFiles)
{
    // A small web server on the local machine with one good page and one redirection to it. A path
    // without a handler is answered with 404, which is what makes missing.html a broken link.
    httplib::Server site;
    site.Get("/ok.html", [](const httplib::Request &, httplib::Response &response) {
        response.set_content("<p>ok</p>", "text/html");
    });
    site.Get("/moved.html", [](const httplib::Request &, httplib::Response &response) {
        response.status = 301;
        response.set_header("Location", "/ok.html");
    });
    // The system picks a free port, so test runs side by side do not collide. The port is known
    // before the serving thread starts, as the base address needs it.
    const int port = site.bind_to_any_port("127.0.0.1");
    std::thread serving([&site] { site.listen_after_bind(); });
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    write("page.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>t</title></head><body>\n"
                       "<p><a href=\"ok.html\">a</a> <a href=\"missing.html\">b</a>\n"
                       "<a href=\"moved.html\">c</a> <a href=\"#top\" id=\"top\">d</a></p></body></html>\n");

    const std::string page = dir.file("page.html");
    // The links in the page are relative; the base address sends them to the local server.
    const CliRun run = vantrel({"check", "--links", "--base-url", base, page});
    // The page itself has no errors, as its summary shows below, so the status of 1 comes from the
    // broken link.
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find(page + ":3:37: error: link \"" + base + "missing.html\": 404 - Not Found\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(page + ":4:10: warning: link \"" + base +
                           "moved.html\": 200 - OK [redirected]; 1 "
                           "redirection to: \"" +
                           base + "ok.html\" (301 - 'Moved Permanently' redirect).\n"),
              std::string::npos)
        << run.out;
    // The page has four links, but the one to "#top" stays within the page and is not counted
    // among the three.
    EXPECT_NE(run.out.find(page + ": 3 links: 1 good, 1 warning, 1 broken, 0 not checked\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.err.find("checking links"), std::string::npos) << "no progress off a terminal";

    // The link lines stand among the file's findings by their place, before its lines on the whole
    // document; the link count follows its summary.
    const std::vector<std::string> lines = cliLinesOf(run.out, page);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.back(), page + ": 3 links: 1 good, 1 warning, 1 broken, 0 not checked");
    EXPECT_EQ(lines[lines.size() - 2].find(page + ": 0 errors, 0 warnings, "), 0u) << run.out;
    // The last two lines, the summary and the link count, are cut off first; they have no place
    // and are not findings.
    expectDocumentOrder(std::vector<std::string>(lines.begin(), lines.end() - 2), page);

    const CliRun json = vantrel({"check", "--links", "--format", "json", page});
    EXPECT_EQ(json.status, 2);
    EXPECT_NE(json.err.find("--links needs the text format"), std::string::npos) << json.err;
    // Stopping the server makes the serving function return, and the join then waits for that. The
    // thread must have ended before the server object goes out of scope.
    site.stop();
    serving.join();
}

// Columns count as editors and the GNU tools count them, in every form that shows them.
TEST_F(VantrelCliTest, ColumnsAreThoseOfEditors)
{
    // A tab to column 9, two wide characters and a letter with a combining accent before the image.
    const std::string page =
        write("wide.html", "<!DOCTYPE html>\n<html lang=\"ja\"><head><title>t</title></head><body>\n"
                           "<p>\t\xe6\x97\xa5\xe6\x9c\xac e\xcc\x81 <img src=\"a.png\"></p>\n"
                           "</body></html>\n");
    // The paragraph tag fills columns 1 to 3, the tab leads to 9, the two wide characters take 9
    // to 12, a space 13, the accented letter 14 and a space 15. The bracket is thus in 16 and the
    // name "img" in 17.
    const CliRun text = vantrel({"check", page});
    EXPECT_NE(text.out.find(page + ":3:17: error: The \"img\" tag is missing the required attribute \"alt\"."),
              std::string::npos)
        << text.out;
    const CliRun json = vantrel({"check", "--format", "json", page});
    // JSON gives both counts. As characters, the tab, each wide character and the combining accent
    // count as one each, which puts the name at 12; as columns it is at 17. The length of 3 is
    // that of "img".
    EXPECT_NE(json.out.find("\"linenumber\":3,\n\"charlocation\":12,\n\"column\":17,\n\"charlocationlength\":3,"),
              std::string::npos)
        << json.out;
    const CliRun xml = vantrel({"check", "--format", "xml", page});
    EXPECT_NE(xml.out.find("linenum=\"3\" charnum=\"12\" column=\"17\" charlength=\"3\">The \"img\""),
              std::string::npos)
        << xml.out;
    const CliRun csv = vantrel({"check", "--format", "csv", page});
    EXPECT_NE(csv.out.find(csvFieldOf(page) + ",3,17,3,error,"), std::string::npos) << csv.out;

    // JSHint's implied global has the place of its first use.
    if (::access("/usr/bin/node", X_OK) == 0 || ::access("/usr/bin/nodejs", X_OK) == 0) {
        const std::string script = write("implied.js", "function f() {\n\tcount = 1;\n}\n");
        const CliRun lint = vantrel({"check", script});
        EXPECT_NE(lint.out.find(script + ":2:9: warning: [JSHint] implied global: count"), std::string::npos)
            << lint.out << lint.err;
    }
}

// A file's findings with a place come in document order, then those on the whole document, then
// its summary; a finding repeated word for word at one place comes once; every form counts alike
// and names the file as the command line does.
TEST_F(VantrelCliTest, OneOrderOneCountOneName)
{
    // The folder has to be there before the files are written into it. The linked index.html gets
    // some content, so that the links lead to a file that exists.
    std::filesystem::create_directories(dir.file("site"));
    std::ofstream(dir.file("site/index.html")) << "x";
    write("site/page.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>t</title></head><body>\n"
                            // The message of the colour stands before the error of the image.
                            "<p><a href=\"index.html\">a</a> <a href=\"index.html\">b</a> <span style=\"color: red\">x"
                            "</span><img src=\"y.png\"></p>\n"
                            "<p><font color=\"red\">old</font> <img src=\"y.png\" border=\"0\"></p>\n"
                            "</body></html>\n");
    const std::string page = "site/page.html";
    // The program is started in the test's folder and given a relative name; its output must use
    // that name and not a full path.
    const CliRun text = vantrel({"check", page}, {}, false, dir.path().string());
    const std::vector<std::string> lines = cliLinesOf(text.out, page);
    ASSERT_GE(lines.size(), 4u) << text.out;
    EXPECT_EQ(lines.back().find(page + ": 3 errors, "), 0u) << text.out;
    // Gives the position of the first line that holds the text, or the end when there is none,
    // which is why both results are tested before they are compared.
    const auto lineOf = [&](const char *part) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string &l) { return l.find(part) != l.npos; });
    };
    const auto message = lineOf(": message: When a foreground color is defined");
    const auto error = lineOf(": error: The \"img\" tag is missing");
    ASSERT_NE(message, lines.end()) << text.out;
    ASSERT_NE(error, lines.end()) << text.out;
    // The coloured span comes before the image on the same line of the page, so place decides the
    // order here and not the type: an error does not move ahead of a message.
    EXPECT_LT(message, error) << text.out;
    expectDocumentOrder(std::vector<std::string>(lines.begin(), lines.end() - 1), page);
    // Two links name the default document, and one comment covers both.
    EXPECT_EQ(countLines(text.out, "the default document of their folder"), 1) << text.out;

    // The same counts in the summary, the JSON report, the XML and the CSV.
    int counts[4] = {};
    // Takes the four numbers out of the text summary, in the order errors, warnings, comments,
    // messages. The optional "s" accepts a count of one.
    const std::regex summary(page +
                             R"(: ([0-9]+) errors?, ([0-9]+) warnings?, ([0-9]+) comments?, ([0-9]+) messages?)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text.out, m, summary)) << text.out;
    for (int i = 0; i < 4; ++i)
        counts[i] = std::stoi(m[i + 1].str());
    const CliRun json = vantrel({"check", "--format", "json", page}, {}, false, dir.path().string());
    EXPECT_NE(json.out.find("\"filename\":\"site\\/page.html\","), std::string::npos) << json.out;
    EXPECT_EQ(json.out.find("\"message\":\"\""), std::string::npos) << "no finding without text";
    // Ties each JSON key to its place in the list of counts. The comma after the number keeps 3
    // from matching the start of 30.
    for (const auto &[key, i] : {std::pair{"numberoferrors", 0},
                                 {"numberofwarnings", 1},
                                 {"numberofvalidatorcomments", 2},
                                 {"numberofmessages", 3}})
        EXPECT_NE(json.out.find("\"" + std::string(key) + "\":" + std::to_string(counts[i]) + ","), std::string::npos)
            << key << json.out;
    std::istringstream jsonIn(json.out);
    const auto findings = cliJsonFindings(jsonIn);
    ASSERT_EQ(findings.size(), 1u);
    // The text form gives each finding one line, and the last line is the summary, so the JSON
    // must hold one finding fewer than there are lines.
    EXPECT_EQ(findings[0].size(), lines.size() - 1);

    const CliRun xml = vantrel({"check", "--format", "xml", page}, {}, false, dir.path().string());
    EXPECT_NE(xml.out.find("<document location=\"site/page.html\" lines=\"5\""), std::string::npos) << xml.out;
    // The XML names messages before comments, the other way round from the text summary, hence
    // index 3 before index 2.
    EXPECT_NE(xml.out.find("<messagelist errors=\"" + std::to_string(counts[0]) + "\" warnings=\"" +
                           std::to_string(counts[1]) + "\" messages=\"" + std::to_string(counts[3]) + "\" comments=\"" +
                           std::to_string(counts[2]) + "\">"),
              std::string::npos)
        << xml.out;
    EXPECT_TRUE(std::regex_search(xml.out,
                                  std::regex("generatedtime=\"[0-9]{2}:[0-9]{2}:[0-9]{2}[+-][0-9]{2}:[0-9]{2}\"")))
        << xml.out;
    const CliRun csv = vantrel({"check", "--format", "csv", page}, {}, false, dir.path().string());
    EXPECT_EQ(countLines(csv.out, "\"site/page.html\","), static_cast<int>(lines.size() - 1)) << csv.out;
    const CliRun report = vantrel({"check", "--format", "report", page}, {}, false, dir.path().string());
    EXPECT_NE(report.out.find("Checking \"site/page.html\" ("), std::string::npos) << report.out;
    EXPECT_TRUE(std::regex_search(report.out, std::regex("File checked on [0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}")))
        << report.out;
}

// A document whose bytes are no text is refused in one line, without being read as text.
TEST_F(VantrelCliTest, DocumentsThatAreNoTextAreRefused)
{
    const std::string elf = dir.file("program.html");
    // A real program under an .html name: the name must not be enough to have it read as a page.
    std::filesystem::copy_file("/bin/true", elf);
    const struct {
        std::string file;
        std::string kind;
    } refused[] = {
        {elf, "an ELF program"},
        {write("pkg.html", "!<arch>\ndebian-binary   1342943816  0     0     100644  4         `\n2.0\n"),
         "an ar archive such as a .deb package"},
        {write("a.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20)), "a PNG image"},
        {write("nul.css", std::string("p { color: red }\0\0\0\0", 20)), "NUL bytes among its first kilobytes"},
    };
    for (const auto &r : refused) {
        const CliRun run = vantrel({"check", r.file});
        EXPECT_EQ(run.status, 2) << r.file;
        EXPECT_EQ(run.out, "") << r.file;
        // The whole of standard error is compared, so the refusal is a single line with nothing
        // before or after it.
        EXPECT_EQ(run.err, "vantrel: " + r.file + ": refused: not a text document: " + r.kind + "\n");
    }
    // UTF-16 that says so, by its mark or its declaration, is text.
    std::string declared;
    // Puts a NUL after each ASCII character, which makes UTF-16 with the low byte first and no
    // byte order mark. Half of the bytes are NUL, yet the declaration at the start must keep the
    // file from being refused as binary.
    for (const char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<p>x</p>\n"))
        declared += std::string(1, c) + '\0';
    const std::string xhtml = write("utf16.xhtml", declared);
    const CliRun utf16 = vantrel({"check", "--type", "html", xhtml});
    // Any verdict of a checker will do; what counts is that the document was read and got a
    // summary.
    EXPECT_NE(utf16.status, 2) << utf16.err;
    EXPECT_TRUE(std::regex_search(utf16.out, std::regex(xhtml + ": [0-9]+ errors?, "))) << utf16.out;
}

// An options file's message-ID entries add to the user's own for the run; the user's file stays.
TEST_F(VantrelCliTest, AnOptionsFileAddsMessageIdEntriesToTheUsers)
{
    const std::string page = write("page.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>t</title></head>"
                                                "<body>\n<p><a href=\"b.html\" accesskey=\"b\">b</a>"
                                                "<img src=\"a.png\" alt=\"a\" border=\"0\"></p></body></html>\n");
    // Shows first that the comment appears without any entry, so that its absence below can be put
    // down to the user's file.
    ASSERT_NE(vantrel({"check", page}).out.find("[2008060900]"), std::string::npos) << "the accesskey comment";
    // The run above used the same home, so the folder may exist already, which this call accepts.
    std::filesystem::create_directories(dir.file("home/data"));
    const std::string own = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<msgidcfgset>\n"
                            "<msgidcfg id=\"2008060900\" disable=\"true\"/>\n</msgidcfgset>\n";
    std::ofstream(dir.file("home/data/msgidcfg.xml")) << own;
    const CliRun plain = vantrel({"check", page});
    EXPECT_EQ(plain.out.find("[2008060900]"), std::string::npos) << "the user's entry" << plain.out;
    EXPECT_NE(plain.out.find("warning: The \"border\" attribute"), std::string::npos) << plain.out;
    const std::string veo = write("ids.veo", "<vtlvalengineoptionsexport><msgidcfgset>"
                                             "<msgidcfg id=\"2026121450\" msgtype=\"comment\"/>"
                                             "</msgidcfgset></vtlvalengineoptionsexport>\n");
    // The options file names another ID than the user's file. Both must take effect together: the
    // accesskey comment stays off, and the "border" warning turns into a comment.
    const CliRun added = vantrel({"check", "--options", veo, page});
    EXPECT_EQ(added.out.find("[2008060900]"), std::string::npos) << "still the user's entry" << added.out;
    EXPECT_NE(added.out.find("comment: The \"border\" attribute"), std::string::npos) << added.out;
    // Compared in full: the entries taken from the options file hold for the run and are not
    // written back.
    EXPECT_EQ(cliFileText(dir.file("home/data/msgidcfg.xml")), own);
}

} // namespace
} // namespace vtl::test

namespace vtl::test {
namespace {

// A page with a DOCTYPE, a language, a character set and a title, so that it draws no errors or
// warnings of its own and those in the tests come from the headers.
constexpr char kValidPage[] = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Headers</title>"
                              "</head>\n<body><p>A page.</p></body></html>\n";

// The check of a valid page with a headers file: the findings of the page, each "TYPE ID" (the
// line has no place in the document, so it is "PAGE: TYPE: TEXT [ID]").
class HeadersCliTest : public VantrelCliTest {
protected:
    // Writes both files, puts the extra arguments before the headers option and runs the check. It
    // also sets the page member, which the two functions below use to recognize lines, so it has
    // to be called before them unless a test sets the member itself.
    CliRun checkWithHeaders(const std::string &headers, std::vector<std::string> extra = {})
    {
        const std::string file = write("h.txt", headers);
        page = write("page.html", kValidPage);
        std::vector<std::string> args{"check"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.insert(args.end(), {"--headers", file, page});
        return vantrel(args);
    }

    // The finding lines of the page as "type id", the summary left out; a line with a place in
    // the document reads "placed".
    std::vector<std::string> found(const CliRun &run, const char *type = nullptr) const
    {
        std::vector<std::string> out;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            // Keeps the lines that start with the page's name and end in a bracketed ID. The
            // summary has no ID at its end and drops out here.
            if (line.rfind(page + ":", 0) != 0 || !line.ends_with("]"))
                continue;
            std::string rest = line.substr(page.size() + 1);
            const bool placed = !rest.empty() && rest[0] >= '0' && rest[0] <= '9';
            // Removes the line and column up to the first space, so that placed and unplaced lines
            // go on alike: " error: text". The space itself goes next, and the type is what stands
            // before the colon.
            if (placed)
                rest.erase(0, rest.find(' '));
            rest.erase(0, 1);
            const std::string kind = rest.substr(0, rest.find(':'));
            if (type && kind != type)
                continue;
            const size_t open = line.rfind(" [");
            // The ID lies between the last " [" and the closing "]". Taking 3 from the remaining
            // length accounts for those two characters and the bracket, which leaves ten
            // characters for an ID such as 2017072600.
            out.push_back(placed ? "placed" : kind + " " + line.substr(open + 2, line.size() - open - 3));
        }
        return out;
    }

    // Gives the first line that ends in the ID, or an empty string, in which a search for text
    // then fails as it should.
    std::string lineWithId(const CliRun &run, const std::string &id) const
    {
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
            if (line.ends_with(" [" + id + "]"))
                return line;
        return "";
    }

    std::string page;
};

TEST_F(HeadersCliTest, StatusLineAloneListsTheMissingSecurityHeaders)
{
    const CliRun run = checkWithHeaders("HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The page itself draws no message (its HTML5 DOCTYPE note is not listed by default); the
    // headers' four have no place, and no advice asks for X-XSS-Protection, which no browser of today
    // acts on.
    std::vector<std::string> messages = found(run, "message");
    // Sorted because the test is about which messages appear, not about their order. They do not
    // affect the exit status, which stays 0.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, (std::vector<std::string>{"message 2017072600", "message 2017072603", "message 2017072700",
                                                  "message 2017072705"}))
        << run.out;
    EXPECT_TRUE(found(run, "error").empty()) << run.out;
    EXPECT_EQ(lineWithId(run, "2017072600"),
              page + ": message: No \"Referrer-Policy\" HTTP header was sent. This header allows a site to control how "
                     "much information the browser includes in its requests when navigating away from a document. "
                     "Consider setting this header. Visit "
                     "https://developer.mozilla.org/en-US/docs/Web/HTTP/Headers/Referrer-Policy for more information. "
                     "[2017072600]");

    const std::string off = write("off.veo", "<vtlvalengineoptionsexport><security securityflags=\"1073610752\"/>"
                                             "</vtlvalengineoptionsexport>");
    // The same status line with this options file gives no message at all. It ends in a bare line
    // feed here and in a carriage return and line feed above, and both forms are read.
    const CliRun quiet = checkWithHeaders("HTTP/1.1 200 OK\n", {"--options", off});
    EXPECT_EQ(quiet.status, 0) << quiet.out << quiet.err;
    EXPECT_TRUE(found(quiet, "message").empty()) << quiet.out;
}

TEST_F(HeadersCliTest, HeaderFindingsEndToEnd)
{
    // Each case has the headers, additional arguments, the exit status and the findings. A status
    // of 1 goes with at least one error among them; cases with warnings alone end with 0.
    const struct {
        std::string headers;
        std::vector<std::string> extra;
        int status;
        std::vector<std::string> expected; // "type id", in order, the missing-header messages left out
    } cases[] = {
        {"Referer-Policy: no-referrer\n", {}, 1, {"error 2017072602"}},
        {"Referrer-Policy: no-referrer, foo\n", {}, 1, {"error 2016063004"}},
        {"Referrer-Policy: no-referrer\nReferrer-Policy: origin\nReferrer-Policy: same-origin\n",
         {},
         0,
         {"warning 2016063003"}},
        {"X-Frame-Options: ALLOW-FROM\n", {}, 1, {"error 2017072702"}},
        {"X-Frame-Options: allow-from uri\nX-Frame-Options: DENY \n", {}, 0, {}},
        {"Strict-Transport-Security: max-age=86400\n",
         {"--base-url", "https://example.com/"},
         0,
         {"warning 2019030607", "warning 2019030606"}},
        {"Strict-Transport-Security: max-age=86400\nStrict-Transport-Security: max-age=86400\n",
         {},
         1,
         // The header's own findings, the same for both, are shown once: they have no place of their own.
         {"warning 2019030607", "warning 2019030606", "warning 2014090400", "error 2019030700"}},
        {"Public-Key-Pins: pin-sha256=\"abc\"; max-age=10\n",
         {},
         1,
         {"error 2017072709", "error 2018041001", "warning 2018041000", "warning 2018041002"}},
        {"Feature-Policy: camera * 'self'\n", {}, 1, {"error 2019100202"}},
        {"Content-Security-Policy: default-src 'self'; default-src *\n", {}, 1, {"error 2015122902"}},
        {"Link: </page.html>; rel=next\n", {}, 0, {}},
        {"Link: /page.html\n", {}, 1, {"error 2016040600"}},
    };
    for (const auto &c : cases) {
        const CliRun run = checkWithHeaders(c.headers, c.extra);
        EXPECT_EQ(run.status, c.status) << c.headers << run.out << run.err;
        std::vector<std::string> got;
        for (const std::string &f : found(run))
            if (f != "placed" && f.rfind("message 20170726", 0) != 0 && f.rfind("message 20170727", 0) != 0 &&
                f.rfind("comment ", 0) != 0 && f != "warning 2011021700")
                got.push_back(f);
        // Findings without a place are stored by type, not in the order they were posted.
        std::vector<std::string> expected = c.expected;
        // Both sides are sorted, so the order in the table does not matter, but a finding that
        // came twice would still fail.
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << c.headers << run.out;
    }
}

TEST_F(HeadersCliTest, MessageTextsAndCategories)
{
    // Six faulty headers in one run, read back as JSON because that form gives text and category
    // as separate fields.
    const CliRun run = checkWithHeaders("Referer-Policy: no-referrer\nX-Frame-Options: ALLOW-FROM\n"
                                        "Strict-Transport-Security: max-age=86400\nFeature-Policy: camera * 'self'\n"
                                        "Content-Security-Policy: default-src 'self'; default-src *\n"
                                        "Link: /page.html\n",
                                        {"--format", "json", "--base-url", "https://example.com/"});
    std::istringstream in(run.out);
    const std::vector<std::vector<CliFinding>> files = cliJsonFindings(in);
    ASSERT_EQ(files.size(), 1u) << run.out;
    // Expects the ID exactly once. Without a finding it returns an empty one, so that the
    // comparisons after it fail with a message instead of reading past the end of an empty list.
    auto one = [&](long long id) {
        const std::vector<CliFinding> f = cliFindingsWithId(files[0], id);
        EXPECT_EQ(f.size(), 1u) << id;
        return f.empty() ? CliFinding{} : f[0];
    };
    const CliFinding misspelled = one(2017072602);
    EXPECT_EQ(misspelled.text, "A \"Referer-Policy\" HTTP header was sent but this header field name should be "
                               "\"Referrer-Policy\". \"Referer\" is a misspelling.");
    // Compares the beginning alone, since the message goes on after these sentences.
    EXPECT_EQ(one(2017072702)
                  .text.rfind("An \"X-Frame-Options\" HTTP header was sent with a value of \"ALLOW-FROM\", "
                              "but the expected value is one of: DENY, SAMEORIGIN, or ALLOW-FROM <uri>.",
                              0),
              0u);
    // The value sent, 86400 seconds, is one day; 120 days make 10368000 and 365 days 31536000, the
    // two figures in the text.
    EXPECT_EQ(one(2019030607).text,
              "A \"Strict-Transport-Security\" HTTP header was sent with a max-age of only 86400 seconds. The "
              "recommended minimum max-age value is 10368000 seconds (120 days). The recommended ideal value is "
              "31536000 seconds (one year) or longer.");
    const CliFinding feature = one(2019100202);
    EXPECT_EQ(feature.category, "HTTP Headers");
    EXPECT_EQ(feature.text, "Possible problem(s) detected with the \"Feature-Policy\" HTTP header: the allow-list for "
                            "\"camera\" uses * (enable for all origins) along with other values when * must be used "
                            "alone. The full header sent was: Feature-Policy: camera * 'self'");
    EXPECT_EQ(
        one(2015122902).text,
        "Possible problem(s) detected with the \"Content-Security-Policy\" HTTP header: multiple directives named "
        "\"default-src\" (user agents will ignore all but the first). The full header value is: default-src "
        "'self'; default-src *");
    const CliFinding link = one(2016040600);
    // The category goes with the kind of fault and not with its source: three header findings are
    // filed under three categories.
    EXPECT_EQ(link.category, "Parsing");
    EXPECT_EQ(link.text.rfind("Could not extract a link from the HTTP header \"Link: /page.html\". Please check the "
                              "format of this header.",
                              0),
              0u);
    EXPECT_EQ(one(2017072602).category, "Security");
}

TEST_F(HeadersCliTest, HeadersFileThatCannotBeUsed)
{
    // The member is set by hand, because these runs call the program directly and not through the
    // helper that writes a good headers file.
    page = write("page.html", kValidPage);
    const std::string missing = dir.file("none.txt");
    const CliRun gone = vantrel({"check", "--headers", missing, page});
    EXPECT_EQ(gone.status, 2);
    EXPECT_EQ(gone.err, "vantrel: headers file '" + missing + "': No such file or directory\n");
    EXPECT_EQ(gone.out, "");

    // The value alone has 1048576 characters, so the field name and the line break take the file
    // over 1 MiB.
    const std::string big = write("big.txt", "X-Filler: " + std::string(size_t(1) << 20, 'a') + "\n");
    const CliRun large = vantrel({"check", "--headers", big, page});
    EXPECT_EQ(large.status, 2);
    EXPECT_EQ(large.err, "vantrel: headers file '" + big + "': refused: more than 1 MiB\n");

    // Exactly 1 MiB is still read.
    const std::string limit = write("limit.txt", "HTTP/1.1 200 OK\n" + std::string((size_t(1) << 20) - 16, ' '));
    EXPECT_EQ(vantrel({"check", "--headers", limit, page}).status, 0);

    // "-" stands for standard input among the files to check, but the headers option does not
    // accept it.
    const CliRun stdinHeaders = vantrel({"check", "--headers", "-", page});
    EXPECT_EQ(stdinHeaders.status, 2);
    EXPECT_NE(stdinHeaders.err.find("--headers needs a file"), std::string::npos) << stdinHeaders.err;

    // An empty file hands nothing: no header check runs.
    const CliRun empty = vantrel({"check", "--headers", write("empty.txt", ""), page});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out.find("HTTP header"), std::string::npos) << empty.out;
    EXPECT_NE(empty.out.find(page + ": 0 errors, 0 warnings,"), std::string::npos) << empty.out;

    const CliRun help = vantrel({"check", "--help"});
    EXPECT_NE(help.out.find("--headers FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--base-url URL"), std::string::npos);
}

TEST_F(HeadersCliTest, BaseUrlGivesTheAddressAndHttps)
{
    // A plain-HTTP image is insecure content only on a page requested over HTTPS.
    const std::string imagePage = write("img.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>T</title></head>"
                                                    "<body><p><img src=\"http://example.com/a.jpg\" alt=\"A view\">"
                                                    "</p></body></html>\n");
    // The second base is written in capitals, since the scheme of a URL is the same in either
    // case.
    const struct {
        const char *base;
        bool https;
    } bases[] = {
        {"https://example.com/", true}, {"HTTPS://example.com/img.html", true}, {"http://example.com/", false}};
    for (const auto &b : bases) {
        const CliRun run = vantrel({"check", "--base-url", b.base, imagePage});
        // Compares the presence of the finding with the expected value, so it fails both when the
        // finding is missing under HTTPS and when it appears without it.
        EXPECT_EQ(run.out.find("[2014090801]") != std::string::npos, b.https) << b.base << run.out << run.err;
    }

    // A file under the current folder: the base followed by its path from there.
    std::filesystem::create_directories(dir.file("sub"));
    write("sub/l.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>T</title></head><body><p>"
                        "<a href=\"missing.html\">x</a></p></body></html>\n");
    // The environment is built here because this run goes through "env -C" and not through the
    // fixture's own function. The home must still be the test's.
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::string_view(*e).substr(0, 13) != "VANTREL_HOME=")
            env.emplace_back(*e);
    env.push_back("VANTREL_HOME=" + dir.file("home"));
    // "env -C" starts the program in the test's folder. The output keeps the name as given,
    // "./sub/l.html", while the address made from it has no "./" and puts "sub/" between the base
    // and the link.
    const CliRun run = runProgram({"env", "-C", dir.path().string(), program, "check", "--links", "--base-url",
                                   "http://127.0.0.1:9/", "./sub/l.html"},
                                  "", false, env, dir);
    EXPECT_NE(run.out.find("./sub/l.html:2:64: error: link \"http://127.0.0.1:9/sub/missing.html\""), std::string::npos)
        << run.out << run.err;
}

// URL values are read against the document's address: --base-url, else the file's own URL, else
// (standard input) a web address; a scheme-relative URL names a web host in each case.
TEST_F(HeadersCliTest, RelativeUrlValuesResolveAgainstTheDocumentsAddress)
{
    // Of the three links one is wrong: "%zz" lacks hexadecimal digits. The other two, a
    // scheme-relative address with a port and a relative path with query and fragment, have to
    // pass in each run.
    const std::string text = "<!DOCTYPE html>\n<html lang=\"en\"><head><title>T</title></head><body><p>\n"
                             "<a href=\"../docs/%zz.html\">x</a> <a href=\"//example.com:8080/a\">y</a> "
                             "<a href=\"../b.html?q#f\">z</a></p></body></html>\n";
    const std::string page = write("urls.html", text);
    const std::string clean = write("clean.html", "<!DOCTYPE html>\n<html lang=\"en\"><head><title>T</title></head>"
                                                  "<body><p><a href=\"../b.html\">Back</a></p></body></html>\n");
    // Counts occurrences in the whole output, where the fixture's function counts lines. The
    // search goes on one character after each match.
    auto count = [](const std::string &out, const std::string &what) {
        size_t n = 0;
        for (size_t at = out.find(what); at != std::string::npos; at = out.find(what, at + 1))
            ++n;
        return n;
    };
    // The same text with its three possible sources of an address: the file itself, the base
    // address and standard input. The same single finding is expected from each.
    const struct {
        std::vector<std::string> args;
        std::string input;
    } runs[] = {
        {{"check", page}, ""},
        {{"check", "--base-url", "https://example.com/docs/", page}, ""},
        {{"check", "--type", "html", "-"}, text},
    };
    for (const auto &r : runs) {
        const CliRun run = vantrel(r.args, r.input);
        EXPECT_EQ(count(run.out, "[2027012101]"), 1u) << run.out << run.err;
        EXPECT_NE(run.out.find(":3:10: error: The \"href\" attribute for the \"a\" element has the invalid URL "
                               "\"../docs/%zz.html\": bad '%' encoding sequence in path."),
                  std::string::npos)
            << run.out;
    }
    // The address is no document name: a clean page still draws the congratulation.
    const CliRun run = vantrel({"check", "--base-url", "https://example.com/", clean});
    EXPECT_NE(run.out.find("Congratulations! No errors or warnings were found."), std::string::npos) << run.out;
}

TEST_F(HeadersCliTest, BadBytesBecomeReplacementCharacters)
{
    // Neither byte can occur in UTF-8, and each becomes one U+FFFD, so the value in the message
    // has two of them, three bytes each.
    const CliRun run = checkWithHeaders("X-Content-Type-Options: \xff\xfe\n");
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(lineWithId(run, "2017072604").find("with a value of \"\xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos)
        << run.out;
}

} // namespace
} // namespace vtl::test
