/*
 * Runs the editor page on which attribute groups are made, filled, emptied and deleted. The
 * constructor builds the controls from a table and ties their events to the methods. Those methods
 * change the configuration store first and then bring the list boxes and the group combo box into
 * line with it. The selected attribute and the group being configured live in the configuration's
 * editor fields, which the handlers read anew at each event.
 */
#include "ui/configeditor/AttributeGroupsPage.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "platform/forms/Notifier.h"
#include "ui/configeditor/ConfigAnalyses.h"
#include "ui/configeditor/EditorPageRoutines.h"
#include "ui/configeditor/PageTemplate.h"

namespace vtl {

namespace {

// The third column is the number by which control<>() and the shared page routines find a control:
// 23 is the list of attributes, 10 the group's members, 114 the group choice and 18 the new name.
// A number changed here must be changed in the methods too.
constexpr PageControlRow kGroupsTemplate[] = {
    {ControlKind::GroupBox, u"GroupControlsGroup", 31, u"Attribute Group Controls", 2, 0, 252, 231},
    {ControlKind::Label, u"GroupAttributesLabel", -1, u"Attributes:", 7, 11, 54, 10},
    {ControlKind::ListBox, u"GroupAttributeList", 23, u"", 8, 22, 109, 166},
    {ControlKind::Button, u"AddToGroupBtn", 26, u"->", 120, 76, 15, 14},
    {ControlKind::Button, u"RemoveFromGroupBtn", 25, u"<-", 120, 96, 15, 14},
    {ControlKind::Label, u"MembersLabel", -1, u"Attributes in group:", 136, 11, 110, 10},
    {ControlKind::ListBox, u"MemberList", 10, u"", 137, 22, 110, 166},
    {ControlKind::Edit, u"NewGroupEdit", 18, u"", 9, 194, 120, 13},
    {ControlKind::Button, u"NewGroupBtn", 19, u"Ne&w Group", 12, 210, 51, 14},
    {ControlKind::Button, u"DeleteGroupAttributeBtn", 20, u"De&lete Attribute", 67, 210, 60, 14},
    {ControlKind::GroupBox, u"GroupBeingConfiguredGroup", 115, u"Attribute Group Being Configured", 258, 0, 124, 32},
    {ControlKind::ComboBox, u"GroupCombo", 114, u"", 266, 12, 110, 214},
    {ControlKind::Label, u"CircularGroupsLabel", 101,
     u"Warning: Do not create circular groups. For example, do not create a group1 that contains group2 while "
     u"group2 also contains group1.",
     260, 43, 120, 41},
};

// Room for the two parentheses in a name of at most 79 characters.
constexpr int32_t kGroupNameLimit = 77;

} // namespace

// The controls must be built before any of them is looked up, and the lists filled before the
// first selection is shown.
AttributeGroupsPage::AttributeGroupsPage(ConfigEditorForm &frame) : ConfigEditorPage(frame, u"DBATTGROUPS")
{
    buildPageControls(*this, kGroupsTemplate);
    Edit &name = control<Edit>(18);
    name.maxLength = kGroupNameLimit;
    fillItemListBox(*this, 23, CfgStore::kAttributes);
    fillItemComboBox(*this, 114, CfgStore::kAttributes, 1);

    onCommand(control<ListBox>(10).onDoubleClick, [this] { removeFromGroup(); });
    useNewItemButton(*this, name, control<Button>(19), u"Name of a new attribute group");
    onCommand(control<Button>(19).onClick, [this] { newGroup(); });
    onCommand(control<Button>(20).onClick, [this] { deleteItem(); });
    ListBox &attributes = control<ListBox>(23);
    onCommand(attributes.onClick, [this] {
        config().editorAttributeIndex() = control<ListBox>(23).itemIndex();
        selectGroupPageAttribute(*this, config().editorAttributeId(), control<ListBox>(23).itemIndex());
    });
    onCommand(attributes.onDoubleClick, [this] { addToGroup(); });
    onCommand(control<Button>(25).onClick, [this] { removeFromGroup(); });
    onCommand(control<Button>(26).onClick, [this] { addToGroup(); });
    onCommand(control<ComboBox>(114).onSelect, [this] {
        config().editorGroupComboIndex() = control<ComboBox>(114).itemIndex();
        showAttributeGroup(*this, config().editorGroupId(), control<ComboBox>(114).itemIndex());
    });

    Updating showing(*this);
    // The page opens on the attribute and group whose IDs the configuration holds; no list line
    // has been picked yet, so -1 is passed as the position.
    selectGroupPageAttribute(*this, config().editorAttributeId(), -1);
    showAttributeGroup(*this, config().editorGroupId(), -1);
}

void AttributeGroupsPage::removeFromGroup()
{
    // List number 0 of the group is the one addToGroup writes to.
    removeSelectedListEntry(*this, 10, u"Attributes in Group", CfgStore::kAttributes, config().editorGroupId(), 0);
}

// Each refusal returns before the store is touched, so a rejected attribute leaves the group as it
// was.
void AttributeGroupsPage::addToGroup()
{
    const int32_t groupId = config().editorGroupId();
    if (groupId < 0) {
        showPageMessage(*this, u"You must first select an attribute group to configure.",
                        u"Vantrel: Select Attribute Group To Configure", kErrorStyle, u"Selection needed.");
        return;
    }
    const int32_t position = getSelectedListIndex(*this, 23, CfgStore::kAttributes, true, u"Attributes");
    config().editorAttributeIndex() = position;
    if (position < 0)
        return;
    CfgStore &cfg = store();
    // The line number in list 23 is used directly as a position in the store, so the list must
    // keep the store's order line for line.
    const int32_t id = cfg.getItemId(CfgStore::kAttributes, CfgStore::kByPosition, position);
    if (id < 0)
        return;
    // Only a group in itself is refused; longer cycles are accepted (the page warns against them)
    // and the expansion of groups meets each group once.
    if (id == groupId) {
        showPageMessage(*this, u"An attribute group cannot contain itself.",
                        u"Vantrel: Attribute Group Cannot Contain Itself", kErrorStyle, u"Can't contain itself.");
        return;
    }
    if (cfg.itemListContains(CfgStore::kAttributes, CfgStore::kById, groupId, 0, id)) {
        showPageMessage(*this, u"That attribute has already been added.",
                        u"Vantrel: Attribute Already In Attribute Group List", kErrorStyle,
                        u"Attribute already added.");
        return;
    }
    // The member list is read again from the store, and only when the store took the new member.
    if (cfg.addItemListValue(CfgStore::kAttributes, CfgStore::kById, groupId, 0, id,
                             editorIdCompare(CfgStore::kAttributes)))
        fillListFromItemList(*this, 10, CfgStore::kAttributes, CfgStore::kById, groupId, 0, CfgStore::kAttributes);
}

void AttributeGroupsPage::newGroup()
{
    CfgStore &cfg = store();
    if (!checkTableLimit(&window(), cfg.itemCount[CfgStore::kAttributes], kTableEntryLimit))
        return;
    // Cut here as well as in the edit control, so the name stays within 79 characters once the
    // parentheses are on: 77 + 2.
    const std::u16string typed = control<Edit>(18).text().substr(0, kGroupNameLimit);
    if (typed.empty()) {
        showPageMessage(*this, u"You must specify a string.", u"Vantrel: Specify A String", kErrorStyle, u"");
        return;
    }
    NewItemRecord record;
    // The parentheses are added here and not typed by the user: "common" is stored as "(common)".
    record.setName(u"(" + typed + u")");
    record.set(1, CfgStore::kGroupType, -1, -1, -1, -1);
    record.props[4] = 0;
    const int32_t id = cfg.addItem(CfgStore::kAttributes, record);
    if (id < 0)
        return;
    // The new item's place is asked of the store by ID and its line inserted there. Appending it
    // instead could shift lines against store positions, and addToGroup would then pick the wrong
    // attribute.
    const int32_t position = cfg.positionOf(CfgStore::kAttributes, CfgStore::kById, id);
    insertItemLine(control<ListBox>(23), position, itemLabel(*this, CfgStore::kAttributes, CfgStore::kById, id));
    fillItemComboBox(*this, 114, CfgStore::kAttributes, 1);
    // The new group becomes the one being configured, so the next attribute added goes into it.
    config().editorGroupId() = id;
    selectGroupPageAttribute(*this, config().editorAttributeId(), position);
    showAttributeGroup(*this, config().editorGroupId(), -1);
    // With the whole name selected, typing the next one replaces it.
    control<Edit>(18).selectAll();
}

void AttributeGroupsPage::deleteItem()
{
    const int32_t id = deleteSelectedAttribute(*this, 23);
    if (id < 0)
        return;
    // The erased line is the one at editorAttributeIndex, so that index must still name the
    // deleted item's line at this point.
    eraseItemLine(control<ListBox>(23), config().editorAttributeIndex());
    // The item is gone: no field may keep its ID.
    if (id == config().editorAttributeId())
        config().editorAttributeId() = -1;
    // This has to come before the combo box is filled again, while the field still holds the
    // deleted group's ID.
    if (id == config().editorGroupId())
        showAttributeGroup(*this, config().editorGroupId(), -2);
    // The deleted item may have been a group, listed in the combo box, or a member of the group on
    // show, so both are refreshed whichever it was.
    fillItemComboBox(*this, 114, CfgStore::kAttributes, 1);
    showAttributeGroup(*this, config().editorGroupId(), -1);
}

} // namespace vtl
