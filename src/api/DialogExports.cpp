// The exports that open the engine's own windows for a validator handle (the configuration
// editor and the options dialog) and that store its options in the settings store.
#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/HandleTable.h"
#include "api/OptionsDialogService.h"
#include "options/OptionsRegistry.h"
#include "platform/forms/Notifier.h"
#include "vantrel/vtl.h"

#include <iterator>
#include <memory>

using namespace vtl;

namespace {

// Flag of VTLWriteToRegistry: a successful write is confirmed with a notice.
constexpr uint32_t kReportSaved = 0x1;
// Flags of VTLOpenValidatorOptions: OK also stores what the dialog changed in the settings store;
// the dialog opens at the link-checking page (refused while a link check runs).
constexpr uint32_t kWriteAfterOk = 0x1;
constexpr uint32_t kLinkCheckingPage = 0x20;

} // namespace

namespace vtl {

namespace {

int32_t reportOptionsWrite(int32_t written, uint32_t flags)
{
    if (written < 0) {
        showMessageDialog({}, u"Vantrel: Error Saving Options To Registry", kErrorStyle,
                          u"An error occurred saving the options to the registry.");
        return -2;
    }
    if (flags & kReportSaved)
        showMessageDialog({}, u"Vantrel: Success", kInformationStyle, u"The options have been successfully saved.");
    return 0;
}

} // namespace

int32_t writeOptionsToRegistry(ConfigClass &config, uint32_t flags)
{
    if (config.handleFlags & ConfigClass::kNotCurrent)
        return 0;
    return reportOptionsWrite(WriteToRegistry(&config), flags);
}

int32_t writeChangedOptionsToRegistry(ConfigClass &config, OptionsSnapshot &base, const KeepMineQuestion &keepMine,
                                      uint32_t flags)
{
    if (config.handleFlags & ConfigClass::kNotCurrent)
        return 0;
    return reportOptionsWrite(WriteChangedToRegistry(config, base, keepMine), flags);
}

} // namespace vtl

namespace {

// The window that the editor's dialog is owned by while it is shown.
void *editorOwnerWindow = nullptr;

ConfigClass *validatorOf(int32_t handle)
{
    return static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
}

// The editor belongs to the layer above; without it no window can be shown.
int showConfigurationEditor(ConfigClass &config, void *window)
{
    OptionsDialogService *service = optionsDialogService();
    return service ? service->runConfigurationEditor(config, window) : -1;
}

// The start-page bit of the first export flag given, in the order the flags are tested.
uint32_t startPageOf(uint32_t flags)
{
    static constexpr uint32_t exportFlags[] = {0x2, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400};
    for (uint32_t i = 0; i < std::size(exportFlags); ++i)
        if (flags & exportFlags[i])
            return 1u << i;
    return 0;
}

// Clears the handle's dialog pointer however the dialog ends.
struct OpenDialogMark {
    ConfigClass &config;
    ~OpenDialogMark() { config.openOptionsDialog = nullptr; }
};

} // namespace

VTL_API int32_t VTLOpenConfigurationEditor(void *window, int32_t handle, int32_t)
{
    return guardExport(u"VTLOpenConfigurationEditor", -1, [&]() -> int32_t {
        ConfigClass *config = validatorOf(handle);
        return config ? openConfigurationEditor(window, *config) : -1;
    });
}

int32_t vtl::openConfigurationEditor(void *window, ConfigClass &config)
{
    SetCurrentConfig(config);
    void *const previousOwner = editorOwnerWindow;
    editorOwnerWindow = window;
    config.configEditorOpen = true;
    struct EditorMark {
        ConfigClass &config;
        void *previousOwner;
        ~EditorMark()
        {
            config.configEditorOpen = false;
            editorOwnerWindow = previousOwner;
            if (EngineGlobalsClass *s = engine())
                s->configEditorWindow = nullptr;
        }
    } mark{config, previousOwner};
    const int shown = showConfigurationEditor(config, window);
    return shown == 0 || shown == -1 ? -2 : 0;
}

int32_t vtl::openValidatorOptions(void *window, ConfigClass &config, uint32_t flags)
{
    ConfigClass *const validator = &config;
    EngineGlobalsClass *s = engine();
    if ((flags & kLinkCheckingPage) && s && s->runningLinkChecks.load() > 0) {
        showMessageDialog(u"Because a link check is currently running in the background, the link checking "
                          u"options are not available now.\n\nPlease try again after the current link check is "
                          u"finished.",
                          u"Vantrel: Options Not Available Now", kInformationStyle,
                          u"Sorry, the link checking options are not available now.");
        return 3;
    }
    if (validator->openOptionsDialog) {
        validator->openOptionsDialog->bringToFront();
        return 1;
    }
    void *parent = window ? window : (s ? s->hostAppWindow : nullptr);
    if (s)
        s->optionsOwnerWindow = parent;
    OptionsDialogService *service = optionsDialogService();
    std::unique_ptr<OptionsDialog> dialog =
        service ? service->makeOptionsDialog(*validator, startPageOf(flags)) : nullptr;
    if (!dialog)
        return -3;
    // The dialog stores at OK itself, while it is still shown: only what it changed, and it may
    // have to ask about a value another dialog saved meanwhile.
    if (flags & kWriteAfterOk)
        dialog->storeAtOk();
    int32_t result;
    {
        validator->openOptionsDialog = dialog.get();
        OpenDialogMark mark{*validator};
        result = dialog->showModal(parent);
    }
    if (s)
        s->optionsOwnerWindow = nullptr;
    if ((flags & kWriteAfterOk) && result == 1 && dialog->storeFailed())
        return -2;
    if (dialog->stateFlags() & OptionsDialog::kMsgIdCfgReplaced)
        validator->saveMsgIdCfg();
    if (dialog->stateFlags() & OptionsDialog::kWriteLinkCheckerCfg)
        validator->linkChecking.SaveLinkCheckerCfg();
    return result == 2 ? 2 : 0;
}

VTL_API int32_t VTLOpenValidatorOptions(void *window, int32_t handle, uint32_t flags)
{
    static constexpr char16_t fn[] = u"VTLOpenValidatorOptions";
    return guardExport(fn, -1, [&]() -> int32_t {
        ConfigClass *config = validatorOf(handle);
        if (!config)
            return reportDllError(-1, fn, kBadHandleText);
        return openValidatorOptions(window, *config, flags);
    });
}

VTL_API int32_t VTLWriteToRegistry(void *, int32_t handle, uint32_t flags)
{
    static constexpr char16_t fn[] = u"VTLWriteToRegistry";
    return guardExport(fn, -1, [&]() -> int32_t {
        ConfigClass *config = validatorOf(handle);
        if (!config)
            return reportDllError(-1, fn, kBadHandleText);
        return writeOptionsToRegistry(*config, flags) < 0 ? -2 : handle;
    });
}
