/*
 * Checks the searching side of StrStoreW and of the vtl free functions beside it: sub-texts,
 * single units, suffixes, comma lists, wildcards and regular expressions. Most tests walk a table
 * whose rows hold an input and the expected index or truth value, and some put one row through
 * several entry points that must agree. Positions count char16_t units from the start of the text,
 * with -1 for not found. Separate calls then cover null pointers and a store made with capacity 0,
 * whose answers can differ from those for an empty text.
 */
#include "core/Memory.h"
#include "core/RegEx.h"
#include "core/StrStoreW.h"
#include "core/TextSearch.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

using vtl::StrStoreW;
using vtl::test::u8;

namespace {

// The buffer is reused by the next call on the same thread, so a result has to be copied or
// streamed before shown is called again.
const char *shown(const char16_t *text)
{
    static thread_local std::string buffer;
    buffer = text ? u8(text) : "(null)";
    return buffer.c_str();
}

// A store without a block is a case of its own beside u"": find(u"", 2) gives -1 here but 0 for an
// empty text.
StrStoreW noBlock()
{
    return StrStoreW(StrStoreW::Capacity{0});
}

} // namespace

TEST(StrStoreWSearch, SubTextScans)
{
    struct Case {
        const char16_t *text, *find;
        // start is an index into text. n limits how many units of find are looked for, and 0 means
        // the whole of it.
        int start, n;
        int sensitive, noCase; // findTextFrom, findInTextNoCaseFrom
    };
    // Results count from the start of the text even when the search begins later: in "xxabcab" the
    // units "ab" stand at 2 and 5, so a search from index 3 gives 5, not 2.
    const Case cases[] = {
        {u"valign=1", u"ALIGN", 0, 0, -1, 1}, {u"valign=1", u"align", 0, 0, 1, 1},
        {u"xxabcab", u"abc", 0, 2, 2, 2},                                  // the first two units: ab
        {u"xxabcab", u"abc", 3, 2, 5, 5},                                  // from index 3 on
        {u"xxabcab", u"abc", 0, 9, 2, 2},                                  // n beyond the sub-text: all of it
        {u"abc", u"c", 3, 0, -1, -1},                                      // start on the terminator
        {u"abc", u"c", 7, 0, -1, -1},                                      // start past the end: nothing is read there
        {u"abc", u"a", -1, 0, -1, -1},        {u"abc", u"", 0, 0, -1, -1}, // an empty sub-text is never found
        {u"ab", u"abc", 0, 0, -1, -1},        {u"\u00e9A", u"\u00c9a", 0, 0, -1, -1}, // only ASCII letters fold
        {nullptr, u"a", 0, 0, -1, -1},        {u"a", nullptr, 0, 0, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(shown(c.text)) + " / " + shown(c.find) + " from " + std::to_string(c.start));
        EXPECT_EQ(vtl::findTextFrom(c.text, c.find, c.start, c.n), c.sensitive);
        EXPECT_EQ(vtl::findInTextNoCaseFrom(c.text, c.find, c.start, c.n), c.noCase);
        // findStringNoCase takes neither a start nor a count, so only rows that leave both at 0
        // have a comparable answer.
        if (c.start == 0 && c.n == 0) {
            EXPECT_EQ(vtl::findStringNoCase(c.text, c.find), c.noCase);
        }
        // This overload has a start but no count, and its sub-text is a store, so rows with a null
        // find or a limited n are left out.
        if (c.find && c.start >= 0 && c.n == 0) {
            EXPECT_EQ(vtl::findStoreInTextNoCase(c.text, StrStoreW(c.find), c.start), c.noCase);
        }
    }
    EXPECT_EQ(vtl::findStoreInTextNoCase(u"abc", noBlock(), 0), -1);

    // "Content-" is 8 units long, which puts the match at index 8.
    EXPECT_EQ(vtl::findStringNoCaseA("Content-TYPE: x", "type"), 8);
    EXPECT_EQ(vtl::findStringNoCaseA("abc", "abcd"), -1);
    EXPECT_EQ(vtl::findStringNoCaseA("abc", ""), -1);
    EXPECT_EQ(vtl::findStringNoCaseA(nullptr, "a"), -1);
}

TEST(StrStoreWSearch, FlaggedFind)
{
    struct Case {
        const char16_t *text, *find;
        uint32_t flags;
        int expected;
    };
    // Bit 2 asks for a match at the very end and bit 4 ignores case, so 6 does both. An end match
    // gives the text length less the sub-text length: 5 - 3 = 2 for "xxabc". An empty sub-text
    // therefore sits at 3 in "abc", though without bit 2 it is not found.
    const Case cases[] = {
        {u"xxabc", u"abc", 2, 2}, {u"xabcx", u"abc", 2, -1}, {u"xxabc", u"ABC", 6, 2}, {u"xxabc", u"ABC", 2, -1},
        {u"xxabc", u"ABC", 4, 2}, {u"xxabc", u"ABC", 0, -1}, {u"abcabc", u"bc", 0, 1}, {u"abc", u"", 2, 3},
        {u"", u"", 2, 0},         {u"abc", u"", 0, -1},      {u"bc", u"abc", 2, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(shown(c.text)) + " / " + shown(c.find) + " flags " + std::to_string(c.flags));
        EXPECT_EQ(vtl::findInTextEx(c.text, c.find, c.flags), c.expected);
        EXPECT_EQ(StrStoreW(c.text).find(c.find, c.flags), c.expected);
    }
    EXPECT_EQ(vtl::findInTextEx(nullptr, u"a", 2), -1);
    EXPECT_EQ(vtl::findInTextEx(u"a", nullptr, 2), -1);
    // With no block even the empty sub-text has no end to sit at, unlike in the empty text of the
    // next check.
    EXPECT_EQ(noBlock().find(u"", 2), -1);
    EXPECT_EQ(StrStoreW(u"").find(u"", 2), 0);
}

TEST(StrStoreWSearch, Units)
{
    const char16_t *text = u"a/b/c";
    EXPECT_EQ(vtl::findCharInText(text, u'/'), text + 1);
    EXPECT_EQ(vtl::findCharInText(text, u'x'), nullptr);
    // The terminator can be searched for like another unit: "a/b/c" has 5 units, so it is found at
    // 5.
    EXPECT_EQ(vtl::findCharInText(text, 0), text + 5);
    EXPECT_EQ(vtl::findCharInText(nullptr, u'a'), nullptr);

    EXPECT_EQ(vtl::findCharFrom(text, u'/', 0), 1);
    EXPECT_EQ(vtl::findCharFrom(text, u'/', 2), 3);
    EXPECT_EQ(vtl::findCharFrom(text, u'/', 4), -1);
    EXPECT_EQ(vtl::findCharFrom(text, 0, 0), 5);
    // Index 5 is the terminator, so 6 lies beyond the text and must give -1.
    EXPECT_EQ(vtl::findCharFrom(text, u'a', 6), -1);
    EXPECT_EQ(vtl::findCharFrom(nullptr, u'a', 0), -1);

    EXPECT_EQ(StrStoreW(text).findLastChar(u'/'), 3);
    EXPECT_EQ(StrStoreW(text).findLastChar(u'x'), -1);
    EXPECT_EQ(StrStoreW(u"").findLastChar(u'a'), -1);
    EXPECT_EQ(noBlock().findLastChar(u'a'), -1);

    EXPECT_EQ(vtl::countCharInText(text, u'/'), 2);
    // Counting stops before the terminator, so 0 is never counted although the searches above can
    // find it.
    EXPECT_EQ(vtl::countCharInText(text, 0), 0);
    EXPECT_EQ(vtl::countCharInText(u"", u'a'), 0);
    EXPECT_EQ(vtl::countCharInText(nullptr, u'a'), 0);
}

TEST(StrStoreWSearch, Suffixes)
{
    struct Case {
        const char16_t *text, *suffix;
        bool sensitive, noCase;
    };
    // An empty suffix fits each text here, even the empty one, while a null suffix fits none. A
    // suffix longer than the text must fail without reading before its start, as "x.htm" does
    // against "htm".
    const Case cases[] = {
        {u"index.HTM", u".htm", false, true},
        {u"index.htm", u".htm", true, true},
        {u"htm", u"x.htm", false, false},
        {u"abc", u"", true, true},
        {u"", u"", true, true},
        {u"abc", nullptr, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(shown(c.text)) + " / " + shown(c.suffix));
        EXPECT_EQ(StrStoreW(c.text).endsWith(c.suffix), c.sensitive);
        EXPECT_EQ(StrStoreW(c.text).endsWithNoCase(c.suffix), c.noCase);
        EXPECT_EQ(vtl::textEndsWithNoCase(c.text, c.suffix), c.noCase);
    }
    EXPECT_FALSE(vtl::textEndsWithNoCase(nullptr, u""));
    // Differs from find with bit 2, which gives -1 for an empty sub-text in a store without a
    // block.
    EXPECT_TRUE(noBlock().endsWith(u""));

    // Only the store's own text is trimmed for the comparison; the other side is taken as it
    // stands, so " bold" with its leading space cannot match.
    const StrStoreW padded(u" \tBold\n");
    EXPECT_TRUE(StrStoreW::trimmedEqualsNoCase(&padded, u"bold"));
    EXPECT_FALSE(StrStoreW::trimmedEqualsNoCase(&padded, u" bold"));
    EXPECT_FALSE(StrStoreW::trimmedEqualsNoCase(&padded, nullptr));
    // A null store compares as an empty text, while a null text on the other side is no match.
    EXPECT_TRUE(StrStoreW::trimmedEqualsNoCase(nullptr, u""));
    EXPECT_FALSE(StrStoreW::trimmedEqualsNoCase(nullptr, u"a"));
    EXPECT_EQ(u8(padded), u8(u" \tBold\n")); // the string itself is left alone
}

TEST(StrStoreWSearch, ListItems)
{
    struct Case {
        const char16_t *item, *list;
        uint32_t flags;
        int expected;
    };
    // Bit 1 ignores case; with 0 the case must fit, whatever the method's name says. The result is
    // a unit index into the list, not an item number: "italic," takes 7 units, so "bold" is at 7.
    // A hit must be a whole item, so "old" fails, and an empty item is not found even between two
    // commas.
    const Case cases[] = {
        {u"Bold", u"italic,bold,underline", 1, 7},
        {u"old", u"italic,bold,underline", 1, -1},
        {u"Bold", u"italic,bold,underline", 0, -1},
        {u"italic", u"italic,bold", 1, 0},
        {u"bold", u"italic,bold", 1, 7},
        {u"b", u"a, b", 1, -1}, // nothing is trimmed
        {u"", u"a,,b", 1, -1},
        {u"a", u"", 1, -1},
        // Longer than the small string's inline room.
        {u"a-rather-long-item-name", u"x,A-RATHER-LONG-ITEM-NAME", 1, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrStoreW(c.item).findListItemNoCase(StrStoreW(c.list), c.flags), c.expected)
            << shown(c.item) << " in " << shown(c.list);
    EXPECT_EQ(StrStoreW(u"a").findListItemNoCase(noBlock(), 1), -1);

    // Both stores are built before the failure scope starts, so the allocation that fails belongs
    // to the search itself, which must pass the exception on.
    const StrStoreW item(u"a"), list(u"a");
    vtl::mem::FailureScope failing(1);
    EXPECT_THROW(item.findListItemNoCase(list, 1), vtl::EOutOfMemoryError);
}

TEST(StrStoreWSearch, Wildcards)
{
    struct Case {
        const char16_t *pattern;
        int length;
        uint32_t flags;
        const char16_t *text;
        bool expected;
    };
    // Case is ignored unless bit 1 is set, and a "*" counts only as the first or last unit of the
    // pattern. Without one, the pattern may stand anywhere in the text, unless bit 2 demands the
    // whole text. A length of 0 takes the full pattern. An empty or null pattern fits only an
    // empty text.
    const Case cases[] = {
        {u"*.htm", 0, 0, u"INDEX.HTM", true},
        {u"*.htm", 0, 1, u"INDEX.HTM", false},
        {u"*.htm", 0, 0, u"index.html", false},
        {u"ab*", 0, 0, u"abXab", true},
        {u"ab*", 0, 0, u"abc", true},
        {u"ab*", 0, 0, u"cab", false},
        {u"ab*", 0, 0, u"a", false},
        {u"*ab*", 0, 0, u"cab", true},
        {u"*ab*", 0, 0, u"cba", false},
        {u"ab", 0, 0, u"xaby", true},
        {u"ab", 0, 2, u"xaby", false},
        {u"ab", 0, 2, u"ab", true},
        {u"ab", 0, 2, u"AB", true},
        {u"ab", 0, 3, u"AB", false},
        {u"ab", 0, 1, u"xAB", false},
        {u"abc", 2, 2, u"ab", true},  // only the first two units of the pattern
        {u"abc", 9, 2, u"ab", false}, // a length past the terminator stops there
        {u"", 0, 0, u"", true},
        {u"", 0, 0, u"a", false},
        {nullptr, 0, 0, u"", true},
        {nullptr, 0, 0, u"a", false},
        {u"*", 0, 0, u"", true},
        {u"*", 0, 0, u"anything", true},
        {u"**", 0, 0, u"x", true},
        {u"a*b*", 0, 0, u"a*bc", true}, // the inner "*" is an ordinary unit
        {u"a*b*", 0, 0, u"axbc", false},
        {u"*ab", 0, 2, u"cab", true}, // flag 2 plays no part with a "*"
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrStoreW(c.text).matchesWildcard(c.pattern, c.length, c.flags), c.expected)
            << shown(c.pattern) << " ~ " << shown(c.text) << " flags " << c.flags;
    EXPECT_FALSE(noBlock().matchesWildcard(u"a", 0, 0));
    EXPECT_TRUE(noBlock().matchesWildcard(u"", 0, 0));
    EXPECT_TRUE(noBlock().matchesWildcard(u"*", 0, 0));
}

TEST(StrStoreWSearch, RegularExpressions)
{
    using vtl::RegEx;
    struct Case {
        const char16_t *pattern;
        uint32_t options;
        const char16_t *text;
        bool expected;
    };
    // The pattern is searched for, not matched against the whole text, so "b" fits "abc". A
    // pattern that does not compile gives false instead of an exception.
    const Case cases[] = {
        {u"^a.c$", 0, u"abc", true},
        {u"b", 0, u"abc", true}, // unanchored
        {u"^A", 0, u"abc", false},
        {u"^A", RegEx::kIgnoreCase, u"abc", true},
        {u"^b$", 0, u"a\nb", false},
        {u"^b$", RegEx::kMultiLine, u"a\nb", true},
        {u"a.b", 0, u"a\nb", false},
        {u"a.b", RegEx::kSingleLine, u"a\nb", true},
        {u"\u00e9t\u00e9", 0, u"l'\u00e9t\u00e9", true},
        {u"^.$", 0, u"\U0001F600", true}, // one code point, two units
        {u"(", 0, u"(", false},           // does not compile
        {u"", 0, u"abc", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StrStoreW(c.text).matchesRegEx(StrStoreW(c.pattern), c.options), c.expected)
            << shown(c.pattern) << " ~ " << shown(c.text);
    // Without a block, a text behaves as an empty one and a pattern as the empty pattern, which
    // fits "x".
    EXPECT_TRUE(noBlock().matchesRegEx(StrStoreW(u"^$"), 0));
    EXPECT_TRUE(StrStoreW(u"x").matchesRegEx(noBlock(), 0));
}
