/*
 * Checks how character references such as "&amp;" and "&#65;" become text.
 * decodeCharacterReferences rewrites a whole string in place, while
 * appendDecodedCharacterReference takes a single reference with its "&" already removed and
 * appends the value to a store. Tables of rows pair input and flags with the exact output; after
 * that the first function faces a long text and the second the full name table.
 * setCharacterReferenceAdvice is checked separately, for the numeric forms it suggests.
 */
#include "platform/text/CharacterReferences.h"
#include "platform/text/CharTables.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace vtl {
namespace {

using test::u8;

// What the result counts depends on the flags. The first two rows share one text: with 16 the
// result is 4, the references replaced, and with 2 it is 1, the unmatched "&bogus;". The lone "&
// c" counts in neither.
TEST(CharacterReferences, DecodeCharacterReferences)
{
    struct Case {
        const char16_t *text;
        uint32_t flags;
        const char16_t *expected;
        int result;
    } cases[] = {
        {u"a &amp; b &#65; &#x42; &copy; &bogus; & c", 16, u"a & b A B \u00A9 &bogus; & c", 4},
        {u"a &amp; b &#65; &#x42; &copy; &bogus; & c", 2, u"a & b A B \u00A9 &bogus; & c", 1},
        {u"&nbsp;|&nbsp", 16, u"\u00A0|&nbsp", 1},
        {u"&nbsp;", 8 | 16, u" ", 1},
        {u"&copy; &amp; &apos; &AMP;", 32 | 16, u"&copy; & ' &AMP;", 2},
        {u"&#128512;", 16, u"\U0001F600", 1},
        {u"&#x1F600;&#X41;", 16, u"\U0001F600A", 2},
        {u"&#0; &#; &#x; &#12a;", 2, u"&#0; &#; &#x; &#12a;", 4},
        // No character lies beyond U+10FFFF.
        {u"&#1114112;|&#x110000;|&#99999999999999999999;", 16, u"\uFFFD|\uFFFD|\uFFFD", 3},
        {u"&#1114111;", 16, u"\U0010FFFF", 1},
        {u"&ampx &amp", 2, u"&ampx &amp", 2}, // legacy names without ";" are candidates that fail
        {u"&&amp;&", 16, u"&&&", 1},
        {u"&AMP;&Amp;&lt;&gt;", 2, u"&&Amp;<>", 1},
        {u"no references & none; here", 16, u"no references & none; here", 0},
        {u"", 16, u"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        StrStoreW s(c.text);
        EXPECT_EQ(decodeCharacterReferences(s, c.flags), c.result);
        EXPECT_EQ(u8(s), u8(c.expected));
    }
}

// Text shaped as a long run of lines with an "&" each, as the spell check decodes it: every "&"
// looks no further than a name can reach.
TEST(CharacterReferences, DecodingLooksAheadNoFurtherThanANameReaches)
{
    // The only ";" comes at the very end of 200,000 units, so a search for it from each "&" would
    // cross about 100,000 units on average, some 4 billion steps in all.
    std::u16string text;
    for (int i = 0; i < 40000; ++i)
        text += u"AT&T ";
    StrStoreW s(text + u"&amp;");
    const auto start = test::threadTime();
    EXPECT_EQ(decodeCharacterReferences(s, 16), 1);
    EXPECT_LT(test::threadTime() - start, std::chrono::milliseconds(500));
    // "&amp;" shrinks from five units to one, and nothing before it may change the length.
    EXPECT_EQ(s.length(), int(text.size()) + 1);
}

// Rows begin just after the "&", and consumed counts through the ";", so "#65;" gives 4. A plain
// refusal consumes 0, but a character rejected under flag 64 reports its full length together with
// error 1.
TEST(CharacterReferences, AppendDecodedCharacterReference)
{
    struct Case {
        const char16_t *text;
        uint32_t flags;
        bool result;
        const char16_t *appended;
        int consumed;
        uint8_t error;
    } cases[] = {
        {u"amp; rest", 0, true, u"&", 4, 0},
        {u"nGt;", 0, true, u"\u226B\u20D2", 4, 0},
        {u"nbsp;", 8, true, u" ", 5, 0},
        {u"amp and more;", 0, false, u"", 0, 0},
        {u"amp", 0, false, u"", 0, 0},
        {u";", 0, false, u"", 0, 0},
        {u"apos;", 1, true, u"'", 5, 0},
        {u"AMP;", 1, false, u"", 0, 0},
        {u"copy;", 1, false, u"", 0, 0},
        {u"#65;", 0, true, u"A", 4, 0},
        {u"#x41;", 128, true, u"A", 5, 0},
        {u"#X41;", 128, false, u"", 0, 0},
        {u"#X41;", 0, true, u"A", 5, 0},
        {u"#13;", 64, false, u"", 4, 1},
        {u"#127;", 64, false, u"", 5, 1},
        {u"#x80;", 64, false, u"", 5, 1},
        {u"#xFFFE;", 64, false, u"", 7, 1},
        {u"#xFDD0;", 64, false, u"", 7, 1},
        {u"#x378;", 64, false, u"", 6, 1}, // unassigned
        {u"#x110000;", 64, false, u"", 9, 1},
        {u"#x110000;", 0, true, u"\uFFFD", 9, 0},
        {u"#9;", 64, true, u"\t", 3, 0},
        {u"#10;", 64, true, u"\n", 4, 0},
        {u"#12;", 64, true, u"\f", 4, 0},
        {u"#xE9;", 64, true, u"\u00E9", 5, 0},
        {u"#x1F600;", 64, true, u"\U0001F600", 8, 0},
        {u"#0;", 0, false, u"", 0, 0},
        {u"#;", 0, false, u"", 0, 0},
        {u"#x;", 0, false, u"", 0, 0},
        {u"#1 ;", 0, false, u"", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text) + " flags " + std::to_string(c.flags));
        // Starting from "x" shows that the value is appended and that a failure leaves the store
        // as it was.
        StrStoreW s(u"x");
        // Neither this -1 nor the 0xF0 below occurs in a row, so the function has to write both
        // outputs even when it returns false.
        int consumed = -1;
        uint8_t error = 0xF0;
        EXPECT_EQ(appendDecodedCharacterReference(s, c.text, &consumed, c.flags, &error), c.result);
        EXPECT_EQ(u8(s), "x" + u8(c.appended));
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(error, c.error);
    }
    StrStoreW s;
    // Null text is refused, and both output pointers may be null. The two calls share s, so the
    // final "<" also proves that the refused one appended nothing.
    EXPECT_FALSE(appendDecodedCharacterReference(s, nullptr, nullptr, 0, nullptr));
    EXPECT_TRUE(appendDecodedCharacterReference(s, u"lt;", nullptr, 64, nullptr));
    EXPECT_EQ(u8(s), "<");
}

// Every name of the table decodes to its own replacement; a name cut short, lengthened or in
// another case does not decode unless the table has that spelling too.
TEST(CharacterReferences, EveryNamedReferenceDecodes)
{
    for (const NamedCharacterReference &row : namedCharacterReferenceTable) {
        const std::u16string name(row.name());
        SCOPED_TRACE(u8(name));
        StrStoreW s;
        int consumed = 0;
        EXPECT_TRUE(appendDecodedCharacterReference(s, (name + u";").c_str(), &consumed, 0, nullptr));
        EXPECT_EQ(u8(s), u8(row.replacement()));
        EXPECT_EQ(consumed, int(name.size()) + 1);
        // For "lt" these are "l", "ltx" and "ltZ"; a lookup that settled for a matching prefix
        // would fail here.
        for (const std::u16string &other : {name.substr(0, name.size() - 1), name + u"x", name + u"Z"}) {
            // A near miss that is itself a name is skipped; the table is searched plainly here.
            if (other.empty() ||
                std::any_of(std::begin(namedCharacterReferenceTable), std::end(namedCharacterReferenceTable),
                            [&](const NamedCharacterReference &r) { return other == r.name(); }))
                continue;
            StrStoreW none;
            EXPECT_FALSE(appendDecodedCharacterReference(none, (other + u";").c_str(), nullptr, 0, nullptr))
                << u8(other);
        }
    }
}

// Both suggested forms name the same code points, as 258 is 0x102, and a name that stands for two,
// such as "acE", gets two references in each form.
TEST(CharacterReferences, CharacterReferenceAdvice)
{
    struct Case {
        const char16_t *name;
        const char16_t *expected;
    } cases[] = {
        {u"Abreve", u"For better compatibility, consider using \"&#258;\" or \"&#x102;\" instead."},
        {u"acE", u"For better compatibility, consider using \"&#8766;&#819;\" or \"&#x223E;&#x333;\" instead."},
        {u"apos", u"For better compatibility, consider using \"&#39;\" or \"&#x27;\" instead."},
        {u"amp", u""},
        {u"ABREVE", u""}, // names are case-sensitive
        {u"", u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.name));
        // Old text in the store exposes a missing reset when there is no advice to give.
        StrStoreW s(u"previous text");
        EXPECT_EQ(u8(setCharacterReferenceAdvice(s, StrStoreW(c.name))), u8(c.expected));
    }
    // Output and name are the same object here, so the name must be used before the store is
    // overwritten.
    StrStoreW self(u"Abreve");
    EXPECT_EQ(u8(setCharacterReferenceAdvice(self, self)),
              "For better compatibility, consider using \"&#258;\" or \"&#x102;\" instead.");
}

} // namespace
} // namespace vtl
