// The options menu: export and import of the working copy, the export choices, the reset to
// defaults, help, the update check and the About box.
#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "api/HelpDisplay.h"
#include "core/OutsideLinks.h"
#include "options/OptionsExport.h"
#include "platform/files/DocumentOpener.h"
#include "platform/settings/EngineContext.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/WindowUtils.h"
#include "ui/options/TValOptionsForm.h"

#include <string>

namespace vtl {

namespace {

constexpr char16_t kOptionsFileFilter[] = u"Validator Engine Options (*.veo)|*.veo|All Files (*.*)|*.*";

// The export choices: items of the "Export Options" submenu and their bits of the general flags.
struct ExportChoice {
    // The name under which refreshExportChoices finds the item again to set its check mark.
    const char16_t *item;
    const char16_t *caption;
    // Zero marks a separator: it gets no click action and is passed over when the check marks are
    // set.
    uint32_t bit;
    const char16_t *hint;
};
// These two bits have names because refreshExportChoices tests them as well; the other bits are
// used in the table alone.
constexpr uint32_t kIncludeConfigurationFile = 0x100;
constexpr uint32_t kIncludeUserFunctions = 0x200;
// The order of the rows is the order in the submenu, with the separators as rows of their own.
constexpr ExportChoice kExportChoices[] = {
    {u"ValOptionsExportDefaultConfigFile", u"Include Default Configuration File", kIncludeConfigurationFile,
     u"Toggle whether or not to include the default configuration file option in the export."},
    {u"ValOptionsExportAutoLoadConfig", u"Auto Load Config File", 0x100000,
     u"If the default configuration file is exported, then auto load it when imported (no prompt to load the "
     u"config file will be displayed)."},
    {u"SeparatorItem4", u"-", 0, nullptr},
    {u"ValOptionsExportOptionsIncludeMessageID", u"Include Message ID Config", 0x80000,
     u"Include the current message ID configuration in the export."},
    {u"ValOptionsExportOptionsIncludeUserFunctionFiles", u"Include User Functions File(s)", kIncludeUserFunctions,
     u"Include the user function files in the export."},
    {u"N1", u"-", 0, nullptr},
};

// The chooser of an options file, starting from the file last used; empty when cancelled.
StrStoreW chooseOptionsFile(FileDialog::Kind kind, const StrStoreW &lastFile, const char16_t *title)
{
    FileDialog chooser(kind);
    chooser.filter = kOptionsFileFilter;
    chooser.filterIndex = 1;
    setOpenDialogFileName(&chooser, lastFile, 0);
    chooser.defaultExt = u"veo";
    chooser.title = title;
    // Cancelling gives an empty name, which exportOptions and importOptions take as the sign to
    // stop without a message.
    return StrStoreW(chooser.execute() ? chooser.fileName : std::u16string());
}

std::u16string decimal(uint32_t value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

} // namespace

// Builds the menu from top to bottom and ties it to ValOptionsButton. The items are added by name,
// and popupOptionsMenu and refreshExportChoices later look some of them up by these names, so a
// renamed item must be renamed there too.
void TValOptionsForm::buildOptionsMenu()
{
    Menu &menu = ValOptionsPopupMenu;
    menu.popup = true;
    menu.onPopup = [this](Control &) { popupOptionsMenu(); };
    // A null parent puts the item at the top level of the menu, and an empty action leaves it
    // without a click handler. The lambda refers to locals of this method and serves only while
    // the menu is built; the handlers keep their own copy of the action.
    auto item = [&](const char16_t *name, const char16_t *caption, Control *parent,
                    std::function<void()> action) -> MenuItem & {
        auto &made = add<MenuItem>(name, parent ? parent : &menu);
        made.setText(caption);
        if (action)
            made.onClick = [action = std::move(action)](Control &) { action(); };
        return made;
    };
    item(u"ValOptionsExport", u"&Export Settings to File...", nullptr, [this] { exportOptions(); });
    MenuItem &choices =
        item(u"ValOptionsExportOptionsSubmenu", u"Export Options", nullptr, [this] { refreshExportChoices(); });
    for (const ExportChoice &choice : kExportChoices) {
        const uint32_t bit = choice.bit;
        // A click flips the bit in the working copy: flags of 0x300 become 0x200 after a click on
        // the 0x100 item, and 0x300 again after the next. The check mark is not touched here;
        // refreshExportChoices sets it from the flags.
        MenuItem &made = item(choice.item, choice.caption, &choices,
                              bit ? std::function<void()>([this, bit] { workingCopy.general.flags ^= bit; }) : nullptr);
        if (choice.hint)
            made.hint = choice.hint;
    }
    item(u"SeparatorItem1", u"-", nullptr, nullptr);
    item(u"ValOptionsImport", u"&Import Settings from File...", nullptr, [this] { importOptions(); });
    item(u"SeparatorItem3", u"-", nullptr, nullptr);
    // The message-ID page brings its reset with it.
    item(u"ValOptionsResetMessageIDConfig", u"Reset Message ID Configuration", nullptr, nullptr);
    item(u"ValOptionsResetToDefault", u"Reset Validator Options to Default", nullptr, [this] { resetToDefaults(); });
    item(u"SeparatorItem2", u"-", nullptr, nullptr);
    item(u"ValOptionsQuickHelp", u"&Help with Import/Export", nullptr,
         [] { showHelpTopic(u"engine_importexport.htm"); });
    item(u"SeparatorItem5", u"-", nullptr, nullptr);
    item(u"ValOptionsCheckForUpdates", u"Check for &Updates", nullptr, [this] { checkForUpdates(); });
    item(u"ValOptionsCheckForUpdatesSep", u"-", nullptr, nullptr);
    item(u"ValOptionsAbout", u"&About Vantrel", nullptr, [] { showAboutDialog(); });
    ValOptionsButton.popupMenu = &menu;
    // The button opens the menu at itself, as the context gesture on it does.
    ValOptionsButton.onClick = [this, &menu](Control &) {
        // The component is set before the menu is opened, so that code run by the opening already
        // finds the button there.
        menu.popupComponent = &ValOptionsButton;
        menu.click();
    };
}

// Runs each time the menu pops up. With a host version present it hides the update button, the
// menu item and the separator after it, so that no lone separator is left. It never shows them
// again.
void TValOptionsForm::popupOptionsMenu()
{
    // A host that gave its version checks for updates itself.
    const EngineGlobalsClass *s = engine();
    if (!s || s->hostVersion.isEmpty())
        return;
    // The item and its separator are found by the names that buildOptionsMenu gave them, so the
    // menu must have been built before this runs.
    for (Control *control : {static_cast<Control *>(&CheckForUpdatesButton), find(u"ValOptionsCheckForUpdates"),
                             find(u"ValOptionsCheckForUpdatesSep")})
        control->enabled = false, control->visible = false;
}

// Sets the check marks from the flags when the submenu is opened, so they are right even if an
// import or another page changed the flags meanwhile.
void TValOptionsForm::refreshExportChoices()
{
    const uint32_t flags = workingCopy.general.flags;
    for (const ExportChoice &choice : kExportChoices)
        if (choice.bit)
            get<MenuItem>(choice.item).checked = flags & choice.bit;
    // Auto loading can be chosen when the configuration file or the user functions are included:
    // flags of 0x200 enable the item, and with neither bit set it is greyed. Its own bit and check
    // mark are kept while greyed.
    get<MenuItem>(u"ValOptionsExportAutoLoadConfig").enabled =
        flags & (kIncludeConfigurationFile | kIncludeUserFunctions);
}

// While a link check runs no file is asked for: the export is called with an empty name and true
// in place of false. Otherwise the chosen file is passed on.
void TValOptionsForm::exportOptions()
{
    if (linkCheckRunning) {
        exportOptionsFromDialog(workingCopy, configHandle, StrStoreW(), true, unavailableMenuText);
        return;
    }
    const StrStoreW file = chooseOptionsFile(FileDialog::Kind::Save, workingCopy.general.lastExportConfigFile,
                                             u"Specify Export File and Click Save");
    if (file.isEmpty())
        return;
    // Committing the dialog's options is handed over as a callback, so the export code decides
    // whether and when it runs.
    exportOptionsFromDialog(workingCopy, configHandle, file, false, unavailableMenuText,
                            [this] { commitOptions(kCommitApplyOnly); });
}

// Follows the same two paths as exportOptions, but the import also gets editedMsgIdCfg, since a
// file can bring message ID settings with it.
void TValOptionsForm::importOptions()
{
    if (linkCheckRunning) {
        importOptionsIntoDialog(workingCopy, editedMsgIdCfg, StrStoreW(), true, unavailableMenuText);
        return;
    }
    const StrStoreW file = chooseOptionsFile(FileDialog::Kind::Open, workingCopy.general.lastImportConfigFile,
                                             u"Specify Import File and Click Open");
    if (file.isEmpty())
        return;
    // The filled bit is cleared before the controls are loaded; otherwise the message ID list
    // would still count as filled and could keep showing its old rows.
    importOptionsIntoDialog(workingCopy, editedMsgIdCfg, file, false, unavailableMenuText, [this] {
        stateFlags &= ~kMsgIdListFilled;
        loadOptionsToControls();
    });
}

// Any answer but Yes leaves the options alone, and a closing message tells the user which of the
// two happened.
void TValOptionsForm::resetToDefaults()
{
    const bool reset =
        showMessageDialog(u"This will reset most or all of the options that affect the validation results to their "
                          u"defaults.\n\nAre you sure that you want to reset these options to their defaults?",
                          u"Vantrel: Reset?", kQuestionStyle, u"Reset the validator options?",
                          u"This will reset most or all options in all pages except: Classic, HTTP Proxy, Link "
                          u"Checking (including subpages), Logging, Message ID, Sound, and Tools.") == IDYES;
    if (reset) {
        // The reset touches ten groups of the working copy and not the handle, so it is still
        // pending like other edits in the dialog. Groups not listed here keep their values.
        OptionSet &w = workingCopy;
        w.validator.reset(4);
        w.javaScriptLint.reset(4);
        w.jsHint.reset(4);
        w.jsLint.reset(4);
        w.nsgmls.reset(4);
        w.php.reset(4);
        w.mobile.reset(4);
        w.searchEngine.reset(4);
        w.security.reset(4);
        w.tidy.reset(4);
        // Without this the controls would go on showing the values from before the reset.
        loadOptionsToControls();
    }
    showMessageDialog(reset ? u"The options were reset." : u"The options were not reset.", u"Vantrel: Result",
                      kInformationStyle, u"");
}

// Builds the address as ?v= with the version, &e= with the edition word, then &flags=2688&src=VEO,
// and has it opened as a document. No answer is read back here.
void TValOptionsForm::checkForUpdates()
{
    // The number for a Windows engine; this engine never runs under Wine.
    constexpr uint32_t flags = 2688;
    // Held in a string of its own, because the constant cannot be appended to.
    std::u16string address(outsidelink::kUpdateCheckPage);
    address += u"?v=";
    address += kEngineVersion;
    address += u"&e=";
    address += kEditionShortWord;
    address += u"&flags=" + decimal(flags) + u"&src=VEO";
    openDocument(OpenRequest{address, {}});
}

} // namespace vtl
