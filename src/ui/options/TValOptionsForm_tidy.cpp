// The HTML Tidy page: filled on its first showing, its profile list read from the handle's own
// Tidy group; and the browse rows of the program, log and sound fields.
#include "api/ConfigClass.h"
#include "options/TidyProfileSelection.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/TQzTipForm.h"
#include "ui/options/OptionBindings.h"
#include "ui/options/TValOptionsForm.h"

namespace vtl {

namespace {

// Sets up the HTML Tidy page and lets the user pick files for path fields. The choices, such as
// the flags and the active profile name, go into the working copy, while the profile list and its
// texts come from the handle. A new selection or a reload therefore ends in
// showTidyProfileInformation, which looks the working copy's name up in the handle's list.
// bindBrowseRow connects controls to browseForFile, which writes the chosen file to both the
// option and its edit field.
constexpr uint32_t kTidyMessages = 0x1;
constexpr uint32_t kImproveTidyMessages = 0x8000000;
constexpr uint32_t kTidyTipBit = 0x1;

constexpr char16_t kTidyTip[] =
    u"By enabling this option, HTML Tidy messages will appear in the validation results.\n\nPlease note that the "
    u"amount of message control for HTML Tidy messages is not as great as that of other (native) messages. Also, "
    u"it is not recommended that HTML Tidy messages be enabled unless you understand the ability and limitations "
    u"of HTML Tidy.\n\nAfter dismissing this tip, you can press the 'Help' button for more information.";

// Leaves the other bits alone: switching 0x1 off in 0x8000001 gives 0x8000000.
void setBit(uint32_t &word, uint32_t mask, bool on)
{
    word = on ? (word | mask) : (word & ~mask);
}

} // namespace

void TValOptionsForm::buildTidyPage()
{
    TabSheet &page = get<TabSheet>(u"TidySheet");
    page.setText(u"Tidy");
    auto &profileLabel = add<Label>(u"TidyActiveProfileLabel", &page);
    profileLabel.setText(u"&Active profile");
    add<Label>(u"HTMLTidyNoteLabel", &page)
        .setText(u"HTML Tidy is a utility for HTML/XHTML syntax checking that has been integrated into Vantrel. HTML "
                 u"Tidy can also automatically fix certain mistakes and generate a \"cleaned-up\" version of "
                 u"HTML/XHTML documents. For more information, please click the Help button.");
    auto &pathLabel = add<Label>(u"TidyPathLabel", &page);
    pathLabel.setText(u"Path to &Tidy");
    auto &enable = add<CheckBox>(u"EnableHTMLTidy", &page);
    enable.setText(u"&Enable HTML Tidy messages in validation results (default: unchecked)");
    enable.onClick = [this](Control &sender) {
        // During a general load the box only mirrors the flag, so neither the write nor the tip is
        // wanted. fillTidyPage runs outside that state and does get here.
        if (loadingControls)
            return;
        const bool on = static_cast<CheckBox &>(sender).checked();
        setBit(workingCopy.tidy.flags, kTidyMessages, on);
        // The tip gets the handle's own flag word, not the working copy's, so anything it stores
        // there does not wait for the options to be applied.
        if (on)
            showTipForm(this, kTidyTip, &configHandle.tipFlags, kTidyTipBit, 0);
    };
    auto &profiles = add<ComboBox>(u"TidyProfileComboBox", &page);
    profiles.dropDownCount = 15;
    // The capture refers to the combo box itself, not to the local name, so it stays valid after
    // this function for as long as the control exists.
    profiles.onSelect = [this, &profiles](Control &) {
        getSelectedTidyProfileName(&profiles, workingCopy.tidy.activeProfile);
        showTidyProfileInformation();
    };
    profileLabel.focusControl = &profiles;
    auto &reload = add<Button>(u"TidyReloadProfiles", &page);
    reload.setText(u"&Reload Profiles");
    reload.onClick = [this, &profiles](Control &) {
        // Read again even when a list is loaded.
        configHandle.tidy.loadProfiles(0);
        // The list is rebuilt from the profiles just read, but the active name still comes from
        // the working copy, so a choice not yet applied survives the reload.
        fillTidyProfileComboBox(&profiles, configHandle.tidy, workingCopy.tidy.activeProfile);
        showTidyProfileInformation();
    };
    auto &edit = add<Button>(u"TidyEditProfiles", &page);
    edit.setText(u"Edit &Profiles");
    edit.onClick = [this](Control &) { editTidyProfiles(); };
    auto &hint = add<Memo>(u"ProfileHintMemo", &page);
    hint.readOnly = true, hint.verticalScrollBar = true, hint.colour = kColourButtonFace;
    hint.hint = u"About the active profile";
    auto &improve = add<CheckBox>(u"HTMLTidyImproveMessagesCheckBox", &page);
    improve.setText(u"&Improve HTML Tidy messages (see help) (default: checked)");
    // Needs no loading test: when fillTidyPage sets the box from the flag, this writes the same
    // bit back.
    improve.onClick = [this](Control &sender) {
        setBit(workingCopy.tidy.flags, kImproveTidyMessages, static_cast<CheckBox &>(sender).checked());
    };
    add<Button>(u"TidyPathButton", &page).hint = u"Choose the HTML Tidy program";
    pathLabel.focusControl = &add<Edit>(u"TidyPathEdit", &page);
}

void TValOptionsForm::loadTidyPage()
{
    fillTidyPage();
    // Set only after the controls have been filled, so the flag never stands for a page that is
    // still empty.
    stateFlags |= kTidyLoaded;
}

void TValOptionsForm::fillTidyPage()
{
    // Not under loadingControls: checking the box here runs its handler, tip included.
    get<CheckBox>(u"EnableHTMLTidy").setChecked(workingCopy.tidy.flags & kTidyMessages);
    get<CheckBox>(u"HTMLTidyImproveMessagesCheckBox").setChecked(workingCopy.tidy.flags & kImproveTidyMessages);
    get<Edit>(u"TidyPathEdit").setText(workingCopy.tidy.tidyPath.view());
    fillTidyProfileComboBox(&get<ComboBox>(u"TidyProfileComboBox"), configHandle.tidy, workingCopy.tidy.activeProfile);
    showTidyProfileInformation();
}

// Rewrites the memo from scratch. A negative number means that the active name is not in the
// handle's list, for instance after a reload that no longer has it, and a placeholder line is
// shown.
void TValOptionsForm::showTidyProfileInformation()
{
    TidyConfigClass &tidy = configHandle.tidy;
    const int32_t number = tidy.findProfile(workingCopy.tidy.activeProfile.getString());
    auto &memo = get<Memo>(u"ProfileHintMemo");
    memo.clear();
    if (number < 0) {
        memo.lines.emplace_back(u"Selected profile information is displayed here, if available.");
        return;
    }
    // Missing and empty arguments are treated alike and shown as "(none)".
    const char16_t *args = tidy.getProfileString(number, TidyConfigClass::kProfileArgs);
    memo.lines = {
        u"Profile name: " + std::u16string(tidy.getProfileString(number, TidyConfigClass::kProfileName)),
        u"",
        u"Profile hint: " + std::u16string(tidy.getProfileString(number, TidyConfigClass::kProfileHintText)),
        u"",
        u"Profile args: " + std::u16string(args && *args ? args : u"(none)"),
        u"",
    };
}

// Opens no editor: it tells the user which file to edit and, on Yes, puts its path on the
// clipboard. Changes to the file show up here after Reload Profiles.
void TValOptionsForm::editTidyProfiles()
{
    StrStoreW text(u"To edit the HTML Tidy profiles, edit the file \"");
    text << configHandle.tidy.profilesPath
         << u"\", save it, then press the 'Reload Profiles' button.\n\nPress the 'Help' button in the Validator "
            u"Engine Options window for more information.\n\nDo you want to copy the profiles filename to the "
            u"clipboard?";
    if (showMessageDialog(text.view(), u"Vantrel: Edit HTML Tidy Profiles Info", kQuestionStyle | MB_YESNO,
                          u"Editing HTML Tidy profiles...") == IDYES)
        setClipboardText(configHandle.tidy.profilesPath.view());
}

// The click handler keeps a reference to the row, so the row must outlive the controls; a
// temporary would not do. Null sender slots and names not found on the form are skipped.
void TValOptionsForm::bindBrowseRow(const BrowseBinding &row)
{
    for (const char16_t *sender : row.senders)
        if (Control *control = sender ? find(sender) : nullptr) {
            control->onClick = [this, &row](Control &) { browseForFile(row); };
            // The kind is tested first because the cast itself checks nothing. Other kinds of
            // sender get the click handler but no associated field.
            if (control->kind() == ControlKind::Button)
                static_cast<Button &>(*control).associate = find(row.edit);
        }
}

void TValOptionsForm::browseForFile(const BrowseBinding &row)
{
    // Declared outside the choice so that it lives until the end of the call. The shared dialog
    // keeps its settings from one use to the next, so the kind, filter, title and the rest are set
    // anew below.
    FileDialog own;
    FileDialog &chooser = row.ownDialog ? own : fileDialog;
    StrStoreW &option = row.option(workingCopy);
    chooser.kind = FileDialog::Kind::Open;
    chooser.filter = row.filter;
    chooser.filterIndex = 1;
    // The box shows the value to start from: what the user typed there, not yet applied.
    const std::u16string shown = get<Control>(row.edit).text();
    // If the field is empty, the working copy's value is the starting point instead.
    setOpenDialogFileName(&chooser, StrStoreW(shown.empty() ? option.view() : std::u16string_view(shown)), 0);
    chooser.defaultExt = row.defaultExt;
    chooser.title = row.title;
    if (!chooser.execute())
        return;
    // Option and field change together, and only after a file was chosen; cancelling leaves both
    // as they were.
    option = chooser.fileName;
    get<Control>(row.edit).setText(option.view());
}

} // namespace vtl
