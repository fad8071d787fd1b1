/*
 * Implements two tabs, one that creates, deletes and activates categories and one that edits
 * character entities and the category of each. Both keep the lines of list box 23 in step with the
 * table in the store, so a line number serves directly as a table position. The active categories
 * are a second, separate sequence: the flag numbers of the store, which are category ids. The
 * entities tab remembers no id in the configuration; the selected line is its only notion of a
 * current entity.
 */
#include "ui/configeditor/CategoriesPage.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "platform/forms/Notifier.h"
#include "ui/configeditor/ConfigAnalyses.h"
#include "ui/configeditor/EditorPageRoutines.h"
#include "ui/configeditor/PageTemplate.h"

#include <span>

namespace vtl {

namespace {

#include "ui/configeditor/generated/HtmlEntitySets.inc"

// Ids are looked up within one page, so this table and the next can use the same numbers: 101 is
// the clean-up button here and the category combo box on the entities page.
constexpr PageControlRow kCategoriesTemplate[] = {
    {ControlKind::GroupBox, u"CategoryControlsGroup", 31, u"Category Controls", 2, 0, 272, 231},
    {ControlKind::Label, u"CategoriesLabel", -1, u"Categories:", 7, 11, 54, 10},
    {ControlKind::ListBox, u"CategoryList", 23, u"", 8, 22, 118, 170},
    {ControlKind::Button, u"ActivateCategoryBtn", 26, u"->", 130, 88, 15, 14},
    {ControlKind::Button, u"DeactivateCategoryBtn", 25, u"<-", 130, 108, 15, 14},
    {ControlKind::Label, u"ActiveCategoriesLabel", -1, u"Active categories:", 150, 11, 61, 10},
    {ControlKind::ListBox, u"ActiveCategoryList", 10, u"", 150, 22, 118, 170},
    {ControlKind::Edit, u"NewCategoryEdit", 18, u"", 8, 194, 118, 13},
    {ControlKind::Button, u"NewCategoryBtn", 19, u"Ne&w Category", 9, 212, 52, 14},
    {ControlKind::Button, u"DeleteCategoryBtn", 20, u"De&lete Category", 68, 212, 57, 14},
    {ControlKind::Button, u"CleanConfigurationBtn", 101, u"Clean Configuration", 150, 211, 118, 14},
};

// List boxes 103, 104 and 106 are filled from constant name tables and not from the store; only
// list 23 shows the entities of the configuration.
constexpr PageControlRow kEntitiesTemplate[] = {
    {ControlKind::GroupBox, u"EntityControlsGroup", 31, u"Character Entity Controls", 2, 0, 116, 231},
    {ControlKind::Label, u"EntitiesLabel", -1, u"Character entities:", 7, 11, 66, 10},
    {ControlKind::ListBox, u"EntityList", 23, u"", 8, 22, 102, 142},
    {ControlKind::Edit, u"NewEntityEdit", 18, u"", 8, 168, 102, 13},
    {ControlKind::Button, u"NewEntityBtn", 19, u"Ne&w Entity", 9, 185, 47, 14},
    {ControlKind::Button, u"DeleteEntityBtn", 20, u"De&lete Entity", 58, 185, 52, 14},
    {ControlKind::Label, u"EntityCategoryLabel", -1, u"Entity category:", 9, 203, 54, 10},
    {ControlKind::ComboBox, u"EntityCategoryCombo", 101, u"", 9, 213, 102, 126},
    {ControlKind::GroupBox, u"Html20EntitiesGroup", 102, u"HTML 2.0 Entities", 126, 0, 81, 231},
    {ControlKind::ListBox, u"Html20EntityList", 103, u"", 130, 8, 73, 220},
    {ControlKind::GroupBox, u"SymbolEntitiesGroup", 105, u"Math, Greek, Symbols", 214, 0, 81, 231},
    {ControlKind::ListBox, u"SymbolEntityList", 104, u"", 218, 8, 73, 220},
    {ControlKind::GroupBox, u"SpecialEntitiesGroup", 107, u"Special Entities", 301, 0, 81, 231},
    {ControlKind::ListBox, u"SpecialEntityList", 106, u"", 305, 8, 73, 220},
};

// Quotes a label as the deletion questions show it.
std::u16string quoted(const std::u16string &label)
{
    return u"\"" + label + u"\"";
}

} // namespace

// Controls are built before the lists are filled and the events connected. The arrow buttons and
// the double clicks on the two lists lead to the same two methods, activate and deactivate.
CategoriesPage::CategoriesPage(ConfigEditorForm &frame) : ConfigEditorPage(frame, u"DIALOGBOX4")
{
    buildPageControls(*this, kCategoriesTemplate);
    control<Edit>(18).maxLength = kNewNameLimit;
    fillItemListBox(*this, 23, CfgStore::kCategories);
    fillActiveList();

    onCommand(control<ListBox>(10).onDoubleClick, [this] { deactivate(); });
    onCommand(control<Button>(25).onClick, [this] { deactivate(); });
    useNewItemButton(*this, control<Edit>(18), control<Button>(19), u"Name of a new category");
    onCommand(control<Button>(19).onClick, [this] { newCategory(); });
    onCommand(control<Button>(20).onClick, [this] { deleteCategory(); });
    // The name of the clicked category is copied into the edit control, where it can serve as the
    // start of a new name; the category itself is not renamed by editing it.
    onCommand(control<ListBox>(23).onClick, [this] {
        control<Edit>(18).setText(
            store().name(CfgStore::kCategories, CfgStore::kByPosition, control<ListBox>(23).itemIndex()).view());
    });
    onCommand(control<ListBox>(23).onDoubleClick, [this] { activate(); });
    onCommand(control<Button>(26).onClick, [this] { activate(); });
    // The lists keep showing the state from before the clean-up until the tab is shown again.
    onCommand(control<Button>(101).onClick, [this] { store().cleanConfiguration(&window()); });
}

// Writes one line for each flag number, in the same order, so line n of the list belongs to entry
// n of the flags. deactivate relies on this to get from the selected line to a flag.
void CategoriesPage::fillActiveList()
{
    ListBox &list = control<ListBox>(10);
    list.clear();
    const IntStoreW &active = store().flagNumbers;
    for (uint32_t i = 0; i < active.count(); ++i)
        list.items.push_back(itemLabel(*this, CfgStore::kCategories, CfgStore::kById, active.items()[i]));
}

// Translates the selected line into a flag number, clears that flag and removes the line. Only
// that line is erased, and the list is not read again from the store.
void CategoriesPage::deactivate()
{
    const int32_t position = getSelectedListIndex(*this, 10, CfgStore::kCategories, true, u"Active Categories");
    if (position < 0)
        return;
    // The line goes even when its flag was not set.
    const IntStoreW &active = store().flagNumbers;
    const int32_t flag = static_cast<uint32_t>(position) < active.count() ? active.items()[position] : -1;
    store().clearFlag(flag, nullptr);
    eraseItemLine(control<ListBox>(10), position);
}

// Sets the id of the selected category as a flag. An already active category is reported and left
// alone, so it doesn't get a second line in the active list.
void CategoriesPage::activate()
{
    const int32_t position = getSelectedListIndex(*this, 23, CfgStore::kCategories, false, u"Categories");
    if (position < 0)
        return;
    const int32_t id = store().getItemId(CfgStore::kCategories, CfgStore::kByPosition, position);
    if (id < 0)
        return;
    if (store().isFlagSet(id)) {
        const std::u16string text = u"The category " + itemLabel(*this, CfgStore::kCategories, CfgStore::kById, id) +
                                    u" is already in the Active Categories Listbox.";
        showPageMessage(*this, text.c_str(), u"Vantrel: Category is Already Active", kErrorStyle,
                        u"Category is already active.");
        return;
    }
    // The whole active list is rebuilt, since a line just appended could stand at a different
    // index than its flag.
    if (store().setFlag(id, editorIdCompare(CfgStore::kCategories)))
        fillActiveList();
}

void CategoriesPage::newCategory()
{
    if (!checkTableLimit(&window(), store().itemCount[CfgStore::kCategories], kTableEntryLimit))
        return;
    const std::u16string name = control<Edit>(18).text().substr(0, kNewNameLimit);
    // A category name is only required not to be empty; the entry check used for new entities is
    // not applied here.
    if (name.empty()) {
        showPageMessage(*this, u"Please specify a string.", u"Vantrel: Specify A String", kErrorStyle, u"");
        return;
    }
    NewItemRecord record;
    record.setName(name);
    record.set(-1, 0, -1, -1, -1, -1);
    record.props[4] = 0;
    if (store().addItem(CfgStore::kCategories, record) < 0)
        return;
    // The list is filled again because the store decides the position of the new category, and the
    // lines must keep matching the table.
    fillItemListBox(*this, 23, CfgStore::kCategories);
    control<Edit>(18).selectAll();
}

// Asks first, with the label in the question, and goes on only after Yes. The store is changed
// before the lists, so a failed deletion leaves the page as it was.
void CategoriesPage::deleteCategory()
{
    const int32_t position = getSelectedListIndex(*this, 23, CfgStore::kCategories, false, u"Categories");
    if (position < 0)
        return;
    const std::u16string label = quoted(itemLabel(*this, CfgStore::kCategories, CfgStore::kByPosition, position));
    const std::u16string text = u"Are you sure you want to delete the category " + label +
                                u"?\n\nAll references to this category will no longer exist if deleted.";
    const std::u16string heading = u"Delete the category " + label + u"?";
    if (showPageMessage(*this, text.c_str(), u"Vantrel: Delete Category?", kQuestionStyle, heading.c_str()) != IDYES)
        return;
    if (!store().deleteTag(CfgStore::kCategories, CfgStore::kByPosition, position))
        return;
    eraseItemLine(control<ListBox>(23), position);
    // The deleted category may have been active as well, so the active list is read again from the
    // flags.
    fillActiveList();
}

// Fills the entity list and the category box from the store and the three reference lists from
// constant tables, then connects the handlers. No entity is selected by this code at the start.
EntitiesPage::EntitiesPage(ConfigEditorForm &frame) : ConfigEditorPage(frame, u"DIALOGBOX5")
{
    buildPageControls(*this, kEntitiesTemplate);
    control<Edit>(18).maxLength = kNewNameLimit;
    fillItemListBox(*this, 23, CfgStore::kEntities);
    fillItemComboBox(*this, 101, CfgStore::kCategories, 0);
    // Pairs each reference list box with its names. The array may be local because the loop copies
    // the names into the list boxes.
    const std::pair<int32_t, std::span<const char16_t *const>> references[] = {
        {103, kLatin1EntityNames}, {104, kSymbolEntityNames}, {106, kSpecialEntityNames}};
    for (const auto &[id, names] : references) {
        ListBox &list = control<ListBox>(id);
        list.items.assign(names.begin(), names.end());
        // Shown for reference only: nothing in them can be selected.
        list.enabled = false;
    }

    useNewItemButton(*this, control<Edit>(18), control<Button>(19), u"Name of a new character entity");
    onCommand(control<Button>(19).onClick, [this] { newEntity(); });
    onCommand(control<Button>(20).onClick, [this] { deleteEntity(); });
    // A click does two things: it copies the entity's name into the edit control and shows its
    // category in the combo box.
    onCommand(control<ListBox>(23).onClick, [this] {
        control<Edit>(18).setText(
            store().name(CfgStore::kEntities, CfgStore::kByPosition, control<ListBox>(23).itemIndex()).view());
        showCategory();
    });
    onCommand(control<ComboBox>(101).onSelect, [this] { categoryChosen(); });
}

// Brings the combo box in line with the selected entity, or empties it when no line is selected.
// It reads the selection from the list itself, so the line must be selected before the call.
void EntitiesPage::showCategory()
{
    const int32_t position = control<ListBox>(23).itemIndex();
    control<ComboBox>(101).setItemIndex(
        position < 0 ? -1 : getItemCategoryPosition(store(), CfgStore::kEntities, CfgStore::kByPosition, position));
}

// Stores the chosen category for the selected entity. Without a selection the id is -1, and it
// goes through the same check as a real one.
void EntitiesPage::categoryChosen()
{
    const int32_t position = control<ListBox>(23).itemIndex();
    const int32_t id = position < 0 ? -1 : store().getItemId(CfgStore::kEntities, CfgStore::kByPosition, position);
    if (!checkEntityEditable(*this, id, false)) {
        // A refused choice is replaced by the category the store holds, so the box doesn't show
        // something that was never saved.
        showCategory();
        return;
    }
    const int32_t category = control<ComboBox>(101).itemIndex();
    if (category >= 0)
        store().setItemCategory(CfgStore::kEntities, CfgStore::kById, id,
                                store().getItemId(CfgStore::kCategories, CfgStore::kByPosition, category));
}

// Checks the limit and the name, adds the entity, rebuilds the list and selects the new line, so
// that a category can be chosen for it at once.
void EntitiesPage::newEntity()
{
    if (!checkTableLimit(&window(), store().itemCount[CfgStore::kEntities], kTableEntryLimit))
        return;
    const std::u16string name = control<Edit>(18).text().substr(0, kNewNameLimit);
    if (!checkEntryText(*this, name))
        return;
    NewItemRecord record;
    record.setName(name);
    record.set(1, 0, -1, -1, -1, -1);
    record.props[4] = 0;
    const int32_t id = store().addItem(CfgStore::kEntities, record);
    if (id < 0)
        return;
    fillItemListBox(*this, 23, CfgStore::kEntities);
    // The refill comes first and the selection second, as the position is only valid for the new
    // list; showCategory then works from that selection.
    control<ListBox>(23).setItemIndex(store().positionOf(CfgStore::kEntities, CfgStore::kById, id));
    showCategory();
    // With the text selected, typing the next name replaces this one.
    control<Edit>(18).selectAll();
}

// Deletes the selected entity after a question. The label is fetched beforehand, while the
// position still refers to that entity.
void EntitiesPage::deleteEntity()
{
    const int32_t position = getSelectedListIndex(*this, 23, CfgStore::kEntities, false, u"Character Entities");
    if (position < 0)
        return;
    const std::u16string label = quoted(itemLabel(*this, CfgStore::kEntities, CfgStore::kByPosition, position));
    const std::u16string text = u"Are you sure you want to delete the character entity " + label + u"?";
    const std::u16string heading = u"Delete character entity " + label + u"?";
    if (showPageMessage(*this, text.c_str(), u"Vantrel: Delete Character Entity?", kQuestionStyle, heading.c_str()) !=
        IDYES)
        return;
    if (!store().deleteTag(CfgStore::kEntities, CfgStore::kByPosition, position))
        return;
    // Erasing the line at the deleted position keeps the later lines matched with the table, whose
    // entries move up by one too.
    eraseItemLine(control<ListBox>(23), position);
    // The combo box still showed the category of the deleted entity, so it is emptied.
    control<ComboBox>(101).setItemIndex(-1);
}

} // namespace vtl
