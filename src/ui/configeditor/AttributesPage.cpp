/*
 * Shows the attribute table beside the attributes of one tag and lets the user edit both, together
 * with the options and the two messages of one attribute. The attribute and the tag being
 * configured are kept as ids in the shared configuration, and the last list and combo positions
 * are kept there too. Options, categories and list changes go to the store at once, but the
 * message texts stay in their memos until storeEdits runs. So storeEdits has to run before another
 * attribute is shown, while the configuration still names the one the texts belong to.
 */
#include "ui/configeditor/AttributesPage.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "platform/forms/Notifier.h"
#include "ui/configeditor/ConfigAnalyses.h"
#include "ui/configeditor/ConfigEditorForm.h"
#include "ui/configeditor/EditorPageRoutines.h"
#include "ui/configeditor/PageTemplate.h"

namespace vtl {

namespace {

// The hidden combo box 108 of the template is never filled and does nothing: it is left out.
constexpr PageControlRow kAttributesTemplate[] = {
    {ControlKind::GroupBox, u"AttributeControlsGroup", 31, u"Attribute Controls", 2, 0, 252, 231},
    {ControlKind::Label, u"AttributesLabel", -1, u"Attributes:", 7, 11, 54, 10},
    {ControlKind::ListBox, u"AttributeList", 23, u"", 8, 22, 109, 140},
    {ControlKind::Button, u"AddToTagBtn", 26, u"->", 120, 76, 15, 14},
    {ControlKind::Button, u"RemoveFromTagBtn", 25, u"<-", 120, 96, 15, 14},
    {ControlKind::Label, u"TagAttributesLabel", -1, u"Tag attributes:", 136, 11, 110, 10},
    {ControlKind::ListBox, u"TagAttributeList", 24, u"", 137, 22, 110, 140},
    {ControlKind::Edit, u"NewAttributeEdit", 27, u"", 9, 167, 120, 13},
    {ControlKind::Button, u"NewAttributeBtn", 28, u"New A&ttribute", 12, 183, 52, 14},
    {ControlKind::Button, u"DeleteAttributeBtn", 29, u"Delete Attri&bute", 68, 183, 59, 14},
    {ControlKind::Label, u"AttributeCategoryLabel", -1, u"Attribute category:", 9, 202, 96, 10},
    {ControlKind::ComboBox, u"AttributeCategoryCombo", 30, u"", 9, 213, 120, 125},
    {ControlKind::Label, u"AttributesForLabel", 105, u"Attributes for:", 138, 164, 44, 9},
    {ControlKind::Label, u"AttributesTagLabel", 107, u"Select tag name to configure", 138, 174, 108, 9},
    {ControlKind::Button, u"EditValuesBtn", 32, u"Ed&it Attribute Values", 169, 195, 78, 14},
    {ControlKind::Button, u"AnalyzeAttributesBtn", 106, u"Analyze", 170, 212, 77, 14},
    {ControlKind::GroupBox, u"AttributesTagGroup", 103, u"Tag Name Being Configured", 258, 0, 124, 32},
    {ControlKind::ComboBox, u"AttributesTagCombo", 102, u"", 266, 12, 110, 214},
    {ControlKind::GroupBox, u"AttributeOptionsGroup", 101, u"Other Options", 258, 34, 124, 56},
    {ControlKind::CheckBox, u"RequiredAttributeCheck", 33, u"Re&quired attribute", 264, 43, 76, 10},
    {ControlKind::CheckBox, u"WarnIfMissingCheck", 104, u"&Warn if missing", 264, 54, 76, 10},
    {ControlKind::CheckBox, u"AttributeMessageWhenUsedCheck", 113, u"&Display message when used", 264, 65, 106, 10},
    {ControlKind::CheckBox, u"MessageWhenInvalidCheck", 112, u"Dis&p. msg when doesn't validate", 264, 76, 114, 10},
    {ControlKind::GroupBox, u"AttributeMessageGroup", 111, u"M&essage When Used", 258, 92, 124, 68},
    {ControlKind::Memo, u"AttributeMessageMemo", 110, u"", 264, 104, 112, 50},
    {ControlKind::GroupBox, u"InvalidMessageGroup", 114, u"Message When Doesn't Validate", 258, 163, 124, 68},
    {ControlKind::Memo, u"InvalidMessageMemo", 109, u"", 264, 175, 112, 50},
};

// Applies to each of the two message memos separately, not to their sum.
constexpr int32_t kMessageLimit = 2047;

// The check boxes and the attribute property each one sets.
constexpr struct {
    // Box is the control id and property the number that optionClicked passes on to the store;
    // ticking box 113, for instance, sets property 2 to 1.
    int32_t box;
    int property;
} kOptionBoxes[] = {{33, 0}, {104, 1}, {113, 2}, {112, 3}};

} // namespace

// The controls must exist before they are filled or connected, and the current attribute and tag
// are shown last, when the lists they refer to are complete.
AttributesPage::AttributesPage(ConfigEditorForm &frame) : ConfigEditorPage(frame, u"DBATTRIBUTES")
{
    buildPageControls(*this, kAttributesTemplate);
    control<Memo>(110).maxLength = kMessageLimit;
    control<Memo>(109).maxLength = kMessageLimit;
    Edit &name = control<Edit>(27);
    name.maxLength = kNewNameLimit;
    fillItemListBox(*this, 23, CfgStore::kAttributes);
    fillItemComboBox(*this, 102, CfgStore::kTagNames, 0);
    fillItemComboBox(*this, 30, CfgStore::kCategories, 0);

    ListBox &attributes = control<ListBox>(23);
    onCommand(attributes.onClick, [this] {
        // The position is remembered because deleteAttribute uses it to find the line to erase.
        config().editorAttributeIndex() = control<ListBox>(23).itemIndex();
        // The texts of the attribute shown so far are stored first.
        storeEdits();
        showAttribute(*this, config().editorAttributeId(), control<ListBox>(23).itemIndex());
    });
    onCommand(attributes.onDoubleClick, [this] { addToTag(); });
    onCommand(control<ListBox>(24).onDoubleClick, [this] { removeFromTag(); });
    onCommand(control<Button>(25).onClick, [this] { removeFromTag(); });
    onCommand(control<Button>(26).onClick, [this] { addToTag(); });
    useNewItemButton(*this, name, control<Button>(28), u"Name of a new attribute");
    onCommand(control<Button>(28).onClick, [this] { newAttribute(); });
    onCommand(control<Button>(29).onClick, [this] { deleteAttribute(); });
    onCommand(control<ComboBox>(30).onSelect, [this] { categoryChosen(); });
    // The member is written as this->frame() because the constructor's parameter has the same name
    // and hides it.
    onCommand(control<Button>(32).onClick, [this] {
        // The Attribute Values page takes over with the same attribute; this page's texts are
        // stored as it goes.
        this->frame().showTabLater(4);
    });
    // The row is copied into the handler, so each box carries its own id and property number.
    for (const auto &row : kOptionBoxes)
        onCommand(control<CheckBox>(row.box).onClick, [this, row] { optionClicked(row.box, row.property); });
    // The tag is remembered by its position here, while the id handed on beside it is the one that
    // addToTag and removeFromTag work with.
    onCommand(control<ComboBox>(102).onSelect, [this] {
        config().editorTagIndex() = control<ComboBox>(102).itemIndex();
        showTagAttributes(*this, config().editorTagId(), control<ComboBox>(102).itemIndex());
    });
    onCommand(control<Button>(106).onClick,
              [this] { analyzeAttributes(&window(), store(), config().editorAttributeId()); });

    // Both calls pass -1 as position, since at this point no line has been clicked and only the
    // ids kept in the configuration say what to show.
    Updating showing(*this);
    showAttribute(*this, config().editorAttributeId(), -1);
    showTagAttributes(*this, config().editorTagId(), -1);
}

// Compares each memo with the stored text and writes only those that differ, so leaving an
// attribute without typing causes no write. Without an attribute being configured the texts belong
// to nothing and are not stored.
void AttributesPage::storeEdits()
{
    const int32_t id = config().editorAttributeId();
    if (id < 0)
        return;
    CfgStore &cfg = store();
    // The order matters: the index in this array is the number of the string in the store, 0 for
    // the message when used and 1 for the message when the attribute doesn't validate.
    const Memo *texts[] = {&control<Memo>(110), &control<Memo>(109)};
    for (int slot = 0; slot < 2; ++slot) {
        // A missing string comes back as null and is compared as an empty text.
        const char16_t *stored = cfg.getTagString(CfgStore::kAttributes, CfgStore::kById, id, slot);
        if (memoEdited(*texts[slot], stored ? stored : u""))
            cfg.SetTagStringStore(CfgStore::kAttributes, CfgStore::kById, id, slot, texts[slot]->text().c_str());
    }
}

// Item list 2 of a tag holds its attributes; addToTag and the refills of list box 24 use the same
// number.
void AttributesPage::removeFromTag()
{
    removeSelectedListEntry(*this, 24, u"Tag Attributes", CfgStore::kTagNames, config().editorTagId(), 2);
}

// Adds the selected attribute to item list 2 of the tag being configured. The tag is checked
// before the selection, and a duplicate is refused by id before the store is changed.
void AttributesPage::addToTag()
{
    const int32_t tagId = config().editorTagId();
    if (!checkTagConfigurable(*this, tagId, false, true))
        return;
    const int32_t position = getSelectedListIndex(*this, 23, CfgStore::kAttributes, true, u"Attributes");
    // Stored before the test below, so a missing selection is recorded as a negative position as
    // well.
    config().editorAttributeIndex() = position;
    if (position < 0)
        return;
    CfgStore &cfg = store();
    const int32_t id = cfg.getItemId(CfgStore::kAttributes, CfgStore::kByPosition, position);
    if (id < 0)
        return;
    if (cfg.itemListContains(CfgStore::kTagNames, CfgStore::kById, tagId, 2, id)) {
        showPageMessage(*this, u"That attribute has already been added.",
                        u"Vantrel: Attribute Already In Tag Attributes List", kErrorStyle, u"Attribute already added.");
        return;
    }
    // List box 24 is rebuilt only if the store took the entry, and then in the store's own order.
    if (cfg.addItemListValue(CfgStore::kTagNames, CfgStore::kById, tagId, 2, id,
                             editorIdCompare(CfgStore::kAttributes)))
        fillListFromItemList(*this, 24, CfgStore::kTagNames, CfgStore::kById, tagId, 2, CfgStore::kAttributes);
}

// Checks the table limit and the name, adds the record and then makes the new attribute the one
// shown. Unlike the values page it inserts a single line instead of filling the whole list again.
void AttributesPage::newAttribute()
{
    CfgStore &cfg = store();
    if (!checkTableLimit(&window(), cfg.itemCount[CfgStore::kAttributes], kTableEntryLimit))
        return;
    const std::u16string name = control<Edit>(27).text().substr(0, kNewNameLimit);
    if (!checkEntryText(*this, name))
        return;
    NewItemRecord record;
    record.setName(name);
    // The 4 and the zeros are the numbers optionClicked also stores for unticked boxes: 4 for the
    // required setting, 0 for the other three.
    record.set(1, 0, 4, 0, 0, 0);
    record.props[4] = 0;
    const int32_t id = cfg.addItem(CfgStore::kAttributes, record);
    if (id < 0)
        return;
    // The line must go in at the table position of the new entry, because every handler treats the
    // line number of list 23 as a position in the attribute table.
    const int32_t position = cfg.positionOf(CfgStore::kAttributes, CfgStore::kById, id);
    insertItemLine(control<ListBox>(23), position, itemLabel(*this, CfgStore::kAttributes, CfgStore::kById, id));
    showAttribute(*this, config().editorAttributeId(), position);
    control<Edit>(27).selectAll();
}

// The shared routine returns the id of the deleted attribute, and a negative result ends the
// method with the page unchanged.
void AttributesPage::deleteAttribute()
{
    const int32_t id = deleteSelectedAttribute(*this, 23);
    if (id < 0)
        return;
    // If the deleted attribute was being configured, its settings and messages are cleared from
    // the page, so that storeEdits has no texts of a vanished attribute to write.
    if (id == config().editorAttributeId())
        clearAttributePage(*this, config().editorAttributeId());
    eraseItemLine(control<ListBox>(23), config().editorAttributeIndex());
    const int32_t tagId = config().editorTagId();
    // The tag shown may have contained the attribute, so its list is read again from the store.
    if (tagId >= 0)
        fillListFromItemList(*this, 24, CfgStore::kTagNames, CfgStore::kById, tagId, 2, CfgStore::kAttributes);
}

void AttributesPage::categoryChosen()
{
    const int32_t id = config().editorAttributeId();
    ComboBox &combo = control<ComboBox>(30);
    if (!checkAttributeEditable(*this, id, false)) {
        // A refused choice is undone by showing the stored category again, or nothing when there
        // is no attribute being configured.
        combo.setItemIndex(id < 0 ? -1 : getItemCategoryPosition(store(), CfgStore::kAttributes, CfgStore::kById, id));
        return;
    }
    if (combo.itemIndex() >= 0)
        store().setItemCategory(CfgStore::kAttributes, CfgStore::kById, id,
                                store().getItemId(CfgStore::kCategories, CfgStore::kByPosition, combo.itemIndex()));
}

void AttributesPage::optionClicked(int32_t boxId, int property)
{
    CheckBox &box = control<CheckBox>(boxId);
    const int32_t id = config().editorAttributeId();
    if (!checkAttributeEditable(*this, id, false)) {
        box.setChecked(false);
        return;
    }
    // The required setting is coded differently from the rest: box 33 gives 3 when ticked and 4
    // when not, while box 104 gives 1 or 0 for property 1.
    const int32_t value = property == 0 ? (box.checked() ? 3 : 4) : (box.checked() ? 1 : 0);
    store().setTagInt(CfgStore::kAttributes, CfgStore::kById, id, property, value);
}

} // namespace vtl
