// Calls from the handles and the engine state into subsystems that are built in later steps.
// Each function stands for one such call; its body says what it does until then.
#pragma once

#include "platform/forms/Notifier.h"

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

// --- what the host reads about media types and the CSS reference
// The media-type questions of the value checks, asked by hosts with their numbers: 25009 (a
// JavaScript type) and 25014-25016 (a known image, audio or video type); 1 or 0.
int32_t knownMediaTypeQuestion(int32_t id, std::u16string_view type);
// 24008: the reference text of the CSS reference entry of kind 20 named by the text; 24011: the
// syntax of the CSS function (or other entry) named by the text; from the default validator's
// configuration. False when there is none.
bool cssReferenceText(int32_t id, const char16_t *name, StrStoreW &out);

} // namespace vtl
