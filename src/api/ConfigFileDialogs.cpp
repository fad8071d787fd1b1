#include "api/ConfigFileDialogs.h"

#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "api/HandleTable.h"
#include "api/Seams.h"
#include "config/CfgStore.h"
#include "core/Exception.h"
#include "platform/Notifier.h"

namespace vtl {

namespace {


// The file dialog: the path it opens with is the one chosen; with none nothing is.
StrStoreW chooseFile(const char16_t *title, const StrStoreW &initial)
{
    if (initial.isEmpty())
        showMessageDialog(u"No file was chosen.", StrStoreW(u"Vantrel: ").appendText(title).view(), kErrorStyle,
                          title);
    return initial;
}

} // namespace

bool confirmDiscardChanges(void *window, int mode)
{
    if (mode != 0 && mode != 1)
        throw Exception(u"2012121103");
    CfgStore *store = currentCfgStore;
    if (!store || store->unchanged)
        return true;
    if (currentConfig && (currentConfig->general.flags & 0x20) && store->fileLoaded)
        return saveConfiguration(window, store->fileName, 0);
    const int answer = showMessageDialog(
        u"The configuration has changes that have not been saved. They will be lost.",
        u"Vantrel: Discard Changes?", kQuestionStyle,
        mode == 0 ? u"Load a new configuration and lose the unsaved changes?"
                  : u"Reset the configuration and lose the unsaved changes?");
    return answer == IDYES;
}

int32_t openConfigurationDialog(void *window)
{
    ConfigClass *config = currentConfig;
    CfgStore *store = currentCfgStore;
    if (!config || !store)
        return -1;
    const StrStoreW initial(store->fileLoaded ? store->fileName : config->general.defaultConfigurationFileName);
    const StrStoreW path = chooseFile(u"Specify Configuration File and Click Open", initial);
    if (path.isEmpty())
        return -1;
    int32_t output = 0;
    const int32_t result = store->loadFile(path.view(), config->general.userFunctionsFileName1,
                                           config->general.userFunctionsFileName2, config->handleIndex, output);
    if (result < 0) {
        (void)window;
        showMessageDialog(path.view(), u"Vantrel: Error Loading Configuration File", kErrorStyle,
                          result == CfgStore::kLoadCannotOpen ? u"Can't open the configuration file."
                                                              : u"Can't read the configuration file.");
    }
    return result;
}

bool saveConfiguration(void *, const StrStoreW &path, int mode)
{
    CfgStore *store = currentCfgStore;
    if (!store)
        return false;
    if (store->fileVersion != CfgStore::kFileVersion) {
        const int answer = showMessageDialog(
            u"The configuration was read from a file of an older format. Saving it writes the current format.",
            u"Vantrel: Update File Format?", kQuestionStyle, u"Update the configuration file format?");
        if (answer != IDYES) {
            if (mode == 1)
                showMessageDialog({}, u"Vantrel: Configuration Not Saved", kInformationStyle,
                                  u"The configuration was not saved.");
            return false;
        }
    }
    if (!store->saveFile(path.view())) {
        showMessageDialog(path.view(), u"Vantrel: Error", kErrorStyle, u"Can't save.");
        return false;
    }
    if (mode == 1)
        showMessageDialog(path.view(), u"Vantrel: Success", kInformationStyle, u"The configuration was saved.");
    return true;
}

int32_t saveConfigurationAs(void *window)
{
    CfgStore *store = currentCfgStore;
    if (!store)
        return 0;
    const StrStoreW path =
        chooseFile(u"Specify Configuration File and Click Save", store->fileLoaded ? store->fileName : StrStoreW());
    if (path.isEmpty() || !saveConfiguration(window, path, 1))
        return 0;
    EngineGlobalsClass *state = engine();
    auto *defaultValidator =
        state ? static_cast<ConfigClass *>(findHandle(state->firstConfigIndex, ValidatorBaseClass::kValidator))
              : nullptr;
    if (defaultValidator && !(defaultValidator->general.defaultConfigurationFileName == path)) {
        StrStoreW text(u"Make \"");
        text << path << u"\" the default configuration file?";
        if (showMessageDialog(text.view(), u"Vantrel: Default Configuration File?", kQuestionStyle,
                              u"Make this the default configuration file?") == IDYES)
            defaultValidator->general.defaultConfigurationFileName = path;
    }
    return 1;
}

} // namespace vtl
