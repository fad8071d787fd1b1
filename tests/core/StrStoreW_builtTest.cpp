/*
 * Checks the members and helper functions that build short texts: formatted numbers, byte sizes,
 * hex digits, error descriptions, articles and plurals, and command-line style options. Most tests
 * walk a table of inputs and compare the result as UTF-8, which keeps failure output readable.
 * Strings often start out as "old", so a function that should replace its target but appends or
 * leaves it alone is noticed. The option tests cover reading, removing and setting values, and the
 * setting test is one sequence in which each call works on what the last one left.
 */
#include "core/Memory.h"
#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vtl {
namespace {

using test::u8;

TEST(BuiltTexts, FormatsDoublesInTheCLocale)
{
    struct Case {
        const char16_t *format;
        double value;
        const char *text;
    } const cases[] = {
        {u"%.2f", 3.14159, "3.14"},
        {u"Value: %6.1f%%", 2.26, "Value:    2.3%"},
        {u"%-6.1f|", 2.26, "2.3   |"},
        {u"%e", 1234.5, "1.234500e+03"},
        {u"%g", 0.5, "0.5"},
        {u"%s %g", 0.5, "%s 0.5"}, // only a floating-point directive takes the number
        {u"%g %g", 0.5, "0.5 %g"}, // and only once
        {u"no directive", 1.0, "no directive"},
        {u"%", 1.0, "%"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.format));
        StrStoreW s(u"old");
        EXPECT_EQ(u8(s.setDoubleFormatted(c.value, c.format)), c.text);
    }
}

TEST(BuiltTexts, WritesByteSizesAndHexDigits)
{
    struct Case {
        uint32_t bytes;
        // The unit changes at 1000 but the divisor is 1024, so 1000 bytes are 1000 / 1024 = 0.98
        // KB. 1023999 is just below 1000 * 1024 and still shown in KB, rounded up to 1000.00. The
        // largest 32-bit value rounds to 4.00 GB.
        const char *text;
    } const cases[] = {
        {0, "0 B"},           {999, "999 B"},          {1000, "0.98 KB"},        {1023999, "1000.00 KB"},
        {1048576, "1.00 MB"}, {1073741824, "1.00 GB"}, {4294967295u, "4.00 GB"},
    };
    for (const Case &c : cases) {
        StrStoreW s(u"old");
        EXPECT_EQ(u8(s.setByteSizeText(c.bytes)), c.text) << c.bytes;
    }

    // Four digits is a minimum: 255 is padded to 00FF, larger values keep their five digits, and
    // -1 is written as an unsigned 32-bit number. The function appends, hence the clear() between
    // calls.
    StrStoreW hex(u"U+");
    EXPECT_EQ(u8(hex.appendHex4(255)), "U+00FF");
    hex.clear();
    EXPECT_EQ(u8(hex.appendHex4(65536)), "10000");
    hex.clear();
    EXPECT_EQ(u8(hex.appendHex4(0xABCDE)), "ABCDE");
    hex.clear();
    EXPECT_EQ(u8(hex.appendHex4(-1)), "FFFFFFFF");
}

TEST(BuiltTexts, DescribesSystemErrors)
{
    // The expected words come from the C library, so the test does not depend on its wording or
    // language.
    const std::string noEntry = std::strerror(ENOENT);
    StrStoreW s(u"old");
    EXPECT_EQ(s.getErrorString(ENOENT), 0);
    EXPECT_EQ(u8(s), noEntry);
    // For a number the system does not know, the result is -1 and the string holds a message about
    // the failure instead of its old text.
    EXPECT_EQ(s.getErrorString(987654), -1);
    EXPECT_EQ(u8(s), "StrStoreW::getErrorString(): FormatMessage() failed");

    StrStoreW last;
    // errno is set right before the call because other library calls in between may change it. The
    // string is constructed first for the same reason.
    errno = ENOENT;
    last.appendLastErrorText();
    EXPECT_EQ(u8(last), "GetLastError() returned 2: \"" + noEntry + "\"");
    StrStoreW more(u"Could not read");
    errno = ENOENT;
    more.appendLastErrorText();
    // A string that already has text gets a semicolon and a space before the error; an empty one
    // does not.
    EXPECT_EQ(u8(more), "Could not read; GetLastError() returned 2: \"" + noEntry + "\"");
}

TEST(BuiltTexts, ChoosesArticlesAndPlurals)
{
    // The digits and the space before the first letter are skipped, so "1 apple" is judged by its
    // a. A text without letters, or null, gives "a".
    EXPECT_EQ(u8(getIndefiniteArticle(u"1 apple")), "an");
    EXPECT_EQ(u8(getIndefiniteArticle(u"1 pear")), "a");
    EXPECT_EQ(u8(getIndefiniteArticle(u"Umbrella")), "an");
    EXPECT_EQ(u8(getIndefiniteArticle(u"\u00C9lan")), "a"); // only the five plain vowels
    EXPECT_EQ(u8(getIndefiniteArticle(u"123")), "a");
    EXPECT_EQ(u8(getIndefiniteArticle(nullptr)), "a");

    // Only the count 1 gives the singular; 0 and negative counts take the plural. pluralizeY takes
    // the stem and adds y or ies itself, and null gives an empty text.
    EXPECT_EQ(u8(pluralize(u"error", 1)), "error");
    EXPECT_EQ(u8(pluralize(u"error", 0)), "errors");
    EXPECT_EQ(u8(pluralize(u"error", -1)), "errors");
    EXPECT_EQ(u8(pluralize(nullptr, 2)), "");
    EXPECT_EQ(u8(pluralizeY(u"entr", 2)), "entries");
    EXPECT_EQ(u8(pluralizeY(u"entr", 1)), "entry");
    EXPECT_EQ(u8(pluralizeY(nullptr, 1)), "");
    EXPECT_GE(pluralize(u"x", 2).capacity(), 32u);

    // The result needs a block, so a failed allocation leaves pluralize as an exception instead of
    // a shortened word.
    mem::FailureScope failing(1);
    try {
        pluralize(u"error", 2);
        FAIL() << "no exception";
    } catch (const EOutOfMemoryError &e) {
        EXPECT_EQ(u8(e.message()), "StrStoreW::StrStoreW()");
    }
}

TEST(BuiltTexts, ReadsOptionValues)
{
    const StrStoreW options(u"--char-encoding utf8 --wrap 0 --alt-text \"no text\" --last");
    struct Case {
        const char16_t *name;
        int result;
        const char *value;
    } const cases[] = {
        {u"--char-encoding", 1, "utf8"},
        {u"--WRAP", 1, "0"},
        {u"--alt-text", 1, "no text"},
        {u"--last", 1, ""},
        {u"--indent", 0, ""},
        {nullptr, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.name ? c.name : u"(null)"));
        StrStoreW value(u"old");
        EXPECT_EQ(options.getValueAfterNoCase(value, c.name), c.result);
        EXPECT_EQ(u8(value), c.value);
    }
    StrStoreW value;
    // A quoted value without its closing quote runs to the end of the text.
    EXPECT_EQ(StrStoreW(u"-q \"open").getValueAfterNoCase(value, u"-q"), 1);
    EXPECT_EQ(u8(value), "open");
    EXPECT_EQ(StrStoreW().getValueAfterNoCase(value, u"-q"), 0);
}

TEST(BuiltTexts, RemovesAndSetsOptions)
{
    struct Case {
        const char16_t *options;
        const char16_t *name;
        uint32_t flags;
        int result;
        const char *after;
    } const cases[] = {
        {u"a -x --wrap 72 -y", u"--wrap", 0, 2, "a -x -y"},
        {u"--wrap 72", u"--wrap", 1, 2, "72"},
        {u"--indent-spaces 2", u"--indent", 0, 2, ""},
        {u"-a --alt-text \"two words\" -b", u"--alt-text", 0, 2, "-a -b"},
        {u"-a \"--alt-text\" x -b", u"--alt-text", 0, 2, "-a -b"},
        {u"-a --wrap 72", u"--WRAP", 0, 2, "-a "},
        {u"-a -b", u"--wrap", 0, 1, "-a -b"},
        {u"", u"--wrap", 0, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(c.options) + " - " + u8(c.name));
        StrStoreW s(c.options);
        EXPECT_EQ(s.removeOption(c.name, c.flags), c.result);
        EXPECT_EQ(u8(s), c.after);
    }

    StrStoreW s;
    // An option is written only while its value, the second argument, differs from the default,
    // the third. Writing gives 3. When both are equal the option is taken out, with result 2 for
    // off and 1 for on.
    EXPECT_EQ(s.setOnOffOption(u"--quiet", true, false), 3);
    EXPECT_EQ(u8(s), "--quiet 1");
    EXPECT_EQ(s.setOnOffOption(u"--wrap", false, true), 3);
    EXPECT_EQ(u8(s), "--quiet 1 --wrap 0");
    EXPECT_EQ(s.setOnOffOption(u"--quiet", false, false), 2);
    EXPECT_EQ(u8(s), "--wrap 0");
    EXPECT_EQ(s.setOnOffOption(u"--wrap", true, true), 1);
    EXPECT_EQ(u8(s), "");
}

} // namespace
} // namespace vtl
