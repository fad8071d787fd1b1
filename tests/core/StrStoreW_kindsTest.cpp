/*
 * Checks the yes-or-no questions asked about a text: its form, whitespace, letters, words, file
 * extension and Base64 syntax. The functions are driven by tables whose kind or flag numbers
 * select the rule, and the rows sit close to where the answer changes. The Base64 checks also
 * compare the complaint collected in an ErrorStoreW, which has no text as long as nothing was
 * wrong.
 */
#include "core/ErrorStoreW.h"
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl {
namespace {

using test::u8;

TEST(StrStoreWKinds, TextOfKind)
{
    // Kind 2 is true when the text consists of digits, and also when it is empty. Kinds 1, 3 and 4
    // work the other way round: they are true when the text does not have the plain form, so
    // "foo-bar2" gives false and "2foo" gives true. Kind 4 accepts words parted by whitespace, but
    // not at either end. Kinds 0 and 5 give false.
    struct Case {
        const char16_t *text;
        int kind;
        bool result;
    } cases[] = {
        {u"0123", 2, true},
        {u"", 2, true},
        {u"12a", 2, false},
        {u"\u0661\u0662", 2, true}, // digits of another script
        {u"foo-bar2", 1, false},
        {u"\u00E9t\u00E9", 1, true}, // a letter first, but only ASCII may follow
        {u"\u00E9t", 1, false},
        {u"2foo", 1, true},
        {u"foo_bar", 1, true},
        {u"foo bar", 1, true},
        {u"", 1, true},
        {u"foo bar", 3, false},
        {u"foo bar ", 3, false},
        {u"foo, bar", 3, true},
        {u"Times New Roman", 4, false},
        {u"Times  New", 4, false},
        {u"Times\tNew", 4, false},
        {u"Times ", 4, true},
        {u" Times", 4, true},
        {u"Times New 2", 4, true},
        {u"Times, Serif", 4, true},
        {u"sans-serif", 4, false},
        {u"", 4, true},
        {u"abc", 5, false},
        {u"abc", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(isTextOfKind(c.text, c.kind), c.result);
    }
}

TEST(StrStoreWKinds, WhitespaceTests)
{
    // The flags are bits that widen or narrow the set: 1 finds a space or line feed but no tab, 4
    // finds a space but no line feed, and 8 reaches \v and U+3000 but not the no-break space.
    struct Flags {
        const char16_t *text;
        uint32_t flags;
        bool result;
    } flags[] = {
        {u"ab\t", 3, true}, {u"ab\t", 1, false}, {u"\nab", 1, true},     {u"\n", 4, false},       {u"a b", 4, true},
        {u"\v", 8, true},   {u"\v", 3, false},   {u"a\u3000b", 8, true}, {u"a\u00A0b", 8, false}, {u"", 15, false},
    };
    for (const Flags &c : flags) {
        SCOPED_TRACE(u8(c.text) + " flags " + std::to_string(c.flags));
        EXPECT_EQ(StrStoreW(c.text).hasWhitespace(c.flags), c.result);
    }

    // Kinds are plain numbers, not bits. Kind 5 wants whitespace between other characters, so " ab
    // " fails; 1 looks at the start and 2 at the end. An unknown kind such as 6 gives false.
    struct Kind {
        const char16_t *text;
        int kind;
        bool result;
    } kinds[] = {
        {u"a b", 5, true},  {u" ab ", 5, false}, {u"ab", 5, false},  {u"   ", 5, false},  {u" a\tb ", 5, true},
        {u" ab", 1, true},  {u"ab ", 1, false},  {u"ab\f", 2, true}, {u"a\tb", 3, false}, {u"a b", 3, true},
        {u"a\rb", 4, true}, {u"a\vb", 4, false}, {u"a b", 6, false}, {u"", 4, false},
    };
    for (const Kind &c : kinds) {
        SCOPED_TRACE(u8(c.text) + " kind " + std::to_string(c.kind));
        EXPECT_EQ(StrStoreW(c.text).hasWhitespaceOfKind(c.kind), c.result);
    }

    EXPECT_TRUE(StrStoreW(u"a\fb").containsHtmlWhitespace());
    EXPECT_FALSE(StrStoreW(u"a\vb\u00A0").containsHtmlWhitespace());
}

TEST(StrStoreWKinds, LettersCaseWordsAndExtensions)
{
    EXPECT_TRUE(containsLetter(u"12\u00E93"));
    EXPECT_TRUE(containsLetter(u"\u4E2D"));
    EXPECT_FALSE(containsLetter(u"12-3 !"));
    EXPECT_FALSE(containsLetter(nullptr));

    EXPECT_TRUE(StrStoreW(u"abC").containsUppercaseAscii());
    EXPECT_FALSE(StrStoreW(u"ab\u00C9").containsUppercaseAscii());

    struct Printable {
        const char16_t *text;
        bool result;
    } printable[] = {{u" ~azAZ09", true}, {u"", true}, {u"a\tb", false}, {u"a\u007F", false}, {u"\u00E9", false}};
    for (const Printable &c : printable)
        EXPECT_EQ(StrStoreW(c.text).isPrintableAscii(), c.result) << u8(c.text);

    // A word is a run between whitespace. U+2003 separates words and U+00A0 does not, which makes
    // two words of the last row.
    struct Words {
        const char16_t *text;
        int count;
    } words[] = {{u"  one  two ", 2}, {u"one", 1}, {u"", 0}, {u" \t\v\r\n", 0}, {u"a\u2003b\u00A0c", 2}};
    for (const Words &c : words)
        EXPECT_EQ(countWords(c.text), c.count) << u8(c.text);
    EXPECT_EQ(countWords(nullptr), 0);

    // Only the part after the last dot counts, without regard to case: "a.jpg.txt" fails although
    // ".jpg" is in it, and "html" fails for want of a dot.
    struct Extension {
        const char16_t *text;
        bool result;
    } extensions[] = {
        {u"photo.JPEG", true}, {u"page.html", true}, {u"a/b.Pdf", true},    {u"x.exe", true},
        {u"html", false},      {u"a.xhtml", false},  {u"a.jpg.txt", false}, {u".htm", true},
    };
    for (const Extension &c : extensions)
        EXPECT_EQ(StrStoreW(c.text).hasLinkedFileExtension(), c.result) << u8(c.text);
    EXPECT_FALSE(StrStoreW(StrStoreW::Capacity{0}).hasLinkedFileExtension());
}

TEST(StrStoreWKinds, Base64Syntax)
{
    // The length is checked against 4 and whitespace counts towards it, so "QU JD" is 5. Flag 2
    // only changes the wording of the complaint. At most two '=' may stand at the end.
    struct Case {
        const char16_t *text;
        uint32_t flags;
        int result;
        const char16_t *complaint; // null: none
    } cases[] = {
        {u"QUJD", 0, 1, nullptr},
        {u"QQ==", 0, 1, nullptr},
        {u"QUI=", 0, 1, nullptr},
        {u"a+/9", 0, 1, nullptr},
        {u"", 0, 1, nullptr},
        {u"Q===", 0, 0, u"invalid base64 string"},
        {u"QU=D", 0, 0, u"invalid base64 string"},
        {u"QU-D", 0, 0, u"invalid base64 string"},
        {u"\u00C9UJD", 0, 0, u"invalid base64 string"},
        {u"QUJ", 0, 0, u"base64 string length is 3 but it must be a multiple of 4"},
        {u"QUJDR", 2, 0, u"base64 string length (excluding whitespace) is 5 but it must be a multiple of 4"},
        {u"QU JD", 0, 0, u"base64 string length is 5 but it must be a multiple of 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.text));
        ErrorStoreW status;
        EXPECT_EQ(StrStoreW(c.text).checkBase64Syntax(&status, c.flags), c.result);
        EXPECT_EQ(status.text() ? u8(*status.text()) : "<none>", c.complaint ? u8(c.complaint) : "<none>");
        EXPECT_EQ(StrStoreW(c.text).checkBase64Syntax(nullptr, c.flags), c.result);
    }

    // With flag 1 checkBase64 leaves whitespace out of the count: "QU J" has 3 units left. The
    // complaint mentions this only if there was whitespace to leave out.
    struct Spaced {
        const char16_t *text;
        uint32_t flags;
        int result;
        const char16_t *complaint;
    } spaced[] = {
        {u"QU JD", 1, 1, nullptr},
        {u"QU\nJD\t", 1, 1, nullptr},
        {u"QU J", 1, 0, u"base64 string length (excluding whitespace) is 3 but it must be a multiple of 4"},
        {u"QUJ", 1, 0, u"base64 string length is 3 but it must be a multiple of 4"},
        {u"QU JD", 0, 0, u"base64 string length is 5 but it must be a multiple of 4"},
    };
    for (const Spaced &c : spaced) {
        SCOPED_TRACE(u8(c.text));
        ErrorStoreW status;
        const StrStoreW text(c.text);
        EXPECT_EQ(text.checkBase64(&status, c.flags), c.result);
        EXPECT_EQ(status.text() ? u8(*status.text()) : "<none>", c.complaint ? u8(c.complaint) : "<none>");
        // The whitespace is skipped without changing the caller's string.
        EXPECT_EQ(u8(text), u8(c.text));
    }

    // Complaints join those already in the status.
    ErrorStoreW status;
    status.addError(ErrorStoreW::kTextOnlyCode, u"earlier");
    StrStoreW(u"Q").checkBase64Syntax(&status, 0);
    EXPECT_EQ(u8(*status.text()), "earlier; base64 string length is 1 but it must be a multiple of 4");

    // A string view stops before the terminator; looping over the literal itself would also test
    // the 0 unit and fail.
    for (char16_t c : std::u16string_view(u"AZaz09+/"))
        EXPECT_TRUE(isBase64Char(c)) << char(c);
    // '=' is padding and not a digit of the alphabet, so this test refuses it although complete
    // texts may end with it.
    for (char16_t c : std::u16string_view(u"=-_ \u00E9"))
        EXPECT_FALSE(isBase64Char(c)) << int(c);
}

} // namespace
} // namespace vtl
