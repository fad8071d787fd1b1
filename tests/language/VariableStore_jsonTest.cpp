// JSON text of rule-language values: the reader, its located form, and the writer.
#include "core/StrStoreEx.h"
#include "language/ValueTestUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace vtl;
using vtl::test::arrayOf;
using vtl::test::dbl;
using vtl::test::fillSet;
using vtl::test::integer;
using vtl::test::render;
using vtl::test::str;
using vtl::test::u8;

namespace {

// The reader's answer is kept next to the value because a refused text can still leave a partly
// filled value behind.
struct ReadResult {
    int ok;
    std::string value;
    std::string rest; // the text after the cursor
};

// Runs the reader over a copy of the text, since a string view need not end in a null character
// and the cursor carries no length. The store starts as "previous", so a reader that left old
// content standing would show in the rendered value. The copy must live until rest is built,
// because the cursor still points into it after fromJSON has moved it on.
ReadResult read(std::u16string_view text, JsonCursor cursor = {}, uint32_t flags = 0)
{
    const std::u16string source(text);
    cursor.cursor = source.c_str();
    VariableStore v = str(u"previous");
    const int ok = v.fromJSON(cursor, flags);
    return {ok, render(v), u8(std::u16string_view(cursor.cursor))};
}

// The output starts as "previous" and toJSON is told not to append, so each expected text also
// proves that the old content was replaced.
std::string write(const VariableStore &v)
{
    StrStoreW out(u"previous");
    v.toJSON(out, false);
    return u8(out);
}

} // namespace

TEST(VariableStoreJsonTest, ReadsValues)
{
    struct Case {
        std::u16string text;
        std::string value;
        std::string rest;
    };
    // Each row is read as one value, and what follows it is left to the caller: "12abc" gives 12
    // and leaves "abc". Whole numbers beyond 32 bits stop at the nearest limit instead of
    // wrapping, so 2147483648 becomes 2147483647. A fraction or an exponent makes a double, shown
    // with a d. For a repeated key the last value wins. One comma before a closing bracket is
    // accepted, and an unknown escape such as \q keeps its backslash.
    const Case cases[] = {
        {u"[1, 2.5, \"a\", true]", "[1,2.5d,\"a\",1]", ""},
        {u"{\"b\": 1, \"a\": 2}", "[b=1,a=2]", ""},
        {u"[1,2,] tail", "[1,2]", " tail"},
        {u"{\"a\":1 , }", "[a=1]", ""},
        {u"  [ ]", "[]", ""},
        {u"{}", "[]", ""},
        {u"{\"a\":1,\"a\":2,\"b\":3}", "[a=2,b=3]", ""},
        {u"{\"\":5}", "[=5]", ""},
        {u"[[1,[2]],{\"k\":[]}]", "[[1,[2]],[k=[]]]", ""},
        {u"1e5", "1e+05d", ""},
        {u"-7,", "-7", ","},
        {u"1.0", "1d", ""},
        {u"-0.25E-2", "-0.0025d", ""},
        {u"2147483648", "2147483647", ""},
        {u"-2147483649", "-2147483648", ""},
        {u"99999999999999999999", "2147483647", ""},
        {u"12abc", "12", "abc"},
        {u"\"\\u00e9\"", "\"\u00e9\"", ""},
        {u"\"\\q\"", "\"\\q\"", ""},
        {u"\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"a\"b\\c/d\b\f\n\r\t\"", ""},
        {u"\"\\u0000x\\uD83D\\uDE00\"", "\"x\U0001F600\"", ""},
        {u"\"rest\" after", "\"rest\"", " after"},
        {u"true", "1", ""},
        {u"false", "0", ""},
        {u"null", "undef", ""},
    };
    for (const Case &c : cases) {
        const ReadResult r = read(c.text);
        EXPECT_EQ(r.ok, 1) << u8(c.text);
        EXPECT_EQ(r.value, c.value) << u8(c.text);
        EXPECT_EQ(r.rest, c.rest) << u8(c.text);
    }
}

TEST(VariableStoreJsonTest, RefusesMalformedText)
{
    const std::u16string cases[] = {
        u"[1,,2]",      u"{\"a\":1,,}", u"[,]",         u"[1 2]", u"[1", u"{\"a\" 1}", u"{1:2}", u"{\"a\":1 \"b\":2}",
        u"{\"a\":}",    u"tru",         u"nul",         u"fals",  u"x",  u"",          u"\"abc", u"\"a\tb\"",
        u"\"a\u0085\"", u"\"\\u12\"",   u"\"\\u12g4\"", u"+1",    u"]",
    };
    for (const std::u16string &text : cases)
        EXPECT_EQ(read(text).ok, 0) << u8(text);

    // What was read before the failure stays.
    EXPECT_EQ(read(u"[1,\"a\",x]").value, "[1,\"a\",undef]");

    // A cursor that was given no text fails, and the 3 held before is gone: the target is cleared
    // on this path too.
    VariableStore v = integer(3);
    JsonCursor none;
    EXPECT_EQ(v.fromJSON(none, 0), 0);
    EXPECT_EQ(render(v), "undef");
}

// Nesting is followed to a fixed depth; deeper text is refused, never a crash.
TEST(VariableStoreJsonTest, NestingDepthIsBounded)
{
    // Puts depth brackets on each side of a single 1, so nested(2, u'[', u']') gives "[[1]]".
    const auto nested = [](int depth, char16_t open, char16_t close) {
        std::u16string text(depth, open);
        text += u"1";
        text += std::u16string(depth, close);
        return text;
    };
    // The bound counts arrays, not the number inside them: exactly kMaxJsonDepth brackets pass and
    // one more fails. The run of 100000 would need a very deep stack if each level were followed.
    EXPECT_EQ(read(nested(VariableStore::kMaxJsonDepth, u'[', u']')).ok, 1);
    EXPECT_EQ(read(nested(VariableStore::kMaxJsonDepth + 1, u'[', u']')).ok, 0);
    EXPECT_EQ(read(nested(100000, u'[', u']')).ok, 0);

    // Objects count towards the bound as well. This text is never closed and would be refused at
    // any depth, so the point is that the call returns at all.
    std::u16string objects;
    for (int i = 0; i < 100000; ++i)
        objects += u"{\"a\":";
    EXPECT_EQ(read(objects).ok, 0);
}

// In located form each value becomes a pair of the value and loc(length, line, column). In the
// first line "abc" starts at column 5 and is 5 characters long with its quotes, hence loc(5,1,5).
TEST(VariableStoreJsonTest, LocatedFormPairsEveryValueWithItsLocation)
{
    StrStoreEx source;
    const std::u16string line1 = u"    \"abc\"  [ 12,\n";
    const std::u16string line2 = u"  {\"k\": null} ]";
    // The end pointer names the last character itself, not the place after it. The newline of the
    // first line is therefore stored and counts in lengths that span both lines.
    source.appendWithLocation(line1.data(), line1.data() + line1.size() - 1, LocationRecord(-1, 1, 1));
    source.appendWithLocation(line2.data(), line2.data() + line2.size() - 1, LocationRecord(-1, 2, 1));

    JsonCursor cursor;
    cursor.source = &source;
    cursor.cursor = source.getString();
    cursor.flags = JsonCursor::kLocated;

    VariableStore first;
    ASSERT_EQ(first.fromJSON(cursor, 0), 1);
    EXPECT_EQ(render(first), "[\"abc\",loc(5,1,5)]");

    // The cursor is not moved back, so this call goes on behind "abc". The array's length is 19:
    // "12," and the newline make 4, and the second line up to its closing bracket makes 15.
    VariableStore second;
    ASSERT_EQ(second.fromJSON(cursor, 0), 1);
    // The array's location runs from its first element to its closing bracket.
    EXPECT_EQ(render(second), "[[[12,loc(2,1,14)],[[k=[undef,loc(4,2,9)]],loc(10,2,4)]],loc(19,1,14)]");

    // Flag bit 0 reads the value plainly.
    cursor.cursor = source.getString();
    // The cursor still carries kLocated, so the bit passed in the call wins over it.
    VariableStore plain;
    ASSERT_EQ(plain.fromJSON(cursor, 1), 1);
    EXPECT_EQ(render(plain), "\"abc\"");

    // Without a source there is nothing to locate.
    EXPECT_EQ(read(u"[1]", JsonCursor{nullptr, nullptr, JsonCursor::kLocated}).value, "[1]");
}

TEST(VariableStoreJsonTest, WritesValues)
{
    // Asking for element 2 of a one-element array grows it. Element 1 is never set and is written
    // as null to keep the positions right.
    VariableStore gap = arrayOf({integer(1)});
    gap.getArrayElement(2)->setString(u"c");

    // The keys go in as b, then a, to show that the writer keeps the order of insertion and does
    // not sort.
    VariableStore object = arrayOf({});
    object.getElementByKey(str(u"b"), 0)->setInt(1);
    object.getElementByKey(str(u"a"), 0)->setString(u"x");

    // A single key turns the whole array into a JSON object, and elements without a key are
    // written under their index. Index 2 was never set and is left out here, unlike the null in
    // gap.
    VariableStore mixed = arrayOf({str(u"x")});
    mixed.getElementByKey(str(u"k"), 0)->setString(u"y");
    mixed.getArrayElement(3)->setString(u"z");

    // Emptying the slot leaves a key with no element behind it, which the writer must not follow;
    // it writes null.
    VariableStore keyWithoutElement = arrayOf({});
    keyWithoutElement.getElementByKey(str(u"k"), 0);
    keyWithoutElement.array()->storeAt(0, nullptr);

    VariableStore set, location, program, node;
    fillSet(set, VariableStore::kSetCase, {u"a"});
    location.asLocation();
    program.makeProgram();
    node.setNode(nullptr);

    struct Case {
        const VariableStore &value;
        std::string json;
    };
    const VariableStore slash = str(u"a/b"), quotes = str(u"q\"\\"), escapes = str(u"\b\f\n\r\t");
    const VariableStore controls = str(u"\x01\x1f\x7f\u00e9"), empty = str(u"");
    const VariableStore minus = integer(-5), tenth = dbl(0.1), three = dbl(3.0), big = dbl(1e21);
    const VariableStore nan = dbl(std::numeric_limits<double>::quiet_NaN());
    const VariableStore inf = dbl(std::numeric_limits<double>::infinity()), minusInf = dbl(-inf.doubleValue());
    const VariableStore undefined, emptyArray = arrayOf({}), nestedArray = arrayOf({arrayOf({integer(1)}), object});
    const Case cases[] = {
        {slash, R"("a\/b")"},
        {quotes, R"("q\"\\")"},
        {escapes, R"("\b\f\n\r\t")"},
        {controls, "\"\\u0001\\u001f\x7f\xc3\xa9\""},
        {empty, R"("")"},
        {minus, "-5"},
        {tenth, "0.1"},
        {three, "3"},
        {big, "1e+21"},
        {nan, "null"},
        {inf, "null"},
        {minusInf, "null"},
        {gap, R"([1,null,"c"])"},
        {emptyArray, "[]"},
        {object, R"({"b":1,"a":"x"})"},
        {nestedArray, R"([[1],{"b":1,"a":"x"}])"},
        {mixed, R"({"0":"x","k":"y","3":"z"})"},
        {keyWithoutElement, R"({"k":null})"},
        {undefined, "null"},
        {node, "null"},
        {set, "null"},
        {location, "null"},
        {program, "null"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(write(c.value), c.json) << render(c.value);

    StrStoreW out(u"x");
    integer(1).toJSON(out, true);
    EXPECT_EQ(u8(out), "x1");
}

TEST(VariableStoreJsonTest, WrittenTextReadsBackToTheSameValue)
{
    // 2.5 survives the trip as a double because its text has a fraction. The -3 is replaced by an
    // undefined value, which travels as null, and the mixed array travels as an object, so its
    // first element comes back under the key 0.
    VariableStore value = arrayOf({str(u"a/\"\x01"), integer(-3), dbl(2.5), arrayOf({})});
    value.getArrayElement(1)->setUndefined();
    VariableStore mixed = arrayOf({str(u"x")});
    mixed.getElementByKey(str(u"k"), 0)->setInt(4);
    *value.getArrayElement(4) = mixed;

    StrStoreW json;
    ASSERT_TRUE(value.toJSON(json, false));
    JsonCursor cursor;
    cursor.cursor = json.getString();
    VariableStore back;
    ASSERT_EQ(back.fromJSON(cursor, 0), 1);
    EXPECT_EQ(render(back), "[\"a/\"\x01\",undef,2.5d,[],[0=\"x\",k=4]]");
}

TEST(VariableStoreJsonTest, WriterStopsAtTheNestingBound)
{
    VariableStore root;
    VariableStore *level = &root;
    // Each step turns the undefined store into an array of one element and moves into it, so the
    // chain ends five levels past the bound.
    for (int i = 0; i < VariableStore::kMaxJsonDepth + 5; ++i)
        level = level->getArrayElement(0);
    level->setInt(1);

    StrStoreW json;
    // The false result is the only sign that something was cut: the text stays well-formed, with
    // null in place of the first array beyond the bound.
    EXPECT_FALSE(root.toJSON(json, false));
    const std::string text = u8(json);
    EXPECT_EQ(text,
              std::string(VariableStore::kMaxJsonDepth, '[') + "null" + std::string(VariableStore::kMaxJsonDepth, ']'));

    // The same output is used again, so this also shows that an earlier failure does not carry
    // over.
    VariableStore shallow = arrayOf({arrayOf({integer(1)})});
    EXPECT_TRUE(shallow.toJSON(json, false));
}
