#include "api/ConfigFileDialogs.h"

#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "api/OptionsDialogService.h"
#include "config/CfgStore.h"
#include "core/Exception.h"
#include "options/OptionFlags.h"
#include "options/OptionsRegistry.h"
#include "platform/forms/Notifier.h"
#include "core/Utf.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageDialog.h"
#include "platform/forms/WindowUtils.h"
#include "vantrel/vtl.h"

#include <filesystem>

namespace vtl {

namespace {

constexpr unsigned kYesNoQuestionStyle = kQuestionStyle;
constexpr char16_t kFilter[] = u"Vantrel Config Files (*.cfg)|*.cfg|All Files (*.*)|*.*";
constexpr char16_t kDefaultFooter[] =
    u"If 'Yes', then this configuration file will be automatically loaded and used to "
    u"validate documents when Vantrel is started.";
constexpr size_t kOpenPathLimit = 512;
constexpr size_t kSavePathLimit = 256;

// One dialog over the window; a footer gets the information icon.
int prompt(void *window, const char16_t *text, const char16_t *caption, unsigned style, const char16_t *heading,
           const char16_t *footer = nullptr)
{
    MessageDialogOptions options;
    options.setOwnerWindow(window);
    if (footer)
        options.setFooter(footer, 0);
    return ShowMessageDialog(nullptr, text, caption, style, heading, &options);
}

// "...\"%s\"..." with the name in place of %s.
StrStoreW quoted(const char16_t *before, const StrStoreW &name, const char16_t *after)
{
    StrStoreW text(before);
    text << name << after;
    return text;
}

// The chooser of a configuration file, prepared from the name it starts with.
bool chooseConfigurationFile(FileDialog &dialog, const char16_t *title, const StrStoreW &start)
{
    dialog.title = title;
    dialog.filter = kFilter;
    dialog.filterIndex = 1;
    dialog.defaultExt = u"cfg";
    setOpenDialogFileName(&dialog, start, 0);
    return dialog.execute();
}

bool fileExists(const StrStoreW &path)
{
    std::error_code error;
    return std::filesystem::exists(toUtf8(path.view()), error);
}

} // namespace

int32_t openConfigurationFile(void *window, bool showDialog, bool reportSuccess)
{
    ConfigClass *config = currentConfig;
    if (!config)
        return -1;
    StrStoreW name(config->general.defaultConfigurationFileName);
    if (size_t(name.length()) >= kOpenPathLimit)
        name.clear();
    if (showDialog || name.isEmpty()) {
        FileDialog dialog(FileDialog::Kind::Open);
        dialog.mustExist = true;
        if (!chooseConfigurationFile(dialog, u"Specify Configuration File and Click Open", name))
            return 1;
        name = StrStoreW(dialog.fileName);
    }
    constexpr unsigned kError = kErrorStyle;
    if (!fileExists(name)) {
        prompt(window,
               quoted(u"There was an error opening the configuration file \"", name,
                      u"\". The configuration could not be loaded.")
                   .getString(),
               u"Vantrel: Error Opening Configuration", kError, u"Error!");
        if (name.view().starts_with(u'\\'))
            prompt(window,
                   u"It is possible that this problem was caused by missing or corrupted registry settings. If this "
                   u"is the case, then it is recommended that you reinstall Vantrel into the same directory as it is "
                   u"currently installed in to restore any missing registry settings, then rerun Vantrel.",
                   u"Vantrel: Possible Cause", kError, u"Possible cause...");
        return -1;
    }
    config->general.alternateConfigurationFileName = name;
    if (runConfigurationOperations(window, *config, VTL_CFG_LOAD_ALTERNATE) >= 0) {
        if (reportSuccess)
            runConfigurationOperations(window, *config, VTL_CFG_LOAD_SUCCESS_DIALOG);
        return 0;
    }
    prompt(window,
           quoted(u"The configuration file \"", name,
                  u"\" contains corrupt data, is not a configuration file, or is for a different version of "
                  u"Vantrel.\n\nNo configuration could be loaded.")
               .getString(),
           u"Vantrel: Corrupt Configuration File", kError, u"Can't load configuration file.");
    runConfigurationOperations(window, *config, VTL_CFG_RESET | VTL_CFG_NO_DISCARD_QUESTION);
    return -1;
}

bool confirmDiscardConfigurationChanges(void *window, int mode)
{
    if (mode != 0 && mode != 1)
        throw Exception(u"2012121103");
    CfgStore *store = currentCfgStore;
    if (!store || store->unchanged)
        return true;
    if (currentConfig && (currentConfig->general.flags & optflag::kAutosaveConfiguration.mask) && store->fileLoaded)
        return saveConfigurationFile(window, store->fileName, false);
    const int answer =
        mode == 0
            ? prompt(window,
                     u"The current configuration has not been saved. Do you wish to load a new configuration "
                     u"over the currently unsaved one and lose any changes?",
                     u"Vantrel: Load Configuration?", kYesNoQuestionStyle, u"Load new configuration and lose changes?")
            : prompt(window,
                     u"The current configuration has not been saved. Do you wish to reset the configuration "
                     u"and lose all changes?",
                     u"Vantrel: Reset Configuration?", kYesNoQuestionStyle, u"Reset configuration and lose changes?");
    return answer == IDYES;
}

bool saveConfigurationFile(void *window, const StrStoreW &path, bool notify)
{
    CfgStore *store = currentCfgStore;
    if (!store)
        return false;
    if (store->fileVersion != CfgStore::kFileVersion &&
        prompt(window,
               u"It is required that the configuration file be updated to the new format when saving. Therefore, "
               u"you may not be able to load it in older versions of Vantrel if it is saved.\n\nDo you want to "
               u"update the format and save the configuration file?",
               u"Vantrel: Update and Save Configuration File?", kYesNoQuestionStyle,
               u"Update configuration file format?") == IDNO) {
        if (notify)
            prompt(window, nullptr, u"Vantrel: Not Saved", kInformationStyle, u"The configuration was not saved.");
        return false;
    }
    // saveFile writes beside the file and renames, so a failure leaves the old file whole.
    if (!store->saveFile(path.view())) {
        prompt(window,
               quoted(u"There was an error opening the configuration file \"", path,
                      u"\". The configuration could not be saved.")
                   .getString(),
               u"Vantrel: Error Opening Configuration", kErrorStyle, u"Can't save.");
        return false;
    }
    if (notify)
        prompt(window, nullptr, u"Vantrel: Success", kInformationStyle,
               u"The configuration has been successfully saved.");
    return true;
}

size_t findFileExtension(std::u16string_view path)
{
    for (size_t i = path.size(); i-- > 0;) {
        if (path[i] == u'.')
            return i + 1;
        if (path[i] == u'/')
            return 0;
    }
    return 0;
}

bool saveConfigurationFileAs(void *window)
{
    CfgStore *store = currentCfgStore;
    ConfigClass *config = currentConfig;
    if (!store || !config)
        return false;
    StrStoreW start(store->fileLoaded ? store->fileName : StrStoreW());
    if (size_t(start.length()) >= kSavePathLimit)
        start.clear();
    FileDialog dialog(FileDialog::Kind::Save);
    dialog.overwritePrompt = true;
    // A host must not take a cancelled save for a saved configuration.
    if (!chooseConfigurationFile(dialog, u"Specify Configuration File and Click Save", start))
        return false;
    StrStoreW name(dialog.fileName);
    if (name.isEmpty())
        return false;
    if (findFileExtension(name.view()) == 0)
        name << u".cfg";
    if (!saveConfigurationFile(window, name, true))
        return false;
    StrStoreW &defaultFile = config->general.defaultConfigurationFileName;
    if (!name.equalsNoCase(defaultFile) &&
        prompt(window,
               u"Do you want to change the default configuration file in the program options to the file "
               u"just saved?",
               u"Vantrel: Change Default Configuration File?", kYesNoQuestionStyle,
               u"Change default configuration file?", kDefaultFooter) == IDYES) {
        // Stored at once, as Set As Default does: the question promises the file for the next
        // start, and a host that writes no options afterwards would lose it.
        defaultFile = name;
        WriteToRegistry2(*config, kWriteFileNames | kOpenGeneralKey);
    }
    return true;
}

void setConfigurationAsDefault(void *window)
{
    CfgStore *store = currentCfgStore;
    ConfigClass *config = currentConfig;
    if (!store || !config)
        return;
    const StrStoreW name(store->fileName);
    if (name == StrStoreW(CfgStore::kNoFileName)) {
        prompt(window, u"No filename is available. You must first save or load a configuration to or from a file.",
               u"Vantrel: Filename Not Available", kInformationStyle, u"No filename available.");
        return;
    }
    StrStoreW &defaultFile = config->general.defaultConfigurationFileName;
    if (name == defaultFile) {
        prompt(window, quoted(u"The default configuration file is already set to \"", name, u"\".").getString(),
               u"Vantrel: Already Set As Default", kInformationStyle, u"Already set as default.");
        return;
    }
    if (prompt(window, quoted(u"Do you want to set the default configuration file to \"", name, u"\"?").getString(),
               u"Vantrel: Set Default Configuration File?", kYesNoQuestionStyle, u"Set default configuration file?",
               kDefaultFooter) != IDYES)
        return;
    defaultFile = name;
    WriteToRegistry2(*config, kWriteFileNames | kOpenGeneralKey);
}

} // namespace vtl
