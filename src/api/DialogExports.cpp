// The exports that open the engine's own windows for a validator handle (the configuration
// editor and the options dialog) and that store its options in the settings store.
#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "api/ErrorReport.h"
#include "api/HandleTable.h"
#include "api/Seams.h"
#include "options/OptionsRegistry.h"
#include "vantrel/vtl.h"

using namespace vtl;

namespace {


// The window that the editor's dialog is owned by while it is shown.
void *editorOwnerWindow = nullptr;

ConfigClass *validatorOf(int32_t handle)
{
    return static_cast<ConfigClass *>(findHandle(handle, ValidatorBaseClass::kValidator));
}

// The configuration editor and the options dialog have no window here: neither can be shown
// (their stand-ins come with the dialogs).
int showConfigurationEditor(void *)
{
    return -1;
}

bool makeOptionsForm()
{
    return false;
}

} // namespace

VTL_API int32_t VTLOpenConfigurationEditor(void *window, int32_t handle, int32_t)
{
    return guardExport(u"VTLOpenConfigurationEditor", -1, [&]() -> int32_t {
        ConfigClass *config = validatorOf(handle);
        if (!config)
            return -1;
        SetCurrentConfig(*config);
        editorOwnerWindow = window;
        const int shown = showConfigurationEditor(window);
        if (EngineGlobalsClass *s = engine())
            s->configEditorWindow = nullptr;
        editorOwnerWindow = nullptr;
        return shown == 0 || shown == -1 ? -2 : 0;
    });
}

VTL_API int32_t VTLOpenValidatorOptions(void *window, int32_t handle, uint32_t flags)
{
    static constexpr char16_t fn[] = u"VTLOpenValidatorOptions";
    return guardExport(fn, -1, [&]() -> int32_t {
        ConfigClass *config = validatorOf(handle);
        if (!config)
            return VTLReportDllError(-1, fn, kBadHandleText);
        EngineGlobalsClass *s = engine();
        if ((flags & 0x20) && s && s->runningLinkChecks.load() > 0) {
            showMessageDialog(u"Because a link check is currently running in the background, the link checking "
                              u"options are not available now.\n\nPlease try again after the current link check is "
                              u"finished.",
                              u"Vantrel: Options Not Available Now", kInformationStyle,
                              u"Sorry, the link checking options are not available now.");
            return 3;
        }
        if (s)
            s->optionsOwnerWindow = window ? window : s->hostAppWindow;
        if (!makeOptionsForm())
            return -3;
        return 0;
    });
}

VTL_API int32_t VTLWriteToRegistry(void *, int32_t handle, uint32_t flags)
{
    static constexpr char16_t fn[] = u"VTLWriteToRegistry";
    return guardExport(fn, -1, [&]() -> int32_t {
        ConfigClass *config = validatorOf(handle);
        if (!config)
            return VTLReportDllError(-1, fn, kBadHandleText);
        if (config->handleFlags & ConfigClass::kNotCurrent)
            return handle;
        if (WriteToRegistry(config) < 0) {
            showMessageDialog({}, u"Vantrel: Error Saving Options To Registry", kErrorStyle,
                              u"An error occurred saving the options to the registry.");
            return -2;
        }
        if (flags & 0x1)
            showMessageDialog({}, u"Vantrel: Success", kInformationStyle, u"The options have been successfully saved.");
        return handle;
    });
}
