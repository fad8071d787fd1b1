// The controls of the engine's windows: a headless model with the desktop toolkit's semantics,
// shown by a back end (FormsBackEnd.h). Every control belongs to one Form (Form.h), which makes,
// names and owns it; a back end lists a form's controls in creation order (the tab order) and
// reads each one's kind, parent, texts and state.
//
// Toolkit rules the forms rely on:
// - Setting a check box's `checked`, a radio button's `checked` (to on), a radio group's index, a
//   tree view's selected node or a list view's selected row from code runs the control's handler
//   when, and only when, the state changes.
// - Setting a combo box's or list box's selection, a page control's page, a tab control's tab, a
//   menu item's check mark or any text from code runs no handler; the user's choice does.
// - Lists keep the order in which items were added; nothing sorts.
// - A user action (userClick and the other user... functions at the end) is refused (false) when
//   the control, or a control it stands in, is hidden or disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class Form;
class Menu;

enum class ControlKind : uint8_t {
    Form,
    Button,
    CheckBox,
    RadioButton,
    RadioGroup,
    Edit,
    Memo,
    Label,
    HtmlLabel,
    ComboBox,
    ListBox,
    ListView,
    TreeView,
    PageControl,
    TabSheet,
    TabControl,
    Panel,
    GroupBox,
    ScrollBox,
    Menu,
    MenuItem,
    StatusBar,
    WebView,
};

// A control's place in its parent (a form's place on the desktop), in pixels.
struct Bounds {
    int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Bounds &) const noexcept = default;
};

// How a control takes its place in its parent, as the toolkit's Align: by its bounds, docked to a
// side (keeping its bounds' height at the top or bottom, its width at the left or right), or
// filling what the docked controls leave.
enum class Align : uint8_t { None, Top, Bottom, Left, Right, Client };

// Colours are 0xRRGGBB, or one of the named system colours that the front end resolves.
using Colour = uint32_t;
constexpr Colour kSystemColour = 0xFF000000;
constexpr Colour kColourDefault = kSystemColour | 0xFFFF;
constexpr Colour kColourWindow = kSystemColour | 5;
constexpr Colour kColourWindowText = kSystemColour | 8;
constexpr Colour kColourActiveBorder = kSystemColour | 10;
constexpr Colour kColourHighlight = kSystemColour | 13;
constexpr Colour kColourHighlightText = kSystemColour | 14;
constexpr Colour kColourButtonFace = kSystemColour | 15;
constexpr Colour kColourMaroon = 0x800000;
constexpr Colour kColourWhite = 0xFFFFFF;

struct Font {
    std::u16string name = u"Segoe UI";
    int32_t size = 9; // points
    Colour colour = kColourWindowText;
};

// Key codes and shift bits of key events.
constexpr uint16_t kKeyEnter = 13, kKeyEscape = 27, kKeyDelete = 46, kKeyF1 = 112, kKeyF5 = 116, kKeyF9 = 120;
constexpr uint32_t kShiftKey = 0x1, kCtrlKey = 0x2, kAltKey = 0x4;

// Modal results: what ends a form's modal loop (0 keeps it running).
constexpr int32_t kModalOk = 1, kModalCancel = 2;

class Control {
public:
    using Handler = std::function<void(Control &sender)>;
    // A handler may set the key to 0 to keep the form from acting on it.
    using KeyHandler = std::function<void(Control &sender, uint16_t &key, uint32_t shift)>;

    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;
    virtual ~Control();

    ControlKind kind() const noexcept { return kind_; }
    const std::u16string &name() const noexcept { return name_; }
    // The form the control belongs to (a form belongs to itself).
    Form &form() const noexcept { return *form_; }
    // The control it stands in: null for a form, the form itself for its top-level controls.
    Control *parent() const noexcept { return parent_; }

    // Caption or contents; kinds with computed texts override.
    virtual std::u16string text() const { return text_; }
    virtual void setText(std::u16string_view text) { text_ = text; }

    // Whether the control and every control it stands in is visible, and also enabled.
    bool showing() const noexcept;
    bool usable() const noexcept;
    // Whether the control can take the keyboard focus now; setFocus raises an Exception when not.
    bool canFocus() const noexcept;
    void setFocus();
    // What a click does (the toolkit's Click): runs onClick; kinds add their own effect first.
    virtual void click();

    bool enabled = true;
    bool visible = true;
    intptr_t tag = 0;
    std::u16string hint;
    Bounds bounds;
    Align align = Align::None;
    Font font;
    Colour colour = kColourDefault;
    Menu *popupMenu = nullptr;

    Handler onClick, onDoubleClick, onEnter, onExit;
    KeyHandler onKeyDown;

protected:
    Control(ControlKind kind, Form &form, std::u16string name);
    // The form's own constructor, before the form exists as a Form.
    Control(ControlKind kind, std::u16string name);

    std::u16string text_;

private:
    friend class Form;
    ControlKind kind_;
    std::u16string name_;
    Form *form_;
    Control *parent_ = nullptr;
};

// A push button. A click sets its modal result on the form, then runs onClick; the form's modal
// loop ends after the handler when a result is set.
class Button : public Control {
public:
    Button(Form &form, std::u16string name) : Control(ControlKind::Button, form, std::move(name)) {}
    void click() override;
    int32_t modalResult = 0;
    bool isDefault = false; // Enter presses it
    bool isCancel = false;  // Esc presses it
    // The control it serves (a browse button's edit): front ends show the two together.
    Control *associate = nullptr;
};

class CheckBox : public Control {
public:
    CheckBox(Form &form, std::u16string name) : Control(ControlKind::CheckBox, form, std::move(name)) {}
    bool checked() const noexcept { return checked_; }
    // Runs onClick when the state changes.
    void setChecked(bool checked);
    void click() override { setChecked(!checked_); }

private:
    bool checked_ = false;
};

// Radio buttons with one parent form a group: checking one unchecks the others.
class RadioButton : public Control {
public:
    RadioButton(Form &form, std::u16string name) : Control(ControlKind::RadioButton, form, std::move(name)) {}
    bool checked() const noexcept { return checked_; }
    // Runs onClick when the button becomes checked.
    void setChecked(bool checked);
    void click() override { setChecked(true); }

private:
    bool checked_ = false;
};

// A captioned group of radio items; onClick runs when an item becomes the selected one.
class RadioGroup : public Control {
public:
    RadioGroup(Form &form, std::u16string name) : Control(ControlKind::RadioGroup, form, std::move(name)) {}
    int32_t itemIndex() const noexcept { return itemIndex_; }
    void setItemIndex(int32_t index);
    std::vector<std::u16string> items;
    int32_t columns = 1;

private:
    int32_t itemIndex_ = -1;
};

// A one-line edit. maxLength, digitsOnly and readOnly bind the user's typing, not the code.
class Edit : public Control {
public:
    Edit(Form &form, std::u16string name) : Control(ControlKind::Edit, form, std::move(name)) {}
    // Selects the whole text, so that what the user types next replaces it; counted, so that a
    // back end selects it once for each time it was asked.
    void selectAll() noexcept { ++selectAllCount; }
    int32_t maxLength = 0; // 0: no limit
    bool digitsOnly = false;
    bool password = false;
    bool readOnly = false;
    uint32_t selectAllCount = 0;
};

// A multi-line text; its text is its lines joined by "\n". The editor views of the tools are memos
// with line numbers.
class Memo : public Control {
public:
    Memo(Form &form, std::u16string name) : Control(ControlKind::Memo, form, std::move(name)) {}
    std::u16string text() const override;
    // Splits at CR LF, LF and CR; a final line break adds no empty line.
    void setText(std::u16string_view text) override;
    void clear() noexcept { lines.clear(), caret = 0, topLine = 0; }
    // Scrolls so that the caret's line is the first one shown.
    void scrollToCaret() noexcept;

    std::vector<std::u16string> lines;
    int32_t maxLength = 0; // 0: no limit; binds the user's typing, as an edit's does
    bool readOnly = false;
    bool wordWrap = true;
    bool lineNumbers = false;
    bool wantReturns = true; // Enter breaks the line instead of pressing the default button
    bool verticalScrollBar = false;
    int32_t caret = 0;   // character offset in text()
    int32_t topLine = 0; // first line shown
};

// A memo drawn as a source editor: its gutter, right margin, visible white space and highlighting.
class EditorView : public Memo {
public:
    EditorView(Form &form, std::u16string name) : Memo(form, std::move(name)) {}
    bool lineNumbersBar = false; // the only gutter bar that may show
    int32_t gutterLeftPadding = 0, gutterRightPadding = 0;
    int32_t wrapRulerColumn = 0; // 0: no right margin
    bool specialSymbols = false; // tabs, spaces and line ends shown
    int32_t tabWidth = 4;
    std::u16string syntaxScheme; // empty: no highlighting
    std::u16string colourScheme;
    std::u16string wordSeparators;
    bool tabStop = false;
};

class Label : public Control {
public:
    Label(Form &form, std::u16string name) : Control(ControlKind::Label, form, std::move(name)) {}
    Control *focusControl = nullptr; // the control its accelerator focuses
    int32_t angle = 0;               // degrees the text is turned, counter-clockwise
};

// A label whose text is markup: front ends show its http(s) links as links (see parseDialogLinks in
// FormsBackEnd.h), its line breaks and highlighted spans, and leave its other tags out.
class HtmlLabel : public Control {
public:
    HtmlLabel(Form &form, std::u16string name) : Control(ControlKind::HtmlLabel, form, std::move(name)) {}
};

// A drop-down list. Without `editable` its text is the selected item's (empty when none) and
// setting the text selects the item that equals it; an editable combo keeps free text.
class ComboBox : public Control {
public:
    ComboBox(Form &form, std::u16string name) : Control(ControlKind::ComboBox, form, std::move(name)) {}
    std::u16string text() const override;
    void setText(std::u16string_view text) override;
    int32_t itemIndex() const noexcept { return itemIndex_; }
    // No handler runs; an index outside the items selects nothing.
    void setItemIndex(int32_t index) noexcept;
    void clear() noexcept { items.clear(), itemIndex_ = -1; }

    std::vector<std::u16string> items;
    bool editable = false;
    int32_t dropDownCount = 8;
    Handler onSelect; // the user chose an item

private:
    int32_t itemIndex_ = -1;
};

// A list of texts; onClick runs when the user selects an item.
class ListBox : public Control {
public:
    ListBox(Form &form, std::u16string name) : Control(ControlKind::ListBox, form, std::move(name)) {}
    int32_t itemIndex() const noexcept { return itemIndex_; }
    void setItemIndex(int32_t index) noexcept;
    void clear() noexcept { items.clear(), itemIndex_ = -1; }
    std::vector<std::u16string> items;

private:
    int32_t itemIndex_ = -1;
};

// A report list: columns, and rows of texts (the first under the first column).
class ListView : public Control {
public:
    struct Column {
        std::u16string caption;
        int32_t width = 0; // 0: fills the rest
    };
    struct Row {
        std::vector<std::u16string> texts;
        bool checked = false;
        intptr_t data = 0;
    };
    // (sender, row, selected): the old row loses the selection first, then the new one gains it.
    using SelectHandler = std::function<void(ListView &sender, int32_t row, bool selected)>;

    ListView(Form &form, std::u16string name) : Control(ControlKind::ListView, form, std::move(name)) {}
    int32_t itemIndex() const noexcept { return itemIndex_; }
    // Runs onSelectItem when the selected row changes; an index outside the rows selects none.
    void setItemIndex(int32_t index);
    void clearRows() noexcept { rows.clear(), itemIndex_ = -1; }

    std::vector<Column> columns;
    std::vector<Row> rows;
    bool checkBoxes = false;
    bool gridLines = false;
    SelectHandler onSelectItem;

private:
    int32_t itemIndex_ = -1;
};

class TreeView;

class TreeNode {
public:
    TreeNode(const TreeNode &) = delete;
    TreeNode &operator=(const TreeNode &) = delete;

    TreeNode &add(std::u16string text);
    TreeNode *parent() const noexcept { return parent_; }
    TreeView &treeView() const noexcept { return *view_; }
    const std::vector<std::unique_ptr<TreeNode>> &children() const noexcept { return children_; }

    std::u16string text;
    bool enabled = true;
    bool expanded = false;
    intptr_t data = 0;

private:
    friend class TreeView;
    TreeNode(TreeView &view, TreeNode *parent, std::u16string text);
    TreeView *view_;
    TreeNode *parent_;
    std::vector<std::unique_ptr<TreeNode>> children_;
};

// A tree of text nodes; onChange runs when the selected node changes, from code too.
class TreeView : public Control {
public:
    TreeView(Form &form, std::u16string name);
    ~TreeView() override;
    TreeNode &addRoot(std::u16string text);
    const std::vector<std::unique_ptr<TreeNode>> &roots() const noexcept { return roots_; }
    // Every node, each before its children, children in order.
    std::vector<TreeNode *> nodes() const;
    TreeNode *selected() const noexcept { return selected_; }
    void setSelected(TreeNode *node);
    // Expands the node's ancestors.
    void makeVisible(TreeNode *node) noexcept;
    void clear() noexcept;
    bool readOnly = false;
    Handler onChange;

private:
    std::vector<std::unique_ptr<TreeNode>> roots_;
    TreeNode *selected_ = nullptr;
};

// A page of a page control: made with the page control as its parent.
class TabSheet : public Control {
public:
    TabSheet(Form &form, std::u16string name) : Control(ControlKind::TabSheet, form, std::move(name)) {}
    bool tabVisible = true;
};

// Pages (its TabSheet children, in creation order) of which one is shown; onChange runs when the
// user picks another page.
class PageControl : public Control {
public:
    PageControl(Form &form, std::u16string name) : Control(ControlKind::PageControl, form, std::move(name)) {}
    std::vector<TabSheet *> pages() const;
    TabSheet *activePage() const noexcept { return activePage_; }
    int32_t activePageIndex() const;
    void setActivePage(TabSheet *page) noexcept { activePage_ = page; }
    Handler onChange;

private:
    TabSheet *activePage_ = nullptr;
};

// A row of tabs over one area; onChange runs when the user picks another tab.
class TabControl : public Control {
public:
    TabControl(Form &form, std::u16string name) : Control(ControlKind::TabControl, form, std::move(name)) {}
    int32_t tabIndex = -1;
    std::vector<std::u16string> tabs;
    Handler onChange;
};

class Panel : public Control {
public:
    Panel(Form &form, std::u16string name) : Control(ControlKind::Panel, form, std::move(name)) {}
    Colour borderColour = kColourDefault;
};

class GroupBox : public Control {
public:
    GroupBox(Form &form, std::u16string name) : Control(ControlKind::GroupBox, form, std::move(name)) {}
};

class ScrollBox : public Control {
public:
    ScrollBox(Form &form, std::u16string name) : Control(ControlKind::ScrollBox, form, std::move(name)) {}
};

// A main menu (the form's) or a popup menu; its items are MenuItems made with it, or with another
// item, as parent. A popup's onPopup runs when it opens.
class Menu : public Control {
public:
    Menu(Form &form, std::u16string name) : Control(ControlKind::Menu, form, std::move(name)) {}
    void click() override;
    bool popup = false;
    Handler onPopup;
    Control *popupComponent = nullptr; // the control it was last opened on
    // How often the popup has opened: a front end shows it open when this grows.
    uint32_t popupCount = 0;
};

// A menu command or submenu; "-" as its text makes a separator. A click on an autoCheck item turns
// its check mark over before onClick runs.
class MenuItem : public Control {
public:
    MenuItem(Form &form, std::u16string name) : Control(ControlKind::MenuItem, form, std::move(name)) {}
    void click() override;
    bool checked = false;
    bool autoCheck = false;
    uint16_t shortCutKey = 0; // pressing it on the form clicks the item
    uint32_t shortCutShift = 0;
    int32_t imageIndex = -1;
};

// Its text is the simple text shown.
class StatusBar : public Control {
public:
    StatusBar(Form &form, std::u16string name) : Control(ControlKind::StatusBar, form, std::move(name)) {}
    bool autoHint = false;
    // With autoHint, runs for the control under the pointer (the sender) instead of showing its hint.
    Handler onHint;
};

// A browser view of one address or file. Its document is complete once it has content.
class WebView : public Control {
public:
    static constexpr int32_t kReadyStateComplete = 4;
    WebView(Form &form, std::u16string name) : Control(ControlKind::WebView, form, std::move(name)) {}
    void navigate(std::u16string_view target) { content = target; }
    int32_t readyState() const noexcept { return content.empty() ? 0 : kReadyStateComplete; }
    std::u16string content;
};

// --- What a user does, as a back end applies it. Each returns false, doing nothing, when the
// control cannot take the action (hidden, disabled, read-only, or of another kind).
bool userClick(Control &control);
bool userDoubleClick(Control &control);
// Edits, memos and editable combos; an edit keeps to maxLength and refuses non-digits under
// digitsOnly.
bool userSetText(Control &control, std::u16string_view text);
// Check boxes and radio buttons.
bool userCheck(Control &control, bool checked);
// The item of a combo box, list box, radio group or list view, the page of a page control or the
// tab of a tab control; runs the handler of the user's choice.
bool userSelect(Control &control, int32_t index);
bool userSelectNode(TreeView &tree, TreeNode *node);
// A key pressed in the control: its onKeyDown first; then a menu short cut; Alt and a letter or
// digit for the control whose caption marks it (pressAccelerator); F1 for the form's onHelp;
// Enter for the default button (not in a memo that takes returns) or Esc for the cancel button.
bool userKey(Control &control, uint16_t key, uint32_t shift);
// Whether the control stands on the shown page of every page control it stands in.
bool onShownPage(const Control &control) noexcept;
// The letter after the first single "&" of a caption ("Ma&ximum": 'X'), in upper case; 0 for none.
char16_t acceleratorOf(std::u16string_view caption) noexcept;
// As the toolkit's dialog character: the first control in tab order, usable and on the shown page,
// whose caption marks the letter acts. A label focuses its control, a button is pressed, a check
// box or radio button takes the focus and is pressed, a radio group takes the focus, a group box
// gives it to its first control. The focus so moved counts in the form's focusAsked. False when
// no control took it.
bool pressAccelerator(Form &form, char16_t letter);
// Opens the control's popup menu on it (the context menu key or a right click).
bool userPopupMenu(Control &control);
// The pointer rests on the control or a menu item is highlighted: the form's first status bar with
// autoHint shows its hint, or runs its onHint. A disabled control has a hint too.
bool userHint(Control &control);

} // namespace vtl
