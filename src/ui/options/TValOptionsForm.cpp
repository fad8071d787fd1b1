/*
 * Runs the options dialog on a working copy of the engine's options. formShow copies the groups
 * from configHandle and loads the controls, largely from the binding tables; OK and Save Now read
 * the controls back, copy the groups to the handle, reload the configuration if its files changed
 * and then store to the registry when asked. Selecting a tree node activates its sheet, and some
 * pages are filled at that first visit, which stateFlags remembers so that an unfilled control is
 * not read back. While a link check runs, linkCheckRunning keeps the link-checking group out of
 * the copies in both directions.
 */
#include "ui/options/TValOptionsForm.h"

#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "api/HelpDisplay.h"
#include "api/OptionsDialogService.h"
#include "core/Utf.h"
#include "language/BuiltinServices.h"
#include "linkcheck/LinkCheckArgsClass.h"
#include "options/TidyProfileSelection.h"
#include "platform/forms/Notifier.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/forms/OsUtil.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/TQzListEditorForm.h"
#include "platform/forms/TQzTipForm.h"
#include "platform/forms/WindowUtils.h"
#include "ui/options/TEditPathMapForm.h"
#include "ui/options/OptionBindings.h"
#include "ui/options/OptionsPages.h"
#include "vantrel/vtl.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

namespace vtl {

namespace {

constexpr char16_t kLinkPagesUnavailable[] =
    u"Link checking options are not available when the Validator Engine Options dialog is opened while a link "
    u"check is running. Please try again after the link checker is finished.";
constexpr char16_t kLinkMenuUnavailable[] =
    u"Some menu options, like importing and exporting options, are not available when the Validator Engine Options "
    u"dialog is opened while a link check is running.";
constexpr char16_t kLinkPageNodes[][16] = {u"Link Checking", u"Link Filters", u"Path Mapping"};
constexpr char16_t kLinkPageSheets[][32] = {u"LinkCheckingSheet", u"LinkCheckingFiltersSheet",
                                            u"LinkCheckingPathMappingSheet"};

// The start page's node by startPage bit, lowest bit first; the link pages are refused while a
// link check runs.
struct StartPageRow {
    // Tested against the form's startPage word.
    uint32_t bit;
    const char16_t *node;
    bool linkPage;
};
// When several bits are set, the first matching row wins: 0x90 holds 0x10 and 0x80 and opens
// "Message ID", not "CSS Flags".
constexpr StartPageRow kStartPages[] = {
    {0x1, u"HTTP Proxy", false},   {0x2, u"Tools", false},       {0x4, u"HTML Tidy", false},
    {0x8, u"Link Checking", true}, {0x10, u"Message ID", false}, {0x20, u"Path Mapping", true},
    {0x40, u"Flags", false},       {0x80, u"CSS Flags", false},  {0x100, u"Spell Checking", false},
};

// Asks the engine afresh at each call, unlike the linkCheckRunning member, which keeps an answer
// for the form. No engine counts as no check running.
bool linkCheckIsRunning()
{
    const EngineGlobalsClass *s = engine();
    return s && s->runningLinkChecks.load() > 0;
}

void appendParagraph(StrStoreW &text, std::u16string_view paragraph)
{
    // The blank line goes between paragraphs, so the first one starts without it.
    if (text.isNotEmpty())
        text += u"\n\n";
    text += paragraph;
}

// The group copies of showing and committing: the link-checking group only while no link check
// runs (never its tree), the Tidy group only when asked.
void copyOptionGroups(OptionSet &to, const OptionSet &from, bool linkChecking, bool tidy)
{
    to.logging = from.logging;
    to.validator = from.validator;
    to.tools = from.tools;
    to.general = from.general;
    to.http = from.http;
    if (linkChecking)
        to.linkChecking = from.linkChecking;
    to.javaScriptLint = from.javaScriptLint;
    to.jsHint = from.jsHint;
    to.jsLint = from.jsLint;
    to.nsgmls = from.nsgmls;
    to.php = from.php;
    to.mobile = from.mobile;
    to.searchEngine = from.searchEngine;
    to.security = from.security;
    if (tidy)
        to.tidy = from.tidy;
}

// Controls in the order their pages show them and tab through them, where a page's parts were made
// in another order: a heading above what it heads, a note under the controls it is about. Each
// name comes right after the one before it; a label that names a control stands with it.
constexpr const char16_t *kClassicOrder[] = {
    u"OutputViewerEdit",    u"OutputFileEdit",       u"UseVALFiles",
    u"NeverOpenVALFiles",   u"AlwaysOpenViewer",     u"IfNoErrorsWarningsDontView",
    u"OpenViewerMaximized", u"ShowMessagesAtBottom", u"IncludeHTML",
    u"XMLOutput",           u"EnableShiftCheckBox",  u"OpenInEditorInstead",
    u"MaxLineLengthEdit",   u"DocStructLabel",       u"ShowDocumentStructure",
    u"MarkImplied",         u"ShowLineNumbers",      u"UseCompactForm",
    u"ClassicNoteLabel"};
constexpr const char16_t *kToolsOrder[] = {u"ConvertToToolRadioGroup",
                                           u"ToolsOtherLabel",
                                           u"ToolsCreateBAKFiles",
                                           u"QuickRemoveTagsToolLabel",
                                           u"RemoveTagsCombineBlankLines",
                                           u"RemoveTagsConvertReferences",
                                           u"TemplateToolLabel",
                                           u"DateFormatEdit",
                                           u"TimeFormatEdit",
                                           u"ExampleDateTimeLabel"};
constexpr const char16_t *kJavaScriptLintOrder[] = {u"JSPathEdit",
                                                    u"JSArgumentsEdit",
                                                    u"JSEnableCheckBox",
                                                    u"JSImproveMessagesCheckBox",
                                                    u"JSWhenDetectedCheckBox",
                                                    u"JSShowLintWarningsCheckBox",
                                                    u"JavaScriptLintNoteLabel"};
constexpr const char16_t *kJsHintOrder[] = {u"JSHintArgumentsEdit", u"RzURLLabel2", u"EnableJSHintMessagesCheckBox",
                                            u"ImproveJSHintMessagesCheckBox", u"Label13"};
constexpr const char16_t *kJsLintOrder[] = {u"JSLintArgumentsEdit", u"RzURLLabel1", u"EnableJSLintMessagesCheckBox",
                                            u"ImproveJSLintMessagesCheckBox", u"Label8"};
constexpr const char16_t *kSoundOrder[] = {u"EnableSounds", u"SoundErrorsOrWarningsEdit",
                                           u"SoundNoErrorsOrWarningsEdit", u"IgnoreWarningsForSounds"};
constexpr const char16_t *kMessageIdOrder[] = {u"MessageIDListView", u"MessageIDExampleMessageMemo"};
// A new order list takes effect once it is added here. Its names are looked up near the end of the
// constructor, so the controls have to be made by then.
constexpr std::span<const char16_t *const> kPageOrders[] = {
    kClassicOrder, kToolsOrder, kJavaScriptLintOrder, kJsHintOrder, kJsLintOrder, kSoundOrder, kMessageIdOrder};

// Comparing the lengths as well keeps a name that is just the beginning of the other from counting
// as the same.
bool sameNameNoCase(const StrStoreW &a, const StrStoreW &b)
{
    return a.length() == b.length() && a.equalsNoCase(b);
}

} // namespace

// Builds the controls but loads no option values; formShow does that at each showing. The sheets
// come first because controls are placed on them by name, and the ordering loop comes after the
// build calls because it moves controls that must exist. The form keeps a reference to config and
// still writes to it in the destructor, so config has to outlive the form.
TValOptionsForm::TValOptionsForm(ConfigClass &config)
    : Form(nullptr, u"ValOptionsForm"),
      configHandle(config),
      OKBtn(add<Button>(u"OKBtn")),
      CancelBtn(add<Button>(u"CancelBtn")),
      SaveBtn(add<Button>(u"SaveBtn")),
      HelpBtn(add<Button>(u"HelpBtn")),
      ValOptionsButton(add<Button>(u"ValOptionsButton")),
      ValidatorOptionsTreeView(add<TreeView>(u"ValidatorOptionsTreeView")),
      ValidatorOptionsPageControl(add<PageControl>(u"ValidatorOptionsPageControl")),
      TopPanel(add<Panel>(u"TopPanel")),
      VEOTopLabel(add<Label>(u"VEOTopLabel", &TopPanel)),
      BlankSheet(add<TabSheet>(std::u16string(kBlankSheet), &ValidatorOptionsPageControl)),
      CheckForUpdatesButton(add<Button>(u"CheckForUpdatesButton", &BlankSheet)),
      ValOptionsPopupMenu(add<Menu>(u"ValOptionsPopupMenu"))
{
    setBounds(0, 0, 600, 400);
    // The page's heading over the page, which fills the rest beside the tree.
    TopPanel.align = Align::Top;
    TopPanel.bounds = {0, 0, 400, 26};
    ValidatorOptionsPageControl.align = Align::Client;
    OKBtn.setText(u"OK"), OKBtn.isDefault = true, OKBtn.modalResult = kModalOk;
    OKBtn.onClick = [this](Control &) {
        if (!confirmProgramPaths()) {
            // Zero takes back the OK result: the dialog stays open and nothing has been committed.
            modalResult = 0;
            return;
        }
        // Without storeAtOk the options still reach the handle but are not written to the
        // registry.
        commitOptions(storeAtOk ? kCommitWriteRegistry : 0);
    };
    CancelBtn.setText(u"Cancel"), CancelBtn.isCancel = true, CancelBtn.modalResult = kModalCancel;
    SaveBtn.setText(u"Save Now");
    // No modalResult is set for this button, so the dialog stays open and a commit can happen
    // several times in one showing. The commit code has to leave the form's own copies usable
    // afterwards.
    SaveBtn.onClick = [this](Control &) {
        if (confirmProgramPaths())
            commitOptions(kCommitWriteRegistry | kCommitReportSaved);
    };
    HelpBtn.setText(u"&Help");
    HelpBtn.onClick = [this](Control &) { showPageHelp(); };
    onHelp = [this](Control &) { showPageHelp(); };
    // The caption may be null, in which case the plain word is used.
    const char16_t *menuCaption = getOptionsMenuCaption(1);
    ValOptionsButton.setText(menuCaption ? menuCaption : u"Options");

    add<Label>(u"BlankSheetLabel", &BlankSheet).setText(u"Please select a page that contains options to configure.");
    CheckForUpdatesButton.setText(u"Check for &Updates");
    CheckForUpdatesButton.onClick = [this](Control &) { checkForUpdates(); };
    // Made in one go before the page builders run, since these ask for their sheets by name.
    for (const OptionsPageRow &row : optionsPageRows())
        add<TabSheet>(row.sheet, &ValidatorOptionsPageControl);
    add<TabSheet>(u"XMLParserSheet", &ValidatorOptionsPageControl);
    // The tabs are hidden because the tree is what switches pages.
    for (TabSheet *page : ValidatorOptionsPageControl.pages())
        page->tabVisible = false;
    add<Memo>(u"MessageIDExampleMessageMemo", &sheet(u"MessageIDConfigSheet")).clear();
    // The flag pages show their boxes once they have built their check boxes.
    add<ScrollBox>(u"ProgramFlagsScrollBox", &sheet(u"FlagsSheet")).visible = false;
    add<ScrollBox>(u"CSSCheckerFlagsScrollBox", &sheet(u"CSSFlagsSheet")).visible = false;
    add<Label>(u"AccessibilityNoteLabel", &sheet(u"AccessibilitySheet"))
        .setText(u"This program can help make web documents more accessible. However, for total compliance with "
                 u"accessibility standards, human accessibility checking is almost always required. There are many "
                 u"complex accessibility issues that can only be addressed by human judgment.\n\nDid you know? "
                 u"Compliance with WCAG 2.0/2.1 (at Level AA) has become the de facto baseline for government "
                 u"regulators, courts, advocacy groups, and private plaintiffs for determining whether a website is "
                 u"accessible.");
    // Pages that make their own bound controls (in their tab order) come first.
    buildValidationPages();
    for (const NumberEditBinding &row : numberEditBindings())
        pageControl<Edit>(row.control, row.sheet);
    for (const TextBinding &row : textBindings()) {
        if (row.kind == TextKind::CommaLines)
            pageControl<Memo>(row.control, row.sheet).verticalScrollBar = true;
        else
            pageControl<Edit>(row.control, row.sheet).password = row.kind == TextKind::Password;
    }
    for (const RadioGroupBinding &row : radioGroupBindings()) {
        auto &group = pageControl<RadioGroup>(row.control, row.sheet);
        group.setText(row.caption);
        group.items.assign(std::begin(row.items), std::end(row.items));
        // The handler keeps a reference to the row, so the table behind radioGroupBindings() has
        // to outlive this form.
        group.onClick = [this, &row](Control &) { applyRadioGroup(row); };
    }
    // The lists are still empty here. They are filled when the options are loaded or, for rows
    // with a firstVisitFlag, when their page is first visited.
    for (const TableComboBinding &row : tableComboBindings())
        pageControl<ComboBox>(row.control, row.sheet).dropDownCount = 10;
    buildTidyPage();
    buildLinkPages();
    buildFilePages();
    buildToolPages();
    buildProgramPages();
    buildOptionsMenu();
    // After the menu, whose reset item it serves.
    buildMessageIdPage();
    // Browse buttons and labels name their row by their own name.
    for (const BrowseBinding &row : browseBindings())
        bindBrowseRow(row);
    for (const std::span<const char16_t *const> order : kPageOrders)
        for (size_t i = 1; i < order.size(); ++i)
            placeAfter(get<Control>(order[i]), get<Control>(order[i - 1]));

    // The tree: each row's parent is the last row above it one level up.
    std::vector<TreeNode *> parents;
    for (const OptionsTreeRow &row : optionsTreeRows()) {
        // Cutting the list to the row's depth leaves exactly its ancestors. "Section 508" at depth
        // 2 sees "Validator Engine" and "Accessibility"; "WCAG", also 2, first drops "Section
        // 508"; "Attribute Options" at 1 keeps just "Validator Engine". A depth of 0 empties the
        // list and makes a root.
        parents.resize(static_cast<size_t>(row.depth));
        TreeNode &node = parents.empty() ? ValidatorOptionsTreeView.addRoot(row.text) : parents.back()->add(row.text);
        node.expanded = true;
        // The address is kept while later nodes are added, so a node must not move once it has
        // been made.
        parents.push_back(&node);
    }
    ValidatorOptionsTreeView.readOnly = true;
    // Null stands for the node selected at that moment.
    ValidatorOptionsTreeView.onChange = [this](Control &) { treeViewChange(nullptr); };

    linkCheckRunning = linkCheckIsRunning();
    applyUIFont(*this);
    onShow = [this](Control &) { formShow(); };
    onHide = [this](Control &) { formHide(); };
}

TValOptionsForm::~TValOptionsForm()
{
    // Written to the handle whether the dialog ended with OK or Cancel, as the placement is not
    // part of the working copy.
    saveFormPlacement(configHandle.optionsFormPosition, this, 0);
}

TabSheet &TValOptionsForm::sheet(std::u16string_view name) const
{
    return get<TabSheet>(name);
}

// Places the form and runs it modally. A placement kept from an earlier use is taken as it is;
// otherwise one is made up, centred over the parent when its rectangle is known and at 50,50 when
// not.
int32_t TValOptionsForm::showOptionsFormModal(void *parentWindow)
{
    Rect parent;
    const bool hasParent = parentWindow && hostWindowRect(parentWindow, parent);
    StrStoreW &placement = configHandle.optionsFormPosition;
    if (placement.isEmpty()) {
        std::u16string text = u"1,4,";
        if (hasParent) {
            // Half of the spare width is added to the parent's left edge. A parent from 100 to
            // 1100 and a form 600 wide give 100 + 400 / 2 = 300. A parent narrower than the form
            // gives a negative offset.
            const int32_t x = parent.left + (parent.right - bounds.width - parent.left) / 2;
            const int32_t y = parent.top + (parent.bottom - bounds.height - parent.top) / 2;
            // The characters are digits, commas and minus signs, so widening them one by one is
            // exact.
            for (char c : std::to_string(x) + "," + std::to_string(y))
                text += static_cast<char16_t>(c);
        } else {
            text += u"50,50";
        }
        text += u",-1,-1,";
        placement = text;
    }
    // A parent whose rectangle could not be read is not used as the owner either.
    ownerWindow = hasParent ? parentWindow : nullptr;
    applyFormPlacementText(placement, this);
    // Comes after the placement is applied, because a saved or computed position may lie outside
    // the present desktop.
    keepFormOnDesktop(this);
    return showModal();
}

// Starts a fresh editing session. The working copy is taken first, then the values that later
// commits compare with, then leftovers of an earlier showing are dropped, and only then are the
// controls loaded and a page chosen.
void TValOptionsForm::formShow()
{
    // Guarded radio groups ignore their clicks while this is set; otherwise filling the controls
    // could write half-loaded values into the working copy.
    loadingControls = true;
    setText(u"Validator Engine Options - Vantrel");
    // Once true it stays true for this form, even if the check ends meanwhile: the link controls
    // were not loaded, so reading them back would overwrite good options.
    if (!linkCheckRunning)
        linkCheckRunning = linkCheckIsRunning();
    copyOptionGroups(workingCopy, configHandle, !linkCheckRunning, true);
    // What the store holds now: OK and Save Now store only what differs from it.
    if (engineRegistry())
        storedAtShow = storedOptions(configHandle);
    // Emptied so that a commit sees a name here only if one was set during this showing;
    // reloadConfigurationIfChanged reloads without asking when it equals the default file.
    workingCopy.general.autoLoadConfigurationFileName.clear();
    configFileAtShow = workingCopy.general.defaultConfigurationFileName;
    userFunctionsAtShow = workingCopy.general.userFunctionsFileName1;
    userFunctions2AtShow = workingCopy.general.userFunctionsFileName2;
    // Edits of the message configuration that an earlier showing did not commit end here. Clearing
    // the flag makes the page fill its list again at its next visit.
    editedMsgIdCfg.reset();
    stateFlags &= ~kMsgIdListFilled;
    // The rows point into the copies: they go with them, and the pages are filled again.
    editedPathMapCfg.reset();
    get<ListView>(u"PathMappingListView").clearRows();
    get<ListView>(u"MessageIDListView").clearRows();
    stateFlags &= ~kPathMapListFilled;
    loadOptionsToControls();
    setFocusIfPossible(&ValidatorOptionsTreeView);
    ValidatorOptionsPageControl.setActivePage(&sheet(u"ConfigFileSheet"));
    if (linkCheckRunning) {
        for (const char16_t *node : kLinkPageNodes)
            setTreeNodeEnabledByText(&ValidatorOptionsTreeView, node, false);
        appendParagraph(unavailablePagesText, kLinkPagesUnavailable);
        appendParagraph(unavailableMenuText, kLinkMenuUnavailable);
    }
    for (const char16_t *name : kLinkPageSheets)
        sheet(name).enabled = !linkCheckRunning;
    // Still under loadingControls, because selecting a node can fill its page.
    selectStartPage();
    loadingControls = false;
}

void TValOptionsForm::selectStartPage()
{
    // The top node has no page row, so without a start page the blank sheet is shown.
    const char16_t *node = kTopNodeText;
    for (const StartPageRow &row : kStartPages) {
        if (!(startPage & row.bit))
            continue;
        // The refusal leaves the top node chosen, and the break below keeps later bits from being
        // tried in its place.
        if (row.linkPage && linkCheckRunning)
            showMessageDialog(unavailablePagesText.view(), u"Vantrel: Options Not Available", kInformationStyle,
                              u"These options are not available.");
        else
            node = row.node;
        break;
    }
    TreeNode *previous = ValidatorOptionsTreeView.selected();
    TreeNode *selected = selectTreeNodeByText(&ValidatorOptionsTreeView, node);
    // Selecting the node that is already selected raises no change.
    if (selected && selected == previous)
        treeViewChange(selected);
}

void TValOptionsForm::formHide()
{
    closeTipFormOwnedBy(this);
}

// Brings up the page of a node, or of the current selection when node is null. A disabled node
// gets the explanation and the page already shown stays.
void TValOptionsForm::treeViewChange(TreeNode *node)
{
    if (!node)
        node = ValidatorOptionsTreeView.selected();
    if (!node)
        return;
    if (!node->enabled) {
        showMessageDialog(unavailablePagesText.view(), u"Vantrel: Options Not Available", kInformationStyle,
                          u"These options are not available.");
        return;
    }
    ValidatorOptionsPageControl.setActivePage(nullptr);
    const OptionsPageRow *row = optionsPageOfNode(node->text);
    // Tidy is loaded when its page is first opened. Until kTidyLoaded is set, applying skips the
    // Tidy controls and committing leaves the handle's Tidy group alone, so empty controls cannot
    // wipe it.
    if (row && row->sheet == std::u16string_view(u"TidySheet") && !(stateFlags & kTidyLoaded))
        loadTidyPage();
    ValidatorOptionsPageControl.setActivePage(row ? &sheet(row->sheet) : &BlankSheet);
    StrStoreW heading;
    if (row)
        showOptionPageHeading(&TopPanel, &VEOTopLabel, heading, node,
                              row->header == PageHeader::Deprecated ? kPageDeprecated : 0);
    else {
        heading = kBlankPageHeader;
        showOptionPageHeading(&TopPanel, &VEOTopLabel, heading, node, kHeadingAsGiven);
    }
    // Called last, since it goes by the page that is now active.
    pageControlChange();
}

// Null both when no page is active and when the active one has no row, such as the blank sheet.
const OptionsPageRow *TValOptionsForm::activePageRow() const
{
    const TabSheet *page = ValidatorOptionsPageControl.activePage();
    return page ? optionsPageOfSheet(page->name()) : nullptr;
}

// Does the work a page puts off until it is seen. It also runs at the end of loading, for a page
// that is already open and would get no visit of its own.
void TValOptionsForm::pageControlChange()
{
    const TabSheet *page = ValidatorOptionsPageControl.activePage();
    if (!page)
        return;
    if (page->name() == u"FlagsSheet")
        flagsSheetShow();
    else if (page->name() == u"CSSFlagsSheet")
        cssSheetShow();
    else if (page->name() == u"LinkCheckingPathMappingSheet")
        fillPathMappingPage();
    else if (page->name() == u"MessageIDConfigSheet")
        fillMessageIDList();
    else if (page->name() == u"PHPSheet")
        detectPHPPath();
    for (const TableComboBinding &row : tableComboBindings()) {
        // A list is filled here once. From then on its flag makes loadOptionsToControls refill it
        // and commitOptions read it.
        if (!row.firstVisitFlag || (stateFlags & row.firstVisitFlag) || page->name() != row.sheet)
            continue;
        stateFlags |= row.firstVisitFlag;
        fillComboBoxFromTable(&get<ComboBox>(row.control), row.table, row.option(workingCopy), row.fallback);
    }
}

void TValOptionsForm::showPageHelp()
{
    const OptionsPageRow *row = activePageRow();
    showHelpTopic(row ? row->helpTopic : kBlankPageHelpTopic);
}

// Fills the controls from the working copy and changes none of the bound options by itself.
// Controls of the link options are skipped while a link check runs, because the working copy did
// not receive that group.
void TValOptionsForm::loadOptionsToControls()
{
    for (const TextBinding &row : textBindings()) {
        if (row.kind == TextKind::LinkFilter && linkCheckRunning)
            continue;
        get<Control>(row.control).setText(row.option(workingCopy).view());
    }
    for (const NumberEditBinding &row : numberEditBindings()) {
        if (row.linkChecking && linkCheckRunning)
            continue;
        const int32_t value = row.option(workingCopy);
        // As unsigned text, a stored -1 reads 4294967295 instead of "-1".
        const std::string text =
            row.unsignedText ? std::to_string(static_cast<uint32_t>(value)) : std::to_string(value);
        get<Edit>(row.control).setText(std::u16string(text.begin(), text.end()));
    }
    for (const RadioGroupBinding &row : radioGroupBindings()) {
        // With a mask of 0x6, a word of 0xD gives 0x4 and selects the item with that value. Bits
        // that match no item select none, and applying then leaves them unchanged.
        const uint32_t bits = *row.word(workingCopy) & row.mask;
        const auto *found = std::find(std::begin(row.values), std::end(row.values), bits);
        get<RadioGroup>(row.control).setItemIndex(found == std::end(row.values) ? -1 : int32_t(found - row.values));
    }
    for (const TableComboBinding &row : tableComboBindings()) {
        // A list whose page has not been visited stays empty; pageControlChange fills it later
        // from the same working copy.
        if ((row.linkChecking && linkCheckRunning) || (row.firstVisitFlag && !(stateFlags & row.firstVisitFlag)))
            continue;
        fillComboBoxFromTable(&get<ComboBox>(row.control), row.table, row.option(workingCopy), row.fallback);
    }
    for (const EnablingBinding &row : enablingBindings()) {
        const uint32_t *word = workingCopy.maskWord(row.flagId, row.mask);
        // A flag that has no word disables its control. A required value of 0 means that the
        // masked bits must all be clear.
        get<Control>(row.control).enabled = word && (*word & row.mask) == row.required;
    }
    loadValidationPages();
    // True when the form is shown again after the Tidy page was opened; the controls would
    // otherwise keep the values of the earlier showing.
    if (stateFlags & kTidyLoaded)
        fillTidyPage();
    loadFilePages();
    loadToolPages();
    loadProgramPages();
    loadLinkCheckingControls();
    pageControlChange();
}

void TValOptionsForm::applyRadioGroup(const RadioGroupBinding &row)
{
    const int32_t item = get<RadioGroup>(row.control).itemIndex();
    if ((row.guarded && loadingControls) || item < 0 || item >= int32_t(std::size(row.values)))
        return;
    // Replaces just the bits under the mask. With 0x6, a word of 0xD and the value 0x2, 0xD
    // becomes 0x9 and then 0xB. A row's values must lie within its mask, or they would set bits of
    // other options.
    uint32_t &word = *row.word(workingCopy);
    word = (word & ~row.mask) | row.values[item];
}

// Reads the controls into the working copy and does not touch the handle's options. Lists with a
// firstVisitFlag are left to commitOptions.
void TValOptionsForm::applyControlsToOptions()
{
    for (const TextBinding &row : textBindings()) {
        const std::u16string text = get<Control>(row.control).text();
        StrStoreW &option = row.option(workingCopy);
        if (row.kind == TextKind::LinkFilter) {
            if (linkCheckRunning)
                continue;
            // Any change, letter case too, leaves cached results of the old filters behind.
            if (option.view() != text)
                stateFlags |= kEmptyLinkCache;
        }
        option = row.kind == TextKind::CommaLines ? joinLinesWithCommas(text) : text;
    }
    for (const NumberEditBinding &row : numberEditBindings()) {
        if (row.linkChecking && linkCheckRunning)
            continue;
        int32_t &value = row.option(workingCopy);
        // "12abc" is not an integer as a whole and counts as nothing typed, which leaves the
        // option alone unless the row has clampKept.
        const std::optional<int32_t> typed = parseInteger32(get<Edit>(row.control).text());
        if (!typed && !row.clampKept)
            continue;
        // With a range of 1 to 100, typing 500 gives 100. Text that is no number keeps a stored
        // 250, which clampKept then brings down to 100.
        value = std::clamp(typed.value_or(value), row.minimum, row.maximum);
        // Runs after the clamp, so it matters for ranges that include 0.
        if (row.zeroToOne && value == 0)
            value = 1;
    }
    for (const RadioGroupBinding &row : radioGroupBindings())
        applyRadioGroup(row);
    for (const TableComboBinding &row : tableComboBindings())
        if (!row.firstVisitFlag && !(row.linkChecking && linkCheckRunning))
            row.option(workingCopy) =
                getTableValueForControlText(&get<ComboBox>(row.control), row.table, row.defaultValue);
    if (stateFlags & kTidyLoaded) {
        TidyConfigClass &tidy = workingCopy.tidy;
        // Taken from the handle again, so that committing the whole Tidy group writes back the
        // path the handle has now, not the one copied at showing.
        tidy.profilesPath = configHandle.tidy.profilesPath;
        tidy.tidyPath = get<Edit>(u"TidyPathEdit").text();
        getSelectedTidyProfileName(&get<ComboBox>(u"TidyProfileComboBox"), tidy.activeProfile);
    }
}

// Carries the dialog's state to the handle in a fixed order: controls to working copy, working
// copy to handle, then path maps and message configuration, then a reload if needed, and the
// registry last so that it stores what the handle ends up with.
void TValOptionsForm::commitOptions(uint32_t mode)
{
    applyControlsToOptions();
    if (mode & kCommitApplyOnly)
        return;
    if (stateFlags & kEmptyLinkCache) {
        // Decided again here: a link check started after the dialog opened refuses the reset, so
        // the cache is emptied by a later commit.
        const auto reset = builtinServices().resetLinkCache;
        // The flag is cleared only when the reset reports 0; otherwise it stays set and the next
        // commit tries again.
        if (!linkCheckIsRunning() && reset && reset() == 0)
            stateFlags &= ~kEmptyLinkCache;
        updateLinksInCacheLabel();
    }
    for (const TableComboBinding &row : tableComboBindings())
        if (row.firstVisitFlag && (stateFlags & row.firstVisitFlag))
            row.option(workingCopy) =
                getTableValueForControlText(&get<ComboBox>(row.control), row.table, row.defaultValue);
    // The working copy's path-map set is the one the handle had at showing, which the Path Mapping
    // page's reload of the file has freed since: the handle keeps its own.
    QzNodeClassW *const ownPathMapSet = configHandle.linkChecking.pathMapSet;
    copyOptionGroups(configHandle, workingCopy, !linkCheckRunning, (stateFlags & kTidyLoaded) != 0);
    // Has to follow the group copy directly, which may have put the stale pointer into the handle;
    // commitPathMaps then works with the handle's own set.
    configHandle.linkChecking.pathMapSet = ownPathMapSet;
    commitPathMaps();
    if (editedMsgIdCfg) {
        // The handle gets a copy of its own, because the form goes on using editedMsgIdCfg after
        // Save Now. release() gives up ownership, so the unique_ptr does not delete what the
        // handle now holds.
        auto copy = std::make_unique<QzNodeClassW>();
        *copy = *editedMsgIdCfg;
        configHandle.setMsgIdCfg(copy.release());
        stateFlags |= kMsgIdCfgReplaced;
    }
    reloadConfigurationIfChanged();
    // A link check of this handle takes the new options before its next link.
    if (const EngineGlobalsClass *s = engine())
        if (const std::shared_ptr<LinkCheckArgsClass> args = s->linkArray.getFilterArgs();
            args && args->validator == &configHandle)
            args->runFlags.fetch_or(LinkCheckArgsClass::kStale);
    if (mode & kCommitWriteRegistry)
        storeOptions((mode & kCommitReportSaved) != 0);
}

void TValOptionsForm::storeOptions(bool reportSaved)
{
    // Called with the names of the settings in conflict; returning true stores this dialog's
    // values, false keeps those saved since.
    const auto keepMine = [](const std::vector<std::u16string> &names) {
        std::u16string text = u"Since this dialog opened, another options dialog saved other values for settings "
                              u"that you changed here:\n";
        constexpr size_t kListed = 10;
        for (size_t i = 0; i < names.size() && i < kListed; ++i)
            text += u"\n" + names[i];
        // Thirteen names list ten and end with "and 3 more", which keeps the message box to a
        // readable height.
        if (names.size() > kListed)
            text += u"\nand " + fromUtf8(std::to_string(names.size() - kListed)) + u" more";
        text += u"\n\nYes stores the values of this dialog; No keeps those saved since.";
        return showMessageDialog(text, u"Vantrel: Settings Saved Meanwhile", kQuestionStyle | MB_YESNO,
                                 u"Keep the values of this dialog?") == IDYES;
    };
    // storedAtShow is the baseline that tells which values were changed here. A negative result is
    // kept in storeFailed.
    storeFailed = writeChangedOptionsToRegistry(configHandle, storedAtShow, keepMine, reportSaved ? 0x1 : 0) < 0;
}

// Compares the three file names with those remembered, ignoring letter case, and asks before it
// reloads. If the auto-load name equals the default file, it reloads without a question.
void TValOptionsForm::reloadConfigurationIfChanged()
{
    const GeneralConfigClass &general = workingCopy.general;
    uint32_t reload = 0;
    if (general.autoLoadConfigurationFileName.isNotEmpty() &&
        sameNameNoCase(general.autoLoadConfigurationFileName, general.defaultConfigurationFileName)) {
        reload = 0x401;
    } else if (sameNameNoCase(general.defaultConfigurationFileName, configFileAtShow) &&
               sameNameNoCase(general.userFunctionsFileName1, userFunctionsAtShow) &&
               sameNameNoCase(general.userFunctionsFileName2, userFunctions2AtShow)) {
        return;
    } else {
        // Remembered before the question, so that a No is not asked again at the next Save Now
        // unless a name changes once more.
        configFileAtShow = general.defaultConfigurationFileName;
        userFunctionsAtShow = general.userFunctionsFileName1;
        userFunctions2AtShow = general.userFunctionsFileName2;
        if (showMessageDialog(u"The default configuration file and/or a user functions file has changed.\n\nA reload "
                              u"is required for the changes to take effect.",
                              u"Vantrel: Reload Configuration?", kQuestionStyle | MB_YESNO,
                              u"Do you want to reload the configuration now?") == IDYES)
            reload = 0x601;
    }
    if (!reload)
        return;
    configHandle.general.defaultConfigurationFileName = general.defaultConfigurationFileName;
    configHandle.general.userFunctionsFileName1 = general.userFunctionsFileName1;
    configHandle.general.userFunctionsFileName2 = general.userFunctionsFileName2;
    runConfigurationOperations(nullptr, configHandle, reload);
}

} // namespace vtl
