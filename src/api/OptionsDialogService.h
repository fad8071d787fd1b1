// The options dialog of a validator handle belongs to the layer above the exports; the exports
// reach it only through this service, which that layer installs when the library loads.
#pragma once

#include "options/OptionsRegistry.h"

#include <cstdint>
#include <memory>

namespace vtl {

class ConfigClass;
class SpellingService;

class OptionsDialog {
public:
    virtual ~OptionsDialog() = default;
    // Runs the dialog modally over the host window (null: none); 1 after OK, 2 after Cancel.
    virtual int32_t showModal(void *parentWindow) = 0;
    // Shows an open dialog again and gives it the focus.
    virtual void bringToFront() = 0;
    // OK also stores the options in the settings store, as Save Now does: what the dialog changed,
    // over what the store holds then.
    virtual void storeAtOk() = 0;
    // That store failed (the error dialog said so).
    virtual bool storeFailed() const = 0;
    // Bits of stateFlags.
    static constexpr uint32_t kMsgIdCfgReplaced = 0x8;     // the handle's message-ID configuration was replaced
    static constexpr uint32_t kWriteLinkCheckerCfg = 0x20; // the link-checker configuration file is to be written
    virtual uint32_t stateFlags() const = 0;
};

class OptionsDialogService {
public:
    virtual ~OptionsDialogService() = default;
    // The dialog for the handle, starting at the page of startPage's first bit; null when no
    // window can be shown.
    virtual std::unique_ptr<OptionsDialog> makeOptionsDialog(ConfigClass &config, uint32_t startPage) = 0;
    // Runs the configuration editor of the handle over the host window: 1 when it ran and was
    // closed, -1 when no window can be shown.
    virtual int32_t runConfigurationEditor(ConfigClass &, void *) { return -1; }
    // Runs the spell checker's setup dialog (its dictionaries and the words it skips), which
    // stores what OK chose: 1 after OK, 0 after Cancel, -1 when no window can be shown.
    virtual int32_t runSpellingSetup(SpellingService &) { return -1; }
};

// Writes the handle's options to the settings store as VTLWriteToRegistry does: the error
// dialog and -2 on failure; with flag 0x1 the success report. 0 otherwise.
int32_t writeOptionsToRegistry(ConfigClass &config, uint32_t flags);
// The same for only the values that differ from base (WriteChangedToRegistry).
int32_t writeChangedOptionsToRegistry(ConfigClass &config, OptionsSnapshot &base, const KeepMineQuestion &keepMine,
                                      uint32_t flags);

// What VTLOpenValidatorOptions does for a valid handle: 0 after OK, 2 after Cancel, 1 when the
// dialog was open already, 3 refused while link checks run, -3 no window can be shown, -2 the
// registry write of flag 0x1 failed.
int32_t openValidatorOptions(void *window, ConfigClass &config, uint32_t flags);

// What VTLOpenConfigurationEditor does for a valid handle: runs the editor over the window; 0
// after Close, -2 when no window can be shown. No job may run with the handle meanwhile.
int32_t openConfigurationEditor(void *window, ConfigClass &config);

// What VTLHTMLConfiguration does with its mode bits.
int32_t runConfigurationOperations(void *window, ConfigClass &config, uint32_t flags);

// Null until the dialog layer installs its service.
OptionsDialogService *optionsDialogService() noexcept;
void setOptionsDialogService(OptionsDialogService *service) noexcept;

} // namespace vtl
