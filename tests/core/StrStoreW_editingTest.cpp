/*
 * Checks the in-place editing operations of StrStoreW: joining, cutting, unquoting, sub-ranges,
 * capacity changes and behaviour when an allocation fails. The tables build a fresh string for
 * each row, run one operation on it and compare the remaining text, mostly together with the
 * return value, so rows don't depend on each other. Several tests then go past their tables and
 * pass a string to itself, or use one built with Capacity{0}, since those inputs take other paths
 * than ordinary text. Texts go through u8() before comparing, so that a failure prints readable
 * narrow strings.
 */
#include "core/Memory.h"
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <functional>

using vtl::StrStoreW;
using vtl::test::u8;

TEST(StrStoreWEditing, Joining)
{
    using Op = std::function<void(StrStoreW &, const char16_t *)>;
    const Op withSpace = [](StrStoreW &s, const char16_t *t) { s.appendWithSpace(t); };
    // The string forms need a StrStoreW, so the piece is wrapped in a temporary. The null rows
    // therefore use only operations that take the raw pointer.
    const Op storeWithSpace = [](StrStoreW &s, const char16_t *t) { s.appendStoreWithSpace(StrStoreW(t)); };
    const Op comma = [](StrStoreW &s, const char16_t *t) { s.appendCommaSeparated(StrStoreW(t)); };
    const Op unquoted = [](StrStoreW &s, const char16_t *t) { s.appendUnquoted(StrStoreW(t)); };
    const Op prepend = [](StrStoreW &s, const char16_t *t) { s.prepend(t); };
    const Op prependSpace = [](StrStoreW &s, const char16_t *t) { s.prependWithSpace(t); };
    struct Case {
        const char *name;
        // Refers to one of the named Op objects above without copying it; those locals must
        // outlive the table.
        const Op &op;
        const char16_t *text, *piece, *expected;
    };
    // A separator is added only where the joint lacks one: "a " and "b" give "a b", and "a, " with
    // "c" gives "a, c". appendUnquoted drops a closing quote only if there was an opening one, so
    // abc" keeps its quote. prependWithSpace differs from the appending forms: an empty piece
    // still puts a space before "b", while an empty target gets none.
    const Case cases[] = {
        {"withSpace", withSpace, u"a", u"b", u"a b"},
        {"withSpace", withSpace, u"a ", u"b", u"a b"},
        {"withSpace", withSpace, u"a", u" b", u"a b"},
        {"withSpace", withSpace, u"", u"b", u"b"},
        {"withSpace", withSpace, u"a", u"", u"a"},
        {"withSpace", withSpace, u"a", nullptr, u"a"},
        {"storeWithSpace", storeWithSpace, u"a\t", u"b", u"a\t b"},
        {"comma", comma, u"a, b", u"c", u"a, b, c"},
        {"comma", comma, u"", u"c", u"c"},
        {"comma", comma, u"a, ", u"c", u"a, c"},
        {"comma", comma, u"a", u"", u"a"},
        {"unquoted", unquoted, u"x", u"\"abc\"", u"xabc"},
        {"unquoted", unquoted, u"x", u"\"abc", u"xabc"},
        {"unquoted", unquoted, u"x", u"abc\"", u"xabc\""},
        {"unquoted", unquoted, u"x", u"\"\"", u"x"},
        {"unquoted", unquoted, u"x", u"\"", u"x"},
        {"unquoted", unquoted, u"x", u"", u"x"},
        {"prepend", prepend, u"world", u"hello ", u"hello world"},
        {"prepend", prepend, u"", u"a", u"a"},
        {"prepend", prepend, u"a", nullptr, u"a"},
        {"prependSpace", prependSpace, u"b", u"a", u"a b"},
        {"prependSpace", prependSpace, u"b", u"", u" b"},
        {"prependSpace", prependSpace, u"\tb", u"a", u"a\tb"},
        {"prependSpace", prependSpace, u"b", u"a\n", u"a\nb"},
        {"prependSpace", prependSpace, u"", u"a", u"a"},
    };
    for (const Case &c : cases) {
        StrStoreW s(c.text);
        c.op(s, c.piece);
        // A null piece is printed as "(null)", so u8() is not handed a null pointer when a row
        // fails.
        EXPECT_EQ(u8(s), u8(c.expected)) << c.name << " " << u8(c.text) << " + " << u8(c.piece ? c.piece : u"(null)");
    }

    // The other string may be this one.
    StrStoreW self(u"a");
    // Source and target share one buffer here, so growing it or writing the separator must not
    // disturb the text still to be copied. "a" has to become "a, a", with the separator not read
    // back as part of the source.
    self.appendCommaSeparated(self);
    EXPECT_EQ(u8(self), "a, a");
    self.appendStoreWithSpace(self);
    EXPECT_EQ(u8(self), "a, a a, a");
    StrStoreW quoted(u"\"q\"");
    // Only the appended copy loses its quotes; the text already in the string keeps them, which
    // gives "q" in quotes followed by a bare q.
    quoted.appendUnquoted(quoted);
    EXPECT_EQ(u8(quoted), "\"q\"q");
    StrStoreW noBlock(StrStoreW::Capacity{0});
    StrStoreW target(u"t");
    target.appendUnquoted(noBlock);
    EXPECT_EQ(u8(target), "t");
}

TEST(StrStoreWEditing, CuttingSingleUnitsAndSuffixes)
{
    StrStoreW s(u"path/");
    // The result is the number of units removed, so the second call returns 0 once the slash is
    // gone.
    EXPECT_EQ(s.removeTrailingChar(u'/'), 1);
    EXPECT_EQ(s.removeTrailingChar(u'/'), 0);
    EXPECT_EQ(u8(s), "path");
    EXPECT_EQ(StrStoreW(u"").removeTrailingChar(u'/'), 0);

    struct Cut {
        const char16_t *text;
        char16_t c;
        int result;
        const char16_t *expected;
    };
    // The result is the index of the first match, which is also the new length, or -1 if there is
    // none. Searching for 0 finds the terminator: "abc" gives 3 and stays whole.
    for (const Cut &c : {Cut{u"a;b;c", u';', 1, u"a"}, Cut{u"abc", u';', -1, u"abc"}, Cut{u"abc", 0, 3, u"abc"},
                         Cut{u";x", u';', 0, u""}}) {
        StrStoreW t(c.text);
        EXPECT_EQ(t.truncateAtChar(c.c), c.result) << u8(c.text);
        EXPECT_EQ(u8(t), u8(c.expected));
    }
    // With Capacity{0} even a search for the terminator gives -1, where the "abc" row above gives
    // 3.
    EXPECT_EQ(StrStoreW(StrStoreW::Capacity{0}).truncateAtChar(0), -1);

    // The counted form compares the last n units of the text with the first n of the suffix, so n
    // must fit the suffix. With ".HTMLX" and 3, "mlx" meets ".HT" and fails; with "BC" and 3, the
    // suffix's terminator takes part and the match fails too. A suffix longer than the text never
    // matches.
    struct Suffix {
        const char16_t *text, *suffix;
        int n, result;
        const char16_t *expected;
    };
    // n -1 stands for the measuring form.
    for (const Suffix &c :
         {Suffix{u"index.HTML", u".html", -1, 5, u"index"}, Suffix{u"index.html", u".htm", -1, 0, u"index.html"},
          Suffix{u"html", u".html", -1, 0, u"html"}, Suffix{u"abc", u"", -1, 0, u"abc"},
          Suffix{u"abc", nullptr, -1, 0, u"abc"}, Suffix{u"a.htmlx", u".HTMLX", 3, 0, u"a.htmlx"},
          Suffix{u"a.html", u"TML", 3, 3, u"a.h"}, Suffix{u"abc", u"ABC", 0, 0, u"abc"},
          Suffix{u"abc", u"BC", 3, 0, u"abc"}, Suffix{u"abc", u"xabc", 4, 0, u"abc"}}) {
        StrStoreW t(c.text);
        EXPECT_EQ(c.n < 0 ? t.removeSuffixNoCase(c.suffix) : t.removeSuffixNoCaseN(c.suffix, c.n), c.result)
            << u8(c.text);
        EXPECT_EQ(u8(t), u8(c.expected)) << u8(c.text);
    }
}

TEST(StrStoreWEditing, RemoveUrlFragment)
{
    StrStoreW url(u"page.html#top#x");
    StrStoreW fragment(u"old");
    // The cut is made at the last '#', not the first, and the result counts the units removed
    // including the '#': "#x" gives 2, and "#top" below gives 4.
    EXPECT_EQ(url.removeUrlFragment(&fragment), 2);
    EXPECT_EQ(u8(url), "page.html#top");
    EXPECT_EQ(u8(fragment), "#x");
    EXPECT_EQ(url.removeUrlFragment(nullptr), 4);
    EXPECT_EQ(u8(url), "page.html");
    // With no '#' left the output is emptied, so it can't keep the "#x" of the earlier call.
    EXPECT_EQ(url.removeUrlFragment(&fragment), 0);
    EXPECT_EQ(u8(fragment), "");
    EXPECT_EQ(u8(url), "page.html");
}

TEST(StrStoreWEditing, RemoveChars)
{
    struct Case {
        const char16_t *text;
        int n;
        StrStoreW::flags_t flags;
        int result;
        const char16_t *expected;
    };
    // Flag 2 strips a leading run of bars and spaces and ignores n, but only if other text
    // follows, so "| | " stays as it is. Flag 4 cuts n units from the start and flag 1 from the
    // end. When several are set, 2 wins over 4 and 4 over 1: "|abc" with 7 loses just the bar. A
    // count past the length is clamped, and the result is what was really removed.
    const Case cases[] = {
        {u"| | x", 0, 2, 4, u"x"},     {u"| | ", 0, 2, 0, u"| | "},   {u"x |", 0, 2, 0, u"x |"},
        {u"abc", 10, 4, 3, u""},       {u"abcdef", 2, 4, 2, u"cdef"}, {u"abc", 0, 4, 0, u"abc"},
        {u"abcdef", 2, 1, 2, u"abcd"}, {u"abc", 3, 1, 3, u""},        {u"abc", 5, 1, 3, u""},
        {u"abc", -1, 1, 0, u"abc"},    {u"abc", 1, 8, 0, u"abc"},     {u"", 1, 4, 0, u""},
        {u"|abc", 2, 7, 1, u"abc"},    {u"abc", 1, 5, 1, u"bc"},
    };
    for (const Case &c : cases) {
        StrStoreW s(c.text);
        EXPECT_EQ(s.removeChars(c.n, c.flags), c.result) << u8(c.text) << " n " << c.n << " flags " << c.flags;
        EXPECT_EQ(u8(s), u8(c.expected)) << u8(c.text) << " n " << c.n << " flags " << c.flags;
    }
}

TEST(StrStoreWEditing, RemoveLastPathSegment)
{
    struct Case {
        const char16_t *text;
        StrStoreW::flags_t flags;
        int result;
        const char16_t *expected;
    };
    // Flag 2 splits at '/', flag 1 at the backslash, and with both the slash wins: "a/b\c" with 3
    // gives "a". Outer spaces and one trailing separator go first, so " a/b/ " is cut as "a/b". A
    // result of 0 therefore doesn't mean the text is unchanged: " abc/ " returns 0 and becomes
    // "abc". The slashes after "http:" are not cut points.
    const Case cases[] = {
        {u"a/b/c", 2, 1, u"a/b"},
        {u"a/b/c/", 2, 1, u"a/b"},
        {u"http://host", 2, 0, u"http://host"},
        {u"http://host/x", 2, 1, u"http://host"},
        {u"http://host//x", 2, 1, u"http://host/"},
        {u"/abc", 2, 1, u""},
        {u"abc", 2, 0, u"abc"},
        {u" a/b/ ", 2, 1, u"a"},
        {u" abc/ ", 2, 0, u"abc"},
        {u"/", 2, 0, u""},
        {u"", 2, 0, u""},
        {u"c:\\dir\\file", 1, 1, u"c:\\dir"},
        {u"c:\\dir/file", 1, 1, u"c:"},
        {u"a/b", 0, -1, u"a/b"},
        {u"a/b\\c", 3, 1, u"a"},
    };
    for (const Case &c : cases) {
        StrStoreW s(c.text);
        EXPECT_EQ(s.removeLastPathSegment(c.flags), c.result) << u8(c.text) << " flags " << c.flags;
        EXPECT_EQ(u8(s), u8(c.expected)) << u8(c.text) << " flags " << c.flags;
    }
}

TEST(StrStoreWEditing, UnquoteAndDeleteRange)
{
    // Both ends must carry the same quote and be two separate units; a lone quote mark is left
    // alone with a false result.
    struct Quote {
        const char16_t *text, *expected;
        bool result;
    };
    for (const Quote &c :
         {Quote{u"\"abc\"", u"abc", true}, Quote{u"'a b'", u"a b", true}, Quote{u"''", u"", true},
          Quote{u"\"abc'", u"\"abc'", false}, Quote{u"\"", u"\"", false}, Quote{u"abc", u"abc", false}}) {
        StrStoreW s(c.text);
        EXPECT_EQ(s.unquote(), c.result) << u8(c.text);
        EXPECT_EQ(u8(s), u8(c.expected)) << u8(c.text);
    }

    struct Range {
        int start, end, result;
        const char16_t *expected;
    };
    // The end is exclusive: 1..3 removes "bc". An end of -1 or beyond the text means up to the
    // end. A start equal to the length succeeds whatever the end is, as 6..2 shows, whereas 3..2
    // is refused.
    const Range ranges[] = {
        {1, 3, 1, u"adef"},    {1, -1, 1, u"a"},     {1, 99, 1, u"a"},     {6, 2, 1, u"abcdef"}, {7, 8, 0, u"abcdef"},
        {-1, 2, 0, u"abcdef"}, {3, 2, 0, u"abcdef"}, {3, 3, 1, u"abcdef"}, {0, 6, 1, u""},       {0, 1, 1, u"bcdef"},
    };
    for (const Range &c : ranges) {
        StrStoreW s(u"abcdef");
        EXPECT_EQ(s.deleteRange(c.start, c.end), c.result) << c.start << ".." << c.end;
        EXPECT_EQ(u8(s), u8(c.expected)) << c.start << ".." << c.end;
    }
}

TEST(StrStoreWEditing, SubRangesAndTextBetween)
{
    struct Range {
        int start, end;
        const char16_t *expected;
    };
    // Here the end is inclusive, unlike deleteRange: 0..2 gives "abc" and 5..5 gives "f". A
    // reversed range gives an empty string.
    for (const Range &c : {Range{2, -1, u"cdef"}, Range{0, 2, u"abc"}, Range{2, 3, u"cd"}, Range{5, 5, u"f"},
                           Range{3, 2, u""}, Range{0, 9, u"abcdef"}, Range{6, -1, u""}}) {
        const StrStoreW source(u"abcdef");
        StrStoreW other(u"previous");
        other.setSubStringFromTo(source, c.start, c.end);
        EXPECT_EQ(u8(other), u8(c.expected)) << c.start << ".." << c.end;
        StrStoreW self(u"abcdef");
        // Taking the range from the string itself must move the units down before the old text is
        // lost.
        self.setSubStringFromTo(self, c.start, c.end);
        EXPECT_EQ(u8(self), u8(c.expected)) << "in place " << c.start << ".." << c.end;
    }

    struct Between {
        const char16_t *text, *open, *close;
        StrStoreW::flags_t flags;
        const char16_t *expected;
    };
    // The closing mark is searched only after the opening one, so "a]b[c]d]" gives "c", and equal
    // marks work as well. If either is absent the output is emptied. Flag 1 ignores case.
    const Between cases[] = {
        {u"a[b]c", u"[", u"]", 0, u"b"},
        {u"a[b", u"[", u"]", 0, u""},
        {u"a]b", u"[", u"]", 0, u""},
        {u"a[]c", u"[", u"]", 0, u""},
        {u"x<B>bold</B>y", u"<b>", u"</b>", 1, u"bold"},
        {u"x<B>bold</B>y", u"<b>", u"</b>", 0, u""},
        {u"a]b[c]d]", u"[", u"]", 0, u"c"},
        {u"ab--cd--ef", u"--", u"--", 0, u"cd"},
    };
    for (const Between &c : cases) {
        const StrStoreW s(c.text);
        StrStoreW out(u"old");
        EXPECT_EQ(&s.getTextBetween(out, StrStoreW(c.open), StrStoreW(c.close), c.flags), &out);
        EXPECT_EQ(u8(out), u8(c.expected)) << u8(c.text);
    }
    StrStoreW self(u"a[b]c");
    self.getTextBetween(self, StrStoreW(u"["), StrStoreW(u"]"), 0);
    EXPECT_EQ(u8(self), "b");
    StrStoreW out(u"old");
    StrStoreW(StrStoreW::Capacity{0}).getTextBetween(out, StrStoreW(u"["), StrStoreW(u"]"), 0);
    EXPECT_EQ(u8(out), "");
}

TEST(StrStoreWEditing, ReserveAndShrinkToFit)
{
    using Op = std::function<void(StrStoreW &)>;
    struct Case {
        const char *name;
        uint32_t capacity;
        const char16_t *text;
        Op op;
        uint32_t expectedCapacity;
        const char16_t *expected;
    };
    // Capacities count the terminator: "abc" shrinks to 4. Shrinking an empty string brings the
    // capacity down to 0.
    const Case cases[] = {
        {"reserve grows", 32, u"abc", [](StrStoreW &s) { s.reserve(100); }, 100, u"abc"},
        {"reserve never shrinks", 64, u"abc", [](StrStoreW &s) { s.reserve(10); }, 64, u"abc"},
        {"reserve without block", 0, nullptr, [](StrStoreW &s) { s.reserve(8); }, 8, u""},
        {"reserve 0 without block", 0, nullptr, [](StrStoreW &s) { s.reserve(0); }, 0, u""},
        {"clearAndReserve", 32, u"abc", [](StrStoreW &s) { s.clearAndReserve(50); }, 50, u""},
        {"shrink", 64, u"abc", [](StrStoreW &s) { s.shrinkToFit(); }, 4, u"abc"},
        {"shrink empty", 32, nullptr, [](StrStoreW &s) { s.shrinkToFit(); }, 0, u""},
    };
    for (const Case &c : cases) {
        StrStoreW s(StrStoreW::Capacity{c.capacity});
        // Rows with null text skip the append, so that the operation meets a string that has never
        // held any text.
        if (c.text)
            s.appendText(c.text);
        c.op(s);
        EXPECT_EQ(s.capacity(), c.expectedCapacity) << c.name;
        EXPECT_EQ(u8(s), u8(c.expected)) << c.name;
        // Appending shows that length, terminator and capacity still agree; after "shrink" the 7
        // units needed no longer fit in 4, which forces growth.
        s.appendText(u"xyz");
        EXPECT_EQ(u8(s), u8(std::u16string(c.expected) + u"xyz")) << c.name << ": still usable";
    }

    StrStoreW s(u"abc");
    try {
        // Declared inside the try block so that the forced failure ends during unwinding, before
        // the handler makes its own strings.
        vtl::mem::FailureScope fail(1);
        s.reserve(1000);
        FAIL() << "no exception";
    } catch (const vtl::EOutOfMemoryError &e) {
        EXPECT_EQ(u8(e.message()), "StrStoreW::reserve()");
    }
    // A failed reserve() loses the text and leaves capacity 0, in contrast to the operations in
    // the next test.
    EXPECT_EQ(s.capacity(), 0u);
    EXPECT_EQ(u8(s), "");
}

TEST(StrStoreWEditing, CopyFailuresLeaveTheStringUnchanged)
{
    struct Case {
        const char *name;
        std::function<void(StrStoreW &)> op;
        // The message names the StrStoreW constructor that failed, not the operation called,
        // because these operations first build a temporary string. Switching an operation to
        // another constructor changes the text expected here.
        const char *message;
    };
    // Built before any FailureScope exists, so that the failure hits the copy made inside
    // appendUnquoted and not this string.
    const StrStoreW quoted(u"\"q\"");
    const Case cases[] = {
        {"prepend", [](StrStoreW &s) { s.prepend(u"x"); }, "StrStoreW::StrStoreW(int, size_t)"},
        {"prependWithSpace", [](StrStoreW &s) { s.prependWithSpace(u"x"); }, "StrStoreW::StrStoreW(int, size_t)"},
        {"removeChars", [](StrStoreW &s) { s.removeChars(1, 4); }, "StrStoreW::StrStoreW(const wchar_t *)"},
        {"appendUnquoted", [&quoted](StrStoreW &s) { s.appendUnquoted(quoted); },
         "StrStoreW::StrStoreW(const wchar_t *)"},
    };
    for (const Case &c : cases) {
        StrStoreW s(u"abc");
        try {
            vtl::mem::FailureScope fail(1);
            c.op(s);
            // ADD_FAILURE doesn't leave the test as FAIL would, so the unchanged-text check and
            // the remaining rows still run.
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const vtl::EOutOfMemoryError &e) {
            EXPECT_EQ(u8(e.message()), c.message) << c.name;
        }
        EXPECT_EQ(u8(s), "abc") << c.name;
    }
}
