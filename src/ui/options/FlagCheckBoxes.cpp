/*
 * Ties check boxes to mask bits in the options form's working copy: one function builds the boxes
 * and their click handlers, the other loads their state.
 */
#include "ui/options/FlagCheckBoxes.h"

#include "ui/options/TValOptionsForm.h"

namespace vtl {

void addFlagCheckBoxes(TValOptionsForm &form, std::span<const FlagCheckBoxRow> rows)
{
    for (const FlagCheckBoxRow &row : rows) {
        auto &box = form.add<CheckBox>(row.control, &form.get<TabSheet>(row.sheet));
        box.setText(row.caption);
        // The handler keeps references to the form and the row, so the rows must outlive the
        // boxes: a table with static storage does, a temporary one would not.
        box.onClick = [&form, &row](Control &sender) {
            if (row.linkChecking && form.linkCheckRunning)
                return;
            uint32_t *word = form.workingCopy.maskWord(row.flagId, row.mask);
            if (!word)
                return;
            if (static_cast<CheckBox &>(sender).checked())
                *word |= row.mask;
            else
                *word &= ~row.mask;
        };
    }
}

void loadFlagCheckBoxes(TValOptionsForm &form, std::span<const FlagCheckBoxRow> rows)
{
    for (const FlagCheckBoxRow &row : rows) {
        if (row.linkChecking && form.linkCheckRunning)
            continue;
        const uint32_t *word = form.workingCopy.maskWord(row.flagId, row.mask);
        form.get<CheckBox>(row.control).setChecked(word && (*word & row.mask));
    }
}

} // namespace vtl
