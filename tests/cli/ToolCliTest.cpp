// "vantrel tool": the tools run from the command line, where their output goes, and the exit
// status of a tool that ran, changed nothing or failed.
#include "platform/process/ProcessRunner.h"
#include "CliOutputUtil.h"
#include "TestPaths.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// What one run of the tool left behind. A test reads the three parts separately, because a result
// on standard output and a notice on standard error mean different things here.
struct ToolRun {
    // The tool's exit code, or 128 plus the signal number if a signal ended it. It stays -1 until
    // a run is assigned.
    int status = -1;
    std::string out, err;
};

// GoogleTest builds a new fixture for each TEST_F, so no files or settings pass from one test to
// another. Within a test the folder stays, so later runs see the pages, scripts and configuration
// written earlier.
class ToolCliTest : public ::testing::Test {
protected:
    // Runs "vantrel tool ..." in the test's folder with a home of its own and the environment's
    // variables set as in `environment` ("NAME=value").
    ToolRun tool(const std::vector<std::string> &args, const std::string &input = {},
                 const std::vector<std::string> &environment = {})
    {
        // These full paths name the same files that the shell below redirects to by their bare
        // names, once it has changed into the folder.
        const std::string in = dir.file("stdin"), out = dir.file("stdout"), err = dir.file("stderr");
        // The file is written even for empty input, which replaces the input of an earlier run.
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the process starts.
        std::ofstream(in, std::ios::binary) << input;
        std::vector<std::string> argv{"env", "VANTREL_HOME=" + dir.file("home")};
        // Added after VANTREL_HOME and before the command, where env still reads words as
        // assignments. The test process keeps its own environment.
        argv.insert(argv.end(), environment.begin(), environment.end());
        // The word after the script becomes $0, the folder, and the rest become "$@", the program
        // and its arguments. Since exec replaces the shell, the status or signal seen is the
        // program's own. Both the shell and the program are given by path, so a test may set PATH
        // to a useless value and they still start.
        argv.insert(argv.end(), {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\" <stdin >stdout 2>stderr",
                                 dir.path().string(), VANTREL_BINARY_DIR "/bin/vantrel", "tool"});
        // Each argument stays a word of its own and is never parsed by the shell, so spaces or
        // quotes in it need no escaping.
        argv.insert(argv.end(), args.begin(), args.end());
        ProcessOptions options;
        options.timeoutMs = 60000;
        const ProcessResult ended = runProcess(argv, options);
        // Signal 11, for example, gives 139, which cannot be confused with the 0, 1 or 2 that the
        // tests expect. The two files are read here, after the process has ended.
        return {ended.exited ? ended.exitCode : 128 + ended.signal, cliFileText(out), cliFileText(err)};
    }
    // Puts a file in the test's folder, replacing one of the same name, and returns its full path.
    // Binary mode keeps carriage returns and byte-order marks exactly as given.
    std::string write(const std::string &name, const std::string &text)
    {
        const std::string path = dir.file(name);
        // Lets a name hold folders, such as "home/data/linkcheckercfg.xml", without the test
        // creating them first.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Working folder of the runs and parent of their home. The names stdin, stdout, stderr and
    // home are used by tool(), so a test's pages need other names.
    TempDir dir;
};

TEST_F(ToolCliTest, PrintsTheResult)
{
    // Element and attribute names change case, but the quoted value "Page.HTML" must keep its own.
    write("a.html", "<A HREF=\"Page.HTML\">Text</A>\n");
    ToolRun run = tool({"lowercase", "a.html"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "<a href=\"Page.HTML\">Text</a>\n");
    EXPECT_EQ(run.err, "");

    // "-" takes the document from standard input. The unquoted value logo.gif is uppercased along
    // with the tag, while the quoted 'Logo' stays as it is.
    run = tool({"uppercase", "-"}, "<img src=logo.gif alt='Logo'>\n");
    EXPECT_EQ(run.out, "<IMG SRC=LOGO.GIF ALT='Logo'>\n");

    // The value is three characters in UTF-8, of two, three and three bytes. The closing quote
    // must come after the last byte and split none of them.
    run = tool({"quote-values", "-"}, "<p title=\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD>\n");
    EXPECT_EQ(run.out, "<p title=\"\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\">\n");

    // A tag inside a comment is not markup, so nothing changes. The document is still printed and
    // the status is still 0; the note goes to standard error, where it cannot mix with the result.
    write("c.html", "<!-- <B> -->\n");
    run = tool({"lowercase", "c.html"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "<!-- <B> -->\n");
    EXPECT_EQ(run.err, "c.html: nothing to change\n");
}

TEST_F(ToolCliTest, WritesAnotherFileOrTheFileItself)
{
    const std::string index = write("index.html", "<P>é</P>\n");
    // A backup from earlier is already there. The run must replace "older" with the page as it
    // stood just before the change.
    write("index.html.bak", "older");
    ToolRun run = tool({"lowercase", "--in-place", "index.html"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(cliFileText(index), "<p>é</p>\n");
    EXPECT_EQ(cliFileText(index + ".bak"), "<P>é</P>\n");

    write("t.txt", "a\nb\nc\n");
    // The text already has the wanted line ends, yet the named output must be written all the
    // same. As new.txt did not exist before, there is nothing to back up. This run joins the
    // option and its value with "=", the next one passes them as two words.
    run = tool({"convert", "--output=new.txt", "--line-ends", "lf", "t.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(cliFileText(dir.file("new.txt")), "a\nb\nc\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("new.txt.bak")));

    run = tool({"convert", "--output", "/missing-dir/out.html", "t.txt"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Vantrel: Error Opening Output File: Can't open output file.\n\nThere was an error "
                           "opening the output file \"/missing-dir/out.html\".\n\nVantrel cannot continue with this "
                           "operation.\n\nCheck the write permissions and that the required folder(s) exist.\n"),
              std::string::npos)
        << run.err;
}

// A document written back keeps its line ends and its byte-order mark, or the lack of one, unless
// the user chose other line ends, on standard output as in a file; the conversion tool writes Unix
// line ends unless told otherwise.
TEST_F(ToolCliTest, AWrittenDocumentKeepsItsLineEndsAndMark)
{
    const std::string bom = "\xEF\xBB\xBF";
    // One run on page.html: the arguments before the file name, the page's bytes, and what the
    // written document must look like.
    struct Case {
        std::vector<std::string> args;
        std::string before;
        // The written file's first bytes and the line end that every line must have.
        std::string starts, lineEnd;
    };
    // The rows cover results written in place, to another file and to standard output. Where
    // "starts" begins with the mark, the mark must survive; where it does not, none may be added.
    // The tidy rows expect a DOCTYPE that the page lacks, and that new line must use the page's
    // own line end too.
    const Case cases[] = {
        {{"tidy", "--in-place"}, "<title>t</title><p>x\n", "<!DOCTYPE html>\n", "\n"},
        {{"tidy", "--in-place"}, bom + "<title>t</title><p>x\r\n", bom + "<!DOCTYPE html>\r\n", "\r\n"},
        {{"tidy", "--output", "out.html"}, "<title>t</title>\r<p>x\r", "<!DOCTYPE html>\r", "\r"},
        {{"lowercase", "--in-place"}, "<P>x</P>\n<P>y</P>\n", "<p>x</p>\n<p>y</p>\n", "\n"},
        {{"lowercase", "--in-place"}, bom + "<P>x</P>\r\n", bom + "<p>x</p>\r\n", "\r\n"},
        {{"uppercase", "--in-place", "--line-ends", "crlf"}, "<p>x</p>\n", "<P>x</P>\r\n", "\r\n"},
        {{"quote-values", "--output", "out.html"}, "<p title=a>\n", "<p title=\"a\">\n", "\n"},
        {{"convert", "--in-place"}, "a\r\nb\r\n", "a\nb\n", "\n"},
        {{"convert", "--in-place", "--line-ends", "crlf"}, "a\nb\n", "a\r\nb\r\n", "\r\n"},
        {{"tidy", "--in-place", "--window", "--script", "ok.txt"}, "<title>t</title><p>x\n", "<!DOCTYPE html>\n", "\n"},
        {{"lowercase"}, bom + "<P>x</P>\r\n<P>y</P>\r\n", bom + "<p>x</p>\r\n<p>y</p>\r\n", "\r\n"},
        {{"uppercase", "--line-ends", "crlf"}, "<p>x</p>\n", "<P>x</P>\r\n", "\r\n"},
        {{"tidy"}, "<title>t</title>\r<p>x\r", "<!DOCTYPE html>\r", "\r"},
    };
    // Played by the row with "--window": it accepts the window's result without touching anything.
    write("ok.txt", "click OKBtn\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0] + " of " + c.before);
        const std::string file = write("page.html", c.before);
        // Without this, a run that wrote no file could pass on the output of an earlier row.
        // Removing a file that is not there is no error.
        std::filesystem::remove(dir.file("out.html"));
        std::vector<std::string> args = c.args;
        args.push_back("page.html");
        const ToolRun run = tool(args);
        // A failed run ends the whole test here, since there would be no result worth comparing.
        ASSERT_EQ(run.status, 0) << run.err;
        const auto has = [&](const char *option) { return std::find(args.begin(), args.end(), option) != args.end(); };
        // Reads the result from where the row's options sent it; with neither option it is the
        // standard output.
        const std::string after = has("--output")     ? cliFileText(dir.file("out.html"))
                                  : has("--in-place") ? cliFileText(file)
                                                      : run.out;
        // substr stops at the end of a shorter text, so an empty result fails the comparison and
        // does not throw.
        EXPECT_EQ(after.substr(0, c.starts.size()), c.starts);
        // Takes out each wanted line end, then looks for what remains. With "\r\n" wanted,
        // "a\r\nb\n" becomes "ab\n", and the leftover "\n" shows a line that ended differently.
        // The loop ends because each pass shortens the text, which requires that lineEnd is not
        // empty.
        std::string rest = after;
        for (size_t at; (at = rest.find(c.lineEnd)) != std::string::npos;)
            rest.erase(at, c.lineEnd.size());
        EXPECT_EQ(rest.find_first_of("\r\n"), std::string::npos) << after;
        // The search starts at the second byte, so a mark at the very start is allowed and a
        // repeated one is found.
        EXPECT_EQ(after.find(bom, 1), std::string::npos) << after;
    }
}

// A mapping stored without both sides is skipped: the mapping after it still applies.
TEST_F(ToolCliTest, PathMapSkipsAMappingWithAnEmptySide)
{
    // Both sides empty, then only the prefix, then only the target. The last has the same prefix
    // as the good mapping, so applying it would take the page's address away from the good one.
    for (const std::string &empty : std::vector<std::string>{
             "basebeginswith=\"\" mapto=\"\"", "basebeginswith=\"\" mapto=\"https://wrong.example/\"",
             "basebeginswith=\"" + dir.file("site") + "\" mapto=\"\""}) {
        SCOPED_TRACE(empty);
        // The incomplete mapping stands first, so the good one is reached only if the first is
        // passed over. The file lies in the home that tool() hands to the program.
        write("home/data/linkcheckercfg.xml",
              "<?xml version=\"1.0\"?>\n<linkcheckercfg><pathmapcfgset><pathmapcfg " + empty +
                  " /><pathmapcfg basebeginswith=\"" + dir.file("site") +
                  "\" mapto=\"https://www.example.com/site/\"/></pathmapcfgset></linkcheckercfg>\n");
        write("site/p.html", "<a href=page.html>\n");
        const ToolRun run = tool({"path-map", "site/p.html"});
        EXPECT_EQ(run.status, 0) << run.err;
        // The link is resolved against the page's own folder, giving site/page.html, and then the
        // prefix is swapped. The stored prefix has no final slash but the target has one, and the
        // result must hold a single slash between them.
        EXPECT_EQ(run.out, "<a href=\"https://www.example.com/site/page.html\">\n");
    }
}

// Add New in the options dialog refuses an empty mapping; the one given next is what path-map uses.
TEST_F(ToolCliTest, PathMapUsesAMappingAddedInTheOptionsDialog)
{
    const std::string site = dir.file("site") + "/";
    // The first OK finds both fields empty and the second finds the target empty, so each draws a
    // dialog that the next line answers. The third OK accepts the mapping and the fourth closes
    // the options.
    write("steps.txt", "page Path Mapping\nclick PathMapAddRowBtn\nclick OKBtn\n"
                       "answer Vantrel: Specify Path Mapping OK\nset MapFromEdit " +
                           site +
                           "\nclick OKBtn\n"
                           "answer Vantrel: Specify Path Mapping OK\nset MapToEdit https://www.example.com/site/\n"
                           "click OKBtn\nclick OKBtn\n");
    const CliResult options = cliRunVantrel(dir, {"options", "--script", "steps.txt"});
    // Without the saved mapping the second half of the test would mean nothing, so a failed script
    // stops it here.
    ASSERT_EQ(options.status, 0) << options.out << options.err;
    const std::string refused = "dialog: Vantrel: Specify Path Mapping | Path mapping needed. -> OK\n";
    // Compared whole: exactly two refusals, and no dialog for the completed mapping.
    EXPECT_EQ(options.out, refused + refused);
    write("site/p.html", "<a href=page.html>\n");
    const ToolRun run = tool({"path-map", "site/p.html"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "<a href=\"https://www.example.com/site/page.html\">\n");
}

TEST_F(ToolCliTest, PathMapUsesTheLinkCheckersPathMaps)
{
    write("home/data/linkcheckercfg.xml",
          "<?xml version=\"1.0\"?>\n<linkcheckercfg><pathmapcfgset><pathmapcfg basebeginswith=\"" + dir.file("site") +
              "\" mapto=\"https://www.example.com/site/\"/></pathmapcfgset></linkcheckercfg>\n");
    // Three kinds of reference: a quoted attribute, an unquoted one and a url() inside a style.
    // The spaces within the parentheses must survive, and the unquoted value gains quotes.
    write("site/p.html", "<img src=\"img/logo.png\"><a href=page.html>\n<p style=\"background: url( img/bg.png )\">\n");
    const ToolRun run = tool({"path-map", "site/p.html"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "<img src=\"https://www.example.com/site/img/logo.png\"><a "
                       "href=\"https://www.example.com/site/page.html\">\n"
                       "<p style=\"background: url( https://www.example.com/site/img/bg.png )\">\n");
}

TEST_F(ToolCliTest, TemplateFillsItsRegions)
{
    // The opening comment names the template file and defines the symbol OWNER. It is part of the
    // expected output too, as the region must remain fillable on a later run.
    const std::string list = "<!-- TEMPLATESTART\nTEMPLATE=footer.tpl\nOWNER=Acme\n-->\n";
    write("page.html", list + "old line\n<!-- TEMPLATEEND -->\n");
    // $"OWNER" becomes Acme, $$ becomes a single dollar sign, so "$$5" gives "$5", and the
    // undefined $"NOPE" leaves nothing.
    write("footer.tpl", "<p>$\"OWNER\" costs $$5$\"NOPE\" in $\"CURRENTYEAR\"</p>\n");
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so 125 stands for 2025. The filled text takes the place of "old
    // line", while both marking comments stay.
    const std::string filled =
        list + "<p>Acme costs $5 in " + std::to_string(local.tm_year + 1900) + "</p>\n<!-- TEMPLATEEND -->\n";
    ToolRun run = tool({"template", "page.html"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, filled);

    // Its own output again: the same, so nothing to change.
    write("again.html", filled);
    run = tool({"template", "again.html"});
    EXPECT_EQ(run.out, filled);
    EXPECT_EQ(run.err, "again.html: nothing to change\n");

    // A region that names no template: the dialog on standard error, and the file as it was.
    const std::string bad = "<!-- TEMPLATESTART\nOWNER=Acme\n-->\n<!-- TEMPLATEEND -->\n";
    const std::string path = write("bad.html", bad);
    run = tool({"template", "--in-place", "bad.html"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Vantrel: TEMPLATE Symbol Not Defined: TEMPLATE not defined.\n\nThe symbol TEMPLATE was "
                           "not defined in the symbol list in \"" +
                           path + "\". This symbol must be defined.\n"),
              std::string::npos)
        << run.err;
    // The failure must come before any writing: the page is unchanged and there is not even a
    // backup.
    EXPECT_EQ(cliFileText(path), bad);
    EXPECT_FALSE(std::filesystem::exists(path + ".bak"));
}

// A notice that quotes the document reaches the terminal escaped, as the check's output does:
// here the failed expression line, which carries a title change and a right-to-left override.
TEST_F(ToolCliTest, NoticesQuotingTheDocumentAreEscaped)
{
    write("esc.html", "<!-- TEMPLATESTART\nX:=\x1B]0;owned\x07\xE2\x80\xAE\n-->\n<!-- TEMPLATEEND -->\n");
    const ToolRun run = tool({"template", "esc.html"});
    EXPECT_EQ(run.status, 2);
    // None of the raw bytes may get through: the escape character, the bell, or the three-byte
    // UTF-8 form of the override.
    for (const char *raw : {"\x1B", "\x07", "\xE2\x80\xAE"})
        EXPECT_EQ(run.err.find(raw), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("in the line \"X:=\\u001b]0;owned\\u0007\\u202e\""), std::string::npos) << run.err;
    // Line breaks of a notice stay: it reads as written.
    EXPECT_NE(run.err.find("Template tool function error.\n\nAn error occurred"), std::string::npos) << run.err;
}

TEST_F(ToolCliTest, TidyPrintsTheCleanedUpDocument)
{
    // The paragraph has no end tag, so finding "<p>x</p>" proves that the document went through
    // Tidy. Only fragments are looked for, which leaves the layout of the rest open.
    write("t.html", "<title>t</title><p>x\n");
    ToolRun run = tool({"tidy", "t.html"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("<title>t</title>"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("<p>x</p>"), std::string::npos) << run.out;
}

TEST_F(ToolCliTest, TidyThatCannotStartIsAnErrorDialogAndAFailedTool)
{
    write("t.html", "<title>t</title><p>x\n");
    // No tidy on the way: the program's path stays where none is installed.
    const ToolRun run = tool({"tidy", "t.html"}, {}, {"PATH=/nonexistent"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::string start = "Vantrel: HTML Tidy Error";
    // rfind with position 0 can match at the start alone, so this asks that the error text begins
    // with the dialog's title.
    ASSERT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    // What follows this text is the system's own reason, whose wording is not compared. The test
    // asks only that its line ends with a full stop.
    const size_t text =
        run.err.find("An error occurred trying to run HTML Tidy. Error: 2005052003: The program could not be "
                     "started: ");
    ASSERT_NE(text, std::string::npos) << run.err;
    const size_t end = run.err.find('\n', text);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(run.err[end - 1], '.') << run.err;
    EXPECT_NE(run.err.find("t.html: the tool failed"), std::string::npos) << run.err;
}

TEST_F(ToolCliTest, TidyWindowPlaysAScript)
{
    write("t.html", "<title>t</title><p>x\n");
    // Uppercase tags are chosen in the window and show up in the printed result, which proves that
    // OK hands back the refreshed output and not the first one.
    write("steps.txt", "click TidyOptionsSubmenu\nclick TagsUppercase\nclick RefreshButton\n"
                       "expect TidyStatusBar text HTML Tidy output refreshed.\nclick OKBtn\n");
    ToolRun run = tool({"tidy", "--window", "--script", "steps.txt", "t.html"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("<TITLE>t</TITLE>"), std::string::npos) << run.out;

    // Saving without an extension asks first; Cancel then hands nothing back, and says so as Cancel
    // (not as a tool that found nothing to change).
    write("save.txt", "click FileSaveAs\nfile tidied\nanswer Vantrel: Save Without Extension? Save\nclick CancelBtn\n");
    run = tool({"tidy", "--window", "--script", "save.txt", "t.html"});
    // Cancelling has a status of its own: 0 is a tool that ran, even with nothing to change, and 2
    // is a failure.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "dialog: Vantrel: Save Without Extension? | Save without a file extension? -> Save\n"
                       "vantrel: t.html: the HTML Tidy window was cancelled; nothing was written\n");
    // The copy saved from within the window stays, although the cancelled run itself printed
    // nothing.
    EXPECT_NE(cliFileText(dir.file("tidied")).find("<p>x</p>"), std::string::npos);

    // A step the window refuses fails the run.
    write("bad.txt", "click NoSuchButton\n");
    run = tool({"tidy", "--window", "--script", "bad.txt", "t.html"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no control NoSuchButton"), std::string::npos) << run.err;
}

TEST_F(ToolCliTest, FailuresAndBadArguments)
{
    write("a.html", "<P>\n");
    ToolRun run;
    // In order: an unknown tool, a window for a tool without one, a script without the window, two
    // destinations at once, in place on standard input, an unknown line end, two files, and no
    // file. The first row spells out its type because the loop's list type is deduced from it.
    for (const std::vector<std::string> &args : {std::vector<std::string>{"shout", "a.html"},
                                                 {"lowercase", "--window", "a.html"},
                                                 {"tidy", "--script", "s.txt", "a.html"},
                                                 {"lowercase", "--in-place", "--output", "b.html", "a.html"},
                                                 {"lowercase", "--in-place", "-"},
                                                 {"convert", "--line-ends", "mac", "a.html"},
                                                 {"lowercase", "a.html", "b.html"},
                                                 {"lowercase"}}) {
        run = tool(args);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_NE(run.err.find("usage: vantrel"), std::string::npos) << run.err;
    }
    // Help that was asked for is a result: it goes to standard output with status 0, unlike the
    // usage text after a bad argument.
    run = tool({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("path-map"), std::string::npos);
    // A document that is no text is refused in one line, as a check refuses it.
    write("logo.html", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    run = tool({"lowercase", "logo.html"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The whole text is compared, so the refusal may not be followed by the usage text.
    EXPECT_EQ(run.err, "vantrel: logo.html: refused: not a text document: a PNG image\n");
}

} // namespace
} // namespace vtl::test
