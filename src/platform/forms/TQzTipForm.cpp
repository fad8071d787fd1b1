/*
 * Shows an advisory text in a modal window and records in the caller's flag word whether it should
 * appear again. showTipForm tests the flag, closes a tip that is still open, builds and centres
 * the new window and runs it. Closing leads to storeOnClose, which updates the flag bits and the
 * shared placement text. currentTipForm tracks the newest window, so other code can close it while
 * its modal loop runs.
 */
#include "platform/forms/TQzTipForm.h"

#include "platform/files/FileStoreW.h"
#include "platform/forms/MemoFont.h"
#include "platform/forms/WindowUtils.h"

#include <memory>

namespace vtl {

TQzTipForm *currentTipForm = nullptr;
// One text shared by the tip windows, built on the first call. It is handed out by reference, so a
// save through it is what the next window restores.
StrStoreW &tipFormPlacement()
{
    static StrStoreW placement;
    return placement;
}

// Panel1 is made before TipTextBox because the text box is added as its child; the member order in
// the class fixes this.
TQzTipForm::TQzTipForm(Form *owner)
    : Form(owner, u"TQzTipForm"),
      NotAgainCheckBox(add<CheckBox>(u"NotAgainCheckBox")),
      OKBtn(add<Button>(u"OKBtn")),
      Panel1(add<Panel>(u"Panel1")),
      TipTextBox(add<Memo>(u"TipTextBox", &Panel1))
{
    setText(u"Tip");
    setBounds(0, 0, 534, 286);
    minWidth = 500, minHeight = 200;
    stayOnTop = true;
    Label &tips = add<Label>(u"RzLabel1");
    tips.setText(u"TIPS");
    tips.bounds = {8, 38, 24, 87};
    tips.font = {u"Verdana", 18, kColourWindowText};
    tips.angle = 90;
    Panel1.bounds = {41, 8, 483, 236};
    Panel1.colour = kColourWindow;
    Panel1.onExit = [this](Control &) { Panel1.borderColour = kColourActiveBorder; };
    TipTextBox.bounds = {5, 10, 474, 220};
    TipTextBox.readOnly = true;
    TipTextBox.hint = u"Tip";
    TipTextBox.wantReturns = false;
    TipTextBox.verticalScrollBar = true;
    // The panel's border serves as the text box's focus mark: highlighted here, set back when the
    // panel is left.
    TipTextBox.onEnter = [this](Control &) { Panel1.borderColour = kColourHighlight; };
    NotAgainCheckBox.setText(u"&Do not show this again");
    NotAgainCheckBox.bounds = {12, 254, 220, 17};
    OKBtn.setText(u"OK");
    OKBtn.bounds = {439, 250, 85, 25};
    OKBtn.isDefault = OKBtn.isCancel = true;
    OKBtn.modalResult = kModalOk;
    OKBtn.onClick = [this](Control &) { close(); };

    // Replaces the height given to setBounds above: 325 at 96 pixels per inch, 406 at 120. It must
    // precede the restore, whose stored height takes priority.
    bounds.height = scaleByMonitorDpi(this, 325);
    if (!restoreFormPlacement(tipFormPlacement(), this))
        position = FormPosition::OwnerFormCenter;
    applyUIFont(*this);
    Panel1.borderColour = kColourActiveBorder;

    onShow = [this](Control &) {
        shown_ = true;
        setMonospaceMemoFont(&TipTextBox);
    };
    onClose = [this](Form &, CloseAction &) { storeOnClose(); };
}

TQzTipForm::~TQzTipForm()
{
    // A newer tip may already have taken the pointer while this one was unwinding; clearing it
    // then would lose the newer window.
    if (currentTipForm == this)
        currentTipForm = nullptr;
    // Covers a window destroyed without its close handler having run. It writes through
    // tipFlagWord, so the caller's flag word must outlive the window.
    storeOnClose();
}

void TQzTipForm::storeOnClose()
{
    // A window never shown leaves the flag word and the placement alone.
    if (!shown_)
        return;
    // With mask 0x4, a word of 0x7 becomes 0x3 when the box is ticked, and 0x3 becomes 0x7 when it
    // is not. Bits outside the mask are untouched.
    if (tipFlagWord) {
        if (NotAgainCheckBox.checked())
            *tipFlagWord &= ~tipFlagMask;
        else
            *tipFlagWord |= tipFlagMask;
    }
    saveFormPlacement(tipFormPlacement(), this, kKeepStoredPosition);
}

void showTipForm(Form *form, const char16_t *text, uint32_t *flagWord, uint32_t mask, uint32_t flags)
{
    // Without a flag word the tip is shown on every call. kShowTipAlways gets past cleared bits,
    // but closing with the box unticked then sets them again.
    if (flagWord && !(*flagWord & mask) && !(flags & kShowTipAlways))
        return;
    // A tip window still open is in its own modal loop below this one: it ends there.
    if (currentTipForm)
        currentTipForm->close();
    auto tip = std::make_unique<TQzTipForm>(form);
    currentTipForm = tip.get();
    tip->tipFlagWord = flagWord;
    tip->tipFlagMask = mask;
    FileStoreW lines;
    lines.addText(std::u16string_view(text ? text : u""), 0);
    fillMemoLines(&tip->TipTextBox, lines);
    tip->TipTextBox.caret = 0;
    tip->TipTextBox.scrollToCaret();
    tip->centerOnForm = form;
    tip->NotAgainCheckBox.setChecked(false);
    // Overrides the restored position but keeps the restored size. A form at top 100 with height
    // 600 puts a tip of height 300 at top 250.
    if (form) {
        Bounds &b = tip->bounds;
        b.top = form->bounds.top + (form->bounds.height - b.height) / 2;
        b.left = form->bounds.left + (form->bounds.width - b.width) / 2;
    }
    tip->showModal();
}

void closeTipFormOwnedBy(const Form *owner)
{
    // The owner test keeps a null argument from matching a tip that has no owner.
    if (currentTipForm && owner && currentTipForm->owner() == owner)
        currentTipForm->close();
}

} // namespace vtl
