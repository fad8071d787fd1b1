/*
 * Checks how message dialogs turn a style, a caption, texts and an options record into a
 * DialogRequest, and what comes back. A ScriptedBackEnd answers each dialog by its caption and
 * keeps the request it was shown, so a test can look at buttons, texts and icons after the call.
 * The options record goes both ways: the dialog reads it and writes back flags, input text and the
 * state of the check box, so a second call with the same record can act differently. Without a
 * back end the dialogs become notices with a default answer, which NoticeCapture records.
 */
#include "platform/forms/Notifier.h"
#include "platform/forms/MessageDialog.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "support/TestUtil.h"

#include <functional>

namespace vtl::test {
namespace {

// Pairs what the caller got back with what the back end was asked to show, copied out because the
// script that recorded it ends with the helper.
struct Shown {
    int32_t answer;
    DialogRequest request;
};

// Shows the dialog to a script that answers it with `button`, and returns what it saw.
Shown showAnswering(int32_t button, uint32_t style, MessageDialogOptions *options, const char16_t *heading = u"Heading",
                    const char16_t *text = u"Text")
{
    ScriptedBackEnd script;
    script.answer(u"Caption", button);
    FormsBackEndScope scope(script);
    const int32_t answer = ShowMessageDialog(nullptr, text, u"Caption", style, heading, options);
    EXPECT_EQ(script.problems(), "");
    EXPECT_EQ(script.dialogs().size(), 1u);
    // A dialog that never came up has already failed the check above; the empty request keeps the
    // index from running past the end.
    return {answer, script.dialogs().empty() ? DialogRequest() : script.dialogs()[0].request};
}

// The ids stay in the order of the buttons, so comparisons cover their arrangement too.
std::vector<int32_t> ids(const DialogRequest &r)
{
    std::vector<int32_t> all;
    for (const DialogButton &b : r.buttons)
        all.push_back(b.id);
    return all;
}

TEST(MessageDialog, ButtonsEscapeAndTheRecordFollowTheFlagsAndTheStyle)
{
    // Save buttons in place of OK, with Cancel: Esc allowed, the record rewritten.
    MessageDialogOptions save;
    save.flags = 0x201;
    // With this style alone a dialog would not have the ids 100 and 101; they come from the
    // record's flags, and Cancel follows them.
    Shown s = showAnswering(IDCANCEL, 0x10020, &save);
    EXPECT_EQ(s.answer, IDCANCEL);
    EXPECT_EQ(ids(s.request), (std::vector<int32_t>{100, 101, IDCANCEL}));
    EXPECT_EQ(u8(s.request.buttons[0].caption), "&Save");
    EXPECT_EQ(u8(s.request.buttons[1].caption), "Do&n't Save");
    EXPECT_EQ(s.request.defaultButton, 100);
    EXPECT_TRUE(s.request.cancelAllowed);
    EXPECT_EQ(s.request.icon, DialogIcon::Question);
    // The call sets 0x18 in the caller's flags: 0x201 becomes 0x219. Code that reuses a record
    // therefore does not start from the flags it first set.
    EXPECT_EQ(save.flags, 0x219u);
    EXPECT_EQ(save.defaultButton, 0);

    // Without Cancel nothing may close it but the two buttons.
    MessageDialogOptions noCancel;
    noCancel.flags = 0x601;
    s = showAnswering(101, 0x10020, &noCancel);
    EXPECT_EQ(ids(s.request), (std::vector<int32_t>{100, 101}));
    EXPECT_FALSE(s.request.cancelAllowed);
    // isAnswer follows the buttons and cancelAllowed, so a back end can tell that Cancel is no
    // valid answer here.
    EXPECT_FALSE(s.request.isAnswer(IDCANCEL));

    struct Case {
        uint32_t style;
        std::vector<int32_t> buttons;
        bool cancel;
    };
    // The last digit of the style picks the buttons. A lone OK and Yes/No can be cancelled
    // although they have no Cancel button, while 7 gives no buttons and no way to cancel.
    const Case cases[] = {
        {0x10024, {IDYES, IDNO}, true},       {0x10010, {IDOK}, true},
        {0x10021, {IDOK, IDCANCEL}, true},    {0x10023, {IDYES, IDNO, IDCANCEL}, true},
        {0x10022, {IDRETRY, IDCANCEL}, true}, {0x10027, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        // Answers with the last button in the row. The style without buttons has none to name, so
        // OK is used for it.
        s = showAnswering(c.buttons.empty() ? IDOK : c.buttons.back(), c.style, nullptr);
        EXPECT_EQ(ids(s.request), c.buttons);
        EXPECT_EQ(s.request.cancelAllowed, c.cancel);
    }
    // Yes/No answers Esc with Cancel, which callers take for No.
    ScriptedBackEnd script;
    script.answer(u"Caption", IDCANCEL);
    FormsBackEndScope scope(script);
    EXPECT_EQ(ShowMessageDialog(nullptr, nullptr, u"Caption", 0x10024, nullptr, nullptr), IDCANCEL);
    EXPECT_EQ(script.problems(), "");
}

TEST(MessageDialog, ReloadAndCustomButtonsTakeTheNextIds)
{
    MessageDialogOptions o;
    o.flags = 0x1801;
    o.customButtons = std::make_unique<StringArrayStore>();
    // The numbering runs on: 100 and 101 are the save buttons, 102 is Reload All and 103 the first
    // custom button. Cancel keeps its own id and stays last.
    o.customButtons->add(u"Later", StringArrayStore::kAppend);
    const Shown s = showAnswering(103, 0x10020, &o);
    EXPECT_EQ(s.answer, 103);
    EXPECT_EQ(ids(s.request), (std::vector<int32_t>{100, 101, 102, 103, IDCANCEL}));
    EXPECT_EQ(u8(s.request.buttons[2].caption), "Reload &All");
    EXPECT_EQ(u8(s.request.buttons[3].caption), "Later");
    // Here the record receives the default button's id, unlike the plain save dialog above, where
    // it stays 0.
    EXPECT_EQ(o.defaultButton, 100);
}

TEST(MessageDialog, HeadingFooterAndDetails)
{
    // No record: the caption stands in for a missing heading.
    EXPECT_EQ(u8(showAnswering(IDOK, 0x10040, nullptr, nullptr).request.heading), "Caption");

    // A record heading shown once, then the argument again.
    MessageDialogOptions o;
    o.headingText.setString(u"Once");
    // Showing the dialog clears this flag. The second call with the same record then takes the
    // heading from the argument, "Heading", in place of "Once".
    o.flags |= MessageDialogOptions::kHeadingOnce;
    EXPECT_EQ(u8(showAnswering(IDOK, 0x10040, &o).request.heading), "Once");
    EXPECT_EQ(o.flags & MessageDialogOptions::kHeadingOnce, 0u);
    EXPECT_EQ(u8(showAnswering(IDOK, 0x10040, &o).request.heading), "Heading");

    o.detailsText = std::make_unique<StrStoreW>(u"details");
    // The second argument becomes the footer's icon, and 1 gives Information. After the showing
    // footerText still exists but is empty, which is why it can be read through the pointer below.
    o.setFooter(u"a hint", 1);
    Shown s = showAnswering(IDOK, 0x10040, &o);
    EXPECT_EQ(u8(s.request.details), "details");
    EXPECT_EQ(u8(s.request.moreText), "More...");
    EXPECT_EQ(u8(s.request.lessText), "Less...");
    EXPECT_EQ(u8(s.request.footer), "a hint");
    EXPECT_EQ(s.request.footerIcon, DialogIcon::Information);
    // The footer was to be shown once; the details stay.
    EXPECT_EQ(u8(*o.footerText), "");
    EXPECT_EQ(u8(*o.detailsText), "details");
    EXPECT_EQ(u8(showAnswering(IDOK, 0x10040, &o).request.footer), "");
}

TEST(MessageDialog, ThePlainBoxAddsTheFooterWithItsWarning)
{
    MessageDialogOptions o;
    o.setStandardFooter(1);
    // The standard footer chooses icon 2 by itself. In the plain box, which puts the footer into
    // the text, the icon decides the word in front: 2 gives WARNING!, 3 gives ERROR! and 1 gives
    // none.
    EXPECT_EQ(o.footerIcon, 2);
    EXPECT_EQ(u8(plainMessageText(u"Body", &o)), "Body\n\nWARNING! Changes will be lost if not saved.");
    o.footerIcon = 3;
    EXPECT_EQ(u8(plainMessageText(u"Body", &o)), "Body\n\nERROR! Changes will be lost if not saved.");
    o.footerIcon = 1;
    // A null body counts as empty and the blank line before the footer is still written, so the
    // text begins with two line breaks.
    EXPECT_EQ(u8(plainMessageText(nullptr, &o)), "\n\nChanges will be lost if not saved.");
    EXPECT_EQ(u8(plainMessageText(u"Body", nullptr)), "Body");

    ScriptedBackEnd script;
    script.answer(u"Box", IDIGNORE);
    FormsBackEndScope scope(script);
    // The last digit 2 means Abort, Retry and Ignore in the plain box, whereas ShowMessageDialog
    // gives Retry and Cancel for it.
    EXPECT_EQ(ShowPlainMessageBox(nullptr, u"Body", u"Box", 0x12, &o), IDIGNORE);
    ASSERT_EQ(script.dialogs().size(), 1u);
    EXPECT_TRUE(script.dialogs()[0].request.plain);
    EXPECT_EQ(ids(script.dialogs()[0].request), (std::vector<int32_t>{IDABORT, IDRETRY, IDIGNORE}));
}

TEST(MessageDialog, TheInputFieldGivesBackWhatTheUserLeftInIt)
{
    // Both answers are tried because the typed text comes back even after Cancel. A caller has to
    // look at the returned button before it uses inputText.
    for (const int32_t button : {IDOK, IDCANCEL}) {
        MessageDialogOptions o;
        o.inputType = MessageDialogOptions::kInputEdit;
        o.inputText = std::make_unique<StrStoreW>(u"proposed");
        ScriptedBackEnd script;
        script.answer(u"Vantrel: Specify Filename", button, u"/tmp/typed.xml");
        FormsBackEndScope scope(script);
        EXPECT_EQ(ShowMessageDialog(nullptr, u"Text", u"Vantrel: Specify Filename", 0x10021, u"Heading", &o), button);
        EXPECT_EQ(script.problems(), "");
        ASSERT_EQ(script.dialogs().size(), 1u);
        EXPECT_EQ(u8(script.dialogs()[0].request.inputText), "proposed");
        EXPECT_EQ(u8(*o.inputText), "/tmp/typed.xml");
    }
    // Headless: cancelled, the proposal kept.
    MessageDialogOptions o;
    o.inputType = MessageDialogOptions::kInputEdit;
    NoticeCapture notices;
    EXPECT_EQ(ShowMessageDialog(nullptr, u"Text", u"Caption", 0x10021, u"Heading", &o), IDCANCEL);
    // The record had no input text this time. The call leaves one in place, empty, so it can be
    // read afterwards.
    ASSERT_TRUE(o.inputText);
    EXPECT_EQ(u8(*o.inputText), "");
}

TEST(MessageDialog, TheVerificationBoxIsWrittenBack)
{
    MessageDialogOptions o;
    o.verifyText = std::make_unique<StrStoreW>(u"Do not ask again");
    o.flags |= MessageDialogOptions::kVerifyChecked;
    ScriptedBackEnd script;
    // The last argument is how the user leaves the box: unticked in the first dialog, ticked in
    // the second.
    script.answer(u"Caption", IDOK, std::nullopt, false).answer(u"Caption", IDOK, std::nullopt, true);
    FormsBackEndScope scope(script);
    ShowMessageDialog(nullptr, nullptr, u"Caption", 0x10040, nullptr, &o);
    EXPECT_TRUE(script.dialogs()[0].request.verifyChecked);
    EXPECT_EQ(o.flags & MessageDialogOptions::kVerifyChecked, 0u);
    EXPECT_EQ(o.verifyState & 1, 0u);
    ShowMessageDialog(nullptr, nullptr, u"Caption", 0x10040, nullptr, &o);
    // The second dialog starts unticked because it reads the flag the first one wrote back. The
    // flag and the lowest bit of verifyState change together in both calls.
    EXPECT_FALSE(script.dialogs()[1].request.verifyChecked);
    EXPECT_NE(o.flags & MessageDialogOptions::kVerifyChecked, 0u);
    EXPECT_EQ(o.verifyState & 1, 1u);
    EXPECT_EQ(script.problems(), "");
}

TEST(MessageDialog, OnlyHttpAnchorsBecomeLinks)
{
    const std::vector<TextRun> runs = parseDialogLinks(
        u"See <a href=\"https://example.org/\">a</a> and <a href=\"file:///bin/sh\">b</a>, <A HREF='HTTP://x.test'>c</A>.");
    // Two links give five runs: text, link, text, link, text. The file: anchor is not a link, so
    // it melts into the text around it, tags included. Upper-case tags and single quotes are
    // accepted, and the address keeps its spelling.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(u8(runs[0].text), "See ");
    EXPECT_EQ(u8(runs[1].text), "a");
    EXPECT_EQ(u8(runs[1].href), "https://example.org/");
    EXPECT_EQ(u8(runs[2].text), " and <a href=\"file:///bin/sh\">b</a>, ");
    EXPECT_EQ(u8(runs[2].href), "");
    EXPECT_EQ(u8(runs[3].href), "HTTP://x.test");
    EXPECT_EQ(u8(runs[4].text), ".");

    // Without the links flag a dialog's text is one plain run.
    DialogRequest r;
    EXPECT_EQ(r.runsOf(u"<a href=\"http://x\">y</a>").size(), 1u);
    r.links = true;
    EXPECT_EQ(u8(r.runsOf(u"<a href=\"http://x\">y</a>")[0].href), "http://x");

    // Markup that is not a whole http anchor stays as written.
    for (const char16_t *text : {u"<a href=\"javascript:alert(1)\">x</a>", u"<a href=\"http://x\"><b>y</b></a>",
                                 u"<a href=\"http://x\">unclosed", u"<a href=\"http://x>q</a>", u"<b>bold</b>"}) {
        const std::vector<TextRun> plain = parseDialogLinks(text);
        ASSERT_EQ(plain.size(), 1u) << u8(text);
        EXPECT_EQ(plain[0].text, text);
        EXPECT_EQ(u8(plain[0].href), "");
    }
}

TEST(MessageDialog, HeadlessDialogsAreNoticesAnsweredSafely)
{
    NoticeCapture notices;
    // The default answer avoids going ahead: No for Yes/No, Cancel where there is one, and 101,
    // Don't Save, where the dialog offers just the two save buttons.
    EXPECT_EQ(ShowMessageDialog(nullptr, u"Body", u"Caption", 0x10024, u"Sure?", nullptr), IDNO);
    MessageDialogOptions save;
    save.flags = 0x201;
    save.setStandardFooter(1);
    EXPECT_EQ(ShowMessageDialog(nullptr, nullptr, u"Save?", 0x10020, u"Save it?", &save), IDCANCEL);
    MessageDialogOptions noCancel;
    noCancel.flags = 0x601;
    EXPECT_EQ(ShowMessageDialog(nullptr, nullptr, u"Save?", 0x10020, u"Save it?", &noCancel), 101);
    ASSERT_EQ(notices.notices().size(), 3u);
    EXPECT_EQ(u8(notices.notices()[0].text), "Sure?\n\nBody");
    EXPECT_EQ(notices.notices()[0].type, 0x10024u);
    // The null body leaves no gap, so the footer follows the heading directly. The notice has no
    // WARNING! in front of it, unlike the plain box.
    EXPECT_EQ(u8(notices.notices()[1].text), "Save it?\n\nChanges will be lost if not saved.");

    // A handler's answer counts only where the dialog has it.
    notices.answerWith(100);
    EXPECT_EQ(ShowMessageDialog(nullptr, nullptr, u"Save?", 0x10020, u"Save it?", &noCancel), 100);
    // 100 is no button of a Yes/No dialog, so the handler's answer is dropped and the default No
    // returned.
    EXPECT_EQ(ShowMessageDialog(nullptr, nullptr, u"Q", 0x10024, nullptr, nullptr), IDNO);
}

TEST(MessageDialog, DialogsNestNoDeeperThanTheLimit)
{
    // Each dialog's answer opens the next one, through a back end that nests.
    struct Nesting : FormsBackEnd {
        size_t deepest = 0;
        int32_t showDialog(DialogRequest &) override
        {
            // Each dialog is already listed in openWindows when its back end is called, so the
            // first call sees one and the largest value seen is the depth reached.
            deepest = std::max(deepest, openWindows().size());
            // The call goes back into this function until ShowMessageDialog refuses to go deeper
            // and returns without asking the back end. Both values returned are valid answers to
            // an OK/Cancel dialog.
            return ShowMessageDialog(nullptr, nullptr, u"again", 0x10021, nullptr, nullptr) == IDCANCEL ? IDOK
                                                                                                        : IDCANCEL;
        }
        bool canShowForms() const override { return false; }
        void runModal(Form &) override {}
        bool chooseFile(FileDialog &) override { return false; }
    } nesting;
    FormsBackEndScope scope(nesting);
    ShowMessageDialog(nullptr, nullptr, u"first", 0x10021, nullptr, nullptr);
    EXPECT_EQ(nesting.deepest, kMaxModalDepth);
    EXPECT_TRUE(openWindows().empty());
}

} // namespace
} // namespace vtl::test
