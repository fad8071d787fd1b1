/*
 * Lists the Tidy profile names in a combo box and reads the chosen one back, with a placeholder
 * item that stands for an empty list and is never returned as a name.
 */
#include "options/TidyProfileSelection.h"

#include "options/TidyConfigClass.h"
#include "platform/forms/Control.h"

namespace vtl {

void fillTidyProfileComboBox(ComboBox *combo, TidyConfigClass &tidyOptions, const StrStoreW &selectedName)
{
    if (!combo)
        return;
    combo->clear();
    int32_t selected = -1;
    for (int32_t n = 0;; ++n) {
        const char16_t *name = tidyOptions.getProfileString(n, TidyConfigClass::kProfileName);
        if (!name)
            break;
        combo->items.emplace_back(name);
        // Items are added without gaps, so n is both the profile number and the item index.
        if (selectedName.view() == combo->items.back())
            selected = n;
    }
    if (combo->items.empty()) {
        combo->items.emplace_back(kNoTidyProfiles);
        selected = 0;
    }
    combo->setItemIndex(selected);
}

void getSelectedTidyProfileName(const ComboBox *combo, StrStoreW &name)
{
    if (!combo || combo->itemIndex() < 0)
        return;
    const std::u16string text = combo->text();
    if (text != kNoTidyProfiles)
        name = text;
}

} // namespace vtl
