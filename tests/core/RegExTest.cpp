#include "core/RegEx.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using vtl::RegEx;
using vtl::test::u8;

TEST(RegEx, CompileErrorsAreReported)
{
    RegEx re;
    EXPECT_FALSE(re.compile(u"(abc", 0));
    EXPECT_FALSE(re.isCompiled());
    EXPECT_EQ(re.errorOffset(), 4u);
    EXPECT_NE(u8(re.errorText()).find("missing closing parenthesis"), std::string::npos) << u8(re.errorText());
    EXPECT_FALSE(re.search(u"abc"));
    std::u16string out = u"untouched";
    EXPECT_FALSE(re.replaceAll(u"abc", u"x", out));
    EXPECT_EQ(u8(out), "untouched");

    // A lone surrogate is not UTF-16; the pattern does not compile.
    const char16_t lone[] = {u'a', 0xD800, 0};
    EXPECT_FALSE(re.compile(lone, 0));

    ASSERT_TRUE(re.compile(u"a+", 0));
    EXPECT_TRUE(re.errorText().empty());
}

TEST(RegEx, SearchReportsTheSpan)
{
    RegEx re;
    ASSERT_TRUE(re.compile(u"[0-9]+", 0));
    RegEx::Match m;
    ASSERT_TRUE(re.search(u"ab12c345", 0, &m));
    EXPECT_EQ(m.start, 2u);
    EXPECT_EQ(m.end, 4u);
    ASSERT_TRUE(re.search(u"ab12c345", 4, &m));
    EXPECT_EQ(m.start, 5u);
    EXPECT_EQ(m.end, 8u);
    EXPECT_FALSE(re.search(u"ab12c345", 9));
    EXPECT_FALSE(re.search(u"abc"));

    // A subject holding a lone surrogate is still searched; the bad unit itself matches nothing.
    const char16_t broken[] = {u'x', 0xDC00, u'4', u'2', 0};
    ASSERT_TRUE(re.search(broken, 0, &m));
    EXPECT_EQ(m.start, 2u);

    // A moved-from expression is empty; the target works.
    RegEx moved(std::move(re));
    EXPECT_FALSE(re.isCompiled());
    EXPECT_TRUE(moved.search(u"7"));
}

TEST(RegEx, ReplaceAll)
{
    struct Case {
        const char16_t *pattern;
        RegEx::Options options;
        const char16_t *subject, *replacement, *expected;
    };
    const Case cases[] = {
        {u"[0-9]+", 0, u"a1b22", u"#", u"a#b#"},
        {u"3", 0, u"12345", u"", u"1245"},
        {u"b", RegEx::kIgnoreCase, u"ABC", u"x", u"AxC"},
        {u"(\\w+)@(\\w+)", 0, u"me@host", u"$2 at ${1}", u"host at me"},
        {u"x", 0, u"abc", u"y", u"abc"},
        {u"", 0, u"ab", u"-", u"-a-b-"},
    };
    for (const Case &c : cases) {
        RegEx re;
        ASSERT_TRUE(re.compile(c.pattern, c.options)) << u8(c.pattern);
        std::u16string out;
        ASSERT_TRUE(re.replaceAll(c.subject, c.replacement, out)) << u8(c.pattern);
        EXPECT_EQ(u8(out), u8(c.expected)) << u8(c.pattern);
    }

    // A result much longer than the subject takes a second pass with the measured size.
    RegEx re;
    ASSERT_TRUE(re.compile(u"a", 0));
    std::u16string out;
    ASSERT_TRUE(re.replaceAll(std::u16string(100, u'a'), u"bbb", out));
    EXPECT_EQ(out, std::u16string(300, u'b'));

    // Document text may hold a lone surrogate; it is copied through.
    ASSERT_TRUE(re.compile(u"[0-9]", 0));
    const char16_t broken[] = {u'a', 0xD800, u'1', 0};
    ASSERT_TRUE(re.replaceAll(broken, u"#", out));
    EXPECT_EQ(out, (std::u16string{u'a', char16_t(0xD800), u'#'}));

    ASSERT_TRUE(re.compile(u"(a)", 0));
    EXPECT_FALSE(re.replaceAll(u"a", u"$2", out)); // no such group
    EXPECT_FALSE(re.errorText().empty());
}

TEST(RegEx, LimitsCountAsNoMatch)
{
    // The first alternative backtracks exponentially before the second could match.
    const std::u16string pattern = u"(a+)+b|a*c";
    EXPECT_TRUE(RegEx::isMatch(u"aaaaaaaaac", pattern, 0));
    const std::u16string hard = std::u16string(40, u'a') + u"c";
    const auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(RegEx::isMatch(hard, pattern, 0));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(20));

    RegEx re;
    ASSERT_TRUE(re.compile(pattern, 0));
    std::u16string out;
    EXPECT_TRUE(re.replaceAll(hard, u"x", out));
    EXPECT_EQ(u8(out), u8(hard));

    // Each repetition of a group nests one level deeper.
    const std::u16string deep = std::u16string(200000, u'a') + u"c";
    EXPECT_FALSE(RegEx::isMatch(deep, u"^(?:a|b)*c", 0));
    EXPECT_TRUE(RegEx::isMatch(u"aaac", u"^(?:a|b)*c", 0));
}

TEST(RegEx, AnyNewlineMakesEveryLineBreakEndALine)
{
    // A line separator (U+2028) ends a line only with the option.
    const std::u16string subject = u"ab\u2028cd";
    EXPECT_FALSE(RegEx::isMatch(subject, u"^cd", RegEx::kMultiLine));
    EXPECT_TRUE(RegEx::isMatch(subject, u"^cd", RegEx::kMultiLine | RegEx::kAnyNewline));
    EXPECT_TRUE(RegEx::isMatch(u"ab\r\n", u"^ab$", RegEx::kAnyNewline));
    EXPECT_FALSE(RegEx::isMatch(u"ab\r\n", u"^ab$", 0));
}

// Machine code (for expressions that serve many searches) and the interpreter must agree on every
// search: spans, limits and replacements.
TEST(RegEx, ManySearchesGiveTheSameResults)
{
    struct Case {
        const char16_t *pattern;
        RegEx::Options options;
        std::u16string subject;
    };
    const std::u16string deep = std::u16string(200000, u'a') + u"c";
    const std::u16string lines = u"ab\u2028cd\r\nEF\nxy";
    const char16_t broken[] = {u'x', 0xDC00, u'4', u'2', u' ', 0xD800, 0};
    const Case cases[] = {
        {u"[0-9]+", 0, u"ab12c345"},
        {u"(\\w+)@(\\w+)", 0, u"mail me@host or you@there"},
        {u"b", RegEx::kIgnoreCase, u"ABCabc"},
        {u"\u00e9t\u00e9", RegEx::kIgnoreCase, u"\u00c9T\u00c9 \u00e9t\u00e9"},
        {u"^cd$", RegEx::kMultiLine | RegEx::kAnyNewline, lines},
        {u"^EF$", RegEx::kMultiLine, lines},
        {u"a.c", RegEx::kSingleLine, u"a\nc abc"},
        {u"a.c", 0, u"a\nc abc"},
        {u"", 0, u"ab"},
        {u"\\d", 0, broken},
        {u"(?<=\\s)\\S+", 0, u"one two  three"},
        {u"\\bword\\b", RegEx::kIgnoreCase, u"a Word, words, WORD"},
        {u"(a+)+b|a*c", 0, u"aaaaaaaaac"},
        {u"(a+)+b|a*c", 0, std::u16string(40, u'a') + u"c"}, // match limit
        {u"^(?:a|b)*c", 0, deep},                            // depth limit
        {u"^(?:a|b)*c", 0, u"abbac"},
        {u"a*c", 0, deep}, // a large subject that needs no backtracking stack
        {u"(?:(a)|b)*c", 0, deep},
    };
    for (const Case &c : cases) {
        RegEx interpreted, jitted;
        ASSERT_TRUE(interpreted.compile(c.pattern, c.options)) << u8(c.pattern);
        ASSERT_TRUE(jitted.compile(c.pattern, c.options | RegEx::kManySearches)) << u8(c.pattern);

        // Every start, so that a difference anywhere in the subject shows (sampled in large ones).
        const size_t step = c.subject.size() > 100 ? c.subject.size() / 7 : 1;
        for (size_t start = 0; start <= c.subject.size() + 1; start += step) {
            RegEx::Match a{99, 99}, b{99, 99};
            const bool found = interpreted.search(c.subject, start, &a);
            EXPECT_EQ(jitted.search(c.subject, start, &b), found) << u8(c.pattern) << " from " << start;
            EXPECT_EQ(b.start, a.start) << u8(c.pattern) << " from " << start;
            EXPECT_EQ(b.end, a.end) << u8(c.pattern) << " from " << start;
        }
        std::u16string a, b;
        const bool replaced = interpreted.replaceAll(c.subject, u"<$0>", a);
        EXPECT_EQ(jitted.replaceAll(c.subject, u"<$0>", b), replaced) << u8(c.pattern);
        EXPECT_EQ(b, a) << u8(c.pattern);
    }
}
