// Width and height values with their sizing-keyword notes, and the line-height note.
#include "css/CssTestUtil.h"

#include "css/CssCheckFunctions.h"
#include "css/CssCheckRegistry.h"
#include "engine/EngineTestUtil.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

namespace vtl::test {
namespace {

// Runs the width validator on single declarations and on whole sheets, and calls the line-height
// note by hand. take() reads one declaration, hands it to validateWidth() and turns the result
// into the number of tokens taken, or -1 for a refusal. The sheet tests go through the full check
// instead and look at the messages left in the engine's store. Options are set after the sheet is
// prepared and before it is checked, so that the check sees them.
class SizingTest : public CssTest {
protected:
    int take(std::u16string_view text)
    {
        StyleObject &d = readDeclaration(text);
        if (validateWidth(d))
            return int(d.tokenCursor);
        // A refusal has to leave the cursor at 0, or whatever reads the value next would start in
        // the middle of it.
        EXPECT_EQ(d.tokenCursor, 0u) << u8(StrStoreW(text));
        return -1;
    }
};

TEST_F(SizingTest, SizingValues)
{
    const struct {
        const char16_t *text;
        int taken;
        bool css3;
    } cases[] = {
        {u"width: auto", 1, false},
        {u"width: 50%", 1, false},
        {u"width: 10px", 1, false},
        {u"width: 10px border-box", 2, true},
        {u"width: -moz-available", 1, true},
        {u"width: -webkit-min-content", 1, true},
        {u"inline-size: -webkit-min-content", 1, false},
        {u"width: 10% content-box content-box", 2, true},
        {u"width: border-box", -1, false},
        {u"width: complex", -1, false},
        {u"height: complex", 1, false},
        {u"width: 10px red", 1, false},
    };
    // A negative length is taken with the matcher's error.
    EXPECT_EQ(take(u"width: -10px"), 1);
    // Read before the loop, since the next take() starts with an empty message store.
    EXPECT_EQ(count(465), 1) << allTexts();
    for (const auto &c : cases) {
        // The count tells a partial match from a refusal: "width: 10px red" gives 1 with red left
        // over, "width: complex" gives -1. "height: complex" gives 1 from the same validator, so
        // the outcome depends on the property name too.
        EXPECT_EQ(take(c.text), c.taken) << u8(StrStoreW(c.text));
        if (c.taken > 0) {
            EXPECT_EQ(bool(declaration(0).flags & declflag::kCss3Value), c.css3) << u8(StrStoreW(c.text));
        }
    }
}

TEST_F(SizingTest, KeywordNotesEndToEnd)
{
    readSheet({u"p { width: intrinsic } q { height: intrinsic } a { width: intrinsic }"});
    EXPECT_EQ(count(2014092600), 1) << allTexts();
    EXPECT_EQ(count(2014092602), 1) << allTexts();
    EXPECT_EQ(textOf(2014092600),
              "The \"intrinsic\" value is an old WebKit value. As of June 2012 WebKit implements the standard "
              "\"fit-content\" value as well. This message is displayed only once.");
    const MsgStoreW &messages = *engine->store();
    // The count of 1 above guarantees a match; without one this loop would check nothing.
    for (int32_t i = 0; i < messages.count(); ++i)
        if (messages.at(i)->msgId == 2014092600) {
            EXPECT_EQ(messages.at(i)->type, msgtype::kMessage);
            EXPECT_EQ(u8(StrStoreW(messages.at(i)->categoryText())), "WebKit");
        }
    // Column 12 is the first letter of intrinsic in "p { width: intrinsic", 9 is its length and
    // "m" marks a message. The 20 characters end with the first digit of the next entry.
    EXPECT_EQ(located().substr(0, 20), "2014092600@1:12+9m 2");

    readSheet({u"p { width: min-content } p { width: max-content } p { width: fit-content } p { width: available }"
               u" q { width: -webkit-min-content } b { height: fill-available } b { height: 1px content-box }"
               u" b { height: complex }"});
    EXPECT_EQ(count(2014010101), 0) << allTexts();
    EXPECT_EQ(count(2014092603), 1) << allTexts();
    EXPECT_EQ(count(2014092605), 1) << allTexts();
    EXPECT_EQ(count(2014092606), 1) << allTexts();
    // Valid values: no invalid-value message.
    EXPECT_EQ(count(2014010100) + count(2014092607), 0) << allTexts();
}

TEST_F(SizingTest, LineHeightNote)
{
    auto run = [&](bool access, bool wcag, bool aaa) {
        prepareSheet({u"p { line-height: 1.2 }"});
        setEngineOption(*engine, 1021, 0x100000, access);
        setEngineOption(*engine, 1035, 0x1, wcag);
        setEngineOption(*engine, 1035, 0x8, aaa);
        checker->checkStyleSheet();
        StyleObject &d = declaration(0);
        d.tokenize();
        // Puts the cursor behind the single token 1.2, where a validator that took the value would
        // have left it.
        d.tokenCursor = 1;
        DeclCheckArgs args;
        args.declaration = &d;
        const PropertyNote note = findPropertyNote(u"reportLineHeightTooSmall");
        // On failure this leaves the lambda and not the test, so the counts after run() are still
        // checked.
        ASSERT_NE(note, nullptr);
        // Four calls go past the limit of 3, whatever the sheet check has posted itself.
        for (int i = 0; i < 4; ++i)
            note(*checker, args, PropertyCheckStep{});
    };
    run(true, false, false);
    EXPECT_EQ(count(2019031800), 3) << allTexts();
    EXPECT_EQ(textOf(2019031800),
              "Be sure to use a minimum value of 1.5 for \"line-height\" for main paragraph content. Visit "
              "https://www.w3.org/TR/WCAG21/#visual-presentation for more information. This message is displayed up "
              "to 3 times.");
    // WCAG 2 without level AAA silences both forms of the note. With AAA, in the next run, it
    // comes under the other id and names its reference.
    run(true, true, false);
    EXPECT_EQ(count(2019031800) + count(2019031801), 0) << allTexts();
    run(true, true, true);
    EXPECT_EQ(count(2019031801), 3) << allTexts();
    EXPECT_TRUE(textOf(2019031801)
                    .starts_with("Be sure to use a minimum value of 1.5 for \"line-height\" for main "
                                 "paragraph content. [AAA, 1.4.8]. Visit"))
        << allTexts();
    run(false, false, false);
    EXPECT_EQ(count(2019031800) + count(2019031801), 0) << allTexts();
}

} // namespace
} // namespace vtl::test
