// The program flag pages: one check box per flag number, made on the page's first showing from the
// descriptions of the handle's configuration; a flag described as "(not used)" gets none.
#include "api/ConfigClass.h"
#include "api/HelpDisplay.h"
#include "config/CfgStore.h"
#include "ui/options/TValOptionsForm.h"

#include <algorithm>

namespace vtl {

namespace {

constexpr int32_t kFlagBoxLeft = 5;
constexpr int32_t kFlagBoxFirstTop = 4;
constexpr int32_t kFlagBoxHeight = 20;
constexpr char16_t kNoDescription[] = u"(not used or no description available)";
// Compared with the whole description, so a text with even one more character still gets a box.
constexpr std::u16string_view kNotUsed = u"(not used)";

} // namespace

// The state bit lets the work be done once; a later showing keeps the boxes instead of adding a
// second set under the same names.
void TValOptionsForm::flagsSheetShow()
{
    if (stateFlags & kFlagBoxesMade)
        return;
    stateFlags |= kFlagBoxesMade;
    makeFlagBoxes(get<ScrollBox>(u"ProgramFlagsScrollBox"), programFlagCheckBoxes, 1, 180);
}

void TValOptionsForm::cssSheetShow()
{
    if (stateFlags & kCssFlagBoxesMade)
        return;
    stateFlags |= kCssFlagBoxesMade;
    makeFlagBoxes(get<ScrollBox>(u"CSSCheckerFlagsScrollBox"), cssFlagCheckBoxes, 600, 659);
}

// Slot n - first belongs to flag n: for 600 to 659 there are 60 slots, with flag 659 in slot 59. A
// flag without a box leaves its slot null, so code that walks the slots must test for that.
void TValOptionsForm::makeFlagBoxes(ScrollBox &scrollBox, std::vector<CheckBox *> &slots, int32_t first, int32_t last)
{
    slots.assign(static_cast<size_t>(last - first + 1), nullptr);
    // Hidden while the boxes are made, so the page is laid out once.
    scrollBox.visible = false;
    const CfgStore *store = configHandle.cfgStore;
    Menu &popup = get<Menu>(u"FlagPopupMenu");
    int32_t top = kFlagBoxFirstTop;
    for (int32_t n = first; n <= last; ++n) {
        // A missing store or a missing text still gives a box, captioned with kNoDescription.
        const StrStoreW *description = store ? store->getNumberedText(n) : nullptr;
        if (description && description->view() == kNotUsed)
            continue;
        StrStoreW caption(static_cast<uint32_t>(n));
        caption += u" - ";
        caption += description ? description->view() : std::u16string_view(kNoDescription);
        std::u16string name = scrollBox.name() + u"Flag";
        name += StrStoreW(static_cast<uint32_t>(n)).view();
        auto &box = add<CheckBox>(std::move(name), &scrollBox);
        box.tag = n;
        box.setText(caption.view());
        box.bounds = {kFlagBoxLeft, top, std::max(0, scrollBox.bounds.width - kFlagBoxLeft), kFlagBoxHeight};
        box.popupMenu = &popup;
        box.onClick = [this](Control &sender) { programFlagCheckBoxClick(static_cast<CheckBox &>(sender)); };
        // Read from the working copy, so the box also shows changes that are not yet applied.
        box.setChecked(workingCopy.validator.isProgramFlagSet(static_cast<uint32_t>(n)));
        slots[static_cast<size_t>(n - first)] = &box;
        // Moves on only after a box was made, so skipped flags leave no gap: if flag 2 is unused,
        // flag 1 sits at 4 and flag 3 at 24.
        top += kFlagBoxHeight;
    }
    scrollBox.visible = true;
}

void TValOptionsForm::programFlagCheckBoxClick(CheckBox &sender)
{
    const intptr_t n = sender.tag;
    // Only the flags the pages show: 1 to 180 and the CSS flags 600 to 779.
    if (n < 1 || (n > 180 && n < 600) || n > 779)
        return;
    int bit = -1;
    // The lookup returns the word that holds the flag and sets bit to the flag's place in it; on
    // null nothing is written. For bit 5 the mask is 32, and the other 31 bits keep their values.
    if (uint32_t *word = workingCopy.validator.programFlagWord(static_cast<uint32_t>(n), bit)) {
        const uint32_t mask = 1u << bit;
        *word = sender.checked() ? (*word | mask) : (*word & ~mask);
    }
}

void TValOptionsForm::whatDoesFlagDoTBItemClick()
{
    // The boxes share one menu, so the box it was opened on tells the flag, through its tag.
    const Control *component = get<Menu>(u"FlagPopupMenu").popupComponent;
    if (!component || component->kind() != ControlKind::CheckBox || component->tag < 1)
        return;
    showHelpTopic(configurationFlagTopic(static_cast<int32_t>(component->tag)));
}

} // namespace vtl
