// Arrays, keys and string sets of the rule language.
#include "core/Exception.h"
#include "core/PointerArrayManagerT.h"
#include "language/ValueTestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace vtl;
using vtl::test::arrayOf;
using vtl::test::dbl;
using vtl::test::fillSet;
using vtl::test::integer;
using vtl::test::render;
using vtl::test::str;
using vtl::test::u8;

namespace {

VariableStore texts(std::initializer_list<std::u16string_view> items)
{
    VariableStore v;
    // With no items the loop never runs, so this call alone makes the result an array. The cases
    // that pass an empty list rely on it.
    v.setType(VariableStore::kArray);
    int32_t i = 0;
    for (auto t : items)
        v.getArrayElement(i++)->setString(t);
    return v;
}

} // namespace

TEST(VariableStoreArrayTest, KeysNameElementsInTheOrderTheyWereAdded)
{
    VariableArray a;
    // A length of 0 means the key runs to its terminator. The return value is the position of the
    // element the key names, here the first one.
    EXPECT_EQ(a.findOrAddKey(u"b", 0), 0);
    EXPECT_EQ(a.findOrAddKey(StrStoreW(u"a")), 1);
    // Only the first unit of "bx" counts because the length is 1, so this finds the existing "b"
    // at 0 and adds nothing.
    EXPECT_EQ(a.findOrAddKey(u"bx", 1), 0);
    EXPECT_EQ(a.count(), 2u);
    ASSERT_NE(a.findKeyByIndex(1), nullptr);
    EXPECT_EQ(u8(a.findKeyByIndex(1)->key), "a");
    EXPECT_EQ(a.findKeyByIndex(2), nullptr);

    // The start value is one no lookup could give, so the check below shows that a failed findKey
    // leaves the output untouched.
    int32_t index = -5;
    EXPECT_FALSE(a.findKey(u"A", 0, index));
    EXPECT_FALSE(a.findKey(StrStoreW(u"A"), index));
    EXPECT_EQ(index, -5);
    EXPECT_TRUE(a.findKey(u"ab", 1, index));
    EXPECT_EQ(index, 1);
    // Keys are compared with case, so "A" is new beside "a" and takes position 2. Adding a key
    // also makes its element, which is why at(2) is not null.
    EXPECT_EQ(a.findOrAddKey(u"A", 0), 2);
    EXPECT_NE(a.at(2), nullptr);

    // A key added to an array that already has elements without keys names a new element at the
    // end: three elements give position 3. The new element starts undefined.
    VariableStore v = arrayOf({integer(1), integer(2), integer(3)});
    EXPECT_EQ(v.array()->findOrAddKey(u"k", 0), 3);
    EXPECT_EQ(v.array()->count(), 4u);
    EXPECT_EQ(render(v), "[1,2,3,k=undef]");

    // A null key is refused with an exception whose message is just the code. ADD_FAILURE catches
    // the case where the call returns normally.
    try {
        a.findOrAddKey(nullptr, 0);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(u8(e.message()), "2012052500");
    }
}

TEST(VariableStoreArrayTest, ElementByKey)
{
    // The value starts as a set so that the test can tell a refused lookup from an accepted one: a
    // refused key must leave the set as it was.
    VariableStore v;
    fillSet(v, VariableStore::kSetCase, {u"x"});
    // A key that is not a string gives null, and so does an empty key while the second argument is
    // 0. Neither call may turn the value into an array.
    EXPECT_EQ(v.getElementByKey(integer(1), 0), nullptr);
    EXPECT_EQ(v.getElementByKey(str(u""), 0), nullptr);
    EXPECT_EQ(render(v), "case{x}");

    // The first accepted key turns the value into an array. The set member "x" is lost in the
    // change, as the final text shows.
    VariableStore *k = v.getElementByKey(str(u"k"), 0);
    ASSERT_NE(k, nullptr);
    k->setInt(5);
    EXPECT_EQ(v.getElementByKey(str(u"k"), 0), k);
    // With 1 as the second argument the empty text is a valid key and gets an element of its own,
    // rendered as "=6".
    v.getElementByKey(str(u""), 1)->setInt(6);
    EXPECT_EQ(render(v), "[k=5,=6]");
}

TEST(VariableStoreArrayTest, ElementAtPosition)
{
    VariableStore v = str(u"text");
    // A negative position is refused before the value is changed, so the string is still there
    // afterwards.
    EXPECT_EQ(v.getArrayElement(-1), nullptr);
    EXPECT_EQ(render(v), "\"text\"");

    // Asking for a position turns the string into an array and drops its text. Only the requested
    // element is made: slots 0 to 2 stay empty, rendered "_", while slot 3 holds an undefined
    // value.
    VariableStore *e = v.getArrayElement(3);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(render(v), "[_,_,_,undef]");
    EXPECT_EQ(v.getArrayElement(3), e);

    // Appending one by one keeps every element where it was put.
    for (int32_t i = 4; i < 200; ++i)
        v.getArrayElement(i)->setInt(i);
    EXPECT_EQ(v.array()->count(), 200u);
    // The pointer taken before the array grew from 4 to 200 elements must still be the element at
    // 3. Callers may hold on to an element while they add others.
    EXPECT_EQ(v.getArrayElement(3), e);
    EXPECT_EQ(v.array()->at(199)->intValue(), 199);
}

TEST(VariableStoreArrayTest, FindAndCountElementTexts)
{
    VariableStore v = arrayOf({str(u"abc"), integer(5), dbl(5.0), str(u"ABC"), VariableStore(), arrayOf({})});
    // Storing at 7 after six elements leaves slot 6 empty, so the searches below also have to step
    // over a slot without an element.
    v.getArrayElement(7)->setString(u"abc");
    struct Case {
        const char16_t *text;
        int32_t start;
        int caseFlag;
        int32_t found;
        int32_t count;
    };
    // The array is "abc", 5, 5.0, "ABC", undefined, an empty array, an empty slot and "abc".
    // Searching "abc" from 1 without case passes the numbers, finds 3 and counts 3 and 7. Numbers
    // match by their text, so "5" finds the integer and "5.000000" the double. A negative start
    // counts as 0, a start at the count finds nothing, and the empty text matches neither the
    // undefined value nor the empty slot.
    const Case cases[] = {
        {u"abc", 0, 1, 0, 2},  {u"abc", 1, 1, 7, 1},   {u"abc", 1, 0, 3, 2},      {u"ABC", 0, 1, 3, 1},
        {u"abc", -4, 0, 0, 3}, {u"5", 0, 1, 1, 1},     {u"5.000000", 0, 1, 2, 1}, {u"", 0, 1, -1, 0},
        {u"abc", 8, 0, -1, 0}, {nullptr, 0, 1, -1, 0},
    };
    for (const Case &c : cases) {
        const std::string label = c.text ? u8(c.text) : "(null)";
        EXPECT_EQ(v.findArrayValue(c.text, c.start, c.caseFlag), c.found) << label;
        // The null text is tried only with the pointer form of findArrayValue; a StrStoreW is
        // built just for real texts. Both forms must give the same position.
        if (c.text) {
            EXPECT_EQ(v.countArrayValue(c.text, c.start, c.caseFlag), c.count) << label;
            const StrStoreW s(c.text);
            EXPECT_EQ(v.findArrayValue(&s, c.start, c.caseFlag), c.found) << label;
        }
    }
    // A value that is not an array has nothing to search: the position is -1 and the count 0, even
    // when its own text equals the one sought.
    EXPECT_EQ(str(u"abc").findArrayValue(u"abc", 0, 1), -1);
    EXPECT_EQ(arrayOf({}).findArrayValue(u"", 0, 1), -1);
    EXPECT_EQ(str(u"abc").countArrayValue(u"abc", 0, 1), 0);
}

TEST(VariableStoreArrayTest, StringSetsAreOrderedAndUnique)
{
    VariableStore noCase, withCase;
    // Without case, "foo" and "FOO" repeat "Foo", and the form added first is the one kept. It
    // sorts as "foo", so it comes after "c".
    fillSet(noCase, VariableStore::kSetNoCase, {u"Foo", u"foo", u"b", u"A", u"FOO", u"c"});
    // With case both spellings are members, and upper case comes first because its units are
    // smaller: A is 65, F is 70, b is 98 and f is 102.
    fillSet(withCase, VariableStore::kSetCase, {u"foo", u"Foo", u"b", u"foo", u"A"});
    EXPECT_EQ(render(noCase), "nocase{A,b,c,Foo}");
    EXPECT_EQ(render(withCase), "case{A,Foo,b,foo}");
    EXPECT_EQ(noCase.stringSet()->size(), 4u);

    EXPECT_TRUE(noCase.setContains(u"fOO"));
    EXPECT_FALSE(withCase.setContains(u"FOO"));
    EXPECT_TRUE(withCase.setContains(u"Foo"));
    // The cast picks the overload that takes a pointer. A null text is simply not contained.
    EXPECT_FALSE(withCase.setContains(static_cast<const char16_t *>(nullptr)));
    // setContains looks only into sets: an array gives false even when one of its elements has the
    // text.
    EXPECT_FALSE(texts({u"Foo"}).setContains(u"Foo"));

    // These lists end at an empty text. In the second one "b" stands after the end, so it must not
    // be found although the set holds it.
    const char16_t *const hit[] = {u"zz", u"B", u""};
    const char16_t *const miss[] = {u"zz", u"", u"b"};
    // For a set, its own comparison decides, not the flag: "B" hits the "b" of the set without
    // case even though the flag is 1, and misses in the set with case.
    EXPECT_TRUE(noCase.containsAnyOf(hit, 1));
    EXPECT_FALSE(withCase.containsAnyOf(hit, 1));
    EXPECT_FALSE(noCase.containsAnyOf(miss, 1));
    EXPECT_FALSE(noCase.containsAnyOf(nullptr, 1));
    // For an array the flag decides: 0 ignores case, so "B" matches "b", and 1 demands the exact
    // text. A plain string is never searched, as the next check but one shows.
    EXPECT_TRUE(texts({u"a", u"b"}).containsAnyOf(hit, 0));
    EXPECT_FALSE(texts({u"a", u"b"}).containsAnyOf(hit, 1));
    EXPECT_FALSE(str(u"B").containsAnyOf(hit, 0));

    VariableStore a = texts({u"x"});
    // Adding to a value that is not a set does nothing; the array is neither converted nor
    // extended.
    a.addStringToSet(u"y");
    EXPECT_EQ(render(a), "[\"x\"]");
}

// The order of a set: units compared as numbers; without case, ASCII letters folded to lower
// case first, so "_" sorts after "A" with case and before it without.
TEST(VariableStoreArrayTest, StringSetOrdering)
{
    struct Case {
        std::u16string_view a, b;
        int withCase, noCase;
    };
    // The last two columns are the results with and without case. "ABC" against "abc" gives -1
    // with case, as 65 is less than 97, and 0 once folded. The accented pair stays unequal in both
    // because only ASCII letters are folded. The U+FFFF row would come out negative if units were
    // compared as signed 16-bit numbers.
    const Case cases[] = {
        {u"", u"", 0, 0},        {u"abc", u"abc", 0, 0},     {u"ab", u"abc", -1, -1},
        {u"abc", u"ab", 1, 1},   {u"ABC", u"abc", -1, 0},    {u"abD", u"ABc", 1, 1},
        {u"_", u"A", 1, -1},     {u"Zeta", u"alpha", -1, 1}, {u"\u00C9", u"\u00E9", -1, -1},
        {u"\uFFFF", u"a", 1, 1}, {u"idX", u"idx1", -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(VariableStringSet::compare(c.a, c.b, false), c.withCase) << u8(c.a) << " " << u8(c.b);
        EXPECT_EQ(VariableStringSet::compare(c.a, c.b, true), c.noCase) << u8(c.a) << " " << u8(c.b);
        // Swapping the sides must flip the sign exactly; an order that is not symmetric would put
        // members in places where a search misses them.
        EXPECT_EQ(VariableStringSet::compare(c.b, c.a, true), -c.noCase) << u8(c.b) << " " << u8(c.a);
    }
}

// Many members sharing long prefixes, added out of order with repeats: the set holds each text
// once (without case: the first form added), in the order of the plain or ASCII-folded units.
TEST(VariableStoreArrayTest, StringSetKeepsOneOfEachInOrder)
{
    std::vector<std::u16string> added;
    for (int i = 0; i < 300; ++i) {
        // 101 is prime, so k takes each value from 0 to 100 once before it repeats. Over 300
        // rounds each k comes up at least twice, for example k = 0 at i = 0, 101 and 202.
        const int k = (i * 37) % 101;
        std::u16string text = u"r0-00-" + std::u16string(1, char16_t(u'a' + k % 26));
        // Adds the base 7 digits of k, lowest first. For k = 84 the letter is "g" (84 % 26 = 6)
        // and the digits are 0, 5, 1, which gives "r0-00-g051". For k = 0 there are no digits and
        // the text ends at "a".
        for (int n = k; n > 0; n /= 7)
            text += char16_t(u'0' + n % 7);
        // Makes pairs that differ only in case: i = 5 and i = 106 both have k = 84, but only the
        // second gets the "R". The set with case must keep both, the other only the first.
        if (i % 3 == 1)
            text[0] = u'R';
        if (i % 5 == 2)
            text += u'\u00E9';
        added.push_back(text);
    }
    // The empty text is a member like the others. "_" has the value 95, between "R" (82) and "r"
    // (114), so its place depends on whether case is folded.
    added.push_back(u"");
    added.push_back(u"_");

    for (const bool ignoreCase : {false, true}) {
        std::map<std::u16string, std::u16string> expected; // folded (or plain) text -> form kept
        VariableStringSet set(ignoreCase);
        for (const std::u16string &text : added) {
            const std::u16string key = ignoreCase ? cc::asciiLowered(text) : text;
            // emplace leaves an existing entry alone, so the map keeps the first form just as the
            // set must. Its second result tells whether the text was new, which is what add has to
            // return.
            const bool isNew = expected.emplace(key, text).second;
            EXPECT_EQ(set.add(text), isNew) << u8(text);
        }
        std::vector<std::string> got, want;
        for (const StrStoreW &member : set)
            got.push_back(u8(member));
        for (const auto &[key, form] : expected)
            want.push_back(u8(form));
        EXPECT_EQ(got, want) << "ignoreCase " << ignoreCase;
        // Looking up a repeated form has to lead to the one that was kept, so the expected text
        // comes from the map and not from the text searched for.
        for (const std::u16string &text : added) {
            const StrStoreW *found = set.find(text);
            ASSERT_NE(found, nullptr) << u8(text);
            EXPECT_EQ(u8(*found), u8(expected.at(ignoreCase ? cc::asciiLowered(text) : text)));
        }
        // Neither a prefix shared by many members nor a text that merely begins like one may be
        // taken for a member.
        EXPECT_EQ(set.find(u"r0-00-"), nullptr);
        EXPECT_FALSE(set.contains(u"r0-00-a0x"));

        // A text longer than the blocks that hold the members' texts; and a set cleared and
        // filled again holds only what was added after.
        const std::u16string longText(40000, u'x');
        EXPECT_TRUE(set.add(longText));
        ASSERT_NE(set.find(longText), nullptr);
        EXPECT_EQ(set.find(longText)->view(), longText);
        // Adding the long text must not disturb the texts stored before it.
        EXPECT_EQ(set.find(added[0])->view(), expected.at(ignoreCase ? cc::asciiLowered(added[0]) : added[0]));
        // Taken before the clear, so that the checks further down can show that clearing the
        // source leaves the copy's members alone.
        VariableStringSet copy(set);
        set.clear();
        EXPECT_EQ(set.size(), 0u);
        EXPECT_FALSE(set.contains(added[0]));
        EXPECT_TRUE(set.add(added[1]));
        EXPECT_TRUE(set.add(u"z"));
        got.clear();
        for (const StrStoreW &member : set)
            got.push_back(u8(member));
        EXPECT_EQ(got, (std::vector<std::string>{u8(added[1]), "z"}));
        // A copy holds its own texts, in the set's order and with its comparison.
        EXPECT_EQ(copy.size(), want.size() + 1);
        EXPECT_EQ(copy.ignoresCase(), ignoreCase);
        EXPECT_EQ(copy.find(longText)->view(), longText);
        // After the assignment the source is cleared, so the walk below reads freed or emptied
        // texts unless the set has taken its own.
        set = copy;
        copy.clear();
        got.clear();
        // Leaves out the long text by its length, as want does not include it.
        for (const StrStoreW &member : set)
            if (member.length() < 100)
                got.push_back(u8(member));
        EXPECT_EQ(got, want);
    }
}

// A set walked between adds: each walk gives every member so far in order, whatever was added
// since the walk before; members stay where find first saw them as the set grows.
TEST(VariableStoreArrayTest, StringSetWalkedWhileItGrows)
{
    for (const bool ignoreCase : {false, true}) {
        VariableStringSet set(ignoreCase);
        std::map<std::u16string, std::u16string> expected;
        // Texts with the address find gave for them at the time, checked again once the set has
        // its full size.
        std::vector<std::pair<std::u16string, const StrStoreW *>> seen;
        for (int i = 0; i < 2000; ++i) {
            // Ids as a page numbers its lines, each twice, every third in upper case.
            std::u16string text = (i % 3 == 0 ? u"L" : u"l") + fromUtf8(std::to_string((i * 7919) % 1000 + 1));
            // 7919 shares no factor with 1000, so i and i + 1000 give the same id while the first
            // thousand are all different. The second visit may use the other case, which is a
            // repeat only for the set that ignores case.
            const std::u16string key = ignoreCase ? cc::asciiLowered(text) : text;
            EXPECT_EQ(set.add(text), expected.emplace(key, text).second) << u8(text);
            if (i % 97 == 0)
                seen.emplace_back(text, set.find(text));
            // Walks at every 250th add and after the last one, so that members are added both
            // before and after a walk has put the set in order.
            if (i % 250 == 0 || i == 1999) {
                std::vector<std::string> got, want;
                for (const StrStoreW &member : set)
                    got.push_back(u8(member));
                for (const auto &[k, form] : expected)
                    want.push_back(u8(form));
                ASSERT_EQ(got, want) << "ignoreCase " << ignoreCase << " after " << i;
            }
        }
        EXPECT_EQ(set.size(), expected.size());
        // Equal addresses, not just equal texts: a member that moved during growth would leave
        // callers with a dangling pointer.
        for (const auto &[text, member] : seen)
            EXPECT_EQ(set.find(text), member) << u8(text);
    }
}

TEST(VariableStoreArrayTest, Append)
{
    // Target and other are given as functions that fill a fresh value, because some rows need a
    // state, such as undefined or a filled set, that takes several calls to reach.
    struct Case {
        std::function<void(VariableStore &)> target;
        std::function<void(VariableStore &)> other;
        std::string result;
    };
    const auto undefined = [](VariableStore &v) { v.setUndefined(); };
    const auto s = [](std::u16string_view t) { return [t](VariableStore &v) { v.setString(t); }; };
    const auto set = [](uint8_t code, std::initializer_list<std::u16string_view> m) {
        // Copies the list into a vector, since the array behind an initializer_list is gone by the
        // time the returned function runs. The views themselves point to literals and stay valid.
        std::vector<std::u16string_view> members(m);
        return [code, members](VariableStore &v) {
            v.setType(code);
            for (auto x : members)
                v.addStringToSet(x);
        };
    };
    const auto mixed = [](VariableStore &v) { v = arrayOf({str(u"x"), integer(1), str(u"y"), str(u"X")}); };
    // The target's type decides. A string or undefined target takes texts and numbers as text and
    // ignores an array. A set takes the strings of an array and skips its number; without case "X"
    // repeats "x" and is dropped. A single string changes neither a set nor an array, and an
    // integer target stays as it is.
    const Case cases[] = {
        {undefined, s(u"x"), "\"x\""},
        {undefined, [](VariableStore &v) { v.setInt(5); }, "\"5\""},
        {undefined, [](VariableStore &v) { v.setDouble(2.5); }, "\"2.500000\""},
        {undefined, mixed, "undef"},
        {undefined, set(VariableStore::kSetNoCase, {u"a"}), "nocase{}"},
        {s(u"ab"), s(u"c"), "\"abc\""},
        {s(u"ab"), [](VariableStore &v) { v.setInt(-3); }, "\"ab-3\""},
        {s(u"ab"), mixed, "\"ab\""},
        {set(VariableStore::kSetCase, {u"a"}), mixed, "case{X,a,x,y}"},
        {set(VariableStore::kSetNoCase, {u"a"}), mixed, "nocase{a,x,y}"},
        {set(VariableStore::kSetCase, {u"a"}), s(u"q"), "case{a}"},
        {[](VariableStore &v) { v.setInt(3); }, s(u"x"), "3"},
        {mixed, s(u"q"), "[\"x\",1,\"y\",\"X\"]"},
    };
    for (const Case &c : cases) {
        VariableStore target, other;
        c.target(target);
        c.other(other);
        target.append(other);
        EXPECT_EQ(render(target), c.result);
    }
    // The source is also the buffer that grows, so append must not read from the old text after it
    // has been moved or overwritten.
    VariableStore self = str(u"ab");
    self.append(self);
    EXPECT_EQ(render(self), "\"abab\"");
}

TEST(VariableStoreArrayTest, ListText)
{
    using V = VariableStore;
    struct Case {
        VariableStore value;
        uint32_t flags;
        std::string text;
    };
    // The word goes before the last element, with a comma from three elements on and without one
    // for two. When both flags are given, "and" wins. A skipped first element does not count, so
    // three elements become a pair. A value that is neither an array nor a set gives an empty
    // text.
    Case cases[] = {
        {texts({u"a", u"b", u"c"}), 0, R"("a", "b", "c")"},
        {texts({u"a", u"b", u"c"}), V::kListAnd, R"("a", "b", and "c")"},
        {texts({u"a", u"b", u"c"}), V::kListOr, R"("a", "b", or "c")"},
        {texts({u"a", u"b", u"c"}), V::kListAnd | V::kListOr, R"("a", "b", and "c")"},
        {texts({u"a", u"b"}), V::kListAnd, R"("a" and "b")"},
        {texts({u"a", u"b"}), 0, R"("a", "b")"},
        {texts({u"a"}), V::kListAnd, R"("a")"},
        {texts({u"a", u"b", u"c"}), V::kListUnquoted | V::kListAnd, "a, b, and c"},
        {texts({u"skip", u"a", u"b"}), V::kListSkipFirst | V::kListAnd, R"("a" and "b")"},
        {texts({u"a\"q", u"t\tx"}), V::kListJson, R"("a\"q", "t\tx")"},
        // Elements that are not strings take a position but write nothing.
        {arrayOf({str(u"a"), integer(1), str(u"b")}), 0, R"("a", "b")"},
        {arrayOf({str(u"a"), str(u"b"), integer(1)}), V::kListAnd, R"("a", "b", )"},
        {texts({}), V::kListAnd, ""},
        {str(u"a"), 0, ""},
    };
    for (Case &c : cases) {
        // The old content shows that the call replaces the text when kListAppend is not given.
        StrStoreW out(u"previous");
        EXPECT_EQ(u8(c.value.getListText(out, c.flags)), c.text) << render(c.value);
    }

    VariableStore set;
    fillSet(set, VariableStore::kSetNoCase, {u"b", u"a\\", u"C"});
    StrStoreW out(u"set: ");
    // Members come in the order of the set, "a\" first and "C" last as case is folded. kListJson
    // doubles the backslash, and kListAppend keeps the text already there.
    set.getListText(out, V::kListJson | V::kListAppend);
    EXPECT_EQ(u8(out), R"(set: "a\\", "b", "C")");
    // Without those two flags the backslash is written as it is and the earlier content is
    // replaced.
    set.getListText(out, V::kListOr);
    EXPECT_EQ(u8(out), R"("a\", "b", or "C")");
}

TEST(VariableStoreArrayTest, TrimStrings)
{
    // Spaces, tabs, vertical tabs and line feeds go from both ends; the space inside stays.
    VariableStore s = str(u" \t a b \v\n");
    s.trimStrings();
    EXPECT_EQ(render(s), "\"a b\"");

    // A function rather than a value, because trimming works in place and each mode needs the
    // untrimmed array.
    const auto sample = [] { return arrayOf({str(u"\v a \n"), arrayOf({str(u"  b ")}), integer(3)}); };
    struct Case {
        int mode;
        std::string result;
    };
    // Mode 1 trims both ends and mode 2 only the end of the array's own strings, while the nested
    // string loses both ends in either mode. Modes 0 and 3 change nothing.
    const Case cases[] = {
        {1, "[\"a\",[\"b\"],3]"},
        {2, "[\"\v a\",[\"b\"],3]"},
        {0, "[\"\v a \n\",[\"  b \"],3]"},
        {3, "[\"\v a \n\",[\"  b \"],3]"},
    };
    for (const Case &c : cases) {
        VariableStore v = sample();
        v.trimArrayStrings(c.mode);
        EXPECT_EQ(render(v), c.result) << c.mode;
    }
    VariableStore all = sample();
    all.trimStrings();
    EXPECT_EQ(render(all), "[\"a\",[\"b\"],3]");

    // Unlike trimStrings, trimArrayStrings leaves a plain string alone.
    VariableStore notArray = str(u" x ");
    notArray.trimArrayStrings(1);
    EXPECT_EQ(render(notArray), "\" x \"");
}

TEST(VariableStoreArrayTest, AssignCopiesNestedArraysKeysAndEmptySlots)
{
    // Slots 1 and 2 are never filled, and the key takes the next position, 4. The array therefore
    // has an element with a nested array, two empty slots, a number and a keyed element.
    VariableArray source;
    source.storeAt(0, VariableStore::clone(arrayOf({str(u"n")})));
    source.storeAt(3, VariableStore::clone(integer(7)));
    source.findOrAddKey(u"k", 0);
    source.at(4)->setString(u"v");

    // The target starts longer than the source, with ten slots and a key at 10, so leftovers would
    // show up in the count or in the search for "old".
    VariableArray copy;
    copy.storeAt(9, VariableStore::clone(integer(1)));
    copy.findOrAddKey(u"old", 0);
    copy.assign(source);
    EXPECT_EQ(copy.count(), 5u);
    EXPECT_EQ(copy.at(1), nullptr);
    EXPECT_EQ(copy.at(2), nullptr);
    EXPECT_EQ(copy.keyCount(), 1u);
    // Not initialised, which is fine here because it is read only after a findKey that succeeded;
    // the ASSERT guards that.
    int32_t index;
    EXPECT_FALSE(copy.findKey(u"old", 0, index));
    ASSERT_TRUE(copy.findKey(u"k", 0, index));
    EXPECT_EQ(index, 4);
    EXPECT_EQ(render(*copy.at(4)), "\"v\"");

    // Changes the copy one level down and adds a key to it. The source must see neither, so nested
    // arrays and the key list have to be copied, not shared.
    copy.at(0)->getArrayElement(0)->setString(u"changed");
    copy.findOrAddKey(u"more", 0);
    EXPECT_EQ(render(*source.at(0)), "[\"n\"]");
    EXPECT_EQ(source.keyCount(), 1u);
    EXPECT_EQ(source.count(), 5u);
}

TEST(VariableStoreArrayTest, FreeArrayElementsEmptiesTheList)
{
    PointerArrayManagerT<VariableStore> list;
    list.append(VariableStore::clone(arrayOf({str(u"a")})));
    list.append(VariableStore::clone(str(u"b")));
    VariableStore::freeArrayElements(list);
    // Not only the elements go but also the pointer array itself: count, storage and allocated
    // size are all back to zero.
    EXPECT_EQ(list.inarray, 0);
    EXPECT_EQ(list.items, nullptr);
    EXPECT_EQ(list.allocated, 0u);
}

namespace {

// One value stored at an index: a number, or a text when `text` is set.
struct Stored {
    uint32_t index;
    int32_t number;
    // Optional, so that an empty text can still be told from a number.
    std::optional<std::u16string> text;
};

VariableStore storedAsElements(const std::vector<Stored> &values)
{
    // The reference for the deferred form: every element is made at once through getArrayElement.
    // Indexes left out of the list stay empty slots, as they must in the deferred array.
    VariableStore v;
    v.setType(VariableStore::kArray);
    for (const Stored &s : values) {
        VariableStore *element = v.getArrayElement(static_cast<int32_t>(s.index));
        if (s.text)
            element->setString(std::u16string_view(*s.text));
        else
            element->setInt(s.number);
    }
    return v;
}

// Deferred one by one; false when one was refused.
bool storedDeferred(VariableStore &v, const std::vector<Stored> &values)
{
    v.setType(VariableStore::kArray);
    // Stops at the first refusal, so the values before it stay in the array.
    for (const Stored &s : values)
        if (!(s.text ? v.array()->deferString(s.index, *s.text) : v.array()->deferInt(s.index, s.number)))
            return false;
    return true;
}

Stored num(uint32_t index, int32_t value)
{
    return {index, value, std::nullopt};
}
Stored txt(uint32_t index, std::u16string text)
{
    return {index, 0, std::move(text)};
}

} // namespace

TEST(VariableStoreArrayTest, DeferredValuesReadAsElementsStoredOneByOne)
{
    const std::u16string longText(40000, u'\u00e9'); // more than a block of the packed form
    // Each row aims at a pattern that could go wrong when neighbouring values are held together:
    // repeats, repeats across a gap, steps and changes of kind. From INT32_MAX to INT32_MIN the
    // step is -4294967295, which does not fit in 32 bits. The text with a 0 unit is given its
    // length of 3, as it would otherwise end after "a".
    const struct {
        const char *what;
        std::vector<Stored> values;
    } cases[] = {
        {"equal texts in a row", {txt(0, u"t"), txt(1, u"t"), txt(2, u"t"), txt(3, u"u"), txt(4, u"t")}},
        {"an equal text after a gap", {txt(0, u"t"), txt(1, u"t"), txt(5, u"t"), txt(6, u"t")}},
        {"texts not ASCII", {txt(0, u"caf\u00e9"), txt(1, u"\U0001F600"), txt(2, u"caf\u00e9"), txt(3, u"cafe")}},
        {"a 0 unit and an empty text", {txt(0, std::u16string(u"a\0b", 3)), txt(1, u""), txt(2, u""), txt(3, u"a")}},
        {"a long text", {txt(0, u"x"), txt(1, longText), txt(2, longText), txt(3, u"y")}},
        {"numbers that step", {num(0, 5), num(1, 6), num(2, 7), num(3, 7), num(4, 7), num(6, 8), num(7, -1)}},
        {"steps past 32 bits", {num(0, INT32_MAX), num(1, INT32_MIN), num(2, 0), num(3, INT32_MIN), num(4, INT32_MAX)}},
        {"numbers and texts", {num(0, 1), txt(1, u"a"), num(2, 2), txt(3, u"a"), num(9, 3), txt(10, u"a")}},
    };
    for (const auto &c : cases) {
        VariableStore deferred;
        ASSERT_TRUE(storedDeferred(deferred, c.values)) << c.what;
        const VariableStore expected = storedAsElements(c.values);
        // Checked before anything reads an element, so the count has to include values that are
        // still waiting.
        EXPECT_EQ(deferred.array()->count(), expected.array()->count()) << c.what;
        EXPECT_EQ(render(deferred), render(expected)) << c.what;
        for (uint32_t i = 0; i < expected.array()->count(); ++i) {
            const VariableStore *e = expected.array()->at(i);
            const VariableStore *d = deferred.array()->at(i);
            // Gaps must be null in both arrays. This is an ASSERT because d is dereferenced below
            // whenever e is a string.
            ASSERT_EQ(d == nullptr, e == nullptr) << c.what << " " << i;
            if (e && e->isString()) {
                EXPECT_TRUE(d->stringSlot()->view() == e->stringSlot()->view()) << c.what << " " << i;
            }
        }
    }
}

TEST(VariableStoreArrayTest, DeferredValuesGiveWayToStoredOnes)
{
    VariableStore v;
    // Index 1 is skipped, yet the count is 3: it is the highest index plus one, not the number of
    // values.
    ASSERT_TRUE(storedDeferred(v, {txt(0, u"a"), num(2, 7)}));
    VariableArray &a = *v.array();
    EXPECT_EQ(a.count(), 3u);
    // Values can only wait at or past the count. Both the gap at 1 and the taken index 2 are
    // refused, and the caller has to store there instead.
    EXPECT_FALSE(a.deferInt(1, 1)) << "below the count";
    EXPECT_FALSE(a.deferString(2, u"b"));

    // Storing makes the waiting elements first, then replaces one.
    a.storeAt(0, new VariableStore());
    EXPECT_EQ(render(v), "[undef,_,7]");
    // Waiting again after elements were made; a second read makes the new ones.
    EXPECT_TRUE(a.deferString(4, u"c"));
    EXPECT_EQ(render(v), "[undef,_,7,_,\"c\"]");
    EXPECT_TRUE(a.deferInt(5, 9));

    // A copy takes the waiting values along.
    VariableStore copy;
    copy = v;
    EXPECT_EQ(render(copy), "[undef,_,7,_,\"c\",9]");
    // Copying must not use up or drop what was waiting in the source.
    EXPECT_EQ(render(v), "[undef,_,7,_,\"c\",9]");

    // Something has to be waiting when clear is called, or the test would not show that such
    // values are dropped too.
    EXPECT_TRUE(a.deferString(6, u"d"));
    a.clear();
    EXPECT_EQ(a.count(), 0u);
    EXPECT_EQ(render(v), "[]");
    EXPECT_TRUE(a.deferInt(0, 3)) << "waiting values start afresh";
    EXPECT_EQ(render(v), "[3]");
}

TEST(VariableStoreArrayTest, ValuesWaitingAndReadInTurns)
{
    // A program that adds the rows of a column to the same column reads one element, adds one
    // row, reads the next: each read makes only the elements that wait since the last.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double kBoundMs = 5000;
#else
    constexpr double kBoundMs = 500;
#endif
    constexpr uint32_t kRows = 100000;
    VariableStore v;
    v.setType(VariableStore::kArray);
    VariableArray &a = *v.array();
    // clock counts the processor time of this process, so time spent waiting for a busy machine
    // hardly affects the limit.
    const std::clock_t start = std::clock();
    for (uint32_t i = 0; i < kRows; ++i) {
        ASSERT_TRUE(a.deferString(i, i % 2 ? u"odd" : u"even"));
        // Each read here finds exactly one waiting value. If every read started again from the
        // first one, 100000 rows would take about 5 billion steps and break the time limit.
        ASSERT_NE(a.at(i), nullptr);
        ASSERT_TRUE(a.at(i)->stringSlot()->view() == (i % 2 ? u"odd" : u"even")) << i;
    }
    const double ms = double(std::clock() - start) * 1000 / CLOCKS_PER_SEC;
    EXPECT_EQ(a.count(), kRows);
    EXPECT_TRUE(a.at(0)->stringSlot()->view() == u"even");
    EXPECT_LT(ms, kBoundMs);
}
