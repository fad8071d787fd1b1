// The HTML Tidy tool window's menus and their handlers: check items kept in Tidy's flag word, menus
// that check or enable their items as they open, OK and Cancel, saving the output, the options
// dialog, the profiles, the last command line, help, the window's placement and its pages.
#include "api/ConfigClass.h"
#include "api/HelpDisplay.h"
#include "api/OptionsDialogService.h"
#include "core/Exception.h"
#include "core/Utf.h"
#include "engine/base/JobClass.h"
#include "options/TidyProfileSelection.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/MessageDialog.h"
#include "platform/forms/WindowUtils.h"
#include "ui/tidy/THTMLTidyForm.h"

namespace vtl {

namespace {

// What a check item does after it set its bit.
enum class Then : uint8_t { Nothing, EditorSettings, StatusBarLayout, PanelLayout };

// One line of the menu table. buildMenu() keeps references to these rows inside click handlers, so
// the rows need static storage, which the namespace-scope kMenu gives them.
struct MenuRow {
    const char16_t *name;
    const char16_t *parent; // null: the main menu
    const char16_t *caption;
    const char16_t *hint;
    uint16_t key = 0;
    uint32_t shift = 0;
    int32_t image = -1;
    uint32_t flagBit = 0; // a check item of Tidy's flag word
    Then then = Then::Nothing;
};

// Rows are added in this order, and buildMenu() looks a parent up by name, so a submenu has to
// stand before its children: ViewSubmenu, then ViewEditor, then ViewEditorLineNumbers. The names
// are also the keys for the handlers and for checkFromFlags(). A new row with a flag bit must be
// named in one of the checkFromFlags() calls as well, or its mark will not follow the stored
// options. Several bits repeat constants of tidywindow, such as 0x40000 for kWordWrap, so change
// both together.
constexpr MenuRow kMenu[] = {
    {u"FileSubmenu", nullptr, u"&File", u""},
    {u"FileRefresh", u"FileSubmenu", u"&Refresh", u"Refresh HTML Tidy output based on the current options. (F5)",
     kKeyF5, 0, 2},
    {u"FileOK", u"FileSubmenu", u"&OK (Accept)", u"Accept HTML Tidy output and close this dialog box.", 0, 0, 3},
    {u"FileN1", u"FileSubmenu", u"-", u""},
    {u"FileSaveAs", u"FileSubmenu", u"Save Tidy Output &As...",
     u"Save HTML Tidy output using a specified filename. (Ctrl+S)", u'S', kCtrlKey, 4},
    {u"FileN2", u"FileSubmenu", u"-", u""},
    {u"FileCancel", u"FileSubmenu", u"Cancel/E&xit",
     u"Cancel this operation, do not accept HTML Tidy output, and close this dialog box.", 0, 0, 5},
    {u"ViewSubmenu", nullptr, u"&View", u""},
    {u"ViewEditor", u"ViewSubmenu", u"&Editor", u"", 0, 0, 6},
    {u"ViewEditorGutter", u"ViewEditor", u"&Gutter", u"", 0, 0, -1, 0x10000, Then::EditorSettings},
    {u"ViewEditorLineNumbers", u"ViewEditor", u"&Line Numbers", u"", 0, 0, -1, 0x20000, Then::EditorSettings},
    {u"ViewEditorRightMargin", u"ViewEditor", u"&Right Margin",
     u"The location of the right margin is determined by the \"wrap at characters\" option.", 0, 0, -1, 0x800000,
     Then::EditorSettings},
    {u"ViewEditorSpecialSymbols", u"ViewEditor", u"Spe&cial Symbols", u"", 0, 0, -1, 0x2, Then::EditorSettings},
    {u"ViewN1", u"ViewSubmenu", u"-", u""},
    {u"ViewOptionsPanel", u"ViewSubmenu", u"&Options Panel", u"Toggle whether the options panel is visible. (F9)",
     kKeyF9, 0, -1, 0, Then::PanelLayout},
    {u"ViewStatusBar", u"ViewSubmenu", u"Status &Bar", u"Toggle whether the status bar is visible.", 0, 0, -1, 0x100000,
     Then::StatusBarLayout},
    {u"OptionsSubmenu", nullptr, u"&Options", u""},
    {u"OptionsWordWrap", u"OptionsSubmenu", u"&Word Wrap", u"Toggle word wrap.", 0, 0, -1, 0x40000,
     Then::EditorSettings},
    {u"OptionsSyntaxHighlighting", u"OptionsSubmenu", u"&Syntax Highlighting", u"Toggle syntax highlighting.", 0, 0, -1,
     0x80000, Then::EditorSettings},
    {u"OptionsN1", u"OptionsSubmenu", u"-", u""},
    {u"OptionsHTMLTidy", u"OptionsSubmenu", u"HTML Tidy &Options...", u"Change or view the HTML Tidy options.", 0, 0,
     7},
    {u"OptionsReloadProfiles", u"OptionsSubmenu", u"&Reload HTML Tidy Profiles",
     u"Reload the HTML Tidy profiles from the config file.", 0, 0, 2},
    {u"OptionsN2", u"OptionsSubmenu", u"-", u""},
    {u"OptionCommandLine", u"OptionsSubmenu", u"&View Last Tidy Command Line",
     u"Viewing the command line is useful for configuration and debugging purposes.", 0, 0, 9},
    {u"TidyOptionsSubmenu", nullptr, u"&Tidy Options", u"HTML Tidy Options"},
    {u"AddTidyMetaGenTag", u"TidyOptionsSubmenu", u"Add Tidy &Meta Generator Tag",
     u"(Default is no) Adds an HTML Tidy meta generator tag if one is not already present.", 0, 0, -1, 0x40},
    {u"AttributesUppercase", u"TidyOptionsSubmenu", u"&Attributes in Uppercase",
     u"(Default is no) Output attribute names in uppercase.", 0, 0, -1, 0x8},
    {u"DropEmptyElements", u"TidyOptionsSubmenu", u"Drop &Empty Elements",
     u"(Default is no) Drop (discard) empty elements like <span></span>.", 0, 0, -1, 0x20000000},
    {u"DropEmptyParas", u"TidyOptionsSubmenu", u"Drop Empty Pa&ragraphs",
     u"(Default is no) Drop (discard) empty paragraphs like <p></p>.", 0, 0, -1, 0x10000000},
    {u"HideComments", u"TidyOptionsSubmenu", u"Hide &Comments",
     u"(Default is no) Whether or not to hide comments (<!-- ... -->) in tidy output.", 0, 0, -1, 0x20},
    {u"HideEndTags", u"TidyOptionsSubmenu", u"Hide &Optional End Tags",
     u"(Default is no) Whether or not to hide optional end tags in tidy output.", 0, 0, -1, 0x200},
    {u"LogicalEmphasis", u"TidyOptionsSubmenu", u"&Logical Emphasis",
     u"(Default is no) Replace <i> with <em> and <b> with <strong>. Preserves attributes.", 0, 0, -1, 0x10},
    {u"PreserveEntities", u"TidyOptionsSubmenu", u"&Preserve Entities",
     u"(Default is yes) Preserve well-formed entities as found in the input.", 0, 0, -1, 0x4000000},
    {u"TagsUppercase", u"TidyOptionsSubmenu", u"&Tags in Uppercase", u"(Default is no) Output tag names in uppercase.",
     0, 0, -1, 0x4},
    {u"WrapAttributeValues", u"TidyOptionsSubmenu", u"&Wrap Attribute Values",
     u"(Default is no) Wrap certain attribute values for easier reading and editing. Alt, value, and content values "
     u"may not be wrapped.",
     0, 0, -1, 0x100},
    {u"MoreOptions", u"TidyOptionsSubmenu", u"More Options...", u"More HTML Tidy Options..."},
    {u"TidyOptionsN1", u"TidyOptionsSubmenu", u"-", u""},
    {u"DiagnosticsOptions", u"TidyOptionsSubmenu", u"&Diagnostics Options", u"HTML Tidy Diagnostic Options...", 0, 0,
     7},
    {u"ShowWarnings", u"DiagnosticsOptions", u"Show &Warnings",
     u"(Default is yes) Show warning messages. Useful when a few errors are hidden in many warnings.", 0, 0, -1,
     0x2000000},
    {u"HelpSubmenu", nullptr, u"&Help", u""},
    {u"HelpTidyHelp", u"HelpSubmenu", u"&Help with HTML Tidy Tool",
     u"View the main help page for the Format and Fix tool. (F1)", kKeyF1, 0, 0},
    {u"HelpN1", u"HelpSubmenu", u"-", u""},
    {u"HelpAbout", u"HelpSubmenu", u"&About Vantrel",
     u"Information about this product, including version and copyright information.", 0, 0, 1},
};

// Check items that turn their marks over themselves without a bit of Tidy's flag word.
bool isCheckItem(const MenuRow &row)
{
    // The options panel row is the one check item with no flag bit: its state is in the window's
    // own windowFlags, so it is recognised by its follow-up action instead.
    return row.flagBit || row.then == Then::PanelLayout;
}

// Checks each listed item from its bit when its menu opens.
void checkFromFlags(const Form &form, uint32_t flags, std::initializer_list<const char16_t *> names)
{
    // Names are compared as text through the view, since comparing the two pointers would compare
    // addresses. With flags 0x40000, OptionsWordWrap gets its mark and OptionsSyntaxHighlighting
    // (0x80000) loses it. A name that is not in the table is passed over silently, and a row
    // without a bit would come out unchecked.
    for (const MenuRow &row : kMenu)
        for (const char16_t *name : names)
            if (std::u16string_view(row.name) == name)
                form.get<MenuItem>(name).checked = (flags & row.flagBit) != 0;
}

std::u16string_view lastSegment(std::u16string_view path)
{
    // "/docs/v1.2/page" gives "page", a path ending in a slash gives an empty view, and a path
    // without a slash comes back whole. The result points into the caller's string, so it must not
    // outlive it.
    const size_t slash = path.find_last_of(u'/');
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

// The Save / Don't Save questions of saving; true unless the user chose Don't Save.
bool askToSave(Form &owner, const StrStoreW &text, const char16_t *caption, const char16_t *heading)
{
    // Only the answer 101 stops the save; any other result of the dialog counts as consent.
    MessageDialogOptions options;
    options.flags = MessageDialogOptions::kLinks | MessageDialogOptions::kSaveButtons | MessageDialogOptions::kNoCancel;
    return ShowMessageDialog(&owner, text.getString(), caption, 0x10020, heading, &options) != 101;
}

} // namespace

// Works in two passes: the table loop creates the items and wires those that carry a state, then
// the on() calls attach the remaining commands and the handlers that run when a submenu opens. The
// second pass finds items by name, so it has to follow the first.
void THTMLTidyForm::buildMenu()
{
    for (const MenuRow &row : kMenu) {
        // The lookup relies on the parent having been added by an earlier turn of this loop.
        Control *parent = row.parent ? static_cast<Control *>(&item(row.parent)) : &HTMLTidyMenu;
        MenuItem &menuItem = add<MenuItem>(row.name, parent);
        menuItem.setText(row.caption);
        menuItem.hint = row.hint;
        menuItem.shortCutKey = row.key;
        menuItem.shortCutShift = row.shift;
        menuItem.imageIndex = row.image;
        // The click handler below reads checked as the new state, so it depends on the item having
        // turned its mark before onClick runs.
        menuItem.autoCheck = isCheckItem(row);
        // Separators, submenus and plain commands get no handler here; those that need one receive
        // it from on() below.
        if (!row.flagBit && row.then == Then::Nothing)
            continue;
        // row is captured by reference, which holds because it refers to an element of the static
        // table and not to a loop copy.
        menuItem.onClick = [this, &row](Control &sender) {
            const bool on = static_cast<MenuItem &>(sender).checked;
            // The panel's visibility belongs to this window, so it goes into windowFlags and
            // returns before Tidy's flag word is touched.
            if (row.then == Then::PanelLayout) {
                windowFlags = on ? (windowFlags | kOptionsPanelShown) : (windowFlags & ~kOptionsPanelShown);
                updateLayout(kOptionsPanelLayout);
                return;
            }
            // Changes the stored options in place, at the moment of the click. Turning Word Wrap
            // (0x40000) off in 0xC0000 leaves 0x80000, so the other bits survive.
            uint32_t &flags = tidyOptions().flags;
            flags = on ? (flags | row.flagBit) : (flags & ~row.flagBit);
            // The null view applies the settings to all three editor views. Rows marked
            // Then::Nothing, such as those of the Tidy Options menu, just store their bit: the
            // output is not refreshed from here.
            if (row.then == Then::EditorSettings)
                applyEditorSettings(nullptr, kOptionBits);
            else if (row.then == Then::StatusBarLayout)
                updateLayout(kInitialLayout);
        };
    }
    // The item is disabled and hidden but keeps its table row, because this lookup and the View
    // menu's handler still refer to it by name.
    MenuItem &gutter = item(u"ViewEditorGutter");
    gutter.enabled = gutter.visible = false;
    // Matches the initial value of windowFlags, where kOptionsPanelShown is set. Without it, a
    // first F9 before the View menu was opened would turn the mark on and leave the panel as it
    // was.
    item(u"ViewOptionsPanel").checked = true;

    // Replaces the item's onClick, so do not use it on a check item: that would drop the handler
    // that stores its bit.
    const auto on = [this](const char16_t *name, std::function<void()> handler) {
        item(name).onClick = [handler = std::move(handler)](Control &) { handler(); };
    };
    // Runs as the File menu opens, so OK and Save As reflect whether the window has output at that
    // moment.
    on(u"FileSubmenu", [this] { item(u"FileOK").enabled = item(u"FileSaveAs").enabled = !(windowFlags & kNoOutput); });
    on(u"FileRefresh", [this] { refreshTidyOutput(kUserRefresh); });
    on(u"FileOK", [this] { fileOKClick(); });
    on(u"FileSaveAs", [this] { fileSaveAsClick(); });
    on(u"FileCancel", [this] { fileCancelClick(); });
    // Opening either menu checks the items of both, so the View menu shows the bars as they are.
    const auto checkViewItems = [this] {
        checkFromFlags(*this, tidyOptions().flags,
                       {u"ViewEditorGutter", u"ViewEditorLineNumbers", u"ViewEditorRightMargin",
                        u"ViewEditorSpecialSymbols", u"ViewStatusBar"});
        // Set separately because this row has no flag bit, so checkFromFlags() would clear its
        // mark whatever the panel's state.
        item(u"ViewOptionsPanel").checked = (windowFlags & kOptionsPanelShown) != 0;
    };
    on(u"ViewSubmenu", checkViewItems);
    on(u"ViewEditor", checkViewItems);
    on(u"OptionsSubmenu", [this] {
        checkFromFlags(*this, tidyOptions().flags, {u"OptionsWordWrap", u"OptionsSyntaxHighlighting"});
    });
    on(u"OptionsHTMLTidy", [this] { optionsHTMLTidyClick(); });
    on(u"OptionsReloadProfiles", [this] { optionsReloadProfilesClick(); });
    on(u"OptionCommandLine", [this] { optionCommandLineClick(); });
    on(u"TidyOptionsSubmenu", [this] {
        checkFromFlags(*this, tidyOptions().flags,
                       {u"AddTidyMetaGenTag", u"AttributesUppercase", u"DropEmptyElements", u"DropEmptyParas",
                        u"HideComments", u"HideEndTags", u"LogicalEmphasis", u"PreserveEntities", u"TagsUppercase",
                        u"WrapAttributeValues"});
    });
    on(u"MoreOptions", [this] { moreOptionsClick(); });
    on(u"DiagnosticsOptions", [this] { checkFromFlags(*this, tidyOptions().flags, {u"ShowWarnings"}); });
    on(u"HelpTidyHelp", [] { showHelpTopic(u"html_tidy_tool.htm"); });
    on(u"HelpAbout", [] { showAboutDialog(); });

    // The popup's two items are not in kMenu, so their captions and images are repeated by hand
    // and should be kept in step with FileOK and FileCancel.
    TidyToolPopup.popup = true;
    MenuItem &popupOk = add<MenuItem>(u"FormPopupOK", &TidyToolPopup);
    popupOk.setText(u"&OK (Accept)"), popupOk.imageIndex = 3;
    popupOk.onClick = [this](Control &) { fileOKClick(); };
    MenuItem &popupCancel = add<MenuItem>(u"FormPopupCancel", &TidyToolPopup);
    popupCancel.setText(u"Cancel/E&xit"), popupCancel.imageIndex = 5;
    popupCancel.onClick = [this](Control &) { fileCancelClick(); };
    // Applies the same kNoOutput rule as the File menu. popupOk is held by reference, so the item
    // must live as long as this handler.
    TidyToolPopup.onPopup = [this, &popupOk](Control &) { popupOk.enabled = !(windowFlags & kNoOutput); };
}

void THTMLTidyForm::fileOKClick()
{
    // The options are stored before modalResult is set, since that result is what ends the modal
    // loop.
    storeToolOptions();
    modalResult = kModalOk;
}

void THTMLTidyForm::fileCancelClick()
{
    // Skips storeToolOptions(), so values still in the options panel are not stored. Menu check
    // items and the chosen profile were written when the user changed them, and nothing here puts
    // them back.
    modalResult = kModalCancel;
}

void THTMLTidyForm::tidyProfileComboBoxSelect()
{
    // Writes the choice straight into toolActiveProfile, the same field the combo box is filled
    // from again after the options dialog or a profile reload. The output is left as it is until a
    // refresh.
    getSelectedTidyProfileName(&TidyProfileComboBox, tidyOptions().toolActiveProfile);
}

// Saves the lines now in the Tidy view, not tidyOutput. The chooser comes back after an empty name
// or a refused missing extension; cancelling it ends the loop with nothing written.
void THTMLTidyForm::fileSaveAsClick()
{
    // Made on first use and kept for the window's life, so the settings below are assigned again
    // on each call instead of relying on what the last one left.
    if (!saveDialog)
        saveDialog = std::make_unique<FileDialog>(FileDialog::Kind::Save);
    FileDialog &dialog = *saveDialog;
    TidyConfigClass &tidy = tidyOptions();
    dialog.defaultExt.clear();
    dialog.filter = u"HTML Files (*.html,*.htm;*.xhtml)|*.html;*.htm;*.xhtml|All Files (*.*)|*.*";
    dialog.filterIndex = 0;
    // The folder of the last save wins. When none is stored, the document's folder is used:
    // "/site/page.html" gives "/site/", and a document name without a slash leaves the folder
    // empty.
    dialog.initialDir = tidy.toolLastSaveAsDir.toU16();
    // First the document's own folder.
    if (dialog.initialDir.empty() && jobArgs && jobArgs->job) {
        const std::u16string_view document = jobArgs->job->documentFileName.view();
        if (const size_t slash = document.rfind(u'/'); slash != std::u16string_view::npos)
            dialog.initialDir = document.substr(0, slash + 1);
    }
    dialog.fileName.clear();
    // The chooser asks before it replaces a file, as every save chooser does.
    dialog.overwritePrompt = true;
    while (dialog.execute()) {
        const StrStoreW name(dialog.fileName);
        if (name.isEmpty())
            continue;
        // The extension of the file's own name: a dot in a folder's name is none.
        if (lastSegment(name.view()).find(u'.') == std::u16string_view::npos &&
            !askToSave(*this, StrStoreW(u"Are you sure that you want to save this document without a file extension?"),
                       u"Vantrel: Save Without Extension?", u"Save without a file extension?"))
            continue;
        // The folder is remembered before the write is tried, so it is kept even when the save
        // fails.
        tidy.toolLastSaveAsDir = name;
        tidy.toolLastSaveAsDir.removeLastPathSegment(2);
        FileStoreW lines;
        for (const std::u16string &line : LMDTidyEdit.lines)
            lines.pushLine(new StrStoreW(line));
        StrStoreW status;
        // 65001 is the code page number of UTF-8; outputCodePage plays no part in this save. A
        // result of 0 means the file was written.
        if (lines.saveFileWithRetries(name.getString(), 65001, 0, u"\n", 0) == 0) {
            status << u"Saved tidy output to \"" << name << u"\".";
            setStatus(status.view());
        } else {
            status << u"Could not save \"" << name << u"\".";
            setStatus(status.view());
            ShowMessageDialog(this, status.getString(), u"Vantrel: Could Not Save", kErrorStyle, u"Error!", nullptr);
        }
        // Leaves the loop after a failed write too, so the user has to choose Save As again to try
        // another name.
        break;
    }
}

void THTMLTidyForm::optionsHTMLTidyClick()
{
    // The options dialog at its HTML Tidy page, on the same validator.
    if (openValidatorOptions(nullptr, static_cast<ConfigClass &>(*jobArgs->config), 16) == 2)
        return;
    // Profiles may have changed in the dialog, so the list is filled again with the stored active
    // profile. A dialog result of 2 returns earlier and leaves the list alone. Like the reload
    // below, this needs jobArgs and its config, which are used without a check.
    fillTidyProfileComboBox(&TidyProfileComboBox, tidyOptions(), tidyOptions().toolActiveProfile);
}

void THTMLTidyForm::optionsReloadProfilesClick()
{
    runConfigurationOperations(nullptr, static_cast<ConfigClass &>(*jobArgs->config), 0x200000);
    // Taken after the operation has run, so the list and the path in the status text come from the
    // options as they stand after the reload.
    TidyConfigClass &tidy = tidyOptions();
    fillTidyProfileComboBox(&TidyProfileComboBox, tidy, tidy.toolActiveProfile);
    StrStoreW status(u"Profiles reloaded from \"");
    status << tidy.profilesPath << u"\".";
    setStatus(status.view());
}

void THTMLTidyForm::optionCommandLineClick()
{
    MessageDialogOptions options;
    options.flags = MessageDialogOptions::kLinks;
    options.setFooter(u"This shows how HTML Tidy was called. This may be helpful when setting up and debugging HTML "
                      u"Tidy's options and profiles.",
                      0);
    // The placeholder text appears while lastCommandLine is empty.
    ShowMessageDialog(this, lastCommandLine.isEmpty() ? u"(not available)" : lastCommandLine.getString(),
                      u"Vantrel: Last HTML Tidy Command Line", kInformationStyle,
                      u"The last HTML Tidy command line executed was...", &options);
}

void THTMLTidyForm::moreOptionsClick()
{
    ShowMessageDialog(this,
                      u"You can access and use many more HTML Tidy options by creating your own custom HTML Tidy "
                      u"Profiles.\n\nSee the documentation for more information.",
                      u"Vantrel: More HTML Tidy Options", kInformationStyle, u"How to use more HTML Tidy options.",
                      nullptr);
}

void THTMLTidyForm::formShow()
{
    // The page is brought to the front before the focus is asked for, so the Tidy view is on the
    // active page by then.
    TidyPageControl.setActivePage(&FixedHTMLSheet);
    setFocusIfPossible(&LMDTidyEdit);
}

void THTMLTidyForm::formClose()
{
    // Without a job or its config there are no options to keep the placement in.
    if (!jobArgs || !jobArgs->config)
        return;
    TidyConfigClass &tidy = tidyOptions();
    // Bounds are stored just for a normal window. Closing it maximized sets kWasMaximized and
    // keeps the earlier normal size, so that size is not overwritten by the full-screen one.
    if (windowState() == WindowState::Normal) {
        tidy.formTop = bounds.top, tidy.formLeft = bounds.left;
        tidy.formWidth = bounds.width, tidy.formHeight = bounds.height;
    }
    if (windowState() == WindowState::Maximized)
        tidy.flags |= tidywindow::kWasMaximized;
    else
        tidy.flags &= ~tidywindow::kWasMaximized;
}

void THTMLTidyForm::controlPanelTopPanelResize()
{
    const int32_t width = ControlPanelTopPanel.bounds.width;
    // The 20 units stand for both margins and the gap. With no DPI scaling, a panel 200 wide and
    // OK at left 7, OK becomes 98 wide (180 * 0.545, cut to a whole number), Cancel starts at 7 +
    // 98 + 6 = 111 and gets 200 - 111 - 7 = 82. OK's width must be set first, as Cancel is placed
    // from it.
    OKBtn.bounds.width = int32_t((width - scaleByMonitorDpi(this, 20)) * 0.545);
    CancelBtn.bounds.left = OKBtn.bounds.left + OKBtn.bounds.width + scaleByMonitorDpi(this, 6);
    CancelBtn.bounds.width = width - CancelBtn.bounds.left - scaleByMonitorDpi(this, 7);
}

void THTMLTidyForm::tidyPageControlChange()
{
    // The case numbers are the positions of the sheets in the page control, so moving or adding a
    // sheet means changing them here too; an index without a case throws.
    switch (TidyPageControl.activePageIndex()) {
    case 0: setFocusIfPossible(&LMDTidyEdit); break;
    case 1: setFocusIfPossible(&LMDOriginalEdit); break;
    case 2: setFocusIfPossible(&LMDTidyMessagesEdit); break;
    case 3:
        // The preview is updated when its page comes up, and before the focus call, because the
        // browser pointer starts out null and is read after the update.
        updateLayout(kTidiedPreview);
        setFocusIfPossible(tidiedBrowser);
        break;
    case 4:
        updateLayout(kSourcePreview);
        setFocusIfPossible(sourceBrowser);
        break;
    default: throw Exception(u"THTMLTidyForm::TidyPageControlChange(): unknown TabIndex");
    }
}

void THTMLTidyForm::showMenuHint(const Control &menuItem)
{
    // The cast gives both branches the type of a string view, so the hint is passed on without
    // being copied.
    setStatus(menuItem.hint.empty() ? u" " : std::u16string_view(menuItem.hint));
}

} // namespace vtl
