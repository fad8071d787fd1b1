// Calls from the handles and the engine state into subsystems that are built in later steps.
// Each function stands for one such call; its body says what it does until then.
#pragma once

#include "platform/Notifier.h"

#include <cstdint>
#include <string_view>

namespace vtl {

class ConfigClass;
class StrStoreW;
class ValidatorBaseClass;

// Attach: the program-wide settings from the settings store (ReadMainProgramConfigFromRegistry).
void attachReadProgramSettings();
// Detach: the global lists of the CSS reference and the URL units.
void detachReleaseUnitGlobals() noexcept;
// Detach: asks the link array to stop the running link check (stopLinkCheck).
void requestLinkCheckStop() noexcept;

// New job and result handle objects; null while those handle kinds are not built.
ValidatorBaseClass *newJobHandle();
ValidatorBaseClass *newResultHandle();

// The options of a validator from the settings store (ReadFromRegistry); negative on failure.
int32_t readValidatorOptions(ConfigClass &validator);
// Loads the configuration file into a new validator handle as VTLHTMLConfiguration with flags
// 0 and mode 1 does; negative on failure.
int32_t loadValidatorConfiguration(int32_t handle);
// After an options import that changed a configuration or user-functions file name: loads the
// configuration again as VTLHTMLConfiguration with no owner and mode 0x401 does; negative on
// failure.
int32_t reloadConfigurationAfterImport(const ValidatorBaseClass &validator);
// Imports an options file into a validator (ImportEngineOptionsFile); negative on failure.
int32_t importOptionsFile(ConfigClass &validator, const char16_t *fileName, uint32_t flags);
// The text of the first stored message with the message ID, walking the result handles in
// handle order; false when none holds one.
bool findStoredMessageText(uint32_t messageId, StrStoreW &text);
// Rebuilds the running link check's arguments from a validator.
void rebuildLinkCheckArgs(ConfigClass &validator);
// A validator that goes away: the running link check's arguments made for it go with it.
void dropLinkCheckArgsOf(ConfigClass &validator) noexcept;

// --- jobs
// Starts a link-check job (the link checker takes the job handle over): 0 started, 1 a check
// already runs, -1 nothing started (the job handle is released).
int32_t startLinkCheckJob(ConfigClass &validator, int32_t jobHandle, uint32_t flags);
// The link checker's array of links: the number of links and of those not yet done, and
// emptying it with its lists (the caller holds linkStartLock).
void linkArrayCounts(int32_t &links, int32_t &pending);
void emptyLinkArray();

} // namespace vtl
