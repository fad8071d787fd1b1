/*
 * Tests the value type on its own, without running programs: its text form, integer addition,
 * arrays, sets, string setters and operators. The operators write their result into the left
 * operand, so a test prepares a left value, applies the operation and inspects that same object.
 * render() shows the type along with the content, such as 1.5d for a double or quotes around a
 * string, while textForm() shows what appendVariableStore() writes. Many cases pin down what
 * happens to operands of an unexpected type, which may be converted, replaced, left alone or
 * refused.
 */
#include "ValueTestUtil.h"

#include "core/StrStoreEx.h"

#include <gtest/gtest.h>

#include <string>

using vtl::StrStoreW;
using vtl::VariableStore;
using vtl::test::arrayOf;
using vtl::test::dbl;
using vtl::test::integer;
using vtl::test::render;
using vtl::test::str;
using vtl::test::u8;

namespace {

// The leading "<" proves that the text is appended to what is there, so an undefined value leaves
// just "<".
std::string textForm(const VariableStore &v)
{
    StrStoreW out(u"<");
    vtl::appendVariableStore(out, v);
    return u8(out);
}

TEST(InterpreterValueOps, TextForm)
{
    VariableStore set;
    vtl::test::fillSet(set, VariableStore::kSetNoCase, {u"b", u"A\"q"});
    VariableStore location;
    *location.asLocation() = vtl::LocationRecord(3, 4, 5);
    VariableStore nested = arrayOf({str(u"a"), integer(3), dbl(2.0), arrayOf({str(u"x\ty")})});
    // Asking for index 5 extends the four elements: slot 4 stays empty and slot 5 becomes an
    // undefined element.
    nested.getArrayElement(5);
    // A string on its own is written raw; inside an array or set it is quoted and escaped.
    EXPECT_EQ(textForm(str(u"plain \"text\"")), "<plain \"text\"");
    EXPECT_EQ(textForm(integer(-4)), "<-4");
    EXPECT_EQ(textForm(dbl(2.0)), "<2.00");
    // An empty slot and an undefined element both write nothing but their separator.
    EXPECT_EQ(textForm(nested), "<array(\"a\", 3, 2.00, array(\"x\\ty\"), , )");
    // The elements appear sorted, not in the order they were added.
    EXPECT_EQ(textForm(set), "<set_nocase(\"A\\\"q\", \"b\")");
    EXPECT_EQ(textForm(location), "<4:5");
    EXPECT_EQ(textForm(VariableStore()), "<");
}

TEST(InterpreterValueOps, TextFormOfVeryDeepArraysIsCut)
{
    VariableStore root;
    VariableStore *v = &root;
    // Each step turns the undefined element into an array and descends into its new first element,
    // giving 2000 levels.
    for (int i = 0; i < 2000; ++i)
        v = v->getArrayElement(0);
    const std::string text = textForm(root);
    EXPECT_NE(text.find("array(...)"), std::string::npos);
    // Uncut, the text would need at least 7 characters per level, "array(" and ")", or 14000 in
    // all.
    EXPECT_LT(text.size(), 6000u);
}

TEST(InterpreterValueOps, AddInt)
{
    // The addition reads the text as 12 and leaves an integer behind, no longer a string.
    // Undefined values and arrays count as 0.
    VariableStore s = str(u"12");
    EXPECT_EQ(s.addInt(5), 17);
    EXPECT_EQ(render(s), "17");
    VariableStore u;
    EXPECT_EQ(u.addInt(5), 5);
    VariableStore a = arrayOf({integer(9)});
    EXPECT_EQ(a.addInt(-1), -1);
    VariableStore big = integer(2147483647);
    // The sum wraps around to the smallest 32-bit value, written as a difference because
    // 2147483648 does not fit an int.
    EXPECT_EQ(big.addInt(1), -2147483647 - 1);
    VariableStore d = dbl(1.5);
    // A double is refused, and the value must still be 1.5 after the exception.
    EXPECT_THROW(d.addInt(1), vtl::Exception);
    EXPECT_EQ(render(d), "1.5d");
}

TEST(InterpreterValueOps, ArrayElementsAndItems)
{
    VariableStore v = str(u"was a string");
    // A negative index is rejected before any conversion, so the value is still a string
    // afterwards.
    EXPECT_EQ(v.getArrayElement(-1), nullptr);
    EXPECT_TRUE(v.isString());
    // A valid index turns the string into an array and creates the element, leaving slots 0 to 2
    // empty. getArrayItem() below just looks and returns null for those slots.
    ASSERT_NE(v.getArrayElement(3), nullptr);
    EXPECT_EQ(textForm(v), "<array(, , , )");
    EXPECT_EQ(v.getArrayItem(1), nullptr);
    EXPECT_NE(v.getArrayItem(3), nullptr);
    EXPECT_EQ(v.getArrayItem(-1), nullptr);
    EXPECT_EQ(str(u"x").getArrayItem(0), nullptr);
    // Returns the index of the new element; a value that is not an array is replaced by one first,
    // so the integer 1 below is lost.
    EXPECT_EQ(v.appendArrayString(StrStoreW(u"next")), 4);
    EXPECT_EQ(render(v), "[_,_,_,undef,\"next\"]");
    VariableStore n = integer(1);
    EXPECT_EQ(n.appendArrayString(StrStoreW(u"first")), 0);
    EXPECT_EQ(render(n), "[\"first\"]");
}

TEST(InterpreterValueOps, Membership)
{
    VariableStore noCase, withCase;
    vtl::test::fillSet(noCase, VariableStore::kSetNoCase, {u"Alt"});
    vtl::test::fillSet(withCase, VariableStore::kSetCase, {u"Alt"});
    const StrStoreW alt(u"ALT"), seven(u"7");
    // Sets follow their own kind and disregard the second argument. For arrays it decides: 1 asks
    // for an exact match, 0 ignores case.
    EXPECT_TRUE(noCase.contains(&alt, 1));
    EXPECT_FALSE(withCase.contains(&alt, 0));
    const VariableStore array = arrayOf({str(u"alt"), integer(7)});
    // The integer element 7 matches the text "7".
    EXPECT_TRUE(array.contains(&seven, 1));
    EXPECT_TRUE(array.contains(&alt, 0));
    EXPECT_FALSE(array.contains(&alt, 1));
    EXPECT_TRUE(array.containsByValue(&alt, 0));
    EXPECT_FALSE(str(u"ALT").contains(&alt, 0));
    EXPECT_FALSE(array.contains(nullptr, 0));
    VariableStore notASet = arrayOf({});
    // Adding to something that is not a set does nothing.
    notASet.addStringToSet(u"x");
    EXPECT_EQ(render(notASet), "[]");
}

TEST(InterpreterValueOps, StringSetters)
{
    VariableStore s = str(u"a");
    s += u", ";
    EXPECT_EQ(render(s), "\"a, \"");
    VariableStore n = integer(5);
    // Appending to a value that is not a string drops the old value, so the 5 does not become part
    // of the text.
    n += u", ";
    EXPECT_EQ(render(n), "\", \"");
    VariableStore m = integer(5);
    m += nullptr;
    EXPECT_EQ(render(m), "\"\"");
    VariableStore t = integer(3);
    // Reading the text leaves the integer as it is, whereas asString() below turns the value into
    // an empty string and loses the 3.
    EXPECT_EQ(u8(t.getStringPtr()), "3");
    EXPECT_TRUE(t.isInt());
    EXPECT_EQ(u8(t.asString()), "");
    EXPECT_TRUE(t.isString());
    VariableStore p;
    p.setString(static_cast<const StrStoreW *>(nullptr));
    EXPECT_EQ(render(p), "\"\"");
    VariableStore c = arrayOf({integer(1)});
    c.clear();
    EXPECT_FALSE(c.isDefined());
}

// One row of the operator table: op is applied to a copy of left with right as argument, and
// result is the rendered copy.
struct OperatorCase {
    VariableStore left;
    VariableStore right;
    void (VariableStore::*op)(const VariableStore &);
    std::string result;
};

TEST(InterpreterValueOps, OperatorsOnTypesProgramsCannotWrite)
{
    VariableStore set;
    vtl::test::fillSet(set, VariableStore::kSetCase, {u"s"});
    // Adding a set to a string appends its text form, but adding it to an integer changes nothing.
    // In arithmetic an array counts as 0, so 2.5 times an array is 0 and stays a double.
    const OperatorCase cases[] = {
        // An undefined left side is never greater or smaller, and equals what reads as 0.
        {VariableStore(), integer(-1), &VariableStore::compareGreater, "0"},
        {VariableStore(), integer(1), &VariableStore::compareLess, "0"},
        {VariableStore(), str(u"0"), &VariableStore::compareEqual, "1"},
        {VariableStore(), integer(1), &VariableStore::compareNotEqual, "1"},
        {arrayOf({}), str(u"x"), &VariableStore::addAssign, "[]"},
        {VariableStore(), integer(2), &VariableStore::addAssign, "undef"},
        {str(u"v="), set, &VariableStore::addAssign, "\"v=set_case(\"s\")\""},
        {integer(5), set, &VariableStore::addAssign, "5"},
        {str(u"n"), VariableStore(), &VariableStore::addAssign, "\"n\""},
        {dbl(2.5), arrayOf({}), &VariableStore::multiplyAssign, "0d"},
        {arrayOf({}), integer(3), &VariableStore::subtractAssign, "-3"},
        {str(u"abc"), integer(5), &VariableStore::compareLess, "0"},
        {str(u"10"), integer(10), &VariableStore::compareEqual, "1"},
        {str(u"2.500000"), dbl(2.5), &VariableStore::compareEqual, "1"},
    };
    for (const OperatorCase &c : cases) {
        // Works on a copy, so that the failure message can still show the original operand.
        VariableStore left = c.left;
        (left.*c.op)(c.right);
        EXPECT_EQ(render(left), c.result) << render(c.left) << " with " << render(c.right);
    }
    VariableStore self = str(u"ab");
    // Both operands are the same object, so the right side must be read in full although the left
    // side is growing.
    self.addAssign(self);
    EXPECT_EQ(render(self), "\"abab\"");
}

TEST(InterpreterValueOps, EqualsConstant)
{
    const std::pair<VariableStore, std::string> cases[] = {
        {dbl(0.0), "1"}, {integer(0), "1"}, {str(u""), "1"}, {VariableStore(), "1"}, {arrayOf({}), "1"},
    };
    for (const auto &[value, expected] : cases) {
        VariableStore left = value;
        // An empty constant equals zero, empty text, an undefined value and an array alike.
        left.equalsConstant(StrStoreW(StrStoreW::Capacity{0}));
        EXPECT_EQ(render(left), expected) << render(value);
    }
    VariableStore d = dbl(1.25);
    // The leading space and the trailing letter do not count when the constant is compared with a
    // double.
    d.equalsConstant(StrStoreW(u" 1.25x"));
    EXPECT_EQ(render(d), "1");
    VariableStore other;
    other.equalsConstant(StrStoreW(u"7"));
    EXPECT_EQ(render(other), "0");
}

} // namespace
