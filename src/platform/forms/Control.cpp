/*
 * Holds the state of form controls and raises their event handlers, without drawing anything.
 * Setters normalise a value, store it and then, for the kinds that report changes, call the
 * handler, so a handler already reads the new state. The user... functions stand on top of these
 * setters: they first refuse what a user could not do, such as acting on a disabled control, and
 * return false for it. Keys take the longest path, from the control's own handler through menu
 * shortcuts, caption letters and help to the form's default and cancel buttons.
 */
#include "platform/forms/Control.h"

#include "core/CharClass.h"

#include "core/Exception.h"
#include "platform/forms/FormsBackEnd.h"

#include <algorithm>

namespace vtl {

namespace {

// A kind not listed here falls to the default and can never be focused; GroupBox is one, which is
// why its accelerator looks for a control inside it instead.
bool takesFocus(ControlKind kind) noexcept
{
    switch (kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::RadioGroup:
    case ControlKind::Edit:
    case ControlKind::Memo:
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
    case ControlKind::ListView:
    case ControlKind::TreeView:
    case ControlKind::PageControl:
    case ControlKind::TabControl:
    case ControlKind::WebView: return true;
    default: return false;
    }
}

// The chain from the form down to the control.
std::vector<Control *> chainOf(Control *control)
{
    // A null control gives an empty chain, which setFocus relies on when nothing had the focus
    // before.
    std::vector<Control *> chain;
    for (Control *c = control; c; c = c->parent())
        chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace

Control::Control(ControlKind kind, Form &form, std::u16string name) : kind_(kind), name_(std::move(name)), form_(&form)
{
}

Control::Control(ControlKind kind, std::u16string name) : kind_(kind), name_(std::move(name)), form_(nullptr) {}

Control::~Control() = default;

// Hiding a container hides everything in it, so one invisible ancestor is enough for false. Being
// disabled does not matter here, only in usable().
bool Control::showing() const noexcept
{
    for (const Control *c = this; c; c = c->parent_)
        if (!c->visible)
            return false;
    return true;
}

bool Control::usable() const noexcept
{
    for (const Control *c = this; c; c = c->parent_)
        if (!c->visible || !c->enabled)
            return false;
    return true;
}

bool Control::canFocus() const noexcept
{
    return takesFocus(kind_) && usable();
}

// Raises Exception when the control is disabled, hidden, inside such a container or of a kind that
// takes no focus. Focusing the control that already has the focus runs no handlers.
void Control::setFocus()
{
    if (!canFocus())
        throw Exception(u"Cannot focus a disabled or invisible window");
    Form &f = *form_;
    Control *old = f.activeControl_;
    if (old == this)
        return;
    // Controls the focus leaves hear onExit innermost first; those it enters, onEnter outermost
    // first. A container holding both hears neither.
    const std::vector<Control *> from = chainOf(old), to = chainOf(this);
    // Counts the common ancestors at the top of both chains. Going from form > panel > edit1 to
    // form > panel > edit2 gives 2, so edit1 alone hears onExit and edit2 alone onEnter. With no
    // earlier focus it stays 0 and the whole new chain is entered.
    size_t shared = 0;
    while (shared < from.size() && shared < to.size() && from[shared] == to[shared])
        ++shared;
    // Set before the handlers run, so that an onExit handler asking the form already finds the new
    // control.
    f.activeControl_ = this;
    // Counting down from size() and reading i - 1 keeps the unsigned index from wrapping below 0
    // when shared is 0.
    for (size_t i = from.size(); i > shared; --i)
        if (from[i - 1]->onExit)
            from[i - 1]->onExit(*from[i - 1]);
    for (size_t i = shared; i < to.size(); ++i)
        if (to[i]->onEnter)
            to[i]->onEnter(*to[i]);
}

void Control::click()
{
    if (onClick)
        onClick(*this);
}

// The form gets its modal result before onClick runs, so the handler can still change or clear it.
// A button whose modalResult is 0 leaves the form's value alone.
void Button::click()
{
    if (modalResult != 0)
        form().modalResult = modalResult;
    Control::click();
}

// A change made by code raises onClick just as one made by the user does; setting the present
// state raises nothing, which also ends a handler that sets the same value again.
void CheckBox::setChecked(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    Control::click();
}

// Checking one button unchecks the other radio buttons under the same parent, so the parent is
// what forms a group and must not be null here. Unchecking is silent and may leave the group with
// none checked.
void RadioButton::setChecked(bool checked)
{
    if (checked_ == checked)
        return;
    checked_ = checked;
    if (!checked)
        return;
    // The siblings' checked_ is written directly, since their onClick must not run for a button
    // that merely lost its mark.
    for (Control *sibling : form().childrenOf(*parent()))
        if (sibling != this && sibling->kind() == ControlKind::RadioButton)
            static_cast<RadioButton *>(sibling)->checked_ = false;
    Control::click();
}

// An index out of range means no selection and is stored as -1. Clearing the selection raises no
// onClick; moving to another item does.
void RadioGroup::setItemIndex(int32_t index)
{
    if (index < 0 || index >= int32_t(items.size()))
        index = -1;
    if (itemIndex_ == index)
        return;
    itemIndex_ = index;
    if (index >= 0)
        Control::click();
}

// Lines are joined with a single line feed and none follows the last, so text set with "\r\n"
// comes back with "\n".
std::u16string Memo::text() const
{
    std::u16string all;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            all += u'\n';
        all += lines[i];
    }
    return all;
}

// Splits at "\r\n", "\r" or "\n". A break at the very end adds no empty line: "a\r\n" gives the
// one line "a", while "a\n\nb" gives "a", "" and "b".
void Memo::setText(std::u16string_view text)
{
    lines.clear();
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // The line feed of a "\r\n" pair is skipped, or it would end a second, empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    // A caret beyond the new text is pulled back to its length; the inner min keeps that length
    // within int32_t.
    caret = std::min<int32_t>(caret, int32_t(std::min<size_t>(text.size(), INT32_MAX)));
}

void Memo::scrollToCaret() noexcept
{
    int32_t line = 0;
    int64_t offset = 0;
    for (const std::u16string &l : lines) {
        offset += int64_t(l.size()) + 1;
        if (offset > caret)
            break;
        ++line;
    }
    // A caret past the last line would give an index equal to the line count, so it is held to the
    // last line, or to 0 when there are no lines.
    topLine = std::min<int32_t>(line, std::max<int32_t>(int32_t(lines.size()) - 1, 0));
}

std::u16string ComboBox::text() const
{
    if (editable)
        return text_;
    return itemIndex_ >= 0 ? items[size_t(itemIndex_)] : std::u16string();
}

// Selects the first item exactly equal to the text, or none. Without editable the text itself is
// not kept, so a text that is no item leaves text() empty.
void ComboBox::setText(std::u16string_view text)
{
    const auto hit = std::find(items.begin(), items.end(), text);
    itemIndex_ = hit == items.end() ? -1 : int32_t(hit - items.begin());
    if (editable)
        text_ = text;
}

// Raises no event; userSelect calls onSelect itself. An editable box also takes over the item's
// text, or an empty one for an index out of range.
void ComboBox::setItemIndex(int32_t index) noexcept
{
    itemIndex_ = index >= 0 && index < int32_t(items.size()) ? index : -1;
    if (editable)
        text_ = itemIndex_ >= 0 ? items[size_t(itemIndex_)] : std::u16string();
}

void ListBox::setItemIndex(int32_t index) noexcept
{
    itemIndex_ = index >= 0 && index < int32_t(items.size()) ? index : -1;
}

// A change is reported as two calls, first the old row with false, then the new row with true.
// itemIndex_ already holds the new index during both, and a side that is -1 is left out.
void ListView::setItemIndex(int32_t index)
{
    if (index < 0 || index >= int32_t(rows.size()))
        index = -1;
    const int32_t old = itemIndex_;
    if (old == index)
        return;
    itemIndex_ = index;
    if (!onSelectItem)
        return;
    if (old >= 0)
        onSelectItem(*this, old, false);
    if (index >= 0)
        onSelectItem(*this, index, true);
}

TreeNode::TreeNode(TreeView &view, TreeNode *parent, std::u16string text)
    : text(std::move(text)), view_(&view), parent_(parent)
{
}

// The node is held through a pointer, so the returned reference stays valid when more siblings are
// added.
TreeNode &TreeNode::add(std::u16string text)
{
    children_.push_back(std::unique_ptr<TreeNode>(new TreeNode(*view_, this, std::move(text))));
    return *children_.back();
}

TreeView::TreeView(Form &form, std::u16string name) : Control(ControlKind::TreeView, form, std::move(name)) {}

TreeView::~TreeView() = default;

TreeNode &TreeView::addRoot(std::u16string text)
{
    roots_.push_back(std::unique_ptr<TreeNode>(new TreeNode(*this, nullptr, std::move(text))));
    return *roots_.back();
}

// Lists the nodes depth first, parents before children, using a stack instead of recursion.
// Pushing in reverse makes the first one pop first: roots A (with A1 and A2) and B come out as A,
// A1, A2, B.
std::vector<TreeNode *> TreeView::nodes() const
{
    std::vector<TreeNode *> all;
    std::vector<TreeNode *> pending;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        pending.push_back(it->get());
    while (!pending.empty()) {
        TreeNode *node = pending.back();
        pending.pop_back();
        all.push_back(node);
        for (auto it = node->children().rbegin(); it != node->children().rend(); ++it)
            pending.push_back(it->get());
    }
    return all;
}

// A node of another tree counts as null and so clears the selection. onChange runs only when the
// selection really changes.
void TreeView::setSelected(TreeNode *node)
{
    if (node && &node->treeView() != this)
        node = nullptr;
    if (selected_ == node)
        return;
    selected_ = node;
    if (onChange)
        onChange(*this);
}

// Expands the ancestors only; the node's own expanded flag stays as it was, and null does nothing.
void TreeView::makeVisible(TreeNode *node) noexcept
{
    for (TreeNode *n = node ? node->parent() : nullptr; n; n = n->parent())
        n->expanded = true;
}

// The selection is dropped along with the nodes, since it would otherwise point to a destroyed
// one. onChange is not raised, and node pointers kept by callers end here.
void TreeView::clear() noexcept
{
    selected_ = nullptr;
    roots_.clear();
}

std::vector<TabSheet *> PageControl::pages() const
{
    std::vector<TabSheet *> sheets;
    for (Control *c : form().childrenOf(*this))
        if (c->kind() == ControlKind::TabSheet)
            sheets.push_back(static_cast<TabSheet *>(c));
    return sheets;
}

// The index counts every sheet, including those whose tab is hidden, and matches the one
// userSelect takes. It is -1 when the active page is not among the sheets.
int32_t PageControl::activePageIndex() const
{
    const std::vector<TabSheet *> sheets = pages();
    const auto hit = std::find(sheets.begin(), sheets.end(), activePage_);
    return hit == sheets.end() ? -1 : int32_t(hit - sheets.begin());
}

void Menu::click()
{
    if (popup)
        ++popupCount;
    if (onPopup)
        onPopup(*this);
}

// The check mark flips before onClick, so the handler reads the new state.
void MenuItem::click()
{
    if (autoCheck)
        checked = !checked;
    Control::click();
}

// --- User actions

bool userClick(Control &control)
{
    if (!control.usable())
        return false;
    control.click();
    return true;
}

// popupComponent is set first so that an onPopup handler can tell which control the menu was
// opened for.
bool userPopupMenu(Control &control)
{
    if (!control.usable() || !control.popupMenu)
        return false;
    control.popupMenu->popupComponent = &control;
    control.popupMenu->click();
    return true;
}

// The hint goes to the first status bar with autoHint, through its onHint if set, else as its
// text. Disabled controls give hints too, and the result is true even when no bar takes it.
bool userHint(Control &control)
{
    if (!control.showing())
        return false;
    for (const auto &c : control.form().controls()) {
        if (c->kind() != ControlKind::StatusBar || !static_cast<StatusBar &>(*c).autoHint)
            continue;
        auto &bar = static_cast<StatusBar &>(*c);
        if (bar.onHint)
            bar.onHint(control);
        else
            bar.setText(control.hint);
        return true;
    }
    return true;
}

bool userDoubleClick(Control &control)
{
    if (!control.usable())
        return false;
    if (control.onDoubleClick)
        control.onDoubleClick(control);
    return true;
}

bool userSetText(Control &control, std::u16string_view text)
{
    if (!control.usable())
        return false;
    switch (control.kind()) {
    case ControlKind::Edit: {
        const Edit &edit = static_cast<Edit &>(control);
        if (edit.readOnly)
            return false;
        // The whole text is checked before it is cut, so with maxLength 2 the input "12a" is
        // refused and not shortened to "12".
        if (edit.digitsOnly && std::any_of(text.begin(), text.end(), [](char16_t c) { return c < u'0' || c > u'9'; }))
            return false;
        if (edit.maxLength > 0 && text.size() > size_t(edit.maxLength))
            text = text.substr(0, size_t(edit.maxLength));
        break;
    }
    case ControlKind::Memo: {
        const Memo &memo = static_cast<Memo &>(control);
        if (memo.readOnly)
            return false;
        if (memo.maxLength > 0 && text.size() > size_t(memo.maxLength))
            text = text.substr(0, size_t(memo.maxLength));
        break;
    }
    case ControlKind::ComboBox:
        if (!static_cast<ComboBox &>(control).editable)
            return false;
        break;
    default: return false;
    }
    control.setText(text);
    return true;
}

// A user can check a radio button but not uncheck it, so that request gives false. Asking for the
// state a check box already has gives true without an event.
bool userCheck(Control &control, bool checked)
{
    if (!control.usable())
        return false;
    if (control.kind() == ControlKind::CheckBox)
        static_cast<CheckBox &>(control).setChecked(checked);
    else if (control.kind() == ControlKind::RadioButton && checked)
        static_cast<RadioButton &>(control).setChecked(true);
    else
        return false;
    return true;
}

// Indexes out of range are refused here, before the setters could turn them into -1 and clear the
// selection. Choosing the present item again still raises onSelect or a click for combo and list
// boxes, but nothing for the other kinds.
bool userSelect(Control &control, int32_t index)
{
    if (!control.usable() || index < 0)
        return false;
    switch (control.kind()) {
    case ControlKind::ComboBox: {
        auto &combo = static_cast<ComboBox &>(control);
        if (index >= int32_t(combo.items.size()))
            return false;
        combo.setItemIndex(index);
        if (combo.onSelect)
            combo.onSelect(combo);
        return true;
    }
    case ControlKind::ListBox: {
        auto &list = static_cast<ListBox &>(control);
        if (index >= int32_t(list.items.size()))
            return false;
        list.setItemIndex(index);
        list.click();
        return true;
    }
    case ControlKind::RadioGroup: {
        auto &group = static_cast<RadioGroup &>(control);
        if (index >= int32_t(group.items.size()))
            return false;
        group.setItemIndex(index);
        return true;
    }
    case ControlKind::ListView: {
        auto &view = static_cast<ListView &>(control);
        if (index >= int32_t(view.rows.size()))
            return false;
        view.setItemIndex(index);
        return true;
    }
    case ControlKind::PageControl: {
        auto &pages = static_cast<PageControl &>(control);
        const std::vector<TabSheet *> sheets = pages.pages();
        // The index runs over all sheets, so a hidden or disabled tab keeps its number but cannot
        // be chosen.
        if (index >= int32_t(sheets.size()) || !sheets[size_t(index)]->tabVisible || !sheets[size_t(index)]->enabled)
            return false;
        if (pages.activePage() == sheets[size_t(index)])
            return true;
        pages.setActivePage(sheets[size_t(index)]);
        if (pages.onChange)
            pages.onChange(pages);
        return true;
    }
    case ControlKind::TabControl: {
        auto &tabs = static_cast<TabControl &>(control);
        if (index >= int32_t(tabs.tabs.size()))
            return false;
        if (tabs.tabIndex == index)
            return true;
        tabs.tabIndex = index;
        if (tabs.onChange)
            tabs.onChange(tabs);
        return true;
    }
    default: return false;
    }
}

bool userSelectNode(TreeView &tree, TreeNode *node)
{
    if (!tree.usable() || !node || &node->treeView() != &tree)
        return false;
    tree.setSelected(node);
    return true;
}

// Climbs the whole chain, because with nested page controls every sheet on the way up must be the
// active one.
bool onShownPage(const Control &control) noexcept
{
    for (const Control *c = &control; c->parent(); c = c->parent())
        if (c->kind() == ControlKind::TabSheet && c->parent()->kind() == ControlKind::PageControl &&
            static_cast<const PageControl *>(c->parent())->activePage() != c)
            return false;
    return true;
}

// Gives the upper-cased character after the first single "&", or 0 when none is marked; an "&" at
// the very end marks nothing.
char16_t acceleratorOf(std::u16string_view caption) noexcept
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return cc::asciiUpper(caption[i + 1]);
        // Steps over both halves of "&&", which stands for a plain ampersand. In "A&&B&c" the
        // second "&" would otherwise mark B; skipping it leads on to C.
        ++i;
    }
    return 0;
}

namespace {

bool onScreen(const Control &control)
{
    return control.usable() && onShownPage(control);
}

void focusAsked(Control &control)
{
    control.setFocus();
    // Counts requests and not changes: it also rises when the control already had the focus, but
    // not when setFocus throws.
    ++control.form().focusAsked;
}

// What the control does for its accelerator; false when it takes none now.
bool actOnAccelerator(Control &control)
{
    Form &form = control.form();
    switch (control.kind()) {
    // A label passes its letter on to focusControl, which needs its own check because it may be
    // disabled or on another page than the label.
    case ControlKind::Label: {
        Control *target = static_cast<Label &>(control).focusControl;
        if (!target || !target->canFocus() || !onScreen(*target))
            return false;
        focusAsked(*target);
        return true;
    }
    // A button is clicked without taking the focus, unlike check boxes and radio buttons.
    case ControlKind::Button: control.click(); return true;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        focusAsked(control);
        control.click();
        return true;
    case ControlKind::RadioGroup: focusAsked(control); return true;
    case ControlKind::GroupBox:
        // The first control in it that takes the focus, in tab order.
        for (const auto &c : form.controls()) {
            // Looks at all ancestors, so a control inside a panel within the group box counts as
            // well.
            bool inside = false;
            for (const Control *p = c->parent(); p && !inside; p = p->parent())
                inside = p == &control;
            if (inside && c->canFocus() && onScreen(*c)) {
                focusAsked(*c);
                return true;
            }
        }
        return false;
    default: return false;
    }
}

} // namespace

// Tries the controls in the form's order until one acts, so a letter used twice passes to the next
// control when the first cannot take it. The letter must not be 0, since that is what
// acceleratorOf returns for a caption without a mark.
bool pressAccelerator(Form &form, char16_t letter)
{
    letter = cc::asciiUpper(letter);
    for (const auto &c : form.controls()) {
        // The controls whose text is a caption (a menu's letters are its bar's).
        const ControlKind kind = c->kind();
        if (kind != ControlKind::Label && kind != ControlKind::Button && kind != ControlKind::CheckBox &&
            kind != ControlKind::RadioButton && kind != ControlKind::RadioGroup && kind != ControlKind::GroupBox)
            continue;
        if (acceleratorOf(c->text()) == letter && onScreen(*c) && actOnAccelerator(*c))
            return true;
    }
    return false;
}

bool userKey(Control &control, uint16_t key, uint32_t shift)
{
    if (!control.usable())
        return false;
    if (control.onKeyDown)
        control.onKeyDown(control, key, shift);
    // A key that is 0 at this point goes no further: no shortcut, accelerator, help or button sees
    // it.
    if (key == 0)
        return true;
    Form &form = control.form();
    for (const auto &c : form.controls()) {
        if (c->kind() != ControlKind::MenuItem)
            continue;
        auto &item = static_cast<MenuItem &>(*c);
        // The shift state must match exactly, and an unusable item leaves the key to later items
        // and to the steps below.
        if (item.shortCutKey == key && item.shortCutShift == shift && item.usable()) {
            item.click();
            return true;
        }
    }
    // Alt and a letter or digit: the control whose caption marks it; F1: the form's help.
    if (shift == kAltKey && ((key >= u'A' && key <= u'Z') || (key >= u'0' && key <= u'9'))) {
        // The result is ignored: Alt with a letter or digit ends here even when no caption marks
        // it.
        pressAccelerator(form, static_cast<char16_t>(key));
        return true;
    }
    if (key == kKeyF1 && shift == 0 && form.onHelp) {
        form.onHelp(form);
        return true;
    }
    // From here on only plain keys count, so Enter or Escape held with a modifier presses no
    // button.
    if (shift != 0)
        return true;
    Button *button = nullptr;
    // A memo with wantReturns keeps Enter for its own line breaks, so the default button is not
    // pressed from there; Escape still reaches the cancel button.
    if (key == kKeyEnter && !(control.kind() == ControlKind::Memo && static_cast<Memo &>(control).wantReturns))
        button = form.defaultButton();
    else if (key == kKeyEscape)
        button = form.cancelButton();
    if (button && button->usable())
        button->click();
    return true;
}

} // namespace vtl
