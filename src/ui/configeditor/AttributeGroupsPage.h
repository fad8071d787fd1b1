// The Attribute Groups tab of the configuration editor: new groups, deletions, and the members of
// the group being configured.
#pragma once

#include "ui/configeditor/ConfigEditorPage.h"

namespace vtl {

class AttributeGroupsPage : public ConfigEditorPage {
public:
    explicit AttributeGroupsPage(ConfigEditorForm &frame);

private:
    void addToGroup();
    void removeFromGroup();
    void newGroup();
    void deleteItem();
};

} // namespace vtl
