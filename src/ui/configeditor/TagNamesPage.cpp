/*
 * Builds the tag name page and carries what the user does on it into the configuration store. The
 * constructor makes the controls, wires their handlers by control id, fills the lists and loads
 * the tag being configured. List 13 and combo box 37 hold the tags in table order, so a line index
 * doubles as a table position, and newTag and deleteTag change both together to keep it so. The
 * current tag is shared state in ConfigClass, where its id and its index are reached separately.
 * chooseTag and newTag call storeEdits before they show another tag, or the typed message would be
 * lost.
 */
#include "ui/configeditor/TagNamesPage.h"

#include "api/ConfigClass.h"
#include "config/CfgStore.h"
#include "core/StrStoreW.h"
#include "platform/forms/Notifier.h"
#include "ui/configeditor/ConfigAnalyses.h"
#include "ui/configeditor/ConfigEditorForm.h"
#include "ui/configeditor/EditorPageRoutines.h"

namespace vtl {

namespace {

constexpr int kTags = CfgStore::kTagNames;
constexpr int kById = CfgStore::kById;
constexpr int kByPosition = CfgStore::kByPosition;
// Names typed for new items are read with at most this many characters.
constexpr size_t kNewNameLength = 79;
// The message when used takes at most this many typed characters.
constexpr int32_t kMessageLength = 2047;

// The view points into the local label, so the text is copied into a string before label is
// destroyed.
std::u16string labelAt(const CfgStore &store, int table, int32_t position)
{
    StrStoreW label;
    store.getItemLabel(label, table, kByPosition, position);
    return std::u16string(label.view());
}

} // namespace

// The second argument is the id by which the constructor and the handlers find a control again, so
// an id changed here must be changed there too. The result lets the call initialise built_.
bool TagNamesPage::buildControls()
{
    add<GroupBox>(u"TagNameControlsGroup", 22, u"Tag Name Controls", 2, 0, 252, 231);
    add<Label>(u"TagNamesLabel", -1, u"Tag names:", 7, 11, 54, 10);
    add<ListBox>(u"TagNamesList", 13, u"", 8, 22, 109, 172);
    add<Button>(u"AddToRangeBtn", 35, u"->", 120, 76, 15, 14);
    add<Button>(u"RemoveFromRangeBtn", 36, u"<-", 120, 96, 15, 14);
    add<Label>(u"TagRangeLabel", -1, u"Tag range:", 136, 11, 110, 10);
    add<ListBox>(u"TagRangeList", 14, u"", 137, 22, 110, 172);
    add<Edit>(u"NewTagEdit", 18, u"", 9, 196, 120, 13);
    add<Button>(u"NewTagBtn", 19, u"Ne&w Tag", 13, 212, 52, 14);
    add<Button>(u"DeleteTagBtn", 20, u"De&lete Tag", 70, 212, 52, 14);
    // Radio buttons stand in their group boxes, which makes each box one group of choices.
    auto &view = add<GroupBox>(u"RangeViewGroup", 103, u"Range View", 138, 187, 109, 20);
    add<RadioButton>(u"ValidRangeRadio", 101, u"Vali&d", 144, 195, 31, 9, &view);
    add<RadioButton>(u"InvalidRangeRadio", 102, u"Inv&alid", 178, 195, 36, 9, &view);
    add<Button>(u"AnalyzeBtn", 106, u"Analyze", 170, 212, 77, 14);
    auto &tag = add<GroupBox>(u"TagBeingConfiguredGroup", 105, u"Tag Name Being Configured", 258, 0, 124, 32);
    add<ComboBox>(u"TagBeingConfiguredCombo", 37, u"", 266, 12, 110, 214, &tag);
    auto &category = add<GroupBox>(u"TagCategoryGroup", 108, u"Tag Name Category", 258, 35, 124, 32);
    add<ComboBox>(u"TagCategoryCombo", 21, u"", 266, 47, 110, 177, &category);
    auto &endTag = add<GroupBox>(u"EndTagGroup", 106, u"End Tag", 258, 70, 124, 33);
    // The constructor counts the kind from id 15: 15 is kind 0, required; 16 is kind 1, optional;
    // 17 is kind 2, no end tag. The three ids must stay consecutive and in this order.
    add<RadioButton>(u"NoEndTagRadio", 17, u"&No end tag", 263, 80, 61, 10, &endTag);
    add<RadioButton>(u"OptionalEndTagRadio", 16, u"&Optional", 328, 80, 48, 10, &endTag);
    add<RadioButton>(u"RequiredEndTagRadio", 15, u"&Required end tag", 263, 91, 112, 10, &endTag);
    auto &options = add<GroupBox>(u"OtherOptionsGroup", 107, u"Other Options", 258, 107, 124, 50);
    add<CheckBox>(u"IgnoreToEndTagBox", 104, u"I&gnore to end tag", 264, 119, 112, 10, &options);
    add<CheckBox>(u"WarnNoAttributesBox", 112, u"Warn if &tag has no attributes", 264, 130, 112, 10, &options);
    add<CheckBox>(u"DisplayMessageBox", 109, u"Dis&play message when used", 264, 142, 112, 10, &options);
    auto &message = add<GroupBox>(u"MessageWhenUsedGroup", 110, u"&Message When Used", 258, 161, 124, 70);
    add<Memo>(u"MessageWhenUsedMemo", 111, u"", 264, 172, 112, 54, &message);
    return true;
}

// Members are initialised in order of declaration, and built_ is declared ahead of the control
// references, so the controls exist by the time they are looked up. Moving built_ below the
// references in the class would break this.
TagNamesPage::TagNamesPage(ConfigEditorForm &frame)
    : ConfigEditorPage(frame, u"TagNamesPage"),
      built_(buildControls()),
      tagList(control<ListBox>(13)),
      rangeList(control<ListBox>(14)),
      newTagEdit(control<Edit>(18)),
      newTagButton(control<Button>(19)),
      tagCombo(control<ComboBox>(37)),
      categoryCombo(control<ComboBox>(21)),
      messageMemo(control<Memo>(111))
{
    newTagEdit.maxLength = int32_t(kNewNameLength);
    messageMemo.maxLength = kMessageLength;

    onCommand(tagList.onClick, [this] { selectTagName(); });
    onCommand(tagList.onDoubleClick, [this] { addToRange(); });
    onCommand(rangeList.onDoubleClick, [this] { removeFromRange(); });
    for (int32_t kind : {0, 1, 2})
        onCommand(control<RadioButton>(15 + kind).onClick,
                  [this, kind] { setEndTagKind(*this, config().editorTagId(), kind); });
    // While the name box has the focus, Enter adds the tag.
    newTagEdit.hint = u"Name of a new tag";
    // The constructor's parameter frame hides the member function of that name, so the handler has
    // to say this->frame().
    newTagEdit.onEnter = [this](Control &) { this->frame().makeDefaultButton(newTagButton); };
    newTagEdit.onExit = [this](Control &) { this->frame().makeCloseDefault(); };
    onCommand(newTagButton.onClick, [this] { newTag(); });
    onCommand(control<Button>(20).onClick, [this] { deleteTag(); });
    onCommand(categoryCombo.onSelect, [this] { setCategory(); });
    onCommand(control<Button>(35).onClick, [this] { addToRange(); });
    onCommand(control<Button>(36).onClick, [this] { removeFromRange(); });
    onCommand(tagCombo.onSelect, [this] { chooseTag(); });
    onCommand(control<RadioButton>(101).onClick, [this] { showRangeView(1); });
    onCommand(control<RadioButton>(102).onClick, [this] { showRangeView(0); });
    // The property numbers do not follow the order of the boxes on the page: the second box, 112,
    // is property 3 and the third, 109, is property 2.
    for (const auto &[boxId, property] : {std::pair{104, 1}, std::pair{112, 3}, std::pair{109, 2}})
        onCommand(control<CheckBox>(boxId).onClick, [this, id = boxId, value = property] { setOption(id, value); });
    onCommand(control<Button>(106).onClick, [this] { analyzeTagNames(&window(), store()); });

    Updating filling(*this);
    const CfgStore &tags = store();
    // Lines are appended in table order, so line p is the tag at position p. selectTagName relies
    // on this when it passes a line index as a position.
    for (int32_t p = 0; p < tags.itemCount[kTags]; ++p)
        tagList.items.push_back(labelAt(tags, kTags, p));
    fillItemComboBox(*this, 37, kTags, 0);
    fillItemComboBox(*this, 21, CfgStore::kCategories, 0);
    // The tag and the range view are taken from ConfigClass and not reset, so the page opens on
    // whatever they hold.
    ConfigClass &c = config();
    NewGetRangeArray(*this, c.editorTagId(), -1, c.editorRangeView());
    setRangeView(*this, c.editorTagId(), c.editorRangeView(), c.editorRangeView());
}

void TagNamesPage::storeEdits()
{
    // With a negative id there is no tag to own the message, and nothing is stored.
    const int32_t tagId = config().editorTagId();
    if (tagId >= 0)
        store().SetTagStringStore(kTags, kById, tagId, 0, messageMemo.text().c_str());
}

// View and list number run opposite ways: view 1, set by radio button 101, is list 0, and view 0,
// set by button 102, is list 1. Passing the view itself as the list number would edit the wrong
// range.
int TagNamesPage::shownRangeList()
{
    return config().editorRangeView() == 1 ? 0 : 1;
}

bool TagNamesPage::mayChangeTag()
{
    return checkTagConfigurable(*this, config().editorTagId(), false, true);
}

// A click on a line only copies its name into the box for new tags. The tag being configured stays
// as it is; chooseTag changes that.
void TagNamesPage::selectTagName()
{
    const int32_t position = tagList.itemIndex();
    if (position >= 0)
        newTagEdit.setText(store().name(kTags, kByPosition, position).view());
}

void TagNamesPage::setCategory()
{
    const int32_t tagId = config().editorTagId();
    const int32_t position = categoryCombo.itemIndex();
    // The combo box already shows the new choice when this runs, so a refused change is undone by
    // selecting the category still in the store.
    if (!mayChangeTag()) {
        categoryCombo.setItemIndex(getItemCategoryPosition(store(), kTags, kById, tagId));
        return;
    }
    if (position >= 0)
        store().setItemCategory(kTags, kById, tagId, store().getItemId(CfgStore::kCategories, kByPosition, position));
}

void TagNamesPage::setOption(int32_t boxId, int property)
{
    // The box has changed before its handler runs, so its present state is the value to store. A
    // refusal stores nothing and runs NewGetRangeArray for the same tag.
    ConfigClass &c = config();
    if (mayChangeTag())
        store().setTagInt(kTags, kById, c.editorTagId(), property, control<CheckBox>(boxId).checked() ? 1 : 0);
    else
        NewGetRangeArray(*this, c.editorTagId(), -1, c.editorRangeView());
}

void TagNamesPage::chooseTag()
{
    ConfigClass &c = config();
    // Only the index moves here. storeEdits goes by editorTagId, so it has to run before
    // NewGetRangeArray is given the new position.
    c.editorTagIndex() = tagCombo.itemIndex();
    // The message typed belongs to the tag shown until now.
    storeEdits();
    NewGetRangeArray(*this, c.editorTagId(), tagCombo.itemIndex(), c.editorRangeView());
}

void TagNamesPage::showRangeView(int32_t view)
{
    ConfigClass &c = config();
    setRangeView(*this, c.editorTagId(), view, c.editorRangeView());
}

void TagNamesPage::newTag()
{
    CfgStore &tags = store();
    if (!checkTableLimit(&window(), tags.itemCount[kTags], kTableEntryLimit))
        return;
    const std::u16string name = newTagEdit.text().substr(0, kNewNameLength);
    if (!checkEntryText(*this, name))
        return;
    NewItemRecord record;
    record.setName(name);
    record.set(1, 0, 0, 0, 0, 0);
    record.props[4] = 0;
    const int32_t id = tags.addItem(kTags, record);
    if (id < 0)
        return;
    const int32_t position = tags.positionOf(kTags, kById, id);
    const std::u16string label = labelAt(tags, kTags, position);
    insertItemLine(tagList, position, label);
    insertItemLine(tagCombo, position, label);
    tagCombo.setItemIndex(position);
    // The message typed for the tag shown until now is kept before the new tag is shown.
    storeEdits();
    ConfigClass &c = config();
    NewGetRangeArray(*this, c.editorTagId(), position, c.editorRangeView());
    // The box shows the name as the store returns it, selected so that the next name typed
    // replaces it.
    newTagEdit.setText(tags.name(kTags, kById, id).view());
    newTagEdit.selectAll();
}

void TagNamesPage::deleteTag()
{
    ConfigClass &c = config();
    const int32_t position = getSelectedListIndex(*this, 13, kTags, false, u"Tag Names");
    c.editorTagIndex() = position;
    if (position < 0)
        return;
    CfgStore &tags = store();
    const std::u16string label = labelAt(tags, kTags, position);
    const std::u16string text = u"Are you sure you want to delete the element \"" + label +
                                u"\"?\n\nThe element and all its settings will no longer exist if deleted.";
    const std::u16string heading = u"Delete element \"" + label + u"\"?";
    // Esc and the close box answer Cancel, which is no consent either.
    if (showPageMessage(*this, text.c_str(), u"Vantrel: Delete Element?", kQuestionStyle, heading.c_str()) != IDYES)
        return;
    // The id is fetched while the tag still exists; after the deletion this position belongs to
    // the following tag or to none.
    const int32_t id = tags.getItemId(kTags, kByPosition, position);
    if (!tags.deleteTag(kTags, kById, id))
        return;
    // The tag selected in the list need not be the one being configured, so the page is cleared
    // only when the two are the same.
    if (id == c.editorTagId())
        clearTagNamePage(*this, c.editorTagId());
    eraseItemLine(tagList, position);
    eraseItemLine(tagCombo, position);
    // The deleted tag may have stood in the range shown, so that list is filled again.
    fillListFromItemList(*this, 14, kTags, kById, c.editorTagId(), shownRangeList(), kTags);
}

// Adds the selected tag to whichever range is shown, after both ranges have been searched for it.
// A tag in the valid range is therefore refused for the invalid one too, and the reverse.
void TagNamesPage::addToRange()
{
    ConfigClass &c = config();
    if (!mayChangeTag())
        return;
    const int32_t position = getSelectedListIndex(*this, 13, kTags, true, u"Tag Names");
    if (position < 0)
        return;
    CfgStore &tags = store();
    const int32_t tagId = c.editorTagId();
    const int32_t id = tags.getItemId(kTags, kByPosition, position);
    if (tags.itemListContains(kTags, kById, tagId, 0, id)) {
        showPageMessage(*this, u"That tag name is already specified for the valid range of the tag being configured.",
                        u"Vantrel: Tag Name Already Specifies Valid Range", kErrorStyle,
                        u"Tag name already specified.");
        return;
    }
    if (tags.itemListContains(kTags, kById, tagId, 1, id)) {
        showPageMessage(*this, u"That tag name is already specified for the invalid range of the tag being configured.",
                        u"Vantrel: Tag Name Already Specifies Invalid Range", kErrorStyle,
                        u"Tag name already specified.");
        return;
    }
    // Where the id lands is left to the store and the comparison, so the list is filled again
    // instead of gaining one line here.
    if (tags.addItemListValue(kTags, kById, tagId, shownRangeList(), id, editorIdCompare(kTags)))
        fillListFromItemList(*this, 14, kTags, kById, tagId, shownRangeList(), kTags);
}

void TagNamesPage::removeFromRange()
{
    // Line n of the list is entry n of the stored range, which turns the selected line into an id.
    // This holds only while the list on screen is the one shownRangeList names.
    const int32_t line = getSelectedListIndex(*this, 14, kTags, true, u"Tag Valid in Range");
    if (line < 0)
        return;
    CfgStore &tags = store();
    const int32_t tagId = config().editorTagId();
    const int32_t id = tags.getItemListValue(kTags, kById, tagId, shownRangeList(), line);
    // By value: a list read from a file need not be in table order.
    if (id >= 0 && tags.removeItemListValue(kTags, kById, tagId, shownRangeList(), id, nullptr))
        eraseItemLine(rangeList, line);
}

std::unique_ptr<ConfigEditorPage> makeTagNamesPage(ConfigEditorForm &frame)
{
    return std::make_unique<TagNamesPage>(frame);
}

} // namespace vtl
