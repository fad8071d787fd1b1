// What the pages of the configuration editor share: reading the selected item of a list and
// refusing built-in items, the checks that an item may be changed, the check of a new item's
// name, filling lists with item labels, deleting an attribute, and showing the item being
// configured of a page in its controls.
//
// Lists and combo boxes hold item labels ("name (0007)", "name (0012) GROUP") in table order, so
// a line's position is the item's position in its table. A loader takes the page's current-item
// field (one of the validator's editor positions) and a position: a table position, -1 to show
// again the item whose ID the field holds, or -2 to show none; it leaves the item's ID in the
// field. Controls are found by their template ids (ConfigEditorPage::control).
#pragma once

#include "core/IntStoreW.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class CfgStore;
class ConfigEditorPage;

// A message over the page: ShowMessageDialog with the page window as owner. Returns the answer.
int32_t showPageMessage(ConfigEditorPage &page, const char16_t *text, const char16_t *caption, uint32_t style,
                        const char16_t *heading);

// The selected line of list box listId, or -1 after "Selection needed." Without allowBuiltIn an
// item of a type other than 0 or 100 upward is refused ("Can't do this."), with -1.
int32_t getSelectedListIndex(ConfigEditorPage &page, int32_t listId, int table, bool allowBuiltIn,
                             const char16_t *listName);

// Whether the item (-1: none chosen) may be changed: an item must be chosen, and unless the type
// check is skipped it must be an ordinary one (type 0). Refusals say why, checkTagConfigurable's
// only when complain is set.
bool checkTagConfigurable(ConfigEditorPage &page, int32_t tagId, bool skipTypeCheck, bool complain);
bool checkAttributeEditable(ConfigEditorPage &page, int32_t attributeId, bool skipTypeCheck);
bool checkValueEditable(ConfigEditorPage &page, int32_t valueId, bool skipTypeCheck);
bool checkEntityEditable(ConfigEditorPage &page, int32_t entityId, bool skipTypeCheck);
// Whether text may name a new item: not empty and without white space.
bool checkEntryText(ConfigEditorPage &page, std::u16string_view text);

// Fills list box listId with the labels (of table labelTable) of the IDs in list listNumber of an
// item; a key below 0 leaves the list box as it is.
void fillListFromItemList(ConfigEditorPage &page, int32_t listId, int table, int mode, int32_t key, int listNumber,
                          int labelTable);
// Fills combo box comboId with the labels of a table; groupsOnly 1 (attributes only): the groups.
void fillItemComboBox(ConfigEditorPage &page, int32_t comboId, int table, int groupsOnly);
// The position of the item's category in the category table, or -1.
int32_t getItemCategoryPosition(const CfgStore &store, int table, int mode, int32_t key);
// Deletes the attribute or group selected in list box listId after the user agreed; its ID, or -1.
// The selected line is left in the validator's editorAttributeIndex.
int32_t deleteSelectedAttribute(ConfigEditorPage &page, int32_t listId);

// --- The item being configured
// Tag Names: the tag, its range list of the view (1 valid, 0 invalid), end tag, category, options
// and message.
void NewGetRangeArray(ConfigEditorPage &page, int32_t &tagField, int32_t position, int32_t rangeView);
void clearTagNamePage(ConfigEditorPage &page, int32_t &tagField);
// Shows and keeps the range view; fills the range list when a tag is being configured.
bool setRangeView(ConfigEditorPage &page, int32_t tagId, int32_t rangeView, int32_t &viewField);
// The end-tag radio button of a code (0 required, 1 optional, 2 none; another code checks none).
void showEndTagKind(ConfigEditorPage &page, int32_t code);
// Shows and stores an end-tag code, or clears the radio buttons when the tag may not be changed.
void setEndTagKind(ConfigEditorPage &page, int32_t tagId, int32_t code);
// Attributes: the tag whose attributes are listed, and the attribute being configured.
void showTagAttributes(ConfigEditorPage &page, int32_t &tagField, int32_t position);
void showAttribute(ConfigEditorPage &page, int32_t &attributeField, int32_t position);
void clearAttributePage(ConfigEditorPage &page, int32_t &attributeField);
// Attribute Groups: the attribute picked in its list, and the group (by combo line) with members.
void selectGroupPageAttribute(ConfigEditorPage &page, int32_t &attributeField, int32_t position);
void showAttributeGroup(ConfigEditorPage &page, int32_t &groupField, int32_t comboPosition);
// Attribute Values: the value being configured (position -1: none), its quotation and case.
void showAttributeValue(ConfigEditorPage &page, int32_t &valueField, int32_t position);
void clearValueOptions(ConfigEditorPage &page);
// The quotation radio button of a code (0, 1, 2, 7, 8, 9; another code checks none).
void showQuotationKind(ConfigEditorPage &page, int32_t code);
// Stores a quotation code; with no value chosen, says so and clears the options.
bool setQuotationKind(ConfigEditorPage &page, int32_t valueId, int32_t code);

// --- Keeping lists in table order
// Orders the IDs of a table (0-4) by their items' positions in the current configuration, the
// order in which item lists are kept; null for another table.
IntStoreW::Compare editorIdCompare(int table);
// A line put in or taken out of a list box or combo box; the selection stays on its line.
void insertItemLine(std::vector<std::u16string> &items, int32_t &selected, int32_t position, std::u16string label);
void eraseItemLine(std::vector<std::u16string> &items, int32_t &selected, int32_t position);
template <class List>
void insertItemLine(List &list, int32_t position, std::u16string label)
{
    int32_t selected = list.itemIndex();
    insertItemLine(list.items, selected, position, std::move(label));
    list.setItemIndex(selected);
}
template <class List>
void eraseItemLine(List &list, int32_t position)
{
    int32_t selected = list.itemIndex();
    eraseItemLine(list.items, selected, position);
    list.setItemIndex(selected);
}

} // namespace vtl
