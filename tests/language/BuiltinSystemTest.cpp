#include "BuiltinTestUtil.h"

#include "language/InterpreterEngine.h"
#include "language/InterpreterW.h"
#include "platform/files/DocumentOpener.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

using vtl::test::Machine;
using vtl::test::ServicesScope;
using vtl::test::startsWith;
using vtl::test::TempDir;
using vtl::test::u8;

namespace {

std::string readBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A path as a single-quoted literal of the language.
std::u16string quoted(const std::string &path)
{
    return u"'" + vtl::fromUtf8(path) + u"'";
}

bool waitForFile(const std::string &path)
{
    for (int i = 0; i < 500; ++i) {
        if (std::filesystem::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

Machine &allowDestructive(Machine &m)
{
    m.in.userFunctionSecurity = 0x1;
    return m;
}

TEST(BuiltinSystem, ShellExecuteRequests)
{
    Machine m;
    ASSERT_EQ(m.run(u"$none = array('Parameters' => 'x'); $lower = array('file' => 'true');"
                    u"$req = array('File' => 'true'); $s = 'text';"),
              "");
    vtl::test::expectValuesIn(m, {
                                     {u"ShellExecute($none)", "-3"},
                                     {u"ShellExecute($lower)", "-3"},
                                     // The destructive functions are off: nothing starts.
                                     {u"ShellExecute($req)", "3"},
                                 });
    vtl::test::expectErrors({
        {u"$r = ShellExecute(array('File' => 'x'));",
         "2012061501: variable array reference required for ShellExecute()"},
        {u"$r = ShellExecute($undefinedVariable);",
         "2012061502: valid variable array reference required for ShellExecute()"},
        {u"$s = 'x'; $r = ShellExecute($s);", "2012061502: valid variable array reference required for ShellExecute()"},
    });
}

TEST(BuiltinSystem, ShellExecuteStartsAProgramWithWindowsArguments)
{
    TempDir dir;
    Machine m;
    allowDestructive(m);
    // Parameters are split as a Windows command line: quotes group, \" is a quote, and no shell
    // ever sees them.
    std::u16string program = u"$req = array('File' => 'touch', 'Parameters' => '\"two words\" plain a\\\\\"q ;x',"
                             u"'Directory' => " +
                             quoted(dir.path().string()) + u"); $r = ShellExecute($req);";
    ASSERT_EQ(m.run(program), "");
    EXPECT_EQ(m.var(u"r"), "1");
    for (const char *name : {"two words", "plain", "a\"q", ";x"})
        EXPECT_TRUE(waitForFile(dir.file(name))) << name;

    ASSERT_EQ(m.run(u"$bad = array('File' => '/nonexistent/program'); $r = ShellExecute($bad);"
                    u"$badDir = array('File' => 'touch', 'Directory' => '/nonexistent/folder');"
                    u"$r2 = ShellExecute($badDir);"),
              "");
    EXPECT_EQ(m.var(u"r"), "0");
    EXPECT_EQ(m.var(u"bad"), "[File=\"/nonexistent/program\",returncode=2]");
    EXPECT_EQ(m.var(u"r2"), "0");
    EXPECT_EQ(m.var(u"badDir"), "[File=\"touch\",Directory=\"/nonexistent/folder\",returncode=3]");
}

TEST(BuiltinSystem, ShellExecuteOpensDocumentsWithTheDesktopOpener)
{
    TempDir dir;
    writeBytes(dir.file("page.html"), "<p>");
    static std::vector<std::string> opened;
    static int failWith;
    opened.clear();
    failWith = 0;
    // A stand-in for the desktop's opener, so that nothing is really opened.
    const vtl::DocumentOpener previous = vtl::setDocumentOpener([](const vtl::OpenRequest &request) {
        opened.push_back(u8(request.target));
        vtl::OpenResult result;
        result.opened = failWith == 0;
        result.exitCode = failWith;
        return result;
    });
    Machine m;
    allowDestructive(m);
    const std::string error = m.run(u"$doc = array('File' => 'page.html', 'Parameters' => 'ignored', 'Directory' => " +
                                    quoted(dir.path().string()) +
                                    u"); $r1 = ShellExecute($doc);"
                                    u"$url = array('File' => 'https://example.org/a b'); $r2 = ShellExecute($url);"
                                    u"$gone = array('File' => 'absent.html'); $r3 = ShellExecute($gone);");
    failWith = 3;
    const std::string failed = m.run(u"$r4 = ShellExecute($doc);");
    vtl::setDocumentOpener(previous);
    ASSERT_EQ(error, "");
    ASSERT_EQ(failed, "");
    EXPECT_EQ(m.var(u"r1"), "1");
    EXPECT_EQ(m.var(u"r2"), "1");
    // A document that does not exist is not handed to the opener.
    EXPECT_EQ(m.var(u"r3"), "0");
    EXPECT_EQ(m.var(u"gone"), "[File=\"absent.html\",returncode=2]");
    EXPECT_EQ(m.var(u"r4"), "0");
    EXPECT_EQ(m.var(u"doc"),
              "[File=\"page.html\",Parameters=\"ignored\",Directory=\"" + dir.path().string() + "\",returncode=31]");
    const std::vector<std::string> expected{dir.file("page.html"), "https://example.org/a b", dir.file("page.html")};
    EXPECT_EQ(opened, expected);
}

TEST(BuiltinSystem, FileTests)
{
    TempDir dir;
    const std::string file = dir.file("f.txt");
    writeBytes(file, "x");
    Machine m;
    vtl::test::expectValuesIn(m, {
                                     {(u"existsFile(" + quoted(file) + u")").c_str(), "1"},
                                     {(u"existsFolder(" + quoted(file) + u")").c_str(), "0"},
                                     {(u"existsFile(" + quoted(dir.path().string()) + u")").c_str(), "0"},
                                     {(u"existsFolder(" + quoted(dir.path().string()) + u")").c_str(), "1"},
                                     {(u"existsFile(" + quoted(dir.file("none")) + u")").c_str(), "0"},
                                     {u"existsFile('')", "0"},
                                     // Without flag 1 there is no time.
                                     {(u"getFileInfo(" + quoted(file) + u")").c_str(), "undef"},
                                     {(u"getFileInfo(" + quoted(file) + u", 2)").c_str(), "undef"},
                                     {(u"getFileInfo(" + quoted(dir.file("none")) + u", 1)").c_str(), "undef"},
                                     {(u"getFileInfo(" + quoted(dir.path().string()) + u", 1)").c_str(), "undef"},
                                 });
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    std::tm utc{};
    const std::time_t written = st.st_mtime;
    gmtime_r(&written, &utc);
    const std::string expected =
        "[lastwrite_year=" + std::to_string(utc.tm_year + 1900) + ",lastwrite_month=" + std::to_string(utc.tm_mon + 1) +
        ",lastwrite_day=" + std::to_string(utc.tm_mday) + ",lastwrite_hour=" + std::to_string(utc.tm_hour) +
        ",lastwrite_min=" + std::to_string(utc.tm_min) + ",lastwrite_sec=" + std::to_string(utc.tm_sec) + "]";
    EXPECT_EQ(m.value(u"getFileInfo(" + quoted(file) + u", 1)"), expected);
}

TEST(BuiltinSystem, DeleteAndReadNeedTheSwitch)
{
    TempDir dir;
    const std::string file = dir.file("lines.txt");
    writeBytes(file, "one\r\ntwo\r\n\xC3\xA9");
    Machine m;
    EXPECT_EQ(m.value(u"readFile(" + quoted(file) + u")"), "undef");
    EXPECT_EQ(m.value(u"deleteFile(" + quoted(file) + u")"), "0");
    EXPECT_TRUE(std::filesystem::exists(file));

    allowDestructive(m);
    EXPECT_EQ(m.value(u"readFile(" + quoted(file) + u", 99)"), "\"one\ntwo\n\u00e9\"");
    EXPECT_EQ(m.value(u"readFile(" + quoted(dir.file("missing")) + u")"), "undef");
    EXPECT_EQ(m.value(u"readFile('')"), "undef");
    EXPECT_EQ(m.value(u"deleteFile(" + quoted(file) + u")"), "1");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(m.value(u"deleteFile(" + quoted(file) + u")"), "0");
    EXPECT_EQ(m.value(u"deleteFile(" + quoted(dir.path().string()) + u")"), "0");
}

TEST(BuiltinSystem, WriteFile)
{
    TempDir dir;
    const std::string path = dir.file("out.txt");
    const std::u16string p = quoted(path);
    Machine off;
    ASSERT_EQ(off.run(u"$a = array('x');"), "");
    EXPECT_EQ(off.value(u"writeFile(" + p + u", $a)"), "3");
    EXPECT_FALSE(std::filesystem::exists(path));

    Machine m;
    allowDestructive(m);
    ASSERT_EQ(m.run(u"$a = array('a', 5, 2.5); $list = array('x', 'y', 'z'); $u = 1; unset($u);"), "");
    struct Case {
        std::u16string call;
        const char *result;
        std::string bytes;
    };
    const Case cases[] = {
        {u"writeFile(" + p + u", $a)", "0", "a\n5\n2.500000\n"},
        {u"writeFile(" + p + u", $list, 2)", "0", "xyz"},
        {u"writeFile(" + p + u", 'caf\u00e9', 4)", "0",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\n"},
        // Appending to a file that exists writes no byte-order mark.
        {u"writeFile(" + p + u", $list[1], 5)", "0",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\ny\n"},
        {u"writeFile(" + p + u", $u)", "2",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\ny\n"},
        {u"writeFile(" + p + u", $missing)", "2",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\ny\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m.value(c.call), c.result) << u8(c.call);
        EXPECT_EQ(readBytes(path), c.bytes) << u8(c.call);
    }
    // Appending with a byte-order mark to a new file writes it.
    const std::string fresh = dir.file("fresh.txt");
    EXPECT_EQ(m.value(u"writeFile(" + quoted(fresh) + u", 1, 5)"), "0");
    EXPECT_EQ(readBytes(fresh), "\xEF\xBB\xBF"
                                "1\n");
    EXPECT_EQ(m.value(u"writeFile(" + quoted(dir.file("no/such/dir")) + u", 1)"), "-1");
    EXPECT_EQ(m.var(u"missing"), "missing");
}

TEST(BuiltinSystem, SourceLinesComeFromTheJob)
{
    vtl::test::expectValues({{u"getSourceLine(1)", "undef"}});
    ServicesScope scope;
    scope->sourceLine = [](vtl::InterpreterW &, int32_t n, vtl::StrStoreW &out) {
        if (n > 2)
            return false;
        out = n == 1 ? u"<html>" : u"<body>";
        return true;
    };
    vtl::test::expectValues({
        {u"getSourceLine(1)", "\"<html>\""},
        {u"getSourceLine(2)", "\"<body>\""},
        {u"getSourceLine(3)", "undef"},
        {u"getSourceLine(0)", "undef"},
    });
}

TEST(BuiltinSystem, DateAndTime)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Machine m;
    EXPECT_EQ(m.value(u"date('yyyy')"), "\"" + std::to_string(local.tm_year + 1900) + "\"");
    // The defaults, "Sat, Dec 12 2020" and "03:04:05 PM" in an English locale.
    const std::string date = m.value(u"date()");
    EXPECT_TRUE(std::regex_match(date, std::regex("\"[^ ,]+, [^ ]+ [0-9]{2} [0-9]{4}\""))) << date;
    const std::string time = m.value(u"time()");
    EXPECT_TRUE(std::regex_match(time, std::regex("\"[0-9]{2}:[0-9]{2}:[0-9]{2} .+\""))) << time;
    EXPECT_EQ(m.value(u"date(\"'open\")"), "\"error getting date or in date format\"");
    EXPECT_EQ(m.value(u"time(\"'open\")"), "\"error getting time or in time format\"");
}

TEST(BuiltinSystem, RandomSleepAndPriority)
{
    Machine m;
    vtl::test::expectValuesIn(m, {
                                     {u"random(0)", "0"},
                                     {u"random(1)", "0"},
                                 });
    for (int i = 0; i < 50; ++i) {
        const int n = std::stoi(m.value(u"random(7)"));
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 7);
    }
    EXPECT_EQ(m.run(u"sleep(1); sleep(-5); setPriority(2);"), "");
    vtl::test::expectErrors({
        {u"$r = random(-1);", "2005081901: argument must be non-negative for random()"},
        {u"setPriority(4);", "98122401: invalid priority for setPriority()"},
    });
}

// A sleep is part of the program's run time: neither one long sleep nor a loop of short ones
// holds a check past the run's bound, while a short sleep still sleeps.
TEST(BuiltinSystem, SleepCountsAgainstTheRunTime)
{
    using Clock = std::chrono::steady_clock;
    const auto bound = vtl::InterpreterW::kMaxRunTime;
    struct Case {
        const char16_t *program;
        const char *error; // "" when the program ends by itself
    } const cases[] = {
        {u"sleep(2147483647);", "2026121314: sleep() stopped: the program ran for 50 ms"},
        {u"while (1) { sleep(20); }", "2026121314: sleep() stopped: the program ran for 50 ms"},
        {u"for ($i = 0; $i < 1000; $i++) { sleep(1); }", "2026121314: sleep() stopped: the program ran for 50 ms"},
        {u"sleep(20); $done = 1;", ""},
    };
    for (const Case &c : cases) {
        Machine m;
        const auto start = Clock::now();
        const std::string error = m.run(c.program);
        const auto took = Clock::now() - start;
        if (*c.error)
            EXPECT_TRUE(startsWith(error, c.error)) << u8(c.program) << ": " << error;
        else
            EXPECT_EQ(error, "") << u8(c.program);
        EXPECT_LT(took, bound + std::chrono::milliseconds(400)) << u8(c.program);
        if (!*c.error) {
            EXPECT_GE(took, std::chrono::milliseconds(20));
            EXPECT_EQ(m.var(u"done"), "1");
        }
    }
    // Every run has the whole time again.
    Machine m;
    EXPECT_EQ(m.run(u"sleep(30);"), "");
    EXPECT_EQ(m.run(u"sleep(30);"), "");
}

// A link cache that cannot be reset is tried a bounded number of times, however many were asked.
TEST(BuiltinSystem, ResettingTheLinkCacheGivesUpAfterThreeTries)
{
    ServicesScope scope;
    static int resets;
    resets = 0;
    scope->resetLinkCache = []() -> int32_t {
        ++resets;
        return -5;
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Machine().value(u"resetLinkCache(2147483647)"), "0");
    EXPECT_EQ(resets, 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2900));
}

TEST(BuiltinSystem, LinkCacheAndCookies)
{
    ServicesScope scope;
    static int stops, resets, clears, failures;
    stops = resets = clears = 0;
    scope->requestLinkCheckStop = [] { ++stops; };
    scope->resetLinkCache = []() -> int32_t {
        ++resets;
        return failures-- > 0 ? -5 : 0;
    };
    scope->clearCookies = [] { ++clears; };
    failures = 0;
    vtl::test::expectValues({
        {u"resetLinkCache(-1)", "0"},
        {u"resetLinkCache(0)", "1"},
        {u"resetLinkCache(3)", "1"},
    });
    EXPECT_EQ(stops, 2);
    EXPECT_EQ(resets, 1);
    // A try that fails is repeated after a second, up to the number of tries.
    failures = 1;
    resets = 0;
    EXPECT_EQ(Machine().value(u"resetLinkCache(1)"), "0");
    failures = 1;
    EXPECT_EQ(Machine().value(u"resetLinkCache(2)"), "1");
    EXPECT_EQ(resets, 3);
    EXPECT_EQ(Machine().run(u"clearCookies();"), "");
    EXPECT_EQ(clears, 1);
}

TEST(BuiltinSystem, PlaySound)
{
    ServicesScope scope;
    Machine m;
    vtl::test::expectValuesIn(m, {
                                     // No player is configured: nothing plays.
                                     {u"playSound('ding.wav')", "0"},
                                     {u"playSound('ding.wav', 2)", "0"},
                                 });
    scope->soundPlayer = "true";
    EXPECT_EQ(m.value(u"playSound('ding.wav')"), "1");
    EXPECT_EQ(m.value(u"playSound('')"), "0");
    EXPECT_EQ(m.value(u"playSound('ding.wav', 2)"), "0");
    scope->soundPlayer = "false";
    EXPECT_EQ(m.value(u"playSound('ding.wav')"), "0");
    // The job asks for silence: every call answers 1.
    scope->jobFlag = [](vtl::InterpreterW &, int32_t word, uint32_t mask) {
        return word == 2000 && mask == 0x40000000;
    };
    EXPECT_EQ(m.value(u"playSound('ding.wav', 2)"), "1");
}

} // namespace
