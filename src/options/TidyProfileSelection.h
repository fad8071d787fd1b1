// The HTML Tidy profile list in a drop-down list, shared by the options dialog's HTML Tidy page
// and the HTML Tidy tool window, each with its own profile option.
#pragma once

#include "core/StrStoreW.h"

namespace vtl {

class ComboBox;
class TidyConfigClass;

// The item shown when the profile list is empty or could not be read.
inline constexpr char16_t kNoTidyProfiles[] = u"(no profiles found)";

// Fills the list with the profile names in file order (loading the list once when needed) and
// selects the last one equal to selectedName (case counts); none when no name is. An empty list
// shows kNoTidyProfiles, selected.
void fillTidyProfileComboBox(ComboBox *combo, TidyConfigClass &tidyOptions, const StrStoreW &selectedName);

// The selected profile's name into name; a null list, no selection or kNoTidyProfiles leaves it.
void getSelectedTidyProfileName(const ComboBox *combo, StrStoreW &name);

} // namespace vtl
