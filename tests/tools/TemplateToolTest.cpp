// The template tool: regions filled from template files, symbol lists, references, and the
// errors that end a run.
#include "core/HandleValueIds.h"
#include "core/Utf.h"
#include "language/SymbolValueStoreW.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "tools/TemplateTool.h"
#include "ToolTestUtil.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

namespace vtl::test {
namespace {

using Lines = std::vector<std::string>;

// Fixture that runs the template tool on a document inside a temporary folder. A test writes its
// template files through dir, then calls fill, which builds the job, installs the scripted dialogs
// for the length of the run and hands back the result for output, unchanged and failed to examine.
class TemplateToolTest : public ToolJobFixture {
protected:
    // Runs the tool over the lines as the document page.html of the test's folder, answering the
    // dialogs as the script says; the result handle.
    int32_t fill(std::initializer_list<std::u16string_view> lines, ScriptedBackEnd &script, uint32_t jobFlags = 0)
    {
        job = newTextJob(4, lines);
        // The tests never create page.html; its name is still needed, because a relative TEMPLATE
        // path is resolved against its folder and the error texts quote it.
        VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(page).c_str());
        VTLSetFlag(job, VTL_JF_FLAGS, jobFlags, 1);
        FormsBackEndScope scope(script);
        const int32_t result = VTLRunJob(nullptr, validator(), job, 0);
        // Checking here makes a test fail when its script reports a problem, without repeating the
        // check at the calls. EXPECT rather than ASSERT lets the function go on to return its
        // result.
        EXPECT_EQ(script.problems(), "");
        return result;
    }
    // For runs that should show no dialog: the script is given no answers, and its problems are
    // checked all the same.
    int32_t fill(std::initializer_list<std::u16string_view> lines)
    {
        ScriptedBackEnd none;
        return fill(lines, none);
    }
    static bool failed(int32_t result) { return VTLGetFlag(result, VTL_RF_FLAGS, VTL_RESULT_FAILED) == 1; }

    TempDir dir;
    // Must stay below dir: members are initialised in the order of their declaration, and this
    // initialiser calls dir.file.
    const std::string page = dir.file("page.html");
};

// The current year in local time, as the expected texts need it. tm_year counts from 1900, so 126
// gives "2026".
std::string thisYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900);
}

TEST_F(TemplateToolTest, FillsRegionsAndRefreshesThem)
{
    // One line covers four forms: OWNER comes from the symbol list, $$ writes a single dollar sign
    // so that $$5 becomes $5, the undefined NOPE leaves nothing, and CURRENTYEAR is known without
    // being defined in the list.
    write(dir.file("footer.tpl"), "<p>$\"OWNER\" costs $$5$\"NOPE\" in $\"CURRENTYEAR\"</p>\n");
    const Lines filled{"<h1>Top</h1>",
                       "<!-- TEMPLATESTART",
                       "TEMPLATE=footer.tpl",
                       "OWNER=Acme",
                       "-->",
                       "<p>Acme costs $5 in " + thisYear() + "</p>",
                       "<!-- TEMPLATEEND -->",
                       "end"};
    // The two old lines lie between the list's end and the end marker, so the template's line
    // takes their place, while the markers, the list and the text around the region are kept.
    int32_t result = fill({u"<h1>Top</h1>", u"<!-- TEMPLATESTART", u"TEMPLATE=footer.tpl", u"OWNER=Acme", u"-->",
                           u"old line", u"old line 2", u"<!-- TEMPLATEEND -->", u"end"});
    EXPECT_EQ(output(result), filled);
    EXPECT_FALSE(unchanged(result));

    // The first run's output becomes the second run's input. Filling the region again gives the
    // same text, which must be reported as unchanged. The converted lines are stored in this
    // vector because fill takes views, which need the strings to outlive the call.
    std::vector<std::u16string> again;
    for (const std::string &line : filled)
        again.push_back(fromUtf8(line));
    result = fill({again[0], again[1], again[2], again[3], again[4], again[5], again[6], again[7]});
    EXPECT_EQ(output(result), filled);
    EXPECT_TRUE(unchanged(result));

    // A start marker counts only in upper case and at the very start of its line. Were either of
    // these taken for one, the run would fail for want of a list end, which is why failed is
    // checked as well.
    result = fill({u"<p>no regions</p>", u" <!-- TEMPLATESTART", u"<!-- templatestart"});
    EXPECT_EQ(output(result), (Lines{"<p>no regions</p>", " <!-- TEMPLATESTART", "<!-- templatestart"}));
    EXPECT_TRUE(unchanged(result));
    EXPECT_FALSE(failed(result));
}

TEST_F(TemplateToolTest, ListsReferencesAndRegions)
{
    // The second line tries the dollar signs that begin no reference: $$ gives one, and those
    // before x and at the line's end stay as they are. The third line leaves only its bars, since
    // both names yield nothing.
    write(dir.file("t.tpl"), "[$\"A\"]\n$$ $x $\n$\"\"|$\"UNDEFINED\"|\n");
    // The line break is CR LF and the last line has none. As a value this still makes two clean
    // lines, with the text after the reference joined to the second.
    write(dir.file("two.txt"), "first\r\nsecond");
    write(dir.file("n.tpl"), "<$\"N\">\n");
    write(dir.file("empty.tpl"), "");
    std::filesystem::create_directory(dir.file("sub"));
    write(dir.file("sub/up.tpl"), "$\"B\"\n");
    // The := form evaluates an expression instead of taking the text as it stands. Here the file's
    // contents are joined with '!', so the template <$"N"> gives "<first" and "second!>".
    const std::u16string fromFiles = u"N:=FileContents(\"" + fromUtf8(dir.file("two.txt")) + u"\")+'!'";
    const struct {
        const char *what;
        std::initializer_list<std::u16string_view> lines;
        Lines out; // the lines between the list's end and the region's end line
    } cases[] = {
        {"spaces stay in the value; $$, lone $ and empty or undefined names",
         {u"<!-- TEMPLATESTART", u"TEMPLATE=t.tpl", u"  A= a b ", u"", u"-->", u"<!-- TEMPLATEEND -->"},
         {"[ a b ]", "$ $x $", "||"}},
        {"a value from files over several lines",
         {u"<!-- TEMPLATESTART", u"TEMPLATE=n.tpl", fromFiles, u"-->", u"<!-- TEMPLATEEND -->"},
         {"<first", "second!>"}},
        {"a list end after a definition belongs to its value",
         {u"<!-- TEMPLATESTART", u"TEMPLATE=n.tpl", u"N=x-->", u"-->", u"<!-- TEMPLATEEND -->"},
         {"<x-->>"}},
        {"an empty template leaves the region empty",
         {u"<!-- TEMPLATESTART", u"TEMPLATE=empty.tpl", u"-->", u"old", u"<!-- TEMPLATEEND -->"},
         {}},
        {"a template found relative to the document's folder",
         {u"<!-- TEMPLATESTART", u"TEMPLATE=./sub/../sub/up.tpl", u"B=b", u"-->", u"<!-- TEMPLATEEND -->"},
         {"b"}},
        {"a nested region is old content",
         {u"<!-- TEMPLATESTART", u"TEMPLATE=n.tpl", u"N=1", u"-->", u"<!-- TEMPLATESTART", u"<!-- TEMPLATEEND -->",
          u"old", u"<!-- TEMPLATEEND -->"},
         {"<1>"}},
    };
    for (const auto &c : cases) {
        // These runs use the fill that expects no dialog, so a row that raises an error fails
        // there, before its lines are compared.
        const Lines out = output(fill(c.lines));
        // The search wants a line that is exactly -->, so the definition N=x--> is not mistaken
        // for the list's end. The assertion after it protects listEnd + 1, which must not be
        // formed from end().
        const auto listEnd = std::find(out.begin(), out.end(), "-->");
        ASSERT_NE(listEnd, out.end()) << c.what;
        EXPECT_EQ(Lines(listEnd + 1, out.end()), [&] {
            // The end marker is added to what the row expects, so the comparison also shows that
            // nothing follows it. For the empty template that marker is the only line left.
            Lines expected = c.out;
            expected.push_back("<!-- TEMPLATEEND -->");
            return expected;
        }()) << c.what;
    }

    // A later region keeps the symbols and the template of an earlier one.
    EXPECT_EQ(output(fill({u"<!-- TEMPLATESTART", u"TEMPLATE=n.tpl", u"N=1", u"-->", u"<!-- TEMPLATEEND -->",
                           u"<!-- TEMPLATESTART", u"-->", u"<!-- TEMPLATEEND -->"})),
              (Lines{"<!-- TEMPLATESTART", "TEMPLATE=n.tpl", "N=1", "-->", "<1>", "<!-- TEMPLATEEND -->",
                     "<!-- TEMPLATESTART", "-->", "<1>", "<!-- TEMPLATEEND -->"}));
}

TEST_F(TemplateToolTest, DatesAndTimesFollowTheirPictures)
{
    // CURRENTDATE and CURRENTDATE2 use the same picture; the second writes characters outside
    // ASCII as numeric references, so é becomes &#233;.
    write(dir.file("d.tpl"), "$\"CURRENTDATE\"|$\"CURRENTDATE2\"|$\"CURRENTTIME\"|$\"VALIDATORVERSION\"\n");
    const std::string year = thisYear();
    // Quoted parts of a picture are copied literally. With yyyy as the only part that varies, the
    // expected text needs no more than the year, and the time is entirely fixed text.
    Lines out = output(fill({u"<!-- TEMPLATESTART", u"TEMPLATE=d.tpl", u"DATEFORMAT='été' yyyy",
                             u"TIMEFORMAT='at noon'", u"-->", u"<!-- TEMPLATEEND -->"}));
    // Seven lines: the start marker, three definitions, the list's end, the filled line at index 5
    // and the end marker.
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(out[5], "été " + year + "|&#233;t&#233; " + year + "|at noon|2020");

    // Without pictures of its own the list takes the tools options'.
    options().tools.dateFormat = u"'D'yyyy";
    options().tools.timeFormat = u"'T'";
    // This list has no definitions besides TEMPLATE, so the filled line moves up to index 3 of
    // five.
    out = output(fill({u"<!-- TEMPLATESTART", u"TEMPLATE=d.tpl", u"-->", u"<!-- TEMPLATEEND -->"}));
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[3], "D" + year + "|D" + year + "|T|2020");
}

TEST_F(TemplateToolTest, UpperCaseNamesOption)
{
    write(dir.file("footer.tpl"), "$\"owner\"\n");
    ScriptedBackEnd script;
    // Without the option names are compared with their case, so the line template=footer.tpl does
    // not define TEMPLATE and the run stops at that, before the template is opened.
    script.answer(u"Vantrel: TEMPLATE Symbol Not Defined", IDOK);
    int32_t result =
        fill({u"<!-- TEMPLATESTART", u"template=footer.tpl", u"Owner=Acme", u"-->", u"<!-- TEMPLATEEND -->"}, script);
    EXPECT_TRUE(failed(result));

    // With the option on, the case no longer matters on either side: template counts as TEMPLATE,
    // and the reference owner finds the symbol written as Owner.
    setOption(options(), {VTL_VF_TOOLS, 0x10000});
    result = fill({u"<!-- TEMPLATESTART", u"template=footer.tpl", u"Owner=Acme", u"-->", u"<!-- TEMPLATEEND -->"});
    EXPECT_FALSE(failed(result));
    EXPECT_EQ(output(result)[4], "Acme");
}

TEST_F(TemplateToolTest, ErrorsEndTheRunWithTheirDialogs)
{
    // The second line opens a reference whose closing quote is missing. The $$ before it is
    // correct, so the line fails only after part of it has been handled.
    write(dir.file("footer.tpl"), "ok\n<p>$$ $\"OWNER</p>\n");
    write(dir.file("fine.tpl"), "fine\n");
    const std::string path = page;
    const struct {
        std::initializer_list<std::u16string_view> lines;
        const char16_t *caption;
        const char *heading;
        std::string text;
    } cases[] = {
        {{u"<!-- TEMPLATESTART", u"TEMPLATE=fine.tpl"},
         u"Vantrel: Cannot Find End of Symbol List",
         "Can't find end of symbol list.",
         "Reached the end of the document without finding the end of the symbol list in \"" + path + "\"."},
        {{u"<!-- TEMPLATESTART", u"TEMPLATE=fine.tpl", u"OWNER = Acme", u"-->"},
         u"Vantrel: Error in Symbol List",
         "Error!",
         "Cannot get a valid symbol and value from line number 3 in \"" + path + "\"."},
        {{u"<!-- TEMPLATESTART", u"OWNER=Acme", u"-->", u"<!-- TEMPLATEEND -->"},
         u"Vantrel: TEMPLATE Symbol Not Defined",
         "TEMPLATE not defined.",
         "The symbol TEMPLATE was not defined in the symbol list in \"" + path + "\". This symbol must be defined."},
        {{u"<!-- TEMPLATESTART", u"TEMPLATE=../../../../../../../../x.tpl", u"-->", u"<!-- TEMPLATEEND -->"},
         u"Vantrel: Cannot Get Path to Template File",
         "Can't get path.",
         "Could not get an absolute path to the template file from the base filename path \"" + path +
             "\" and the template path (as defined by TEMPLATE) \"../../../../../../../../x.tpl\". Please make sure "
             "that TEMPLATE specifies a valid path to a template file."},
        {{u"<!-- TEMPLATESTART", u"TEMPLATE=missing.tpl", u"-->", u"<!-- TEMPLATEEND -->"},
         u"Vantrel: Cannot Open Template File",
         "Can't open template file.",
         "The template file (as defined by TEMPLATE) \"missing.tpl\" cannot be opened in \"" + path +
             "\".\n\nThe full path of the file that could not be opened is \"" + dir.file("missing.tpl") + "\"."},
        {{u"<!-- TEMPLATESTART", u"TEMPLATE=footer.tpl", u"-->", u"<!-- TEMPLATEEND -->"},
         u"Vantrel: Format Error",
         "Format error.",
         "A format error occurred processing line number 2 in the template file \"footer.tpl\" called from \"" + path +
             "\". The correct format for specifying a symbol in a template file is $\"SYMBOLNAME\" (with double "
             "quotes)."},
        {{u"<!-- TEMPLATESTART", u"TEMPLATE=fine.tpl", u"-->", u"old", u"<!-- TEMPLATESTART", u"<!-- TEMPLATEEND -->"},
         u"Vantrel: Cannot Find <!-- TEMPLATEEND -->",
         "Can't find TEMPLATEEND marker.",
         "Cannot find the TEMPLATEEND marker in \"" + path + "\"."},
    };
    for (const auto &c : cases) {
        ScriptedBackEnd script;
        script.answer(c.caption, IDOK);
        const int32_t result = fill(c.lines, script);
        ASSERT_GE(result, 0);
        EXPECT_TRUE(failed(result)) << u8(c.caption);
        // Exactly one dialog, so an error does not bring up others after it. This has to be an
        // assertion, because the next line takes the first element.
        ASSERT_EQ(script.dialogs().size(), 1u) << u8(c.caption);
        const DialogRequest &shown = script.dialogs()[0].request;
        EXPECT_EQ(u8(shown.heading), c.heading);
        EXPECT_EQ(u8(shown.text), c.text);
        EXPECT_EQ(shown.style, 0x10010u);

        // The job that asks for no dialogs fails silently.
        ScriptedBackEnd silent;
        // The silent script has no answers, and fill checks it for problems, so this run covers
        // both the failure and the missing dialog.
        EXPECT_TRUE(failed(fill(c.lines, silent, VTL_JOB_NO_TOOL_DIALOGS))) << u8(c.caption);
    }

    // The format error leaves the pieces of the line written before the bad reference.
    ScriptedBackEnd script;
    script.answer(u"Vantrel: Format Error", IDOK);
    const int32_t result =
        fill({u"<!-- TEMPLATESTART", u"TEMPLATE=footer.tpl", u"-->", u"<!-- TEMPLATEEND -->"}, script);
    // The five lines are the three of the list, "ok" from the template and the broken line. That
    // one holds "<p>" and the dollar sign made from $$; the space before the bad reference has not
    // been written. Nothing follows, not even the end marker.
    EXPECT_EQ(resultObject(result)->reportLines.getLineCount(), 5);
    EXPECT_EQ(u8(resultObject(result)->reportLines.getLineView(4)), "<p>$");
}

TEST_F(TemplateToolTest, AFailedExpressionIsAlwaysShown)
{
    const std::string path = page;
    // The text quotes the whole definition line as written, then gives the error's number and
    // message.
    const std::string text = "An error occurred processing the template tool function in the line "
                             "\"X:=FileContents(\"missing.txt\")\". Error 2006102700: cannot open file \"missing.txt\" "
                             "for reading (does it exist?).";
    ScriptedBackEnd script;
    // Two dialogs come in this order: first the expression's own error, then the general one about
    // the list line, which has no valid value as a result.
    script.answer(u"Vantrel: Template Tool Function Error", IDOK).answer(u"Vantrel: Error in Symbol List", IDOK);
    // A named initializer_list keeps its array alive as long as itself, so the same lines can
    // serve both runs.
    const std::initializer_list<std::u16string_view> lines{u"<!-- TEMPLATESTART", u"X:=FileContents(\"missing.txt\")",
                                                           u"-->", u"<!-- TEMPLATEEND -->"};
    EXPECT_TRUE(failed(fill(lines, script)));
    ASSERT_EQ(script.dialogs().size(), 2u);
    EXPECT_EQ(u8(script.dialogs()[0].request.heading), "Template tool function error.");
    EXPECT_EQ(u8(script.dialogs()[0].request.text), text);
    EXPECT_EQ(u8(script.dialogs()[1].request.text),
              "Cannot get a valid symbol and value from line number 2 in \"" + path + "\".");

    // VTL_JOB_NO_TOOL_DIALOGS suppresses the list error but not the expression's, so one answer is
    // enough and one dialog is expected.
    ScriptedBackEnd quiet;
    quiet.answer(u"Vantrel: Template Tool Function Error", IDOK);
    EXPECT_TRUE(failed(fill(lines, quiet, VTL_JOB_NO_TOOL_DIALOGS)));
    EXPECT_EQ(quiet.dialogs().size(), 1u);
}

TEST_F(TemplateToolTest, OnlyRegularFilesAreRead)
{
    // A named pipe without a writer, and devices that never end, would keep the tool waiting.
    const std::string fifo = dir.file("pipe.tpl");
    // Opening a pipe for reading normally blocks until a writer appears, and reading /dev/zero
    // never reaches an end. The tool has to refuse both by the kind of file, since both exist and
    // can be opened.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::u16string pipeName = fromUtf8(fifo);
    // The refusal looks like a missing template: the same dialog, and no other after it.
    const std::u16string templates[] = {u"TEMPLATE=pipe.tpl", u"TEMPLATE=/dev/zero"};
    for (const std::u16string &line : templates) {
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Cannot Open Template File", IDOK);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(failed(fill({u"<!-- TEMPLATESTART", line, u"-->", u"<!-- TEMPLATEEND -->"}, script))) << u8(line);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_EQ(script.dialogs().size(), 1u);
    }
    // The same two names reach the tool through FileContents, a separate way of reading files that
    // needs the same refusal. Here the expression's error is followed by the one for the list
    // line, hence two answers.
    for (const std::u16string &name : {pipeName, std::u16string(u"/dev/zero")}) {
        const std::u16string expression = u"X:=FileContents(\"" + name + u"\")";
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Template Tool Function Error", IDOK).answer(u"Vantrel: Error in Symbol List", IDOK);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(failed(fill({u"<!-- TEMPLATESTART", expression, u"-->", u"<!-- TEMPLATEEND -->"}, script)));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        ASSERT_FALSE(script.dialogs().empty());
        // Only the reason is compared, as the rest of the text contains the definition line with
        // the temporary folder's name.
        EXPECT_NE(u8(script.dialogs()[0].request.text).find("cannot open file"), std::string::npos);
    }
}

// Each file FileContents names is read once in a run, however often its expressions name it.
TEST_F(TemplateToolTest, EachFileIsReadOncePerRun)
{
    const std::string note = dir.file("note.txt");
    write(note, "note");
    write(dir.file("t.tpl"), "$\"A\"|$\"B\"\n");
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    // The watch is added after the note has been written, so that the opening done by write is not
    // counted.
    ASSERT_GE(::inotify_add_watch(watcher, note.c_str(), IN_OPEN), 0);
    const std::u16string name = u"FileContents(\"" + fromUtf8(note) + u"\")";
    // The note is named three times, twice within A and once in B, which covers repeats inside one
    // expression and across definitions.
    const int32_t result = fill({u"<!-- TEMPLATESTART", u"TEMPLATE=t.tpl", u"A:=" + name + u"+" + name, u"B:=" + name,
                                 u"-->", u"<!-- TEMPLATEEND -->"});
    EXPECT_FALSE(failed(result));
    EXPECT_EQ(output(result)[5], "notenote|note");
    int opens = 0;
    alignas(inotify_event) char events[4096];
    // The run is over by now, so its events are already queued. The watcher does not block: once
    // the queue is empty read returns -1 and the loop ends.
    for (ssize_t n; (n = ::read(watcher, events, sizeof events)) > 0;)
        for (char *at = events; at < events + n;) {
            const auto *event = reinterpret_cast<inotify_event *>(at);
            opens += (event->mask & IN_OPEN) != 0;
            // Records vary in length: a fixed head followed by len bytes of name. Stepping by the
            // head's size alone would land inside a name whenever there is one.
            at += sizeof(inotify_event) + event->len;
        }
    ::close(watcher);
    EXPECT_EQ(opens, 1);
}

// A file named many times over makes values and output only up to 64 MiB each: the run ends
// with an error at once instead of filling memory.
TEST_F(TemplateToolTest, ValuesAndOutputHaveABudget)
{
    // Each case still copies up to 64 MiB, which the sanitized build does several times slower.
#if defined(__SANITIZE_ADDRESS__)
    constexpr auto kRunLimit = std::chrono::seconds(20);
#else
    constexpr auto kRunLimit = std::chrono::seconds(5);
#endif
    const std::string big = dir.file("big.txt");
    write(big, std::string(size_t(1) << 20, 'x')); // a million UTF-16 units
    // Forty references on one line. With a value of one copy, 2 MiB in UTF-16, the output would
    // come to 80 MiB although the value itself is far below the limit.
    write(dir.file("many.tpl"), [] {
        std::string line;
        for (int i = 0; i < 40; ++i)
            line += "$\"A\"";
        return line + "\n";
    }());
    // Builds an expression that joins n copies of the big file: copies(1) is a single call, and
    // each further copy adds a + and another call.
    const auto copies = [&](int n) {
        std::u16string expression = u"FileContents(\"" + fromUtf8(big) + u"\")";
        for (int i = 1; i < n; ++i)
            expression += u"+FileContents(\"" + fromUtf8(big) + u"\")";
        return expression;
    };
    const std::string tooMuchValue = "2026121405: the values of the template run would hold more than 64 MiB";
    // At 2 MiB a copy, 33 copies make 66 MiB and exceed the limit alone. Values of 16 and 17
    // copies take 32 and 34 MiB, each within it, but 66 MiB together, so the limit must apply to
    // the run's sum. The lines are strings and not views because the expressions are built here.
    const struct {
        std::vector<std::u16string> lines;
        const char16_t *caption;
        std::string text;
    } cases[] = {
        // One value of 33 copies, and two values of 16 and 17 that the run holds together.
        {{u"<!-- TEMPLATESTART", u"TEMPLATE=many.tpl", u"A:=" + copies(33), u"-->", u"<!-- TEMPLATEEND -->"},
         u"Vantrel: Template Tool Function Error",
         tooMuchValue},
        {{u"<!-- TEMPLATESTART", u"TEMPLATE=many.tpl", u"A:=" + copies(16), u"B:=" + copies(17), u"-->",
          u"<!-- TEMPLATEEND -->"},
         u"Vantrel: Template Tool Function Error",
         tooMuchValue},
        // A value of one copy, written 40 times by the template.
        {{u"<!-- TEMPLATESTART", u"TEMPLATE=many.tpl", u"A:=" + copies(1), u"-->", u"<!-- TEMPLATEEND -->"},
         u"Vantrel: Template Output Too Large",
         "The templates would write more than 64 MiB into \"" + page +
             "\". The tool stopped; check the symbols and templates it names."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(u8(c.caption));
        ScriptedBackEnd script;
        // Both captions are answered for all rows, though not all need the second. This test does
        // not go through fill and leaves the script's problems unchecked, so an answer may remain
        // unused.
        script.answer(c.caption, IDOK).answer(u"Vantrel: Error in Symbol List", IDOK);
        job = newTextJob(4, {});
        // fill accepts only a braced list of views, so the job starts empty and gets its lines one
        // at a time.
        for (const std::u16string &line : c.lines)
            VTLSetStringW(job, VTL_JS_APPEND_TEXT, line.c_str());
        VTLSetStringW(job, VTL_JS_FILE_NAME, fromUtf8(page).c_str());
        const auto start = std::chrono::steady_clock::now();
        int32_t result;
        {
            // The scope ends with this block, so the scripted back end is installed for the run
            // alone and not during the checks.
            FormsBackEndScope scope(script);
            result = VTLRunJob(nullptr, validator(), job, 0);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, kRunLimit);
        EXPECT_TRUE(failed(result));
        ASSERT_FALSE(script.dialogs().empty());
        EXPECT_NE(u8(script.dialogs()[0].request.text).find(c.text), std::string::npos)
            << u8(script.dialogs()[0].request.text);
    }
}

TEST_F(TemplateToolTest, SymbolListLines)
{
    // The first = separates name and value, and the value keeps its spaces: "x = y " comes through
    // whole. Blanks before the name are skipped, but one between name and = is an error. Names
    // take letters, accented ones too, and digits, even first, but no underscore; an empty name is
    // accepted. Blank lines are valid and define nothing, while an indented --> is neither a list
    // end nor a definition.
    const struct {
        std::u16string_view line;
        bool valid;
        const char *name; // the symbol defined, or null
        const char *value;
    } cases[] = {
        {u"", true, nullptr, nullptr},          {u" \t ", true, nullptr, nullptr},
        {u"\tA1=x = y ", true, "A1", "x = y "}, {u"1st=one", true, "1st", "one"},
        {u"ÉTÉ=summer", true, "ÉTÉ", "summer"}, {u"=nameless", true, "", "nameless"},
        {u"Q:='a' + \"b\"", true, "Q", "ab"},   {u"A =x", false, nullptr, nullptr},
        {u"A_B=x", false, nullptr, nullptr},    {u"NAME", false, nullptr, nullptr},
        {u"A:x", false, nullptr, nullptr},      {u"  -->", false, nullptr, nullptr},
    };
    for (const auto &c : cases) {
        // A new store for each row, so a symbol found below can only come from this row's line.
        SymbolValueStoreW symbols;
        EXPECT_EQ(parseTemplateSymbolLine(nullptr, nullptr, c.line, symbols), c.valid) << u8(c.line);
        // Rows without a name check only the returned verdict. For the others both assertions come
        // before the value is read, since the pointer and the string slot are dereferenced there.
        if (c.name) {
            SymbolRecord *symbol = symbols.find(fromUtf8(c.name));
            ASSERT_NE(symbol, nullptr) << u8(c.line);
            ASSERT_TRUE(symbol->value.isString());
            EXPECT_EQ(u8(*symbol->value.stringSlot()), c.value);
        }
    }
}

} // namespace
} // namespace vtl::test
