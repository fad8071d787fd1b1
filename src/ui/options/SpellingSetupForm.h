// The spell checker's setup dialog: which of the hunspell dictionaries that Debian's hunspell-*
// packages install (in /usr/share/hunspell) it checks with, and which words it does not check.
// OK stores the choice for the next check; word lists of other names in its list stay as they are.
#pragma once

#include "platform/forms/Form.h"

#include <cstdint>

namespace vtl {

class SpellingService;

class SpellingSetupForm : public Form {
public:
    explicit SpellingSetupForm(SpellingService &checker);

    // Gives the spell checker the choice of the boxes and stores it in the settings.
    void apply();

    GroupBox &DictionariesGroup;
    GroupBox &IgnoreGroup;
    Button &OKBtn;
    Button &CancelBtn;

private:
    SpellingService &checker_;
};

// Runs the dialog modally: 1 after OK (the choice is stored), 0 after Cancel, -1 when no window
// can be shown.
int32_t runSpellingSetup(SpellingService &checker);

} // namespace vtl
