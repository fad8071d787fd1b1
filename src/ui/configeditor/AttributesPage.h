// The Attributes tab of the configuration editor: the attributes (and groups) of the
// configuration, the attributes of the tag being configured, and the settings and messages of the
// attribute being configured.
#pragma once

#include "ui/configeditor/ConfigEditorPage.h"

namespace vtl {

class AttributesPage : public ConfigEditorPage {
public:
    explicit AttributesPage(ConfigEditorForm &frame);
    // The two messages of the attribute being configured.
    void storeEdits() override;

private:
    void addToTag();
    void removeFromTag();
    void newAttribute();
    void deleteAttribute();
    void categoryChosen();
    // Required (property 0: 3 or 4) and the three options (properties 1 to 3: 1 or 0).
    void optionClicked(int32_t boxId, int property);
};

} // namespace vtl
