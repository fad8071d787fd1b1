// The list editor: a one-line list of strings separated by one character, edited one string per
// line.
#pragma once

#include "core/StrStoreW.h"
#include "core/StringArrayStore.h"
#include "platform/forms/Form.h"

#include <memory>

namespace vtl {

class TQzListEditorForm : public Form {
public:
    explicit TQzListEditorForm(Form *owner);

    // The memo's lines, trimmed, without the empty ones, joined by separatorChar (0: nothing).
    void getEditedText(StrStoreW &text);

    char16_t separatorChar = u';'; // 0: no separator
    StringArrayStore itemList;
    StrStoreW editText; // the text being edited

    Memo &Memo1;

private:
    void FormShow();
    void HelpBtnClick();
    void ClearButtonClick();
};

// Edits the control's text as a list: the form is made in the slot on first use (owned by the
// caller, shown over owner) and reused. On OK a changed list is written back into the control.
void editControlTextInListEditor(Form *owner, std::unique_ptr<TQzListEditorForm> &form, Edit *control,
                                 char16_t separator);

} // namespace vtl
