// getLocation by type, on documents read into the engine's tree, and its two small helpers.
#include "engine/HtmlDocumentTestUtil.h"

#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl::test {
namespace {

// Asks getLocation for one numbered type at a time and compares whole records or single columns.
// The tests first set the state a type reads (token text, tree, engine slots or the interpreter's
// own record), then ask through at(), which also demands that no error was raised.
class ValueLocationsTest : public HtmlDocumentTest {
protected:
    static LocationRecord at(InterpreterW &in, int32_t type, int32_t index = 0)
    {
        // The output starts as (5, 5, 5), which no test expects, so a getLocation that left it
        // untouched would not pass as "no location".
        LocationRecord out(5, 5, 5);
        ErrorStoreW error;
        getLocation(in, out, error, type, index);
        EXPECT_FALSE(error.hasError());
        return out;
    }

    // The token text as written at line 2 from column 3, one location per character.
    static void locatedToken(ValEngineClass &engine, std::u16string_view text)
    {
        // For "abc  " this puts a, b, c in columns 3, 4, 5 and the two spaces in columns 6 and 7,
        // which is the base for the column numbers tested below.
        StrStoreEx located{StrStoreW(text)};
        for (uint32_t i = 0; i < text.size(); ++i)
            located.setLocationAt(new LocationRecord(1, 2, static_cast<int32_t>(3 + i)), i);
        engine.token->text = located;
    }
};

const LocationRecord kNone;

TEST_F(ValueLocationsTest, TypesOutsideTheTableAndWithoutEngine)
{
    ValEngineClass &engine = open({u"x"});
    for (const int32_t type : {-1, 0, 1, 15, 100})
        EXPECT_EQ(at(*engine.interpreter, type), kNone) << type;
    // Type 6 takes the index as the line number and points at its first character; index 0 names
    // no line and gives no location.
    EXPECT_EQ(at(*engine.interpreter, 6, 12), LocationRecord(-1, 12, 1));
    EXPECT_EQ(at(*engine.interpreter, 6, 0), kNone);

    // Without an engine only types 3 and 6 still answer: 3 copies the interpreter's valueLocation
    // and 6 needs nothing but the index.
    InterpreterW alone;
    alone.valueLocation = LocationRecord(3, 4, 5);
    EXPECT_EQ(at(alone, 3), LocationRecord(3, 4, 5));
    EXPECT_EQ(at(alone, 6, 2), LocationRecord(-1, 2, 1));
    for (const int32_t type : {2, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14})
        EXPECT_EQ(at(alone, type), kNone) << type;
}

TEST_F(ValueLocationsTest, EndOfTheDocument)
{
    ValEngineClass &three = open({u"<p>", u"two", u"1234567"});
    EXPECT_EQ(at(*three.interpreter, 14), LocationRecord(-1, 3, 8));
    ValEngineClass &empty = prepareHtml({.lines = {}});
    EXPECT_EQ(at(*empty.interpreter, 14), LocationRecord(-1, 0, 1));
}

TEST_F(ValueLocationsTest, PositionsInTheTokenText)
{
    ValEngineClass &engine = open({u"x"});
    locatedToken(engine, u"abc  ");
    InterpreterW &in = *engine.interpreter;
    // For type 2 the index selects a point and does not count characters: 1 is the start of the
    // text, while 2 gives column 6, not column 4.
    EXPECT_EQ(at(in, 2, 1).charNum, 3);
    // Just after the last character that is not white space.
    EXPECT_EQ(at(in, 2, 2).charNum, 6);
    EXPECT_EQ(at(in, 2, 2).lineNum, 2);
    EXPECT_EQ(at(in, 10, 0).charNum, 7);  // the last character
    // Counting back starts one past the text: 8 - 2 = 6. Index 0 is held at the last character and
    // a too large index at the first.
    EXPECT_EQ(at(in, 10, 2).charNum, 6);  // two before the end
    EXPECT_EQ(at(in, 10, 99).charNum, 3); // the first position
    // The attribute-value checker's location, else the token's first character.
    EXPECT_EQ(at(in, 7).charNum, 3);
    engine.programChecks.valueCheckLocation = LocationRecord(2, 9, 9);
    EXPECT_EQ(at(in, 7), LocationRecord(2, 9, 9));
}

TEST_F(ValueLocationsTest, FirstOccurrences)
{
    ValEngineClass &engine = open({u"x"});
    InterpreterW &in = *engine.interpreter;
    for (const int32_t type : {9, 11, 12})
        EXPECT_EQ(at(in, type), kNone) << type;
    // Types 9, 11 and 12 read slots 0, 2 and 3, that is type minus 9; an empty slot means no
    // location.
    engine.extraLocations[0] = std::make_unique<LocationRecord>(1, 2, 3);
    engine.extraLocations[2] = std::make_unique<LocationRecord>(4, 5, 6);
    engine.extraLocations[3] = std::make_unique<LocationRecord>(7, 8, 9);
    EXPECT_EQ(at(in, 9), LocationRecord(1, 2, 3));
    EXPECT_EQ(at(in, 11), LocationRecord(4, 5, 6));
    EXPECT_EQ(at(in, 12), LocationRecord(7, 8, 9));
}

// In an end-tag program the last child of the current node is the element just closed.
TEST_F(ValueLocationsTest, ElementJustClosed)
{
    ValEngineClass &engine = open({u"<div><p>a</p></div>"});
    StructureStoreW &tree = *engine.structure();
    // The name's location is stored together with the flag that marks it valid. The columns match
    // the line above: p stands at 7, its text at 9 and the closing p at 12.
    auto located = [](std::u16string_view name, int32_t column) {
        StrStoreEx n{StrStoreW(name)};
        n.startLocation = LocationRecord(static_cast<int32_t>(name.size()), 1, column);
        n.flags |= StrStoreEx::kStartLocationValid;
        return n;
    };
    StrStoreEx div = located(u"div", 2), p = located(u"p", 7), closeP = located(u"p", 12);
    tree.addItem(StructureItem::kStartTag, &div, 0, 0, -1, 0);
    tree.addItem(StructureItem::kStartTag, &p, 0, 0, -1, 0);
    StrStoreEx text = located(u"a", 9);
    tree.addItem(StructureItem::kText, &text, -1, 0, -1, 0);
    tree.addItem(StructureItem::kEndTag, &closeP, -1, 0, -1, 0);
    engine.token->attributes.nodeCount = 1;
    engine.token->attributes.getAt(0)->name = closeP;
    InterpreterW &in = *engine.interpreter;

    EXPECT_EQ(at(in, 4).charNum, 7);
    EXPECT_EQ(at(in, 8).charNum, 7);
    // Type 13 counts the closed element's children from 1; p has one child, so index 2 finds
    // nothing.
    EXPECT_EQ(at(in, 13, 1).charNum, 9);
    EXPECT_EQ(at(in, 13, 2), kNone);

    // A text after the element: type 4 falls back to the tag's own name, 8 still finds p.
    StrStoreEx tail = located(u"b", 16);
    tree.addItem(StructureItem::kText, &tail, -1, 0, -1, 0);
    EXPECT_EQ(at(in, 4).charNum, 12);
    EXPECT_EQ(at(in, 8).charNum, 7);
    // Type 13 has no fallback once the last child is a text.
    EXPECT_EQ(at(in, 13, 1), kNone);
}

TEST_F(ValueLocationsTest, SmallHelpers)
{
    EXPECT_FALSE(LocationRecord().isKnown());
    EXPECT_TRUE(LocationRecord(-1, 0, -1).isKnown());
    NameValueRecordW record;
    LocationRecord out(1, 1, 1);
    // A record without a location overwrites the caller's (1, 1, 1) with none.
    record.getLocation(out);
    EXPECT_EQ(out, kNone);
    record.setLocation(LocationRecord(2, 3, 4));
    record.getLocation(out);
    EXPECT_EQ(out, LocationRecord(2, 3, 4));
}

} // namespace
} // namespace vtl::test
