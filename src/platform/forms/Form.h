// A window of the engine: a Form makes and owns its controls by name and is shown modally through
// the installed back end (FormsBackEnd.h). Its bounds are the window's on the desktop.
//
// showModal, in order: refused with kModalCancel when no back end can show forms or 32 modal
// windows are already open; modalResult := 0; the form becomes visible, is placed by `position`,
// onShow runs; the back end applies the user's events until modalLoopEnded(); the form is hidden,
// onHide runs; the result is modalResult. A handler's exception leaves showModal with the form
// hidden again.
//
// Closing (close(), the close box, a button's modal result) ends the loop only after onCloseQuery
// allowed it and onClose did not answer CloseAction::None. Closing a modal form is Cancel.
//
//   class PathForm : public Form {
//   public:
//       explicit PathForm(Form *owner) : Form(owner, u"PathForm")
//       {
//           auto &ok = add<Button>(u"OKBtn");
//           ok.setText(u"OK"), ok.modalResult = kModalOk, ok.isDefault = true;
//           add<Edit>(u"PathEdit").bounds = {8, 8, 300, 23};
//       }
//   };
//   PathForm f(nullptr);
//   if (f.showModal() == kModalOk) use(f.get<Edit>(u"PathEdit").text());
#pragma once

#include "platform/forms/Control.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vtl {

class FileDialog;
struct DialogRequest;

enum class WindowState : uint8_t { Normal, Minimized, Maximized };
// Where showModal places the form: as its bounds say, centred over its owner (the host window, the
// desktop when there is none), or on the desktop.
enum class FormPosition : uint8_t { Designed, OwnerFormCenter, MainFormCenter, ScreenCenter };
enum class CloseAction : uint8_t { None, Hide };

class Form : public Control {
public:
    explicit Form(Form *owner = nullptr, std::u16string name = u"Form");
    ~Form() override;

    // Makes a control of the form; parent null: the form itself. A name already used raises an
    // Exception.
    template <class T>
    T &add(std::u16string name, Control *parent = nullptr)
    {
        auto control = std::make_unique<T>(*this, std::move(name));
        T &made = *control;
        adopt(std::move(control), parent);
        return made;
    }
    // Drops a control made with add, and every control that stands in it, as a child window goes
    // with its parent; the focus goes with it. Raises an Exception for a control of another form.
    void remove(Control &control);
    // The control of that name, or null.
    Control *find(std::u16string_view name) const;
    // The control of that name and kind; raises an Exception when there is none.
    template <class T>
    T &get(std::u16string_view name) const
    {
        T *control = dynamic_cast<T *>(find(name));
        if (!control)
            missingControl(name);
        return *control;
    }
    // In creation order, which is the tab order.
    const std::vector<std::unique_ptr<Control>> &controls() const noexcept { return controls_; }
    // Moves the control to stand right after anchor in that order, as a page shows its controls
    // where they were made in another order. Raises an Exception for a control of another form.
    void placeAfter(Control &control, const Control &anchor);
    std::vector<Control *> childrenOf(const Control &parent) const;

    Form *owner() const noexcept { return owner_; }
    // The first button that Enter or Esc presses.
    Button *defaultButton() const;
    Button *cancelButton() const;
    Control *activeControl() const noexcept { return activeControl_; }

    void setBounds(int32_t left, int32_t top, int32_t width, int32_t height) noexcept;
    WindowState windowState() const noexcept { return windowState_; }
    // Maximizing keeps the normal rectangle and covers the desktop; restoring brings it back.
    void setWindowState(WindowState state);
    // The rectangle the form has in its normal state.
    Bounds normalBounds() const noexcept { return windowState_ == WindowState::Normal ? bounds : normalBounds_; }
    void setNormalBounds(const Bounds &rect) noexcept;

    int32_t showModal();
    bool modal() const noexcept { return modal_; }
    void close();
    // For back ends, after each event: true when the modal loop is to end.
    bool modalLoopEnded();
    // Queues an action for the modal loop, as a window message posted to the form; it runs in
    // processPendingMessages, and is dropped with the form.
    void post(std::function<void()> action);

    // A host window the form is parented to (opaque).
    void *ownerWindow = nullptr;
    FormPosition position = FormPosition::Designed;
    int32_t pixelsPerInch;
    int32_t minWidth = 0, minHeight = 0;
    bool stayOnTop = false;
    int32_t modalResult = 0;
    Handler onShow, onHide;
    // F1 in the form: the help of what it shows.
    Handler onHelp;
    // Counts the times the engine moved the focus on its own (an accelerator): a front end that
    // keeps its own focus follows it.
    uint32_t focusAsked = 0;
    std::function<void(Form &form, bool &canClose)> onCloseQuery;
    std::function<void(Form &form, CloseAction &action)> onClose;

private:
    friend class Control;
    void adopt(std::unique_ptr<Control> control, Control *parent);
    [[noreturn]] void missingControl(std::u16string_view name) const;
    void placeForShow();

    Form *owner_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unordered_map<std::u16string, Control *> byName_;
    Control *activeControl_ = nullptr;
    WindowState windowState_ = WindowState::Normal;
    Bounds normalBounds_;
    bool modal_ = false;
};

// A file or folder chooser: the one path of every chooser the engine shows.
class FileDialog {
public:
    enum class Kind : uint8_t { Open, Save, Folder };
    explicit FileDialog(Kind kind = Kind::Open) : kind(kind) {}
    // Shows the chooser modally; true with fileName (a folder: its path) set when the user chose.
    // Without an initial folder it opens on the folder of fileName, else the settings folder; a
    // name chosen without a folder lies in the initial folder. An Open chooser with mustExist never
    // answers a file that does not exist; a chosen name without an extension gets defaultExt. A
    // Save chooser with overwritePrompt asks before it answers a file that exists, and comes back
    // when the user will not replace it.
    bool execute();
    static constexpr int kMaxChooserRounds = 100;

    Kind kind;
    std::u16string title;
    std::u16string filter; // "Text Files (*.txt)|*.txt|All Files (*.*)|*.*"
    int32_t filterIndex = 1;
    std::u16string defaultExt;
    std::u16string initialDir;
    std::u16string fileName;
    bool mustExist = false;
    bool overwritePrompt = false;
};

// The modal windows open on this thread, bottom first: a form, a message dialog or a chooser.
struct OpenWindow {
    Form *form = nullptr;
    const DialogRequest *dialog = nullptr;
    const FileDialog *chooser = nullptr;
};
constexpr size_t kMaxModalDepth = 32;
std::span<const OpenWindow> openWindows() noexcept;

// Keeps a window on the stack of open windows while it lives; refused (opened() false) when
// kMaxModalDepth windows are open.
class ModalScope {
public:
    explicit ModalScope(const OpenWindow &window);
    ~ModalScope();
    ModalScope(const ModalScope &) = delete;
    ModalScope &operator=(const ModalScope &) = delete;
    bool opened() const noexcept { return opened_; }

private:
    bool opened_;
};

// Runs the actions posted to the forms of this thread until none is left.
void runPostedActions();

} // namespace vtl
