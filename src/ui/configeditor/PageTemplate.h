// Helpers of the configuration editor's pages beyond the shared routines: building a page's
// controls from the rows of its dialog template, the default-button protocol of a new-name box,
// and the memo texts that a page stores only when the user changed them.
#pragma once

#include "platform/forms/Control.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vtl {

class ConfigEditorPage;

// One control of a page template: its kind, its name in the editor form, its template id (-1 for
// a static text that nothing refers to), its text and its rectangle in dialog units.
struct PageControlRow {
    ControlKind kind;
    const char16_t *name;
    int32_t id;
    const char16_t *text;
    int32_t x, y, width, height;
};

// Makes the controls of the rows on the page, in order (the tab order).
void buildPageControls(ConfigEditorPage &page, std::span<const PageControlRow> rows);

// New names are read with at most 79 characters, so that their labels fit.
constexpr int32_t kNewNameLimit = 79;

// While the box has the focus, Enter presses the page's new-item button; then Close again. `what`
// names the box (its hint), which has no label of its own.
void useNewItemButton(ConfigEditorPage &page, Edit &nameBox, Button &newItemButton, const char16_t *what);

// "<-": takes the entry selected in list box listId ("You must first select an item from the
// listName List Box." when none is) out of item list `list` of the item (table, ID), and its line
// out of the list box.
void removeSelectedListEntry(ConfigEditorPage &page, int32_t listId, const char16_t *listName, int table, int32_t id,
                             int list);
// List box listId filled with the labels of all items of a table, in table order.
void fillItemListBox(ConfigEditorPage &page, int32_t listId, int table);
// An item's label ("name (0007)", "name (0012) GROUP").
std::u16string itemLabel(ConfigEditorPage &page, int table, int mode, int32_t key);

// A memo keeps lines: a text read back from one has its line breaks as "\n" and no final one.
// True when the memo no longer shows the stored text, line by line.
bool memoEdited(const Memo &memo, std::u16string_view stored);

} // namespace vtl
