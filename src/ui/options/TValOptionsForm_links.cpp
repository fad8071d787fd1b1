// The link pages: Link Checking (with the link cache), Link Filters (with the list editor), Path
// Mapping (a copy of the path-map set of the link checker's configuration, edited row by row) and
// More Options. While a link check runs none of their controls is loaded or applied.
#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "language/BuiltinServices.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/forms/MessageDialog.h"
#include "platform/forms/TQzListEditorForm.h"
#include "ui/options/TEditPathMapForm.h"
#include "ui/options/FlagCheckBoxes.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

#include <mutex>
#include <shared_mutex>
#include <string>

namespace vtl {

namespace {

constexpr char16_t kLinkSheet[] = u"LinkCheckingSheet";
constexpr char16_t kFiltersSheet[] = u"LinkCheckingFiltersSheet";
constexpr char16_t kPathMapSheet[] = u"LinkCheckingPathMappingSheet";
// The designed width of the path mapping list, which its columns share.
constexpr int32_t kPathMapListWidth = 560;
constexpr char16_t kMoreSheet[] = u"LinkCheckingMoreOptionsSheet";

constexpr uint32_t kFiltersOn = 0x4;

// The mask in a row belongs to the flag group beside it. All rows are in VTL_VF_LINK_CHECKING
// except AutoDetectTextLinkFiles, whose bit is in VTL_VF_VALIDATOR2.
constexpr FlagCheckBoxRow kLinkBoxes[] = {
    {u"TempRedirectsOKCheckBox", kLinkSheet, u"Temporary redirects (&302) OK", VTL_VF_LINK_CHECKING, 0x40, true},
    {u"DisableEmailSyntaxCheck", kLinkSheet,
     u"&Disable email address syntax checking (anything will pass the syntax check) (default: unchecked)",
     VTL_VF_LINK_CHECKING, 0x8000, true},
    {u"CaseSensitiveLinkChecking", kLinkSheet,
     u"&Case-sensitive link checking (local file and directory links only, not HTTP) (default: checked)",
     VTL_VF_LINK_CHECKING, 0x2, true},
    {u"AutoDetectTextLinkFiles", kLinkSheet,
     u"A&uto detect text files containing links (one per line) when validating (default: checked)", VTL_VF_VALIDATOR2,
     0x20000000, true},
    {u"RecheckBadLinks", kLinkSheet, u"Recheck &bad links at next link check (default: checked)", VTL_VF_LINK_CHECKING,
     0x20, true},
    {u"EnableHTTPSLinkChecking", kLinkSheet, u"Enable HTTP&S link checking (default: checked)", VTL_VF_LINK_CHECKING,
     0x8, true},
    {u"EnableMXChecking", kLinkSheet, u"&Enable DNS record checking where available (default: checked)",
     VTL_VF_LINK_CHECKING, 0x10, true},
    {u"EnableLinkCheckingFilters", kFiltersSheet, u"&Enable filters (default: checked)", VTL_VF_LINK_CHECKING,
     kFiltersOn, true},
};

// Label, edit and list button of each filter, top to bottom.
struct FilterRow {
    const char16_t *label;
    const char16_t *caption;
    // Names an Edit that must exist before buildLinkPages runs; the label and the button are made
    // there.
    const char16_t *edit;
    const char16_t *button;
};
// The order is that of the page and not the priority of the filters, which kFiltersNote explains.
constexpr FilterRow kFilters[] = {
    {u"LinkCheckExcludeFilterLabel", u"&Don't check (exclude) these links:", u"LinkCheckExcludeFilterEdit",
     u"LinkCheckExcludeFilterButton"},
    {u"LinkCheckAlwaysBadFilterLabel", u"These links are always &bad:", u"LinkCheckAlwaysBadFilterEdit",
     u"LinkCheckAlwaysBadFilterButton"},
    {u"LinkCheckAlwaysGoodFilterLabel", u"These links are always g&ood:", u"LinkCheckAlwaysGoodFilterEdit",
     u"LinkCheckAlwaysGoodFilterButton"},
};

// The semicolon named in this text is also the separator that the list buttons pass to the list
// editor, so the two must change together.
constexpr char16_t kFiltersNote[] =
    u"Each filter is a list of strings separated by semicolons. The wildcard character \"*\" may be used at the "
    u"beginning and/or end of each string. For example, to exclude every link in one folder, enter the folder's "
    u"address followed by \"*\" in the exclude filter, as in http://www.example.com/private/*. Do not surround the "
    u"semicolons with extra white space: it would count as part of the strings.\n\nThe order of priority is 1) "
    u"exclude filter, 2) always good filter, 3) always bad filter. So a link that matches both the always bad and "
    u"the always good filter counts as good.";

// Caption and length limit of the link pages' number edits.
struct NumberEditRow {
    const char16_t *label;
    const char16_t *caption;
    const char16_t *edit;
    const char16_t *sheet;
    // Counts digits, since these edits accept nothing else: 3 allows values up to 999, 6 up to
    // 999999.
    int32_t maxLength;
};
constexpr NumberEditRow kNumberEdits[] = {
    {u"HTTPTimeoutLabel", u"HTTP &Timeout (secs) (default: 30)", u"HTTPTimeoutEdit", kLinkSheet, 4},
    {u"LinkCheckWaitTimeLabel", u"&Wait time between checks (ms) (default: 0)", u"LinkCheckWaitTimeEdit", kLinkSheet,
     6},
    {u"MaxLinkChecksLabel", u"&Max simultaneous link checks (default: 15)", u"MaxLinkChecksEdit", kLinkSheet, 3},
    {u"Label10", u"&Fast response times are less than this (in ms) (default: 1000)", u"LinkResponseTimeFastEdit",
     kMoreSheet, 4},
    {u"Label11", u"&Slow response times are greater or equal to this (in ms) (default: 3000)",
     u"LinkResponseTimeSlowEdit", kMoreSheet, 4},
};

constexpr char16_t kNotAvailable[] = u"(NA-error)";

// Tells a missing attribute from an empty one: a missing one gives the kNotAvailable text, while
// an empty value stays an empty string.
std::u16string attributeOr(const QzNodeClassW &element, const char16_t *name)
{
    const StrStoreW *value = element.getAttributeValue(name, -1);
    return value ? std::u16string(value->view()) : std::u16string(kNotAvailable);
}

void selectRowMessage(Form *owner, const char16_t *text)
{
    ShowMessageDialog(owner, text, u"Vantrel: Select Row", kInformationStyle, u"", nullptr);
}

// Without an engine the count is 0. The shared lock keeps writers out while the links are counted
// but lets other readers in. It is released on return, so the number is a snapshot that may be out
// of date by the time it is shown.
int32_t linksInCache()
{
    EngineGlobalsClass *s = engine();
    if (!s)
        return 0;
    std::shared_lock lock(s->linkArray.arrayLock);
    return s->linkArray.countLinks();
}

} // namespace

// Adds labels, buttons, check boxes and the path mapping controls, and looks up the edits and the
// combo box, which must exist already. Values are filled in later by loadLinkCheckingControls and
// fillPathMappingPage.
void TValOptionsForm::buildLinkPages()
{
    for (const NumberEditRow &row : kNumberEdits) {
        auto &edit = get<Edit>(row.edit);
        edit.digitsOnly = true, edit.maxLength = row.maxLength;
        auto &label = add<Label>(row.label, &sheet(row.sheet));
        label.setText(row.caption);
        label.focusControl = &edit;
    }
    auto &redirects = add<Label>(u"RedirLinksLabel", &sheet(kLinkSheet));
    redirects.setText(u"Redirected &links (default: Warning)");
    redirects.focusControl = &get<ComboBox>(u"RedirLinksComboBox");
    addFlagCheckBoxes(*this, kLinkBoxes);
    auto &reset = add<Button>(u"ResetLinkCacheBtn", &sheet(kLinkSheet));
    reset.setText(u"&Reset Link Cache");
    // The reset service is optional: when none is set, a click just refreshes the count.
    reset.onClick = [this](Control &) {
        // Empties the cache at once; Cancel does not bring it back.
        if (const auto resetCache = builtinServices().resetLinkCache)
            resetCache();
        // The count is read again from the link array rather than set to 0, so the label shows
        // what is really there after the reset.
        updateLinksInCacheLabel();
    };
    add<Label>(u"LinkCacheEntriesLabel", &sheet(kLinkSheet)).setText(u"Number of links in cache:");
    add<Label>(u"Label1", &sheet(kLinkSheet))
        .setText(u"NOTE: The option to disable automatic background link checking in the editor is in the Editor "
                 u"Options, not the Validator Engine Options.");

    auto &filtersOn = get<CheckBox>(u"EnableLinkCheckingFilters");
    // Keeps the handler from addFlagCheckBoxes and calls it first, then greys or enables the
    // filter fields to match the new mark. The wrapping has to come after addFlagCheckBoxes, which
    // makes the box.
    filtersOn.onClick = [this, write = filtersOn.onClick](Control &sender) {
        write(sender);
        enableLinkFilters();
    };
    for (const FilterRow &row : kFilters) {
        auto &edit = get<Edit>(row.edit);
        auto &label = add<Label>(row.label, &sheet(kFiltersSheet));
        label.setText(row.caption);
        label.focusControl = &edit;
        auto &button = add<Button>(row.button, &sheet(kFiltersSheet));
        button.hint = u"Edit list";
        button.associate = &edit;
        // Capturing edit by reference binds to the Edit itself and not to the loop's variable, so
        // the handler stays valid after the loop. The Edit must live as long as the button.
        button.onClick = [this, &edit](Control &) { editControlTextInListEditor(this, listEditorForm, &edit, u';'); };
    }
    add<Label>(u"LinkCheckFiltersNoteLabel", &sheet(kFiltersSheet)).setText(kFiltersNote);

    TabSheet &maps = sheet(kPathMapSheet);
    // The list flows with the page, as wide as it has room for.
    auto &list = add<ListView>(u"PathMappingListView", &maps);
    list.hint = u"Path mappings";
    // The widths stay 0 until fillPathMappingPage sets them.
    list.columns = {{u"Map From", 0}, {u"Map To", 0}};
    list.gridLines = true;
    list.onDoubleClick = [this](Control &) { PathMapEditRowBtnClick(); };
    // Delete counts only when pressed alone; together with Shift, Ctrl or Alt it does nothing
    // here.
    list.onKeyDown = [this](Control &, uint16_t &key, uint32_t shift) {
        if (key == kKeyDelete && !(shift & (kShiftKey | kCtrlKey | kAltKey)))
            DeletePathMapRowBtnClick();
    };
    // Deselecting a row and an index outside the list are ignored. For a selected row, its own
    // node is read again, which refreshes the row and fills the memo.
    list.onSelectItem = [this](ListView &sender, int32_t row, bool selected) {
        if (selected && row >= 0 && row < int32_t(sender.rows.size()))
            setPathMapRow(row, reinterpret_cast<QzNodeClassW *>(sender.rows[size_t(row)].data), true);
    };
    auto &memo = add<Memo>(u"PathMappingMemo", &maps);
    memo.hint = u"The selected path mapping";
    memo.colour = kColourButtonFace, memo.verticalScrollBar = true, memo.readOnly = true;
    memo.setText(u"Example Message");
    // Takes a member function pointer, so the three row buttons share one way of being made. The
    // handler copies this and click; maps is used only while the page is built.
    auto button = [this, &maps](const char16_t *name, const char16_t *caption, void (TValOptionsForm::*click)()) {
        auto &b = add<Button>(name, &maps);
        b.setText(caption);
        b.onClick = [this, click](Control &) { (this->*click)(); };
    };
    button(u"PathMapAddRowBtn", u"Add New", &TValOptionsForm::PathMapAddRowBtnClick);
    button(u"PathMapEditRowBtn", u"Edit Selected Row", &TValOptionsForm::PathMapEditRowBtnClick);
    button(u"DeletePathMapRowBtn", u"D&elete Selected Row", &TValOptionsForm::DeletePathMapRowBtnClick);
}

// The boxes are loaded before enableLinkFilters because that reads the mark of
// EnableLinkCheckingFilters.
void TValOptionsForm::loadLinkCheckingControls()
{
    if (linkCheckRunning)
        return;
    loadFlagCheckBoxes(*this, kLinkBoxes);
    enableLinkFilters();
    updateLinksInCacheLabel();
}

// A running link check greys the filter fields even when the box is checked.
void TValOptionsForm::enableLinkFilters()
{
    const bool on = !linkCheckRunning && get<CheckBox>(u"EnableLinkCheckingFilters").checked();
    for (const FilterRow &row : kFilters)
        get<Label>(row.label).enabled = get<Edit>(row.edit).enabled = on;
}

void TValOptionsForm::updateLinksInCacheLabel()
{
    // The digits are plain ASCII, so widening them one by one to char16_t gives the same text.
    const std::string count = std::to_string(linksInCache());
    get<Label>(u"LinkCacheEntriesLabel").setText(u"Links in cache: " + std::u16string(count.begin(), count.end()));
}

// Fills the list once. The state bit is set only after a usable path-map set was found, so a call
// that found none is tried again the next time.
void TValOptionsForm::fillPathMappingPage()
{
    if (linkCheckRunning || (stateFlags & kPathMapListFilled))
        return;
    auto &list = get<ListView>(u"PathMappingListView");
    get<Memo>(u"PathMappingMemo").clear();
    // With the width of 560 the columns get 222 and 334, which leaves 4 over for the borders and
    // grid.
    list.columns[0].width = int32_t(0.4 * kPathMapListWidth - 2);
    list.columns[1].width = int32_t(0.6 * kPathMapListWidth - 2);
    LinkCheckingConfigClass &group = configHandle.linkChecking;
    // Has to come before the test of pathMapSet, as the set belongs to the link checker's
    // configuration that is loaded here.
    group.LoadLinkCheckerCfg(nullptr, nullptr);
    if (!group.pathMapSet)
        return;
    // An existing copy is kept, so mappings already edited are not lost when the list is filled
    // again. The edits stay in the copy until commitPathMaps hands it over.
    if (!editedPathMapCfg) {
        editedPathMapCfg = std::make_unique<QzNodeClassW>();
        *editedPathMapCfg = *group.pathMapSet;
        // The copy is the root of a tree of its own and must not point into the configuration it
        // was taken from.
        editedPathMapCfg->parent = nullptr;
    }
    if (!editedPathMapCfg->isElementNamedExactly(u"pathmapcfgset"))
        return;
    stateFlags |= kPathMapListFilled;
    list.clearRows();
    for (int32_t i = 0; i < editedPathMapCfg->childCount(); ++i) {
        QzNodeClassW *element = editedPathMapCfg->child(i);
        // Other children stay in the copy but get no row, so a row number need not equal a child
        // number: with a mapping, some other element and a mapping, the third child is in row 1.
        // This is why a row stores its node.
        if (!element || !element->isElementNamedExactly(u"pathmapcfg"))
            continue;
        list.rows.emplace_back();
        setPathMapRow(int32_t(list.rows.size()) - 1, element, false);
    }
}

// Brings one row up to date with its node, and the memo as well when details is true. The row must
// exist already: callers add an empty one first, and a null node or a row outside the list is
// ignored.
void TValOptionsForm::setPathMapRow(int32_t row, QzNodeClassW *element, bool details)
{
    auto &list = get<ListView>(u"PathMappingListView");
    if (!element || row < 0 || row >= int32_t(list.rows.size()))
        return;
    const std::u16string mapFrom = attributeOr(*element, u"basebeginswith");
    const std::u16string mapTo = attributeOr(*element, u"mapto");
    ListView::Row &item = list.rows[size_t(row)];
    // The row only points to the node, which belongs to editedPathMapCfg. A node must therefore
    // not be removed from the copy while a row still refers to it.
    item.data = reinterpret_cast<intptr_t>(element);
    item.texts = {mapFrom, mapTo};
    if (details) {
        auto &memo = get<Memo>(u"PathMappingMemo");
        memo.clear();
        memo.lines = {u"Map From: " + mapFrom, u"Map To: " + mapTo};
        memo.readOnly = true;
    }
}

// The form works on the row's node itself and not on a copy, so afterwards the row only has to be
// refreshed.
void TValOptionsForm::PathMapEditRowBtnClick()
{
    auto &list = get<ListView>(u"PathMappingListView");
    const int32_t row = list.itemIndex();
    if (row < 0) {
        selectRowMessage(this, u"Please select a row to edit.");
        return;
    }
    auto *element = reinterpret_cast<QzNodeClassW *>(list.rows[size_t(row)].data);
    if (!element)
        return;
    // Made on first use and kept for later edits and additions, so the mode and the node must be
    // set before each showing.
    if (!pathMapEditForm)
        pathMapEditForm = std::make_unique<TEditPathMapForm>(this, configHandle);
    pathMapEditForm->modeFlags = TEditPathMapForm::kEditMapping;
    pathMapEditForm->pathMapNode = element;
    // OK alone is not enough: without kMappingChanged the row stays as it is and nothing is marked
    // for commitPathMaps.
    if (pathMapEditForm->showModal() == kModalOk && (pathMapEditForm->modeFlags & TEditPathMapForm::kMappingChanged)) {
        setPathMapRow(row, element, true);
        stateFlags |= kPathMapEdited | kEmptyLinkCache;
    }
}

// The new node belongs to this method until the user presses OK. On any other result it is deleted
// on return, and the list and the copy are unchanged. Without a copy to add to, nothing happens.
void TValOptionsForm::PathMapAddRowBtnClick()
{
    if (!editedPathMapCfg)
        return;
    auto element = std::make_unique<QzNodeClassW>();
    element->addAttribute(u"pathmapcfg", nullptr);
    if (!pathMapEditForm)
        pathMapEditForm = std::make_unique<TEditPathMapForm>(this, configHandle);
    pathMapEditForm->modeFlags = TEditPathMapForm::kAddMapping;
    pathMapEditForm->pathMapNode = element.get();
    const int32_t result = pathMapEditForm->showModal();
    // The form outlives this call, while the node may be deleted at its end, so the pointer is
    // cleared before the result is looked at.
    pathMapEditForm->pathMapNode = nullptr;
    if (result != kModalOk)
        return;
    // Ownership passes from the unique_ptr to the tree here; from now on the node is used through
    // the returned pointer.
    QzNodeClassW *added = editedPathMapCfg->appendChild(element.release());
    auto &list = get<ListView>(u"PathMappingListView");
    list.rows.emplace_back();
    const int32_t row = int32_t(list.rows.size()) - 1;
    // The row gets its node before it is selected, because the list's selection handler reads the
    // node from the row.
    setPathMapRow(row, added, true);
    list.setItemIndex(row);
    stateFlags |= kPathMapEdited | kEmptyLinkCache;
}

void TValOptionsForm::DeletePathMapRowBtnClick()
{
    auto &list = get<ListView>(u"PathMappingListView");
    const int32_t row = list.itemIndex();
    if (row < 0) {
        selectRowMessage(this, u"Please select a row to delete.");
    } else if (auto *element = reinterpret_cast<QzNodeClassW *>(list.rows[size_t(row)].data);
               element && editedPathMapCfg) {
        // The selection goes first, so that no handler sees the removed row.
        list.setItemIndex(-1);
        // The row goes before its node, so at no time does a row point to a removed node.
        list.rows.erase(list.rows.begin() + row);
        editedPathMapCfg->removeChild(element);
    }
    stateFlags |= kPathMapEdited | kEmptyLinkCache;
}

// Hands the edited copy to the handle's configuration and saves it only if setPathMapCfg returned
// 0. While a link check runs it returns before clearing kPathMapEdited, so the edits are still
// pending for a later commit.
void TValOptionsForm::commitPathMaps()
{
    if (linkCheckRunning || !editedPathMapCfg || !(stateFlags & kPathMapEdited))
        return;
    LinkCheckingConfigClass &group = configHandle.linkChecking;
    if (group.setPathMapCfg(editedPathMapCfg.get()) == 0)
        group.SaveLinkCheckerCfg();
    stateFlags &= ~kPathMapEdited;
}

} // namespace vtl
