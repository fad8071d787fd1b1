/*
 * Lets the user edit a one-line separated string as one entry per line in a modal window.
 * editControlTextInListEditor passes the control's text and the separator through public fields,
 * which must be set before showModal because the show handler splits them into the memo. After OK,
 * getEditedText joins the memo's lines again, and the control is written only when the result
 * differs. The form object is reused between calls, so showing it refills the memo from scratch.
 */
#include "platform/forms/TQzListEditorForm.h"

#include "platform/forms/Notifier.h"
#include "platform/forms/MessageDialog.h"
#include "platform/forms/WindowUtils.h"

namespace vtl {

TQzListEditorForm::TQzListEditorForm(Form *owner) : Form(owner, u"TQzListEditorForm"), Memo1(add<Memo>(u"Memo1"))
{
    setText(u"Enter one string per line");
    setBounds(0, 0, 534, 311);
    minWidth = 430, minHeight = 200;
    position = FormPosition::OwnerFormCenter;
    applyUIFont(*this);
    Memo1.bounds = {8, 8, 518, 265};
    Memo1.verticalScrollBar = true;
    auto button = [this](const char16_t *name, const char16_t *caption, Bounds where) -> Button & {
        Button &b = add<Button>(name);
        b.setText(caption);
        b.bounds = where;
        return b;
    };
    button(u"ClearButton", u"Clear", {8, 279, 90, 25}).onClick = [this](Control &) { ClearButtonClick(); };
    Button &ok = button(u"OKBtn", u"OK", {233, 279, 90, 25});
    ok.isDefault = true, ok.modalResult = kModalOk;
    // editControlTextInListEditor writes back only for kModalOk, so Cancel needs no handler that
    // undoes changes to the memo.
    Button &cancel = button(u"CancelBtn", u"Cancel", {332, 279, 90, 25});
    cancel.isCancel = true, cancel.modalResult = kModalCancel;
    button(u"HelpBtn", u"Help", {431, 279, 95, 25}).onClick = [this](Control &) { HelpBtnClick(); };
    onShow = [this](Control &) { FormShow(); };
}

void TQzListEditorForm::FormShow()
{
    setText(u"Enter one string per line");
    Memo1.clear();
    itemList.clear();
    // Empty entries are skipped: with ';' as separator, "a;;b" fills two lines, a and b.
    itemList.split(editText.getString(), separatorChar,
                   StringArrayStore::kSplitSkipEmpty | StringArrayStore::kSplitCollapse);
    for (uint32_t i = 0; i < uint32_t(itemList.inarray); ++i)
        Memo1.lines.push_back(itemList.at(i)->text.toU16());
    setFocusIfPossible(&Memo1);
}

// Works from the memo and rebuilds itemList, so the entries split by FormShow are gone afterwards.
// With ';' the lines " a ", "" and "b" give "a;b".
void TQzListEditorForm::getEditedText(StrStoreW &text)
{
    itemList.clear();
    for (const std::u16string &line : Memo1.lines) {
        StrStoreW item{std::u16string_view(line)};
        item.trimWhitespace(0);
        if (item.isNotEmpty())
            itemList.add(item, StringArrayStore::kAppend | StringArrayStore::kNoMaximum);
    }
    itemList.join(text, separatorChar);
}

void TQzListEditorForm::HelpBtnClick()
{
    std::u16string text = u"The lines will be combined and separated with a '";
    // A separator of 0 would put a null character into the message; it is left out and the quotes
    // stand empty.
    if (separatorChar)
        text += separatorChar;
    text += u"' character when you press the OK button to exit the editor.";
    ShowMessageDialog(this, text.c_str(), u"Editor Help", kInformationStyle, u"Enter one value per line.", nullptr);
}

// Clears only the memo, and only on Yes. The control keeps its text until OK, so Cancel still
// brings back the old list.
void TQzListEditorForm::ClearButtonClick()
{
    if (ShowMessageDialog(this, nullptr, u"Vantrel: Clear?", kQuestionStyle,
                          u"Are you sure you want to delete all the lines?", nullptr) == IDYES)
        Memo1.clear();
}

void editControlTextInListEditor(Form *owner, std::unique_ptr<TQzListEditorForm> &form, Edit *control,
                                 char16_t separator)
{
    if (!control)
        return;
    // The owner counts only when the form is made; later calls with a filled slot keep the first
    // one.
    if (!form)
        form = std::make_unique<TQzListEditorForm>(owner);
    form->editText = control->text();
    form->separatorChar = separator;
    if (form->showModal() != kModalOk)
        return;
    StrStoreW edited;
    form->getEditedText(edited);
    // Texts are compared, not lists: "a;;b" comes back as "a;b" and is written even if the user
    // changed nothing.
    if (control->text() != edited.view())
        control->setText(edited.view());
}

} // namespace vtl
