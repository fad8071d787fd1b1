// runProgram(31) from the tabindex attribute's program and runProgram(33) from the link's
// start-tag program, on whole documents run as jobs.
#include "rules/AttributeCheckJobTestUtil.h"

#include "options/OptionFlags.h"

#include <string>
#include <vector>

namespace vtl::test {
namespace {

// OrderAndReuse searches for both order ids together. The first belongs to the text that cites a
// WCAG 2 criterion, the second to the text without one, so a finding in the wrong form shows up in
// the compared string.
constexpr int32_t kOutOfOrder20 = 2012030705;
constexpr int32_t kOutOfOrder = 2012030706;
// A repeated "-1" has an id of its own and is posted as a plain message. The other repeats tested
// here, "-2" and the empty value among them, come out as kReused.
constexpr int32_t kReusedNegative = 2013031300;
constexpr int32_t kReused = 2004071200;
// Two wordings of one finding: this id is the WCAG 1.0 Priority 3 form, kAdjacent the general
// accessibility form.
constexpr int32_t kAdjacent10 = 2004101900;
constexpr int32_t kAdjacent = 2004101901;

// The findings with these ids as "id@line:column" in store order.
std::string places(int32_t result, std::initializer_list<int32_t> ids)
{
    // Findings with other ids are skipped, and the order of the id list has no effect on the
    // result. With no match the string stays empty, so a comparison with "" asserts that none of
    // the ids was posted.
    std::string out;
    for (const ListedFinding &f : findings(result))
        if (std::find(ids.begin(), ids.end(), f.id) != ids.end())
            out += (out.empty() ? "" : " ") + std::to_string(f.id) + "@" + std::to_string(f.line) + ":" +
                   std::to_string(f.column);
    return out;
}

class TabOrderTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        const int32_t input = tag(u"input", u"", 2);
        // The check hangs on the attribute while the tag's own program is empty, so it is the
        // tabindex attribute of an input that starts it.
        attribute(input, u"tabindex", u"runProgram(31);");
    }
};

// Findings stand at the attribute's value. "<input tabindex=3>" is 18 characters long, so the
// second tag starts at column 19 and its value at 35; a quoted value is placed after its quote, at
// 36, but an empty one at the opening quote. In the first row 1 is lower than 3 and is reported,
// while 2 is compared with 1 and passes. The value x leaves the last number alone, so 4 is still
// compared with 5. Reuse goes by the text as written (" 1" does not repeat "1"), order by the
// number ("+4 " counts as 4).
TEST_F(TabOrderTest, OrderAndReuse)
{
    struct Case {
        const char16_t *body;
        bool accessibility;
        // The expected result of places(), with "" for no finding.
        std::string posts;
    };
    // Columns: each input is 14 characters plus its value; the first value stands at 16.
    const Case cases[] = {
        {u"<input tabindex=3><input tabindex=1><input tabindex=2>", true, "2012030706@3:35"},
        {u"<input tabindex=3><input tabindex=1><input tabindex=2>", false, ""},
        {u"<input tabindex=2><input tabindex=2><input tabindex=2>", true, "2004071200@3:35"},
        {u"<input tabindex=2><input tabindex=2><input tabindex=2>", false, "2004071200@3:35"},
        {u"<input tabindex=1><input tabindex=\" 1\">", true, ""},
        {u"<input tabindex=-1><input tabindex=-1><input tabindex=0>", true, "2013031300@3:36"},
        {u"<input tabindex=-2><input tabindex=-2>", true, "2004071200@3:36"},
        {u"<input tabindex=5><input tabindex=x><input tabindex=4>", true, "2012030706@3:53"},
        {u"<input tabindex=5><input tabindex=\"+4 \">", true, "2012030706@3:36"},
        {u"<input tabindex=0><input tabindex=\"\"><input tabindex=\"\">", true, "2004071200@3:54"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(std::u16string_view(c.body)) + (c.accessibility ? " accessibility" : ""));
        // The order finding depends on this option and the reuse finding does not, which is why
        // the first and third bodies are listed with both settings.
        option(1021, 0x100000, c.accessibility);
        option(1035, 0x2);
        option(1035, 0x1, false);
        const int32_t result = runBody(c.body);
        EXPECT_EQ(places(result, {kOutOfOrder20, kOutOfOrder, kReusedNegative, kReused}), c.posts);
    }
}

TEST_F(TabOrderTest, Texts)
{
    accessibility(true);
    // One body yields both texts: the first 1 follows 3 and is out of order, the second 1 repeats
    // it.
    int32_t result = runBody(u"<input tabindex=3><input tabindex=1><input tabindex=1>");
    const MsgClass *order = messageWithId(result, kOutOfOrder20);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(
        u8(order->text),
        "Ensure that the tab order follows logical relationships and sequences in the content [A, 2.4.3; F44]. The "
        "tabindex sequence appears to be out-of-order. The last tabindex used (before this one) was \"3\". Visit "
        "https://www.w3.org/TR/WCAG20-TECHS/F44.html for more information.");
    EXPECT_EQ(order->type, msgtype::kWarning);
    EXPECT_EQ(categoryOf(result, kOutOfOrder20), "WCAG 2.1 (Level A)");
    const MsgClass *reuse = messageWithId(result, kReused);
    ASSERT_NE(reuse, nullptr);
    EXPECT_EQ(
        u8(reuse->text),
        "The tabindex \"1\" has already been used. While this is valid, it may not be what is intended. Note that "
        "identical tabindex values are navigated in the order in which they appear in the character stream. This "
        "message is displayed only once for this tabindex value.");
    EXPECT_EQ(reuse->type, msgtype::kWarning);
    EXPECT_EQ(categoryOf(result, kReused), "May Not Be Intended");

    accessibility(false);
    // The last two values trigger the separate message for a reused "-1", and the 2 in front is
    // the value the order text must quote.
    result = runBody(u"<input tabindex=2><input tabindex=0><input tabindex=-1><input tabindex=-1>");
    // Both pointers are fetched again because the earlier ones came from the first run's result.
    order = messageWithId(result, kOutOfOrder);
    ASSERT_NE(order, nullptr);
    const std::string older =
        "Ensure that the tab order follows logical relationships and sequences in the content. The "
        "tabindex sequence appears to be out-of-order. The last tabindex used (before this one) was "
        "\"2\". Visit";
    // Only the beginning is compared, up to the word before the address.
    EXPECT_EQ(u8(order->text).substr(0, older.size()), older);
    reuse = messageWithId(result, kReusedNegative);
    ASSERT_NE(reuse, nullptr);
    EXPECT_EQ(
        u8(reuse->text),
        "The tabindex \"-1\" has already been used. While this is valid, it may not be what is intended. Note that "
        "negative tabindex values are focusable, but the element may not be reachable using sequential focus "
        "navigation. This message is displayed only once for this tabindex value.");
    EXPECT_EQ(reuse->type, msgtype::kMessage);
    EXPECT_EQ(categoryOf(result, kOutOfOrder), "General Accessibility");
}

TEST_F(TabOrderTest, OneElementIsCheckedOnce)
{
    accessibility();
    // The start-tag program runs the check again on the element its attribute program checked.
    const int32_t div = tag(u"div", u"runProgram(31);");
    attribute(div, u"tabindex", u"runProgram(31);");
    // Here the tag has a program too, so the check is called twice for each div. "<div
    // tabindex=4>a</div>" takes 23 characters, which puts the second value at 24 + 14 = 38.
    const int32_t result = runBody(u"<div tabindex=4>a</div><div tabindex=3>b</div>");
    EXPECT_EQ(places(result, {kOutOfOrder, kReused}), "2012030706@3:38");
    // A second pass over an element would find its own value already in the array and post
    // kReused. One entry for each div and no such finding show that the repeated call did nothing.
    EXPECT_EQ(strings(*engineOf(result), u"tabindexusedarray"), "4,3");
    EXPECT_EQ(intVariable(result, u"lasttabindexvalue"), 3);
}

// The check reads its state from variables a program can write. With the last value preset to "9",
// the first 7 is already out of order, at column 17. The second 7 is a repeat, but its counter
// stands at 1, so nothing is posted. The value 8 has no preset counter, and its repeat in the
// fourth tag is reported at 3 * 18 + 17 = 71.
TEST_F(TabOrderTest, CountersAndArraysAreLanguageVariables)
{
    accessibility();
    // A configuration program that preset the counter of a value silences its message.
    giveProgram(5, u"$tabindexusederrormsgdisplayedfor7_msgcount = 1; $lasttabindexvalue = \"9\";");
    const int32_t result = runBody(u"<input tabindex=7><input tabindex=7><input tabindex=8><input tabindex=8>");
    EXPECT_EQ(places(result, {kOutOfOrder, kReused}), "2012030706@3:17 2004071200@3:71");
}

// --- 33

class AdjacentLinksTest : public AttributeCheckJobTest {
protected:
    void SetUp() override
    {
        AttributeCheckJobTest::SetUp();
        // TextsAndForms turns this option on again for its Priority 3 run.
        option(1001, 0x200, false);
        giveProgram(5, u"setValueInt(6, 131072);");
        // The check runs at the start tag of a link and looks back at what came before it, so a
        // finding is placed at the second link of a pair.
        tag(u"a", u"runProgram(33);");
        tag(u"span");
        tag(u"img", u"", 2);
        accessibility();
    }
};

// The column is that of the tag name: "<a href=a>x</a>" is 15 characters, so the next link opens
// at 16 and its name is at 17. A line break or a comment does not separate two links, but "|" and
// "&nbsp;" do. An image in the first link prevents the finding only when its tag is written in
// lower case. An anchor counts as a link only if it has an href, on either side of the pair, and a
// link closed inside a span is not adjacent to one after the span.
TEST_F(AdjacentLinksTest, WhatCountsAsAdjacent)
{
    struct Case {
        std::initializer_list<std::u16string_view> body;
        std::string posts;
    };
    const Case cases[] = {
        {{u"<a href=a>x</a><a href=b>y</a>"}, "2004101901@3:17"},
        {{u"<a href=a>x</a>", u"<a href=b>y</a>"}, "2004101901@4:2"},
        {{u"<a href=a>x</a> | <a href=b>y</a>"}, ""},
        {{u"<a href=a>x</a>&nbsp;<a href=b>y</a>"}, ""},
        {{u"<a href=a>x</a><!-- c --><a href=b>y</a>"}, "2004101901@3:27"},
        {{u"<a href=a><img src=i.png alt=i></a><a href=b>y</a>"}, ""},
        {{u"<a href=a><IMG src=i.png alt=i></a><a href=b>y</a>"}, "2004101901@3:37"},
        {{u"<a name=n></a><a href=b>y</a>"}, ""},
        {{u"<a name=n href=m></a><a href=b>y</a>"}, "2004101901@3:23"},
        {{u"<a href=a>x</a><a name=n>y</a>"}, ""},
        {{u"<a href=a>x</a><a name=n href=b>y</a>"}, "2004101901@3:17"},
        {{u"<span><a href=a>x</a></span><a href=b>y</a>"}, ""},
        {{u"<a href=a>x</a><span>z</span>"}, ""},
        {{u"<span>z</span><a href=b>y</a>"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(u8(*c.body.begin()));
        const int32_t result = c.body.size() == 1
                                   ? runBody(*c.body.begin())
                                   : run({.lines = {u"<!DOCTYPE html>", u"<html><head><title>t</title></head><body>",
                                                    *c.body.begin(), *(c.body.begin() + 1), u"</body></html>"}});
        EXPECT_EQ(places(result, {kAdjacent, kAdjacent10}), c.posts);
    }
}

TEST_F(AdjacentLinksTest, TextsAndForms)
{
    int32_t result = runBody(u"<a href=a>x</a><a href=b>y</a>");
    const MsgClass *m = messageWithId(result, kAdjacent);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(u8(m->text),
              "Adjacent links should include non-link, printable characters (surrounded by spaces) between "
              "them. This message is displayed up to 10 times.");
    EXPECT_EQ(m->type, msgtype::kWarning);
    EXPECT_EQ(categoryOf(result, kAdjacent), "General Accessibility");

    wcag10();
    // This is the priority switch that the last part of the test turns off again.
    option(1021, 0x2000000);
    option(1001, 0x200, true);
    result = runBody(u"<a href=a>x</a><a href=b>y</a>");
    m = messageWithId(result, kAdjacent10);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(u8(m->text),
              "Adjacent links should include non-link, printable characters (surrounded by spaces) between them [P3, "
              "10.5]. Do not place two links next to each other without non-linked, printable characters between them "
              "because the two links may be rendered as a single link in some user agents. This message is displayed "
              "up to 10 times.");
    EXPECT_EQ(categoryOf(result, kAdjacent10), "WCAG 1.0 (Priority 3)");

    // The priority 3 form is shown only with its priority on.
    option(1021, 0x2000000, false);
    result = runBody(u"<a href=a>x</a><a href=b>y</a>");
    // With the priority off, the general form does not step in for the missing one.
    EXPECT_EQ(places(result, {kAdjacent, kAdjacent10}), "");
}

TEST_F(AdjacentLinksTest, OnlyWithAccessibilityChecks)
{
    option(1021, 0x100000, false);
    EXPECT_EQ(places(runBody(u"<a href=a>x</a><a href=b>y</a>"), {kAdjacent, kAdjacent10}), "");
}

// Twelve links make eleven adjacent pairs. The counter goes on to 11 while the list stops at 10,
// so the limit holds back messages and not the counting.
TEST_F(AdjacentLinksTest, TenPerDocumentAndSetAsideMessagesDoNotCount)
{
    std::u16string links;
    for (int i = 0; i < 12; ++i)
        links += u"<a href=a>x</a>";
    int32_t result = runBody(links);
    EXPECT_EQ(withIds(result, {kAdjacent}).size(), 10u);
    EXPECT_EQ(intVariable(result, u"adjlinkshavenoprintablecharsbetween_msgcount"), 11);

    // With warnings not shown the store sets each one aside and the counter gives the step back.
    option(1001, 0x8, false);
    result = runBody(links);
    EXPECT_TRUE(withIds(result, {kAdjacent}).empty());
    // A message that is set aside must not use up one of the ten places, so the counter ends at 0
    // and not at 11.
    EXPECT_EQ(intVariable(result, u"adjlinkshavenoprintablecharsbetween_msgcount"), 0);
}

} // namespace
} // namespace vtl::test
