// The cores that read the current tag on parsed documents: names, attributes by name or number,
// their values and locations, the start tag an end tag closes, and the element's path.
#include "engine/BuiltinCoreTestUtil.h"

#include "language/ValueTestUtil.h"

namespace vtl::test {
namespace {

// Calls the cores that answer questions about the current tag and checks both the text they return
// or write and the error they leave. Apart from the font test, which needs only a list, each test
// first parses a small document up to a tag, then passes the same interpreter and error object to
// one call after another. An error stays set until error.set(0, u"") clears it, so a test resets
// it before expecting a real answer.
class BuiltinAttributesTest : public BuiltinCoreTest {
protected:
    // Attributes are numbered from 1: class is 1, id is 2 and title is 3. The upper-case ID
    // exercises lookup without regard to case, the empty title a value without characters. The
    // expected locations count columns in this text.
    ValEngineClass &atDiv(int32_t programType = progtype::kStartTag)
    {
        return atStartTag({u"<div class=\"nav\" ID='top' title=\"\">x</div>"}, u"div", programType);
    }

    std::string errorText() const { return error.text() ? u8(*error.text()) : ""; }
};

TEST_F(BuiltinAttributesTest, NamesAndIndexesOfTheCurrentTag)
{
    atDiv();
    EXPECT_EQ(u8(getTagName(*in, error)), "div");
    EXPECT_EQ(getAttIndex(*in, error, u"id"), 2);
    EXPECT_EQ(getAttIndex(*in, error, u"missing"), 0);
    EXPECT_EQ(u8(getAttName(*in, error, 3)), "title");
    EXPECT_FALSE(error.hasError());

    // With three attributes, 4 is the first number past the end. It sets the error, whereas the
    // unknown name above gave 0 without one.
    EXPECT_EQ(u8(getAttName(*in, error, 4)), "");
    EXPECT_EQ(error.code(), 98081603);
    EXPECT_EQ(errorText(), "attribute number out of range for getAttName()");
    // A core gives its empty answer while the error stands.
    EXPECT_EQ(getAttIndex(*in, error, u"id"), 0);
    // Without this reset the next call would answer empty because of the old error and never reach
    // its own range check.
    error.set(0, u"");
    StrStoreW copy(u"old");
    getAttNameCopy(*in, copy, error, 4);
    EXPECT_EQ(u8(copy), "");
    EXPECT_EQ(error.code(), 2011083003);
}

TEST_F(BuiltinAttributesTest, ValuesByIndexNameAndFlags)
{
    ValEngineClass &engine = atStartTag({u"<div class=\" a&amp;b \" ID='top'>x</div>"}, u"div");
    EXPECT_EQ(u8(getAttValue(*in, error, 1)), " a&b ");
    // With 0x2 the character reference stays as written, adding 0x1 decodes it again, and 0x4
    // together with 0x2 strips the spaces at both ends.
    EXPECT_EQ(u8(getAttValueEx(*in, error, 1, 0x2)), " a&amp;b ");
    EXPECT_EQ(u8(getAttValueEx(*in, error, 1, 0x3)), " a&b ");
    StrStoreW out;
    getAttValueCopy(*in, out, error, 1, 0x6);
    EXPECT_EQ(u8(out), "a&amp;b");
    getAttValueArg(*in, out, str(u"id"), error, 0);
    EXPECT_EQ(u8(out), "top");
    EXPECT_FALSE(error.hasError());

    // Index -1 is out of range in a start-tag program ...
    EXPECT_EQ(u8(getAttValueEx(*in, error, -1, 0)), "");
    EXPECT_EQ(error.code(), 98081702);
    EXPECT_EQ(errorText(), "attribute index out of range for getAttValueEx()");
    error.set(0, u"");
    // The tag has two attributes, so 9 is out of range in both calls; 0x8 keeps that from becoming
    // an error.
    getAttValueArg(*in, out, integer(9), error, 0x8);
    EXPECT_FALSE(error.hasError());
    getAttValueArg(*in, out, integer(9), error, 0);
    EXPECT_EQ(errorText(), "attribute value number out of range for getAttValueEx()");
    error.set(0, u"");

    // ... and the value being validated in an attribute value program.
    engine.interpreter->programType = progtype::kAttributeValue;
    engine.currentAttValue = StrStoreW(u"checked");
    EXPECT_EQ(u8(getAttValueEx(*in, error, -1, 0)), "checked");
    getAttValueArg(*in, out, str(u"nothere"), error, 0);
    EXPECT_EQ(u8(out), "checked");

    // Outside the programs of a tag.
    engine.interpreter->programType = progtype::kText;
    EXPECT_EQ(u8(getTagName(*in, error)), "");
    EXPECT_EQ(error.code(), 2013070200);
    EXPECT_EQ(errorText(), "cannot do this or use this function in this program type: getTagName()");
}

TEST_F(BuiltinAttributesTest, InheritedLookupClimbsTheOpenElements)
{
    ValEngineClass &engine = atStartTag({u"<div lang=\"en&amp;x\"><p><b>x</b></p></div>"}, u"b");
    // As the compiled-in check that copies a start tag's attributes to its element leaves it.
    QzNodeClassW *div = engine.structure()->currentNode->findAncestorByName(u"div", 0);
    ASSERT_NE(div, nullptr);
    div->addAttributeRaw(StrStoreW(u"lang"), StrStoreW(u"en&amp;x"));
    StrStoreW out(u"old");
    // Neither b nor its parent p has a lang attribute, so 0x10 makes the lookup climb two levels
    // to the div.
    getAttValueArg(*in, out, str(u"LANG"), error, 0x10);
    EXPECT_EQ(u8(out), "en&x");
    getAttValueArg(*in, out, str(u"dir"), error, 0x10);
    EXPECT_EQ(u8(out), "");
}

TEST_F(BuiltinAttributesTest, LocationsOfNamesAndValues)
{
    atDiv();
    LocationRecord at;
    // The argument after the attribute is 0 for the name and 1 for the value. 26 characters
    // precede title, hence column 27; the class value starts at column 13, just after its
    // quotation mark.
    getAttLocation(*in, at, error, str(u"title"), 0, nullptr);
    EXPECT_EQ(where(at), "1:27+5");
    getAttLocation(*in, at, error, str(u"class"), 1, nullptr);
    EXPECT_EQ(where(at), "1:13+3");
    // An empty quoted value covers its two quotation marks.
    getAttLocation(*in, at, error, integer(3), 1, nullptr);
    EXPECT_EQ(at.lineNum, 1);
    EXPECT_EQ(at.charLength, 2);
    // A name the tag does not have: the tag name's location.
    getAttLocation(*in, at, error, str(u"nothere"), 0, nullptr);
    EXPECT_EQ(where(at), "1:2+3");
    EXPECT_FALSE(error.hasError());
    // A number has no fallback as an unknown name has: line, column and length all become -1.
    getAttLocation(*in, at, error, integer(7), 1, nullptr);
    EXPECT_EQ(where(at), "-1:-1+-1");
    EXPECT_EQ(error.code(), 2011070711);
    EXPECT_EQ(errorText(), "attribute number 7 out of range for getAttValueLocation()");
}

TEST_F(BuiltinAttributesTest, EndTagProgramsReadTheStartTagFromTheTree)
{
    ValEngineClass &engine = atEndTag({u"<ul>", u"<li>a</li></ul>"}, u"ul");
    QzNodeClassW *closed = getLastChild(engine.structure()->currentNode);
    ASSERT_NE(closed, nullptr);
    closed->addAttributeRaw(StrStoreW(u"title"), StrStoreW(u"a&amp;b"));
    StrStoreW out(u"old");
    getAttValueForStartTag(*in, out, error, 1, 0);
    EXPECT_EQ(u8(out), "a&b");
    // Numbers 0 and 5 miss the single attribute, yet this core only empties its output; the
    // location core below reports 5 as an error.
    getAttValueForStartTag(*in, out, error, 0, 0);
    EXPECT_EQ(u8(out), "");
    getAttValueForStartTag(*in, out, error, 5, 0);
    EXPECT_EQ(u8(out), "");
    EXPECT_FALSE(error.hasError());

    LocationRecord at;
    getAttLocation(*in, at, error, integer(5), 2, nullptr);
    EXPECT_EQ(error.code(), 2012030905);
    EXPECT_EQ(errorText(), "attribute number 5 out of range for getAttLocationForStartTag()");
    error.set(0, u"");
    getAttLocation(*in, at, error, integer(5), 3, nullptr);
    EXPECT_EQ(error.code(), 2012030906);
}

TEST_F(BuiltinAttributesTest, NodePathEndsWithTheAttributeInAttributePrograms)
{
    ValEngineClass &engine = atDiv(progtype::kAttribute);
    engine.currentAttName = StrStoreW(u"class");
    // The path's predicate comes from the id on the tree element, its last step from
    // currentAttName, so the test sets both.
    engine.structure()->lastElement->addAttributeRaw(StrStoreW(u"id"), StrStoreW(u"top"));
    VariableStore path;
    getCurrentNodePath(*in, path);
    ASSERT_TRUE(path.isString());
    const std::string text = u8(*path.stringSlot());
    EXPECT_EQ(text, "//div[@id='top']/@class");
    engine.interpreter->programType = progtype::kStartTag;
    getCurrentNodePath(*in, path);
    EXPECT_EQ(u8(*path.stringSlot()).find("/@"), std::string::npos);
}

TEST_F(BuiltinAttributesTest, FontNotesOnlyForFontsThatHaveOne)
{
    StringArrayStore fonts;
    fonts.add(StrStoreW(u"TAHOMA"), StringArrayStore::kAppend);
    fonts.add(StrStoreW(u"Arial"), StringArrayStore::kAppend);
    StrStoreW out(u"old");
    // The result is 2 although only Tahoma adds a note, and 3 once Consolas adds a second, so it
    // does not count notes.
    EXPECT_EQ(getFontNotes(out, fonts), 2);
    EXPECT_EQ(u8(out), "Tahoma was shipped with Windows 2000, XP and above, as well as Mac OS X v10.5 (Leopard) and is "
                       "considered web-safe.");
    fonts.add(StrStoreW(u"consolas"), StringArrayStore::kAppend);
    EXPECT_EQ(getFontNotes(out, fonts), 3);
    EXPECT_TRUE(u8(out).starts_with("Tahoma was")) << u8(out);
    EXPECT_NE(u8(out).find("web-safe. Consolas is a monospace"), std::string::npos) << u8(out);
}

} // namespace
} // namespace vtl::test
