/*
 * Tests the status object that carries an error code and an optional text, and how it is rendered
 * as "code: text". The cases follow a status through setting, adding further errors, printf-like
 * formatting, copying and finally showing it through a notice function. A special code,
 * kTextOnlyCode, marks errors that have a text but no number, and they render without a prefix.
 * Most checks compare the rendered form, since it shows code and text together.
 */
#include "core/ErrorStoreW.h"
#include "platform/forms/Notifier.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using vtl::ErrorStoreW;
using vtl::StrStoreW;
using vtl::test::u8;

namespace {

std::string render(const ErrorStoreW &e)
{
    StrStoreW out;
    return u8(e.getErrorText(out));
}

} // namespace

TEST(ErrorStoreW, AFreshStatusRendersNothing)
{
    vtl::NoticeCapture capture;
    ErrorStoreW e;
    EXPECT_FALSE(e.hasError());
    EXPECT_EQ(render(e), "");
    StrStoreW out(u"x");
    // describe and appendTo add to what the store already holds. A fresh status adds nothing,
    // whereas a null status given to describe adds "(no error)".
    ErrorStoreW::describe(out, &e);
    ErrorStoreW::appendTo(out, e);
    EXPECT_EQ(u8(out), "x");
    e.showMessageBox(u"Caption", vtl::showErrorNotice);
    EXPECT_TRUE(capture.notices().empty());

    ErrorStoreW::describe(out, nullptr);
    EXPECT_EQ(u8(out), "x(no error)");
}

TEST(ErrorStoreW, SetAndRender)
{
    struct Case {
        int32_t code;
        const char16_t *text;
        int32_t expectedCode;
        const char *rendered;
        bool hasTextObject;
    };
    // Code 0 with a text turns into kTextOnlyCode, so hasError() holds. An empty text is never
    // stored: text() stays null, and rendering fills in "(no error text)" after a number.
    // kTextOnlyCode without a text still counts as an error although it renders as "(no error)".
    const Case cases[] = {
        {0, u"T", ErrorStoreW::kTextOnlyCode, "T", true},
        {5, u"", 5, "5: (no error text)", false},
        {5, nullptr, 5, "5: (no error text)", false},
        {ErrorStoreW::kTextOnlyCode, u"", ErrorStoreW::kTextOnlyCode, "(no error)", false},
        {-3, u"A", -3, "-3: A", true},
        {2006040600, u"file missing", 2006040600, "2006040600: file missing", true},
        {0, u"", 0, "", false},
        {0, nullptr, 0, "", false},
    };
    for (const Case &c : cases) {
        ErrorStoreW plain, fromStore;
        plain.set(c.code, c.text);
        // This overload has no null to pass, so a null text is tried as an empty store, and both
        // must end in the same state.
        fromStore.set(c.code, StrStoreW(c.text ? c.text : u""));
        for (const ErrorStoreW *e : {&plain, &fromStore}) {
            EXPECT_EQ(e->code(), c.expectedCode) << c.rendered;
            EXPECT_EQ(e->hasError(), c.expectedCode != 0) << c.rendered;
            EXPECT_EQ(render(*e), c.rendered);
            EXPECT_EQ(e->text() != nullptr, c.hasTextObject) << c.rendered;
        }
    }
}

TEST(ErrorStoreW, SettingReplacesAndCodeZeroWithoutTextClears)
{
    ErrorStoreW e;
    e.set(5, u"A");
    e.set(7, u"B");
    EXPECT_EQ(render(e), "7: B");
    e.set(6, u"");
    EXPECT_EQ(render(e), "6: (no error text)");
    // Setting an empty text drops the old one, so "B" cannot reappear under the new code.
    EXPECT_EQ(e.text(), nullptr);
    e.set(0, u"C");
    EXPECT_EQ(render(e), "C");
    e.set(0, nullptr);
    EXPECT_FALSE(e.hasError());
    EXPECT_EQ(e.text(), nullptr);
    EXPECT_EQ(render(e), "");
}

TEST(ErrorStoreW, AddingJoinsEarlierErrorsIntoTheText)
{
    struct Step {
        int32_t code;
        const char16_t *text;
    };
    struct Case {
        std::vector<Step> steps;
        int32_t code;
        const char *rendered;
    };
    // Adding renders the present error, appends "; " and the new text, and takes the new code. So
    // 5 with A and then 7 with B holds the text "5: A; B" under code 7 and renders as "7: 5: A;
    // B". A missing new text is written out as "(no error text)" when it joins an earlier error.
    const Case cases[] = {
        {{{5, u"A"}}, 5, "5: A"},
        {{{5, u"A"}, {7, u"B"}}, 7, "7: 5: A; B"},
        {{{3, nullptr}}, 3, "3: (no error text)"},
        {{{0, u"A"}, {0, u"B"}, {0, u"C"}}, ErrorStoreW::kTextOnlyCode, "A; B; C"},
        {{{0, u"A"}, {9, u""}}, 9, "9: A; (no error text)"},
        {{{4, u"A"}, {0, u"B"}}, ErrorStoreW::kTextOnlyCode, "4: A; B"},
        {{{5, u"A"}, {5, u"B"}, {0, u"C"}}, ErrorStoreW::kTextOnlyCode, "5: 5: A; B; C"},
    };
    for (const Case &c : cases) {
        ErrorStoreW e;
        for (const Step &s : c.steps)
            e.addError(s.code, s.text);
        EXPECT_EQ(e.code(), c.code) << c.rendered;
        EXPECT_EQ(render(e), c.rendered);
    }
}

TEST(ErrorStoreW, AddFromTakesTheOthersCodeAndRawText)
{
    ErrorStoreW target, none;
    target.set(0, u"A");
    target.addFrom(none);
    EXPECT_EQ(render(target), "A");

    ErrorStoreW bare;
    bare.set(4, u"");
    target.addFrom(bare);
    EXPECT_EQ(target.code(), 4);
    EXPECT_EQ(render(target), "4: A; (no error text)");

    ErrorStoreW numbered;
    numbered.set(8, u"B");
    ErrorStoreW fresh;
    // The raw text is taken, not the rendered one, which would have given "8: 8: B".
    fresh.addFrom(numbered);
    EXPECT_EQ(render(fresh), "8: B");

    // Adding a status to itself joins its rendered form "8: B" with its raw text "B" under the
    // same code 8.
    fresh.addFrom(fresh);
    EXPECT_EQ(render(fresh), "8: 8: B; B");

    // The status's own text, added to itself, is read before it grows.
    ErrorStoreW own;
    own.set(0, u"C");
    own.addError(0, own.text()->getString());
    EXPECT_EQ(render(own), "C; C");
}

// A slot is a pointer that stays null until the first complaint with a text arrives; that call
// creates the status, and later ones add to it. A null slot address is ignored.
TEST(ErrorStoreW, SlotsCollectComplaintsFromNothing)
{
    ErrorStoreW *slot = nullptr;
    ErrorStoreW::addToSlot(&slot, u"");
    ErrorStoreW::addToSlot(&slot, nullptr);
    ErrorStoreW::addToSlotStr(&slot, StrStoreW(u""));
    EXPECT_EQ(slot, nullptr);
    ErrorStoreW::addToSlot(nullptr, u"ignored");

    ErrorStoreW::addToSlot(&slot, u"A");
    ErrorStoreW::addToSlotStr(&slot, StrStoreW(u"B"));
    // The created status belongs to the caller. Taking it over before the check frees it even if
    // the test stops there.
    std::unique_ptr<ErrorStoreW> owned(slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->code(), ErrorStoreW::kTextOnlyCode);
    EXPECT_EQ(render(*slot), "A; B");
}

TEST(ErrorStoreW, FormattedSetting)
{
    struct Case {
        int32_t code;
        const char16_t *format, *s1, *s2;
        int32_t i1, i2;
        const char *rendered;
    };
    // Arguments are handed out in the fixed order s1, i1, s2, i2, whatever the conversion asks
    // for. That is why "%d|%s" with "ab" and 5 gives "ab|5", and why many rows start with %s and
    // an empty text, just to reach i1. A star takes an argument too: -3 becomes a left-aligned
    // width of 3. A %c of 0 ends the text, which loses " tail".
    const Case cases[] = {
        {2013070200, u"cannot do this or use this function in this program type: %s", u"getTagName()", nullptr, 0, 0,
         "2013070200: cannot do this or use this function in this program type: getTagName()"},
        {0, u"100% sure %s", nullptr, nullptr, 0, 0, "100% sure %s"},
        {0, u"%s and %d, %s or %d", u"a", u"b", 1, 2, "a and 1, b or 2"},
        {0, u"[%5s][%-4d][%.2s][%05d]", u"abc", u"xyz", 42, -7, "[  abc][42  ][xy][-0007]"},
        {0, u"%s%x %s%#X %%", u"", u"", 255, -1, "ff 0XFFFFFFFF %"},
        {0, u"%s%+d %s%o", u"", u"", 7, 8, "+7 10"},
        {0, u"%s%5.3d|%s%.0d|", u"", u"", 7, 0, "  007||"},
        {0, u"%s%c%s", u"", nullptr, 65, 0, "A"},
        {0, u"%s%hd", u"", nullptr, 65537, 0, "1"},
        // The other kind of argument shows as it is; missing ones as empty or 0.
        {0, u"%d|%s", u"ab", nullptr, 5, 0, "ab|5"},
        {0, u"%s%d%s%d<%s|%d>", u"a", u"b", 1, 2, "a1b2<|0>"},
        {0, u"%s%*s|", u"", u"x", -3, 0, "x  |"},
        // Conversions for arguments that cannot be given stay as they are.
        {0, u"%s %f %n %p", u"a", nullptr, 0, 0, "a %f %n %p"},
        {0, u"%s%c tail", u"a", nullptr, 0, 0, "a"},
        {7, nullptr, nullptr, nullptr, 0, 0, "7: (no error text)"},
        {0, u"%s", u"", nullptr, 0, 0, "(no error)"},
    };
    for (const Case &c : cases) {
        ErrorStoreW e;
        e.setf(c.code, c.format, c.s1, c.s2, c.i1, c.i2);
        EXPECT_EQ(render(e), c.rendered) << c.rendered;
    }

    ErrorStoreW cleared;
    cleared.set(5, u"A");
    // Code 0 with an empty format clears the status, even though arguments are given.
    cleared.setf(0, u"", u"x", nullptr, 1, 0);
    EXPECT_FALSE(cleared.hasError());
}

TEST(ErrorStoreW, FormattedTextStopsAtItsBuffer)
{
    // Room for the template, the texts and 100 units, one of them the terminator.
    ErrorStoreW e;
    e.setf(1, u"%s%300d", u"ab", nullptr, 9, 0);
    const std::string text = u8(*e.text());
    // The format has 7 units and the text 2, and 99 remain of the 100 once the terminator is taken
    // off: 108 in all.
    EXPECT_EQ(text.size(), 7u + 2u + 99u);
    EXPECT_EQ(text.substr(0, 3), "ab ");
    // %300d puts 299 spaces before the 9, so the text is cut off long before the digit and nothing
    // but spaces follows "ab".
    EXPECT_EQ(text.find_first_not_of(' ', 2), std::string::npos);
}

TEST(ErrorStoreW, AssignmentCopiesDeeply)
{
    ErrorStoreW source;
    source.set(5, u"A");
    ErrorStoreW copy(source), assigned;
    assigned.set(1, u"old");
    assigned = source;
    // Changing the source after copying would show up in both copies if they shared its text.
    source.set(6, u"B");
    EXPECT_EQ(render(copy), "5: A");
    EXPECT_EQ(render(assigned), "5: A");

    ErrorStoreW none;
    assigned = none;
    EXPECT_FALSE(assigned.hasError());
    EXPECT_EQ(render(assigned), "");

    ErrorStoreW &self = source;
    // Self-assignment must keep the text, so the old one may not be freed before it has been
    // copied.
    source = self;
    EXPECT_EQ(render(source), "6: B");
}

namespace {

// recordNotice is a free function without an object to write to, so it leaves what it was given in
// these two variables.
std::string givenText, givenCaption;
void recordNotice(std::u16string_view text, std::u16string_view caption)
{
    givenText = u8(StrStoreW(text));
    givenCaption = u8(StrStoreW(caption));
}

} // namespace

// The string layer shows nothing itself: the rendered error goes to the function it is given.

TEST(ErrorStoreW, MessageBoxGoesToTheGivenNotice)
{
    vtl::NoticeCapture capture;
    ErrorStoreW e;
    // A marker value tells "not called" apart from "called with an empty text".
    givenText = givenCaption = "none";
    e.showMessageBox(u"Load", recordNotice);
    EXPECT_EQ(givenText, "none"); // no error, no notice
    e.set(7, u"B");
    e.showMessageBox(u"Load", recordNotice);
    EXPECT_EQ(givenText, "7: B");
    EXPECT_EQ(givenCaption, "Load");
    // With no function to call, the error is dropped silently; the capture confirms that it does
    // not fall back to the notifier.
    e.showMessageBox(u"Load", nullptr);
    EXPECT_TRUE(capture.notices().empty());
}

TEST(ErrorStoreW, MessageBoxGoesThroughTheNotifier)
{
    vtl::NoticeCapture capture;
    ErrorStoreW e;
    e.set(5, u"A");
    e.showMessageBox(u"Load", vtl::showErrorNotice);
    const auto notices = capture.notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(u8(notices[0].caption), "Load");
    EXPECT_EQ(u8(notices[0].text), "5: A");
    // The mask keeps the icon bits of the message box type, so the check does not depend on the
    // buttons or other flags.
    EXPECT_EQ(notices[0].type & 0xF0, unsigned(vtl::MB_ICONERROR));
}
