/*
 * Builds the controls of the tab, fills them from the store and connects their events to handlers
 * that write each change straight back to the store. Two selections in the shared configuration
 * steer everything: the id of the value being configured and the id of the attribute whose values
 * are listed on the right. Both are ids, negative for none, while the list and combo boxes work
 * with table positions, so the code converts between the two. A handler that changes a list checks
 * first, changes the store next, and updates the controls only once the store has accepted.
 */
#include "ui/configeditor/AttributeValuesPage.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "platform/forms/Notifier.h"
#include "ui/configeditor/ConfigAnalyses.h"
#include "ui/configeditor/EditorPageRoutines.h"
#include "ui/configeditor/PageTemplate.h"

namespace vtl {

namespace {

// The third column is the number by which control<T>(id) finds a control, so it must agree with
// the literals used below, for example 23 for the list of all values and 10 for the values of the
// attribute. Labels with -1 are not looked up in this code.
constexpr PageControlRow kValuesTemplate[] = {
    {ControlKind::GroupBox, u"ValueControlsGroup", 31, u"Attribute Value Controls", 2, 0, 252, 231},
    {ControlKind::Label, u"ValuesLabel", -1, u"Attribute values:", 7, 11, 54, 10},
    {ControlKind::ListBox, u"ValueList", 23, u"", 8, 22, 109, 140},
    {ControlKind::Button, u"AddToAttributeBtn", 26, u"->", 120, 76, 15, 14},
    {ControlKind::Button, u"RemoveFromAttributeBtn", 25, u"<-", 120, 96, 15, 14},
    {ControlKind::Label, u"AttributeValuesLabel", -1, u"Attribute's attribute values:", 136, 11, 110, 10},
    {ControlKind::ListBox, u"AttributeValueList", 10, u"", 137, 22, 110, 140},
    {ControlKind::Edit, u"NewValueEdit", 18, u"", 9, 167, 120, 13},
    {ControlKind::Button, u"NewValueBtn", 19, u"Ne&w Value", 13, 183, 52, 14},
    {ControlKind::Button, u"DeleteValueBtn", 20, u"De&lete Value", 70, 183, 52, 14},
    {ControlKind::Label, u"ValueCategoryLabel", -1, u"Attribute value category:", 9, 202, 81, 10},
    {ControlKind::ComboBox, u"ValueCategoryCombo", 55, u"", 9, 213, 120, 125},
    {ControlKind::Label, u"ValuesForLabel", 111, u"Values for:", 136, 164, 34, 9},
    {ControlKind::Label, u"ValuesAttributeLabel", 130, u"", 172, 164, 76, 9},
    {ControlKind::Button, u"NextAttributeBtn", 112, u"Next Attribute", 136, 176, 55, 12},
    {ControlKind::Button, u"PrevAttributeBtn", 113, u"Prev. Attribute", 193, 176, 55, 12},
    {ControlKind::Button, u"AnalyzeValuesBtn", 106, u"Analyze", 170, 212, 77, 14},
    {ControlKind::GroupBox, u"ValuesAttributeGroup", 115, u"Attribute Being Configured", 258, 0, 124, 32},
    {ControlKind::ComboBox, u"ValuesAttributeCombo", 114, u"", 266, 12, 110, 214},
    {ControlKind::GroupBox, u"QuotationGroup", 101, u"Allowable Quotation", 258, 34, 124, 84},
    {ControlKind::RadioButton, u"MustDoubleQuoteRadio", 102, u"&Must be double quoted", 263, 44, 88, 10},
    {ControlKind::RadioButton, u"MayDoubleQuoteRadio", 103, u"M&ay be double quoted", 263, 56, 86, 10},
    {ControlKind::RadioButton, u"CannotQuoteRadio", 104, u"Ca&nnot be quoted", 263, 68, 74, 10},
    {ControlKind::RadioButton, u"MustSingleQuoteRadio", 105, u"M&ust be single quoted", 263, 80, 88, 10},
    {ControlKind::RadioButton, u"MustQuoteRadio", 107, u"Mus&t be single or double quoted", 263, 92, 117, 10},
    {ControlKind::RadioButton, u"MayQuoteRadio", 108, u"Ma&y be single or double quoted", 263, 104, 117, 10},
    {ControlKind::GroupBox, u"ValueOptionsGroup", 109, u"Other Options", 258, 120, 124, 24},
    {ControlKind::CheckBox, u"CaseSensitiveCheck", 110, u"Case sensitive", 264, 130, 67, 10},
};

// The radio buttons of the quotation codes.
constexpr struct {
    // The pairs follow no numeric rule, so a code can't be computed from its control id: button
    // 105 stands for code 8 and button 108 for code 7.
    int32_t radio;
    int32_t code;
} kQuotationRadios[] = {{102, 0}, {103, 1}, {104, 2}, {108, 7}, {105, 8}, {107, 9}};

// Shared by the two places that need a value being configured before they can go on,
// addToAttribute and categoryChosen.
constexpr const char16_t *kSelectValueText = u"You must first select an attribute value.";
constexpr const char16_t *kSelectValueCaption = u"Vantrel: Select Attribute Value";

} // namespace

// Creates the controls first because everything after it looks them up by id. The lists are filled
// next, then the events are connected, and at the end the selections already held in the
// configuration are shown, so the tab opens on the value and attribute last worked on.
AttributeValuesPage::AttributeValuesPage(ConfigEditorForm &frame) : ConfigEditorPage(frame, u"DIALOGBOX3")
{
    buildPageControls(*this, kValuesTemplate);
    control<Edit>(18).maxLength = kNewNameLimit;
    fillItemListBox(*this, 23, CfgStore::kAttributeValues);
    fillItemComboBox(*this, 55, CfgStore::kCategories, 0);
    fillItemComboBox(*this, 114, CfgStore::kAttributes, 0);

    onCommand(control<ListBox>(10).onDoubleClick, [this] { removeFromAttribute(); });
    useNewItemButton(*this, control<Edit>(18), control<Button>(19), u"A new attribute value");
    onCommand(control<Button>(19).onClick, [this] { newValue(); });
    onCommand(control<Button>(20).onClick, [this] { deleteValue(); });
    // One click shows the value as the one being configured, while a double click on the same list
    // adds it to the attribute, just like the arrow button 26.
    onCommand(control<ListBox>(23).onClick,
              [this] { showAttributeValue(*this, config().editorValueId(), control<ListBox>(23).itemIndex()); });
    onCommand(control<ListBox>(23).onDoubleClick, [this] { addToAttribute(); });
    onCommand(control<Button>(25).onClick, [this] { removeFromAttribute(); });
    onCommand(control<Button>(26).onClick, [this] { addToAttribute(); });
    onCommand(control<ComboBox>(55).onSelect, [this] { categoryChosen(); });
    // The code is copied into each handler, but the value id is read only when the click comes, so
    // a button acts on the value being configured at that moment.
    for (const auto &row : kQuotationRadios)
        onCommand(control<RadioButton>(row.radio).onClick,
                  [this, code = row.code] { setQuotationKind(*this, config().editorValueId(), code); });
    onCommand(control<CheckBox>(110).onClick, [this] { caseClicked(); });
    onCommand(control<Button>(106).onClick, [this] { analyzeAttributeValues(&window(), store()); });
    onCommand(control<Button>(112).onClick, [this] { stepAttribute(1); });
    onCommand(control<Button>(113).onClick, [this] { stepAttribute(-1); });
    onCommand(control<ComboBox>(114).onSelect, [this] { showValuesOfAttribute(control<ComboBox>(114).itemIndex()); });

    // This object lives until the constructor ends and so covers both calls below that put the
    // current state into the controls.
    Updating showing(*this);
    const int32_t valueId = config().editorValueId();
    // The configuration keeps an id but the list box needs a line, hence the conversion. Without a
    // value being configured the position is -1 and no lookup is made.
    showAttributeValue(*this, config().editorValueId(),
                       valueId < 0 ? -1 : store().positionOf(CfgStore::kAttributeValues, CfgStore::kById, valueId));
    showValuesOfAttribute(-1);
}

// Turns a position into an id, stores that id as the attribute being configured, and then
// refreshes label, value list and combo box from the id alone. That is why -1 can serve as a plain
// refresh of the current attribute.
void AttributeValuesPage::showValuesOfAttribute(int32_t position)
{
    // This must stay a reference: the assignment below changes the configuration itself, which
    // addToAttribute, removeFromAttribute and stepAttribute read later.
    int32_t &attributeId = config().editorAttributeId();
    if (position >= 0)
        attributeId = store().getItemId(CfgStore::kAttributes, CfgStore::kByPosition, position);
    // With neither a position nor a stored attribute there is nothing to show, and label, list and
    // combo box stay as they are.
    if (attributeId < 0)
        return;
    control<Label>(130).setText(itemLabel(*this, CfgStore::kAttributes, CfgStore::kById, attributeId));
    // For a group the list is emptied instead of filled, so no values of the attribute shown
    // before remain in it.
    if (store().getItemType(CfgStore::kAttributes, CfgStore::kById, attributeId) == CfgStore::kGroupType)
        control<ListBox>(10).clear();
    else
        fillListFromItemList(*this, 10, CfgStore::kAttributes, CfgStore::kById, attributeId, 0,
                             CfgStore::kAttributeValues);
    // The combo box has to follow because the attribute may have come from the Next and Prev.
    // buttons or from the configuration rather than from a choice in the box.
    control<ComboBox>(114).setItemIndex(store().positionOf(CfgStore::kAttributes, CfgStore::kById, attributeId));
}

// Walks through the attribute table one position at a time and hands the first ordinary attribute
// to showValuesOfAttribute, which also makes it the attribute being configured.
void AttributeValuesPage::stepAttribute(int direction)
{
    const int32_t count = store().itemCount[CfgStore::kAttributes];
    const int32_t attributeId = config().editorAttributeId();
    // Starting from -1 works in both directions: forward gives position 0, backward gives count -
    // 1.
    int32_t position = attributeId < 0 ? -1 : store().positionOf(CfgStore::kAttributes, CfgStore::kById, attributeId);
    // One full round at most: a table without an ordinary attribute leaves everything as it was.
    for (int32_t step = 0; step < count; ++step) {
        // With 3 attributes, going forward from position 2 finds 3 >= 3 and continues at 0; going
        // backward from 0 continues at 2.
        if (direction > 0)
            position = position + 1 >= count ? 0 : position + 1;
        else
            position = position <= 0 ? count - 1 : position - 1;
        // Only type 0 is accepted, so groups are passed over. If the current attribute is the only
        // ordinary one, the last step of the round comes back to it and shows it again.
        if (store().getItemType(CfgStore::kAttributes, CfgStore::kByPosition, position) == 0) {
            showValuesOfAttribute(position);
            return;
        }
    }
}

// Item list 0 of an attribute holds its values; addToAttribute writes the same list and
// showValuesOfAttribute reads it.
void AttributeValuesPage::removeFromAttribute()
{
    removeSelectedListEntry(*this, 10, u"Attribute's Attribute Values", CfgStore::kAttributes,
                            config().editorAttributeId(), 0);
}

// Adds the selected value to item list 0 of the attribute being configured. The checks run from
// attribute to value to list selection to duplicate, and each one ends the method before the store
// is touched.
void AttributeValuesPage::addToAttribute()
{
    const int32_t attributeId = config().editorAttributeId();
    if (!checkAttributeEditable(*this, attributeId, false))
        return;
    if (config().editorValueId() < 0) {
        showPageMessage(*this, kSelectValueText, kSelectValueCaption, kErrorStyle, u"Selection needed.");
        return;
    }
    const int32_t position = getSelectedListIndex(*this, 23, CfgStore::kAttributeValues, true, u"Attribute Values");
    if (position < 0)
        return;
    const int32_t id = store().getItemId(CfgStore::kAttributeValues, CfgStore::kByPosition, position);
    if (id < 0)
        return;
    // The comparison is by id, so a value can't be entered twice for one attribute through this
    // page.
    if (store().itemListContains(CfgStore::kAttributes, CfgStore::kById, attributeId, 0, id)) {
        showPageMessage(*this, u"That attribute value has already been added.",
                        u"Vantrel: Attribute Value Already In Value List", kErrorStyle,
                        u"Attribute value already added.");
        return;
    }
    // The list is filled again from the store rather than extended by a line, so it shows the
    // entries in the order the store keeps them.
    if (store().addItemListValue(CfgStore::kAttributes, CfgStore::kById, attributeId, 0, id,
                                 editorIdCompare(CfgStore::kAttributeValues)))
        fillListFromItemList(*this, 10, CfgStore::kAttributes, CfgStore::kById, attributeId, 0,
                             CfgStore::kAttributeValues);
}

void AttributeValuesPage::newValue()
{
    if (!checkTableLimit(&window(), store().itemCount[CfgStore::kAttributeValues], kTableEntryLimit))
        return;
    // The text is cut to the same limit that the edit control has as its maxLength, so the record
    // can't receive a longer name by any route.
    const std::u16string name = control<Edit>(18).text().substr(0, kNewNameLimit);
    if (!checkEntryText(*this, name))
        return;
    NewItemRecord record;
    record.setName(name);
    // The 6 is the number caseClicked also stores for an unticked case box.
    record.set(1, 0, 1, 6, -1, -1);
    record.props[4] = 0;
    const int32_t id = store().addItem(CfgStore::kAttributeValues, record);
    if (id < 0)
        return;
    fillItemListBox(*this, 23, CfgStore::kAttributeValues);
    // The position is looked up after the insertion because the store decides where the new entry
    // goes; only the id identifies it reliably.
    showAttributeValue(*this, config().editorValueId(),
                       store().positionOf(CfgStore::kAttributeValues, CfgStore::kById, id));
    control<Edit>(18).selectAll();
}

void AttributeValuesPage::deleteValue()
{
    const int32_t position = getSelectedListIndex(*this, 23, CfgStore::kAttributeValues, false, u"Attribute Values");
    if (position < 0)
        return;
    const std::u16string quoted =
        u"\"" + itemLabel(*this, CfgStore::kAttributeValues, CfgStore::kByPosition, position) + u"\"";
    const std::u16string text = u"Are you sure you want to delete the attribute value " + quoted +
                                u"?\n\nAll references to this attribute value will no longer exist if deleted.";
    const std::u16string heading = u"Delete attribute value " + quoted + u"?";
    // Any answer other than Yes leaves store and lists untouched.
    if (showPageMessage(*this, text.c_str(), u"Vantrel: Delete Attribute Value?", kQuestionStyle, heading.c_str()) !=
        IDYES)
        return;
    // The id has to be read before the deletion, since afterwards the same position belongs to
    // another value or to none.
    const int32_t id = store().getItemId(CfgStore::kAttributeValues, CfgStore::kByPosition, position);
    if (!store().deleteTag(CfgStore::kAttributeValues, CfgStore::kByPosition, position))
        return;
    // A deleted value must not remain the one being configured, or later clicks would address an
    // id that no longer exists.
    if (id == config().editorValueId())
        clearValue();
    eraseItemLine(control<ListBox>(23), position);
    const int32_t attributeId = config().editorAttributeId();
    // The deleted value may have been in the list of the current attribute, so that list is read
    // again. A group is left out, as its list is kept empty.
    if (attributeId >= 0 &&
        store().getItemType(CfgStore::kAttributes, CfgStore::kById, attributeId) != CfgStore::kGroupType)
        fillListFromItemList(*this, 10, CfgStore::kAttributes, CfgStore::kById, attributeId, 0,
                             CfgStore::kAttributeValues);
}

// Setting the id to -1 is what makes the other handlers ask for a selection again; the category
// box and the options are emptied to match.
void AttributeValuesPage::clearValue()
{
    config().editorValueId() = -1;
    control<ComboBox>(55).setItemIndex(-1);
    clearValueOptions(*this);
}

void AttributeValuesPage::categoryChosen()
{
    const int32_t valueId = config().editorValueId();
    ComboBox &combo = control<ComboBox>(55);
    // The choice has nothing to apply to, so the combo box is put back to empty instead of showing
    // a category that was not stored.
    if (valueId < 0) {
        showPageMessage(*this, kSelectValueText, kSelectValueCaption, kErrorStyle, u"Selection needed.");
        combo.setItemIndex(-1);
        return;
    }
    if (combo.itemIndex() >= 0)
        store().setItemCategory(CfgStore::kAttributeValues, CfgStore::kById, valueId,
                                store().getItemId(CfgStore::kCategories, CfgStore::kByPosition, combo.itemIndex()));
}

void AttributeValuesPage::caseClicked()
{
    const int32_t valueId = config().editorValueId();
    CheckBox &box = control<CheckBox>(110);
    if (!checkValueEditable(*this, valueId, false)) {
        box.setChecked(false);
        return;
    }
    // Property 1 of a value holds the case setting as 5 for ticked and 6 for unticked, not as 1
    // and 0.
    store().setTagInt(CfgStore::kAttributeValues, CfgStore::kById, valueId, 1, box.checked() ? 5 : 6);
}

} // namespace vtl
