/*
 * Checks the StrStoreW methods that trim, collapse or filter a string in place, together with the
 * whitespace and digit tests and the comparisons that ignore case. Table rows give a text and the
 * result expected after one operation on a fresh store. The operations differ in what they count
 * as whitespace, so rows with \v, U+00A0 or wide spaces pin down each set. The last test makes an
 * allocation fail and requires the old text to be still in place.
 */
#include "core/Memory.h"
#include "core/StrStoreW.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using vtl::StrStoreW;
using vtl::test::u8;

TEST(StrStoreWSpace, Trims)
{
    using Op = std::function<bool(StrStoreW &)>;
    // The trims without a result return a constant true here, so that they fit the same table as
    // the HTML trims, whose result is checked in earnest.
    const Op both = [](StrStoreW &s) {
        s.trimWhitespace(0);
        return true;
    };
    // An argument of 1 trims the left end only, 0 both ends.
    const Op left = [](StrStoreW &s) {
        s.trimWhitespace(1);
        return true;
    };
    const Op trim = [](StrStoreW &s) {
        s.trim();
        return true;
    };
    const Op right = [](StrStoreW &s) {
        s.trimRightWhitespace();
        return true;
    };
    const Op htmlBoth = [](StrStoreW &s) { return s.trimHtmlWhitespace(0); };
    const Op htmlLeft = [](StrStoreW &s) { return s.trimHtmlWhitespace(1); };
    const Op htmlRight = [](StrStoreW &s) { return s.trimRightHtmlWhitespace(); };
    const Op tabsBoth = [](StrStoreW &s) {
        s.trimSpacesAndTabs(0);
        return true;
    };
    const Op tabsLeft = [](StrStoreW &s) {
        s.trimSpacesAndTabs(1);
        return true;
    };
    struct Case {
        const char *name;
        // Refers to one of the function objects above, so these have to outlive the table.
        const Op &op;
        const char16_t *text, *expected;
        // For the HTML trims, tells whether anything was removed: "abc" gives false, " abc" gives
        // true.
        bool result;
    };
    // Three sets are in play. The plain trims take \v and the wide spaces U+3000 and U+2003 but
    // leave U+00A0. The HTML trims leave \v, so "\v a \v" stays whole although spaces lie behind
    // it. The third kind takes spaces and tabs alone: in "\t a\n \t" the right side stops at the
    // line feed and gives "a\n".
    const Case cases[] = {
        {"both", both, u"  a  ", u"a", true},
        {"left", left, u"  a  ", u"a  ", true},
        {"trim", trim, u"\v\ta b\r\n", u"a b", true},
        {"both", both, u"   ", u"", true},
        {"both", both, u"\u00a0a\u00a0", u"\u00a0a\u00a0", true},
        {"both", both, u"\u3000a\u2003", u"a", true},
        {"right", right, u" a \f\v", u" a", true},
        {"right", right, u" \t", u"", true},
        {"htmlBoth", htmlBoth, u"abc", u"abc", false},
        {"htmlBoth", htmlBoth, u" abc", u"abc", true},
        {"htmlBoth", htmlBoth, u"\v a \v", u"\v a \v", false},
        {"htmlBoth", htmlBoth, u"\f\r\n a\t", u"a", true},
        {"htmlBoth", htmlBoth, u" \t ", u"", true},
        {"htmlLeft", htmlLeft, u" a ", u"a ", true},
        {"htmlRight", htmlRight, u" a \n", u" a", true},
        {"htmlRight", htmlRight, u" a\v", u" a\v", false},
        {"tabsBoth", tabsBoth, u"\t a\n \t", u"a\n", true},
        {"tabsLeft", tabsLeft, u" \ta\t", u"a\t", true},
        {"tabsBoth", tabsBoth, u"\na", u"\na", true},
    };
    for (const Case &c : cases) {
        StrStoreW s(c.text);
        EXPECT_EQ(c.op(s), c.result) << c.name << " " << u8(c.text);
        EXPECT_EQ(u8(s), u8(c.expected)) << c.name << " " << u8(c.text);
    }

    // With no block there is nothing to remove, so the HTML trim has to report false and the text
    // must still read as empty.
    StrStoreW noBlock(StrStoreW::Capacity{0});
    noBlock.trim();
    EXPECT_FALSE(noBlock.trimHtmlWhitespace(0));
    EXPECT_EQ(u8(noBlock), "");
}

TEST(StrStoreWSpace, StripAndCollapseHtmlWhitespace)
{
    struct Case {
        const char16_t *text, *expected;
    };
    // The ends are stripped and a run inside becomes one space. A lone tab survives in "a\tb", yet
    // turns into a space in "a\nb  c\td", where there are other places to collapse. \v is not HTML
    // whitespace, so the space after a leading \v is not at the start and stays.
    const Case cases[] = {
        {u" a  b ", u"a b"},
        {u"a\tb", u"a\tb"},
        {u"a\t\tb \tc", u"a b c"},
        {u"a\nb  c\td", u"a b c d"},
        {u"\n\t ", u""},
        {u"\v a  b", u"\v a b"},
        {u"", u""},
    };
    for (const Case &c : cases) {
        StrStoreW s(c.text);
        // The comparison uses what the method returns, not s afterwards.
        EXPECT_EQ(u8(s.stripAndCollapseHtmlWhitespace()), u8(c.expected)) << u8(c.text);
    }
}

TEST(StrStoreWSpace, CollapseWhitespace)
{
    struct Case {
        const char16_t *text;
        StrStoreW::flags_t flags;
        const char16_t *expected;
    };
    // Bit 1 leaves quoted parts alone and bit 2 removes whitespace instead of leaving one space.
    // Nothing is trimmed, so with flags 0 the outer spaces of " a   b " remain. Inside single
    // quotes a double quote is an ordinary unit, and a quote that is never closed protects the
    // rest of the text, as in "c  d". Here \v does count as whitespace, U+00A0 does not.
    const Case cases[] = {
        {u" a   b ", 0, u" a b "},
        {u" a   b ", 2, u"ab"},
        {u"x  \"a  b\"  y", 1, u"x \"a  b\" y"},
        {u"x  \"a  b\"  y", 0, u"x \"a b\" y"},
        {u"x  'a  \"  b'  \"c  d", 1, u"x 'a  \"  b' \"c  d"},
        {u"x\"a  b\"\"c  d\"y", 3, u"x\"a  b\"\"c  d\"y"},
        {u"a\t\v\r\nb", 0, u"a b"},
        {u"a\u00a0\u00a0b", 0, u"a\u00a0\u00a0b"},
    };
    for (const Case &c : cases) {
        StrStoreW s(c.text);
        s.collapseWhitespace(c.flags);
        EXPECT_EQ(u8(s), u8(c.expected)) << u8(c.text) << " flags " << c.flags;
    }
}

TEST(StrStoreWSpace, EndsWithSpaceAndHtmlWhitespaceChar)
{
    // \v counts as a space here but not in the HTML test below.
    EXPECT_TRUE(StrStoreW(u"a\v").endsWithSpace());
    EXPECT_FALSE(StrStoreW(u"a\u00a0").endsWithSpace());
    EXPECT_FALSE(StrStoreW(u"").endsWithSpace());
    for (char16_t c : {u'\t', u'\n', u'\f', u'\r', u' '})
        EXPECT_TRUE(vtl::isHtmlWhitespaceChar(c)) << int(c);
    // The terminator is not whitespace, so a loop that skips while this test holds stops at the
    // end of the text.
    for (char16_t c : {u'\v', u'\u00a0', u'\u0085', u'a', u'\0'})
        EXPECT_FALSE(vtl::isHtmlWhitespaceChar(c)) << int(c);
}

TEST(StrStoreWSpace, Filters)
{
    using Op = std::function<void(StrStoreW &)>;
    struct Case {
        const char *name;
        Op op;
        const char16_t *text, *expected;
    };
    const Case cases[] = {
        {"keepLetters", [](StrStoreW &s) { EXPECT_TRUE(s.keepLetters()); }, u"a1\u00e9\u00d7 b-\u017f\u0180\u03b1",
         u"a\u00e9\u00d7b\u017f\u0180\u03b1"},
        {"keepLettersEx0", [](StrStoreW &s) { EXPECT_TRUE(s.keepLettersEx(0)); }, u"a1\u00e9\u00d7", u"a\u00e9"},
        {"keepLettersEx1", [](StrStoreW &s) { EXPECT_TRUE(s.keepLettersEx(1)); }, u"a1\u00e9\u00d7", u"a\u00e9\u00d7"},
        {"keepLettersAndDigits", [](StrStoreW &s) { EXPECT_TRUE(s.keepLettersAndDigits()); }, u"a1 \u00d7-\u0663_z",
         u"a1\u00d7\u0663z"},
        {"keepDigits", [](StrStoreW &s) { s.keepDigits(); }, u"12a3", u"123"},
        {"keepDigits", [](StrStoreW &s) { s.keepDigits(); }, u"1\u06632", u"1\u06632"},
        {"keepDigits", [](StrStoreW &s) { s.keepDigits(); }, u"1\u0663x2", u"12"},
        {"keepDigits", [](StrStoreW &s) { s.keepDigits(); }, u"abc", u""},
    };
    for (const Case &c : cases) {
        StrStoreW s(c.text);
        c.op(s);
        EXPECT_EQ(u8(s), u8(c.expected)) << c.name << " " << u8(c.text);
    }

    struct Digits {
        const char16_t *text;
        bool expected;
    };
    // An empty text passes, as no unit in it fails, but a null text does not. Digits of other
    // scripts count, the superscript two U+00B2 does not.
    for (const Digits &c : {Digits{u"", true}, Digits{u"12 ", false}, Digits{u"0123456789", true},
                            Digits{u"\u0661\u0662", true}, Digits{u"\u00b2", false}, Digits{nullptr, false}})
        EXPECT_EQ(vtl::isAllDigits(c.text), c.expected) << u8(c.text ? c.text : u"(null)");
}

TEST(StrStoreWSpace, EqualityIgnoringCase)
{
    const StrStoreW empty(u"");
    const StrStoreW noBlock(StrStoreW::Capacity{0});
    const StrStoreW text(u"Text-\u00e9");
    // The two methods part on null: equalsNoCase takes it as an empty text, matchesNoCase never
    // matches it.
    EXPECT_TRUE(empty.equalsNoCase(nullptr));
    EXPECT_FALSE(empty.matchesNoCase(nullptr));
    EXPECT_TRUE(noBlock.matchesNoCase(u""));

    struct Case {
        const char16_t *other;
        bool expected;
    };
    // Only the ASCII letters fold.
    for (const Case &c : {Case{u"TEXT-\u00e9", true}, Case{u"text-\u00e9", true}, Case{u"TEXT-\u00c9", false},
                          Case{u"Text", false}, Case{u"Text-\u00e9x", false}, Case{u"", false}}) {
        EXPECT_EQ(text.matchesNoCase(c.other), c.expected) << u8(c.other);
        EXPECT_EQ(text.equalsNoCase(c.other), c.expected) << u8(c.other);
        // A length of -1 means up to the terminator, the same as giving no length.
        EXPECT_EQ(text.equalsNoCase(c.other, -1), c.expected) << u8(c.other);
        EXPECT_EQ(text.equalsNoCase(StrStoreW(c.other)), c.expected) << u8(c.other);
    }
    EXPECT_TRUE(text.equalsNoCase(u"TEXT-\u00e9 and more", 6));
    EXPECT_FALSE(text.equalsNoCase(u"TEXT-\u00e9", 5));
    EXPECT_TRUE(empty.equalsNoCase(nullptr, 0));
    EXPECT_FALSE(text.equalsNoCase(nullptr, 6));
    EXPECT_TRUE(empty.equalsNoCase(noBlock));

    // An empty entry ends a list. In stopsEarly it comes second, so the "text" behind it is not
    // reached, and for the same reason an empty store is never found in a list.
    const char16_t *const list[] = {u"text", u"css", u""};
    const char16_t *const stopsEarly[] = {u"js", u"", u"text", u""};
    EXPECT_TRUE(StrStoreW(u"TEXT").isOneOfNoCase(list));
    EXPECT_TRUE(StrStoreW(u"Css").isInListNoCase(list));
    EXPECT_FALSE(StrStoreW(u"tex").isOneOfNoCase(list));
    EXPECT_FALSE(StrStoreW(u"text").isOneOfNoCase(stopsEarly));
    EXPECT_FALSE(empty.isOneOfNoCase(list));
    EXPECT_FALSE(noBlock.isOneOfNoCase(list));
    EXPECT_FALSE(StrStoreW(u"text").isOneOfNoCase(nullptr));
}

TEST(StrStoreWSpace, RebuildFailureLeavesTheStringUnchanged)
{
    struct Case {
        const char *name;
        std::function<void(StrStoreW &)> op;
    };
    const Case cases[] = {
        {"trimWhitespace", [](StrStoreW &s) { s.trimWhitespace(0); }},
        {"trimSpacesAndTabs", [](StrStoreW &s) { s.trimSpacesAndTabs(0); }},
        {"collapseWhitespace", [](StrStoreW &s) { s.collapseWhitespace(0); }},
        {"keepLetters", [](StrStoreW &s) { s.keepLetters(); }},
    };
    for (const Case &c : cases) {
        // The text offers work to each of the operations: outer spaces, a double space inside and
        // units that are not letters. Without such work an operation might not allocate, and then
        // nothing would fail.
        StrStoreW s(u"  a  b  ");
        try {
            // Declared inside the try block, after s is built, so that unwinding ends it before
            // the handler runs and s itself is not hit by the failure.
            vtl::mem::FailureScope fail(1);
            c.op(s);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const vtl::EOutOfMemoryError &e) {
            // The same message for each operation shows that the failing allocation is the one of
            // a new store, made before the old text is given up.
            EXPECT_EQ(u8(e.message()), "StrStoreW::StrStoreW(int, size_t)") << c.name;
        }
        // Also reached when no exception came, since ADD_FAILURE records the fault without leaving
        // the loop.
        EXPECT_EQ(u8(s), "  a  b  ") << c.name;
    }
}
