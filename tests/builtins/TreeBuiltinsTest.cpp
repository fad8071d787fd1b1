// The element-tree queries as programs call them: the children of the element an end tag
// closed, the parent, ancestors, siblings and position of the current tag, its path, and
// closing the open element.
#include "TagProgramTestUtil.h"

#include "engine/base/StructureStoreW.h"

namespace vtl::test {
namespace {

// These tests hang a query on a tag's start or end, or on text, run a small document and read the
// query's result from a script variable. The programs must be set before runDocument(), and giving
// a tag again replaces its programs, which the loops use to try one call after another. Where a
// test expects an empty findingText(), it shows that the program ran without an error, so a 0 or
// an empty text is a real answer. Variables written with [] collect one value per run of the
// program, in document order.
class TreeBuiltinsTest : public TagProgramTest {
protected:
    // The elements of the lists and tables these tests write.
    void listTags(std::u16string_view ulEnd = u"", std::u16string_view liStart = u"")
    {
        // End kind 1 lets the documents leave out html, body and the end tags of li, while ul, ol
        // and script must be closed. The ul gets only an end-tag program, because its children are
        // known once it closes.
        tag(u"html", 1);
        tag(u"body", 1);
        tag(u"ul", 0, u"", ulEnd);
        tag(u"ol", 0);
        tag(u"li", 1, liStart);
        tag(u"script", 0);
    }
};

TEST_F(TreeBuiltinsTest, ChildrenOfTheClosedElement)
{
    // Names may be given in another case, as LI, or as expressions, as toLower("UL"). The
    // getAttName(9) after the matching "li" must not make the program fail.
    listTags(u"$child = hasChildElement(\"li\"); $count = getNumChildElements(\"LI\");"
             u"$ol = hasChildElement(\"ol\", toLower(\"UL\")); $later = hasChildElement(\"ol\", \"li\", getAttName(9));"
             u"$deep = hasDescendentElement(\"ol\", \"b\"); $none = hasDescendentElement(\"table\");");
    tag(u"b", 0);
    ValEngineClass &engine = runDocument({u"<ul>t<li>a</li><li><b>b</b></li></ul>"});
    EXPECT_EQ(findingText(engine, kEndProgramFailed), "");
    // The text node takes position 0.
    EXPECT_EQ(variable(engine, u"child"), "2");
    // The two li elements are counted and the text t is not; child is also 2, but there it is the
    // first li's position 1 plus one.
    EXPECT_EQ(variable(engine, u"count"), "2");
    EXPECT_EQ(variable(engine, u"ol"), "0");
    EXPECT_EQ(variable(engine, u"later"), "2");
    // The b sits inside the second li, so it is found as a descendant although it is no direct
    // child of the ul.
    EXPECT_EQ(variable(engine, u"deep"), "1");
    EXPECT_EQ(variable(engine, u"none"), "0");
}

TEST_F(TreeBuiltinsTest, EndTagQueriesRefuseStartTagPrograms)
{
    for (const char16_t *call :
         {u"hasChildElement(\"li\")", u"getNumChildElements(\"li\")", u"hasDescendentElement(\"li\")"}) {
        const std::u16string text(call);
        SCOPED_TRACE(u8(text));
        tag(u"ul", 0, u"$r = " + text + u";");
        ValEngineClass &engine = runDocument({u"<ul><li>a</li></ul>"});
        // The finding names the function with empty parentheses, so the arguments are cut off
        // before the comparison.
        const std::string name = u8(text.substr(0, text.find(u'('))) + "()";
        EXPECT_NE(findingText(engine, kStartProgramFailed)
                      .find("cannot do this or use this function in this program type: " + name),
                  std::string::npos)
            << findingText(engine, kStartProgramFailed);
    }
}

TEST_F(TreeBuiltinsTest, ParentAncestorsAndSiblings)
{
    listTags(u"", u"$parent[] = isChildOf(\"ul\", \"ol\"); $sibling[] = hasSiblingElement(\"script\", \"li\");"
                  u"$in[] = isDescendentOf(\"body\");");
    ValEngineClass &engine = runDocument({u"<body><ol><script></script><li>a</ol><ul><li>b</ul>"});
    EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
    // The value is the place of the matching name in the call: the first li is in the ol, the
    // second name, and the next li is in the ul, the first name.
    EXPECT_EQ(variable(engine, u"parent"), "2,1");
    // The second li is alone in its ul, so its 1 comes from the li itself: the tag's own element
    // counts among the siblings searched.
    EXPECT_EQ(variable(engine, u"sibling"), "1,1");
    EXPECT_EQ(variable(engine, u"in"), "1,1");
}

TEST_F(TreeBuiltinsTest, AncestorsWithAndWithoutImpliedOnes)
{
    tag(u"table", 0);
    tag(u"tbody", 1);
    tag(u"tr", 1);
    tag(u"td", 1, u"$depth = getNumAncestorElements(0); $written = getNumAncestorElements(1);",
        u"$closed = getNumAncestorElements(0);");
    ValEngineClass &engine = runDocument({u"<table><tr><td>y</td></table>"});
    // table, the tbody its rows imply, and tr; the closed td counts the same.
    EXPECT_EQ(variable(engine, u"depth"), "3");
    // Argument 1 leaves out the implied tbody, so only table and tr are counted.
    EXPECT_EQ(variable(engine, u"written"), "2");
    EXPECT_EQ(variable(engine, u"closed"), "3");
}

// The search of isDescendentOf starts above the tag's own element.
TEST_F(TreeBuiltinsTest, DescendentOfStartsAboveTheTagsOwnElement)
{
    tag(u"form", 0, u"$form[] = isInRange(\"form\");");
    tag(u"input", 2, u"$input = isDescendentOf(\"div\", \"form\");");
    tag(u"div", 0);
    ValEngineClass &engine = runDocument({u"<form><div><input></div></form>"});
    // The form is already open when its program runs, yet it does not find itself; 0 means no
    // ancestor matched.
    EXPECT_EQ(variable(engine, u"form"), "0");
    EXPECT_EQ(variable(engine, u"input"), "1");
}

// A text program has no tag of its own: the search starts at the element the text stands in.
TEST_F(TreeBuiltinsTest, RangesOfText)
{
    tag(u"b", 0);
    // The program runs once for x inside the b and once for y after it, so each array gets a hit
    // and then a miss. The trailing comma in "b," is the empty text of the second run.
    giveProgram(7, u"$in[] = isDescendentOf(\"b\"); $name[] = isInRangeEx(0, \"B\");");
    ValEngineClass &engine = runDocument({u"<b>x</b>y"});
    EXPECT_EQ(findingText(engine, kTextProgramFailed), "");
    EXPECT_EQ(variable(engine, u"in"), "1,0");
    EXPECT_EQ(variable(engine, u"name"), "b,");
}

// Queries of the current tag's own element refuse text programs, which have none.
TEST_F(TreeBuiltinsTest, TagQueriesRefuseTextPrograms)
{
    tag(u"b", 0);
    for (const char16_t *name :
         {u"isChildOf", u"hasSiblingElement", u"isNChildTag", u"endCurrentElement", u"hasChildElement"}) {
        const std::u16string text(name);
        SCOPED_TRACE(u8(text));
        // Each function gets arguments of the kind it takes, so that the program type is what the
        // refusal is about and not the argument list.
        const std::u16string arguments = text == u"isNChildTag"         ? u"(1)"
                                         : text == u"endCurrentElement" ? u"()"
                                                                        : u"(\"b\")";
        giveProgram(7, u"$r = " + text + arguments + u";");
        ValEngineClass &engine = runDocument({u"<b>x</b>"});
        EXPECT_NE(findingText(engine, kTextProgramFailed)
                      .find("cannot do this or use this function in this program type: " + u8(text) + "()"),
                  std::string::npos)
            << findingText(engine, kTextProgramFailed);
    }
}

TEST_F(TreeBuiltinsTest, InRangeExGivesTheNameAsWrittenAndItsLine)
{
    tag(u"table", 0);
    tag(u"tr", 1);
    tag(u"td", 1, u"$in = isInRangeEx(1, \"thead\", \"table\"); $quiet = isInRangeEx(0, \"TR\");");
    tag(u"p", 1, u"$isinrangeexline = 7; $out = isInRangeEx(1, \"table\");");
    ValEngineClass &engine = runDocument({u"<p>x</p>", u"", u"<TABLE><tr><td>y</td></tr></TABLE>"});
    EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
    EXPECT_EQ(variable(engine, u"in"), "TABLE");
    EXPECT_EQ(variable(engine, u"quiet"), "tr");
    EXPECT_EQ(variable(engine, u"isinrangeexline"), "3");
    // Nothing found: the empty text, and the variable keeps its value.
    EXPECT_EQ(variable(engine, u"out"), "");
}

TEST_F(TreeBuiltinsTest, InRangeExWithoutAHitLeavesTheLine)
{
    // Here no later hit can overwrite the variable, so the 7 shows that a miss does not touch it.
    tag(u"p", 1, u"$isinrangeexline = 7; $out = isInRangeEx(1, \"table\");");
    ValEngineClass &engine = runDocument({u"<p>x</p>"});
    EXPECT_EQ(variable(engine, u"out"), "");
    EXPECT_EQ(variable(engine, u"isinrangeexline"), "7");
}

TEST_F(TreeBuiltinsTest, NodePathById)
{
    tag(u"body", 1);
    tag(u"div", 0, u"$id = getCurrentNodePath(); $place = getCurrentNodePath(1);");
    ValEngineClass &engine = runDocument({u"<body><div id=main>x</div>"});
    EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
    EXPECT_EQ(variable(engine, u"id"), "//div[@id='main']");
    // Without an argument the path starts at the element's id; with 1 it is built from positions.
    // Only its end is compared, which leaves the steps above body open.
    const std::string place = variable(engine, u"place");
    EXPECT_TRUE(place.ends_with("/body[1]/div[1]")) << place;
}

TEST_F(TreeBuiltinsTest, PositionAmongTheSiblings)
{
    struct Case {
        const char16_t *line;
        const char16_t *expression;
        const char *expected;
    };
    // A hit returns the position asked for and a miss returns 0. White space before the li does
    // not count, but with the second argument 1 the text x does, which makes the li number 2. The
    // script takes the first position unless the second argument is 2, when the li is first again.
    const Case cases[] = {
        {u"<ul><li>a</ul>", u"isNChildTag(1)", "1"},
        {u"<ul>\n <li>a</ul>", u"isNChildTag(1)", "1"},
        {u"<ul>x<li>a</ul>", u"isNChildTag(1, 1)", "0"},
        {u"<ul>x<li>a</ul>", u"isNChildTag(2, 1)", "2"},
        {u"<ul><script></script><li>a</ul>", u"isNChildTag(1)", "0"},
        {u"<ul><script></script><li>a</ul>", u"isNChildTag(1, 2)", "1"},
        {u"<ul><li>a</ul>", u"isNChildTag(2)", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string(c.line)) + " " + u8(std::u16string(c.expression)));
        // Each round gives li a new program through the same tag item.
        listTags(u"", u"$r = " + std::u16string(c.expression) + u";");
        ValEngineClass &engine = runDocument({c.line});
        EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
        EXPECT_EQ(variable(engine, u"r"), c.expected);
    }
}

// endCurrentElement closes the element the start tag opened, firing the implied-end event; the
// text then goes into the parent.
TEST_F(TreeBuiltinsTest, EndCurrentElementClosesTheOpenElement)
{
    functions(u"function onEndTagImpliedFromStartTag() { $fired[] = \"b\"; }\n");
    tag(u"div", 0, u"", u"$children = hasChildElement(\"b\"); $text = getValueString(13);");
    // The b needs an end tag and the document writes none, so the program itself closes the
    // element before x is read.
    tag(u"b", 0, u"endCurrentElement();");
    ValEngineClass &engine = runDocument({u"<div><b>x</div>"});
    EXPECT_EQ(findingText(engine, kStartProgramFailed), "");
    // A single "b" also shows that the event fired once, since each call would append another.
    EXPECT_EQ(variable(engine, u"fired"), "b");
    EXPECT_EQ(variable(engine, u"children"), "1");
    const QzNodeClassW *div = engine.structure()->findDescendantNoCase(StrStoreW(u"div"));
    ASSERT_NE(div, nullptr);
    const QzNodeClassW *b = div->findChildElement(u"b", 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->childCount(), 0);
    // The two children are the empty b and the text x, which would have been inside the b had it
    // stayed open.
    EXPECT_EQ(div->childCount(), 2);
}

} // namespace
} // namespace vtl::test
