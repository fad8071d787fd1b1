/*
 * Runs the configuration editor as a modal form that owns the tabs, the command buttons and one
 * page at a time. Changing the tab has the old page store its edits, destroys it and builds the
 * page for the new index. The file commands and Close go through the same storing step before they
 * act, so text still in the page's controls reaches the store first. The form can close only after
 * closeEditor has set its closing flag.
 */
#include "ui/configeditor/ConfigEditorForm.h"

#include "api/ConfigClass.h"
#include "api/ConfigFileDialogs.h"
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/HelpDisplay.h"
#include "api/OptionsDialogService.h"
#include "config/CfgStore.h"
#include "options/OptionFlags.h"
#include "platform/forms/FormsBackEnd.h"
#include "ui/configeditor/AttributeGroupsPage.h"
#include "ui/configeditor/AttributeValuesPage.h"
#include "ui/configeditor/AttributesPage.h"
#include "ui/configeditor/CategoriesPage.h"
#include "ui/configeditor/ProgramsPage.h"
#include "ui/configeditor/TagNamesPage.h"
#include "vantrel/vtl.h"

#include <iterator>

namespace vtl {

namespace {

struct TabInfo {
    const char16_t *text;
    const char16_t *helpTopic;
};

// The order must match the cases of makePage: one tab index picks the caption and help topic here
// and the page there.
constexpr TabInfo kTabs[ConfigEditorForm::kTabCount] = {
    {u"Tag Names", u"configeditor_tagnames_tab.htm"},
    {u"Programs", u"configeditor_programs_tab.htm"},
    {u"Attributes", u"configeditor_attributes_tab.htm"},
    {u"Attribute Groups", u"configeditor_attributegroups_tab.htm"},
    {u"Attribute Values", u"configeditor_attributevalues_tab.htm"},
    {u"Categories", u"configeditor_categories_tab.htm"},
    {u"Entities", u"configeditor_entities_tab.htm"},
    {u"Notes", u"configeditor_notes_tab.htm"},
};

// Makes a button of the bottom row, where y and height are fixed. For Close, x 4 and width 60
// become 7 and 105 pixels, while y 260 and height 14 round down to 487 and 26.
Button &makeButton(Form &form, const char16_t *name, const char16_t *caption, int32_t id, int32_t x, int32_t width)
{
    Button &b = form.add<Button>(name);
    b.setText(caption);
    b.tag = id;
    b.bounds = editorDialogBounds(x, 260, width, 14);
    return b;
}

// The page of a tab; null for a tab whose page this build does not have.
std::unique_ptr<ConfigEditorPage> makePage(ConfigEditorForm &frame, int32_t index)
{
    switch (index) {
    case 0: return makeTagNamesPage(frame);
    case 1: return std::make_unique<ProgramsPage>(frame);
    case 2: return std::make_unique<AttributesPage>(frame);
    case 3: return std::make_unique<AttributeGroupsPage>(frame);
    case 4: return std::make_unique<AttributeValuesPage>(frame);
    case 5: return std::make_unique<CategoriesPage>(frame);
    case 6: return std::make_unique<EntitiesPage>(frame);
    case 7: return std::make_unique<NotesPage>(frame);
    default: return nullptr;
    }
}

} // namespace

ConfigEditorForm::ConfigEditorForm(ConfigClass &config, void *ownerWindow)
    : Form(nullptr, u"DBCONFIG"),
      tabs(add<TabControl>(u"TabControl1")),
      closeButton(makeButton(*this, u"CloseBtn", u"&Close", 101, 4, 60)),
      loadButton(makeButton(*this, u"LoadConfigBtn", u"Load Con&fig", 102, 72, 60)),
      saveButton(makeButton(*this, u"SaveConfigBtn", u"&Save Config", 103, 140, 60)),
      saveAsButton(makeButton(*this, u"SaveConfigAsBtn", u"Sa&ve Config As", 105, 208, 60)),
      setDefaultButton(makeButton(*this, u"SetAsDefaultBtn", u"Set As Default", 12281, 276, 60)),
      helpButton(makeButton(*this, u"HelpBtn", u"&Help", 104, 345, 51)),
      config_(config),
      ownerWindow_(ownerWindow)
{
    setText(u"Vantrel Configuration Editor");
    bounds = editorDialogBounds(100, 1, 400, 278);
    position = FormPosition::OwnerFormCenter;
    // The parameter hides the form's member of the same name, hence the explicit this.
    this->ownerWindow = ownerWindow;
    tabs.bounds = editorDialogBounds(4, 4, 392, 252);
    for (const TabInfo &tab : kTabs)
        tabs.tabs.emplace_back(tab.text);
    // The editor opens on the tab it showed last for this handle (the first after a load).
    tabs.tabIndex = config.editorTab >= 0 && config.editorTab < kTabCount ? config.editorTab : 0;
    tabs.onChange = [this](Control &) { showEditorPage(true); };
    // Close is the default button, and Esc presses it too; the close box does nothing, so the
    // editor ends only through Close.
    closeButton.isDefault = true;
    closeButton.isCancel = true;
    // Refuses every close until closeEditor has set closing_.
    onCloseQuery = [this](Form &, bool &canClose) { canClose = closing_; };
    closeButton.onClick = [this](Control &) { closeEditor(); };
    loadButton.onClick = [this](Control &) { loadConfig(); };
    saveButton.onClick = [this](Control &) {
        storePageEdits();
        runConfigurationOperations(ownerWindow_, config_, VTL_CFG_SAVE);
        updateEditorCaption();
    };
    saveAsButton.onClick = [this](Control &) {
        storePageEdits();
        saveConfigurationFileAs(ownerWindow_);
        updateEditorCaption();
    };
    setDefaultButton.onClick = [this](Control &) {
        storePageEdits();
        setConfigurationAsDefault(ownerWindow_);
    };
    helpButton.onClick = [this](Control &) {
        if (helpTopic_ && *helpTopic_)
            showHelpTopic(helpTopic_);
        else
            reportDllError(-1, u"DialogBox2Func", u"can't get help file");
    };
    onHelp = [this](Control &) { helpButton.click(); };
    // Lets the engine find the open editor; the destructor takes the entry back.
    if (EngineGlobalsClass *state = engine())
        state->configEditorWindow = this;
    updateEditorCaption();
    showEditorPage(true);
}

// The page goes first, because its destructor removes its panel from this form and needs the
// form's controls alive. The engine's pointer is cleared only if it still names this form, so
// another editor's entry is left alone.
ConfigEditorForm::~ConfigEditorForm()
{
    page_.reset();
    if (EngineGlobalsClass *state = engine(); state && state->configEditorWindow == this)
        state->configEditorWindow = nullptr;
}

// The new tab index is recorded before the old page stores its edits, so currentTabIndex() already
// names the new tab during that call. On the first call there is no page yet and nothing is
// stored.
void ConfigEditorForm::showEditorPage(bool storeOld)
{
    currentTab_ = tabs.tabIndex;
    config_.editorTab = currentTab_;
    if (page_ && storeOld)
        page_->storeEdits();
    page_.reset();
    // The focus went with the old page.
    makeCloseDefault();
    if (currentTab_ < 0 || currentTab_ >= kTabCount) {
        helpTopic_ = nullptr;
        return;
    }
    page_ = makePage(*this, currentTab_);
    helpTopic_ = kTabs[currentTab_].helpTopic;
    // The dialog's buttons stand under the page: they come after its controls in the tab order.
    Control *last = controls().back().get();
    // Each button is placed after the one before it, starting from the last control present, which
    // gives the order Close, Load, Save, Save As, Set As Default, Help. The test keeps a button
    // from being placed after itself.
    for (Button *button : {&closeButton, &loadButton, &saveButton, &saveAsButton, &setDefaultButton, &helpButton}) {
        if (button != last)
            placeAfter(*button, *last);
        last = button;
    }
}

// The change is posted because showEditorPage destroys the current page, and the caller may be a
// command of that page that is still running.
void ConfigEditorForm::showTabLater(int32_t index)
{
    tabs.tabIndex = index;
    post([this] { showEditorPage(true); });
}

// Goes through the buttons of the page as well as the form's own, so one default replaces another
// and two are never left set.
void ConfigEditorForm::makeDefaultButton(Button &button)
{
    for (const auto &c : controls())
        if (c->kind() == ControlKind::Button)
            static_cast<Button &>(*c).isDefault = c.get() == &button;
}

void ConfigEditorForm::updateEditorCaption()
{
    CfgStore *store = config_.cfgStore;
    if (!store)
        return;
    StrStoreW name;
    store->getFileNameText(name, 3);
    StrStoreW caption(u"Vantrel Configuration Editor (");
    caption << name << u")";
    setText(caption.view());
}

// Also makes this validator the current one again, since the save-as and set-as-default calls
// receive only the owner window and no configuration.
void ConfigEditorForm::storePageEdits()
{
    if (page_)
        page_->storeEdits();
    SetCurrentConfig(config_);
}

void ConfigEditorForm::closeEditor()
{
    storePageEdits();
    // Autosave needs both the option and a store whose configuration came from a loaded file;
    // otherwise Close saves nothing.
    if ((config_.general.flags & optflag::kAutosaveConfiguration.mask) && config_.cfgStore &&
        config_.cfgStore->fileLoaded)
        runConfigurationOperations(ownerWindow_, config_, VTL_CFG_SAVE);
    page_.reset();
    // The flag must be set before the modal result, or the close query would still refuse.
    closing_ = true;
    modalResult = kModalOk;
}

void ConfigEditorForm::loadConfig()
{
    storePageEdits();
    // The file is opened only if the user agrees to discard changes. A result of 1 from the open
    // call leaves the page as it stands; any other result rebuilds the editor on the first tab.
    if (confirmDiscardConfigurationChanges(ownerWindow_, 0) && openConfigurationFile(ownerWindow_, true, true) != 1) {
        // The old page's edits belong to the configuration that is gone.
        tabs.tabIndex = 0;
        showEditorPage(false);
    }
    updateEditorCaption();
}

// Returns -1 before touching the configuration when no form can be shown. The store is ensured
// before the form is built, because the first page is made in the form's constructor and a page's
// store() throws when there is none. A modal result other than OK gives 0.
int32_t runConfigurationEditor(ConfigClass &config, void *ownerWindow)
{
    if (!formsBackEnd().canShowForms())
        return -1;
    SetCurrentConfig(config);
    config.ensureCfgStore();
    ConfigEditorForm form(config, ownerWindow);
    return form.showModal() == kModalOk ? 1 : 0;
}

} // namespace vtl
