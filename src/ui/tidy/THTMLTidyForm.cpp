// The HTML Tidy tool window: its layout, its preparation for a job, the refresh that runs Tidy
// and loads what it wrote, the editor views' settings, the previews and the controls' states.
#include "ui/tidy/THTMLTidyForm.h"

#include "api/EngineGlobalsClass.h"
#include "config/ConfiguredValidator.h"
#include "core/CharClass.h"
#include "core/NumberSyntax.h"
#include "engine/base/JobClass.h"
#include "external/HtmlTidyCheck.h"
#include "messages/ResultClass.h"
#include "options/SyntaxSchemes.h"
#include "options/TidyProfileSelection.h"
#include "platform/forms/WindowUtils.h"

namespace vtl {

// The value -1 means no window has been built yet. The first constructor replaces it with 185
// scaled for the monitor, and each destructor stores the panel's current width here, so the next
// window in the same process opens as wide as the last one closed.
int32_t THTMLTidyForm::optionsPanelWidth = -1;

namespace {

using namespace tidywindow;

constexpr char16_t kToolCaption[] = u"Pretty Print & Fix (HTML Tidy Tool)";
constexpr int32_t kHtmlSchemeType = 1;

// These lines go only into the editor view, never into tidyOutput. Its line count therefore stays
// 0, and that count is what tells the job that there is nothing to hand over.
const char16_t *const kNoOutputNotice[] = {
    u"",
    u"HTML Tidy did not generate any output.",
    u"",
    u"The source document may contain errors. HTML Tidy cannot fix",
    u"documents that it finds uncorrectable errors in.",
    u"",
    u"Select the 'Tidy Messages' tab for more information.",
};

// Changes only the bits in mask and keeps the rest of the word. For example, word 5 with mask 4
// becomes 1 when on is false, and goes back to 5 when on is true.
void setBit(uint32_t &word, uint32_t mask, bool on)
{
    word = on ? (word | mask) : (word & ~mask);
}

} // namespace

// --- Functions of the unit

void loadLinesIntoView(Memo *view, const FileStoreW *lines)
{
    if (!view)
        return;
    // The old text goes first, so a null store or one without lines leaves the view empty rather
    // than showing stale content.
    view->clear();
    if (lines)
        for (int i = 0; i < lines->getLineCount(); ++i)
            view->lines.emplace_back(lines->getLineView(i));
    // The caret returns to the start because its old position may lie beyond the end of the new
    // text.
    view->caret = 0;
    view->readOnly = true;
}

// Ignores case and takes the first match. With the items "-", "html" and "xhtml", the text "XHTML"
// selects index 2, while "xml" matches nothing and selects defaultIndex.
void selectComboItemByText(ComboBox &combo, const StrStoreW &text, int32_t defaultIndex)
{
    for (size_t i = 0; i < combo.items.size(); ++i)
        if (cc::equalsNoCase(combo.items[i], text.view())) {
            combo.setItemIndex(int32_t(i));
            return;
        }
    // A negative default leaves the present selection as it was.
    if (defaultIndex >= 0)
        combo.setItemIndex(defaultIndex);
}

// Without a selection the target takes the fallback, or ends up empty if there is none. The target
// is cleared before the fallback is read, so the two must not be the same object.
void readComboSelection(StrStoreW &target, const ComboBox &combo, const StrStoreW *fallback)
{
    target.clear();
    if (combo.itemIndex() >= 0)
        target = combo.items[size_t(combo.itemIndex())];
    else if (fallback)
        target = *fallback;
}

// An emptied field keeps the current number, so clearing the box does not turn a stored 68 into 0.
// A typed 0 does count as a value and is returned.
int32_t readNumberFromEdit(const Edit &edit, int32_t current)
{
    const std::u16string text = edit.text();
    if (text.empty())
        return current;
    return parseIntegerSkipSpace(text.c_str(), nullptr);
}

// --- The window

THTMLTidyForm::THTMLTidyForm(Form *owner)
    : Form(owner, u"HTMLTidyForm"),
      HTMLTidyMenu(add<Menu>(u"HTMLTidyMenu")),
      ControlPanel(add<Panel>(u"ControlPanel")),
      ControlPanelTopPanel(add<Panel>(u"ControlPanelTopPanel", &ControlPanel)),
      ControlPanelFillPanel(add<Panel>(u"ControlPanelFillPanel", &ControlPanel)),
      CommentText(add<HtmlLabel>(u"CommentText", &ControlPanelFillPanel)),
      OptionsSplitter(add<Panel>(u"OptionsSplitter")),
      TidyPageControl(add<PageControl>(u"TidyPageControl")),
      FixedHTMLSheet(add<TabSheet>(u"FixedHTMLSheet", &TidyPageControl)),
      OriginalSheet(add<TabSheet>(u"OriginalSheet", &TidyPageControl)),
      TidyMessagesSheet(add<TabSheet>(u"TidyMessagesSheet", &TidyPageControl)),
      TidyBrowserSheet(add<TabSheet>(u"TidyBrowserSheet", &TidyPageControl)),
      OriginalBrowserSheet(add<TabSheet>(u"OriginalBrowserSheet", &TidyPageControl)),
      LMDTidyEdit(add<TidyEditorView>(u"LMDTidyEdit", &FixedHTMLSheet)),
      LMDOriginalEdit(add<TidyEditorView>(u"LMDOriginalEdit", &OriginalSheet)),
      LMDTidyMessagesEdit(add<TidyEditorView>(u"LMDTidyMessagesEdit", &TidyMessagesSheet)),
      TidyStatusBar(add<StatusBar>(u"TidyStatusBar")),
      TidyProfileComboBox(add<ComboBox>(u"TidyProfileComboBox", &ControlPanelTopPanel)),
      OverrideCheckBox(add<CheckBox>(u"OverrideCheckBox", &ControlPanelTopPanel)),
      IndentCheckBox(add<CheckBox>(u"IndentCheckBox", &ControlPanelTopPanel)),
      IndentSpacesEdit(add<Edit>(u"IndentSpacesEdit", &ControlPanelTopPanel)),
      WrapEdit(add<Edit>(u"WrapEdit", &ControlPanelTopPanel)),
      ForceOutputComboBox(add<ComboBox>(u"ForceOutputComboBox", &ControlPanelTopPanel)),
      DoctypeComboBox(add<ComboBox>(u"DoctypeComboBox", &ControlPanelTopPanel)),
      RefreshButton(add<Button>(u"RefreshButton", &ControlPanelTopPanel)),
      OKBtn(add<Button>(u"OKBtn", &ControlPanelTopPanel)),
      CancelBtn(add<Button>(u"CancelBtn", &ControlPanelTopPanel)),
      EnableVTLResults(add<CheckBox>(u"EnableVTLResults", &ControlPanelTopPanel)),
      OriginalLabel(add<Label>(u"OriginalLabel", &ControlPanelTopPanel)),
      OriginalResultsLabel(add<Label>(u"OriginalResultsLabel", &ControlPanelTopPanel)),
      TidyLabel(add<Label>(u"TidyLabel", &ControlPanelTopPanel)),
      TidyResultsLabel(add<Label>(u"TidyResultsLabel", &ControlPanelTopPanel)),
      IndentCharactersLabel(add<Label>(u"IndentCharactersLabel", &ControlPanelTopPanel)),
      WrapCharactersLabel(add<Label>(u"WrapCharactersLabel", &ControlPanelTopPanel)),
      ForceOutputLabel(add<Label>(u"ForceOutputLabel", &ControlPanelTopPanel)),
      DoctypeLabel(add<Label>(u"DoctypeLabel", &ControlPanelTopPanel)),
      TidyToolPopup(add<Menu>(u"TidyToolPopup"))
{
    setText(u"HTML Tidy Tool");
    setBounds(10, 10, 847, 823);
    font = {u"Tahoma", 8, kColourWindowText};

    // The design sizes fit together: the panel starts at 662 and is 185 wide, the splitter takes
    // 657 to 662, and the pages get the 657 to the left. In height, 371 + 427 fills the panel's
    // 798, and the status bar's 25 completes the window's 823.
    ControlPanel.bounds = {847 - 185, 0, 185, 798};
    ControlPanel.align = Align::Right;
    ControlPanelTopPanel.bounds = {0, 0, 185, 371};
    ControlPanelTopPanel.align = Align::Top;
    ControlPanelFillPanel.bounds = {0, 371, 185, 427};
    ControlPanelFillPanel.align = Align::Client;
    CommentText.bounds = {5, 10, 175, 412};
    CommentText.align = Align::Client;
    OptionsSplitter.bounds = {847 - 190, 0, 5, 798};
    OptionsSplitter.align = Align::Right;
    OptionsSplitter.colour = kColourButtonFace;
    TidyPageControl.bounds = {0, 0, 847 - 190, 798};
    TidyPageControl.align = Align::Client;
    const std::pair<TabSheet *, const char16_t *> sheets[] = {{&FixedHTMLSheet, u"Tidied HTML"},
                                                              {&OriginalSheet, u"Original"},
                                                              {&TidyMessagesSheet, u"Tidy Messages"},
                                                              {&TidyBrowserSheet, u"Browser View (Fixed)"},
                                                              {&OriginalBrowserSheet, u"Browser View (Original)"}};
    for (const auto &[sheet, caption] : sheets)
        sheet->setText(caption);
    TidyPageControl.setActivePage(&FixedHTMLSheet);
    TidyPageControl.onChange = [this](Control &) { tidyPageControlChange(); };
    for (TidyEditorView *view : {&LMDTidyEdit, &LMDOriginalEdit, &LMDTidyMessagesEdit}) {
        view->bounds = {0, 0, 649, 770};
        view->align = Align::Client;
        view->font = {u"Courier New", 10, kColourWindowText};
        view->readOnly = true;
    }
    TidyStatusBar.bounds = {0, 798, 847, 25};
    TidyStatusBar.align = Align::Bottom;
    TidyStatusBar.setText(u"HTML Tidy Tool");
    buildOptionsPanel();
    buildMenu();
    onShow = [this](Control &) { formShow(); };
    onClose = [this](Form &, CloseAction &) { formClose(); };

    // Construction steps: the state's initial values are the members' own.
    applyUIFont(*this);
    // Only the first window of the process measures the default. Later ones find the width left by
    // an earlier destructor and must not overwrite it.
    if (optionsPanelWidth == -1)
        optionsPanelWidth = scaleByMonitorDpi(this, 185);
    CommentText.setText(u"");
    TidyStatusBar.autoHint = true;
    // Hints from controls other than menu items are ignored, so they do not replace the text in
    // the status bar.
    TidyStatusBar.onHint = [this](Control &sender) {
        if (sender.kind() == ControlKind::MenuItem)
            showMenuHint(sender);
    };
    // The three views share one popup menu, so a change to it shows in all of them.
    for (TidyEditorView *view : {&LMDTidyEdit, &LMDOriginalEdit, &LMDTidyMessagesEdit})
        view->popupMenu = &TidyToolPopup;
}

// Builds the controls with starting values only, without reading the configuration, since jobArgs
// is not set while the constructor runs. prepareForJob later puts the stored options into them.
void THTMLTidyForm::buildOptionsPanel()
{
    Panel &top = ControlPanelTopPanel;
    add<Label>(u"OptionsLabel", &top).setText(u"Options:");
    auto &profileLabel = add<Label>(u"TidyActiveProfileLabel", &top);
    profileLabel.setText(u"Profile:");
    profileLabel.focusControl = &TidyProfileComboBox;
    TidyProfileComboBox.dropDownCount = 10;
    TidyProfileComboBox.bounds = {8, 40, 169, 21};
    TidyProfileComboBox.onSelect = [this](Control &) { tidyProfileComboBoxSelect(); };
    OverrideCheckBox.setText(u"Use below options");
    OverrideCheckBox.bounds = {8, 70, 169, 17};
    // The check boxes write their bit straight into the configuration on each click, whereas the
    // number fields and combo boxes wait for storeToolOptions. The handler goes through
    // tidyOptions, so it needs jobArgs to be set.
    OverrideCheckBox.onClick = [this](Control &sender) {
        setBit(tidyOptions().flags, kUseBelowOptions, static_cast<CheckBox &>(sender).checked());
        updateControlStates();
    };
    IndentCheckBox.setText(u"Indent element content");
    IndentCheckBox.bounds = {8, 94, 169, 17};
    IndentCheckBox.onClick = [this](Control &sender) {
        setBit(tidyOptions().flags, kIndentContent, static_cast<CheckBox &>(sender).checked());
        updateControlStates();
    };
    IndentCharactersLabel.setText(u"Indent chars:");
    IndentCharactersLabel.focusControl = &IndentSpacesEdit;
    IndentSpacesEdit.setText(u"2");
    IndentSpacesEdit.digitsOnly = true;
    IndentSpacesEdit.bounds = {120, 118, 57, 21};
    WrapCharactersLabel.setText(u"Wrap at chars:");
    WrapCharactersLabel.focusControl = &WrapEdit;
    WrapEdit.setText(u"68");
    WrapEdit.digitsOnly = true;
    WrapEdit.bounds = {120, 146, 57, 21};
    ForceOutputLabel.setText(u"Force output to:");
    ForceOutputLabel.focusControl = &ForceOutputComboBox;
    // The order matters: prepareForJob falls back to index 0, so "-" is chosen when the stored
    // text matches none of the items.
    ForceOutputComboBox.items = {u"-", u"html", u"xhtml"};
    ForceOutputComboBox.setItemIndex(0);
    ForceOutputComboBox.dropDownCount = 3;
    ForceOutputComboBox.bounds = {96, 174, 81, 21};
    ForceOutputComboBox.onSelect = [this](Control &) { tidyProfileComboBoxSelect(); };
    DoctypeLabel.setText(u"Doctype:");
    DoctypeLabel.focusControl = &DoctypeComboBox;
    // No item is selected here. prepareForJob does that, and falls back to index 0, "auto", for a
    // stored text that is not in the list.
    DoctypeComboBox.items = {u"auto", u"html5", u"omit", u"strict", u"loose", u"transitional"};
    DoctypeComboBox.dropDownCount = 10;
    DoctypeComboBox.bounds = {96, 202, 81, 21};
    DoctypeComboBox.onSelect = [this](Control &) { tidyProfileComboBoxSelect(); };
    add<Label>(u"HTMLTidyImage", &top).bounds = {64, 200, 24, 24};
    RefreshButton.setText(u"Refresh (F5)");
    RefreshButton.bounds = {8, 234, 169, 25};
    // kUserRefresh makes a successful run confirm itself in the status bar, which the first run
    // from prepareForJob does not do.
    RefreshButton.onClick = [this](Control &) { refreshTidyOutput(kUserRefresh); };
    OKBtn.setText(u"OK/Accept");
    OKBtn.bounds = {8, 266, 89, 25};
    // This result is what runTidyToolWindowJob compares with after showModal to decide whether the
    // tidied text is handed over.
    OKBtn.modalResult = kModalOk;
    OKBtn.onClick = [this](Control &) { fileOKClick(); };
    CancelBtn.setText(u"Cancel");
    CancelBtn.bounds = {103, 266, 75, 25};
    CancelBtn.isCancel = true;
    CancelBtn.modalResult = kModalCancel;
    CancelBtn.onClick = [this](Control &) { fileCancelClick(); };
    EnableVTLResults.setText(u"Enable validator results:");
    EnableVTLResults.bounds = {8, 300, 169, 17};
    EnableVTLResults.onClick = [this](Control &sender) {
        setBit(tidyOptions().flags, kValidatorResults, static_cast<CheckBox &>(sender).checked());
        updateControlStates();
    };
    OriginalLabel.setText(u"Orig:");
    // Placeholder text: prepareForJob has updateLayout replace it with "Not available" before the
    // window is shown.
    OriginalResultsLabel.setText(u"x errors, x warnings");
    TidyLabel.setText(u"Tidy:");
    TidyResultsLabel.setText(u"x errors, x warnings");
    // The labels' places in the panel, beside the controls they name.
    const std::pair<const char16_t *, Bounds> labels[] = {
        {u"OptionsLabel", {8, 4, 169, 15}},
        {u"TidyActiveProfileLabel", {8, 22, 169, 15}},
        {u"IndentCharactersLabel", {24, 121, 90, 15}},
        {u"WrapCharactersLabel", {24, 149, 90, 15}},
        {u"ForceOutputLabel", {8, 177, 86, 15}},
        {u"DoctypeLabel", {8, 205, 54, 15}},
        {u"OriginalLabel", {8, 324, 32, 15}},
        {u"OriginalResultsLabel", {40, 324, 137, 15}},
        {u"TidyLabel", {8, 344, 32, 15}},
        {u"TidyResultsLabel", {40, 344, 137, 15}},
    };
    // The labels are looked up by name, so an entry in the table must match the name its label was
    // added with. Renaming a label means changing both places.
    for (const auto &[name, place] : labels)
        get<Label>(name).bounds = place;
}

// The validator bit lasts no longer than the window, so it is taken out of the configuration
// again. jobArgs is checked because a window may be destroyed without ever having been given a
// job.
THTMLTidyForm::~THTMLTidyForm()
{
    if (jobArgs && jobArgs->config)
        tidyOptions().flags &= ~kValidatorResults;
    optionsPanelWidth = ControlPanel.bounds.width;
}

// Returns the job's own configuration, not a copy, so whatever is written through the reference
// changes the stored options. Nothing is checked here: jobArgs and its config must be set before
// the call.
TidyConfigClass &THTMLTidyForm::tidyOptions() const
{
    return jobArgs->config->tidy;
}

// Fills the window from the job and its configuration, then runs Tidy once so that there is output
// to show. Returns -1 before changing anything if the arguments, configuration, job or result are
// missing, otherwise 0. The outcome of the Tidy run does not affect the return value.
int32_t THTMLTidyForm::prepareForJob(uint32_t)
{
    if (!jobArgs || !jobArgs->config || !jobArgs->job || !jobArgs->result)
        return -1;
    TidyConfigClass &tidy = tidyOptions();
    tidy.flags &= ~kValidatorResults;
    // The copy is taken after the validator bit is cleared, so EnableVTLResults below starts
    // unchecked. The steps that follow use this copy, whatever happens to tidy.flags while the
    // controls are being filled.
    const uint32_t flags = tidy.flags;

    // The stored bounds belong to the normal state, so the window is restored first, placed, and
    // only then maximized. That way it has a sensible size to return to.
    setWindowState(WindowState::Normal);
    setFormBoundsOnDesktop(this, tidy.formLeft, tidy.formTop, tidy.formWidth, tidy.formHeight);
    if (flags & kWasMaximized)
        setWindowState(WindowState::Maximized);
    // Both panels need the remembered width before controlPanelTopPanelResize runs.
    ControlPanel.bounds.width = optionsPanelWidth;
    ControlPanelTopPanel.bounds.width = optionsPanelWidth;
    controlPanelTopPanelResize();

    StrStoreW name;
    jobArgs->job->getDisplayName(name);
    if (name.isNotEmpty()) {
        name << u" - " << kToolCaption;
        setText(name.view());
    } else {
        setText(kToolCaption);
    }
    fillTidyProfileComboBox(&TidyProfileComboBox, tidy, tidy.toolActiveProfile);
    // The null view stands for all three editors. Both mode bits are given because the views need
    // their fixed setup as well as the settings taken from the configuration.
    applyEditorSettings(nullptr, kFirstSetup | kOptionBits);
    loadLinesIntoView(&LMDOriginalEdit, jobDocument);
    OverrideCheckBox.setChecked(flags & kUseBelowOptions);
    IndentCheckBox.setChecked(flags & kIndentContent);
    IndentSpacesEdit.setText(StrStoreW(tidy.toolIndent).view());
    WrapEdit.setText(StrStoreW(tidy.toolWrap).view());
    selectComboItemByText(ForceOutputComboBox, tidy.toolForceOutput, 0);
    selectComboItemByText(DoctypeComboBox, tidy.toolDoctype, 0);
    TidyPageControl.setActivePage(&FixedHTMLSheet);
    // The controls have just been filled from the configuration, so there is nothing to store
    // back. kLeavePreview keeps this first run from loading a browser preview.
    refreshTidyOutput(kLeavePreview | kKeepStoredOptions);
    // The popup's entries borrow the captions of the File menu's items, so the wording has to be
    // maintained in one place only.
    item(u"FormPopupOK").setText(item(u"FileOK").text());
    item(u"FormPopupCancel").setText(item(u"FileCancel").text());
    EnableVTLResults.setChecked(flags & kValidatorResults);
    updateLayout(kInitialLayout | kSourceResultsLabel | kTidyResultsLabel);
    updateControlStates();
    return 0;
}

// Copies the profile, numbers and combo selections from the controls into the configuration. The
// check boxes are left out because their click handlers have already stored their bits. It has to
// run before Tidy does, or the run would use the previous options.
void THTMLTidyForm::storeToolOptions()
{
    TidyConfigClass &tidy = tidyOptions();
    getSelectedTidyProfileName(&TidyProfileComboBox, tidy.toolActiveProfile);
    tidy.toolIndent = readNumberFromEdit(IndentSpacesEdit, tidy.toolIndent);
    tidy.toolWrap = readNumberFromEdit(WrapEdit, tidy.toolWrap);
    // With a null fallback, a combo box without a selection stores an empty text and does not keep
    // the old one.
    readComboSelection(tidy.toolForceOutput, ForceOutputComboBox, nullptr);
    readComboSelection(tidy.toolDoctype, DoctypeComboBox, nullptr);
    // The wrap width may just have changed, and the editors' ruler column is derived from it.
    applyEditorSettings(nullptr, kOptionBits);
}

// Stores the options unless told not to, runs Tidy, then loads the two files it wrote into the
// output and messages views. A negative result leaves the texts of the previous run in place. The
// runner's result is passed on to the caller.
int32_t THTMLTidyForm::refreshTidyOutput(uint32_t flags)
{
    if (!(flags & kKeepStoredOptions))
        storeToolOptions();
    StrStoreW outputName, messageName, status;
    // The run fills in the two file names and the code page. The output is then read with that
    // code page, so loading must come after the run.
    const int32_t result = runHtmlTidyWithProfile(nullptr, *jobArgs, &outputName, &outputCodePage, &messageName,
                                                  &lastCommandLine, flags | kTidyFromWindow);
    if (result >= 0) {
        tidyOutput.clear(0);
        tidyOutput.loadFile(outputName.getString(), "rb", outputCodePage,
                            FileStoreW::kLoadSniffCharset | FileStoreW::kLoadDefaultUtf8);
        loadLinesIntoView(&LMDTidyEdit, &tidyOutput);
        if (tidyOutput.getLineCount() > 0) {
            windowFlags &= ~kNoOutput;
        } else {
            // The view was emptied by the load above, so the notice becomes its whole content.
            for (const char16_t *line : kNoOutputNotice)
                LMDTidyEdit.lines.emplace_back(line);
            status = u"HTML Tidy did not generate any output. Does the source contain errors?";
            windowFlags |= kNoOutput;
        }
        tidyMessages.clear(0);
        tidyMessages.loadFile(messageName.getString(), "rb", -1, FileStoreW::kLoadCollapseCrCrLf);
        loadLinesIntoView(&LMDTidyMessagesEdit, &tidyMessages);
        // The check for an empty status keeps the confirmation from overwriting the message about
        // missing output.
        if ((flags & kUserRefresh) && status.isEmpty())
            status = u"HTML Tidy output refreshed.";
    }
    updateLayout(kTidyResultsLabel);
    // The mark must be set before the call below, because updateLayout skips an existing tidied
    // preview that is not stale. If the preview's tab is not active, the mark stays until a later
    // request for that preview.
    windowFlags |= kPreviewStale;
    if (!(flags & kLeavePreview) && TidyPageControl.activePage() == &TidyBrowserSheet)
        updateLayout(kTidiedPreview);
    if (status.isNotEmpty())
        setStatus(status.view());
    return result;
}

// Null applies the mode to the three views by calling itself once for each. The mode's two parts
// are independent, so storeToolOptions can renew the configurable settings without repeating the
// first setup.
void THTMLTidyForm::applyEditorSettings(TidyEditorView *view, uint32_t mode)
{
    if (!view) {
        for (TidyEditorView *each : {&LMDTidyEdit, &LMDOriginalEdit, &LMDTidyMessagesEdit})
            applyEditorSettings(each, mode);
        return;
    }
    if (mode & kFirstSetup) {
        view->tabStop = true;
        view->readOnly = true;
        view->wordWrap = true;
        view->colour = kColourWindow;
        if (isDpiScaled(view))
            view->font.size = 10;
        applySyntaxScheme(*view);
    }
    // Runs after the first setup, so when both bits are given the configured word wrap replaces
    // the initial true.
    if (mode & kOptionBits) {
        applySyntaxScheme(*view);
        const TidyConfigClass &tidy = tidyOptions();
        view->lineNumbersBar = view->lineNumbers = (tidy.flags & kLineNumbers) != 0;
        view->gutterLeftPadding = scaleByMonitorDpi(this, 4);
        view->gutterRightPadding = scaleByMonitorDpi(this, 7);
        // The ruler marks the column at which Tidy wraps, so the messages view gets none. With the
        // margin option on, a toolWrap of 68 puts it at column 68; a toolWrap of 0 gives column 0,
        // meaning no ruler.
        const bool ruler = view != &LMDTidyMessagesEdit && (tidy.flags & kRightMargin) && tidy.toolWrap >= 1;
        view->wrapRulerColumn = ruler ? tidy.toolWrap : 0;
        view->specialSymbols = (tidy.flags & kSpecialSymbols) != 0;
        view->wordWrap = (tidy.flags & kWordWrap) != 0;
        view->tabWidth = 4;
    }
}

// Highlighting needs three things: a scheme found for the file type, the option switched on, and
// the scheme marked as in use. If one is missing, the scheme name is cleared, which also removes
// highlighting set earlier. Without an engine no scheme is found.
void THTMLTidyForm::applySyntaxScheme(TidyEditorView &view)
{
    const SyntaxScheme *scheme = nullptr;
    if (EngineGlobalsClass *state = engine())
        scheme = state->getSyntaxSchemes().find(SyntaxSchemeList::kFindByFileType, kHtmlSchemeType, nullptr);
    if (scheme && (tidyOptions().flags & kSyntaxHighlighting) && (scheme->parserFlags & SyntaxScheme::kInUse)) {
        view.colourScheme = u"default";
        view.syntaxScheme = scheme->schemeName.toU16();
    } else {
        view.syntaxScheme.clear();
    }
    // The separators depend only on a scheme having been found, so they apply even while
    // highlighting is off. Without a scheme the view keeps those it had.
    if (scheme)
        view.wordSeparators = scheme->delimiters.toU16();
}

WebView &THTMLTidyForm::makeBrowser(TabSheet &sheet, std::u16string name)
{
    // The sheet becomes the browser's parent, and browserOnScreen relies on that when it compares
    // the parent with the active page.
    WebView &browser = add<WebView>(std::move(name), &sheet);
    browser.bounds = {0, 0, sheet.bounds.width, sheet.bounds.height};
    browser.align = Align::Client;
    // A new browser holds a blank page, so that it is ready at once. Its making is no news to the
    // user here (it is a frame of the page), so the status bar keeps what it says.
    browser.navigate(u"about:blank");
    return browser;
}

// Each bit asks for one part of the window to be renewed, and parts that are not named stay as
// they are. The browsers are created here on first request, so a window whose previews are never
// opened does not make them.
void THTMLTidyForm::updateLayout(uint32_t flags)
{
    // The initial layout is shorthand for the status bar and options panel parts, so it must be
    // expanded before those bits are tested.
    if (flags & kInitialLayout)
        flags |= kStatusBarLayout | kOptionsPanelLayout;
    if (flags & kStatusBarLayout)
        TidyStatusBar.visible = (tidyOptions().flags & kStatusBarShown) != 0;
    if (flags & kSourceResultsLabel)
        OriginalResultsLabel.setText(u"Not available"), OriginalResultsLabel.font.colour = kColourWindowText;
    if (flags & kTidyResultsLabel)
        TidyResultsLabel.setText(u"Not available"), TidyResultsLabel.font.colour = kColourWindowText;
    if (flags & kOptionsPanelLayout) {
        ControlPanel.visible = OptionsSplitter.visible = (windowFlags & kOptionsPanelShown) != 0;
        // Keeps the splitter against the panel's left edge: with the panel at 662 and a splitter 5
        // wide, it goes to 657.
        OptionsSplitter.bounds.left = ControlPanel.bounds.left - OptionsSplitter.bounds.width;
    }
    // Under Wine no preview is created. Without an engine the answer is false, so previews remain
    // available.
    const bool wine = engine() && engine()->environment.isWine();
    // The source preview is set up once. Later requests find sourceBrowser set and do nothing,
    // since refreshing Tidy does not change the original.
    if ((flags & kSourcePreview) && !sourceBrowser && !wine) {
        sourceBrowser = &makeBrowser(OriginalBrowserSheet, u"SourceBrowser");
        sourcePreviewFile = jobArgs->job->getInputFileName(false, 0);
        // Navigation is posted rather than called, so it runs after the present call has returned.
        // navigateBrowser therefore checks again whether the page is still in view.
        post([this] { navigateBrowser(1); });
    }
    if ((flags & kTidiedPreview) && !wine) {
        // A new browser always needs loading, while an existing one is reloaded only after a
        // refresh has marked it stale. The file name is fetched just once, and reloads navigate to
        // that same name.
        if (!tidiedBrowser) {
            tidiedBrowser = &makeBrowser(TidyBrowserSheet, u"TidiedBrowser");
            tidiedPreviewFile = jobArgs->result->getTidyOutputFileName(StrStoreW());
        } else if (!(windowFlags & kPreviewStale)) {
            return;
        }
        post([this] { navigateBrowser(0); });
        windowFlags &= ~kPreviewStale;
    }
}

void THTMLTidyForm::updateControlStates()
{
    // The word override is special to C++ only in certain declarations, so it is a valid variable
    // name here.
    const bool override = OverrideCheckBox.checked();
    for (Control *control : std::initializer_list<Control *>{&IndentCheckBox, &WrapCharactersLabel, &WrapEdit,
                                                             &ForceOutputLabel, &ForceOutputComboBox, &DoctypeLabel,
                                                             &DoctypeComboBox, &item(u"TidyOptionsSubmenu")})
        control->enabled = override;
    // The indent width matters only when the options below are in use and indenting is on, so it
    // needs both boxes checked.
    IndentSpacesEdit.enabled = IndentCharactersLabel.enabled = override && IndentCheckBox.checked();
    for (Label *label : {&OriginalLabel, &OriginalResultsLabel, &TidyLabel, &TidyResultsLabel})
        label->enabled = EnableVTLResults.checked();
}

bool THTMLTidyForm::browserOnScreen(const WebView *browser) const
{
    // The parent test matters because a browser on another tab is not what the user is looking at.
    // A null browser gives false.
    return browser && browser->showing() && browser->parent() == TidyPageControl.activePage();
}

// Takes 1 for the source preview and 0 for the tidied one; other values are ignored.
void THTMLTidyForm::navigateBrowser(int32_t which)
{
    if (which != 0 && which != 1)
        return;
    // The slot refers to the member itself rather than a copy of the pointer, so the uses below
    // see its current value.
    WebView *&slot = which == 1 ? sourceBrowser : tidiedBrowser;
    // The user may have switched tabs between the post and this call, in which case the page is
    // not loaded.
    if (slot && !browserOnScreen(slot))
        return;
    if (!waitForWebBrowserReady(slot))
        return;
    // Navigation runs from a posted call with no caller to handle an exception, so a failure ends
    // as a status message.
    try {
        slot->navigate((which == 1 ? sourcePreviewFile : tidiedPreviewFile).view());
    } catch (...) {
        setStatus(u"Browser navigation failed.");
    }
}

// --- Job 12

int32_t runTidyToolWindowJob(JobArgsClass &args)
{
    THTMLTidyForm window(nullptr);
    // The window only borrows the arguments and the document, which must outlive it. Both pointers
    // have to be set before prepareForJob, which checks the first and shows the second as the
    // original text.
    window.jobArgs = &args;
    window.jobDocument = &args.job->document;
    window.prepareForJob(0);
    // Headless, the window cannot be shown: it ends as Cancel, a modal window's safe answer.
    const int32_t modalResult = window.showModal();
    // Success needs both an accepted window and real output. An OK on a run that wrote no lines
    // returns 1, like a cancel, but does not set the cancelled flag.
    if (modalResult == kModalOk && window.tidyOutput.getLineCount() > 0) {
        // The lines are assigned to the result here because the window, and tidyOutput with it, is
        // destroyed on return.
        args.result->reportLines = window.tidyOutput;
        return 0;
    }
    // The host tells a cancelled window from an accepted one that changed nothing.
    if (modalResult != kModalOk)
        args.result->setFlag(VTL_RF_FLAGS, VTL_RESULT_WINDOW_CANCELLED, 1);
    return 1;
}

} // namespace vtl
