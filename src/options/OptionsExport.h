// The options export file (".veo"): the option groups of a validator handle as XML, with the
// message-ID configuration when asked for, and its import into a handle or into the options
// dialog's working copy.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace vtl {

class OptionSet;
class ValidatorOptions;
class QzNodeClassW;

// Bits of ImportEngineOptionsFile.
constexpr uint32_t kImportAskMsgIdCfg = 0x1;
constexpr uint32_t kImportKeepMsgIdCfg = 0x4; // without kImportAskMsgIdCfg
constexpr uint32_t kImportReloadConfiguration = 0x8;
constexpr uint32_t kImportSilent = 0x10;
// The settings that name a program, add command arguments or name a file the engine writes are
// taken too.
constexpr uint32_t kImportAllowPrograms = 0x20;
// A message-ID configuration in the file adds to the handle's own instead of replacing it: its
// entries come first, so that they win (stored as any import's are: only by the current handle).
constexpr uint32_t kImportAddMsgIdCfg = 0x40;

// Reads an options file into the handle: 0 done, -1 no handle, -2 the file could not be read,
// -3 it has no vtlvalengineoptionsexport element. Failures are shown unless kImportSilent.
// The user-functions security flags are never taken from a file. Without kImportAllowPrograms those
// settings keep their values, and a notice names each one the file would have changed (also with
// kImportSilent).
int ImportEngineOptionsFile(void *ownerWindow, const char16_t *fileName, ValidatorOptions *config, uint32_t flags);

// The export tree of the options (a document node holding the root element), taking the
// message-ID configuration from msgIdSource (loaded first when it has none); summary gets the
// text that tells what the export choices left out. Null when an element cannot be made.
std::unique_ptr<QzNodeClassW> buildOptionsExport(const OptionSet &options, ValidatorOptions &msgIdSource,
                                                 StrStoreW &summary);

// The options dialog's commands on its working copy, once the file is chosen. linkCheckRunning:
// the dialog was opened while a link check ran; its note (noteText) is shown and nothing else
// happens. The export writes options with handle's message-ID configuration and remembers the
// file in lastExportConfigFile; applyControls runs once the file may be written, before the
// tree is built. The import shows the programs, arguments and files the file would change and
// takes them only when the user says Yes, puts a message-ID configuration of the file into
// msgIdCfg unless the user says No, and runs reloadControls before it reports success. Each
// shows its outcome; true on success.
bool exportOptionsFromDialog(OptionSet &working, ValidatorOptions &handle, const StrStoreW &fileName,
                             bool linkCheckRunning, const StrStoreW &noteText,
                             const std::function<void()> &applyControls = {});
bool importOptionsIntoDialog(OptionSet &working, std::unique_ptr<QzNodeClassW> &msgIdCfg, const StrStoreW &fileName,
                             bool linkCheckRunning, const StrStoreW &noteText,
                             const std::function<void()> &reloadControls = {});

} // namespace vtl
