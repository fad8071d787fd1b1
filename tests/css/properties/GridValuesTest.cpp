// Grid lines with their integer errors, track lists, repeat() forms, the items after subgrid,
// template rows and inflexible breadths.
#include "css/CssTestUtil.h"

#include "css/CssCheckFunctions.h"
#include "css/CssCheckRegistry.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// With the flag that gives the invalid-value messages their ids.
class GridValuesTest : public CssIdTest {
protected:
    // The validator's answer: the tokens taken, or -1 with the cursor checked back at the start.
    int take(std::u16string_view text, PropertyValueValidator validator)
    {
        StyleObject &d = readDeclaration(text);
        if (validator(d))
            return int(d.tokenCursor);
        EXPECT_EQ(d.tokenCursor, 0u) << u8(StrStoreW(text));
        return -1;
    }
};

TEST_F(GridValuesTest, GridLinesEndToEnd)
{
    readSheet({u"p { grid-row-start: 0 } q { grid-row-start: span 0 }"});
    EXPECT_EQ(located(), "2018091701@1:21+1 2018091700@1:50+1") << allTexts();
    EXPECT_EQ(textOf(2018091701), "A non-zero integer is required here. This integer must be negative or positive.");
    EXPECT_EQ(textOf(2018091700), "A positive integer is required here. Negative integers and 0 are invalid.");

    readSheet({u"p { grid-row-start: -3 } q { grid-row-start: 2 name span } a { grid-column-end: span +2 }"});
    EXPECT_EQ(located(), "") << allTexts();

    // span alone: the property's invalid-value message.
    readSheet({u"p { grid-row-start: span }"});
    EXPECT_TRUE(allTexts().starts_with("The value for the \"grid-row-start\" property is invalid.")) << allTexts();
    EXPECT_EQ(count(2018091700) + count(2018091701), 0) << allTexts();
}

TEST_F(GridValuesTest, GridLineParts)
{
    const struct {
        const char16_t *text;
        int taken;
    } cases[] = {
        {u"grid-row-start: auto", 1},      {u"grid-row-start: AUTO", 1},       {u"grid-row-start: \"auto\"", -1},
        {u"grid-row-start: span 2", 2},    {u"grid-row-start: 2 span", 2},     {u"grid-row-start: name", 1},
        {u"grid-row-start: span name", 2}, {u"grid-row-start: name 2", 2},     {u"grid-row-start: 2 name span", 3},
        {u"grid-row-start: span", -1},     {u"grid-row-start: span span", -1}, {u"grid-row-start: 1 2", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(take(c.text, matchGridLine), c.taken) << u8(StrStoreW(c.text));
    EXPECT_EQ(located(), "");

    // span -1 is accepted with the error; nothing inside a function's quiet check.
    StyleObject &d = readDeclaration(u"grid-row-start: span -1");
    EXPECT_TRUE(matchGridLine(d));
    EXPECT_EQ(count(2018091700), 1);
    StyleObject &quiet = readDeclaration(u"grid-row-start: 0");
    quiet.options |= declopt::kQuiet;
    EXPECT_TRUE(matchGridLine(quiet));
    EXPECT_EQ(located(), "");
}

TEST_F(GridValuesTest, TrackListsAndRepeats)
{
    const struct {
        const char16_t *text;
        PropertyValueValidator validator;
        int taken;
    } cases[] = {
        {u"grid-template-columns: [a] 100px repeat(auto-fill, 100px) [b]", matchGridAutoTrackList, 8},
        {u"grid-template-columns: repeat(auto-fill, 100px) repeat(2, 50px)", matchGridAutoTrackList, 2},
        {u"grid-template-columns: repeat(2, 50px) repeat(auto-fit, [x] 10px) 1px", matchGridAutoTrackList, 3},
        {u"grid-template-columns: 100px repeat(2, 50px)", matchGridAutoTrackList, -1},
        {u"grid-template-columns: repeat(2, 10px)", matchGridAutoRepeat, -1},
        {u"grid-template-columns: repeat(auto-fill, 10px)", matchGridFixedRepeat, -1},
        {u"grid-template-columns: repeat(2, 10px)", matchGridFixedRepeat, 1},
        {u"grid-template-columns: 1fr repeat(2, [a] 10px) [end]", matchGridTrackList, 5},
        {u"grid-template-columns: [a] 1fr [b] 2fr", matchGridExplicitTrackList, 8},
        {u"grid-template-columns: repeat(2, 1fr)", matchGridExplicitTrackList, -1},
        {u"grid-template-columns: [a b]", matchGridLineNameList, 4},
        {u"grid-template-columns: repeat(2, [a])", matchGridLineNameList, 1},
        {u"grid-template-columns: a", matchGridLineNameList, -1},
        {u"grid-template: [top] \"a b\" 40px [bottom]", matchGridTemplateRow, 8},
        {u"grid-template: \"a\"", matchGridTemplateRow, 1},
        {u"grid-template: 40px", matchGridTemplateRow, -1},
        {u"grid-template-areas: \"a\"", matchGridAreaString, 1},
        {u"grid-template-areas: a", matchGridAreaString, -1},
        {u"x: 1fr", matchGridInflexibleBreadth, -1},
        {u"x: auto", matchGridInflexibleBreadth, 1},
        {u"x: 25%", matchGridInflexibleBreadth, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(take(c.text, c.validator), c.taken) << u8(StrStoreW(c.text));
    EXPECT_EQ(located(), "") << allTexts();
    // A negative breadth is taken with the matcher's error.
    EXPECT_EQ(take(u"x: -10px", matchGridInflexibleBreadth), 1);
    EXPECT_EQ(count(465), 1) << allTexts();
    // An empty value is no track list.
    StyleObject &empty = readDeclaration(u"grid-template-columns: ");
    EXPECT_FALSE(matchGridTrackList(empty));
}

TEST_F(GridValuesTest, RepeatArgumentsAreReportedWhenCheckedAloud)
{
    // The auto repeat with bad arguments is no repeat at all and posts the dispatcher's error.
    StyleObject &d = readDeclaration(u"grid-template-columns: repeat(auto-fill, 1fr)");
    EXPECT_FALSE(matchGridAutoRepeat(d));
    EXPECT_EQ(d.tokenCursor, 0u);
    EXPECT_EQ(count(2018091305), 1) << allTexts();
    // Registered under the names the property checks ask for.
    EXPECT_EQ(findItemCheck(u"matchGridAutoTrackList"), &matchGridAutoTrackList);
    EXPECT_EQ(findItemCheck(u"matchGridLine"), &matchGridLine);
}

} // namespace
} // namespace vtl::test
