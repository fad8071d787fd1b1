// What one value, one run and all the runs of one document may cost, tried as an attacker would:
// a value that doubles, a short run whose few steps each do much, runs that each stay just under
// the run's bound; and the ordinary programs beside them, which must not notice.
#include "InterpreterTestUtil.h"
#include "support/HeapMeter.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using vtl::test::HeapMeter;
using vtl::test::Machine;
using vtl::test::startsWith;
using vtl::test::threadTime;
using vtl::test::u8;

namespace {

constexpr const char *kTooLong = "2026121940: a value would hold more than 16 MiB of text";
constexpr const char *kRunTime = "2026121314: loop stopped after running for 50 ms";
constexpr const char *kDocumentTime = "2026121941: the configuration's programs ran for 2000 ms on this document";

int64_t lengthOf(Machine &m, std::u16string_view name)
{
    const vtl::SymbolRecord *record = m.in.symbols.find(name);
    const vtl::StrStoreW *text = record ? record->value.stringSlot() : nullptr;
    return record && record->value.isString() && text ? text->length() : -1;
}

// However a value is made to grow, it stops at 16 MiB of text with the cap's error, and no
// variable ends up longer; the heap never holds much more than two such values. One doubling a
// run, as an added line of a program that runs for every element would double it.
TEST(RunBounds, AValueHoldsAtMost16MiBOfText)
{
    // $a is 4096 units, $b 2 Mi: each way below makes far more than the cap in one step.
    static constexpr std::u16string_view kSetUp =
        u"$a = 'a'; for ($i = 0; $i < 12; $i++) { $a += $a; } $b = $a; for ($i = 0; $i < 9; $i++) { $b += $b; } "
        u"$s = $b; $q = replaceStringCase($b, 'a', '\"');";
    struct Case {
        const char16_t *attack;
        int runs;
    } const cases[] = {
        {u"$s = $s + $s;", 4},
        {u"$s += $s;", 4},
        {u"$s = $s + $b;", 6},
        {u"$s = replaceStringCase($a, 'a', $a);", 1},
        {u"$s = replaceStringNoCase($a, 'A', $a);", 1},
        {u"$s = replaceRegEx($a, 'a', $a);", 1},
        {u"$s = replaceRegEx($a, '', $a);", 1},
        // Six units for each quote: made, then refused.
        {u"$s = htmlspecialchars(0, $q);", 1},
    };
    for (const Case &c : cases) {
        Machine m;
        // Big values take their time on a busy machine or in a slow build: this is about their
        // size alone, so the run and the document are given a minute more.
        m.in.runTimeBound = std::chrono::seconds(60);
        m.in.documentRunTime = -std::chrono::seconds(60);
        ASSERT_EQ(m.run(kSetUp), "");
        const HeapMeter heap;
        std::string error;
        for (int run = 0; run < c.runs && error.empty(); ++run)
            error = m.run(c.attack);
        EXPECT_TRUE(startsWith(error, kTooLong)) << u8(c.attack) << ": " << error;
        EXPECT_LE(lengthOf(m, u"s"), vtl::InterpreterW::kMaxValueUnits) << u8(c.attack);
        EXPECT_LT(heap.peak(), size_t(160) << 20) << u8(c.attack);
    }
}

// Up to the cap, text grows as it always did: 2^23 units is exactly the cap.
TEST(RunBounds, TextUpToTheCapIsMadeAsBefore)
{
    Machine m;
    m.in.runTimeBound = std::chrono::seconds(60);
    m.in.documentRunTime = -std::chrono::seconds(60);
    ASSERT_EQ(m.run(u"$s = 'x'; for ($i = 0; $i < 21; $i++) { $s += $s; }"), "");
    ASSERT_EQ(m.run(u"$s += $s;"), "");
    EXPECT_EQ(m.run(u"$s = $s + $s; $n = strlen($s);"), "");
    EXPECT_EQ(m.var(u"n"), std::to_string(vtl::InterpreterW::kMaxValueUnits));
    const std::string past = m.run(u"$longer = $s + 'y';");
    EXPECT_TRUE(startsWith(past, kTooLong)) << past;
    // The refused "+" leaves its left side, as the statement goes on to store it.
    EXPECT_EQ(lengthOf(m, u"s"), vtl::InterpreterW::kMaxValueUnits);
    EXPECT_EQ(lengthOf(m, u"longer"), vtl::InterpreterW::kMaxValueUnits);
    // Refused again, the variable keeps what it held.
    EXPECT_TRUE(startsWith(m.run(u"if (1) { $s = $s + $s; }"), kTooLong));
    EXPECT_EQ(lengthOf(m, u"s"), vtl::InterpreterW::kMaxValueUnits);
}

// A run of few steps that each do much is timed from its start: before, no clock was read until
// the 256th step, and these ran for seconds without a word. One step of the sanitized build, which
// is not optimised, takes several times as long as an optimised one.
TEST(RunBounds, AShortRunIsTimedFromItsFirstStep)
{
#if defined(__SANITIZE_ADDRESS__)
    constexpr std::chrono::milliseconds kShortRun(1000);
#else
    constexpr std::chrono::milliseconds kShortRun(250);
#endif
    std::u16string straightLine;
    for (int i = 0; i < 400; ++i)
        straightLine += u"$low = toLower($big); ";
    const std::u16string programs[] = {
        u"for ($i = 0; $i < 200; $i++) { $low = toLower($big); }",
        u"for ($i = 0; $i < 200; $i++) { $n = strpos($big, 'y'); }",
        u"for ($i = 0; $i < 200; $i++) { $copy = $big; $copy.toLower(); }",
        straightLine,
        // Each copy doubles an array of arrays: few steps, ever more elements.
        u"$a = array(1); for ($i = 0; $i < 40; $i++) { $a = array($a, $a); }",
    };
    for (const std::u16string &program : programs) {
        Machine m;
        // $big: 4 Mi units, made in 22 steps by a run of its own.
        m.in.runTimeBound = std::chrono::seconds(60);
        ASSERT_EQ(m.run(u"$big = 'X'; for ($i = 0; $i < 22; $i++) { $big += $big; }"), "");
        m.in.runTimeBound = vtl::InterpreterW::kMaxRunTime;
        const auto start = threadTime();
        const std::string error = m.run(program);
        const auto took = threadTime() - start;
        EXPECT_TRUE(startsWith(error, kRunTime)) << u8(program.substr(0, 120)) << ": " << error;
        EXPECT_LT(took, kShortRun) << u8(program.substr(0, 120));
    }
}

// Runs that each stay under the run's bound share the document's: the run that uses it up says
// so once, the runs after it and the hooks do nothing, and the next document starts afresh.
TEST(RunBounds, TheRunsOfADocumentShareOneBudget)
{
    using std::chrono::milliseconds;
    struct Case {
        const char16_t *attack;
        // What the document's programs are taken to have used already, short of their 2 s.
        milliseconds left;
        const char *runs;
        const char *orRuns;
    } const cases[] = {
        {u"$runs++; sleep(45);", milliseconds(100), "3", "2"},
        {u"$runs++; for ($i = 0; $i < 9000000; $i++) { }", milliseconds(10), "1", "1"},
    };
    for (const Case &c : cases) {
        Machine m(u"function hook() { $hooked = 1; }");
        ASSERT_EQ(m.run(u"$runs = 0;"), "");
        m.in.documentRunTime = vtl::InterpreterW::kMaxDocumentRunTime - c.left;
        int messages = 0;
        std::string first;
        for (int run = 0; run < 8; ++run) {
            const std::string error = m.run(c.attack);
            if (!error.empty() && ++messages == 1)
                first = error;
        }
        EXPECT_EQ(messages, 1) << u8(c.attack);
        EXPECT_TRUE(startsWith(first, kDocumentTime)) << u8(c.attack) << ": " << first;
        const std::string ran = m.var(u"runs");
        EXPECT_TRUE(ran == c.runs || ran == c.orRuns) << u8(c.attack) << ": " << ran;
        vtl::VariableStore result;
        vtl::ErrorStoreW error;
        EXPECT_EQ(m.in.callUserFunction(result, error, vtl::StrStoreW(u"hook"), -1, 0), vtl::InterpreterW::kCallRan);
        EXPECT_FALSE(error.hasError());
        EXPECT_EQ(m.var(u"hooked"), "missing");

        m.in.startDocumentBudget();
        EXPECT_EQ(m.run(u"$runs = 'again'; hook();"), "");
        EXPECT_EQ(m.var(u"runs"), "\"again\"");
        EXPECT_EQ(m.var(u"hooked"), "1");
    }
}

// The run that uses the document's time up may end on an error of its own, which it reports: the
// next run then says that the time is up, once, and nothing more runs.
TEST(RunBounds, TheTimeUsedUpByARunThatFailedIsToldByTheNext)
{
    Machine m;
    m.in.runTimeBound = std::chrono::seconds(60);
    // $s: 64 Ki units, so that one copy of it is work enough for the run's clock to start.
    ASSERT_EQ(m.run(u"$s = 'X'; for ($i = 0; $i < 16; $i++) { $s += $s; }"), "");
    m.in.runTimeBound = vtl::InterpreterW::kMaxRunTime;
    m.in.documentRunTime = vtl::InterpreterW::kMaxDocumentRunTime - std::chrono::nanoseconds(1);
    EXPECT_TRUE(startsWith(m.run(u"$c = $s; $v = 3; $v();"), "2014052801"));
    EXPECT_TRUE(startsWith(m.run(u"$runs = 1;"), kDocumentTime));
    EXPECT_EQ(m.run(u"$runs = 2;"), "");
    EXPECT_EQ(m.var(u"runs"), "missing");
}

} // namespace
