// The dialogs of the configuration-file operations, for the current validator and its store:
// the question before unsaved changes are lost, the choice of a file to load or to save to, and
// the save itself with its confirmations. There is no file dialog: a file dialog takes the path
// it would open with, and with none nothing is chosen and a notice says so.
#pragma once

#include "core/StrStoreW.h"

#include <cstdint>

namespace vtl {

// Mode 0 before a load, 1 before a reset; another mode raises "2012121103". True when the
// current store may be replaced (unchanged, saved without asking, or the user agreed).
bool confirmDiscardChanges(void *window, int mode);
// Lets the user choose a configuration file and loads it into the current validator; 0 loaded,
// negative when nothing was loaded (a file that cannot be opened or read is reported).
int32_t openConfigurationDialog(void *window);
// Saves the current store to path; mode 1 confirms the outcome with a dialog. A store read
// from an older file version is saved only when the user agrees to the new format.
bool saveConfiguration(void *window, const StrStoreW &path, int mode);
// Lets the user choose a file and saves there; 1 saved, 0 nothing saved.
int32_t saveConfigurationAs(void *window);

} // namespace vtl
