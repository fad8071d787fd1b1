/*
 * Checks the conversions between plain text and its escaped forms (HTML references, numeric
 * references, backslash escapes, JSON strings), and the scanners for hex digits, XML names and
 * list prefixes. Most tests are tables of input, flag bits and expected output. The outputs start
 * with values such as "old", -1 or 99, so a result that was never written is told apart from a
 * correct one. The list of legacy names serves twice: a plain search of it is the reference for
 * the indexed lookup, and its entries are checked against the named reference table.
 */
#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "platform/text/CharTables.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vtl {
namespace {

using test::u8;

// A reference counts as escaped if it is numeric, ends in ';' or starts with a legacy name, so
// "&ampx" passes. Otherwise end points at the last letter or digit after the ampersand, or at the
// ampersand itself if none follows: "&xyz=" gives 3 and "&=" gives 0. For an escaped one, end
// stays null.
TEST(StrStoreWEscape, UnescapedAmpersand)
{
    struct Case {
        const char16_t *text;
        bool unescaped;
        int end; // index of the end output
    } cases[] =
        {
            {u"&amp;", false, -1}, {u"&#1", false, -1}, {u"&copy", false, -1}, {u"&ampx", false, -1},
            {u"&xyz;", false, -1}, {u"& ", true, 0},    {u"&=", true, 0},      {u"&", true, 0},
            {u"&xyz", true, 3},    {u"&xyz=", true, 3}, {u"&1ab cd", true, 3}, {u"&Copy", true, 4},
            {u"&1lt", true, 3}, // a legacy name counts only at the start of a run that begins with a letter
        };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        const char16_t *end = nullptr;
        EXPECT_EQ(isUnescapedAmpersand(c.text, &end), c.unescaped);
        EXPECT_EQ(end ? int(end - c.text) : -1, c.end);
    }
}

// The legacy names are looked up through an index by first letter; every name, its prefixes, near
// misses and case changes must give what a plain search of the whole list gives, the same name.
TEST(StrStoreWEscape, UnescapedAmpersandMatchesListSearch)
{
    std::vector<std::u16string> runs = {u"a", u"A", u"z", u"Z", u"ampamp", u"notit", u"sup4", u"frac1"};
    // The list ends with an empty string, so the loop stops at the first entry whose first unit is
    // 0.
    for (const char16_t *const *name = legacyCharacterReferenceNames; **name; ++name) {
        const std::u16string n(*name);
        runs.push_back(n);
        runs.push_back(n + u"x1");
        // Proper prefixes only, so "amp" adds "a" and "am"; the full name is already in the list.
        for (size_t k = 1; k < n.size(); ++k)
            runs.push_back(n.substr(0, k));
        std::u16string lastChanged = n;
        // 'z' steps back to 'y' because one up is '{', which would end the run early and upset the
        // expected end position below.
        lastChanged.back() = lastChanged.back() == u'z' ? u'y' : char16_t(lastChanged.back() + 1);
        runs.push_back(lastChanged);
        for (size_t k = 0; k < n.size(); ++k) {
            std::u16string swapped = n;
            // Flips the case of one unit at a time. A digit has no case and is left alone, which
            // merely repeats the name.
            swapped[k] =
                swapped[k] == cc::asciiLower(swapped[k]) ? cc::asciiUpper(swapped[k]) : cc::asciiLower(swapped[k]);
            runs.push_back(swapped);
        }
    }
    int legacy = 0;
    for (const std::u16string &run : runs) {
        SCOPED_TRACE(u8(run));
        int index = -1;
        // The plain search is the reference: it gives both whether the run is listed and which
        // entry matches first, and the indexed lookup must agree on the same index.
        const bool listed = findPrefixInList(run.c_str(), legacyCharacterReferenceNames, &index);
        legacy += listed;
        EXPECT_EQ(legacyReferenceNameAt(run), index);
        EXPECT_EQ(legacyReferenceNameAt(run + u";x"), index);
        // None of these tails starts with a letter, a digit or ';'. A letter or digit would
        // lengthen the run, and ';' would turn any run into a complete reference.
        for (const char16_t *tail : {u"", u" ", u"=1"}) {
            const std::u16string text = u"&" + run + tail;
            const char16_t *end = nullptr;
            EXPECT_EQ(isUnescapedAmpersand(text.c_str(), &end), !listed);
            // The ampersand is at index 0, so the last unit of the run is at run.size().
            EXPECT_EQ(end ? int(end - text.c_str()) : -1, listed ? -1 : int(run.size()));
        }
    }
    // A lower bound and not an exact count, since other runs match too, such as "ampamp" through
    // its first three letters. It also keeps the test from passing on an empty list.
    EXPECT_GE(legacy, 2 * 106); // every name alone and followed by more letters
}

TEST(StrStoreWEscape, SetHtmlEscaped)
{
    const char16_t *text = u"<a href=\"x\">'&'</a>\"";
    struct Case {
        // Flag 0 escapes &, <, > and the double quote: 1 + 2 + 2 + 3 gives the count of 8. Flag 16
        // adds the two apostrophes for 10, and 32 alongside it writes them as &apos;. Flag 2 keeps
        // to & and the double quote, with 8 adding '<'. Flag 4 leaves both kinds of quote alone,
        // even when 16 is set.
        uint32_t flags;
        const char16_t *expected;
        int count;
    } cases[] = {
        {0, u"&lt;a href=&quot;x&quot;&gt;'&amp;'&lt;/a&gt;&quot;", 8},
        {16, u"&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;&quot;", 10},
        {16 | 32, u"&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;&quot;", 10},
        {2, u"<a href=&quot;x&quot;>'&amp;'</a>&quot;", 4},
        {2 | 8, u"&lt;a href=&quot;x&quot;>'&amp;'&lt;/a>&quot;", 6},
        {4, u"&lt;a href=\"x\"&gt;'&amp;'&lt;/a&gt;\"", 5},
        {4 | 16, u"&lt;a href=\"x\"&gt;'&amp;'&lt;/a&gt;\"", 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        StrStoreW source(text);
        StrStoreW out(u"old");
        int count = -1;
        EXPECT_EQ(u8(out.setHtmlEscaped(source, &count, c.flags)), u8(c.expected));
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(u8(source), u8(text));
    }
    StrStoreW self(u"a&b");
    // The source is also the target, and the text grows while it is escaped; the count pointer may
    // be null.
    self.setHtmlEscaped(self, nullptr, 0);
    EXPECT_EQ(u8(self), "a&amp;b");
    StrStoreW plain(u"old");
    int count = -1;
    // Text with nothing to escape must still replace the old content and set the count to 0.
    plain.setHtmlEscaped(StrStoreW(u"nothing"), &count, 0);
    EXPECT_EQ(u8(plain), "nothing");
    EXPECT_EQ(count, 0);
}

TEST(StrStoreWEscape, UnescapeHtmlInto)
{
    const StrStoreW source(u"&amp;&lt;&gt;&quot;&apos;");
    struct Case {
        // The low four bits choose which references are decoded: 1 is for &amp;, 4 for &gt;, and 2
        // with 8 covers &lt; and &quot;. &apos; stays as written even with all four set.
        uint32_t flags;
        const char16_t *expected;
    } cases[] = {
        {16, u"&amp;&lt;&gt;&quot;&apos;"},
        {16 | 1, u"&&lt;&gt;&quot;&apos;"},
        {16 | 2 | 8, u"&amp;<&gt;\"&apos;"},
        {16 | 15, u"&<>\"&apos;"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        StrStoreW *slot = nullptr;
        StrStoreW::unescapeHtmlInto(&slot, source, c.flags);
        ASSERT_NE(slot, nullptr);
        // With flag 16 the call puts a new string into the slot, and the caller must delete it.
        std::unique_ptr<StrStoreW> owned(slot);
        EXPECT_EQ(u8(*slot), u8(c.expected));
    }

    // Without flag 16 the slot's own string receives the text; an empty slot stays empty.
    StrStoreW existing(u"old");
    StrStoreW *slot = &existing;
    StrStoreW::unescapeHtmlInto(&slot, StrStoreW(u"a&gt;b"), 4);
    EXPECT_EQ(slot, &existing);
    EXPECT_EQ(u8(existing), "a>b");
    StrStoreW *none = nullptr;
    StrStoreW::unescapeHtmlInto(&none, source, 15);
    EXPECT_EQ(none, nullptr);

    // Escaping and unescaping give the text back; a decoded "&" starts nothing.
    for (const char16_t *text : {u"&lt;", u"&amp;quot;", u"a < b && c > \"d\""}) {
        SCOPED_TRACE(u8(text));
        StrStoreW escaped;
        // "&lt;" is escaped to "&amp;lt;" and has to come back as "&lt;". A second decoding pass
        // over the result would wrongly turn it into "<".
        escaped.setHtmlEscaped(StrStoreW(text), nullptr, 0);
        StrStoreW back;
        StrStoreW *into = &back;
        StrStoreW::unescapeHtmlInto(&into, escaped, 15);
        EXPECT_EQ(u8(back), u8(text));
    }
}

TEST(StrStoreWEscape, NumericReferencesAndBackslashes)
{
    // Flag 1 leaves ASCII units as they are, while 0 replaces each unit. A character outside the
    // basic plane is stored as two surrogates and gives two references: 0xD83D is 55357 and 0xDE00
    // is 56832.
    struct Numeric {
        const char16_t *text;
        uint32_t flags;
        const char16_t *expected;
        int count;
    } numeric[] = {
        {u"a\u00E9", 1, u"a&#233;", 1},
        {u"a\u00E9", 0, u"&#97;&#233;", 2},
        {u"\U0001F600", 1, u"&#55357;&#56832;", 2}, // unit by unit
        {u"", 0, u"", 0},
    };
    for (const Numeric &c : numeric) {
        SCOPED_TRACE(u8(c.text));
        StrStoreW out(u"old");
        int count = -1;
        out.setNumericCharacterReferences(StrStoreW(c.text), &count, c.flags);
        EXPECT_EQ(u8(out), u8(c.expected));
        EXPECT_EQ(count, c.count);
    }
    StrStoreW self(u"\u00FF!");
    self.setNumericCharacterReferences(self, nullptr, 1);
    EXPECT_EQ(u8(self), "&#255;!");

    // Flag 1 leaves the double quote and the slash alone but adds an escape for \a, which flag 0
    // passes through. The control unit 0x01 is unchanged in both modes.
    struct Backslash {
        const char16_t *text;
        uint32_t flags;
        const char16_t *expected;
    } backslash[] = {
        {u"\\\"/\n", 0, u"\\\\\\\"\\/\\n"},
        {u"\\\"/\n", 1, u"\\\\\"/\\n"},
        {u"\b\f\r\t\a\x01", 0, u"\\b\\f\\r\\t\a\x01"},
        {u"\b\f\r\t\a\x01", 1, u"\\b\\f\\r\\t\\a\x01"},
        {u"plain", 0, u"plain"},
        {u"", 0, u""},
    };
    for (const Backslash &c : backslash) {
        SCOPED_TRACE(u8(c.text));
        StrStoreW s(c.text);
        s.escapeWithBackslashes(c.flags);
        EXPECT_EQ(u8(s), u8(c.expected));
    }
}

TEST(StrStoreWEscape, ParseJsonString)
{
    // Error 1 means the text ended or a control unit came before the closing quote, and end points
    // there. Error 2 means a bad escape, and end points at its backslash. On success end is just
    // past the closing quote: two spaces, the quotes and the escapes make 13 in the first row.
    // Text that doesn't start with a quote gives false with error 0 and a null end.
    struct Case {
        const char16_t *text;
        bool withOut;
        uint32_t flags;
        bool result;
        const char16_t *decoded;
        int end; // offset of the end output, -1 for none
        uint8_t error;
    } cases[] = {
        {u"  \"a\\u00e9\\n\"rest", true, 0, true, u"a\u00E9\n", 13, 0},
        {u"\"a", true, 0, false, u"a", 2, 1},
        {u"\"a\tb\"", true, 0, false, u"a", 2, 1},
        {u"\"a\u0085\"", false, 0, false, u"", 2, 1},
        {u"\"\\x\"", true, 1, false, u"", 1, 2},
        {u"\"\\x\"", true, 0, true, u"\\x", 4, 0},
        {u"\"\\x\"", false, 0, false, u"", 1, 2},
        {u"\"\\u12\"", true, 0, false, u"", 1, 2},
        {u"\"\\u004Z\"", true, 0, false, u"", 1, 2},
        {u"\"\\u00411\"", true, 0, true, u"A1", 9, 0},
        {u"\"\\ud83d\\ude00\"", true, 0, true, u"\U0001F600", 14, 0},
        {u"\"\\u0000x\"", true, 0, true, u"x", 9, 0},
        {u"\"\\\"\\/\\\\\\b\\f\\r\\t\"", true, 1, true, u"\"/\\\b\f\r\t", 16, 0},
        {u"\"\\", true, 0, false, u"\\", 2, 1}, // lenient: the end of the text after the backslash
        {u"\"\\", true, 1, false, u"", 1, 2},
        {u"abc", true, 0, false, u"", -1, 0},
        {u"", true, 0, false, u"", -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text) + " flags " + std::to_string(c.flags) + (c.withOut ? " out" : " check"));
        StrStoreW out(u"old");
        const char16_t *end = c.text;
        // Neither starting value is a possible result in the table, so each row also shows that
        // the call wrote both outputs.
        uint8_t error = 0xF0;
        EXPECT_EQ(StrStoreW::parseJsonString(c.withOut ? &out : nullptr, c.text, &end, &error, c.flags), c.result);
        if (c.withOut) {
            EXPECT_EQ(u8(out), u8(c.decoded));
        }
        EXPECT_EQ(end ? int(end - c.text) : -1, c.end);
        EXPECT_EQ(error, c.error);
    }
    EXPECT_FALSE(StrStoreW::parseJsonString(nullptr, nullptr, nullptr, nullptr, 0));
}

TEST(StrStoreWEscape, HexDigitString)
{
    // The count and options are filled in even when the result is false: "#ffff" is refused but
    // reports 4 digits. The letter 'o' passes as a digit and sets option 1, unless flag 1 ends the
    // digits there, which leaves 2 for "ffo0"; flag 32 counts it but refuses the text. Flag 2
    // demands that nothing follows the digits, so "12 " fails.
    struct Case {
        const char16_t *text;
        uint32_t flags;
        bool result;
        int count;
        uint32_t options;
    } cases[] = {
        {u"#fff", 16 | 128, true, 3, 2},
        {u"#ffff", 16 | 128, false, 4, 2},
        {u"ffo0", 0, true, 4, 1},
        {u"ffo0", 32, false, 4, 1},
        {u"ffo0", 1, true, 2, 0},
        {u"#", 16, false, 0, 2},
        {u"", 0, false, 0, 0},
        {u"#abc", 0, false, 0, 0},
        {u"abc", 512, false, 0, 0},
        {u"#abc", 512, true, 3, 2},
        {u"abc", 64, false, 3, 0},
        {u"abc", 64 | 256, true, 3, 2},
        {u"##AbCdEf", 4 | 8, true, 6, 2},
        {u"#AbCdEf", 4, false, 0, 0},
        {u"##AbCdEf", 4 | 16 | 64, true, 6, 2},
        {u"abcde", 8, false, 5, 0},
        {u"12 ", 0, true, 2, 0},
        {u"12 ", 2, false, 2, 0},
        {u"12", 2, true, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text) + " flags " + std::to_string(c.flags));
        int count = -1;
        uint32_t options = 99;
        EXPECT_EQ(isHexDigitString(c.text, &count, &options, c.flags), c.result);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(options, c.options);
    }
    EXPECT_FALSE(isHexDigitString(nullptr, nullptr, nullptr, 0));
}

TEST(StrStoreWEscape, XmlNamesAndPrefixes)
{
    // The name must be followed by a space, tab, carriage return or line feed. A form feed or the
    // end of the text doesn't count, so "rect" alone is false.
    struct Name {
        const char16_t *text;
        bool followedBySpace;
    } names[] = {
        {u"svg:rect x", true},
        {u"rect", false},
        {u"1rect ", false},
        {u"_a-b.c\u00B7d\tx", true},
        {u"a\fb", false},
        {u"a\rb", true},
        {u"\u00C0b\n", true},
        {u"\u00D7b ", false},
        {u"a\U0001F600 ", false}, // units outside the Basic Multilingual Plane are not name characters
        {u"", false},
    };
    for (const Name &c : names) {
        SCOPED_TRACE(u8(c.text));
        EXPECT_EQ(isXmlNameFollowedBySpace(c.text), c.followedBySpace);
    }
    EXPECT_FALSE(isXmlNameFollowedBySpace(nullptr));

    // The units sit mostly on the edges of ranges, such as 0x37E against 0x37F and 0x3000 against
    // 0x3001. startNonAscii is false for 'a' because that function covers only units above ASCII.
    struct Unit {
        char16_t c;
        bool nameChar, startNonAscii;
    } units[] = {
        {u'a', true, false},    {u'-', true, false},    {u'.', true, false},    {u'7', true, false},
        {u':', true, false},    {u' ', false, false},   {0xB7, true, false},    {0xD7, false, false},
        {0xF7, false, false},   {0x300, true, false},   {0x37E, false, false},  {0x37F, true, true},
        {0x2040, true, false},  {0x200C, true, true},   {0x2190, false, false}, {0x3000, false, false},
        {0x3001, true, true},   {0xD800, false, false}, {0xFDD0, false, false}, {0xFDF0, true, true},
        {0xFFFE, false, false},
    };
    for (const Unit &c : units) {
        SCOPED_TRACE(int(c.c));
        EXPECT_EQ(isXmlNameChar(c.c), c.nameChar);
        EXPECT_EQ(isXmlNameStartCharNonAscii(c.c), c.startNonAscii);
    }

    // The first entry that fits wins, not the longest: "abcd" gives index 0 for "ab", though "abc"
    // would fit too. The empty string ends the list and is not itself a match.
    const char16_t *const list[] = {u"ab", u"a", u"abc", u""};
    struct Prefix {
        const char16_t *text;
        bool found;
        int index;
    } prefixes[] = {{u"abcd", true, 0}, {u"ax", true, 1}, {u"b", false, -1}, {u"AB", false, -1}, {u"", false, -1}};
    for (const Prefix &c : prefixes) {
        SCOPED_TRACE(u8(c.text));
        int index = 99;
        EXPECT_EQ(findPrefixInList(c.text, list, &index), c.found);
        EXPECT_EQ(index, c.index);
    }
    int index = 99;
    // Null text returns before the index is written, so 99 remains, whereas a failed search sets
    // -1.
    EXPECT_FALSE(findPrefixInList(nullptr, list, &index));
    EXPECT_EQ(index, 99);

    // The text is read no further than the longest entry reaches: here it has no terminator at
    // all, which the sanitizer build would report if it were measured.
    const char16_t unterminated[] = {u'a', u'b', u'c'};
    const char16_t *text = unterminated;
    EXPECT_TRUE(findPrefixInList(text, list, &index));
    EXPECT_EQ(index, 0);
    // Here the only entry is as long as the array, so all three units are compared and a read of a
    // fourth would leave it.
    const char16_t *const longest[] = {u"abc", u""};
    EXPECT_TRUE(findPrefixInList(text, longest, &index));
    const char16_t mismatch[] = {u'a', u'x', u'c'};
    text = mismatch;
    EXPECT_FALSE(findPrefixInList(text, longest, &index));
}

TEST(StrStoreWEscape, LegacyNamesAreLatin1References)
{
    for (const char16_t *const *name = legacyCharacterReferenceNames; **name; ++name) {
        SCOPED_TRACE(u8(*name));
        const char16_t *replacement = findNamedCharacterReference(*name);
        // Stops the test on a missing name, since the next checks read through the pointer.
        ASSERT_NE(replacement, nullptr);
        // One unit followed by the terminator, and no greater than 0xFF, so the replacement is a
        // single Latin-1 character.
        EXPECT_EQ(replacement[1], 0);
        EXPECT_LE(replacement[0], 0xFF);
    }
}

} // namespace
} // namespace vtl
