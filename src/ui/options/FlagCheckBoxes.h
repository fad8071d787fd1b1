// Check boxes of the option pages that each stand for one bit of a flag word of the working copy:
// checked exactly when the bit is set, and a click writes the bit back at once.
#pragma once

#include <cstdint>
#include <span>

namespace vtl {

class TValOptionsForm;

struct FlagCheckBoxRow {
    const char16_t *control;
    const char16_t *sheet;
    const char16_t *caption;
    int32_t flagId; // a flag identifier of the exports
    uint32_t mask;
    // A box of the link pages: neither loaded nor written while a link check runs.
    bool linkChecking = false;
};

// Makes the boxes on their sheets with their click handlers.
void addFlagCheckBoxes(TValOptionsForm &form, std::span<const FlagCheckBoxRow> rows);
// Sets the boxes from the working copy.
void loadFlagCheckBoxes(TValOptionsForm &form, std::span<const FlagCheckBoxRow> rows);

} // namespace vtl
