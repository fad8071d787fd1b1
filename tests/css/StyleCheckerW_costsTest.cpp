// Sheets shaped to cost more than their length: many at-rules, many short values after one long
// one, deep nesting. Processor time is compared within a run, best of three, so that a loaded
// machine moves both sides of a ratio alike, and what a fault costs outgrows the bounds many
// times over; memory is counted on the heap.
#include "CssTestUtil.h"
#include "support/HeapMeter.h"

#include <algorithm>
#include <chrono>
#include <string>

namespace vtl::test {
namespace {

class StyleCostTest : public CssTest {
protected:
    // The best processor time of checking the sheet, over three runs; with the error limit
    // lifted when asked, as a check that reports every finding is run.
    double secondsOf(const std::u16string &sheet, bool everyError = false)
    {
        double best = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            prepareSheet({sheet});
            if (everyError)
                setMaximumErrors(engineOptions(*engine), 100000000);
            const auto start = threadTime();
            checker->checkStyleSheet();
            best = std::min(best, std::chrono::duration<double>(threadTime() - start).count());
        }
        return best;
    }

    // The most heap held at once while the sheet is checked.
    size_t peakOf(const std::u16string &sheet)
    {
        prepareSheet({sheet});
        HeapMeter meter;
        checker->checkStyleSheet();
        return meter.peak();
    }

    static std::u16string repeated(std::u16string_view line, int count)
    {
        std::u16string text;
        for (int i = 0; i < count; ++i)
            text += line;
        return text;
    }
};

// The function reader once measured the rest of the sheet at every at-rule: eight times the
// rules cost sixty-four times as long.
TEST_F(StyleCostTest, AtRulesCostTheirLength)
{
    constexpr int kRules = 1500;
    const std::u16string_view rules[] = {u"@import url(a.css);\n", u"@import \"a.css\";\n",
                                         u"@namespace p url(http://x/);\n", u"@namespace \"http://x/\";\n"};
    for (const std::u16string_view rule : rules) {
        SCOPED_TRACE(u8(rule));
        secondsOf(repeated(rule, kRules / 4));
        const double small = secondsOf(repeated(rule, kRules));
        const double large = secondsOf(repeated(rule, 8 * kRules));
        EXPECT_LT(large, 24 * small) << small << " s against " << large << " s";
    }
}

// The parenthesis memo of one long value once cleared a table of its size again for every later
// text: a hundred thousand parentheses, then forty thousand url() rules, took 7 s. Short texts
// after a long one now cost what they cost alone.
TEST_F(StyleCostTest, ALongValueLeavesNoCostToTheTextsAfterIt)
{
    prepareSheet({u"p {}"});
    const StrStoreEx longText(StrStoreW(repeated(u"(", 100000) + repeated(u")", 100000)));
    const StrStoreEx shortText(StrStoreW(u"url(x.png)"));
    auto shortTexts = [&] {
        double best = 1e9;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto start = threadTime();
            for (int i = 0; i < 4000; ++i) {
                checker->newTextGeneration();
                EXPECT_EQ(checker->matchingParenthesis(shortText, shortText.getString() + 4),
                          shortText.getString() + 9);
            }
            best = std::min(best, std::chrono::duration<double>(threadTime() - start).count());
        }
        return best;
    };
    shortTexts();
    const double alone = shortTexts();
    checker->newTextGeneration();
    EXPECT_EQ(checker->matchingParenthesis(longText, longText.getString() + 1), longText.getString() + 199999);
    const double after = shortTexts();
    EXPECT_LT(after, 8 * alone + 0.002) << alone << " s alone against " << after << " s after the long text";
}

// Every level of nested functions keeps a copy of what it encloses: the levels of a long value
// may hold a few times its text, not its text once per level (thirty-two of them took some 220
// bytes a unit of a nested calc( value). The type match keeps only an excerpt of a long token
// for its messages; its whole copies held some 13 times the value here.
TEST_F(StyleCostTest, NestedFunctionsKeepAFewCopiesOfTheirValue)
{
    constexpr int kLevels = 20000;
    const std::u16string value = repeated(u"calc(", kLevels) + u"1px" + repeated(u")", kLevels);
    const size_t peak = peakOf(u"p { width: " + value + u" }");
    const size_t valueBytes = value.size() * sizeof(char16_t);
    EXPECT_LT(peak, 11 * valueBytes) << peak << " bytes held for a value of " << valueBytes;
}

// The parenthesis memo of a value nested a hundred thousand deep once kept a hashed entry of
// sixteen bytes and more for each '(' (a map node of forty before that); it keeps four bytes a
// unit of what its pass read.
TEST_F(StyleCostTest, DeepParenthesesKeepAFewCopiesOfTheirValue)
{
    constexpr int kDepth = 100000;
    const std::u16string value = u"calc(" + repeated(u"(", kDepth) + u"1px" + repeated(u")", kDepth) + u")";
    const size_t peak = peakOf(u"p { width: " + value + u" }");
    const size_t valueBytes = value.size() * sizeof(char16_t);
    EXPECT_LT(peak, 10 * valueBytes) << peak << " bytes held for a value of " << valueBytes;
}

// A value is read into tokens as its checks ask for them: the width check looks at the first one
// or two, and a value of bare parentheses became a token of some 130 bytes for each of them.
TEST_F(StyleCostTest, AValueIsReadOnlyAsFarAsItsChecksLook)
{
    constexpr int kPairs = 50000;
    const std::u16string value = repeated(u"(", kPairs) + repeated(u")", kPairs);
    const size_t peak = peakOf(u"p { width: " + value + u" }");
    const size_t valueBytes = value.size() * sizeof(char16_t);
    EXPECT_LT(peak, 12 * valueBytes) << peak << " bytes held for a value of " << valueBytes;
}

// A sheet keeps every rule it read until its checks are done. A rule of 29 bytes kept some 1,000
// bytes of heap: its declaration, selector group, selector and compound selector, and a heap
// block for each of their texts and lists. The texts, the slots and the records now lie in the
// sheet's store, whose room comes in runs of up to 2 MB: enough rules that a run taken whole and
// barely used is a small part of the figure.
TEST_F(StyleCostTest, SmallRulesKeepLittleBesideTheirRecords)
{
    constexpr size_t kRules = 20000;
    const size_t peak = peakOf(repeated(u"q { background: url(x.png) }\n", int(kRules)));
    EXPECT_LT(peak / kRules, 900u) << peak / kRules << " bytes held for each rule";
}

// A font-family list once looked each name up among all before it and handed every name, again
// and again, to the checks of the whole list: a million names of "a," took 2.4 GB, and distinct
// names cost the square of their count.
TEST_F(StyleCostTest, LongFontFamilyListsCostTheirLength)
{
    auto names = [](int count, bool distinct) {
        std::u16string list;
        for (int i = 0; i < count; ++i) {
            list += distinct ? u"f" : u"a";
            if (distinct)
                for (const char digit : std::to_string(i))
                    list += char16_t(digit);
            list += u',';
        }
        return u"p { font-family: " + list + u"serif }\n";
    };
    for (const bool distinct : {false, true}) {
        SCOPED_TRACE(distinct ? "distinct names" : "one name again and again");
        const std::u16string sheet = names(40000, distinct);
        const size_t peak = peakOf(sheet);
        EXPECT_LT(peak, 12 * sheet.size() * sizeof(char16_t)) << peak << " bytes held for a sheet of " << sheet.size();
        // Sixteen times the names: some sixteen times the time and what the caches lose past
        // them, against two hundred and fifty-six for the square.
        secondsOf(names(1000, distinct));
        const double small = secondsOf(names(5000, distinct));
        const double large = secondsOf(names(80000, distinct));
        EXPECT_LT(large, 128 * small) << small << " s against " << large << " s";
    }
}

// Each level of nested :not() and :is() once copied the rest of its argument into a selector group
// that the sheet kept to its end: a sheet of such rules held some 90 times its text. An argument
// is read in place and its group goes once it is checked.
TEST_F(StyleCostTest, NestedSelectorFunctionsKeepNoCopiesOfTheirArguments)
{
    for (const std::u16string_view function : {u":not(", u":is("}) {
        SCOPED_TRACE(u8(function));
        const std::u16string rule = u"p" + repeated(function, 31) + u".a" + repeated(u")", 31) + u" { color: red }\n";
        const std::u16string sheet = repeated(rule, 1000);
        const size_t peak = peakOf(sheet);
        const size_t sheetBytes = sheet.size() * sizeof(char16_t);
        EXPECT_LT(peak, 20 * sheetBytes) << peak << " bytes held for a sheet of " << sheetBytes;
    }
}

// Every declaration once looked its name up among all the names met before it, building a string
// for each comparison: distinct custom properties and vendor-prefixed names cost the square of
// their count (48,000 rules of "--vN" took 41 s).
TEST_F(StyleCostTest, DistinctPropertyNamesCostTheirCount)
{
    for (const std::u16string_view name : {u"--v", u"-webkit-x"}) {
        SCOPED_TRACE(u8(name));
        auto rules = [&](int count) {
            std::u16string sheet;
            for (int i = 0; i < count; ++i) {
                const std::u16string n(StrStoreW(int32_t(i)).view());
                sheet += u".c" + n + u" { " + std::u16string(name) + n + u": 1px }\n";
            }
            return sheet;
        };
        secondsOf(rules(500));
        const double small = secondsOf(rules(2000));
        const double large = secondsOf(rules(16000));
        EXPECT_LT(large, 24 * small) << small << " s against " << large << " s";
    }
}

// A rule's names were each compared with every name before them, and a declaration without its
// colon measured the rest of the sheet to see whether "!important" began it: a rule of many
// custom properties, or of many broken declarations, cost the square of their number.
TEST_F(StyleCostTest, LongRulesCostTheirLength)
{
    const std::u16string_view kinds[] = {u"--v", u"broken-"};
    for (const std::u16string_view kind : kinds) {
        SCOPED_TRACE(u8(kind));
        auto rule = [&](int count) {
            std::u16string sheet = u"p { ";
            for (int i = 0; i < count; ++i) {
                const std::u16string n(StrStoreW(int32_t(i)).view());
                sheet += std::u16string(kind) + n + (kind == kinds[0] ? u": 1px; " : u" value; ");
            }
            return sheet + u"}\n";
        };
        secondsOf(rule(1000), true);
        const double small = secondsOf(rule(4000), true);
        const double large = secondsOf(rule(32000), true);
        EXPECT_LT(large, 24 * small) << small << " s against " << large << " s";
    }
}

// A sheet of many rules keeps every declaration and selector until the whole sheet is checked:
// each declaration once held the token list of its value to the end (some twenty times its
// text), and each declaration and selector a block of sixty-four bytes for a name of a few units.
TEST_F(StyleCostTest, ManyRulesKeepAFewTimesTheirText)
{
    std::u16string sheet;
    for (int i = 0; i < 4000; ++i) {
        const std::u16string n =
            u"" + std::u16string(1, u'0' + char16_t(i % 10)) + std::u16string(1, u'a' + char16_t(i % 26));
        sheet += u".c" + n + u" > a:hover, #d" + n + u" p.x" + n + u" { color: #0" + n.substr(0, 1) +
                 u"f; margin: 1px 2em 0 auto; font: bold 12px/1.5 Arial, sans-serif; background: url(i" + n +
                 u".png) no-repeat left top; transition: opacity .3s ease-in-out, transform 1s }\n";
    }
    const size_t peak = peakOf(sheet);
    const size_t sheetBytes = sheet.size() * sizeof(char16_t);
    EXPECT_LT(peak, 16 * sheetBytes) << peak << " bytes held for a sheet of " << sheetBytes;
}

// Rules nested in a rule's block are read in place in its text: a sheet of nested rules costs
// what the same rules written flat cost, and a rule nested two hundred deep holds one copy of its
// text, not one for every level.
TEST_F(StyleCostTest, NestedRulesCostWhatTheSameRulesFlatCost)
{
    std::u16string nested;
    std::u16string flat;
    for (int i = 0; i < 1000; ++i) {
        const std::u16string c = u".c" + std::u16string(1, u'a' + char16_t(i % 26));
        nested += c + u" { color: #abc; margin: 1px; & > a:hover { padding: 0 } .x { margin: 0 } @media (min-width: "
                      u"600px) { padding: 2px; & p { color: red } } }\n";
        flat += c + u" { color: #abc; margin: 1px }\n" + c + u" > a:hover { padding: 0 }\n" + c +
                u" .x { margin: 0 }\n@media (min-width: 600px) { " + c + u" { padding: 2px } " + c +
                u" p { color: red } }\n";
    }
    const size_t nestedPeak = peakOf(nested);
    const size_t flatPeak = peakOf(flat);
    EXPECT_LT(nestedPeak, flatPeak + flatPeak / 10) << nestedPeak << " bytes nested, " << flatPeak << " flat";
    // The two sheets are timed in turn, so that a spell of load on a busy machine falls on both;
    // nested is about 0.9 of flat alone and has reached 1.5 under load.
    secondsOf(flat);
    double nestedSeconds = 1e9;
    double flatSeconds = 1e9;
    for (int round = 0; round < 3; ++round) {
        nestedSeconds = std::min(nestedSeconds, secondsOf(nested));
        flatSeconds = std::min(flatSeconds, secondsOf(flat));
    }
    EXPECT_LT(nestedSeconds, 2 * flatSeconds) << nestedSeconds << " s nested, " << flatSeconds << " s flat";

    constexpr int kLevels = 200;
    std::u16string deep;
    for (int i = 0; i < kLevels; ++i)
        deep += u"p { background-image: url(" + repeated(u"a", 400) + u".png); ";
    deep += repeated(u"}", kLevels);
    const size_t deepPeak = peakOf(deep);
    const size_t deepBytes = deep.size() * sizeof(char16_t);
    EXPECT_LT(deepPeak, 16 * deepBytes) << deepPeak << " bytes held for a sheet of " << deepBytes;
}

} // namespace
} // namespace vtl::test
