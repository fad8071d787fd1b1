// Helpers the engine's forms share: drop-down lists filled from text/value tables, a form's
// placement kept as text and restored onto the desktop, file choosers prepared from a path,
// scaling by the monitor's pixels per inch, focus, option-page headings, tree nodes found by their
// text, and the modal loop's message pumping. Null controls make each a no-op with the default
// result.
#pragma once

#include "core/StrStoreW.h"
#include "platform/forms/Form.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vtl {

// Rows of a text and a value, ended by a row whose text is empty.
struct TextValueRow {
    const char16_t *text;
    int32_t value;
};

// The value of the first row whose text equals the control's exactly; the default when none does.
int32_t getTableValueForControlText(const Control *control, const TextValueRow *table, int32_t defaultValue);
// The text of the first row with the value, or null.
const char16_t *getTableTextForValue(const TextValueRow *table, int32_t value);
// Replaces the items by the table's texts and selects every row whose value is the key (value, or
// fallback when value is negative): the last such row stays selected.
void fillComboBoxFromTable(ComboBox *combo, const TextValueRow *table, int32_t value, int32_t fallback);

// Placement text: "1,<count>," then left, top, width, height, maximized (1/0) and pixels per inch,
// each followed by ",". -1 marks a value never written; a negative width or height keeps the
// form's. Values beyond these six stay as they were.
constexpr uint32_t kKeepStoredPosition = 1;
// Writes the form's placement into the text; kKeepStoredPosition: a normal form's left and top
// stay as stored.
bool saveFormPlacement(StrStoreW &text, const Form *form, uint32_t flags);
bool applyFormPlacementText(const StrStoreW &text, Form *form);
// As applyFormPlacementText; a text that cannot be applied sets the form to be centred (over its
// owner when it has one) and gives false.
bool restoreFormPlacement(const StrStoreW &text, Form *form);
// Absent values (and negative sizes) keep the form's own; the position is then fitted to the
// desktop.
void setFormBoundsOnDesktop(Form *form, std::optional<int32_t> left, std::optional<int32_t> top,
                            std::optional<int32_t> width, std::optional<int32_t> height);
// Moves a top edge above the desktop, or within 50 pixels of its bottom, back onto it, and the left
// edge likewise; true when either changed.
bool fitPositionToDesktop(int32_t &left, int32_t &top, int32_t width, int32_t height);
void keepFormOnDesktop(Form *form);

constexpr uint32_t kCutAtSemicolon = 1;
constexpr uint32_t kNoFileName = 2;
// Prepares an open or save chooser from a path: file name (unless kNoFileName) and initial folder,
// split at its last "/"; kCutAtSemicolon first drops the path's first ";" and what follows.
void setOpenDialogFileName(FileDialog *dialog, const StrStoreW &path, uint32_t flags);

// The engine's user-interface font name for the control's font.
void applyUIFont(Control &control);
bool isDpiScaled(const Control *control);
// value * pixels per inch / 96, truncated toward zero.
int32_t scaleByMonitorDpi(const Control *control, int32_t value);
void setFocusIfPossible(Control *control);

// "Validator Engine > Accessibility > Section 508": the node's ancestors and its text.
StrStoreW &getTreeNodePath(StrStoreW &text, const TreeNode *node);
constexpr uint32_t kPageDeprecated = 1;
constexpr uint32_t kHeadingAsGiven = 2;
// The heading of an option page: the node's path (" (Deprecated)" added for kPageDeprecated) or,
// with kHeadingAsGiven, the text; maroon and white for a deprecated page, highlight colours else.
void showOptionPageHeading(Panel *panel, Label *label, StrStoreW &text, const TreeNode *node, uint32_t flags);
constexpr uint32_t kExactText = 1;
// The first node in tree order whose text equals the text; without kExactText the letters a to z
// match either case.
TreeNode *findTreeNodeByText(const TreeView *tree, std::u16string_view text, uint32_t flags);
bool setTreeNodeEnabledByText(TreeView *tree, std::u16string_view text, bool enabled);
// Finds the node (letters folded), makes it visible and selects it.
TreeNode *selectTreeNodeByText(TreeView *tree, std::u16string_view text);

// False when both hold the same text; else copies it and gives true.
bool assignIfDifferent(StrStoreW &target, std::u16string_view text);
// Runs the actions posted to this thread's forms and the front end's queued events. An Exception
// raised meanwhile comes out as one whose text is "2012113001: <class>: <message>".
void processPendingMessages();
// Whether the browser (read through the slot on every pass: handlers may destroy it) completes
// within two seconds of the forms clock, processing messages meanwhile. Null: false at once.
bool waitForWebBrowserReady(WebView *const &browser);

} // namespace vtl
