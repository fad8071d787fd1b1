/*
 * Checks the members that cut, insert and replace text, together with the search for a last match.
 * Tables hold edge positions such as negative starts, indexes at or past the end, and empty or
 * null search texts. Many operations are run a second time with the string as its own source or
 * destination, since the text being read may then lie in the block being changed. The last test
 * makes allocations fail during a rebuild and expects the original text to survive.
 */
#include "core/Memory.h"
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using vtl::StrStoreW;
using vtl::test::u8;

TEST(StrStoreWEdit, GetSubStringClipsItsWindow)
{
    struct Case {
        int start, count;
        const char16_t *expected;
    };
    // The window is laid out first and then clipped to the text. Start -2 with count 4 covers -2
    // to 1 and leaves ab, while counts 1 and 2 end before index 0 and leave nothing. A count of -1
    // means the rest of the text.
    const Case cases[] = {
        {-2, 4, u"ab"}, {-2, 1, u""},   {-2, 2, u""},        {2, -1, u"cdef"}, {6, 2, u""},
        {1, 3, u"bcd"}, {4, 10, u"ef"}, {-3, -1, u"abcdef"}, {0, 0, u""},
    };
    const StrStoreW source(u"abcdef");
    for (const Case &c : cases) {
        StrStoreW out(u"old");
        source.getSubString(out, c.start, c.count, 0);
        EXPECT_EQ(u8(out), u8(c.expected)) << "start " << c.start << " count " << c.count;

        StrStoreW self(source);
        // Source and destination are one object here, so the text must be moved within itself
        // before its end is cut.
        self.getSubString(self, c.start, c.count, 0);
        EXPECT_EQ(u8(self), u8(c.expected)) << "in place, start " << c.start << " count " << c.count;
    }
}

TEST(StrStoreWEdit, GetSubStringLineBreakModes)
{
    const StrStoreW source(u"a\r\nb\rc\nd\n\r");
    // Mode 0 keeps line breaks, mode 1 drops them and mode 2 turns each into a space. In mode 2
    // the pair \r\n counts as one break, but \n\r counts as two, hence the two spaces at the end.
    const std::u16string expected[] = {u"a\r\nb\rc\nd\n\r", u"abcd", u"a b c d  "};
    for (int mode = 0; mode < 3; ++mode) {
        StrStoreW out;
        source.getSubString(out, 0, -1, mode);
        EXPECT_EQ(u8(out), u8(expected[mode])) << "mode " << mode;
    }
}

TEST(StrStoreWEdit, GetSubStringFromToAndPrintable)
{
    const StrStoreW source(u"abcdef");
    struct Case {
        int start, end;
        const char16_t *expected;
    };
    // The end index is inclusive, so 3 to 3 is one character. An end of -1 means the last
    // character, and an end before the start empties the target.
    for (const Case &c : {Case{0, 2, u"abc"}, Case{2, -1, u"cdef"}, Case{3, 3, u"d"}, Case{4, 2, u""}}) {
        StrStoreW out(u"x");
        source.getSubStringFromTo(out, c.start, c.end);
        EXPECT_EQ(u8(out), u8(c.expected));
        StrStoreW self(source);
        self.getSubStringFromTo(self, c.start, c.end);
        EXPECT_EQ(u8(self), u8(c.expected)) << "in place";
    }

    const StrStoreW mixed(u"a\tb\u00e9c\u0100\u20ac\u2028\u0007d\u00a0e\U0001F600");
    StrStoreW out;
    EXPECT_TRUE(mixed.getPrintableSubString(out, 0, -1));
    // Controls and everything of U+0080..U+00FF go, and so do the halves of a surrogate pair;
    // letters and symbols above U+00FF stay.
    EXPECT_EQ(u8(out), u8(u"abc\u0100\u20acde"));
    // The window counts positions in the source, before anything is filtered out: 1 to 3 holds the
    // tab, b and é, of which only b remains.
    mixed.getPrintableSubString(out, 1, 3);
    EXPECT_EQ(u8(out), u8(u"b"));
}

TEST(StrStoreWEdit, ExcerptAroundQuotesBetweenMarkers)
{
    std::u16string text;
    // Neighbouring letters differ, so an excerpt shifted by one position would not match.
    for (int i = 0; i < 100; ++i)
        text += char16_t(u'A' + i % 26);
    const StrStoreW source(text);

    StrStoreW out;
    source.getExcerptAround(out, 50, 3);
    // Up to 40 characters are quoted on either side: 10 to 49 before the marked part and 53 to 92
    // after it.
    EXPECT_EQ(u8(out), u8(text.substr(10, 40) + u" [[[ " + text.substr(50, 3) + u" ]]] " + text.substr(53, 40)));

    source.getExcerptAround(out, 0, 2);
    // With nothing before the marked part, the opening marker still keeps its leading space.
    EXPECT_EQ(u8(out), u8(u" [[[ AB ]]] " + text.substr(2, 40)));

    source.getExcerptAround(out, 98, 5);
    // Only two characters are left from 98 on, so the count of 5 is cut to 2. The closing marker
    // keeps its trailing space.
    EXPECT_EQ(u8(out), u8(text.substr(58, 40) + u" [[[ " + text.substr(98) + u" ]]] "));

    // Index 5 is the t of two. The line break becomes one space, which with the space of the
    // marker makes two, and the control character disappears. Source and target are the same
    // string.
    StrStoreW lines(u"one\r\ntwo\u0001three");
    lines.getExcerptAround(lines, 5, 3);
    EXPECT_EQ(u8(lines), u8(u"one  [[[ two ]]] three"));
}

TEST(StrStoreWEdit, SetStringFromTo)
{
    const char16_t *text = u"hello world";
    StrStoreW s(u"previous");
    // Both pointers are inclusive: +6 to +10 is the five letters of world. A last pointer before
    // the first, or a null first pointer, empties the string.
    s.setStringFromTo(text + 6, text + 10);
    EXPECT_EQ(u8(s), "world");
    s.setStringFromTo(text + 3, text + 2);
    EXPECT_EQ(u8(s), "");
    s.setStringFromTo(nullptr, text);
    EXPECT_EQ(u8(s), "");

    // A span of its own text.
    StrStoreW own(u"abcdef");
    own.setStringFromTo(own.getString() + 2, own.getString() + 4);
    EXPECT_EQ(u8(own), "cde");
    // The string is now cde, and its pointers are fetched again because the previous call changed
    // the text and may have changed the block.
    own.setStringFromTo(own.getString(), own.getString() + 1);
    EXPECT_EQ(u8(own), "cd");
}

TEST(StrStoreWEdit, TruncateWithEllipsis)
{
    struct Case {
        int n;
        const char16_t *expected;
    };
    // The limit counts the dots: 6 keeps three characters and adds three. A negative limit keeps
    // the end of the text instead. Up to 3 there is no room for dots, and -3 gives the first
    // characters just like 3. A text that already fits is unchanged. INT_MIN has no positive
    // counterpart in an int, so it cannot simply be negated.
    const Case cases[] = {
        {6, u"abc..."},
        {-6, u"...hij"},
        {3, u"abc"},
        {-3, u"abc"},
        {4, u"a..."},
        {-4, u"...j"},
        {10, u"abcdefghij"},
        {-10, u"abcdefghij"},
        {9, u"abcdef..."},
        {0, u""},
        {INT_MIN, u"abcdefghij"},
    };
    for (const Case &c : cases) {
        StrStoreW s(u"abcdefghij");
        s.truncateWithEllipsis(c.n);
        EXPECT_EQ(u8(s), u8(c.expected)) << "n " << c.n;
    }
}

TEST(StrStoreWEdit, RemoveDoubleQuotesCapitalizeContainsChar)
{
    struct Quotes {
        const char16_t *text, *expected;
        bool result;
    };
    // The text must start with a quote and have a second one. What lies between them is kept and
    // the rest is dropped, so "abc" d becomes abc. Otherwise the text stays as it is and the
    // result is false.
    for (const Quotes &c :
         {Quotes{u"\"abc\" d", u"abc", true}, Quotes{u"\"abc", u"\"abc", false}, Quotes{u"\"\"", u"", true},
          Quotes{u"a\"b\"", u"a\"b\"", false}, Quotes{u"\"", u"\"", false}}) {
        StrStoreW s(c.text);
        EXPECT_EQ(s.removeDoubleQuotes(), c.result) << u8(c.text);
        EXPECT_EQ(u8(s), u8(c.expected));
    }

    struct Caps {
        const char16_t *text;
        int flags;
        const char16_t *expected;
    };
    // With flags 0 the first letter is searched for behind digits and spaces; with 1 only the very
    // first character is considered. Letters outside ASCII are raised too.
    for (const Caps &c : {Caps{u"12 abc", 0, u"12 Abc"}, Caps{u"12 abc", 1, u"12 abc"}, Caps{u"abc", 1, u"Abc"},
                          Caps{u"1\u00e9t\u00e9", 0, u"1\u00c9t\u00e9"}, Caps{u"123", 0, u"123"}}) {
        StrStoreW s(c.text);
        EXPECT_EQ(u8(s.capitalize(c.flags)), u8(c.expected));
    }
    StrStoreW noBlock(StrStoreW::Capacity{0});
    EXPECT_EQ(u8(noBlock.capitalize(0)), "");

    const StrStoreW s(u"a/b");
    EXPECT_TRUE(s.containsChar(u'/'));
    EXPECT_FALSE(s.containsChar(u'\\'));
    EXPECT_FALSE(StrStoreW(StrStoreW::Capacity{0}).containsChar(u'a'));
}

TEST(StrStoreWEdit, InsertAndInsertAfterNoCase)
{
    struct Case {
        int index;
        const char16_t *expected;
    };
    // Index 3, the length, is still valid and appends. Indexes outside 0 to the length leave the
    // string unchanged.
    for (const Case &c : {Case{0, u"XYabc"}, Case{1, u"aXYbc"}, Case{3, u"abcXY"}, Case{4, u"abc"}, Case{-1, u"abc"}}) {
        StrStoreW s(u"abc");
        s.insert(u"XY", c.index);
        EXPECT_EQ(u8(s), u8(c.expected)) << "index " << c.index;
    }
    StrStoreW own(u"abc");
    // The inserted text bc lies in the string that is being shifted, so it must be read before the
    // shift overwrites it.
    own.insert(own.getString() + 1, 0);
    EXPECT_EQ(u8(own), "bcabc");

    StrStoreW s(u"Hello World, world");
    // Only the first match counts, whatever its case. If the text is not found, or is null,
    // nothing is inserted.
    s.insertAfterNoCase(u"!", u"WORLD");
    EXPECT_EQ(u8(s), "Hello World!, world");
    s.insertAfterNoCase(u"?", u"planet");
    s.insertAfterNoCase(u"?", nullptr);
    EXPECT_EQ(u8(s), "Hello World!, world");
}

TEST(StrStoreWEdit, ReplaceFamily)
{
    struct Case {
        const char16_t *text, *find, *replacement;
        bool caseSensitive;
        StrStoreW::flags_t options;
        const char16_t *expected;
        int count;
    };
    // Matches are taken from the left without overlap and replacements are not searched again: aaa
    // with aa to b gives ba, and ab with a to aa gives aab. Option 1 stops after the first match,
    // 2 after the second, and 3 behaves like 1. An empty replacement deletes the matches, but a
    // null one changes nothing.
    const Case cases[] = {
        {u"aaa", u"aa", u"b", true, 0, u"ba", 1},         {u"x.x.x.x", u".", u"-", true, 1, u"x-x.x.x", 1},
        {u"x.x.x.x", u".", u"-", true, 2, u"x-x-x.x", 2}, {u"x.x.x.x", u".", u"-", true, 3, u"x-x.x.x", 1},
        {u"x.x.x.x", u".", u"-", true, 0, u"x-x-x-x", 3}, {u"aAa", u"A", u"b", false, 0, u"bbb", 3},
        {u"aAa", u"A", u"b", true, 0, u"aba", 1},         {u"ab", u"a", u"aa", true, 0, u"aab", 1},
        {u"a, b, c", u", ", u"", true, 0, u"abc", 2},     {u"abc", u"", u"x", true, 0, u"abc", 0},
        {u"abc", u"abcd", u"x", true, 0, u"abc", 0},      {u"", u"a", u"x", true, 0, u"", 0},
        {u"abc", nullptr, u"x", true, 0, u"abc", 0},      {u"abc", u"b", nullptr, true, 0, u"abc", 0},
    };
    for (const Case &c : cases) {
        StrStoreW s(c.text);
        EXPECT_EQ(s.replace(c.find, c.replacement, c.caseSensitive, c.options), c.count) << u8(c.text);
        EXPECT_EQ(u8(s), u8(c.expected)) << u8(c.text);
        // replaceAll takes no case or option arguments, so it is compared only with the rows that
        // use the matching settings.
        if (c.caseSensitive && c.options == 0) {
            StrStoreW all(c.text);
            EXPECT_EQ(all.replaceAll(c.find, c.replacement), c.count);
            EXPECT_EQ(u8(all), u8(c.expected));
        }
    }

    // A replacement taken from the string's own text.
    StrStoreW own(u"a-b");
    // The replacement is the whole old text a-b, put in place of the dash: a, a-b, b. It has to
    // stay intact until the new text is finished.
    EXPECT_EQ(own.replaceAll(u"-", own.getString()), 1);
    EXPECT_EQ(u8(own), "aa-bb");
}

TEST(StrStoreWEdit, ReplaceStartingAtLastAndChar)
{
    struct From {
        int start;
        StrStoreW::flags_t options;
        const char16_t *expected;
        int count;
    };
    // The dashes are at 1, 3 and 5. Start 2 reaches the last two, 6 is past them, and 7 is the
    // length. A negative start counts as 0.
    for (const From &c : {From{2, 0, u"A-a+A+a", 2}, From{0, 1, u"A+a-A-a", 1}, From{-5, 0, u"A+a+A+a", 3},
                          From{7, 0, u"A-a-A-a", 0}, From{6, 0, u"A-a-A-a", 0}}) {
        StrStoreW s(u"A-a-A-a");
        EXPECT_EQ(s.replaceStartingAt(StrStoreW(u"-"), StrStoreW(u"+"), true, c.start, c.options), c.count);
        EXPECT_EQ(u8(s), u8(c.expected)) << "start " << c.start;
    }
    StrStoreW s(u"A-a-A-a");
    // Starting at 1 spares the leading A. The other three letters, matched without regard to case,
    // are removed and leave the dashes.
    EXPECT_EQ(s.replaceStartingAt(StrStoreW(u"a"), StrStoreW(u""), false, 1, 0), 3);
    EXPECT_EQ(u8(s), "A---");
    EXPECT_EQ(s.replaceStartingAt(StrStoreW(u""), StrStoreW(u"x"), true, 0, 0), 0);

    struct Last {
        const char16_t *text, *find, *replacement, *expected;
        int result;
    };
    // The result is 1 for a replacement, 0 when nothing matches and -1 when the search text is
    // empty or null. Unlike in replace(), a null replacement deletes the match.
    for (const Last &c :
         {Last{u"one ONE one", u"one", u"two", u"one ONE two", 1}, Last{u"one ONE", u"one", u"two", u"one two", 1},
          Last{u"abc", u"ABC", nullptr, u"", 1}, Last{u"abc", u"x", u"y", u"abc", 0}, Last{u"", u"x", u"y", u"", 0},
          Last{u"abc", u"", u"y", u"abc", -1}, Last{u"abc", nullptr, u"y", u"abc", -1}}) {
        StrStoreW t(c.text);
        EXPECT_EQ(t.replaceLastNoCase(c.find, c.replacement), c.result) << u8(c.text);
        EXPECT_EQ(u8(t), u8(c.expected));
    }

    StrStoreW chars(u"a.b.c");
    EXPECT_EQ(chars.replaceChar(u'.', u'/'), 2);
    EXPECT_EQ(u8(chars), "a/b/c");
    EXPECT_EQ(chars.replaceChar(u'.', u'/'), 0);
}

TEST(StrStoreWEdit, GetWithDoubledQuotes)
{
    StrStoreW out(u"untouched");
    const StrStoreW quoted(u"say \"hi\"");
    // The receiver is only working space. When there are quotes to double, the result is built in
    // it and its address is returned.
    EXPECT_EQ(out.getWithDoubledQuotes(&quoted), &out);
    EXPECT_EQ(u8(out), "say \"\"hi\"\"");

    StrStoreW out2(u"untouched");
    const StrStoreW plain(u"plain");
    const StrStoreW empty(u"");
    // Without quotes the argument itself comes back, even if null, and the receiver is not
    // touched. Callers must therefore use the returned pointer, not the receiver.
    EXPECT_EQ(out2.getWithDoubledQuotes(&plain), &plain);
    EXPECT_EQ(out2.getWithDoubledQuotes(&empty), &empty);
    EXPECT_EQ(out2.getWithDoubledQuotes(nullptr), nullptr);
    EXPECT_EQ(u8(out2), "untouched");

    StrStoreW self(u"\"");
    // With the same string as source and receiver, the text is read and replaced in one object.
    EXPECT_EQ(self.getWithDoubledQuotes(&self), &self);
    EXPECT_EQ(u8(self), "\"\"");
}

TEST(StrStoreWEdit, FindLastString)
{
    struct Case {
        const char16_t *text, *find;
        uint32_t flags;
        int expected;
    };
    // Flag 2 makes the search case-sensitive; with 0 case is ignored. The result is the start of
    // the last match, or -1 when there is none, including for an empty or null argument.
    const Case cases[] = {
        {u"abcabc", u"BC", 0, 4},     {u"abcabc", u"BC", 2, -1}, {u"abcabc", u"bc", 2, 4},
        {u"abcabc", u"abcabc", 0, 0}, {u"abc", u"abcd", 0, -1},  {u"abc", u"", 0, -1},
        {u"", u"a", 0, -1},           {nullptr, u"a", 0, -1},    {u"abc", nullptr, 0, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vtl::findLastString(c.text, c.find, c.flags), c.expected)
            << u8(c.text ? c.text : u"(null)") << " / " << u8(c.find ? c.find : u"(null)");
}

TEST(StrStoreWEdit, RebuildFailureLeavesTheStringUnchanged)
{
    StrStoreW s(u"a.b.c");
    try {
        // The new text is built in a separate string, whose constructor is named in the message
        // below. Since its block is requested first, a failure comes before the original is
        // changed.
        vtl::mem::FailureScope fail(1);
        s.replaceAll(u".", u"-");
        FAIL() << "no exception";
    } catch (const vtl::EOutOfMemoryError &e) {
        EXPECT_EQ(u8(e.message()), "StrStoreW::StrStoreW(int, size_t)");
    }
    {
        vtl::mem::FailureScope fail(1);
        EXPECT_THROW(s.insert(u"x", 1), vtl::EOutOfMemoryError);
    }
    {
        vtl::mem::FailureScope fail(1);
        // The text holds nothing to remove, yet the call still throws: the block for the rebuilt
        // text is requested regardless.
        EXPECT_THROW(s.removeNonPrintable(), vtl::EOutOfMemoryError);
    }
    EXPECT_EQ(u8(s), "a.b.c");
}
