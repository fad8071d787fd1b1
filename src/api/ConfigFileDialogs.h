// The configuration-file operations of the current validator and its store, with their questions
// and reports: load a chosen file, settle unsaved changes, save, save under a chosen name and make
// the store's file the default one. The host reaches them through VTLHTMLConfiguration, the
// configuration editor through its buttons. Dialogs are shown over `window`.
#pragma once

#include "core/StrStoreW.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vtl {

// Loads a configuration file: the default one, or one the user chooses (always with showDialog,
// or when there is no default). 0 loaded, 1 cancelled, -1 failed (reported; a file that could not
// be read leaves the built-in entries).
int32_t openConfigurationFile(void *window, bool showDialog, bool reportSuccess);
// Mode 0 before a load, 1 before a reset; another mode raises "2012121103". True when the
// store may be replaced: unchanged, saved without asking, or the user answered Yes.
bool confirmDiscardConfigurationChanges(void *window, int mode);
// Saves the current store to path; notify reports the outcome. A store read from an older file
// format is saved only when the user agrees to the new one. A failed save keeps the old file.
bool saveConfigurationFile(void *window, const StrStoreW &path, bool notify);
// The index of the first unit of the path's extension (the last part's, after its last "."), or
// 0 when it has none.
size_t findFileExtension(std::u16string_view path);
// Lets the user choose a file and saves there; false when cancelled or not saved.
bool saveConfigurationFileAs(void *window);
// Offers to make the store's file the default configuration file, and records it.
void setConfigurationAsDefault(void *window);

} // namespace vtl
