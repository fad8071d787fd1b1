// The Classic page (output viewer and file, report shape) and the Config File page (configuration
// and user-function files, and the operations that act on the handle's configuration at once).
#include "api/ConfigClass.h"
#include "api/OptionsDialogService.h"
#include "ui/options/FlagCheckBoxes.h"
#include "ui/options/OptionBindings.h"
#include "ui/options/TValOptionsForm.h"
#include "vantrel/vtl.h"

namespace vtl {

namespace {

// Both tables below place their controls by these names, so a control changes page by changing the
// sheet in its row.
constexpr char16_t kClassic[] = u"ClassicSheet";
constexpr char16_t kConfigFile[] = u"ConfigFileSheet";

// A mask counts only together with the flag group beside it: 0x4 is AlwaysOpenViewer in
// VTL_VF_GENERAL but ShowMessagesAtBottom in VTL_VF_OUTPUT. A new row needs a bit that no row of
// the same group uses. Both pages share the table, so one call makes the boxes of both and one
// call loads them.
constexpr FlagCheckBoxRow kFileBoxes[] = {
    {u"UseVALFiles", kClassic, u"Do&n't use output file; use .val files", VTL_VF_GENERAL, 0x1},
    {u"NeverOpenVALFiles", kClassic, u"Never open vie&wer with .val files", VTL_VF_GENERAL, 0x2},
    {u"AlwaysOpenViewer", kClassic, u"&Always open viewer after check", VTL_VF_GENERAL, 0x4},
    {u"IfNoErrorsWarningsDontView", kClassic, u"If no e&rrors/warnings, then don't view", VTL_VF_GENERAL, 0x8},
    {u"OpenViewerMaximized", kClassic, u"O&pen viewer maximized", VTL_VF_GENERAL, 0x10},
    {u"ShowMessagesAtBottom", kClassic, u"Show messages at &bottom", VTL_VF_OUTPUT, 0x4},
    {u"IncludeHTML", kClassic, u"In&clude document source in output", VTL_VF_OUTPUT, 0x1},
    {u"XMLOutput", kClassic, u"&XML output (.val.xml files)", VTL_VF_GENERAL, 0x80},
    {u"EnableShiftCheckBox", kClassic, u"Enable &SHIFT option", VTL_VF_OUTPUT, 0x800000},
    {u"OpenInEditorInstead", kClassic, u"Open in &editor instead", VTL_VF_OUTPUT, 0x8000000},
    {u"ShowDocumentStructure", kClassic, u"Show &document structure", VTL_VF_OUTPUT, 0x40},
    {u"MarkImplied", kClassic, u"Mar&k implied", VTL_VF_OUTPUT, 0x4000000},
    {u"ShowLineNumbers", kClassic, u"Sh&ow line numbers", VTL_VF_OUTPUT, 0x200000},
    {u"UseCompactForm", kClassic, u"&Use compact form", VTL_VF_OUTPUT, 0x80},
    {u"AutosaveHTMLConfig", kConfigFile,
     u"&Automatically save any configuration file changes without prompting (default: unchecked)", VTL_VF_GENERAL,
     0x20},
    {u"EnableDestructiveFunctionsCheckBox", kConfigFile,
     u"Enable potentially destructive functions like writeFile() (default: unchecked)", VTL_VF_USER_FUNCTION_SECURITY,
     0x1},
};

// The labels of the file fields, each with its field and browse button.
struct FileFieldRow {
    const char16_t *label;
    const char16_t *caption;
    // Must name an Edit that exists before buildFilePages runs: the edit is looked up, while the
    // label and the button are made from the row.
    const char16_t *edit;
    const char16_t *button;
    const char16_t *hint;
    const char16_t *sheet;
};
// The buttons and labels here are named again in kFileBrowse, which ties them to an option. The
// names are strings, so the compiler does not notice when the two tables disagree.
constexpr FileFieldRow kFileFields[] = {
    {u"OutputViewerLabel", u"Output &viewer", u"OutputViewerEdit", u"BrowseOutputViewerSpeedBtn",
     u"Choose output viewer", kClassic},
    {u"OutputFileLabel", u"Output &file", u"OutputFileEdit", u"BrowseOutputFileSpeedBtn", u"Choose output file",
     kClassic},
    {u"DefaultHTMLConfigLabel", u"&Config file", u"DefaultHTMLConfigEdit", u"BrowseDefaultHTMLConfigSpeedBtn",
     u"Choose configuration file", kConfigFile},
    {u"UserFunctionsLabel", u"&User functions", u"UserFunctionsEdit", u"UserFunctionsBtn", u"Choose configuration file",
     kConfigFile},
    {u"UserFunctions2Label", u"User functions &2", u"UserFunctions2Edit", u"UserFunctions2Btn",
     u"Choose configuration file", kConfigFile},
};

// Captions and patterns alternate, and a semicolon joins the patterns of one entry. The default
// configuration file and both user function files use this filter.
constexpr char16_t kUserFunctionFilter[] = u"User Function Files (*.cfg,*.txt)|*.cfg;*.txt|All Files (*.*)|*.*";

// Programs here have no extension: a chosen name is never given ".exe".
constexpr BrowseBinding kFileBrowse[] = {
    {{u"BrowseOutputViewerSpeedBtn", u"OutputViewerLabel"},
     [](OptionSet &o) -> StrStoreW & { return o.general.outputViewer; },
     u"OutputViewerEdit",
     u"All Files (*)|*",
     u"",
     u"Specify Output Viewer and Click Open",
     false},
    {{u"BrowseOutputFileSpeedBtn", u"OutputFileLabel"},
     [](OptionSet &o) -> StrStoreW & { return o.general.outputFile; },
     u"OutputFileEdit",
     u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*",
     u"txt",
     u"Specify Output File and Click Open",
     false},
    {{u"BrowseDefaultHTMLConfigSpeedBtn", u"DefaultHTMLConfigLabel"},
     [](OptionSet &o) -> StrStoreW & { return o.general.defaultConfigurationFileName; },
     u"DefaultHTMLConfigEdit",
     kUserFunctionFilter,
     u"cfg",
     u"Specify Default Configuration File",
     true},
    {{u"UserFunctionsBtn", u"UserFunctionsLabel"},
     [](OptionSet &o) -> StrStoreW & { return o.general.userFunctionsFileName1; },
     u"UserFunctionsEdit",
     kUserFunctionFilter,
     u"cfg",
     u"Specify User Function File",
     true},
    {{u"UserFunctions2Btn", u"UserFunctions2Label"},
     [](OptionSet &o) -> StrStoreW & { return o.general.userFunctionsFileName2; },
     u"UserFunctions2Edit",
     kUserFunctionFilter,
     u"cfg",
     u"Specify User Function File #2",
     true},
};

} // namespace

// Order matters here: a label, button or box must be added before a later step looks it up by
// name. The edits are not made here and have to exist already. The check boxes get their values
// later, from loadFilePages.
void TValOptionsForm::buildFilePages()
{
    for (const FileFieldRow &row : kFileFields) {
        auto &label = add<Label>(row.label, &sheet(row.sheet));
        label.setText(row.caption);
        label.focusControl = &get<Edit>(row.edit);
        add<Button>(row.button, &sheet(row.sheet)).hint = row.hint;
    }
    // Comes after the loop above, which adds the buttons and labels that these rows name. The
    // accessor in a row returns a reference into an OptionSet, so the option itself can be read
    // and written through it.
    for (const BrowseBinding &row : kFileBrowse)
        bindBrowseRow(row);
    auto &lineLength = get<Edit>(u"MaxLineLengthEdit");
    // Four digits limit what can be typed to 9999 at most.
    lineLength.digitsOnly = true, lineLength.maxLength = 4;
    auto &lineLabel = add<Label>(u"MaxLineLengthLabel", &sheet(kClassic));
    lineLabel.setText(u"&Max line length (for word wrap)");
    lineLabel.focusControl = &lineLength;
    add<Label>(u"DocStructLabel", &sheet(kClassic)).setText(u"Document Structure:");
    addFlagCheckBoxes(*this, kFileBoxes);
    // These three are the boxes that the rule in enableViewerBoxes reads, so a click on one has to
    // run it again. IfNoErrorsWarningsDontView is only a target of the rule and keeps its plain
    // handler.
    for (const char16_t *name : {u"UseVALFiles", u"NeverOpenVALFiles", u"AlwaysOpenViewer"}) {
        auto &box = get<CheckBox>(name);
        // The handler that addFlagCheckBoxes gave the box is copied into write before the new one
        // replaces it. Without the call to it, a click would no longer do the box's own work.
        box.onClick = [this, write = box.onClick](Control &sender) {
            write(sender);
            enableViewerBoxes();
        };
    }
    add<Label>(u"ClassicNoteLabel", &sheet(kClassic))
        .setText(u"NOTE: These options mainly affect how Vantrel works through the host's drag-and-drop window or "
                 u"its command-line processor, and have little or no effect otherwise.");

    add<HtmlLabel>(u"HTMLabel5", &sheet(kConfigFile))
        .setText(u"A user functions file is a text file of your own custom functions, for advanced customization. "
                 u"See the documentation for more information.<br><br><span style=\"background-color:#FFFF80\">Do not "
                 u"name here the user function files that belong to the host's batch tool.</span>");
    add<Label>(u"ConfigNotUndoneLabel", &sheet(kConfigFile))
        .setText(u"These operations will not be undone if cancelling this dialog:");
    // The handlers made here hold their own copy of the action, so they go on working after this
    // lambda is gone at the end of buildFilePages.
    auto command = [this](const char16_t *name, const char16_t *caption, std::function<void()> action) {
        auto &button = add<Button>(name, &sheet(kConfigFile));
        button.setText(caption);
        // Calling an empty std::function throws, so a button without an action gets no handler at
        // all.
        if (action)
            button.onClick = [action = std::move(action)](Control &) { action(); };
    };
    // The editor works on the handle's live configuration; its result is not needed. A default
    // file it set (Set As Default, or Save Config As) is the loaded one, and OK keeps it.
    command(u"ConfigEditBtn", u"&Edit Config...", [this] {
        // A copy is needed because the editor can change the name in the handle while it is open.
        // The reference taken afterwards reads the name that was left there.
        const StrStoreW before(configHandle.general.defaultConfigurationFileName);
        openConfigurationEditor(this, configHandle);
        const StrStoreW &after = configHandle.general.defaultConfigurationFileName;
        // With the name unchanged, text typed in the edit but not yet applied stays as it is.
        if (after == before)
            return;
        // The working copy, the at-show name and the edit all take the handle's new name. If one
        // kept the old name, the editor's choice would look like a difference still pending in
        // this dialog.
        workingCopy.general.defaultConfigurationFileName = after;
        configFileAtShow = after;
        get<Edit>(u"DefaultHTMLConfigEdit").setText(after.toU16());
    });
    // Export and import act on configHandle and not on workingCopy, which is why the label above
    // warns that cancelling does not undo them.
    command(u"ConfigExportProgramsBtn", u"E&xport Programs...",
            [this] { runConfigurationOperations(nullptr, configHandle, VTL_CFG_EXPORT_PROGRAMS); });
    command(u"ConfigImportProgramsBtn", u"&Import Programs...",
            [this] { runConfigurationOperations(nullptr, configHandle, VTL_CFG_IMPORT_PROGRAMS); });
    command(u"ReloadConfigButton", u"&Reload Config", [this] { reloadConfiguration(); });
}

// The boxes are loaded first because enableViewerBoxes reads their check marks, not the option
// bits.
void TValOptionsForm::loadFilePages()
{
    loadFlagCheckBoxes(*this, kFileBoxes);
    // Also when loading changed no box: the page shows the rule's result for the loaded values.
    enableViewerBoxes();
}

// With UseVALFiles and NeverOpenVALFiles both checked, AlwaysOpenViewer is greyed and
// IfNoErrorsWarningsDontView is available. Clear either one and AlwaysOpenViewer comes back; if
// that is checked, IfNoErrorsWarningsDontView is greyed instead. The rule changes the enabled
// state and leaves the check marks alone.
void TValOptionsForm::enableViewerBoxes()
{
    const bool valFilesNeverOpened =
        get<CheckBox>(u"UseVALFiles").checked() && get<CheckBox>(u"NeverOpenVALFiles").checked();
    get<CheckBox>(u"AlwaysOpenViewer").enabled = !valFilesNeverOpened;
    // A greyed AlwaysOpenViewer can still be checked, so its mark must not count then; the second
    // half of the test sees to that.
    get<CheckBox>(u"IfNoErrorsWarningsDontView").enabled =
        !get<CheckBox>(u"AlwaysOpenViewer").checked() || valFilesNeverOpened;
}

// Takes the three names as they stand in the edits, applied or not, through the working copy to
// the handle, and then loads from the handle.
void TValOptionsForm::reloadConfiguration()
{
    GeneralConfigClass &general = workingCopy.general;
    general.defaultConfigurationFileName = get<Edit>(u"DefaultHTMLConfigEdit").text();
    general.userFunctionsFileName1 = get<Edit>(u"UserFunctionsEdit").text();
    general.userFunctionsFileName2 = get<Edit>(u"UserFunctions2Edit").text();
    // The operations below are given the handle and no file names, so the names must be set on it
    // first.
    configHandle.setString(VTL_VS_CONFIGURATION_FILE, general.defaultConfigurationFileName.getString());
    configHandle.setString(VTL_VS_USER_FUNCTIONS_FILE1, general.userFunctionsFileName1.getString());
    configHandle.setString(VTL_VS_USER_FUNCTIONS_FILE2, general.userFunctionsFileName2.getString());
    // The at-show names follow what was just put on the handle, so the three fields no longer
    // differ from them.
    configFileAtShow = general.defaultConfigurationFileName;
    userFunctionsAtShow = general.userFunctionsFileName1;
    userFunctions2AtShow = general.userFunctionsFileName2;
    runConfigurationOperations(nullptr, configHandle,
                               VTL_CFG_NO_OPTION_FILES | VTL_CFG_MAKE_CURRENT | VTL_CFG_LOAD_DIALOGS | VTL_CFG_LOAD);
}

} // namespace vtl
