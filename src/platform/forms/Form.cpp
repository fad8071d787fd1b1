#include "platform/forms/Form.h"

#include "core/Exception.h"
#include "core/Utf.h"
#include "platform/forms/FormsBackEnd.h"
#include "platform/forms/MessageDialog.h"
#include "platform/settings/RegistrySettings.h"

#include <algorithm>
#include <deque>
#include <filesystem>

namespace vtl {

namespace {

// Windows open on the thread, and actions posted to its forms: each thread has its own modal loop.
// A thread-local object with a destructor would keep the library loaded until the thread ends
// (the C library holds the library for it), so a host could never unload it after a window was
// shown: the stack is a fixed array, and the queue lives on the heap only while it holds actions.
struct WindowStack {
    OpenWindow windows[kMaxModalDepth];
    size_t count;
};
thread_local constinit WindowStack t_windowStack{};

struct PostedAction {
    Form *form;
    std::function<void()> action;
};
using ActionQueue = std::deque<PostedAction>;
thread_local constinit ActionQueue *t_postedActions = nullptr;

// Frees the queue of the thread once it is empty.
void releaseEmptyQueue() noexcept
{
    if (t_postedActions && t_postedActions->empty()) {
        delete t_postedActions;
        t_postedActions = nullptr;
    }
}

Bounds centredOver(const Bounds &form, int32_t left, int32_t top, int32_t width, int32_t height) noexcept
{
    return {left + (width - form.width) / 2, top + (height - form.height) / 2, form.width, form.height};
}

} // namespace

Form::Form(Form *owner, std::u16string name)
    : Control(ControlKind::Form, std::move(name)), pixelsPerInch(screenInfo().pixelsPerInch), owner_(owner)
{
    form_ = this;
    visible = false;
}

Form::~Form()
{
    if (ActionQueue *queue = t_postedActions) {
        queue->erase(std::remove_if(queue->begin(), queue->end(),
                                    [this](const PostedAction &p) { return p.form == this; }),
                     queue->end());
        releaseEmptyQueue();
    }
    activeControl_ = nullptr;
    // Later controls may stand in earlier ones: they go first.
    while (!controls_.empty())
        controls_.pop_back();
}

void Form::adopt(std::unique_ptr<Control> control, Control *parent)
{
    if (parent && &parent->form() != this)
        throw Exception(u"Form::add(): the parent belongs to another form");
    if (byName_.count(control->name()))
        throw Exception(u"Form::add(): the name \"" + control->name() + u"\" is taken");
    control->parent_ = parent ? parent : this;
    byName_.emplace(control->name(), control.get());
    controls_.push_back(std::move(control));
}

void Form::remove(Control &control)
{
    if (&control == this || &control.form() != this)
        throw Exception(u"Form::remove(): the control is not one of the form's");
    const auto within = [&control](const Control *c) {
        for (; c; c = c->parent())
            if (c == &control)
                return true;
        return false;
    };
    if (within(activeControl_))
        activeControl_ = nullptr;
    // Later controls may stand in earlier ones: they go first.
    for (size_t i = controls_.size(); i-- > 0;) {
        if (!within(controls_[i].get()))
            continue;
        byName_.erase(controls_[i]->name());
        controls_.erase(controls_.begin() + std::ptrdiff_t(i));
    }
}

Control *Form::find(std::u16string_view name) const
{
    const auto hit = byName_.find(std::u16string(name));
    return hit == byName_.end() ? nullptr : hit->second;
}

void Form::missingControl(std::u16string_view name) const
{
    throw Exception(u"Form::get(): " + this->name() + u" has no such control \"" + std::u16string(name) + u"\"");
}

void Form::placeAfter(Control &control, const Control &anchor)
{
    const auto at = [this](const Control &c) {
        return std::find_if(controls_.begin(), controls_.end(), [&c](const auto &p) { return p.get() == &c; });
    };
    if (&control == &anchor || at(control) == controls_.end() || at(anchor) == controls_.end())
        throw Exception(u"Form::placeAfter(): the controls are not two of the form's");
    const auto from = at(control);
    std::unique_ptr<Control> moved = std::move(*from);
    controls_.erase(from);
    controls_.insert(at(anchor) + 1, std::move(moved));
}

std::vector<Control *> Form::childrenOf(const Control &parent) const
{
    std::vector<Control *> children;
    for (const auto &c : controls_)
        if (c->parent() == &parent)
            children.push_back(c.get());
    return children;
}

Button *Form::defaultButton() const
{
    for (const auto &c : controls_)
        if (c->kind() == ControlKind::Button && static_cast<Button &>(*c).isDefault)
            return static_cast<Button *>(c.get());
    return nullptr;
}

Button *Form::cancelButton() const
{
    for (const auto &c : controls_)
        if (c->kind() == ControlKind::Button && static_cast<Button &>(*c).isCancel)
            return static_cast<Button *>(c.get());
    return nullptr;
}

void Form::setBounds(int32_t left, int32_t top, int32_t width, int32_t height) noexcept
{
    bounds = {left, top, width, height};
}

void Form::setWindowState(WindowState state)
{
    if (state == windowState_)
        return;
    if (windowState_ == WindowState::Normal)
        normalBounds_ = bounds;
    windowState_ = state;
    if (state == WindowState::Normal) {
        bounds = normalBounds_;
    } else if (state == WindowState::Maximized) {
        const Rect desktop = screenInfo().desktop;
        bounds = {desktop.left, desktop.top, desktop.width(), desktop.height()};
    }
}

void Form::setNormalBounds(const Bounds &rect) noexcept
{
    if (windowState_ == WindowState::Normal)
        bounds = rect;
    else
        normalBounds_ = rect;
}

void Form::placeForShow()
{
    if (position == FormPosition::Designed || windowState_ != WindowState::Normal)
        return;
    Rect over = screenInfo().desktop;
    if (position == FormPosition::OwnerFormCenter) {
        if (owner_) {
            const Bounds &o = owner_->bounds;
            over = {o.left, o.top, o.left + o.width, o.top + o.height};
        } else if (ownerWindow) {
            hostWindowRect(ownerWindow, over);
        }
    }
    bounds = centredOver(bounds, over.left, over.top, over.width(), over.height());
}

int32_t Form::showModal()
{
    if (visible || modal_)
        throw Exception(u"Cannot make a visible window modal");
    if (!formsBackEnd().canShowForms())
        return kModalCancel;
    ModalScope scope(OpenWindow{this, nullptr, nullptr});
    if (!scope.opened())
        return kModalCancel;
    struct Shown {
        Form &f;
        ~Shown()
        {
            f.visible = false;
            f.modal_ = false;
        }
    } shown{*this};
    modalResult = 0;
    modal_ = true;
    visible = true;
    placeForShow();
    if (onShow)
        onShow(*this);
    formsBackEnd().runModal(*this);
    visible = false;
    modal_ = false;
    if (onHide)
        onHide(*this);
    return modalResult;
}

void Form::close()
{
    if (modal_) {
        modalResult = kModalCancel;
        return;
    }
    bool canClose = true;
    if (onCloseQuery)
        onCloseQuery(*this, canClose);
    if (!canClose)
        return;
    CloseAction action = CloseAction::Hide;
    if (onClose)
        onClose(*this, action);
    if (action != CloseAction::None && visible) {
        visible = false;
        if (onHide)
            onHide(*this);
    }
}

bool Form::modalLoopEnded()
{
    if (modalResult == 0)
        return false;
    bool canClose = true;
    if (onCloseQuery)
        onCloseQuery(*this, canClose);
    CloseAction action = CloseAction::Hide;
    if (canClose && onClose)
        onClose(*this, action);
    if (!canClose || action == CloseAction::None) {
        modalResult = 0;
        return false;
    }
    return true;
}

void Form::post(std::function<void()> action)
{
    if (!t_postedActions)
        t_postedActions = new ActionQueue;
    t_postedActions->push_back({this, std::move(action)});
}

void runPostedActions()
{
    // An action may post more, or destroy a form and with it the queue once it is empty.
    while (t_postedActions && !t_postedActions->empty()) {
        std::function<void()> action = std::move(t_postedActions->front().action);
        t_postedActions->pop_front();
        releaseEmptyQueue();
        action();
    }
}

namespace {

// A chooser stands in a folder: that of its current value, else the settings folder, never the one
// the program was started from, where nobody would find a file again.
void startInAFolder(FileDialog &dialog)
{
    if (dialog.initialDir.starts_with(u'/'))
        return;
    if (const size_t slash = dialog.fileName.rfind(u'/'); dialog.fileName.starts_with(u'/'))
        dialog.initialDir = dialog.fileName.substr(0, slash + 1);
    else
        dialog.initialDir = fromUtf8(registrySettingsFolder());
}

bool replaceExistingFile(const std::u16string &name)
{
    const std::u16string text = u"The file \"" + name + u"\" already exists.\n\nDo you want to replace it?";
    // Enter keeps the file.
    MessageDialogOptions options;
    options.defaultButton = IDNO;
    return ShowMessageDialog(nullptr, text.c_str(), u"Vantrel: Replace File?", kQuestionStyle,
                             u"The file already exists.", &options) == IDYES;
}

} // namespace

bool FileDialog::execute()
{
    ModalScope scope(OpenWindow{nullptr, nullptr, this});
    if (!scope.opened())
        return false;
    startInAFolder(*this);
    // A name the user will not replace brings the chooser back, with that name to change.
    for (int shown = 0; shown < kMaxChooserRounds; ++shown) {
        if (!formsBackEnd().chooseFile(*this))
            return false;
        // A name typed without a folder lies in the folder the chooser shows.
        if (!fileName.empty() && !fileName.starts_with(u'/') && initialDir.starts_with(u'/'))
            fileName = initialDir + (initialDir.ends_with(u'/') ? u"" : u"/") + fileName;
        if (kind == Kind::Folder)
            return true;
        std::error_code error;
        if (kind == Kind::Open && mustExist && !std::filesystem::exists(toUtf8(fileName), error))
            return false;
        const size_t slash = fileName.rfind(u'/');
        const std::u16string_view last =
            std::u16string_view(fileName).substr(slash == std::u16string::npos ? 0 : slash + 1);
        if (!defaultExt.empty() && !last.empty() && last.find(u'.') == std::u16string_view::npos)
            fileName += u"." + defaultExt;
        if (kind != Kind::Save || !overwritePrompt || !std::filesystem::exists(toUtf8(fileName), error) ||
            replaceExistingFile(fileName))
            return true;
    }
    return false;
}

std::span<const OpenWindow> openWindows() noexcept
{
    return {t_windowStack.windows, t_windowStack.count};
}

ModalScope::ModalScope(const OpenWindow &window) : opened_(t_windowStack.count < kMaxModalDepth)
{
    if (opened_)
        t_windowStack.windows[t_windowStack.count++] = window;
}

ModalScope::~ModalScope()
{
    if (opened_)
        t_windowStack.windows[--t_windowStack.count] = OpenWindow{};
}

} // namespace vtl
