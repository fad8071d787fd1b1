// The Message ID page: the entries of the message-ID configuration in a list, on a copy of the
// handle's tree that OK or Save Now hands over. Entries can be disabled, deleted or all reset here.
#include "api/ConfigClass.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/forms/MessageDialog.h"
#include "ui/options/TValOptionsForm.h"

#include <string>

namespace vtl {

namespace {

// Keeps the list rows, the Disable box and the example memo in step with an element tree that
// editedMsgIdCfg owns. fillMessageIDList copies the handle's tree when it is first needed and adds
// a row per entry, and showMessageIDRow stores the element's address in that row. The click
// handlers go from the selected row back to its element, change the tree and then bring the
// display into line. The rows hold bare pointers, so a row must not be used once its element has
// been removed or the tree replaced.
constexpr char16_t kSelectRowCaption[] = u"Vantrel: Select Row";

// Only a null value gives the fallback. A value that is present but empty comes back as empty
// text, so an empty disable attribute shows a blank cell and not "false".
std::u16string attributeOr(const QzNodeClassW &element, const char16_t *name, const char16_t *absent)
{
    const StrStoreW *value = element.getAttributeValue(name, -1);
    return value ? std::u16string(value->view()) : std::u16string(absent);
}

// The example column: the text match when there is one (even empty), else a non-empty example.
std::u16string exampleText(const QzNodeClassW &element)
{
    if (const StrStoreW *match = element.getAttributeValue(u"textmatch", -1))
        return u"TEXT MATCH: " + std::u16string(match->view());
    const StrStoreW *example = element.getAttributeValue(u"examplemsg", -1);
    return example && example->isNotEmpty() ? std::u16string(example->view()) : std::u16string(u"(NA)");
}

// Case is ignored here, but the length must be 8, so the root's own name, msgidcfgset with its 11
// letters, does not pass. Null and non-element nodes are refused before a name is read.
bool isEntry(const QzNodeClassW *node)
{
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    return tag && tag->name.length() == 8 && tag->name.equalsNoCase(StrStoreW(u"msgidcfg"));
}

// Takes back the pointer that showMessageIDRow put in the row. An index outside the list, such as
// -1 for no selection, gives null, which the callers have to allow for.
QzNodeClassW *elementOf(const ListView &list, int32_t row)
{
    return row >= 0 && row < int32_t(list.rows.size()) ? reinterpret_cast<QzNodeClassW *>(list.rows[size_t(row)].data)
                                                       : nullptr;
}

} // namespace

void TValOptionsForm::buildMessageIdPage()
{
    TabSheet &page = sheet(u"MessageIDConfigSheet");
    page.setText(u"V-M-ID");
    auto &list = add<ListView>(u"MessageIDListView", &page);
    list.columns = {{u"Message ID", 75}, {u"Disable", 0}, {u"Msg Type", 75}, {u"Example Message (if available)", 0}};
    list.gridLines = true;
    list.hint = u"Message ID settings";
    list.onKeyDown = [this](Control &, uint16_t &key, uint32_t shift) {
        if (key == kKeyDelete && !(shift & (kShiftKey | kCtrlKey | kAltKey)))
            DeleteMsgIDRowBtnClick();
    };
    // Selecting passes true, so showMessageIDRow fills the box and the memo as well. Deselecting
    // only disables the box; the memo keeps its last text.
    list.onSelectItem = [this](ListView &sender, int32_t row, bool selected) {
        auto &box = get<CheckBox>(u"DisableMsgIDRowCheckBox");
        box.enabled = selected;
        if (selected)
            showMessageIDRow(row, elementOf(sender, row), true);
    };
    auto &remove = add<Button>(u"DeleteMsgIDRowBtn", &page);
    remove.setText(u"D&elete Selected Row");
    remove.onClick = [this](Control &) { DeleteMsgIDRowBtnClick(); };
    auto &disable = add<CheckBox>(u"DisableMsgIDRowCheckBox", &page);
    disable.setText(u"&Disable message");
    disable.onClick = [this](Control &) { DisableMsgIDRowCheckBoxClick(); };
    auto &reset = add<Button>(u"ResetMsgIDRowButton", &page);
    reset.setText(u"&Reset Message ID Config");
    // True leaves out the closing result message; the menu item below passes false and gets one.
    reset.onClick = [this](Control &) { resetMessageIDConfig(true); };
    auto &memo = get<Memo>(u"MessageIDExampleMessageMemo");
    // The designer's "Example Message" is cleared at construction: empty until a row is chosen.
    memo.colour = kColourButtonFace, memo.verticalScrollBar = true, memo.readOnly = true;
    memo.hint = u"Example message of the selected message ID";
    auto &menuItem = get<MenuItem>(u"ValOptionsResetMessageIDConfig");
    menuItem.hint = u"Reset the message ID configuration to show all messages with the default message type.";
    menuItem.onClick = [this](Control &) { resetMessageIDConfig(false); };
}

void TValOptionsForm::fillMessageIDList()
{
    // Once filled, the list is left alone, so calling this again costs nothing and keeps the
    // selection. resetMessageIDConfig clears the flag to force a refill.
    if (stateFlags & kMsgIdListFilled)
        return;
    auto &box = get<CheckBox>(u"DisableMsgIDRowCheckBox");
    box.enabled = false;
    box.setChecked(false);
    if (!configHandle.msgIdCfgSet && !editedMsgIdCfg)
        return;
    // The copy is made once. Later fills reuse it, so edits, and the empty tree left by a reset,
    // are not overwritten from the handle.
    if (!editedMsgIdCfg) {
        editedMsgIdCfg = std::make_unique<QzNodeClassW>();
        *editedMsgIdCfg = *configHandle.msgIdCfgSet;
        // The copy is the root of a tree of its own and must not point up into the tree it was
        // taken from.
        editedMsgIdCfg->parent = nullptr;
    }
    // Unlike the entries, the root must match exactly. On a mismatch the filled flag stays clear,
    // so the next call looks again.
    if (!editedMsgIdCfg->isElementNamedExactly(u"msgidcfgset"))
        return;
    stateFlags |= kMsgIdListFilled;
    auto &list = get<ListView>(u"MessageIDListView");
    list.clearRows();
    for (int32_t i = 0; i < editedMsgIdCfg->childCount(); ++i) {
        QzNodeClassW *entry = editedMsgIdCfg->child(i);
        if (!isEntry(entry))
            continue;
        // The row has to exist first, because showMessageIDRow ignores an index outside the list.
        // Row and child numbers can differ: if child 0 is skipped, child 1 becomes row 0.
        list.rows.emplace_back();
        showMessageIDRow(int32_t(list.rows.size()) - 1, entry, false);
    }
}

void TValOptionsForm::showMessageIDRow(int32_t row, QzNodeClassW *element, bool selected)
{
    auto &list = get<ListView>(u"MessageIDListView");
    if (!element || row < 0 || row >= int32_t(list.rows.size()))
        return;
    ListView::Row &item = list.rows[size_t(row)];
    // The row does not own the element; the address is good only while the element stays in
    // editedMsgIdCfg.
    item.data = reinterpret_cast<intptr_t>(element);
    const std::u16string example = exampleText(*element);
    item.texts = {attributeOr(*element, u"id", u"(NA)"), attributeOr(*element, u"disable", u"false"),
                  attributeOr(*element, u"msgtype", u"default"), example};
    if (!selected)
        return;
    // Only the exact text "true" ticks the box. Another spelling such as "TRUE" appears in the
    // column but leaves the box clear.
    const StrStoreW *disable = element->getAttributeValue(u"disable", -1);
    // May run the box's handler, which writes the same meaning back into this row.
    get<CheckBox>(u"DisableMsgIDRowCheckBox").setChecked(disable && disable->view() == u"true");
    auto &memo = get<Memo>(u"MessageIDExampleMessageMemo");
    memo.setText(example);
    memo.caret = 0;
    memo.scrollToCaret();
    memo.readOnly = true;
}

void TValOptionsForm::DisableMsgIDRowCheckBoxClick()
{
    const bool checked = get<CheckBox>(u"DisableMsgIDRowCheckBox").checked();
    auto &list = get<ListView>(u"MessageIDListView");
    const int32_t row = list.itemIndex();
    if (row < 0) {
        ShowMessageDialog(this, u"Please select a row to disable or enable.", kSelectRowCaption, kInformationStyle, u"",
                          nullptr);
        return;
    }
    QzNodeClassW *element = elementOf(list, row);
    if (!element)
        return;
    // The attribute is written before the row is shown again, so showMessageIDRow reads the new
    // value and asks the box for the state it already has. Enabling a message stores "false" and
    // does not drop the attribute.
    element->setAttribute(u"disable", checked ? u"true" : u"false", 1);
    showMessageIDRow(row, element, true);
}

void TValOptionsForm::DeleteMsgIDRowBtnClick()
{
    auto &list = get<ListView>(u"MessageIDListView");
    const int32_t row = list.itemIndex();
    if (row < 0) {
        ShowMessageDialog(this, u"Please select a row to delete.", kSelectRowCaption, kInformationStyle, u"", nullptr);
        return;
    }
    // Fetched before the row goes, since the row's data is the only link used here to reach the
    // element.
    QzNodeClassW *element = elementOf(list, row);
    if (!element || !editedMsgIdCfg)
        return;
    // The selection is dropped first, so the index cannot end up on the row that moves into the
    // gap. The row then goes before its element, so no row is left pointing at a removed node.
    list.setItemIndex(-1);
    list.rows.erase(list.rows.begin() + row);
    editedMsgIdCfg->removeChild(element);
}

void TValOptionsForm::resetMessageIDConfig(bool fromPage)
{
    MessageDialogOptions options;
    options.setFooter(u"The message ID configuration controls if (or how) some validator messages (if they have a "
                      u"message ID) are displayed based on user defined preferences.",
                      0);
    const int32_t answer = ShowMessageDialog(this, u"Are you sure that you want to reset the message ID configuration?",
                                             u"Vantrel: Reset Message ID Configuration?", kQuestionStyle,
                                             u"Reset the message ID configuration?", &options);
    std::u16string result = u"The message ID configuration was ";
    if (answer == IDYES) {
        // Assigning the new tree frees the old one. An empty set is kept instead of a null
        // pointer, because with null fillMessageIDList would copy the handle's entries back in.
        editedMsgIdCfg = std::make_unique<QzNodeClassW>();
        editedMsgIdCfg->addAttribute(u"msgidcfgset", nullptr);
        // Without this the fill at the end would return at once.
        stateFlags &= ~kMsgIdListFilled;
        // The rows point into the tree just freed.
        get<ListView>(u"MessageIDListView").clearRows();
    } else {
        result += u"not ";
    }
    result += u"reset.";
    if (!fromPage)
        ShowMessageDialog(this, result.c_str(), u"Vantrel: Result", kInformationStyle, u"", nullptr);
    // Also reached when the answer was not Yes: a filled list is then left as it is, and one not
    // yet filled is filled now.
    fillMessageIDList();
}

} // namespace vtl
