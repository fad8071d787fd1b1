// Containers that open elements require, and text in sections that may hold none, on parsed
// documents.
#include "engine/BuiltinCoreTestUtil.h"

namespace vtl::test {
namespace {

// Checks two cores that look at the open elements around the current position: checkRange(), which
// wants certain items between a container and its content, and checkTextInSection(), which finds
// text in sections that may hold none. Both return the 1-based position in the name list of the
// element they matched, or 0 for no match, and post a message only when bit 0x1 is set. The
// helpers clear the store, build the name list and make the call, so texts() afterwards shows the
// findings of that one call.
class BuiltinRangesTest : public BuiltinCoreTest {
protected:
    int32_t range(ValEngineClass &engine, uint32_t flags, std::initializer_list<const char16_t *> names)
    {
        engine.store()->clear();
        list.assign(names.begin(), names.end());
        // checkRange() takes a bare pointer without a length, so the list must end in a null
        // pointer. The first name is the container, those after it are the items allowed to hold
        // content.
        list.push_back(nullptr);
        return checkRange(*in, error, flags, list.data());
    }

    int32_t textIn(ValEngineClass &engine, uint32_t flags, std::initializer_list<const char16_t *> names)
    {
        engine.store()->clear();
        list.assign(names.begin(), names.end());
        // This core's list ends in an empty string instead of a null pointer, so the two helpers
        // cannot share one list builder.
        list.push_back(u"");
        return checkTextInSection(*in, flags, list.data());
    }

    // Kept as a member so the array outlives the statement that builds it. The next call of either
    // helper overwrites it.
    std::vector<const char16_t *> list;
};

TEST_F(BuiltinRangesTest, ElementsInsideAListMustBeInsideItsItems)
{
    // The b stands directly in the ul, so the nearest listed element is the container itself,
    // position 1. The wording follows the number of items given: none, one or several.
    ValEngineClass &direct = atStartTag({u"<ul>", u" <b>x</b></ul>"}, u"b");
    EXPECT_EQ(range(direct, 0x1, {u"ul", u"li"}), 1);
    EXPECT_EQ(texts(direct),
              "The \"b\" element is contained in an \"ul\" element. Any elements contained in \"ul\" must "
              "be contained in a \"li\" element.\n");
    ASSERT_EQ(direct.store()->count(), 1);
    EXPECT_EQ(direct.store()->at(0)->type, msgtype::kError);
    EXPECT_EQ(where(direct.store()->at(0)->location), "2:3+1");
    EXPECT_EQ(range(direct, 0x1, {u"ul"}), 1);
    EXPECT_EQ(texts(direct), "The \"b\" element is contained in an \"ul\" element. The \"ul\" element cannot contain "
                             "other elements.\n");
    EXPECT_EQ(range(direct, 0x1, {u"ul", u"li", u"dd"}), 1);
    EXPECT_EQ(texts(direct),
              "The \"b\" element is contained in an \"ul\" element. Because \"b\" is contained in this "
              "element, \"b\" must also be contained in one of the following elements: \"li\", \"dd\".\n");
    // Without bit 0x1 the result is the same but nothing is posted. A container that is not open
    // gives 0 even with the bit set.
    EXPECT_EQ(range(direct, 0, {u"ul", u"li"}), 1);
    EXPECT_EQ(range(direct, 0x1, {u"table", u"td"}), 0);
    EXPECT_EQ(texts(direct), "");

    // The li is nearer to the b than the ul, and it is third in the list, so the result is 3 and
    // no message is due.
    ValEngineClass &inItem = atStartTag({u"<ul><li><b>x</b></li></ul>"}, u"b");
    EXPECT_EQ(range(inItem, 0x1, {u"ul", u"dd", u"li"}), 3);
    EXPECT_EQ(texts(inItem), "");
    // The innermost item is outside the list.
    ValEngineClass &outer = atStartTag({u"<li><ul><b>x</b></ul></li>"}, u"b");
    EXPECT_EQ(range(outer, 0, {u"ul", u"li"}), 1);
    EXPECT_FALSE(error.hasError());
}

TEST_F(BuiltinRangesTest, FlagTwoLooksAboveTheTagsOwnElement)
{
    // The tag looked at is the inner ul. Without bit 0x2 it matches itself, position 1. With the
    // bit the search starts above it and meets the li, position 2.
    ValEngineClass &engine =
        atStartTag({u"<ul><li><ul><li>x</li></ul></li></ul>"}, u"ul", progtype::kStartTag, kHtml5Doc, 2);
    EXPECT_EQ(range(engine, 0x2, {u"ul", u"li"}), 2);
    EXPECT_EQ(range(engine, 0, {u"ul", u"li"}), 1);
}

TEST_F(BuiltinRangesTest, TextMustStandInACellOfATable)
{
    ValEngineClass &engine = atText({u"<table>", u"  stray  <tr><td>x</td></tr></table>"}, u"stray");
    EXPECT_EQ(range(engine, 0x1, {u"table", u"td", u"th", u"caption"}), 1);
    EXPECT_EQ(texts(engine), "Text is not allowed here. Because the text is contained in a \"table\" element, it must "
                             "also be contained in one of the following elements: \"td\", \"th\", \"caption\".\n");
    ASSERT_EQ(engine.store()->count(), 1);
    EXPECT_EQ(where(engine.store()->at(0)->location), "2:3+5");
    EXPECT_EQ(range(engine, 0x1, {u"table", u"caption"}), 1);
    EXPECT_EQ(texts(engine), "Text is not allowed here. Because the text is contained in a \"table\" element, it must "
                             "also be contained in a \"caption\" element.\n");
    EXPECT_EQ(range(engine, 0x1, {u"table"}), 1);
    EXPECT_EQ(texts(engine), "Text is not allowed here because the \"table\" element cannot contain text.\n");

    // Last in the test because the refusal stays in the fixture's error store. The result is 0,
    // the same as for a container that is not open.
    engine.interpreter->programType = progtype::kStartOfValidation;
    EXPECT_EQ(range(engine, 0x1, {u"table"}), 0);
    EXPECT_EQ(u8(*error.text()), "cannot do this or use this function in this program type: checkRange()");
}

TEST_F(BuiltinRangesTest, TextInSectionsThatMayHoldNone)
{
    // The words stand in the span, third in the list, which gives 3 and a message. The div further
    // out also matches when asked for.
    ValEngineClass &engine = atText({u"<div><span>", u" words</span></div>"}, u"words");
    EXPECT_EQ(textIn(engine, 0x3, {u"do", u"go", u"span"}), 3);
    EXPECT_EQ(texts(engine), "Text was found in a \"span\" section. There cannot be text here.\n");
    EXPECT_EQ(where(engine.store()->at(0)->location), "2:2+5");
    EXPECT_EQ(textIn(engine, 0x2, {u"div"}), 1);
    EXPECT_EQ(texts(engine), "");
    EXPECT_EQ(textIn(engine, 0x3, {u"ul"}), 0);
    // The same span as above now gives 0: bit 0x1 by itself posts nothing, since without bit 0x2
    // there is no match.
    EXPECT_EQ(textIn(engine, 0x1, {u"span"}), 0);
    // Only text programs check.
    engine.interpreter->programType = progtype::kStartTag;
    // checkTextInSection() has no error parameter, so a wrong program type is passed over silently
    // with 0.
    EXPECT_EQ(textIn(engine, 0x3, {u"span"}), 0);
    EXPECT_EQ(texts(engine), "");
}

} // namespace
} // namespace vtl::test
