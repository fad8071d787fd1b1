/*
 * Checks the lookups by character reference name, the ranges of assigned code points, the small
 * tables for low code points and the replacement of invalid characters. For the large tables the
 * tests pin size and outer rows, and send each reference row back through its own lookup, so a
 * lost or misplaced row shows up. The low code point tables are writable globals that must be
 * filled without a call from the tests. One test overwrites them and has to rebuild them before
 * anything else reads them.
 */
#include "platform/text/CharTables.h"

#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace vtl {
namespace {

using test::u8;

// A std::u16string cannot be built from a null pointer. The marker keeps "not found" apart from a
// found empty text and lets both sides be compared by content.
std::u16string orEmpty(const char16_t *text)
{
    return text ? std::u16string(text) : u"<null>";
}

TEST(NamedCharacterReferences, LookUpByExactName)
{
    struct Case {
        const char16_t *name;
        const char16_t *expected; // null: not found
    } cases[] = {
        {u"amp", u"&"},          {u"AMP", u"&"},
        {u"copy", u"\u00A9"},    {u"nGt", u"\u226B\u20D2"}, // two characters
        {u"Afr", u"\U0001D504"},                            // one character outside the BMP
        {u"NewLine", u"\n"},     {u"AElig", u"\u00C6"},     // first in order
        {u"zwnj", u"\u200C"},                               // last in order
        {u"Amp", nullptr},       {u"amp;", nullptr},        // names are looked up without the ';'
        {u"am", nullptr},        {u"zzzz", nullptr},
        {u"", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.name));
        EXPECT_EQ(orEmpty(findNamedCharacterReference(c.name)), orEmpty(c.expected));
    }
    EXPECT_EQ(findNamedCharacterReference(static_cast<const char16_t *>(nullptr)), nullptr);
    // A name is its whole view: a 0 unit inside it is no end.
    EXPECT_EQ(findNamedCharacterReference(std::u16string_view(u"amp\0x", 5)), nullptr);
    // The view's length decides, so a trailing 0 unit makes this a four-unit name that differs
    // from "amp". In the next check the view stops before the 'x', and the lookup must not read
    // beyond it.
    EXPECT_EQ(findNamedCharacterReference(std::u16string_view(u"amp\0", 4)), nullptr);
    EXPECT_EQ(orEmpty(findNamedCharacterReference(std::u16string_view(u"ampx", 3))), u"&");
}

TEST(NamedCharacterReferences, TableIsCompleteAndEveryRowIsFound)
{
    // A wrong size ends the test here, before the last row is read by its fixed index.
    ASSERT_EQ(std::size(namedCharacterReferenceTable), 2125u);
    EXPECT_EQ(std::u16string_view(namedCharacterReferenceTable[0].name()), u"AElig");
    EXPECT_EQ(std::u16string_view(namedCharacterReferenceTable[2124].name()), u"zwnj");
    for (const NamedCharacterReference &row : namedCharacterReferenceTable) {
        SCOPED_TRACE(u8(row.name()));
        // Two units can be one character outside the BMP, such as U+1D504 for "Afr", or two
        // characters, such as U+226B U+20D2 for "nGt".
        size_t units = std::u16string_view(row.replacement()).size();
        EXPECT_TRUE(units == 1 || units == 2);
        // This compares addresses, not text, so a copy with equal contents would not pass.
        EXPECT_EQ(findNamedCharacterReference(row.name()), row.replacement());
    }
}

// A name is listed only if its replacement is the whole text: U+226B gives three names but not
// "nGt", whose replacement merely begins with it, and "&&" gives none. Names come in table order,
// upper case before lower case.
TEST(NamedCharacterReferences, ListNamesForText)
{
    struct Case {
        const char16_t *text;
        int count;
        const char16_t *list;
    } cases[] = {
        {u"&", 2, u"\"&AMP;\", \"&amp;\""},
        {u"\u0102", 1, u"\"&Abreve;\""},
        {u"\u2260", 2, u"\"&NotEqual;\", \"&ne;\""},
        {u"\u226B\u20D2", 1, u"\"&nGt;\""},
        {u"\u226B", 3, u"\"&Gt;\", \"&NestedGreaterGreater;\", \"&gg;\""},
        {u"x", 0, u""},
        {u"&&", 0, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        // The old contents show that the list replaces what the store held, also when no name is
        // found.
        StrStoreW out(u"old");
        EXPECT_EQ(listEntityNamesForText(out, c.text), c.count);
        EXPECT_EQ(u8(out), u8(c.list));
    }
    StrStoreW out(u"old");
    EXPECT_EQ(listEntityNamesForText(out, nullptr), 0);
    EXPECT_TRUE(out.isEmpty());
}

// Advice is text with at least five hex digits for each code point, so U+0102 reads "U+00102". Two
// code points are separated by one space. Names that HTML 4 already has, such as "copy", give null
// just as unknown names do.
TEST(CharacterReferenceAdvice, NamesOutsideHtml4)
{
    struct Case {
        const char16_t *name;
        const char16_t *expected;
    } cases[] = {
        {u"Abreve", u"U+00102"}, {u"acE", u"U+0223E U+00333"},
        {u"apos", u"U+00027"},   {u"AMP", u"U+00026"}, // HTML 4.01 has only the lower-case form
        {u"zscr", u"U+1D4CF"},   {u"amp", nullptr},
        {u"copy", nullptr},      {u"nosuch", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.name));
        EXPECT_EQ(orEmpty(findCharacterReferenceAdvice(c.name)), orEmpty(c.expected));
    }
    EXPECT_EQ(findCharacterReferenceAdvice(static_cast<const char16_t *>(nullptr)), nullptr);

    ASSERT_EQ(std::size(characterReferenceAdviceTable), 1873u);
    int pairs = 0;
    for (const CharacterReferenceAdvice &row : characterReferenceAdviceTable) {
        SCOPED_TRACE(u8(row.name()));
        EXPECT_NE(findNamedCharacterReference(row.name()), nullptr);
        EXPECT_EQ(findCharacterReferenceAdvice(row.name()), row.codePoints());
        // A space occurs only between two code points, so adding the bool counts the rows that
        // stand for a pair.
        pairs += std::u16string_view(row.codePoints()).find(u' ') != std::u16string_view::npos;
    }
    EXPECT_EQ(pairs, 93);
}

TEST(CharacterRanges, TableShape)
{
    ASSERT_EQ(std::size(characterRangeTable), 639u);
    // Both ends of a range belong to it: 0x0B is left out because one range ends at 0x0A and the
    // next starts at 0x0C.
    const CodePointRange first[] = {{0x09, 0x0A}, {0x0C, 0x0D}, {0x20, 0x7E}, {0xA0, 0x377}, {0x37A, 0x37F}};
    for (size_t i = 0; i < std::size(first); ++i) {
        EXPECT_EQ(characterRangeTable[i].first, first[i].first) << i;
        EXPECT_EQ(characterRangeTable[i].last, first[i].last) << i;
    }
    EXPECT_EQ(characterRangeTable[638].first, 0xE0100u);
    EXPECT_EQ(characterRangeTable[638].last, 0xE01EFu);
}

TEST(CharacterRanges, AssignedCodePoints)
{
    // Many cases sit on both sides of a range's edge, as 0x377 and 0x378 do. Surrogates and the
    // private use area from 0xE000 to 0xF8FF count as assigned here, while 0xF0000 does not.
    // Values above 0x10FFFF must simply give false.
    struct Case {
        uint32_t codePoint;
        bool assigned;
    } cases[] = {
        {0x09, true},    {0x0A, true},        {0x0B, false},    {0x0D, true},     {0x1F, false},     {0x20, true},
        {0x7E, true},    {0x7F, false},       {0x9F, false},    {0xA0, true},     {0x377, true},     {0x378, false},
        {0x860, false},  {0x20BE, true},      {0x20BF, false},  {0xD800, true},   {0xDFFF, true},    {0xE000, true},
        {0xF8FF, true},  {0xFDD0, false},     {0xFFFD, true},   {0xFFFE, false},  {0x1F600, true},   {0x1F6F7, false},
        {0xE0100, true}, {0xE01EF, true},     {0xE01F0, false}, {0xF0000, false}, {0x10FFFD, false}, {0x110000, false},
        {0, false},      {0xFFFFFFFF, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isAssignedCodePoint(c.codePoint), c.assigned) << std::hex << c.codePoint;
}

void expectTablesMatchRanges()
{
    for (uint32_t cp = 0; cp < 2048; ++cp)
        ASSERT_EQ(assignedCharacterTable[cp] == 1, isAssignedCodePoint(cp)) << std::hex << cp;
    for (uint32_t cp = 0; cp < 160; ++cp) {
        // In this table 1 marks a character that is not allowed. Carriage return (13) is marked
        // although the ranges hold it as assigned, so this table cannot be derived from them.
        bool allowed = cp == 9 || cp == 10 || cp == 12 || (cp >= 32 && cp <= 126);
        ASSERT_EQ(controlCharacterTable[cp], allowed ? 0 : 1) << cp;
    }
}

// No init call comes first, because loading the program alone must have filled the tables.
TEST(CharacterTables, FilledWhenLoaded)
{
    expectTablesMatchRanges();
}

TEST(CharacterTables, InitRebuildsThem)
{
    // Neither table passes its check while filled with 7, so the match below can only come from
    // the rebuild.
    std::memset(assignedCharacterTable, 7, sizeof assignedCharacterTable);
    std::memset(controlCharacterTable, 7, sizeof controlCharacterTable);
    initCharacterTables();
    expectTablesMatchRanges();
}

TEST(CharacterTables, Noncharacters)
{
    for (uint32_t cp : {0xFDD0u, 0xFDEFu, 0xFFFEu, 0xFFFFu, 0x1FFFEu, 0x1FFFFu, 0x10FFFEu, 0x10FFFFu})
        EXPECT_TRUE(isUnicodeNoncharacter(cp)) << std::hex << cp;
    // 0x11FFFE ends in FFFE like the last two code points of a plane, but lies above 0x10FFFF and
    // so is no noncharacter.
    for (uint32_t cp : {0u, 0xFDCFu, 0xFDF0u, 0xFFFDu, 0x1FFFDu, 0x10FFFDu, 0x11FFFEu})
        EXPECT_FALSE(isUnicodeNoncharacter(cp)) << std::hex << cp;
}

TEST(CharacterTables, ReplaceInvalidCharacters)
{
    // Each bad code unit becomes one '?', so the length stays the same. In the first case U+0001,
    // U+FFFE and the lone 0xDC00 are replaced, which makes 3, and the valid pair after them is
    // kept. In the last case the first high surrogate is replaced, yet the second must still be
    // joined with the low one that follows.
    struct Case {
        std::u16string text;
        std::u16string expected;
        int replaced;
    } cases[] = {
        {u"\u0001\uFFFE\xDC00\xD83D\xDE00", u"??\?\xD83D\xDE00", 3},
        {u"a\tb\r\n\u00E9\u20AC\uE000\uFFFD", u"a\tb\r\n\u00E9\u20AC\uE000\uFFFD", 0},
        {u"\u000B\u007F\u0085\u0378\u20BF\uFDD0\uFDEF\uFFFF", u"????????", 8},
        {u"x\xD83D", u"x?", 1},        // high surrogate at the end
        {u"\xD83Dy\xDE00", u"?y?", 2}, // separated halves
        {u"\xDE00\xD83D", u"??", 2},   // halves in the wrong order
        {u"\xD83D\xD83D\xDE00", u"?\xD83D\xDE00", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.expected));
        StrStoreW text(c.text);
        // The text is changed in place. The count starts at -1 so that a result of 0 has to be
        // written by the call.
        int count = -1;
        replaceInvalidCharacters(text, count);
        EXPECT_EQ(text.toU16(), c.expected);
        EXPECT_EQ(count, c.replaced);
    }
    StrStoreW empty;
    int count = -1;
    replaceInvalidCharacters(empty, count);
    EXPECT_EQ(count, 0);
}

} // namespace
} // namespace vtl
