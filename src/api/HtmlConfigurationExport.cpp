// VTLHTMLConfiguration: the host's loads, resets, saves, cleaning, programs export and import of a
// validator's configuration, and the loads and saves of its other option files, each with the
// dialogs that tell the user what happened; and VTLReadFromRegistry.
#include "api/ConfigClass.h"
#include "api/ConfigFileDialogs.h"
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/Exports.h"
#include "api/HandleTable.h"
#include "api/OptionsDialogService.h"
#include "config/CfgStore.h"
#include "core/ErrorStoreW.h"
#include "options/OptionFlags.h"
#include "options/OptionsRegistry.h"
#include "options/ProgramSettings.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/MessageDialog.h"
#include "vantrel/vtl.h"

using namespace vtl;

namespace {

constexpr unsigned kWarningStyle = 0x10030;
constexpr unsigned kSaveQuestionStyle = 0x10020;

constexpr char16_t kResetText[] =
    u"Resetting the configuration is a very rare thing to do.\n\nResetting will remove all user defined tags, "
    u"attributes, programs, and more when you want to create a completely new configuration file from scratch. "
    u"You'll need to add your own tags, attributes, and more in order to create a new configuration file.\n\n"
    u"Are you sure that you want to do this?";

// The body of a load error of an option file: the file, and the loader's errors when it gave any.
StrStoreW optionFileLoadError(const char16_t *what, const StrStoreW &fileName, const ErrorStoreW &status)
{
    StrStoreW text(what);
    text << u"\"" << fileName
         << u"\" could not be loaded. The file must exist and must contain only valid syntax or it cannot be loaded.";
    if (status.hasError()) {
        StrStoreW errors;
        status.getErrorText(errors);
        text << u"\n\nError(s): " << errors;
    }
    return text;
}

// Save (100), Don't Save (101) or Cancel (2).
int askSaveBeforeExit(void *window)
{
    MessageDialogOptions options;
    options.flags |= MessageDialogOptions::kSaveButtons;
    options.setStandardFooter(1);
    if (window)
        options.setOwnerWindow(window);
    return ShowMessageDialog(nullptr, nullptr, u"Vantrel: Save Configuration?", kSaveQuestionStyle,
                             u"Save the configuration changes before exiting?", &options);
}

int32_t runOperations(void *window, ConfigClass &h, uint32_t flags);

// A damaged data-folder copy of the shipped configuration would fail every check until a new build
// refreshes it: the shipped file stands in for it, and the user is told which file failed.
int32_t loadShippedInstead(ConfigClass &h, const StrStoreW &path, int32_t &output)
{
    StrStoreW dataCopy;
    GeneralConfigClass::defaultFileName(dataCopy, GeneralConfigClass::kConfigurationFile);
    StrStoreW shipped = shippedDataFolder(installFolder());
    shipped << u"/qorvelV200.cfg";
    if (!(path == dataCopy) || shipped == dataCopy)
        return -1;
    const GeneralConfigClass &general = h.general;
    const int32_t loaded = h.cfgStore->loadFile(shipped.view(), general.userFunctionsFileName1,
                                                general.userFunctionsFileName2, h.handleIndex, output);
    if (loaded >= 0) {
        StrStoreW text(u"The configuration file \"");
        text << dataCopy << u"\" could not be loaded, so the shipped configuration \"" << shipped
             << u"\" is used instead. Replace or delete the damaged file to use your own again.";
        showMessageDialog(text.view(), u"Vantrel: Configuration File Not Loaded", kWarningStyle,
                          u"The configuration file could not be loaded.");
    }
    return loaded;
}

int32_t loadConfiguration(void *window, ConfigClass &h, uint32_t flags, int32_t &result)
{
    (void)result;
    GeneralConfigClass &general = h.general;
    const StrStoreW path((flags & VTL_CFG_LOAD_ALTERNATE) ? general.alternateConfigurationFileName
                                                          : general.defaultConfigurationFileName);
    if (flags & VTL_CFG_MAKE_CURRENT) {
        SetCurrentConfig(h);
        if (!confirmDiscardConfigurationChanges(window, 0))
            return 0;
    }
    h.ensureCfgStore();
    int32_t output = 0;
    int32_t loaded = h.cfgStore->loadFile(path.view(), general.userFunctionsFileName1, general.userFunctionsFileName2,
                                          h.handleIndex, output);
    if (loaded == CfgStore::kLoadCannotOpen && (flags & VTL_CFG_LOAD) &&
        path.equalsNoCase(general.defaultConfigurationFileName) &&
        h.checkFileWritable(ConfigClass::kConfigurationFile) > 0)
        loaded = h.cfgStore->loadFile(general.defaultConfigurationFileName.view(), general.userFunctionsFileName1,
                                      general.userFunctionsFileName2, h.handleIndex, output);
    if (loaded < 0 && loaded != CfgStore::kLoadCannotOpen && !(flags & VTL_CFG_LOAD_ALTERNATE) &&
        loadShippedInstead(h, path, output) >= 0)
        loaded = 0;
    if (loaded < 0) {
        if (flags & VTL_CFG_LOAD_DIALOGS)
            runOperations(window, h, VTL_CFG_LOAD_ERROR_DIALOG);
        // The handle is left with a usable new configuration.
        runOperations(window, h, VTL_CFG_RESET | VTL_CFG_NO_RESET_DIALOG);
        return loaded == CfgStore::kLoadCannotOpen ? -3 : -2;
    }
    h.resetEditorPositions();
    if ((flags & VTL_CFG_LOAD_DIALOGS) && !(output & 1))
        runOperations(window, h, VTL_CFG_LOAD_SUCCESS_DIALOG);
    if (!(flags & VTL_CFG_NO_OPTION_FILES)) {
        runOperations(window, h, VTL_CFG_LOAD_MSGID);
        ErrorStoreW status;
        if (h.loadLinkCheckerCfg(&status) < 0)
            showMessageDialog(optionFileLoadError(u"The link checker and path map configuration file ",
                                                  h.linkChecking.configFileName, status)
                                  .view(),
                              u"Vantrel: Error Loading Link Checker Configuration", kErrorStyle,
                              u"Can't load link checker configuration file.",
                              u"Without this configuration, some link checks of local files may not work properly "
                              u"because the correct path can't be calculated.");
    }
    return 0;
}

void resetConfiguration(void *window, ConfigClass &h, uint32_t flags, int32_t &result)
{
    if (flags & VTL_CFG_CONFIRM_RESET) {
        const int answer = showMessageDialog(kResetText, u"Vantrel: Reset Configuration?", kQuestionStyle,
                                             u"Are you sure you want to reset the configuration file?");
        result = answer == IDNO ? 0 : 1;
        if (answer == IDNO)
            return;
    }
    SetCurrentConfig(h);
    if (!(flags & VTL_CFG_NO_DISCARD_QUESTION) && !confirmDiscardConfigurationChanges(window, 1))
        return;
    h.ensureCfgStore();
    bool done = true;
    if (flags & VTL_CFG_CLEAR)
        h.cfgStore->clear(0, true);
    if (flags & VTL_CFG_RESET)
        done = h.cfgStore->resetToBuiltIns() >= 0;
    h.resetEditorPositions();
    if (flags & VTL_CFG_NO_RESET_DIALOG)
        return;
    if (done)
        showMessageDialog({}, u"Vantrel: Configuration Reset", kInformationStyle, u"The configuration has been reset.");
    else
        showMessageDialog({}, u"Vantrel: Configuration Not Reset", kErrorStyle,
                          u"An error occurred while resetting the configuration.");
}

// Saves as 0x20 does: 0 saved, -7 the store's own file could not be written, -6 saving under a
// chosen name failed.
int32_t saveToOwnFile(void *window, ConfigClass &h)
{
    SetCurrentConfig(h);
    if (currentCfgStore->fileLoaded)
        return saveConfigurationFile(window, currentCfgStore->fileName, true) ? 0 : -7;
    return runOperations(window, h, VTL_CFG_SAVE_AS) < 0 ? -6 : 0;
}

// Before the host exits: 1 the user cancelled, 0 otherwise, -4 the save failed.
int32_t offerToSave(void *window, ConfigClass &h)
{
    SetCurrentConfig(h);
    if (currentCfgStore->unchanged)
        return 0;
    if (!(h.general.flags & optflag::kAutosaveConfiguration.mask)) {
        const int answer = askSaveBeforeExit(window);
        if (answer == 2)
            return 1;
        if (answer != 100)
            return 0;
    }
    return saveToOwnFile(window, h) < 0 ? -4 : 0;
}

void importPrograms(ConfigClass &h)
{
    h.ensureCfgStore();
    ErrorStoreW error;
    if (h.cfgStore->importPrograms(&error) == 1)
        return;
    if (error.hasError()) {
        StrStoreW text(u"An error occurred importing the configuration.\n\nError(s): ");
        StrStoreW errors;
        error.getErrorText(errors);
        text << errors << u".";
        showMessageDialog(text.view(), u"Vantrel: Error Importing Configuration", kErrorStyle, u"Error!");
        return;
    }
    StrStoreW text(u"Successfully imported from \"");
    text << initProgramsExportFileName() << u"\".";
    showMessageDialog(text.view(), u"Vantrel: Success", kInformationStyle, u"Import successful.");
}

int32_t runOperations(void *window, ConfigClass &h, uint32_t flags)
{
    int32_t result = h.handleIndex;
    if (flags & (VTL_CFG_LOAD | VTL_CFG_LOAD_ALTERNATE)) {
        const int32_t failed = loadConfiguration(window, h, flags, result);
        if (failed < 0)
            return failed;
    }
    if (flags & (VTL_CFG_CLEAR | VTL_CFG_RESET))
        resetConfiguration(window, h, flags, result);
    if (flags & VTL_CFG_SAVE_AS) {
        SetCurrentConfig(h);
        if (!saveConfigurationFileAs(window))
            result = -8;
    }
    if (flags & VTL_CFG_SAVE) {
        if (const int32_t saved = saveToOwnFile(window, h); saved < 0)
            result = saved;
    }
    if (flags & VTL_CFG_CLEAN) {
        h.ensureCfgStore();
        h.cfgStore->cleanConfiguration(window);
    }
    if (flags & VTL_CFG_CHOOSE_AND_LOAD) {
        SetCurrentConfig(h);
        if (confirmDiscardConfigurationChanges(window, 0) && openConfigurationFile(window, true, true) < 0)
            result = -5;
    }
    if (flags & VTL_CFG_OFFER_SAVE) {
        result = offerToSave(window, h);
        if (result == -4)
            return result;
    }
    if (flags & VTL_CFG_LOAD_ERROR_DIALOG)
        showMessageDialog({}, u"Vantrel: Error Loading Configuration File", kErrorStyle,
                          u"An error occurred loading the configuration.");
    if (flags & VTL_CFG_LOAD_SUCCESS_DIALOG)
        showMessageDialog({}, u"Vantrel: Success", kInformationStyle, u"The configuration was loaded successfully.");
    if (flags & VTL_CFG_EXPORT_PROGRAMS) {
        h.ensureCfgStore();
        h.cfgStore->exportPrograms(window);
    }
    if (flags & VTL_CFG_IMPORT_PROGRAMS)
        importPrograms(h);
    if (flags & VTL_CFG_SAVE_MSGID)
        h.saveMsgIdCfg();
    if (flags & (VTL_CFG_SAVE_LINK_CHECKER | VTL_CFG_SAVE_LINK_CHECKER2))
        h.linkChecking.SaveLinkCheckerCfg();
    if (flags & VTL_CFG_LOAD_MSGID) {
        ErrorStoreW status;
        if (h.loadMsgIdCfg(&status) < 0)
            showMessageDialog(optionFileLoadError(u"The message ID configuration file ",
                                                  h.general.defaultMsgIdConfigurationFileName, status)
                                  .view(),
                              u"Vantrel: Error Loading Message ID Configuration", kErrorStyle,
                              u"Can't load message ID configuration file.",
                              u"Without this configuration, message type overrides (by message ID) and messages "
                              u"that have been disabled (by message ID) will not function.");
    }
    if (flags & VTL_CFG_LOAD_TIDY_PROFILES)
        h.tidy.loadProfiles(0);
    return result;
}

} // namespace

int32_t vtl::runConfigurationOperations(void *window, ConfigClass &config, uint32_t flags)
{
    return runOperations(window, config, flags);
}

VTL_API int32_t VTLHTMLConfiguration(void *window, int32_t handle, uint32_t flags)
{
    return runHandleConfiguration(window, handle, flags);
}

int32_t vtl::runHandleConfiguration(void *window, int32_t handle, uint32_t flags) noexcept
{
    static constexpr char16_t fn[] = u"VTLHTMLConfiguration";
    return guardExport(fn, -1, [&]() -> int32_t {
        auto *config = static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
        if (!config)
            return reportDllError(-1, fn, kBadHandleText);
        return runConfigurationOperations(window, *config, flags);
    });
}

VTL_API int32_t VTLReadFromRegistry(int32_t handle, int32_t)
{
    static constexpr char16_t fn[] = u"VTLReadFromRegistry";
    return guardExport(fn, -1, [&]() -> int32_t {
        auto *config = static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
        if (!config)
            return reportDllError(-1, fn, kBadHandleText);
        return ReadFromRegistry(*config) < 0 ? -2 : handle;
    });
}
