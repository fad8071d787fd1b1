/*
 * Moves data between the live store and the controls of the editor's pages, which are found by
 * their template ids. The loaders turn a list position into an item ID, keep that ID in a field
 * owned by the caller and fill the controls from it; with no item they reset the field and clear
 * what they show. The checks tell the user why an edit is refused and return a result the caller
 * must heed. Positions shift when items are added or deleted while IDs stay with their item, so
 * the ID is what is remembered. Loaders that set check boxes or radio buttons hold an Updating
 * guard, so that this starts no page command.
 */
#include "ui/configeditor/EditorPageRoutines.h"

#include "api/ConfigClass.h"
#include "api/EngineGlobalsClass.h"
#include "config/CfgStore.h"
#include "core/CharClass.h"
#include "core/Exception.h"
#include "core/StrStoreW.h"
#include "platform/forms/Notifier.h"
#include "platform/forms/MessageDialog.h"
#include "ui/configeditor/ConfigEditorPage.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr int kTags = CfgStore::kTagNames;
constexpr int kAttributes = CfgStore::kAttributes;
constexpr int kValues = CfgStore::kAttributeValues;
constexpr int kCategories = CfgStore::kCategories;
constexpr int kById = CfgStore::kById;
constexpr int kByPosition = CfgStore::kByPosition;

// The two refusals of an edit check: no item chosen, and an item that is not ordinary.
struct EditCheck {
    int table;
    const char16_t *noItem, *noItemCaption, *noItemHeading;
    const char16_t *builtIn, *builtInCaption, *builtInHeading;
    // Used for both refusals.
    uint32_t style;
};

constexpr EditCheck kTagCheck{
    kTags,
    u"You must first select a tag name to be configured.",
    u"Vantrel: Select Tag Name To Be Configured",
    u"Select tag name to be configured.",
    u"You cannot do this with a built-in tag name. You must change the tag name being configured to a user "
    u"defined tag name.",
    u"Vantrel: Cannot Perform Operation",
    u"Can't do this.",
    kInformationStyle};
constexpr EditCheck kAttributeCheck{kAttributes,
                                    u"You must first select an attribute (this is not an attribute value).",
                                    u"Vantrel: Select Attribute",
                                    u"Selection needed.",
                                    u"You cannot perform this operation with this special attribute.",
                                    u"Vantrel: Cannot Perform Operation",
                                    u"Can't do this.",
                                    kErrorStyle};
constexpr EditCheck kValueCheck{kValues,
                                u"You must first select an attribute value.",
                                u"Vantrel: Select Attribute Value",
                                u"Selection needed.",
                                u"You cannot perform this operation with a built-in attribute value.",
                                u"Vantrel: Cannot Perform Operation",
                                u"Can't do this.",
                                kErrorStyle};
constexpr EditCheck kEntityCheck{CfgStore::kEntities,
                                 u"You must first select a character entity.",
                                 u"Vantrel: Select Character Entity",
                                 u"Selection needed.",
                                 u"You cannot perform this operation with a built-in character entity.",
                                 u"Vantrel: Cannot Perform Operation",
                                 u"Can't do this",
                                 kErrorStyle};

// The missing item is tested first, so skipTypeCheck waives only the built-in test: id -1 is
// refused either way. Type 0 is the ordinary, editable kind. With complain false the answer is the
// same but no message appears.
bool checkEditable(ConfigEditorPage &page, const EditCheck &check, int32_t id, bool skipTypeCheck, bool complain)
{
    if (id < 0) {
        if (complain)
            showPageMessage(page, check.noItem, check.noItemCaption, check.style, check.noItemHeading);
        return false;
    }
    if (skipTypeCheck || page.store().getItemType(check.table, kById, id) == 0)
        return true;
    if (complain)
        showPageMessage(page, check.builtIn, check.builtInCaption, check.style, check.builtInHeading);
    return false;
}

// Returns a copy, because the buffer behind the label ends with this function.
std::u16string itemLabel(const CfgStore &store, int table, int keyMode, int32_t key)
{
    StrStoreW label;
    store.getItemLabel(label, table, keyMode, key);
    return std::u16string(label.view());
}

// A check box shows a property that counts as on only when it is exactly 1.
void showProperty(ConfigEditorPage &page, int32_t boxId, int32_t value)
{
    page.control<CheckBox>(boxId).setChecked(value == 1);
}

// Radio buttons of stored codes: end tags on Tag Names, quotation on Attribute Values.
struct CodeRadio {
    int32_t code, radioId;
};
constexpr CodeRadio kEndTagRadios[] = {{0, 15}, {1, 16}, {2, 17}};
// The codes have gaps and do not run in step with the button ids (7 is button 108, 8 is 105, 9 is
// 107), so the pairs have to be listed.
constexpr CodeRadio kQuotationRadios[] = {{0, 102}, {1, 103}, {2, 104}, {7, 108}, {8, 105}, {9, 107}};

// Only checks the matching button and clears none, so callers clear the group first. A code that
// is not in the table changes nothing.
template <size_t N>
void showCodeRadio(ConfigEditorPage &page, const CodeRadio (&radios)[N], int32_t code)
{
    for (const CodeRadio &r : radios)
        if (r.code == code)
            page.control<RadioButton>(r.radioId).setChecked(true);
}

// Has no Updating guard of its own; callers must hold one.
void clearEndTagRadios(ConfigEditorPage &page)
{
    for (int32_t id : {17, 16, 15})
        page.control<RadioButton>(id).setChecked(false);
}

// The item list that the range view shows: the valid range (list 0) or the invalid one (list 1).
int rangeListOf(int32_t rangeView)
{
    // The view and list numbers run opposite ways: view 1 is list 0, and view 0 is list 1. Any
    // other view is an error and throws.
    if (rangeView == 1)
        return 0;
    if (rangeView == 0)
        return 1;
    throw Exception(u"NewGetRangeArray(): 2009100100");
}

// The ID a loader is to show: the one at a position, or (position -1) the field's; -1 for none.
int32_t chosenId(const CfgStore &store, int table, int32_t field, int32_t position)
{
    // Only -1 means the field here. Callers handle -2, their code for "no item", before they call.
    if (position == -1)
        return field;
    return store.getItemId(table, kByPosition, position);
}

// A comparison receives just two ids, so the table comes in as a template argument and the store
// through currentCfgStore. Ids sort by their position in the table: positions 3 and 7 give -4, so
// the first id comes first.
template <int Table>
int compareIdsByPosition(int32_t a, int32_t b)
{
    if (!currentCfgStore)
        throw Exception(u"int &IntStoreW::operator[]: bad index");
    const IntStoreW &map = currentCfgStore->idMap[Table];
    return map[a] - map[b];
}

} // namespace

// The page window owns the box. The return value is the user's answer, which
// deleteSelectedAttribute compares with IDYES.
int32_t showPageMessage(ConfigEditorPage &page, const char16_t *text, const char16_t *caption, uint32_t style,
                        const char16_t *heading)
{
    MessageDialogOptions options;
    options.setOwnerWindow(&page.window());
    return ShowMessageDialog(nullptr, text, caption, style, heading, &options);
}

// Returns the selected position, not an ID, or -1 after telling the user why there is none. The
// list must show the table in position order, since the line number is used directly as the table
// position.
int32_t getSelectedListIndex(ConfigEditorPage &page, int32_t listId, int table, bool allowBuiltIn,
                             const char16_t *listName)
{
    const int32_t position = page.control<ListBox>(listId).itemIndex();
    if (position < 0) {
        StrStoreW text(u"You must first select an item from the ");
        text << listName << u" List Box.";
        showPageMessage(page, text.getString(), u"Vantrel: Must Select Item", kErrorStyle, u"Selection needed.");
        return -1;
    }
    if (allowBuiltIn)
        return position;
    const int32_t type = page.store().getItemType(table, kByPosition, position);
    // Ordinary items pass, and so do types from kGroupType up, which lets attribute groups
    // through. checkEditable is stricter and accepts type 0 alone.
    if (type == 0 || type >= CfgStore::kGroupType)
        return position;
    showPageMessage(page, u"You cannot perform this operation with a built-in entry.",
                    u"Vantrel: Cannot Perform Operation", kErrorStyle, u"Can't do this.");
    return -1;
}

// The one check of the four that lets its caller ask silently.
bool checkTagConfigurable(ConfigEditorPage &page, int32_t tagId, bool skipTypeCheck, bool complain)
{
    return checkEditable(page, kTagCheck, tagId, skipTypeCheck, complain);
}

bool checkAttributeEditable(ConfigEditorPage &page, int32_t attributeId, bool skipTypeCheck)
{
    return checkEditable(page, kAttributeCheck, attributeId, skipTypeCheck, true);
}

bool checkValueEditable(ConfigEditorPage &page, int32_t valueId, bool skipTypeCheck)
{
    return checkEditable(page, kValueCheck, valueId, skipTypeCheck, true);
}

bool checkEntityEditable(ConfigEditorPage &page, int32_t entityId, bool skipTypeCheck)
{
    return checkEditable(page, kEntityCheck, entityId, skipTypeCheck, true);
}

// Refuses empty text and text with white space anywhere in it, such as "my tag". At most one
// message is shown, since the empty case returns first.
bool checkEntryText(ConfigEditorPage &page, std::u16string_view text)
{
    if (text.empty()) {
        showPageMessage(page, u"You must specify a string.", u"Vantrel: Specify A String", kErrorStyle, u"");
        return false;
    }
    if (std::any_of(text.begin(), text.end(), [](char16_t c) { return cc::isSpace(c); })) {
        showPageMessage(page, u"You may not use spaces for this entry.", u"Vantrel: Invalid String", kErrorStyle, u"");
        return false;
    }
    return true;
}

// The list's owner and its entries may come from different tables: a tag's attributes are list 2
// of the tag table, labelled from the attribute table. A negative key returns before the list box
// is cleared, so a caller that wants it empty must clear it.
void fillListFromItemList(ConfigEditorPage &page, int32_t listId, int table, int mode, int32_t key, int listNumber,
                          int labelTable)
{
    if (key < 0)
        return;
    CfgStore &store = page.store();
    ListBox &list = page.control<ListBox>(listId);
    const int32_t count = store.getItemListCount(table, mode, key, listNumber);
    list.clear();
    for (int32_t i = 0; i < count; ++i)
        list.items.push_back(itemLabel(store, labelTable, kById,
                                       store.getItemListValue(table, mode, key, listNumber, i)));
}

// With groupsOnly 0 the lines follow the table's positions one for one, and the loaders rely on
// this when they select a line by position. With groups only, line and position no longer agree,
// so showAttributeGroup reads the ID from the label instead.
void fillItemComboBox(ConfigEditorPage &page, int32_t comboId, int table, int groupsOnly)
{
    const CfgStore &store = page.store();
    ComboBox &combo = page.control<ComboBox>(comboId);
    combo.clear();
    // Groups exist only among attributes; any other request leaves the box empty.
    if (groupsOnly != 0 && !(groupsOnly == 1 && table == kAttributes))
        return;
    for (int32_t p = 0; p < store.itemCount[table]; ++p)
        if (groupsOnly == 0 || store.itemAtPosition(table, p)->itemType == CfgStore::kGroupType)
            combo.items.push_back(itemLabel(store, table, kByPosition, p));
}

int32_t getItemCategoryPosition(const CfgStore &store, int table, int mode, int32_t key)
{
    // The category, entity and sixth tables have no categories of their own to show.
    if (key < 0 || table < 0 || table > 4)
        return -1;
    // Both key modes are brought to a position first; an unknown mode has no answer.
    int32_t position;
    if (mode == kById)
        position = store.idMap[table][key];
    else if (mode == kByPosition)
        position = key;
    else
        return -1;
    if (position < 0 || position >= store.itemCount[table] || !store.itemAtPosition(table, position))
        return -1;
    const int32_t category = store.itemAtPosition(table, position)->category;
    // A new item's category 1 may name no category of a configuration made empty: none is shown.
    if (category < 0 || uint32_t(category) >= store.idMap[kCategories].count())
        return -1;
    // The result is a position in the category table, ready to be used as the line of a category
    // combo box. If category 12 stands at position 3, the result is 3.
    return store.idMap[kCategories][category];
}

// Returns the ID of the deleted attribute or group, or -1 when nothing was selected, the entry is
// built in, the user did not answer Yes or the store did not delete it.
int32_t deleteSelectedAttribute(ConfigEditorPage &page, int32_t listId)
{
    const int32_t position = getSelectedListIndex(page, listId, kAttributes, false, u"Attributes");
    // Remembered even when it is -1, so a failed selection also resets the editor's stored
    // position.
    page.config().editorAttributeIndex() = position;
    if (position < 0)
        return -1;
    CfgStore &store = page.store();
    const std::u16string label = itemLabel(store, kAttributes, kByPosition, position);
    const std::u16string text = u"Are you sure you want to delete the attribute or attribute group \"" + label +
                                u"\"?\n\nAll references to this attribute (or attribtue group) will no longer exist "
                                u"if deleted.";
    const std::u16string heading = u"Delete the attribute or attribute group \"" + label + u"\"?";
    // Esc and the close box answer Cancel, which is no consent either.
    if (showPageMessage(page, text.c_str(), u"Vantrel: Delete Attribute?", kQuestionStyle, heading.c_str()) != IDYES)
        return -1;
    // The ID is read before the deletion, because afterwards the same position may belong to
    // another item.
    const int32_t id = store.getItemId(kAttributes, kByPosition, position);
    return store.deleteTag(kAttributes, kById, id) ? id : -1;
}

// Loads one tag name into its page. Position -2 means no tag, -1 means the tag already in
// tagField, and 0 or more is a place in the table. The item's own strings, numbers and category
// are then read by ID.
void NewGetRangeArray(ConfigEditorPage &page, int32_t &tagField, int32_t position, int32_t rangeView)
{
    CfgStore &store = page.store();
    ConfigEditorPage::Updating updating(page);
    const int32_t id = position == -2 ? -1 : chosenId(store, kTags, tagField, position);
    // Looks the ID up again, because the field may hold a tag that is no longer in the table; such
    // a tag clears the page.
    const int32_t shown = id < 0 ? -1 : store.positionOf(kTags, kById, id);
    if (shown < 0) {
        clearTagNamePage(page, tagField);
        return;
    }
    tagField = id;
    Memo &message = page.control<Memo>(111);
    message.readOnly = false;
    const char16_t *text = store.getTagString(kTags, kById, id, 0);
    // A tag without this string gives null, shown as empty text.
    message.setText(text ? text : u"");
    page.control<ComboBox>(37).setItemIndex(shown);
    fillListFromItemList(page, 14, kTags, kById, id, rangeListOf(rangeView), kTags);
    showEndTagKind(page, store.getTagInt(kTags, kById, id, 0));
    page.control<ComboBox>(21).setItemIndex(getItemCategoryPosition(store, kTags, kById, id));
    showProperty(page, 104, store.getTagInt(kTags, kById, id, 1));
    showProperty(page, 112, store.getTagInt(kTags, kById, id, 3));
    showProperty(page, 109, store.getTagInt(kTags, kById, id, 2));
}

// Leaves the page with no tag: the field becomes -1, and the memo is made read-only so that
// nothing can be typed that has no tag to belong to. NewGetRangeArray opens the memo again.
void clearTagNamePage(ConfigEditorPage &page, int32_t &tagField)
{
    ConfigEditorPage::Updating updating(page);
    tagField = -1;
    page.control<ListBox>(14).clear();
    page.control<ComboBox>(21).setItemIndex(-1);
    for (int32_t id : {104, 112, 109})
        page.control<CheckBox>(id).setChecked(false);
    Memo &message = page.control<Memo>(111);
    message.clear();
    message.readOnly = true;
    clearEndTagRadios(page);
}

bool setRangeView(ConfigEditorPage &page, int32_t tagId, int32_t rangeView, int32_t &viewField)
{
    ConfigEditorPage::Updating updating(page);
    RadioButton &valid = page.control<RadioButton>(101), &invalid = page.control<RadioButton>(102);
    // Both buttons are cleared first, so a view other than 0 or 1 leaves neither checked.
    valid.setChecked(false);
    invalid.setChecked(false);
    if (rangeView == 1)
        valid.setChecked(true);
    else if (rangeView == 0)
        invalid.setChecked(true);
    // The view is kept even when no tag is chosen; only the refill of the list needs a tag.
    viewField = rangeView;
    if (tagId >= 0)
        fillListFromItemList(page, 14, kTags, kById, tagId, rangeListOf(rangeView), kTags);
    return true;
}

// The old button is cleared before the code is looked up, so an unknown code cannot leave the
// previous tag's button checked.
void showEndTagKind(ConfigEditorPage &page, int32_t code)
{
    ConfigEditorPage::Updating updating(page);
    clearEndTagRadios(page);
    // A code from a file made elsewhere may have no radio button: none is checked then.
    showCodeRadio(page, kEndTagRadios, code);
}

// Shows the choice first and then asks whether the tag may be changed. On refusal all three
// buttons are cleared, not set back to the tag's stored kind, and the store is left as it was.
void setEndTagKind(ConfigEditorPage &page, int32_t tagId, int32_t code)
{
    showEndTagKind(page, code);
    if (checkTagConfigurable(page, tagId, false, true)) {
        page.store().setTagInt(kTags, kById, tagId, 0, code);
    } else {
        // A guard of its own is needed here, as the one inside showEndTagKind ended with that
        // call.
        ConfigEditorPage::Updating updating(page);
        clearEndTagRadios(page);
    }
}

// Takes the same position codes as NewGetRangeArray. Controls are found by kind as well as by id,
// so 102 can be a combo box here and a radio button in setRangeView.
void showTagAttributes(ConfigEditorPage &page, int32_t &tagField, int32_t position)
{
    CfgStore &store = page.store();
    ConfigEditorPage::Updating updating(page);
    const int32_t id = position == -2 ? -1 : chosenId(store, kTags, tagField, position);
    const int32_t shown = id < 0 ? -1 : store.positionOf(kTags, kById, id);
    if (shown < 0) {
        tagField = -1;
        page.control<ListBox>(24).clear();
        return;
    }
    tagField = id;
    page.control<Label>(107).setText(itemLabel(store, kTags, kById, id));
    page.control<ComboBox>(102).setItemIndex(shown);
    fillListFromItemList(page, 24, kTags, kById, id, 2, kAttributes);
}

// Loads one attribute, with the same position codes as NewGetRangeArray; an ID no longer in the
// table clears the page.
void showAttribute(ConfigEditorPage &page, int32_t &attributeField, int32_t position)
{
    CfgStore &store = page.store();
    ConfigEditorPage::Updating updating(page);
    const int32_t id = position == -2 ? -1 : chosenId(store, kAttributes, attributeField, position);
    const int32_t shown = id < 0 ? -1 : store.positionOf(kAttributes, kById, id);
    if (shown < 0) {
        clearAttributePage(page, attributeField);
        return;
    }
    attributeField = id;
    // Memo 110 shows the attribute's string 0 and memo 109 its string 1. Both are made writable
    // again, since clearAttributePage locks them.
    for (const auto &[memoId, slot] : {std::pair{110, 0}, std::pair{109, 1}}) {
        Memo &memo = page.control<Memo>(memoId);
        memo.readOnly = false;
        const char16_t *text = store.getTagString(kAttributes, kById, id, slot);
        memo.setText(text ? text : u"");
    }
    page.control<ListBox>(23).setItemIndex(shown);
    page.control<Edit>(27).setText(store.name(kAttributes, kById, id).view());
    page.control<ComboBox>(30).setItemIndex(getItemCategoryPosition(store, kAttributes, kById, id));
    // Any other value leaves the box as the previous attribute left it.
    const int32_t required = store.getTagInt(kAttributes, kById, id, 0);
    // Code 3 checks the box and code 4 clears it.
    if (required == 3 || required == 4)
        page.control<CheckBox>(33).setChecked(required == 3);
    showProperty(page, 104, store.getTagInt(kAttributes, kById, id, 1));
    showProperty(page, 113, store.getTagInt(kAttributes, kById, id, 2));
    showProperty(page, 112, store.getTagInt(kAttributes, kById, id, 3));
}

void clearAttributePage(ConfigEditorPage &page, int32_t &attributeField)
{
    ConfigEditorPage::Updating updating(page);
    attributeField = -1;
    page.control<ComboBox>(30).setItemIndex(-1);
    for (int32_t id : {33, 104, 113, 112})
        page.control<CheckBox>(id).setChecked(false);
    // Locked until showAttribute loads an attribute, so no text can be typed without one.
    for (int32_t id : {110, 109}) {
        Memo &memo = page.control<Memo>(id);
        memo.clear();
        memo.readOnly = true;
    }
}

void selectGroupPageAttribute(ConfigEditorPage &page, int32_t &attributeField, int32_t position)
{
    const CfgStore &store = page.store();
    const int32_t id = position == -2 ? -1 : chosenId(store, kAttributes, attributeField, position);
    // Stored even when it is -1, so the caller's field tells that nothing is chosen; the list and
    // the name box then stay as they are.
    attributeField = id;
    if (id < 0)
        return;
    page.control<ListBox>(23).setItemIndex(store.positionOf(kAttributes, kById, id));
    page.control<Edit>(18).setText(store.name(kAttributes, kById, id).view());
}

// The position is a line of the combo box, not of the attribute table, because the box may list
// groups alone. -1 keeps the group in groupField; any other position outside the box means no
// group.
void showAttributeGroup(ConfigEditorPage &page, int32_t &groupField, int32_t comboPosition)
{
    ComboBox &combo = page.control<ComboBox>(114);
    int32_t id = -1;
    if (comboPosition == -1)
        id = groupField;
    else if (comboPosition >= 0 && comboPosition < int32_t(combo.items.size()))
        id = CfgStore::parseItemLabelId(combo.items[size_t(comboPosition)]);
    groupField = id;
    if (id < 0) {
        combo.setItemIndex(-1);
        page.control<ListBox>(10).clear();
        return;
    }
    fillListFromItemList(page, 10, kAttributes, kById, id, 0, kAttributes);
    // The group's line is found by comparing the IDs in the labels, which also works when the ID
    // came from the field.
    for (size_t i = 0; i < combo.items.size(); ++i) {
        if (CfgStore::parseItemLabelId(combo.items[i]) == id) {
            combo.setItemIndex(int32_t(i));
            break;
        }
    }
}

// Here any negative position means no value; there is no code for reusing the field, which is
// always overwritten.
void showAttributeValue(ConfigEditorPage &page, int32_t &valueField, int32_t position)
{
    CfgStore &store = page.store();
    ConfigEditorPage::Updating updating(page);
    const int32_t id = position < 0 ? -1 : store.getItemId(kValues, kByPosition, position);
    valueField = id;
    if (id < 0) {
        page.control<ComboBox>(55).setItemIndex(-1);
        clearValueOptions(page);
        return;
    }
    page.control<ListBox>(23).setItemIndex(position);
    page.control<Edit>(18).setText(store.name(kValues, kById, id).view());
    page.control<ComboBox>(55).setItemIndex(getItemCategoryPosition(store, kValues, kById, id));
    showQuotationKind(page, store.getTagInt(kValues, kById, id, 0));
    // No else branch is needed: showQuotationKind has just cleared this box through
    // clearValueOptions. Setting the box before that call would lose the check.
    if (store.getTagInt(kValues, kById, id, 1) == 5)
        page.control<CheckBox>(110).setChecked(true);
}

void clearValueOptions(ConfigEditorPage &page)
{
    ConfigEditorPage::Updating updating(page);
    for (int32_t id : {102, 103, 104, 108, 107, 105})
        page.control<RadioButton>(id).setChecked(false);
    page.control<CheckBox>(110).setChecked(false);
}

// Clears check box 110 along with the radio buttons, so callers set that box afterwards. Code 8,
// for example, ends with only button 105 checked.
void showQuotationKind(ConfigEditorPage &page, int32_t code)
{
    ConfigEditorPage::Updating updating(page);
    clearValueOptions(page);
    showCodeRadio(page, kQuotationRadios, code);
}

// With a value selected, the result tells whether the store took the code. With none, the user is
// told, the options are cleared and the result is still true, so true alone does not prove that a
// code was stored.
bool setQuotationKind(ConfigEditorPage &page, int32_t valueId, int32_t code)
{
    if (valueId >= 0)
        return page.store().setTagInt(kValues, kById, valueId, 0, code) != 0;
    showPageMessage(page, u"You must first select an attribute value.", u"Vantrel: Select Attribute Value", kErrorStyle,
                    u"Selection needed.");
    clearValueOptions(page);
    return true;
}

// Each table needs its own instance of the comparison, chosen here at run time. Tables past 4 have
// none and give null, which callers must expect.
IntStoreW::Compare editorIdCompare(int table)
{
    switch (table) {
    case 0: return &compareIdsByPosition<0>;
    case 1: return &compareIdsByPosition<1>;
    case 2: return &compareIdsByPosition<2>;
    case 3: return &compareIdsByPosition<3>;
    case 4: return &compareIdsByPosition<4>;
    default: return nullptr;
    }
}

void insertItemLine(std::vector<std::u16string> &items, int32_t &selected, int32_t position, std::u16string label)
{
    const size_t at = position < 0 ? items.size() : std::min(size_t(position), items.size());
    items.insert(items.begin() + std::ptrdiff_t(at), std::move(label));
    if (selected >= int32_t(at))
        ++selected;
}

void eraseItemLine(std::vector<std::u16string> &items, int32_t &selected, int32_t position)
{
    if (position < 0 || size_t(position) >= items.size())
        return;
    items.erase(items.begin() + position);
    if (selected == position)
        selected = -1;
    else if (selected > position)
        --selected;
}

} // namespace vtl
