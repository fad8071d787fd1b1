// Text forms, number conversions, division, remainder and same-type equality of values.
#include "core/ErrorStoreW.h"
#include "language/ValueTestUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <map>

using namespace vtl;
using vtl::test::arrayOf;
using vtl::test::dbl;
using vtl::test::fillSet;
using vtl::test::integer;
using vtl::test::render;
using vtl::test::str;
using vtl::test::u8;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Its negation, 2147483648, does not fit in 32 bits, which is what the division and remainder by
// -1 are about.
constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();

// Values of every kind that has no text of its own, by name.
VariableStore make(const std::string &kind)
{
    // Stays undefined for "undefined" and for a name that matches no branch, so a misspelt kind
    // gives no error here.
    VariableStore v;
    if (kind == "node")
        v.setNode(nullptr);
    else if (kind == "array")
        v = arrayOf({str(u"a")});
    else if (kind == "set")
        fillSet(v, VariableStore::kSetCase, {u"a"});
    else if (kind == "location")
        v.asLocation();
    else if (kind == "program")
        v.makeProgram();
    return v;
}

// The names must match the branches of make, and each needs an entry in the debug map below, whose
// at() throws for a missing one.
const char *const kTextlessKinds[] = {"undefined", "node", "array", "set", "location", "program"};

} // namespace

TEST(VariableStoreConvertTest, TextForms)
{
    struct Case {
        VariableStore value;
        std::string text;
        std::string debug;
    };
    // Doubles are written with six decimals, and with two in the debug form, rounded: -0.126
    // becomes "-0.13". Large ones are written out in full without an exponent. Debug text puts
    // strings in single quotes.
    Case cases[] = {
        {integer(7), "7", "7"},
        {integer(-12), "-12", "-12"},
        {dbl(2.5), "2.500000", "2.50"},
        {dbl(-0.126), "-0.126000", "-0.13"},
        {dbl(1e20), "100000000000000000000.000000", "100000000000000000000.00"},
        {str(u"abc"), "abc", "'abc'"},
    };
    for (Case &c : cases) {
        // Remembered because getText must give the text without turning the number into a string.
        const uint8_t type = c.value.type();
        StrStoreW debug;
        c.value.appendDebugText(debug);
        EXPECT_EQ(u8(c.value.getText()), c.text);
        EXPECT_EQ(c.value.type(), type);
        EXPECT_EQ(u8(debug), c.debug);
        if (type != VariableStore::kString) {
            ASSERT_NE(c.value.getNumberText(), nullptr);
            EXPECT_EQ(u8(*c.value.getNumberText()), c.text);
        }
    }
    // A string has no number text, even when it reads like a number.
    EXPECT_EQ(str(u"7").getNumberText(), nullptr);
}

TEST(VariableStoreConvertTest, ValuesWithoutTextGiveAnEmptyText)
{
    // A set and a program have no debug name of their own and are shown as undefined.
    const std::map<std::string, std::string> debug = {{"undefined", "(undefined)"}, {"node", "(nodeptr)"},
                                                      {"array", "(array)"},         {"set", "(undefined)"},
                                                      {"location", "(location)"},   {"program", "(undefined)"}};
    for (const char *kind : kTextlessKinds) {
        VariableStore v = make(kind);
        // Leaves an old text in the slot of a value that is not a string. getText must go by the
        // type and give an empty text instead of this one.
        v.slot() = u"stale";
        const uint8_t type = v.type();
        EXPECT_EQ(u8(v.getText()), "") << kind;
        EXPECT_EQ(v.type(), type) << kind;
        EXPECT_EQ(v.getNumberText(), nullptr) << kind;
        StrStoreW out;
        v.appendDebugText(out);
        EXPECT_EQ(u8(out), debug.at(kind)) << kind;

        // A fresh value, since convertToString changes the type for good.
        VariableStore s = make(kind);
        EXPECT_EQ(u8(s.convertToString(0)), "") << kind;
        EXPECT_EQ(s.type(), VariableStore::kString) << kind;
    }
}

TEST(VariableStoreConvertTest, ConvertAndResetToString)
{
    VariableStore i = integer(-3);
    // The argument is room to reserve, not a length: the text is still "-3", but the capacity is
    // at least 40.
    EXPECT_EQ(u8(i.convertToString(40)), "-3");
    EXPECT_EQ(render(i), "\"-3\"");
    EXPECT_GE(i.stringSlot()->capacity(), 40u);

    VariableStore d = dbl(2.5);
    d.convertToString(0);
    EXPECT_EQ(render(d), "\"2.500000\"");

    VariableStore s = str(u"keep");
    s.convertToString(0);
    EXPECT_EQ(render(s), "\"keep\"");

    // Unlike convertToString, resetToString discards the content: arrays and strings alike end up
    // as an empty string.
    VariableStore a = arrayOf({integer(1)});
    EXPECT_EQ(u8(a.resetToString()), "");
    EXPECT_EQ(render(a), "\"\"");
    s.resetToString();
    EXPECT_EQ(render(s), "\"\"");
}

TEST(VariableStoreConvertTest, ConvertToNumbers)
{
    struct Case {
        VariableStore value;
        int32_t asInt;
        double asDouble;
    };
    // A string by type that never had a text set. It has to convert like an empty one.
    VariableStore noSlot;
    noSlot.setType(VariableStore::kString);
    // Text is read after leading white space and up to the first unit that does not fit. "+2.5e3x"
    // therefore gives 2 as an integer, stopping at the point, but 2500 as a double. "0x10" is 0 as
    // an integer and 16 as a double, where hexadecimal is understood. Doubles are cut toward zero,
    // and numbers too large for 32 bits end at the nearest limit.
    Case cases[] = {
        {str(u"12abc"), 12, 12.0},
        {str(u"abc"), 0, 0.0},
        {str(u" 3"), 3, 3.0},
        {str(u""), 0, 0.0},
        {noSlot, 0, 0.0},
        {str(u"-7.5"), -7, -7.5},
        {str(u"\t+2.5e3x"), 2, 2500.0},
        {str(u"99999999999"), 2147483647, 99999999999.0},
        {str(u"-99999999999"), kIntMin, -99999999999.0},
        {str(u"0x10"), 0, 16.0},
        {dbl(2.9), 2, 2.9},
        {dbl(-2.9), -2, -2.9},
        {dbl(1e20), 2147483647, 1e20},
        {integer(5), 5, 5.0},
        {vtl::test::undefinedValue(), 0, 0.0},
        {arrayOf({integer(4)}), 0, 0.0},
    };
    for (Case &c : cases) {
        // Two copies, because each conversion overwrites the value it works on.
        VariableStore i = c.value;
        VariableStore d = c.value;
        i.convertToInt();
        d.convertToDouble();
        EXPECT_EQ(i.type(), VariableStore::kInteger);
        EXPECT_EQ(i.intValue(), c.asInt) << render(c.value);
        EXPECT_EQ(d.type(), VariableStore::kDouble);
        EXPECT_DOUBLE_EQ(d.doubleValue(), c.asDouble) << render(c.value);
    }
    // NaN has no nearest integer, so it is defined to give 0.
    VariableStore nan = dbl(kNaN);
    nan.convertToInt();
    EXPECT_EQ(nan.intValue(), 0);
}

TEST(VariableStoreConvertTest, Divide)
{
    struct Case {
        VariableStore target;
        VariableStore divisor;
        std::string result; // the value afterwards, or the error code
    };
    // Integers divide as integers, cut toward zero, so -7 / 2 is -3; a double on either side makes
    // the result a double. A string target follows the divisor: "10" by 4 is 2, by 4.0 it is 2.5.
    // The smallest integer by -1 gives itself, as the true result does not fit. A zero divisor has
    // one code for integer division and another once a double takes part.
    Case cases[] = {
        {integer(7), integer(2), "3"},
        {integer(-7), integer(2), "-3"},
        {dbl(7.0), integer(2), "3.5d"},
        {integer(7), dbl(2.0), "3.5d"},
        {str(u"10"), integer(4), "2"},
        {str(u"10"), str(u"4"), "2"},
        {str(u"10"), dbl(4.0), "2.5d"},
        {str(u"x"), dbl(4.0), "0d"},
        {vtl::test::undefinedValue(), integer(2), "0"},
        {arrayOf({integer(8)}), integer(2), "0"},
        {arrayOf({integer(8)}), dbl(2.0), "0d"},
        {integer(kIntMin), integer(-1), std::to_string(kIntMin)},
        {integer(7), dbl(kNaN), "nand"},
        {integer(7), integer(0), "2012051803"},
        {integer(7), str(u""), "2012051803"},
        {integer(7), str(u"zero"), "2012051803"},
        {integer(7), vtl::test::undefinedValue(), "2012051803"},
        {integer(7), arrayOf({integer(1)}), "2012051803"},
        {integer(7), dbl(0.0), "2013020400"},
        {dbl(7.0), integer(0), "2013020400"},
        {dbl(7.0), dbl(-0.0), "2013020400"},
        {dbl(7.0), str(u"2"), "2013020400"},
        {dbl(7.0), vtl::test::undefinedValue(), "2013020400"},
    };
    for (Case &c : cases) {
        // Taken first, since divide writes the result into the target and the failure branch has
        // to compare with the old value.
        const std::string before = render(c.target);
        ErrorStoreW error;
        const bool ok = c.target.divide(c.divisor, &error);
        if (ok) {
            EXPECT_EQ(render(c.target), c.result) << before << " / " << render(c.divisor);
            EXPECT_FALSE(error.hasError());
        } else {
            // Both codes come with the same message, and the target keeps its value when the
            // division is refused.
            EXPECT_EQ(std::to_string(error.code()), c.result) << before << " / " << render(c.divisor);
            EXPECT_EQ(u8(*error.text()), "division by 0 (zero)");
            EXPECT_EQ(render(c.target), before);
        }
    }
    VariableStore v = integer(1);
    // The error object is optional: without it the failure shows only in the return value.
    EXPECT_FALSE(v.divide(integer(0), nullptr));
    EXPECT_EQ(render(v), "1");
}

TEST(VariableStoreConvertTest, Modulo)
{
    struct Case {
        VariableStore target;
        VariableStore divisor;
        std::string result;
    };
    // Both sides are turned into integers first, so 7.9 % 2 is 7 % 2, and a divisor of 0.5 becomes
    // 0 and is refused. The sign follows the target: 7 % -3 is 1 and -7 % 3 is -1. The smallest
    // integer by -1 must give 0 and needs care, as C++ leaves that expression undefined.
    Case cases[] = {
        {integer(7), integer(-3), "1"},
        {integer(-7), integer(3), "-1"},
        {dbl(7.9), integer(2), "1"},
        {integer(7), dbl(2.9), "1"},
        {str(u"17"), str(u"5"), "2"},
        {vtl::test::undefinedValue(), integer(5), "0"},
        {arrayOf({integer(9)}), integer(5), "0"},
        {integer(kIntMin), integer(-1), "0"},
        {integer(7), integer(0), "2018062101"},
        {integer(7), dbl(0.5), "2018062101"},
        {integer(7), str(u""), "2018062101"},
        {integer(7), str(u"0"), "2018062101"},
        {integer(7), vtl::test::undefinedValue(), "2018062101"},
    };
    for (Case &c : cases) {
        const std::string before = render(c.target);
        ErrorStoreW error;
        if (c.target.modulo(c.divisor, &error)) {
            EXPECT_EQ(render(c.target), c.result) << before << " % " << render(c.divisor);
        } else {
            // One code covers every zero divisor here, whatever its type, and the target is left
            // unchanged.
            EXPECT_EQ(std::to_string(error.code()), c.result) << before << " % " << render(c.divisor);
            EXPECT_EQ(u8(*error.text()), "modulo by 0 (zero) is undefined");
            EXPECT_EQ(render(c.target), before);
        }
    }
}

TEST(VariableStoreConvertTest, EqualsSameType)
{
    VariableStore noSlot;
    noSlot.setType(VariableStore::kString);
    VariableStore loc1, loc2, loc3;
    for (VariableStore *l : {&loc1, &loc2, &loc3}) {
        l->asLocation()->lineNum = 3;
        l->asLocation()->charNum = 4;
    }
    // Line and character are the same in all three, so only the length sets this one apart.
    loc3.asLocation()->charLength = 2;
    VariableStore program;
    program.makeProgram();
    VariableStore sharedProgram = program;
    VariableStore a = arrayOf({integer(1)});

    struct Case {
        // References, not copies, so that a row can compare an object with itself. The values must
        // therefore be declared before the table and outlive it.
        const VariableStore &left;
        const VariableStore &right;
        bool equal;
    };
    const VariableStore undefined1, undefined2;
    const VariableStore abc = str(u"abc"), abc2 = str(u"abc"), abcd = str(u"abcd"), ABC = str(u"ABC");
    const VariableStore empty = str(u"");
    const VariableStore three = integer(3), three2 = integer(3), four = integer(4);
    const VariableStore half = dbl(0.5), half2 = dbl(0.5), nan = dbl(kNaN);
    const VariableStore a2 = arrayOf({integer(1)});
    VariableStore set1, set2;
    fillSet(set1, VariableStore::kSetCase, {u"x"});
    fillSet(set2, VariableStore::kSetCase, {u"x"});
    // Strings compare with case, and one without a slot equals the empty text. NaN is unequal even
    // to itself. Arrays, sets and programs are never equal here, not even an array compared with
    // itself.
    const Case cases[] = {
        {undefined1, undefined2, true},
        {abc, abc2, true},
        {abc, abcd, false},
        {abc, ABC, false},
        {noSlot, empty, true},
        {three, three2, true},
        {three, four, false},
        {half, half2, true},
        {nan, nan, false},
        {loc1, loc2, true},
        {loc1, loc3, false},
        {a, a2, false},
        {a, a, false},
        {set1, set2, false},
        {program, sharedProgram, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.left.equalsSameType(c.right), c.equal) << render(c.left) << " === " << render(c.right);
}

// Number texts are the same whatever locale the host process runs under. The test compiles a
// locale with a decimal comma into a private folder.
TEST(VariableStoreConvertTest, NumberTextsIgnoreTheProcessLocale)
{
    vtl::test::TempDir dir;
    const std::string target = dir.file("de_DE.UTF-8");
    // The output name contains a slash, so localedef writes the locale to that path instead of the
    // system's archive.
    const char *argv[] = {"localedef", "-i", "de_DE", "-f", "UTF-8", target.c_str(), nullptr};
    pid_t pid;
    // Stays -1 when the program cannot be started, which then counts as a failure like a non-zero
    // exit.
    int status = -1;
    if (posix_spawnp(&pid, "localedef", nullptr, nullptr, const_cast<char **>(argv), environ) == 0)
        waitpid(pid, &status, 0);
    const char *previous = std::setlocale(LC_ALL, nullptr);
    // Copied into a string, because a later setlocale may overwrite the text the pointer refers
    // to.
    const std::string saved = previous ? previous : "C";
    // LOCPATH tells the C library where to look for locales, so it has to be set before setlocale.
    // It can be removed right after, as the locale is loaded by then.
    setenv("LOCPATH", dir.path().c_str(), 1);
    const bool switched = status == 0 && std::setlocale(LC_ALL, "de_DE.UTF-8");
    unsetenv("LOCPATH");
    // Skipping here leaves nothing to undo, since a setlocale that fails or is not called does not
    // change the locale.
    if (!switched)
        GTEST_SKIP() << "localedef could not make a locale with a decimal comma";

    // From here to the restore everything runs with a decimal comma. Code that followed the locale
    // would write "2,500000" and read "1.25" as 1.
    VariableStore d = dbl(2.5);
    VariableStore s = str(u"1.25");
    s.convertToDouble();
    StrStoreW json;
    dbl(0.5).toJSON(json, false);
    VariableStore read;
    JsonCursor cursor;
    cursor.cursor = u"1.5";
    read.fromJSON(cursor, 0);
    // The text is made now, while the comma locale is still active; asking for it after the
    // restore would prove nothing.
    const std::string text = u8(d.getText());
    // Restored before the checks, so that the tests that follow do not run under the comma locale.
    std::setlocale(LC_ALL, saved.c_str());

    EXPECT_EQ(text, "2.500000");
    EXPECT_EQ(s.doubleValue(), 1.25);
    EXPECT_EQ(u8(json), "0.5");
    EXPECT_EQ(render(read), "1.5d");
}
