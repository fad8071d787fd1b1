// The tip form: an advisory text in a small modal window over a form, with "&Do not show this
// again". A tip has bits in the caller's flag word: it is shown while they are set, and closing the
// window sets or clears them after the check box.
#pragma once

#include "core/StrStoreW.h"
#include "platform/forms/Form.h"

#include <cstdint>

namespace vtl {

class TQzTipForm : public Form {
public:
    explicit TQzTipForm(Form *owner);
    ~TQzTipForm() override;

    uint32_t *tipFlagWord = nullptr; // not owned; null: the tip has no flag
    uint32_t tipFlagMask = 0;
    Form *centerOnForm = nullptr;

    // In tab order.
    CheckBox &NotAgainCheckBox;
    Button &OKBtn;
    Panel &Panel1;
    Memo &TipTextBox;

private:
    void storeOnClose();
    bool shown_ = false;
};

// The tip window that exists at the moment, or null.
extern TQzTipForm *currentTipForm;
// The placement text of every tip window (kept as the registry value "TipFormPosition").
StrStoreW &tipFormPlacement();

// Flag bit 0x1 shows the tip whatever the flag word says.
constexpr uint32_t kShowTipAlways = 0x1;
// Shows the tip over the form unless a flag word is given whose bits under the mask are all clear.
void showTipForm(Form *form, const char16_t *text, uint32_t *flagWord, uint32_t mask, uint32_t flags);
// Closes the tip window when that form owns it (as Cancel; showTipForm then destroys it).
void closeTipFormOwnedBy(const Form *owner);

} // namespace vtl
