/*
 * Checks the conversions between plain and escaped text: percent encoding, backslash escapes, JSON
 * quoting and the extent of character references. Each table row is traced by its text, so a
 * failure names its row. Converted strings are compared as UTF-8.
 */
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl {
namespace {

using test::u8;

TEST(StrStoreWPercent, UrlDecode)
{
    // Flag 1 keeps a plus sign, which otherwise becomes a space. Flag 4 refuses the whole text,
    // unchanged, at a bad escape or %00. Flag 8 limits the result to base64 characters, so "a%3Cb"
    // fails at 29; flag 16 also admits a line feed, so "QU%0AJD%3D" passes at 29 and fails at 13.
    struct Case {
        const char16_t *text;
        uint32_t flags;
        const char16_t *expected;
        // With flag 4 this is 1 for accepted, 0 for refused. With flag 2 it counts replacements:
        // one plus and three escapes give 4. With neither it is 0 if something changed, else 1.
        int result;
    } cases[] = {
        {u"a%20b", 0, u"a b", 0},
        {u"abc", 0, u"abc", 1},
        {u"a+b%41", 2, u"a bA", 2},
        {u"a+b", 1, u"a+b", 1},
        {u"a+b", 0, u"a b", 0},
        {u"100%", 0, u"100%", 1},
        {u"100%", 4, u"100%", 0},
        {u"100%", 5, u"100%", 0},
        {u"%C3%A9", 0, u"\u00E9", 0},
        {u"%e9", 2, u"\uFFFD", 1}, // a lone Latin-1 byte is no UTF-8
        {u"%00x%41", 2, u"%00xA", 1},
        {u"%00", 4, u"%00", 0},
        {u"QUJD%3D%3D", 29, u"QUJD==", 1},
        {u"a%3Cb", 29, u"a%3Cb", 0},
        {u"QU%0AJD%3D", 29, u"QU\nJD=", 1},
        {u"QU%0AJD%3D", 13, u"QU%0AJD%3D", 0},
        {u"%41%42 ok", 5, u"AB ok", 1},
        // The units that are no escape keep their characters, as UTF-8 beside the decoded bytes.
        {u"\u0100a%41", 2, u"\u0100aA", 1},
        {u"\u0100a%41", 5, u"\u0100aA", 1},
        {u"%D0%BF\u0440\u0438%D0%B2\u0435\u0442", 0, u"\u043F\u0440\u0438\u0432\u0435\u0442", 0},
        {u"caf\u00E9%20au%20lait", 0, u"caf\u00E9 au lait", 0},
        {u"\u00E9+%E2%82%AC", 2, u"\u00E9 \u20AC", 4},
        {u"\U0001F600%21", 0, u"\U0001F600!", 0},
        {u"\xD800%41", 0, u"\uFFFDA", 0}, // an unpaired surrogate is no character
        {u"\u4F8B%2Ejp", 5, u"\u4F8B.jp", 1},
        {u"b\u00FCcher", 5, u"b\u00FCcher", 1},
        // A base64 payload cannot hold them.
        {u"QU\u0100JD%3D", 29, u"QU\u0100JD%3D", 0},
        {u"", 2, u"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text) + " flags " + std::to_string(c.flags));
        StrStoreW s(c.text);
        EXPECT_EQ(s.urlDecode(c.flags), c.result);
        EXPECT_EQ(u8(s), u8(c.expected));
    }
}

TEST(StrStoreWPercent, DecodePercentEscape)
{
    struct Case {
        const char16_t *text;
        uint8_t byte;
        // Counts the characters beyond the first, so a plus sign is a hit with 0. Byte 0 is what
        // marks a miss, and %00 reads as one.
        int used;
    } cases[] = {
        {u"%41rest", 0x41, 2}, {u"%fF", 0xFF, 2}, {u"+", 0x20, 0}, {u"%4", 0, 0}, {u"%g1", 0, 0}, {u"%00", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        int used = -1;
        EXPECT_EQ(decodePercentEscape(c.text, &used), c.byte);
        EXPECT_EQ(used, c.used);
    }
}

TEST(StrStoreWPercent, SetUrlEncodedAndBadEscapes)
{
    struct Case {
        const char16_t *text;
        uint32_t flags;
        const char16_t *expected;
    } cases[] = {
        {u"a b&c", 0, u"a+b%26c"},
        {u"a b&c", 1, u"a%20b%26c"},
        {u"\u00E9", 0, u"%C3%A9"},
        {u"Az09-._~", 0, u"Az09-._~"},
        {u"\U0001F600/", 0, u"%F0%9F%98%80%2F"},
        {u"", 0, u""},
        {nullptr, 0, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text ? c.text : u"(null)"));
        // The old text shows that the result replaces it, even for a null source.
        StrStoreW s(u"old");
        EXPECT_EQ(u8(s.setUrlEncoded(c.text, c.flags)), u8(c.expected));
    }
    // The text may be the string's own.
    StrStoreW self(u"x y");
    EXPECT_EQ(u8(self.setUrlEncoded(self.getString(), 0)), "x+y");

    EXPECT_EQ(StrStoreW(u"50% %zz %41").countBadPercentEscapes(), 2);
    EXPECT_EQ(StrStoreW(u"%4").countBadPercentEscapes(), 1);
    // Only the first percent sign is bad; the scan resumes at the next character, which starts a
    // good %41.
    EXPECT_EQ(StrStoreW(u"%%41").countBadPercentEscapes(), 1);
    EXPECT_EQ(StrStoreW().countBadPercentEscapes(), 0);
}

TEST(StrStoreWPercent, UnescapeBackslashes)
{
    struct Case {
        const char16_t *text;
        int flag;
        const char16_t *expected;
    } cases[] = {
        {u"a\\nb", 0, u"a\nb"},  {u"a\\qb", 0, u"a\\qb"},
        {u"end\\", 0, u"end\\"}, {u"\\a\\b\\f\\r\\t\\\"\\'\\\\", 0, u"\a\b\f\r\t\"'\\"},
        {u"\\\\n", 0, u"\\n"}, // the second backslash is taken, so no escape follows
        {u"a\\nb", 1, u"a\\nb"}, {u"a\\\\b\\'c", 1, u"a\\b'c"},
        {u"", 0, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        StrStoreW s(c.text);
        s.unescapeBackslashes(c.flag);
        EXPECT_EQ(u8(s), u8(c.expected));
    }
    EXPECT_EQ(getBackslashEscapeChar(u'n'), u'\n');
    EXPECT_EQ(getBackslashEscapeChar(u'"'), u'"');
    EXPECT_EQ(getBackslashEscapeChar(u'x'), 0);
}

TEST(StrStoreWPercent, AppendJsonQuoted)
{
    StrStoreW s(u"v=");
    s.appendJsonQuoted(u"a\"b\t");
    EXPECT_EQ(u8(s), "v=\"a\\\"b\\t\"");
    // The call appends, so the string is emptied between checks.
    s.clear();
    s.appendJsonQuoted(nullptr);
    EXPECT_EQ(u8(s), "\"\"");
    s.clear();
    s.appendJsonQuoted(u"\\\r\n\u0001\u00E9");
    EXPECT_EQ(u8(s), u8(u"\"\\\\\\r\\n\u0001\u00E9\""));
}

TEST(StrStoreWPercent, CharacterReferenceExtent)
{
    struct Case {
        const char16_t *text;
        int start;
        // A strict decimal reference stops before the first non-digit: "&#9x9;" ends at 2, while
        // kRefLenientNumeric carries it to the semicolon at 5.
        uint32_t flags;
        int end;
        // Normally end - start + 1, since end is the last character's own index: 5 - 1 + 1 = 5 for
        // "x&#65;y". With kRefStartAfterAmpersand the ampersand before start is counted too, so
        // "amp;" gives 5.
        int length;
    } cases[] = {
        {u"&amp;x", 0, 0, 4, 5},
        {u"&#x41 ", 0, 0, 4, 5},
        {u"& ", 0, 0, 0, 1},
        {u"&amp", 0, 0, 3, 4},
        {u"x&#65;y", 1, 0, 5, 5},
        {u"&a-b.c1;", 0, 0, 7, 8},
        {u"amp;", 0, kRefStartAfterAmpersand, 3, 5},
        {u"&x41;", 0, 0, 4, 5}, // a named reference "x41"
        {u"&41;", 0, 0, 0, 1},  // a digit starts nothing without flag 2
        {u"&41;", 0, kRefNumericWithoutHash, 3, 4},
        {u"&#x4g;", 0, 0, 3, 4},
        {u"&#9x9;", 0, 0, 2, 3},
        {u"&#9x9;", 0, kRefLenientNumeric, 5, 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        int end = -5, length = -5;
        EXPECT_EQ(getCharacterReferenceExtent(c.text, &c.start, &end, &length, c.flags), 0);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(length, c.length);
    }
    // A null text returns -1 and leaves end as it was.
    int start = 0, end = 7;
    EXPECT_EQ(getCharacterReferenceExtent(nullptr, &start, &end, nullptr, 0), -1);
    EXPECT_EQ(end, 7);
}

} // namespace
} // namespace vtl
