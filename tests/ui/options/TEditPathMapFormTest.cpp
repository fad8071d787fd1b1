/*
 * Runs the path mapping editor against scripted user steps and checks what reaches the XML
 * element, the form's mode flags and the validator's tip flags. The fixture builds a validator,
 * one mapping element and one form bound to both. A test queues steps on a ScriptedBackEnd, show()
 * runs the form modally against them, and the assertions read the results. Form and element last
 * for the whole test, so a second showing starts from what the first left. The step that handles a
 * message, chooser or tip is queued right after the click that raises it.
 */
#include "api/ConfigClass.h"
#include "api/HandleTable.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/ScriptedBackEnd.h"
#include "platform/forms/TQzTipForm.h"
#include "support/PrivateHome.h"
#include "ui/options/TEditPathMapForm.h"
#include "vantrel/vtl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vtl::test {
namespace {

// Compared with the whole text of the tip window, so a change of wording or of the blank line
// between the paragraphs fails the test.
constexpr char16_t kPathMapSlashTip[] =
    u"If the 'Map From' or the 'Map To' text ends in a slash character, then it is typical that both should end in "
    u"a slash character.\n\nYou may want to go back and change this unless you are sure that it is correct the way "
    u"it is.";

class PathMapEditor : public PrivateHome {
protected:
    void SetUp() override
    {
        PrivateHome::SetUp();
        handle = VTLGetNewHandle(VTL_NEW_VALIDATOR);
        // A fatal failure in SetUp makes gtest skip the test body, so config() is not dereferenced
        // there with a bad handle.
        ASSERT_GE(handle, 0);
        mapping = set.addChildElement(u"pathmapcfg", 0);
        // Both sides start with a trailing slash, so a test gets a mismatch by changing just one
        // of them.
        mapping->addAttribute(u"basebeginswith", u"/srv/site/");
        mapping->addAttribute(u"mapto", u"http://h/");
        form = std::make_unique<TEditPathMapForm>(nullptr, config());
        form->pathMapNode = mapping;
        form->modeFlags = TEditPathMapForm::kEditMapping;
    }
    void TearDown() override
    {
        // The form goes before the base tears down and before the members it points into are
        // destroyed.
        form.reset();
        PrivateHome::TearDown();
    }
    // Looks the handle up on each call. The cast is unchecked and relies on the handle having been
    // made with VTL_NEW_VALIDATOR.
    ConfigClass &config() { return *static_cast<ConfigClass *>(findHandle(handle)); }

    // Shows the editor with the script, which must run as written.
    int32_t show(ScriptedBackEnd &script)
    {
        // The back end is installed only until this function returns, so a showModal() called
        // outside show() runs without it.
        FormsBackEndScope scope(script);
        const int32_t result = form->showModal();
        EXPECT_EQ(script.problems(), "");
        return result;
    }
    std::string attribute(const char16_t *name) const
    {
        // The placeholder keeps a missing attribute distinct from one that is present but empty.
        const StrStoreW *value = mapping->getAttributeValue(name, -1);
        return value ? u8(*value) : "(none)";
    }
    // The step itself always succeeds; the check reports through its own EXPECTs. The reference
    // cast throws std::bad_cast if another window is on top.
    static ScriptedBackEnd::Action on(std::function<void(TEditPathMapForm &)> check)
    {
        return [check](Form &top) {
            check(dynamic_cast<TEditPathMapForm &>(top));
            return true;
        };
    }
    // The tip window is on top: records its text and closes it, ticking "Do not show again" when asked.
    ScriptedBackEnd::Action closeTip(bool notAgain)
    {
        return [this, notAgain](Form &top) {
            auto *tip = dynamic_cast<TQzTipForm *>(&top);
            if (!tip)
                return false;
            tipTexts.push_back(u8(tip->TipTextBox.text()));
            // The box is set before OK is clicked, because the click ends the tip.
            tip->NotAgainCheckBox.setChecked(notAgain);
            return userClick(tip->OKBtn);
        };
    }

    int32_t handle = -1;
    QzNodeClassW set;
    // attribute() reads this element even after a test points the form at another one or at none.
    QzNodeClassW *mapping = nullptr;
    std::unique_ptr<TEditPathMapForm> form;
    std::vector<std::string> tipTexts;
};

TEST_F(PathMapEditor, EditModeFillsTheEditsAndOkStoresTrimmedTextsWithTheSlashTip)
{
    // Set explicitly, so the test does not depend on the default tip flags.
    config().tipFlags |= TEditPathMapForm::kSlashTipBit;
    form->modeFlags |= TEditPathMapForm::kMappingChanged; // left from an earlier showing
    ScriptedBackEnd script;
    script
        .act(u"filled", on([](TEditPathMapForm &f) {
                 EXPECT_EQ(u8(f.text()), "Edit Path Mapping");
                 EXPECT_EQ(u8(f.MapFromEdit.text()), "/srv/site/");
                 EXPECT_EQ(u8(f.MapToEdit.text()), "http://h/");
                 EXPECT_EQ(f.modeFlags & TEditPathMapForm::kMappingChanged, 0u);
             }))
        .setText(u"MapToEdit", u" http://h ")
        .click(u"OKBtn")
        .act(u"tip", closeTip(false));
    EXPECT_EQ(show(script), kModalOk);
    EXPECT_EQ(attribute(u"mapto"), "http://h");
    EXPECT_EQ(attribute(u"basebeginswith"), "/srv/site/");
    // Compares the whole word, so a stray extra mode bit fails too.
    EXPECT_EQ(form->modeFlags, TEditPathMapForm::kEditMapping | TEditPathMapForm::kMappingChanged);
    EXPECT_EQ(tipTexts, std::vector<std::string>{u8(kPathMapSlashTip)});
    EXPECT_EQ(script.windows(), (std::vector<std::u16string>{u"Edit Path Mapping", u"Tip"}));
    // The tip stays on until the user turns it off, in the handle's own flag word.
    EXPECT_NE(config().tipFlags & TEditPathMapForm::kSlashTipBit, 0u);

    ScriptedBackEnd again;
    again.setText(u"MapToEdit", u"http://other").click(u"OKBtn").act(u"tip", closeTip(true));
    EXPECT_EQ(show(again), kModalOk);
    EXPECT_EQ(config().tipFlags & TEditPathMapForm::kSlashTipBit, 0u);
}

TEST_F(PathMapEditor, WithTheTipBitClearChangesAreStoredWithoutATip)
{
    config().tipFlags &= ~TEditPathMapForm::kSlashTipBit;
    ScriptedBackEnd script;
    script.setText(u"MapFromEdit", u"  C:\\site\\ ").setText(u"MapToEdit", u"http://h").click(u"OKBtn");
    EXPECT_EQ(show(script), kModalOk);
    EXPECT_EQ(attribute(u"basebeginswith"), "C:\\site\\");
    EXPECT_EQ(attribute(u"mapto"), "http://h");
    EXPECT_EQ(script.windows(), std::vector<std::u16string>{u"Edit Path Mapping"});
    EXPECT_NE(form->modeFlags & TEditPathMapForm::kMappingChanged, 0u);
}

TEST_F(PathMapEditor, OkWithoutChangesAndCancelWriteNothing)
{
    // Blanks typed around an unchanged text are no change.
    ScriptedBackEnd unchanged;
    // Trimming removes the blank and the tab, leaving "/srv/site/", equal to the stored value, so
    // the changed flag stays clear.
    unchanged.setText(u"MapFromEdit", u" /srv/site/\t").click(u"OKBtn");
    EXPECT_EQ(show(unchanged), kModalOk);
    EXPECT_EQ(form->modeFlags & TEditPathMapForm::kMappingChanged, 0u);
    EXPECT_EQ(attribute(u"basebeginswith"), "/srv/site/");
    EXPECT_EQ(attribute(u"mapto"), "http://h/");

    ScriptedBackEnd cancelled;
    // Map To is empty here, yet no message is answered in the script: Cancel skips the check that
    // OK makes.
    cancelled.setText(u"MapFromEdit", u"/x/").setText(u"MapToEdit", u"").click(u"CancelBtn");
    EXPECT_EQ(show(cancelled), kModalCancel);
    EXPECT_EQ(form->modeFlags & TEditPathMapForm::kMappingChanged, 0u);
    EXPECT_EQ(attribute(u"basebeginswith"), "/srv/site/");
    EXPECT_EQ(attribute(u"mapto"), "http://h/");
}

TEST_F(PathMapEditor, ACaseChangeIsAChangeAndMissingAttributesAreAdded)
{
    ScriptedBackEnd caseOnly;
    caseOnly.setText(u"MapToEdit", u"HTTP://h/").click(u"OKBtn");
    EXPECT_EQ(show(caseOnly), kModalOk);
    EXPECT_EQ(attribute(u"mapto"), "HTTP://h/");
    EXPECT_NE(form->modeFlags & TEditPathMapForm::kMappingChanged, 0u);

    // Add mode starts empty although the last showing edited a mapping.
    QzNodeClassW *added = set.addChildElement(u"pathmapcfg", 0);
    form->pathMapNode = added;
    // Plain assignment also drops the changed flag left by the case-only showing, so the final
    // comparison proves that this showing set it.
    form->modeFlags = TEditPathMapForm::kAddMapping;
    ScriptedBackEnd add;
    // OK is clicked three times. The first finds both sides empty and the second finds Map To
    // blank after trimming, so each brings the message; the third has both texts and stores them.
    add.act(u"empty", on([](TEditPathMapForm &f) {
                EXPECT_EQ(u8(f.text()), "Add New Path Mapping");
                EXPECT_EQ(f.MapFromEdit.text(), u"");
                EXPECT_EQ(f.MapToEdit.text(), u"");
            }))
        .click(u"OKBtn")
        .answer(u"Vantrel: Specify Path Mapping", IDOK)
        .setText(u"MapFromEdit", u"/srv/other/")
        .setText(u"MapToEdit", u" ")
        .click(u"OKBtn")
        .answer(u"Vantrel: Specify Path Mapping", IDOK)
        .setText(u"MapToEdit", u"http://o/")
        .click(u"OKBtn");
    EXPECT_EQ(show(add), kModalOk);
    // Read directly, since attribute() looks at the fixture's element and not at the added one.
    EXPECT_EQ(u8(*added->getAttributeValue(u"basebeginswith", -1)), "/srv/other/");
    EXPECT_EQ(u8(*added->getAttributeValue(u"mapto", -1)), "http://o/");
    EXPECT_EQ(form->modeFlags, TEditPathMapForm::kAddMapping | TEditPathMapForm::kMappingChanged);
}

// An empty side is refused with a message and the dialog stays open; Cancel then leaves the
// mapping as it was.
TEST_F(PathMapEditor, AnEmptySideIsRefusedAndNothingIsStored)
{
    // The cases are Map To alone given, Map From with a Map To of blanks, and neither. They share
    // one form, and each ends in Cancel, so the next starts from the same element.
    for (const auto &[from, to] :
         {std::pair{u"", u"http://h/"}, std::pair{u"/srv/site/", u"  "}, std::pair{u"", u""}}) {
        ScriptedBackEnd script;
        script.setText(u"MapFromEdit", from)
            .setText(u"MapToEdit", to)
            .click(u"OKBtn")
            .answer(u"Vantrel: Specify Path Mapping", IDOK)
            .click(u"CancelBtn");
        EXPECT_EQ(show(script), kModalCancel);
        // Fatal, because the next line indexes the first dialog.
        ASSERT_EQ(script.dialogs().size(), 1u);
        EXPECT_EQ(u8(script.dialogs()[0].request.text), "You must specify both the 'Map From' and the 'Map To' text.");
        EXPECT_EQ(attribute(u"basebeginswith"), "/srv/site/");
        EXPECT_EQ(attribute(u"mapto"), "http://h/");
        EXPECT_EQ(form->modeFlags & TEditPathMapForm::kMappingChanged, 0u);
    }
}

TEST_F(PathMapEditor, BrowseStartsFromMapFromAndTakesOnlyAChosenFolder)
{
    // Browses three times: a cancelled chooser, an empty choice and a real folder. Only the last
    // may alter Map From.
    ScriptedBackEnd script;
    script.click(u"BrowseHTMLReportFilenameSpeedBtn")
        .cancelChooser()
        .act(u"kept", on([](TEditPathMapForm &f) {
                 // The chooser was cancelled, so this value is the starting folder taken from the
                 // edit.
                 EXPECT_EQ(u8(f.FolderBrowseDlg.fileName), "/srv/site/");
                 EXPECT_EQ(u8(f.MapFromEdit.text()), "/srv/site/");
             }))
        .click(u"BrowseHTMLReportFilenameSpeedBtn")
        .choose(u"")
        .act(u"still kept", on([](TEditPathMapForm &f) { EXPECT_EQ(u8(f.MapFromEdit.text()), "/srv/site/"); }))
        .click(u"BrowseHTMLReportFilenameSpeedBtn")
        .choose(u"/var/www/")
        .click(u"OKBtn");
    EXPECT_EQ(show(script), kModalOk);
    EXPECT_EQ(script.choosers(), std::vector<std::u16string>(3, u"Select Folder to Map From"));
    EXPECT_EQ(attribute(u"basebeginswith"), "/var/www/");
}

TEST_F(PathMapEditor, HeadlessItCannotBeShownAndWithoutAnElementOkDoesNothing)
{
    // No back end that shows forms: refused as Cancel, the element untouched.
    EXPECT_EQ(form->showModal(), kModalCancel);
    EXPECT_EQ(attribute(u"mapto"), "http://h/");

    // With no element to write to, OK still closes the form with kModalOk, and "x/" is dropped.
    form->pathMapNode = nullptr;
    ScriptedBackEnd script;
    script.setText(u"MapToEdit", u"x/").click(u"OKBtn");
    EXPECT_EQ(show(script), kModalOk);
    EXPECT_EQ(attribute(u"mapto"), "http://h/");
    EXPECT_EQ(script.windows(), std::vector<std::u16string>{u"Edit Path Mapping"});
}

} // namespace
} // namespace vtl::test
